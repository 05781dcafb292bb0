#pragma once
// A folder resolved once and held open while a program works in it (the folder of the open
// project). Every path under the text the folder was reached by, or under the kernel's name of
// it, is then resolved from the held folder instead of being walked again from its text: no step
// walks the same folders again, and a link on the way re-pointed meanwhile changes nothing.

#include <memory>
#include <string>

class HeldFolder
{
public:
    HeldFolder() = default;
    // Holds the folder that holds the last name of path: its folders walked as the resolver walks
    // them (FileOps::Resolve), the last name itself not looked through.
    explicit HeldFolder(const std::string& path);
    HeldFolder(HeldFolder&&) noexcept = default;
    // The folder held before goes; the other's takes its place.
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    bool IsHeld() const { return m_entry != nullptr; }
    // Whether path lies in the held folder (its last name right under it).
    bool Holds(const std::string& path) const;
    // The system's error number of a folder that could not be held (FileOps::ForeignLink for a
    // link on the way that may not be followed), 0 when held.
    int Error() const { return m_error; }
    // Why the held folder cannot take new files (the system's error number: closed to writing, a
    // read-only file system); 0 when it can.
    int WriteError() const;

    // Where a walk of path starts: a new descriptor of the held folder whose text path lies
    // under (the latest held one, the longest text), the caller closes it, and in rest what is
    // left to walk; -1 when no held folder covers path.
    static int StartOf(const std::string& path, std::string& rest);

    struct Entry;

private:
    void Release();

    std::shared_ptr<Entry> m_entry;
    int m_error = 0;
};
