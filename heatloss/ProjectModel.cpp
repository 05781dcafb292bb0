/*
 * Keeps one program-wide model in a function-local static and resets every table to its default
 * for New and Open, keeping only the user as author. Adds rooms, walls and openings by raising the
 * count of their level. A count is one past the last used slot, so slot 0 is never handed out and
 * a count of 1 means none. Each add returns 0 instead of touching a slot when the parent is
 * missing or the level is full.
 */
#include "heatloss/ProjectModel.h"

#include <algorithm>
#include <climits>

ProjectModel& ProjectModel::Instance()
{
    static ProjectModel model;
    return model;
}

void ProjectModel::Reset(const CString& userName)
{
    Header = ProjectHeader();
    Header.author = ModelText(userName, HEADER_TEXT_CHARS);
    Rooms = RoomTable();
    Walls = WallTable();
    Openings = OpeningTable();
    Cursor = InputCursor();
    Results = HeatLossResults();
    Totals = HeatLossTotals();
}

void ProjectModel::SetRoomTemperature(int room, int Ti)
{
    auto& entry = Rooms[room];
    // In long long: a room loaded as stored may hold a Ti no room has.
    const long long step = (long long)Ti - entry.Ti;
    if (step != 0)
        for (int w = 1; w < entry.wallCount; ++w)
        {
            int& difference = Walls.At(room, w).temperatureDifference;
            difference = int(std::clamp<long long>(difference + step, INT_MIN, INT_MAX));
        }
    entry.Ti = Ti;
}

int ProjectModel::AddRoom()
{
    const int room = Rooms.count;
    // A count below 1 is refused as well as a full table, so a room is never placed in slot 0.
    if (room < 1 || room >= MAX_ROOMS)
        return 0;
    Rooms[room].wallCount = 1;
    // The new room starts with no walls, and its wall slot 0 gets an opening count of 1.
    Walls.At(room, 0).openingCount = 1;
    Rooms.count = room + 1;
    return room;
}

int ProjectModel::AddWall(int room)
{
    if (room < 1 || room >= Rooms.count)
        return 0;
    const int wall = Rooms[room].wallCount;
    if (wall < 1 || wall >= MAX_WALLS)
        return 0;
    Walls.At(room, wall).openingCount = 1;
    Rooms[room].wallCount = wall + 1;
    return wall;
}

int ProjectModel::AddOpening(int room, int wall)
{
    if (room < 1 || room >= Rooms.count || wall < 1 || wall >= Rooms[room].wallCount)
        return 0;
    const int opening = Walls.At(room, wall).openingCount;
    if (opening < 1 || opening >= MAX_OPENINGS)
        return 0;
    Walls.At(room, wall).openingCount = opening + 1;
    return opening;
}

CString ModelText(const CString& text, int maxChars)
{
    CString bounded = text;
    return bounded.TruncateChars(maxChars);
}

CString KindCode(const CString& text)
{
    CString trimmed = text;
    if (trimmed.TrimRight().GetLength() > KIND_CODE_CHARS)
        return CString("???");
    return ModelText(text, KIND_CODE_CHARS);
}
