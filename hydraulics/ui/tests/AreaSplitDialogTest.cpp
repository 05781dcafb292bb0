// The wall heating area split dialog on a room: the rows for the realised area, an edited
// circuit, the question on a differing sum and the room's new wall circuits.
#include "../../tests/HydraulicsFixtures.h"

#include "common/AppSettings.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CMistPodlahVytap.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/ui/CDeleniPloch.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <QDir>

namespace
{
// Runs every test once per decimal separator, '.' and ','.
class AreaSplitDialogTest : public ::testing::TestWithParam<char>
{
protected:
    // Before the fixture's dialog exists.
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        AppSettings::Get().SetStartValues(0xC0C0C0);
        m_room.m_strNumber = "101";
        m_room.m_strName = "Obývací pokoj";
        m_room.m_dAvailableArea = 24.0;
        m_room.m_dRequiredWallArea = 15.3;
        m_room.m_dRealisedArea = 12.0;
        m_room.m_dOwnLength = 6.0;
        m_room.m_dFlowTemperature = 40.0;
        m_room.m_dReturnTemperature = 35.0;
        m_room.m_dHeatFluxDensity = 80.0;
        // One wall circuit exists before the dialog runs; its manifold number 3 is expected on the
        // first new circuit afterwards.
        auto* old = new CTopnyOkruh;
        old->m_nManifold = 3;
        m_room.m_wallCircuits.push_back(old); // owned by the room
        m_dialog.m_pRoom = &m_room;
    }
    void TearDown() override
    {
        EXPECT_TRUE(ScriptedAnswers::UnansweredDialogs().empty());
        ScriptedAnswers::Reset();
    }
    // Drives a grid edit the way the grid does: a begin notification, the new text, then an end
    // notification for the dialog to check. A negative answer to the begin means the dialog
    // refuses the edit, so the text is not set. The answer is stored in result when one is given.
    static void EditCell(CDeleniPloch& dialog, int row, int column, const char* text, int* result = nullptr)
    {
        GridNotify notify;
        notify.hdr.hwndFrom = dialog.m_grid.GetSafeHwnd();
        notify.hdr.idFrom = IDC_SPLIT_GRID;
        notify.iRow = row;
        notify.iColumn = column;
        notify.hdr.code = UINT(GVN_BEGINLABELEDIT);
        const int begin = int(dialog.SendMessage(WM_NOTIFY, IDC_SPLIT_GRID, reinterpret_cast<LPARAM>(&notify)));
        if (result)
            *result = begin;
        if (begin < 0)
            return;
        dialog.m_grid.SetItemText(row, column, text);
        notify.hdr.code = UINT(GVN_ENDLABELEDIT);
        dialog.SendMessage(WM_NOTIFY, IDC_SPLIT_GRID, reinterpret_cast<LPARAM>(&notify));
    }
    static void LeaveRealised(CDialog& d, const char* text)
    {
        d.SetDlgItemText(IDC_SPLIT_REALISED, text);
        // The focus goes into the realised field and then to the count field, so leaving the
        // realised field runs its handling; ProcessEvents lets the queued focus messages through.
        d.GetDlgItem(IDC_SPLIT_REALISED)->SetFocus();
        d.GetDlgItem(IDC_SPLIT_COUNT)->SetFocus();
        UiTest::ProcessEvents();
    }

    // Declared first, so the separator is in place before the room and the dialog are built and
    // stays until after they are gone.
    ScopedDecimalSeparator m_locale{GetParam()};
    CMistPodlahVytap m_room;
    CDeleniPloch m_dialog;
};

TEST_P(AreaSplitDialogTest, RoomGetsTheCircuitsOfTheRows)
{
    const char separator = GetParam();
    ScriptedAnswers::OnDialog(IDD_DELENI_PLOCH, [separator](CDialog& d) {
        auto& dialog = static_cast<CDeleniPloch&>(d);
        // 17 m² of realised area gives three rows below the header, and the area column shows 17 /
        // 3 = 5.67.
        LeaveRealised(d, "17");
        CString count;
        d.GetDlgItemText(IDC_SPLIT_COUNT, count);
        EXPECT_EQ(count, "3");
        EXPECT_EQ(dialog.m_grid.GetRowCount(), 4);
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 1), Typed("5.67", separator));
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 2), "4");
        // The expected values fit column 3 being column 1 over column 2: 5.67 / 4 ≈ 1.42 here, and
        // 3.5 / 3 ≈ 1.17 below.
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 3), Typed("1.42", separator));

        int refused = 0;
        EditCell(dialog, 1, 1, "9", &refused); // above 8 m²: the old value stays
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 1), Typed("5.67", separator));
        // Zero is refused too, and the row keeps 5.67.
        EditCell(dialog, 1, 1, "0");
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 1), Typed("5.67", separator));
        // Column 5 cannot be edited at all: the begin notification answers -1.
        EditCell(dialog, 1, 5, "1", &refused);
        EXPECT_EQ(refused, -1);
        // A row's new area updates the other cells of that row at once.
        EditCell(dialog, 2, 1, Typed("3.5", separator));
        EXPECT_EQ(dialog.m_grid.GetItemText(2, 2), "3");
        EXPECT_EQ(dialog.m_grid.GetItemText(2, 3), Typed("1.17", separator));
        EXPECT_TRUE(DialogShot::Render(d, std::string(KALVENROD_PICTURE_DIR) + "/dialog-312.png"));

        ScriptedAnswers::AnswerBox(IDNO); // 5.67 + 3.5 + 5.67 is not 17: No keeps the dialog open
        UiTest::Click(d.GetDlgItem(IDC_SPLIT_OK));
        EXPECT_TRUE(d.IsWindowVisible());
        ScriptedAnswers::AnswerBox(IDYES);
        UiTest::Click(d.GetDlgItem(IDC_SPLIT_OK));
        return IDCANCEL;
    });
    QDir().mkpath(QStringLiteral(KALVENROD_PICTURE_DIR));
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    // The realised area taken is the sum of the rows, 5.67 + 3.5 + 5.67 = 14.84, not the 17 typed.
    EXPECT_NEAR(m_dialog.m_dRealisedArea, 14.84, 1e-9);
    ASSERT_EQ(m_room.m_wallCircuits.size(), 3u);
    const char* labels[] = {"101/1", "101/2", "101/3"};
    double output = 0.0;
    for (std::size_t i = 0; i < 3; ++i)
    {
        const CTopnyOkruh& circuit = *m_room.m_wallCircuits[i];
        EXPECT_EQ(circuit.m_strLabel, labels[i]);
        EXPECT_EQ(circuit.m_pPipe->m_strCode, "9001-0102");
        // Each circuit's output is its area times the room's heat flux density of 80.
        EXPECT_DOUBLE_EQ(circuit.m_dDeliveredOutput, circuit.m_dEdgeArea * 80.0);
        EXPECT_GT(circuit.m_dPressureLoss, 0.0);
        // The first new circuit keeps the manifold of the room's old circuit; the others have
        // none.
        EXPECT_EQ(circuit.m_nManifold, i == 0 ? 3 : 0);
        output += circuit.m_dDeliveredOutput;
    }
    EXPECT_EQ(m_room.m_wallCircuits[1]->m_nElementCount, 3);
    // The room's wall output becomes the sum of its circuits' outputs.
    EXPECT_DOUBLE_EQ(m_room.m_dWallOutput, output);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 2u);
    EXPECT_NE(ScriptedAnswers::ShownBoxes()[0].text.Find("nesouhlasí s plochou realizace"), -1);
}

TEST_P(AreaSplitDialogTest, NoFlowWhileTheFlowIsNotAboveTheReturn)
{
    // Flow and return both at 35 leave no temperature difference, so no flow can be worked out.
    m_room.m_dFlowTemperature = 35.0;
    ScriptedAnswers::OnDialog(IDD_DELENI_PLOCH, [](CDialog& d) {
        auto& dialog = static_cast<CDeleniPloch&>(d);
        LeaveRealised(d, "5");
        // 5 m² gives one row. Its flow and loss columns stay empty, and OK shows a box and keeps
        // the dialog open.
        EXPECT_EQ(dialog.m_grid.GetRowCount(), 2);
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 5), "");
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 7), "");
        UiTest::Click(d.GetDlgItem(IDC_SPLIT_OK));
        EXPECT_TRUE(d.IsWindowVisible());
        return IDCANCEL;
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_NE(ScriptedAnswers::ShownBoxes()[0].text.Find("nelze spočítat"), -1);
    EXPECT_EQ(m_room.m_wallCircuits.size(), 1u); // the room is left as it was
}

TEST_P(AreaSplitDialogTest, CountOutsideTheRangeGoesToTheNearestBound)
{
    ScriptedAnswers::OnDialog(IDD_DELENI_PLOCH, [](CDialog& d) {
        auto& dialog = static_cast<CDeleniPloch&>(d);
        LeaveRealised(d, "17");
        // Counts below 3 are raised to 3 and counts above 100 are lowered to 100. The grid follows
        // with one row per circuit plus the header.
        for (auto [typed, expected] : {std::pair{"1", "3"}, std::pair{"250", "100"}, std::pair{"5", "5"}})
        {
            d.SetDlgItemText(IDC_SPLIT_COUNT, typed);
            CString count;
            d.GetDlgItemText(IDC_SPLIT_COUNT, count);
            EXPECT_EQ(count, expected);
            EXPECT_EQ(dialog.m_grid.GetRowCount(), std::atoi(expected) + 1);
        }
        return IDCANCEL;
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
}

// The realised area, the count and the area of a row read the whole typed text, digits grouped by
// blanks; a text that is not wholly one number changes nothing, never read by its leading digits.
TEST_P(AreaSplitDialogTest, TypedNumbersAreReadWhole)
{
    const char separator = GetParam();
    ScriptedAnswers::OnDialog(IDD_DELENI_PLOCH, [separator](CDialog& d) {
        auto& dialog = static_cast<CDeleniPloch&>(d);
        CString text;
        // The field starts at the room's 12.0. "1 7" changes nothing, "1 017.5" is read with its
        // blank as 1017.5, and "17 m2" leaves the 1017.5 before it.
        for (auto [typed, shown] : {std::pair{"1 7", "12.0"}, std::pair{"17", "17.0"}, std::pair{"1 017.5", "1017.5"},
                                    std::pair{"17 m2", "1017.5"}, std::pair{"17", "17.0"}})
        {
            SCOPED_TRACE(typed);
            LeaveRealised(d, Typed(typed, separator));
            d.GetDlgItemText(IDC_SPLIT_REALISED, text);
            EXPECT_EQ(text, Typed(shown, separator));
        }
        CString before;
        d.GetDlgItemText(IDC_SPLIT_COUNT, before);
        // Neither text is taken as a count; the field goes back to the count it had.
        d.SetDlgItemText(IDC_SPLIT_COUNT, "1 0");
        d.GetDlgItemText(IDC_SPLIT_COUNT, text);
        EXPECT_EQ(text, before);
        d.SetDlgItemText(IDC_SPLIT_COUNT, "1 00");
        d.GetDlgItemText(IDC_SPLIT_COUNT, text);
        EXPECT_EQ(text, before);
        const CString area = dialog.m_grid.GetItemText(1, 1);
        int result = 0;
        // A row area that is not one number leaves the cell as it was, while "2.50" is taken and
        // shown as typed.
        EditCell(dialog, 1, 1, Typed("1 2.5", separator), &result);
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 1), area);
        EditCell(dialog, 1, 1, Typed("2.50", separator), &result);
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 1), Typed("2.50", separator));
        return IDCANCEL;
    });
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
}

TEST_P(AreaSplitDialogTest, SumWithinATenthOfTheRealisedAreaAsksNothing)
{
    // With 5 m² realised, 4.95 lies 0.05 off and asks nothing. 4.85 lies 0.15 off and asks, and
    // Yes makes 4.85 the realised area.
    for (auto [area, asks] : {std::pair{"4.95", false}, std::pair{"4.85", true}})
    {
        SCOPED_TRACE(area);
        ScriptedAnswers::Reset();
        CMistPodlahVytap room;
        room.m_strNumber = "101";
        room.m_dRealisedArea = 5.0;
        room.m_dFlowTemperature = 40.0;
        room.m_dReturnTemperature = 35.0;
        room.m_dHeatFluxDensity = 80.0;
        // Each case builds its own room and dialog, so the fixture's dialog is not used here.
        CDeleniPloch dialog;
        dialog.m_pRoom = &room;
        const char separator = GetParam();
        ScriptedAnswers::OnDialog(IDD_DELENI_PLOCH, [area, separator](CDialog& d) {
            auto& split = static_cast<CDeleniPloch&>(d);
            LeaveRealised(d, "5");
            EditCell(split, 1, 1, Typed(area, separator));
            ScriptedAnswers::AnswerBox(IDYES);
            UiTest::Click(d.GetDlgItem(IDC_SPLIT_OK));
            return IDCANCEL;
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), asks ? 1u : 0u);
        ASSERT_EQ(room.m_wallCircuits.size(), 1u);
        EXPECT_EQ(room.m_wallCircuits[0]->m_strLabel, "101/1");
        EXPECT_DOUBLE_EQ(dialog.m_dRealisedArea, asks ? 4.85 : 5.0);
    }
}

// The fixture reads the separator through GetParam.
INSTANTIATE_TEST_SUITE_P(Locales, AreaSplitDialogTest, ::testing::Values('.', ','));
} // namespace
