#pragma once
// The versions of files that this process wrote last: the file (its device, inode and
// modification time) and the digest of what was written (ContentDigest). A read of such a file
// whose bytes have that digest read the version written here: one whole version, however young
// the file's stamp, and whatever changed its change time since (its mode set, a rename). A later
// file given the same inode, with another modification time, is not taken for it.

#include "platform/core/FileOps.h"

#include <cstdint>
#include <optional>

class WrittenHere
{
public:
    // The file of the stamp was written here with content of that digest.
    static void Remember(const FileOps::Stamp& stamp, std::uint64_t digest);
    // The digest of the version written here last into the file of the stamp, if one was and
    // the file's modification time is still that of the write.
    static std::optional<std::uint64_t> DigestOf(const FileOps::Stamp& stamp);
    // The same while the file's stamp is still the one it had when written here: nothing changed
    // its times since.
    static std::optional<std::uint64_t> DigestOfSameStamp(const FileOps::Stamp& stamp);
};
