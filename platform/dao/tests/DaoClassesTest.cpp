/*
 * Tests a DAO-style database layer over workbook files and an Access file. Each test writes a
 * workbook into a temporary directory and opens it with CDaoDatabase. It reads and writes through
 * a CDaoRecordset that OpenTable opens from a CDaoQueryDef. Some tests then close the database and
 * read the file again with workbook::ReadWorkbook or compare whole files as bytes. Failures are
 * checked by the DAO error code that DaoErrorOf pulls out of the thrown CDaoException pointer. The
 * cases cover listing tables, navigation, find, edit, the bulk AppendStoredRows against a
 * cell-by-cell append, read-only refusal and a full sheet rewrite.
 */
#include "platform/dao/AfxDaoTerm.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoQueryDef.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/JetValue.h"
#include "platform/dao/WorkbookFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using workbook::NumberFormatKind;
using workbook::Workbook;
using workbook::Worksheet;

namespace
{

// The error code of the CDaoException an action throws, 0 when it throws none.
long DaoErrorOf(const std::function<void()>& action)
{
    // Exceptions arrive as pointers, so the handler must read the code and then call Delete on the
    // exception itself.
    try
    {
        action();
    }
    catch (CDaoException* e)
    {
        // An exception with no error info yields -1, so it can never be mistaken for the 0 that
        // means nothing was thrown.
        const long code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1;
        e->Delete();
        return code;
    }
    return 0;
}

CString Text(const COleVariant& v)
{
    // A null, number or date variant gives an empty string, so comparing it with an expected text
    // fails instead of reading another member of the variant's union.
    return v.vt == VT_BSTR ? CString(v.bstrVal) : CString();
}

// Opens every row of a table the way the data access library does.
struct OpenTable
{
    // Declared before rows, so the query is built first and rows is destroyed before it.
    CDaoQueryDef query;
    CDaoRecordset rows;
    OpenTable(CDaoDatabase& db, const CString& sql) : query(&db), rows(&db)
    {
        query.Create(nullptr, sql);
        rows.Open(&query, dbOpenDynaset, 0);
        // The query is closed right after Open, and the tests go on reading the recordset
        // afterwards.
        query.Close();
    }
};

// A row added and written cell by cell: AddNew + Update, then Edit + SetFieldValue + Update per value.
void AddRowCellByCell(CDaoRecordset& rows, const std::vector<COleVariant>& values)
{
    // Update commits an empty row at once, and the bookmark of the last modified row makes it
    // current, so each following Edit changes that new row.
    rows.AddNew();
    rows.Update();
    rows.SetBookmark(rows.GetLastModifiedBookmark());
    // The index c is used as the field ordinal, so values must be in field order.
    for (int c = 0; c < static_cast<int>(values.size()); ++c)
    {
        rows.Edit();
        rows.SetFieldValue(c, values[c]);
        rows.Update();
    }
}

} // namespace

class DaoClasses : public ::testing::Test
{
protected:
    // Files live in the QTemporaryDir, which Qt removes together with its contents when the
    // fixture is destroyed.
    CString Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    // The project fixture: "DataAkce", "SeznamV" and "SeznamM" (60 columns).
    CString MakeProject()
    {
        // The sheets are added in the order DataAkce, SeznamV, SeznamM, and that order is their
        // sheet index when the file is read back.
        Workbook book;
        Worksheet& header = book.AddSheet("DataAkce");
        header.SetText(0, 0, "Název akce");
        header.SetText(0, 1, "Datum");
        header.SetText(0, 2, "Teplota;1");
        header.SetText(1, 0, "Rodinný dům Čížkovi");
        header.SetNumber(1, 1, 45500, NumberFormatKind::Date);
        header.SetNumber(1, 2, -15);
        Worksheet& input = book.AddSheet("SeznamV");
        input.SetText(0, 0, "Číslo                Místnosti");
        input.SetText(0, 1, "Plocha;2");
        for (int r = 1; r <= 30; ++r)
        {
            // Room numbers are zero-padded to three digits, for example 7 becomes "007", so
            // ordering them as text matches ordering them as numbers.
            input.SetText(r, 0, QString("%1").arg(r, 3, 10, QChar('0')).toStdString());
            // Row r holds r * 1.25, so only rows 9 to 30 pass the "> 10" filter used later: row 8
            // gives exactly 10.0 and row 9 gives 11.25.
            input.SetNumber(r, 1, r * 1.25);
        }
        Worksheet& rooms = book.AddSheet("SeznamM");
        // Every third column (0, 3, 6 and so on) is a text column, and the rest are number
        // columns.
        for (int c = 0; c < 60; ++c)
            rooms.SetText(0, c, c % 3 == 0 ? "Text" + std::to_string(c) : "Cislo" + std::to_string(c) + ";2");
        for (int r = 1; r <= 5; ++r)
            for (int c = 0; c < 60; ++c)
                if (c % 3 == 0)
                    rooms.SetText(r, c, "stará " + std::to_string(r));
                else
                    rooms.SetNumber(r, c, r + c);
        // The extension is not .xls, yet the file is opened later with the "Excel 8.0" connect
        // string.
        const CString path = Path("projekt.kzn");
        workbook::WriteWorkbook(book, path.str());
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(DaoClasses, OpensListsAndReportsErrors)
{
    const CString path = MakeProject();
    CDaoDatabase db;
    EXPECT_FALSE(db.IsOpen());
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetName(), path);
    EXPECT_EQ(db.GetConnect(), "Excel 8.0");
    // Each of the three sheets appears as one table named after the sheet with a trailing "$".
    ASSERT_EQ(db.GetTableDefCount(), 3);
    CDaoTableDefInfo info;
    db.GetTableDefInfo(0, info);
    EXPECT_EQ(info.m_strName, "DataAkce$");
    // Index 2 is SeznamV$ although SeznamV was added second, so the table list is in name order:
    // DataAkce$, SeznamM$, SeznamV$.
    db.GetTableDefInfo(2, info);
    EXPECT_EQ(info.m_strName, "SeznamV$");

    CDaoQueryDef query(&db);
    query.Create(nullptr, "SELECT * FROM [DataAkce$]");
    ASSERT_EQ(query.GetFieldCount(), 3);
    CDaoFieldInfo field;
    query.GetFieldInfo(1, field);
    EXPECT_EQ(field.m_strName, "Datum");
    // A date column reports type dbDate and size 8, while a text column reports dbText and size
    // 255.
    EXPECT_EQ(field.m_nType, dbDate);
    EXPECT_EQ(field.m_lSize, 8);
    query.GetFieldInfo(0, field);
    EXPECT_EQ(field.m_nType, dbText);
    EXPECT_EQ(field.m_lSize, 255);

    // The expected codes are, in order: 3075 for a WHERE with no condition, 3011 for an unknown
    // sheet, 3024 for a missing file, 3170 for a wrong connect string, and 3010 for creating a
    // table whose name is already a sheet.
    EXPECT_EQ(DaoErrorOf([&] { CDaoQueryDef q(&db); q.Create(nullptr, "SELECT * FROM [DataAkce$] WHERE"); }), 3075);
    EXPECT_EQ(DaoErrorOf([&] { CDaoQueryDef q(&db); q.Create(nullptr, "SELECT * FROM [Nic$]"); }), 3011);
    EXPECT_EQ(DaoErrorOf([&] { CDaoDatabase other; other.Open(Path("chybi.xls"), FALSE, FALSE, "Excel 8.0"); }), 3024);
    EXPECT_EQ(DaoErrorOf([&] { CDaoDatabase other; other.Open(path, FALSE, FALSE, "Paradox 4.x"); }), 3170);
    EXPECT_EQ(DaoErrorOf([&] { CDaoTableDef t(&db); t.Create("DataAkce"); t.CreateField("A", dbText, 255); t.Append(); }),
              3010);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    // Called only after the database is closed.
    AfxDaoTerm();
}

TEST_F(DaoClasses, RecordsetReadsWritesAndFinds)
{
    const CString path = MakeProject();
    CDaoDatabase db;
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    {
        OpenTable header(db, "SELECT * FROM [DataAkce$]");
        CDaoRecordset& rs = header.rows;
        EXPECT_FALSE(rs.IsEOF());
        EXPECT_EQ(rs.GetRecordCount(), 1);
        EXPECT_EQ(rs.GetFieldValue(0).vt, VT_BSTR);
        EXPECT_EQ(Text(rs.GetFieldValue("Název akce")), "Rodinný dům Čížkovi");
        EXPECT_EQ(rs.GetFieldValue(1).vt, VT_DATE);
        EXPECT_EQ(rs.GetFieldValue(1).date, 45500.0);
        EXPECT_EQ(rs.GetFieldValue(2).vt, VT_R8);
        EXPECT_EQ(rs.GetFieldValue(2).dblVal, -15.0);
        // Setting a field without Edit or AddNew first fails with 3020.
        EXPECT_EQ(DaoErrorOf([&] { rs.SetFieldValue(0, COleVariant("x")); }), 3020);
    }
    // The filter keeps rows 9 to 30, which is 22 rows, and the descending order puts "030" at
    // position 0 and "009" at position 21.
    OpenTable input(db, "SELECT * FROM [SeznamV$] WHERE [Plocha;2] > 10 ORDER BY [Číslo                Místnosti] DESC");
    CDaoRecordset& rs = input.rows;
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 22);
    EXPECT_EQ(rs.GetAbsolutePosition(), 21);
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "009");
    rs.MoveFirst();
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "030");
    // Positions count from 0, so position 5 from "030" is "025".
    rs.SetAbsolutePosition(5);
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "025");
    // The valid positions are 0 to 21, so 22 fails with 3001.
    EXPECT_EQ(DaoErrorOf([&] { rs.SetAbsolutePosition(22); }), 3001);
    EXPECT_EQ(rs.GetFieldValueAsStored(1).vt, VT_R8);

    // In descending order the rows matching '01*' run from 019 down to 010, so FindFirst lands on
    // 019, FindNext on 018, FindLast on 010 and FindPrev from 010 on 011.
    EXPECT_TRUE(rs.FindFirst("[Číslo                Místnosti] LIKE '01*'"));
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "019");
    EXPECT_TRUE(rs.FindNext("[Číslo                Místnosti] LIKE '01*'"));
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "018");
    EXPECT_TRUE(rs.FindLast("[Číslo                Místnosti] LIKE '01*'"));
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "010");
    EXPECT_TRUE(rs.FindPrev("[Číslo                Místnosti] LIKE '01*'"));
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "011");
    EXPECT_FALSE(rs.FindFirst("[Číslo                Místnosti] = 'nic'"));
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "011"); // the current row stays

    // The current row is "011", whose area of 13.75 becomes 0.5.
    rs.Edit();
    rs.SetFieldValue(1, COleVariant(0.5)); // stops matching, stays in the set
    rs.Update();
    EXPECT_EQ(rs.GetFieldValue(1).dblVal, 0.5);
    // The new row is placed after all the others instead of at its sorted place, so it sits at
    // position 22 out of 23 rows.
    rs.AddNew();
    rs.SetFieldValue(0, COleVariant("999"));
    rs.SetFieldValue(1, COleVariant(99.0));
    rs.Update();
    EXPECT_EQ(rs.GetRecordCount(), 23);
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    EXPECT_EQ(rs.GetAbsolutePosition(), 22);
    EXPECT_EQ(Text(rs.GetFieldValue(0)), "999");
    rs.Close();
    db.Close();

    // Sheet index 1 is SeznamV. Sheet row r holds room r, so row 11 is "011". The added row lands
    // at row 31, right after the 30 data rows.
    const Workbook book = workbook::ReadWorkbook(path.str());
    const Worksheet& sheet = book.Sheet(1);
    EXPECT_EQ(sheet.At(11, 1).number, 0.5);
    EXPECT_EQ(sheet.TextAt(31, 0), "999");
}

// A cell as a workbook holds it (its value as it lies there, or the code of its formula's error;
// its number format), kept apart from the workbook.
struct CellAsStored
{
    COleVariant value;
    // Set only when the cell holds a formula's error code, and value is then left unset.
    std::optional<std::uint8_t> error;
    std::string format;
};

// The cells of fields 0 to fields - 1 of every row of the set, as stored.
std::vector<std::vector<CellAsStored>> CellsAsStored(CDaoRecordset& rows, int fields)
{
    // The table is sized up front from the record count, and the callback fills it by row index r
    // for one field at a time.
    std::vector<std::vector<CellAsStored>> cells(std::size_t(rows.GetRecordCount()),
                                                 std::vector<CellAsStored>(std::size_t(fields)));
    for (int f = 0; f < fields; ++f)
        EXPECT_TRUE(rows.ForEachStoredCell(f, [&](int r, const jet::StoredCell& stored) {
            CellAsStored& cell = cells[std::size_t(r)][std::size_t(f)];
            switch (stored.kind)
            {
            case jet::StoredCell::Kind::Text: cell.value = COleVariant(CString(stored.text)); break;
            case jet::StoredCell::Kind::Number: cell.value = COleVariant(stored.number); break;
            case jet::StoredCell::Kind::Boolean:
                cell.value = COleVariant(short(stored.boolean ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
                break;
            case jet::StoredCell::Kind::Error: cell.error = stored.error; break;
            // Any cell kind not listed above is recorded as VT_NULL.
            default: cell.value.vt = VT_NULL; break;
            }
            // The format is copied for every kind of cell, including errors and empty cells.
            cell.format = std::string(stored.format);
        }));
    return cells;
}

// Appends rows first to first + count - 1 of cells one by one, each cell as it was stored: its
// value, then its number format.
void AppendOneByOne(CDaoRecordset& to, const std::vector<std::vector<CellAsStored>>& cells, int first, int count)
{
    for (int r = first; r < first + count; ++r)
    {
        const std::vector<CellAsStored>& row = cells[std::size_t(r)];
        // As in AddRowCellByCell, the row is committed empty and then made current before Edit.
        to.AddNew();
        to.Update();
        to.SetBookmark(to.GetLastModifiedBookmark());
        to.Edit();
        // Every value that is not an error goes in within a single Edit/Update pair.
        for (int f = 0; f < int(row.size()); ++f)
            if (!row[std::size_t(f)].error)
                to.SetFieldValueAsStored(f, row[std::size_t(f)].value);
        to.Update();
        // Error codes and then formats are set on the committed row with no Edit around them, and
        // this sequence is the one the bulk append is compared against.
        for (int f = 0; f < int(row.size()); ++f)
            if (const std::optional<std::uint8_t> error = row[std::size_t(f)].error)
                to.SetFieldError(f, *error);
        for (int f = 0; f < int(row.size()); ++f)
            if (!row[std::size_t(f)].format.empty())
                to.SetFieldFormat(f, row[std::size_t(f)].format.c_str());
    }
}

// Rows appended in one call are the rows appended one by one with their values as stored: a
// text in a number column, a date and an empty cell go over as they are.
TEST_F(DaoClasses, RowsAppendedAsStoredInOneCallAreTheRowsAppendedOneByOne)
{
    Workbook book;
    Worksheet& sheet = book.AddSheet("T");
    sheet.SetText(0, 0, "Název");
    sheet.SetText(0, 1, "Plocha;2");
    // Row 2 puts a text in the number column, and row 3 has only a date, with its first cell left
    // empty.
    sheet.SetText(1, 0, "kuchyně");
    sheet.SetNumber(1, 1, 12.25);
    sheet.SetText(2, 0, "sklep");
    sheet.SetText(2, 1, "neznámá");
    sheet.SetNumber(3, 1, 45500, NumberFormatKind::Date);
    const CString bulk = Path("najednou.xls");
    const CString single = Path("postupne.xls");
    workbook::WriteWorkbook(book, bulk.str());
    workbook::WriteWorkbook(book, single.str());
    // Both files start out identical and receive the same three rows, by bulk append on one and
    // one by one on the other.
    for (const CString& path : {bulk, single})
    {
        CDaoDatabase db;
        db.Open(path, FALSE, FALSE, "Excel 8.0");
        OpenTable from(db, "SELECT * FROM [T$]");
        OpenTable to(db, "SELECT * FROM [T$]");
        ASSERT_EQ(from.rows.GetRecordCount(), 3);
        if (path == bulk)
            to.rows.AppendStoredRows(from.rows, 0, 3, 2);
        else
        {
            AppendOneByOne(to.rows, CellsAsStored(from.rows, 2), 0, 3);
            // The bulk append leaves the source on its last copied row, position 2, so the
            // one-by-one path moves there to end in the same state.
            from.rows.SetAbsolutePosition(2);
        }
        to.rows.SetBookmark(to.rows.GetLastModifiedBookmark());
        // 3 original rows plus 3 appended rows make 6, so the last one is at position 5.
        EXPECT_EQ(to.rows.GetAbsolutePosition(), 5);
        from.rows.Close();
        to.rows.Close();
        db.Close();
    }
    const Workbook written = workbook::ReadWorkbook(bulk.str());
    // Sheet row 5 is the second appended row, the copy of "sklep", and its number column still
    // holds the text.
    EXPECT_EQ(written.Sheet(0).TextAt(5, 1), "neznámá");
    EXPECT_EQ(written.Sheet(0).At(6, 1).format, NumberFormatKind::Date);
    // Comparing the serialized bytes checks values, formats and all other stored parts at once.
    EXPECT_EQ(workbook::WorkbookToBytes(written), workbook::WorkbookToBytes(workbook::ReadWorkbook(single.str())));
}

// A table holding a cell of every kind a workbook can give: currency within and beyond its
// range, a Boolean, an error, an empty text, a text with a NUL in it, a text longer than 255
// characters, a time of day alone, a date in a number column, texts in more than one cell; a
// gap in the columns.
Workbook EveryKindOfCell()
{
    Workbook book;
    Worksheet& sheet = book.AddSheet("T");
    const char* heads[] = {"Název", "Cena", "Platí", "Plocha;2", "Poznámka"};
    for (int c = 0; c < 5; ++c)
        sheet.SetText(0, c, heads[c]);
    sheet.SetText(1, 0, "kuchyně");
    sheet.SetNumber(1, 1, 12.345678, NumberFormatKind::Currency);
    sheet.SetBoolean(1, 2, true);
    sheet.SetNumber(1, 3, 12.25);
    sheet.SetText(1, 4, std::string(300, 'x'));
    sheet.SetText(2, 0, std::string("sk\0lep", 6));
    // 1e300 lies beyond the currency range, while 12.345678 lies within it.
    sheet.SetNumber(2, 1, 1e300, NumberFormatKind::Currency);
    sheet.SetError(2, 2, 0x07);
    sheet.SetText(2, 3, "");
    sheet.SetText(3, 0, "půda");
    // 0.25 with a date format is a time of day with no date, and the row leaves columns 1 and 2
    // empty.
    sheet.SetNumber(3, 3, 0.25, NumberFormatKind::Date);
    sheet.SetNumber(3, 4, 45500.75, NumberFormatKind::Date);
    sheet.SetText(4, 4, "jen poznámka");
    // Texts held by more than one cell share their string once read.
    sheet.SetText(4, 0, "kuchyně");
    sheet.SetText(4, 3, std::string(300, 'x'));
    return book;
}

struct AppendCase
{
    const char* name;
    // The selected columns' order decides which target field each value goes to.
    const char* sql;  // the rows that go over
    // A 0-based position in the source set, not a sheet row.
    int first;
    int count;
    // Fields 0 to fields - 1 of each source row are copied.
    int fields;
    // When true, the rows go into a second workbook opened through a second database.
    bool intoAnotherWorkbook;
};

class RowsAppendedAsStored : public DaoClasses, public ::testing::WithParamInterface<AppendCase>
{
};

// Rows appended in one call are the rows appended one by one, cell for cell (each as stored,
// with its number format), in every file written: whatever kind of cell, from the same table or
// into another workbook.
TEST_P(RowsAppendedAsStored, InOneCallAreTheRowsAppendedOneByOne)
{
    const AppendCase& c = GetParam();
    const CString bulk = Path("najednou.xls");
    const CString single = Path("postupne.xls");
    // Without a second workbook, the targets are the source files themselves, so both loops below
    // visit the same files twice.
    const CString bulkTarget = c.intoAnotherWorkbook ? Path("najednou-cil.xls") : bulk;
    const CString singleTarget = c.intoAnotherWorkbook ? Path("postupne-cil.xls") : single;
    for (const CString& path : {bulk, single, bulkTarget, singleTarget})
        workbook::WriteWorkbook(EveryKindOfCell(), path.str());
    // The bulk pass runs on the najednou files and the one-by-one pass on the postupne files.
    for (const bool inOneCall : {true, false})
    {
        CDaoDatabase db;
        db.Open(inOneCall ? bulk : single, FALSE, FALSE, "Excel 8.0");
        CDaoDatabase other;
        if (c.intoAnotherWorkbook)
            other.Open(inOneCall ? bulkTarget : singleTarget, FALSE, FALSE, "Excel 8.0");
        OpenTable from(db, c.sql);
        OpenTable to(c.intoAnotherWorkbook ? other : db, "SELECT * FROM [T$]");
        if (inOneCall)
            to.rows.AppendStoredRows(from.rows, c.first, c.count, c.fields);
        else
        {
            AppendOneByOne(to.rows, CellsAsStored(from.rows, c.fields), c.first, c.count);
            from.rows.SetAbsolutePosition(c.first + c.count - 1);
        }
        to.rows.SetBookmark(to.rows.GetLastModifiedBookmark());
        // Appended rows go after the existing ones, so the last modified row is the last row of
        // the set.
        EXPECT_EQ(to.rows.GetAbsolutePosition(), to.rows.GetRecordCount() - 1);
        EXPECT_EQ(from.rows.GetAbsolutePosition(), c.first + c.count - 1);
        from.rows.Close();
        to.rows.Close();
        db.Close();
        if (c.intoAnotherWorkbook)
            other.Close();
    }
    // Each bulk file must match its one-by-one counterpart byte for byte. With no second workbook,
    // both pairs are the same pair.
    for (const auto& [one, other] : {std::pair{bulk, single}, std::pair{bulkTarget, singleTarget}})
        EXPECT_EQ(workbook::WorkbookToBytes(workbook::ReadWorkbook(one.str())),
                  workbook::WorkbookToBytes(workbook::ReadWorkbook(other.str())))
            << one.str();
    const Workbook written = workbook::ReadWorkbook(bulkTarget.str());
    // The target started with a header and 4 data rows, so RowEnd 5 grows by one per appended row;
    // for example, count 2 gives 7.
    EXPECT_EQ(written.Sheet(0).RowEnd(), 5 + c.count);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfCell, RowsAppendedAsStored,
    ::testing::Values(AppendCase{"WholeTableIntoItself", "SELECT * FROM [T$]", 0, 4, 5, false},
                      AppendCase{"WholeTableIntoAnotherWorkbook", "SELECT * FROM [T$]", 0, 4, 5, true},
                      AppendCase{"SomeRowsAndFirstFields", "SELECT * FROM [T$]", 1, 2, 3, true},
                      AppendCase{"QueryOfOtherColumnsAndRows",
                                 "SELECT [Poznámka], [Plocha;2], [Název] FROM [T$] WHERE [Poznámka] IS NOT NULL", 0,
                                 3, 3, false}),
    [](const ::testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

// A row the source lacks fails as moving to it would, after the rows before it went over.
TEST_F(DaoClasses, RowsAppendedAsStoredStopAtARowTheSourceLacks)
{
    const CString path = Path("chybi.xls");
    workbook::WriteWorkbook(EveryKindOfCell(), path.str());
    CDaoDatabase db;
    db.Open(path, FALSE, FALSE, "Excel 8.0");
    // Only 3 rows have a note, so positions 0 to 2 exist.
    OpenTable from(db, "SELECT * FROM [T$] WHERE [Poznámka] IS NOT NULL");
    OpenTable to(db, "SELECT * FROM [T$]");
    // Positions 1 and 2 are copied before position 3 fails with 3001, so the target grows from 4
    // rows to 6.
    EXPECT_EQ(DaoErrorOf([&] { to.rows.AppendStoredRows(from.rows, 1, 5, 5); }), 3001);
    EXPECT_EQ(to.rows.GetRecordCount(), 4 + 2);
    // A negative first row fails with 3001 before any row is copied.
    EXPECT_EQ(DaoErrorOf([&] { to.rows.AppendStoredRows(from.rows, -1, 1, 5); }), 3001);
    EXPECT_EQ(to.rows.GetRecordCount(), 4 + 2);
    from.rows.Close();
    to.rows.Close();
    db.DiscardChanges();
    db.Close();
}

TEST_F(DaoClasses, ReadOnlyRefusesWrites)
{
    const CString path = MakeProject();
    CDaoDatabase db;
    // The third argument opens the file read-only.
    db.Open(path, FALSE, TRUE, "Excel 8.0");
    OpenTable input(db, "SELECT * FROM [SeznamV$]");
    // Editing, adding a row and dropping a table each fail with 3027.
    EXPECT_EQ(DaoErrorOf([&] { input.rows.Edit(); }), 3027);
    EXPECT_EQ(DaoErrorOf([&] { input.rows.AddNew(); }), 3027);
    EXPECT_EQ(DaoErrorOf([&] { db.DeleteTableDef("SeznamV$"); }), 3027);
}

// The road of a project rewrite: copy the workbook without "SeznamM$", re-create the sheet with
// the same columns, append 200 rows x 60 columns cell by cell, close and reopen.
TEST_F(DaoClasses, SheetRewriteEndToEnd)
{
    const CString source = MakeProject();
    const CString copy = Path("Nový.XLS");
    std::vector<CDaoFieldInfo> roomFields;
    std::vector<std::vector<CString>> before;
    {
        CDaoDatabase from;
        from.Open(source, FALSE, FALSE, "Excel 8.0");
        CDaoDatabase to;
        to.Create(copy, "Excel 8.0");
        // Tables come in name order, so SeznamM$ is met between DataAkce$ and SeznamV$.
        for (int t = 0; t < from.GetTableDefCount(); ++t)
        {
            CDaoTableDefInfo info;
            from.GetTableDefInfo(t, info);
            OpenTable table(from, "SELECT * FROM [" + info.m_strName + "]");
            // The field count comes from the open set, and each field's type and size come from a
            // query on the same table.
            std::vector<CDaoFieldInfo> fields(table.rows.GetFieldCount());
            CDaoQueryDef query(&from);
            query.Create(nullptr, "SELECT * FROM [" + info.m_strName + "]");
            for (int f = 0; f < static_cast<int>(fields.size()); ++f)
                query.GetFieldInfo(f, fields[f]);
            // SeznamM$ is not copied here; only its field layout is kept for the second step.
            if (info.m_strName == "SeznamM$")
            {
                roomFields = fields;
                continue;
            }
            CDaoTableDef def(&to);
            // The trailing "$" is removed, so "DataAkce$" is created as table "DataAkce" and then
            // opened again as "[DataAkce$]".
            def.Create(info.m_strName.Left(info.m_strName.GetLength() - 1));
            for (CDaoFieldInfo& field : fields)
                def.CreateField(field.m_strName, field.m_nType, field.m_lSize, dbUpdatableField);
            def.Append();
            def.Close();
            OpenTable target(to, "SELECT * FROM [" + info.m_strName + "]");
            for (long r = 0; r < table.rows.GetRecordCount(); ++r)
            {
                // Each source row is reached by absolute position and copied as its field values.
                table.rows.SetAbsolutePosition(r);
                std::vector<COleVariant> values;
                for (int f = 0; f < static_cast<int>(fields.size()); ++f)
                    values.push_back(table.rows.GetFieldValue(f));
                AddRowCellByCell(target.rows, values);
            }
        }
        to.Close();
        from.Close();
    }
    {
        CDaoDatabase db;
        db.Open(copy, FALSE, FALSE, "Excel 8.0");
        CDaoTableDef def(&db);
        def.Create("SeznamM");
        for (CDaoFieldInfo& field : roomFields)
            def.CreateField(field.m_strName, field.m_nType, field.m_lSize, dbUpdatableField);
        def.Append();
        def.Close();
        // The new sheet has its header columns but no data rows yet.
        OpenTable rooms(db, "SELECT * FROM [SeznamM$]");
        EXPECT_TRUE(rooms.rows.IsEOF());
        for (int r = 0; r < 200; ++r)
        {
            std::vector<COleVariant> values;
            for (int c = 0; c < 60; ++c)
                values.push_back(c % 3 == 0 ? COleVariant(CString("nová " + std::to_string(r))) : COleVariant(r * 100.0 + c));
            AddRowCellByCell(rooms.rows, values);
        }
        rooms.rows.Close();
        db.Close();
    }
    CDaoDatabase db;
    db.Open(copy, FALSE, FALSE, "Excel 8.0");
    // Three sheets plus the names of the three created tables make 6 table definitions.
    ASSERT_EQ(db.GetTableDefCount(), 6); // three sheets and the names of the three created tables
    {
        OpenTable header(db, "SELECT * FROM [DataAkce$]");
        EXPECT_EQ(header.rows.GetRecordCount(), 1);
        EXPECT_EQ(Text(header.rows.GetFieldValue(0)), "Rodinný dům Čížkovi");
        EXPECT_EQ(header.rows.GetFieldValue(1).date, 45500.0);
        EXPECT_EQ(header.rows.GetFieldValue(2).dblVal, -15.0);
    }
    {
        OpenTable input(db, "SELECT * FROM [SeznamV$]");
        ASSERT_EQ(input.rows.GetRecordCount(), 30);
        for (long r = 0; r < 30; ++r)
        {
            input.rows.SetAbsolutePosition(r);
            // Data row r holds room r + 1, so position 0 is "001".
            EXPECT_EQ(Text(input.rows.GetFieldValue(0)), CString(QString("%1").arg(r + 1, 3, 10, QChar('0')).toStdString()));
            EXPECT_EQ(input.rows.GetFieldValue(1).dblVal, (r + 1) * 1.25);
        }
    }
    OpenTable rooms(db, "SELECT * FROM [SeznamM$]");
    ASSERT_EQ(rooms.rows.GetRecordCount(), 200);
    ASSERT_EQ(rooms.rows.GetFieldCount(), 60);
    for (long r = 0; r < 200; ++r)
    {
        rooms.rows.SetAbsolutePosition(r);
        for (int c = 0; c < 60; ++c)
        {
            const COleVariant v = rooms.rows.GetFieldValue(c);
            if (c % 3 == 0)
                ASSERT_EQ(Text(v), CString("nová " + std::to_string(r))) << r << "," << c;
            else
                ASSERT_EQ(v.dblVal, r * 100.0 + c) << r << "," << c;
        }
    }
}

TEST_F(DaoClasses, AccessDatabaseFile)
{
    const CString path = Path("katalog.mdb");
    {
        CDaoDatabase db;
        // A new Access file has an empty connect string and no tables.
        db.Create(path, dbLangGeneral, 0);
        EXPECT_EQ(db.GetConnect(), "");
        EXPECT_EQ(db.GetTableDefCount(), 0);
        CDaoTableDef def(&db);
        def.Create("Trubky");
        def.CreateField("Označení", dbText, 30, dbUpdatableField);
        def.CreateField("Průměr;1", dbDouble, 8, dbUpdatableField);
        def.Append();
        def.Close();
        OpenTable pipes(db, "SELECT * FROM [Trubky]");
        AddRowCellByCell(pipes.rows, {COleVariant("PE-Xa 17x2"), COleVariant(17.0)});
        AddRowCellByCell(pipes.rows, {COleVariant("Cu 15x1"), COleVariant(15.0)});
    }
    // Creating a database over a file that already exists fails with 3204.
    EXPECT_EQ(DaoErrorOf([&] { CDaoDatabase again; again.Create(path); }), 3204);
    CDaoDatabase db;
    db.Open(path, FALSE, TRUE, "Access");
    EXPECT_EQ(db.GetConnect(), "Access");
    ASSERT_EQ(db.GetTableDefCount(), 1);
    // The pattern 'pe*' finds "PE-Xa 17x2" although its case differs, and it skips "Cu 15x1".
    OpenTable pipes(db, "SELECT * FROM [Trubky] WHERE [Označení] LIKE 'pe*'");
    ASSERT_EQ(pipes.rows.GetRecordCount(), 1);
    EXPECT_EQ(Text(pipes.rows.GetFieldValue(0)), "PE-Xa 17x2");
    EXPECT_EQ(pipes.rows.GetFieldValue("Průměr;1").dblVal, 17.0);
    // The file was opened read-only, so adding a row fails with 3027.
    EXPECT_EQ(DaoErrorOf([&] { pipes.rows.AddNew(); }), 3027);
}
