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

// The same for a buffer filled from its start bit by bit, whose final fill is not known (a
// sheet's cells as its records are read): its pages are made present a step at a time, a step
// ahead of the fill, so that at most two steps more than is ever filled are made present. It
// only saves faults: a buffer moved or given back, or a step not taken, changes nothing the
// buffer holds.
class PresentAhead
{
public:
    static constexpr std::size_t kStepBytes = kLeastBytes;

    // The buffer of capacity bytes at data is filled up to filled bytes; returns how far from
    // data it need not be told again (the fill may grow to there without a call).
    std::size_t Reach(void* data, std::size_t capacity, std::size_t filled)
    {
        if (data != data_ || filled > upTo_)
            Advance(data, capacity, filled);
        return upTo_;
    }

private:
    void Advance(void* data, std::size_t capacity, std::size_t filled);

    const void* data_ = nullptr;
    std::size_t upTo_ = 0;
};

// From now on the process heap keeps the memory it frees for its next allocations, as the
// Windows heap keeps its pages committed: a large block freed and taken again (the project's
// workbook read anew after each store, a report's page buffers) finds its pages present instead
// of handing them back to the system and faulting each in again.
void KeepFreedMemory();
} // namespace MemoryPages
