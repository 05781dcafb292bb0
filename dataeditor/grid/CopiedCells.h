#pragma once
// What the editor's grid puts on the clipboard beside the text of a copied block for its own
// paste (the format "SobrelKeptCells"): each copied data cell that keeps something of its file
// (see KeptCell) with its place in the block (its line and its field in the line), its column's
// type, the text it shows and what it keeps. Its paste lands such a cell in a column of the same
// kind of values as the cell it was, however its text reads. A date cell of a workbook also
// carries the serial it keeps and its workbook's date system, so that a paste into a workbook of
// the same system lands the very serial. One line a cell, its parts parted by tabs, after a first line that names the format; a tab, a line break or a backslash inside a
// part is written with a backslash.

#include "platform/core/CString.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CopiedCells
{
public:
    static constexpr const char* formatName = "SobrelKeptCells";

    struct Cell
    {
        int line = 0;
        int field = 0;
        int columnType = 0;
        CString shown;
        CString kept;
        // A date cell's serial with its date system ("1904:" or "1900:" before it); empty when
        // it keeps none.
        CString serial;
    };

    CString Text() const;
    // Reads the lines; false (and no cells) when one of them is not such a cell.
    bool Read(const CString& text);
    void Add(Cell cell);
    // The cell copied at the field of the line; null when it kept nothing.
    const Cell* At(int line, int field) const;
    const std::vector<Cell>& Cells() const { return m_cells; }

private:
    static std::uint64_t Place(int line, int field)
    {
        return (std::uint64_t(std::uint32_t(line)) << 32) | std::uint32_t(field);
    }

    std::vector<Cell> m_cells;
    // Each cell's index in m_cells by its place; the first cell of a place when two share it.
    std::unordered_map<std::uint64_t, std::size_t> m_byPlace;
};
