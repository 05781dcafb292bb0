/*
 * Hands out memory by bumping next_ through a list of blocks taken from LargeBlockResource. The
 * inline Allocate serves a part from the pages already made present. AllocateBeyondPresent fits
 * the part in the rest of the current block and moves present_ forward through ahead_. Otherwise
 * AllocateInNewBlock takes a block of at least nextBlock_ bytes and doubles nextBlock_ up to
 * kBlockBytes. Release gives every block back with the size and alignment it was taken with. Moves
 * hand the blocks and pointers over and leave the source empty.
 */
#include "platform/dao/BlockArena.h"

#include "platform/dao/LargeBlockResource.h"

#include <algorithm>
#include <utility>

namespace workbook
{

namespace
{
// Every part is aligned at most as a double is, and a block starts so aligned.
constexpr std::size_t kAlignment = alignof(std::max_align_t);
} // namespace

BlockArena::BlockArena(BlockArena&& other) noexcept
    : blocks_(std::move(other.blocks_)), next_(std::exchange(other.next_, nullptr)),
      end_(std::exchange(other.end_, nullptr)), present_(std::exchange(other.present_, nullptr)),
      ahead_(other.ahead_), nextBlock_(other.nextBlock_), bytes_(std::exchange(other.bytes_, 0))
{
    // A moved-from vector is only valid, not surely empty, so clearing it keeps the source's
    // destructor from giving back blocks it no longer owns.
    other.blocks_.clear();
}

BlockArena& BlockArena::operator=(BlockArena&& other) noexcept
{
    if (this != &other)
    {
        // This arena's own blocks go back to the resource before it takes over the other's.
        Release();
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
        next_ = std::exchange(other.next_, nullptr);
        end_ = std::exchange(other.end_, nullptr);
        present_ = std::exchange(other.present_, nullptr);
        ahead_ = other.ahead_;
        nextBlock_ = other.nextBlock_;
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

BlockArena::~BlockArena()
{
    Release();
}

void BlockArena::Release()
{
    for (const Block& block : blocks_)
        LargeBlockResource::Instance()->deallocate(block.data, block.size, kAlignment);
    blocks_.clear();
    // A null next_ sends the next Allocate to a new block.
    next_ = end_ = present_ = nullptr;
    bytes_ = 0;
}

void BlockArena::Expect(std::size_t bytes)
{
    // The next block never shrinks and never exceeds kBlockBytes: from 4096, Expect(100000) gives
    // 100000, and Expect(5 MiB) gives 2 MiB.
    nextBlock_ = std::clamp(bytes, nextBlock_, kBlockBytes);
}

void BlockArena::MakePresentUpTo(char* filled)
{
    char* const block = static_cast<char*>(blocks_.back().data);
    // present_ becomes the block start plus the offset ahead_ reports for the filled offset within
    // the block's length.
    present_ = block + ahead_.Reach(block, static_cast<std::size_t>(end_ - block), static_cast<std::size_t>(filled - block));
}

void* BlockArena::AllocateBeyondPresent(std::size_t bytes, std::size_t alignment)
{
    if (next_)
    {
        char* start = Aligned(next_, alignment);
        if (end_ - start >= static_cast<std::ptrdiff_t>(bytes))
        {
            next_ = start + bytes;
            MakePresentUpTo(next_);
            return start;
        }
    }
    return AllocateInNewBlock(bytes);
}

void* BlockArena::AllocateInNewBlock(std::size_t bytes)
{
    // A part larger than nextBlock_ gets a block of exactly its size, so it still fits in one
    // block.
    const std::size_t size = std::max(bytes, nextBlock_);
    // With room reserved first, push_back does not need to grow the vector after the block is
    // taken.
    blocks_.reserve(blocks_.size() + 1);
    void* data = LargeBlockResource::Instance()->allocate(size, kAlignment);
    blocks_.push_back({data, size});
    bytes_ += size;
    // A 4096-byte block makes the next one 8192, and a 3 MiB part makes it 2 MiB.
    nextBlock_ = std::min(size * 2, kBlockBytes);
    // The block starts at kAlignment, so the part at its start needs no aligning.
    next_ = static_cast<char*>(data) + bytes;
    end_ = static_cast<char*>(data) + size;
    MakePresentUpTo(next_);
    return data;
}

} // namespace workbook
