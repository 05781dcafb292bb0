/*
 * Hosts the table grid of one document and carries data between it and the table source.
 * `OnInitialUpdate` creates the grid once, and `LoadTable` reads the table: first the column
 * kinds, then the information table, then each column's values. It keeps read texts, full digits
 * and workbook date serials beside the cells so that `GetDataText`, `GetKeptDate` and
 * `GetKeptSerial` can give back what was read. `m_columns` holds one column info per grid column;
 * column inserts, deletes and moves keep it in step with the grid. `PushStep` and
 * `ShowModifiedState` keep the undo journal and the document's modified flag, and the export
 * handlers write the grid through `CTableExport` while a progress report runs.
 */
#include "dataeditor/view/CSobrelView.h"

#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/document/CSeparatorDlg.h"
#include "dataeditor/document/CTableNameDlg.h"
#include "dataeditor/app/CVersionCheck.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/view/CTableExport.h"
#include "dataeditor/view/ColumnTypeCodec.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/core/MessageBox.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CommonDialogs.h"
#include "datalib/CData.h"
#include "datalib/DataRules.h"
#include "platform/core/NumberText.h"
#include "platform/dao/ExcelDate.h"
#include "platform/core/RealDigits.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <charconv>
#include <numeric>
#include <cctype>
#include <cmath>
#include <limits>

// Lets the framework create this view by its class when a document of its template is opened.
IMPLEMENT_DYNCREATE(CSobrelView, CView)

BEGIN_MESSAGE_MAP(CSobrelView, CView)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_SEARCH, OnSearch)
    ON_COMMAND(ID_SEARCH_CLEAR, OnClearSearchMarks)
    ON_UPDATE_COMMAND_UI(ID_SEARCH, OnUpdateSearch)
    ON_UPDATE_COMMAND_UI(ID_SEARCH_CLEAR, OnUpdateClearSearchMarks)
    ON_COMMAND(ID_EXPORT, OnExport)
    ON_UPDATE_COMMAND_UI(ID_EXPORT, OnUpdateExport)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_JOURNAL, OnJournal)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_JOURNAL, OnUpdateJournal)
    ON_COMMAND(ID_COLUMN_INSERT, OnColumnInsert)
    ON_COMMAND(ID_COLUMN_DELETE, OnColumnDelete)
    ON_COMMAND(ID_ROW_INSERT, OnRowInsert)
    ON_COMMAND(ID_ROW_DELETE, OnRowDelete)
    ON_COMMAND(ID_ROW_UP, OnRowUp)
    ON_COMMAND(ID_ROW_DOWN, OnRowDown)
    ON_COMMAND(ID_ROW_TOP, OnRowTop)
    ON_COMMAND(ID_ROW_BOTTOM, OnRowBottom)
    ON_COMMAND(ID_FILL, OnFill)
    ON_COMMAND(ID_FREEZE_COLUMNS, OnFreezeColumns)
    ON_COMMAND(ID_MARK_SWITCHED_OFF_ROWS, OnMarkSwitchedOffRows)
    ON_COMMAND(ID_APPLY_ROW_FORMATS, OnApplyRowFormats)
    ON_UPDATE_COMMAND_UI(ID_COLUMN_INSERT, OnUpdateColumnInsert)
    ON_UPDATE_COMMAND_UI(ID_COLUMN_DELETE, OnUpdateColumnDelete)
    ON_UPDATE_COMMAND_UI(ID_ROW_INSERT, OnUpdateRowInsert)
    ON_UPDATE_COMMAND_UI(ID_ROW_DELETE, OnUpdateRowDelete)
    ON_UPDATE_COMMAND_UI(ID_ROW_UP, OnUpdateRowUp)
    ON_UPDATE_COMMAND_UI(ID_ROW_TOP, OnUpdateRowUp)
    ON_UPDATE_COMMAND_UI(ID_ROW_DOWN, OnUpdateRowDown)
    ON_UPDATE_COMMAND_UI(ID_ROW_BOTTOM, OnUpdateRowDown)
    ON_UPDATE_COMMAND_UI(ID_FILL, OnUpdateFill)
    ON_UPDATE_COMMAND_UI(ID_FREEZE_COLUMNS, OnUpdateFreezeColumns)
    ON_UPDATE_COMMAND_UI(ID_MARK_SWITCHED_OFF_ROWS, OnUpdateMarkSwitchedOffRows)
    ON_UPDATE_COMMAND_UI(ID_APPLY_ROW_FORMATS, OnUpdateApplyRowFormats)
    ON_COMMAND(ID_ROW_SELECT_MODE, OnRowSelectMode)
    ON_UPDATE_COMMAND_UI(ID_ROW_SELECT_MODE, OnUpdateRowSelectMode)
    ON_COMMAND(ID_COLUMN_EDIT, OnColumnEdit)
    ON_UPDATE_COMMAND_UI(ID_COLUMN_EDIT, OnUpdateColumnEdit)
    ON_COMMAND(ID_CALCULATOR, OnCalculator)
    ON_COMMAND(ID_SUMS, OnSums)
    ON_UPDATE_COMMAND_UI(ID_CALCULATOR, OnUpdateCalculator)
    ON_UPDATE_COMMAND_UI(ID_SUMS, OnUpdateSums)
    ON_COMMAND(ID_COLUMN_MOVE, OnColumnMove)
    ON_UPDATE_COMMAND_UI(ID_COLUMN_MOVE, OnUpdateColumnMove)
    ON_COMMAND(ID_EDIT_PASTE_SPECIAL, OnEditPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, OnUpdateEditPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_POSITION, OnUpdatePositionPane)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_LANGUAGE, OnUpdateLanguagePane)
    ON_COMMAND(ID_FORMAT_COLUMN_INSERT, OnFormatColumnInsert)
    ON_COMMAND(ID_FORMAT_SET, OnFormatSet)
    ON_COMMAND(ID_FORMAT_CLEAR, OnFormatClear)
    ON_COMMAND(ID_FORMAT_COPY, OnFormatCopy)
    ON_COMMAND(ID_FORMAT_PASTE, OnFormatPaste)
    ON_COMMAND(ID_FORMAT_REPLACE, OnFormatReplace)
    ON_COMMAND(ID_FORMAT_COLUMN_SHOW, OnFormatColumnShow)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_COLUMN_INSERT, OnUpdateFormatColumnInsert)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_SET, OnUpdateFormatSet)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_CLEAR, OnUpdateFormatClear)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_COPY, OnUpdateFormatCopy)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_PASTE, OnUpdateFormatPaste)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_REPLACE, OnUpdateFormatReplace)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_COLUMN_SHOW, OnUpdateFormatColumnShow)
    ON_COMMAND(ID_OPTIONS, OnOptions)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnPrintSetup)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePrint)
END_MESSAGE_MAP()

namespace
{
// The child window id the grid is created with in `OnInitialUpdate`.
constexpr UINT kGridId = 1658;

// A number shown with thousands separators: each separator followed by three digits.
bool GroupedByThousands(const std::string& text, const std::string& separator)
{
    // With no separator set, or none in the text, the text counts as not grouped, so a plain
    // "1234" is written as it reads.
    if (separator.empty() || text.find(separator) == std::string::npos)
        return false;
    // Every occurrence of the separator is checked; each search starts one character past the last
    // match.
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1))
    {
        // Counts the run of digits right after the separator, up to the first non-digit. With ",":
        // "1,234.5" gives 3 and passes, "1,23" gives 2 and "1,2345" gives 4, and both of those
        // fail.
        std::size_t digits = 0;
        for (std::size_t p = at + separator.size(); p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p)
            ++digits;
        if (digits != 3)
            return false;
    }
    return true;
}

// The number a text reads as; NaN when it reads as none.
double NumberRead(const CString& text)
{
    double value = 0;
    // NaN stands for "no number", so a caller can test the result with `std::isnan`.
    return NumberText::Parse(text.str(), value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// A real number with every digit it holds (the fewest that read back as the same value), in
// the user's decimal separator; `read`, when given, takes the number the text reads as.
template <class Real> CString FullDigits(Real value, char decimalPoint, double* read = nullptr)
{
    // The value is held as a double; a float widens to it without loss.
    const NumberText::RealDigits digits{double(value)};
    NumberText::ShortText text;
    // Tries precisions from `digits10` to `max_digits10` (15 to 17 for a double, 6 to 9 for a
    // float), so the first that round-trips is the shortest. For the double 0.1, precision 15
    // gives "0.1", which reads back equal and is returned.
    for (int precision = std::numeric_limits<Real>::digits10; precision <= std::numeric_limits<Real>::max_digits10;
         ++precision)
    {
        // "%.<precision>g"; a value that is not finite has no such text.
        if (!digits.General(precision, '.', text))
            break;
        double back = 0;
        // The comparison is made in `Real`, so for a float the parsed double is narrowed first.
        // For 0.1f, "0.1" reads as the double 0.1, narrows to 0.1f and matches, so the float shows
        // as "0.1".
        if (NumberText::Parse(text.View(), back) && Real(back) == value)
        {
            // The separator is swapped only after the check, because `Parse` reads the '.' form.
            const CString shown(NumberText::WithDecimalSeparator(text.View(), decimalPoint).c_str());
            // A ',' reads as the '.' did.
            if (read)
                *read = decimalPoint == '.' || decimalPoint == ',' ? back : NumberRead(shown);
            return shown;
        }
    }
    // Reached when no precision round-trips or when `General` refused a value that is not finite;
    // "%.17g" is then used as it stands.
    const CString shown(
        NumberText::WithDecimalSeparator(NumberText::FormatReal("%.17g", double(value)), decimalPoint).c_str());
    if (read)
        *read = NumberRead(shown);
    return shown;
}

// What a cell shows for a real that is no finite number: the text reads as no number, so that
// no save writes it and no sum counts it.
CString NotFiniteMark(double value)
{
    // These marks are chosen so that the cell text cannot be parsed back into a value.
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "\u221e" : "-\u221e";
}

// The OLE variant kinds that hold numbers: 2- and 4-byte integers, the unsigned byte, single and
// double reals, and currency. The same kinds are taken by `SetReadNumber`.
bool IsNumberVariant(VARTYPE type)
{
    return type == VT_I2 || type == VT_I4 || type == VT_UI1 || type == VT_R4 || type == VT_R8 || type == VT_CY;
}

// A value read from the table as text: reals and money with every digit they hold.
CString ReadText(CData& data, COleVariant& value, int column, char decimalPoint)
{
    // Reals and currency bypass the source's own conversion, so no digit is lost on the way to
    // text.
    switch (value.vt)
    {
    case VT_R8: return FullDigits(value.dblVal, decimalPoint);
    case VT_R4: return FullDigits(value.fltVal, decimalPoint);
    // Currency is a 64-bit integer scaled by 10000: a stored 12345 becomes 1.2345.
    case VT_CY: return FullDigits(double(value.cyVal.int64) / 10000.0, decimalPoint);
    default: return data.VariantToString(value, -3, column);
    }
}
} // namespace

CSobrelView::CSobrelView() = default;

CSobrelView::~CSobrelView() = default;

// Null when the view has no document or when the document is not a `CSobrelDoc`; every caller
// checks for that.
CSobrelDoc* CSobrelView::Document() const { return dynamic_cast<CSobrelDoc*>(GetDocument()); }

void CSobrelView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The framework may call this more than once; the grid and the cells it already holds are
    // kept.
    if (m_grid)
        return;
    // One fixed row holds the headings and one fixed column holds the row numbers; `rowCount` and
    // `columnCount` do not include them.
    fixedRows = 1;
    fixedColumns = 1;
    rowCount = 0;
    columnCount = 0;
    m_grid = std::make_unique<CSobrelGrid>();
    CRect client;
    GetClientRect(&client);
    // The style has no `WS_VISIBLE`, so the grid stays hidden until `ShowGrid` shows it.
    // `LoadTable` does that only when there are columns.
    m_grid->Create(client, this, kGridId, WS_CHILD | WS_BORDER | WS_TABSTOP);
    CSobrelDoc* document = Document();
    // A read-only document gets cells that cannot be edited.
    m_grid->SetEditable(!(document && document->readOnly));
    // Blocks of cells are dragged within a table and between tables.
    m_grid->EnableDragAndDrop(TRUE);
    ApplyOptionsToGrid();
    // A heading click sorts the rows (in whole-row selection) of a table that may be changed.
    m_grid->SetHeaderSort(!(document && document->readOnly));
    // Without a data source the grid is left with no rows and no columns.
    if (dataSource)
        LoadTable();
    else
    {
        m_grid->SetRowCount(0);
        m_grid->SetColumnCount(0);
    }
}

void CSobrelView::ShowGrid(bool show)
{
    // The window may not exist yet or may already be gone, so the call is skipped in those cases.
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

std::shared_ptr<CColumnInfo> CSobrelView::ColumnInfo(int gridColumn) const
{
    // A column out of range gives null. So does the row-number column, which holds null after
    // `LoadTable` or `InsertColumn`.
    return gridColumn >= 0 && std::size_t(gridColumn) < m_columns.size() ? m_columns[std::size_t(gridColumn)]
                                                                          : nullptr;
}

void CSobrelView::SetColumnInfo(int gridColumn, std::shared_ptr<CColumnInfo> info)
{
    if (gridColumn < 0)
        return;
    // The vector grows with null entries as needed. The grid receives a raw pointer, and
    // `m_columns` keeps it alive for as long as the entry stays.
    if (std::size_t(gridColumn) >= m_columns.size())
        m_columns.resize(std::size_t(gridColumn) + 1);
    m_columns[std::size_t(gridColumn)] = std::move(info);
    if (m_grid)
        m_grid->SetColumnInfo(gridColumn, m_columns[std::size_t(gridColumn)].get());
}

namespace
{
// Whether the engine opens a file of this connect type as a workbook: "Excel 8.0", alone or with
// parts of its own after a ";".
bool IsWorkbookConnect(const CString& connect)
{
    // Compares the first ten characters with the semicolon included: "Excel 8.0;HDR=YES" matches,
    // while "Excel 8.0x" does not.
    return connect == "Excel 8.0" || connect.Left(10) == "Excel 8.0;";
}
} // namespace

void CSobrelView::LoadTable()
{
    CSobrelDoc* document = Document();
    if (!m_grid || !dataSource)
        return;
    CWaitCursor wait;
    CData& data = *dataSource;
    // When no table is open (no index and no name), there are no rows to read.
    rowCount = data.m_nTable >= 0 || !data.m_strTable.IsEmpty() ? data.m_nRecordCount : 0;
    columnCount = data.m_nColCount;
    // The fixed counts drop to zero while the sizes are set and come back afterward, so the fixed
    // parts apply to a grid that already has its size.
    m_grid->SetFixedRowCount(0);
    m_grid->SetFixedColumnCount(0);
    // The columns first: each row's cells are then made once, at the table's width.
    m_grid->SetColumnCount(columnCount + fixedColumns);
    m_grid->SetRowCount(rowCount + fixedRows);
    m_grid->SetFixedRowCount(fixedRows);
    m_grid->SetFixedColumnCount(fixedColumns);
    m_grid->SetItemText(0, 0, "#");
    CSobrelApp* app = SobrelApp();
    if (app && document)
    {
        CString text;
        text.Format("%s - %s", LPCTSTR(document->tableName), LPCTSTR(document->filePath));
        // Starts the progress at 0 of `rowCount`, labelled with the table name and the file.
        app->ReportProgress(0, rowCount, text, true, false);
    }
    // There is one entry per grid column; the row-number column stays null.
    m_columns.assign(std::size_t(columnCount + fixedColumns), nullptr);
    for (int c = 0; c < columnCount; ++c)
    {
        auto info = std::make_shared<CColumnInfo>(data.m_aColTypes[c], data.m_aColSizes[c], data.m_aColDecimals[c]);
        info->nameAsRead = data.m_aColNames[c];
        info->headAsRead = data.GetColHead(c);
        // The original name is kept as a suffix only when it begins with the current name. For an
        // original "Price_1" and a name "Price", `suffixAsRead` is "_1".
        if (c < data.m_aOrigColNames.GetSize() && data.m_aOrigColNames[c].Find(data.m_aColNames[c]) == 0)
            info->suffixAsRead = data.m_aOrigColNames[c].Mid(data.m_aColNames[c].GetLength());
        SetColumnInfo(c + fixedColumns, info);
        m_grid->SetItemText(0, c + fixedColumns, data.m_aColNames[c]);
    }
    const CString table = data.m_strTable;
    // The information table is read before any value, because it can change a column's type and
    // decimals. The number formats built below depend on both.
    ReadInformationTable(table);
    m_grid->ApplyValueLists();
    ApplyBreakWidth();
    const char decimalPoint = app ? app->decimalPoint : CData::GetDecimalPoint();
    // Each column's info, number format and cell format are prepared once, not once per cell.
    std::vector<LoadedColumn> columns;
    for (int c = 0; c < columnCount; ++c)
    {
        const CColumnInfo* info = ColumnInfo(c + fixedColumns).get();
        columns.push_back({info, ColumnNumberFormat::OfColumn(info->type, info->decimals),
                           m_grid->DataCellFormat(c + fixedColumns)});
    }
    for (int r = 0; r < rowCount; ++r)
    {
        char number[16];
        *std::to_chars(number, number + sizeof number - 1, r + 1).ptr = '\0';
        m_grid->SetItemText(r + fixedRows, 0, number);
    }
    // A workbook's date cells hold serials, which a date does not always give back to the last
    // digit (a time of day alone, a workbook of the 1904 date system).
    serialsOf = document && IsWorkbookConnect(document->connectType) ? document->filePath : CString();
    // The 1904 flag is set only while serials are being kept.
    serialsOf1904 = !serialsOf.IsEmpty() && data.GetDateSystem() == 1904;
    // Each column is read whole; a row that cannot be read keeps an empty cell.
    for (int c = 0; c < columnCount; ++c)
    {
        const LoadedColumn& column = columns[std::size_t(c)];
        const bool keepsSerials = !serialsOf.IsEmpty() && column.info->IsDate();
        // One slot per row, and only for date columns whose serials are kept. A row whose value is
        // not a date stays NaN and is skipped by `KeepSerials`.
        std::vector<double> dates(keepsSerials ? std::size_t(std::max(rowCount, 0)) : 0,
                                  std::numeric_limits<double>::quiet_NaN());
        // The callback receives the row from 0; `SetLoadedCell` adds the fixed row and column
        // offsets.
        data.GetColumnValues(c, [&](int r, COleVariant& value) {
            if (keepsSerials && value.vt == VT_DATE && r >= 0 && std::size_t(r) < dates.size())
                dates[std::size_t(r)] = value.date;
            SetLoadedCell(r, c, column, data, value, decimalPoint);
        });
        if (!serialsOf.IsEmpty())
            KeepStoredCells(c, column, data, decimalPoint, dates);
        // The bar moves once a column.
        if (app && rowCount > 0)
            app->ReportProgress(int((c + 1) * std::int64_t(rowCount) / columnCount), rowCount, "", true, false);
    }
    // Clearing `dataSource` makes later calls to `LoadTable` and `ReadInformationTable` return at
    // once.
    data.Close();
    dataSource = nullptr;
    if (document)
        document->LoadingEnded();
    // The rows take their formats (the format column hidden) before they are measured, so
    // that a bold or larger row gets the room its font needs.
    const BOOL redraw = m_grid->redrawAllowed;
    // Redrawing is off while the formats are applied, and the previous setting is restored after.
    m_grid->redrawAllowed = FALSE;
    m_grid->ApplyRowFormats(FALSE, FALSE);
    m_grid->redrawAllowed = redraw;
    m_grid->AutoSize();
    // The first data cell gets the focus, but only when the table has a cell to focus.
    if (rowCount > 0 && columnCount > 0)
        m_grid->SetFocusCell(fixedRows, fixedColumns);
    ShowGrid(columnCount > 0);
    if (app)
        app->ReportProgress(-1, 0, "", false, false);
    // The end of the progress gave the status bar its idle text.
    if (rowCount > 0 && columnCount > 0)
        ShowColumnDescription(fixedColumns);
}

void CSobrelView::SetLoadedCell(int r, int c, const LoadedColumn& column, CData& data, COleVariant& value,
                                char decimalPoint)
{
    const int row = r + fixedRows, col = c + fixedColumns;
    // Number variants are taken first. `SetReadNumber` returns false for every other kind, which
    // then falls through to the date and text cases.
    if (column.info->IsNumeric() && SetReadNumber(row, col, column, data, value, decimalPoint))
        return;
    if (column.info->IsDate() && value.vt == VT_DATE)
    {
        SetReadDate(row, col, value.date, column.format);
        return;
    }
    CString text = ReadText(data, value, c, decimalPoint);
    // Only the first row of a column of type 12 is trimmed, and only when its text is longer than
    // 255 characters.
    if (r == 0 && column.info->type == 12 && text.GetLength() > 255)
        text.TrimRight();
    if (column.info->IsNumeric())
        SetReadCell(row, col, text, IsNumberVariant(value.vt));
    else if (column.info->type == 1)
        m_grid->SetItemTextTyped(row, col, text, TRUE);
    else
    {
        // Text cells show any NUL as its symbol. The text as read is kept, so that `GetDataText`
        // can give back the original.
        m_grid->SetItemTextInFormat(row, col, CSobrelGrid::WithNullSymbols(text), column.format);
        m_grid->KeepReadText(row, col, text);
    }
}

void CSobrelView::SetReadCell(int row, int col, const CString& text, bool number)
{
    const std::shared_ptr<CColumnInfo> info = ColumnInfo(col);
    double value = 0;
    // The text is formatted as the column's number only when it came from a number variant and
    // parses; otherwise it is shown and kept as it stands.
    if (number && info && info->IsNumeric() && NumberText::Parse(text.str(), value))
    {
        m_grid->SetItemTextTyped(row, col, CSobrelGrid::FormatNumberValue(value, info->type, info->decimals), FALSE);
        // A whole-number column is written as it shows; a real that shows rounded keeps every
        // digit of its value.
        if (info->IsReal() && !m_grid->ShowsValue(row, col, value))
            m_grid->SetReadValue(row, col, text);
    }
    else
    {
        // The second argument is true only for a column of type 1, the same case `SetLoadedCell`
        // marks.
        m_grid->SetItemTextTyped(row, col, text, info && info->type == 1);
        m_grid->KeepReadText(row, col, text);
    }
}

bool CSobrelView::SetReadNumber(int row, int col, const LoadedColumn& column, CData& data, COleVariant& value,
                                char decimalPoint)
{
    // The value as the text of it would read; a single-precision real as its shortest text reads.
    double number = 0;
    CString asRead;
    switch (value.vt)
    {
    case VT_R8: number = value.dblVal; break;
    case VT_CY: number = double(value.cyVal.int64) / 10000.0; break;
    // A float is taken as its shortest text reads, so 0.1f counts as 0.1 rather than
    // 0.100000001490116.
    case VT_R4: asRead = FullDigits(value.fltVal, decimalPoint, &number); break;
    case VT_I2: number = value.iVal; break;
    case VT_I4: number = value.lVal; break;
    case VT_UI1: number = value.bVal; break;
    default: return false;
    }
    // A NaN or infinite value shows as its mark and is handled; no read value is kept for it.
    if (!std::isfinite(number))
    {
        m_grid->SetItemTextInFormat(row, col, NotFiniteMark(number), column.format);
        return true;
    }
    bool readsBack = true;
    // `readsBack` comes back false when the shown text does not read back as `number`.
    const CString shown = column.numbers.Shown(number, readsBack);
    m_grid->SetItemTextInFormat(row, col, shown, column.format);
    // A whole-number column is written as it shows; a real that shows rounded keeps every
    // digit of its value.
    if (column.info->IsReal() && !readsBack)
    {
        // `asRead` is already set only for floats. Doubles and currency get full digits, and other
        // kinds use the source's own text.
        if (asRead.IsEmpty())
            asRead = value.vt == VT_R8 || value.vt == VT_CY ? FullDigits(number, decimalPoint)
                                                            : data.VariantToString(value, -3, col - fixedColumns);
        m_grid->SetReadValue(row, col, asRead);
    }
    return true;
}

// The date shows with its time kept. When that text is empty, or does not parse back to exactly
// the same `DATE`, the raw `DATE` is kept in full digits with '.', so that a fraction of a second
// survives.
void CSobrelView::SetReadDate(int row, int col, DATE date, UINT format)
{
    const CString shown = COleDateTime(date).FormatKeepingTime();
    m_grid->SetItemTextInFormat(row, col, shown, format);
    COleDateTime back;
    if (shown.IsEmpty() || !back.ParseDateTime(shown) || back.m_dt != date)
        m_grid->SetReadValue(row, col, FullDigits(date, '.'));
}

// Starts at row `from`. Rows whose date is NaN are skipped, and a serial text that does not parse
// counts as unread.
void CSobrelView::KeepSerials(int c, const std::vector<CString>& serials, const std::vector<double>& dates,
                              std::size_t from)
{
    for (std::size_t r = from; r < dates.size(); ++r)
    {
        if (std::isnan(dates[r]))
            continue;
        double serial = 0;
        const bool read = r < serials.size() && NumberText::Parse(serials[r].str(), serial);
        KeepSerial(int(r) + fixedRows, c + fixedColumns, dates[r],
                   read ? std::optional<double>(serial) : std::nullopt, read ? serials[r] : CString());
    }
}

void CSobrelView::KeepSerial(int row, int col, double date, std::optional<double> serial,
                             const CString& serialText)
{
    CString kept;
    // `keptBefore` tells whether loading already kept a read value for this cell, which means its
    // shown date did not read back.
    const bool keptBefore = m_grid->GetReadValue(row, col, kept);
    if (!serial)
    {
        // Its serial unread, a kept date is kept as the serial its date gives.
        if (keptBefore)
            if (const std::optional<double> back = jet::OleDateToSerial(date, serialsOf1904))
                m_grid->SetReadValue(row, col, FullDigits(*back, '.'));
        return;
    }
    // The serial counts in the workbook's date system (serialsOf1904, set as the table was read),
    // whatever its date: a serial beyond the calendar has a date that tells no system.
    const std::optional<double> back = jet::OleDateToSerial(date, serialsOf1904);
    // A serial is kept when a value was kept before, when the date gives no serial, or when it
    // gives a different one. A date that maps to the same serial needs nothing kept.
    if (keptBefore || !back || *back != *serial)
        m_grid->SetReadValue(row, col,
                             serialText.IsEmpty() ? DataRules::ShortestNumberText(*serial) : serialText);
}

CString CSobrelView::InformationTableName(const CString& tableName) const
{
    CString infoName = tableName;
    // A trailing "$" is dropped before `infoSuffix` is appended, so "Sheet1$" and "Sheet1" name
    // the same information table.
    if (infoName.Right(1) == "$")
        infoName = infoName.Left(infoName.GetLength() - 1);
    return infoName + infoSuffix;
}

// In the information table, row 0 holds column descriptions and row 1 holds type codes; rows from
// 3 on hold list values, which a read-only document skips. Row 2 is not used here. Columns are
// matched by their heading text in grid row 0.
void CSobrelView::ReadInformationTable(const CString& tableName)
{
    if (!dataSource)
        return;
    CData& data = *dataSource;
    const CString infoName = InformationTableName(tableName);
    if (!data.IsTable(infoName))
        return;
    CSobrelDoc* document = Document();
    const bool readOnly = document && document->readOnly;
    // The main table is closed here and reopened at the end. `LoadTable` reads the cell values
    // from it next.
    data.CloseTable();
    if (data.OpenTable(infoName, "", 0))
    {
        for (int r = 0; r < data.m_nRecordCount; ++r)
            for (int c = fixedColumns; c < fixedColumns + columnCount; ++c)
            {
                std::shared_ptr<CColumnInfo> info = ColumnInfo(c);
                CString text;
                if (!info || !data.GetStringValue(m_grid->GetItemText(0, c), text, r, -3, 0))
                    continue;
                if (r == 0)
                    info->description = text;
                else if (r == 1)
                {
                    int decimals = -2;
                    const int type = ColumnTypeCodec::Decode(text, decimals);
                    // A code that decodes to -1 leaves the column's type alone.
                    if (type != -1)
                        info->type = type;
                    // The decoded decimals are used only where the column's own decimals are -2.
                    if (info->decimals == -2)
                        info->decimals = decimals;
                }
                else if (r >= 3 && !readOnly && !text.IsEmpty())
                    info->values.push_back(text);
            }
        data.CloseTable();
    }
    // The main table is reopened whether or not the information table could be opened.
    data.OpenTable(tableName, "", 0);
}

CString CSobrelView::GetDataText(int row, int column) const
{
    if (!m_grid)
        return CString();
    std::shared_ptr<CColumnInfo> info = ColumnInfo(column);
    // A NUL that a text held shows as its symbol and goes back to the file as the NUL; an
    // unedited text that held the symbol itself goes back as it was read.
    if (info && info->IsText() && row >= fixedRows)
        return m_grid->HeldText(row, column);
    // An unedited real with all its digits as read; a number the grid shows grouped in
    // thousands without the separators; other texts as they stand.
    CString text;
    CSobrelApp* app = SobrelApp();
    if (!m_grid->GetReadValue(row, column, text))
    {
        text = m_grid->GetDataText(row, column, FALSE);
        // The grouped check runs only for numeric data cells. With "." as the thousands separator,
        // "1.234" counts as grouped and is taken from the grid without its separators.
        if (info && info->IsNumeric() && row >= fixedRows && app &&
            GroupedByThousands(text.str(), app->thousandSeparator.str()))
            text = m_grid->GetDataText(row, column, TRUE);
    }
    // In a column of type 1, a text that reads as yes or no is written as "1" or "0"; any other
    // text is returned as it stands.
    if (info && info->type == 1 && row >= fixedRows)
        if (const std::optional<bool> yes = YesNoOf(text))
            return *yes ? "1" : "0";
    return text;
}

bool CSobrelView::GetKeptDate(int row, int column, DATE& date) const
{
    const std::shared_ptr<CColumnInfo> info = ColumnInfo(column);
    CString kept;
    double days = 0;
    // Only a data cell of a date column, with a kept value that parses as a number, has a kept
    // date.
    if (!m_grid || !info || !info->IsDate() || row < fixedRows || !m_grid->GetReadValue(row, column, kept) ||
        !NumberText::Parse(kept.str(), days))
        return false;
    // A kept serial is the date its workbook's date system gives it.
    date = serialsOf.IsEmpty() ? days : jet::SerialToOleDate(days, serialsOf1904);
    return true;
}

bool CSobrelView::GetKeptSerial(int row, int column, const CString& workbook, double& serial) const
{
    DATE date = 0;
    CString kept;
    // Only the workbook the serials were read from gets them. `GetKeptDate` is called here only to
    // check that a kept date exists, and the serial is the kept number itself.
    return !serialsOf.IsEmpty() && workbook == serialsOf && GetKeptDate(row, column, date) &&
           m_grid->GetReadValue(row, column, kept) && NumberText::Parse(kept.str(), serial);
}

int CSobrelView::FormatColumn() const
{
    CSobrelApp* app = SobrelApp();
    if (!m_grid || !app || app->rowFormatColumnName.IsEmpty())
        return -1;
    // The first data column whose heading equals the configured name is taken; -1 is returned when
    // the name is empty or no column matches.
    for (int c = fixedColumns; c < m_grid->GetColumnCount(); ++c)
        if (m_grid->GetItemText(0, c) == app->rowFormatColumnName)
            return c;
    return -1;
}

void CSobrelView::ApplyRowFormats()
{
    if (!m_grid)
        return;
    m_grid->ApplyRowFormats(FALSE, FALSE);
    // The grid hides the format column; a column the user has shown stays in sight.
    const int format = FormatColumn();
    // A width of 0 means hidden. The column the user asked to show gets width 1 and is then sized
    // to its contents.
    if (formatColumnShown && format >= 0 && m_grid->GetColumnWidth(format) == 0)
    {
        m_grid->SetColumnWidth(format, 1);
        m_grid->AutoSizeColumn(format);
    }
}

void CSobrelView::PushStep(CUndoStep* step)
{
    // Steps after the current position are dropped, so a new step ends any redo. With 5 steps at
    // position 2, steps 3 and 4 go.
    while (int(m_journal.size()) > m_position + 1)
        m_journal.pop_back();
    // The saved state went with the steps dropped: no position brings it back.
    if (m_savedPosition > m_position)
        m_savedPosition = kNoSavedPosition;
    m_journal.emplace_back(step);
    ++m_position;
    if (CSobrelDoc* document = Document())
        document->SetModifiedFlag(TRUE);
}

void CSobrelView::ShowModifiedState()
{
    // After undo or redo returns to the saved position, the modified flag clears; at any other
    // position it is set.
    if (CSobrelDoc* document = Document())
        document->SetModifiedFlag(m_position != m_savedPosition);
}

void CSobrelView::InsertColumn(int index, const CString& header, std::shared_ptr<CColumnInfo> info)
{
    // The first column of an empty table sets up the heading row, one data row numbered "1", and
    // the "#" corner.
    if (columnCount == 0)
    {
        m_grid->SetRowCount(fixedRows);
        m_grid->SetFixedRowCount(fixedRows);
        m_grid->InsertRow("1");
        m_grid->SetColumnCount(fixedColumns);
        m_grid->SetFixedColumnCount(fixedColumns);
        m_grid->SetItemText(0, 0, "#");
        m_grid->AutoSizeColumn(0);
        m_columns.assign(std::size_t(fixedColumns), nullptr);
        rowCount = 1;
    }
    // An index past the last column appends the column, which the grid is asked for with -1.
    const bool append = index >= fixedColumns + columnCount;
    const int at = m_grid->InsertColumn(header, DT_SINGLELINE | DT_VCENTER, append ? -1 : index);
    if (at < 0)
        return;
    // The insert position is clamped to the end of `m_columns`, so the vector keeps one entry per
    // grid column.
    m_columns.insert(m_columns.begin() + std::min<std::ptrdiff_t>(at, std::ptrdiff_t(m_columns.size())),
                     std::move(info));
    m_grid->SetColumnInfo(at, ColumnInfo(at).get());
    // The new column takes the current break width and its value list.
    m_grid->SetColumnBreakWidth(at, BreakWidth());
    m_grid->ApplyValueListToColumn(at);
    ++columnCount;
    ShowGrid(true);
    m_grid->Refresh();
}

void CSobrelView::DeleteColumn(int index)
{
    // The flag is set before the grid deletes the column, and it stays set even when the delete
    // fails.
    skipNextSelectionChange = true;
    if (!m_grid->DeleteColumn(index))
        return;
    if (std::size_t(index) < m_columns.size())
        m_columns.erase(m_columns.begin() + index);
    --columnCount;
    // With the last column gone, the table shrinks to no rows and no columns and the grid is
    // hidden.
    if (columnCount <= 0)
    {
        columnCount = 0;
        ShowGrid(false);
        m_grid->SetFixedRowCount(0);
        m_grid->SetFixedColumnCount(0);
        m_grid->SetRowCount(0);
        m_grid->SetColumnCount(0);
        m_columns.clear();
        rowCount = 0;
        return;
    }
    m_grid->Refresh();
}

void CSobrelView::InsertRow(int index)
{
    InsertRows(index, 1);
}

void CSobrelView::DeleteRow(int index)
{
    DeleteRows(index, 1);
}

void CSobrelView::InsertRows(int index, int count)
{
    // An index at or past the row count appends. `at` is the first new row, or negative on
    // failure, in which case nothing else changes.
    const int at = m_grid->InsertRows(index >= m_grid->GetRowCount() ? -1 : index, count, "");
    if (at < 0)
        return;
    for (int row = at; row < at + count; ++row)
    {
        BreakLinesOfRow(row);
        m_grid->ApplyValueListsToRow(row);
    }
    rowCount += count;
    // The numbers are renumbered from `index` on, which covers the new rows and the rows pushed
    // down below them.
    RenumberRows(index);
    // The row-number column may need more room, for example when the table grows from 99 to 100
    // rows.
    m_grid->AutoSizeColumn(0);
    m_grid->Refresh();
}

void CSobrelView::DeleteRows(int index, int count)
{
    // When the grid refuses the delete, the counts and numbers are left as they were.
    if (!m_grid->DeleteRows(index, count))
        return;
    rowCount -= count;
    RenumberRows(index);
    m_grid->AutoSizeColumn(0);
    m_grid->Refresh();
}

void CSobrelView::RenumberRows(int from)
{
    // Grid row r shows r minus the fixed rows plus 1, so row 1 shows "1". Renumbering never starts
    // inside the heading rows.
    for (int r = std::max(from, fixedRows); r < m_grid->GetRowCount(); ++r)
        m_grid->SetItemTextFmt(r, 0, "%d", r - fixedRows + 1);
}

void CSobrelView::MoveRow(int from, int to)
{
    if (!m_grid)
        return;
    // Cells move with their selection state, which the grid's selection would not follow.
    m_grid->SetSelectedRange(-1, -1, -1, -1);
    m_grid->MoveRow(from, to);
}

void CSobrelView::MoveColumn(int from, int to)
{
    // Moves into or out of the fixed columns, or beyond the grid, are ignored, as is a move onto
    // the same place.
    if (from == to || from < fixedColumns || to < fixedColumns || from >= m_grid->GetColumnCount() ||
        to >= m_grid->GetColumnCount())
        return;
    // The grid takes the cells with their kinds, formats and the description of the heading.
    m_grid->MoveColumn(from, to);
    if (std::size_t(std::max(from, to)) < m_columns.size())
    {
        const auto first = m_columns.begin() + std::min(from, to);
        const auto last = m_columns.begin() + std::max(from, to) + 1;
        // `m_columns` is rotated as the grid moved its cells. From 2 to 4, [a,b,c] becomes
        // [b,c,a]; from 4 to 2, [a,b,c] becomes [c,a,b].
        if (from < to)
            std::rotate(first, first + 1, last);
        else
            std::rotate(first, last - 1, last);
    }
    m_grid->Refresh();
}

void CSobrelView::SortRowsByNumber(int first, int count)
{
    // The count is clamped to the rows that exist; fewer than two rows leave nothing to sort.
    count = std::min(count, m_grid->GetRowCount() - first);
    if (count < 2)
        return;
    // Whole rows move, with their formats and their cells' values as read.
    std::vector<double> numbers;
    for (int r = first; r < first + count; ++r)
        numbers.push_back(NumberText::ToDouble(std::string(m_grid->GetItemText(r, 0))));
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows with equal numbers keep their order. For the numbers 3, 1, 2,
    // `order` becomes 1, 2, 0: each place gets the offset of the row that sorts there.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return numbers[std::size_t(a)] < numbers[std::size_t(b)]; });
    m_grid->ReorderRows(first, order);
    m_grid->Refresh();
}

void CSobrelView::OnSize(UINT, int cx, int cy)
{
    // The grid fills the view's whole client area.
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->MoveWindow(0, 0, cx, cy);
}

void CSobrelView::OnContextMenu(CWnd*, CPoint point)
{
    if (m_grid && m_grid->GetSafeHwnd())
    {
        const CCellRange selected = m_grid->GetSelectedCellRange();
        // Only when a single cell is selected does the clicked cell become the focus and the
        // selection; a larger selection stays for the menu to act on.
        if (m_grid->IsValid(selected) && selected.GetMinRow() == selected.GetMaxRow() &&
            selected.GetMinCol() == selected.GetMaxCol())
        {
            CPoint client = point;
            // The menu point is in screen coordinates; the grid needs its own client coordinates
            // to find the cell.
            m_grid->ScreenToClient(&client);
            const CCellID cell = m_grid->GetCellFromPt(client, FALSE);
            if (m_grid->IsValid(cell))
            {
                m_grid->SetFocusCell(cell);
                m_grid->SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
            }
        }
    }
    if (CSobrelApp* app = SobrelApp())
        app->contextMenus.ShowPopupMenu(IDR_GRID_CONTEXT, point.x, point.y, this);
}

void CSobrelView::OnDestroy()
{
    m_journal.clear();
    // -1 is the position of an empty journal, which the truncation loop in `PushStep` relies on.
    m_position = -1;
    m_columns.clear();
    CView::OnDestroy();
}

CTableExport CSobrelView::Exporter() const
{
    // The exporter looks up column info through this view, so the view must outlive it.
    CTableExport exporter(*m_grid, [this](int col) { return ColumnInfo(col); });
    if (CSobrelApp* app = SobrelApp())
    {
        exporter.decimals = app->options.decimals;
        exporter.moneyDecimals = app->options.moneyDecimals;
        exporter.thousandsSeparator = app->thousandSeparator;
        exporter.decimalPoint = app->decimalPoint;
        // Falls back to "Sobrel" when the application has no name.
        exporter.applicationName = app->m_pszAppName ? CString(app->m_pszAppName) : CString("Sobrel");
    }
    return exporter;
}

namespace
{
// The progress of a writer over the grid's rows, ended whatever way the writer leaves.
class ExportProgress
{
public:
    // Starts the progress with `textId` as its format and the two texts put into it.
    ExportProgress(UINT textId, const CString& first, const CString& second, int total)
    {
        if (CSobrelApp* app = SobrelApp())
        {
            CString text;
            text.Format(LanguageText(textId).GetString(), first.GetString(), second.GetString());
            app->ReportProgress(0, total, text, true, true);
        }
    }
    // Ends the progress on every way out of the writer, including the early failure returns.
    ~ExportProgress()
    {
        if (CSobrelApp* app = SobrelApp())
            app->ReportProgress(-1, 0, "", false, false);
    }
};

// The file dialog's filter index is taken as one of these values, so filter 1 means a page, 2 a
// workbook and 3 text.
enum ExportType
{
    exportHtml = 1,
    exportWorkbook = 2,
    exportText = 3
};

// The type a path names by its extension (0: none of the three).
int TypeOfExtension(const CString& path)
{
    // The extension is compared without case, so "Report.HTM" counts as a page.
    const QString suffix = QFileInfo(QString::fromUtf8(path.GetString())).suffix().toLower();
    if (suffix == "html" || suffix == "htm")
        return exportHtml;
    if (suffix == "xls")
        return exportWorkbook;
    if (suffix == "csv" || suffix == "txt")
        return exportText;
    return 0;
}
} // namespace

CString CSobrelView::WriteText(const CString& path, const CString& separator)
{
    CString used = separator;
    // An empty separator means the user is asked. A cancel returns an empty text, and so does a
    // failed write.
    if (used.IsEmpty())
    {
        CSeparatorDlg dialog;
        dialog.exportMode = true;
        if (dialog.DoModal() != IDOK)
            return CString();
        used = dialog.separator;
        // The localized tab name and the typed "\t" both mean a real tab; an empty answer becomes
        // ";".
        if (used == LanguageText(IDS_TAB_SEPARATOR) || used == "\\t")
            used = "\t";
        if (used.IsEmpty())
            used = ";";
    }
    CWaitCursor wait;
    const CSobrelDoc* document = Document();
    ExportProgress progress(IDS_EXPORT_TEXT_PROGRESS, document ? document->tableName : CString(), path,
                            m_grid->GetRowCount());
    // A file is added to `exportedFiles` only when its write succeeded.
    if (!Exporter().WriteText(path, used))
        return CString();
    exportedFiles.push_back(path);
    return used;
}

bool CSobrelView::WriteHtml(const CString& path)
{
    CWaitCursor wait;
    const CSobrelDoc* document = Document();
    ExportProgress progress(IDS_EXPORT_HTML_PROGRESS, document ? document->tableName : CString(), path,
                            m_grid->GetRowCount());
    if (!Exporter().WriteHtml(path))
        return false;
    exportedFiles.push_back(path);
    return true;
}

bool CSobrelView::WriteWorkbook(const CString& path)
{
    CSobrelDoc* document = Document();
    CString sheet = document ? CSobrelDoc::WithoutSheetSuffix(document->tableName) : CString();
    // A table whose name has nothing left once the sheet suffix is dropped gets its sheet name
    // from the user; a cancel or an empty name ends the export.
    if (sheet.IsEmpty())
    {
        CTableNameDlg naming("", true);
        if (naming.DoModal() != IDOK || naming.name.IsEmpty())
            return false;
        sheet = CSobrelDoc::WithoutSheetSuffix(naming.name);
    }
    // Given to the exporter to ask for another sheet name. It returns false on a cancel or when
    // the new name is empty.
    const auto rename = [](CString& name) {
        CTableNameDlg naming(name, false);
        if (naming.DoModal() != IDOK)
            return false;
        name = CSobrelDoc::WithoutSheetSuffix(naming.name);
        return !name.IsEmpty();
    };
    CWaitCursor wait;
    ExportProgress progress(IDS_EXPORT_SHEET_PROGRESS, sheet, path, m_grid->GetRowCount());
    // Any result other than `written` counts as failure, and no file is recorded.
    if (Exporter().WriteWorkbook(path, sheet, rename) != CTableExport::written)
        return false;
    exportedFiles.push_back(path);
    return true;
}

void CSobrelView::OnExport()
{
    // Cleared first, so only the files of this export are opened at the end.
    exportedFiles.clear();
    CSobrelDoc* document = Document();
    if (!m_grid || !document)
        return;
    CString proposed = document->GetPathName();
    // The proposed name is the file's base name without its last extension: "a.b.mdb" gives "a.b".
    if (!document->filePath.IsEmpty())
        proposed = QFileInfo(QString::fromUtf8(document->filePath.GetString())).completeBaseName().toUtf8().constData();
    const CString filter = LanguageText(IDS_EXPORT_FILTER);
    const CString title = LanguageText(IDS_EXPORT_TITLE);
    // The overwrite question is asked below for the page and the text only: a workbook that
    // exists gains a sheet.
    CFileDialog dialog(FALSE, "", proposed, OFN_HIDEREADONLY, filter);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    // The extension decides the type; without a known one the filter decides. An extension is
    // added only when the path has none, so "out" with filter 2 becomes "out.xls", while "out.dat"
    // with filter 3 keeps its name.
    int type = TypeOfExtension(path);
    if (type == 0)
    {
        type = int(dialog.m_ofn.nFilterIndex);
        if (QFileInfo(QString::fromUtf8(path.GetString())).suffix().isEmpty())
            path += type == exportHtml ? ".html" : type == exportWorkbook ? ".xls" : ".csv";
    }
    if (type != exportWorkbook && QFileInfo::exists(QString::fromUtf8(path.GetString())))
    {
        CString question;
        question.Format(LanguageText(IDS_EXPORT_REPLACE).GetString(), path.GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    switch (type)
    {
    case exportHtml: WriteHtml(path); break;
    case exportWorkbook: WriteWorkbook(path); break;
    case exportText: WriteText(path, ""); break;
    // Any other filter index ends the export without writing anything.
    default: return;
    }
    CSobrelApp* app = SobrelApp();
    if (!app || !app->options.openExportedFile)
        return;
    // The written files are opened last first, each one through a file URL.
    for (auto file = exportedFiles.rbegin(); file != exportedFiles.rend(); ++file)
        CVersionCheck::OpenUrl(QUrl::fromLocalFile(QString::fromUtf8(file->GetString())).toString().toUtf8().constData());
}

// Disabled while a cell is being edited and when the table has no columns.
void CSobrelView::OnUpdateExport(CCmdUI* pCmdUI) { pCmdUI->Enable(!editing && columnCount > 0); }

bool CSobrelView::Writable() const
{
    const CSobrelDoc* document = Document();
    return !(document && document->readOnly);
}

void CSobrelView::ClearFoundMarks()
{
    found = false;
    if (!m_grid)
        return;
    // Every data cell's background goes back to the default colour.
    for (int r = fixedRows; r < m_grid->GetRowCount(); ++r)
        for (int c = fixedColumns; c < m_grid->GetColumnCount(); ++c)
            m_grid->SetItemBkColour(r, c, CLR_DEFAULT);
    const int height = m_grid->GetDefaultCell(FALSE, FALSE)->GetHeight();
    // Rows with a height of 0 get the default height back.
    for (int r = fixedRows; r < m_grid->GetRowCount(); ++r)
        if (m_grid->GetRowHeight(r) == 0)
            m_grid->SetRowHeight(r, height);
    // The row formats are applied again after the reset, including the format-column handling in
    // `ApplyRowFormats`.
    ApplyRowFormats();
    m_grid->Invalidate();
}
