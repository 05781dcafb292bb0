#include "platform/core/FileSnapshot.h"

#include "platform/core/ContentDigest.h"
#include "platform/core/WrittenHere.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::int64_t kNsPerSecond = 1000000000;
// A file system that keeps whole seconds may keep two (FAT); a finer one keeps at least the
// kernel's clock tick, a few milliseconds.
constexpr std::int64_t kWholeSecondGranularityNs = 2 * kNsPerSecond;
constexpr std::int64_t kFineGranularityNs = kNsPerSecond / 100;
// How long one write may still be copying a file's bytes after it set the file's times: a
// moment on a local disk, longer on what keeps whole seconds (a memory stick, a network share).
constexpr std::int64_t kWholeSecondWriteNs = kNsPerSecond;
constexpr std::int64_t kFineWriteNs = 9 * kNsPerSecond / 100;

std::int64_t LastChangeNs(const FileOps::Stamp& stamp)
{
    return std::max(stamp.modifiedNs, stamp.changedNs);
}

bool KeepsWholeSeconds(const FileOps::Stamp& stamp)
{
    return stamp.modifiedNs % kNsPerSecond == 0 && stamp.changedNs % kNsPerSecond == 0;
}

// Reads up to size bytes into buffer; the count read, -1 on an error.
ssize_t ReadSome(int fd, char* buffer, std::size_t size)
{
    ssize_t n;
    while ((n = ::read(fd, buffer, size)) < 0 && errno == EINTR)
        ;
    return n;
}

std::optional<std::vector<char>> ContentOf(const std::string& path)
{
    const int fd = FileOps::OpenRegularForReading(path.c_str());
    if (fd < 0)
        return std::nullopt;
    std::vector<char> content;
    struct stat st;
    if (::fstat(fd, &st) == 0)
        content.reserve(static_cast<std::size_t>(st.st_size));
    std::vector<char> piece(std::size_t(64) << 10);
    ssize_t n;
    while ((n = ReadSome(fd, piece.data(), piece.size())) > 0)
        content.insert(content.end(), piece.data(), piece.data() + n);
    ::close(fd);
    return n == 0 ? std::optional<std::vector<char>>(std::move(content)) : std::nullopt;
}

// The file holds these bytes and no more; read a piece at a time.
bool FileHolds(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const int fd = FileOps::OpenRegularForReading(path.c_str());
    if (fd < 0)
        return false;
    std::vector<char> piece(std::size_t(64) << 10);
    std::size_t at = 0;
    ssize_t n;
    bool same = true;
    while (same && (n = ReadSome(fd, piece.data(), piece.size())) > 0)
    {
        const std::size_t count = static_cast<std::size_t>(n);
        same = count <= bytes.size() - at && std::memcmp(piece.data(), bytes.data() + at, count) == 0;
        at += count;
    }
    ::close(fd);
    return same && n == 0 && at == bytes.size();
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

FileSnapshot FileSnapshot::IfHolding(const std::string& path, std::shared_ptr<const std::vector<std::uint8_t>> content)
{
    const std::int64_t takenAt = Now();
    const std::optional<FileOps::Stamp> stamp = FileOps::StampOf(path.c_str());
    if (!stamp || !content || stamp->size != static_cast<std::int64_t>(content->size()) || !FileHolds(path, *content))
        return {};
    return FileSnapshot(stamp, takenAt, std::move(content));
}

FileSnapshot FileSnapshot::Take(const std::string& path)
{
    const std::int64_t takenAt = Now();
    const std::optional<FileOps::Stamp> stamp = FileOps::StampOf(path.c_str());
    if (!stamp)
        return {};
    // A file this process wrote, with the stamp it was left with, holds what was written: its
    // digest is known without reading the file again. (Should another program have written it
    // since without moving its stamp, the file is told from this version by its content later.)
    if (const std::optional<std::uint64_t> written = WrittenHere::DigestOfSameStamp(*stamp))
    {
        FileSnapshot snapshot;
        snapshot.stamp_ = stamp;
        snapshot.takenAtNs_ = takenAt;
        snapshot.digest_ = *written;
        return snapshot;
    }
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
    return ContentDigest::Of(content, size);
}

std::int64_t FileSnapshot::SettlingTimeNs(const FileOps::Stamp& stamp)
{
    return KeepsWholeSeconds(stamp) ? kWholeSecondGranularityNs + kWholeSecondWriteNs
                                    : kFineGranularityNs + kFineWriteNs;
}

std::int64_t FileSnapshot::SettlesAtNs(const FileOps::Stamp& stamp)
{
    return LastChangeNs(stamp) + SettlingTimeNs(stamp);
}

bool FileSnapshot::StampSettled(const FileOps::Stamp& stamp, std::int64_t atNs)
{
    return atNs > SettlesAtNs(stamp) || LastChangeNs(stamp) > atNs;
}

std::int64_t FileSnapshot::ContentSettlesAtNs(const FileOps::Stamp& stamp)
{
    return stamp.modifiedNs + SettlingTimeNs(stamp);
}

bool FileSnapshot::ContentSettled(const FileOps::Stamp& stamp, std::int64_t atNs)
{
    return atNs > ContentSettlesAtNs(stamp) || stamp.modifiedNs > atNs;
}

bool FileSnapshot::Settled() const
{
    return stamp_ && StampSettled(*stamp_, takenAtNs_);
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
