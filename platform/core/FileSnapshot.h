#pragma once
// What a program knows of a file it read or wrote: the file's stamp, the time the stamp was
// taken and a digest of the content. It tells whether the file at the path is still that one.
//
// A file system keeps times to its granularity (whole seconds on some, a clock tick on others):
// a file rewritten at the same size within one tick, or replaced twice by rename reusing the
// inode, keeps its stamp. A write in place sets the times before it copies the bytes, so a
// stamp taken while one is under way stays as that write goes on. So the stamp alone proves a
// file unchanged only when it was settled as it was taken (StampSettled); otherwise, or when
// the stamp differs, the content decides: the bytes themselves where the snapshot keeps them,
// else their digest.

#include "platform/core/FileOps.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FileSnapshot
{
public:
    // Of no file.
    FileSnapshot() = default;
    // The file at path as it is now; of no file when there is none or it cannot be read.
    static FileSnapshot Take(const std::string& path);
    // Of content just read or written, the stamp taken before at takenAtNs (Now()).
    FileSnapshot(const std::optional<FileOps::Stamp>& stamp, std::int64_t takenAtNs, const void* content,
                 std::size_t size);
    // The same, keeping the content itself (shared with its owner) instead of its digest.
    FileSnapshot(const std::optional<FileOps::Stamp>& stamp, std::int64_t takenAtNs,
                 std::shared_ptr<const std::vector<std::uint8_t>> content);
    // The file at path as it is now, when it holds exactly content (compared byte for byte);
    // of no file otherwise.
    static FileSnapshot IfHolding(const std::string& path, std::shared_ptr<const std::vector<std::uint8_t>> content);

    // The clock that stamps are compared with (nanoseconds of the real time).
    static std::int64_t Now();
    // The stamp taken at atNs (Now()) is settled: the file's last change lies further back than
    // the file system's time granularity and the time a write may still be copying bytes after
    // it set the times (SettlingTimeNs), so no write that gave the stamp is under way and any
    // later one moves it. A time ahead of the clock is settled as well: a write sets the times
    // to the clock, so none has been made since.
    static bool StampSettled(const FileOps::Stamp& stamp, std::int64_t atNs);
    // How long after its file's last change a stamp settles, and when (Now()) it has.
    static std::int64_t SettlingTimeNs(const FileOps::Stamp& stamp);
    static std::int64_t SettlesAtNs(const FileOps::Stamp& stamp);
    // The file's contents were settled at atNs (Now()): its last write (the modification time)
    // lies further back than SettlingTimeNs, or ahead of the clock. A change of the file's mode
    // or name, or a copy that gave it an old date when it had written it whole (cp -p), moves
    // only the change time: no write is under way, and any write from now on moves the
    // modification time off its old value.
    static bool ContentSettled(const FileOps::Stamp& stamp, std::int64_t atNs);
    static std::int64_t ContentSettlesAtNs(const FileOps::Stamp& stamp);

    bool HasFile() const { return stamp_.has_value(); }

    // The stamp now alone proves the file unchanged: it is the same, and it was settled.
    bool StampProvesUnchanged(const std::optional<FileOps::Stamp>& now) const;
    // The file at path is still the one of this snapshot (no file: still none), by its stamp
    // where that proves it, else by its content, read now. A file found the same by content
    // is remembered with its stamp of now.
    bool StillMatches(const std::string& path);

private:
    static std::uint64_t Digest(const void* content, std::size_t size);
    bool Settled() const;
    bool ContentMatches(const std::string& path, std::int64_t size) const;

    std::optional<FileOps::Stamp> stamp_;
    std::int64_t takenAtNs_ = 0;
    std::uint64_t digest_ = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> content_;
};
