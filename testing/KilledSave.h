#pragma once
// Work that saves files, run in a child process killed (or paused) at a step of its saving, and
// the bytes a file holds afterwards: what a save killed half-way leaves on disk.

#include "platform/core/FileOps.h"

#include <cstring>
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

// Runs work in a child process stopped at the step of the first save whose temporary taken
// accepts (any, without taken): killed there, or, when paused is given, paused there for good,
// holding its temporary, with its process id in paused. The temporary's path; empty when the
// work ended without reaching the step.
inline std::string StoppedAt(FileOps::SaveStep at, const std::function<void()>& work, pid_t* paused = nullptr,
                             const std::function<bool(const char* temporary)>& taken = nullptr)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0)
    {
        FileOps::OnSaveStepForTests(
            [&](FileOps::SaveStep step, const char* temporary)
            {
                if (step != at || (taken && !taken(temporary)))
                    return;
                (void)::write(pipe[1], temporary, std::strlen(temporary));
                if (paused)
                    for (;;)
                        ::pause();
                ::_exit(0);
            });
        work();
        ::_exit(1);
    }
    ::close(pipe[1]);
    char buffer[4096];
    const ssize_t n = child > 0 ? ::read(pipe[0], buffer, sizeof buffer) : 0;
    ::close(pipe[0]);
    if (paused)
        *paused = child;
    else if (child > 0)
        ::waitpid(child, nullptr, 0);
    return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
}

inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
} // namespace KilledSave
