/*
 * Digests content fed in pieces of any size: Add gathers bytes into 64 KiB blocks and folds each
 * whole block's hash into value_, while Value mixes in the unfinished block and the total length
 * without changing any state, so Add may go on afterwards. Of digests one buffer at once.
 */
#include "platform/core/ContentDigest.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace
{
// The content is digested a block at a time, each block whole.
constexpr std::size_t kBlock = std::size_t(64) << 10;

std::uint64_t Mixed(std::uint64_t value, std::uint64_t with)
{
    return (value ^ with) * 0x9E3779B97F4A7C15ull + (value >> 29);
}
} // namespace

void ContentDigest::Add(const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    length_ += size;
    if (!pending_.empty())
    {
        // Topping up the pending block first keeps block edges at fixed offsets: 100 KiB then 30
        // KiB gives two blocks and 2 KiB pending, just as 130 KiB in one call does.
        const std::size_t taken = std::min(size, kBlock - pending_.size());
        pending_.insert(pending_.end(), bytes, bytes + taken);
        bytes += taken;
        size -= taken;
        if (pending_.size() < kBlock)
            return;
        AddBlock(pending_.data(), kBlock);
        pending_.clear();
    }
    for (; size >= kBlock; bytes += kBlock, size -= kBlock)
        AddBlock(bytes, kBlock);
    pending_.assign(bytes, bytes + size);
}

std::uint64_t ContentDigest::Value() const
{
    return Mixed(
        Mixed(value_, std::hash<std::string_view>{}(std::string_view(pending_.data(), pending_.size()))),
        length_);
}

std::uint64_t ContentDigest::Of(const void* data, std::size_t size)
{
    ContentDigest digest;
    digest.Add(data, size);
    return digest.Value();
}

void ContentDigest::AddBlock(const char* block, std::size_t size)
{
    value_ = Mixed(value_, std::hash<std::string_view>{}(std::string_view(block, size)));
}
