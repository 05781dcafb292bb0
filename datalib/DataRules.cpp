#include "datalib/DataRules.h"

#include "platform/core/NumberText.h"
#include "platform/dao/SqlTranslator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace DataRules
{
namespace
{
// The integer at the start of the text as atoi reads it, without overflow.
long long LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return negative ? -value : value;
}

// Byte index of the end of a quoted literal that opens at start (on its closing quote,
// or the text's end). A doubled quote stands for one quote inside the literal.
std::size_t LiteralEnd(std::string_view text, std::size_t start)
{
    const char quote = text[start];
    std::size_t i = start + 1;
    while (i < text.size())
    {
        if (text[i] == quote)
        {
            if (i + 1 < text.size() && text[i + 1] == quote)
            {
                i += 2;
                continue;
            }
            return i;
        }
        ++i;
    }
    return text.size();
}
} // namespace

namespace
{
// The position of the ']' that closes the bracket opened at from ("]]" inside is one ']').
std::size_t BracketEnd(std::string_view text, std::size_t from)
{
    for (std::size_t i = from + 1; i < text.size(); ++i)
        if (text[i] == ']')
        {
            if (i + 1 < text.size() && text[i + 1] == ']')
                ++i;
            else
                return i;
        }
    return std::string_view::npos;
}

// The name inside "[...]", with "]]" read as ']'.
CString Unbracketed(std::string_view bracketed)
{
    std::string name;
    for (std::size_t i = 1; i + 1 < bracketed.size(); ++i)
    {
        name += bracketed[i];
        if (bracketed[i] == ']')
            ++i;
    }
    return CString(name);
}
} // namespace

ColumnName SplitStoredName(const CString& stored, char separator)
{
    const std::string& s = stored.str();
    const std::size_t p = s.rfind(separator);
    if (p != std::string::npos && p > 0 && p + 1 < s.size())
    {
        const long long n = LeadingInteger(std::string_view(s).substr(p + 1));
        if (n >= 0)
            return {CString(s.substr(0, p)), static_cast<int>(n)};
    }
    return {stored, kNoDecimals};
}

CString MakeStoredName(const CString& visible, bool numeric, int decimals, char separator)
{
    if (!numeric || decimals < 0)
        return visible;
    CString stored;
    stored.Format("%s%c%d", visible, separator, decimals);
    return stored;
}

CString BracketedName(const CString& name)
{
    return CString(jet::BracketedName(name.str()));
}

CString TranslateColumnNames(const CString& sql, const CString& table, const StoredNameLookup& lookup)
{
    const std::string_view text(sql.str());
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '\'' || c == '"')
        {
            const std::size_t end = LiteralEnd(text, i);
            const std::size_t stop = end < text.size() ? end + 1 : end;
            out.append(text.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (c == '[')
        {
            const std::size_t close = BracketEnd(text, i);
            if (close == std::string_view::npos)
            {
                out.append(text.substr(i));
                break;
            }
            const CString name = Unbracketed(text.substr(i, close + 1 - i));
            CString stored;
            if (name != table && lookup(name, stored))
                out.append(BracketedName(stored).str());
            else
                out.append(text.substr(i, close + 1 - i));
            i = close + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return CString(std::move(out));
}

int ChoosePrecision(int precision, const int* columnDecimals, int localeDigits)
{
    if (precision >= 0)
        return precision;
    switch (precision)
    {
    case -1:
        if (!columnDecimals)
            return -1;
        return *columnDecimals >= 0 ? *columnDecimals : localeDigits;
    case -2:
        return localeDigits;
    case -4:
        if (!columnDecimals)
            return -1;
        return *columnDecimals >= 0 ? *columnDecimals : -1;
    default:
        return -1;
    }
}

CString FormatNumber(double value, int decimals, bool useExponent, double limit)
{
    const double magnitude = std::fabs(value);
    const bool exponent = useExponent && (magnitude > limit || (magnitude > 0 && magnitude < 1 / limit));
    // Not CString::Format: that follows the separator the program chose for its own texts.
    NumberText::Conversion conversion;
    conversion.type = exponent ? 'e' : 'f';
    conversion.precision = decimals >= 0 ? decimals : -1;
    return CString(NumberText::FormatReal(value, conversion, '.'));
}

namespace
{
template <class Real> CString ShortestText(Real value)
{
    constexpr Real kPlainFrom = Real(1e-7);
    constexpr Real kPlainBelow = Real(1e16);
    const Real magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= kPlainFrom && magnitude < kPlainBelow);
    char buffer[64];
    const auto written = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                               : std::to_chars(buffer, buffer + sizeof buffer, value);
    return CString(std::string(buffer, written.ptr));
}
} // namespace

CString ShortestNumberText(double value)
{
    return ShortestText(value);
}

CString ShortestNumberText(float value)
{
    return ShortestText(value);
}

CString ShownNumberText(double value)
{
    constexpr int kShownDigits = 15;
    if (value == 0.0)
        return CString("0"); // -0 too: a spreadsheet shows no sign on it
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kShownDigits);
    return CString(std::string(buffer, written.ptr));
}

namespace
{
// One piece of a number format's section: a text shown as it stands, a digit's place ('0', '#'
// or '?'), or the decimal point.
struct FormatPiece
{
    enum Kind
    {
        Text,
        Digit,
        Point
    } kind = Text;
    std::string text; // a Text's characters; a Digit's placeholder
    bool decimal = false;
};

// A section of a number format as a spreadsheet shows a number by it.
struct NumberSection
{
    std::vector<FormatPiece> pieces;
    ShownDigits digits;
    bool anyDigit = false;
    bool grouped = false;   // a ',' between the places of the integer digits: "#,##0"
    int thousands = 0;      // each ',' after the last integer place divides by a thousand
};

// The sections of a format, split at each ';' that is not quoted, escaped or bracketed.
std::vector<std::string_view> FormatSections(std::string_view format)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t at = 0; at < format.size(); ++at)
    {
        const char c = format[at];
        if (c == '"')
            at = std::min(format.find('"', at + 1), format.size());
        else if (c == '[')
            at = std::min(format.find(']', at + 1), format.size());
        else if (c == '\\' || c == '_' || c == '*')
            ++at;
        else if (c == ';')
        {
            sections.push_back(format.substr(start, at - start));
            start = at + 1;
        }
    }
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

void AddText(std::vector<FormatPiece>& pieces, std::string_view text)
{
    if (text.empty())
        return;
    if (pieces.empty() || pieces.back().kind != FormatPiece::Text)
        pieces.push_back({FormatPiece::Text, std::string(), false});
    pieces.back().text += text;
}

// A section read into its pieces; none for General, and for a percent, fraction, exponent,
// date, time, text or conditional format, which show a number otherwise.
std::optional<NumberSection> ReadSection(std::string_view format)
{
    NumberSection section;
    ShownDigits& shown = section.digits;
    std::vector<std::size_t> commas; // the integer part's commas, by the digit places before them
    std::vector<std::size_t> decimalCommas; // the same after the point
    int integerPlaces = 0;
    for (std::size_t at = 0; at < format.size(); ++at)
    {
        const char c = format[at];
        if (c == '"')
        {
            const std::size_t end = std::min(format.find('"', at + 1), format.size());
            AddText(section.pieces, format.substr(at + 1, end - at - 1));
            at = end;
        }
        else if (c == '[')
        {
            const std::size_t end = std::min(format.find(']', at + 1), format.size());
            const std::string_view inside = format.substr(at + 1, end - at - 1);
            if (!inside.empty() && std::string_view("<>=").find(inside[0]) != std::string_view::npos)
                return std::nullopt; // a condition
            // A currency with its locale ("[$Kč-405]") shows its symbol; a colour shows nothing.
            if (inside.size() > 1 && inside[0] == '$')
                AddText(section.pieces, inside.substr(1, inside.find('-') == std::string_view::npos
                                                             ? std::string_view::npos
                                                             : inside.find('-') - 1));
            at = end;
        }
        else if (c == '\\')
        {
            if (at + 1 < format.size())
                AddText(section.pieces, format.substr(++at, 1));
        }
        else if (c == '_')
        {
            // A space the width of the next character.
            if (at + 1 < format.size())
                ++at;
            AddText(section.pieces, " ");
        }
        else if (c == '*')
            ++at; // a filling of the cell's width, which a text does not have
        else if (c == '0' || c == '#' || c == '?')
        {
            section.anyDigit = true;
            section.pieces.push_back({FormatPiece::Digit, std::string(1, c), shown.point});
            if (shown.point)
            {
                ++shown.mostDecimals;
                // A '0' shows its place always, a '#' or '?' only for a digit that is not a trailing
                // zero; the places that always show lead.
                if (c == '0' && shown.leastDecimals == shown.mostDecimals - 1)
                    ++shown.leastDecimals;
            }
            else
            {
                ++integerPlaces;
                if (c == '0')
                    ++shown.integerDigits;
            }
        }
        else if (c == '.')
        {
            if (shown.point)
                return std::nullopt;
            shown.point = true;
            section.pieces.push_back({FormatPiece::Point, std::string(), false});
        }
        else if (c == ',' && !shown.point && integerPlaces > 0)
            commas.push_back(std::size_t(integerPlaces));
        else if (c == ',' && shown.point)
            decimalCommas.push_back(std::size_t(shown.mostDecimals));
        else if (std::isalpha(static_cast<unsigned char>(c)) || c == '%' || c == '/' || c == '@')
            return std::nullopt;
        else
            AddText(section.pieces, format.substr(at, 1));
    }
    for (const std::size_t before : commas)
        if (int(before) < integerPlaces)
            section.grouped = true;
        else
            ++section.thousands;
    // After the point only those that follow the last place count; others show nothing.
    for (const std::size_t before : decimalCommas)
        if (int(before) == shown.mostDecimals)
            ++section.thousands;
    return section;
}

// The integer digits placed in the section's integer places from the right: a place with no
// digit left shows '0' for a '0', a space for a '?', nothing for a '#'; the first place takes
// every digit beyond the places. Grouped by threes with ',' where the format groups.
std::vector<std::string> IntegerPlaces(const NumberSection& section, std::string whole)
{
    std::vector<std::string> placed;
    for (const FormatPiece& piece : section.pieces)
        if (piece.kind == FormatPiece::Digit && !piece.decimal)
            placed.push_back(piece.text);
    std::size_t shownDigits = 0;
    for (std::size_t i = placed.size(); i-- > 0;)
    {
        const char place = placed[i][0];
        std::string digits;
        if (!whole.empty())
        {
            const std::size_t take = i == 0 ? whole.size() : 1;
            digits = whole.substr(whole.size() - take);
            whole.erase(whole.size() - take);
        }
        else
            digits = place == '0' ? "0" : place == '?' ? " " : "";
        std::string grouped;
        for (std::size_t d = digits.size(); d-- > 0;)
        {
            if (digits[d] != ' ' && section.grouped && shownDigits > 0 && shownDigits % 3 == 0)
                grouped.insert(0, 1, ',');
            grouped.insert(0, 1, digits[d]);
            if (digits[d] != ' ')
                ++shownDigits;
        }
        placed[i] = grouped;
    }
    return placed;
}

// The section's pieces with the number's digits in place; value is not negative. nonZero tells
// whether a digit shown is other than 0.
std::string SectionText(const NumberSection& section, double value, bool& nonZero);
} // namespace

std::optional<ShownDigits> ShownDigitsOf(std::string_view format)
{
    const std::optional<NumberSection> section = ReadSection(FormatSections(format).front());
    if (!section || !section->anyDigit)
        return std::nullopt;
    return section->digits;
}

namespace
{
// The number with this many decimals, rounded from its 15 significant digits half away from zero.
CString FixedDecimalsText(double value, int decimals)
{
    constexpr int kShownDigits = 15;
    char buffer[48];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, kShownDigits - 1)
            .ptr;
    // "d.dddddddddddddde+XX": the digits of d.ddd... × 10^exponent.
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, buffer + 1 + kShownDigits);
    const int exponent = std::atoi(std::string(static_cast<const char*>(buffer) + 2 + kShownDigits, end).c_str());
    const int kept = exponent + 1 + decimals; // the leading digits that stay
    std::string scaled;                       // the value × 10^decimals, rounded
    if (kept <= 0)
        scaled = kept == 0 && digits[0] >= '5' ? "1" : "0";
    else
    {
        scaled = kept <= kShownDigits ? digits.substr(0, std::size_t(kept)) : digits + std::string(std::size_t(kept - kShownDigits), '0');
        if (kept < kShownDigits && digits[std::size_t(kept)] >= '5')
        {
            std::size_t at = scaled.size();
            while (at > 0 && scaled[at - 1] == '9')
                scaled[--at] = '0';
            if (at == 0)
                scaled.insert(0, "1");
            else
                ++scaled[at - 1];
        }
    }
    if (scaled.size() <= std::size_t(decimals))
        scaled.insert(0, std::size_t(decimals) + 1 - scaled.size(), '0');
    std::string text = scaled.substr(0, scaled.size() - std::size_t(decimals));
    if (decimals > 0)
        text += "." + scaled.substr(scaled.size() - std::size_t(decimals));
    if (value < 0 && scaled.find_first_not_of('0') != std::string::npos)
        text.insert(0, "-");
    return CString(text);
}
} // namespace

namespace
{
std::string SectionText(const NumberSection& section, double value, bool& nonZero)
{
    const ShownDigits& shown = section.digits;
    const std::string text = FixedDecimalsText(value / std::pow(1000.0, section.thousands), shown.mostDecimals).str();
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    // The decimals a trailing zero does not show ('#', '?') from the least on.
    std::size_t significant = decimals.size();
    while (int(significant) > shown.leastDecimals && decimals[significant - 1] == '0')
        --significant;
    nonZero = (whole + decimals.substr(0, significant)).find_first_not_of('0') != std::string::npos;
    if (whole == "0")
        whole.clear(); // a format without a '0' before its point shows no digit there
    const std::vector<std::string> integers = IntegerPlaces(section, whole);
    std::string out;
    std::size_t integer = 0, decimal = 0;
    for (const FormatPiece& piece : section.pieces)
    {
        if (piece.kind == FormatPiece::Text)
            out += piece.text;
        else if (piece.kind == FormatPiece::Point)
            out += (integers.empty() ? whole : std::string()) + ".";
        else if (!piece.decimal)
            out += integers[integer++];
        else
        {
            const std::size_t at = decimal++;
            out += at < significant ? std::string(1, decimals[at]) : piece.text == "?" ? std::string(" ") : "";
        }
    }
    return out;
}
} // namespace

CString ShownNumberText(double value, std::string_view format)
{
    if (!std::isfinite(value))
        return ShownNumberText(value);
    const std::vector<std::string_view> sections = FormatSections(format);
    // A negative number by the second section, zero by the third, where the format has them;
    // a section that is empty shows the number by the first.
    std::size_t chosen = 0;
    if (value < 0 && sections.size() > 1 && !sections[1].empty())
        chosen = 1;
    else if (value == 0 && sections.size() > 2 && !sections[2].empty())
        chosen = 2;
    const std::optional<NumberSection> section = ReadSection(sections[chosen]);
    if (!section)
        return ShownNumberText(value);
    // A section of the negative numbers or of zero may show a text alone ("nula"); the first
    // shows the number.
    if (!section->anyDigit)
    {
        std::string text;
        for (const FormatPiece& piece : section->pieces)
            text += piece.text;
        return chosen == 0 || text.empty() ? ShownNumberText(value) : CString(text);
    }
    bool nonZero = false;
    std::string text = SectionText(*section, std::fabs(value), nonZero);
    // A number shown by the first section keeps its sign where a digit of it other than 0 shows.
    if (chosen == 0 && value < 0 && nonZero)
        text.insert(0, "-");
    return CString(text);
}

CString ErrorCellText(unsigned char code)
{
    switch (code)
    {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    case 0x2A:
        return "#N/A";
    default:
        return "#ERR!";
    }
}

int ErrorCodeOfText(const CString& text)
{
    for (const unsigned char code : {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A})
        if (text == ErrorCellText(code))
            return code;
    return -1;
}

bool TextMeansTrue(const CString& text)
{
    if (text.IsEmpty())
        return false;
    return std::string_view("pPyYtTaA1").find(text.str()[0]) != std::string_view::npos;
}
} // namespace DataRules
