#include "platform/core/FileOps.h"

#include "platform/core/AccountAccess.h"
#include "platform/core/ContentDigest.h"
#include "platform/core/HeldFolder.h"
#include "platform/core/SteadyRead.h"
#include "platform/core/TemporaryRecord.h"
#include "platform/core/WrittenHere.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <deque>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
using TemporaryRecord::IsFile;

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The folder open at folder as the kernel names it now.
std::string KernelNameOf(int folder)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(folder)).c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
}

// stat(2) of path, started from the held folder that path lies under, if any.
int StatOfPath(const char* path, struct stat& st)
{
    std::string rest;
    const int held = path ? HeldFolder::StartOf(path, rest) : -1;
    if (held < 0)
        return path ? ::stat(path, &st) : -1;
    const int result = ::fstatat(held, rest.c_str(), &st, 0);
    const int error = errno;
    ::close(held);
    errno = error;
    return result;
}

// Reads on fd wait for their data again.
bool MakeBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The resolver

namespace FileOps
{
ResolvedPath::ResolvedPath(ResolvedPath&& other) noexcept
{
    *this = std::move(other);
}

ResolvedPath& ResolvedPath::operator=(ResolvedPath&& other) noexcept
{
    if (this != &other)
    {
        if (folder >= 0)
            ::close(folder);
        folder = std::exchange(other.folder, -1);
        name = std::move(other.name);
        error = other.error;
        exists = other.exists;
        status = other.status;
        viaLink = other.viaLink;
        refusal = std::move(other.refusal);
        onlyToRead = other.onlyToRead;
        othersLinks = std::move(other.othersLinks);
    }
    return *this;
}

ResolvedPath::~ResolvedPath()
{
    if (folder >= 0)
        ::close(folder);
}

std::string ResolvedPath::FolderPath() const
{
    return KernelNameOf(folder);
}
} // namespace FileOps

namespace
{
constexpr int kMostLinks = 40;

int OpenHop(int at, const char* name)
{
    return ::openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

// The names of a path, in order.
std::deque<std::string> NamesOf(const std::string& path)
{
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= path.size())
    {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start && path.compare(start, slash - start, ".") != 0)
            names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

std::string JoinName(const std::string& folder, const std::string& name)
{
    return (folder == "/" ? "" : folder) + "/" + name;
}

bool OthersMayWrite(const struct stat& folder)
{
    return folder.st_mode & (S_IWGRP | S_IWOTH);
}

// The user himself, or the system (root's links make the layout of the system, and root may write
// every file anyway).
bool IsTrusted(const AccountAccess::Who& who)
{
    return who.kind == AccountAccess::Who::Kind::Account && (who.account == ::geteuid() || who.account == 0);
}

// Run as root after root's own links: no user but root may name the file root reaches. Its folder
// is root's and closed to others, or sticky with the file root's (or no file yet: a save makes it
// anew by a rename, which replaces whatever another user put there).
bool RootMayUse(const FileOps::ResolvedPath& at)
{
    struct stat st;
    if (::fstat(at.folder, &st) != 0 || st.st_uid != 0)
        return false;
    if (!OthersMayWrite(st))
        return true;
    return (st.st_mode & S_ISVTX) && (!at.exists || at.status.st_uid == 0);
}

// The text of the link open at fd (O_PATH | O_NOFOLLOW): the very link that was checked.
bool TextOfLink(int fd, std::string& text)
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(fd, "", buffer, sizeof buffer - 1);
    if (n <= 0)
        return false;
    text.assign(buffer, std::size_t(n));
    return true;
}

// Moves at to the folder open at next (closing the old one).
void MoveTo(int& at, int next)
{
    ::close(at);
    at = next;
}

// Puts the names of the link open at linkFd before the names still to walk; at goes to the root
// for an absolute link. The error number, 0 when the walk goes on.
int Follow(int linkFd, int& at, std::deque<std::string>& names)
{
    std::string text;
    if (!TextOfLink(linkFd, text))
        return FileOps::ForeignLink;
    if (text.front() == '/')
    {
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0)
            return errno;
        MoveTo(at, root);
    }
    std::deque<std::string> more = NamesOf(text);
    names.insert(names.begin(), more.begin(), more.end());
    return 0;
}

FileOps::LinkRefusal& LastRefusal()
{
    thread_local FileOps::LinkRefusal refusal;
    return refusal;
}

// The refusal of the link named name in the folder open at folder (its status link).
FileOps::LinkRefusal RefusalOf(const char* path, int folder, const std::string& name, const struct stat& link,
                               bool lastName, FileOps::LastLink last)
{
    FileOps::LinkRefusal refusal;
    refusal.path = path;
    refusal.link = JoinName(KernelNameOf(folder), name);
    refusal.owner = link.st_uid;
    refusal.placer = AccountAccess::Who::One(link.st_uid);
    refusal.atLastName = lastName;
    refusal.reading = last == FileOps::LastLink::FollowToRead;
    return refusal;
}

// The link met (of status link) as each account that may have placed it in the folder open at
// folder would have: its owner, and whoever else may move links into that folder; the user and
// root left out. A folder that cannot be looked at could have been written by anyone.
void AddPlacers(int folder, const struct stat& link, const FileOps::LinkRefusal& met,
                std::vector<FileOps::LinkRefusal>& othersLinks)
{
    struct stat st;
    const std::vector<AccountAccess::Who> placers =
        ::fstat(folder, &st) == 0
            ? AccountAccess::WhoMayPlace(AccountAccess::RightsOf(folder, st), link.st_uid)
            : std::vector<AccountAccess::Who>{AccountAccess::Who::One(link.st_uid), AccountAccess::Who::AnyOne()};
    for (const AccountAccess::Who& who : placers)
        if (!IsTrusted(who))
        {
            othersLinks.push_back(met);
            othersLinks.back().placer = who;
        }
}

// The first of the other accounts' links whose placer may not do want in the folder open at
// folder (searching it, X_OK); nullptr when every placer may.
const FileOps::LinkRefusal* MakerWhoMayNot(const std::vector<FileOps::LinkRefusal>& links, int folder, int want)
{
    struct stat st;
    if (links.empty() || ::fstat(folder, &st) != 0)
        return links.empty() ? nullptr : &links.front();
    const AccountAccess::Rights rights = AccountAccess::RightsOf(folder, st);
    for (const FileOps::LinkRefusal& link : links)
        if (!AccountAccess::May(link.placer, rights, want))
            return &link;
    return nullptr;
}

// The first of the other accounts' links whose placer could not put a file at the resolved name.
const FileOps::LinkRefusal* MakerWhoMayNotWrite(const FileOps::ResolvedPath& at)
{
    struct stat folder;
    if (at.othersLinks.empty() || ::fstat(at.folder, &folder) != 0)
        return at.othersLinks.empty() ? nullptr : &at.othersLinks.front();
    const AccountAccess::Rights rights = AccountAccess::RightsOf(at.folder, folder);
    for (const FileOps::LinkRefusal& link : at.othersLinks)
        if (!AccountAccess::MayWriteAt(link.placer, rights, at.exists ? &at.status : nullptr))
            return &link;
    return nullptr;
}

// The first of the other accounts' links whose placer could not read the file resolved.
const FileOps::LinkRefusal* MakerWhoMayNotRead(const FileOps::ResolvedPath& at)
{
    if (!at.exists || S_ISDIR(at.status.st_mode) || at.othersLinks.empty())
        return nullptr;
    const AccountAccess::Rights rights = AccountAccess::RightsOf(at.folder, at.name, at.status);
    for (const FileOps::LinkRefusal& link : at.othersLinks)
        if (!AccountAccess::May(link.placer, rights, R_OK))
            return &link;
    return nullptr;
}

} // namespace

namespace FileOps
{
const LinkRefusal* LastLinkRefusal(const char* path)
{
    return path && LastRefusal().path == path ? &LastRefusal() : nullptr;
}

std::string UserName(uid_t uid)
{
    const passwd* user = ::getpwuid(uid);
    return user ? std::string(user->pw_name) : std::to_string(uid);
}

namespace
{
// Walks path from the folder open at start (taken over; -1: from the root or the working folder,
// the whole text), the names in rest, after the other accounts' links the way to start followed.
ResolvedPath Walk(const char* path, LastLink last, int start, const std::string& startRest,
                  std::vector<LinkRefusal> startLinks)
{
    ResolvedPath resolved;
    resolved.folder = start;
    resolved.othersLinks = std::move(startLinks);
    const bool reading = last == LastLink::FollowToRead;
    const auto fail = [&resolved](int error)
    {
        resolved.error = error ? error : EIO;
        if (resolved.error == ForeignLink)
            LastRefusal() = resolved.refusal;
        return std::move(resolved);
    };
    // The walk stops at another account's link whose maker could not go on from here.
    const auto refuse = [&](const LinkRefusal& link)
    {
        resolved.refusal = link;
        resolved.refusal.path = path;
        resolved.refusal.reading = reading;
        resolved.refusal.where = resolved.FolderPath();
        resolved.refusal.reason = reading ? LinkRefusal::Reason::MakerMayNotRead : LinkRefusal::Reason::MakerMayNotWrite;
        return fail(ForeignLink);
    };
    if (!path || !*path)
        return fail(ENOENT);
    std::string rest = startRest;
    if (resolved.folder < 0)
    {
        rest = path;
        resolved.othersLinks.clear();
        resolved.folder = ::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (resolved.folder < 0)
        return fail(errno);
    std::deque<std::string> names = NamesOf(rest);
    int links = 0;
    LinkRefusal lastFollowed;
    bool lastNameFollowed = false; // a link at the last name was followed: it must lead to a file
    while (!names.empty())
    {
        std::string name = std::move(names.front());
        names.pop_front();
        const bool lastName = names.empty();
        if (const LinkRefusal* maker = MakerWhoMayNot(resolved.othersLinks, resolved.folder, X_OK))
            return refuse(*maker);
        const int hop = OpenHop(resolved.folder, name.c_str());
        if (hop < 0)
        {
            // A followed link at the last name that leads nowhere: nothing is made through it.
            if (errno == ENOENT && lastNameFollowed)
            {
                resolved.refusal = lastFollowed;
                resolved.refusal.reason = LinkRefusal::Reason::LeadsNowhere;
                return fail(ForeignLink);
            }
            if (errno != ENOENT || !lastName)
                return fail(errno);
            resolved.name = std::move(name);
            break;
        }
        struct stat st;
        const bool seen = ::fstat(hop, &st) == 0;
        int error = seen ? 0 : errno;
        if (seen && S_ISLNK(st.st_mode) && !(lastName && last == LastLink::Keep))
        {
            const LinkRefusal met = RefusalOf(path, resolved.folder, name, st, lastName, last);
            if (++links > kMostLinks)
            {
                ::close(hop);
                resolved.refusal = met;
                resolved.refusal.reason = LinkRefusal::Reason::TooMany;
                return fail(ForeignLink);
            }
            AddPlacers(resolved.folder, st, met, resolved.othersLinks);
            lastFollowed = met;
            error = Follow(hop, resolved.folder, names);
            resolved.viaLink = true;
            lastNameFollowed = lastNameFollowed || lastName;
            ::close(hop);
            if (error != 0)
            {
                resolved.refusal = met;
                return fail(error);
            }
            continue;
        }
        if (seen && lastName)
        {
            ::close(hop);
            resolved.exists = true;
            resolved.status = st;
            resolved.name = std::move(name);
            break;
        }
        if (seen && !S_ISDIR(st.st_mode))
            error = ENOTDIR;
        if (error != 0)
        {
            ::close(hop);
            return fail(error);
        }
        MoveTo(resolved.folder, hop);
    }
    if (resolved.name.empty())
        return fail(EISDIR);
    if (reading)
    {
        if (const LinkRefusal* maker = MakerWhoMayNotRead(resolved))
            return refuse(*maker);
    }
    if (const LinkRefusal* maker = MakerWhoMayNotWrite(resolved))
    {
        if (!reading)
            return refuse(*maker);
        // Read through it, but nothing is written there.
        resolved.onlyToRead = true;
        resolved.refusal = *maker;
        resolved.refusal.path = path;
        resolved.refusal.reading = false;
        resolved.refusal.where = resolved.FolderPath();
        resolved.refusal.reason = LinkRefusal::Reason::MakerMayNotWrite;
    }
    if (::geteuid() == 0 && resolved.viaLink && resolved.othersLinks.empty() && !RootMayUse(resolved))
    {
        resolved.refusal = lastFollowed;
        resolved.refusal.reason = LinkRefusal::Reason::LedAmongOthersFiles;
        return fail(ForeignLink);
    }
    return resolved;
}
} // namespace

ResolvedPath Resolve(const char* path, LastLink last)
{
    std::string rest;
    std::vector<LinkRefusal> othersLinks;
    const int held = path ? HeldFolder::StartOf(path, rest, &othersLinks) : -1;
    return Walk(path, last, held, rest, std::move(othersLinks));
}

ResolvedPath ResolveAsGiven(const char* path, LastLink last)
{
    return Walk(path, last, -1, std::string(), {});
}

ResolvedPath ResolveIn(int folder, const std::vector<LinkRefusal>& othersLinks, const std::string& name,
                       const char* path, LastLink last)
{
    const int start = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (start < 0)
    {
        ResolvedPath failed;
        failed.error = errno ? errno : EBADF;
        return failed;
    }
    return Walk(path, last, start, name, othersLinks);
}

int OpenFile(const char* path, int flags, unsigned mode)
{
    if (path && std::string_view(path).starts_with("/proc/self/fd/"))
        return ::open(path, flags | O_CLOEXEC, mode);
    const bool reading = (flags & O_ACCMODE) == O_RDONLY && !(flags & (O_CREAT | O_TRUNC));
    const ResolvedPath at = Resolve(path, reading ? LastLink::FollowToRead : LastLink::FollowOwn);
    if (!at)
    {
        errno = at.error;
        return -1;
    }
    // The name is opened as it was checked: a link put there since is not followed.
    return ::openat(at.folder, at.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}
} // namespace FileOps

namespace
{
// Copies the open file in into the open file out, taking the digest of what it copied.
bool CopyContents(int in, int out, ContentDigest& digest)
{
    bool ok = true;
    char buffer[65536];
    while (ok)
    {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = n == 0;
            break;
        }
        digest.Add(buffer, std::size_t(n));
        ok = WriteAll(out, buffer, std::size_t(n));
    }
    return ok;
}

// The digest of what the open file holds; none when it cannot be read.
std::optional<std::uint64_t> DigestOfOpenFile(int fd)
{
    ContentDigest digest;
    char buffer[65536];
    off_t at = 0;
    for (;;)
    {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return digest.Value();
        digest.Add(buffer, std::size_t(n));
        at += n;
    }
}

// The file just written at fd is remembered with its stamp and the digest of what was written,
// so that a read of it need not wait for its young stamp to settle.
void RememberWritten(int fd, const std::optional<std::uint64_t>& written)
{
    const std::optional<FileOps::Stamp> stamp = FileOps::StampOfOpenFile(fd);
    if (stamp && written)
        WrittenHere::Remember(*stamp, *written);
}

// Copies one whole version of the open file in into the open file out, both from their starts,
// and gives the digest of what it copied; false with errno ChangedWhileRead when another program
// kept changing it.
bool CopyWhole(int in, int out, std::optional<std::uint64_t>& copiedDigest)
{
    ContentDigest digest;
    const SteadyRead::Result copied = SteadyRead::Run(
        in,
        [&]
        {
            digest = ContentDigest();
            return ::ftruncate(out, 0) == 0 && ::lseek(out, 0, SEEK_SET) == 0 &&
                   ::lseek(in, 0, SEEK_SET) == 0 && CopyContents(in, out, digest);
        },
        [&] { return digest.Value(); });
    if (copied.outcome == SteadyRead::Outcome::Changed)
        errno = FileOps::ChangedWhileRead;
    if (copied.outcome != SteadyRead::Outcome::Whole)
        return false;
    copiedDigest = digest.Value();
    return true;
}

// Whether a regular file without write permission for its owner lies at the resolved name.
bool ReadOnlyAt(const FileOps::ResolvedPath& at)
{
    return at.exists && !S_ISLNK(at.status.st_mode) && !(at.status.st_mode & S_IWUSR);
}

std::function<void(const FileOps::NameIdentity&, const FileOps::NameIdentity&)>& ReplacedListener()
{
    static std::function<void(const FileOps::NameIdentity&, const FileOps::NameIdentity&)> listener;
    return listener;
}

FileOps::NameIdentity IdentityOf(const struct stat& st)
{
    return {true, S_ISLNK(st.st_mode), static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The file at the resolved name was replaced by the file made: the listener hears of both.
void Replaced(const FileOps::ResolvedPath& at, const struct stat& made)
{
    if (ReplacedListener() && at.exists)
        ReplacedListener()(IdentityOf(at.status), IdentityOf(made));
}

std::function<void(FileOps::SaveStep, const char*)>& SaveStepHook()
{
    static std::function<void(FileOps::SaveStep, const char*)> hook;
    return hook;
}

constexpr const char* kAccessList = "system.posix_acl_access";

// The access-control list of a file in the system's attribute form; empty when it has none.
std::string AccessListOf(const std::string& path)
{
    std::string list(4096, '\0');
    const ssize_t n = ::lgetxattr(path.c_str(), kAccessList, list.data(), list.size());
    return n > 0 ? list.substr(0, std::size_t(n)) : std::string();
}

std::string AccessListOfOpenFile(int fd)
{
    std::string list(4096, '\0');
    const ssize_t n = ::fgetxattr(fd, kAccessList, list.data(), list.size());
    return n > 0 ? list.substr(0, std::size_t(n)) : std::string();
}

// The new file keeps the old one's mode, owner and access-control list (whom a team's list lets
// in keeps his rights), or gets the usual mode of a new file.
void KeepModeAndOwner(int fd, const struct stat* old, const std::string& accessList)
{
    if (old)
    {
        ::fchmod(fd, old->st_mode & 07777);
        // Only root may give the file to another owner; a user who is a member of the old
        // group keeps at least the group. Otherwise the saver owns the new file.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        if (!accessList.empty())
            (void)::fsetxattr(fd, kAccessList, accessList.data(), accessList.size(), 0);
        // chown may clear the set-id bits: the mode once more (the list's mask follows it).
        ::fchmod(fd, old->st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Flushes the folder open at folder (a descriptor of any kind) to disk.
void SyncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

namespace
{
// A rename that, when told to, never replaces what appeared at the target meanwhile (a link or
// a file put there by another user since the target was found free).
bool RenameKeepingTarget(const FileOps::ResolvedPath& from, const FileOps::ResolvedPath& to, bool keepTarget)
{
    const auto rename = [&] { return ::renameat(from.folder, from.name.c_str(), to.folder, to.name.c_str()) == 0; };
    if (!keepTarget)
        return rename();
    if (::renameat2(from.folder, from.name.c_str(), to.folder, to.name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system without the flag: the check before the rename has to do.
    return errno == EINVAL && rename();
}

// Removes name from the folder open at folder only while it still is what was looked at (the
// same device and inode, a link or a file alike).
bool RemoveNameIfStill(int folder, const std::string& name, const struct stat& was)
{
    struct stat now;
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (now.st_dev != was.st_dev || now.st_ino != was.st_ino)
        return false;
    return ::unlinkat(folder, name.c_str(), 0) == 0;
}

// The file at the resolved name itself (a link there is not followed), open as O_PATH, when it
// still is the file that was looked at; -1 otherwise.
int OpenLookedAt(const FileOps::ResolvedPath& at)
{
    if (!at || !at.exists)
        return -1;
    const int fd = ::openat(at.folder, at.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != at.status.st_dev || st.st_ino != at.status.st_ino))
    {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

DWORD GetFileAttributes(const char* path)
{
    struct stat st;
    if (!path || StatOfPath(path, st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (NameOf(path).rfind('.', 0) == 0)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributes(const char* path, DWORD attributes)
{
    // The mode of the file at the name itself, reached through a descriptor: never of a file
    // that a link put at the name leads to.
    const FileOps::ResolvedPath at = FileOps::Resolve(path, FileOps::LastLink::Keep);
    const int fd = OpenLookedAt(at);
    if (fd < 0)
        return FALSE;
    const struct stat& st = at.status;
    if (S_ISLNK(st.st_mode))
    {
        ::close(fd);
        errno = ELOOP;
        return FALSE;
    }
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else if (!(mode & S_IWUSR))
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode |= (S_IWUSR | S_IWGRP | S_IWOTH) & ~mask;
    }
    const bool changed = ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return changed;
}

BOOL CopyFile(const char* from, const char* to, BOOL failIfExists)
{
    if (!from || !to || !FileOps::Exists(from) || FileOps::IsDirectory(from))
        return FALSE;
    if (failIfExists && FileOps::Exists(to))
        return FALSE;
    int error = 0;
    if (FileOps::CopyAtomically(from, to, &error))
        return TRUE;
    errno = error;
    return FALSE;
}

BOOL MoveFile(const char* from, const char* to)
{
    return MoveFileEx(from, to, 0);
}

BOOL MoveFileEx(const char* from, const char* to, DWORD flags)
{
    // The names themselves are renamed: a link at either is never followed.
    const FileOps::ResolvedPath source = FileOps::Resolve(from, FileOps::LastLink::Keep);
    const FileOps::ResolvedPath target = FileOps::Resolve(to, FileOps::LastLink::Keep);
    if (!source || !source.exists || !target)
        return FALSE;
    if (target.exists && (!(flags & MOVEFILE_REPLACE_EXISTING) || ReadOnlyAt(target)))
        return FALSE;
    if (RenameKeepingTarget(source, target, !(flags & MOVEFILE_REPLACE_EXISTING)))
    {
        SyncFolder(target.folder);
        return TRUE;
    }
    if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED))
        return FALSE;
    return CopyFile(from, to, FALSE) && ::unlinkat(source.folder, source.name.c_str(), 0) == 0;
}

BOOL DeleteFile(const char* path)
{
    // The name itself goes (a link there, not the file it leads to), only when it still is what
    // was looked at.
    const FileOps::ResolvedPath at = FileOps::Resolve(path, FileOps::LastLink::Keep);
    if (!at || !at.exists || S_ISDIR(at.status.st_mode) || ReadOnlyAt(at))
        return FALSE;
    return RemoveNameIfStill(at.folder, at.name, at.status);
}

BOOL CreateDirectory(const char* path, void*)
{
    const FileOps::ResolvedPath at = FileOps::Resolve(path, FileOps::LastLink::Keep);
    return at && ::mkdirat(at.folder, at.name.c_str(), 0777) == 0;
}

namespace FileOps
{

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
bool Exists(const char* path)
{
    struct stat st;
    return StatOfPath(path, st) == 0;
}

bool IsDirectory(const char* path)
{
    struct stat st;
    return StatOfPath(path, st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnly(const char* path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

namespace
{
// The file open at fd when it is a regular file, made to wait for its data again; -1 otherwise
// (fd closed), with errno set.
int KeepIfRegular(int fd)
{
    if (fd < 0)
        return -1;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = NotARegularFile;
    else if (!MakeBlocking(fd))
        error = errno;
    if (error == 0)
        return fd;
    ::close(fd);
    errno = error;
    return -1;
}
} // namespace

int OpenRegularForReading(const char* path)
{
    return KeepIfRegular(OpenFile(path, O_RDONLY | O_NONBLOCK));
}

int OpenRegularForReading(const ResolvedPath& at)
{
    if (!at)
    {
        errno = at.error;
        return -1;
    }
    // The name is opened as it was checked: a link put there since is not followed.
    return KeepIfRegular(::openat(at.folder, at.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
}

namespace
{
std::atomic<bool> wholeSecondStamps{false};
}

void UseWholeSecondStamps(bool on)
{
    wholeSecondStamps = on;
}

namespace
{
Stamp StampOfStatus(const struct stat& st)
{
    const bool wholeSeconds = wholeSecondStamps;
    const auto ns = [wholeSeconds](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + (wholeSeconds ? 0 : t.tv_nsec);
    };
    return Stamp{static_cast<std::int64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim),
                 static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_dev)};
}
} // namespace

std::optional<Stamp> StampOf(const char* path)
{
    struct stat st;
    if (StatOfPath(path, st) != 0)
        return std::nullopt;
    return StampOfStatus(st);
}

std::optional<Stamp> StampOfOpenFile(int descriptor)
{
    struct stat st;
    if (::fstat(descriptor, &st) != 0)
        return std::nullopt;
    return StampOfStatus(st);
}

std::string ProgramFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    return FolderOf(std::string(buffer, std::size_t(n)));
}

bool SyncFile(const char* path)
{
    const int fd = OpenFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void OnSaveStepForTests(std::function<void(SaveStep step, const char* temporary)> hook)
{
    SaveStepHook() = std::move(hook);
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace
{
// Whether the temporary's name in its folder still is the file made: another user who may
// write the folder could have renamed something over it meanwhile.
bool StillNamesIt(int folder, const std::string& name, const struct stat& made)
{
    struct stat now;
    return ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && IsFile(now, made.st_dev, made.st_ino);
}

// The system's error number of a failed step (EIO when the step left none).
int ErrorOf(bool done)
{
    return done ? 0 : errno ? errno : EIO;
}

// A step of the save is done: the save goes on only while the temporary is still in its place.
int Reached(SaveStep step, const std::string& temporary, int folder, const struct stat& made)
{
    if (SaveStepHook())
        SaveStepHook()(step, temporary.c_str());
    return StillNamesIt(folder, NameOf(temporary), made) ? 0 : TemporaryReplaced;
}

// Writes into the temporary open at fd; gives the digest of what it wrote where it knows it
// (else the temporary is read back for it).
using TemporaryWriter = std::function<bool(int fd, std::optional<std::uint64_t>& writtenDigest)>;

// Writes the resolved name anew through write(fd) into a temporary file in its folder, with the
// mode and owner modeOf (when given); the system's error number, 0 on success. The temporary is
// reached through its descriptor only, never by its name again: a link put in its place leads
// nowhere. The rename goes into the folder that was resolved, under the name checked there.
int ReplaceIn(const ResolvedPath& at, const struct stat* modeOf, const std::string& accessList,
              const TemporaryWriter& write, Sync sync = Sync::ToDisk)
{
    const int folder = at.folder;
    const std::string path = at.FolderPath() + "/" + at.name;
    const TemporaryRecord::Temporary recorded = TemporaryRecord::Make(folder, path, SaveStepHook());
    if (recorded.fd < 0)
        return errno ? errno : EIO;
    const std::string& temporary = recorded.path;
    const int fd = recorded.fd;
    struct stat made;
    ::fstat(fd, &made);
    int error = Reached(SaveStep::Made, temporary, folder, made);
    errno = 0;
    std::optional<std::uint64_t> written;
    if (error == 0)
        error = ErrorOf(write(fd, written));
    if (error == 0)
        error = Reached(SaveStep::Written, temporary, folder, made);
    if (error == 0 && sync == Sync::ToDisk)
        error = ErrorOf(::fsync(fd) == 0);
    if (error == 0)
        error = Reached(SaveStep::Synced, temporary, folder, made);
    if (error == 0)
    {
        KeepModeAndOwner(fd, modeOf, accessList);
        error = Reached(SaveStep::ModeSet, temporary, folder, made);
    }
    if (error == 0 && !written)
        written = DigestOfOpenFile(fd);
    if (error == 0 && ::renameat(folder, NameOf(temporary).c_str(), folder, at.name.c_str()) != 0)
        error = errno;
    if (error == 0)
    {
        RememberWritten(fd, written);
        if (sync == Sync::ToDisk)
            SyncFolder(folder);
        Replaced(at, made);
    }
    else if (StillNamesIt(folder, NameOf(temporary), made)) // what is not ours stays
        ::unlinkat(folder, NameOf(temporary).c_str(), 0);
    TemporaryRecord::Forget(recorded);
    ::close(fd);
    return error;
}

// Writes the name resolved to be written (FollowOwn) anew.
bool ReplaceAt(const ResolvedPath& at, const TemporaryWriter& write, int* osError, Sync sync = Sync::ToDisk)
{
    const auto fail = [osError](int error)
    {
        if (osError)
            *osError = error;
        return false;
    };
    if (!at)
        return fail(at.error);
    if (at.exists && S_ISDIR(at.status.st_mode))
        return fail(EISDIR);
    if (ReadOnlyAt(at))
        return fail(EACCES);
    const std::string accessList =
        at.exists ? AccessListOf("/proc/self/fd/" + std::to_string(at.folder) + "/" + at.name) : std::string();
    const int error = ReplaceIn(at, at.exists ? &at.status : nullptr, accessList, write, sync);
    return error == 0 || fail(error);
}

bool Replace(const char* target, const TemporaryWriter& write, int* osError, Sync sync = Sync::ToDisk)
{
    return ReplaceAt(Resolve(target, LastLink::FollowOwn), write, osError, sync);
}

// Copies the file open at in (closed here) over the name resolved to be written.
bool CopyOpenFileOver(int in, const ResolvedPath& target, int* osError)
{
    if (in < 0)
    {
        if (osError)
            *osError = errno;
        return false;
    }
    const bool copied = ReplaceAt(
        target, [&](int fd, std::optional<std::uint64_t>& written) { return CopyWhole(in, fd, written); }, osError);
    ::close(in);
    return copied;
}
} // namespace

bool ReplaceAtomically(const char* target, const std::function<bool(const char* temporaryPath)>& write,
                       int* osError)
{
    // The writer reaches the temporary through its descriptor's name in /proc, which leads to the
    // file made whatever is renamed over its name in the folder.
    return Replace(
        target, [&](int fd, std::optional<std::uint64_t>&) { return write(("/proc/self/fd/" + std::to_string(fd)).c_str()); },
        osError);
}

bool WriteAtomically(const char* target, std::string_view bytes, int* osError, Sync sync,
                     std::optional<std::uint64_t> digest)
{
    return Replace(
        target,
        [&](int fd, std::optional<std::uint64_t>& written)
        {
            if (!WriteAll(fd, bytes.data(), bytes.size()))
                return false;
            written = digest ? *digest : ContentDigest::Of(bytes.data(), bytes.size());
            return true;
        },
        osError, sync);
}

bool CopyAtomically(const char* from, const char* target, int* osError)
{
    const int in = OpenRegularForReading(from);
    return CopyOpenFileOver(in, in < 0 ? ResolvedPath() : Resolve(target, LastLink::FollowOwn), osError);
}

bool CopyAtomically(const ResolvedPath& from, const ResolvedPath& target, int* osError)
{
    return CopyOpenFileOver(OpenRegularForReading(from), target, osError);
}

namespace
{
// Copies the file open at in to the resolved name itself (Keep); the copy gets in's owner and
// mode, or with workingMode in's permission bits and always the owner's reading and writing. The
// system's error number, 0 on success.
int CopyOpenFileToName(int in, const ResolvedPath& at, bool workingMode)
{
    if (!at)
        return at.error;
    if (at.exists && S_ISDIR(at.status.st_mode))
        return EISDIR;
    struct stat source;
    if (::fstat(in, &source) != 0 || ::lseek(in, 0, SEEK_SET) < 0)
        return errno;
    if (workingMode)
        source.st_mode = (source.st_mode & ~mode_t(07777)) | (source.st_mode & 0777) | S_IRUSR | S_IWUSR;
    return ReplaceIn(at, &source, AccessListOfOpenFile(in),
                     [&](int fd, std::optional<std::uint64_t>& written) { return CopyWhole(in, fd, written); });
}

// Copies the file that open gives (opened only once the name is resolved) to the resolved name,
// as CopyOpenFileToName does. The system's error number, 0 on success.
int CopyToResolvedName(const ResolvedPath& at, const std::function<int()>& open, bool workingMode)
{
    if (!at)
        return at.error;
    const int in = open();
    if (in < 0)
        return errno;
    const int error = CopyOpenFileToName(in, at, workingMode);
    ::close(in);
    return error;
}

bool CopyToName(const char* from, const char* name, bool workingMode, int* osError)
{
    const auto fail = [osError](int error)
    {
        if (osError)
            *osError = error;
        return false;
    };
    const int error =
        CopyToResolvedName(Resolve(name, LastLink::Keep), [&] { return OpenRegularForReading(from); }, workingMode);
    return error == 0 || fail(error);
}
} // namespace

bool CopyToMadeName(const char* from, const char* name, int* osError)
{
    return CopyToName(from, name, true, osError);
}

bool CopyToMadeName(int from, const ResolvedPath& name, int* osError)
{
    const int error = CopyOpenFileToName(from, name, true);
    if (error != 0 && osError)
        *osError = error;
    return error == 0;
}

namespace
{
// Whether what lies at a backup's name may be replaced by a backup whose owner will be
// backupOwner: a link (replaced itself, what it leads to stays), the saver's own, or what that
// owner holds there already; never another account's file.
bool MayReplaceBackup(const ResolvedPath& at, uid_t backupOwner)
{
    return !at.exists || at.IsLink() || at.status.st_uid == ::geteuid() || at.status.st_uid == backupOwner;
}

// The name of the backup of the resolved file, resolved in its folder (Keep): "<name>.bak", or
// "<name>.<user>.bak" where the first holds another account's file. An error of its own where
// neither may be used (OthersBackup, refusal naming the second).
ResolvedPath BackupNameOf(const ResolvedPath& file, uid_t backupOwner, BackupRefusal* refusal)
{
    const std::string folder = file.FolderPath();
    const auto resolve = [&](const std::string& name)
    { return ResolveIn(file.folder, file.othersLinks, name, (folder + "/" + name).c_str(), LastLink::Keep); };
    ResolvedPath at = resolve(file.name + ".bak");
    if (at && !MayReplaceBackup(at, backupOwner))
        at = resolve(file.name + "." + UserName(::geteuid()) + ".bak");
    if (at && !MayReplaceBackup(at, backupOwner))
    {
        if (refusal)
            *refusal = {at.FolderPath() + "/" + at.name, at.status.st_uid};
        at.error = OthersBackup;
    }
    return at;
}

// The file at the resolved name opened for reading, its name not followed, only while it still
// is the file resolved; -1 with errno set otherwise.
int OpenResolvedFile(const ResolvedPath& file)
{
    const int in = OpenRegularForReading(file);
    struct stat st;
    if (in >= 0 && (::fstat(in, &st) != 0 || !IsFile(st, file.status.st_dev, file.status.st_ino)))
    {
        ::close(in);
        errno = ForeignLink;
        return -1;
    }
    return in;
}
} // namespace

bool KeepBackupBeside(const ResolvedPath& file, BackupRefusal* refusal, int* osError)
{
    const auto fail = [osError](int error)
    {
        if (osError)
            *osError = error ? error : EIO;
        return false;
    };
    if (!file)
        return fail(file.error);
    if (!file.exists)
        return fail(ENOENT);
    const uid_t backupOwner = ::geteuid() == 0 ? file.status.st_uid : ::geteuid();
    const int error =
        CopyToResolvedName(BackupNameOf(file, backupOwner, refusal), [&] { return OpenResolvedFile(file); }, false);
    return error == 0 || fail(error);
}

NameIdentity IdentityOfName(const char* path)
{
    const ResolvedPath at = Resolve(path, LastLink::Keep);
    // A link on the way that may not be followed is told as a link at the name.
    if (at.error == ForeignLink)
        return {true, true, 0, 0};
    if (!at || !at.exists)
        return {};
    return {true, at.IsLink(), static_cast<std::uint64_t>(at.status.st_dev),
            static_cast<std::uint64_t>(at.status.st_ino)};
}

bool SetModeOfFile(const char* path, const NameIdentity& file, unsigned mode)
{
    if (!path || !file.exists || file.link)
        return false;
    const ResolvedPath at = Resolve(path, LastLink::Keep);
    if (!at || !at.exists || !IsFile(at.status, file.device, file.inode))
        return false;
    const int fd = OpenLookedAt(at);
    if (fd < 0)
        return false;
    // The descriptor's name in /proc leads to the file opened, whatever the name is by now.
    const bool set = ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode & 07777) == 0;
    ::close(fd);
    return set;
}

bool RemoveFileIfStill(const char* path, const NameIdentity& file)
{
    if (!file.exists || file.link)
        return false;
    const ResolvedPath at = Resolve(path, LastLink::Keep);
    if (!at || !at.exists || !IsFile(at.status, file.device, file.inode))
        return false;
    return RemoveNameIfStill(at.folder, at.name, at.status);
}

bool RenameBeside(const ResolvedPath& from, const std::string& to)
{
    if (!from || !from.exists)
        return false;
    ResolvedPath target;
    target.folder = ::fcntl(from.folder, F_DUPFD_CLOEXEC, 0);
    target.name = to;
    if (target.folder < 0 || !RenameKeepingTarget(from, target, true))
        return false;
    SyncFolder(target.folder);
    return true;
}

bool RemoveFileIn(int folder, const std::string& name, const NameIdentity& file)
{
    struct stat st;
    if (folder < 0 || !file.exists || file.link || ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !IsFile(st, file.device, file.inode))
        return false;
    return RemoveNameIfStill(folder, name, st);
}

bool RenameToBackupIfStill(const char* path, const NameIdentity& file, BackupRefusal* refusal)
{
    if (!file.exists || file.link)
    {
        errno = ForeignLink;
        return false;
    }
    const ResolvedPath at = Resolve(path, LastLink::Keep);
    if (!at || !at.exists || !IsFile(at.status, file.device, file.inode))
    {
        errno = at.error ? at.error : ForeignLink;
        return false;
    }
    const ResolvedPath backup = BackupNameOf(at, at.status.st_uid, refusal);
    if (!backup)
    {
        errno = backup.error;
        return false;
    }
    // The name is looked at again just before the rename, in the folder that was resolved.
    struct stat now;
    if (::fstatat(at.folder, at.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        !IsFile(now, file.device, file.inode))
    {
        errno = ForeignLink;
        return false;
    }
    return ::renameat(at.folder, at.name.c_str(), backup.folder, backup.name.c_str()) == 0;
}

void OnFileReplaced(std::function<void(const NameIdentity& old, const NameIdentity& now)> listener)
{
    ReplacedListener() = std::move(listener);
}
} // namespace FileOps
