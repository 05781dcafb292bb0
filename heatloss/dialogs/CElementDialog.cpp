/*
 * Carries out the shared behaviour of the element dialogs, handing typed-field checks to the
 * TypedField helpers and warnings to a box with the program's warning caption.
 */
#include "heatloss/dialogs/CElementDialog.h"

#include "common/AppSettings.h"
#include "cadlink/buttons/CVorbica.h"
#include "controls/dialogs/DialogSupport.h"
#include "controls/dialogs/KeptFieldValue.h"
#include "heatloss/dialogs/TypedField.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CEdit.h"

namespace
{
// A ProCAD setting equal to this is taken as no CAD program.
constexpr int kNoCad = 120;
} // namespace

void CElementDialog::OnOK()
{
    NextDlgCtrl();
}

void CElementDialog::OnFieldFocused(UINT id)
{
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(int(id))))
        edit->SetSel(0, -1);
}

void CElementDialog::Focus(int id)
{
    FocusField(*this, id);
}

std::optional<double> CElementDialog::Accepted(int id, InputField field)
{
    return AcceptedTypedField(*this, id, field);
}

std::optional<double> CElementDialog::AcceptedKeeping(const KeptFieldValue& kept, int id, InputField field)
{
    // The kept value is used only while it lies in range; otherwise the typed text is read again,
    // which may refuse it.
    if (const std::optional<double> value = kept.WhileUnchanged(*this); value && TypedInRange(field, *value))
        return value;
    return Accepted(id, field);
}

void CElementDialog::Refuse(int id, InputField field)
{
    RefuseTypedField(*this, id, field);
}

void CElementDialog::Refuse(int id, const CString& why)
{
    MessageBox(GetSafeHwnd(), why, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
    Focus(id);
}

void CElementDialog::SetUpCadButton(CVorbica& button, int id, bool offered)
{
    const AppSettings& settings = AppSettings::Get();
    const bool cad = settings.ProCAD != kNoCad;
    button.SubclassDlgItem(id, this);
    button.m_kodCAD = settings.ProCAD;
    if (cad)
        button.SetIcon(settings.CadIcon);
    // The CAD code is set even without a CAD program, and the button is then disabled as well as
    // hidden.
    button.EnableWindow(cad);
    button.ShowWindow(cad && offered ? SW_SHOW : SW_HIDE);
}
