/*
 * Makes a private temporary folder and, where the process gets its own mount namespace and the
 * mount succeeds, puts a 256 KiB tmpfs over it. On that mount Fill can run the disk out of space
 * and MakeReadOnly can remount it read-only; without it MakeReadOnly falls back to the folder's
 * mode. Fill and Empty share one fill file. The destructor detaches any mount and restores owner
 * permissions before deleting.
 */
#include "testing/SmallFolder.h"
#include "testing/OwnMountNamespace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

SmallFolder::SmallFolder()
{
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "datalib-small-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        ADD_FAILURE() << "no temporary folder";
    m_path = pattern;
    m_mounted = OwnMountNamespace() && ::mount("tmpfs", m_path.c_str(), "tmpfs", 0, "size=256k") == 0;
}

SmallFolder::~SmallFolder()
{
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
    std::error_code error;
    // After MakeReadOnly's chmod to 0555 the folder's entries could not be removed, so permissions
    // come back first; error codes keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(m_path, error);
}

std::vector<std::string> SmallFolder::FileNames() const
{
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder gives an empty list rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(m_path, error))
        names.push_back(entry.path().filename().string());
    return names;
}

bool SmallFolder::MakeReadOnly()
{
    if (m_mounted)
        return ::mount(nullptr, m_path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    // Without a mount only a user other than root is kept out by the folder's mode.
    return ::geteuid() != 0 && ::chmod(m_path.c_str(), 0555) == 0;
}

void SmallFolder::Fill()
{
    const int fd = ::open((m_path / "výplň").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    // A write returning 0 or -1, such as on no space left, ends the loop.
    while (::write(fd, block.data(), block.size()) > 0)
    {
    }
    ::close(fd);
}

void SmallFolder::Empty()
{
    std::filesystem::remove(m_path / "výplň");
}
