#pragma once
// Every store that replaces a whole sheet of the project workbook (the working copy) goes
// through here. The new sheet is built whole, rows included, in the scratch workbook
// ("<name>$.xls": the working copy without the sheet, the sheet made again with the same
// columns) in the program's private folder, never beside the working copy; it stays in memory
// meanwhile, is written once, whole, and only then copied over the working copy atomically
// from the bytes written, still in memory, which keeps its mode and owner. Nothing else beside the working copy is touched. A failure on
// the way, a value refused included, is shown once and leaves the working copy exactly as it
// was: it holds the old sheet or the new one, never half of one. A working copy whose name has
// become a link, or another file while the store ran, is not written. The working copy put in
// place opens next from the bytes written, when its file holds exactly them.

#include "datalib/CData.h"
#include "platform/core/CString.h"
#include "platform/core/FileOps.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class HeldWorkbookFile;
class PrivateFolder;

class ProjectSheetStore
{
public:
    // sheet with its "$" ("SeznamM$"). The new sheet takes the columns of that sheet in the
    // workbook columnsFrom; without it, in the working copy itself. Without a sheet the store
    // replaces none and changes only values (SetFirstRowValue).
    explicit ProjectSheetStore(const CString& sheet, const CString& columnsFrom = CString());
    ~ProjectSheetStore();
    ProjectSheetStore(const ProjectSheetStore&) = delete;
    ProjectSheetStore& operator=(const ProjectSheetStore&) = delete;

    // Before Begin: another sheet that should hold this column (a header column of a newer
    // layout). When it has none, the scratch workbook holds it with the column after its last,
    // every other column, row and value as the working copy holds them.
    void AddColumnWhereMissing(const CString& sheet, const CString& column);
    // Makes the scratch workbook with the sheet empty and opens the sheet there for its rows.
    // False when it could not be made (the failing step has shown its message; a missing
    // working copy shows none); the working copy is untouched.
    bool Begin();
    // The new sheet, open in the scratch workbook: rows are added and set through it. A value
    // it refuses stops the store.
    CData& Table() { return m_table; }
    // A value of the first row of another sheet that changes together with the new sheet
    // (the project header's values). False when it was refused; the store then stops.
    bool SetFirstRowValue(const CString& sheet, const CString& column, const CString& text);
    // The same for a figure the program computed, stored by its rule (StoreFigure).
    bool SetFirstRowFigure(const CString& sheet, const CString& column, const char* format, double value);
    // The writer found its rows could not be written whole: the store stops.
    void Refuse() { m_refused = true; }
    // Puts the new sheet in place: nothing refused, the scratch workbook written (the write
    // checked) and renamed over the working copy. False after the message; the working copy
    // is then as it was.
    bool Put();

    // One value of the first row of a sheet of the working copy, stored as a store without a
    // sheet replaced. False after the message; the working copy is then as it was.
    static bool StoreFirstRowValue(const CString& sheet, const CString& column, const CString& text);

private:
    // A value of the first row of another sheet, set by setValue in that sheet opened in the
    // scratch workbook.
    bool SetFirstRow(const CString& sheet, const std::function<bool(CData&)>& setValue);
    bool PutOverWorkingCopy();
    bool BuildScratch(bool& tableOpened);
    bool AddMissingColumns(CData& scratch);
    bool KeepOnlyMissing(const CString& sheet, std::vector<CString>& columns);
    bool AddMissingColumns(CData& scratch, const CString& sheet, const std::vector<CString>& missing);
    bool WriteScratch(CString& cause);
    void Abandon();

    CString m_sheet;
    CString m_columnsFrom;
    CString m_project;
    FileOps::NameIdentity m_projectAtBegin; // the working copy the store read
    std::unique_ptr<PrivateFolder> m_folder; // of the scratch workbook
    CString m_scratch;
    // sheet, the columns it should hold; from Begin on, only those its sheet lacks
    std::vector<std::pair<CString, std::vector<CString>>> m_addedColumns;
    CData m_table;
    std::unique_ptr<HeldWorkbookFile> m_held; // the scratch workbook, in memory until put
    CString m_named;        // the sheet a failure names
    CString m_failureCause; // of a value refused outside the new sheet
    bool m_begun = false;
    bool m_refused = false;
};
