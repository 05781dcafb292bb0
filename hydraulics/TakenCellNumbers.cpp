/*
 * Remembers, for each column, a number read from a row together with the stored cell it came from.
 * Each Store writes that stored cell back unchanged while the value still equals the number taken;
 * otherwise it writes new text.
 */
#include "hydraulics/TakenCellNumbers.h"

#include "datalib/CData.h"
#include "datalib/StoredColumnCells.h"
#include "hydraulics/NumberReading.h"

void TakenCellNumbers::Take(const char* column, int row, double taken, StoredColumnCells* held)
{
    if (!held)
        return;
    const StoredCellValue& stored = held->Cell(column, row);
    // A later Take for the same column replaces the earlier entry. A column that was never taken
    // always gets new text.
    if (stored.IsKept())
        m_numbers.insert_or_assign(column, TakenNumber{taken, stored});
}

const StoredCellValue* TakenCellNumbers::Unchanged(const char* column, double value) const
{
    const auto taken = m_numbers.find(std::string_view(column));
    // The test is exact equality, so any recomputed difference, however small, drops the stored
    // cell.
    return taken != m_numbers.end() && taken->second.taken == value ? &taken->second.stored : nullptr;
}

bool TakenCellNumbers::Store(CData& data, const char* column, const char* format, double value) const
{
    if (const StoredCellValue* stored = Unchanged(column, value))
        return stored->StoreInto(data, data.GetColIndex(column, 0), -1) != 0;
    return data.SetStringValue(column, WriteExactNumber(format, value), -1, 0) != 0;
}

bool TakenCellNumbers::Store(CData& data, const char* column, double value, const CString& changed) const
{
    if (const StoredCellValue* stored = Unchanged(column, value))
        return stored->StoreInto(data, data.GetColIndex(column, 0), -1) != 0;
    return data.SetStringValue(column, changed, -1, 0) != 0;
}
