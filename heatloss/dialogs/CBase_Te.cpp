/*
 * Lists the places of a catalogue sheet in a combo box; choosing one shows its altitude, Te and
 * windy landscape and writes the place name into the shared header at once. The table stays open
 * in m_data from OnInitDialog until OnDestroy, so each selection reads its row directly. OK is
 * shown only when the chosen row's Te cell is empty or holds a whole number, and OnOK then writes
 * altitude, Te and landscape into the header. A place already in the header is selected again on
 * opening.
 */
#include "heatloss/dialogs/CBase_Te.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "common/StoredNumbers.h"
#include "heatloss/CatalogueRows.h"
#include "heatloss/ProjectModel.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "platform/core/NumberText.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/MessageMap.h"

namespace
{
// Column names looked up in the sheet; they must match the workbook's column headers exactly.
const char* const kPlace = "Místo";
const char* const kAltitude = "Nadmořská výška";
const char* const kTe = "Te";
const char* const kWindy = "Větry";

CString Cell(CData& data, const char* column, int row)
{
    CString text;
    data.GetStringValue(column, text, row, -1, 0);
    return text;
}

CString Number(CData& data, const char* column, int row)
{
    CString text;
    data.GetNumberText(column, text, row, 0);
    return text;
}

// The cell's Te: a whole number (0 for an empty cell); none for a cell that holds no whole
// number, which is named.
std::optional<int> TeOf(CData& data, int row)
{
    CString text;
    data.GetExactNumberText(kTe, text, row, 0);
    const StoredText read = ReadStoredText(text);
    // StoredInteger gets the table, row and column so that a cell holding no whole number can be
    // named later by NameStoredNumberFaults; its result is used only for a blank or whole-number
    // cell.
    const int te = StoredInteger(text, 0, {data.m_strTable, row, kTe});
    if (read.kind == StoredText::Blank || (read.kind == StoredText::Number && NumberText::WholeNumberOf(read.value)))
        return te;
    return std::nullopt;
}

// The column's visible name; empty when the sheet lacks the column.
CString Caption(CData& data, const char* column)
{
    const int index = data.GetColIndex(column, 0);
    return index >= 0 ? data.m_aColNames[index] : CString();
}
} // namespace

BEGIN_MESSAGE_MAP(CBase_Te, CDialog)
    ON_CBN_CLOSEUP(IDC_TE_PLACES, OnPlaceChosen)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBase_Te::CBase_Te(CWnd* pParent) : CDialog(IDD_BASE_TE, pParent)
{
}

BOOL CBase_Te::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    ShowControls(*this, {IDOK}, false);
    auto* places = static_cast<CComboBox*>(GetDlgItem(IDC_TE_PLACES));
    places->SetFocus();
    // A workbook that cannot be opened leaves the list empty and OK hidden; FALSE keeps the focus
    // set on the combo box.
    if (OpenWorkbookTable(m_data, CatalogueWorkbookPath(AppSettings::Get().PathData), "Mekr_Te$", "") != 0)
        return FALSE;
    for (int row = 0; row < m_data.m_nRecordCount; ++row)
        places->AddString(Cell(m_data, kPlace, row));
    // Before a place is chosen the value fields show the column captions (empty for a missing
    // column) instead of values.
    m_strAltitude = Caption(m_data, kAltitude);
    m_strTe = Caption(m_data, kTe);
    m_strWindy = Caption(m_data, kWindy);
    ShowValues();
    const CString& stored = ProjectModel::Instance().Header.temperatureRegion;
    if (!stored.IsEmpty())
    {
        // A stored place that is not found in the list leaves nothing selected and OK hidden.
        const int row = places->SelectString(-1, stored);
        if (row >= 0)
            LoadRow(row);
    }
    return FALSE;
}

void CBase_Te::OnPlaceChosen()
{
    const int row = static_cast<CComboBox*>(GetDlgItem(IDC_TE_PLACES))->GetCurSel();
    // The combo box index is used as the row number, since the list was filled one string per row
    // in row order.
    if (row >= 0 && row < m_data.m_nRecordCount)
        LoadRow(row);
}

void CBase_Te::LoadRow(int row)
{
    // The place goes into the header on selection, before OK, so it stays changed even when the
    // dialog is cancelled.
    ProjectModel::Instance().Header.temperatureRegion = ModelText(Cell(m_data, kPlace, row), 49);
    m_strAltitude = Number(m_data, kAltitude, row);
    m_strTe = Number(m_data, kTe, row);
    m_strWindy = Cell(m_data, kWindy, row);
    ShowValues();
    // A place whose Te is no whole number gives none: the box names the cell, OK stays hidden.
    m_te = TeOf(m_data, row);
    NameStoredNumberFaults(GetSafeHwnd());
    ShowControls(*this, {IDOK}, m_te.has_value());
}

void CBase_Te::ShowValues()
{
    SetDlgItemText(IDC_TE_ALTITUDE, m_strAltitude);
    SetDlgItemText(IDC_TE_VALUE, m_strTe);
    SetDlgItemText(IDC_TE_WINDY, m_strWindy);
}

void CBase_Te::OnOK()
{
    // Enter reaches OK while it is hidden too.
    if (!m_te)
        return;
    // Altitude and landscape come from the shown fields, cut to 9 characters, while Te comes from
    // the parsed cell rather than the shown text.
    ProjectHeader& header = ProjectModel::Instance().Header;
    header.altitude = ModelText(FieldText(*this, IDC_TE_ALTITUDE), 9);
    header.Te = *m_te;
    header.windyLandscape = ModelText(FieldText(*this, IDC_TE_WINDY), 9);
    CDialog::OnOK();
}

void CBase_Te::OnDestroy()
{
    // The table opened in OnInitDialog is closed here, however the dialog ends.
    m_data.CloseTable();
    m_data.Close();
    CDialog::OnDestroy();
}
