#pragma once
// A folder resolved once and held open while a program works in it (the folder of the open
// project). The names it serves (the project file, its working copy), under the text the folder
// was reached by or under the kernel's name of it, are then resolved from the held folder instead
// of being walked again from their text: no step walks the same folders again, and a link on the
// way re-pointed meanwhile changes nothing. This serves the texts the stores open the project's
// workbooks by. A path the user picks never goes through it: it is resolved once into a place of
// its own (FilePlace::Picked), and its folder is held only once the project works there.

#include "platform/core/FileOps.h"
#include "platform/core/FilePlace.h"

#include <memory>
#include <string>
#include <vector>

class HeldFolder
{
public:
    HeldFolder() = default;
    // Holds the folder that holds the last name of path, which it serves: its folders walked from
    // the text of path as the resolver walks a path to be written (FileOps::ResolveAsGiven), the
    // last name itself not looked through.
    explicit HeldFolder(const std::string& path);
    // Holds the folder of place, resolved already, which serves its name under the text of its
    // path's folder and the kernel's name of it.
    explicit HeldFolder(const FilePlace& place);
    HeldFolder(HeldFolder&&) noexcept = default;
    // The folder held before goes; the other's takes its place.
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    bool IsHeld() const { return m_entry != nullptr; }
    // Whether path lies in the held folder (its last name right under it).
    bool Holds(const std::string& path) const;
    // The held folder serves the last name of path too, when it holds path.
    void Serve(const std::string& path);
    // The system's error number of a folder that could not be held (FileOps::ForeignLink for a
    // link on the way that may not be followed), 0 when held.
    int Error() const { return m_error; }
    // Why the held folder cannot take new files (the system's error number: closed to writing, a
    // read-only file system); 0 when it can.
    int WriteError() const;

    // Where a walk of path starts: a new descriptor of the latest held folder that serves path,
    // the caller closes it, in rest what is left to walk (the name), and in othersLinks the links
    // of other accounts that the way to the folder followed; -1 when no held folder serves path.
    static int StartOf(const std::string& path, std::string& rest,
                       std::vector<FileOps::LinkRefusal>* othersLinks = nullptr);

    struct Entry;

private:
    void Release();

    std::shared_ptr<Entry> m_entry;
    int m_error = 0;
};
