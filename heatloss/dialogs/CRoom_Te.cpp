/*
 * Lets the designer pick a room temperature from a catalogue table chosen by building type.
 * OnInitDialog opens the sheet and fills the room-type combo, and choosing a type shows its Ti and
 * humidity through ShowRow. OnOK stores the accepted Ti in the shared RoomEntry. OK stays hidden
 * until a row shows a value. The sheet stays open while the dialog runs; CloseSheet closes it and
 * is called from both OnOK and the destructor.
 */
#include "heatloss/dialogs/CRoom_Te.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "heatloss/BuildingTypeText.h"
#include "heatloss/CatalogueRows.h"
#include "heatloss/RoomEntry.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "heatloss/dialogs/TypedField.h"
#include "platform/ui/CComboBox.h"

#include <optional>

BEGIN_MESSAGE_MAP(CRoom_Te, CDialog)
ON_CBN_CLOSEUP(IDC_ROOMTE_TYPE, OnTypeChosen)
ON_CBN_SELCHANGE(IDC_ROOMTE_TYPE, OnTypeChosen)
END_MESSAGE_MAP()

CRoom_Te::CRoom_Te(int buildingType, CWnd* parent) : CDialog(IDD_ROOM_TE, parent), m_nBuildingType(buildingType) {}

CRoom_Te::~CRoom_Te()
{
    // This closes the sheet on every exit, including cancel. CloseSheet checks what is open first,
    // so calling it again after OnOK does nothing more.
    CloseSheet();
}

CString CRoom_Te::SheetOf(int buildingType)
{
    static const char* const sheets[] = {"Mekr_TiOb$", "Mekr_TiAd$", "Mekr_TiSk$", "Mekr_TiZr$",
                                         "Mekr_TiOd$", "Mekr_TiHr$", "Mekr_TiKu$", "Mekr_TiDk$",
                                         "Mekr_TiSb$", "Mekr_TiNl$", "Mekr_TiZs$", "Mekr_TiPs$"};
    // Types 1 to 12 map to entries 0 to 11; any other type gives an empty name, which the open
    // then fails on.
    return buildingType >= 1 && buildingType <= 12 ? CString(sheets[buildingType - 1]) : CString();
}

BOOL CRoom_Te::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    // OK shows only once a room type is chosen, also when the sheet does not open.
    GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
    const CString path = CatalogueWorkbookPath(AppSettings::Get().PathData);
    // A non-zero result means the sheet did not open; the dialog then runs with an empty list and
    // OK hidden.
    if (OpenWorkbookTable(m_Data, path, SheetOf(m_nBuildingType), "") != 0)
        return TRUE;
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_ROOMTE_TYPE));
    CString text;
    for (int row = 0; row < m_Data.m_nRecordCount; ++row)
    {
        // The text is emptied first so that a row without a value adds an empty entry, not the
        // previous row's text; this keeps each list index equal to its row.
        text.Empty();
        m_Data.GetStringValue("Typ místnosti", text, row, -1, 0);
        types->AddString(text);
    }
    SetDlgItemText(IDC_ROOMTE_TI, "Ti");
    SetDlgItemText(IDC_ROOMTE_HUMIDITY, "Vlhkost");
    const CString typeName = BuildingTypeText(m_nBuildingType);
    if (!typeName.IsEmpty())
        for (int row = 0; row < types->GetCount(); ++row)
        {
            types->GetLBText(row, text);
            // Shows the first row whose type begins with the building type's name, compared
            // without regard to case.
            if (text.Left(typeName.GetLength()).CompareNoCase(typeName) == 0)
            {
                ShowRow(row);
                break;
            }
        }
    types->SetCurSel(-1);
    GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CRoom_Te::ShowRow(int row)
{
    CString ti, humidity;
    m_Data.GetNumberText("Ti", ti, row, 0);
    m_Data.GetNumberText("Vlhkost", humidity, row, 0);
    SetDlgItemText(IDC_ROOMTE_TI, ti);
    SetDlgItemText(IDC_ROOMTE_HUMIDITY, humidity);
    if (!ti.IsEmpty() || !humidity.IsEmpty())
        GetDlgItem(IDOK)->ShowWindow(SW_SHOW);
}

void CRoom_Te::OnTypeChosen()
{
    const int row = static_cast<CComboBox*>(GetDlgItem(IDC_ROOMTE_TYPE))->GetCurSel();
    // The table check keeps a selection from reading rows when the sheet did not open.
    if (row >= 0 && m_Data.IsOpenTable(SheetOf(m_nBuildingType)))
        ShowRow(row);
}

// Enter reaches OK while it is hidden too: a Ti is taken only once OK is offered.
void CRoom_Te::OnOK()
{
    if (!GetDlgItem(IDOK)->IsWindowVisible())
        return;
    // A typed Ti counts too, under the rule of the room dialog's own Ti field.
    const std::optional<double> ti = AcceptedTypedField(*this, IDC_ROOMTE_TI, InputField::RoomTi);
    if (!ti)
        return;
    // The value is truncated to a whole number before it is stored.
    RoomEntry::Instance().Ti = static_cast<int>(*ti);
    CloseSheet();
    CDialog::OnOK();
}

void CRoom_Te::CloseSheet()
{
    if (m_Data.IsOpenTable(SheetOf(m_nBuildingType)))
        m_Data.CloseTable();
    if (m_Data.IsOpen())
        m_Data.Close();
}
