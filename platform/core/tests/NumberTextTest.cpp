#include "platform/core/CString.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserLocale.h"
#include "platform/core/WinTypes.h"
#include "testing/CommaNumericLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace
{
// One formatting case: a printf-style format, a value, and the text expected with each of the two
// decimal separators.
struct FormatCase
{
    const char* format;
    double value;
    const char* point; // with '.'
    const char* comma; // with ','
};

// Ties round away from zero only where the double is exactly the tie: 2.5 gives 3 and 0.125 gives
// 0.13, but 2.675 is stored just below the tie and gives 2.67. Every exponent case expects three
// digits, as in 1.230000e+007. Flags, width and trailing text pass through with only the separator
// changed.
const FormatCase formatCases[] = {
    {"%.0f", 2.5, "3", "3"},
    {"%.0f", 0.5, "1", "1"},
    {"%.0f", -2.5, "-3", "-3"},
    {"%.0f", 1.5, "2", "2"},
    {"%.0f", 0.49, "0", "0"},
    {"%.2f", 0.125, "0.13", "0,13"},
    {"%.2f", 2.675, "2.67", "2,67"}, // 2.67499999... in binary
    {"%.1f", 0.05, "0.1", "0,1"},    // 0.05000000000000000277
    {"%.1f", 0.25, "0.3", "0,3"},
    {"%.3f", 1000000000000.0, "1000000000000.000", "1000000000000,000"},
    {"%f", 1234.56, "1234.560000", "1234,560000"},
    {"%f", 0.0, "0.000000", "0,000000"},
    {"%.0f", 999.5, "1000", "1000"},
    {"%.2f", 0.004, "0.00", "0,00"},
    {"%.2f", 0.005, "0.01", "0,01"},                                    // 0.005000000000000000104
    {"%.20f", 0.1, "0.10000000000000001000", "0,10000000000000001000"}, // 17 digits, then zeros
    {"%e", 12300000.0, "1.230000e+007", "1,230000e+007"},
    {"%.3e", 2e12, "2.000e+012", "2,000e+012"},
    {"%.2e", 12345678.9, "1.23e+007", "1,23e+007"},
    {"%.2e", 5e-13, "5.00e-013", "5,00e-013"},
    {"%E", 0.0, "0.000000E+000", "0,000000E+000"},
    {"%.0e", 9.5, "1e+001", "1e+001"},
    {"%e", 1e-300, "1.000000e-300", "1,000000e-300"},
    {"%g", 12300000.0, "1.23e+007", "1,23e+007"},
    {"%g", 0.0001, "0.0001", "0,0001"},
    {"%g", 0.00001, "1e-005", "1e-005"},
    {"%g", 100000.0, "100000", "100000"},
    {"%g", 1000000.0, "1e+006", "1e+006"},
    {"%g", 2.5, "2.5", "2,5"},
    {"%.3g", 2.0, "2", "2"},
    {"%#.3g", 2.0, "2.00", "2,00"},
    {"%g", 0.0, "0", "0"},
    {"%8.2f", -3.14159, "   -3.14", "   -3,14"},
    {"%-8.1f|", 2.25, "2.3     |", "2,3     |"},
    {"%08.2f", -3.14159, "-0003.14", "-0003,14"},
    {"%+.1f", 2.0, "+2.0", "+2,0"},
    {"% .1f", 2.0, " 2.0", " 2,0"},
    {"%#.0f", 2.0, "2.", "2,"},
    {"%.1f m", 12.25, "12.3 m", "12,3 m"},
};

TEST(NumberText, FormatsTiesAwayFromZeroAndThreeDigitExponents)
{
    for (const FormatCase& c : formatCases)
    {
        // The streamed suffix names the failing format and value, since one test runs the whole
        // table.
        EXPECT_EQ(NumberText::FormatReal(c.format, c.value, '.'), c.point) << c.format << " of " << c.value;
        EXPECT_EQ(NumberText::FormatReal(c.format, c.value, ','), c.comma) << c.format << " of " << c.value;
    }
}

// Infinities and NaN are written in the C run-time's style, keeping the minus of negative
// infinity. Digits are padded to the precision of %f, so #INF00 and #QNAN0 each fill the six
// places after the point.
TEST(NumberText, NonFiniteValues)
{
    EXPECT_EQ(NumberText::FormatReal("%f", std::numeric_limits<double>::infinity()), "1.#INF00");
    EXPECT_EQ(NumberText::FormatReal("%f", -std::numeric_limits<double>::infinity()), "-1.#INF00");
    EXPECT_EQ(NumberText::FormatReal("%f", std::numeric_limits<double>::quiet_NaN()), "1.#QNAN0");
}

// CString::Format takes its real-number output from NumberText, so a ScopedSeparator changes it
// for as long as the scope lives; outside any scope the point is used.
TEST(NumberText, CStringFormatUsesTheChosenSeparator)
{
    CString s;
    // %d passes through untouched, while %e keeps the three-digit exponent.
    s.Format("%.2f|%e|%d", 0.125, 12300000.0, 7);
    EXPECT_EQ(s, "0.13|1.230000e+007|7");
    {
        NumberText::ScopedSeparator comma(',');
        s.Format("%.1f", 12.5);
        EXPECT_EQ(s, "12,5");
        // A nested scope overrides the outer one while it lives.
        NumberText::ScopedSeparator point('.');
        s.Format("%.1f", 12.5);
        EXPECT_EQ(s, "12.5");
    }
    // Leaving both scopes brings back the point that was in force before them.
    s.Format("%.1f", 12.5);
    EXPECT_EQ(s, "12.5");
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    const CommaNumericLocale comma;
    // The test is skipped rather than failed where no such locale is installed.
    if (!comma.Selected())
        GTEST_SKIP() << "no locale with a decimal comma (localedef needs Debian's locales)";
    // This confirms that the locale really took effect before checking that NumberText ignores it.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(NumberText::FormatReal("%.2f", 1.5), "1.50");
    EXPECT_DOUBLE_EQ(NumberText::ToDouble("1.5"), 1.5);
    CString text;
    text.Format("%.1f|%d", 2.25, 1234);
    EXPECT_EQ(text, "2.3|1234");
}

// A Parse case: the input text, whether Parse accepts it, and the value it stores when it does.
struct ParseCase
{
    const char* text;
    bool ok;
    double value;
};

// Accepted texts may use either separator, surrounding blanks, a sign, an exponent, or a separator
// with digits on one side only. Rejected ones include empty or blank text, a trailing unit, mixed
// separators such as 1,234.5, an overflow like 1e999, and a lone sign or separator.
const ParseCase parseCases[] = {
    {"12,5", true, 12.5},  {"12.5", true, 12.5}, {"  -12,5e2 ", true, -1250.0},
    {"+3", true, 3.0},     {",5", true, 0.5},    {"5.", true, 5.0},
    {"1E-3", true, 0.001}, {"", false, 0},       {"   ", false, 0},
    {"abc", false, 0},     {"12,5 m", false, 0}, {"1,234.5", false, 0},
    {"1e999", false, 0},   {"-", false, 0},      {".", false, 0},
};

TEST(NumberText, ParsesEitherSeparator)
{
    for (const ParseCase& c : parseCases)
    {
        // The sentinel -99 checks that a failed Parse leaves the output untouched.
        double value = -99;
        EXPECT_EQ(NumberText::Parse(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}

// Plain numbers (short or long, ties between two doubles, a point at either end) read as the C
// library reads them in the "C" locale, to the last bit.
TEST(NumberText, ReadsPlainNumbersAsTheCLibraryDoes)
{
    // 9007199254740993 is two to the 53rd plus one and lies halfway between two doubles, so it
    // must round to even exactly as strtod does. The list also has leading zeros and more digits
    // than a double holds.
    for (const char* text : {"0.1", "-0", "5.", ".5", "-.5", "0.30000000000000004", "9007199254740993",
                             "9007199254740995", "12345678901234567890", "123456789012345678901",
                             "0.0000000000000000001", "-1234.5678", "2.2250738585072014", "00012.50"})
    {
        double value = -99;
        ASSERT_TRUE(NumberText::Parse(text, value)) << text;
        const double expected = std::strtod(text, nullptr);
        // signbit is compared on its own because -0 equals 0 under ==.
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(NumberText, ReadsTheLeadingNumberAsAtofDoes)
{
    EXPECT_DOUBLE_EQ(NumberText::ToDouble("45#40"), 45.0);
    EXPECT_DOUBLE_EQ(NumberText::ToDouble(" 2,5"), 2.5);
    EXPECT_DOUBLE_EQ(NumberText::ToDouble("0.075"), 0.075);
    EXPECT_DOUBLE_EQ(NumberText::ToDouble("1e3x"), 1000.0);
    // An exponent mark with no digits after it is left unread, so 1e reads as 1.
    EXPECT_DOUBLE_EQ(NumberText::ToDouble("1e"), 1.0);
    EXPECT_DOUBLE_EQ(NumberText::ToDouble("x1"), 0.0);
    EXPECT_DOUBLE_EQ(NumberText::ToDouble(""), 0.0);
    EXPECT_DOUBLE_EQ(NumberText::ToDoubleC("1,5"), 1.0);
    EXPECT_DOUBLE_EQ(NumberText::ToDoubleC("1.5e1 2"), 15.0);
    // The minus after 9001 ends the number rather than continuing it.
    EXPECT_EQ(NumberText::ToInt(" 9001-0004"), 9001);
    EXPECT_EQ(NumberText::ToInt("-12x"), -12);
    // ToInt saturates at the int maximum instead of wrapping.
    EXPECT_EQ(NumberText::ToInt("99999999999"), 2147483647);
    // The given separator takes the place of the point, and the comma already there is left as it
    // is.
    EXPECT_EQ(NumberText::WithDecimalSeparator("1,234.5", ','), "1,234,5");
}

// What a number typed by hand is grouped with goes, between groups of three digits of its whole
// part; a mark anywhere else stays, so the text is no number.
TEST(NumberText, WithoutGrouping)
{
    // Each case: the typed text, an extra thousands mark to allow, and the text expected once
    // grouping marks are removed.
    const struct
    {
        const char* text;
        const char* thousands;
        const char* plain;
    } cases[] = {
        {"5 000", "", "5000"},
        {"1\u00A0234,5", "", "1234,5"},
        {"1\u202F234\u2009567", "", "1234567"},
        {" \t12 ", "", "12"},
        {"1'234,5", "'", "1234,5"},
        {"1.234,5", ".", "1234,5"},
        {"5 000 mm", "", "5000 mm"},
        {"0x10", "", "0x10"},
        {"Dětský", "", "Dětský"},
        {"", "", ""},
        {"-1 500", "", "-1500"},
        {"+12 500,5", "", "+12500,5"},
        {"1 234 567,25", "", "1234567,25"},
        {"\u00A05\u00A0000\u00A0", "", "5000"},
        {"1.234.567", ".", "1234567"},
        {"4 5", "", "4 5"},
        {"-1 5", "", "-1 5"},
        {"1 2345", "", "1 2345"},
        {"1234 567", "", "1234 567"},
        {"12 50", "", "12 50"},
        {"1 234 5", "", "1234 5"},
        {"0,5 000", "", "0,5 000"},
        {"1  000", "", "1  000"},
        {"1,5", ",", "1,5"},
        {"1.5", ".", "1.5"},
    };
    // 4 5, 1 2345, 1234 567 and 12 50 keep their blank because a group has other than three
    // digits, and 1 234 5 loses only its valid first mark. A mark after the decimal comma, or a
    // doubled blank, also stays. A given thousands mark obeys the same rule, so 1,5 and 1.5 keep
    // theirs. Blanks at either end are trimmed.
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::WithoutGrouping(c.text, c.thousands), c.plain) << c.text;
    // The grouping is taken only where it makes the text one number.
    double value = 0;
    // Each of these texts still holds a mark after grouping is removed, so Parse rejects it
    // instead of joining the digits.
    for (const char* text : {"4 5", "-1 5", "1 2345", "12 50", "0,5 000", "4\u00A05"})
        EXPECT_FALSE(NumberText::Parse(NumberText::WithoutGrouping(text), value)) << text;
    // With the default thousands argument, blanks are removed and the decimal comma is then read.
    ASSERT_TRUE(NumberText::Parse(NumberText::WithoutGrouping("12 500,5"), value));
    EXPECT_EQ(12500.5, value);
}

// A typed number is the whole text, its digits grouped as above; within a field's range, and
// whole where the field takes whole numbers.
TEST(NumberText, ReadsTypedNumbersByOneRule)
{
    // Infinity as both bounds makes a range with no limit.
    constexpr double kAll = std::numeric_limits<double>::infinity();
    const NumberText::TypedRange real{-kAll, kAll};
    const NumberText::TypedRange whole{-kAll, kAll, true};
    // The third member marks a field that takes only whole numbers.
    const NumberText::TypedRange percent{0, 100, true};
    // In a whole field, a value within about a unit in the last place of a whole number reads as
    // that number: 5999.999999999999 gives 6000, and 100.00000000000001 passes the percent range
    // as 100. 4030.000001 and 0.0000000000000001 are real fractions and fail there, while a real
    // field keeps their digits. A subnormal such as 1e-310 reads, but text that underflows to zero
    // fails unless every digit is naught.
    const struct
    {
        const char* name;
        const char* text;
        const char* thousands;
        NumberText::TypedRange range;
        // An empty optional means the text is rejected.
        std::optional<double> value;
    } cases[] = {
        {"grouped by a blank", "5 000", "", real, 5000.0},
        {"grouped by a no-break space", "12\u00A0500,5", "", real, 12500.5},
        {"grouped by the given separator", "1.234,5", ".", real, 1234.5},
        {"blanks around", " -0,5\t", "", real, -0.5},
        {"a blank inside a group", "4 5", "", real, std::nullopt},
        {"a unit after the number", "1 200 W", "", real, std::nullopt},
        {"a hexadecimal number", "0x10", "", real, std::nullopt},
        {"not a number", "NaN", "", real, std::nullopt},
        {"too large for a double", "1e999", "", real, std::nullopt},
        {"empty", "", "", real, std::nullopt},
        {"blanks alone", " \u00A0", "", real, std::nullopt},
        {"a whole number with a naught fraction", "20,0", "", whole, 20.0},
        {"a whole number with an exponent", "2e1", "", whole, 20.0},
        {"a grouped whole number", "1 200", "", whole, 1200.0},
        {"a fraction in a whole field", "20,5", "", whole, std::nullopt},
        {"the same fraction in a real field", "20,5", "", real, 20.5},
        {"the top of the range", "100", "", percent, 100.0},
        {"beyond the range", "100,0001", "", percent, std::nullopt},
        {"below the range", "-1", "", percent, std::nullopt},
        {"the minus sign of office documents", "\u22125", "", real, -5.0},
        {"an en dash for the minus", "\u2013 1 200,5", "", real, std::nullopt},
        {"an en dash before the digits", "\u20131 200,5", "", real, -1200.5},
        {"a minus sign in the exponent", "2,5e\u22123", "", real, 0.0025},
        {"a minus sign between digits", "5\u22123", "", real, std::nullopt},
        {"a grouping point with a decimal comma", "1.200,5", "", real, std::nullopt},
        {"infinity", "inf", "", real, std::nullopt},
        {"too small for a double", "1e-400", "", real, std::nullopt},
        {"too small, negative", "-1e-400", "", real, std::nullopt},
        {"below the least normal double", "1e-310", "", real, 1e-310},
        {"the least double", "4.9406564584124654e-324", "", real, 4.9406564584124654e-324},
        {"below half the least double", "2e-324", "", real, std::nullopt},
        {"naught with a small exponent", "0e-400", "", real, 0.0},
        {"a whole number a unit in the last place above", "4030.0000000000005", "", whole, 4030.0},
        {"a whole number a unit in the last place below", "5999.999999999999", "", whole, 6000.0},
        {"a whole temperature with a noise", "20.000000000000004", "", whole, 20.0},
        {"one with a noise", "1.0000000000000002", "", whole, 1.0},
        {"one with a noise below", "0.9999999999999999", "", whole, 1.0},
        {"a negative whole number with a noise", "-15.000000000000002", "", whole, -15.0},
        {"a real fraction of a whole field", "4030.000001", "", whole, std::nullopt},
        {"a small fraction near naught", "0.0000000000000001", "", whole, std::nullopt},
        {"a noise keeps its digits in a real field", "4030.0000000000005", "", real, 4030.0000000000005},
        {"a whole number with a noise within the range", "100.00000000000001", "", percent, 100.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A minus sign or an en dash counts as a minus only directly before the digits, as in the
        // exponent of 2,5e−3. Between two digits it makes the text no number.
        EXPECT_EQ(NumberText::ReadTypedWithin(c.text, c.range, c.thousands), c.value);
        // ReadTyped takes no range, so only the cases with an unbounded real range are repeated
        // through it.
        if (!c.range.whole && std::isinf(c.range.high))
            EXPECT_EQ(NumberText::ReadTyped(c.text, c.thousands), c.value);
    }
}

// Why a text is no typed number: none at all, or one beyond a double either way; the data layer's
// parse still takes a number too small for a double as strtod gives it.
TEST(NumberText, TellsWhyATextIsNoTypedNumber)
{
    using NumberText::TypedKind;
    // ReadTypedText gives NoNumber with 0, TooLarge with a signed HUGE_VAL, or TooSmall with a
    // signed zero, so a caller can tell overflow or underflow from text that is no number. 5e-324
    // reads as the least double, while 2e-324, below half of it, is too small.
    const struct
    {
        const char* text;
        TypedKind kind;
        double value;
    } cases[] = {
        {"12,5", TypedKind::Number, 12.5},     {"\u22125", TypedKind::Number, -5.0},
        {"0x10", TypedKind::NoNumber, 0.0},    {"inf", TypedKind::NoNumber, 0.0},
        {"1.200,5", TypedKind::NoNumber, 0.0}, {"", TypedKind::NoNumber, 0.0},
        {"1e999", TypedKind::TooLarge, HUGE_VAL}, {"-1e999", TypedKind::TooLarge, -HUGE_VAL},
        {"1e-400", TypedKind::TooSmall, 0.0},  {"-1e-400", TypedKind::TooSmall, -0.0},
        {"2e-324", TypedKind::TooSmall, 0.0}, {"5e-324", TypedKind::Number, 4.9406564584124654e-324},
        {"0,000e-999", TypedKind::Number, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const NumberText::TypedText read = NumberText::ReadTypedText(c.text);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.value, c.value);
        // The sign is checked on its own, since -0.0 equals 0.0 and -1e-400 must keep its minus.
        EXPECT_EQ(std::signbit(read.value), std::signbit(c.value));
    }
    // Unlike the typed readers, Parse accepts an underflow and stores strtod's zero.
    double value = -1.0;
    EXPECT_TRUE(NumberText::Parse("1e-400", value));
    EXPECT_EQ(value, 0.0);
}

// Texts of numbers that are not finite, as other programs and the C run-time write them, and
// numbers too large for a double: none reads as a number, whole or real; they read as a
// number not given.
TEST(NumberText, NonFiniteTextsAreNoNumbers)
{
    const struct
    {
        const char* text;
        bool nonFinite;
        double real; // ToDouble
        int whole;   // ToInt
    } cases[] = {
        {"1e999", true, 0.0, 0},      {"-1e999", true, 0.0, 0},    {"1,5e400", true, 0.0, 0},
        {"1.#INF00", true, 0.0, 0},   {"-1.#INF00", true, 0.0, 0}, {"1.#INF", true, 0.0, 0},
        {"1,#INF", true, 0.0, 0},     {"-1.#IND00", true, 0.0, 0}, {"1.#QNAN0", true, 0.0, 0},
        {"1.#SNAN", true, 0.0, 0},    {"inf", true, 0.0, 0},       {"-Infinity", true, 0.0, 0},
        {"nan", true, 0.0, 0},        {" NaN ", true, 0.0, 0},     {"45#40", false, 45.0, 45},
        {"1e3", false, 1000.0, 1000}, {"2,5e1", false, 25.0, 25},  {"1e10", false, 1e10, 2147483647},
        {"-1e10", false, -1e10, -2147483647 - 1},                  {"1e-999", false, 0.0, 0},
        {"nanometr", false, 0.0, 0},  {"12.7", false, 12.7, 12},   {"-12,7", false, -12.7, -12},
        {"", false, 0.0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.nonFinite, NumberText::IsNonFinite(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(c.real, NumberText::ToDouble(c.text)) << c.text;
        EXPECT_EQ(c.whole, NumberText::ToInt(c.text)) << c.text;
        double parsed = -1.0;
        // Parse must reject every non-finite text; finite ones are not checked through Parse here.
        if (c.nonFinite)
            EXPECT_FALSE(NumberText::Parse(c.text, parsed)) << c.text;
    }
}

// A preset fills the current locale, and GetLocaleInfo then answers from it in the Win32 manner.
TEST(UserLocale, PresetsAndOverride)
{
    UserLocale::SetCurrent(UserLocale::Czech());
    EXPECT_EQ(UserLocale::Current().decimalSeparator, ',');
    EXPECT_EQ(UserLocale::Current().decimalDigits, 2);
    EXPECT_EQ(UserLocale::Current().currencyDigits, 2);
    EXPECT_EQ(UserLocale::Current().shortDateFormat, "d.M.yyyy");
    UserLocale::SetCurrent(UserLocale::English());
    EXPECT_EQ(UserLocale::Current().decimalSeparator, '.');
    UserLocale::SetCurrent(UserLocale::Czech());
    char buffer[8];
    // The returned count includes the terminating null, so the one-character comma gives 2.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 3), 2);
    EXPECT_STREQ(buffer, ",");
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICURRDIGITS, buffer, 4), 2);
    EXPECT_STREQ(buffer, "2");
    // A buffer of four fits three letters plus the null, so the call returns 4.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, buffer, 4), 4);
    EXPECT_STREQ(buffer, "CSY");
    // d.M.yyyy needs nine characters with its null, so a buffer of four returns 0, and a null
    // buffer of size zero asks for that size.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, 4), 0);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, nullptr, 0), 9);
    // NumericDatePattern widens a two-digit year to four. It gives the second argument in place of
    // a pattern that spells out the month.
    EXPECT_EQ(UserLocale::NumericDatePattern("dd.MM.yy", "x"), "dd.MM.yyyy");
    EXPECT_EQ(UserLocale::NumericDatePattern("M/d/yy", "x"), "M/d/yyyy");
    EXPECT_EQ(UserLocale::NumericDatePattern("dd/MM/yyyy", "x"), "dd/MM/yyyy");
    EXPECT_EQ(UserLocale::NumericDatePattern("d MMM yyyy", "M/d/yyyy"), "M/d/yyyy");
    // Resetting to the system values undoes the preset for later tests; the host may use either
    // separator.
    UserLocale::ResetToSystem();
    const char point = UserLocale::Current().decimalSeparator;
    EXPECT_TRUE(point == '.' || point == ',');
}
} // namespace
