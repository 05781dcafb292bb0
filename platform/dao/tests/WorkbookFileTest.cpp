/*
 * Tests a workbook's round trip from the writer to bytes and back, checked against python xlrd,
 * xlwt and gnumeric's ssconvert. SampleBook gives a workbook with every kind of cell, a long
 * header text, a range extended past its last cell, an empty sheet and one defined name. Most
 * tests write with WorkbookToBytes or WriteWorkbook, read back with ReadWorkbookFromBytes or
 * ReadWorkbook, and compare cell by cell. Others alter the compound-file container by hand,
 * swapping sectors or wrapping a stream, to check the reading of a stream whether it lies in one
 * piece or in scattered sectors.
 */
#include "platform/dao/BiffWorkbookWriter.h"
#include "platform/dao/CompoundFile.h"
#include "platform/dao/WorkbookError.h"
#include "platform/dao/WorkbookFile.h"
#include "DebianPython.h"
#include "testing/AnotherUser.h"
#include "testing/BoundedChild.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace workbook;

namespace
{

// Dumps a workbook as xlrd sees it: sheets with their cells (type and value) and the names.
const char* const kXlrdDump = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
out = {"datemode": book.datemode, "sheets": [], "names": []}
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        rows.append([[sheet.cell_type(r, c), sheet.cell_value(r, c)] for c in range(sheet.ncols)])
    out["sheets"].append({"name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "rows": rows})
for name in book.name_obj_list:
    a = name.area2d(clipped=False)
    out["names"].append([name.name, a[0].name] + list(a[1:]))
sys.stdout.write(json.dumps(out))
)";

// Runs kXlrdDump on the file and parses its stdout as JSON. If the output is not valid JSON,
// QJsonDocument::fromJson gives a null document whose object() is empty, so the callers' lookups
// find no fields and their expectations fail.
QJsonObject XlrdDump(const QString& path)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(RunPython(kXlrdDump, {path}))).object();
}

// xlrd cell types
constexpr int kXlNumber = 2, kXlDate = 3, kXlBoolean = 4, kXlError = 5;

// Holds text, plain, date and currency numbers, both booleans, an error code and the empty cells
// between them. Row 0 keeps a run of spaces and rows 1 and 2 keep Czech letters, so the text
// encoding is checked both ways.
Workbook SampleBook()
{
    Workbook book;
    Worksheet& rooms = book.AddSheet("SeznamM");
    rooms.SetText(0, 0, "Číslo                Místnosti");
    rooms.SetText(0, 1, "Plocha;2");
    rooms.SetText(0, 2, "Datum");
    rooms.SetText(0, 3, "Cena");
    rooms.SetText(0, 4, "Podlahové");
    rooms.SetText(1, 0, "Žluťoučký kůň úpěl ďábelské ódy");
    rooms.SetNumber(1, 1, 12.75);
    rooms.SetNumber(1, 2, 45000.0, NumberFormatKind::Date);
    rooms.SetNumber(1, 3, 1234.5, NumberFormatKind::Currency);
    rooms.SetBoolean(1, 4, true);
    rooms.SetText(2, 0, "kuchyň");
    rooms.SetNumber(2, 1, -3.0);
    // 0.1 + 0.2 has no exact binary form and differs from 0.3, so the exact compares against it
    // fail if any number loses a bit.
    rooms.SetNumber(2, 2, 0.1 + 0.2);
    rooms.SetBoolean(2, 4, false);
    rooms.SetError(2, 3, 0x07);
    rooms.ExtendUsedRange(5, 5); // two empty rows at the end stay part of the table
    Worksheet& empty = book.AddSheet("Moje data");
    empty.SetText(0, 0, "Jen hlavička");
    book.AddSheet("Prázdný");
    // The name is written with an all-zero range. RoundTripKeepsEveryKindOfCell expects it back as
    // rows and columns 0 to 4, which is the used range that ExtendUsedRange(5, 5) set.
    book.Names().push_back(DefinedName{"SeznamM", 0, 0, 0, 0, 0, true});
    return book;
}

} // namespace

// Reads back from memory with no file, so it checks only the writer and the byte reader against
// each other.
TEST(WorkbookFile, RoundTripKeepsEveryKindOfCell)
{
    const std::vector<std::uint8_t> bytes = WorkbookToBytes(SampleBook());
    const Workbook back = ReadWorkbookFromBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.SheetCount(), 3);
    const Worksheet& rooms = back.Sheet(0);
    EXPECT_EQ(rooms.Name(), "SeznamM");
    EXPECT_EQ(rooms.TextAt(0, 0), "Číslo                Místnosti");
    EXPECT_EQ(rooms.TextAt(1, 0), "Žluťoučký kůň úpěl ďábelské ódy");
    EXPECT_EQ(rooms.At(1, 1).number, 12.75);
    EXPECT_EQ(rooms.At(1, 2).format, NumberFormatKind::Date);
    EXPECT_EQ(rooms.At(1, 2).number, 45000.0);
    EXPECT_EQ(rooms.At(1, 3).format, NumberFormatKind::Currency);
    EXPECT_EQ(rooms.At(1, 3).number, 1234.5);
    EXPECT_EQ(rooms.At(1, 4).kind, CellKind::Boolean);
    EXPECT_TRUE(rooms.At(1, 4).boolean);
    EXPECT_EQ(rooms.At(2, 1).number, -3.0);
    EXPECT_EQ(rooms.At(2, 2).number, 0.1 + 0.2);
    EXPECT_EQ(rooms.At(2, 3).kind, CellKind::Error);
    EXPECT_FALSE(rooms.At(2, 4).boolean);
    EXPECT_EQ(rooms.At(3, 0).kind, CellKind::Empty);
    // RowEnd and ColumnEnd are exclusive ends. They read 5 because ExtendUsedRange(5, 5) kept rows
    // 3 and 4 with no cells, while the last written cell is at row 2.
    EXPECT_EQ(rooms.RowEnd(), 5);
    EXPECT_EQ(rooms.ColumnEnd(), 5);
    EXPECT_EQ(back.Sheet(1).Name(), "Moje data");
    EXPECT_EQ(back.Sheet(1).RowEnd(), 1);
    // The third sheet had cells neither set nor extended, so its range must read back as empty.
    EXPECT_TRUE(back.Sheet(2).IsEmptyRange());
    ASSERT_EQ(back.Names().size(), 1u);
    EXPECT_EQ(back.Names()[0].name, "SeznamM");
    // lastRow and lastCol are inclusive, so 4 here matches an exclusive end of 5.
    EXPECT_EQ(back.Names()[0].lastRow, 4);
    EXPECT_EQ(back.Names()[0].lastCol, 4);
}

TEST(WorkbookFile, NumbersSurviveExactly)
{
    // Covers zero, both signs, values on both sides of 2^29, fractions with no exact binary form,
    // and values near the extremes of double. EXPECT_EQ on doubles needs every bit equal, so any
    // lossy encoding of a number fails.
    const double values[] = {0.0, 1.0, -1.0, 536870911.0, 536870912.0, -536870912.0, 0.01, 12.34, -0.05,
                             1e-300, 1e300, 123456789.123456789, 3.14159265358979, 1.0 / 3.0, 2.5};
    Workbook book;
    Worksheet& sheet = book.AddSheet("N");
    int row = 0;
    for (double v : values)
        sheet.SetNumber(row++, 0, v);
    const std::vector<std::uint8_t> bytes = WorkbookToBytes(book);
    const Workbook back = ReadWorkbookFromBytes(bytes.data(), bytes.size());
    row = 0;
    for (double v : values)
        EXPECT_EQ(back.Sheet(0).At(row++, 0).number, v) << v;
}

// Checks the writer against an independent reader: xlrd must open the file and see the same date
// system, sheets, cell types, values and name.
TEST(WorkbookFile, XlrdReadsWhatWeWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vzor.xls");
    WriteWorkbook(SampleBook(), path.toStdString());
    const QJsonObject dump = XlrdDump(path);
    EXPECT_EQ(dump["datemode"].toInt(), 0);
    const QJsonArray sheets = dump["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 3);
    const QJsonObject rooms = sheets[0].toObject();
    EXPECT_EQ(rooms["name"].toString(), "SeznamM");
    EXPECT_EQ(rooms["nrows"].toInt(), 3); // xlrd counts rows with cells; the empty rows live in DIMENSIONS
    EXPECT_EQ(rooms["ncols"].toInt(), 5);
    const auto cell = [&](int r, int c) { return rooms["rows"].toArray()[r].toArray()[c].toArray(); };
    EXPECT_EQ(cell(0, 0)[1].toString(), QString::fromUtf8("Číslo                Místnosti"));
    EXPECT_EQ(cell(1, 0)[1].toString(), QString::fromUtf8("Žluťoučký kůň úpěl ďábelské ódy"));
    EXPECT_EQ(cell(1, 1)[0].toInt(), kXlNumber);
    EXPECT_EQ(cell(1, 1)[1].toDouble(), 12.75);
    EXPECT_EQ(cell(1, 2)[0].toInt(), kXlDate);
    EXPECT_EQ(cell(1, 2)[1].toDouble(), 45000.0);
    EXPECT_EQ(cell(1, 3)[0].toInt(), kXlNumber);
    EXPECT_EQ(cell(1, 4)[0].toInt(), kXlBoolean);
    EXPECT_EQ(cell(1, 4)[1].toInt(), 1);
    EXPECT_EQ(cell(2, 2)[1].toDouble(), 0.1 + 0.2);
    EXPECT_EQ(cell(2, 3)[0].toInt(), kXlError);
    EXPECT_EQ(sheets[1].toObject()["name"].toString(), "Moje data");
    EXPECT_EQ(sheets[2].toObject()["name"].toString(), QString::fromUtf8("Prázdný"));
    const QJsonArray names = dump["names"].toArray();
    ASSERT_EQ(names.size(), 1);
    // xlrd's area2d gives the sheet name, then lower row, exclusive upper row, lower column and
    // exclusive upper column. So the name's inclusive rows and columns 0 to 4 show as 0, 5, 0, 5.
    EXPECT_EQ(names[0].toArray(), (QJsonArray{"SeznamM", "SeznamM", 0, 5, 0, 5})) << QJsonDocument(names).toJson().toStdString();
}

// 3000 short texts plus two long ones make the shared strings too large for one record, so they
// must be split over CONTINUE records. The test checks both xlrd and the program's own reader on
// the result.
TEST(WorkbookFile, XlrdReadsStringsSplitOverContinueRecords)
{
    Workbook book;
    Worksheet& sheet = book.AddSheet("Texty");
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back((i % 2 ? "řádek č. " : "line ") + std::to_string(i));
    // 9000 repeats of two letters that need 16-bit characters give an 18000-character wide string.
    // The 20000 'x' that follow can be stored one byte per character, so both string encodings
    // cross a record boundary.
    std::string longWide;
    for (int i = 0; i < 9000; ++i)
        longWide += "Čř";
    texts.push_back(longWide);
    texts.push_back(std::string(20000, 'x'));
    for (int i = 0; i < static_cast<int>(texts.size()); ++i)
        sheet.SetText(i, 0, texts[i]);
    QTemporaryDir dir;
    const QString path = dir.filePath("texty.xls");
    WriteWorkbook(book, path.toStdString());
    const QJsonArray rows = XlrdDump(path)["sheets"].toArray()[0].toObject()["rows"].toArray();
    ASSERT_EQ(rows.size(), static_cast<int>(texts.size()));
    for (int i = 0; i < static_cast<int>(texts.size()); ++i)
        ASSERT_EQ(rows[i].toArray()[0].toArray()[1].toString().toStdString(), texts[i]) << i;
    // Reading the same file back through ReadWorkbook checks the reader on the split strings the
    // writer made.
    const Workbook back = ReadWorkbook(path.toStdString());
    for (int i = 0; i < static_cast<int>(texts.size()); ++i)
        ASSERT_EQ(back.Sheet(0).TextAt(i, 0), texts[i]) << i;
}

TEST(WorkbookFile, ReadsWhatXlwtWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("xlwt.xls");
    // xlwt writes this file, so the reader is checked on bytes the program's own writer did not
    // make. The file has a skipped row, a date and a currency format, a boolean, and a second
    // sheet.
    RunPython(R"(
import sys, datetime, xlwt
book = xlwt.Workbook(encoding="utf-8")
date = xlwt.easyxf(num_format_str="D.M.YYYY")
money = xlwt.easyxf(num_format_str='#,##0.00 "Kč"')
data = book.add_sheet("Data")
for c, title in enumerate(["Název", "Výkon;1", "Datum", "Cena", "Ano"]):
    data.write(0, c, title)
data.write(1, 0, "Žebřík")
data.write(1, 1, 1234.5)
data.write(1, 2, datetime.date(2024, 2, 29), date)
data.write(1, 3, 99.9, money)
data.write(1, 4, True)
data.write(3, 0, "po prázdném řádku")
data.write(3, 1, 7)
other = book.add_sheet("Moje data")
other.write(0, 0, "A")
other.write(1, 0, "b")
book.save(sys.argv[1])
)",
              {path});
    const Workbook book = ReadWorkbook(path.toStdString());
    ASSERT_EQ(book.SheetCount(), 2);
    const Worksheet& data = book.Sheet(0);
    EXPECT_EQ(data.Name(), "Data");
    EXPECT_EQ(data.TextAt(0, 0), "Název");
    EXPECT_EQ(data.TextAt(0, 1), "Výkon;1");
    EXPECT_EQ(data.TextAt(1, 0), "Žebřík");
    EXPECT_EQ(data.At(1, 1).number, 1234.5);
    EXPECT_EQ(data.At(1, 1).format, NumberFormatKind::General);
    EXPECT_EQ(data.At(1, 2).format, NumberFormatKind::Date);
    // 45351 is 29 February 2024 as a day count in the 1900 date system, xlwt's default. The
    // D.M.YYYY format must be taken as a date and the "Kč" amount format as currency.
    EXPECT_EQ(data.At(1, 2).number, 45351.0);
    EXPECT_EQ(data.At(1, 3).format, NumberFormatKind::Currency);
    EXPECT_EQ(data.At(1, 4).kind, CellKind::Boolean);
    EXPECT_EQ(data.At(2, 0).kind, CellKind::Empty);
    EXPECT_EQ(data.TextAt(3, 0), "po prázdném řádku");
    EXPECT_EQ(data.At(3, 1).number, 7.0);
    // Row 2 was never written, but the range still ends after row 3, the last row xlwt wrote, so
    // RowEnd is 4. Five titles in row 0 give ColumnEnd 5.
    EXPECT_EQ(data.RowEnd(), 4);
    EXPECT_EQ(data.ColumnEnd(), 5);
    EXPECT_EQ(book.Sheet(1).Name(), "Moje data");
}

namespace
{
// A workbook's cells as xlrd reads them with their formatting: "sheet|row|col|type|value|format".
std::string XlrdCellsWithFormats(const QString& path)
{
    // Empty and blank cells are skipped. Each other cell's format string is looked up through its
    // XF record's format key, and %r prints the value in Python's repr, so a change of type or of
    // a digit changes the line.
    return RunPython(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for s in book.sheets():
    for r in range(s.nrows):
        for c in range(s.ncols):
            cell = s.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            code = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
            print('%s|%d|%d|%d|%r|%s' % (s.name, r, c, cell.ctype, cell.value, code))
)",
                     {path});
}

// The cells of the sheet "Formáty" that spreadsheet programs show in formats of their own: a
// date, a moment, a time of day, a duration, a percentage, an exponent, amounts in a currency of
// Excel's and of the workbook's own, a number with its thousands grouped, a text shown as text.
const char* const kFormatsByXlwt = R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('Formáty')
cells = [(45366, 'D.M.YYYY'), (45366.0611, 'D.M.YYYY H:MM:SS'), (0.5, 'H:MM'), (1.75, '[H]:MM'),
         (0.125, '0.0%'), (12345.678, '0.00E+00'), (12.34567, '#,##0.00 "Kč"'), (1e15, '#,##0.00\\ "Kč"'),
         (-4.5, '$#,##0.00_);($#,##0.00)'), (1234567.5, '#,##0.00'), ('7', '@'), (True, 'General'),
         (45366, 'M/D/YY')]
for r, (value, code) in enumerate(cells):
    s.write(r, 0, value, xlwt.easyxf(num_format_str=code))
    s.write(r, 1, 'řádek %d' % r)
book.save(sys.argv[1])
)";

// Converts a workbook by gnumeric's ssconvert into an Excel 97 workbook of its writing.
void WrittenByGnumeric(const QString& from, const QString& to)
{
    // ssconvert runs as an outside program. The test fails if it is not done within 60 seconds or
    // exits nonzero, and its stderr is shown as the reason.
    QProcess process;
    process.start("ssconvert", {"--export-type=Gnumeric_Excel:excel_biff8", from, to});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}
} // namespace

// A workbook read and written again shows every cell as it did: its kind, its value and the
// format string xlrd reads, for workbooks that python3-xlwt and gnumeric write.
TEST(WorkbookFile, EveryCellKeepsItsNumberFormat)
{
    QTemporaryDir dir;
    const QString byXlwt = dir.filePath("xlwt.xls");
    RunPython(kFormatsByXlwt, {byXlwt});
    const QString byGnumeric = dir.filePath("gnumeric.xls");
    WrittenByGnumeric(byXlwt, byGnumeric);
    // Each source is read, written again to the same path again.xls, and compared with its own
    // xlrd dump. So the check is whether the format strings survive, not whether the two writers
    // agree.
    for (const QString& source : {byXlwt, byGnumeric})
    {
        SCOPED_TRACE(source.toStdString());
        const QString again = dir.filePath("again.xls");
        WriteWorkbook(ReadWorkbook(source.toStdString()), again.toStdString());
        const std::string before = XlrdCellsWithFormats(source);
        // The dump must hold the percentage format. Without this check, two empty dumps, such as
        // from xlrd failing, would compare equal and the test would pass vacuously.
        EXPECT_NE(before.find("|0.0%\n"), std::string::npos);
        EXPECT_EQ(XlrdCellsWithFormats(again), before);
    }
}

// A date of no format of its own is shown as what it holds: a day, a moment to the minute or to
// the second, a time of day; an amount in the currency's code, a number as it is.
TEST(WorkbookFile, AValueOfNoFormatIsShownAsWhatItHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dates.xls");
    Workbook book;
    Worksheet& sheet = book.AddSheet("D");
    // Each value carries only a kind and no format string, and the writer picks the format shown
    // from the value. 88/1440 is 1:28 exactly, so it shows minutes. 5281/86400 is 1:28:01, so it
    // shows seconds. A time a tenth of a millisecond before midnight is expected as a plain day.
    // 0.75001157 is about one second past 18:00, so it is expected as h:mm:ss.
    const struct
    {
        double value;
        NumberFormatKind kind;
        const char* shown;
    } cases[] = {
        {45366, NumberFormatKind::Date, "d.m.yyyy"},
        {45366 + 88 / 1440.0, NumberFormatKind::Date, "d.m.yyyy h:mm"},
        {45366 + 5281 / 86400.0, NumberFormatKind::Date, "d.m.yyyy h:mm:ss"},
        {45366 + 86399.9999 / 86400, NumberFormatKind::Date, "d.m.yyyy"},
        {0.5, NumberFormatKind::Date, "h:mm"},
        {0.75001157, NumberFormatKind::Date, "h:mm:ss"},
        {12.5, NumberFormatKind::Currency, "#,##0.00\\ \"Kč\""},
        {12.5, NumberFormatKind::General, "General"},
    };
    int row = 0;
    for (const auto& c : cases)
        sheet.SetNumber(row++, 0, c.value, c.kind);
    WriteWorkbook(book, path.toStdString());
    // Each line's type and format: the first field after the column and the last.
    std::vector<std::string> shown;
    std::istringstream lines(XlrdCellsWithFormats(path));
    // A line "D|1|0|3|45366.0611|d.m.yyyy h:mm" is cut after the third '|' plus two characters,
    // which keeps the one-digit type. It then becomes "D|1|0|3 d.m.yyyy h:mm".
    for (std::string line; std::getline(lines, line);)
        shown.push_back(line.substr(0, line.find('|', line.find('|', line.find('|') + 1) + 1) + 2) + ' ' +
                        line.substr(line.rfind('|') + 1));
    ASSERT_EQ(shown.size(), std::size(cases));
    row = 0;
    for (const auto& c : cases)
    {
        // The xlrd type is 3 (date) for date kinds and 2 (number) otherwise, because the format
        // the writer chooses is what makes xlrd call a cell a date.
        const std::string expected = "D|" + std::to_string(row) + "|0|" +
                                     (c.kind == NumberFormatKind::Date ? "3" : "2") + " " + c.shown;
        EXPECT_EQ(shown[std::size_t(row++)], expected) << c.value;
    }
}

TEST(WorkbookFile, Reads1904DateSystem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mac.xls");
    RunPython(R"(
import sys, xlwt
book = xlwt.Workbook()
book.dates_1904 = True
book.add_sheet("S").write(0, 0, 1.0)
book.save(sys.argv[1])
)",
              {path});
    // The flag must be taken from xlwt's file. The second half checks the writer the other way
    // round, since xlrd reports datemode 1 for the 1904 system.
    EXPECT_TRUE(ReadWorkbook(path.toStdString()).Uses1904Dates());
    Workbook ours;
    ours.SetUses1904Dates(true);
    ours.AddSheet("S").SetNumber(0, 0, 1.0);
    const QString mine = dir.filePath("mine.xls");
    WriteWorkbook(ours, mine.toStdString());
    EXPECT_EQ(XlrdDump(mine)["datemode"].toInt(), 1);
}

// A path whose folder does not exist must throw WorkbookError and not crash or give an empty
// workbook.
TEST(WorkbookFile, MissingFileIsAnError)
{
    EXPECT_THROW(ReadWorkbook("/nonexistent/folder/x.xls"), WorkbookError);
}

// What another user put at a workbook's name in a folder that others may write: a FIFO or a
// device is refused at once, naming the file, and never waited for.
TEST(WorkbookFile, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is opened to all users so that AnotherUser::Run can create the FIFO in it under
    // another user.
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0777), 0);
    const std::string fifo = dir.filePath("Dům.XLS").toStdString();
    // The name has an uppercase extension and a non-ASCII letter, and the refusal message must
    // name it exactly as given.
    ASSERT_TRUE(AnotherUser::Run([&] { return ::mkfifo(fifo.c_str(), 0666) == 0; }));
    for (const std::string& path : {fifo, std::string("/dev/zero")})
    {
        SCOPED_TRACE(path);
        const auto refusedNamingIt = [&]
        {
            try
            {
                ReadWorkbook(path);
            }
            catch (const WorkbookError& e)
            {
                // Only the exact refusal counts. Any other WorkbookError, or a read that returns,
                // makes the check false.
                return std::string(e.what()) ==
                       "Soubor " + path + " není obyčejný soubor (je to složka, roura nebo zařízení).";
            }
            return false;
        };
        // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never ends. So
        // the check runs through BoundedChild::Succeeds and not in the test process.
        EXPECT_TRUE(BoundedChild::Succeeds(refusedNamingIt));
    }
}

TEST(WorkbookFile, WriteReplacesTheFileAtomically)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.xls").toStdString();
    Workbook first;
    first.AddSheet("Jedna").SetText(0, 0, "1");
    WriteWorkbook(first, path);
    Workbook second;
    second.AddSheet("Dva").SetText(0, 0, "2");
    WriteWorkbook(second, path);
    EXPECT_EQ(ReadWorkbook(path).Sheet(0).Name(), "Dva");
    // After two writes to the same path the folder must hold one file, so no temporary file from
    // either write is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left behind
    // A failing write must still throw WorkbookError.
    EXPECT_THROW(WriteWorkbook(second, "/nonexistent/folder/x.xls"), WorkbookError);
}

TEST(WorkbookFile, StreamInOnePieceIsReadInPlaceAndAScatteredOneIsGathered)
{
    Workbook book = SampleBook();
    for (int r = 5; r < 400; ++r)
        book.Sheet(1).SetText(r, 0, "řádek " + std::to_string(r));
    std::vector<std::uint8_t> bytes = WorkbookToBytes(book);
    // The first call is expected to point into the document when the stream's sectors lie in one
    // run. The second always gathers a copy, and the two must hold the same bytes.
    const std::span<const std::uint8_t> whole = CompoundFile::WholeWorkbookStream(bytes.data(), bytes.size());
    const std::vector<std::uint8_t> gathered = CompoundFile::ReadWorkbookStream(bytes.data(), bytes.size());
    ASSERT_FALSE(whole.empty());
    ASSERT_TRUE(std::equal(whole.begin(), whole.end(), gathered.begin(), gathered.end()));

    // Swap the stream's second and third sectors on disk and in the allocation table.
    constexpr std::size_t kSector = 512;
    // Sector s lies at (s + 1) * 512 because the 512-byte header comes first. For a stream that
    // begins at byte 1024, for example, the start is sector 1.
    const std::size_t start = static_cast<std::size_t>(whole.data() - bytes.data()) / kSector - 1;
    ASSERT_GE(gathered.size(), 4 * kSector);
    // Four sectors of stream are needed so that the relinked chain start, start+2, start+1,
    // start+3 stays inside it.
    const auto sector = [&](std::size_t s) { return bytes.begin() + static_cast<std::ptrdiff_t>((s + 1) * kSector); };
    std::swap_ranges(sector(start + 1), sector(start + 2), sector(start + 2));
    // Reads the little-endian 32-bit value at header offset 0x4C and treats it as the sector of
    // the allocation table. Entry i of that table is the four bytes at (fat + 1) * 512 + i * 4.
    const std::uint32_t fat = bytes[0x4C] | (bytes[0x4D] << 8) | (bytes[0x4E] << 16) | (bytes[0x4F] << 24);
    const auto link = [&](std::size_t from, std::uint32_t to)
    {
        for (int i = 0; i < 4; ++i)
            bytes[(fat + 1) * kSector + from * 4 + i] = static_cast<std::uint8_t>(to >> (8 * i));
    };
    // After the swap, the second sector's bytes sit at start+2 and the third's at start+1.
    // Relinking start to start+2, then to start+1, then to start+3 keeps the logical order, but
    // the run is no longer contiguous.
    link(start, static_cast<std::uint32_t>(start + 2));
    link(start + 2, static_cast<std::uint32_t>(start + 1));
    link(start + 1, static_cast<std::uint32_t>(start + 3));
    // With the sectors out of order no single span can hold the stream, so the in-place view must
    // come back empty. The full read must still gather the texts at both ends of the stream.
    EXPECT_TRUE(CompoundFile::WholeWorkbookStream(bytes.data(), bytes.size()).empty());
    const Workbook back = ReadWorkbookFromBytes(bytes.data(), bytes.size());
    EXPECT_EQ(back.Sheet(0).TextAt(1, 0), "Žluťoučký kůň úpěl ďábelské ódy");
    EXPECT_EQ(back.Sheet(1).TextAt(399, 0), "řádek 399");
}

// The container keeps its layout: a short stream padded to the big-sector minimum, a long one
// in sectors after the header, its allocation table (extended past 109 sectors) after it.
TEST(WorkbookFile, WrappedStreamKeepsItsLayoutAndReadsBackWhole)
{
    const struct
    {
        std::size_t stream;
        std::size_t document;
    } cases[] = {{0, 5632}, {100, 5632}, {4096, 5632}, {4097, 6144}, {4410000, 4446208}, {7200000, 7258624}};
    for (const auto& c : cases)
    {
        std::vector<std::uint8_t> stream(c.stream);
        for (std::size_t i = 0; i < stream.size(); ++i)
            stream[i] = static_cast<std::uint8_t>(i * 7 + i / 512);
        const std::vector<std::uint8_t> document = CompoundFile::WrapWorkbookStream(stream);
        EXPECT_EQ(document.size(), c.document) << c.stream;
        std::vector<std::uint8_t> padded = stream;
        // The stream read back is the original zero-padded to 4096 bytes when shorter. For a
        // 100-byte stream it is those 100 bytes followed by 3996 zeros.
        padded.resize(std::max<std::size_t>(stream.size(), 4096), 0);
        const std::span<const std::uint8_t> whole = CompoundFile::WholeWorkbookStream(document.data(), document.size());
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), padded.begin(), padded.end())) << c.stream;
        // The stream must start right after the 512-byte header, so the in-place read finds it as
        // one span.
        EXPECT_EQ(whole.data(), document.data() + 512) << c.stream;
        EXPECT_EQ(CompoundFile::ReadWorkbookStream(document.data(), document.size()), padded) << c.stream;
        // Built around the stream where it lies, after room whose bytes do not count: the same.
        std::vector<std::uint8_t> inPlace(CompoundFile::kHeaderRoom, 0xAB);
        inPlace.insert(inPlace.end(), stream.begin(), stream.end());
        // kHeaderRoom bytes of 0xAB stand ahead of the stream. The wrapped result must equal the
        // plain wrap, so whatever those bytes held is overwritten.
        EXPECT_EQ(CompoundFile::WrapWorkbookStreamInPlace(std::move(inPlace)), document) << c.stream;
    }
}

// The stream written after room left for its container holds the same records: the sheets' and
// the shared strings' offsets count from the stream's start.
TEST(WorkbookFile, StreamAfterRoomIsTheStreamItself)
{
    Workbook book = SampleBook();
    Worksheet& sheet = book.Sheet(1);
    for (int row = 0; row < 3000; ++row)
        sheet.SetText(row, 1, "text " + std::to_string(row));
    // 3000 extra texts make the stream large enough that its offsets to sheets and shared strings
    // are not trivial.
    const std::vector<std::uint8_t> alone = BiffWorkbookWriter::Write(book);
    const std::vector<std::uint8_t> after = BiffWorkbookWriter::Write(book, CompoundFile::kHeaderRoom);
    // The stream written after the room must be byte-identical to the one written alone. This
    // holds only if every offset inside it counts from the stream's start and not from the start
    // of the buffer.
    ASSERT_EQ(after.size(), alone.size() + CompoundFile::kHeaderRoom);
    EXPECT_TRUE(std::all_of(after.begin(), after.begin() + CompoundFile::kHeaderRoom, [](auto b) { return b == 0; }));
    EXPECT_TRUE(std::equal(alone.begin(), alone.end(), after.begin() + CompoundFile::kHeaderRoom));
}

TEST(WorkbookFile, CopiesOfASheetKeepTheirOwnCells)
{
    const Workbook book = SampleBook();
    // Copy-constructing a sheet must give it cells of its own. Changing a text and adding a cell
    // beyond the range leave the original's cells as they were.
    Worksheet copy = book.Sheet(0);
    copy.SetText(1, 0, "jiný");
    copy.SetNumber(9, 9, 1.0);
    EXPECT_EQ(book.Sheet(0).TextAt(1, 0), "Žluťoučký kůň úpěl ďábelské ódy");
    EXPECT_EQ(book.Sheet(0).At(9, 9).kind, CellKind::Empty);
    Worksheet assigned("List");
    assigned.SetNumber(0, 0, 2.0);
    // Assigning over a sheet that already held a number replaces its contents with the copy's.
    assigned = copy;
    EXPECT_EQ(assigned.TextAt(1, 0), "jiný");
    // A sheet moved from, and then assigned back into, keeps every cell, both those set after the
    // move and the copy's earlier date value at (1, 2).
    Worksheet moved = std::move(assigned);
    moved.SetNumber(10, 0, 3.0);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.At(10, 0).number, 3.0);
    EXPECT_EQ(assigned.At(1, 2).number, 45000.0);
}

// A file of megabytes, read back: the sheets refer to one table of its shared strings, a text
// added to a sheet afterwards is that sheet's own, a copy of a sheet keeps its texts in another
// workbook, and the workbook read is written to the very bytes of the one it came from.
TEST(WorkbookFile, SheetsOfALargeWorkbookReadShareItsStrings)
{
    Workbook book;
    for (int s = 0; s < 2; ++s)
    {
        Worksheet& sheet = book.AddSheet("List" + std::to_string(s + 1));
        for (int r = 0; r < 25000; ++r)
        {
            sheet.SetText(r, 0, "místnost " + std::to_string(s * 25000 + r));
            sheet.SetText(r, 1, r % 2 ? "kuchyň" : "pokoj");
            sheet.SetNumber(r, 2, r * 0.5);
            sheet.SetBoolean(r, 3, r % 3 == 0);
        }
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath("velky.xls").toStdString();
    WriteWorkbook(book, path);
    Workbook back = ReadWorkbook(path);
    ASSERT_EQ(back.SheetCount(), 2);
    ASSERT_NE(back.Sheet(0).SharedStrings(), nullptr);
    // Both sheets must point to one shared-string table. A null pointer fails at once through the
    // ASSERT_NE.
    EXPECT_EQ(back.Sheet(0).SharedStrings(), back.Sheet(1).SharedStrings());
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 25000; ++r)
            for (int c = 0; c < 4; ++c)
            {
                const Cell& cell = back.Sheet(s).At(r, c);
                const Cell& written = book.Sheet(s).At(r, c);
                ASSERT_EQ(cell.kind, written.kind) << s << "," << r << "," << c;
                ASSERT_EQ(back.Sheet(s).TextOf(cell), book.Sheet(s).TextOf(written)) << s << "," << r << "," << c;
                if (cell.kind == CellKind::Number)
                    ASSERT_EQ(cell.number, written.number) << s << "," << r << "," << c;
                if (cell.kind == CellKind::Boolean)
                    ASSERT_EQ(cell.boolean, written.boolean) << s << "," << r << "," << c;
            }
    // Writing the workbook that was read must give the same bytes as writing the one built in
    // memory, so reading loses and reorders nothing.
    EXPECT_EQ(WorkbookToBytes(back), WorkbookToBytes(book));

    // A text set after the read must reach only its own sheet. The other sheet's cell at the same
    // place, and the untouched cells around it, keep their shared values.
    back.Sheet(0).SetText(0, 1, "chodba");
    back.Sheet(1).SetText(0, 1, "sklep");
    EXPECT_EQ(back.Sheet(0).TextAt(0, 1), "chodba");
    EXPECT_EQ(back.Sheet(1).TextAt(0, 1), "sklep");
    EXPECT_EQ(back.Sheet(1).TextAt(1, 1), "kuchyň");
    Workbook other;
    // Copying the sheet into another workbook and then replacing back with an empty Workbook must
    // leave the copy able to read both its own edited text and the shared text from the file.
    other.AddSheet("Kopie") = back.Sheet(1);
    back = Workbook();
    EXPECT_EQ(other.Sheet(0).TextAt(0, 1), "sklep");
    EXPECT_EQ(other.Sheet(0).TextAt(24999, 0), "místnost 49999");
}

// A sparse workbook read where a full one of the same shape was read and dropped just before
// (its memory taken again for the second): every cell left empty reads empty, no value of the
// first shows through, and each value is the one written.
TEST(WorkbookFile, AWorkbookReadInTheMemoryOfAnotherShowsNoneOfItsCells)
{
    // kMaxRows rows by 8 columns make the full workbook as large as one sheet allows, so that its
    // memory is worth taking again for the second read.
    constexpr int kRows = Worksheet::kMaxRows;
    constexpr int kColumns = 8;
    const auto build = [](bool sparse)
    {
        Workbook book;
        Worksheet& sheet = book.AddSheet("Data");
        // In the sparse sheet, cells with (r + c) divisible by 3 hold text. Otherwise the last
        // column holds -r on rows divisible by 7, so row 7, column 7 holds -7. Every other cell
        // stays empty, and the full sheet had a number there.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (!sparse)
                    sheet.SetNumber(r, c, r * 10.0 + c);
                else if ((r + c) % 3 == 0)
                    sheet.SetText(r, c, "řádek " + std::to_string(r));
                else if (r % 7 == 0 && c == kColumns - 1)
                    sheet.SetNumber(r, c, -r);
        return book;
    };
    QTemporaryDir dir;
    const std::string full = dir.filePath("plny.xls").toStdString();
    const std::string sparse = dir.filePath("ridky.xls").toStdString();
    WriteWorkbook(build(false), full);
    const Workbook written = build(true);
    WriteWorkbook(written, sparse);
    {
        // The inner block ends the first workbook before the sparse one is read. Its last cell is
        // checked so that the full read is known to have filled its memory.
        const Workbook first = ReadWorkbook(full);
        ASSERT_EQ(first.Sheet(0).At(kRows - 1, kColumns - 1).number, (kRows - 1) * 10.0 + kColumns - 1);
    }
    const Workbook back = ReadWorkbook(sparse);
    const Worksheet& sheet = back.Sheet(0);
    const Worksheet& expected = written.Sheet(0);
    // RowEnd must reach kMaxRows, because row kMaxRows - 1 still holds cells in the sparse
    // pattern. Every cell is then compared with the one written, empty kind included.
    EXPECT_EQ(sheet.RowEnd(), kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
        {
            const Cell& cell = sheet.At(r, c);
            const Cell& want = expected.At(r, c);
            ASSERT_EQ(cell.kind, want.kind) << r << "," << c;
            ASSERT_EQ(sheet.TextOf(cell), expected.TextOf(want)) << r << "," << c;
            if (want.kind == CellKind::Number)
            {
                ASSERT_EQ(cell.number, want.number) << r << "," << c;
            }
        }
}
