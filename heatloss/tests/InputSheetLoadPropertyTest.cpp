// The loader reads each cell of the input sheet once: what it loads, refuses and tells must be
// what the cells say one by one. Generated sheets of rooms, walls and openings, their cells drawn
// from plain, grouped, decimal, negative, out-of-range and unreadable texts and blanks, are
// loaded both ways (checked and as stored) and compared with each cell read alone.
#include "heatloss/InputRanges.h"
#include "heatloss/InputSheet.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Texts that most fields take, and texts that some field or every field refuses.
const std::vector<std::string>& TakenTexts()
{
    static const std::vector<std::string> texts = {"4000", "2600",  "20", "1", "0",    "",
                                                   "  ",   "5 000", "35", "3", "2 600"};
    return texts;
}

// Decimals, for the fields that take them.
const std::vector<std::string>& DecimalTexts()
{
    static const std::vector<std::string> texts = {"0,35", "1.2", "0.3", "1,25", "2", "0,0125", ""};
    return texts;
}

const std::vector<std::string>& RefusedTexts()
{
    static const std::vector<std::string> texts = {"20,7",     "-5",  "999999",  "abc", "4 5",
                                                   "12 500,5", "1e3", "0.00001", "-15"};
    return texts;
}

// Mostly texts that are taken, so that whole sheets load as well as sheets refused.
rc::Gen<std::string> Cell(const std::vector<std::string>& taken = TakenTexts())
{
    return rc::gen::weightedOneOf<std::string>({{60, rc::gen::elementOf(taken)},
                                                {1, rc::gen::elementOf(RefusedTexts())},
                                                {1, rc::gen::just<std::string>("0,5")}});
}

rc::Gen<std::string> DecimalCell()
{
    return Cell(DecimalTexts());
}

// A cell that is never blank, so that the row keeps its level.
rc::Gen<std::string> FilledCell()
{
    return rc::gen::suchThat(Cell(),
                             [](const std::string& text) { return InputSheet::IsFilled(CString(text)); });
}

using Row = InputSheet::Row;

Row RowOf(std::initializer_list<std::pair<InputSheet::Column, std::string>> cells)
{
    Row row;
    for (const auto& [column, text] : cells)
        row[column] = CString(text);
    return row;
}

Row GeneratedRoom(int room)
{
    return RowOf({{InputSheet::Number, "1." + std::to_string(room)},
                  {InputSheet::Name, "Pokoj"},
                  {InputSheet::Ti, *rc::gen::weightedOneOf<std::string>(
                                       {{4, rc::gen::just<std::string>("20")}, {1, Cell()}})},
                  {InputSheet::Length, *FilledCell()},
                  {InputSheet::Width, *Cell()},
                  {InputSheet::Height, *Cell()},
                  {InputSheet::Count, *Cell()},
                  {InputSheet::AirExchange, *Cell()},
                  {InputSheet::Orientation, "S"}});
}

Row GeneratedWall()
{
    return RowOf({{InputSheet::Name, "SO "},
                  {InputSheet::Width, *Cell()},
                  {InputSheet::Height, *Cell()},
                  {InputSheet::TemperatureDifference, *FilledCell()},
                  {InputSheet::U, *DecimalCell()},
                  {InputSheet::JointLength, *Cell()}});
}

Row GeneratedOpening()
{
    return RowOf({{InputSheet::Name, "OJ "},
                  {InputSheet::Width, *Cell()},
                  {InputSheet::Height, *Cell()},
                  {InputSheet::Count, *Cell()},
                  {InputSheet::U, *DecimalCell()},
                  {InputSheet::I, *rc::gen::suchThat(DecimalCell(), [](const std::string& text)
                                                     { return InputSheet::IsFilled(CString(text)); })},
                  {InputSheet::JointLength, *Cell()}});
}

InputSheet GeneratedSheet()
{
    InputSheet sheet;
    sheet.rows.push_back(RowOf({{InputSheet::Name, "objekt"}}));
    const int rooms = *rc::gen::inRange(1, 5);
    for (int room = 1; room <= rooms; ++room)
    {
        sheet.rows.push_back(GeneratedRoom(room));
        const int walls = *rc::gen::inRange(0, 4);
        for (int wall = 0; wall < walls; ++wall)
        {
            sheet.rows.push_back(GeneratedWall());
            const int openings = *rc::gen::inRange(0, 4);
            for (int opening = 0; opening < openings; ++opening)
                sheet.rows.push_back(GeneratedOpening());
        }
    }
    return sheet;
}

std::string Described(const InputSheet& sheet)
{
    std::ostringstream out;
    for (const Row& row : sheet.rows)
    {
        for (const CString& cell : row.Texts())
            out << '"' << cell.str() << "\" ";
        out << "\n";
    }
    return out.str();
}

// The number the model takes from one cell, read alone.
double Alone(int level, InputSheet::Column column, const Row& row)
{
    return StoredValueOrZero(*FieldOfCell(level, column), row[column]);
}

// Whether some cell, read alone, is refused for its field.
bool SomeCellRefused(const InputSheet& sheet)
{
    for (int row = 1; row < int(sheet.rows.size()); ++row)
        for (int column = 0; column < InputSheet::ColumnCount; ++column)
            if (const std::optional<InputField> field = FieldOfCell(sheet.LevelOf(row), column))
                if (StoredFault(*field, sheet.rows[size_t(row)][column]))
                    return true;
    return false;
}

// Every room, wall and opening of the model holds what its row's cells give one by one.
void ExpectModelOfCells(const InputSheet& sheet, const ProjectModel& model)
{
    int room = 0, wall = 0, opening = 0;
    for (int r = 1; r < int(sheet.rows.size()); ++r)
    {
        const Row& row = sheet.rows[size_t(r)];
        const int level = sheet.LevelOf(r);
        if (level == InputSheet::RoomLevel)
        {
            ++room;
            wall = opening = 0;
            const RoomTable::Entry& entry = model.Rooms[room];
            RC_ASSERT(entry.length == int(Alone(level, InputSheet::Length, row)));
            RC_ASSERT(entry.width == int(Alone(level, InputSheet::Width, row)));
            RC_ASSERT(entry.height == int(Alone(level, InputSheet::Height, row)));
            RC_ASSERT(entry.Ti == int(Alone(level, InputSheet::Ti, row)));
            RC_ASSERT(entry.doors == int(Alone(level, InputSheet::Count, row)));
            RC_ASSERT(entry.airExchange == int(Alone(level, InputSheet::AirExchange, row)));
        }
        else if (level == InputSheet::WallLevel)
        {
            ++wall;
            opening = 0;
            const WallTable::Entry& entry = model.Walls.At(room, wall);
            RC_ASSERT(entry.length == int(Alone(level, InputSheet::Width, row)));
            RC_ASSERT(entry.height == int(Alone(level, InputSheet::Height, row)));
            RC_ASSERT(entry.temperatureDifference ==
                      int(Alone(level, InputSheet::TemperatureDifference, row)));
            RC_ASSERT(entry.U == Alone(level, InputSheet::U, row));
        }
        else if (level == InputSheet::OpeningLevel)
        {
            ++opening;
            const OpeningTable::Entry& entry = model.Openings.At(room, wall, opening);
            RC_ASSERT(entry.length == int(Alone(level, InputSheet::Width, row)));
            RC_ASSERT(entry.height == int(Alone(level, InputSheet::Height, row)));
            RC_ASSERT(entry.count == int(Alone(level, InputSheet::Count, row)));
            RC_ASSERT(entry.U == Alone(level, InputSheet::U, row));
            RC_ASSERT(entry.i == Alone(level, InputSheet::I, row));
            RC_ASSERT(entry.jointLength == int(Alone(level, InputSheet::JointLength, row)));
        }
    }
    RC_ASSERT(model.Rooms.count == room + 1);
}

} // namespace

RC_GTEST_PROP(InputSheetLoad, TakesWhatEachCellSaysAlone, ())
{
    const InputSheet sheet = GeneratedSheet();
    RC_LOG() << Described(sheet);
    // The loader takes a room's air exchange with decimals rounded; the cells alone are read
    // from the sheet as it takes them.
    InputSheet taken = sheet;
    TakeAirExchangeFractions(taken);

    auto asStored = std::make_unique<ProjectModel>();
    const HeatLossMessage stored = LoadInputSheet(sheet, *asStored, StoredValues::AsStored);
    RC_ASSERT(stored.IsEmpty() || stored.warning);
    ExpectModelOfCells(taken, *asStored);

    auto checked = std::make_unique<ProjectModel>();
    checked->Rooms.count = 42;
    const HeatLossMessage message = LoadInputSheet(sheet, *checked, StoredValues::Checked);
    const HeatLossMessage firstRefused = FirstStoredValueOutOfRange(taken);
    RC_CLASSIFY(SomeCellRefused(taken), "a cell refused");
    if (SomeCellRefused(taken))
    {
        RC_ASSERT(!firstRefused.IsEmpty());
        RC_ASSERT(message.Text() == firstRefused.Text());
        RC_ASSERT(checked->Rooms.count == 42);
        return;
    }
    RC_ASSERT(firstRefused.IsEmpty());
    if (const HeatLossMessage incomplete = RoomsNotComputable(taken); !incomplete.IsEmpty())
    {
        RC_ASSERT(message.Text() == incomplete.Text());
        RC_ASSERT(checked->Rooms.count == 42);
        return;
    }
    RC_ASSERT(message.IsEmpty() || message.warning);
    ExpectModelOfCells(taken, *checked);
}

namespace
{
// A double that a spreadsheet stores in a whole-number column, and the decimal it was meant to
// be: the whole part and the fraction in millionths, worked out in whole numbers.
struct StoredDouble
{
    double value;
    std::int64_t whole;
    std::int64_t millionths; // 0: the decimal is whole
    std::string how;
};

// The units in the last place by which a spreadsheet's sums and products of decimals miss a whole
// result: each decimal is off by half a unit, each operation by another half.
constexpr int kSpreadsheetNoise = 4;

std::int64_t PowerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// The decimal digits / 10^decimals as a spreadsheet holds it: the double nearest to it.
double DecimalLooking(std::int64_t digits, int decimals)
{
    return double(digits) / double(PowerOfTen(decimals));
}

StoredDouble MeantAs(double value, std::int64_t numerator, int decimals, std::string how)
{
    // numerator / 10^decimals, with decimals at most 6.
    const std::int64_t power = PowerOfTen(decimals);
    return {value, numerator / power, numerator % power * PowerOfTen(6 - decimals), std::move(how)};
}

// Whole parts of the field's range, its ends and powers of two (where a unit in the last place
// changes) chosen explicitly beside any other: gen::inRange alone favours the low end.
rc::Gen<std::int64_t> WholePart()
{
    return rc::gen::oneOf(rc::gen::element<std::int64_t>(1, 2, 1023, 1024, 4030, 65536, 262144, 499999, 500000),
                          rc::gen::inRange<std::int64_t>(1, 500001));
}

// a*b of two decimals, as "=A1*B1" leaves it: either a whole number w meant, as w / (m 10^i)
// times m 10^i (4.03 * 1000, 1.25 * 8), or any product of decimals of one to three and up to two
// places, mostly a fraction.
rc::Gen<StoredDouble> Product()
{
    const auto whole = rc::gen::apply(
        [](std::int64_t w, int i, std::int64_t m)
        {
            // w / m has at most seven places, as m has no other factors than 2 and 5.
            const double a = DecimalLooking(w * (PowerOfTen(7) / m), 7 + i);
            const double b = double(m * PowerOfTen(i));
            return StoredDouble{a * b, w, 0,
                                std::to_string(w) + " / " + std::to_string(m * PowerOfTen(i)) + " * " +
                                    std::to_string(m * PowerOfTen(i))};
        },
        WholePart(), rc::gen::element(0, 1, 2, 3, 4),
        rc::gen::element<std::int64_t>(1, 2, 4, 5, 8, 16, 20, 25, 40, 125));
    const auto any = rc::gen::apply(
        [](std::int64_t p, int i, std::int64_t q, int j)
        {
            const double value = DecimalLooking(p, i) * DecimalLooking(q, j);
            return MeantAs(value, p * q, i + j,
                           std::to_string(p) + "e-" + std::to_string(i) + " * " + std::to_string(q) + "e-" +
                               std::to_string(j));
        },
        rc::gen::inRange<std::int64_t>(1, 5000), rc::gen::element(1, 2, 3, 4),
        rc::gen::inRange<std::int64_t>(1, 1000), rc::gen::element(0, 1, 2));
    return rc::gen::oneOf(whole, any);
}

// a+b+c of decimals of up to three places, as "=A1+B1+C1" leaves it; c made to give a whole sum
// when asked.
rc::Gen<StoredDouble> Sum()
{
    return rc::gen::apply(
        [](std::int64_t p, std::int64_t q, std::int64_t r, int i, bool makeWhole)
        {
            const std::int64_t power = PowerOfTen(i);
            if (makeWhole)
                r += (power - (p + q + r) % power) % power;
            const double value = DecimalLooking(p, i) + DecimalLooking(q, i) + DecimalLooking(r, i);
            return MeantAs(value, p + q + r, i,
                           std::to_string(p) + " + " + std::to_string(q) + " + " + std::to_string(r) + " e-" +
                               std::to_string(i));
        },
        rc::gen::inRange<std::int64_t>(1, 150000), rc::gen::inRange<std::int64_t>(0, 150000),
        rc::gen::inRange<std::int64_t>(0, 150000), rc::gen::element(0, 1, 2, 3), rc::gen::arbitrary<bool>());
}

// A whole number some doubles away, as a longer computation leaves it: at each distance about the
// bound of the noise and far beyond it, either way. Within the noise it is the whole number meant,
// beyond it a fraction (its millionths left unknown: 1).
rc::Gen<StoredDouble> Neighbour()
{
    return rc::gen::apply(
        [](std::int64_t whole, int steps, bool up)
        {
            double value = double(whole);
            for (int i = 0; i < steps; ++i)
                value = std::nextafter(value, up ? HUGE_VAL : -HUGE_VAL);
            return StoredDouble{value, whole, steps <= kSpreadsheetNoise ? 0 : 1,
                                std::to_string(whole) + (up ? " + " : " - ") + std::to_string(steps) + " ulp"};
        },
        WholePart(), rc::gen::element(0, 1, 2, 3, 4, 5, 6, 10, 100, 999, 1000), rc::gen::arbitrary<bool>());
}

// A real fraction: a whole number and millionths.
rc::Gen<StoredDouble> Fraction()
{
    return rc::gen::apply(
        [](std::int64_t whole, std::int64_t millionths)
        {
            return StoredDouble{DecimalLooking(whole * 1000000 + millionths, 6), whole, millionths,
                                std::to_string(whole) + " + " + std::to_string(millionths) + "e-6"};
        },
        WholePart(), rc::gen::oneOf(rc::gen::element<std::int64_t>(1, 500000, 999999),
                                    rc::gen::inRange<std::int64_t>(1, 1000000)));
}

// The cell's text as the sheet gives a number cell: every digit of the double.
std::string CellText(double value)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}
} // namespace

// Every double a spreadsheet can store in a whole-number column, each kind and each distance from
// a whole number drawn in every run: a whole number meant within the field's range is loaded as
// that number; a real fraction within the range refuses the sheet as not whole, and any other
// number as outside the range. Judged by the decimal worked out in whole numbers and by the test's
// own counting of doubles, never by the loader's reading.
RC_GTEST_PROP(InputSheetLoad, AWholeNumberColumnTakesWhatTheSpreadsheetMeant, ())
{
    constexpr double kLowest = 1.0, kHighest = 500000.0; // the room's length, mm
    const StoredDouble stored = *rc::gen::oneOf(Product(), Sum(), Neighbour(), Fraction());
    const std::string text = CellText(stored.value);
    RC_LOG() << stored.how << " = " << text;
    InputSheet sheet;
    sheet.rows.push_back(RowOf({{InputSheet::Name, "objekt"}}));
    sheet.rows.push_back(RowOf({{InputSheet::Number, "1.01"},
                                {InputSheet::Name, "Pokoj"},
                                {InputSheet::Ti, "20"},
                                {InputSheet::Length, text},
                                {InputSheet::Width, "4000"},
                                {InputSheet::Height, "2600"},
                                {InputSheet::Orientation, "S"}}));
    auto model = std::make_unique<ProjectModel>();
    const HeatLossMessage message = LoadInputSheet(sheet, *model, StoredValues::Checked);
    const bool meantWhole = stored.millionths == 0;
    RC_CLASSIFY(meantWhole, "a whole number meant");
    if (meantWhole && stored.whole >= kLowest && stored.whole <= kHighest)
    {
        RC_ASSERT(message.IsEmpty());
        RC_ASSERT(model->Rooms.count == 2);
        RC_ASSERT(model->Rooms[1].length == stored.whole);
        return;
    }
    const std::string head = "Místnost <1>: Délka místnosti [mm] = " + text;
    if (!meantWhole && stored.value >= kLowest && stored.value <= kHighest)
        RC_ASSERT(message.Text().str() == head + " není celé číslo: údaj se zadává jen v celých číslech !!");
    else
        RC_ASSERT(message.Text().str().rfind(head + " je mimo rozsah", 0) == 0);
}
