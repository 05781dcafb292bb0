#include "common/RecreateProjectSheet.h"

#include "common/AppSettings.h"
#include "common/ProjectFiles.h"
#include "datalib/CData.h"
#include "platform/core/FileOps.h"
#include "testing/AnotherUser.h"
#include "testing/PlantedFiles.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct SheetShape
{
    int rows = -1;
    std::vector<std::string> columns;
};

class RecreateProjectSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        const std::string command = std::string("/usr/bin/python3 '") + KALVENROD_SOURCE_DIR +
                                    "/common/tests/fixtures/make_project.py' '" + Project().str() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        m_savedPath = AppSettings::Get().PathBase;
        AppSettings::Get().PathBase = Project();
    }
    void TearDown() override
    {
        AppSettings::Get().PathBase = m_savedPath;
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ScriptedAnswers::Reset();
    }
    CString Project() const { return CString(m_folder.filePath("Dům.XLS").toStdString()); }
    QByteArray Bytes() const
    {
        QFile file(QString::fromStdString(Project().str()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    SheetShape Shape(const char* sheet) const
    {
        SheetShape shape;
        CData data;
        if (!data.Open(Project(), "Excel 8.0", 0, 0) || !data.OpenTable(sheet, "", 1))
            return shape;
        shape.rows = data.m_nRecordCount;
        for (int c = 0; c < data.m_nColCount; ++c)
        {
            shape.columns.push_back(data.m_aOrigColNames[c].str());
        }
        return shape;
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_other; // another project's folder
    CString m_savedPath;
};

TEST_F(RecreateProjectSheetTest, EmptiesOneSheetAndKeepsTheOthers)
{
    const SheetShape header = Shape("DataAkce$");
    const SheetShape rooms = Shape("SeznamV$");
    const SheetShape results = Shape("SeznamM$");
    ASSERT_EQ(results.rows, 3);
    EXPECT_EQ(RecreateProjectSheet("SeznamM$"), 0);
    EXPECT_EQ(Shape("DataAkce$").rows, header.rows);
    EXPECT_EQ(Shape("SeznamV$").rows, 2);
    EXPECT_EQ(Shape("SeznamV$").columns, rooms.columns);
    const SheetShape rebuilt = Shape("SeznamM$");
    EXPECT_EQ(rebuilt.rows, 0);
    // Stored names: the number column keeps its decimals. (A sheet without rows keeps no
    // column types in the file: they are guessed from the rows.)
    EXPECT_EQ(rebuilt.columns, (std::vector<std::string>{"NázevM", "Výkon;2"}));
    EXPECT_FALSE(QFile::exists(m_folder.filePath("Dům$.xls")));
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
}

TEST_F(RecreateProjectSheetTest, FailuresLeaveTheProjectWorkbookAsItWas)
{
    const QByteArray before = Bytes();
    // A sheet the workbook does not hold.
    EXPECT_EQ(RecreateProjectSheet("Chybí$"), 1);
    EXPECT_EQ(Bytes(), before);
    ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().back().text, "Problémy při práci v tabulce Chybí$");
    EXPECT_FALSE(QFile::exists(m_folder.filePath("Dům$.xls")));

    // The project workbook cannot be replaced (read-only, which holds for every user).
    QFile::setPermissions(QString::fromStdString(Project().str()), QFile::ReadOwner);
    ScriptedAnswers::ForgetShown();
    EXPECT_EQ(RecreateProjectSheet("SeznamM$"), 1);
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "List SeznamM se nepodařilo uložit do souboru " + Project() +
                                                         ". Projekt zůstává takový, jaký byl před uložením.\n"
                                                         "Soubor " + Project() + " je jen pro čtení. (Permission denied)");
    EXPECT_FALSE(QFile::exists(m_folder.filePath("Dům$.xls")));

    // No project workbook: 1 without a message.
    AppSettings::Get().PathBase = CString(m_folder.filePath("Chybí.XLS").toStdString());
    ScriptedAnswers::ForgetShown();
    EXPECT_EQ(RecreateProjectSheet("SeznamM$"), 1);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
}

// The store's scratch workbook is the program's own, in its private folder: whatever lies at the
// name "Dům$.xls" beside the project (the user's own file or folder, a copy of the project that
// an older run left, another user's file or link to another project's workbook) stays exactly as
// it was, nobody is asked, and the new sheet goes into the working copy itself.
TEST_F(RecreateProjectSheetTest, WhateverLiesAtTheScratchNameBesideTheProjectStays)
{
    const std::string scratch = m_folder.filePath("Dům$.xls").toStdString();
    const std::string other = m_other.filePath("Jiný.XLS").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Project().str()), QString::fromStdString(other)));
    const std::string otherBytes = PlantedFiles::Bytes(other);
    std::vector<std::pair<std::string, std::function<bool()>>> cases;
    for (const PlantedFiles::Case& c : PlantedFiles::kCases)
        cases.emplace_back(c.what, [&, c] { return PlantedFiles::Plant(c, scratch, other); });
    cases.emplace_back("a copy of the project but for the sheet, left by an older run",
                       [&]
                       {
                           CData project;
                           return project.Open(Project(), "Excel 8.0", 0, 0) &&
                                  project.Copy(CString(scratch), project.GetTableIndex("SeznamM$")) != 0;
                       });
    for (const auto& [what, plant] : cases)
    {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(scratch);
        ASSERT_TRUE(plant());
        const std::string before = PlantedFiles::At(scratch);
        ScriptedAnswers::ForgetShown();
        EXPECT_EQ(RecreateProjectSheet("SeznamM$"), 0);
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
        EXPECT_EQ(PlantedFiles::At(scratch), before);
        EXPECT_TRUE(PlantedFiles::Bytes(other) == otherBytes);
        EXPECT_FALSE(FileOps::IdentityOfName(Project()).link);
        EXPECT_EQ(Shape("SeznamM$").rows, 0);
        EXPECT_EQ(Shape("SeznamV$").rows, 2);
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    }
}

// The store gives the new working copy the mode and owner of the one it replaces: a workbook the
// user works in directly, readable by its owner (another user) alone, stays so.
TEST_F(RecreateProjectSheetTest, TheStoreKeepsTheModeAndOwnerOfTheWorkingCopy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    ASSERT_EQ(::chown(Project().GetString(), AnotherUser::kUser, AnotherUser::kGroup), 0);
    ASSERT_EQ(::chmod(Project().GetString(), 0600), 0);
    EXPECT_EQ(RecreateProjectSheet("SeznamM$"), 0);
    EXPECT_EQ(Shape("SeznamM$").rows, 0);
    struct stat st{};
    ASSERT_EQ(::lstat(Project().GetString(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, AnotherUser::kUser);
    EXPECT_EQ(st.st_gid, AnotherUser::kGroup);
}

// A working copy that another user renamed away and replaced by a link to another project's
// workbook is not written: the store says that the file is no longer the one opened, and the
// other workbook stays as it was.
TEST_F(RecreateProjectSheetTest, AWorkingCopyThatBecameALinkIsNotWritten)
{
    const std::string other = m_other.filePath("Jiný.XLS").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Project().str()), QString::fromStdString(other)));
    const std::string otherBytes = PlantedFiles::Bytes(other);
    ProjectFiles::RememberOpened(Project());
    ASSERT_EQ(::chmod(m_folder.path().toUtf8().constData(), 0777), 0);
    const std::string project = Project().str();
    ASSERT_TRUE(AnotherUser::Run(
        [&]
        {
            return ::rename(project.c_str(), (project + ".pryč").c_str()) == 0 &&
                   ::symlink(other.c_str(), project.c_str()) == 0;
        }));
    ScriptedAnswers::ForgetShown();
    EXPECT_EQ(RecreateProjectSheet("SeznamM$"), 1);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text,
              "Soubor " + Project() +
                  " už není ten, který program otevřel: mezitím ho nahradil jiný soubor nebo odkaz. Nic se do "
                  "něj neuložilo; uložte projekt pod jiným jménem.");
    EXPECT_TRUE(PlantedFiles::Bytes(other) == otherBytes);
    EXPECT_TRUE(FileOps::IdentityOfName(Project()).link);
}

TEST(StripSheetSuffixTest, OnlyATrailingDollarGoes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SeznamM$", "SeznamM"}, {"SeznamM", "SeznamM"}, {"$Data$$", "$Data$"}, {"", ""}, {"$", ""}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(StripSheetSuffix(name), expected) << name;
}
} // namespace
