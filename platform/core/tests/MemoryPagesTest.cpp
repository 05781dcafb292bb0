#include "platform/core/MemoryPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace
{
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131 + 7) % 251);
    return bytes;
}
} // namespace

// Pages made present keep what they hold, whatever part of a buffer is given: from an odd
// place, shorter than a page, below the least size, the whole of it.
TEST(MemoryPages, WhatTheBufferHoldsStaysAsItWas)
{
    const std::size_t size = (std::size_t(3) << 20) + 1234;
    std::vector<std::uint8_t> bytes = Pattern(size);
    const std::vector<std::uint8_t> expected = bytes;
    const struct
    {
        std::size_t from;
        std::size_t length;
    } parts[] = {
        {0, size}, {1, size - 1}, {4097, size - 9000}, {100, 3000}, {0, MemoryPages::kLeastBytes - 1}};
    for (const auto& part : parts)
    {
        MemoryPages::MakePresent(bytes.data() + part.from, part.length);
        EXPECT_EQ(bytes, expected) << "from " << part.from << ", " << part.length << " bytes";
    }
}

// Fresh memory made present reads as zeros and takes what is written into it.
TEST(MemoryPages, FreshMemoryMadePresentIsZeroAndWritable)
{
    const std::size_t size = std::size_t(4) << 20;
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(mapped);
    MemoryPages::MakePresent(bytes, size);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + size), std::vector<std::uint8_t>(size, 0));
    const std::vector<std::uint8_t> pattern = Pattern(size);
    std::memcpy(bytes, pattern.data(), size);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + size), pattern);
    ::munmap(mapped, size);
}

namespace
{
// How many of the pages of [from, to) of a mapping are resident.
std::size_t ResidentPages(const std::uint8_t* base, std::size_t from, std::size_t to)
{
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> flags((to - from + page - 1) / page);
    if (::mincore(const_cast<std::uint8_t*>(base + from), to - from, flags.data()) != 0)
        return 0;
    std::size_t resident = 0;
    for (const unsigned char flag : flags)
        resident += flag & 1;
    return resident;
}
} // namespace

// A buffer filled bit by bit: what is written stays, each bound given covers the fill and lies
// within the buffer, and no page more than two steps past the fill is ever made present.
TEST(MemoryPages, PagesAheadOfAFillStayWithinTwoStepsOfIt)
{
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t step = MemoryPages::PresentAhead::kStepBytes;
    const std::size_t size = 10 * step + 3 * page;
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(mapped);
    const std::vector<std::uint8_t> pattern = Pattern(size);
    MemoryPages::PresentAhead ahead;
    std::size_t filled = 0;
    // Bits of a row, of a text, a jump over several steps, and the rest to the end.
    for (const std::size_t bit : {std::size_t(160), std::size_t(7), 3 * step + 11, std::size_t(1), size})
    {
        const std::size_t to = std::min(size, filled + bit);
        const std::size_t bound = ahead.Reach(bytes, size, to);
        EXPECT_GE(bound, to);
        EXPECT_LE(bound, size);
        EXPECT_LE(bound, to + 2 * step) << "filled to " << to;
        EXPECT_EQ(ResidentPages(bytes, (bound + page - 1) / page * page, size), 0u) << "filled to " << to;
        std::memcpy(bytes + filled, pattern.data() + filled, to - filled);
        filled = to;
    }
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + size), pattern);
    ::munmap(mapped, size);
}

// Told of another buffer (the vector moved), it starts again from that buffer's start, and the
// new buffer's bytes stay as they were.
TEST(MemoryPages, AnotherBufferIsMadePresentFromItsStart)
{
    const std::size_t step = MemoryPages::PresentAhead::kStepBytes;
    const std::size_t size = 6 * step;
    void* first = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    void* second = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(first, MAP_FAILED);
    ASSERT_NE(second, MAP_FAILED);
    std::memset(second, 0x5A, step);
    MemoryPages::PresentAhead ahead;
    EXPECT_EQ(ahead.Reach(first, size, 3 * step), 4 * step);
    EXPECT_EQ(ahead.Reach(second, size, step), 2 * step);
    EXPECT_EQ(ahead.Reach(second, size, step), 2 * step);
    const auto* bytes = static_cast<const std::uint8_t*>(second);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + step), std::vector<std::uint8_t>(step, 0x5A));
    ::munmap(first, size);
    ::munmap(second, size);
}
