#include "platform/core/TemporaryRecord.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace TemporaryRecord
{

bool IsFile(const struct stat& st, std::uint64_t device, std::uint64_t inode)
{
    return S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode;
}

namespace
{
// One entry: a temporary's device, inode and path. An inode of 0 names a temporary that is
// about to be made, whose file may exist without its inode recorded.
struct Entry
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string path;
    bool operator==(const Entry&) const = default;
};

std::string NameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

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
// How long a save waits for the record's lock at most: tries, a hundredth of a second apart.
constexpr int kLockTries = 100;

// Whether a file or folder is the user's and no one else may write it.
bool IsUsersAlone(const struct stat& st)
{
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The record's folder, opened; -1 when it is not the user's alone (another user's entries would
// name files for this user's saves to remove). The user's own folder that the group may write
// (as older versions made it) is made the user's alone.
int OpenRecordFolder(const std::string& record)
{
    const std::string folder = FileOps::FolderOf(record);
    std::error_code error;
    std::filesystem::create_directories(FileOps::FolderOf(folder), error);
    ::mkdir(folder.c_str(), 0700);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
    {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    if (st.st_uid == ::geteuid() && (st.st_mode & S_IWOTH) == 0 && (st.st_mode & S_IWGRP) != 0 &&
        ::fchmod(fd, 0700) == 0)
        ::fstat(fd, &st);
    if (!IsUsersAlone(st))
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

std::vector<Entry> ParseRecord(const std::string& text)
{
    std::vector<Entry> entries;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        int pathAt = 0;
        unsigned long long device = 0, inode = 0;
        if (std::sscanf(line.c_str(), "%llu %llu %n", &device, &inode, &pathAt) == 2 && pathAt > 0 &&
            std::size_t(pathAt) < line.size() && line[std::size_t(pathAt)] == '/')
            entries.push_back({device, inode, line.substr(std::size_t(pathAt))});
    }
    return entries;
}

std::string RecordText(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& entry : entries)
        text += std::to_string(entry.device) + " " + std::to_string(entry.inode) + " " + entry.path + "\n";
    return text;
}

// The last limit bytes of fd at most, from the start of a whole line: the newest entries.
// cut tells that older ones were left out.
std::string ReadNewest(int fd, std::size_t limit, bool& cut)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return {};
    const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    const std::size_t from = size > limit ? size - limit : 0;
    std::string text;
    char buffer[4096];
    while (text.size() < limit)
    {
        const ssize_t n = ::pread(fd, buffer, std::min(sizeof buffer, limit - text.size()), off_t(from + text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, std::size_t(n));
    }
    cut = from > 0;
    if (cut)
        text.erase(0, text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 1);
    return text;
}

// The record's text; false when there is a record that cannot be used (it is then left as it is).
bool ReadRecord(int folder, const char* name, std::string& text, bool& cut)
{
    cut = false;
    const int fd = OpenRecordFile(folder, name, O_RDONLY);
    if (fd < 0)
        return errno == ENOENT;
    text = ReadNewest(fd, kRecordLimit, cut);
    ::close(fd);
    return true;
}

// Whether the entry's folder is gone, or its file is gone from the file system it was made on.
// The path is resolved hop by hop through descriptors, as a save resolves it: a path through
// another user's link tells nothing and its entry stays. A folder seen on another file system
// (another mount namespace sees the folder under a mount of its own) tells nothing of the file
// either: its entry stays for that namespace's saves.
bool IsGone(const Entry& entry)
{
    // Something that lies at the path, however the path leads there, is no sign of a gone file:
    // most entries are of files still there, and this spares their walk hop by hop.
    struct stat there;
    if (::lstat(entry.path.c_str(), &there) == 0)
        return false;
    const FileOps::ResolvedPath at = FileOps::Resolve(entry.path.c_str(), FileOps::LastLink::Keep);
    if (!at)
        return at.error == ENOENT || at.error == ENOTDIR;
    struct stat folder;
    return !at.exists && ::fstat(at.folder, &folder) == 0 && std::uint64_t(folder.st_dev) == entry.device;
}

// Puts text as the record whole, by a rename within its folder, so that a process killed
// meanwhile loses no other save's entry.
bool WriteRecord(int folder, const char* name, const std::string& text)
{
    const std::string next = std::string(name) + ".new";
    ::unlinkat(folder, next.c_str(), 0);
    const int fd = OpenRecordFile(folder, next.c_str(), O_WRONLY | O_CREAT | O_EXCL);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < text.size();)
    {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += written ? std::size_t(n) : 0;
    }
    return fd >= 0 && ::close(fd) == 0 && written && ::renameat(folder, next.c_str(), folder, name) == 0;
}

// The record opened and locked for a change, when its lock is free within a short wait.
class LockedRecord
{
public:
    LockedRecord()
    {
        const std::string path = RecordPath();
        if (path.empty())
            return;
        m_name = NameOf(path);
        m_folder = OpenRecordFolder(path);
        if (m_folder < 0)
            return;
        m_lock = OpenRecordFile(m_folder, (m_name + ".lock").c_str(), O_RDWR | O_CREAT);
        m_usable = m_lock >= 0 && TakeLock() && ReadRecord(m_folder, m_name.c_str(), m_text, m_cut);
        if (m_usable)
            entries = ParseRecord(m_text);
    }
    ~LockedRecord()
    {
        if (m_lock >= 0)
            ::close(m_lock);
        if (m_folder >= 0)
            ::close(m_folder);
    }
    LockedRecord(const LockedRecord&) = delete;
    LockedRecord& operator=(const LockedRecord&) = delete;

    bool Usable() const { return m_usable; }

    // Puts the entries back, the oldest giving way past the record's limit.
    bool Save()
    {
        std::size_t size = RecordText(entries).size();
        std::size_t dropped = 0;
        while (size > kRecordLimit && dropped < entries.size())
            size -= RecordText({entries[dropped++]}).size();
        entries.erase(entries.begin(), entries.begin() + std::ptrdiff_t(dropped));
        const std::string text = RecordText(entries);
        if (!m_cut && text == m_text)
            return true;
        if (!WriteRecord(m_folder, m_name.c_str(), text))
            return false;
        m_text = text;
        m_cut = false;
        return true;
    }

    std::vector<Entry> entries;

private:
    // Another process of the user may hold the lock for long (stopped, or waiting on a folder
    // that no longer answers): a save never waits for it longer than a moment.
    bool TakeLock() const
    {
        for (int tries = 0; tries < kLockTries; ++tries)
        {
            if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            const timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
        return false;
    }

    int m_folder = -1;
    int m_lock = -1;
    std::string m_name;
    std::string m_text;
    bool m_cut = false;
    bool m_usable = false;
};

// The entries whose file or folder is gone. Found without the record's lock: another save never
// waits while a folder of some entry takes its time to answer.
std::vector<Entry> GoneEntries()
{
    const std::string path = RecordPath();
    const int folder = path.empty() ? -1 : OpenRecordFolder(path);
    if (folder < 0)
        return {};
    std::string text;
    bool cut = false;
    std::vector<Entry> gone;
    if (ReadRecord(folder, NameOf(path).c_str(), text, cut))
        for (const Entry& entry : ParseRecord(text))
            if (IsGone(entry))
                gone.push_back(entry);
    ::close(folder);
    return gone;
}

// Whether path is exactly a name that a save of the file named by prefix gives its temporary:
// the prefix "<folder>/.<name>." and six letters or digits after it.
constexpr std::size_t kUnique = 6;
bool IsTemporaryName(const std::string& path, const std::string& prefix)
{
    return path.size() == prefix.size() + kUnique && path.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(path.end() - kUnique, path.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Whether what the entry names is the remains of a killed save: the file recorded, or, for a
// name recorded before its file was made, the user's empty file made under it and never written.
bool IsRemainOf(const Entry& entry, const struct stat& st)
{
    if (entry.inode != 0)
        return IsFile(st, entry.device, entry.inode);
    return S_ISREG(st.st_mode) && st.st_dev == entry.device && st.st_uid == ::geteuid() && st.st_size == 0 &&
           st.st_nlink == 1;
}

// Removes an entry's file, which lies in the open folder, when it is still the file the entry
// names and no save holds it (its writer died); false when the entry still stands for a
// running save. The file is reached by its name in the folder alone, never through a link, and
// removed only while it is the user's own regular file; removed tells whether it was.
bool SweepEntry(int folder, const Entry& entry, bool* removed = nullptr)
{
    const std::string name = NameOf(entry.path);
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return true; // gone, or no longer a file of ours
    struct stat st, now;
    bool done = true;
    if (::fstat(fd, &st) == 0 && IsRemainOf(entry, st))
    {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            done = false; // a save in progress holds it
        else if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_uid == ::geteuid() &&
                 IsFile(now, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)) &&
                 ::unlinkat(folder, name.c_str(), 0) == 0 && removed)
            *removed = true;
    }
    ::close(fd);
    return done;
}

// Whether the entry lies in a folder of parent (open at parentFd) named prefix and six letters
// or digits, and is swept there as SweepEntry sweeps (a folder gone or a file gone tells that
// the entry is done). The folder is reached by its name in parent alone, never through a link,
// and only the user's own folder that no one else may enter is acted in. A folder whose killed
// save's file was removed goes too when that left it empty: it was the dead process's own.
bool SweepInFolderOf(int parentFd, const std::string& parent, const std::string& prefix, const Entry& entry)
{
    const std::string folder = FileOps::FolderOf(entry.path);
    if (!IsTemporaryName(folder, parent + "/" + prefix))
        return false;
    const std::string name = NameOf(folder);
    const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat st;
    bool done = false, removed = false;
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
        done = SweepEntry(fd, entry, &removed);
    ::close(fd);
    if (removed)
        ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
    return done;
}

// A name for the temporary that the folder does not hold yet.
std::string FreeName(int folder, const std::string& prefix)
{
    static const char kLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::uniform_int_distribution<int> letter(0, int(sizeof kLetters) - 2);
    for (int tries = 0; tries < 100; ++tries)
    {
        std::string path = prefix;
        for (std::size_t i = 0; i < kUnique; ++i)
            path += kLetters[letter(random)];
        struct stat st;
        if (::fstatat(folder, NameOf(path).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            return path;
    }
    return {};
}

// The temporary open and locked, with its identity; fd -1 when it could not be made.
Temporary Opened(int fd, std::string path)
{
    Temporary made;
    made.path = std::move(path);
    struct stat st;
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0)
    {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        errno = error;
        return made;
    }
    made.fd = fd;
    made.device = std::uint64_t(st.st_dev);
    made.inode = std::uint64_t(st.st_ino);
    return made;
}

// The temporary made as the record names it; fd -1 when the record could not take its name (the
// caller then makes one unrecorded).
Temporary MakeRecorded(int folder, const std::string& prefix, const StepHook& hook)
{
    const std::vector<Entry> gone = GoneEntries();
    struct stat folderStatus;
    LockedRecord record;
    if (!record.Usable() || ::fstat(folder, &folderStatus) != 0)
        return {};
    std::erase_if(record.entries,
                  [&](const Entry& entry)
                  {
                      return std::find(gone.begin(), gone.end(), entry) != gone.end() ||
                             (IsTemporaryName(entry.path, prefix) && SweepEntry(folder, entry));
                  });
    Entry entry{std::uint64_t(folderStatus.st_dev), 0, FreeName(folder, prefix)};
    if (entry.path.empty() || entry.path.find('\n') != std::string::npos)
        return {};
    record.entries.push_back(entry);
    if (!record.Save())
        return {};
    if (hook)
        hook(FileOps::SaveStep::Named, entry.path.c_str());
    Temporary made = Opened(::openat(folder, NameOf(entry.path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600),
                            entry.path);
    if (made.fd < 0)
    {
        const int error = errno;
        std::erase(record.entries, entry);
        record.Save();
        errno = error;
        return made;
    }
    if (hook)
        hook(FileOps::SaveStep::Created, made.path.c_str());
    std::replace(record.entries.begin(), record.entries.end(), entry, Entry{made.device, made.inode, made.path});
    made.recorded = record.Save();
    return made;
}
} // namespace

Temporary Make(int folder, const std::string& path, const StepHook& hook)
{
    const std::string prefix = FileOps::FolderOf(path) + "/." + NameOf(path) + ".";
    const int callersError = errno;
    Temporary made = MakeRecorded(folder, prefix, hook);
    if (made.fd >= 0)
    {
        errno = callersError;
        return made;
    }
    // Made in the folder open at folder, never by the folder's path again.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string unrecorded = FreeName(folder, prefix);
        if (unrecorded.empty())
            break;
        const int fd = ::openat(folder, NameOf(unrecorded).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return Opened(fd, unrecorded);
    }
    errno = EEXIST;
    return Opened(-1, prefix);
}

void SweepKilledIn(const std::string& parent, const std::string& prefix)
{
    const int callersError = errno;
    const int parentFd = parent.empty() ? -1 : ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (parentFd >= 0)
    {
        LockedRecord record;
        if (record.Usable())
        {
            std::erase_if(record.entries, [&](const Entry& entry)
                          { return SweepInFolderOf(parentFd, parent, prefix, entry); });
            record.Save();
        }
        ::close(parentFd);
    }
    errno = callersError;
}

void Forget(const Temporary& made)
{
    if (!made.recorded)
        return;
    // The caller's error number stays what its save left.
    const int callersError = errno;
    {
        LockedRecord record;
        if (record.Usable())
        {
            std::erase(record.entries, Entry{made.device, made.inode, made.path});
            record.Save();
        }
    }
    errno = callersError;
}

} // namespace TemporaryRecord
