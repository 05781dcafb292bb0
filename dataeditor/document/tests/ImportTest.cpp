/*
 * Tests the import of foreign tables into new workbook documents: delimited text in several
 * encodings, dBASE III tables read directly or through the Prevod converter, and database files.
 * Each test starts the application through the fixture, writes its input into the fixture's
 * folder, imports it, and compares the grid's texts and the message boxes shown. Some tests also
 * save the result and compare what Xlrd reads back from the saved workbook. Message boxes are
 * cleared before each import, so a count of shown boxes belongs to that import alone.
 */
#include "DocumentFixture.h"

#include "dataeditor/app/LanguageText.h"
#include "dataeditor/document/DbaseConversion.h"
#include "platform/dao/CodePage.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CommonDialogs.h"

namespace
{
class Importing : public DocumentFixture
{
protected:
    // Writes the bytes unchanged, replacing any earlier file. ASSERT_TRUE inside a void helper
    // returns only from the helper, so after a failed open the test goes on and fails on its later
    // checks.
    void Write(const QString& path, const std::string& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    // A dBASE III table in code page 852 with Czech texts, and how python3-dbfread reads it.
    std::string MakeDbase(const QString& path) const
    {
        // The script builds the table with the dbf module, then reads it back with dbfread and
        // prints each record's values joined by '|', one line per record. The returned text is the
        // reference that grids and converter output are compared with.
        return RunPython(R"(
import sys, dbf, dbfread
t = dbf.Table(sys.argv[1], 'NAZEV C(24); CENA N(8,2); POPIS M', dbf_type='db3', codepage='cp852')
t.open(mode=dbf.READ_WRITE)
t.append(('Kotel plynový ČSN', 1520.5, 'Účinnost 92 %, příkon 24 kW'))
t.append(('Těleso deskové', 88, 'Šířka 600 mm'))
t.close()
for rec in dbfread.DBF(sys.argv[1], encoding='cp852'):
    print('|'.join(str(v) for v in rec.values()))
)",
                         {path});
    }
    // A number as the settings write it.
    std::string Number(const char* whole, const char* decimals) const
    {
        // Follows the application's decimal point and adds no thousands separator. With ',' as the
        // decimal point, Number("12", "50") gives "12,50"; callers add the separator themselves
        // for larger values.
        return whole + std::string(1, m_app->decimalPoint) + decimals;
    }
    // Row 0 holds the headers and column 0 the row numbers, so both are skipped. Cells are joined
    // by '|' with none after the last, and each row ends in "\n". An empty cell keeps its
    // separators, as in "Ventil|3,00||navíc".
    static std::string Rows(CSobrelDoc* document)
    {
        std::string lines;
        CGridCtrl& grid = Grid(document);
        for (int r = 1; r < grid.GetRowCount(); ++r)
        {
            for (int c = 1; c < grid.GetColumnCount(); ++c)
                lines += std::string(grid.GetItemText(r, c)) + (c + 1 < grid.GetColumnCount() ? "|" : "");
            lines += "\n";
        }
        return lines;
    }
};
} // namespace

// Uses ';' as the separator. The quoted header "Cena@dbDouble;2" becomes the column name Cena,
// with a type and 2 decimals taken from its suffix, as the checks on column 2 show. The first data
// row has a quoted field holding the separator, and a quoted field holding a line break and
// doubled quotes.
TEST_F(Importing, DelimitedTextWithTypesAndQuotedFieldsBecomesANewWorkbook)
{
    ASSERT_TRUE(Start());
    const QString csv = Folder("ceny.csv");
    // The file is written in CP1250, so the import must recognise that code page on its own.
    Write(csv, CodePage::FromUtf8("Název;\"Cena@dbDouble;2\";Poznámka\n\"Kotel; plynový\";12,5;\"dva\nřádky \"\"x\"\"\"\n"
                                  "Ventil;3;;navíc\n",
                                  "CP1250"));
    // The ";" argument answers the separator question that the cancel test leaves unanswered.
    CSobrelDoc* document = ImportFile(csv, ";");
    ASSERT_NE(document, nullptr);
    // The table name is the file's base name with '$' appended, e.g. "ceny.csv" gives "ceny$".
    EXPECT_EQ(document->tableName, "ceny$");
    // An imported document is new and unsaved: it is marked modified and is not backed by a file.
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(document->fileBacked);
    EXPECT_EQ(Grid(document).GetItemText(0, 2), "Cena");
    EXPECT_EQ(document->View()->ColumnInfo(2)->type, 7);
    EXPECT_EQ(document->View()->ColumnInfo(2)->decimals, 2);
    EXPECT_EQ(document->View()->ColumnInfo(1)->type, 12);
    EXPECT_EQ(document->View()->ColumnInfo(4)->type, 10); // a column a row added
    // Numbers of the number column in its form, with the settings' separators.
    EXPECT_EQ(Rows(document), "Kotel; plynový|" + Number("12", "50") + "|dva\nřádky \"x\"|\nVentil|" + Number("3", "00") +
                                  "||navíc\n");

    const QString saved = Folder("ceny.xls");
    ASSERT_TRUE(document->DoSave(saved.toUtf8().constData()));
    const std::string sheets = Xlrd(saved);
    // In the saved workbook the sheet is named "ceny" without '$'. The price is stored as the
    // number 12.5, not as its displayed text, and the line break comes back as an escaped \n.
    EXPECT_NE(sheets.find("ceny|'Kotel; plynový'|12.5|'dva\\nřádky \"x\"'"), std::string::npos) << sheets;
}

// A text holding the symbol for null (U+2400) itself, which a cell shows alike with a NUL, goes
// into the workbook as it was read.
TEST_F(Importing, ATextsSymbolForNullIsSavedAsItself)
{
    ASSERT_TRUE(Start());
    const QString csv = Folder("znaky.csv");
    // The UTF-8 byte-order mark makes the file read as UTF-8, so U+2400 arrives as one character.
    Write(csv, "\xEF\xBB\xBFZnak\na\u2400b\n");
    CSobrelDoc* document = ImportFile(csv, ";");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Rows(document), "a\u2400b\n");
    const QString saved = Folder("znaky.xls");
    ASSERT_TRUE(document->DoSave(saved.toUtf8().constData()));
    const std::string sheets = Xlrd(saved);
    // The saved cell still holds U+2400 and not a NUL character.
    EXPECT_NE(sheets.find("znaky|'a\u2400b'\n"), std::string::npos) << sheets;
}

TEST_F(Importing, CancelAtTheSeparatorEndsTheImportSilently)
{
    ASSERT_TRUE(Start());
    const QString csv = Folder("ceny.csv");
    Write(csv, "a;b\n1;2\n");
    MessageBoxes::ClearShown();
    // Without a separator argument the separator question is cancelled. The import must then
    // return null and show no message at all.
    EXPECT_EQ(ImportFile(csv), nullptr);
    EXPECT_TRUE(MessageBoxes::Shown().empty());
}

TEST_F(Importing, DbaseTableInCp852ComesThroughTheConverter)
{
    // Provide puts the Prevod converter in place for this run, so the import goes through it; the
    // next test leaves it out.
    Provide({"Prevod"});
    ASSERT_TRUE(Start());
    const QString table = Folder("kotle.dbf");
    const std::string expected = MakeDbase(table);
    CSobrelDoc* document = ImportFile(table);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->tableName, "kotle$");
    // 1520.5 is displayed with a thousands separator and two decimals: "1", the separator, then
    // "520", the decimal point and "50".
    const std::string price = "1" + std::string(m_app->thousandSeparator) + Number("520", "50");
    EXPECT_EQ(Rows(document), "Kotel plynový ČSN|" + price + "|Účinnost 92 %, příkon 24 kW\n"
                              "Těleso deskové|" + Number("88", "00") + "|Šířka 600 mm\n");
    // Checks the reference reading itself, so a failure here points at the table maker and not at
    // the import.
    EXPECT_EQ(expected, "Kotel plynový ČSN|1520.5|Účinnost 92 %, příkon 24 kW\n"
                        "Těleso deskové|88.0|Šířka 600 mm\n");
    ASSERT_TRUE(document->DoSave(Folder("kotle.xls").toUtf8().constData()));
    // The saved value is the number 1520.5, whatever the display separators are.
    EXPECT_NE(Xlrd(Folder("kotle.xls")).find("kotle|'Kotel plynový ČSN'|1520.5"), std::string::npos);
}

TEST_F(Importing, WithoutAConverterOrWhenItWritesNothingTheCopyIsRead)
{
    ASSERT_TRUE(Start());
    const QString table = Folder("kotle.dbf");
    MakeDbase(table);
    // No converter is provided here, so the import must read the table without one.
    CSobrelDoc* document = ImportFile(table);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Grid(document).GetItemText(1, 1), "Kotel plynový ČSN");
    Stop();

    // The script exits with 0 and writes no output file. The import must still succeed, and the
    // owner-only execute permission lets the application run the script.
    Write(ProgramFile("Prevod"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(ProgramFile("Prevod"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(Start());
    document = ImportFile(table);
    ASSERT_NE(document, nullptr);
    // Checking the second record shows the whole table was read, not only its first row.
    EXPECT_EQ(Grid(document).GetItemText(2, 1), "Těleso deskové");
}

TEST_F(Importing, AccessMeansTheEnginesDatabaseFileAndARealMdbFails)
{
    ASSERT_TRUE(Start());
    const QString database = Folder("ceník.mdb");
    // Builds a database file holding the table "Ceny" with one row. The value "99,5" is later
    // shown in the settings' number form as 99,50.
    ASSERT_TRUE(MakeDatabase(database, "Ceny", {{"Název", 10, 50, -2}, {"Cena", 7, 8, 2}}, {{"Radiátor", "99,5"}}));
    CSobrelDoc* document = ImportFile(database);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->tableName, "Ceny$");
    EXPECT_EQ(Rows(document), "Radiátor|" + Number("99", "50") + "\n");
    // The document is not tied to the database file it came from: its path name stays empty.
    EXPECT_TRUE(document->GetPathName().IsEmpty());

    const QString real = Folder("opravdová.mdb");
    // The file starts with a recognisable header but is otherwise zeros. The message must contain
    // the Czech "could not be opened" text after some leading text (Find > 0), not at its start.
    Write(real, std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(2000, '\0'));
    MessageBoxes::ClearShown();
    EXPECT_EQ(ImportFile(real), nullptr);
    EXPECT_TRUE(LastMessage().Find("se nepodařilo otevřít") > 0) << LastMessage();
}

// Runs the converter directly in the test folder, without starting the application, and reads its
// output with cp1250. Matching the cp852 reference shows the texts were recoded. The second half
// checks that a converter that never ends does not block the import.
TEST_F(Importing, ConverterWritesTheTextsInCp1250AndIsEndedWhenItHangs)
{
    const QString table = Folder("kotle.dbf");
    const std::string expected = MakeDbase(table);
    QProcess converter;
    converter.setWorkingDirectory(Folder(""));
    converter.start(QStringLiteral(KALVENROD_BIN_DIR "/Prevod"), {"-uL", "kotle.dbf", "prevedeno.dbf"});
    ASSERT_TRUE(converter.waitForFinished(10000));
    EXPECT_EQ(converter.exitCode(), 0);
    // The converted file's header byte at offset 29 must hold 0xC8.
    EXPECT_EQ(Bytes(Folder("prevedeno.dbf")).at(29), char(0xC8));
    EXPECT_EQ(RunPython(R"(
import sys, dbfread
for rec in dbfread.DBF(sys.argv[1], encoding='cp1250'):
    print('|'.join(str(v) for v in rec.values()))
)",
                        {Folder("prevedeno.dbf")}),
              expected);

    // exec makes sleep replace the shell, so ending the started process ends the sleep too.
    Write(Folder("hang.sh"), "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(Folder("hang.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CData data;
    data.m_bShowErrors = FALSE;
    // With a hanging program ConvertDbaseFile must give up within its limit of 300, return an
    // empty string and leave data closed.
    EXPECT_EQ(ConvertDbaseFile(data, table.toUtf8().constData(), "-uL", Folder("hang.sh").toUtf8().constData(), 300),
              "");
    EXPECT_FALSE(data.IsOpen());
}

namespace
{
// The text as UTF-16 units, little or big endian, after its byte-order mark.
std::string Utf16(const std::string& utf8, bool bigEndian)
{
    // Going through QString yields UTF-16 code units, so a character beyond the BMP such as 𝄞
    // becomes two surrogate units. Each unit is split into its high and low byte and written in
    // the chosen order: 'a' (0x0061) gives "61 00" little endian and "00 61" big endian.
    const std::u16string units = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU16String();
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : units)
    {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}
} // namespace

TEST_F(Importing, TextIsReadInEveryEncodingItsMarkOrBytesName)
{
    // CR LF line ends and a character outside the BMP test both the decoding and the line
    // splitting.
    const std::string text = "Název;Cena\r\nKotel plynový ČSN;12,5\r\nŠoupě 𝄞;3\r\n";
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"UTF-16 LE", Utf16(text, false)},
                 {"UTF-16 BE", Utf16(text, true)},
                 {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
                 {"UTF-8", text},
                 {"CP1250", CodePage::FromUtf8("Název;Cena\nKotel plynový ČSN;12,5\nŠoupě ?;3\n", "CP1250")}};
    ASSERT_TRUE(Start());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString csv = Folder("ceny.csv");
        // Each case overwrites the same file.
        Write(csv, c.bytes);
        MessageBoxes::ClearShown();
        CSobrelDoc* document = ImportFile(csv, ";");
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(MessageBoxes::Shown().empty()) << LastMessage();
        EXPECT_EQ(Grid(document).GetItemText(0, 1), "Název");
        const std::string third = std::string(c.name) == "CP1250" ? "Šoupě ?|3\n" : "Šoupě 𝄞|3\n";
        // A column without a type suffix keeps "12,5" exactly as written.
        EXPECT_EQ(Rows(document), "Kotel plynový ČSN|12,5\n" + third);
        // Each case closes its document, so the next import starts with no document of the same
        // name open.
        document->OnCloseDocument();
    }
}

TEST_F(Importing, TextThatIsNoTextIsRefusedNamingWhy)
{
    using namespace std::string_literals;
    const struct
    {
        const char* name;
        std::string bytes;
        const char* message; // a part of the message shown
    } cases[] = {
        {"UTF-16 LE cut in a unit", Utf16("a;b\n1;2\n", false) + "x", "začíná značkou UTF-16"},
        {"UTF-16 LE with a lone low surrogate", "\xFF\xFE" "a\0;\0\x00\xDC"s, "začíná značkou UTF-16"},
        {"UTF-16 BE with a high surrogate at its end", "\xFE\xFF\0a\0;\xD8\x00"s, "začíná značkou UTF-16"},
        {"a NUL inside a field of line 3", "a;b\n1;2\n3\0x;4\n"s, "řádek 3 obsahuje znak NUL"},
        {"a NUL inside a quoted field after CR line ends", "a;b\r\"1\r2\";3\r\"4\0\";5\r"s, "řádek 4 obsahuje znak NUL"},
        {"UTF-16 without its mark", "a\0;\0b\0\n\0"s, "řádek 1 obsahuje znak NUL"},
        {"UTF-16 holding U+0000 in line 2", Utf16("a;b\n", false) + "1\0\0\0"s, "řádek 2 obsahuje znak NUL"},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString csv = Folder("vadný.csv");
        Write(csv, c.bytes);
        MessageBoxes::ClearShown();
        const int before = m_app->GetOpenDocumentCount();
        EXPECT_EQ(ImportFile(csv, ";"), nullptr);
        // A refused import must leave the number of open documents as it was.
        EXPECT_EQ(m_app->GetOpenDocumentCount(), before);
        ASSERT_EQ(MessageBoxes::Shown().size(), 1u); // the reason alone, not "could not be opened" too
        EXPECT_GE(LastMessage().Find(c.message), 0) << LastMessage();
        // The message must name the refused file by its full path.
        EXPECT_GE(LastMessage().Find(csv.toUtf8().constData()), 0) << LastMessage();
    }
}

TEST_F(Importing, ATableWiderThanAWorkbookSheetIsLoadedWithAWarning)
{
    const struct
    {
        int columns;
        bool warned;
    } cases[] = {{256, false}, {257, true}, {300, true}};
    ASSERT_TRUE(Start());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.columns);
        std::string header, row;
        for (int i = 0; i < c.columns; ++i)
        {
            // Builds the header "S1;S2;…" and a data row of 0 to columns-1, so the last cell must
            // read columns-1.
            header += (i ? ";S" : "S") + std::to_string(i + 1);
            row += (i ? ";" : "") + std::to_string(i);
        }
        const QString csv = Folder("široká.csv");
        Write(csv, header + "\n" + row + "\n");
        MessageBoxes::ClearShown();
        CSobrelDoc* document = ImportFile(csv, ";");
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->View()->columnCount, c.columns);
        EXPECT_EQ(Grid(document).GetItemText(1, c.columns), std::to_string(c.columns - 1).c_str());
        if (c.warned)
        {
            ASSERT_EQ(MessageBoxes::Shown().size(), 1u);
            CString expected;
            expected.Format(LanguageText(IDS_IMPORT_TOO_MANY_COLUMNS), c.columns);
            EXPECT_EQ(LastMessage(), expected);
            // The warning names the limit of 256 columns as well as the count found.
            EXPECT_GE(LastMessage().Find("256"), 0) << LastMessage();
        }
        else
            EXPECT_TRUE(MessageBoxes::Shown().empty()) << LastMessage();
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

TEST_F(Importing, ATableLongerThanAWorkbookSheetIsLoadedWithAWarning)
{
    const struct
    {
        int rows;
        bool warned;
    } cases[] = {{65535, false}, {65536, true}};
    ASSERT_TRUE(Start());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rows);
        std::string text = "Kód;Cena\n";
        for (int r = 1; r <= c.rows; ++r)
            text += "K" + std::to_string(r) + ";" + std::to_string(r % 1000) + "\n";
        const QString csv = Folder("dlouhá.csv");
        Write(csv, text);
        MessageBoxes::ClearShown();
        CSobrelDoc* document = ImportFile(csv, ";");
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->View()->rowCount, c.rows);
        EXPECT_EQ(Grid(document).GetItemText(c.rows, 1), ("K" + std::to_string(c.rows)).c_str());
        // Column 0 holds the row number, which must equal the count of data rows at the last row.
        EXPECT_EQ(Grid(document).GetItemText(c.rows, 0), std::to_string(c.rows).c_str());
        if (c.warned)
        {
            ASSERT_EQ(MessageBoxes::Shown().size(), 1u);
            CString expected;
            expected.Format(LanguageText(IDS_IMPORT_TOO_MANY_ROWS), c.rows);
            EXPECT_EQ(LastMessage(), expected);
            // The limit appears with a space as the thousands separator, as "65 535".
            EXPECT_GE(LastMessage().Find("65 535"), 0) << LastMessage();
        }
        else
            EXPECT_TRUE(MessageBoxes::Shown().empty()) << LastMessage();
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

// A UTF-8 file with some lines in CP1250 is decoded line by line, and one message names the first
// such line. Each case imports fully and shows exactly one box.
TEST_F(Importing, AUtf8FileWithLinesInCp1250IsReadLineByLineNamingTheFirstSuchLine)
{
    const auto cp1250 = [](const char* text) { return CodePage::FromUtf8(text, "CP1250"); };
    const struct
    {
        const char* name;
        std::string bytes;
        int line;
        const char* rows;
    } cases[] = {
        {"line 3 written in CP1250", "Název;Cena\nŽluťoučký kůň;1\n" + cp1250("Ďábelské ódy;2\n") + "Šroubení;3\n", 3,
         "Žluťoučký kůň|1\nĎábelské ódy|2\nŠroubení|3\n"},
        {"UTF-8 mark, CR LF ends, the only accents in CP1250",
         "\xEF\xBB\xBFNazev;Cena\r\nKotel;1\r\n" + cp1250("Žluťoučký;2\r\nÚhel;3\r\n"), 3,
         "Kotel|1\nŽluťoučký|2\nÚhel|3\n"},
        {"CR ends and a quoted field over two lines before it",
         "Název;Cena\r\"Kůň\rbílý\";1\r" + cp1250("Žluť;2\r"), 4, "Kůň\rbílý|1\nŽluť|2\n"},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString csv = Folder("smíšený.csv");
        Write(csv, c.bytes);
        MessageBoxes::ClearShown();
        CSobrelDoc* document = ImportFile(csv, ";");
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(Rows(document), c.rows);
        ASSERT_EQ(MessageBoxes::Shown().size(), 1u);
        CString expected;
        expected.Format(LanguageText(IDS_IMPORT_CP1250_LINES), csv.toUtf8().constData(), c.line);
        EXPECT_EQ(LastMessage(), expected);
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

namespace
{
// A dBASE III table of three rows made by python3-dbf (NAZEV C, CENA N(8,2), DATUM D, POPIS M,
// its memo file beside it), then spoilt as the case says: "number" writes 1e999 into CENA of
// row 2, "date" 99999999 into DATUM of row 1, "memo pointer" points POPIS of row 2 to block 99,
// "no memo file" removes the memo file, "cut" ends the file inside DATUM of row 3.
void MakeSpoiltDbase(const QString& path, const char* spoilt)
{
    // The script reads the header length from bytes 8–9 and the record length from bytes 10–11,
    // both little endian. field walks the 32-byte descriptors from offset 32 up to the 0x0D
    // terminator, summing widths from 1 to skip the deletion flag. put right-aligns the text in
    // the field's width. Several spoilings can be joined with '+'.
    RunPython(R"(
import sys, os, datetime, dbf
path, spoilt = sys.argv[1], sys.argv[2].split('+')
t = dbf.Table(path, 'NAZEV C(24); CENA N(8,2); DATUM D; POPIS M', dbf_type='db3', codepage='cp1250')
t.open(mode=dbf.READ_WRITE)
t.append(('Kotel plynový', 1520.5, datetime.date(2024, 3, 1), 'Účinnost 92 %'))
t.append(('Těleso deskové', 88, datetime.date(2024, 3, 2), 'Šířka 600 mm'))
t.append(('Ventil', 12, datetime.date(2024, 3, 3), 'Rohový'))
t.close()
data = bytearray(open(path, 'rb').read())
header, length = data[8] | data[9] << 8, data[10] | data[11] << 8
def field(name):
    at, offset = 32, 1
    while data[at] != 0x0D:
        if bytes(data[at:at + 11]).split(b'\0')[0].decode() == name:
            return offset, data[at + 16]
        offset += data[at + 16]
        at += 32
def put(row, name, text):
    offset, size = field(name)
    start = header + (row - 1) * length + offset
    data[start:start + size] = text.rjust(size).encode()
if 'number' in spoilt: put(2, 'CENA', '1e999')
if 'date' in spoilt: put(1, 'DATUM', '99999999')
if 'memo pointer' in spoilt: put(2, 'POPIS', '99')
if 'cut' in spoilt: del data[header + 2 * length + field('DATUM')[0] + 3:]
open(path, 'wb').write(data)
if 'no memo file' in spoilt: os.remove(path[:-4] + '.dbt')
)",
              {path, spoilt});
}
} // namespace

TEST_F(Importing, ADbaseValueThatCannotBeReadIsNamedOnceByRowAndField)
{
    const QString table = Folder("kotle.dbf");
    const CString path = table.toUtf8().constData();
    // The memo path is built to be named in the missing-memo message.
    const CString memo = Folder("kotle.dbt").toUtf8().constData();
    // The messages come from the language pack, which the start loads.
    Provide({"Prevod"});
    ASSERT_TRUE(Start());
    const auto message = [](UINT id, auto... arguments) {
        CString text;
        text.Format(LanguageText(id), arguments...);
        return text;
    };
    // The count passed to more is the number of problems found: three missing memos in one case,
    // two problems in number+date. Only the first problem in reading order is named.
    const auto more = [&](int count) { return message(IDS_DBASE_MORE_PROBLEMS, count); };
    const struct
    {
        const char* spoilt;
        CString message; // empty: none
        int row, column;  // the cell left empty
    } cases[] = {
        {"nothing", "", 0, 0},
        {"number", message(IDS_DBASE_NOT_A_NUMBER, LPCTSTR(path), 2, "CENA", "1e999"), 2, 2},
        {"date", message(IDS_DBASE_NOT_A_DATE, LPCTSTR(path), 1, "DATUM", "99999999"), 1, 3},
        {"memo pointer", message(IDS_DBASE_MEMO_OUTSIDE, LPCTSTR(path), 2, "POPIS", "99"), 2, 4},
        {"no memo file", message(IDS_DBASE_NO_MEMO_FILE, LPCTSTR(path), LPCTSTR(memo), 1, "POPIS") + more(3), 1, 4},
        {"cut", message(IDS_DBASE_RECORD_CUT, LPCTSTR(path), 3, "DATUM"), 3, 3},
        {"number+date", message(IDS_DBASE_NOT_A_DATE, LPCTSTR(path), 1, "DATUM", "99999999") + more(2), 2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spoilt);
        // Both files are removed first, so each case builds its table from scratch and no removed
        // memo or cut table carries over.
        QFile::remove(table);
        QFile::remove(Folder("kotle.dbt"));
        MakeSpoiltDbase(table, c.spoilt);
        MessageBoxes::ClearShown();
        CSobrelDoc* document = ImportFile(table);
        ASSERT_NE(document, nullptr);
        CGridCtrl& grid = Grid(document);
        // Every row is there, with what could be read of it.
        ASSERT_EQ(grid.GetRowCount(), 4);
        EXPECT_EQ(grid.GetItemText(3, 1), "Ventil");
        EXPECT_EQ(grid.GetItemText(3, 2), Number("12", "00").c_str());
        if (c.message.IsEmpty())
        {
            EXPECT_TRUE(MessageBoxes::Shown().empty()) << LastMessage();
            EXPECT_EQ(grid.GetItemText(2, 4), "Šířka 600 mm");
        }
        else
        {
            ASSERT_EQ(MessageBoxes::Shown().size(), 1u);
            EXPECT_EQ(LastMessage(), c.message);
            // Only the unreadable cell is left empty; the rest of its row is kept.
            EXPECT_EQ(grid.GetItemText(c.row, c.column), "");
        }
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

namespace
{
// A dBASE III table of two fields, NAZEV C(10) and CENA N(8,2), and one record; the header's
// lengths as given (a sound table: header 97, record 19).
std::string Dbase(int headerLength, int recordLength, char version = 0x03)
{
    // The lengths are written little endian in bytes 8–9 and 10–11. Two 32-byte descriptors and
    // the 0x0D terminator make 32 + 64 + 1 = 97 header bytes. The deletion flag plus 10 plus 8
    // makes 19 record bytes, so a sound file has 97 + 19 + 1 = 117 bytes.
    std::string header(32, '\0');
    header[0] = version;
    header[1] = 124, header[2] = 1, header[3] = 1;
    header[4] = 1; // one record
    header[8] = char(headerLength & 0xFF), header[9] = char(headerLength >> 8);
    header[10] = char(recordLength & 0xFF), header[11] = char(recordLength >> 8);
    const auto field = [](const char* name, char type, int length, int decimals) {
        std::string descriptor(32, '\0');
        // Only the name's characters are copied; the zeroed descriptor leaves it NUL-padded.
        descriptor.replace(0, std::strlen(name), name);
        descriptor[11] = type;
        descriptor[16] = char(length);
        descriptor[17] = char(decimals);
        return descriptor;
    };
    // The record is a space (not deleted), "Kotel" padded to 10, and "12.50" right-aligned in 8,
    // followed by the end-of-file byte 0x1A.
    return header + field("NAZEV", 'C', 10, 0) + field("CENA", 'N', 8, 2) + "\x0D" + " Kotel        12.50" + "\x1A";
}
} // namespace

// Every import that is refused says why: the header field of a damaged dBASE table (whose
// lengths do not fit the file), or what the file is instead of a table.
TEST_F(Importing, EveryRefusedImportNamesItsCause)
{
    const std::string damaged = "Tabulka dBASE je poškozená: ";
    const struct
    {
        const char* name;
        const char* file;
        std::string bytes; // none: a folder of that name
        std::string cause;
    } cases[] = {
        {"a header length of 1", "kotle.dbf", Dbase(1, 19),
         damaged + "délka hlavičky (bajty 8 a 9 hlavičky) je 1, popisy jejích 2 polí však zabírají 97 bajtů."},
        {"a header longer than the file", "kotle.dbf", Dbase(60000, 19),
         damaged + "délka hlavičky (bajty 8 a 9 hlavičky) je 60000, soubor však má jen 117 bajtů."},
        {"a record shorter than its fields", "kotle.dbf", Dbase(97, 5),
         damaged + "délka záznamu (bajty 10 a 11 hlavičky) je 5, jeho pole s příznakem smazání však zabírají 19 "
                   "bajtů."},
        {"no field described", "kotle.dbf", Dbase(97, 19).substr(0, 32) + "\x0D" + std::string(20, ' '),
         damaged + "hlavička nepopisuje žádné pole."},
        {"a table of another version", "kotle.dbf", Dbase(97, 19, 0x30),
         "Soubor není tabulka dBASE III: první bajt hlavičky (verze) je 48, tabulka dBASE III má 3 nebo 131."},
        {"a header cut short", "kotle.dbf", Dbase(97, 19).substr(0, 20),
         damaged + "soubor má jen 20 bajtů, hlavička tabulky dBASE III jich má nejméně 33."},
        {"a folder named as a dBASE table", "složka.dbf", {}, "není to obyčejný soubor"},
        {"a folder named as a text table", "složka.csv", {}, "není to obyčejný soubor"},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString path = Folder(c.file);
        // Removes any folder or file left at the path by an earlier case, so each case starts with
        // nothing there.
        QDir(path).removeRecursively();
        QFile::remove(path);
        // An empty byte string stands for a case that needs a folder at the path instead of a
        // file.
        if (c.bytes.empty())
            ASSERT_TRUE(QDir().mkpath(path));
        else
            Write(path, c.bytes);
        MessageBoxes::ClearShown();
        const int before = m_app->GetOpenDocumentCount();
        EXPECT_EQ(ImportFile(path, ";"), nullptr);
        EXPECT_EQ(m_app->GetOpenDocumentCount(), before);
        ASSERT_EQ(MessageBoxes::Shown().size(), 1u) << LastMessage();
        const CString opening = CString("Soubor ") + path.toUtf8().constData() + " se nepodařilo otevřít: ";
        // Here the message must begin with the opening text (Find == 0), followed by the cause.
        EXPECT_EQ(LastMessage().Find(opening), 0) << LastMessage();
        EXPECT_GE(LastMessage().Find(c.cause.c_str()), 0) << LastMessage();
    }
    // The sound table of the same making is read.
    Write(Folder("kotle.dbf"), Dbase(97, 19));
    MessageBoxes::ClearShown();
    CSobrelDoc* document = ImportFile(Folder("kotle.dbf"));
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(MessageBoxes::Shown().empty()) << LastMessage();
    EXPECT_EQ(Rows(document), "Kotel|" + Number("12", "50") + "\n");
}

// A long field, its lines ended with CR LF, comes in whole, each line break a line feed.
TEST_F(Importing, ALongFieldWithManyLinesComesInWhole)
{
    std::string field, expected;
    // 100000 lines make a field of well over a megabyte. Each CR LF inside the quotes must become
    // a single LF, unlike the lone CR kept in the mixed-encoding test.
    for (int line = 0; line < 100000; ++line)
    {
        field += "řádek " + std::to_string(line) + "\r\n";
        expected += "řádek " + std::to_string(line) + "\n";
    }
    ASSERT_TRUE(Start());
    const QString csv = Folder("dlouhé pole.csv");
    Write(csv, "Název;Popis\nKotel;\"" + field + "\"\n");
    CSobrelDoc* document = ImportFile(csv, ";");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(std::string(Grid(document).GetItemText(1, 2)), expected);
}
