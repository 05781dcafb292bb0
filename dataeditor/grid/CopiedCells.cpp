/*
 * Writes and reads the clipboard text of copied kept cells: a first line naming the format, then
 * one line per cell holding its line, field, column type, shown text, kept text and an optional
 * serial, parted by tabs. Read is all or nothing, as one bad line clears every cell read so far.
 * Add appends a cell and indexes it by its place, which At looks up.
 */
#include "dataeditor/grid/CopiedCells.h"

#include <charconv>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kFirstLine = "kept cells";

// A backslash is doubled and a tab or line break becomes a backslash and a letter, so no part
// holds a raw character that Cut would split on.
std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        switch (c)
        {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    return out;
}

std::string Unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        // A lone backslash at the very end is kept as it is; a backslash before any other
        // character yields that character.
        if (text[at] != '\\' || at + 1 == text.size())
        {
            out += text[at];
            continue;
        }
        const char next = text[++at];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// The text up to the next separator; the rest follows it. False when there is none left.
bool Cut(std::string_view& rest, char separator, std::string_view& piece)
{
    // A default view, with null data, marks that the last piece was taken; an empty view left
    // after a final separator still has data, so a trailing empty piece is returned: "a\t" gives
    // "a", then "", then false.
    if (rest.data() == nullptr)
        return false;
    const std::size_t at = rest.find(separator);
    piece = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return true;
}

bool Whole(std::string_view text, int& number)
{
    // Empty, signed-overflowing or partly numeric text fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}
} // namespace

CString CopiedCells::Text() const
{
    // A block that keeps nothing is told from another program's by its first line.
    std::string text = std::string(kFirstLine) + '\n';
    // The serial part is written only when it is non-empty, so a line has five or six parts.
    for (const Cell& cell : m_cells)
        text += std::to_string(cell.line) + '\t' + std::to_string(cell.field) + '\t' +
                std::to_string(cell.columnType) + '\t' + Escaped(cell.shown.str()) + '\t' + Escaped(cell.kept.str()) +
                (cell.serial.IsEmpty() ? "" : '\t' + Escaped(cell.serial.str())) + '\n';
    return CString(text);
}

bool CopiedCells::Read(const CString& text)
{
    m_cells.clear();
    m_byPlace.clear();
    std::string_view rest(text.str());
    std::string_view line;
    if (!Cut(rest, '\n', line) || line != kFirstLine)
        return false;
    // An empty rest after the last line break ends the loop; blank lines are skipped.
    while (!rest.empty() && Cut(rest, '\n', line))
    {
        if (line.empty())
            continue;
        std::string_view place, field, type, shown, kept, serial;
        Cell cell;
        // Five parts are required; a sixth is the serial, and anything after it fails the line.
        // With no sixth part the serial stays empty.
        if (!Cut(line, '\t', place) || !Cut(line, '\t', field) || !Cut(line, '\t', type) || !Cut(line, '\t', shown) ||
            !Cut(line, '\t', kept) || (Cut(line, '\t', serial) && line.data() != nullptr) || !Whole(place, cell.line) ||
            !Whole(field, cell.field) || !Whole(type, cell.columnType))
        {
            m_cells.clear();
            m_byPlace.clear();
            return false;
        }
        cell.shown = CString(Unescaped(shown));
        cell.kept = CString(Unescaped(kept));
        cell.serial = CString(Unescaped(serial));
        Add(std::move(cell));
    }
    return true;
}

void CopiedCells::Add(Cell cell)
{
    // emplace keeps an existing entry, so At finds the first cell of a shared place, while the
    // later one is still kept in m_cells.
    m_byPlace.emplace(Place(cell.line, cell.field), m_cells.size());
    m_cells.push_back(std::move(cell));
}

const CopiedCells::Cell* CopiedCells::At(int line, int field) const
{
    const auto found = m_byPlace.find(Place(line, field));
    return found == m_byPlace.end() ? nullptr : &m_cells[found->second];
}
