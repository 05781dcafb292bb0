/*
 * Checks how the jet layer reads and writes Excel workbooks as tables. Workbooks are built with
 * the workbook library, or by an xlwt script, and opened through OpenExcel or OpenDatabase. The
 * tables, fields, records and cells seen through Database and its recordsets are then compared
 * with expectations and with the file read back. Row 0 of a sheet is the header naming the fields,
 * so recordset position p is sheet row p + 1 throughout. The tests cover type guessing, field
 * naming, table listing, conversion on read and write, created tables, dynaset membership, shared
 * and changed files, and table lists kept current across connections.
 */
#include "JetFixture.h"
#include "DebianPython.h"

#include "platform/dao/ExcelDate.h"

#include <algorithm>
#include <optional>
#include <QFile>

using namespace jet;
using workbook::NumberFormatKind;
using workbook::Workbook;
using workbook::Worksheet;

namespace
{

// One column cell by cell: 'n' number, 'c' currency, 'd' date, 't' text, 'b' Boolean, 'L' long text, ' ' empty.
void FillColumn(Worksheet& sheet, int col, const std::string& cells)
{
    // Cell r of the string goes to sheet row r + 1, leaving row 0 for the header; 'n' writes r +
    // 0.5, so the numbers differ from row to row.
    for (int r = 0; r < static_cast<int>(cells.size()); ++r)
    {
        const int row = r + 1;
        switch (cells[r])
        {
        case 'n':
            sheet.SetNumber(row, col, r + 0.5);
            break;
        case 'c':
            sheet.SetNumber(row, col, 10.25, NumberFormatKind::Currency);
            break;
        case 'd':
            // A date is a number carrying the Date format; every 'd' writes the same serial.
            sheet.SetNumber(row, col, 45000, NumberFormatKind::Date);
            break;
        case 't':
            sheet.SetText(row, col, "text");
            break;
        case 'b':
            sheet.SetBoolean(row, col, true);
            break;
        // 256 characters, one more than the 255 of a Text field; the cases expect this to make the
        // column Memo.
        case 'L':
            sheet.SetText(row, col, std::string(256, 'x'));
            break;
        // A blank or any other character leaves the cell empty.
        default:
            break;
        }
    }
}

// One guessing case: the column's cells in FillColumn letters, with the field type and size
// expected for them.
struct GuessCase
{
    const char* cells;
    int type;
    int size;
};

} // namespace

class JetTable : public JetFixture
{
};

TEST_F(JetTable, GuessesTypesFromTheFirstEightCellsHoldingAValue)
{
    // Worked example for the last case: the ten blanks are skipped, and the first eight cells
    // holding a value are seven numbers and one text, so the column is Double.
    const GuessCase cases[] = {
        {"nnnnnnnn", kDouble, 8},   // all numbers
        {"nnnnnttt", kDouble, 8},   // mixed 5 to 3
        {"tttnnnnn", kDouble, 8},   // mixed 3 to 5, order does not matter
        {"nnnntttt", kDouble, 8},   // a tie: Number first
        {"ttttbbbb", kText, 255},   // a tie: Text before Boolean
        {"ccccdddd", kCurrency, 8}, // a tie: Currency before Date
        {"        ", kText, 255},   // only blanks
        {"", kText, 255},           // no records
        {"ttLt", kMemo, 0},         // a long text
        {"dd d", kDate, 8},         // date format
        {"c c c", kCurrency, 8},    // currency format
        {"bbtb", kBoolean, 1},      // Booleans
        {"ttttttttnnnnnnnnnn", kText, 255}, // only the first 8 rows count
        {"        nn", kDouble, 8}, // empty rows do not count: the numbers after them do
        {"   tttt    tttt nnnnnnnnnnnn", kText, 255}, // the first 8 cells holding a value count
        {"          nnnnnnntttttttt", kDouble, 8},      // 7 to 1 among them
    };
    // Column c takes case c, with the header "S" plus c in row 0 so that every field has a name.
    const std::string path = MakeWorkbook("typy.xls", [&](Workbook& book) {
        Worksheet& sheet = book.AddSheet("Typy");
        for (int c = 0; c < static_cast<int>(std::size(cases)); ++c)
        {
            sheet.SetText(0, c, "S" + std::to_string(c));
            FillColumn(sheet, c, cases[c].cells);
        }
    });
    const auto db = OpenExcel(path);
    const std::vector<Field> fields = db->QueryFields("SELECT * FROM [Typy$]");
    ASSERT_EQ(fields.size(), std::size(cases));
    for (std::size_t c = 0; c < std::size(cases); ++c)
    {
        // The message carries the cell letters so that a failing case can be found.
        EXPECT_EQ(fields[c].type, cases[c].type) << "column " << c << " '" << cases[c].cells << "'";
        EXPECT_EQ(fields[c].size, cases[c].size) << "column " << c;
    }
}

TEST_F(JetTable, FieldNamesFollowTheHeaderRow)
{
    const std::string path = MakeWorkbook("nazvy.xls", [](Workbook& book) {
        Worksheet& sheet = book.AddSheet("N");
        // Runs of spaces inside a header are kept as they are.
        sheet.SetText(0, 0, "Číslo                Místnosti");
        // Each of . ! [ ] and ` becomes #, one for one, giving a#b#c#d#e#f.
        sheet.SetText(0, 2, "a.b!c[d]e`f");
        sheet.SetNumber(0, 3, 12);
        sheet.SetText(0, 4, "Výkon;1");
        sheet.SetText(1, 0, "x");
    });
    const auto db = OpenExcel(path);
    const std::vector<Field> fields = db->QueryFields("SELECT * FROM [N$]");
    std::vector<std::string> names;
    for (const Field& f : fields)
        names.push_back(f.name);
    // Column 1 has no header, so its name is F followed by its 1-based column number; the numeric
    // header gives its number as the name.
    EXPECT_EQ(names, (std::vector<std::string>{"Číslo                Místnosti", "F2", "a#b#c#d#e#f", "12", "Výkon;1"}));
}

TEST_F(JetTable, ListsSheetsAndNamesAlphabetically)
{
    const std::string path = MakeWorkbook("seznam.xls", [](Workbook& book) {
        book.AddSheet("Zeď").SetText(0, 0, "a");
        book.AddSheet("čas").SetText(0, 0, "a");
        book.AddSheet("Moje data").SetText(0, 0, "a");
        book.AddSheet("budova").SetText(0, 0, "a");
        book.AddSheet("Hora").SetText(0, 0, "a");
        book.AddSheet("Chata").SetText(0, 0, "a");
        // A defined name is listed as it stands, without the $ that marks a sheet.
        book.Names().push_back(workbook::DefinedName{"Rozsah", 0, 0, 0, 0, 0, false});
    });
    const auto db = OpenExcel(path);
    // The order ignores case and follows Czech rules: čas sorts with the c words after budova, and
    // ch comes after h, so Hora precedes Chata.
    EXPECT_EQ(db->TableNames(),
              (std::vector<std::string>{"budova$", "čas$", "Hora$", "Chata$", "Moje data$", "Rozsah", "Zeď$"}));
}

TEST_F(JetTable, UsedRangeMakesTheRecords)
{
    const std::string path = MakeWorkbook("rozsah.xls", [](Workbook& book) {
        Worksheet& data = book.AddSheet("Data");
        data.SetText(0, 0, "A");
        data.SetText(0, 1, "B");
        data.SetNumber(1, 0, 1);
        data.SetNumber(4, 1, 2); // rows 2 and 3 are empty records
        data.ExtendUsedRange(7, 2); // and so are rows 5 and 6 (DIMENSIONS)
        book.AddSheet("Hlavicka").SetText(0, 0, "Jen");
        book.AddSheet("Nic");
    });
    const auto db = OpenExcel(path);
    const auto data = db->Open("SELECT * FROM [Data$]");
    // Sheet rows 1 to 6 below the header are all records, empty ones included, so Count is 6.
    EXPECT_EQ(data->Count(), 6);
    EXPECT_TRUE(data->Get(1, 0).IsNull());
    // Record 3 is sheet row 4, where column B holds 2.
    EXPECT_EQ(data->Get(3, 1), Value::Number(2));
    const auto header = db->Open("SELECT * FROM [Hlavicka$]");
    // A sheet with only a header has its field but no records.
    EXPECT_EQ(header->Count(), 0);
    EXPECT_EQ(header->Fields().size(), 1u);
    // A sheet with no cells gives an empty table.
    EXPECT_EQ(db->Open("SELECT * FROM [Nic$]")->Count(), 0);
}

TEST_F(JetTable, ValuesAreConvertedToTheColumnType)
{
    const std::string path = MakeWorkbook("hodnoty.xls", [](Workbook& book) {
        Worksheet& s = book.AddSheet("H");
        for (int c = 0; c < 5; ++c)
            s.SetText(0, c, "C" + std::to_string(c));
        // C0 Text (texts win), C1 Double, C2 Date, C3 Currency, C4 Boolean
        for (int r = 1; r <= 3; ++r)
        {
            s.SetText(r, 0, "t");
            s.SetNumber(r, 1, r);
            s.SetNumber(r, 2, 45000 + r, NumberFormatKind::Date);
            s.SetNumber(r, 3, 1.5, NumberFormatKind::Currency);
            s.SetBoolean(r, 4, r % 2);
        }
        s.SetNumber(4, 0, 12.5);    // a number in a Text column
        s.SetText(4, 1, " 7.25 ");  // numeric text in a Double column
        s.SetText(5, 1, "sedm");    // text that is no number
        s.SetBoolean(6, 1, true);   // a Boolean in a Double column
        s.SetText(4, 3, "2,5");     // numeric text with a decimal comma in a Currency column
        s.SetBoolean(5, 0, false);  // a Boolean in a Text column
    });
    // Column C0 holds three texts, one number and one Boolean, so it is Text; C1 holds three
    // numbers, two texts and one Boolean, so it is Double.
    const auto db = OpenExcel(path);
    const auto rs = db->Open("SELECT * FROM [H$]");
    ASSERT_EQ(rs->Count(), 6);
    EXPECT_EQ(rs->Get(0, 0), Value::Text("t"));
    EXPECT_EQ(rs->Get(0, 1), Value::Number(1));
    EXPECT_EQ(rs->Get(0, 2), Value::Date(45001));
    // Currency is held as the amount times 10000, so 1.5 reads as 15000.
    EXPECT_EQ(rs->Get(0, 3), Value::Currency(15000));
    EXPECT_EQ(rs->Get(0, 4), Value::Boolean(true));
    // A number read from a Text column becomes its text.
    EXPECT_EQ(rs->Get(3, 0), Value::Text("12.5"));
    // Numeric text in a Double column is trimmed of spaces and read as its number.
    EXPECT_EQ(rs->Get(3, 1), Value::Number(7.25));
    // The decimal comma is accepted in a Currency column too: "2,5" reads as 25000.
    EXPECT_EQ(rs->Get(3, 3), Value::Currency(25000));
    // In a Double column a text that is no number reads as NULL, and so does the Boolean in record
    // 5.
    EXPECT_TRUE(rs->Get(4, 1).IsNull());
    // A Boolean in a Text column reads as "False".
    EXPECT_EQ(rs->Get(4, 0), Value::Text("False"));
    EXPECT_TRUE(rs->Get(5, 1).IsNull());
    EXPECT_TRUE(rs->Get(5, 0).IsNull()); // empty cell
}

// A spreadsheet may leave a number as a text with its digits grouped by three: a number column
// reads it as that number, and a text grouped otherwise as no number, never its leading digits.
TEST_F(JetTable, GroupedNumberTextInANumberColumnIsItsNumber)
{
    // Each text with the number it must read as, or nullopt where it must be NULL. No-break spaces
    // with a decimal comma and a trailing space still give 12500.5. "4 5" and "1 2345" have groups
    // not of three and "5 000x" trailing letters, so none of them gives its leading digits.
    const struct
    {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"5 000", 5000},        {"\u00a012\u00a0500,5 ", 12500.5}, {"-1 500", -1500},
        {"4 5", std::nullopt},  {"5 000x", std::nullopt},         {"1 2345", std::nullopt},
    };
    const int count = static_cast<int>(std::size(cases));
    const std::string path = MakeWorkbook("seskupeni.xls", [&](Workbook& book) {
        Worksheet& s = book.AddSheet("D");
        s.SetText(0, 0, "Délka");
        // The column is a number column by its first rows.
        for (int r = 0; r < 2 * count; ++r)
            s.SetNumber(r + 1, 0, r);
        // The texts follow the twelve numbers at sheet rows 13 to 18, past the first eight values
        // that fix the type.
        for (int r = 0; r < count; ++r)
            s.SetText(2 * count + r + 1, 0, cases[r].text);
    });
    const auto rs = OpenExcel(path)->Open("SELECT * FROM [D$]");
    for (int r = 0; r < count; ++r)
    {
        SCOPED_TRACE(cases[r].text);
        // Sheet row 2*count + r + 1 is record position 2*count + r.
        const Value read = rs->Get(2 * count + r, 0);
        if (cases[r].number)
            EXPECT_EQ(read, Value::Number(*cases[r].number));
        else
            EXPECT_TRUE(read.IsNull());
    }
}

TEST_F(JetTable, DatesHonourThe1904System)
{
    const std::string path = MakeWorkbook("mac.xls", [](Workbook& book) {
        // Serials in the file count from 1904 and read back shifted by 1462 days, so 1 becomes
        // 1463.
        book.SetUses1904Dates(true);
        Worksheet& s = book.AddSheet("D");
        s.SetText(0, 0, "Datum");
        s.SetNumber(1, 0, 1, NumberFormatKind::Date);   // 2.1.1904
        s.SetNumber(2, 0, 0.5, NumberFormatKind::Date); // noon, a time of day alone
    });
    const auto db = OpenExcel(path);
    const auto rows = db->Open("SELECT * FROM [D$]");
    EXPECT_EQ(rows->Get(0, 0), Value::Date(1463));
    // The time-only value 0.5 comes back unshifted.
    EXPECT_EQ(rows->Get(1, 0), Value::Date(0.5));
}

TEST_F(JetTable, WritesCoerceToTheFieldType)
{
    const std::string path = MakeWorkbook("zapis.xls", [](Workbook& book) {
        Worksheet& s = book.AddSheet("Z");
        s.SetText(0, 0, "Text");
        s.SetText(0, 1, "Cislo");
        s.SetText(0, 2, "Datum");
        s.SetText(1, 0, "a");
        s.SetNumber(1, 1, 1);
        s.SetNumber(1, 2, 1, NumberFormatKind::Date);
        s.SetText(2, 0, "b");
        s.SetNumber(2, 1, 2);
    });
    {
        const auto db = OpenExcel(path);
        const auto rs = db->Open("SELECT * FROM [Z$]");
        const std::string longText(400, 'y');
        rs->Set(0, 0, Value::Number(3.5));           // a number into Text: its text
        rs->Set(0, 1, Value::Text("12,75"));         // a text into Double: its number
        rs->Set(0, 2, Value::Date(45292.5));         // a date keeps its date format
        rs->Set(1, 0, Value::Text(longText));        // longer than the field: stored whole
        rs->Set(1, 1, Value::Text(""));              // empty text: an empty cell
        rs->Set(1, 2, Value::Text("neni datum"));    // cannot be coerced: kept as typed
        // Closing writes the workbook, which ReadWorkbook then reads directly, without the jet
        // layer.
        db->Close();
    }
    const Workbook book = workbook::ReadWorkbook(path);
    const Worksheet& s = book.Sheet(0);
    // Record 0 is sheet row 1, where the number 3.5 was stored as the text "3.5".
    EXPECT_EQ(s.TextAt(1, 0), "3.5");
    EXPECT_EQ(s.At(1, 1).number, 12.75);
    EXPECT_EQ(s.At(1, 2).format, NumberFormatKind::Date);
    EXPECT_EQ(s.At(1, 2).number, 45292.5);
    EXPECT_EQ(s.TextAt(2, 0).size(), 400u);
    // The empty text left an empty cell, not an empty string.
    EXPECT_TRUE(s.At(2, 1).IsEmpty());
    EXPECT_EQ(s.TextAt(2, 2), "neni datum");
}

TEST_F(JetTable, CreatedTableKeepsItsTypesUntilReopened)
{
    const std::string path = MakeWorkbook("nova.xls", [](Workbook& book) { book.AddSheet("Jiny").SetText(0, 0, "a"); });
    {
        const auto db = OpenExcel(path);
        // Creating Seznam adds both a sheet Seznam$ and a name Seznam, as the TableNames check
        // below shows.
        db->CreateTable("Seznam", {{"Q;2", kDouble, 8}, {"Název", kText, 50}, {"Ano", kBoolean, 1}});
        ExpectJetError(kErrTableExists, [&] { db->CreateTable("Seznam", {{"X", kText, 255}}); });
        // While the database stays open, the declared types and sizes hold.
        const std::vector<Field> fields = db->QueryFields("SELECT * FROM [Seznam$]");
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0].type, kDouble);
        EXPECT_EQ(fields[1].size, 50);
        EXPECT_EQ(fields[2].type, kBoolean);
        EXPECT_EQ(db->TableNames(), (std::vector<std::string>{"Jiny$", "Seznam", "Seznam$"}));
        db->Close();
    }
    const auto db = OpenExcel(path);
    const std::vector<Field> fields = db->QueryFields("SELECT * FROM [Seznam$]");
    ASSERT_EQ(fields.size(), 3u);
    // After reopening, types come from the cells; the sheet has only its header row, so every
    // field guesses as Text.
    for (const Field& field : fields)
        EXPECT_EQ(field.type, kText) << field.name;
    EXPECT_EQ(db->TableNames(), (std::vector<std::string>{"Jiny$", "Seznam", "Seznam$"}));
}

// A database settled as written is the database written and opened again: its new tables take
// their types from their cells (an empty one all text), their names keep the range they cover,
// and rows written after that give the same file.
TEST_F(JetTable, SettledAsWrittenIsWrittenAndOpenedAgain)
{
    // Creates two tables, writes three rows into Seznam with the Q;2 values given as text, then
    // appends a row left empty.
    const auto fill = [](Database& db)
    {
        db.CreateTable("Seznam", {{"Q;2", kDouble, 8}, {"Název", kText, 50}, {"Ano", kBoolean, 1}});
        db.CreateTable("Prazdny", {{"A;1", kDouble, 8}, {"B", kText, 20}});
        const auto rows = db.Open("SELECT * FROM [Seznam$]");
        for (int r = 0; r < 3; ++r)
        {
            const int at = rows->Append();
            rows->Set(at, 0, Value::Text(std::to_string(r) + ".25"));
            rows->Set(at, 1, Value::Text("místnost " + std::to_string(r)));
            rows->Set(at, 2, Value::Boolean(r % 2 == 0));
        }
        rows->Append(); // an empty row at the end
    };
    // Collects the field types of both tables, appends a row to Prazdny and closes, returning the
    // types for comparison.
    const auto finish = [](Database& db)
    {
        std::vector<int> types;
        for (const char* table : {"Seznam$", "Prazdny$"})
            for (const Field& field : db.QueryFields(std::string("SELECT * FROM [") + table + "]"))
                types.push_back(field.type);
        const auto rows = db.Open("SELECT * FROM [Prazdny$]");
        const int at = rows->Append();
        rows->Set(at, 0, Value::Text("1.5"));
        rows->Set(at, 1, Value::Text("nový"));
        db.Close();
        return types;
    };
    const std::string settledPath = MakeWorkbook("usazena.xls", [](Workbook& book) { book.AddSheet("Jiny"); });
    const std::string reopenedPath = MakeWorkbook("znovu.xls", [](Workbook& book) { book.AddSheet("Jiny"); });
    std::vector<int> settledTypes;
    {
        const auto db = OpenExcel(settledPath);
        fill(*db);
        // SettleAsWritten must bring the open database to the state that a Close and a reopen
        // give, without closing it.
        db->SettleAsWritten();
        settledTypes = finish(*db);
    }
    {
        const auto db = OpenExcel(reopenedPath);
        fill(*db);
        db->Close();
    }
    // The same steps through a real Close and reopen, as the reference.
    const std::vector<int> reopenedTypes = finish(*OpenExcel(reopenedPath));
    EXPECT_EQ(settledTypes, reopenedTypes);
    // From their cells: Q;2 Double, Název Text, Ano Boolean; Prazdny had no rows, so both of its
    // fields are Text.
    EXPECT_EQ(settledTypes, (std::vector<int>{kDouble, kText, kBoolean, kText, kText}));
    // Both the parsed workbooks and the raw file bytes must match.
    EXPECT_EQ(workbook::WorkbookToBytes(workbook::ReadWorkbook(settledPath)),
              workbook::WorkbookToBytes(workbook::ReadWorkbook(reopenedPath)));
    QFile settled(QString::fromStdString(settledPath));
    QFile reopened(QString::fromStdString(reopenedPath));
    ASSERT_TRUE(settled.open(QIODevice::ReadOnly) && reopened.open(QIODevice::ReadOnly));
    EXPECT_EQ(settled.readAll(), reopened.readAll());
}

TEST_F(JetTable, DynasetKeepsItsMembershipAndAppendsAtTheEnd)
{
    const std::string path = MakeWorkbook("dynaset.xls", [](Workbook& book) {
        Worksheet& s = book.AddSheet("M");
        s.SetText(0, 0, "Jméno");
        s.SetText(0, 1, "Počet");
        const char* names[] = {"c", "a", "b", "a"};
        for (int r = 0; r < 4; ++r)
        {
            s.SetText(r + 1, 0, names[r]);
            s.SetNumber(r + 1, 1, r);
        }
    });
    {
        const auto db = OpenExcel(path);
        // The filter and order give c, a, a: record 0 is sheet row 1, and records 1 and 2 are the
        // two a rows.
        const auto rs = db->Open("SELECT * FROM [M$] WHERE [Jméno] <> 'b' ORDER BY [Jméno] DESC");
        ASSERT_EQ(rs->Count(), 3);
        EXPECT_EQ(rs->Get(0, 0), Value::Text("c"));
        rs->Set(0, 0, Value::Text("b")); // no longer matches, stays in the set
        EXPECT_EQ(rs->Get(0, 0), Value::Text("b"));
        const int added = rs->Append();
        // The appended row comes after the existing records, whatever the ORDER BY says.
        EXPECT_EQ(added, 3);
        rs->Set(added, 0, Value::Text("nový"));
        EXPECT_EQ(rs->Count(), 4);
        rs->Append(); // stays empty
        // Membership stays as opened: record 0 now holds b, the appended rows hold nový and
        // nothing, and the case-insensitive = 'A' still matches records 1 and 2.
        EXPECT_EQ(rs->Matching("[Jméno] = 'A'"), (std::vector<int>{1, 2}));
        db->Close();
    }
    const Workbook book = workbook::ReadWorkbook(path);
    EXPECT_EQ(book.Sheet(0).TextAt(1, 0), "b");
    EXPECT_EQ(book.Sheet(0).TextAt(5, 0), "nový"); // after the last row of the sheet
    const auto db = OpenExcel(path);
    EXPECT_EQ(db->Open("SELECT * FROM [M$]")->Count(), 6); // the empty row survived
}

TEST_F(JetTable, MissingCreatedReadOnlyAndSharedFiles)
{
    ExpectJetError(kErrFileNotFound, [&] { OpenExcel(PathOf("chybi.xls")); });
    const std::string created = PathOf("vytvoreny.xls");
    {
        // Opening with create on a new path gives an empty database but no file yet; the file
        // appears at Close once a table was made.
        auto db = OpenDatabase(created, "Excel 8.0", false, true);
        EXPECT_TRUE(db->TableNames().empty());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(created)));
        db->CreateTable("T", {{"A", kText, 255}});
        db->Close();
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(created)));

    // The second argument true opens read-only.
    const auto reader = OpenExcel(created, true);
    ExpectJetError(kErrNotUpdatable, [&] { reader->CreateTable("U", {{"A", kText, 255}}); });
    ExpectJetError(kErrNotUpdatable, [&] { reader->Open("SELECT * FROM [T$]")->Append(); });

    // Two writers share one workbook: the second sees the first's rows; the file is written once both closed.
    auto first = OpenExcel(created);
    auto second = OpenExcel(created);
    const auto rs = first->Open("SELECT * FROM [T$]");
    rs->Set(rs->Append(), 0, Value::Text("sdílený"));
    EXPECT_EQ(second->Open("SELECT * FROM [T$]")->Get(0, 0), Value::Text("sdílený"));
    first->Close();
    // With second still open, the file holds nothing past its header row: RowEnd is 1.
    EXPECT_EQ(workbook::ReadWorkbook(created).Sheet(0).RowEnd(), 1);
    second->Close();
    // Closing the last writer writes the shared row.
    EXPECT_EQ(workbook::ReadWorkbook(created).Sheet(0).TextAt(1, 0), "sdílený");
}

TEST_F(JetTable, AFileChangedOnDiskIsNotOverwritten)
{
    const std::string path = MakeWorkbook("zmena.xls", [](Workbook& book) { book.AddSheet("T").SetText(0, 0, "A"); });
    const auto db = OpenExcel(path);
    const auto rs = db->Open("SELECT * FROM [T$]");
    // The new row exists only in the open database when another writer replaces the file.
    rs->Set(rs->Append(), 0, Value::Text("moje"));
    Workbook other;
    other.AddSheet("Cizi").SetText(0, 0, "jiný program");
    other.AddSheet("Cizi2").SetText(0, 0, "mění soubor");
    workbook::WriteWorkbook(other, path);
    // Close refuses to overwrite a file changed since it was read, raising kErrFileChanged.
    ExpectJetError(kErrFileChanged, [&] { db->Close(); });
    // The other program's workbook is left in place.
    EXPECT_EQ(workbook::ReadWorkbook(path).Sheet(0).Name(), "Cizi");
}

TEST_F(JetTable, DeleteAndRenameSheets)
{
    const std::string path = MakeWorkbook("listy.xls", [](Workbook& book) {
        book.AddSheet("A").SetText(0, 0, "x");
        book.AddSheet("B").SetText(0, 0, "y");
    });
    const auto db = OpenExcel(path);
    // A sheet is renamed through its $ name and lists again with $, as C$.
    db->RenameTable("A$", "C");
    db->DeleteTable("B$");
    ExpectJetError(kErrObjectNotFound, [&] { db->DeleteTable("B$"); });
    EXPECT_EQ(db->TableNames(), (std::vector<std::string>{"C$"}));
}

TEST_F(JetTable, OtherDriversFail)
{
    // A connect string naming any other driver is refused with kErrNotInstallableIsam.
    ExpectJetError(kErrNotInstallableIsam, [&] { OpenDatabase(PathOf("x"), "Paradox 5.x;", false, false); });
}

TEST_F(JetTable, ACopyOfStoredValuesKeepsEveryCell)
{
    const std::string path = MakeWorkbook("kopie.xls", [](Workbook& book) {
        Worksheet& s = book.AddSheet("Zdroj");
        s.SetText(0, 0, "Číslo");
        s.SetText(0, 1, "Text");
        for (int r = 1; r <= 4; ++r)
        {
            s.SetNumber(r, 0, r);
            s.SetText(r, 1, "t" + std::to_string(r));
        }
        s.SetText(5, 0, "sedm");               // a text in a Double column: NULL when read
        s.SetNumber(5, 1, 12.5);               // a number in a Text column: "12.5" when read
        // A date-formatted number in the Double column, whose format the copy must keep.
        s.SetNumber(6, 0, 45000, NumberFormatKind::Date);
    });
    {
        const auto db = OpenExcel(path);
        const auto source = db->Open("SELECT * FROM [Zdroj$]");
        EXPECT_TRUE(source->Get(4, 0).IsNull());
        // The target takes the source's field list, so both share names and types.
        db->CreateTable("Cil", source->Fields());
        const auto target = db->Open("SELECT * FROM [Cil$]");
        for (int r = 0; r < source->Count(); ++r)
        {
            const int p = target->Append();
            for (int f = 0; f < 2; ++f)
                target->SetStored(p, f, source->GetStored(r, f));
        }
        db->Close();
    }
    const Workbook book = workbook::ReadWorkbook(path);
    const Worksheet& from = book.Sheet(0);
    const Worksheet& to = book.Sheet(1);
    // Rows 1 to 6 of both sheets are compared cell by cell: kind, format, text and, for numbers,
    // the value.
    for (int r = 1; r <= 6; ++r)
    {
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_EQ(to.At(r, c).kind, from.At(r, c).kind) << r << "," << c;
            EXPECT_EQ(to.At(r, c).format, from.At(r, c).format) << r << "," << c;
            EXPECT_EQ(to.TextAt(r, c), from.TextAt(r, c)) << r << "," << c;
            if (from.At(r, c).kind == workbook::CellKind::Number)
            {
                EXPECT_EQ(to.At(r, c).number, from.At(r, c).number) << r << "," << c;
            }
        }
    }
}

TEST_F(JetTable, ReadsXlwtWorkbooksAsTables)
{
    const std::string path = PathOf("xlwt.xls");
    // An xlwt script writes this workbook, so the reader is checked on a file the workbook library
    // did not make; the sixth column has no header, and only row 3 holds a value there.
    RunPython(R"(
import sys, datetime, xlwt
book = xlwt.Workbook(encoding="utf-8")
date = xlwt.easyxf(num_format_str="D.M.YYYY")
money = xlwt.easyxf(num_format_str='#,##0.00 "Kč"')
s = book.add_sheet("Moje data")
for c, title in enumerate(["Název", "Výkon;1", "Datum", "Cena", "Topí", ""]):
    if title:
        s.write(0, c, title)
rows = [("Žebřík", 1.5, datetime.date(2024, 1, 31), 10.5, True), ("chodba", 2, datetime.date(2023, 12, 24), 0.25, False)]
for r, (name, power, day, price, heats) in enumerate(rows, start=1):
    s.write(r, 0, name); s.write(r, 1, power); s.write(r, 2, day, date); s.write(r, 3, price, money); s.write(r, 4, heats)
s.write(3, 5, "poslední")
book.add_sheet("Druhý").write(0, 0, "A")
book.save(sys.argv[1])
)",
              {QString::fromStdString(path)});
    const auto db = OpenExcel(path);
    // Sheets sort with Druhý$ before Moje data$.
    EXPECT_EQ(db->TableNames(), (std::vector<std::string>{"Druhý$", "Moje data$"}));
    const auto rs = db->Open("SELECT * FROM [Moje data$]");
    const std::vector<Field>& fields = rs->Fields();
    ASSERT_EQ(fields.size(), 6u);
    // The header-less sixth column is named F6, and the formats xlwt set make Datum Date and Cena
    // Currency.
    const std::pair<const char*, int> expected[] = {{"Název", kText},   {"Výkon;1", kDouble}, {"Datum", kDate},
                                                    {"Cena", kCurrency}, {"Topí", kBoolean},   {"F6", kText}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(fields[i].name, expected[i].first);
        EXPECT_EQ(fields[i].type, expected[i].second) << fields[i].name;
    }
    ASSERT_EQ(rs->Count(), 3);
    EXPECT_EQ(rs->Get(0, 0), Value::Text("Žebřík"));
    EXPECT_EQ(rs->Get(1, 1), Value::Number(2));
    // The date comes back as its serial day, and the price of 10.5 as 105000, the amount times
    // 10000.
    EXPECT_EQ(rs->Get(0, 2), Value::Date(45322));
    EXPECT_EQ(rs->Get(0, 3), Value::Currency(105000));
    EXPECT_EQ(rs->Get(1, 4), Value::Boolean(false));
    // Record 2 is sheet row 3, which holds a value only in the sixth column.
    EXPECT_TRUE(rs->Get(2, 0).IsNull());
    EXPECT_EQ(rs->Get(2, 5), Value::Text("poslední"));
}

TEST_F(JetTable, ARecordsetOfADeletedSheetFailsCleanly)
{
    const std::string path = MakeWorkbook("smazany.xls", [](Workbook& book) {
        book.AddSheet("A").SetText(0, 0, "x");
        book.Sheet(0).SetText(1, 0, "y");
        book.AddSheet("B").SetText(0, 0, "z");
    });
    const auto db = OpenExcel(path);
    const auto rs = db->Open("SELECT * FROM [A$]");
    db->DeleteTable("A$");
    // After the delete, reading fails with kErrNoCurrentRecord and appending with
    // kErrInvalidOperation.
    ExpectJetError(kErrNoCurrentRecord, [&] { rs->Get(0, 0); });
    ExpectJetError(kErrInvalidOperation, [&] { rs->Append(); });
}

// The tables' names, asked again, follow every change of the tables, made through the same
// database or through another one open on the same file (a rename keeps their number).
TEST_F(JetTable, TableNamesFollowEveryChangeOfTheTables)
{
    const struct
    {
        const char* engine;
        const char* file;
        const char* sheet; // how a table made by CreateTable is renamed and deleted
    } engines[] = {{"Excel 8.0", "tables.xls", "$"}, {"Access", "tables.mdb", ""}};
    // The same sequence runs on an Excel and on an Access file; for Excel, the sheet field adds
    // the $ that sheet names carry.
    for (const auto& e : engines)
    {
        SCOPED_TRACE(e.engine);
        const std::string path = PathOf(e.file);
        const auto first = OpenDatabase(path, e.engine, false, true);
        first->CreateTable("Pokoje", {{"Název", kText, 50}});
        const auto second = OpenDatabase(path, e.engine, false, false);
        // A fresh read-only connection gives the names as the file now stands, the reference both
        // open connections must equal.
        const auto asOpenedNow = [&] { return OpenDatabase(path, e.engine, true, false)->TableNames(); };
        const auto holds = [](const std::vector<std::string>& names, const std::string& name)
        { return std::find(names.begin(), names.end(), name) != names.end(); };
        const std::function<void()> changes[] = {
            [&] { first->CreateTable("Druhy", {{"Kód", kText, 5}}); },
            [&] { second->CreateTable("Zóny", {{"Kód", kText, 5}}); },
            [&] { second->RenameTable(std::string("Pokoje") + e.sheet, "Místnosti"); },
            [&] { second->DeleteTable(std::string("Druhy") + e.sheet); },
        };
        for (const auto& change : changes)
        {
            // Listing the names first fills any list a connection keeps before the change, so a
            // stale list would show.
            first->TableNames();
            second->TableNames();
            change();
            // Each connection, whether or not it made the change, must list what a new connection
            // sees.
            EXPECT_EQ(first->TableNames(), asOpenedNow());
            EXPECT_EQ(second->TableNames(), asOpenedNow());
        }
        // After all four changes, Pokoje is renamed to Místnosti, Druhy has been created and
        // deleted, and Zóny was added through the second connection.
        EXPECT_TRUE(holds(first->TableNames(), std::string("Místnosti") + e.sheet));
        EXPECT_FALSE(holds(first->TableNames(), std::string("Pokoje") + e.sheet));
        EXPECT_FALSE(holds(first->TableNames(), std::string("Druhy") + e.sheet));
        EXPECT_TRUE(holds(first->TableNames(), std::string("Zóny") + e.sheet));
        second->Close();
        first->Close();
    }
}
