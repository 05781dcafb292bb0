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
#include <string>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A file this run made: its name and the file itself (device and inode), never what a link
// leads to.
struct MadeFile
{
    std::string path;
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

// Whose the link at path is and where it leads, for a question about it.
void DescribeLink(const CString& path, CString& owner, CString& leadsTo)
{
    const FileOps::ResolvedPath at = FileOps::Resolve(path, FileOps::LastLink::Keep);
    char buffer[PATH_MAX];
    const ssize_t n = at.IsLink() ? ::readlinkat(at.folder, at.name.c_str(), buffer, sizeof buffer - 1) : -1;
    leadsTo = n > 0 ? CString(std::string(buffer, std::size_t(n))) : CString("?");
    const passwd* user = at.IsLink() ? ::getpwuid(at.status.st_uid) : nullptr;
    owner = user ? CString(user->pw_name) : CString(std::to_string(at.status.st_uid));
}

std::map<std::string, FileOps::NameIdentity>& OpenedFiles()
{
    static std::map<std::string, FileOps::NameIdentity> opened;
    return opened;
}

std::string CanonicalOf(const CString& path)
{
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(path.str(), error);
    return error ? path.str() : canonical.string();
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
    std::error_code error;
    if (std::filesystem::equivalent(a.str(), b.str(), error))
        return true;
    return CanonicalOf(a) == CanonicalOf(b);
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
    const FileOps::NameIdentity file = FileOps::IdentityOfName(path);
    if (file.exists && !file.link)
        MadeFiles().push_back({path.str(), file});
}

void ProjectFiles::Forget(const CString& path)
{
    const FileOps::NameIdentity file = FileOps::IdentityOfName(path);
    std::erase_if(MadeFiles(), [&](const MadeFile& made) { return made.path == path.str() || made.file == file; });
}

bool ProjectFiles::MadeByThisRun(const CString& path)
{
    const FileOps::NameIdentity file = FileOps::IdentityOfName(path);
    return file.exists && !file.link &&
           std::any_of(MadeFiles().begin(), MadeFiles().end(), [&](const MadeFile& made) { return made.file == file; });
}

void ProjectFiles::RemoveMadeFiles()
{
    for (const MadeFile& made : MadeFiles())
        FileOps::RemoveFileIfStill(made.path.c_str(), made.file);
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
    const FileOps::NameIdentity at = FileOps::IdentityOfName(path);
    if (!at.exists || MadeByThisRun(path))
        return true;
    const AppSettings& settings = AppSettings::Get();
    CString question;
    if (at.link)
    {
        CString owner, leadsTo;
        DescribeLink(path, owner, leadsTo);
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
    text.Format(Text(IDS_KEPT_AS), path.GetString(), kept.GetString());
    MessageBox(nullptr, text, settings.WarningCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool ProjectFiles::MakeCopy(const CString& from, const CString& path)
{
    // The file copied is looked at first: a link to it that may not be followed is told with
    // its own name before any question about the copy.
    const int source = FileOps::OpenRegularForReading(from);
    if (source < 0)
    {
        const int error = errno;
        ShowWorkbookProblem(IDS_COPY_PROBLEM, from, MB_ICONEXCLAMATION, CFileException::WriteFailureText(error, from));
        return false;
    }
    ::close(source);
    // So is a link on the way to the copy's folder that may not be followed.
    if (FileOps::Resolve(path, FileOps::LastLink::Keep).error == FileOps::ForeignLink)
    {
        ShowWorkbookProblem(IDS_COPY_PROBLEM, path, MB_ICONEXCLAMATION,
                            CFileException::WriteFailureText(FileOps::ForeignLink, path));
        return false;
    }
    if (!ClearWayFor(path))
        return false;
    int error = 0;
    // A name the program makes: a link there is replaced itself, never followed.
    if (!FileOps::CopyToMadeName(from, path, &error))
    {
        const CString cause = error != 0 ? CFileException::CopyFailureText(error, from, path) : CString();
        ShowWorkbookProblem(IDS_COPY_PROBLEM, path, MB_ICONEXCLAMATION, cause);
        return false;
    }
    RememberMade(path);
    return true;
}
