#pragma once
// The cells of a table's columns as the file held them (CData::GetStoredCells), each column read
// whole the first time one of its cells is asked for, so a reader of many rows reads it once.

#include "datalib/StoredCellValue.h"

#include <map>
#include <string>
#include <vector>

class CData;

class StoredColumnCells
{
public:
    // data stays open on its table while cells are asked for.
    explicit StoredColumnCells(CData& data);

    // The cell of the column in the row (0-based) as held; one that keeps nothing for an empty
    // cell, a column the table lacks or a table that lies in no workbook.
    const StoredCellValue& Cell(const char* column, int row);

    // The cells of the column with that index in the first rows of the open table, by row; none
    // for a table that lies in no workbook.
    static std::vector<StoredCellValue> OfColumn(CData& data, int column, int rows);

private:
    CData& m_data;
    std::map<std::string, std::vector<StoredCellValue>, std::less<>> m_columns;
};
