/*
 * Loads a result sheet's rows into memory, sorts each row into building, room, radiator, floor or
 * wall circuit, lets the caller change a room's heating split or delete rows, and writes the rows
 * back to the project. Load takes the column names, checks that the required columns are there,
 * and reads each cell both as shown text and as stored, then classifies the rows. Edits change
 * only the shown texts. PlannedRows chooses which rows and cells are written, and WriteCell writes
 * a cell back as it was stored while its text is unchanged. Rows are written only after a
 * successful Load; otherwise Save stores only the gradient.
 */
#include "hydraulics/HeatingTypeSplit.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectSheetStore.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "datalib/StoredColumnCells.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ResultSheetColumns.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace
{
using namespace ResultSheet;

const char* const HeaderSheet = "DataAkce$";
const char* const Gradient = "Teplotní spád";

// If any of these columns is absent, Load fails and names the first one missing.
const char* const requiredColumns[] = {Number,    Name,       RoomLoss,       ItemCount,    ItemText,
                                       FloorShare, WallShare, UncoveredShare, System,       FloorHeating,
                                       WallHeating};
// The columns of numbers among them.
const char* const numberColumns[] = {RecordType, RoomLoss, ItemCount, FloorShare, WallShare, UncoveredShare, System};

// Whether the column holds whole numbers.
bool IsWholeColumn(const char* column)
{
    // This compares pointers, not texts, so it matches only the ResultSheet constants themselves,
    // which is what numberColumns passes.
    return column == RecordType || column == ItemCount || column == System;
}
} // namespace

int HeatingTypeSplit::Classify(const CString& recordType, const CString& number, const CString& name,
                               const CString& floorText, const CString& system)
{
    CString kind = recordType;
    // Trim changes the string it is called on, hence the copy. An explicit record type decides
    // alone: a whole number from Building to WallCircuit is the level, and anything else, such as
    // "3.5", gives Other.
    if (!kind.Trim().IsEmpty())
    {
        const std::optional<double> value = NumberText::WholeNumberOf(ReadStoredText(kind).value);
        return value && *value >= double(Building) && *value <= double(WallCircuit) ? int(*value) : Other;
    }
    CString trimmedNumber = number, trimmedName = name;
    const bool hasNumber = !trimmedNumber.Trim().IsEmpty();
    const bool hasName = !trimmedName.Trim().IsEmpty();
    // Without a record type, a name with a number is a Room and a name alone is a Building.
    if (hasName)
        return hasNumber ? Room : Building;
    if (hasNumber)
        return NumberText::WholeNumberOf(ReadStoredText(system).value) == 10.0 ? WallCircuit : FloorCircuit;
    CString floor = floorText;
    // Otherwise the floor text, upper-cased, decides: if it contains "NE" the row is a Radiator.
    return floor.MakeUpper().Find("NE") >= 0 ? Radiator : Other;
}

bool HeatingTypeSplit::Load(CData& data, const CString& wallCode)
{
    // Everything is cleared first, so a failed load leaves no rows from an earlier sheet, and
    // m_loaded stays false.
    m_loaded = false;
    m_columns.clear();
    m_rows.clear();
    m_missing.Empty();
    for (int c = 0; c < data.m_nColCount; ++c)
        m_columns.push_back(data.m_aColNames[c]);
    for (const char* column : requiredColumns)
        if (ColumnIndex(column) < 0)
        {
            m_missing = column;
            // The columns are cleared so that ColumnIndex finds none after a failed load.
            m_columns.clear();
            return false;
        }
    ReadCells(data);
    for (int r = 0; r < int(m_rows.size()); ++r)
    {
        // A cell that is no number, or no whole number where one belongs, is named at load.
        for (const char* column : numberColumns)
            if (ColumnIndex(column) >= 0 && IsWholeColumn(column))
                StoredInteger(CellAsRead(r, column), 0, {data.m_strTable, r, column});
            else if (ColumnIndex(column) >= 0)
                StoredNumber(CellAsRead(r, column), 0.0, {data.m_strTable, r, column});
        m_rows[r].level = Classify(Text(r, RecordType), Text(r, Number), Text(r, Name), Text(r, FloorHeating),
                                   Text(r, System));
        // A row whose System is a whole number of 10 or more gets the wall code. The code is held
        // in Row.wall, which PlannedRows writes in place of a room's WallHeating cell.
        m_rows[r].wall = IntegerIn(r, System) >= 10 ? wallCode : CString("Ne");
    }
    m_loaded = true;
    return true;
}

void HeatingTypeSplit::ReadCells(CData& data)
{
    // One Row for each record, each with an empty text for every column; a negative record count
    // gives no rows.
    m_rows.assign(size_t(std::max(data.m_nRecordCount, 0)), Row{std::vector<CString>(m_columns.size())});
    // The sheet holds no dates: a cell shown as one is a number.
    std::vector<CData::CellRead> reads;
    for (int c = 0; c < int(m_columns.size()); ++c)
        reads.push_back(
            {c, IsTextColumn(m_columns[c].str()) ? CData::CellField::Text : CData::CellField::Number});
    // A formula's error is shown as a spreadsheet shows it ("#N/A"), in a text column too, so
    // that OK stores it back as that error.
    const auto take = [&](int row, int place, std::string_view text)
    { m_rows[size_t(row)].cells[size_t(place)] = CString(std::string(text)); };
    // When GetColumnCells succeeds, the stored cells are read as well, so unchanged cells can be
    // written back as stored. Otherwise each cell is fetched alone and storedAsRead stays
    // default-constructed.
    if (data.GetColumnCells(reads, take, take))
        ReadStoredCells(data);
    else
        for (int r = 0; r < int(m_rows.size()); ++r)
            for (const CData::CellRead& read : reads)
                data.GetCell(read.col, read.field, m_rows[size_t(r)].cells[size_t(read.col)], r);
    for (Row& row : m_rows)
    {
        // This snapshot of the texts as read is what WriteCell compares the current text against.
        row.shownAsRead = row.cells;
        row.storedAsRead.resize(row.cells.size());
    }
}

void HeatingTypeSplit::ReadStoredCells(CData& data)
{
    for (Row& row : m_rows)
        row.storedAsRead.assign(m_columns.size(), StoredCellValue());
    for (int c = 0; c < int(m_columns.size()); ++c)
    {
        // Rows beyond the cells that OfColumn returns keep the default value assigned above.
        std::vector<StoredCellValue> cells = StoredColumnCells::OfColumn(data, c, int(m_rows.size()));
        for (size_t r = 0; r < cells.size(); ++r)
            m_rows[r].storedAsRead[size_t(c)] = std::move(cells[r]);
    }
}

int HeatingTypeSplit::ColumnIndex(const char* name) const
{
    for (int c = 0; c < int(m_columns.size()); ++c)
        if (m_columns[c] == name)
            return c;
    return -1;
}

CString HeatingTypeSplit::Text(int row, const char* column) const
{
    const int c = ColumnIndex(column);
    // A missing column gives an empty text instead of indexing out of range.
    return c < 0 ? CString() : m_rows[row].cells[c];
}

NumberCell HeatingTypeSplit::CellAsRead(int row, const char* column) const
{
    const int c = ColumnIndex(column);
    if (c < 0)
        return NumberCell();
    const Row& cells = m_rows[size_t(row)];
    // The NumberCell carries the shown text and whether the stored cell was an error, for
    // StoredNumber and StoredInteger to check.
    return NumberCell(cells.shownAsRead[size_t(c)], cells.storedAsRead[size_t(c)].IsError());
}

void HeatingTypeSplit::SetText(int row, const char* column, const CString& text)
{
    const int c = ColumnIndex(column);
    if (c >= 0)
        m_rows[row].cells[c] = text;
}

// A cell that is no number counts as an empty one, 0; it was named at load.
double HeatingTypeSplit::NumberIn(int row, const char* column) const
{
    return ReadStoredText(Text(row, column)).value;
}

int HeatingTypeSplit::IntegerIn(int row, const char* column) const
{
    const std::optional<double> whole = NumberText::WholeNumberOf(NumberIn(row, column));
    // A fraction or a value outside the int range gives 0; for example, "12.5" gives 0.
    return whole && *whole >= double(INT_MIN) && *whole <= double(INT_MAX) ? int(*whole) : 0;
}

void HeatingTypeSplit::ApplySplit(int row, bool floorOn, bool wallOn, double floor, double wall, double uncovered,
                                  const CString& totalText, const CString& floorCode, const CString& wallCode)
{
    // Only a room row takes a split; any other row is left unchanged.
    if (m_rows[row].level != Room)
        return;
    SetText(row, FloorHeating, floorOn ? floorCode : CString("Ne"));
    m_rows[row].wall = wallOn ? wallCode : CString("Ne");
    SetText(row, FloorShare, WriteNumber("%.1f", floor));
    SetText(row, WallShare, WriteNumber("%.1f", wall));
    SetText(row, UncoveredShare, WriteNumber("%.1f", uncovered));
    SetText(row, RoomLoss, totalText);
}

HeatingTypeSplit::DeleteCheck HeatingTypeSplit::CheckDelete(int row) const
{
    const int level = m_rows[row].level;
    // A building row can never be deleted. A room with a radiator or circuit right below it is
    // refused, so its items are not left without a room.
    if (level == Building)
        return DeleteNever;
    if (level == Room && row + 1 < int(m_rows.size()))
    {
        const int next = m_rows[row + 1].level;
        if (next == Radiator || next == FloorCircuit || next == WallCircuit)
            return DeleteHasItems;
    }
    return DeleteAsk;
}

CString HeatingTypeSplit::DeleteText(int row) const
{
    return Text(row, Number) + Text(row, ItemText);
}

bool HeatingTypeSplit::Delete(int row)
{
    if (CheckDelete(row) != DeleteAsk)
        return false;
    if (m_rows[row].level == Radiator)
    {
        // Deleting a radiator lowers the ItemCount of the nearest room above it, never below 0, so
        // 3 becomes 2. Without a room above, nothing is removed.
        const int room = RoomAbove(row);
        if (room < 0)
            return false;
        CString count;
        count.Format("%d", std::max(IntegerIn(room, ItemCount) - 1, 0));
        SetText(room, ItemCount, count);
    }
    // The rows after this one move up by one index.
    m_rows.erase(m_rows.begin() + row);
    return true;
}

int HeatingTypeSplit::RoomAbove(int row) const
{
    for (int r = row - 1; r >= 0; --r)
        if (m_rows[r].level == Room)
            return r;
    return -1;
}

std::vector<HeatingTypeSplit::Cells> HeatingTypeSplit::WritePlan() const
{
    std::vector<Cells> plan;
    for (auto& [row, cells] : PlannedRows())
        plan.push_back(std::move(cells));
    return plan;
}

std::vector<std::pair<int, HeatingTypeSplit::Cells>> HeatingTypeSplit::PlannedRows() const
{
    std::vector<std::pair<int, Cells>> plan;
    // These flags carry from the last room to the circuit rows under it. Circuits that come before
    // any room see false and are left out.
    bool floorOn = false, wallOn = false;
    for (int r = 0; r < int(m_rows.size()); ++r)
    {
        const Row& row = m_rows[r];
        if (row.level == Room)
        {
            floorOn = NumberIn(r, FloorShare) > 0.0;
            wallOn = NumberIn(r, WallShare) > 0.0;
        }
        else if ((row.level == FloorCircuit && !floorOn) || (row.level == WallCircuit && !wallOn))
            continue;
        Cells cells;
        for (int c = 0; c < int(m_columns.size()); ++c)
        {
            CString text = row.cells[c];
            if (row.level == Room && m_columns[c] == WallHeating)
                text = row.wall;
            else if (row.level == Room && m_columns[c] == System)
            {
                // The system is moved to match the wall share: with wall heating on, 3 becomes 13,
                // and with it off, 13 becomes 3.
                const int value = IntegerIn(r, System);
                if (wallOn && value < 10)
                    text.Format("%d", value + 10);
                else if (!wallOn && value >= 10)
                    text.Format("%d", value - 10);
            }
            // An empty text is left out, so its column stays blank in the new row.
            if (!text.IsEmpty())
                cells.emplace_back(m_columns[c], text);
        }
        // The row index is kept so that Write can reach the row's cells as read.
        plan.emplace_back(r, cells);
    }
    return plan;
}

bool HeatingTypeSplit::Write(CData& data) const
{
    for (const auto& [row, cells] : PlannedRows())
    {
        // Each planned row adds a new row, in order. The first failure returns false, and the rows
        // already written stay.
        if (!data.AddRow())
            return false;
        for (const auto& [column, text] : cells)
            if (!WriteCell(data, m_rows[size_t(row)], column, text))
                return false;
    }
    return true;
}

bool HeatingTypeSplit::WriteCell(CData& data, const Row& row, const CString& column, const CString& text) const
{
    const int c = ColumnIndex(column.GetString());
    // A cell is written as stored only when it was kept at reading and its text still equals the
    // text shown then.
    const bool asRead = c >= 0 && size_t(c) < row.storedAsRead.size() && row.storedAsRead[size_t(c)].IsKept() &&
                        row.shownAsRead[size_t(c)] == text;
    const int col = asRead ? data.GetColIndex(column, 0) : -1;
    if (col >= 0)
        return row.storedAsRead[size_t(c)].StoreInto(data, col, -1) != 0;
    return data.SetStringValue(column, text, -1, 0) != 0;
}

bool HeatingTypeSplit::Save(const CString& gradient) const
{
    // Without loaded rows, only the gradient is stored.
    if (!m_loaded)
        return ProjectSheetStore::StoreFirstRowValue(HeaderSheet, Gradient, gradient);
    const CString workbook = AppSettings::Get().CurrentProjectPath();
    {
        CData input;
        // The project workbook's input sheet must open before the sheet store begins; if it does
        // not, Save fails with nothing stored.
        if (OpenWorkbookTable(input, workbook, InputSheet, "") != 0)
            return false;
        input.CloseTable();
        input.Close();
    }
    ProjectSheetStore store(Sheet);
    if (!store.Begin())
        return false;
    // A failed Write calls Refuse, but the gradient is still set and the result of Put is
    // returned.
    if (!Write(store.Table()))
        store.Refuse();
    store.SetFirstRowValue(HeaderSheet, Gradient, gradient);
    return store.Put();
}
