/*
 * Reads and writes the texts of variant numbers, currency and dates in a user locale. ParseNumber
 * and ParseCurrency share PlainNumber, which turns locale text into plain
 * [sign]digits[.digits][e...] text. ParseNumber hands that text to NumberText, while ParseCurrency
 * rounds its decimal digits to ten-thousandths without a double. ParseDate strips a part of a
 * second, splits the rest into at most six numbers, orders the first three by the locale's short
 * date and passes the parts to COleDateTime::FromParts. FormatDateToTheFraction retries with more
 * decimals until ParseDate reads its text back as the same value.
 */
#include "platform/core/VariantText.h"

#include "platform/core/NumberText.h"
#include "platform/core/UserLocale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace VariantText
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view what)
{
    // An empty pattern never matches, so an empty separator in the locale takes no characters.
    return !what.empty() && text.substr(at, what.size()) == what;
}

// The length of a thousands separator at text[at], 0 when none stands there.
std::size_t ThousandsAt(std::string_view text, std::size_t at, const UserLocale& locale)
{
    const std::string& sep = locale.thousandsSeparator;
    if (StartsWith(text, at, sep))
        return sep.size();
    // A non-breaking space also takes a plain or a narrow non-breaking one.
    const bool spaceLike = sep == "\u00A0" || sep == "\u202F" || sep == " ";
    // In a locale whose separator is one of the three spaces, "1 234" reads as 1234 with any of
    // them between the groups.
    if (spaceLike)
        for (std::string_view other : {" ", "\u00A0", "\u202F"})
            if (StartsWith(text, at, other))
                return other.size();
    return 0;
}

// Numbers outside 0 to 99 pad only to two places: 123 stays "123" and -5 gives "-5".
std::string TwoDigits(int n)
{
    if (n >= 0 && n <= 99)
        return {char('0' + n / 10), char('0' + n % 10)};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// Each run of one letter is one field. One d or M gives the number unpadded, and two or more pad
// it to two digits. One or two y give the last two digits of the year, and three or more give the
// full year. Other characters are copied as often as they appear. With "d.MM.yy", day 5, month 3
// and year 123 give "5.03.23".
std::string DatePart(const COleDateTime::Parts& p, const std::string& pattern)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size();)
    {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == 'd')
            out += run >= 2 ? TwoDigits(p.day) : std::to_string(p.day);
        else if (c == 'M')
            out += run >= 2 ? TwoDigits(p.month) : std::to_string(p.month);
        else if (c == 'y')
            out += run >= 3 ? std::to_string(p.year) : TwoDigits(p.year % 100);
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

std::string TimePart(const COleDateTime::Parts& p)
{
    return std::to_string(p.hour) + ":" + TwoDigits(p.minute) + ":" + TwoDigits(p.second);
}

// Order of day, month and year in a date pattern: a string such as "dMy".
std::string DateOrder(const std::string& pattern)
{
    // The first of each letter counts, so "yyyy-MM-dd" gives "yMd". A pattern lacking one of the
    // three falls back to "dMy".
    std::string order;
    for (char c : pattern)
        if ((c == 'd' || c == 'M' || c == 'y') && order.find(c) == std::string::npos)
            order += c;
    return order.size() == 3 ? order : "dMy";
}

struct Token
{
    // Only the first nine digits enter value, which keeps it within an int. digits still counts
    // every digit, since FullYear and the year-first order look at width.
    int value = 0;
    int digits = 0;
    char separator = ' '; // the character after the number (' ' for none or blanks)
};

// Fails on any character where a number must start, on a seventh number (three for a date, three
// for a time), or on text with no number. Only one separator is taken after each number, so "1//2"
// fails at the second slash.
bool Tokenize(std::string_view text, std::vector<Token>& tokens)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size())
            break;
        if (!IsDigit(text[i]) || tokens.size() >= 6)
            return false;
        Token t;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++t.digits)
            if (t.digits < 9)
                t.value = t.value * 10 + (text[i] - '0');
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i < text.size() && std::string_view("./-:").find(text[i]) != std::string_view::npos)
            t.separator = text[i++];
        tokens.push_back(t);
    }
    return !tokens.empty();
}

// The window goes by digit count, not value: "5" and "05" give 2005, "29" gives 2029 and "30"
// gives 1930, while "075" stays year 75.
int FullYear(const Token& t)
{
    if (t.digits > 2)
        return t.value;
    return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

// Whatever follows the date is the time. None leaves the parts' time as it is; two numbers are
// hour and minute, and three add seconds. One or more than three fail, as do hours above 23 or
// minutes and seconds above 59.
bool ReadTime(const std::vector<Token>& tokens, std::size_t from, COleDateTime::Parts& p)
{
    const std::size_t count = tokens.size() - from;
    if (count == 0)
        return true;
    if (count < 2 || count > 3)
        return false;
    p.hour = tokens[from].value;
    p.minute = tokens[from + 1].value;
    p.second = count == 3 ? tokens[from + 2].value : 0;
    return p.hour < 24 && p.minute < 60 && p.second < 60;
}

long long TenToThe(int digits)
{
    long long scale = 1;
    while (digits-- > 0)
        scale *= 10;
    return scale;
}

// The text without the part of a second that may follow a time's seconds ("1:27:59,04"): the
// seconds of a time of three numbers, then a decimal separator and digits at the end.
std::string_view WithoutSecondFraction(std::string_view text, const UserLocale& locale, double& fraction)
{
    // With "1:27:59,04", the "04" follows ',' after the seconds "59", and "1:27:" holds two
    // colons. So fraction becomes 0.04 and "1:27:59" is returned. A time of two numbers, or a
    // separator other than the locale's, '.' or ',', leaves the text as it is.
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    std::size_t digitsFrom = end;
    while (digitsFrom > 0 && IsDigit(text[digitsFrom - 1]))
        --digitsFrom;
    if (digitsFrom == end || digitsFrom == 0)
        return text;
    const char separator = text[digitsFrom - 1];
    if (separator != locale.decimalSeparator && separator != '.' && separator != ',')
        return text;
    std::size_t secondsFrom = digitsFrom - 1;
    while (secondsFrom > 0 && IsDigit(text[secondsFrom - 1]))
        --secondsFrom;
    const std::string_view beforeSeconds = text.substr(0, secondsFrom);
    const std::size_t colon = beforeSeconds.rfind(':');
    if (secondsFrom == digitsFrom - 1 || secondsFrom == 0 || text[secondsFrom - 1] != ':' || colon == 0 ||
        beforeSeconds.substr(0, colon).find(':') == std::string_view::npos)
        return text;
    fraction = std::strtod(("0." + std::string(text.substr(digitsFrom, end - digitsFrom))).c_str(), nullptr);
    // A long run of nines rounds strtod up to 1.0; such text is left whole, and Tokenize then
    // fails on its comma or point.
    if (fraction >= 1)
        return text;
    return text.substr(0, digitsFrom - 1);
}

// Sunday comes first; FormatPattern indexes the tables with dayOfWeek or month minus one.
const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
} // namespace

namespace
{
// The number of a locale's text as plain text: [sign]digits[.digits][e[sign]digits].
HRESULT PlainNumber(std::string_view text, const UserLocale& locale, std::string& plain)
{
    // With ',' as the decimal and '.' for thousands, " -1.234,5 " becomes "-1234.5". A thousands
    // separator is taken only between digits, in groups of any length, so "1,2,3" gives "123"
    // where ',' groups thousands.
    std::size_t from = 0, to = text.size();
    while (from < to && IsBlank(text[from]))
        ++from;
    while (to > from && IsBlank(text[to - 1]))
        --to;
    text = text.substr(from, to - from);
    // The other of '.' and ',' counts as a decimal point only if it is not the thousands
    // separator; where '.' groups thousands, "1.5" reads as 15.
    const char other = locale.decimalSeparator == ',' ? '.' : ',';
    const bool otherIsDecimal = locale.thousandsSeparator != std::string(1, other);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        plain += text[i++];
    int digits = 0;
    while (i < text.size())
    {
        if (IsDigit(text[i]))
        {
            plain += text[i++];
            ++digits;
            continue;
        }
        const std::size_t sep = digits > 0 ? ThousandsAt(text, i, locale) : 0;
        if (sep == 0 || i + sep >= text.size() || !IsDigit(text[i + sep]))
            break;
        i += sep;
    }
    if (i < text.size() && (text[i] == locale.decimalSeparator || (otherIsDecimal && text[i] == other)))
    {
        plain += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits)
            plain += text[i];
    }
    // digits counts both sides of the point, so ".5" passes while "-" or "." alone fail.
    if (digits == 0)
        return DISP_E_TYPEMISMATCH;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        if (i >= text.size() || !IsDigit(text[i]))
            return DISP_E_TYPEMISMATCH;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            plain += text[i];
    }
    // Anything left over, such as a currency sign or a percent, fails the whole text.
    return i == text.size() ? S_OK : DISP_E_TYPEMISMATCH;
}
} // namespace

HRESULT ParseNumber(std::string_view text, const UserLocale& locale, double& value)
{
    std::string plain;
    const HRESULT hr = PlainNumber(text, locale, plain);
    if (FAILED(hr))
        return hr;
    // The syntax is sound here, so a failure can only be a value out of range.
    return NumberText::Parse(plain, value) ? S_OK : DISP_E_OVERFLOW;
}

// The digits stay decimal, and scale counts the power of ten. "12.34567" gives "1234567" at scale
// -1; the dropped "7" is above half, so the result is 123457. "0.00015" drops a half after an odd
// 1 and gives 2, while "0.00025" gives 2 as well.
HRESULT ParseCurrency(std::string_view text, const UserLocale& locale, LONGLONG& tenThousandths)
{
    std::string plain;
    const HRESULT hr = PlainNumber(text, locale, plain);
    if (FAILED(hr))
        return hr;
    // The value is digits x 10^scale ten-thousandths.
    std::string digits;
    int scale = 4;
    std::size_t i = plain[0] == '-' || plain[0] == '+' ? 1 : 0;
    for (; i < plain.size() && IsDigit(plain[i]); ++i)
        digits += plain[i];
    if (i < plain.size() && plain[i] == '.')
        for (++i; i < plain.size() && IsDigit(plain[i]); ++i, --scale)
            digits += plain[i];
    // Leading zeros go so they don't count toward the 19-digit limit; all zeros leave digits empty
    // and give 0.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (i < plain.size() && plain[i] == 'e')
        scale += int(std::clamp(std::strtol(plain.c_str() + i + 1, nullptr, 10), -100L, 100L));
    if (digits.empty())
    {
        tenThousandths = 0;
        return S_OK;
    }
    bool up = false;
    if (scale < 0)
    {
        // Drop the last -scale digits, rounding half to even.
        std::string dropped =
            digits.size() > std::size_t(-scale) ? digits.substr(digits.size() - std::size_t(-scale)) : digits;
        // dropped is padded to -scale digits before it is compared with half. Digits "5" at scale
        // -3 become "005", which is below "500", so they give 0.
        dropped.insert(0, std::size_t(-scale) - dropped.size(), '0');
        digits.erase(digits.size() - std::min(digits.size(), std::size_t(-scale)));
        const int versusHalf = dropped.compare("5" + std::string(dropped.size() - 1, '0'));
        const bool odd = !digits.empty() && (digits.back() - '0') % 2 == 1;
        up = versusHalf > 0 || (versusHalf == 0 && odd);
        scale = 0;
    }
    if (digits.size() + std::size_t(scale) > 19)
        return DISP_E_OVERFLOW;
    digits.append(std::size_t(scale), '0');
    // digits is empty when every digit was dropped: "0.00006" drops a "6" above half and gives 1.
    const unsigned long long n = (digits.empty() ? 0 : std::stoull(digits)) + (up ? 1 : 0);
    if (n > 9223372036854775807ULL)
        return DISP_E_OVERFLOW;
    tenThousandths = plain[0] == '-' ? -LONGLONG(n) : LONGLONG(n);
    return S_OK;
}

// The exponent's leading zeros after 'E' and its sign are removed, keeping its last digit, so
// "1E+020" ends as "1E+20".
std::string FormatReal(double value, int digits, const UserLocale& locale)
{
    NumberText::Conversion c;
    c.type = 'G';
    c.precision = digits;
    std::string text = NumberText::FormatReal(value, c, locale.decimalSeparator);
    const std::size_t e = text.find('E');
    if (e != std::string::npos && e + 2 < text.size())
    {
        std::size_t firstDigit = e + 2;
        while (firstDigit + 1 < text.size() && text[firstDigit] == '0')
            text.erase(firstDigit, 1);
    }
    return text;
}

// Negating as unsigned lets the LONGLONG minimum pass without signed overflow. -12345 splits into
// 1 and 2345, giving "-1.2345". 12500 gives "1.25", and 150000 gives "15". No thousands separators
// are written.
std::string FormatCurrency(long long tenThousandths, const UserLocale& locale)
{
    const bool negative = tenThousandths < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(tenThousandths)
                                                  : static_cast<unsigned long long>(tenThousandths);
    std::string text = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += locale.decimalSeparator + fraction;
    return negative ? "-" + text : text;
}

// A value ToParts rejects gives "". VAR_DATEVALUEONLY is tested first, so it wins over
// VAR_TIMEVALUEONLY. Without flags, 0.0 reads "0:00:00", and a midnight on any other day gives the
// date alone.
std::string FormatDate(DATE dt, DWORD flags, const UserLocale& locale)
{
    COleDateTime::Parts p;
    if (!COleDateTime::ToParts(dt, p))
        return std::string();
    const std::string date = DatePart(p, locale.shortDateFormat);
    if (flags & VAR_DATEVALUEONLY)
        return date;
    const std::string time = TimePart(p);
    if (flags & VAR_TIMEVALUEONLY)
        return time;
    const bool noTime = p.hour == 0 && p.minute == 0 && p.second == 0;
    const bool noDate = std::trunc(dt) == 0;
    if (noDate) // a time alone (the zero date stands for no date)
        return time;
    return noTime ? date : date + " " + time;
}

// In a locale with "d.M.yyyy", "5.3.07 14:30" gives day 5, month 3, year 2007 and 14:30. If the
// first number ends in ':', the text is a time alone. A first number of more than two digits
// switches the order to year, month, day. The part of a second counts only with three time
// numbers.
HRESULT ParseDate(std::string_view text, DWORD flags, const UserLocale& locale, DATE& dt)
{
    double secondFraction = 0;
    text = WithoutSecondFraction(text, locale, secondFraction);
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens))
        return DISP_E_TYPEMISMATCH;
    COleDateTime::Parts p;
    std::size_t timeFrom = 0;
    if (tokens[0].separator != ':')
    {
        if (tokens.size() < 3)
            return DISP_E_TYPEMISMATCH;
        const std::string order = tokens[0].digits > 2 ? "yMd" : DateOrder(locale.shortDateFormat);
        for (std::size_t k = 0; k < 3; ++k)
        {
            if (order[k] == 'd')
                p.day = tokens[k].value;
            else if (order[k] == 'M')
                p.month = tokens[k].value;
            else
                p.year = FullYear(tokens[k]);
        }
        timeFrom = 3;
    }
    if (!ReadTime(tokens, timeFrom, p))
        return DISP_E_TYPEMISMATCH;
    if (tokens.size() - timeFrom == 3)
        p.secondFraction = secondFraction;
    if (flags & VAR_DATEVALUEONLY)
        p.hour = p.minute = p.second = 0, p.secondFraction = 0;
    if (flags & VAR_TIMEVALUEONLY)
        p.year = 1899, p.month = 12, p.day = 30;
    return COleDateTime::FromParts(p, dt) ? S_OK : DISP_E_TYPEMISMATCH;
}

// Negative dates count their time forward from the day's start, hence fabs: -1.25 is day -1 at
// 6:00:00. If no text reads back exactly, the one from the last pass that formed a text is kept.
std::string FormatDateToTheFraction(DATE dt, const UserLocale& locale)
{
    if (!std::isfinite(dt))
        return std::string();
    const double day = std::trunc(dt);
    const double seconds = std::fabs(dt - day) * 86400.0;
    std::string text;
    // Ever finer parts of a second until the text reads back as the value; a value that no text
    // of nanoseconds gives exactly is shown to the nanosecond.
    for (int digits = 0; digits <= 9; ++digits)
    {
        const long long scale = TenToThe(digits);
        long long units = std::llround(seconds * double(scale));
        COleDateTime::Parts shown;
        double shownDay = day;
        // Rounding can reach a whole day: 0.99999999999 at no decimals gives 86400 seconds, so the
        // text shows the next day at 0:00:00.
        if (units >= 86400 * scale)
        {
            units -= 86400 * scale;
            shownDay += 1;
        }
        if (!COleDateTime::ToParts(shownDay, shown))
            continue;
        const long long whole = units / scale;
        shown.hour = int(whole / 3600);
        shown.minute = int(whole / 60 % 60);
        shown.second = int(whole % 60);
        std::string time = TimePart(shown);
        if (digits > 0)
        {
            std::string fraction = std::to_string(units % scale);
            fraction.insert(0, std::size_t(digits) - fraction.size(), '0');
            time += locale.decimalSeparator + fraction;
        }
        const bool noTime = units == 0;
        text = shownDay == 0 ? time : noTime ? DatePart(shown, locale.shortDateFormat)
                                             : DatePart(shown, locale.shortDateFormat) + " " + time;
        DATE back = 0;
        // The loop stops only at the first text that reads back to exactly the same double.
        if (SUCCEEDED(ParseDate(text, 0, locale, back)) && back == dt)
            break;
    }
    return text;
}

// A '%' at the end and unknown codes are copied as they are. "%#" drops the leading zero of
// two-digit fields, so "%#d" on day 5 gives "5". %c, %x and %X use fixed patterns, not the
// locale's, and %w counts 0 to 6 from Sunday. Parts need dayOfWeek 1 to 7 and month 1 to 12 for
// the name codes.
std::string FormatPattern(std::string_view pattern, const COleDateTime::Parts& p)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        if (pattern[i] != '%' || i + 1 >= pattern.size())
        {
            out += pattern[i];
            continue;
        }
        char c = pattern[++i];
        const bool noLeadingZeros = c == '#' && i + 1 < pattern.size();
        if (noLeadingZeros)
            c = pattern[++i];
        const auto twoDigits = [noLeadingZeros](int n)
        { return noLeadingZeros ? std::to_string(n) : TwoDigits(n); };
        // Midnight and noon both show 12, and hour 13 shows 1.
        const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        switch (c)
        {
        case 'a':
            out += std::string(DayNames[p.dayOfWeek - 1]).substr(0, 3);
            break;
        case 'A':
            out += DayNames[p.dayOfWeek - 1];
            break;
        case 'b':
            out += std::string(MonthNames[p.month - 1]).substr(0, 3);
            break;
        case 'B':
            out += MonthNames[p.month - 1];
            break;
        case 'c':
            out += FormatPattern("%m/%d/%y %H:%M:%S", p);
            break;
        case 'x':
            out += FormatPattern("%m/%d/%y", p);
            break;
        case 'X':
            out += FormatPattern("%H:%M:%S", p);
            break;
        case 'd':
            out += twoDigits(p.day);
            break;
        case 'H':
            out += twoDigits(p.hour);
            break;
        case 'I':
            out += twoDigits(hour12);
            break;
        case 'j':
        {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "%03d", p.dayOfYear);
            out += buffer;
            break;
        }
        case 'm':
            out += twoDigits(p.month);
            break;
        case 'M':
            out += twoDigits(p.minute);
            break;
        case 'p':
            out += p.hour < 12 ? "AM" : "PM";
            break;
        case 'S':
            out += twoDigits(p.second);
            break;
        case 'w':
            out += std::to_string(p.dayOfWeek - 1);
            break;
        case 'y':
            out += twoDigits(p.year % 100);
            break;
        case 'Y':
            out += std::to_string(p.year);
            break;
        case '%':
            out += '%';
            break;
        default:
            out += '%', out += c;
            break;
        }
    }
    return out;
}
} // namespace VariantText
