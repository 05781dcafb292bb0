#include "dataeditor/grid/ColumnNumberFormat.h"

#include "dataeditor/app/CSobrelApp.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace
{
// Below this a whole number's double holds every digit, so its text is its digits.
constexpr double kExactWholeLimit = 1e15;

// The number with `digits` digits after a '.', no grouping; exact tells that it is a whole
// number written from its digits.
std::string PlainNumber(double value, int digits, bool& exact)
{
    exact = std::trunc(value) == value && std::fabs(value) < kExactWholeLimit;
    if (!exact)
    {
        NumberText::Conversion conversion;
        conversion.precision = digits;
        // A negative zero ("-0") is zero.
        return NumberText::FormatReal(value == 0 ? 0.0 : value, conversion, '.');
    }
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
    std::string text(buffer, end);
    if (digits > 0)
        text.append(1, '.').append(std::size_t(digits), '0');
    return text;
}

// The plain number's whole part grouped by three, its point the given one.
CString Grouped(const std::string& text, int digits, char decimalPoint, const std::string& separator)
{
    if (text.find_first_not_of("-0123456789.") != std::string::npos)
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
        if (i > from && (point - i) % 3 == 0)
            result += separator;
        result += text[i];
    }
    if (digits > 0)
    {
        result += decimalPoint;
        if (point < text.size())
            result.append(text, point + 1, std::string::npos);
    }
    return CString(result.c_str());
}
} // namespace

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
    if (type <= 4)
        decimals = 0;
    else if (decimals == -2)
        decimals = app ? (type == 5 ? app->options.moneyDecimals : app->options.decimals) : 2;
    return ColumnNumberFormat(decimals, app ? app->decimalPoint : ',', app ? app->thousandSeparator : CString(" "));
}

CString ColumnNumberFormat::Shown(double value) const
{
    bool exact = false;
    return Grouped(PlainNumber(value, m_digits, exact), m_digits, m_decimalPoint, m_separator.str());
}

CString ColumnNumberFormat::Shown(double value, bool& readsBack) const
{
    bool exact = false;
    const std::string plain = PlainNumber(value, m_digits, exact);
    const CString shown = Grouped(plain, m_digits, m_decimalPoint, m_separator.str());
    double read = 0;
    if (m_separatorApart)
        readsBack = exact || (!shown.IsEmpty() && NumberText::Parse(plain, read) && read == value);
    else
    {
        CString text = shown;
        if (!m_separator.IsEmpty())
            text.Replace(m_separator, "");
        readsBack = NumberText::Parse(text.str(), read) && read == value;
    }
    return shown;
}
