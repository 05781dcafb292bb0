/*
 * Shows one room's floor heating in a one-row room grid and a circuit grid, with the floor
 * build-up on page A of a property sheet. The caller sets m_pRoom and may set m_pRooms. The room's
 * outputs are copied into members that the room-cell edits change. Each edit reformats its cell,
 * splits the floor output over the circuit rows again, and moves focus to the next cell. OnOK
 * checks the room number, the outputs and the areas before it writes the grids back into the room
 * and its circuits. Home, End, Up and Down in the room grid switch to another room, and from then
 * on the dialog only shows rooms.
 */
#include "floorwall/dialogs/CDruhyKonstrukci.h"

#include "common/AppSettings.h"
#include "controls/dialogs/DialogSupport.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/CircuitLabel.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ui/CPrivodOkruhuDlg.h"
#include "hydraulics/ui/CircuitGridRows.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/ui/CommonControls.h"

#include <cmath>

namespace
{
// Default cell background of both grids.
constexpr COLORREF kGridBackground = 0xF9FFFF;
// The layer fields of page A. OnInitDialog disables every one of them, so the build-up is
// read-only until "Z&měnit".
constexpr int kLayerFields[] = {IDC_TA_COVERING_THICKNESS, IDC_TA_INSULATION_THICKNESS, IDC_TA_SCREED_THICKNESS,
                                IDC_TA_COVERING_CONDUCTIVITY, IDC_TA_INSULATION_CONDUCTIVITY, IDC_TA_SCREED_CONDUCTIVITY,
                                IDC_TA_FACTOR, IDC_TA_COVERING_RESISTANCE, IDC_TA_INSULATION_RESISTANCE,
                                IDC_TA_SCREED_RESISTANCE, IDC_TA_CEILING_RESISTANCE, IDC_TA_PLASTER_RESISTANCE,
                                IDC_TA_SURFACE_RESISTANCE};
// "Z&měnit" opens the layers again, but not the covering, which comes from its catalogue.
constexpr int kChangeableFields[] = {IDC_TA_FACTOR, IDC_TA_INSULATION_CONDUCTIVITY, IDC_TA_SCREED_CONDUCTIVITY,
                                     IDC_TA_SCREED_THICKNESS, IDC_TA_INSULATION_THICKNESS, IDC_TA_SCREED_RESISTANCE,
                                     IDC_TA_CEILING_RESISTANCE, IDC_TA_PLASTER_RESISTANCE,
                                     IDC_TA_INSULATION_RESISTANCE, IDC_TA_SURFACE_RESISTANCE};

// "%9.1f" of an output; a missing output below 1 W in magnitude is shown as none.
CString OutputText(double value)
{
    return WriteNumber("%9.1f", value);
}
} // namespace

// The OK button goes to OnOK. Each grid has its own begin-edit and end-edit handler, which decide
// which cells may be typed into.
BEGIN_MESSAGE_MAP(CDruhyKonstrukci, CDialog)
    ON_BN_CLICKED(IDC_DK_OK, OnOK)
    ON_BN_CLICKED(IDC_DK_CHANGE, OnChange)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_DK_ROOM_GRID, OnRoomBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_DK_ROOM_GRID, OnRoomEndEdit)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_DK_CIRCUIT_GRID, OnCircuitBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_DK_CIRCUIT_GRID, OnCircuitEndEdit)
END_MESSAGE_MAP()

CDruhyKonstrukci::CDruhyKonstrukci(CWnd* pParent) : CDialog(IDD_DRUHY_KONSTRUKCI, pParent)
{
    // Links page A to the sheet and the sheet back to this dialog before OnInitDialog adds the
    // page and creates the sheet.
    m_pageA.m_pSheet = &m_sheet;
    m_sheet.m_pOwner = this;
}

CDruhyKonstrukci::~CDruhyKonstrukci()
{
    // m_pTips is created only in OnInitDialog. Deleting a null pointer does nothing, so a dialog
    // that was never shown needs no check here.
    delete m_pTips;
}

// Gathers the sheet's chosen type and the values of pages A, B and C into one struct.
// SetParameters below is its exact inverse, field by field.
FloorSystemParameters CDruhyKonstrukci::Parameters() const
{
    FloorSystemParameters p;
    p.chosenType = m_sheet.m_nChosenType;
    p.a = m_pageA.m_values;
    p.buildUpIndex = m_pageA.m_nBuildUpIndex;
    p.buildUpReference = m_pageA.m_strBuildUpReference;
    p.b = m_pageB.m_values;
    p.c = m_pageC.m_values;
    return p;
}

void CDruhyKonstrukci::SetParameters(const FloorSystemParameters& p)
{
    m_sheet.m_nChosenType = p.chosenType;
    m_pageA.m_values = p.a;
    m_pageA.m_nBuildUpIndex = p.buildUpIndex;
    m_pageA.m_strBuildUpReference = p.buildUpReference;
    m_pageB.m_values = p.b;
    m_pageC.m_values = p.c;
}

// A null room changes nothing. The room is remembered by both the dialog and the sheet. The pages'
// current values are passed to the shared loader, which fills them from the room using the
// build-up index ProKonstrukci, and they are then written back to the pages.
void CDruhyKonstrukci::LoadSystemParameters(CMistPodlahVytap* room)
{
    if (!room)
        return;
    m_pRoom = room;
    m_sheet.m_pRoom = room;
    FloorSystemParameters p = Parameters();
    ::LoadSystemParameters(*room, p, AppSettings::Get().ProKonstrukci);
    SetParameters(p);
}

// Writes the pages' current values into the room. A null room is ignored.
void CDruhyKonstrukci::StoreSystemParameters(CMistPodlahVytap* room)
{
    if (room)
        ::StoreSystemParameters(*room, Parameters(), AppSettings::Get().ProKonstrukci);
}

void CDruhyKonstrukci::SetCellNumber(CGridCtrl& grid, int row, int column, const char* format, double value)
{
    grid.SetItemText(row, column, WriteNumber(format, value));
}

// A cell's number by the fields' rule ("1 200" is 1200); 0 for a text that is not wholly one
// number.
double CDruhyKonstrukci::RoomNumberAt(int column) const
{
    return ReadTypedNumber(m_roomGrid.GetItemText(1, column)).value_or(0.0);
}

// Same reading rule as RoomNumberAt, for any row and column of the circuit grid.
double CDruhyKonstrukci::CircuitNumberAt(int row, int column) const
{
    return ReadTypedNumber(m_circuitGrid.GetItemText(row, column)).value_or(0.0);
}

// Builds a 13-column grid with one heading row and one data row. Columns given width 0 (Ti,
// V.zdroj, Délka cizí, Soustava) are hidden but still hold values.
void CDruhyKonstrukci::BuildRoomGrid()
{
    struct Column
    {
        CString heading;
        UINT format;
        int width;
    };
    CString required = "Pož.výkon [W]";
    // The capital P is replaced, so the heading reads "C.pož.výkon [W]".
    required.Replace("P", "C.p");
    const Column columns[] = {{"Č.míst.", DT_LEFT | DT_VCENTER, 46}, {"Název", DT_LEFT, 90},
                              {"Ti [°C] ", DT_RIGHT, 0},            {"Plocha [m2]", DT_RIGHT, 65},
                              {required, DT_RIGHT, 92},             {"Qpodlaha [W]", DT_RIGHT, 81},
                              {"V.zdroj [W]", DT_RIGHT, 0},         {"Chybí [W]", DT_RIGHT, 62},
                              {"trubka", DT_RIGHT, 44},             {"Délka cizí", DT_RIGHT, 0},
                              {"Soustava", DT_RIGHT, 0},            {"Poč.okruhů", DT_RIGHT, 60},
                              {"Skladba", DT_RIGHT, 98}};
    m_roomGrid.SetEditable(TRUE);
    m_roomGrid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kGridBackground);
    m_roomGrid.SetColumnCount(13);
    m_roomGrid.SetRowCount(2);
    m_roomGrid.SetFixedRowCount(1);
    for (int c = 0; c < 13; ++c)
    {
        m_roomGrid.SetItemText(0, c, columns[c].heading);
        m_roomGrid.SetItemFormat(1, c, columns[c].format);
        m_roomGrid.SetColumnWidth(c, columns[c].width);
    }
    // The cells from the missing output through the build-up are tinted with settings colour 3.
    // OnRoomBeginEdit refuses typing in most of them.
    for (int c = RoomMissing; c <= RoomBuildUp; ++c)
        m_roomGrid.SetItemBkColour(1, c, AppSettings::Get().Colours[3]);
}

// Needs m_pRoom to be set. The outputs come from the dialog's copies, not from the room, so an
// edit made earlier is shown.
void CDruhyKonstrukci::FillRoomRow()
{
    const CMistPodlahVytap& room = *m_pRoom;
    m_roomGrid.SetItemText(1, RoomNumber, room.m_strNumber);
    m_roomGrid.SetItemText(1, RoomName, room.m_strName);
    SetCellNumber(m_roomGrid, 1, RoomTi, "%.1f", room.m_dRoomTemperature);
    SetCellNumber(m_roomGrid, 1, RoomArea, "%.2f", room.m_dFloorArea);
    m_roomGrid.SetItemText(1, RoomRequired, OutputText(m_dRequired));
    m_roomGrid.SetItemText(1, RoomFloor, OutputText(m_dFloor));
    m_roomGrid.SetItemText(1, RoomRadiator, OutputText(m_dRadiator));
    ShowMissing();
    CString pipe;
    if (const CTopnyOkruh* circuit = room.CurrentCircuit(); circuit && circuit->m_pPipe)
    {
        // Metres are turned into millimetres, and then the separator followed by 0 is removed. For
        // example, 0.016 and 0.002 give "16.0*2.0", which becomes "16*2". The cell stays empty
        // without a current circuit or its pipe.
        pipe.Format("%.1f*%.1f", circuit->m_pPipe->m_dOuterDiameter * 1000.0, circuit->m_pPipe->m_dWallThickness * 1000.0);
        pipe.Replace(CString(NumberText::FormatSeparator()) + "0", "");
    }
    m_roomGrid.SetItemText(1, RoomPipe, pipe);
    SetCellNumber(m_roomGrid, 1, RoomForeign, "%.1f", room.m_dForeignLength);
    CString number;
    number.Format("%d", room.m_nSystemType);
    m_roomGrid.SetItemText(1, RoomSystem, number);
    number.Format("%d", int(room.m_floorCircuits.size()));
    m_roomGrid.SetItemText(1, RoomCircuits, number);
    m_roomGrid.SetItemText(1, RoomBuildUp, room.m_strBuildUpName);
    m_roomGrid.Invalidate();
}

// Only the display is rounded: a missing output of -0.4 W shows as 0.0, while m_dMissing keeps
// -0.4.
void CDruhyKonstrukci::ShowMissing()
{
    m_roomGrid.SetItemText(1, RoomMissing, OutputText(std::fabs(m_dMissing) < 1.0 ? 0.0 : m_dMissing));
}

// Builds 14 columns with only the heading row. FillCircuitRows adds the data rows. The two empty
// headings belong to the columns that FillCircuitRows hides.
void CDruhyKonstrukci::BuildCircuitGrid()
{
    const char* headings[] = {"Označení",     "AA [m2]",      "AR [m2]",    "Qokruh [W]", "q [W/m2]",
                              "Rozteč [m]",   "TFm [°C]",     "L okruh [m]", "L přívod [m]", "L cizí [m]",
                              "TV [°C]",      "TR [°C]",      "",           ""};
    m_circuitGrid.SetEditable(TRUE);
    m_circuitGrid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kGridBackground);
    m_circuitGrid.SetColumnCount(14);
    m_circuitGrid.SetRowCount(1);
    m_circuitGrid.SetFixedRowCount(1);
    for (int c = 0; c < 14; ++c)
        m_circuitGrid.SetItemText(0, c, headings[c]);
}

void CDruhyKonstrukci::FillCircuitRows()
{
    for (const CTopnyOkruh* circuit : m_pRoom->m_floorCircuits)
        if (circuit)
            FormatGridCells(*circuit, -1, m_circuitGrid, false);
    // The supply and foreign text columns are sized to 0 after the autosize. They stay hidden but
    // keep the chains that the supply dialog reads and writes.
    m_circuitGrid.AutoSizeColumns();
    m_circuitGrid.SetColumnWidth(CircuitSupplyText, 0);
    m_circuitGrid.SetColumnWidth(CircuitForeignText, 0);
}

// The grids replace their placeholders first. The chosen type is clamped to at least 1, for
// example 0 becomes 1. Page A is added before the sheet is created in the frame's rectangle.
BOOL CDruhyKonstrukci::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    GetDlgItem(IDC_DK_HELP)->ShowWindow(SW_HIDE);
    ReplacePlaceholderByGrid(*this, IDC_DK_ROOM_GRID, m_roomGrid);
    ReplacePlaceholderByGrid(*this, IDC_DK_CIRCUIT_GRID, m_circuitGrid);
    if (m_pRoom)
        m_sheet.m_nChosenType = m_pRoom->m_nSystemType < 1 ? 1 : m_pRoom->m_nSystemType;
    m_sheet.m_pRoom = m_pRoom;
    m_sheet.AddPage(&m_pageA);
    CRect frame;
    GetDlgItem(IDC_DK_SHEET_FRAME)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    m_sheet.Create(this, WS_CHILD | WS_VISIBLE, 0);
    m_sheet.MoveWindow(frame.left, frame.top, frame.Width(), frame.Height());
    // The tab control is made to fill the whole frame.
    if (CWnd* tabs = reinterpret_cast<CWnd*>(m_sheet.GetTabControl()))
        tabs->MoveWindow(0, 0, frame.Width(), frame.Height());
    if (CWnd* set = m_pageA.GetDlgItem(IDC_TA_SET))
    {
        set->EnableWindow(FALSE);
        set->ShowWindow(SW_HIDE);
    }
    // Layers stay disabled until OnChange enables the changeable ones.
    for (int id : kLayerFields)
        if (CWnd* field = m_pageA.GetDlgItem(id))
            field->EnableWindow(FALSE);
    if (m_pRoom)
    {
        // The working copies that the room-cell edits and OnOK use.
        m_dRequired = m_pRoom->m_dHeatLoss;
        m_dFloor = m_pRoom->m_dFloorLoad;
        m_dRadiator = m_dRadiatorCopy = m_pRoom->m_dRadiatorLoad;
        m_dMissing = m_pRoom->m_dFloorDifference;
    }
    BuildRoomGrid();
    BuildCircuitGrid();
    if (m_pRoom)
    {
        FillRoomRow();
        FillCircuitRows();
    }
    m_pTips = new CToolTipCtrl;
    m_pTips->Create(this);
    m_pTips->AddTool(&m_roomGrid, "hlavní údaje o místnosti");
    m_pTips->AddTool(&m_circuitGrid, "hlavní údaje o okruzích v uvedené místnosti");
    m_pTips->AddTool(GetDlgItem(IDC_DK_OK), "potvrdit správnost všech provedených změn údajů");
    m_pTips->AddTool(GetDlgItem(IDC_DK_HELP), " SOS ");
    m_pTips->AddTool(GetDlgItem(IDCANCEL), "zrušit prováděné změny údajů !!!");
    m_pTips->Activate(TRUE);
    m_roomGrid.SetSelectedRange(1, 0, 1, 0);
    m_roomGrid.SetFocusCell(1, 0);
    m_roomGrid.SetFocus();
    // FALSE because focus was set explicitly to the room grid's first cell.
    return FALSE;
}

void CDruhyKonstrukci::OnChange()
{
    for (int id : kChangeableFields)
        if (CWnd* field = m_pageA.GetDlgItem(id))
            field->EnableWindow(TRUE);
}

// The mean floor temperature depends on the pages' room temperature, so every circuit row is
// recomputed.
void CDruhyKonstrukci::OnRoomTemperatureChanged()
{
    for (int row = 1; row < m_circuitGrid.GetRowCount(); ++row)
        RecomputeFlux(row);
}

// Replaces the three output copies with the grid text. Text that is not a number gives 0.
void CDruhyKonstrukci::ReadOutputs()
{
    m_dRequired = RoomNumberAt(RoomRequired);
    m_dFloor = RoomNumberAt(RoomFloor);
    m_dRadiator = RoomNumberAt(RoomRadiator);
}

// Works from the row's occupied area, edge area and output. A flux that cannot be computed leaves
// a blank cell, and so does the floor temperature derived from it.
void CDruhyKonstrukci::RecomputeFlux(int row)
{
    const CircuitShare share{CircuitNumberAt(row, CircuitAA), CircuitNumberAt(row, CircuitAR),
                             CircuitNumberAt(row, CircuitQ)};
    const std::optional<double> flux = CircuitHeatFlux(share);
    m_circuitGrid.SetItemText(row, CircuitFlux, flux ? WriteNumber("%.2f", *flux) : CString(" "));
    const std::optional<double> floor = MeanFloorTemperature(flux, Parameters().RoomTemperature());
    m_circuitGrid.SetItemText(row, CircuitTFm, floor ? WriteNumber("%.1f", *floor) : CString(" "));
    m_circuitGrid.RedrawRow(row);
}

// Collects each row's areas and output, lets DistributeByAreaShare set the outputs from m_dFloor,
// then writes each output back to row index + 1 and refreshes that row's flux.
void CDruhyKonstrukci::DistributeByArea()
{
    std::vector<CircuitShare> shares;
    for (int row = 1; row < m_circuitGrid.GetRowCount(); ++row)
        shares.push_back({CircuitNumberAt(row, CircuitAA), CircuitNumberAt(row, CircuitAR),
                          CircuitNumberAt(row, CircuitQ)});
    DistributeByAreaShare(shares, m_dFloor);
    for (int row = 1; row < m_circuitGrid.GetRowCount(); ++row)
    {
        SetCellNumber(m_circuitGrid, row, CircuitQ, "%9.1f", shares[std::size_t(row - 1)].output);
        RecomputeFlux(row);
    }
}

// The area split runs first, so the zone weighting starts from outputs just derived from the areas
// and m_dFloor.
void CDruhyKonstrukci::DistributeByZones()
{
    DistributeByArea();
    std::vector<CircuitShare> shares;
    for (int row = 1; row < m_circuitGrid.GetRowCount(); ++row)
        shares.push_back({CircuitNumberAt(row, CircuitAA), CircuitNumberAt(row, CircuitAR),
                          CircuitNumberAt(row, CircuitQ)});
    DistributeByZoneWeights(shares, m_dFloor);
    for (int row = 1; row < m_circuitGrid.GetRowCount(); ++row)
    {
        SetCellNumber(m_circuitGrid, row, CircuitQ, "%.1f", shares[std::size_t(row - 1)].output);
        RecomputeFlux(row);
    }
}

// Focuses, selects and redraws a single room cell. The end-edit handler uses it to step through
// the cells.
void CDruhyKonstrukci::FocusRoomCell(int column)
{
    m_roomGrid.SetFocusCell(1, column);
    m_roomGrid.SetSelectedRange(1, column, 1, column);
    m_roomGrid.Invalidate();
}

void CDruhyKonstrukci::FocusCircuitCell(int row, int column)
{
    m_circuitGrid.SetFocusCell(row, column);
    m_circuitGrid.SetSelectedRange(row, column, row, column);
    m_circuitGrid.Invalidate();
}

// Only row 1 and these seven columns accept typing. Ti, missing output, pipe, system, circuit
// count and build-up refuse with -1.
void CDruhyKonstrukci::OnRoomBeginEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    const int c = notify->iColumn;
    const bool editable = notify->iRow == 1 && (c == RoomNumber || c == RoomName || c == RoomArea ||
                                                c == RoomRequired || c == RoomFloor || c == RoomRadiator ||
                                                c == RoomForeign);
    *pResult = editable ? 0 : -1;
}

// Each handled edit names the next cell. With Tab or Enter the order is number, name, area,
// required, floor, radiator, foreign and then back to name. Any other column returns without
// moving focus.
void CDruhyKonstrukci::OnRoomEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    int next = notify->iColumn + 1;
    switch (notify->iColumn)
    {
    case RoomNumber:
    {
        const CString number = m_roomGrid.GetItemText(1, RoomNumber);
        for (int row = 1; row < m_circuitGrid.GetRowCount(); ++row)
            m_circuitGrid.SetItemText(row, CircuitLabelColumn, CircuitLabel(number, row));
        m_circuitGrid.Invalidate();
        next = RoomName;
        break;
    }
    case RoomName:
    case RoomTi:
        next = RoomArea;
        break;
    case RoomArea:
    {
        // Any change of area clears the missing output.
        m_dMissing = 0.0;
        ShowMissing();
        const double area = RoomNumberAt(RoomArea);
        SetCellNumber(m_roomGrid, 1, RoomArea, "%.2f", area);
        // With exactly one circuit row, that circuit takes the whole area as occupied and none as
        // edge. For example, an area of 18.456 is shown as 18.46 in both grids.
        if (m_circuitGrid.GetRowCount() == 2)
        {
            SetCellNumber(m_circuitGrid, 1, CircuitAA, "%.2f", area);
            m_circuitGrid.SetItemText(1, CircuitAR, WriteNumber("%.2f", 0.0));
            RecomputeFlux(1);
        }
        next = RoomRequired;
        break;
    }
    case RoomRequired:
        m_dMissing = 0.0;
        ReadOutputs();
        // With no floor output yet, the floor takes the whole required output. For example,
        // required 1500 and floor 0 give floor 1500.
        if (m_dFloor <= 0.0)
        {
            m_dFloor = m_dRequired;
            m_roomGrid.SetItemText(1, RoomFloor, OutputText(m_dFloor));
        }
        // Read again so the copies hold the values as the cells now show them.
        ReadOutputs();
        ShowMissing();
        DistributeByArea();
        m_roomGrid.SetItemText(1, RoomRequired, OutputText(m_dRequired));
        next = RoomFloor;
        break;
    case RoomFloor:
    case RoomRadiator:
        // The floor output is re-read and redistributed over the circuits. The edited cell is
        // rewritten in the output format.
        m_dMissing = 0.0;
        ReadOutputs();
        DistributeByArea();
        m_roomGrid.SetItemText(1, notify->iColumn,
                               OutputText(notify->iColumn == RoomFloor ? m_dFloor : m_dRadiator));
        next = notify->iColumn == RoomFloor ? RoomRadiator : RoomForeign;
        break;
    case RoomForeign:
    {
        // "%f" gives six decimals, which are trimmed. For example, 12.5 becomes "12.500000" and
        // then "12.5"; 3 becomes "3.000000", then "3." and then "3". The separator check keeps the
        // zeros of a whole number such as 300.
        CString text = WriteNumber("%f", RoomNumberAt(RoomForeign));
        if (text.Find('.') >= 0 || text.Find(',') >= 0)
        {
            text.TrimRight("0");
            text.TrimRight(".,");
        }
        m_roomGrid.SetItemText(1, RoomForeign, text);
        next = RoomName;
        break;
    }
    default:
        return;
    }
    m_roomGrid.Invalidate();
    FocusRoomCell(next);
}

// Refused by default. Only the areas are typed; the supply and foreign cells open the supply
// dialog instead of an editor, and the heading row is never edited.
void CDruhyKonstrukci::OnCircuitBeginEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    const int row = notify->iRow;
    *pResult = -1;
    if (row < 1)
        return;
    switch (notify->iColumn)
    {
    case CircuitAA:
    case CircuitAR:
        m_circuitGrid.SetSelectedRange(row, notify->iColumn, row, notify->iColumn);
        *pResult = 0;
        return;
    case CircuitSupply:
    {
        // Without any circuit names there is nothing to offer, and the click does nothing.
        if (m_aTexts.GetSize() < 1)
            return;
        CPrivodOkruhuDlg supply;
        supply.m_bOfferAll = m_nPrivodVTezeMi;
        supply.m_strCurrentCircuit = m_circuitGrid.GetItemText(row, CircuitLabelColumn);
        supply.m_strSupplyText = m_circuitGrid.GetItemText(row, CircuitSupplyText);
        supply.m_aCircuitNames.Copy(m_aTexts);
        if (supply.DoModal() == IDOK)
        {
            // On OK the dialog's total length goes into the supply cell, and its chain into the
            // hidden text column.
            SetCellNumber(m_circuitGrid, row, CircuitSupply, "%.1f", supply.m_dTotalLength);
            m_circuitGrid.SetItemText(row, CircuitSupplyText, supply.m_strSupplyText);
            m_circuitGrid.RedrawRow(row);
        }
        return;
    }
    case CircuitForeign:
    {
        // Read-only view of the foreign chain. Its result is ignored.
        CPrivodOkruhuDlg supply;
        supply.m_bReadOnly = TRUE;
        supply.m_bOfferAll = m_nPrivodVTezeMi;
        supply.m_strCurrentCircuit = m_circuitGrid.GetItemText(row, CircuitLabelColumn);
        supply.m_strSupplyText = m_circuitGrid.GetItemText(row, CircuitForeignText);
        supply.m_aCircuitNames.Copy(m_aTexts);
        supply.DoModal();
        return;
    }
    default:
        return;
    }
}

// Only edits of the occupied or edge area change anything.
void CDruhyKonstrukci::OnCircuitEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    const int row = notify->iRow;
    if (notify->iColumn != CircuitAA && notify->iColumn != CircuitAR)
        return;
    m_dMissing = 0.0;
    ShowMissing();
    SetCellNumber(m_circuitGrid, row, notify->iColumn, "%.2f", CircuitNumberAt(row, notify->iColumn));
    // With one circuit row, setting the edge area sets the occupied area to the rest of the room.
    // For example, room 20 m² with edge 3.5 gives occupied 16.50.
    if (notify->iColumn == CircuitAR && m_circuitGrid.GetRowCount() == 2)
        SetCellNumber(m_circuitGrid, 1, CircuitAA, "%.2f", RoomNumberAt(RoomArea) - CircuitNumberAt(1, CircuitAR));
    ReadOutputs();
    // Outputs are re-read and split again, by area and then by zone weights. Focus then moves one
    // column to the right of the edited cell.
    DistributeByZones();
    FocusCircuitCell(row, notify->iColumn + 1);
}

BOOL CDruhyKonstrukci::PreTranslateMessage(MSG* pMsg)
{
    // The tooltips see every message before it is handled.
    if (m_pTips)
        m_pTips->RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN)
    {
        CWnd* focus = CWnd::GetFocus();
        // A focused window whose parent is one of the grids is that grid's in-place editor.
        CWnd* parent = focus ? focus->GetParent() : nullptr;
        const bool editingRoom = parent == &m_roomGrid;
        const bool editing = editingRoom || parent == &m_circuitGrid;
        // Tab is turned into Enter, so it ends the edit and the end-edit handler moves to the next
        // cell.
        if (editing && pMsg->wParam == VK_TAB)
            pMsg->wParam = VK_RETURN;
        else if (editingRoom && (pMsg->wParam == VK_HOME || pMsg->wParam == VK_END || pMsg->wParam == VK_UP ||
                                 pMsg->wParam == VK_DOWN))
        {
            // These keys switch rooms, and they are consumed so the editor does not see them.
            MoveToRoom(UINT(pMsg->wParam));
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Without a room list nothing happens. The current room is found by pointer, and failing that by
// the number shown.
void CDruhyKonstrukci::MoveToRoom(UINT key)
{
    if (!m_pRooms || m_pRooms->empty())
        return;
    const std::vector<CMistPodlahVytap*>& rooms = *m_pRooms;
    const CString number = m_roomGrid.GetItemText(1, RoomNumber);
    int current = -1;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i] && rooms[i] == m_pRoom)
            current = int(i);
    for (std::size_t i = 0; current < 0 && i < rooms.size(); ++i)
        if (rooms[i] && rooms[i]->m_strNumber == number)
            current = int(i);
    const int count = int(rooms.size());
    int target = -1;
    // Finds the first non-null room from index from, stepping by step, or -1. For example, in [A,
    // null, C] with current A, Down reaches C.
    const auto firstFrom = [&](int from, int step) {
        for (int i = from; i >= 0 && i < count; i += step)
            if (rooms[std::size_t(i)])
                return i;
        return -1;
    };
    // Home and End take the first and last non-null rooms. Up and Down need a known current room,
    // and no move happens onto the current room itself.
    if (key == VK_HOME)
        target = firstFrom(0, 1);
    else if (key == VK_END)
        target = firstFrom(count - 1, -1);
    else if (key == VK_UP)
        target = current < 0 ? -1 : firstFrom(current - 1, -1);
    else if (key == VK_DOWN)
        target = current < 0 ? -1 : firstFrom(current + 1, 1);
    if (target < 0 || target == current)
        return;
    CMistPodlahVytap* room = rooms[std::size_t(target)];
    m_pRoom = room;
    m_sheet.m_nChosenType = room->m_nSystemType < 1 ? 1 : room->m_nSystemType;
    LoadSystemParameters(room);
    m_pageA.ShowAllValues();
    m_dRequired = room->m_dHeatLoss;
    m_dFloor = room->m_dFloorLoad;
    m_dRadiator = m_dRadiatorCopy = room->m_dRadiatorLoad;
    m_dMissing = room->m_dFloorDifference;
    // Drops the old room's circuit rows before the new room's are added.
    m_circuitGrid.SetRowCount(1);
    FillRoomRow();
    FillCircuitRows();
    // Edits of the room left are not written: from here the dialog only shows rooms.
    m_bViewing = true;
    // Viewing mode is never left. OK and Change stay disabled, and OnOK also returns at once while
    // it is set.
    for (int id : {IDC_DK_OK, IDC_DK_CHANGE})
        GetDlgItem(id)->EnableWindow(FALSE);
    for (int id : {IDC_TA_ROOM_TEMPERATURE, IDC_TA_BELOW_TEMPERATURE, IDC_TA_BUILD_UP_LIST, IDC_TA_BUILD_UP_EDITOR})
        if (CWnd* control = m_pageA.GetDlgItem(id))
            control->EnableWindow(FALSE);
    m_roomGrid.SetFocus();
}

void CDruhyKonstrukci::OnOK()
{
    // Nothing is written while viewing, or for a room without a current circuit.
    if (m_bViewing || !m_pRoom || !m_pRoom->CurrentCircuit())
        return;
    CMistPodlahVytap& room = *m_pRoom;
    const CString number = m_roomGrid.GetItemText(1, RoomNumber);
    // Another room, by pointer and by index, may not carry the number typed. A duplicate only
    // focuses the number cell, without a message.
    if (m_pRooms)
        for (std::size_t i = 0; i < m_pRooms->size(); ++i)
        {
            const CMistPodlahVytap* other = (*m_pRooms)[i];
            if (other && other != m_pRoom && int(i) != m_nRoomIndex && other->m_strNumber == number)
            {
                FocusRoomCell(RoomNumber);
                m_roomGrid.SetFocus();
                return;
            }
        }
    const double required = RoomNumberAt(RoomRequired);
    const double floor = RoomNumberAt(RoomFloor);
    const double missing = RoomNumberAt(RoomMissing);
    const double difference = required - floor;
    // The floor may not carry more than the required output. For example, required 1200 and floor
    // 1300 give -100, and focus goes back to the required cell.
    if (difference < 0.0)
    {
        FocusRoomCell(RoomRequired);
        m_roomGrid.SetFocus();
        return;
    }
    // The circuits' areas are checked before anything is written.
    double occupied = 0.0;
    double edge = 0.0;
    const int rows = m_circuitGrid.GetRowCount() - 1;
    for (int row = 1; row <= rows; ++row)
    {
        occupied += CircuitNumberAt(row, CircuitAA);
        edge += CircuitNumberAt(row, CircuitAR);
    }
    double area = RoomNumberAt(RoomArea);
    // A room with no area takes the sum of its circuits' areas. For example, occupied 14 and edge
    // 2 give an area of 16, so the check below passes.
    if (area <= 0.0)
        area = occupied + edge;
    if (occupied + edge > area)
    {
        CString text;
        text.LoadString(IDS_DK_AREA_EXCEEDED);
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().ErrorCaption(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    const FloorSystemParameters parameters = Parameters();
    // Build-up index is kept in the settings only for chosen types other than 2 and 3.
    if (parameters.chosenType != 2 && parameters.chosenType != 3)
        AppSettings::Get().ProKonstrukci = m_pageA.m_nBuildUpIndex;
    room.m_nSystemType = parameters.chosenType;
    room.m_strNumber = number;
    room.m_strName = m_roomGrid.GetItemText(1, RoomName);
    room.m_dFloorArea = area;
    room.m_dHeatLoss = required;
    room.m_dFloorLoad = floor;
    // The other sources take what the floor leaves, and none of what it now carries: a floor that
    // takes the whole loss leaves nothing of an earlier radiator share.
    room.GiveRestToRadiators();
    // The missing output is taken as the cell shows it, not from m_dMissing.
    room.m_dFloorDifference = missing;
    // The count of circuit grid data rows.
    room.m_nCircuitCount = rows;
    room.m_strFloorSystemCode = AppSettings::Get().KodSysPodl;
    const double roomTemperature = parameters.RoomTemperature();
    double laterOutputs = 0.0;
    // Grid row r belongs to circuit r-1. The loop ends at the shorter of the two, and null
    // circuits are skipped.
    for (int row = 1; row <= rows && std::size_t(row - 1) < room.m_floorCircuits.size(); ++row)
    {
        CTopnyOkruh* circuit = room.m_floorCircuits[std::size_t(row - 1)];
        if (!circuit)
            continue;
        const double aa = CircuitNumberAt(row, CircuitAA);
        const double ar = CircuitNumberAt(row, CircuitAR);
        circuit->m_strLabel = m_circuitGrid.GetItemText(row, CircuitLabelColumn);
        // Each area goes both into the value and into its read copy.
        circuit->m_dOccupiedArea = circuit->m_dOccupiedAreaRead = aa;
        circuit->m_dEdgeArea = circuit->m_dEdgeAreaRead = ar;
        circuit->m_dRequiredOutput = CircuitNumberAt(row, CircuitQ);
        circuit->m_dHeatFlux = CircuitNumberAt(row, CircuitFlux);
        circuit->m_dSpacing = CircuitNumberAt(row, CircuitSpacing);
        circuit->m_dMeanSurfaceTemperature = CircuitNumberAt(row, CircuitTFm);
        circuit->m_dOwnSupplyLength = CircuitNumberAt(row, CircuitSupply);
        circuit->m_strSupplyChain = m_circuitGrid.GetItemText(row, CircuitSupplyText);
        circuit->m_dLoopLength = CircuitNumberAt(row, CircuitLength);
        circuit->m_dTotalArea = aa + ar;
        // The circuit's output difference is cleared only when an edit in this dialog has cleared
        // the missing output.
        if (m_dMissing == 0.0)
            circuit->m_dOutputDifference = 0.0;
        circuit->SetMaxSurfaceTemperature(roomTemperature);
        // Occupied and edge area are counted as a separate edge zone only when both are positive.
        circuit->m_nSeparateEdgeZone = aa > 0.0 && ar > 0.0 ? 1 : 0;
        // Sums the outputs of every circuit after the first.
        if (row > 1)
            laterOutputs += circuit->m_dRequiredOutput;
    }
    room.m_dOccupiedArea = occupied;
    room.m_dEdgeArea = edge;
    if (!room.m_floorCircuits.empty() && room.m_floorCircuits[0])
        room.m_floorCircuits[0]->m_dInsulationOnlyArea = std::max(area - (occupied + edge), 0.0);
    room.m_dLaterCircuitsOutput = laterOutputs;
    EndDialog(IDOK);
}
