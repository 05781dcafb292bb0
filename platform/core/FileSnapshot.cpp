#include "platform/core/FileSnapshot.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

namespace
{
constexpr std::int64_t kNsPerSecond = 1000000000;
// A file system that keeps whole seconds may keep two (FAT); a finer one keeps at least the
// kernel's clock tick, a few milliseconds.
constexpr std::int64_t kWholeSecondGranularityNs = 2 * kNsPerSecond;
constexpr std::int64_t kFineGranularityNs = kNsPerSecond / 10;

std::int64_t GranularityOf(const FileOps::Stamp& stamp)
{
    const bool wholeSeconds = stamp.modifiedNs % kNsPerSecond == 0 && stamp.changedNs % kNsPerSecond == 0;
    return wholeSeconds ? kWholeSecondGranularityNs : kFineGranularityNs;
}

std::optional<std::vector<char>> ContentOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? std::streamoff(file.tellg()) : -1;
    if (size < 0)
        return std::nullopt;
    std::vector<char> content(static_cast<std::size_t>(size));
    if (!file.seekg(0) || !file.read(content.data(), size))
        return std::nullopt;
    return content;
}

// The file holds these bytes and no more; read a piece at a time.
bool FileHolds(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> piece(std::size_t(64) << 10);
    std::size_t at = 0;
    while (file && (file.read(piece.data(), std::streamsize(piece.size())), file.gcount() > 0))
    {
        const std::size_t count = static_cast<std::size_t>(file.gcount());
        if (count > bytes.size() - at || std::memcmp(piece.data(), bytes.data() + at, count) != 0)
            return false;
        at += count;
    }
    return file.eof() && !file.bad() && at == bytes.size();
}
} // namespace

FileSnapshot::FileSnapshot(const std::optional<FileOps::Stamp>& stamp, std::int64_t takenAtNs, const void* content,
                           std::size_t size)
    : stamp_(stamp), takenAtNs_(takenAtNs), digest_(Digest(content, size))
{
}

FileSnapshot::FileSnapshot(const std::optional<FileOps::Stamp>& stamp, std::int64_t takenAtNs,
                           std::shared_ptr<const std::vector<std::uint8_t>> content)
    : stamp_(stamp), takenAtNs_(takenAtNs), content_(std::move(content))
{
}

FileSnapshot FileSnapshot::Take(const std::string& path)
{
    const std::int64_t takenAt = Now();
    const std::optional<FileOps::Stamp> stamp = FileOps::StampOf(path.c_str());
    if (!stamp)
        return {};
    const std::optional<std::vector<char>> content = ContentOf(path);
    if (!content)
        return {};
    return FileSnapshot(stamp, takenAt, content->data(), content->size());
}

std::int64_t FileSnapshot::Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

std::uint64_t FileSnapshot::Digest(const void* content, std::size_t size)
{
    return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(content), size));
}

bool FileSnapshot::Settled() const
{
    return stamp_ && takenAtNs_ - std::max(stamp_->modifiedNs, stamp_->changedNs) > GranularityOf(*stamp_);
}

bool FileSnapshot::StampProvesUnchanged(const std::optional<FileOps::Stamp>& now) const
{
    return now && now == stamp_ && Settled();
}

bool FileSnapshot::StillMatches(const std::string& path)
{
    const std::int64_t takenAt = Now();
    const std::optional<FileOps::Stamp> now = FileOps::StampOf(path.c_str());
    if (!stamp_ || !now)
        return !stamp_ && !now;
    if (StampProvesUnchanged(now))
        return true;
    if (!ContentMatches(path, now->size))
        return false;
    stamp_ = now;
    takenAtNs_ = takenAt;
    return true;
}

bool FileSnapshot::ContentMatches(const std::string& path, std::int64_t size) const
{
    if (content_)
        return size == static_cast<std::int64_t>(content_->size()) && FileHolds(path, *content_);
    const std::optional<std::vector<char>> content = ContentOf(path);
    return content && Digest(content->data(), content->size()) == digest_;
}
