#pragma once
// A digest of a file's content, taken in pieces of any size as the content is read or written:
// the same bytes give the same digest however they were cut.

#include <cstddef>
#include <cstdint>
#include <vector>

class ContentDigest
{
public:
    void Add(const void* data, std::size_t size);
    std::uint64_t Value() const;

    static std::uint64_t Of(const void* data, std::size_t size);

private:
    void AddBlock(const char* block, std::size_t size);

    // The bytes of the block not yet complete.
    std::vector<char> pending_;
    std::uint64_t value_ = 0;
    std::uint64_t length_ = 0;
};
