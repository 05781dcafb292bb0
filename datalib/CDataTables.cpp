/*
 * Keeps a CData's table list and column arrays in step with the database. SetTablesInfo lists the
 * tables. SetColumnsInfo reads a query's field descriptions into six parallel arrays. OpenTable
 * joins the two with a dynaset record set over the table or query. Both Set functions append
 * rather than replace, so callers empty the arrays first with Clear. CreateTable builds a table
 * from the columns queued by AddColBeforeCreateTable, then lists the tables again and opens the
 * new one; CopyTable and CopyRows use it to carry a table into another CData.
 */
#include "datalib/CData.h"

#include "datalib/DaoCalls.h"
#include "datalib/DataRules.h"
#include "platform/dao/CDaoQueryDef.h"
#include "platform/dao/CDaoTableDef.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int kAddedTextWidth = 255; // a text column added to a copied table

// A query for every column of the table, with the name bracketed by DataRules so that blanks and
// odd characters survive.
CString SelectAllFrom(const CString& table)
{
    return "SELECT * FROM " + DataRules::BracketedName(table);
}

bool IsWorkbookType(const CString& type)
{
    return type.Find("Excel") >= 0;
}

// "Data$" becomes "Data"; a name without a trailing "$" comes back unchanged.
CString WithoutSheetSuffix(const CString& name)
{
    return name.Right(1) == "$" ? name.Left(name.GetLength() - 1) : name;
}

int IndexOf(const CStringArray& names, const CString& name)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == name)
            return i;
    return -1;
}
} // namespace

// The names go into a local array and reach m_aTableNames only when every read succeeded, so a
// failed read leaves the list as it was. On success they are appended, so a list that was not
// cleared first would hold each table twice.
int CData::SetTablesInfo()
{
    if (!IsOpen())
        return 0;
    CStringArray names;
    const int read = RunDao(
        [&]
        {
            const int count = m_db.GetTableDefCount();
            for (int i = 0; i < count; ++i)
            {
                CDaoTableDefInfo info;
                m_db.GetTableDefInfo(i, info);
                CString name = info.m_strName;
                // A workbook reports a sheet name with blanks in apostrophes.
                if (name.Left(1) == "'")
                    name = name.GetLength() >= 2 ? name.Mid(1, name.GetLength() - 2) : CString();
                // An apostrophe-quoted name loses its first and last characters ("'a b'" gives "a
                // b"); a lone "'" gives an empty name.
                names.Add(name);
            }
        });
    if (!read)
        return 0;
    m_aTableNames.Append(names);
    m_nTableCount = m_aTableNames.GetSize();
    return 1;
}

// The fields are read from a temporary query definition, so no record set is opened. A query in
// visible names is first rewritten to stored names, which needs this table's columns already
// loaded.
int CData::SetColumnsInfo(CString table, CString sql, int storedNames)
{
    CString query;
    if (sql.IsEmpty())
        query = SelectAllFrom(table);
    else
    {
        query = sql;
        if (!storedNames && !TranslateSQLColNamesToOriginal(table, query))
            return 0;
    }
    CStringArray stored;
    CStringArray visible;
    CStringArray heads;
    CArray<int, int> types;
    CArray<int, int> sizes;
    CArray<int, int> decimals;
    const int read = RunDao(
        [&]
        {
            CDaoQueryDef query_def(&m_db);
            query_def.Create(nullptr, query);
            const int count = query_def.GetFieldCount();
            for (int i = 0; i < count; ++i)
            {
                CDaoFieldInfo info;
                query_def.GetFieldInfo(i, info);
                // The stored name is split at m_cSeparator into the visible name and the decimals
                // count kept in m_aColDecimals.
                const DataRules::ColumnName name = DataRules::SplitStoredName(info.m_strName, m_cSeparator);
                stored.Add(info.m_strName);
                visible.Add(name.visible);
                // A field that takes its value from a differently named source field gets its
                // heading from that source's visible name.
                heads.Add(info.m_strSourceField == info.m_strName
                              ? name.visible
                              : DataRules::SplitStoredName(info.m_strSourceField, m_cSeparator).visible);
                types.Add(info.m_nType);
                sizes.Add(static_cast<int>(info.m_lSize));
                decimals.Add(name.decimals);
            }
            query_def.Close();
        });
    if (!read)
        return 0;
    m_aOrigColNames.Append(stored);
    m_aColNames.Append(visible);
    m_aColHeads.Append(heads);
    m_aColTypes.Append(types);
    m_aColSizes.Append(sizes);
    m_aColDecimals.Append(decimals);
    m_nColCount = m_aColNames.GetSize();
    return 1;
}

// The storedNames argument is ignored: the SQL is always treated as using visible names.
int CData::SetColumnsInfo(int table, CString sql, int /*storedNames*/)
{
    if (table < 0 || table >= m_nTableCount)
        return 0;
    return SetColumnsInfo(m_aTableNames[table], sql, 0);
}

// An unknown table and the table already open both give 0, so a caller cannot reopen the current
// table this way to change its query.
int CData::OpenTable(CString table, CString sql, int storedNames)
{
    const int index = GetTableIndex(table);
    if (index < 0 || table == m_strTable)
        return 0;
    // Columns of another table or of a create queue must not describe this one.
    CloseTable();
    CString query = sql;
    if (!storedNames && !sql.IsEmpty())
    {
        // Translating visible names needs the table's plain column list. That list is loaded here,
        // used, and dropped by Clear(1) before the query's own columns are read.
        if (!SetColumnsInfo(table, CString(), 0))
            return 0;
        const int translated = TranslateSQLColNamesToOriginal(table, query);
        Clear(1);
        if (!translated)
            return 0;
    }
    // The query is now in stored names, hence storedNames 1.
    if (!SetColumnsInfo(table, query, 1))
    {
        Clear(1);
        return 0;
    }
    // The name and index are set before the record set opens; if opening fails, CloseTable clears
    // them again through Clear(1).
    m_strTable = table;
    m_nTable = index;
    if (!OpenRecordset(query.IsEmpty() ? SelectAllFrom(table) : query))
    {
        CloseTable();
        return 0;
    }
    return 1;
}

int CData::OpenTable(int table, CString sql, int /*storedNames*/)
{
    if (table < 0 || table >= m_nTableCount)
        return 0;
    return OpenTable(m_aTableNames[table], sql, 0);
}

// On a non-empty set, MoveLast makes GetRecordCount cover every row, and MoveFirst then makes row
// 0 current. An empty set gives a count of 0 and current row -1.
int CData::OpenRecordset(const CString& query)
{
    return RunDao(
        [&]
        {
            CDaoQueryDef query_def(&m_db);
            query_def.Create(nullptr, query);
            m_rs.Open(&query_def, dbOpenDynaset, 0);
            query_def.Close();
            if (!m_rs.IsEOF())
            {
                m_rs.MoveLast();
                m_nRecordCount = static_cast<int>(m_rs.GetRecordCount());
                m_rs.MoveFirst();
                m_nCurRecord = 0;
            }
            else
            {
                m_nRecordCount = 0;
                m_nCurRecord = -1;
            }
        });
}

// Clear(1) drops the columns but keeps the table list.
void CData::CloseTable()
{
    if (m_rs.IsOpen())
        RunDao([&] { m_rs.Close(); });
    Clear(1);
}

int CData::IsTable(CString name)
{
    return GetTableIndex(name) >= 0 ? 1 : 0;
}

// Compares names only; it does not check that the record set is open.
int CData::IsOpenTable(CString name)
{
    return name == m_strTable ? 1 : 0;
}

int CData::IsOpenTable(int index)
{
    return index == m_nTable ? 1 : 0;
}

int CData::GetTableIndex(CString name)
{
    return IndexOf(m_aTableNames, name);
}

int CData::GetColIndex(CString name, int storedNames)
{
    return IndexOf(storedNames ? m_aOrigColNames : m_aColNames, name);
}

CString CData::GetColNameFromOriginal(CString stored)
{
    const int i = IndexOf(m_aOrigColNames, stored);
    return i >= 0 && i < m_aColNames.GetSize() ? m_aColNames[i] : CString("?");
}

CString CData::GetColHead(int col)
{
    if (col >= 0 && col < m_aColHeads.GetSize())
        return m_aColHeads[col];
    return col >= 0 && col < m_aColNames.GetSize() ? m_aColNames[col] : CString("?");
}

CString CData::GetOriginalFromColName(CString visible)
{
    const int i = IndexOf(m_aColNames, visible);
    return i >= 0 && i < m_aOrigColNames.GetSize() ? m_aOrigColNames[i] : CString("?");
}

// Returns 1 unchanged when there is nothing to map: an empty query, no bracketed name, no loaded
// columns, or every visible name equal to its stored name.
int CData::TranslateSQLColNamesToOriginal(CString table, CString& sql)
{
    // Without loaded columns no name needs mapping.
    if (sql.IsEmpty() || sql.Find('[') < 0 || m_nColCount == 0)
        return 1;
    // The bound guards against arrays of unequal length; AddColBeforeCreateTable grows m_aColNames
    // but not m_aOrigColNames.
    const int known = std::min(m_aColNames.GetSize(), m_aOrigColNames.GetSize());
    bool renamed = false;
    for (int i = 0; i < known && !renamed; ++i)
        renamed = m_aColNames[i] != m_aOrigColNames[i];
    if (!renamed)
        return 1;
    sql = DataRules::TranslateColumnNames(sql, table,
                                          [&](const CString& visible, CString& stored)
                                          {
                                              const int i = IndexOf(m_aColNames, visible);
                                              if (i < 0 || i >= known)
                                                  return false;
                                              stored = m_aOrigColNames[i];
                                              return true;
                                          });
    return 1;
}

// Queues a column for CreateTable. Stored names and headings are made only when the table is
// created, so m_aOrigColNames and m_aColHeads stay as they were.
void CData::AddColBeforeCreateTable(CString name, int type, int size, int decimals)
{
    m_aColNames.Add(name);
    m_aColTypes.Add(type);
    m_aColSizes.Add(size);
    m_aColDecimals.Add(decimals);
    ++m_nColCount;
}

// Refuses while a table is open. After the append, Clear(0) drops the queue and the table list,
// which is then read again so that the new table can be found and opened.
int CData::CreateTable(CString name)
{
    if (m_nTable != -1)
        return 0;
    const int made = RunDao(
        [&]
        {
            CDaoTableDef table_def(&m_db);
            table_def.Create(name, 0, nullptr, nullptr);
            for (int i = 0; i < m_nColCount; ++i)
            {
                const int type = m_aColTypes[i];
                const CString stored = DataRules::MakeStoredName(m_aColNames[i], IsNumberType(type, 1, 1),
                                                                 m_aColDecimals[i], m_cSeparator);
                table_def.CreateField(stored, static_cast<short>(type), m_aColSizes[i], dbUpdatableField);
            }
            table_def.Append();
            table_def.Close();
        });
    if (!made)
    {
        // Empties the column queue, so a failed create leaves none of its columns behind.
        CloseTable();
        return 0;
    }
    CString table = name;
    // A workbook lists a sheet with a trailing "$", so a new sheet "Data" is opened as "Data$".
    if (IsWorkbookType(GetFileType()) && table.Right(1) != "$")
        table += "$";
    Clear(0);
    if (!SetTablesInfo() || !OpenTable(table, CString(), 0))
        return 0;
    m_strTable = table;
    return 1;
}

// Without a target, a local CData is opened at path and closed by finish. A given target that is
// already open stays open afterwards. finish closes both tables, and a failed close of a database
// opened here fails the copy.
int CData::CopyTable(CString path, int table, CData* target, const std::vector<CString>& addedTextColumns)
{
    if (table < 0 || table >= m_nTableCount)
        return 0;
    std::unique_ptr<CData> local;
    if (!target)
    {
        local = std::make_unique<CData>();
        target = local.get();
    }
    target->m_bShowErrors = m_bShowErrors;
    const bool targetWasOpen = target->IsOpen();
    const CString type = GetFileType();
    if (type == "?")
        return 0;
    if (!targetWasOpen && !target->Open(path, type, 0, 0))
        return 0;
    auto finish = [&](int result)
    {
        CloseTable();
        target->CloseTable();
        if (!targetWasOpen)
            result = target->CloseDatabase() && result;
        return result;
    };
    if (!IsOpenTable(table) && !OpenTable(table, CString(), 0))
        return finish(0);
    // The stored names go over unchanged, so that "name;n" survives whatever the types.
    target->CloseTable();
    for (int c = 0; c < m_nColCount; ++c)
        target->AddColBeforeCreateTable(m_aOrigColNames[c], m_aColTypes[c], m_aColSizes[c],
                                        DataRules::kNoDecimals);
    for (const CString& column : addedTextColumns)
        target->AddColBeforeCreateTable(column, dbText, kAddedTextWidth, DataRules::kNoDecimals);
    CString name = m_aTableNames[table];
    // The sheet "Data$" is created as "Data"; CreateTable lists it again with the "$".
    if (IsWorkbookType(type))
        name = WithoutSheetSuffix(name);
    if (!target->CreateTable(name))
        return finish(0);
    return finish(CopyRows(*target));
}

// Each row goes over as the file holds it, so that a cell of another type than its column
// (a text in a number column) is not lost.
int CData::CopyRows(CData& target)
{
    // An empty source succeeds without touching the target. The target must have a table open by
    // CreateTable.
    if (m_nRecordCount == 0)
        return 1;
    if (target.m_nTable == -1 || !target.m_rs.IsOpen())
        return 0;
    if (!RunDao([&] { target.m_rs.AppendStoredRows(m_rs, 0, m_nRecordCount, m_nColCount); }))
        return 0;
    // Example: a target holding 3 rows that receives 5 ends with 8 rows, current row 7; the
    // source's current row is its last, 4.
    m_nCurRecord = m_nRecordCount - 1;
    target.m_nCurRecord = target.m_nRecordCount + m_nRecordCount - 1;
    target.m_nRecordCount += m_nRecordCount;
    return 1;
}

// An empty name, or the open table's name, means the open table, which is closed first. After the
// delete, ReOpen closes and reopens the whole database to read the table list again.
int CData::DeleteTable(CString name)
{
    if (name.IsEmpty() || name == m_strTable)
    {
        name = m_strTable;
        CloseTable();
    }
    if (!IsTable(name))
        return 0;
    if (!RunDao([&] { m_db.DeleteTableDef(name); }))
        return 0;
    return ReOpen();
}

int CData::RenameTable(CString newName, CString oldName)
{
    // Refuses a name longer than 64 characters or one holding a blank, dot, comma or semicolon.
    if (newName.GetLength() > 64 || newName.FindOneOf(" .,;") >= 0)
        return 0;
    bool reopen = false;
    if (oldName.IsEmpty() || oldName == m_strTable)
    {
        oldName = m_strTable;
        // The table is opened again afterwards only when one was open; an empty oldName with no
        // table open then finds no index and gives 0.
        reopen = m_nTable != -1;
        CloseTable();
    }
    const int index = GetTableIndex(oldName);
    if (index < 0)
        return 0;
    // A workbook lists a sheet as "<name>$"; the sheet itself is named without the "$".
    const bool sheet = IsWorkbookType(GetFileType()) && oldName.Right(1) == "$";
    const CString storedName = sheet ? WithoutSheetSuffix(newName) : newName;
    if (!RunDao(
            [&]
            {
                CDaoTableDef table_def(&m_db);
                table_def.Open(oldName);
                table_def.SetName(storedName);
                table_def.Close();
            }))
        return 0;
    // The entry keeps its index. A sheet renamed to "New" or "New$" is stored as "New" and listed
    // as "New$".
    m_aTableNames[index] = sheet ? storedName + "$" : newName;
    if (reopen && !OpenTable(m_aTableNames[index], CString(), 0))
        return 0;
    return 1;
}
