#include "platform/core/AccountAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::string& GroupFileForTests()
{
    static std::string path;
    return path;
}

// The account's name and primary group from the system's database; false when it has none.
bool AccountEntry(uid_t account, std::string& name, gid_t& primary)
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    name = found->pw_name;
    primary = found->pw_gid;
    return true;
}

bool ListsMember(const group& g, const std::string& name)
{
    for (char** member = g.gr_mem; member && *member; ++member)
        if (name == *member)
            return true;
    return false;
}

// The groups of the test's group file that list the account by name.
void AddGroupsFromFile(const std::string& file, const std::string& name, std::vector<gid_t>& groups)
{
    FILE* in = std::fopen(file.c_str(), "re");
    if (!in)
        return;
    while (const group* g = ::fgetgrent(in))
        if (ListsMember(*g, name))
            groups.push_back(g->gr_gid);
    std::fclose(in);
}
} // namespace

std::vector<gid_t> AccountAccess::GroupsOf(uid_t account)
{
    const std::lock_guard guard(Lock());
    std::vector<gid_t> groups;
    std::string name;
    gid_t primary = 0;
    const bool known = AccountEntry(account, name, primary);
    if (!known)
        name = std::to_string(account);
    if (!GroupFileForTests().empty())
    {
        if (known)
            groups.push_back(primary);
        AddGroupsFromFile(GroupFileForTests(), name, groups);
        return groups;
    }
    if (!known)
        return groups;
    int count = 64;
    groups.resize(std::size_t(count));
    if (::getgrouplist(name.c_str(), primary, groups.data(), &count) < 0)
    {
        groups.resize(std::size_t(count));
        ::getgrouplist(name.c_str(), primary, groups.data(), &count);
    }
    groups.resize(std::size_t(std::max(count, 0)));
    return groups;
}

bool AccountAccess::May(uid_t account, const struct stat& status, int want)
{
    if (account == 0)
        return true;
    int shift = 0; // others
    if (status.st_uid == account)
        shift = 6;
    else
    {
        const std::vector<gid_t> groups = GroupsOf(account);
        if (std::find(groups.begin(), groups.end(), status.st_gid) != groups.end())
            shift = 3;
    }
    const int bits = int(status.st_mode >> shift) & 07;
    return (bits & want) == want;
}

bool AccountAccess::MayWriteAt(uid_t account, const struct stat& folder, const struct stat* atName)
{
    if (!May(account, folder, W_OK | X_OK))
        return false;
    if (account == 0 || !(folder.st_mode & S_ISVTX) || !atName)
        return true;
    return atName->st_uid == account || folder.st_uid == account;
}

void AccountAccess::UseGroupFileForTests(const std::string& path)
{
    const std::lock_guard guard(Lock());
    GroupFileForTests() = path;
}
