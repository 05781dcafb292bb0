#pragma once
// The project-info file that a document-management host names on the command line
// ("ORBELDOCINFO.INI:<path>"): section heads in brackets, key=value lines, each read whole
// (CR LF, LF or CR alone ends a line). Read as UTF-16 after its byte-order mark, else as UTF-8,
// or as code page 1250 when it is not valid UTF-8. Only a regular file of at most 1 MB is
// read (a host that names a FIFO or a device does not hold up the start). Relative folders and
// project paths in it are taken from the folder of the file. Nothing is ever written to it.

#include "heatloss/ProjectFolders.h"
#include "heatloss/ProjectInfo.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class ProjectInfoFile
{
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // Reads the whole file; false when it is not a regular file of at most kMaxBytes, does not
    // open, or is UTF-16 that does not decode; Problem() then says why.
    bool Open(const CString& path);
    // The string id of the reason the last Open failed; 0 after one that succeeded.
    UINT Problem() const { return m_problem; }

    // Reads the next meaningful line (blank lines and ";" comments skipped, white space
    // trimmed) into the line buffer: 1 for a section head or at the end of the file (the
    // buffer then empty), 0 for a key line.
    int ReadInfoLine();
    // 1 when the buffered line sets the key, its value copied into destination; else 0.
    // The key is the line's text before its first "=" (trimmed, any case); a line without
    // "=" sets a key it begins with.
    int LookupInfoKey(const char* key, CString& destination) const;
    const CString& Line() const { return m_line; }

    // The header values of the file at path; nothing for an empty path.
    static ProjectInfo ReadProjectInfo(const CString& path);
    // The folders and the project path of the file at path; nothing for an empty path.
    static ProjectFolders ReadProjectFolders(const CString& path);

    // Keeps of the folders what can be used: "Data" and "Work" an existing folder the user can
    // write in, "All" a regular file, "DbLegenda" a regular file or a new one, in a folder the
    // user can write in. Each entry is checked as it is used, '\\' separating as '/' does (a kept
    // entry is then written so); a path with a drive letter is another machine's. Each entry
    // dropped gets a line naming it, its path and the reason.
    static std::vector<HeatLossMessage> KeepUsableEntries(ProjectFolders& folders);
    // The same for the project path the header reader took ("DbLegenda").
    static std::vector<HeatLossMessage> KeepUsableProjectPath(std::optional<CString>& projectPath);
    // The lines of the entries dropped from the file at infoPath in one warning naming the file;
    // empty when there are none.
    static HeatLossMessage EntriesNotUsed(const CString& infoPath, const std::vector<HeatLossMessage>& entries);

private:
    struct Key
    {
        const char* section;
        const char* key;
        std::optional<CString>* destination;
    };

    // Reads the file into the given keys; the string id of the reason when it cannot be read,
    // else 0.
    static UINT ReadKeys(const CString& path, const std::vector<Key>& keys);
    // The file's bytes, at most kMaxBytes; none when it cannot be read (m_problem says why).
    std::optional<std::string> ReadBytes(const CString& path);

    std::vector<CString> m_lines;
    std::size_t m_next = 0;
    CString m_line;
    UINT m_problem = 0;
};
