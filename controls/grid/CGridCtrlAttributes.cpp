// The grid's cell attributes, row heights and column widths, auto-sizing and fitting, the modified
// marks, the sort column and the cell tests.
#include "controls/grid/CGridCtrl.h"

#include <algorithm>
#include <cstdlib>

// --- Cell attributes ---------------------------------------------------------------------------

template <class ObjectChange, class SetChange>
BOOL CGridCtrl::ChangeCellSet(int nRow, int nCol, ObjectChange onObject, SetChange toSet)
{
    // Out of range nothing changes and the answer is FALSE. An object cell takes the change
    // through onObject. A compact record asks toSet for the attribute set its changed attributes
    // belong to, so the record itself only ever holds a set index.
    CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return FALSE;
    if (CGridCellBase* pCell = pRecord->GetObject())
    {
        onObject(*pCell);
        return TRUE;
    }
    // The answer is 64-bit so that any 32-bit set index and the negative "no set" answer both fit.
    const std::int64_t nIndex = toSet(pRecord->GetAttributes());
    // A negative index means no attribute set can hold the change. The cell is then given an
    // object by MakeCellObject and the change is applied to that object instead.
    if (nIndex >= 0)
        pRecord->SetAttributes(std::uint32_t(nIndex));
    else
        onObject(*MakeCellObject(nRow, nCol));
    return TRUE;
}

// The set-mapping step ChangeCellSet wants is built from a plain attribute edit. The current set's
// attributes are copied and edited, and Find looks up the set of the edited copy; a negative
// answer from it makes the cell an object.
template <class ObjectChange, class AttributeChange>
BOOL CGridCtrl::ChangeCell(int nRow, int nCol, ObjectChange onObject, AttributeChange onAttributes)
{
    return ChangeCellSet(nRow, nCol, onObject,
                         [&](std::uint32_t nIndex) -> std::int64_t
                         {
                             CGridAttributeSets::Attributes attributes = m_attributeSets.Get(nIndex);
                             onAttributes(attributes);
                             // An edit that changes nothing, such as setting the colour a cell
                             // already has, keeps the same index without a Find.
                             return attributes == m_attributeSets.Get(nIndex) ? nIndex
                                                                              : m_attributeSets.Find(attributes);
                         });
}

// Out of range this does nothing. Unlike SetItemText, it leaves the modified marks and the sort
// column alone.
void CGridCtrl::StoreText(int nRow, int nCol, LPCTSTR szText)
{
    if (CGridCellRecord* pRecord = CellRecord(nRow, nCol))
        StoreText(*pRecord, szText);
}

// The text goes to the object when the cell has one, else into the compact record; no other
// attribute is touched.
void CGridCtrl::StoreText(CGridCellRecord& record, LPCTSTR szText)
{
    if (CGridCellBase* pCell = record.GetObject())
        pCell->SetText(szText);
    else
        record.SetText(szText);
}

// FALSE only outside the grid. Otherwise the text is stored and the cell is marked modified, which
// also drops the sort column when nCol is it.
BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str)
{
    CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return FALSE;
    StoreText(*pRecord, str);
    MarkModified(*pRecord, nRow, nCol);
    return TRUE;
}

// Object cells and selected cells take the full SetModified path. A compact, unselected cell gets
// the same outcome directly: the sort column cleared when nCol is it, the GVIS_MODIFIED bit set
// and the grid flag raised. SetModified's walk over all cells is skipped, since the flag is TRUE
// afterwards.
void CGridCtrl::MarkModified(CGridCellRecord& record, int nRow, int nCol)
{
    if (record.GetObject() || (record.GetState() & GVIS_SELECTED))
    {
        SetModified(TRUE, nRow, nCol);
        return;
    }
    // A compact cell outside the selection: SetModified comes to this.
    if (nCol == m_nSortColumn)
        SetSortColumn(-1);
    record.SetState(record.GetState() | GVIS_MODIFIED);
    m_bModified = TRUE;
}

// Image and item data count as modifications of the cell. Colour, font, margin, format and width
// changes below do not.
BOOL CGridCtrl::SetItemImage(int nRow, int nCol, int iImage)
{
    if (!ChangeCell(
            nRow, nCol, [&](CGridCellBase& cell) { cell.SetImage(iImage); },
            [&](CGridAttributeSets::Attributes& attributes) { attributes.nImage = iImage; }))
        return FALSE;
    SetModified(TRUE, nRow, nCol);
    return TRUE;
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam)
{
    if (!ChangeCell(
            nRow, nCol, [&](CGridCellBase& cell) { cell.SetData(lParam); },
            [&](CGridAttributeSets::Attributes& attributes) { attributes.lParam = lParam; }))
        return FALSE;
    SetModified(TRUE, nRow, nCol);
    return TRUE;
}

// FALSE for a place outside the grid, with no selection entry made.
BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state)
{
    // A place outside the grid has no cell and never enters the selection.
    CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return FALSE;
    const bool bSelected = IsCellSelected(nRow, nCol);
    // m_SelectedCellMap is keyed by CellKey: the column in the high 32 bits, the row in the low,
    // so row 5, column 2 gives 2·2^32 + 5. The map follows the GVIS_SELECTED bit of the new state
    // and is updated before the state is stored.
    if (!bSelected && (state & GVIS_SELECTED))
        m_SelectedCellMap[CellKey(nRow, nCol)] = CCellID(nRow, nCol);
    else if (bSelected && !(state & GVIS_SELECTED))
        m_SelectedCellMap.erase(CellKey(nRow, nCol));
    // The state is replaced whole, not ORed in. A caller that changes one bit reads GetItemState
    // first, as SetModified does.
    if (CGridCellBase* pCell = pRecord->GetObject())
        pCell->SetState(state);
    else
        pRecord->SetState(state);
    return TRUE;
}

// WithFormat gives the set that matches the record's set except for the format, or a negative
// answer that turns the cell into an object.
BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    return ChangeCellSet(
        nRow, nCol, [&](CGridCellBase& cell) { cell.SetFormat(nFormat); },
        [&](std::uint32_t nIndex) { return m_attributeSets.WithFormat(nIndex, nFormat); });
}

// The quick path needs a compact record whose set has a with-format match. Then the record is
// found once and takes index and text directly. Otherwise the two setters run in turn; when the
// cell is missing, SetItemFormat's FALSE stops SetItemText from running.
BOOL CGridCtrl::SetItemTextAndFormat(int nRow, int nCol, LPCTSTR str, UINT nFormat)
{
    CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    const std::int64_t nIndex =
        pRecord && !pRecord->GetObject() ? m_attributeSets.WithFormat(pRecord->GetAttributes(), nFormat) : -1;
    if (nIndex < 0)
        return SetItemFormat(nRow, nCol, nFormat) && SetItemText(nRow, nCol, str);
    pRecord->SetAttributes(std::uint32_t(nIndex));
    pRecord->SetText(str);
    MarkModified(*pRecord, nRow, nCol);
    return TRUE;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr)
{
    return ChangeCell(
        nRow, nCol, [&](CGridCellBase& cell) { cell.SetBackClr(cr); },
        [&](CGridAttributeSets::Attributes& attributes) { attributes.crBkClr = cr; });
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    return ChangeCell(
        nRow, nCol, [&](CGridCellBase& cell) { cell.SetTextClr(cr); },
        [&](CGridAttributeSets::Attributes& attributes) { attributes.crFgClr = cr; });
}

// A null plf removes the cell's own font. lfFont is zeroed as well, so compact cells without a
// font of their own compare equal and share one attribute set.
BOOL CGridCtrl::SetItemFont(int nRow, int nCol, const LOGFONT* plf)
{
    return ChangeCell(
        nRow, nCol, [&](CGridCellBase& cell) { cell.SetFont(plf); },
        [&](CGridAttributeSets::Attributes& attributes)
        {
            attributes.bFont = plf != nullptr;
            attributes.lfFont = plf ? *plf : LOGFONT{};
        });
}

BOOL CGridCtrl::SetItemMargin(int nRow, int nCol, UINT nMargin)
{
    return ChangeCell(
        nRow, nCol, [&](CGridCellBase& cell) { cell.SetMargin(nMargin); },
        [&](CGridAttributeSets::Attributes& attributes) { attributes.nMargin = nMargin; });
}

// A width of -1 means no limit. As with the format, the record moves to the set WithMaxTextWidth
// gives.
BOOL CGridCtrl::SetItemMaxTextWidth(int nRow, int nCol, int nWidth)
{
    return ChangeCellSet(
        nRow, nCol, [&](CGridCellBase& cell) { cell.SetMaxTextWidth(nWidth); },
        [&](std::uint32_t nIndex) { return m_attributeSets.WithMaxTextWidth(nIndex, nWidth); });
}

// Never null: an out-of-range cell and an object without text both give an empty string. The
// pointer is the cell's own storage, not a copy.
LPCTSTR CGridCtrl::PeekItemText(int nRow, int nCol) const
{
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return "";
    if (const CGridCellBase* pCell = pRecord->GetObject())
    {
        LPCTSTR szText = pCell->GetText();
        return szText ? szText : "";
    }
    return pRecord->GetText();
}

// Null outside the grid and wherever the cell keeps no value for the text it shows.
LPCTSTR CGridCtrl::PeekItemValueText(int nRow, int nCol) const
{
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return nullptr;
    if (const CGridCellBase* pCell = pRecord->GetObject())
        return pCell->GetValueText();
    return pRecord->GetValueText();
}

// Keeping a value marks nothing modified and changes neither the text nor the display.
BOOL CGridCtrl::SetItemValueText(int nRow, int nCol, LPCTSTR szValue, LPCTSTR szForText)
{
    CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return FALSE;
    if (CGridCellBase* pCell = pRecord->GetObject())
        pCell->KeepValue(szValue, szForText);
    else
        pRecord->KeepValue(szValue, szForText);
    return TRUE;
}

// Unlike PeekItemValueText, this reports the kept value even when the cell now shows another text.
// On FALSE, both out-parameters are left as they were.
BOOL CGridCtrl::GetItemKeptValue(int nRow, int nCol, CString& value, CString& forText) const
{
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return FALSE;
    const CGridCellBase* pCell = pRecord->GetObject();
    const LPCTSTR szValue = pCell ? pCell->GetKeptValue() : pRecord->GetKeptValue();
    if (!szValue)
        return FALSE;
    value = szValue;
    forText = pCell ? pCell->GetKeptValueText() : pRecord->GetKeptValueText();
    return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    return CString(PeekItemText(nRow, nCol));
}

template <class T>
T CGridCtrl::ReadAttribute(int nRow, int nCol, T fallback, T (CGridCellBase::*getter)() const,
                           T CGridAttributeSets::Attributes::*member) const
{
    // The fallback is returned only outside the grid: -1 for the image, 0 for the item data. An
    // object answers through its getter; a compact record answers from its attribute set.
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return fallback;
    if (const CGridCellBase* pCell = pRecord->GetObject())
        return (pCell->*getter)();
    return m_attributeSets.Get(pRecord->GetAttributes()).*member;
}

int CGridCtrl::GetItemImage(int nRow, int nCol) const
{
    return ReadAttribute(nRow, nCol, -1, &CGridCellBase::GetImage, &CGridAttributeSets::Attributes::nImage);
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const
{
    return ReadAttribute(nRow, nCol, LPARAM(0), &CGridCellBase::GetData,
                         &CGridAttributeSets::Attributes::lParam);
}

// 0 outside the grid, so no state bit, such as GVIS_READONLY or GVIS_SELECTED, is ever seen there.
UINT CGridCtrl::GetItemState(int nRow, int nCol) const
{
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return 0;
    if (const CGridCellBase* pCell = pRecord->GetObject())
        return UINT(pCell->GetState());
    return UINT(pRecord->GetState());
}

// CellToUse fills a compact cell into the local scratch cell, so the getter resolves the value as
// an object cell would. Nothing is created in the grid, and no pointer to the scratch cell
// outlives this call.
UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const
{
    CGridCell scratch;
    const CGridCellBase* pCell = CellToUse(nRow, nCol, scratch);
    return pCell ? UINT(pCell->GetFormat()) : 0;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    CGridCell scratch;
    const CGridCellBase* pCell = CellToUse(nRow, nCol, scratch);
    return pCell ? pCell->GetBackClr() : CLR_DEFAULT;
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const
{
    CGridCell scratch;
    const CGridCellBase* pCell = CellToUse(nRow, nCol, scratch);
    return pCell ? pCell->GetTextClr() : CLR_DEFAULT;
}

// Null outside the grid. A compact record without its own font takes the font of the default cell
// that its fixed-row and fixed-column state bits choose.
const LOGFONT* CGridCtrl::GetItemFont(int nRow, int nCol) const
{
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return nullptr;
    if (const CGridCellBase* pCell = pRecord->GetObject())
        return pCell->GetFont();
    const CGridAttributeSets::Attributes& attributes = m_attributeSets.Get(pRecord->GetAttributes());
    if (attributes.bFont)
        return &attributes.lfFont;
    const DWORD nState = pRecord->GetState();
    return GetDefaultCell((nState & GVIS_FIXEDROW) != 0, (nState & GVIS_FIXEDCOL) != 0)->GetFont();
}

// A place outside the grid counts as using the default font.
BOOL CGridCtrl::IsItemDefaultFont(int nRow, int nCol) const
{
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return TRUE;
    if (const CGridCellBase* pCell = pRecord->GetObject())
        return pCell->IsDefaultFont();
    return !m_attributeSets.Get(pRecord->GetAttributes()).bFont;
}

// Only an object cell can be in an in-place edit. A compact cell answers FALSE without being made
// into an object, as GetCell would make it.
BOOL CGridCtrl::IsItemEditing(int nRow, int nCol)
{
    CGridCellBase* pCell = GetExistingCell(nRow, nCol);
    return pCell ? pCell->IsEditing() : FALSE;
}

CSize CGridCtrl::GetTextExtent(int nRow, int nCol, LPCTSTR str)
{
    CGridCell scratch;
    CGridCellBase* pCell = CellToUse(nRow, nCol, scratch);
    return pCell ? pCell->GetTextExtent(str, nullptr) : CSize(0, 0);
}

// --- Row heights and column widths ------------------------------------------------------------

int CGridCtrl::GetRowHeight(int nRow) const
{
    // -1 for any index outside the row count or the stored heights.
    if (nRow < 0 || nRow >= m_nRows || nRow >= m_arRowHeights.Count())
        return -1;
    return int(m_arRowHeights.Size(nRow));
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    if (nCol < 0 || nCol >= m_nCols || nCol >= m_arColWidths.Count())
        return -1;
    return int(m_arColWidths.Size(nCol));
}

// A height of 0 is accepted; SpreadDifference, EnsureVisible and ExpandLastColumn treat zero sizes
// as hidden. The scroll bars are recomputed, but nothing is redrawn.
BOOL CGridCtrl::SetRowHeight(int nRow, int height)
{
    if (nRow < 0 || nRow >= m_nRows || nRow >= m_arRowHeights.Count() || height < 0)
        return FALSE;
    m_arRowHeights.Set(nRow, UINT(height));
    ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int width)
{
    if (nCol < 0 || nCol >= m_nCols || nCol >= m_arColWidths.Count() || width < 0)
        return FALSE;
    m_arColWidths.Set(nCol, UINT(width));
    ResetScrollBars();
    return TRUE;
}

// This is where the first non-fixed row starts, the height the fixed rows span together.
int CGridCtrl::GetFixedRowHeight() const
{
    return int(m_arRowHeights.Start(m_nFixedRows));
}

int CGridCtrl::GetFixedColumnWidth() const
{
    return int(m_arColWidths.Start(m_nFixedCols));
}

long CGridCtrl::GetVirtualWidth() const
{
    return m_arColWidths.Total();
}

long CGridCtrl::GetVirtualHeight() const
{
    return m_arRowHeights.Total();
}

namespace
{
// Spreads a difference over the visible (non-zero) sizes from index first on: an equal share each,
// and the remainder one pixel each to the first positions. No size goes below 1.
void SpreadDifference(GridSizes& sizes, int first, long difference)
{
    // Zero sizes are hidden: they neither count nor grow.
    int nVisible = 0;
    for (int i = first; i < sizes.Count(); i++)
        if (sizes.Size(i) != 0)
            nVisible++;
    // Nothing is visible, so there is nothing to spread, and the division below is never reached
    // with zero.
    if (nVisible == 0)
        return;
    // For example, widths 50, 0, 30, 40 and a difference of 10 give 3 visible, a share of 3 (53,
    // 0, 33, 43), and then the one-pixel remainder to index 0, for 54 and a total 10 wider.
    const long share = difference / nVisible;
    for (int i = first; i < sizes.Count(); i++)
        if (sizes.Size(i) != 0)
            sizes.Set(i, UINT(std::max(1L, long(sizes.Size(i)) + share)));
    // The remainder is taken positive and the step carries the sign. -7 over 3 visible sizes gives
    // a share of -2 (integer division truncates toward zero), a remainder of 1 and a step of -1.
    const long remainder = std::labs(difference) % nVisible;
    const long step = difference > 0 ? 1 : -1;
    for (long i = first; i < first + remainder && i < sizes.Count(); i++)
        if (sizes.Size(int(i)) != 0)
            sizes.Set(int(i), UINT(std::max(1L, long(sizes.Size(int(i))) + step)));
}
} // namespace

// Fitting leaves nothing to scroll across, so the horizontal bar is turned off before the client
// width is read. A negative difference shrinks the columns. With bExpandFixed FALSE, the fixed
// columns keep their widths but are still counted in the virtual width.
void CGridCtrl::ExpandColumnsToFit(BOOL bExpandFixed)
{
    if (bExpandFixed ? m_nCols <= 0 : m_nCols <= m_nFixedCols)
        return;
    EnableGridScrollBars(SB_HORZ, FALSE);
    CRect rect;
    GetClientRect(rect);
    const int first = bExpandFixed ? 0 : m_nFixedCols;
    SpreadDifference(m_arColWidths, first, long(rect.Width()) - GetVirtualWidth());
    Refresh();
    ResetScrollBars();
}

void CGridCtrl::ExpandRowsToFit(BOOL bExpandFixed)
{
    if (bExpandFixed ? m_nRows <= 0 : m_nRows <= m_nFixedRows)
        return;
    EnableGridScrollBars(SB_VERT, FALSE);
    CRect rect;
    GetClientRect(rect);
    const int first = bExpandFixed ? 0 : m_nFixedRows;
    SpreadDifference(m_arRowHeights, first, long(rect.Height()) - GetVirtualHeight());
    Refresh();
    ResetScrollBars();
}

// The second column pass reads the client width again, after ExpandRowsToFit has turned off the
// vertical bar.
void CGridCtrl::ExpandToFit(BOOL bExpandFixed)
{
    ExpandColumnsToFit(bExpandFixed);
    ExpandRowsToFit(bExpandFixed);
    ExpandColumnsToFit(bExpandFixed);
    Refresh();
}

// The last column of non-zero width takes the whole gap. Column 0 is never widened, so a grid
// showing only column 0 is left alone. A grid already wider than the client is not shrunk; only
// its scroll bars are reset.
void CGridCtrl::ExpandLastColumn()
{
    int nLast = m_nCols - 1;
    while (nLast > 0 && GetColumnWidth(nLast) == 0)
        nLast--;
    if (nLast <= 0)
        return;
    EnableGridScrollBars(SB_HORZ, FALSE);
    CRect rect;
    GetClientRect(rect);
    const long nDifference = long(rect.Width()) - GetVirtualWidth();
    if (nDifference > 0)
    {
        m_arColWidths.Set(nLast, m_arColWidths.Size(nLast) + UINT(nDifference));
        Refresh();
    }
    ResetScrollBars();
}

// --- Modified marks and the sort column --------------------------------------------------------

void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol)
{
    // Any whole-grid change (nCol < 0), or a change in the sort column, drops the sort column.
    if (nCol < 0 || nCol == m_nSortColumn)
        SetSortColumn(-1);
    // A negative row or column sets only the grid-wide flag.
    if (nRow < 0 || nCol < 0)
        m_bModified = bModified;
    else if (bModified)
    {
        SetItemState(nRow, nCol, GetItemState(nRow, nCol) | GVIS_MODIFIED);
        m_bModified = TRUE;
    }
    else
    {
        SetItemState(nRow, nCol, GetItemState(nRow, nCol) & ~GVIS_MODIFIED);
    }

    // Whenever the grid flag ends FALSE, every cell's GVIS_MODIFIED bit is cleared through
    // SetItemState. SetModified(FALSE) thus clears every mark, and so does clearing one cell while
    // the grid flag is FALSE. This visits every cell.
    if (!m_bModified)
        for (int row = 0; row < m_nRows; row++)
            for (int col = 0; col < m_nCols; col++)
                if (const UINT nState = GetItemState(row, col); nState & GVIS_MODIFIED)
                    SetItemState(row, col, nState & ~GVIS_MODIFIED);
}

BOOL CGridCtrl::GetModified(int nRow, int nCol) const
{
    if (nRow < 0 || nCol < 0)
        return m_bModified;
    return (GetItemState(nRow, nCol) & GVIS_MODIFIED) != 0;
}

void CGridCtrl::SetSortColumn(int nCol)
{
    // Only row 0 is redrawn, for both the old and the new column, so the heading's sort mark
    // moves.
    if (m_nSortColumn >= 0)
        InvalidateCellRect(0, m_nSortColumn);
    m_nSortColumn = nCol;
    if (nCol >= 0)
        InvalidateCellRect(0, nCol);
}

// Both enabling and disabling clear the selection and the sort column and turn off fixed-row
// selection.
void CGridCtrl::SetRowSelectMode(BOOL bEnable)
{
    ResetSelectedRange();
    SetSortColumn(-1);
    m_bListMode = bEnable;
    m_bFixedRowSelection = FALSE;
    Refresh();
}

void CGridCtrl::SetGridLines(int nWhichLines)
{
    m_nGridLines = nWhichLines;
    Refresh();
}

void CGridCtrl::EnableSelection(BOOL bEnable)
{
    // The reset runs once under the old setting and once under the new one.
    ResetSelectedRange();
    m_bEnableSelection = bEnable;
    ResetSelectedRange();
}

void CGridCtrl::Refresh()
{
    // Without a window, or while drawing is off, this does nothing.
    if (GetSafeHwnd() && m_bAllowDraw)
        Invalidate();
}

// --- Visibility and tests ------------------------------------------------------------------------

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!m_bAllowDraw)
        return;
    // The window that had the focus before the scrolling gets it back at the end if it moved.
    CWnd* pFocus = GetFocus();

    // The visible range is read once, before any scrolling. When the last visible column is 8 and
    // nCol is 11, right is 3: columns 9, 10 and 11 each send one line-right unless they are
    // zero-width, which uses up a count with no scroll.
    const CCellRange visible = GetVisibleCellRange();
    // Every loop below sends at most one scroll per column or row, and the final loops stop as soon
    // as a scroll step does not move the cell.
    int right = nCol - visible.GetMaxCol();
    for (int col = visible.GetMaxCol() + 1; right > 0 && col < m_nCols; col++, right--)
        if (GetColumnWidth(col) > 0)
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    int left = visible.GetMinCol() - nCol;
    for (int col = visible.GetMinCol() - 1; left > 0 && col >= 0; col--, left--)
        if (GetColumnWidth(col) > 0)
            SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    int down = nRow - visible.GetMaxRow();
    for (int row = visible.GetMaxRow() + 1; down > 0 && row < m_nRows; row++, down--)
        if (GetRowHeight(row) > 0)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    int up = visible.GetMinRow() - nRow;
    for (int row = visible.GetMinRow() - 1; up > 0 && row >= 0; row--, up--)
        if (GetRowHeight(row) > 0)
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);

    // A cell still cut off at the right or bottom is scrolled one line at a time. This stops when
    // the cell lies against the fixed band, when its rect no longer moves (the scroll end), or
    // when the rect cannot be found.
    CRect rectCell, rectClient;
    GetClientRect(rectClient);
    if (GetCellRect(nRow, nCol, rectCell))
    {
        while (rectCell.right > rectClient.right && rectCell.left > GetFixedColumnWidth())
        {
            const CRect before = rectCell;
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
            if (!GetCellRect(nRow, nCol, rectCell) || rectCell == before)
                break;
        }
        while (rectCell.bottom > rectClient.bottom && rectCell.top > GetFixedRowHeight())
        {
            const CRect before = rectCell;
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            if (!GetCellRect(nRow, nCol, rectCell) || rectCell == before)
                break;
        }
    }
    if (pFocus && pFocus != GetFocus())
        pFocus->SetFocus();
}

// Both the grid-wide editable flag and the cell's read-only bit must allow editing.
BOOL CGridCtrl::IsCellEditable(int nRow, int nCol) const
{
    return m_bEditable && !(GetItemState(nRow, nCol) & GVIS_READONLY);
}

// This reads the cell's GVIS_SELECTED bit, not the selection map, and answers FALSE whenever
// selection is disabled.
BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const
{
    if (!m_bEnableSelection)
        return FALSE;
    return (GetItemState(nRow, nCol) & GVIS_SELECTED) != 0;
}

BOOL CGridCtrl::IsCellVisible(int nRow, int nCol)
{
    if (!GetSafeHwnd())
        return FALSE;
    // Cells in the fixed corner never scroll, so for them no first scrolled cell is needed.
    const bool bFixedCorner = nRow < m_nFixedRows && nCol < m_nFixedCols;
    CCellID topLeft;
    if (!bFixedCorner)
    {
        topLeft = GetFirstScrolledCell();
        // A scrolling column or row before the first scrolled one has been scrolled out of view.
        if ((nCol >= m_nFixedCols && nCol < topLeft.col) || (nRow >= m_nFixedRows && nRow < topLeft.row))
            return FALSE;
    }
    CRect rect;
    GetClientRect(rect);

    // Scrolling columns are counted from the fixed width at the first scrolled column. A partly
    // shown cell counts as visible. With a fixed width of 40, first scrolled column 3, widths 60
    // and 70 for columns 3 and 4, and a client right of 150, column 5 starts at 170, so the answer
    // is FALSE.
    int x = 0;
    int firstCol = 0;
    if (nCol >= m_nFixedCols)
    {
        x = GetFixedColumnWidth();
        firstCol = topLeft.col;
    }
    for (int col = firstCol; col < nCol; col++)
    {
        x += GetColumnWidth(col);
        if (x >= rect.right)
            return FALSE;
    }
    if (x >= rect.right)
        return FALSE;

    int y = 0;
    int firstRow = 0;
    if (nRow >= m_nFixedRows)
    {
        y = GetFixedRowHeight();
        firstRow = topLeft.row;
    }
    for (int row = firstRow; row < nRow; row++)
    {
        y += GetRowHeight(row);
        if (y >= rect.bottom)
            return FALSE;
    }
    return y < rect.bottom;
}

BOOL CGridCtrl::InvalidateCellRect(int row, int col)
{
    // FALSE, with nothing invalidated, for a cell outside the grid, an out-of-view cell, or a grid
    // that cannot draw.
    if (!::IsWindow(GetSafeHwnd()) || !m_bAllowDraw || !IsValid(row, col) || !IsCellVisible(row, col))
        return FALSE;
    CRect rect;
    if (!GetCellRect(row, col, rect))
        return FALSE;
    // The invalidated area is one pixel wider and taller than the cell rect, so its right and
    // bottom edges are repainted too.
    rect.right++, rect.bottom++;
    InvalidateRect(rect, TRUE);
    return TRUE;
}
