/*
 * Reads and writes the number texts of cells and fields, turning non-finite values into 0 and
 * deciding when a format's rounding must give way to the exact value.
 */
#include "hydraulics/NumberReading.h"

#include "common/CommonRoutines.h"
#include "common/StoredNumbers.h"
#include "platform/core/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>

double ReadNumber(const CString& text)
{
    const double value = NumberText::ToDouble(LocalizeDecimalSeparator(text).str());
    return std::isfinite(value) ? value : 0.0;
}

std::optional<double> ReadTypedNumber(const CString& text)
{
    return NumberText::ReadTyped(text.str());
}

std::optional<int> ReadTypedInteger(const CString& text)
{
    const std::optional<double> value =
        NumberText::ReadTypedWithin(text.str(), {double(INT_MIN), double(INT_MAX), true});
    // The bounds keep the conversion to int within range.
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

double ReadRouteLength(const CString& rest)
{
    // The text is cut at the first '}' or ']', so "12.5}][..." reads "12.5".
    const int close = rest.FindOneOf("}]");
    return ReadStoredText(close < 0 ? rest : rest.Left(close)).value;
}

int ReadInteger(const CString& text)
{
    return NumberText::ToInt(text.str());
}

CString WriteNumber(const char* format, double value)
{
    CString text;
    text.Format(format, std::isfinite(value) ? value : 0.0);
    return text;
}

CString WriteInteger(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

CString WriteShownNumber(const char* format, double value)
{
    const CString text = WriteNumber(format, value);
    return std::isfinite(value) && value != 0.0 && ReadNumber(text) == 0.0 ? WriteExactNumber(format, value) : text;
}

CString WriteStoredNumber(const char* format, double value)
{
    const NumberText::ScopedSeparator point('.');
    return WriteNumber(format, value);
}

CString WriteExactNumber(const char* format, double value)
{
    const CString text = WriteNumber(format, value);
    // 1.25 under "%.1f" writes one decimal, which reads back as another value, so the exact text
    // "1.25" is written instead.
    if (!std::isfinite(value) || ReadNumber(text) == value)
        return text;
    char digits[64];
    // to_chars without a format gives the shortest text that reads back exactly; the '.' it writes
    // is then swapped for the format's separator.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    std::string exact(digits, written.ptr);
    if (const char separator = NumberText::FormatSeparator(); separator != '.')
        for (char& c : exact)
            if (c == '.')
                c = separator;
    return CString(exact);
}
