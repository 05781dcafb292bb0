#pragma once
// The user's record of the temporary files that saves made and have not yet renamed or removed:
// a save killed half-way leaves its entry, and the next save of the same file removes what it
// names, and only that. The record is the saves' own bookkeeping: a save never waits long for
// it, and goes on without it when it is busy or cannot be used.

#include "platform/core/FileOps.h"

#include <cstdint>
#include <functional>
#include <string>

#include <sys/stat.h>

namespace TemporaryRecord
{
// Whether st is a regular file of this device and inode.
bool IsFile(const struct stat& st, std::uint64_t device, std::uint64_t inode);

// A temporary file made for a save, open and locked: the lock tells a save in progress from the
// remains of a killed one, and dies with its process.
struct Temporary
{
    int fd = -1;
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool recorded = false;
};

using StepHook = std::function<void(FileOps::SaveStep step, const char* temporary)>;

// Makes the temporary of a save of path, "<folder>/.<name>.XXXXXX" in the folder open at
// folder. Its name enters the record before the file exists, so that a save killed at any step
// leaves only files that the record names; what killed saves of the same file left there goes
// first. When the record is busy or cannot be used the temporary is made unrecorded. hook hears
// of the steps Named and Created. fd is -1, with errno set, when no file could be made.
Temporary Make(int folder, const std::string& path, const StepHook& hook);
// At a program's start: the entries of temporaries that lie in folders of parent named prefix
// and six letters or digits (the processes' own scratch folders, which no later save reaches by
// the same name). Each one's file is removed when it is still the file recorded and no save
// holds it (its process is gone), and its entry goes; so does the folder that this leaves empty.
// Entries of temporaries anywhere else stay for the next save of their file.
void SweepKilledIn(const std::string& parent, const std::string& prefix);
// The temporary is renamed or removed: its entry goes.
void Forget(const Temporary& made);
} // namespace TemporaryRecord
