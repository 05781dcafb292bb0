/*
 * Keeps a process-wide list, guarded by one mutex, of folders held open. Each HeldFolder adds an
 * Entry with the folder's texts (the given path's folder and the kernel's name for it) and the
 * names it serves, which Serve extends. StartOf looks for the latest entry whose texts hold the
 * path's folder and whose names hold its last name, and hands back a duplicate of that folder's
 * descriptor and the name to resolve in it.
 */
#include "platform/core/HeldFolder.h"

#include "platform/core/FileOps.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

struct HeldFolder::Entry
{
    std::shared_ptr<const FilePlace::Folder> folder;
    // The texts of the folder a path served names.
    std::vector<std::string> texts;
    // The names the folder serves.
    std::vector<std::string> names;
};

namespace
{
std::mutex& Lock()
{
    // One lock covers both the list and every entry's names, which Serve grows while StartOf reads
    // them.
    static std::mutex lock;
    return lock;
}

// The folders held, the latest last.
std::vector<HeldFolder::Entry*>& Entries()
{
    // Raw pointers: each entry is owned by its HeldFolder's m_entry, and Release takes it off this
    // list before dropping it.
    static std::vector<HeldFolder::Entry*> entries;
    return entries;
}

// The text of path's folder, without the last name: "" for a bare name.
std::string FolderTextOf(const std::string& path)
{
    // "/a/b" gives "/a", "/b" gives "/", "b" gives "".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The last name of path.
std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
} // namespace

HeldFolder::HeldFolder(const std::string& path) : HeldFolder(FilePlace::Picked(path))
{
}

HeldFolder::HeldFolder(const FilePlace& place)
{
    if (!place.IsResolved())
    {
        m_error = place.Error();
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->folder = place.SharedFolder();
    // Both spellings of the folder are kept, skipping empty ones and duplicates, so a path written
    // either way finds the entry.
    for (const std::string& text : {FolderTextOf(place.Path()), entry->folder->kernelPath})
        if (!text.empty() && !Contains(entry->texts, text))
            entry->texts.push_back(text);
    entry->names.push_back(NameOf(place.Path()));
    const std::lock_guard guard(Lock());
    Entries().push_back(entry.get());
    m_entry = std::move(entry);
}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_entry = std::move(other.m_entry);
        m_error = other.m_error;
    }
    return *this;
}

HeldFolder::~HeldFolder()
{
    Release();
}

void HeldFolder::Release()
{
    if (!m_entry)
        return;
    {
        const std::lock_guard guard(Lock());
        // Erased under the lock before the reset, so StartOf never reaches a freed entry.
        std::erase(Entries(), m_entry.get());
    }
    m_entry.reset();
}

bool HeldFolder::Holds(const std::string& path) const
{
    // Texts are only set in the constructor, so reading them needs no lock; the name is not
    // checked here.
    return m_entry && Contains(m_entry->texts, FolderTextOf(path));
}

void HeldFolder::Serve(const std::string& path)
{
    if (!Holds(path))
        return;
    const std::lock_guard guard(Lock());
    if (!Contains(m_entry->names, NameOf(path)))
        m_entry->names.push_back(NameOf(path));
}

int HeldFolder::WriteError() const
{
    // An unresolved folder reports its error; one holding nothing and without an error reports
    // EBADF.
    if (!m_entry)
        return m_error ? m_error : EBADF;
    // Checked with the effective IDs on the held folder itself: both write and search are needed
    // to make names in it.
    return ::faccessat(m_entry->folder->descriptor, ".", W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int HeldFolder::StartOf(const std::string& path, std::string& rest, std::vector<FileOps::LinkRefusal>* othersLinks)
{
    const std::string folder = FolderTextOf(path);
    const std::string name = NameOf(path);
    const std::lock_guard guard(Lock());
    const auto& entries = Entries();
    // Searched from the end, so of two entries that both match, the latest held wins.
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const Entry* entry)
                                    { return Contains(entry->texts, folder) && Contains(entry->names, name); });
    if (found == entries.rend())
        return -1;
    rest = name;
    if (othersLinks)
        *othersLinks = (*found)->folder->othersLinks;
    // A close-on-exec duplicate, owned by the caller and valid after the entry goes; -1 if fcntl
    // fails.
    return ::fcntl((*found)->folder->descriptor, F_DUPFD_CLOEXEC, 0);
}
