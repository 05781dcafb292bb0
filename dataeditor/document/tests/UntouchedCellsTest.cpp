// Cells that nobody edited are saved as they were, through the editor's commands: texts among
// numbers and numbers among texts, amounts of more than four decimals and beyond the currency's
// range, empty yes/no cells, and the formats of dates, moments, times of day, durations,
// percentages and exponents. The catalogue is written by python3-xlwt, by gnumeric and by
// LibreOffice; the editor opens its price list through the table choice, a cell of another row is
// edited by the Fill command or by a paste, and the table is saved and saved as a new workbook.
// python3-xlrd reads every cell back (type, value and format string) and gnumeric's ssconvert
// shows it in CSV as before. An edited cell goes through its column's rule.
#include "DocumentFixture.h"
#include "SpreadsheetView.h"

#include "dataeditor/app/LanguageText.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace
{
// The price list "Ceník" (rows 1 to 12) and a sheet of notes beside it. Column by column:
// names; prices with "na dotaz" among them; outputs with texts and a text "7" among them; a
// mixed column of texts with numbers at its top and in its middle; amounts in crowns, of more
// than four decimals and beyond the currency's range; yes/no cells, some empty; dates, moments,
// times of day, durations, percentages and numbers in exponent form.
const char* const kCatalogue = R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
notes = book.add_sheet('Poznámky')
notes.write(0, 0, 'Platnost'); notes.write(1, 0, 45366, xlwt.easyxf(num_format_str='D.M.YYYY'))
notes.write(0, 1, 'Sleva'); notes.write(1, 1, 0.05, xlwt.easyxf(num_format_str='0%'))
s = book.add_sheet('Ceník')
heads = ['Název', 'Cena;2', 'Výkon;0', 'Směs', 'Kč', 'Ano', 'Datum', 'Kdy', 'Čas', 'Trvání', 'Podíl', 'Exp']
styles = {'Kč': '#,##0.00 "Kč"', 'Datum': 'D.M.YYYY', 'Kdy': 'D.M.YYYY H:MM:SS', 'Čas': 'H:MM', 'Trvání': '[H]:MM',
          'Podíl': '0.0%', 'Exp': '0.00E+00'}
columns = {
    'Název': ['Radiátor %d' % r for r in range(12)],
    'Cena;2': [12.5, 99, 1234.56, 0.1, 7, 'na dotaz', 18.25, 3, 4, 5, 'na dotaz', 6],
    'Výkon;0': [500, 'neuvedeno', 750, '7', 1000, 'viz list', 1200, 1500, 1800, 2000, 2200, 2400],
    'Směs': [1.5, 'n/a', 'x', 'y', 'z', 2, 'w', 'v', 'u', 't', 3.25, 's'],
    'Kč': [12.5, 12.34567, 0.00005, 1e15, 922337203685477.6, 99.9, -4.125, 1, 2, 3, 4, 5],
    'Ano': [True, None, False, None, True, True, False, None, True, False, True, None],
    'Datum': [45366, 45367, 45368, 45369, 45370, 45371, 45372, 45373, 45374, 45375, 45376, 45377],
    'Kdy': [45366.0611, 45366.5, 45367.25, 45368, 45369.999988426, 45370.1, 45371, 45372, 45373, 45374, 45375, 45376],
    'Čas': [0.5, 0.75, 0.0611, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5],
    'Trvání': [1.75, 0.5, 42, 2, 3, 4, 5, 6, 7, 8, 9, 10],
    'Podíl': [0.125, 0.5, 1, 0.0625, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9],
    'Exp': [12345.678, 1e-7, 6.02e23, 1, 2, 3, 4, 5, 6, 7, 8, 9],
}
for c, head in enumerate(heads):
    s.write(0, c, head)
    style = xlwt.easyxf(num_format_str=styles.get(head, 'General'))
    for r, value in enumerate(columns[head]):
        if value is not None:
            s.write(r + 1, c, value, style)
book.save(sys.argv[1])
)";

enum class Writer
{
    Xlwt,
    Gnumeric,
    LibreOffice
};

const char* WriterName(Writer writer)
{
    switch (writer)
    {
    case Writer::Xlwt: return "python3-xlwt";
    case Writer::Gnumeric: return "gnumeric";
    default: return "LibreOffice";
    }
}

// Runs a program to its end; false (with what it said) when it failed.
::testing::AssertionResult Ran(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return ::testing::AssertionFailure() << program.toStdString() << " failed: "
                                             << process.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

class UntouchedCells : public DocumentFixture
{
public:
    // The catalogue as each program writes it, made once for all the cases, read under the Czech
    // settings.
    static void SetUpTestSuite()
    {
        UserLocale::SetCurrent(UserLocale::Czech());
        s_written = std::make_unique<QTemporaryDir>();
        const QString xlwt = s_written->filePath("xlwt.xls");
        RunPython(kCatalogue, {xlwt});
        const QString gnumeric = s_written->filePath("gnumeric.xls");
        ASSERT_TRUE(Ran("ssconvert", {"--export-type=Gnumeric_Excel:excel_biff8", xlwt, gnumeric}));
        // LibreOffice writes the workbook it opened into a folder of its own, with a profile of
        // its own.
        const QString office = s_written->filePath("libreoffice");
        ASSERT_TRUE(Ran("soffice", {"-env:UserInstallation=file://" + s_written->filePath("profile"), "--headless",
                                    "--convert-to", "xls:MS Excel 97", "--outdir", office, xlwt}));
        ASSERT_TRUE(QFile::rename(office + "/xlwt.xls", s_written->filePath("libreoffice.xls")));
    }
    static void TearDownTestSuite()
    {
        s_written.reset();
        UserLocale::ResetToSystem();
    }

    static QString WrittenBy(Writer writer)
    {
        switch (writer)
        {
        case Writer::Xlwt: return s_written->filePath("xlwt.xls");
        case Writer::Gnumeric: return s_written->filePath("gnumeric.xls");
        default: return s_written->filePath("libreoffice.xls");
        }
    }

    // The editor on the catalogue as the program wrote it, its price list opened through the
    // table choice.
    CSobrelView* OpenCatalogue(Writer writer)
    {
        QFile::remove(m_path);
        if (!QFile::copy(WrittenBy(writer), m_path) || !Start())
            return nullptr;
        CSobrelDoc* document = Open("Ceník");
        return m_view = document ? document->View() : nullptr;
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }
    void SaveAs(const QString& path)
    {
        CommonDialogScript::AnswerNext(IDOK, path.toUtf8().constData());
        Command(ID_FILE_SAVE_AS);
    }
    // The text pasted into one cell, as the user's clipboard holds it.
    void Paste(int row, int col, const char* text)
    {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        FocusCell(m_view, row, col);
        Command(ID_EDIT_PASTE);
    }
    CString Cell(int row, int col) const { return m_view->Grid()->GetItemText(row, col); }
    // The table saved (the document unmodified after it) and its price list as other programs
    // see it.
    SpreadsheetView SaveAndView()
    {
        Command(ID_FILE_SAVE);
        EXPECT_FALSE(m_view->Document()->IsModified()) << LastBox();
        return ViewOfSheet(m_path, "Ceník");
    }
    CString LastBox() const
    {
        return ScriptedAnswers::ShownBoxes().empty() ? CString() : ScriptedAnswers::ShownBoxes().back().text;
    }

    // Every cell of the sheet but the one edited (row and column of the sheet) reads and shows
    // after as it did before.
    static void ExpectSameButEdited(const SpreadsheetView& before, const SpreadsheetView& after, int editedRow,
                                    int editedCol)
    {
        std::set<std::pair<int, int>> places;
        for (const auto& [place, cell] : before.cells)
            places.insert(place);
        for (const auto& [place, cell] : after.cells)
            places.insert(place);
        for (const auto& [row, col] : places)
        {
            if (row != editedRow || col != editedCol)
                EXPECT_EQ(after.CellAt(row, col), before.CellAt(row, col)) << "row " << row << " column " << col;
        }
        ASSERT_EQ(after.shown.size(), before.shown.size());
        for (int row = 0; row < int(before.shown.size()); ++row)
            for (int col = 0; col < int(before.shown[std::size_t(row)].size()); ++col)
            {
                if (row != editedRow || col != editedCol)
                    EXPECT_EQ(after.ShownAt(row, col), before.ShownAt(row, col)) << "row " << row << " column " << col;
            }
        EXPECT_EQ(after.datemode, before.datemode);
    }

    CSobrelView* m_view = nullptr;
    static std::unique_ptr<QTemporaryDir> s_written;
};

std::unique_ptr<QTemporaryDir> UntouchedCells::s_written;

// The columns of the price list, 0-based in the sheet (the grid's are one further).
enum Column
{
    kName,
    kPrice,
    kOutput,
    kMixed,
    kCrowns,
    kYesNo,
    kDate,
    kMoment,
    kTime,
    kDuration,
    kShare,
    kExponent
};
} // namespace

// Each program's catalogue, edited in one row by the Fill command or by a paste, saved, then
// saved as a new workbook: every other cell reads and shows as it did, the sheet of notes too.
TEST_F(UntouchedCells, EveryCellButTheEditedOneIsSavedAsItWas)
{
    for (const Writer writer : {Writer::Xlwt, Writer::Gnumeric, Writer::LibreOffice})
        for (const bool byPaste : {false, true})
        {
            SCOPED_TRACE(std::string(WriterName(writer)) + (byPaste ? ", pasted" : ", filled"));
            const SpreadsheetView before = ViewOfSheet(WrittenBy(writer), "Ceník");
            const SpreadsheetView notesBefore = ViewOfSheet(WrittenBy(writer), "Poznámky");
            // What the case is about is there to be kept.
            ASSERT_EQ(before.CellAt(6, kPrice), "1|'na dotaz'|General");
            ASSERT_EQ(before.CellAt(4, kOutput).substr(0, 6), "1|'7'|");
            ASSERT_EQ(before.CellAt(2, kYesNo), "(empty)");
            ASSERT_NE(before.ShownAt(1, kShare).find('%'), std::string::npos);
            ASSERT_NE(OpenCatalogue(writer), nullptr);
            // Shown as they are.
            EXPECT_EQ(Cell(6, kPrice + 1), "na dotaz");
            EXPECT_EQ(Cell(4, kOutput + 1), "7");
            EXPECT_EQ(Cell(2, kMixed + 1), "n/a");
            EXPECT_EQ(Cell(4, kCrowns + 1).Left(1), "1");
            EXPECT_EQ(Cell(4, kCrowns + 1).Right(3), ",00") << Cell(4, kCrowns + 1);
            EXPECT_EQ(Cell(2, kYesNo + 1), "");
            if (byPaste)
                Paste(1, kName + 1, "Upraveno");
            else
                FillCell(m_view, 1, kName + 1, "Upraveno");
            Command(ID_FILE_SAVE);
            ASSERT_FALSE(m_view->Document()->IsModified()) << LastBox();
            const SpreadsheetView saved = ViewOfSheet(m_path, "Ceník");
            EXPECT_EQ(saved.CellAt(1, kName), "1|'Upraveno'|General");
            ExpectSameButEdited(before, saved, 1, kName);
            ExpectSameButEdited(notesBefore, ViewOfSheet(m_path, "Poznámky"), -1, -1);

            const QString other = Folder("nový.xls");
            QFile::remove(other);
            SaveAs(other);
            ASSERT_FALSE(m_view->Document()->IsModified()) << LastBox();
            ExpectSameButEdited(before, ViewOfSheet(other, "Ceník"), 1, kName);
            Stop();
        }
}

// An edit goes through its column's rule: a number for a text among numbers, a text refused in a
// number column, a typed date, moment and time of day shown as what was typed, an amount beyond
// the currency refused with its reason, an emptied yes/no cell left empty.
TEST_F(UntouchedCells, AnEditedCellTakesItsColumnsRule)
{
    ASSERT_NE(OpenCatalogue(Writer::Xlwt), nullptr);
    FillCell(m_view, 6, kPrice + 1, "15");
    ScriptedAnswers::AnswerBox(IDOK);
    FillCell(m_view, 11, kPrice + 1, "na vyžádání");
    EXPECT_EQ(Cell(11, kPrice + 1), "na dotaz");
    EXPECT_FALSE(LastBox().IsEmpty());
    FillCell(m_view, 2, kDate + 1, "16.3.2024 8:15");
    FillCell(m_view, 3, kDate + 1, "19.3.2024");
    FillCell(m_view, 4, kDate + 1, "18.3.2024 8:15:30");
    // A time of day shows as the time alone, and is typed so.
    EXPECT_EQ(Cell(1, kTime + 1), "12:00:00");
    FillCell(m_view, 2, kTime + 1, "6:30");
    FillCell(m_view, 1, kYesNo + 1, "");
    ScriptedAnswers::Reset();
    ScriptedAnswers::AnswerBox(IDOK);
    FillCell(m_view, 7, kCrowns + 1, "1e15");
    EXPECT_FALSE(LastBox().IsEmpty());
    const SpreadsheetView saved = SaveAndView();
    EXPECT_EQ(saved.CellAt(6, kPrice), "2|15.0|General");
    EXPECT_EQ(saved.CellAt(11, kPrice), "1|'na dotaz'|General");
    EXPECT_EQ(saved.CellAt(2, kDate), "3|45367.34375|d.m.yyyy h:mm");
    EXPECT_EQ(saved.ShownAt(2, kDate), "16.3.2024 8:15");
    EXPECT_EQ(saved.CellAt(3, kDate), "3|45370.0|d.m.yyyy");
    EXPECT_EQ(saved.ShownAt(4, kDate), "18.3.2024 8:15:30");
    EXPECT_EQ(saved.CellAt(2, kTime).substr(0, 15), "3|0.27083333333");
    EXPECT_EQ(saved.CellAt(2, kTime).substr(saved.CellAt(2, kTime).rfind('|')), "|h:mm");
    EXPECT_EQ(saved.ShownAt(2, kTime), "6:30");
    EXPECT_EQ(saved.CellAt(1, kYesNo), "(empty)");
    EXPECT_EQ(saved.CellAt(7, kCrowns), "2|-4.125|#,##0.00 \"Kč\"");
}

// An undone edit gives the cell back what it kept: its kind, its value and its format.
TEST_F(UntouchedCells, AnUndoneEditKeepsTheCellAsItWas)
{
    const SpreadsheetView before = ViewOfSheet(WrittenBy(Writer::Xlwt), "Ceník");
    ASSERT_NE(OpenCatalogue(Writer::Xlwt), nullptr);
    FillCell(m_view, 6, kPrice + 1, "15");
    FillCell(m_view, 2, kCrowns + 1, "3");
    FillCell(m_view, 1, kShare + 1, "0,5");
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    FillCell(m_view, 1, kName + 1, "Upraveno");
    ExpectSameButEdited(before, SaveAndView(), 1, kName);
}

// A column retyped to another kind of values takes its cells by its new rule: amounts retyped
// to numbers are plain numbers in the file, with every digit; the retype undone, they are the
// amounts they were.
TEST_F(UntouchedCells, AColumnRetypedToAnotherKindTakesItsCellsByItsRule)
{
    const SpreadsheetView before = ViewOfSheet(WrittenBy(Writer::Xlwt), "Ceník");
    ASSERT_NE(OpenCatalogue(Writer::Xlwt), nullptr);
    FocusCell(m_view, 1, kCrowns + 1);
    DefineColumn("Kč", 7, "2"); // a real of two decimals
    Command(ID_COLUMN_EDIT);
    ASSERT_EQ(m_view->ColumnInfo(kCrowns + 1)->type, 7);
    const SpreadsheetView saved = SaveAndView();
    EXPECT_EQ(saved.CellAt(1, kCrowns), "2|12.5|General");
    EXPECT_EQ(saved.CellAt(2, kCrowns), "2|12.34567|General");
    EXPECT_EQ(saved.CellAt(4, kCrowns), "2|1000000000000000.0|General");

    Command(ID_EDIT_UNDO);
    ASSERT_EQ(m_view->ColumnInfo(kCrowns + 1)->type, 5);
    ExpectSameButEdited(before, SaveAndView(), -1, -1);
}

// The null logical of a dBASE table, saved to a workbook, stays an empty cell.
TEST_F(UntouchedCells, ANullLogicalOfADbaseTableStaysEmpty)
{
    const QString table = Folder("stav.dbf");
    RunPython(R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'NAZEV C(20); HOTOVO L', dbf_type='db3', codepage='cp1250')
t.open(mode=dbf.READ_WRITE)
t.append(('ano', True)); t.append(('nevíme', None)); t.append(('ne', False))
t.close()
)",
              {table});
    Provide({"Prevod"});
    ASSERT_TRUE(Start());
    CSobrelDoc* document = ImportFile(table);
    ASSERT_NE(document, nullptr);
    m_view = document->View();
    EXPECT_EQ(Cell(2, 2), "");
    const QString workbook = Folder("stav.xls");
    CommonDialogScript::AnswerNext(IDOK, workbook.toUtf8().constData());
    Command(ID_FILE_SAVE);
    const SpreadsheetView saved = ViewOfSheet(workbook, "stav");
    EXPECT_EQ(saved.CellAt(1, 1), "4|1|General");
    EXPECT_EQ(saved.CellAt(2, 1), "(empty)");
    EXPECT_EQ(saved.CellAt(3, 1), "4|0|General");
}
