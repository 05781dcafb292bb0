#pragma once

#include "platform/dao/JetField.h"
#include "platform/dao/JetValue.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jet
{

// The rows of an opened query as a dynaset: membership and order are fixed when it opens;
// rows are addressed by position 0..Count()-1; values are read and written through to the table.
class Recordset
{
public:
    virtual ~Recordset() = default;
    virtual const std::vector<Field>& Fields() const = 0;
    virtual int Count() const = 0;
    virtual bool IsUpdatable() const = 0;
    virtual Value Get(int position, int field) = 0;
    virtual void Set(int position, int field, const Value& value) = 0;
    // The value as Get gives it, but a date as the number it is stored as: for a reader that
    // wants a number whatever the display format.
    virtual Value GetNumber(int position, int field)
    {
        Value value = Get(position, field);
        if (value.kind == Value::Kind::Date)
            value.kind = Value::Kind::Number;
        return value;
    }
    // The field's value in every row from the first on, as Get (numbers: GetNumber) gives them
    // one by one, handed to take with the row's position. take must not change the set.
    virtual void ForEachValue(int field, bool numbers, const std::function<void(int, const Value&)>& take)
    {
        const int count = Count();
        for (int position = 0; position < count; ++position)
            take(position, numbers ? GetNumber(position, field) : Get(position, field));
    }
    // The values of the fields in every row from the first on, a row at a time: each row's
    // values in the order of fields, each as ForEachValue gives it (numbers where numbers says
    // so), handed to take with the row's position. take must not change the set.
    virtual void ForEachRecord(const std::vector<int>& fields, const std::vector<bool>& numbers,
                               const std::function<void(int, std::span<const Value>)>& take)
    {
        std::vector<Value> values(fields.size());
        const int count = Count();
        for (int position = 0; position < count; ++position)
        {
            for (std::size_t at = 0; at < fields.size(); ++at)
                values[at] = numbers[at] ? GetNumber(position, fields[at]) : Get(position, fields[at]);
            take(position, values);
        }
    }
    // The value as the file holds it, whatever the field's type (a text in a number column
    // stays a text), and writing such a value back without coercion: a copy made of these
    // keeps every value as it was.
    virtual Value GetStored(int position, int field) = 0;
    virtual void SetStored(int position, int field, const Value& value) = 0;
    // The value as GetStored gives it, but a number shown as a date as the number it is stored as:
    // for a reader that wants a number whatever the display format.
    virtual Value GetStoredNumber(int position, int field)
    {
        Value value = GetStored(position, field);
        if (value.kind == Value::Kind::Date)
            value.kind = Value::Kind::Number;
        return value;
    }
    // The field's cells in every row from the first on as a workbook holds them, handed to take
    // with the row's position; false, with nothing handed, where the rows lie in no workbook.
    // take must not change the set.
    virtual bool ForEachStoredCell(int, const std::function<void(int, const StoredCell&)>&) { return false; }
    // The cell of the row's field as ForEachStoredCell hands it; false, with nothing handed, where
    // the rows lie in no workbook.
    virtual bool StoredCellAt(int, int, const std::function<void(const StoredCell&)>&) { return false; }
    // The cell of the row's field, once written, is shown in the number format of this code (""
    // for its value's own); nothing where the rows lie in no workbook.
    virtual void SetFormat(int, int, std::string_view) {}
    // The cell of the row's field holds the error of this code (#N/A, #DIV/0!); false where the
    // rows lie in no workbook.
    virtual bool SetError(int, int, std::uint8_t) { return false; }
    // The cell of the row's field, once written, holds the result of this formula (null: of
    // none); nothing where the rows lie in no workbook.
    virtual void SetFormula(int, int, std::shared_ptr<const workbook::CellFormula>) {}
    // Adds an empty row to the table and to the end of the set; returns its position.
    virtual int Append() = 0;
    // Adds a row for each row of source at positions, its fields 0..fields-1 holding the
    // source's values as stored, a text as carryText gives it: Append, then GetStored and
    // SetStored field after field. Returns the position of the last row added.
    using TextCarry = std::function<std::string_view(std::string_view)>;
    virtual int AppendStored(Recordset& source, const std::vector<int>& positions, int fields,
                             const TextCarry& carryText)
    {
        int position = -1;
        for (const int from : positions)
        {
            position = Append();
            for (int field = 0; field < fields; ++field)
            {
                Value value = source.GetStored(from, field);
                if (value.kind == Value::Kind::Text)
                    value.text = std::string(carryText(value.text));
                SetStored(position, field, value);
            }
        }
        return position;
    }
    // Positions of the rows that meet an SQL condition, in ascending order.
    virtual std::vector<int> Matching(const std::string& criteria) = 0;
    // A value that names a row for as long as the set is open (its bookmark).
    virtual int BookmarkOf(int position) const { return position; }
    virtual int PositionOf(int bookmark) const { return bookmark; }
};

} // namespace jet
