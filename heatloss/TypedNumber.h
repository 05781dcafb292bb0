#pragma once
// A number as the user types it into the heat-loss input, and as a spreadsheet leaves it in a
// cell of the input sheet: blanks and no-break spaces between groups of three digits read as
// digit grouping ("5 000" is 5000, "4 5" is no number), either decimal separator.

#include "heatloss/InputRanges.h"
#include "platform/core/CString.h"
#include "platform/core/NumberText.h"

#include <optional>
#include <string_view>

// The value of a text typed for the field: a typed number, and a whole number for a field of
// whole numbers ("20,7" is none there, "20,0" is 20).
std::optional<double> TypedValue(InputField field, std::string_view text);
// The value of a text typed for the field when the field takes it: its typed value within the
// field's range; none otherwise.
std::optional<double> TypedFieldValue(InputField field, std::string_view text);

// The value of a cell's text of the input sheet for the field: 0 (not given) for a cell of
// blanks, else its typed value; none for a cell that holds no such value (a text that reads as a
// formula's error, "#N/A", among them: a cell that holds the error is the reader's to tell).
std::optional<double> StoredValue(InputField field, const CString& cell);
// The same, 0 for a cell that holds no such value, and within the integers for a whole field.
double StoredValueOrZero(InputField field, const CString& cell);

// A cell of the input sheet as the input table shows it: in a field of whole numbers a number
// that a spreadsheet's arithmetic left a few units in the last place off a whole one
// (4030.0000000000005) as the whole number the program takes ("4030"); in a field of decimals
// a number cell as a spreadsheet shows it, to 15 significant digits (0.30000000000000004 as
// "0.3"); every other cell as it stands.
CString ShownStoredCell(InputField field, const CString& cell);

// Why a text typed for the field is no value of it (a fraction within the range of a field of
// whole numbers is NotWhole, a text that is no number NotANumber, a number outside the range
// OutOfRange); none when it is one.
std::optional<ValueFault> TypedFault(InputField field, std::string_view text);
// The same for a cell of the input sheet, where blanks and 0 stand for a value not given.
std::optional<ValueFault> StoredFault(InputField field, const CString& cell);
// The box that refuses the text typed for the field: the whole-number, no-number or range
// message; empty when the text is a value of the field.
HeatLossMessage TypedRefusal(InputField field, const CString& text);
