/*
 * Caches each column's stored cells by name: a column's vector is filled once by OfColumn on its
 * first lookup, and later rows are read from it.
 */
#include "datalib/StoredColumnCells.h"

#include "datalib/CData.h"

#include <algorithm>

StoredColumnCells::StoredColumnCells(CData& data) : m_data(data)
{
}

const StoredCellValue& StoredColumnCells::Cell(const char* column, int row)
{
    static const StoredCellValue none;
    auto found = m_columns.find(std::string_view(column));
    if (found == m_columns.end())
    {
        // A column the table lacks is cached as an empty vector, so it is not looked up again and
        // each of its rows gives the static none.
        const int col = m_data.GetColIndex(column, 0);
        found = m_columns.emplace(column, col >= 0 ? OfColumn(m_data, col, m_data.m_nRecordCount)
                                                   : std::vector<StoredCellValue>()).first;
    }
    return row >= 0 && size_t(row) < found->second.size() ? found->second[size_t(row)] : none;
}

std::vector<StoredCellValue> StoredColumnCells::OfColumn(CData& data, int column, int rows)
{
    std::vector<StoredCellValue> cells(size_t(std::max(rows, 0)));
    // Cells reported beyond the row count are dropped, and a failed read empties the whole vector.
    if (!data.GetStoredCells(column, [&cells](int at, const jet::StoredCell& cell) {
            if (at >= 0 && size_t(at) < cells.size())
                cells[size_t(at)] = StoredCellValue(cell);
        }))
        cells.clear();
    return cells;
}
