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
    Refused
};

std::ostream& operator<<(std::ostream& out, Verdict verdict)
{
    const char* const names[] = {"taken", "not whole", "refused"};
    return out << names[int(verdict)];
}

// The marks that group digits and that surround a text: blank, tab, no-break spaces, thin space.
const std::string kMark = "(?: |\t|\xC2\xA0|\xE2\x80\xAF|\xE2\x80\x89)";

// The rule as a grammar: the number's text without its marks, with '.' as separator; none when
// the text is no number of the rule.
std::optional<std::string> RulePlainText(const std::string& text)
{
    static const std::regex number("^" + kMark + "*([+-]?)([0-9]{1,3}(?:" + kMark +
                                   "[0-9]{3})+|[0-9]*)(?:([.,])([0-9]*))?((?:[eE][+-]?[0-9]+)?)" + kMark +
                                   "*$");
    std::smatch m;
    if (!std::regex_match(text, m, number))
        return std::nullopt;
    const std::string whole = std::regex_replace(m[2].str(), std::regex(kMark), "");
    const std::string fraction = m[4].str();
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    return m[1].str() + (whole.empty() ? "0" : whole) + "." + fraction + (fraction.empty() ? "0" : "") +
           m[5].str();
}

std::optional<double> RuleNumber(const std::string& text)
{
    const std::optional<std::string> plain = RulePlainText(text);
    if (!plain)
        return std::nullopt;
    const double value = std::strtod(plain->c_str(), nullptr); // the test runs in the "C" locale
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

Verdict RuleVerdict(InputField field, const std::string& text)
{
    const std::optional<double> value = RuleNumber(text);
    const InputRange range = RangeOf(field);
    if (!value || *value < range.low || *value > range.high)
        return Verdict::Refused;
    return IsWholeNumber(field) && std::trunc(*value) != *value ? Verdict::NotWhole : Verdict::Taken;
}

Verdict OfFault(const std::optional<ValueFault>& fault)
{
    if (!fault)
        return Verdict::Taken;
    return *fault == ValueFault::NotWhole ? Verdict::NotWhole : Verdict::Refused;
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
    const auto mark = elementOf(std::vector<std::string>{" ", "\xC2\xA0", "\xE2\x80\xAF", "", "  ", "x"});
    return rc::gen::map(
        rc::gen::tuple(elementOf(std::vector<std::string>{"", "", "-", "+", "- ", " "}),
                       rc::gen::inRange(0, 5), rc::gen::container<std::vector<std::string>>(4, group),
                       rc::gen::container<std::vector<std::string>>(3, mark),
                       elementOf(std::vector<std::string>{"", "", ",", ".", ",,", ", "}),
                       elementOf(std::vector<std::string>{"", "", "0", "5", "70", "001", "5 000"}),
                       elementOf(std::vector<std::string>{"", "", "", "e3", "E-2", "e", "e999", "mm"}),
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

// Texts near numbers: numbers shaped as above, and pieces of them joined anyhow.
rc::Gen<std::string> NumberLikeText()
{
    static const std::vector<std::string> pieces = {
        "0", "1", "2", "5", "7", "9",  "12",  "20", "500", "000", "123", " ",     "\xC2\xA0", "\xE2\x80\xAF",
        ",", ".", "-", "+", "e", "E3", "e-2", "x",  "#",   "mm",  "\t",  "1 000", "4 5",      "20,7"};
    const auto joined = rc::gen::map(
        rc::gen::tuple(rc::gen::inRange(0, 7),
                       rc::gen::container<std::vector<std::string>>(6, rc::gen::elementOf(pieces))),
        [](const auto& drawn)
        {
            const auto& [count, parts] = drawn;
            return Joined(std::vector<std::string>(parts.begin(), parts.begin() + count));
        });
    return rc::gen::oneOf(NumberShapedText(), joined);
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
    if (!BulkValueFits(name, cell.level, value) || !BulkValueOutOfRange(name, cell.level, value).IsEmpty())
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
    const UINT refusalId = rule == Verdict::Taken ? 0 : rule == Verdict::NotWhole ? 62970 : 62880;
    RC_ASSERT(refusal.id == refusalId);
    // A cell of the input sheet: blanks and 0 are a value not given.
    const std::optional<double> number = RuleNumber(text);
    const bool notGiven =
        !number ? !RulePlainText(text) && std::regex_match(text, std::regex(kMark + "*")) : *number == 0.0;
    RC_ASSERT(OfFault(StoredFault(field, CString(text.c_str()))) == (notGiven ? Verdict::Taken : rule));
    // The bulk change of the field's column.
    if (const std::optional<SheetCell> cell = CellOf(field))
        RC_ASSERT(BulkVerdict(*cell, text) == rule);
}

RC_GTEST_FIXTURE_PROP(NumberRule, TheFieldsOfCircuitsAndPipesReadTheRulesNumber, ())
{
    const std::string text = *NumberLikeText();
    RC_LOG() << "text \"" << text << "\"";
    const std::optional<double> number = RuleNumber(text);
    RC_ASSERT(ReadTypedNumber(CString(text.c_str())) == number);
    const bool whole = number && std::trunc(*number) == *number && *number >= INT_MIN && *number <= INT_MAX;
    const std::optional<int> integer = ReadTypedInteger(CString(text.c_str()));
    RC_ASSERT(integer.has_value() == whole);
    if (whole)
        RC_ASSERT(double(*integer) == *number);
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
        RC_ASSERT(double(model.Rooms[1].Ti) == *RuleNumber(text));
        return;
    }
    RC_ASSERT(ScriptedAnswers::ShownBoxes().size() == 1u);
    const std::string shown = ScriptedAnswers::ShownBoxes()[0].text.str();
    const std::string why = rule == Verdict::NotWhole ? " není celé číslo" : " je mimo rozsah";
    RC_ASSERT(shown.find("Teplota Ti [°C] = " + text + why) == 0u);
}
} // namespace
