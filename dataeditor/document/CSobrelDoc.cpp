/*
 * Opens one table of a workbook into this document, closes it, runs the save and rename commands
 * and keeps the window title. Opening first looks for other documents of the same file and takes
 * their read-only state, then lists the workbook's tables and either opens the requested one or
 * lets the user pick. Entries that another document already shows carry openMarker, and choosing
 * one brings up that document's window instead of opening it twice. The file's write bits come off
 * once the view has loaded the table and go back on around SaveModified and at close. While a
 * rename is unsaved, storedTableName holds the name the file still has.
 */
#include "dataeditor/document/CSobrelDoc.h"

#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/app/WritingFiles.h"
#include "dataeditor/document/CTableChoiceDlg.h"
#include "dataeditor/document/CTableNameDlg.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/view/CSobrelView.h"
#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NumberText.h"
#include "platform/frame/CDocTemplate.h"
#include "platform/frame/CMDIChildWnd.h"
#include "platform/frame/FrameTexts.h"
#include "platform/ui/CCmdUI.h"

#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>

IMPLEMENT_DYNCREATE(CSobrelDoc, CDocument)

BEGIN_MESSAGE_MAP(CSobrelDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_COMMAND(ID_OPEN_ANOTHER_TABLE, OnOpenAnotherTable)
    ON_UPDATE_COMMAND_UI(ID_OPEN_ANOTHER_TABLE, OnUpdateOpenAnotherTable)
    ON_COMMAND(ID_DELETE_TABLE, OnDeleteTable)
    ON_UPDATE_COMMAND_UI(ID_DELETE_TABLE, OnUpdateDeleteTable)
    ON_COMMAND(ID_RENAME_TABLE, OnRenameTable)
    ON_UPDATE_COMMAND_UI(ID_RENAME_TABLE, OnUpdateRenameTable)
END_MESSAGE_MAP()

namespace
{
// One file, however its path is written (links, "." and ".." resolved).
bool SameFile(const CString& a, const CString& b)
{
    // Equal strings match at once. canonicalFilePath gives an empty string for a file that does
    // not exist, so two missing files match only when their paths are written alike.
    if (a == b)
        return true;
    const QString first = QFileInfo(QString::fromUtf8(LPCTSTR(a))).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(QString::fromUtf8(LPCTSTR(b))).canonicalFilePath();
}

bool IsWritableFile(const CString& path)
{
    struct stat status;
    // stat follows links. Only the owner's write bit counts, whoever runs the program.
    return ::stat(path, &status) == 0 && (status.st_mode & S_IWUSR);
}

// Why the file could not be opened: a link on its way that is not followed is named with its
// owner and the read refused; anything else is told as a file that is no workbook.
CString OpenFailureText(const CString& path)
{
    // Only a link the resolve refuses gets its own text; every other outcome, success included,
    // gets the plain open-failed text.
    const FileOps::ResolvedPath at = FileOps::Resolve(path, FileOps::LastLink::FollowToRead);
    if (at.error == FileOps::ForeignLink)
        return CFileException::LinkRefusalText(at.refusal);
    return LanguageText(IDS_OPEN_FAILED);
}
} // namespace

CSobrelDoc::CSobrelDoc()
{
    // The data layer shows no errors itself; the document reports each failure in its own box.
    data.m_bShowErrors = FALSE;
    openMarker = LanguageText(IDS_OPEN_MARKER);
    markerTableName = LanguageText(IDS_MARKER_TABLE);
    // Without the application object, connectType keeps its default and options stays null.
    if (CSobrelApp* app = SobrelApp())
    {
        connectType = app->excelConnect;
        options = &app->options;
    }
}

CSobrelDoc::~CSobrelDoc() = default;

CSobrelView* CSobrelDoc::View() const
{
    POSITION position = GetFirstViewPosition();
    // Only the first view counts; null when the document has none.
    return position ? dynamic_cast<CSobrelView*>(GetNextView(position)) : nullptr;
}

// "Data" gives "Data$"; "Data$" stays as it is.
CString CSobrelDoc::WithSheetSuffix(const CString& name) { return name.Right(1) == "$" ? name : name + "$"; }

CString CSobrelDoc::WithoutSheetSuffix(const CString& name)
{
    // "Data$" gives "Data"; a name without "$" is returned unchanged.
    return name.Right(1) == "$" ? name.Left(name.GetLength() - 1) : name;
}

// While a file-backed table has an unsaved rename, other documents see the name the file still
// holds, which is the name their table lists show.
CString CSobrelDoc::ShownTableName() const { return fileBacked && nameChanged ? storedTableName : tableName; }

std::vector<CSobrelDoc*> CSobrelDoc::OtherDocuments(const CString& path) const
{
    std::vector<CSobrelDoc*> others;
    CDocTemplate* docTemplate = GetDocTemplate();
    // An unsaved document, with an empty path, has no others.
    if (!docTemplate || path.IsEmpty())
        return others;
    for (POSITION position = docTemplate->GetFirstDocPosition(); position;)
    {
        auto* other = dynamic_cast<CSobrelDoc*>(docTemplate->GetNextDoc(position));
        // SameFile is used, so a path that reaches the file through a link also matches.
        if (other && other != this && !other->filePath.IsEmpty() && SameFile(other->filePath, path))
            others.push_back(other);
    }
    return others;
}

int CSobrelDoc::FindOtherDocument(const CString& path, bool activate)
{
    const std::vector<CSobrelDoc*> others = OtherDocuments(path);
    if (others.empty())
        return 0;
    // The first document found decides both the read-only state and the count returned.
    CSobrelDoc* other = others.front();
    if (activate)
        if (CSobrelView* view = other->View())
            if (auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()))
                frame->MDIActivate();
    readOnly = other->readOnly;
    return other->tableCount;
}

// Builds the list that ChooseTable and OnOpenDocument use. For every sheet "Data$", the range
// "Data" is dropped and the marker table is left out, so tableCount always equals the list's size.
void CSobrelDoc::BuildTableList()
{
    if (!data.IsOpen())
        return;
    tableList.clear();
    for (int i = 0; i < data.m_nTableCount; ++i)
        tableList.push_back(data.m_aTableNames[i]);
    tableCount = data.m_nTableCount;
    sheetCount = 0;
    for (int i = 0; i < int(tableList.size()); ++i)
    {
        const CString entry = tableList[std::size_t(i)];
        if (entry.Right(1) == "$")
        {
            ++sheetCount;
            const CString range = WithoutSheetSuffix(entry);
            for (int j = 0; j < int(tableList.size()); ++j)
                if (j != i && tableList[std::size_t(j)] == range)
                {
                    tableList.erase(tableList.begin() + j);
                    --tableCount;
                    // Erasing below i shifts the current entry down by one. With ["Data", "Data$"]
                    // and i = 1, erasing j = 0 moves "Data$" to 0, so i becomes 0 and the marker
                    // test below still sees "Data$".
                    if (j <= i)
                        --i;
                    break;
                }
        }
        if (i >= 0 && i < int(tableList.size()) && !markerTableName.IsEmpty() &&
            tableList[std::size_t(i)] == markerTableName)
        {
            tableList.erase(tableList.begin() + i);
            --tableCount;
            --i;
        }
    }
    // The tables other documents of this file show are marked, so they can be told apart when
    // choosing.
    for (CSobrelDoc* other : OtherDocuments(filePath))
        for (CString& entry : tableList)
            if (entry == other->ShownTableName())
                entry += openMarker;
}

BOOL CSobrelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (CSobrelView* view = View())
        view->options = options;
    filePath.Empty();
    tableName.Empty();
    tableList.clear();
    tableCount = 0;
    // A new document has no file behind it, so Save asks for a name.
    fileBacked = 0;
    return TRUE;
}

BOOL CSobrelDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    CSobrelApp* app = SobrelApp();
    const CString path = lpszPathName;
    // With activate, an existing window of the same file comes to the front.
    const int others = FindOtherDocument(path, true);
    // Outside "open another table", a file holding a single table would only show that table a
    // second time, so the open is refused and the existing window stays in front.
    if (!app->openingAnotherTable && others == 1)
        return FALSE;
    fileBacked = 0;
    if (!QFileInfo(QString::fromUtf8(LPCTSTR(path))).isReadable())
    {
        AfxMessageBox(FrameTexts::Format(FrameTexts::CannotOpen, path), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    filePath = path;
    fileBacked = 1;
    // When another document of the file exists, FindOtherDocument has already set readOnly.
    if (others == 0)
        readOnly = app->openingAnotherTable ? app->anotherTableReadOnly : !IsWritableFile(path);
    // A workbook that holds the marker table always opens read-only.
    if (!markerTableName.IsEmpty())
    {
        CData marker;
        marker.m_bShowErrors = FALSE;
        if (marker.Open(path, app->excelConnect, 0, 1) && marker.OpenTable(markerTableName, "", 0))
            readOnly = 1;
    }
    if (!readOnly)
        AddToWritingFiles();
    // These are taken before the data is read. Save later compares them to tell another program's
    // change and to find the file the protection goes on.
    m_fileAsSeen = FileSnapshot::Take(path.str());
    m_nameAsSeen = FileOps::IdentityOfName(path);
    m_openedFile = FileThePathLeadsTo(path);
    if (!data.Open(path, connectType, 0, 0))
    {
        AfxMessageBox(OpenFailureText(path), MB_OK | MB_ICONSTOP);
        RemoveFromWritingFiles();
        filePath.Empty();
        connectType.Empty();
        return FALSE;
    }
    BuildTableList();
    // The application's requested table is taken once and cleared, so later opens do not reuse it.
    if (tableName.IsEmpty())
    {
        tableName = app->requestedTable;
        app->requestedTable.Empty();
        // "%n%" picks the n-th listed table: with three tables, "%2%" gives tableList[2]. An index
        // out of range, or one that does not start with a digit, leaves the name as written.
        if (tableName.GetLength() > 1 && tableName.Left(1) == "%" && tableName.Right(1) == "%")
        {
            const CString digits = tableName.Mid(1, tableName.GetLength() - 2);
            if (!digits.IsEmpty() && digits[0] >= '0' && digits[0] <= '9')
            {
                const int n = NumberText::ToInt(std::string(digits));
                if (n >= 0 && n < tableCount)
                    tableName = tableList[std::size_t(n)];
            }
        }
    }
    bool openTable = false;
    if (!tableName.IsEmpty() && data.IsTable(tableName))
    {
        bool shown = false;
        // If another document already shows the named table, tableName becomes its marked entry
        // and nothing opens; the failure path below then activates that document.
        if (others > 0)
            for (int i = int(tableList.size()) - 1; i >= 0; --i)
                if (tableList[std::size_t(i)] == tableName + openMarker)
                {
                    tableName = tableList[std::size_t(i)];
                    shown = true;
                    break;
                }
        openTable = !shown;
    }
    else
        openTable = ChooseTable();
    if (openTable)
    {
        // Protection waits until the view has loaded the table and calls LoadingEnded.
        if (data.OpenTable(tableName, "", 0))
        {
            if (CSobrelView* view = View())
            {
                view->dataSource = &data;
                view->options = options;
            }
            return TRUE;
        }
        CString text;
        text.Format(LanguageText(IDS_OPEN_TABLE_FAILED), LPCTSTR(tableName), LPCTSTR(filePath));
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    }
    // Every path that opens nothing ends here: the data is closed, the writing-files listing is
    // undone and the path is cleared.
    data.Close();
    if (tableName.Find(openMarker) >= 0)
        ActivateDocumentShowing(tableName);
    if (!readOnly)
        RemoveFromWritingFiles();
    filePath.Empty();
    connectType.Empty();
    return FALSE;
}

void CSobrelDoc::ActivateDocumentShowing(const CString& entry)
{
    // The marker and anything after it are cut off, leaving the name the other document shows.
    const CString name = entry.Left(entry.Find(openMarker));
    for (CSobrelDoc* other : OtherDocuments(filePath))
        if (other->ShownTableName() == name)
            if (CSobrelView* view = other->View())
                if (auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()))
                {
                    frame->MDIActivate();
                    return;
                }
}

BOOL CSobrelDoc::ChooseTable()
{
    // Two to four tables use IDS_TABLES_FEW and five or more use IDS_TABLES_MANY. Choosing a
    // marked entry returns false, so nothing opens.
    if (tableCount > 1)
    {
        CString prompt;
        prompt.Format(LanguageText(IDS_CHOOSE_TABLE), tableCount, LPCTSTR(LanguageText(tableCount < 5 ? IDS_TABLES_FEW : IDS_TABLES_MANY)));
        CTableChoiceDlg dialog(tableList, prompt, openMarker);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        tableName = dialog.chosen;
        return tableName.Find(openMarker) < 0;
    }
    if (tableCount == 1)
    {
        // A single table that another document already shows is not opened again; OnOpenDocument
        // activates that document instead.
        const int marker = tableList[0].Find(openMarker);
        if (marker >= 0)
        {
            tableName = tableList[0];
            return FALSE;
        }
        tableName = tableList[0];
        return TRUE;
    }
    // A workbook with no tables is reported and closed.
    AfxMessageBox(LanguageText(IDS_NO_TABLE), MB_OK | MB_ICONSTOP);
    data.Close();
    return FALSE;
}

void CSobrelDoc::LoadingEnded() { ProtectFile(true); }

void CSobrelDoc::SetTitle(LPCTSTR lpszTitle)
{
    CString title = lpszTitle ? lpszTitle : "";
    // "book.xls" with table "Data$" gives "book.xls - Data", followed by the read-only text when
    // readOnly is set.
    if (!tableName.IsEmpty())
        title = title + " - " + WithoutSheetSuffix(tableName);
    if (readOnly)
        title += LanguageText(IDS_READ_ONLY_TITLE);
    CDocument::SetTitle(title);
}

void CSobrelDoc::RefreshTitle()
{
    // The old table part, cut at the first " - ", and the read-only text are taken off so SetTitle
    // can add them afresh.
    CString title = GetTitle();
    const int dash = title.Find(" - ");
    if (dash >= 0)
        title = title.Left(dash);
    const CString readOnlyText = LanguageText(IDS_READ_ONLY_TITLE);
    if (!readOnlyText.IsEmpty() && title.Right(readOnlyText.GetLength()) == readOnlyText)
        title = title.Left(title.GetLength() - readOnlyText.GetLength());
    SetTitle(title);
}

void CSobrelDoc::ProtectFile(bool on)
{
    // Read-only and unsaved documents are never touched.
    if (readOnly || !fileBacked || filePath.IsEmpty())
        return;
    // The mode changes through a descriptor of the very file, never through a link at its name.
    const CString file = m_openedFile.IsEmpty() ? filePath : m_openedFile;
    struct stat status;
    // lstat does not follow a link at the name, so only a regular file that has at least one write
    // bit is changed.
    if (on && ::lstat(file, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0222))
    {
        const FileOps::NameIdentity identity{true, false, std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
        // A mode of 0644 becomes 0444, and 0644 is what comes back when the protection is lifted.
        const mode_t mode = status.st_mode & 07777;
        // Recorded first: a session that ends before it takes the mark off leaves what gives the
        // file its mode back.
        WritingFiles::Mark(filePath, file, mode, identity.device, identity.inode);
        if (FileOps::SetModeOfFile(file, identity, mode & ~mode_t(0222)))
        {
            // The old mode is kept only when the change succeeded, so lifting restores only what
            // this document changed.
            m_modeBeforeProtection = mode;
            m_protectedFile = identity;
            m_protectedPath = file;
        }
    }
    else if (!on && m_modeBeforeProtection)
    {
        FileOps::SetModeOfFile(m_protectedPath, m_protectedFile, m_modeBeforeProtection);
        m_modeBeforeProtection = 0;
    }
}

CString CSobrelDoc::FileThePathLeadsTo(const CString& path)
{
    const std::string whole = path.str();
    const std::size_t slash = whole.rfind('/');
    // "/data/ln/book.xls", where ln leads to /mnt/x, gives "/mnt/x/book.xls". A bare "book.xls" is
    // resolved against "." and "/book.xls" against "/".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string file(resolved);
    std::free(resolved);
    if (file.back() != '/')
        file += '/';
    return CString(file + whole.substr(slash == std::string::npos ? 0 : slash + 1));
}

void CSobrelDoc::AddToWritingFiles() { WritingFiles::Add(filePath); }

void CSobrelDoc::RemoveFromWritingFiles() { WritingFiles::Remove(filePath); }

void CSobrelDoc::OnCloseDocument()
{
    if (!readOnly)
    {
        ProtectFile(false);
        RemoveFromWritingFiles();
    }
    CSobrelApp* app = SobrelApp();
    CDocTemplate* docTemplate = GetDocTemplate();
    bool onlyDocument = false;
    if (docTemplate)
    {
        POSITION position = docTemplate->GetFirstDocPosition();
        // This is the only document when it is the first in the list and no second follows.
        onlyDocument = position && docTemplate->GetNextDoc(position) == this && !position;
    }
    // When the last window is closed outside shutdown, a new empty document replaces it. The test
    // needs View() and the template's list, so it runs before the base close.
    const bool reopen = View() && app && !app->closing && !app->exiting && onlyDocument;
    CDocument::OnCloseDocument();
    if (reopen && docTemplate)
        docTemplate->OpenDocumentFile(nullptr, TRUE);
}

BOOL CSobrelDoc::SaveModified()
{
    if (readOnly)
        return TRUE;
    // The prompt's save may write the file, so the write bits go back on for it and come off again
    // afterwards, whatever the outcome.
    ProtectFile(false);
    const BOOL result = CDocument::SaveModified();
    ProtectFile(true);
    return result;
}

BOOL CSobrelDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // Cleared first so that a name from an earlier save is never taken.
    // GoOnDespiteAnotherProgramsChange fills it when the table went to another file.
    m_savedUnderAnotherName.Empty();
    const BOOL saved = CDocument::DoSave(lpszPathName, bReplace);
    if (saved && bReplace && !m_savedUnderAnotherName.IsEmpty())
        SetPathName(m_savedUnderAnotherName);
    return saved;
}

void CSobrelDoc::OnFileSave()
{
    // An imported or new document has no file of its own, so DoSave(nullptr) asks for a name.
    if (GetPathName().IsEmpty() || !fileBacked)
        DoSave(nullptr, TRUE);
    else
        DoSave(GetPathName(), TRUE);
}

void CSobrelDoc::OnFileSaveAs() { DoSave(nullptr, TRUE); }

void CSobrelDoc::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    CSobrelView* view = View();
    // A grid without columns has nothing to save.
    pCmdUI->Enable(!readOnly && IsModified() && view && view->columnCount > 0);
}

void CSobrelDoc::OnOpenAnotherTable()
{
    CSobrelApp* app = SobrelApp();
    // OnOpenDocument reads these flags during the nested open: the same file opens again, with
    // this document's read-only state. They are reset afterwards.
    app->openingAnotherTable = true;
    app->anotherTableReadOnly = readOnly != 0;
    if (CDocTemplate* docTemplate = GetDocTemplate())
        docTemplate->OpenDocumentFile(filePath, TRUE);
    app->openingAnotherTable = false;
}

void CSobrelDoc::OnUpdateOpenAnotherTable(CCmdUI* pCmdUI) { pCmdUI->Enable(fileBacked && tableCount > 1); }

void CSobrelDoc::OnUpdateDeleteTable(CCmdUI* pCmdUI) { pCmdUI->Enable(!readOnly && fileBacked); }

void CSobrelDoc::OnUpdateRenameTable(CCmdUI* pCmdUI)
{
    CSobrelView* view = View();
    pCmdUI->Enable(!readOnly && view && view->columnCount > 0);
}

void CSobrelDoc::OnRenameTable() { AskNewTableName(); }

bool CSobrelDoc::AskNewTableName()
{
    // The dialog shows the name without "$", and the answer gets it back: "Prices" becomes
    // "Prices$".
    CTableNameDlg dialog(WithoutSheetSuffix(tableName), false);
    if (dialog.DoModal() != IDOK)
        return false;
    const CString previous = tableName;
    // Only the first unsaved rename records the name the file holds; later renames keep it.
    if (fileBacked && !nameChanged)
        storedTableName = tableName;
    tableName = WithSheetSuffix(dialog.name);
    if (CSobrelView* view = View())
        view->PushStep(new CUndoStep(CUndoStep::TableName, view, -1, -1, previous));
    if (fileBacked)
        nameChanged = 1;
    RefreshTitle();
    SetModifiedFlag(TRUE);
    return true;
}

void CSobrelDoc::ApplyTableName(const CString& name, const CString& previous)
{
    // With stored "Data$" after a rename to "New$", undo applies "Data$", which matches the stored
    // name and clears the rename. Redo applies "New$" with previous "Data$", so "Data$" is stored
    // and the rename is marked again.
    if (nameChanged && storedTableName == name)
    {
        storedTableName.Empty();
        nameChanged = 0;
    }
    else if (!nameChanged && fileBacked && name != previous)
    {
        storedTableName = previous;
        nameChanged = 1;
    }
    tableName = name;
    RefreshTitle();
}
