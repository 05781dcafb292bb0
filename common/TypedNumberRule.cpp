/*
 * Strips digit grouping from a field's text and parses it as one finite number, then checks it
 * against an inclusive range and, where asked, wholeness.
 */
#include "common/TypedNumberRule.h"

#include "platform/core/NumberText.h"

#include <cmath>

std::optional<double> TypedNumber(std::string_view text)
{
    double value = 0;
    // A parsed infinity or NaN counts as no number.
    if (!NumberText::Parse(NumberText::WithoutGrouping(text), value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> TypedNumberWithin(std::string_view text, const TypedRange& range)
{
    const std::optional<double> value = TypedNumber(text);
    // With whole set, 2.5 fails because trunc gives 2.
    if (!value || *value < range.low || *value > range.high || (range.whole && std::trunc(*value) != *value))
        return std::nullopt;
    return value;
}
