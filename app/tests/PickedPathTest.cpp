// A path the user picks in a file dialog is the path used: with a project open from "akce", the
// user renames "akce" in a file manager and makes a new "akce"; File › Open, the recent-file list
// and Save As of a name in "akce" (the open project's own name too) then work in the new folder,
// where the title says, while Save of the open project still goes to the folder it was opened
// from, and the working copy the program made there goes from there once the project works
// elsewhere. Workbooks are read with python3-xlrd.

#include "MekrFixture.h"

#include "XlrdSheet.h"
#include "app/CMekrDoc.h"
#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "heatloss/ProjectModel.h"
#include "platform/frame/FrameIds.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>
#include <vector>

#include <cstdio>

namespace
{
class PickedPathTest : public MekrFixture
{
protected:
    void TearDown() override
    {
        AppSettings::Get().Modified.fill(0);
        MekrFixture::TearDown();
    }

    CMekrDoc* Doc() const { return dynamic_cast<CMekrDoc*>(m_frame->GetActiveDocument()); }

    // A project with the job name at name (the folder made when missing).
    bool ProjectAt(const std::string& name, const char* job) const
    {
        const std::string path = FolderPath(name.c_str());
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        if (!QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", QString::fromStdString(path)))
            return false;
        CData data;
        const bool written = data.Open(CString(path), "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0) &&
                             data.SetStringValue("Typ budovy", "1", 0, 0) &&
                             data.SetStringValue("Název zakázky", job, 0, 0);
        data.Close();
        return written;
    }
    void Open(const std::string& name)
    {
        ScriptedAnswers::AnswerCommonDialog(IDOK, FolderPath(name.c_str()).c_str());
        Command(ID_FILE_OPEN);
    }
    // The job's name in the workbook as python3-xlrd reads it; "(none)" when it reads none.
    static std::string JobName(const std::string& workbook)
    {
        if (!QFile::exists(QString::fromStdString(workbook)))
            return "(none)";
        try
        {
            const std::vector<XlrdSheet::Row> rows = XlrdSheet::Rows(workbook, "DataAkce");
            return rows.empty() ? std::string("(none)") : XlrdSheet::Cell(rows[0], "Název zakázky");
        }
        catch (const std::exception&)
        {
            return "(none)";
        }
    }
    static std::vector<CString> Errors() { return ScriptedAnswers::ShownTexts("kalvenrod - chyba"); }
};
} // namespace

TEST_F(PickedPathTest, APathPickedAfterTheFolderWasRenamedIsThatPath)
{
    const auto saveAs = [this](const char* name)
    {
        ProjectModel::Instance().Header.investor1 = CString("Uloženo");
        ScriptedAnswers::AnswerCommonDialog(IDOK, FolderPath(name).c_str());
        Command(ID_FILE_SAVE_AS);
    };
    const struct
    {
        const char* what;
        bool renamed;                  // "akce" renamed to "akce-2025" and a new "akce" made
        std::function<void()> act;
        std::string title;             // the document's title after the command
        std::string file;              // the file that holds the job name
        std::string job;               // which
        std::vector<std::string> there;  // files that must be there (the working copy in use)
        std::vector<std::string> absent; // files that must not be there
        std::string savedLater;        // where a plain Save after the command goes
    } rows[] = {
        {"Save As akce/Nový dům.kzn", true, [&] { saveAs("akce/Nový dům.kzn"); }, "akce/Nový dům.kzn",
         "akce/Nový dům.kzn", "Uloženo", {"akce/Nový dům.XLS"},
         {"akce-2025/Nový dům.kzn", "akce-2025/Dům.XLS"}, "akce/Nový dům.kzn"},
        {"Save As the very path of the open project, akce/Dům.kzn", true, [&] { saveAs("akce/Dům.kzn"); },
         "akce/Dům.kzn", "akce/Dům.kzn", "Uloženo", {"akce/Dům.XLS"}, {"akce-2025/Dům.XLS"}, "akce/Dům.kzn"},
        {"File › Open akce/Jiný.kzn", true, [this] { Open("akce/Jiný.kzn"); }, "akce/Jiný.kzn", "akce/Jiný.XLS",
         "Jiný dům", {"akce/Jiný.XLS"}, {"akce-2025/Dům.XLS"}, "akce/Jiný.kzn"},
        {"the recent-file list reopens akce/Dům.kzn: the new one", true,
         [this]
         {
             // Made elsewhere and moved in, as another program would: the test's own workbook
             // writes would go through the folder this process holds.
             ASSERT_TRUE(ProjectAt("jinde/Dům.kzn", "Nový dům v akci"));
             ASSERT_EQ(std::rename(FolderPath("jinde/Dům.kzn").c_str(), FolderPath("akce/Dům.kzn").c_str()), 0);
             Command(ID_FILE_MRU_FILE1);
         },
         "akce/Dům.kzn", "akce/Dům.XLS", "Nový dům v akci", {"akce/Dům.XLS"}, {"akce-2025/Dům.XLS"},
         "akce/Dům.kzn"},
        {"Save of the open project goes to the folder it was opened from", true,
         [this]
         {
             ProjectModel::Instance().Header.investor1 = CString("Uloženo");
             AppSettings::Get().Modified[AppSettings::General] = 1;
             Command(ID_FILE_SAVE);
         },
         "akce/Dům.kzn", "akce-2025/Dům.kzn", "Uloženo", {"akce-2025/Dům.XLS"}, {"akce/Dům.kzn"},
         "akce-2025/Dům.kzn"},
        {"Save As the open project's own path, nothing renamed: a plain Save", false,
         [&] { saveAs("akce/Dům.kzn"); }, "akce/Dům.kzn", "akce/Dům.kzn", "Uloženo", {"akce/Dům.XLS"},
         {"akce/Dům (1).XLS", "akce/Dům (1).kzn", "akce-2025"}, "akce/Dům.kzn"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        QDir(QString::fromStdString(FolderPath("akce"))).removeRecursively();
        QDir(QString::fromStdString(FolderPath("akce-2025"))).removeRecursively();
        QDir(QString::fromStdString(FolderPath("jinde"))).removeRecursively();
        SetUp();
        ASSERT_TRUE(ProjectAt("akce/Dům.kzn", "Dům"));
        ASSERT_TRUE(Start());
        Open("akce/Dům.kzn");
        ASSERT_EQ(Doc()->m_strDocPath, CString(FolderPath("akce/Dům.kzn")));
        if (row.renamed)
        {
            // The user renames the folder in a file manager and makes a new one of the old name.
            ASSERT_EQ(std::rename(FolderPath("akce").c_str(), FolderPath("akce-2025").c_str()), 0);
            ASSERT_TRUE(ProjectAt("akce/Jiný.kzn", "Jiný dům"));
        }
        ScriptedAnswers::ForgetShown();
        row.act();
        EXPECT_EQ(Errors(), std::vector<CString>{});
        EXPECT_EQ(ScriptedAnswers::ShownTexts("kalvenrod - dotaz"), std::vector<CString>{});
        EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath(row.title.c_str())));
        EXPECT_EQ(JobName(FolderPath(row.file.c_str())), row.job);
        for (const std::string& file : row.there)
            EXPECT_TRUE(QFile::exists(QString::fromStdString(FolderPath(file.c_str())))) << file;
        for (const std::string& file : row.absent)
            EXPECT_FALSE(QFile::exists(QString::fromStdString(FolderPath(file.c_str())))) << file;
        // The project that stays where it was is untouched by a save elsewhere.
        if (row.renamed && row.file.rfind("akce-2025/", 0) != 0)
            EXPECT_EQ(JobName(FolderPath("akce-2025/Dům.kzn")), "Dům");
        // A later plain Save goes where the title now says, or where the project now lives.
        ProjectModel::Instance().Header.investor1 = CString("Později");
        AppSettings::Get().Modified[AppSettings::General] = 1;
        Command(ID_FILE_SAVE);
        EXPECT_EQ(Errors(), std::vector<CString>{});
        EXPECT_EQ(JobName(FolderPath(row.savedLater.c_str())), "Později");
        Stop();
    }
}
