/*
 * Checks the rules of DataRules without a database: how a stored column name splits into its
 * visible name and decimals and how one is built, how bracketed column names in SQL are mapped
 * once each through a lookup, which decimals a precision code chooses, which texts read as true,
 * and how numbers and spreadsheet number formats become text. Each group is a table of cases run
 * as parameters or in a loop, each case printed by its PrintTo or streamed values so a failure
 * names its row. Formula error codes are checked both ways, from code to name and back.
 */
#include "datalib/DataRules.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

using DataRules::kNoDecimals;

struct StoredNameCase
{
    // stored is the name as kept in the file; visible and decimals are what SplitStoredName must
    // return for it.
    const char* stored;
    const char* visible;
    int decimals;
    friend void PrintTo(const StoredNameCase& c, std::ostream* os) { *os << c.stored; }
};

class StoredNameRule : public testing::TestWithParam<StoredNameCase>
{
};

TEST_P(StoredNameRule, SplitsAtTheLastSeparator)
{
    const StoredNameCase& c = GetParam();
    const DataRules::ColumnName name = DataRules::SplitStoredName(c.stored, ';');
    EXPECT_EQ(name.visible, c.visible);
    EXPECT_EQ(name.decimals, c.decimals);
}

// The cases fix the rule: only the last ';' splits, so "A;B;3" gives "A;B" and 3; an empty name,
// nothing after the separator or a minus sign keep the whole text with kNoDecimals; leading digits
// count, so "Q;12abc" gives 12, a suffix with no digits gives 0, and an overlong number stops at
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredNameRule,
    testing::Values(StoredNameCase{"Délka;2", "Délka", 2}, StoredNameCase{"A;B;3", "A;B", 3},
                    StoredNameCase{";3", ";3", kNoDecimals}, StoredNameCase{"Délka;", "Délka;", kNoDecimals},
                    StoredNameCase{"Délka;-1", "Délka;-1", kNoDecimals},
                    StoredNameCase{"Délka;x", "Délka", 0}, StoredNameCase{"Výkon;1", "Výkon", 1},
                    StoredNameCase{"Číslo                Místnosti", "Číslo                Místnosti",
                                   kNoDecimals},
                    StoredNameCase{"Q;12abc", "Q", 12}, StoredNameCase{"Q;99999999999999", "Q", 2147483647},
                    StoredNameCase{"", "", kNoDecimals}, StoredNameCase{";", ";", kNoDecimals}));

// Decimals are appended only for a numeric column and only when not kNoDecimals; 0 is still
// written, as "Q;0".
TEST(StoredNameRule, NewColumnsCarryDecimalsOnlyWhenNumeric)
{
    EXPECT_EQ(DataRules::MakeStoredName("Q", true, 2, ';'), "Q;2");
    EXPECT_EQ(DataRules::MakeStoredName("Q", true, 0, ';'), "Q;0");
    EXPECT_EQ(DataRules::MakeStoredName("Q", true, kNoDecimals, ';'), "Q");
    EXPECT_EQ(DataRules::MakeStoredName("Název", false, 3, ';'), "Název");
}

namespace
{
// Adapts a map to the lookup TranslateColumnNames calls; the lambda holds its own copy of the map,
// so it outlives the argument, and returns false for an unknown name.
DataRules::StoredNameLookup LookupIn(const std::map<CString, CString>& names)
{
    return [names](const CString& visible, CString& stored)
    {
        const auto it = names.find(visible);
        if (it == names.end())
            return false;
        stored = it->second;
        return true;
    };
}
} // namespace

struct TranslationCase
{
    const char* sql;
    const char* expected;
    friend void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.sql; }
};

class SqlTranslation : public testing::TestWithParam<TranslationCase>
{
};

TEST_P(SqlTranslation, MapsEachBracketedNameOnce)
{
    // A maps to a text that begins with B, which itself has an entry, and T$ is listed so the
    // table's own name is shown never to be replaced.
    const std::map<CString, CString> names{
        {"Výkon", "Výkon;1"}, {"A", "B;2"}, {"B", "C;3"}, {"T$", "T$;4"}, {"Délka", "Délka;2"}};
    // In the second case [A] becomes [B;2] and [B] becomes [C;3], and neither result is looked up
    // again.
    EXPECT_EQ(DataRules::TranslateColumnNames(GetParam().sql, "T$", LookupIn(names)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlTranslation,
    testing::Values(
        TranslationCase{"SELECT * FROM [T$] WHERE [Výkon] > 0", "SELECT * FROM [T$] WHERE [Výkon;1] > 0"},
        // A replaced name is not matched again by a later column.
        TranslationCase{"SELECT * FROM [T$] WHERE [A] = 1 AND [B] = 2",
                        "SELECT * FROM [T$] WHERE [B;2] = 1 AND [C;3] = 2"},
        // Brackets inside a literal stay as they are.
        TranslationCase{"SELECT * FROM [T$] WHERE [Výkon] = '[Výkon]'",
                        "SELECT * FROM [T$] WHERE [Výkon;1] = '[Výkon]'"},
        TranslationCase{"SELECT * FROM [T$] WHERE [A] = 'it''s [A]' AND [B] > 0",
                        "SELECT * FROM [T$] WHERE [B;2] = 'it''s [A]' AND [C;3] > 0"},
        TranslationCase{"SELECT * FROM [T$] WHERE [A] = \"[A]\"", "SELECT * FROM [T$] WHERE [B;2] = \"[A]\""},
        // Unknown names and the table's own name are left alone.
        TranslationCase{"SELECT * FROM [T$] WHERE [Jiný] = 1", "SELECT * FROM [T$] WHERE [Jiný] = 1"},
        TranslationCase{"SELECT [Délka] FROM [T$] ORDER BY [Délka] DESC",
                        "SELECT [Délka;2] FROM [T$] ORDER BY [Délka;2] DESC"},
        // Unclosed bracket or literal: the rest is kept.
        TranslationCase{"SELECT * FROM [T$] WHERE [Výkon", "SELECT * FROM [T$] WHERE [Výkon"},
        TranslationCase{"SELECT * FROM [T$] WHERE [A] = 'x", "SELECT * FROM [T$] WHERE [B;2] = 'x"},
        TranslationCase{"", ""}));

struct PrecisionCase
{
    // hasColumn decides whether ChoosePrecision gets a pointer to columnDecimals or null.
    int precision;
    bool hasColumn;
    int columnDecimals;
    int localeDigits;
    int expected;
    friend void PrintTo(const PrecisionCase& c, std::ostream* os)
    {
        *os << "code " << c.precision << (c.hasColumn ? " column " : " no column ") << c.columnDecimals
            << " locale " << c.localeDigits;
    }
};

class PrecisionCodes : public testing::TestWithParam<PrecisionCase>
{
};

TEST_P(PrecisionCodes, ChooseTheDecimals)
{
    const PrecisionCase& c = GetParam();
    EXPECT_EQ(
        DataRules::ChoosePrecision(c.precision, c.hasColumn ? &c.columnDecimals : nullptr, c.localeDigits),
        c.expected);
}

// Read from the cases: a code of 0 or more is used as it is; -1 takes the column's decimals, the
// locale's digits when those are negative, or -1 with no column; -2 always takes the locale's
// digits; -4 takes the column's decimals when 0 or more, otherwise -1; other negative codes give
// -1. For example, code -1 with column decimals -2 and locale 3 gives 3.
INSTANTIATE_TEST_SUITE_P(Cases, PrecisionCodes,
                         testing::Values(PrecisionCase{3, true, 2, 2, 3}, PrecisionCase{0, false, 0, 2, 0},
                                         PrecisionCase{-1, true, 2, 3, 2}, PrecisionCase{-1, true, -2, 3, 3},
                                         PrecisionCase{-1, false, 2, 3, -1}, PrecisionCase{-2, true, 5, 2, 2},
                                         PrecisionCase{-2, false, 5, 2, 2}, PrecisionCase{-4, true, 2, 3, 2},
                                         PrecisionCase{-4, true, -2, 3, -1},
                                         PrecisionCase{-4, false, 2, 3, -1},
                                         PrecisionCase{-3, true, 2, 3, -1},
                                         PrecisionCase{-100, true, 2, 3, -1}));

TEST(BooleanText, LettersThatReadAsTrue)
{
    // Both cases of a letter count and nothing is trimmed, so " ano" is false, as are the empty
    // text and "0".
    for (const char* text : {"ano", "Ano", "Yes", "y", "t", "True", "1", "pravda", "P", "A"})
        EXPECT_TRUE(DataRules::TextMeansTrue(text)) << text;
    for (const char* text : {"Ne", "false", "x", "", "0", " ano", "Čeho", "no"})
        EXPECT_FALSE(DataRules::TextMeansTrue(text)) << text;
}

struct NumberCase
{
    double value;
    int decimals;
    bool exponent;
    const char* expected;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.expected; }
};

class NumberTexts : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberTexts, FollowTheExponentLimits)
{
    const NumberCase& c = GetParam();
    // The limit is 1e12: with exponent true, a non-zero value larger than it or smaller than 1e-12
    // is written with an exponent, while exactly 1e12 or 1e-12 is written plainly.
    EXPECT_EQ(DataRules::FormatNumber(c.value, c.decimals, c.exponent, 1e12), c.expected);
}

// Decimals -1 gives six places, as "1234.560000"; an exponent has a sign and three digits, as
// "2.000e+012"; halves round away from zero, so 2.5 with 0 decimals is "3" and 0.125 with 2 is
// "0.13".
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTexts,
    testing::Values(NumberCase{1234.56, 2, true, "1234.56"}, NumberCase{1234.56, 1, true, "1234.6"},
                    NumberCase{1234.56, -1, true, "1234.560000"}, NumberCase{2e12, 3, true, "2.000e+012"},
                    NumberCase{-2e12, 3, true, "-2.000e+012"}, NumberCase{2e12, -1, true, "2.000000e+012"},
                    NumberCase{1e12, 3, true, "1000000000000.000"},
                    NumberCase{-1e12, 0, true, "-1000000000000"},
                    NumberCase{2e12, 3, false, "2000000000000.000"}, NumberCase{5e-13, 2, true, "5.00e-013"},
                    NumberCase{-5e-13, 2, true, "-5.00e-013"}, NumberCase{1e-12, 2, true, "0.00"},
                    NumberCase{5e-13, 2, false, "0.00"}, NumberCase{0.0, 2, true, "0.00"},
                    NumberCase{2.5, 0, true, "3"}, NumberCase{0.125, 2, true, "0.13"}));

// A number in a cell of a number format, and the text a spreadsheet shows for it.
struct ShownCase
{
    double value;
    const char* format;
    const char* shown;
};

// The array is taken by reference so N is deduced, and each failing row is reported with its value
// and format.
template <std::size_t N> void ExpectShownAsTyped(const ShownCase (&cases)[N])
{
    for (const ShownCase& c : cases)
        EXPECT_EQ(DataRules::ShownNumberText(c.value, c.format), c.shown) << c.value << " in " << c.format;
}

// A number cell in a text field, shown by its own number format: its leading zeros, and the
// decimals between the least and the most the format gives, rounded from its 15 significant
// digits, half away from zero; as under General where the format gives no digits.
TEST(CellFormats, ShowANumberByTheDigitsTheFormatGives)
{
    // 1.005 under "0.00" shows "1.01" because it is rounded from 15 significant digits,
    // 1.00500000000000, not from its double just below 1.005; 1.21 * 100 likewise gives "121.00".
    // Percent, exponent and date formats show as General: 0.3 under "0.00%" is "0.3" and 45000
    // under "d.m.yyyy" is "45000".
    const ShownCase cases[] = {
        {1.1, "0.00", "1.10"},           {2.2, "0.0", "2.2"},          {1.01, "0.00", "1.01"},
        {101, "General", "101"},         {101, "", "101"},             {1.1, "0.0#", "1.1"},
        {1.5, "0", "2"},                 {-1.5, "0", "-2"},            {2.5, "#,##0", "3"},
        {1234.5, "#,##0.00", "1,234.50"}, {1.005, "0.00", "1.01"},     {-0.001, "0.00", "0.00"},
        {0.0, "0.000", "0.000"},         {9.995, "0.00", "10.00"},     {0.3, "0.00%", "0.3"},
        {1e20, "0.00", "100000000000000000000.00"},                    {0.5, "0.00E+00", "0.5"},
        {45000, "d.m.yyyy", "45000"},    {1.25, "0.0\" m\"", "1.3 m"},   {1.25, "[Red]0.00", "1.25"},
        {1.25, "0.00;[Red]-0.00", "1.25"}, {1.21 * 100, "0.00", "121.00"}, {0.1 * 3, "0.000", "0.300"},
        // Leading zeros and decimals that vary between the least and the most the format gives.
        {1, "000", "001"},               {7, "000", "007"},            {1234, "000", "1234"},
        {-1, "000", "-001"},             {3, "00", "03"},              {1.125, "0.0#", "1.13"},
        {1, "0.0#", "1.0"},              {1.1, "0.0#", "1.1"},         {-1.125, "0.0#", "-1.13"},
        {0.5, "#.##", ".5"},             {1, "0.##", "1."},            {1.10, "000.0#", "001.1"},
        {1234.5, "#,##0.0#", "1,234.5"}, {0.999, "0.0#", "1.0"},       {-0.001, "0.0#", "0.0"},
    };
    // Optional places: "0.0#" shows 1 as "1.0" and 1.125 as "1.13"; "#.##" drops the zero before
    // the point, so 0.5 is ".5", and "0.##" keeps the point, so 1 is "1.".
    ExpectShownAsTyped(cases);
}

// Digits grouped by threes, texts of the format where they stand, and a negative number or zero
// by a section of its own: each row as a spreadsheet (in the format's own notation) shows it.
TEST(CellFormats, ShowGroupsTextsAndSectionsAsASpreadsheetDoes)
{
    const ShownCase cases[] = {
        // Grouping by threes, the places filled with zeros grouped as well.
        {1234567, "#,##0", "1,234,567"},
        {999.5, "#,##0", "1,000"},
        {-1234.5, "#,##0.0", "-1,234.5"},
        {12, "#,##0", "12"},
        {0, "#,##0", "0"},
        {0.5, "#,##0.00", "0.50"},
        {1234, "000,000", "001,234"},
        {123456789.125, "#,##0.00", "123,456,789.13"},
        // A ',' after the last integer place counts in thousands.
        {1234567, "#,##0,", "1,235"},
        {1234567, "0.0,,", "1.2"},
        // Texts quoted, escaped, a space for "_", a currency with its locale.
        {1.25, "0.00\" m\"", "1.25 m"},
        {850, "0\" W\"", "850 W"},
        {850.4, "#,##0\" W\"", "850 W"},
        {12.5, "0.0\\m", "12.5m"},
        {5, "\\#0", "#5"},
        {-7, "0\" °C\"", "-7 °C"},
        {1234.5, "[$Kč-405] #,##0.00", "Kč 1,234.50"},
        {1234.5, "#,##0.00 [$Kč-405]", "1,234.50 Kč"},
        {7, "_(0_)", " 7 "},
        {1.5, "?.??", "1.5 "},
        {0.5, "?.??", " .5 "},
        {1.25, "[Blue]0.0\" m\"", "1.3 m"},
        // Sections: positive; negative without its sign; zero.
        {3, "0;(0)", "3"},
        {-3, "0;(0)", "(3)"},
        {0, "0.0;(0.0)", "0.0"},
        {-5, "0.00;[Red]-0.00", "-5.00"},
        {-1234.5, "#,##0.00\" Kč\";-#,##0.00\" Kč\"", "-1,234.50 Kč"},
        {0, "0.0;-0.0;\"nula\"", "nula"},
        {0, "0.0;-0.0;0", "0"},
        {-2.5, "0.0;-0.0;\"nula\"", "-2.5"},
        {2.5, "0.0 \"K\";-0.0 \"K\";\"-\"", "2.5 K"},
        {-1.25, "#,##0.0_);(#,##0.0)", "(1.3)"},
        {1.25, "#,##0.0_);(#,##0.0)", "1.3 "},
    };
    // A negative number in a section of its own loses its sign, so -3 under "0;(0)" is "(3)"; a
    // third section is used for zero, so 0 under 0.0;-0.0;"nula" shows "nula".
    ExpectShownAsTyped(cases);
}

TEST(CellFormats, NameTheErrorsOfFormulasAsASpreadsheetShowsThem)
{
    // Each known code paired with the name a spreadsheet shows for it.
    EXPECT_EQ(DataRules::ErrorCellText(0x00), "#NULL!");
    EXPECT_EQ(DataRules::ErrorCellText(0x07), "#DIV/0!");
    EXPECT_EQ(DataRules::ErrorCellText(0x0F), "#VALUE!");
    EXPECT_EQ(DataRules::ErrorCellText(0x17), "#REF!");
    EXPECT_EQ(DataRules::ErrorCellText(0x1D), "#NAME?");
    EXPECT_EQ(DataRules::ErrorCellText(0x24), "#NUM!");
    EXPECT_EQ(DataRules::ErrorCellText(0x2A), "#N/A");
    // A code no spreadsheet knows is named as none of them, and each name reads back as its code.
    EXPECT_EQ(DataRules::ErrorCellText(0x2B), "#ERR!");
    // Each known code must come back from its name; the match is exact, so lowercase, a trailing
    // space, a missing '#', the empty text and "#ERR!" all give -1.
    for (const unsigned char code : {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A})
        EXPECT_EQ(DataRules::ErrorCodeOfText(DataRules::ErrorCellText(code)), code);
    for (const char* text : {"#ERR!", "#n/a", "#N/A ", "N/A", ""})
        EXPECT_EQ(DataRules::ErrorCodeOfText(text), -1) << text;
}
