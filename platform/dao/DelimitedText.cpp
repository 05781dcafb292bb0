/*
 * Reads delimited text files into engine tables. DecodeText turns bytes into UTF-8, from UTF-16 by
 * its mark or else as UTF-8 with CP1250 lines, and refuses text that holds a NUL; ReadText turns
 * those problems into errors. Parse cuts the text into records at the separator under the
 * double-quote rules. TableOf guesses the separator from the first line, names the fields from the
 * first record, types each column from the first eight data rows and converts each cell.
 */
#include "platform/dao/DelimitedText.h"

#include "platform/core/NumberText.h"
#include "platform/dao/CodePage.h"
#include "platform/dao/JetError.h"
#include "platform/dao/TableFileBytes.h"
#include "platform/dao/TextCodec.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <optional>

namespace delimited
{
std::vector<Record> Parse(std::string_view text, std::string_view separator)
{
    std::vector<Record> records;
    // An empty separator would match at every position, so it falls back to ";".
    if (separator.empty())
        separator = ";";
    Record record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    std::size_t i = 0;
    // The last field is added only when something was started, so an empty line gives an empty
    // record and "a;" gives {"a", ""}.
    auto endRecord = [&] {
        if (fieldStarted || !record.empty())
            record.push_back(field);
        records.push_back(std::move(record));
        record.clear();
        field.clear();
        fieldStarted = false;
    };
    while (i < text.size())
    {
        const char c = text[i];
        if (quoted)
        {
            // Inside quotes a doubled quote gives one quote, and line breaks and separators are
            // kept as text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
            {
                field += '"';
                i += 2;
            }
            else if (c == '"')
            {
                quoted = false;
                ++i;
            }
            else
            {
                field += c;
                ++i;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; in x"y it is kept as an ordinary
        // character.
        if (c == '"' && field.empty())
        {
            quoted = true;
            fieldStarted = true;
            ++i;
        }
        else if (text.substr(i, separator.size()) == separator)
        {
            record.push_back(field);
            field.clear();
            fieldStarted = true;
            i += separator.size();
        }
        else if (c == '\r' || c == '\n')
        {
            endRecord();
            // CR LF is taken as one break, so it does not make an extra empty record.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        }
        else
        {
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    // Text without a final line break still ends its last record; an unclosed quote keeps
    // everything after it in its field.
    if (fieldStarted || !record.empty())
        endRecord();
    return records;
}

std::string GuessSeparator(std::string_view headerLine)
{
    // Only the first line counts: "a\tb;c" gives ";", and "a\tb" gives a tab.
    const std::string_view line = headerLine.substr(0, headerLine.find('\n'));
    return line.find('\t') != std::string_view::npos && line.find(';') == std::string_view::npos ? "\t" : ";";
}

std::string DecodeText(std::string_view bytes, TextProblem& problem)
{
    // Reset first, so that a caller's earlier problem does not survive a clean read.
    problem = TextProblem();
    std::string text;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
    {
        // The two mark bytes are dropped before decoding; the flag is true for the FE FF mark.
        std::optional<std::string> decoded = TextFile::Utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
        if (!decoded)
        {
            problem.kind = TextProblem::BrokenUtf16;
            return std::string();
        }
        text = std::move(*decoded);
    }
    else
    {
        // A UTF-8 mark is removed and its presence passed on to the decoding.
        const bool marked = bytes.starts_with("\xEF\xBB\xBF");
        if (marked)
            bytes.remove_prefix(3);
        text = CodePage::Utf8OrCp1250(bytes, marked, &problem.cp1250Line);
    }
    // The NUL check runs on the decoded text of either path; cp1250Line is kept even when the text
    // comes back whole.
    if (const int line = TextFile::LineWithNul(text))
    {
        problem.kind = TextProblem::Nul;
        problem.line = line;
        return std::string();
    }
    return text;
}

std::string ReadBytes(const std::string& path) { return jet::ReadTableFile(path); }

std::string ReadText(const std::string& path)
{
    TextProblem problem;
    std::string text = DecodeText(ReadBytes(path), problem);
    // cp1250Line is not treated as an error here; only a broken UTF-16 text or a NUL throws.
    if (problem.kind == TextProblem::BrokenUtf16)
        throw jet::JetError(jet::kErrUnrecognizedFormat,
                            "Soubor „" + path + "“ začíná značkou UTF-16, ale jeho text není platný UTF-16.");
    if (problem.kind == TextProblem::Nul)
        throw jet::JetError(jet::kErrUnrecognizedFormat, "Soubor „" + path + "“ není text: řádek " +
                                                             std::to_string(problem.line) + " obsahuje znak NUL.");
    return text;
}

Table ReadTable(const std::string& path) { return TableOf(ReadText(path)); }

Table TableOf(std::string_view text)
{
    const std::vector<Record> records = Parse(text, GuessSeparator(text));
    Table table;
    if (records.empty())
        return table;
    // The first record names the fields and fixes the column count; later values beyond it are
    // dropped.
    for (const std::string& name : records[0])
    {
        jet::Field field;
        field.name = name;
        table.fields.push_back(field);
    }
    const std::size_t columns = table.fields.size();
    for (std::size_t c = 0; c < columns; ++c)
    {
        bool numbers = false, texts = false;
        std::size_t longest = 0;
        for (std::size_t r = 1; r < records.size(); ++r)
        {
            const std::string value = c < records[r].size() ? records[r][c] : std::string();
            longest = std::max(longest, workbook::CharacterCount(value));
            // longest covers all rows, but only non-empty values of the first eight data rows
            // decide between number and text. Example: "1", "2.5" and "" make Double, and a later
            // "abc" stays text in that column.
            if (r > 8 || value.empty())
                continue;
            double number = 0;
            (NumberText::Parse(value, number) ? numbers : texts) = true;
        }
        jet::Field& field = table.fields[c];
        // A column with no values in its first eight rows is Text, or Memo when some value is over
        // 255 characters.
        field.type = numbers && !texts ? jet::kDouble : longest > 255 ? jet::kMemo : jet::kText;
        field.size = jet::DefaultFieldSize(field.type);
    }
    for (std::size_t r = 1; r < records.size(); ++r)
    {
        // Blank lines give records without fields and are skipped; missing or empty values become
        // null.
        if (records[r].empty())
            continue;
        std::vector<jet::Value> row;
        for (std::size_t c = 0; c < columns; ++c)
        {
            const std::string value = c < records[r].size() ? records[r][c] : std::string();
            double number = 0;
            if (value.empty())
                row.push_back(jet::Value::Null());
            else if (table.fields[c].type == jet::kDouble && NumberText::Parse(value, number))
                row.push_back(jet::Value::Number(number));
            else
                row.push_back(jet::Value::Text(value));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}
} // namespace delimited
