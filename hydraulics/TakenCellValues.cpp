/*
 * Remembers, for each column, a number or a text read from a row, along with the cell it came
 * from. Every Store goes through StoreKeeping. StoreKeeping writes the remembered cell back when
 * the value has the same type and is equal to it. Otherwise it calls the lambda that writes the
 * new value: through StoreFigure or the record's own text for numbers, and through SetStringValue
 * for texts.
 */
#include "hydraulics/TakenCellValues.h"

#include "common/StoredFigure.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "datalib/StoredColumnCells.h"
#include "hydraulics/NumberReading.h"

#include <utility>

void TakenCellValues::Remember(const char* column, int row, Value taken, StoredColumnCells* held)
{
    if (!held)
        return;
    const StoredCellValue& stored = held->Cell(column, row);
    if (stored.IsKept())
        m_values.insert_or_assign(column, Taken{std::move(taken), stored});
}

void TakenCellValues::Take(const char* column, int row, double taken, StoredColumnCells* held)
{
    Remember(column, row, taken, held);
}

void TakenCellValues::TakeText(const char* column, int row, const CString& taken, StoredColumnCells* held)
{
    Remember(column, row, taken, held);
}

void TakenCellValues::TakeWrittenOver(CData& data, const char* column, int row, StoredColumnCells* held)
{
    if (!held)
        return;
    // The number compared later is read from the cell's own text in the open table, not from a
    // value the record holds.
    const StoredText read = ReadStoredText(ReadNumberCell(data, column, row).text);
    Remember(column, row, read.kind == StoredText::Number ? read.value : 0.0, held);
}

template <class T, class Write>
bool TakenCellValues::StoreKeeping(CData& data, const char* column, const T& value, const Write& write) const
{
    const auto taken = m_values.find(std::string_view(column));
    // get_if gives null when the column was taken as the other type. A column taken as text but
    // stored as a number, or the reverse, is therefore always written afresh.
    const T* was = taken != m_values.end() ? std::get_if<T>(&taken->second.value) : nullptr;
    if (was && *was == value)
        return taken->second.stored.StoreInto(data, data.GetColIndex(column, 0), -1) != 0;
    return write();
}

bool TakenCellValues::Store(CData& data, const char* column, const char* format, double value) const
{
    return StoreKeeping(data, column, value,
                        [&] { return ::StoreFigure(data, data.GetColIndex(column, 0), format, value, -1) != 0; });
}

bool TakenCellValues::Store(CData& data, const char* column, double value, const CString& changed) const
{
    return StoreKeeping(data, column, value, [&] { return data.SetStringValue(column, changed, -1, 0) != 0; });
}

bool TakenCellValues::StoreText(CData& data, const char* column, const CString& text) const
{
    return StoreKeeping(data, column, text, [&] { return data.SetStringValue(column, text, -1, 0) != 0; });
}


