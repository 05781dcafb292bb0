// What another account may do in a file or folder is weighed as the system weighs it: for files
// whose mode and access-control list (set with setfacl: named users and groups, the mask) are
// drawn from a fixed seed, AccountAccess's answer for each account and each kind of access is
// what the kernel answers that account itself (access(2) in a process of that user with the
// team's group among its groups). A failing case prints its mode, its list and the account.
#include "platform/core/AccountAccess.h"
#include "testing/AnotherUser.h"
#include "testing/TeamGroup.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr uid_t kStranger = 4331;
constexpr gid_t kStrangersGroup = 4332;

const char* Bits(int bits)
{
    static const char* const names[] = {"---", "--x", "-w-", "-wx", "r--", "r-x", "rw-", "rwx"};
    return names[bits & 07];
}

// Whether the kernel lets the account (a member of the team's group, when member) do want to
// path, asked in a process of that account.
bool KernelLets(uid_t account, gid_t primary, bool member, const std::string& path, int want)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        const gid_t team[] = {TeamGroup::kGroup};
        if (::setgroups(member ? 1 : 0, team) != 0 || ::setgid(primary) != 0 || ::setuid(account) != 0)
            ::_exit(2);
        ::_exit(::access(path.c_str(), want) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

TEST(AccountAccess, WeighsModeAndAccessListAsTheKernelDoes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "other users need root";
    const TeamGroup team;
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(dir.path().toUtf8().constData(), 0755), 0);
    std::mt19937 random(20261214);
    const struct
    {
        uid_t account;
        gid_t primary;
        bool member;
    } accounts[] = {{AnotherUser::kUser, AnotherUser::kGroup, true},
                    {AnotherUser::kThirdUser, AnotherUser::kThirdGroup, true},
                    {kStranger, kStrangersGroup, false}};
    const uid_t owners[] = {0, AnotherUser::kUser, kStranger};
    const gid_t groups[] = {0, TeamGroup::kGroup, AnotherUser::kGroup};
    for (int n = 0; n < 60; ++n)
    {
        const std::string path = dir.filePath("soubor" + QString::number(n)).toStdString();
        ASSERT_EQ(::close(::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)), 0);
        const uid_t owner = owners[random() % 3];
        const gid_t group = groups[random() % 3];
        const mode_t mode = random() % 01000;
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        std::ostringstream entries;
        if (random() % 3 != 0)
        {
            if (random() % 2)
                entries << "g:" << TeamGroup::kGroup << ":" << Bits(int(random())) << ",";
            if (random() % 3 == 0)
                entries << "g:" << AnotherUser::kGroup << ":" << Bits(int(random())) << ",";
            if (random() % 2)
                entries << "u:" << AnotherUser::kThirdUser << ":" << Bits(int(random())) << ",";
            if (random() % 2)
                entries << "u:" << AnotherUser::kUser << ":" << Bits(int(random())) << ",";
            if (random() % 2)
                entries << "m::" << Bits(int(random())) << ",";
        }
        std::string list = entries.str();
        if (!list.empty())
        {
            list.pop_back();
            ASSERT_EQ(QProcess::execute("setfacl", {"-n", "-m", QString::fromStdString(list),
                                                    QString::fromStdString(path)}),
                      0)
                << list;
        }
        struct stat st{};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        const int folder = ::open(dir.path().toUtf8().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const AccountAccess::Rights rights = AccountAccess::RightsOf(folder, path.substr(path.rfind('/') + 1), st);
        ::close(folder);
        for (int want : {R_OK, W_OK, X_OK, R_OK | W_OK})
        {
            std::ostringstream what;
            what << "owner " << owner << ", group " << group << ", mode 0" << std::oct << mode << std::dec << ", list "
                 << (list.empty() ? "none" : list) << "; want " << want;
            bool members = true;
            bool everyone = true;
            for (const auto& account : accounts)
            {
                const bool lets = KernelLets(account.account, account.primary, account.member, path, want);
                EXPECT_EQ(AccountAccess::May(AccountAccess::Who::One(account.account), rights, want), lets)
                    << what.str() << ", account " << account.account;
                members = members && (lets || !account.member);
                everyone = everyone && lets;
            }
            // The team's members are the two users; anyone may only where every account may.
            EXPECT_EQ(AccountAccess::May(AccountAccess::Who::MemberOf(TeamGroup::kGroup), rights, want), members)
                << what.str() << ", the team";
            if (AccountAccess::May(AccountAccess::Who::AnyOne(), rights, want))
                EXPECT_TRUE(everyone) << what.str() << ", anyone";
        }
    }
}
