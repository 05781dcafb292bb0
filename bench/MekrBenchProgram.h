#pragma once
// The heating design program started off screen for a benchmark, with its own folders in the
// benchmark's temporary folder and the catalogues beside it; and the projects it is run on: the
// template with generated rooms in its input sheet and the header of a house in Brno.

#include "InputSheetBook.h"

#include "app/CMainFrame.h"
#include "app/CMekrApp.h"
#include "app/CMekrView.h"
#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "platform/core/Profile.h"
#include "platform/dao/Workbook.h"
#include "platform/dao/WorkbookFile.h"
#include "testing/UiTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <string>
#include <utility>

class MekrBenchProgram
{
public:
    MekrBenchProgram()
    {
        Profile::SetConfigFolder(Folder("config").c_str());
        Profile::SetMachineFolder(Folder("machine").c_str());
        Profile::SetDataFolder(Folder("user").c_str());
        Profile::SetDocumentsFolder(Folder("documents").c_str());
        Profile::SetRegistryKey("Kolp");
        Profile::SetProfileName("kalvenrod");
        QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", QString::fromStdString(Folder("data") + "/MekrOrig.xls"));
        QFile::copy(KALVENROD_BIN_DIR "/MekrData.xls", QString::fromStdString(Folder("data") + "/MekrData.xls"));
        const std::pair<const char*, std::string> settings[] = {
            {"UserFirm", "Topení Novák s.r.o."}, {"UserBase", "Brno"},      {"PathData", Folder("data")},
            {"PathBase", Folder("data") + "/Nový.XLS"}, {"PathList", KALVENROD_BIN_DIR}, {"MaxTlakZtrata", "30000"}};
        for (const auto& [name, value] : settings)
            Profile::WriteString("Settings", name, value.c_str());
        m_app.m_arguments = {"Mekr"};
        m_started = m_app.InitInstance();
        UiTest::ProcessEvents();
    }
    ~MekrBenchProgram()
    {
        AppSettings::Get().Modified.fill(0);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->SendMessage(WM_CLOSE);
        UiTest::ProcessEvents();
        m_app.ExitInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        Profile::SetConfigFolder("");
        Profile::SetMachineFolder("");
        Profile::SetDataFolder("");
        Profile::SetDocumentsFolder("");
    }
    MekrBenchProgram(const MekrBenchProgram&) = delete;
    MekrBenchProgram& operator=(const MekrBenchProgram&) = delete;

    bool Started() const { return m_started && Frame() != nullptr; }
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }
    CMekrView& View() const { return *dynamic_cast<CMekrView*>(Frame()->GetActiveView()); }

    // A file or folder of the benchmark's temporary folder.
    static std::string PathOf(const std::string& name)
    {
        static QTemporaryDir folder;
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }

    // The template with 98 generated rooms of so many walls and openings in its input sheet and
    // the header of a house in Brno, written into the temporary folder.
    static std::string GeneratedProject(int walls, int openings)
    {
        const std::string path = PathOf("vzor-" + std::to_string(walls) + "x" + std::to_string(openings) + ".kzn");
        workbook::Workbook book = workbook::ReadWorkbook(KALVENROD_BIN_DIR "/MekrOrig.xls");
        book.RemoveSheet(book.SheetIndex("SeznamV"));
        workbook::Workbook rooms = ProjectBook(walls, openings);
        book.AddSheet("SeznamV") = rooms.Sheet(rooms.SheetIndex("SeznamV"));
        workbook::WriteWorkbook(book, path);
        CData data;
        const std::pair<const char*, const char*> header[] = {
            {"Název zakázky", "Bytový dům"}, {"Venkovní teplota", "-12"}, {"ChČ budovy", "6"}, {"Typ budovy", "1"}};
        if (data.Open(CString(path), "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0))
            for (const auto& [column, value] : header)
                data.SetStringValue(column, value, 0, 0);
        data.Close();
        return path;
    }

private:
    // A folder of the temporary folder, made when missing.
    static std::string Folder(const char* name)
    {
        const std::string path = PathOf(name);
        QDir().mkpath(QString::fromStdString(path));
        return path;
    }

    CMekrApp m_app;
    bool m_started = false;
};
