/*
 * Shows the project's input sheet as a tree grid (rooms at level 2, walls at 3, openings at 4) and
 * edits or adds elements through room, wall and opening dialogs that act on the shared model at
 * its cursor. LoadSheet fills model and grid and keeps, per cell whose shown text differs from
 * what is stored or taken, a KeptCell reached through the row's column-0 item data. While a cell
 * still shows its loaded text, the kept values feed SaveInputSheet and RebuildModelFromGrid. OK
 * saves; Cancel reloads the stored sheet into the model.
 */
#include "heatloss/dialogs/CDataGridDialog.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "controls/grid/CGridCellBase.h"
#include "controls/grid/GridNotify.h"
#include "datalib/CData.h"
#include "datalib/StoredCellValue.h"
#include "datalib/StoredColumnCells.h"
#include "heatloss/ElementRowTexts.h"
#include "heatloss/InputSheet.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/InputSheetStore.h"
#include "heatloss/ModelCapacity.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"
#include "heatloss/dialogs/CDataMeneni.h"
#include "heatloss/dialogs/CRoom.h"
#include "heatloss/dialogs/CWall.h"
#include "heatloss/dialogs/CWindow.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/FieldTexts.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/core/MessageBox.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace
{
constexpr COLORREF kCellBackground = RGB(255, 255, 249);
constexpr COLORREF kTreeLines = RGB(0, 0, 255);
// White pixels of the level bitmap are the image list's mask colour.
constexpr COLORREF kImageMask = RGB(255, 255, 255);
constexpr UINT kElementCellFormat = DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER;

CString StringText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDataGridDialog, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_SHOW_BUILDING, IDC_SHOW_OPENINGS, OnShowLevel)
ON_BN_CLICKED(IDC_BULK_CHANGE, OnBulkChange)
ON_NOTIFY(GVN_DBLCLK, IDC_DATA_GRID, OnGridDblClick)
ON_NOTIFY(GVN_RCLICK, IDC_DATA_GRID, OnGridRClick)
END_MESSAGE_MAP()

CDataGridDialog::CDataGridDialog(CWnd* parent) : CDialog(IDD_DATA_GRID, parent), m_model(ProjectModel::Instance())
{
    // Deleting a branch rebuilds the whole model from the rows left in the grid, so the model's
    // counts follow the grid.
    m_Grid.m_onBranchDeleted = [this](int) { RebuildModelFromGrid(); };
    // The editors are kept as callables returning the dialog's result; throughout this class only
    // 1 counts as a confirmed edit.
    m_editRoom = [this] { return EditRoom(m_model); };
    m_editWall = [this](double length, double width, double height)
    { return EditWall(m_model, length, width, height); };
    m_editOpening = [this] { return EditOpening(m_model); };
    m_bulkChange = [](CDataGridCtrl& grid)
    {
        CDataMeneni dialog;
        dialog.m_pGrid = &grid;
        return int(dialog.DoModal());
    };
}

BOOL CDataGridDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    CreateGrid();
    m_bLoaded = LoadSheet();
    // In load-only mode the dialog ends at once: IDCANCEL when the sheet loaded, IDABORT when it
    // did not.
    if (m_bLoadOnly)
    {
        EndDialog(m_bLoaded ? IDCANCEL : IDABORT);
        return TRUE;
    }
    // A sheet that failed to load cannot be saved: OK is disabled and OnOK refuses as well.
    if (!m_bLoaded)
        GetDlgItem(IDOK)->EnableWindow(FALSE);
    CenterWindow();
    CreateToolTips();
    return TRUE;
}

void CDataGridDialog::CreateGrid()
{
    ReplacePlaceholderByGrid(*this, IDC_DATA_GRID, m_Grid);
    m_ImageList.Create(IDB_INPUT_LEVELS, 16, 1, kImageMask);
    m_Grid.SetImageList(&m_ImageList);
    m_Grid.SetEditable(FALSE);
    m_Grid.EnableDragAndDrop(FALSE);
    m_Grid.SetRowSelectMode(TRUE);
    m_Grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kCellBackground);
}

// The grid's columns are the sheet's own, in its order, behind the row-number column "#".
bool CDataGridDialog::LoadSheet()
{
    CData data;
    // A project table that cannot be opened leaves the grid empty and m_bLoaded false.
    if (OpenWorkbookTable(data, AppSettings::Get().CurrentProjectPath(), InputSheet::TableName(), "") != 0)
        return false;
    InputSheet sheet;
    sheet.Read(data);
    // The cells as read, to tell those the loading changes: kept only for a table to be stored.
    const InputSheet asRead = m_bLoadOnly ? InputSheet() : sheet;
    // The table shows the air exchanges as the model takes them, and stores them so.
    const HeatLossMessage rounded = TakeAirExchangeFractions(sheet);
    // A number outside its range is loaded as stored, to be put right here; the user is told.
    const HeatLossMessage refused = LoadInputSheet(sheet, m_model, StoredValues::AsStored);
    // A refused load closes the table and returns before the grid gets any rows.
    if (!refused.IsEmpty())
    {
        data.CloseTable();
        data.Close();
        refused.Show(GetSafeHwnd());
        return false;
    }
    // The three notices are shown in turn, and only when the grid is to be shown.
    if (!m_bLoadOnly)
        for (const HeatLossMessage& told : {rounded, FirstStoredValueOutOfRange(sheet), IncompleteRooms(sheet)})
            if (!told.IsEmpty())
                told.Show(GetSafeHwnd());
    const int rows = int(sheet.rows.size());
    const int columns = data.m_nColCount;
    // Row 0 and column 0 are fixed headers, so sheet row r is grid row r+1 and sheet column c is
    // grid column c+1.
    m_Grid.SetRowCount(rows + 1);
    m_Grid.SetColumnCount(columns + 1);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetFixedColumnCount(1);
    m_Grid.m_aColumnNames.RemoveAll();
    m_Grid.SetItemText(0, 0, "#");
    for (int c = 0; c < columns; ++c)
    {
        m_Grid.SetItemText(0, c + 1, data.m_aColNames[c]);
        m_Grid.SetItemFormat(0, c + 1, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        m_Grid.m_aColumnNames.Add(data.m_aColNames[c]);
    }
    // Grid column 1 (sheet column 0) takes its stored cells from the sheet's number column
    // wherever it stands; the index is -1 when the sheet has none.
    const int numberColumn = data.GetColIndex(InputSheet::ColumnName(InputSheet::Number), 0);
    // The sheet's columns that the input sheet read, with their cells as it read them (the air
    // exchanges as the model takes them); the others are read here.
    std::vector<int> readColumns(std::size_t(std::max(columns, 0)), -1);
    for (int k = 0; k < InputSheet::Format; ++k)
        if (const int index = data.GetColIndex(InputSheet::ColumnName(InputSheet::Column(k)), 0); index >= 0)
            readColumns[std::size_t(index)] = k;
    // The cells as the sheet holds them, by grid column, for a table to be stored.
    std::vector<std::vector<StoredCellValue>> held(std::size_t(std::max(columns, 0)));
    // In load-only mode nothing is held, so asHeld below is false for every cell.
    for (int c = 0; c < columns && !m_bLoadOnly; ++c)
        if (const int source = c == 0 ? numberColumn : c; source >= 0)
            held[std::size_t(c)] = StoredColumnCells::OfColumn(data, source, rows);
    CString text;
    m_keptRows.clear();
    for (int r = 0; r < rows; ++r)
    {
        m_Grid.SetItemTextFmt(r + 1, 0, "%ld", long(r + 1));
        const int level = sheet.LevelOf(r);
        for (int c = 0; c < columns; ++c)
        {
            text.Empty();
            const int source = c == 0 ? numberColumn : c;
            const int read = source >= 0 ? readColumns[std::size_t(source)] : -1;
            CString stored;
            CString taken;
            std::vector<StoredCellValue>& columnHeld = held[std::size_t(c)];
            // A cell can be kept as held only when its column has a held cell for this row.
            bool asHeld = std::size_t(r) < columnHeld.size();
            if (read >= 0)
            {
                const CString& cell = sheet.rows[std::size_t(r)][read];
                // The sheet's first row gets no field, so its texts are shown as read.
                const std::optional<InputField> field = r > 0 ? FieldOfCell(level, read) : std::nullopt;
                text = field ? ShownStoredCell(*field, cell) : cell;
                // A field that is not a whole number and whose shown text differs from the cell
                // stores the cell's own text; otherwise the shown text is stored.
                stored = field && !IsWholeNumber(*field) && text != cell ? cell : text;
                // A value the loading changed (a whole number taken, an air exchange rounded)
                // is stored as the table shows it; a formula's stays the designer's formula.
                asHeld = asHeld && (stored == asRead.rows[std::size_t(r)][read] ||
                                    columnHeld[std::size_t(r)].HoldsFormula());
                taken = stored;
                // A formula's error in a column of texts shows as a spreadsheet shows it and is
                // stored back as that error; the model takes the empty text.
                if (const auto error = sheet.textErrors.find({r, read}); error != sheet.textErrors.end())
                {
                    text = error->second;
                    stored = text;
                }
            }
            else if (source >= 0)
            {
                // A column the sheet does not read (the row's format) as the other texts: a
                // formula's error there shows as a spreadsheet shows it and is stored back as that
                // error; the model takes the empty text.
                bool formulaError = false;
                const bool textColumn = InputSheet::IsTextColumnIndex(data, source);
                InputSheet::ReadCell(data, source, textColumn, text, formulaError, r);
                stored = text;
                // In a text column whose formula failed, the model takes an empty text while the
                // grid and the store keep the error text.
                taken = formulaError && textColumn ? CString() : text;
            }
            m_Grid.SetItemText(r + 1, c + 1, text);
            // What the cell keeps takes its texts and its cell as held, which serve nothing after.
            StoredCellValue cellHeld = asHeld ? std::move(columnHeld[std::size_t(r)]) : StoredCellValue();
            // A KeepCell entry is made only when something differs from the shown text or a held
            // cell must be kept.
            if (stored != text || taken != text || cellHeld.IsKept())
                KeepCell(r + 1, c + 1, {std::move(stored), std::move(text), std::move(taken), std::move(cellHeld)});
            m_Grid.SetItemFormat(r + 1, c + 1, DT_RIGHT);
        }
    }
    data.CloseTable();
    data.Close();
    std::vector<BYTE> levels;
    for (int r = 0; r < rows; ++r)
        levels.push_back(BYTE(sheet.LevelOf(r)));
    // The tree is set up only for a sheet with rows, each level byte being that row's level in the
    // sheet.
    if (rows > 0)
        m_Grid.m_TreeColumn.TreeSetup(&m_Grid, CDataGridCtrl::TreeColumn, rows, 1, levels.data(), TRUE, FALSE);
    FinishGrid();
    return true;
}

void CDataGridDialog::FinishGrid()
{
    m_Grid.m_TreeColumn.SetTreeLineColor(kTreeLines);
    m_Grid.SetLevelImages(4);
    // Only called when the grid has data rows below its header.
    if (m_Grid.GetRowCount() > 1)
        m_Grid.m_TreeColumn.TreeDisplayOutline(255);
    m_Grid.AutoSizeColumns();
    m_Grid.ApplyColumnFormats(FALSE);
    m_Grid.Invalidate();
}

void CDataGridDialog::CreateToolTips()
{
    m_ToolTip.Create(this);
    const struct
    {
        int control;
        UINT text;
    } tips[] = {{IDC_DATA_GRID, IDS_TIP_GRID},          {IDC_SHOW_BUILDING, IDS_TIP_BUILDING},
                {IDC_SHOW_ROOMS, IDS_TIP_ROOM},         {IDC_SHOW_WALLS, IDS_TIP_WALL},
                {IDC_SHOW_OPENINGS, IDS_TIP_OPENING},   {IDC_BULK_CHANGE, IDS_TIP_BULK_CHANGE},
                {IDOK, IDS_TIP_OK},                     {IDCANCEL, IDS_TIP_CANCEL}};
    for (const auto& tip : tips)
        if (CWnd* control = GetDlgItem(tip.control))
            m_ToolTip.AddTool(control, StringText(tip.text));
    m_ToolTip.Activate(TRUE);
}

BOOL CDataGridDialog::PreTranslateMessage(MSG* pMsg)
{
    // Every message is relayed to the tooltip control before the dialog handles it.
    m_ToolTip.RelayEvent(pMsg);
    // Enter moves on; only a click on "&OK" (or Enter on it) stores and closes.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
    {
        CWnd* focus = CWnd::GetFocus();
        if (!focus || focus->GetDlgCtrlID() != IDOK)
        {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

RowLevel CDataGridDialog::Levels() const
{
    // The callable reads the live grid, so it sees rows added or removed after it is made; it must
    // not outlive the dialog.
    return [this](int row) { return m_Grid.GetRowLevel(row); };
}

void CDataGridDialog::LocateRoom(int row)
{
    // Row 0 is the header row and locates nothing; the cursor stays as it was.
    if (row < 1)
        return;
    m_model.Cursor.room = LocateRow(Levels(), row).room;
}

void CDataGridDialog::LocateWall(int row)
{
    if (row < 1)
        return;
    const InputCursor found = LocateRow(Levels(), row);
    m_model.Cursor.room = found.room;
    m_model.Cursor.wall = found.wall;
}

void CDataGridDialog::LocateOpening(int row)
{
    // Unlike LocateRoom and LocateWall, this sets the whole cursor, opening included.
    if (row >= 1)
        m_model.Cursor = LocateRow(Levels(), row);
}

int CDataGridDialog::FindInsertRow(int level, int row) const
{
    return ::FindInsertRow(Levels(), level, row, m_Grid.GetRowCount());
}

int CDataGridDialog::GridColumnOf(const CString& name) const
{
    // Columns are found by header text; a name not in the header row gives -1, which callers skip
    // by testing for below 1.
    for (int c = 1; c < m_Grid.GetColumnCount(); ++c)
        if (m_Grid.GetItemText(0, c) == name)
            return c;
    return -1;
}

void CDataGridDialog::SetElementRow(BOOL insert, int row, int level, const InputSheet::Row* before)
{
    const int rowCount = m_Grid.GetRowCount();
    // A row up to rowCount+1 is accepted so that inserting at the end works; InsertTreeBranch gets
    // -1 for any row at or past the end.
    if (row < 0 || row > rowCount + 1)
        return;
    if (insert)
    {
        const BYTE levels[] = {BYTE(level)};
        row = m_Grid.m_TreeColumn.InsertTreeBranch(levels, 1, row < rowCount ? row : -1, TRUE);
        if (row < 0)
            return;
        m_Grid.SetItemTextFmt(row, 0, "%ld", long(m_Grid.GetRowCount() - 1));
    }
    else
    {
        // An edit refuses a row whose level differs from the expected one, so a stale row index
        // cannot overwrite another element.
        if (m_Grid.GetRowLevel(row) != level)
        {
            MessageBox(GetSafeHwnd(), StringText(IDS_INPUT_LEVEL_MISMATCH), AppSettings::Get().ErrorCaption(),
                       MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        m_Grid.SetItemTextFmt(row, 0, "%ld", long(row));
    }
    // Level 1 rows get no texts from the model; only rooms, walls and openings are written.
    if (level > 1)
        WriteRowTexts(row, level, before);
    m_Grid.ApplyCellFormat(row, FALSE, GridColumnOf("Format"), "");
    m_Grid.EnsureVisible(row, 1);
    m_Grid.Invalidate();
}

InputSheet::Row CDataGridDialog::ModelTexts(int level) const
{
    const InputCursor& at = m_model.Cursor;
    // Any level other than 2 or 3 is taken as an opening.
    return level == 2   ? RoomRowTexts(m_model, at.room)
           : level == 3 ? WallRowTexts(m_model, at.room, at.wall)
                        : OpeningRowTexts(m_model, at.room, at.wall, at.opening);
}

void CDataGridDialog::WriteRowTexts(int row, int level, const InputSheet::Row* before)
{
    const InputSheet::Row texts = ModelTexts(level);
    for (int k = 0; k < InputSheet::ColumnCount; ++k)
    {
        const int column = GridColumnOf(InputSheet::ColumnName(InputSheet::Column(k)));
        if (column < 1)
            continue;
        // A value the edit left as the model held it keeps the cell as the project stored it (a
        // text the model did not take, a formula's error, a number's own notation); a wall's
        // place among its room's walls, the program's own mark in "délka spáry", is written anew.
        const bool wallSlot = level == InputSheet::WallLevel && k == InputSheet::JointLength;
        if (!before || wallSlot || (*before)[k] != texts[k])
            m_Grid.SetItemText(row, column, texts[k]);
        // Column 1 is left-aligned; every other element cell is right-aligned with an ellipsis.
        m_Grid.SetItemFormat(row, column, column == 1 ? DT_LEFT | DT_SINGLELINE | DT_VCENTER : kElementCellFormat);
    }
    // The image index is the level plus 10, e.g. a wall row (level 3) gets image 13.
    m_Grid.SetItemImage(row, CDataGridCtrl::TreeColumn, level + 10);
    // Every cell of the row, number column included, becomes read-only.
    for (int column = 0; column < m_Grid.GetColumnCount(); ++column)
        m_Grid.SetItemState(row, column, m_Grid.GetItemState(row, column) | GVIS_READONLY);
}

// Visits each wall row of the room whose rows follow row with the model's cursor on its wall.
template <class Visit> void CDataGridDialog::ForEachWallRow(int row, Visit&& visit)
{
    int wall = 0;
    for (int r = row; r < m_Grid.GetRowCount(); ++r)
    {
        const int level = m_Grid.GetRowLevel(r);
        // The walk stops at the next room or level 1 row and skips opening rows, so the walls are
        // numbered 1, 2, and so on in grid order.
        if (level <= 2)
            break;
        if (level != 3)
            continue;
        m_model.Cursor.wall = ++wall;
        visit(r);
    }
}

template <class Visit> void CDataGridDialog::ForEachRoomRow(Visit&& visit)
{
    int room = 0;
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
    {
        const int level = m_Grid.GetRowLevel(r);
        // Room numbering starts again after each level 1 row, so the rooms under a second level 1
        // row count from 1.
        if (level == 1)
            room = 0;
        if (level != 2)
            continue;
        m_model.Cursor.room = ++room;
        visit(r);
    }
}

std::vector<InputSheet::Row> CDataGridDialog::WallTextsFrom(int row)
{
    std::vector<InputSheet::Row> texts;
    // The cursor's room must already be set; afterwards the cursor's wall is left on the last wall
    // visited.
    ForEachWallRow(row, [&](int) { texts.push_back(ModelTexts(3)); });
    return texts;
}

void CDataGridDialog::RefreshWallRows(int row, const std::vector<InputSheet::Row>& before)
{
    std::size_t wall = 0;
    ForEachWallRow(row, [&](int r) {
        // Walls beyond the snapshot get no earlier texts, so every one of their cells is
        // rewritten.
        SetElementRow(FALSE, r, 3, wall < before.size() ? &before[wall] : nullptr);
        ++wall;
    });
}

void CDataGridDialog::CheckOpeningArea()
{
    const int room = m_model.Cursor.room;
    const int wall = m_model.Cursor.wall;
    const auto& entry = m_model.Walls.At(room, wall);
    // The product is scaled by 1e-6, e.g. height 2500 and length 4000 give 10.0.
    const double wallArea = double(entry.height) * entry.length * 1e-6;
    double openingArea = 0.0;
    // Opening numbers start at 1 and stop below openingCount, so openingCount is one above the
    // number of openings; a new wall starts at 1.
    for (int o = 1; o < entry.openingCount; ++o)
    {
        const auto& opening = m_model.Openings.At(room, wall, o);
        openingArea += double(opening.count) * opening.height * opening.length * 1e-6;
    }
    // The warning comes once the openings reach 75% of the wall area, e.g. a wall of 10.0 with
    // openings of 7.5 or more.
    if (0.75 * wallArea > openingArea)
        return;
    // The areas in the user's number notation.
    CString pattern = StringText(IDS_OPENING_AREA_WARNING);
    // The resource's "%.1f" placeholders become "%s" so the numbers can be formatted by RealText
    // first; the pattern takes two of them, wall area first.
    pattern.Replace("%.1f", "%s");
    CString text;
    text.Format(pattern, RealText("%.1f", wallArea).GetString(), RealText("%.1f", openingArea).GetString());
    MessageBox(GetSafeHwnd(), text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
}

void CDataGridDialog::OnGridDblClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int row = reinterpret_cast<GridNotify*>(header)->iRow;
    InputCursor& at = m_model.Cursor;
    switch (m_Grid.GetRowLevel(row))
    {
    case 2:
    {
        LocateRoom(row);
        // Room and wall texts are captured before the editor runs so unchanged values keep their
        // stored cells; the walls are refreshed too because a room edit can change what their rows
        // show.
        const InputSheet::Row room = ModelTexts(2);
        const std::vector<InputSheet::Row> walls = WallTextsFrom(row + 1);
        if (m_editRoom && m_editRoom() == 1)
        {
            SetElementRow(FALSE, row, 2, &room);
            RefreshWallRows(row + 1, walls);
        }
        break;
    }
    case 3:
    {
        LocateWall(row);
        const InputSheet::Row wall = ModelTexts(3);
        // The wall editor gets the located room's length, width and height.
        if (m_editWall && m_editWall(m_model.Rooms[at.room].length, m_model.Rooms[at.room].width,
                                     m_model.Rooms[at.room].height) == 1)
            SetElementRow(FALSE, row, 3, &wall);
        break;
    }
    case 4:
    {
        LocateOpening(row);
        const InputSheet::Row opening = ModelTexts(4);
        if (m_editOpening && m_editOpening() == 1)
        {
            SetElementRow(FALSE, row, 4, &opening);
            // After an opening edit, the openings of its wall are checked against the wall's area.
            CheckOpeningArea();
        }
        break;
    }
    default: break;
    }
}

void CDataGridDialog::OnGridRClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int row = reinterpret_cast<GridNotify*>(header)->iRow;
    // A click on the header row or outside the rows does nothing.
    if (row < 1 || row >= m_Grid.GetRowCount())
        return;
    m_model.Cursor.room = 0;
    m_model.Cursor.wall = 0;
    switch (m_Grid.GetRowLevel(row))
    {
    // A right-click adds a child to the clicked row: a room under a level 1 row, a wall under a
    // room, an opening under a wall; opening rows add nothing.
    case 1: AddRoom(row); break;
    case 2: AddWall(row); break;
    case 3: AddOpening(row); break;
    default: break;
    }
}

bool CDataGridDialog::Full(int count, int capacity, UINT id) const
{
    // Warns and returns true once count reaches capacity, e.g. a count of 20 with capacity 20
    // refuses the addition.
    if (count < capacity)
        return false;
    MessageBox(GetSafeHwnd(), StringText(id), AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CDataGridDialog::AddRoom(int row)
{
    if (Full(m_model.Rooms.count, MAX_ROOMS, IDS_ROOMS_FULL))
        return;
    // The room of the grid's last row is located, so the new room gets the number after the last
    // room in the grid.
    LocateRoom(m_Grid.GetRowCount() - 1);
    InputCursor& at = m_model.Cursor;
    ++at.room;
    // The room count grows only after the editor confirms; a cancelled edit restores the cursor
    // and the model keeps its count.
    if (!m_editRoom || m_editRoom() != 1)
    {
        --at.room;
        return;
    }
    ++m_model.Rooms.count;
    // A new room starts with wallCount 1 and its first wall slot with openingCount 1, counts one
    // above the elements held, as CheckOpeningArea's loop reads them.
    m_model.Rooms[at.room].wallCount = 1;
    m_model.Walls.At(at.room, 1).openingCount = 1;
    SetElementRow(TRUE, FindInsertRow(2, row), 2);
}

void CDataGridDialog::AddWall(int row)
{
    InputCursor& at = m_model.Cursor;
    // The cursor goes to the clicked room's last wall, so the new wall is numbered after it.
    const InputCursor last = LocateLastChild(Levels(), row, m_Grid.GetRowCount());
    at.room = last.room;
    at.wall = last.wall;
    auto& room = m_model.Rooms[at.room];
    if (Full(room.wallCount, MAX_WALLS, IDS_WALLS_FULL))
        return;
    ++at.wall;
    auto& wall = m_model.Walls.At(at.room, at.wall);
    // The new wall is prefilled with the room's height and width before the editor opens; these
    // values stay in the slot even when the edit is cancelled.
    wall.height = room.height;
    wall.length = room.width;
    if (!m_editWall || m_editWall(room.length, room.width, room.height) != 1)
    {
        --at.wall;
        return;
    }
    ++room.wallCount;
    wall.openingCount = 1;
    SetElementRow(TRUE, FindInsertRow(3, row), 3);
}

void CDataGridDialog::AddOpening(int row)
{
    InputCursor& at = m_model.Cursor;
    // The cursor goes to the clicked wall's last opening, so the new opening is numbered after it.
    at = LocateLastChild(Levels(), row, m_Grid.GetRowCount());
    auto& wall = m_model.Walls.At(at.room, at.wall);
    if (Full(wall.openingCount, MAX_OPENINGS, IDS_OPENINGS_FULL))
        return;
    ++at.opening;
    if (!m_editOpening || m_editOpening() != 1)
    {
        --at.opening;
        return;
    }
    ++wall.openingCount;
    SetElementRow(TRUE, FindInsertRow(4, row), 4);
}

void CDataGridDialog::RebuildModelFromGrid()
{
    InputSheet sheet;
    // Each input column is found by its header name; a column missing from the grid leaves its
    // cells empty.
    std::vector<int> columns(InputSheet::ColumnCount);
    for (int k = 0; k < InputSheet::ColumnCount; ++k)
        columns[k] = GridColumnOf(InputSheet::ColumnName(InputSheet::Column(k)));
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
    {
        InputSheet::Row& cells = sheet.rows.emplace_back();
        for (int k = 0; k < InputSheet::ColumnCount; ++k)
            if (columns[k] >= 1)
                cells[k] = TextAsTaken(r, columns[k]);
    }
    LoadInputSheet(sheet, m_model, StoredValues::AsStored);
}

void CDataGridDialog::OnShowLevel(UINT id)
{
    if (m_Grid.GetRowCount() > 1)
        m_Grid.m_TreeColumn.TreeDisplayOutline(int(id - IDC_SHOW_BUILDING) + 1);
}

// A room temperature changed in bulk moves its walls' temperature differences, as the room
// dialog does: their rows show them.
void CDataGridDialog::OnBulkChange()
{
    struct RoomBefore
    {
        int Ti;
        std::vector<InputSheet::Row> walls;
    };
    std::vector<RoomBefore> before;
    // Each room's Ti and its wall texts are recorded before the bulk dialog changes the model.
    ForEachRoomRow([&](int row) { before.push_back({m_model.Rooms[m_model.Cursor.room].Ti, WallTextsFrom(row + 1)}); });
    if (!m_bulkChange || m_bulkChange(m_Grid) != 1)
        return;
    std::size_t k = 0;
    ForEachRoomRow([&](int row) {
        // Rooms are matched to the snapshot by order; only rooms whose Ti changed have their wall
        // rows refreshed.
        if (k < before.size() && m_model.Rooms[m_model.Cursor.room].Ti != before[k].Ti)
            RefreshWallRows(row + 1, before[k].walls);
        ++k;
    });
    m_Grid.Invalidate();
}

void CDataGridDialog::KeepCell(int row, int column, KeptCell kept)
{
    // A row's kept cells are found through its column-0 item data, the 1-based index into
    // m_keptRows; 0 or an index out of range means the row has none yet.
    LPARAM place = m_Grid.GetItemData(row, 0);
    if (place <= 0 || std::size_t(place) > m_keptRows.size())
    {
        m_keptRows.emplace_back();
        place = LPARAM(m_keptRows.size());
        m_Grid.SetItemData(row, 0, place);
    }
    // Cells are appended in rising column order, as LoadSheet visits the columns left to right,
    // which the binary search in KeptWhileUnchanged relies on.
    m_keptRows[std::size_t(place) - 1].emplace_back(column, std::move(kept));
}

const CDataGridDialog::KeptCell* CDataGridDialog::KeptWhileUnchanged(int row, int column) const
{
    const LPARAM place = m_Grid.GetItemData(row, 0);
    if (place <= 0 || std::size_t(place) > m_keptRows.size())
        return nullptr;
    const KeptRow& cells = m_keptRows[std::size_t(place) - 1];
    const auto found = std::lower_bound(cells.begin(), cells.end(), column,
                                        [](const auto& cell, int wanted) { return cell.first < wanted; });
    if (found == cells.end() || found->first != column)
        return nullptr;
    // A kept value applies only while the cell shows exactly the loaded text; once edited, the
    // grid's own text is used.
    return m_Grid.GetItemText(row, column) == found->second.shown ? &found->second : nullptr;
}

CString CDataGridDialog::TextAsStored(int row, int column) const
{
    const KeptCell* kept = KeptWhileUnchanged(row, column);
    return kept ? kept->stored : m_Grid.GetItemText(row, column);
}

CString CDataGridDialog::TextAsTaken(int row, int column) const
{
    const KeptCell* kept = KeptWhileUnchanged(row, column);
    return kept ? kept->taken : m_Grid.GetItemText(row, column);
}

const StoredCellValue* CDataGridDialog::HeldCell(int row, int column) const
{
    const KeptCell* kept = KeptWhileUnchanged(row, column);
    return kept && kept->held.IsKept() ? &kept->held : nullptr;
}

int CDataGridDialog::SaveInputSheet()
{
    std::vector<InputSheetTexts> rows;
    std::vector<InputSheetHeld> held;
    // Row 0 and column 0 are the grid's own header and row numbers and are not saved.
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
    {
        InputSheetTexts& texts = rows.emplace_back();
        InputSheetHeld& cells = held.emplace_back();
        for (int c = 1; c < m_Grid.GetColumnCount(); ++c)
        {
            texts.push_back(TextAsStored(r, c));
            cells.push_back(HeldCell(r, c));
        }
    }
    // Returns what the store returns; OnOK treats 1 as success.
    return ::SaveInputSheet(rows, held);
}

void CDataGridDialog::OnOK()
{
    if (!m_bLoaded)
        return;
    // Any other result keeps the dialog open.
    if (SaveInputSheet() == 1)
        EndDialog(IDOK);
}

// The model again holds the stored input, which the printing computes from.
void CDataGridDialog::OnCancel()
{
    // Edits made through the element dialogs went straight into the model, so this reload drops
    // them.
    LoadInputSheet(AppSettings::Get().CurrentProjectPath(), m_model, StoredValues::AsStored);
    CDialog::OnCancel();
}
