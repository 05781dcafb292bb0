/*
 * Lets the user pick the header's B in two steps. A kind button sets m_nKind and enables the
 * position rows; a position button then computes B from kind, landscape row and position and
 * writes it into the ProjectModel header at once. OnInitDialog disables both rows and hides OK,
 * OnKind enables only the row of the stored landscape (or both when the landscape is unknown), and
 * OnPosition shows OK once B is written. A position click before any kind is ignored.
 */
#include "heatloss/dialogs/CBase_B.h"

#include "common/AppSettings.h"
#include "heatloss/BasicDataTables.h"
#include "heatloss/PlaceLandscape.h"
#include "heatloss/ProjectModel.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "platform/ui/CButton.h"
#include "platform/ui/MessageMap.h"

namespace
{

// Position buttons by row; a button's index in its array (0 to 2) is what is passed as
// BuildingPosition, and OnPosition and CheckStoredPosition map ids and indices through these
// arrays.
constexpr int kNormal[] = {IDC_B_NORMAL_PROTECTED, IDC_B_NORMAL_UNPROTECTED, IDC_B_NORMAL_UNFAVOURABLE};
constexpr int kWindy[] = {IDC_B_WINDY_PROTECTED, IDC_B_WINDY_UNPROTECTED, IDC_B_WINDY_UNFAVOURABLE};

// Enabling a row also clears its checks, so a new kind starts with no position checked; disabling
// leaves the checks as they are.
void EnableRow(CDialog& dialog, const int (&row)[3], bool enable)
{
    for (int id : row)
    {
        auto* button = static_cast<CButton*>(dialog.GetDlgItem(id));
        button->EnableWindow(enable);
        if (enable)
            button->SetCheck(BST_UNCHECKED);
    }
}

void ShowText(CDialog& dialog, UINT id)
{
    CString text;
    text.LoadString(id);
    dialog.SetDlgItemText(IDC_B_VALUE, text);
}

} // namespace

BEGIN_MESSAGE_MAP(CBase_B, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_B_DETACHED, IDC_B_DETACHED, OnKind)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_B_TERRACED, IDC_B_TERRACED, OnKind)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_B_WINDY_PROTECTED, IDC_B_WINDY_UNFAVOURABLE, OnPosition)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_B_NORMAL_PROTECTED, IDC_B_NORMAL_PROTECTED, OnPosition)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_B_NORMAL_UNPROTECTED, IDC_B_NORMAL_UNPROTECTED, OnPosition)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_B_NORMAL_UNFAVOURABLE, IDC_B_NORMAL_UNFAVOURABLE, OnPosition)
END_MESSAGE_MAP()

CBase_B::CBase_B(CWnd* pParent) : CDialog(IDD_BASE_B, pParent)
{
}

BOOL CBase_B::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    ShowText(*this, IDS_HLD_CHOOSE_KIND);
    EnableRow(*this, kNormal, false);
    EnableRow(*this, kWindy, false);
    ShowControls(*this, {IDOK}, false);
    GetDlgItem(IDC_B_DETACHED)->SetFocus();
    // A place whose landscape the catalogue does not give leaves the choice to the user, also
    // after a choice is stored.
    const ProjectHeader& header = ProjectModel::Instance().Header;
    // Decided once per opening: true when either the stored landscape text or the catalogue's
    // landscape for the stored place is Unknown.
    m_bBothLandscapes = LandscapeOf(header.windyLandscape) == Landscape::Unknown ||
                        PlaceLandscape(AppSettings::Get().PathData, header.temperatureRegion) == Landscape::Unknown;
    return FALSE;
}

void CBase_B::OnKind(UINT id)
{
    m_nKind = id == IDC_B_DETACHED ? 1 : 2;
    const ProjectHeader& header = ProjectModel::Instance().Header;
    const Landscape stored = LandscapeOf(header.windyLandscape);
    // Unknown enables both rows; otherwise only the row of the stored landscape is enabled, e.g.
    // Windy disables the normal row.
    const Landscape offered = m_bBothLandscapes ? Landscape::Unknown : stored;
    EnableRow(*this, kNormal, offered != Landscape::Windy);
    EnableRow(*this, kWindy, offered != Landscape::Normal);
    // Enabling the rows has just cleared their checks, so a stored choice is checked again here.
    if (m_bBothLandscapes && stored != Landscape::Unknown)
        CheckStoredPosition(stored == Landscape::Windy);
    ShowText(*this, IDS_HLD_CHOOSE_WIND);
    // After a kind change OK stays hidden until a position is clicked, although the header still
    // holds the earlier B.
    ShowControls(*this, {IDOK}, false);
}

// Of the row of the stored landscape, the position whose B for the chosen kind is the stored B.
void CBase_B::CheckStoredPosition(bool windy)
{
    const int B = ProjectModel::Instance().Header.B;
    // When no position of the row gives the stored B, nothing is checked.
    for (int position = 0; position < 3; ++position)
        if (BuildingCharacteristicNumber(windy, BuildingPosition(position), BuildingKind(m_nKind)) == B)
        {
            static_cast<CButton*>(GetDlgItem((windy ? kWindy : kNormal)[position]))->SetCheck(BST_CHECKED);
            return;
        }
}

void CBase_B::OnPosition(UINT id)
{
    if (m_nKind == 0)
        return;
    bool windy = false;
    int position = 0;
    // The id is looked up in both rows; e.g. the second windy button gives position 1 with windy
    // true.
    for (int i = 0; i < 3; ++i)
    {
        if (int(id) == kNormal[i])
            position = i;
        if (int(id) == kWindy[i])
            position = i, windy = true;
    }
    ProjectHeader& header = ProjectModel::Instance().Header;
    header.B = BuildingCharacteristicNumber(windy, BuildingPosition(position), BuildingKind(m_nKind));
    // Only when both rows were offered does the chosen row also become the header's landscape;
    // otherwise the enabled row already matches the stored one.
    if (m_bBothLandscapes)
        header.windyLandscape = LandscapeText(windy);
    CString text;
    text.Format("%ld", long(header.B));
    SetDlgItemText(IDC_B_VALUE, text);
    ShowControls(*this, {IDOK}, true);
}
