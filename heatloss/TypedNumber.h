#pragma once
// A number as the user types it into the heat-loss input, and as a spreadsheet leaves it in a
// cell of the input sheet: blanks and no-break spaces between groups of three digits read as
// digit grouping ("5 000" is 5000, "4 5" is no number), either decimal separator.

#include "heatloss/InputRanges.h"
#include "platform/core/CString.h"

#include <optional>
#include <string_view>

// The whole text as one finite number; none for an empty text, "4 5", "5000x", "0x10", "NaN"
// or "1e999".
std::optional<double> TypedNumber(std::string_view text);

// The value of a text typed for the field: a typed number, and a whole number for a field of
// whole numbers ("20,7" is none there, "20,0" is 20).
std::optional<double> TypedValue(InputField field, std::string_view text);

// The value of a cell of the input sheet for the field: 0 (not given) for a cell of blanks,
// else its typed value; none for a cell that holds no such value.
std::optional<double> StoredValue(InputField field, const CString& cell);
// The same, 0 for a cell that holds no such value, and within the integers for a whole field.
double StoredValueOrZero(InputField field, const CString& cell);
