#pragma once
// Names and identity of the files a project lives in: the working copy beside the project file,
// the scratch workbook of a rebuild, and the files this run made. A file this run did not make
// is never replaced without asking the user.

#include "platform/core/CString.h"

#include <string>

class FilePlace;
class PrivateFolder;
namespace FileOps
{
struct ResolvedPath;
}

class ProjectFiles
{
public:
    // The working copy of a project file: its name without the extension, then ".XLS", in the
    // same folder ("/a/Dum.kzn" gives "/a/Dum.XLS").
    static CString WorkingCopyOf(const CString& projectPath);
    // The scratch workbook of a rebuild in the program's private folder: "/a/Dum.XLS" gives
    // "<folder>/Dum$.xls".
    static CString ScratchOf(const PrivateFolder& folder, const CString& workbookPath);
    // The first "<name> (n)<extension>" beside path that does not exist.
    static CString FirstFreeNameBeside(const CString& path);
    // Two paths of the open project's files name one file: the same file on disk, or one name in
    // one folder (FilePlace::SameFileAs).
    static bool SameFile(const CString& a, const CString& b);
    // The file name without folder and extension.
    static CString BaseNameOf(const CString& path);
    // The folder of a path, without the trailing separator ("" when the path has none).
    static CString FolderOf(const CString& path);

    // The folder the user's projects go to: "Projekty" in the user's documents, made when
    // missing. Empty when it cannot be made.
    static CString ProjectsFolder();
    // The folder of working copies when the project names none: the user's data folder of the
    // program, made when missing. Empty when it cannot be made.
    static CString WorkingFolder();

    // Files this run made (working copies), remembered by the file itself (device and inode,
    // followed through the program's own replacements) and the folder it was made in, never by
    // what a link leads to; at a clean exit each goes from that folder, only while its name there
    // still is that file.
    static void RememberMade(const FilePlace& place);
    static void Forget(const CString& path);
    static void Forget(const FilePlace& place);
    static bool MadeByThisRun(const FilePlace& place);
    // The file this run made at place goes, from the folder it was made in, while its name there
    // still is that file; it is forgotten either way.
    static void RemoveMade(const FilePlace& place);
    static void RemoveMadeFiles();

    // The file the program opened at path (a project file, a working copy), remembered as the
    // name is now; again after the program replaced it.
    static void RememberOpened(const CString& path);
    // Whether the name at path has since become a link, or (sameFile) another file, so that a
    // save or a store must not write there. A name never remembered has not changed.
    static bool ChangedSinceOpened(const CString& path, bool sameFile);
    // The same, told to the user naming the file; true when the save or store may go on.
    static bool StillAsOpened(const CString& path, bool sameFile);
    // Tells that the name at path is no longer the file the program opened there.
    static void ShowNotAsOpened(const CString& path);

    // Makes way for a new file at path. A missing file, or one this run made, needs nothing.
    // Any other file may hold the user's work: the user is asked whether to replace it; No
    // keeps it under the first free name beside it and says so. A link at path is never
    // followed: the question says whose it is and where it leads, and Yes replaces the link. False only when the file
    // could not be moved aside (the message is shown).
    static bool ClearWayFor(const CString& path);
    // A working copy: from read through the links a read follows (FileOps::Resolve), opened once,
    // the name path resolved once and its way cleared, copied to path
    // atomically with from's permission bits (a link at path replaced, never followed),
    // remembered as made by this run. False after the message when it could not be made.
    static bool MakeCopy(const CString& from, const CString& path);
    // The same from a place into a place, each resolved already (the project file the user
    // picked, the working copy beside it).
    static bool MakeCopy(const FilePlace& from, const FilePlace& to);

private:
    // ClearWayFor of the name resolved at the place; setAside tells that what lay there was moved
    // aside.
    static bool ClearWayFor(const FilePlace& place, const FileOps::ResolvedPath& at, bool& setAside);
    // MakeCopy from the file open at source (closed here; -1 when it could not be opened, for the
    // system's error number error), named from.
    static bool MakeCopyOf(int source, int error, const CString& from, const FilePlace& to);
    // The copy of the file open at source into to, its way cleared first.
    static bool CopyInto(int source, const CString& from, const FilePlace& to);
};
