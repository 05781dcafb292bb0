/*
 * Decides whether one account, every member of a group, or every account could read, write or
 * search a file or folder. It weighs the owner, group and other bits of the mode together with the
 * POSIX access-control list read from the file's extended attribute. RightsOf pairs a stat with
 * the list's entries decoded by EntriesOf, and May dispatches on the kind of Who to the
 * per-account, per-group and everyone checks. MayWriteAt adds the sticky-folder rule on top of
 * May, and WhoMayPlace lists who could put an entry into a folder. Group membership comes from the
 * system databases, or from the file set by UseGroupFileForTests; one mutex guards that path and
 * the membership lookups.
 */
#include "platform/core/AccountAccess.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

#include <grp.h>
#include <sys/xattr.h>
#include <pwd.h>
#include <unistd.h>

namespace
{
// The mutex is a function-local static, so it exists on first use. It is not recursive, so code
// holding it must not reach GroupsOf; that is why EveryMemberMay releases it before calling
// AccountMay.
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

// Holds the test group file's path; empty means the system's database. It is read and written only
// while Lock() is held.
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
    // The buffer has a fixed size; an entry that does not fit makes getpwuid_r fail, and the
    // account then counts as unknown.
    std::vector<char> buffer(16384);
    if (::getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    name = found->pw_name;
    primary = found->pw_gid;
    return true;
}

bool ListsMember(const group& g, const std::string& name)
{
    // gr_mem is a null-terminated array; a null array counts as no members.
    for (char** member = g.gr_mem; member && *member; ++member)
        if (name == *member)
            return true;
    return false;
}

// The groups of the test's group file that list the account by name.
void AddGroupsFromFile(const std::string& file, const std::string& name, std::vector<gid_t>& groups)
{
    // The 'e' mode opens the file close-on-exec. A missing or unreadable file adds no groups.
    FILE* in = std::fopen(file.c_str(), "re");
    if (!in)
        return;
    // fgetgrent reuses one static entry on each call, so only gr_gid is copied out before the next
    // read.
    while (const group* g = ::fgetgrent(in))
        if (ListsMember(*g, name))
            groups.push_back(g->gr_gid);
    std::fclose(in);
}
// The account a member's name in a group entry names: a name of the system's database, else a
// number.
std::optional<uid_t> AccountNamed(const std::string& name)
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_uid;
    // A name the database lacks counts only when it is all digits, which matches the test file's
    // convention of numbers for unnamed accounts: "1001" gives 1001, while "x1" or "" gives
    // nullopt.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return uid_t(std::stoul(name));
}

void AddMembers(const group& g, std::vector<uid_t>& members)
{
    for (char** member = g.gr_mem; member && *member; ++member)
        if (const std::optional<uid_t> account = AccountNamed(*member))
            members.push_back(*account);
}

// The members of the group, by the test's group file or the system's database: those it lists and
// those whose primary group it is; nullopt when the group is not known there.
std::optional<std::vector<uid_t>> MembersOf(gid_t groupId)
{
    std::vector<uid_t> members;
    bool known = false;
    // In test mode the file replaces the database, and every line carrying the gid adds its
    // members.
    if (!GroupFileForTests().empty())
    {
        if (FILE* in = std::fopen(GroupFileForTests().c_str(), "re"))
        {
            while (const group* g = ::fgetgrent(in))
                if (g->gr_gid == groupId)
                {
                    known = true;
                    AddMembers(*g, members);
                }
            std::fclose(in);
        }
    }
    else
    {
        group entry{};
        group* found = nullptr;
        // A group entry that does not fit this buffer counts as unknown, and the caller then falls
        // back to its own rules.
        std::vector<char> buffer(65536);
        if (::getgrgid_r(groupId, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        {
            known = true;
            AddMembers(*found, members);
        }
    }
    // An unknown group returns nullopt rather than an empty list, so the caller can tell "no
    // members" from "not known".
    if (!known)
        return std::nullopt;
    ::setpwent();
    while (const passwd* user = ::getpwent())
        if (user->pw_gid == groupId)
            members.push_back(user->pw_uid);
    ::endpwent();
    return members;
}
} // namespace

// With a test file, the primary group comes first (only for a known account), then the file's
// groups are matched by name; an unknown account is matched by its number as text. Without a test
// file, an unknown account has no groups.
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
    // getgrouplist returns -1 when 64 slots are too few and sets count to the number needed. For
    // example, 70 groups give -1 and count 70, so the retry fills 70 slots.
    if (::getgrouplist(name.c_str(), primary, groups.data(), &count) < 0)
    {
        groups.resize(std::size_t(count));
        ::getgrouplist(name.c_str(), primary, groups.data(), &count);
    }
    groups.resize(std::size_t(std::max(count, 0)));
    return groups;
}

namespace
{
// The tags of an access-control list's entries, as the system keeps them.
constexpr std::uint16_t kOwnerEntry = 0x01;
constexpr std::uint16_t kUserEntry = 0x02;
constexpr std::uint16_t kOwningGroupEntry = 0x04;
constexpr std::uint16_t kGroupEntry = 0x08;
constexpr std::uint16_t kMaskEntry = 0x10;
constexpr std::uint16_t kOthersEntry = 0x20;
constexpr std::uint32_t kAclVersion = 2;
constexpr const char* kAclAttribute = "system.posix_acl_access";

using Rights = AccountAccess::Rights;
using Who = AccountAccess::Who;

bool Grants(int permissions, int want)
{
    // Every wanted bit must be present: permissions 05 with want R_OK|W_OK (06) gives 04, so the
    // result is false.
    return (permissions & want) == want;
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size)
{
    // Reads size bytes starting at at, taking the last byte first so that bytes[at] becomes the
    // lowest: 02 00 00 00 gives 2. The caller keeps at+size within bytes.
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

const Rights::Entry* EntryOf(const Rights& rights, std::uint16_t tag, std::uint32_t id = 0)
{
    // Returns the first entry with the tag. The id is compared only for named user and named group
    // entries.
    for (const Rights::Entry& entry : rights.acl)
        if (entry.tag == tag && ((tag != kUserEntry && tag != kGroupEntry) || entry.id == id))
            return &entry;
    return nullptr;
}

// The permissions an entry of the group class gives, limited by the mask.
int Masked(const Rights& rights, const Rights::Entry& entry)
{
    const Rights::Entry* mask = EntryOf(rights, kMaskEntry);
    // Without a mask, 07 leaves the bits unchanged; a mask of 05 turns 06 into 04.
    return entry.permissions & (mask ? mask->permissions : 07);
}

int OwnerBits(const Rights& rights)
{
    const Rights::Entry* owner = EntryOf(rights, kOwnerEntry);
    // Falls back to mode bits 6-8: mode 0754 gives owner 7 (and others 4 below).
    return owner ? owner->permissions : int(rights.status.st_mode >> 6) & 07;
}

int OthersBits(const Rights& rights)
{
    const Rights::Entry* others = EntryOf(rights, kOthersEntry);
    return others ? others->permissions : int(rights.status.st_mode) & 07;
}

// The entries of the group class: the owning group's and every named group's and user's. Without a
// list, the owning group's from the mode.
std::vector<Rights::Entry> GroupClass(const Rights& rights)
{
    if (rights.acl.empty())
        return {{kOwningGroupEntry, std::uint16_t((rights.status.st_mode >> 3) & 07), std::uint32_t(rights.status.st_gid)}};
    std::vector<Rights::Entry> entries;
    for (Rights::Entry entry : rights.acl)
        if (entry.tag == kOwningGroupEntry || entry.tag == kGroupEntry || entry.tag == kUserEntry)
        {
            // The owning group's entry gets st_gid as its id, so callers can match it against a
            // gid like any named group.
            if (entry.tag == kOwningGroupEntry)
                entry.id = std::uint32_t(rights.status.st_gid);
            entry.permissions = std::uint16_t(Masked(rights, entry));
            entries.push_back(entry);
        }
    return entries;
}

bool IsGroupEntry(const Rights::Entry& entry)
{
    return entry.tag == kOwningGroupEntry || entry.tag == kGroupEntry;
}

bool InGroup(uid_t account, gid_t group)
{
    // Takes Lock() through GroupsOf, so it must not be called while the lock is held.
    const std::vector<gid_t> groups = AccountAccess::GroupsOf(account);
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The kernel's check for one account: the owner by the owner's entry, a named user by his entry,
// a member of a listed group by one of its entries that grants all asked, anyone else by others'.
bool AccountMay(uid_t account, const Rights& rights, int want)
{
    // Root is granted everything, whatever the bits say.
    if (account == 0)
        return true;
    // The owner is judged by the owner bits alone, even where the group or others grant more.
    if (rights.status.st_uid == account)
        return Grants(OwnerBits(rights), want);
    const std::vector<Rights::Entry> groupClass = GroupClass(rights);
    for (const Rights::Entry& entry : groupClass)
        if (entry.tag == kUserEntry && entry.id == account)
            return Grants(entry.permissions, want);
    // A member of a matching group passes if any of its matching entries grants everything asked.
    // Matching only ones that refuse denies outright: with group r-- and others rw-, W_OK is
    // refused.
    const std::vector<gid_t> groups = AccountAccess::GroupsOf(account);
    bool member = false;
    for (const Rights::Entry& entry : groupClass)
        if (IsGroupEntry(entry) && std::find(groups.begin(), groups.end(), gid_t(entry.id)) != groups.end())
        {
            if (Grants(entry.permissions, want))
                return true;
            member = true;
        }
    return !member && Grants(OthersBits(rights), want);
}

// Every member of the group: where the accounts' database knows its members, each of them as the
// kernel weighs him; else the owner and the named users among them by their own entries, any other
// member by the group's entry (or by others' where the group has none).
bool EveryMemberMay(gid_t group, const Rights& rights, int want)
{
    // The member lookup holds the lock only for its own duration, because AccountMay takes the
    // lock again through GroupsOf.
    std::optional<std::vector<uid_t>> members;
    {
        const std::lock_guard guard(Lock());
        members = MembersOf(group);
    }
    // With known members, each must pass; a group with no members passes.
    if (members)
        return std::all_of(members->begin(), members->end(),
                           [&](uid_t member) { return AccountMay(member, rights, want); });
    // If the group is not known, the owner (when in the group) and the named users in the group
    // are judged by their own rules. Anyone else then needs one of the group's entries to grant,
    // or others' bits when no entry names the group. Root is skipped, since it may do everything.
    const uid_t owner = rights.status.st_uid;
    if (owner != 0 && InGroup(owner, group) && !AccountMay(owner, rights, want))
        return false;
    bool listed = false;
    bool granted = false;
    for (const Rights::Entry& entry : GroupClass(rights))
    {
        if (entry.tag == kUserEntry && entry.id != 0 && InGroup(uid_t(entry.id), group) &&
            !AccountMay(uid_t(entry.id), rights, want))
            return false;
        if (IsGroupEntry(entry) && gid_t(entry.id) == group)
        {
            listed = true;
            granted = granted || Grants(entry.permissions, want);
        }
    }
    return listed ? granted : Grants(OthersBits(rights), want);
}

// Every account: the owner, every entry of the group class and others.
bool EveryoneMay(const Rights& rights, int want)
{
    // The owner must be granted unless it is root. Each group-class entry except a named root user
    // must grant, and so must others.
    if (rights.status.st_uid != 0 && !Grants(OwnerBits(rights), want))
        return false;
    for (const Rights::Entry& entry : GroupClass(rights))
        if (!(entry.tag == kUserEntry && entry.id == 0) && !Grants(entry.permissions, want))
            return false;
    return Grants(OthersBits(rights), want);
}

Rights WithList(const struct stat& status, const char* path, bool followLast)
{
    Rights rights;
    rights.status = status;
    // getxattr follows a final link and lgetxattr does not. Any failure, including a missing
    // attribute or one larger than the buffer, leaves acl empty, and the mode bits alone then
    // decide.
    std::string attribute(4096, '\0');
    const ssize_t n = followLast ? ::getxattr(path, kAclAttribute, attribute.data(), attribute.size())
                                 : ::lgetxattr(path, kAclAttribute, attribute.data(), attribute.size());
    if (n > 0)
        rights.acl = AccountAccess::EntriesOf(attribute.substr(0, std::size_t(n)));
    return rights;
}
} // namespace

std::vector<AccountAccess::Rights::Entry> AccountAccess::EntriesOf(const std::string& attribute)
{
    std::vector<Rights::Entry> entries;
    // The form is a 4-byte version equal to kAclVersion followed by 8-byte entries (tag 2,
    // permissions 2, id 4, all little-endian). For example, 28 bytes give three entries; any other
    // size or version gives none.
    if (attribute.size() < 4 || (attribute.size() - 4) % 8 != 0 || LittleEndian(attribute, 0, 4) != kAclVersion)
        return entries;
    for (std::size_t at = 4; at < attribute.size(); at += 8)
        entries.push_back({std::uint16_t(LittleEndian(attribute, at, 2)), std::uint16_t(LittleEndian(attribute, at + 2, 2)),
                           LittleEndian(attribute, at + 4, 4)});
    return entries;
}

AccountAccess::Rights AccountAccess::RightsOf(int descriptor, const struct stat& status)
{
    // /proc/self/fd/N names the open file itself, so a descriptor opened with O_PATH works. The
    // magic link is followed to reach the file.
    return WithList(status, ("/proc/self/fd/" + std::to_string(descriptor)).c_str(), true);
}

AccountAccess::Rights AccountAccess::RightsOf(int folder, const std::string& name, const struct stat& status)
{
    // The name is resolved inside the folder's descriptor, and lgetxattr judges a link at that
    // name as itself.
    return WithList(status, ("/proc/self/fd/" + std::to_string(folder) + "/" + name).c_str(), false);
}

bool AccountAccess::May(const Who& who, const Rights& rights, int want)
{
    switch (who.kind)
    {
    case Who::Kind::Account:
        return AccountMay(who.account, rights, want);
    case Who::Kind::GroupMember:
        return EveryMemberMay(who.group, rights, want);
    case Who::Kind::Anyone:
        return EveryoneMay(rights, want);
    }
    // Reached only for a kind outside the enum, which is refused.
    return false;
}

bool AccountAccess::MayWriteAt(const Who& who, const Rights& folder, const struct stat* atName)
{
    // Creating or replacing a name needs both write and search rights on the folder.
    if (!May(who, folder, W_OK | X_OK))
        return false;
    // Without a sticky bit, or with nothing at the name, write and search are enough.
    if (!(folder.status.st_mode & S_ISVTX) || !atName)
        return true;
    // A group or anyone is refused in a sticky folder, since some member may own neither the entry
    // nor the folder.
    if (who.kind != Who::Kind::Account)
        return false;
    return who.account == 0 || atName->st_uid == who.account || folder.status.st_uid == who.account;
}

std::vector<AccountAccess::Who> AccountAccess::WhoMayPlace(const Rights& folder, uid_t owner)
{
    // The file's owner comes first and the folder's owner second; add skips a Who already listed.
    // A sticky folder stops there.
    std::vector<Who> placers = {Who::One(owner)};
    const auto add = [&placers](const Who& who)
    {
        if (std::find(placers.begin(), placers.end(), who) == placers.end())
            placers.push_back(who);
    };
    add(Who::One(folder.status.st_uid));
    if (folder.status.st_mode & S_ISVTX)
        return placers;
    // Every group-class entry granting write and search adds its account or its group. For
    // example, folder 0775 with gid 100, owner 1000 and file owner 1001 gives One(1001),
    // One(1000), MemberOf(100).
    for (const Rights::Entry& entry : GroupClass(folder))
        if (Grants(entry.permissions, W_OK | X_OK))
            add(entry.tag == kUserEntry ? Who::One(uid_t(entry.id)) : Who::MemberOf(gid_t(entry.id)));
    if (Grants(OthersBits(folder), W_OK | X_OK))
        add(Who::AnyOne());
    return placers;
}

void AccountAccess::UseGroupFileForTests(const std::string& path)
{
    const std::lock_guard guard(Lock());
    // Takes effect for the next lookup made under the lock.
    GroupFileForTests() = path;
}
