// A store that needs a header column of a newer layout: the header sheet of an older project
// gets it, and keeps every other cell as python3-xlrd reads it.
#include "common/ProjectSheetStore.h"

#include "common/AppSettings.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const char* kColumn = "SIGMA_PODLAHY";
constexpr const char* kPair = "41.02389332990978#31.023893329909782";

// Every cell of a sheet that is not empty, by (row, column): its xlrd type and value.
using Cells = std::map<std::pair<int, int>, std::string>;

Cells ReadCells(const CString& workbook, const char* sheet)
{
    std::istringstream lines(RunPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name(sys.argv[2])
for r in range(sheet.nrows):
    for c, cell in enumerate(sheet.row(r)):
        if cell.ctype != xlrd.XL_CELL_EMPTY:
            print("%d\t%d\t%d:%r" % (r, c, cell.ctype, cell.value))
)",
                                       {QString::fromStdString(workbook.str()), sheet}));
    Cells cells;
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        int row = 0, column = 0;
        std::string value;
        fields >> row >> column;
        fields.ignore(1);
        std::getline(fields, value);
        cells[{row, column}] = value;
    }
    return cells;
}

// The first column of the results sheet under its name row: as the program opens it, or as
// python3-xlrd reads the file.
std::vector<std::string> OpenedNames(const CString& project)
{
    std::vector<std::string> names;
    CData data;
    data.m_bShowErrors = 0;
    if (data.Open(project, "Excel 8.0", 0, 1) && data.OpenTable("SeznamM$", "", 0))
        for (int row = 0; row < data.m_nRecordCount; ++row)
        {
            CString text;
            data.GetStringValue(0, text, row, -1);
            names.push_back(text.str());
        }
    data.CloseTable();
    data.Close();
    return names;
}

std::vector<std::string> FileNames(const CString& project, const char* sheet)
{
    std::vector<std::string> names;
    for (const auto& [place, value] : ReadCells(project, sheet))
        if (place.first > 0 && place.second == 0)
            names.push_back(value.substr(3, value.size() - 4));
    return names;
}

// A text cell as ReadCells gives it (texts without quotes).
std::string Text(const char* text)
{
    return std::string("1:'") + text + "'";
}

class ProjectSheetStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        m_savedPath = AppSettings::Get().PathBase;
    }
    void TearDown() override
    {
        AppSettings::Get().PathBase = m_savedPath;
        ScriptedAnswers::Reset();
    }
    // The project of the older layout; with a column name, one that already has it last.
    void MakeProject(const char* column)
    {
        const std::string command = std::string("/usr/bin/python3 '") + KALVENROD_SOURCE_DIR +
                                    "/common/tests/fixtures/make_old_header.py' '" + Project().str() + "' '" +
                                    column + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        AppSettings::Get().PathBase = Project();
    }
    CString Project() const { return CString(m_folder.filePath("Dům.XLS").toStdString()); }
    QByteArray Bytes() const
    {
        QFile file(QString::fromStdString(Project().str()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    CString m_savedPath;
};

// The results sheet made again with one row, or only values changed, with the design pair in
// the header: the header's cells stay, the column comes after the last when it was missing.
TEST_F(ProjectSheetStoreTest, AHeaderColumnOfANewerLayoutIsAddedAndEveryCellKept)
{
    struct Case
    {
        const char* name;
        const char* sheet;         // replaced by the store; empty: values only
        const char* columnAlready; // the header's last column before the store
    };
    const Case cases[] = {{"rows, column missing", "SeznamM$", ""},
                          {"values only, column missing", "", ""},
                          {"rows, column there", "SeznamM$", kColumn},
                          {"rows, another last column", "SeznamM$", "SIGMA_STENOVKY"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeProject(c.columnAlready);
        const Cells before = ReadCells(Project(), "DataAkce");
        ASSERT_EQ(before.at({1, 3}), "2:25000.0") << "a number cell";
        ASSERT_EQ(before.at({2, 4}), "2:2.0") << "a second row";
        const Cells results = ReadCells(Project(), "SeznamM");
        const bool has = std::string(c.columnAlready) == kColumn;
        const int column = has ? 7 : *c.columnAlready ? 8 : 7;
        {
            ProjectSheetStore store{CString(c.sheet)};
            store.AddColumnWhereMissing("DataAkce$", kColumn);
            ASSERT_TRUE(store.Begin());
            if (*c.sheet)
            {
                ASSERT_TRUE(store.Table().AddRow());
                ASSERT_TRUE(store.Table().SetStringValue("NázevM", "Nová", 0, 0));
            }
            ASSERT_TRUE(store.SetFirstRowValue("DataAkce$", "dThetaVDes", "17.02389332990978"));
            ASSERT_TRUE(store.SetFirstRowValue("DataAkce$", kColumn, kPair));
            ASSERT_TRUE(store.Put());
        }
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
        Cells expected = before;
        expected[{0, column}] = Text(kColumn);
        expected[{1, column}] = Text(kPair);
        expected[{1, 5}] = Text("17.02389332990978");
        EXPECT_EQ(ReadCells(Project(), "DataAkce"), expected);
        if (*c.sheet)
            EXPECT_EQ(ReadCells(Project(), "SeznamM"),
                      (Cells{{{0, 0}, Text("NázevM")}, {{0, 1}, Text("Výkon;2")}, {{1, 0}, Text("Nová")}}));
        else
            EXPECT_EQ(ReadCells(Project(), "SeznamM"), results);
    }
}

// Two header columns of a newer layout in one store, one of them perhaps there already: both
// come after the last column with their values, every other cell kept.
TEST_F(ProjectSheetStoreTest, TwoHeaderColumnsOfANewerLayoutAreAddedInOneStore)
{
    const char* const second = "NAVRH_PODLAHY";
    for (const char* already : {"", kColumn})
    {
        SCOPED_TRACE(*already ? "the first column there" : "both missing");
        MakeProject(already);
        const Cells before = ReadCells(Project(), "DataAkce");
        {
            ProjectSheetStore store{CString("SeznamM$")};
            store.AddColumnWhereMissing("DataAkce$", kColumn);
            store.AddColumnWhereMissing("DataAkce$", second);
            ASSERT_TRUE(store.Begin());
            ASSERT_TRUE(store.SetFirstRowValue("DataAkce$", kColumn, kPair));
            ASSERT_TRUE(store.SetFirstRowValue("DataAkce$", second, "1"));
            ASSERT_TRUE(store.Put());
        }
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
        Cells expected = before;
        expected[{0, 7}] = Text(kColumn);
        expected[{1, 7}] = Text(kPair);
        expected[{0, 8}] = Text(second);
        expected[{1, 8}] = Text("1");
        EXPECT_EQ(ReadCells(Project(), "DataAkce"), expected);
    }
}

// A header sheet the store cannot find: the failure is told and the project stays as it was.
TEST_F(ProjectSheetStoreTest, AMissingHeaderSheetStopsTheStore)
{
    MakeProject("");
    const QByteArray before = Bytes();
    ProjectSheetStore store{CString("SeznamM$")};
    store.AddColumnWhereMissing("Hlavička$", kColumn);
    EXPECT_FALSE(store.Begin());
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(QFile::exists(m_folder.filePath("Dům$.xls")));
}

// The open after a store takes what the file holds: the workbook just written, or the file
// another program rewrote or replaced meanwhile.
TEST_F(ProjectSheetStoreTest, TheOpenAfterAStoreGivesWhatTheFileHolds)
{
    enum class Behind
    {
        Nothing,
        RewrittenInPlace,
        ReplacedByAnotherFile
    };
    const std::pair<const char*, Behind> cases[] = {{"nothing changed", Behind::Nothing},
                                                    {"rewritten in place", Behind::RewrittenInPlace},
                                                    {"replaced by another file", Behind::ReplacedByAnotherFile}};
    for (const auto& [name, behind] : cases)
    {
        SCOPED_TRACE(name);
        MakeProject("");
        const QByteArray older = Bytes();
        {
            ProjectSheetStore store{CString("SeznamM$")};
            ASSERT_TRUE(store.Begin());
            ASSERT_TRUE(store.Table().AddRow());
            ASSERT_TRUE(store.Table().SetStringValue("NázevM", "Nová", 0, 0));
            ASSERT_TRUE(store.Put());
        }
        const QString path = QString::fromStdString(Project().str());
        if (behind == Behind::RewrittenInPlace)
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(older);
        }
        else if (behind == Behind::ReplacedByAnotherFile)
        {
            const QString other = m_folder.filePath("jiný.xls");
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(older);
            file.close();
            ASSERT_EQ(std::rename(other.toStdString().c_str(), path.toStdString().c_str()), 0);
        }
        const std::vector<std::string> expected =
            behind == Behind::Nothing ? std::vector<std::string>{"Nová"} : std::vector<std::string>{"Kuchyň", "Pokoj"};
        EXPECT_EQ(FileNames(Project(), "SeznamM"), expected);
        EXPECT_EQ(OpenedNames(Project()), expected);
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    }
}
} // namespace
