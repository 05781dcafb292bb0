#pragma once
// One whole version of a file that another program may be writing in place.
//
// A write in place sets the file's times before it copies its bytes, so a stamp taken while one
// is under way vouches for nothing, however equal it stays. A read is trusted only when the
// file's contents were settled as the read began (FileSnapshot::ContentSettled: its modification
// time old enough) and its whole stamp is the same when it ended; a younger modification time is
// waited out first (unless the bytes read are a version this process wrote), and a read that saw
// the file change is tried again. A change of the file's mode or name alone (this program's own
// read-only mark included) moves only its change time and starts no wait.
//
// A file that reads as no whole file of its kind while it is young (caught empty, or half
// written, by a copy that paused) is waited out as one still being written (one settling time
// after its last write, a second at least), and read again. One of any age is looked at again
// once its stamp has stayed for one settling time: a copy over it empties it a moment before it
// moves its times, and so a copy caught at its start is read whole when it is done.
//
// One change seen is always followed by another read, however long the machine took over the
// first; a file seen changing again after twice its settling time from the first change is given
// up: nothing waits for ever.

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
    // version written here. readIsWhole tells whether what the last run read is a whole file of
    // its kind (a workbook that parses); it is asked after every run that saw the file unchanged,
    // the one given as the result included. Without it a file with some bytes is a whole one.
    static Result Run(int descriptor, const std::function<bool()>& read,
                      const std::function<std::uint64_t()>& digestOfRead = {},
                      const std::function<bool()>& readIsWhole = {});

    // For tests: waits(ns) runs as each wait of a read begins, with its length; {} for none.
    static void OnWaitForTests(std::function<void(std::int64_t ns)> waits);
};
