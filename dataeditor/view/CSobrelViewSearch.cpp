// The search of the table window: cells found by text, by number or by date, marked with a
// colour, the rows without a found cell hidden, what was found replaced in one undo group; and
// the clearing of the marks.
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/app/QuotedExcerpt.h"

#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/view/CSearchDlg.h"
#include "dataeditor/view/SearchIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WaitCursor.h"

#include <QString>

#include <limits>
#include <optional>

namespace
{
// These two conversions go through a C string and so stop at the first NUL; the Held pair below
// keeps the full length.
QString ToQt(const CString& text) { return QString::fromUtf8(text.GetString()); }

CString FromQt(const QString& text) { return CString(text.toUtf8().constData()); }

// A text with its NULs, to and from Qt.
QString HeldToQt(const CString& text) { return QString::fromUtf8(text.str().data(), qsizetype(text.str().size())); }

CString FromHeldQt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CString(std::string(bytes.constData(), std::size_t(bytes.size())));
}

// A text search: the whole cell or a part of it, with or without regard to case (letters
// folded as Unicode folds them).
class TextMatch
{
public:
    // Keeps both the CString and the Qt form of the search text: the CString is compared byte for
    // byte when case counts, and the Qt form otherwise.
    TextMatch(const CString& text, bool wholeCell, bool caseSensitive)
        : m_text(text), m_qtText(ToQt(text)), m_wholeCell(wholeCell),
          m_case(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)
    {
    }

    bool Matches(const CString& cell) const
    {
        if (m_case == Qt::CaseSensitive)
            return m_wholeCell ? cell == m_text : cell.Find(m_text) >= 0;
        const QString text = ToQt(cell);
        return m_wholeCell ? text.compare(m_qtText, Qt::CaseInsensitive) == 0
                           : text.contains(m_qtText, Qt::CaseInsensitive);
    }

    // The text a cell holds after the replacement: the replacement itself for a whole cell, else
    // every occurrence in what the cell shows replaced, whatever its case when case does not
    // count. Each character outside the occurrences stays as the cell held it (a NUL or the
    // symbol for null, which it shows alike); a symbol typed into the replacement is a NUL.
    CString Replaced(const CString& held, const CString& replacement) const
    {
        // Null symbols typed into the replacement become NULs before any replacing.
        const QString typed = HeldToQt(CSobrelGrid::WithoutNullSymbols(replacement));
        if (m_wholeCell)
            return FromHeldQt(typed);
        // An empty search text replaces nothing in a part-of-cell search, so the cell comes back
        // as held.
        if (m_text.IsEmpty())
            return held;
        const QString cell = HeldToQt(held);
        QString shown = cell;
        // Each NUL becomes one symbol character, so shown and cell have the same length and every
        // match position in shown indexes cell as well.
        shown.replace(QChar(0), QChar(0x2400));
        QString result;
        qsizetype from = 0;
        // For example, the cell "abcABC", the text "bc" without case, and the replacement "x":
        // matches at 1 and 4 give "a" + "x" + "A" + "x" + "" = "axAx".
        for (qsizetype at = shown.indexOf(m_qtText, 0, m_case); at >= 0; at = shown.indexOf(m_qtText, from, m_case))
        {
            result += cell.mid(from, at - from) + typed;
            // The search resumes after the occurrence, and result is never searched, so an
            // inserted replacement is never matched again.
            from = at + m_qtText.size();
        }
        return FromHeldQt(result + cell.mid(from));
    }

private:
    CString m_text;
    QString m_qtText;
    bool m_wholeCell;
    Qt::CaseSensitivity m_case;
};

// The fallback settings, one static object shared by every view that has no options of its own
// while no application object exists.
CSobrelOptions& DefaultOptions()
{
    static CSobrelOptions options;
    return options;
}
} // namespace

// The view's own options, else the application's, else the static defaults. The dialog's choices
// are written back into whichever of these is returned.
CSobrelOptions& CSobrelView::SearchOptions() const
{
    if (options)
        return *options;
    if (CSobrelApp* app = SobrelApp())
        return app->options;
    return DefaultOptions();
}

// Returns 1 when something was found, 0 when nothing was found or there is no grid or column, and
// -1 when the dialog is cancelled or a replacement is refused.
int CSobrelView::Search(bool showDialog)
{
    if (!m_grid || columnCount <= 0)
        return 0;
    CSobrelGrid& grid = *m_grid;
    CSobrelOptions& settings = SearchOptions();

    // The scope: the whole table for no selection or a single cell (a single row in whole-row
    // mode), else the selection's range with its selected cells.
    const CCellRange range = grid.GetSelectedCellRange();
    const bool validRange = ValidSelection();
    const bool single = !validRange || (range.GetMinRow() == range.GetMaxRow() &&
                                        (grid.GetRowSelectMode() || range.GetMinCol() == range.GetMaxCol()));
    const int firstRow = single ? fixedRows : std::max(range.GetMinRow(), fixedRows);
    const int lastRow = single ? grid.GetRowCount() - 1 : std::min(range.GetMaxRow(), grid.GetRowCount() - 1);
    const int firstColumn = single ? fixedColumns : std::max(range.GetMinCol(), fixedColumns);
    const int lastColumn =
        single ? grid.GetColumnCount() - 1 : std::min(range.GetMaxCol(), grid.GetColumnCount() - 1);
    const int width = std::max(0, lastColumn - firstColumn + 1);
    // A row-major map of the selected cells, filled only for a selection scope. For example, with
    // rows 3 to 4 and columns 2 to 4, cell (4, 3) sits at 1 * 3 + 1 = 4. counts() returns early
    // for a single scope, so the empty map is never indexed.
    std::vector<bool> counted;
    if (!single)
    {
        counted.resize(std::size_t(std::max(0, lastRow - firstRow + 1)) * std::size_t(width));
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstColumn; c <= lastColumn; ++c)
                counted[std::size_t(r - firstRow) * std::size_t(width) + std::size_t(c - firstColumn)] =
                    grid.IsCellSelected(r, c);
    }
    const auto counts = [&](int r, int c) {
        return single || counted[std::size_t(r - firstRow) * std::size_t(width) + std::size_t(c - firstColumn)];
    };

    // The number and date modes need such a column (with a selected cell) in the scope.
    bool numbers = false;
    bool dates = false;
    for (int c = firstColumn; c <= lastColumn; ++c)
    {
        const CColumnInfo* info = grid.GetColumnInfo(c);
        // Only numeric columns and type 8 columns matter here, since type 8 is what the date mode
        // searches.
        if (!info || !(info->IsNumeric() || info->type == 8))
            continue;
        bool selected = single;
        for (int r = firstRow; !selected && r <= lastRow; ++r)
            selected = counts(r, c);
        if (selected && info->IsNumeric())
            numbers = true;
        if (selected && info->type == 8)
            dates = true;
    }

    const bool editable = grid.IsEditable() != FALSE;
    if (showDialog)
    {
        CSearchDlg dialog(this);
        dialog.numbersAvailable = numbers;
        dialog.datesAvailable = dates;
        dialog.editable = editable;
        dialog.text = searchText;
        dialog.wholeCell = settings.searchAllWord;
        dialog.caseSensitive = settings.searchCaseSensitive;
        dialog.mode = settings.searchMode;
        dialog.lower = lowerNumber;
        dialog.upper = upperNumber;
        dialog.numberType = settings.searchNumberType;
        dialog.from = fromDate;
        dialog.to = toDate;
        dialog.dateType = settings.searchDateType;
        dialog.mark = settings.searchResultColor;
        dialog.colour = settings.searchColor;
        dialog.hide = settings.searchResultShow;
        dialog.replace = settings.searchReplace;
        dialog.replacement = replacementText;
        // A cancelled dialog returns before any setting or cell changes.
        if (dialog.DoModal() != IDOK)
            return -1;
        searchText = dialog.text;
        settings.searchAllWord = dialog.wholeCell;
        settings.searchCaseSensitive = dialog.caseSensitive;
        settings.searchMode = dialog.mode;
        lowerNumber = dialog.lower;
        upperNumber = dialog.upper;
        settings.searchNumberType = dialog.numberType;
        fromDate = dialog.from;
        toDate = dialog.to;
        settings.searchDateType = dialog.dateType;
        settings.searchResultColor = dialog.mark;
        settings.searchColor = dialog.colour;
        settings.searchResultShow = dialog.hide;
        // Without an editable table, the saved replace choice stays as it was.
        if (editable)
            settings.searchReplace = dialog.replace;
        replacementText = dialog.replacement;
    }

    CWaitCursor wait;
    const int mode = settings.searchMode;
    const bool mark = settings.searchResultColor != 0;
    const bool hide = settings.searchResultShow != 0;
    const bool replace = settings.searchReplace != 0 && editable;
    const TextMatch textMatch(searchText, settings.searchAllWord != 0, settings.searchCaseSensitive != 0);
    // The extremes start at the opposite ends of the double range, so the first value read
    // replaces both.
    double minimum = std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::lowest();
    // What the passes found, in their order, and the rows that hold nothing found; nothing
    // changes before every replacement is known to fit its cell.
    std::vector<FoundCell> foundCells;
    std::vector<int> rowsToHide;

    // One sweep over the scope. In minimum or maximum mode the first sweep only tracks the
    // extremes and finds nothing, and a second sweep, in equal mode, finds the cells holding that
    // extreme.
    const auto pass = [&](int numberType, double number) {
        const bool tracking = mode == CSearchDlg::numberMode &&
                              (numberType == CSearchDlg::numberMinimum || numberType == CSearchDlg::numberMaximum);
        for (int r = firstRow; r <= lastRow; ++r)
        {
            // Rows already hidden are neither searched nor hidden again.
            if (grid.GetRowHeight(r) == 0)
                continue;
            bool rowFound = false;
            for (int c = firstColumn; c <= lastColumn; ++c)
            {
                if (grid.GetColumnWidth(c) == 0 || !counts(r, c))
                    continue;
                const CColumnInfo* info = grid.GetColumnInfo(c);
                const CString text = grid.GetDataText(r, c, TRUE);
                bool hit = false;
                if (mode == CSearchDlg::textMode)
                    hit = textMatch.Matches(text);
                else if (mode == CSearchDlg::numberMode)
                {
                    double value = 0;
                    // Empty or unreadable cells are skipped rather than read as 0.
                    if (!info || !info->IsNumeric() || text.IsEmpty() || !NumberText::Parse(std::string(text), value))
                        continue;
                    if (numberType == CSearchDlg::numberRange)
                        hit = lowerNumber <= value && value <= upperNumber;
                    else if (numberType == CSearchDlg::numberEqual)
                        hit = value == number;
                    else
                    {
                        minimum = std::min(minimum, value);
                        maximum = std::max(maximum, value);
                    }
                }
                else if (mode == CSearchDlg::dateMode)
                {
                    if (!info || info->type != 8)
                        continue;
                    COleDateTime date;
                    // In range mode only a valid date can match. In the other mode the status must
                    // equal fromDate's and the values must compare equal.
                    date.ParseDateTime(text, VAR_DATEVALUEONLY);
                    if (settings.searchDateType == CSearchDlg::dateRange)
                        hit = date.GetStatus() == COleDateTime::valid && fromDate <= date && date <= toDate;
                    else
                        hit = date.GetStatus() == fromDate.GetStatus() && date == fromDate;
                }
                if (!hit)
                    continue;
                rowFound = true;
                FoundCell cell{r, c, std::nullopt, std::nullopt};
                // In a text column the replacement works on the held text, NULs included, and the
                // shown text gets null symbols.
                if (replace && mode == CSearchDlg::textMode && info && info->IsText())
                {
                    const CString held = grid.HeldText(r, c);
                    const CString newHeld = textMatch.Replaced(held, replacementText);
                    if (newHeld != held)
                    {
                        cell.newText = CSobrelGrid::WithNullSymbols(newHeld);
                        cell.newHeld = newHeld;
                    }
                }
                else if (replace)
                {
                    // Other columns replace within the data text in text mode, or take the whole
                    // replacement in number and date modes.
                    const CString newText = mode == CSearchDlg::textMode
                                                ? CSobrelGrid::WithNullSymbols(textMatch.Replaced(text, replacementText))
                                                : replacementText;
                    // Only a changed cell gets a new text, but every found cell is still marked.
                    if (newText != text)
                        cell.newText = newText;
                }
                foundCells.push_back(cell);
            }
            // The first sweep of a minimum or maximum search finds nothing, so it must not decide
            // which rows to hide.
            if (hide && !tracking && !rowFound)
                rowsToHide.push_back(r);
        }
    };

    const int numberType = settings.searchNumberType;
    // In equal mode the number compared against is lowerNumber.
    pass(numberType, lowerNumber);
    // With no readable number in scope, minimum stays at the largest double and the equal sweep
    // finds nothing.
    if (mode == CSearchDlg::numberMode && numberType == CSearchDlg::numberMinimum)
        pass(CSearchDlg::numberEqual, minimum);
    else if (mode == CSearchDlg::numberMode && numberType == CSearchDlg::numberMaximum)
        pass(CSearchDlg::numberEqual, maximum);

    if (foundCells.empty())
    {
        ClearFoundMarks();
        AfxMessageBox(LanguageText(IDS_SEARCH_NOTHING), MB_OK);
        this->found = false;
        return 0;
    }
    // Every replacement is checked before anything changes, so a refusal leaves no mark, no
    // replaced cell and no hidden row.
    if (!TakeReplacements(foundCells))
        return -1;
    MarkAndReplace(foundCells, mark, settings.searchColor);
    // The focus goes to the first cell found.
    const CCellID focus = grid.GetFocusCell();
    // The old focus cell loses its selected state before the focus moves.
    if (grid.IsValid(focus))
        grid.SetItemState(focus.row, focus.col, grid.GetItemState(focus.row, focus.col) & ~GVIS_SELECTED);
    grid.SetFocusCell(foundCells.front().row, foundCells.front().col);
    grid.EnsureVisible(foundCells.front().row, foundCells.front().col);
    // Rows are hidden only after the focus moves, and the focused row always holds a found cell,
    // so it is never among them.
    for (int r : rowsToHide)
        grid.SetRowHeight(r, 0);
    grid.Refresh();
    this->found = true;
    return 1;
}

// Marks the found cells and writes the replacements inside one undo group, opened at the first
// changed cell and named with the replacement. With nothing to replace, no step is pushed.
void CSobrelView::MarkAndReplace(const std::vector<FoundCell>& cells, bool mark, COLORREF colour)
{
    bool grouped = false;
    for (const FoundCell& cell : cells)
    {
        if (mark)
            m_grid->SetItemBkColour(cell.row, cell.col, colour);
        if (!cell.newText)
            continue;
        if (!grouped)
        {
            CString name;
            name.Format(LanguageText(IDS_SEARCH_REPLACED).GetString(), QuotedExcerpt(replacementText).GetString());
            PushStep(new CUndoStep(CUndoStep::GroupBegin, this, cell.row, cell.col, name));
            grouped = true;
        }
        // The held text is passed only when it was computed for a text column; otherwise nullptr
        // is passed.
        SetCellValue(cell.row, cell.col, *cell.newText, cell.newHeld ? &*cell.newHeld : nullptr);
    }
    if (grouped)
        PushStep(new CUndoStep(CUndoStep::GroupEnd, this, -1, -1));
}

// Passes each new text through TakeValue and keeps the text it returns. At the first refusal it
// names the row (counted from the first data row), the column header and the text, and returns
// false.
bool CSobrelView::TakeReplacements(std::vector<FoundCell>& cells) const
{
    for (FoundCell& cell : cells)
    {
        if (!cell.newText)
            continue;
        CString taken = *cell.newText;
        if (!TakeValue(cell.col, taken))
        {
            CString message;
            // Refusal chooses the message from the column's info.
            message.Format(LanguageText(Refusal(m_grid->GetColumnInfo(cell.col), IDS_REPLACE_NOT_A_NUMBER)),
                           cell.row - fixedRows + 1,
                           LPCTSTR(m_grid->GetItemText(0, cell.col)), LPCTSTR(QuotedExcerpt(*cell.newText)));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        cell.newText = taken;
    }
    return true;
}

void CSobrelView::OnSearch() { Search(true); }

void CSobrelView::OnClearSearchMarks() { ClearFoundMarks(); }

// Enabled while no cell is being edited and the table has more than one row or more than one
// column.
void CSobrelView::OnUpdateSearch(CCmdUI* pCmdUI) { pCmdUI->Enable(!editing && (rowCount > 1 || columnCount > 1)); }

// Enabled only while marks from a successful search may remain.
void CSobrelView::OnUpdateClearSearchMarks(CCmdUI* pCmdUI) { pCmdUI->Enable(!editing && found); }
