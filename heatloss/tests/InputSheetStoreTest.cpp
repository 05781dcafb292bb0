/*
 * Checks that SaveInputSheet writes row texts into the "SeznamV" sheet of the project workbook,
 * and that LoadInputSheet reads them back as the model. Each test starts with a Czech user locale.
 * AppSettings PathBase points at a "Dům.XLS" in a temporary folder, built by a Python xlwt script;
 * SaveInputSheet is steered to that workbook through PathBase. After a save, a Python xlrd script
 * prints the sheet as text, and the test compares it with the texts it expected. TearDown restores
 * PathBase, the system locale and the scripted answers, so no test leaks into the next.
 */
#include "TestProjects.h"

#include "common/AppSettings.h"
#include "heatloss/ElementRowTexts.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/InputSheetStore.h"
#include "platform/core/UserLocale.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
// Every cell of the sheet as xlrd reads it: one line a row, cells joined by "|"; a number
// cell as repr of its float.
const char* kReadSheet = R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name(sys.argv[2])
for r in range(sheet.nrows):
    print("|".join(c.value if c.ctype == xlrd.XL_CELL_TEXT else ("" if c.ctype == xlrd.XL_CELL_EMPTY else repr(c.value)) for c in sheet.row(r)))
)";

// Always writes the "DataAkce" header sheet. Only when column names follow the path does it add
// "SeznamV": the names go in row 0, "Budova" in row 1 column 1 and an old room in row 2, so each
// save must replace that old content.
const char* kWriteProject = R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
book.add_sheet("DataAkce").write(0, 0, "PROG_VER")
if len(sys.argv) > 2:
    rows = book.add_sheet("SeznamV")
    for c, name in enumerate(sys.argv[2:]):
        rows.write(0, c, name)
    rows.write(1, 1, "Budova")
    for c, text in enumerate(["1.01", "Stará", "20", "5000"]):
        rows.write(2, c, text)
book.save(sys.argv[1])
)";

class InputSheetStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears message boxes recorded by earlier tests, so ShownBoxes only sees this test's
        // boxes.
        ScriptedAnswers::Reset();
        UserLocale::SetCurrent(UserLocale::Czech());
        // Kept so TearDown can put it back, since the store finds the workbook through PathBase.
        m_savedPath = AppSettings::Get().PathBase;
        AppSettings::Get().PathBase = CString(Project());
        // Each test begins with a workbook whose input sheet already holds an old room row.
        WriteProject(true);
    }
    void TearDown() override
    {
        AppSettings::Get().PathBase = m_savedPath;
        UserLocale::ResetToSystem();
        ScriptedAnswers::Reset();
    }
    std::string Project() const { return m_folder.Path("Dům.XLS"); }
    // A project workbook with the header sheet and, when withInput, the input sheet with
    // its columns, the building row and an old room.
    void WriteProject(bool withInput) const
    {
        // The script's first argument is the workbook path; any further ones are the column names.
        QStringList args{QString::fromStdString(Project())};
        if (withInput)
            for (int column = 0; column < InputSheet::ColumnCount; ++column)
                args << QString::fromStdString(InputSheet::ColumnName(InputSheet::Column(column)).str());
        RunPython(kWriteProject, args);
    }
    std::string ReadBack(const char* sheet = "SeznamV") const
    {
        return RunPython(kReadSheet, {QString::fromStdString(Project()), sheet});
    }
    static std::vector<InputSheetTexts> TextsOf(const std::vector<InputSheet::Row>& rows)
    {
        std::vector<InputSheetTexts> texts;
        for (const InputSheet::Row& row : rows)
            texts.push_back(row.Texts());
        return texts;
    }

    TempFolder m_folder;
    CString m_savedPath;
};

TEST_F(InputSheetStore, WritesEveryRowInOrderAndReadsBackAsTheModel)
{
    auto project = TwoRoomProject();
    std::vector<InputSheet::Row> rows(1);
    rows[0][InputSheet::Name] = "Budova";
    for (int room = 1; room < project->Rooms.count; ++room)
    {
        rows.push_back(RoomRowTexts(*project, room));
        for (int wall = 1; wall < project->Rooms[room].wallCount; ++wall)
        {
            rows.push_back(WallRowTexts(*project, room, wall));
            for (int opening = 1; opening < project->Walls.At(room, wall).openingCount; ++opening)
                rows.push_back(OpeningRowTexts(*project, room, wall, opening));
        }
    }
    // SaveInputSheet returns 1 on success, and a good save shows no message box.
    ASSERT_EQ(1, SaveInputSheet(TextsOf(rows)));
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());

    std::string expected;
    for (int column = 0; column < InputSheet::ColumnCount; ++column)
        expected += (column ? "|" : "") + InputSheet::ColumnName(InputSheet::Column(column)).str();
    expected += "\n";
    for (const InputSheet::Row& row : rows)
    {
        for (int column = 0; column < InputSheet::ColumnCount; ++column)
            expected += (column ? "|" : "") + row[column].str();
        expected += "\n";
    }
    EXPECT_EQ(expected, ReadBack());
    // "0,3" in the xlrd output means the U value was stored as a text cell in Czech notation; a
    // number cell would print as repr of a float instead.
    EXPECT_NE(std::string::npos, expected.find("|0,3|")) << "U in the user's notation";

    ProjectModel reopened;
    // An empty result from LoadInputSheet means the load succeeded.
    ASSERT_TRUE(LoadInputSheet(CString(Project()), reopened).IsEmpty());
    ASSERT_EQ(project->Rooms.count, reopened.Rooms.count);
    EXPECT_EQ(project->Walls.At(2, 2).U, reopened.Walls.At(2, 2).U);
    EXPECT_EQ(project->Openings.At(2, 2, 1).count, reopened.Openings.At(2, 2, 1).count);
    EXPECT_EQ(project->Walls.At(1, 1).openingCount, reopened.Walls.At(1, 1).openingCount);
}

TEST_F(InputSheetStore, BuildingRowOnlyLeavesOneRow)
{
    std::vector<InputSheetTexts> rows{InputSheetTexts(InputSheet::ColumnCount)};
    rows[0][InputSheet::Name] = "Objekt";
    ASSERT_EQ(1, SaveInputSheet(rows));
    const std::string sheet = ReadBack();
    // Past the header line only the building row remains: the old "Stará" room row is gone, and
    // the name sits in the second column.
    EXPECT_EQ(sheet.substr(sheet.find('\n') + 1), "|Objekt||||||||||||\n");
}

TEST_F(InputSheetStore, FailuresWriteNothingAndSay)
{
    // Returns the workbook's bytes, or an empty array when the file cannot be opened, so the bytes
    // before and after a failed save can be compared.
    const auto bytes = [this]
    {
        QFile file(QString::fromStdString(Project()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const std::vector<InputSheetTexts> rows{InputSheetTexts(InputSheet::ColumnCount)};

    // A workbook without the sheet.
    WriteProject(false);
    // Snapshot of the workbook that has no input sheet, taken before the save that must fail.
    const QByteArray before = bytes();
    EXPECT_EQ(0, SaveInputSheet(rows));
    EXPECT_EQ(before, bytes());
    ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
    // The last box names the sheet the save could not work in.
    EXPECT_EQ("Problémy při práci v tabulce SeznamV$", ScriptedAnswers::ShownBoxes().back().text);

    // No project workbook at all.
    AppSettings::Get().PathBase = CString(m_folder.Path("chybí.xls"));
    // With PathBase naming a file that does not exist, the save fails and must not create that
    // file.
    EXPECT_EQ(0, SaveInputSheet(rows));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_folder.Path("chybí.xls"))));
}
} // namespace
