/*
 * A polymorphic memory resource that serves blocks of 2 MiB and more straight from mmap, rounded
 * up to whole 2 MiB and aligned to 2 MiB, and passes smaller ones to new_delete_resource. Freed
 * large blocks go to a process-wide pool keyed by their rounded size and capped at kKeptBytes. An
 * allocation of the same rounded size takes a block from that pool before mapping a new one. A
 * mutex guards the pool, and only the single static instance is handed out.
 */
#include "platform/dao/LargeBlockResource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>

#include <sys/mman.h>

namespace workbook
{

namespace
{
constexpr std::size_t kHugePage = std::size_t(2) << 20;

bool IsLarge(std::size_t bytes, std::size_t alignment)
{
    // Alignment above 2 MiB goes to the heap, because the mapping below aligns only to 2 MiB.
    return bytes >= kHugePage && alignment <= kHugePage;
}

std::size_t Rounded(std::size_t bytes)
{
    // Rounds up to a whole huge page: 3 MiB + 1 byte becomes 4 MiB, and exactly 2 MiB stays 2 MiB.
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

// The blocks given back and kept, by their size. Never destroyed: a workbook's memory may
// outlive the program's static objects.
struct KeptBlocks
{
    std::mutex mutex;
    std::multimap<std::size_t, void*> blocks;
    std::size_t bytes = 0;
};

KeptBlocks& Kept()
{
    static auto* kept = new KeptBlocks;
    return *kept;
}

void* TakeKept(std::size_t size)
{
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    // Only an exact size match is reused; a larger kept block is never split.
    const auto found = kept.blocks.find(size);
    if (found == kept.blocks.end())
        return nullptr;
    void* block = found->second;
    kept.blocks.erase(found);
    kept.bytes -= size;
    return block;
}

bool Keep(void* block, std::size_t size)
{
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    // Over the cap the block is refused, and do_deallocate unmaps it instead.
    if (kept.bytes + size > LargeBlockResource::kKeptBytes)
        return false;
    kept.blocks.emplace(size, block);
    kept.bytes += size;
    return true;
}
} // namespace

LargeBlockResource* LargeBlockResource::Instance()
{
    static LargeBlockResource resource;
    return &resource;
}

void* LargeBlockResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (!IsLarge(bytes, alignment))
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    const std::size_t size = Rounded(bytes);
    if (void* kept = TakeKept(size))
        return kept;
    // One huge page more than needed, so that an aligned block fits; the ends go back.
    void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    // The head and tail trimmed together always total 2 MiB. For a start 1 MiB past a boundary, 1
    // MiB is cut from each end; for an aligned start, nothing is cut from the head and 2 MiB from
    // the tail.
    const std::size_t tail = start + size + kHugePage - (aligned + size);
    if (tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    return reinterpret_cast<void*>(aligned);
}

void LargeBlockResource::do_deallocate(void* block, std::size_t bytes, std::size_t alignment)
{
    // The caller must pass the same bytes and alignment as at allocation, so that IsLarge picks
    // the same path and Rounded recomputes the mapped size.
    if (!IsLarge(bytes, alignment))
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    else if (!Keep(block, Rounded(bytes)))
        ::munmap(block, Rounded(bytes));
}

void LargeBlockResource::GiveBackPagesBefore(void* block, std::size_t blockBytes, std::size_t usedUpTo)
{
    if (!IsLarge(blockBytes, alignof(std::max_align_t)))
        return;
    // Counts whole huge pages from the aligned block start: with usedUpTo at 5 MiB, the first 4
    // MiB go back.
    const std::size_t whole = std::min(usedUpTo, blockBytes) & ~(kHugePage - 1);
    if (whole > 0)
        ::madvise(block, whole, MADV_DONTNEED);
}

void LargeBlockResource::ReleaseKept()
{
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    for (const auto& [size, block] : kept.blocks)
        ::munmap(block, size);
    kept.blocks.clear();
    kept.bytes = 0;
}

std::size_t LargeBlockResource::KeptBytes()
{
    KeptBlocks& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    return kept.bytes;
}

} // namespace workbook
