#include "common/ProjectSheetStore.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectFiles.h"
#include "common/RecreateProjectSheet.h"
#include "common/StoredFigure.h"
#include "datalib/HeldWorkbookFile.h"
#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PrivateFolder.h"
#include "platform/core/WinTypes.h"

#include <cstring>

namespace
{
bool Fail(UINT textId, const CString& path)
{
    ShowWorkbookProblem(textId, path, MB_ICONEXCLAMATION);
    return false;
}

void ShowStoreFailure(const CString& sheet, const CString& project, const CString& cause)
{
    CString format;
    format.LoadString(IDS_STORE_FAILED);
    CString text;
    text.Format(format, StripSheetSuffix(sheet).GetString(), project.GetString());
    if (!cause.IsEmpty())
        text += "\n" + cause;
    CString caption = AppSettings::Get().ErrorCaption();
    if (caption.IsEmpty())
        caption.LoadString(IDS_CAPTION_ERROR);
    MessageBox(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

ProjectSheetStore::ProjectSheetStore(const CString& sheet, const CString& columnsFrom)
    : m_sheet(sheet), m_columnsFrom(columnsFrom), m_named(sheet)
{
}

ProjectSheetStore::~ProjectSheetStore()
{
    if (m_begun)
        Abandon();
}

bool ProjectSheetStore::Begin()
{
    m_project = AppSettings::Get().CurrentProjectPath();
    if (!FileOps::Exists(m_project))
        return Fail(IDS_FILE_PROBLEM, m_project);
    if (!ProjectFiles::StillAsOpened(m_project, false))
        return false;
    m_projectAtBegin = FileOps::IdentityOfName(m_project);
    m_folder = std::make_unique<PrivateFolder>();
    if (!m_folder->Made())
    {
        ShowStoreFailure(m_named, m_project, CString(std::strerror(m_folder->Error())));
        m_folder.reset();
        return false;
    }
    m_scratch = ProjectFiles::ScratchOf(*m_folder, m_project);
    m_held = std::make_unique<HeldWorkbookFile>(m_scratch);
    bool tableOpened = true;
    if (!BuildScratch(tableOpened))
    {
        m_table.Close();
        m_held.reset();
        m_folder.reset();
        if (!tableOpened && m_sheet.IsEmpty())
            ShowWorkbookProblem(IDS_FILE_PROBLEM, m_scratch, MB_ICONEXCLAMATION);
        return false;
    }
    // A refused value is gathered and reported once, with its cause, when the sheet is put.
    m_table.m_bShowErrors = 0;
    m_table.ClearError();
    m_refused = false;
    m_begun = true;
    return true;
}

bool ProjectSheetStore::SetFirstRowValue(const CString& sheet, const CString& column, const CString& text)
{
    return SetFirstRow(sheet, [&](CData& other) { return other.SetStringValue(column, text, 0, 0) != 0; });
}

bool ProjectSheetStore::SetFirstRowFigure(const CString& sheet, const CString& column, const char* format, double value)
{
    return SetFirstRow(sheet, [&](CData& other) {
        const int col = other.GetColIndex(column, 0);
        return col >= 0 && StoreFigure(other, col, format, value, 0) != 0;
    });
}

bool ProjectSheetStore::SetFirstRow(const CString& sheet, const std::function<bool(CData&)>& setValue)
{
    if (!m_begun)
        return false;
    CData other;
    other.m_bShowErrors = 0;
    const bool set = other.Open(m_scratch, "Excel 8.0", 0, 0) && other.OpenTable(sheet, "", 0) &&
                     other.m_nRecordCount > 0 && setValue(other);
    if (!set)
    {
        m_refused = true;
        m_failureCause = other.GetErrorText();
    }
    if (m_named.IsEmpty())
        m_named = sheet;
    other.CloseTable();
    other.Close();
    return set;
}

bool ProjectSheetStore::Put()
{
    if (!m_begun)
        return false;
    CString cause;
    bool written = !m_refused && m_table.GetErrorCode() == 0;
    if (!written)
        cause = m_table.GetErrorCode() != 0 ? m_table.GetErrorText() : m_failureCause;
    else if (!m_table.Flush())
    {
        written = false;
        cause = m_table.GetErrorText();
    }
    if (!written)
    {
        Abandon();
        ShowStoreFailure(m_named, m_project, cause);
        return false;
    }
    m_table.CloseTable();
    m_table.Close();
    m_begun = false;
    if (!WriteScratch(cause))
    {
        m_folder.reset();
        ShowStoreFailure(m_named, m_project, cause);
        return false;
    }
    return PutOverWorkingCopy();
}

// The scratch workbook copied over the working copy as every save replaces a file, so that it
// keeps its mode and owner; only over the file the store read: a name that has become a link or
// another file meanwhile is not written.
bool ProjectSheetStore::PutOverWorkingCopy()
{
    const bool same = FileOps::IdentityOfName(m_project) == m_projectAtBegin;
    int error = 0;
    const bool put = same && HeldWorkbookFile::PutOver(m_scratch, m_project, &error);
    m_folder.reset();
    if (!same)
        ProjectFiles::ShowNotAsOpened(m_project);
    else if (!put)
        ShowStoreFailure(m_named, m_project, CFileException::WriteFailureText(error, m_project));
    return put;
}

// The scratch workbook from memory into its file, whole; false with the cause when it could
// not be written.
bool ProjectSheetStore::WriteScratch(CString& cause)
{
    const bool written = m_held->Write(cause);
    m_held.reset();
    return written;
}

// A store that replaces no sheet: the whole working copy in the scratch workbook, the value
// set there, put in place as any store.
bool ProjectSheetStore::StoreFirstRowValue(const CString& sheet, const CString& column, const CString& text)
{
    ProjectSheetStore store{CString()};
    store.m_named = sheet;
    return store.Begin() && store.SetFirstRowValue(sheet, column, text) && store.Put();
}

// The working copy without the sheet, then the sheet made empty with its columns, in one copy;
// the new sheet (or the whole scratch workbook) is opened in it before it is written, as it
// would be read from its file: each table's types are those of its cells, the new sheet's
// those of a sheet without rows, as every store has always written its texts.
bool ProjectSheetStore::BuildScratch(bool& tableOpened)
{
    CData rebuilt;
    if (!rebuilt.Open(m_project, "Excel 8.0", 0, 0))
        return Fail(IDS_FILE_PROBLEM, m_project);
    // A sheet made again with the columns it lacks is left out of the copy; the new sheet too.
    std::vector<int> leftOut;
    for (auto& [sheet, columns] : m_addedColumns)
    {
        if (!KeepOnlyMissing(sheet, columns))
        {
            rebuilt.Close();
            return false;
        }
        if (!columns.empty())
            leftOut.push_back(rebuilt.GetTableIndex(sheet));
    }
    if (!m_sheet.IsEmpty())
        leftOut.push_back(rebuilt.GetTableIndex(m_sheet));
    CData columns;
    bool columnsRead = true;
    CString createCause;
    bool columnsAdded = true;
    const auto completeScratch = [&](CData& target)
    {
        columnsAdded = AddMissingColumns(target);
        if (!columnsAdded)
            return false;
        if (!m_sheet.IsEmpty())
        {
            columnsRead =
                OpenWorkbookTable(columns, m_columnsFrom.IsEmpty() ? m_project : m_columnsFrom, m_sheet, "") == 0;
            if (!columnsRead)
                return false;
            const bool created = CreateTableColumns(columns, target, m_sheet) != 0;
            target.CloseTable();
            if (!created)
            {
                createCause = target.GetErrorText();
                return false;
            }
        }
        target.SettleAsWritten();
        tableOpened = m_sheet.IsEmpty() ? m_table.Open(m_scratch, "Excel 8.0", 0, 0) != 0
                                        : OpenWorkbookTable(m_table, m_scratch, m_sheet, "") == 0;
        return tableOpened;
    };
    const int copied = rebuilt.Copy(m_scratch, leftOut, completeScratch);
    const CString copyCause = createCause.IsEmpty() ? rebuilt.GetErrorText() : createCause;
    columns.CloseTable();
    columns.Close();
    rebuilt.Close();
    // A sheet whose columns or new table did not open, or that did not take its added column, has
    // shown its message.
    if (!copied && columnsRead && tableOpened && columnsAdded)
        ShowStoreFailure(m_named, m_project, copyCause);
    return copied != 0;
}

void ProjectSheetStore::AddColumnWhereMissing(const CString& sheet, const CString& column)
{
    for (auto& [named, columns] : m_addedColumns)
        if (named == sheet)
        {
            columns.push_back(column);
            return;
        }
    m_addedColumns.push_back({sheet, {column}});
}

bool ProjectSheetStore::AddMissingColumns(CData& scratch)
{
    for (const auto& [sheet, columns] : m_addedColumns)
        if (!AddMissingColumns(scratch, sheet, columns))
            return false;
    return true;
}

// Of the columns a sheet should hold, those the working copy's sheet lacks. False after the
// message when the sheet could not be read.
bool ProjectSheetStore::KeepOnlyMissing(const CString& sheet, std::vector<CString>& columns)
{
    CData source;
    source.m_bShowErrors = 0;
    const bool opened = source.Open(m_project, "Excel 8.0", 0, 1) && source.OpenTable(sheet, "", 0);
    if (opened)
        std::erase_if(columns, [&source](const CString& column) { return source.GetColIndex(column, 0) >= 0; });
    else
        ShowStoreFailure(sheet, m_project, source.GetErrorText());
    source.CloseTable();
    source.Close();
    return opened;
}

// The sheet made again in the scratch workbook (the copy left it out) from the working copy's,
// its rows copied as the file holds them, with the columns it lacks after its last; a sheet that
// lacks none was copied whole.
bool ProjectSheetStore::AddMissingColumns(CData& scratch, const CString& sheet, const std::vector<CString>& missing)
{
    if (missing.empty())
        return true;
    CData source;
    source.m_bShowErrors = 0;
    const int showErrors = scratch.m_bShowErrors;
    scratch.m_bShowErrors = 0;
    scratch.ClearError();
    const bool added = source.Open(m_project, "Excel 8.0", 0, 1) && source.OpenTable(sheet, "", 0) &&
                       source.CopyTable(m_scratch, source.GetTableIndex(sheet), &scratch, missing);
    if (!added)
        ShowStoreFailure(sheet, m_project,
                         scratch.GetErrorCode() != 0 ? scratch.GetErrorText() : source.GetErrorText());
    scratch.m_bShowErrors = showErrors;
    source.CloseTable();
    source.Close();
    return added;
}

// Nothing of an unfinished store stays: the scratch workbook goes with what was written in it.
void ProjectSheetStore::Abandon()
{
    m_table.CloseTable();
    m_table.Close();
    m_held.reset();
    m_folder.reset();
    m_begun = false;
}
