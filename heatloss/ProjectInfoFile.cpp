/*
 * Reads a sectioned key file into ProjectInfo or ProjectFolders. ReadBytes opens the file without
 * blocking, refuses anything but a regular file within kMaxBytes and reads it whole; Open then
 * decodes the bytes and splits them into lines. ReadInfoLine hands out one meaningful line at a
 * time in m_line and flags heads, LookupInfoKey matches a key against that line, and ReadKeys
 * drives both while it tracks the current section. The two readers then resolve relative paths
 * against the file's folder, and KeepUsable* drops entries that cannot be used, keeping one
 * warning for each.
 */
#include "heatloss/ProjectInfoFile.h"

#include "heatloss/HeatLossIds.h"
#include "heatloss/ModelCapacity.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace
{

// Sections in the order a head is recognised by; the first three are always skipped.
constexpr const char* kSections[] = {"DOKUMENT", "UZIVATEL", "PROFESE", "PROJEKT", "ZAKAZKA", "SLOZKY"};

// The section is found anywhere in the upper-cased head, and the first match in kSections order
// wins: "[Projekt]" gives "PROJEKT". A head that names none gives null, so no key matches until
// the next known head.
const char* SectionOf(const CString& head)
{
    CString upper = head;
    upper.MakeUpper();
    for (const char* section : kSections)
        if (upper.Find(section) >= 0)
            return section;
    return nullptr;
}

// The file's text; nothing for UTF-16 that does not decode.
std::optional<CString> Decoded(std::string_view bytes)
{
    const std::optional<std::string> text = TextFile::Decode(bytes);
    return text ? std::optional<CString>(CString(*text)) : std::nullopt;
}

// The file's lines, each read whole; a line ends with CR LF, LF or CR alone.
std::vector<CString> LinesOf(const CString& text)
{
    std::vector<CString> lines;
    const std::string& all = text.str();
    std::size_t start = 0;
    while (start < all.size())
    {
        // "a\r\nb" gives "a" and "b", while "a\r\rb" gives "a", "" and "b". A break at the very
        // end adds no empty last line, because the loop ends once start reaches the size.
        const std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string::npos)
        {
            lines.emplace_back(all.substr(start));
            break;
        }
        lines.emplace_back(all.substr(start, end - start));
        start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

HeatLossMessage FileProblem(const CString& path, UINT reason)
{
    HeatLossMessage message;
    message.id = IDS_HL_INFO_FILE_NOT_READ;
    message.argument = path;
    CString why;
    why.LoadString(reason);
    message.details = {why};
    message.icon = MB_ICONEXCLAMATION;
    message.warning = true;
    return message;
}

// Maps the errno of a failed open to the reason shown.
UINT OpenProblem(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR: return IDS_HL_INFO_FILE_MISSING;
    case EACCES:
    case EPERM: return IDS_HL_INFO_FILE_NOT_PERMITTED;
    default: return IDS_HL_INFO_FILE_NOT_OPENED;
    }
}

// "C:\\x" and "c:" are drive paths, but a single "C" is not.
bool IsDrivePath(const std::string& text)
{
    return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

// A path of the file that is relative ("projekty/dum.kzn", "..\\data") is taken from the folder
// of the file; absolute paths, Windows drive paths ("C:\\prace") included, stay as they are.
void ResolveAgainst(const std::filesystem::path& folder, std::optional<CString>& value)
{
    if (!value || value->IsEmpty())
        return;
    std::string text = value->str();
    // text[0] exists because an empty value has returned above.
    if (text[0] == '/' || text[0] == '\\' || IsDrivePath(text))
        return;
    // "..\\data" joins as "../data", and lexically_normal then folds the "..": from folder
    // "/home/p" it gives "/home/data".
    std::replace(text.begin(), text.end(), '\\', '/');
    *value = CString((folder / text).lexically_normal().string());
}

std::filesystem::path FolderOf(const CString& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path.str()), error);
    // When absolute fails, the parent of the path as given is used; a bare file name then gives an
    // empty folder, and joining onto it leaves the entry as it is.
    return (error ? std::filesystem::path(path.str()) : absolute).parent_path();
}

// 0 for a regular file of at most limit bytes; otherwise why it is not read.
UINT StatusProblem(int fd, std::size_t limit)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return IDS_HL_INFO_FILE_NOT_OPENED;
    // A FIFO, device or folder is refused before anything is read.
    if (!S_ISREG(status.st_mode))
        return IDS_HL_INFO_FILE_NOT_REGULAR;
    if (std::uintmax_t(status.st_size) > limit)
        return IDS_HL_INFO_FILE_TOO_LARGE;
    return 0;
}

// Reads the file to its end into bytes; 0, or why it could not (a file that grew past limit
// while it was read is too large).
UINT ReadUpTo(int fd, std::size_t limit, std::string& bytes)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is repeated.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return IDS_HL_INFO_FILE_NOT_OPENED;
        if (count == 0)
            return 0;
        bytes.append(buffer, std::size_t(count));
        // The limit is checked after each append, so up to one buffer past the limit may be held
        // before the file is refused.
        if (bytes.size() > limit)
            return IDS_HL_INFO_FILE_TOO_LARGE;
    }
}

void BoundHeaderText(std::optional<CString>& value)
{
    // Each header text is cut to the length the model holds (HEADER_TEXT_CHARS).
    if (value)
        *value = ModelText(*value, HEADER_TEXT_CHARS);
}

void RemoveTrailingSeparators(std::optional<CString>& folder)
{
    // This turns "/data/" into "/data".
    if (folder)
        folder->TrimRight("\\/");
}

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// Folders of the system's process and device information look writable to root.
bool IsSystemFolder(const std::string& path)
{
    struct statfs system;
    // A statfs failure counts as not a system folder.
    return ::statfs(path.c_str(), &system) == 0 && (system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC);
}

// 0 for an existing folder the user can write in; otherwise why it cannot be used.
UINT FolderProblem(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return IDS_HL_INFO_ENTRY_NO_FOLDER;
    if (!S_ISDIR(status.st_mode))
        return IDS_HL_INFO_ENTRY_NOT_FOLDER;
    if (IsSystemFolder(path))
        return IDS_HL_INFO_ENTRY_SYSTEM_FOLDER;
    // Creating files in a folder needs both write and search permission on it.
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return IDS_HL_INFO_ENTRY_NOT_WRITABLE;
    return 0;
}

// Empty for an existing regular file (or, when it may be new, a missing one) in a folder the
// user can write in when the file's folder matters; otherwise why it cannot be used.
CString EntryFileProblem(const std::string& path, bool mayBeNew, bool folderWritable)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
    {
        // A missing file passes only when it may be new; it then goes on to the folder check.
        if (!mayBeNew)
            return LoadText(IDS_HL_INFO_FILE_MISSING);
    }
    else if (!S_ISREG(status.st_mode))
        return LoadText(IDS_HL_INFO_FILE_NOT_REGULAR);
    if (!folderWritable)
        return CString();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, so the current folder "." is checked.
    if (const UINT problem = FolderProblem(folder.empty() ? "." : folder))
    {
        CString why;
        why.Format(LoadText(IDS_HL_INFO_ENTRY_FOLDER_OF_FILE), folder.c_str(), LPCTSTR(LoadText(problem)));
        return why;
    }
    return CString();
}

HeatLossMessage EntryNotUsed(const char* entry, const CString& path, const CString& why)
{
    HeatLossMessage message;
    message.id = IDS_HL_INFO_ENTRY_NOT_USED;
    message.argument = entry;
    message.details = {path, why};
    message.captionId = IDS_HL_CAPTION_WARNING;
    message.icon = MB_ICONEXCLAMATION;
    message.warning = true;
    return message;
}

// Checks the entry as the program uses it, '\\' separating as '/' does: drops it with its message
// (naming it as the file writes it) when problem says why it cannot be used, else keeps it as used.
void KeepAsUsed(std::optional<CString>& value, const char* entry,
                const std::function<CString(const std::string& used)>& problem, std::vector<HeatLossMessage>& messages)
{
    if (!value || value->IsEmpty())
        return;
    std::string used = value->str();
    std::replace(used.begin(), used.end(), '\\', '/');
    // A drive path is refused before problem is asked, since this system has no drives.
    const CString why = IsDrivePath(used) ? LoadText(IDS_HL_INFO_ENTRY_DRIVE_PATH) : problem(used);
    if (!why.IsEmpty())
    {
        messages.push_back(EntryNotUsed(entry, *value, why));
        value.reset();
        return;
    }
    *value = CString(used);
}

} // namespace

std::optional<std::string> ProjectInfoFile::ReadBytes(const CString& path)
{
    // Not blocking: opening a FIFO waits for no writer.
    const int fd = FileOps::OpenFile(path.str().c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
    {
        m_problem = OpenProblem(errno);
        return std::nullopt;
    }
    std::string bytes;
    // Reading starts only when the status passes; the descriptor is closed in either case.
    m_problem = StatusProblem(fd, kMaxBytes);
    if (m_problem == 0)
        m_problem = ReadUpTo(fd, kMaxBytes, bytes);
    ::close(fd);
    return m_problem == 0 ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
}

bool ProjectInfoFile::Open(const CString& path)
{
    // The reset makes Problem report only this opening.
    m_problem = 0;
    const std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes)
        return false;
    const std::optional<CString> text = Decoded(*bytes);
    if (!text)
    {
        m_problem = IDS_HL_INFO_FILE_BAD_UTF16;
        return false;
    }
    // Resetting the cursor and the current line lets a reopened file be read from its first line.
    m_lines = LinesOf(*text);
    m_next = 0;
    m_line.Empty();
    return true;
}

int ProjectInfoFile::ReadInfoLine()
{
    while (m_next < m_lines.size())
    {
        CString line = m_lines[m_next++];
        line.TrimLeft();
        // Lines are trimmed on the left first, so blank lines and indented ';' comments are both
        // skipped.
        if (line.IsEmpty() || line.GetAt(0) == U';')
            continue;
        m_line = line.TrimRight();
        // A kept line is never empty, so an empty m_line together with 1 marks the end, and
        // ReadKeys tests exactly that.
        return m_line.GetAt(0) == U'[' ? 1 : 0;
    }
    m_line.Empty();
    return 1;
}

int ProjectInfoFile::LookupInfoKey(const char* key, CString& destination) const
{
    CString upperKey(key);
    upperKey.MakeUpper();
    CString upperLine = m_line;
    upperLine.MakeUpper();
    // In the "key=value" form the value is everything after the first '=', with no trimming:
    // "Nazev1 = Dum" gives " Dum".
    const int equals = m_line.Find(U'=');
    if (equals >= 0)
    {
        CString lineKey = upperLine.Left(equals);
        if (lineKey.Trim() != upperKey)
            return 0;
        destination = m_line.Mid(equals + 1);
        return 1;
    }
    // In the form without '=', the line must begin with the key. The value then starts after the
    // leading characters that occur anywhere in the key: for key "ZC", the line "ZC123" gives
    // "123" and "ZCZ5" gives "5".
    if (upperLine.Find(upperKey.GetString()) != 0)
        return 0;
    // Counted in characters, each decoded once: a long line costs no more than its length.
    const std::string& upper = upperLine.str();
    int start = 0;
    for (std::size_t at = 0; at < upper.size(); ++start)
    {
        std::size_t next = at;
        if (upperKey.Find(Utf8::Decode(upper, next)) < 0)
            break;
        at = next;
    }
    destination = m_line.Mid(start);
    return 1;
}

UINT ProjectInfoFile::ReadKeys(const CString& path, const std::vector<Key>& keys)
{
    ProjectInfoFile file;
    if (!file.Open(path))
        return file.Problem();
    // Until the first known head, section is null and keys before it are not taken.
    const char* section = nullptr;
    for (;;)
    {
        const int head = file.ReadInfoLine();
        if (file.Line().IsEmpty())
            break;
        if (head)
        {
            section = SectionOf(file.Line());
            continue;
        }
        for (const Key& key : keys)
        {
            CString value;
            // Sections are compared by pointer, which works because keys and SectionOf both take
            // theirs from kSections. A later line with the same key overwrites an earlier one, so
            // the last wins.
            if (key.section == section && file.LookupInfoKey(key.key, value))
            {
                *key.destination = value;
                break;
            }
        }
    }
    // A file that was read gives 0 even when none of the keys was found.
    return 0;
}

ProjectInfo ProjectInfoFile::ReadProjectInfo(const CString& path)
{
    ProjectInfo info;
    if (path.IsEmpty())
        return info;
    const char* project = kSections[3];
    const char* order = kSections[4];
    const std::vector<Key> keys = {
        {project, "Nazev1", &info.building1},   {project, "Nazev2", &info.building2},
        {project, "Projektant", &info.author},  {project, "DbLegenda", &info.projectPath},
        {order, "Nazev1", &info.investor1},     {order, "Nazev2", &info.investor2},
        {order, "ZC", &info.orderNumber},       {order, "AC", &info.archiveNumber},
        {order, "Poznamka", &info.note},
    };
    if (const UINT problem = ReadKeys(path, keys))
    {
        // Only Open can fail, so the result carries nothing but the warning.
        info = ProjectInfo();
        info.message = FileProblem(path, problem);
        return info;
    }
    // Only projectPath is a path; the other entries are texts and are only bounded.
    ResolveAgainst(FolderOf(path), info.projectPath);
    for (std::optional<CString>* value : {&info.building1, &info.building2, &info.author, &info.investor1,
                                          &info.investor2, &info.orderNumber, &info.archiveNumber, &info.note})
        BoundHeaderText(*value);
    return info;
}

std::vector<HeatLossMessage> ProjectInfoFile::KeepUsableProjectPath(std::optional<CString>& projectPath)
{
    std::vector<HeatLossMessage> messages;
    // DbLegenda may name a new file, but its folder must be writable.
    KeepAsUsed(projectPath, "DbLegenda", [](const std::string& used) { return EntryFileProblem(used, true, true); },
               messages);
    return messages;
}

std::vector<HeatLossMessage> ProjectInfoFile::KeepUsableEntries(ProjectFolders& folders)
{
    std::vector<HeatLossMessage> messages = KeepUsableProjectPath(folders.projectPath);
    // All must name an existing regular file; its folder is not checked.
    KeepAsUsed(folders.pathEdit, "All", [](const std::string& used) { return EntryFileProblem(used, false, false); },
               messages);
    const std::pair<const char*, std::optional<CString>*> folderEntries[] = {{"Data", &folders.pathList},
                                                                            {"Work", &folders.pathDump}};
    // Data and Work must each be an existing, writable folder outside the system's information
    // file systems.
    for (const auto& [entry, value] : folderEntries)
        KeepAsUsed(
            *value, entry,
            [](const std::string& used)
            {
                const UINT problem = FolderProblem(used);
                return problem ? LoadText(problem) : CString();
            },
            messages);
    return messages;
}

HeatLossMessage ProjectInfoFile::EntriesNotUsed(const CString& infoPath, const std::vector<HeatLossMessage>& entries)
{
    HeatLossMessage message;
    if (entries.empty())
        return message;
    CString lines;
    for (const HeatLossMessage& entry : entries)
        lines += (lines.IsEmpty() ? CString() : CString("\n")) + entry.Text();
    message.id = IDS_HL_INFO_ENTRIES_NOT_USED;
    message.argument = infoPath;
    message.details = {lines};
    message.captionId = IDS_HL_CAPTION_WARNING;
    message.icon = MB_ICONEXCLAMATION;
    message.warning = true;
    return message;
}

ProjectFolders ProjectInfoFile::ReadProjectFolders(const CString& path)
{
    ProjectFolders folders;
    if (path.IsEmpty())
        return folders;
    const char* project = kSections[3];
    const char* folderSection = kSections[5];
    const std::vector<Key> keys = {
        {project, "DbLegenda", &folders.projectPath}, {project, "DbStruktura", &folders.structure},
        {folderSection, "All", &folders.pathEdit},    {folderSection, "Data", &folders.pathList},
        {folderSection, "Work", &folders.pathDump},
    };
    if (const UINT problem = ReadKeys(path, keys))
    {
        folders = ProjectFolders();
        folders.message = FileProblem(path, problem);
        return folders;
    }
    const std::filesystem::path folder = FolderOf(path);
    // All five entries are resolved, but trailing separators are taken only from the three folder
    // entries.
    for (std::optional<CString>* value : {&folders.projectPath, &folders.structure, &folders.pathEdit,
                                          &folders.pathList, &folders.pathDump})
        ResolveAgainst(folder, *value);
    for (std::optional<CString>* folder : {&folders.pathEdit, &folders.pathList, &folders.pathDump})
        RemoveTrailingSeparators(*folder);
    return folders;
}
