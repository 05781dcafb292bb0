/*
 * Turns what the grid shows into an HTML page, a delimited text or a worksheet of a workbook. Each
 * output walks the rows from 0 and the columns from the first data column. A cell's text comes
 * from ValueText, which prefers a number's kept digits, and its look comes from StyleOf. The page
 * and the text are built whole in memory, get carriage returns before their line feeds, and go to
 * FileOps::WriteAtomically. The workbook is read first when the file exists, gets the sheet
 * FillSheet fills, and is written back.
 */
#include "dataeditor/view/CTableExport.h"

#include "dataeditor/view/ColumnTypeCodec.h"

#include "controls/grid/CGridCellBase.h"
#include "controls/grid/CGridCtrl.h"
#include "controls/grid/CGridDefaultCell.h"
#include "dataeditor/controls/ControlIds.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/grid/KeptCell.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/dao/CodePage.h"
#include "platform/dao/WorkbookError.h"
#include "platform/dao/WorkbookFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>


namespace
{
// Rounds a pixel height to whole points, using the absolute value: lfHeight -16 at 96 pixels per
// inch gives (16*72+48)/96 = 1200/96 = 12 by integer division.
int Points(const LOGFONT& font, int pixelsPerInch)
{
    return int((std::abs(font.lfHeight) * 72 + pixelsPerInch / 2) / pixelsPerInch);
}

// A character counts as held by code page 1250 only when converting it there and back gives the
// same UTF-8 bytes.
bool InCp1250(const CString& character)
{
    return Utf8::FromCp1250(Utf8::ToCp1250(character.str())) == character.str();
}

// The page's lines end in carriage return + line feed.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    // Reserves one extra byte per 16 for the carriage returns added.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text)
    {
        // HtmlText drops carriage returns and TextField folds "\r\n" to "\n", so these pairs are
        // not doubled here.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
} // namespace

// The grid is held by reference and must outlive the exporter.
CTableExport::CTableExport(CGridCtrl& grid, ColumnInfoOf columnInfo) : m_grid(grid), m_columnInfo(std::move(columnInfo))
{
}

// A width of 0 marks a hidden column: it is skipped in the page and the text and marked hidden in
// the sheet.
bool CTableExport::Visible(int col) const
{
    return m_grid.GetColumnWidth(col) != 0;
}

// The table grid names its own first data column, which leaves out the row-number column; any
// other grid starts after its fixed columns.
int CTableExport::FirstDataColumn() const
{
    if (const auto* table = dynamic_cast<const CSobrelGrid*>(&m_grid))
        return table->FirstDataColumn();
    return m_grid.GetFixedColumnCount();
}

// A colour of CLR_DEFAULT falls back to the default cell's colour, then to black text on white
// when there is no default cell. Font fields are set only when the cell has its own font. A cell
// outside the grid gets only the grid lines and line colour.
CCellHtmlStyle CTableExport::StyleOf(int row, int col) const
{
    CCellHtmlStyle style;
    style.gridLines = m_grid.GetGridLines();
    style.lineColour = m_grid.GetGridLineColor();
    if (!m_grid.IsValid(row, col))
        return style;
    // The one flag picks the default cell for both the row and the column side.
    const bool fixed = row < m_grid.GetFixedRowCount() || col < FirstDataColumn();
    const CGridDefaultCell* byDefault = m_grid.GetDefaultCell(fixed, fixed);
    const auto colour = [](COLORREF own, COLORREF fallback) { return own == CLR_DEFAULT ? fallback : own; };
    style.textColour = colour(m_grid.GetItemFgColour(row, col), byDefault ? byDefault->GetTextClr() : 0);
    style.backColour =
        colour(m_grid.GetItemBkColour(row, col), byDefault ? byDefault->GetBackClr() : 0xFFFFFF);
    if (const LOGFONT* font = m_grid.GetItemFont(row, col))
    {
        // A weight above normal (400) counts as bold, so 700 is bold and 400 is not.
        style.bold = font->lfWeight > 400;
        style.italic = font->lfItalic != 0;
        style.underline = font->lfUnderline != 0;
        style.points = Points(*font, pixelsPerInch);
        style.face = font->lfFaceName;
    }
    // Only right alignment is carried here; FillSheet reads centring from the format itself.
    style.rightAligned = (m_grid.GetItemFormat(row, col) & DT_RIGHT) != 0;
    return style;
}

CString CTableExport::HtmlText(const CString& text)
{
    // An empty cell gets a non-breaking space so its table cell still has content.
    if (text.IsEmpty())
        return "&nbsp;";
    CString out;
    const std::string& bytes = text.str();
    for (std::size_t pos = 0; pos < bytes.size();)
    {
        const std::size_t start = pos;
        // Decode moves pos past one UTF-8 character, so start..pos are its bytes.
        const char32_t c = Utf8::Decode(bytes, pos);
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // "a\r\nb" becomes "a<br>b".
        case '\r': break;
        case '\n': out += "<br>"; break;
        default:
        {
            const CString character(bytes.substr(start, pos - start).c_str());
            // ASCII and characters of code page 1250 are copied as bytes; any other becomes a
            // decimal reference, e.g. U+2192 becomes "&#8594;".
            if (c < 0x80 || InCp1250(character))
                out += character;
            else
                out.AppendFormat("&#%u;", unsigned(c));
        }
        }
    }
    return out;
}

bool CTableExport::WriteHtml(const CString& path) const
{
    const QFileInfo file(QString::fromUtf8(path.GetString()));
    CString html = "<html>\n<head>\n\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
                   "\t<meta name=\"GENERATOR\" content=\"";
    html += applicationName + ", Orbel a.s., Brno, Czech Republic\">\n\t<title>";
    // The title is the file name without its last extension, so "a.b.htm" gives "a.b".
    const CString title(file.completeBaseName().toUtf8().constData());
    if (!title.IsEmpty())
        html += HtmlText(title);
    html += "</title>\n</head>\n<body>\n\n<center>\n<table cellpadding=3 cellspacing=0 style=\"";
    // The table's own style is that of cell (0,0).
    html += StyleOf(0, 0).Text(false, false, false, true) + "\">\n";
    const int rows = m_grid.GetRowCount();
    const int columns = m_grid.GetColumnCount();
    for (int row = 0; row < rows; ++row)
    {
        // Each row takes its style from its first data cell.
        html += "\t<tr style=\"" + StyleOf(row, FirstDataColumn()).Text(true, true, false, false) + "\">\n\t\t";
        for (int col = FirstDataColumn(); col < columns; ++col)
            if (Visible(col))
                html += "<td style=\"" + StyleOf(row, col).Text(false, false, true, true) + "\">" +
                        HtmlText(m_grid.GetItemText(row, col)) + "</td>";
        html += "\n\t</tr>\n";
    }
    html += "</table>\n</center>\n\n</body>\n</html>";
    // The page is converted whole to code page 1250 to match its declared charset; the cell texts
    // and title have already had other characters turned into references.
    return FileOps::WriteAtomically(path.GetString(), WithCrLf(Utf8::ToCp1250(html.str())));
}

CString CTableExport::ValueText(int row, int col) const
{
    // The table grid formats its values itself with the decimal point.
    if (const auto* grid = dynamic_cast<const CSobrelGrid*>(&m_grid))
        return grid->ValueText(row, col, decimalPoint);
    // Other grids take the kept digits only in data rows of numeric columns whose stored value
    // reads as a number as read; every other cell gives its shown text.
    if (row >= m_grid.GetFixedRowCount())
        if (const std::shared_ptr<CColumnInfo> info = m_columnInfo(col); info && info->IsNumeric())
            if (const LPCTSTR value = m_grid.PeekItemValueText(row, col))
                if (const KeptCell kept = KeptCell::Read(value); CSobrelGrid::NumberAsRead(kept))
                    return CString(NumberText::WithDecimalSeparator(kept.value.str(), decimalPoint));
    return m_grid.GetItemText(row, col);
}

CString CTableExport::TextField(const CString& text, const CString& separator)
{
    // Quotes only when needed: with ";" the text a;"b" becomes "a;""b""". Inside quotes "\r\n"
    // turns to "\n", which WithCrLf later widens again.
    if (text.str().find_first_of("\"\r\n") == std::string::npos && text.Find(separator) < 0)
        return text;
    CString field = text;
    field.Replace("\r\n", "\n");
    field.Replace("\"", "\"\"");
    return "\"" + field + "\"";
}

bool CTableExport::WriteText(const CString& path, const CString& separator) const
{
    // An empty separator falls back to ";".
    const CString cut = separator.IsEmpty() ? CString(";") : separator;
    std::string text;
    const int columns = m_grid.GetColumnCount();
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
    {
        bool first = true;
        for (int col = FirstDataColumn(); col < columns; ++col)
        {
            if (!Visible(col))
                continue;
            CString field = ValueText(row, col);
            // Header fields carry "@" and the encoded type; a column without information is
            // encoded as Encode(10, -2, false).
            if (row == 0)
            {
                const std::shared_ptr<CColumnInfo> info = m_columnInfo(col);
                field += "@" + (info ? ColumnTypeCodec::Encode(info->type, info->decimals, true)
                                     : ColumnTypeCodec::Encode(10, -2, false));
            }
            // A separator goes before each visible field but the first, so hidden columns leave no
            // empty field.
            if (!first)
                text += cut.str();
            text += TextField(field, cut).str();
            first = false;
        }
        text += "\n";
    }
    // Code page 1250 where it holds every character and its bytes read back as these texts (a
    // 1250 text such as "č€€" is also valid UTF-8, and the import would take it so); else UTF-8
    // marked as such.
    text = WithCrLf(text);
    const std::string cp1250 = Utf8::ToCp1250(text);
    // One character outside the code page sends the whole file to UTF-8.
    const bool fits = CodePage::Utf8OrCp1250(cp1250) == text;
    return FileOps::WriteAtomically(path.GetString(), fits ? cp1250 : "\xEF\xBB\xBF" + text);
}

CString CTableExport::NumberFormat(const CColumnInfo& info) const
{
    if (info.IsText())
        return "@";
    if (!info.IsNumeric())
        return CString();
    // A column's decimals of -2 defer to moneyDecimals for type 5 and to decimals otherwise; 3
    // places give "#,##0.000", and 0 places give "#,##0".
    const int places = info.decimals != -2 ? info.decimals : info.type == 5 ? moneyDecimals : decimals;
    CString format = "#,##0";
    if (places > 0)
        format += "." + CString(std::string(std::size_t(places), '0').c_str());
    return format;
}

void CTableExport::FillSheet(workbook::Worksheet& sheet) const
{
    workbook::SheetFormatting& look = sheet.Formatting();
    const int fixedRows = m_grid.GetFixedRowCount();
    const int first = FirstDataColumn();
    for (int col = first; col < m_grid.GetColumnCount(); ++col)
    {
        // The first data column lands in sheet column 0; rows map one to one, header rows
        // included.
        const int target = col - first;
        const std::shared_ptr<CColumnInfo> info = m_columnInfo(col);
        const CString format = info ? NumberFormat(*info) : CString();
        const bool numeric = info && info->IsNumeric();
        int widest = 0;
        for (int row = 0; row < m_grid.GetRowCount(); ++row)
        {
            CString text = ValueText(row, col);
            // Group separators are removed first so a grouped number can parse.
            if (!thousandsSeparator.IsEmpty())
                text.Replace(thousandsSeparator, "");
            double value = 0;
            // Only data rows of numeric columns with parsable text become numbers; headers, other
            // columns and unparsable text stay text.
            if (row >= fixedRows && numeric && !text.IsEmpty() && NumberText::Parse(text.str(), value))
                sheet.SetNumber(row, target, value);
            else
                sheet.SetText(row, target, text.str());
            // Sets the width below: widest+2 characters clamped to 4..100, in 1/256ths, so 10
            // characters give 3072.
            widest = std::max(widest, text.GetLength());

            const CCellHtmlStyle html = StyleOf(row, col);
            workbook::CellStyle style;
            style.fontName = html.face.str();
            // Points to twips: 10 pt gives 200.
            style.fontTwips = html.points * 20;
            style.bold = html.bold;
            style.italic = html.italic;
            style.underline = html.underline;
            style.fontColour = html.textColour;
            style.fillColour = html.backColour;
            style.borderLeft = style.borderRight = (html.gridLines & CCellHtmlStyle::vertical) != 0;
            style.borderTop = style.borderBottom = (html.gridLines & CCellHtmlStyle::horizontal) != 0;
            style.borderColour = html.lineColour;
            const DWORD cellFormat = m_grid.GetItemFormat(row, col);
            style.alignment = (cellFormat & DT_RIGHT)    ? workbook::HorizontalAlignment::Right
                              : (cellFormat & DT_CENTER) ? workbook::HorizontalAlignment::Centre
                                                         : workbook::HorizontalAlignment::Left;
            // The header rows get no number format.
            if (row >= fixedRows)
                style.numberFormat = format.str();
            look.SetCellStyle(row, target, look.AddStyle(style));
        }
        // Fitted to the longest text, as the spreadsheet's own fitting does.
        look.SetColumnWidth(target, std::clamp(widest + 2, 4, 100) * 256);
        look.SetColumnHidden(target, !Visible(col));
    }
    // Rows of height 0 are hidden once every column is done.
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        if (m_grid.GetRowHeight(row) == 0)
            look.SetRowHidden(row, true);
}

CTableExport::WorkbookResult CTableExport::WriteWorkbook(const CString& path, CString sheetName,
                                                         const std::function<bool(CString& name)>& rename) const
{
    try
    {
        workbook::Workbook book;
        // The existing workbook is read first so its other sheets are written back unchanged.
        if (QFileInfo::exists(QString::fromUtf8(path.GetString())))
            book = workbook::ReadWorkbook(path.str());
        // Loops until the name is free or the user replaces its sheet; a name from rename is
        // checked again. Cancel, or a rename that returns false, returns before anything is
        // written.
        for (;;)
        {
            const int existing = book.SheetIndex(sheetName.str());
            if (existing < 0)
                break;
            CString names;
            for (int i = 0; i < book.SheetCount(); ++i)
                names += "\"" + CString(book.Sheet(i).Name().c_str()) + "\" ";
            CString pattern;
            pattern.LoadString(IDS_EXPORT_SHEET_EXISTS);
            CString question;
            question.Format(pattern.GetString(), sheetName.GetString(), path.GetString(), names.GetString());
            const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return cancelled;
            if (answer == IDYES)
            {
                // Yes empties the sheet in place, keeping its name and position, so FillSheet
                // fills an empty sheet.
                book.Sheet(existing) = workbook::Worksheet(book.Sheet(existing).Name());
                break;
            }
            if (!rename(sheetName))
                return cancelled;
        }
        // Finds the replaced sheet, or adds a new one when the name was free.
        const int index = book.SheetIndex(sheetName.str());
        workbook::Worksheet& sheet = index >= 0 ? book.Sheet(index) : book.AddSheet(sheetName.str());
        FillSheet(sheet);
        workbook::WriteWorkbook(book, path.str());
        return written;
    }
    catch (const workbook::WorkbookError&)
    {
        // A WorkbookError from reading, filling or writing is reported and returns failed.
        AfxMessageBox(IDS_EXPORT_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return failed;
    }
}
