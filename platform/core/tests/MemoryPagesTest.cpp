#include "platform/core/MemoryPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>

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
