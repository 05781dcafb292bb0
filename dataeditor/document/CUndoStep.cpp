/*
 * Records one change to a view's grid and replays it in either direction. The constructor runs
 * after the change and reads from the grid what the change left (the new cell or header text, the
 * saved row numbers of a sorted range, the current table name), while the caller passes what was
 * there before. Deleted rows and columns are captured whole, with their kept values. Undo and Redo
 * both raise the view's replayCount, dispatch on kind in Act, then move the focus in FocusAfter.
 * ReplayRowDeletions replays a run of row-deletion steps as one block insert or delete.
 */
#include "dataeditor/document/CUndoStep.h"

#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/view/CSobrelView.h"

#include <algorithm>

namespace
{
// Formats the language text for id as a printf-style pattern with the given arguments; callers
// pass CStrings through LPCTSTR so only plain values reach the varargs.
template <class... Args> CString FormatId(UINT id, const Args&... args)
{
    CString text;
    text.Format(LanguageText(id), args...);
    return text;
}
} // namespace

CUndoStep::CUndoStep(int kind, CSobrelView* view, int row, int column, const CString& oldText,
                     std::shared_ptr<CColumnInfo> previousInfo, int other, int count, int selectionRow)
    : kind(kind), view(view), row(row), column(column), other(other), selectionRow(selectionRow), oldText(oldText)
{
    CGridCtrl* grid = view ? view->Grid() : nullptr;
    switch (kind)
    {
    case GroupEnd:
        // A group end names no cell, so -1 for both keeps FocusAfter from moving the focus for it.
        this->row = this->column = -1;
        break;
    case CellText:
    {
        newText = grid->GetItemText(row, column);
        // A new display of the same value (a retyped column): the value goes with either text.
        CString value, forText;
        // The kept value is recorded only when it belongs to the text the cell now shows; a value
        // kept for an earlier text is left out.
        if (grid->GetItemKeptValue(row, column, value, forText) && forText == newText)
            keptValues.push_back({column, value, forText});
        break;
    }
    case RowDeleted:
        for (int c = 0; c < grid->GetColumnCount(); ++c)
        {
            rowTexts.push_back(grid->GetItemText(row, c));
            // Each kept value is recorded under its column index c, which RestoreValues later uses
            // as the column to write back.
            KeepValue(row, c, c);
        }
        break;
    case ColumnInserted:
        columnInfo = view->ColumnInfo(column);
        // A given oldText is taken as the new column's name, else the header in row 0 is read;
        // oldText is then cleared so it carries no before-text for this kind.
        newText = oldText.IsEmpty() ? grid->GetItemText(0, column) : oldText;
        this->oldText.Empty();
        break;
    case ColumnDeleted:
        for (int r = 0; r < grid->GetRowCount(); ++r)
        {
            columnTexts.push_back(grid->GetItemText(r, column));
            // Here the kept value is recorded under its row r, since RestoreValues(-1, column)
            // treats at as the row.
            KeepValue(r, column, r);
        }
        columnInfo = view->ColumnInfo(column);
        break;
    case ColumnDescription:
        this->previousInfo = std::move(previousInfo);
        if (auto current = view->ColumnInfo(column))
            columnInfo = std::make_shared<CColumnInfo>(*current);
        newText = grid->GetItemText(0, column);
        break;
    case RowsSorted:
        this->other = other;
        // Saves column 0's texts (the row numbers) of the sorted range from other on, stopping at
        // the grid's last row; the vector's size is the count used afterwards. For example, other
        // 3 and count 5 on a grid of 6 rows keep rows 3 to 5 only.
        for (int r = other; r < other + count && r < grid->GetRowCount(); ++r)
            columnTexts.push_back(grid->GetItemText(r, 0));
        // The sort column before this sort, restored on undo; Describe falls back to column while
        // it is negative.
        sortColumn = grid->GetSortColumn();
        break;
    case TableName:
        if (CSobrelDoc* document = view ? view->Document() : nullptr)
            newText = document->tableName;
        break;
    case RowFormat:
    {
        const int format = view->FormatColumn();
        // With no format column (a negative index) the step records an empty format text.
        newText = format >= 0 ? grid->GetItemText(row, format) : CString();
        break;
    }
    default:
        break;
    }
}

CUndoStep::~CUndoStep() = default;

void CUndoStep::Undo(bool quiet, int times)
{
    // The counter is raised before Act, so it is already up while the replay's grid edits happen.
    view->replayCount += times;
    Act(true, times);
    FocusAfter(quiet);
}

void CUndoStep::Redo(bool quiet, int times)
{
    view->replayCount += times;
    Act(false, times);
    FocusAfter(quiet);
}

void CUndoStep::FocusAfter(bool quiet)
{
    CGridCtrl* grid = view->Grid();
    if (!grid)
        return;
    // After a row is deleted again the focus goes to the row that took its place, or to the
    // last row; the step keeps the place where undo puts the row back.
    const int focusRow = kind == RowDeleted ? std::min(row, grid->GetRowCount() - 1) : row;
    // quiet only keeps the focus cell where it is; the sorted range below is selected either way.
    if (focusRow != -1 && column != -1 && !quiet && grid->IsValid(focusRow, column))
    {
        grid->SetFocusCell(focusRow, column);
        grid->SetSelectedRange(focusRow, column, focusRow, column);
    }
    if (kind == RowsSorted && view->columnCount > 0)
    {
        // The last data column is the fixed columns plus the data columns minus one, e.g. 1 fixed
        // and 8 data give column 8.
        const int lastColumn = view->fixedColumns + view->columnCount - 1;
        // With no selection row the whole sorted range is selected across every data column, its
        // height the count of saved row numbers.
        if (selectionRow == -1)
            grid->SetSelectedRange(other, view->fixedColumns, other + int(columnTexts.size()) - 1, lastColumn);
        else
            grid->SetSelectedRange(selectionRow, view->fixedColumns, selectionRow, lastColumn);
        grid->Refresh();
    }
}

void CUndoStep::SetCell(const CString& text)
{
    CSobrelGrid* grid = view->Grid();
    grid->SetItemText(row, column, text);
    // The column is resized to the restored text, keeping room for the cell button.
    grid->AutoSizeColumnWithButton(column, FALSE);
    grid->Refresh();
}

void CUndoStep::SetDescription(const CString& header, const CColumnInfo& from)
{
    CGridCtrl* grid = view->Grid();
    grid->SetItemText(0, column, header);
    // Only type, decimals and size are taken over; the rest of the live description stays as it
    // is.
    if (auto info = view->ColumnInfo(column))
    {
        info->type = from.type;
        info->decimals = from.decimals;
        info->size = from.size;
    }
    // The column's format is reapplied after its description changed, before the width is fitted.
    view->Grid()->SetColumnFormat(column);
    grid->AutoSizeColumn(column);
    grid->Refresh();
}

void CUndoStep::SetFormat(const CString& text)
{
    view->SetRowFormat(row, text);
    view->Grid()->Refresh();
}

void CUndoStep::Act(bool undo, int times)
{
    CGridCtrl* grid = view->Grid();
    switch (kind)
    {
    // Row formats are applied at the begin step on undo and at the end step on redo; the other
    // direction does nothing for these kinds.
    case GroupBegin:
        if (undo)
            view->ApplyRowFormats();
        break;
    case GroupEnd:
        if (!undo)
            view->ApplyRowFormats();
        break;
    case CellText:
        SetCell(undo ? oldText : newText);
        // When the previous value is known, undo writes back the value the cell had before, or
        // clears it (null) when none was kept; redo writes the value recorded at construction the
        // same way.
        if (m_previousKnown)
        {
            // Each text with the value it stood for.
            const std::vector<KeptValue>& kept = undo ? m_previousValue : keptValues;
            grid->SetItemValueText(row, column, kept.empty() ? nullptr : LPCTSTR(kept.front().value),
                                   kept.empty() ? nullptr : LPCTSTR(kept.front().forText));
        }
        else if (!keptValues.empty())
            grid->SetItemValueText(row, column, keptValues.front().value);
        break;
    case RowInserted:
    {
        // "&" in oldText marks a row added after row, so the affected rows start one further: row
        // 4 with "&" inserts or deletes from row 5.
        const bool after = oldText == "&";
        if (undo)
            view->DeleteRows(after ? row + 1 : row, times);
        else
        {
            view->InsertRows(after ? row + 1 : row, times);
            if (after)
                grid->SetFocusCell(row + 1, view->fixedColumns);
        }
        break;
    }
    case RowDeleted:
        if (undo)
        {
            // The row is inserted empty first; RestoreRow then fills it from column 1 on, skipping
            // column 0.
            view->InsertRow(row);
            RestoreRow(row);
            view->ApplyRowFormats();
        }
        else
            view->DeleteRow(row);
        break;
    case RowMoved:
        // row is the place before the move and other the place after it; undo moves the row back
        // from other to row.
        if (undo)
            view->MoveRow(other, row);
        else
        {
            view->MoveRow(row, other);
            grid->SetFocusCell(other, std::max(column, view->fixedColumns));
        }
        break;
    case ColumnInserted:
        if (undo)
        {
            const int last = view->fixedColumns + view->columnCount - 1;
            // When column is the format column, the last column is the one deleted, since redo
            // inserts the format column at the end.
            view->DeleteColumn(column == view->FormatColumn() ? last : column);
            StepFocusBack(column >= last);
        }
        else
        {
            const bool format = newText == SobrelFormatColumnName();
            // The format column, recognised by its name, goes after the last data column and is
            // given width 0.
            const int at = format ? view->fixedColumns + view->columnCount : column;
            view->InsertColumn(at, newText, columnInfo);
            if (format)
                grid->SetColumnWidth(at, 0);
        }
        break;
    case ColumnDeleted:
        if (undo)
            UndoColumnDeleted();
        else
        {
            // Whether it was the last must be known before the delete changes columnCount.
            const bool wasLast = column >= view->fixedColumns + view->columnCount - 1;
            view->DeleteColumn(column);
            StepFocusBack(wasLast);
        }
        break;
    case ColumnMoved:
        if (undo)
            view->MoveColumn(other, column);
        else
        {
            view->MoveColumn(column, other);
            grid->SetFocusCell(std::max(row, view->fixedRows), other);
        }
        break;
    case ColumnDescription:
        if (undo && previousInfo)
            SetDescription(oldText, *previousInfo);
        else if (!undo && columnInfo)
            SetDescription(newText, *columnInfo);
        break;
    case RowsSorted:
        if (undo)
        {
            grid->SetFocusCell(-1, -1);
            // Writes the saved row numbers back into column 0 of the range, then sorts the range
            // by them, which restores the order before the sort.
            for (std::size_t i = 0; i < columnTexts.size(); ++i)
                grid->SetItemText(other + int(i), 0, columnTexts[i]);
            view->SortRowsByNumber(other, int(columnTexts.size()));
            grid->SetSortColumn(sortColumn);
        }
        else
        {
            RedoSort();
            // On redo the step's column becomes the grid's sort column.
            grid->SetSortColumn(column);
        }
        // Each undo and each redo flips the ascending flag.
        grid->SetSortAscending(!grid->GetSortAscending());
        break;
    case TableName:
        if (CSobrelDoc* document = view->Document())
            document->ApplyTableName(undo ? oldText : newText, undo ? newText : oldText);
        break;
    case RowFormat:
        SetFormat(undo ? oldText : newText);
        break;
    default:
        break;
    }
}

void CUndoStep::RestoreRow(int at)
{
    CGridCtrl* grid = view->Grid();
    // Columns from 1 on are written, up to whichever of the saved texts and the grid's columns
    // ends first; column 0 is left as the insert made it.
    for (std::size_t c = 1; c < rowTexts.size() && int(c) < grid->GetColumnCount(); ++c)
        grid->SetItemText(at, int(c), rowTexts[c]);
    RestoreValues(at, -1);
}

void CUndoStep::ReplayRowDeletions(const std::vector<CUndoStep*>& run, bool undo, bool quiet)
{
    CSobrelView* view = run.front()->view;
    // Equal first and last rows mean every row went at one place; otherwise each was deleted just
    // above the one before.
    const bool samePlace = run.front()->row == run.back()->row;
    // The lowest place of the run: where the last of them was deleted.
    const int top = run.back()->row;
    const int count = int(run.size());
    view->replayCount += count;
    if (undo)
    {
        // Taken back one by one, the last first, each row comes back at its place, and rows
        // deleted at one place come back in the order they were deleted.
        view->InsertRows(top, count);
        // At one place the i-th deleted row comes back at top + i, so the first deleted is
        // uppermost; otherwise each returns to its own recorded row. E.g. three deletions at row 5
        // refill rows 5, 6 and 7.
        for (int i = 0; i < count; ++i)
            run[std::size_t(i)]->RestoreRow(samePlace ? top + i : run[std::size_t(i)]->row);
        view->ApplyRowFormats();
    }
    else
        view->DeleteRows(top, count);
    // Only the last step's focus is applied, for the whole run.
    run.back()->FocusAfter(quiet);
}

void CUndoStep::StepFocusBack(bool deletedWasLast)
{
    CGridCtrl* grid = view->Grid();
    if (deletedWasLast && view->columnCount > 0)
        grid->SetFocusCell(std::max(row, view->fixedRows), view->fixedColumns + view->columnCount - 1);
}

void CUndoStep::UndoColumnDeleted()
{
    CGridCtrl* grid = view->Grid();
    const bool hadNoColumns = view->columnCount == 0;
    // The header comes from the first saved text (row 0), or an empty text when none was saved.
    view->InsertColumn(column, columnTexts.empty() ? CString() : columnTexts[0], columnInfo);
    // When the table had no columns, the grid's row count is set from the saved texts with the
    // fixed rows included (e.g. 9 texts with 1 fixed row give 8 data rows), and the rows are
    // renumbered.
    if (hadNoColumns)
    {
        const int rows = int(columnTexts.size());
        grid->SetRowCount(rows);
        view->rowCount = rows - view->fixedRows;
        view->RenumberRows(view->fixedRows);
    }
    for (std::size_t r = 1; r < columnTexts.size() && int(r) < grid->GetRowCount(); ++r)
        grid->SetItemText(int(r), column, columnTexts[r]);
    RestoreValues(-1, column);
    view->Grid()->ApplyValueListToColumn(column);
    grid->AutoSizeColumn(column);
    grid->Refresh();
}

void CUndoStep::RedoSort()
{
    // Orders the range as the saved row numbers run (each row whole, with its cells' values as
    // read), then numbers it afresh.
    CGridCtrl* grid = view->Grid();
    const int count = int(columnTexts.size());
    std::vector<int> order;
    std::vector<bool> used(std::size_t(count), false);
    // For each saved number in turn, the first unused row of the range showing it is taken, so
    // duplicate numbers each match one row; rows matching no number follow at the end in their
    // order. E.g. saved 3,1,2 over rows showing 1,2,3 give order 2,0,1.
    for (const CString& number : columnTexts)
        for (int i = 0; i < count; ++i)
            if (!used[std::size_t(i)] && grid->GetItemText(other + i, 0) == number)
            {
                used[std::size_t(i)] = true;
                order.push_back(i);
                break;
            }
    for (int i = 0; i < count; ++i)
        if (!used[std::size_t(i)])
            order.push_back(i);
    grid->ReorderRows(other, order);
    view->RenumberRows(other);
    grid->Refresh();
}

void CUndoStep::SetPreviousValue(bool kept, const CString& value, const CString& forText)
{
    // The previous value is marked known even when none was kept, so undo then clears the cell's
    // value instead of leaving the new one.
    m_previousKnown = true;
    m_previousValue.clear();
    if (kept)
        m_previousValue.push_back({column, value, forText});
}

void CUndoStep::KeepValue(int row, int column, int at)
{
    CString value, forText;
    if (view->Grid()->GetItemKeptValue(row, column, value, forText))
        keptValues.push_back({at, value, forText});
}

void CUndoStep::RestoreValues(int row, int column)
{
    CGridCtrl* grid = view->Grid();
    for (const KeptValue& kept : keptValues)
        grid->SetItemValueText(row == -1 ? kept.at : row, column == -1 ? kept.at : column, kept.value, kept.forText);
}

CString CUndoStep::Describe() const
{
    switch (kind)
    {
    case GroupBegin: return oldText + LanguageText(1104);
    case GroupEnd: return CString();
    case CellText:
        // Empty old or new texts are named by their own language texts.
        return FormatId(1110, LPCTSTR(oldText.IsEmpty() ? LanguageText(1111) : oldText),
                        LPCTSTR(newText.IsEmpty() ? LanguageText(1112) : newText));
    case RowInserted: return FormatId(1106, row);
    case RowDeleted: return FormatId(1107, row);
    case RowMoved: return FormatId(1108, row, other);
    case ColumnInserted:
        return newText == SobrelFormatColumnName() ? LanguageText(1097) : FormatId(1096, column, LPCTSTR(newText));
    case ColumnDeleted: return FormatId(1098, column, LPCTSTR(columnTexts.empty() ? CString() : columnTexts[0]));
    case ColumnMoved: return FormatId(1099, column, other);
    case ColumnDescription: return FormatId(1100, column);
    // The sort column before the sort names the step when known, else column.
    case RowsSorted: return FormatId(1109, sortColumn < 0 ? column : sortColumn);
    case TableName: return FormatId(1105, LPCTSTR(oldText), LPCTSTR(newText));
    case RowFormat:
        if (oldText.IsEmpty())
            return FormatId(1101, LPCTSTR(newText), row);
        if (!newText.IsEmpty())
            return FormatId(1102, row);
        return FormatId(1103, LPCTSTR(oldText), LPCTSTR(newText), row);
    default: return CString();
    }
}
