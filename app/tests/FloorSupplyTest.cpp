// The floor design within what the heating system supplies: each row of the table is a project
// taken through the floor design command off screen (the dialogs driven by control id, boxes
// answered), checked in what the user sees, in the printed report and in the workbook as
// python3-xlrd reads it.

#include "DesignerRoad.h"
#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"
#include "XlrdSheet.h"

#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CCSN_EN_1264.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr int kLabel = 0, kMissing = 10;
const char* const kNumber = kRoomNumberColumn;

class FloorSupplyTest;

struct Case
{
    const char* name;
    const char* gradient; // the project's system gradient, "flow#return"
    std::vector<RowCells> rows;
    std::function<void(FloorSupplyTest&)> run;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name << " " << c.gradient;
}


RowCells Circuit(const char* label, const char* occupiedArea)
{
    return {{kNumber, label}, {"TYP_ZAZNAMU", "4"}, {"Format", "000000|f9f0b0||1"}, {"Pl_Využitá", occupiedArea}};
}

RowCells EdgeCircuit(const char* label, const char* edgeArea, const char* occupiedArea)
{
    RowCells cells = Circuit(label, occupiedArea);
    cells.emplace_back("Pl_Okrajová", edgeArea);
    return cells;
}

// Flats on a heat pump: a living room, a bathroom, a hall and a bedroom.
std::vector<RowCells> Flat()
{
    return {FloorRoomRow("1.01", "Obývák", "1600"),         Circuit("1.01/A", "20"), FloorRoomRow("1.02", "Koupelna", "500", "24"),
            Circuit("1.02/A", "8"),                 FloorRoomRow("1.03", "Chodba", "300", "15"), Circuit("1.03/A", "10"),
            FloorRoomRow("1.04", "Ložnice", "700"),         Circuit("1.04/A", "14")};
}

// A 24 °C room under a covering of 0.15 m²K/W that asks 100 W/m², beside a living room.
std::vector<RowCells> CarpetedBathroom()
{
    return {FloorRoomRow("1.01", "Koupelna", "800", "24", "0.15"), Circuit("1.01/A", "8"), FloorRoomRow("1.02", "Obývák", "1200"),
            Circuit("1.02/A", "20")};
}

// A room's own layers as an older program stored them, with no build-up of the list.
const std::vector<std::pair<const char*, const char*>> kOwnLayers = {
    {"R krytiny", "0.1"}, {"TLOUST_ROZ", "65"}, {"VODIV_ROZN", "1.6"}, {"R izolace", "1.2"}, {"TLOUST_IZO", "50"},
    {"R stropu", "0.3"}};

RowCells RoomOfItsOwnLayers()
{
    RowCells cells = FloorRoomRow("1.01", "Pokoj", "1400");
    for (const auto& [column, value] : kOwnLayers)
        cells.emplace_back(column, value);
    return cells;
}

class FloorSupplyTest : public FloorProjectFixture, public ::testing::WithParamInterface<Case>
{
public:
    using FloorProjectFixture::Floor;
    using FloorProjectFixture::m_project;
    using FloorProjectFixture::FolderPath;
    CWnd& Frame() { return *m_frame; }

    // The first design press, stored; the boxes it showed.
    std::vector<CString> DesignAndSave()
    {
        std::vector<CString> boxes;
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                ScriptedAnswers::ForgetShown();
                Press(d, IDC_NP_DESIGN);
                boxes = Boxes();
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        return boxes;
    }
    // The flow of the design's own pair in the header.
    double StoredDesignFlow() const
    {
        const std::string pair = XlrdSheet::Cell(StoredHeader(m_project), "SIGMA_PODLAHY");
        EXPECT_NE(pair.find('#'), std::string::npos) << pair;
        return pair.empty() ? 0.0 : std::stod(pair.substr(0, pair.find('#')));
    }
    // Every stored circuit's flow is at most the flow, and the design's own pair too.
    void ExpectFlowsAtMost(double flow) const
    {
        EXPECT_LE(StoredDesignFlow(), flow + 1e-9) << "the design's pair";
        for (const XlrdSheet::Row& row : Stored())
            if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
                EXPECT_LE(StoredNumber(row, "Přívodní teplota"), flow + 1e-9) << XlrdSheet::Cell(row, kNumber);
    }

protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        StartOnProject(GetParam().rows);
        SetSystemGradient(m_project, GetParam().gradient);
    }
};

TEST_P(FloorSupplyTest, ThroughTheFloorDesignCommand)
{
    GetParam().run(*this);
}

// The text of a box that holds this part, empty when none does.
CString BoxWith(const std::vector<CString>& boxes, const char* part)
{
    for (const CString& box : boxes)
        if (box.Find(part) >= 0)
            return box;
    return CString();
}

// A heat pump's flow carries the flats: every circuit within it, each buildable, and a room
// its flow cannot cover shows what it lacks and is named with the flow it would need.
void DesignedWithinTheSystemsFlow(FloorSupplyTest& t, double systemFlow)
{
    const std::vector<CString> boxes = t.DesignAndSave();
    t.ExpectFlowsAtMost(systemFlow);
    EXPECT_GE(ExpectBuildableCircuits(t.Stored()).size(), 4u) << "some split by their length";
    for (const char* label : {"1.01/A", "1.02/A", "1.03/A", "1.04/A"})
    {
        const double missing = StoredNumber(t.StoredRow(label, "4"), "Q_PODL_DIFF");
        if (missing > 1.0)
            EXPECT_FALSE(BoxWith(boxes, (CString(label) + ": potřeboval by přívodní teplotu").GetString()).IsEmpty())
                << label << " lacks " << missing << " W and is named";
    }
}

// The carpeted bathroom designed and stored within the flow, at the tightest spacing, every
// circuit buildable; its stored row, and the boxes of the press.
XlrdSheet::Row DesignedBathroom(FloorSupplyTest& t, double flow, std::vector<CString>& boxes)
{
    boxes = t.DesignAndSave();
    t.ExpectFlowsAtMost(flow);
    EXPECT_GE(ExpectBuildableCircuits(t.Stored()).size(), 2u);
    const XlrdSheet::Row bathroom = t.StoredRow("1.01/A", "4");
    EXPECT_EQ(XlrdSheet::Cell(bathroom, "Rozteč Trubek"), "0.0750");
    return bathroom;
}

// What the design left in a circuit with an edge zone, and what EN 1264 gives its edge zone: KH
// of the edge zone's own spacing, 0.075 m, with the circuit's water, within its limit curve at
// θF,max = θi + 15 K and the mean surface limit of the same 15 K.
struct EdgeZoneSeen
{
    double roomTemperature = 0.0, occupiedArea = 0.0, edgeArea = 0.0, load = 0.0, missing = 0.0;
    double occupiedFlux = 0.0, difference = 0.0, edgeFlux = 0.0, surface = 0.0;
    double edgeCoefficient = 0.0, edgeLimit = 0.0;
};

EdgeZoneSeen SeenEdgeZone(const CNavrhPodlahovky& d, const char* label)
{
    EdgeZoneSeen seen;
    for (const CMistPodlahVytap* room : d.m_design.m_rooms)
        for (const CTopnyOkruh* c : room ? room->m_floorCircuits : std::vector<CTopnyOkruh*>())
            if (c && c->m_strLabel == label)
            {
                const double ti = room->m_dRoomTemperature;
                const double excess = std::min(15.0, 35.0 - ti);
                const CCSN_EN_1264 calculation;
                const CCSN_EN_1264::Characteristic edge = calculation.CandidateCharacteristic(
                    *room, *c->m_pPipe, room->m_nSystemType, 0.075, std::pow(excess / 9.0, 1.1),
                    CCSN_EN_1264::LimitHeatFlux(ti, ti + excess), true);
                seen = {ti,
                        c->m_dOccupiedArea,
                        c->m_dEdgeArea,
                        c->m_dRequiredOutput,
                        c->m_dOutputDifference,
                        c->m_dHeatFlux,
                        c->m_dMeanTemperatureDifference,
                        c->m_dEdgeFlux,
                        c->m_dMeanSurfaceTemperature,
                        edge.heatTransferCoefficient,
                        std::min(edge.limitHeatFlux, 8.92 * std::pow(excess, 1.1))};
            }
    return seen;
}

const Case kCases[] = {
    {"AHeatPumpOf35To28", "35#28", Flat(), [](FloorSupplyTest& t) { DesignedWithinTheSystemsFlow(t, 35.0); }},
    {"AHeatPumpOf40To30", "40#30", Flat(), [](FloorSupplyTest& t) { DesignedWithinTheSystemsFlow(t, 40.0); }},
    // The bathroom would need some 57 °C: at 45 °C it is designed by the heat balance at its
    // tightest spacing, its shortfall in "Chybí", and one box names it with the flow it needs.
    {"ACarpetedBathroomOn45To40", "45#40", CarpetedBathroom(),
     [](FloorSupplyTest& t)
     {
         std::vector<CString> boxes;
         const XlrdSheet::Row bathroom = DesignedBathroom(t, 45.0, boxes);
         EXPECT_GT(StoredNumber(bathroom, "Q_PODL_DIFF"), 100.0) << "the shortfall shows";
         const CString box = BoxWith(boxes, "1.01/A: potřeboval by přívodní teplotu");
         ASSERT_FALSE(box.IsEmpty());
         EXPECT_EQ(t.Boxes().size(), 1u) << "one box";
         const int at = box.Find("teplotu ") + 8;
         const double needed = ReadNumber(box.Mid(at, box.Find(" °C", at) - at));
         EXPECT_NEAR(needed, 57.4, 0.5) << "the flow of its tightest spacing";
         EXPECT_NE(box.Find("nastavena je 45.0 °C"), -1) << box.str();
     }},
    // Radiators' 70/55 give the floor 60 °C: 0.075 m carries the bathroom at some 57 °C.
    {"ACarpetedBathroomOn70To55", "70#55", CarpetedBathroom(),
     [](FloorSupplyTest& t)
     {
         std::vector<CString> boxes;
         const XlrdSheet::Row bathroom = DesignedBathroom(t, 60.0, boxes);
         EXPECT_LT(StoredNumber(bathroom, "Q_PODL_DIFF"), 0.5) << "covered";
         EXPECT_TRUE(BoxWith(boxes, "potřeboval by").IsEmpty());
     }},
    // "Dle uživatele" with the settings taken as they are designs what the first press designed.
    {"APressThatChangesNothingDesignsTheSame", "45#40",
     {FloorRoomRow("1.01", "Sklep", "900", "10"), Circuit("1.01/A", "10"), FloorRoomRow("1.02", "Obývák", "1600"),
      Circuit("1.02/A", "20"), FloorRoomRow("1.03", "Pokoj", "600", "22"), Circuit("1.03/A", "10"),
      FloorRoomRow("1.04", "Koupelna", "500", "24"), Circuit("1.04/A", "8")},
     [](FloorSupplyTest& t)
     {
         std::vector<std::vector<CString>> designed, again;
         double flow = 0.0, flowAgain = 0.0;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 FloorProjectFixture::Press(d, IDC_NP_DESIGN);
                 designed = CellTexts(d.m_grid);
                 flow = AppSettings::Get().DesignFlowTemperature;
                 FloorProjectFixture::DesignAgain(d);
                 again = CellTexts(d.m_grid);
                 flowAgain = AppSettings::Get().DesignFlowTemperature;
                 return IDCANCEL;
             });
         EXPECT_NE(WriteNumber("%.3f", flow), WriteNumber("%.1f", flow) + "00") << "a pair of more than 0.1 K";
         EXPECT_EQ(flowAgain, flow) << "the stored pair with every digit";
         EXPECT_EQ(again, designed) << "every grid cell as the first press left it";
     }},
    // An older room of no build-up: the construction dialog opened and confirmed keeps its own
    // layers and chooses no build-up of the list.
    {"TheConstructionDialogKeepsARoomsOwnLayers", "45#40",
     {RoomOfItsOwnLayers(), Circuit("1.01/A", "20")},
     [](FloorSupplyTest& t)
     {
         int chosen = 0;
         bool opened = false;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                           [&](CDialog& c)
                                           {
                                               opened = true;
                                               chosen = static_cast<CDruhyKonstrukci&>(c).m_pageA.m_buildUps.GetCurSel();
                                               FloorProjectFixture::Press(c, IDC_DK_OK);
                                               return IDCANCEL;
                                           });
                 NotifyGrid(d, d.m_grid, IDC_NP_GRID, UINT(GVN_DBLCLK), RowWithText(d.m_grid, kLabel, "1.01/A"), 1);
                 FloorProjectFixture::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         ASSERT_TRUE(opened);
         EXPECT_EQ(chosen, -1) << "no build-up chosen";
         const XlrdSheet::Row room = t.StoredRow("1.01", "2");
         for (const auto& [column, value] : kOwnLayers)
             EXPECT_EQ(StoredNumber(room, column), std::stod(value)) << column;
         EXPECT_EQ(XlrdSheet::Cell(room, "Skladba"), "");
     }},
    // The floor command opens its settings with the system's temperatures locked: none of the
    // three fields takes typing.
    {"TheLockedReturnTakesNoTyping", "70#55", Flat(),
     [](FloorSupplyTest& t)
     {
         AppSettings::Get().StartFloorWithSettings = 1;
         SettingsVisit opening;
         VisitSettings(opening);
         t.Floor([](CNavrhPodlahovky&) { return IDCANCEL; });
         EXPECT_TRUE(opening.flowLocked);
         EXPECT_TRUE(opening.returnLocked);
         EXPECT_EQ(opening.back, "55.0");
     }},
    // Report 3 prints a light circuit's surplus as the design grid shows it.
    {"TheFloorReportPrintsASurplus", "45#40",
     {FloorRoomRow("1.01", "Obývák", "1600"), Circuit("1.01/A", "20"), FloorRoomRow("1.02", "Sklep", "100", "10"),
      Circuit("1.02/A", "10")},
     [](FloorSupplyTest& t)
     {
         CString shown;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 FloorProjectFixture::Press(d, IDC_NP_DESIGN);
                 shown = d.m_grid.GetItemText(RowWithText(d.m_grid, kLabel, "1.02/A"), kMissing);
                 FloorProjectFixture::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         const double surplus = ReadNumber(shown);
         ASSERT_LT(surplus, -1.0) << "a surplus in the grid: " << shown.str();
         const std::string pdf = t.FolderPath("data") + "/podlaha-prebytek.pdf";
         ReportAvailability::Instance().Refresh();
         ASSERT_TRUE(DesignerRoad::PrintReport(t.Frame(), 3, pdf));
         const std::string line = ReportPdf::Squeezed(ReportPdf::Text(pdf));
         const std::string printed = WriteNumber("%.0f", surplus).str();
         const size_t at = line.find("1.02/A");
         ASSERT_NE(at, std::string::npos);
         const size_t end = line.find('\n', at);
         EXPECT_NE(line.substr(at, end - at).find(" " + printed), std::string::npos)
             << printed << " in " << line.substr(at, end - at);
     }},
    // A living room whose edge zone is laid at 0.075 m: the edge zone gives KH·ΔθH of that spacing
    // with the loop's water (within room + 15 K), the occupied zone its own flux within room + 9 K,
    // and "Chybí" is the load less what both give, in the grid, the workbook and report 3.
    {"AnEdgeZoneGivesWhatItsOwnSpacingGives", "45#40",
     {FloorRoomRow("1.01", "Obývák", "1600", "20", "0.1"), EdgeCircuit("1.01/A", "4", "18"), FloorRoomRow("1.02", "Ložnice", "700"),
      Circuit("1.02/A", "14")},
     [](FloorSupplyTest& t)
     {
         EdgeZoneSeen seen;
         CString shown;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 FloorProjectFixture::Press(d, IDC_NP_DESIGN);
                 seen = SeenEdgeZone(d, "1.01/A");
                 shown = d.m_grid.GetItemText(RowWithText(d.m_grid, kLabel, "1.01/A"), kMissing);
                 FloorProjectFixture::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         ASSERT_GT(seen.difference, 0.0) << "designed";
         const double edgeFlux = std::min(seen.edgeCoefficient * seen.difference, seen.edgeLimit);
         EXPECT_NEAR(seen.edgeFlux, edgeFlux, 1e-9) << "KH " << seen.edgeCoefficient << " at ΔθH " << seen.difference;
         const double given = seen.occupiedArea * seen.occupiedFlux + seen.edgeArea * edgeFlux;
         EXPECT_NEAR(seen.missing, seen.load - given, 1e-6) << "Chybí is the load less what both zones give";
         EXPECT_GT(std::fabs(seen.edgeArea * (1.75 * seen.occupiedFlux - edgeFlux)), 5.0)
             << "the edge zone gives other than 1.75 times the occupied zone";
         EXPECT_LE(seen.surface, seen.roomTemperature + 9.0 + 1e-9) << "the occupied zone within room + 9 K";
         EXPECT_LE(seen.roomTemperature + std::pow(edgeFlux / 8.92, 1.0 / 1.1), seen.roomTemperature + 15.0 + 1e-9)
             << "the edge zone within room + 15 K";
         EXPECT_NEAR(ReadNumber(shown), seen.missing, 0.05) << shown.str();
         const XlrdSheet::Row stored = t.StoredRow("1.01/A", "4");
         EXPECT_NEAR(StoredNumber(stored, "Q_PODL_DIFF"), seen.missing, 0.05);
         EXPECT_GE(ExpectBuildableCircuits(t.Stored()).size(), 2u);
         const std::string pdf = t.FolderPath("data") + "/podlaha-okrajova.pdf";
         ReportAvailability::Instance().Refresh();
         ASSERT_TRUE(DesignerRoad::PrintReport(t.Frame(), 3, pdf));
         const std::string line = ReportPdf::Squeezed(ReportPdf::Text(pdf));
         const size_t at = line.find("1.01/A");
         ASSERT_NE(at, std::string::npos);
         const std::string printed = std::fabs(seen.missing) < 0.5 ? std::string() : WriteNumber("%.0f", seen.missing).str();
         if (!printed.empty())
             EXPECT_NE(line.substr(at, line.find('\n', at) - at).find(" " + printed), std::string::npos)
                 << printed << " in " << line.substr(at, line.find('\n', at) - at);
         std::cout << "edge zone: KH(0.075) " << seen.edgeCoefficient << " W/m2K, dthetaH " << seen.difference
                   << " K, q_edge " << edgeFlux << " (1.75 q: " << 1.75 * seen.occupiedFlux << "), q_occ "
                   << seen.occupiedFlux << ", Chybi " << seen.missing << " W\n";
     }},
    // Cellars at 11.7 °C with a margin of 0.5 K for the return: the lighter one, which no spread
    // of the common flow serves, is designed with its return 0.5 K above the room.
    {"TheLargestSpacingFallbackKeepsTheReturnMargin", "45#40",
     {FloorRoomRow("1.01", "Sklep", "76", "11.7", "0"), EdgeCircuit("1.01/A", "1.6", "4"),
      FloorRoomRow("1.02", "Sklep", "35", "11.7", "0"), Circuit("1.02/A", "5")},
     [](FloorSupplyTest& t)
     {
         AppSettings::Get().MinDifVratOdTi = 0.5;
         const std::vector<CString> boxes = t.DesignAndSave();
         const std::vector<std::string> designed = ExpectBuildableCircuits(t.Stored());
         EXPECT_EQ(designed.size(), 2u);
         const XlrdSheet::Row light = t.StoredRow("1.02/A", "4");
         EXPECT_GE(StoredNumber(light, "Vratná teplota"), 11.7 + 0.5 - 1e-9);
         EXPECT_TRUE(BoxWith(boxes, "1.02/A").IsEmpty()) << "designed, so not named";
     }},
};

INSTANTIATE_TEST_SUITE_P(Systems, FloorSupplyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
