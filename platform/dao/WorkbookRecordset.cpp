/*
 * Presents a query's rows over one workbook table as a Recordset. A position indexes records_,
 * whose entries are record numbers in the table, and a field index goes through fieldMap_ to a
 * table column. Every read and write first resolves both through Record and TableField, which
 * throw JetError on out-of-range input, then forwards to the SheetTable built in the constructor.
 * Writes also need the recordset to be updatable, and they touch the session's document only after
 * the table call returns. Appends add records at the end of records_, so new rows become the last
 * positions.
 */
#include "platform/dao/WorkbookRecordset.h"

#include "platform/dao/JetError.h"

#include <algorithm>

namespace jet
{

WorkbookRecordset::WorkbookRecordset(std::shared_ptr<WorkbookSession> session, WorkbookSession::QueryRows rows,
                                     bool updatable)
    : session_(std::move(session)), table_(std::move(rows.table)), records_(std::move(rows.records)),
      fieldMap_(std::move(rows.fields)), updatable_(updatable)
{
    // The SheetTable must exist before fields_ is filled, because fields_ is copied from its
    // Fields(); with fieldMap_ {3, 0}, fields_ becomes {table field 3, table field 0}, in the
    // query's column order.
    sheetTable_ = std::make_unique<SheetTable>(session_->TableOf(table_));
    for (int index : fieldMap_)
        fields_.push_back(sheetTable_->Fields()[index]);
}

SheetTable& WorkbookRecordset::Table()
{
    return *sheetTable_;
}

int WorkbookRecordset::Record(int position) const
{
    // Valid positions are 0..Count()-1; with 5 records, position 5 or -1 throws the
    // no-current-record error.
    if (position < 0 || position >= Count())
        throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
    return records_[position];
}

int WorkbookRecordset::TableField(int field) const
{
    // Field indexes are checked against the query's columns, not the table's, so a column that the
    // query left out cannot be reached.
    if (field < 0 || field >= static_cast<int>(fieldMap_.size()))
        throw JetError(kErrFieldNotFound, "Sloupec č. " + std::to_string(field) + " v tabulce není.");
    return fieldMap_[field];
}

Value WorkbookRecordset::Get(int position, int field)
{
    return Table().Get(Record(position), TableField(field));
}

Value WorkbookRecordset::GetNumber(int position, int field)
{
    return Table().GetNumber(Record(position), TableField(field));
}

void WorkbookRecordset::ForEachValue(int field, bool numbers, const std::function<void(int, const Value&)>& take)
{
    // The whole records_ list is passed, so the table visits only this query's records, in the
    // recordset's order.
    Table().ForEachValue(records_, TableField(field), numbers, take);
}

void WorkbookRecordset::ForEachRecord(const std::vector<int>& fields, const std::vector<bool>& numbers,
                                      const std::function<void(int, std::span<const Value>)>& take)
{
    // Every field is mapped before the table is called, so an invalid field throws before any
    // record is visited.
    std::vector<int> tableFields;
    tableFields.reserve(fields.size());
    for (const int field : fields)
        tableFields.push_back(TableField(field));
    Table().ForEachRecord(records_, tableFields, numbers, take);
}

void WorkbookRecordset::Set(int position, int field, const Value& value)
{
    // The updatable check comes first, so a read-only recordset reports not-updatable even for a
    // bad position or field.
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nebo objekt nelze aktualizovat: je otevřen jen pro čtení.");
    Table().Set(Record(position), TableField(field), value);
    // Touch runs only after Set returns; if the table throws, the document is not marked changed.
    session_->Document().Touch();
}

Value WorkbookRecordset::GetStored(int position, int field)
{
    return Table().GetStored(Record(position), TableField(field));
}

Value WorkbookRecordset::GetStoredNumber(int position, int field)
{
    return Table().GetStoredNumber(Record(position), TableField(field));
}

void WorkbookRecordset::SetStored(int position, int field, const Value& value)
{
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nebo objekt nelze aktualizovat: je otevřen jen pro čtení.");
    Table().SetStored(Record(position), TableField(field), value);
    session_->Document().Touch();
}

bool WorkbookRecordset::ForEachStoredCell(int field, const std::function<void(int, const StoredCell&)>& take)
{
    Table().ForEachStoredCell(records_, TableField(field), take);
    // Returns true on every path that does not throw.
    return true;
}

bool WorkbookRecordset::StoredCellAt(int position, int field, const std::function<void(const StoredCell&)>& take)
{
    // A one-record list reuses the table's per-field walk; the index it passes is dropped.
    Table().ForEachStoredCell({Record(position)}, TableField(field), [&take](int, const StoredCell& cell) { take(cell); });
    return true;
}

bool WorkbookRecordset::SetError(int position, int field, std::uint8_t code)
{
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nebo objekt nelze aktualizovat: je otevřen jen pro čtení.");
    Table().SetError(Record(position), TableField(field), code);
    session_->Document().Touch();
    return true;
}

void WorkbookRecordset::SetFormula(int position, int field, std::shared_ptr<const workbook::CellFormula> formula)
{
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nebo objekt nelze aktualizovat: je otevřen jen pro čtení.");
    Table().SetFormula(Record(position), TableField(field), std::move(formula));
    session_->Document().Touch();
}

void WorkbookRecordset::SetFormat(int position, int field, std::string_view format)
{
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nebo objekt nelze aktualizovat: je otevřen jen pro čtení.");
    Table().SetFormat(Record(position), TableField(field), format);
    session_->Document().Touch();
}

int WorkbookRecordset::Append()
{
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nebo objekt nelze aktualizovat: je otevřen jen pro čtení.");
    // The new record number goes at the end of records_, so with 4 records before the call the new
    // row is at position 4.
    records_.push_back(Table().AppendRecord());
    session_->Document().Touch();
    return Count() - 1;
}

// Rows of another workbook table go over cell by cell inside the engine.
int WorkbookRecordset::AppendStored(Recordset& source, const std::vector<int>& positions, int fields,
                                    const TextCarry& carryText)
{
    // The cell-by-cell copy needs a workbook source, an updatable target, a field count that both
    // recordsets have, and every position inside the source.
    auto* from = dynamic_cast<WorkbookRecordset*>(&source);
    const bool cellwise = from && updatable_ && fields >= 0 && fields <= static_cast<int>(fields_.size()) &&
                          fields <= static_cast<int>(from->fields_.size()) &&
                          std::all_of(positions.begin(), positions.end(),
                                      [from](int position) { return position >= 0 && position < from->Count(); });
    if (!cellwise)
        return Recordset::AppendStored(source, positions, fields, carryText);
    std::vector<int> records;
    records.reserve(positions.size());
    // Source positions become the source table's record numbers.
    for (const int position : positions)
        records.push_back(from->records_[position]);
    std::vector<std::pair<int, int>> fieldPairs;
    // Field i of both recordsets pairs the source table column with the target table column, for
    // the first `fields` fields.
    for (int field = 0; field < fields; ++field)
        fieldPairs.emplace_back(from->fieldMap_[field], fieldMap_[field]);
    const std::size_t before = records_.size();
    try
    {
        // records_ is passed to receive the appended record numbers; its size before the call is
        // how appended rows are detected.
        Table().AppendStoredRecords(from->Table(), records, fieldPairs, carryText, records_);
    }
    catch (...)
    {
        // Rows appended before a failure stay in records_, so the document is touched before the
        // exception is rethrown.
        if (records_.size() > before)
            session_->Document().Touch();
        throw;
    }
    if (records_.size() == before)
        return -1;
    session_->Document().Touch();
    return Count() - 1;
}

std::vector<int> WorkbookRecordset::Matching(const std::string& criteria)
{
    const std::vector<int> records = session_->Matching(table_, criteria);
    std::vector<int> positions;
    for (int position = 0; position < Count(); ++position)
        if (std::binary_search(records.begin(), records.end(), records_[position]))
            positions.push_back(position);
    return positions;
}

} // namespace jet
