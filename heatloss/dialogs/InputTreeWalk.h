#pragma once
// The model slots of the input table's rows, found by counting rows from the top: a room row
// counts a room, a wall row a wall of that room, an opening row an opening of that wall.

#include "heatloss/InputCursor.h"

#include <functional>
#include <utility>

// level(row) gives the tree level of a data row (1 building, 2 room, 3 wall, 4 opening).
using RowLevel = std::function<int(int row)>;

// The slots of the element on row (rows 1..row counted); all 0 below row 1.
InputCursor LocateRow(const RowLevel& level, int row);

// The slots of the elements on many rows, found in one walk down the table: rows asked in
// ascending order cost the rows walked once in all; a row above the one asked before starts
// again from the top.
class RowLocator
{
public:
    explicit RowLocator(RowLevel level) : m_level(std::move(level)) {}
    InputCursor At(int row);

private:
    RowLevel m_level;
    InputCursor m_cursor;
    int m_row = 0; // the last row counted into m_cursor
};
// The slots of the last child of a room or wall row (0 at the child's level when it has none):
// the following rows of the next level down are counted until a row of the same or a higher
// level.
InputCursor LocateLastChild(const RowLevel& level, int row, int rowCount);
// Where a new element of level goes under the parent on row: after the parent's last
// descendant, or rowCount to append; -1 below row 1.
int FindInsertRow(const RowLevel& level, int newLevel, int row, int rowCount);
