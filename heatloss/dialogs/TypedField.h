#pragma once
// A number field of a heat-loss dialog taken under the input's rule: the whole text one finite
// number within the field's range, else the range message, the field focused with its text
// selected. A fraction in a field of whole numbers is told as such, not as out of range.

#include "heatloss/InputRanges.h"

#include <optional>

class CDialog;

// The value of the field id of dialog, or none once the box has told why.
std::optional<double> AcceptedTypedField(CDialog& dialog, int id, InputField field);
// Refuses the field's text with the whole-number or the range message and focuses the field.
void RefuseTypedField(CDialog& dialog, int id, InputField field);
// Moves the focus to the control id, its whole text selected where it is an edit field.
void FocusField(CDialog& dialog, int id);
