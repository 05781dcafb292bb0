/*
 * Turns typed texts and stored input-sheet cells into field values and tells why a text is
 * refused. TypedValue checks only that a text is a number and, for a whole field, a whole one.
 * TypedFieldValue adds the field's range. StoredValue tries cheap plain parses before the general
 * one. The fault functions run the value path first, and only a text it refuses is read again
 * through ReadTypedText to classify it. ShownStoredCell rewrites cells for display only and never
 * changes what StoredValue reads.
 */
#include "heatloss/TypedNumber.h"

#include "datalib/DataRules.h"
#include "heatloss/InputSheet.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>

std::optional<double> TypedValue(InputField field, std::string_view text)
{
    // The infinite bounds leave range checks to TypedFieldValue and the fault functions.
    return NumberText::ReadTypedWithin(text, {-HUGE_VAL, HUGE_VAL, IsWholeNumber(field)});
}

std::optional<double> TypedFieldValue(InputField field, std::string_view text)
{
    const InputRange range = RangeOf(field);
    return NumberText::ReadTypedWithin(text, {range.low, range.high, IsWholeNumber(field)});
}

std::optional<double> StoredValue(InputField field, const CString& cell)
{
    // Most cells are plain numbers: read without the general parse.
    int whole = 0;
    // A plain whole number is taken for any field, decimal ones included.
    if (InputSheet::IsPlainWholeNumber(cell, whole))
        return double(whole);
    double plain = 0.0;
    if (!IsWholeNumber(field) && InputSheet::IsPlainNumber(cell, plain))
        return plain;
    // A cell that is empty once its grouping blanks are removed is 0 (not given), not "no value".
    if (NumberText::WithoutGrouping(cell.str()).empty())
        return 0.0;
    return TypedValue(field, cell.str());
}

double StoredValueOrZero(InputField field, const CString& cell)
{
    const double value = StoredValue(field, cell).value_or(0.0);
    // The clamp keeps a later int conversion in range, so 3e10 in a whole field becomes INT_MAX.
    return IsWholeNumber(field) ? std::clamp(value, double(INT_MIN), double(INT_MAX)) : value;
}

namespace
{
// A number cell's text with every digit (0.30000000000000004) as a spreadsheet shows the number:
// to 15 significant digits ("0.3"). A text the user wrote stays as written.
CString ShownDecimal(const CString& cell)
{
    const std::optional<double> value = NumberText::ReadTyped(cell.str());
    // A cell whose text differs from DataRules::ShortestNumberText of its value stays as written.
    if (!value || DataRules::ShortestNumberText(*value) != cell)
        return cell;
    return DataRules::ShownNumberText(*value);
}
} // namespace

CString ShownStoredCell(InputField field, const CString& cell)
{
    int plain = 0;
    if (!IsWholeNumber(field))
        return ShownDecimal(cell);
    if (InputSheet::IsPlainWholeNumber(cell, plain))
        return cell;
    const std::optional<double> typed = NumberText::ReadTyped(cell.str());
    // A text that is no number, or is already whole such as "4030.0", is kept.
    if (!typed || std::trunc(*typed) == *typed)
        return cell;
    const std::optional<double> whole = NumberText::WholeNumberOf(*typed);
    // Values with no whole number near them, or outside int, stay as text, so the int cast below
    // cannot overflow.
    if (!whole || *whole < double(INT_MIN) || *whole > double(INT_MAX))
        return cell;
    CString text;
    text.Format("%d", int(*whole));
    return text;
}

namespace
{
// Whether a number too small for a double, of the sign of zero, lies within the field's range.
bool TinyInRange(InputField field, double zero)
{
    const InputRange range = RangeOf(field);
    // For a range of 0 to 100, a positive tiny value is inside and a negative one is not.
    return std::signbit(zero) ? range.low < 0.0 && range.high >= 0.0 : range.low <= 0.0 && range.high > 0.0;
}

// The fault of a text refused for the field.
ValueFault FaultOfRefused(InputField field, std::string_view text)
{
    const NumberText::TypedText read = NumberText::ReadTypedText(text);
    switch (read.kind)
    {
    case NumberText::TypedKind::Number:
        // Take a whole field with a range of 0 to 50: "20,7" is NotWhole, while "120" is
        // OutOfRange even though it is whole.
        return IsWholeNumber(field) && TypedInRange(field, read.value) && !NumberText::WholeNumberOf(read.value)
                   ? ValueFault::NotWhole
                   : ValueFault::OutOfRange;
    case NumberText::TypedKind::TooLarge:
        return ValueFault::OutOfRange;
    case NumberText::TypedKind::TooSmall:
        if (!TinyInRange(field, read.value))
            return ValueFault::OutOfRange;
        // A tiny value within range is a nonzero fraction, so a whole field calls it NotWhole and
        // a decimal field NotANumber.
        return IsWholeNumber(field) ? ValueFault::NotWhole : ValueFault::NotANumber;
    case NumberText::TypedKind::NoNumber:
        break;
    }
    return ValueFault::NotANumber;
}
} // namespace

std::optional<ValueFault> TypedFault(InputField field, std::string_view text)
{
    if (TypedFieldValue(field, text))
        return std::nullopt;
    return FaultOfRefused(field, text);
}

std::optional<ValueFault> StoredFault(InputField field, const CString& cell)
{
    // Only a value that passes StoredInRange is accepted. Every other cell is classified as a
    // typed text would be.
    if (const std::optional<double> value = StoredValue(field, cell); value && StoredInRange(field, *value))
        return std::nullopt;
    return FaultOfRefused(field, cell.str());
}

HeatLossMessage TypedRefusal(InputField field, const CString& text)
{
    const std::optional<ValueFault> fault = TypedFault(field, text.str());
    return fault ? TypedRefused(*fault, field, text) : HeatLossMessage();
}
