// The design room's rows of the floor and wall design grids.
#include "common/AppSettings.h"
#include "controls/grid/CGridCellBase.h"
#include "controls/grid/fmt/CFmtGridCtrl.h"
#include "floorwall/CMistPodlahVytap.h"
#include "hydraulics/CTopnyOkruh.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/CWnd.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets a popup owner window and a 35-column grid with one fixed header row. The first
// data row that a fill appends therefore lands at row 1.
class DesignGridRowsTest : public ::testing::Test
{
protected:
    // The application object is set up once for the suite, before SetUp creates any window.
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override
    {
        // Assigning a default-constructed value before SetStartValues keeps colours changed by an
        // earlier test out of Marked and the Colours[2] checks.
        AppSettings::Get() = AppSettings();
        AppSettings::Get().SetStartValues(0xC0C0C0);
        m_owner.CreateEx(0, nullptr, "rooms", WS_POPUP, CRect(0, 0, 900, 300), nullptr, 0);
        m_grid.Create(CRect(0, 0, 880, 280), &m_owner, 1001);
        // 35 columns give indices 0 to 34, and the tests read the circuit's format string from the
        // last one.
        m_grid.SetColumnCount(35);
        m_grid.SetFixedRowCount(1);
        m_grid.SetRowCount(1);
    }

    // A cell counts as marked only when its background equals Colours[0] and its text equals
    // Colours[1]. A missing cell is never marked.
    bool Marked(int row, int column) const
    {
        const CGridCellBase* cell = m_grid.GetCell(row, column);
        return cell && cell->GetBackClr() == AppSettings::Get().Colours[0]
               && cell->GetTextClr() == AppSettings::Get().Colours[1];
    }
    CString Text(int row, int column) const { return m_grid.GetItemText(row, column); }
    UINT Format(int row, int column) const { return m_grid.GetCell(row, column)->GetFormat(); }

    // A floor room at 20 °C with one designed circuit.
    static void FloorRoom(CMistPodlahVytap& room)
    {
        room.m_nFloorHeating = 1;
        room.m_strName = "Obývací pokoj";
        room.m_strBuildUpName = "Anhydrit 45";
        room.m_dRoomTemperature = 20.0;
        room.m_dFloorArea = 24.456;
        room.m_dRadiatorOutput = 350.0;
        room.m_nCircuitCount = 1;
        room.m_nSystemType = 1;
        room.m_dFloorLoad = 1200.0;
        // This circuit is the only one, at index 0. The third test sets m_nCurrentCircuit to 1,
        // past it, to get a row with no circuit.
        auto* circuit = new CTopnyOkruh;
        circuit->m_strLabel = "1.01/A";
        circuit->m_dRequiredOutput = 1200.0;
        circuit->m_dSpacing = 0.15;
        circuit->m_dLoopLength = 150.0;
        circuit->m_dOwnSupplyLength = 10.0;
        circuit->m_dOccupiedArea = 20.0;
        circuit->m_dMaxSurfaceTemperature = 35.0;
        circuit->m_dMeanSurfaceTemperature = 27.0;
        // 0.07 kg/s is shown as 0.07 × 3600 = 252 kg/h in column 26, which lies above the 240 that
        // marks it.
        circuit->m_dMassFlowKgPerS = 0.07;
        circuit->m_dPressureLoss = 15000.0;
        circuit->m_nManifold = 2;
        circuit->m_strFormat = "000000|f9f0b0||1";
        room.m_floorCircuits.push_back(circuit);
    }

    CWnd m_owner;
    CFmtGridCtrl m_grid;
};

TEST_F(DesignGridRowsTest, FloorRowShowsTheRoomAndItsCurrentCircuit)
{
    CMistPodlahVytap room;
    FloorRoom(room);
    room.m_dOccupiedArea = 20.0;
    room.FillFloorGridRow(1, &m_grid); // past the end: appended
    ASSERT_EQ(m_grid.GetRowCount(), 2);
    EXPECT_EQ(Text(1, 0), "1.01/A");
    EXPECT_EQ(Text(1, 1), "Obývací pokoj");
    EXPECT_EQ(Text(1, 12), "Anhydrit 45");
    // The area is shown with two decimals, so 24.456 rounds to 24.46. Outputs are padded to nine
    // characters.
    EXPECT_EQ(Text(1, 14), "24.46");
    EXPECT_EQ(Text(1, 8), "    350.0");
    EXPECT_EQ(Text(1, 7), "   1200.0");
    EXPECT_EQ(Text(1, 18), "0.150");
    EXPECT_EQ(Text(1, 3), "29.0"); // 20 °C + 9 with an occupied zone
    EXPECT_EQ(Text(1, 26), "    252.0");
    EXPECT_EQ(Format(1, 26) & DT_RIGHT, UINT(DT_RIGHT));
    EXPECT_EQ(Text(1, 30), "2");
    EXPECT_EQ(Text(1, 34), "000000|f9f0b0||1");
    EXPECT_TRUE(Marked(1, 26)); // 252 kg/h above 240
    // 150 m of loop plus 10 m of own supply gives exactly 160 m.
    EXPECT_FALSE(Marked(1, 19)); // 160 m is the limit itself
    EXPECT_FALSE(Marked(1, 27));
    EXPECT_FALSE(Marked(1, 4));
    EXPECT_EQ(m_grid.GetCell(1, 18)->GetBackClr(), AppSettings::Get().Colours[2]);

    // An edge circuit of a room with an occupied zone shows its own limit, and a mean floor
    // temperature within it is no fault.
    room.m_floorCircuits[0]->m_dOccupiedArea = 0.0;
    room.m_floorCircuits[0]->m_dMeanSurfaceTemperature = 33.0;
    // Filling an existing row overwrites it in place, so the row count stays at 2.
    room.FillFloorGridRow(1, &m_grid);
    EXPECT_EQ(m_grid.GetRowCount(), 2);
    EXPECT_EQ(Text(1, 3), "35.0");
    EXPECT_FALSE(Marked(1, 4));
}

TEST_F(DesignGridRowsTest, FloorRowMarksTheLimitsItBreaks)
{
    CMistPodlahVytap room;
    FloorRoom(room);
    room.m_dOccupiedArea = 20.0;
    CTopnyOkruh& c = *room.m_floorCircuits[0];
    c.m_dMeanSurfaceTemperature = 29.1;
    c.m_dMaxSurfaceTemperature = 29.0;
    c.m_dOccupiedArea = -0.5;
    c.m_dPressureLoss = 20000.5; // above the 20000 Pa of an unset limit
    c.m_dOutputDifference = 0.1;
    // 0.05 kg/s is 180 kg/h, under 240, so column 26 is expected unmarked.
    c.m_dMassFlowKgPerS = 0.05;
    // 150 m + 10.5 m = 160.5 m passes 160 m, which marks column 19.
    c.m_dOwnSupplyLength = 10.5;
    c.m_dEdgeArea = 1.0;
    c.m_dExternalArea = 10.0; // 0.95 × (10 + 1 − 0.5) < 10
    room.FillFloorGridRow(1, &m_grid);
    for (int column : {4, 16, 27, 10, 19, 20, 21})
        EXPECT_TRUE(Marked(1, column)) << column;
    EXPECT_FALSE(Marked(1, 26));
}

TEST_F(DesignGridRowsTest, FloorRoomWithoutItsCurrentCircuitShowsOnlyTheRoom)
{
    CMistPodlahVytap room;
    FloorRoom(room);
    // Index 1 finds no circuit, so the circuit columns stay empty and the spacing cell loses
    // Colours[2].
    room.m_nCurrentCircuit = 1;
    // Row 5 lies past the end of a grid holding only the header, so the row is appended at 1.
    room.FillFloorGridRow(5, &m_grid);
    EXPECT_EQ(Text(1, 1), "Obývací pokoj");
    EXPECT_EQ(Text(1, 0), "");
    EXPECT_EQ(Text(1, 26), "");
    EXPECT_EQ(Text(1, 34), "");
    EXPECT_NE(m_grid.GetCell(1, 18)->GetBackClr(), AppSettings::Get().Colours[2]);
}

TEST_F(DesignGridRowsTest, WallRowsShowTheDifferenceAndAppendWithTheirNumber)
{
    CMistPodlahVytap room;
    room.m_strNumber = "1.02";
    room.m_strName = "Koupelna";
    room.m_dRoomTemperature = 24.0;
    room.m_dWallExcessTemperature = 8.25;
    room.m_dWallLoad = 600.0;
    room.m_dWallOutput = 650.0;
    room.m_dAvailableArea = 6.0;
    room.m_dRequiredWallArea = 4.2;
    room.m_dRealisedArea = 4.5;
    // -1 appends the row, and column 0 receives the running number "1".
    room.FillWallGridRow(-1, &m_grid);
    ASSERT_EQ(m_grid.GetRowCount(), 2);
    EXPECT_EQ(m_grid.GetItemText(1, 0), "1");
    EXPECT_EQ(Text(1, 1), "1.02");
    EXPECT_EQ(Format(1, 1) & (DT_RIGHT | DT_CENTER), 0u);
    // The excess temperature is shown with one decimal: 8.25 becomes 8.3.
    EXPECT_EQ(Text(1, 4), "8.3");
    // The difference is load minus output: 600 − 650 = −50, and this surplus is not marked.
    EXPECT_EQ(Text(1, 10), "-50");
    EXPECT_EQ(room.m_dWallDifference, -50.0);
    EXPECT_FALSE(Marked(1, 10));
    EXPECT_FALSE(Marked(1, 7));

    room.m_dWallOutput = 500.0;
    room.m_dRealisedArea = 6.5;
    // Now 600 − 500 = 100 is marked, and column 7 is marked once the realised 6.5 m² exceeds the
    // available 6.0 m², which 4.5 m² did not.
    room.FillWallGridRow(1, &m_grid);
    EXPECT_EQ(m_grid.GetRowCount(), 2);
    EXPECT_EQ(Text(1, 10), "100");
    EXPECT_TRUE(Marked(1, 10));
    EXPECT_TRUE(Marked(1, 7));
}
} // namespace
