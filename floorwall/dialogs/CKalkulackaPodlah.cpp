/*
 * Lists design variants of a room's current floor circuit, one grid row per spacing, from
 * ComputeCircuitVariants. The caller sets m_pRoom and m_pCalculation before running the dialog;
 * without them, or without a current circuit, it ends with IDCANCEL. The circuit is copied into an
 * owned work circuit, so changing the spread and recomputing never touches the room. "Take" copies
 * the selected variant into the room's current circuit and ends with IDOK.
 */
#include "floorwall/dialogs/CKalkulackaPodlah.h"

#include "common/AppSettings.h"
#include "common/CommonRoutines.h"
#include "controls/grid/CGridCellBase.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/CircuitVariants.h"
#include "floorwall/dialogs/CircuitPanelIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "controls/dialogs/DialogSupport.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "hydraulics/ui/CircuitGridRows.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/CEdit.h"

#include <cmath>

namespace
{
constexpr COLORREF kBackground = 0xE9FFFF;
// Grid columns in the order of their heading strings, which follow IDS_KP_SPACING. The Format
// column is kept at width 0.
constexpr int kColumns = 11;
enum Column { Spacing, Circuits, Missing, Flux, Loop, Flow, Return, MassFlow, Loss, Surface, Format };
} // namespace

BEGIN_MESSAGE_MAP(CKalkulackaPodlah, CDialog)
    ON_EN_KILLFOCUS(IDC_KP_SPREAD, OnKillFocusSpread)
    ON_BN_CLICKED(IDC_KP_RECALCULATE, OnRecalculate)
    ON_BN_CLICKED(IDC_KP_TAKE, OnTakeVariant)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKalkulackaPodlah::CKalkulackaPodlah(CWnd* parent)
    : CDialog(IDD_KALKULACKA_PODLAH, parent), m_pWork(std::make_unique<CTopnyOkruh>())
{
}

CKalkulackaPodlah::~CKalkulackaPodlah() = default;

BOOL CKalkulackaPodlah::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    ReplacePlaceholderByGrid(*this, IDC_KP_GRID, m_grid);
    m_grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kBackground);
    // Without a usable current circuit the dialog ends before it is shown.
    if (!LoadCircuit())
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SetupGrid();
    ComputeVariants(); // brings the work circuit's flow within the floor's ceiling first
    ShowTemperatures();
    return TRUE;
}

bool CKalkulackaPodlah::LoadCircuit()
{
    if (!m_pRoom || !m_pCalculation)
        return false;
    // The current circuit index must be in range and point to a circuit.
    const int index = m_pRoom->m_nCurrentCircuit;
    if (index < 0 || index >= int(m_pRoom->m_floorCircuits.size()) || !m_pRoom->m_floorCircuits[std::size_t(index)])
        return false;
    const CTopnyOkruh& source = *m_pRoom->m_floorCircuits[std::size_t(index)];
    CTopnyOkruh& work = *m_pWork;
    work.BuildLabel(&source, index + 1);
    work.m_dSpacing = source.m_dSpacing;
    work.m_dLoopLength = source.m_dLoopLength;
    work.m_dHeatFlux = source.m_dHeatFlux;
    work.m_dOutputDifference = source.m_dOutputDifference;
    work.m_dSpread = source.m_dSpread;
    work.m_dMassFlowKgPerS = source.m_dMassFlowKgPerS;
    work.m_dPressureLoss = source.m_dPressureLoss;
    work.m_dMeanSurfaceTemperature = source.m_dMeanSurfaceTemperature;
    work.m_nManifold = source.m_nManifold;
    work.m_dOwnSupplyLength = source.m_dOwnSupplyLength;
    work.m_dFlowTemperature = source.m_dFlowTemperature;
    work.m_dReturnTemperature = source.m_dReturnTemperature;
    work.m_nSeparateEdgeZone = work.m_dEdgeArea > 0.0 && work.m_dOccupiedArea != 0.0 ? 1 : 0;
    CString caption;
    GetWindowText(caption);
    // The circuit's label is appended to the caption.
    SetWindowText(caption + " : " + work.m_strLabel);
    return true;
}

void CKalkulackaPodlah::SetupGrid()
{
    m_grid.SetColumnCount(kColumns);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    // The spacing is the fixed first column, and whole-row selection lets a click pick one
    // variant.
    m_grid.SetFixedColumnCount(1);
    m_grid.SetRowSelectMode(TRUE);
    for (int column = 0; column < kColumns; ++column)
    {
        CString heading;
        heading.LoadString(IDS_KP_SPACING + UINT(column));
        m_grid.SetItemText(0, column, heading);
    }
    m_grid.AutoSizeColumns();
    m_grid.SetColumnWidth(Format, 0);
}

void CKalkulackaPodlah::ShowTemperatures()
{
    CTopnyOkruh& work = *m_pWork;
    SetDlgItemText(IDC_KP_SPREAD, WriteNumber("%.1f", work.m_dSpread));
    // The return is derived from flow and spread. For example, flow 45 and spread 5 give 40.
    work.m_dReturnTemperature = work.m_dFlowTemperature - work.m_dSpread;
    SetDlgItemText(IDC_KP_FLOW, WriteNumber("%.1f", work.m_dFlowTemperature));
    // A return below the room temperature plus MinDifVratOdTi leaves the spread selected for
    // correction. For example, room 20 and minimum 5 put the limit at 25.
    if (work.m_dReturnTemperature < AppSettings::Get().MinDifVratOdTi + m_pRoom->m_dRoomTemperature)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_KP_SPREAD)))
            edit->SetSel(0, -1);
}

void CKalkulackaPodlah::ComputeVariants()
{
    CTopnyOkruh& work = *m_pWork;
    // The variants are kept so OnTakeVariant can read the selected one by its row.
    m_variants = ComputeCircuitVariants(*m_pRoom, work, *m_pCalculation);
    const std::vector<CircuitVariant>& variants = m_variants;
    m_grid.DeleteNonFixedRows();
    const CTopnyOkruh* circuit = m_pRoom->CurrentCircuit();
    const CString current = circuit ? WriteNumber("%5.3f", circuit->m_dSpacing) : CString();
    int currentRow = -1;
    for (const CircuitVariant& v : variants)
    {
        const int row = m_grid.InsertRow(WriteNumber("%.3f", v.spacing), -1);
        m_grid.SetItemFormat(row, Spacing, DT_RIGHT);
        // Rows of variants that were not computed show only their spacing, which OnTakeVariant
        // refuses because the flux cell is empty.
        if (v.computed)
        {
            PutGridNumber(m_grid, row, Circuits, "%.0f", v.requiredOutput);
            // A leftover of the arithmetic below half a watt shows as none, not as "-0".
            PutGridNumber(m_grid, row, Missing, "%.0f", std::fabs(v.uncovered) < 0.5 ? 0.0 : v.uncovered);
            PutGridNumber(m_grid, row, Flux, "%.1f", v.heatFlux);
            PutGridNumber(m_grid, row, Loop, "%.1f", v.loopLength);
            PutGridNumber(m_grid, row, Flow, "%.1f", v.flowTemperature);
            PutGridNumber(m_grid, row, Return, "%.1f", v.returnTemperature);
            // kg/s is shown per hour. For example, 0.05 becomes 180.000.
            PutGridNumber(m_grid, row, MassFlow, "%.3f", v.massFlow * 3600.0);
            if (v.pressureLoss)
                PutGridNumber(m_grid, row, Loss, "%.3f", *v.pressureLoss);
            PutGridNumber(m_grid, row, Surface, "%.1f", v.meanSurfaceTemperature);
            MarkGridCell(m_grid, row, Loss, v.lossTooHigh);
            MarkGridCell(m_grid, row, Surface, v.surfaceTooHot);
            MarkGridCell(m_grid, row, Missing, v.notCovered);
            MarkGridCell(m_grid, row, Loop, v.tooLong);
            MarkGridCell(m_grid, row, Return, v.returnTooClose);
        }
        // The current circuit's spacing is matched at three decimals. For example, 0.15 matches
        // "0.150".
        if (WriteNumber("%5.3f", v.spacing) == current)
            currentRow = row;
    }
    m_grid.AutoSizeColumns();
    m_grid.SetColumnWidth(Format, 0);
    // The circuit's own variant stands selected.
    if (currentRow > 0)
    {
        m_grid.SetSelectedRange(currentRow, 0, currentRow, kColumns - 1);
        m_grid.RedrawRow(currentRow);
    }
    m_grid.Refresh();
}

void CKalkulackaPodlah::OnKillFocusSpread()
{
    CString text;
    GetDlgItemText(IDC_KP_SPREAD, text);
    // The spread as shown stands for the spread as it is.
    if (text == WriteNumber("%.1f", m_pWork->m_dSpread))
        return;
    // A text that is not wholly one number is refused as a spread not above 0 is.
    const double spread = ReadTypedNumber(text).value_or(0.0);
    if (!(spread > 0.0))
    {
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_KP_SPREAD)))
            edit->SetSel(0, -1);
        return;
    }
    // A new spread changes the return shown and every variant.
    m_pWork->m_dSpread = spread;
    ShowTemperatures();
    ComputeVariants();
}

void CKalkulackaPodlah::OnRecalculate()
{
    ComputeVariants();
}

// Enter takes the spread and recalculates; the panel stays open.
void CKalkulackaPodlah::OnOK()
{
    OnKillFocusSpread();
    // Focus moves to the recalculate button rather than closing the panel.
    GotoDlgCtrl(GetDlgItem(IDC_KP_RECALCULATE));
}

void CKalkulackaPodlah::OnTakeVariant()
{
    CTopnyOkruh* circuit = m_pRoom ? m_pRoom->CurrentCircuit() : nullptr;
    if (!circuit)
        return;
    const CCellRange range = m_grid.GetSelectedCellRange();
    const int row = range.IsValid() ? range.GetMinRow() : -1;
    // A row the calculation could not fill is no variant either.
    if (row < m_grid.GetFixedRowCount() || m_grid.GetItemText(row, Flux).IsEmpty())
    {
        CString text;
        text.LoadString(IDS_NO_VARIANT);
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().ErrorCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    // The variant as computed, every digit of what its row shows.
    const std::size_t index = std::size_t(row - m_grid.GetFixedRowCount());
    if (index >= m_variants.size())
        return;
    const CircuitVariant& v = m_variants[index];
    // A return closer to the room than the settings allow is no design.
    if (v.returnTooClose)
    {
        CString format;
        format.LoadString(IDS_KP_RETURN_TOO_CLOSE);
        CString text;
        text.Format(format, WriteNumber("%.3f", v.spacing).GetString(),
                    WriteNumber("%.1f", v.returnTemperature).GetString(),
                    WriteNumber("%.1f", AppSettings::Get().MinDifVratOdTi).GetString());
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().ErrorCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    circuit->m_dSpacing = v.spacing;
    circuit->m_dOutputDifference = v.uncovered;
    circuit->m_dHeatFlux = v.heatFlux;
    circuit->m_dLoopLength = v.loopLength;
    circuit->m_dFlowTemperature = v.flowTemperature;
    circuit->m_dReturnTemperature = v.returnTemperature;
    // The spread is derived again from the variant's flow and return.
    circuit->m_dSpread = circuit->m_dFlowTemperature - circuit->m_dReturnTemperature;
    circuit->m_dMeanTemperatureDifference = v.meanTemperatureDifference;
    circuit->m_dMassFlowKgPerS = v.massFlow;
    // An unknown loss leaves the stored one.
    if (v.pressureLoss)
        circuit->m_dPressureLoss = *v.pressureLoss;
    circuit->m_dMeanSurfaceTemperature = v.meanSurfaceTemperature;
    EndDialog(IDOK);
}

void CKalkulackaPodlah::OnDestroy()
{
    CDialog::OnDestroy();
    // The work circuit is freed with the window, not with the object.
    m_pWork.reset();
}
