/*
 * Holds one allowed range per input field, checks typed and stored values against it, and builds
 * the messages that refuse a value. Each field's entry in kRanges sits at the index of its enum
 * value, so lookups index the table directly. Typed values must lie strictly within the range,
 * while stored values may also be 0. Messages are assembled by picking one id set for the fault
 * and one member of it for the place (typed, room, wall, opening). FirstValueOutOfRange walks the
 * header, then each room with its walls and their openings, and stops at the first value outside
 * its range.
 */
#include "heatloss/InputRanges.h"

#include "heatloss/HeatLossIds.h"
#include "heatloss/InputSheet.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserLocale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace
{

// One row of the range table: the whole flag drives IsWholeNumber and how RangeValueText formats a
// value of the field.
struct FieldRange
{
    InputField field;
    InputRange range;
    bool whole; // a whole number
};

// Lengths in mm, temperatures in °C and K, U in W/(m²·K), i in the unit of its field. The
// lowest U and i are the least that their fields show (three decimals). In the order of the
// fields, so that a field finds its range by its value.
constexpr FieldRange kRanges[] = {
    {InputField::RoomLength, {1, 500000}, true},
    {InputField::RoomWidth, {1, 500000}, true},
    {InputField::RoomHeight, {1, 100000}, true},
    {InputField::RoomTi, {-50, 100}, true},
    {InputField::RoomDoors, {0, 1000}, true},
    {InputField::RoomAirExchange, {0, 10000000}, true},
    {InputField::WallLength, {1, 500000}, true},
    {InputField::WallHeight, {1, 500000}, true},
    {InputField::WallTemperatureDifference, {-160, 160}, true},
    {InputField::WallU, {0.001, 20}, false},
    {InputField::OpeningLength, {1, 100000}, true},
    {InputField::OpeningHeight, {1, 100000}, true},
    {InputField::OpeningCount, {1, 1000}, true},
    {InputField::OpeningU, {0.001, 20}, false},
    {InputField::OpeningI, {0.001, 100}, false},
    {InputField::OpeningJointLength, {1, 1000000}, true},
    {InputField::OutdoorTemperature, {-60, 30}, true},
    {InputField::BuildingNumber, {1, 100}, true},
    {InputField::HeatingUpSurcharge, {0, 1}, false},
    {InputField::RoomAirChangeRate, {0, 1000}, false},
    {InputField::WallNeighbourTemperature, {-60, 100}, true},
};

// Proves at compile time that entry i of kRanges is field i, which Find relies on to index without
// searching.
constexpr bool InFieldOrder()
{
    for (std::size_t i = 0; i < std::size(kRanges); ++i)
        if (kRanges[i].field != InputField(i))
            return false;
    return true;
}
// Adding a field to the enum without a range at the matching position, or reordering either list,
// stops the build.
static_assert(InFieldOrder() && std::size(kRanges) == std::size_t(InputField::WallNeighbourTemperature) + 1,
              "one range for every field, in the order of the fields");

// Looks up a field by its enum value as an array index, which the static_assert above guarantees
// is the field's own entry.
constexpr const FieldRange& Find(InputField field)
{
    return kRanges[std::size_t(field)];
}

// Within the range (a value that is not finite never is).
bool Fits(InputField field, double value)
{
    const InputRange range = Find(field).range;
    // Both bounds are inclusive, e.g. RoomTi accepts 100 but refuses 100.5, and WallU refuses
    // 0.0005 because it is below 0.001.
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

// 0 (not given) or within the range.
bool StoredFits(InputField field, double value)
{
    // 0 passes even where the range starts above it, e.g. RoomLength 0 or OpeningCount 0, so
    // values that were not given are left to the calculation's own checks.
    return value == 0.0 || Fits(field, value);
}

CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The string ids of the messages of a fault: typed, and of a room, a wall or an opening.
struct FaultIds
{
    UINT typed;
    UINT room;
    UINT wall;
    UINT opening;
};

// Each set holds the message id for one fault, one member per place where the value can occur.
constexpr FaultIds kOutOfRangeIds{IDS_HL_TYPED_OUT_OF_RANGE, IDS_HL_ROOM_VALUE_OUT_OF_RANGE,
                                  IDS_HL_WALL_VALUE_OUT_OF_RANGE, IDS_HL_OPENING_VALUE_OUT_OF_RANGE};
constexpr FaultIds kNotWholeIds{IDS_HL_TYPED_NOT_WHOLE, IDS_HL_ROOM_VALUE_NOT_WHOLE, IDS_HL_WALL_VALUE_NOT_WHOLE,
                                IDS_HL_OPENING_VALUE_NOT_WHOLE};
constexpr FaultIds kNotANumberIds{IDS_HL_TYPED_NOT_A_NUMBER, IDS_HL_ROOM_VALUE_NOT_A_NUMBER,
                                  IDS_HL_WALL_VALUE_NOT_A_NUMBER, IDS_HL_OPENING_VALUE_NOT_A_NUMBER};

// The message that names the field and the value as written: the range after it where the value
// is out of range.
HeatLossMessage FieldMessage(UINT id, ValueFault fault, InputField field, const CString& valueText,
                             std::vector<long> slots)
{
    HeatLossMessage message;
    message.id = id;
    message.numbers = std::move(slots);
    // The field's name is the string at IDS_HL_FIELD_FIRST plus the enum value, so those string
    // ids must follow the enum order.
    message.argument = Loaded(IDS_HL_FIELD_FIRST + UINT(field));
    message.details = {valueText};
    // Only an out-of-range fault appends low and high after the value, so the other messages carry
    // a single detail.
    if (fault == ValueFault::OutOfRange)
    {
        const InputRange range = RangeOf(field);
        message.details.push_back(RangeValueText(field, range.low));
        message.details.push_back(RangeValueText(field, range.high));
    }
    return message;
}

HeatLossMessage Refused(ValueFault fault, UINT FaultIds::*which, InputField field, const CString& valueText,
                        std::vector<long> slots)
{
    // Any fault other than NotWhole or NotANumber uses the range ids. The member pointer then
    // picks the place, e.g. NotWhole with &FaultIds::wall gives IDS_HL_WALL_VALUE_NOT_WHOLE.
    const FaultIds& ids = fault == ValueFault::NotWhole      ? kNotWholeIds
                          : fault == ValueFault::NotANumber ? kNotANumberIds
                                                            : kOutOfRangeIds;
    return FieldMessage(ids.*which, fault, field, valueText, std::move(slots));
}

// A message about a value typed: a warning.
HeatLossMessage AsTyped(HeatLossMessage message)
{
    // Typed values get a warning caption and icon; messages about the model keep the defaults.
    message.captionId = IDS_HL_CAPTION_WARNING;
    message.icon = MB_ICONEXCLAMATION;
    return message;
}

struct FieldValue
{
    InputField field;
    double value;
};

// The values of an element in the order its messages name them, handed to visit(field, value)
// until it answers false; false then.
template <class Visit> bool VisitValues(const RoomTable::Entry& room, Visit visit)
{
    // The && chain stops at the first visit that returns false, so this order decides which value
    // a message names when several are outside.
    return visit(InputField::RoomLength, room.length) && visit(InputField::RoomWidth, room.width) &&
           visit(InputField::RoomHeight, room.height) && visit(InputField::RoomTi, room.Ti) &&
           visit(InputField::RoomDoors, room.doors) && visit(InputField::RoomAirExchange, room.airExchange);
}

template <class Visit> bool VisitValues(const WallTable::Entry& wall, Visit visit)
{
    return visit(InputField::WallLength, wall.length) && visit(InputField::WallHeight, wall.height) &&
           visit(InputField::WallTemperatureDifference, wall.temperatureDifference) &&
           visit(InputField::WallU, wall.U);
}

template <class Visit> bool VisitValues(const OpeningTable::Entry& opening, Visit visit)
{
    return visit(InputField::OpeningLength, opening.length) && visit(InputField::OpeningHeight, opening.height) &&
           visit(InputField::OpeningCount, opening.count) && visit(InputField::OpeningU, opening.U) &&
           visit(InputField::OpeningI, opening.i) && visit(InputField::OpeningJointLength, opening.jointLength);
}

template <class Visit> bool VisitValues(const ProjectHeader& header, Visit visit)
{
    // Only Te, B and p2 are checked; the two fields that exist only in dialogs are never visited
    // here.
    return visit(InputField::OutdoorTemperature, header.Te) && visit(InputField::BuildingNumber, header.B) &&
           visit(InputField::HeatingUpSurcharge, header.p2);
}

// The first value of the element outside its range, none when every one fits: nothing is made
// for the values that fit.
template <class Element> std::optional<FieldValue> FirstOutside(const Element& element)
{
    std::optional<FieldValue> outside;
    VisitValues(element,
                [&outside](InputField field, double value)
                {
                    // Uses the stored rule, so a 0 in the model is never reported.
                    if (StoredFits(field, value))
                        return true;
                    outside = FieldValue{field, value};
                    return false;
                });
    return outside;
}

CString ValueText(const FieldValue& value)
{
    return RangeValueText(value.field, value.value);
}

int SlotEnd(int count, int capacity)
{
    // The callers loop from slot 1 while the slot is below this end. For example, a count of 3
    // visits slots 1 and 2, a count of 0 or 1 visits none, and a count above capacity stops at
    // capacity − 1.
    return std::clamp(count, 1, capacity);
}

// The first value of the room, of its walls and of their openings outside its range: the
// room's own, then wall by wall the wall's and its openings'.
HeatLossMessage RoomValuesOutOfRange(const ProjectModel& model, int r)
{
    // The room's own values are checked before any wall, and each wall before its openings.
    if (const auto outside = FirstOutside(model.Rooms[r]))
        return RoomValueOutOfRange(outside->field, ValueText(*outside), r);
    for (int w = 1; w < SlotEnd(model.Rooms[r].wallCount, MAX_WALLS); ++w)
    {
        const WallTable::Entry& wall = model.Walls.At(r, w);
        if (const auto outside = FirstOutside(wall))
            return WallValueOutOfRange(outside->field, ValueText(*outside), w, r);
        for (int o = 1; o < SlotEnd(wall.openingCount, MAX_OPENINGS); ++o)
            if (const auto outside = FirstOutside(model.Openings.At(r, w, o)))
                return OpeningValueOutOfRange(outside->field, ValueText(*outside), o, w, r);
    }
    // An empty message means every value of this room, its walls and their openings fits.
    return HeatLossMessage();
}

} // namespace

InputRange RangeOf(InputField field)
{
    return Find(field).range;
}

namespace
{
using CellFields = std::array<std::array<std::optional<InputField>, InputSheet::ColumnCount>, InputSheet::OpeningLevel + 1>;

// The field of every cell by the row's level and the sheet's column.
constexpr CellFields MakeCellFields()
{
    using C = InputSheet::Column;
    using F = InputField;
    // The level of the row, the column of the sheet, and the field that this cell holds.
    struct Cell
    {
        int level;
        C column;
        F field;
    };
    // The same column can mean different fields by level: Count is a room's doors or an opening's
    // count, and Width is a wall's or opening's length.
    constexpr Cell cells[] = {
        {InputSheet::RoomLevel, C::Ti, F::RoomTi},
        {InputSheet::RoomLevel, C::Length, F::RoomLength},
        {InputSheet::RoomLevel, C::Width, F::RoomWidth},
        {InputSheet::RoomLevel, C::Height, F::RoomHeight},
        {InputSheet::RoomLevel, C::Count, F::RoomDoors},
        {InputSheet::RoomLevel, C::AirExchange, F::RoomAirExchange},
        {InputSheet::WallLevel, C::Width, F::WallLength},
        {InputSheet::WallLevel, C::Height, F::WallHeight},
        {InputSheet::WallLevel, C::TemperatureDifference, F::WallTemperatureDifference},
        {InputSheet::WallLevel, C::U, F::WallU},
        {InputSheet::OpeningLevel, C::Width, F::OpeningLength},
        {InputSheet::OpeningLevel, C::Height, F::OpeningHeight},
        {InputSheet::OpeningLevel, C::Count, F::OpeningCount},
        {InputSheet::OpeningLevel, C::U, F::OpeningU},
        {InputSheet::OpeningLevel, C::I, F::OpeningI},
        {InputSheet::OpeningLevel, C::JointLength, F::OpeningJointLength},
    };
    // Cells not listed, and the whole building level and unused index 0, stay nullopt.
    CellFields fields{};
    for (const Cell& cell : cells)
        fields[std::size_t(cell.level)][std::size_t(cell.column)] = cell.field;
    return fields;
}

// Built once at compile time, so FieldOfCell does no work beyond indexing.
constexpr CellFields kCellFields = MakeCellFields();
} // namespace

std::optional<InputField> FieldOfCell(int level, int column)
{
    // Levels or columns outside the table give nullopt instead of indexing past it.
    if (level < 0 || level >= int(kCellFields.size()) || column < 0 || column >= InputSheet::ColumnCount)
        return std::nullopt;
    return kCellFields[std::size_t(level)][std::size_t(column)];
}

bool IsWholeNumber(InputField field)
{
    return Find(field).whole;
}

bool TypedInRange(InputField field, double value)
{
    return Fits(field, value);
}

bool StoredInRange(InputField field, double value)
{
    return StoredFits(field, value);
}

CString RangeValueText(InputField field, double value)
{
    // A value that is not finite is formatted without the user's decimal separator.
    if (!std::isfinite(value))
        return CString(NumberText::FormatReal("%g", value));
    // Whole fields use "%.0f" so large bounds print in full, e.g. 1000000 stays "1000000" where
    // "%g" would give "1e+06". Decimal fields use "%g", e.g. 0.001.
    return CString(NumberText::FormatReal(IsWholeNumber(field) ? "%.0f" : "%g", value,
                                          UserLocale::Current().decimalSeparator));
}

HeatLossMessage TypedOutOfRange(InputField field, const CString& valueText)
{
    return TypedRefused(ValueFault::OutOfRange, field, valueText);
}

HeatLossMessage RoomValueOutOfRange(InputField field, const CString& valueText, long room)
{
    return RoomValueRefused(ValueFault::OutOfRange, field, valueText, room);
}

HeatLossMessage WallValueOutOfRange(InputField field, const CString& valueText, long wall, long room)
{
    return WallValueRefused(ValueFault::OutOfRange, field, valueText, wall, room);
}

HeatLossMessage OpeningValueOutOfRange(InputField field, const CString& valueText, long opening, long wall,
                                       long room)
{
    return OpeningValueRefused(ValueFault::OutOfRange, field, valueText, opening, wall, room);
}

HeatLossMessage HeaderValueOutOfRange(InputField field, const CString& valueText)
{
    // Header messages have no slot numbers and get no warning caption; only the icon is set.
    HeatLossMessage message =
        FieldMessage(IDS_HL_HEADER_VALUE_OUT_OF_RANGE, ValueFault::OutOfRange, field, valueText, {});
    message.icon = MB_ICONEXCLAMATION;
    return message;
}

HeatLossMessage TypedNotWhole(InputField field, const CString& valueText)
{
    return TypedRefused(ValueFault::NotWhole, field, valueText);
}

HeatLossMessage TypedRefused(ValueFault fault, InputField field, const CString& valueText)
{
    // Typed values name no element, so they carry no slots.
    return AsTyped(Refused(fault, &FaultIds::typed, field, valueText, {}));
}

HeatLossMessage RoomValueRefused(ValueFault fault, InputField field, const CString& valueText, long room)
{
    // A room message carries the room slot.
    return Refused(fault, &FaultIds::room, field, valueText, {room});
}

HeatLossMessage WallValueRefused(ValueFault fault, InputField field, const CString& valueText, long wall, long room)
{
    // Slots are given innermost first: wall, then room.
    return Refused(fault, &FaultIds::wall, field, valueText, {wall, room});
}

HeatLossMessage OpeningValueRefused(ValueFault fault, InputField field, const CString& valueText, long opening,
                                    long wall, long room)
{
    // Slots run opening, wall, room, matching the calculation's own messages.
    return Refused(fault, &FaultIds::opening, field, valueText, {opening, wall, room});
}

HeatLossMessage FirstValueOutOfRange(const ProjectModel& model)
{
    // The header is checked before any room, so a bad Te, B or p2 is reported even when rooms also
    // hold bad values.
    if (const auto headerOutside = FirstOutside(model.Header))
        return HeaderValueOutOfRange(headerOutside->field, ValueText(*headerOutside));
    // Rooms start at slot 1 and stop before SlotEnd, in the same way as walls and openings.
    for (int r = 1; r < SlotEnd(model.Rooms.count, MAX_ROOMS); ++r)
        if (HeatLossMessage message = RoomValuesOutOfRange(model, r); !message.IsEmpty())
            return message;
    // An empty message means no checked value of the model is outside its range.
    return HeatLossMessage();
}
