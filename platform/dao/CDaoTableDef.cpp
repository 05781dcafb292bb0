/*
 * Defines a table in the engine in two steps: Create and CreateField gather a name and a field
 * list in memory, and Append creates the table from them. Open instead binds to an existing table
 * by name, after which SetName renames it in the engine at once. m_bOpen and m_bNew record which
 * of these states the object is in.
 */
#include "platform/dao/CDaoTableDef.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoCall.h"
#include "platform/dao/JetDatabase.h"

CDaoTableDef::CDaoTableDef(CDaoDatabase* database) : m_pDatabase(database) {}

void CDaoTableDef::Create(LPCTSTR name, long attributes, LPCTSTR sourceTable, LPCTSTR connect)
{
    // Only local tables are made, so any attribute, source table or connect string is refused.
    if (attributes != 0 || (sourceTable && *sourceTable) || (connect && *connect))
        AfxThrowDaoException(jet::kErrInvalidOperation, "Připojené tabulky nejsou podporovány.");
    if (!name || !*name)
        AfxThrowDaoException(jet::kErrInvalidOperation, "Tabulka musí mít název.");
    m_strName = name;
    // Create resets the field list, so fields of an earlier definition do not carry over.
    m_fields.clear();
    m_bOpen = true;
    m_bNew = true;
}

void CDaoTableDef::CreateField(LPCTSTR name, short type, long size, long /*attributes*/)
{
    if (!m_bOpen || !m_bNew)
        AfxThrowDaoException(jet::kErrInvalidOperation, "Sloupce lze přidat jen do nové tabulky.");
    jet::Field field;
    field.name = name ? name : "";
    field.type = type;
    // A size is kept only for text with a positive size; every other case takes the type's default
    // size.
    field.size = type == jet::kText && size > 0 ? static_cast<int>(size) : jet::DefaultFieldSize(type);
    m_fields.push_back(field);
}

void CDaoTableDef::CreateField(CDaoFieldInfo& info)
{
    CreateField(info.m_strName, info.m_nType, info.m_lSize, info.m_lAttributes);
}

void CDaoTableDef::Append()
{
    if (!m_bOpen || !m_bNew)
        AfxThrowDaoException(jet::kErrInvalidOperation, "Tabulka není nově vytvořena.");
    jet::Database& engine = m_pDatabase->Engine();
    // The engine receives the gathered fields in the order they were added.
    DaoCall([&] { engine.CreateTable(m_strName.str(), m_fields); });
    // Once the table is appended, CreateField and Append refuse, as it is no longer new.
    m_bNew = false;
}

void CDaoTableDef::Open(LPCTSTR name)
{
    jet::Database& engine = m_pDatabase->Engine();
    const CString wanted = name ? name : "";
    for (const std::string& table :
         DaoCall([&]() -> const std::vector<std::string>& { return engine.TableNames(); }))
        if (CString(table).CompareNoCase(wanted) == 0)
        {
            m_strName = table;
            m_bOpen = true;
            m_bNew = false;
            return;
        }
    AfxThrowDaoException(jet::kErrObjectNotFound, "Tabulka „" + wanted + "“ nebyla nalezena.");
}

void CDaoTableDef::SetName(LPCTSTR name)
{
    if (!m_bOpen)
        AfxThrowDaoException(jet::kErrInvalidOperation, "Definice tabulky není otevřena.");
    const CString newName = name ? name : "";
    // A table not yet appended is renamed only in memory; an existing one is renamed in the engine
    // first, so m_strName stays if that throws.
    if (!m_bNew)
    {
        jet::Database& engine = m_pDatabase->Engine();
        DaoCall([&] { engine.RenameTable(m_strName.str(), newName.str()); });
    }
    m_strName = newName;
}

void CDaoTableDef::Close()
{
    m_bOpen = false;
    m_bNew = false;
    m_fields.clear();
}
