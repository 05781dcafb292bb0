/*
 * Gives a workbook the table interface: a shared WorkbookSession over the WorkbookDocument
 * acquired for the path. A writable object registers as a writer on construction and releases that
 * hold in Close. The release saves the file once the last writer is gone and changes are pending.
 * Each table change edits the shared Workbook and then calls Touch, which marks the document
 * modified and moves its revision on. TableNames rebuilds its list only when that revision or the
 * counts of sheets and names differ.
 */
#include "platform/dao/WorkbookDatabase.h"

#include "platform/dao/JetError.h"
#include "platform/dao/JetSqlFunctions.h"
#include "platform/dao/WorkbookRecordset.h"

#include <QString>

#include <algorithm>

namespace jet
{

namespace
{
std::string WithoutDollar(const std::string& name)
{
    // Removes one trailing '$', so "Data$" and "Data" name the same sheet.
    return !name.empty() && name.back() == '$' ? name.substr(0, name.size() - 1) : name;
}

// A sheet name as a spreadsheet accepts it: 1 to 31 characters of valid text, none of
// : \ / ? * [ ] and no control character, no apostrophe at either end.
void RequireSheetName(const std::string& name)
{
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const auto refuse = [&](const char* why) {
        throw JetError(kErrInvalidName, "„" + name + "“ není platný název listu: " + why);
    };
    if (text.isEmpty())
        refuse("název je prázdný.");
    // QString size counts UTF-16 units, so a character outside the Basic Multilingual Plane counts
    // as two.
    if (text.size() > 31)
        refuse("název smí mít nejvýše 31 znaků.");
    // fromUtf8 replaces malformed bytes, so a name that does not survive the round trip was not
    // valid UTF-8.
    if (text.toUtf8().toStdString() != name)
        refuse("název není platný text.");
    // Code points below 0x20 are the control characters.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || QStringLiteral(":\\/?*[]").contains(c))
            refuse("název nesmí obsahovat znaky : \\ / ? * [ ] ani řídicí znaky.");
    if (text.front() == '\'' || text.back() == '\'')
        refuse("název nesmí začínat ani končit apostrofem.");
}
} // namespace

WorkbookDatabase::WorkbookDatabase(const std::string& path, bool readOnly, bool create)
    : session_(std::make_shared<WorkbookSession>(WorkbookDocument::Acquire(path, create))), readOnly_(readOnly)
{
    // Only writable opens count as writers, matching the ReleaseWriter call in Close.
    if (!readOnly_)
        session_->Document().AddWriter();
}

WorkbookDatabase::~WorkbookDatabase()
{
    try
    {
        // Close can throw, because releasing the last writer saves the file.
        Close();
    }
    catch (const JetError&)
    {
        // A destructor cannot report; Close() is where callers learn of a failed write.
    }
}

void WorkbookDatabase::RequireOpen() const
{
    if (closed_)
        throw JetError(kErrInvalidOperation, "Databáze je zavřena.");
}

void WorkbookDatabase::RequireWritable() const
{
    RequireOpen();
    if (readOnly_)
        throw JetError(kErrNotUpdatable, "Databázi nelze měnit: je otevřena jen pro čtení.");
}

const std::vector<std::string>& WorkbookDatabase::TableNames()
{
    RequireOpen();
    const workbook::Workbook& book = session_->Book();
    const NamesStamp stamp{session_->Document().Revision(), book.SheetCount(), book.Names().size()};
    if (stamp == namesStamp_)
        return tableNames_;
    std::vector<std::string>& names = tableNames_;
    names.clear();
    // The stamp is cleared before rebuilding, so a throw part way through cannot leave a partial
    // list that passes as current.
    namesStamp_ = {};
    for (int i = 0; i < book.SheetCount(); ++i)
        names.push_back(book.Sheet(i).Name() + "$");
    for (const workbook::DefinedName& name : book.Names())
        names.push_back(name.name);
    order_.Sort(names);
    namesStamp_ = stamp;
    return names;
}

std::unique_ptr<Recordset> WorkbookDatabase::Open(const std::string& sql)
{
    RequireOpen();
    return std::make_unique<WorkbookRecordset>(session_, session_->Run(sql), !readOnly_);
}

std::vector<Field> WorkbookDatabase::QueryFields(const std::string& sql)
{
    // The whole query is run just to learn its fields.
    return Open(sql)->Fields();
}

void WorkbookDatabase::CreateTable(const std::string& tableName, const std::vector<Field>& fields)
{
    RequireWritable();
    const std::string name = WithoutDollar(tableName);
    RequireSheetName(name);
    workbook::Workbook& book = session_->Book();
    // Sheets and names are both tables, so the new name must be free in both.
    if (book.SheetIndex(name) >= 0 || book.NameIndex(name) >= 0)
        throw JetError(kErrTableExists, "Tabulka „" + name + "“ již existuje.");
    workbook::Worksheet& sheet = book.AddSheet(name);
    // A table without columns is an empty sheet, as a workbook may hold: no header row, no range.
    if (fields.empty())
    {
        session_->Document().Touch();
        return;
    }
    for (int c = 0; c < static_cast<int>(fields.size()); ++c)
        sheet.SetText(0, c, fields[c].name);
    std::vector<Field> declared = fields;
    for (Field& field : declared)
        if (field.size <= 0 && field.type != kMemo)
            field.size = DefaultFieldSize(field.type);
    session_->Document().Declare(name, std::move(declared));
    // Adds a workbook name of the same text on the new sheet; RenameTable renames such a following
    // name together with its sheet.
    book.Names().push_back(workbook::DefinedName{name, book.SheetCount() - 1, 0, 0, 0, 0, true});
    session_->Document().Touch();
}

void WorkbookDatabase::DeleteTable(const std::string& tableName)
{
    RequireWritable();
    const WorkbookSession::TableRef ref = session_->ResolveOrThrow(tableName);
    workbook::Workbook& book = session_->Book();
    // When the table is a defined name, only the name is deleted and the cells stay. A sheet is
    // removed with its declared fields, and RemoveSheet drops any names on it.
    if (ref.name >= 0)
        book.Names().erase(book.Names().begin() + ref.name);
    else
    {
        session_->Document().ForgetDeclared(book.Sheet(ref.sheet).Name());
        book.RemoveSheet(ref.sheet);
    }
    session_->Document().Touch();
}

void WorkbookDatabase::RenameTable(const std::string& oldName, const std::string& newTableName)
{
    RequireWritable();
    const WorkbookSession::TableRef ref = session_->ResolveOrThrow(oldName);
    const std::string newName = WithoutDollar(newTableName);
    // Only a sheet's new name must meet the sheet-name rules.
    if (ref.name < 0)
        RequireSheetName(newName);
    workbook::Workbook& book = session_->Book();
    // The new name must be nonempty and not yet used by any sheet or name.
    if (newName.empty() || book.SheetIndex(newName) >= 0 || book.NameIndex(newName) >= 0)
        throw JetError(kErrTableExists, "Tabulka „" + newName + "“ již existuje.");
    if (ref.name >= 0)
        book.Names()[ref.name].name = newName;
    else
    {
        workbook::Worksheet& sheet = book.Sheet(ref.sheet);
        if (const std::vector<Field>* declared = session_->Document().DeclaredFields(sheet.Name()))
        {
            // The fields are copied before ForgetDeclared, because the pointer refers to the map
            // entry it erases.
            std::vector<Field> kept = *declared;
            session_->Document().ForgetDeclared(sheet.Name());
            session_->Document().Declare(newName, std::move(kept));
        }
        // The name that follows the sheet goes with it.
        for (workbook::DefinedName& name : book.Names())
            if (name.followsSheet && name.sheet == ref.sheet && workbook::SameName(name.name, sheet.Name()))
                name.name = newName;
        // The name change comes after the loop above, which matches names against the old sheet
        // name.
        sheet.SetName(newName);
    }
    session_->Document().Touch();
}

void WorkbookDatabase::Flush()
{
    RequireOpen();
    // A read-only database has nothing to write.
    if (!readOnly_)
        session_->Document().Save();
}

void WorkbookDatabase::DiscardChanges()
{
    RequireOpen();
    if (!readOnly_)
        session_->Document().DiscardChanges();
}

void WorkbookDatabase::SettleAsWritten()
{
    RequireOpen();
    session_->Document().SettleAsWritten();
}

int WorkbookDatabase::DateSystem()
{
    RequireOpen();
    return session_->Book().Uses1904Dates() ? 1904 : 1900;
}

void WorkbookDatabase::Close()
{
    if (closed_)
        return;
    // closed_ is set before ReleaseWriter, so if the save throws, a later Close or the destructor
    // does not release the writer again.
    closed_ = true;
    if (!readOnly_)
        session_->Document().ReleaseWriter();
}

} // namespace jet
