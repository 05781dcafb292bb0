// A formula applied to the selected cells of numeric columns (the calculator's formula, X the
// cell's value, I the row's place in the selection), and the sums of the selected numbers.
#include "dataeditor/view/CSobrelView.h"

#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/QuotedExcerpt.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/controls/CCalculatorDlg.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CTwoColumnListDlg.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/grid/CFormulaParser.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WaitCursor.h"

namespace
{
// The decimal point for shown numbers is the application's own when an application object exists,
// and a comma otherwise.
char DecimalPoint()
{
    CSobrelApp* app = SobrelApp();
    return app ? app->decimalPoint : ',';
}

// A cell's data text as a number (0 for an empty or unreadable text).
double ValueOf(const CString& text)
{
    double value = 0;
    NumberText::Parse(NumberText::WithDecimalSeparator(text.str(), '.'), value);
    return value;
}

// A null column info counts as not numeric, so a column without info is skipped by every caller in
// this file.
bool Numeric(const CColumnInfo* info) { return info && info->IsNumeric(); }
} // namespace

// For example, 1/3 with a comma decimal point becomes "0,333333333333333": fifteen digits in all,
// with no trailing zeros and no fixed count of decimals.
CString CSobrelView::ResultText(double value)
{
    // Fifteen significant digits: small values keep theirs before the column rounds them.
    return CString(NumberText::FormatReal("%.15g", value, DecimalPoint()).c_str());
}

// Asks for a formula, evaluates it over every selected numeric cell, and writes the changed cells
// as one undo group named after the formula. The group's begin step carries the focus cell.
void CSobrelView::OnCalculator()
{
    if (!ValidSelection())
        return;
    CCalculatorDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const CString formula = dialog.formula;
    std::vector<FormulaResult> results;
    // On failure EvaluateFormula has already told the user, and this method then writes no cell
    // and pushes no step.
    if (!EvaluateFormula(formula, results))
        return;
    // Begin and end are pushed only when some cell changes, so an unchanged selection leaves no
    // empty group in the journal. The cell steps from SetCellText fall between the two.
    if (!results.empty())
        PushStep(new CUndoStep(CUndoStep::GroupBegin, this, m_grid->GetFocusCell().row,
                               m_grid->GetFocusCell().col, LanguageText(IDS_FORMULA_GROUP) + QuotedExcerpt(formula)));
    for (const FormulaResult& result : results)
        SetCellText(result.row, result.col, result.text);
    const CCellRange range = m_grid->GetSelectedCellRange();
    // Only numeric columns of the selection are resized, and the loop starts at fixedColumns, so
    // header columns keep their width.
    for (int c = std::max(range.GetMinCol(), fixedColumns); c <= range.GetMaxCol(); ++c)
        if (Numeric(m_grid->GetColumnInfo(c)))
            m_grid->AutoSizeColumn(c);
    m_grid->Invalidate();
    if (!results.empty())
        PushStep(new CUndoStep(CUndoStep::GroupEnd, this, -1, -1));
}

// Gathers, column by column and row by row within each numeric column, the new text of each
// selected cell whose shown value would change. It returns false when the formula fails in any
// cell or a column refuses a result.
bool CSobrelView::EvaluateFormula(const CString& formula, std::vector<FormulaResult>& results) const
{
    CSobrelApp* app = SobrelApp();
    // With no application object the parser gets an empty thousand separator.
    CFormulaParser parser(app ? app->thousandSeparator : CString());
    const CCellRange range = m_grid->GetSelectedCellRange();
    // A formula that fails in some cells is told once, with the first of them and how many
    // there are, and changes no cell.
    int failures = 0;
    CString firstFailure;
    for (int c = std::max(range.GetMinCol(), fixedColumns); c <= range.GetMaxCol(); ++c)
    {
        const CColumnInfo* info = m_grid->GetColumnInfo(c);
        if (!Numeric(info))
            continue;
        for (int r = std::max(range.GetMinRow(), fixedRows); r <= range.GetMaxRow(); ++r)
        {
            if (!m_grid->IsCellSelected(r, c))
                continue;
            const CString text = m_grid->GetDataText(r, c, TRUE);
            const CString cellFormula = CFormulaParser::SubstituteRowVariable(formula, r - range.GetMinRow() + 1);
            unsigned short errorPosition = 0;
            CString errorText;
            // X is the cell's data text read by ValueOf, so an empty cell is evaluated as 0.
            const double result = parser.Evaluate(cellFormula, ValueOf(text), errorPosition, errorText);
            // Either a nonzero error position or an error text counts as a failure.
            if (errorPosition != 0 || !errorText.IsEmpty())
            {
                // Only the first failing cell builds the message; later ones only add to the
                // count.
                if (failures++ == 0)
                    firstFailure = LanguageText(IDS_FORMULA_FAILED) + errorText + "\n\"" + QuotedExcerpt(cellFormula) + "\"";
                continue;
            }
            // Once a failure is seen, no further result is checked or kept, because all results
            // will be dropped; the loop goes on only to count failures.
            if (failures > 0)
                continue;
            // The result lands as a typed number would: one that is no number changes no cell.
            if (CString number = ResultText(result); !TakeValue(c, number))
            {
                CString message;
                // The row in the message counts from the first data row (r - fixedRows + 1), and
                // the column is named by its header text in row 0.
                message.Format(LanguageText(IDS_FORMULA_NOT_A_NUMBER), LPCTSTR(QuotedExcerpt(cellFormula)),
                               r - fixedRows + 1, LPCTSTR(m_grid->GetItemText(0, c)),
                               LPCTSTR(ResultText(result)));
                AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            // The result is formatted as the column shows it, with its type, decimals and
            // true/false texts. A result that rounds to the text the cell already shows is left
            // out, while the kept text is the full ResultText, not the rounded one.
            const CString shown = CSobrelGrid::FormatValueText(ResultText(result), info->type, info->decimals,
                                                               m_grid->falseText, m_grid->trueText);
            if (shown != m_grid->GetItemText(r, c))
                results.push_back({r, c, ResultText(result)});
        }
    }
    if (failures == 0)
        return true;
    CString count;
    count.Format(LanguageText(IDS_FORMULA_FAILED_CELLS), failures);
    AfxMessageBox(firstFailure + "\n\n" + count, MB_OK | MB_ICONEXCLAMATION);
    // Results gathered before the first failure are dropped, so a partly failing formula writes
    // nothing.
    results.clear();
    return false;
}

// Sums each visible numeric column over its selected, non-empty cells and lists the header texts
// beside the sums in a two-column dialog.
void CSobrelView::OnSums()
{
    if (!ValidSelection())
        return;
    CCellRange range = m_grid->GetSelectedCellRange();
    // With a single cell selected, the range is widened to every data row and column.
    if (range.GetRowSpan() == 1 && range.GetColSpan() == 1)
        range = CCellRange(fixedRows, fixedColumns, m_grid->GetRowCount() - 1, m_grid->GetColumnCount() - 1);
    CSobrelApp* app = SobrelApp();
    CTwoColumnListDlg dialog;
    for (int c = std::max(range.GetMinCol(), fixedColumns); c <= range.GetMaxCol(); ++c)
    {
        const CColumnInfo* info = m_grid->GetColumnInfo(c);
        // Columns of width 0 (hidden) and non-numeric columns are left out.
        if (m_grid->GetColumnWidth(c) == 0 || !Numeric(info))
            continue;
        double sum = 0;
        int added = 0;
        for (int r = std::max(range.GetMinRow(), fixedRows); r <= range.GetMaxRow(); ++r)
        {
            const CString text = m_grid->GetDataText(r, c, TRUE);
            // Empty cells add nothing and are not counted, so a column whose selected cells are
            // all empty gets no line in the dialog.
            if (!m_grid->IsCellSelected(r, c) || text.IsEmpty())
                continue;
            sum += ValueOf(text);
            ++added;
        }
        if (added == 0)
            continue;
        // Decimals of -2 take the application's default, or 2 without an application. A negative
        // count is clamped to 0 in the format, so -1 gives "%.0f", and 3.14159 with 2 decimals
        // shows as "3,14" with a comma point.
        const int decimals = info->decimals != -2 ? info->decimals : app ? app->options.decimals : 2;
        dialog.firstColumn.push_back(m_grid->GetItemText(0, c));
        dialog.secondColumn.push_back(
            CString(NumberText::FormatReal("%." + std::to_string(std::max(decimals, 0)) + "f", sum, DecimalPoint()).c_str()));
    }
    // The dialog opens only when at least one column had a number to sum.
    if (!dialog.firstColumn.empty())
        dialog.DoModal();
}

// Enabled only when no cell is being edited, the table is writable, the selection is valid, and at
// least one selected column is numeric.
void CSobrelView::OnUpdateCalculator(CCmdUI* pCmdUI)
{
    bool numeric = false;
    if (!editing && Writable() && ValidSelection())
        for (int c : SelectedColumns())
            numeric = numeric || Numeric(m_grid->GetColumnInfo(c));
    pCmdUI->Enable(numeric);
}

// Uses the same scope as OnSums (one selected cell means every data column) and counts only
// visible numeric columns. Writable() is not required here, since sums change nothing.
void CSobrelView::OnUpdateSums(CCmdUI* pCmdUI)
{
    bool numeric = false;
    if (!editing && ValidSelection())
    {
        const CCellRange range = m_grid->GetSelectedCellRange();
        const bool one = range.GetRowSpan() == 1 && range.GetColSpan() == 1;
        const int first = one ? fixedColumns : range.GetMinCol();
        const int last = one ? m_grid->GetColumnCount() - 1 : range.GetMaxCol();
        for (int c = first; c <= last; ++c)
            numeric = numeric || (m_grid->GetColumnWidth(c) != 0 && Numeric(m_grid->GetColumnInfo(c)));
    }
    pCmdUI->Enable(numeric);
}
