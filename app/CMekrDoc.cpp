#include "app/CMekrDoc.h"

#include "app/CMekrApp.h"
#include "app/DocumentIds.h"
#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "common/StoredNumbers.h"
#include "common/CommonIds.h"
#include "common/CommonRoutines.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectFiles.h"
#include "datalib/CData.h"
#include "floorwall/SpacingSeriesList.h"
#include "floorwall/dialogs/CNavrhStenovky.h"
#include "heatloss/ProjectModel.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/ProjectVersion.h"
#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/frame/CRecentFileList.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CommonDialogs.h"

IMPLEMENT_DYNCREATE(CMekrDoc, CDocument)

BEGIN_MESSAGE_MAP(CMekrDoc, CDocument)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateHasProject)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateHasProject)
END_MESSAGE_MAP()

namespace
{
CString Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

int ShowMessage(UINT textId, const CString& path, const CString& caption, UINT type)
{
    CString text;
    text.Format(Text(textId), path.GetString());
    return MessageBox(nullptr, text, caption, type);
}

void ShowError(UINT textId, const CString& path, UINT icon = MB_ICONEXCLAMATION)
{
    ShowWorkbookProblem(textId, path, icon);
}

CString FileNameOf(const CString& path)
{
    return path.Mid(ProjectFiles::FolderOf(path).GetLength() + (ProjectFiles::FolderOf(path).IsEmpty() ? 0 : 1));
}

// A working copy this run made that the project no longer uses goes, from the folder it was made
// in.
void DropWorkingCopy(const FilePlace& workingCopy, const FilePlace& keep1, const FilePlace& keep2)
{
    if (workingCopy.Path().empty() || workingCopy.SameFileAs(keep1) || workingCopy.SameFileAs(keep2))
        return;
    ProjectFiles::RemoveMade(workingCopy);
}

// The working copy of the project file at projectFile, in the same folder.
FilePlace WorkingCopyBeside(const FilePlace& projectFile)
{
    return projectFile.Beside(ProjectFiles::WorkingCopyOf(CString(projectFile.Path())).str());
}

// The folder of the project file the user chose, as the choice was resolved: it serves the
// project file and its working copy.
HeldFolder HoldProjectFolder(const FilePlace& projectFile)
{
    HeldFolder folder(projectFile);
    folder.Serve(WorkingCopyBeside(projectFile).Path());
    return folder;
}

CString ProjectFilter()
{
    return Text(IDS_PROJECT_FILTER);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The framework's steps

// The first project of a run: a new one from the template. Without the template the window
// still comes up, with no project.
BOOL CMekrDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    CString target;
    HeldFolder folder;
    if (NewFromTemplate(target, folder) && LoadProject(FilePlace::Of(target.str()), false, std::move(folder)))
        PostBasicData();
    return TRUE;
}

// A project from the recent-file list or the command line; the question came before.
BOOL CMekrDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return LoadProject(FilePlace::Picked(lpszPathName));
}

// The framework names the open project by its own path for a plain Save.
BOOL CMekrDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    return SaveProject(CString(lpszPathName) == m_strDocPath ? ProjectFile() : FilePlace::Picked(lpszPathName));
}

BOOL CMekrDoc::IsModified()
{
    for (int flag : AppSettings::Get().Modified)
        if (flag)
            return TRUE;
    return FALSE;
}

BOOL CMekrDoc::SaveModified()
{
    return SaveIfModified();
}

// The title is the whole path.
void CMekrDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    SetTitle(lpszPathName);
    if (bAddToMRU && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(lpszPathName);
}

BOOL CMekrDoc::SaveIfModified()
{
    if (!IsModified())
        return TRUE;
    switch (ShowMessage(IDS_SAVE_QUESTION, m_strDocPath, AppSettings::Get().QuestionCaption(),
                        MB_YESNOCANCEL | MB_ICONQUESTION))
    {
    case IDYES:
        return Save();
    case IDNO:
        AppSettings::Get().Modified.fill(0);
        return TRUE;
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void CMekrDoc::OnFileNew()
{
    if (!SaveIfModified())
        return;
    CString target;
    HeldFolder folder;
    if (NewFromTemplate(target, folder) && LoadProject(FilePlace::Of(target.str()), false, std::move(folder)))
        PostBasicData();
}

// A new project goes on with its basic data once the command that made it has ended. The first
// project of a run is made before the main window shows: the program posts the command when it
// is up.
void CMekrDoc::PostBasicData()
{
    CWnd* main = AfxGetMainWnd();
    if (main && main->IsWindowVisible())
        main->PostMessage(WM_COMMAND, ID_BASIC_DATA);
    else
        m_bBasicDataPending = TRUE;
}

BOOL CMekrDoc::TakePendingBasicData()
{
    const BOOL pending = m_bBasicDataPending;
    m_bBasicDataPending = FALSE;
    return pending;
}

void CMekrDoc::OnFileOpen()
{
    if (!SaveIfModified())
        return;
    CFileDialog dialog(TRUE, Text(IDS_PROJECT_EXTENSION), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       ProjectFilter());
    const CString folder = DialogFolder();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    AppSettings::Get().Modified[AppSettings::General] = 0;
    LoadProject(FilePlace::Picked(dialog.GetPathName().str()));
}

BOOL CMekrDoc::OnOpenRecentFile(UINT nID)
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pRecentFileList)
        return FALSE;
    const int index = int(nID - ID_FILE_MRU_FILE1);
    const CString path = (*app->m_pRecentFileList)[index];
    if (path.IsEmpty() || !SaveIfModified())
        return TRUE;
    if (!LoadProject(FilePlace::Picked(path.str())))
        app->m_pRecentFileList->Remove(index);
    return TRUE;
}

void CMekrDoc::OnFileSave()
{
    Save();
}

void CMekrDoc::OnFileSaveAs()
{
    SaveAs();
}

void CMekrDoc::OnUpdateHasProject(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_strDocPath.IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Steps

// The template copied to "Nový.XLS" in the folder of the current project. A folder that cannot
// be used (gone, closed to writing, behind a link that is not followed) gives way to the user's
// working folder, and the user is told why, once.
BOOL CMekrDoc::NewFromTemplate(CString& target, HeldFolder& folder)
{
    AppSettings& settings = AppSettings::Get();
    const CString templatePath = JoinPath(settings.PathData, Text(IDS_TEMPLATE_NAME));
    if (!FileOps::Exists(templatePath))
    {
        ShowError(IDS_FILE_PROBLEM, templatePath);
        return FALSE;
    }
    const CString name = Text(IDS_NEW_PROJECT_NAME) + ".XLS";
    const CString lastFolder = ProjectFiles::FolderOf(settings.CurrentProjectPath());
    CString unusable;
    // The working folder itself is made on first use.
    if (!settings.CurrentProjectPath().IsEmpty() && lastFolder != CString(Profile::DataFolder()))
    {
        target = JoinPath(lastFolder, name);
        folder = HeldFolder(target.str());
        const int error = folder.IsHeld() ? folder.WriteError() : folder.Error();
        if (error == 0)
            return ProjectFiles::MakeCopy(templatePath, target);
        unusable = CFileException::WriteFailureText(error, target);
    }
    const CString working = ProjectFiles::WorkingFolder();
    if (working.IsEmpty())
    {
        ShowError(IDS_FILE_PROBLEM, CString(Profile::DataFolder()));
        return FALSE;
    }
    target = JoinPath(working, name);
    folder = HeldFolder(target.str());
    if (!unusable.IsEmpty())
    {
        CString text;
        text.Format(Text(IDS_LAST_FOLDER_UNUSABLE), lastFolder.GetString(), unusable.GetString(), working.GetString());
        MessageBox(nullptr, text, settings.WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
    }
    return ProjectFiles::MakeCopy(templatePath, target);
}

// The working copy beside the project file; a project file that is its own working copy is
// worked on directly.
BOOL CMekrDoc::MakeWorkingCopy(const FilePlace& projectFile, FilePlace& workingCopy)
{
    if (!projectFile.Exists())
        return FALSE;
    workingCopy = WorkingCopyBeside(projectFile);
    if (workingCopy.SameFileAs(projectFile) || ProjectFiles::MadeByThisRun(projectFile))
    {
        workingCopy = projectFile;
        return TRUE;
    }
    return ProjectFiles::MakeCopy(projectFile, workingCopy);
}

void CMekrDoc::ResetProject()
{
    ProjectModel::Instance().Reset(AppSettings::Get().UserName);
    // A setting the project's header lacks is the settings file's, never the project's before.
    AppSettings::Get().TakeSettingsFileValues();
    RestoreDefaultSpacingSeries();
    const COtopneTeleso start;
    WorkingRadiator().m_dSupply = start.m_dSupply;
    WorkingRadiator().m_dReturn = start.m_dReturn;
    // Another project: its values the program does not take are told anew.
    ForgetToldStoredNumberFaults();
    m_radiators = RadiatorCatalogueChoice();
    m_headerAsRead = HeaderCellsAsRead();
    m_strProgVer.Empty();
    ProjectProgramVersion().Empty();
}

// The working copy is made and its header sheet opened before anything of the project in use
// changes; a failure leaves that project, its title and its flags as they were.
BOOL CMekrDoc::LoadProject(const FilePlace& projectFile, bool userFile, HeldFolder folder)
{
    BeginWaitCursor();
    const CString docPath(projectFile.Path());
    // The project's folder was resolved once, at the command: every step of the load works in it.
    if (folder.Holds(docPath.str()))
        folder.Serve(ProjectFiles::WorkingCopyOf(docPath).str());
    else
        folder = HoldProjectFolder(projectFile);
    FilePlace workingCopy;
    if (!MakeWorkingCopy(projectFile, workingCopy))
    {
        EndWaitCursor();
        ShowError(IDS_FILE_PROBLEM, docPath, MB_ICONSTOP);
        return FALSE;
    }
    AppSettings& settings = AppSettings::Get();
    CData data;
    if (!OpenHeader(data, docPath, CString(workingCopy.Path())))
    {
        EndWaitCursor();
        DropWorkingCopy(workingCopy, WorkingCopy(), projectFile);
        return FALSE;
    }
    ResetProject();
    ProjectHeaderSheet(ProjectModel::Instance().Header, settings, m_radiators, m_strProgVer, m_headerAsRead)
        .Read(data);
    ProjectProgramVersion() = m_strProgVer; // the circuit rows read the output differences by it
    const CString unknownColumns = ProjectHeaderSheet::UnknownColumns(data);
    data.CloseTable();
    data.Close();
    // A file the user opened is the user's, even one this run made as a working copy.
    if (userFile)
        ProjectFiles::Forget(projectFile);
    UseProject(projectFile, workingCopy, std::move(folder));
    EndWaitCursor();
    WarnOfUnknownFormat(docPath, unknownColumns);
    if (m_strProgVer == "1.0")
        UpgradeProject();
    if (CMekrApp* app = dynamic_cast<CMekrApp*>(AfxGetApp()))
        app->DetectProjectContent();
    return TRUE;
}

// The header sheet of the working copy, opened quietly: a failure is told with the project file
// the user chose, never with the working copy the program made of it.
BOOL CMekrDoc::OpenHeader(CData& data, const CString& docPath, const CString& workingCopy)
{
    data.m_bShowErrors = 0;
    if (!data.Open(workingCopy, "Excel 8.0", 0, 0))
    {
        // The cause is told when it names the file the user chose (a link on its way refused).
        ShowWorkbookProblem(IDS_FILE_PROBLEM, docPath, MB_ICONSTOP,
                            workingCopy == docPath ? data.GetErrorText() : CString());
        return FALSE;
    }
    const CString sheet = Text(IDS_SHEET_HEADER);
    if (!data.OpenTable(sheet, "", 0))
    {
        data.Close();
        ShowError(IDS_TABLE_PROBLEM, sheet, MB_ICONSTOP);
        return FALSE;
    }
    data.m_bShowErrors = 1;
    return TRUE;
}

// One warning for a project that a program of another format may have saved: an unknown
// version mark, header columns no part of this program knows.
void CMekrDoc::WarnOfUnknownFormat(const CString& docPath, const CString& unknownColumns) const
{
    CString text;
    if (!m_strProgVer.IsEmpty() && m_strProgVer != "1.0" && m_strProgVer != "1.1")
        text.Format(Text(IDS_UNKNOWN_VERSION), docPath.GetString(), m_strProgVer.GetString());
    if (!unknownColumns.IsEmpty())
    {
        CString columns;
        columns.Format(Text(IDS_UNKNOWN_COLUMNS), docPath.GetString(), unknownColumns.GetString());
        text += (text.IsEmpty() ? "" : "\n\n") + columns;
    }
    if (!text.IsEmpty())
        MessageBox(nullptr, text, AppSettings::Get().WarningCaption(), MB_OK | MB_ICONEXCLAMATION);
}

// The project at projectFile is worked on in workingCopy, in folder (when held; else in the
// folder held before).
void CMekrDoc::UseProject(const FilePlace& projectFile, const FilePlace& workingCopy, HeldFolder folder)
{
    AppSettings& settings = AppSettings::Get();
    const FilePlace previous = WorkingCopy();
    m_strDocPath = CString(projectFile.Path());
    settings.CurrentProjectPath() = CString(workingCopy.Path());
    m_projectFile = projectFile;
    m_workingCopy = workingCopy;
    settings.Modified.fill(0);
    DropWorkingCopy(previous, workingCopy, projectFile);
    if (folder.IsHeld())
        m_projectFolder = std::move(folder);
    ProjectFiles::RememberOpened(m_strDocPath);
    ProjectFiles::RememberOpened(settings.CurrentProjectPath());
    SetPathName(m_strDocPath, !IsNeverSaved());
}

FilePlace CMekrDoc::ProjectFile() const
{
    return m_projectFile.Path() == m_strDocPath.str() ? m_projectFile : FilePlace::Of(m_strDocPath.str());
}

FilePlace CMekrDoc::WorkingCopy() const
{
    const CString& current = AppSettings::Get().CurrentProjectPath();
    return m_workingCopy.Path() == current.str() ? m_workingCopy : FilePlace::Of(current.str());
}

// The header goes into the workbook and is written to disk now, so that a failure to write
// is known, with its cause, before anything is copied.
BOOL CMekrDoc::WriteHeader(const CString& workbook, CString& cause)
{
    CData data;
    if (OpenWorkbookTable(data, workbook, Text(IDS_SHEET_HEADER), "") != 0)
        return FALSE;
    data.m_bShowErrors = 0;
    const int written = ProjectHeaderSheet(ProjectModel::Instance().Header, AppSettings::Get(), m_radiators,
                                           m_strProgVer, m_headerAsRead)
                            .Write(data) &&
                        data.Flush();
    cause = data.GetErrorText();
    data.CloseTable();
    data.Close();
    return written;
}

// Saves the project to projectFile: the header into the working copy, then the working copy
// copied over the project file at once. Saving elsewhere (another file, or the same name in
// another folder) gives that file its own working copy. A failure tells its cause: a full disk, a
// read-only file or folder.
BOOL CMekrDoc::SaveProject(const FilePlace& projectFile)
{
    AppSettings& settings = AppSettings::Get();
    const CString docPath(projectFile.Path());
    const CString current = settings.CurrentProjectPath();
    const FilePlace currentCopy = WorkingCopy();
    const bool toOpenProject = projectFile.SameFileAs(ProjectFile());
    if (!StillTheOpenedFiles(toOpenProject, current))
        return FALSE;
    CString cause;
    if (!WriteHeader(current, cause))
    {
        ShowWorkbookProblem(IDS_COPY_PROBLEM, docPath, MB_ICONEXCLAMATION, cause);
        return FALSE;
    }
    FilePlace workingCopy = currentCopy;
    bool madeNow = false;
    if (!toOpenProject)
    {
        // Saved elsewhere, in the folder the path chosen was resolved to at the command; the open
        // project's own files are still read in the folder held before.
        workingCopy = WorkingCopyBeside(projectFile);
        if (workingCopy.SameFileAs(projectFile))
            workingCopy = projectFile;
        if (!workingCopy.SameFileAs(currentCopy))
        {
            if (!ProjectFiles::MakeCopy(currentCopy, workingCopy))
                return FALSE;
            madeNow = true;
        }
    }
    int error = 0;
    if (!workingCopy.SameFileAs(projectFile) &&
        !FileOps::CopyAtomically(workingCopy.Resolve(FileOps::LastLink::FollowToRead),
                                 projectFile.Resolve(FileOps::LastLink::FollowOwn), &error))
    {
        if (madeNow)
            DropWorkingCopy(workingCopy, currentCopy, FilePlace());
        ShowWorkbookProblem(IDS_COPY_PROBLEM, docPath, MB_ICONEXCLAMATION,
                            CFileException::CopyFailureText(error, CString(workingCopy.Path()), docPath));
        return FALSE;
    }
    ProjectFiles::Forget(projectFile);
    // Saved elsewhere: that folder is held from now on.
    UseProject(projectFile, workingCopy, toOpenProject ? HeldFolder() : HoldProjectFolder(projectFile));
    return TRUE;
}

void CMekrDoc::HoldFolderOf(const CString& workingCopy)
{
    HeldFolder folder(workingCopy.str());
    if (folder.IsHeld())
        m_projectFolder = std::move(folder);
}

// Save writes only where the project file (when saved to) and its working copy are still what the
// program opened: a name that another user has meanwhile made a link (or, the project file,
// another file) is refused with a message naming it.
BOOL CMekrDoc::StillTheOpenedFiles(bool toOpenProject, const CString& workingCopy) const
{
    if (toOpenProject && !ProjectFiles::StillAsOpened(m_strDocPath, m_strDocPath != workingCopy))
        return FALSE;
    return ProjectFiles::StillAsOpened(workingCopy, false);
}

// A "1.0" project: its results sheet takes the template's columns and keeps every room with its
// radiators and circuits, and the project is marked "1.1" (written at the next save). A design
// that cannot be read whole, or a sheet that cannot be rebuilt, leaves the workbook as it was.
void CMekrDoc::UpgradeProject()
{
    CNavrhStenovky design;
    if (design.LoadProjectData() != 0)
        return;
    const CString templatePath = JoinPath(AppSettings::Get().PathData, Text(IDS_TEMPLATE_NAME));
    const int stored = design.SaveProjectData(templatePath);
    design.DeleteRooms();
    if (stored != 0)
        return;
    m_strProgVer = "1.1";
    ProjectProgramVersion() = m_strProgVer;
}

// Where the file dialogs start: the folder of a saved project, else the folder the
// document-management host keeps the project in, else the user's projects folder.
CString CMekrDoc::DialogFolder() const
{
    if (!m_strDocPath.IsEmpty() && !IsNeverSaved())
        return ProjectFiles::FolderOf(m_strDocPath);
    const auto* app = dynamic_cast<const CMekrApp*>(AfxGetApp());
    if (app && FileOps::IsDirectory(app->HostProjectFolder()))
        return app->HostProjectFolder();
    const CString projects = ProjectFiles::ProjectsFolder();
    return projects.IsEmpty() ? ProjectFiles::FolderOf(AppSettings::Get().CurrentProjectPath()) : projects;
}

BOOL CMekrDoc::IsNeverSaved() const
{
    return FileNameOf(m_strDocPath).CompareNoCase(Text(IDS_NEW_PROJECT_NAME) + ".XLS") == 0;
}

BOOL CMekrDoc::Save()
{
    if (m_strDocPath.IsEmpty())
        return FALSE;
    if (IsNeverSaved())
        return SaveAs();
    return SaveProject(ProjectFile());
}

BOOL CMekrDoc::SaveAs()
{
    if (m_strDocPath.IsEmpty())
        return FALSE;
    const CString proposal =
        IsNeverSaved() ? ProposedFileName(ProjectModel::Instance().Header.investor1) + ".kzn" : m_strDocPath;
    CFileDialog dialog(FALSE, Text(IDS_PROJECT_EXTENSION), proposal, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       ProjectFilter());
    const CString folder = DialogFolder();
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The path picked is resolved here, once: the save goes to the folder it names now.
    return SaveProject(FilePlace::Picked(dialog.GetPathName().str()));
}

CString CMekrDoc::ProposedFileName(const CString& jobName)
{
    CString name;
    for (int i = 0; i < jobName.GetLength(); ++i)
    {
        const char32_t c = jobName.GetAt(i);
        const bool unfit = c < 0x20 || c == 0x7F || CString("/\\:*?\"<>|").Find(c) >= 0;
        name += unfit ? U'_' : c;
    }
    return name.IsEmpty() ? Text(IDS_NEW_PROJECT_NAME) : name;
}
