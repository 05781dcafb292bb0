#include "platform/core/WrittenHere.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace
{
// As many files as a few saves and stores in a row leave young.
constexpr std::size_t kRemembered = 32;

struct Written
{
    std::mutex lock;
    // The last written first.
    std::deque<std::pair<FileOps::Stamp, std::uint64_t>> versions;
};

Written& Versions()
{
    static auto* written = new Written;
    return *written;
}

bool SameFile(const FileOps::Stamp& a, const FileOps::Stamp& b)
{
    return a.device == b.device && a.inode == b.inode;
}

// The file as written here last: a change of its mode or name leaves its modification time; a
// later file that was given the same inode has another.
bool SameWrite(const FileOps::Stamp& a, const FileOps::Stamp& b)
{
    return SameFile(a, b) && a.modifiedNs == b.modifiedNs;
}

// The digest of the latest version written here whose stamp matches.
template <typename Matches>
std::optional<std::uint64_t> DigestWhere(const Matches& matches)
{
    Written& written = Versions();
    const std::lock_guard<std::mutex> locked(written.lock);
    const auto found = std::find_if(written.versions.begin(), written.versions.end(),
                                    [&](const auto& version) { return matches(version.first); });
    if (found == written.versions.end())
        return std::nullopt;
    return found->second;
}
} // namespace

void WrittenHere::Remember(const FileOps::Stamp& stamp, std::uint64_t digest)
{
    Written& written = Versions();
    const std::lock_guard<std::mutex> locked(written.lock);
    std::erase_if(written.versions, [&](const auto& version) { return SameFile(version.first, stamp); });
    written.versions.emplace_front(stamp, digest);
    if (written.versions.size() > kRemembered)
        written.versions.pop_back();
}

std::optional<std::uint64_t> WrittenHere::DigestOf(const FileOps::Stamp& stamp)
{
    return DigestWhere([&](const FileOps::Stamp& version) { return SameWrite(version, stamp); });
}

std::optional<std::uint64_t> WrittenHere::DigestOfSameStamp(const FileOps::Stamp& stamp)
{
    return DigestWhere([&](const FileOps::Stamp& version) { return version == stamp; });
}
