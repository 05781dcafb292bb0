// Stored cells read by the one number rule: a number cell's text, a number written as a text in
// every form a user writes one, and texts that are not wholly one number, generated; the
// expectation comes from the test's own writing of the generated value.
#include "common/StoredNumbers.h"
#include "testing/ScriptedAnswers.h"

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

// A catalogue's cell is named by the catalogue's file, the item and the column; the same column
// of two items are two places.
TEST(StoredText, ACatalogueCellIsNamedByItsItem)
{
    TakeStoredNumberFaults();
    for (const int item : {4, 4, 7})
        RecordStoredNumberFault({CataloguePlace("/data/ceniky/ZVK-9001.XLS", item, "Cena"), "#DIV/0!",
                                 "položka zůstává bez ceny", "je chyba vzorce"});
    const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(StoredNumberFaultsText(faults), "Tyto uložené hodnoty program nebere:"
                                              "\nkatalog „ZVK-9001.XLS“, položka 4, sloupec „Cena“: "
                                              "„#DIV/0!“ je chyba vzorce, položka zůstává bez ceny"
                                              "\nkatalog „ZVK-9001.XLS“, položka 7, sloupec „Cena“: "
                                              "„#DIV/0!“ je chyba vzorce, položka zůstává bez ceny");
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
}

// A cell is named a formula's error by its kind, never by its text: a text cell that holds "#N/A"
// is a text that is no number, an error cell is an error, each counting as a blank cell.
TEST(StoredText, AnErrorIsToldByTheCellsKindNotByItsText)
{
    const struct
    {
        const char* what;
        NumberCell cell;
        const char* reason;
    } cases[] = {
        {"a text #N/A", NumberCell(CString("#N/A")), "není číslo"},
        {"a text #DIV/0!", NumberCell(CString("#DIV/0!")), "není číslo"},
        {"an error #N/A", NumberCell(CString("#N/A"), true), "je chyba vzorce"},
        {"an error #VALUE!", NumberCell(CString("#VALUE!"), true), "je chyba vzorce"},
    };
    for (const auto& c : cases)
    {
        TakeStoredNumberFaults();
        EXPECT_EQ(StoredNumber(c.cell, 5.0, kPlace), 5.0) << c.what;
        EXPECT_EQ(StoredInteger(c.cell, 3, {"SeznamM$", 4, "PočetT"}), 3) << c.what;
        EXPECT_EQ(StoredNumber(c.cell, 6.0, {"DataAkce$", 0, "ZakladSigma"}, {1.0, 25.0, "K"}), 6.0) << c.what;
        const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
        ASSERT_EQ(faults.size(), 3u) << c.what;
        for (const StoredNumberFault& fault : faults)
        {
            EXPECT_EQ(fault.text, c.cell.text) << c.what;
            EXPECT_EQ(fault.reason, CString(c.reason)) << c.what;
        }
        EXPECT_EQ(RefusalReason(c.cell, "není 0 ani 1"), CString(c.cell.formulaError ? c.reason : "není 0 ani 1"))
            << c.what;
    }
}

// A whole number of a cell: a number a spreadsheet's arithmetic left a few units in the last place
// off a whole one is that whole number; a real fraction and a number beyond the integers are
// taken for none, each named with its reason.
TEST(StoredText, AWholeNumberTakesTheNoiseOfASpreadsheetAndRefusesAFraction)
{
    const struct
    {
        const char* text;
        int read;
        const char* reason; // null: taken without a word
    } cases[] = {
        {"4030.0000000000005", 4030, nullptr},        // 4.03*1000
        {"6000.000000000001", 6000, nullptr},          // (0.1+0.2)/0.3*6000
        {"5999.999999999999", 6000, nullptr},          // 0.0006*10000000
        {"-14.999999999999998", -15, nullptr},         // below a negative whole number
        {"1.0000000000000002", 1, nullptr},
        {"0.9999999999999999", 1, nullptr},
        {"3000,0000000000005", 3000, nullptr},         // 0.1*3*10000 with a decimal comma
        {"2 147 483 647", 2147483647, nullptr},
        {"-3,7", 9, "„-3,7“ není celé číslo"},
        {"4030.5", 9, "„4030.5“ není celé číslo"},
        {"4030.01", 9, "„4030.01“ není celé číslo"},
        {"4030.0010000000007", 9, "není celé číslo"},
        {"1e-8", 9, "„1e-8“ není celé číslo"},
        {"1e12", 9, "„1e12“ je mimo rozsah celých čísel"},
        {"2147483648", 9, "je mimo rozsah celých čísel"},
        {"12 kW", 9, "„12 kW“ není číslo, počítá se s hodnotou 9"},
    };
    for (const auto& c : cases)
    {
        TakeStoredNumberFaults();
        EXPECT_EQ(StoredInteger(c.text, 9, kPlace), c.read) << c.text;
        const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
        if (!c.reason)
        {
            EXPECT_TRUE(faults.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.text;
        const std::string message = StoredNumberFaultsText(faults).str();
        EXPECT_NE(message.find("list „DimenzSegm“, řádek 2, sloupec „Hmot_Průtok“: „"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.text << ": " << message;
    }
}

// A text that holds characters the box cannot show, a NUL among them, is named with each such
// character as its picture, so that the user sees what the cell holds.
TEST(StoredText, ATextWithControlCharactersIsNamedVisibly)
{
    TakeStoredNumberFaults();
    const CString text(std::string("12\0" "5\t", 5));
    EXPECT_EQ(StoredNumber(text, 0.0, kPlace), 0.0);
    const std::string message = StoredNumberFaultsText(TakeStoredNumberFaults()).str();
    EXPECT_NE(message.find("„12\u2400" "5\u2409“ není číslo"), std::string::npos) << message;
}

// A number within its range is taken; one outside it, at either end, is named with the range and
// the value when blank is taken; a blank, a text that is no number and a fraction keep their own
// verdicts.
TEST(StoredText, ANumberOutsideItsRangeIsNamedWithTheRange)
{
    const StoredRange margin{0, 100000, "mm"};
    const struct
    {
        const char* text;
        int read;
        const char* named; // null: taken without a word
    } cases[] = {
        {"900", 900, nullptr},
        {"0", 0, nullptr},
        {"100 000", 100000, nullptr},
        {"", 900, nullptr},
        {"-100", 900, "„-100“ je mimo rozsah 0 až 100000 mm, platí výchozí hodnota 900"},
        {"\u2212100", 900, "„\u2212100“ je mimo rozsah 0 až 100000 mm"},
        {"100001", 900, "„100001“ je mimo rozsah 0 až 100000 mm"},
        {"4294967196", 900, "„4294967196“ je mimo rozsah celých čísel"},
        {"899,5", 900, "„899,5“ není celé číslo"},
        {"90 cm", 900, "„90 cm“ není číslo"},
    };
    for (const auto& c : cases)
    {
        TakeStoredNumberFaults();
        EXPECT_EQ(StoredInteger(c.text, 900, {"", 0, "StenovParapet"}, margin), c.read) << c.text;
        const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
        if (!c.named)
        {
            EXPECT_TRUE(faults.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.text;
        const std::string message = StoredNumberFaultsText(faults).str();
        EXPECT_NE(message.find(std::string("nastavení „StenovParapet“: ") + c.named), std::string::npos) << message;
    }
    TakeStoredNumberFaults();
    EXPECT_EQ(StoredNumber("-2", 0.1, {"", 0, "MinDifVratOdTi"}, {0, 25, "K"}), 0.1);
    EXPECT_EQ(StoredNumber("2,5", 0.1, {"", 0, "MinDifVratOdTi"}, {0, 25, "K"}), 2.5);
    const std::string message = StoredNumberFaultsText(TakeStoredNumberFaults()).str();
    EXPECT_NE(message.find("„-2“ je mimo rozsah 0 až 25 K, platí výchozí hodnota 0,1"), std::string::npos) << message;
}

// A refused value is told once since its project opened; a dialog where the user puts a sheet's
// values right tells that sheet's once more, the first time it opens; another project tells
// everything anew.
TEST(StoredText, ARefusalIsToldOnceAndOnceMoreWhereItIsPutRight)
{
    ForgetToldStoredNumberFaults();
    TakeStoredNumberFaults();
    const auto load = [] {
        StoredNumber("1850 W", 0.0, {"SeznamM$", 1, "ZTRATA_PODL"});
        StoredNumber("820,5 kg/h", 0.0, {"DimenzSegm$", 0, "Hmot_Průtok"});
    };
    const auto shown = [] {
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            boxes.push_back(box.text.str());
        ScriptedAnswers::ForgetShown();
        return boxes;
    };
    const auto names = [](const std::vector<std::string>& boxes, const char* what) {
        return boxes.size() == 1 && boxes[0].find(what) != std::string::npos;
    };
    ScriptedAnswers::ForgetShown();
    load();
    NameStoredNumberFaults(nullptr); // the project opens
    std::vector<std::string> boxes = shown();
    EXPECT_TRUE(names(boxes, "1850 W") && names(boxes, "820,5 kg/h"));
    load();
    NameStoredNumberFaults(nullptr); // a report
    EXPECT_TRUE(shown().empty());
    load();
    NameStoredNumberFaultsToMend(nullptr, {"DimenzSegm$"}); // the sizing opens
    boxes = shown();
    EXPECT_TRUE(names(boxes, "820,5 kg/h")) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(boxes.empty() ? std::string::npos : boxes[0].find("1850 W"), std::string::npos);
    load();
    NameStoredNumberFaultsToMend(nullptr, {"DimenzSegm$"}); // and once more
    EXPECT_TRUE(shown().empty());
    StoredNumber("900 kg/h", 0.0, {"DimenzSegm$", 0, "Hmot_Průtok"}); // another text in the place
    NameStoredNumberFaults(nullptr);
    EXPECT_TRUE(names(shown(), "900 kg/h"));
    ForgetToldStoredNumberFaults(); // another project
    load();
    NameStoredNumberFaults(nullptr);
    boxes = shown();
    EXPECT_TRUE(names(boxes, "1850 W") && names(boxes, "820,5 kg/h"));
}
