#pragma once
// Numbers to text and back for the whole system, independent of the process C locale.
//
// Formatting gives the texts of the C run-time the system was written against:
//  - the value is taken to 17 significant digits, then rounded at the requested digit with
//    ties away from zero ("%.0f" of 2.5 is "3", "%.2f" of 0.125 is "0.13");
//  - exponents have at least three digits ("1.230000e+007");
//  - infinities and NaNs read "1.#INF00", "-1.#IND00", "1.#QNAN0".
// Parsing accepts either decimal separator, '.' or ','.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace NumberText
{
// One printf conversion: %[flags][width][.precision]conversion.
struct Conversion
{
    bool leftAlign = false; // '-'
    bool plusSign = false;  // '+'
    bool spaceSign = false; // ' '
    bool alternate = false; // '#'
    bool zeroPad = false;   // '0'
    int width = 0;
    int precision = -1; // -1: the default (6)
    char type = 'f';    // f F e E g G
};

// Formats a real number under one conversion with the given decimal separator.
std::string FormatReal(double value, const Conversion& conversion, char decimalSeparator = '.');

// Formats a real number under a format of one conversion such as "%.2f" or "%e".
// Text around the conversion is kept.
std::string FormatReal(std::string_view format, double value, char decimalSeparator = '.');

// Pads text to the conversion's width (left or right aligned, counted in characters).
std::string Pad(std::string text, const Conversion& conversion, bool zeroAllowed);

// The whole text as a number: surrounding blanks, a sign, digits with '.' or ',' as
// decimal separator, an exponent. False (value untouched) for anything else or empty text.
bool Parse(std::string_view text, double& value);

// The number at the start of the text, as atof takes it, accepting either separator:
// leading blanks skipped, reading stops at the first character that does not fit
// ("45#40" gives 45); 0 when the text starts with no number, and 0 for a number that is not
// finite (see IsNonFinite): such a text is no number and reads as one not given.
double ToDouble(std::string_view text);

// The same with '.' as the only decimal separator, as the C library's atof reads it in
// the "C" locale ("1,5" gives 1).
double ToDoubleC(std::string_view text);

// The number at the start of the text as an integer, as atoi takes it (0 when none, 0 for a
// number that is not finite); a number with an exponent counts whole ("1e3" gives 1000), a
// number beyond the integers gives the nearest one.
int ToInt(std::string_view text);

// True when the number at the start of the text is not finite: one too large for a double
// ("1e999"), the C run-time's texts of infinities and NaNs ("1.#INF00", "-1.#IND00",
// "1.#QNAN0"), "inf" or "nan".
bool IsNonFinite(std::string_view text);

// The text without blanks around it and without the marks (blanks, no-break spaces, the given thousands
// separator) that group its whole part's digits by three: "5 000", "-1 500" and "12 500,5" read as
// "5000", "-1500" and "12500,5"; a mark anywhere else stays, so "4 5" and "-1 5" are no numbers.
// A minus sign of office documents (U+2212) or an en dash where a sign stands (first, or after an
// exponent's 'e') becomes '-': "−5" reads as "-5".
std::string WithoutGrouping(std::string_view text, std::string_view thousandsSeparator = {});

// The one rule by which the programs read a number typed into a field: the whole text is one
// number once the marks grouping its digits are gone (WithoutGrouping, Parse), the minus sign of
// office documents (U+2212) and the en dash taken as '-'. "5 000" is 5000, "12 500,5" is 12500.5,
// "−5" is -5; none for an empty text, "4 5", "1 200x", "0x10", "NaN", "1.200,5", for a number too
// large for a double ("1e999") and for one too small for it ("1e-400": not 0, yet so near to 0
// that a double holds only 0 for it).
std::optional<double> ReadTyped(std::string_view text, std::string_view thousandsSeparator = {});

// What a typed text is by that rule.
enum class TypedKind
{
    Number,   // a number a double holds
    NoNumber, // no number at all ("0x10", "inf", "1.200,5", "4 5", "")
    TooLarge, // a number beyond the largest double ("1e999")
    TooSmall  // a number not 0, yet so near to 0 that a double holds only 0 for it ("1e-400")
};

struct TypedText
{
    TypedKind kind = TypedKind::NoNumber;
    // The number; for a number too large or too small, infinity or 0 with the number's sign.
    double value = 0.0;
};

TypedText ReadTypedText(std::string_view text, std::string_view thousandsSeparator = {});

// The whole number a value stands for: the value itself when it is whole, and the nearest whole
// number when the value lies within a few units in the last place of it, as a spreadsheet's
// arithmetic leaves a whole result (4.03*1000 is 4030.0000000000005, 5999.999999999999 is 6000); none
// for a real fraction and for a value that is not finite.
std::optional<double> WholeNumberOf(double value);

// A field's range; a field of whole numbers takes no fraction ("20,0" is 20 there, "20,5" none)
// and takes a number within a few units in the last place of a whole one as that whole number
// (WholeNumberOf).
struct TypedRange
{
    double low;
    double high;
    bool whole = false;
};

// The typed number when it lies within the range (and is whole where the range is); none
// otherwise.
std::optional<double> ReadTypedWithin(std::string_view text, const TypedRange& range,
                                      std::string_view thousandsSeparator = {});

// Replaces either decimal separator in a number text by the given one.
std::string WithDecimalSeparator(std::string_view text, char separator);

// Reads one conversion of a format starting at format[at] == '%'; at moves past it.
// A '*' width or precision is taken from star(). False when the format ends inside it.
template <class Star>
bool ParseConversion(std::string_view format, std::size_t& at, Conversion& c, Star star);

// The decimal separator that printf-style formatting (CString::Format) writes: '.' unless
// the program chose its user's separator at start. Library code that must write '.' always
// holds a ScopedSeparator('.').
char FormatSeparator();
void SetFormatSeparator(char separator);
// What separates the items of a list of numbers in a text: "; " where the decimal separator
// of the formatting is a comma ("0,075; 0,150"), else ", ".
const char* ListSeparator();
class ScopedSeparator
{
public:
    explicit ScopedSeparator(char separator) : m_old(FormatSeparator()) { SetFormatSeparator(separator); }
    ~ScopedSeparator() { SetFormatSeparator(m_old); }
    ScopedSeparator(const ScopedSeparator&) = delete;
    ScopedSeparator& operator=(const ScopedSeparator&) = delete;

private:
    char m_old;
};

template <class Star> bool ParseConversion(std::string_view f, std::size_t& i, Conversion& c, Star star)
{
    c = Conversion();
    ++i; // the '%'
    for (; i < f.size(); ++i)
    {
        const char flag = f[i];
        if (flag == '-')
            c.leftAlign = true;
        else if (flag == '+')
            c.plusSign = true;
        else if (flag == ' ')
            c.spaceSign = true;
        else if (flag == '#')
            c.alternate = true;
        else if (flag == '0')
            c.zeroPad = true;
        else
            break;
    }
    auto number = [&](int& into)
    {
        if (i < f.size() && f[i] == '*')
        {
            into = star();
            ++i;
            return;
        }
        into = 0;
        for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i)
            into = into < 100000 ? into * 10 + (f[i] - '0') : into; // absurd widths are cut
    };
    number(c.width);
    if (c.width < 0)
    {
        c.leftAlign = true;
        c.width = -c.width;
    }
    if (i < f.size() && f[i] == '.')
    {
        ++i;
        number(c.precision);
        if (c.precision < 0)
            c.precision = -1;
    }
    // Length modifiers carry no meaning here: every argument knows its own type.
    while (i < f.size() && std::string_view("hlLqjztI6432").find(f[i]) != std::string_view::npos)
        ++i;
    if (i >= f.size())
        return false;
    c.type = f[i];
    return true;
}
} // namespace NumberText
