#pragma once
// The window of a document: its table in a grid, one row a record, one column a field, with
// the column descriptions, the undo journal and the view operations that insert and delete
// rows and columns.

#include "dataeditor/grid/ColumnNumberFormat.h"
#include "platform/core/COleDateTime.h"
#include "platform/core/COleVariant.h"
#include "platform/frame/CView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CColumnInfo;
class CData;
class COleDataObject;
class COleVariant;
class CSobrelGrid;
class CSobrelDoc;
class CSobrelOptions;
class CTableExport;
class CUndoStep;
class KeptCell;
namespace jet
{
struct StoredCell;
}

class CSobrelView : public CView
{
    DECLARE_DYNCREATE(CSobrelView)

public:
    CSobrelView();
    ~CSobrelView() override;

    CSobrelDoc* Document() const;
    CSobrelGrid* Grid() const { return m_grid.get(); }
    // With no column, the picture of an empty table in the middle (the grid paints the rest).
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    // The grid is offered a command first (its clipboard commands), then the view and document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // The editing tool bar is shown for a writable table and hidden for a read-only one.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    // Loads the data source's open table (with its information table) into the grid, then
    // closes the data source and tells the document that loading ended.
    void LoadTable();
    // A column as the loading fills it: its description, the form of its numbers and the draw
    // format of its cells, each taken once.
    struct LoadedColumn
    {
        const CColumnInfo* info;
        ColumnNumberFormat numbers;
        UINT format;
    };
    // A value as read from a file into a cell: a number (a text that reads whole as one, with
    // "." or "," before its decimals) of a numeric column in the column's form and the
    // settings' separators, a real's value kept with every digit for the file; a Boolean in the
    // language's words; anything else as read.
    void SetReadCell(int row, int col, const CString& text, bool number);
    // A number read into a cell of a number column, as SetReadCell puts the text of it, without
    // the detour through the text; an infinity or a NaN, which no cell can hold, shows a mark
    // that no save takes; false (nothing set) for a value that is no number.
    // The column is one of the loading's LoadedColumn.
    bool SetReadNumber(int row, int col, const LoadedColumn& column, CData& data, COleVariant& value,
                       char decimalPoint);
    // A date read into a cell: the date with its time of day; a value that text does not give
    // back exactly (a fraction of a second) is kept as read for the file.
    void SetReadDate(int row, int col, DATE date, UINT format);
    // A date column of a workbook: each date cell keeps the serial the workbook holds (serials) where
    // its date (dates, NaN for a cell that holds none) or its text does not give that serial back.
    // Rows before `from` are left as they are.
    void KeepSerials(int c, const std::vector<CString>& serials, const std::vector<double>& dates,
                     std::size_t from = 0);
    // A date cell's serial (none where it was not read as a number; serialText: its text as read,
    // empty for a number's shortest text).
    void KeepSerial(int row, int col, double date, std::optional<double> serial, const CString& serialText);
    // A date cell's serial as the workbook stores it.
    void KeepSerialOf(int row, int col, double date, const jet::StoredCell& stored);
    // The value of table row r, column c as the loading puts it into its cell.
    void SetLoadedCell(int r, int c, const LoadedColumn& column, CData& data, COleVariant& value, char decimalPoint);
    // A workbook column's cells as the file holds them, after the loading put in their values: a
    // cell not of its column's kind (a text among numbers, a number among texts or Booleans, a
    // number not shown as a date among dates, an amount the currency does not hold) shows as it is
    // and keeps its kind and value for the file; a cell that the save would show in another number
    // format keeps its own. See KeptCell. The date cells of a date column (dates, as KeepSerials
    // takes them) keep their serials in the same pass.
    void KeepStoredCells(int c, const LoadedColumn& column, CData& data, char decimalPoint,
                         const std::vector<double>& dates);
    // A stored cell that keeps more than its value (kept: its kind and whether it keeps its format).
    void KeepStoredCell(int row, int col, const LoadedColumn& column, const jet::StoredCell& stored,
                        KeptCell kept, char decimalPoint);
    // A field of a text read or pasted into a cell of a number, date or yes/no column that its
    // column does not take (a text among numbers, an amount the currency does not hold, a
    // fraction in a whole-number column, anything but a yes or a no) shows as it was read and
    // keeps its own kind (an error's text as that error) and value for the file, as an unedited
    // cell of a workbook does.
    void KeepFieldAsRead(int row, int col, const CString& text);
    // A text the user gave a yes/no cell (typed, filled, a formula's result) that is no yes or no
    // (YesNoOf) is kept as given, of its own kind, as the import and the paste keep it: never
    // made a no.
    void KeepOtherThanYesOrNo(int row, int col, const CString& text);
    // What a text means in a yes/no column: yes or no for the grid's texts of them ("Ano",
    // "Ne", any case), "1", "0", "true" and "false"; nothing for any other text.
    std::optional<bool> YesNoOf(const CString& text) const;
    // The column's type holds the number as it is: a whole number of its range, a single's
    // value, an amount in ten-thousandths within the currency's range, any number of a double.
    static bool TypeHoldsNumber(int type, double number);
    // Reads the column information table "<table>Info$" of the data source.
    void ReadInformationTable(const CString& tableName);

    // Column descriptions, by grid column (null for the fixed column).
    std::shared_ptr<CColumnInfo> ColumnInfo(int gridColumn) const;
    void SetColumnInfo(int gridColumn, std::shared_ptr<CColumnInfo> info);

    // The operations through which commands and undo steps change the table's shape.
    void InsertColumn(int index, const CString& header, std::shared_ptr<CColumnInfo> info);
    void DeleteColumn(int index);
    void InsertRow(int index);
    void DeleteRow(int index);
    // As InsertRow or DeleteRow of index count times, the rows below moved and numbered once.
    void InsertRows(int index, int count);
    void DeleteRows(int index, int count);
    void MoveRow(int from, int to);
    void MoveColumn(int from, int to);
    // Orders rows first ... first + count - 1 by the numbers in column 0.
    void SortRowsByNumber(int first, int count);
    void RenumberRows(int from);

    // The row-format column (-1 when there is none) and the re-application of the row formats.
    int FormatColumn() const;
    void ApplyRowFormats();
    // Sets a row's format text and applies it to the row's cells (an empty text, or a page
    // break alone, gives the row the grid's colours and font).
    void SetRowFormat(int row, const CString& text);
    // The format copied by command 49148, shared by every table window.
    static CString rowFormatClipboard;
    bool formatColumnShown = false;

    // The transfer options dialog for a block about to be pasted from data (the clipboard or a
    // drop); its choices become the grid's paste options. False when the user cancels.
    bool AskPasteOptions(COleDataObject* data);

    // The journal: pushing drops the steps after the position, appends and marks the document.
    void PushStep(CUndoStep* step);
    const std::vector<std::unique_ptr<CUndoStep>>& Journal() const { return m_journal; }
    int JournalPosition() const { return m_position; }
    // The table as it is now is what the file holds (after a save): undoing or redoing away
    // from this position makes the document modified again, coming back makes it unmodified.
    void MarkJournalSaved() { m_savedPosition = m_position; }
    // What the file holds is no state of the journal (an imported table not yet saved).
    void ForgetJournalSaved() { m_savedPosition = kNoSavedPosition; }

    // Export (command 49092): the save dialog, then the writer of the chosen type; with the
    // option on, the written files are opened afterwards.
    void OnExport();
    // The delimited text of the grid; an empty separator is asked for (Cancel writes nothing
    // and gives an empty separator). The separator used, empty when nothing was written.
    CString WriteText(const CString& path, const CString& separator);
    bool WriteHtml(const CString& path);
    bool WriteWorkbook(const CString& path);
    std::vector<CString> exportedFiles;
    bool editing = false;

    // Undo back to the previous group mark (a group whole); redo one step or group.
    void Undo();
    void Redo();
    // The journal dialog's entries: a group is one entry, the current state a marker (step -1).
    struct JournalEntry
    {
        CString text;
        int step;
    };
    std::vector<JournalEntry> JournalEntries(int& current) const;
    // Undoes or redoes until the journal position is the target.
    void GoToStep(int target);
    // Each undo or redo suspends the grid's drawing around itself (off while a replay runs).
    bool redrawEachStep = true;
    // Cells marked by a search (or by the marking of switched-off rows).
    bool found = false;
    void ClearFoundMarks();
    bool Writable() const;

    // A selected range with four valid bounds in order.
    bool ValidSelection() const;
    // The rows (columns) of the selected range that hold a selected cell.
    std::vector<int> SelectedRows() const;
    std::vector<int> SelectedColumns() const;
    // Sets a cell's text in its column's form and journals its old text.
    void SetCellText(int row, int col, const CString& text);
    // Sets a value the user gave a cell (Fill) as typed values are set, and journals its old text.
    // held: the text as a text cell holds it (with its NULs), when it shows value.
    void SetCellValue(int row, int col, const CString& value, const CString* held = nullptr);
    // Moves the rows holding selected cells (how: the command id of the move).
    void MoveSelectedRows(int how);
    bool frozen = false;
    // Whole rows are selected (command 49087).
    bool rowSelectionMode = false;

    // The grid's edit notifications: the text before the edit, then its journal step.
    void BeginCellEdit(int row, int col);
    void EndCellEdit(int row, int col);
    // The text typed into a cell (or chosen from its list): one the column cannot take is
    // refused naming the column (false).
    bool AcceptEditedValue(int row, int col, CString& text);
    // The rule of a number or date column for every road into it (typing, the list of values,
    // Fill, paste, drop, replace, formula, a column retyped). A number column takes a number:
    // blanks, no-break spaces and the thousands separator read as grouping and go, and what is
    // left has a digit before any exponent and one in it, fits the column's type as the save
    // writes it, and is whole in a whole-number column. A date column takes a date, never a
    // bare number. A text holding a control character (a NUL, a tab) inside is neither. False
    // for a text the column cannot take; an empty text and texts of other columns pass.
    bool TakeValue(int col, CString& text) const;
    // The same rule for a column of this description.
    bool TakeValueAs(const CColumnInfo* info, CString& text) const;
    // What a paste takes into the column: what TakeValue takes, and in a currency column also an
    // amount the currency does not hold (of more decimals than four, beyond its range), which the
    // cell keeps as read (KeepFieldAsRead), as a copied amount of a workbook is kept.
    bool TakePastedValue(int col, CString& text) const;
    // The message of a road that refuses a text for a number column, or its twin for a date
    // column.
    static UINT Refusal(const CColumnInfo* info, UINT numberMessage);
    bool IsLastVisibleCell(int row, int col) const;
    // The focus moved to a cell: the column's description on the status bar (the idle text
    // when it has none), the cell's drop-down list filled from the column's values.
    void FocusChanged(int row, int col);
    void ShowColumnDescription(int col);
    // A formula's result as written into a cell: 15 significant digits, the user's separator.
    static CString ResultText(double value);

    // The text the save writes for a cell (Booleans as "1" and "0").
    CString GetDataText(int row, int column) const;
    // What the save writes into a data cell: the column's rule on its text (Road::Text), the
    // serial or the date an unedited date cell keeps (Road::Value, still by the column's rule), or
    // an unedited cell of another kind than its column's as it was read (Road::AsStored), an
    // unedited error cell as its error (Road::Error, the code in value's scode); and an
    // unedited cell's number format where the value would get another. workbook: serialsOf when
    // the table is written into a workbook of the date system it was read from (its serials go
    // as they are), else empty.
    struct SavedCell
    {
        enum class Road
        {
            Text,
            Value,
            AsStored,
            Error
        };
        Road road = Road::Text;
        CString text;
        COleVariant value;
        bool hasFormat = false;
        CString format;
    };
    SavedCell CellToSave(int row, int column, const CString& workbook) const;
    // Two column types of the same kind of values (texts; numbers; amounts; dates; Booleans): a
    // column retyped to the other keeps what its cells kept of the file.
    static bool SameKindOfValues(int type, int other);
    // The date an unedited date cell holds where its text does not give it back exactly (a time
    // with a fraction of a second, a computed time): the save writes it as this date.
    bool GetKeptDate(int row, int column, DATE& date) const;
    // The serial an unedited date cell of a workbook holds where its text or its date does not
    // give it back exactly, while the table is written into a workbook of the date system it was
    // read from (workbook: serialsOf then): the save writes the serial itself, every digit kept.
    bool GetKeptSerial(int row, int column, const CString& workbook, double& serial) const;

    CData* dataSource = nullptr;
    // The workbook whose serials the unedited date cells keep (empty: they keep dates) and its date
    // system (1904: true).
    CString serialsOf;
    bool serialsOf1904 = false;
    CSobrelOptions* options = nullptr;
    int fixedRows = 1;
    int fixedColumns = 1;
    int rowCount = 0;
    int columnCount = 0;
    int replayCount = 0;
    bool skipNextSelectionChange = false;
    CString infoSuffix = "Info$";
    // The name of the column information table of a table.
    CString InformationTableName(const CString& tableName) const;

    // Search (command 49085): the dialog (when asked for), then the cells of the scope found,
    // marked, their rows kept visible and what was found replaced as one undo group, a number
    // column taking a replacement as a typed value. -1 when the dialog was cancelled or a
    // replacement is no number for its number column (told, nothing changed), 1 when something
    // was found, 0 when nothing was (the marks are cleared and the user told). The search state
    // below lasts between searches.
    int Search(bool showDialog = true);
    CString searchText;
    double lowerNumber = 0;
    double upperNumber = 0;
    COleDateTime fromDate = COleDateTime::GetCurrentTime();
    COleDateTime toDate = COleDateTime::GetCurrentTime();
    CString replacementText;

    // Printing: the grid's pages within the options' margins, with their header and footer.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The printable area of a printer's context less the margins beyond the printer's own.
    CRect PageRect(CDC* pDC) const;

    // The options sheet on a page (0 general, 1 printing); when accepted, the changed options
    // go to every open table. 1 when accepted, 0 when cancelled.
    static int RunOptions(int startPage);
    // Gives the grid the options' colours, grid lines, sizing and font.
    void ApplyOptionsToGrid();
    // The text columns break their lines at the options' width (-1: not at all).
    int BreakWidth() const;
    void ApplyBreakWidth();
    void BreakLinesOfRow(int row);
    // New default decimals: the real columns without their own are formatted again from the
    // cells' data texts, journalled as one group while the table is writable.
    void ReformatDefaultDecimals();

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnSearch();
    afx_msg void OnClearSearchMarks();
    afx_msg void OnUpdateSearch(CCmdUI* pCmdUI);
    afx_msg void OnUpdateClearSearchMarks(CCmdUI* pCmdUI);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    // The grid's context menu (1057) at the screen point; with one cell selected, the cell
    // under the point becomes the focus cell first.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnUpdateExport(CCmdUI* pCmdUI);
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnJournal();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateJournal(CCmdUI* pCmdUI);
    afx_msg void OnColumnInsert();
    afx_msg void OnColumnDelete();
    afx_msg void OnRowInsert();
    afx_msg void OnRowDelete();
    afx_msg void OnRowUp();
    afx_msg void OnRowDown();
    afx_msg void OnRowTop();
    afx_msg void OnRowBottom();
    afx_msg void OnFill();
    afx_msg void OnFreezeColumns();
    afx_msg void OnMarkSwitchedOffRows();
    afx_msg void OnApplyRowFormats();
    afx_msg void OnUpdateColumnInsert(CCmdUI* pCmdUI);
    afx_msg void OnUpdateColumnDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRowInsert(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRowDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRowUp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRowDown(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFill(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFreezeColumns(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMarkSwitchedOffRows(CCmdUI* pCmdUI);
    afx_msg void OnUpdateApplyRowFormats(CCmdUI* pCmdUI);
    afx_msg void OnRowSelectMode();
    afx_msg void OnUpdateRowSelectMode(CCmdUI* pCmdUI);
    afx_msg void OnColumnEdit();
    afx_msg void OnUpdateColumnEdit(CCmdUI* pCmdUI);
    afx_msg void OnCalculator();
    afx_msg void OnSums();
    afx_msg void OnUpdateCalculator(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSums(CCmdUI* pCmdUI);
    afx_msg void OnColumnMove();
    afx_msg void OnUpdateColumnMove(CCmdUI* pCmdUI);
    afx_msg void OnEditPasteSpecial();
    afx_msg void OnUpdateEditPasteSpecial(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePositionPane(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLanguagePane(CCmdUI* pCmdUI);
    afx_msg void OnFormatColumnInsert();
    afx_msg void OnFormatSet();
    afx_msg void OnFormatClear();
    afx_msg void OnFormatCopy();
    afx_msg void OnFormatPaste();
    afx_msg void OnFormatReplace();
    afx_msg void OnFormatColumnShow();
    afx_msg void OnUpdateFormatColumnInsert(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFormatSet(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFormatClear(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFormatCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFormatPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFormatReplace(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFormatColumnShow(CCmdUI* pCmdUI);
    afx_msg void OnOptions();
    afx_msg void OnPrintSetup();
    afx_msg void OnPrintDirect();
    afx_msg void OnPrintPreview();
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CSobrelOptions& SearchOptions() const;
    // A cell a search found, with the text a replacement gives it (none: it stays).
    struct FoundCell
    {
        int row;
        int col;
        std::optional<CString> newText;
        // For a text cell, the new text as the cell holds it (each symbol for null a NUL or the
        // symbol itself).
        std::optional<CString> newHeld;
    };
    // Each replacement as its column takes a typed value; false when one is no number for its
    // number column, which the message names with its cell (nothing is replaced then).
    bool TakeReplacements(std::vector<FoundCell>& cells) const;
    // The value of each data row of a column as its new number description takes a typed number;
    // false when a cell's is no number, told naming the cell.
    bool RetypedNumbers(int col, const CColumnInfo& retyped, std::vector<CString>& numbers) const;
    // A result of the formula command and the cell it goes to.
    struct FormulaResult
    {
        int row;
        int col;
        CString text;
    };
    // The formula's result for each selected cell of a number column whose shown value it
    // changes; a cell the formula cannot be evaluated in is told and left. False when a result
    // is no number (beyond a double's range), told naming its cell: then no cell changes.
    bool EvaluateFormula(const CString& formula, std::vector<FormulaResult>& results) const;
    // Marks the cells found (when asked) and gives them their replacements as one undo group.
    void MarkAndReplace(const std::vector<FoundCell>& cells, bool mark, COLORREF colour);
    // The grid may be edited and the clipboard holds a block of cells it can place.
    bool CanPasteSpecial() const;
    void ShowGrid(bool show);
    void SuspendDrawing();
    void ResumeDrawing();
    bool StepIs(int index, int kind) const;
    // The number of steps from index on in the direction (1 forward, -1 backward) that insert a
    // row at the same place as the step at index, or that delete rows as CUndoStep replays
    // together; 1 for any other step.
    int StepsAlike(int index, int direction) const;
    // The count steps of the journal from index from on.
    std::vector<CUndoStep*> Steps(int from, int count) const;
    // Around each undo or redo: drawing suspended, search marks cleared.
    void BeginReplay();
    void EndReplay();
    CTableExport Exporter() const;
    // The row-format commands: the data rows holding a selected cell, the format text of a
    // row, and a new format for each of the rows as one journal group (groupText) when there
    // are several.
    std::vector<int> SelectedDataRows() const;
    CString RowFormatText(int row) const;
    void SetRowFormats(const std::vector<int>& rows, const std::function<CString(const CString&)>& newFormat,
                       const CString& groupText);

    // The next print run goes to the printer without its dialog.
    bool m_printDirect = false;
    std::unique_ptr<CSobrelGrid> m_grid;
    CString m_savedText;
    // The value the cell kept when its edit began, and the text it belonged to.
    bool m_savedKept = false;
    CString m_savedValue;
    CString m_savedValueText;
    std::vector<std::shared_ptr<CColumnInfo>> m_columns;
    std::vector<std::unique_ptr<CUndoStep>> m_journal;
    int m_position = -1;
    static constexpr int kNoSavedPosition = -2;
    // The journal position at the last save (-1: the table as loaded).
    int m_savedPosition = -1;
    void ShowModifiedState();
    bool m_activating = false;
};
