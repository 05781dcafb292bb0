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
    int folder = -1;
    // The texts a path may begin with to lie under the folder.
    std::vector<std::string> texts;
    ~Entry()
    {
        if (folder >= 0)
            ::close(folder);
    }
};

namespace
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

// The folders held, the latest last.
std::vector<HeldFolder::Entry*>& Entries()
{
    static std::vector<HeldFolder::Entry*> entries;
    return entries;
}

// The text of path's folder, without the last name: "" for a bare name.
std::string FolderTextOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The length of text when path lies under it, else 0.
std::size_t UnderLength(const std::string& path, const std::string& text)
{
    if (text.empty() || path.size() <= text.size() || path.compare(0, text.size(), text) != 0)
        return 0;
    if (text == "/")
        return 1;
    return path[text.size()] == '/' ? text.size() + 1 : 0;
}
} // namespace

HeldFolder::HeldFolder(const std::string& path)
{
    const FileOps::ResolvedPath at = FileOps::Resolve(path.c_str(), FileOps::LastLink::Keep);
    if (!at)
    {
        m_error = at.error;
        return;
    }
    auto entry = std::make_shared<Entry>();
    entry->folder = ::fcntl(at.folder, F_DUPFD_CLOEXEC, 0);
    if (entry->folder < 0)
    {
        m_error = errno;
        return;
    }
    for (const std::string& text : {FolderTextOf(path), at.FolderPath()})
        if (!text.empty() && std::find(entry->texts.begin(), entry->texts.end(), text) == entry->texts.end())
            entry->texts.push_back(text);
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
        std::erase(Entries(), m_entry.get());
    }
    m_entry.reset();
}

bool HeldFolder::Holds(const std::string& path) const
{
    if (!m_entry)
        return false;
    const std::string folder = FolderTextOf(path);
    return std::find(m_entry->texts.begin(), m_entry->texts.end(), folder) != m_entry->texts.end();
}

int HeldFolder::WriteError() const
{
    if (!m_entry)
        return m_error ? m_error : EBADF;
    return ::faccessat(m_entry->folder, ".", W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int HeldFolder::StartOf(const std::string& path, std::string& rest)
{
    const std::lock_guard guard(Lock());
    const Entry* found = nullptr;
    std::size_t longest = 0;
    for (const Entry* entry : Entries())
        for (const std::string& text : entry->texts)
            if (const std::size_t length = UnderLength(path, text); length >= longest && length > 0)
            {
                found = entry;
                longest = length;
            }
    if (!found)
        return -1;
    rest = path.substr(longest);
    return ::fcntl(found->folder, F_DUPFD_CLOEXEC, 0);
}
