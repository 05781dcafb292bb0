/*
 * Tests drive the view's editing commands on a five-row table through the EditCommands fixture.
 * Each test starts the application, opens the table and sets a selection in the grid. It then
 * sends a command and compares the grid's texts, its headers and the kinds of steps in the undo
 * journal. Dialogs a command opens are answered in advance with DialogScript::OnNext, and message
 * boxes with ScriptedAnswers, so no user is needed. Undo and redo are sent as commands too, which
 * checks that every journalled change can be taken back and replayed.
 */
#include "dataeditor/view/tests/EditCommandsFixture.h"

#include "dataeditor/app/LanguageText.h"
#include "dataeditor/document/CUndoStep.h"
#include "controls/grid/CGridCellBase.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CComboBox.h"

#include <algorithm>

TEST_F(EditCommands, RowsThreeAndFiveMoveUpAsOneGroupAndComeBackOnUndo)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    // Two cells in separate rows make the selection, so both rows move in one command.
    Select({CCellID(3, 1), CCellID(5, 1)});
    ASSERT_TRUE(Enabled(ID_ROW_UP));
    Command(ID_ROW_UP);
    // Each selected row swaps with the one above it: r3 goes above r2 and r5 above r4, giving
    // r1,r3,r2,r5,r4.
    EXPECT_EQ(Column(1), "r1,r3,r2,r5,r4");
    // The numbering column counts places, not rows, so it still reads 1 to 5.
    EXPECT_EQ(Column(0).substr(0, 9), "1,2,3,4,5");
    // Both moves sit between GroupBegin and GroupEnd, so one undo takes back the whole move.
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::GroupBegin, CUndoStep::RowMoved, CUndoStep::RowMoved, CUndoStep::GroupEnd}));
    // The selection follows the moved cells to rows 2 and 4 and leaves row 3.
    EXPECT_TRUE(Grid().IsCellSelected(2, 1));
    EXPECT_TRUE(Grid().IsCellSelected(4, 1));
    EXPECT_FALSE(Grid().IsCellSelected(3, 1));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Column(1), "r1,r3,r2,r5,r4");

    // One row alone is one step; to the bottom and to the top.
    Select({CCellID(1, 1)});
    // A single row moves in one RowMoved step with no group around it: r1 goes from first to last
    // place.
    Command(ID_ROW_BOTTOM);
    EXPECT_EQ(Column(1), "r3,r2,r5,r4,r1");
    EXPECT_EQ(m_view->Journal().back()->kind, CUndoStep::RowMoved);
    // The four steps of the grouped move plus this one make five; the undo and redo before it
    // added none.
    EXPECT_EQ(m_view->Journal().size(), 5u);
    // The moved row is now last and still selected, so moving down is disabled.
    EXPECT_FALSE(Enabled(ID_ROW_DOWN));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Column(1), "r1,r3,r2,r5,r4");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Column(1), "r3,r2,r5,r4,r1");
    Select({CCellID(5, 1)});
    // Row 5 now holds r1; moving it to the top restores the order from before ID_ROW_BOTTOM.
    Command(ID_ROW_TOP);
    EXPECT_EQ(Column(1), "r1,r3,r2,r5,r4");
}

TEST_F(EditCommands, DeletingColumnsTakesOnlyThoseWithASelectedCell)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    const std::string headers = Headers();
    // The range spans three columns; the middle one holds no selected cell.
    Select({CCellID(2, 1), CCellID(2, 3)});
    Command(ID_COLUMN_DELETE);
    // Of Název, Cena and Poznámka, the selection touches only the first and third, so only Cena
    // stays; each deleted column is one step inside a group.
    EXPECT_EQ(Headers(), "Cena");
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::GroupBegin, CUndoStep::ColumnDeleted, CUndoStep::ColumnDeleted,
                                         CUndoStep::GroupEnd}));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Headers(), headers);
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5");
    // Undo brings back the cells as well as the headers, empty ones included.
    EXPECT_EQ(Column(3), "krátká,x,,,");

    // One column: no group. Every column: the grid goes, no rows stay.
    Select({CCellID(1, 3)});
    Command(ID_COLUMN_DELETE);
    // After the undo the journal lists only this deletion, not the undone group.
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::ColumnDeleted}));
    // Row 1 across columns 1 and 2 covers both columns that remain.
    Grid().SetSelectedRange(1, 1, 1, 2);
    Command(ID_COLUMN_DELETE);
    EXPECT_EQ(m_view->columnCount, 0);
    EXPECT_EQ(m_view->rowCount, 0);
    // With no columns left, deleting columns and inserting rows are both disabled.
    EXPECT_FALSE(Enabled(ID_COLUMN_DELETE));
    EXPECT_FALSE(Enabled(ID_ROW_INSERT));
    // One undo restores both columns and all five rows at once.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Headers(), "Název,Cena");
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5");
}

TEST_F(EditCommands, RowsDeletedAsAGroupAndATableKeepsOneRow)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    Select({CCellID(2, 1)});
    // Even one deleted row is journalled inside a group, unlike a single deleted column.
    Command(ID_ROW_DELETE);
    EXPECT_EQ(Column(1), "r1,r3,r4,r5");
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::GroupBegin, CUndoStep::RowDeleted, CUndoStep::GroupEnd}));
    // Rows 1 to 4 are every row left; the table keeps one empty row, numbered 1, rather than none.
    Grid().SetSelectedRange(1, 1, 4, 3);
    Command(ID_ROW_DELETE);
    EXPECT_EQ(m_view->rowCount, 1);
    EXPECT_EQ(Column(1), "");
    EXPECT_EQ(Grid().GetItemText(1, 0), "1");
    // Each undo takes back one command: first the deletion of all rows, then that of r2.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Column(1), "r1,r3,r4,r5");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5");
    EXPECT_EQ(Column(0), "1,2,3,4,5");

    // A row inserted at the focus row, and one appended when there is no focus.
    Select({CCellID(2, 2)});
    // The new empty row goes in at focus row 2 and pushes r2 down; it is one RowInserted step.
    Command(ID_ROW_INSERT);
    EXPECT_EQ(Column(1), "r1,,r2,r3,r4,r5");
    EXPECT_EQ(m_view->Journal().back()->kind, CUndoStep::RowInserted);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5");
}

// Records copied whole and pasted go in as new rows at the focus row, numbered on; undo takes the
// paste back whole and redo brings it again, each row journalled as inserted.
TEST_F(EditCommands, RecordsPastedAsNewRowsAreUndoneAndRedoneWhole)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    // Rows 2 to 4 across every data column are copied, so the paste treats them as whole records.
    Grid().SetSelectedRange(2, 1, 4, Grid().GetColumnCount() - 1);
    Command(ID_EDIT_COPY);
    Select({CCellID(2, 1)});
    const std::size_t steps = m_view->Journal().size();
    // With the focus on row 2, the three records go in before r2: five rows become eight, numbered
    // on to 8.
    Command(ID_EDIT_PASTE);
    const std::string pasted = "r1,r2,r3,r4,r2,r3,r4,r5";
    EXPECT_EQ(Column(1), pasted);
    EXPECT_EQ(Column(0), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(m_view->rowCount, 8);
    // Only the steps from the journal size before the paste onwards are inspected.
    const std::vector<int> kinds = Kinds(steps);
    ASSERT_GE(kinds.size(), 5u);
    // The paste first inserts its three rows and then writes cell texts; the last step closes the
    // group.
    EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 5),
              (std::vector<int>{CUndoStep::GroupBegin, CUndoStep::RowInserted, CUndoStep::RowInserted,
                                CUndoStep::RowInserted, CUndoStep::CellText}));
    EXPECT_EQ(kinds.back(), CUndoStep::GroupEnd);

    // Two rounds show that undo and redo of the same group can repeat.
    for (int round = 0; round < 2; ++round)
    {
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5") << round;
        EXPECT_EQ(Column(0), "1,2,3,4,5") << round;
        EXPECT_EQ(m_view->rowCount, 5) << round;
        // After undo the position sits just before the paste's first step; after redo it is back
        // on the last step.
        EXPECT_EQ(m_view->JournalPosition(), int(steps) - 1) << round;
        Command(ID_EDIT_REDO);
        EXPECT_EQ(Column(1), pasted) << round;
        EXPECT_EQ(Column(0), "1,2,3,4,5,6,7,8") << round;
        EXPECT_EQ(m_view->rowCount, 8) << round;
        EXPECT_EQ(m_view->JournalPosition(), int(m_view->Journal().size()) - 1) << round;
    }
}

// Rows deleted (the command) or cut whole, in runs of adjacent rows and apart, come back in
// their places on undo and go again on redo, numbered on.
TEST_F(EditCommands, RowsDeletedOrCutComeBackInPlaceOnUndoAndGoAgainOnRedo)
{
    // Each case gives the label, the 1-based rows whose cells are selected, the command, and the
    // Název column expected afterwards.
    struct Case
    {
        const char* how;
        std::vector<int> rows;
        UINT command;
        std::string left;
    };
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    for (const Case& c : {Case{"deleted", {1, 2, 4}, ID_ROW_DELETE, "r3,r5"},
                          Case{"deleted", {2, 3, 4, 5}, ID_ROW_DELETE, "r1"},
                          Case{"cut", {2, 3, 5}, ID_EDIT_CUT, "r1,r4"},
                          Case{"cut", {1, 2, 3}, ID_EDIT_CUT, "r4,r5"}})
    {
        const std::string which = std::string(c.how) + " " + std::to_string(c.rows.front()) + "...";
        std::vector<CCellID> cells;
        // Every data column of width above zero is taken for each row, so the rows count as
        // selected whole.
        for (int row : c.rows)
            for (int col = 1; col < Grid().GetColumnCount(); ++col)
                if (Grid().GetColumnWidth(col) > 0)
                    cells.emplace_back(row, col);
        // The focus is set first and the range cleared, then each cell is marked selected one by
        // one, so rows that are not adjacent, such as 1, 2 and 4, can be selected together.
        Grid().SetFocusCell(cells.front().row, cells.front().col);
        Grid().SetSelectedRange(-1, -1, -1, -1);
        for (const CCellID& cell : cells)
            Grid().SetItemState(cell.row, cell.col, Grid().GetItemState(cell.row, cell.col) | GVIS_SELECTED);
        // The journal position, not its size, gives the steps before the command, because earlier
        // cases leave undone steps behind.
        const std::size_t steps = std::size_t(m_view->JournalPosition() + 1);
        Command(c.command);
        // The numbering expected after redo runs from 1 to the rows left: removing rows 1, 2 and 4
        // leaves 2, so "1,2".
        const int rowsLeft = 5 - int(c.rows.size());
        std::string numbers;
        for (int r = 1; r <= rowsLeft; ++r)
            numbers += std::to_string(r) + (r < rowsLeft ? "," : "");
        EXPECT_EQ(Column(1), c.left) << which;
        const std::vector<int> kinds = Kinds(steps);
        // Each removed row is one RowDeleted step, whether it was deleted or cut.
        EXPECT_EQ(std::size_t(std::count(kinds.begin(), kinds.end(), int(CUndoStep::RowDeleted))), c.rows.size())
            << which;
        for (int round = 0; round < 2; ++round)
        {
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5") << which << " round " << round;
            EXPECT_EQ(Column(0), "1,2,3,4,5") << which << " round " << round;
            EXPECT_EQ(m_view->rowCount, 5) << which << " round " << round;
            Command(ID_EDIT_REDO);
            EXPECT_EQ(Column(1), c.left) << which << " round " << round;
            EXPECT_EQ(Column(0), numbers) << which << " round " << round;
            EXPECT_EQ(m_view->rowCount, rowsLeft) << which << " round " << round;
        }
        // A last undo restores all five rows so the next case starts from the same table.
        Command(ID_EDIT_UNDO);
        ASSERT_EQ(Column(1), "r1,r2,r3,r4,r5") << which;
    }
}

TEST_F(EditCommands, ANewColumnFromTheDefinitionDialogIsInsertedAtTheFocus)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    // The focus in column 2, Cena, is where the new column goes.
    Select({CCellID(1, 2)});
    // The column dialog is answered before the command runs: it gets the name Kód and is closed
    // with OK.
    DialogScript::OnNext(IDD_COLUMN, [](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_COLUMN_NAME, "Kód");
        dialog.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    Command(ID_COLUMN_INSERT);
    // Kód takes place 2, and Cena and Poznámka shift right, making four data columns.
    EXPECT_EQ(Headers(), "Název,Kód,Cena,Poznámka");
    EXPECT_EQ(m_view->columnCount, 4);
    ASSERT_NE(m_view->ColumnInfo(2), nullptr);
    // A single insertion is one step with no group.
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::ColumnInserted}));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Headers(), "Název,Cena,Poznámka");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Headers(), "Název,Kód,Cena,Poznámka");

    // Cancel changes nothing.
    DialogScript::OnNext(IDD_COLUMN, [](CDialog& dialog) {
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
        return IDCANCEL;
    });
    Command(ID_COLUMN_INSERT);
    // The journal still holds only the one insertion step.
    EXPECT_EQ(m_view->Journal().size(), 1u);
}

TEST_F(EditCommands, FillWritesOneValueIntoTheSelectedCells)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    Grid().SetSelectedRange(2, 1, 4, 1);
    CString proposed;
    // The prompt's text is read before it is overwritten, to see what the command proposes.
    DialogScript::OnNext(IDD_TEXT_PROMPT, [&proposed](CDialog& dialog) {
        dialog.GetDlgItemText(IDC_PROMPT_TEXT, proposed);
        dialog.SetDlgItemText(IDC_PROMPT_TEXT, "Kohout");
        dialog.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    Command(ID_FILL);
    // The proposed value is the text of the first selected cell, r2.
    EXPECT_EQ(proposed, "r2");
    EXPECT_EQ(Column(1), "r1,Kohout,Kohout,Kohout,r5");
    // Three cells filled make three CellText steps in one group.
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::GroupBegin, CUndoStep::CellText, CUndoStep::CellText,
                                         CUndoStep::CellText, CUndoStep::GroupEnd}));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5");

    Select({CCellID(5, 1)});
    DialogScript::OnNext(IDD_TEXT_PROMPT, [](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_PROMPT_TEXT, "sám");
        dialog.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    Command(ID_FILL);
    // One filled cell is a single CellText step without a group.
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::CellText}));
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,sám");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,r5");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Column(1), "r1,r2,r3,r4,sám");
}

TEST_F(EditCommands, FreezingKeepsTheColumnsUpToTheSelectionInPlace)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    // A fourth data column is added so that freezing up to column 3 leaves a column outside the
    // frozen part.
    m_view->InsertColumn(4, "Kód", std::make_shared<CColumnInfo>(10, 50, -2));
    Grid().SetSelectedRange(1, 1, 2, 3);
    ASSERT_TRUE(Enabled(ID_FREEZE_COLUMNS));
    Command(ID_FREEZE_COLUMNS);
    // The fixed columns become the numbering column plus data columns 1 to 3, four in all.
    EXPECT_EQ(Grid().GetFixedColumnCount(), 4);
    EXPECT_TRUE(m_view->frozen);
    // The same command again unfreezes, leaving only the numbering column fixed.
    Command(ID_FREEZE_COLUMNS);
    EXPECT_EQ(Grid().GetFixedColumnCount(), 1);
}

TEST_F(EditCommands, SwitchedOffRowsAreMarkedOrTheUserIsTold)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    // Marking is disabled while no column carries the application's row format name.
    EXPECT_FALSE(Enabled(ID_MARK_SWITCHED_OFF_ROWS));
    m_view->InsertColumn(4, SobrelApp()->rowFormatColumnName, std::make_shared<CColumnInfo>(10, 255, -2));
    ASSERT_TRUE(Enabled(ID_MARK_SWITCHED_OFF_ROWS));
    // The message box that follows is answered with OK in advance.
    ScriptedAnswers::AnswerBox(IDOK);
    Command(ID_MARK_SWITCHED_OFF_ROWS);
    // No row has a format set, so the command only tells the user and marks nothing.
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, LanguageText(IDS_NO_SWITCHED_OFF_ROWS));
    EXPECT_FALSE(m_view->found);

    // Row 3 gets a row format text in the format column, which the command then finds.
    Grid().SetItemText(3, 4, "/ff0000|||");
    Command(ID_MARK_SWITCHED_OFF_ROWS);
    EXPECT_TRUE(m_view->found);
    // The found row is shown in the search colour and the focus moves to it.
    EXPECT_EQ(Grid().GetCell(3, 1)->GetBackClr(), SobrelApp()->options.searchColor);
    EXPECT_EQ(Grid().GetFocusCell().row, 3);
    m_view->ClearFoundMarks();
    EXPECT_FALSE(m_view->found);
}

TEST_F(EditCommands, AColumnDefinitionChangedRetypesItsCellsAsOneGroup)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    // Nothing changed: nothing journalled.
    Select({CCellID(1, 2)});
    // With the same name kept, editing the column changes nothing and journals nothing.
    DefineColumn("Cena", -1, nullptr);
    Command(ID_COLUMN_EDIT);
    EXPECT_TRUE(m_view->Journal().empty());

    // A new name alone is one description step.
    DefineColumn("Cena s DPH", -1, nullptr);
    // Renaming alone changes the header and is one ColumnDescription step.
    Command(ID_COLUMN_EDIT);
    EXPECT_EQ(Grid().GetItemText(0, 2), "Cena s DPH");
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::ColumnDescription}));

    // Other decimals retype every cell of the column in one group.
    const int decimalsBefore = m_view->ColumnInfo(2)->decimals;
    DefineColumn("Cena s DPH", -1, "1");
    Command(ID_COLUMN_EDIT);
    EXPECT_EQ(m_view->ColumnInfo(2)->decimals, 1);
    // Row 3 holds 99 and now shows one decimal after the user's decimal point.
    EXPECT_EQ(std::string(Grid().GetItemText(3, 2)), std::string("99") + m_app->decimalPoint + "0");
    // Kinds(1) leaves out the first step, the rename; inside the group the description step comes
    // last, after the cell steps.
    std::vector<int> kinds = Kinds(1);
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds.front(), CUndoStep::GroupBegin);
    EXPECT_EQ(kinds[kinds.size() - 2], CUndoStep::ColumnDescription);
    EXPECT_EQ(kinds.back(), CUndoStep::GroupEnd);
    // The first undo takes back the whole retyping group, the second the rename.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(m_view->ColumnInfo(2)->decimals, decimalsBefore);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Grid().GetItemText(0, 2), "Cena");
}

// A column retyped to numbers takes its cells as typed numbers are taken: grouping is read and
// the number shown in the column's form; a cell that is no number refuses the new type with a
// message naming the cell, and nothing changes (type, cells, journal). A whole-number column
// takes only whole numbers its type holds, a date column only dates.
TEST_F(EditCommands, AColumnRetypedToNumbersTakesItsCellsAsTypedNumbers)
{
    // The body runs under both Czech and English settings, which pass in the decimal point and
    // grouping separator.
    UnderCzechAndEnglishSettings(
        [this] { return Start() && OpenFiveRows(); },
        [this](const std::string& point, const std::string& group)
        {
            // Kinds of the column dialog.
            constexpr int number = 1, date = 2;
            // 1 February 2020 (serial 43862) as the settings write it.
            const std::string february = point == "," ? "1.2.2020" : "2/1/2020";
            // An empty shown text means the retype is refused at refusedRow; saved lists rows the
            // saved sheet must contain.
            struct Case
            {
                std::vector<std::string> names; // rows 1 to 3 of Název (4 and 5 empty)
                std::string shown;              // empty: refused
                int refusedRow;
                std::vector<const char*> saved; // the rows of the sheet
                int kind = number;
                const char* decimals = "2"; // null: the locale's
            };
            // Grouping spaces are read, non-breaking ones and a trailing space too, and each
            // number shows with two decimals. Refusals come at a word, at 1e999 beyond a double,
            // at "3 kusy" and at a lone minus. Whole numbers take -0 as 0 and 1e3 as 1000 but
            // refuse a fraction and 40000; dates refuse a plain number.
            const Case cases[] = {
                {{"2 500" + point + "5", "\u00a07\u00a0000 ", "12"},
                 "2" + group + "500" + point + "50|7" + group + "000" + point + "00|12" + point + "00||",
                 0,
                 {"A|2500.5|1234.5|'krátká'", "A|7000.0|0.1234567891|'x'", "A|12.0|99.0|''"}},
                {{"12", "Trubka", ""}, "", 2, {}},
                {{"1e999", "1", "2"}, "", 1, {}},
                {{"1" + point + "5", "2", "3 kusy"}, "", 3, {}},
                {{"-", "1", "2"}, "", 1, {}},
                // Whole numbers (an integer column).
                {{"2 500", "-0", "1e3"},
                 "2" + group + "500|0|1" + group + "000||",
                 0,
                 {"A|2500.0|1234.5|'krátká'", "A|0.0|0.1234567891|'x'", "A|1000.0|99.0|''"},
                 number,
                 "0"},
                {{"12", "12" + point + "5", "3"}, "", 2, {}, number, "0"},
                {{"12", "40000", "3"}, "", 2, {}, number, "0"},
                // Dates.
                {{february, "", ""}, february + "||||", 0, {"A|43862.0|1234.5|'krátká'"}, date, nullptr},
                {{february, "12", ""}, "", 2, {}, date, nullptr},
                {{"abc", "", ""}, "", 1, {}, date, nullptr},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.names[0] + " " + c.names[1] + " " + c.names[2]);
                // Rows 1 to 3 take the case's texts and rows 4 and 5 are emptied, so nothing is
                // left over from the previous case.
                for (int r = 1; r <= 5; ++r)
                    Grid().SetItemText(r, 1, r <= 3 ? c.names[std::size_t(r - 1)].c_str() : "");
                const std::string before = Column(1);
                const std::size_t steps = m_view->Journal().size();
                // Boxes shown in the previous case are cleared, so the count below covers this
                // case alone.
                ScriptedAnswers::Reset();
                Select({CCellID(1, 1)});
                DefineColumn("Název", c.kind, c.decimals);
                Command(ID_COLUMN_EDIT);
                if (c.shown.empty())
                {
                    CString message;
                    // The expected message names the column, the refused row and that row's text;
                    // the date kind has its own message.
                    message.Format(LanguageText(c.kind == date ? IDS_RETYPE_NOT_A_DATE : IDS_RETYPE_NOT_A_NUMBER),
                                   "Název", c.refusedRow,
                                   c.names[std::size_t(c.refusedRow - 1)].c_str());
                    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
                    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, message);
                    // When the retype is refused, the column keeps type 10, its texts and its
                    // journal.
                    EXPECT_EQ(m_view->ColumnInfo(1)->type, 10);
                    EXPECT_EQ(Column(1), before);
                    EXPECT_EQ(m_view->Journal().size(), steps);
                    continue;
                }
                EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
                std::string shown = Column(1);
                // Commas become bars on both sides, because Column joins cells with commas while
                // under Czech settings the decimal point is a comma too.
                std::replace(shown.begin(), shown.end(), ',', '|');
                std::string expected = c.shown;
                std::replace(expected.begin(), expected.end(), ',', '|');
                EXPECT_EQ(shown, expected);
                // The retyped column is saved and read back with xlrd, where the cells appear as
                // numbers such as 2500.5.
                Command(ID_FILE_SAVE);
                const std::string saved = Xlrd(m_path);
                for (const char* row : c.saved)
                    EXPECT_NE(saved.find(std::string(row) + "\n"), std::string::npos) << row << "\n" << saved;
                // Undone, the column holds its texts again, also in the file.
                Command(ID_EDIT_UNDO);
                EXPECT_EQ(m_view->ColumnInfo(1)->type, 10);
                EXPECT_EQ(Column(1), before);
                Command(ID_FILE_SAVE);
                const std::string undone = Xlrd(m_path);
                // Saved again after the undo, row 1 of column A is written as quoted text.
                EXPECT_NE(undone.find("A|'" + c.names[0] + "'|1234.5|'krátká'\n"), std::string::npos)
                    << undone;
            }
        });
}

TEST_F(EditCommands, WholeRowSelectionWidensAndNarrowsTheSelection)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    Grid().SetFocusCell(2, 2);
    Grid().SetSelectedRange(2, 2, 3, 2);
    Command(ID_ROW_SELECT_MODE);
    EXPECT_TRUE(m_view->rowSelectionMode);
    CCellRange range = Grid().GetSelectedCellRange();
    // Row mode widens the selection to all three data columns and keeps rows 2 and 3.
    EXPECT_EQ(range.GetMinCol(), 1);
    EXPECT_EQ(range.GetMaxCol(), 3);
    EXPECT_EQ(range.GetMinRow(), 2);
    EXPECT_EQ(range.GetMaxRow(), 3);
    Command(ID_ROW_SELECT_MODE);
    range = Grid().GetSelectedCellRange();
    // Leaving row mode narrows the selection back to column 2, the focus column.
    EXPECT_EQ(range.GetMinCol(), 2);
    EXPECT_EQ(range.GetMaxCol(), 2);
    EXPECT_EQ(range.GetMaxRow(), 3);
}

TEST_F(EditCommands, OnlyANewSizeOfATextColumnIsOneDescriptionStep)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenFiveRows(), nullptr);
    Select({CCellID(1, 1)});
    ASSERT_EQ(m_view->ColumnInfo(1)->type, 10);
    const std::string names = Column(1);
    // Only the size field of the column dialog is changed.
    DialogScript::OnNext(IDD_COLUMN, [](CDialog& d) {
        d.SetDlgItemText(IDC_COLUMN_SIZE, "40");
        d.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    Command(ID_COLUMN_EDIT);
    EXPECT_EQ(m_view->ColumnInfo(1)->size, 40);
    // A text column's new size retypes nothing: one ColumnDescription step, and the texts stay
    // unchanged.
    EXPECT_EQ(Kinds(), (std::vector<int>{CUndoStep::ColumnDescription}));
    EXPECT_EQ(Column(1), names);
    Command(ID_EDIT_UNDO);
    EXPECT_NE(m_view->ColumnInfo(1)->size, 40);
}

TEST_F(EditCommands, TheInformationTableGivesDescriptionTypeAndValuesButNotItsThirdRow)
{
    ASSERT_TRUE(Start());
    m_path = Folder("informace.xls");
    // The script writes sheet T with two columns, and sheet TInfo whose rows give names,
    // descriptions, types, one further row, and then the allowed values.
    RunPython(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('T')
for c, name in enumerate(['Druh', 'Cena']):
    sheet.write(0, c, name)
sheet.write(1, 0, 'Kotel'); sheet.write(1, 1, 12.5)
info = book.add_sheet('TInfo')
rows = [('Druh', 'Cena'), ('Druh výrobku', 'Cena bez DPH'), ('dbText', 'dbDouble;1'),
        ('nepoužito', 'dbLong'), ('Kotel', ''), ('Ventil', '')]
for r, row in enumerate(rows):
    for c, text in enumerate(row):
        if text:
            info.write(r, c, text)
book.save(sys.argv[1])
)",
              {m_path});
    // The sheet is opened by the name T$, and m_view is pointed at its view so ColumnInfo can be
    // read.
    CSobrelDoc* document = Open("T$");
    ASSERT_NE(document, nullptr);
    m_view = document->View();
    const auto kind = m_view->ColumnInfo(1);
    const auto price = m_view->ColumnInfo(2);
    EXPECT_EQ(kind->description, "Druh výrobku");
    // dbText gives type 10; "dbDouble;1" gives type 7 with one decimal.
    EXPECT_EQ(kind->type, 10);
    // The row after the types is skipped, so "nepoužito" is not taken as a value.
    EXPECT_EQ(kind->values, (std::vector<CString>{"Kotel", "Ventil"})) << "the third row is no value";
    EXPECT_EQ(price->type, 7);
    EXPECT_EQ(price->decimals, 1);
    // Cena has no texts in the value rows, so its list is empty.
    EXPECT_TRUE(price->values.empty());
}
