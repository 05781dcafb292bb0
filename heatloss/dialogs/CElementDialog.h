#pragma once
// What the room, wall and opening dialogs share: Enter moves to the next field (only their
// own "&OK" closes them), an edit field selects its whole text when it gets the focus, a
// refused field gets the focus with its text selected (a number outside its range with a box
// that says so), and the CAD buttons follow the chosen CAD program.

#include "heatloss/InputRanges.h"
#include "platform/ui/CDialog.h"

#include <optional>

class CVorbica;
class KeptFieldValue;

class CElementDialog : public CDialog
{
public:
    using CDialog::CDialog;

protected:
    void OnOK() override;
    afx_msg void OnFieldFocused(UINT id);
    void Focus(int id);
    // The number typed into the field when its text is wholly a number (blanks and no-break
    // spaces read as digit grouping, TypedNumber.h) within the range of its input field;
    // otherwise a box names the field, the text typed and the range (or, for a fraction in a
    // field of whole numbers, that it takes whole numbers only), the field gets the focus,
    // and none.
    std::optional<double> Accepted(int id, InputField field);
    // The value kept behind the field while the field shows it unchanged and the value lies
    // within the field's range (a stored value with every digit, where the field shows a few);
    // otherwise as Accepted.
    std::optional<double> AcceptedKeeping(const KeptFieldValue& kept, int id, InputField field);
    // Refuses the field's text with that box.
    void Refuse(int id, InputField field);
    // Refuses the field with a box that says why; the field gets the focus.
    void Refuse(int id, const CString& why);
    // Binds the button; without a CAD program it is disabled and hidden, with one it shows
    // the CAD icon when offered.
    void SetUpCadButton(CVorbica& button, int id, bool offered = true);
};
