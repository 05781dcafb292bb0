/*
 * Declares a Recordset over one workbook table: positions map to table records, fields map to
 * table columns, and writes are allowed only when it is constructed as updatable.
 */
#pragma once

#include "platform/dao/JetRecordset.h"
#include "platform/dao/WorkbookSession.h"

#include <memory>

namespace jet
{

// The rows of a query on a workbook table: each position names a record of the table.
class WorkbookRecordset : public Recordset
{
public:
    // rows supplies the table, the record numbers and the field map; the constructor moves them
    // into this object.
    WorkbookRecordset(std::shared_ptr<WorkbookSession> session, WorkbookSession::QueryRows rows, bool updatable);

    const std::vector<Field>& Fields() const override { return fields_; }
    // The count is the number of query records, not the number of table rows.
    int Count() const override { return static_cast<int>(records_.size()); }
    bool IsUpdatable() const override { return updatable_; }
    Value Get(int position, int field) override;
    Value GetNumber(int position, int field) override;
    void ForEachValue(int field, bool numbers, const std::function<void(int, const Value&)>& take) override;
    void ForEachRecord(const std::vector<int>& fields, const std::vector<bool>& numbers,
                       const std::function<void(int, std::span<const Value>)>& take) override;
    void Set(int position, int field, const Value& value) override;
    Value GetStored(int position, int field) override;
    Value GetStoredNumber(int position, int field) override;
    void SetStored(int position, int field, const Value& value) override;
    bool ForEachStoredCell(int field, const std::function<void(int, const StoredCell&)>& take) override;
    bool StoredCellAt(int position, int field, const std::function<void(const StoredCell&)>& take) override;
    void SetFormat(int position, int field, std::string_view format) override;
    bool SetError(int position, int field, std::uint8_t code) override;
    void SetFormula(int position, int field, std::shared_ptr<const workbook::CellFormula> formula) override;
    int Append() override;
    int AppendStored(Recordset& source, const std::vector<int>& positions, int fields,
                     const TextCarry& carryText) override;
    std::vector<int> Matching(const std::string& criteria) override;

private:
    // The table view is built once in the constructor and reused by every call.
    SheetTable& Table();
    int Record(int position) const;
    int TableField(int field) const;

    std::shared_ptr<WorkbookSession> session_;
    WorkbookSession::TableRef table_;
    // Table record numbers, indexed by recordset position.
    std::vector<int> records_;
    // Table column index for each recordset field.
    std::vector<int> fieldMap_;
    // Table field descriptions, in the order of fieldMap_.
    std::vector<Field> fields_;
    std::unique_ptr<SheetTable> sheetTable_;
    bool updatable_;
};

} // namespace jet
