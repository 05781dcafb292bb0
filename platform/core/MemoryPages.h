#pragma once
// The pages of a large buffer that is about to be filled whole, made present in one call to the
// system instead of one page fault each as the buffer is first written: on a virtual machine a
// fault costs many times the copy of its page. Only the whole pages inside the buffer are
// touched, and their content is not changed; where the system cannot do it, nothing happens.

#include <cstddef>

namespace MemoryPages
{
// Buffers smaller than this are filled as they are.
constexpr std::size_t kLeastBytes = std::size_t(256) << 10;

void MakePresent(void* data, std::size_t bytes);

// From now on the process heap keeps the memory it frees for its next allocations, as the
// Windows heap keeps its pages committed: a large block freed and taken again (the project's
// workbook read anew after each store, a report's page buffers) finds its pages present instead
// of handing them back to the system and faulting each in again.
void KeepFreedMemory();
} // namespace MemoryPages
