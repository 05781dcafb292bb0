// The floor design press over rooms built in code: the sigma question, the critical circuit,
// the order of the rooms, splits by length and area, the load iteration's bound, throttling
// and circuits the calculation cannot design.

#include "FloorWallFixtures.h"

#include "floorwall/FloorDesign.h"
#include "testing/ScriptedAnswers.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace
{
class FloorDesignRun : public FloorCalculationTest
{
protected:
    void SetUp() override
    {
        FloorCalculationTest::SetUp();
        // Scripted answers are cleared before and after each test, so no queued answer or recorded
        // box carries over into another test.
        ScriptedAnswers::Reset();
        AppSettings& settings = AppSettings::Get();
        // Points the settings' path list at the build's binary directory, where the design run
        // looks for its files.
        settings.PathList = KALVENROD_BIN_DIR;
        // The loss and length limits are set so high that no circuit is refused or split unless a
        // test lowers them.
        settings.MaxTlakZtrata = 1e9;
        settings.MaxDelkaOkruhu = 1e6;
    }
    void TearDown() override
    {
        ScriptedAnswers::Reset();
        FloorCalculationTest::TearDown();
    }

    // A type A floor heating room at 20 °C with one circuit "<number>/A" over its areas.
    CMistPodlahVytap& AddRoom(const char* number, double load, double occupied, double edge = 0.0)
    {
        // The room's separate-edge flag is set only when both zones have area, which matches how
        // the division tells an edge zone laid apart from one that is not.
        auto room = MakeRoom();
        room->m_strNumber = number;
        room->m_strName = CString("Místnost ") + number;
        room->m_nFloorHeating = 1;
        room->m_dFloorLoad = load;
        CTopnyOkruh& c = Circuit(*room);
        c.m_strLabel = CString(number) + "/A";
        c.m_dOccupiedArea = occupied;
        c.m_dEdgeArea = edge;
        c.m_dTotalArea = occupied + edge;
        c.m_nSeparateEdgeZone = edge > 0.0 && occupied > 0.0 ? 1 : 0;
        // The design list takes ownership of the heap room. The reference returned stays valid as
        // more rooms are added, because only the vector of pointers grows.
        m_design.m_rooms.push_back(room.release());
        return *m_design.m_rooms.back();
    }
    // The run's critical circuit of the rooms added, their loads given to their circuits first.
    int FindCriticalCircuit()
    {
        // Spacings, route rooms, reset sums and distributed loads must all exist before the
        // critical circuit is searched for, because the search reads each circuit's load.
        m_design.m_calc.CollectPipeSpacings();
        m_design.CollectRouteRooms();
        m_design.ResetRoomSums();
        m_design.DistributeRoomLoads(1);
        return m_design.FindCriticalCircuit();
    }
    static std::vector<CString> Labels(const CMistPodlahVytap& room)
    {
        std::vector<CString> labels;
        for (const CTopnyOkruh* c : room.m_floorCircuits)
            labels.push_back(c->m_strLabel);
        return labels;
    }
    // The loop length the room's single circuit gets without limits.
    double UnlimitedLoopLength(const char* number, double load, double occupied, double edge)
    {
        // A separate design is used, and swapping the lists around AddRoom puts the new room into
        // the probe. The fixture's own rooms are left where they were, and the SetUp limits keep
        // the loop unsplit.
        FloorDesign probe;
        std::swap(probe.m_rooms, m_design.m_rooms);
        AddRoom(number, load, occupied, edge);
        std::swap(probe.m_rooms, m_design.m_rooms);
        EXPECT_EQ(probe.Design(), 0);
        return probe.m_rooms[0]->m_floorCircuits[0]->m_dLoopLength;
    }

    FloorDesign m_design;
};

// The question appears only when flow minus return is not 5 K. Both a 4 K and a 6 K spread produce
// text that reports the set value with one decimal.
TEST_F(FloorDesignRun, SigmaQuestionOnlyOffFiveKelvin)
{
    struct Case
    {
        double flow, ret;
        const char* expected;
    } cases[] = {
        {45.0, 40.0, ""},
        {45.0, 41.0, "není ani 5 °K\n (nyní je nastaven na 4.0 °K)"},
        {46.0, 40.0, "by neměl převyšovat 5 °K\n (nyní je nastaven na 6.0 °K)"},
    };
    for (const Case& c : cases)
    {
        AppSettings::Get().DesignFlowTemperature = c.flow;
        AppSettings::Get().DesignReturnTemperature = c.ret;
        const CString question = m_design.SigmaQuestion();
        if (*c.expected == 0)
            EXPECT_TRUE(question.IsEmpty());
        else
            EXPECT_NE(question.Find(c.expected), -1) << question.GetString();
    }
    // Once the project is designed, no question is asked whatever the spread.
    m_design.m_bDesigned = 1;
    EXPECT_TRUE(m_design.SigmaQuestion().IsEmpty());
}

TEST_F(FloorDesignRun, NoToTheQuestionTakesTheProjectsTemperatures)
{
    struct Case
    {
        const char* pair;
        double flow, ret;
    } cases[] = {{"45#40", 45.0, 40.0}, {"0#40", 50.0, 45.0}, {"45#30", 45.0, 40.0}, {"70#55", 60.0, 55.0}};
    for (const Case& c : cases)
    {
        AppSettings::Get().TemperaturePair = c.pair;
        AppSettings::Get().ZakladSigma = 5.0;
        m_design.ResetDesignTemperaturesFromPair();
        EXPECT_EQ(AppSettings::Get().DesignFlowTemperature, c.flow) << c.pair;
        EXPECT_EQ(AppSettings::Get().DesignReturnTemperature, c.ret) << c.pair;
    }
}

TEST_F(FloorDesignRun, NoLoadAnywhereEndsWithoutMessage)
{
    AddRoom("1", 0.0, 10.0);
    AddRoom("2", 0.0, 8.0);
    // With no load anywhere, Design returns 1 without an error or warning and leaves the project
    // undesigned.
    EXPECT_EQ(m_design.Design(), 1);
    EXPECT_TRUE(m_design.m_strError.IsEmpty());
    EXPECT_TRUE(m_design.WarningText().IsEmpty());
    EXPECT_EQ(m_design.m_bDesigned, 0);
}

TEST_F(FloorDesignRun, DesignedProjectHasThrottlingReserves)
{
    AddRoom("1", 1200.0, 14.0);
    AddRoom("2", 500.0, 9.0, 2.0);
    AddRoom("3", 700.0, 12.0);
    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    EXPECT_EQ(m_design.m_bDesigned, 1);
    EXPECT_EQ(m_design.m_nUserMode, 1);
    EXPECT_EQ(m_design.m_bUnsaved, 1);
    EXPECT_EQ(m_design.m_bNoLimitsRun, 0);
    double largest = 0.0;
    for (const CMistPodlahVytap* room : m_design.m_rooms)
        for (const CTopnyOkruh* c : room->m_floorCircuits)
        {
            EXPECT_GT(c->m_dSpacing, 0.0) << c->m_strLabel.GetString();
            EXPECT_GT(c->m_dLoopLength, 0.0);
            EXPECT_EQ(c->m_nDone, 0);
            largest = std::max(largest, c->m_dPressureLoss);
        }
    ASSERT_GT(largest, 0.0);
    // Each circuit's reserve is the largest loss of the project minus its own, so the critical
    // circuit has a reserve of 0.
    for (const CMistPodlahVytap* room : m_design.m_rooms)
        for (const CTopnyOkruh* c : room->m_floorCircuits)
            EXPECT_DOUBLE_EQ(c->m_dPressureReserve, largest - c->m_dPressureLoss);
    EXPECT_GT(m_design.m_dReferenceValue, 0.0);
    EXPECT_EQ(m_design.MaxPressureLoss(-2), largest);
}

TEST_F(FloorDesignRun, TheEarlierOfEqualHeatFluxesIsCritical)
{
    // The fluxes are 500/10 = 50, 800/16 = 50 and 300/10 = 30 W/m². The first of the two equal
    // 50s, room index 0 and circuit 0, is expected.
    AddRoom("1", 500.0, 10.0);
    AddRoom("2", 800.0, 16.0);
    AddRoom("3", 300.0, 10.0);
    ASSERT_EQ(FindCriticalCircuit(), 1);
    EXPECT_EQ(m_design.m_nCriticalRoom, 0);
    EXPECT_EQ(m_design.m_nCriticalCircuit, 0);
}

// A cold room of the highest heat flux needs a cooler flow than a warmer room of less: the
// warmer one is critical.
TEST_F(FloorDesignRun, TheCircuitThatNeedsTheWarmestFlowIsCritical)
{
    // Room 1 needs 90 W/m² at 10 °C, against room 2 with 80 W/m² at 20 °C. The test expects room
    // index 1.
    AddRoom("1", 900.0, 10.0).m_dRoomTemperature = 10.0;
    AddRoom("2", 1600.0, 20.0);
    AddRoom("3", 300.0, 10.0);
    ASSERT_EQ(FindCriticalCircuit(), 1);
    EXPECT_EQ(m_design.m_nCriticalRoom, 1);
    EXPECT_EQ(m_design.m_nCriticalCircuit, 0);
}

TEST_F(FloorDesignRun, RoomsCrossedByRoutesComeFirstAndUnknownRoomsAreDropped)
{
    CMistPodlahVytap& a = AddRoom("A", 900.0, 12.0);
    CMistPodlahVytap& b = AddRoom("B", 400.0, 10.0);
    CMistPodlahVytap& c = AddRoom("C", 400.0, 10.0);
    // A's supply chain passes room B and a room 9.99 that does not exist. B is placed before A, C
    // follows, and 9.99 gets no place.
    a.m_floorCircuits[0]->m_strSupplyChain = "[B/A{L=2.0}][9.99/A{L=1.0}]";
    m_design.CollectRouteRooms();
    EXPECT_EQ(m_design.m_routeRooms, (std::vector<CString>{"B", "A", "C"}));
    EXPECT_EQ(b.m_nRouteRoomIndex, 0);
    EXPECT_EQ(a.m_nRouteRoomIndex, 1);
    EXPECT_EQ(c.m_nRouteRoomIndex, 2);
    // FindRoom looks a room up by its route index, not by its place in m_rooms.
    EXPECT_EQ(m_design.FindRoom(0), &b);

    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    for (const CMistPodlahVytap* room : m_design.m_rooms)
        EXPECT_GT(room->m_floorCircuits[0]->m_dSpacing, 0.0) << room->m_strNumber.GetString();
    // B carries A's supply pipe: its foreign length and the heat it receives.
    EXPECT_DOUBLE_EQ(b.m_floorCircuits[0]->m_dForeignLength, 2.0);
    EXPECT_GT(b.m_dForeignPipeGain, 0.0);
}

TEST_F(FloorDesignRun, LongLoopSplitIntoThreeEqualCircuits)
{
    const double loop = UnlimitedLoopLength("1", 3000.0, 40.0, 0.0);
    ASSERT_GT(loop, 0.0);
    AddRoom("1", 3000.0, 40.0);
    // A limit of loop/2.5 lies between a third and a half of the unlimited loop. The test expects
    // three parts labelled A, B and C, each with a third of the area and the load.
    AppSettings::Get().MaxDelkaOkruhu = loop / 2.5;
    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    const CMistPodlahVytap& room = *m_design.m_rooms[0];
    ASSERT_EQ(Labels(room), (std::vector<CString>{"1/A", "1/B", "1/C"}));
    for (const CTopnyOkruh* c : room.m_floorCircuits)
    {
        EXPECT_NEAR(c->m_dOccupiedArea, 40.0 / 3.0, 1e-9);
        EXPECT_NEAR(c->m_dRequiredOutput, 1000.0, 1e-9);
        EXPECT_LE(c->m_dLoopLength, AppSettings::Get().MaxDelkaOkruhu);
    }
    EXPECT_EQ(room.m_nCircuitCount, 3);

    // The next press starts again from one circuit.
    m_design.MergeRoomCircuits();
    ASSERT_EQ(room.m_floorCircuits.size(), 1u);
    EXPECT_NEAR(room.m_floorCircuits[0]->m_dOccupiedArea, 40.0, 1e-9);
    EXPECT_EQ(room.m_floorCircuits[0]->m_dSpacing, 0.0);
}

TEST_F(FloorDesignRun, ARoomWhoseSplitFallsBelowTheSmallestAreaIsLeftWholeAndNamed)
{
    AddRoom("1", 2500.0, 30.0, 0.9);
    AddRoom("2", 600.0, 12.0);
    // A 5 m loop limit asks for so many parts that the shares, and the 0.9 m² edge zone above all,
    // fall below 0.5 m². The room is kept whole and undesigned, with all of its 2500 W uncovered.
    AppSettings::Get().MaxDelkaOkruhu = 5.0;
    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    EXPECT_TRUE(m_design.m_strError.IsEmpty());
    const CString warnings = m_design.WarningText();
    EXPECT_NE(warnings.Find("1: okruh překračuje nejvyšší délku nebo tlakovou ztrátu a při rozdělení do "), -1)
        << warnings.GetString();
    EXPECT_NE(warnings.Find("klesly pod 0.5 m2 (okrajová zóna 0.90 m2)"), -1) << warnings.GetString();
    const CTopnyOkruh& c = *m_design.m_rooms[0]->m_floorCircuits[0];
    EXPECT_EQ(m_design.m_rooms[0]->m_floorCircuits.size(), 1u);
    EXPECT_DOUBLE_EQ(c.m_dEdgeArea, 0.9);
    EXPECT_DOUBLE_EQ(c.m_dOccupiedArea, 30.0);
    EXPECT_DOUBLE_EQ(c.m_dTotalArea, 30.9);
    EXPECT_EQ(c.m_dSpacing, 0.0) << "left undesigned";
    EXPECT_NEAR(c.m_dOutputDifference, 2500.0, 1e-6) << "its whole load missing";
    // The other room is designed, divided within the same limits.
    for (const CTopnyOkruh* other : m_design.m_rooms[1]->m_floorCircuits)
        EXPECT_GT(other->m_dSpacing, 0.0) << other->m_strLabel.GetString();
}

// A room whose circuits no press can take (areas that are no number, below zero or beyond what a
// room holds, more circuits than letters, more foreign supply pipes than heating area) is left
// undesigned and named with its reason; the rooms beside it are designed with sound figures and
// the press succeeds, the first one and a later one alike.
TEST_F(FloorDesignRun, ARoomWhoseAreasNoPressTakesIsLeftAloneAndNamed)
{
    struct Case
    {
        const char* what;
        std::function<void(CMistPodlahVytap&)> spoil;
        const char* reason;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case spoils room 2 in one way and names the start of the warning text expected for it.
    const std::vector<Case> cases = {
        {"an area that is no number", [nan](CMistPodlahVytap& r) { r.m_floorCircuits[0]->m_dOccupiedArea = nan; },
         "2: plocha jejích okruhů je záporná, není platným číslem nebo přesahuje 10000 m2"},
        {"an infinite total", [](CMistPodlahVytap& r) {
             r.m_floorCircuits[0]->m_dTotalArea = std::numeric_limits<double>::infinity(); },
         "2: plocha jejích okruhů"},
        {"a negative edge zone", [](CMistPodlahVytap& r) { r.m_floorCircuits[0]->m_dEdgeArea = -3.0; },
         "2: plocha jejích okruhů"},
        {"more than a room holds", [](CMistPodlahVytap& r) {
             r.m_floorCircuits[0]->m_dOccupiedArea = r.m_floorCircuits[0]->m_dTotalArea = 12000.0; },
         "2: plocha jejích okruhů"},
        {"more circuits than letters",
         [](CMistPodlahVytap& r) {
             // Adds kMaxRoomCircuits copies to the existing circuit, which makes one more than the
             // limit. The letter cycles with k % 26 and the number keeps each label distinct.
             for (int k = 1; k <= FloorDesign::kMaxRoomCircuits; ++k)
             {
                 auto* c = new CTopnyOkruh(*r.m_floorCircuits[0]);
                 c->m_strLabel.Format("2/%c%d", 'A' + k % 26, k);
                 r.m_floorCircuits.push_back(c);
             }
             r.m_nCircuitCount = int(r.m_floorCircuits.size());
         },
         "2: má více okruhů, než pojme"},
        {"foreign supply pipes over more than its area",
         [this](CMistPodlahVytap&) { m_design.m_rooms[0]->m_floorCircuits[0]->m_strSupplyChain = "[2/A{L=400.0}]"; },
         "2: plocha přípojek přes okruh '2/A' je větší než jeho plocha pro vytápění"},
    };
    for (const Case& c : cases)
        for (int pressed = 0; pressed < 2; ++pressed)
        {
            // Each spoil is tried on a first press (m_bDesigned 0) and on a later one (1).
            SCOPED_TRACE(std::string(c.what) + (pressed ? ", a later press" : ", the first press"));
            // ClearData empties the design between runs, so each run starts with exactly three
            // rooms.
            m_design.ClearData();
            m_design.m_bDesigned = pressed;
            AddRoom("1", 1200.0, 12.0);
            CMistPodlahVytap& spoilt = AddRoom("2", 400.0, 10.0);
            AddRoom("3", 700.0, 9.0, 1.5);
            c.spoil(spoilt);
            // The circuit count and area are read before the design so the test can check that the
            // spoilt room is left as written. NaN never equals itself, so two NaNs count as kept.
            const size_t circuits = spoilt.m_floorCircuits.size();
            const double occupied = spoilt.m_floorCircuits[0]->m_dOccupiedArea;
            ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
            EXPECT_TRUE(m_design.m_strError.IsEmpty()) << m_design.m_strError.GetString();
            const CString warnings = m_design.WarningText();
            EXPECT_NE(warnings.Find(c.reason), -1) << warnings.GetString();
            EXPECT_EQ(spoilt.m_floorCircuits.size(), circuits) << "its circuits as the designer wrote them";
            const double kept = spoilt.m_floorCircuits[0]->m_dOccupiedArea;
            EXPECT_TRUE(kept == occupied || (std::isnan(kept) && std::isnan(occupied)));
            for (const CTopnyOkruh* left : spoilt.m_floorCircuits)
            {
                EXPECT_EQ(left->m_dSpacing, 0.0) << left->m_strLabel.GetString();
                EXPECT_EQ(left->m_dLoopLength, 0.0) << left->m_strLabel.GetString();
                EXPECT_EQ(left->m_dMassFlowKgPerS, 0.0) << left->m_strLabel.GetString();
            }
            for (size_t index : {size_t(0), size_t(2)})
                for (const CTopnyOkruh* other : m_design.m_rooms[index]->m_floorCircuits)
                {
                    EXPECT_GT(other->m_dSpacing, 0.0) << other->m_strLabel.GetString();
                    EXPECT_TRUE(std::isfinite(other->m_dPressureLoss) && std::isfinite(other->m_dPressureReserve)
                                && std::isfinite(other->m_dDeliveredOutput))
                        << other->m_strLabel.GetString();
                }
            double length = 0.0, massFlow = 0.0, pressureLoss = 0.0, heat = 0.0;
            // Manifold 1 sums must stay finite. A NaN or infinite area of the spoilt room must not
            // reach the sums or the design temperatures.
            m_design.SumRoomValues(1, length, massFlow, pressureLoss, heat);
            EXPECT_TRUE(std::isfinite(length) && std::isfinite(massFlow) && std::isfinite(pressureLoss)
                        && std::isfinite(heat));
            const AppSettings& settings = AppSettings::Get();
            EXPECT_TRUE(std::isfinite(settings.DesignFlowTemperature) && std::isfinite(settings.DesignReturnTemperature));
            // Recalculate must also succeed and must keep naming the spoilt room.
            EXPECT_EQ(m_design.Recalculate(), 0) << "Přepočítat: " << m_design.m_strError.GetString();
            EXPECT_NE(m_design.WarningText().Find(c.reason), -1);
        }
}

TEST_F(FloorDesignRun, SplitPartsCarryExactlyTheUndividedLoad)
{
    // The second room, designed last, is split after the loads were spread for the last time.
    auto firstRun = [this]() {
        AddRoom("1", 1500.0, 14.0);
        CMistPodlahVytap& edged = AddRoom("2", 1400.0, 24.0, 4.0);
        m_design.m_calc.CollectPipeSpacings();
        m_design.AssignPipes(1);
        m_design.ApplyDesignTemperatures();
        EXPECT_EQ(m_design.CheckForeignPipeAreas(), 0);
        m_design.CollectRouteRooms();
        m_design.ResetRoomSums();
        m_design.CollectForeignPipeGains();
        m_design.DistributeRoomLoads(1);
        EXPECT_EQ(m_design.RunDesign(), 0) << m_design.m_strError.GetString();
        return &edged;
    };
    const double loop = firstRun()->m_floorCircuits[0]->m_dLoopLength;
    ASSERT_GT(loop, 0.0);
    m_design.ClearData();
    // With the limit at two thirds of the unlimited loop, the edged room is expected in two parts.
    // Their required outputs must add up to 1400 W, and each part carries half of the 4 m² edge
    // zone.
    AppSettings::Get().MaxDelkaOkruhu = loop / 1.5;
    CMistPodlahVytap& edged = *firstRun();
    ASSERT_EQ(edged.m_floorCircuits.size(), 2u);
    EXPECT_EQ(m_design.m_bSplitHappened, 1);
    const double sum = edged.m_floorCircuits[0]->m_dRequiredOutput + edged.m_floorCircuits[1]->m_dRequiredOutput;
    EXPECT_NEAR(sum, 1400.0, 1e-9);
    EXPECT_DOUBLE_EQ(edged.m_floorCircuits[1]->m_dEdgeArea, 2.0);
}

TEST_F(FloorDesignRun, LoadThatNeverSettlesStopsAtTheBoundAndNamesTheRoom)
{
    AddRoom("1", 900.0, 12.0);
    CMistPodlahVytap& looping = AddRoom("2", 400.0, 10.0);
    looping.m_floorCircuits[0]->m_strSupplyChain = "[2/A{L=1.0}]"; // the room marks itself
    // A negative threshold makes every pass count as a change, so the load iteration only stops at
    // its bound. The room is then listed as unsettled and is still designed.
    AppSettings::Get().MinDifChybi = -1.0;                              // every pass counts as a change
    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    EXPECT_EQ(m_design.m_unsettledRooms, std::vector<CString>{"2"});
    EXPECT_NE(m_design.WarningText().Find("\n2"), -1);
    EXPECT_GT(looping.m_floorCircuits[0]->m_dSpacing, 0.0);
}

TEST_F(FloorDesignRun, UndesignableRoomIsNamedOnceAndTheOthersAreDesigned)
{
    AddRoom("1", 1200.0, 12.0);
    CMistPodlahVytap& bad = AddRoom("2", 400.0, 10.0);
    // A screed conductivity of 0 makes room 2's circuit undesignable. Its label must appear
    // exactly once in the warning.
    bad.m_dScreedConductivity = 0.0;
    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    ASSERT_EQ(m_design.m_undesigned.size(), 1u);
    EXPECT_EQ(m_design.m_undesigned[0], "2/A: tepelná vodivost roznášecí vrstvy není kladná");
    EXPECT_GT(m_design.m_rooms[0]->m_floorCircuits[0]->m_dSpacing, 0.0);
    EXPECT_EQ(bad.m_floorCircuits[0]->m_dSpacing, 0.0);
    const CString warning = m_design.WarningText();
    const int first = warning.Find("2/A");
    EXPECT_NE(first, -1);
    EXPECT_EQ(warning.Find("2/A", first + 1), -1);

    // The same fault in the room that needs the most of a first press: it is named and the
    // others are designed all the same.
    m_design.m_rooms[0]->m_dScreedConductivity = 0.0;
    bad.m_dScreedConductivity = 1.2;
    m_design.m_bDesigned = 0;
    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    ASSERT_EQ(m_design.m_undesigned.size(), 1u);
    EXPECT_EQ(m_design.m_undesigned[0], "1/A: tepelná vodivost roznášecí vrstvy není kladná");
    EXPECT_EQ(m_design.m_rooms[0]->m_floorCircuits[0]->m_dSpacing, 0.0);
    EXPECT_GT(bad.m_floorCircuits[0]->m_dSpacing, 0.0);
}

// A first press takes a pair the floor calculation settings take: the least spread, the return
// the margin above the warmest room a floor can serve (the flow raised for it within 60 °C), and
// designs every room that pair can serve, naming a room beyond it.
TEST_F(FloorDesignRun, AFirstPressTakesAPairTheSettingsTake)
{
    struct Case
    {
        const char* what;
        double flow, ret, margin;
        // Each pair is {room temperature, load}, and every room gets 10 m².
        std::vector<std::pair<double, double>> rooms; // θi and load on 10 m²
        double lowestReturn;                          // °C the pair's return keeps above
        int undesigned;                               // of the rooms, the last ones
        double highestFlow;                           // °C the pair's flow keeps below
    } cases[] = {
        {"a 30 °C room on 35/30", 35.0, 30.0, 0.1, {{23.0, 900.0}, {24.0, 400.0}, {30.0, 300.0}, {20.0, 100.0}}, 30.1,
         0, 35.0},
        {"a 33 °C room on 35/30", 35.0, 30.0, 0.1, {{20.0, 700.0}, {33.0, 250.0}}, 33.1, 0, 36.1},
        {"a 31.5 °C room under a 4.6 K margin", 35.0, 30.0, 4.6, {{20.0, 700.0}, {31.5, 200.0}}, 36.1, 0, 39.1},
        // Its floor may be no warmer than the room: no water gives anything there, and the room
        // raises nobody's water.
        {"a 35 °C room, its floor allowed no warmer, on 35/35", 35.0, 35.0, 0.1, {{20.0, 700.0}, {35.0, 150.0}}, 20.1, 1,
         35.0},
        {"a 58 °C room beyond any floor water", 45.0, 40.0, 0.1, {{20.0, 700.0}, {58.0, 150.0}}, 20.1, 1, 45.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The design list holds owning raw pointers, so the rooms are deleted here before the list
        // is cleared.
        for (CMistPodlahVytap* room : m_design.m_rooms)
            delete room;
        m_design.m_rooms.clear();
        m_design.m_bDesigned = 0;
        AppSettings& settings = AppSettings::Get();
        settings.DesignFlowTemperature = c.flow;
        settings.DesignReturnTemperature = c.ret;
        settings.MinDifVratOdTi = c.margin;
        for (size_t i = 0; i < c.rooms.size(); ++i)
            AddRoom(std::to_string(i + 1).c_str(), c.rooms[i].second, 10.0).m_dRoomTemperature = c.rooms[i].first;
        ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
        const double flow = settings.DesignFlowTemperature, back = settings.DesignReturnTemperature;
        // The spread never goes below the least spread the settings allow. The return and flow
        // must stay within the bounds given for the case.
        EXPECT_GE(flow - back, settings.MinimSigmaPodl - 1e-9) << flow << "/" << back;
        EXPECT_GE(back, c.lowestReturn - 1e-9) << flow << "/" << back;
        EXPECT_LE(flow, c.highestFlow + 1e-9) << flow << "/" << back;
        for (size_t i = 0; i < c.rooms.size(); ++i)
        {
            const CTopnyOkruh& circuit = *m_design.m_rooms[i]->m_floorCircuits[0];
            // The last `undesigned` rooms of the case are those expected to stay without a
            // spacing.
            const bool left = i + size_t(c.undesigned) >= c.rooms.size();
            EXPECT_EQ(circuit.m_dSpacing > 0.0, !left) << circuit.m_strLabel.GetString();
            if (!left)
            {
                EXPECT_GT(circuit.m_dSpread, 0.0) << circuit.m_strLabel.GetString();
                EXPECT_GT(circuit.m_dMassFlowKgPerS, 0.0) << circuit.m_strLabel.GetString();
            }
        }
        EXPECT_EQ(int(m_design.m_undesigned.size()), c.undesigned) << m_design.WarningText().GetString();
    }
    // The settings are a shared singleton, so the margin is set back to 0.1 for the tests that
    // follow.
    AppSettings::Get().MinDifVratOdTi = 0.1;
}

// A floor-heated room whose circuit has no area: its whole load stays missing and it is named; a
// room without floor heating keeps the floor it was given through a press.
TEST_F(FloorDesignRun, ACircuitWithoutAreaMissesItsWholeLoad)
{
    AddRoom("1", 800.0, 10.0);
    // Room 2 has a load but no area, so its whole 1596 W stays missing on the circuit and on the
    // room.
    AddRoom("2", 1596.0, 0.0).m_dRoomTemperature = 24.0;
    CMistPodlahVytap& radiators = AddRoom("3", 0.0, 0.0);
    radiators.m_nFloorHeating = 0;
    // This is the room's own occupied area, not a circuit's. A room without floor heating must
    // keep it through the press.
    radiators.m_dOccupiedArea = 5.0;
    ASSERT_EQ(m_design.Design(), 0) << m_design.m_strError.GetString();
    const CTopnyOkruh& circuit = *m_design.m_rooms[1]->m_floorCircuits[0];
    EXPECT_EQ(circuit.m_dSpacing, 0.0);
    EXPECT_EQ(circuit.m_dRequiredOutput, 1596.0);
    EXPECT_EQ(circuit.m_dOutputDifference, 1596.0);
    EXPECT_EQ(m_design.m_rooms[1]->m_dFloorDifference, 1596.0);
    ASSERT_EQ(m_design.m_undesigned.size(), 1u) << m_design.WarningText().GetString();
    EXPECT_EQ(m_design.m_undesigned[0].Find("2/A: "), 0) << m_design.m_undesigned[0].GetString();
    EXPECT_EQ(radiators.m_dOccupiedArea, 5.0);
}

TEST_F(FloorDesignRun, SumsOfAManifold)
{
    CMistPodlahVytap& a = AddRoom("1", 0.0, 10.0);
    CMistPodlahVytap& b = AddRoom("2", 0.0, 10.0);
    auto set = [](CTopnyOkruh& c, int manifold, double loop, double supply, double flow, double dp, double q,
                  double required, double uncovered) {
        c.m_nManifold = manifold;
        c.m_dLoopLength = loop;
        c.m_dOwnSupplyLength = supply;
        c.m_dMassFlowKgPerS = flow;
        c.m_dPressureLoss = dp;
        c.m_dHeatFlux = q;
        c.m_dRequiredOutput = required;
        c.m_dOutputDifference = uncovered;
    };
    set(*a.m_floorCircuits[0], 1, 60.0, 4.0, 0.02, 9000.0, 50.0, 600.0, 10.0);
    set(*b.m_floorCircuits[0], 1, 40.0, 2.0, 0.01, 12000.0, 40.0, 400.0, -5.0);
    double length, flow, dp, heat;
    // Length adds loop and supply, 60 + 4 + 40 + 2 = 106. Flows add up to 0.03, and the loss is
    // the largest, not the sum.
    m_design.SumRoomValues(1, length, flow, dp, heat);
    EXPECT_DOUBLE_EQ(length, 106.0);
    EXPECT_DOUBLE_EQ(flow, 0.03);
    EXPECT_DOUBLE_EQ(dp, 12000.0);
    // Heat counts required minus uncovered output, 600 − 10 = 590 and 400 + 5 = 405, plus flux ×
    // own supply × 0.135 for each circuit.
    EXPECT_DOUBLE_EQ(heat, 590.0 + 50.0 * 4.0 * 0.135 + 405.0 + 40.0 * 2.0 * 0.135);
    // Manifolds 0 and 2 have no circuits, so every sum comes back 0.
    for (int manifold : {0, 2})
    {
        m_design.SumRoomValues(manifold, length, flow, dp, heat);
        EXPECT_EQ(length + flow + dp + heat, 0.0);
    }
}
} // namespace
