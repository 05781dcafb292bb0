/*
 * Extends the base grid control into the editor's data grid. Row 0 holds the column headings, and
 * the item data of each heading points to the column's CColumnInfo. A data cell may also keep a
 * value text (a KeptCell) beside its shown text. Entered text is formatted by column type, and NUL
 * characters are shown as a visible symbol and remembered through mark strings. Row formats read
 * from a named format column set colours and fonts. Copy adds clipboard formats for the block
 * description, the null marks and the kept cells. Paste reads them back, maps fields by column
 * name, refuses non-numbers and journals undo steps through the parent view. The redrawAllowed
 * flag is cleared around bulk changes so that sizing and refresh run once afterwards.
 */
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/app/QuotedExcerpt.h"

#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "dataeditor/document/CUndoStep.h"
#include "controls/grid/CGridCellCombo.h"
#include "dataeditor/grid/CGridClipboardInfo.h"
#include "dataeditor/grid/CGridRowSort.h"
#include "dataeditor/grid/CHeaderFooter.h"
#include "dataeditor/grid/CRowFormat.h"
#include "dataeditor/grid/ColumnNumberFormat.h"
#include "dataeditor/grid/KeptCell.h"
#include "dataeditor/grid/SobrelGridPrintLayout.h"
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/view/CTableExport.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/core/COleDateTime.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/COleDataObject.h"
#include "platform/ui/COleDataSource.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/ClipboardFormat.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

IMPLEMENT_DYNCREATE(CSobrelGrid, CGridCtrl)

namespace
{
// Pixels per logical inch of the screen; 96 without a window.
int PixelsPerInch(const CWnd* wnd)
{
    if (wnd && wnd->GetSafeHwnd())
    {
        CClientDC dc(const_cast<CWnd*>(wnd));
        // A device that reports no positive value also falls back to 96.
        if (const int pixels = dc.GetDeviceCaps(LOGPIXELSY); pixels > 0)
            return pixels;
    }
    return 96;
}

// These are the alignments CellFormat hands out: right-aligned on one line for numbers and dates,
// word-wrapped for text columns, and plain left otherwise.
constexpr UINT kRightSingle = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kWordBreak = DT_VCENTER | DT_WORDBREAK;
constexpr UINT kLeftSingle = DT_VCENTER | DT_SINGLELINE;
// This many pixels are added to a column's width when its cells show a drop-down list.
constexpr int kButtonWidth = 20;

// The symbol a cell shows for a NUL (U+2400), and the marks by which a text read holding the
// symbol itself tells each symbol of its cell, in order: a NUL or the symbol as read.
constexpr std::string_view kNullSymbol = "\u2400";
// A mark string has one letter per NUL or symbol, in text order. GetReadText and PastedFields use
// it to decide which symbols turn back into NULs.
constexpr char kNulMark = 'N';
constexpr char kSymbolMark = 'S';
// The clipboard format beside the text of a copied block: the marks of its symbols for null.
constexpr const char* kNullMarksFormat = "SobrelGridNulls";

// Counts the symbol's occurrences in the UTF-8 text. Callers compare this count with the length of
// a mark string to decide whether the marks apply.
std::size_t NullSymbolCount(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(kNullSymbol); at != std::string::npos;
         at = text.find(kNullSymbol, at + 1))
        ++count;
    return count;
}

// The text with each symbol for null whose index (in order) isNul takes back as the NUL.
template <class IsNul> CString WithNulsAt(std::string text, IsNul isNul)
{
    // Replacing a three-byte symbol by one byte shortens the text, and the next search starts just
    // past that byte. Each symbol is therefore visited once, and index runs over the symbols in
    // order.
    std::size_t index = 0;
    for (std::size_t at = text.find(kNullSymbol); at != std::string::npos;
         at = text.find(kNullSymbol, at + 1))
        if (isNul(index++))
            text.replace(at, kNullSymbol.size(), 1, '\0');
    return CString(text);
}

// The thousands separator of the options (a blank without the application).
CString ThousandSeparator()
{
    // Callers strip this separator from numeric text before parsing it.
    CSobrelApp* app = SobrelApp();
    return app ? app->thousandSeparator : CString(" ");
}
} // namespace

// The editor policy and the Boolean and column-name texts are set once, at construction.
CSobrelGrid::CSobrelGrid(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : CGridCtrl(nRows, nCols, nFixedRows, nFixedCols)
{
    SetPolicy(GridPolicy::Editor());
    LoadLanguageTexts();
}

CSobrelGrid::~CSobrelGrid() = default;

void CSobrelGrid::LoadLanguageTexts()
{
    // If the resource string cannot be loaded, the literal on the next line is used instead.
    if (!falseText.LoadString(IDS_BOOL_FALSE))
        falseText = "Ne";
    if (!trueText.LoadString(IDS_BOOL_TRUE))
        trueText = "Ano";
    if (CSobrelApp* app = SobrelApp())
    {
        indexColumnName = app->indexColumnName;
        formatColumnName = app->rowFormatColumnName;
    }
    // The application's name is used first. Only an empty name falls back to the resource string,
    // and then to the literal.
    if (formatColumnName.IsEmpty() && !formatColumnName.LoadString(IDS_FORMAT_COLUMN))
        formatColumnName = "Format";
}

// --- Column descriptions and texts ------------------------------------------------------------

void CSobrelGrid::FreezeColumns(int fixedCount)
{
    // Only a freeze from the unfrozen state records the count, so a second freeze does not
    // overwrite the count to return to.
    if (!Frozen())
        m_unfrozenFixedColumns = GetFixedColumnCount();
    SetFixedColumnCount(fixedCount);
}

void CSobrelGrid::UnfreezeColumns()
{
    if (Frozen())
        SetFixedColumnCount(m_unfrozenFixedColumns);
    m_unfrozenFixedColumns = -1;
}

int CSobrelGrid::FirstDataColumn() const
{
    // While frozen, the fixed count includes the frozen data columns, so data starts at the
    // smaller of the saved and current counts. For example, one fixed column frozen to three still
    // gives first data column 1.
    return Frozen() ? std::min(m_unfrozenFixedColumns, GetFixedColumnCount()) : GetFixedColumnCount();
}

CColumnInfo* CSobrelGrid::GetColumnInfo(int col) const
{
    // Gives null for a column before the data, a column out of range, or a grid with no rows.
    if (col < FirstDataColumn() || col >= GetColumnCount() || GetRowCount() < 1)
        return nullptr;
    return reinterpret_cast<CColumnInfo*>(GetItemData(0, col));
}

void CSobrelGrid::SetColumnInfo(int col, CColumnInfo* info)
{
    if (col < FirstDataColumn() || col >= GetColumnCount())
        return;
    // Only the pointer is stored in the heading cell's data, and GetColumnInfo casts it back.
    if (CGridCellBase* heading = GetCell(0, col))
        heading->SetData(reinterpret_cast<LPARAM>(info));
}

int CSobrelGrid::FindColumnByName(const CString& name) const
{
    if (GetRowCount() < 1)
        return -1;
    // Fixed columns are searched too, and headings are compared exactly. The first match wins, and
    // -1 means no heading matched.
    for (int col = 0; col < GetColumnCount(); ++col)
        if (GetDataText(0, col, FALSE) == name)
            return col;
    return -1;
}

CString CSobrelGrid::GetItemTextByColName(int row, const CString& name, BOOL forData) const
{
    return GetDataText(row, FindColumnByName(name), forData);
}

void CSobrelGrid::SetItemTextByColName(int row, const CString& name, const CString& text)
{
    SetItemTextTyped(row, FindColumnByName(name), text, FALSE);
}

CString CSobrelGrid::GetDataText(int row, int col, BOOL forData) const
{
    // DataRow maps the shown row to the row that holds the data. A result of -1 means the cell has
    // no data, and the text is empty.
    const int dataRow = DataRow(row, col);
    if (dataRow < 0)
        return CString();
    CString text = PeekItemText(dataRow, col);
    // Heading rows never use the column description.
    const CColumnInfo* info = dataRow >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
    if (forData && info && info->IsNumeric())
    {
        // For data use, an unedited real or date cell returns the value it was read with rather
        // than its formatted text. Otherwise the thousands separator is stripped so the text
        // parses; for example, "1 234,5" with a blank separator gives "1234,5".
        if (CString value; GetReadValue(row, col, value))
            return value;
        if (const CString separator = ThousandSeparator(); !separator.IsEmpty())
            text.Replace(separator, "");
    }
    return text;
}

int CSobrelGrid::DataRow(int row, int col) const
{
    // Fixed rows map to themselves. A row listed in rowSubstitution reads from its mapped row if
    // that cell is valid, and from nowhere otherwise. In other rows an excluded column has no
    // data.
    if (!IsValid(row, col))
        return -1;
    if (row < GetFixedRowCount())
        return row;
    if (const auto mapped = rowSubstitution.find(row); mapped != rowSubstitution.end())
        return IsValid(mapped->second, col) ? mapped->second : -1;
    return excludedColumns.count(col) ? -1 : row;
}

BOOL CSobrelGrid::GetKeptCell(int row, int col, KeptCell& kept) const
{
    const int dataRow = DataRow(row, col);
    // There is no kept cell for heading rows, rows without data (-1), or columns without a
    // description.
    if (dataRow < GetFixedRowCount() || !GetColumnInfo(col))
        return FALSE;
    return KeptCellAt(dataRow, col, kept);
}

BOOL CSobrelGrid::KeptCellAt(int dataRow, int col, KeptCell& kept) const
{
    // A null value text means the cell keeps nothing beside its shown text.
    const LPCTSTR text = PeekItemValueText(dataRow, col);
    if (!text)
        return FALSE;
    kept = KeptCell::Read(text);
    return TRUE;
}

void CSobrelGrid::SetKeptCell(int row, int col, const KeptCell& kept)
{
    SetItemValueText(row, col, kept.Text());
}

void CSobrelGrid::KeepValueAlone(int row, int col)
{
    KeptCell kept;
    // Nothing changes without a kept cell, or when the cell already holds only its value.
    if (!GetKeptCell(row, col, kept) || kept.ValueAlone())
        return;
    // A number's value and a text's marks stay; a Boolean keeps no value.
    const CString value = kept.kind == KeptCell::Kind::Boolean ? CString() : kept.value;
    // An empty value clears the kept text altogether.
    SetItemValueText(row, col, value.IsEmpty() ? nullptr : LPCTSTR(value));
}

BOOL CSobrelGrid::GetReadValue(int row, int col, CString& value) const
{
    const CColumnInfo* info = GetColumnInfo(col);
    // Only real and date columns keep a value as read.
    if (!info || !(info->IsReal() || info->IsDate()))
        return FALSE;
    const int dataRow = DataRow(row, col);
    KeptCell kept;
    if (dataRow < GetFixedRowCount() || !KeptCellAt(dataRow, col, kept))
        return FALSE;
    // A real column's number that its type does not hold (an amount beyond the currency) is
    // read with its value too; a cell whose text gives back its value keeps none.
    if ((kept.kind != KeptCell::Kind::Own && !(kept.kind == KeptCell::Kind::Number && info->IsReal())) ||
        kept.value.IsEmpty())
        return FALSE;
    value = kept.value;
    return TRUE;
}

void CSobrelGrid::SetReadValue(int row, int col, const CString& value)
{
    SetItemValueText(row, col, value);
}

CString CSobrelGrid::NullMarks(const CString& read)
{
    const std::string& text = read.str();
    std::string marks;
    // Walks the text byte by byte: a NUL adds the N mark and the start of a symbol adds the S
    // mark. For example, "a", NUL, "b", symbol gives "NS".
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text[at] == '\0')
            marks += kNulMark;
        else if (text.compare(at, kNullSymbol.size(), kNullSymbol) == 0)
            marks += kSymbolMark;
    return CString(marks);
}

void CSobrelGrid::KeepReadText(int row, int col, const CString& read)
{
    // Most texts hold no symbol for null: they are told before the column is looked up.
    if (read.str().find(kNullSymbol) == std::string::npos)
        return;
    const CColumnInfo* info = row >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
    // Marks are kept only for data rows of text columns.
    if (!info || !info->IsText())
        return;
    // The value text then holds marks rather than a value, and GetReadText recognises it by the
    // mark letters and their count.
    SetItemValueText(row, col, NullMarks(read));
}

BOOL CSobrelGrid::GetReadText(int row, int col, CString& read) const
{
    const int dataRow = DataRow(row, col);
    const CColumnInfo* info = dataRow >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
    KeptCell kept;
    // The marks of a text column's cell, or of a text kept among values of another kind.
    if (!info || !KeptCellAt(dataRow, col, kept) ||
        !(kept.kind == KeptCell::Kind::Text || (kept.kind == KeptCell::Kind::Own && info->IsText())))
        return FALSE;
    // The i-th mark belongs to the i-th symbol of the shown text.
    const std::string marks = kept.value.str();
    const std::string shown = PeekItemText(dataRow, col);
    // A value kept for another column type (a real's digits before the column became a text
    // column) marks no symbols.
    if (marks.size() != NullSymbolCount(shown) ||
        marks.find_first_not_of(std::string{kNulMark, kSymbolMark}) != std::string::npos)
        return FALSE;
    // For example, a shown text "a␀b␀" with marks "NS" gives back a NUL after "a" and keeps the
    // symbol after "b".
    read = WithNulsAt(shown, [&marks](std::size_t index) { return marks[index] == kNulMark; });
    return TRUE;
}

CString CSobrelGrid::HeldText(int row, int col) const
{
    CString read;
    // Without valid marks, every symbol in the shown text is taken as a NUL.
    return GetReadText(row, col, read) ? read : WithoutNullSymbols(GetDataText(row, col, FALSE));
}

void CSobrelGrid::KeepHeldText(int row, int col, const CString& held)
{
    // A text without symbols needs no marks, so any value text the cell kept is cleared.
    if (held.str().find(kNullSymbol) == std::string::npos)
    {
        if (PeekItemValueText(row, col))
            SetItemValueText(row, col, nullptr);
        return;
    }
    KeepReadText(row, col, held);
}

void CSobrelGrid::ApplyValueLists()
{
    for (int col = FirstDataColumn(); col < GetColumnCount(); ++col)
        ApplyValueListToColumn(col);
}

void CSobrelGrid::ApplyValueListToColumn(int col)
{
    const CColumnInfo* info = GetColumnInfo(col);
    // Columns without a value list keep their cell types.
    if (!info || info->values.empty())
        return;
    const CStringArray options = ValueOptions(*info);
    // The options are built once for the column, then every data row of it becomes a combo cell.
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
        SetDropDownCell(row, col, options);
}

void CSobrelGrid::ApplyValueListsToRow(int row)
{
    for (int col = FirstDataColumn(); col < GetColumnCount(); ++col)
        ApplyValueList(row, col);
}

void CSobrelGrid::ApplyValueList(int row, int col)
{
    const CColumnInfo* info = row >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
    // Heading rows, columns without a list and invalid cells are skipped.
    if (info && !info->values.empty() && IsValid(row, col))
        SetDropDownCell(row, col, ValueOptions(*info));
}

CStringArray CSobrelGrid::ValueOptions(const CColumnInfo& info)
{
    CStringArray options;
    // A value is offered and chosen whole, never cut short at a NUL.
    for (const CString& value : info.values)
        options.Add(WithNullSymbols(value));
    return options;
}

CString CSobrelGrid::WithNullSymbols(const CString& text)
{
    if (text.str().find('\0') == std::string::npos)
        return text;
    std::string shown = text.str();
    // Each NUL becomes the three-byte symbol. The next search starts at the symbol's first byte,
    // which is not a NUL, so it moves on past it.
    for (std::size_t at = shown.find('\0'); at != std::string::npos; at = shown.find('\0', at))
        shown.replace(at, 1, kNullSymbol);
    return CString(shown);
}

CString CSobrelGrid::WithoutNullSymbols(const CString& text)
{
    // Every symbol becomes a NUL.
    return WithNulsAt(text.str(), [](std::size_t) { return true; });
}

void CSobrelGrid::SetDropDownCell(int row, int col, const CStringArray& options)
{
    // The cell type changes only when the cell is not already a combo, so an existing combo cell
    // keeps its object.
    const CGridCellBase* cell = GetExistingCell(row, col);
    if (!cell || !cell->IsKindOf(RUNTIME_CLASS(CGridCellCombo)))
        SetCellType(row, col, RUNTIME_CLASS(CGridCellCombo));
    if (auto* combo = dynamic_cast<CGridCellCombo*>(GetCell(row, col)))
        combo->SetOptions(options);
}

UINT CSobrelGrid::CellFormat(int row, int col) const
{
    // In the heading row, column 0 is centred on one line and the other headings wrap.
    if (row < GetFixedRowCount())
        return col == 0 ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : kWordBreak;
    // Columns before the data, and every cell of a grid without fixed columns, align right on one
    // line.
    if (col < FirstDataColumn() || GetFixedColumnCount() == 0)
        return kRightSingle;
    const CColumnInfo* info = GetColumnInfo(col);
    if (info && (info->IsNumeric() || info->IsDate()))
        return kRightSingle;
    if (info && info->IsText())
        return kWordBreak;
    return kLeftSingle;
}

BOOL CSobrelGrid::SetItemTextInFormat(int row, int col, const CString& text, UINT format)
{
    return SetItemTextAndFormat(row, col, text, format);
}

BOOL CSobrelGrid::SetItemTextTyped(int row, int col, const CString& text, BOOL typed)
{
    const CColumnInfo* info = row >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
    // Typed text in a data cell is reformatted using the column's type and decimals. Any other
    // text is set as given.
    if (typed && info)
        return SetItemTextAndFormat(row, col, FormatValueText(text, info->type, info->decimals, falseText, trueText),
                                    CellFormat(row, col));
    return SetItemTextAndFormat(row, col, text, CellFormat(row, col));
}

void CSobrelGrid::RetypeCell(int row, int col)
{
    KeptCell kept;
    const bool keptBefore = GetKeptCell(row, col, kept);
    // A cell not of its column's kind is shown as it is, in any form of the column.
    if (keptBefore && kept.kind != KeptCell::Kind::Own)
        return;
    CString read;
    const bool unedited = GetReadValue(row, col, read);
    // With forData set, an unedited cell returns its read value, so the new form starts from the
    // exact number rather than the old rounded text.
    const CString data = GetDataText(row, col, TRUE);
    // A new display form is no edit: the value as read stays for the file, with the format the
    // file shows it in, and a real that the new form rounds keeps the value it had.
    SetItemTextTyped(row, col, data, TRUE);
    if (unedited || (keptBefore && kept.hasFormat))
        SetKeptCell(row, col, kept);
    else
        KeepRoundedValue(row, col, data);
}

BOOL CSobrelGrid::SetValueTyped(int row, int col, const CString& value)
{
    if (!SetItemTextTyped(row, col, value, TRUE))
        return FALSE;
    // A real that the new text rounds keeps the typed value as its read value.
    KeepRoundedValue(row, col, value);
    return TRUE;
}

void CSobrelGrid::KeepRoundedValue(int row, int col, const CString& value)
{
    // For example, "1.234" in a column showing two decimals appears as "1.23". That does not read
    // back as 1.234, so "1.234" is kept as the read value.
    double number = 0;
    if (const CColumnInfo* info = GetColumnInfo(col);
        info && info->IsReal() && NumberText::Parse(value.str(), number) && !ShowsValue(row, col, number))
        SetReadValue(row, col, value);
}

BOOL CSobrelGrid::ShowsValue(int row, int col, double value) const
{
    return ReadsAs(GetDataText(row, col, TRUE), value);
}

BOOL CSobrelGrid::ReadsAs(const CString& text, double value)
{
    double read = 0;
    // Equality is exact, so any rounding by the display counts as a difference.
    return NumberText::Parse(text.str(), read) && read == value;
}

void CSobrelGrid::SetColumnFormat(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    // Only data rows are reformatted; headings keep their own format.
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
        SetItemFormat(row, col, CellFormat(row, col));
}

BOOL CSobrelGrid::SetColumnItemData(int col, LPARAM data)
{
    const CColumnInfo* info = GetColumnInfo(col);
    // Only text columns take this data.
    if (!info || !info->IsText())
        return FALSE;
    // The heading cell keeps the column's description.
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
        SetItemData(row, col, data);
    return TRUE;
}

BOOL CSobrelGrid::SetColumnBreakWidth(int col, int width)
{
    const CColumnInfo* info = GetColumnInfo(col);
    // The word-break width applies only to text columns, whose cells wrap.
    if (!info || !info->IsText())
        return FALSE;
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
        SetItemMaxTextWidth(row, col, width);
    return TRUE;
}

CString CSobrelGrid::FormatValueText(const CString& text, int type, int decimals, const CString& falseText,
                                     const CString& trueText)
{
    // An empty text stays empty for every type.
    if (text.IsEmpty())
        return text;
    switch (type)
    {
    // Only the first character decides: one of the listed characters gives trueText, and anything
    // else gives falseText.
    case 1:
        return std::u32string_view(U"pPyYtTaA1").find(text[0]) != std::u32string_view::npos ? trueText : falseText;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    {
        CString number = text;
        number.Trim();
        const CString separator = ThousandSeparator();
        if (!separator.IsEmpty())
            number.Replace(separator, "");
        std::string value(number);
        if (const std::size_t point = value.find_first_of(".,"); point != std::string::npos)
            value[point] = '.';
        return FormatNumberValue(NumberText::ToDoubleC(value), type, decimals);
    }
    case 8:
    {
        COleDateTime date;
        // A text that does not parse as a date stays as typed.
        if (!date.ParseDateTime(text))
            return text;
        return date.FormatKeepingTime();
    }
    default:
        return text;
    }
}

CString CSobrelGrid::FormatNumberValue(double value, int type, int decimals)
{
    return ColumnNumberFormat::OfColumn(type, decimals).Shown(value);
}

// --- Row formats -------------------------------------------------------------------------------

int CSobrelGrid::FormatColumn() const
{
    // The format column is found by its heading among the data columns. The result is -1 without a
    // name or without rows.
    if (formatColumnName.IsEmpty() || GetRowCount() < 1)
        return -1;
    for (int col = FirstDataColumn(); col < GetColumnCount(); ++col)
        if (GetItemText(0, col) == formatColumnName)
            return col;
    return -1;
}

void CSobrelGrid::ApplyRowFormat(int row, BOOL resetIfEmpty, const CString& format)
{
    if (row < 0 || row >= GetRowCount())
        return;
    const int formatColumn = FormatColumn();
    CString text = format;
    // Without a given format, the text in the row's own format column is used.
    if (text.IsEmpty() && formatColumn >= 0)
        text = GetItemText(row, formatColumn);
    // A leading slash is dropped before the format is read.
    if (text.str().starts_with('/'))
        text = text.Mid(1);
    // A text without '|' is not a format and changes nothing. The exception is an empty text with
    // resetIfEmpty set, which clears the format cell and restores the default colours and font.
    if (text.Find('|') < 0)
    {
        if (!text.IsEmpty() || !resetIfEmpty)
            return;
        if (formatColumn >= 0)
            SetItemText(row, formatColumn, "");
        for (int col = FirstDataColumn(); col < GetColumnCount(); ++col)
        {
            SetItemFgColour(row, col, CLR_DEFAULT);
            SetItemBkColour(row, col, CLR_DEFAULT);
            SetItemFont(row, col, nullptr);
        }
        return;
    }
    CRowFormat rowFormat;
    // An unreadable format leaves the row as it is.
    if (!rowFormat.Read(text))
        return;
    LOGFONT font{};
    CSobrelApp* app = SobrelApp();
    // The base font is the grid font from the options if one is set, and otherwise the default
    // cell's font.
    if (app && app->options.hasGridFont)
        font = app->options.gridLogFont;
    else if (const LOGFONT* base = GetDefaultCell(FALSE, FALSE)->GetFont())
        font = *base;
    // sizeStep is in points and is converted to pixels at the screen resolution. The height grows
    // in magnitude whichever sign it has: at 96 ppi, step 3 gives 4 pixels, so -16 becomes -20 and
    // 16 becomes 20.
    font.lfHeight -= MulDiv(rowFormat.sizeStep, PixelsPerInch(this), 72) * (font.lfHeight < 0 ? 1 : -1);
    // The weight is set to bold or normal whatever the base font's weight was.
    font.lfWeight = rowFormat.bold ? 700 : 400;
    font.lfItalic = rowFormat.italic;
    font.lfUnderline = rowFormat.underline;
    for (int col = FirstDataColumn(); col < GetColumnCount(); ++col)
    {
        SetItemFgColour(row, col, rowFormat.textColour);
        SetItemBkColour(row, col, rowFormat.backColour);
        SetItemFont(row, col, &font);
    }
}

BOOL CSobrelGrid::ApplyRowFormats(BOOL resetIfEmpty, BOOL plain)
{
    const int formatColumn = FormatColumn();
    if (formatColumn >= 0)
    {
        // Redraw is held off while every row is restyled, so that a single layout pass follows.
        const BOOL wasAllowed = redrawAllowed;
        redrawAllowed = FALSE;
        // Width 0 hides the format column.
        SetColumnWidthWithButton(formatColumn, 0);
        for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
            ApplyRowFormat(row, resetIfEmpty, GetItemText(row, formatColumn));
        redrawAllowed = wasAllowed;
    }
    // This runs even without a format column, and returns FALSE when a caller is already holding
    // redraw off.
    return RefreshLayout(TRUE, plain);
}

CString CSobrelGrid::GetRowFormatText(const CCellID& cell) const
{
    if (!IsValid(cell))
        return CString();
    CRowFormat format;
    format.textColour = GetItemFgColour(cell.row, cell.col);
    format.backColour = GetItemBkColour(cell.row, cell.col);
    // Default-font cells report only their colours; the font fields keep CRowFormat's defaults.
    if (!IsItemDefaultFont(cell.row, cell.col))
    {
        const LOGFONT* font = GetItemFont(cell.row, cell.col);
        format.bold = font->lfWeight > 400;
        format.italic = font->lfItalic != 0;
        format.underline = font->lfUnderline != 0;
        int base = font->lfHeight;
        CSobrelApp* app = SobrelApp();
        if (app && app->options.hasGridFont)
            base = app->options.gridLogFont.lfHeight;
        else if (const LOGFONT* byDefault = GetDefaultCell(FALSE, FALSE)->GetFont())
            base = byDefault->lfHeight;
        // Reverses the size step of ApplyRowFormat. At 96 ppi, a font of -20 against a base of -16
        // gives MulDiv(-4, 72, 96) = -3, so the step is 3.
        format.sizeStep = -MulDiv(font->lfHeight - base, 72, PixelsPerInch(this));
    }
    return format.Text();
}

BOOL CSobrelGrid::IsPageBreakRow(int row, const CString& format) const
{
    // A given format is checked directly; otherwise the row's format-column text is checked.
    if (!format.IsEmpty())
        return CRowFormat::IsPageBreak(format);
    const int formatColumn = FormatColumn();
    return formatColumn >= 0 && CRowFormat::IsPageBreak(GetItemText(row, formatColumn));
}

// --- Export and printing ----------------------------------------------------------------------

CString CSobrelGrid::GetCellHtmlStyle(int row, int col, BOOL fontAndColour, BOOL background, BOOL alignment,
                                      BOOL border) const
{
    if (!IsValid(row, col))
        return CString();
    // The exporter is built only to compute the style of this one cell.
    CTableExport exporter(const_cast<CSobrelGrid&>(*this), [](int) { return nullptr; });
    exporter.pixelsPerInch = PixelsPerInch(this);
    return exporter.StyleOf(row, col).Text(fontAndColour, background, alignment, border);
}

CString CSobrelGrid::GetHeaderText(const CPrintInfo* pInfo) const
{
    const CString part = CHeaderFooter::HeaderPart(headerFooter);
    // Without print info, the part is returned unexpanded, as stored.
    return pInfo ? ExpandHeaderFooter(part, pInfo) : part;
}

CString CSobrelGrid::GetFooterText(const CPrintInfo* pInfo) const
{
    const CString part = CHeaderFooter::FooterPart(headerFooter);
    return pInfo ? ExpandHeaderFooter(part, pInfo) : part;
}

CString CSobrelGrid::ExpandHeaderFooter(const CString& text, const CPrintInfo* pInfo) const
{
    // Expansion needs the grid to be in a view and print info to be given; otherwise the result is
    // empty.
    if (!inView || !pInfo)
        return CString();
    CHeaderFooter::Values values;
    // pageOffset shifts both the page number and the page count.
    values.page = int(pInfo->m_nCurPage) + pageOffset;
    values.pages = int(pInfo->GetMaxPage()) + pageOffset;
    // The title comes from the nearest ancestor window with a non-empty caption.
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
    {
        CString title;
        wnd->GetWindowText(title);
        if (!title.IsEmpty())
        {
            values.title = CHeaderFooter::TitleOf(title);
            break;
        }
    }
    // The date and time are read once, so both describe the same moment.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    values.date = now.Format(VAR_DATEVALUEONLY);
    values.time = now.Format(VAR_TIMEVALUEONLY);
    return CHeaderFooter::Expand(text, values);
}

// --- Moves and sizes ---------------------------------------------------------------------------

void CSobrelGrid::MoveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= GetColumnCount() || to >= GetColumnCount())
        return;
    const BOOL wasAllowed = redrawAllowed;
    redrawAllowed = FALSE;
    // When moving right, the new column goes after the target, and when moving left, at it. For
    // example, moving from 2 to 5 inserts at 6; deleting source 2 then leaves the moved column at
    // 5.
    const int at = to > from ? to + 1 : to;
    // -1 is passed when the new column goes after the last one.
    const int made = InsertColumn("", DT_VCENTER | DT_SINGLELINE, at >= GetColumnCount() ? -1 : at);
    // A failed insert restores the redraw flag and changes nothing.
    if (made < 0)
    {
        redrawAllowed = wasAllowed;
        return;
    }
    const int source = made <= from ? from + 1 : from;
    // Each cell goes over whole: a combo cell with its options, a cell with a value as read as
    // the same object, the key of its value.
    for (int row = 0; row < GetRowCount(); ++row)
        MoveCell(row, source, row, made);
    SetColumnWidth(made, GetColumnWidth(source));
    DeleteColumn(source);
    redrawAllowed = wasAllowed;
    // This is the moved column's index once the source column has been deleted.
    AutoSizeColumnWithButton(made < source ? made : made - 1, FALSE);
    RefreshLayout(TRUE, FALSE);
}

void CSobrelGrid::MoveRow(int from, int to)
{
    if (from == to || from < GetFixedRowCount() || to < GetFixedRowCount() || from >= GetRowCount() ||
        to >= GetRowCount())
        return;
    const BOOL wasAllowed = redrawAllowed;
    redrawAllowed = FALSE;
    std::vector<int> order;
    const int low = std::min(from, to), high = std::max(from, to);
    // order lists the rows from low to high as offsets, and the moved row's offset is put at the
    // target offset. For example, moving from 3 to 5 turns 0 1 2 into 1 2 0.
    for (int row = low; row <= high; ++row)
        order.push_back(row - low);
    // The moved row takes its new place, the rows between shift by one towards its old one.
    order.erase(order.begin() + (from - low));
    order.insert(order.begin() + (to - low), from - low);
    ReorderRows(low, order);
    redrawAllowed = wasAllowed;
    // Row numbers are rewritten from the first affected row, and column 0 is resized to fit them.
    RenumberRows(low);
    AutoSizeColumnWithButton(0, TRUE);
    Refresh();
}

void CSobrelGrid::RenumberRows(int from)
{
    // Without a fixed column there is no number column to write.
    if (GetFixedColumnCount() < 1)
        return;
    // Numbering starts at 1 on the first data row.
    for (int row = std::max(from, GetFixedRowCount()); row < GetRowCount(); ++row)
        SetItemTextFmt(row, 0, "%d", row - GetFixedRowCount() + 1);
}

void CSobrelGrid::SetColumnWidthWithButton(int col, int width)
{
    const CColumnInfo* info = GetColumnInfo(col);
    // The button width is added only to visible columns that have a value list.
    SetColumnWidth(col, width > 0 && info && !info->values.empty() ? width + kButtonWidth : width);
}

void CSobrelGrid::AutoSizeColumnWithButton(int col, BOOL plain, UINT style)
{
    // While sizing is deferred, the column is remembered for DeferSizing(false). The cleared
    // redraw flag then stops the sizing now.
    if (m_deferringSizing)
        m_deferredColumns.insert(col);
    if (!redrawAllowed)
        return;
    AutoSizeColumn(col, style, FALSE);
    const CColumnInfo* info = GetColumnInfo(col);
    // Column 0 and plain sizing never get the drop-down button width.
    if (col != 0 && !plain && info && !info->values.empty())
        SetColumnWidth(col, GetColumnWidth(col) + kButtonWidth);
}

void CSobrelGrid::AutoSizeColumnsIfAllowed(BOOL plain, UINT style)
{
    if (!redrawAllowed)
        return;
    // Hidden columns (width 0) stay hidden.
    for (int col = 0; col < GetColumnCount(); ++col)
        if (GetColumnWidth(col) > 0)
            AutoSizeColumnWithButton(col, plain, style);
    ResetScrollBars();
}

void CSobrelGrid::DeferSizing(bool defer)
{
    // Deferring also holds redraw off. Ending the deferral turns redraw on unconditionally, sizes
    // each remembered column that still exists, and clears the set.
    m_deferringSizing = defer;
    redrawAllowed = defer ? FALSE : TRUE;
    if (defer)
        return;
    for (int col : m_deferredColumns)
        if (col < GetColumnCount())
            AutoSizeColumnWithButton(col, FALSE);
    m_deferredColumns.clear();
    ResetScrollBars();
}

BOOL CSobrelGrid::RefreshLayout(BOOL invalidate, BOOL plain)
{
    // Callers that cleared redrawAllowed get FALSE and no layout work.
    if (!redrawAllowed)
        return FALSE;
    AutoSizeColumnsIfAllowed(plain);
    ResetScrollBars();
    if (invalidate)
        Refresh();
    return TRUE;
}

// --- Sorting ---------------------------------------------------------------------------------

BOOL CSobrelGrid::SortItems(int col, BOOL ascending, int low, int high)
{
    // A negative low starts at the first data row.
    if (low < 0)
        low = GetFixedRowCount();
    return CGridRowSort::SortRows(*this, col, ascending, GetColumnInfo(col), low, high);
}

BOOL CSobrelGrid::SortRowsByIndex(int low, int high)
{
    const BOOL sorted = CGridRowSort::SortRowsByIndex(*this, low, high);
    Refresh();
    return sorted;
}

void CSobrelGrid::SortOnHeaderClick(CCellID& cell)
{
    if (!IsValid(cell))
        return;
    // Outside row-select mode, or on a fixed column, a header click selects rather than sorts.
    if (!GetRowSelectMode() || cell.col < GetFixedColumnCount())
    {
        // A selection click on the heading; nothing is sorted.
        if (GetFixedRowSelection())
        {
            m_MouseMode = cell.col < GetFixedColumnCount() ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
            ExtendSelectionTo(cell);
        }
        return;
    }
    if (!GetHeaderSort())
        return;
    CWaitCursor wait;
    const CCellRange selected = GetSelectedCellRange();
    // A selection spanning several rows limits the sort to those rows; otherwise every data row is
    // sorted.
    int first = GetFixedRowCount(), last = GetRowCount() - 1;
    if (IsValid(selected) && selected.GetMaxRow() > selected.GetMinRow())
        first = selected.GetMinRow(), last = selected.GetMaxRow();
    ResetSelectedRange();
    // The current sort column uses its stored direction, which is flipped after each sort, so
    // repeated clicks alternate. A new column sorts ascending first.
    const BOOL ascending = cell.col == GetSortColumn() ? GetSortAscending() : TRUE;
    SortItems(cell.col, ascending, first, last);
    // The undo step records the first row and the number of rows sorted.
    if (CSobrelView* view = ParentView())
        view->PushStep(new CUndoStep(CUndoStep::RowsSorted, view, cell.row, cell.col, CString(), nullptr, first,
                                     last - first + 1));
    RenumberRows(first);
    if (IsValid(selected))
        SetSelectedRange(selected);
    SetFocusCell(cell);
    SetSortColumn(cell.col);
    SetSortAscending(!ascending);
    Refresh();
}

// --- Clipboard -------------------------------------------------------------------------------

BOOL CSobrelGrid::AcceptEditedText(int nRow, int nCol, CString& text)
{
    CSobrelView* view = ParentView();
    // Without a view, every edit is accepted.
    return !view || view->AcceptEditedValue(nRow, nCol, text);
}

CSobrelView* CSobrelGrid::ParentView() const
{
    // Only a grid placed in a view has a parent view.
    return inView ? dynamic_cast<CSobrelView*>(GetParent()) : nullptr;
}

int CSobrelGrid::ProducerNumber() const
{
    CSobrelView* view = ParentView();
    CSobrelDoc* document = view ? view->Document() : nullptr;
    // Without a view or document, the producer is 0.
    return document ? CGridClipboardInfo::ProducerNumber(document->GetPathName()) : 0;
}

void CSobrelGrid::ResetPasteState()
{
    // 2 is the resting value of pasteOptions. Bit 1 (paste by name) is added when the clipboard
    // names columns, bit 2 allows inserting whole rows, and bit 4 rewrites producer index values.
    // After each paste PasteFrom sets -1, which makes it read the description again.
    pasteOptions = 2;
    pasteWholeRows = FALSE;
    pasteRowCount = 0;
    pasteColumnCount = 0;
    pasteNames.clear();
    pasteProducer = 0;
}

void CSobrelGrid::ExtendSelectionToRectangle()
{
    const CCellRange range = GetSelectedCellRange();
    if (!IsValid(range))
        return;
    // The rows that hold any selected cell and the columns that hold any selected cell are
    // collected. Their full cross product is then selected.
    std::vector<int> rows, cols;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
            if (IsCellSelected(row, col))
            {
                rows.push_back(row);
                break;
            }
    for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
        for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
            if (IsCellSelected(row, col))
            {
                cols.push_back(col);
                break;
            }
    pasteWholeRows = TRUE;
    // Frozen columns cannot be selected: whole rows are the scrolling columns all selected, and
    // then take the frozen ones with them.
    for (int col = GetFixedColumnCount(); col < GetColumnCount(); ++col)
        if (GetColumnWidth(col) > 0 && std::find(cols.begin(), cols.end(), col) == cols.end())
            pasteWholeRows = FALSE;
    // Whole rows are copied with every data column, frozen ones included.
    if (pasteWholeRows)
    {
        cols.clear();
        for (int col = FirstDataColumn(); col < GetColumnCount(); ++col)
            cols.push_back(col);
    }
    for (int row : rows)
        for (int col : cols)
            SetItemState(row, col, GetItemState(row, col) | GVIS_SELECTED);
    // These counts go into the clipboard description.
    pasteRowCount = int(rows.size());
    pasteColumnCount = int(cols.size());
}

COleDataSource* CSobrelGrid::CopyTextFromGrid()
{
    // The selection is filled out before the base class copies it, so the text and the description
    // cover the same cells.
    ExtendSelectionToRectangle();
    COleDataSource* source = CGridCtrl::CopyTextFromGrid();
    const CCellRange range = GetSelectedCellRange();
    if (!source || !IsValid(range))
        return source;
    CGridClipboardInfo info;
    info.wholeRows = pasteWholeRows;
    info.rowCount = pasteRowCount;
    info.columnCount = pasteColumnCount;
    // The names are the headings of the columns selected in the first selected row.
    for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
        if (IsCellSelected(range.GetMinRow(), col))
            info.names.push_back(GetItemText(0, col));
    info.producer = ProducerNumber();
    // Three formats travel beside the text: the block description, the null marks of the copied
    // cells in order, and the kept cells.
    source->CacheText(RegisterClipboardFormat(CGridClipboardInfo::formatName), info.Text());
    source->CacheText(RegisterClipboardFormat(kNullMarksFormat), CString(SelectionNullMarks()));
    source->CacheText(RegisterClipboardFormat(CopiedCells::formatName), SelectionKeptCells());
    return source;
}

std::string CSobrelGrid::SelectionNullMarks() const
{
    const CCellRange range = GetSelectedCellRange();
    std::string marks;
    for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
        for (int col = range.GetMinCol(); col <= range.GetMaxCol(); ++col)
        {
            // Cells are visited row by row, left to right, which is the order in which
            // PastedFields uses up the marks.
            if (!CellRecord(row, col) || !IsCellSelected(row, col))
                continue;
            const CColumnInfo* info = row >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
            // Text columns give their held text, with NULs restored from their marks. Other cells
            // give their copied text with every symbol taken as a NUL.
            const std::string held = (info && info->IsText() ? HeldText(row, col) : WithoutNullSymbols(CopiedCellText(row, col))).str();
            for (std::size_t at = 0; at < held.size(); ++at)
                if (held[at] == '\0')
                    marks += kNulMark;
                else if (held.compare(at, kNullSymbol.size(), kNullSymbol) == 0)
                    marks += kSymbolMark;
        }
    return marks;
}

CString CSobrelGrid::CopiedCellText(int row, int col) const
{
    CSobrelApp* app = SobrelApp();
    // The application's decimal point is used, or '.' without the application.
    return ValueText(row, col, app ? app->decimalPoint : '.');
}

CString CSobrelGrid::ValueText(int row, int col, char decimalPoint) const
{
    const CColumnInfo* info = row >= GetFixedRowCount() ? GetColumnInfo(col) : nullptr;
    KeptCell kept;
    // Only numeric and date data cells have a value beyond their text.
    if (!info || !(info->IsNumeric() || info->IsDate()))
        return GetItemText(row, col);
    const bool keptNumber = GetKeptCell(row, col, kept) && NumberAsRead(kept);
    // A number of another kind kept beside the cell (not Own) is copied as read, with the chosen
    // decimal point.
    if (keptNumber && kept.kind != KeptCell::Kind::Own)
        return CString(NumberText::WithDecimalSeparator(kept.value.str(), decimalPoint));
    if (info->IsDate())
    {
        // The date the cell keeps as read, else the one its text gives.
        COleDateTime date;
        const CSobrelView* view = ParentView();
        // A date comes from the view's kept date when the cell keeps a number, and otherwise from
        // parsing the shown text. If neither works, the shown text is copied.
        if (!(keptNumber && view && view->GetKeptDate(row, col, date.m_dt)) &&
            !date.ParseDateTime(GetItemText(row, col)))
            return GetItemText(row, col);
        if (const CString shown = date.FormatToTheFraction(); !shown.IsEmpty())
            return shown;
    }
    // Otherwise the read value is copied if one is kept, and the shown text if not.
    return keptNumber ? CString(NumberText::WithDecimalSeparator(kept.value.str(), decimalPoint)) : GetItemText(row, col);
}

BOOL CSobrelGrid::NumberAsRead(const KeptCell& kept)
{
    // Counts only Own or Number kinds whose value is not empty.
    return (kept.kind == KeptCell::Kind::Own || kept.kind == KeptCell::Kind::Number) && !kept.value.IsEmpty();
}

BOOL CSobrelGrid::ReadClipboardInfo(COleDataObject* pDataObject)
{
    // Reset first, so a clipboard without the description pastes as plain text with pasteOptions
    // 2.
    ResetPasteState();
    CString text;
    const CLIPFORMAT format = RegisterClipboardFormat(CGridClipboardInfo::formatName);
    if (!pDataObject || !pDataObject->IsDataAvailable(format) || !pDataObject->GetText(format, text))
        return FALSE;
    CGridClipboardInfo info;
    if (!info.Read(text))
        return FALSE;
    pasteWholeRows = info.wholeRows;
    pasteRowCount = info.rowCount;
    pasteColumnCount = info.columnCount;
    pasteNames = info.names;
    pasteProducer = info.producer;
    // Named columns turn on pasting by name.
    if (pasteColumnCount > 0)
        pasteOptions |= 1;
    return TRUE;
}

std::vector<CSobrelGrid::PastedField> CSobrelGrid::PastedFields(CCellID cell, const CString& text,
                                                                const std::string& nullMarks) const
{
    // The marks go with the symbols of the text in order; marks that do not tell every symbol of
    // the text tell none.
    const bool marked = !nullMarks.empty() && nullMarks.size() == NullSymbolCount(text.str());
    std::size_t nextMark = 0;
    // Pasting by name needs bit 1 and at least one name. Then only tab-and-line-feed ends a line,
    // as in the editor's own copy, and -1 never qualifies.
    const bool byNames = pasteOptions > 0 && (pasteOptions & 1) && !pasteNames.empty();
    const std::string separator = byNames ? "\t\n" : "\n";
    std::vector<std::string> lines;
    const std::string& all = text.str();
    for (std::size_t start = 0;;)
    {
        const std::size_t end = all.find(separator, start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + separator.size();
    }
    // A trailing separator leaves an empty last line, which is dropped.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::vector<PastedField> placed;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        std::vector<CString> fields;
        std::string_view rest(lines[k]);
        for (;;)
        {
            const std::size_t tab = rest.find('\t');
            fields.emplace_back(std::string(rest.substr(0, tab)));
            if (tab == std::string_view::npos)
                break;
            rest.remove_prefix(tab + 1);
        }
        // Trailing empty fields are dropped, so they do not overwrite cells.
        while (!fields.empty() && fields.back().IsEmpty())
            fields.pop_back();
        // Lines go down from the target row, and fields go right from the target column unless a
        // name maps them.
        const int row = cell.row + int(k);
        for (std::size_t i = 0; i < fields.size(); ++i)
        {
            int col = cell.col + int(i);
            CString field = fields[i];
            const std::size_t symbols = NullSymbolCount(field.str());
            // Without usable marks, every symbol stays a symbol. The mark cursor advances by the
            // symbols counted before the field is trimmed or rewritten.
            const std::string marks = marked ? nullMarks.substr(nextMark, symbols) : std::string(symbols, kSymbolMark);
            nextMark += symbols;
            field.TrimRight("\r");
            field.Trim();
            if (byNames && i < pasteNames.size())
            {
                // The field lands in the column whose heading matches the copied name. A result of
                // -1 makes the paste skip it as invalid.
                col = FindColumnByName(pasteNames[i]);
                if ((pasteOptions & 4) && pasteProducer != 0 && pasteNames[i] == indexColumnName)
                {
                    field = CGridClipboardInfo::ProducerIndex(pasteProducer, field, ThousandSeparator());
                }
            }
            // A field the producer number changed holds no symbols of the copied cell's.
            const CString held = NullSymbolCount(field.str()) == symbols
                                     ? WithNulsAt(field.str(), [&marks](std::size_t index) { return marks[index] == kNulMark; })
                                     : WithoutNullSymbols(field);
            // This repeats the test above; it is recorded so the paste does not land the kept
            // copied cell for a rewritten index.
            const bool producerIndex = byNames && i < pasteNames.size() && (pasteOptions & 4) && pasteProducer != 0 &&
                                       pasteNames[i] == indexColumnName;
            placed.push_back({row, col, field, held, int(k), int(i), producerIndex});
        }
    }
    return placed;
}

BOOL CSobrelGrid::PasteTextToGrid(CCellID cell, COleDataObject* pDataObject)
{
    CString text;
    if (!IsValid(cell) || !IsCellEditable(cell) || !pDataObject || !pDataObject->GetText(CF_TEXT, text))
        return FALSE;
    CSobrelView* view = ParentView();
    CString marks;
    const CLIPFORMAT marksFormat = RegisterClipboardFormat(kNullMarksFormat);
    // A missing marks format leaves the marks empty, so every symbol stays a symbol.
    if (!pDataObject->IsDataAvailable(marksFormat) || !pDataObject->GetText(marksFormat, marks))
        marks.Empty();
    const CopiedCells copied = KeptCellsOf(pDataObject);
    // Tells a copy made by this editor apart from text from elsewhere.
    const bool ownClipboard = pDataObject->IsDataAvailable(RegisterClipboardFormat(CopiedCells::formatName));
    std::vector<PastedField> left;
    std::set<int> rows, cols;
    for (PastedField& field : PastedFields(cell, text, marks.str()))
    {
        const int row = field.row;
        const int col = field.col;
        // Fields outside the grid, in columns before the data, or in no named column are skipped.
        if (!IsValid(row, col) || col < FirstDataColumn())
            continue;
        // A kept copied cell lands whole when LandCopiedCell accepts it. A producer-index field
        // never uses it, because its text has changed.
        const CopiedCells::Cell* kept = field.producerIndex ? nullptr : copied.At(field.line, field.field);
        if (kept && LandCopiedCell(row, col, *kept))
        {
            rows.insert(row);
            cols.insert(col);
            continue;
        }
        // From the editor's own clipboard a field its column does not take is left out and told;
        // the others land.
        if (view && !view->TakePastedValue(col, field.text) && ownClipboard)
        {
            left.push_back(field);
            continue;
        }
        // Begin and end notifications frame each change, as they would an edit by hand.
        SendMessageToParent(row, col, GVN_BEGINLABELEDIT);
        SetItemTextTyped(row, col, field.text, FALSE);
        const CColumnInfo* info = GetColumnInfo(col);
        if (info && info->IsText())
            KeepHeldText(row, col, field.held);
        SetModified(TRUE, row, col);
        SendMessageToParent(row, col, GVN_ENDLABELEDIT);
        // A number its column's type does not hold exactly (an amount of more decimals than the
        // currency's) keeps every digit, as a text read by the import does.
        if (view && info && !info->IsText())
            view->KeepFieldAsRead(row, col, field.text);
        // Pasted cells are deselected one by one; afterwards every touched row is selected across
        // every touched column.
        SetItemState(row, col, GetItemState(row, col) & ~GVIS_SELECTED);
        rows.insert(row);
        cols.insert(col);
    }
    ResetSelectedRange();
    for (int row : rows)
        for (int col : cols)
            SetItemState(row, col, GetItemState(row, col) | GVIS_SELECTED);
    Refresh();
    // Refused fields are reported after the redraw.
    TellFieldsLeft(left);
    return TRUE;
}

BOOL CSobrelGrid::PastedNumbersRead(CCellID cell, int addedRows, COleDataObject* pDataObject) const
{
    CSobrelView* view = ParentView();
    CString text;
    // Without a view or text there is nothing to check, and the paste goes ahead.
    if (!view || !pDataObject || !pDataObject->GetText(CF_TEXT, text))
        return TRUE;
    // What each column's cells keep beside its values, gathered once for the column.
    std::map<int, std::set<std::string>> keptTexts;
    const auto keptInColumn = [this, &keptTexts](int col, const CString& text) {
        auto found = keptTexts.find(col);
        if (found == keptTexts.end())
            found = keptTexts.emplace(col, KeptOtherTexts(col)).first;
        return found->second.count(text.str()) > 0;
    };
    for (const PastedField& field : PastedFields(cell, text))
    {
        // Rows beyond the grid plus the rows about to be inserted, and columns outside the data,
        // are not checked.
        if (field.row >= GetRowCount() + addedRows || field.col < FirstDataColumn() || field.col >= GetColumnCount())
            continue;
        // A field passes if its column takes it, or if a cell of the column already shows that
        // exact text kept as a text or an error.
        if (CString number = field.text;
            !view->TakePastedValue(field.col, number) && !keptInColumn(field.col, field.text))
        {
            CString message;
            // The message names the 1-based data row, the column heading and an excerpt of the
            // field. The first refusal ends the check.
            message.Format(LanguageText(CSobrelView::Refusal(GetColumnInfo(field.col), IDS_PASTE_NOT_A_NUMBER)),
                           field.row - GetFixedRowCount() + 1,
                           LPCTSTR(GetItemText(0, field.col)), LPCTSTR(QuotedExcerpt(field.text)));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
    }
    return TRUE;
}

std::set<std::string> CSobrelGrid::KeptOtherTexts(int col) const
{
    std::set<std::string> texts;
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
        if (KeptCell kept; GetKeptCell(row, col, kept) &&
                           (kept.kind == KeptCell::Kind::Text || kept.kind == KeptCell::Kind::Error))
            texts.insert(GetItemText(row, col).str());
    return texts;
}

BOOL CSobrelGrid::PasteFrom(COleDataObject* pDataObject)
{
    // The target is the focus cell, or else the first scrolled cell.
    CCellID target = GetFocusCell();
    if (!IsValid(target))
        target = GetFirstScrolledCell();
    if (!IsValid(target))
        return FALSE;
    CWaitCursor wait;
    // At -1 no options have been set for this paste, so the clipboard description is read now;
    // otherwise the options already set are kept.
    if (pasteOptions == -1)
        ReadClipboardInfo(pDataObject);
    // Rows are inserted only for a whole-row block, and only when bit 2 is set.
    const bool addRows = pasteWholeRows && (pasteOptions & 2);
    // A number column takes numbers on this road as where they are typed: a field that is no
    // number refuses the whole block before anything changes. A block the editor copied lands
    // but for the fields that cannot, which are told.
    if (!(pDataObject && pDataObject->IsDataAvailable(RegisterClipboardFormat(CopiedCells::formatName))) &&
        !PastedNumbersRead(CCellID(target.row, addRows ? FirstDataColumn() : target.col), addRows ? pasteRowCount : 0,
                           pDataObject))
    {
        // pasteOptions goes back to -1 on every exit, so the next paste reads the description
        // again.
        pasteOptions = -1;
        return FALSE;
    }
    CSobrelView* view = ParentView();
    CString name;
    if (view)
    {
        name.LoadString(dragKind ? IDS_UNDO_DROP : IDS_UNDO_PASTE);
        // The group begin and end make the whole paste a single undo step.
        view->PushStep(new CUndoStep(CUndoStep::GroupBegin, view, target.row, target.col, name));
    }
    if (addRows)
    {
        // The rows go in at once; each is journalled as inserted at the target row.
        if (view)
        {
            view->InsertRows(target.row, pasteRowCount);
            for (int i = 0; i < pasteRowCount; ++i)
                view->PushStep(new CUndoStep(CUndoStep::RowInserted, view, target.row, 0));
        }
        else
            InsertRows(target.row, pasteRowCount, "");
        RenumberRows(target.row);
        // Whole rows land from the first data column.
        target.col = FirstDataColumn();
    }
    // Redraw is held off during the cell changes, and row formats and layout follow once.
    const BOOL wasAllowed = redrawAllowed;
    redrawAllowed = FALSE;
    PasteTextToGrid(target, pDataObject);
    redrawAllowed = wasAllowed;
    ApplyRowFormats(FALSE, FALSE);
    // Focus goes to the first visible scrolling column of the target row.
    int col = GetFixedColumnCount();
    while (col < GetColumnCount() && GetColumnWidth(col) == 0)
        ++col;
    SetFocusCell(target.row, col);
    // During a moving drag the group stays open. ClearSelectedCells, when called while the drag
    // runs, pushes the matching group end.
    if (view && !(m_bDragRunning && dragKind == 2))
        view->PushStep(new CUndoStep(CUndoStep::GroupEnd, view, target.row, target.col));
    pasteOptions = -1;
    return TRUE;
}

void CSobrelGrid::ClearSelectedCells()
{
    if (!IsEditable())
        return;
    CSobrelView* view = ParentView();
    // afterDrag is true only for calls made during the base drag in OnBeginDrag.
    const bool afterDrag = m_bDragRunning;
    // dragKind 0 during a drag means no drop into this grid opened a group, so one is opened for
    // the removal.
    if (view && afterDrag && dragKind == 0)
    {
        CString name;
        name.LoadString(IDS_UNDO_DROP);
        view->PushStep(new CUndoStep(CUndoStep::GroupBegin, view, -1, -1, name));
    }
    const CCellRange range = GetSelectedCellRange();
    // A whole-row block deletes rows. After a move within this grid these are the rows of the
    // pending cells, and otherwise the rows selected in the first selected column.
    if (pasteWholeRows && IsValid(range))
    {
        std::vector<int> rows;
        if (afterDrag && dragKind == 2 && !pendingCells.empty())
            for (const CCellID& pending : pendingCells)
                rows.push_back(pending.row);
        else
            for (int row = range.GetMinRow(); row <= range.GetMaxRow(); ++row)
                if (IsCellSelected(row, range.GetMinCol()))
                    rows.push_back(row);
        // The rows are sorted and duplicates removed, so runs can be found.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        // From the last row up; a run of adjacent rows goes at once, each journalled as deleted
        // in that order.
        for (auto last = rows.rbegin(); last != rows.rend();)
        {
            auto top = last;
            while (std::next(top) != rows.rend() && *std::next(top) == *top - 1)
                ++top;
            const int count = int(std::distance(last, top)) + 1;
            if (view)
            {
                for (auto row = last; row != std::next(top); ++row)
                    view->PushStep(new CUndoStep(CUndoStep::RowDeleted, view, *row, 0));
                view->DeleteRows(*top, count);
            }
            else
                DeleteRows(*top, count);
            last = std::next(top);
        }
        // Renumbering starts at the first removed row.
        RenumberRows(rows.empty() ? 0 : rows.front());
    }
    else if (afterDrag && dragKind == 2)
    {
        // After a move within this grid, only the source cells the drop did not cover are emptied.
        for (const CCellID& pending : pendingCells)
            if (IsValid(pending) && IsCellEditable(pending))
            {
                SendMessageToParent(pending.row, pending.col, GVN_BEGINLABELEDIT);
                SetItemText(pending.row, pending.col, "");
                SendMessageToParent(pending.row, pending.col, GVN_ENDLABELEDIT);
            }
        Refresh();
    }
    else
        CGridCtrl::ClearSelectedCells();
    pendingCells.clear();
    CCellID focus = GetFocusCell();
    // Focus is clamped back into the data area, since rows may have been deleted under it.
    if (IsValid(focus) || GetRowCount() > GetFixedRowCount())
    {
        focus.row = std::clamp(focus.row, GetFixedRowCount(), GetRowCount() - 1);
        focus.col = std::clamp(focus.col, GetFixedColumnCount(), GetColumnCount() - 1);
        if (IsValid(focus))
            SetFocusCell(focus);
    }
    if (afterDrag)
    {
        if (view)
            view->PushStep(new CUndoStep(CUndoStep::GroupEnd, view, -1, -1));
        // The drag state ends here, and the source selection is restored.
        dragKind = 0;
        if (IsValid(m_dragRange))
            SetSelectedRange(m_dragRange);
    }
}

void CSobrelGrid::OnEditCut()
{
    CWaitCursor wait;
    CSobrelView* view = ParentView();
    if (view)
    {
        CString name;
        name.LoadString(IDS_UNDO_CUT);
        view->PushStep(new CUndoStep(CUndoStep::GroupBegin, view, -1, -1, name));
    }
    const BOOL wasAllowed = redrawAllowed;
    // The base cut runs inside one undo group with redraw held off, and the layout is refreshed
    // once afterwards.
    redrawAllowed = FALSE;
    CGridCtrl::OnEditCut();
    redrawAllowed = wasAllowed;
    // Reset after the cut, so a later clear of the selection empties cells instead of deleting
    // rows.
    pasteWholeRows = FALSE;
    if (view)
        view->PushStep(new CUndoStep(CUndoStep::GroupEnd, view, -1, -1));
    RefreshLayout(TRUE, FALSE);
}

void CSobrelGrid::OnEditCopy()
{
    CWaitCursor wait;
    CGridCtrl::OnEditCopy();
}

void CSobrelGrid::OnEditPaste()
{
    if (!IsEditable())
        return;
    COleDataObject dataObject;
    if (!dataObject.AttachClipboard())
        return;
    PasteFrom(&dataObject);
    // Any selection on the fixed columns is cleared after the paste.
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetFixedColumnCount(); ++col)
            SetItemState(row, col, GetItemState(row, col) & ~GVIS_SELECTED);
}

void CSobrelGrid::OnBeginDrag()
{
    // The source range is saved so it can be restored after a move. m_bDragRunning marks calls
    // made during the base drag, and dragKind is reset when the drag returns.
    m_dragRange = GetSelectedCellRange();
    m_bDragRunning = true;
    CGridCtrl::OnBeginDrag();
    m_bDragRunning = false;
    dragKind = 0;
}

BOOL CSobrelGrid::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    OnDragLeave();
    // The selected source cells are listed before the paste changes the selection.
    const CCellRange source = GetSelectedCellRange();
    std::vector<CCellID> sourceCells;
    if (IsValid(source))
        for (int row = source.GetMinRow(); row <= source.GetMaxRow(); ++row)
            for (int col = source.GetMinCol(); col <= source.GetMaxCol(); ++col)
                if (IsCellSelected(row, col))
                    sourceCells.emplace_back(row, col);
    const CCellID drop = GetCellFromPt(point, FALSE);
    if (!IsValid(drop))
        return FALSE;
    SetFocusCell(drop);
    // Holding Shift asks for paste options first, and cancelling ends the drop.
    if (::GetKeyState(VK_SHIFT) < 0)
        if (CSobrelView* view = ParentView(); view && !view->AskPasteOptions(pDataObject))
            return FALSE;
    // 2 means a move and 1 a copy; PasteFrom and ClearSelectedCells both read this value.
    dragKind = (dropEffect & DROPEFFECT_MOVE) ? 2 : 1;
    const int rowsBefore = GetRowCount();
    // A refused paste clears the drag kind.
    if (!PasteFrom(pDataObject))
    {
        dragKind = 0;
        return FALSE;
    }
    pendingCells.clear();
    // For a move within this grid, the source cells that ClearSelectedCells must empty are
    // recorded. Rows below the drop shift by the inserted count, so a source in row 10 with a drop
    // at row 4 and two rows inserted becomes row 12. Cells the pasted range now covers are left
    // out.
    if (m_bDragRunning && dragKind == 2)
    {
        const int inserted = GetRowCount() - rowsBefore;
        const CCellRange pasted = GetSelectedCellRange();
        for (CCellID cell : sourceCells)
        {
            if (inserted > 0 && cell.row >= drop.row)
                cell.row += inserted;
            if (inserted == 0 && IsValid(pasted) && pasted.InRange(cell))
                continue;
            pendingCells.push_back(cell);
        }
    }
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetFixedColumnCount(); ++col)
            SetItemState(row, col, GetItemState(row, col) & ~GVIS_SELECTED);
    // A copying drop clears dragKind at once, while a move keeps it for ClearSelectedCells.
    if (m_bDragRunning && dragKind == 1)
        dragKind = 0;
    return TRUE;
}
