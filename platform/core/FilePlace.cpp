/*
 * Builds places from a path's text: Picked and Of resolve the path's folder through FileOps, and
 * Made keeps the resolved descriptor, with that folder's device and inode, in a Folder shared by
 * every copy of the place and by Beside. Resolve, Exists and SameFileAs then work from that
 * descriptor, so they see the folder first resolved whatever the text leads to now. A place whose
 * folder failed keeps the error and walks its text again on each call.
 */
#include "platform/core/FilePlace.h"

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The text after the last slash, or the whole path without one: "a/b" gives "b".
std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

FilePlace::Folder::~Folder()
{
    // -1 is the default, so a Folder that never got a descriptor closes nothing.
    if (descriptor >= 0)
        ::close(descriptor);
}

FilePlace FilePlace::Picked(const std::string& path)
{
    return Made(FileOps::ResolveAsGiven(path.c_str(), FileOps::LastLink::Keep), path, true);
}

FilePlace FilePlace::Of(const std::string& path)
{
    return Made(FileOps::Resolve(path.c_str(), FileOps::LastLink::Keep), path, false);
}

FilePlace FilePlace::Made(FileOps::ResolvedPath at, const std::string& path, bool asGiven)
{
    FilePlace place;
    place.m_path = path;
    // The text's last name stands in when resolution failed, so Name() still answers.
    place.m_name = at ? at.name : NameOf(path);
    place.m_asGiven = asGiven;
    struct stat folder;
    if (!at || ::fstat(at.folder, &folder) != 0)
    {
        // A failed resolution carries its own error; a failed fstat leaves it in errno.
        place.m_error = at ? errno : at.error;
        return place;
    }
    auto held = std::make_shared<Folder>();
    held->kernelPath = at.FolderPath();
    // Takes the descriptor out of at, leaving -1 there; the Folder closes it once the last place
    // sharing it goes.
    held->descriptor = std::exchange(at.folder, -1);
    held->device = folder.st_dev;
    held->inode = folder.st_ino;
    held->othersLinks = std::move(at.othersLinks);
    place.m_folder = std::move(held);
    return place;
}

FilePlace FilePlace::Beside(const std::string& path) const
{
    // The copy shares m_folder, m_asGiven and m_error, so the new name is looked up in the same
    // held folder.
    FilePlace place = *this;
    place.m_path = path;
    place.m_name = NameOf(path);
    return place;
}

FileOps::ResolvedPath FilePlace::Resolve(FileOps::LastLink last) const
{
    if (!m_folder)
        return m_asGiven ? FileOps::ResolveAsGiven(m_path.c_str(), last) : FileOps::Resolve(m_path.c_str(), last);
    return FileOps::ResolveIn(m_folder->descriptor, m_folder->othersLinks, m_name, m_path.c_str(), last);
}

bool FilePlace::Exists() const
{
    struct stat st;
    if (!m_folder)
        return m_asGiven ? ::stat(m_path.c_str(), &st) == 0 : FileOps::Exists(m_path.c_str());
    // Flags 0 follow a link at the name, as Exists promises.
    return ::fstatat(m_folder->descriptor, m_name.c_str(), &st, 0) == 0;
}

bool FilePlace::SameFileAs(const FilePlace& other) const
{
    if (m_path.empty() || other.m_path.empty())
        return false;
    // One name in one folder, whatever lies there now.
    if (m_folder && other.m_folder && m_name == other.m_name && m_folder->device == other.m_folder->device &&
        m_folder->inode == other.m_folder->inode)
        return true;
    // Two names of one file (a link at the name, a folder reached by another way).
    const FileOps::ResolvedPath first = Resolve(FileOps::LastLink::FollowToRead);
    const FileOps::ResolvedPath second = other.Resolve(FileOps::LastLink::FollowToRead);
    if (!first || !second)
        return false;
    // Once either name holds a file, only the same device and inode make them one.
    if (first.exists || second.exists)
        return first.exists && second.exists && first.status.st_dev == second.status.st_dev &&
               first.status.st_ino == second.status.st_ino;
    // Neither is made yet: one name in one folder.
    struct stat firstFolder, secondFolder;
    return first.name == second.name && ::fstat(first.folder, &firstFolder) == 0 &&
           ::fstat(second.folder, &secondFolder) == 0 && firstFolder.st_dev == secondFolder.st_dev &&
           firstFolder.st_ino == secondFolder.st_ino;
}
