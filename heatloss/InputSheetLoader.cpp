#include "heatloss/InputSheetLoader.h"

#include "heatloss/HeatLossIds.h"
#include "heatloss/InputRanges.h"
#include "heatloss/InputSheet.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"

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

// Visits the rows after the building row in order, each with its level, its cells and the walk's
// counters; a visit that returns false ends the walk. False when one did.
template <class Visit>
bool WalkRows(const InputSheet& sheet, Visit visit)
{
    TreeWalk walk;
    for (int row = 1; row < int(sheet.rows.size()); ++row)
    {
        const int level = sheet.LevelOf(row);
        walk.Enter(level);
        if (!visit(level, sheet.rows[row], walk))
            return false;
    }
    return true;
}

bool FitsModel(const InputSheet& sheet)
{
    return WalkRows(sheet, [](int, const InputSheet::Row&, const TreeWalk& walk)
                    { return walk.room < MAX_ROOMS && walk.wall < MAX_WALLS && walk.opening < MAX_OPENINGS; });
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

// The first cell of a row of level that holds no number of its field (its digit grouping taken,
// InputRanges.h), a number outside its range or a fraction in a field of whole numbers, with its
// field and fault; ColumnCount when there is none.
int CellOutOfRange(const InputSheet::Row& cells, int level, InputField& field, ValueFault& fault)
{
    for (int column = 0; column < InputSheet::ColumnCount; ++column)
    {
        const std::optional<InputField> cellField = FieldOfCell(level, column);
        if (!cellField)
            continue;
        if (const std::optional<ValueFault> cellFault = StoredFault(*cellField, cells[column]))
        {
            field = *cellField;
            fault = *cellFault;
            return column;
        }
    }
    return InputSheet::ColumnCount;
}

// The number of the cell of a row of level as the model takes it; 0 for a cell that holds none.
template <class Number> Number ValueOf(const InputSheet::Row& cells, int level, InputSheet::Column column)
{
    return Number(StoredValueOrZero(*FieldOfCell(level, column), cells[column]));
}

void LoadRoom(const InputSheet::Row& cells, RoomTable::Entry& room)
{
    constexpr int level = InputSheet::RoomLevel;
    room.number = ModelText(cells[InputSheet::Number], ROOM_TEXT_CHARS);
    room.name = ModelText(cells[InputSheet::Name], ROOM_TEXT_CHARS);
    room.length = ValueOf<int>(cells, level, InputSheet::Length);
    room.width = ValueOf<int>(cells, level, InputSheet::Width);
    room.height = ValueOf<int>(cells, level, InputSheet::Height);
    room.Ti = ValueOf<int>(cells, level, InputSheet::Ti);
    room.doors = ValueOf<int>(cells, level, InputSheet::Count);
    room.airExchange = ValueOf<int>(cells, level, InputSheet::AirExchange);
    room.orientation = ModelText(cells[InputSheet::Orientation], ORIENTATION_CHARS);
}

void LoadWall(const InputSheet::Row& cells, WallTable::Entry& wall)
{
    constexpr int level = InputSheet::WallLevel;
    wall.code = KindCode(cells[InputSheet::Name]);
    wall.length = ValueOf<int>(cells, level, InputSheet::Width);
    wall.height = ValueOf<int>(cells, level, InputSheet::Height);
    wall.temperatureDifference = ValueOf<int>(cells, level, InputSheet::TemperatureDifference);
    wall.U = ValueOf<double>(cells, level, InputSheet::U);
}

void LoadOpening(const InputSheet::Row& cells, OpeningTable::Entry& opening)
{
    constexpr int level = InputSheet::OpeningLevel;
    opening.code = KindCode(cells[InputSheet::Name]);
    opening.length = ValueOf<int>(cells, level, InputSheet::Width);
    opening.height = ValueOf<int>(cells, level, InputSheet::Height);
    opening.i = ValueOf<double>(cells, level, InputSheet::I);
    opening.U = ValueOf<double>(cells, level, InputSheet::U);
    opening.count = ValueOf<int>(cells, level, InputSheet::Count);
    opening.jointLength = ValueOf<int>(cells, level, InputSheet::JointLength);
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
std::vector<CString> IncompleteRoomLines(const InputSheet& sheet)
{
    constexpr std::size_t kMostLines = 20;
    std::vector<CString> lines;
    WalkRows(sheet,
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
HeatLossMessage IncompleteRoomsMessage(const InputSheet& sheet, UINT id)
{
    const std::vector<CString> lines = IncompleteRoomLines(sheet);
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
    HeatLossMessage message = IncompleteRoomsMessage(sheet, IDS_HL_INCOMPLETE_ROOMS);
    if (message.IsEmpty())
        return message;
    message.captionId = IDS_HL_CAPTION_WARNING;
    message.warning = true;
    return message;
}

HeatLossMessage RoomsNotComputable(const InputSheet& sheet)
{
    return IncompleteRoomsMessage(sheet, IDS_HL_ROOMS_NOT_COMPUTABLE);
}

HeatLossMessage FirstStoredValueOutOfRange(const InputSheet& sheet)
{
    HeatLossMessage message;
    WalkRows(sheet,
             [&message](int level, const InputSheet::Row& cells, const TreeWalk& walk)
             {
                 InputField field;
                 ValueFault fault;
                 const int column = CellOutOfRange(cells, level, field, fault);
                 if (column == InputSheet::ColumnCount)
                     return true;
                 if (level == InputSheet::RoomLevel)
                     message = RoomValueRefused(fault, field, cells[column], walk.room);
                 else if (level == InputSheet::WallLevel)
                     message = WallValueRefused(fault, field, cells[column], walk.wall, walk.room);
                 else
                     message = OpeningValueRefused(fault, field, cells[column], walk.opening, walk.wall, walk.room);
                 return false;
             });
    return message;
}

namespace
{
// A room's air exchange written with decimals ("0,5" in an older project) that its field takes
// rounded as the room dialog stores it; none for a whole number, a text that is no number and
// a value whose rounding leaves the range, which the range check judges.
std::optional<CString> RoundedAirExchange(const CString& cell)
{
    int whole = 0;
    if (InputSheet::IsPlainWholeNumber(cell, whole))
        return std::nullopt;
    const std::optional<double> value = TypedNumber(cell.str());
    if (!value || std::trunc(*value) == *value)
        return std::nullopt;
    const CString rounded(NumberText::FormatReal("%.0f", *value));
    const std::optional<double> taken = TypedNumber(rounded.str());
    if (!taken || !StoredInRange(InputField::RoomAirExchange, *taken))
        return std::nullopt;
    return rounded;
}

struct RoundedCell
{
    int row;
    CString rounded;
};

std::vector<RoundedCell> RoundedAirExchanges(const InputSheet& sheet)
{
    std::vector<RoundedCell> cells;
    for (int row = 1; row < int(sheet.rows.size()); ++row)
        if (sheet.LevelOf(row) == InputSheet::RoomLevel)
            if (std::optional<CString> rounded = RoundedAirExchange(sheet.rows[row][InputSheet::AirExchange]))
                cells.push_back({row, std::move(*rounded)});
    return cells;
}

HeatLossMessage LoadTaken(const InputSheet& sheet, ProjectModel& model, StoredValues values)
{
    if (const InputSheet::Column missing = sheet.FirstMissingColumn(); missing != InputSheet::ColumnCount)
        return MissingColumn(missing);
    if (!FitsModel(sheet))
        return TooLarge();
    if (values == StoredValues::Checked)
        for (HeatLossMessage refused : {FirstStoredValueOutOfRange(sheet), RoomsNotComputable(sheet)})
            if (!refused.IsEmpty())
                return refused;
    model.Rooms.count = 1;
    WalkRows(sheet,
             [&model](int level, const InputSheet::Row& cells, const TreeWalk& walk)
             {
                 if (level == InputSheet::RoomLevel)
                 {
                     LoadRoom(cells, model.Rooms[walk.room]);
                     model.Rooms[walk.room].wallCount = 1;
                     model.Walls.At(walk.room, 0).openingCount = 1;
                     model.Rooms.count = walk.room + 1;
                 }
                 else if (level == InputSheet::WallLevel)
                 {
                     LoadWall(cells, model.Walls.At(walk.room, walk.wall));
                     model.Rooms[walk.room].wallCount = walk.wall + 1;
                     model.Walls.At(walk.room, walk.wall).openingCount = 1;
                 }
                 else if (level == InputSheet::OpeningLevel)
                 {
                     LoadOpening(cells, model.Openings.At(walk.room, walk.wall, walk.opening));
                     model.Walls.At(walk.room, walk.wall).openingCount = walk.opening + 1;
                 }
                 return true;
             });
    return HeatLossMessage();
}
} // namespace

HeatLossMessage TakeAirExchangeFractions(InputSheet& sheet)
{
    const std::vector<RoundedCell> cells = RoundedAirExchanges(sheet);
    HeatLossMessage message;
    if (cells.empty())
        return message;
    CString format;
    format.LoadString(IDS_HL_AIR_EXCHANGE_ROUNDED_ROOM);
    int room = 0;
    std::size_t next = 0;
    for (int row = 1; row < int(sheet.rows.size()) && next < cells.size(); ++row)
    {
        if (sheet.LevelOf(row) != InputSheet::RoomLevel)
            continue;
        ++room;
        if (cells[next].row != row)
            continue;
        CString& cell = sheet.rows[row][InputSheet::AirExchange];
        CString written = cell;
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
        cell = cells[next++].rounded;
    }
    message.id = IDS_HL_AIR_EXCHANGE_ROUNDED;
    message.captionId = IDS_HL_CAPTION_WARNING;
    message.icon = MB_ICONEXCLAMATION;
    message.warning = true;
    return message;
}

HeatLossMessage LoadInputSheet(const InputSheet& sheet, ProjectModel& model, StoredValues values)
{
    if (RoundedAirExchanges(sheet).empty())
        return LoadTaken(sheet, model, values);
    InputSheet taken = sheet;
    const HeatLossMessage told = TakeAirExchangeFractions(taken);
    const HeatLossMessage refused = LoadTaken(taken, model, values);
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
