// The grid window: construction, rows and columns, cell storage, items and notifications.
#include "controls/grid/CGridCtrl.h"
#include "controls/grid/GridTextMeasures.h"

#include "controls/grid/GridNotify.h"
#include "platform/ui/ControlClasses.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace
{
// The edit commands of menus and toolbars that the grid handles.
constexpr UINT kIdEditCopy = 0xE122;
constexpr UINT kIdEditCut = 0xE123;
constexpr UINT kIdEditPaste = 0xE125;
constexpr UINT kIdEditSelectAll = 0xE12A;
} // namespace

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_KILLFOCUS()
ON_WM_RBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_IME_CHAR()
ON_WM_SYSKEYDOWN()
ON_WM_SETCURSOR()
ON_WM_SYSCOLORCHANGE()
ON_WM_CAPTURECHANGED()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_INPLACE_CONTROL, OnEndInPlaceEdit)
ON_COMMAND(kIdEditCopy, OnEditCopy)
ON_COMMAND(kIdEditCut, OnEditCut)
ON_COMMAND(kIdEditPaste, OnEditPaste)
ON_COMMAND(kIdEditSelectAll, OnEditSelectAll)
ON_UPDATE_COMMAND_UI(kIdEditCopy, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(kIdEditCut, OnUpdateEditCut)
ON_UPDATE_COMMAND_UI(kIdEditPaste, OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(kIdEditSelectAll, OnUpdateEditSelectAll)
END_MESSAGE_MAP()

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
{
    // The class is registered before any window exists, so Create can name GRIDCTRL_CLASSNAME.
    RegisterGridWindowClass();
    m_pRtcDefault = RUNTIME_CLASS(CGridCell);
    m_nRowsPerWheelNotch = ReadWheelScrollLines();

    m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crWindowColour = ::GetSysColor(COLOR_WINDOW);
    m_cr3DFace = ::GetSysColor(COLOR_3DFACE);
    m_crShadow = ::GetSysColor(COLOR_3DSHADOW);

    // All four default cells start with window-text on 3D-face; only the plain default is then
    // moved to the window colour, so the fixed-row, fixed-column and corner defaults keep the face
    // colour.
    for (CGridDefaultCell* pCell :
         {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef})
    {
        pCell->SetGrid(this);
        pCell->SetTextClr(m_crWindowText);
        pCell->SetBackClr(m_cr3DFace);
    }
    m_cellDefault.SetBackClr(m_crWindowColour);
    m_crGridBkColour = m_crShadow;

    // Rows are set before columns, so SetColumnCount grows rows that already exist. Fixed counts
    // come last because they stamp GVIS_FIXED flags on cells that must already be there.
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);

    SetTitleTipTextClr(CLR_DEFAULT);
    SetTitleTipBackClr(CLR_DEFAULT);
}

CGridCtrl::~CGridCtrl()
{
    // Cell records and objects are freed before the window is destroyed.
    DeleteAllItems();
    if (m_bTitleTips && ::IsWindow(m_TitleTip.GetSafeHwnd()))
        m_TitleTip.DestroyWindow();
    DestroyWindow();
}

BOOL CGridCtrl::RegisterGridWindowClass()
{
    WNDCLASS wndcls;
    // A class that is already registered is reused as it is.
    if (::GetClassInfo(nullptr, GRIDCTRL_CLASSNAME, &wndcls))
        return TRUE;
    wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wndcls.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wndcls.lpszClassName = GRIDCTRL_CLASSNAME;
    return ::RegisterClass(&wndcls);
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!CWnd::Create(GRIDCTRL_CLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    try
    {
        // Every row and column starts at the default cell's size. An allocation failure makes
        // Create return FALSE after the window has been created.
        m_arRowHeights.Assign(m_nRows, UINT(m_cellDefault.GetHeight()));
        m_arColWidths.Assign(m_nCols, UINT(m_cellDefault.GetWidth()));
    }
    catch (const std::bad_alloc&)
    {
        return FALSE;
    }
    PreSubclassWindow();
    UpdateScrollBars();
    return TRUE;
}

void CGridCtrl::PreSubclassWindow()
{
    // The flag stops re-entry while CWnd::PreSubclassWindow or the style change below is running.
    if (m_bInPreSubclass)
        return;
    m_bInPreSubclass = true;
    CWnd::PreSubclassWindow();
    m_TitleTip.SetParentWnd(this);
    if (GetSafeHwnd())
    {
        ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        // A grid attached to a dialog's control knows its size now.
        UpdateScrollBars();
    }
    m_bInPreSubclass = false;
}

// --- Counts -------------------------------------------------------------------------------

BOOL CGridCtrl::IsValid(int nRow, int nCol) const
{
    return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols;
}

BOOL CGridCtrl::IsValid(const CCellRange& range) const
{
    // A range counts only if range.IsValid holds and its maxima lie inside the current row and
    // column counts.
    return range.IsValid() && range.GetMaxRow() < m_nRows && range.GetMaxCol() < m_nCols;
}

BOOL CGridCtrl::SetRowCount(int nRows)
{
    if (nRows == m_nRows)
        return TRUE;
    if (nRows < 0)
        return FALSE;
    // Shrinking below the fixed-row count lowers that count too, and a current cell in a removed
    // row is cleared.
    if (nRows < m_nFixedRows)
        m_nFixedRows = nRows;
    if (m_idCurrentCell.row >= nRows)
        m_idCurrentCell = CCellID();

    try
    {
        // Cells in removed rows are destroyed first, so their states are cleared before resize
        // cuts the rows off.
        for (int row = nRows; row < m_nRows; row++)
            for (int col = 0; col < m_nCols; col++)
                DestroyCell(row, col);
        // nOldRows is the number of rows kept. For example, 10 rows shrunk to 4 keeps 4, while 10
        // grown to 12 keeps 10 and builds 2.
        const int nOldRows = std::min(m_nRows, nRows);
        m_RowData.resize(std::size_t(nOldRows));
        m_arRowHeights.Resize(nRows, UINT(m_cellDefault.GetHeight()));
        m_RowData.reserve(std::size_t(nRows));
        // Every new cell shares one attribute index, which carries the default cell's format.
        const std::uint32_t nAttributes = NewCellAttributes();
        for (int row = nOldRows; row < nRows; row++)
        {
            std::vector<CGridCellRecord> cells;
            cells.reserve(std::size_t(m_nCols));
            for (int col = 0; col < m_nCols; col++)
                AppendNewCell(cells, row, col, nAttributes);
            m_RowData.push_back(std::move(cells));
        }
        m_nRows = nRows;
    }
    catch (const std::bad_alloc&)
    {
        // On allocation failure the count follows the rows actually built, and the heights array
        // is trimmed or zero-padded to match.
        m_nRows = int(m_RowData.size());
        m_arRowHeights.Resize(m_nRows, 0);
        return FALSE;
    }

    SetModified();
    UpdateScrollBars();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    if (nCols == m_nCols)
        return TRUE;
    if (nCols < 0)
        return FALSE;
    m_idTopLeftCell = CCellID();
    if (nCols < m_nFixedCols)
        m_nFixedCols = nCols;
    if (m_idCurrentCell.col >= nCols)
        m_idCurrentCell = CCellID();

    try
    {
        for (int row = 0; row < m_nRows; row++)
            for (int col = nCols; col < m_nCols; col++)
                DestroyCell(row, col);
        // New columns take the fixed-column default's width, while new rows take the plain
        // default's height.
        m_arColWidths.Resize(nCols, UINT(m_cellFixedColDef.GetWidth()));
        const int nOldCols = m_nCols;
        const std::uint32_t nAttributes = NewCellAttributes();
        for (int row = 0; row < m_nRows; row++)
        {
            auto& cells = m_RowData[std::size_t(row)];
            // resize default-constructs the new slots, and NewCell then fills each one.
            cells.resize(std::size_t(nCols));
            for (int col = nOldCols; col < nCols; col++)
                cells[std::size_t(col)] = NewCell(row, col, nAttributes);
        }
        m_nCols = nCols;
    }
    catch (const std::bad_alloc&)
    {
        return FALSE;
    }

    SetModified();
    UpdateScrollBars();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows == m_nFixedRows)
        return TRUE;
    if (nFixedRows < 0)
        return FALSE;
    // The selection and top-left cell are reset before any fixed flags change.
    ResetSelectedRange();
    m_idTopLeftCell = CCellID();
    // Asking for more fixed rows than exist first grows the grid to that many rows.
    if (nFixedRows > m_nRows && !SetRowCount(nFixedRows))
        return FALSE;
    // A current cell that would lie in the fixed rows loses focus through SetFocusCell.
    if (m_idCurrentCell.row < nFixedRows)
        SetFocusCell(-1, -1);

    if (nFixedRows < m_nFixedRows)
    {
        for (int row = nFixedRows; row < m_nFixedRows; row++)
            for (int col = 0; col < m_nCols; col++)
            {
                // Cells that are also in a fixed column stay fixed and keep their colours; only
                // GVIS_FIXEDROW is taken off.
                if (col < m_nFixedCols)
                {
                    SetItemState(row, col, GetItemState(row, col) & ~GVIS_FIXEDROW);
                    continue;
                }
                SetItemState(row, col, GetItemState(row, col) & ~(GVIS_FIXED | GVIS_FIXEDROW));
                // Resetting to CLR_DEFAULT makes the cell take its default cell's colours again.
                SetItemBkColour(row, col, CLR_DEFAULT);
                SetItemFgColour(row, col, CLR_DEFAULT);
            }
    }
    else
    {
        for (int row = m_nFixedRows; row < nFixedRows; row++)
            for (int col = 0; col < m_nCols; col++)
            {
                // Cells joining the fixed rows get both flags and lose any colours of their own.
                SetItemState(row, col, GetItemState(row, col) | GVIS_FIXED | GVIS_FIXEDROW);
                SetItemBkColour(row, col, CLR_DEFAULT);
                SetItemFgColour(row, col, CLR_DEFAULT);
            }
    }
    m_nFixedRows = nFixedRows;
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols == m_nFixedCols)
        return TRUE;
    if (nFixedCols < 0)
        return FALSE;
    if (nFixedCols > m_nCols && !SetColumnCount(nFixedCols))
        return FALSE;
    if (m_idCurrentCell.col < nFixedCols)
        SetFocusCell(-1, -1);
    ResetSelectedRange();
    m_idTopLeftCell = CCellID();

    if (nFixedCols < m_nFixedCols)
    {
        // This mirrors the row case: corner cells keep GVIS_FIXED and lose only GVIS_FIXEDCOL.
        for (int col = nFixedCols; col < m_nFixedCols; col++)
            for (int row = 0; row < m_nRows; row++)
            {
                if (row < m_nFixedRows)
                {
                    SetItemState(row, col, GetItemState(row, col) & ~GVIS_FIXEDCOL);
                    continue;
                }
                SetItemState(row, col, GetItemState(row, col) & ~(GVIS_FIXED | GVIS_FIXEDCOL));
                SetItemBkColour(row, col, CLR_DEFAULT);
                SetItemFgColour(row, col, CLR_DEFAULT);
            }
    }
    else
    {
        for (int col = m_nFixedCols; col < nFixedCols; col++)
            for (int row = 0; row < m_nRows; row++)
            {
                SetItemState(row, col, GetItemState(row, col) | GVIS_FIXED | GVIS_FIXEDCOL);
                SetItemBkColour(row, col, CLR_DEFAULT);
                SetItemFgColour(row, col, CLR_DEFAULT);
            }
    }
    m_nFixedCols = nFixedCols;
    Refresh();
    return TRUE;
}

// --- Inserting and deleting ------------------------------------------------------------------

void CGridCtrl::ClearSelection()
{
    m_PrevSelectedCellMap.clear();
    // All -1 bounds mean no selection; the saved previous selection is dropped as well.
    SetSelectedRange(-1, -1, -1, -1);
}

int CGridCtrl::InsertColumn(LPCTSTR strHeading, UINT nFormat, int nColumn)
{
    // A negative nColumn appends. Otherwise the column must lie between the fixed-column count and
    // m_nCols inclusive, so it never lands among the fixed columns.
    if (nColumn >= 0 && (nColumn < m_nFixedCols || nColumn > m_nCols))
        return -1;
    m_idTopLeftCell = CCellID();
    ClearSelection();
    // A grid without rows gets one, so the heading has a row 0 to go in.
    if (m_nRows < 1 && !SetRowCount(1))
        return -1;

    const int nIndex = (nColumn < 0 || nColumn == m_nCols) ? m_nCols : nColumn;
    try
    {
        // The width starts at 0 and is set from the heading once the cells exist.
        m_arColWidths.Insert(nIndex, 0);
        const std::uint32_t nAttributes = NewCellAttributes();
        for (int row = 0; row < m_nRows; row++)
        {
            auto& cells = m_RowData[std::size_t(row)];
            cells.insert(cells.begin() + nIndex, NewCell(row, nIndex, nAttributes));
        }
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    m_nCols++;
    // Object cells right of the new column learn their new numbers; for example, inserting at 2
    // renumbers from column 3.
    RenumberCells(0, nIndex + 1);

    SetItemText(0, nIndex, strHeading);
    for (int row = 0; row < m_nRows; row++)
        SetItemFormat(row, nIndex, nFormat);
    // The width is the heading's text extent clamped at 0; for example, a heading 57 pixels wide
    // gives width 57.
    m_arColWidths.Set(nIndex, UINT(std::max(0L, long(GetTextExtent(0, nIndex, strHeading).cx))));

    // The current cell shifts right with the cells, so it still names the same cell.
    if (m_idCurrentCell.col >= nIndex)
        m_idCurrentCell.col++;

    UpdateScrollBars();
    SetModified();
    return nIndex;
}

int CGridCtrl::InsertRow(LPCTSTR strHeading, int nRow)
{
    return InsertRows(nRow, 1, strHeading);
}

int CGridCtrl::InsertRows(int nRow, int nCount, LPCTSTR strHeading)
{
    // A negative nRow appends. Otherwise nRow must be an existing non-fixed row, so unlike
    // InsertColumn an index of m_nRows is refused.
    if (nCount < 1 || (nRow >= 0 && (nRow < m_nFixedRows || nRow >= m_nRows)))
        return -1;
    m_idTopLeftCell = CCellID();
    ClearSelection();
    if (m_nCols < 1 && !SetColumnCount(1))
        return -1;

    const int nIndex = nRow < 0 ? m_nRows : nRow;
    try
    {
        m_arRowHeights.Insert(nIndex, nCount, 0);
        const std::uint32_t nAttributes = NewCellAttributes();
        // The new rows are built apart and then moved into m_RowData with one insert.
        std::vector<std::vector<CGridCellRecord>> rows(static_cast<std::size_t>(nCount));
        for (int i = 0; i < nCount; i++)
        {
            rows[std::size_t(i)].reserve(std::size_t(m_nCols));
            for (int col = 0; col < m_nCols; col++)
                AppendNewCell(rows[std::size_t(i)], nIndex + i, col, nAttributes);
        }
        m_RowData.insert(m_RowData.begin() + nIndex, std::make_move_iterator(rows.begin()),
                         std::make_move_iterator(rows.end()));
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    m_nRows += nCount;
    // Only rows below the inserted block need new coordinates, because the new cells were built
    // with theirs.
    RenumberCells(nIndex + nCount, 0);

    // An empty or null heading gives each new row the fixed-row default's height. Otherwise the
    // height is the heading's measured extent in column 0.
    const bool bEmpty = !strHeading || !*strHeading;
    for (int row = nIndex; row < nIndex + nCount; row++)
    {
        SetItemText(row, 0, strHeading);
        m_arRowHeights.Set(row, UINT(bEmpty ? m_cellFixedRowDef.GetHeight()
                                            : std::max(0L, long(KeptTextExtent(row, 0, strHeading).cy))));
    }

    // The current cell moves down with the rows it was on.
    if (m_idCurrentCell.row >= nIndex)
        m_idCurrentCell.row += nCount;

    UpdateScrollBars();
    SetModified();
    return nIndex;
}

BOOL CGridCtrl::DeleteColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= m_nCols)
        return FALSE;
    ClearSelection();
    for (int row = 0; row < m_nRows; row++)
    {
        // Each row's cell is destroyed before it is erased from the row.
        DestroyCell(row, nColumn);
        auto& cells = m_RowData[std::size_t(row)];
        cells.erase(cells.begin() + nColumn);
    }
    m_arColWidths.Erase(nColumn);
    m_nCols--;
    // Deleting a fixed column lowers the fixed count by one.
    if (nColumn < m_nFixedCols)
        m_nFixedCols--;
    RenumberCells(0, nColumn);

    if (m_idCurrentCell.col == nColumn)
        m_idCurrentCell = CCellID();
    else if (m_idCurrentCell.col > nColumn)
        m_idCurrentCell.col--;

    m_idTopLeftCell = CCellID();
    UpdateScrollBars();
    SetModified();
    return TRUE;
}

BOOL CGridCtrl::DeleteRow(int nRow)
{
    return DeleteRows(nRow, 1);
}

BOOL CGridCtrl::DeleteRows(int nRow, int nCount)
{
    // Spans running past the end are refused; for example, with 10 rows, nRow 8 and nCount 3 fails
    // because 8 > 10 - 3.
    if (nRow < 0 || nCount < 1 || nRow > m_nRows - nCount)
        return FALSE;
    ClearSelection();
    for (int row = nRow; row < nRow + nCount; row++)
        for (int col = 0; col < m_nCols; col++)
            DestroyCell(row, col);
    m_RowData.erase(m_RowData.begin() + nRow, m_RowData.begin() + nRow + nCount);
    m_arRowHeights.Erase(nRow, nCount);
    m_nRows -= nCount;
    if (nRow < m_nFixedRows)
        m_nFixedRows -= std::min(nCount, m_nFixedRows - nRow);
    RenumberCells(nRow, 0);

    // A current cell inside the deleted span is cleared, and one below it moves up by nCount.
    if (m_idCurrentCell.row >= nRow && m_idCurrentCell.row < nRow + nCount)
        m_idCurrentCell = CCellID();
    else if (m_idCurrentCell.row >= nRow + nCount)
        m_idCurrentCell.row -= nCount;

    m_idTopLeftCell = CCellID();
    UpdateScrollBars();
    SetModified();
    return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows()
{
    ClearSelection();
    // Drawing is off while rows are deleted from the bottom up, so the indices still to delete do
    // not move. The old flag is then restored and the grid refreshed once.
    const bool bDrawing = m_bAllowDraw;
    m_bAllowDraw = FALSE;
    for (int row = m_nRows - 1; row >= m_nFixedRows; row--)
        DeleteRow(row);
    m_bAllowDraw = bDrawing;
    UpdateScrollBars();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::DeleteAllItems()
{
    ClearSelection();
    m_arColWidths.Clear();
    m_arRowHeights.Clear();
    for (int row = 0; row < m_nRows; row++)
        for (int col = 0; col < m_nCols; col++)
            DestroyCell(row, col);
    m_RowData.clear();
    m_idCurrentCell = CCellID();
    m_idTopLeftCell = CCellID();
    // The fixed counts are zeroed along with everything else.
    m_nRows = m_nFixedRows = m_nCols = m_nFixedCols = 0;
    UpdateScrollBars();
    SetModified();
    return TRUE;
}

void CGridCtrl::RenumberCells(int nFromRow, int nFromCol)
{
    // Only object cells store coordinates; plain records get theirs from their position when they
    // are read.
    for (int row = nFromRow; row < m_nRows; row++)
    {
        auto& cells = m_RowData[std::size_t(row)];
        for (int col = nFromCol; col < int(cells.size()); col++)
            if (CGridCellBase* pCell = cells[std::size_t(col)].GetObject())
                pCell->SetCoords(row, col);
    }
}

// --- Cells --------------------------------------------------------------------------------------

CGridCellRecord* CGridCtrl::CellRecord(int nRow, int nCol) const
{
    // Both the counts and the actual vectors are checked, so a row shorter than m_nCols yields
    // null rather than a bad index.
    if (!IsValid(nRow, nCol) || std::size_t(nRow) >= m_RowData.size())
        return nullptr;
    auto& cells = m_RowData[std::size_t(nRow)];
    return std::size_t(nCol) < cells.size() ? &cells[std::size_t(nCol)] : nullptr;
}

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const
{
    // A plain record is turned into a lasting object on first use, and later calls return that
    // same object. GetExistingCell and CellToUse read without creating one.
    CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return nullptr;
    if (CGridCellBase* pCell = pRecord->GetObject())
        return pCell;
    return MakeCellObject(nRow, nCol);
}

CGridCellBase* CGridCtrl::GetExistingCell(int nRow, int nCol) const
{
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    return pRecord ? pRecord->GetObject() : nullptr;
}

void CGridCtrl::FillFromRecord(CGridCell& cell, const CGridCellRecord& record, int nRow, int nCol) const
{
    // The record's shared attribute set is spread into a full cell, and unset values keep their -1
    // or CLR_DEFAULT markers.
    const CGridAttributeSets::Attributes& attributes = m_attributeSets.Get(record.GetAttributes());
    cell.SetGrid(const_cast<CGridCtrl*>(this));
    cell.SetCoords(nRow, nCol);
    cell.SetState(record.GetState());
    cell.SetText(record.GetText());
    cell.SetFormat(attributes.nFormat);
    cell.SetTextClr(attributes.crFgClr);
    cell.SetBackClr(attributes.crBkClr);
    cell.SetFont(attributes.bFont ? &attributes.lfFont : nullptr);
    cell.SetMargin(attributes.nMargin);
    cell.SetImage(attributes.nImage);
    cell.SetData(attributes.lParam);
    cell.SetMaxTextWidth(attributes.nMaxTextWidth);
}

CGridCellBase* CGridCtrl::CellToUse(int nRow, int nCol, CGridCell& scratch) const
{
    // A plain record is read through a scratch cell the caller owns. The pointer is good only
    // while scratch lives and the record is unchanged.
    const CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    if (!pRecord)
        return nullptr;
    if (CGridCellBase* pCell = pRecord->GetObject())
        return pCell;
    FillFromRecord(scratch, *pRecord, nRow, nCol);
    return &scratch;
}

CGridCellBase* CGridCtrl::MakeCellObject(int nRow, int nCol) const
{
    CGridCellRecord* pRecord = CellRecord(nRow, nCol);
    auto* pCell = new CGridCell;
    FillFromRecord(*pCell, *pRecord, nRow, nCol);
    // The kept value is handed over before SetObject, because SetObject clears the record's text
    // storage.
    pCell->KeepValue(pRecord->GetKeptValue(), pRecord->GetKeptValueText());
    pRecord->SetObject(pCell);
    return pCell;
}

BOOL CGridCtrl::SetCellType(int nRow, int nCol, const CRuntimeClass* pRuntimeClass)
{
    if (!IsValid(nRow, nCol) || !pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    auto* pNewCell = static_cast<CGridCellBase*>(pRuntimeClass->CreateObject());
    if (!pNewCell)
        return FALSE;
    CGridCell scratch;
    if (const CGridCellBase* pOldCell = CellToUse(nRow, nCol, scratch))
    {
        // The new cell copies the current one, whether an object or a scratch fill, along with its
        // kept value. SetObject then deletes any old object.
        pNewCell->CopyFrom(*pOldCell);
        CString value, forText;
        if (GetItemKeptValue(nRow, nCol, value, forText))
            pNewCell->KeepValue(value, forText);
    }
    else
        pNewCell->SetGrid(this);
    pNewCell->SetCoords(nRow, nCol);
    CellRecord(nRow, nCol)->SetObject(pNewCell);
    return TRUE;
}

BOOL CGridCtrl::SetDefaultCellType(const CRuntimeClass* pRuntimeClass)
{
    if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    // Only cells made after this call use the new class.
    m_pRtcDefault = pRuntimeClass;
    return TRUE;
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const
{
    // const_cast lets a const grid hand out its default cells.
    auto* self = const_cast<CGridCtrl*>(this);
    if (bFixedRow && bFixedCol)
        return &self->m_cellFixedRowColDef;
    if (bFixedRow)
        return &self->m_cellFixedRowDef;
    if (bFixedCol)
        return &self->m_cellFixedColDef;
    return &self->m_cellDefault;
}

std::uint32_t CGridCtrl::NewCellAttributes()
{
    CGridAttributeSets::Attributes attributes;
    attributes.nFormat = m_cellDefault.GetFormat();
    const std::int64_t nIndex = m_attributeSets.Find(attributes);
    // When no attribute index is left, new cells fall back to set 0, the all-default set.
    return nIndex < 0 ? 0 : std::uint32_t(nIndex);
}

DWORD CGridCtrl::NewCellState(int nRow, int nCol) const
{
    DWORD nState = 0;
    // A corner cell gets all three flags; for example, row 0 and column 0 with one fixed row and
    // one fixed column get GVIS_FIXED, GVIS_FIXEDROW and GVIS_FIXEDCOL.
    if (nRow < m_nFixedRows)
        nState |= GVIS_FIXED | GVIS_FIXEDROW;
    if (nCol < m_nFixedCols)
        nState |= GVIS_FIXED | GVIS_FIXEDCOL;
    return nState;
}

void CGridCtrl::AppendNewCell(std::vector<CGridCellRecord>& cells, int nRow, int nCol, std::uint32_t nAttributes)
{
    // With the default CGridCell type, cells are light records built in place; any other type gets
    // an object through NewCell.
    if (m_pRtcDefault == RUNTIME_CLASS(CGridCell))
        cells.emplace_back(NewCellState(nRow, nCol), nAttributes);
    else
        cells.push_back(NewCell(nRow, nCol, nAttributes));
}

CGridCellRecord CGridCtrl::NewCell(int nRow, int nCol, std::uint32_t nAttributes)
{
    if (m_pRtcDefault == RUNTIME_CLASS(CGridCell))
        return CGridCellRecord(NewCellState(nRow, nCol), nAttributes);
    CGridCellRecord record;
    // When CreateCell fails, the record stays empty inline text.
    if (CGridCellBase* pCell = CreateCell(nRow, nCol))
        record.SetObject(pCell);
    return record;
}

CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol)
{
    if (!m_pRtcDefault || !m_pRtcDefault->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return nullptr;
    auto* pCell = static_cast<CGridCellBase*>(m_pRtcDefault->CreateObject());
    if (!pCell)
        return nullptr;
    pCell->SetGrid(this);
    pCell->SetCoords(nRow, nCol);
    DWORD nState = 0;
    if (nRow < m_nFixedRows)
        nState |= GVIS_FIXED | GVIS_FIXEDROW;
    if (nCol < m_nFixedCols)
        nState |= GVIS_FIXED | GVIS_FIXEDCOL;
    pCell->SetState(nState);
    // Object cells take the default cell's format directly rather than an attribute index.
    pCell->SetFormat(m_cellDefault.GetFormat());
    return pCell;
}

void CGridCtrl::MoveCell(int nFromRow, int nFromCol, int nToRow, int nToCol)
{
    CGridCellRecord* pFrom = CellRecord(nFromRow, nFromCol);
    CGridCellRecord* pTo = CellRecord(nToRow, nToCol);
    if (!pFrom || !pTo || pFrom == pTo)
        return;
    // The source's state is saved, its selected flag cleared and the target's state zeroed before
    // the move. The saved state, selected flag included, is then set on the target.
    const UINT nState = GetItemState(nFromRow, nFromCol);
    SetItemState(nFromRow, nFromCol, nState & ~GVIS_SELECTED);
    SetItemState(nToRow, nToCol, 0);
    *pTo = std::move(*pFrom);
    // An object cell moves with its record and is given its new coordinates.
    if (CGridCellBase* pCell = pTo->GetObject())
        pCell->SetCoords(nToRow, nToCol);
    SetItemState(nToRow, nToCol, nState);
}

void CGridCtrl::DestroyCell(int nRow, int nCol)
{
    // The state is cleared through SetItemState before the record is replaced by an empty one.
    SetItemState(nRow, nCol, 0);
    if (CGridCellRecord* pRecord = CellRecord(nRow, nCol))
        *pRecord = CGridCellRecord();
}

// --- Items -----------------------------------------------------------------------------------------

BOOL CGridCtrl::SetItem(const GridItem* pItem)
{
    // An item naming a bad cell changes nothing. Fields are then applied in the order below, so
    // GVIF_STATE lands after text, data and image.
    if (!pItem || !CellRecord(pItem->row, pItem->col))
        return FALSE;
    const int nRow = pItem->row, nCol = pItem->col;
    SetModified(TRUE, nRow, nCol);
    if (pItem->mask & GVIF_TEXT)
        StoreText(nRow, nCol, pItem->strText);
    if (pItem->mask & GVIF_PARAM)
        SetItemData(nRow, nCol, pItem->lParam);
    if (pItem->mask & GVIF_IMAGE)
        SetItemImage(nRow, nCol, pItem->iImage);
    if (pItem->mask & GVIF_STATE)
        SetItemState(nRow, nCol, pItem->nState);
    if (pItem->mask & GVIF_FORMAT)
        SetItemFormat(nRow, nCol, pItem->nFormat);
    if (pItem->mask & GVIF_BKCLR)
        SetItemBkColour(nRow, nCol, pItem->crBkClr);
    if (pItem->mask & GVIF_FGCLR)
        SetItemFgColour(nRow, nCol, pItem->crFgClr);
    if (pItem->mask & GVIF_FONT)
        SetItemFont(nRow, nCol, &pItem->lfFont);
    if (pItem->mask & GVIF_MARGIN)
        SetItemMargin(nRow, nCol, pItem->nMargin);
    return TRUE;
}

BOOL CGridCtrl::GetItem(GridItem* pItem)
{
    if (!pItem)
        return FALSE;
    // A scratch cell keeps a plain record from being turned into an object, while the text comes
    // from GetItemText.
    CGridCell scratch;
    const CGridCellBase* pCell = CellToUse(pItem->row, pItem->col, scratch);
    if (!pCell)
        return FALSE;
    if (pItem->mask & GVIF_TEXT)
        pItem->strText = GetItemText(pItem->row, pItem->col);
    if (pItem->mask & GVIF_IMAGE)
        pItem->iImage = pCell->GetImage();
    if (pItem->mask & GVIF_PARAM)
        pItem->lParam = pCell->GetData();
    if (pItem->mask & GVIF_STATE)
        pItem->nState = pCell->GetState();
    if (pItem->mask & GVIF_FORMAT)
        pItem->nFormat = pCell->GetFormat();
    if (pItem->mask & GVIF_BKCLR)
        pItem->crBkClr = pCell->GetBackClr();
    if (pItem->mask & GVIF_FGCLR)
        pItem->crFgClr = pCell->GetTextClr();
    // The font is copied only when the cell has its own; otherwise lfFont keeps whatever the
    // caller put there.
    if ((pItem->mask & GVIF_FONT) && pCell->GetFont())
        pItem->lfFont = *pCell->GetFont();
    if (pItem->mask & GVIF_MARGIN)
        pItem->nMargin = pCell->GetMargin();
    return TRUE;
}

// --- Notifications ------------------------------------------------------------------------------

LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage) const
{
    // With no window there is no one to notify, and 0 is returned.
    if (!::IsWindow(GetSafeHwnd()))
        return 0;
    GridNotify nm;
    nm.hdr.hwndFrom = GetSafeHwnd();
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = UINT(nMessage);
    nm.iRow = nRow;
    nm.iColumn = nCol;

    // The owner comes before the parent, and 0 is returned when neither is a live window.
    CWnd* pTarget = GetOwner();
    if (!pTarget)
        pTarget = GetParent();
    if (!pTarget || !::IsWindow(pTarget->GetSafeHwnd()))
        return 0;
    // SendMessage is synchronous, so the stack-held nm stays alive for the whole handler call.
    return pTarget->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}
