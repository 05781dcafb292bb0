#pragma once
// What an unedited cell of the editor's grid keeps of the cell it was read from, for the file, in
// the one text that the grid keeps beside the cell's shown text (while the cell shows that text):
// - the value as read: a real with every digit, a date's serial or its days, a number of another
//   kind as its digits, a Boolean as "1" or "0", and for a text which of its symbols for null
//   were NULs (the grid's marks), an error's code in decimal;
// - the cell's kind where it is not its column's (a text among numbers, a number among texts,
//   an amount beyond the currency): the save writes such a cell as read, not by its column's rule;
// - the number format the file shows it in, where the save would give its value another one.
// A value alone is kept as it stands, as the grid kept values before; the kind and the format
// follow it after a separator that no value holds.

#include "platform/core/CString.h"

class KeptCell
{
public:
    enum class Kind : char
    {
        Own = '=',
        Text = 't',
        Number = 'n',
        Boolean = 'b',
        Error = 'e'
    };

    CString value;
    Kind kind = Kind::Own;
    bool hasFormat = false;
    CString format;

    // The cell as a kept text gives it (null: nothing kept, an empty value of the column's kind).
    static KeptCell Read(const char* kept);
    // The kept text.
    CString Text() const;
    // Only a value, of the column's kind, in the format the save gives it.
    bool ValueAlone() const { return kind == Kind::Own && !hasFormat; }
};
