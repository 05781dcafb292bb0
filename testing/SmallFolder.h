#pragma once
// A folder of its own on a small memory file system, for tests of writes that fail: a full disk
// and a read-only folder.

#include "platform/core/CString.h"

#include <filesystem>
#include <string>
#include <vector>

// A folder of its own on a small memory file system where the machine lets the tests mount
// one (root); else an ordinary temporary folder.
class SmallFolder
{
public:
    SmallFolder();
    ~SmallFolder();
    SmallFolder(const SmallFolder&) = delete;
    SmallFolder& operator=(const SmallFolder&) = delete;

    bool Mounted() const { return m_mounted; }
    CString Path(const char* name) const { return CString((m_path / name).string()); }
    // The names of the files in the folder.
    std::vector<std::string> FileNames() const;

    // No file can be written in the folder any more.
    bool MakeReadOnly();
    // Takes every free block: the next write finds the disk full.
    void Fill();
    void Empty();

private:
    std::filesystem::path m_path;
    bool m_mounted = false;
};
