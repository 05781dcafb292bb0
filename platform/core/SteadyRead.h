#pragma once
// One whole version of a file that another program may be writing in place.
//
// A write in place sets the file's times before it copies its bytes, so a stamp taken while one
// is under way vouches for nothing, however equal it stays. A read is trusted only when the stamp
// of the open file was settled as the read began (FileSnapshot::StampSettled) and is the same
// when it ended; a younger stamp is waited out first (unless the bytes read are a version this
// process wrote), and a read that saw the file change is tried again. A file that has not been read so within
// twice its settling time is given up: nothing waits for ever.

#include "platform/core/FileOps.h"

#include <cstdint>
#include <functional>

class SteadyRead
{
public:
    enum class Outcome
    {
        // One whole version was read.
        Whole,
        // The file kept changing: no read saw it settled and unchanged in time.
        Changed,
        // The file could not be read, or its stamp not be told.
        Failed
    };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        // Of the version read: its stamp and when that was taken (FileSnapshot::Now()).
        FileOps::Stamp stamp;
        std::int64_t takenAtNs = 0;
    };

    // Runs read until one run of it has read a whole version of the file open at descriptor.
    // read reads the file from its start through the descriptor, as often as it is run, and
    // returns false when the file could not be read. digestOfRead, where the caller can tell
    // it, gives the digest (ContentDigest) of what the last run read: a file with a young stamp
    // that this process wrote (WrittenHere) is then taken at once when what was read is the
    // version written here.
    static Result Run(int descriptor, const std::function<bool()>& read,
                      const std::function<std::uint64_t()>& digestOfRead = {});
};
