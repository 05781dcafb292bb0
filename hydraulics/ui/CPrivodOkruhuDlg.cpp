/*
 * Edits, or in read-only mode shows, a list of circuits with the length of their supply and return
 * runs. Each row's area is that length times the minimum spacing from the settings. Rows come from
 * m_strSupplyText through ParseSupplyText, and OK turns them back into text with BuildSupplyText,
 * which also sets m_dTotalLength. In edit mode the circuit cell is a combo of m_aChoices, and
 * OnEndEdit moves the focus from circuit to length and on to a new row. Read-only mode hides OK
 * and shows the total area instead.
 */
#include "hydraulics/ui/CPrivodOkruhuDlg.h"

#include "common/AppSettings.h"
#include "controls/dialogs/DialogSupport.h"
#include "controls/grid/CGridBtnCellCombo.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ui/SizingDialogParts.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/GdiTypes.h"

#include <QString>

namespace
{
constexpr COLORREF kEditableColour = 0xE0FFFF;

CString Lower(CString text)
{
    // Lower-cases through QString, so the non-ASCII letters of UTF-8 text are lowered too.
    return CString(QString::fromUtf8(text.GetString()).toLower().toStdString());
}
} // namespace

BEGIN_MESSAGE_MAP(CPrivodOkruhuDlg, CDialog)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_SUPPLY_GRID, OnBeginEdit)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_SUPPLY_GRID, OnEndEdit)
END_MESSAGE_MAP()

CPrivodOkruhuDlg::CPrivodOkruhuDlg(CWnd* parent) : CDialog(IDD_PRIVOD_OKRUHU, parent) {}

double CPrivodOkruhuDlg::Spacing() const
{
    return AppSettings::Get().MinimumSpacing();
}

void CPrivodOkruhuDlg::BuildChoiceList()
{
    // Leaves out this dialog's own circuit unless m_bOfferAll is set. It must run before
    // SetRowCells, which hands the list to each combo.
    m_aChoices.RemoveAll();
    for (int i = 0; i < m_aCircuitNames.GetSize(); ++i)
        if (m_bOfferAll || m_aCircuitNames[i] != m_strCurrentCircuit)
            m_aChoices.Add(m_aCircuitNames[i]);
}

void CPrivodOkruhuDlg::SetRowCells(int row)
{
    // The cell type is replaced first; if the new cell is not a combo button cell, the row keeps
    // it without a button or list.
    m_grid.SetCellType(row, kCircuitColumn, RUNTIME_CLASS(CGridBtnCellCombo));
    auto* cell = dynamic_cast<CGridBtnCellCombo*>(m_grid.GetCell(row, kCircuitColumn));
    if (!cell)
        return;
    cell->SetBtnDataBase(&m_buttons);
    cell->SetupBtn(0, DFC_SCROLL, DFCS_SCROLLDOWN, BTNPOS_RIGHT, 0, FALSE, nullptr);
    cell->SetComboString(m_aChoices);
}

void CPrivodOkruhuDlg::ShowArea(int row)
{
    // Example: a length of 12.5 with a spacing of 0.2 shows an area of 2.500.
    const double length = ReadRouteLength(m_grid.GetItemText(row, kLengthColumn));
    m_grid.SetItemText(row, kAreaColumn, WriteNumber("%.3f", length * Spacing()));
    m_grid.SetItemFormat(row, kAreaColumn, DT_RIGHT);
    if (!m_bReadOnly)
        m_grid.SetItemBkColour(row, kAreaColumn, AppSettings::Get().Colours[3]);
}

int CPrivodOkruhuDlg::AppendRow()
{
    CString number;
    // The row count before insertion equals the new row's index, so with rows 0 to 2 present the
    // new row is numbered 3.
    number.Format("%d", m_grid.GetRowCount());
    const int row = m_grid.InsertRow(number);
    m_grid.SetItemFormat(row, 0, DT_CENTER);
    SetRowCells(row);
    m_grid.SetItemBkColour(row, kAreaColumn, AppSettings::Get().Colours[3]);
    return row;
}

BOOL CPrivodOkruhuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    ReplacePlaceholderByGrid(*this, IDC_SUPPLY_GRID, m_grid);
    m_buttons.SetGrid(&m_grid);
    const AppSettings& settings = AppSettings::Get();
    if (m_bReadOnly)
    {
        m_grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(settings.Colours[3]);
        SetWindowText("kalvenrod - okruhem vede přívod");
    }
    else
    {
        m_grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kEditableColour);
        GetDlgItem(IDC_SUPPLY_TOTAL)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_SUPPLY_TOTAL_LABEL)->ShowWindow(SW_HIDE);
    }
    BuildChoiceList();
    std::vector<SupplyRow> rows = ParseSupplyText(m_strSupplyText);
    // In edit mode an empty row waits for the next circuit.
    if (!m_bReadOnly)
        rows.push_back({});

    m_grid.SetColumnCount(4);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    // One heading row plus one row per parsed supply.
    m_grid.SetRowCount(int(rows.size()) + 1);
    const CString headings[4] = {"#", m_bReadOnly ? CString("okruhu") : Lower("Okruh"),
                                 "délka přívodu i zpátečky [m]", Lower("Plocha [m2]")};
    const UINT headingFormats[4] = {DT_CENTER, DT_LEFT, DT_RIGHT, DT_RIGHT};
    for (int column = 0; column < 4; ++column)
    {
        m_grid.SetItemText(0, column, headings[column]);
        m_grid.SetItemFormat(0, column, headingFormats[column]);
    }
    double area = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const int row = int(i) + 1;
        CString number;
        number.Format("%ld", long(row));
        m_grid.SetItemText(row, 0, number);
        m_grid.SetItemFormat(row, 0, DT_CENTER);
        if (!m_bReadOnly)
            SetRowCells(row);
        m_grid.SetItemText(row, kCircuitColumn, rows[i].circuit);
        m_grid.SetItemText(row, kLengthColumn, rows[i].length);
        m_grid.SetItemFormat(row, kLengthColumn, DT_RIGHT);
        ShowArea(row);
        // The total uses the same length-times-spacing rule as each row's area.
        area += ReadRouteLength(rows[i].length) * Spacing();
    }
    m_grid.AutoSizeColumns();
    m_grid.SetColumnWidth(kCircuitColumn, 104);
    if (m_bReadOnly)
    {
        GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        SetDlgItemText(IDC_SUPPLY_TOTAL, WriteNumber("%.2f", area));
        // The total floor area at the edge-zone spacing, the spacing in the user's notation.
        SetDlgItemText(IDC_SUPPLY_TOTAL_LABEL, "Celková " + Lower("Plocha [m2]") + " (T=" +
                                                   WriteNumber("%g", Spacing()) + " [m])");
    }
    m_grid.ExpandLastColumn();
    return TRUE;
}

void CPrivodOkruhuDlg::OnBeginEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    // Only circuit and length cells can be edited, and never in read-only mode; a result of -1
    // refuses the edit.
    const bool editable = !m_bReadOnly && (notify->iColumn == kCircuitColumn || notify->iColumn == kLengthColumn);
    *pResult = editable ? 0 : -1;
    if (editable)
        m_grid.SetSelectedRange(notify->iRow, notify->iColumn, notify->iRow, notify->iColumn);
}

void CPrivodOkruhuDlg::FocusCell(int row, int column)
{
    m_grid.SetFocusCell(row, column);
    m_grid.SetSelectedRange(row, column, row, column);
    // Each move of the focus colours the target row's area cell, including a row just appended.
    m_grid.SetItemBkColour(row, kAreaColumn, AppSettings::Get().Colours[3]);
    m_grid.Invalidate();
}

void CPrivodOkruhuDlg::OnEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    const auto* notify = reinterpret_cast<GridNotify*>(pNotifyStruct);
    const int row = notify->iRow;
    const int last = m_grid.GetRowCount() - 1;
    const bool lastHasCircuit = !m_grid.GetItemText(last, kCircuitColumn).IsEmpty();
    if (notify->iColumn == kLengthColumn)
    {
        // Read by the fields' rule: "1 200" is 1200; a text that is not wholly one number is none.
        const double length = ReadTypedNumber(m_grid.GetItemText(row, kLengthColumn)).value_or(0.0);
        // Example: "1 200" is written back as 1200 with one decimal, and an unreadable text as 0
        // with one decimal.
        m_grid.SetItemText(row, kLengthColumn, WriteNumber("%.1f", length));
        m_grid.SetItemFormat(row, kLengthColumn, DT_RIGHT);
        ShowArea(row);
        m_grid.RedrawRow(row);
        // After a length, focus goes to a new row's circuit when the edited row is the last and
        // already has a circuit; otherwise it goes to the last row's circuit.
        const int target = (lastHasCircuit && row == last) ? AppendRow() : m_grid.GetRowCount() - 1;
        FocusCell(target, kCircuitColumn);
        return;
    }
    if (notify->iColumn != kCircuitColumn)
        return;
    // After a circuit edit: with no circuit on the last row, focus goes to this row's length. On
    // the last row it goes to the empty length or to a new row, and on any other row back to the
    // last row's circuit.
    if (!lastHasCircuit)
    {
        FocusCell(row, kLengthColumn);
        return;
    }
    if (row == last)
    {
        if (m_grid.GetItemText(row, kLengthColumn).IsEmpty())
            FocusCell(row, kLengthColumn);
        else
            FocusCell(AppendRow(), kCircuitColumn);
        return;
    }
    FocusCell(last, kCircuitColumn);
}

void CPrivodOkruhuDlg::OnOK()
{
    std::vector<SupplyRow> rows;
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
    {
        const SupplyRow supply{m_grid.GetItemText(row, kCircuitColumn), m_grid.GetItemText(row, kLengthColumn)};
        // A row counts when its length reads as nonzero. Such a row needs a name that
        // BreaksSupplyText does not flag, or OK stops on its circuit cell; rows with a zero length
        // are passed on as they are.
        const bool counted = ReadRouteLength(supply.length) != 0.0;
        if (counted && (supply.circuit.IsEmpty() || BreaksSupplyText(supply.circuit)))
        {
            ShowSizingMessage(*this, supply.circuit.IsEmpty() ? IDS_SUPPLY_NO_CIRCUIT : IDS_SUPPLY_BAD_NAME,
                              MB_OK | MB_ICONEXCLAMATION, supply.circuit);
            FocusCell(row, kCircuitColumn);
            m_grid.SetFocus();
            return;
        }
        rows.push_back(supply);
    }
    const SupplyTextResult result = BuildSupplyText(rows);
    m_strSupplyText = result.text;
    m_dTotalLength = result.totalLength;
    CDialog::OnOK();
}
