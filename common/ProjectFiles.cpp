#include "common/ProjectFiles.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "common/OpenWorkbookTable.h"
#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"
#include "platform/core/FilePlace.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/Profile.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A file this run made: its name in the folder it was made in (held open) and the file itself
// (device and inode), never what a link leads to.
struct MadeFile
{
    FilePlace madeIn;
    FileOps::NameIdentity file;
};

std::vector<MadeFile>& MadeFiles()
{
    static std::vector<MadeFile> made;
    return made;
}

// A made file that a save replaced is the new file at its name.
void FollowReplacedFiles()
{
    static const bool listening = []
    {
        FileOps::OnFileReplaced(
            [](const FileOps::NameIdentity& old, const FileOps::NameIdentity& now)
            {
                for (MadeFile& made : MadeFiles())
                    if (made.file == old)
                        made.file = now;
            });
        return true;
    }();
    (void)listening;
}

// Whose the link at the resolved name is and where it leads, for a question about it.
void DescribeLink(const FileOps::ResolvedPath& at, CString& owner, CString& leadsTo)
{
    char buffer[PATH_MAX];
    const ssize_t n = at.IsLink() ? ::readlinkat(at.folder, at.name.c_str(), buffer, sizeof buffer - 1) : -1;
    leadsTo = n > 0 ? CString(std::string(buffer, std::size_t(n))) : CString("?");
    owner = CString(FileOps::UserName(at.status.st_uid));
}

FileOps::NameIdentity IdentityAt(const FileOps::ResolvedPath& at)
{
    if (!at || !at.exists)
        return {};
    return {true, at.IsLink(), static_cast<std::uint64_t>(at.status.st_dev),
            static_cast<std::uint64_t>(at.status.st_ino)};
}

// One name in one folder.
bool SameName(const FilePlace& a, const FilePlace& b)
{
    return a.IsResolved() && b.IsResolved() && a.Name() == b.Name() &&
           a.SharedFolder()->device == b.SharedFolder()->device && a.SharedFolder()->inode == b.SharedFolder()->inode;
}

bool MadeByThisRun(const FileOps::NameIdentity& file)
{
    return file.exists && !file.link &&
           std::any_of(MadeFiles().begin(), MadeFiles().end(), [&](const MadeFile& made) { return made.file == file; });
}

std::map<std::string, FileOps::NameIdentity>& OpenedFiles()
{
    static std::map<std::string, FileOps::NameIdentity> opened;
    return opened;
}

int SeparatorBeforeName(const CString& path)
{
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

// The last name of path.
std::string NameIn(const CString& path)
{
    return path.Mid(SeparatorBeforeName(path) + 1).str();
}

// Whether the name is taken in the folder open at folder (a link there counts).
bool IsTakenIn(int folder, const std::string& name)
{
    struct stat st;
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The path without the extension of its file name.
CString WithoutExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    return dot > SeparatorBeforeName(path) + 1 ? path.Left(dot) : path;
}

// "<stem> (n)<extension>" of path.
CString NumberedBeside(const CString& path, int n)
{
    const CString stem = WithoutExtension(path);
    CString candidate;
    candidate.Format("%s (%d)%s", stem.GetString(), n, path.Mid(stem.GetLength()).GetString());
    return candidate;
}

CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The folder, made with its parents when missing; empty when it cannot be made.
CString MadeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error) ? CString(folder) : CString();
}
} // namespace

CString ProjectFiles::WorkingCopyOf(const CString& projectPath)
{
    return WithoutExtension(projectPath) + ".XLS";
}

CString ProjectFiles::ScratchOf(const PrivateFolder& folder, const CString& workbookPath)
{
    return CString(folder.Path(BaseNameOf(workbookPath).str() + "$.xls"));
}

CString ProjectFiles::FirstFreeNameBeside(const CString& path)
{
    for (int n = 1;; ++n)
        if (const CString candidate = NumberedBeside(path, n); !FileOps::Exists(candidate))
            return candidate;
}

bool ProjectFiles::SameFile(const CString& a, const CString& b)
{
    return FilePlace::Of(a.str()).SameFileAs(FilePlace::Of(b.str()));
}

CString ProjectFiles::BaseNameOf(const CString& path)
{
    const CString withoutExtension = WithoutExtension(path);
    return withoutExtension.Mid(SeparatorBeforeName(withoutExtension) + 1);
}

CString ProjectFiles::FolderOf(const CString& path)
{
    const int separator = SeparatorBeforeName(path);
    return separator < 0 ? CString() : path.Left(separator);
}

CString ProjectFiles::ProjectsFolder()
{
    const std::string documents = Profile::DocumentsFolder();
    if (documents.empty())
        return CString();
    return MadeFolder(documents + "/" + Text(IDS_PROJECTS_FOLDER).str());
}

CString ProjectFiles::WorkingFolder()
{
    return MadeFolder(Profile::DataFolder());
}

void ProjectFiles::RememberMade(const FilePlace& place)
{
    FollowReplacedFiles();
    const FilePlace madeIn = place.IsResolved() ? place : FilePlace::Of(place.Path());
    const FileOps::NameIdentity file = IdentityAt(madeIn.Resolve(FileOps::LastLink::Keep));
    if (madeIn.IsResolved() && file.exists && !file.link)
        MadeFiles().push_back({madeIn, file});
}

void ProjectFiles::Forget(const CString& path)
{
    Forget(FilePlace::Of(path.str()));
}

void ProjectFiles::Forget(const FilePlace& place)
{
    const FileOps::NameIdentity file = IdentityAt(place.Resolve(FileOps::LastLink::Keep));
    std::erase_if(MadeFiles(), [&](const MadeFile& made)
                  { return SameName(made.madeIn, place) || (file.exists && made.file == file); });
}

bool ProjectFiles::MadeByThisRun(const FilePlace& place)
{
    return ::MadeByThisRun(IdentityAt(place.Resolve(FileOps::LastLink::Keep)));
}

void ProjectFiles::RemoveMade(const FilePlace& place)
{
    const FileOps::NameIdentity file = IdentityAt(place.Resolve(FileOps::LastLink::Keep));
    std::erase_if(MadeFiles(),
                  [&](const MadeFile& made)
                  {
                      if (!SameName(made.madeIn, place) && !(file.exists && made.file == file))
                          return false;
                      FileOps::RemoveFileIn(made.madeIn.SharedFolder()->descriptor, made.madeIn.Name(), made.file);
                      return true;
                  });
}

void ProjectFiles::RemoveMadeFiles()
{
    // Each from the folder it was made in, whatever a link on the way to it leads to by now.
    for (const MadeFile& made : MadeFiles())
        FileOps::RemoveFileIn(made.madeIn.SharedFolder()->descriptor, made.madeIn.Name(), made.file);
    MadeFiles().clear();
}

void ProjectFiles::RememberOpened(const CString& path)
{
    OpenedFiles()[path.str()] = FileOps::IdentityOfName(path);
}

bool ProjectFiles::ChangedSinceOpened(const CString& path, bool sameFile)
{
    const auto opened = OpenedFiles().find(path.str());
    if (opened == OpenedFiles().end())
        return false;
    const FileOps::NameIdentity now = FileOps::IdentityOfName(path);
    if (now.link != opened->second.link)
        return true;
    return sameFile && now != opened->second;
}

bool ProjectFiles::StillAsOpened(const CString& path, bool sameFile)
{
    if (!ChangedSinceOpened(path, sameFile))
        return true;
    ShowNotAsOpened(path);
    return false;
}

void ProjectFiles::ShowNotAsOpened(const CString& path)
{
    ShowWorkbookProblem(IDS_NOT_THE_OPENED_FILE, path, MB_ICONEXCLAMATION);
}

bool ProjectFiles::ClearWayFor(const CString& path)
{
    bool setAside = false;
    const FilePlace place = FilePlace::Of(path.str());
    return ClearWayFor(place, place.Resolve(FileOps::LastLink::Keep), setAside);
}

bool ProjectFiles::ClearWayFor(const FilePlace& place, const FileOps::ResolvedPath& at, bool& setAside)
{
    const CString path(place.Path());
    setAside = false;
    const FileOps::NameIdentity file = at.error == FileOps::ForeignLink ? FileOps::NameIdentity{true, true, 0, 0}
                                                                       : IdentityAt(at);
    if (!file.exists || ::MadeByThisRun(file))
        return true;
    const AppSettings& settings = AppSettings::Get();
    CString question;
    if (file.link)
    {
        CString owner, leadsTo;
        DescribeLink(at, owner, leadsTo);
        question.Format(Text(IDS_REPLACE_LINK_QUESTION), path.GetString(), owner.GetString(), leadsTo.GetString());
    }
    else
        question.Format(Text(IDS_REPLACE_QUESTION), path.GetString());
    if (MessageBox(nullptr, question, settings.QuestionCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        return true;
    // Set aside in the folder resolved, under the first name free there.
    CString kept;
    for (int n = 1; kept.IsEmpty() || IsTakenIn(at.folder, NameIn(kept)); ++n)
        kept = NumberedBeside(path, n);
    CString text;
    if (!FileOps::RenameBeside(at, NameIn(kept)))
    {
        ShowWorkbookProblem(IDS_FILE_PROBLEM, path, MB_ICONEXCLAMATION);
        return false;
    }
    setAside = true;
    text.Format(Text(IDS_KEPT_AS), path.GetString(), kept.GetString());
    MessageBox(nullptr, text, settings.WarningCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool ProjectFiles::MakeCopy(const CString& from, const CString& path)
{
    const int source = FileOps::OpenRegularForReading(from);
    const int error = source < 0 ? errno : 0;
    return MakeCopyOf(source, error, from, FilePlace::Of(path.str()));
}

bool ProjectFiles::MakeCopy(const FilePlace& from, const FilePlace& to)
{
    const int source = FileOps::OpenRegularForReading(from.Resolve(FileOps::LastLink::FollowToRead));
    const int error = source < 0 ? errno : 0;
    return MakeCopyOf(source, error, CString(from.Path()), to);
}

bool ProjectFiles::MakeCopyOf(int source, int error, const CString& from, const FilePlace& to)
{
    // The file copied is looked at first: a link to it that may not be followed is told with
    // its own name before any question about the copy. It is read from this one opening.
    if (source < 0)
    {
        ShowWorkbookProblem(IDS_COPY_PROBLEM, from, MB_ICONEXCLAMATION, CFileException::ReadFailureText(error, from));
        return false;
    }
    const bool copied = CopyInto(source, from, to);
    ::close(source);
    return copied;
}

bool ProjectFiles::CopyInto(int source, const CString& from, const FilePlace& to)
{
    const CString path(to.Path());
    // The copy's name is resolved once; a link on the way to its folder that may not be followed
    // is told first.
    FileOps::ResolvedPath at = to.Resolve(FileOps::LastLink::Keep);
    if (at.error == FileOps::ForeignLink)
    {
        ShowWorkbookProblem(IDS_COPY_PROBLEM, path, MB_ICONEXCLAMATION,
                            CFileException::LinkRefusalText(at.refusal));
        return false;
    }
    bool setAside = false;
    if (!ClearWayFor(to, at, setAside))
        return false;
    // What lay at the name was set aside: the name is free now.
    if (setAside)
        at = to.Resolve(FileOps::LastLink::Keep);
    int error = 0;
    // A name the program makes: a link there is replaced itself, never followed.
    if (!FileOps::CopyToMadeName(source, at, &error))
    {
        const CString cause = error != 0 ? CFileException::CopyFailureText(error, from, path) : CString();
        ShowWorkbookProblem(IDS_COPY_PROBLEM, path, MB_ICONEXCLAMATION, cause);
        return false;
    }
    RememberMade(to);
    return true;
}
