/*
 * Reads and writes the values of a CData table through its DAO record set m_rs, as variants, as
 * texts and, for workbook sheets, as stored cells with their own number format. Most single-cell
 * calls first make the row current with PositionRow, then run the DAO calls inside RunDao and pass
 * on its result; the overloads that take a column name map it with GetColIndex and forward. Text
 * is turned into a variant of the column's type by StringToVariant, and back by VariantToString,
 * which uses the column's decimals and the locale's digits. Column readers first try one pass over
 * the whole column, but only while the record set's count equals the cached m_nRecordCount;
 * otherwise they read row by row. m_nCurRecord caches the current row, and AddRow and Find keep it
 * in step.
 */
#include "datalib/CData.h"

#include "datalib/DaoCalls.h"
#include "datalib/DataRules.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/ExcelDate.h"
#include "platform/dao/JetConvert.h"
#include "platform/dao/JetError.h"
#include "platform/dao/JetField.h"
#include "platform/dao/JetValue.h"
#include "platform/core/NumberText.h"
#include "platform/core/COleDateTime.h"
#include "platform/core/UserLocale.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace
{
// Find codes of the library and the record set's find types.
constexpr int kFindFirstCode = 10;
constexpr int kFindLastCode = 20;
constexpr int kFindNextCode = 30;
constexpr int kFindPrevCode = 40;

// A variant that tells SetStringValue the text did not convert.
COleVariant NotConverted()
{
    // A default COleVariant is VT_EMPTY, the mark SetStringValue tests for. It differs from
    // EmptyCell's VT_NULL, which is written to the field as an empty cell.
    return COleVariant();
}

COleVariant EmptyCell()
{
    COleVariant value;
    value.vt = VT_NULL;
    return value;
}

COleVariant Converted(const VARIANT& from, VARTYPE type)
{
    COleVariant value;
    // A value that does not fit the target type fails here, for example 300 into VT_UI1, and comes
    // back as NotConverted.
    if (FAILED(VariantChangeType(&value, &from, 0, type)))
        return NotConverted();
    return value;
}

// A number text into a numeric variant type; either decimal separator is accepted.
COleVariant NumberFromText(const CString& text, VARTYPE type)
{
    CString trimmed = text;
    // Trimmed so that a text of spaces alone leaves the cell empty instead of failing to parse.
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return EmptyCell();
    double number = 0;
    if (!NumberText::Parse(trimmed.str(), number))
        return NotConverted();
    COleVariant value;
    value.vt = VT_R8;
    value.dblVal = number;
    // A double needs no conversion; any other numeric type goes through VariantChangeType, so a
    // number out of that type's range becomes NotConverted.
    return type == VT_R8 ? value : Converted(value, type);
}

// A date column of a sheet may hold numbers that a spreadsheet program only shows as dates; a
// plain number written there stays the number it is ("250", "1.5"), not a date.
COleVariant DateFromText(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return EmptyCell();
    double number = 0;
    if (NumberText::Parse(trimmed.str(), number))
        return NumberFromText(trimmed, VT_R8);
    // Any text that is not a number is left to the OLE date parsing; a text it cannot read becomes
    // NotConverted.
    return Converted(COleVariant(trimmed), VT_DATE);
}

// A number text, also one beyond the range of a double ("1e400").
bool LooksLikeNumber(const CString& text)
{
    double number = 0;
    if (NumberText::Parse(text.str(), number))
        return true;
    // This fallback runs only when Parse rejects the text. A comma becomes a point and one sign is
    // stripped, so "-1,5e400" is read as "1.5e400".
    std::string plain = text.str();
    std::replace(plain.begin(), plain.end(), ',', '.');
    if (!plain.empty() && (plain.front() == '-' || plain.front() == '+'))
        plain.erase(0, 1);
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), number);
    // True only when from_chars took the whole text and reported it out of range: "1e400" is true,
    // "1e5x" stops early and "abc" takes nothing, so both are false.
    return !plain.empty() && result.ptr == plain.data() + plain.size() && result.ec == std::errc::result_out_of_range;
}

// An empty text leaves the cell empty, as it does in every other column.
COleVariant BooleanFromText(const CString& text)
{
    if (CString(text).Trim().IsEmpty())
        return EmptyCell();
    COleVariant value;
    value.vt = VT_BOOL;
    // Only the first character is tested against DataRules' list, so "1" gives true and "0" or any
    // other non-empty text gives false.
    value.boolVal = DataRules::TextMeansTrue(text) ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}
} // namespace

int CData::HasColumn(int col) const
{
    // A column must lie within both m_nColCount and m_aColTypes; callers rely on this before they
    // index m_aColTypes[col].
    return col >= 0 && col < m_nColCount && col < m_aColTypes.GetSize() ? 1 : 0;
}

// Makes a row current: -1 keeps the current row, any other row is moved to.
void CData::PositionRow(int row)
{
    // The absolute position is set only when the row changes. m_nCurRecord is updated after
    // SetAbsolutePosition returns, so a failed move leaves the cache on the old row.
    if (row != -1 && row != m_nCurRecord)
    {
        m_rs.SetAbsolutePosition(row);
        m_nCurRecord = row;
    }
}

int CData::GetValue(int col, COleVariant& value, int row)
{
    if (!m_rs.IsOpen())
        return 0;
    // The lambda's DAO calls run under RunDao, and its 0 or non-zero result is this method's
    // result. The column index is not checked here.
    return RunDao(
        [&]
        {
            PositionRow(row);
            m_rs.GetFieldValue(col, value);
        });
}

int CData::GetValue(CString col, COleVariant& value, int row, int storedNames)
{
    const int index = GetColIndex(col, storedNames);
    return index >= 0 ? GetValue(index, value, row) : 0;
}

int CData::SetValue(int col, COleVariant value, int row)
{
    return EditField(col, value, row, false);
}

int CData::EditField(int col, const COleVariant& value, int row, bool asStored)
{
    if (!m_rs.IsOpen())
        return 0;
    // Edit, the field write and Update must come in this order; only Update stores the value in
    // the record.
    const int written = RunDao(
        [&]
        {
            PositionRow(row);
            m_rs.Edit();
            if (asStored)
                m_rs.SetFieldValueAsStored(col, value);
            else
                m_rs.SetFieldValue(col, value);
            m_rs.Update();
        });
    if (!written)
        RunDaoQuietly([&] { m_rs.CancelUpdate(); });
    return written;
}

int CData::SetValue(CString col, COleVariant value, int row, int storedNames)
{
    const int index = GetColIndex(col, storedNames);
    return index >= 0 ? SetValue(index, value, row) : 0;
}

int CData::GetStringValue(int col, CString& text, int row, int precision)
{
    // Emptied first so that every failure path leaves an empty text.
    text.Empty();
    COleVariant value;
    // The column is checked here because GetValue(int) does not check it.
    if (!HasColumn(col) || !GetValue(col, value, row))
        return 0;
    text = VariantToString(value, precision, col);
    return 1;
}

int CData::GetStringValue(CString col, CString& text, int row, int precision, int storedNames)
{
    text.Empty();
    const int index = GetColIndex(col, storedNames);
    return index >= 0 ? GetStringValue(index, text, row, precision) : 0;
}

int CData::GetNumberValue(int col, COleVariant& value, int row)
{
    if (!HasColumn(col) || !m_rs.IsOpen())
        return 0;
    return RunDao(
        [&]
        {
            PositionRow(row);
            value = m_rs.GetFieldNumber(col);
        });
}

int CData::GetNumberText(int col, CString& text, int row)
{
    text.Empty();
    COleVariant value;
    if (!GetNumberValue(col, value, row))
        return 0;
    text = NumberTextOf(value, col);
    return 1;
}

CString CData::NumberTextOf(COleVariant& value, int col)
{
    // A date column may hold a plain double, which DateFromText writes for number text; that
    // double is shown as a number, not a date. Any other value uses precision -1, the column's
    // decimals or else the locale digits.
    return m_aColTypes[col] == dbDate && value.vt == VT_R8 ? CString(jet::NumberToText(value.dblVal))
                                                           : VariantToString(value, -1, col);
}

CString CData::ExactNumberTextOf(COleVariant& value, int col)
{
    // Exact texts skip the column's decimals and give the shortest text that reads back to the
    // same value.
    switch (value.vt)
    {
    case VT_R8:
        return DataRules::ShortestNumberText(value.dblVal);
    case VT_R4:
        return DataRules::ShortestNumberText(value.fltVal);
    case VT_CY:
        // A currency holds ten-thousandths in a 64-bit integer: 12345 becomes 1.2345.
        return DataRules::ShortestNumberText(static_cast<double>(value.cyVal.int64) / 10000.0);
    default:
        return NumberTextOf(value, col);
    }
}

int CData::GetExactNumberText(int col, CString& text, int row)
{
    text.Empty();
    COleVariant value;
    if (!GetNumberValue(col, value, row))
        return 0;
    text = ExactNumberTextOf(value, col);
    return 1;
}

int CData::GetExactNumberText(CString col, CString& text, int row, int storedNames)
{
    text.Empty();
    const int index = GetColIndex(col, storedNames);
    return index >= 0 ? GetExactNumberText(index, text, row) : 0;
}

CString CData::CellTextOf(COleVariant& value, CellField field, int col)
{
    const auto number = [field](double n)
    { return field == CellField::Text ? DataRules::ShownNumberText(n) : DataRules::ShortestNumberText(n); };
    switch (value.vt)
    {
    case VT_R8:
        return number(value.dblVal);
    case VT_R4:
        // For Number the float overload is used, so 0.1f gives "0.1" and not the long text of its
        // double value.
        return field == CellField::Text ? DataRules::ShownNumberText(value.fltVal)
                                        : DataRules::ShortestNumberText(value.fltVal);
    case VT_CY:
        return number(static_cast<double>(value.cyVal.int64) / 10000.0);
    default:
        return VariantToString(value, -1, col);
    }
}

int CData::GetCell(int col, CellField field, CString& text, int row)
{
    bool formulaError = false;
    return GetCell(col, field, text, formulaError, row);
}

int CData::GetCell(int col, CellField field, CString& text, bool& formulaError, int row)
{
    text.Empty();
    formulaError = false;
    if (!HasColumn(col) || !m_rs.IsOpen())
        return 0;
    // A workbook's cell by the rule of its stored cells, with its number format; another
    // table's by its value.
    bool stored = false;
    // Read once before the row is read. GetDateSystem gives 0 when its call fails, and 0 is taken
    // as not the 1904 system.
    const bool uses1904 = GetDateSystem() == 1904;
    COleVariant value;
    if (!RunDao(
            [&]
            {
                PositionRow(row);
                // When the column has a stored cell for this row, the callback renders it and
                // stored becomes true; otherwise the field's value is read below.
                stored = m_rs.CurrentStoredCell(col, [&](const jet::StoredCell& cell) {
                    formulaError = cell.kind == jet::StoredCell::Kind::Error;
                    // StoredCellText may return a view into scratch, so the text is copied into
                    // text before scratch goes out of scope.
                    CString scratch;
                    const std::string_view shown = StoredCellText(cell, {col, field}, uses1904, scratch);
                    text.SetString(shown.data(), int(shown.size()));
                });
                if (!stored)
                    value = m_rs.GetFieldValueAsStored(col, field == CellField::Number);
            }))
        return 0;
    if (!stored)
        text = CellTextOf(value, field, col);
    return 1;
}

int CData::GetCell(CString col, CellField field, CString& text, int row, int storedNames)
{
    bool formulaError = false;
    return GetCell(col, field, text, formulaError, row, storedNames);
}

int CData::GetCell(CString col, CellField field, CString& text, bool& formulaError, int row, int storedNames)
{
    text.Empty();
    formulaError = false;
    const int index = GetColIndex(col, storedNames);
    return index >= 0 ? GetCell(index, field, text, formulaError, row) : 0;
}

void CData::GetCells(int col, CellField field, const TextOfRow& textAt)
{
    // One pass over the column's stored cells. When it fails, the loop below reads every row
    // again, including rows already written before the failure.
    if (GetColumnCells({{col, field}}, [&textAt](int row, int, std::string_view text)
                       { textAt(row).SetString(text.data(), int(text.size())); }))
        return;
    for (int row = 0; row < std::max(m_nRecordCount, 0); ++row)
        GetCell(col, field, textAt(row), row);
}

void CData::GetExactNumberTexts(int col, std::vector<CString>& texts)
{
    // The vector is sized before the callback indexes it, because texts[row] is not
    // bounds-checked.
    texts.assign(size_t(std::max(m_nRecordCount, 0)), CString());
    GetExactNumberTexts(col, [&texts](int row) -> CString& { return texts[size_t(row)]; });
}

void CData::GetExactNumberTexts(int col, const TextOfRow& textAt)
{
    // Nulls, texts and doubles are taken straight from the engine's values; other values go
    // through ExactNumberTextOf.
    const bool whole =
        ReadWholeColumnTexts(col, true, true, textAt, [&](COleVariant& value) { return ExactNumberTextOf(value, col); });
    for (int row = 0; !whole && row < std::max(m_nRecordCount, 0); ++row)
        GetExactNumberText(col, textAt(row), row);
}

namespace
{
// An empty value as an empty text, a text as its every byte; false for any other value.
bool TakeEmptyOrText(const jet::Value& value, CString& text)
{
    if (value.kind == jet::Value::Kind::Null)
    {
        text.Empty();
        return true;
    }
    if (value.kind != jet::Value::Kind::Text)
        return false;
    text.SetString(value.text.data(), int(value.text.size()));
    return true;
}

// The text that the variant of an engine's value gives, for the values whose text needs no
// formatting: NULL is empty, a text is its every byte and, exact, a number the variant holds as
// a double is its shortest text. False for any other value.
bool TakePlainText(const jet::Value& value, int fieldType, bool exact, CString& text)
{
    if (TakeEmptyOrText(value, text))
        return true;
    // Byte, integer, long and single columns go the variant way: a single then reaches
    // ExactNumberTextOf's VT_R4 case and its float text. When exact is false, every number goes
    // that way and gets the column's decimals.
    if (value.kind != jet::Value::Kind::Number || !exact || fieldType == jet::kByte || fieldType == jet::kInteger ||
        fieldType == jet::kLong || fieldType == jet::kSingle)
        return false;
    text = DataRules::ShortestNumberText(value.number);
    return true;
}
} // namespace

bool CData::ReadWholeColumnTexts(int col, bool numbers, bool exact, const TextOfRow& textAt,
                                 const std::function<CString(COleVariant&)>& textOf)
{
    // textAt's targets are sized by m_nRecordCount. A record set whose count differs reads row by
    // row instead.
    if (!HasColumn(col) || !m_rs.IsOpen() || m_rs.GetRecordCount() != std::max(m_nRecordCount, 0))
        return false;
    try
    {
        // Two callbacks are passed: one may take a row's text straight from the engine's value,
        // the other makes it from the row's variant through textOf.
        return m_rs.ForEachFieldValue(
            col, numbers,
            [&](int row, const jet::Value& value, int fieldType)
            { return TakePlainText(value, fieldType, exact, textAt(row)); },
            [&](int row, COleVariant& value) { textAt(row) = textOf(value); });
    }
    catch (CDaoException* e)
    {
        // MFC throws DAO exceptions by pointer, and the catcher must Delete them. False sends the
        // caller to its row-by-row fallback.
        e->Delete();
        return false;
    }
}

std::string_view CData::StoredCellText(const jet::StoredCell& cell, const CellRead& column, bool uses1904,
                                       CString& scratch)
{
    switch (cell.kind)
    {
    case jet::StoredCell::Kind::Empty:
        return {};
    case jet::StoredCell::Kind::Error:
        // A text field shows an error cell as empty; a number field gets the error's name from
        // ErrorCellText.
        if (column.field == CellField::Text)
            return {};
        scratch = DataRules::ErrorCellText(cell.error); // for the rule of stored numbers to name
        return scratch.str();
    case jet::StoredCell::Kind::Text:
        // A view into the cell's own text, valid only as long as the cell is.
        return cell.text;
    case jet::StoredCell::Kind::Boolean:
        return (cell.boolean ? m_strYes : m_strNo).str();
    default:
        break;
    }
    // Only a text field shows the date; a number field falls through to the serial number itself.
    if (cell.shown == jet::StoredCell::Shown::Date && column.field == CellField::Text)
    {
        COleVariant date(jet::SerialToOleDate(cell.number, uses1904), VT_DATE);
        scratch = CellTextOf(date, column.field, column.col);
        return scratch.str();
    }
    double number = cell.number;
    if (cell.shown == jet::StoredCell::Shown::Amount)
    {
        // When CurrencyUnits gives the amount in ten-thousandths, that count divided by 10000
        // replaces the number; otherwise the number stays as it is.
        if (const std::optional<std::int64_t> units = jet::CurrencyUnits(number))
            number = static_cast<double>(*units) / 10000.0; // an amount as the currency holds it
        scratch = column.field == CellField::Text ? DataRules::ShownNumberText(number)
                                                  : DataRules::ShortestNumberText(number);
    }
    else // a plain number in a text field as its own format shows it ("1.10" in "0.00")
        scratch = column.field == CellField::Text ? DataRules::ShownNumberText(number, cell.format)
                                                  : DataRules::ShortestNumberText(number);
    // The view points into scratch, so it is valid only until scratch is next assigned.
    return scratch.str();
}

bool CData::GetColumnCells(const std::vector<CellRead>& columns, const TakeCell& take, const TakeError& error)
{
    if (!m_rs.IsOpen() || m_rs.GetRecordCount() != std::max(m_nRecordCount, 0))
        return false;
    const bool uses1904 = GetDateSystem() == 1904;
    // One scratch serves every row and column, so take must copy the view before it returns.
    CString scratch;
    // place is the position in columns, and it is what take and error receive, not the column
    // number.
    for (std::size_t place = 0; place < columns.size(); ++place)
    {
        const CellRead& column = columns[place];
        const bool read = GetStoredCells(column.col, [&](int row, const jet::StoredCell& cell) {
            take(row, int(place), StoredCellText(cell, column, uses1904, scratch));
            // The error callback is optional. It gets the error's name even for a text field,
            // where take got an empty text.
            if (cell.kind == jet::StoredCell::Kind::Error && error)
                error(row, int(place), DataRules::ErrorCellText(cell.error).str());
        });
        // The first column that fails stops the read; the columns before it have already been
        // handed over.
        if (!read)
            return false;
    }
    return true;
}

bool CData::ReadWholeColumn(int col, bool numbers, const std::function<void(int, COleVariant&)>& take)
{
    if (!HasColumn(col) || !m_rs.IsOpen() || m_rs.GetRecordCount() != std::max(m_nRecordCount, 0))
        return false;
    try
    {
        return m_rs.ForEachFieldValue(col, numbers, take);
    }
    catch (CDaoException* e)
    {
        e->Delete();
        return false;
    }
}

void CData::GetColumnTexts(int col, bool numbers, std::vector<CString>& texts)
{
    texts.assign(size_t(std::max(m_nRecordCount, 0)), CString());
    GetColumnTexts(col, numbers, [&texts](int row) -> CString& { return texts[size_t(row)]; });
}

void CData::GetColumnTexts(int col, bool numbers, const TextOfRow& textAt)
{
    const bool whole = ReadWholeColumnTexts(col, numbers, false, textAt, [&](COleVariant& value) {
        // Not exact: numbers get the column's decimals through NumberTextOf, and other values use
        // precision -1.
        return numbers ? NumberTextOf(value, col) : VariantToString(value, -1, col);
    });
    // Else row by row, each row's failure as those calls report it.
    for (int row = 0; !whole && row < std::max(m_nRecordCount, 0); ++row)
        if (numbers)
            GetNumberText(col, textAt(row), row);
        else
            GetStringValue(col, textAt(row), row, -1);
}

void CData::GetColumnValues(int col, const std::function<void(int, COleVariant&)>& take)
{
    // Handed only once the whole read has succeeded: a read that fails part way hands nothing.
    std::vector<COleVariant> values(size_t(std::max(m_nRecordCount, 0)));
    if (ReadWholeColumn(col, false, [&](int row, COleVariant& value) { values[size_t(row)] = std::move(value); }))
    {
        for (size_t row = 0; row < values.size(); ++row)
            take(int(row), values[row]);
        return;
    }
    // Row by row, each row's failure as GetValue reports it and that row left out.
    for (int row = 0; row < m_nRecordCount; ++row)
        if (COleVariant value; GetValue(col, value, row))
            take(row, value);
}

bool CData::GetStoredCells(int col, const std::function<void(int, const jet::StoredCell&)>& take)
{
    if (!HasColumn(col) || !m_rs.IsOpen() || m_rs.GetRecordCount() != std::max(m_nRecordCount, 0))
        return false;
    try
    {
        // The BOOL result is compared with FALSE to make a bool.
        return m_rs.ForEachStoredCell(col, take) != FALSE;
    }
    catch (CDaoException* e)
    {
        e->Delete();
        return false;
    }
}

int CData::SetStoredValue(int col, COleVariant value, int row)
{
    // The as-stored path: EditField calls SetFieldValueAsStored instead of SetFieldValue.
    return HasColumn(col) ? EditField(col, value, row, true) : 0;
}

int CData::SetFormat(int col, CString format, int row)
{
    if (!HasColumn(col) || !m_rs.IsOpen())
        return 0;
    return RunDao(
        [&]
        {
            PositionRow(row);
            m_rs.SetFieldFormat(col, format);
        });
}

int CData::SetStoredFormula(int col, std::shared_ptr<const workbook::CellFormula> formula, int row)
{
    if (!HasColumn(col) || !m_rs.IsOpen())
        return 0;
    return RunDao(
        [&]
        {
            PositionRow(row);
            // The shared formula is moved into the call, so the record set takes this reference to
            // it.
            m_rs.SetFieldFormula(col, std::move(formula));
        });
}

int CData::SetStoredError(int col, int code, int row)
{
    // The code must fit in one byte before it is narrowed: 256 is refused, not wrapped to 0.
    if (!HasColumn(col) || !m_rs.IsOpen() || code < 0 || code > 0xFF)
        return 0;
    return RunDao(
        [&]
        {
            PositionRow(row);
            m_rs.SetFieldError(col, std::uint8_t(code));
        });
}

int CData::GetDateSystem()
{
    int system = 0;
    RunDaoQuietly([&] { system = m_db.GetDateSystem(); });
    return system;
}

int CData::GetNumberText(CString col, CString& text, int row, int storedNames)
{
    text.Empty();
    const int index = GetColIndex(col, storedNames);
    return index >= 0 ? GetNumberText(index, text, row) : 0;
}

int CData::SetStringValue(int col, CString text, int row)
{
    if (!HasColumn(col))
        return 0;
    const COleVariant value = StringToVariant(text, m_aColTypes[col]);
    // VT_EMPTY means the text did not convert; VT_NULL from an empty text is written as an empty
    // cell.
    if (value.vt == VT_EMPTY)
        return RefuseUnconverted(text, m_aColTypes[col]);
    return SetValue(col, value, row);
}

// A number that does not fit its column is a database error; other text that does not
// convert is refused quietly.
int CData::RefuseUnconverted(const CString& text, int type)
{
    CString trimmed = text;
    trimmed.Trim();
    // For example, "300" in a byte column fails VariantChangeType and looks like a number, so it
    // raises an overflow. "abc" returns 0 with no error.
    if (!IsNumberType(type, 1, 1) || !LooksLikeNumber(trimmed))
        return 0;
    // Thrown inside RunDao, so the overflow is reported the way a failing DAO call is.
    return RunDao([&] { AfxThrowDaoException(jet::kErrOverflow, "Číslo " + trimmed + " je mimo rozsah sloupce (přetečení)."); });
}

int CData::SetStringValue(CString col, CString text, int row, int storedNames)
{
    const int index = GetColIndex(col, storedNames);
    return index >= 0 ? SetStringValue(index, text, row) : 0;
}

int CData::AddRow()
{
    // No row is added while m_nTable is -1.
    if (m_nTable == -1 || !m_rs.IsOpen())
        return 0;
    const int added = RunDao(
        [&]
        {
            m_rs.AddNew();
            m_rs.Update();
            // After AddNew and Update, the record set does not move to the new record, so the
            // last-modified bookmark makes it current.
            m_rs.SetBookmark(m_rs.GetLastModifiedBookmark());
        });
    if (!added)
    {
        // Ends the pending AddNew so that the record set is not left adding a record.
        RunDaoQuietly([&] { m_rs.CancelUpdate(); });
        return 0;
    }
    // The new row is taken as the last one: with 5 rows it becomes row 5, and the count becomes 6.
    m_nCurRecord = m_nRecordCount;
    ++m_nRecordCount;
    return 1;
}

int CData::Find(int code, CString criteria, int storedNames)
{
    ClearError();
    if (m_nTable == -1 || criteria.IsEmpty())
        return 0;
    long findType = 0;
    // The four codes map onto DAO's find types; any other code returns 0.
    switch (code)
    {
    case kFindFirstCode:
        findType = AFX_DAO_FIRST;
        break;
    case kFindLastCode:
        findType = AFX_DAO_LAST;
        break;
    case kFindNextCode:
        findType = AFX_DAO_NEXT;
        break;
    case kFindPrevCode:
        findType = AFX_DAO_PREV;
        break;
    default:
        return 0;
    }
    // Criteria that do not use stored names are rewritten by TranslateSQLColNamesToOriginal, and a
    // failed rewrite refuses the search.
    if (!storedNames && !TranslateSQLColNamesToOriginal(CString(), criteria))
        return 0;
    int found = 0;
    const int searched = RunDao(
        [&]
        {
            found = m_rs.Find(findType, criteria) ? 1 : 0;
            if (found)
                m_nCurRecord = static_cast<int>(m_rs.GetAbsolutePosition());
            else if (m_nCurRecord >= 0)
                m_rs.SetAbsolutePosition(m_nCurRecord);
        });
    // 1 only when the search ran without error and found a record.
    return searched && found;
}

CString CData::VariantToString(COleVariant& value, int precision, int col)
{
    CString text;
    switch (value.vt)
    {
    case VT_I2:
        // Integer types are printed whole, without decimals or locale rules.
        text.Format("%hd", value.iVal);
        break;
    case VT_I4:
        text.Format("%d", value.lVal);
        break;
    case VT_UI1:
        text.Format("%hu", value.bVal);
        break;
    case VT_R4:
    case VT_R8:
    case VT_CY:
    {
        const bool money = value.vt == VT_CY;
        const double number = value.vt == VT_R4   ? value.fltVal
                              : value.vt == VT_R8 ? value.dblVal
                                                  : static_cast<double>(value.cyVal.int64) * 0.0001;
        const bool hasColumn = col >= 0 && col < m_nColCount && col < m_aColDecimals.GetSize();
        const int columnDecimals = hasColumn ? m_aColDecimals[col] : 0;
        // ChoosePrecision: 3 stays 3. With -1, column decimals of 2 give 2, and column decimals of
        // -1 give the locale digits. Currency uses the money digits. An invalid col passes
        // nullptr, so -1 gives -1.
        const int decimals = DataRules::ChoosePrecision(precision, hasColumn ? &columnDecimals : nullptr,
                                                        money ? m_nMoneyDigits : m_nDecimalDigits);
        // With m_bExpFormat set, a magnitude above m_dExpLimit or below its reciprocal is written
        // with an exponent. The point is always '.'.
        text = DataRules::FormatNumber(number, decimals, m_bExpFormat != 0, m_dExpLimit);
        break;
    }
    case VT_BOOL:
        text = value.boolVal ? m_strYes : m_strNo;
        break;
    case VT_DATE:
    {
        const COleDateTime date(value.date);
        // An invalid date leaves the text empty.
        if (date.GetStatus() == COleDateTime::valid)
            text = date.FormatKeepingTime();
        break;
    }
    case VT_BSTR:
        // Every byte: a NUL inside a memo does not end it.
        text = value.bstrVal ? CString(std::string(value.bstrVal, SysStringByteLen(value.bstrVal))) : CString();
        break;
    default:
        break;
    }
    return text;
}

COleVariant CData::StringToVariant(CString text, int type)
{
    // A column type with no variant type gives VT_EMPTY and so NotConverted.
    const VARTYPE target = DbTypeToVarType(type);
    switch (target)
    {
    case VT_BSTR:
        return COleVariant(text);
    case VT_BOOL:
        return BooleanFromText(text);
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
        // Every numeric type is parsed as a double first and then converted by NumberFromText.
        return NumberFromText(text, target);
    case VT_DATE:
        return DateFromText(text);
    default:
        return NotConverted();
    }
}

VARTYPE CData::DbTypeToVarType(int type)
{
    switch (type)
    {
    case dbBoolean:
        return VT_BOOL;
    case dbByte:
        return VT_UI1;
    case dbInteger:
        return VT_I2;
    case dbLong:
        return VT_I4;
    case dbCurrency:
        return VT_CY;
    case dbSingle:
        return VT_R4;
    case dbDouble:
        return VT_R8;
    case dbDate:
        return VT_DATE;
    case dbText:
    case dbMemo:
        // Text and memo both become VT_BSTR, so VarTypeToDbType maps a BSTR back to dbText only.
        return VT_BSTR;
    default:
        return VT_EMPTY;
    }
}

int CData::VarTypeToDbType(VARTYPE type)
{
    switch (type)
    {
    case VT_BOOL:
        return dbBoolean;
    case VT_UI1:
        return dbByte;
    case VT_I2:
        return dbInteger;
    case VT_I4:
        return dbLong;
    case VT_CY:
        return dbCurrency;
    case VT_R4:
        return dbSingle;
    case VT_R8:
        return dbDouble;
    case VT_DATE:
        return dbDate;
    case VT_BSTR:
        return dbText;
    default:
        // -1 for any variant type that has no database type here.
        return -1;
    }
}

int CData::IsNumberType(int type, int integers, int currency)
{
    switch (type)
    {
    case dbSingle:
    case dbDouble:
        return 1;
    // Boolean counts as an integer type, so it is a number only when integers is non-zero.
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong:
        return integers ? 1 : 0;
    case dbCurrency:
        return currency ? 1 : 0;
    default:
        return 0;
    }
}

char CData::GetDecimalPoint()
{
    // Each call reads the current user locale, so a changed locale is seen at once.
    return UserLocale::Current().decimalSeparator;
}

int CData::GetDecimalDigits()
{
    return UserLocale::Current().decimalDigits;
}

int CData::GetMoneyDecimalDigits()
{
    return UserLocale::Current().currencyDigits;
}
