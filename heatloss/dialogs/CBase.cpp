/*
 * Shows and edits the project header held by ProjectModel::Instance(). OnInitDialog prepares the
 * header (from a project-info file when the settings name one, else with today's date and editable
 * name fields), puts it into the controls and hides the climate controls. The choice buttons set
 * m_nChoice, and UpdateOkButton shows OK only when a choice, an order number and an author are
 * present; choice 11 also needs altitude, B, p2 and type. The picker dialogs write into the same
 * header and this dialog copies their values back into its fields. OnOkButton checks Te, B and p2,
 * then StoreHeader copies every field into the header before the dialog closes with IDOK.
 */
#include "heatloss/dialogs/CBase.h"

#include "common/AppSettings.h"
#include "heatloss/BasicDataTables.h"
#include "heatloss/BuildingTypeText.h"
#include "heatloss/ProjectInfoFile.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"
#include "heatloss/dialogs/CBase_B.h"
#include "heatloss/dialogs/CBase_P2.h"
#include "heatloss/dialogs/CBase_Te.h"
#include "heatloss/dialogs/CBase_Typ.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/TypedField.h"
#include "platform/core/COleDateTime.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/MessageMap.h"

#include <cstdio>
#include <optional>

namespace
{

// Every control of the climate group, shown or hidden together by ShowClimateGroup; an id the
// dialog has no control for is skipped there.
constexpr int kClimateControls[] = {IDC_BASE_CLIMATE_GROUP, IDC_BASE_TE_LABEL,   IDC_BASE_TE,         IDC_BASE_ALTITUDE,
                                    IDC_BASE_CHOOSE_TE,     IDC_BASE_PLACE_LABEL, IDC_BASE_PLACE,      IDC_BASE_WINDY,
                                    IDC_BASE_B_LABEL,       IDC_BASE_B,           IDC_BASE_CHOOSE_B,   IDC_BASE_P2_LABEL,
                                    IDC_BASE_P2,            IDC_BASE_CHOOSE_P2,   IDC_BASE_TYPE_LABEL, IDC_BASE_TYPE,
                                    IDC_BASE_CHOOSE_TYPE};

// The header of ProjectModel::Instance(), the same object the picker dialogs write into, so their
// changes are read here after they close.
ProjectHeader& Header()
{
    return ProjectModel::Instance().Header;
}

// Formats one long with a printf-style pattern; "%ld" is the pattern used for Te and B.
CString Number(const char* format, long value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Today's date in the format from IDS_HLD_DATE_FORMAT, the same format StoreHeader uses to write
// the date control back.
CString Today()
{
    CString format;
    format.LoadString(IDS_HLD_DATE_FORMAT);
    return COleDateTime::GetCurrentTime().Format(format);
}

// A number of the header as its field gives it: the typed value where it is 0 (not given) or
// within its range, else the stored one (a hidden field's text that is no such number).
double HeaderNumber(CDialog& dialog, int id, InputField field, double stored)
{
    const std::optional<double> typed = TypedValue(field, FieldText(dialog, id).str());
    return typed && StoredInRange(field, *typed) ? *typed : stored;
}

} // namespace

// Each edit of a header text field re-judges the OK button, and leaving the Te field checks its
// value at once.
BEGIN_MESSAGE_MAP(CBase, CDialog)
    ON_BN_CLICKED(IDC_BASE_OK, OnOkButton)
    ON_BN_CLICKED(IDC_BASE_CHOOSE_TE, OnChooseTe)
    ON_BN_CLICKED(IDC_BASE_CHOOSE_B, OnChooseB)
    ON_BN_CLICKED(IDC_BASE_CHOOSE_P2, OnChooseP2)
    ON_BN_CLICKED(IDC_BASE_CHOOSE_TYPE, OnChooseType)
    ON_EN_KILLFOCUS(IDC_BASE_TE, OnTeKillFocus)
    ON_BN_CLICKED(IDC_BASE_HEAT_LOSS, OnHeatLoss)
    ON_BN_CLICKED(IDC_BASE_FLOOR, OnFloor)
    ON_BN_CLICKED(IDC_BASE_WALL, OnWall)
    ON_BN_CLICKED(IDC_BASE_PIPES, OnPipes)
    ON_BN_CLICKED(IDC_BASE_CONTINUE, OnContinue)
    ON_EN_CHANGE(IDC_BASE_INVESTOR1, OnFieldChange)
    ON_EN_CHANGE(IDC_BASE_INVESTOR2, OnFieldChange)
    ON_EN_CHANGE(IDC_BASE_BUILDING1, OnFieldChange)
    ON_EN_CHANGE(IDC_BASE_BUILDING2, OnFieldChange)
    ON_EN_CHANGE(IDC_BASE_AUTHOR, OnFieldChange)
    ON_EN_CHANGE(IDC_BASE_ORDER, OnFieldChange)
    ON_EN_CHANGE(IDC_BASE_ARCHIVE, OnFieldChange)
END_MESSAGE_MAP()

CBase::CBase(CWnd* pParent) : CDialog(IDD_BASE, pParent)
{
}

// Called after the type picker returns IDOK, so the shown text follows the buildingType then held
// in the header.
void CBase::BuildingTypeText()
{
    Header().buildingTypeText = ::BuildingTypeText(Header().buildingType);
}

BOOL CBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    // The order matters: the header is prepared first, ShowHeader puts it into the controls, and
    // the OK and B buttons are then judged on the texts shown.
    PrepareHeader();
    ShowHeader();
    UpdateOkButton();
    UpdateBButton();
    // The climate group starts hidden whatever is stored; only the heat-loss choice (11) shows it.
    ShowClimateGroup(false);
    // Without a project-info file the user types the names, so focus goes to the first investor
    // field with nothing selected; returning FALSE tells the framework the focus was set here.
    if (AppSettings::Get().ProjectInfoPath.IsEmpty())
    {
        auto* investor = static_cast<CEdit*>(GetDlgItem(IDC_BASE_INVESTOR1));
        GotoDlgCtrl(investor);
        investor->SetSel(-1, -1);
        return FALSE;
    }
    return TRUE;
}

// With a project-info file the header comes from it once, while the project has neither
// order nor archive number; without one the user types the names.
void CBase::PrepareHeader()
{
    AppSettings& settings = AppSettings::Get();
    ProjectHeader& header = Header();
    if (!settings.ProjectInfoPath.IsEmpty())
    {
        // A header that already has an order or archive number is kept as it is: the file is not
        // read again and the date is not reset.
        if (!header.orderNumber.IsEmpty() || !header.archiveNumber.IsEmpty())
            return;
        ProjectInfo info = ProjectInfoFile::ReadProjectInfo(settings.ProjectInfoPath);
        // A failed read shows its message and leaves the header untouched, date included.
        if (!info.message.IsEmpty())
        {
            info.message.Show(GetSafeHwnd());
            return;
        }
        info.ApplyTo(header);
        // The project's place is the caller's to apply, through the document's working copy. One
        // that cannot be used was told of at the start and is left out quietly here.
        ProjectInfoFile::KeepUsableProjectPath(info.projectPath);
        // m_strProjectPath is set only when a usable path remains; otherwise it keeps its earlier
        // value.
        if (info.projectPath)
            m_strProjectPath = *info.projectPath;
        header.date = Today();
        return;
    }
    // Only these two fields are made editable here; with a project-info file they keep the state
    // the dialog resource gives them.
    for (int id : {IDC_BASE_INVESTOR1, IDC_BASE_BUILDING1})
        static_cast<CEdit*>(GetDlgItem(id))->SetReadOnly(FALSE);
    header.date = Today();
}

void CBase::ShowHeader()
{
    ProjectHeader& header = Header();
    // An empty author is replaced by the user name from the settings, and that name is written
    // into the header itself, not only into the field.
    if (header.author.IsEmpty())
        header.author = AppSettings::Get().UserName;
    SetDlgItemText(IDC_BASE_INVESTOR1, header.investor1);
    SetDlgItemText(IDC_BASE_INVESTOR2, header.investor2);
    SetDlgItemText(IDC_BASE_BUILDING1, header.building1);
    SetDlgItemText(IDC_BASE_BUILDING2, header.building2);
    SetDlgItemText(IDC_BASE_AUTHOR, header.author);
    SetDlgItemText(IDC_BASE_ORDER, header.orderNumber);
    SetDlgItemText(IDC_BASE_ARCHIVE, header.archiveNumber);
    SetDlgItemText(IDC_BASE_NOTE, header.note);
    int day = 0, month = 0, year = 0;
    COleDateTime date = COleDateTime::GetCurrentTime();
    // The date is read as day, month and year separated by dashes; a text that does not yield
    // three integers leaves the control on the current date.
    if (std::sscanf(header.date.str().c_str(), "%d-%d-%d", &day, &month, &year) == 3)
        date.SetDate(year, month, day);
    static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_BASE_DATE))->SetTime(date);
    ShowClimate();
    SetDlgItemText(IDC_BASE_B, Number("%ld", header.B));
    CString p2;
    // p2 is shown with one decimal, e.g. 12.34 as "12.3"; OnChooseP2 uses the equivalent pattern
    // "%1.1lf".
    p2.Format("%.1f", header.p2);
    SetDlgItemText(IDC_BASE_P2, p2);
    SetDlgItemText(IDC_BASE_TYPE, header.buildingTypeText);
}

// Shows the values the Te picker writes into the header; it runs again after that picker returns
// IDOK.
void CBase::ShowClimate()
{
    const ProjectHeader& header = Header();
    SetDlgItemText(IDC_BASE_TE, Number("%ld", header.Te));
    SetDlgItemText(IDC_BASE_ALTITUDE, header.altitude);
    SetDlgItemText(IDC_BASE_PLACE, header.temperatureRegion);
    SetDlgItemText(IDC_BASE_WINDY, header.windyLandscape);
}

// Enter does not close the dialog but moves the focus to the next control; only the separate OK
// button (OnOkButton) stores and closes.
void CBase::OnOK()
{
    NextDlgCtrl();
}

void CBase::UpdateOkButton()
{
    // m_nChoice stays 0 until a choice button is clicked, so until then OK stays hidden.
    bool ready = m_nChoice > 0 && !FieldText(*this, IDC_BASE_ORDER).IsEmpty() &&
                 !FieldText(*this, IDC_BASE_AUTHOR).IsEmpty();
    // Choice 11 (the heat-loss button) also needs every climate field filled.
    if (ready && m_nChoice == 11)
    {
        for (int id : {IDC_BASE_ALTITUDE, IDC_BASE_B, IDC_BASE_P2, IDC_BASE_TYPE})
            ready = ready && !FieldText(*this, id).IsEmpty();
        // A B of 0 is not given; a text that is no number is for "OK" to refuse.
        const std::optional<double> B = NumberText::ReadTyped(FieldText(*this, IDC_BASE_B).str());
        ready = ready && (!B || *B != 0);
    }
    // The button is shown or hidden here; OnTeKillFocus separately enables or disables it.
    ShowControls(*this, {IDC_BASE_OK}, ready);
}

void CBase::UpdateBButton()
{
    // The B picker is offered only once a place is shown, because CBase_B reads the header's place
    // to decide which landscape rows to offer.
    ShowControls(*this, {IDC_BASE_CHOOSE_B}, !FieldText(*this, IDC_BASE_PLACE).IsEmpty());
}

void CBase::ShowClimateGroup(bool show)
{
    for (int id : kClimateControls)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Showing the whole group would also show the B button unconditionally, so that button is
    // judged again from the place field.
    if (show)
        UpdateBButton();
}

// Records which choice button was pressed; only the heat-loss choice passes climate true, and
// UpdateOkButton adds its extra checks for 11.
void CBase::Choose(int choice, bool climate)
{
    m_nChoice = choice;
    UpdateOkButton();
    ShowClimateGroup(climate);
}

void CBase::OnHeatLoss() { Choose(11, true); }
void CBase::OnFloor() { Choose(12, false); }
void CBase::OnWall() { Choose(13, false); }
void CBase::OnPipes() { Choose(14, false); }

// Choice 15 shows OK at once, without checking order or author; the next field change runs
// UpdateOkButton, which then requires both because 15 is above 0.
void CBase::OnContinue()
{
    m_nChoice = 15;
    ShowControls(*this, {IDC_BASE_OK}, true);
    ShowClimateGroup(false);
}

void CBase::OnFieldChange()
{
    UpdateOkButton();
}

void CBase::OnTeKillFocus()
{
    // Moving the focus below raises this again; and leaving for "Zrušit" must stay possible.
    if (m_bCheckingTe)
        return;
    CWnd* focus = GetFocus();
    if (focus && focus == GetDlgItem(IDCANCEL))
        return;
    // The flag is set before any focus change below, so the kill-focus those changes raise returns
    // at once.
    m_bCheckingTe = true;
    // The whole text must be the number, as in every field of the heat-loss input.
    const std::optional<double> typed = TypedValue(InputField::OutdoorTemperature, FieldText(*this, IDC_BASE_TE).str());
    // The value is cut to a whole number, e.g. -12.7 becomes -12, before
    // IsDesignOutdoorTemperature judges it; a text that is not a number gives 0 but fails the
    // typed check anyway.
    const long Te = typed ? static_cast<long>(*typed) : 0;
    if (typed && IsDesignOutdoorTemperature(Te))
    {
        // m_bTeValid keeps the latest verdict; OnOkButton refuses choice 11 while it is 0.
        m_bTeValid = 1;
        GetDlgItem(IDC_BASE_OK)->EnableWindow(TRUE);
        SetDlgItemText(IDC_BASE_TE, Number("%ld", Te));
    }
    else
    {
        GetDlgItem(IDC_BASE_OK)->EnableWindow(FALSE);
        auto* field = static_cast<CEdit*>(GetDlgItem(IDC_BASE_TE));
        // A rejected value is replaced by the header's Te and selected whole, so typing overwrites
        // it.
        field->SetWindowText(Number("%ld", Header().Te));
        field->SetSel(0, -1);
        // On the first rejection after a valid value the focus goes back to the field; on a
        // repeated rejection it moves to the Te picker button instead.
        if (m_bTeValid == 1)
        {
            m_bTeValid = 0;
            field->SetFocus();
        }
        else
            GetDlgItem(IDC_BASE_CHOOSE_TE)->SetFocus();
    }
    m_bCheckingTe = false;
}

void CBase::OnChooseTe()
{
    CBase_Te picker(this);
    if (picker.DoModal() == IDOK)
        ShowClimate();
    // Both buttons are judged again whether or not the picker was confirmed.
    UpdateOkButton();
    UpdateBButton();
}

void CBase::OnChooseB()
{
    // Without a landscape in the header B cannot be chosen; the user is told and nothing else
    // changes.
    if (Header().windyLandscape.IsEmpty())
    {
        CString text, caption;
        text.LoadString(IDS_HLD_NO_SITE);
        caption.LoadString(IDS_HLD_CAPTION_ERROR);
        MessageBox(GetSafeHwnd(), text, caption, MB_OK | MB_ICONEXCLAMATION);
    }
    else
    {
        CBase_B picker(this);
        if (picker.DoModal() == IDOK)
        {
            SetDlgItemText(IDC_BASE_B, Number("%ld", Header().B));
            // The landscape the user chose for a place the catalogue gives none.
            SetDlgItemText(IDC_BASE_WINDY, Header().windyLandscape);
        }
    }
    UpdateOkButton();
}

void CBase::OnChooseP2()
{
    CBase_P2 picker(this);
    if (picker.DoModal() == IDOK)
    {
        CString p2;
        p2.Format("%1.1lf", Header().p2);
        SetDlgItemText(IDC_BASE_P2, p2);
    }
    UpdateOkButton();
}

void CBase::OnChooseType()
{
    CBase_Typ picker(this);
    if (picker.DoModal() == IDOK)
    {
        BuildingTypeText();
        SetDlgItemText(IDC_BASE_TYPE, Header().buildingTypeText);
    }
    UpdateOkButton();
}

void CBase::OnOkButton()
{
    // The Te check runs again so that m_bTeValid reflects the text now in the field; only choice
    // 11 needs it valid.
    OnTeKillFocus();
    if (m_bTeValid == 0 && m_nChoice == 11)
        return;
    // B and p2 are checked only for choice 11; for other choices StoreHeader keeps the stored
    // values wherever those fields hold no in-range number.
    if (m_nChoice == 11 && (!AcceptedTypedField(*this, IDC_BASE_B, InputField::BuildingNumber) ||
                            !AcceptedTypedField(*this, IDC_BASE_P2, InputField::HeatingUpSurcharge)))
        return;
    StoreHeader();
    EndDialog(IDOK);
}

void CBase::StoreHeader()
{
    ProjectHeader& header = Header();
    // Each text goes through ModelText with a character limit: 49 for names, numbers and the note,
    // 9 for altitude and windy landscape, the same limits the Te picker uses.
    const auto text = [this](int id, int maxChars) { return ModelText(FieldText(*this, id), maxChars); };
    header.investor1 = text(IDC_BASE_INVESTOR1, 49);
    header.investor2 = text(IDC_BASE_INVESTOR2, 49);
    header.building1 = text(IDC_BASE_BUILDING1, 49);
    header.building2 = text(IDC_BASE_BUILDING2, 49);
    header.author = text(IDC_BASE_AUTHOR, 49);
    header.orderNumber = text(IDC_BASE_ORDER, 49);
    header.archiveNumber = text(IDC_BASE_ARCHIVE, 49);
    header.note = text(IDC_BASE_NOTE, 49);
    COleDateTime date;
    // When the date control yields no time, the header keeps its earlier date.
    if (static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_BASE_DATE))->GetTime(date))
    {
        CString format;
        format.LoadString(IDS_HLD_DATE_FORMAT);
        header.date = date.Format(format);
    }
    // B and Te are stored as long by cutting the accepted double to a whole number, e.g. 15.0
    // gives 15.
    header.B = long(HeaderNumber(*this, IDC_BASE_B, InputField::BuildingNumber, double(header.B)));
    header.p2 = HeaderNumber(*this, IDC_BASE_P2, InputField::HeatingUpSurcharge, header.p2);
    // The type text is copied as shown, without the length limit the other texts get.
    header.buildingTypeText = FieldText(*this, IDC_BASE_TYPE);
    header.Te = long(HeaderNumber(*this, IDC_BASE_TE, InputField::OutdoorTemperature, double(header.Te)));
    header.altitude = text(IDC_BASE_ALTITUDE, 9);
    header.temperatureRegion = text(IDC_BASE_PLACE, 49);
    header.windyLandscape = text(IDC_BASE_WINDY, 9);
}
