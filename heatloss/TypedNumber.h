#pragma once
// A number as the user types it into the heat-loss input: blanks and no-break spaces read as
// digit grouping ("5 000" is 5000), either decimal separator.

#include "heatloss/InputRanges.h"

#include <optional>
#include <string_view>

// The value of a text typed for the field. The whole text must be one finite number: an empty
// text, "0x10", "NaN" or "1e999" is none. A whole-number field takes the whole part.
std::optional<double> TypedValue(InputField field, std::string_view text);
