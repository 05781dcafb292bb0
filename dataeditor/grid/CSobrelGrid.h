#pragma once
// The grid in which the data editor shows one table: row 0 holds the column headings, column 0
// the record numbers, the other cells the field values as text. Every data column carries its
// description (CColumnInfo) as the item data of its heading cell. The grid shows values typed
// by their column, applies the row formats of the "Format" column, gives the cell styles of the
// HTML export and the page header and footer of printing, sorts by a heading click, and copies
// and pastes blocks with their description (column names, whole rows, producer number).
//
// The grid runs with the data editor's policy of the grid window: edits are reported to the
// owner and never vetoed, Delete and Tab behave the editor's way, the clipboard text is the
// editor's.

#include "controls/grid/CGridCtrl.h"
#include "dataeditor/grid/CopiedCells.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CColumnInfo;
class CStringArray;
class KeptCell;
class CPrintInfo;
class CSobrelView;

class CSobrelGrid : public CGridCtrl
{
    DECLARE_DYNCREATE(CSobrelGrid)

public:
    CSobrelGrid(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CSobrelGrid() override;

    // --- Frozen columns ----------------------------------------------------------------------
    // The columns before fixedCount stay in place while the others scroll; the table's fields
    // among them stay data columns. Unfreezing gives the grid its own fixed columns back.
    void FreezeColumns(int fixedCount);
    void UnfreezeColumns();
    bool Frozen() const { return m_unfrozenFixedColumns >= 0; }
    // The first column that holds a field of the table, frozen or not.
    int FirstDataColumn() const;

    // --- Column descriptions and texts ------------------------------------------------------
    // Null for the row-number column and columns out of range.
    CColumnInfo* GetColumnInfo(int col) const;
    // Attaches a description (not owned) to the heading cell of a column.
    void SetColumnInfo(int col, CColumnInfo* info);
    // The first column whose heading is the name (exact comparison); -1 when none.
    int FindColumnByName(const CString& name) const;
    CString GetItemTextByColName(int row, const CString& name, BOOL forData) const;
    void SetItemTextByColName(int row, const CString& name, const CString& text);
    // A cell's text as data: read from the substituted row, "" in an excluded column; with
    // forData, numbers without the thousands separator and a real value as it was read (all
    // its digits) while the cell is unedited.
    CString GetDataText(int row, int col, BOOL forData) const;
    // Sets the cell's draw format by its column, then its text; typed formats the value for
    // display by the column's type first.
    BOOL SetItemTextTyped(int row, int col, const CString& text, BOOL typed);
    // The draw format every data cell of the column takes.
    UINT DataCellFormat(int col) const { return CellFormat(GetFixedRowCount(), col); }
    // A data cell's text as SetItemTextTyped puts it untyped, the column's draw format
    // (DataCellFormat) taken once for the whole column.
    BOOL SetItemTextInFormat(int row, int col, const CString& text, UINT format);
    // Shows a stored value in the column's display form; an unedited real keeps its value as
    // read, a real the new form rounds the value it had.
    void RetypeCell(int row, int col);
    // A value put into a cell by the user (typed, filled, pasted, dropped): shown in its
    // column's display form; a real that the form rounds keeps the value for the file.
    BOOL SetValueTyped(int row, int col, const CString& value);
    // The cell's text, without the thousands separators, reads as exactly this number.
    BOOL ShowsValue(int row, int col, double value) const;
    static BOOL ReadsAs(const CString& text, double value);
    void SetColumnFormat(int col);
    // For a long-text column the item data of every data cell of the column (the heading's
    // is the description); false otherwise.
    BOOL SetColumnItemData(int col, LPARAM data);
    // For a long-text column the width at which the data cells break their lines (-1: none);
    // false for any other column.
    BOOL SetColumnBreakWidth(int col, int width);
    // Gives the data cells of every column with a value list the drop-down cell, its values
    // as the options.
    void ApplyValueLists();
    void ApplyValueListToColumn(int col);
    void ApplyValueListsToRow(int row);
    // One data cell of a value-list column: the drop-down cell with the column's values.
    void ApplyValueList(int row, int col);
    // What an unedited data cell keeps of the cell it was read from (kept until the cell
    // changes; see KeptCell): false when it keeps nothing.
    BOOL GetKeptCell(int row, int col, KeptCell& kept) const;
    void SetKeptCell(int row, int col, const KeptCell& kept);
    // The cell keeps of the file only its value as read, of its column's kind, in the format the
    // save gives it (a cell of its column's kind that keeps no value keeps nothing).
    void KeepValueAlone(int row, int col);
    // A kept number (of the column's kind or another) with its value as read.
    static BOOL NumberAsRead(const KeptCell& kept);
    // The value as read from the file for an unedited real or date cell (kept until the cell
    // changes): a date as its number of days where its text does not give it back exactly.
    void SetReadValue(int row, int col, const CString& value);
    // The value as read of a real or date cell of its column's kind (or of a number in a real
    // column) whose text was not changed since; false for any other cell.
    BOOL GetReadValue(int row, int col, CString& value) const;
    // A text read holding the symbol for null itself, which its cell shows alike with a NUL:
    // the cell keeps, while it shows that text, which of its symbols were a NUL and which the
    // symbol. Nothing is kept for a text without the symbol (each symbol its cell shows is a
    // NUL), nor in any but a text column.
    void KeepReadText(int row, int col, const CString& read);
    // The text as read of a text cell that KeepReadText kept and that shows it unchanged (also
    // of a text kept in a column of another kind); false for any other cell.
    BOOL GetReadText(int row, int col, CString& read) const;
    // The marks of a text's symbols for null (and NULs) as a kept text holds them.
    static CString NullMarks(const CString& read);
    // The text a text cell holds: each symbol for null it shows as the NUL it stands for, but
    // as the symbol itself where the cell keeps that it was one.
    CString HeldText(int row, int col) const;
    // A text put into a text cell that shows it (with WithNullSymbols): the cell keeps which of
    // its symbols for null are the symbol itself, as KeepReadText does, and forgets what it kept
    // for another text.
    void KeepHeldText(int row, int col, const CString& held);
    // The row whose cell gives the data of a cell (rowSubstitution), -1 for none (excludedColumns).
    int DataRow(int row, int col) const;

    // The display text of a value of a column type: Booleans as the true or false text,
    // numbers with their decimals (-2: the options' default), dates as dates with their time of day; a date that
    // does not read is shown as it stands.
    static CString FormatValueText(const CString& text, int type, int decimals, const CString& falseText,
                                   const CString& trueText);
    // A number in the display form of a numeric column type (2 to 7).
    static CString FormatNumberValue(double value, int type, int decimals);
    // A text as a cell, a list or a message shows it: each NUL inside as the symbol for null,
    // since each of them ends a text at a NUL.
    static CString WithNullSymbols(const CString& text);
    // The text with each symbol for null back as the NUL it stands for (a cell holds no NUL:
    // a table's NUL shows as the symbol).
    static CString WithoutNullSymbols(const CString& text);

    // --- Row formats ----------------------------------------------------------------------
    // The "Format" column (-1 when the table has none).
    int FormatColumn() const;
    // Applies a row-format text (empty: the row's Format cell) to the row's data cells;
    // an empty text with resetIfEmpty clears the row's formatting and its Format cell.
    void ApplyRowFormat(int row, BOOL resetIfEmpty, const CString& format);
    // Hides the Format column and applies every row's format; then RefreshLayout(1, plain).
    BOOL ApplyRowFormats(BOOL resetIfEmpty, BOOL plain);
    // The row-format text that describes a cell's colours and font.
    CString GetRowFormatText(const CCellID& cell) const;
    // The text (or, when empty, the row's Format cell) begins with "/".
    BOOL IsPageBreakRow(int row, const CString& format) const;

    // --- Export and printing --------------------------------------------------------------
    CString GetCellHtmlStyle(int row, int col, BOOL fontAndColour, BOOL background, BOOL alignment,
                             BOOL border) const;
    CString GetHeaderText(const CPrintInfo* pInfo) const;
    CString GetFooterText(const CPrintInfo* pInfo) const;
    CString ExpandHeaderFooter(const CString& text, const CPrintInfo* pInfo) const;

    // --- Printing (called by the view's print cycle) -----------------------------------------
    // Lays out the pages: bands of rows by the page height and the page-break rows, bands of
    // columns when printColumnsAcross is set; the page count goes into the print info.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Prints page m_nCurPage: header, column headings, the rows and columns of its bands, footer.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    void PrintHeader(CDC* pDC, CPrintInfo* pInfo);
    void PrintFooter(CDC* pDC, CPrintInfo* pInfo);

    // --- Moves and sizes -------------------------------------------------------------------
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    void SetColumnWidthWithButton(int col, int width);
    void AutoSizeColumnWithButton(int col, BOOL plain, UINT style = GVS_BOTH);
    void AutoSizeColumnsIfAllowed(BOOL plain, UINT style = GVS_BOTH);
    BOOL RefreshLayout(BOOL invalidate, BOOL plain);
    // While deferred, the columns asked to be auto-sized are noted and sized once when the
    // deferral ends (a replay of many cell steps measures each column once).
    void DeferSizing(bool defer);
    // Rewrites the record numbers of column 0 from a row on.
    void RenumberRows(int from);

    // --- Sorting ---------------------------------------------------------------------------
    void SortOnHeaderClick(CCellID& cell) override;
    // Sorts rows low..high (-1: the last row) by the column's data texts; false when col is
    // no column or low >= high. Stable.
    BOOL SortItems(int col, BOOL ascending, int low = -1, int high = -1);
    BOOL SortRowsByIndex(int low, int high);

    // --- Clipboard -------------------------------------------------------------------------
    COleDataSource* CopyTextFromGrid() override;
    // A text goes as the cell shows it; a number or a date with its value as read (ValueText).
    CString CopiedCellText(int row, int col) const override;
    // The text of a cell's value as the keeper sees it, which the editor reads back as that
    // value: a kept number with every digit and the decimal separator given, a kept date as
    // the user's date and time with as much of the second as it holds, anything else as shown.
    CString ValueText(int row, int col, char decimalPoint) const;
    BOOL PasteTextToGrid(CCellID cell, COleDataObject* pDataObject) override;
    void ClearSelectedCells() override;
    void OnEditCut() override;
    void OnEditCopy() override;
    void OnEditPaste() override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnBeginDrag() override;
    // Selects the rectangle of the rows and columns that hold a selected cell; whole rows when
    // every visible data column is among them.
    void ExtendSelectionToRectangle();
    // Reads the block description of the data object into the paste state; false (and the
    // state of a plain text) when it is missing or does not agree.
    BOOL ReadClipboardInfo(COleDataObject* pDataObject);
    // The paste of Paste and of drops: at the focus cell, rows added for whole rows, fields by
    // column name, the producer number before the index. False when nothing was pasted (a
    // field that is no number for its number column is refused with a message).
    BOOL PasteFrom(COleDataObject* pDataObject);
    // The producer number of the workbook shown (0 without a view).
    int ProducerNumber() const;

    // The parent view when the grid runs in one (the in-view flag set and the parent a view).
    CSobrelView* ParentView() const;
    // A typed text is checked by the view: a number column takes numbers only.
    BOOL AcceptEditedText(int nRow, int nCol, CString& text) override;

    // --- State -----------------------------------------------------------------------------
    // A column in the set reads as "" through GetDataText.
    std::set<int> excludedColumns;
    // A row in the map is read through GetDataText from its mapped row.
    std::map<int, int> rowSubstitution;
    // Header left, centre, right, footer left, centre, right, separated by tabs.
    CString headerFooter;
    int pageOffset = 0;
    // The texts of Boolean cells (the language pack's strings 1247 and 1394).
    CString falseText;
    CString trueText;
    // The heading of the index column and of the row-format column.
    CString indexColumnName;
    CString formatColumnName;
    // Off for a grid outside a view (the row-format dialog's preview).
    BOOL inView = TRUE;
    BOOL redrawAllowed = TRUE;
    // Spreads columns that do not fit over further pages across.
    BOOL printColumnsAcross = FALSE;
    // Prints the background colours that cells have of their own.
    BOOL printFill = FALSE;

    // Paste state: options (-1 not read; bits 1 by names, 2 add rows, 4 producer before the
    // index), the block read, the drag kind (0 none, 1 copy, 2 move) and a move's pending cells.
    int pasteOptions = -1;
    BOOL pasteWholeRows = FALSE;
    int pasteRowCount = 0;
    int pasteColumnCount = 0;
    std::vector<CString> pasteNames;
    int pasteProducer = 0;
    int dragKind = 0;
    std::vector<CCellID> pendingCells;

private:
    // What the cell at a data row (DataRow) keeps, as GetKeptCell gives it.
    BOOL KeptCellAt(int dataRow, int col, KeptCell& kept) const;
    bool m_deferringSizing = false;
    std::set<int> m_deferredColumns;
    struct PrintLayout;
    int PrintedSize(int screenSize) const;
    void LayOutPrintColumns();
    void LayOutPrintRows();
    void CreatePrintFonts(CDC* pDC);
    void PrintHeaderFooter(CDC* pDC, const CString& part, const CRect& band, bool header);
    void PrintRow(CDC* pDC, int row, const std::vector<int>& columns, int top);
    // The font a cell prints with: the headings bold, a cell's own font scaled as the print font.
    CFont* PrintFont(int row, int col);
    void ResetPasteState();
    // One field of a pasted text and the cell it goes to (a column of -1: none by that name).
    struct PastedField
    {
        int row;
        int col;
        CString text;
        // The field as the copied cell held it, each symbol for null a NUL or the symbol itself.
        CString held;
        // Its line in the pasted text and its place in the line.
        int line = 0;
        int field = 0;
        // The producer number was put before it.
        bool producerIndex = false;
    };
    // nullMarks: for each symbol for null of the text, in order, whether the copied cell held a
    // NUL ('N') or the symbol ('S'); empty for a text from elsewhere, whose symbols are symbols.
    std::vector<PastedField> PastedFields(CCellID cell, const CString& text, const std::string& nullMarks = "") const;
    // The marks of the symbols for null of the selected cells' copied texts, in their order.
    std::string SelectionNullMarks() const;
    // Every field of the data that lands in a number column (rows from addedRows more in the
    // table) reads as a number or is a text the column's cells keep as read; else the first that
    // is neither is named in a message.
    BOOL PastedNumbersRead(CCellID cell, int addedRows, COleDataObject* pDataObject) const;
    // The shown texts of the column's cells that keep a text or an error as read among its
    // numbers or dates.
    std::set<std::string> KeptOtherTexts(int col) const;
    // Keeps a real's value for the file when the cell shows it rounded.
    void KeepRoundedValue(int row, int col, const CString& value);
    // The selected cells that keep something of their file, for the editor's own paste (see
    // CopiedCells); a date's value as its days, whatever date system its workbook counts in.
    CString SelectionKeptCells() const;
    // The cells the editor copied with what they kept, when the data holds them (none from
    // another program).
    static CopiedCells KeptCellsOf(COleDataObject* pDataObject);
    // A copied cell into a column of the same kind of values as its own lands as the cell it was:
    // its text, its kind, its value with every digit and its number format (a date as the same
    // moment); false (nothing done) when the column takes other values.
    BOOL LandCopiedCell(int row, int col, const CopiedCells::Cell& copied);
    // Tells of the fields of a paste from the editor's own clipboard that their columns did not
    // take: the first named, and how many there were; the others were pasted.
    void TellFieldsLeft(const std::vector<PastedField>& left) const;
    static CStringArray ValueOptions(const CColumnInfo& info);
    void SetDropDownCell(int row, int col, const CStringArray& options);
    void LoadLanguageTexts();
    // The draw format of a cell by its row, column and column type.
    UINT CellFormat(int row, int col) const;

    std::unique_ptr<PrintLayout> m_print;
    // The fixed columns before freezing; -1 while not frozen.
    int m_unfrozenFixedColumns = -1;
    bool m_bDragRunning = false;
    CCellRange m_dragRange;
};
