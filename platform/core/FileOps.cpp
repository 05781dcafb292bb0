#include "platform/core/FileOps.h"

#include "platform/core/TemporaryRecord.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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

// Reads on fd wait for their data again.
bool MakeBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Copies the file from into the open file out. Only a regular file is read: a FIFO put at the
// name never holds the copy.
bool CopyContents(const char* from, int out)
{
    const int in = FileOps::OpenRegularForReading(from);
    if (in < 0)
        return false;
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
        ok = WriteAll(out, buffer, std::size_t(n));
    }
    const int error = errno;
    ::close(in);
    errno = error;
    return ok;
}

// Whether the kernel may lead a save through the link at path: it is the user's own or the
// folder owner's (the rule the kernel applies to links in shared folders, applied in every folder).
bool TrustedLink(const std::string& path, const struct stat& link)
{
    struct stat folder;
    return link.st_uid == ::geteuid() ||
           (::stat(FileOps::FolderOf(path).c_str(), &folder) == 0 && folder.st_uid == link.st_uid);
}

// Whether every link on the way from path to a file is trusted; the way itself is left to the
// kernel, which opens the file.
bool EveryLinkTrusted(std::string path)
{
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        if (!TrustedLink(path, st))
            return false;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
        if (n <= 0)
            return false;
        const std::string next(buffer, std::size_t(n));
        path = next.front() == '/' ? next : FileOps::FolderOf(path) + "/" + next;
    }
    return false;
}

// The file a save of path replaces: path itself, or the file the kernel opens through the link
// at path, so that the kernel's own protection of links applies. 0, or the error that stops the
// save: another user's link on the way, or a link that leads nowhere (nothing is made through it).
int LinkTarget(const std::string& path, std::string& file)
{
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || !S_ISLNK(named.st_mode))
    {
        file = path;
        return 0;
    }
    if (!EveryLinkTrusted(path))
        return FileOps::ForeignLink;
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP ? FileOps::ForeignLink : errno;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buffer, sizeof buffer - 1);
    struct stat opened, now;
    const bool found = n > 0 && ::fstat(fd, &opened) == 0 &&
                       ::lstat(std::string(buffer, std::size_t(n)).c_str(), &now) == 0 &&
                       opened.st_dev == now.st_dev && opened.st_ino == now.st_ino;
    ::close(fd);
    if (!found)
        return FileOps::ForeignLink;
    file.assign(buffer, std::size_t(n));
    return 0;
}

std::function<void(FileOps::SaveStep, const char*)>& SaveStepHook()
{
    static std::function<void(FileOps::SaveStep, const char*)> hook;
    return hook;
}

// The new file keeps the old one's mode and owner, or gets the usual mode of a new file.
void KeepModeAndOwner(int fd, const struct stat* old)
{
    if (old)
    {
        ::fchmod(fd, old->st_mode & 07777);
        // Only root may give the file to another owner; a user who is a member of the old
        // group keeps at least the group. Otherwise the saver owns the new file.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        // chown may clear the set-id bits: the mode once more.
        ::fchmod(fd, old->st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
bool RenameKeepingTarget(const char* from, const char* to, bool keepTarget)
{
    if (!keepTarget)
        return ::rename(from, to) == 0;
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    // A file system without the flag: the check before the rename has to do.
    return errno == EINVAL && ::rename(from, to) == 0;
}
} // namespace

DWORD GetFileAttributes(const char* path)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0)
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
    const int fd = path ? ::open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (fd < 0)
        return FALSE;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISLNK(st.st_mode))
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
    if (!from || !to || !FileOps::Exists(from))
        return FALSE;
    if (FileOps::Exists(to) && (!(flags & MOVEFILE_REPLACE_EXISTING) || FileOps::IsReadOnly(to)))
        return FALSE;
    if (RenameKeepingTarget(from, to, !(flags & MOVEFILE_REPLACE_EXISTING)))
    {
        SyncFolder(FileOps::FolderOf(to));
        return TRUE;
    }
    if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED))
        return FALSE;
    return CopyFile(from, to, FALSE) && ::unlink(from) == 0;
}

BOOL DeleteFile(const char* path)
{
    if (!path || !FileOps::Exists(path) || FileOps::IsDirectory(path) || FileOps::IsReadOnly(path))
        return FALSE;
    return ::unlink(path) == 0;
}

BOOL CreateDirectory(const char* path, void*)
{
    return path && ::mkdir(path, 0777) == 0;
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
    return path && ::stat(path, &st) == 0;
}

bool IsDirectory(const char* path)
{
    struct stat st;
    return path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnly(const char* path)
{
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

int OpenRegularForReading(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
    if (!path || ::stat(path, &st) != 0)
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
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

// Writes path anew through write(fd) into a temporary file beside it, with the mode and owner
// of the file modeOf (when there is one); the system's error number, 0 on success. The
// temporary is reached through its descriptor only, never by its name again: a link put in its
// place leads nowhere.
int ReplaceIn(const std::string& path, const std::string& modeOf, const std::function<bool(int fd)>& write)
{
    const std::string folderPath = FolderOf(path);
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errno;
    const TemporaryRecord::Temporary recorded = TemporaryRecord::Make(folder, path, SaveStepHook());
    if (recorded.fd < 0)
    {
        const int error = errno;
        ::close(folder);
        return error;
    }
    const std::string& temporary = recorded.path;
    const int fd = recorded.fd;
    struct stat made;
    ::fstat(fd, &made);
    struct stat old;
    const bool replacing = ::stat(modeOf.c_str(), &old) == 0;
    int error = Reached(SaveStep::Made, temporary, folder, made);
    errno = 0;
    if (error == 0)
        error = ErrorOf(write(fd));
    if (error == 0)
        error = Reached(SaveStep::Written, temporary, folder, made);
    if (error == 0)
        error = ErrorOf(::fsync(fd) == 0);
    if (error == 0)
        error = Reached(SaveStep::Synced, temporary, folder, made);
    if (error == 0)
    {
        KeepModeAndOwner(fd, replacing ? &old : nullptr);
        error = Reached(SaveStep::ModeSet, temporary, folder, made);
    }
    if (error == 0 && ::renameat(folder, NameOf(temporary).c_str(), folder, NameOf(path).c_str()) != 0)
        error = errno;
    if (error == 0)
        ::fsync(folder);
    else if (StillNamesIt(folder, NameOf(temporary), made)) // what is not ours stays
        ::unlinkat(folder, NameOf(temporary).c_str(), 0);
    TemporaryRecord::Forget(recorded);
    ::close(fd);
    ::close(folder);
    return error;
}

bool Replace(const char* target, const std::function<bool(int fd)>& write, int* osError)
{
    const auto fail = [osError](int error)
    {
        if (osError)
            *osError = error;
        return false;
    };
    if (!target || !*target)
        return fail(ENOENT);
    std::string path;
    if (const int error = LinkTarget(target, path); error != 0)
        return fail(error);
    if (IsDirectory(path.c_str()))
        return fail(EISDIR);
    if (IsReadOnly(path.c_str()))
        return fail(EACCES);
    const int error = ReplaceIn(path, path, write);
    return error == 0 || fail(error);
}
} // namespace

bool ReplaceAtomically(const char* target, const std::function<bool(const char* temporaryPath)>& write,
                       int* osError)
{
    // The writer reaches the temporary through its descriptor's name in /proc, which leads to the
    // file made whatever is renamed over its name in the folder.
    return Replace(target, [&](int fd) { return write(("/proc/self/fd/" + std::to_string(fd)).c_str()); }, osError);
}

bool WriteAtomically(const char* target, std::string_view bytes, int* osError)
{
    return Replace(target, [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, osError);
}

bool CopyAtomically(const char* from, const char* target, int* osError)
{
    return Replace(target, [&](int fd) { return CopyContents(from, fd); }, osError);
}

bool KeepBackup(const char* from, const char* backup, int* osError)
{
    if (!from || !backup || !*backup)
    {
        if (osError)
            *osError = ENOENT;
        return false;
    }
    const int error = ReplaceIn(backup, from, [&](int fd) { return CopyContents(from, fd); });
    if (error != 0 && osError)
        *osError = error;
    return error == 0;
}

NameIdentity IdentityOfName(const char* path)
{
    struct stat st;
    if (!path || ::lstat(path, &st) != 0)
        return {};
    return {true, S_ISLNK(st.st_mode), static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

bool SetModeOfFile(const char* path, const NameIdentity& file, unsigned mode)
{
    if (!path || !file.exists || file.link)
        return false;
    const int fd = ::open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // The descriptor's name in /proc leads to the file opened, whatever the name is by now.
    const bool set = ::fstat(fd, &st) == 0 && IsFile(st, file.device, file.inode) &&
                     ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode & 07777) == 0;
    ::close(fd);
    return set;
}
} // namespace FileOps
