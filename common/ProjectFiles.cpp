#include "common/ProjectFiles.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "common/OpenWorkbookTable.h"
#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"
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

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A file this run made: its name, the folder it was made in (held open) and the file itself
// (device and inode), never what a link leads to.
struct MadeFile
{
    std::string path;
    std::shared_ptr<const FileOps::ResolvedPath> madeIn;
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

// The path without the extension of its file name.
CString WithoutExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    return dot > SeparatorBeforeName(path) + 1 ? path.Left(dot) : path;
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
    const CString stem = WithoutExtension(path);
    const CString extension = path.Mid(stem.GetLength());
    for (int n = 1;; ++n)
    {
        CString candidate;
        candidate.Format("%s (%d)%s", stem.GetString(), n, extension.GetString());
        if (!FileOps::Exists(candidate))
            return candidate;
    }
}

bool ProjectFiles::SameFile(const CString& a, const CString& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    if (a == b)
        return true;
    const FileOps::ResolvedPath first = FileOps::Resolve(a, FileOps::LastLink::FollowToRead);
    const FileOps::ResolvedPath second = FileOps::Resolve(b, FileOps::LastLink::FollowToRead);
    if (!first || !second)
        return false;
    if (first.exists || second.exists)
        return first.exists && second.exists && first.status.st_dev == second.status.st_dev &&
               first.status.st_ino == second.status.st_ino;
    // Neither is made yet: one name in one folder.
    struct stat firstFolder, secondFolder;
    return first.name == second.name && ::fstat(first.folder, &firstFolder) == 0 &&
           ::fstat(second.folder, &secondFolder) == 0 && firstFolder.st_dev == secondFolder.st_dev &&
           firstFolder.st_ino == secondFolder.st_ino;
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

void ProjectFiles::RememberMade(const CString& path)
{
    FollowReplacedFiles();
    auto at = std::make_shared<FileOps::ResolvedPath>(FileOps::Resolve(path, FileOps::LastLink::Keep));
    const FileOps::NameIdentity file = IdentityAt(*at);
    if (file.exists && !file.link)
        MadeFiles().push_back({path.str(), std::move(at), file});
}

void ProjectFiles::Forget(const CString& path)
{
    const FileOps::NameIdentity file = FileOps::IdentityOfName(path);
    std::erase_if(MadeFiles(), [&](const MadeFile& made) { return made.path == path.str() || made.file == file; });
}

bool ProjectFiles::MadeByThisRun(const CString& path)
{
    return ::MadeByThisRun(FileOps::IdentityOfName(path));
}

void ProjectFiles::RemoveMade(const CString& path)
{
    std::erase_if(MadeFiles(),
                  [&](const MadeFile& made)
                  {
                      if (made.path != path.str())
                          return false;
                      FileOps::RemoveFileIn(made.madeIn->folder, made.madeIn->name, made.file);
                      return true;
                  });
}

void ProjectFiles::RemoveMadeFiles()
{
    // Each from the folder it was made in, whatever a link on the way to it leads to by now.
    for (const MadeFile& made : MadeFiles())
        FileOps::RemoveFileIn(made.madeIn->folder, made.madeIn->name, made.file);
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
    return ClearWayFor(path, FileOps::Resolve(path, FileOps::LastLink::Keep), setAside);
}

bool ProjectFiles::ClearWayFor(const CString& path, const FileOps::ResolvedPath& at, bool& setAside)
{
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
    const CString kept = FirstFreeNameBeside(path);
    CString text;
    if (!MoveFile(path, kept))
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
    // The file copied is looked at first: a link to it that may not be followed is told with
    // its own name before any question about the copy. It is read from this one opening.
    const int source = FileOps::OpenRegularForReading(from);
    if (source < 0)
    {
        const int error = errno;
        ShowWorkbookProblem(IDS_COPY_PROBLEM, from, MB_ICONEXCLAMATION, CFileException::ReadFailureText(error, from));
        return false;
    }
    const bool copied = MakeCopyOf(source, from, path);
    ::close(source);
    return copied;
}

bool ProjectFiles::MakeCopyOf(int source, const CString& from, const CString& path)
{
    // The copy's name is resolved once; a link on the way to its folder that may not be followed
    // is told first.
    FileOps::ResolvedPath at = FileOps::Resolve(path, FileOps::LastLink::Keep);
    if (at.error == FileOps::ForeignLink)
    {
        ShowWorkbookProblem(IDS_COPY_PROBLEM, path, MB_ICONEXCLAMATION,
                            CFileException::LinkRefusalText(at.refusal));
        return false;
    }
    bool setAside = false;
    if (!ClearWayFor(path, at, setAside))
        return false;
    // What lay at the name was set aside: the name is free now.
    if (setAside)
        at = FileOps::Resolve(path, FileOps::LastLink::Keep);
    int error = 0;
    // A name the program makes: a link there is replaced itself, never followed.
    if (!FileOps::CopyToMadeName(source, at, &error))
    {
        const CString cause = error != 0 ? CFileException::CopyFailureText(error, from, path) : CString();
        ShowWorkbookProblem(IDS_COPY_PROBLEM, path, MB_ICONEXCLAMATION, cause);
        return false;
    }
    RememberMade(path);
    return true;
}
