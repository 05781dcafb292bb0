#pragma once
// Work that saves files, run in a child process killed after a given step of its saving, and the
// bytes a file holds afterwards: a test walks the step on until the work finishes, and checks
// after each kill that every file holds its old bytes or its new ones whole.

#include "platform/core/FileOps.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KilledSave
{
// Runs work in a child killed after its nth step of saving (counted over every save it makes);
// false when it finished before that step.
inline bool AtStep(int n, const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        int steps = 0;
        FileOps::OnSaveStepForTests(
            [&](FileOps::SaveStep, const char*)
            {
                if (++steps == n)
                    ::_exit(3);
            });
        work();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace KilledSave
