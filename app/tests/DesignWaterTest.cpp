// The water the floor and wall heating designs take, what a press says would help, and what a
// press repeats: each row of a table is a project taken through the program's commands off
// screen (the design dialogs driven by control id, typed keys, boxes answered), then checked in
// what the user sees and in the workbook as python3-xlrd reads it.

#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "XlrdSheet.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CNavrhStenovky.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "hydraulics/NumberReading.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const kNumber = kRoomNumberColumn;
using Grid = std::vector<std::vector<CString>>;


RowCells Circuit(const char* label, const char* occupiedArea, const char* edgeArea = "0")
{
    return FloorCircuitRow(label, occupiedArea, edgeArea);
}

// A circuit an earlier design laid at this spacing.
RowCells Designed(RowCells circuit, const char* spacing)
{
    circuit.push_back({"Rozteč Trubek", spacing});
    return circuit;
}

// A circuit whose supply pipe runs through other circuits.
RowCells Routed(const char* label, const char* occupiedArea, const char* route)
{
    RowCells row = Circuit(label, occupiedArea);
    row.push_back({"RETEZ_PRIVODU", route});
    return row;
}

// A room heated by its walls only, with one wall circuit of this area.
std::vector<RowCells> WallRoom(const char* number, const char* load, const char* area)
{
    return {{{kNumber, number},
             {"TYP_ZAZNAMU", "2"},
             {"NázevM", "Pokoj"},
             {"TeplotaM", "20"},
             {"ZtrátaM", load},
             {"ZTRATA_STEN", load}},
            {{kNumber, CString(number) + "/A"}, {"TYP_ZAZNAMU", "5"}, {"Pl_Okrajová", area}}};
}

void SetHeaderCell(const CString& project, const char* column, const char* value)
{
    CData data;
    ASSERT_TRUE(data.Open(project, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0));
    ASSERT_TRUE(data.SetStringValue(column, value, 0, 0));
    ASSERT_TRUE(data.Flush());
    data.Close();
}

// The cells where two grids differ, for the failure message.
std::string Differences(const Grid& a, const Grid& b)
{
    std::string text;
    for (size_t row = 0; row < std::min(a.size(), b.size()); ++row)
        for (size_t column = 0; column < std::min(a[row].size(), b[row].size()); ++column)
            if (a[row][column] != b[row][column])
                text += "(" + std::to_string(row + 1) + "," + std::to_string(column) + ") " + a[row][column].str()
                        + " / " + b[row][column].str() + "\n";
    if (a.size() != b.size())
        text += "rows " + std::to_string(a.size()) + " / " + std::to_string(b.size());
    return text;
}

// The wall registers' linear characteristic, W/m², at the wall's mean water excess over 20 °C.
double WallFlux(double supply, double ret)
{
    const double excess = (supply + ret) / 2.0 - 20.0;
    return excess < 0.1 ? 0.0 : 189.0 * (excess - 0.1) / (30.5 - 0.1);
}

class DesignWaterTest : public FloorProjectFixture
{
public:
    using FloorProjectFixture::Boxes;
    using FloorProjectFixture::DesignAgain;
    using FloorProjectFixture::Floor;
    using FloorProjectFixture::Press;
    using FloorProjectFixture::ShownBoxWith;
    using FloorProjectFixture::Stored;
    using FloorProjectFixture::StoredRow;
    using FloorProjectFixture::StartOnProject;
    void Run(UINT command) { Command(command); }
    const CString& Project() const { return m_project; }

    // The stored design pair of the floor, flow and return.
    std::pair<double, double> StoredPair() const { return StoredDesignPair(m_project); }

    // The flow and return of every stored floor circuit.
    std::vector<std::pair<std::string, std::pair<double, double>>> StoredCircuitWater() const
    {
        std::vector<std::pair<std::string, std::pair<double, double>>> water;
        for (const XlrdSheet::Row& row : Stored())
            if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
                water.push_back({XlrdSheet::Cell(row, kNumber),
                                 {StoredNumber(row, "Přívodní teplota"), StoredNumber(row, "Vratná teplota")}});
        return water;
    }
};

// ---------------------------------------------------------------------------------------
// The floor

struct FloorCase
{
    const char* name;
    const char* gradient; // the system's, "flow#return"
    std::vector<RowCells> rows;
    std::function<void(DesignWaterTest&)> run;
};

void PrintTo(const FloorCase& c, std::ostream* os)
{
    *os << c.name;
}

class FloorWater : public DesignWaterTest, public ::testing::WithParamInterface<FloorCase>
{
};

// An office over a shop: a glass front's edge zone, a shower room beyond what its floor
// carries, a storeroom, and a room kept warm.
std::vector<RowCells> OfficeOverShop(const char* warmRoomTemperature)
{
    return {FloorRoomRow("1.01", "Kancelář", "4200"), Circuit("1.01/A", "80", "6"),
            FloorRoomRow("1.02", "Obchod", "6000"),   Circuit("1.02/A", "60", "10"),
            FloorRoomRow("1.03", "Sprcha", "900", "24"), Circuit("1.03/A", "4"),
            FloorRoomRow("1.04", "Sklad", "300", "15"),  Circuit("1.04/A", "20"),
            FloorRoomRow("1.05", "Odpočívárna", "150", warmRoomTemperature), Circuit("1.05/A", "10")};
}

// The first press, its grid, then a press with the settings untouched, then the design saved,
// closed, opened and pressed again: the same circuits every time. A project that holds a design
// already asks for the settings at its first press too.
void SamePressSameDesign(DesignWaterTest& t, bool holdsDesign = false)
{
    Grid first, second, reopened;
    bool refused = false;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            if (holdsDesign)
                DesignWaterTest::DesignAgain(d);
            else
                DesignWaterTest::Press(d, IDC_NP_DESIGN);
            first = CellTexts(d.m_grid);
            ScriptedAnswers::ForgetShown();
            DesignWaterTest::DesignAgain(d);
            refused = !DesignWaterTest::Boxes().empty() && DesignWaterTest::ShownBoxWith("Teploty vody byly upraveny");
            second = CellTexts(d.m_grid);
            DesignWaterTest::Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            DesignWaterTest::DesignAgain(d);
            reopened = CellTexts(d.m_grid);
            return IDCANCEL;
        });
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(refused) << "the settings refused the pair the first press set";
    EXPECT_TRUE(second == first) << "a second press:\n" << Differences(second, first);
    EXPECT_TRUE(reopened == first) << "a press after opening again:\n" << Differences(reopened, first);
}

const FloorCase kFloorCases[] = {
    {"AFlowTypedAndConfirmedByEnterIsCheckedAtOK", "45#40", OfficeOverShop("20"),
     [](DesignWaterTest& t)
     {
         CString shownAfterEnter;
         bool stayedOpen = false;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignWaterTest::Press(d, IDC_NP_DESIGN);
                 ScriptedAnswers::ForgetShown();
                 ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                           [&](CDialog& settings)
                                           {
                                               UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_FLOW), "65");
                                               UiTest::PressKey(VK_RETURN);
                                               stayedOpen = settings.IsWindowVisible() != FALSE;
                                               settings.GetDlgItemText(IDC_NVP_FLOW, shownAfterEnter);
                                               if (stayedOpen)
                                                   DesignWaterTest::Press(settings, IDOK); // the corrected pair
                                               return IDCANCEL;
                                           });
                 DesignWaterTest::Press(d, IDC_NP_DESIGN);
                 DesignWaterTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         EXPECT_TRUE(stayedOpen) << "Enter took 65 °C without a word";
         EXPECT_EQ(shownAfterEnter, "60.0");
         EXPECT_TRUE(DesignWaterTest::ShownBoxWith("Teploty vody byly upraveny do mezí podlahového vytápění"));
         EXPECT_DOUBLE_EQ(t.StoredPair().first, 60.0);
         for (const auto& [label, water] : t.StoredCircuitWater())
             EXPECT_LE(water.first, 60.0) << label;
     }},
    {"TheFirstPressKeepsItsReturnAboveTheWarmestRoom", "35#28", OfficeOverShop("31.5"),
     [](DesignWaterTest& t)
     {
         SamePressSameDesign(t);
         const auto [flow, back] = t.StoredPair();
         EXPECT_LE(flow, 35.0);
         EXPECT_GE(back, 31.6 - 1e-9) << "the return of the first press's pair below the 31.5 °C room";
         for (const auto& [label, water] : t.StoredCircuitWater())
             EXPECT_LE(water.first, 35.0) << label;
     }},
    {"APressRepeatsOnALowSystem", "35#30", OfficeOverShop("20"), [](DesignWaterTest& t) { SamePressSameDesign(t); }},
    {"APressRepeatsWithLoadsBeyondTheFloorAndEdgeZones", "55#45", OfficeOverShop("20"),
     [](DesignWaterTest& t) { SamePressSameDesign(t); }},
    // An office of 120 m² laid in four loops of about 100 m.
    {"AnOfficeOfLongLoopsRepeatsOnALowSystem", "35#30",
     {FloorRoomRow("1.01", "Kancelář", "3600"), Circuit("1.01/A", "120"), FloorRoomRow("1.02", "Chodba", "600", "18"),
      Circuit("1.02/A", "25"), FloorRoomRow("1.03", "Koupelna", "500", "24"), Circuit("1.03/A", "6")},
     [](DesignWaterTest& t)
     {
         SamePressSameDesign(t);
         int loops = 0;
         for (const XlrdSheet::Row& row : t.Stored())
             if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4" && XlrdSheet::Cell(row, kNumber).rfind("1.01/", 0) == 0)
             {
                 ++loops;
                 EXPECT_NEAR(StoredNumber(row, "Délka Topení"), 100.0, 15.0) << XlrdSheet::Cell(row, kNumber);
             }
         EXPECT_EQ(loops, 4);
     }},
    {"ALightHouseRepeatsOnAWarmSystem", "55#45",
     {FloorRoomRow("1.01", "Obývák", "1200"), Circuit("1.01/A", "60", "4"), FloorRoomRow("1.02", "Ložnice", "500"),
      Circuit("1.02/A", "30"), FloorRoomRow("1.03", "Koupelna", "700", "24"), Circuit("1.03/A", "5"),
      FloorRoomRow("1.04", "Sklad", "100", "15"), Circuit("1.04/A", "12")},
     [](DesignWaterTest& t) { SamePressSameDesign(t); }},
    {"SupplyPipesThroughAHallRepeat", "35#30",
     {FloorRoomRow("1.01", "Chodba", "500", "18"), Circuit("1.01/A", "20"), FloorRoomRow("1.02", "Kancelář", "2600"),
      Routed("1.02/A", "55", "[1.01/A{L=12.0}]"), FloorRoomRow("1.03", "Pokoj", "900"),
      Routed("1.03/A", "18", "[1.01/A{L=9.0}]")},
     [](DesignWaterTest& t) { SamePressSameDesign(t); }},
    // An earlier design's pair too warm for a 33.1 °C room kept within a 0.9 K return margin:
    // the press leaves its circuit undesigned, and so does a press after the project was opened
    // again, with the design's own pair, not one the first design of a new project would find.
    {"ACircuitTheUsersPairCannotDesignStaysUndesignedAfterAReopen", "45#40",
     {FloorRoomRow("1.01", "Sušárna", "15", "33.1"), Designed(Circuit("1.01/A", "3"), "0.075")},
     [](DesignWaterTest& t)
     {
         AppSettings::Get().MinDifVratOdTi = 0.9;
         SamePressSameDesign(t, true);
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "Rozteč Trubek"), "0.0000");
     }},
    {"AFloorAtItsLimitIsNotToldWarmerWater", "45#40", OfficeOverShop("20"),
     [](DesignWaterTest& t)
     {
         std::vector<CString> boxes;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignWaterTest::Press(d, IDC_NP_DESIGN);
                 boxes = DesignWaterTest::Boxes();
                 DesignWaterTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         CString warning;
         for (const CString& box : boxes)
             if (box.Find("1.03/A") >= 0)
                 warning = box;
         ASSERT_FALSE(warning.IsEmpty()) << "the shower room of 225 W/m² is not named";
         EXPECT_LT(warning.Find("1.03/A: potřeboval by"), 0) << warning.str();
         const int at = warning.Find("1.03/A: ");
         ASSERT_GE(at, 0) << warning.str();
         const CString line = warning.Mid(at).SpanExcluding("\n");
         ASSERT_GE(line.Find("mezní povrchové teplot"), 0) << line.str();
         // It names what the design leaves missing, as the grid and the workbook hold it.
         const XlrdSheet::Row stored = t.StoredRow("1.03/A", "4");
         const int missingAt = line.Find("chybí ");
         ASSERT_GE(missingAt, 0) << line.str();
         const double missing = ReadNumber(line.Mid(missingAt + 6).SpanExcluding(" ;"));
         EXPECT_NEAR(missing, StoredNumber(stored, "Q_PODL_DIFF"), 0.05) << line.str();
         EXPECT_GT(missing, 0.0);
         // Where warmer water would bring the floor to its limit: what it gives at most and what
         // remains make the circuit's load, within the floor's limit by the standard (100 W/m²
         // at 24 °C, θF,max 33 °C, on 4 m²).
         if (line.Find("nejvýše ") >= 0)
         {
             const double given = ReadNumber(line.Mid(line.Find("nejvýše ") + 8).SpanExcluding(" "));
             const double remaining = ReadNumber(line.Mid(line.Find("zbývalo by ") + 11).SpanExcluding(" "));
             EXPECT_NEAR(given + remaining, StoredNumber(stored, "ZTRATA_PODL"), 1.0) << line.str();
             EXPECT_LE(given, 4.0 * 100.0 + 1.0) << line.str();
         }
     }},
};

TEST_P(FloorWater, Holds)
{
    StartOnProject(GetParam().rows);
    SetSystemGradient(Project(), GetParam().gradient);
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloorWater, ::testing::ValuesIn(kFloorCases),
                         [](const ::testing::TestParamInfo<FloorCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------
// The wall

struct WallCase
{
    const char* gradient; // the system's
    double supply, ret;   // what the wall design takes
    bool told;            // the lowering said
};

class WallWater : public DesignWaterTest, public ::testing::WithParamInterface<WallCase>
{
};

TEST_P(WallWater, TheWallIsDesignedWithinTheSystemsFlow)
{
    const WallCase& c = GetParam();
    const double load = 1500.0, area = 8.0;
    StartOnProject(WallRoom("1.01", "1500", "8"));
    SetSystemGradient(Project(), c.gradient);
    SetHeaderCell(Project(), "SIGMA_STENOVKY", "50.0#42.0");
    CString supply, back, flux, missing;
    std::vector<CString> atOpening;
    ScriptedAnswers::OnDialog(IDD_NAVRH_STENOVKY,
                              [&](CDialog& dialog)
                              {
                                  auto& wall = static_cast<CNavrhStenovky&>(dialog);
                                  atOpening = Boxes();
                                  Press(wall, IDC_WALL_RECALCULATE);
                                  wall.GetDlgItemText(IDC_WALL_SUPPLY, supply);
                                  wall.GetDlgItemText(IDC_WALL_RETURN, back);
                                  flux = wall.m_circuitGrid.GetItemText(1, 3);
                                  missing = wall.m_roomGrid.GetItemText(1, 10);
                                  Press(wall, IDC_WALL_DESIGN_OK);
                                  return IDCANCEL;
                              });
    Run(ID_WALL_DESIGN);
    EXPECT_EQ(supply, WriteNumber("%.1f", c.supply));
    EXPECT_EQ(back, WriteNumber("%.1f", c.ret));
    const double q = WallFlux(c.supply, c.ret);
    EXPECT_NEAR(ReadNumber(flux), q, 0.05) << flux.str();
    EXPECT_NEAR(ReadNumber(missing), load - q * area, 0.51) << missing.str();
    const bool told = std::any_of(atOpening.begin(), atOpening.end(),
                                  [](const CString& box) { return box.Find("Stěnové vytápění nemůže mít") >= 0; });
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(atOpening.size(), c.told ? 1u : 0u) << "said once";
    EXPECT_EQ(XlrdSheet::Cell(StoredHeader(Project()), "SIGMA_STENOVKY"),
              (WriteNumber("%.1f", c.supply) + "#" + WriteNumber("%.1f", c.ret)).str());
}

INSTANTIATE_TEST_SUITE_P(Systems, WallWater,
                         ::testing::Values(WallCase{"35#28", 35.0, 27.0, true}, WallCase{"40#30", 40.0, 32.0, true},
                                           WallCase{"55#45", 50.0, 42.0, false}),
                         [](const ::testing::TestParamInfo<WallCase>& info)
                         {
                             return "Under" + std::to_string(int(info.param.supply)) + "_"
                                    + std::string(info.param.gradient).substr(0, 2);
                         });
} // namespace
