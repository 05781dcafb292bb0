/*
 * Finds the room, wall and opening indices of a table row by walking the rows from the top and
 * feeding each row's level into a cursor. Enter is the step every walk shares. A room row resets
 * the wall and the opening, a wall row resets the opening, and an opening row advances it.
 * RowLocator keeps its place between calls, while LocateRow starts a fresh walk.
 */
#include "heatloss/dialogs/InputTreeWalk.h"

namespace
{
void Enter(InputCursor& cursor, int level)
{
    if (level == 1)
        cursor = InputCursor();
    else if (level == 2)
    {
        ++cursor.room;
        cursor.wall = cursor.opening = 0;
    }
    else if (level == 3)
    {
        ++cursor.wall;
        cursor.opening = 0;
    }
    else if (level == 4)
        ++cursor.opening;
}
} // namespace

InputCursor LocateRow(const RowLevel& level, int row)
{
    return RowLocator(level).At(row);
}

InputCursor RowLocator::At(int row)
{
    if (row < m_row)
    {
        m_cursor = InputCursor();
        m_row = 0;
    }
    // Rows at levels 1,2,3,4,4 give At(5) room 1, wall 1, opening 2, each row entered once.
    while (m_row < row)
        Enter(m_cursor, m_level(++m_row));
    return m_cursor;
}

InputCursor LocateLastChild(const RowLevel& level, int row, int rowCount)
{
    InputCursor cursor = LocateRow(level, row);
    if (row < 1)
        return cursor;
    const int parent = level(row);
    for (int r = row + 1; r < rowCount; ++r)
    {
        const int childLevel = level(r);
        if (childLevel <= parent)
            break;
        if (childLevel == parent + 1)
            Enter(cursor, childLevel);
    }
    return cursor;
}

int FindInsertRow(const RowLevel& level, int newLevel, int row, int rowCount)
{
    if (row < 1)
        return -1;
    const int parent = newLevel - 1;
    int r = row + 1;
    // Every row deeper than the parent level belongs to the parent's subtree and is skipped.
    while (r < rowCount && level(r) > parent)
        ++r;
    return r;
}
