#pragma once
// File helpers under the names the system calls, and the one atomic replace that every
// writer of a user's file goes through: a temporary file in the same folder, written,
// flushed to disk, then renamed over the old file. The old file stays intact until the
// new one is complete.

#include "platform/core/AccountAccess.h"
#include "platform/core/WinTypes.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x01;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x02;

// INVALID_FILE_ATTRIBUTES when the path does not exist.
DWORD GetFileAttributes(const char* path);
// Only FILE_ATTRIBUTE_READONLY has an effect.
BOOL SetFileAttributes(const char* path, DWORD attributes);
// Copies a file; over an existing one only when failIfExists is FALSE, atomically.
BOOL CopyFile(const char* from, const char* to, BOOL failIfExists);
// Renames; fails when the target exists.
BOOL MoveFile(const char* from, const char* to);
// With MOVEFILE_REPLACE_EXISTING renames over an existing target (not a read-only one);
// with MOVEFILE_COPY_ALLOWED moves across file systems by an atomic copy and a delete.
BOOL MoveFileEx(const char* from, const char* to, DWORD flags);
// Fails on a read-only file, as on the system the program was written for.
BOOL DeleteFile(const char* path);
BOOL CreateDirectory(const char* path, void* securityAttributes = nullptr);

namespace FileOps
{
bool Exists(const char* path);
// The folder of a path: "." for a bare name, "/" for one at the root.
std::string FolderOf(const std::string& path);
bool IsDirectory(const char* path);
bool IsReadOnly(const char* path);
// How the last name of a path is taken when it holds a symbolic link, and whether the path is
// read or written.
enum class LastLink
{
    // A name the user chose, to be written: a link there is followed as any link on the way.
    FollowOwn,
    // A name the user chose, to be read: the same, to read.
    FollowToRead,
    // A name the program makes itself (a working copy, a backup, a temporary), to be written: the
    // link is what the name holds and is never followed.
    Keep
};

// The link a walk stopped at, and why: what a refusal tells the user.
struct LinkRefusal
{
    enum class Reason
    {
        // Another account's link that leads where that account could not read the file itself.
        MakerMayNotRead,
        // Another account's link that leads into a folder where that account could not write
        // itself (or not over what lies at the name).
        MakerMayNotWrite,
        // A followed link at the last name that leads to nothing.
        LeadsNowhere,
        // More links on the way than a walk follows.
        TooMany,
        // Run as root, a link of root's own led to a file that another user may name.
        LedAmongOthersFiles
    };
    // The path resolved, as the caller gave it.
    std::string path;
    // The link's own path: its folder as the kernel names it, and its name.
    std::string link;
    uid_t owner = 0;
    // Who the link is judged as placed by: its owner, or, where others may move links into the
    // folder that holds it, each of them in turn; the one that could not.
    AccountAccess::Who placer;
    // The folder the link led to where its maker could not read or write (kernel's name).
    std::string where;
    // The link stands at the last name of the path (else in a middle folder).
    bool atLastName = false;
    // The path was resolved to be read (else to be written or made).
    bool reading = false;
    Reason reason = Reason::MakerMayNotWrite;
};
// The refusal of the last walk in this thread that stopped at a link, when it was a walk of path;
// nullptr otherwise.
const LinkRefusal* LastLinkRefusal(const char* path);
// The name of the user with the uid, or the number when the system knows no name.
std::string UserName(uid_t uid);

// A path resolved once, hop by hop, through descriptors: the folder that holds the last name,
// open (O_PATH), the name in it and what lay there when it was looked at (a link not followed).
// Writes, renames and removes go through the folder and the name, so that what was checked is
// what is written: nothing on the way is looked up again by its text.
struct ResolvedPath
{
    int folder = -1;
    std::string name;
    // 0, ForeignLink, or the system's error number of the failed step.
    int error = 0;
    bool exists = false;
    struct stat status{};
    // A link was followed on the way (in a middle folder or at the last name).
    bool viaLink = false;
    // Where error is ForeignLink: the link the walk stopped at. Where onlyToRead: the link that a
    // write would stop at.
    LinkRefusal refusal;
    // A path to be read reached its file through another account's link whose maker could read
    // the file but could not write where it lies: nothing is written through it.
    bool onlyToRead = false;
    // The links of other accounts that the walk followed (a held folder's walk included), each
    // as a refusal would name it.
    std::vector<LinkRefusal> othersLinks;

    ResolvedPath() = default;
    ResolvedPath(ResolvedPath&& other) noexcept;
    ResolvedPath& operator=(ResolvedPath&& other) noexcept;
    ResolvedPath(const ResolvedPath&) = delete;
    ResolvedPath& operator=(const ResolvedPath&) = delete;
    ~ResolvedPath();
    explicit operator bool() const { return error == 0; }
    bool IsLink() const { return exists && S_ISLNK(status.st_mode); }
    // The folder's path as the kernel names the folder now.
    std::string FolderPath() const;
};
// Resolves path. Every link on the way, in a middle folder and at the last name (last says
// whether that one is followed), is read through a descriptor of the link itself. Who placed a
// link is known only where no one else may move links into the folder that holds it: there the
// user's own links and the system's (root's) are followed. A link of another account, or one in a
// folder that others may write without a sticky bit (whoever owns the link), is judged as if each
// account that may have placed it had (its owner, the folder's owner, and everyone who may write
// the folder, as its mode and access-control list say), and leads the walk only where each of them
// could go itself: every folder after it must be one its maker may search; a path
// to be read ends at a file its maker may read, and a path to be written (FollowOwn, Keep) in a
// folder where its maker may put a file at the name (see AccountAccess). Any other such link
// stops the walk with ForeignLink, and so the user's private folders are never reached through
// another's link. Run as root, a walk that followed root's own links ends in ForeignLink too when
// a user may name the file it reaches: its folder is another user's, or others may write it and
// no sticky bit keeps root's file there from them. A followed link at the last name that leads
// nowhere is ForeignLink as well (nothing is made through it). A path that a held folder serves
// (HeldFolder) is walked from that folder, not again from its text.
ResolvedPath Resolve(const char* path, LastLink last);
// The same for a path the user picked: walked from its text, never from a held folder.
ResolvedPath ResolveAsGiven(const char* path, LastLink last);
// The name in the folder open at folder, resolved as Resolve resolves a path walked from there
// (a held folder): others' links the way to that folder followed, refusals naming path.
ResolvedPath ResolveIn(int folder, const std::vector<LinkRefusal>& othersLinks, const std::string& name,
                       const char* path, LastLink last);
// Opens a file at path as open(2) with flags, through Resolve (a link at the last name followed
// as FollowToRead says for a read, as FollowOwn says for a write); "/proc/self/fd/<n>" is the
// process's own descriptor and is opened as it is. -1 with errno set on failure (ForeignLink for
// a link that may not be followed).
int OpenFile(const char* path, int flags, unsigned mode = 0666);

// The file at path opened for reading, only when it is a regular file: opened without waiting,
// so that a FIFO put at the name holds nothing up, then read as any file. -1 otherwise, with
// errno NotARegularFile when the name holds something else (a FIFO, a device, a folder). The
// path is resolved as OpenFile resolves it.
int OpenRegularForReading(const char* path);
// The same for a name resolved to be read (FollowToRead).
int OpenRegularForReading(const ResolvedPath& at);

// What tells that a file changed: an atomic replacement gives it a new inode, a write in place
// a new modification and change time (nanoseconds), a rename a new change time.
struct Stamp
{
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const Stamp&) const = default;
};
// The stamp of a file; nullopt when there is none.
std::optional<Stamp> StampOf(const char* path);
// The stamp of the file open at descriptor; nullopt when it cannot be told.
std::optional<Stamp> StampOfOpenFile(int descriptor);
// For tests: stamps as a file system that keeps whole seconds gives them.
void UseWholeSecondStamps(bool on);
// The folder of the program that runs (no trailing '/').
std::string ProgramFolder();

// Writes a new version of target: write(temporaryPath) fills a temporary file beside target;
// when it returns true the file is flushed to disk, given the old file's mode and owner,
// renamed over target and the folder is flushed. temporaryPath reaches the temporary through
// its descriptor, not through its name in the folder. The target is resolved once (Resolve,
// FollowOwn): a link there or on the way stands for what it leads to, which is the one replaced,
// when Resolve follows it to write; one it does not, or a link that leads nowhere, stops the save
// with ForeignLink. On any failure the temporary file
// is removed, target is untouched and false is returned, with the system's error number in
// osError when given. A read-only target is not replaced, whoever runs the program. When
// something else takes the temporary's name meanwhile (another user who may write the folder),
// the save stops with TemporaryReplaced and neither writes, renames nor removes anything more.
// The temporaries that a killed save of the same target left behind are removed first: only
// those a save recorded when it made them, never a file that merely looks like one. The version
// written is remembered (WrittenHere), so that a read of it need not wait for its young stamp.
bool ReplaceAtomically(const char* target, const std::function<bool(const char* temporaryPath)>& write,
                       int* osError = nullptr);
// Sync::CacheOnly leaves the file to the system's cache, neither it nor its folder synced: for a
// scratch file that is only copied on (the copy is synced) and removed, never a user's file.
enum class Sync
{
    ToDisk,
    CacheOnly
};
// digest, when the caller knows it, is the ContentDigest of bytes: it is not taken again.
bool WriteAtomically(const char* target, std::string_view bytes, int* osError = nullptr, Sync sync = Sync::ToDisk,
                     std::optional<std::uint64_t> digest = std::nullopt);
// Copies one whole version of from (SteadyRead) over target (made when missing) as
// ReplaceAtomically writes it; ChangedWhileRead when from kept changing.
bool CopyAtomically(const char* from, const char* target, int* osError = nullptr);
// The same from a name resolved to be read (FollowToRead) over one resolved to be written (FollowOwn).
bool CopyAtomically(const ResolvedPath& from, const ResolvedPath& target, int* osError = nullptr);
// What kept a backup from its names: the name (its folder as the kernel names it) and whose
// file lies there.
struct BackupRefusal
{
    std::string path;
    uid_t owner = 0;
};
// The error of a backup whose names both hold another account's file: nothing was replaced, and
// the refusal names what stands there.
constexpr int OthersBackup = EEXIST;
// Keeps a copy of the file at the name resolved to be written (FollowOwn) beside it, in the folder
// resolved, as "<name>.bak": the backup lies with the file it keeps, where that file's owner may
// write, whatever link on the path led there. The file is read through its folder, its name not
// followed, and only while it still is the file resolved (else ForeignLink). The backup's name is
// resolved in that folder (Keep): a link there is replaced itself, never followed; a file (a
// read-only one too) only when it is the saver's own or has the owner the copy gets. Another
// account's file there stays as it is and the copy goes to "<name>.<user>.bak" under the same
// rule; where that one holds another's file too, nothing is written and the result is false with
// OthersBackup, refusal (when given) naming it. The copy gets the file's mode and owner.
bool KeepBackupBeside(const ResolvedPath& file, BackupRefusal* refusal = nullptr, int* osError = nullptr);
// Copies from to a name the program makes itself (a working copy): a link
// at the name is replaced itself, never followed; the copy gets from's owner and permission
// bits, and the owner may always read and write it.
bool CopyToMadeName(const char* from, const char* name, int* osError = nullptr);
// The same from a file open for reading (read from its start) to a name resolved (Keep).
bool CopyToMadeName(int from, const ResolvedPath& name, int* osError = nullptr);
// The error of a save whose temporary file something else replaced while it was written.
constexpr int TemporaryReplaced = ESTALE;
// The error of a save whose target name is a link that leads nowhere or that another user put
// there: nothing is written through it.
constexpr int ForeignLink = ELOOP;
// The error of OpenRegularForReading for a name that holds something other than a regular file.
constexpr int NotARegularFile = EINVAL;
// The error of a copy whose source another program kept changing while it was read (see
// SteadyRead): nothing was written.
constexpr int ChangedWhileRead = ETXTBSY;

// What a name is now, the name itself looked at (a link there is not followed): a file of a
// device and inode, or a link. A program remembers it of the file it opened, to tell at a save
// whether the name still is that file.
struct NameIdentity
{
    bool exists = false;
    bool link = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const NameIdentity&) const = default;
};
NameIdentity IdentityOfName(const char* path);
// The mode of the file at path, through a descriptor of that very file: only when the name is
// still the file remembered (no link, the same device and inode); false otherwise.
bool SetModeOfFile(const char* path, const NameIdentity& file, unsigned mode);
// Removes the file at path only while the name still is that file (no link, the same device and
// inode); false otherwise, the name left as it is.
bool RemoveFileIfStill(const char* path, const NameIdentity& file);
// Renames the name resolved (Keep) to the name to in the same folder, never over what lies there.
bool RenameBeside(const ResolvedPath& from, const std::string& to);
// Removes the file named name in the folder open at folder, only while the name still is that file.
bool RemoveFileIn(int folder, const std::string& name, const NameIdentity& file);
// Renames the file at path to its backup's name in the same folder, chosen as KeepBackupBeside
// chooses it (the renamed file keeps its owner), only while the name still is that file (no link,
// the same device and inode); false otherwise with errno set, the name left as it is.
bool RenameToBackupIfStill(const char* path, const NameIdentity& file, BackupRefusal* refusal = nullptr);
// listener(old, now) hears of every file that a save replaced: the identity of the file that
// was at the name and of the new file there (one listener; an empty one ends hearing).
void OnFileReplaced(std::function<void(const NameIdentity& old, const NameIdentity& now)> listener);
// For tests: hook(step, temporary's name in its folder) runs after each step of a save: its
// temporary named in the record of temporaries, the file made, the file made and recorded,
// written, flushed, given its mode and owner. A save that cannot use the record skips the first two.
enum class SaveStep
{
    Named,
    Created,
    Made,
    Written,
    Synced,
    ModeSet
};
void OnSaveStepForTests(std::function<void(SaveStep step, const char* temporary)> hook);
// A write beyond the process's file-size limit then fails with EFBIG instead of ending the program.
void IgnoreFileSizeSignal();
// Flushes a written file to disk.
bool SyncFile(const char* path);
} // namespace FileOps
