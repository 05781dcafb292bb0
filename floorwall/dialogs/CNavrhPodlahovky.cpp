/*
 * Lists every active floor-heating room and its circuits in a 35-column grid and drives
 * FloorDesign's design, recalculation and saving from the dialog's buttons. The sub-dialogs are
 * opened through Tools that a function-local static holds, so their replacements last for the
 * whole process. OnInitDialog builds the grid, collects the route rooms, fills the grid and
 * selects the critical circuit, then restores the design state and the buttons. After each command
 * the grid is refilled from m_design and the run's messages are shown. FloorDesign's m_bUnsaved
 * and m_bLoadStopped decide whether saving is allowed and whether closing asks first.
 */
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "controls/dialogs/DialogSupport.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/Resources.h"
#include "platform/ui/InputRouter.h"

#include "common/AppSettings.h"
#include "common/StoredNumbers.h"
#include "hydraulics/ResultSheetColumns.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/BillDesignBasis.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/dialogs/CBilanceMatPodlah.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/DesignGridRows.h"
#include "floorwall/dialogs/FloorSettingsRun.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ui/CircuitGridRows.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/KeyMap.h"

#include <algorithm>

namespace
{
// The titles come from consecutive string ids starting at IDS_NP_COLUMN_FIRST, so these ids must
// stay contiguous over all 35 columns.
constexpr int kColumns = 35;
// These indices read values back from the rows. They must match the column order in which
// FillFloorGridRow and FormatDesignGridRow write.
constexpr int kLabelColumn = 0;
constexpr int kFluxColumn = 17;
constexpr int kSpacingColumn = 18;
constexpr int kLoopColumn = 19;
constexpr int kSupplyColumn = 20;
constexpr int kManifoldColumn = 30;
// Passed to the manifold editor and the bill of materials as the kind of design.
constexpr int kFloorKind = 11;
// When the bill returns this, it has filled in the overloaded manifold and its circuit count.
constexpr int kManifoldFull = 13;
constexpr COLORREF kGridBackground = 0xF9FFFF;
// These columns get zero width. AutoSizeColumns would widen them again, so they are hidden again
// after every autosize.
constexpr int kHiddenColumns[] = {8, 11, 12, 13, 22, 25, 28, 29, 31, 32, 33, 34};
// UpdateButtons re-enables these; kAllButtons below are the ones anchored to the bottom-right
// corner.
constexpr int kCommandButtons[] = {IDC_NP_MANIFOLDS, IDC_NP_DESIGN, IDC_NP_SAVE, IDC_NP_MATERIALS, IDC_NP_EDIT};
constexpr int kAllButtons[] = {IDC_NP_MANIFOLDS, IDC_NP_DESIGN,    IDC_NP_RECALCULATE, IDC_NP_EDIT, IDC_NP_SAVE,
                               IDC_NP_MATERIALS, IDOK,             IDCANCEL,           IDC_NP_HELP};

CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Sets the width of each column in kHiddenColumns to zero.
void HideColumns(CFmtGridCtrl& grid)
{
    for (int column : kHiddenColumns)
        grid.SetColumnWidth(column, 0);
}
} // namespace

BEGIN_MESSAGE_MAP(CNavrhPodlahovky, CResizableDialog)
    ON_BN_CLICKED(IDC_NP_DESIGN, OnDesign)
    ON_BN_CLICKED(IDC_NP_RECALCULATE, OnRecalculate)
    ON_BN_CLICKED(IDC_NP_SAVE, OnSaveData)
    ON_BN_CLICKED(IDC_NP_MANIFOLDS, OnManifolds)
    ON_BN_CLICKED(IDC_NP_MATERIALS, OnMaterials)
    ON_BN_CLICKED(IDC_NP_EDIT, OnEditCircuit)
    ON_NOTIFY(GVN_DBLCLK, IDC_NP_GRID, OnGridDoubleClick)
    ON_NOTIFY(GVN_RCLICK, IDC_NP_GRID, OnGridRightClick)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_NP_GRID, OnBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_NP_GRID, OnEndEdit)
END_MESSAGE_MAP()

CNavrhPodlahovky::Tools CNavrhPodlahovky::DefaultTools()
{
    // Only editSettings, bill and editRoom are filled. editCircuit and editManifolds stay empty,
    // so those commands report that they are not available unless a caller sets them through
    // DesignTools().
    Tools tools;
    tools.editSettings = [](int lock) { return RunFloorCalculationSettings(lock); };
    tools.bill =
        [](CFmtGridCtrl& grid, int kind, int pipeItem, const CString& designBasis, int& manifold, int& count)
    {
        CBilanceMatPodlah bill;
        bill.m_pDesignGrid = &grid;
        bill.m_nDesignKind = kind;
        bill.m_nPipeItem = pipeItem;
        bill.m_strDesignBasis = designBasis;
        // Manifold and count are copied out whatever the result; OnMaterials reads them only when
        // the result is kManifoldFull.
        const int result = int(bill.DoModal());
        manifold = bill.m_nStopManifold;
        count = bill.m_nStopCount;
        return result;
    };
    tools.editRoom = [](CMistPodlahVytap& room, std::vector<CString>& labels, std::vector<CMistPodlahVytap*>& rooms,
                        int index) {
        CDruhyKonstrukci dialog;
        dialog.m_pRooms = &rooms;
        dialog.m_nRoomIndex = index;
        for (const CString& label : labels)
            dialog.m_aTexts.Add(label);
        dialog.m_nPrivodVTezeMi = AppSettings::Get().PrivodVTezeMi;
        // Parameters are loaded before the modal run and stored back only on IDOK, so a cancelled
        // edit leaves the room as it was.
        dialog.LoadSystemParameters(&room);
        const int result = int(dialog.DoModal());
        if (result == IDOK)
            dialog.StoreSystemParameters(&room);
        return result;
    };
    return tools;
}

CNavrhPodlahovky::Tools& CNavrhPodlahovky::DesignTools()
{
    // Built on the first call only. Changes made through the returned reference hold for every
    // later dialog.
    static Tools tools = DefaultTools();
    return tools;
}

CNavrhPodlahovky::CNavrhPodlahovky(CWnd* parent) : CResizableDialog(IDD_NAVRH_PODLAHOVKY, parent) {}

CNavrhPodlahovky::~CNavrhPodlahovky() = default;

CString CNavrhPodlahovky::ErrorCaption()
{
    return AppSettings::Get().ErrorCaption();
}

int CNavrhPodlahovky::Box(const CString& text, UINT type, const CString& caption)
{
    return MessageBox(GetSafeHwnd(), text, caption, type);
}

int CNavrhPodlahovky::Error(const CString& text)
{
    return Box(text, MB_OK | MB_ICONSTOP, ErrorCaption());
}

void CNavrhPodlahovky::ShowButton(int id, bool show)
{
    if (CWnd* button = GetDlgItem(id))
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CNavrhPodlahovky::OnInitDialog()
{
    // The base class runs first so that the controls exist before they are hidden, replaced or
    // anchored.
    CResizableDialog::OnInitDialog();
    SetProgramIcon(*this);
    ShowButton(IDC_NP_HELP, false);
    ShowButton(IDC_NP_RECALCULATE, false);
    // The grid must replace its placeholder before AddAnchor asks for the grid's window handle.
    ReplacePlaceholderByGrid(*this, IDC_NP_GRID, m_grid);
    AddAnchor(m_grid.GetSafeHwnd(), TOP_LEFT, BOTTOM_RIGHT);
    for (int id : kAllButtons)
        if (CWnd* button = GetDlgItem(id))
            AddAnchor(button->GetSafeHwnd(), BOTTOM_RIGHT);
    if (!m_rectPlacement.IsRectEmpty())
        SetWindowPos(&wndTop, m_rectPlacement.left, m_rectPlacement.top, m_rectPlacement.Width(),
                     m_rectPlacement.Height(), SWP_SHOWWINDOW);
    // Cleared here; RestoreDesignState sets it again when the loaded project already holds a
    // design.
    m_design.m_bDesigned = 0;
    SetDlgItemText(IDC_NP_MATERIALS, "&" + Loaded(IDS_NP_MATERIAL));
    m_design.TakeSmallestSpacing();
    SetupGrid();
    // Route room indices must exist before SelectCriticalRow, which matches the critical room by
    // m_nRouteRoomIndex.
    m_design.CollectRouteRooms();
    SelectCriticalRow();
    if (m_design.m_bResultsShown)
        ShowButton(IDC_NP_EDIT, true);
    else
        ShowButton(IDC_NP_EDIT, false);
    RestoreDesignState();
    UpdateDesignButton();
    UpdateButtons();
    m_grid.SetFocus();
    // A design read only in part says so once, as it opens; its Save stays refused.
    if (m_design.m_bLoadStopped && !m_design.m_strLoadError.IsEmpty())
        Error(m_design.m_strLoadError);
    // Stored values the load could not take are named as the dialog opens: the design is where
    // the user puts its sheet's values right.
    NameStoredNumberFaultsToMend(GetSafeHwnd(), {ResultSheet::Sheet});
    // FALSE because the focus was already put on the grid explicitly.
    return FALSE;
}

void CNavrhPodlahovky::SetupGrid()
{
    for (int column = 0; column < kColumns; ++column)
    {
        // Column 0 is only centred vertically, column 1 is left-aligned, and every value column is
        // right-aligned.
        const UINT format = column == 0   ? DT_VCENTER | DT_SINGLELINE
                            : column == 1 ? DT_LEFT | DT_VCENTER | DT_SINGLELINE
                                          : DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
        m_grid.InsertColumn(Loaded(IDS_NP_COLUMN_FIRST + UINT(column)), format, -1);
    }
    // One header row and two fixed columns keep the titles and labels in view while the rest
    // scrolls.
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(2);
    m_grid.SetRowSelectMode(TRUE);
    m_grid.SetEditable(FALSE);
    if (CGridDefaultCell* cell = m_grid.GetDefaultCell(FALSE, FALSE))
        cell->SetBackClr(kGridBackground);
    // A second copy of the titles is kept in m_aColumnNames, in the same order as the columns.
    for (int column = 0; column < kColumns; ++column)
        m_grid.m_aColumnNames.Add(Loaded(IDS_NP_COLUMN_FIRST + UINT(column)));
    HideColumns(m_grid);
}

void CNavrhPodlahovky::FillGrid()
{
    // Row numbering: each active room writes its first circuit on one row; with m_bShowAllRows
    // each further non-null circuit follows on its own row. For example, rooms with 3 and 1
    // circuits take rows 1–4, or rows 1–2 without all rows.
    m_grid.DeleteNonFixedRows();
    int row = 1;
    for (CMistPodlahVytap* room : m_design.m_rooms)
    {
        if (!FloorDesign::IsActive(room))
            continue;
        room->m_nCurrentCircuit = 0;
        FillFloorGridRow(*room, row++, m_grid);
        if (!m_design.m_bShowAllRows)
            continue;
        // Starts at 1 because circuit 0 is already written on the room's row; null entries are
        // skipped.
        for (size_t i = 1; i < room->m_floorCircuits.size(); ++i)
            if (const CTopnyOkruh* circuit = room->m_floorCircuits[i])
                FormatDesignGridRow(*circuit, row++, m_grid, room->m_dRoomTemperature);
    }
    m_grid.Refresh();
}

void CNavrhPodlahovky::SelectRow(int row)
{
    // Header rows and rows past the end are ignored without a message.
    if (row < m_grid.GetFixedRowCount() || row >= m_grid.GetRowCount())
        return;
    m_grid.SetSelectedRange(row, 0, row, m_grid.GetColumnCount() - 1);
    m_grid.SetFocusCell(row, 1);
    m_grid.EnsureVisible(row, 0);
    m_grid.RedrawRow(row);
}

void CNavrhPodlahovky::SelectCriticalRow()
{
    FillGrid();
    // With no critical circuit the grid stays filled but nothing is selected or resized.
    if (!m_design.FindCriticalCircuit())
        return;
    // The critical circuit's row: the rows of the rooms before its room, then its own position.
    int row = 1;
    for (const CMistPodlahVytap* room : m_design.m_rooms)
    {
        if (!FloorDesign::IsActive(room))
            continue;
        if (room->m_nRouteRoomIndex == m_design.m_nCriticalRoom)
        {
            row += m_design.m_nCriticalCircuit;
            break;
        }
        // With all rows shown, a room before the critical one takes max(1, circuit count) rows.
        // For example, earlier rooms with 2 and 3 circuits and critical circuit 1 in the third
        // room give 1+2+3+1 = 7.
        row += m_design.m_bShowAllRows ? std::max<int>(1, int(room->m_floorCircuits.size())) : 1;
    }
    SelectRow(row);
    // Autosizing widens the hidden columns again, so they are zeroed once more.
    m_grid.AutoSizeColumns();
    HideColumns(m_grid);
}

void CNavrhPodlahovky::RestoreDesignState()
{
    if (!m_design.HasDesign())
        return;
    // A loaded design opens in user mode with its results, Edit and Recalculate already available.
    SetDlgItemText(IDC_NP_DESIGN, Loaded(IDS_NP_USER_DESIGN));
    m_design.m_bDesigned = 1;
    m_design.m_nUserMode = 1;
    m_design.m_bResultsShown = 1;
    ShowButton(IDC_NP_EDIT, true);
    ShowButton(IDC_NP_RECALCULATE, true);
}

void CNavrhPodlahovky::UpdateDesignButton()
{
    if (CWnd* button = GetDlgItem(IDC_NP_DESIGN))
        button->EnableWindow(m_design.SplitSupplyCrossesCircuits() ? FALSE : TRUE);
}

void CNavrhPodlahovky::UpdateButtons()
{
    // Every command is enabled first, then Save is disabled after a partial load, and Design is
    // re-checked last.
    for (int id : kCommandButtons)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(TRUE);
    // Rooms that were never read must not be written over.
    if (m_design.m_bLoadStopped)
        if (CWnd* save = GetDlgItem(IDC_NP_SAVE))
            save->EnableWindow(FALSE);
    UpdateDesignButton();
}

void CNavrhPodlahovky::ShowRunMessages()
{
    if (!m_design.m_strError.IsEmpty())
        Error(m_design.m_strError);
    // The error box comes first, then the warnings in their own box; either is skipped when its
    // text is empty.
    const CString warnings = m_design.WarningText();
    if (!warnings.IsEmpty())
        Box(warnings, MB_OK | MB_ICONEXCLAMATION, AppSettings::Get().WarningCaption());
    // Catalogue values the run could not take (a pipe's diameter that is a formula's error) are
    // named after the run that took the pipe.
    NameStoredNumberFaults(GetSafeHwnd());
    UpdateButtons();
}

bool CNavrhPodlahovky::ConfirmSettings()
{
    AppSettings& settings = AppSettings::Get();
    // These settings are reset before the settings dialog opens, with the highest servable room
    // temperature taken from the current design.
    settings.RangeMessages = 0;
    settings.HighestRoomTemperature = m_design.HighestServableRoomTemperature();
    settings.SkipFloorSettings = 0;
    const auto& edit = DesignTools().editSettings;
    // An empty editSettings counts as confirmed; otherwise only IDOK confirms.
    return !edit || edit(0) == IDOK;
}

void CNavrhPodlahovky::OnDesign()
{
    // Only the first design asks the sigma question. Any answer other than Yes resets the design
    // temperatures from the pair before the run.
    if (!m_design.m_bDesigned)
    {
        const CString question = m_design.SigmaQuestion();
        if (!question.IsEmpty()
            && Box(question, MB_YESNO | MB_ICONQUESTION, AppSettings::Get().WarningCaption()) != IDYES)
            m_design.ResetDesignTemperaturesFromPair();
    }
    // A first design runs in mode 0. A redesign must confirm the settings, and cancelling them
    // aborts without running, before mode 1 is set.
    m_design.m_nUserMode = 0;
    if (m_design.m_bDesigned)
    {
        if (!ConfirmSettings())
            return;
        m_design.m_nUserMode = 1;
    }
    BeginWaitCursor();
    const int result = m_design.Design();
    EndWaitCursor();
    // Read after Design, which may have set it during the run.
    if (m_design.m_bDesigned)
    {
        SetDlgItemText(IDC_NP_DESIGN, Loaded(IDS_NP_USER_DESIGN));
        ShowButton(IDC_NP_EDIT, true);
    }
    // Zero means the run succeeded, so the grid is refilled and Recalculate appears. The messages
    // are shown on success or failure.
    if (result == 0)
    {
        FillGrid();
        ShowButton(IDC_NP_RECALCULATE, true);
    }
    ShowRunMessages();
}

void CNavrhPodlahovky::OnRecalculate()
{
    if (!ConfirmSettings())
        return;
    BeginWaitCursor();
    const int result = m_design.Recalculate();
    EndWaitCursor();
    if (result == 0)
        FillGrid();
    ShowRunMessages();
}

void CNavrhPodlahovky::OnSaveData()
{
    // After a partial load, rooms that were never read would be written over, so saving is refused
    // with a message.
    if (m_design.m_bLoadStopped)
    {
        Error(Loaded(IDS_NP_SAVE_BLOCKED));
        return;
    }
    BeginWaitCursor();
    const int failed = m_design.SaveProjectData();
    EndWaitCursor();
    if (failed)
    {
        if (!m_design.m_strError.IsEmpty())
            Error(m_design.m_strError);
        return;
    }
    // Marks the general and floor-area data as modified in the program's settings; only a
    // successful save clears m_bUnsaved.
    AppSettings::Get().Modified[AppSettings::General] = 1;
    AppSettings::Get().Modified[AppSettings::FloorArea] = 1;
    m_design.m_bUnsaved = 0;
}

bool CNavrhPodlahovky::MayClose()
{
    // Nothing to ask when there are no changes, or when the load stopped so that saving would be
    // refused anyway.
    if (!m_design.m_bUnsaved || m_design.m_bLoadStopped)
        return true;
    const int answer = Box(Loaded(IDS_NP_SAVE_CHANGES), MB_YESNOCANCEL | MB_ICONQUESTION,
                           AppSettings::Get().WarningCaption());
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
    {
        OnSaveData();
        return m_design.m_bUnsaved == 0; // a save that failed keeps the dialog open
    }
    return true;
}

void CNavrhPodlahovky::OnOK()
{
    if (MayClose())
        CResizableDialog::OnOK();
}

void CNavrhPodlahovky::OnCancel()
{
    if (MayClose())
        CResizableDialog::OnCancel();
}

void CNavrhPodlahovky::OnManifolds()
{
    // With only the header row there are no circuits, so the command does nothing.
    if (m_grid.GetRowCount() <= m_grid.GetFixedRowCount())
        return;
    const auto& edit = DesignTools().editManifolds;
    if (!edit)
    {
        Box(Loaded(IDS_NP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, AppSettings::Get().WarningCaption());
        return;
    }
    // Only IDOK refills the grid and marks the design unsaved.
    if (edit(m_design.m_rooms, kFloorKind) == IDOK)
    {
        FillGrid();
        m_design.m_bUnsaved = 1;
    }
}

int CNavrhPodlahovky::CheckManifoldIndices()
{
    // An empty grid returns 1, so OnMaterials quietly does nothing.
    const int first = m_grid.GetFixedRowCount();
    if (m_grid.GetRowCount() <= first)
        return 1;
    for (int row = first; row < m_grid.GetRowCount(); ++row)
    {
        // A row with manifold index 1 or more passes. A row without one passes only with a spacing
        // above zero and no loop or supply length. For example, spacing 0.15 with loop 0 and
        // supply 0 passes, but loop 45 is reported.
        if (ReadInteger(m_grid.GetItemText(row, kManifoldColumn)) >= 1)
            continue;
        const double spacing = ReadNumber(m_grid.GetItemText(row, kSpacingColumn));
        const double loop = ReadNumber(m_grid.GetItemText(row, kLoopColumn));
        const double supply = ReadNumber(m_grid.GetItemText(row, kSupplyColumn));
        if (spacing > 0.0 && !(loop > 0.0) && !(supply > 0.0))
            continue;
        // The offending row is selected up to the manifold column and scrolled into view before
        // the error names its label.
        m_grid.SetFocusCell(row, kManifoldColumn);
        m_grid.SetSelectedRange(row, 0, row, kManifoldColumn);
        m_grid.RedrawRow(row);
        m_grid.EnsureVisible(row, kManifoldColumn);
        CString text;
        text.Format(Loaded(IDS_NP_NO_MANIFOLD), m_grid.GetItemText(row, kLabelColumn).GetString());
        Error(text);
        return 1;
    }
    return 0;
}

void CNavrhPodlahovky::OnMaterials()
{
    if (CheckManifoldIndices())
        return;
    const auto& bill = DesignTools().bill;
    if (!bill)
    {
        Box(Loaded(IDS_NP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, AppSettings::Get().WarningCaption());
        return;
    }
    int manifold = 0;
    int count = 0;
    // Any result other than kManifoldFull ends the command here without a message.
    if (bill(m_grid, kFloorKind, m_design.LastPipeItem(), BillDesignBasis(m_design.m_rooms, kBillFloor),
             manifold, count) != kManifoldFull)
        return;
    // The first row carrying the overloaded manifold's index is selected; the error that follows
    // gives that manifold and its circuit count.
    for (int row = m_grid.GetFixedRowCount(); row < m_grid.GetRowCount(); ++row)
        if (ReadInteger(m_grid.GetItemText(row, kManifoldColumn)) == manifold)
        {
            m_grid.SetFocusCell(row, kManifoldColumn);
            m_grid.SetSelectedRange(row, 0, row, kManifoldColumn);
            m_grid.RedrawRow(row);
            m_grid.EnsureVisible(row, kManifoldColumn);
            break;
        }
    CString text;
    text.Format(Loaded(IDS_NP_MANIFOLD_FULL), manifold, count);
    Error(text);
}

void CNavrhPodlahovky::OnEditCircuit()
{
    const CCellRange range = m_grid.GetSelectedCellRange();
    // With no selection, or only the header row selected, the user is told to choose a circuit.
    if (!range.IsValid() || range.GetMinRow() < m_grid.GetFixedRowCount())
    {
        Error(Loaded(IDS_NP_NO_CIRCUIT));
        return;
    }
    EditCircuit(range.GetMinRow());
}

void CNavrhPodlahovky::EditCircuit(int row)
{
    SelectRow(row);
    int roomIndex = -1;
    // The row's label finds its circuit and the index of the room that holds it, which is used
    // below to index m_rooms.
    if (!m_design.FindCircuitByLabel(m_grid.GetItemText(row, kLabelColumn), roomIndex))
        return;
    const auto& edit = DesignTools().editCircuit;
    if (!edit)
    {
        Box(Loaded(IDS_NP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, AppSettings::Get().WarningCaption());
        return;
    }
    const double flux = ReadNumber(m_grid.GetItemText(row, kFluxColumn));
    // Stays 1 unless some row has a strictly greater flux; ties keep it. For example, fluxes 80,
    // 95 and 95 with a 95 row selected give 1.
    int largest = 1;
    for (int other = m_grid.GetFixedRowCount(); other < m_grid.GetRowCount(); ++other)
        if (ReadNumber(m_grid.GetItemText(other, kFluxColumn)) > flux)
            largest = 0;
    if (edit(*m_design.m_rooms[size_t(roomIndex)], m_design.m_calc, largest) != IDOK)
        return;
    // After OK, foreign pipe gains are collected first, then uncovered loads are computed and
    // summed in that order, before the grid is refilled.
    m_design.CollectForeignPipeGains();
    m_design.ComputeUncoveredLoads();
    m_design.SumUncoveredLoads();
    FillGrid();
    m_grid.SetSelectedRange(row, 0, row, 29);
    m_design.m_bUnsaved = 1;
}

void CNavrhPodlahovky::AfterRoomEdit(int row, CMistPodlahVytap& room, const FloorDesign::RoomDesignSnapshot& before)
{
    // The error is shown only when the check fails and also leaves a text.
    if (m_design.CheckForeignPipeAreas() && !m_design.m_strError.IsEmpty())
        Error(m_design.m_strError);
    // Sums are reset before gains are collected, so the gains are not counted on top of stale
    // totals.
    m_design.ResetRoomSums();
    m_design.CollectForeignPipeGains();
    // Before a design every circuit shows the estimate of its share of the load; after one, the
    // dialog's estimate never passes for a design.
    if (!m_design.m_bDesigned)
        m_design.DistributeRoomLoads(1);
    else if (!m_design.KeepOrDropRoomDesign(room, before))
    {
        CString text;
        text.Format(Loaded(IDS_NP_ROOM_NEEDS_DESIGN).GetString(), room.m_strNumber.GetString());
        Box(text, MB_OK | MB_ICONINFORMATION, AppSettings::Get().WarningCaption());
    }
    FillGrid();
    SelectRow(row);
    AppSettings::Get().Modified[AppSettings::FloorArea] = 1;
    m_design.m_bUnsaved = 1;
    UpdateButtons();
}

void CNavrhPodlahovky::EditRoom(int row)
{
    int index = -1;
    CMistPodlahVytap* room = m_design.FindRoomOfLabel(m_grid.GetItemText(row, kLabelColumn), index);
    if (!room)
        return;
    const auto& edit = DesignTools().editRoom;
    if (!edit)
    {
        Box(Loaded(IDS_NP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, AppSettings::Get().WarningCaption());
        return;
    }
    // Fills m_circuitLabels, the label list handed to the room editor.
    m_design.BuildNameLists(0);
    // The snapshot is taken before the edit so that AfterRoomEdit can decide whether the room's
    // design still holds.
    const FloorDesign::RoomDesignSnapshot before = FloorDesign::SnapshotRoomDesign(*room);
    if (edit(*room, m_design.m_circuitLabels, m_design.m_rooms, index) == IDOK)
        AfterRoomEdit(row, *room, before);
}

int CNavrhPodlahovky::AddRoomOrCircuit(int, CMistPodlahVytap* room)
{
    const auto& edit = DesignTools().editRoom;
    if (!edit)
    {
        Box(Loaded(IDS_NP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, AppSettings::Get().WarningCaption());
        return 0;
    }
    // Both callers pass a room already in m_rooms, so this gives its index there.
    const auto found = std::find(m_design.m_rooms.begin(), m_design.m_rooms.end(), room);
    m_design.BuildNameLists(0);
    const FloorDesign::RoomDesignSnapshot before = FloorDesign::SnapshotRoomDesign(*room);
    if (edit(*room, m_design.m_circuitLabels, m_design.m_rooms, int(found - m_design.m_rooms.begin())) != IDOK)
        return 0;
    AfterRoomEdit(m_design.CountCircuits() + 1, *room, before);
    return 1;
}

void CNavrhPodlahovky::NewRoom(int position)
{
    // A new room starts with floor heating on, 20 °C and one circuit labelled from nothing, with a
    // floor temperature value of 5.
    auto* room = new CMistPodlahVytap;
    room->m_nFloorHeating = 1;
    room->m_dRoomTemperature = 20.0;
    auto* circuit = new CTopnyOkruh;
    circuit->BuildLabel(nullptr, 1);
    circuit->m_dFloorTemperatureValue = 5.0;
    room->m_floorCircuits.push_back(circuit);
    room->m_nCircuitCount = 1;
    auto& rooms = m_design.m_rooms;
    // Position 0 inserts at the front; any other value appends. Right-click passes 0 only when the
    // grid has no rows.
    const auto at = position == 0 ? rooms.begin() : rooms.end();
    rooms.insert(at, room);
    // Recollecting the routes gives the new room its m_nRouteRoomIndex, which then becomes the
    // critical room.
    m_design.CollectRouteRooms();
    m_design.m_nCriticalRoom = room->m_nRouteRoomIndex;
    // When the edit is cancelled, the room is taken out of m_rooms and deleted, and the grid is
    // refilled without it.
    if (!AddRoomOrCircuit(1, room))
    {
        rooms.erase(std::find(rooms.begin(), rooms.end(), room));
        delete room;
        FillGrid();
    }
}

void CNavrhPodlahovky::OnGridDoubleClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    // A double-click on a data row edits its room; on the header it only re-checks the Design
    // button.
    if (notify->iRow >= m_grid.GetFixedRowCount())
        EditRoom(notify->iRow);
    UpdateDesignButton();
    *pResult = 0;
}

void CNavrhPodlahovky::OnGridRightClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    *pResult = 0;
    const int row = notify->iRow;
    // A Ctrl+right-click opens the circuit panel for any row past the header instead of adding
    // anything.
    if (GetKeyState(VK_CONTROL) < 0)
    {
        if (row >= 1)
            EditCircuit(row);
        return;
    }
    const bool roomRows = m_grid.GetRowCount() > m_grid.GetFixedRowCount();
    // A click outside the data rows adds a new room: appended when rows exist, first when the grid
    // is empty.
    if (row < m_grid.GetFixedRowCount() || row >= m_grid.GetRowCount())
    {
        NewRoom(roomRows ? -1 : 0);
        return;
    }
    int index = -1;
    CMistPodlahVytap* room = m_design.FindRoomOfLabel(m_grid.GetItemText(row, kLabelColumn), index);
    if (!room)
        return;
    std::vector<CTopnyOkruh*>& circuits = room->m_floorCircuits;
    // A circuit past "Z" would take a character that is no letter as its own.
    if (int(circuits.size()) >= FloorDesign::kMaxRoomCircuits)
    {
        Error(FloorDesign::CircuitsBeyondLettersText(room->m_strNumber));
        return;
    }
    auto* circuit = new CTopnyOkruh;
    // The first circuit, or one after a null entry, gets a fresh label prefixed with the room
    // number. Otherwise the label follows the previous circuit with letter size+1 (a room with 2
    // circuits gets letter 3), and its areas and required output start at zero.
    if (circuits.empty() || !circuits.back())
    {
        circuit->BuildLabel(nullptr, 1);
        circuit->m_strLabel = room->m_strNumber + circuit->m_strLabel;
    }
    else
    {
        const CTopnyOkruh& previous = *circuits.back();
        const int letter = int(circuits.size()) + 1;
        circuit->BuildLabel(&previous, letter);
        circuit->m_dOccupiedArea = circuit->m_dEdgeArea = circuit->m_dOccupiedAreaRead = 0.0;
        circuit->m_dEdgeAreaRead = circuit->m_dTotalArea = circuit->m_dRequiredOutput = 0.0;
    }
    circuits.push_back(circuit);
    room->m_nCircuitCount = int(circuits.size());
    // The new circuit becomes the current one before the editor opens on the room.
    room->m_nCurrentCircuit = int(circuits.size()) - 1;
    // A cancelled edit removes and deletes the circuit and puts the count back, with the current
    // circuit reset to 0.
    if (!AddRoomOrCircuit(0, room))
    {
        circuits.erase(std::find(circuits.begin(), circuits.end(), circuit));
        delete circuit;
        room->m_nCircuitCount = int(circuits.size());
        room->m_nCurrentCircuit = 0;
    }
}

// Every begin-edit notification is answered with -1, alongside SetEditable(FALSE) in SetupGrid;
// cells change only through the edit dialogs.
void CNavrhPodlahovky::OnBeginEdit(NMHDR*, LRESULT* pResult)
{
    *pResult = -1;
}

void CNavrhPodlahovky::OnEndEdit(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CNavrhPodlahovky::DeleteRow(int row)
{
    // Header rows and rows past the end are ignored.
    if (row < m_grid.GetFixedRowCount() || row >= m_grid.GetRowCount())
        return;
    const CString label = m_grid.GetItemText(row, kLabelColumn);
    int roomIndex = -1;
    // Rows with no label, or whose label names no circuit, are left alone without asking.
    if (label.IsEmpty() || !m_design.FindCircuitByLabel(label, roomIndex))
        return;
    CString question;
    question.Format(Loaded(IDS_NP_DELETE_QUESTION), label.GetString());
    if (Box(question, MB_YESNO | MB_ICONQUESTION, AppSettings::Get().QuestionCaption()) != IDYES)
        return;
    CString routes;
    // Refused shows the cannot-delete text with the room word. Removed shows any route text and
    // marks the design unsaved. After a Yes, the grid is refilled whatever the outcome.
    const FloorDesign::Deletion outcome = m_design.DeleteCircuit(label, routes);
    if (outcome == FloorDesign::Deletion::Refused)
    {
        CString text;
        text.Format(Loaded(IDS_NP_CANNOT_DELETE), Loaded(IDS_NP_ROOM_WORD).GetString());
        Box(text, MB_OK | MB_ICONEXCLAMATION, ErrorCaption());
    }
    else if (outcome == FloorDesign::Deletion::Removed)
    {
        if (!routes.IsEmpty())
            Box(routes, MB_OK, AppSettings::Get().QuestionCaption());
        m_design.m_bUnsaved = 1;
    }
    FillGrid();
    UpdateButtons();
}

BOOL CNavrhPodlahovky::PreTranslateMessage(MSG* pMsg)
{
    // Delete with the focus on the grid or on one of its child windows deletes the focus cell's
    // row and consumes the key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && m_grid.GetSafeHwnd())
    {
        CWnd* focus = CWnd::GetFocus();
        if (focus == &m_grid || (focus && m_grid.IsChild(focus)))
        {
            DeleteRow(m_grid.GetFocusCell().row);
            return TRUE;
        }
    }
    // Each key-down with Ctrl held tries to show the sizing cursor. A key-up after Ctrl is
    // released puts back the saved cursor once.
    if (pMsg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) != 0)
        ShowCtrlCursorOverGrid();
    else if (pMsg->message == WM_KEYUP && (GetKeyState(VK_CONTROL) & 0x8000) == 0 && m_bCtrlCursor)
    {
        SetCursor(m_savedCursor);
        m_bCtrlCursor = false;
    }
    return CResizableDialog::PreTranslateMessage(pMsg);
}

void CNavrhPodlahovky::ShowCtrlCursorOverGrid()
{
    // Applies only after a design, and only while the mouse is over a valid cell.
    if (!m_design.m_bDesigned || !m_grid.GetSafeHwnd())
        return;
    CPoint point;
    GetCursorPos(&point);
    m_grid.ScreenToClient(&point);
    if (!m_grid.GetCellFromPt(point).IsValid())
        return;
    if (HCURSOR cursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_SIZING_CURSOR)))
    {
        HCURSOR previous = SetCursor(cursor);
        // The previous cursor is saved only on the first swap, so repeated key-downs never save
        // the sizing cursor itself.
        if (!m_bCtrlCursor)
            m_savedCursor = previous;
        m_bCtrlCursor = true;
    }
}
