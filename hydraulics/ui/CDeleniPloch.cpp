/*
 * Dialog that splits a room's realised wall area into wall heating circuits and edits them in a
 * grid. It shows the room's areas at one decimal and derives a circuit count from the realised
 * area. It keeps one Row per circuit in m_rows, and entry i is grid row i+1 below the heading row.
 * A change of realised area or count rebuilds every row as an even share; a cell edit recomputes
 * only its row through AreaSplit::ComputeRow and ShowRow. Confirming checks the room's
 * temperatures and the area sum, then replaces the room's wall circuits with new ones built from
 * the rows. m_bInitialising stops OnChangeCount from reacting to count texts that the code itself
 * sets.
 */
#include "hydraulics/ui/CDeleniPloch.h"

#include "common/AppSettings.h"
#include "controls/dialogs/DialogSupport.h"
#include "controls/grid/CGridBtnCellCombo.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CMistPodlahVytap.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/CDataExchange.h"

#include <cmath>

namespace
{
// Column indexes of the grid; column 0 holds the row number and column 8, "Format", has no
// constant.
constexpr int kColumns = 9;
constexpr int kAreaColumn = 1;
constexpr int kSegmentsColumn = 2;
constexpr int kSegmentAreaColumn = 3;
constexpr int kConnectionColumn = 4;
constexpr int kLossColumn = 5;
constexpr int kPipeColumn = 6;
constexpr int kFlowColumn = 7;

// Numbers count from 1, so Colour(1) is the first configured colour; number must be at least 1.
COLORREF Colour(int number)
{
    return AppSettings::Get().Colours[std::size_t(number - 1)];
}
} // namespace

BEGIN_MESSAGE_MAP(CDeleniPloch, CDialog)
    ON_EN_KILLFOCUS(IDC_SPLIT_REALISED, OnKillFocusRealised)
    ON_EN_CHANGE(IDC_SPLIT_COUNT, OnChangeCount)
    ON_BN_CLICKED(IDC_SPLIT_OK, OnConfirm)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_SPLIT_GRID, OnBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_SPLIT_GRID, OnEndEdit)
END_MESSAGE_MAP()

CDeleniPloch::CDeleniPloch(CWnd* parent) : CDialog(IDD_DELENI_PLOCH, parent) {}

void CDeleniPloch::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPLIT_SPIN, m_spin);
}

// Rounds through text so the default equals what the dialog shows, e.g. 3.46 becomes "3.5" and
// then 3.5; it is 0 without a room.
double CDeleniPloch::DefaultConnectionLength() const
{
    return m_pRoom ? ReadNumber(WriteNumber("%.1f", m_pRoom->m_dOwnLength)) : 0.0;
}

// Equal flow and return temperatures count as unknown flow, as does a missing room.
bool CDeleniPloch::FlowKnown() const
{
    return m_pRoom && m_pRoom->m_dFlowTemperature > m_pRoom->m_dReturnTemperature;
}

BOOL CDeleniPloch::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    // The grid has to exist before the button database is bound to it and before SetupGrid and the
    // rows use it.
    ReplacePlaceholderByGrid(*this, IDC_SPLIT_GRID, m_grid);
    m_buttons.SetGrid(&m_grid);
    if (m_pRoom)
    {
        SetDlgItemText(IDC_SPLIT_NUMBER, m_pRoom->m_strNumber);
        SetDlgItemText(IDC_SPLIT_NAME, m_pRoom->m_strName);
        SetDlgItemText(IDC_SPLIT_CONNECTION, WriteNumber("%.1f", m_pRoom->m_dOwnLength));
        // The dialog works with the areas as shown, one decimal.
        const std::pair<int, double*> areas[] = {{IDC_SPLIT_AVAILABLE, &m_dAvailableArea},
                                                 {IDC_SPLIT_REQUIRED, &m_dRequiredArea},
                                                 {IDC_SPLIT_REALISED, &m_dRealisedArea}};
        const double values[] = {m_pRoom->m_dAvailableArea, m_pRoom->m_dRequiredWallArea, m_pRoom->m_dRealisedArea};
        for (std::size_t i = 0; i < 3; ++i)
        {
            // Each area is stored as its shown text reads back, e.g. 12.34 is kept as 12.3.
            const CString text = WriteNumber("%.1f", values[i]);
            SetDlgItemText(areas[i].first, text);
            *areas[i].second = ReadNumber(text);
        }
    }
    DeriveCircuitCount();
    SetupGrid();
    // Existing circuits become rows with their stored results. m_bRecompute decides whether those
    // results are recomputed or only shown.
    if (m_pRoom)
        for (const CTopnyOkruh* circuit : m_pRoom->m_wallCircuits)
        {
            Row row;
            row.area = circuit->m_dEdgeArea;
            row.segments = circuit->m_nElementCount;
            row.connectionLength = circuit->m_dOwnSupplyLength;
            row.result.segmentCount = circuit->m_nElementCount;
            row.result.segmentArea = circuit->m_dOccupiedArea;
            row.result.pipeLength = circuit->m_dLoopLength;
            row.result.pressureLoss = circuit->m_dPressureLoss;
            row.result.massFlowKgPerS = circuit->m_dMassFlowKgPerS;
            // Stored results are always shown with loss and flow, whatever the room temperatures
            // are.
            row.result.flowKnown = true;
            m_rows.push_back(row);
            AppendGridRow();
            const int index = int(m_rows.size()) - 1;
            if (m_bRecompute)
                ComputeRow(index);
            else
                ShowRow(index);
        }
    m_grid.ExpandLastColumn();
    // Only from here on do count edits rebuild the rows.
    m_bInitialising = false;
    return TRUE;
}

void CDeleniPloch::SetupGrid()
{
    m_grid.SetColumnCount(kColumns);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetRowCount(1);
    m_grid.SetRowHeight(0, 32);
    const CString headings[kColumns] = {"#",
                                        CString("Plocha okruhu [m2]") + "\nmax. 8 [m2]",
                                        CString("Počet") + " " + "segmentů",
                                        CString("Plocha segmentu [m2]") + "\nmax. 2 [m2]",
                                        "Délka přípojky [m]",
                                        CString("TlakZtráta") + "\nmax. 35 000 [Pa]",
                                        "Délka Topení",
                                        "mH [kg/hod.]",
                                        "Format"};
    for (int column = 0; column < kColumns; ++column)
    {
        m_grid.SetItemText(0, column, headings[column]);
        m_grid.SetItemFormat(0, column, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    }
    // Zero widths hide the pipe length, flow and Format columns.
    const int widths[kColumns] = {30, 111, 94, 133, 111, 100, 0, 0, 0};
    for (int column = 0; column < kColumns; ++column)
        m_grid.SetColumnWidth(column, widths[column]);
}

void CDeleniPloch::DeriveCircuitCount()
{
    // Setting the count text fires a change notification. The flag is held during that and then
    // restored, so a call made during initialisation leaves it set.
    const bool initialising = m_bInitialising;
    m_bInitialising = true;
    m_nCircuitCount = AreaSplit::CircuitCount(m_dRealisedArea);
    const bool any = m_nCircuitCount > 0;
    // When there are circuits, the spin range starts at the derived count, so the user can raise
    // it but not go lower. With none, both controls are disabled.
    m_spin.SetRange32(any ? m_nCircuitCount : 0, AreaSplit::MaxCircuits);
    m_spin.SetPos(m_nCircuitCount);
    SetDlgItemText(IDC_SPLIT_COUNT, WriteInteger(m_nCircuitCount));
    GetDlgItem(IDC_SPLIT_COUNT)->EnableWindow(any);
    m_spin.EnableWindow(any);
    m_bInitialising = initialising;
}

void CDeleniPloch::AppendGridRow()
{
    // Before insertion the count includes the heading row, so it equals the new row's number, e.g.
    // two data rows give count 3 and the label "3".
    const int row = m_grid.InsertRow(WriteInteger(m_grid.GetRowCount()));
    m_grid.SetCellType(row, kSegmentsColumn, RUNTIME_CLASS(CGridBtnCellCombo));
    if (auto* cell = dynamic_cast<CGridBtnCellCombo*>(m_grid.GetCell(row, kSegmentsColumn)))
    {
        cell->SetBtnDataBase(&m_buttons);
        cell->SetupBtn(0, DFC_SCROLL, DFCS_SCROLLDOWN, BTNPOS_RIGHT, 0, FALSE, nullptr);
    }
}

void CDeleniPloch::SetSegmentCell(int index)
{
    Row& row = m_rows[std::size_t(index)];
    // The stored count may be replaced by an allowed one; the combo then lists every offered
    // count.
    const AreaSplit::SegmentChoice choice = AreaSplit::SegmentChoices(row.area, row.segments);
    row.segments = choice.count;
    if (auto* cell = dynamic_cast<CGridBtnCellCombo*>(m_grid.GetCell(index + 1, kSegmentsColumn)))
    {
        CStringArray list;
        for (int n : choice.offered)
            list.Add(WriteInteger(n));
        cell->SetComboString(list);
    }
    ComputeRow(index);
}

void CDeleniPloch::ShowRow(int index)
{
    const Row& row = m_rows[std::size_t(index)];
    const int gridRow = index + 1;
    auto put = [this, gridRow](int column, const CString& text) {
        m_grid.SetItemText(gridRow, column, text);
        m_grid.SetItemFormat(gridRow, column, DT_RIGHT);
    };
    put(kAreaColumn, WriteNumber("%.2f", row.area));
    put(kSegmentsColumn, WriteInteger(row.result.segmentCount));
    put(kSegmentAreaColumn, WriteNumber("%.2f", row.result.segmentArea));
    put(kConnectionColumn, WriteNumber("%.1f", row.connectionLength));
    put(kPipeColumn, WriteNumber("%.1f", row.result.pipeLength));
    const bool known = row.result.flowKnown;
    // Loss and flow stay blank when the flow is not known.
    put(kLossColumn, known ? WriteNumber("%.0f", row.result.pressureLoss) : CString());
    put(kFlowColumn, known ? WriteNumber("%.7f", row.result.massFlowKgPerS) : CString());
    m_grid.SetItemBkColour(gridRow, kSegmentAreaColumn, Colour(4));
    // An unknown loss is marked like an over-limit one, with the first colour.
    const bool overLimit = !known || row.result.pressureLoss > AreaSplit::PressureLimit;
    m_grid.SetItemBkColour(gridRow, kLossColumn, overLimit ? Colour(1) : Colour(4));
    m_grid.RedrawRow(gridRow);
}

void CDeleniPloch::ComputeRow(int index)
{
    Row& row = m_rows[std::size_t(index)];
    AreaSplit::RowInput input;
    input.circuitArea = row.area;
    input.segmentCount = row.segments;
    input.connectionLength = row.connectionLength;
    // Without a room, the input keeps its own defaults for heat flux and temperatures.
    if (m_pRoom)
    {
        input.heatFlux = m_pRoom->m_dHeatFluxDensity;
        input.flowTemperature = m_pRoom->m_dFlowTemperature;
        input.returnTemperature = m_pRoom->m_dReturnTemperature;
    }
    row.result = AreaSplit::ComputeRow(input);
    // The count the computation used becomes the row's count, so later edits start from it.
    row.segments = row.result.segmentCount;
    ShowRow(index);
}

void CDeleniPloch::ApplyMinimumSegment(int index)
{
    Row& row = m_rows[std::size_t(index)];
    if (!AreaSplit::BelowMinimumSegment(row.result))
        return;
    // Only for a result below the minimum segment; e.g. area 5.70 gives 5 segments.
    row.segments = int(std::floor(row.area));
    ComputeRow(index);
}

void CDeleniPloch::RebuildRows()
{
    m_grid.DeleteNonFixedRows();
    m_rows.clear();
    // Zero rows when the count is 0, so the division below never runs by zero.
    const int count = std::clamp(m_nCircuitCount, 0, AreaSplit::MaxCircuits);
    for (int i = 0; i < count; ++i)
    {
        Row row;
        // Even share rounded to two decimals, e.g. 10.0 over 3 gives 3.33 each; the 0.01 shortfall
        // stays within the confirm tolerance of 0.1.
        row.area = ReadNumber(WriteNumber("%.2f", m_dRealisedArea / count));
        row.segments = 4;
        row.connectionLength = DefaultConnectionLength();
        m_rows.push_back(row);
        AppendGridRow();
        // ComputeRow fills the result first; SetSegmentCell then adjusts the count and computes
        // again.
        ComputeRow(i);
        SetSegmentCell(i);
    }
    m_grid.ExpandLastColumn();
}

void CDeleniPloch::OnKillFocusRealised()
{
    CString text;
    GetDlgItemText(IDC_SPLIT_REALISED, text);
    // A text that is not wholly one number gives back the area as it was.
    const CString shown = WriteNumber("%.1f", ReadTypedNumber(text).value_or(m_dRealisedArea));
    SetDlgItemText(IDC_SPLIT_REALISED, shown);
    m_dRealisedArea = ReadNumber(shown);
    DeriveCircuitCount();
    // Rebuilding discards any edits made to the rows.
    RebuildRows();
}

void CDeleniPloch::OnChangeCount()
{
    if (m_bInitialising)
        return;
    CString text;
    GetDlgItemText(IDC_SPLIT_COUNT, text);
    int lower = 0;
    int upper = 0;
    m_spin.GetRange32(lower, upper);
    // A count that is not wholly one number goes back to the one shown before; a number outside
    // the range goes to the nearest bound.
    const std::optional<double> typed = ReadTypedNumber(text);
    // Rounded, then kept inside the spin range, e.g. range 3 to the maximum and a typed "1" gives
    // 3.
    const int count = typed ? int(std::clamp(std::round(*typed), double(lower), double(upper)))
                            : std::clamp(m_nCircuitCount, lower, upper);
    // The text is rewritten only when it differs, under the flag so that the rewrite does not
    // re-enter this handler.
    if (WriteInteger(count) != text)
    {
        m_bInitialising = true;
        SetDlgItemText(IDC_SPLIT_COUNT, WriteInteger(count));
        m_bInitialising = false;
    }
    m_spin.SetPos(count);
    m_nCircuitCount = count;
    RebuildRows();
    // Unlike a change of realised area, a change of count also enforces the minimum segment on
    // each row.
    for (int i = 0; i < int(m_rows.size()); ++i)
        ApplyMinimumSegment(i);
}

// Only the area, connection and segment cells of data rows open for editing; -1 refuses the edit.
void CDeleniPloch::OnBeginEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    const int index = notify->iRow - 1;
    const int column = notify->iColumn;
    const bool dataRow = index >= 0 && index < int(m_rows.size());
    if (dataRow && column == kSegmentsColumn)
    {
        // The combo's offered counts are refreshed before the edit opens.
        SetSegmentCell(index);
        *pResult = 0;
        return;
    }
    *pResult = dataRow && (column == kAreaColumn || column == kConnectionColumn) ? 0 : -1;
}

void CDeleniPloch::OnEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    const int index = notify->iRow - 1;
    *pResult = 0;
    if (index < 0 || index >= int(m_rows.size()))
        return;
    Row& row = m_rows[std::size_t(index)];
    // A text that is not wholly one number is refused: the old text stays.
    const std::optional<double> typed = ReadTypedNumber(m_grid.GetItemText(notify->iRow, notify->iColumn));
    if (!typed)
    {
        *pResult = -1;
        ShowRow(index);
        return;
    }
    const double value = *typed;
    switch (notify->iColumn)
    {
    case kAreaColumn:
        // The area must be above 0 and at most MaxCircuitArea; a NaN also fails the first test.
        if (!(value > 0.0) || value > AreaSplit::MaxCircuitArea)
        {
            *pResult = -1; // the old text stays
            m_grid.SetItemText(notify->iRow, kAreaColumn, WriteNumber("%.2f", row.area));
            return;
        }
        row.area = ReadNumber(WriteNumber("%.2f", value));
        ComputeRow(index);
        ApplyMinimumSegment(index);
        break;
    case kConnectionColumn:
        // Negative lengths become 0; the rest are rounded to one decimal.
        row.connectionLength = ReadNumber(WriteNumber("%.1f", std::max(0.0, value)));
        ComputeRow(index);
        break;
    case kSegmentsColumn:
        // Truncated toward zero; ComputeRow may still change it to the count it used.
        row.segments = int(value);
        ComputeRow(index);
        break;
    default:
        break;
    }
}

void CDeleniPloch::OnOK()
{
    // Enter moves the focus to the next control, so the dialog closes only through OnConfirm.
    NextDlgCtrl();
}

void CDeleniPloch::OnConfirm()
{
    if (!m_rows.empty() && !FlowKnown())
    {
        CString format;
        format.LoadString(IDS_SPLIT_NO_FLOW);
        CString text;
        text.Format(format.GetString(), m_pRoom ? m_pRoom->m_dFlowTemperature : 0.0,
                    m_pRoom ? m_pRoom->m_dReturnTemperature : 0.0);
        MessageBox(GetSafeHwnd(), text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    double sum = 0.0;
    for (const Row& row : m_rows)
        sum += row.area;
    // With a gap above 0.1, answering yes adopts the rows' sum as the realised area; any other
    // answer keeps the dialog open.
    if (std::fabs(sum - m_dRealisedArea) > 0.1)
    {
        CString format;
        format.LoadString(IDS_SPLIT_AREA_QUESTION);
        CString text;
        text.Format(format.GetString(), sum, m_dRealisedArea);
        if (MessageBox(GetSafeHwnd(), text, AppSettings::Get().QuestionCaption(), MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            return;
        m_dRealisedArea = sum;
        SetDlgItemText(IDC_SPLIT_REALISED, WriteNumber("%.1f", sum));
    }
    if (m_pRoom)
    {
        // Manifold numbers are kept by position before the old circuits are deleted. New circuit i
        // takes old circuit i's number, and extra circuits get 0.
        std::vector<int> manifolds;
        for (const CTopnyOkruh* circuit : m_pRoom->m_wallCircuits)
            manifolds.push_back(circuit->m_nManifold);
        for (CTopnyOkruh* circuit : m_pRoom->m_wallCircuits)
            delete circuit;
        m_pRoom->m_wallCircuits.clear();
        m_pRoom->m_dWallOutput = 0.0;
        // The third configured row format is used, with a fixed format when it is empty.
        const CString& format = AppSettings::Get().RowFormats[2];
        for (std::size_t i = 0; i < m_rows.size(); ++i)
        {
            const Row& row = m_rows[i];
            auto circuit = std::make_unique<CTopnyOkruh>();
            circuit->m_dEdgeArea = row.area;
            circuit->m_nElementCount = row.result.segmentCount;
            circuit->m_dOccupiedArea = row.result.segmentArea;
            circuit->m_dOwnSupplyLength = row.connectionLength;
            circuit->m_dPressureLoss = row.result.pressureLoss;
            circuit->m_dLoopLength = row.result.pipeLength;
            circuit->m_dMassFlowKgPerS = row.result.massFlowKgPerS;
            circuit->m_dHeatFlux = m_pRoom->m_dHeatFluxDensity;
            circuit->m_dFlowTemperature = m_pRoom->m_dFlowTemperature;
            circuit->m_dReturnTemperature = m_pRoom->m_dReturnTemperature;
            // Delivered output is area times heat flux, e.g. 4.0 m2 at 100 gives 400. It is summed
            // into the wall output that was zeroed above.
            circuit->m_dDeliveredOutput = row.area * m_pRoom->m_dHeatFluxDensity;
            m_pRoom->m_dWallOutput += circuit->m_dDeliveredOutput;
            circuit->m_dSpread = m_pRoom->m_dFlowTemperature - m_pRoom->m_dReturnTemperature;
            circuit->m_strFormat = format.IsEmpty() ? CString("000000|ffffe0||1") : format;
            circuit->m_pPipe->m_strCode = "9001-0102";
            circuit->m_nManifold = i < manifolds.size() ? manifolds[i] : 0;
            // Label is the room number, a slash and the position from 1, e.g. "1.01/2".
            circuit->m_strLabel.Format("%s%c%d", m_pRoom->m_strNumber.GetString(), '/', int(i + 1));
            // The room's list takes the raw pointer; release hands ownership over from the
            // unique_ptr.
            m_pRoom->m_wallCircuits.push_back(circuit.release());
        }
    }
    EndDialog(IDOK);
}
