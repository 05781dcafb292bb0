/*
 * Wraps a jet::Recordset opened from a query definition as a DAO-style recordset with a
 * current-row cursor, an edit buffer and readers that walk whole columns. The cursor m_position is
 * an index into the engine's rows, and it is -1 when there is no current row. Reads and per-cell
 * writes go to that row through DaoCall. Edit or AddNew must come before SetFieldValue, which only
 * fills m_buffer. Update then writes the buffer to the current row or to an appended one and
 * records that row for GetLastModifiedBookmark. The ForEach readers and CurrentStoredCell return
 * FALSE while a buffer is open.
 */
#include "platform/dao/CDaoRecordset.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoQueryDef.h"
#include "platform/dao/DaoCall.h"
#include "platform/dao/DaoValue.h"
#include "platform/dao/JetDatabase.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{
// Error codes used here besides jet's: one for a bad position, bookmark or find type, and one for
// a value set, or Update called, outside Edit or AddNew.
constexpr long kErrInvalidArgument = 3001;
constexpr long kErrUpdateWithoutEdit = 3020;

// A text goes through a variant whole, a NUL inside it too.
std::string_view TextAsVariantCarriesIt(std::string_view text)
{
    // Handed to AppendStored as its text conversion; the view comes back unchanged at its full
    // length.
    return text;
}
} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* database) : m_pDatabase(database) {}

CDaoRecordset::~CDaoRecordset() = default;

void CDaoRecordset::Open(CDaoQueryDef* queryDef, int /*openType*/, int /*options*/)
{
    // A second Open is refused rather than replacing the rows; Close must come first.
    if (m_rows)
        AfxThrowDaoException(jet::kErrInvalidOperation, "Sada záznamů je již otevřena.");
    if (!queryDef || !queryDef->IsOpen() || !queryDef->m_pDatabase)
        AfxThrowDaoException(jet::kErrInvalidOperation, "Dotaz není připraven.");
    // The query's own database runs the SQL, not the one given to the constructor, and m_pDatabase
    // is then set to it.
    jet::Database& engine = queryDef->m_pDatabase->Engine();
    const std::string sql = queryDef->GetSQL().str();
    m_rows = DaoCall([&] { return engine.Open(sql); });
    m_pDatabase = queryDef->m_pDatabase;
    // A non-empty set starts on its first row; an empty one has no current row, so IsEOF is true
    // at once.
    m_position = m_rows->Count() > 0 ? 0 : -1;
    // A last-modified row and a pending edit from before are dropped with the old rows.
    m_lastModified = -1;
    m_editMode = EditMode::None;
    m_buffer.clear();
}

void CDaoRecordset::Close()
{
    // Close leaves the object reusable, since a later Open sees m_rows empty.
    m_rows.reset();
    m_position = -1;
    m_lastModified = -1;
    m_editMode = EditMode::None;
    m_buffer.clear();
}

jet::Recordset& CDaoRecordset::Rows() const
{
    // Every accessor goes through here, so any use before Open or after Close throws instead of
    // dereferencing an empty pointer.
    if (!m_rows)
        AfxThrowDaoException(jet::kErrInvalidOperation, "Sada záznamů není otevřena.");
    return *m_rows;
}

void CDaoRecordset::RequireCurrent() const
{
    // A position outside 0 to Count() - 1, such as the -1 of an empty set, means there is no
    // current row.
    if (m_position < 0 || m_position >= Rows().Count())
        AfxThrowDaoException(jet::kErrNoCurrentRecord, "Není vybrán žádný záznam.");
}

BOOL CDaoRecordset::IsEOF() const
{
    return m_position < 0 || m_position >= Rows().Count();
}

void CDaoRecordset::MoveFirst()
{
    // Unlike Open, an empty set throws here instead of leaving the position at -1.
    if (Rows().Count() == 0)
        AfxThrowDaoException(jet::kErrNoCurrentRecord, "Sada záznamů je prázdná.");
    m_position = 0;
}

void CDaoRecordset::MoveLast()
{
    if (Rows().Count() == 0)
        AfxThrowDaoException(jet::kErrNoCurrentRecord, "Sada záznamů je prázdná.");
    // For 5 rows the last position is 4.
    m_position = Rows().Count() - 1;
}

long CDaoRecordset::GetRecordCount() const
{
    return Rows().Count();
}

long CDaoRecordset::GetAbsolutePosition() const
{
    return IsEOF() ? -1 : m_position;
}

void CDaoRecordset::SetAbsolutePosition(long position)
{
    // Only positions of existing rows are accepted; for 3 rows, 3 throws and the cursor stays.
    if (position < 0 || position >= Rows().Count())
        AfxThrowDaoException(kErrInvalidArgument, "Záznam č. " + CString(std::to_string(position)) + " v sadě není.");
    m_position = static_cast<int>(position);
}

short CDaoRecordset::GetFieldCount() const
{
    return static_cast<short>(Rows().Fields().size());
}

int CDaoRecordset::FieldIndex(LPCTSTR name) const
{
    const std::vector<jet::Field>& fields = Rows().Fields();
    // Names match without regard to case, and the first match wins; a null name is compared as
    // empty text.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        if (CString(fields[i].name).CompareNoCase(name ? name : "") == 0)
            return i;
    AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec „" + CString(name ? name : "") + "“ v sadě záznamů není.");
}

COleVariant CDaoRecordset::GetFieldValue(int index)
{
    return FieldValue(index, false);
}

COleVariant CDaoRecordset::GetFieldNumber(int index)
{
    // Takes the same path as GetFieldValue, with datesAsNumbers asking the engine for the number
    // behind a date.
    return FieldValue(index, true);
}

COleVariant CDaoRecordset::FieldValue(int index, bool datesAsNumbers)
{
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    // While editing or adding, a field already set returns its buffered value, so a read sees the
    // pending change before Update.
    if (m_editMode != EditMode::None)
        if (const auto buffered = m_buffer.find(index); buffered != m_buffer.end())
            return buffered->second.value;
    // A new row has no stored values yet, so an unset field reads as VT_NULL and no current row is
    // needed.
    if (m_editMode == EditMode::AddNew)
    {
        COleVariant null;
        null.vt = VT_NULL;
        return null;
    }
    // In Edit, a field not yet set falls through to the current row's stored value.
    RequireCurrent();
    const jet::Value value =
        DaoCall([&] { return datesAsNumbers ? rows.GetNumber(m_position, index) : rows.Get(m_position, index); });
    return VariantOfValue(value, rows.Fields()[index].type);
}

BOOL CDaoRecordset::ForEachFieldValue(int index, bool datesAsNumbers,
                                      const std::function<void(int, COleVariant&)>& take)
{
    // The plain form is the quick form with no quick callback, so every value becomes a variant.
    return ForEachFieldValue(index, datesAsNumbers, nullptr, take);
}

BOOL CDaoRecordset::ForEachFieldValue(int index, bool datesAsNumbers,
                                      const std::function<bool(int, const jet::Value&, int)>& quick,
                                      const std::function<void(int, COleVariant&)>& take)
{
    // Returns FALSE before touching the rows while Edit or AddNew is pending, so take is never
    // called.
    if (m_editMode != EditMode::None)
        return FALSE;
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    // The type is read once, handed to quick and used for every variant of the column.
    const int type = rows.Fields()[index].type;
    DaoCall([&] {
        rows.ForEachValue(index, datesAsNumbers, [&](int position, const jet::Value& value) {
            // quick returning true means it has taken the value, so no variant is built; with
            // quick null, every value is built.
            if (quick && quick(position, value, type))
                return;
            // The variant is a local, so take may change or move it without affecting the rows.
            COleVariant variant = VariantOfValue(value, type);
            take(position, variant);
        });
    });
    return TRUE;
}

BOOL CDaoRecordset::ForEachRecordValues(const std::vector<int>& indices,
                                        const std::vector<bool>& datesAsNumbers,
                                        const std::function<bool(int, int, const jet::Value&, int)>& quick,
                                        const std::function<void(int, int, COleVariant&)>& take)
{
    if (m_editMode != EditMode::None)
        return FALSE;
    jet::Recordset& rows = Rows();
    // Every index is checked and its type gathered before the walk starts, so a bad index throws
    // before any callback runs.
    std::vector<int> types;
    types.reserve(indices.size());
    for (const int index : indices)
    {
        if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
            AfxThrowDaoException(jet::kErrFieldNotFound,
                                 "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
        types.push_back(rows.Fields()[index].type);
    }
    DaoCall(
        [&]
        {
            rows.ForEachRecord(indices, datesAsNumbers,
                               [&](int position, std::span<const jet::Value> values)
                               {
                                   // slot is the place in indices, not the field number, and types
                                   // shares that order: for indices {4, 1}, slot 0 is field 4.
                                   for (int slot = 0; slot < static_cast<int>(values.size()); ++slot)
                                   {
                                       const jet::Value& value = values[size_t(slot)];
                                       // Here quick is called without a null check, so a callable
                                       // must be passed.
                                       if (quick(position, slot, value, types[size_t(slot)]))
                                           continue;
                                       COleVariant variant = VariantOfValue(value, types[size_t(slot)]);
                                       take(position, slot, variant);
                                   }
                               });
        });
    return TRUE;
}

COleVariant CDaoRecordset::GetFieldValue(LPCTSTR name)
{
    return GetFieldValue(FieldIndex(name));
}

COleVariant CDaoRecordset::GetFieldValueAsStored(int index)
{
    return GetFieldValueAsStored(index, false);
}

COleVariant CDaoRecordset::GetFieldValueAsStored(int index, bool datesAsNumbers)
{
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    // The edit buffer is not consulted, so even during Edit or AddNew this reads the current row
    // as stored and needs one.
    RequireCurrent();
    const jet::Value value = DaoCall(
        [&] { return datesAsNumbers ? rows.GetStoredNumber(m_position, index) : rows.GetStored(m_position, index); });
    return VariantOfValue(value, jet::kDouble);
}

void CDaoRecordset::SetFieldValueAsStored(int index, const COleVariant& value)
{
    // Buffered like SetFieldValue, but asStored makes Update call SetStored instead of Set.
    Buffer(index, value, true);
}

BOOL CDaoRecordset::ForEachStoredCell(int index, const std::function<void(int, const jet::StoredCell&)>& take)
{
    if (m_editMode != EditMode::None)
        return FALSE;
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    return DaoCall([&] { return rows.ForEachStoredCell(index, take); }) ? TRUE : FALSE;
}

BOOL CDaoRecordset::CurrentStoredCell(int index, const std::function<void(const jet::StoredCell&)>& take)
{
    if (m_editMode != EditMode::None)
        return FALSE;
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    RequireCurrent();
    return DaoCall([&] { return rows.StoredCellAt(m_position, index, take); }) ? TRUE : FALSE;
}

void CDaoRecordset::SetFieldFormat(int index, LPCTSTR format)
{
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    RequireCurrent();
    // A null format is passed as empty text.
    DaoCall([&] { rows.SetFormat(m_position, index, format ? format : ""); });
}

void CDaoRecordset::SetFieldFormula(int index, std::shared_ptr<const workbook::CellFormula> formula)
{
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    RequireCurrent();
    // These cell writes go straight to the engine, bypassing the edit buffer and Update.
    DaoCall([&] { rows.SetFormula(m_position, index, std::move(formula)); });
}

void CDaoRecordset::SetFieldError(int index, std::uint8_t code)
{
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    RequireCurrent();
    bool stored = false;
    // The engine reports whether it could store the error, and false turns into a type-mismatch
    // exception.
    DaoCall([&] { stored = rows.SetError(m_position, index, code); });
    if (!stored)
        AfxThrowDaoException(jet::kErrTypeMismatch, "Chybovou hodnotu lze uložit jen do sešitu.");
}

void CDaoRecordset::SetFieldValue(int index, const COleVariant& value)
{
    Buffer(index, value, false);
}

void CDaoRecordset::Buffer(int index, const COleVariant& value, bool asStored)
{
    jet::Recordset& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound, "Sloupec č. " + CString(std::to_string(index)) + " v sadě záznamů není.");
    // The index is checked before the mode, so a bad index reports as field not found even outside
    // Edit.
    if (m_editMode == EditMode::None)
        AfxThrowDaoException(kErrUpdateWithoutEdit, "Hodnotu lze změnit jen po Edit nebo AddNew.");
    ValueOfVariant(value); // a type no field can hold fails now, not at Update
    // Setting the same field again replaces its earlier buffered value; the map's order makes
    // Update write fields by ascending index.
    m_buffer[index] = BufferedValue{value, asStored};
}

void CDaoRecordset::SetFieldValue(LPCTSTR name, const COleVariant& value)
{
    SetFieldValue(FieldIndex(name), value);
}

void CDaoRecordset::Edit()
{
    // Needs a current row and an updatable engine, and discards any earlier buffer, including one
    // from an unfinished AddNew.
    RequireCurrent();
    if (!Rows().IsUpdatable())
        AfxThrowDaoException(jet::kErrNotUpdatable, "Databázi nelze měnit: je otevřena jen pro čtení.");
    m_editMode = EditMode::Edit;
    m_buffer.clear();
}

void CDaoRecordset::AddNew()
{
    // Needs no current row, and the cursor stays where it was.
    if (!Rows().IsUpdatable())
        AfxThrowDaoException(jet::kErrNotUpdatable, "Databázi nelze měnit: je otevřena jen pro čtení.");
    m_editMode = EditMode::AddNew;
    m_buffer.clear();
}

void CDaoRecordset::Update()
{
    jet::Recordset& rows = Rows();
    if (m_editMode == EditMode::None)
        AfxThrowDaoException(kErrUpdateWithoutEdit, "Update bez předchozího Edit nebo AddNew.");
    // Mode and buffer are taken and the object reset before any write, so if a write throws, the
    // recordset is already out of edit mode and the buffered values are gone.
    const EditMode mode = m_editMode;
    std::map<int, BufferedValue> buffer = std::move(m_buffer);
    // clear makes the moved-from map certainly empty.
    m_buffer.clear();
    m_editMode = EditMode::None;
    DaoCall([&] {
        // AddNew writes to the row Append returns and Edit to the current row; the cursor does not
        // move to an appended row.
        const int position = mode == EditMode::AddNew ? rows.Append() : m_position;
        for (const auto& [field, buffered] : buffer)
        {
            // Each value is converted and written in turn, so a failure partway leaves the earlier
            // fields of the row already written.
            const jet::Value value = ValueOfVariant(buffered.value);
            if (buffered.asStored)
                rows.SetStored(position, field, value);
            else
                rows.Set(position, field, value);
        }
        // Set only after all fields are written; GetLastModifiedBookmark reads it.
        m_lastModified = position;
    });
}

void CDaoRecordset::AppendStoredRows(CDaoRecordset& source, int first, int count, int fields)
{
    jet::Recordset& rows = Rows();
    if (!rows.IsUpdatable())
        AfxThrowDaoException(jet::kErrNotUpdatable, "Databázi nelze měnit: je otevřena jen pro čtení.");
    // fields counts leading columns 0 to fields - 1; asking for more than the set has reports the
    // last one asked for, so for 3 columns, fields = 5 reports column 4.
    if (fields > static_cast<int>(rows.Fields().size()))
        AfxThrowDaoException(jet::kErrFieldNotFound,
                             "Sloupec č. " + CString(std::to_string(fields - 1)) + " v sadě záznamů není.");
    // A pending edit is dropped here, not written.
    m_editMode = EditMode::None;
    m_buffer.clear();
    // The rows the source has go over together; a row it lacks then fails as moving to it would.
    const int available = first < 0 ? 0 : std::clamp(source.Rows().Count() - first, 0, std::max(count, 0));
    if (available > 0)
    {
        std::vector<int> positions(static_cast<std::size_t>(available));
        // positions run first, first + 1 and so on, which is 8 and 9 in that example.
        std::iota(positions.begin(), positions.end(), first);
        jet::Recordset& from = source.Rows();
        // The source cursor ends on the last row copied, as if it had moved to each in turn.
        source.m_position = first + available - 1;
        // The cursor and the last-modified row both become the position AppendStored returns.
        DaoCall([&] { m_lastModified = m_position = rows.AppendStored(from, positions, fields, &TextAsVariantCarriesIt); });
    }
    // With rows missing, moving the source to the first missing one throws after the present rows
    // are appended; in the example, SetAbsolutePosition(10) throws. A negative first with a
    // positive count copies nothing and throws the same way.
    if (available < count)
        source.SetAbsolutePosition(first + available);
}

void CDaoRecordset::CancelUpdate()
{
    // Buffered values are dropped without touching the engine, and the cursor stays, after AddNew
    // too.
    m_editMode = EditMode::None;
    m_buffer.clear();
}

COleVariant CDaoRecordset::GetLastModifiedBookmark() const
{
    // Until an Update or AppendStoredRows since Open, there is no row to bookmark.
    if (m_lastModified < 0)
        AfxThrowDaoException(jet::kErrNoCurrentRecord, "Žádný záznam nebyl změněn.");
    // The engine maps the row's position to its bookmark, which is returned as a VT_I4.
    return COleVariant(static_cast<LONG>(Rows().BookmarkOf(m_lastModified)));
}

void CDaoRecordset::SetBookmark(COleVariant bookmark)
{
    // Any variant that converts to a 4-byte integer is accepted as a bookmark.
    if (FAILED(bookmark.ChangeType(VT_I4)))
        AfxThrowDaoException(kErrInvalidArgument, "Neplatná záložka.");
    const int position = Rows().PositionOf(bookmark.lVal);
    // The engine's position for the bookmark is range-checked like any absolute position.
    SetAbsolutePosition(position);
}

BOOL CDaoRecordset::Find(long findType, LPCTSTR filter)
{
    jet::Recordset& rows = Rows();
    const std::string criteria = filter ? filter : "";
    // The binary searches below need the matches in ascending position order.
    const std::vector<int> matches = DaoCall([&] { return rows.Matching(criteria); });
    int found = -1;
    if (findType == AFX_DAO_FIRST)
        found = matches.empty() ? -1 : matches.front();
    else if (findType == AFX_DAO_LAST)
        found = matches.empty() ? -1 : matches.back();
    else if (findType == AFX_DAO_NEXT)
    {
        // NEXT takes the first match after the cursor: with matches {2, 5, 9} and the cursor on 5
        // it gives 9, and with no current row (-1) it gives the first match.
        const auto next = std::upper_bound(matches.begin(), matches.end(), m_position);
        found = next == matches.end() ? -1 : *next;
    }
    else if (findType == AFX_DAO_PREV)
    {
        // PREV takes the last match before the cursor: lower_bound finds the first match not below
        // it, so from 5 in {2, 5, 9} the step back gives 2.
        const auto next = std::lower_bound(matches.begin(), matches.end(), m_position);
        found = next == matches.begin() ? -1 : *(next - 1);
    }
    else
        AfxThrowDaoException(kErrInvalidArgument, "Neplatný druh hledání.");
    // When nothing matches, the cursor stays as it was.
    if (found < 0)
        return FALSE;
    m_position = found;
    return TRUE;
}
