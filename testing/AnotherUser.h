#pragma once
// Another local user, for the tests of what a program does in a folder that others may write:
// an action runs in a child process as that user (uid 4321, gid 4322) when the test runs as root,
// else as the same user, who may write the folder as well.

#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace AnotherUser
{
constexpr uid_t kUser = 4321;
constexpr gid_t kGroup = 4322;

// True when the action ran and succeeded.
inline bool Run(const std::function<bool()>& action)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0))
            ::_exit(2);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace AnotherUser
