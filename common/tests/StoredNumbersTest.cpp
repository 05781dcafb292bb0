// Stored cells read by the one number rule: a number cell's text, a number written as a text in
// every form a user writes one, and texts that are not wholly one number, generated; the
// expectation comes from the test's own writing of the generated value.
#include "common/StoredNumbers.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// A number as a user writes it: sign, whole digits grouped by three with a mark or not,
// a fraction after either separator, blanks around. plain is the same number as the C
// library writes it, for the expectation.
struct WrittenNumber
{
    std::string text;
    std::string plain;
};

rc::Gen<WrittenNumber> WrittenNumbers()
{
    return rc::gen::exec([] {
        const std::uint64_t whole = *rc::gen::oneOf(rc::gen::inRange<std::uint64_t>(0, 1000),
                                                    rc::gen::inRange<std::uint64_t>(0, 1000000000000ULL));
        const std::string fraction = *rc::gen::container<std::string>(
            *rc::gen::inRange<std::size_t>(0, 7), rc::gen::inRange('0', char('9' + 1)));
        const bool negative = *rc::gen::arbitrary<bool>();
        const std::string group = *rc::gen::element<std::string>("", " ", "\xC2\xA0");
        const std::string separator = *rc::gen::element<std::string>(".", ",");
        const std::string before = *rc::gen::element<std::string>("", " ", "  ");
        const std::string after = *rc::gen::element<std::string>("", " ", "\t");

        const std::string digits = std::to_string(whole);
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i)
        {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += group;
            grouped += digits[i];
        }
        WrittenNumber n;
        const std::string sign = negative ? "-" : "";
        n.text = before + sign + grouped + (fraction.empty() ? "" : separator + fraction) + after;
        n.plain = sign + digits + (fraction.empty() ? "" : "." + fraction);
        return n;
    });
}

double PlainValue(const std::string& plain)
{
    double value = 0.0;
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}

// A number cell's text as the data layer gives it: the shortest text that reads back.
std::string CellText(double value)
{
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

rc::Gen<double> CellValues()
{
    return rc::gen::oneOf(rc::gen::arbitrary<double>(), rc::gen::element(1e-8, -1e-8, 0.1 + 0.2, 1e300, 4030.0000000000005),
                          rc::gen::map(rc::gen::inRange<int>(-1000000, 1000000), [](int n) { return n / 8.0; }));
}

// Texts that hold a number and something more, or no number at all.
rc::Gen<std::string> NotNumbers()
{
    return rc::gen::exec([] {
        const WrittenNumber n = *WrittenNumbers();
        const std::string body = n.text;
        switch (*rc::gen::inRange(0, 6))
        {
        case 0: return body + " " + *rc::gen::element<std::string>("kW", "W", "%", "°C", "m", "x");
        case 1: return body + " 1 2";                               // a second number
        case 2: return std::string("1.200,5");                      // grouped by points
        case 3: return *rc::gen::element<std::string>("x", "Ne", "--", "#N/A", "1e999", "nan");
        case 4: return std::string("12") + *rc::gen::element<std::string>(" 5", " 12345", " 00");
        default: return *rc::gen::element<std::string>("0x10", "1 2", "12 kW", "4 5");
        }
    });
}

const StoredPlace kPlace{"DimenzSegm$", 0, "Hmot_Průtok"};
} // namespace

RC_GTEST_PROP(StoredText, ANumberCellReadsAsItsValue, ())
{
    const double value = *CellValues();
    // Values below the normal range are the typed-number reading's own question.
    RC_PRE(std::isfinite(value) && (value == 0.0 || std::fabs(value) >= DBL_MIN));
    const StoredText read = ReadStoredText(CString(CellText(value)));
    RC_ASSERT(read.kind == StoredText::Number);
    RC_ASSERT(read.value == value);
}

RC_GTEST_PROP(StoredText, ANumberWrittenAsTextReadsWhole, ())
{
    const WrittenNumber n = *WrittenNumbers();
    RC_LOG() << "text: [" << n.text << "]\n";
    TakeStoredNumberFaults();
    const double read = StoredNumber(CString(n.text), -7.0, kPlace);
    RC_ASSERT(read == PlainValue(n.plain));
    RC_ASSERT(TakeStoredNumberFaults().empty());
}

RC_GTEST_PROP(StoredText, ATextThatIsNotWhollyOneNumberIsNamedAndCountsAsBlank, ())
{
    const std::string text = *NotNumbers();
    RC_LOG() << "text: [" << text << "]\n";
    TakeStoredNumberFaults();
    RC_ASSERT(ReadStoredText(CString(text)).kind == StoredText::NotNumber);
    RC_ASSERT(StoredNumber(CString(text), 5.0, kPlace) == 5.0);
    RC_ASSERT(StoredInteger(CString(text), 3, {"SeznamM$", 4, "PočetT"}) == 3);
    const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
    RC_ASSERT(faults.size() == 2u);
    RC_ASSERT(faults[0].text == CString(text));
    const CString message = StoredNumberFaultsText(faults);
    RC_ASSERT(message.Find("list „DimenzSegm“, řádek 2, sloupec „Hmot_Průtok“") >= 0);
    RC_ASSERT(message.Find("list „SeznamM“, řádek 6, sloupec „PočetT“") >= 0);
}

TEST(StoredText, BlankCellsKeepTheirMeaningAndAPlaceIsNamedOnce)
{
    TakeStoredNumberFaults();
    for (const char* blank : {"", " ", "\t", "\xC2\xA0", "  \xC2\xA0 "})
    {
        EXPECT_EQ(ReadStoredText(blank).kind, StoredText::Blank) << "[" << blank << "]";
        EXPECT_EQ(StoredNumber(blank, 20.0, kPlace), 20.0) << "[" << blank << "]";
    }
    EXPECT_TRUE(TakeStoredNumberFaults().empty());
    for (int reading = 0; reading < 3; ++reading)
        StoredNumber("12 kW", 0.0, kPlace);
    StoredNumber("12 kW", 0.0, {"DimenzSegm$", 1, "Hmot_Průtok"});
    EXPECT_EQ(TakeStoredNumberFaults().size(), 2u) << "each place once";
    // A whole number beyond the integers is no whole number of a cell.
    EXPECT_EQ(StoredInteger("1e12", 1, kPlace), 1);
    EXPECT_EQ(StoredInteger("2 147 483 647", 1, kPlace), 2147483647);
    EXPECT_EQ(StoredInteger("-3,7", 1, kPlace), -3);
    EXPECT_EQ(TakeStoredNumberFaults().size(), 1u);
}
