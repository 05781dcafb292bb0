/*
 * Packs a kept cell into one string and back: its value, then, unless ValueAlone holds, a
 * unit-separator character, the kind's letter, 'f' or '-' for whether a format follows, and the
 * format itself.
 */
#include "dataeditor/grid/KeptCell.h"

#include <cstring>

namespace
{
constexpr char kSeparator = '\x1f';
constexpr char kWithFormat = 'f';
constexpr char kWithoutFormat = '-';

bool IsKind(char letter)
{
    return letter == char(KeptCell::Kind::Own) || letter == char(KeptCell::Kind::Text) ||
           letter == char(KeptCell::Kind::Number) || letter == char(KeptCell::Kind::Boolean) ||
           letter == char(KeptCell::Kind::Error);
}
} // namespace

KeptCell KeptCell::Read(const char* kept)
{
    KeptCell cell;
    if (!kept)
        return cell;
    const char* separator = std::strchr(kept, kSeparator);
    // Text without a well-formed marker is read whole as the value, leaving the other members at
    // their defaults.
    if (!separator || !IsKind(separator[1]) || (separator[2] != kWithFormat && separator[2] != kWithoutFormat))
    {
        cell.value = kept;
        return cell;
    }
    cell.value = CString(kept, int(separator - kept));
    cell.kind = Kind(separator[1]);
    cell.hasFormat = separator[2] == kWithFormat;
    if (cell.hasFormat)
        cell.format = separator + 3;
    return cell;
}

CString KeptCell::Text() const
{
    // Here the text is just the value, which Read takes back whole.
    if (ValueAlone())
        return value;
    CString text = value;
    text += kSeparator;
    text += char(kind);
    text += hasFormat ? kWithFormat : kWithoutFormat;
    if (hasFormat)
        text += format;
    return text;
}
