/*
 * Wraps one POSIX file descriptor as a file object whose errors are thrown as heap-allocated
 * CFileException pointers that carry the path. Open turns the mode flags into open(2) flags and
 * refuses read-only targets and folders. Read and Write loop over partial transfers and retry on
 * EINTR, and failures go through ThrowError. An m_fd of -1 means closed: Abort closes quietly,
 * while Close reports a failed close. The static members GetStatus, SetStatus, Rename and Remove
 * act on a path alone and need no open file.
 */
#include "platform/core/CFile.h"

#include "platform/core/FileOps.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace
{
// realpath needs a buffer of PATH_MAX bytes; if resolution fails, for example because the file is
// missing, the path comes back exactly as given.
CString FullPath(const char* path)
{
    char buffer[PATH_MAX];
    return ::realpath(path, buffer) ? CString(buffer) : CString(path);
}
} // namespace

CFile::CFile(const char* path, UINT flags)
{
    CFileException error;
    // Open fills a local exception, and a heap copy of it is thrown so that callers catch a
    // pointer, the same as every other throw in this file.
    if (!Open(path, flags, &error))
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // The qualified call runs this class's Abort, which never throws, so the destructor cannot
    // throw.
    CFile::Abort();
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error)
{
    // Any descriptor already open is closed first, so a failed Open leaves the object closed.
    Abort();
    auto fail = [&](int osError)
    {
        if (error)
            *error = CFileException(CFileException::OsErrorToException(osError), osError, path);
        return FALSE;
    };
    if (!path || !*path)
        return fail(ENOENT);
    // The low two bits choose the access; any value other than modeWrite or modeReadWrite opens
    // the file read-only.
    const UINT access = flags & 0x3;
    const bool writing = access == modeWrite || access == modeReadWrite;
    // This check runs before open, so modeCreate can never truncate a read-only file.
    if (writing && FileOps::IsReadOnly(path))
        return fail(EACCES);
    int mode = access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    // With modeNoTruncate, an existing file keeps its contents; without it, modeCreate empties the
    // file.
    if (flags & modeCreate)
        mode |= O_CREAT | ((flags & modeNoTruncate) ? 0 : O_TRUNC);
    // The requested permissions 0666 are reduced by the process umask.
    const int fd = FileOps::OpenFile(path, mode, 0666);
    if (fd < 0)
        return fail(errno);
    struct stat st;
    // Opening a folder read-only succeeds, so folders are rejected here; if fstat itself fails,
    // the descriptor is kept.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
    {
        ::close(fd);
        return fail(EISDIR);
    }
    // The object's state changes only after every check has passed.
    m_fd = fd;
    m_path = path;
    m_flags = flags;
    return TRUE;
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // m_fd is cleared before close, so even when close fails and throws, the object is left closed
    // and the destructor will not close the descriptor a second time.
    m_fd = -1;
    if (::close(fd) != 0)
        ThrowError(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

UINT CFile::Read(void* buffer, UINT count)
{
    std::size_t done = 0;
    // Loops until count bytes have arrived, so a result below count means the end of the file was
    // reached.
    while (done < count)
    {
        const ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowError(errno);
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return UINT(done);
}

void CFile::Write(const void* buffer, UINT count)
{
    std::size_t done = 0;
    while (done < count)
    {
        const ssize_t n = ::write(m_fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 moved no bytes and would loop forever, so it is reported as
        // ENOSPC (disk full).
        if (n <= 0)
            ThrowError(n < 0 ? errno : ENOSPC);
        done += std::size_t(n);
    }
}

void CFile::Flush()
{
    // A closed file is skipped. EINVAL, which fsync returns for descriptors that cannot be
    // synchronised, is not treated as an error.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowError(errno);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    // Any value other than end or current seeks from the start of the file.
    const int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    const off_t at = ::lseek(m_fd, off_t(offset), whence);
    if (at < 0)
    {
        const int osError = errno;
        // EINVAL, for example a resulting position below 0, becomes badSeek; every other errno is
        // mapped as usual.
        throw new CFileException(osError == EINVAL ? CFileException::badSeek
                                                   : CFileException::OsErrorToException(osError),
                                 osError, m_path);
    }
    return ULONGLONG(at);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    // Returns 0 instead of throwing when the position cannot be read; GetLength does the same.
    return at < 0 ? 0 : ULONGLONG(at);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    return ::fstat(m_fd, &st) == 0 ? ULONGLONG(st.st_size) : 0;
}

void CFile::SetLength(ULONGLONG length)
{
    if (::ftruncate(m_fd, off_t(length)) != 0)
        ThrowError(errno);
}

CString CFile::GetFileName() const
{
    // Either kind of slash ends the folder part. With no slash, -1 + 1 gives the whole path;
    // "a/b\c.txt" gives "c.txt".
    const int slash = std::max(m_path.ReverseFind('/'), m_path.ReverseFind('\\'));
    return m_path.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // dot > 0 keeps a name that only starts with a dot, such as ".profile", whole; "x.tar.gz"
    // gives "x.tar".
    return dot > 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& status) const
{
    return GetStatus(m_path, status);
}

BOOL CFile::GetStatus(const char* path, CFileStatus& status)
{
    struct stat st;
    // stat follows links. On failure the status is left untouched.
    if (!path || ::stat(path, &st) != 0)
        return FALSE;
    status.m_ctime = CTime(st.st_ctime);
    status.m_mtime = CTime(st.st_mtime);
    status.m_atime = CTime(st.st_atime);
    status.m_size = ULONGLONG(st.st_size);
    const DWORD attributes = GetFileAttributes(path);
    // The normal attribute is reported as 0.
    status.m_attribute = BYTE(attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes);
    status.m_szFullName = FullPath(path);
    return TRUE;
}

void CFile::SetStatus(const char* path, const CFileStatus& status)
{
    if (!FileOps::Exists(path))
        throw new CFileException(CFileException::fileNotFound, ENOENT, path);
    // An mtime of 0 leaves the file's times alone, and an atime of 0 takes the mtime. The zeroed
    // tv_nsec means whole seconds are set.
    if (status.m_mtime.GetTime() != 0)
    {
        struct timespec times[2] = {};
        times[0].tv_sec = status.m_atime.GetTime() ? status.m_atime.GetTime() : status.m_mtime.GetTime();
        times[1].tv_sec = status.m_mtime.GetTime();
        // The file at the name, never one that a link there leads to.
        const FileOps::ResolvedPath at = FileOps::Resolve(path, FileOps::LastLink::Keep);
        // If the name cannot be resolved, the times are skipped without an error.
        if (at)
            ::utimensat(at.folder, at.name.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    if (!SetFileAttributes(path,
                           status.m_attribute & readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL))
        throw new CFileException(CFileException::accessDenied, errno, path);
}

void CFile::Rename(const char* oldPath, const char* newPath)
{
    if (!MoveFile(oldPath, newPath))
    {
        // The cause is inferred afterwards: if the old file still exists, EEXIST; otherwise
        // ENOENT.
        const int osError = FileOps::Exists(oldPath) ? EEXIST : ENOENT;
        throw new CFileException(CFileException::OsErrorToException(osError), osError, oldPath);
    }
}

void CFile::Remove(const char* path)
{
    if (!DeleteFile(path))
    {
        // If the file is still there after the failure, it is reported as access denied.
        const int osError = FileOps::Exists(path) ? EACCES : ENOENT;
        throw new CFileException(CFileException::OsErrorToException(osError), osError, path);
    }
}

void CFile::ThrowError(int osError) const
{
    throw new CFileException(CFileException::OsErrorToException(osError), osError, m_path);
}
