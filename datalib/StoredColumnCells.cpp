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
        std::vector<StoredCellValue> cells;
        const int col = m_data.GetColIndex(column, 0);
        if (col >= 0)
        {
            cells.resize(size_t(std::max(m_data.m_nRecordCount, 0)));
            m_data.GetStoredCells(col, [&cells](int at, const jet::StoredCell& cell) {
                if (at >= 0 && size_t(at) < cells.size())
                    cells[size_t(at)] = StoredCellValue(cell);
            });
        }
        found = m_columns.emplace(column, std::move(cells)).first;
    }
    return row >= 0 && size_t(row) < found->second.size() ? found->second[size_t(row)] : none;
}
