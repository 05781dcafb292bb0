// Saving and deleting the document's table.
#include "dataeditor/document/CSobrelDoc.h"

#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/app/CMainFrame.h"
#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/QuotedExcerpt.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CTableNameDlg.h"
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/view/ColumnTypeCodec.h"
#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/core/OthersLink.h"
#include "platform/core/PrivateFolder.h"
#include "platform/frame/CWinApp.h"
#include "platform/frame/FrameTexts.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
// The engine's error for a name no table may have.
constexpr int kInvalidNameError = 3125;

// A workbook sheet holds 65,536 rows: the header and 65,535 data rows.
constexpr int kMaxDataRows = 65535;

// The new workbook of a save, "<name>$.<ext>", in the program's own scratch folder: it is built
// there and then copied over the file, so that nothing beside the file is removed, reopened or
// written by its name. Empty when the folder could not be made.
CString TemporaryPathFor(const PrivateFolder& scratch, const CString& path)
{
    const QString name = QFileInfo(QString::fromUtf8(LPCTSTR(path))).fileName();
    const int dot = name.lastIndexOf(u'.');
    const QString temporary = dot >= 0 ? name.left(dot) + u'$' + name.mid(dot) : name + u'$';
    return CString(scratch.Path(temporary.toUtf8().constData()).c_str());
}

// Why a file could not be written into the folder of path, from the system's error number of
// the write, else from what the folder's file system says of itself, else the database's text.
// A write refused where another user's link on the catalogue's path led it: the link, its owner,
// the file it leads to and the refusal; empty when no such link is on the way.
CString RefusedBehindAnothersLink(int osError, const CString& path)
{
    const std::optional<FileOps::OthersLink> link = FileOps::LastOthersLink(path, FileOps::LastLink::FollowOwn);
    if (!link)
        return CString();
    CString text;
    text.Format(LanguageText(IDS_CAUSE_LINK_WRITE_REFUSED), link->link.c_str(), FileOps::UserName(link->owner).c_str(),
                link->target.c_str(), std::strerror(osError));
    return text;
}

// backup: what kept the last backup from its names, named where another user's files held both.
CString WriteFailureCause(int osError, const CString& path, const CString& databaseText,
                          const FileOps::BackupRefusal* backup = nullptr)
{
    if (osError == FileOps::OthersBackup && backup && !backup->path.empty())
    {
        CString text;
        text.Format(LanguageText(IDS_CAUSE_OTHERS_BACKUP), backup->path.c_str(), FileOps::UserName(backup->owner).c_str());
        return text;
    }
    const CString folder(QFileInfo(QString::fromUtf8(LPCTSTR(path))).absolutePath().toUtf8().constData());
    switch (osError)
    {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return LanguageText(IDS_CAUSE_DISK_FULL);
    case EACCES:
    case EPERM:
        if (const CString link = RefusedBehindAnothersLink(osError, path); !link.IsEmpty())
            return link;
        return LanguageFormat(IDS_CAUSE_FOLDER_READ_ONLY, folder);
    case EROFS:
        return LanguageFormat(IDS_CAUSE_FOLDER_READ_ONLY, folder);
    case FileOps::ForeignLink:
        // A link on the way that the save does not go through is named with its owner.
        if (FileOps::LastLinkRefusal(path))
            return CFileException::LinkRefusalText(path, false);
        return LanguageText(IDS_CAUSE_NOT_THE_OPENED_FILE);
    case FileOps::ChangedWhileRead:
        return CFileException::ReadFailureText(osError, path);
    default:
        break;
    }
    struct statvfs system;
    if (::statvfs(folder, &system) == 0)
    {
        if (system.f_flag & ST_RDONLY)
            return LanguageFormat(IDS_CAUSE_FOLDER_READ_ONLY, folder);
        if (system.f_bavail == 0)
            return LanguageText(IDS_CAUSE_DISK_FULL);
    }
    if (osError == 0 && !databaseText.IsEmpty())
        return databaseText;
    return LanguageFormat(IDS_CAUSE_SYSTEM, std::strerror(osError));
}

// The message of a write to the catalogue at path that failed, with its cause.
void TellFailure(UINT text, const CString& path, const CString& cause)
{
    CString message;
    message.Format(LanguageText(text), LPCTSTR(path), LPCTSTR(cause));
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
}

// The path with the workbook's extension in place of its own.
CString WorkbookNameBeside(const CString& path)
{
    const QFileInfo info(QString::fromUtf8(LPCTSTR(path)));
    return (info.path() + u'/' + info.completeBaseName() + QStringLiteral(".xls")).toUtf8().constData();
}

// A file with content that is no workbook (an OLE2 container): a database or a text file that a
// table was opened from. A name that holds no regular file (a FIFO put there, a device, a folder)
// is none either, and is never read. An empty file, or no file, is no such file.
bool HoldsOtherThanAWorkbook(const CString& path)
{
    static const unsigned char kContainerMagic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    const int fd = FileOps::OpenRegularForReading(path);
    if (fd < 0)
        return errno == FileOps::NotARegularFile;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
    {
        ::close(fd);
        return false;
    }
    unsigned char head[8] = {};
    const std::size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return read > 0 && (read < sizeof head || std::memcmp(head, kContainerMagic, sizeof head) != 0);
}
} // namespace

bool CSobrelDoc::SaveFailedBecause(const CString& cause, const CString& path, const CString& temporary)
{
    SaveFailed(0, "", temporary);
    TellFailure(IDS_SAVE_FAILED_BECAUSE, path, cause);
    return false;
}

bool CSobrelDoc::GoOnDespiteAnotherProgramsChange(const CString& path, BOOL& saved)
{
    saved = FALSE;
    if (m_fileAsSeen.StillMatches(path.str()))
        return true;
    switch (AfxMessageBox(LanguageFormat(IDS_SAVE_FILE_CHANGED, path), MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON3))
    {
    case IDYES:
        return true;
    case IDNO:
        saved = SaveUnderAnotherName(path);
        return false;
    default:
        return false;
    }
}

BOOL CSobrelDoc::SaveUnderAnotherName(const CString& proposed)
{
    CString other = proposed;
    CWinApp* app = AfxGetApp();
    if (!app || !app->DoPromptFileName(other, FrameTexts::SaveFileTitleId, 0, FALSE, GetDocTemplate()) ||
        !OnSaveDocument(other))
        return FALSE;
    m_savedUnderAnotherName = other;
    return TRUE;
}

void CSobrelDoc::RememberFileAsSaved(const std::vector<CSobrelDoc*>& sharing)
{
    m_fileAsSeen = FileSnapshot::Take(filePath.str());
    m_nameAsSeen = FileOps::IdentityOfName(filePath);
    m_openedFile = FileThePathLeadsTo(filePath);
    for (CSobrelDoc* other : sharing)
    {
        other->m_fileAsSeen = m_fileAsSeen;
        other->m_nameAsSeen = m_nameAsSeen;
        other->m_openedFile = m_openedFile;
    }
}

// A link on the catalogue's path (a folder link another user re-pointed) now leads its name to
// another file than the one opened: that file is another catalogue, not a change of this one.
bool CSobrelDoc::NameLeadsToAnotherFile() const
{
    return !m_openedFile.IsEmpty() && FileOps::Exists(filePath) && FileThePathLeadsTo(filePath) != m_openedFile;
}

// Says where the name leads now and which file was opened, and offers to save under another
// name, the opened file proposed.
BOOL CSobrelDoc::OfferTheOpenedFile()
{
    CString question;
    question.Format(LanguageText(IDS_SAVE_NAME_LEADS_ELSEWHERE), LPCTSTR(filePath),
                    LPCTSTR(FileThePathLeadsTo(filePath)), LPCTSTR(m_openedFile));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return FALSE;
    return SaveUnderAnotherName(m_openedFile);
}

// The catalogue's name has become a link since it was opened or saved (another user may have
// put one there in a shared folder): nothing is written through it.
bool CSobrelDoc::NameBecameALink() const
{
    return FileOps::IdentityOfName(filePath).link && !m_nameAsSeen.link;
}

// The data layer's reason, when it gave one, stands beside the value, its row and its column.
void CSobrelDoc::ValueNotWritten(const CString& text, int row, const CString& column, const CString& reason)
{
    CString message;
    if (reason.IsEmpty())
        message.Format(LanguageText(IDS_SAVE_VALUE_FAILED_AT), LPCTSTR(QuotedExcerpt(text)), row, LPCTSTR(column));
    else
        message.Format(LanguageText(IDS_SAVE_VALUE_FAILED_BECAUSE), LPCTSTR(QuotedExcerpt(text)), row,
                       LPCTSTR(column), LPCTSTR(reason));
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
}

bool CSobrelDoc::SaveFailed(UINT message, const CString& argument, const CString& temporary)
{
    SobrelApp()->ReportProgress(-1, 0, "", false, false);
    data.Close();
    if (!temporary.IsEmpty())
        std::remove(temporary);
    if (message)
        AfxMessageBox(argument.IsEmpty() ? LanguageText(message) : LanguageFormat(message, argument), MB_OK | MB_ICONSTOP);
    return false;
}

BOOL CSobrelDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    const CString path = lpszPathName;
    const bool samePath = fileBacked && path == filePath;
    // The opened file under another name (the name its path now leads to) is still this
    // document's own file.
    const bool ownFile =
        samePath || (fileBacked && !m_openedFile.IsEmpty() && FileThePathLeadsTo(path) == m_openedFile);
    BOOL savedElsewhere = FALSE;
    if (samePath && NameBecameALink())
    {
        TellFailure(IDS_SAVE_FAILED_BECAUSE, path, LanguageText(IDS_CAUSE_NOT_THE_OPENED_FILE));
        return FALSE;
    }
    if (samePath && NameLeadsToAnotherFile())
        return OfferTheOpenedFile();
    if (ownFile && !GoOnDespiteAnotherProgramsChange(path, savedElsewhere))
        return savedElsewhere;
    // The other documents of the file that see it as this one does see it as saved too.
    std::vector<CSobrelDoc*> sharing;
    for (CSobrelDoc* other : OtherDocuments(path))
        if (other->m_fileAsSeen.StillMatches(path.str()))
            sharing.push_back(other);
    if (ownFile)
        ProtectFile(false);
    bool otherThanAWorkbook = false;
    const BOOL saved = [&]() -> BOOL {
        if (FileOps::Exists(path) && FileOps::IsReadOnly(path))
        {
            if (ownFile)
                AfxMessageBox(LanguageFormat(IDS_SAVE_OWN_READONLY, path), MB_OK | MB_ICONINFORMATION);
            else if (!OtherDocuments(path).empty())
                AfxMessageBox(LanguageText(IDS_SAVE_OTHER_OPEN), MB_OK | MB_ICONINFORMATION);
            else
                AfxMessageBox(LanguageFormat(IDS_SAVE_READONLY, path), MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        otherThanAWorkbook = HoldsOtherThanAWorkbook(path);
        if (otherThanAWorkbook)
            return FALSE;
        if (tableName.IsEmpty())
        {
            CTableNameDlg dialog("", true);
            if (dialog.DoModal() != IDOK || dialog.name.IsEmpty())
                return FALSE;
            tableName = dialog.name;
        }
        bool written = WriteTable(path);
        while (!written && OfferRenameOfRefusedName())
            written = WriteTable(path);
        return written ? TRUE : FALSE;
    }();
    if (fileBacked)
        ProtectFile(true);
    if (saved)
        RememberFileAsSaved(sharing);
    // A table is saved as a workbook only: a database or a text file keeps what it holds, and the
    // user is offered another name for the workbook, whose save is one of its own.
    if (otherThanAWorkbook)
        return AfxMessageBox(LanguageFormat(IDS_SAVE_NOT_A_WORKBOOK, path), MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK &&
               SaveUnderAnotherName(WorkbookNameBeside(path));
    return saved;
}

bool CSobrelDoc::WriteTable(const CString& path)
{
    CSobrelApp* app = SobrelApp();
    CSobrelView* view = View();
    CGridCtrl* grid = view ? view->Grid() : nullptr;
    if (!grid)
        return false;
    const int firstRow = view->fixedRows;
    const int firstColumn = view->fixedColumns;
    const int rows = view->rowCount;
    const int columns = view->columnCount;
    if (columns > kMaxSheetColumns)
    {
        CString text;
        text.Format(LanguageText(IDS_SAVE_TOO_MANY_COLUMNS), columns);
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return false;
    }
    app->ReportProgress(0, firstRow + rows, LanguageText(IDS_SAVE_PREPARING), true, false);
    const PrivateFolder scratch;
    const CString temporary = TemporaryPathFor(scratch, path);
    if (!scratch.Made())
        return SaveFailedBecause(WriteFailureCause(scratch.Error(), path, ""), path, temporary);

    const bool targetExists = FileOps::Exists(path);
    const CString previousTableName = tableName;
    errno = 0;
    if (targetExists)
    {
        // The workbook is copied whole and only this table is made anew: the other sheets keep
        // their heads, names and cells as they are.
        if (!CopyFile(path, temporary, FALSE) || ::chmod(temporary, S_IRUSR | S_IWUSR) != 0 ||
            !data.Open(temporary, connectType, 0, 0))
            return SaveFailedBecause(WriteFailureCause(errno, path, data.GetErrorText()), path, temporary);
        CString name = tableName;
        if (path != filePath || !fileBacked)
        {
            name = WithSheetSuffix(tableName);
            if (data.IsTable(name) && AfxMessageBox(LanguageFormat(IDS_SAVE_REPLACE_TABLE, name),
                                                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                return SaveFailed(0, "", temporary);
        }
        const CString leftOut = (path == filePath && nameChanged) ? storedTableName : name;
        if (data.IsTable(leftOut) && !data.DeleteTable(leftOut))
            return SaveFailedBecause(data.GetErrorText(), path, temporary);
        tableName = name;
    }
    else if (!data.Create(temporary, connectType))
        return SaveFailedBecause(WriteFailureCause(errno, path, data.GetErrorText()), path, temporary);

    if (rows > kMaxDataRows)
    {
        tableName = previousTableName;
        return SaveFailed(IDS_SAVE_ADD_ROW_FAILED, "", temporary);
    }
    // A date cell's serial as read goes as it is only into a workbook that counts its dates as
    // the one it was read from; into another the date goes, which that workbook counts anew.
    const CString serialsKept =
        !view->serialsOf.IsEmpty() && data.GetDateSystem() == (view->serialsOf1904 ? 1904 : 1900) ? view->serialsOf
                                                                                                 : CString();
    const int guessRows = options ? options->dataGuessRows : 8;
    std::vector<int> sizes(std::size_t(columns), 0);
    std::vector<int> types(std::size_t(columns), 10);
    for (int c = 0; c < columns; ++c)
    {
        std::shared_ptr<CColumnInfo> info = view->ColumnInfo(firstColumn + c);
        int type = info ? info->type : 10;
        int size = info ? info->size : 255;
        if (type == 10 || type == 12)
        {
            size = 1;
            int longest = 0;
            for (int r = 0; r < rows; ++r)
            {
                longest = std::max(longest, int(view->GetDataText(firstRow + r, firstColumn + c).GetLength()));
                if (r < guessRows)
                    size = std::max(size, longest);
                if (longest > 255)
                {
                    type = 12;
                    break;
                }
            }
            if (longest <= 255 && type == 12)
            {
                type = 10;
                size = 255;
            }
            if (info)
            {
                info->type = type;
                info->size = size;
            }
        }
        types[std::size_t(c)] = type;
        sizes[std::size_t(c)] = size;
        const CString name = grid->GetItemText(0, firstColumn + c);
        data.AddColBeforeCreateTable(info ? info->HeadToSave(name) : name, type, size, info ? info->decimals : -2);
    }
    m_refusedNameReason.Empty();
    if (!data.CreateTable(WithoutSheetSuffix(tableName)))
    {
        tableName = previousTableName;
        if (data.GetErrorCode() == kInvalidNameError)
        {
            m_refusedNameReason = data.GetErrorText();
            return SaveFailed(0, "", temporary);
        }
        return SaveFailedBecause(data.GetErrorText(), path, temporary);
    }
    CString writing;
    writing.Format(LanguageText(IDS_SAVE_WRITING), LPCTSTR(tableName), LPCTSTR(path));
    app->ReportProgress(0, firstRow + rows, writing, true, false);
    data.ClearError();
    for (int r = 0; r < rows; ++r)
    {
        if (!data.AddRow())
        {
            tableName = previousTableName;
            return SaveFailed(IDS_SAVE_ADD_ROW_FAILED, "", temporary);
        }
        for (int c = 0; c < columns; ++c)
        {
            CSobrelView::SavedCell cell = view->CellToSave(firstRow + r, firstColumn + c, serialsKept);
            if (r == 0 && types[std::size_t(c)] == 12 && sizes[std::size_t(c)] < 256)
            {
                sizes[std::size_t(c)] = 256;
                while (cell.text.GetLength() < 256)
                    cell.text += ' ';
            }
            if (!WriteCell(c, r, cell))
            {
                tableName = previousTableName;
                const CString reason = data.GetErrorText();
                SaveFailed(0, "", temporary);
                ValueNotWritten(cell.text, r + 1, grid->GetItemText(0, firstColumn + c), reason);
                return false;
            }
        }
        if ((r & 255) == 0)
            app->ReportProgress(firstRow + r + 1, firstRow + rows, "", true, false);
    }
    data.CloseTable();
    WriteColumnTypes(*view);
    errno = 0;
    if (!data.Flush())
    {
        const int osError = errno;
        tableName = previousTableName;
        return SaveFailedBecause(WriteFailureCause(osError, path, data.GetErrorText()), path, temporary);
    }
    tableName = WithSheetSuffix(tableName);
    BuildTableList();
    data.Close();
    errno = 0;
    if (!ReplaceFile(temporary, path))
    {
        const int osError = errno;
        tableName = previousTableName;
        return SaveFailedBecause(WriteFailureCause(osError, path, "", &m_backupRefusal), path, temporary);
    }
    const bool otherPath = path != filePath;
    if (!fileBacked || otherPath)
    {
        if (!readOnly && fileBacked && otherPath)
        {
            ProtectFile(false);
            RemoveFromWritingFiles();
        }
        filePath = path;
        m_openedFile = FileThePathLeadsTo(path);
        if (otherPath && readOnly)
            readOnly = 0;
        AddToWritingFiles();
        m_modeBeforeProtection = 0;
    }
    nameChanged = 0;
    storedTableName.Empty();
    fileBacked = 1;
    view->MarkJournalSaved();
    SetModifiedFlag(FALSE);
    app->ReportProgress(-1, 0, "", false, false);
    return true;
}

bool CSobrelDoc::WriteCell(int column, int row, const CSobrelView::SavedCell& cell)
{
    using Road = CSobrelView::SavedCell::Road;
    const int written = cell.road == Road::Text    ? data.SetStringValue(column, cell.text, row)
                        : cell.road == Road::Value ? data.SetValue(column, cell.value, row)
                        : cell.road == Road::Error ? data.SetStoredError(column, int(cell.value.scode), row)
                                                   : data.SetStoredValue(column, cell.value, row);
    return written && (!cell.hasFormat || data.SetFormat(column, cell.format, row));
}

namespace
{
bool IsTypeText(const CString& text)
{
    int decimals = -2;
    return ColumnTypeCodec::Decode(text, decimals) != -1;
}

// Whether a type text of the information table already says what the column is (a text and a
// memo column are one kind: the save chooses between them by the texts' lengths).
bool TypeTextFits(const CString& text, const CColumnInfo& info)
{
    int decimals = -2;
    const int type = ColumnTypeCodec::Decode(text, decimals);
    const auto isText = [](int t) { return t == 10 || t == 12; };
    if (isText(type) && isText(info.type))
        return true;
    return type == info.type && (decimals == -2 || decimals == info.decimals);
}
} // namespace

// A retyped column: the information table's type row (its second row) takes the column's type,
// so that the table opens again as it was saved. A column the table gives no type keeps none.
void CSobrelDoc::WriteColumnTypes(CSobrelView& view)
{
    const CString infoName = view.InformationTableName(tableName);
    if (!data.IsTable(infoName) || !data.OpenTable(infoName, "", 0))
        return;
    CGridCtrl* grid = view.Grid();
    for (int c = view.fixedColumns; c < view.fixedColumns + view.columnCount && data.m_nRecordCount > 1; ++c)
    {
        std::shared_ptr<CColumnInfo> info = view.ColumnInfo(c);
        const int column = data.GetColIndex(grid->GetItemText(0, c), 0);
        CString text;
        if (!info || column < 0 || !data.GetStringValue(column, text, 1, -3) || !IsTypeText(text) ||
            TypeTextFits(text, *info))
            continue;
        data.SetStringValue(column, ColumnTypeCodec::Encode(info->type, info->decimals, true), 1);
    }
    data.CloseTable();
}

bool CSobrelDoc::OfferRenameOfRefusedName()
{
    if (m_refusedNameReason.IsEmpty())
        return false;
    CString question;
    question.Format(LanguageText(IDS_SAVE_TABLE_NAME_REFUSED), LPCTSTR(QuotedExcerpt(WithoutSheetSuffix(tableName))),
                    LPCTSTR(m_refusedNameReason));
    m_refusedNameReason.Empty();
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES && AskNewTableName();
}

// The name is resolved once, links followed as a write follows them: the old file is kept as
// its backup beside itself when the options ask for it (where its owner may write, whatever link
// led to it), then the new workbook is copied over that very file, which keeps its mode and
// owner. False with errno set when either failed.
bool CSobrelDoc::ReplaceFile(const CString& temporary, const CString& path)
{
    const FileOps::ResolvedPath target = FileOps::Resolve(path, FileOps::LastLink::FollowOwn);
    int error = 0;
    m_backupRefusal = {};
    const bool backedUp = !(options && options->backup && target && target.exists) ||
                          FileOps::KeepBackupBeside(target, &m_backupRefusal, &error);
    if (backedUp &&
        FileOps::CopyAtomically(FileOps::ResolveAsGiven(temporary, FileOps::LastLink::FollowToRead), target, &error))
        return true;
    errno = error;
    return false;
}

// The table's file goes with its only table: renamed to its backup's name where backups are
// kept. Either acts only while the name still is the file opened, through its folder resolved
// once; what another user keeps at the backup's name stays. 0, or the system's error.
int CSobrelDoc::RemoveFileOfOnlyTable()
{
    const bool kept = options && options->backup;
    m_backupRefusal = {};
    errno = 0;
    if (!(kept ? FileOps::RenameToBackupIfStill(filePath, m_nameAsSeen, &m_backupRefusal)
               : FileOps::RemoveFileIfStill(filePath, m_nameAsSeen)))
        return errno ? errno : EIO;
    return 0;
}

void CSobrelDoc::OnDeleteTable()
{
    if (AfxMessageBox(LanguageText(IDS_DELETE_TABLE_ASK), MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) != IDYES)
        return;
    // What another user or program put at the catalogue's name since it was opened is neither
    // deleted nor rewritten in its place.
    if (FileOps::IdentityOfName(filePath) != m_nameAsSeen)
    {
        TellFailure(IDS_DELETE_TABLE_FAILED, filePath, LanguageText(IDS_CAUSE_NOT_THE_OPENED_FILE));
        return;
    }
    if (nameChanged)
        tableName = storedTableName;
    ProtectFile(false);
    if (sheetCount == 1)
    {
        if (const int error = RemoveFileOfOnlyTable(); error != 0)
        {
            ProtectFile(true);
            TellFailure(IDS_DELETE_TABLE_FAILED, filePath, WriteFailureCause(error, filePath, "", &m_backupRefusal));
            return;
        }
        RemoveFromWritingFiles();
        readOnly = 1;
    }
    else
    {
        if (CMainFrame* frame = SobrelMainFrame())
            frame->SetMessageText(LanguageText(IDS_DELETE_TABLE_STATUS));
        // The other documents of the file that see it as this one does see the new file too.
        std::vector<CSobrelDoc*> sharing;
        for (CSobrelDoc* other : OtherDocuments(filePath))
            if (other->m_fileAsSeen.StillMatches(filePath.str()))
                sharing.push_back(other);
        const PrivateFolder scratch;
        const CString companion = TemporaryPathFor(scratch, filePath);
        const bool copied = scratch.Made() && data.Open(filePath, connectType, 0, 0) &&
                            data.Copy(companion, data.GetTableIndex(tableName)) != 0;
        data.Close();
        if (!copied || !ReplaceFile(companion, filePath))
        {
            ProtectFile(true);
            AfxMessageBox(LanguageFormat(IDS_SAVE_COPY_FAILED, filePath), MB_OK | MB_ICONSTOP);
            return;
        }
        ProtectFile(true);
        RememberFileAsSaved(sharing);
        if (CMainFrame* frame = SobrelMainFrame())
            frame->SetMessageText("");
    }
    SetModifiedFlag(FALSE);
    OnCloseDocument();
}
