// The display form of a number column: the text of each kind of number under the settings'
// marks, and whether that text reads back as the value (a real shown rounded keeps its value).
#include "dataeditor/grid/ColumnNumberFormat.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace
{
struct Case
{
    int digits;
    char point;
    const char* separator;
    double value;
    const char* shown;
    bool readsBack;
};

const Case kCases[] = {
    {2, ',', " ", 1234.5, "1 234,50", true},
    {2, ',', " ", 1234.567, "1 234,57", false},
    {2, ',', " ", 0.125, "0,13", false},
    {0, ',', " ", 999.999, "1 000", false},
    {12, ',', " ", 1234567.891, "1 234 567,891000000", true},
    // Whole numbers, written from their digits below 10^15.
    {0, ',', " ", 1234567, "1 234 567", true},
    {2, ',', " ", -5, "-5,00", true},
    {2, ',', " ", -0.0, "0,00", true},
    {0, ',', " ", -0.0, "0", true},
    {0, '.', ",", 999999999999999.0, "999,999,999,999,999", true},
    {0, '.', ",", 1e15, "1,000,000,000,000,000", true},
    {0, ',', " ", 123456789012345678.0, "123 456 789 012 345 680", true},
    {1, ',', "", -42, "-42,0", true},
    {3, ',', ".", -1234.5, "-1.234,500", true},
    {2, '.', "'", 1234.25, "1'234.25", true},
    // A separator that is also a decimal point or a digit: the text without it is read.
    {2, ',', ",", 1234.5, "1,234,50", false},
    {2, ',', ",", 1234.0, "1,234,00", false},
    {0, ',', ",", 1234.0, "1,234", true},
    {2, ',', "1", 5.0, "5,00", true},
    {2, ';', " ", 1.5, "1;50", false},
    {2, ',', " ", std::numeric_limits<double>::infinity(), "", false},
};

TEST(ColumnNumberFormat, ShowsEachKindOfNumberAndTellsWhetherItReadsBack)
{
    for (const Case& c : kCases)
    {
        const ColumnNumberFormat format(c.digits, c.point, c.separator);
        bool readsBack = !c.readsBack;
        EXPECT_EQ(format.Shown(c.value, readsBack), c.shown) << c.value << " " << c.digits;
        EXPECT_EQ(readsBack, c.readsBack) << c.value << " " << c.digits << " '" << c.separator << "'";
        EXPECT_EQ(format.Shown(c.value), c.shown) << c.value;
    }
}

TEST(ColumnNumberFormat, ShowsTheRuntimeTextOfEachNumberWithoutGrouping)
{
    // Without a thousands separator and with '.' a number shows as "%.<digits>f" writes it.
    std::mt19937_64 random(55);
    for (int i = 0; i < 100000; ++i)
    {
        const std::uint64_t bits = random();
        double value = 0;
        if (i % 2)
            std::memcpy(&value, &bits, sizeof value);
        else
            value = double(std::int64_t(bits % 2000000000000) - 1000000000000) / std::pow(10.0, double(bits % 13));
        if (!std::isfinite(value))
            continue;
        const int digits = int(random() % 10);
        NumberText::Conversion conversion;
        conversion.precision = digits;
        const std::string expected = NumberText::FormatReal(value == 0 ? 0.0 : value, conversion, '.');
        double read = 0;
        const bool expectedReadsBack = NumberText::Parse(expected, read) && read == value;
        bool readsBack = !expectedReadsBack;
        ASSERT_EQ(ColumnNumberFormat(digits, '.', "").Shown(value, readsBack), expected.c_str()) << value;
        ASSERT_EQ(readsBack, expectedReadsBack) << value << " " << digits;
    }
}
} // namespace
