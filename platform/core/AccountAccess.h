#pragma once
// What another account of the machine could do itself in a file or folder, told by the
// permission bits and the account's groups: the measure of how far the program follows a link
// that account made.

#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

class AccountAccess
{
public:
    // The groups of the account: its primary group and every group that lists it as a member.
    static std::vector<gid_t> GroupsOf(uid_t account);
    // Whether the account may do what want asks (R_OK, W_OK, X_OK, or'ed) to the file or folder
    // of that status, by its owner, group and others' bits. Root may everything.
    static bool May(uid_t account, const struct stat& status, int want);
    // Whether the account could put a file at a name in the folder, over what lies there (when
    // something does, of that status): it may write and search the folder, and in a sticky
    // folder the thing at the name or the folder is its own.
    static bool MayWriteAt(uid_t account, const struct stat& folder, const struct stat* atName);
    // For tests: the groups are read from this file (the format of /etc/group, members named as
    // the system names the account, its number when it has no name) instead of the system's
    // database; an empty path goes back to the system's.
    static void UseGroupFileForTests(const std::string& path);
};
