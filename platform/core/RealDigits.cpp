#include "platform/core/RealDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace NumberText
{
namespace
{
void Put(ShortText& out, char c)
{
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
    std::memmove(out.text + from + zeros.from, out.text + from + zeros.to, body.size() - zeros.to);
    out.size -= zeros.to - zeros.from;
}
} // namespace

TrailingZeros TrailingZerosOf(std::string_view text, char separator)
{
    const std::size_t point = text.find(separator);
    if (point == std::string_view::npos)
        return {text.size(), text.size()};
    const std::size_t e = text.find_first_of("eE", point);
    const std::size_t end = e == std::string_view::npos ? text.size() : e;
    std::size_t cut = end;
    while (cut > point + 1 && text[cut - 1] == '0')
        --cut;
    if (cut == point + 1)
        cut = point;
    return {cut, end};
}

RealDigits::RealDigits(double value) : m_finite(std::isfinite(value)), m_negative(std::signbit(value))
{
    if (!m_finite)
        return;
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, Count - 1);
    // d.dddddddddddddddde+XX
    m_digits[0] = buffer[0];
    std::memcpy(m_digits + 1, buffer + 2, Count - 1);
    const char* e = buffer + Count + 1;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, m_exponent);
}

bool RealDigits::IsZero() const
{
    return std::all_of(m_digits, m_digits + Count, [](char c) { return c == '0'; });
}

RealDigits::Kept RealDigits::RoundTo(int keep) const
{
    Kept kept;
    kept.exponent = m_exponent;
    if (keep < 0)
        return kept;
    kept.stored = std::min(keep, Count);
    kept.length = keep;
    std::memcpy(kept.digits, m_digits, std::size_t(kept.stored));
    if (keep >= Count || m_digits[keep] < '5')
        return kept;
    int i = keep - 1;
    for (; i >= 0 && kept.digits[i] == '9'; --i)
        kept.digits[i] = '0';
    if (i >= 0)
        ++kept.digits[i];
    else
    {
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
    const Kept kept = RoundTo(m_exponent + 1 + precision);
    const int point = kept.exponent + 1; // digits before the separator
    const bool belowOne = kept.length == 0 || point <= 0;
    const int whole = belowOne ? 1 : point;
    if (out.size + std::size_t(whole) + 1 + std::size_t(precision) > ShortText::Capacity)
        return false;
    if (belowOne)
    {
        Put(out, '0');
        if (precision > 0)
            Put(out, separator);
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
    PutRepeated(out, '0', 3 - std::min(count, 3));
    for (const char* c = digits; c < end; ++c)
        Put(out, *c);
    return true;
}

bool RealDigits::Signed(ShortText& out) const
{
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
    const int p = precision < 0 ? 6 : precision == 0 ? 1 : precision;
    const int exponent = IsZero() ? 0 : RoundTo(p).exponent;
    const bool written = exponent < -4 || exponent >= p ? ExponentialBody(p - 1, separator, out)
                                                        : FixedBody(p - 1 - exponent, separator, out);
    if (written)
        StripTrailingZeros(out, from, separator);
    return written;
}
} // namespace NumberText
