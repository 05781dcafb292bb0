#include "platform/core/MemoryPages.h"

#include <algorithm>
#include <cstdint>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace MemoryPages
{

void MakePresent(void* data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    if (!data || bytes < kLeastBytes)
        return;
    const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    if (first < end)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

void PresentAhead::Advance(void* data, std::size_t capacity, std::size_t filled)
{
    if (data != data_)
    {
        data_ = data;
        upTo_ = 0;
    }
    const std::size_t from = std::min(upTo_, capacity);
    const std::size_t ahead = std::min(filled, capacity) + kStepBytes;
    // A last step shorter than a whole one is taken with the step before it.
    const std::size_t to = ahead + kStepBytes > capacity ? capacity : ahead;
    MakePresent(static_cast<std::uint8_t*>(data) + from, to - from);
    upTo_ = to;
}

void KeepFreedMemory()
{
    // Blocks below 32 MB (a workbook's cells and bytes, a report's page buffers) come from the
    // heap instead of a mapping of their own, and up to 256 MB free at the heap's top stays.
    constexpr int kHeapBlockBytes = 32 << 20;
    constexpr int kKeptTopBytes = 256 << 20;
    ::mallopt(M_MMAP_THRESHOLD, kHeapBlockBytes);
    ::mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
}

} // namespace MemoryPages
