#pragma once
// Where a file lies: the folder that holds its name, resolved once from a path's text and held
// open, and the name in it. A path the user picks becomes a place at the command that took it;
// from then on it means that folder, whatever the text names later (the folder renamed, a new
// folder made under the old name, a link on the way re-pointed). Two places are one file when
// they lead to one file, or, where neither holds a file yet, name one name in one folder (the
// folder's device and inode), never because their texts are equal.

#include "platform/core/FileOps.h"

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

class FilePlace
{
public:
    // A folder resolved and held open.
    struct Folder
    {
        int descriptor = -1;
        dev_t device = 0;
        ino_t inode = 0;
        // The folder as the kernel named it when it was resolved.
        std::string kernelPath;
        // The links of other accounts the way to the folder followed.
        std::vector<FileOps::LinkRefusal> othersLinks;
        Folder() = default;
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        ~Folder();
    };

    FilePlace() = default;
    // A path the user picked: its folders walked from its text, never from a folder held for the
    // open project (FileOps::ResolveAsGiven), the last name not looked through.
    static FilePlace Picked(const std::string& path);
    // A path of the open project's own files: walked from the folder held for it where that folder
    // serves the path (FileOps::Resolve).
    static FilePlace Of(const std::string& path);
    // The place of path, whose folder's text is this place's: another name in the same folder.
    FilePlace Beside(const std::string& path) const;

    bool IsResolved() const { return m_folder != nullptr; }
    // The system's error number of a folder that could not be resolved, 0 when resolved.
    int Error() const { return m_error; }
    // The path as it was given.
    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; }
    const std::shared_ptr<const Folder>& SharedFolder() const { return m_folder; }

    // The name resolved now in the folder held, as FileOps::Resolve resolves a path: the last
    // name as last says, refusals naming Path(). A place whose folder could not be resolved walks
    // its text again as it was walked at first, and so fails as it did.
    FileOps::ResolvedPath Resolve(FileOps::LastLink last) const;
    // Whether a file lies at the place (a link there followed).
    bool Exists() const;
    // Whether both places name one name in one folder (whatever lies there), or lead to one file.
    bool SameFileAs(const FilePlace& other) const;

private:
    static FilePlace Made(FileOps::ResolvedPath at, const std::string& path, bool asGiven);

    std::shared_ptr<const Folder> m_folder;
    std::string m_path;
    std::string m_name;
    bool m_asGiven = false;
    int m_error = 0;
};
