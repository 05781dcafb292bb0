#pragma once
// The text rules of the data access library that need no database: the stored column
// name "name;n", the translation of visible column names in SQL text, the choice of
// decimals for number texts and the texts of Booleans.

#include "platform/core/CString.h"

#include <optional>
#include <string_view>

#include <functional>

namespace DataRules
{
// Decimals of a column whose stored name gives none.
constexpr int kNoDecimals = -2;

struct ColumnName
{
    CString visible;
    int decimals = kNoDecimals;
};

// Splits a stored field name at its last separator: "Délka;2" is "Délka" with 2 decimals.
// Without a separator inside the name, or with a negative number after it, the whole name
// is visible and the decimals are kNoDecimals. Text after the separator is read as atoi
// reads it ("Délka;x" gives 0 decimals).
ColumnName SplitStoredName(const CString& stored, char separator);

// The stored name a new column gets: "name;n" for a numeric column with n >= 0 decimals,
// the name alone otherwise.
CString MakeStoredName(const CString& visible, bool numeric, int decimals, char separator);

// A table or column name for SQL text: in brackets, a ']' inside doubled, so that no name
// can end the bracket and go on as SQL.
CString BracketedName(const CString& name);

// Finds the stored name of a visible column name; false when no column has it.
using StoredNameLookup = std::function<bool(const CString& visible, CString& stored)>;

// Replaces each bracketed identifier "[visible]" of the SQL text by "[stored]" ("]]" inside
// brackets stands for ']'), in one pass
// from left to right: a replaced name is never looked at again, text inside quoted literals
// ('...' or "...") is left alone, and so is the bracketed table name.
CString TranslateColumnNames(const CString& sql, const CString& table, const StoredNameLookup& lookup);

// Precision codes of the number texts: n >= 0 exactly n decimals; -1 the column's decimals,
// else the locale's; -2 the locale's; -4 the column's decimals with no locale fallback.
// Returns the decimals to write, or -1 for the default form of six decimals.
// columnDecimals is nullptr when no valid column is given; localeDigits is the user
// locale's decimal digits (its currency digits for a currency value).
int ChoosePrecision(int precision, const int* columnDecimals, int localeDigits);

// A number as the library writes it: '.' as decimal separator, "%.*f" (or "%f" for the
// default precision), switching to "%.*e" / "%e" when useExponent is set and the magnitude
// lies strictly above limit or strictly between 0 and 1/limit.
CString FormatNumber(double value, int decimals, bool useExponent, double limit);

// The shortest text that reads back as the same double, '.' as decimal separator: plain
// decimals ("0.125", "0.00001", "4500") for the magnitudes of measured values, an exponent
// beyond them ("1e-12", "1e+20").
CString ShortestNumberText(double value);
// The same for a single-precision value: the shortest text that reads back as that float.
CString ShortestNumberText(float value);

// A number as a spreadsheet shows a number of the general format: the value to 15 significant
// digits, without trailing zeros, '.' as decimal separator ("101", "1.1", 0.1 + 0.2 as "0.3"),
// an exponent beyond them as "%.15g" writes one ("1e+20", "1e-08").
CString ShownNumberText(double value);
// The digits a cell's number format shows, from the format of positive numbers: at least
// integerDigits before the point (the '0's there: 3 for "000", 1 for "#,##0.00", 0 for "#.##"),
// at least leastDecimals and at most mostDecimals after it (1 and 2 for "0.0#"), and the point
// itself when the format has one. None for General, and for a percent, fraction, exponent, date,
// time or text format.
struct ShownDigits
{
    int integerDigits = 0;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool point = false;
};
std::optional<ShownDigits> ShownDigitsOf(std::string_view format);
// The text a spreadsheet shows for a formula's error of this code ("#DIV/0!" for 0x07).
CString ErrorCellText(unsigned char code);
// The code of the error a spreadsheet shows as exactly this text (ErrorCellText of a code it
// knows); -1 for any other text.
int ErrorCodeOfText(const CString& text);
// A number as a spreadsheet shows it in a cell of this number format (ShownDigitsOf): rounded
// to the most decimals as a spreadsheet rounds what it shows (its 15 significant digits, then
// half away from zero), its trailing zeros dropped down to the least decimals, its integer part
// filled with leading zeros: 1.1 in "0.00" as "1.10", 1 in "000" as "001", 1.125 in "0.0#" as
// "1.13" and 1 there as "1.0". In the format's own notation ('.' the decimal point, ',' between
// groups of three where it groups: 1234.5 in "#,##0.00" as "1,234.50"), with its texts
// ("0.00\" m\"", "0\\W", "_)", a currency "[$Kč-405]") where they stand; a negative number by
// the format's second section without its sign, zero by its third (which may show a text alone,
// "nula"), where it has them. Under any other format (General, a percent, fraction, exponent,
// date, time, text or condition) as ShownNumberText.
CString ShownNumberText(double value, std::string_view format);

// A text read as a Boolean: true when it starts with one of "pPyYtTaA1"
// (pravda, yes, true, ano, 1).
bool TextMeansTrue(const CString& text);
} // namespace DataRules
