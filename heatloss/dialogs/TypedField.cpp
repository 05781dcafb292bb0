/*
 * Reads a dialog's number field under its input rule and, on a refusal, tells why and puts the
 * user back in the field. AcceptedTypedField returns the value or hands over to RefuseTypedField,
 * which ends in FocusField.
 */
#include "heatloss/dialogs/TypedField.h"

#include "controls/dialogs/DialogSupport.h"
#include "heatloss/HeatLossMessage.h"
#include "heatloss/TypedNumber.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"

std::optional<double> AcceptedTypedField(CDialog& dialog, int id, InputField field)
{
    if (const std::optional<double> value = TypedFieldValue(field, FieldText(dialog, id).str()))
        return value;
    RefuseTypedField(dialog, id, field);
    return std::nullopt;
}

void RefuseTypedField(CDialog& dialog, int id, InputField field)
{
    const CString typed = FieldText(dialog, id);
    HeatLossMessage refusal = TypedRefusal(field, typed);
    // A text the rule takes, refused for what follows from it, gets the range message.
    if (refusal.IsEmpty())
        refusal = TypedOutOfRange(field, typed);
    refusal.Show(dialog.GetSafeHwnd());
    FocusField(dialog, id);
}

void FocusField(CDialog& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    dialog.GotoDlgCtrl(control);
    // Only an edit field gets its text selected; any other control just takes the focus.
    if (auto* edit = dynamic_cast<CEdit*>(control))
        edit->SetSel(0, -1);
}
