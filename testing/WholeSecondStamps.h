#pragma once
// A file system that keeps whole seconds, for the tests of another program's change within the
// second of a read: while the object lives, file stamps come as such a file system gives them.

#include "platform/core/FileOps.h"
#include "platform/core/FileSnapshot.h"

#include <chrono>
#include <cstdint>
#include <thread>

class WholeSecondStamps
{
public:
    WholeSecondStamps() { FileOps::UseWholeSecondStamps(true); }
    ~WholeSecondStamps() { FileOps::UseWholeSecondStamps(false); }
    WholeSecondStamps(const WholeSecondStamps&) = delete;
    WholeSecondStamps& operator=(const WholeSecondStamps&) = delete;

    // Waits, if need be, for a second with time enough left for a few file operations.
    static void AtTheStartOfASecond()
    {
        constexpr std::int64_t kLateInTheSecondNs = 600000000;
        while (FileSnapshot::Now() % 1000000000 > kLateInTheSecondNs)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
};
