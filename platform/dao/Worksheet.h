#pragma once

#include "platform/core/MemoryPages.h"
#include "platform/dao/BlockArena.h"
#include "platform/dao/Cell.h"
#include "platform/dao/CellFormula.h"
#include "platform/dao/SheetFormatting.h"
#include "platform/dao/StringTable.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace workbook
{

// One sheet: cells by zero-based row and column, and its used range.
// The used range may hold empty rows (a table row added and left empty), so it is
// kept apart from the cells themselves. The rows' cells come from an arena of the sheet:
// a sheet of 100,000 rows costs a few large blocks, not an allocation a row. The texts of its
// cells are the workbook's shared strings, which the sheets of a workbook read refer to
// together, and the sheet's own strings after them.
class Worksheet
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    using Row = std::span<const Cell>;

    explicit Worksheet(std::string name = {});
    Worksheet(const Worksheet& other);
    Worksheet& operator=(const Worksheet& other);
    Worksheet(Worksheet&& other) noexcept;
    Worksheet& operator=(Worksheet&& other) noexcept;
    ~Worksheet();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Used range: rows FirstRow()..RowEnd()-1, columns FirstColumn()..ColumnEnd()-1.
    int FirstRow() const { return firstRow_; }
    int FirstColumn() const { return firstCol_; }
    int RowEnd() const { return rowEnd_; }
    int ColumnEnd() const { return colEnd_; }
    bool IsEmptyRange() const { return rowEnd_ <= firstRow_ || colEnd_ <= firstCol_; }
    void SetUsedRange(int firstRow, int rowEnd, int firstCol, int colEnd);
    // Grows the used range so that it covers rows up to rowEnd-1 and columns up to colEnd-1.
    void ExtendUsedRange(int rowEnd, int colEnd);

    const Cell& At(int row, int col) const;
    std::string_view TextOf(const Cell& cell) const;
    // The text of a text cell, empty otherwise.
    std::string_view TextAt(int row, int col) const { return TextOf(At(row, col)); }

    void SetText(int row, int col, std::string_view text);
    void SetNumber(int row, int col, double value, NumberFormatKind format = NumberFormatKind::General);
    void SetBoolean(int row, int col, bool value);
    void SetError(int row, int col, std::uint8_t code);
    void SetEmpty(int row, int col);
    // Stores a cell as it is; a text cell must index this sheet's string pool.
    void SetCell(int row, int col, const Cell& cell)
    {
        // Reading a sheet mostly adds the next cell of a stored row inside the used range.
        if (row >= firstRow_ && row < rowEnd_ && row < static_cast<int>(rows_.size()) && col >= firstCol_ &&
            col < colEnd_ && !cell.IsEmpty())
        {
            RowSlot& cells = rows_[row];
            if (col == cells.size && cells.size < cells.capacity)
            {
                cells.cells[cells.size++] = cell;
                return;
            }
        }
        PlaceCell(row, col, cell);
    }

    // The string pool that text cells index: the shared strings first, then the sheet's own.
    // Adds a string of the sheet's own; returns its index.
    std::uint32_t AddString(std::string text);
    std::uint32_t StringCount() const { return SharedCount() + static_cast<std::uint32_t>(strings_.size()); }
    std::string_view StringAt(std::uint32_t index) const;
    // Text cells index these strings first: only for a sheet without strings of its own yet.
    void ShareStrings(std::shared_ptr<const StringTable> shared);
    const StringTable* SharedStrings() const { return shared_.get(); }

    // Stored cells of one row (may be shorter than the used range; empty at the end).
    Row RowCells(int row) const;
    int StoredRowCount() const { return static_cast<int>(rows_.size()); }
    // Room for this many rows, so that filling them moves nothing.
    void ReserveRows(int rows);
    // About this many cells are coming.
    void ExpectCells(std::size_t cells);
    // About the memory the sheet's cells and own texts take (the shared strings apart).
    std::size_t MemoryBytes() const;

    // The number formats the sheet's cells are shown in, in the workbook's own form ("0.0%",
    // "d.m.yyyy h:mm"): the index of a code, listed once (0 for "" and "General", and once the
    // list is full), and the code of an index ("" for 0).
    std::uint16_t AddNumberFormat(std::string_view code);
    std::string_view NumberFormatAt(std::uint16_t index) const;
    std::uint16_t NumberFormatCount() const { return static_cast<std::uint16_t>(numberFormats_.size() + 1); }
    // The code of the number format a cell is shown in ("" for its kind's).
    std::string_view NumberFormatOf(const Cell& cell) const { return NumberFormatAt(cell.numberFormat); }
    // A cell that holds a value is shown in this number format from now on ("" for its kind's);
    // a number is a date, an amount or a plain number as its format says. An empty cell stays
    // as it is.
    void SetNumberFormat(int row, int col, std::string_view code);

    // The formula whose result a cell holds; null for a cell of none.
    const std::shared_ptr<const CellFormula>& FormulaOf(const Cell& cell) const
    {
        return cell.formula > 0 && cell.formula <= formulas_.size() ? formulas_[cell.formula - 1] : kNoFormula;
    }
    // The cell holds the result of this formula from now on (null: of none); an empty cell holds
    // a formula whose result is an empty text. Set the cell's value first: a value set (an empty
    // one too) replaces the formula.
    void SetFormula(int row, int col, std::shared_ptr<const CellFormula> formula);
    // The cell's formula listed with this sheet, for a cell to be stored with SetCell.
    std::uint32_t AddFormula(std::shared_ptr<const CellFormula> formula);

    // Fonts, colours, borders, number formats and sizes for the writer.
    SheetFormatting& Formatting() { return formatting_; }
    const SheetFormatting& Formatting() const { return formatting_; }

private:
    // A row's cells in the arena: the first size of capacity are stored.
    struct RowSlot
    {
        Cell* cells = nullptr;
        std::uint16_t size = 0;
        std::uint16_t capacity = 0;
    };
    Cell& Slot(int row, int col);
    void PlaceCell(int row, int col, const Cell& cell);
    void GrowRow(RowSlot& cells, int capacity);
    std::uint32_t SharedCount() const { return shared_ ? shared_->Count() : 0; }

    std::string name_;
    BlockArena arena_;
    std::vector<RowSlot> rows_;
    // The rows' room reserved for a large sheet is made present as rows come.
    MemoryPages::PresentAhead rowsAhead_;
    std::shared_ptr<const StringTable> shared_;
    std::vector<std::string> strings_;
    std::vector<std::string> numberFormats_;
    std::vector<std::shared_ptr<const CellFormula>> formulas_; // the cells' formulas, from 1 on
    static const std::shared_ptr<const CellFormula> kNoFormula;
    int firstRow_ = 0;
    int firstCol_ = 0;
    int rowEnd_ = 0;
    int colEnd_ = 0;
    SheetFormatting formatting_;
};

} // namespace workbook
