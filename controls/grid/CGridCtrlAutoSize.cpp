// Sizing columns and rows to their cells.
#include "controls/grid/CGridCtrl.h"

#include "controls/grid/CGridCell.h"
#include "controls/grid/CGridCellRecord.h"
#include "controls/grid/GridColumnMeasure.h"
#include "controls/grid/GridTextMeasures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The rows the auto-size operations measure for a style.
void MeasuredRows(UINT nStyle, int nFixedRows, int nRows, int& first, int& last)
{
    // Without GVS_HEADER the fixed rows are left out and measuring starts at the first data row.
    first = (nStyle & GVS_HEADER) ? 0 : nFixedRows;
    // With GVS_DATA the range runs to the last row, otherwise it ends at the last fixed row. For
    // example, with 2 fixed rows and 10 rows, header only gives rows 0..1, data only gives 2..9
    // and both give 0..9. With neither flag, first is 2 and last is 1, an empty range.
    last = (nStyle & GVS_DATA) ? nRows - 1 : nFixedRows - 1;
}
} // namespace

BOOL CGridCtrl::AutoSizeColumn(int nCol, UINT nAutoSizeStyle, BOOL bResetScroll)
{
    // An index outside the grid, or a hidden column (width below 1), is refused with FALSE and
    // left at its width.
    if (nCol < 0 || nCol >= m_nCols || GetColumnWidth(nCol) < 1)
        return FALSE;
    if (!SizeColumnsToCells(nCol, nCol, nAutoSizeStyle))
        return FALSE;
    if (bResetScroll)
        ResetScrollBars();
    return TRUE;
}

GridTextMeasures& CGridCtrl::KeptTextMeasures()
{
    // Created on first use and then kept on the control, so every later sizing call hands the same
    // measures to GridColumnMeasure and KeptTextExtent.
    if (!m_pTextMeasures)
        m_pTextMeasures = std::make_unique<GridTextMeasures>();
    return *m_pTextMeasures;
}

CSize CGridCtrl::KeptTextExtent(int nRow, int nCol, LPCTSTR str)
{
    const CGridCellRecord* record = CellRecord(nRow, nCol);
    // A cell with no record, a cell that has its own object, or a null string goes straight to
    // GetTextExtent and skips the kept measures.
    if (!record || record->GetObject() || !str)
        return GetTextExtent(nRow, nCol, str);
    CGridCell scratch;
    CGridCellBase* pCell = CellToUse(nRow, nCol, scratch);
    if (!pCell)
        return CSize(0, 0);
    // The look is built only for cells without an image. Image cells get an empty look and are
    // always measured directly.
    const std::string look = pCell->GetImage() < 0 ? GridTextMeasures::Look(pCell->GetFontObject(), pCell->GetFormat(),
                                                                             pCell->GetMargin(), pCell->GetMaxTextWidth())
                                                   : std::string();
    const auto measure = [&] { return pCell->GetTextExtent(str, nullptr); };
    // Extent gets the look, the text and the measuring lambda. An empty look skips it and calls
    // the lambda at once.
    return look.empty() ? measure() : KeptTextMeasures().Extent(look, str, measure);
}

BOOL CGridCtrl::SizeColumnsToCells(int firstCol, int lastCol, UINT nAutoSizeStyle)
{
    // Every successful GetDC here is paired with the ReleaseDC below, on the only path that leaves
    // after it.
    CDC* pDC = GetDC();
    if (!pDC)
        return FALSE;
    int first = 0, last = 0;
    // A style of 0 means the control's own m_nAutoSizeColumnStyle.
    MeasuredRows(nAutoSizeStyle ? nAutoSizeStyle : m_nAutoSizeColumnStyle, m_nFixedRows, m_nRows, first,
                 last);
    {
        // The braces end the measure object's life before ReleaseDC, because it holds a reference
        // to the DC.
        GridColumnMeasure measure(*this, *pDC, &KeptTextMeasures());
        for (int col = firstCol; col <= lastCol; col++)
            if (GetColumnWidth(col) > 0)
                m_arColWidths.Set(col, measure.Width(col, first, last));
    }
    ReleaseDC(pDC);
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int nRow, BOOL bResetScroll)
{
    if (nRow < 0 || nRow >= m_nRows || GetRowHeight(nRow) < 1)
        return FALSE;
    CDC* pDC = GetDC();
    if (!pDC)
        return FALSE;
    // The row takes the tallest extent among its cells. If CellToUse gives no cell for every
    // column, the height is set to 0.
    int nHeight = 0;
    CGridCell scratch;
    for (int col = 0; col < m_nCols; col++)
        if (CGridCellBase* pCell = CellToUse(nRow, col, scratch))
            nHeight = std::max(nHeight, int(pCell->GetCellExtent(pDC).cy));
    m_arRowHeights.Set(nRow, UINT(nHeight));
    ReleaseDC(pDC);
    if (bResetScroll)
        ResetScrollBars();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns(UINT nAutoSizeStyle)
{
    // With no columns the range is 0..-1 and nothing is measured, but the scroll bars are still
    // reset.
    SizeColumnsToCells(0, m_nCols - 1, nAutoSizeStyle);
    ResetScrollBars();
}

void CGridCtrl::AutoSize(UINT nAutoSizeStyle)
{
    CDC* pDC = GetDC();
    if (!pDC)
        return;
    int first = 0, last = 0;
    MeasuredRows(nAutoSizeStyle ? nAutoSizeStyle : m_nAutoSizeColumnStyle, m_nFixedRows, m_nRows, first,
                 last);

    // Each shown row measured starts at 1 and grows to its highest cell; hidden rows stay 0.
    std::vector<UINT> heights(std::size_t(std::max(0, last - first + 1)));
    for (int row = first; row <= last; row++)
        heights[std::size_t(row - first)] = m_arRowHeights.Size(row) > 0 ? 1 : 0;
    {
        GridColumnMeasure measure(*this, *pDC, &KeptTextMeasures());
        for (int col = 0; col < m_nCols; col++)
            if (m_arColWidths.Size(col) != 0)
                m_arColWidths.Set(col, measure.Width(col, first, last, &heights));
    }
    for (int row = first; row <= last; row++)
        if (const UINT height = heights[std::size_t(row - first)]; height != m_arRowHeights.Size(row))
            m_arRowHeights.Set(row, height);
    ReleaseDC(pDC);
    ResetScrollBars();
    Refresh();
}
