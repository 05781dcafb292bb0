#pragma once
// A real number's first 17 significant digits, taken once, and its texts under the plain
// conversions "%.<p>f" and "%.<p>g" (no flags, no width) written into a small buffer: the same
// texts as NumberText::FormatReal writes, rounded the same way, without building strings. A value
// that is not finite, or a text longer than the buffer, is left to FormatReal.

#include <cstddef>
#include <string_view>

namespace NumberText
{
// A short number text held in place.
struct ShortText
{
    static constexpr std::size_t Capacity = 64;
    char text[Capacity];
    std::size_t size = 0;
    std::string_view View() const { return {text, size}; }
};

// The zeros that end the fraction of a number text, with its separator when no digit is left
// after it: text[from, to) (empty when the text has no separator). An exponent stays.
struct TrailingZeros
{
    std::size_t from = 0;
    std::size_t to = 0;
};
TrailingZeros TrailingZerosOf(std::string_view text, char separator);

constexpr int SignificantCount = 17;
// The first 17 significant digits of a finite magnitude, rounded to the nearest as
// std::to_chars writes them; gives the exponent of the first digit.
int SignificantDigitsOf(double magnitude, char (&digits)[SignificantCount]);

class RealDigits
{
public:
    explicit RealDigits(double value);

    // The text of "%.<precision>f" / "%.<precision>g"; false when FormatReal must write it.
    bool Fixed(int precision, char separator, ShortText& out) const;
    bool General(int precision, char separator, ShortText& out) const;

private:
    static constexpr int Count = SignificantCount;
    // The digits kept at a rounding: `length` digits, those from `stored` on being zeros.
    struct Kept
    {
        char digits[Count + 1];
        int stored = 0;
        int length = 0;
        int exponent = 0;
        char At(int i) const { return i < stored ? digits[i] : '0'; }
    };
    Kept RoundTo(int keep) const;
    bool IsZero() const;
    // Starts the text with the sign; false for a value that is not finite.
    bool Signed(ShortText& out) const;
    bool FixedBody(int precision, char separator, ShortText& out) const;
    bool ExponentialBody(int precision, char separator, ShortText& out) const;

    bool m_finite = false;
    bool m_negative = false;
    char m_digits[Count] = {};
    int m_exponent = 0; // the first digit stands at 10^m_exponent
};
} // namespace NumberText
