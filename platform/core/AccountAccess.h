#pragma once
// What other accounts of the machine could do themselves in a file or folder, weighed as the
// kernel weighs it: the owner, the group and the permission bits, and the access-control list
// with its named users and groups and its mask. The measure of how far the program follows a
// link that others could have placed.

#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

class AccountAccess
{
public:
    // Who could have done a thing: one account, any member of a group, or any account at all.
    struct Who
    {
        enum class Kind
        {
            Account,
            GroupMember,
            Anyone
        };
        Kind kind = Kind::Account;
        uid_t account = 0;
        gid_t group = 0;
        bool operator==(const Who&) const = default;
        static Who One(uid_t account) { return {Kind::Account, account, 0}; }
        static Who MemberOf(gid_t group) { return {Kind::GroupMember, 0, group}; }
        static Who AnyOne() { return {Kind::Anyone, 0, 0}; }
    };

    // What the kernel weighs for an access to a file or folder.
    struct Rights
    {
        struct stat status{};
        // The access-control list's entries (the system's tags and permission bits), empty when
        // the file has none beyond its mode.
        struct Entry
        {
            std::uint16_t tag = 0;
            std::uint16_t permissions = 0;
            std::uint32_t id = 0;
        };
        std::vector<Entry> acl;
    };
    // The rights of the file or folder open at descriptor (O_PATH will do), of that status.
    static Rights RightsOf(int descriptor, const struct stat& status);
    // The rights of the name in the folder open at folder, of that status (a link not followed).
    static Rights RightsOf(int folder, const std::string& name, const struct stat& status);
    // The entries of an access-control list kept in the system's extended attribute form; empty
    // for a form the program does not know.
    static std::vector<Rights::Entry> EntriesOf(const std::string& attribute);

    // The groups of the account: its primary group and every group that lists it as a member.
    static std::vector<gid_t> GroupsOf(uid_t account);
    // Whether who may do what want asks (R_OK, W_OK, X_OK, or'ed) to the file or folder: for a
    // group's members or anyone, every one of them. Root may everything.
    static bool May(const Who& who, const Rights& rights, int want);
    // Whether who could put a file at a name in the folder, over what lies there (when something
    // does, of that status): it may write and search the folder, and in a sticky folder the thing
    // at the name or the folder is its own.
    static bool MayWriteAt(const Who& who, const Rights& folder, const struct stat* atName);
    // Who could have put an entry of owner at a name in the folder, or moved it there: its owner,
    // the folder's owner, and, where no sticky bit keeps others' entries from them, everyone who
    // may write the folder.
    static std::vector<Who> WhoMayPlace(const Rights& folder, uid_t owner);
    // For tests: the groups are read from this file (the format of /etc/group, members named as
    // the system names the account, its number when it has no name) instead of the system's
    // database; an empty path goes back to the system's.
    static void UseGroupFileForTests(const std::string& path);
};
