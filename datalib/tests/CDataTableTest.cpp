// CData over real workbooks: the table list, columns and their names, queries, new tables
// and copies.
#include "Fixtures.h"
#include "datalib/CData.h"
#include "datalib/SqlTextLiteral.h"
#include "platform/core/UserLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
// Checks CData against real workbooks and database files that FixtureFolder makes in a fresh
// folder per test: the sheet list with its "$" suffixes, column names with their ";n" decimals
// taken off, values read and written as text and numbers, queries whose visible column names are
// turned into stored ones, tables created, deleted, renamed and copied, and numbers shown as
// dates. Names, Numbers and CellOf turn CData's arrays and reads into values that EXPECT_EQ can
// compare. Readers of whole columns are checked against reading the same cells one at a time.
// Several tests set the process-wide UserLocale to Czech and set it back to English at their end,
// so later tests read dates and Booleans in the English form.
std::vector<CString> Names(const CStringArray& array)
{
    // Copied in index order, so a comparison with a vector also checks the order CData keeps.
    std::vector<CString> names;
    for (int i = 0; i < array.GetSize(); ++i)
        names.push_back(array[i]);
    return names;
}

// A cell of a table and the text it is read as.
struct CellCase
{
    // A sheet's table name carries its "$" suffix, as in "SeznamM$"; row counts from 0 in the
    // table as it is opened.
    const char* table;
    const char* column;
    int row;
    const char* text;
};

// A cell of a table of data's database, read by read (GetStringValue or GetNumberText); the table
// is opened unless it is the one open.
template <class Read> CString CellOf(CData& data, const char* table, const char* column, int row, Read read)
{
    // OpenTable on the table that is already open returns false
    // (OpeningTheOpenTableAgainChangesNothing), so the open one is kept instead of being opened
    // again, which would fail the expectation below.
    if (!data.IsOpenTable(table))
    {
        // Whatever table was open is closed first; CellOf is used across several tables of one
        // workbook in turn.
        data.CloseTable();
        EXPECT_TRUE(data.OpenTable(table, "", 0)) << table;
    }
    // Seeded with a text that no case expects, so a read that returns without writing its result
    // is caught as a mismatch instead of passing as an empty text.
    CString text = "stale";
    EXPECT_TRUE(read(column, text, row)) << table << " " << column;
    return text;
}

// The same copy as Names, for the integer arrays of column types, sizes and decimals.
std::vector<int> Numbers(const CArray<int, int>& array)
{
    std::vector<int> numbers;
    for (int i = 0; i < array.GetSize(); ++i)
        numbers.push_back(array[i]);
    return numbers;
}

// m_data is declared after m_folder, so it is destroyed first, while the fixture folder still
// exists.
class WorkbookTables : public testing::Test
{
protected:
    // A fatal failure here skips the test body, so no test runs against a workbook that did not
    // open.
    void SetUp() override
    {
        // ProjectWorkbook() gives the path of Projekt.xls in the fixture folder;
        // CopyRefusesItsOwnFile reaches the same file as Path("./Projekt.xls").
        m_path = m_folder.ProjectWorkbook();
        ASSERT_TRUE(m_data.Open(m_path, "Excel 8.0", 0, 0));
    }

    FixtureFolder m_folder;
    CString m_path;
    CData m_data;
};
} // namespace

TEST_F(WorkbookTables, ListsEverySheetWithItsSuffix)
{
    const std::vector<CString> tables = Names(m_data.m_aTableNames);
    // Each sheet is named with "$" after it, and the list keeps the order shown, with "Moje data$"
    // second.
    EXPECT_EQ(tables, (std::vector<CString>{"DataAkce$", "Moje data$", "SeznamM$", "SeznamV$"}));
    EXPECT_EQ(m_data.m_nTableCount, 4);
    EXPECT_EQ(m_data.GetFileName(), m_path);
    EXPECT_EQ(m_data.GetFileType(), "Excel 8.0");
    // IsTable compares the exact name: a different case is another, absent table.
    EXPECT_TRUE(m_data.IsTable("Moje data$"));
    EXPECT_FALSE(m_data.IsTable("moje data$"));
    EXPECT_EQ(m_data.GetTableIndex("SeznamM$"), 2);
    // GetTableIndex wants the whole name with its "$"; a name that is only the start of one gives
    // -1.
    EXPECT_EQ(m_data.GetTableIndex("Seznam"), -1);
}

TEST_F(WorkbookTables, ColumnsShowTheirNamesWithoutDecimals)
{
    // Opening a table names it in m_strTable, gives its index in the table list in m_nTable and
    // makes row 0 the current record.
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    EXPECT_EQ(m_data.m_strTable, "SeznamM$");
    EXPECT_EQ(m_data.m_nTable, 2);
    EXPECT_TRUE(m_data.IsOpenTable("SeznamM$"));
    EXPECT_TRUE(m_data.IsOpenTable(2));
    EXPECT_EQ(m_data.m_nRecordCount, 3);
    EXPECT_EQ(m_data.m_nCurRecord, 0);
    EXPECT_EQ(m_data.m_nColCount, 5);
    EXPECT_EQ(Names(m_data.m_aColNames),
              (std::vector<CString>{"Číslo", "Název místnosti", "Výkon", "Teplota", "Poznámka"}));
    // The stored names carry the decimals as ";n"; m_aColNames shows them without it, and the
    // decimals go to m_aColDecimals, where -2 marks a column without a suffix.
    EXPECT_EQ(Names(m_data.m_aOrigColNames),
              (std::vector<CString>{"Číslo", "Název místnosti", "Výkon;0", "Teplota;1", "Poznámka"}));
    EXPECT_EQ(Numbers(m_data.m_aColDecimals), (std::vector<int>{-2, -2, 0, 1, -2}));
    // Here the text columns report type 10 with size 255 and the number columns type 7 with size
    // 8.
    EXPECT_EQ(Numbers(m_data.m_aColTypes), (std::vector<int>{10, 10, 7, 7, 10}));
    EXPECT_EQ(Numbers(m_data.m_aColSizes), (std::vector<int>{255, 255, 8, 8, 255}));

    // The second argument picks the names searched: 0 the visible ones and 1 the stored ones, so
    // "Výkon" is found only by 0 and "Výkon;0" only by 1; both searches are case-sensitive.
    EXPECT_EQ(m_data.GetColIndex("Výkon", 0), 2);
    EXPECT_EQ(m_data.GetColIndex("Výkon", 1), -1);
    EXPECT_EQ(m_data.GetColIndex("Výkon;0", 1), 2);
    EXPECT_EQ(m_data.GetColIndex("výkon", 0), -1);
    EXPECT_EQ(m_data.GetColNameFromOriginal("Teplota;1"), "Teplota");
    // The two name lookups give "?" for a name that is not in the list they search, including a
    // visible name given where a stored one is wanted.
    EXPECT_EQ(m_data.GetColNameFromOriginal("Teplota"), "?");
    EXPECT_EQ(m_data.GetOriginalFromColName("Teplota"), "Teplota;1");
    EXPECT_EQ(m_data.GetOriginalFromColName("Nic"), "?");
}

TEST_F(WorkbookTables, ValuesAsTextFollowTheColumnDecimals)
{
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    CString text;
    struct Case
    {
        const char* column;
        int row;
        int precision;
        const char* expected;
    };
    // Precision -1 uses the column's decimals: Teplota;1 gives "20.0", Výkon;0 gives "1850".
    // Precision 3 gives "20.000", -2 gives "920.00" and -4 gives "24.0" here. A text column such
    // as Číslo keeps its text with leading zeros, "003".
    for (const Case& c :
         {Case{"Teplota", 0, -1, "20.0"}, Case{"Teplota", 2, -4, "24.0"}, Case{"Teplota", 1, 3, "20.000"},
          Case{"Výkon", 0, -1, "1850"}, Case{"Výkon", 1, -2, "920.00"},
          Case{"Název místnosti", 1, -1, "Kuchyň"}, Case{"Poznámka", 1, -1, ""}, Case{"Číslo", 2, -1, "003"}})
    {
        EXPECT_TRUE(m_data.GetStringValue(c.column, text, c.row, c.precision, 0)) << c.column;
        EXPECT_EQ(text, c.expected) << c.column << " row " << c.row;
        // Every read by row moves the current record to that row.
        EXPECT_EQ(m_data.m_nCurRecord, c.row);
    }
    // Row -1 reads the current record, row 2 from the last case, whose Teplota is 24.0. The last
    // argument 1 names the column by its stored name; with 0, "Teplota;1" is no visible name, the
    // read fails and the text is left empty.
    EXPECT_TRUE(m_data.GetStringValue("Teplota;1", text, -1, -1, 1));
    EXPECT_EQ(text, "24.0");
    EXPECT_FALSE(m_data.GetStringValue("Teplota;1", text, -1, -1, 0));
    EXPECT_TRUE(text.IsEmpty());
    // Five columns give indexes 0 to 4, so 5 and -1 both fail.
    EXPECT_FALSE(m_data.GetStringValue(5, text, 0, -1));
    EXPECT_FALSE(m_data.GetStringValue(-1, text, 0, -1));

    ASSERT_TRUE(m_data.OpenTable("DataAkce$", "", 0));
    // Dates and Booleans are formatted by the current locale: in Czech the date is 14.3.2026,
    // without leading zeros, and true reads "Ano". The locale is global, so it is set back to
    // English at the end.
    const UserLocale czech = UserLocale::Czech();
    UserLocale::SetCurrent(czech);
    EXPECT_TRUE(m_data.GetStringValue("Datum", text, 0, -1, 0));
    EXPECT_EQ(text, "14.3.2026");
    EXPECT_TRUE(m_data.GetStringValue("Hotovo", text, 0, -1, 0));
    EXPECT_EQ(text, "Ano");
    UserLocale::SetCurrent(UserLocale::English());
}

TEST_F(WorkbookTables, QueriesAreTranslatedToTheStoredNames)
{
    // The last argument 0 lets OpenTable translate [Výkon] into the stored [Výkon;0]; two of the
    // three rows have more than 700.
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "SELECT * FROM [SeznamM$] WHERE [Výkon] > 700", 0));
    EXPECT_EQ(m_data.m_nRecordCount, 2);
    EXPECT_EQ(m_data.GetColIndex("Výkon", 0), 2);
    m_data.CloseTable();

    // Ordered by Teplota descending, the 24.0 row, Koupelna, comes first.
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "SELECT * FROM [SeznamM$] ORDER BY [Teplota] DESC, [Číslo]", 0));
    CString text;
    EXPECT_TRUE(m_data.GetStringValue("Název místnosti", text, 0, -1, 0));
    EXPECT_EQ(text, "Koupelna");
    m_data.CloseTable();

    // With 1 the SQL is taken as written with stored names, and [Výkon;0] < 1000 keeps two rows.
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "SELECT * FROM [SeznamM$] WHERE [Výkon;0] < 1000", 1));
    EXPECT_EQ(m_data.m_nRecordCount, 2);
    m_data.CloseTable();

    // Untranslated, the visible name is no field of the sheet.
    EXPECT_FALSE(m_data.OpenTable("SeznamM$", "SELECT * FROM [SeznamM$] WHERE [Výkon] > 0", 1));
    // A failed open keeps the workbook open with no table: m_nTable is -1, no columns, and the
    // table count stays 4.
    EXPECT_TRUE(m_data.IsOpen());
    EXPECT_EQ(m_data.m_nTable, -1);
    EXPECT_EQ(m_data.m_nColCount, 0);
    EXPECT_EQ(m_data.m_nTableCount, 4);
}

TEST_F(WorkbookTables, OpeningTheOpenTableAgainChangesNothing)
{
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    CString text;
    ASSERT_TRUE(m_data.GetStringValue(0, text, 2, -1));
    // Opening the open table again returns false and changes nothing, not even m_nCurRecord, which
    // stays at row 2 from the read above.
    EXPECT_FALSE(m_data.OpenTable("SeznamM$", "", 0));
    EXPECT_EQ(m_data.m_strTable, "SeznamM$");
    EXPECT_EQ(m_data.m_nRecordCount, 3);
    EXPECT_EQ(m_data.m_nCurRecord, 2);
    EXPECT_EQ(m_data.m_nColCount, 5);
    // A missing name and index 4 (the tables are 0 to 3) fail too, and the open table stays open.
    EXPECT_FALSE(m_data.OpenTable("Nic$", "", 0));
    EXPECT_FALSE(m_data.OpenTable(4, "", 0));
    EXPECT_EQ(m_data.m_strTable, "SeznamM$");
}

TEST_F(WorkbookTables, AnotherTableReplacesTheOpenOne)
{
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    // Opening another table without CloseTable replaces the open one; index 3 is SeznamV$.
    ASSERT_TRUE(m_data.OpenTable(3, "", 0));
    EXPECT_EQ(m_data.m_strTable, "SeznamV$");
    EXPECT_EQ(m_data.m_nColCount, 4);
    // A head with a run of spaces keeps them all as its column name.
    EXPECT_EQ(m_data.m_aColNames[0], "Číslo                Místnosti");
    EXPECT_EQ(m_data.m_nRecordCount, 3);
}

TEST_F(WorkbookTables, CreateTableMakesAnOpenEmptySheet)
{
    // Arguments are name, type, size and decimals; the columns wait in m_nColCount until
    // CreateTable makes the sheet.
    m_data.AddColBeforeCreateTable("Q", 7, 8, 2);
    m_data.AddColBeforeCreateTable("Název", 10, 255, 3);
    m_data.AddColBeforeCreateTable("Počet", 4, 4, -2);
    EXPECT_EQ(m_data.m_nColCount, 3);
    // CreateTable adds "$" to the sheet's name and leaves the new table open with no rows, so
    // m_nCurRecord is -1.
    ASSERT_TRUE(m_data.CreateTable("Seznam"));
    EXPECT_TRUE(m_data.IsTable("Seznam$"));
    EXPECT_EQ(m_data.m_strTable, "Seznam$");
    EXPECT_EQ(m_data.m_nTable, m_data.GetTableIndex("Seznam$"));
    EXPECT_EQ(m_data.m_nTableCount, m_data.m_aTableNames.GetSize());
    EXPECT_EQ(m_data.m_nRecordCount, 0);
    EXPECT_EQ(m_data.m_nCurRecord, -1);
    // Only the number column with decimals 0 or more gets a ";n" suffix: Q with type 7 and 2
    // becomes "Q;2", while Název (type 10, decimals 3) and Počet (decimals -2) stay plain.
    EXPECT_EQ(Names(m_data.m_aOrigColNames), (std::vector<CString>{"Q;2", "Název", "Počet"}));
    EXPECT_EQ(Names(m_data.m_aColNames), (std::vector<CString>{"Q", "Název", "Počet"}));
    EXPECT_EQ(Numbers(m_data.m_aColTypes), (std::vector<int>{7, 10, 4}));

    // A table is open: no second one is made.
    EXPECT_FALSE(m_data.CreateTable("Jiný"));
    m_data.CloseTable();
    // An existing table is not made again; the object stays usable.
    m_data.AddColBeforeCreateTable("Q", 7, 8, 2);
    EXPECT_FALSE(m_data.CreateTable("Seznam"));
    EXPECT_TRUE(m_data.IsOpen());
    EXPECT_EQ(m_data.m_nTable, -1);
    // The failed create drops the queued columns and leaves no table open.
    EXPECT_EQ(m_data.m_nColCount, 0);
    EXPECT_TRUE(m_data.OpenTable("Seznam$", "", 0));
}

// A sheet's heads with ". ! [ ] `" are named with "#", an empty or a repeated head by its place;
// the heads themselves stay to be read.
TEST_F(WorkbookTables, HeadsNamedOtherwiseThanTheyStandAreKeptToBeRead)
{
    // Two heads are "Obj.č.", one is empty, and "Cena!" has a character that is replaced; the
    // number column gets the ";2" suffix.
    m_data.AddColBeforeCreateTable("Obj.č.", 10, 255, -2);
    m_data.AddColBeforeCreateTable("", 10, 255, -2);
    m_data.AddColBeforeCreateTable("Cena!", 7, 8, 2);
    m_data.AddColBeforeCreateTable("Název", 10, 255, -2);
    m_data.AddColBeforeCreateTable("Obj.č.", 10, 255, -2);
    ASSERT_TRUE(m_data.CreateTable("Hlavy"));
    // A row is added and its fourth column (index 3, Název) filled; Close then writes the sheet
    // before it is opened again.
    ASSERT_TRUE(m_data.AddRow());
    ASSERT_TRUE(m_data.SetStringValue(3, "Kotel", 0));
    m_data.Close();

    ASSERT_TRUE(m_data.Open(m_path, "Excel 8.0", 0, 0));
    ASSERT_TRUE(m_data.OpenTable("Hlavy$", "", 0));
    // "." and "!" become "#"; the empty head and the second "Obj.č." are named F and their place
    // counted from 1, F2 and F5.
    EXPECT_EQ(Names(m_data.m_aColNames), (std::vector<CString>{"Obj#č#", "F2", "Cena#", "Název", "F5"}));
    std::vector<CString> heads;
    for (int c = 0; c < m_data.m_nColCount; ++c)
        heads.push_back(m_data.GetColHead(c));
    // GetColHead gives the head as it stands in the sheet, so the original text of each renamed
    // column is still read.
    EXPECT_EQ(heads, (std::vector<CString>{"Obj.č.", "", "Cena!", "Název", "Obj.č."}));
    // Index 5 is past the five columns and gives "?".
    EXPECT_EQ(m_data.GetColHead(5), "?");
}

TEST_F(WorkbookTables, RowsAreAddedAndFound)
{
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    // AddRow appends a row and makes it the current one: 4 rows, current row 3.
    ASSERT_TRUE(m_data.AddRow());
    EXPECT_EQ(m_data.m_nRecordCount, 4);
    EXPECT_EQ(m_data.m_nCurRecord, 3);
    // Row -1 writes the current row; "15,5" with a decimal comma is stored as 15.5.
    EXPECT_TRUE(m_data.SetStringValue("Číslo", "004", -1, 0));
    EXPECT_TRUE(m_data.SetStringValue("Teplota", "15,5", -1, 0));
    // The index form takes the row as its third argument; 1200.25 is stored whole although Výkon
    // has 0 decimals, as the read with precision 2 below shows.
    EXPECT_TRUE(m_data.SetStringValue(2, "1200.25", 3));

    // A first argument of 15 and an empty condition both fail; what the numbers 10 to 40 choose is
    // not spelled out here, only the row each call ends on.
    EXPECT_FALSE(m_data.Find(15, "[Teplota] = 24", 0));
    EXPECT_FALSE(m_data.Find(10, "", 0));
    EXPECT_TRUE(m_data.Find(10, "[Teplota] = 24", 0));
    EXPECT_EQ(m_data.m_nCurRecord, 2);
    // A Find that matches nothing leaves the current record where it was.
    EXPECT_FALSE(m_data.Find(30, "[Teplota] = 99", 0));
    EXPECT_EQ(m_data.m_nCurRecord, 2);
    CString text;
    EXPECT_TRUE(m_data.GetStringValue("Název místnosti", text, -1, -1, 0));
    EXPECT_EQ(text, "Koupelna");
    EXPECT_TRUE(m_data.Find(20, "[Teplota] = 20", 0));
    EXPECT_EQ(m_data.m_nCurRecord, 1);
    EXPECT_TRUE(m_data.Find(40, "[Teplota] = 20", 0));
    EXPECT_EQ(m_data.m_nCurRecord, 0);
    // The last argument 1 takes the condition's name as stored; the new row, 15.5, is the one
    // below 20.
    EXPECT_TRUE(m_data.Find(30, "[Teplota;1] < 20", 1));
    EXPECT_EQ(m_data.m_nCurRecord, 3);
    EXPECT_TRUE(m_data.GetStringValue("Teplota", text, -1, -1, 0));
    EXPECT_EQ(text, "15.5");
    EXPECT_TRUE(m_data.GetStringValue("Výkon", text, -1, 2, 0));
    EXPECT_EQ(text, "1200.25");
}

TEST_F(WorkbookTables, TextThatDoesNotConvertLeavesTheCell)
{
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    CString text;
    // A text that is no number fails and leaves the stored 1850 as it was.
    EXPECT_FALSE(m_data.SetStringValue("Výkon", "mnoho", 0, 0));
    EXPECT_TRUE(m_data.GetStringValue("Výkon", text, 0, -1, 0));
    EXPECT_EQ(text, "1850");
    // Index 5 and the unknown name "Nic" fail before anything is written.
    EXPECT_FALSE(m_data.SetStringValue(5, "1", 0));
    EXPECT_FALSE(m_data.SetStringValue("Nic", "1", 0, 0));

    // An empty text succeeds and stores a null, read back as VT_NULL and as an empty text.
    EXPECT_TRUE(m_data.SetStringValue("Výkon", "", 0, 0));
    COleVariant value;
    EXPECT_TRUE(m_data.GetValue(2, value, 0));
    EXPECT_EQ(value.vt, VT_NULL);
    EXPECT_TRUE(m_data.GetStringValue("Výkon", text, 0, -1, 0));
    EXPECT_EQ(text, "");
}

TEST_F(WorkbookTables, CopyRefusesItsOwnFile)
{
    const std::string before = FileBytes(m_path);
    // Copy refuses its own workbook by the same path, by a path through "./" and through a
    // symbolic link to it; the file's bytes are unchanged and the workbook stays open.
    EXPECT_FALSE(m_data.Copy(m_path, -1));
    const CString samePlace = m_folder.Path("./Projekt.xls");
    EXPECT_FALSE(m_data.Copy(samePlace, -1));
    const CString link = m_folder.Path("Odkaz.xls");
    std::filesystem::create_symlink(m_path.str(), link.str());
    EXPECT_FALSE(m_data.Copy(link, -1));
    EXPECT_EQ(FileBytes(m_path), before);
    EXPECT_TRUE(m_data.IsOpen());
}

TEST_F(WorkbookTables, CopyTakesEveryRowOfATableOpenOnAQuery)
{
    // The query keeps one of the three rows.
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "SELECT * FROM [SeznamM$] WHERE [Teplota] > 20", 0));
    ASSERT_EQ(m_data.m_nRecordCount, 1);
    const CString copy = m_folder.Path("Kopie.xls");
    ASSERT_TRUE(m_data.Copy(copy, -1));
    // Copy leaves no table open.
    EXPECT_EQ(m_data.m_nTable, -1);
    CData target;
    ASSERT_TRUE(target.Open(copy, "Excel 8.0", 0, 0));
    ASSERT_TRUE(target.OpenTable("SeznamM$", "", 0));
    // The copy holds the whole sheet, 3 rows, not just the rows of the query that was open.
    EXPECT_EQ(target.m_nRecordCount, 3);
}

TEST_F(WorkbookTables, CopyLeavesOutOneTable)
{
    const CString copy = m_folder.Path("Kopie.xls");
    // The second argument is the index of a table left out of the copy; 2 is SeznamM$, and -1
    // leaves none out.
    ASSERT_TRUE(m_data.Copy(copy, 2));
    EXPECT_TRUE(m_data.IsOpen());
    EXPECT_EQ(m_data.m_nTable, -1);

    CData target;
    ASSERT_TRUE(target.Open(copy, "Excel 8.0", 0, 0));
    std::vector<CString> sheets;
    // Only names ending in "$" are kept, so anything else the copy's table list holds is not
    // compared.
    for (const CString& name : Names(target.m_aTableNames))
        if (name.Right(1) == "$")
            sheets.push_back(name);
    EXPECT_EQ(sheets, (std::vector<CString>{"DataAkce$", "Moje data$", "SeznamV$"}));
    ASSERT_TRUE(target.OpenTable("Moje data$", "", 0));
    // The copied column keeps its stored ";3" and reads with three decimals, "2.500".
    EXPECT_EQ(Names(target.m_aOrigColNames), (std::vector<CString>{"Kód", "Hodnota;3"}));
    CString text;
    EXPECT_TRUE(target.GetStringValue("Hodnota", text, 1, -1, 0));
    EXPECT_EQ(text, "2.500");
}

TEST(CDataConnection, FileTypes)
{
    FixtureFolder folder;
    CData data;
    // With nothing open, type and file name read as "?".
    EXPECT_EQ(data.GetFileType(), "?");
    const CString access = folder.Path("Databaze.mdb");
    // An empty type creates a database file; its type then reads as "", and it starts with no
    // tables.
    ASSERT_TRUE(data.Create(access, ""));
    EXPECT_TRUE(data.IsOpen());
    EXPECT_EQ(data.GetFileType(), "");
    EXPECT_EQ(data.m_nTableCount, 0);
    data.Close();
    EXPECT_FALSE(data.IsOpen());
    EXPECT_EQ(data.GetFileType(), "?");
    EXPECT_EQ(data.GetFileName(), "?");

    // Opened with the type "Access" the file's type also reads as "".
    ASSERT_TRUE(data.Open(access, "Access", 0, 0));
    EXPECT_EQ(data.GetFileType(), "");
    // Only "Access" itself names the database file; "access" is a driver's name.
    EXPECT_FALSE(data.Open(access, "access", 0, 0));
    EXPECT_FALSE(data.IsOpen());
}

TEST(CDataConnection, MissingWorkbookDoesNotOpen)
{
    FixtureFolder folder;
    CData data;
    // A missing workbook is neither opened nor created.
    EXPECT_FALSE(data.Open(folder.Path("Chybí.xls"), "Excel 8.0", 0, 0));
    EXPECT_FALSE(data.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Chybí.xls").str()));
    // Creating a workbook succeeds; it appears when first written.
    EXPECT_TRUE(data.Create(folder.Path("Nový.xls"), "Excel 8.0"));
    data.AddColBeforeCreateTable("A", 10, 255, -2);
    EXPECT_TRUE(data.CreateTable("List"));
    data.Close();
    // The new workbook's file exists once its table has been made and the workbook closed.
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Nový.xls").str()));
}

TEST(CDataConnection, OpenClosesWhatWasOpen)
{
    FixtureFolder folder;
    const CString first = folder.ProjectWorkbook("A.xls");
    const CString second = folder.WorkbookWithEmptySheet("B.xls");
    CData data;
    ASSERT_TRUE(data.Open(first, "Excel 8.0", 0, 0));
    ASSERT_TRUE(data.OpenTable("SeznamM$", "", 0));
    // The change waits unwritten when the next Open comes.
    ASSERT_TRUE(data.SetStringValue("Poznámka", "změněno", 1, 0));
    // Open on a second workbook closes the first, writing its change, and starts with no table
    // open.
    ASSERT_TRUE(data.Open(second, "Excel 8.0", 0, 0));
    EXPECT_EQ(data.GetFileName(), second);
    EXPECT_EQ(Names(data.m_aTableNames), (std::vector<CString>{"Data$", "List2$"}));
    EXPECT_EQ(data.m_nTable, -1);
    EXPECT_EQ(data.m_nColCount, 0);
    // ReOpen opens the same file again and reads its two sheets.
    EXPECT_TRUE(data.ReOpen());
    EXPECT_EQ(data.GetFileName(), second);
    EXPECT_EQ(data.m_nTableCount, 2);

    // The first workbook was closed and written with its change.
    CData check;
    ASSERT_TRUE(check.Open(first, "Excel 8.0", 0, 0));
    ASSERT_TRUE(check.OpenTable("SeznamM$", "", 0));
    CString text;
    EXPECT_TRUE(check.GetStringValue("Poznámka", text, 1, -1, 0));
    EXPECT_EQ(text, "změněno");
}

TEST_F(WorkbookTables, TranslationMapsTheLoadedColumns)
{
    // With no columns loaded there is nothing to map.
    CString sql = "SELECT * FROM [SeznamM$] WHERE [Výkon] > 0";
    // With no table open there are no columns to map: the text is left as it was and the call
    // still succeeds, even for an empty text.
    EXPECT_TRUE(m_data.TranslateSQLColNamesToOriginal("SeznamM$", sql));
    EXPECT_EQ(sql, "SELECT * FROM [SeznamM$] WHERE [Výkon] > 0");
    CString plain = "SELECT * FROM T";
    EXPECT_TRUE(m_data.TranslateSQLColNamesToOriginal("T", plain));
    CString empty;
    EXPECT_TRUE(m_data.TranslateSQLColNamesToOriginal("T", empty));

    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    // Once SeznamM$ is open its loaded columns are mapped, so [Výkon] becomes [Výkon;0].
    EXPECT_TRUE(m_data.TranslateSQLColNamesToOriginal("SeznamM$", sql));
    EXPECT_EQ(sql, "SELECT * FROM [SeznamM$] WHERE [Výkon;0] > 0");
    CString literal = "[Teplota] = '[Teplota]'";
    // An empty table name still maps the open table's columns; a bracketed name inside a quoted
    // literal stays as typed.
    EXPECT_TRUE(m_data.TranslateSQLColNamesToOriginal("", literal));
    EXPECT_EQ(literal, "[Teplota;1] = '[Teplota]'");

    // A table whose names all stand as stored leaves the text alone.
    ASSERT_TRUE(m_data.OpenTable("DataAkce$", "", 0));
    // Opening SeznamV$ replaces DataAkce$.
    ASSERT_TRUE(m_data.OpenTable("SeznamV$", "", 0));
    CString unchanged = "SELECT * FROM [SeznamV$] WHERE [Název] = 'Kuchyň'";
    EXPECT_TRUE(m_data.TranslateSQLColNamesToOriginal("SeznamV$", unchanged));
    EXPECT_EQ(unchanged, "SELECT * FROM [SeznamV$] WHERE [Název] = 'Kuchyň'");
}

TEST_F(WorkbookTables, DeleteTableRefreshesTheList)
{
    // A missing table cannot be deleted.
    EXPECT_FALSE(m_data.DeleteTable("Nic$"));
    ASSERT_TRUE(m_data.OpenTable("Moje data$", "", 0));
    // An empty name deletes the open table, after which no table is open and the sheet is gone
    // from the list.
    EXPECT_TRUE(m_data.DeleteTable(""));
    EXPECT_TRUE(m_data.IsOpen());
    EXPECT_EQ(m_data.m_nTable, -1);
    EXPECT_FALSE(m_data.IsTable("Moje data$"));
    EXPECT_TRUE(m_data.DeleteTable("SeznamV$"));
    // Close writes the deletions, which the reopened workbook shows.
    m_data.Close();

    CData reopened;
    ASSERT_TRUE(reopened.Open(m_path, "Excel 8.0", 0, 0));
    EXPECT_EQ(Names(reopened.m_aTableNames), (std::vector<CString>{"DataAkce$", "SeznamM$"}));
}

TEST_F(WorkbookTables, RenameTableChecksTheNewName)
{
    // A space, ".", "," and ";" are refused in the new name, and so are 65 characters; the first
    // argument is the new name and the second the table renamed.
    for (const char* bad : {"Nové jméno", "A.B", "A,B", "A;B"})
        EXPECT_FALSE(m_data.RenameTable(bad, "Moje data$")) << bad;
    EXPECT_FALSE(m_data.RenameTable(CString('x', 65), "Moje data$"));
    // A missing table is not renamed, and no refused call changed the list.
    EXPECT_FALSE(m_data.RenameTable("Jiná", "Nic$"));
    EXPECT_EQ(Names(m_data.m_aTableNames),
              (std::vector<CString>{"DataAkce$", "Moje data$", "SeznamM$", "SeznamV$"}));

    // The new name gets its "$" and the old name goes from the list.
    EXPECT_TRUE(m_data.RenameTable("Hodnoty", "Moje data$"));
    EXPECT_TRUE(m_data.IsTable("Hodnoty$"));
    EXPECT_FALSE(m_data.IsTable("Moje data$"));

    // The open table is renamed and opened again.
    ASSERT_TRUE(m_data.OpenTable("SeznamV$", "", 0));
    // An empty old name renames the open table and opens it again under the new name, with all its
    // rows.
    EXPECT_TRUE(m_data.RenameTable("Vstup", ""));
    EXPECT_EQ(m_data.m_strTable, "Vstup$");
    EXPECT_EQ(m_data.m_nRecordCount, 3);
    m_data.Close();

    CData reopened;
    ASSERT_TRUE(reopened.Open(m_path, "Excel 8.0", 0, 0));
    EXPECT_TRUE(reopened.IsTable("Hodnoty$"));
    EXPECT_TRUE(reopened.IsTable("Vstup$"));
    ASSERT_TRUE(reopened.OpenTable("Vstup$", "", 0));
    EXPECT_EQ(reopened.m_nRecordCount, 3);
}

TEST(CopyTable, KeepsStoredNamesOfColumnsThatReadAsText)
{
    FixtureFolder folder;
    const CString empty = folder.Path("Prázdný.xls");
    {
        // The block ends after Close, so the empty sheet is written before it is opened again.
        CData data;
        ASSERT_TRUE(data.Create(empty, "Excel 8.0"));
        data.AddColBeforeCreateTable("Q", 7, 8, 2);
        data.AddColBeforeCreateTable("Název", 10, 255, -2);
        ASSERT_TRUE(data.CreateTable("Seznam"));
        data.Close();
    }
    CData data;
    ASSERT_TRUE(data.Open(empty, "Excel 8.0", 0, 0));
    ASSERT_TRUE(data.OpenTable("Seznam$", "", 0));
    // Reopened without rows, every column reads as text; the decimals stay in the name.
    EXPECT_EQ(data.m_aColTypes[0], 10);
    EXPECT_EQ(data.m_aColDecimals[0], 2);
    data.CloseTable();

    const CString copy = folder.Path("Kopie.xls");
    ASSERT_TRUE(data.Copy(copy, -1));
    CData target;
    ASSERT_TRUE(target.Open(copy, "Excel 8.0", 0, 0));
    ASSERT_TRUE(target.OpenTable("Seznam$", "", 0));
    // The copy keeps the stored name "Q;2", not one made from the type 10 column.
    EXPECT_EQ(Names(target.m_aOrigColNames), (std::vector<CString>{"Q;2", "Název"}));

    // The workbook has one table, so index 7 names none and nothing is copied.
    EXPECT_FALSE(data.CopyTable(copy, 7, &target));
}

TEST(CopyTable, IntoAnotherWorkbookThroughALocalObject)
{
    FixtureFolder folder;
    const CString other = folder.Path("Druhý.xls");
    {
        // This object ends with the block without a Close; the check of Jiný$ below needs the
        // workbook written by then.
        CData data;
        ASSERT_TRUE(data.Create(other, "Excel 8.0"));
        data.AddColBeforeCreateTable("A", 10, 255, -2);
        ASSERT_TRUE(data.CreateTable("Jiný"));
    }
    CData data;
    ASSERT_TRUE(data.Open(folder.ProjectWorkbook(), "Excel 8.0", 0, 0));
    const int seznamV = data.GetTableIndex("SeznamV$");
    // A missing target is not made; a table the target holds already is not made twice.
    EXPECT_FALSE(data.CopyTable(folder.Path("Chybí.xls"), seznamV, nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Chybí.xls").str()));
    ASSERT_TRUE(data.CopyTable(other, seznamV, nullptr));
    // After copying, no table of the source is open.
    EXPECT_EQ(data.m_nTable, -1);
    // A second copy of the same table fails because the target already holds it.
    EXPECT_FALSE(data.CopyTable(other, seznamV, nullptr));

    CData target;
    ASSERT_TRUE(target.Open(other, "Excel 8.0", 0, 0));
    EXPECT_TRUE(target.IsTable("Jiný$"));
    ASSERT_TRUE(target.OpenTable("SeznamV$", "", 0));
    EXPECT_EQ(target.m_nRecordCount, 3);
    EXPECT_EQ(Names(target.m_aOrigColNames),
              (std::vector<CString>{"Číslo                Místnosti", "Název", "Plocha;2", "Výška;2"}));
    CString text;
    EXPECT_TRUE(target.GetStringValue("Plocha", text, 0, -1, 0));
    EXPECT_EQ(text, "28.45");
}

TEST(CopyTable, EmptySheetsDoNotStopACopy)
{
    FixtureFolder folder;
    CData data;
    // Errors are shown for this object, unlike the objects elsewhere that keep the default or set
    // it to 0.
    data.m_bShowErrors = 1;
    ASSERT_TRUE(data.Open(folder.WorkbookWithEmptySheet("Prázdný list.xls"), "Excel 8.0", 0, 0));
    ASSERT_TRUE(data.IsTable("List2$"));
    // A query on a sheet without a header row has no names to map.
    ASSERT_TRUE(data.OpenTable("List2$", "SELECT * FROM [List2$]", 0));
    EXPECT_EQ(data.m_nRecordCount, 0);
    const CString copy = folder.Path("Kopie.xls");
    // The empty sheet does not stop the copy of the whole workbook.
    ASSERT_TRUE(data.Copy(copy, -1));

    CData target;
    ASSERT_TRUE(target.Open(copy, "Excel 8.0", 0, 0));
    ASSERT_TRUE(target.OpenTable("Data$", "", 0));
    // The sheet beside it goes over with its stored ";1" name and its value.
    EXPECT_EQ(target.m_aOrigColNames[0], "Hodnota;1");
    CString text;
    EXPECT_TRUE(target.GetStringValue("Hodnota", text, 0, -1, 0));
    EXPECT_EQ(text, "1.5");
    target.CloseTable();
    // The empty sheet goes over as it is.
    ASSERT_TRUE(target.OpenTable("List2$", "", 0));
    EXPECT_EQ(target.m_nColCount, 0);
    EXPECT_EQ(target.m_nRecordCount, 0);
}

TEST(CDataConnection, DatabaseFileTables)
{
    FixtureFolder folder;
    const CString path = folder.Path("Katalog.mdb");
    {
        CData data;
        // The type "Access" makes a database file, whose tables get no "$".
        ASSERT_TRUE(data.Create(path, "Access"));
        data.AddColBeforeCreateTable("Název", 10, 50, 3);
        data.AddColBeforeCreateTable("Q", 7, 8, 2);
        data.AddColBeforeCreateTable("Kusy", 4, 4, 0);
        ASSERT_TRUE(data.CreateTable("Tělesa"));
        EXPECT_EQ(data.m_strTable, "Tělesa");
        // Kusy, type 4 with decimals 0, gets ";0"; Název, type 10, stays plain although its
        // decimals are 3.
        EXPECT_EQ(Names(data.m_aOrigColNames), (std::vector<CString>{"Název", "Q;2", "Kusy;0"}));
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(data.AddRow());
            CString name;
            name.Format("Těleso %d", i);
            ASSERT_TRUE(data.SetStringValue("Název", name, -1, 0));
            // The second row stores 12.345, written with a decimal comma; the others store 7.5.
            ASSERT_TRUE(data.SetStringValue("Q", i == 1 ? "12,345" : "7.5", -1, 0));
            ASSERT_TRUE(data.SetStringValue("Kusy", "4", -1, 0));
        }
    }
    CData data;
    // An empty type opens the database file.
    ASSERT_TRUE(data.Open(path, "", 0, 0));
    EXPECT_TRUE(data.IsTable("Tělesa"));
    ASSERT_TRUE(data.OpenTable("Tělesa", "SELECT * FROM [Tělesa] WHERE [Q] > 10", 0));
    ASSERT_EQ(data.m_nRecordCount, 1);
    CString text;
    EXPECT_TRUE(data.GetStringValue("Q", text, 0, -1, 0));
    // Only 12.345 is above 10, and with Q's 2 decimals it reads as "12.35".
    EXPECT_EQ(text, "12.35");
    EXPECT_TRUE(data.GetStringValue("Název", text, 0, -1, 0));
    EXPECT_EQ(text, "Těleso 1");
    data.CloseTable();

    const CString copy = folder.Path("Kopie.mdb");
    ASSERT_TRUE(data.Copy(copy, -1));
    CData target;
    ASSERT_TRUE(target.Open(copy, "Access", 0, 0));
    ASSERT_TRUE(target.OpenTable("Tělesa", "", 0));
    // The database copy has all three rows, and Kusy reads without decimals.
    EXPECT_EQ(target.m_nRecordCount, 3);
    EXPECT_TRUE(target.GetStringValue("Kusy", text, 2, -1, 0));
    EXPECT_EQ(text, "4");
}

namespace
{
// Whether the condition on s, the first sheet of the workbook as python3-xlrd reads it, holds.
bool XlrdFinds(const CString& workbook, const std::string& condition)
{
    // The condition is put into the Python code between double quotes, so it must not hold a
    // double quote; the path goes between single quotes. The script exits with 0 only when the
    // condition is true.
    const std::string check = "/usr/bin/python3 -c \"import sys, xlrd; "
                              "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0); "
                              "sys.exit(not (" +
                              condition + "))\" '" + workbook.str() + "'";
    // system returns 0 only when the script exited with 0, so a failure to run Python also counts
    // as false.
    return std::system(check.c_str()) == 0;
}
} // namespace

TEST(CopyTable, KeepsCellsOfAnotherTypeThanTheirColumn)
{
    FixtureFolder folder;
    CData data;
    // A sheet whose one column holds numbers and texts together.
    ASSERT_TRUE(data.Open(folder.WorkbookWithMixedColumn("Smíšený.xls"), "Excel 8.0", 0, 0));
    const CString copy = folder.Path("Kopie.xls");
    ASSERT_TRUE(data.Copy(copy, -1));
    CData target;
    ASSERT_TRUE(target.Open(copy, "Excel 8.0", 0, 0));
    ASSERT_TRUE(target.OpenTable("Smíšený$", "", 0));
    ASSERT_EQ(target.m_nRecordCount, 9);
    // Rows 6 to 8 of the copy keep two texts and a number, each of its own type; xlrd's 1.0 equals
    // 1.
    EXPECT_TRUE(XlrdFinds(copy, "s.col_values(0)[6:9] == ['abc', 'dvě', 1]"));
}

// A table copied with text columns added after its last: its own cells as the file held them,
// the added columns empty in every row (python3-xlrd reads the copy).
TEST(CopyTable, AddedTextColumnsFollowTheLastColumnEmpty)
{
    FixtureFolder folder;
    CData data;
    ASSERT_TRUE(data.Open(folder.WorkbookWithMixedColumn("Smíšený.xls"), "Excel 8.0", 0, 0));
    const CString copy = folder.Path("Kopie.xls");
    CData target;
    // The target is created and handed to CopyTable, so the copied table can be opened in it
    // without opening the file again.
    ASSERT_TRUE(target.Create(copy, "Excel 8.0"));
    // The fourth argument names text columns added after the last copied column.
    ASSERT_TRUE(data.CopyTable(copy, data.GetTableIndex("Smíšený$"), &target, {"SIGMA_PODLAHY", "Další"}));
    ASSERT_TRUE(target.OpenTable("Smíšený$", "", 0));
    EXPECT_EQ(target.m_nRecordCount, 9);
    // The added columns have no ";n" suffix.
    EXPECT_EQ(Names(target.m_aOrigColNames), (std::vector<CString>{"Hodnota;2", "SIGMA_PODLAHY", "Další"}));
    // "41.5#31.5" is stored as a text in the first row of the added column.
    ASSERT_TRUE(target.SetStringValue("SIGMA_PODLAHY", "41.5#31.5", 0, 0));
    // Flush writes the target before xlrd reads it; Close follows.
    ASSERT_TRUE(target.Flush());
    target.Close();
    // Row 0 of the sheet is the header, so the checks of values below start at index 1.
    EXPECT_TRUE(XlrdFinds(copy, "s.row_values(0) == ['Hodnota;2', 'SIGMA_PODLAHY', 'Další']"));
    EXPECT_TRUE(XlrdFinds(copy, "s.col_values(0)[6:9] == ['abc', 'dvě', 1]"));
    // Only the first data row of the added column holds a text; the other eight are empty.
    EXPECT_TRUE(XlrdFinds(copy, "s.col_values(1)[1:] == ['41.5#31.5'] + [''] * 8"));
    EXPECT_TRUE(XlrdFinds(copy, "s.col_values(2)[1:] == [''] * 9"));
}

TEST_F(WorkbookTables, QueriesFindTextsWithApostrophesAsTyped)
{
    // SqlTextLiteral quotes its text and doubles each apostrophe, so the empty text becomes '' and
    // a single ' stands as ''.
    EXPECT_EQ(SqlTextLiteral(""), "''");
    EXPECT_EQ(SqlTextLiteral("Nováků's"), "'Nováků''s'");
    ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
    // A note with an apostrophe is written in row 1 and found below as typed.
    ASSERT_TRUE(m_data.SetStringValue("Poznámka", "u Nováků's", 1, 0));
    m_data.CloseTable();
    const struct
    {
        const char* text;
        int rows;
    } cases[] = {{"okno na jih", 1}, {"u Nováků's", 1}, {"x' OR 'a'='a", 0}, {"'", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CString condition = "[Poznámka] = " + SqlTextLiteral(c.text);
        ASSERT_TRUE(m_data.OpenTable("SeznamM$", "SELECT * FROM [SeznamM$] WHERE " + condition, 0));
        EXPECT_EQ(m_data.m_nRecordCount, c.rows);
        m_data.CloseTable();
        ASSERT_TRUE(m_data.OpenTable("SeznamM$", "", 0));
        // Find with the same condition returns 1 when a row matches and 0 when none does, matching
        // the row counts of the queries.
        EXPECT_EQ(m_data.Find(10, condition, 0), c.rows);
        // No error code is left, so neither the query nor Find broke on the quoting.
        EXPECT_EQ(m_data.GetErrorCode(), 0);
        m_data.CloseTable();
    }
}

// A number that a spreadsheet program left with a date display format is read as its number
// wherever a column holds numbers (the project's text columns, a catalogue's "name;n"
// columns, a lone value); a true date keeps its date.
TEST(DateFormattedNumbers, AreReadAsTheirNumbers)
{
    FixtureFolder folder;
    const CString path = folder.WorkbookWithDateFormattedNumbers("Datumy.xls");
    // Rows are counted from 0 in each table; the comments name where each cell stands.
    const CellCase cases[] = {
        {"SeznamV$", "Délka", 1, "5000"},            // among number texts of a text column
        {"DataAkce$", "Venkovní teplota", 0, "-15.00"}, // alone, at a serial no date has
        {"Mekr_TiOb$", "Ti", 0, "20"},               // a catalogue's number column, all as dates
        {"Mekr_TiOb$", "Ti", 2, "15"},
        {"DataAkce$", "Datum", 0, "14.3.2026"},      // a true date
    };
    UserLocale::SetCurrent(UserLocale::Czech());
    CData data;
    // Opened with a fourth argument of 1, which the tests of dates and text fields use, while
    // other tests pass 0.
    ASSERT_TRUE(data.Open(path, "Excel 8.0", 0, 1));
    const auto asText = [&data](const char* column, CString& text, int row)
    { return data.GetStringValue(column, text, row, -1, 0); };
    for (const CellCase& c : cases)
        EXPECT_EQ(CellOf(data, c.table, c.column, c.row, asText), c.text)
            << c.table << " " << c.column << " row " << c.row;
    UserLocale::SetCurrent(UserLocale::English());
}

// A number written where the cells are shown as dates is stored as the number it is, and a date
// text stays a date: a project touched in a spreadsheet program can be saved again.
TEST(DateFormattedNumbers, AreWrittenBackAsTheirNumbers)
{
    FixtureFolder folder;
    const CString path = folder.WorkbookWithDateFormattedNumbers("Datumy.xls");
    const struct
    {
        const char* column;
        const char* written;
        const char* read; // by GetNumberText after a reopen: a column of numbers now
        const char* exact; // by GetExactNumberText
    } cases[] = {
        {"NadmVýška", "300.5", "300.50", "300.5"},
        {"ChČ budovy", "1", "1.00", "1"}, // below the serial of 1.3.1900, where date serials shift
        {"Přirážka na UZ", "0,2", "0.20", "0.2"},
        {"Typ budovy", "12", "12.00", "12"},
    };
    UserLocale::SetCurrent(UserLocale::Czech());
    {
        CData data;
        // The numbers are written to row 0 of DataAkce$; Close then writes them.
        ASSERT_TRUE(data.Open(path, "Excel 8.0", 0, 0));
        ASSERT_TRUE(data.OpenTable("DataAkce$", "", 0));
        for (const auto& c : cases)
            EXPECT_TRUE(data.SetStringValue(c.column, c.written, 0, 0)) << c.column;
        // A date text written among them stays a date.
        EXPECT_TRUE(data.SetStringValue("Datum", "15.3.2026", 0, 0));
        data.Close();
    }
    CData data;
    ASSERT_TRUE(data.Open(path, "Excel 8.0", 0, 1));
    ASSERT_TRUE(data.OpenTable("DataAkce$", "", 0));
    CString text;
    for (const auto& c : cases)
    {
        // GetNumberText gives two decimals here ("300.50"); GetExactNumberText gives the number
        // without trailing zeros ("300.5").
        EXPECT_TRUE(data.GetNumberText(c.column, text, 0, 0)) << c.column;
        EXPECT_EQ(text, c.read) << c.column;
        EXPECT_TRUE(data.GetExactNumberText(c.column, text, 0, 0)) << c.column;
        EXPECT_EQ(text, c.exact) << c.column;
    }
    EXPECT_TRUE(data.GetStringValue("Datum", text, 0, -1, 0));
    EXPECT_EQ(text, "15.3.2026");
    UserLocale::SetCurrent(UserLocale::English());
}

// A reader of a number gets the cell's number whatever the cell's display format, also where
// the column's cells, all shown as dates, make it a date column (the project's date is still
// read as its date by GetStringValue, above).
TEST(DateFormattedNumbers, AreNumbersToAReaderOfNumbers)
{
    FixtureFolder folder;
    const CString path = folder.WorkbookWithDateFormattedNumbers("Datumy.xls");
    const CellCase cases[] = {
        {"DataAkce$", "NadmVýška", 0, "250.5"},       // alone in its column: a date column
        {"DataAkce$", "Přirážka na UZ", 0, "0.125"},  // a fraction keeps every digit
        {"DataAkce$", "ChČ budovy", 0, "60"},         // the serial of no day is still its number
        {"DataAkce$", "Typ budovy", 0, "1"},
        {"DataAkce$", "Venkovní teplota", 0, "-15.00"}, // a number column reads as before
        {"DataAkce$", "Datum", 0, "46095"},           // a date as the number it is stored as
        {"SeznamV$", "Výška", 1, "2600"},             // a column of numbers all shown as dates
        {"SeznamV$", "Výška", 2, "2700.25"},
        {"SeznamV$", "Výška", 3, "2 800"},            // a text among them stays its text
        {"SeznamV$", "Výška", 0, ""},
        {"SeznamV$", "Délka", 1, "5000"},             // a text column reads as before
        {"SeznamV$", "NázevM", 1, "Obývací pokoj"},
        {"Mekr_TiOb$", "Ti", 2, "15"},
    };
    UserLocale::SetCurrent(UserLocale::Czech());
    CData data;
    ASSERT_TRUE(data.Open(path, "Excel 8.0", 0, 1));
    const auto asNumber = [&data](const char* column, CString& text, int row)
    { return data.GetNumberText(column, text, row, 0); };
    for (const CellCase& c : cases)
        EXPECT_EQ(CellOf(data, c.table, c.column, c.row, asNumber), c.text)
            << c.table << " " << c.column << " row " << c.row;

    CString missing = "stale";
    // A missing column fails and clears the text that held "stale".
    EXPECT_FALSE(data.GetNumberText("Chybí", missing, 0, 0));
    EXPECT_EQ(missing, "");
    UserLocale::SetCurrent(UserLocale::English());
}

// A cell of a text field reads as the file holds it: a number as a spreadsheet shows it (at most
// 15 significant digits, no trailing zeros, whatever the column's decimals or the locale's), a
// text among numbers as the text, a date as its date, a Boolean as "Ano"; GetStringValue keeps
// its own rule beside it.
TEST(TextCells, ReadAsTheSpreadsheetShowsThem)
{
    FixtureFolder folder;
    const CString path = folder.WorkbookWithTextFields("Texty.xls");
    const CellCase cases[] = {
        {"Místnosti$", "Číslo", 0, "1.01"},      // texts
        {"Místnosti$", "Číslo", 2, "kotelna"},
        {"Místnosti$", "Číslo", 5, "101"},       // numbers among texts
        {"Místnosti$", "Číslo", 6, "1.1"},
        {"Místnosti$", "Číslo", 7, "0.3"},       // 0.1 + 0.2
        {"Místnosti$", "Číslo", 8, "100000"},
        {"Místnosti$", "Číslo", 9, "1e+20"},
        {"Místnosti$", "Číslo", 10, "4030"},     // 4.03 * 1000
        {"Místnosti$", "Číslo", 11, "121"},      // 1.1 * 1.1 * 100
        {"Místnosti$", "Číslo", 12, "-0.5"},
        {"Místnosti$", "Značka", 0, "101"},      // numbers of a number column
        {"Místnosti$", "Značka", 2, "1.1"},
        {"Místnosti$", "Značka", 3, "0.3"},
        {"Místnosti$", "Značka", 4, "101a"},     // a text among them
        {"Místnosti$", "Značka", 5, "100000"},
        {"Místnosti$", "Značka", 6, "1e-08"},
        {"Místnosti$", "Den", 0, "15.3.2026"},   // a date
        {"Místnosti$", "Den", 1, "Ano"},         // a Boolean
        {"Místnosti$", "Den", 2, ""},            // an empty cell
    };
    UserLocale::SetCurrent(UserLocale::Czech());
    CData data;
    ASSERT_TRUE(data.Open(path, "Excel 8.0", 0, 1));
    const auto asText = [&data](const char* column, CString& text, int row)
    { return data.GetCell(column, CData::CellField::Text, text, row, 0); };
    for (const CellCase& c : cases)
        EXPECT_EQ(CellOf(data, c.table, c.column, c.row, asText), c.text)
            << c.table << " " << c.column << " row " << c.row;
    const auto asString = [&data](const char* column, CString& text, int row)
    { return data.GetStringValue(column, text, row, -1, 0); };
    // GetStringValue reads the same cell with the column's two decimals, 101.00, beside GetCell's
    // 101.
    EXPECT_EQ(CellOf(data, "Místnosti$", "Značka", 0, asString), "101.00");

    CString column = "stale";
    std::vector<CString> texts(size_t(data.m_nRecordCount));
    // GetCells reads the whole column and asks, for each row, for the string that row's text goes
    // to.
    data.GetCells(data.GetColIndex("Číslo", 0), CData::CellField::Text,
                  [&texts](int row) -> CString& { return texts[size_t(row)]; });
    EXPECT_EQ(texts[5], "101");
    EXPECT_EQ(texts[2], "kotelna");
    // A missing column fails and clears the text.
    EXPECT_FALSE(data.GetCell("Chybí", CData::CellField::Text, column, 0, 0));
    EXPECT_EQ(column, "");
    UserLocale::SetCurrent(UserLocale::English());
}

namespace
{
// The columns read whole give every cell the text that reading it alone gives: all
// columns as text fields, all as number fields, and the two in turn, in reverse column order. A
// table that lies in no workbook is not read so: its reader reads cell by cell.
void ExpectColumnCellsAsCellByCell(CData& data, const CString& where)
{
    using Field = CData::CellField;
    // A date system of 0 is taken as the sign of a table that lies in no workbook: GetColumnCells
    // must then fail without calling its callback.
    if (data.GetDateSystem() == 0)
    {
        bool handed = false;
        EXPECT_FALSE(data.GetColumnCells({{0, Field::Text}}, [&handed](int, int, std::string_view) { handed = true; }))
            << where.str();
        EXPECT_FALSE(handed) << where.str();
        return;
    }
    // Pattern 0 reads all columns as text, 1 all as numbers and 2 the even columns as numbers and
    // the odd ones as text.
    for (const int pattern : {0, 1, 2})
    {
        std::vector<CData::CellRead> columns;
        // Columns are asked for from the last to the first, so each one's place in the request
        // differs from its index and a reader that mixed the two would be caught.
        for (int column = data.m_nColCount - 1; column >= 0; --column)
            columns.push_back(
                {column, pattern == 1 || (pattern == 2 && column % 2 == 0) ? Field::Number : Field::Text});
        // One row of texts per record, one text for each place in the request.
        std::vector<std::vector<CString>> texts(size_t(data.m_nRecordCount),
                                                std::vector<CString>(columns.size()));
        ASSERT_TRUE(data.GetColumnCells(columns, [&texts](int row, int place, std::string_view text)
                                        { texts[size_t(row)][size_t(place)] = CString(text); }))
            << where.str();
        for (int row = 0; row < data.m_nRecordCount; ++row)
            for (size_t place = 0; place < columns.size(); ++place)
            {
                CString alone;
                // Each cell read alone, by column index and field, is what the whole read must
                // equal.
                data.GetCell(columns[place].col, columns[place].field, alone, row);
                EXPECT_EQ(texts[size_t(row)][place], alone) << where.str() << " column " << columns[place].col
                                                            << " row " << row << " pattern " << pattern;
            }
    }
}
} // namespace

// A column read whole gives every row the text that reading it row by row gives, in every table
// of workbooks with numbers, texts, Booleans, empty cells, grouped number texts and cells shown
// as dates, as texts and as numbers, and in the rows of a query that filters and orders them.
TEST(ColumnTexts, AreTheTextsOfTheRowsReadOneByOne)
{
    FixtureFolder folder;
    const struct
    {
        CString path;
        const char* sql; // on the first table; the others are opened whole
    } workbooks[] = {
        {folder.ProjectWorkbook(), ""},
        {folder.Path("Projekt.xls"), "SELECT * FROM [SeznamM$] ORDER BY [Teplota] DESC, [Číslo]"},
        {folder.WorkbookWithMixedColumn("Smíšený.xls"), ""},
        {folder.WorkbookWithDateFormattedNumbers("Datumy.xls"), ""},
        {folder.WorkbookWithTextFields("Texty.xls"), ""},
    };
    UserLocale::SetCurrent(UserLocale::Czech());
    for (const auto& workbook : workbooks)
    {
        CData data;
        ASSERT_TRUE(data.Open(workbook.path, "Excel 8.0", 0, 0)) << workbook.path.str();
        std::vector<CString> tables = Names(data.m_aTableNames);
        for (size_t table = 0; table < tables.size(); ++table)
        {
            // Only the first table of a workbook that has a query is opened with it, and SeznamM$
            // is opened in its place, so in the second workbook SeznamM$ is checked once with the
            // query and once whole.
            const bool query = table == 0 && *workbook.sql;
            const CString name = query ? CString("SeznamM$") : tables[table];
            ASSERT_TRUE(data.OpenTable(name, query ? workbook.sql : "", 0)) << name.str();
            for (int column = 0; column < data.m_nColCount; ++column)
                for (const int numbers : {0, 1, 2}) // texts, numbers, numbers with every digit
                {
                    std::vector<CString> whole;
                    if (numbers == 2)
                        data.GetExactNumberTexts(column, whole);
                    else
                        data.GetColumnTexts(column, numbers == 1, whole);
                    // Checked before the rows are read, so whole[row] below stays in range.
                    ASSERT_EQ(int(whole.size()), data.m_nRecordCount);
                    for (int row = 0; row < data.m_nRecordCount; ++row)
                    {
                        CString text;
                        if (numbers == 2)
                            data.GetExactNumberText(column, text, row);
                        else if (numbers == 1)
                            data.GetNumberText(column, text, row);
                        else
                            data.GetStringValue(column, text, row, -1);
                        EXPECT_EQ(whole[size_t(row)], text) << workbook.path.str() << " " << name.str() << " column "
                                                            << column << " row " << row << " numbers " << numbers;
                    }
                }
            // Runs with the table still open, after the column texts, for the same rows.
            ExpectColumnCellsAsCellByCell(data, workbook.path + " " + name);
            data.CloseTable();
        }
        data.Close();
    }
    UserLocale::SetCurrent(UserLocale::English());
}

namespace
{
// The value of every row of a column read whole and row by row, each as the editor shows it.
void ExpectColumnValuesAsRowByRow(CData& data, const CString& where)
{
    for (int column = 0; column < data.m_nColCount; ++column)
    {
        // One slot per row, filled only for the rows the callback gives.
        std::vector<COleVariant> whole(size_t(data.m_nRecordCount));
        // Records which rows got a value, so a row left out counts as a failed read.
        std::vector<bool> handed(whole.size());
        data.GetColumnValues(column, [&](int row, COleVariant& value) {
            whole[size_t(row)] = value;
            handed[size_t(row)] = true;
        });
        for (int row = 0; row < data.m_nRecordCount; ++row)
        {
            COleVariant value;
            // A row the whole read gave must be one that GetValue reads too, and a row it left out
            // one that GetValue fails on.
            EXPECT_EQ(handed[size_t(row)], bool(data.GetValue(column, value, row)));
            COleVariant& read = whole[size_t(row)];
            EXPECT_EQ(read.vt, value.vt) << where.str() << " column " << column << " row " << row;
            // Both values are put as text the same way with the same column; where both are
            // doubles they must be equal to the last bit.
            EXPECT_EQ(data.VariantToString(read, -3, column), data.VariantToString(value, -3, column))
                << where.str() << " column " << column << " row " << row;
            if (value.vt == VT_R8 && read.vt == VT_R8)
                EXPECT_EQ(read.dblVal, value.dblVal) << where.str() << " column " << column << " row " << row;
        }
    }
}
} // namespace

// A column read whole gives every row the value that reading it row by row gives: numbers of
// every column type, dates, Booleans, empty cells and texts with control characters of a
// database table, whole, filtered and ordered, and every table of workbooks.
TEST(ColumnValues, AreTheValuesOfTheRowsReadOneByOne)
{
    FixtureFolder folder;
    UserLocale::SetCurrent(UserLocale::Czech());
    const CString path = folder.Path("Druhy.mdb");
    {
        CData data;
        ASSERT_TRUE(data.Create(path, "Access"));
        const struct
        {
            const char* name;
            int type, size, decimals;
        } columns[] = {{"Ano", 1, 1, -2},    {"Bajt", 2, 1, 0},  {"Celé", 3, 2, 0}, {"Dlouhé", 4, 4, 0},
                       {"Cena", 5, 8, 2},    {"Malé", 6, 4, 3},  {"Q", 7, 8, 2},    {"Od", 8, 8, -2},
                       {"Název", 10, 50, -2}, {"Poznámka", 12, 0, -2}};
        for (const auto& column : columns)
            data.AddColBeforeCreateTable(column.name, column.type, column.size, column.decimals);
        ASSERT_TRUE(data.CreateTable("Druhy"));
        // The rows hold tabs, line breaks and control characters in texts, a row of empty cells,
        // "Ano" for the Boolean and numbers written with exponents.
        const char* rows[][10] = {
            {"1", "7", "-12", "123456", "12,3456", "1,2345678", "3,14159265358979", "12.3.2024", "a\tb", "x\r\ny"},
            {"0", "255", "32767", "-7", "0,5", "0,1", "12,345", "1.1.1900", "Kuchyň", ""},
            {"", "", "", "", "", "", "", "", "", ""},
            {"Ano", "0", "0", "0", "-1", "1e10", "1e-7", "31.12.2099", "\x01\x1f", "dlouhá\tpoznámka"}};
        for (const auto& row : rows)
        {
            ASSERT_TRUE(data.AddRow());
            for (int c = 0; c < 10; ++c)
                data.SetStringValue(c, row[c], -1);
        }
    }
    CData data;
    ASSERT_TRUE(data.Open(path, "", 0, 0));
    // The table is read whole, ordered by Q and filtered on Bajt, so the rows the readers see
    // differ in order and number.
    for (const char* sql : {"", "SELECT * FROM [Druhy] ORDER BY [Q] DESC", "SELECT * FROM [Druhy] WHERE [Bajt] > 0"})
    {
        ASSERT_TRUE(data.OpenTable("Druhy", sql, 0)) << sql;
        ExpectColumnValuesAsRowByRow(data, CString("Druhy ") + sql);
        ExpectColumnCellsAsCellByCell(data, CString("Druhy ") + sql);
        data.CloseTable();
    }
    data.Close();
    // The same object opens each workbook after the Close above, and every table of each is
    // checked.
    for (const CString& workbook : {folder.ProjectWorkbook(), folder.WorkbookWithMixedColumn("Smíšený.xls"),
                                    folder.WorkbookWithDateFormattedNumbers("Datumy.xls")})
    {
        ASSERT_TRUE(data.Open(workbook, "Excel 8.0", 0, 0)) << workbook.str();
        for (const CString& table : Names(data.m_aTableNames))
        {
            ASSERT_TRUE(data.OpenTable(table, "", 0)) << table.str();
            ExpectColumnValuesAsRowByRow(data, workbook + " " + table);
            data.CloseTable();
        }
        data.Close();
    }
    // Sets the locale back to English, since it is global to the process.
    UserLocale::SetCurrent(UserLocale::English());
}
