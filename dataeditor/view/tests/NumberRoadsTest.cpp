// A number column of a catalogue (Cena, two decimals) takes numbers the same way on every road
// in: typed, filled, pasted, dropped and chosen from the column's list of values. Grouping with
// blanks and no-break spaces is read as a number and shown in the column's form; a text that is
// no number is refused with a message naming the column (and the cell), and nothing changes.
// Whole-number columns take only whole numbers their type holds, a date column only dates.
#include "dataeditor/view/tests/ViewFixture.h"

#include "controls/grid/CInPlaceList.h"
#include "controls/grid/GridDefs.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/KeyMap.h"
#include "testing/UiTest.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <string>

namespace
{
enum class Road
{
    Type,
    Fill,
    Paste,
    Drop,
    // Chosen from the column's list of values.
    List
};

const char* RoadName(Road road)
{
    switch (road)
    {
    case Road::Type: return "typed";
    case Road::Fill: return "filled";
    case Road::Paste: return "pasted";
    case Road::Drop: return "dropped";
    case Road::List:
        return "chosen";
    }
    return "";
}

class NumberRoads : public ViewFixture
{
protected:
    // The text brought into row 1 from column col on (fields separated by tabs).
    void Bring(Road road, int col, const std::string& text)
    {
        Grid().SetFocusCell(1, col);
        Grid().SetSelectedRange(1, col, 1, 2);
        BringTo(road, 1, text, col);
    }
    // The text brought into the focus cell, at the row and column for a drop (a fill fills the
    // selected cells).
    void BringTo(Road road, int row, const std::string& text, int col = 2)
    {
        CSobrelGrid& grid = Grid();
        switch (road)
        {
        case Road::Type:
            grid.SetSelectedRange(row, col, row, col);
            TypeIntoSelection(text);
            break;
        case Road::Fill:
            DialogScript::OnNext(IDD_TEXT_PROMPT, [text](CDialog& d) {
                d.SetDlgItemText(IDC_PROMPT_TEXT, text.c_str());
                d.SendMessage(WM_COMMAND, IDOK);
                return IDOK;
            });
            m_view->SendMessage(WM_COMMAND, ID_FILL);
            break;
        case Road::Paste:
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
            m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
            break;
        case Road::Drop:
        {
            QMimeData data;
            data.setText(QString::fromStdString(text));
            CRect cell;
            grid.GetCellRect(row, col, &cell);
            const QPoint at(cell.CenterPoint().x, cell.CenterPoint().y);
            QWidget* target = grid.GetClientWidget();
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
            QCoreApplication::sendEvent(target, &drop);
            m_dropTaken = drop.isAccepted();
            KeyMap::SetModifiers(Qt::NoModifier);
            break;
        }
        case Road::List:
            Choose(row, col, text);
            break;
        }
    }
    // Chooses the text from the drop-down of the cell, the column's list of values holding it.
    void Choose(int row, int col, const std::string& text)
    {
        CSobrelGrid& grid = Grid();
        m_view->ColumnInfo(col)->values = {CString(text)};
        grid.ApplyValueList(row, col);
        grid.SetSelectedRange(row, col, row, col);
        grid.SetFocusCell(row, col);
        grid.SetFocus();
        UiTest::ProcessEvents();
        UiTest::PressKey(VK_F2);
        UiTest::ProcessEvents();
        auto* list = dynamic_cast<CInPlaceList*>(grid.GetCell(row, col)->GetEditWnd());
        ASSERT_NE(list, nullptr);
        list->ShowDropDown(TRUE);
        UiTest::ProcessEvents();
        UiTest::PressKey(VK_DOWN);
        UiTest::PressKey(VK_RETURN);
        UiTest::ProcessEvents();
        // A refused choice stays in its list: Esc ends it as the user would.
        if (grid.GetDlgItem(IDC_INPLACE_CONTROL))
        {
            UiTest::PressKey(VK_ESCAPE);
            UiTest::ProcessEvents();
        }
    }
    std::string Row(int row) const
    {
        std::string texts;
        for (int c = 1; c < Grid().GetColumnCount(); ++c)
            texts += std::string(Grid().GetItemText(row, c)) + "|";
        return texts;
    }
    // The message that refuses the text on a road into a column of numbers (or of dates).
    static CString Refusal(Road road, const std::string& text, const char* column = "Cena", bool dates = false)
    {
        CString message;
        if (road == Road::Type || road == Road::List)
            message.Format(LanguageText(dates ? IDS_NOT_A_DATE : IDS_NOT_A_NUMBER), column, text.c_str());
        else if (road == Road::Fill)
            message.Format(LanguageText(dates ? IDS_FILL_NOT_A_DATE : IDS_FILL_NOT_A_NUMBER), column, text.c_str());
        else
            message.Format(LanguageText(dates ? IDS_PASTE_NOT_A_DATE : IDS_PASTE_NOT_A_NUMBER), 1, column,
                           text.c_str());
        return message;
    }
    // The workbook as the fixture made it, again for each start.
    void MadeWorkbookAgain()
    {
        const QString made = Folder("katalog-made.xls");
        if (!QFile::exists(made))
            QFile::copy(m_path, made);
        else if (QFile::remove(m_path))
            QFile::copy(made, m_path);
    }
    // Appends the columns Kusy (integer), Počet (long), Balení (byte) and Dodáno (date) by the
    // insert-column command, and saves them into the workbook.
    void AddWholeNumberAndDateColumns()
    {
        const struct
        {
            const char* name;
            int kind;
            const char* decimals;
        } columns[] = {{"Kusy", 1, "0"}, {"Počet", 7, "0"}, {"Balení", 6, "0"}, {"Dodáno", 2, nullptr}};
        for (const auto& column : columns)
        {
            Grid().SetFocusCell(-1, -1);
            DefineColumn(column.name, column.kind, column.decimals);
            m_view->SendMessage(WM_COMMAND, ID_COLUMN_INSERT);
        }
        m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    }
    // The value of the column in the saved row of Radiátor, as xlrd reads it.
    std::string Saved(int col) const
    {
        const std::string saved = Xlrd(m_path);
        const std::size_t at = saved.find("A|'Radiátor'|");
        if (at == std::string::npos)
            return saved;
        std::string line = saved.substr(at, saved.find('\n', at) - at);
        for (int c = 0; c < col; ++c)
            line.erase(0, line.find('|') + 1);
        return line.substr(0, line.find('|'));
    }

    bool m_dropTaken = false;
};
} // namespace

TEST_F(NumberRoads, GroupedNumbersAreTakenAndShownInTheColumnsFormAndOtherTextsRefusedOnEveryRoad)
{
    UnderCzechAndEnglishSettings(
        [this]
        {
            MadeWorkbookAgain();
            return OpenShown();
        },
        [this](const std::string& point, const std::string& group)
        {
            enum Column
            {
                cena = 2,
                kusy = 4,   // integer
                pocet = 5,  // long
                baleni = 6, // byte
                dodano = 7  // date
            };
            constexpr unsigned everyRoad = 0x1f;
            constexpr unsigned clipboardAndList =
                1u << int(Road::Paste) | 1u << int(Road::Drop) | 1u << int(Road::List);
            constexpr unsigned fillAndList = 1u << int(Road::Fill) | 1u << int(Road::List);
            // A date as the settings write it: 1 February 2020, serial 43862.
            const std::string date = point == "," ? "1.2.2020" : "2/1/2020";
            struct Case
            {
                int col;
                std::string text;
                std::string shown; // empty: refused
                const char* saved;
                unsigned roads = everyRoad;
            };
            const Case cases[] = {
                {cena, "2 500" + point + "5", "2" + group + "500" + point + "50", "2500.5"},
                {cena, "\u00a07\u00a0000 ", "7" + group + "000" + point + "00", "7000.0"},
                {cena, "1234" + point + "5", "1" + group + "234" + point + "50", "1234.5"},
                // Shown rounded, the value brought is what the file gets.
                {cena, "0" + point + "12345", "0" + point + "12", "0.12345"},
                {cena, "-0", "0" + point + "00", "0.0"},
                {cena, "12 kusů", "", nullptr},
                {cena, "abc", "", nullptr},
                {cena, "1" + point + "2" + point + "3", "", nullptr},
                {cena, "1e999", "", nullptr},
                {cena, "-2" + point + "5e400", "", nullptr},
                // A number has a digit, and one in its exponent.
                {cena, "-", "", nullptr},
                {cena, "e", "", nullptr},
                {cena, point, "", nullptr},
                {cena, "e5", "", nullptr},
                {cena, "--5", "", nullptr},
                {cena, "1e", "", nullptr},
                // A NUL or a tab inside is no number (a tab on the clipboard parts the fields).
                {cena, std::string("12\0" "34", 5), "", nullptr, clipboardAndList},
                {cena, "12\t5", "", nullptr, fillAndList},
                // Whole-number columns take whole numbers their type holds.
                {kusy, "2 500", "2" + group + "500", "2500.0"},
                {kusy, "1e3", "1" + group + "000", "1000.0"},
                {kusy, "-0", "0", "0.0"},
                {kusy, "2 500" + point + "5", "", nullptr},
                {kusy, "12" + point + "5", "", nullptr},
                {kusy, "40000", "", nullptr},
                {kusy, "-", "", nullptr},
                {pocet, "1e10", "", nullptr},
                {pocet, "2147483647", "2" + group + "147" + group + "483" + group + "647", "2147483647.0"},
                {baleni, "255", "255", "255.0"},
                {baleni, "256", "", nullptr},
                {baleni, "-1", "", nullptr},
                // A date column takes dates, no bare number.
                {dodano, date, date, "43862.0"},
                {dodano, "abc", "", nullptr},
                {dodano, "12", "", nullptr},
                {dodano, "1e10", "", nullptr},
            };
            AddWholeNumberAndDateColumns();
            for (const Road road : {Road::Type, Road::Fill, Road::Paste, Road::Drop, Road::List})
                for (const Case& c : cases)
                {
                    if (!(c.roads & 1u << int(road)))
                        continue;
                    const std::string column(Grid().GetItemText(0, c.col));
                    SCOPED_TRACE(std::string(RoadName(road)) + " \"" + c.text + "\" into " + column);
                    ScriptedAnswers::Reset();
                    const std::string before = Row(1);
                    const std::size_t steps = m_view->Journal().size();
                    Grid().SetFocusCell(1, c.col);
                    Grid().SetSelectedRange(1, c.col, 1, c.col);
                    BringTo(road, 1, c.text, c.col);
                    if (c.shown.empty())
                    {
                        ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
                        // A list and a message show a NUL inside a text as the symbol for null.
                        std::string named = c.text;
                        if (named.find('\0') != std::string::npos)
                            named.replace(named.find('\0'), 1, "\u2400");
                        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text,
                                  Refusal(road, named, column.c_str(), c.col == dodano));
                        EXPECT_EQ(Row(1), before);
                        EXPECT_EQ(m_view->Journal().size(), steps);
                        if (road == Road::Drop)
                            EXPECT_FALSE(m_dropTaken);
                        continue;
                    }
                    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
                    EXPECT_EQ(std::string(Grid().GetItemText(1, c.col)), c.shown);
                    m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
                    EXPECT_EQ(Saved(c.col), c.saved);
                }
            // Nothing refused reached the file: it holds what the last taken texts gave.
            m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
            EXPECT_FALSE(m_view->Document()->IsModified());
        });
}

// A block that reaches a number column with a text that is no number is refused whole: the
// text column beside it keeps its value too.
TEST_F(NumberRoads, ABlockWithOneNonNumberForANumberColumnChangesNothing)
{
    ASSERT_TRUE(OpenShown());
    const std::string point(1, m_app->decimalPoint);
    for (const Road road : {Road::Fill, Road::Paste, Road::Drop})
    {
        SCOPED_TRACE(RoadName(road));
        ScriptedAnswers::Reset();
        const std::string before = Row(1);
        const std::string text = road == Road::Fill ? "12 kusů" : "Kohout\t12 kusů";
        Bring(road, 1, text);
        ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, Refusal(road, "12 kusů"));
        EXPECT_EQ(Row(1), before);
        EXPECT_TRUE(m_view->Journal().empty());
        EXPECT_FALSE(m_view->Document()->IsModified());
    }
    ScriptedAnswers::Reset();
    Bring(Road::Paste, 1, "Kohout\t3 000" + point + "5");
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_EQ(std::string(Grid().GetItemText(1, 1)), "Kohout");
    m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    const std::string saved = Xlrd(m_path);
    EXPECT_NE(saved.find("A|'Kohout'|3000.5|"), std::string::npos) << saved;
}

// A number that the column shows rounded keeps its value for the file on every road in; undo
// gives the cell back the value it had (rounded or not), redo the one brought.
TEST_F(NumberRoads, UndoAndRedoGiveBackTheValueEachTextStandsFor)
{
    ASSERT_TRUE(OpenShown());
    const std::string point(1, m_app->decimalPoint);
    const std::string brought = "0" + point + "98765";
    for (const Road road : {Road::Type, Road::Fill, Road::Paste, Road::Drop, Road::List})
    {
        SCOPED_TRACE(RoadName(road));
        // Row 1 holds 1234,5, shown as it is; row 2 holds 0,1234567891, shown rounded.
        for (const int row : {1, 2})
        {
            const CString before = Grid().GetItemText(row, 2);
            Grid().SetFocusCell(row, 2);
            Grid().SetSelectedRange(row, 2, row, 2);
            BringTo(road, row, brought);
            ASSERT_EQ(std::string(Grid().GetItemText(row, 2)), "0" + point + "99");
            m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
            EXPECT_NE(Xlrd(m_path).find("|0.98765|"), std::string::npos) << Xlrd(m_path);
            m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
            EXPECT_EQ(Grid().GetItemText(row, 2), before);
            m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
            const std::string undone = Xlrd(m_path);
            EXPECT_NE(undone.find("A|'Radiátor'|1234.5|"), std::string::npos) << undone;
            EXPECT_NE(undone.find("A|'Trubka'|0.1234567891|"), std::string::npos) << undone;
            m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO);
            m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
            EXPECT_NE(Xlrd(m_path).find("|0.98765|"), std::string::npos) << Xlrd(m_path);
            m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        }
    }
}

// Only the cells a fill reaches count: a number column that lies inside the selected range but
// holds no selected cell does not refuse a text.
TEST_F(NumberRoads, AFillRefusesOnlyForANumberColumnItReaches)
{
    ASSERT_TRUE(OpenShown());
    Grid().SetFocusCell(1, 1);
    Grid().SetSelectedRange(-1, -1, -1, -1);
    for (const CCellID& cell : {CCellID(1, 1), CCellID(2, 3)})
        Grid().SetItemState(cell.row, cell.col, Grid().GetItemState(cell.row, cell.col) | GVIS_SELECTED);
    ScriptedAnswers::Reset();
    const CString price = Grid().GetItemText(1, 2);
    DialogScript::OnNext(IDD_TEXT_PROMPT, [](CDialog& d) {
        d.SetDlgItemText(IDC_PROMPT_TEXT, "abc");
        d.SendMessage(WM_COMMAND, IDOK);
        return IDOK;
    });
    m_view->SendMessage(WM_COMMAND, ID_FILL);
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_EQ(Grid().GetItemText(1, 1), "abc");
    EXPECT_EQ(Grid().GetItemText(2, 3), "abc");
    EXPECT_EQ(Grid().GetItemText(1, 2), price);
}
