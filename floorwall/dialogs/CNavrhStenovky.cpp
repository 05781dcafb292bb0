/*
 * Runs the wall heating design: three water temperatures, five installation margins, and an owned
 * list of rooms shown in a room grid and a circuit grid. OnInitDialog loads the rooms and
 * temperatures through WallDesignStore, fits the supply to the system's, then calculates rooms and
 * circuits and fills both grids. A temperature edit goes through OnTemperatureLeft and
 * UpdateChain; room edits go through the CStena dialog and then the area split. The shared
 * AppSettings singleton carries the temperature drop, the highest room temperature, the margins
 * and the modified flags. m_nLoadResult stays nonzero after any incomplete load, and while it
 * does, SaveProjectData and OnConfirm store nothing.
 */
#include "floorwall/dialogs/CNavrhStenovky.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "common/StoredNumbers.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorWallIds.h"
#include "floorwall/BillDesignBasis.h"
#include "floorwall/BillOfMaterials.h"
#include "floorwall/WallDesignStore.h"
#include "floorwall/dialogs/CBilanceMatPodlah.h"
#include "floorwall/dialogs/CIndexyRozdelovace.h"
#include "floorwall/dialogs/CStena.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ResultSheetColumns.h"
#include "controls/dialogs/DialogSupport.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "hydraulics/ui/CDeleniPloch.h"
#include "hydraulics/ui/CircuitGridRows.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/WinApi.h"

#include <algorithm>
#include <initializer_list>

namespace
{
// Background of every non-fixed cell in both grids, set through the default cell in SetUpGrids.
constexpr COLORREF kCellColour = 0xF9FFFF;
// Sizes the room heading and format arrays in SetUpGrids, so it must equal the number of their
// initialisers.
constexpr int kRoomColumns = 12;
constexpr int kCircuitColumns = 14;
// The two grids are tied together only through this column's text: RoomOfRow, OnRoomClick and
// OnCircuitClick match rows by it.
constexpr int kKeyColumn = 1;     // the room number in both grids
constexpr int kManifoldColumn = 12; // of the circuit grid
constexpr int kRoomStyle = 1;     // the row style of room rows
// OnMaterial compares the bill dialog's DoModal result against this to go to the manifold that
// stopped the bill.
constexpr int kManifoldTooFull = 13; // the bill's result for a manifold of too many circuits
// The draw formats of the headings: 0 left, 1 centred, 4 vertically centred.
constexpr UINT kLeft = 0;
constexpr UINT kCentre = 1;
constexpr UINT kMiddle = 4;

// The high bit of GetKeyState is set while the key is down. It chooses between adding and
// splitting on a right-click, swaps the cursor, and keeps Ctrl+Delete from deleting a room.
bool CtrlHeld()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Every heading and message text is loaded through this from the string resources.
CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// "Plocha [m2]" with its unit replaced.
CString AreaHeading(const char* unit)
{
    // CString::Replace changes every occurrence. A resource text without "[m2]" comes back
    // unchanged.
    CString text = Text(IDS_WALL_COL_AREA);
    text.Replace("[m2]", unit);
    return text;
}

// Must stay in the order of the margins array in OnMarginLeft: the index found in this array picks
// the member that is written.
const int kMarginIds[] = {IDC_WALL_UP_TO_HEIGHT, IDC_WALL_SILL, IDC_WALL_OUTER_CORNER, IDC_WALL_INNER_CORNER,
                          IDC_WALL_ABOVE_FLOOR};
} // namespace

// ON_CONTROL_RANGE covers every id numerically between its bounds. OnMarginLeft returns for any id
// not in kMarginIds, and the sill's kill-focus is mapped on its own line.
BEGIN_MESSAGE_MAP(CNavrhStenovky, CDialog)
ON_WM_DESTROY()
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_WALL_SUPPLY, IDC_WALL_DROP, OnTemperatureLeft)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_WALL_SUPPLY, IDC_WALL_DROP, OnTemperatureFocused)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_WALL_OUTER_CORNER, IDC_WALL_UP_TO_HEIGHT, OnMarginLeft)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_WALL_SILL, IDC_WALL_SILL, OnMarginLeft)
ON_BN_CLICKED(IDC_WALL_RECALCULATE, OnRecalculate)
ON_BN_CLICKED(IDC_WALL_MEASURE, OnMeasure)
ON_BN_CLICKED(IDC_WALL_MATERIAL, OnMaterial)
ON_BN_CLICKED(IDC_WALL_MANIFOLDS, OnManifolds)
ON_BN_CLICKED(IDC_WALL_SPREAD, OnSpread)
ON_BN_CLICKED(IDC_WALL_DESIGN_OK, OnConfirm)
ON_NOTIFY(GVN_CLICK, IDC_WALL_ROOM_GRID, OnRoomClick)
ON_NOTIFY(GVN_DBLCLK, IDC_WALL_ROOM_GRID, OnRoomDblClick)
ON_NOTIFY(GVN_RCLICK, IDC_WALL_ROOM_GRID, OnRoomRClick)
ON_NOTIFY(GVN_CLICK, IDC_WALL_CIRCUIT_GRID, OnCircuitClick)
END_MESSAGE_MAP()

CNavrhStenovky::CNavrhStenovky(CWnd* pParent) : CDialog(IDD_NAVRH_STENOVKY, pParent)
{
    // The return temperature is derived, not stored: a supply of 45 and a drop of 5 give 40.
    const AppSettings& settings = AppSettings::Get();
    m_dSupplyTemperature = settings.DesignFlowTemperature;
    m_dTemperatureDrop = settings.WallTemperatureDrop;
    m_dReturnTemperature = m_dSupplyTemperature - m_dTemperatureDrop;
}

CNavrhStenovky::~CNavrhStenovky()
{
    // DeleteRooms clears the list, so after OnDestroy has already run this call finds nothing to
    // delete.
    DeleteRooms();
}

// UpdateChain and OnConfirm rely on this exchange: UpdateData(TRUE) reads all eight edits into the
// members, and text that is not a number fails the exchange.
void CNavrhStenovky::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WALL_SUPPLY, m_dSupplyTemperature);
    DDX_Text(pDX, IDC_WALL_RETURN, m_dReturnTemperature);
    DDX_Text(pDX, IDC_WALL_DROP, m_dTemperatureDrop);
    DDX_Text(pDX, IDC_WALL_UP_TO_HEIGHT, m_dUpToHeight);
    DDX_Text(pDX, IDC_WALL_SILL, m_dSillHeight);
    DDX_Text(pDX, IDC_WALL_OUTER_CORNER, m_dOuterCorner);
    DDX_Text(pDX, IDC_WALL_INNER_CORNER, m_dInnerCorner);
    DDX_Text(pDX, IDC_WALL_ABOVE_FLOOR, m_dAboveFloor);
}

// ---- the design without a window ----

int CNavrhStenovky::LoadProjectData()
{
    // Set to 1 before anything else, so that every early return leaves saving blocked for
    // SaveProjectData and OnConfirm.
    m_nLoadResult = 1;
    m_strLoadError.Empty();
    m_pCurrentRoom = nullptr;
    m_nCurrentRoomRow = -1;
    CString message;
    const int rooms = WallDesignStore::LoadRooms(m_table, m_rooms, message);
    // A nonzero result without a message returns at once with m_strLoadError still empty, so
    // OnConfirm falls back to its own blocked-save text.
    if (rooms != 0 && message.IsEmpty())
        return 1; // the sheet did not open
    // Kept so that OnConfirm can show the same box again when OK is refused.
    m_strLoadError = message;
    if (!message.IsEmpty())
        MessageBox(GetSafeHwnd(), message, AppSettings::Get().ErrorCaption(), MB_OK | MB_ICONSTOP);
    // LoadTemperatures starts from the current values and also reads the system pair. A nonzero
    // result returns 1 and leaves saving blocked.
    WallDesign::Temperatures t = Temperatures();
    if (WallDesignStore::LoadTemperatures(m_table, t, &m_strSystemPair) != 0)
        return 1;
    SetTemperatures(t);
    // Written back so that the next dialog's constructor starts from this drop.
    AppSettings::Get().WallTemperatureDrop = m_dTemperatureDrop;
    // A room load that failed with a message also reaches this line, and its nonzero result keeps
    // saving blocked. Only 0 unlocks the store.
    m_nLoadResult = rooms;
    return m_nLoadResult;
}

int CNavrhStenovky::SaveProjectData(const CString& columnsFrom)
{
    // A design that was not read whole is not written over the sheet it came from.
    if (m_nLoadResult != 0)
        return 0;
    // The drop goes to the settings whatever Store returns.
    const int stored = WallDesignStore::Store(m_rooms, Temperatures(), columnsFrom);
    AppSettings::Get().WallTemperatureDrop = m_dTemperatureDrop;
    return stored;
}

void CNavrhStenovky::CalculateRooms()
{
    // On a failed calculation the drop edit gets the focus. Without a window FocusField does
    // nothing, so windowless callers just go on.
    if (!WallDesign::CalculateRooms(m_rooms, m_dSupplyTemperature, m_dReturnTemperature,
                                    AppSettings::Get().MinimSigmaSten))
        FocusField(IDC_WALL_DROP);
}

int CNavrhStenovky::CheckTemperatures()
{
    const AppSettings& settings = AppSettings::Get();
    // The system limit runs first, so the check below works on a supply already lowered to the
    // system's.
    const bool limited = LimitToSystemSupply();
    WallDesign::Temperatures t = Temperatures();
    const WallDesign::CheckResult result = WallDesign::CheckTemperatures(
        t, settings.HighestRoomTemperature, settings.MinimSigmaSten, settings.MinDifVratOdTi);
    // The lowest return from the check is kept on the object.
    m_dLowestReturn = result.lowestReturn;
    SetTemperatures(t);
    // A supply lowered only by the system limit, with nothing else corrected, still returns 1.
    if (result.corrected == WallDesign::Field::None && !limited)
        return 0;
    ShowTemperatures();
    // Chooses the edit to focus: a corrected return or drop focuses its own edit, and any other
    // case, including a correction by the system limit alone, focuses the supply.
    const int field = result.corrected == WallDesign::Field::Return ? IDC_WALL_RETURN
                      : result.corrected == WallDesign::Field::Drop ? IDC_WALL_DROP
                                                                    : IDC_WALL_SUPPLY;
    FocusField(field);
    return 1;
}

// The wall's water is never warmer than the system's: a supply above the system's is brought
// down to it, the drop kept. Said once while the dialog is open, where the system (not the
// 60 °C every wall keeps to) is what bounds it. true when the supply was lowered.
bool CNavrhStenovky::LimitToSystemSupply()
{
    WallDesign::Temperatures t = Temperatures();
    // The supply before the limit, kept for the message.
    const double before = t.supply;
    const double limit = WallDesign::SystemSupplyLimit(m_strSystemPair);
    if (!WallDesign::LimitSupply(t, limit))
        return false;
    SetTemperatures(t);
    ShowTemperatures();
    // The box needs all three conditions: a limit below WallDesign::kHighestSupply, no earlier box
    // from this object, and a wall-heated room. Otherwise the supply is still lowered, but
    // silently.
    if (limit < WallDesign::kHighestSupply && !m_bToldSystemSupply && HasWallHeatedRoom())
    {
        m_bToldSystemSupply = true;
        CString text;
        text.Format(Text(IDS_WALL_SYSTEM_FLOW), WriteNumber("%.1f", before).GetString(),
                    WriteNumber("%.1f", t.supply).GetString());
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

void CNavrhStenovky::RecalculateCircuits()
{
    // Both fill calls return at once without a window, so this also works before the grids exist.
    // The design is marked modified either way.
    WallDesign::RecalculateCircuits(m_rooms);
    FillRoomGrid();
    FillCircuitGrid();
    MarkModified();
}

bool CNavrhStenovky::MeasureAvailableArea(CMistPodlahVytap& room)
{
    // Brace initialisation fills the settings by position, so this order follows
    // WallHeatingSettings and not kMarginIds.
    const WallHeatingSettings margins{m_dUpToHeight, m_dAboveFloor, m_dInnerCorner, m_dOuterCorner, m_dSillHeight};
    double area = 0.0;
    const HeatLossMessage message = WallDesign::MeasureAvailableArea(AppSettings::Get().CurrentProjectPath(),
                                                                     room.m_strName, margins, area);
    // Only a changed area marks the design changed. The area is stored whether or not a message
    // came back.
    if (area != room.m_dAvailableArea)
        m_bChanged = true;
    room.m_dAvailableArea = area;
    if (message.IsEmpty())
        return true;
    message.Show(GetSafeHwnd());
    return false;
}

void CNavrhStenovky::SumRoomValues(int manifold, double& area, double& massFlow, double& pressureLoss,
                                   double& output) const
{
    // Hands the sums for one manifold back through the four output references.
    const WallDesign::ManifoldSums sums = WallDesign::SumRoomValues(m_rooms, manifold);
    area = sums.area;
    massFlow = sums.massFlow;
    pressureLoss = sums.pressureLoss;
    output = sums.output;
}

void CNavrhStenovky::DeleteRooms()
{
    // Deleting a null entry does nothing. Clearing the list and the current-room pointer makes a
    // second call harmless.
    for (CMistPodlahVytap* room : m_rooms)
        delete room;
    m_rooms.clear();
    m_pCurrentRoom = nullptr;
}

double CNavrhStenovky::HighestRoomTemperature() const
{
    return WallDesign::HighestRoomTemperature(m_rooms);
}

bool CNavrhStenovky::HasWallHeatedRoom() const
{
    // True when the highest room temperature in m_rooms is above WallDesign::kNoRoomTemperature.
    return HighestRoomTemperature() > WallDesign::kNoRoomTemperature;
}

WallDesign::Temperatures CNavrhStenovky::Temperatures() const
{
    // The three members are packed so that the WallDesign functions work on a copy. Every
    // correction comes back through SetTemperatures.
    return {m_dSupplyTemperature, m_dReturnTemperature, m_dTemperatureDrop};
}

void CNavrhStenovky::SetTemperatures(const WallDesign::Temperatures& t)
{
    m_dSupplyTemperature = t.supply;
    m_dReturnTemperature = t.ret;
    m_dTemperatureDrop = t.drop;
}

// ---- the window ----

BOOL CNavrhStenovky::OnInitDialog()
{
    // While this is true, OnTemperatureLeft ignores the kill-focus messages raised as the controls
    // are set up and boxes appear.
    m_bUpdating = true;
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    // The two grid members take the places of the placeholder controls.
    ReplacePlaceholderByGrid(*this, IDC_WALL_ROOM_GRID, m_roomGrid);
    ReplacePlaceholderByGrid(*this, IDC_WALL_CIRCUIT_GRID, m_circuitGrid);

    // Without rooms in the heat-loss input there is nothing to measure the walls of.
    CData input;
    // A result of 0 means the sheet opened. With fewer than two records the margins and the
    // measure button are disabled, and the button is hidden. An input sheet that does not open
    // leaves them enabled.
    if (OpenWorkbookTable(input, AppSettings::Get().CurrentProjectPath(), ResultSheet::InputSheet, "") == 0)
    {
        if (input.m_nRecordCount < 2)
        {
            EnableControls(*this, {IDC_WALL_UP_TO_HEIGHT, IDC_WALL_SILL, IDC_WALL_OUTER_CORNER, IDC_WALL_INNER_CORNER,
                                   IDC_WALL_ABOVE_FLOOR, IDC_WALL_MEASURE},
                           false);
            GetDlgItem(IDC_WALL_MEASURE)->ShowWindow(SW_HIDE);
        }
        input.CloseTable();
        input.Close();
    }
    auto* system = static_cast<CComboBox*>(GetDlgItem(IDC_WALL_SYSTEM));
    system->AddString(Text(IDS_WALL_SYSTEM_ENTRY));
    if (system->GetCount() > 0)
        system->SetCurSel(0);

    // Its result is not checked here. A failed load blocks saving through m_nLoadResult instead.
    LoadProjectData();
    // Published before any check, because CheckTemperatures reads HighestRoomTemperature from the
    // settings.
    AppSettings::Get().HighestRoomTemperature = HighestRoomTemperature();
    WallDesign::Temperatures t = Temperatures();
    // Setting the supply and then the return to their own values brings the other fields into
    // step, as an edit would.
    WallDesign::SetSupply(t, t.supply);
    WallDesign::SetReturn(t, t.ret);
    SetTemperatures(t);
    ShowTemperatures();
    // A design stored with water warmer than the system's is designed again within it, and
    // shows what that leaves missing.
    const bool limited = LimitToSystemSupply();
    // The circuits are rebuilt through WallDesign directly, not through the member, so nothing is
    // filled or marked before the grids are set up.
    if (limited)
        CheckTemperatures();
    CalculateRooms();
    if (limited)
        WallDesign::RecalculateCircuits(m_rooms);
    SetUpGrids();
    FillRoomGrid();
    FillCircuitGrid();
    GetDlgItem(IDC_WALL_SPREAD)->ShowWindow(SW_HIDE);
    // Changes made while loading do not count. A limit that changed a design with wall-heated
    // rooms marks it again, so that Cancel asks about saving.
    m_bChanged = false;
    if (limited && HasWallHeatedRoom())
        MarkModified();
    m_bUpdating = false;
    // Stored values the load could not take are named as the dialog opens: the design is where
    // the user puts its sheet's values right.
    NameStoredNumberFaultsToMend(GetSafeHwnd(), {ResultSheet::Sheet});
    return TRUE;
}

void CNavrhStenovky::ShowTemperatures()
{
    // Before the window exists the members keep the values and nothing is shown.
    if (!GetSafeHwnd())
        return;
    SetDlgItemText(IDC_WALL_SUPPLY, WriteNumber("%.1f", m_dSupplyTemperature));
    SetDlgItemText(IDC_WALL_RETURN, WriteNumber("%.1f", m_dReturnTemperature));
    SetDlgItemText(IDC_WALL_DROP, WriteNumber("%.1f", m_dTemperatureDrop));
}

std::optional<double> CNavrhStenovky::ReadField(int id) const
{
    return ReadTypedNumber(FieldText(*this, id));
}

void CNavrhStenovky::FocusField(int id)
{
    if (GetSafeHwnd())
        SelectField(*this, id);
}

void CNavrhStenovky::OnTemperatureLeft(UINT id)
{
    // ShowTemperatures, message boxes and FocusField move the focus during the chain, and without
    // this guard they would run this handler again.
    if (m_bUpdating)
        return;
    WallDesign::Temperatures t = Temperatures();
    // A text that is not wholly one number gives back the temperatures as they were.
    const std::optional<double> typed = ReadField(int(id));
    if (!typed)
    {
        ShowTemperatures();
        return;
    }
    const double value = *typed;
    // Any id in the range other than the supply or the return is taken as the drop.
    if (id == IDC_WALL_SUPPLY)
        WallDesign::SetSupply(t, value);
    else if (id == IDC_WALL_RETURN)
        WallDesign::SetReturn(t, value);
    else if (!WallDesign::SetDrop(t, value, AppSettings::Get().MinimSigmaSten))
    {
        // A drop below the least one is refused: back to it, nothing computed.
        FocusField(IDC_WALL_DROP);
        return;
    }
    SetTemperatures(t);
    ShowTemperatures();
    // The edited values are shown before the chain checks them and may change them again.
    UpdateChain();
}

void CNavrhStenovky::UpdateChain()
{
    // CheckTemperatures' result is ignored here, so rooms and circuits are computed even after a
    // correction, unlike EditRoom and AddRoom.
    m_bUpdating = true;
    CheckTemperatures();
    CalculateRooms();
    RecalculateCircuits();
    m_bUpdating = false;
}

void CNavrhStenovky::OnTemperatureFocused(UINT id)
{
    // Selects the whole text on focus. A control that is not a CEdit is left as it is.
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(int(id))))
        edit->SetSel(0, -1);
}

void CNavrhStenovky::OnMarginLeft(UINT id)
{
    // In the order of kMarginIds.
    double* margins[] = {&m_dUpToHeight, &m_dSillHeight, &m_dOuterCorner, &m_dInnerCorner, &m_dAboveFloor};
    const auto found = std::find(std::begin(kMarginIds), std::end(kMarginIds), int(id));
    if (found == std::end(kMarginIds))
        return;
    double& margin = *margins[found - std::begin(kMarginIds)];
    // Unreadable text shows the old margin again, and a number is written with no decimals, so
    // 2200.4 becomes 2200. The member then takes the value written.
    const CString text = WriteNumber("%.0f", ReadField(int(id)).value_or(margin));
    SetDlgItemText(int(id), text);
    margin = ReadNumber(text);
}

void CNavrhStenovky::SetUpGrids()
{
    // One heading per column, with count kRoomColumns. Column 1 is the room number that the key
    // column matches on.
    const CString roomHeadings[kRoomColumns] = {"#",
                                                Text(IDS_WALL_COL_ROOM_NUMBER),
                                                Text(IDS_WALL_COL_NAME),
                                                Text(IDS_WALL_COL_TI),
                                                "dTH [K]",
                                                Text(IDS_WALL_COL_LOSS),
                                                Text(IDS_WALL_COL_SUPPLY),
                                                "Pl.disp.[m2]",
                                                Text(IDS_WALL_COL_REQUIRED),
                                                "Pl.real.[m]",
                                                Text(IDS_WALL_COL_MISSING),
                                                Text(IDS_WALL_COL_FORMAT)};
    const UINT roomFormats[kRoomColumns] = {kCentre, kMiddle, kLeft,   kCentre, kCentre, kCentre,
                                            kCentre, kCentre, kCentre, kCentre, kCentre, kCentre};
    const CString circuitHeadings[kCircuitColumns] = {"#",
                                                      Text(IDS_WALL_COL_ROOM_NUMBER),
                                                      CString("Č.") + Text(IDS_WALL_COL_CIRCUIT),
                                                      Text(IDS_WALL_COL_FLUX),
                                                      Text(IDS_WALL_COL_OUTPUT),
                                                      AreaHeading("okr."),
                                                      Text(IDS_WALL_COL_COUNT) + " " + Text(IDS_WALL_COL_SEGMENTS),
                                                      AreaHeading("segm."),
                                                      Text(IDS_WALL_COL_SUPPLY),
                                                      Text(IDS_WALL_COL_PIPE_LENGTH),
                                                      Text(IDS_WALL_COL_MASS_FLOW),
                                                      Text(IDS_WALL_COL_PRESSURE_LOSS),
                                                      Text(IDS_WALL_COL_MANIFOLD),
                                                      Text(IDS_WALL_COL_FORMAT)};
    const UINT circuitFormats[kCircuitColumns] = {kCentre, kMiddle, kLeft,   kCentre, kCentre, kCentre, kCentre,
                                                  kCentre, kCentre, kCentre, kCentre, kCentre, kCentre, kCentre};
    // Both grids get one fixed heading row, one fixed column and no data rows. They are read-only
    // and select whole rows.
    const auto setUp = [](CFmtGridCtrl& grid, int columns, const CString* headings, const UINT* formats)
    {
        grid.SetColumnCount(columns);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.SetRowCount(1);
        grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kCellColour);
        grid.SetEditable(FALSE);
        grid.SetRowSelectMode(TRUE);
        for (int column = 0; column < columns; ++column)
        {
            grid.SetItemText(0, column, headings[column]);
            grid.SetItemFormat(0, column, formats[column]);
        }
    };
    setUp(m_roomGrid, kRoomColumns, roomHeadings, roomFormats);
    setUp(m_circuitGrid, kCircuitColumns, circuitHeadings, circuitFormats);
}

void CNavrhStenovky::FillRoomGrid()
{
    if (!m_roomGrid.GetSafeHwnd())
        return;
    // Rows are rebuilt from 1 on every call. Only non-null, wall-heated rooms get a row, and each
    // row's current circuit is reset.
    m_roomGrid.DeleteNonFixedRows();
    int row = 1;
    for (CMistPodlahVytap* room : m_rooms)
    {
        if (!room || !room->m_nWallHeating)
            continue;
        room->m_nCurrentCircuit = -1;
        room->FillWallGridRow(row++, &m_roomGrid);
    }
    m_roomGrid.AutoSizeColumns();
    // Column 2, the name, gets a fixed width. The supply column 6 and the format column 11 are
    // hidden with a width of 0 but keep their text.
    m_roomGrid.SetColumnWidth(2, 190);
    m_roomGrid.SetColumnWidth(6, 0);
    m_roomGrid.SetColumnWidth(11, 0);
    m_roomGrid.Invalidate();
}

void CNavrhStenovky::FillCircuitGrid()
{
    if (!m_circuitGrid.GetSafeHwnd())
        return;
    m_circuitGrid.DeleteNonFixedRows();
    int row = 1;
    // Circuits are written room by room, so a room's circuits take consecutive rows, which
    // OnRoomClick relies on.
    for (CMistPodlahVytap* room : m_rooms)
    {
        if (!room)
            continue;
        if (room->m_nWallHeating)
            for (CTopnyOkruh* circuit : room->m_wallCircuits)
            {
                if (!circuit)
                    continue;
                // The room's heat flux density is copied into each circuit before its row is
                // formatted.
                circuit->m_dHeatFlux = room->m_dHeatFluxDensity;
                FormatTableCells(*circuit, m_circuitGrid, room->m_strNumber, row++);
            }
        // Every non-null room's current circuit is reset, including rooms without wall heating.
        room->m_nCurrentCircuit = -1;
    }
    m_circuitGrid.AutoSizeColumns();
    m_circuitGrid.ApplyColumnFormats(FALSE);
    // The pipe length column 9 and the format column 13 are hidden.
    m_circuitGrid.SetColumnWidth(9, 0);
    m_circuitGrid.SetColumnWidth(13, 0);
    m_circuitGrid.Invalidate();
}

CMistPodlahVytap* CNavrhStenovky::RoomOfNumber(const CString& number) const
{
    // Gives the first room with the number, or null when none has it.
    for (CMistPodlahVytap* room : m_rooms)
        if (room && room->m_strNumber == number)
            return room;
    return nullptr;
}

CMistPodlahVytap* CNavrhStenovky::RoomOfRow(const CFmtGridCtrl& grid, int row) const
{
    // Fixed rows and rows past the end give null.
    if (row < grid.GetFixedRowCount() || row >= grid.GetRowCount())
        return nullptr;
    return RoomOfNumber(grid.GetItemText(row, kKeyColumn));
}

bool CNavrhStenovky::NumberTaken(const CString& number, const CMistPodlahVytap* except) const
{
    // except lets an edited room keep its own number.
    for (const CMistPodlahVytap* room : m_rooms)
        if (room && room != except && room->m_strNumber == number)
            return true;
    return false;
}

bool CNavrhStenovky::AskRoom(CStena& dialog, const CMistPodlahVytap* except)
{
    // A number another room has opens the dialog again with what was entered.
    do
    {
        if (dialog.DoModal() != IDOK)
            return false;
    } while (NumberTaken(dialog.m_strRoomNumber, except));
    return true;
}

void CNavrhStenovky::MarkModified()
{
    // Sets the wall-area modified flag in the settings as well as the local change flag.
    AppSettings::Get().Modified[AppSettings::WallArea] = 1;
    m_bChanged = true;
}

void CNavrhStenovky::EditRoom(int row)
{
    CMistPodlahVytap* room = RoomOfRow(m_roomGrid, row);
    if (!room)
        return;
    CStena dialog(this);
    dialog.m_strRoomNumber = room->m_strNumber;
    dialog.m_strRoomName = room->m_strName;
    dialog.m_dRoomTemperature = room->m_dRoomTemperature;
    dialog.m_dHeatDemand = room->m_dWallLoad;
    dialog.m_dConnectionLength = room->m_dOwnLength;
    dialog.m_dAvailableArea = room->m_dAvailableArea;
    // The room itself is the exception, so its unchanged number passes.
    if (!AskRoom(dialog, room))
        return;
    room->m_strName = dialog.m_strRoomName;
    room->m_strNumber = dialog.m_strRoomNumber;
    room->m_dRoomTemperature = dialog.m_dRoomTemperature;
    room->m_dOwnLength = dialog.m_dConnectionLength;
    // Only a changed demand is written and passed on to GiveRestToRadiators.
    if (dialog.m_dHeatDemand != room->m_dWallLoad)
    {
        room->m_dWallLoad = dialog.m_dHeatDemand;
        room->GiveRestToRadiators();
    }
    room->m_dAvailableArea = dialog.m_dAvailableArea;
    // Every edited room gets the room row style's format.
    room->m_strFormat = AppSettings::Get().RowFormats[kRoomStyle];
    m_bChanged = true;
    AppSettings::Get().HighestRoomTemperature = HighestRoomTemperature();
    // A corrected temperature returns before the rooms are calculated and before the area split.
    if (CheckTemperatures() != 0)
        return;
    CalculateRooms();
    FillRoomGrid();
    MarkModified();
    // Passes 1, so the split dialog recomputes. The Ctrl+right-click path passes 0.
    SplitArea(*room, 1);
}

void CNavrhStenovky::AddRoom()
{
    CStena dialog(this);
    if (!AskRoom(dialog, nullptr))
        return;
    // The new room is owned by m_rooms and deleted by DeleteRooms or DeleteFocusedRoom.
    auto* room = new CMistPodlahVytap;
    m_rooms.push_back(room);
    room->m_strNumber = dialog.m_strRoomNumber;
    room->m_strName = dialog.m_strRoomName;
    room->m_dRoomTemperature = dialog.m_dRoomTemperature;
    room->m_dWallLoad = dialog.m_dHeatDemand;
    room->m_dHeatLoss = dialog.m_dHeatDemand;
    room->m_dOwnLength = dialog.m_dConnectionLength;
    room->m_dAvailableArea = dialog.m_dAvailableArea;
    // Wall heating is on only for a positive demand, so a room with zero demand gets no grid row.
    room->m_nWallHeating = dialog.m_dHeatDemand > 0.0 ? 1 : 0;
    room->m_strWallSystemCode = AppSettings::Get().ThirdCode;
    room->m_nSystemType = 10;
    m_bChanged = true;
    AppSettings::Get().HighestRoomTemperature = HighestRoomTemperature();
    if (CheckTemperatures() != 0)
        return;
    CalculateRooms();
    FillRoomGrid();
    MarkModified();
}

void CNavrhStenovky::SplitArea(CMistPodlahVytap& room, int recompute)
{
    CDeleniPloch dialog(this);
    dialog.m_pRoom = &room;
    dialog.m_bRecompute = recompute;
    // Only OK takes the realised area and refills both grids.
    if (dialog.DoModal() != IDOK)
        return;
    room.m_dRealisedArea = dialog.m_dRealisedArea;
    FillRoomGrid();
    FillCircuitGrid();
    MarkModified();
}

void CNavrhStenovky::OnRoomDblClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<GridNotify*>(pNotifyStruct)->iRow;
    // Heading rows are skipped here, and rows past the end give no room in EditRoom's RoomOfRow.
    if (row >= m_roomGrid.GetFixedRowCount())
        EditRoom(row);
}

void CNavrhStenovky::OnRoomRClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<GridNotify*>(pNotifyStruct)->iRow;
    // Without Ctrl, a right-click adds a room wherever it lands, headings included. With Ctrl, a
    // right-click on a room row splits its area without recomputing.
    if (!CtrlHeld())
    {
        AddRoom();
        return;
    }
    if (CMistPodlahVytap* room = RoomOfRow(m_roomGrid, row))
        SplitArea(*room, 0);
}

void CNavrhStenovky::OnRoomClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<GridNotify*>(pNotifyStruct)->iRow;
    if (row < m_roomGrid.GetFixedRowCount() || row >= m_roomGrid.GetRowCount())
        return;
    const CString number = m_roomGrid.GetItemText(row, kKeyColumn);
    int first = -1;
    int last = -1;
    // Finds the first and last circuit rows with the room's number.
    for (int r = m_circuitGrid.GetFixedRowCount(); r < m_circuitGrid.GetRowCount(); ++r)
        if (m_circuitGrid.GetItemText(r, kKeyColumn) == number)
        {
            if (first < 0)
                first = r;
            last = r;
        }
    if (first < 0)
        return;
    // The range from first to last is only the room's circuits because FillCircuitGrid keeps them
    // consecutive.
    m_circuitGrid.SetSelectedRange(first, kKeyColumn, last, kKeyColumn, TRUE);
    m_circuitGrid.EnsureVisible(last, kKeyColumn);
}

void CNavrhStenovky::OnCircuitClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const int row = reinterpret_cast<GridNotify*>(pNotifyStruct)->iRow;
    if (row < m_circuitGrid.GetFixedRowCount() || row >= m_circuitGrid.GetRowCount())
        return;
    const CString number = m_circuitGrid.GetItemText(row, kKeyColumn);
    // Selects only the first room row with the circuit's number.
    for (int r = m_roomGrid.GetFixedRowCount(); r < m_roomGrid.GetRowCount(); ++r)
        if (m_roomGrid.GetItemText(r, kKeyColumn) == number)
        {
            m_roomGrid.SetSelectedRange(r, kKeyColumn, r, kKeyColumn, TRUE);
            m_roomGrid.EnsureVisible(r, kKeyColumn);
            return;
        }
}

bool CNavrhStenovky::DeleteFocusedRoom()
{
    CWnd* focus = CWnd::GetFocus();
    // Only a focus on the room grid or on one of its children lets Delete act on a room.
    if (!focus || (focus != &m_roomGrid && !m_roomGrid.IsChild(focus)))
        return false;
    const int row = m_roomGrid.GetFocusCell().row;
    CMistPodlahVytap* room = RoomOfRow(m_roomGrid, row);
    if (!room)
        return false;
    // Names the room by the text in column 2, the name column.
    const CString item = Text(IDS_WALL_OF_ROOM) + ": " + "  " + m_roomGrid.GetItemText(row, 2);
    if (Ask(IDS_DELETE_QUESTION, item, 2, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    // A room that also has floor heating or radiators is kept with wall heating off, so it leaves
    // both grids. Only a room with neither is erased and deleted.
    if (!room->m_nFloorHeating && room->m_radiators.empty())
    {
        m_rooms.erase(std::find(m_rooms.begin(), m_rooms.end(), room));
        delete room;
    }
    else
    {
        Ask(IDS_CANNOT_DELETE_ITEMS, Text(IDS_WALL_OF_ROOM) + " + " + Text(IDS_WALL_FLOOR_HEATING), 0,
            MB_OK | MB_ICONEXCLAMATION);
        room->m_nWallHeating = 0;
    }
    MarkModified();
    FillRoomGrid();
    FillCircuitGrid();
    return true;
}

int CNavrhStenovky::Ask(UINT textId, const CString& argument, UINT captionIndex, UINT type)
{
    CString text;
    // The resource text is the format, and argument fills its single string placeholder.
    // captionIndex indexes Captions.
    text.Format(Text(textId).GetString(), argument.GetString());
    return MessageBox(GetSafeHwnd(), text, AppSettings::Get().Captions[captionIndex], type);
}

BOOL CNavrhStenovky::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && CtrlHeld())
    {
        if (HCURSOR cursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_SIZING_CURSOR)))
        {
            HCURSOR previous = SetCursor(cursor);
            // Only the first key-down of a Ctrl press saves the cursor, so repeated key-downs do
            // not save the sizing cursor itself.
            if (!m_bCtrlCursor)
                m_savedCursor = previous;
            m_bCtrlCursor = true;
        }
    }
    else if (pMsg->message == WM_KEYUP && !CtrlHeld() && m_bCtrlCursor)
    {
        SetCursor(m_savedCursor);
        m_bCtrlCursor = false;
    }
    // Delete without Ctrl is consumed only when DeleteFocusedRoom took it. Otherwise it goes on,
    // for example to an edit.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && !CtrlHeld() && DeleteFocusedRoom())
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CNavrhStenovky::OnRecalculate()
{
    RecalculateCircuits();
}

void CNavrhStenovky::OnMeasure()
{
    const CCellRange range = m_roomGrid.GetSelectedCellRange();
    // Any negative or inverted bound counts as no selection.
    if (range.GetMinRow() < 0 || range.GetMinCol() < 0 || range.GetMaxRow() < 0 || range.GetMaxCol() < 0 ||
        range.GetMinRow() > range.GetMaxRow() || range.GetMinCol() > range.GetMaxCol())
    {
        Ask(IDS_WALL_NO_SELECTION, CString(), 1, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Only the first selected row is measured. A heading row gives no room.
    CMistPodlahVytap* room = RoomOfRow(m_roomGrid, range.GetMinRow());
    if (!room)
        return;
    MeasureAvailableArea(*room);
    FillRoomGrid();
}

void CNavrhStenovky::SelectCircuitRow(int row)
{
    // Focuses the manifold cell and selects columns 1 to 12 of the row.
    m_circuitGrid.SetFocusCell(row, kManifoldColumn);
    m_circuitGrid.SetSelectedRange(row, 1, row, kManifoldColumn);
    m_circuitGrid.RedrawRow(row);
    m_circuitGrid.EnsureVisible(row, kManifoldColumn);
}

void CNavrhStenovky::OnMaterial()
{
    const int first = m_circuitGrid.GetFixedRowCount();
    if (m_circuitGrid.GetRowCount() <= first)
        return;
    // Every circuit needs a manifold of 1 or more. The first one without is selected, named by
    // column 2, and the bill is not opened.
    for (int row = first; row < m_circuitGrid.GetRowCount(); ++row)
    {
        if (ReadInteger(m_circuitGrid.GetItemText(row, kManifoldColumn)) >= 1)
            continue;
        SelectCircuitRow(row);
        Ask(IDS_NP_NO_MANIFOLD, m_circuitGrid.GetItemText(row, 2), 0, MB_OK | MB_ICONSTOP);
        return;
    }
    CBilanceMatPodlah bill(this);
    bill.m_pDesignGrid = &m_circuitGrid;
    bill.m_nDesignKind = kBillWall;
    bill.m_strDesignBasis = BillDesignBasis(m_rooms, kBillWall);
    // Only the too-full result goes on. Any other result leaves the grids as they are.
    if (bill.DoModal() != kManifoldTooFull)
        return;
    // Selects the first circuit row of the manifold that stopped the bill.
    for (int row = first; row < m_circuitGrid.GetRowCount(); ++row)
        if (ReadInteger(m_circuitGrid.GetItemText(row, kManifoldColumn)) == bill.m_nStopManifold)
        {
            SelectCircuitRow(row);
            break;
        }
    CString text;
    text.Format(Text(IDS_NP_MANIFOLD_FULL).GetString(), bill.m_nStopManifold, bill.m_nStopCount);
    MessageBox(GetSafeHwnd(), text, AppSettings::Get().ErrorCaption(), MB_OK | MB_ICONSTOP);
}

void CNavrhStenovky::OnManifolds()
{
    if (m_circuitGrid.GetRowCount() <= m_circuitGrid.GetFixedRowCount())
        return;
    CIndexyRozdelovace dialog(this);
    dialog.m_nMode = kBillWall;
    // The manifold dialog gets the room list itself. On OK the circuit grid is refilled from it
    // and the design is marked modified.
    dialog.m_pRooms = &m_rooms;
    if (dialog.DoModal() != IDOK)
        return;
    FillCircuitGrid();
    MarkModified();
}

void CNavrhStenovky::OnSpread()
{
}

void CNavrhStenovky::OnConfirm()
{
    // An edit whose text is refused keeps the dialog open and stores nothing.
    if (!UpdateData(TRUE))
        return;
    // Rooms that were never read must not be written over: OK stores nothing and stays.
    if (m_nLoadResult != 0)
    {
        // The load's own box, or the general blocked-save text when the load left none.
        CString text = m_strLoadError;
        if (text.IsEmpty())
            text.LoadString(IDS_NP_SAVE_BLOCKED);
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().ErrorCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    AppSettings& settings = AppSettings::Get();
    // The margins go to the settings and are written before the project is saved, so they stay
    // even when the save then fails.
    settings.StenovDoVysky = m_dUpToHeight;
    settings.StenovOdPodlah = m_dAboveFloor;
    settings.StenovVnitRoh = m_dInnerCorner;
    settings.StenovVnejRoh = m_dOuterCorner;
    settings.StenovParapet = m_dSillHeight;
    settings.WriteWallMargins();
    // A failed save keeps the dialog open, with the modified flag left as it was.
    if (SaveProjectData() != 0)
        return;
    settings.Modified[AppSettings::WallArea] = 1;
    EndDialog(IDOK);
}

void CNavrhStenovky::OnOK()
{
    // Enter neither stores nor closes the design.
}

void CNavrhStenovky::OnCancel()
{
    if (m_bChanged)
    {
        // Yes runs OnConfirm, which may keep the dialog open. No closes without storing, and any
        // other answer stays.
        const int answer = Ask(IDS_WALL_SAVE_QUESTION, CString(), 2, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES)
        {
            OnConfirm();
            return;
        }
        if (answer != IDNO)
            return;
    }
    CDialog::OnCancel();
}

void CNavrhStenovky::OnDestroy()
{
    CDialog::OnDestroy();
    // Runs after the window is gone. The destructor's later call then finds an empty list.
    DeleteRooms();
}
