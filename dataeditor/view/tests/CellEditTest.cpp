/*
 * Tests cell editing in the document opened as "A$" as a user does it: typing ended with Enter,
 * the Delete key and the undo command. The tests check the grid text, the last journal step and
 * the row count. Every test turns on adding a row at the end, and one has the question answered
 * No. The windows are shown before typing so the grid can take focus and keys.
 */
#include "dataeditor/document/tests/DocumentFixture.h"

#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "platform/frame/FrameIds.h"

namespace
{
// Typing into the catalogue A's cells as the user does.
class CellEdit : public DocumentFixture
{
protected:
    CSobrelView* OpenShown(bool ask)
    {
        m_app->options.addRowOnEnd = 1;
        // With ask on, an edit ending in the last cell asks before it adds a row.
        m_app->options.askOnAddRowOnEnd = ask ? 1 : 0;
        CSobrelDoc* document = Open("A$");
        if (!document)
            return nullptr;
        m_view = document->View();
        // The frame and main window are shown and events processed so key presses reach the grid.
        m_view->GetParentFrame()->ShowWindow(SW_SHOW);
        m_app->m_pMainWnd->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        return m_view;
    }
    // Types the text into the cell and ends the edit with Enter.
    void Type(int row, int col, const char* text) { TypeIntoCell(m_view, row, col, text); }
    // Last needs a non-empty journal and gives its newest step.
    const CUndoStep& Last() const { return *m_view->Journal().back(); }

    CSobrelView* m_view = nullptr;
};
} // namespace

TEST_F(CellEdit, ATypedTextIsJournalledAndUndone)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenShown(false), nullptr);
    CSobrelGrid& grid = *m_view->Grid();
    Type(1, 1, "Kotel");
    EXPECT_EQ(grid.GetItemText(1, 1), "Kotel");
    ASSERT_EQ(m_view->Journal().size(), 1u);
    EXPECT_EQ(Last().kind, CUndoStep::CellText);
    // "Radiátor" is the cell's text as the catalogue opens.
    EXPECT_EQ(Last().oldText, "Radiátor");
    EXPECT_FALSE(m_view->editing);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(grid.GetItemText(1, 1), "Radiátor");

    // The Delete key clears cells through the same report; the last cell adds no row then.
    grid.SetItemText(3, 3, "konec");
    // Focus and selection sit on the last cell, so clearing it by Delete is tested there; rowCount
    // staying 3 shows clearing adds no row.
    grid.SetFocusCell(3, 3);
    grid.SetSelectedRange(3, 3, 3, 3);
    grid.SetFocus();
    UiTest::PressKey(VK_DELETE);
    UiTest::ProcessEvents();
    EXPECT_EQ(grid.GetItemText(3, 3), "");
    EXPECT_EQ(Last().kind, CUndoStep::CellText);
    EXPECT_EQ(Last().oldText, "konec");
    EXPECT_EQ(m_view->rowCount, 3);
}

TEST_F(CellEdit, AnEditEndingInTheLastCellAddsARow)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenShown(false), nullptr);
    // Ending an edit in the last row and column adds row 4, numbered "4" in column 0; undo removes
    // it again.
    Type(3, 3, "poslední");
    EXPECT_EQ(m_view->rowCount, 4);
    EXPECT_EQ(m_view->Grid()->GetItemText(4, 0), "4");
    EXPECT_EQ(Last().kind, CUndoStep::RowInserted);
    EXPECT_EQ(Last().oldText, "&");
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(m_view->rowCount, 3);
}

TEST_F(CellEdit, NoToTheQuestionAddsNoRow)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenShown(true), nullptr);
    // The scripted No answers the one question shown, so the edit is journalled as a cell text and
    // no row is added.
    ScriptedAnswers::AnswerBox(IDNO);
    Type(3, 3, "poslední");
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(m_view->rowCount, 3);
    EXPECT_EQ(Last().kind, CUndoStep::CellText);
}

// Each edit sets the grid's key after Enter from the options: Down for "below", else Tab.
TEST_F(CellEdit, EnterMovesOnAsTheOptionsSay)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenShown(false), nullptr);
    CSobrelGrid& grid = *m_view->Grid();
    const struct
    {
        int direction;
        UINT key;
        CCellID next;
    } cases[] = {{1, VK_DOWN, CCellID(2, 1)}, {0, VK_TAB, CCellID(1, 2)}, {2, VK_DOWN, CCellID(2, 1)}};
    for (const auto& c : cases)
    {
        m_app->options.afterEditDirection = c.direction;
        // The key is set to the opposite one first, so the check shows that the edit set it.
        grid.SetKeyAfterEnter(c.key == VK_TAB ? VK_DOWN : VK_TAB);
        Type(1, 1, "Kotel");
        EXPECT_EQ(grid.GetKeyAfterEnter(), c.key) << c.direction;
        EXPECT_EQ(grid.GetFocusCell(), c.next) << c.direction;
    }
}
