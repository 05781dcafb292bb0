#include "heatloss/InputSheetLoader.h"

#include "common/StoredNumbers.h"
#include "heatloss/HeatLossIds.h"
#include "heatloss/InputRanges.h"
#include "heatloss/InputSheet.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

// Walks the rows as the loader does: the current room, wall and opening counters.
class TreeWalk
{
public:
    int room = 0;
    int wall = 0;
    int opening = 0;

    void Enter(int level)
    {
        if (level == InputSheet::RoomLevel)
        {
            ++room;
            wall = 0;
            opening = 0;
        }
        else if (level == InputSheet::WallLevel)
        {
            ++wall;
            opening = 0;
        }
        else if (level == InputSheet::OpeningLevel)
            ++opening;
    }
};

// The level of each row (InputSheet::LevelOf), the building row's too.
std::vector<signed char> LevelsOf(const InputSheet& sheet)
{
    std::vector<signed char> levels(sheet.rows.size());
    for (std::size_t row = 0; row < levels.size(); ++row)
        levels[row] = static_cast<signed char>(sheet.LevelOf(int(row)));
    return levels;
}

// Visits the rows after the building row in order, each with its level, its cells and the walk's
// counters; a visit that returns false ends the walk. False when one did.
template <class Visit>
bool WalkRows(const InputSheet& sheet, const std::vector<signed char>& levels, Visit visit)
{
    TreeWalk walk;
    for (std::size_t row = 1; row < sheet.rows.size(); ++row)
    {
        const int level = levels[row];
        walk.Enter(level);
        if (!visit(level, sheet.rows[row], walk))
            return false;
    }
    return true;
}

template <class Visit> bool WalkRows(const InputSheet& sheet, Visit visit)
{
    return WalkRows(sheet, LevelsOf(sheet), visit);
}

bool FitsModel(const InputSheet& sheet, const std::vector<signed char>& levels)
{
    return WalkRows(sheet, levels,
                    [](int, const InputSheet::Row&, const TreeWalk& walk) {
                        return walk.room < MAX_ROOMS && walk.wall < MAX_WALLS && walk.opening < MAX_OPENINGS;
                    });
}

HeatLossMessage TooLarge()
{
    HeatLossMessage message;
    message.id = IDS_HL_INPUT_TOO_LARGE;
    message.icon = MB_ICONEXCLAMATION;
    return message;
}

HeatLossMessage MissingColumn(InputSheet::Column column)
{
    HeatLossMessage message;
    message.id = IDS_HL_MISSING_COLUMN;
    message.argument = InputSheet::TableName();
    message.details = {InputSheet::ColumnName(column)};
    message.icon = MB_ICONEXCLAMATION;
    return message;
}

// The numbers of a row's cells by column, as the model takes them.
using RowNumbers = std::array<double, InputSheet::ColumnCount>;

// The fields of the cells of a row of each level, by column.
using LevelFields = std::array<std::optional<InputField>, InputSheet::ColumnCount>;
const LevelFields& FieldsOfLevel(int level)
{
    static const std::array<LevelFields, InputSheet::OpeningLevel + 1> fields = []
    {
        std::array<LevelFields, InputSheet::OpeningLevel + 1> all{};
        for (int each = 0; each <= InputSheet::OpeningLevel; ++each)
            for (int column = 0; column < InputSheet::ColumnCount; ++column)
                all[std::size_t(each)][std::size_t(column)] = FieldOfCell(each, column);
        return all;
    }();
    return fields[std::size_t(std::clamp(level, 0, int(InputSheet::OpeningLevel)))];
}

// The first cell of a row of level that holds no number of its field (its digit grouping taken,
// InputRanges.h), a number outside its range or a fraction in a field of whole numbers, with its
// field and fault; ColumnCount when there is none. The numbers of the cells before it, each
// read once, go into numbers as the model takes them.
int CellOutOfRange(const InputSheet::Row& cells, int level, InputField& field, ValueFault& fault,
                   RowNumbers& numbers)
{
    const LevelFields& fields = FieldsOfLevel(level);
    for (int column = 0; column < InputSheet::ColumnCount; ++column)
    {
        const std::optional<InputField>& cellField = fields[std::size_t(column)];
        if (!cellField)
            continue;
        // A formula's error counts as an empty cell: it was named when the sheet was read.
        const std::optional<double> value =
            cells.IsError(column) ? std::optional<double>(0.0) : StoredValue(*cellField, cells[column]);
        if (value && StoredInRange(*cellField, *value))
        {
            numbers[std::size_t(column)] = *value;
            continue;
        }
        field = *cellField;
        fault = *StoredFault(*cellField, cells[column]);
        return column;
    }
    return InputSheet::ColumnCount;
}

// The numbers of a row's cells as the model takes them, read as stored: 0 for a cell that holds
// none.
void StoredNumbers(const InputSheet::Row& cells, int level, RowNumbers& numbers)
{
    const LevelFields& fields = FieldsOfLevel(level);
    for (int column = 0; column < InputSheet::ColumnCount; ++column)
        if (const std::optional<InputField>& cellField = fields[std::size_t(column)])
            numbers[std::size_t(column)] = StoredValueOrZero(*cellField, cells[column]);
}

template <class Number> Number ValueOf(const RowNumbers& numbers, InputSheet::Column column)
{
    return Number(numbers[std::size_t(column)]);
}

void LoadRoom(const InputSheet::Row& cells, const RowNumbers& numbers, RoomTable::Entry& room)
{
    room.number = ModelText(cells[InputSheet::Number], ROOM_TEXT_CHARS);
    room.name = ModelText(cells[InputSheet::Name], ROOM_TEXT_CHARS);
    room.length = ValueOf<int>(numbers, InputSheet::Length);
    room.width = ValueOf<int>(numbers, InputSheet::Width);
    room.height = ValueOf<int>(numbers, InputSheet::Height);
    room.Ti = ValueOf<int>(numbers, InputSheet::Ti);
    room.doors = ValueOf<int>(numbers, InputSheet::Count);
    room.airExchange = ValueOf<int>(numbers, InputSheet::AirExchange);
    room.orientation = ModelText(cells[InputSheet::Orientation], ORIENTATION_CHARS);
}

void LoadWall(const InputSheet::Row& cells, const RowNumbers& numbers, WallTable::Entry& wall)
{
    wall.code = KindCode(cells[InputSheet::Name]);
    wall.length = ValueOf<int>(numbers, InputSheet::Width);
    wall.height = ValueOf<int>(numbers, InputSheet::Height);
    wall.temperatureDifference = ValueOf<int>(numbers, InputSheet::TemperatureDifference);
    wall.U = ValueOf<double>(numbers, InputSheet::U);
}

// The numbers of the cells that carry a field, row after row in column order, as the range
// check read them: the load takes them back in the same order instead of reading the cells again.
class TakenNumbers
{
public:
    TakenNumbers() = default;
    // Room for the numbers of every row of those levels, made at once.
    explicit TakenNumbers(const std::vector<signed char>& levels)
    {
        std::size_t count = 0;
        for (const signed char level : levels)
            count += std::size_t(std::count_if(FieldsOfLevel(level).begin(), FieldsOfLevel(level).end(),
                                               [](const std::optional<InputField>& field) { return field.has_value(); }));
        m_numbers.reserve(count);
    }
    void Add(int level, const RowNumbers& numbers)
    {
        const LevelFields& fields = FieldsOfLevel(level);
        for (std::size_t column = 0; column < fields.size(); ++column)
            if (fields[column])
                m_numbers.push_back(numbers[column]);
    }
    void Next(int level, RowNumbers& numbers)
    {
        const LevelFields& fields = FieldsOfLevel(level);
        for (std::size_t column = 0; column < fields.size(); ++column)
            if (fields[column])
                numbers[column] = m_numbers[m_next++];
    }

private:
    std::vector<double> m_numbers;
    std::size_t m_next = 0;
};

void LoadOpening(const InputSheet::Row& cells, const RowNumbers& numbers, OpeningTable::Entry& opening)
{
    opening.code = KindCode(cells[InputSheet::Name]);
    opening.length = ValueOf<int>(numbers, InputSheet::Width);
    opening.height = ValueOf<int>(numbers, InputSheet::Height);
    opening.i = ValueOf<double>(numbers, InputSheet::I);
    opening.U = ValueOf<double>(numbers, InputSheet::U);
    opening.count = ValueOf<int>(numbers, InputSheet::Count);
    opening.jointLength = ValueOf<int>(numbers, InputSheet::JointLength);
}

CString RoomLine(UINT id, const CString& room)
{
    CString format, line;
    format.LoadString(id);
    line.Format(format, room.GetString());
    return line;
}

// The room as the user knows it: its number, else its name, else its slot.
CString RoomName(const InputSheet::Row& cells, int slot)
{
    for (const InputSheet::Column column : {InputSheet::Number, InputSheet::Name})
        if (InputSheet::IsFilled(cells[column]))
        {
            CString name = cells[column];
            return name.Trim();
        }
    CString name;
    name.Format("<%d>", slot);
    return name;
}

// A line for each room row without a number in "Délka" or in "TeplotaM"; the first 20 and "…".
std::vector<CString> IncompleteRoomLines(const InputSheet& sheet, const std::vector<signed char>& levels)
{
    constexpr std::size_t kMostLines = 20;
    std::vector<CString> lines;
    WalkRows(sheet, levels,
             [&lines](int level, const InputSheet::Row& cells, const TreeWalk& walk)
             {
                 if (level != InputSheet::RoomLevel)
                     return true;
                 const CString room = RoomName(cells, walk.room);
                 if (!InputSheet::StartsWithNumber(cells[InputSheet::Length]))
                     lines.push_back(RoomLine(IDS_HL_ROOM_WITHOUT_LENGTH, room));
                 if (!InputSheet::StartsWithNumber(cells[InputSheet::Ti]))
                     lines.push_back(RoomLine(IDS_HL_ROOM_WITHOUT_TEMPERATURE, room));
                 return true;
             });
    if (lines.size() > kMostLines)
    {
        lines.resize(kMostLines);
        lines.push_back("…");
    }
    return lines;
}

// One message of id naming each room without its length or temperature; empty when there is none.
HeatLossMessage IncompleteRoomsMessage(const InputSheet& sheet, const std::vector<signed char>& levels,
                                       UINT id)
{
    const std::vector<CString> lines = IncompleteRoomLines(sheet, levels);
    HeatLossMessage message;
    if (lines.empty())
        return message;
    message.id = id;
    for (const CString& line : lines)
    {
        if (!message.argument.IsEmpty())
            message.argument += "\n";
        message.argument += line;
    }
    message.icon = MB_ICONEXCLAMATION;
    return message;
}
} // namespace

HeatLossMessage IncompleteRooms(const InputSheet& sheet)
{
    HeatLossMessage message = IncompleteRoomsMessage(sheet, LevelsOf(sheet), IDS_HL_INCOMPLETE_ROOMS);
    if (message.IsEmpty())
        return message;
    message.captionId = IDS_HL_CAPTION_WARNING;
    message.warning = true;
    return message;
}

HeatLossMessage RoomsNotComputable(const InputSheet& sheet)
{
    return IncompleteRoomsMessage(sheet, LevelsOf(sheet), IDS_HL_ROOMS_NOT_COMPUTABLE);
}

namespace
{
// The first cell that holds no number of its field or one outside its range, as
// FirstStoredValueOutOfRange names it; the numbers of the cells before it go into taken.
HeatLossMessage FirstOutOfRange(const InputSheet& sheet, const std::vector<signed char>& levels,
                                TakenNumbers& taken)
{
    HeatLossMessage message;
    WalkRows(sheet, levels,
             [&message, &taken](int level, const InputSheet::Row& cells, const TreeWalk& walk)
             {
                 InputField field;
                 ValueFault fault;
                 RowNumbers numbers{};
                 const int column = CellOutOfRange(cells, level, field, fault, numbers);
                 if (column == InputSheet::ColumnCount)
                 {
                     taken.Add(level, numbers);
                     return true;
                 }
                 if (level == InputSheet::RoomLevel)
                     message = RoomValueRefused(fault, field, VisibleStoredText(cells[column]), walk.room);
                 else if (level == InputSheet::WallLevel)
                     message = WallValueRefused(fault, field, VisibleStoredText(cells[column]), walk.wall, walk.room);
                 else
                     message =
                         OpeningValueRefused(fault, field, VisibleStoredText(cells[column]), walk.opening, walk.wall, walk.room);
                 return false;
             });
    return message;
}
} // namespace

HeatLossMessage FirstStoredValueOutOfRange(const InputSheet& sheet)
{
    TakenNumbers taken;
    return FirstOutOfRange(sheet, LevelsOf(sheet), taken);
}

namespace
{
// A room's air exchange written with decimals ("0,5" in an older project) that its field takes
// rounded as the room dialog stores it; none for a whole number (one a spreadsheet's arithmetic
// left a few units in the last place off is one too), a text that is no number and a value whose
// rounding leaves the range, which the range check judges.
std::optional<CString> RoundedAirExchange(const CString& cell)
{
    int whole = 0;
    if (InputSheet::IsPlainWholeNumber(cell, whole))
        return std::nullopt;
    const std::optional<double> value = NumberText::ReadTyped(cell.str());
    if (!value || NumberText::WholeNumberOf(*value))
        return std::nullopt;
    const CString rounded(NumberText::FormatReal("%.0f", *value));
    const std::optional<double> taken = NumberText::ReadTyped(rounded.str());
    if (!taken || !StoredInRange(InputField::RoomAirExchange, *taken))
        return std::nullopt;
    return rounded;
}

struct RoundedCell
{
    int row;
    CString rounded;
};

std::vector<RoundedCell> RoundedAirExchanges(const InputSheet& sheet, const std::vector<signed char>& levels)
{
    std::vector<RoundedCell> cells;
    for (int row = 1; row < int(sheet.rows.size()); ++row)
        if (levels[std::size_t(row)] == InputSheet::RoomLevel)
            if (std::optional<CString> rounded = RoundedAirExchange(sheet.rows[row][InputSheet::AirExchange]))
                cells.push_back({row, std::move(*rounded)});
    return cells;
}

// Each cell that carries a field is read once: the range check keeps the numbers it read for the
// load.
HeatLossMessage LoadTaken(const InputSheet& sheet, const std::vector<signed char>& levels,
                          ProjectModel& model, StoredValues values)
{
    if (const InputSheet::Column missing = sheet.FirstMissingColumn(); missing != InputSheet::ColumnCount)
        return MissingColumn(missing);
    if (!FitsModel(sheet, levels))
        return TooLarge();
    TakenNumbers taken(levels);
    if (values == StoredValues::Checked)
    {
        HeatLossMessage refused = FirstOutOfRange(sheet, levels, taken);
        if (refused.IsEmpty())
            refused = IncompleteRoomsMessage(sheet, levels, IDS_HL_ROOMS_NOT_COMPUTABLE);
        if (!refused.IsEmpty())
            return refused;
    }
    model.Rooms.count = 1;
    WalkRows(sheet, levels,
             [&model, &taken, values](int level, const InputSheet::Row& cells, const TreeWalk& walk)
             {
                 RowNumbers numbers{};
                 if (values == StoredValues::Checked)
                     taken.Next(level, numbers);
                 else
                     StoredNumbers(cells, level, numbers);
                 if (level == InputSheet::RoomLevel)
                 {
                     LoadRoom(cells, numbers, model.Rooms[walk.room]);
                     model.Rooms[walk.room].wallCount = 1;
                     model.Walls.At(walk.room, 0).openingCount = 1;
                     model.Rooms.count = walk.room + 1;
                 }
                 else if (level == InputSheet::WallLevel)
                 {
                     LoadWall(cells, numbers, model.Walls.At(walk.room, walk.wall));
                     model.Rooms[walk.room].wallCount = walk.wall + 1;
                     model.Walls.At(walk.room, walk.wall).openingCount = 1;
                 }
                 else if (level == InputSheet::OpeningLevel)
                 {
                     LoadOpening(cells, numbers, model.Openings.At(walk.room, walk.wall, walk.opening));
                     model.Walls.At(walk.room, walk.wall).openingCount = walk.opening + 1;
                 }
                 return true;
             });
    return HeatLossMessage();
}

// Writes each rounded air exchange into its cell; one warning names them.
HeatLossMessage TakeRounded(InputSheet& sheet, const std::vector<signed char>& levels,
                            const std::vector<RoundedCell>& cells)
{
    HeatLossMessage message;
    if (cells.empty())
        return message;
    CString format;
    format.LoadString(IDS_HL_AIR_EXCHANGE_ROUNDED_ROOM);
    int room = 0;
    std::size_t next = 0;
    for (int row = 1; row < int(sheet.rows.size()) && next < cells.size(); ++row)
    {
        if (levels[std::size_t(row)] != InputSheet::RoomLevel)
            continue;
        ++room;
        if (cells[next].row != row)
            continue;
        CString written = sheet.rows[row][InputSheet::AirExchange];
        written.Trim();
        constexpr std::size_t kMostLines = 20;
        CString line;
        line.Format(format, RoomName(sheet.rows[row], room).GetString(), written.GetString(),
                    cells[next].rounded.GetString());
        if (next > kMostLines)
            line.Empty();
        else if (next == kMostLines)
            line = "…";
        if (!line.IsEmpty())
        {
            if (!message.argument.IsEmpty())
                message.argument += "\n";
            message.argument += line;
        }
        sheet.rows[row][InputSheet::AirExchange] = cells[next++].rounded;
    }
    message.id = IDS_HL_AIR_EXCHANGE_ROUNDED;
    message.captionId = IDS_HL_CAPTION_WARNING;
    message.icon = MB_ICONEXCLAMATION;
    message.warning = true;
    return message;
}
} // namespace

HeatLossMessage FirstRefusedValue(const InputSheet& sheet)
{
    const std::vector<signed char> levels = LevelsOf(sheet);
    const std::vector<RoundedCell> rounded = RoundedAirExchanges(sheet, levels);
    TakenNumbers numbers;
    if (rounded.empty())
        return FirstOutOfRange(sheet, levels, numbers);
    InputSheet taken = sheet;
    TakeRounded(taken, levels, rounded);
    return FirstOutOfRange(taken, levels, numbers);
}

HeatLossMessage TakeAirExchangeFractions(InputSheet& sheet)
{
    const std::vector<signed char> levels = LevelsOf(sheet);
    return TakeRounded(sheet, levels, RoundedAirExchanges(sheet, levels));
}

HeatLossMessage LoadInputSheet(const InputSheet& sheet, ProjectModel& model, StoredValues values)
{
    // A rounded air exchange leaves every row's level as it was.
    const std::vector<signed char> levels = LevelsOf(sheet);
    const std::vector<RoundedCell> rounded = RoundedAirExchanges(sheet, levels);
    if (rounded.empty())
        return LoadTaken(sheet, levels, model, values);
    InputSheet taken = sheet;
    const HeatLossMessage told = TakeRounded(taken, levels, rounded);
    const HeatLossMessage refused = LoadTaken(taken, levels, model, values);
    return refused.IsEmpty() ? told : refused;
}

HeatLossMessage LoadInputSheet(CData& data, ProjectModel& model)
{
    InputSheet sheet;
    sheet.Read(data);
    return LoadInputSheet(sheet, model);
}

HeatLossMessage LoadInputSheet(const CString& workbookPath, ProjectModel& model, StoredValues values)
{
    InputSheet sheet;
    const HeatLossMessage message = sheet.ReadWorkbook(workbookPath);
    return message.IsEmpty() ? LoadInputSheet(sheet, model, values) : message;
}
