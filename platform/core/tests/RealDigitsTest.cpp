// The texts written in place by RealDigits are the texts of NumberText::FormatReal, byte for byte:
// a table of ties and boundaries under every precision, then millions of pseudo-random doubles
// and floats across all magnitudes.
#include "platform/core/NumberText.h"
#include "platform/core/RealDigits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace
{
// Formats the value with "%a" so a failure message shows its exact bits rather than a rounded
// decimal.
std::string Hex(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// Sets only type and precision on a fresh Conversion and formats through FormatReal; every fast
// text below is compared with this one, byte for byte.
std::string Reference(double value, char type, int precision, char separator)
{
    NumberText::Conversion conversion;
    conversion.type = type;
    conversion.precision = precision;
    return NumberText::FormatReal(value, conversion, separator);
}

// The fast text where it is written, else the reference's text is one too long to hold.
::testing::AssertionResult SameText(double value, char type, int precision, char separator)
{
    // Both the reference text and the RealDigits attempt are built for the same value, type,
    // precision and separator, so any difference is in the digits alone.
    const std::string expected = Reference(value, type, precision, separator);
    NumberText::ShortText text;
    const NumberText::RealDigits digits(value);
    // Only 'f' goes to Fixed; every other type, here 'g', goes to General.
    const bool written = type == 'f' ? digits.Fixed(precision, separator, text) : digits.General(precision, separator, text);
    if (written && text.View() == expected)
        return ::testing::AssertionSuccess();
    // A refusal to write passes only when the value is infinite or NaN, or when the reference text
    // has Capacity - 1 bytes or more; a refusal for a short finite text is a failure.
    if (!written && (!std::isfinite(value) || expected.size() >= NumberText::ShortText::Capacity - 1))
        return ::testing::AssertionSuccess();
    // The message gives the value twice, in hex and as %.17g, plus the written flag and both
    // texts, so a mismatch can be rebuilt without rerunning.
    return ::testing::AssertionFailure() << "%." << precision << type << " of " << Hex(value) << " ("
                                         << Reference(value, 'g', 17, '.') << "): \"" << std::string(text.View())
                                         << "\" written " << written << ", expected \"" << expected << "\"";
}

// Covers signed zeros, binary ties such as 2.5, decimals stored just off a tie such as 2.675, the
// edges of 2^53, extremes and non-finite values.
const double kHandValues[] = {
    0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, -0.125, 0.375, 2.675, 1.005, 1.015, 0.045, 9.995, 99.5, 999.5,
    999999.5, 0.05, 0.95, 0.995, 9.5, 0.0005, 0.00049999999999999999, 5e-10, 4.9999999999999999e-10, 1e-5,
    9.9999995, 123456.789, 1234.56, 1234.565, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0,
    // Near and at the limits of whole numbers written from their digits.
    1e15, 1e15 - 0.5, 1e15 + 0.5, 999999999999999.4, 999999999999999.5, 1e16, 9007199254740992.0,
    9007199254740993.0, 123456789012345678.0, 1e17, 1e21, 1e22, 1e23,
    // Huge and tiny.
    std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(), 1e300, 1e-300, 1e-4,
    9.99995e-5, 0.000099999, 1e-5, 999999.0, 9999995.0, 99999950.0, 1e6, 1e7,
    // Powers of two and their neighbours.
    1024.0, std::nextafter(1024.0, 0.0), std::nextafter(1024.0, 2048.0), 0.0009765625, 1099511627776.0,
    std::nextafter(0.125, 0.0), std::nextafter(0.125, 1.0), std::nextafter(2.5, 0.0), std::nextafter(2.5, 3.0),
    // Not finite.
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN()};

TEST(RealDigits, WritesFormatRealsTextsForTiesAndBoundaries)
{
    for (const double value : kHandValues)
        for (const char separator : {'.', ','})
        {
            // Precision -1 is passed through as well, so FormatReal's handling of a negative
            // precision is matched too.
            for (int precision = -1; precision <= 20; ++precision)
                EXPECT_TRUE(SameText(value, 'f', precision, separator));
            for (int precision = -1; precision <= 20; ++precision)
                EXPECT_TRUE(SameText(value, 'g', precision, separator));
        }
}

// Pseudo-random values of several kinds, from a fixed seed.
class Values
{
public:
    // Each call draws a second number to pick one of six shapes; the sign comes from the lowest
    // bit of the first.
    double Next()
    {
        const std::uint64_t bits = m_random();
        const int kind = int(m_random() % 6);
        const double sign = bits & 1 ? -1.0 : 1.0;
        switch (kind)
        {
        case 0: // any finite double
        {
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            // Infinities and NaNs from raw bits are replaced by 1.0, so this shape yields only
            // finite values.
            return std::isfinite(value) ? value : 1.0;
        }
        case 1: // a decimal number: up to 17 digits, up to 20 decimals
            // Keeps up to 17 digits and scales by 10^0 to 10^20; for example 457 over 10^2 gives
            // 4.57.
            return sign * double(bits % Power10(1 + int(m_random() % 17))) / std::pow(10.0, double(m_random() % 21));
        case 2: // a binary tie such as 0.125 or 2.5
            // Divides by 2^1 to 2^30, so fractions end in binary digits; 5 over 2^1 gives the tie
            // 2.5.
            return sign * double(bits % 100000000) / double(std::uint64_t(1) << (1 + m_random() % 30));
        case 3: // next to a power of two
        {
            // 2^-100 to 2^99, then moved from three steps down to three steps up.
            const double power = std::ldexp(1.0, int(m_random() % 200) - 100);
            return sign * Step(power, int(bits % 7) - 3);
        }
        case 4: // next to a halfway point of a decimal at one of 0 to 9 decimals
        {
            const double unit = std::pow(10.0, -double(m_random() % 10));
            // A decimal tie at d decimals, for example (12 + 0.5) * 0.1 = 1.25, moved up to two
            // steps either way.
            const double halfway = (double(bits % 1000000) + 0.5) * unit;
            return sign * Step(halfway, int(m_random() % 5) - 2);
        }
        default: // a single-precision value
        {
            float value = 0;
            // Uses the high 32 bits as a float's bits; a non-finite float becomes 1.0 as in shape
            // 0.
            const std::uint32_t floatBits = std::uint32_t(bits >> 32);
            std::memcpy(&value, &floatBits, sizeof value);
            return std::isfinite(value) ? double(value) : 1.0;
        }
        }
    }
    // Returns 0 to count - 1; count must be above zero.
    int Below(int count) { return int(m_random() % std::uint64_t(count)); }

private:
    // Called with n from 1 to 17, so 10^n stays below 2^64.
    static std::uint64_t Power10(int n)
    {
        std::uint64_t power = 1;
        for (int i = 0; i < n; ++i)
            power *= 10;
        return power;
    }
    // Moves by whole steps to the next representable double: upward for a positive count, downward
    // for a negative one.
    static double Step(double value, int steps)
    {
        for (; steps > 0; --steps)
            value = std::nextafter(value, std::numeric_limits<double>::infinity());
        for (; steps < 0; ++steps)
            value = std::nextafter(value, -std::numeric_limits<double>::infinity());
        return value;
    }
    // The fixed seed gives the same values on every run, so a failure repeats.
    std::mt19937_64 m_random{20261212};
};

TEST(RealDigits, WritesFormatRealsTextsForPseudoRandomDoubles)
{
    Values values;
    int failures = 0;
    // Stops after ten failures so one fault does not flood the log.
    for (int i = 0; i < 350000 && failures < 10; ++i)
    {
        const double value = values.Next();
        const char separator = i % 2 ? ',' : '.';
        // Fixed uses precision 0 to 9; general below uses -1 to 17.
        const ::testing::AssertionResult fixed = SameText(value, 'f', values.Below(10), separator);
        if (!fixed)
            ADD_FAILURE() << fixed.message(), ++failures;
        const ::testing::AssertionResult general = SameText(value, 'g', values.Below(19) - 1, separator);
        if (!general)
            ADD_FAILURE() << general.message(), ++failures;
    }
}

// The 17 digits std::to_chars writes, and the exponent of the first.
std::string ToCharsDigits(double magnitude)
{
    // The scientific form with 16 decimals has 17 significant digits, e.g. 0.1 gives
    // "1.0000000000000001e-01", which becomes "10000000000000001 e-1".
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 16);
    const std::string text(buffer, result.ptr);
    // Index 1 is the point and index 18 the 'e'; stoi turns "+05" into 5. The magnitude must not
    // be negative, or the sign would shift every index.
    return text.substr(0, 1) + text.substr(2, 16) + " e" + std::to_string(std::stoi(text.substr(19)));
}

std::string OwnDigits(double magnitude)
{
    // The texts match only if SignificantDigitsOf writes as many digits as to_chars does here.
    char digits[NumberText::SignificantCount];
    const int exponent = NumberText::SignificantDigitsOf(magnitude, digits);
    return std::string(digits, sizeof digits) + " e" + std::to_string(exponent);
}

TEST(RealDigits, TakesTheDigitsToCharsWrites)
{
    const double hand[] = {1e-6, std::nextafter(1e-6, 0.0), std::nextafter(1e-6, 1.0), 1e17,
                           std::nextafter(1e17, 0.0), 9.9999999999999999e16, 1234567890123456.25,
                           1234567890123456.75, 4503599627370495.5, 4503599627370496.0, 0.1, 0.3,
                           99999999999999.99, 999999999999999.9, 9.999999999999999e-6, 1e-5, 1e15};
    for (const double value : hand)
        EXPECT_EQ(OwnDigits(value), ToCharsDigits(value)) << Hex(value);
    // Signs are dropped because ToCharsDigits expects a magnitude.
    for (const double value : kHandValues)
        if (std::isfinite(value))
            EXPECT_EQ(OwnDigits(std::fabs(value)), ToCharsDigits(std::fabs(value))) << Hex(value);
    Values values;
    // A generator separate from Values; the even values are a 53-bit fraction in [0, 1) times
    // 2^-20 to 2^57.
    std::mt19937_64 random(17);
    int failures = 0;
    for (int i = 0; i < 400000 && failures < 10; ++i)
    {
        // Every other value lies where the digits are worked out in whole numbers.
        const double value = i % 2 ? std::fabs(values.Next())
                                   : std::ldexp(double(random() >> 11) / double(1ULL << 53), int(random() % 78) - 20);
        if (!std::isfinite(value))
            continue;
        const std::string own = OwnDigits(value), expected = ToCharsDigits(value);
        if (own != expected)
            ADD_FAILURE() << Hex(value) << ": " << own << ", to_chars " << expected, ++failures;
    }
}

TEST(RealDigits, WritesFormatRealsShortestTextsOfFloats)
{
    // A single-precision value shows as the first of "%.6g" to "%.9g" that reads back as it.
    std::mt19937 random(55);
    int failures = 0;
    for (int i = 0; i < 150000 && failures < 10; ++i)
    {
        const std::uint32_t bits = random();
        float value = 0;
        // Odd rounds take raw float bits, including NaN and infinity, which SameText accepts as
        // refused; even rounds take up to eight digits scaled by 10^0 to 10^8.
        if (i % 2)
            std::memcpy(&value, &bits, sizeof value);
        else
            value = float(double(bits % 100000000) / std::pow(10.0, double(bits % 9)));
        // Each precision is compared on its own, so every candidate text must match, not just the
        // shortest one that reads back.
        for (int precision = 6; precision <= 9; ++precision)
        {
            const ::testing::AssertionResult same = SameText(double(value), 'g', precision, '.');
            if (!same)
                ADD_FAILURE() << same.message(), ++failures;
        }
    }
}
} // namespace
