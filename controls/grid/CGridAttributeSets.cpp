/*
 * Interns cell attribute combinations so that equal combinations share one index. Find looks an
 * Attributes value up in a hash map keyed by the whole value. When the value is absent, Find
 * appends it to the deque of sets and records its index. Equality and hashing both skip the
 * LOGFONT bytes when bFont is false, so sets that differ only in an unused font count as one. The
 * With helpers copy a set, change one member, pass the copy to Find and remember the last from,
 * value and to for each member.
 */
#include "controls/grid/CGridAttributeSets.h"

#include "controls/grid/CGridCellRecord.h"

#include <cstring>
#include <functional>
#include <string_view>

bool CGridAttributeSets::Attributes::operator==(const Attributes& other) const
{
    return nFormat == other.nFormat && crFgClr == other.crFgClr && crBkClr == other.crBkClr &&
           nMargin == other.nMargin && nImage == other.nImage && lParam == other.lParam &&
           nMaxTextWidth == other.nMaxTextWidth && bFont == other.bFont &&
           (!bFont || std::memcmp(&lfFont, &other.lfFont, sizeof(LOGFONT)) == 0);
}

std::size_t CGridAttributeSets::Hash::operator()(const Attributes& a) const
{
    // The format fills the high 32 bits and the foreground colour the low ones. Each later pair is
    // packed the same way and folded in by mix.
    std::size_t hash = std::hash<std::uint64_t>()((std::uint64_t(a.nFormat) << 32) ^ a.crFgClr);
    const auto mix = [&hash](std::uint64_t value)
    { hash ^= std::hash<std::uint64_t>()(value) + 0x9e3779b9 + (hash << 6) + (hash >> 2); };
    mix((std::uint64_t(a.crBkClr) << 32) ^ a.nMargin);
    // nImage and nMaxTextWidth are cast to uint32_t first, so a -1 fills only its own half with
    // ones and does not sign-extend over the other half.
    mix((std::uint64_t(std::uint32_t(a.nImage)) << 32) ^ std::uint32_t(a.nMaxTextWidth));
    mix(std::uint64_t(a.lParam));
    if (a.bFont)
        mix(std::hash<std::string_view>()(
            std::string_view(reinterpret_cast<const char*>(&a.lfFont), sizeof(LOGFONT))));
    return hash;
}

CGridAttributeSets::CGridAttributeSets()
{
    // The set list is empty here, so the all-default Attributes always gets index 0.
    Find(Attributes());
}

std::int64_t CGridAttributeSets::Find(const Attributes& attributes)
{
    if (const auto found = m_index.find(attributes); found != m_index.end())
        return found->second;
    // New sets are refused with -1 once the deque has grown past CGridCellRecord::kMaxAttributes,
    // but sets already known are still found above.
    if (m_sets.size() > CGridCellRecord::kMaxAttributes)
        return -1;
    const auto nIndex = std::uint32_t(m_sets.size());
    m_sets.push_back(attributes);
    m_index.emplace(attributes, nIndex);
    return nIndex;
}

template <class T>
std::int64_t CGridAttributeSets::With(std::uint32_t nIndex, T Attributes::*member, T value, Change<T>& last)
{
    // A to of -1 marks an empty cache, so a failed Find is never reused and is tried again on the
    // next call.
    if (last.to >= 0 && last.from == nIndex && last.value == value)
        return last.to;
    Attributes attributes = Get(nIndex);
    attributes.*member = value;
    last = {nIndex, value, Find(attributes)};
    return last.to;
}

std::int64_t CGridAttributeSets::WithFormat(std::uint32_t nIndex, DWORD nFormat)
{
    return With(nIndex, &Attributes::nFormat, nFormat, m_lastFormat);
}

std::int64_t CGridAttributeSets::WithMaxTextWidth(std::uint32_t nIndex, int nWidth)
{
    return With(nIndex, &Attributes::nMaxTextWidth, nWidth, m_lastMaxTextWidth);
}
