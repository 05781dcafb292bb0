/*
 * Serves the rows of a query on one table, each known by its rowid, and reads and writes the file
 * on demand. Get and GetStored go through Read, which answers from a block of whole rows. The
 * block is fetched by one range query and doubles in size while positions are read one after
 * another. ForEachValue instead reads every field of the whole set in one ordered query and hands
 * the columns out one field at a time. Both caches keep the change count they were read at and are
 * read again once SqliteChangeCount differs. Writes go cell by cell through UPDATE statements
 * keyed by rowid, and Matching filters positions through a translated criteria query.
 */
#include "platform/dao/SqliteRecordset.h"

#include "platform/dao/JetConvert.h"
#include "platform/dao/JetError.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/SqliteValue.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace jet
{

SqliteRecordset::SqliteRecordset(std::shared_ptr<sqlite3> db, std::string table, std::vector<Field> tableFields,
                                 std::vector<int> fieldMap, std::vector<std::int64_t> rowids, bool updatable,
                                 std::function<std::string(const std::string&)> translateCriteria)
    : db_(std::move(db)), table_(std::move(table)), tableFields_(std::move(tableFields)),
      fieldMap_(std::move(fieldMap)), rowids_(std::move(rowids)), updatable_(updatable),
      translateCriteria_(std::move(translateCriteria))
{
    // Each entry of fieldMap_ must index tableFields_; fields_ copies the table field of each
    // column in the set's order.
    for (int index : fieldMap_)
        fields_.push_back(tableFields_[index]);
}

std::int64_t SqliteRecordset::RowId(int position) const
{
    if (position < 0 || position >= Count())
        throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
    return rowids_[position];
}

// A field number is a column of the set, and fieldMap_ turns it into the table's field. For
// example, fieldMap_ {2, 0} makes column 1 the table's first field.
const Field& SqliteRecordset::TableField(int field) const
{
    if (field < 0 || field >= static_cast<int>(fieldMap_.size()))
        throw JetError(kErrFieldNotFound, "Sloupec č. " + std::to_string(field) + " v tabulce není.");
    return tableFields_[fieldMap_[field]];
}

Value SqliteRecordset::Get(int position, int field)
{
    // Get converts each cell to its field's type; GetStored keeps text stored in a non-text column
    // as text, as ReadBlock reads it.
    return Read(position, field, false);
}

Value SqliteRecordset::GetStored(int position, int field)
{
    return Read(position, field, true);
}

void SqliteRecordset::Set(int position, int field, const Value& value)
{
    Write(position, field, CoerceValue(value, TableField(field).type));
}

void SqliteRecordset::SetStored(int position, int field, const Value& value)
{
    RequireStorable(value);
    // RequireStorable runs first, and then an empty text is written as Null.
    Write(position, field, value.kind == Value::Kind::Text && value.text.empty() ? Value::Null() : value);
}

SqliteRecordset::~SqliteRecordset() = default;

namespace
{
// Caps the rows of one block and, times four, the rowid spread a block may cover.
constexpr int kLargestBlock = 64;
}

Value SqliteRecordset::Read(int position, int field, bool stored)
{
    // Both checks throw before any cache is touched, so a bad position or field never starts a
    // read.
    TableField(field);
    RowId(position);
    const bool inBlock = position >= blockFirst_ && position < blockFirst_ + static_cast<int>(block_.size());
    // A block is reused only for the same mode and while the change count is still the one it was
    // read at.
    if (!inBlock || blockStored_ != stored || blockChanges_ != SqliteChangeCount())
        ReadBlock(position, stored);
    const std::size_t row = static_cast<std::size_t>(position - blockFirst_);
    // A row listed in the set but missing from the table shows up only here, when one of its cells
    // is asked for.
    if (!blockFound_[row])
        throw JetError(kErrNoCurrentRecord, "Záznam byl mezitím odstraněn.");
    return block_[row][static_cast<std::size_t>(field)];
}

std::vector<std::int64_t> SqliteRecordset::BlockRowIds(int position) const
{
    const int end = std::min(Count(), position + blockRows_);
    std::vector<std::int64_t> rowids(rowids_.begin() + position, rowids_.begin() + end);
    const auto [low, high] = std::minmax_element(rowids.begin(), rowids.end());
    // ReadBlock sizes a vector by this spread. For example, rowids 10, 12 and 300 span 290, which
    // is at least 256, so only rowid 10 is read. Read checked the position, so the list is never
    // empty.
    if (*high - *low >= 4 * kLargestBlock)
        rowids.resize(1);
    return rowids;
}

void SqliteRecordset::ReadBlock(int position, bool stored)
{
    const std::uint64_t changes = SqliteChangeCount();
    const bool readingOn = changes == blockChanges_ && blockStored_ == stored &&
                           position == blockFirst_ + static_cast<int>(block_.size());
    // Reading on from the block's end doubles the block (1, 2, 4, up to 64 rows); any other jump,
    // mode switch or change starts again at one row.
    blockRows_ = readingOn ? std::min(2 * blockRows_, kLargestBlock) : 1;
    block_.clear();
    blockFound_.clear();
    sqlite3* db = db_.get();
    // The range statement is prepared once and kept for the set's life; each read binds new bounds
    // to it.
    if (!rangeStatement_)
    {
        std::string sql = "SELECT rowid";
        for (const Field& field : fields_)
            sql += ", " + QuotedIdentifier(field.name);
        sql += " FROM " + QuotedIdentifier(table_) + " WHERE rowid BETWEEN ? AND ?";
        auto statement = std::make_unique<SqliteStatement>();
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement->stmt, nullptr) !=
            SQLITE_OK)
            ThrowSqlError(db, sql);
        rangeStatement_ = std::move(statement);
    }
    sqlite3_stmt* statement = rangeStatement_->stmt;
    // Reset at once after the rows: a statement left stepping would hold the file's read lock.
    struct Reset
    {
        sqlite3_stmt* statement;
        ~Reset() { sqlite3_reset(statement); }
    } reset{statement};
    const std::vector<std::int64_t> rowids = BlockRowIds(position);
    const auto [low, high] = std::minmax_element(rowids.begin(), rowids.end());
    const std::int64_t first = *low;
    sqlite3_bind_int64(statement, 1, first);
    sqlite3_bind_int64(statement, 2, *high);
    // There are at most 256 slots, one per rowid between the bounds. Table rows inside the range
    // but outside the set are read and left unused.
    std::vector<std::vector<Value>> byRowId(static_cast<std::size_t>(*high - first + 1));
    std::vector<bool> found(byRowId.size());
    for (int step; (step = sqlite3_step(statement)) != SQLITE_DONE;)
    {
        if (step != SQLITE_ROW)
            ThrowSqlError(db, sqlite3_sql(statement));
        // BETWEEN keeps the rowid within the bounds, so the slot always lies inside byRowId.
        const std::size_t slot = static_cast<std::size_t>(sqlite3_column_int64(statement, 0) - first);
        std::vector<Value>& values = byRowId[slot];
        values.reserve(fields_.size());
        for (std::size_t i = 0; i < fields_.size(); ++i)
        {
            const int column = static_cast<int>(i) + 1;
            // As stored, a text stays a text in any column.
            const bool text = stored && sqlite3_column_type(statement, column) == SQLITE_TEXT;
            values.push_back(ColumnValue(statement, column, text ? kText : fields_[i].type));
        }
        found[slot] = true;
    }
    // Each row's values move into the block; a row named twice is copied from the block.
    std::vector<int> placed(byRowId.size(), -1);
    for (const std::int64_t rowid : rowids)
    {
        const std::size_t slot = static_cast<std::size_t>(rowid - first);
        // A rowid can stand at more than one position. The second position gets a copy, because
        // the first one took the moved values.
        if (placed[slot] >= 0)
        {
            std::vector<Value> again = block_[static_cast<std::size_t>(placed[slot])];
            block_.push_back(std::move(again));
        }
        else
        {
            placed[slot] = static_cast<int>(block_.size());
            block_.push_back(std::move(byRowId[slot]));
        }
        blockFound_.push_back(found[slot]);
    }
    blockFirst_ = position;
    blockStored_ = stored;
    blockChanges_ = changes;
}

void SqliteRecordset::ForEachValue(int field, bool numbers, const std::function<void(int, const Value&)>& take)
{
    TableField(field);
    if (rowids_.empty())
        return;
    // Widely scattered rows fall back to the base class. For example, 10 rows among rowids 1 to
    // 1000 span 999, which is not below 4*10+64 = 104.
    const auto [low, high] = std::minmax_element(rowids_.begin(), rowids_.end());
    if (*high - *low >= 4 * std::int64_t(rowids_.size()) + kLargestBlock)
        return Recordset::ForEachValue(field, numbers, take);
    const std::size_t index = static_cast<std::size_t>(field);
    // The columns are read again when none were read, when this field was already handed out, or
    // after a change.
    if (columnWaits_.size() != fields_.size() || !columnWaits_[index] || columnsChanges_ != SqliteChangeCount())
        ReadColumns(*low, *high);
    // The column is moved out and marked as taken, so a second pass over the same field reads
    // every column anew.
    const ValueColumn column = std::exchange(columns_[index], ValueColumn());
    columnWaits_[index] = false;
    Value value;
    for (int position = 0; position < Count(); ++position)
    {
        column.Get(static_cast<std::size_t>(slotOf_[static_cast<std::size_t>(position)]), value);
        // With numbers set, a date comes as its number.
        if (numbers && value.kind == Value::Kind::Date)
            value.kind = Value::Kind::Number;
        take(position, value);
    }
}

void SqliteRecordset::ReadColumns(std::int64_t lowest, std::int64_t highest)
{
    const std::uint64_t changes = SqliteChangeCount();
    columns_.clear();
    columnWaits_.clear();
    std::string sql = "SELECT rowid";
    for (const Field& field : fields_)
        sql += ", " + QuotedIdentifier(field.name);
    // Unlike the block statement, this one is built on each call and orders by rowid for the merge
    // below.
    sql += " FROM " + QuotedIdentifier(table_) + " WHERE rowid BETWEEN ? AND ? ORDER BY rowid";
    SqliteStatement statement;
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement.stmt, nullptr) != SQLITE_OK)
        ThrowSqlError(db_.get(), sql);
    sqlite3_bind_int64(statement.stmt, 1, lowest);
    sqlite3_bind_int64(statement.stmt, 2, highest);
    // The positions in the order of their rowids meet the rows as the query gives them.
    std::vector<int> byRowId(rowids_.size());
    std::iota(byRowId.begin(), byRowId.end(), 0);
    if (!std::is_sorted(rowids_.begin(), rowids_.end()))
        std::stable_sort(byRowId.begin(), byRowId.end(), [&](int a, int b) { return rowids_[a] < rowids_[b]; });
    // The columns keep each row read once, in rowid order; a position finds its row by its slot.
    std::vector<ValueColumn> columns(fields_.size());
    for (ValueColumn& column : columns)
        column.Reserve(rowids_.size());
    std::vector<int> slotOf(rowids_.size());
    std::size_t next = 0;
    int slot = 0;
    // The loop stops as soon as every position has its row, without stepping further.
    for (int step; next < byRowId.size() && (step = sqlite3_step(statement.stmt)) != SQLITE_DONE;)
    {
        if (step != SQLITE_ROW)
            ThrowSqlError(db_.get(), sql);
        const std::int64_t rowid = sqlite3_column_int64(statement.stmt, 0);
        // Rows in the range that are not in the set are skipped.
        if (rowid < rowids_[byRowId[next]])
            continue;
        // A higher rowid means the wanted row is gone, so the loop ends and the check below
        // throws.
        if (rowid > rowids_[byRowId[next]])
            break;
        // Positions that share a rowid share one slot. For example, rowids_ {5, 3, 5} give byRowId
        // {1, 0, 2}, so position 1 gets slot 0 and positions 0 and 2 get slot 1.
        for (; next < byRowId.size() && rowids_[byRowId[next]] == rowid; ++next)
            slotOf[static_cast<std::size_t>(byRowId[next])] = slot;
        ++slot;
        for (std::size_t i = 0; i < fields_.size(); ++i)
            columns[i].Append(ColumnValue(statement.stmt, static_cast<int>(i) + 1, fields_[i].type));
    }
    if (next < byRowId.size())
        throw JetError(kErrNoCurrentRecord, "Záznam byl mezitím odstraněn.");
    // The cache is replaced only after a complete read. A throw leaves columns_ and columnWaits_
    // empty, so the next call reads again.
    columns_ = std::move(columns);
    slotOf_ = std::move(slotOf);
    columnWaits_.assign(fields_.size(), true);
    columnsChanges_ = changes;
}

void SqliteRecordset::Write(int position, int field, const Value& value)
{
    // The change is noted before the updatable check, so it is noted even when the set refuses the
    // write.
    NoteSqliteChange();
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nelze měnit: je otevřena jen pro čtení.");
    const Field& f = TableField(field);
    const std::int64_t rowid = RowId(position);
    const std::string sql =
        "UPDATE " + QuotedIdentifier(table_) + " SET " + QuotedIdentifier(f.name) + " = ? WHERE rowid = ?";
    SqliteStatement statement;
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement.stmt, nullptr) != SQLITE_OK)
        ThrowSqlError(db_.get(), sql);
    BindValue(statement.stmt, 1, value);
    sqlite3_bind_int64(statement.stmt, 2, rowid);
    // An UPDATE that matches no row still ends in SQLITE_DONE, so a row deleted meanwhile raises
    // no error here.
    if (sqlite3_step(statement.stmt) != SQLITE_DONE)
        ThrowSqlError(db_.get(), sql);
}

int SqliteRecordset::Append()
{
    if (!updatable_)
        throw JetError(kErrNotUpdatable, "Databázi nelze měnit: je otevřena jen pro čtení.");
    NoteSqliteChange();
    const std::string sql = "INSERT INTO " + QuotedIdentifier(table_) + " DEFAULT VALUES";
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowSqlError(db_.get(), sql);
    // The new row always takes the next position at the end of the set.
    rowids_.push_back(sqlite3_last_insert_rowid(db_.get()));
    return Count() - 1;
}

std::vector<int> SqliteRecordset::Matching(const std::string& criteria)
{
    // The criteria become a query on the set's table whose first column is the rowid, and only
    // those rowids are used.
    const std::string sql = translateCriteria_(criteria);
    SqliteStatement statement;
    PrepareReadOnlyQuery(db_.get(), sql, statement);
    std::vector<std::int64_t> matching;
    for (int step; (step = sqlite3_step(statement.stmt)) != SQLITE_DONE;)
    {
        if (step != SQLITE_ROW)
            ThrowSqlError(db_.get(), sql);
        matching.push_back(sqlite3_column_int64(statement.stmt, 0));
    }
    // The list is sorted so each position's rowid can be found by binary search. Positions come
    // back in ascending order, including every position of a repeated rowid.
    std::sort(matching.begin(), matching.end());
    std::vector<int> positions;
    for (int p = 0; p < Count(); ++p)
        if (std::binary_search(matching.begin(), matching.end(), rowids_[p]))
            positions.push_back(p);
    return positions;
}

} // namespace jet
