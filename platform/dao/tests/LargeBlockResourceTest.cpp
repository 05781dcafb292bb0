#include "platform/dao/LargeBlockResource.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
using workbook::LargeBlockResource;

constexpr std::size_t kMb = std::size_t(1) << 20;

class LargeBlocks : public ::testing::Test
{
protected:
    void SetUp() override { LargeBlockResource::ReleaseKept(); }
    void TearDown() override { LargeBlockResource::ReleaseKept(); }
    LargeBlockResource& resource = *LargeBlockResource::Instance();
};

// A large block given back comes again for the next block of its size, holding what was
// written in it; a block of another size does not take it.
TEST_F(LargeBlocks, ABlockGivenBackServesTheNextOfItsSize)
{
    void* first = resource.allocate(3 * kMb, 64);
    std::memset(first, 0x5A, 3 * kMb);
    resource.deallocate(first, 3 * kMb, 64);
    EXPECT_EQ(LargeBlockResource::KeptBytes(), 4 * kMb); // rounded to whole huge pages
    void* other = resource.allocate(6 * kMb, 64);
    EXPECT_NE(other, first);
    void* again = resource.allocate(4 * kMb, 64);
    EXPECT_EQ(again, first);
    EXPECT_EQ(static_cast<unsigned char*>(again)[3 * kMb - 1], 0x5A);
    EXPECT_EQ(LargeBlockResource::KeptBytes(), 0u);
    resource.deallocate(again, 4 * kMb, 64);
    resource.deallocate(other, 6 * kMb, 64);
}

// What is kept stays within its bound; small blocks are never kept; released, none is.
TEST_F(LargeBlocks, KeptBlocksStayWithinTheirBoundAndGoWhenReleased)
{
    std::vector<void*> blocks;
    for (std::size_t kept = 0; kept <= LargeBlockResource::kKeptBytes; kept += 8 * kMb)
        blocks.push_back(resource.allocate(8 * kMb, 64));
    void* small = resource.allocate(kMb, 64);
    for (void* block : blocks)
        resource.deallocate(block, 8 * kMb, 64);
    resource.deallocate(small, kMb, 64);
    EXPECT_EQ(LargeBlockResource::KeptBytes(), LargeBlockResource::kKeptBytes);
    LargeBlockResource::ReleaseKept();
    EXPECT_EQ(LargeBlockResource::KeptBytes(), 0u);
}

// The whole huge pages before a point of a large block go back to the system and read as zeros;
// the rest of the block, and a small block, keep what they hold.
TEST_F(LargeBlocks, PagesBeforeAPointGoBackOnlyWholeAndOnlyOfALargeBlock)
{
    void* large = resource.allocate(5 * kMb, 64);
    std::memset(large, 0x5A, 5 * kMb);
    LargeBlockResource::GiveBackPagesBefore(large, 5 * kMb, 3 * kMb);
    const auto* bytes = static_cast<const unsigned char*>(large);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[2 * kMb - 1], 0);
    EXPECT_EQ(bytes[2 * kMb], 0x5A);
    EXPECT_EQ(bytes[5 * kMb - 1], 0x5A);
    resource.deallocate(large, 5 * kMb, 64);

    void* small = resource.allocate(kMb, 64);
    std::memset(small, 0x5A, kMb);
    LargeBlockResource::GiveBackPagesBefore(small, kMb, kMb);
    EXPECT_EQ(static_cast<const unsigned char*>(small)[0], 0x5A);
    resource.deallocate(small, kMb, 64);
}
} // namespace
