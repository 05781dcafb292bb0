/*
 * Turns one column of a CGridCtrl into an outline: each data row holds a CGridTreeCellBase whose
 * level and viewable flag place it in the tree, and rows are shown or hidden by giving them the
 * default height or 0. TreeSetup must run first, since it records the grid, column, cell class and
 * row counts that every other method reads. InsertTreeBranch and DeleteTreeBranch keep m_iRowCount
 * in step with the grid's rows. Expanding, collapsing and outlining only change viewable flags,
 * and TreeRefreshRows then turns the flags into row heights. m_bReady is cleared while rows are
 * being changed in bulk, and TreeRefreshRows invalidates the grid only while it is set.
 */
#include "controls/grid/CTreeColumn.h"

#include "controls/grid/CGridCtrl.h"
#include "controls/grid/CGridTreeCell.h"

// Tree lines default to the system button-shadow colour.
CTreeColumn::CTreeColumn() : m_crTreeLine(::GetSysColor(COLOR_BTNSHADOW)) {}

CTreeColumn::~CTreeColumn() = default;

void CTreeColumn::SetFont(const LOGFONT* plf)
{
    // Drops the cached CFont so GetOwnFontObject rebuilds it from the new LOGFONT; a null plf
    // falls back to the grid's default font.
    m_pFont.reset();
    if (plf)
        m_plfFont = std::make_unique<LOGFONT>(*plf);
    else
        m_plfFont.reset();
}

const LOGFONT* CTreeColumn::GetFont() const
{
    if (m_plfFont)
        return m_plfFont.get();
    // Null until TreeSetup has given a grid.
    return m_pGrid ? m_pGrid->GetDefaultCell(FALSE, FALSE)->GetFont() : nullptr;
}

CFont* CTreeColumn::GetOwnFontObject() const
{
    if (!m_plfFont)
        return nullptr;
    // Built lazily from m_plfFont and kept until the next SetFont.
    if (!m_pFont)
    {
        m_pFont = std::make_unique<CFont>();
        m_pFont->CreateFontIndirect(m_plfFont.get());
    }
    return m_pFont.get();
}

CGridTreeCellBase* CTreeColumn::GetTreeCell(int nRow) const
{
    if (!m_pGrid || m_nColumn < 0)
        return nullptr;
    // Null for a cell that is not a tree cell, so such rows read as level 0 and unviewable below.
    return dynamic_cast<CGridTreeCellBase*>(m_pGrid->GetCell(nRow, m_nColumn));
}

int CTreeColumn::GetTreeLevel(int nRow) const
{
    const CGridTreeCellBase* pCell = GetTreeCell(nRow);
    return pCell ? pCell->GetLevel() : 0;
}

BOOL CTreeColumn::IsTreeRowViewable(int nRow) const
{
    const CGridTreeCellBase* pCell = GetTreeCell(nRow);
    return pCell && pCell->IsViewable();
}

void CTreeColumn::SetViewable(int nRow, bool bViewable)
{
    if (CGridTreeCellBase* pCell = GetTreeCell(nRow))
        pCell->SetViewable(bViewable);
}

// pLevels must hold nRows bytes. The grid gets nFixedRows + nRows rows. Bad arguments return FALSE
// before the grid is touched. A failed SetCellType stops the loop, but images and lines are still
// applied.
BOOL CTreeColumn::TreeSetup(CGridCtrl* pGrid, int nColumn, int nRows, int nFixedRows, const BYTE* pLevels,
                            BOOL bShowTreeLines, BOOL bUseImages, const CRuntimeClass* pCellClass)
{
    if (!pCellClass)
        pCellClass = RUNTIME_CLASS(CGridTreeCell);
    if (!pGrid || !pCellClass->IsDerivedFrom(RUNTIME_CLASS(CGridTreeCellBase)) || nRows < 0 || nFixedRows < 0 ||
        (nRows > 0 && !pLevels))
        return FALSE;
    m_pGrid = pGrid;
    m_nColumn = nColumn;
    m_pCellClass = pCellClass;
    m_iFixedRowCount = nFixedRows;
    m_iRowCount = nFixedRows + nRows;
    m_bReady = FALSE;
    pGrid->SetFixedRowCount(nFixedRows);
    pGrid->SetRowCount(m_iRowCount);
    BOOL bResult = TRUE;
    for (int i = 0; i < nRows; i++)
    {
        if (!pGrid->SetCellType(nFixedRows + i, nColumn, pCellClass))
        {
            bResult = FALSE;
            break;
        }
        CGridTreeCellBase* pCell = GetTreeCell(nFixedRows + i);
        pCell->SetTreeColumn(this);
        // Unlike InsertTreeBranch, TREE_VIEWABLE is not added here, so the byte's own flag decides
        // whether the row starts shown.
        pCell->SetLevelAndHide(pLevels[i]);
    }
    SetTreeUsesImages(bUseImages);
    SetTreeLines(bShowTreeLines);
    m_bReady = TRUE;
    if (pGrid->GetSafeHwnd())
        pGrid->Invalidate();
    return bResult;
}

int CTreeColumn::InsertTreeBranch(const BYTE* pLevels, int nCount, int nInsertRow, BOOL bRedraw)
{
    if (nCount <= 0 || !pLevels || !m_pGrid || !m_pCellClass)
        return -1;
    // With no data rows, or a row past the end, the branch is appended; a row inside the fixed
    // rows moves to the first data row. Example: with 1 fixed row and 5 rows, 0 becomes 1 and 7
    // becomes -1.
    if (m_iRowCount <= m_iFixedRowCount || nInsertRow >= m_iRowCount)
        nInsertRow = -1;
    else if (nInsertRow >= 0 && nInsertRow < m_iFixedRowCount)
        nInsertRow = m_iFixedRowCount;
    const int nFirst = nInsertRow < 0 ? m_pGrid->GetRowCount() : nInsertRow;

    m_bReady = FALSE;
    for (int i = 0; i < nCount; i++)
    {
        const int nRow = nFirst + i;
        const bool bAppend = nRow >= m_pGrid->GetRowCount();
        // The grid must place the row at the requested index. Otherwise -1 is returned, and the
        // rows already inserted stay in place and counted.
        if (m_pGrid->InsertRow(nullptr, bAppend ? -1 : nRow) != nRow ||
            !m_pGrid->SetCellType(nRow, m_nColumn, m_pCellClass))
        {
            m_bReady = TRUE;
            return -1;
        }
        CGridTreeCellBase* pCell = GetTreeCell(nRow);
        pCell->SetTreeColumn(this);
        // New rows always start viewable, whatever their byte held.
        pCell->SetLevelAndHide(BYTE(pLevels[i] | TREE_VIEWABLE));
        m_iRowCount++;
    }
    m_bReady = TRUE;
    TreeRefreshRows();
    if (bRedraw && m_pGrid->GetSafeHwnd())
        m_pGrid->Invalidate();
    return nFirst;
}

// Removes the row and the run of deeper rows after it, and returns how many went; fixed or
// out-of-range rows, or a failed DeleteRows, give 0. Example: levels 1,2,3,2,1 from the row on
// delete 4 rows.
int CTreeColumn::DeleteTreeBranch(int nRow, BOOL bRedraw)
{
    if (!m_pGrid || nRow < m_iFixedRowCount || nRow >= m_iRowCount)
        return 0;
    m_bReady = FALSE;
    // The row and the deeper rows after it go at once.
    const int nLevel = GetTreeLevel(nRow);
    int nDeleted = 1;
    while (nRow + nDeleted < m_iRowCount && GetTreeLevel(nRow + nDeleted) > nLevel)
        nDeleted++;
    if (m_pGrid->DeleteRows(nRow, nDeleted))
        m_iRowCount -= nDeleted;
    else
        nDeleted = 0;
    m_bReady = TRUE;
    TreeRefreshRows();
    if (bRedraw && m_pGrid->GetSafeHwnd())
        m_pGrid->Invalidate();
    return nDeleted;
}

// A plus shows when some direct child is hidden, and a minus when there are deeper rows but no
// direct child is hidden. Last means that the row after the subtree is past the end, shallower, or
// hidden. Example: level 2 followed by a hidden 3 and a shown 3 gives a plus.
BOOL CTreeColumn::TreeCellHasPlusMinus(int nRow, BOOL* pbPlus, BOOL* pbMinus, BOOL* pbLast) const
{
    BOOL bPlus = FALSE, bMinus = FALSE, bLast = FALSE;
    const int nLevel = GetTreeLevel(nRow);
    if (nLevel > 0)
    {
        bool bAnyDeeper = false;
        int row = nRow + 1;
        for (; row < m_iRowCount; row++)
        {
            const int nRowLevel = GetTreeLevel(row);
            if (nRowLevel <= nLevel)
                break;
            bAnyDeeper = true;
            if (nRowLevel == nLevel + 1 && !IsTreeRowViewable(row))
                bPlus = TRUE;
        }
        bMinus = bAnyDeeper && !bPlus;
        bLast = row >= m_iRowCount || GetTreeLevel(row) < nLevel || !IsTreeRowViewable(row);
    }
    if (pbPlus)
        *pbPlus = bPlus;
    if (pbMinus)
        *pbMinus = bMinus;
    if (pbLast)
        *pbLast = bLast;
    return bPlus || bMinus;
}

void CTreeColumn::TreeExpandCollapseToggle(int nRow)
{
    // Only the next row is checked: hidden means expand, and anything else means collapse.
    if (GetTreeCell(nRow + 1) && !IsTreeRowViewable(nRow + 1))
        TreeExpandOneLevel(nRow);
    else
        TreeCollapse(nRow);
    TreeRefreshRows();
}

// Shows the direct children and hides every deeper row. Example: levels 1,2,3 leave the 2 shown
// and the 3 hidden.
void CTreeColumn::TreeExpandOneLevel(int nRow)
{
    const int nLevel = GetTreeLevel(nRow);
    if (nLevel == 0)
        return;
    SetViewable(nRow, true);
    for (int row = nRow + 1; row < m_iRowCount; row++)
    {
        const int nRowLevel = GetTreeLevel(row);
        if (nRowLevel <= nLevel)
            break;
        SetViewable(row, nRowLevel == nLevel + 1);
    }
}

void CTreeColumn::TreeCollapse(int nRow)
{
    const int nLevel = GetTreeLevel(nRow);
    if (nLevel == 0)
        return;
    SetViewable(nRow, true);
    for (int row = nRow + 1; row < m_iRowCount && GetTreeLevel(row) > nLevel; row++)
        SetViewable(row, false);
}

// Rows with no tree cell are left as they are. nLevel 1 shows only the top level.
void CTreeColumn::TreeDisplayOutline(int nLevel)
{
    if (m_nColumn < 0)
        return;
    for (int row = m_iFixedRowCount; row < m_iRowCount; row++)
        SetViewable(row, GetTreeLevel(row) <= nLevel);
    TreeRefreshRows();
}

void CTreeColumn::TreeRefreshRows()
{
    if (!m_pGrid || m_nColumn < 0)
        return;
    const int nDefaultHeight = m_pGrid->GetDefaultCell(FALSE, FALSE)->GetHeight();
    // The scroll bars follow once, after all the heights.
    const BOOL bDrawing = m_pGrid->IsDrawingAllowed();
    // Drawing is restored to its earlier state, with an update asked for only if a height changed
    // and drawing was on.
    m_pGrid->SetDrawingAllowed(FALSE);
    bool bChanged = false;
    for (int row = m_iFixedRowCount; row < m_iRowCount; row++)
    {
        const int nHeight = m_pGrid->GetRowHeight(row);
        if (IsTreeRowViewable(row))
        {
            // Rows already taller than the default keep their height.
            if (nHeight < nDefaultHeight)
                bChanged = m_pGrid->SetRowHeight(row, nDefaultHeight) || bChanged;
        }
        else if (nHeight >= 1)
            bChanged = m_pGrid->SetRowHeight(row, 0) || bChanged;
    }
    m_pGrid->SetDrawingAllowed(bDrawing, bChanged && bDrawing);
    if (m_pGrid->GetSafeHwnd() && m_bReady)
        m_pGrid->Invalidate();
}

// Turning images off leaves the rows' images as they are.
void CTreeColumn::SetTreeUsesImages(BOOL bUseImages)
{
    m_bUseImages = bUseImages;
    if (!bUseImages || !m_pGrid)
        return;
    for (int row = m_iFixedRowCount; row < m_iRowCount; row++)
        m_pGrid->SetItemImage(row, m_nColumn, 0);
}
