#include "heatloss/BulkChange.h"

#include "heatloss/InputRanges.h"
#include "heatloss/InputSheet.h"
#include "heatloss/ModelCapacity.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/TypedNumber.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <optional>

namespace
{
bool IsColumn(const CString& name, InputSheet::Column column)
{
    return name == InputSheet::ColumnName(column);
}

// A whole number, or a number, by the rule of every number field (TypedNumber.h).
bool IsWhole(const CString& text)
{
    return NumberText::ReadTypedWithin(text.str(), {-HUGE_VAL, HUGE_VAL, true}).has_value();
}

bool IsDecimal(const CString& text)
{
    return NumberText::ReadTyped(text.str()).has_value();
}

// Characters of a UTF-8 text (bytes that do not continue a character).
int CharactersOf(const CString& text)
{
    int count = 0;
    for (unsigned char byte : text.str())
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    return count;
}
} // namespace

bool BulkCondition::IsNumeric() const
{
    return !value.IsEmpty() && value.str().find_first_not_of("+-.,0123456789") == std::string::npos;
}

namespace
{
// A number compared by a condition: 0 for an empty text, none for a text that is not wholly one.
std::optional<double> ComparedNumber(const CString& text)
{
    if (NumberText::WithoutGrouping(text.str()).empty())
        return 0.0;
    return NumberText::ReadTyped(text.str());
}
} // namespace

bool BulkCondition::Holds(const CString& cell) const
{
    if (!IsNumeric())
        return cell == value;
    const std::optional<double> leftNumber = ComparedNumber(cell);
    const std::optional<double> rightNumber = ComparedNumber(value);
    if (!leftNumber || !rightNumber)
        return false;
    const double left = *leftNumber;
    const double right = *rightNumber;
    switch (op)
    {
    case 0: return left < right;
    case 1: return left <= right;
    case 2: return left == right;
    case 3: return left >= right;
    case 4: return left > right;
    default: return false;
    }
}

namespace
{
// Whether text fits a column of numbers; none for the other columns.
std::optional<bool> FitsNumberColumn(const CString& name, const CString& text)
{
    using C = InputSheet::Column;
    for (C column : {C::Ti, C::Length, C::Width, C::Height, C::Count, C::AirExchange, C::TemperatureDifference,
                     C::JointLength})
        if (IsColumn(name, column))
            return IsWhole(text);
    if (IsColumn(name, C::U) || IsColumn(name, C::I))
        return IsDecimal(text);
    return std::nullopt;
}
} // namespace

CString BulkValueText(const CString& name, const CString& text)
{
    const CString plain = NumberText::WithoutGrouping(text.str());
    return FitsNumberColumn(name, plain).value_or(false) ? plain : text;
}

bool BulkValueFits(const CString& name, int level, const CString& text)
{
    using C = InputSheet::Column;
    if (const std::optional<bool> fits = FitsNumberColumn(name, text))
        return *fits;
    if (IsColumn(name, C::Name))
        return CharactersOf(text) <= (level == InputSheet::RoomLevel ? ROOM_TEXT_CHARS : KIND_CODE_CHARS);
    if (IsColumn(name, C::Number))
        return CharactersOf(text) <= ROOM_TEXT_CHARS;
    if (IsColumn(name, C::Orientation))
        return CharactersOf(text) <= ORIENTATION_CHARS;
    return true;
}

namespace
{
// The model's number that a column sets in a row of level; none for texts and for columns the
// model does not take.
std::optional<InputField> FieldOfColumn(const CString& name, int level)
{
    for (int column = 0; column < InputSheet::ColumnCount; ++column)
        if (IsColumn(name, InputSheet::Column(column)))
            return FieldOfCell(level, column);
    return std::nullopt;
}
} // namespace

namespace
{
// The field's message for text when it is refused for the fault; empty otherwise and for a column
// that sets no number of the model.
HeatLossMessage BulkRefusal(const CString& name, int level, const CString& text, ValueFault fault)
{
    const std::optional<InputField> field = FieldOfColumn(name, level);
    if (!field || TypedFault(*field, text.str()) != fault)
        return HeatLossMessage();
    return TypedRefused(fault, *field, text);
}
} // namespace

HeatLossMessage BulkValueOutOfRange(const CString& name, int level, const CString& text)
{
    return BulkRefusal(name, level, text, ValueFault::OutOfRange);
}

HeatLossMessage BulkValueNotWhole(const CString& name, int level, const CString& text)
{
    return BulkRefusal(name, level, text, ValueFault::NotWhole);
}

void ApplyBulkValue(ProjectModel& model, int level, const InputCursor& at, const CString& name, const CString& text)
{
    using C = InputSheet::Column;
    // The model takes what the grid's cell says, as the input sheet's load reads it.
    const std::optional<InputField> field = FieldOfColumn(name, level);
    const double decimal = field ? StoredValueOrZero(*field, text) : 0.0;
    const int whole = field && IsWholeNumber(*field) ? int(decimal) : 0; // within the integers there
    if (level == InputSheet::RoomLevel)
    {
        auto& room = model.Rooms[at.room];
        if (IsColumn(name, C::Number))
            room.number = text;
        else if (IsColumn(name, C::Name))
            room.name = text;
        else if (IsColumn(name, C::Ti))
            model.SetRoomTemperature(at.room, whole);
        else if (IsColumn(name, C::Length))
            room.length = whole;
        else if (IsColumn(name, C::Width))
            room.width = whole;
        else if (IsColumn(name, C::Height))
            room.height = whole;
        else if (IsColumn(name, C::Count))
            room.doors = whole;
        else if (IsColumn(name, C::AirExchange))
            room.airExchange = whole;
        else if (IsColumn(name, C::Orientation))
            room.orientation = text;
    }
    else if (level == InputSheet::WallLevel)
    {
        auto& wall = model.Walls.At(at.room, at.wall);
        if (IsColumn(name, C::Name) && CharactersOf(text) <= KIND_CODE_CHARS)
            wall.code = text;
        else if (IsColumn(name, C::Width))
            wall.length = whole;
        else if (IsColumn(name, C::Height))
            wall.height = whole;
        else if (IsColumn(name, C::TemperatureDifference))
            wall.temperatureDifference = whole;
        else if (IsColumn(name, C::U))
            wall.U = decimal;
    }
    else if (level == InputSheet::OpeningLevel)
    {
        auto& opening = model.Openings.At(at.room, at.wall, at.opening);
        if (IsColumn(name, C::Name) && CharactersOf(text) <= KIND_CODE_CHARS)
            opening.code = text;
        else if (IsColumn(name, C::Width))
            opening.length = whole;
        else if (IsColumn(name, C::Height))
            opening.height = whole;
        else if (IsColumn(name, C::Count))
            opening.count = whole;
        else if (IsColumn(name, C::U))
            opening.U = decimal;
        else if (IsColumn(name, C::I))
            opening.i = decimal;
        else if (IsColumn(name, C::JointLength))
            opening.jointLength = whole;
    }
}
