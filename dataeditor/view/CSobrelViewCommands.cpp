// The commands that change the table's shape or many cells at once: columns and rows inserted
// and deleted, rows moved, cells filled with one value, leading columns frozen, switched-off
// rows marked. Every change goes into the undo journal, a command of several changes as one
// group.
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/app/QuotedExcerpt.h"

#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/document/CColumnDlg.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CTextPromptDlg.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace
{
// The string for id is loaded in the current language and filled in; the arguments must match its
// format specifiers.
template <class... Args> CString Formatted(UINT id, const Args&... args)
{
    CString text;
    text.Format(LanguageText(id), args...);
    return text;
}

// Progress of a command over a number of items, ended whatever way the command leaves.
class CommandProgress
{
public:
    // Progress starts at 0 of total with the command's text; the destructor ends it with -1, so a
    // return or break from the command also clears the progress display.
    CommandProgress(UINT textId, int total)
    {
        if (CSobrelApp* app = SobrelApp())
            app->ReportProgress(0, total, LanguageText(textId), true, true);
    }
    void Step(int done, int total)
    {
        if (CSobrelApp* app = SobrelApp())
            app->ReportProgress(done, total, "", true, false);
    }
    ~CommandProgress()
    {
        if (CSobrelApp* app = SobrelApp())
            app->ReportProgress(-1, 0, "", false, false);
    }
};
} // namespace

bool CSobrelView::ValidSelection() const
{
    if (!m_grid)
        return false;
    const CCellRange range = m_grid->GetSelectedCellRange();
    // There is no selection when the range has a negative corner or a max below its min, and none
    // without a grid.
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= range.GetMinRow() &&
           range.GetMaxCol() >= range.GetMinCol();
}

// The bounding range may hold unselected cells (for example a non-contiguous selection), so each
// row is listed once, ascending, only if at least one of its cells is selected.
std::vector<int> CSobrelView::SelectedRows() const
{
    std::vector<int> rows;
    const CCellRange range = m_grid->GetSelectedCellRange();
    for (int r = range.GetMinRow(); r <= range.GetMaxRow(); ++r)
        for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c)
            if (m_grid->IsCellSelected(r, c))
            {
                rows.push_back(r);
                break;
            }
    return rows;
}

// This is the column counterpart of SelectedRows: each column in the range with a selected cell,
// listed once in ascending order.
std::vector<int> CSobrelView::SelectedColumns() const
{
    std::vector<int> columns;
    const CCellRange range = m_grid->GetSelectedCellRange();
    for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c)
        for (int r = range.GetMinRow(); r <= range.GetMaxRow(); ++r)
            if (m_grid->IsCellSelected(r, c))
            {
                columns.push_back(c);
                break;
            }
    return columns;
}

void CSobrelView::OnColumnInsert()
{
    CColumnDlg dialog;
    dialog.grid = m_grid.get();
    dialog.caption = LanguageText(IDS_NEW_COLUMN_TITLE);
    if (dialog.DoModal() != IDOK)
        return;
    // Decimals of -2 stand for locale decimals, the same code that OnColumnEdit reads back.
    auto info = std::make_shared<CColumnInfo>(dialog.DaoType(), dialog.size, dialog.localeDecimals ? -2 : dialog.decimals);
    const CCellID focus = m_grid->GetFocusCell();
    // With columns present and the focus on a data column, the new column goes at the focus
    // column; otherwise it is appended after the last column and the focus goes to the first data
    // row.
    const bool valid = columnCount > 0 && m_grid->IsValid(focus) && focus.col >= fixedColumns;
    const int row = valid ? std::max(focus.row, fixedRows) : fixedRows;
    const int position = valid ? focus.col : fixedColumns + columnCount;
    InsertColumn(position, dialog.name, info);
    PushStep(new CUndoStep(CUndoStep::ColumnInserted, this, row, position));
    m_grid->SetFocusCell(row, position);
}

void CSobrelView::OnColumnDelete()
{
    if (!ValidSelection())
        return;
    const CCellRange range = m_grid->GetSelectedCellRange();
    // Fixed columns are never deleted: with min column 0, fixedColumns 1 and max column 4, first
    // is 1 and count is 4.
    const int first = std::max(range.GetMinCol(), fixedColumns);
    const int count = range.GetMaxCol() - first + 1;
    if (count <= 0)
        return;
    CWaitCursor wait;
    CommandProgress progress(IDS_DELETE_COLUMNS_PROGRESS, count);
    const std::vector<int> chosen = SelectedColumns();
    const std::set<int> collected(chosen.begin(), chosen.end());
    const int focusRow = std::max(m_grid->GetFocusCell().row, fixedRows);
    const bool group = count > 1;
    if (group)
    {
        PushStep(new CUndoStep(CUndoStep::GroupBegin, this, focusRow, first,
                               Formatted(IDS_DELETE_COLUMNS_GROUP, first, first + count - 1, count)));
        SuspendDrawing();
    }
    // position is where column c sits after the deletions so far; a deleted column leaves position
    // where it is, and a skipped one advances it. With chosen {2,4} and first 2, both deletions
    // happen at index 2 and 3.
    int position = first;
    int done = 0;
    for (int c = first; c < first + count; ++c)
    {
        if (!collected.count(c))
        {
            ++position;
            continue;
        }
        PushStep(new CUndoStep(CUndoStep::ColumnDeleted, this, focusRow, position));
        DeleteColumn(position);
        progress.Step(++done, count);
        // The loop stops once no data column remains.
        if (columnCount == 0)
            break;
    }
    if (group)
    {
        PushStep(new CUndoStep(CUndoStep::GroupEnd, this, -1, -1));
        ResumeDrawing();
    }
    // The flag stays set until the grid's next selection-changing notification, which OnNotify
    // uses to clear it.
    skipNextSelectionChange = true;
    if (columnCount > 0)
        m_grid->SetFocusCell(std::min(focusRow, m_grid->GetRowCount() - 1),
                             position >= m_grid->GetColumnCount() ? m_grid->GetColumnCount() - 1 : position);
}

void CSobrelView::OnRowInsert()
{
    const CCellID focus = m_grid->GetFocusCell();
    const bool valid = m_grid->IsValid(focus) && focus.row >= fixedRows;
    // With no valid focus on a data row, the row is appended at the end and the focus goes to the
    // first data column.
    const int row = valid ? focus.row : m_grid->GetRowCount();
    const int column = valid ? std::max(focus.col, fixedColumns) : fixedColumns;
    const bool append = row >= m_grid->GetRowCount();
    InsertRow(row);
    // An appended row is journalled at the row before it, with "&"; an inserted row is journalled
    // at its own place, with an empty text.
    PushStep(new CUndoStep(CUndoStep::RowInserted, this, append ? row - 1 : row, column, append ? "&" : ""));
    m_grid->SetFocusCell(row, column);
}

void CSobrelView::OnRowDelete()
{
    if (!ValidSelection())
        return;
    const CCellRange range = m_grid->GetSelectedCellRange();
    // As with columns, fixed rows are excluded and count reaches the last selected row.
    const int first = std::max(range.GetMinRow(), fixedRows);
    const int count = range.GetMaxRow() - first + 1;
    if (count <= 0)
        return;
    CWaitCursor wait;
    CommandProgress progress(IDS_DELETE_ROWS_PROGRESS, count);
    const std::vector<int> chosen = SelectedRows();
    const std::set<int> collected(chosen.begin(), chosen.end());
    const int focusColumn = std::max(m_grid->GetFocusCell().col, fixedColumns);
    // The row count is kept so the command can tell when every row was deleted.
    const int rowsBefore = rowCount;
    // The group always opens, even for one row, because deleting the last row adds a row insertion
    // that must be undone together with the deletion.
    PushStep(new CUndoStep(CUndoStep::GroupBegin, this, first, focusColumn,
                           Formatted(IDS_DELETE_ROWS_GROUP, first, first + count - 1, count)));
    SuspendDrawing();
    int position = first;
    int deleted = 0;
    for (int r = first; r < first + count; ++r)
    {
        if (!collected.count(r))
        {
            ++position;
            continue;
        }
        // A run of chosen rows goes at once, each journalled as deleted at its first place.
        int run = 1;
        while (r + run < first + count && collected.count(r + run))
            ++run;
        for (int k = 0; k < run; ++k)
        {
            auto* step = new CUndoStep(CUndoStep::RowDeleted, this, position + k, focusColumn);
            // Every row of a run is deleted at the same index: a run of three chosen rows at
            // position 5 yields three steps, each with row 5.
            step->row = position;
            PushStep(step);
        }
        DeleteRows(position, run);
        deleted += run;
        progress.Step(deleted, count);
        // r jumps past the run, while position stays put because the rows after the run have moved
        // up into it.
        r += run - 1;
    }
    // A table keeps at least one row.
    if (deleted == rowsBefore)
    {
        // Clearing the focus makes OnRowInsert append a fresh row at the end, and its step falls
        // inside this group.
        m_grid->SetFocusCell(-1, -1);
        OnRowInsert();
    }
    PushStep(new CUndoStep(CUndoStep::GroupEnd, this, -1, -1));
    ResumeDrawing();
    // The focus goes to the row now at the first deleted place, or to the last row if none is left
    // there.
    m_grid->SetFocusCell(std::min(position, m_grid->GetRowCount() - 1), focusColumn);
}

void CSobrelView::MoveSelectedRows(int how)
{
    if (!ValidSelection())
        return;
    CWaitCursor wait;
    const CCellID focus = m_grid->GetFocusCell();
    const int focusColumn = std::max(focus.col, fixedColumns);
    const CCellRange range = m_grid->GetSelectedCellRange();
    std::vector<int> rows = SelectedRows();
    // Fixed rows never move, even if cells in them are selected.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < fixedRows; }), rows.end());
    if (rows.empty())
        return;
    // The selected cells, to be selected again where their rows went.
    std::vector<CCellID> selected;
    for (int r = range.GetMinRow(); r <= range.GetMaxRow(); ++r)
        for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c)
            if (m_grid->IsCellSelected(r, c))
                selected.emplace_back(r, c);
    // lastRow is the grid index of the last data row, e.g. 10 with fixedRows 1 and rowCount 10.
    const int lastRow = fixedRows + rowCount - 1;
    int shift = 0;
    switch (how)
    {
    case ID_ROW_UP: shift = -1; break;
    case ID_ROW_DOWN: shift = 1; break;
    // ID_ROW_TOP shifts the range's first row to the first data row, and the default shifts its
    // last row to lastRow: with range 4..6 and lastRow 10, the shift to the bottom is 4.
    case ID_ROW_TOP: shift = fixedRows - range.GetMinRow(); break;
    default: shift = lastRow - range.GetMaxRow(); break;
    }
    // Nothing moves when the shift is 0 or when the whole bounding range would not stay within the
    // data rows.
    if (shift == 0 || range.GetMinRow() + shift < fixedRows || range.GetMaxRow() + shift > lastRow)
        return;
    // Only a range of more than one row is grouped; moving one row journals a single step.
    const bool group = range.GetRowSpan() > 1;
    // Cells move with their state: no cell is selected while the rows move.
    m_grid->SetSelectedRange(-1, -1, -1, -1);
    if (group)
        PushStep(new CUndoStep(CUndoStep::GroupBegin, this, focus.row, focusColumn,
                               Formatted(IDS_MOVE_ROWS_GROUP, range.GetMinRow(), range.GetMaxRow())));
    // Moves down start from the bottom selected row, so each row is moved before a move of a row
    // above it could disturb it.
    if (shift > 0)
        std::reverse(rows.begin(), rows.end());
    for (int r : rows)
    {
        MoveRow(r, r + shift);
        PushStep(new CUndoStep(CUndoStep::RowMoved, this, r, focusColumn, "", nullptr, r + shift));
        m_grid->SetFocusCell(r + shift, focusColumn);
    }
    if (group)
        PushStep(new CUndoStep(CUndoStep::GroupEnd, this, -1, -1));
    m_grid->SetSelectedRange(-1, -1, -1, -1);
    // Each formerly selected cell is selected again, shifted by the same number of rows as its
    // row.
    for (const CCellID& cell : selected)
        m_grid->SetItemState(cell.row + shift, cell.col, m_grid->GetItemState(cell.row + shift, cell.col) | GVIS_SELECTED);
    m_grid->Invalidate();
}

void CSobrelView::OnRowUp() { MoveSelectedRows(ID_ROW_UP); }
void CSobrelView::OnRowDown() { MoveSelectedRows(ID_ROW_DOWN); }
void CSobrelView::OnRowTop() { MoveSelectedRows(ID_ROW_TOP); }
void CSobrelView::OnRowBottom() { MoveSelectedRows(ID_ROW_BOTTOM); }

void CSobrelView::OnFill()
{
    if (!ValidSelection())
        return;
    const CCellRange range = m_grid->GetSelectedCellRange();
    CTextPromptDlg dialog;
    // The dialog opens with the data text of the first non-empty selected cell, read rows first;
    // the outer condition ends the scan after the row where it was found.
    for (int r = range.GetMinRow(); r <= range.GetMaxRow() && dialog.text.IsEmpty(); ++r)
        for (int c = range.GetMinCol(); c <= range.GetMaxCol(); ++c)
            if (m_grid->IsCellSelected(r, c) && !m_grid->GetDataText(r, c, TRUE).IsEmpty())
            {
                dialog.text = m_grid->GetDataText(r, c, TRUE);
                break;
            }
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<CCellID> cells;
    // Only data cells are filled; selected header cells are left as they are.
    for (int r = std::max(range.GetMinRow(), fixedRows); r <= range.GetMaxRow(); ++r)
        for (int c = std::max(range.GetMinCol(), fixedColumns); c <= range.GetMaxCol(); ++c)
            if (m_grid->IsCellSelected(r, c))
                cells.emplace_back(r, c);
    // Each column takes the value as its typing would; a number column that cannot refuses the
    // whole fill before any cell changes.
    std::map<int, CString> values;
    for (const CCellID& cell : cells)
    {
        // Each column is checked once, and its taken value is reused for every cell of that
        // column.
        if (values.count(cell.col))
            continue;
        CString value = dialog.text;
        if (!TakeValue(cell.col, value))
        {
            AfxMessageBox(Formatted(Refusal(m_grid->GetColumnInfo(cell.col), IDS_FILL_NOT_A_NUMBER),
                                    LPCTSTR(m_grid->GetItemText(0, cell.col)),
                                    LPCTSTR(QuotedExcerpt(dialog.text))),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        values[cell.col] = value;
    }
    CWaitCursor wait;
    // A fill of one cell is a single step; a larger bounding range is journalled as one group.
    const bool group = range.GetRowSpan() * range.GetColSpan() > 1;
    if (group)
        PushStep(new CUndoStep(CUndoStep::GroupBegin, this, range.GetMinRow(), range.GetMinCol(),
                               Formatted(IDS_FILL_GROUP, QuotedExcerpt(dialog.text).GetString())));
    std::set<int> filled;
    for (const CCellID& cell : cells)
    {
        // SetCellValue journals each cell on its own, with its old text and its kept value.
        SetCellValue(cell.row, cell.col, values[cell.col]);
        filled.insert(cell.col);
    }
    if (group)
        PushStep(new CUndoStep(CUndoStep::GroupEnd, this, -1, -1));
    for (int c : filled)
        m_grid->AutoSizeColumn(c);
    m_grid->Invalidate();
}

void CSobrelView::SetCellText(int row, int col, const CString& text)
{
    // Unlike SetCellValue, only the old text is journalled here, not a previously kept value.
    const CString old = m_grid->GetItemText(row, col);
    m_grid->SetItemTextTyped(row, col, text, TRUE);
    KeepOtherThanYesOrNo(row, col, text);
    PushStep(new CUndoStep(CUndoStep::CellText, this, row, col, old));
}

void CSobrelView::SetCellValue(int row, int col, const CString& value, const CString* held)
{
    const CString old = m_grid->GetItemText(row, col);
    CString oldValue, oldValueText;
    // The kept value from before the change is saved so an undo can restore it together with the
    // text.
    const bool kept = m_grid->GetItemKeptValue(row, col, oldValue, oldValueText) != FALSE;
    m_grid->SetValueTyped(row, col, value);
    KeepOtherThanYesOrNo(row, col, value);
    // A held text, when one is given, is kept after the value is set.
    if (held)
        m_grid->KeepHeldText(row, col, *held);
    auto* step = new CUndoStep(CUndoStep::CellText, this, row, col, old);
    step->SetPreviousValue(kept, oldValue, oldValueText);
    PushStep(step);
}

void CSobrelView::OnFreezeColumns()
{
    const CCellID focus = m_grid->GetFocusCell();
    if (!frozen)
    {
        if (!ValidSelection())
            return;
        const CCellRange range = m_grid->GetSelectedCellRange();
        // The number frozen is one more than the number of selected columns, e.g. 3 for two
        // selected columns; the update handler allows this only when the selection starts at the
        // first data column.
        m_grid->FreezeColumns(1 + range.GetColSpan());
        // The focus moves to the first column after the frozen part, when that cell exists.
        if (m_grid->IsValid(focus.row, 1 + range.GetColSpan()))
            m_grid->SetFocusCell(focus.row, 1 + range.GetColSpan());
        frozen = true;
        return;
    }
    // Unfreezing puts the focus back on the cell it was on.
    m_grid->UnfreezeColumns();
    m_grid->SetFocusCell(focus);
    frozen = false;
}

void CSobrelView::OnMarkSwitchedOffRows()
{
    const int format = FormatColumn();
    // A format column below 1 means there is nothing to check.
    if (format < 1)
        return;
    CSobrelApp* app = SobrelApp();
    // Without an application object the marking colour is RGB(255, 255, 0).
    const COLORREF mark = app ? app->options.searchColor : RGB(255, 255, 0);
    int firstMarked = -1;
    for (int r = fixedRows; r < m_grid->GetRowCount(); ++r)
    {
        // A row is marked when the text in its format column begins with "/".
        if (m_grid->GetItemText(r, format).Left(1) != "/")
            continue;
        for (int c = fixedColumns; c < m_grid->GetColumnCount(); ++c)
            m_grid->SetItemBkColour(r, c, mark);
        if (firstMarked < 0)
            firstMarked = r;
    }
    if (firstMarked < 0)
    {
        AfxMessageBox(IDS_NO_SWITCHED_OFF_ROWS, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_grid->SetFocusCell(firstMarked, fixedColumns);
    // found is set once marked rows exist, and the focus is on the first of them.
    found = true;
    m_grid->Invalidate();
}

void CSobrelView::OnApplyRowFormats()
{
    ApplyRowFormats();
    m_grid->Invalidate();
}

void CSobrelView::OnUpdateColumnInsert(CCmdUI* pCmdUI) { pCmdUI->Enable(!editing && Writable()); }

void CSobrelView::OnUpdateColumnDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!editing && columnCount > 0 && ValidSelection() && Writable());
}

void CSobrelView::OnUpdateRowInsert(CCmdUI* pCmdUI) { pCmdUI->Enable(!editing && columnCount > 0 && Writable()); }

void CSobrelView::OnUpdateRowDelete(CCmdUI* pCmdUI)
{
    // Deleting rows needs more than one row in the table.
    pCmdUI->Enable(!editing && rowCount > 1 && ValidSelection() && Writable());
}

void CSobrelView::OnUpdateRowUp(CCmdUI* pCmdUI)
{
    // Moving up needs the selection to start below the first data row.
    pCmdUI->Enable(!editing && Writable() && ValidSelection() &&
                   m_grid->GetSelectedCellRange().GetMinRow() > fixedRows);
}

void CSobrelView::OnUpdateRowDown(CCmdUI* pCmdUI)
{
    const bool valid = ValidSelection();
    const CCellRange range = valid ? m_grid->GetSelectedCellRange() : CCellRange();
    // Moving down needs the selection to start on a data row and end above the last data row.
    pCmdUI->Enable(!editing && Writable() && valid && range.GetMinRow() >= fixedRows &&
                   range.GetMaxRow() < fixedRows + rowCount - 1);
}

void CSobrelView::OnUpdateFill(CCmdUI* pCmdUI) { pCmdUI->Enable(Writable() && ValidSelection()); }

void CSobrelView::OnUpdateFreezeColumns(CCmdUI* pCmdUI)
{
    bool enable = frozen;
    if (!frozen && ValidSelection())
    {
        const CCellRange range = m_grid->GetSelectedCellRange();
        // Freezing is offered only for a selection that starts at the first data column and leaves
        // at least one column unfrozen; once frozen, the command unfreezes.
        enable = range.GetMinCol() == fixedColumns && range.GetMaxCol() < m_grid->GetColumnCount() - 1;
    }
    pCmdUI->Enable(!editing && enable);
    pCmdUI->SetCheck(frozen ? 1 : 0);
}

void CSobrelView::OnUpdateMarkSwitchedOffRows(CCmdUI* pCmdUI) { pCmdUI->Enable(columnCount > 0 && FormatColumn() > 0); }

void CSobrelView::OnUpdateApplyRowFormats(CCmdUI* pCmdUI) { pCmdUI->Enable(rowCount > 0); }

void CSobrelView::OnColumnEdit()
{
    const int col = m_grid->GetFocusCell().col;
    CColumnInfo* info = m_grid->GetColumnInfo(col);
    // Both the grid's info and the view's shared info must exist; previous is a copy taken before
    // any change, for the ColumnDescription undo step.
    const std::shared_ptr<CColumnInfo> owned = ColumnInfo(col);
    if (!info || !owned)
        return;
    const auto previous = std::make_shared<CColumnInfo>(*owned);
    const CString oldHeader = m_grid->GetItemText(0, col);
    CColumnDlg dialog;
    dialog.grid = m_grid.get();
    dialog.name = oldHeader;
    dialog.initialType = owned->type;
    dialog.decimals = owned->decimals;
    dialog.localeDecimals = owned->decimals == -2;
    // The dialog is given a size only for text columns.
    if (owned->IsText())
        dialog.size = owned->size;
    if (dialog.DoModal() != IDOK)
        return;
    const int decimals = dialog.localeDecimals ? -2 : dialog.decimals;
    const int type = dialog.DaoType();
    const bool renamed = dialog.name != oldHeader;
    // A change of decimals alone counts as retyping, and a size change counts only when the new
    // type is 10 or 12.
    const bool retyped = type != owned->type || decimals != owned->decimals;
    const bool resized = dialog.size != owned->size && (type == 10 || type == 12);
    if (!renamed && !retyped && !resized)
        return;
    // A column that becomes a number or date column takes its cells as typed values, or keeps
    // its type.
    CColumnInfo retypedInfo = *owned;
    retypedInfo.type = type;
    std::vector<CString> numbers;
    // Every data row is checked before anything changes, so one cell that cannot be taken as the
    // new type leaves the column untouched.
    if (retyped && (retypedInfo.IsNumeric() || retypedInfo.IsDate()) && !RetypedNumbers(col, retypedInfo, numbers))
        return;
    CWaitCursor wait;
    const int focusRow = std::max(m_grid->GetFocusCell().row, fixedRows);
    if (renamed)
    {
        m_grid->SetItemText(0, col, dialog.name);
        m_grid->AutoSizeColumn(col);
    }
    if (resized)
        owned->size = dialog.size;
    if (retyped)
    {
        // Retyping journals each cell and the column description as one group.
        PushStep(new CUndoStep(CUndoStep::GroupBegin, this, focusRow, col, Formatted(IDS_COLUMN_RETYPED_GROUP, col)));
        // A column that takes another kind of values takes each cell by its new rule: its
        // cells forget the kind and the format they were read with (an undo gives them back).
        const bool otherKind = !SameKindOfValues(type, owned->type);
        owned->type = type;
        owned->decimals = decimals;
        m_grid->SetColumnFormat(col);
        // Each data row is journalled with its text before the retype, and also with its kept
        // value when the kind of values changes.
        for (int r = fixedRows; r < m_grid->GetRowCount(); ++r)
        {
            const CString kept = m_grid->GetItemText(r, col);
            CString keptValue, keptFor;
            const bool keptBefore = m_grid->GetItemKeptValue(r, col, keptValue, keptFor) != FALSE;
            if (otherKind)
                m_grid->KeepValueAlone(r, col);
            // A number read from its grouping ("2 500,5") goes in without it.
            if (!numbers.empty() && numbers[std::size_t(r - fixedRows)] != m_grid->GetDataText(r, col, TRUE))
                m_grid->SetItemText(r, col, numbers[std::size_t(r - fixedRows)]);
            m_grid->RetypeCell(r, col);
            auto* step = new CUndoStep(CUndoStep::CellText, this, r, col, kept);
            if (otherKind)
                step->SetPreviousValue(keptBefore, keptValue, keptFor);
            PushStep(step);
        }
    }
    else
        m_grid->SetColumnFormat(col);
    // A rename, resize or retype each leads to one ColumnDescription step holding the old header
    // and the copy of the previous info.
    PushStep(new CUndoStep(CUndoStep::ColumnDescription, this, focusRow, col, oldHeader, previous));
    if (retyped)
        PushStep(new CUndoStep(CUndoStep::GroupEnd, this, -1, -1));
    m_grid->Invalidate();
}

bool CSobrelView::RetypedNumbers(int col, const CColumnInfo& retyped, std::vector<CString>& numbers) const
{
    for (int r = fixedRows; r < m_grid->GetRowCount(); ++r)
    {
        CString number = m_grid->GetDataText(r, col, TRUE);
        if (!TakeValueAs(&retyped, number))
        {
            // The row is reported as a 1-based data row number: grid row fixedRows is row 1.
            AfxMessageBox(Formatted(Refusal(&retyped, IDS_RETYPE_NOT_A_NUMBER), LPCTSTR(m_grid->GetItemText(0, col)),
                                    r - fixedRows + 1, LPCTSTR(QuotedExcerpt(m_grid->GetDataText(r, col, TRUE)))),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        // numbers ends with one taken value per data row only when no row is refused.
        numbers.push_back(number);
    }
    return true;
}

void CSobrelView::OnUpdateColumnEdit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!editing && Writable() && m_grid->IsValid(m_grid->GetFocusCell()) &&
                   m_grid->GetColumnCount() > m_grid->GetFixedColumnCount());
}

void CSobrelView::OnRowSelectMode()
{
    const bool valid = ValidSelection();
    const CCellRange range = valid ? m_grid->GetSelectedCellRange() : CCellRange();
    const CCellID focus = m_grid->GetFocusCell();
    rowSelectionMode = !rowSelectionMode;
    m_grid->SetRowSelectMode(rowSelectionMode);
    if (!valid)
        return;
    // Row mode widens the selection to all data columns; cell mode narrows it to the focus column,
    // clamped to the data columns.
    const int first = rowSelectionMode ? fixedColumns : std::max(focus.col, fixedColumns);
    const int last = rowSelectionMode ? fixedColumns + columnCount - 1 : first;
    // The focus is set before the selection so that the new selection range is kept.
    m_grid->SetFocusCell(focus);
    m_grid->SetSelectedRange(range.GetMinRow(), first, range.GetMaxRow(), last);
}

void CSobrelView::OnUpdateRowSelectMode(CCmdUI* pCmdUI)
{
    // The mode can be switched only in a table with more than one row.
    pCmdUI->Enable(rowCount > 1);
    pCmdUI->SetCheck(rowSelectionMode ? 1 : 0);
}
