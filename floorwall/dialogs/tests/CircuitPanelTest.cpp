// The circuit recalculation panel (304) and the manifold indices dialog (305), off screen.
#include "common/AppSettings.h"
#include "controls/grid/CGridCellBase.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CCSN_EN_1264.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/SpacingSeriesList.h"
#include "floorwall/dialogs/CIndexyRozdelovace.h"
#include "floorwall/dialogs/CKalkulackaPodlah.h"
#include "floorwall/dialogs/CircuitPanelIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/PressureDrop.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// The mean difference of the circuit's 40/35 °C over its room at 20 °C: the logarithmic mean.
const double kMeanDifference = 5.0 / std::log(20.0 / 15.0);

// A cell counts as marked when its background equals the first colour of the settings. A cell the
// grid does not return counts as unmarked.
bool Marked(const CGridCtrl& grid, int row, int column)
{
    const CGridCellBase* cell = grid.GetCell(row, column);
    return cell && cell->GetBackClr() == AppSettings::Get().Colours[0];
}

// mkpath creates the picture folder when it is missing, so rendering never fails for a lack of it.
void RenderPicture(CDialog& d, const char* name)
{
    const QDir dir(KALVENROD_PICTURE_DIR);
    dir.mkpath(".");
    EXPECT_TRUE(DialogShot::Render(d, dir.filePath(name).toStdString()));
}

// Builds one floor room holding a single circuit 1.01/A: 16 mm pipe, 40/35 °C, 10 m² occupied, 900
// W required, laid at 0.15 m. Its pressure loss of 1234 lets the tests see whether the panel wrote
// the circuit back. Run wires the panel to this room and calculation.
class CircuitPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Here the application is ensured before each test rather than once per suite.
        UiTest::EnsureApplication();
        ScriptedAnswers::Reset();
        AppSettings& settings = AppSettings::Get();
        settings = AppSettings();
        settings.SetStartValues(0xC0C0C0);
        settings.LoadCaptions();
        settings.MinimRoztec = "0.075";
        // The list is freed and refilled so that every test starts with the four default spacings.
        // CollectPipeSpacings has to follow the filling, or the calculation would not see them.
        // The grid therefore has 5 rows: a heading and 4 variants.
        FreeSpacingSeriesList();
        FillDefaultSpacingSeries(); // 0.075, 0.15, 0.225, 0.3
        m_calc.CollectPipeSpacings();
        m_room.m_nFloorHeating = 1;
        // 1 is the type A floor that the 0.15 m variant's check names;
        // ATypeBFloorTakesItsOwnLimitCurve sets 2.
        m_room.m_nSystemType = 1;
        m_room.m_dRoomTemperature = 20.0;
        m_room.m_dCoveringResistance = 0.1;
        m_room.m_dScreedConductivity = 1.2;
        m_room.m_dScreedThickness = 45.0;
        auto* c = new CTopnyOkruh;
        c->m_strLabel = "1.01/A";
        c->m_pPipe->m_strCode = "9001-0004";
        c->m_pPipe->m_dOuterDiameter = 0.016;
        c->m_pPipe->m_dCoatingDiameter = 0.016;
        c->m_pPipe->m_dWallThickness = 0.002;
        c->m_pPipe->m_dPipeConductivity = 0.35;
        c->m_pPipe->m_dCoatingConductivity = 0.35;
        // Flow 40 minus spread 5 is the return of 35. Over the 20 °C room these give
        // kMeanDifference = 5 / ln(20/15) ≈ 17.4 K.
        c->m_dFlowTemperature = 40.0;
        c->m_dReturnTemperature = 35.0;
        c->m_dSpread = 5.0;
        c->m_dOccupiedArea = 10.0;
        c->m_dTotalArea = 10.0;
        c->m_dRequiredOutput = 900.0;
        c->m_dOwnSupplyLength = 6.0;
        c->m_dSpacing = 0.15;
        // Compared with 1234 later: it stays after Cancel or a refused take, and changes after a
        // take.
        c->m_dPressureLoss = 1234.0;
        m_room.m_floorCircuits.push_back(c);
        // The count goes with m_nCurrentCircuit. Setting the current circuit to 1 with only one
        // circuit makes the panel end at once.
        m_room.m_nCircuitCount = 1;
    }
    void TearDown() override
    {
        FreeSpacingSeriesList();
        ScriptedAnswers::Reset();
    }

    // The panel works on this circuit in place, so results are read from it after DoModal returns.
    CTopnyOkruh& Circuit() { return *m_room.m_floorCircuits[0]; }

    // The panel is local to each run. When the script clicks a button that closes it, that button
    // decides the result, as in the 99 returned but IDOK seen.
    int Run(const std::function<int(CKalkulackaPodlah&)>& action)
    {
        CKalkulackaPodlah panel;
        panel.m_pRoom = &m_room;
        panel.m_pCalculation = &m_calc;
        ScriptedAnswers::OnDialog(IDD_KALKULACKA_PODLAH, [&](CDialog& d) { return action(panel); });
        return int(panel.DoModal());
    }

    // Matches column 0, where spacings are written to three decimals ("0.150"). Returns -1 when no
    // row matches.
    static int RowOf(const CGridCtrl& grid, const char* spacing)
    {
        for (int row = 1; row < grid.GetRowCount(); ++row)
            if (grid.GetItemText(row, 0) == spacing)
                return row;
        return -1;
    }

    // True only when the selection spans exactly that one row; its columns are not checked.
    static bool Selected(const CGridCtrl& grid, int row)
    {
        const CCellRange range = grid.GetSelectedCellRange();
        return range.IsValid() && range.GetMinRow() == row && range.GetMaxRow() == row;
    }

    // Moving focus to the recalculate button is what runs the spread edit's leave handling.
    static void LeaveSpread(CDialog& d, const char* text)
    {
        d.GetDlgItem(IDC_KP_SPREAD)->SetFocus();
        d.SetDlgItemText(IDC_KP_SPREAD, text);
        d.GetDlgItem(IDC_KP_RECALCULATE)->SetFocus();
        UiTest::ProcessEvents();
    }

    // The calculation is shared with the tests, which call CandidateCharacteristic on it to work
    // out the values the grid should show.
    CCSN_EN_1264 m_calc;
    CMistPodlahVytap m_room;
};

// The expected flux is computed with the same calculation for type 1 at 0.15 m, with φ 1 and 100
// W/m², times the log mean difference of about 17.4 K. The missing load is then 900 − 10·q, and
// the mean surface temperature is 20 °C plus a power of q, all as text to the panel's decimals.
TEST_F(CircuitPanelTest, EveryUsableSpacingIsAVariantOfTheRoomsOwnFloor)
{
    Run([&](CKalkulackaPodlah& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "kalvenrod - Úpravy výpočtu okruhu : 1.01/A");
        CString spread;
        d.GetDlgItemText(IDC_KP_SPREAD, spread);
        // This fixture sets no separator, so the panel's numbers are written with a point.
        EXPECT_EQ(spread, "5.0");
        const char* headings[] = {"Rozteč [m]", "Okruhy [W]", "Chybí [W]", "q [W/m2]", "L okruh [m]", "TV [°C]",
                                  "TR [°C]", "mH [kg/hod.]", "TlakZtráta", "TFm [°C]"};
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(d.m_grid.GetItemText(0, c), headings[c]);
        EXPECT_EQ(d.m_grid.GetRowCount(), 5);

        // The 0.15 m variant worked from the core's limit curve for a type A floor at 20 °C:
        // θF,max 29 °C (no edge zone), φ 1, qlim 100 W/m²; q = KH·Δθ_H.
        const int row = RowOf(d.m_grid, "0.150");
        // On opening, the panel selects the row of the circuit's own spacing.
        EXPECT_TRUE(Selected(d.m_grid, row)); // the circuit's own spacing
        const CCSN_EN_1264::Characteristic c =
            m_calc.CandidateCharacteristic(m_room, *Circuit().m_pPipe, 1, 0.15, 1.0, 100.0, false);
        const double q = kMeanDifference * c.heatTransferCoefficient;
        CString text;
        text.Format("%.1f", q);
        EXPECT_EQ(d.m_grid.GetItemText(row, 3), text);
        // The missing watts are shown as whole numbers.
        text.Format("%.0f", 900.0 - 10.0 * q);
        EXPECT_EQ(d.m_grid.GetItemText(row, 2), text);
        EXPECT_EQ(d.m_grid.GetItemText(row, 4), "67.0"); // 10 / 0.15 = 66.7, up to the half metre
        EXPECT_EQ(d.m_grid.GetItemText(row, 1), "900");
        EXPECT_EQ(d.m_grid.GetItemText(row, 5), "40.0");
        EXPECT_EQ(d.m_grid.GetItemText(row, 6), "35.0");
        text.Format("%.1f", 20.0 + std::pow(q * 0.11210762331838565, 0.9090909090909091));
        EXPECT_EQ(d.m_grid.GetItemText(row, 9), text);
        // For these two columns the test only checks that they are filled.
        EXPECT_FALSE(d.m_grid.GetItemText(row, 7).IsEmpty());
        EXPECT_FALSE(d.m_grid.GetItemText(row, 8).IsEmpty());
        RenderPicture(d, "dialog-304-circuit-panel.png");
        return IDCANCEL;
    });
    EXPECT_EQ(Circuit().m_dPressureLoss, 1234.0); // Cancel leaves the circuit
    EXPECT_EQ(Circuit().m_dSpacing, 0.15);
}

// "8,04" is read with its comma and shown as "8.0". The 0.225 m row's return becomes 40 − 8 =
// 32.0. The flux falls because the mean difference drops from 17.4 K to 8 / ln(20/12) ≈ 15.7 K.
TEST_F(CircuitPanelTest, TheSpreadRecalculatesAndNoneIsRefused)
{
    Run([&](CKalkulackaPodlah& d) {
        const int row = RowOf(d.m_grid, "0.225");
        const CString flux = d.m_grid.GetItemText(row, 3);
        LeaveSpread(d, "8,04");
        CString spread;
        d.GetDlgItemText(IDC_KP_SPREAD, spread);
        EXPECT_EQ(spread, "8.0");
        EXPECT_EQ(d.m_grid.GetItemText(row, 6), "32.0");
        EXPECT_NE(d.m_grid.GetItemText(row, 3), flux); // the mean difference changed

        // A spread of 0 is refused, so the return keeps its 32.0.
        LeaveSpread(d, "0");
        EXPECT_EQ(d.m_grid.GetItemText(row, 6), "32.0");

        // Enter keeps the panel open.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(d.IsWindowVisible());
        return IDCANCEL;
    });
}

// A take with nothing selected shows one box and leaves the panel open. A take with the 0.225 m
// row selected closes it with IDOK, which is why the 99 is not the result. The loop becomes 10 /
// 0.225 = 44.4, rounded up to the half metre, 44.5. Temperatures and required output keep their
// values, and the pressure loss leaves the 1234 sentinel.
TEST_F(CircuitPanelTest, OkTakesTheChosenVariantIntoTheCircuit)
{
    const int result = Run([&](CKalkulackaPodlah& d) {
        d.m_grid.ResetSelectedRange();
        UiTest::Click(d.GetDlgItem(IDC_KP_TAKE));
        UiTest::ProcessEvents();
        // Exactly one box has been shown at this point, before the selected take.
        EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);

        const int row = RowOf(d.m_grid, "0.225");
        d.m_grid.SetSelectedRange(row, 0, row, 10);
        UiTest::Click(d.GetDlgItem(IDC_KP_TAKE));
        return 99;
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Nebyla vybrána varianta!");
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].caption, "kalvenrod - chyba");
    const CTopnyOkruh& c = Circuit();
    EXPECT_DOUBLE_EQ(c.m_dSpacing, 0.225); // the spacing of the list, as the design takes it
    EXPECT_EQ(c.m_dLoopLength, 44.5); // 10 / 0.225 = 44.4
    EXPECT_EQ(c.m_dReturnTemperature, 35.0);
    EXPECT_EQ(c.m_dSpread, 5.0);
    EXPECT_EQ(c.m_dFlowTemperature, 40.0);
    EXPECT_EQ(c.m_dRequiredOutput, 900.0);
    EXPECT_GT(c.m_dHeatFlux, 0.0);
    EXPECT_NE(c.m_dPressureLoss, 1234.0);
    EXPECT_GT(c.m_dMassFlowKgPerS, 0.0);
    EXPECT_GT(c.m_dMeanSurfaceTemperature, 20.0);
}

TEST_F(CircuitPanelTest, LimitsAreMarkedPerVariant)
{
    Circuit().m_dOccupiedArea = 12.0; // 160 m at 0.075 with 6 m of supply
    Circuit().m_dRequiredOutput = 5000.0;
    Run([&](CKalkulackaPodlah& d) {
        const int narrow = RowOf(d.m_grid, "0.075");
        const int wide = RowOf(d.m_grid, "0.300");
        EXPECT_EQ(d.m_grid.GetItemText(narrow, 4), "160.0");
        EXPECT_TRUE(Marked(d.m_grid, narrow, 4));
        EXPECT_FALSE(Marked(d.m_grid, wide, 4));
        EXPECT_TRUE(Marked(d.m_grid, wide, 2)); // 5000 W are far from covered
        return IDCANCEL;
    });
}

// A 2 m² edge zone laid at the smallest spacing adds 2 / 0.075 = 26.7 m to the 66.7 m of the
// occupied zone, 93.3 m, shown rounded up to 93.5. With "0" it adds nothing, and the loop is 67.0.
TEST_F(CircuitPanelTest, AnEdgeZoneIsLaidAtTheSmallestSpacingWhenOneIsSet)
{
    struct Case
    {
        const char* minimRoztec;
        const char* loop; // at 0.15 m
    };
    // 10 / 0.15 + 2 / 0.075 = 93.3; without a smallest spacing the occupied zone alone.
    const Case cases[] = {{"0.075", "93.5"}, {"0", "67.0"}};
    Circuit().m_dEdgeArea = 2.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.minimRoztec);
        // The setting changes before each run, and each case opens its own panel.
        AppSettings::Get().MinimRoztec = c.minimRoztec;
        Run([&](CKalkulackaPodlah& d) {
            EXPECT_EQ(d.m_grid.GetItemText(RowOf(d.m_grid, "0.150"), 4), c.loop);
            return IDCANCEL;
        });
    }
}

// The grid's flux matches the type 2 characteristic and not the type 1 one, so the panel uses the
// room's own system type.
TEST_F(CircuitPanelTest, ATypeBFloorTakesItsOwnLimitCurve)
{
    m_room.m_nSystemType = 2;
    Run([&](CKalkulackaPodlah& d) {
        const CCSN_EN_1264::Characteristic c =
            m_calc.CandidateCharacteristic(m_room, *Circuit().m_pPipe, 2, 0.15, 1.0, 100.0, false);
        const CCSN_EN_1264::Characteristic a =
            m_calc.CandidateCharacteristic(m_room, *Circuit().m_pPipe, 1, 0.15, 1.0, 100.0, false);
        CString text;
        text.Format("%.1f", kMeanDifference * c.heatTransferCoefficient);
        EXPECT_EQ(d.m_grid.GetItemText(RowOf(d.m_grid, "0.150"), 3), text);
        text.Format("%.1f", kMeanDifference * a.heatTransferCoefficient);
        EXPECT_NE(d.m_grid.GetItemText(RowOf(d.m_grid, "0.150"), 3), text);
        return IDCANCEL;
    });
}

// Each variant's flux comes from what the circuit's own flow and return give over its room,
// their logarithmic mean; a return not above the room gives nothing and the load shows unmet.
TEST_F(CircuitPanelTest, TheFluxIsWhatTheFlowAndReturnGiveOverTheRoom)
{
    // A non-empty missing text marks a case where the return is not above the room. For 24 °C at
    // 28 − 4 the return equals the room; at 28 − 5 it is 1 K below.
    struct Case
    {
        double roomTemperature, flow, spread;
        const char* missing; // at 0.15 m; empty: worked from the logarithmic mean
    };
    const Case cases[] = {{15.0, 40.0, 5.0, ""},  {20.0, 40.0, 5.0, ""},  {24.0, 40.0, 5.0, ""},
                          {15.0, 35.0, 18.0, ""}, {24.0, 28.0, 4.0, "900"}, {24.0, 28.0, 5.0, "900"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.roomTemperature << " °C, " << c.flow << " − " << c.spread);
        m_room.m_dRoomTemperature = c.roomTemperature;
        Circuit().m_dFlowTemperature = c.flow;
        Circuit().m_dSpread = c.spread;
        Run([&](CKalkulackaPodlah& d) {
            const int row = RowOf(d.m_grid, "0.150");
            CTopnyOkruh surface;
            // A scratch circuit supplies the room's surface limit. φ and the limit flux are worked
            // from it as the panel is expected to do.
            surface.SetMaxSurfaceTemperature(c.roomTemperature);
            const double phi = std::pow((surface.m_dMaxSurfaceTemperature - c.roomTemperature) / 9.0, 1.1);
            const CCSN_EN_1264::Characteristic k = m_calc.CandidateCharacteristic(
                m_room, *Circuit().m_pPipe, 1, 0.15, phi,
                CCSN_EN_1264::LimitHeatFlux(c.roomTemperature, surface.m_dMaxSurfaceTemperature), false);
            const double flowExcess = c.flow - c.roomTemperature;
            const double returnExcess = flowExcess - c.spread;
            // For 15 °C at 40 − 5: 5 / ln(25/20) ≈ 22.4 K. For 15 °C at 35 − 18: 18 / ln(20/2) ≈
            // 7.8 K, each times the characteristic's coefficient.
            const double q =
                *c.missing ? 0.0 : c.spread / std::log(flowExcess / returnExcess) * k.heatTransferCoefficient;
            CString text;
            text.Format("%.1f", q);
            EXPECT_EQ(d.m_grid.GetItemText(row, 3), text);
            // When q is 0, this is 900 − 0, the "900" also checked below.
            text.Format("%.0f", 900.0 - 10.0 * q);
            EXPECT_EQ(d.m_grid.GetItemText(row, 2), text);
            if (*c.missing)
            {
                EXPECT_EQ(d.m_grid.GetItemText(row, 2), c.missing);
                EXPECT_TRUE(Marked(d.m_grid, row, 2));
            }
            return IDCANCEL;
        });
    }
}

// Water warmer than a floor takes comes down to 60 °C with its spread, as in a design, and a
// variant whose water the floor's limits hold back keeps within them, its return falling.
TEST_F(CircuitPanelTest, VariantsKeepTheFloorsCeilingAndLimits)
{
    // The panel shows 70 °C as 60.0. Every variant keeps that flow, stays within 100 W/m² and 29
    // °C, and has a return of at most 45 °C.
    Circuit().m_dFlowTemperature = 70.0;
    Circuit().m_dSpread = 15.0;
    Run([&](CKalkulackaPodlah& d) {
        CString flow;
        d.GetDlgItemText(IDC_KP_FLOW, flow);
        EXPECT_EQ(flow, "60.0");
        for (int row = 1; row < d.m_grid.GetRowCount(); ++row)
        {
            SCOPED_TRACE(d.m_grid.GetItemText(row, 0).str());
            EXPECT_EQ(d.m_grid.GetItemText(row, 5), "60.0");
            // θF,max 29 °C over the 20 °C room: at most 100 W/m².
            EXPECT_LE(ReadNumber(d.m_grid.GetItemText(row, 3)), 100.0);
            EXPECT_LE(ReadNumber(d.m_grid.GetItemText(row, 9)), 29.0);
            EXPECT_FALSE(Marked(d.m_grid, row, 9));
            EXPECT_LE(ReadNumber(d.m_grid.GetItemText(row, 6)), 45.0);
        }
        // 60/45 gives more than 0.075 and 0.15 m take (KH·31.9 K above qG): their returns fall.
        for (const char* held : {"0.075", "0.150"})
            EXPECT_LT(ReadNumber(d.m_grid.GetItemText(RowOf(d.m_grid, held), 6)), 45.0) << held;
        const int row = RowOf(d.m_grid, "0.150");
        // Taking the 0.15 m variant writes the lowered flow and a surface temperature within the
        // limit into the circuit.
        d.m_grid.SetSelectedRange(row, 0, row, 10);
        UiTest::Click(d.GetDlgItem(IDC_KP_TAKE));
        return IDCANCEL;
    });
    EXPECT_EQ(Circuit().m_dFlowTemperature, 60.0);
    EXPECT_EQ(Circuit().m_dSpacing, 0.15);
    EXPECT_LE(Circuit().m_dMeanSurfaceTemperature, 29.0);
}

// A variant whose return would come closer to the room than MinDifVratOdTi is marked and not
// taken: a design never leaves it so; the circuit stays as it was.
TEST_F(CircuitPanelTest, AVariantWhoseReturnComesTooCloseToTheRoomIsNotTaken)
{
    // With a 34 °C room, the 35 °C return is 1 K above it, less than the 2 K allowed. The row is
    // marked, and the take shows one box and leaves the panel open; the script's IDCANCEL then
    // ends it.
    AppSettings::Get().MinDifVratOdTi = 2.0;
    m_room.m_dRoomTemperature = 34.0; // 40/35 leaves the return 1 K above it
    const int result = Run([&](CKalkulackaPodlah& d) {
        const int row = RowOf(d.m_grid, "0.225");
        EXPECT_TRUE(Marked(d.m_grid, row, 6));
        d.m_grid.SetSelectedRange(row, 0, row, 10);
        UiTest::Click(d.GetDlgItem(IDC_KP_TAKE));
        UiTest::ProcessEvents();
        EXPECT_TRUE(d.IsWindowVisible());
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text,
              "Variantu s roztečí 0.225 m nelze převzít: vratná teplota 35.0 °C by byla blíže teplotě místnosti, "
              "než dovoluje nejmenší rozdíl vratné teploty od teploty místnosti (2.0 K).");
    EXPECT_EQ(Circuit().m_dSpacing, 0.15);
    EXPECT_EQ(Circuit().m_dPressureLoss, 1234.0);
}

// Current circuit 1 points past the only circuit, index 0. The check only requires that the script
// did not produce IDOK, whether or not it ran.
TEST_F(CircuitPanelTest, WithoutTheSelectedCircuitThePanelEndsAtOnce)
{
    m_room.m_nCurrentCircuit = 1;
    bool ran = false;
    const int result = Run([&](CKalkulackaPodlah&) {
        ran = true;
        return IDOK;
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(ran && result == IDOK);
}

// ---- manifold indices ----

class ManifoldDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTest::EnsureApplication();
        ScriptedAnswers::Reset();
        AppSettings::Get() = AppSettings();
        AppSettings::Get().SetStartValues(0xC0C0C0);
        AppSettings::Get().LoadCaptions();
    }
    // Deletes the rooms that Room() allocated; the dialog was only given a pointer to the list.
    void TearDown() override
    {
        for (CMistPodlahVytap* room : m_rooms)
            delete room;
        ScriptedAnswers::Reset();
    }

    // A floor room with circuits "<number>/A", "/B" ... on these manifolds, laid at 0.15 m.
    CMistPodlahVytap& Room(const char* number, std::initializer_list<int> manifolds)
    {
        auto* room = new CMistPodlahVytap;
        room->m_nFloorHeating = 1;
        room->m_strNumber = number;
        char letter = 'A';
        for (int manifold : manifolds)
        {
            auto* c = new CTopnyOkruh;
            c->m_strLabel = CString(number) + "/" + CString(std::string(1, letter++).c_str());
            c->m_nManifold = manifold;
            c->m_dSpacing = 0.15;
            c->m_dLoopLength = 50.0;
            room->m_floorCircuits.push_back(c);
        }
        m_rooms.push_back(room);
        return *room;
    }

    // Mode 11 is the one used here with floor circuits; WallModeTakesTheWallCircuits sets 19 for
    // wall circuits.
    int Run(const std::function<int(CIndexyRozdelovace&)>& action)
    {
        CIndexyRozdelovace dialog;
        dialog.m_nMode = 11;
        dialog.m_pRooms = &m_rooms;
        ScriptedAnswers::OnDialog(IDD_INDEXY_ROZDELOVACE, [&](CDialog&) { return action(dialog); });
        return int(dialog.DoModal());
    }

    // Imitates an in-place edit. A negative answer to the begin notification means the dialog
    // refuses the cell, so the text is left alone. Otherwise the text is set and the end
    // notification lets the dialog take the new label.
    static void EditCell(CIndexyRozdelovace& d, int row, int column, const char* text)
    {
        GridNotify notify;
        notify.hdr.hwndFrom = d.m_grid.GetSafeHwnd();
        notify.hdr.idFrom = IDC_IR_GRID;
        notify.iRow = row;
        notify.iColumn = column;
        notify.hdr.code = UINT(GVN_BEGINLABELEDIT);
        if (d.SendMessage(WM_NOTIFY, IDC_IR_GRID, reinterpret_cast<LPARAM>(&notify)) < 0)
            return;
        d.m_grid.SetItemText(row, column, text);
        notify.hdr.code = UINT(GVN_ENDLABELEDIT);
        d.SendMessage(WM_NOTIFY, IDC_IR_GRID, reinterpret_cast<LPARAM>(&notify));
    }

    // m_availableLabels lists the labels not placed on any manifold.
    static bool Offered(const CIndexyRozdelovace& d, const char* label)
    {
        for (INT_PTR i = 0; i < d.m_availableLabels.GetSize(); ++i)
            if (d.m_availableLabels[i] == label)
                return true;
        return false;
    }

    static void Ok(CIndexyRozdelovace& d)
    {
        UiTest::Click(d.GetDlgItem(IDOK));
        UiTest::ProcessEvents();
    }

    std::vector<CMistPodlahVytap*> m_rooms;
};

// Indices 2 and 5 are renumbered in their order: 2 becomes manifold "1" holding 1.01/B, and 5
// becomes "2" holding 1.01/A. 0 and −3 count as unassigned, so those labels stay on offer. The
// grid has a heading row and rows 1 to 12. OK stores the new numbers.
TEST_F(ManifoldDialogTest, ManifoldsAreRenumberedInTheirOrderAndStoredSo)
{
    CMistPodlahVytap& a = Room("1.01", {5, 2});
    CMistPodlahVytap& b = Room("1.02", {0, -3});
    const int result = Run([&](CIndexyRozdelovace& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "kalvenrod - okruhy rozdělovače");
        EXPECT_EQ(d.m_grid.GetColumnCount(), 3);
        EXPECT_EQ(d.m_grid.GetRowCount(), 13);
        EXPECT_EQ(d.m_grid.GetItemText(0, 0), "#");
        EXPECT_EQ(d.m_grid.GetItemText(12, 0), "12");
        EXPECT_EQ(d.m_grid.GetItemText(0, 1), "1");
        EXPECT_EQ(d.m_grid.GetItemText(1, 1), "1.01/B");
        EXPECT_EQ(d.m_grid.GetItemText(0, 2), "2");
        EXPECT_EQ(d.m_grid.GetItemText(1, 2), "1.01/A");
        EXPECT_FALSE(Offered(d, "1.01/A"));
        EXPECT_TRUE(Offered(d, "1.02/A"));
        EXPECT_TRUE(Offered(d, "1.02/B")); // its negative index became 0
        RenderPicture(d, "dialog-305-manifolds.png");
        Ok(d);
        return 99;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(a.m_floorCircuits[0]->m_nManifold, 2);
    EXPECT_EQ(a.m_floorCircuits[1]->m_nManifold, 1);
    EXPECT_EQ(b.m_floorCircuits[0]->m_nManifold, 0);
    EXPECT_EQ(b.m_floorCircuits[1]->m_nManifold, 0);
}

// With nothing assigned, one empty manifold "1" is shown. Choosing a label takes it off the offer,
// replacing it puts it back, and a text not on offer changes nothing. Next adds manifold "2", and
// the heading row refuses edits. In the end A is on 2, C on 1, and B on 0.
TEST_F(ManifoldDialogTest, ChoosingAndClearingCellsMovesLabelsAndNextAddsAManifold)
{
    CMistPodlahVytap& a = Room("2.01", {0, 0, 0});
    Run([&](CIndexyRozdelovace& d) {
        EXPECT_EQ(d.m_grid.GetColumnCount(), 2); // one empty manifold "1"
        EXPECT_EQ(d.m_grid.GetItemText(0, 1), "1");
        EditCell(d, 1, 1, "2.01/B");
        EXPECT_FALSE(Offered(d, "2.01/B"));
        EditCell(d, 1, 1, "2.01/C"); // replaced: B offered again
        EXPECT_TRUE(Offered(d, "2.01/B"));
        EXPECT_FALSE(Offered(d, "2.01/C"));
        EditCell(d, 2, 1, "nic takového"); // not offered: nothing else changes
        EXPECT_TRUE(Offered(d, "2.01/B"));
        EditCell(d, 2, 1, "");
        UiTest::Click(d.GetDlgItem(IDC_IR_NEXT));
        UiTest::ProcessEvents();
        EXPECT_EQ(d.m_grid.GetColumnCount(), 3);
        EXPECT_EQ(d.m_grid.GetItemText(0, 2), "2");
        EditCell(d, 1, 2, "2.01/A");
        EditCell(d, 0, 2, "2.01/B"); // the heading is not edited
        EXPECT_EQ(d.m_grid.GetItemText(0, 2), "2");
        Ok(d);
        return 99;
    });
    EXPECT_EQ(a.m_floorCircuits[0]->m_nManifold, 2);
    EXPECT_EQ(a.m_floorCircuits[1]->m_nManifold, 0);
    EXPECT_EQ(a.m_floorCircuits[2]->m_nManifold, 1);
}

// For three circuits, m_allLabels keeps 2 entries. The twin label gets manifold 0, and the unlaid
// circuit is neither offered nor placed.
TEST_F(ManifoldDialogTest, DuplicateLabelsAndUnlaidCircuits)
{
    CMistPodlahVytap& a = Room("3.01", {1});
    CMistPodlahVytap& twin = Room("3.01", {1}); // the same label again
    CMistPodlahVytap& unlaid = Room("3.02", {1});
    unlaid.m_floorCircuits[0]->m_dLoopLength = 0.0; // a spacing, no loop, no supply
    Run([&](CIndexyRozdelovace& d) {
        EXPECT_EQ(d.m_allLabels.GetSize(), 2);
        EXPECT_FALSE(Offered(d, "3.02/A"));
        Ok(d);
        return 99;
    });
    EXPECT_EQ(a.m_floorCircuits[0]->m_nManifold, 1);
    EXPECT_EQ(twin.m_floorCircuits[0]->m_nManifold, 0);
    EXPECT_EQ(unlaid.m_floorCircuits[0]->m_nManifold, 0);
}

// Thirteen circuits on manifold 3 become manifold "1". Its 12 rows hold A to L, M is the only
// label left on offer, and OK shows one box with the count. The 12th circuit is stored on 1 and
// the 13th on 0.
TEST_F(ManifoldDialogTest, AManifoldOfThirteenCircuitsIsToldAndItsThirteenthStaysOnOffer)
{
    CMistPodlahVytap& a = Room("4.01", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    Run([&](CIndexyRozdelovace& d) {
        EXPECT_EQ(d.m_grid.GetItemText(12, 1), "4.01/L");
        EXPECT_TRUE(Offered(d, "4.01/M"));
        EXPECT_EQ(d.m_availableLabels.GetSize(), 1);
        Ok(d);
        return 99;
    });
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Na rozdělovač '1' je navrženo připojit 13 okruhů!!");
    EXPECT_EQ(a.m_floorCircuits[11]->m_nManifold, 1);
    EXPECT_EQ(a.m_floorCircuits[12]->m_nManifold, 0);
}

TEST_F(ManifoldDialogTest, WallModeTakesTheWallCircuits)
{
    CMistPodlahVytap& a = Room("5.01", {0});
    a.m_nWallHeating = 1;
    auto* wall = new CTopnyOkruh;
    wall->m_strLabel = "5.01/W";
    wall->m_nManifold = 4;
    a.m_wallCircuits.push_back(wall);
    // Built here rather than by Run because mode 19 is needed. The wall circuit on 4 becomes
    // manifold 1, while the room's floor circuit is neither listed nor changed.
    CIndexyRozdelovace dialog;
    dialog.m_nMode = 19;
    dialog.m_pRooms = &m_rooms;
    ScriptedAnswers::OnDialog(IDD_INDEXY_ROZDELOVACE, [&](CDialog&) {
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 1), "5.01/W");
        EXPECT_EQ(dialog.m_allLabels.GetSize(), 1);
        Ok(dialog);
        return 99;
    });
    EXPECT_EQ(int(dialog.DoModal()), IDOK);
    EXPECT_EQ(wall->m_nManifold, 1);
    EXPECT_EQ(a.m_floorCircuits[0]->m_nManifold, 0);
}
} // namespace
