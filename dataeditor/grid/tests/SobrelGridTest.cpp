// The editor's grid: typed display, data texts, row formats, header and footer, moves, sorting
// by heading clicks and the copy and paste of blocks by column names.
#include "controls/grid/CGridCellCombo.h"
#include "controls/grid/CInPlaceList.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "platform/core/COleDateTime.h"
#include "platform/core/Modules.h"
#include "platform/core/Resources.h"
#include "platform/core/UserLocale.h"
#include "platform/gdi/CPrintInfo.h"
#include "testing/CommaNumericLocale.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <vector>

namespace
{
// The application, the Czech resource library and the Czech locale are set once for the suite; the
// expected "Ano", "Ne" and "1 234,5" depend on them. Teardown gives the system locale back for
// later suites.
class SobrelGridTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        UiTest::EnsureApplication();
        AfxSetResourceHandle(LoadLibrary(KALVENROD_BIN_DIR "/Sobrel-CZ.so"));
        UserLocale::SetCurrent(UserLocale::Czech());
    }
    static void TearDownTestSuite() { UserLocale::ResetToSystem(); }

    // A table window: headings in row 0, record numbers in column 0, the columns described.
    struct Table
    {
        CWnd owner;
        CSobrelGrid grid;
        std::vector<std::unique_ptr<CColumnInfo>> infos;

        // The grid gets one row and one column more than the data, for the fixed headings row and
        // record column. Each column's CColumnInfo is owned by infos, and the grid keeps only the
        // pointer, so a test can change a column's type or values through infos. Headings are set
        // with FALSE and data with TRUE as the typed-text argument.
        Table(const std::vector<CString>& headings, const std::vector<int>& types,
              const std::vector<std::vector<CString>>& rows)
        {
            owner.CreateEx(0, nullptr, "Tabulka", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 0);
            grid.Create(CRect(0, 0, 620, 380), &owner, 1658);
            grid.SetRowCount(int(rows.size()) + 1);
            grid.SetColumnCount(int(headings.size()) + 1);
            grid.SetFixedRowCount(1);
            grid.SetFixedColumnCount(1);
            for (std::size_t c = 0; c < headings.size(); ++c)
            {
                infos.push_back(std::make_unique<CColumnInfo>(types[c], 255, -2));
                grid.SetColumnInfo(int(c) + 1, infos.back().get());
                grid.SetItemTextTyped(0, int(c) + 1, headings[c], FALSE);
            }
            for (std::size_t r = 0; r < rows.size(); ++r)
            {
                // Record numbers 1, 2, … go in the fixed column 0, so the tests can check they
                // stay in place after moves and sorts.
                grid.SetItemTextFmt(int(r) + 1, 0, "%d", int(r) + 1);
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    grid.SetItemTextTyped(int(r) + 1, int(c) + 1, rows[r][c], TRUE);
            }
        }
        std::vector<CString> Column(int col) const
        {
            // Row 0 holds the heading, so only data rows are collected.
            std::vector<CString> texts;
            for (int r = 1; r < grid.GetRowCount(); ++r)
                texts.push_back(grid.GetItemText(r, col));
            return texts;
        }
    };
};

TEST_F(SobrelGridTest, ValuesAreShownByTheirColumnType)
{
    const struct
    {
        const char* text;
        int type;
        int decimals;
        const char* shown;
    } cases[] = {
        {"Yes", 1, 0, "Ano"},     {"no", 1, 0, "Ne"},          {"0", 1, 0, "Ne"},         {"1", 1, 0, "Ano"},
        {"", 1, 0, ""},           {"12,6", 4, 0, "13"},        {"1234.5", 7, 1, "1 234,5"}, {"2,345", 6, -2, "2,35"},
        {"3", 5, -2, "3,00"},     {"abc", 10, 0, "abc"},       {"-1234567", 3, 0, "-1 234 567"},
        {"24.12.2025 13:45:00", 8, 0, "24.12.2025 13:45:00"}, {"24.12.2025 0:00", 8, 0, "24.12.2025"},
        {"zítra", 8, 0, "zítra"},
    };
    // By the cases: type 1 shows "Yes", "1" as the last word given and "no", "0" as the first.
    // Type 4 rounds 12,6 to 13. Types 7 and 3 group thousands with a blank. Types 5 and 6 with -2
    // show two decimals. Type 8 drops a zero time, and a text it cannot read, such as "zítra", is
    // shown as given.
    for (const auto& c : cases)
        EXPECT_EQ(CSobrelGrid::FormatValueText(c.text, c.type, c.decimals, "Ne", "Ano"), CString(c.shown))
            << c.text << " type " << c.type;
}

// A desktop whose numeric locale has a decimal comma changes nothing in how values are read.
TEST_F(SobrelGridTest, ValuesAreShownAlikeUnderACommaNumericLocale)
{
    // The locale with a decimal comma lasts as long as this object. The results equal those above,
    // so reading the values does not follow the desktop's numeric locale.
    const CommaNumericLocale comma;
    if (!comma.Selected())
        GTEST_SKIP() << "no locale with a decimal comma (localedef needs Debian's locales)";
    EXPECT_EQ(CSobrelGrid::FormatValueText("1234.5", 7, 1, "Ne", "Ano"), "1 234,5");
    EXPECT_EQ(CSobrelGrid::FormatValueText("2,345", 6, 2, "Ne", "Ano"), "2,35");
    EXPECT_EQ(CSobrelGrid::FormatValueText("12,6", 4, 0, "Ne", "Ano"), "13");
}

TEST_F(SobrelGridTest, RealCellsGiveTheirValueAsReadUntilEdited)
{
    Table table({"Název", "Cena"}, {10, 7}, {{"A", "1,23456789"}, {"B", "1234,5"}});
    // The kept value holds every digit, while the cell shows the column's two decimals.
    table.grid.SetReadValue(1, 2, "1,23456789");
    EXPECT_EQ(table.grid.GetItemText(1, 2), "1,23");
    EXPECT_EQ(table.grid.GetDataText(1, 2, TRUE), "1,23456789");
    EXPECT_EQ(table.grid.GetDataText(1, 2, FALSE), "1,23");
    // Row 2 has no kept value, so its data text is the shown number, here without the blank
    // grouping.
    EXPECT_EQ(table.grid.GetDataText(2, 2, TRUE), "1234,50");
    // An edit drops the kept value, and the data text becomes what was typed.
    table.grid.SetItemText(1, 2, "2,5");
    EXPECT_EQ(table.grid.GetDataText(1, 2, TRUE), "2,5");

    // An excluded column gives an empty data text. Row 2 mapped to row 1 gives row 1's data, so
    // (2,2) is "2,5" and the name lookup gives "A". Name lookup is case-sensitive.
    table.grid.excludedColumns.insert(1);
    table.grid.rowSubstitution[2] = 1;
    EXPECT_EQ(table.grid.GetDataText(1, 1, TRUE), "");
    EXPECT_EQ(table.grid.GetDataText(2, 2, TRUE), "2,5");
    EXPECT_EQ(table.grid.GetItemTextByColName(2, "Název", TRUE), "A");
    EXPECT_EQ(table.grid.FindColumnByName("Cena"), 2);
    EXPECT_EQ(table.grid.FindColumnByName("cena"), -1);
}

// A text read with the symbol for null (U+2400) itself shows alike with a NUL; the cell gives
// the text as read, each symbol and each NUL in its place, while it shows it unchanged.
TEST_F(SobrelGridTest, TextsHoldingTheSymbolForNullGiveTheirTextAsReadUntilEdited)
{
    const struct
    {
        const char* name;
        std::string read;
        bool kept;
    } cases[] = {
        {"the symbol", "a\u2400b", true},
        {"a NUL", std::string("a\0b", 3), false},
        {"both, among others", std::string("\0\u2400x\u2400\0", 9), true},
        {"neither", "abc", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Table table({"Text", "Cena"}, {10, 7}, {{"", "1,5"}});
        const CString read(c.read);
        const CString shown = CSobrelGrid::WithNullSymbols(read);
        table.grid.SetItemTextTyped(1, 1, shown, FALSE);
        table.grid.KeepReadText(1, 1, read);
        CString asRead;
        EXPECT_EQ(table.grid.GetReadText(1, 1, asRead), c.kept);
        // Without it, each symbol is a NUL.
        EXPECT_EQ(c.kept ? asRead.str() : CSobrelGrid::WithoutNullSymbols(shown).str(), c.read);
        // The copy takes the text as shown.
        table.grid.SetSelectedRange(1, 1, 1, 1);
        EXPECT_EQ(table.grid.GetSelectionText(), shown);

        // Another text lets it go; the text as read again (an undo) brings it back.
        table.grid.SetItemText(1, 1, "x\u2400y");
        EXPECT_FALSE(table.grid.GetReadText(1, 1, asRead));
        table.grid.SetItemText(1, 1, shown);
        EXPECT_EQ(table.grid.GetReadText(1, 1, asRead), c.kept);

        // Only a text column keeps it.
        table.grid.SetItemText(1, 2, shown);
        table.grid.KeepReadText(1, 2, read);
        // KeptCell holds the text for text columns only. In the real column nothing is kept, so
        // PeekItemValueText gives null.
        EXPECT_EQ(table.grid.PeekItemValueText(1, 2), nullptr);
    }
}

// A real's value kept before its column became a text column is no text as read.
TEST_F(SobrelGridTest, ARealsValueIsNoTextAsRead)
{
    Table table({"Cena"}, {7}, {{"1,23456789"}});
    table.grid.SetReadValue(1, 1, "1,23456789");
    // The grid reads the type through the shared CColumnInfo, so changing it here turns the column
    // into a text column without telling the grid.
    table.infos[0]->type = 10;
    CString read;
    EXPECT_FALSE(table.grid.GetReadText(1, 1, read));
}

TEST_F(SobrelGridTest, RowFormatsApplyTheirFieldsOrNothing)
{
    // Row 2's format has only two fields and is ignored entirely. Row 3's starts with '/', which
    // the test later checks as a page break.
    Table table({"Název", "Format"}, {10, 10}, {{"A", "ff0000||TK|0"}, {"B", "ff0000|00ff00"}, {"C", "/000000|ffffff||0"}});
    table.grid.ApplyRowFormats(FALSE, FALSE);
    // The Format column itself is hidden by setting its width to 0.
    EXPECT_EQ(table.grid.GetColumnWidth(2), 0);
    const CGridCellBase* red = table.grid.GetCell(1, 1);
    EXPECT_EQ(red->GetTextClr(), RGB(255, 0, 0));
    EXPECT_EQ(red->GetBackClr(), CLR_DEFAULT);
    // Style letters "TK" give a weight of 700 and italics; an empty background field leaves
    // CLR_DEFAULT.
    EXPECT_EQ(red->GetFont()->lfWeight, 700);
    EXPECT_TRUE(red->GetFont()->lfItalic);
    EXPECT_TRUE(table.grid.GetCell(2, 1)->IsDefaultFont());
    EXPECT_EQ(table.grid.GetCell(2, 1)->GetTextClr(), CLR_DEFAULT);
    EXPECT_EQ(table.grid.GetCell(3, 1)->GetBackClr(), RGB(255, 255, 255));
    EXPECT_TRUE(table.grid.IsPageBreakRow(3, ""));
    EXPECT_FALSE(table.grid.IsPageBreakRow(1, ""));
    EXPECT_EQ(table.grid.GetRowFormatText(CCellID(1, 1)), "ff0000||TK|0");

    table.grid.ApplyRowFormat(1, TRUE, "");
    // With the row's Format cell emptied, applying the row again brings back the default colour
    // and font.
    table.grid.SetItemText(1, 2, "");
    table.grid.ApplyRowFormat(1, TRUE, "");
    EXPECT_EQ(table.grid.GetCell(1, 1)->GetTextClr(), CLR_DEFAULT);
    EXPECT_TRUE(table.grid.GetCell(1, 1)->IsDefaultFont());
    EXPECT_EQ(table.grid.GetItemText(1, 2), "");

    // Each text applied to row 2 comes back unchanged from GetRowFormatText, whichever of its
    // fields are empty.
    for (const char* text : {"000000|d2b48c|T|1", "||P|-2", "0000ff|||3"})
    {
        table.grid.ApplyRowFormat(2, FALSE, text);
        EXPECT_EQ(table.grid.GetRowFormatText(CCellID(2, 1)), text);
    }
}

TEST_F(SobrelGridTest, HeaderAndFooterExpandInAView)
{
    Table table({"Název"}, {10}, {{"A"}});
    // The tab-separated fields split into header and footer. In the view %PAGE% and %PAGES% add
    // pageOffset (2+10 = 12, 5+10 = 15), %TITLE% is the owner window's title, and the braced part
    // at the start is left out.
    table.grid.headerFooter = "{%DATE% }Strana %PAGE%\t%TITLE%\t\t{L\t\t%PAGES%";
    CPrintInfo info;
    info.m_nCurPage = 2;
    info.SetMaxPage(5);
    table.grid.pageOffset = 10;
    EXPECT_EQ(table.grid.GetHeaderText(&info), "Strana 12\tTabulka\t");
    EXPECT_EQ(table.grid.GetFooterText(&info), "");
    // With six plain fields the first three make the header and the last three the footer.
    table.grid.headerFooter = "a\tb\tc\td\te\t%PAGES%";
    EXPECT_EQ(table.grid.GetFooterText(&info), "d\te\t15");
    // With inView false the header expands to nothing.
    table.grid.inView = FALSE;
    EXPECT_EQ(table.grid.GetHeaderText(&info), "");
}

TEST_F(SobrelGridTest, HtmlStylesFollowTheCell)
{
    Table table({"Název", "Cena"}, {10, 7}, {{"A", "5"}});
    table.grid.ApplyRowFormat(1, FALSE, "ff0000|00ff00|T|0");
    table.grid.SetGridLines(GVL_HORZ);
    // The background comes from the row format, right alignment from the number column, and grey
    // top and bottom borders from the horizontal grid lines. A cell outside the grid gives an
    // empty style.
    EXPECT_EQ(table.grid.GetCellHtmlStyle(1, 2, FALSE, TRUE, TRUE, TRUE),
              "background:#00FF00;text-align:right;border-top:1px solid #C0C0C0;border-bottom:1px solid "
              "#C0C0C0;border-left:0;border-right:0");
    EXPECT_EQ(table.grid.GetCellHtmlStyle(1, 1, FALSE, FALSE, TRUE, FALSE), "");
    EXPECT_EQ(table.grid.GetCellHtmlStyle(9, 9, TRUE, TRUE, TRUE, TRUE), "");
}

TEST_F(SobrelGridTest, MovesKeepCellsAndRecordNumbers)
{
    Table table({"A", "B", "C"}, {10, 10, 10}, {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}});
    // The moved row goes to position 3 and the others move up. Column 0 keeps its record numbers 1
    // to 3.
    table.grid.MoveRow(1, 3);
    EXPECT_EQ(table.Column(1), (std::vector<CString>{"a2", "a3", "a1"}));
    EXPECT_EQ(table.Column(0), (std::vector<CString>{"1", "2", "3"}));
    // A column carries its heading, its cells and its CColumnInfo pointer when it moves.
    table.grid.MoveColumn(1, 3);
    EXPECT_EQ(table.grid.GetItemText(0, 3), "A");
    EXPECT_EQ(table.grid.GetItemText(1, 3), "a2");
    EXPECT_EQ(table.grid.GetItemText(0, 1), "B");
    EXPECT_EQ(table.grid.GetColumnInfo(3), table.infos[0].get());
}

TEST_F(SobrelGridTest, ValueListColumnsGetDropDownCellsThatMoveWithThem)
{
    Table table({"Druh", "Název"}, {10, 10}, {{"Stěna", "a"}, {"Okno", "b"}});
    table.infos[0]->values = {"Stěna", "Okno", "Dveře"};
    // Only data cells of a column with a value list become combo cells. The heading and the other
    // columns stay plain, and the text is kept.
    table.grid.ApplyValueLists();
    auto* combo = dynamic_cast<CGridCellCombo*>(table.grid.GetCell(2, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetOptions().GetSize(), 3);
    EXPECT_EQ(table.grid.GetItemText(2, 1), "Okno");
    EXPECT_EQ(dynamic_cast<CGridCellCombo*>(table.grid.GetCell(0, 1)), nullptr);
    EXPECT_EQ(dynamic_cast<CGridCellCombo*>(table.grid.GetCell(1, 2)), nullptr);
    // The combo cells and their options move with the column.
    table.grid.MoveColumn(1, 2);
    combo = dynamic_cast<CGridCellCombo*>(table.grid.GetCell(1, 2));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetOptions()[2], "Dveře");
    EXPECT_EQ(table.grid.GetItemText(1, 2), "Stěna");
}

TEST_F(SobrelGridTest, HeadingClicksSortUpThenDown)
{
    Table table({"Obec", "Počet"}, {10, 4}, {{"Praha 2", "10"}, {"Brno", "9"}, {"Praha", "10"}, {"Čáslav", ""}});
    table.grid.SetRowSelectMode(TRUE);
    table.grid.SetHeaderSort(TRUE);
    CCellID heading(0, 1);
    // The first click sorts up in Czech order: "Čáslav" comes after "Brno" and before "Praha", and
    // "Praha" before "Praha 2". The record numbers stay.
    table.grid.SortOnHeaderClick(heading);
    EXPECT_EQ(table.Column(1), (std::vector<CString>{"Brno", "Čáslav", "Praha", "Praha 2"}));
    EXPECT_EQ(table.Column(0), (std::vector<CString>{"1", "2", "3", "4"}));
    table.grid.SortOnHeaderClick(heading);
    EXPECT_EQ(table.Column(1), (std::vector<CString>{"Praha 2", "Praha", "Čáslav", "Brno"}));
    CCellID count(0, 2);
    table.grid.SortOnHeaderClick(count);
    // The number column sorts the empty cell first and 9 before 10. The two rows with 10 keep the
    // order the previous sort gave them.
    EXPECT_EQ(table.Column(2), (std::vector<CString>{"", "9", "10", "10"}));
    EXPECT_EQ(table.Column(1), (std::vector<CString>{"Čáslav", "Brno", "Praha 2", "Praha"}));
}

TEST_F(SobrelGridTest, WholeRowsPasteByNamesIntoOtherColumnOrder)
{
    Table from({"Index", "Název", "Cena"}, {10, 10, 10}, {{"12", "Ventil", "5"}, {"13", "Kohout", "7"}});
    Table to({"Cena", "Index", "Poznámka"}, {10, 10, 10}, {{"1", "2", "x"}});
    to.grid.indexColumnName = "Index";
    // Two whole rows of three columns are copied. The target's columns come in another order and
    // include one the source lacks.
    from.grid.SetSelectedRange(1, 1, 2, 3);
    from.grid.OnEditCopy();
    to.grid.SetFocusCell(1, 1);
    to.grid.OnEditPaste();
    // The pasted rows are inserted above the target's existing row, which gives a row count of 4
    // with the heading. Each value goes to the column of the same name.
    ASSERT_EQ(to.grid.GetRowCount(), 4);
    EXPECT_EQ(to.Column(1), (std::vector<CString>{"5", "7", "1"}));
    EXPECT_EQ(to.Column(2), (std::vector<CString>{"12", "13", "2"}));
    // "Poznámka" has no source column, so the pasted rows leave it empty.
    EXPECT_EQ(to.Column(3), (std::vector<CString>{"", "", "x"}));
    EXPECT_EQ(to.Column(0), (std::vector<CString>{"1", "2", "3"}));
}

} // namespace

// A picture of the editor grid: typed columns, row formats and an open drop-down cell.
TEST_F(SobrelGridTest, PictureOfTypedColumnsRowFormatsAndAnOpenComboCell)
{
    // Column 2 carries decimals 2 and column 5 a value list. RetypeCell shows the read values
    // again under the changed column info, so "38450,5" becomes "38 450,50".
    Table table({"Výrobek", "Cena", "Dodáno", "Skladem", "Druh", "Format"}, {10, 7, 8, 1, 10, 10},
                {{"Kotel plynový 24 kW", "38450,5", "15.1.2025", "Ano", "Kotel", "000000|d2b48c|T|1"},
                 {"Těleso deskové 600", "2890", "3.2.2025", "Ne", "Těleso", ""},
                 {"Ventil termostatický", "412,25", "28.2.2025", "1", "Armatura", "ff0000|||0"},
                 {"Čerpadlo oběhové", "5120", "", "0", "Čerpadlo", "/0000ff|ffffe0|K|0"}});
    table.infos[1]->decimals = 2;
    table.infos[4]->values = {"Kotel", "Těleso", "Armatura", "Čerpadlo"};
    for (int row = 1; row <= 4; ++row)
        table.grid.RetypeCell(row, 2);
    EXPECT_EQ(table.grid.GetItemText(1, 2), "38 450,50");
    EXPECT_EQ(table.grid.GetItemText(2, 4), "Ne");
    table.grid.ApplyValueLists();
    table.grid.ApplyRowFormats(FALSE, FALSE);
    table.grid.SetFocusCell(2, 5);
    table.grid.SetFocus();
    UiTest::ProcessEvents();
    // F2 on a value-list cell opens an in-place list, which is then dropped down.
    UiTest::PressKey(VK_F2);
    UiTest::ProcessEvents();
    EXPECT_TRUE(table.grid.IsItemEditing(2, 5));
    auto* list = dynamic_cast<CInPlaceList*>(table.grid.GetCell(2, 5)->GetEditWnd());
    ASSERT_NE(list, nullptr);
    list->ShowDropDown(TRUE);
    UiTest::ProcessEvents();
    ASSERT_TRUE(list->GetDroppedState());
    // The dropped list is a window of its own; it is drawn where it stands over the grid.
    QWidget* window = table.owner.GetWidget();
    QImage picture = window->grab().toImage();
    // The dropped list is a top-level window of its own, so grabbing the owner misses it. It is
    // painted onto the picture at its position mapped into the owner.
    QWidget* popup = static_cast<QComboBox*>(list->GetWidget())->view()->window();
    QPainter painter(&picture);
    painter.drawImage(window->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab().toImage());
    painter.end();
    list->ShowDropDown(FALSE);
    // The picture goes to a directory relative to the working directory and is created if needed.
    QDir().mkpath("pictures");
    EXPECT_TRUE(picture.save("pictures/sobrel-grid.png"));
}
