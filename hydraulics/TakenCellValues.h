#pragma once
// The values a record of "SeznamM$" took from the cells of its row, each beside its cell as the
// project stored it, so that a value the program has not changed since is stored back as that
// cell was (its kind, value and number format) and a value it changed as the record writes it.

#include "datalib/StoredCellValue.h"
#include "platform/core/CString.h"

#include <map>
#include <string>
#include <variant>

class CData;
class StoredColumnCells;

class TakenCellValues
{
public:
    void Clear() { m_values.clear(); }
    // Remembers the number or the text taken from the column's cell of the row (0-based); nothing
    // without held cells or for a cell that held nothing.
    void Take(const char* column, int row, double taken, StoredColumnCells* held);
    void TakeText(const char* column, int row, const CString& taken, StoredColumnCells* held);
    // The same for the number of a column of the table open in data that the record writes from
    // another of its values and never reads: a text that is no number is taken as 0 and not
    // named, since the record writes over it.
    void TakeWrittenOver(CData& data, const char* column, int row, StoredColumnCells* held);
    // Stores the value into the column of the current row of the table open in data: as the cell
    // it was taken from while it is still the value taken, else as its text under the format
    // where that text reads back as the value, or as the number it is (StoreFigure). false when
    // the table refused it.
    bool Store(CData& data, const char* column, const char* format, double value) const;
    // The same with the text the record writes for a changed number.
    bool Store(CData& data, const char* column, double value, const CString& changed) const;
    // The same for a text.
    bool StoreText(CData& data, const char* column, const CString& text) const;

private:
    using Value = std::variant<double, CString>;
    void Remember(const char* column, int row, Value taken, StoredColumnCells* held);
    // Stores the cell the value was taken from while it is still that value, else what write
    // stores (the value as the record writes it).
    template <class T, class Write>
    bool StoreKeeping(CData& data, const char* column, const T& value, const Write& write) const;

    struct Taken
    {
        Value value;
        StoredCellValue stored;
    };
    std::map<std::string, Taken, std::less<>> m_values;
};
