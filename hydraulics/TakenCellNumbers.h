#pragma once
// The numbers a record of "SeznamM$" took from the cells of its row, each beside its cell as the
// project stored it, so that a number the program has not changed since is stored back as that
// cell was (its kind, value and number format) and a number it changed as the record writes it.

#include "datalib/StoredCellValue.h"

#include <map>
#include <string>

class CData;
class StoredColumnCells;

class TakenCellNumbers
{
public:
    void Clear() { m_numbers.clear(); }
    // Remembers the number taken from the column's cell of the row (0-based); nothing without held
    // cells or for a cell that held nothing.
    void Take(const char* column, int row, double taken, StoredColumnCells* held);
    // Stores the value into the column of the current row of the table open in data: as the cell
    // it was taken from while it is still the number taken, else as its text under the format
    // (WriteExactNumber). false when the table refused it.
    bool Store(CData& data, const char* column, const char* format, double value) const;
    // The same with the text the record writes for a changed value.
    bool Store(CData& data, const char* column, double value, const CString& changed) const;

private:
    // The cell as stored while the value is still the one taken from it; null otherwise.
    const StoredCellValue* Unchanged(const char* column, double value) const;

    struct TakenNumber
    {
        double taken;
        StoredCellValue stored;
    };
    std::map<std::string, TakenNumber, std::less<>> m_numbers;
};
