#pragma once

#include "platform/core/MemoryPages.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace workbook
{

// Memory handed out in order from a few blocks and given back all at once, when the arena goes.
// The blocks grow from a few kilobytes to kBlockBytes and stay at that size: a small sheet takes
// little, a large one takes blocks of one size, which the large block resource keeps for the next
// workbook whatever its shape. A part never spans two blocks, so nothing handed out ever moves.
class BlockArena
{
public:
    static constexpr std::size_t kBlockBytes = std::size_t(2) << 20;

    BlockArena() = default;
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    BlockArena(BlockArena&& other) noexcept;
    BlockArena& operator=(BlockArena&& other) noexcept;
    ~BlockArena();

    // Room for bytes at the alignment (at most that of a double).
    void* Allocate(std::size_t bytes, std::size_t alignment)
    {
        if (next_)
        {
            char* start = Aligned(next_, alignment);
            if (present_ - start >= static_cast<std::ptrdiff_t>(bytes))
            {
                next_ = start + bytes;
                return start;
            }
        }
        return AllocateBeyondPresent(bytes, alignment);
    }
    // About this many bytes are coming: the next block is made big enough for them, up to kBlockBytes.
    void Expect(std::size_t bytes);
    // The memory of the blocks.
    std::size_t Bytes() const { return bytes_; }

private:
    static char* Aligned(char* at, std::size_t alignment)
    {
        return at + (-reinterpret_cast<std::uintptr_t>(at) & (alignment - 1));
    }
    struct Block
    {
        void* data;
        std::size_t size;
    };
    // The part beyond the pages of the block made present so far, or in a new block.
    void* AllocateBeyondPresent(std::size_t bytes, std::size_t alignment);
    void* AllocateInNewBlock(std::size_t bytes);
    void MakePresentUpTo(char* filled);
    void Release();

    std::vector<Block> blocks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    // The current block's pages are made present a step ahead of its parts (one call a step
    // instead of a fault a page); parts up to present_ need no call.
    char* present_ = nullptr;
    MemoryPages::PresentAhead ahead_;
    std::size_t nextBlock_ = std::size_t(4) << 10;
    std::size_t bytes_ = 0;
};

} // namespace workbook
