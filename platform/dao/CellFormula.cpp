#include "platform/dao/CellFormula.h"

#include <cstdint>

namespace workbook
{

namespace
{

// The token classes (reference, value, array) share a kind: 0x24, 0x44 and 0x64 are references.
constexpr std::uint8_t KindOf(std::uint8_t token) { return token < 0x20 ? token : std::uint8_t(0x20 | (token & 0x1F)); }

constexpr std::uint8_t kStr = 0x17;
constexpr std::uint8_t kAttr = 0x19;
constexpr std::uint8_t kAttrChoose = 0x04;
constexpr std::uint8_t kRef = 0x24;
constexpr std::uint8_t kArea = 0x25;
constexpr std::uint8_t kRefN = 0x2C;
constexpr std::uint8_t kAreaN = 0x2D;
constexpr std::uint8_t kRef3d = 0x3A;
constexpr std::uint8_t kArea3d = 0x3B;
constexpr std::uint8_t kRefErr3d = 0x3C;
constexpr std::uint8_t kAreaErr3d = 0x3D;
constexpr std::size_t kNotKept = SIZE_MAX;

// The bytes a token takes after its first at tokens[at]; kNotKept for a token the engine does
// not keep, or one that runs past the end.
std::size_t TokenSize(std::span<const std::uint8_t> tokens, std::size_t at)
{
    const std::uint8_t kind = KindOf(tokens[at]);
    const std::size_t rest = tokens.size() - at - 1;
    const auto fits = [rest](std::size_t size) { return size <= rest ? size : kNotKept; };
    if (kind >= 0x03 && kind <= 0x16)
        return 0; // operators, parentheses and a missing argument
    switch (kind)
    {
    case kStr: {
        if (rest < 2)
            return kNotKept;
        const std::size_t characters = tokens[at + 1];
        return fits(2 + characters * ((tokens[at + 2] & 0x01) ? 2 : 1));
    }
    case kAttr: {
        if (rest < 3)
            return kNotKept;
        const std::size_t count = std::size_t(tokens[at + 2]) | std::size_t(tokens[at + 3]) << 8;
        return fits((tokens[at + 1] & kAttrChoose) ? 3 + 2 * (count + 1) : 3);
    }
    case 0x1C: // error
    case 0x1D: // Boolean
        return fits(1);
    case 0x1E: // integer
        return fits(2);
    case 0x1F: // number
        return fits(8);
    case 0x21: // function
        return fits(2);
    case 0x22: // function of a variable count of arguments
        return fits(3);
    case kRef:
    case 0x2A: // a reference made invalid
    case kRefN:
        return fits(4);
    case kArea:
    case 0x2B: // an area made invalid
    case kAreaN:
        return fits(8);
    case 0x27: // the memory tokens before a subexpression
    case 0x28:
        return fits(6);
    case 0x29:
        return fits(2);
    case kRef3d:
    case kRefErr3d:
        return fits(6);
    case kArea3d:
    case kAreaErr3d:
        return fits(10);
    default:
        // shared or array formulas, tables, arrays, defined names, names of other workbooks
        return kNotKept;
    }
}

std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = std::uint8_t(value & 0xFF);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

// A row and a column field of a shared formula's reference made the cell's own: a relative row
// is an offset from the cell's row, a relative column (its low byte) one from the cell's column.
void OwnPlace(std::vector<std::uint8_t>& bytes, std::size_t rowAt, std::size_t colAt, int row, int col)
{
    const std::uint16_t column = U16At(bytes, colAt);
    if (column & 0x8000)
        PutU16(bytes, rowAt, std::uint16_t(row + std::int16_t(U16At(bytes, rowAt))));
    if (column & 0x4000)
        PutU16(bytes, colAt, std::uint16_t((column & 0xC000) | ((col + std::int8_t(column & 0xFF)) & 0xFF)));
}

} // namespace

std::shared_ptr<const CellFormula> CellFormula::FromTokens(std::span<const std::uint8_t> tokens,
                                                           const SheetOfReference& sheetOf, bool shared, int row,
                                                           int col)
{
    if (tokens.empty())
        return nullptr;
    auto formula = std::make_shared<CellFormula>();
    std::vector<std::uint8_t>& own = formula->tokens_;
    own.assign(tokens.begin(), tokens.end());
    for (std::size_t at = 0; at < own.size();)
    {
        const std::uint8_t kind = KindOf(own[at]);
        const std::size_t size = TokenSize(tokens, at);
        if (size == kNotKept)
            return nullptr;
        if (kind == kRef3d || kind == kArea3d || kind == kRefErr3d || kind == kAreaErr3d)
        {
            const std::optional<std::string> sheet = sheetOf(U16At(own, at + 1));
            if (!sheet)
                return nullptr;
            formula->sheets_.push_back({std::uint16_t(at + 1), *sheet});
        }
        if (shared)
        {
            if (kind == kRefN || kind == kRef3d)
                OwnPlace(own, at + 1 + (kind == kRef3d ? 2 : 0), at + 3 + (kind == kRef3d ? 2 : 0), row, col);
            else if (kind == kAreaN || kind == kArea3d)
            {
                const std::size_t first = at + 1 + (kind == kArea3d ? 2 : 0);
                OwnPlace(own, first, first + 4, row, col);
                OwnPlace(own, first + 2, first + 6, row, col);
            }
            if (kind == kRefN || kind == kAreaN)
                own[at] = std::uint8_t(own[at] - (kRefN - kRef)); // the same class, a reference of the cell's own
        }
        else if (kind == kRefN || kind == kAreaN)
            return nullptr; // relative to no cell
        at += 1 + size;
    }
    if (own.size() > 0xFFFF)
        return nullptr;
    return formula;
}

std::optional<std::vector<std::uint8_t>> CellFormula::TokensFor(const std::function<int(const std::string&)>& indexOf) const
{
    std::vector<std::uint8_t> tokens = tokens_;
    for (const SheetReference& reference : sheets_)
    {
        const int index = indexOf(reference.sheet);
        if (index < 0 || index > 0xFFFF)
            return std::nullopt;
        PutU16(tokens, reference.at, std::uint16_t(index));
    }
    return tokens;
}

} // namespace workbook
