/*
 * Builds the text naming a result-sheet row that stands before its room: the row's kind, its
 * trimmed number label in quotes when it has one, and the row as a shown number.
 */
#include "floorwall/RowBeforeRoom.h"

#include "datalib/CData.h"
#include "floorwall/FloorWallIds.h"
#include "hydraulics/ResultSheetColumns.h"

namespace
{
CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Kind 3 is a radiator and 4 a floor circuit; any other kind reads as a wall circuit.
UINT KindText(int kind)
{
    switch (kind)
    {
    case 3:
        return IDS_ROW_RADIATOR;
    case 4:
        return IDS_ROW_FLOOR_CIRCUIT;
    default:
        return IDS_ROW_WALL_CIRCUIT;
    }
}
} // namespace

CString RowBeforeRoomMessage(CData& table, int row, int kind)
{
    CString label;
    table.GetCell(ResultSheet::Number, CData::CellField::Text, label, row, 0);
    label.Trim();
    CString what = Text(KindText(kind));
    if (!label.IsEmpty())
        what += " \"" + label + "\"";
    CString message;
    // The row goes in offset by two, so row 0 shows as 2.
    message.Format(Text(IDS_ROW_BEFORE_ROOM), row + 2, what.GetString());
    return message;
}
