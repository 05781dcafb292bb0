/*
 * Keeps the list in the registry under the profile's key: Entries reads every value, Add and
 * Remove edit file<n>, Mark writes mark<n> for a listed path, and Clean restores modes from both.
 * The shared number pairs a path with its mark, so a mark is written only for a path already
 * listed.
 */
#include "dataeditor/app/WritingFiles.h"

#include "platform/core/FileOps.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"

#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace
{
constexpr const char* kSection = "WritingFiles";

CString Key() { return "Software\\" + Profile::RegistryKey() + "\\" + Profile::ProfileName() + "\\" + kSection; }

CString MarkName(int number)
{
    CString name;
    name.Format("mark%d", number);
    return name;
}

struct FileMark
{
    unsigned mode = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    CString file;
};

std::optional<FileMark> ReadMark(const CString& text)
{
    FileMark mark;
    unsigned long long device = 0, inode = 0;
    int consumed = 0;
    if (std::sscanf(text, "%o %llu %llu %n", &mark.mode, &device, &inode, &consumed) != 3 || consumed <= 0 ||
        consumed >= text.GetLength() || mark.mode > 07777)
        return std::nullopt;
    mark.device = device;
    mark.inode = inode;
    mark.file = text.Mid(consumed);
    return mark;
}
} // namespace

namespace WritingFiles
{
std::vector<std::pair<CString, CString>> Entries()
{
    std::vector<std::pair<CString, CString>> entries;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, Key(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return entries;
    for (DWORD i = 0;; ++i)
    {
        char name[261] = {};
        BYTE data[1024] = {};
        DWORD nameSize = sizeof(name);
        // The last byte stays zero, so the data read is always a terminated string.
        DWORD dataSize = sizeof(data) - 1;
        if (RegEnumValue(key, i, name, &nameSize, nullptr, nullptr, data, &dataSize) != ERROR_SUCCESS)
            break;
        entries.emplace_back(name, reinterpret_cast<const char*>(data));
    }
    RegCloseKey(key);
    return entries;
}

void Add(const CString& path)
{
    int largest = 0;
    for (const auto& [name, listed] : Entries())
    {
        if (listed == path)
            return;
        int number = 0;
        // Mark values fail this pattern, so only file<n> count: with file1 and file4 listed, the
        // path becomes file5.
        if (std::sscanf(name, "file%d", &number) == 1 && number > largest)
            largest = number;
    }
    CString name;
    name.Format("file%d", largest + 1);
    Profile::WriteString(kSection, name, path);
}

void Mark(const CString& path, const CString& file, unsigned mode, std::uint64_t device, std::uint64_t inode)
{
    for (const auto& [name, listed] : Entries())
    {
        int number = 0;
        if (listed != path || std::sscanf(name, "file%d", &number) != 1)
            continue;
        CString mark;
        mark.Format("%o %llu %llu ", mode, static_cast<unsigned long long>(device),
                    static_cast<unsigned long long>(inode));
        Profile::WriteString(kSection, MarkName(number), mark + file);
        return;
    }
}

void Remove(const CString& path)
{
    for (const auto& [name, listed] : Entries())
    {
        int number = 0;
        if (listed == path && std::sscanf(name, "file%d", &number) == 1)
        {
            // A null value deletes the value, and the path's mark goes with it.
            Profile::WriteString(kSection, name, nullptr);
            Profile::WriteString(kSection, MarkName(number), nullptr);
            return;
        }
    }
}

void Clean()
{
    const std::vector<std::pair<CString, CString>> entries = Entries();
    const auto markOf = [&entries](int number) -> std::optional<FileMark> {
        const CString name = MarkName(number);
        for (const auto& [entry, text] : entries)
            if (entry == name)
                return ReadMark(text);
        return std::nullopt;
    };
    for (const auto& [name, path] : entries)
    {
        // Every value, marks included, is deleted; the marks stay readable from the copy taken
        // first.
        Profile::WriteString(kSection, name, nullptr);
        int number = 0;
        if (std::sscanf(name, "file%d", &number) != 1)
            continue;
        // Through the file itself, never through a link put at its name meanwhile.
        if (const std::optional<FileMark> mark = markOf(number))
        {
            FileOps::SetModeOfFile(mark->file, {true, false, mark->device, mark->inode}, mark->mode);
            continue;
        }
        // A path without a mark is changed only when it names a regular file itself, not a link,
        // and gains the owner's write bit, e.g. 0444 becomes 0644; a path that is gone is skipped.
        struct stat status;
        if (::lstat(path, &status) == 0 && S_ISREG(status.st_mode))
            FileOps::SetModeOfFile(path, {true, false, std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)},
                                   (status.st_mode & 07777) | S_IWUSR);
    }
}
} // namespace WritingFiles
