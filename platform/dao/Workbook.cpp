/*
 * Owns the sheets and the workbook-level names, which refer to sheets by index. Removing or
 * reordering sheets therefore renumbers the names as well. SameName is the comparison used to look
 * up both sheets and names. Covered and FixFollowingNames turn a name that follows its sheet into
 * the sheet's current used range.
 */
#include "platform/dao/Workbook.h"

#include "platform/dao/WorkbookError.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <set>

namespace workbook
{

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() == b.size() && a == b)
        return true;
    // Plain ASCII names (most field names) compare without converting them.
    const auto ascii = [](std::string_view text)
    { return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }); };
    // ASCII names compare byte by byte. Any others go through QString, whose case-insensitive
    // compare also folds letters beyond ASCII, such as Czech ones.
    if (ascii(a) && ascii(b))
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return qa.compare(qb, Qt::CaseInsensitive) == 0;
}

Worksheet& Workbook::AddSheet(std::string name)
{
    sheets_.push_back(std::make_unique<Worksheet>(std::move(name)));
    return *sheets_.back();
}

void Workbook::RemoveSheet(int index)
{
    // An index out of range is ignored.
    if (index < 0 || index >= SheetCount())
        return;
    sheets_.erase(sheets_.begin() + index);
    std::vector<DefinedName> kept;
    for (DefinedName& name : names_)
    {
        // Names on the removed sheet go, and names on later sheets move down one. For example,
        // removing sheet 1 of 3 turns a name on sheet 2 into one on sheet 1.
        if (name.sheet == index)
            continue;
        if (name.sheet > index)
            --name.sheet;
        kept.push_back(std::move(name));
    }
    names_ = std::move(kept);
}

int Workbook::SheetIndex(std::string_view name) const
{
    for (int i = 0; i < SheetCount(); ++i)
        if (SameName(sheets_[i]->Name(), name))
            return i;
    return -1;
}

void Workbook::ReorderSheets(const std::vector<int>& order)
{
    if (static_cast<int>(order.size()) != SheetCount())
        throw WorkbookError("Neplatné pořadí listů.");
    std::vector<std::unique_ptr<Worksheet>> sorted;
    // newIndex maps each old index to its new position. Order {2,0,1} gives newIndex[2]=0,
    // newIndex[0]=1 and newIndex[1]=2.
    std::vector<int> newIndex(order.size(), -1);
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        const int old = order[i];
        // A duplicate or out-of-range index throws before any sheet moves, so a refused order
        // leaves the workbook unchanged.
        if (old < 0 || old >= SheetCount() || newIndex[old] != -1)
            throw WorkbookError("Neplatné pořadí listů.");
        newIndex[old] = static_cast<int>(i);
    }
    for (int old : order)
        sorted.push_back(std::move(sheets_[old]));
    sheets_ = std::move(sorted);
    for (DefinedName& name : names_)
        name.sheet = newIndex[name.sheet];
}

std::size_t Workbook::MemoryBytes() const
{
    std::size_t bytes = 0;
    std::set<const StringTable*> shared;
    for (const auto& sheet : sheets_)
    {
        bytes += sheet->MemoryBytes();
        // A string table shared by several sheets is counted only once.
        if (const StringTable* strings = sheet->SharedStrings(); strings && shared.insert(strings).second)
            bytes += strings->MemoryBytes();
    }
    return bytes;
}

std::optional<DefinedName> Workbook::Covered(const DefinedName& name) const
{
    if (name.sheet < 0 || name.sheet >= SheetCount())
        return std::nullopt;
    if (!name.followsSheet)
        return name;
    const Worksheet& sheet = Sheet(name.sheet);
    if (sheet.IsEmptyRange())
        return std::nullopt;
    DefinedName covered = name;
    covered.firstRow = sheet.FirstRow();
    // RowEnd and ColumnEnd are one past the last used row and column. Rows 0 to 9 give RowEnd 10
    // and lastRow 9.
    covered.lastRow = sheet.RowEnd() - 1;
    covered.firstCol = sheet.FirstColumn();
    covered.lastCol = sheet.ColumnEnd() - 1;
    covered.followsSheet = false;
    return covered;
}

void Workbook::FixFollowingNames()
{
    std::vector<DefinedName> fixed;
    for (DefinedName& name : names_)
    {
        // A name that follows its sheet is kept only when it has a range to cover and a nonempty
        // name.
        if (!name.followsSheet)
            fixed.push_back(std::move(name));
        else if (const std::optional<DefinedName> covered = Covered(name); covered && !name.name.empty())
            fixed.push_back(*covered);
    }
    names_ = std::move(fixed);
}

int Workbook::NameIndex(std::string_view name) const
{
    // Returns the first name that matches under SameName.
    for (int i = 0; i < static_cast<int>(names_.size()); ++i)
        if (SameName(names_[i].name, name))
            return i;
    return -1;
}

} // namespace workbook
