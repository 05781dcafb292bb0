/*
 * Writes and reads the three-line clipboard description of a copied grid block, and derives a
 * workbook's producer number and producer-qualified index values. Text writes the counts line, the
 * tab-joined column names and the producer, each line closed by a tab and a line feed. Read splits
 * these lines back with NextLine, checks that the number of names matches the column count, and
 * only then overwrites the fields. ProducerNumber and ProducerIndex are stateless helpers used
 * while pasting.
 */
#include "dataeditor/grid/CGridClipboardInfo.h"

#include "controls/grid/GridClipboardText.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <optional>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{
constexpr std::string_view lineEnd = "\t\n";

// A line with its end; false when the text has no further complete line.
bool NextLine(std::string_view& rest, std::string_view& line)
{
    // Only the tab-and-line-feed pair that Text writes ends a line, so a lone line feed stays
    // inside the line.
    const std::size_t pos = rest.find(lineEnd);
    if (pos == std::string_view::npos)
        return false;
    line = rest.substr(0, pos);
    rest = rest.substr(pos + lineEnd.size());
    return true;
}
} // namespace

CString CGridClipboardInfo::Text() const
{
    CString text;
    // The first line reads, for example, "1;3;4" for three whole rows of four columns.
    text.Format("%d;%d;%d\t\n", wholeRows ? 1 : 0, rowCount, columnCount);
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? "\t" : "") + names[i];
    text.AppendFormat("\t\n%d\t\n", producer);
    return text;
}

bool CGridClipboardInfo::Read(const CString& text)
{
    *this = CGridClipboardInfo();
    std::string_view rest(text.str());
    std::string_view counts, nameLine, producerLine;
    // The reset above means that every false return leaves a default-constructed description.
    if (!NextLine(rest, counts) || !NextLine(rest, nameLine) || !NextLine(rest, producerLine))
        return false;
    int flag = 0, rows = 0, columns = 0;
    if (std::sscanf(std::string(counts).c_str(), "%d;%d;%d", &flag, &rows, &columns) != 3)
        return false;
    std::vector<CString> read;
    // The loop ends only because Cut takes each name, up to the next tab, off nameLine. An empty
    // name line gives no names, so it agrees only with zero columns.
    while (!nameLine.empty())
        read.push_back(CString(GridClipboardText::Cut(nameLine, "\t")));
    if (int(read.size()) != columns || producerLine.empty())
        return false;
    // The fields are assigned only after every check has passed.
    wholeRows = flag != 0;
    rowCount = rows;
    columnCount = columns;
    names = std::move(read);
    // atoi gives 0 for a producer line that holds no number.
    producer = std::atoi(std::string(producerLine).c_str());
    return true;
}

int CGridClipboardInfo::ProducerNumber(const CString& path)
{
    std::string name = path.str();
    if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    // For example, "C:\data\ZVK-0007.xls" becomes "ZVK-0007", and atoi reads 7 from "0007". A name
    // with no dash, or no digits after the dash, gives 0.
    const std::size_t dash = name.find('-');
    return dash == std::string::npos ? 0 : std::atoi(name.c_str() + dash + 1);
}

CString CGridClipboardInfo::ProducerIndex(int producer, CString field, const CString& thousandSeparator)
{
    // Only a whole number is an item: a broken key ("#DIV/0!", "čtyři", 4.5) lands as it was
    // copied, never as the item 0 of the producer.
    const std::optional<double> number = NumberText::ReadTyped(field.str(), thousandSeparator.str());
    const std::optional<double> whole = number ? NumberText::WholeNumberOf(*number) : std::nullopt;
    // A whole number beyond a billion in magnitude stays as copied, which keeps the int conversion
    // below in range. For example, field "12" with producer 7 gives "7-12".
    if (!whole || std::fabs(*whole) > 1e9)
        return field;
    CString index;
    index.Format("%d-%d", producer, int(*whole));
    return index;
}
