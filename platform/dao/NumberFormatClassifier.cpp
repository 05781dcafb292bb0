/*
 * Classifies number formats as General, Date or Currency. A built-in format is classified by its
 * index range; a custom code is classified by scanning its first section with quoted text, escaped
 * characters and bracketed parts taken out. One table maps built-in indices to their codes and
 * back. DefaultCode picks a code for a value with no format of its own, choosing the date and time
 * layout from the serial's whole days and time of day.
 */
#include "platform/dao/NumberFormatClassifier.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace workbook
{

namespace
{
// The built-in formats with their codes as the file format lists them; the others are shown as
// the reader's language has it.
constexpr std::array<std::pair<int, std::string_view>, 35> kBuiltinCodes{{
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "$#,##0_);($#,##0)"},
    {6, "$#,##0_);[Red]($#,##0)"},
    {7, "$#,##0.00_);($#,##0.00)"},
    {8, "$#,##0.00_);[Red]($#,##0.00)"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "m/d/yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "#,##0_);(#,##0)"},
    {38, "#,##0_);[Red](#,##0)"},
    {39, "#,##0.00_);(#,##0.00)"},
    {40, "#,##0.00_);[Red](#,##0.00)"},
    {41, "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {42, "_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)"},
    {43, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)"},
    {44, "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mm:ss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
}};
} // namespace

std::string_view NumberFormatClassifier::BuiltinCode(int index)
{
    // Linear scan of the table; indices absent from it, such as 0, 23–36 and 50 and above, give an
    // empty code.
    for (const auto& [builtin, code] : kBuiltinCodes)
        if (builtin == index)
            return code;
    return {};
}

int NumberFormatClassifier::BuiltinIndex(std::string_view code)
{
    // "General" is not in the table yet counts as index 0. Every comparison is exact and
    // case-sensitive.
    if (code == "General")
        return 0;
    for (const auto& [builtin, listed] : kBuiltinCodes)
        if (listed == code)
            return builtin;
    return -1;
}

std::string_view NumberFormatClassifier::DefaultCode(NumberFormatKind kind, double number)
{
    if (kind == NumberFormatKind::Currency)
        return kCurrencyCode;
    // Plain numbers, and date serials that are infinite or NaN, get General.
    if (kind != NumberFormatKind::Date || !std::isfinite(number))
        return {};
    // The time of day to the second, as a spreadsheet shows it.
    const double day = std::floor(number);
    // The fraction of the day is rounded to whole seconds. For example, 45000.75 gives day 45000
    // and 64800 seconds, a multiple of 60, so the code is "d.m.yyyy h:mm". A value of 86400 means
    // rounding reached the next midnight, and the value is shown as a date alone.
    const double seconds = std::round((number - day) * 86400.0);
    if (seconds == 0 || seconds == 86400)
        return "d.m.yyyy";
    const bool withSeconds = std::fmod(seconds, 60.0) != 0;
    // Day 0 holds a time alone: 0.5 gives 43200 seconds, so the code is "h:mm".
    if (day == 0)
        return withSeconds ? "h:mm:ss" : "h:mm";
    return withSeconds ? "d.m.yyyy h:mm:ss" : "d.m.yyyy h:mm";
}

NumberFormatKind NumberFormatClassifier::Builtin(int index)
{
    if (index >= 5 && index <= 8)
        return NumberFormatKind::Currency;
    // Indices 27–36 and 50–58 count as dates even though BuiltinCode has no code for them.
    if ((index >= 14 && index <= 22) || (index >= 27 && index <= 36) || (index >= 45 && index <= 47) ||
        (index >= 50 && index <= 58))
        return NumberFormatKind::Date;
    return NumberFormatKind::General;
}

NumberFormatKind NumberFormatClassifier::FromCode(std::string_view code)
{
    // Only the first section (positive numbers) decides.
    std::string plain;
    bool currency = false;
    // Builds plain from the characters left once literals are taken out, so that letters in quoted
    // text or in brackets such as "[Red]" never make a format a date.
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        const char c = code[i];
        if (c == ';')
            break;
        if (c == '"')
        {
            // An unterminated quote takes the rest of the section as quoted text, and the scan
            // ends there.
            const std::size_t close = code.find('"', i + 1);
            const std::string_view quoted = code.substr(i + 1, close == std::string_view::npos ? code.npos : close - i - 1);
            for (std::string_view symbol : {"Kč", "€", "$", "£", "¥", "Sk"})
                if (quoted.find(symbol) != std::string_view::npos)
                    currency = true;
            if (close == std::string_view::npos)
                break;
            i = close;
        }
        else if (c == '\\' || c == '_' || c == '*')
            ++i; // an escaped character, a space of a character's width, a fill character
        else if (c == '[')
        {
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inside = code.substr(i + 1, close == std::string_view::npos ? code.npos : close - i - 1);
            // "[$€-407]" marks currency, while "[$-405]" only sets a locale, because a '-' follows
            // the '$' directly.
            if (!inside.empty() && inside[0] == '$')
                currency = currency || (inside.size() > 1 && inside[1] != '-');
            else if (!inside.empty() && (inside[0] == 'h' || inside[0] == 'H' || inside[0] == 'm' ||
                                         inside[0] == 'M' || inside[0] == 's' || inside[0] == 'S'))
                plain += 'h'; // elapsed time
            if (close == std::string_view::npos)
                break;
            i = close;
        }
        else
            plain += c;
    }
    if (plain == "General" || plain == "GENERAL" || plain == "Standard")
        return NumberFormatKind::General;
    // Date letters are tested before currency, so "d.m.yyyy \"Kč\"" is a Date.
    if (plain.find_first_of("dDmMyYhHsS") != std::string::npos)
        return NumberFormatKind::Date;
    if (currency || plain.find("Kč") != std::string::npos || plain.find('$') != std::string::npos ||
        plain.find("€") != std::string::npos)
        return NumberFormatKind::Currency;
    return NumberFormatKind::General;
}

} // namespace workbook
