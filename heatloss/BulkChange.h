#pragma once
// What the bulk change of the input table decides without windows: whether a row meets a
// condition, whether a new value fits a column, and the model field a changed cell sets.

#include "heatloss/HeatLossMessage.h"
#include "heatloss/InputCursor.h"
#include "platform/core/CString.h"

class ProjectModel;

// One condition of a bulk change: operator 0 "<", 1 "<=", 2 "=", 3 ">=", 4 ">".
struct BulkCondition
{
    int column = -1;
    int op = 2;
    CString value;

    // A value of only "+-.,0123456789" compares as a number (either decimal separator, digit
    // grouping read, an empty cell as 0; a cell that is not wholly a number never holds); any
    // other is a text that the cell must equal exactly, whatever the operator.
    bool IsNumeric() const;
    bool Holds(const CString& cell) const;
};

// The text typed for the column as it goes into the grid: in a column of numbers without the
// blanks and no-break spaces that grouped its digits by three ("5 000" is 5000) when it then is a
// number; otherwise as typed ("4 5").
CString BulkValueText(const CString& columnName, const CString& text);

// Whether text can go into the column of a row of level (2 room, 3 wall, 4 opening): a whole
// number, a number, or a text short enough for the model; columns the model does not take
// accept anything.
bool BulkValueFits(const CString& columnName, int level, const CString& text);

// When text goes into the column of a row of level as a number of the model that its field
// refuses as out of range (InputRanges.h; a text that is no number counts so), the message that
// names the field and the range; else empty.
HeatLossMessage BulkValueOutOfRange(const CString& columnName, int level, const CString& text);

// When text is a fraction within the range of a column of whole numbers of a row of level, the
// message that the field takes whole numbers only, with the text as typed; else empty.
HeatLossMessage BulkValueNotWhole(const CString& columnName, int level, const CString& text);

// Sets the model field of the column for the element of level at the cursor from text.
void ApplyBulkValue(ProjectModel& model, int level, const InputCursor& at, const CString& columnName,
                    const CString& text);
