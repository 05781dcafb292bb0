#pragma once
// A team's group for the tests of links in group folders: the other user and the third user
// (see AnotherUser) are its members, and each has his own group besides. While a TeamGroup lives, the program reads the accounts'
// groups from its own group file, and an action runs as a member with the group among its
// groups, as a member's login gives it.

#include "platform/core/AccountAccess.h"
#include "testing/AnotherUser.h"

#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TeamGroup
{
public:
    static constexpr gid_t kGroup = 4325;

    TeamGroup()
    {
        const std::string file = m_dir.filePath("group").toStdString();
        // Each user's own group lists him alone, as his login gives it him.
        std::ofstream(file) << "tym:x:" << kGroup << ":" << AnotherUser::kUser << "," << AnotherUser::kThirdUser << "\n"
                            << "jeho:x:" << AnotherUser::kGroup << ":" << AnotherUser::kUser << "\n"
                            << "treti:x:" << AnotherUser::kThirdGroup << ":" << AnotherUser::kThirdUser << "\n";
        AccountAccess::UseGroupFileForTests(file);
    }
    ~TeamGroup() { AccountAccess::UseGroupFileForTests(""); }
    TeamGroup(const TeamGroup&) = delete;
    TeamGroup& operator=(const TeamGroup&) = delete;

    // The group file readable by every account, for a test whose program runs as another user.
    bool ReadableByAll() const
    {
        return ::chmod(m_dir.path().toUtf8().constData(), 0755) == 0 &&
               ::chmod(m_dir.filePath("group").toUtf8().constData(), 0644) == 0;
    }

    // True when the action ran as the member (uid, primary group) with the team's group among its
    // groups, and succeeded.
    static bool RunAsMember(uid_t user, gid_t group, const std::function<bool()>& action)
    {
        const pid_t child = ::fork();
        if (child == 0)
        {
            const gid_t groups[] = {kGroup};
            if (::geteuid() == 0 && (::setgroups(1, groups) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
                ::_exit(2);
            ::_exit(action() ? 0 : 1);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    QTemporaryDir m_dir;
};
