#pragma once
// The versions of files that this process wrote last: the file (its device and inode) and the
// digest of what was written (ContentDigest). A read of such a file whose bytes have that digest
// read the version written here: one whole version, however young the file's stamp, and
// whatever changed its times since (its mode set, a rename).

#include "platform/core/FileOps.h"

#include <cstdint>
#include <optional>

class WrittenHere
{
public:
    // The file of the stamp was written here with content of that digest.
    static void Remember(const FileOps::Stamp& stamp, std::uint64_t digest);
    // The digest of the version written here last into the file of the stamp, if one was.
    static std::optional<std::uint64_t> DigestOf(const FileOps::Stamp& stamp);
    // The same while the file's stamp is still the one it had when written here: nothing changed
    // its times since.
    static std::optional<std::uint64_t> DigestOfSameStamp(const FileOps::Stamp& stamp);
};
