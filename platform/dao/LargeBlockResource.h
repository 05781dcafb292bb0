#pragma once

#include <cstddef>
#include <memory_resource>

namespace workbook
{

// Memory for the large blocks of a workbook being read (the file's bytes, the sheets' cells).
// Blocks of 2 MB and more come straight from the system in whole 2 MB pieces, aligned to them.
// They do not ask for huge pages: where the system makes them only when asked, the first fault
// of a huge page may wait while the system compacts its memory, which costs a read far more
// than the small pages it saves. Smaller blocks come from the usual heap. A large block given
// back is kept for the next one of its size, up to kKeptBytes in all (as much as the program's
// heap keeps at its top, MemoryPages::KeepFreedMemory): the next workbook read or built in its
// place, a large one read anew too, then fills pages already there instead of pages the system
// must first clear and map, which on a virtual machine costs more than filling them.
class LargeBlockResource : public std::pmr::memory_resource
{
public:
    static constexpr std::size_t kKeptBytes = std::size_t(256) << 20;

    static LargeBlockResource* Instance();
    // The blocks kept for reuse go back to the system.
    static void ReleaseKept();
    static std::size_t KeptBytes();
    // Of a block handed out for blockBytes, the whole huge pages before the byte at usedUpTo go
    // back to the system (a large block's; a small one stays as it is): the part of a file already
    // read no longer counts against the memory its workbook takes. Those pages read as zeros after.
    static void GiveBackPagesBefore(void* block, std::size_t blockBytes, std::size_t usedUpTo);

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

} // namespace workbook
