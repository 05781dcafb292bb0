/*
 * Takes a double's 17 significant digits, computed exactly with 128-bit integers where the
 * magnitude allows and through std::to_chars otherwise. Fixed and general texts are built from
 * those digits by rounding half up. RealDigits works the digits and exponent out once. RoundTo
 * gives a rounded prefix of them, and FixedBody or ExponentialBody lays it out after Signed has
 * written the sign. General chooses between the two bodies by the exponent left after rounding,
 * then strips trailing zeros.
 */
#include "platform/core/RealDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace NumberText
{
namespace
{
void Put(ShortText& out, char c)
{
    // Put writes without a bound; FixedBody and ExponentialBody check the whole length against
    // Capacity before their first Put.
    out.text[out.size++] = c;
}

void PutRepeated(ShortText& out, char c, int count)
{
    for (int i = 0; i < count; ++i)
        Put(out, c);
}

// Drops the zeros that end the fraction of the text from `from` on, and its separator when no
// digit follows it; an exponent stays.
void StripTrailingZeros(ShortText& out, std::size_t from, char separator)
{
    const std::string_view body = out.View().substr(from);
    const TrailingZeros zeros = TrailingZerosOf(body, separator);
    // Shifts the exponent part down onto the zeros: "1.2500e+002" has point 1 and end 6, and the
    // cut stops at 4, so "e+002" moves to 4, giving "1.25e+002".
    std::memmove(out.text + from + zeros.from, out.text + from + zeros.to, body.size() - zeros.to);
    out.size -= zeros.to - zeros.from;
}

// 128 bits hold the 53-bit mantissa times up to 10^22, which stays below 2^127.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kLowest17Digits = 10000000000000000ULL; // 10^16

// Holds 10^0 to 10^22, worked out at compile time; scale must stay within that range.
constexpr std::array<Wide, 23> PowersOfTen()
{
    std::array<Wide, 23> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}
constexpr std::array<Wide, 23> kPowersOfTen = PowersOfTen();

// Writes the count digits of number, zeros first where it has fewer: two at a time.
void PutDigits(std::uint64_t number, char* to, int count)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    int i = count;
    // i walks down from count by two, writing pairs from the right; an odd count leaves the
    // leading digit to be written alone.
    for (; i >= 2; i -= 2, number /= 100)
        std::memcpy(to + i - 2, kPairs + 2 * (number % 100), 2);
    if (i == 1)
        to[0] = char('0' + number % 10);
}

// The 17 digits of a magnitude from 1e-6 up to 1e17, worked out in whole numbers: the
// magnitude is mantissa / 2^shift, so its digits are mantissa * 10^scale / 2^shift rounded
// to the nearest. False where that does not hold exactly or a tie would need a rule.
bool WholeNumberDigits(double magnitude, char (&digits)[SignificantCount], int& exponent)
{
    // The negated test also turns NaN away.
    if (!(magnitude >= 1e-6 && magnitude < 1e17))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    // The magnitude is positive, so the top bits are the biased exponent alone; 1.0 gives
    // binaryExponent 1, mantissa 2^52 and shift 52.
    const int binaryExponent = int(bits >> 52) - 1022; // magnitude = 0.1xxx (binary) * 2^binaryExponent
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int shift = 53 - binaryExponent; // from 1e-6 to 1e17: -4 to 73
    // 10^decimal <= magnitude, give or take one: the loop puts it right.
    int decimal = ((binaryExponent - 1) * 78913) >> 18;
    // Each try moves decimal by one when whole falls outside 17 digits; after three tries the work
    // falls back to to_chars.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const int scale = 16 - decimal;
        if (scale < 0 || scale > 22)
            return false;
        const Wide scaled = mantissa * kPowersOfTen[std::size_t(scale)];
        const Wide whole = shift <= 0 ? scaled << -shift : scaled >> shift;
        // whole must have exactly 17 digits: 10^16 <= whole < 10^17.
        if (whole < kLowest17Digits)
        {
            --decimal;
            continue;
        }
        if (whole >= 10 * Wide(kLowest17Digits))
        {
            ++decimal;
            continue;
        }
        auto rounded = static_cast<std::uint64_t>(whole);
        if (shift > 0)
        {
            // rest holds the bits shifted out of whole. Above half rounds up, while an exact tie
            // is left to to_chars.
            const Wide rest = scaled - (whole << shift);
            const Wide half = Wide(1) << (shift - 1);
            if (rest == half)
                return false;
            if (rest > half)
                ++rounded;
        }
        exponent = decimal;
        // Rounding 99...9 up reaches 10^17; it is taken back to 17 digits "1000..." with the
        // exponent one higher.
        if (rounded == 10 * kLowest17Digits)
        {
            rounded = kLowest17Digits;
            ++exponent;
        }
        // The top nine digits and the last eight, leading zeros kept, fill the 17 places exactly.
        PutDigits(rounded / 100000000, digits, 9);
        PutDigits(rounded % 100000000, digits + 9, 8);
        return true;
    }
    return false;
}
} // namespace

int SignificantDigitsOf(double magnitude, char (&digits)[SignificantCount])
{
    int exponent = 0;
    if (WholeNumberDigits(magnitude, digits, exponent))
        return exponent;
    // std::to_chars with 16 digits after the point writes "d.dddddddddddddddde±XX".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                      SignificantCount - 1);
    // d.dddddddddddddddde+XX
    digits[0] = buffer[0];
    // The copy skips the '.' at buffer[1].
    std::memcpy(digits + 1, buffer + 2, SignificantCount - 1);
    // The 'e' stands after one digit, the point and 16 digits. from_chars does not take '+', so it
    // is skipped, while a '-' is read as the sign.
    const char* e = buffer + SignificantCount + 1;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
    return exponent;
}

TrailingZeros TrailingZerosOf(std::string_view text, char separator)
{
    // Without a separator the range is empty at the text's end.
    const std::size_t point = text.find(separator);
    if (point == std::string_view::npos)
        return {text.size(), text.size()};
    const std::size_t e = text.find_first_of("eE", point);
    const std::size_t end = e == std::string_view::npos ? text.size() : e;
    std::size_t cut = end;
    while (cut > point + 1 && text[cut - 1] == '0')
        --cut;
    // When every fraction digit is zero the separator goes too: "12.000" gives [2, 6), leaving
    // "12".
    if (cut == point + 1)
        cut = point;
    return {cut, end};
}

RealDigits::RealDigits(double value) : m_finite(std::isfinite(value)), m_negative(std::signbit(value))
{
    // A value that is not finite keeps all-zero digits, and Signed reports false for it.
    if (m_finite)
        m_exponent = SignificantDigitsOf(std::fabs(value), m_digits);
}

bool RealDigits::IsZero() const
{
    // True for zero and, with its digits left at zero, for a value that is not finite.
    return std::all_of(m_digits, m_digits + Count, [](char c) { return c == '0'; });
}

// A negative keep gives no digits at all: 0.004 under "%.0f" has exponent -3, so keep is -2 and
// the text is "0".
RealDigits::Kept RealDigits::RoundTo(int keep) const
{
    Kept kept;
    kept.exponent = m_exponent;
    if (keep < 0)
        return kept;
    kept.stored = std::min(keep, Count);
    kept.length = keep;
    std::memcpy(kept.digits, m_digits, std::size_t(kept.stored));
    // Past 17 digits there is nothing to round, and At pads with zeros. keep 0 still rounds: for
    // 0.6 under "%.0f" the carry gives "1" with exponent 0.
    if (keep >= Count || m_digits[keep] < '5')
        return kept;
    // The carry turns trailing 9s into 0 and raises the first other digit; "9995..." kept to 3
    // becomes "1000" with the exponent one higher.
    int i = keep - 1;
    for (; i >= 0 && kept.digits[i] == '9'; --i)
        kept.digits[i] = '0';
    if (i >= 0)
        ++kept.digits[i];
    else
    {
        // digits has room for Count + 1 characters, so the carried '1' fits in front of 17 digits.
        std::memmove(kept.digits + 1, kept.digits, std::size_t(kept.stored));
        kept.digits[0] = '1';
        ++kept.stored;
        ++kept.length;
        ++kept.exponent;
    }
    return kept;
}

bool RealDigits::FixedBody(int precision, char separator, ShortText& out) const
{
    // The digits before the point plus precision: 1234.5678 under "%.2f" has exponent 3 and keeps
    // 6 digits, "123457", so point 4 gives "1234.57".
    const Kept kept = RoundTo(m_exponent + 1 + precision);
    const int point = kept.exponent + 1; // digits before the separator
    // Below one when no digit survived or the first digit stands at 10^-1 or lower; the text then
    // starts with "0".
    const bool belowOne = kept.length == 0 || point <= 0;
    const int whole = belowOne ? 1 : point;
    // A text that would not fit is refused and left to FormatReal.
    if (out.size + std::size_t(whole) + 1 + std::size_t(precision) > ShortText::Capacity)
        return false;
    if (belowOne)
    {
        Put(out, '0');
        if (precision > 0)
            Put(out, separator);
        // Zeros stand between the separator and the first digit: 0.00123 with precision 5 has
        // point -2, so two zeros then "123" give "0.00123".
        const int zeros = std::min(std::max(-point, 0), precision);
        PutRepeated(out, '0', zeros);
        for (int i = 0; i < precision - zeros; ++i)
            Put(out, kept.At(i));
        return true;
    }
    for (int i = 0; i < point; ++i)
        Put(out, kept.At(i));
    if (precision > 0)
        Put(out, separator);
    for (int i = point; i < point + precision; ++i)
        Put(out, kept.At(i));
    return true;
}

bool RealDigits::ExponentialBody(int precision, char separator, ShortText& out) const
{
    const Kept kept = RoundTo(precision + 1);
    const int exponent = IsZero() ? 0 : kept.exponent;
    // The room besides precision covers the first digit, the separator, 'e', the sign and the
    // exponent digits.
    if (out.size + std::size_t(precision) + 8 > ShortText::Capacity)
        return false;
    Put(out, kept.At(0));
    if (precision > 0)
        Put(out, separator);
    for (int i = 1; i <= precision; ++i)
        Put(out, kept.At(i));
    Put(out, 'e');
    Put(out, exponent < 0 ? '-' : '+');
    char digits[8];
    const char* end = std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr;
    const int count = int(end - digits);
    // The exponent is padded to three digits: -5 is written "e-005".
    PutRepeated(out, '0', 3 - std::min(count, 3));
    for (const char* c = digits; c < end; ++c)
        Put(out, *c);
    return true;
}

bool RealDigits::Signed(ShortText& out) const
{
    // Each call starts a new text. A NaN with its sign bit set still writes '-', but false is
    // returned for it.
    out.size = 0;
    if (m_negative)
        Put(out, '-');
    return m_finite;
}

bool RealDigits::Fixed(int precision, char separator, ShortText& out) const
{
    return Signed(out) && FixedBody(precision < 0 ? 6 : precision, separator, out);
}

bool RealDigits::General(int precision, char separator, ShortText& out) const
{
    if (!Signed(out))
        return false;
    const std::size_t from = out.size;
    // The default precision is 6, and 0 is taken as 1.
    const int p = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    // The exponent after rounding to p digits chooses the style: 999999.5 with p 6 carries to
    // exponent 6, so it is written "1.00000e+006" and stripped to "1e+006".
    const int exponent = IsZero() ? 0 : RoundTo(p).exponent;
    const bool written = exponent < -4 || exponent >= p ? ExponentialBody(p - 1, separator, out)
                                                        : FixedBody(p - 1 - exponent, separator, out);
    // Stripping starts after the sign, at from.
    if (written)
        StripTrailingZeros(out, from, separator);
    return written;
}
} // namespace NumberText
