#include "heatloss/dialogs/CElementDialog.h"

#include "common/AppSettings.h"
#include "cadlink/buttons/CVorbica.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/TypedNumber.h"
#include "platform/ui/CEdit.h"

namespace
{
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
    CWnd* control = GetDlgItem(id);
    GotoDlgCtrl(control);
    if (auto* edit = dynamic_cast<CEdit*>(control))
        edit->SetSel(0, -1);
}

std::optional<double> CElementDialog::Accepted(int id, InputField field)
{
    const std::optional<double> value = TypedValue(field, FieldText(*this, id).str());
    if (value && TypedInRange(field, *value))
        return value;
    Refuse(id, field);
    return std::nullopt;
}

void CElementDialog::Refuse(int id, InputField field)
{
    TypedOutOfRange(field, FieldText(*this, id)).Show(GetSafeHwnd());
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
    button.EnableWindow(cad);
    button.ShowWindow(cad && offered ? SW_SHOW : SW_HIDE);
}
