#pragma once
// The one rule by which the program reads a number typed into a field: the whole text is one
// finite number, blanks and no-break spaces between groups of three digits of its whole part
// read as digit grouping ("5 000" is 5000, "12 500,5" is 12500.5, "4 5" and "1 200x" are no
// numbers), either decimal separator, an exponent.

#include <optional>
#include <string_view>

// The whole text as one finite number; none for an empty text, "4 5", "5000x", "0x10", "NaN"
// or "1e999".
std::optional<double> TypedNumber(std::string_view text);

// A field's range; a field of whole numbers takes no fraction.
struct TypedRange
{
    double low;
    double high;
    bool whole = false;
};

// The typed number when it lies within the range (and is whole where the range is); none
// otherwise.
std::optional<double> TypedNumberWithin(std::string_view text, const TypedRange& range);
