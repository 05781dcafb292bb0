#pragma once

#include "platform/dao/JetField.h"
#include "platform/dao/JetValue.h"
#include "platform/dao/Workbook.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace jet
{

// The cells of a table: a sheet's used range, or the range of a defined name.
struct TableRange
{
    int firstRow = 0;
    int rowEnd = 0;
    int firstCol = 0;
    int colEnd = 0;
};

// A range of a sheet seen as a table, as the Excel driver of Jet sees it: the first row names
// the fields, every further row is a record (empty rows too). Field types are guessed from the
// first 8 cells of each column that hold a value, unless the table was created with declared
// types in this session.
class SheetTable
{
public:
    static constexpr int kCellsScanned = 8;

    // A whole sheet (name -1) or the range of the defined name with that index.
    SheetTable(workbook::Workbook& book, int sheet, int name, const std::vector<Field>* declared);

    const std::vector<Field>& Fields() const { return fields_; }
    int RecordCount() const;
    // The range as it is now (rows added through any table of the workbook count).
    TableRange Range() const;
    static TableRange RangeOf(const workbook::Workbook& book, int sheet, int name);
    int FieldIndex(std::string_view name) const;

    // The value of a record's field, converted to the field's type where that loses nothing,
    // else NULL.
    Value Get(int record, int field) const;
    // The value as Get gives it, but in a date column a number as the number it holds and a
    // text as its text: for a reader that wants a number whatever the display format (a date
    // column guessed from a few cells may be a number column to its reader).
    Value GetNumber(int record, int field) const;
    // The field's values in the given records, in their order, as Get (numbers: GetNumber) gives
    // them one by one, handed to take with the index into records. take must not change the table.
    void ForEachValue(const std::vector<int>& records, int field, bool numbers,
                      const std::function<void(int, const Value&)>& take) const;
    // The values of the fields in the given records, a record at a time in their order: each
    // record's values in the order of fields, each as ForEachValue gives it (numbers where
    // numbers says so), handed to take with the index into records. take must not change the
    // table.
    void ForEachRecord(const std::vector<int>& records, const std::vector<int>& fields,
                       const std::vector<bool>& numbers,
                       const std::function<void(int, std::span<const Value>)>& take) const;
    // Stores a value coerced to the field's type; a value that cannot be coerced is stored as
    // it is. NULL and an empty text leave the cell empty.
    void Set(int record, int field, const Value& value);
    // The cell as it is stored: text, number (date, currency by its format), Boolean or NULL.
    Value GetStored(int record, int field) const;
    // The cell as GetStored gives it, but a number as the number it holds whatever its format.
    Value GetStoredNumber(int record, int field) const;
    // Stores a value as it is, without coercion to the field's type.
    void SetStored(int record, int field, const Value& value);
    // The field's cells in the given records as the sheet holds them, in their order, handed to
    // take with the index into records. take must not change the table.
    void ForEachStoredCell(const std::vector<int>& records, int field,
                           const std::function<void(int, const StoredCell&)>& take) const;
    // The cell of a record's field is shown in the number format of this code ("" for its
    // value's own); an empty cell stays as it is.
    void SetFormat(int record, int field, std::string_view format);
    // The cell of a record's field holds the error of this code (#N/A, #DIV/0!).
    void SetError(int record, int field, std::uint8_t code);
    // The cell of a record's field holds the result of this formula (null: of none); an empty
    // cell stays as it is. Set the value first.
    void SetFormula(int record, int field, std::shared_ptr<const workbook::CellFormula> formula);
    // Adds an empty record after the last row of the range; returns its index.
    int AppendRecord();
    // Adds a record for each of source's records, each field of fields (the source's field,
    // this table's field) holding the source's value as stored, a text as carryText gives it, a
    // formula's error as that error, a formula's result with its formula: as AppendRecord, GetStored and SetStored would, record after
    // record, and SetError for an error. Each record added
    // goes into appended as soon as it is there.
    void AppendStoredRecords(const SheetTable& source, const std::vector<int>& records,
                             const std::vector<std::pair<int, int>>& fields,
                             const std::function<std::string_view(std::string_view)>& carryText,
                             std::vector<int>& appended);

    // The field names of a header row (the rules of the Excel driver).
    static std::vector<std::string> HeaderNames(const workbook::Worksheet& sheet, const TableRange& range);
    // The heading cells' texts as they stand.
    static std::vector<std::string> HeaderTexts(const workbook::Worksheet& sheet, const TableRange& range);

private:
    void GuessTypes();
    Value StoredValueOf(const workbook::Cell& cell) const;
    void StoreAt(int row, int col, const Value& value);
    // The field's cells in the given records, in their order, handed to take with the index into
    // records; throws when the table has no such record or field.
    template <class Take> void ForEachCell(const std::vector<int>& records, int field, Take&& take) const;
    // A text into a cell; with pooled, the pool index it went to before (kNotPooled: none yet),
    // taken again, else noted there.
    static constexpr std::uint32_t kNotPooled = 0xFFFFFFFF;
    void StoreTextAt(int row, int col, std::string_view text, std::uint32_t* pooled = nullptr);
    static int RecordsIn(const TableRange& range);
    // The sheet row and column of a record's field, the range taken once; throws when the
    // table has no such record or field.
    std::pair<int, int> CellPlace(int record, int field) const;
    // A cell's value as Get gives it for the field.
    Value ValueOf(const workbook::Cell& cell, int field) const;
    // A cell's value as GetNumber gives it for the field.
    Value NumberOf(const workbook::Cell& cell, int field) const;

    workbook::Workbook& book_;
    workbook::Worksheet& sheet_;
    int name_;
    std::vector<Field> fields_;
    // The fields' types are those the table was created with, not guessed from its cells.
    bool declaredTypes_ = false;
};

} // namespace jet
