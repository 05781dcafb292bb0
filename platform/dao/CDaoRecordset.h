#pragma once
// The rows of a query as a dynaset: membership and order are fixed when it opens; rows are
// addressed by absolute position; Edit or AddNew, SetFieldValue and Update write through.

#include "platform/core/COleVariant.h"
#include "platform/core/CString.h"
#include "platform/dao/DaoConstants.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDaoDatabase;
class CDaoQueryDef;

namespace workbook
{
class CellFormula;
}

namespace jet
{
class Recordset;
struct StoredCell;
struct Value;
}

class CDaoRecordset
{
public:
    explicit CDaoRecordset(CDaoDatabase* database = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // Opens the rows of a query (a dynaset; snapshots are read the same way).
    virtual void Open(CDaoQueryDef* queryDef, int openType = dbOpenDynaset, int options = 0);
    virtual void Close();
    BOOL IsOpen() const { return m_rows != nullptr; }

    // True when there is no current row: the set is empty or positioned past its end.
    BOOL IsEOF() const;
    void MoveFirst();
    void MoveLast();
    long GetRecordCount() const;
    // Position of the current row, -1 when there is none.
    long GetAbsolutePosition() const;
    void SetAbsolutePosition(long position);

    COleVariant GetFieldValue(int index);
    COleVariant GetFieldValue(LPCTSTR name);
    void GetFieldValue(int index, COleVariant& value) { value = GetFieldValue(index); }
    // The value as GetFieldValue gives it, but a number that the file shows as a date as the
    // number it holds (VT_R8): for a reader that wants a number whatever the display format.
    COleVariant GetFieldNumber(int index);
    // The field's value in every row from the first on, as GetFieldValue (datesAsNumbers:
    // GetFieldNumber) gives it row by row, handed to take with the row's position; the current
    // row stays. FALSE, with nothing handed, while a row is being edited or added.
    BOOL ForEachFieldValue(int index, bool datesAsNumbers, const std::function<void(int, COleVariant&)>& take);
    // The same, each value first offered to quick as the engine holds it, with the field's type;
    // a value that quick does not take (false) is handed to take as its variant.
    BOOL ForEachFieldValue(int index, bool datesAsNumbers,
                           const std::function<bool(int, const jet::Value&, int)>& quick,
                           const std::function<void(int, COleVariant&)>& take);
    // The values of the fields at indices in every row from the first on, a row at a time, each
    // as ForEachFieldValue gives it (datesAsNumbers for each field): first offered to quick with
    // the row's position, the field's place in indices and its type; a value that quick does
    // not take (false) is handed to take as its variant. The current row stays. FALSE, with
    // nothing handed, while a row is being edited or added.
    BOOL ForEachRecordValues(const std::vector<int>& indices, const std::vector<bool>& datesAsNumbers,
                             const std::function<bool(int, int, const jet::Value&, int)>& quick,
                             const std::function<void(int, int, COleVariant&)>& take);
    void SetFieldValue(int index, const COleVariant& value);
    void SetFieldValue(LPCTSTR name, const COleVariant& value);
    short GetFieldCount() const;
    // The value as the file holds it, whatever the field's type (a text in a number column stays
    // a text instead of NULL), and setting a value that Update stores without coercion to the
    // field's type. A table copied with these two keeps every value as it was.
    COleVariant GetFieldValueAsStored(int index);
    // The same, but with datesAsNumbers a number shown as a date as the number it is stored as
    // (VT_R8).
    COleVariant GetFieldValueAsStored(int index, bool datesAsNumbers);
    void SetFieldValueAsStored(int index, const COleVariant& value);
    // The field's cells in every row from the first on as a workbook holds them (their kind,
    // value and number format, whatever the field's type), handed to take with the row's
    // position; the current row stays. FALSE, with nothing handed, while a row is being edited or
    // added, or where the rows lie in no workbook.
    BOOL ForEachStoredCell(int index, const std::function<void(int, const jet::StoredCell&)>& take);
    // The current row's cell of the field as ForEachStoredCell hands it; FALSE, with nothing
    // handed, while a row is being edited or added, or where the rows lie in no workbook.
    BOOL CurrentStoredCell(int index, const std::function<void(const jet::StoredCell&)>& take);
    // The current row's cell of the field is shown in the number format of this code (empty:
    // its value's own) from now on; nothing where the rows lie in no workbook.
    void SetFieldFormat(int index, LPCTSTR format);
    // The current row's cell of the field holds the error of this code (#N/A, #DIV/0!); an
    // exception where the rows lie in no workbook.
    void SetFieldError(int index, std::uint8_t code);
    // The current row's cell of the field holds the result of this formula (null: of none) from
    // now on; set its value first. Nothing where the rows lie in no workbook.
    void SetFieldFormula(int index, std::shared_ptr<const workbook::CellFormula> formula);

    // Appends the rows first to first + count - 1 of source with the values of their fields
    // 0 to fields - 1 as stored, as AddNew, Update, Edit, SetFieldValueAsStored of each of
    // those fields and Update would (a formula's error as SetFieldError would), row after row,
    // without a buffer for each row.
    void AppendStoredRows(CDaoRecordset& source, int first, int count, int fields);

    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();

    // The row written by the last Update, and positioning on a bookmark.
    COleVariant GetLastModifiedBookmark() const;
    void SetBookmark(COleVariant bookmark);

    // Finds a row that meets an SQL condition: AFX_DAO_FIRST, AFX_DAO_LAST, AFX_DAO_NEXT or
    // AFX_DAO_PREV. FALSE when none does; the current row then stays.
    BOOL Find(long findType, LPCTSTR filter);
    BOOL FindFirst(LPCTSTR filter) { return Find(AFX_DAO_FIRST, filter); }
    BOOL FindLast(LPCTSTR filter) { return Find(AFX_DAO_LAST, filter); }
    BOOL FindNext(LPCTSTR filter) { return Find(AFX_DAO_NEXT, filter); }
    BOOL FindPrev(LPCTSTR filter) { return Find(AFX_DAO_PREV, filter); }

    CDaoDatabase* m_pDatabase;

private:
    enum class EditMode
    {
        None,
        Edit,
        AddNew
    };
    jet::Recordset& Rows() const;
    int FieldIndex(LPCTSTR name) const;
    void RequireCurrent() const;
    COleVariant FieldValue(int index, bool datesAsNumbers);

    std::unique_ptr<jet::Recordset> m_rows;
    int m_position = -1;
    int m_lastModified = -1;
    EditMode m_editMode = EditMode::None;
    struct BufferedValue
    {
        COleVariant value;
        bool asStored = false;
    };
    void Buffer(int index, const COleVariant& value, bool asStored);
    std::map<int, BufferedValue> m_buffer;
};
