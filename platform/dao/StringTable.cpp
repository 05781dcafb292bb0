/*
 * Keeps every text end to end in chars_ and, in ends_, the offset just past each one, so At reads
 * text i from the previous end (0 for the first) up to its own.
 */
#include "platform/dao/StringTable.h"

#include "platform/dao/LargeBlockResource.h"
#include "platform/dao/WorkbookError.h"

#include <algorithm>
#include <limits>

namespace workbook
{

StringTable::StringTable() : chars_(LargeBlockResource::Instance()) {}

void StringTable::Reserve(std::size_t count, std::size_t bytes)
{
    ends_.reserve(count);
    chars_.reserve(std::min<std::size_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t StringTable::Add(std::string_view text)
{
    // Offsets are 32-bit, so the whole block stays within 4 GB; chars_.size() never passes that
    // limit, so the subtraction cannot wrap.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - chars_.size())
        throw WorkbookError("Sešit je příliš velký: jeho texty mají více než 4 GB.");
    chars_.append(text);
    // After "ab" then "cde", ends_ holds 2 and 5, so At(1) is substr(2, 3).
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
    charsAhead_.Reach(chars_.data(), chars_.capacity(), chars_.size());
    endsAhead_.Reach(ends_.data(), ends_.capacity() * sizeof(std::uint32_t), ends_.size() * sizeof(std::uint32_t));
    return Count() - 1;
}

} // namespace workbook
