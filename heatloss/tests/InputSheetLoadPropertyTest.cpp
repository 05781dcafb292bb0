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

#include <climits>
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
        for (const CString& cell : row)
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
