#pragma once
// Another local user, for the tests of what a program does in a folder that others may write:
// an action runs in a child process as that user (uid 4321, gid 4322), or as a third one (uid
// 4323, gid 4324), when the test runs as root, else as the same user, who may write the folder as
// well.

#include <functional>
#include <vector>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace AnotherUser
{
constexpr uid_t kUser = 4321;
constexpr gid_t kGroup = 4322;

// A third user, beside the other one.
constexpr uid_t kThirdUser = 4323;
constexpr gid_t kThirdGroup = 4324;

// True when the action ran as the user (uid, gid) and succeeded.
inline bool RunAs(uid_t user, gid_t group, const std::function<bool()>& action)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
            ::_exit(2);
        ::_exit(action() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// While it lives, this process reaches files as the user (uid, primary group, and the groups
// given) when the test runs as root: a program's own command then meets the refusals that user
// meets, which root never does. Root comes back at the end of the scope. Acting() says whether
// the process acts as the user.
class ActingAs
{
public:
    ActingAs(uid_t user, gid_t group, std::vector<gid_t> groups = {})
    {
        if (::geteuid() != 0)
            return;
        m_groups.resize(std::size_t(::getgroups(0, nullptr)));
        if (::getgroups(int(m_groups.size()), m_groups.data()) < 0)
            return;
        m_group = ::getegid();
        m_acting = ::setgroups(groups.size(), groups.data()) == 0 && ::setegid(group) == 0 && ::seteuid(user) == 0;
        if (!m_acting)
            Restore();
    }
    ~ActingAs()
    {
        if (m_acting)
            Restore();
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
    bool Acting() const { return m_acting; }

private:
    void Restore() const
    {
        if (::seteuid(0) != 0 || ::setegid(m_group) != 0 || ::setgroups(m_groups.size(), m_groups.data()) != 0)
            ::_exit(3); // the test cannot go on as another user
    }

    std::vector<gid_t> m_groups;
    gid_t m_group = 0;
    bool m_acting = false;
};

// True when the action ran as the other user and succeeded.
inline bool Run(const std::function<bool()>& action)
{
    return RunAs(kUser, kGroup, action);
}
} // namespace AnotherUser
