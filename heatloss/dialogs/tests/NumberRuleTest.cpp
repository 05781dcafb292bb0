// Every road by which a number typed or stored reaches the program gives the verdict of one rule:
// the whole text one finite number, blanks and no-break spaces between groups of three digits of
// its whole part read as grouping, either decimal separator; within the field's range; whole in a
// field of whole numbers. The rule is written here once more, independently, as a grammar.

#include "InputDialogFixture.h"

#include "heatloss/BulkChange.h"
#include "heatloss/InputRanges.h"
#include "heatloss/InputSheet.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/RoomEntry.h"
#include "heatloss/TypedNumber.h"
#include "heatloss/dialogs/CRoom.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "hydraulics/NumberReading.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace
{
enum class Verdict
{
    Taken,
    NotWhole,
    Refused, // out of range
    NotANumber
};

std::ostream& operator<<(std::ostream& out, Verdict verdict)
{
    const char* const names[] = {"taken", "not whole", "refused", "no number"};
    return out << names[int(verdict)];
}

// The marks that group digits and that surround a text: blank, tab, no-break spaces, thin space.
const std::string kMark = "(?: |\t|\xC2\xA0|\xE2\x80\xAF|\xE2\x80\x89)";

// A minus: '-', the minus sign of office documents (U+2212) or an en dash (U+2013).
const std::string kMinus = "(?:-|\xE2\x88\x92|\xE2\x80\x93)";

// The rule as a grammar: the number's text without its marks, with '.' as separator and '-' as
// minus; none when the text is no number of the rule.
std::optional<std::string> RulePlainText(const std::string& text)
{
    static const std::regex number("^" + kMark + "*(\\+|" + kMinus + ")?([0-9]{1,3}(?:" + kMark +
                                   "[0-9]{3})+|[0-9]*)(?:([.,])([0-9]*))?(?:[eE](\\+|" + kMinus +
                                   ")?([0-9]+))?" + kMark + "*$");
    std::smatch m;
    if (!std::regex_match(text, m, number))
        return std::nullopt;
    const std::string whole = std::regex_replace(m[2].str(), std::regex(kMark), "");
    const std::string fraction = m[4].str();
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    const auto sign = [](const std::string& mark) { return mark.empty() || mark == "+" ? mark : std::string("-"); };
    const std::string exponent = m[6].matched ? "e" + sign(m[5].str()) + m[6].str() : std::string();
    return sign(m[1].str()) + (whole.empty() ? "0" : whole) + "." + fraction + (fraction.empty() ? "0" : "") +
           exponent;
}

// A number of the rule's grammar as a double holds it: its value, or that it is too large or too
// small (not 0, yet a double holds only 0 for it) for one.
struct RuleReading
{
    double value = 0.0;
    bool tooLarge = false;
    bool tooSmall = false;
};

std::optional<RuleReading> RuleRead(const std::string& text)
{
    const std::optional<std::string> plain = RulePlainText(text);
    if (!plain)
        return std::nullopt;
    RuleReading read;
    read.value = std::strtod(plain->c_str(), nullptr); // the test runs in the "C" locale
    const std::string mantissa = plain->substr(0, plain->find('e'));
    read.tooLarge = !std::isfinite(read.value);
    read.tooSmall = read.value == 0.0 && mantissa.find_first_of("123456789") != std::string::npos;
    return read;
}

std::optional<double> RuleNumber(const std::string& text)
{
    const std::optional<RuleReading> read = RuleRead(text);
    return read && !read->tooLarge && !read->tooSmall ? std::optional<double>(read->value) : std::nullopt;
}

// The whole number a value stands for in a field of whole numbers: itself when whole, else a
// whole number at most four doubles away.
std::optional<double> RuleWhole(double value)
{
    const double whole = std::round(value);
    double step = whole;
    for (int i = 0; i <= 4; ++i, step = std::nextafter(step, value))
        if (step == value && (whole != 0.0 || value == 0.0))
            return whole;
    return std::nullopt;
}

Verdict RuleVerdict(InputField field, const std::string& text)
{
    const std::optional<RuleReading> read = RuleRead(text);
    const InputRange range = RangeOf(field);
    if (!read)
        return Verdict::NotANumber;
    if (read->tooLarge)
        return Verdict::Refused;
    if (read->tooSmall)
    {
        const bool inRange = std::signbit(read->value) ? range.low < 0 && range.high >= 0
                                                       : range.low <= 0 && range.high > 0;
        if (!inRange)
            return Verdict::Refused;
        return IsWholeNumber(field) ? Verdict::NotWhole : Verdict::NotANumber;
    }
    const std::optional<double> whole = IsWholeNumber(field) ? RuleWhole(read->value) : read->value;
    if (read->value < range.low || read->value > range.high)
        return whole && *whole >= range.low && *whole <= range.high ? Verdict::Taken : Verdict::Refused;
    return whole ? Verdict::Taken : Verdict::NotWhole;
}

Verdict OfFault(const std::optional<ValueFault>& fault)
{
    if (!fault)
        return Verdict::Taken;
    return *fault == ValueFault::NotWhole     ? Verdict::NotWhole
           : *fault == ValueFault::NotANumber ? Verdict::NotANumber
                                              : Verdict::Refused;
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += part;
    return text;
}

// A text built as a number is: a sign, groups of digits between marks, a separator and a
// fraction, an exponent, marks around; each part drawn from what fits and what does not.
rc::Gen<std::string> NumberShapedText()
{
    using rc::gen::elementOf;
    const auto group =
        elementOf(std::vector<std::string>{"0", "1", "7", "12", "20", "500", "000", "123", "2345"});
    const auto mark = elementOf(std::vector<std::string>{" ", "\xC2\xA0", "\xE2\x80\xAF", "", "  ", "x", "."});
    return rc::gen::map(
        rc::gen::tuple(elementOf(std::vector<std::string>{"", "", "-", "+", "- ", " ", "\xE2\x88\x92",
                                                          "\xE2\x80\x93", "0x"}),
                       rc::gen::inRange(0, 5), rc::gen::container<std::vector<std::string>>(4, group),
                       rc::gen::container<std::vector<std::string>>(3, mark),
                       elementOf(std::vector<std::string>{"", "", ",", ".", ",,", ", "}),
                       elementOf(std::vector<std::string>{"", "", "0", "5", "70", "001", "5 000"}),
                       elementOf(std::vector<std::string>{"", "", "", "e3", "E-2", "e", "e999", "mm", "e-400",
                                                          "e\xE2\x88\x92" "2", "e-310", "e-308"}),
                       elementOf(std::vector<std::string>{"", "", " ", "\t", "\xC2\xA0"})),
        [](const auto& parts)
        {
            const auto& [sign, count, groups, marks, separator, fraction, exponent, around] = parts;
            std::string text = around + sign;
            for (int i = 0; i < count; ++i)
                text += (i > 0 ? marks[std::size_t(i - 1)] : std::string()) + groups[std::size_t(i)];
            return text + separator + fraction + exponent + around;
        });
}

// The texts of doubles that a spreadsheet stores: whole numbers, their neighbours a few doubles
// away, products and sums of decimals with their noise, and real fractions, written with every
// digit and either separator.
rc::Gen<std::string> SpreadsheetNumberText()
{
    const auto decimal = rc::gen::apply([](int digits, int places) { return double(digits) / std::pow(10.0, places); },
                                        rc::gen::inRange(-2000, 60000), rc::gen::inRange(0, 4));
    const auto neighbour = rc::gen::apply(
        [](int whole, int steps)
        {
            double value = whole;
            for (int i = 0; i < std::abs(steps); ++i)
                value = std::nextafter(value, steps > 0 ? HUGE_VAL : -HUGE_VAL);
            return value;
        },
        rc::gen::inRange(-200, 600000), rc::gen::inRange(-6, 7));
    const auto computed = rc::gen::apply([](double a, double b, bool product) { return product ? a * b : a + b; },
                                         decimal, decimal, rc::gen::arbitrary<bool>());
    return rc::gen::apply(
        [](double value, bool comma)
        {
            char text[64];
            const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
            std::string written(text, end);
            if (comma)
                std::replace(written.begin(), written.end(), '.', ',');
            return written;
        },
        rc::gen::oneOf(neighbour, computed, decimal), rc::gen::arbitrary<bool>());
}

// Texts near numbers: numbers shaped as above, and pieces of them joined anyhow.
rc::Gen<std::string> NumberLikeText()
{
    static const std::vector<std::string> pieces = {
        "0", "1", "2", "5", "7", "9",  "12",  "20", "500", "000", "123", " ",     "\xC2\xA0", "\xE2\x80\xAF",
        ",", ".", "-", "+", "e", "E3", "e-2", "x",  "#",   "mm",  "\t",  "1 000", "4 5",      "20,7",
        "\xE2\x88\x92", "\xE2\x80\x93", "inf", "0x10", "1.200,5", "e-400"};
    const auto joined = rc::gen::map(
        rc::gen::tuple(rc::gen::inRange(0, 7),
                       rc::gen::container<std::vector<std::string>>(6, rc::gen::elementOf(pieces))),
        [](const auto& drawn)
        {
            const auto& [count, parts] = drawn;
            return Joined(std::vector<std::string>(parts.begin(), parts.begin() + count));
        });
    return rc::gen::oneOf(NumberShapedText(), joined, SpreadsheetNumberText());
}

rc::Gen<InputField> AnyField()
{
    return rc::gen::map(rc::gen::inRange(0, int(InputField::WallNeighbourTemperature) + 1),
                        [](int field) { return InputField(field); });
}

// The column of the input sheet and the row level that hold the field; none for the fields of
// the dialogs alone.
struct SheetCell
{
    int level;
    InputSheet::Column column;
};

std::optional<SheetCell> CellOf(InputField field)
{
    for (int level : {InputSheet::RoomLevel, InputSheet::WallLevel, InputSheet::OpeningLevel})
        for (int column = 0; column < InputSheet::ColumnCount; ++column)
            if (FieldOfCell(level, column) == field)
                return SheetCell{level, InputSheet::Column(column)};
    return std::nullopt;
}

// The bulk change's verdict on a text typed as the new value of the field's column.
Verdict BulkVerdict(const SheetCell& cell, const std::string& typed)
{
    const CString name = InputSheet::ColumnName(cell.column);
    const CString value = BulkValueText(name, CString(typed.c_str()));
    if (!BulkValueNotWhole(name, cell.level, value).IsEmpty())
        return Verdict::NotWhole;
    if (!BulkValueFits(name, cell.level, value))
        return Verdict::NotANumber; // the box of a value that does not fit the column
    if (!BulkValueOutOfRange(name, cell.level, value).IsEmpty())
        return Verdict::Refused;
    return Verdict::Taken;
}

// The property tests make a fixture of their own for every case, without the suite's set-up.
class NumberRule : public InputDialogFixture
{
protected:
    void SetUp() override
    {
        UiTest::EnsureApplication();
        AppSettings::Get().LoadCaptions();
        InputDialogFixture::SetUp();
    }
};

// Named cases of the rule itself.
TEST_F(NumberRule, TheGrammarReadsTheTextsOfTheRule)
{
    const struct
    {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"5 000", 5000.0},
        {"12 500,5", 12500.5},
        {"-1 500", -1500.0},
        {"20,0", 20.0},
        {"2e1", 20.0},
        {"20,5", 20.5},
        {"4 5", std::nullopt},
        {"-1 5", std::nullopt},
        {"1 2345", std::nullopt},
        {"1200 W", std::nullopt},
        {"", std::nullopt},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"\xC2\xA0"
         "7 ",
         7.0},
        {"- 5", std::nullopt},
        {"\xE2\x88\x92" "5", -5.0},
        {"\xE2\x80\x93" "5 000", -5000.0},
        {"1e\xE2\x88\x92" "2", 0.01},
        {"inf", std::nullopt},
        {"1.200,5", std::nullopt},
        {"1e-400", std::nullopt},
        {"0e-400", 0.0},
        {"4030.0000000000005", 4030.0000000000005},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.number, RuleNumber(c.text));
        EXPECT_EQ(c.number, NumberText::ReadTyped(c.text));
        EXPECT_EQ(c.number, ReadTypedNumber(c.text));
    }
}

RC_GTEST_FIXTURE_PROP(NumberRule, TypedAndStoredRoadsGiveTheRulesVerdict, ())
{
    const InputField field = *AnyField();
    const std::string text = *NumberLikeText();
    RC_LOG() << "field " << int(field) << ", text \"" << text << "\"";
    const Verdict rule = RuleVerdict(field, text);
    // A dialog's field: the value it takes and the message that refuses it.
    RC_ASSERT(OfFault(TypedFault(field, text)) == rule);
    const std::optional<double> typed = TypedValue(field, text);
    RC_ASSERT((typed && TypedInRange(field, *typed)) == (rule == Verdict::Taken));
    RC_ASSERT(TypedFieldValue(field, text).has_value() == (rule == Verdict::Taken));
    const HeatLossMessage refusal = TypedRefusal(field, CString(text.c_str()));
    const UINT refusalId = rule == Verdict::Taken        ? 0
                           : rule == Verdict::NotWhole   ? 62970
                           : rule == Verdict::NotANumber ? 62986
                                                         : 62880;
    RC_ASSERT(refusal.id == refusalId);
    // A cell of the input sheet: blanks and 0 are a value not given.
    const std::optional<double> number = RuleNumber(text);
    const bool notGiven =
        !number ? !RulePlainText(text) && std::regex_match(text, std::regex(kMark + "*")) : *number == 0.0;
    RC_ASSERT(OfFault(StoredFault(field, CString(text.c_str()))) == (notGiven ? Verdict::Taken : rule));
    // The bulk change of the field's column.
    // The bulk change tells a text that does not fit its column, a number beyond the range too, in
    // a box of its own.
    if (const std::optional<SheetCell> cell = CellOf(field))
    {
        const Verdict bulk = BulkVerdict(*cell, text);
        RC_ASSERT(bulk == rule || (bulk == Verdict::NotANumber && rule == Verdict::Refused));
    }
}

RC_GTEST_FIXTURE_PROP(NumberRule, TheFieldsOfCircuitsAndPipesReadTheRulesNumber, ())
{
    const std::string text = *NumberLikeText();
    RC_LOG() << "text \"" << text << "\"";
    const std::optional<double> number = RuleNumber(text);
    RC_ASSERT(ReadTypedNumber(CString(text.c_str())) == number);
    const std::optional<double> whole = number ? RuleWhole(*number) : std::nullopt;
    const bool isInteger = whole && *whole >= INT_MIN && *whole <= INT_MAX;
    const std::optional<int> integer = ReadTypedInteger(CString(text.c_str()));
    RC_ASSERT(integer.has_value() == isInteger);
    if (isInteger)
        RC_ASSERT(double(*integer) == *whole);
}

// The room dialog itself: its Ti field takes a text, or refuses it with the message of its fault.
RC_GTEST_FIXTURE_PROP(NumberRule, TheRoomDialogGivesTheRulesVerdict, ())
{
    const std::string text = *NumberLikeText();
    RC_LOG() << "Ti \"" << text << "\"";
    ScriptedAnswers::ForgetShown();
    ProjectModel model;
    model.Rooms.count = 2;
    model.Cursor.room = 1;
    model.Rooms[1].Ti = 20;
    ScriptedAnswers::OnDialog(IDD_ROOM,
                              [&](CDialog& d)
                              {
                                  d.SetDlgItemText(IDC_ROOM_NUMBER, "1.01");
                                  d.SetDlgItemText(IDC_ROOM_NAME, "Pokoj");
                                  d.SetDlgItemText(IDC_ROOM_LENGTH, "5000");
                                  d.SetDlgItemText(IDC_ROOM_WIDTH, "4000");
                                  d.SetDlgItemText(IDC_ROOM_HEIGHT, "2600");
                                  d.SetDlgItemText(IDC_ROOM_TI, text.c_str());
                                  UiTest::Click(d.GetDlgItem(IDC_ROOM_OK));
                                  return IDCANCEL;
                              });
    const int result = EditRoom(model);
    const Verdict rule = RuleVerdict(InputField::RoomTi, text);
    RC_ASSERT((result == IDOK) == (rule == Verdict::Taken));
    if (rule == Verdict::Taken)
    {
        RC_ASSERT(double(model.Rooms[1].Ti) == *RuleWhole(*RuleNumber(text)));
        return;
    }
    RC_ASSERT(ScriptedAnswers::ShownBoxes().size() == 1u);
    const std::string shown = ScriptedAnswers::ShownBoxes()[0].text.str();
    const std::string why = rule == Verdict::NotWhole     ? " není celé číslo"
                            : rule == Verdict::NotANumber ? " není číslo !!"
                                                          : " je mimo rozsah";
    RC_ASSERT(shown.find("Teplota Ti [°C] = " + text + why) == 0u);
}
} // namespace
