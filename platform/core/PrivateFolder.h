#pragma once
// A folder of the process's own for scratch files that a library can only reach by name: made
// anew with a unique name and mode 0700 in the user's runtime folder, so that no other user can
// put, replace or redirect anything in it; removed with everything in it when the object goes.

#include <string>

class PrivateFolder
{
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool Made() const { return !m_path.empty(); }
    // The system's error number when the folder could not be made.
    int Error() const { return m_error; }
    // A file of that name in the folder; empty when the folder was not made.
    std::string Path(const std::string& name) const;

    // At a program's start: what a save killed half-way left in such a folder of a process
    // that is gone, as the user's record of temporaries names it, is removed, and the folder
    // with it when that leaves it empty.
    static void SweepKilled();

private:
    std::string m_path;
    int m_error = 0;
};
