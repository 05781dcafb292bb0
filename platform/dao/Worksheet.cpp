/*
 * Stores a sheet's cells row by row: rows_ holds per-row slots whose cell arrays come from arena_,
 * and a row grows by copying into new arena room. Writes that store a value go through Slot, which
 * checks the sheet limits, extends rows_ and the row, and widens the used range. SetEmpty and
 * SetNumberFormat change only cells that are already stored. Text cells index one pool made of the
 * shared string table followed by the sheet's own strings. Number formats and formulas are 1-based
 * lists where 0 means none.
 */
#include "platform/dao/Worksheet.h"

#include "platform/dao/LargeBlockResource.h"
#include "platform/dao/NumberFormatClassifier.h"
#include "platform/dao/WorkbookError.h"

#include <algorithm>
#include <memory>

namespace workbook
{

namespace
{
// At returns this for any unstored position, so callers get a reference that stays valid after the
// call.
const Cell kEmptyCell;
} // namespace

Worksheet::Worksheet(std::string name) : name_(std::move(name)) {}

Worksheet::Worksheet(const Worksheet& other)
    : name_(other.name_), shared_(other.shared_), strings_(other.strings_), numberFormats_(other.numberFormats_),
      formulas_(other.formulas_), firstRow_(other.firstRow_),
      firstCol_(other.firstCol_), rowEnd_(other.rowEnd_), colEnd_(other.colEnd_), formatting_(other.formatting_)
{
    std::size_t cells = 0;
    for (const RowSlot& row : other.rows_)
        cells += row.size;
    // Totals the source cells first, so the arena can be told the whole size before any row is
    // copied.
    arena_.Expect(cells * sizeof(Cell));
    rows_.resize(other.rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r)
    {
        const RowSlot& from = other.rows_[r];
        if (from.size == 0)
            continue;
        // Each copied row gets room equal to its stored size; rows with no cells keep a null slot.
        GrowRow(rows_[r], from.size);
        std::uninitialized_copy_n(from.cells, from.size, rows_[r].cells);
        rows_[r].size = from.size;
    }
}

Worksheet& Worksheet::operator=(const Worksheet& other)
{
    if (this != &other)
        *this = Worksheet(other);
    return *this;
}

Worksheet::Worksheet(Worksheet&& other) noexcept = default;
Worksheet& Worksheet::operator=(Worksheet&& other) noexcept = default;
Worksheet::~Worksheet() = default;

void Worksheet::ReserveRows(int rows)
{
    // Clamped to the sheet's limits: -5 reserves 0 rows and 100000 reserves 65536.
    rows_.reserve(static_cast<std::size_t>(std::clamp(rows, 0, kMaxRows)));
}

void Worksheet::ExpectCells(std::size_t cells)
{
    // The estimate is capped at the largest possible sheet, 65536 × 256 cells.
    arena_.Expect(std::min<std::size_t>(cells, std::size_t(kMaxRows) * kMaxColumns) * sizeof(Cell));
}

void Worksheet::SetUsedRange(int firstRow, int rowEnd, int firstCol, int colEnd)
{
    firstRow_ = std::clamp(firstRow, 0, kMaxRows);
    firstCol_ = std::clamp(firstCol, 0, kMaxColumns);
    // The end is kept no lower than the start, so SetUsedRange(10, 5, 0, 3) gives an empty range
    // at row 10.
    rowEnd_ = std::clamp(rowEnd, firstRow_, kMaxRows);
    colEnd_ = std::clamp(colEnd, firstCol_, kMaxColumns);
}

void Worksheet::ExtendUsedRange(int rowEnd, int colEnd)
{
    // Only grows the range; a smaller end leaves it unchanged.
    rowEnd_ = std::clamp(std::max(rowEnd_, rowEnd), firstRow_, kMaxRows);
    colEnd_ = std::clamp(std::max(colEnd_, colEnd), firstCol_, kMaxColumns);
}

const Cell& Worksheet::At(int row, int col) const
{
    if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size()))
        return kEmptyCell;
    const RowSlot& cells = rows_[row];
    // Columns past the row's stored cells read as empty.
    return col < cells.size ? cells.cells[col] : kEmptyCell;
}

std::string_view Worksheet::TextOf(const Cell& cell) const
{
    if (cell.kind != CellKind::Text)
        return {};
    return StringAt(cell.text);
}

std::string_view Worksheet::StringAt(std::uint32_t index) const
{
    const std::uint32_t shared = SharedCount();
    // With 100 shared strings, index 99 is shared, index 100 is strings_[0], and any index past
    // both lists gives an empty view.
    if (index < shared)
        return shared_->At(index);
    index -= shared;
    return index < strings_.size() ? std::string_view(strings_[index]) : std::string_view();
}

void Worksheet::ShareStrings(std::shared_ptr<const StringTable> shared)
{
    // Own-string indexes are offset by SharedCount, so the shared table is replaced only while the
    // sheet has no own strings.
    if (strings_.empty())
        shared_ = std::move(shared);
}

std::size_t Worksheet::MemoryBytes() const
{
    std::size_t bytes = rows_.capacity() * sizeof(RowSlot) + strings_.capacity() * sizeof(std::string) + arena_.Bytes() +
                        formulas_.capacity() * sizeof(formulas_.front());
    for (const auto& formula : formulas_)
        bytes += sizeof(CellFormula) + formula->Tokens().capacity();
    for (const std::string& text : strings_)
    {
        // A short string keeps its characters inside the object, which strings_.capacity() already
        // counts; only a heap buffer adds its capacity plus the terminator.
        const char* inside = reinterpret_cast<const char*>(&text);
        const bool inObject = text.data() >= inside && text.data() < inside + sizeof(std::string);
        bytes += inObject ? 0 : text.capacity() + 1;
    }
    return bytes;
}

Worksheet::Row Worksheet::RowCells(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return {};
    return Row(rows_[row].cells, rows_[row].size);
}

// Moves the row's cells to room for capacity cells in the arena; the old room is left unused.
void Worksheet::GrowRow(RowSlot& cells, int capacity)
{
    // capacity never exceeds kMaxColumns (256), so it fits the 16-bit field.
    Cell* room = static_cast<Cell*>(arena_.Allocate(capacity * sizeof(Cell), alignof(Cell)));
    if (cells.size > 0)
        std::uninitialized_copy_n(cells.cells, cells.size, room);
    cells.cells = room;
    cells.capacity = static_cast<std::uint16_t>(capacity);
}

Cell& Worksheet::Slot(int row, int col)
{
    if (row < 0 || col < 0 || row >= kMaxRows || col >= kMaxColumns)
        throw WorkbookError("Buňka leží mimo rozsah listu (nejvýše 65536 řádků a 256 sloupců).");
    if (row >= static_cast<int>(rows_.size()))
    {
        rows_.resize(row + 1);
        // Called after each growth of rows_, with the vector's reserved and used byte counts.
        rowsAhead_.Reach(rows_.data(), rows_.capacity() * sizeof(RowSlot), rows_.size() * sizeof(RowSlot));
    }
    RowSlot& cells = rows_[row];
    if (col >= cells.size)
    {
        // A row usually grows to the sheet's width: one allocation instead of one per cell.
        if (cells.capacity < col + 1)
            GrowRow(cells, std::max(col + 1, colEnd_));
        // Fills the gap with empty cells: size 2 and col 5 fills cells 2 through 5.
        std::uninitialized_fill(cells.cells + cells.size, cells.cells + col + 1, Cell());
        cells.size = static_cast<std::uint16_t>(col + 1);
    }
    // The cell lies inside the sheet's limits, so the range only needs to reach it.
    firstRow_ = std::min(firstRow_, row);
    firstCol_ = std::min(firstCol_, col);
    // row and col are already checked against the limits, so row + 1 and col + 1 cannot overflow.
    rowEnd_ = std::max(rowEnd_, row + 1);
    colEnd_ = std::max(colEnd_, col + 1);
    return cells.cells[col];
}

void Worksheet::SetText(int row, int col, std::string_view text)
{
    // Each call adds a new own string, even when the same text is already in the pool.
    Slot(row, col) = Cell::MakeText(AddString(std::string(text)));
}

void Worksheet::SetNumber(int row, int col, double value, NumberFormatKind format)
{
    Slot(row, col) = Cell::MakeNumber(value, format);
}

void Worksheet::SetBoolean(int row, int col, bool value)
{
    Slot(row, col) = Cell::MakeBoolean(value);
}

void Worksheet::SetError(int row, int col, std::uint8_t code)
{
    Slot(row, col) = Cell::MakeError(code);
}

void Worksheet::SetEmpty(int row, int col)
{
    // Never creates a row or widens the used range; unstored cells already read as empty.
    if (row >= 0 && row < static_cast<int>(rows_.size()) && col >= 0 && col < rows_[row].size)
        rows_[row].cells[col] = Cell();
}

void Worksheet::PlaceCell(int row, int col, const Cell& cell)
{
    // An empty cell skips Slot, so it neither grows storage nor widens the range.
    if (cell.IsEmpty())
    {
        SetEmpty(row, col);
        return;
    }
    Slot(row, col) = cell;
}

std::uint32_t Worksheet::AddString(std::string text)
{
    strings_.push_back(std::move(text));
    return StringCount() - 1;
}

std::uint16_t Worksheet::AddNumberFormat(std::string_view code)
{
    if (code.empty() || code == "General")
        return 0;
    const auto listed = std::find(numberFormats_.begin(), numberFormats_.end(), code);
    // Returns the list position plus one, so the first listed code is 1.
    if (listed != numberFormats_.end())
        return static_cast<std::uint16_t>(listed - numberFormats_.begin() + 1);
    // When the list is full, a new code falls back to 0 (the kind's own format).
    if (numberFormats_.size() + 1 >= 0xFFFF)
        return 0;
    numberFormats_.emplace_back(code);
    return static_cast<std::uint16_t>(numberFormats_.size());
}

std::string_view Worksheet::NumberFormatAt(std::uint16_t index) const
{
    return index > 0 && index <= numberFormats_.size() ? std::string_view(numberFormats_[index - 1]) : std::string_view();
}

// A static null that FormulaOf can return by reference.
const std::shared_ptr<const CellFormula> Worksheet::kNoFormula;

std::uint32_t Worksheet::AddFormula(std::shared_ptr<const CellFormula> formula)
{
    // A null formula is not listed and gives 0.
    if (!formula)
        return 0;
    formulas_.push_back(std::move(formula));
    // Formulas are not shared between cells: each call lists a new entry.
    return static_cast<std::uint32_t>(formulas_.size());
}

void Worksheet::SetFormula(int row, int col, std::shared_ptr<const CellFormula> formula)
{
    const bool stored = row >= 0 && row < static_cast<int>(rows_.size()) && col >= 0 && col < rows_[row].size;
    // Clearing the formula of an unstored cell does nothing; setting one on an unstored cell
    // creates it through Slot.
    if (!formula && !stored)
        return;
    Cell& cell = stored ? rows_[row].cells[col] : Slot(row, col);
    cell.formula = AddFormula(std::move(formula));
}

void Worksheet::SetNumberFormat(int row, int col, std::string_view code)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || col < 0 || col >= rows_[row].size)
        return;
    Cell& cell = rows_[row].cells[col];
    // Empty or unstored cells are left without a format.
    if (cell.IsEmpty())
        return;
    cell.numberFormat = AddNumberFormat(code);
    if (cell.kind == CellKind::Number)
        cell.format = NumberFormatClassifier::FromCode(code);
}

} // namespace workbook
