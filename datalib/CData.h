#pragma once
// CData: one open database (an "Access" file, a workbook, or a table folder reached through
// its driver) and at most one open table or query over it. Both programs read and write
// every workbook through this class; all members are public, callers read the counts and
// column arrays and set m_bShowErrors directly.

#include "platform/core/CArray.h"
#include "platform/core/CObject.h"
#include "platform/core/COleVariant.h"
#include "platform/core/CString.h"
#include "platform/core/CStringArray.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/JetValue.h"

#include <functional>
#include <string_view>
#include <vector>

class CDaoException;

class CData : public CObject
{
public:
    CData();
    ~CData() override;

    // Database connection.
    int Open(CString path, CString type, int exclusive, int readOnly);
    int Create(CString path, CString type);
    void Close();
    void Clear(int keepTables);
    int ReOpen();
    int IsOpen();
    CString GetFileName();
    CString GetFileType();
    int Copy(CString path, int leaveOut);
    // The same copy without the tables of these indices, completed by complete(target) before
    // it is closed and written; a false answer fails the copy as a table that did not go over
    // would.
    int Copy(CString path, const std::vector<int>& leftOut, const std::function<bool(CData&)>& complete);
    // The open workbook as a read of it, written now, would give it: each table's types are then
    // those of its cells, as after the workbook is written and opened again.
    void SettleAsWritten();
    // Writes every change made so far to the file now: 1 when it is there, 0 when it cannot be
    // written (the file then stays as it was, and the changes wait for the next write).
    int Flush();

    // The database error of the latest call that met one: its code (0 for none) and its text.
    // Flush and Find start without one, so after a 0 from them the code tells a failure from
    // "nothing found"; ClearError starts afresh before any other call.
    int GetErrorCode() const;
    CString GetErrorText() const;
    void ClearError();

    // Tables, columns and queries.
    int SetTablesInfo();
    int SetColumnsInfo(CString table, CString sql, int storedNames);
    int SetColumnsInfo(int table, CString sql, int storedNames);
    int OpenTable(CString table, CString sql, int storedNames);
    int OpenTable(int table, CString sql, int storedNames);
    void CloseTable();
    int IsTable(CString name);
    int IsOpenTable(CString name);
    int IsOpenTable(int index);
    int GetTableIndex(CString name);
    int GetColIndex(CString name, int storedNames);
    CString GetColNameFromOriginal(CString stored);
    CString GetOriginalFromColName(CString visible);
    // A column's heading as the file holds it (without the decimals' ";n"): for a workbook
    // sheet the heading cell's text, which the column's name shows with "#" for ". ! [ ] `"
    // or as "F<n>" when empty or repeated; else the column's name.
    CString GetColHead(int col);
    int TranslateSQLColNamesToOriginal(CString table, CString& sql);
    void AddColBeforeCreateTable(CString name, int type, int size, int decimals);
    int CreateTable(CString name);
    // Copies the table into the database at path, or into target when given (open there
    // without a table), under its name with its columns and rows as the file holds them;
    // addedTextColumns follow its last column, empty in every row. Nonzero when copied.
    int CopyTable(CString path, int table, CData* target, const std::vector<CString>& addedTextColumns = {});
    int DeleteTable(CString name);
    int RenameTable(CString newName, CString oldName);

    // Values, rows and conversions.
    int GetValue(int col, COleVariant& value, int row);
    int GetValue(CString col, COleVariant& value, int row, int storedNames);
    int SetValue(int col, COleVariant value, int row);
    int SetValue(CString col, COleVariant value, int row, int storedNames);
    int GetStringValue(int col, CString& text, int row, int precision);
    int GetStringValue(CString col, CString& text, int row, int precision, int storedNames);
    // The value of a column that holds numbers, as GetStringValue gives it (precision -1), but a
    // number that the file shows as a date as the number it holds, with every digit ("5000"
    // for a length of 5000 formatted D.M.YYYY, not "8.9.1913"). Every reader of a number reads
    // it so; only a true date column (the project's date) is read by GetStringValue.
    int GetNumberText(int col, CString& text, int row);
    int GetNumberText(CString col, CString& text, int row, int storedNames);
    // The texts of a column in rows 0 to m_nRecordCount - 1, as GetNumberText (numbers) or
    // GetStringValue with precision -1 gives them row by row; the table is read once for the
    // column instead of once a row.
    void GetColumnTexts(int col, bool numbers, std::vector<CString>& texts);
    // The string that a row's text goes into.
    using TextOfRow = std::function<CString&(int row)>;
    // The same texts, each put into the string textAt gives for its row.
    void GetColumnTexts(int col, bool numbers, const TextOfRow& textAt);
    // A number cell as the shortest text that reads back as the same value, whatever the
    // column's decimals ("0.125" in a column of two decimals): what a calculation takes from a
    // cell. Other cells as GetNumberText gives them.
    int GetExactNumberText(int col, CString& text, int row);
    int GetExactNumberText(CString col, CString& text, int row, int storedNames);
    // The texts of a column as GetExactNumberText gives them row by row, the table read once.
    void GetExactNumberTexts(int col, std::vector<CString>& texts);
    void GetExactNumberTexts(int col, const TextOfRow& textAt);
    // What takes the text of a row's cell in the column at place in a list.
    using TakeCell = std::function<void(int row, int place, std::string_view text)>;
    // The field a stored cell is read for by the program's one rule of stored cells.
    enum class CellField
    {
        // A text as it stands, a number as a spreadsheet shows it (DataRules::ShownNumberText:
        // "101", "1.1"), a date as GetStringValue gives a date, a Boolean as "Ano" or "Ne".
        Text,
        // A number with every digit (DataRules::ShortestNumberText), one shown as a date too; a
        // text as it stands, for the rule of stored numbers to read or to name; a formula's
        // error as the text a spreadsheet shows for it ("#DIV/0!"), to be named as well; a
        // Boolean as "Ano" or "Ne".
        Number
    };
    // A cell as the program takes it for the field: the cell as the file holds it, whatever
    // type its column was guessed to have (a text among numbers stays that text, a number among
    // texts that number); empty for an empty cell.
    int GetCell(int col, CellField field, CString& text, int row);
    int GetCell(CString col, CellField field, CString& text, int row, int storedNames);
    // The same, and whether the cell holds a formula's error: a number field gets the text a
    // spreadsheet shows for it ("#N/A"), which a text cell may hold as well.
    int GetCell(int col, CellField field, CString& text, bool& formulaError, int row);
    int GetCell(CString col, CellField field, CString& text, bool& formulaError, int row, int storedNames);
    // The cells of a column in rows 0 to m_nRecordCount - 1 as GetCell gives them, the table
    // read once.
    void GetCells(int col, CellField field, const TextOfRow& textAt);
    // A column whose cells GetColumnCells reads, and the field they are read for.
    struct CellRead
    {
        int col;
        CellField field;
    };
    // The cells of the columns in rows 0 to m_nRecordCount - 1 as GetCell gives them, read from
    // the workbook as it holds them (GetStoredCells) a column at a time, each handed to take,
    // without a text object made for it. False for a table that lies in no workbook or a read
    // that fails; the columns before may then have been handed.
    // A cell that holds a formula's error is handed to take as GetCell gives it (empty for a
    // text field), and to error, when given, with the text a spreadsheet shows for it ("#DIV/0!").
    using TakeError = std::function<void(int row, int place, std::string_view shown)>;
    bool GetColumnCells(const std::vector<CellRead>& columns, const TakeCell& take, const TakeError& error = nullptr);
    // The values of a column in rows 0 to m_nRecordCount - 1, as GetValue gives them row by
    // row, handed to take with the row; a row GetValue cannot read is left out.
    void GetColumnValues(int col, const std::function<void(int, COleVariant&)>& take);
    // The cells of a workbook column in rows 0 to m_nRecordCount - 1 as the file holds them,
    // whatever the column's type: a text in a number column as its text, an amount or a date as
    // the number stored, each with its number format; handed to take with the row. False, with
    // nothing handed, for a table that lies in no workbook or a read that fails.
    bool GetStoredCells(int col, const std::function<void(int, const jet::StoredCell&)>& take);
    // Stores the value as it is, whatever the column's type (a text into a number column stays a
    // text; a date goes in as this workbook's serial of it); VT_NULL empties the cell.
    int SetStoredValue(int col, COleVariant value, int row);
    // The cell of the row is shown in the number format of this code from now on (empty: its
    // value's own); nothing for a table that lies in no workbook. Set the value first.
    int SetFormat(int col, CString format, int row);
    // The cell of the row holds the error of this code as a workbook stores it (#N/A 0x2A,
    // #DIV/0! 0x07); 0 for a table that lies in no workbook.
    int SetStoredError(int col, int code, int row);
    // The cell of the row holds the result of this formula from now on (null: of none); nothing
    // for a table that lies in no workbook. Set the value first.
    int SetStoredFormula(int col, std::shared_ptr<const workbook::CellFormula> formula, int row);
    // The open workbook's date system: 1904 when its date serials count from 1.1.1904, 1900 for
    // the other; 0 for a database that is no workbook, or none open.
    int GetDateSystem();
    int SetStringValue(int col, CString text, int row);
    int SetStringValue(CString col, CString text, int row, int storedNames);
    int AddRow();
    int Find(int code, CString criteria, int storedNames);
    CString VariantToString(COleVariant& value, int precision, int col);
    COleVariant StringToVariant(CString text, int type);
    VARTYPE DbTypeToVarType(int type);
    int VarTypeToDbType(VARTYPE type);
    static int IsNumberType(int type, int integers, int currency);
    static char GetDecimalPoint();
    static int GetDecimalDigits();
    static int GetMoneyDecimalDigits();

    int m_bExpFormat;
    double m_dExpLimit;
    CString m_strNo;
    CString m_strYes;
    char m_cDecimalPoint;
    int m_nDecimalDigits;
    int m_nMoneyDigits;
    int m_bShowErrors;
    int m_nCurRecord;
    int m_nRecordCount;
    int m_nColCount;
    CStringArray m_aColNames;
    CStringArray m_aOrigColNames;
    CStringArray m_aColHeads;
    CStringArray m_aTableNames;
    CString m_strTable;
    int m_nTable;
    int m_nTableCount;
    char m_cSeparator;
    CArray<int, int> m_aColTypes;
    CArray<int, int> m_aColSizes;
    CArray<int, int> m_aColDecimals;
    CDaoDatabase m_db;
    CDaoRecordset m_rs;

protected:
    void DisplayDaoException(CDaoException* e);

private:
    // Runs database calls; a database error is reported and gives 0.
    template <class Calls> int RunDao(Calls&& calls);
    int CloseDatabase();
    void PositionRow(int row);
    int OpenRecordset(const CString& query);
    // Writes the value into the row's field (-1: the current row), coerced to its type or, with
    // asStored, as it is; a database error gives 0.
    int EditField(int col, const COleVariant& value, int row, bool asStored);
    int HasColumn(int col) const;
    int RefuseUnconverted(const CString& text, int type);
    CString NumberTextOf(COleVariant& value, int col);
    // A stored cell's text for the column's field as GetCell gives it: into scratch where it is
    // made, else the cell's own.
    std::string_view StoredCellText(const jet::StoredCell& cell, const CellRead& column, bool uses1904,
                                    CString& scratch);
    CString ExactNumberTextOf(COleVariant& value, int col);
    // A cell's value as GetCell gives it for the field.
    CString CellTextOf(COleVariant& value, CellField field, int col);
    // The value of a cell as GetNumberText reads it (a date as its serial number).
    int GetNumberValue(int col, COleVariant& value, int row);
    // The column read whole through the record set; false, with nothing or part handed, where
    // that is refused or fails.
    bool ReadWholeColumn(int col, bool numbers, const std::function<void(int, COleVariant&)>& take);
    // The texts of a column read whole, each put into the string textAt gives for its row as
    // textOf gives it for the cell's variant; a NULL, a text and (exact) a number held as a
    // double are taken from the engine's value without a variant, as textOf would give them.
    // False where the read is refused or fails.
    bool ReadWholeColumnTexts(int col, bool numbers, bool exact, const TextOfRow& textAt,
                              const std::function<CString(COleVariant&)>& textOf);
    int CopyRows(CData& target);
    // takenBefore: which of the target's file names were taken before the copy (a bit each).
    void AbandonCopy(const CString& path, unsigned takenBefore);

    int m_nErrorCode = 0;
    CString m_strErrorText;
};
