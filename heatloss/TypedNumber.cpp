#include "heatloss/TypedNumber.h"

#include "platform/core/NumberText.h"

#include <cmath>

std::optional<double> TypedValue(InputField field, std::string_view text)
{
    double value = 0;
    if (!NumberText::Parse(NumberText::WithoutGrouping(text), value) || !std::isfinite(value))
        return std::nullopt;
    return IsWholeNumber(field) ? std::trunc(value) : value;
}
