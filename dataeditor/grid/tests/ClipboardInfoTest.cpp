/*
 * Checks the clipboard side of the grid. CGridClipboardInfo writes and reads a three-line
 * description of a copied block: the whole-rows flag with the row and column counts, the column
 * names, and a producer number. It refuses descriptions whose lines do not agree, and it derives a
 * producer number from a file name and a producer index from a key. GridClipboardText builds the
 * tab-separated text of selected cells and cuts pasted text back into lines and fields. Each test
 * builds its own objects, so none depends on another.
 */
#include "controls/grid/GridClipboardText.h"
#include "dataeditor/grid/CGridClipboardInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Lines = std::vector<std::vector<CString>>;

TEST(ClipboardInfo, RoundTripOfTheThreeLines)
{
    CGridClipboardInfo info;
    info.wholeRows = true;
    info.rowCount = 2;
    info.columnCount = 3;
    info.names = {"Věta", "Název", "Cena"};
    info.producer = 7;
    // Each line ends with a tab: the flag written as 1 and the counts joined by ';', then the
    // names, then the producer.
    EXPECT_STREQ(info.Text(), "1;2;3\t\nVěta\tNázev\tCena\t\n7\t\n");
    CGridClipboardInfo read;
    ASSERT_TRUE(read.Read(info.Text()));
    EXPECT_TRUE(read.wholeRows);
    EXPECT_EQ(read.rowCount, 2);
    EXPECT_EQ(read.columnCount, 3);
    EXPECT_EQ(read.names, info.names);
    EXPECT_EQ(read.producer, 7);
}

TEST(ClipboardInfo, DescriptionsThatDoNotAgreeAreRefused)
{
    // Each text breaks one rule: nothing at all, only two counts, three columns but two names, an
    // empty producer, no producer line, a flag that is no number.
    for (const char* text : {"", "1;2\t\nA\tB\t\n0\t\n", "1;2;3\t\nA\tB\t\n0\t\n", "1;2;2\t\nA\tB\t\n\t\n",
                             "1;2;2\t\nA\tB\t\n", "x;2;2\t\nA\tB\t\n0\t\n"})
    {
        CGridClipboardInfo info;
        info.producer = 5;
        EXPECT_FALSE(info.Read(text)) << text;
        // A refused description still clears what Read fills, so the producer set to 5 above comes
        // back as 0.
        EXPECT_EQ(info.producer, 0);
        EXPECT_TRUE(info.names.empty());
    }
}

TEST(ClipboardInfo, ProducerNumberComesFromTheFileNameOnly)
{
    const struct
    {
        const char* path;
        int producer;
    } cases[] = {
        {"/data/a-b/ZVK-0007.xls", 7},
        {"/data/a-b/katalog.xls", 0},
        {"C:\\x-1\\ZVK-0123.XLS", 123},
        {"ZVK-12-3.xls", 12},
        {"", 0},
    };
    // Only the file name's digits after 'ZVK-' count. The dashes in 'a-b' and 'x-1' are not taken,
    // leading zeros drop ('0007' is 7), the digits stop at the next dash, and an upper-case
    // extension changes nothing.
    for (const auto& c : cases)
        EXPECT_EQ(CGridClipboardInfo::ProducerNumber(c.path), c.producer) << c.path;
    const struct
    {
        const char* field;
        const char* index;
    } indices[] = {
        {"12", "7-12"}, {"1 012", "7-1012"}, {"12,0", "7-12"},
        // A key that is no whole number is never the producer's item 0 or a cut number.
        {"#DIV/0!", "#DIV/0!"}, {"#N/A", "#N/A"}, {"čtyři", "čtyři"}, {"4,5", "4,5"}, {"12 kW", "12 kW"}, {"", ""},
    };
    // A whole number, read past the ' ' separator ('1 012') or with a ',0' fraction, becomes
    // '7-<number>'; any other key comes back unchanged.
    for (const auto& c : indices)
        EXPECT_STREQ(CGridClipboardInfo::ProducerIndex(7, c.field, " "), c.index) << c.field;
}

TEST(ClipboardInfo, BlockTextLeavesOutCellsNotSelected)
{
    const std::set<std::pair<int, int>> hole = {{0, 0}, {0, 2}, {1, 1}};
    const auto selected = [&](int row, int col) { return hole.count({row, col}) > 0; };
    const auto text = [](int row, int col) {
        CString t;
        t.Format("r%dc%d", row, col);
        return t;
    };
    // An unselected cell gives no field at all, so row 0 has nothing between r0c0 and r0c2, and
    // row 1 gives only r1c1.
    EXPECT_STREQ(GridClipboardText::BlockText(0, 0, 1, 2, selected, text), "r0c0\tr0c2\t\nr1c1\t");
    EXPECT_STREQ(GridClipboardText::BlockText(4, 4, 4, 4, [](int, int) { return true; }, text), "r4c4");
    // A row without a selected cell is left out.
    const std::set<std::pair<int, int>> rows = {{0, 0}, {2, 0}};
    EXPECT_STREQ(GridClipboardText::BlockText(0, 0, 2, 0, [&](int r, int c) { return rows.count({r, c}) > 0; },
                                               text),
                 "r0c0\t\nr2c0");
}

TEST(ClipboardInfo, TextIsCutIntoLinesAndFields)
{
    const struct
    {
        const char* text;
        bool described;
        Lines lines;
    } cases[] = {
        {"a\tb\nc\td", false, {{"a", "b"}, {"c", "d"}}},
        {"#GridInfo;1\na\tb\t\nc\td", false, {{"a", "b"}, {"c", "d"}}},
        {"a\tb\t\nc\td", true, {{"a", "b"}, {"c", "d"}}},
        {"1,5\tx", false, {{"1,5", "x"}}},
        {"  a \t b\r\n c\r\n", false, {{"a", "b"}, {"c"}}},
        {"a\t\tb\t\t", false, {{"a", "", "b"}}},
        {"a\n\nb", false, {{"a"}, {}, {"b"}}},
    };
    // A '#GridInfo' header line is dropped, blanks and '\r' are trimmed, and trailing tabs and a
    // final newline add no field or line. An empty field or empty line inside the text is kept.
    for (const auto& c : cases)
        EXPECT_EQ(GridClipboardText::SplitText(c.text, c.described), c.lines) << c.text;
}
} // namespace
