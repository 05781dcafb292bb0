#pragma once
// An action that could wait for ever (a FIFO opened, a lock taken), run in a child process that
// the alarm ends after a few seconds, so that a test fails instead of hanging.

#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BoundedChild
{
// True when the action ended within the seconds and returned true.
inline bool Succeeds(const std::function<bool()>& action, unsigned seconds = 10)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::alarm(seconds);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace BoundedChild
