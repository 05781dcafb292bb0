// The floor design's press settles each room on its own: a room whose loop must be divided into
// circuits keeps each part's edge zone at the smallest area or is left alone and named, a raise
// of the floor's water is named with the room that asked for it, and a short circuit at the
// source's flow takes a smaller spread within the settings before a shortfall is named. Each row
// is a project taken through the program's commands off screen (the press, "Dle uživatele",
// save, close, open again, press), read back as python3-xlrd reads the workbook and checked
// against the test's own reading of EN 1264.

#include "FloorDesignChecks.h"
#include "FloorPhysicsModel.h"
#include "FloorProjectFixture.h"
#include "XlrdSheet.h"

#include "common/AppSettings.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/NumberReading.h"
#include "testing/ScriptedAnswers.h"

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kNumber = kRoomNumberColumn;

const char* Kept(const std::string& text)
{
    static std::deque<std::string> texts;
    return texts.emplace_back(text).c_str();
}

class FloorRoomByRoomTest : public FloorProjectFixture
{
public:
    const CString& Project() const { return m_project; }

    // What one press showed.
    struct PressShown
    {
        std::vector<CString> boxes;
        bool recalculateShown = false;
    };

    // The first press (a project without a design of its own: the system's flow and the basic
    // spread, no question), saved and closed; the project opened again, "Dle uživatele" with the
    // settings as they are, saved and closed; opened again and pressed once more, saved. What
    // each press showed.
    std::vector<PressShown> DesignThreeTimes()
    {
        std::vector<PressShown> presses;
        auto once = [&](const std::function<void(CNavrhPodlahovky&)>& press) {
            Floor(
                [&](CNavrhPodlahovky& d)
                {
                    ScriptedAnswers::ForgetShown();
                    press(d);
                    PressShown shown;
                    shown.boxes = Boxes();
                    CWnd* recalculate = d.GetDlgItem(IDC_NP_RECALCULATE);
                    shown.recalculateShown = recalculate && recalculate->IsWindowVisible();
                    presses.push_back(shown);
                    FloorProjectFixture::Press(d, IDC_NP_SAVE);
                    return IDOK;
                });
            m_stored.push_back(Stored());
        };
        once([](CNavrhPodlahovky& d) { FloorProjectFixture::Press(d, IDC_NP_DESIGN); });
        once([](CNavrhPodlahovky& d) { DesignAgain(d); });
        once([](CNavrhPodlahovky& d) { DesignAgain(d); });
        return presses;
    }

    // The stored rows after each press.
    std::vector<std::vector<XlrdSheet::Row>> m_stored;
};

// A room of the project: its number, temperature, load, occupied zone and edge zone.
struct RoomCase
{
    const char* number;
    const char* temperature;
    const char* load;
    const char* occupied;
    const char* edge = "0";
    const char* covering = "";
};

std::vector<RowCells> RowsOf(const std::vector<RoomCase>& rooms)
{
    std::vector<RowCells> rows;
    for (const RoomCase& r : rooms)
    {
        rows.push_back(FloorRoomRow(r.number, Kept(std::string("Místnost ") + r.number), r.load, r.temperature,
                                    r.covering));
        rows.push_back(FloorCircuitRow(Kept(std::string(r.number) + "/A"), r.occupied, r.edge));
    }
    return rows;
}

// The stored floor circuits of a room.
std::vector<XlrdSheet::Row> CircuitsOf(const std::vector<XlrdSheet::Row>& stored, const std::string& room)
{
    std::vector<XlrdSheet::Row> circuits;
    for (const XlrdSheet::Row& row : stored)
        if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4" && XlrdSheet::Cell(row, kNumber).rfind(room + "/", 0) == 0)
            circuits.push_back(row);
    return circuits;
}

bool AnyBoxWith(const std::vector<CString>& boxes, const char* part)
{
    for (const CString& box : boxes)
        if (box.Find(part) >= 0)
            return true;
    return false;
}

std::string AllBoxes(const std::vector<CString>& boxes)
{
    std::string text;
    for (const CString& box : boxes)
        text += box.str() + "\n---\n";
    return text;
}

// Every room is designed in its circuits: each has a spacing, each part keeps at least 0.5 m² of
// each zone it heats, the parts together hold the room's areas, and no loop is longer than the
// settings allow.
void ExpectRoomDesignedWithinTheSmallestArea(const std::vector<XlrdSheet::Row>& stored, const RoomCase& room)
{
    const std::vector<XlrdSheet::Row> circuits = CircuitsOf(stored, room.number);
    ASSERT_FALSE(circuits.empty()) << room.number;
    double edge = 0.0, occupied = 0.0;
    for (const XlrdSheet::Row& c : circuits)
    {
        const std::string label = XlrdSheet::Cell(c, kNumber);
        EXPECT_GT(StoredNumber(c, "Rozteč Trubek"), 0.0) << label << " designed";
        const double e = StoredNumber(c, "Pl_Okrajová"), o = StoredNumber(c, "Pl_Využitá");
        EXPECT_TRUE(e == 0.0 || e >= 0.5 - 1e-9) << label << " edge zone " << e;
        EXPECT_GE(o + e, 0.5 - 1e-9) << label;
        EXPECT_LE(StoredNumber(c, "Délka Topení"), AppSettings::Get().MaxDelkaOkruhu + 1e-9) << label;
        edge += e;
        occupied += o;
    }
    EXPECT_NEAR(edge, ReadNumber(room.edge), 0.05 * double(circuits.size())) << room.number;
    EXPECT_NEAR(occupied, ReadNumber(room.occupied), 0.05 * double(circuits.size())) << room.number;
}

// The room's circuits are left undesigned: no spacing, their whole load missing.
void ExpectRoomLeft(const std::vector<XlrdSheet::Row>& stored, const RoomCase& room)
{
    const std::vector<XlrdSheet::Row> circuits = CircuitsOf(stored, room.number);
    ASSERT_FALSE(circuits.empty()) << room.number;
    double missing = 0.0;
    for (const XlrdSheet::Row& c : circuits)
    {
        EXPECT_FALSE(StoredNumber(c, "Rozteč Trubek") > 0.0) << XlrdSheet::Cell(c, kNumber) << " left undesigned";
        missing += StoredNumber(c, "Q_PODL_DIFF");
    }
    EXPECT_NEAR(missing, ReadNumber(room.load), 0.5) << room.number << ": its whole load missing";
}

struct Case
{
    const char* name;
    const char* gradient; // the system's and the floor's, "flow#return"
    double maxLength;     // m of a circuit's loop
    std::vector<RoomCase> rooms;
    std::function<void(FloorRoomByRoomTest&, const std::vector<FloorRoomByRoomTest::PressShown>&)> check;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class FloorRoomByRoom : public FloorRoomByRoomTest, public ::testing::WithParamInterface<Case>
{
};

// Whatever the press, no room's areas stop it: none of the old stop's words, "Přepočítat" offered.
void ExpectNoRoomStopsThePress(const std::vector<FloorRoomByRoomTest::PressShown>& presses)
{
    for (const FloorRoomByRoomTest::PressShown& p : presses)
    {
        EXPECT_FALSE(AnyBoxWith(p.boxes, "rozdělení ploch je nyní na uživateli")) << AllBoxes(p.boxes);
        EXPECT_TRUE(p.recalculateShown) << "Přepočítat offered after the press";
    }
}

// Rooms whose loops are divided into circuits, each part keeping its edge zone: all designed.
std::function<void(FloorRoomByRoomTest&, const std::vector<FloorRoomByRoomTest::PressShown>&)> AllDesigned()
{
    return [](FloorRoomByRoomTest& t, const std::vector<FloorRoomByRoomTest::PressShown>& presses)
    {
        ExpectNoRoomStopsThePress(presses);
        const std::vector<RoomCase>& rooms = ::testing::WithParamInterface<Case>::GetParam().rooms;
        for (const std::vector<XlrdSheet::Row>& stored : t.m_stored)
        {
            for (const RoomCase& room : rooms)
                ExpectRoomDesignedWithinTheSmallestArea(stored, room);
            ExpectBuildableCircuits(stored);
        }
        // The first room's loop was divided into more circuits than its edge zone has halves of a m².
        const RoomCase& first = rooms.front();
        EXPECT_GT(double(CircuitsOf(t.m_stored.back(), first.number).size()), ReadNumber(first.edge) / 0.5)
            << "the edge zone on fewer circuits than the room has";
    };
}

// The first room cannot be divided within the smallest area: it alone is left and named by its
// number with the limit; the others are designed.
std::function<void(FloorRoomByRoomTest&, const std::vector<FloorRoomByRoomTest::PressShown>&)> FirstLeftOthersDesigned()
{
    return [](FloorRoomByRoomTest& t, const std::vector<FloorRoomByRoomTest::PressShown>& presses)
    {
        ExpectNoRoomStopsThePress(presses);
        const std::vector<RoomCase>& rooms = ::testing::WithParamInterface<Case>::GetParam().rooms;
        for (size_t i = 0; i < presses.size(); ++i)
        {
            bool named = false;
            for (const CString& box : presses[i].boxes)
                named = named || (box.Find(CString(rooms.front().number) + ":") >= 0 && box.Find("0.5 m2") >= 0);
            EXPECT_TRUE(named) << "press " << i << ": " << AllBoxes(presses[i].boxes);
            ExpectRoomLeft(t.m_stored[i], rooms.front());
            for (size_t r = 1; r < rooms.size(); ++r)
                ExpectRoomDesignedWithinTheSmallestArea(t.m_stored[i], rooms[r]);
        }
    };
}

// A 20 °C clubroom of 30 m² under parquet (R 0.1) whose load at 0.075 m needs a spread of about
// 4 K under a 40 °C flow: more than the basic 5 K gives, less than the least 3 K does, within the
// floor's surface limit.
const char* ClubroomLoad()
{
    const FloorPhysics::Curve curve = FloorPhysics::TypeA(TestRoomFloor(0.1), TestPipe(), 0.075, 9.0);
    const double most = std::min(curve.limitFlux, FloorPhysics::FluxOfSurfaceExcess(9.0)) / curve.kh;
    const double difference = std::min(FloorPhysics::LogMean(40.0, 36.0, 20.0), 0.99 * most);
    return Kept(std::to_string(int(std::floor(curve.kh * difference * 30.0))));
}

// The design's stored pair.
std::pair<double, double> Pair(FloorRoomByRoomTest& t)
{
    return StoredDesignPair(t.Project());
}

const Case kCases[] = {
    // A living room of 52 m² with a 2.5 m² edge zone beside a bathroom and a bedroom on 40/35:
    // its loop needs more circuits than its edge zone has halves of a m².
    {"ALivingRoomWithASmallEdgeZoneIsDividedBesideItsNeighbours", "40#35", 40.0,
     {{"1.01", "20", "3000", "52", "2.5"}, {"1.02", "24", "800", "6"}, {"1.03", "20", "900", "14"}},
     AllDesigned()},
    {"ARoomOf38And2OnAHeatPumpIsDivided", "35#28", 35.0,
     {{"1.01", "20", "2100", "38", "2"}, {"1.02", "20", "600", "10"}}, AllDesigned()},
    {"ARoomOf30And1OnRadiatorWaterIsDivided", "55#45", 40.0,
     {{"1.01", "20", "2000", "30", "1"}, {"1.02", "20", "600", "10"}}, AllDesigned()},
    // An edge zone of 0.4 m²: no circuit of a division keeps 0.5 m² of it.
    {"ARoomWhoseEdgeZoneCannotBeDividedIsLeftAlone", "40#35", 40.0,
     {{"1.01", "20", "3000", "52", "0.4"}, {"1.02", "24", "800", "6"}, {"1.03", "20", "900", "14"}},
     FirstLeftOthersDesigned()},
    // A 33 °C room among 20 °C rooms at 35/28: its return keeps its margin only with the flow at
    // 36.1 °C. The press names the raise, the room and both flows.
    {"AWarmRoomsRaiseOfTheFlowIsNamed", "35#28", 160.0,
     {{"1.01", "20", "900", "12"}, {"1.02", "33", "300", "10"}},
     [](FloorRoomByRoomTest& t, const std::vector<FloorRoomByRoomTest::PressShown>& presses)
     {
         EXPECT_TRUE(AnyBoxWith(presses.front().boxes, "z 35.0 °C na 36.1 °C")) << AllBoxes(presses.front().boxes);
         EXPECT_TRUE(AnyBoxWith(presses.front().boxes, "'1.02' (33.0 °C)")) << AllBoxes(presses.front().boxes);
         EXPECT_NEAR(Pair(t).first, 36.1, 1e-9);
         EXPECT_NEAR(Pair(t).second, 33.1, 1e-9);
     }},
    // A 34.95 °C room: its floor may be no warmer than 35 °C, so that no water with its return
    // above the room gives anything. It is left undesigned and named, and raises nobody's water.
    {"ARoomNoWaterServesRaisesNothing", "35#28", 160.0,
     {{"1.01", "20", "900", "12"}, {"1.02", "34.95", "100", "10"}},
     [](FloorRoomByRoomTest& t, const std::vector<FloorRoomByRoomTest::PressShown>& presses)
     {
         for (const FloorRoomByRoomTest::PressShown& p : presses)
         {
             EXPECT_FALSE(AnyBoxWith(p.boxes, "zvýšena")) << AllBoxes(p.boxes);
             EXPECT_TRUE(AnyBoxWith(p.boxes, "1.02/A:")) << AllBoxes(p.boxes);
         }
         EXPECT_LE(Pair(t).first, 35.0 + 1e-9) << "no warmer than the source";
         for (const XlrdSheet::Row& c : CircuitsOf(t.m_stored.back(), "1.01"))
         {
             EXPECT_GT(StoredNumber(c, "Rozteč Trubek"), 0.0);
             EXPECT_LE(StoredNumber(c, "Přívodní teplota"), 35.0);
         }
     }},
    // The clubroom at the source's 40 °C, the basic spread 5 K: it takes the spread that covers it
    // (down to 3 K) before a shortfall is named, its mass flow by its own spread.
    {"AShortRoomAtTheSourcesFlowTakesASmallerSpread", "40#33", 160.0,
     {{"1.01", "20", ClubroomLoad(), "30", "0", "0.1"}, {"1.02", "20", "600", "12"}},
     [](FloorRoomByRoomTest& t, const std::vector<FloorRoomByRoomTest::PressShown>& presses)
     {
         for (const FloorRoomByRoomTest::PressShown& p : presses)
             EXPECT_FALSE(AnyBoxWith(p.boxes, "1.01/")) << AllBoxes(p.boxes);
         EXPECT_NEAR(Pair(t).first, 40.0, 1e-9);
         for (const std::vector<XlrdSheet::Row>& stored : t.m_stored)
         {
             ExpectBuildableCircuits(stored);
             const std::vector<XlrdSheet::Row> circuits = CircuitsOf(stored, "1.01");
             ASSERT_FALSE(circuits.empty());
             for (const XlrdSheet::Row& c : circuits)
             {
                 const std::string label = XlrdSheet::Cell(c, kNumber);
                 const double spread = StoredNumber(c, "SIGMA_OKR");
                 EXPECT_LE(StoredNumber(c, "Q_PODL_DIFF"), 0.5) << label << " covered";
                 EXPECT_NEAR(StoredNumber(c, "Přívodní teplota"), 40.0, 1e-9) << label;
                 EXPECT_GE(spread, 3.0 - 0.05) << label;
                 EXPECT_LT(spread, 5.0 - 0.05) << label << " narrower than the basic spread";
                 // The water that carries what the floor gives up and down at its own spread.
                 FloorPhysics::WaterOfCircuit water;
                 water.flux = StoredNumber(c, "HustotaTepToku");
                 water.output = StoredNumber(c, "ZTRATA_PODL") - StoredNumber(c, "Q_PODL_DIFF");
                 water.upward = 0.045 / 1.2 + 0.1 + 1.0 / 10.8;
                 water.downward = 0.55 + 0.25 + 0.01 + 0.17; // the room reader's layers below
                 water.belowDifference = 20.0 - StoredNumber(c, "Tepl_Podlahy");
                 water.spread = spread;
                 EXPECT_NEAR(StoredNumber(c, "Hmot_Průtok"), water.MassFlow(), 6e-5 + 0.02 * water.MassFlow()) << label;
             }
         }
     }},
};

TEST_P(FloorRoomByRoom, Holds)
{
    StartOnProject(RowsOf(GetParam().rooms));
    SetSystemGradient(Project(), GetParam().gradient);
    AppSettings::Get().MaxDelkaOkruhu = GetParam().maxLength;
    const std::vector<FloorRoomByRoomTest::PressShown> presses = DesignThreeTimes();
    ASSERT_EQ(m_stored.size(), 3u);
    GetParam().check(*this, presses);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloorRoomByRoom, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
