/*
 * Turns a double into a column's display text in two steps: PlainNumber writes it with a fixed
 * count of digits after a '.' and no grouping, then Grouped puts the thousands separator between
 * every three whole digits and the column's own decimal point in place of the '.'. A
 * ColumnNumberFormat takes its digits, marks and whether its separator can be told from number
 * characters once, in its constructor; OfColumn derives them from a column type and the
 * application's options. The second Shown also checks whether the text reads back as the very
 * value.
 */
#include "dataeditor/grid/ColumnNumberFormat.h"

#include "dataeditor/app/CSobrelApp.h"
#include "platform/core/NumberText.h"
#include "platform/core/RealDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace
{
// Below this a whole number's double holds every digit, so its text is its digits.
constexpr double kExactWholeLimit = 1e15;

// The number with `digits` digits after a '.', no grouping, written into `buffer` (or, when it
// does not fit there, into `longText`); exact tells that it is a whole number written from its
// digits.
std::string_view PlainNumber(double value, int digits, bool& exact, NumberText::ShortText& buffer,
                             std::string& longText)
{
    // Only a whole number below 1e15 is written from its integer digits, so 42 with 2 digits
    // becomes "42.00" without any rounding of a real.
    exact = std::trunc(value) == value && std::fabs(value) < kExactWholeLimit;
    if (!exact)
    {
        // A negative zero ("-0") is zero.
        const double shown = value == 0 ? 0.0 : value;
        // The real goes to the short buffer when it fits and to longText otherwise; the returned
        // view points into whichever was used, so both must outlive it.
        if (NumberText::RealDigits(shown).Fixed(digits, '.', buffer))
            return buffer.View();
        NumberText::Conversion conversion;
        conversion.precision = digits;
        longText = NumberText::FormatReal(shown, conversion, '.');
        return longText;
    }
    char* end = std::to_chars(buffer.text, buffer.text + buffer.Capacity, static_cast<long long>(value)).ptr;
    if (digits > 0)
    {
        *end++ = '.';
        // The digits are at most 9, as the constructor clamps them.
        end = std::fill_n(end, digits, '0');
    }
    buffer.size = std::size_t(end - buffer.text);
    return buffer.View();
}

// The plain number's whole part grouped by three, its point the given one.
CString Grouped(std::string_view text, int digits, char decimalPoint, const std::string& separator)
{
    // Any other character in the text, such as a letter, gives an empty result rather than a
    // grouped one.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }))
        return CString();
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t from = negative ? 1 : 0;
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string result;
    result.reserve(text.size() + separator.size() * (point / 3 + 1) + 1);
    if (negative)
        result += '-';
    for (std::size_t i = from; i < point; ++i)
    {
        // A separator goes before each digit that leaves a multiple of three whole digits after
        // it: "-1234567.50" has its point at 8 and gets one before index 2 and one before index 5,
        // giving "-1 234 567".
        if (i > from && (point - i) % 3 == 0)
            result += separator;
        result += text[i];
    }
    if (digits > 0)
    {
        result += decimalPoint;
        // If the text has no fraction, only the point is added.
        if (point < text.size())
            result.append(text, point + 1, std::string::npos);
    }
    return CString(result.c_str());
}
} // namespace

// The separator is apart when the point is '.' or ',' and the separator holds no '-', digit or
// decimal point; " " with ',' is apart, "," with ',' is not.
ColumnNumberFormat::ColumnNumberFormat(int digits, char decimalPoint, const CString& thousandSeparator)
    : m_digits(std::clamp(digits, 0, 9)), m_decimalPoint(decimalPoint), m_separator(thousandSeparator),
      m_separatorApart((decimalPoint == '.' || decimalPoint == ',') &&
                       thousandSeparator.str().find_first_of(std::string("-0123456789") + decimalPoint) ==
                           std::string::npos)
{
}

ColumnNumberFormat ColumnNumberFormat::OfColumn(int type, int decimals)
{
    CSobrelApp* app = SobrelApp();
    // Whole-number types up to 4 never show decimals; -2 takes the options' money decimals for
    // type 5 and the general decimals otherwise.
    if (type <= 4)
        decimals = 0;
    else if (decimals == -2)
        decimals = app ? (type == 5 ? app->options.moneyDecimals : app->options.decimals) : 2;
    return ColumnNumberFormat(decimals, app ? app->decimalPoint : ',', app ? app->thousandSeparator : CString(" "));
}

CString ColumnNumberFormat::Shown(double value) const
{
    bool exact = false;
    NumberText::ShortText buffer;
    std::string longText;
    return Grouped(PlainNumber(value, m_digits, exact, buffer, longText), m_digits, m_decimalPoint, m_separator.str());
}

CString ColumnNumberFormat::Shown(double value, bool& readsBack) const
{
    bool exact = false;
    NumberText::ShortText buffer;
    std::string longText;
    const std::string_view plain = PlainNumber(value, m_digits, exact, buffer, longText);
    const CString shown = Grouped(plain, m_digits, m_decimalPoint, m_separator.str());
    double read = 0;
    // With an apart separator the shown text means the plain '.' text, so the plain text is parsed
    // instead; an exact whole number always reads back.
    if (m_separatorApart)
        readsBack = exact || (!shown.IsEmpty() && NumberText::Parse(plain, read) && read == value);
    else
    {
        // Otherwise the separator is stripped from the shown text itself and that is parsed.
        CString text = shown;
        if (!m_separator.IsEmpty())
            text.Replace(m_separator, "");
        readsBack = NumberText::Parse(text.str(), read) && read == value;
    }
    return shown;
}
