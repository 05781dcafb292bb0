#include "platform/dao/SheetTable.h"

#include "platform/dao/ExcelDate.h"
#include "platform/dao/JetConvert.h"
#include "platform/dao/JetError.h"
#include "platform/dao/TextCodec.h"
#include "platform/core/NumberText.h"

#include <QString>

#include <algorithm>
#include <set>
#include <array>
#include <cmath>

namespace jet
{

using workbook::Cell;
using workbook::CellKind;
using workbook::NumberFormatKind;

namespace
{

// The kinds a cell counts as when types are guessed, in the order that breaks ties.
enum GuessKind
{
    kGuessNumber,
    kGuessCurrency,
    kGuessDate,
    kGuessText,
    kGuessBoolean,
    kGuessKinds
};

// A field name of the numeric form "name;n" (n: the decimals) names a number column.
bool NamesNumberColumn(std::string_view name)
{
    const std::size_t separator = name.rfind(';');
    if (separator == std::string_view::npos || separator == 0 || separator + 1 == name.size())
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(separator) + 1, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A number shown as a date counts as a date only where it can be one: in a column not named as
// a number column, and at a serial the workbook has a date for (none below 0).
int GuessKindOf(const Cell& cell, bool numberColumn)
{
    switch (cell.kind)
    {
    case CellKind::Number:
        if (cell.format == NumberFormatKind::Date)
            return numberColumn || cell.number < 0 ? kGuessNumber : kGuessDate;
        return cell.format == NumberFormatKind::Currency ? kGuessCurrency : kGuessNumber;
    case CellKind::Text:
        return kGuessText;
    case CellKind::Boolean:
        return kGuessBoolean;
    default:
        return -1;
    }
}

// The type of the kind counted most (text at a tie with nothing counted).
int TypeOfGuess(const std::array<int, kGuessKinds>& counts, bool longText)
{
    int best = kGuessText;
    int bestCount = 0;
    for (int kind = 0; kind < kGuessKinds; ++kind)
        if (counts[kind] > bestCount)
            best = kind, bestCount = counts[kind];
    switch (best)
    {
    case kGuessNumber:
        return kDouble;
    case kGuessCurrency:
        return kCurrency;
    case kGuessDate:
        return kDate;
    case kGuessBoolean:
        return kBoolean;
    default:
        return longText ? kMemo : kText;
    }
}

// A currency cell's amount, or its plain number when it lies beyond the currency's range.
Value CurrencyCell(double amount)
{
    const std::optional<std::int64_t> units = CurrencyUnits(amount);
    return units ? Value::Currency(*units) : Value::Number(amount);
}

// The most UTF-16 units a cell's text may have.
constexpr std::size_t kMaxCellText = 32767;

std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// A name in the form that compares equal for every name that workbook::SameName takes as equal.
QString FoldedName(const std::string& name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
}

} // namespace

SheetTable::SheetTable(workbook::Workbook& book, int sheet, int name, const std::vector<Field>* declared)
    : book_(book), sheet_(book.Sheet(sheet)), name_(name)
{
    const std::vector<std::string> names = HeaderNames(sheet_, Range());
    if (declared && declared->size() == names.size())
    {
        fields_ = *declared;
        declaredTypes_ = true;
    }
    else
    {
        const std::vector<std::string> heads = HeaderTexts(sheet_, Range());
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            Field field{names[i], kText, 255, std::nullopt};
            if (heads[i] != names[i])
                field.head = heads[i];
            fields_.push_back(std::move(field));
        }
        GuessTypes();
    }
}

TableRange SheetTable::RangeOf(const workbook::Workbook& book, int sheet, int name)
{
    const workbook::Worksheet& ws = book.Sheet(sheet);
    if (name >= 0 && name < static_cast<int>(book.Names().size()) && !book.Names()[name].followsSheet)
    {
        const workbook::DefinedName& n = book.Names()[name];
        return TableRange{n.firstRow, n.lastRow + 1, n.firstCol, n.lastCol + 1};
    }
    if (ws.IsEmptyRange())
        return TableRange{};
    return TableRange{ws.FirstRow(), ws.RowEnd(), ws.FirstColumn(), ws.ColumnEnd()};
}

TableRange SheetTable::Range() const
{
    for (int i = 0; i < book_.SheetCount(); ++i)
        if (&book_.Sheet(i) == &sheet_)
            return RangeOf(book_, i, name_);
    return TableRange{};
}

int SheetTable::RecordCount() const
{
    return RecordsIn(Range());
}

int SheetTable::RecordsIn(const TableRange& range)
{
    return range.rowEnd - range.firstRow - 1 > 0 ? range.rowEnd - range.firstRow - 1 : 0;
}

std::pair<int, int> SheetTable::CellPlace(int record, int field) const
{
    const TableRange range = Range();
    if (record < 0 || record >= RecordsIn(range) || field < 0 || field >= static_cast<int>(fields_.size()))
        throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
    return {range.firstRow + 1 + record, range.firstCol + field};
}

std::vector<std::string> SheetTable::HeaderTexts(const workbook::Worksheet& sheet, const TableRange& range)
{
    std::vector<std::string> texts;
    if (range.rowEnd <= range.firstRow)
        return texts;
    for (int col = range.firstCol; col < range.colEnd; ++col)
    {
        const Cell& cell = sheet.At(range.firstRow, col);
        std::string text;
        if (cell.kind == CellKind::Text)
            text = std::string(sheet.TextOf(cell));
        else if (cell.kind == CellKind::Number)
            text = NumberToText(cell.number);
        else if (cell.kind == CellKind::Boolean)
            text = BooleanToText(cell.boolean);
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<std::string> SheetTable::HeaderNames(const workbook::Worksheet& sheet, const TableRange& range)
{
    std::vector<std::string> names;
    std::set<QString> seen; // the names so far, case folded as field names compare
    const std::vector<std::string> texts = HeaderTexts(sheet, range);
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const int col = range.firstCol + static_cast<int>(i);
        std::string name = texts[i];
        if (name.empty())
            name = "F" + std::to_string(col - range.firstCol + 1);
        for (char& c : name)
            if (c == '.' || c == '!' || c == '[' || c == ']' || c == '`')
                c = '#';
        // A repeated name would make the table unusable; it gets its position like an empty header.
        if (!seen.insert(FoldedName(name)).second)
        {
            name = "F" + std::to_string(col - range.firstCol + 1);
            seen.insert(FoldedName(name));
        }
        names.push_back(std::move(name));
    }
    return names;
}

int SheetTable::FieldIndex(std::string_view name) const
{
    for (int i = 0; i < static_cast<int>(fields_.size()); ++i)
        if (workbook::SameName(fields_[i].name, name))
            return i;
    return -1;
}

void SheetTable::GuessTypes()
{
    // Row by row, the range taken once: a column without values is scanned to the last row, and
    // a row's stored cells end where its values do.
    const TableRange range = Range();
    const int records = RecordsIn(range);
    const int fieldCount = static_cast<int>(fields_.size());
    std::vector<std::array<int, kGuessKinds>> counts(fieldCount);
    std::vector<int> counted(fieldCount, 0);
    std::vector<char> longText(fieldCount, 0);
    std::vector<char> numberColumn(fieldCount, 0);
    for (int f = 0; f < fieldCount; ++f)
        numberColumn[f] = NamesNumberColumn(fields_[f].name);
    int open = fieldCount;
    // Empty cells say nothing of a column: its first cells that hold a value are counted,
    // however many empty rows come before them.
    for (int r = 0; r < records && open > 0; ++r)
    {
        const workbook::Worksheet::Row cells = sheet_.RowCells(range.firstRow + 1 + r);
        const int stored = std::min(fieldCount, static_cast<int>(cells.size()) - range.firstCol);
        for (int f = 0; f < stored; ++f)
        {
            if (counted[f] == kCellsScanned)
                continue;
            const Cell& cell = cells[range.firstCol + f];
            const int kind = GuessKindOf(cell, numberColumn[f]);
            if (kind < 0)
                continue;
            if (++counted[f] == kCellsScanned)
                --open;
            ++counts[f][kind];
            if (kind == kGuessText && workbook::CharacterCount(sheet_.TextOf(cell)) > 255)
                longText[f] = 1;
        }
    }
    for (int f = 0; f < fieldCount; ++f)
    {
        fields_[f].type = TypeOfGuess(counts[f], longText[f]);
        fields_[f].size = DefaultFieldSize(fields_[f].type);
    }
}

Value SheetTable::Get(int record, int field) const
{
    const auto [row, col] = CellPlace(record, field);
    return ValueOf(sheet_.At(row, col), field);
}

Value SheetTable::ValueOf(const Cell& cell, int field) const
{
    const bool uses1904 = book_.Uses1904Dates();
    const int type = fields_[field].type;
    switch (cell.kind)
    {
    case CellKind::Text: {
        const std::string_view text = sheet_.TextOf(cell);
        if (IsTextType(type))
            return Value::Text(std::string(text));
        if (type == kDate)
        {
            const auto date = TextToDate(text);
            return date ? Value::Date(*date) : Value::Null();
        }
        if (type == kBoolean)
            return Value::Null();
        // A number a spreadsheet left as text may group its digits by three ("5 000").
        const auto number = TextToNumber(NumberText::WithoutGrouping(text));
        if (!number)
            return Value::Null();
        if (type != kCurrency)
            return Value::Number(*number);
        const Value amount = CurrencyCell(*number);
        return amount.kind == Value::Kind::Currency ? amount : Value::Null();
    }
    case CellKind::Number:
        // In a text column a number is read as the number it holds, whatever its display format:
        // a length of 5000 shown as a date is still 5000.
        if (IsTextType(type))
            return Value::Text(NumberToText(cell.number));
        // A serial that no date has (29.2.1900 of the 1900 system) is the number it is.
        if (type == kDate)
            return SerialHasDate(cell.number, uses1904) ? Value::Date(SerialToOleDate(cell.number, uses1904))
                                                        : Value::Number(cell.number);
        if (type == kCurrency)
        {
            const Value amount = CurrencyCell(cell.number);
            return amount.kind == Value::Kind::Currency ? amount : Value::Null();
        }
        if (type == kBoolean)
            return Value::Null();
        return Value::Number(cell.number);
    case CellKind::Boolean:
        if (type == kBoolean)
            return Value::Boolean(cell.boolean);
        if (IsTextType(type))
            return Value::Text(BooleanToText(cell.boolean));
        return Value::Null();
    default:
        return Value::Null();
    }
}

Value SheetTable::GetNumber(int record, int field) const
{
    const auto [row, col] = CellPlace(record, field);
    return NumberOf(sheet_.At(row, col), field);
}

template <class Take> void SheetTable::ForEachCell(const std::vector<int>& records, int field, Take&& take) const
{
    const TableRange range = Range();
    const int count = RecordsIn(range);
    if (field < 0 || field >= static_cast<int>(fields_.size()))
        throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
    const int col = range.firstCol + field;
    for (int at = 0; at < static_cast<int>(records.size()); ++at)
    {
        const int record = records[size_t(at)];
        if (record < 0 || record >= count)
            throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
        take(at, sheet_.At(range.firstRow + 1 + record, col));
    }
}

void SheetTable::ForEachValue(const std::vector<int>& records, int field, bool numbers,
                              const std::function<void(int, const Value&)>& take) const
{
    ForEachCell(records, field,
                [&](int at, const Cell& cell) { take(at, numbers ? NumberOf(cell, field) : ValueOf(cell, field)); });
}

void SheetTable::ForEachRecord(const std::vector<int>& records, const std::vector<int>& fields,
                               const std::vector<bool>& numbers,
                               const std::function<void(int, std::span<const Value>)>& take) const
{
    const TableRange range = Range();
    const int count = RecordsIn(range);
    for (const int field : fields)
        if (field < 0 || field >= static_cast<int>(fields_.size()))
            throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
    static const Cell kEmptyCell;
    std::vector<Value> values(fields.size());
    for (int at = 0; at < static_cast<int>(records.size()); ++at)
    {
        const int record = records[size_t(at)];
        if (record < 0 || record >= count)
            throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
        const workbook::Worksheet::Row cells = sheet_.RowCells(range.firstRow + 1 + record);
        for (std::size_t slot = 0; slot < fields.size(); ++slot)
        {
            const std::size_t col = std::size_t(range.firstCol + fields[slot]);
            const Cell& cell = col < cells.size() ? cells[col] : kEmptyCell;
            Value& value = values[slot];
            // The most common cells, an empty one and a text in a text field, go into the value
            // kept for the slot without a value made for them.
            const bool empty = cell.kind == CellKind::Empty;
            if (empty || (cell.kind == CellKind::Text && IsTextType(fields_[size_t(fields[slot])].type)))
            {
                value.kind = empty ? Value::Kind::Null : Value::Kind::Text;
                value.text.assign(empty ? std::string_view() : sheet_.TextOf(cell));
                value.number = 0;
                value.boolean = false;
                value.currency = 0;
            }
            else
                value = numbers[slot] ? NumberOf(cell, fields[slot]) : ValueOf(cell, fields[slot]);
        }
        take(at, values);
    }
}

Value SheetTable::NumberOf(const Cell& cell, int field) const
{
    if (fields_[field].type != kDate)
        return ValueOf(cell, field);
    // In a date column a cell is read as a text column would give it, without its date.
    if (cell.kind == CellKind::Number)
        return Value::Number(cell.number);
    if (cell.kind == CellKind::Text)
        return Value::Text(std::string(sheet_.TextOf(cell)));
    return ValueOf(cell, field);
}

void SheetTable::Set(int record, int field, const Value& value)
{
    const auto [row, col] = CellPlace(record, field);
    // A number given to a date column is kept the number it is. Where the column is a date column
    // only because its cells are shown as dates, it is a plain number; a column that its table
    // was created with as a date column holds dates, and the number is a date's serial, shown as
    // one (also one that no date value has, such as 29.2.1900 of the 1900 system).
    if (fields_[field].type == kDate && value.kind == Value::Kind::Number)
    {
        RequireStorable(value);
        sheet_.SetNumber(row, col, value.number, declaredTypes_ ? NumberFormatKind::Date : NumberFormatKind::General);
    }
    else
        StoreAt(row, col, CoerceValue(value, fields_[field].type));
}

Value SheetTable::GetStored(int record, int field) const
{
    const auto [row, col] = CellPlace(record, field);
    return StoredValueOf(sheet_.At(row, col));
}

Value SheetTable::GetStoredNumber(int record, int field) const
{
    const auto [row, col] = CellPlace(record, field);
    const Cell& cell = sheet_.At(row, col);
    return cell.kind == CellKind::Number ? Value::Number(cell.number) : StoredValueOf(cell);
}

Value SheetTable::StoredValueOf(const Cell& cell) const
{
    switch (cell.kind)
    {
    case CellKind::Text:
        return Value::Text(std::string(sheet_.TextOf(cell)));
    case CellKind::Number:
        if (cell.format == NumberFormatKind::Date)
            return Value::Date(SerialToOleDate(cell.number, book_.Uses1904Dates()));
        if (cell.format == NumberFormatKind::Currency)
            return CurrencyCell(cell.number);
        return Value::Number(cell.number);
    case CellKind::Boolean:
        return Value::Boolean(cell.boolean);
    default:
        return Value::Null();
    }
}

void SheetTable::SetStored(int record, int field, const Value& value)
{
    const auto [row, col] = CellPlace(record, field);
    StoreAt(row, col, value);
}

void SheetTable::StoreAt(int row, int col, const Value& value)
{
    RequireStorable(value);
    switch (value.kind)
    {
    case Value::Kind::Null:
        sheet_.SetEmpty(row, col);
        break;
    case Value::Kind::Text:
        StoreTextAt(row, col, value.text);
        break;
    case Value::Kind::Number:
        sheet_.SetNumber(row, col, value.number);
        break;
    case Value::Kind::Date: {
        const std::optional<double> serial = OleDateToSerial(value.number, book_.Uses1904Dates());
        if (!serial)
            throw JetError(kErrOverflow, "Datum " + DateToText(value.number) +
                                             " nelze do sešitu uložit: sešit zná jen data od 31.12.1899" +
                                             (book_.Uses1904Dates() ? " (v kalendáři od roku 1904 od 1.1.1904)." : "."));
        sheet_.SetNumber(row, col, *serial, NumberFormatKind::Date);
        break;
    }
    case Value::Kind::Currency:
        sheet_.SetNumber(row, col, value.currency / 10000.0, NumberFormatKind::Currency);
        break;
    case Value::Kind::Boolean:
        sheet_.SetBoolean(row, col, value.boolean);
        break;
    }
}

void SheetTable::ForEachStoredCell(const std::vector<int>& records, int field,
                                   const std::function<void(int, const StoredCell&)>& take) const
{
    ForEachCell(records, field, [&](int at, const Cell& cell) {
        StoredCell stored;
        switch (cell.kind)
        {
        case CellKind::Text:
            stored.kind = StoredCell::Kind::Text;
            stored.text = sheet_.TextOf(cell);
            break;
        case CellKind::Number:
            stored.kind = StoredCell::Kind::Number;
            stored.number = cell.number;
            stored.shown = cell.format == NumberFormatKind::Date       ? StoredCell::Shown::Date
                           : cell.format == NumberFormatKind::Currency ? StoredCell::Shown::Amount
                                                                       : StoredCell::Shown::Plain;
            break;
        case CellKind::Boolean:
            stored.kind = StoredCell::Kind::Boolean;
            stored.boolean = cell.boolean;
            break;
        case CellKind::Error:
            stored.kind = StoredCell::Kind::Error;
            stored.error = cell.error;
            break;
        default:
            break;
        }
        if (stored.kind != StoredCell::Kind::Empty)
            stored.format = sheet_.NumberFormatOf(cell);
        stored.formula = sheet_.FormulaOf(cell);
        take(at, stored);
    });
}

void SheetTable::SetError(int record, int field, std::uint8_t code)
{
    const auto [row, col] = CellPlace(record, field);
    sheet_.SetError(row, col, code);
}

void SheetTable::SetFormula(int record, int field, std::shared_ptr<const workbook::CellFormula> formula)
{
    const auto [row, col] = CellPlace(record, field);
    sheet_.SetFormula(row, col, std::move(formula));
}

void SheetTable::SetFormat(int record, int field, std::string_view format)
{
    const auto [row, col] = CellPlace(record, field);
    sheet_.SetNumberFormat(row, col, format);
}

int SheetTable::AppendRecord()
{
    // The range first: a table whose sheet was deleted meanwhile has none.
    const TableRange range = Range();
    if (range.rowEnd <= range.firstRow)
        throw JetError(kErrInvalidOperation, "Tabulka nemá řádek s názvy sloupců.");
    if (sheet_.RowEnd() >= workbook::Worksheet::kMaxRows)
        throw JetError(kErrInvalidOperation, "List je plný: sešit Excel 8.0 má nejvýše 65536 řádků.");
    const int row = range.rowEnd;
    // The record goes after the last row of the sheet, whatever range the table covers.
    const int sheetRow = std::max(row, sheet_.RowEnd());
    sheet_.ExtendUsedRange(sheetRow + 1, range.colEnd);
    if (name_ >= 0 && name_ < static_cast<int>(book_.Names().size()) && !book_.Names()[name_].followsSheet)
        book_.Names()[name_].lastRow = sheetRow;
    return sheetRow - range.firstRow - 1;
}

void SheetTable::StoreTextAt(int row, int col, std::string_view text, std::uint32_t* pooled)
{
    if (text.empty())
    {
        sheet_.SetEmpty(row, col);
        return;
    }
    if (!pooled || *pooled == kNotPooled)
    {
        if (Utf16Length(text) > kMaxCellText)
            throw JetError(kErrFieldTooSmall, "Text o " + std::to_string(workbook::CharacterCount(text)) +
                                                  " znacích se do buňky sešitu nevejde (nejvýše 32767 znaků).");
        const std::uint32_t index = sheet_.AddString(std::string(text));
        if (pooled)
            *pooled = index;
        sheet_.SetCell(row, col, Cell::MakeText(index));
        return;
    }
    sheet_.SetCell(row, col, Cell::MakeText(*pooled));
}

void SheetTable::AppendStoredRecords(const SheetTable& source, const std::vector<int>& records,
                                     const std::vector<std::pair<int, int>>& fields,
                                     const std::function<std::string_view(std::string_view)>& carryText,
                                     std::vector<int>& appended)
{
    // Room for every row that comes, so that the sheet grows once. A text of the source's
    // string pool goes into this sheet's pool once, for every cell that holds it.
    sheet_.ReserveRows(sheet_.RowEnd() + static_cast<int>(records.size()));
    std::vector<std::uint32_t> pooled(source.sheet_.StringCount(), kNotPooled);
    const bool sameDates = source.book_.Uses1904Dates() == book_.Uses1904Dates();
    for (const int record : records)
    {
        appended.push_back(AppendRecord());
        // Both ranges as they are now: the source may be this very table.
        const TableRange from = source.Range();
        if (record < 0 || record >= from.rowEnd - from.firstRow - 1)
            throw JetError(kErrNoCurrentRecord, "Není vybrán žádný záznam.");
        const TableRange to = Range();
        const int sourceRow = from.firstRow + 1 + record;
        const int row = to.firstRow + 1 + appended.back();
        for (const auto& [sourceField, field] : fields)
        {
            const Cell cell = source.sheet_.At(sourceRow, from.firstCol + sourceField);
            const int col = to.firstCol + field;
            const bool pooledBefore =
                cell.kind == CellKind::Text && cell.text < pooled.size() && pooled[cell.text] != kNotPooled;
            if (pooledBefore)
                sheet_.SetCell(row, col, Cell::MakeText(pooled[cell.text]));
            else if (cell.kind == CellKind::Text)
                StoreTextAt(row, col, carryText(source.sheet_.TextOf(cell)),
                            cell.text < pooled.size() ? &pooled[cell.text] : nullptr);
            else if (cell.kind == CellKind::Number && std::isfinite(cell.number) &&
                     (cell.format != NumberFormatKind::Date || sameDates))
                // As stored: an amount with every digit, also one beyond the currency's range, and
                // a number that a spreadsheet program shows as a date but that no date has (-15,
                // or the serial 60 of 29.2.1900).
                sheet_.SetNumber(row, col, cell.number, cell.format);
            else if (cell.kind == CellKind::Error)
                sheet_.SetError(row, col, cell.error);
            else
                StoreAt(row, col, source.StoredValueOf(cell));
            // Shown as it was, the result of its formula.
            if (cell.numberFormat != 0)
                sheet_.SetNumberFormat(row, col, source.sheet_.NumberFormatOf(cell));
            if (cell.formula != 0)
                sheet_.SetFormula(row, col, source.sheet_.FormulaOf(cell));
        }
    }
}

} // namespace jet
