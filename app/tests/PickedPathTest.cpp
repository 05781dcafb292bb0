// A path the user picks in a file dialog is the path used: with a project open from "akce", the
// user renames "akce" in a file manager and makes a new "akce"; File › Open and Save As of a
// name in "akce" then work in the new folder, where the title says, while Save of the open
// project still goes to the folder it was opened from, and the working copy the program made
// there goes from there when another project is opened. Workbooks are read with python3-xlrd.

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
    const struct
    {
        const char* what;
        std::function<void()> act;
        std::string title;  // the document's title after the command
        std::string file;   // the file that holds the job name
        std::string job;    // which
        std::string absent; // a file that must not be there
    } rows[] = {
        {"Save As akce/Nový dům.kzn",
         [this]
         {
             ProjectModel::Instance().Header.investor1 = CString("Uloženo");
             ScriptedAnswers::AnswerCommonDialog(IDOK, FolderPath("akce/Nový dům.kzn").c_str());
             Command(ID_FILE_SAVE_AS);
         },
         "akce/Nový dům.kzn", "akce/Nový dům.kzn", "Uloženo", "akce-2025/Nový dům.kzn"},
        {"File › Open akce/Jiný.kzn",
         [this] { Open("akce/Jiný.kzn"); }, "akce/Jiný.kzn", "akce/Jiný.XLS", "Jiný dům",
         "akce-2025/Dům.XLS"},
        {"Save of the open project goes to the folder it was opened from",
         [this]
         {
             ProjectModel::Instance().Header.investor1 = CString("Uloženo");
             AppSettings::Get().Modified[AppSettings::General] = 1;
             Command(ID_FILE_SAVE);
         },
         "akce/Dům.kzn", "akce-2025/Dům.kzn", "Uloženo", "akce/Dům.kzn"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        TearDown();
        QDir(QString::fromStdString(FolderPath("akce"))).removeRecursively();
        QDir(QString::fromStdString(FolderPath("akce-2025"))).removeRecursively();
        SetUp();
        ASSERT_TRUE(ProjectAt("akce/Dům.kzn", "Dům"));
        ASSERT_TRUE(Start());
        Open("akce/Dům.kzn");
        ASSERT_EQ(Doc()->m_strDocPath, CString(FolderPath("akce/Dům.kzn")));
        // The user renames the folder in a file manager and makes a new one of the old name.
        ASSERT_EQ(std::rename(FolderPath("akce").c_str(), FolderPath("akce-2025").c_str()), 0);
        ASSERT_TRUE(ProjectAt("akce/Jiný.kzn", "Jiný dům"));
        ScriptedAnswers::ForgetShown();
        row.act();
        EXPECT_EQ(Errors(), std::vector<CString>{});
        EXPECT_EQ(Doc()->m_strDocPath, CString(FolderPath(row.title.c_str())));
        EXPECT_EQ(JobName(FolderPath(row.file.c_str())), row.job);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(FolderPath(row.absent.c_str()))));
        Stop();
    }
}
