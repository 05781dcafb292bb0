/*
 * Serves a folder of dBASE or text tables read-only. The constructor scans the folder once and
 * maps each table name, lower-cased, to its file. Load accepts only "SELECT * FROM table", reads
 * that file with the dBASE or delimited reader on first use and caches the result in loaded_. Open
 * wraps the cached table in a MemoryRecordset that refers to it, so a recordset must not outlive
 * its database. Every write operation throws.
 */
#include "platform/dao/TableFolderDatabase.h"

#include "platform/dao/DbaseFile.h"
#include "platform/dao/DelimitedText.h"
#include "platform/dao/JetError.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace jet
{
namespace
{
std::string Lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 0x7F valid arguments for std::tolower.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The rows of a loaded table, read only.
class MemoryRecordset : public Recordset
{
public:
    explicit MemoryRecordset(const TableFolderDatabase::Table& table) : table_(table) {}
    const std::vector<Field>& Fields() const override { return table_.fields; }
    int Count() const override { return int(table_.rows.size()); }
    bool IsUpdatable() const override { return false; }
    Value Get(int position, int field) override { return At(position, field); }
    Value GetStored(int position, int field) override { return At(position, field); }
    void Set(int, int, const Value&) override { ReadOnly(); }
    void SetStored(int, int, const Value&) override { ReadOnly(); }
    int Append() override
    {
        ReadOnly();
        return -1;
    }
    std::vector<int> Matching(const std::string&) override
    {
        throw JetError(kErrSyntax, "Podmínky nad tabulkami dBASE a textu nejsou k dispozici.");
    }

private:
    Value At(int position, int field) const
    {
        // A position or field out of range is reported as having no current record.
        if (position < 0 || position >= Count() || field < 0 || field >= int(table_.fields.size()))
            throw JetError(kErrNoCurrentRecord, "Žádný aktuální záznam.");
        const auto& row = table_.rows[std::size_t(position)];
        // A row shorter than the field list reads Null for its missing trailing fields.
        return std::size_t(field) < row.size() ? row[std::size_t(field)] : Value::Null();
    }
    [[noreturn]] static void ReadOnly() { throw JetError(kErrNotUpdatable, "Tabulku nelze měnit."); }

    const TableFolderDatabase::Table& table_;
};
} // namespace

std::string TableFolderOf(const std::string& path, const std::string& connect)
{
    if (!path.empty())
        return path;
    // The search is case-sensitive; "Database=" is 9 characters. For example, "dBASE
    // IV;Database=/data/t;" gives "/data/t", and a value at the end with no ';' is taken whole.
    const std::size_t at = connect.find("Database=");
    if (at == std::string::npos)
        return path;
    const std::string rest = connect.substr(at + 9);
    return rest.substr(0, rest.find(';'));
}

TableFolderDatabase::TableFolderDatabase(const std::string& folder, Kind kind) : folder_(folder), kind_(kind)
{
    std::error_code error;
    // The error_code overloads never throw. A folder that cannot be examined counts as missing,
    // and an iterator that fails to open yields no entries.
    if (!std::filesystem::is_directory(folder_, error))
        throw JetError(kErrFileNotFound, "Složka „" + folder_ + "“ neexistuje.");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Sorting makes names_ follow path order, whatever order the directory lists its entries in.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        const std::string extension = Lower(file.extension().string());
        std::string name;
        // The extension is compared lower-cased, so ".DBF" matches. A dBASE table drops its
        // extension, while a text table keeps it ("people.csv").
        if (kind_ == Kind::Dbase && extension == ".dbf")
            name = file.stem().string();
        else if (kind_ == Kind::Text && (extension == ".csv" || extension == ".txt"))
            name = file.filename().string();
        if (name.empty())
            continue;
        names_.push_back(name);
        // Names differing only in case share one key, so the later file in sorted order wins in
        // files_.
        files_[Lower(name)] = file.string();
    }
}

const std::vector<std::string>& TableFolderDatabase::TableNames() { return names_; }

std::string TableFolderDatabase::FileOf(const std::string& name) const
{
    const auto found = files_.find(Lower(name));
    return found == files_.end() ? std::string() : found->second;
}

const TableFolderDatabase::Table& TableFolderDatabase::Load(const std::string& sql)
{
    // The table is either a bracketed name, which may hold spaces, or a run of non-space
    // characters, with an optional ';' after it. "select * from [my table];" gives group 1 "my
    // table".
    static const std::regex select(R"(^\s*SELECT\s+\*\s+FROM\s+(?:\[([^\]]+)\]|(\S+))\s*;?\s*$)", std::regex::icase);
    std::smatch match;
    if (!std::regex_match(sql, match, select))
        throw JetError(kErrSyntax, "Dotaz nad tabulkou dBASE nebo textu není k dispozici: " + sql);
    const std::string name = match[1].matched ? match[1].str() : match[2].str();
    const std::string file = FileOf(name);
    if (file.empty())
        throw JetError(kErrObjectNotFound, "Tabulka „" + name + "“ neexistuje.");
    // The cache is keyed by file path, so each file is read once per database object, and later
    // changes on disk are not seen.
    auto found = loaded_.find(file);
    if (found == loaded_.end())
    {
        Table table;
        if (kind_ == Kind::Dbase)
        {
            dbase::Table read = dbase::ReadTable(file);
            table.fields = std::move(read.fields);
            table.rows = std::move(read.rows);
        }
        else
        {
            delimited::Table read = delimited::ReadTable(file);
            table.fields = std::move(read.fields);
            table.rows = std::move(read.rows);
        }
        found = loaded_.emplace(file, std::move(table)).first;
    }
    return found->second;
}

std::unique_ptr<Recordset> TableFolderDatabase::Open(const std::string& sql)
{
    return std::make_unique<MemoryRecordset>(Load(sql));
}

// Loads the whole table just to return its fields.
std::vector<Field> TableFolderDatabase::QueryFields(const std::string& sql) { return Load(sql).fields; }

void TableFolderDatabase::CreateTable(const std::string&, const std::vector<Field>&)
{
    throw JetError(kErrNotUpdatable, "Do složky tabulek dBASE nebo textu nelze zapisovat.");
}

// Reuses CreateTable's refusal, so every write throws the same error.
void TableFolderDatabase::DeleteTable(const std::string& name) { CreateTable(name, {}); }

void TableFolderDatabase::RenameTable(const std::string& oldName, const std::string&) { CreateTable(oldName, {}); }

} // namespace jet
