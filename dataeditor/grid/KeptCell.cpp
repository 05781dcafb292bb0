#include "dataeditor/grid/KeptCell.h"

#include <cstring>
#include <initializer_list>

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

CString KeptCell::ErrorText(int code)
{
    switch (code)
    {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
    }
}

int KeptCell::ErrorCode(const CString& text)
{
    for (const int code : {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A})
        if (text == ErrorText(code))
            return code;
    return -1;
}
