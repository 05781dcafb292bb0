// Every road by which the editor's own commands carry a cell keeps it as it was: error cells
// saved as their errors, the editor's own text export opened again and saved, its copy taken
// back by its paste in the same and in another catalogue (a moment with a fraction of a second,
// whole records holding texts among prices, amounts with every digit, percentages and exponents
// in their formats), a cell its column cannot take named while the rest is pasted, times of day
// typed alone and pasted between the date systems, times alone of a 1904 catalogue shown, copied
// and saved, a yes/no column's other values through the text export and import and typed by hand,
// and the clipboard's text as the keeper sees it pasted back alone. The
// catalogues are written by python3-xlwt; every saved cell is read back by python3-xlrd (type,
// value and format string) and compared with the cell xlrd read from the catalogue it came from.
#include "DocumentFixture.h"
#include "SpreadsheetView.h"

#include "dataeditor/controls/ControlIds.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Python that writes the columns (heads, each a list of values by its head, an error as
// ('error', code)) into the sheet s in their number formats (styles by head), then saves the book.
const char* const kWriteColumns = R"(
for c, head in enumerate(heads):
    s.write(0, c, head)
    style = xlwt.easyxf(num_format_str=styles.get(head, 'General'))
    for r, value in enumerate(columns[head]):
        row = s.row(r + 1)
        if isinstance(value, tuple):
            row.set_cell_error(c, value[1], style)
        else:
            row.write(c, value, style)
book.save(sys.argv[1])
)";

// A price list "Ceník" of eight rows; argv[2] chooses its values: "zdroj" the catalogue copied
// from, "druhý" another of the same layout, "jiný" one whose "Výkon" holds dates. Column by
// column: names; prices with "na dotaz" among them; outputs with texts among them; amounts in
// crowns of more than four decimals and beyond the currency's range; moments (one with a fraction
// of a second); percentages; numbers in exponent form; states with #N/A and #DIV/0! (by their
// codes) among numbers.
const QString kCatalogue = QString::fromUtf8(R"(
import sys, xlwt
kind = sys.argv[2]
book = xlwt.Workbook(encoding='utf-8')
book.dates_1904 = kind == '1904'
s = book.add_sheet('Ceník')
heads = ['Název', 'Cena;2', 'Výkon;0', 'Kč', 'Kdy', 'Podíl', 'Exp', 'Stav']
styles = {'Kč': '#,##0.00 "Kč"', 'Kdy': 'D.M.YYYY H:MM:SS', 'Podíl': '0.0%', 'Exp': '0.00E+00'}
if kind == 'zdroj':
    columns = {
        'Název': ['Radiátor %d' % r for r in range(8)],
        'Cena;2': [12.5, 'na dotaz', 99, 7, 3, 4, 5, 6],
        'Výkon;0': [500, 'neuvedeno', 750, 'viz list', 1000, 1200, 1500, 1800],
        'Kč': [12.34567, 0.00005, 1e15, 99.9, 1, 2, 3, 4],
        'Kdy': [45366.0611, 45366.5, 45367.25, 45368, 45369, 45370, 45371, 45372],
        'Podíl': [0.125, 0.5, 1, 0.25, 0.2, 0.3, 0.4, 0.6],
        'Exp': [1e-7, 12345.678, 6.02e23, 1, 2, 3, 4, 5],
        'Stav': [1, ('error', 0x2A), 3, ('error', 0x07), 5, 6, 7, 8],
    }
else:
    columns = {
        'Název': ['Kotel %d' % r for r in range(8)],
        'Cena;2': [1, 2, 3, 4, 5, 6, 7, 8],
        'Výkon;0': [100, 200, 300, 400, 500, 600, 700, 800],
        'Kč': [1, 2, 3, 4, 5, 6, 7, 8],
        'Kdy': [45000, 45001, 45002, 45003, 45004, 45005, 45006, 45007],
        'Podíl': [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8],
        'Exp': [1, 2, 3, 4, 5, 6, 7, 8],
        'Stav': [1, 2, 3, 4, 5, 6, 7, 8],
    }
    if kind == '1904':
        columns['Kdy'] = [5e-324, 0.5, 1.0, 59.5, 1461.75, 45000.25, 1e-300, 0.0]
    if kind == 'jiný':
        heads[2] = 'Výkon'
        styles['Výkon'] = 'D.M.YYYY'
        columns['Výkon'] = [45000 + r for r in range(8)]
)") + QString::fromUtf8(kWriteColumns);

// The columns of the price list, 0-based in the sheet (the grid's are one further).
enum Column
{
    kName,
    kPrice,
    kOutput,
    kCrowns,
    kMoment,
    kShare,
    kExponent,
    kState,
    kColumns
};

// One saved cell against what it is to be: "type|value|format" as xlrd reads them.
struct Check
{
    std::string what;
    std::string saved;
    std::string expected;
};

class CellRoads : public DocumentFixture
{
public:
    using DocumentFixture::FillCell;
    using DocumentFixture::FocusCell;
    using DocumentFixture::ImportFile;
    using DocumentFixture::m_path;
    using DocumentFixture::Template;
    using DocumentFixture::TypeIntoCell;
    using SobrelFixture::Folder;

    void SetUp() override
    {
        DocumentFixture::SetUp();
        UserLocale::SetCurrent(UserLocale::Czech());
        RunPython(kCatalogue, {m_path, "zdroj"});
        m_other = Folder("druhý.xls");
        RunPython(kCatalogue, {m_other, "druhý"});
        m_dated = Folder("jiný.xls");
        RunPython(kCatalogue, {m_dated, "jiný"});
        m_source = ViewOfSheet(m_path, "Ceník", false);
        m_otherBefore = ViewOfSheet(m_other, "Ceník", false);
    }
    void TearDown() override
    {
        DocumentFixture::TearDown();
        UserLocale::ResetToSystem();
    }

    CSobrelView* OpenCatalogue(const QString& path)
    {
        auto* document = dynamic_cast<CSobrelDoc*>(Template()->OpenDocumentFile(path.toUtf8().constData(), TRUE));
        return document ? document->View() : nullptr;
    }
    static void Command(CSobrelView* view, UINT id) { view->SendMessage(WM_COMMAND, id); }
    // The block of cells selected in the view (grid rows and columns) copied.
    static void Copy(CSobrelView* view, int firstRow, int firstCol, int lastRow, int lastCol)
    {
        view->Grid()->SetFocusCell(firstRow, firstCol);
        view->Grid()->SetSelectedRange(firstRow, firstCol, lastRow, lastCol);
        Command(view, ID_EDIT_COPY);
    }
    static void CopyRows(CSobrelView* view, int firstRow, int lastRow)
    {
        Copy(view, firstRow, 1, lastRow, view->Grid()->GetColumnCount() - 1);
    }
    static void Paste(CSobrelView* view, int row, int col)
    {
        FocusCell(view, row, col);
        Command(view, ID_EDIT_PASTE);
    }
    // Saved where it was opened from; its price list as xlrd reads it.
    SpreadsheetView Save(CSobrelView* view, const QString& path)
    {
        Command(view, ID_FILE_SAVE);
        EXPECT_FALSE(view->Document()->IsModified()) << LastBox();
        return ViewOfSheet(path, "Ceník", false);
    }
    // Saved where it was opened from; the sheet as xlrd reads it.
    SpreadsheetView SaveSheet(CSobrelView* view, const QString& path, const char* sheet)
    {
        Command(view, ID_FILE_SAVE);
        return ViewOfSheet(path, sheet, false);
    }
    // Every window closed, nothing saved.
    void CloseAll()
    {
        for (int i = 0; i < 10; ++i)
            ScriptedAnswers::AnswerBox(IDNO);
        m_app->CloseAllDocuments(FALSE);
        ScriptedAnswers::Reset();
    }
    // Saved as a new workbook (a table not yet in a file, the path answered).
    SpreadsheetView SaveAs(CSobrelView* view, const QString& path, const char* sheet)
    {
        QFile::remove(path);
        CommonDialogScript::AnswerNext(IDOK, path.toUtf8().constData());
        Command(view, ID_FILE_SAVE_AS);
        EXPECT_FALSE(view->Document()->IsModified()) << LastBox();
        return ViewOfSheet(path, sheet, false);
    }
    static CString LastBox()
    {
        return ScriptedAnswers::ShownBoxes().empty() ? CString() : ScriptedAnswers::ShownBoxes().back().text;
    }
    // The export command writing the view's table to a text with the separator.
    static void ExportText(CSobrelView* view, const QString& path, const char* separator)
    {
        CommonDialogScript::AnswerNext(IDOK, path.toUtf8().constData());
        DialogScript::OnNext(IDD_SEPARATOR, [separator](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_SEPARATOR, separator);
            dialog.SendMessage(WM_COMMAND, IDOK);
            return IDOK;
        });
        Command(view, ID_EXPORT);
        DialogScript::Clear();
    }
    // The type and value of a cell as xlrd reads it, without its format.
    static std::string TypeAndValue(const std::string& cell) { return cell.substr(0, cell.rfind('|')); }

    QString m_other;
    QString m_dated;
    SpreadsheetView m_source;
    SpreadsheetView m_otherBefore;
};

// A road through the editor's commands on the catalogue (and others), and what it saved.
struct Road
{
    const char* name;
    std::function<std::vector<Check>(CellRoads&)> run;
};

std::vector<Check> ErrorCellsSaved(CellRoads& t)
{
    CSobrelView* view = t.OpenCatalogue(t.m_path);
    if (!view)
        return {{"opened", "no", "yes"}};
    EXPECT_EQ(view->Grid()->GetItemText(2, kState + 1), "#N/A");
    EXPECT_EQ(view->Grid()->GetItemText(4, kState + 1), "#DIV/0!");
    CellRoads::FillCell(view, 1, kName + 1, "Upraveno");
    const SpreadsheetView saved = t.Save(view, t.m_path);
    // An error copied and pasted is the error it was.
    CellRoads::Copy(view, 2, kState + 1, 2, kState + 1);
    CellRoads::Paste(view, 6, kState + 1);
    const SpreadsheetView savedAs = t.SaveAs(view, t.Folder("nový.xls"), "Ceník");
    return {{"#N/A", saved.CellAt(2, kState), t.m_source.CellAt(2, kState)},
            {"#DIV/0!", saved.CellAt(4, kState), t.m_source.CellAt(4, kState)},
            {"#N/A saved as", savedAs.CellAt(2, kState), t.m_source.CellAt(2, kState)},
            {"#N/A pasted", savedAs.CellAt(6, kState), t.m_source.CellAt(2, kState)}};
}

std::vector<Check> OwnTextExportOpenedAndSaved(CellRoads& t)
{
    CSobrelView* view = t.OpenCatalogue(t.m_path);
    if (!view)
        return {{"opened", "no", "yes"}};
    const QString text = t.Folder("export.txt");
    CellRoads::ExportText(view, text, ";");
    CSobrelDoc* imported = t.ImportFile(text, ";");
    if (!imported)
        return {{"imported", "no", "yes"}};
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << CellRoads::LastBox();
    EXPECT_EQ(imported->View()->Grid()->GetItemText(2, kPrice + 1), "na dotaz");
    const SpreadsheetView saved = t.SaveAs(imported->View(), t.Folder("znovu.xls"), "export");
    // The amounts kept with every digit are written as the shown ones are, with a decimal comma.
    QFile file(text);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string written = file.readAll().toStdString();
    std::vector<Check> checks = {
        {"kept amount in the text", written.find("12,34567") != std::string::npos ? "12,34567" : written, "12,34567"}};
    for (const auto& [row, col] : {std::pair{2, kPrice}, {2, kOutput}, {4, kOutput}, {1, kCrowns}, {2, kCrowns},
                                   {3, kCrowns}, {1, kShare}, {1, kExponent}})
        checks.push_back({"row " + std::to_string(row) + " column " + std::to_string(col),
                          CellRoads::TypeAndValue(saved.CellAt(row, col)),
                          CellRoads::TypeAndValue(t.m_source.CellAt(row, col))});
    return checks;
}

std::vector<Check> PlainCsvImportedAndSaved(CellRoads& t)
{
    const QString csv = t.Folder("ceník.csv");
    QFile file(csv);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Název;Cena\nKotel;na dotaz\nVentil;12,5\n");
    file.close();
    CSobrelDoc* imported = t.ImportFile(csv, ";");
    if (!imported)
        return {{"imported", "no", "yes"}};
    const SpreadsheetView saved = t.SaveAs(imported->View(), t.Folder("csv.xls"), "ceník");
    return {{"text", saved.CellAt(1, 1), "1|'na dotaz'|General"}, {"number as typed", saved.CellAt(2, 1), "1|'12,5'|General"}};
}

std::vector<Check> MomentPastedInItsColumnAndAnotherCatalogue(CellRoads& t)
{
    CSobrelView* view = t.OpenCatalogue(t.m_path);
    CSobrelView* other = t.OpenCatalogue(t.m_other);
    if (!view || !other)
        return {{"opened", "no", "yes"}};
    CellRoads::Copy(view, 1, kMoment + 1, 1, kMoment + 1);
    CellRoads::Paste(view, 5, kMoment + 1);
    CellRoads::Paste(other, 2, kMoment + 1);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << CellRoads::LastBox();
    const SpreadsheetView saved = t.Save(view, t.m_path);
    const SpreadsheetView savedOther = t.Save(other, t.m_other);
    return {{"same column", saved.CellAt(5, kMoment), t.m_source.CellAt(1, kMoment)},
            {"another catalogue", savedOther.CellAt(2, kMoment), t.m_source.CellAt(1, kMoment)}};
}

std::vector<Check> WholeRecordsIntoAnotherCatalogue(CellRoads& t)
{
    CSobrelView* view = t.OpenCatalogue(t.m_path);
    CSobrelView* other = t.OpenCatalogue(t.m_other);
    if (!view || !other)
        return {{"opened", "no", "yes"}};
    // Rows 1 to 4: "na dotaz", "neuvedeno", "viz list", #N/A and #DIV/0! among them.
    CellRoads::CopyRows(view, 1, 4);
    CellRoads::Paste(other, 3, 1);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << CellRoads::LastBox();
    const SpreadsheetView saved = t.Save(other, t.m_other);
    std::vector<Check> checks;
    for (int row = 1; row <= 4; ++row)
        for (int col = 0; col < kColumns; ++col)
            checks.push_back({"record " + std::to_string(row) + " column " + std::to_string(col),
                              saved.CellAt(row + 2, col), t.m_source.CellAt(row, col)});
    // The records that were there follow.
    for (int col = 0; col < kColumns; ++col)
        checks.push_back({"row after, column " + std::to_string(col), saved.CellAt(7, col), t.m_otherBefore.CellAt(3, col)});
    return checks;
}

std::vector<Check> CellThatCannotLandNamedAndTheRestPasted(CellRoads& t)
{
    CSobrelView* view = t.OpenCatalogue(t.m_path);
    CSobrelView* dated = t.OpenCatalogue(t.m_dated);
    if (!view || !dated)
        return {{"opened", "no", "yes"}};
    const SpreadsheetView datedBefore = ViewOfSheet(t.m_dated, "Ceník", false);
    CellRoads::CopyRows(view, 2, 2);
    CellRoads::Paste(dated, 1, 1);
    const CString box = CellRoads::LastBox();
    const SpreadsheetView saved = t.Save(dated, t.m_dated);
    std::vector<Check> checks = {
        {"the cell named", box.Find("neuvedeno") >= 0 && box.Find("Výkon") >= 0 ? "named" : box.str(), "named"},
        {"the cell left empty", saved.CellAt(1, kOutput), "(empty)"},
        {"the rows below", saved.CellAt(2, kOutput), datedBefore.CellAt(1, kOutput)}};
    for (int col = 0; col < kColumns; ++col)
        if (col != kOutput)
            checks.push_back({"pasted column " + std::to_string(col), saved.CellAt(1, col), t.m_source.CellAt(2, col)});
    return checks;
}

std::vector<Check> AmountsAndFormatsPasted(CellRoads& t)
{
    CSobrelView* view = t.OpenCatalogue(t.m_path);
    CSobrelView* other = t.OpenCatalogue(t.m_other);
    if (!view || !other)
        return {{"opened", "no", "yes"}};
    CellRoads::Copy(view, 1, kCrowns + 1, 2, kCrowns + 1);
    CellRoads::Paste(view, 5, kCrowns + 1);
    CellRoads::Paste(other, 5, kCrowns + 1);
    CellRoads::Copy(view, 1, kShare + 1, 1, kExponent + 1);
    CellRoads::Paste(view, 6, kShare + 1);
    CellRoads::Paste(other, 1, kShare + 1);
    const SpreadsheetView saved = t.Save(view, t.m_path);
    const SpreadsheetView savedOther = t.Save(other, t.m_other);
    return {{"12.34567", saved.CellAt(5, kCrowns), t.m_source.CellAt(1, kCrowns)},
            {"0.00005", saved.CellAt(6, kCrowns), t.m_source.CellAt(2, kCrowns)},
            {"12.34567 in another", savedOther.CellAt(5, kCrowns), t.m_source.CellAt(1, kCrowns)},
            {"0.00005 in another", savedOther.CellAt(6, kCrowns), t.m_source.CellAt(2, kCrowns)},
            {"0.125 as 0.0%", saved.CellAt(6, kShare), t.m_source.CellAt(1, kShare)},
            {"1e-7 as 0.00E+00", saved.CellAt(6, kExponent), t.m_source.CellAt(1, kExponent)},
            {"0.125 in another", savedOther.CellAt(1, kShare), t.m_source.CellAt(1, kShare)},
            {"1e-7 in another", savedOther.CellAt(1, kExponent), t.m_source.CellAt(1, kExponent)}};
}
std::vector<Check> DatesOfThe1904SystemPasted(CellRoads& t)
{
    const QString path = t.Folder("1904.xls");
    RunPython(kCatalogue, {path, "1904"});
    const SpreadsheetView before = ViewOfSheet(path, "Ceník", false);
    CSobrelView* view = t.OpenCatalogue(path);
    if (!view)
        return {{"opened", "no", "yes"}};
    CellRoads::Copy(view, 1, kMoment + 1, 4, kMoment + 1);
    CellRoads::Paste(view, 5, kMoment + 1);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << CellRoads::LastBox();
    const SpreadsheetView saved = t.Save(view, path);
    std::vector<Check> checks;
    for (int row = 1; row <= 4; ++row)
        checks.push_back({"pasted " + std::to_string(row), saved.CellAt(row + 4, kMoment), before.CellAt(row, kMoment)});
    for (int row = 1; row <= 4; ++row)
        checks.push_back({"kept " + std::to_string(row), saved.CellAt(row, kMoment), before.CellAt(row, kMoment)});
    return checks;
}

// A stock list "Sklad" of six rows, in the date system argv[2] ("1900" or "1904"): names, times
// of day alone in "H:MM", moments, amounts in crowns (one of more than four decimals), and a
// yes/no column holding "částečně", 2 and #VALUE! among its yes and no.
const QString kStock = QString::fromUtf8(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
book.dates_1904 = sys.argv[2] == '1904'
s = book.add_sheet('Sklad')
heads = ['Název', 'Čas', 'Kdy', 'Kč', 'Skladem']
styles = {'Čas': 'H:MM', 'Kdy': 'D.M.YYYY H:MM:SS', 'Kč': '#,##0.00 "Kč"'}
columns = {
    'Název': ['Kotel %d' % r for r in range(6)],
    'Čas': [0.5, 0.0611, 0.25, 0.75, 0.5, 0.125],
    'Kdy': [45366.0611, 45366.5, 45367.25, 45368, 45369, 45370],
    'Kč': [12.34567, 3.14159, 99.9, 'n/a', ('error', 0x2A), 3],
    'Skladem': [True, False, True, 'částečně', 2, ('error', 0x0F)],
}
)") + QString::fromUtf8(kWriteColumns);

// The columns of the stock list, 0-based in the sheet.
enum StockColumn
{
    kStockName,
    kTime,
    kWhen,
    kStockCrowns,
    kInStock,
    kStockColumns
};

// A stock list of the date system, made anew; its view as xlrd reads it.
SpreadsheetView MakeStock(const QString& path, const char* system)
{
    RunPython(kStock, {path, system});
    return ViewOfSheet(path, "Sklad", false);
}

// The type and value match, and the format shows a time of day alone.
Check TimeAlone(const std::string& what, const std::string& saved, const std::string& expected)
{
    const std::string format = saved.substr(saved.rfind('|') + 1);
    const bool timeFormat = QString::fromStdString(format).toLower() == "h:mm";
    return {what, CellRoads::TypeAndValue(saved) + (timeFormat ? "|a time format" : "|" + format),
            CellRoads::TypeAndValue(expected) + "|a time format"};
}

std::vector<Check> TimesTypedAloneSaved(CellRoads& t)
{
    std::vector<Check> checks;
    for (const char* system : {"1900", "1904"})
    {
        const QString path = t.Folder(system == std::string("1900") ? "sklad1900.xls" : "sklad1904.xls");
        const SpreadsheetView before = MakeStock(path, system);
        CSobrelView* view = t.OpenCatalogue(path);
        if (!view)
            return {{"opened", "no", "yes"}};
        CellRoads::TypeIntoCell(view, 3, kTime + 1, "12:00");
        CellRoads::FillCell(view, 4, kTime + 1, "1:30");
        EXPECT_EQ(view->Grid()->GetItemText(3, kTime + 1), "12:00");
        const SpreadsheetView saved = t.SaveSheet(view, path, "Sklad");
        const std::string in = std::string(" in ") + system;
        checks.push_back({"saved" + in, view->Document()->IsModified() ? "refused: " + CellRoads::LastBox().str() : "saved", "saved"});
        checks.push_back(TimeAlone("12:00 typed" + in, saved.CellAt(3, kTime), before.CellAt(1, kTime)));
        checks.push_back({"1:30 filled" + in, CellRoads::TypeAndValue(saved.CellAt(4, kTime)),
                          "3|" + std::string(QString::number(1.5 / 24, 'g', 17).toStdString())});
        checks.push_back({"untouched" + in, saved.CellAt(2, kTime), before.CellAt(2, kTime)});
        t.CloseAll();
    }
    return checks;
}

std::vector<Check> TimesOfA1900CataloguePastedIntoA1904One(CellRoads& t)
{
    const QString from = t.Folder("sklad1900.xls");
    const QString into = t.Folder("sklad1904.xls");
    const SpreadsheetView source = MakeStock(from, "1900");
    MakeStock(into, "1904");
    CSobrelView* view = t.OpenCatalogue(from);
    CSobrelView* other = t.OpenCatalogue(into);
    if (!view || !other)
        return {{"opened", "no", "yes"}};
    // The time column alone, then whole records.
    CellRoads::Copy(view, 1, kTime + 1, 3, kTime + 1);
    CellRoads::Paste(other, 4, kTime + 1);
    CellRoads::CopyRows(view, 2, 2);
    CellRoads::Paste(other, 1, 1);
    std::vector<Check> checks = {{"no box", CellRoads::LastBox().str(), ""}};
    const SpreadsheetView saved = t.SaveSheet(other, into, "Sklad");
    checks.push_back({"saved", other->Document()->IsModified() ? "refused: " + CellRoads::LastBox().str() : "saved", "saved"});
    for (int row = 1; row <= 3; ++row)
        checks.push_back({"time pasted " + std::to_string(row), saved.CellAt(row + 4, kTime), source.CellAt(row, kTime)});
    checks.push_back({"record's time", saved.CellAt(1, kTime), source.CellAt(2, kTime)});
    return checks;
}

std::vector<Check> YesNoColumnThroughTheTextRoad(CellRoads& t)
{
    const QString path = t.Folder("sklad.xls");
    const SpreadsheetView source = MakeStock(path, "1900");
    CSobrelView* view = t.OpenCatalogue(path);
    if (!view)
        return {{"opened", "no", "yes"}};
    const QString text = t.Folder("sklad.txt");
    CellRoads::ExportText(view, text, ";");
    CSobrelDoc* imported = t.ImportFile(text, ";");
    if (!imported)
        return {{"imported", "no", "yes"}};
    std::vector<Check> checks = {{"no box", CellRoads::LastBox().str(), ""}};
    if (imported->View()->ColumnInfo(kInStock + 1)->type != 1)
        checks.push_back({"yes/no column", std::to_string(imported->View()->ColumnInfo(kInStock + 1)->type), "1"});
    for (const auto& [row, shown] : {std::pair{4, "částečně"}, {5, "2"}, {6, "#VALUE!"}, {1, "Ano"}, {2, "Ne"}})
        checks.push_back({"shown in row " + std::to_string(row),
                          imported->View()->Grid()->GetItemText(row, kInStock + 1).str(), shown});
    const SpreadsheetView saved = t.SaveAs(imported->View(), t.Folder("sklad-znovu.xls"), "sklad");
    for (int row = 1; row <= 6; ++row)
        checks.push_back({"saved row " + std::to_string(row), CellRoads::TypeAndValue(saved.CellAt(row, kInStock)),
                          CellRoads::TypeAndValue(source.CellAt(row, kInStock))});
    return checks;
}

// A yes/no column given by hand what its other cells hold (a word, a number, an error's text)
// and a yes or a no word: each is saved as xlrd read the cell that holds it in the catalogue.
std::vector<Check> YesNoColumnTypedAndFilled(CellRoads& t)
{
    const QString path = t.Folder("sklad.xls");
    const SpreadsheetView source = MakeStock(path, "1900");
    CSobrelView* view = t.OpenCatalogue(path);
    if (!view)
        return {{"opened", "no", "yes"}};
    const struct
    {
        int row;
        const char* given;
        bool typed; // else filled
        int likeRow; // the catalogue's row whose cell it is to be saved as
        const char* shown;
    } cells[] = {{1, "částečně", true, 4, "částečně"}, {2, "2", true, 5, "2"}, {3, "#VALUE!", false, 6, "#VALUE!"},
                 {4, "ne", true, 2, "Ne"},             {5, "Ano", false, 1, "Ano"}};
    for (const auto& cell : cells)
    {
        if (cell.typed)
            CellRoads::TypeIntoCell(view, cell.row, kInStock + 1, cell.given);
        else
            CellRoads::FillCell(view, cell.row, kInStock + 1, cell.given);
    }
    std::vector<Check> checks = {{"no box", CellRoads::LastBox().str(), ""}};
    for (const auto& cell : cells)
        checks.push_back({std::string("shown ") + cell.given, view->Grid()->GetItemText(cell.row, kInStock + 1).str(),
                          cell.shown});
    const SpreadsheetView saved = t.SaveSheet(view, path, "Sklad");
    for (const auto& cell : cells)
        checks.push_back({std::string("saved ") + cell.given, CellRoads::TypeAndValue(saved.CellAt(cell.row, kInStock)),
                          CellRoads::TypeAndValue(source.CellAt(cell.likeRow, kInStock))});
    return checks;
}

// A 1904 catalogue's times of day alone (serials below 1) are times, as in a 1900 catalogue:
// shown and copied as the 1900 catalogue's same cells, and saved as a new workbook (of the 1900
// system) as xlrd read them, no day added.
std::vector<Check> TimesAloneOfA1904Catalogue(CellRoads& t)
{
    const QString path = t.Folder("sklad1904.xls");
    const QString twin = t.Folder("sklad1900.xls");
    const SpreadsheetView source = MakeStock(path, "1904");
    MakeStock(twin, "1900");
    CSobrelView* view = t.OpenCatalogue(path);
    CSobrelView* other = t.OpenCatalogue(twin);
    if (!view || !other)
        return {{"opened", "no", "yes"}};
    std::vector<Check> checks;
    for (int row = 1; row <= 6; ++row)
        checks.push_back({"shown row " + std::to_string(row), view->Grid()->GetItemText(row, kTime + 1).str(),
                          other->Grid()->GetItemText(row, kTime + 1).str()});
    CellRoads::Copy(other, 1, kTime + 1, 2, kTime + 1);
    const std::string twinText = QGuiApplication::clipboard()->text().toStdString();
    CellRoads::Copy(view, 1, kTime + 1, 2, kTime + 1);
    checks.push_back({"the clipboard's text", QGuiApplication::clipboard()->text().toStdString(), twinText});
    CellRoads::FillCell(view, 1, kStockName + 1, "Upraveno");
    const SpreadsheetView saved = t.SaveAs(view, t.Folder("sklad-nový.xls"), "Sklad");
    for (int row = 1; row <= 6; ++row)
        checks.push_back({"saved row " + std::to_string(row), saved.CellAt(row, kTime), source.CellAt(row, kTime)});
    return checks;
}

std::vector<Check> ClipboardTextAsTheKeeperSeesItAndPastedBack(CellRoads& t)
{
    const QString path = t.Folder("sklad.xls");
    const SpreadsheetView source = MakeStock(path, "1900");
    const QString into = t.Folder("sklad2.xls");
    MakeStock(into, "1900");
    CSobrelView* view = t.OpenCatalogue(path);
    CSobrelView* other = t.OpenCatalogue(into);
    if (!view || !other)
        return {{"opened", "no", "yes"}};
    CellRoads::Copy(view, 1, kTime + 1, 2, kStockCrowns + 1);
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    std::vector<Check> checks = {
        {"the clipboard's text", text,
         "12:00:00\t15.3.2024 1:27:59,04\t12,34567\t\n1:27:59,04\t15.3.2024 12:00:00\t3,14159"}};
    // The text alone, as another program leaves it, pasted back.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    CellRoads::Paste(other, 4, kTime + 1);
    checks.push_back({"no box", CellRoads::LastBox().str(), ""});
    const SpreadsheetView saved = t.SaveSheet(other, into, "Sklad");
    for (int row = 1; row <= 2; ++row)
        for (const int col : {kTime, kWhen, kStockCrowns})
            checks.push_back({"pasted row " + std::to_string(row) + " column " + std::to_string(col),
                              CellRoads::TypeAndValue(saved.CellAt(row + 3, col)),
                              CellRoads::TypeAndValue(source.CellAt(row, col))});
    return checks;
}

// A text and an error kept among amounts copied and pasted back as the plain text another program
// leaves: they land as the cells they were; a text no cell of the column keeps is refused by name.
std::vector<Check> KeptTextsAmongAmountsPastedBack(CellRoads& t)
{
    const QString path = t.Folder("sklad.xls");
    const SpreadsheetView source = MakeStock(path, "1900");
    CSobrelView* view = t.OpenCatalogue(path);
    if (!view)
        return {{"opened", "no", "yes"}};
    std::vector<Check> checks;
    QGuiApplication::clipboard()->setText("na dotaz\n7");
    CellRoads::Paste(view, 1, kStockCrowns + 1);
    const std::string refusal = CellRoads::LastBox().str();
    checks.push_back({"a text no cell keeps refused by name",
                      refusal.find("„na dotaz“") != std::string::npos &&
                              refusal.find("Nic nebylo vloženo") != std::string::npos
                          ? "refused"
                          : "box: " + refusal,
                      "refused"});
    ScriptedAnswers::Reset();
    CellRoads::Copy(view, 4, kStockCrowns + 1, 5, kStockCrowns + 1);
    const QString text = QGuiApplication::clipboard()->text();
    checks.push_back({"the clipboard's text", text.toStdString(), "n/a\t\n#N/A"});
    QGuiApplication::clipboard()->setText(text);
    CellRoads::Paste(view, 1, kStockCrowns + 1);
    checks.push_back({"no box", CellRoads::LastBox().str(), ""});
    const SpreadsheetView saved = t.SaveSheet(view, path, "Sklad");
    for (int row = 1; row <= 6; ++row)
    {
        const int from = row <= 2 ? row + 3 : row;
        checks.push_back({"saved row " + std::to_string(row), CellRoads::TypeAndValue(saved.CellAt(row, kStockCrowns)),
                          CellRoads::TypeAndValue(source.CellAt(from, kStockCrowns))});
    }
    return checks;
}
} // namespace

// Each road, in an editor of its own: every cell it carried is saved as xlrd read it where it
// came from.
TEST_F(CellRoads, EveryRoadKeepsTheCellItCarries)
{
    const Road roads[] = {
        {"error cells saved as their errors", ErrorCellsSaved},
        {"the editor's own text export opened and saved", OwnTextExportOpenedAndSaved},
        {"a plain CSV imported and saved", PlainCsvImportedAndSaved},
        {"a moment pasted in its column and in another catalogue", MomentPastedInItsColumnAndAnotherCatalogue},
        {"whole records pasted into another catalogue", WholeRecordsIntoAnotherCatalogue},
        {"a cell that cannot land named, the rest pasted", CellThatCannotLandNamedAndTheRestPasted},
        {"amounts and formats pasted", AmountsAndFormatsPasted},
        {"dates of the 1904 system pasted", DatesOfThe1904SystemPasted},
        {"times typed alone saved in 1900 and 1904 workbooks", TimesTypedAloneSaved},
        {"times of a 1900 catalogue pasted into a 1904 one", TimesOfA1900CataloguePastedIntoA1904One},
        {"a yes/no column through the text road", YesNoColumnThroughTheTextRoad},
        {"the clipboard's text as the keeper sees it, pasted back", ClipboardTextAsTheKeeperSeesItAndPastedBack},
        {"a yes/no column typed and filled with other values", YesNoColumnTypedAndFilled},
        {"times alone of a 1904 catalogue", TimesAloneOfA1904Catalogue},
        {"a text and an error kept among amounts pasted back", KeptTextsAmongAmountsPastedBack},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.name);
        RunPython(kCatalogue, {m_path, "zdroj"});
        RunPython(kCatalogue, {m_other, "druhý"});
        RunPython(kCatalogue, {m_dated, "jiný"});
        ScriptedAnswers::Reset();
        ASSERT_TRUE(Start());
        for (const Check& check : road.run(*this))
            EXPECT_EQ(check.saved, check.expected) << check.what;
        Stop();
    }
}
