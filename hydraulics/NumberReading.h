#pragma once
// Number texts of sheets and fields as the hydraulics read them.

#include "platform/core/CString.h"

#include <optional>

// The number at the start of the text, with either decimal separator; 0 for an empty text,
// a text that starts with no number, and one that reads as infinite or not a number.
double ReadNumber(const CString& text);

// A number typed into a field, read by the program's one rule (NumberText::ReadTyped): the
// whole text one finite number, digits grouped by blanks ("1 200" is 1200), either decimal
// separator; none for a text that is not wholly one number ("1 2", "1200 W").
std::optional<double> ReadTypedNumber(const CString& text);

// The same for a field of whole numbers: none for a fraction and beyond the integers as well.
std::optional<int> ReadTypedInteger(const CString& text);

// The length of a route entry from the text after its "L=" ("12.5}][..."): the text up to the
// entry's closing brace read whole as a stored number ("1 200,5"); 0 when it is none.
double ReadRouteLength(const CString& rest);

// The whole number at the start of the text, 0 when there is none.
int ReadInteger(const CString& text);

// The whole number as "%d".
CString WriteInteger(int value);

// The value as printf writes it under the format; a value that is not finite is written as 0.
CString WriteNumber(const char* format, double value);

// The value as printf writes it under the format, but a value that the format would show as 0
// while it is not 0 (1e-8 under "%.3f") as the shortest text that reads back as it ("1e-08").
CString WriteShownNumber(const char* format, double value);

// The same with '.' as the decimal separator whatever the desktop's: for numbers inside stored
// texts (route entries), so that a project reads alike on every desktop.
CString WriteStoredNumber(const char* format, double value);

// The value as the format writes it when that text reads back as the value; otherwise the
// shortest text that does (with the format's decimal separator). A stored value keeps every
// digit typed or computed, while values the format holds exactly keep their usual text.
CString WriteExactNumber(const char* format, double value);
