// The grid's painting, its geometry (cell rectangles, the cell under a point) and its scroll bars.
#include "controls/grid/CGridCtrl.h"

#include "controls/grid/CMemDC.h"
#include "platform/ui/CPaintDC.h"

#include <algorithm>

// --- Painting ----------------------------------------------------------------------------------

void CGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    // With double buffering on, OnDraw draws into a CMemDC built on the paint DC. Otherwise it
    // draws straight into the paint DC.
    if (m_bDoubleBuffer)
    {
        CMemDC memDC(&dc);
        OnDraw(&memDC);
    }
    else
    {
        OnDraw(&dc);
    }
}

// Returns TRUE without erasing anything. OnDraw paints the grid's background itself through
// FillGridBackground, so an erase here would only paint the area a second time.
BOOL CGridCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

// Fills six areas, each clipped to the clip box: the fixed corner, the fixed-column band, the
// fixed-row band and the scrolled cells get the back colour of their default cell, and the strips
// right of and below the visible cells get m_crGridBkColour. Returns without painting when the
// clip box can't be read.
void CGridCtrl::FillGridBackground(CDC* pDC)
{
    CRect clip;
    if (pDC->GetClipBox(&clip) == ERROR)
        return;
    CRect visRect;
    GetVisibleCellRange(&visRect);
    const int W = GetFixedColumnWidth();
    const int H = GetFixedRowHeight();

    // IntersectRect returns zero for an empty or inverted overlap. An area wholly outside the clip
    // box, or one with left past right (such as the corner when clip.left exceeds W), therefore
    // paints nothing.
    auto fill = [&](const CRect& area, COLORREF colour)
    {
        CRect part;
        if (part.IntersectRect(&area, &clip))
            pDC->FillSolidRect(part, colour);
    };
    fill(CRect(clip.left, clip.top, W, H), GetDefaultCell(TRUE, TRUE)->GetBackClr());
    fill(CRect(clip.left, H - 1, W, visRect.bottom), GetDefaultCell(FALSE, TRUE)->GetBackClr());
    fill(CRect(W - 1, clip.top, visRect.right, H), GetDefaultCell(TRUE, FALSE)->GetBackClr());
    // GetVisibleCellRange always reports left and top as 0, so the max calls start the
    // scrolled-cell area at W and H, just past the fixed bands.
    fill(CRect(std::max(int(visRect.left), W), std::max(int(visRect.top), H), visRect.right, visRect.bottom),
         GetDefaultCell(FALSE, FALSE)->GetBackClr());
    // This strip runs the full clip height, so it also covers the corner below and to the right of
    // the visible cells. The strip on the next line stops at visRect.right.
    fill(CRect(visRect.right, clip.top, clip.right, clip.bottom), m_crGridBkColour);
    fill(CRect(clip.left, visRect.bottom, visRect.right, clip.bottom), m_crGridBkColour);
}

namespace
{
// Runs over the cells of one band: rows rowFirst..rowLast from y, columns colFirst..colLast from x,
// skipping cells outside the clip box and stopping at the first row or column beyond it.
template <class DrawCell>
void ForEachCellInBand(const CGridCtrl& grid, const CRect& clip, int rowFirst, int rowLast, int y0,
                       int colFirst, int colLast, int x0, DrawCell drawCell)
{
    // Cell rectangles are inclusive: bottom is top + height - 1, and each next row starts one
    // pixel lower. Starting from y0 - 1 puts the first row's top at y0. For example, with y0 20
    // and rows 18 high, the rows cover 20..37, then 38..55. A zero-height row gets bottom = top -
    // 1 and takes no space.
    CRect rect;
    rect.bottom = y0 - 1;
    for (int row = rowFirst; row <= rowLast; row++)
    {
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + grid.GetRowHeight(row) - 1;
        // Rows only move downwards, so once one starts below the clip box none of the later rows
        // can reach it.
        if (rect.top > clip.bottom)
            break;
        if (rect.bottom < clip.top)
            continue;
        // The column walk restarts at x0 for every row because rect.right still holds the previous
        // row's last column.
        rect.right = x0 - 1;
        for (int col = colFirst; col <= colLast; col++)
        {
            rect.left = rect.right + 1;
            rect.right = rect.left + grid.GetColumnWidth(col) - 1;
            if (rect.left > clip.right)
                break;
            if (rect.right < clip.left)
                continue;
            drawCell(row, col, rect);
        }
    }
}
} // namespace

// Order matters: background first, then the four bands of cells, then grid lines over the scrolled
// area only, and last the sizing line, which is inverted over everything else. Nothing is drawn
// while m_bAllowDraw is off.
void CGridCtrl::OnDraw(CDC* pDC)
{
    CRect clip;
    if (!m_bAllowDraw || pDC->GetClipBox(&clip) == ERROR)
        return;
    FillGridBackground(pDC);

    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();
    const CCellID idTopLeft = GetFirstScrolledCell();
    CRect visRect;
    const CCellRange visible = GetVisibleCellRange(&visRect);
    const int maxRow = visible.GetMaxRow();
    const int maxCol = visible.GetMaxCol();

    // One scratch cell serves the whole paint and is handed to CellToUse for each cell. A null
    // result leaves the cell undrawn.
    CGridCell scratch;
    auto drawCell = [&](int row, int col, const CRect& rect)
    {
        if (CGridCellBase* pCell = CellToUse(row, col, scratch))
            pCell->Draw(pDC, row, col, rect, FALSE);
    };
    // The four bands are: the fixed corner; fixed columns of the scrolled rows; fixed rows over
    // the scrolled columns; the scrolled cells. Scrolled rows start at nFixedRowHeight with
    // idTopLeft.row, so rows scrolled past are never walked.
    ForEachCellInBand(*this, clip, 0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0, drawCell);
    ForEachCellInBand(*this, clip, idTopLeft.row, maxRow, nFixedRowHeight, 0, m_nFixedCols - 1, 0, drawCell);
    ForEachCellInBand(*this, clip, 0, m_nFixedRows - 1, 0, idTopLeft.col, maxCol, nFixedColWidth, drawCell);
    ForEachCellInBand(*this, clip, idTopLeft.row, maxRow, nFixedRowHeight, idTopLeft.col, maxCol,
                      nFixedColWidth, drawCell);

    // Each vertical line sits on the last pixel of its column (x - 1), matching the inclusive cell
    // rectangles. For example, with fixed width 50 and widths 60 and 40, lines fall at x 109 and
    // 149. Zero-width columns are skipped so no line is drawn twice.
    CPen pen(PS_SOLID, 1, m_crGridLineColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT)
    {
        int x = nFixedColWidth;
        for (int col = idTopLeft.col; col <= maxCol; col++)
        {
            const int width = GetColumnWidth(col);
            if (width <= 0)
                continue;
            x += width;
            pDC->MoveTo(x - 1, nFixedRowHeight);
            pDC->LineTo(x - 1, visRect.bottom);
        }
    }
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ)
    {
        int y = nFixedRowHeight;
        for (int row = idTopLeft.row; row <= maxRow; row++)
        {
            const int height = GetRowHeight(row);
            if (height <= 0)
                continue;
            y += height;
            pDC->MoveTo(nFixedColWidth, y - 1);
            pDC->LineTo(visRect.right, y - 1);
        }
    }
    // The old pen is restored before DrawSizingLine, which inverts with InvertRect and needs no
    // pen.
    pDC->SelectObject(pOldPen);
    DrawSizingLine(pDC);
    pDC->SelectStockObject(NULL_PEN);
}

void CGridCtrl::DrawSizingLine(CDC* pDC)
{
    // A negative m_nDragLine means no drag line is shown. Because InvertRect inverts, drawing the
    // same line a second time removes it.
    if (m_nDragLine < 0)
        return;
    CRect client;
    GetClientRect(client);
    if (m_MouseMode == MOUSE_SIZING_COL)
        pDC->InvertRect(CRect(m_nDragLine, client.top, m_nDragLine + 2, client.bottom));
    else if (m_MouseMode == MOUSE_SIZING_ROW)
        pDC->InvertRect(CRect(client.left, m_nDragLine, client.right, m_nDragLine + 2));
}

// Draws only the bottom and right edges of one inclusive cell rectangle, the same edges that
// OnDraw's grid lines cover. LineTo leaves out its end point, hence the + 1 that reaches the
// corner pixel.
void CGridCtrl::DrawCellLines(CDC* pDC, const CRect& rect)
{
    CPen pen(PS_SOLID, 1, m_crGridLineColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_HORZ)
    {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right + 1, rect.bottom);
    }
    if (m_nGridLines == GVL_BOTH || m_nGridLines == GVL_VERT)
    {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom + 1);
    }
    pDC->SelectObject(pOldPen);
}

BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC)
{
    // Returns FALSE while drawing is off, or when the cell is not on screen or has no rectangle.
    if (!m_bAllowDraw || !IsCellVisible(nRow, nCol))
        return FALSE;
    CRect rect;
    if (!GetCellRect(nRow, nCol, rect))
        return FALSE;
    if (!pDC)
    {
        // Windows are painted only in their paint handler: the cell's area is repainted there.
        rect.right++, rect.bottom++;
        // GetCellRect's rectangle is inclusive and InvalidateRect's is not; the increment above
        // makes them match.
        InvalidateRect(rect, TRUE);
        return TRUE;
    }
    CGridCell scratch;
    CGridCellBase* pCell = CellToUse(nRow, nCol, scratch);
    if (!pCell)
        return TRUE;
    // Fixed cells get no grid lines here, as in OnDraw. Other cells are drawn with TRUE and then
    // get their bottom and right lines again, since OnDraw's line pass does not run for a single
    // cell.
    if (pCell->IsFixed())
        return pCell->Draw(pDC, nRow, nCol, rect, FALSE);
    const BOOL bResult = pCell->Draw(pDC, nRow, nCol, rect, TRUE);
    DrawCellLines(pDC, rect);
    return bResult;
}

void CGridCtrl::InvalidateOrRedraw(int nRow, int nCol, CDC* pDC)
{
    // With a DC the cell is drawn at once; without one it is only invalidated for the next paint.
    if (pDC)
        RedrawCell(nRow, nCol, pDC);
    else
        InvalidateCellRect(nRow, nCol);
}

BOOL CGridCtrl::RedrawRow(int row)
{
    // The row's visible cells lie side by side: their area is invalidated at once, as RedrawCell
    // would invalidate it cell by cell, and the row counts as redrawn when every cell was visible.
    if (m_nCols == 0)
        return TRUE;
    // A row outside the grid, no window, or drawing turned off gives FALSE with nothing
    // invalidated.
    if (!m_bAllowDraw || !GetSafeHwnd() || !IsValid(row, 0))
        return FALSE;
    CRect client;
    GetClientRect(client);
    const CCellID topLeft = GetFirstScrolledCell();
    const bool fixedRow = row < m_nFixedRows;
    if (!fixedRow && row < topLeft.row)
        return FALSE;
    // Fixed rows keep their own start. Scrolled rows are shifted by the fixed height minus the
    // start of the first scrolled row. For example, fixed height 20, first scrolled start 100 and
    // row start 136 give a top of 56.
    const long top = long(m_arRowHeights.Start(row)) +
                     (fixedRow ? 0 : long(GetFixedRowHeight()) - long(m_arRowHeights.Start(topLeft.row)));
    if (top >= client.bottom)
        return FALSE;
    BOOL bAllVisible = TRUE;
    CRect area;
    for (int col = 0; col < m_nCols; col++)
    {
        const bool fixedCol = col < m_nFixedCols;
        const long left = long(m_arColWidths.Start(col)) +
                          (fixedCol ? 0 : long(GetFixedColumnWidth()) - long(m_arColWidths.Start(topLeft.col)));
        // Columns scrolled off to the left, or starting past the right edge, are left out and make
        // the result FALSE.
        if ((!fixedCol && col < topLeft.col) || left >= client.right)
        {
            bAllVisible = FALSE;
            continue;
        }
        // This rectangle is exclusive (width added without - 1), which is the form InvalidateRect
        // takes. area starts empty, so the first union just takes the first cell.
        const CRect cell{int(left), int(top), int(left) + GetColumnWidth(col), int(top) + GetRowHeight(row)};
        area.UnionRect(area, cell);
    }
    if (!area.IsRectEmpty())
        InvalidateRect(area, TRUE);
    return bAllVisible;
}

BOOL CGridCtrl::RedrawColumn(int col)
{
    BOOL bResult = TRUE;
    for (int row = 0; row < m_nRows; row++)
        bResult = RedrawCell(row, col) && bResult;
    return bResult;
}

void CGridCtrl::SetDrawingAllowed(BOOL bAllow, BOOL bResetScrollbars)
{
    // When drawing is turned back on, the flag is set before Refresh so that Refresh can draw.
    // When drawing is turned off, only the flag changes.
    if (bAllow && !m_bAllowDraw)
    {
        m_bAllowDraw = TRUE;
        Refresh();
    }
    m_bAllowDraw = bAllow;
    if (bResetScrollbars)
        ResetScrollBars();
}

// --- Geometry ----------------------------------------------------------------------------------

CCellID CGridCtrl::GetFirstScrolledCell(BOOL bForceRecalc)
{
    // The top-left cell is cached. SetScrollPosition and UpdateScrollBars clear the cache, and
    // bForceRecalc bypasses it.
    if (!bForceRecalc && m_idTopLeftCell.IsValid())
        return m_idTopLeftCell;
    const int nVertPos = GetScrollPosition(SB_VERT);
    const int nHorzPos = GetScrollPosition(SB_HORZ);

    m_idTopLeftCell = CCellID(FirstScrolledIndex(m_arRowHeights, m_nFixedRows, nVertPos),
                              FirstScrolledIndex(m_arColWidths, m_nFixedCols, nHorzPos));
    return m_idTopLeftCell;
}

// The first row or column that the scroll position has not passed, at most the last one.
int CGridCtrl::FirstScrolledIndex(const GridSizes& sizes, int nFixed, int nScrollPos)
{
    // With no scroll, or with nothing past the fixed items, the first non-fixed index is used.
    // Otherwise the scroll position is measured from the start of item nFixed, looked up with
    // FirstStartingAt, and clamped to nFixed..nLast.
    const int nLast = sizes.Count() - 1;
    if (nScrollPos <= 0 || nFixed >= nLast)
        return nFixed;
    const int index = sizes.FirstStartingAt(sizes.Start(nFixed) + nScrollPos);
    return std::max(nFixed, std::min(index, nLast));
}

// The last row or column that reaches into a client area ending at nClientEnd, from the first
// scrolled one on, and where the shown part ends (nClientEnd when the items reach it).
int CGridCtrl::LastVisibleIndex(const GridSizes& sizes, int nFixedSize, int nFirst, int nClientEnd, int& nEnd)
{
    // nEnd starts at the fixed size. It keeps that value when nFirst is already past the last
    // item.
    nEnd = nFixedSize;
    if (nFirst >= sizes.Count())
        return nFirst;
    const long firstStart = sizes.Start(nFirst);
    const int index = sizes.FirstStartingAt(long(nClientEnd) - nFixedSize + firstStart);
    // Past the last item the items end short of the client edge. nEnd is then the fixed size plus
    // the extent from nFirst to the end, and Count is returned; GetVisibleCellRange clamps it back
    // to the last index.
    if (index > sizes.Count())
    {
        nEnd = int(nFixedSize + sizes.Total() - firstStart);
        return sizes.Count();
    }
    nEnd = nClientEnd;
    return std::max(nFirst, index - 1);
}

// The rectangle always starts at 0,0 and ends where the shown cells end. The range runs from the
// first scrolled cell to the last one reaching into the client area.
CCellRange CGridCtrl::GetVisibleCellRange(LPRECT pRect, BOOL bForceRecalc)
{
    CRect rect;
    GetClientRect(rect);
    const CCellID idTopLeft = GetFirstScrolledCell(bForceRecalc);

    int bottom = 0, right = 0;
    const int row = LastVisibleIndex(m_arRowHeights, GetFixedRowHeight(), idTopLeft.row, rect.bottom, bottom);
    const int col = LastVisibleIndex(m_arColWidths, GetFixedColumnWidth(), idTopLeft.col, rect.right, right);
    if (pRect)
        *pRect = CRect(0, 0, right, bottom);
    return CCellRange(idTopLeft.row, idTopLeft.col, std::min(row, m_nRows - 1), std::min(col, m_nCols - 1));
}

BOOL CGridCtrl::GetCellTopLeft(int nRow, int nCol, LPPOINT p)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    const CCellID idTopLeft = GetFirstScrolledCell();
    // A scrolled cell scrolled past has no position and gives FALSE. Cells beyond the right or
    // bottom edge still get a point, since nothing checks them against the client area.
    if ((nRow >= m_nFixedRows && nRow < idTopLeft.row) || (nCol >= m_nFixedCols && nCol < idTopLeft.col))
        return FALSE;

    p->x = m_arColWidths.Start(nCol);
    if (nCol >= m_nFixedCols)
        p->x += GetFixedColumnWidth() - m_arColWidths.Start(idTopLeft.col);
    p->y = m_arRowHeights.Start(nRow);
    if (nRow >= m_nFixedRows)
        p->y += GetFixedRowHeight() - m_arRowHeights.Start(idTopLeft.row);
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect)
{
    CPoint topLeft;
    if (!GetCellTopLeft(nRow, nCol, &topLeft))
        return FALSE;
    pRect->left = topLeft.x;
    pRect->top = topLeft.y;
    // Inclusive edges. For example, a cell at 50,20 that is 60 wide and 18 high gives right 109
    // and bottom 37.
    pRect->right = topLeft.x + GetColumnWidth(nCol) - 1;
    pRect->bottom = topLeft.y + GetRowHeight(nRow) - 1;
    return TRUE;
}

BOOL CGridCtrl::GetRangeRect(const CCellRange& cellRange, LPRECT lpRect)
{
    CPoint minOrigin, maxOrigin;
    // Both corner cells must be fixed or not scrolled past. The rectangle then runs from the first
    // cell's top-left to the last cell's inclusive bottom-right.
    if (!GetCellTopLeft(cellRange.GetMinRow(), cellRange.GetMinCol(), &minOrigin) ||
        !GetCellTopLeft(cellRange.GetMaxRow(), cellRange.GetMaxCol(), &maxOrigin))
        return FALSE;
    lpRect->left = minOrigin.x;
    lpRect->top = minOrigin.y;
    lpRect->right = maxOrigin.x + GetColumnWidth(cellRange.GetMaxCol()) - 1;
    lpRect->bottom = maxOrigin.y + GetRowHeight(cellRange.GetMaxRow()) - 1;
    return TRUE;
}

namespace
{
// The index along one axis under a coordinate: -1 before the start, the fixed part's index when
// fixed cells are allowed and the coordinate lies there, else the scrolled index; -1 past the end.
int IndexAt(int pos, BOOL bAllowFixed, int nFixed, int nFirstScrolled, const GridSizes& sizes)
{
    const long nFixedSize = sizes.Start(nFixed);
    if (pos < 0 || (!bAllowFixed && pos < nFixedSize))
        return -1;
    if (pos < nFixedSize)
        return std::min(sizes.CountUpTo(pos), nFixed);
    // A scrolled position is moved back into unscrolled coordinates. For example, with a fixed
    // size of 20 and a first scrolled start of 100, pos 30 is looked up as 110.
    const int index = sizes.CountUpTo(pos - nFixedSize + sizes.Start(nFirstScrolled));
    return index < sizes.Count() ? index : -1;
}
} // namespace

CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck)
{
    const CCellID idTopLeft = GetFirstScrolledCell();
    // Without the fixed check, an invalid first scrolled cell yields a default CCellID. Each axis
    // otherwise resolves independently and may be -1 on its own.
    if (!bAllowFixedCellCheck && !IsValid(idTopLeft))
        return CCellID();
    CCellID cell;
    cell.col = IndexAt(point.x, bAllowFixedCellCheck, m_nFixedCols, idTopLeft.col, m_arColWidths);
    cell.row = IndexAt(point.y, bAllowFixedCellCheck, m_nFixedRows, idTopLeft.row, m_arRowHeights);
    return cell;
}

BOOL CGridCtrl::IsOverRowBorder(CPoint point)
{
    // Only the fixed column area counts. A point at or beyond the fixed width is never on a row
    // border here.
    if (point.x >= GetFixedColumnWidth())
        return FALSE;
    const CCellID cell = GetCellFromPt(point);
    CPoint start;
    if (!GetCellTopLeft(cell.row, cell.col, &start))
        return FALSE;
    const int endY = start.y + GetRowHeight(cell.row);
    // The top edge counts except on row 0, which has no row above it. For example, with range 3,
    // top 40 and height 18, y 40..42 and 56..57 count. Indices of -1 already failed in
    // GetCellTopLeft.
    return (point.y - start.y < m_nResizeCaptureRange && cell.row != 0) ||
           endY - point.y < m_nResizeCaptureRange;
}

BOOL CGridCtrl::IsOverColumnBorder(CPoint point)
{
    // Column counterpart of IsOverRowBorder: only the fixed row area counts, and column 0 has no
    // left border.
    if (point.y >= GetFixedRowHeight())
        return FALSE;
    const CCellID cell = GetCellFromPt(point);
    CPoint start;
    if (!GetCellTopLeft(cell.row, cell.col, &start))
        return FALSE;
    const int endX = start.x + GetColumnWidth(cell.col);
    return (point.x - start.x < m_nResizeCaptureRange && cell.col != 0) ||
           endX - point.x < m_nResizeCaptureRange;
}

// --- Scroll bars -------------------------------------------------------------------------------

int CGridCtrl::GetScrollPosition(int nBar, BOOL bGetTrackPos)
{
    SCROLLINFO si;
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = bGetTrackPos ? SIF_TRACKPOS : SIF_POS;
    // 0 is returned without a window or when the bar's info can't be read. The track position is
    // the thumb's position while it is being dragged.
    if (!GetSafeHwnd() || !GetScrollInfo(nBar, &si, si.fMask))
        return 0;
    return bGetTrackPos ? si.nTrackPos : si.nPos;
}

BOOL CGridCtrl::SetScrollPosition(int nBar, int nPos, BOOL bRedraw)
{
    // The cached top-left cell is cleared first, even when there is no window, so the next
    // GetFirstScrolledCell recomputes it.
    m_idTopLeftCell = CCellID();
    if (!GetSafeHwnd())
        return FALSE;
    SCROLLINFO si;
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_POS;
    si.nPos = nPos;
    return SetScrollInfo(nBar, &si, bRedraw);
}

void CGridCtrl::EnableGridScrollBars(int nBar, BOOL bEnable)
{
    // m_nBarState keeps bit 1 for a shown horizontal bar and bit 2 for a shown vertical bar. A bar
    // is shown or hidden only when its bit differs from bEnable, and the bit is toggled to match.
    // UpdateScrollBars reads the same bits.
    constexpr int HORZ_SHOWN = 1, VERT_SHOWN = 2;
    if (!GetSafeHwnd())
        return;
    if (nBar == int(SB_HORZ) || nBar == int(SB_BOTH))
    {
        if (bool(m_nBarState & HORZ_SHOWN) != bool(bEnable))
        {
            ShowScrollBar(SB_HORZ, bEnable);
            m_nBarState ^= HORZ_SHOWN;
        }
    }
    if (nBar == int(SB_VERT) || nBar == int(SB_BOTH))
    {
        if (bool(m_nBarState & VERT_SHOWN) != bool(bEnable))
        {
            ShowScrollBar(SB_VERT, bEnable);
            m_nBarState ^= VERT_SHOWN;
        }
    }
}

void CGridCtrl::UpdateScrollBars()
{
    m_idTopLeftCell = CCellID();
    if (!m_bAllowDraw || !::IsWindow(GetSafeHwnd()))
        return;
    CRect rect;
    GetClientRect(rect);
    if (rect.IsRectEmpty())
        return;

    // The sizes of the bars now shown are added back to get the area without any bar, before
    // deciding afresh which bars are needed.
    if (m_nBarState & 2)
        rect.right += ::GetSystemMetrics(SM_CXVSCROLL) + ::GetSystemMetrics(SM_CXBORDER);
    if (m_nBarState & 1)
        rect.bottom += ::GetSystemMetrics(SM_CYHSCROLL) + ::GetSystemMetrics(SM_CYBORDER);

    const int nFixedColWidth = GetFixedColumnWidth();
    const int nFixedRowHeight = GetFixedRowHeight();
    rect.left += nFixedColWidth;
    rect.top += nFixedRowHeight;
    // When the fixed cells fill the client area, nothing can scroll and both bars are hidden.
    if (rect.left >= rect.right || rect.top >= rect.bottom)
    {
        EnableGridScrollBars(SB_BOTH, FALSE);
        return;
    }

    const long nScrollHeight = GetVirtualHeight() - nFixedRowHeight;
    const long nScrollWidth = GetVirtualWidth() - nFixedColWidth;
    // A vertical bar takes width, which may then make a horizontal bar needed as well. The else
    // branch checks the same thing the other way round.
    if (rect.bottom - nFixedRowHeight < nScrollHeight)
    {
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        if (rect.right - nFixedColWidth < nScrollWidth)
            rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    }
    else if (rect.right - nFixedColWidth < nScrollWidth)
    {
        // A horizontal bar takes height that the rows may then miss.
        rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
        if (rect.bottom - nFixedRowHeight < nScrollHeight)
            rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    }

    const int nVisibleHeight = rect.bottom - nFixedRowHeight;
    const int nVisibleWidth = rect.right - nFixedColWidth;
    if (nVisibleHeight >= nScrollHeight)
    {
        EnableGridScrollBars(SB_VERT, FALSE);
        m_nVScrollMax = 0;
    }
    else
    {
        EnableGridScrollBars(SB_VERT, TRUE);
        // The range runs 0..extent - 1 and the page is the visible size. For example, a virtual
        // height of 500, a fixed height of 20 and a client height of 300 give a range of 0..479
        // with a page of 280, so positions reach 200.
        m_nVScrollMax = int(nScrollHeight - 1);
    }
    if (nVisibleWidth >= nScrollWidth)
    {
        EnableGridScrollBars(SB_HORZ, FALSE);
        m_nHScrollMax = 0;
    }
    else
    {
        EnableGridScrollBars(SB_HORZ, TRUE);
        m_nHScrollMax = int(nScrollWidth - 1);
    }

    SCROLLINFO si;
    si.cbSize = sizeof(SCROLLINFO);
    si.fMask = SIF_PAGE | SIF_RANGE;
    si.nMin = 0;
    si.nMax = m_nHScrollMax;
    si.nPage = m_nHScrollMax > 0 ? UINT(nVisibleWidth) : 0;
    SetScrollInfo(SB_HORZ, &si, TRUE);
    si.fMask |= SIF_DISABLENOSCROLL;
    si.nMax = m_nVScrollMax;
    si.nPage = m_nVScrollMax > 0 ? UINT(nVisibleHeight) : 0;
    SetScrollInfo(SB_VERT, &si, TRUE);
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    if (m_bInOnSize || !::IsWindow(GetSafeHwnd()))
        return;
    // m_bInOnSize stops a nested WM_SIZE: showing or hiding a bar in UpdateScrollBars changes the
    // client area and can send another one. The edit in progress is ended before the cells move.
    m_bInOnSize = true;
    m_DropTarget.Register(this);
    EndEditing();
    CWnd::OnSize(nType, cx, cy);
    UpdateScrollBars();
    m_bInOnSize = false;
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    ScrollTo(SB_HORZ, nSBCode);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    ScrollTo(SB_VERT, nSBCode);
}

// Editing is ended and the title tip hidden before scrolling. Every branch works on the bar's
// pixel position, stepping by an item size, a page, or jumping to an end.
void CGridCtrl::ScrollTo(int nBar, UINT nSBCode)
{
    EndEditing();
    m_TitleTip.Hide();
    const bool bHorz = nBar == int(SB_HORZ);
    const int nPos = GetScrollPosition(nBar);
    const CCellID idTopLeft = GetFirstScrolledCell();
    CRect rect;
    GetClientRect(rect);

    const int nFixed = bHorz ? m_nFixedCols : m_nFixedRows;
    const int nCount = bHorz ? m_nCols : m_nRows;
    const int nFirst = bHorz ? idTopLeft.col : idTopLeft.row;
    const int nMax = bHorz ? m_nHScrollMax : m_nVScrollMax;
    const int nFixedSize = bHorz ? GetFixedColumnWidth() : GetFixedRowHeight();
    const int nPage = (bHorz ? rect.right : rect.bottom) - nFixedSize;
    auto sizeOf = [&](int index) { return bHorz ? GetColumnWidth(index) : GetRowHeight(index); };
    const GridSizes& sizes = bHorz ? m_arColWidths : m_arRowHeights;

    CRect scrolledArea = rect;
    if (bHorz)
        scrolledArea.left = nFixedSize;
    else
        scrolledArea.top = nFixedSize;

    // The repaint happens only when the position really changed; SetScrollInfo may clamp it to
    // what it was. The fixed band along the scrolling axis is left out of the repaint, except for
    // the SB_LEFT and SB_RIGHT jumps.
    auto moveTo = [&](int nNewPos, bool bWholeWindow)
    {
        SetScrollPosition(nBar, nNewPos);
        if (GetScrollPosition(nBar) == nPos)
            return;
        if (bWholeWindow)
            Invalidate();
        else
            InvalidateRect(scrolledArea, TRUE);
    };

    switch (nSBCode)
    {
    case SB_LINELEFT:
        if (nPos >= 1 && nFirst > nFixed)
        {
            // The last shown row or column before the first scrolled one (hidden ones skipped).
            const long start = sizes.Start(nFirst);
            // CountUpTo(start - 1) finds the shown item just before the first scrolled one. For
            // example, at nPos 100 with that column 40 wide, the new position is 60.
            const int index = start > sizes.Start(nFixed) ? sizes.CountUpTo(start - 1) : nFixed;
            moveTo(std::max(0, nPos - sizeOf(index)), false);
        }
        break;
    case SB_LINERIGHT:
        if (nPos < nMax)
        {
            // The first shown one from the first scrolled one on.
            const int index = std::min(sizes.CountUpTo(sizes.Start(nFirst)), nCount - 1);
            if (index >= 0 && index < nCount)
                moveTo(nPos + sizeOf(index), false);
        }
        break;
    case SB_PAGELEFT:
        // A page is the client extent minus the fixed size, clamped to 0..nMax.
        if (nPos >= 1)
            moveTo(std::max(0, nPos - nPage), false);
        break;
    case SB_PAGERIGHT:
        if (nPos < nMax)
            moveTo(std::min(nMax, nPos + nPage), false);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        moveTo(GetScrollPosition(nBar, TRUE), false);
        // The top-left cell is recomputed at once from the new thumb position.
        GetFirstScrolledCell(TRUE);
        break;
    case SB_LEFT:
        if (nPos >= 1)
            moveTo(0, true);
        break;
    case SB_RIGHT:
        if (nPos < nMax)
            moveTo(nMax, true);
        break;
    default:
        break;
    }
}

// --- System colours and fonts ------------------------------------------------------------------

void CGridCtrl::OnSysColorChange()
{
    // Default cells whose colours still equal the old system colours follow the new ones. Colours
    // set to anything else stay.
    CWnd::OnSysColorChange();
    const COLORREF crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    for (CGridDefaultCell* pCell :
         {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef})
    {
        if (pCell->GetTextClr() == m_crWindowText)
            pCell->SetTextClr(crWindowText);
        if (pCell->GetBackClr() == m_crWindowColour)
            pCell->SetBackClr(crWindow);
    }
    if (m_crGridBkColour == m_crShadow)
        m_crGridBkColour = ::GetSysColor(COLOR_3DSHADOW);
    // The stored system colours are replaced only after the comparisons above, which need the old
    // values.
    m_crWindowText = crWindowText;
    m_crWindowColour = crWindow;
    m_cr3DFace = ::GetSysColor(COLOR_3DFACE);
    m_crShadow = ::GetSysColor(COLOR_3DSHADOW);
}

LRESULT CGridCtrl::OnSetFont(WPARAM hFont, LPARAM /*lParam*/)
{
    // The message goes to default handling first. The font's LOGFONT is then copied into all four
    // default cells. Refresh runs even when the font can't be read.
    const LRESULT result = Default();
    LOGFONT lf;
    if (CFont* pFont = CFont::FromHandle(reinterpret_cast<HFONT>(hFont)); pFont && pFont->GetLogFont(&lf))
    {
        for (CGridDefaultCell* pCell :
             {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef})
            pCell->SetFont(&lf);
    }
    Refresh();
    return result;
}

LRESULT CGridCtrl::OnGetFont(WPARAM /*hFont*/, LPARAM /*lParam*/)
{
    CFont* pFont = m_cellDefault.GetFontObject();
    // The handle of the default cell's font, or 0 when it has none.
    return pFont ? reinterpret_cast<LRESULT>(pFont->GetSafeHandle()) : 0;
}
