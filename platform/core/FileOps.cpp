#include "platform/core/FileOps.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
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

// One temporary file this process made, as the record of made temporaries holds it.
struct MadeTemporary
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string path;
};

// The user's record of the temporary files that saves made and have not yet renamed or removed:
// a save killed half-way leaves its entry, and the next save of the same file removes what it
// names, and only that.
std::string RecordPath()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string folder;
    if (state && *state == '/')
        folder = state;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        folder = std::string(home) + "/.local/state";
    else
        return {};
    return folder + "/kalvenrod/temporaries";
}

// The record never grows past this: its oldest entries give way.
constexpr std::size_t kRecordLimit = std::size_t(1) << 20;

// Whether a file or folder is the user's and no one else may write it.
bool IsUsersAlone(const struct stat& st)
{
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The record's folder, opened; -1 when it is not the user's alone (another user's entries would
// name files for this user's saves to remove).
int OpenRecordFolder(const std::string& record)
{
    const std::string folder = FileOps::FolderOf(record);
    std::error_code error;
    std::filesystem::create_directories(FileOps::FolderOf(folder), error);
    ::mkdir(folder.c_str(), 0700);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !IsUsersAlone(st)))
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A file of the record's folder, opened without waiting (a FIFO put there never holds a save);
// -1 unless it is a regular file of the user's alone.
int OpenRecordFile(int folder, const char* name, int flags)
{
    const int fd = ::openat(folder, name, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !IsUsersAlone(st)))
    {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

std::vector<MadeTemporary> ParseRecord(const std::string& text)
{
    std::vector<MadeTemporary> entries;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        MadeTemporary entry;
        int pathAt = 0;
        unsigned long long device = 0, inode = 0;
        if (std::sscanf(line.c_str(), "%llu %llu %n", &device, &inode, &pathAt) == 2 && pathAt > 0 &&
            std::size_t(pathAt) < line.size() && line[std::size_t(pathAt)] == '/')
            entries.push_back({device, inode, line.substr(std::size_t(pathAt))});
    }
    return entries;
}

std::string RecordText(const std::vector<MadeTemporary>& entries)
{
    std::string text;
    for (const MadeTemporary& entry : entries)
        text += std::to_string(entry.device) + " " + std::to_string(entry.inode) + " " + entry.path + "\n";
    return text;
}

// At most limit bytes of fd, cut after the last whole line when there is more.
std::string ReadAll(int fd, std::size_t limit)
{
    std::string text;
    char buffer[4096];
    while (text.size() < limit)
    {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, std::size_t(n));
    }
    char more;
    if (::read(fd, &more, 1) == 1)
        text.erase(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    return text;
}

// The record's text, and whether the record holds more than that (past its limit); false when
// there is a record that cannot be used (it is then left as it is).
bool ReadRecord(int folder, const char* name, std::string& text, bool& cut)
{
    const int fd = OpenRecordFile(folder, name, O_RDONLY);
    if (fd < 0)
        return errno == ENOENT;
    text = ReadAll(fd, kRecordLimit);
    struct stat st;
    cut = ::fstat(fd, &st) == 0 && std::uintmax_t(st.st_size) > text.size();
    ::close(fd);
    return true;
}

// Whether the entry's folder is gone, or its file is gone from the file system it was made on.
// A folder seen on another file system (another mount namespace sees the folder under a mount
// of its own) tells nothing of the file: its entry stays for that namespace's saves.
bool IsGone(const MadeTemporary& entry)
{
    struct stat folder, file;
    if (::lstat(FileOps::FolderOf(entry.path).c_str(), &folder) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    return std::uint64_t(folder.st_dev) == entry.device && ::lstat(entry.path.c_str(), &file) != 0 &&
           errno == ENOENT;
}

// Drops the entries whose file or folder is gone, then the oldest ones past the record's limit.
void Prune(std::vector<MadeTemporary>& entries)
{
    std::erase_if(entries, IsGone);
    std::size_t size = RecordText(entries).size();
    std::size_t dropped = 0;
    while (size > kRecordLimit && dropped < entries.size())
        size -= RecordText({entries[dropped++]}).size();
    entries.erase(entries.begin(), entries.begin() + std::ptrdiff_t(dropped));
}

// Puts text as the record whole, by a rename within its folder.
void WriteRecord(int folder, const char* name, const std::string& text)
{
    const std::string next = std::string(name) + ".new";
    ::unlinkat(folder, next.c_str(), 0);
    const int fd = OpenRecordFile(folder, next.c_str(), O_WRONLY | O_CREAT | O_EXCL);
    const bool written = fd >= 0 && WriteAll(fd, text.data(), text.size());
    if (fd >= 0 && ::close(fd) == 0 && written)
        ::renameat(folder, next.c_str(), folder, name);
}

// Under the record's lock: reads its entries, lets change edit them and puts the record back
// whole by a rename, so that a process killed meanwhile loses no other save's entry.
void EditRecord(const std::function<void(std::vector<MadeTemporary>&)>& change)
{
    // The record is the saves' own bookkeeping: the caller's error number stays what its save left.
    struct KeptErrno
    {
        int error = errno;
        ~KeptErrno() { errno = error; }
    } keptErrno;
    const std::string path = RecordPath();
    if (path.empty())
        return;
    const int folder = OpenRecordFolder(path);
    if (folder < 0)
        return;
    const std::string name = NameOf(path);
    const int lock = OpenRecordFile(folder, (name + ".lock").c_str(), O_RDWR | O_CREAT);
    int locked = -1;
    while (lock >= 0 && (locked = ::flock(lock, LOCK_EX)) != 0 && errno == EINTR)
        ;
    std::string text;
    bool cut = false;
    if (locked == 0 && ReadRecord(folder, name.c_str(), text, cut))
    {
        std::vector<MadeTemporary> entries = ParseRecord(text);
        change(entries);
        Prune(entries);
        const std::string changed = RecordText(entries);
        if (cut || changed != text)
            WriteRecord(folder, name.c_str(), changed);
    }
    if (lock >= 0)
        ::close(lock);
    ::close(folder);
}

bool IsFile(const struct stat& st, std::uint64_t device, std::uint64_t inode)
{
    return S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode;
}

// Whether path is exactly a name that a save of the file named by prefix gives its temporary:
// the prefix "<folder>/.<name>." and the six letters or digits that mkstemp puts after it.
bool IsTemporaryName(const std::string& path, const std::string& prefix)
{
    constexpr std::size_t kUnique = 6;
    return path.size() == prefix.size() + kUnique && path.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(path.end() - kUnique, path.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Removes an entry's file, which lies in the open folder, when it is still the file the entry
// names and no save holds it (its writer died); false when the entry still stands for a
// running save. The file is reached by its name in the folder alone, never through a link.
bool SweepEntry(int folder, const MadeTemporary& entry)
{
    const std::string name = NameOf(entry.path);
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return true; // gone, or no longer a file of ours
    struct stat st, now;
    bool done = true;
    if (::fstat(fd, &st) == 0 && IsFile(st, entry.device, entry.inode))
    {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            done = false; // a save in progress holds it
        else if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                 IsFile(now, entry.device, entry.inode))
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::close(fd);
    return done;
}

// Records the temporary just made in the open folder of path, and removes what killed saves of
// the same file left there: the temporaries the record names beside it, never a file that only
// looks like one.
void RecordAndSweep(int folder, const std::string& path, const MadeTemporary& made)
{
    if (made.path.find('\n') != std::string::npos)
        return;
    const std::string prefix = FileOps::FolderOf(path) + "/." + NameOf(path) + ".";
    EditRecord(
        [&](std::vector<MadeTemporary>& entries)
        {
            std::erase_if(entries,
                          [&](const MadeTemporary& entry)
                          { return IsTemporaryName(entry.path, prefix) && SweepEntry(folder, entry); });
            entries.push_back(made);
        });
}

void Forget(const MadeTemporary& made)
{
    EditRecord(
        [&](std::vector<MadeTemporary>& entries)
        {
            std::erase_if(entries,
                          [&](const MadeTemporary& entry)
                          { return entry.path == made.path && entry.inode == made.inode && entry.device == made.device; });
        });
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

std::optional<Stamp> StampOf(const char* path)
{
    struct stat st;
    if (!path || ::stat(path, &st) != 0)
        return std::nullopt;
    const bool wholeSeconds = wholeSecondStamps;
    const auto ns = [wholeSeconds](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + (wholeSeconds ? 0 : t.tv_nsec);
    };
    return Stamp{static_cast<std::int64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim),
                 static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_dev)};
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
    std::string temporary = folderPath + "/." + NameOf(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        ::close(folder);
        return error;
    }
    // The lock tells a save in progress from the remains of a killed one; it dies with its process.
    ::flock(fd, LOCK_EX);
    struct stat made;
    ::fstat(fd, &made);
    const MadeTemporary recorded{made.st_dev, made.st_ino, temporary};
    RecordAndSweep(folder, path, recorded);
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
    Forget(recorded);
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
