/*
 * Reads dBASE III table bytes into engine fields and rows. ParseLayout checks the header and gives
 * each field its offset within the fixed-length records. TableOf walks the records from
 * headerLength in steps of recordLength, skips those flagged '*', and turns each field's slice
 * into a jet::Value by its type letter through ValueOf. Texts are decoded in the code page that
 * the header's language-driver byte names, and memo fields read 512-byte blocks of the separate
 * memo bytes. A cell that cannot be read becomes null and is counted in the table, which keeps
 * only the first problem's details.
 */
#include "platform/dao/DbaseFile.h"

#include "platform/dao/CodePage.h"
#include "platform/dao/JetError.h"
#include "platform/dao/TableFileBytes.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>

namespace dbase
{
namespace
{
struct Driver
{
    std::uint8_t id;
    const char* codePage;
};

// The language-driver bytes of the dBASE family and their code pages (the first entry of a
// code page is the one written).
const Driver kDrivers[] = {
    {0xC8, "CP1250"}, {0x64, "CP852"}, {0x01, "CP437"}, {0x02, "CP850"}, {0x03, "CP1252"},
    {0x08, "CP865"}, {0x09, "CP437"}, {0x0A, "CP850"}, {0x0B, "CP437"}, {0x0D, "CP437"},
    {0x0E, "CP850"}, {0x0F, "CP437"}, {0x10, "CP850"}, {0x11, "CP437"}, {0x12, "CP850"},
    {0x13, "CP932"}, {0x14, "CP850"}, {0x15, "CP437"}, {0x16, "CP850"}, {0x17, "CP865"},
    {0x18, "CP437"}, {0x19, "CP437"}, {0x1A, "CP850"}, {0x1B, "CP437"}, {0x1C, "CP863"},
    {0x1D, "CP850"}, {0x1F, "CP852"}, {0x22, "CP852"}, {0x23, "CP852"}, {0x24, "CP860"},
    {0x25, "CP850"}, {0x26, "CP866"}, {0x37, "CP850"}, {0x40, "CP852"}, {0x4D, "CP936"},
    {0x4E, "CP949"}, {0x4F, "CP950"}, {0x50, "CP874"}, {0x57, "CP1252"}, {0x58, "CP1252"},
    {0x59, "CP1252"}, {0x65, "CP866"}, {0x66, "CP865"}, {0x67, "CP861"}, {0x6A, "CP737"},
    {0x6B, "CP857"}, {0x78, "CP950"}, {0x79, "CP949"}, {0x7A, "CP936"}, {0x7B, "CP932"},
    {0x7C, "CP874"}, {0x86, "CP737"}, {0x87, "CP852"}, {0x88, "CP857"}, {0xC9, "CP1251"},
    {0xCA, "CP1254"}, {0xCB, "CP1253"}, {0xCC, "CP1257"}};

// Reads four bytes as an unsigned little-endian number; the caller must keep at + 3 inside b,
// which ParseLayout's 33-byte minimum does for the record count at 4.
std::uint32_t Le32(std::string_view b, std::size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// Two bytes little-endian, so at most 65535, which fits an int without sign trouble for the header
// and record lengths.
int Le16(std::string_view b, std::size_t at) { return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8; }

// Strips spaces and NUL padding from both ends; a field of nothing but padding gives an empty
// string, which the readers take as an empty cell.
std::string Trimmed(std::string_view text)
{
    std::size_t start = 0, end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\0'))
        ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    return std::string(text.substr(start, end - start));
}

// Strips trailing padding only, so the leading spaces of a character field are kept.
std::string RightTrimmed(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    return std::string(text.substr(0, end));
}


// Days from 1899-12-30 to a civil date.
double OleDate(int year, int month, int day)
{
    // Years are counted from March so that a leap day falls at the end of the counted year;
    // January and February belong to the year before.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = long(era) * 146097 + doe - 719468; // days since 1970-01-01
    // For 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, so days=0 and the result is
    // 25569.
    return double(days + 25569);
}

// Example: N with length 9 and no decimals is Long, since nine characters stay below 2^31; length
// 10 or any decimals gives Double. C and unknown letters are Text sized by the stored length; the
// other types take their default size.
jet::Field FieldOf(const FieldLayout& layout)
{
    jet::Field field;
    field.name = layout.name;
    switch (layout.type)
    {
    case 'N':
        field.type = layout.decimals == 0 && layout.length <= 9 ? jet::kLong : jet::kDouble;
        break;
    case 'F': field.type = jet::kDouble; break;
    case 'D': field.type = jet::kDate; break;
    case 'L': field.type = jet::kBoolean; break;
    case 'M': field.type = jet::kMemo; break;
    default: field.type = jet::kText; break;
    }
    field.size = field.type == jet::kText ? layout.length : jet::DefaultFieldSize(field.type);
    return field;
}

// Gregorian rule: February of 1900 has 28 days, of 2000 29. month must be 1 to 12, which DateOf
// checks before calling.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// What a field's stored text gives, or why it gives nothing.
struct Read
{
    jet::Value value = jet::Value::Null();
    Problem::Kind problem = Problem::None;
};

// Blank text or a lone "." is an empty number, null with no problem; any other text that
// NumberText::Parse rejects is null and reported as NotANumber.
Read NumberOf(std::string_view raw)
{
    const std::string text = Trimmed(raw);
    double number = 0;
    if (text.empty() || text == ".")
        return {};
    if (!NumberText::Parse(text, number))
        return {jet::Value::Null(), Problem::NotANumber};
    return {jet::Value::Number(number)};
}

// The text must be exactly eight digits, year, month, day; "19000229" gives NotADate because
// DaysInMonth(1900, 2) is 28, so no impossible day rolls over into the next month.
Read DateOf(std::string_view raw)
{
    const std::string text = Trimmed(raw);
    // Blanks and zeros are the writers' empty dates.
    if (text.empty() || text == "00000000")
        return {};
    if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {jet::Value::Null(), Problem::NotADate};
    const int year = std::atoi(text.substr(0, 4).c_str());
    const int month = std::atoi(text.substr(4, 2).c_str());
    const int day = std::atoi(text.substr(6, 2).c_str());
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return {jet::Value::Null(), Problem::NotADate};
    return {jet::Value::Date(OleDate(year, month, day))};
}

// The field holds a block number as text; blank or all zeros means no memo. A pointer with
// anything but digits or over nine digits gives block 0 and MemoOutside; nine digits keep the
// number within the 32-bit cast below. Example: "12" against a 6000-byte memo file starts at 6144
// and is outside.
Read MemoOf(std::string_view raw, std::string_view memo, bool hasMemoFile, const char* codePage)
{
    const std::string pointer = Trimmed(raw);
    if (pointer.empty() || pointer.find_first_not_of('0') == std::string::npos)
        return {};
    if (!hasMemoFile)
        return {jet::Value::Null(), Problem::NoMemoFile};
    const bool digits = std::all_of(pointer.begin(), pointer.end(), [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long block = digits && pointer.size() <= 9 ? std::strtoul(pointer.c_str(), nullptr, 10) : 0;
    if (block == 0 || std::size_t(block) * 512 >= memo.size())
        return {jet::Value::Null(), Problem::MemoOutside};
    const std::string text = MemoText(memo, std::uint32_t(block));
    return {text.empty() ? jet::Value::Null() : jet::Value::Text(CodePage::ToUtf8(text, codePage))};
}

// C keeps leading spaces and gives null when all blank. L looks only at the first byte: T, t, Y or
// y is true, F, f, N or n false, and a space or '?' null. An unknown letter gives text, even
// empty, never null.
Read ValueOf(const FieldLayout& layout, std::string_view raw, std::string_view memo, bool hasMemoFile,
             const char* codePage)
{
    switch (layout.type)
    {
    case 'C':
    {
        const std::string text = RightTrimmed(raw);
        return {text.empty() ? jet::Value::Null() : jet::Value::Text(CodePage::ToUtf8(text, codePage))};
    }
    case 'N':
    case 'F': return NumberOf(raw);
    case 'D': return DateOf(raw);
    case 'L':
    {
        const char c = raw.empty() ? ' ' : raw[0];
        if (std::strchr("TtYy", c))
            return {jet::Value::Boolean(true)};
        if (std::strchr("FfNn", c))
            return {jet::Value::Boolean(false)};
        return {};
    }
    case 'M': return MemoOf(raw, memo, hasMemoFile, codePage);
    default: return {jet::Value::Text(CodePage::ToUtf8(RightTrimmed(raw), codePage))};
    }
}

// Keeps the first problem of a table and counts them all.
void Note(Table& table, Problem::Kind kind, int row, const FieldLayout& field, std::string_view raw,
          const char* codePage)
{
    // The post-increment makes only the call that finds the count at 0 fill in firstProblem; later
    // calls only raise the count.
    if (table.problemCount++ > 0)
        return;
    table.firstProblem.kind = kind;
    table.firstProblem.row = row;
    table.firstProblem.field = field.name;
    table.firstProblem.text = CodePage::ToUtf8(Trimmed(raw), codePage);
}
} // namespace

Layout ParseLayout(std::string_view bytes)
{
    const auto damaged = [](const std::string& why) {
        return jet::JetError(jet::kErrUnrecognizedFormat, "Tabulka dBASE je poškozená: " + why + ".");
    };
    if (bytes.size() < 33)
        throw damaged("soubor má jen " + std::to_string(bytes.size()) +
                      " bajtů, hlavička tabulky dBASE III jich má nejméně 33");
    Layout layout;
    // Only the low three bits hold the version, so a first byte of 3 or 131 both pass.
    layout.version = std::uint8_t(bytes[0]) & 0x07;
    if (layout.version != 3)
        throw jet::JetError(jet::kErrUnrecognizedFormat,
                            "Soubor není tabulka dBASE III: první bajt hlavičky (verze) je " +
                                std::to_string(std::uint8_t(bytes[0])) + ", tabulka dBASE III má 3 nebo 131.");
    layout.recordCount = Le32(bytes, 4);
    layout.headerLength = Le16(bytes, 8);
    layout.recordLength = Le16(bytes, 10);
    layout.languageDriver = std::uint8_t(bytes[29]);
    // Starts at 1 because byte 0 of each record is the deletion flag.
    int offset = 1;
    std::size_t at = 32;
    // Field descriptors are 32 bytes each from offset 32, and end at the 0x0D mark or when fewer
    // than 32 bytes remain.
    for (; at + 32 <= bytes.size() && bytes[at] != '\x0D'; at += 32)
    {
        FieldLayout field;
        const std::string_view name = bytes.substr(at, 11);
        // The name is cut at its first NUL within the 11 bytes.
        field.name = std::string(name.substr(0, std::min(name.find('\0'), name.size())));
        // Uppercased so that lowercase type letters meet the same switches.
        field.type = char(std::toupper(std::uint8_t(bytes[at + 11])));
        field.length = std::uint8_t(bytes[at + 16]);
        field.decimals = std::uint8_t(bytes[at + 17]);
        field.offset = offset;
        offset += field.length;
        layout.fields.push_back(field);
    }
    if (layout.fields.empty())
        throw damaged("hlavička nepopisuje žádné pole");
    // The field descriptions and their end mark (0x0D) lie within the header's length.
    const int described = int(at) + 1;
    if (layout.headerLength < described)
        throw damaged("délka hlavičky (bajty 8 a 9 hlavičky) je " + std::to_string(layout.headerLength) +
                      ", popisy jejích " + std::to_string(layout.fields.size()) + " polí však zabírají " +
                      std::to_string(described) + " bajtů");
    if (std::size_t(layout.headerLength) > bytes.size())
        throw damaged("délka hlavičky (bajty 8 a 9 hlavičky) je " + std::to_string(layout.headerLength) +
                      ", soubor však má jen " + std::to_string(bytes.size()) + " bajtů");
    // offset is now 1 plus the sum of the field lengths: fields of 10 and 8 give 19, and a record
    // length of 18 throws.
    if (offset > layout.recordLength)
        throw damaged("délka záznamu (bajty 10 a 11 hlavičky) je " + std::to_string(layout.recordLength) +
                      ", jeho pole s příznakem smazání však zabírají " + std::to_string(offset) + " bajtů");
    return layout;
}

Layout ReadLayout(const std::string& path)
{
    return ParseLayout(jet::ReadTableFile(path));
}

// A linear scan where the first entry with the byte wins.
const char* CodePageOf(std::uint8_t languageDriver, const char* fallback)
{
    for (const Driver& driver : kDrivers)
        if (driver.id == languageDriver)
            return driver.codePage;
    return fallback;
}

// Compares the names as text and returns the byte of the first entry with that name.
std::uint8_t LanguageDriverOf(const char* codePage)
{
    for (const Driver& driver : kDrivers)
        if (std::string_view(driver.codePage) == codePage)
            return driver.id;
    return 0;
}

// Block n starts at n * 512, so block 3 starts at 1536; the text runs to the first 0x1A after that
// or to the end of the memo. Block 0, or a block past the end, gives empty text.
std::string MemoText(std::string_view memo, std::uint32_t block)
{
    const std::size_t start = std::size_t(block) * 512;
    if (block == 0 || start >= memo.size())
        return std::string();
    const std::size_t end = memo.find('\x1A', start);
    return std::string(memo.substr(start, (end == std::string_view::npos ? memo.size() : end) - start));
}

Table ReadTable(const std::string& path)
{
    const std::string bytes = jet::ReadTableFile(path);
    // Without a '.', find_last_of gives npos and the whole path is the base.
    const std::string base = path.substr(0, path.find_last_of('.'));
    std::string memo;
    // The uppercase name is tried only when the lowercase one cannot be read; hasMemoFile is false
    // when neither can.
    const bool hasMemoFile = jet::ReadTableFileIfAny(base + ".dbt", memo) || jet::ReadTableFileIfAny(base + ".DBT", memo);
    return TableOf(bytes, memo, hasMemoFile);
}

Table TableOf(std::string_view bytes, std::string_view memo, bool hasMemoFile)
{
    const Layout layout = ParseLayout(bytes);
    // A zero or unknown driver byte falls back to CP1250.
    const char* codePage = CodePageOf(layout.languageDriver, "CP1250");
    Table table;
    for (const FieldLayout& field : layout.fields)
        table.fields.push_back(FieldOf(field));
    for (std::uint32_t r = 0; r < layout.recordCount; ++r)
    {
        // Records lie back to back after the header; the position is computed in size_t so that a
        // large record count times the length does not overflow an int.
        const std::size_t at = std::size_t(layout.headerLength) + std::size_t(r) * std::size_t(layout.recordLength);
        // Row numbers count only kept rows, so deleted records do not advance them, and a cut is
        // reported at the number the row would have had.
        const int row = int(table.rows.size()) + 1;
        // An end-of-file byte 0x1A where a record should start stops reading just as running out
        // of bytes does.
        if (at >= bytes.size() || bytes[at] == '\x1A')
        {
            // The file ends before the records its header counts.
            Note(table, Problem::RecordCut, row, layout.fields.front(), "", codePage);
            break;
        }
        // At the end of the file this slice can be shorter than recordLength; the check on each
        // field below catches it.
        const std::string_view record = bytes.substr(at, std::size_t(layout.recordLength));
        // A '*' in the deletion flag marks a deleted record, which is left out.
        if (record[0] == '*')
            continue;
        std::vector<jet::Value> values;
        for (const FieldLayout& field : layout.fields)
        {
            if (std::size_t(field.offset + field.length) > record.size())
            {
                // The file ends inside this record: the fields it holds whole are read.
                Note(table, Problem::RecordCut, row, field, "", codePage);
                // Pads with nulls so that every row holds one value per field.
                values.resize(layout.fields.size(), jet::Value::Null());
                break;
            }
            const std::string_view raw = record.substr(std::size_t(field.offset), std::size_t(field.length));
            Read read = ValueOf(field, raw, memo, hasMemoFile, codePage);
            if (read.problem != Problem::None)
                Note(table, read.problem, row, field, raw, codePage);
            values.push_back(std::move(read.value));
        }
        table.rows.push_back(std::move(values));
    }
    return table;
}

} // namespace dbase
