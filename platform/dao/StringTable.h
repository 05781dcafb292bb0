#pragma once

#include "platform/core/MemoryPages.h"

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace workbook
{

// Texts by their index, their characters one after another in one block: the shared strings of
// a workbook read, which all its sheets refer to instead of keeping copies.
class StringTable
{
public:
    StringTable();

    // Room for about this many texts of this many bytes in all.
    void Reserve(std::size_t count, std::size_t bytes);
    // Adds a text at the end; returns its index.
    std::uint32_t Add(std::string_view text);
    std::uint32_t Count() const { return static_cast<std::uint32_t>(ends_.size()); }
    std::string_view At(std::uint32_t index) const
    {
        const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(chars_).substr(begin, ends_[index] - begin);
    }
    // About the memory the texts take.
    std::size_t MemoryBytes() const { return chars_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }

private:
    std::pmr::string chars_;
    std::vector<std::uint32_t> ends_;
    // The room reserved for a large table is made present as texts come.
    MemoryPages::PresentAhead charsAhead_;
    MemoryPages::PresentAhead endsAhead_;
};

} // namespace workbook
