// Generated buildings through the floor design command: rooms of 10 to 35 °C with their loads,
// coverings, edge zones and the spacings of an earlier design, on system gradients from 35/28 to
// 90/70, return margins of 0.1 to 5 K. Every circuit the first press designs is one a designer
// can build, an edge zone by its own flux, and none of its water is warmer than the flow the
// settings held at the press; one it leaves undesigned misses its whole load. Every road into the
// design (the first press, "Dle uživatele", the user's pair typed and confirmed by Enter, the
// construction and build-up dialogs confirmed untouched or with a changed floor load, a press
// after the design was stored and opened again, rooms split between the floor and radiators in
// the heating-type split or put on the floor there after the first press), each with buildings of
// its own and often followed by the wall design's OK, stores, shows in the grid and prints in
// report 3 circuits whose figures are what EN 1264 gives for their own spacing and water, reckoned
// by the test's own reading of the standard's tables; no press stops for one room, a raise of the
// flow is named, and after every store the split's shares make each room's loss. A press on the
// same data and settings gives the same circuits.

#include "DesignerRoad.h"
#include "FloorDesignChecks.h"
#include "FloorPhysicsModel.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"

#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/CRoztece.h"
#include "floorwall/SpacingSeriesList.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CKalkulackaPodlah.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CircuitPanelIds.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/CTopnaTrubka.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "platform/core/FileOps.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <rapidcheck.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const kGradients[] = {"35#28", "40#30", "45#40", "50#40", "55#45", "70#55", "75#65", "90#70", "35#30"};
const char* const kCoverings[] = {"0", "0.02", "0.05", "0.1", "0.15"};
// Past 0.375 m an earlier design's spacing is one the tables do not hold: EN 1264-2 scales the
// 0.375 m characteristic by 0.375/T.
const char* const kSpacings[] = {"", "0.075", "0.1", "0.15", "0.2", "0.3", "0.4", "0.45"};
// The widest spacing of the settings' series the press chooses from, from 0.075 m by 0.075 m:
// past 0.375 m the standard's 0.375 m characteristic is scaled by 0.375/T.
const double kSeriesEnds[] = {0.3, 0.375, 0.45};
// The series of the settings as the program starts.
constexpr double kDefaultSeriesEnd = 0.3;
// The roads into a stored design.
enum class Road
{
    FirstPress,         // the first press, then Save
    TypedPairAndEnter,  // a second press with the user's pair typed and confirmed by Enter
    ConstructionDialog, // the construction parameters and the build-up editor confirmed untouched
    PressAfterReopen,   // Save, close, open again, press with the settings as they are
    ConstructionChanged, // the construction parameters confirmed with the room's floor load halved
    OlderDesignPanel,    // an earlier design opened, its first circuit taken into the circuit panel
    OlderDesignRecalculated, // an earlier design opened and "Přepočítat" with the settings as they are
    OlderDesignConstruction, // an earlier design opened, the construction dialogs confirmed untouched
    HeatingKindChanged,      // the first press with rooms on radiators, then those put on the floor in the
                             // heating-type split and a press again
    UserDesign,              // the first press, then "Dle uživatele" with the settings taken as they are
    SplitBeforePress,        // rooms split between the floor and radiators in the heating-type split, then
                             // the first press
};
const char* const kRoadNames[] = {"the first press", "the user's pair typed and Enter", "the construction dialogs",
                                  "a press after the design was opened again",
                                  "the construction dialogs with the floor load halved",
                                  "an earlier design's circuit in the circuit panel",
                                  "an earlier design recalculated",
                                  "an earlier design's construction dialogs",
                                  "rooms put on floor heating in the split after the first press",
                                  "\"Dle uživatele\" after the first press",
                                  "rooms split between the floor and radiators before the first press"};
// The longest loop of a circuit the settings allow (m): the shorter ones make a large room's loop
// be divided into several circuits, more than its edge zone has halves of a m² for.
const double kMaxLengths[] = {160.0, 80.0, 45.0};
// The first of kGradients warmer than a floor takes, and the end of them.
constexpr int kFirstPairAbove60 = 5, kEndPairsAbove60 = 8;
// No floor's water is warmer than this, whatever the settings hold.
constexpr double kFloorFlowCeiling = 60.0;

struct GeneratedRoom
{
    int temperatureTenths = 200; // θi in tenths of a kelvin
    int area = 10;               // m² of the occupied zone
    int fluxAsked = 60;          // W/m² of its load
    int covering = 0;            // of kCoverings
    int edgeTenths = 0;          // m² of the edge zone in tenths, 0 for none
    int storedSpacing = 0;       // of kSpacings
    int load = 0;                // W; 0: fluxAsked over the area
    bool radiatorsFirst = false; // on radiators at the first press, its floor only in the room's row
    int radiatorPercent = 0;     // of its loss left to radiators in the heating-type split
};

struct Building
{
    int gradient = 0;            // of kGradients
    int returnMarginTenths = 1;  // MinDifVratOdTi in tenths of a kelvin
    Road road = Road::FirstPress;
    int typedPair = 0;           // of kGradients, the pair typed on that road
    // Of kGradients, the design's own pair an earlier design stored in the header, with the water
    // of each circuit it laid; none below 0.
    int storedPair = -1;
    int seriesEnd = 0;           // of kSeriesEnds
    int maxLength = 0;           // of kMaxLengths
    bool wallStore = false;      // the wall design's OK after the floor design's store
    std::vector<GeneratedRoom> rooms;

    // The spacings of the settings' series the press chooses from.
    std::vector<double> Series() const
    {
        std::vector<double> series;
        for (int step = 1; step * 0.075 <= kSeriesEnds[seriesEnd] + 1e-9; ++step)
            series.push_back(step * 0.075);
        return series;
    }
    // The flow of the system gradient.
    double GradientFlow() const
    {
        const std::string pair = kGradients[gradient];
        return ReadNumber(CString(pair.substr(0, pair.find('#'))));
    }

    double ReturnMargin() const { return returnMarginTenths / 10.0; }
    bool OlderDesign() const
    {
        return road == Road::OlderDesignPanel || road == Road::OlderDesignRecalculated
               || road == Road::OlderDesignConstruction;
    }
    // Whether an earlier design's water is stored with its circuits.
    bool HoldsEarlierWater() const
    {
        return storedPair >= 0
               && std::any_of(rooms.begin(), rooms.end(), [](const GeneratedRoom& r) { return r.storedSpacing > 0; });
    }
};

std::string Text(double value)
{
    return WriteExactNumber("%.1f", value).str();
}

// A temperature as the program's boxes name it, to a tenth.
std::string Tenths(double value)
{
    return WriteNumber("%.1f", value).str();
}

// The settings' OK; where it moved the water into the floor's limits and asks for a second look,
// OK again, as the box asks (each OK mends one limit: the flow, the spread, the return).
void ConfirmSettings(CDialog& settings)
{
    for (int press = 0; press < 4 && (press == 0 || settings.IsWindowVisible()); ++press)
        FloorProjectFixture::Press(settings, IDOK);
}

std::string RoomNumber(size_t i)
{
    return "1." + std::to_string(i + 1);
}

// The room's loss, W.
int RoomLoad(const GeneratedRoom& r)
{
    return r.load > 0 ? r.load : r.fluxAsked * r.area;
}

void showValue(const Building& b, std::ostream& os)
{
    os << "system " << kGradients[b.gradient] << ", MinDifVratOdTi " << b.ReturnMargin() << ", spacings to "
       << kSeriesEnds[b.seriesEnd] << " m, loops to " << kMaxLengths[b.maxLength] << " m, road: "
       << kRoadNames[int(b.road)] << (b.wallStore ? ", then the wall design's OK" : "");
    if (b.road == Road::TypedPairAndEnter)
        os << " " << kGradients[b.typedPair];
    if (b.storedPair >= 0)
        os << ", the design's pair stored " << kGradients[b.storedPair];
    os << "\n";
    for (size_t i = 0; i < b.rooms.size(); ++i)
    {
        const GeneratedRoom& r = b.rooms[i];
        os << "  " << RoomNumber(i) << ": " << r.temperatureTenths / 10.0 << " °C, " << r.area << " m² asking "
           << r.fluxAsked << " W/m², R " << kCoverings[r.covering] << ", edge " << r.edgeTenths / 10.0
           << " m², spacing '" << kSpacings[r.storedSpacing] << "'" << (r.radiatorsFirst ? ", on radiators first" : "");
        if (r.radiatorPercent > 0)
            os << ", " << r.radiatorPercent << " % left to radiators in the split";
        os << "\n";
    }
}

// A whole number of [min, max), any of them from the first case on: RapidCheck scales a range
// by the case's size, which stays below the nominal size, so that its last value (the fifth
// road, 90/70, a 35 °C room, a margin of 5 K) would never come.
int AnyOf(int min, int max)
{
    return *rc::gen::resize(rc::kNominalSize, rc::gen::inRange(min, max));
}

// Buildings on any road, or on this one.
rc::Gen<Building> Buildings(std::optional<Road> road = std::nullopt)
{
    return rc::gen::exec(
        [road]
        {
            Building b;
            b.gradient = AnyOf(0, int(std::size(kGradients)));
            b.returnMarginTenths = AnyOf(1, 51);
            b.road = road ? *road : Road(AnyOf(0, int(std::size(kRoadNames))));
            b.wallStore = AnyOf(0, 2) == 0;
            b.typedPair = AnyOf(0, int(std::size(kGradients)));
            b.seriesEnd = AnyOf(0, int(std::size(kSeriesEnds)));
            b.maxLength = AnyOf(0, int(std::size(kMaxLengths)));
            // An earlier design's pair, often warmer than a floor takes.
            const int stored = AnyOf(0, 4);
            b.storedPair = stored == 0 && !b.OlderDesign() ? -1
                           : stored < 2                  ? AnyOf(0, int(std::size(kGradients)))
                                                         : AnyOf(kFirstPairAbove60, kEndPairsAbove60);
            const int rooms = AnyOf(1, 5);
            for (int i = 0; i < rooms; ++i)
            {
                GeneratedRoom r;
                r.temperatureTenths = AnyOf(100, 351);
                // A room within 3 K of the flow (at or above the return the press first takes).
                if (AnyOf(0, 4) == 0)
                    r.temperatureTenths = int(std::lround(std::min(b.GradientFlow(), kFloorFlowCeiling) * 10.0))
                                          - AnyOf(0, 31);
                r.radiatorsFirst = b.road == Road::HeatingKindChanged && AnyOf(0, 2) == 0;
                r.area = AnyOf(3, 31);
                r.fluxAsked = AnyOf(5, 141);
                r.covering = AnyOf(0, int(std::size(kCoverings)));
                r.edgeTenths = AnyOf(0, 2) == 0 ? 0 : AnyOf(5, 41);
                // A large room with an edge zone of 0.5 to 4 m², its loop longer than the settings allow.
                if (AnyOf(0, 4) == 0)
                {
                    r.area = AnyOf(35, 81);
                    r.edgeTenths = AnyOf(5, 41);
                }
                r.storedSpacing = AnyOf(0, int(std::size(kSpacings)));
                // Split between the floor and radiators where the road passes the split.
                if ((b.road == Road::SplitBeforePress || b.road == Road::HeatingKindChanged) && AnyOf(0, 2) == 0)
                    r.radiatorPercent = AnyOf(5, 91);
                b.rooms.push_back(r);
            }
            // The first press is a project's first design: nothing of an earlier one stored; often
            // with a room within 3 K of the system's flow, for which the press may raise it.
            if (b.road == Road::FirstPress || b.road == Road::SplitBeforePress)
            {
                b.storedPair = -1;
                for (GeneratedRoom& r : b.rooms)
                    r.storedSpacing = 0;
                if (AnyOf(0, 2) == 0)
                    b.rooms.back().temperatureTenths =
                        int(std::lround(std::min(b.GradientFlow(), kFloorFlowCeiling) * 10.0)) - AnyOf(0, 31);
            }
            // An earlier design laid the first room at least.
            if (b.OlderDesign() && b.rooms.front().storedSpacing == 0)
                b.rooms.front().storedSpacing = AnyOf(1, int(std::size(kSpacings)));
            // On that road the first room is on its floor from the start (the floor design opens
            // on it) and the last one at least changes its heating kind.
            if (b.road == Road::HeatingKindChanged)
            {
                if (b.rooms.size() == 1)
                    b.rooms.push_back(b.rooms.front());
                b.rooms.front().radiatorsFirst = false;
                b.rooms.back().radiatorsFirst = true;
            }
            // That road splits one room at least.
            if (b.road == Road::SplitBeforePress && std::none_of(b.rooms.begin(), b.rooms.end(),
                                                                 [](const GeneratedRoom& r) { return r.radiatorPercent > 0; }))
                b.rooms.front().radiatorPercent = AnyOf(5, 91);
            return b;
        });
}

// The rows of "SeznamM$" of the building; texts holds the cells' texts while the rows are used.
std::vector<RowCells> Rows(const Building& b, std::deque<std::string>& texts)
{
    const auto kept = [&texts](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };
    std::vector<RowCells> rows;
    for (size_t i = 0; i < b.rooms.size(); ++i)
    {
        const GeneratedRoom& r = b.rooms[i];
        const char* number = kept(RoomNumber(i));
        const char* load = kept(std::to_string(RoomLoad(r)));
        if (r.radiatorsFirst)
        {
            // On radiators: the floor the heat losses gave it lies in its row alone.
            RowCells room = {{kRoomNumberColumn, number},
                             {"TYP_ZAZNAMU", "2"},
                             {"NázevM", "Místnost"},
                             {"TeplotaM", kept(Text(r.temperatureTenths / 10.0))},
                             {"ZtrátaM", load},
                             {"ZTRATA_TELE", load},
                             {"Pl_Využitá", kept(std::to_string(r.area))},
                             {"R krytiny", kCoverings[r.covering]}};
            if (r.edgeTenths > 0)
                room.emplace_back("Pl_Okrajová", kept(Text(r.edgeTenths / 10.0)));
            rows.push_back(room);
            continue;
        }
        rows.push_back({{kRoomNumberColumn, number},
                        {"TYP_ZAZNAMU", "2"},
                        {"NázevM", "Místnost"},
                        {"TeplotaM", kept(Text(r.temperatureTenths / 10.0))},
                        {"ZtrátaM", load},
                        {"ZTRATA_PODL", load},
                        {"R krytiny", kCoverings[r.covering]}});
        RowCells circuit = {{kRoomNumberColumn, kept(RoomNumber(i) + "/A")},
                            {"TYP_ZAZNAMU", "4"},
                            {"Format", "000000|f9f0b0||1"},
                            {"Pl_Využitá", kept(std::to_string(r.area))},
                            {"ZTRATA_PODL", load},
                            {"Rozteč Trubek", kSpacings[r.storedSpacing]}};
        if (r.edgeTenths > 0)
            circuit.emplace_back("Pl_Okrajová", kept(Text(r.edgeTenths / 10.0)));
        if (b.storedPair >= 0 && r.storedSpacing > 0)
        {
            // The water the earlier design gave it: the design's pair and their log mean.
            const std::string pair = kGradients[b.storedPair];
            const double flow = ReadNumber(CString(pair.substr(0, pair.find('#'))));
            const double back = ReadNumber(CString(pair.substr(pair.find('#') + 1)));
            const double ti = r.temperatureTenths / 10.0;
            circuit.insert(circuit.end(),
                           {{"Délka Topení", kept(Text(std::ceil(r.area / ReadNumber(kSpacings[r.storedSpacing]))))},
                            {"Přívodní teplota", kept(Text(flow))},
                            {"Vratná teplota", kept(Text(back))},
                            {"SIGMA_OKR", kept(Text(flow - back))},
                            {"deltaHGj", kept(WriteExactNumber("%.4f", FloorPhysics::LogMean(flow, back, ti)).str())}});
        }
        rows.push_back(circuit);
    }
    return rows;
}

// The floor of a design room and the pipe of a circuit, as the test's reading of EN 1264 takes them.
FloorPhysics::Floor FloorOf(const CMistPodlahVytap& room)
{
    return {room.m_dCoveringResistance, room.m_dScreedThickness, room.m_dScreedConductivity,
            room.m_dCharacteristicFactor > 0.0 ? room.m_dCharacteristicFactor : 1.0};
}

FloorPhysics::Pipe PipeOf(const CTopnaTrubka& p)
{
    return {p.m_dOuterDiameter, p.m_dWallThickness, p.m_dPipeConductivity, p.m_dCoatingDiameter,
            p.m_dCoatingConductivity};
}

// What an edge zone gives with the circuit's water: KH of its own spacing (the settings' least)
// by the test's reading of the tables, times the circuit's Δθ_H, whatever the design made of it.
double EdgeZoneGiven(const CMistPodlahVytap& room, const CTopnyOkruh& circuit)
{
    const double ti = room.m_dRoomTemperature;
    const FloorPhysics::Pipe pipe = circuit.m_pPipe ? PipeOf(*circuit.m_pPipe) : FloorPhysics::Pipe();
    const FloorPhysics::Curve edge = FloorPhysics::TypeA(FloorOf(room), pipe, ReadNumber(AppSettings::Get().MinimRoztec),
                                                         FloorPhysics::SurfaceLimit(ti, true) - ti);
    return edge.kh * circuit.m_dMeanTemperatureDifference;
}

// The settings' series in use made to run from 0.075 m to this spacing by 0.075 m.
void UseSeriesTo(double end)
{
    if (SpacingSeriesList().empty())
        FillDefaultSpacingSeries();
    for (CRoztece* series : SpacingSeriesList())
        if (series && series->m_nUse)
        {
            series->m_dTo = end;
            series->BuildRoundedSpacings();
        }
}

// The flow the floor calculation settings allow a press: the settings' flow, raised (within
// 60 °C) where the warmest room a floor can serve needs its return MinDifVratOdTi above it and
// the least spread below the flow. With lateRoomsOnFloor, the rooms on radiators at the first
// press are on the floor too.
double FlowTheSettingsAllow(const Building& b, double settingsFlow, bool lateRoomsOnFloor = false)
{
    const AppSettings& settings = AppSettings::Get();
    double warmest = -273.0;
    for (const GeneratedRoom& r : b.rooms)
    {
        const double ti = r.temperatureTenths / 10.0;
        if ((lateRoomsOnFloor || !r.radiatorsFirst)
            && ti + b.ReturnMargin() + settings.MinimSigmaPodl <= kFloorFlowCeiling + 1e-9)
            warmest = std::max(warmest, ti);
    }
    return std::max(std::min(settingsFlow, kFloorFlowCeiling),
                    std::min(warmest + b.ReturnMargin() + settings.MinimSigmaPodl, kFloorFlowCeiling));
}

class FloorDesignProperty : public FloorProjectFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        StartOnProject({});
    }

    void TearDown() override
    {
        UseSeriesTo(kDefaultSeriesEnd);
        AppSettings::Get().MaxDelkaOkruhu = kMaxLengths[0];
        FloorProjectFixture::TearDown();
    }

    // The project of the building in place of the one before.
    void WriteProject(const Building& b)
    {
        // Copied as the program copies (its reads know the copy it made: no wait for a young stamp).
        RC_ASSERT(FileOps::CopyAtomically(KALVENROD_BIN_DIR "/MekrOrig.xls", m_project));
        std::deque<std::string> texts;
        AppendRows(m_project, "SeznamM$", Rows(b, texts));
        SetSystemGradient(m_project, kGradients[b.gradient]);
        UseSeriesTo(kSeriesEnds[b.seriesEnd]);
        AppSettings::Get().MaxDelkaOkruhu = kMaxLengths[b.maxLength];
        if (b.storedPair >= 0)
        {
            const std::string pair = kGradients[b.storedPair];
            SetHeaderValue(m_project, "SIGMA_PODLAHY", (pair.substr(0, pair.find('#')) + ".0#"
                                                        + pair.substr(pair.find('#') + 1) + ".0").c_str());
        }
    }

    struct Design
    {
        double settingsFlow = 0.0;
        double designFlow = 0.0;      // the pair's flow after the press
        std::vector<CString> boxes;   // shown by the press
        bool pressFailed = false; // stopped with its box: the rooms are as they were before it
        std::vector<CircuitFacts> circuits;   // those designed
        std::vector<CircuitFacts> undesigned; // those given no design: label, load and "Chybí"
    };

    // The first design press on the building: the flow the settings held, the circuits designed.
    Design DesignOnce()
    {
        Design design;
        Floor(
            [&design](CNavrhPodlahovky& d)
            {
                // A building of an earlier design is designed again: its settings taken as they are.
                ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                          [&design](CDialog& settings)
                                          {
                                              ConfirmSettings(settings);
                                              // The flow the settings took, as their edit shows it.
                                              CString flow;
                                              settings.GetDlgItemText(IDC_NVP_FLOW, flow);
                                              design.settingsFlow = ReadNumber(flow);
                                              return IDCANCEL;
                                          });
                design.settingsFlow = AppSettings::Get().DesignFlowTemperature;
                Press(d, IDC_NP_DESIGN);
                design.pressFailed = !d.m_design.m_strError.IsEmpty();
                design.designFlow = AppSettings::Get().DesignFlowTemperature;
                design.boxes = Boxes();
                for (const CMistPodlahVytap* room : d.m_design.m_rooms)
                    if (room && room->m_nFloorHeating)
                        for (const CTopnyOkruh* c : room->m_floorCircuits)
                            if (c && !(c->m_dMeanTemperatureDifference > 0.0 && c->m_dSpacing > 0.0))
                            {
                                CircuitFacts facts;
                                facts.label = c->m_strLabel.str();
                                facts.load = c->m_dRequiredOutput;
                                facts.missing = c->m_dOutputDifference;
                                facts.designedDifference = c->m_dMeanTemperatureDifference;
                                facts.heatFlux = c->m_dHeatFlux;
                                facts.roomTemperature = room->m_dRoomTemperature;
                                design.undesigned.push_back(facts);
                            }
                            else if (c && c->m_dHeatFlux > 0.0)
                                design.circuits.push_back(
                                    {c->m_strLabel.str(), room->m_dRoomTemperature, c->m_dFlowTemperature,
                                     c->m_dReturnTemperature, c->m_dMeanTemperatureDifference, c->m_dEdgeArea,
                                     c->m_dOccupiedArea, c->m_dHeatFlux, c->m_dMeanSurfaceTemperature,
                                     c->m_dOutputDifference, c->m_dRequiredOutput,
                                     c->m_dEdgeArea > 0.0 && c->m_dOccupiedArea > 0.0
                                         ? EdgeZoneGiven(*room, *c)
                                         : -1.0});
                d.m_design.m_bUnsaved = 0; // dropped without a question
                return IDCANCEL;
            });
        return design;
    }
};

TEST_F(FloorDesignProperty, EveryCircuitIsBuildableWithinTheSettingsFlowOrMissesItsLoad)
{
    const bool held = rc::check(
        "every designed circuit is buildable and its flow within the settings' flow; one given no design misses its load",
        [this]
        {
            const Building b = *Buildings();
            WriteProject(b);
            AppSettings::Get().MinDifVratOdTi = b.ReturnMargin();
            const Design design = DesignOnce();
            // A press that stopped leaves an earlier design as it was opened, none of its own.
            RC_CLASSIFY(design.pressFailed, "the press stopped");
            if (design.pressFailed && b.HoldsEarlierWater())
                return;
            const double ceiling = FlowTheSettingsAllow(b, design.settingsFlow);
            RC_CLASSIFY(design.circuits.empty(), "nothing designed");
            RC_CLASSIFY(design.circuits.size() < b.rooms.size(), "a circuit left undesigned");
            RC_CLASSIFY(std::any_of(design.circuits.begin(), design.circuits.end(),
                                    [](const CircuitFacts& c) { return c.edgeFlux >= 0.0; }),
                        "an edge zone designed beside an occupied one");
            ScriptedAnswers::Reset();
            // Before any design (a press that stopped on the first one) the circuits show the
            // estimate of their share of the load; once one holds a design, one left without gives
            // nothing.
            for (const CircuitFacts& c : design.circuits.empty() ? std::vector<CircuitFacts>() : design.undesigned)
            {
                if (!(std::fabs(c.missing - c.load) <= 1e-6 * std::max(1.0, c.load)))
                    RC_LOG() << c << ": given no design, it misses other than its load\n";
                RC_ASSERT(std::fabs(c.missing - c.load) <= 1e-6 * std::max(1.0, c.load));
            }
            // A first design raises the system's flow for a warm room only with a word: both flows.
            const bool fresh = b.storedPair < 0 && std::none_of(b.rooms.begin(), b.rooms.end(), [](const GeneratedRoom& r) {
                                   return r.storedSpacing > 0;
                               });
            if (fresh && !design.pressFailed && design.designFlow > design.settingsFlow + 0.05)
            {
                const CString named = CString(("z " + Tenths(design.settingsFlow) + " °C na " + Tenths(design.designFlow) + " °C").c_str());
                const bool said = std::any_of(design.boxes.begin(), design.boxes.end(),
                                              [&named](const CString& box) { return box.Find(named) >= 0; });
                RC_CLASSIFY(said, "the flow raised and named");
                if (!said)
                {
                    RC_LOG() << "the flow raised from " << design.settingsFlow << " to " << design.designFlow
                             << " °C without a word\n";
                    for (const CString& box : design.boxes)
                        RC_LOG() << "shown: " << box.str() << "\n";
                }
                RC_ASSERT(said);
            }
            for (const CircuitFacts& c : design.circuits)
            {
                std::vector<std::string> reasons = UnbuildableReasons(c, b.ReturnMargin());
                if (c.flow > ceiling + 1e-9)
                    reasons.push_back("a flow above the settings' " + std::to_string(ceiling));
                if (c.load > 0.0 && !(c.flow - c.back > 0.0))
                    reasons.push_back("a load carried with no spread");
                for (const std::string& reason : reasons)
                    RC_LOG() << c << ": " << reason << "\n";
                RC_ASSERT(reasons.empty());
            }
        });
    EXPECT_TRUE(held);
}
} // namespace

namespace
{
// A warm room asking little of a floor on hot water, its edge zone laid at 0.075 m beside the
// widest spacing of its occupied zone: with the water the occupied zone could take, the edge zone
// would give more than its own limit (35 °C), so that limit holds the water back. The circuit
// is designed, buildable, and its edge zone gives exactly its limit.
TEST_F(FloorDesignProperty, AWarmRoomsEdgeZoneHoldsTheWaterAtItsOwnLimit)
{
    Building b;
    b.gradient = 4; // 55#45
    b.returnMarginTenths = 1;
    b.rooms.push_back({226, 5, 5, 0, 5, 1, 0});
    WriteProject(b);
    AppSettings::Get().MinDifVratOdTi = b.ReturnMargin();
    const Design design = DesignOnce();
    ASSERT_EQ(design.circuits.size(), 1u) << "designed";
    const CircuitFacts& c = design.circuits.front();
    for (const std::string& reason : UnbuildableReasons(c, b.ReturnMargin()))
        ADD_FAILURE() << c << ": " << reason;
    // Its limit is the lower of its limit curve and what 35 °C allows, the two within 1 % here.
    const double surfaceLimit = FloorPhysics::FluxOfSurfaceExcess(35.0 - c.roomTemperature);
    EXPECT_LE(c.edgeFlux, surfaceLimit * (1.0 + 1e-9)) << c;
    EXPECT_GT(c.edgeFlux, 0.99 * surfaceLimit) << "the edge zone's limit holds the water: " << c;
}
} // namespace

namespace
{
// A stored cell as the room reader takes it: a number of 0 or less (or none) is unset.
double StoredOr(const XlrdSheet::Row& row, const char* column, double unset)
{
    const double value = StoredNumber(row, column);
    return value > 0.0 ? value : unset;
}

// The floor of a stored room row, as the design reads it.
FloorPhysics::Floor StoredFloor(const XlrdSheet::Row& room)
{
    FloorPhysics::Floor floor;
    floor.coveringResistance = StoredOr(room, "R krytiny", 0.011);
    floor.screedThicknessMm = StoredOr(room, "TLOUST_ROZ", 45.0);
    floor.screedConductivity = StoredOr(room, "VODIV_ROZN", 1.2);
    floor.characteristicFactor = StoredOr(room, "KOEF_AZ", 1.0);
    return floor;
}

// What EN 1264 gives a stored circuit by the test's own reading of the tables.
struct ModelCircuit
{
    bool designed = false;
    double spacing = 0.0;  // as stored, m
    double flux = 0.0;     // KH(T)·ΔθH of the zone the circuit's flux stands for, W/m²
    double surface = 0.0;  // θi + the surface excess of that flux, °C
    double output = 0.0;   // what both zones give, W
    double load = 0.0;     // W
    double missing = 0.0;  // load − output, W
    double massFlow = 0.0; // kg/s of the water that gives the output, the supply pipes and the loss below
};

// What the circuit's spacing and water give by EN 1264, against what the stored row holds.
struct StoredCircuitCheck
{
    double roomTemperature = 0.0;
    FloorPhysics::Floor floor;
    FloorPhysics::Pipe pipe;
    double edgeSpacing = 0.075; // the settings' least spacing, where the edge zone is laid
    double flowCeiling = 60.0;  // the least of the settings' flow and 60 °C
    double returnMargin = 0.1;
    double downwardResistance = 0.0; // of the room row: insulation, ceiling, plaster and its surface
    std::vector<double> series;      // the spacings the press chose from

    ModelCircuit Model(const XlrdSheet::Row& circuit) const
    {
        using namespace FloorPhysics;
        ModelCircuit m;
        const double ti = roomTemperature;
        m.spacing = StoredNumber(circuit, "Rozteč Trubek");
        const double difference = StoredNumber(circuit, "deltaHGj");
        const double occupied = StoredNumber(circuit, "Pl_Využitá");
        const double edge = StoredNumber(circuit, "Pl_Okrajová");
        m.load = StoredNumber(circuit, "ZTRATA_PODL");
        // A floor with no surface excess left over its room gives nothing.
        m.designed = difference > 0.0 && m.spacing > 0.0 && SurfaceLimit(ti, !(occupied > 0.0)) > ti;
        m.surface = ti;
        if (m.designed)
        {
            // The circuit's flux is the occupied zone's where it has one, else the edge zone's.
            const Curve curve = TypeA(floor, pipe, m.spacing, SurfaceLimit(ti, !(occupied > 0.0)) - ti);
            m.flux = curve.kh * difference;
            m.surface = ti + SurfaceExcessOfFlux(m.flux);
            m.output = m.flux * (occupied > 0.0 ? occupied : edge);
            if (occupied > 0.0 && edge > 0.0)
                m.output += edge * EdgeFlux(difference);
        }
        m.missing = m.load - m.output;
        if (m.designed)
        {
            FloorPhysics::WaterOfCircuit water;
            water.flux = m.flux;
            water.output = m.output;
            water.supplyLength = StoredNumber(circuit, "Délka vlastní");
            water.upward = floor.screedThicknessMm / 1000.0 / floor.screedConductivity + floor.coveringResistance
                           + 1.0 / 10.8;
            water.downward = downwardResistance;
            water.belowDifference = ti - StoredNumber(circuit, "Tepl_Podlahy");
            water.spread = StoredNumber(circuit, "SIGMA_OKR");
            m.massFlow = water.MassFlow();
        }
        return m;
    }

    FloorPhysics::Zones ZonesOf(const XlrdSheet::Row& circuit) const
    {
        return {roomTemperature, StoredNumber(circuit, "Pl_Využitá"), StoredNumber(circuit, "Pl_Okrajová"), edgeSpacing};
    }

    // Why a press should have designed a circuit it left undesigned: a spacing of the series at
    // which the design's flow gives it a ΔθH within the floor's limits, its return MinDifVratOdTi
    // above the room and its spread at least MinDifSigma (a step the lowering can take). Empty when
    // none does.
    std::string WhyLeftUndesigned(const XlrdSheet::Row& circuit, double designFlow) const
    {
        using namespace FloorPhysics;
        const double ti = roomTemperature;
        const double leastSpread = std::max(AppSettings::Get().MinDifSigma, 0.0);
        if (!(StoredNumber(circuit, "ZTRATA_PODL") > 0.0) || !(designFlow - leastSpread > ti))
            return "";
        // ΔθH with the return on its margin, and with the spread at its least.
        const double lowest = LogMean(designFlow, ti + std::max(returnMargin, 0.0), ti);
        const double highest = LogMean(designFlow, designFlow - leastSpread, ti);
        for (double spacing : series)
        {
            const double top = std::min(highest, MostDifference(floor, pipe, ZonesOf(circuit), spacing));
            if (lowest < top * (1.0 - 1e-4) - 1e-6)
            {
                std::ostringstream text;
                text << "left undesigned, while at " << spacing << " m the flow of " << designFlow
                     << " °C gives it any ΔθH from " << lowest << " to " << top << " K within the limits";
                return text.str();
            }
        }
        return "";
    }

    // Why a circuit a press left short beyond the heat balance's 10 W had to be named in its box:
    // a spacing of the series at which the circuit's own water covers its load within the floor's
    // limits. Empty when none does.
    std::string WhyShortMustBeNamed(const XlrdSheet::Row& circuit, const ModelCircuit& m) const
    {
        using namespace FloorPhysics;
        const double difference = StoredNumber(circuit, "deltaHGj");
        if (!m.designed || !(StoredNumber(circuit, "Q_PODL_DIFF") > 10.5))
            return "";
        for (double spacing : series)
        {
            const FloorPhysics::Zones zones = ZonesOf(circuit);
            const double output = Output(floor, pipe, zones, spacing, difference);
            if (difference <= MostDifference(floor, pipe, zones, spacing) * (1.0 - 1e-4) && output >= m.load + 0.5)
            {
                std::ostringstream text;
                text << "short by " << StoredNumber(circuit, "Q_PODL_DIFF") << " W at " << m.spacing
                     << " m, while " << spacing << " m gives " << output << " W with its water within the limits";
                return text.str();
            }
        }
        return "";
    }

    // Why a circuit at the project's flow, short beyond the heat balance's 10 W, must not be: a
    // spacing of the series at which a spread of its own, down to MinDifSigma, covers its load
    // within the floor's limits with its return MinDifVratOdTi above the room. Empty when none does.
    std::string WhyShortWhereASpreadCovers(const XlrdSheet::Row& circuit, const ModelCircuit& m) const
    {
        using namespace FloorPhysics;
        const double ti = roomTemperature;
        const double flow = StoredNumber(circuit, "Přívodní teplota");
        const double leastSpread = std::max(AppSettings::Get().MinDifSigma, 0.0);
        if (!m.designed || !(StoredNumber(circuit, "Q_PODL_DIFF") > 10.5) || !(std::fabs(flow - flowCeiling) <= 0.05)
            || !(flow - leastSpread >= ti + returnMargin))
            return "";
        const double highest = LogMean(flow, flow - leastSpread, ti);
        for (double spacing : series)
        {
            const FloorPhysics::Zones zones = ZonesOf(circuit);
            const double top = std::min(highest, MostDifference(floor, pipe, zones, spacing)) * (1.0 - 1e-4);
            const double output = Output(floor, pipe, zones, spacing, top);
            if (output >= m.load + 0.5 + 1e-3 * m.load)
            {
                std::ostringstream text;
                text << "short by " << StoredNumber(circuit, "Q_PODL_DIFF") << " W at " << flow << " °C with σ "
                     << StoredNumber(circuit, "SIGMA_OKR") << " K, while " << spacing << " m with ΔθH " << top
                     << " K (σ at least " << leastSpread << " K) gives " << output << " W within the limits";
                return text.str();
            }
        }
        return "";
    }

    // The edge zone beside an occupied one: KH of its own spacing with the circuit's water.
    double EdgeFlux(double difference) const
    {
        using namespace FloorPhysics;
        return TypeA(floor, pipe, edgeSpacing, SurfaceLimit(roomTemperature, true) - roomTemperature).kh
               * difference;
    }

    // Why the stored circuit is not what its spacing and water give; with earlier, a circuit an
    // earlier design laid and no press has designed since: its figures derived, its limits its own.
    std::vector<std::string> Reasons(const XlrdSheet::Row& circuit, const ModelCircuit& m, bool earlier = false) const
    {
        using namespace FloorPhysics;
        std::vector<std::string> reasons;
        const auto fail = [&reasons](const std::string& what, double value, double expected) {
            std::ostringstream text;
            text.precision(8);
            text << what << ": " << value << " against " << expected;
            reasons.push_back(text.str());
        };
        const double ti = roomTemperature;
        const double missing = StoredNumber(circuit, "Q_PODL_DIFF");
        if (!m.designed)
        {
            // No design: nothing is given, the whole load is missing.
            if (!(std::fabs(missing - m.load) <= 0.06 + 1e-3 * std::fabs(m.load)))
                fail("an undesigned circuit misses its whole load", missing, m.load);
            if (StoredNumber(circuit, "HustotaTepToku") != 0.0)
                fail("an undesigned circuit gives no heat flux", StoredNumber(circuit, "HustotaTepToku"), 0.0);
            return reasons;
        }
        const double difference = StoredNumber(circuit, "deltaHGj");
        const double occupied = StoredNumber(circuit, "Pl_Využitá");
        const double edge = StoredNumber(circuit, "Pl_Okrajová");
        const double flow = StoredNumber(circuit, "Přívodní teplota");
        const double back = StoredNumber(circuit, "Vratná teplota");
        if (!earlier && !(flow <= flowCeiling + 0.05))
            fail("the flow within the settings' flow and 60 °C", flow, flowCeiling);
        if (!earlier && !(back >= ti + returnMargin - 0.05))
            fail("the return at least its margin above the room", back, ti + returnMargin);
        const double logMean = LogMean(flow, back, ti);
        if (!(std::fabs(logMean - difference) <= std::max(0.03 * difference, 0.1)))
            fail("ΔθH the log mean of its flow and return", difference, logMean);

        const double storedFlux = StoredNumber(circuit, "HustotaTepToku");
        if (!(std::fabs(storedFlux - m.flux) <= 0.06 + 1e-3 * m.flux))
            fail("q = KH(T)·ΔθH", storedFlux, m.flux);
        const Curve curve = TypeA(floor, pipe, m.spacing, SurfaceLimit(ti, !(occupied > 0.0)) - ti);
        if (!earlier && !(m.flux <= curve.limitFlux * (1.0 + 1e-3) + 0.05))
            fail("q within the limit curve's qG", m.flux, curve.limitFlux);
        const double storedSurface = StoredNumber(circuit, "TEPL_PODL");
        if (!(std::fabs(storedSurface - m.surface) <= 0.08))
            fail("the mean surface temperature of q", storedSurface, m.surface);
        if (!earlier && occupied > 0.0 && edge > 0.0)
        {
            const double edgeExcess = SurfaceLimit(ti, true) - ti;
            const Curve edgeCurve = TypeA(floor, pipe, edgeSpacing, edgeExcess);
            const double edgeLimit = std::min(edgeCurve.limitFlux, FluxOfSurfaceExcess(edgeExcess));
            if (!(EdgeFlux(difference) <= edgeLimit * (1.0 + 1e-3) + 0.05))
                fail("the edge zone's KH·ΔθH within its limit", EdgeFlux(difference), edgeLimit);
        }
        if (!(std::fabs(missing - m.missing) <= 0.1 + 2e-3 * m.output))
            fail("Chybí = load − both zones' output", missing, m.missing);
        const double spread = StoredNumber(circuit, "SIGMA_OKR");
        if (!(std::fabs(spread - (flow - back)) <= 0.11))
            fail("σ = flow − return", spread, flow - back);
        // Water that carries a load flows.
        if (m.load > 0.0 && !(spread > 0.0))
            fail("a circuit with a load has a spread", spread, 0.0);
        if (m.load > 0.0 && m.massFlow >= 1e-4 && !(StoredNumber(circuit, "Hmot_Průtok") > 0.0))
            fail("a circuit with a load has a mass flow", StoredNumber(circuit, "Hmot_Průtok"), m.massFlow);
        // Within the rounding of the stored σ (0.05 K), of the mass flow's fourth decimal and of
        // the stored resistances and temperatures it rests on.
        const double massFlow = StoredNumber(circuit, "Hmot_Průtok");
        const double massTolerance = 6e-5 + m.massFlow * (spread > 0.0 ? 0.05 / spread : 0.0) + 5e-3 * m.massFlow;
        if (!(std::fabs(massFlow - m.massFlow) <= massTolerance))
            fail("the mass flow = the heat of both zones, the supply pipe and the loss below over c·σ", massFlow,
                 m.massFlow);
        return reasons;
    }
};

bool Dashes(CString text)
{
    return text.Trim() == "---";
}

// Where the shown figures differ from what EN 1264 gives the stored circuit: each within the
// rounding of its text (half its last digit) and of the stored figures it rests on.
std::vector<std::string> ShownReasons(const ShownCircuit& shown, const ModelCircuit& m, double missingDigit)
{
    std::vector<std::string> reasons;
    const auto check = [&reasons](const char* what, const CString& text, double expected, double tolerance) {
        const double value = Dashes(text) ? 0.0 : ReadNumber(text);
        if (!(std::fabs(value - expected) <= tolerance))
            reasons.push_back(std::string(what) + ": '" + text.str() + "' against " + std::to_string(expected));
    };
    // A report shows "---" for less than 1 W missing.
    const bool smallShownAsDashes = Dashes(shown.missing);
    const double missingTolerance = missingDigit / 2.0 + 0.1 + 2e-3 * m.output + (smallShownAsDashes ? 1.0 : 0.0);
    check("Chybí", shown.missing, smallShownAsDashes ? std::min(m.missing, 0.5) : m.missing, missingTolerance);
    if (!m.designed)
        return reasons;
    check("q", shown.flux, m.flux, 0.05 + 0.06 + 1e-3 * m.flux);
    check("θF,m", shown.surface, m.surface, 0.05 + 0.08);
    check("the spacing", shown.spacing, m.spacing, 0.0005 + 1e-6);
    return reasons;
}

// The grid and report 3 show a circuit's q and θF,m alike, to the digit both print; a value on
// the edge between two texts (within 0.002 of it) may be shown either way.
std::vector<std::string> ShownAlike(const ShownCircuit& grid, const ShownCircuit& report, const ModelCircuit& m)
{
    std::vector<std::string> differs;
    const auto alike = [&differs](const char* what, CString inGrid, CString inReport, double value) {
        const double tenths = value * 10.0;
        const bool onTheEdge = std::fabs(tenths - std::floor(tenths) - 0.5) < 0.02;
        if (inGrid.Trim() != inReport.Trim() && !onTheEdge)
            differs.push_back(std::string(what) + " in the grid '" + inGrid.str() + "', in report 3 '"
                              + inReport.str() + "'");
    };
    alike("q", grid.flux, report.flux, m.flux);
    alike("θF,m", grid.surface, report.surface, m.surface);
    return differs;
}

// Where a figure a box of the press names for a circuit ("chybí X W") is not what the grid shows
// in its "Chybí"; a line on each.
std::string WhyBoxFiguresDiffer(const std::vector<CString>& boxes, const std::map<std::string, ShownCircuit>& grid)
{
    std::ostringstream why;
    for (const CString& box : boxes)
        for (const auto& [label, shown] : grid)
        {
            const int at = box.Find(CString(label) + ":");
            if (at < 0)
                continue;
            const CString line = box.Mid(at).SpanExcluding("\n");
            const int missing = line.Find("chybí ");
            if (missing < 0)
                continue;
            const CString named = line.Mid(missing + 6).SpanExcluding(" ;");
            if (!(std::fabs(ReadNumber(named) - ReadNumber(shown.missing)) <= 0.051))
                why << label << ": the box names " << named.str() << " W missing, the grid's \"Chybí\" shows "
                    << shown.missing.str() << "\n";
        }
    return why.str();
}

// rc::check with the configured seed, moved on by seedOffset, over at most this many cases.
template <typename Testable>
bool CheckSome(int cases, const std::string& description, Testable&& testable, uint64_t seedOffset = 0)
{
    using namespace rc::detail;
    TestParams params = configuration().testParams;
    params.maxSuccess = std::min(params.maxSuccess, cases);
    params.seed += seedOffset;
    TestMetadata metadata;
    metadata.id = description;
    metadata.description = description;
    std::cerr << "\n- " << description << "\n";
    const TestResult result = checkTestable(std::forward<Testable>(testable), metadata, params);
    printResultMessage(result, std::cerr);
    std::cerr << "\n";
    return result.template is<SuccessResult>();
}

class FloorDesignRoads : public FloorDesignProperty
{
protected:
    // The flow the settings' dialog holds.
    static double SettingsFlow(CDialog& settings)
    {
        CString flow;
        settings.GetDlgItemText(IDC_NVP_FLOW, flow);
        return ReadNumber(flow);
    }

    // The design press ("Návrh", on a designed dialog "Dle uživatele"), the settings taken as they
    // are where they open; settingsFlow is given the flow they held then, none where they did not open.
    static void FirstPress(CNavrhPodlahovky& d, std::optional<double>* settingsFlow = nullptr)
    {
        // Only a designed dialog opens the settings before its press: no answer is left waiting
        // for a later dialog.
        std::optional<double> flow;
        if (d.m_design.m_bDesigned)
            ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                      [&flow](CDialog& settings)
                                      {
                                          ConfirmSettings(settings);
                                          flow = SettingsFlow(settings);
                                          return IDCANCEL;
                                      });
        Press(d, IDC_NP_DESIGN);
        if (settingsFlow)
            *settingsFlow = flow;
    }

    // The user's pair typed into the settings of a designed dialog (the return first, the flow
    // last) and confirmed by Enter from the flow field; a refused pair is left with "Zrušit".
    // Whether the press ran; settingsFlow is given the flow the settings took.
    static bool PressWithTypedPair(CNavrhPodlahovky& d, const char* pair, std::optional<double>* settingsFlow = nullptr)
    {
        if (!d.m_design.m_bDesigned)
            return false;
        bool taken = true;
        std::optional<double> flowTaken;
        const std::string text = pair;
        const std::string flow = text.substr(0, text.find('#'));
        const std::string back = text.substr(text.find('#') + 1);
        ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                  [flow, back, &taken, &flowTaken](CDialog& settings)
                                  {
                                      UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_RETURN), back.c_str());
                                      UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_FLOW), flow.c_str());
                                      UiTest::PressKey(VK_RETURN);
                                      taken = !settings.IsWindowVisible();
                                      if (!taken)
                                          Press(settings, IDCANCEL);
                                      else
                                          flowTaken = SettingsFlow(settings);
                                      return IDCANCEL;
                                  });
        Press(d, IDC_NP_DESIGN);
        if (settingsFlow && taken)
            *settingsFlow = flowTaken;
        return taken;
    }

    // The construction parameters of the grid's first circuit, its build-up editor closed with
    // "K&onec" untouched, the dialog confirmed; with halveFloorLoad, the room's floor load is
    // typed as half of what it was before the OK.
    static void ConfirmConstruction(CNavrhPodlahovky& d, bool halveFloorLoad)
    {
        ScriptedAnswers::OnDialog(IDD_SKLADBA_PODLAHY,
                                  [](CDialog& editor)
                                  {
                                      Press(editor, IDOK);
                                      return IDCANCEL;
                                  });
        ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                  [halveFloorLoad](CDialog& c)
                                  {
                                      auto& construction = static_cast<CDruhyKonstrukci&>(c);
                                      UiTest::Click(construction.m_pageA.GetDlgItem(IDC_TA_BUILD_UP_EDITOR));
                                      if (halveFloorLoad)
                                      {
                                          const int column = CDruhyKonstrukci::RoomFloor;
                                          const double load = ReadNumber(construction.m_roomGrid.GetItemText(1, column));
                                          construction.m_roomGrid.SetItemText(1, column, WriteNumber("%.0f", load / 2.0));
                                          NotifyGrid(construction, construction.m_roomGrid, IDC_DK_ROOM_GRID,
                                                     UINT(GVN_ENDLABELEDIT), 1, column);
                                      }
                                      Press(construction, IDC_DK_OK);
                                      return IDCANCEL;
                                  });
        NotifyGrid(d, d.m_grid, IDC_NP_GRID, UINT(GVN_DBLCLK), 1, 1);
    }

    static FloorPhysics::Pipe DesignPipe(const CNavrhPodlahovky& d)
    {
        for (const CMistPodlahVytap* room : d.m_design.m_rooms)
            if (room)
                for (const CTopnyOkruh* c : room->m_floorCircuits)
                    if (c && c->m_pPipe)
                        return PipeOf(*c->m_pPipe);
        return FloorPhysics::Pipe();
    }

    // What a road leaves: the pipe its circuits were given, what the grid showed last, the boxes
    // of its last press, and the circuits an earlier design left as it laid them.
    struct RoadEnd
    {
        FloorPhysics::Pipe pipe;
        std::map<std::string, ShownCircuit> grid;
        bool pressedLast = true; // the stored design is a press's, as it left it
        // No press or panel derived the earlier design's circuits: a press stopped with its box, or
        // the panel took no variant; they are as the earlier program stored them.
        bool underived = false;
        std::vector<CString> boxes;
        std::vector<std::string> earlier;
        CString stopped; // the stop boxes of the presses, empty when each ran through
        // The flow the settings held at the last press, where their dialog showed it; else none.
        std::optional<double> settingsFlow;
        bool pressed = false; // a press ran on the road
        // The design's flow as the last store left it, and the most a circuit's flow may be: that
        // flow within what the settings allow; both taken before any later store.
        double designFlow = 0.0;
        double flowCeiling = kFloorFlowCeiling;
        std::string raisesUnnamed; // each raise of the flow a press made without a word
        std::string sharesWhy;     // each store after which the split's shares are not the room's loss
    };

    // The radiator share of each room as the rows give it, before any split: the whole loss of a
    // room on radiators, none of one on the floor.
    static std::map<std::string, double> RadiatorSharesAtStart(const Building& b)
    {
        std::map<std::string, double> shares;
        for (size_t i = 0; i < b.rooms.size(); ++i)
            shares[RoomNumber(i)] = b.rooms[i].radiatorsFirst ? RoomLoad(b.rooms[i]) : 0.0;
        return shares;
    }

    // The radiator share the heating-type split gives each room it splits: the split dialog
    // takes the share typed to the tenth of a W.
    static void ApplySplit(const Building& b, std::map<std::string, double>& radiators)
    {
        for (size_t i = 0; i < b.rooms.size(); ++i)
            if (b.rooms[i].radiatorsFirst || b.rooms[i].radiatorPercent > 0)
                radiators[RoomNumber(i)] =
                    std::round(RoomLoad(b.rooms[i]) * b.rooms[i].radiatorPercent / 100.0 * 10.0) / 10.0;
    }

    // Why the stored shares of the rooms, read by xlrd after the store named, do not make each
    // room's loss, or a room's radiator share is not the one expected (with mayGrow, one the floor
    // load given back to radiators may have raised). Empty when they do.
    std::string WhySharesDiffer(const std::map<std::string, double>& radiators, bool mayGrow, const char* after) const
    {
        std::ostringstream why;
        for (const XlrdSheet::Row& row : Stored())
        {
            if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") != "2")
                continue;
            const std::string room = XlrdSheet::Cell(row, kRoomNumberColumn);
            const double floor = StoredNumber(row, "ZTRATA_PODL");
            const double wall = StoredNumber(row, "ZTRATA_STEN");
            const double onRadiators = StoredNumber(row, "ZTRATA_TELE");
            const double loss = StoredNumber(row, "ZtrátaM");
            const double total = floor + wall + onRadiators;
            if (!(std::fabs(total - loss) <= 0.11))
                why << room << " after " << after << ": floor " << floor << " + wall " << wall << " + radiators "
                    << onRadiators << " W make " << total << " W of its loss of " << loss << " W\n";
            const auto expected = radiators.find(room);
            if (expected == radiators.end())
                continue;
            const bool kept = mayGrow ? onRadiators >= expected->second - 0.051
                                      : std::fabs(onRadiators - expected->second) <= 0.051;
            if (!kept)
                why << room << " after " << after << ": the radiators' share is " << onRadiators << " W, the split's "
                    << expected->second << " W\n";
        }
        return why.str();
    }

    // After a press of the road: its stop box noted, and a raise of the flow above the one the
    // settings held where they opened that none of the boxes shown since shownBefore names with
    // both flows.
    static void NotePress(const CNavrhPodlahovky& d, const std::optional<double>& settingsFlow, size_t shownBefore,
                          RoadEnd& end)
    {
        end.pressed = true;
        end.settingsFlow = settingsFlow;
        if (!d.m_design.m_strError.IsEmpty())
            end.stopped += d.m_design.m_strError + "\n";
        const double designFlow = AppSettings::Get().DesignFlowTemperature;
        if (!settingsFlow || !(designFlow > *settingsFlow + 0.05))
            return;
        const CString named = CString(("z " + Tenths(*settingsFlow) + " °C na " + Tenths(designFlow) + " °C").c_str());
        const std::vector<CString> boxes = Boxes();
        if (std::none_of(boxes.begin() + std::ptrdiff_t(std::min(shownBefore, boxes.size())), boxes.end(),
                         [&named](const CString& box) { return box.Find(named) >= 0; }))
            end.raisesUnnamed += "a press raised the flow from " + Tenths(*settingsFlow) + " to " + Tenths(designFlow)
                                 + " °C without a word\n";
    }

    // The first press, saved with the dialog closed.
    void PressAndSave(RoadEnd* end = nullptr)
    {
        Floor(
            [end](CNavrhPodlahovky& d)
            {
                ScriptedAnswers::ForgetShown();
                std::optional<double> settingsFlow;
                FirstPress(d, &settingsFlow);
                if (end)
                {
                    NotePress(d, settingsFlow, 0, *end);
                    end->grid = GridCircuits(d);
                    end->boxes = Boxes();
                    end->underived = !d.m_design.m_strError.IsEmpty();
                }
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
    }

    // "Upravit" on the grid's first circuit: in the circuit panel the variant that stands
    // selected is taken, else the first; one the panel refuses, the next. The circuit's label, and
    // whether a variant was taken.
    static std::pair<std::string, bool> EditFirstCircuitInPanel(CNavrhPodlahovky& d)
    {
        const std::string label = d.m_grid.GetItemText(1, 0).str();
        bool taken = false;
        ScriptedAnswers::OnDialog(IDD_KALKULACKA_PODLAH,
                                  [&taken](CDialog& dialog)
                                  {
                                      auto& panel = static_cast<CKalkulackaPodlah&>(dialog);
                                      const CCellRange selected = panel.m_grid.GetSelectedCellRange();
                                      std::vector<int> rows;
                                      if (selected.IsValid())
                                          rows.push_back(selected.GetMinRow());
                                      for (int row = 1; row < panel.m_grid.GetRowCount(); ++row)
                                          rows.push_back(row);
                                      for (int row : rows)
                                      {
                                          panel.m_grid.SetSelectedRange(row, 0, row, 10);
                                          Press(panel, IDC_KP_TAKE);
                                          if (!panel.IsWindowVisible())
                                          {
                                              taken = true;
                                              return IDOK;
                                          }
                                      }
                                      return IDCANCEL;
                                  });
        d.m_grid.SetSelectedRange(1, 0, 1, 29);
        Press(d, IDC_NP_EDIT);
        return {label, taken};
    }

    // Takes the building along its road to a stored design.
    RoadEnd TakeRoad(const Building& b)
    {
        RoadEnd end;
        // The radiator share each room must keep: as the rows give it until the split sets it.
        std::map<std::string, double> radiators = RadiatorSharesAtStart(b);
        // The heating-type split: rooms put on the floor, rooms split between the floor and radiators.
        const auto split = [&]
        {
            std::vector<DesignerRoad::RoomSplit> splits;
            for (size_t i = 0; i < b.rooms.size(); ++i)
                if (b.rooms[i].radiatorsFirst || b.rooms[i].radiatorPercent > 0)
                    splits.push_back({RoomNumber(i), true, false, 0.0, b.rooms[i].radiatorPercent / 100.0});
            const std::string gradient = kGradients[b.gradient];
            DesignerRoad::SplitWithGradient(*m_frame, splits, gradient.substr(0, gradient.find('#')).c_str(),
                                            gradient.substr(gradient.find('#') + 1).c_str());
            ApplySplit(b, radiators);
            end.sharesWhy += WhySharesDiffer(radiators, false, "the split's OK");
        };
        if (b.road == Road::SplitBeforePress)
            split();
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                end.pipe = DesignPipe(d);
                ScriptedAnswers::ForgetShown();
                if (b.road == Road::OlderDesignPanel)
                {
                    const auto [label, taken] = EditFirstCircuitInPanel(d);
                    end.pressedLast = false;
                    end.underived = !taken;
                    for (const auto& [shown, figures] : GridCircuits(d))
                        if (shown != label || !taken)
                            end.earlier.push_back(shown);
                }
                else if (b.road == Road::OlderDesignConstruction)
                {
                    ConfirmConstruction(d, false);
                    end.pressedLast = false;
                    for (const auto& [shown, figures] : GridCircuits(d))
                        end.earlier.push_back(shown);
                }
                else if (b.road == Road::OlderDesignRecalculated)
                {
                    std::optional<double> settingsFlow;
                    ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                              [&settingsFlow](CDialog& settings)
                                              {
                                                  ConfirmSettings(settings);
                                                  settingsFlow = SettingsFlow(settings);
                                                  return IDCANCEL;
                                              });
                    Press(d, IDC_NP_RECALCULATE);
                    NotePress(d, settingsFlow, 0, end);
                }
                else
                {
                    std::optional<double> settingsFlow;
                    FirstPress(d, &settingsFlow);
                    NotePress(d, settingsFlow, 0, end);
                }
                // A pair the settings refused leaves the design of the first press, and its boxes.
                std::optional<std::vector<CString>> firstBoxes;
                if (b.road == Road::TypedPairAndEnter)
                {
                    firstBoxes = Boxes();
                    ScriptedAnswers::ForgetShown();
                    std::optional<double> settingsFlow;
                    if (PressWithTypedPair(d, kGradients[b.typedPair], &settingsFlow))
                    {
                        firstBoxes.reset();
                        NotePress(d, settingsFlow, 0, end);
                    }
                }
                else if (b.road == Road::UserDesign)
                {
                    // "Dle uživatele": the settings open with the first press's pair, taken as they are.
                    ScriptedAnswers::ForgetShown();
                    std::optional<double> settingsFlow;
                    FirstPress(d, &settingsFlow);
                    NotePress(d, settingsFlow, 0, end);
                }
                else if (b.road == Road::ConstructionDialog || b.road == Road::ConstructionChanged)
                {
                    end.pressedLast = b.road == Road::ConstructionDialog;
                    ConfirmConstruction(d, b.road == Road::ConstructionChanged);
                }
                end.underived = end.underived || !d.m_design.m_strError.IsEmpty();
                end.boxes = Boxes();
                if (firstBoxes)
                    end.boxes.insert(end.boxes.begin(), firstBoxes->begin(), firstBoxes->end());
                end.grid = GridCircuits(d);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        const bool mayGrow = b.road == Road::ConstructionChanged;
        end.sharesWhy += WhySharesDiffer(radiators, mayGrow, "the floor design's store");
        if (b.road == Road::PressAfterReopen)
        {
            PressAndSave(&end);
            end.sharesWhy += WhySharesDiffer(radiators, mayGrow, "the store after the design was opened again");
        }
        if (b.road == Road::HeatingKindChanged)
        {
            split();
            PressAndSave(&end);
            end.sharesWhy += WhySharesDiffer(radiators, mayGrow, "the store of the press after the split");
        }
        // The water of the design as its last store left it, before any later store.
        const std::string pair = XlrdSheet::Cell(StoredHeader(m_project), "SIGMA_PODLAHY");
        end.designFlow = ReadNumber(CString(pair.substr(0, pair.find('#'))));
        end.flowCeiling = end.pressed && end.designFlow > 0.0
                              ? std::min(end.designFlow,
                                         FlowTheSettingsAllow(b, end.settingsFlow.value_or(end.designFlow),
                                                              b.road == Road::HeatingKindChanged))
                              : std::min(AppSettings::Get().DesignFlowTemperature, kFloorFlowCeiling);
        if (b.wallStore)
        {
            ConfirmWallDesign();
            end.sharesWhy += WhySharesDiffer(radiators, mayGrow, "the wall design's OK");
        }
        return end;
    }

    // Why a first press that raised the floor's flow above the system's (within 60 °C) did not
    // name it: its box names both flows. Empty when it did, or when it raised none. Only a
    // building without an earlier design comes to its first press without the settings dialog.
    static std::string WhyRaiseUnnamed(const Building& b, const RoadEnd& end, double designFlow)
    {
        const bool fresh = (b.road == Road::FirstPress || b.road == Road::SplitBeforePress) && b.storedPair < 0
                           && std::none_of(b.rooms.begin(), b.rooms.end(),
                                           [](const GeneratedRoom& r) { return r.storedSpacing > 0; });
        const double before = std::min(b.GradientFlow(), kFloorFlowCeiling);
        if (!fresh || !end.pressedLast || !(designFlow > before + 0.05))
            return "";
        const CString named = CString(("z " + Tenths(before) + " °C na " + Tenths(designFlow) + " °C").c_str());
        if (std::any_of(end.boxes.begin(), end.boxes.end(), [&named](const CString& box) { return box.Find(named) >= 0; }))
            return "";
        return "the flow raised from " + Tenths(before) + " to " + Tenths(designFlow) + " °C without a word\n";
    }

    // How often the set-ups of a room on its own come up: a loop divided with its edge zone on
    // fewer circuits than the room has, a room left whole for its areas, the flow raised.
    void ClassifyRoomByRoom(const RoadEnd& end) const
    {
        std::map<std::string, std::pair<int, int>> edgeParts; // room: circuits with and without edge zone
        for (const XlrdSheet::Row& row : Stored())
            if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
            {
                const std::string label = XlrdSheet::Cell(row, kRoomNumberColumn);
                auto& [with, without] = edgeParts[label.substr(0, label.rfind('/'))];
                (StoredNumber(row, "Pl_Okrajová") > 0.0 ? with : without) += 1;
            }
        RC_CLASSIFY(std::any_of(edgeParts.begin(), edgeParts.end(),
                                [](const auto& room) { return room.second.first > 0 && room.second.second > 0; }),
                    "an edge zone on fewer circuits than its room has");
        const auto shown = [&end](const char* part) {
            return std::any_of(end.boxes.begin(), end.boxes.end(), [part](const CString& box) { return box.Find(part) >= 0; });
        };
        RC_CLASSIFY(shown("zůstaly nenavrženy"), "a room left whole for its areas");
        RC_CLASSIFY(shown("je zvýšena z"), "the flow raised and named");
    }

    // Report 3 printed from the stored project; its circuits, none when it is not offered.
    std::optional<std::map<std::string, ShownCircuit>> PrintedCircuits()
    {
        const std::string pdf = FolderPath("data") + "/podlaha-vysledky.pdf";
        QFile::remove(QString::fromStdString(pdf));
        ReportAvailability::Instance().Refresh();
        if (!DesignerRoad::PrintReport(*m_frame, 3, pdf))
            return std::nullopt;
        return ReportCircuits(pdf);
    }

    // Why the stored circuits of the building, and where given those the grid showed and report 3
    // printed, are not what EN 1264 gives for their own spacing and water (each circuit and rule
    // on a line); empty when they are.
    std::string WhyStoredCircuitsDiffer(const Building& b, const RoadEnd& end,
                                        const std::map<std::string, ShownCircuit>* grid = nullptr,
                                        const std::map<std::string, ShownCircuit>* printed = nullptr) const
    {
        StoredCircuitCheck check;
        check.pipe = end.pipe;
        check.returnMargin = b.ReturnMargin();
        check.edgeSpacing = ReadNumber(AppSettings::Get().MinimRoztec);
        check.flowCeiling = end.flowCeiling;
        check.series = b.Series();
        std::ostringstream why;
        const std::vector<XlrdSheet::Row> stored = Stored();
        const double designFlow = end.designFlow;
        // Before any design (a press that stopped on the first one) the circuits show the estimate
        // of their share of the load; once one holds a design, one left without gives nothing.
        const bool anyDesigned = std::any_of(stored.begin(), stored.end(), [](const XlrdSheet::Row& row) {
            return XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4" && StoredNumber(row, "deltaHGj") > 0.0
                   && StoredNumber(row, "Rozteč Trubek") > 0.0;
        });
        for (const XlrdSheet::Row& row : stored)
        {
            const std::string kind = XlrdSheet::Cell(row, "TYP_ZAZNAMU");
            const std::string label = XlrdSheet::Cell(row, kRoomNumberColumn);
            if (kind == "2")
            {
                check.roomTemperature = StoredNumber(row, "TeplotaM");
                check.floor = StoredFloor(row);
                check.downwardResistance = StoredOr(row, "R izolace", 0.55) + StoredOr(row, "R stropu", 0.25)
                                           + StoredOr(row, "R omítky", 0.01) + StoredOr(row, "PRESTUP_OM", 0.17);
                // A room keeps its own floor whatever dialog was confirmed untouched.
                const GeneratedRoom& generated = b.rooms.at(size_t(std::stoi(label.substr(2)) - 1));
                const double covering = ReadNumber(kCoverings[generated.covering]);
                if (std::fabs(check.floor.coveringResistance - (covering > 0.0 ? covering : 0.011)) > 1e-4
                    || check.floor.screedThicknessMm != 45.0 || check.floor.screedConductivity != 1.2)
                {
                    why << label << ": its floor became R " << check.floor.coveringResistance << ", su "
                        << check.floor.screedThicknessMm << ", λE " << check.floor.screedConductivity << "\n";
                }
            }
            // An earlier design no press or panel derived is as it was opened: its figures are the
            // earlier program's, none of this one's.
            if (kind != "4" || (end.underived && b.HoldsEarlierWater()))
                continue;
            const ModelCircuit model = check.Model(row);
            if (!model.designed && !anyDesigned)
                continue;
            const auto tell = [&](const char* where, const std::vector<std::string>& reasons) {
                for (const std::string& reason : reasons)
                    why << label << " at " << check.roomTemperature << " °C, " << where << ": " << reason << "\n";
            };
            const bool earlier = std::find(end.earlier.begin(), end.earlier.end(), label) != end.earlier.end();
            tell("stored", check.Reasons(row, model, earlier));
            // What the press did: no circuit left undesigned that a spacing could carry, none left
            // short where a spacing covers it with its water unless the box names it.
            if (end.pressedLast && !end.underived)
            {
                const bool named = std::any_of(end.boxes.begin(), end.boxes.end(), [&label](const CString& box) {
                    return box.Find(CString(label) + ":") >= 0;
                });
                // A room left whole is named by its number.
                const std::string room = label.substr(0, label.rfind('/'));
                const bool roomNamed = std::any_of(end.boxes.begin(), end.boxes.end(), [&room](const CString& box) {
                    return box.Find(CString(room) + ":") >= 0;
                });
                std::vector<std::string> design;
                if (!model.designed && model.load > 0.0 && !named && !roomNamed)
                    design.push_back("left undesigned with its load, and no box names it or its room");
                if (!model.designed && !roomNamed)
                    design.push_back(check.WhyLeftUndesigned(row, designFlow));
                else if (!named)
                    design.push_back(check.WhyShortMustBeNamed(row, model));
                if (model.designed)
                    design.push_back(check.WhyShortWhereASpreadCovers(row, model));
                std::erase(design, std::string());
                tell("as the press left it", design);
            }
            const auto shown = [&](const char* where, const std::map<std::string, ShownCircuit>* circuits,
                                   double missingDigit) {
                if (!circuits)
                    return;
                const auto found = circuits->find(label);
                if (found == circuits->end())
                    why << label << ": not in " << where << "\n";
                else
                    tell(where, ShownReasons(found->second, model, missingDigit));
            };
            shown("the grid", grid, 0.1);
            shown("report 3", printed, 1.0);
            if (grid && printed && grid->count(label) && printed->count(label) && model.designed)
                for (const std::string& differs : ShownAlike(grid->at(label), printed->at(label), model))
                    why << label << " at " << check.roomTemperature << " °C: " << differs << "\n";
        }
        if (anyDesigned && grid && !printed)
            why << "report 3 not offered for a designed project\n";
        // No press stops for one room: each is designed or named.
        if (!end.stopped.IsEmpty())
            why << "a press stopped: " << end.stopped.str() << "\n";
        why << WhyRaiseUnnamed(b, end, designFlow) << end.raisesUnnamed << end.sharesWhy;
        if (grid && end.pressedLast && !end.underived)
            why << WhyBoxFiguresDiffer(end.boxes, *grid);
        return why.str();
    }
};

TEST_F(FloorDesignRoads, EveryRoadStoresAndShowsWhatItsSpacingAndWaterGive)
{
    // Every road with buildings of its own; each building drives the program along its road, the
    // wall design's OK after it in about half of them: a few on each keep this to a minute or two.
    constexpr int kBuildingsPerRoad = 4;
    for (size_t road = 0; road < std::size(kRoadNames); ++road)
    {
        const bool held = CheckSome(
            kBuildingsPerRoad,
            std::string("every circuit stored, shown in the grid and printed in report 3 gives what EN 1264 gives for "
                        "its spacing and water, and the split's shares make each room's loss after every store: ")
                + kRoadNames[road],
            [this, road]
            {
                const Building b = *Buildings(Road(road));
                WriteProject(b);
                AppSettings::Get().MinDifVratOdTi = b.ReturnMargin();
                const RoadEnd end = TakeRoad(b);
                const auto printed = PrintedCircuits();
                ScriptedAnswers::Reset();
                RC_CLASSIFY(b.wallStore, "the wall design's OK after the floor's store");
                ClassifyRoomByRoom(end);
                const std::string why = WhyStoredCircuitsDiffer(b, end, &end.grid, printed ? &*printed : nullptr);
                if (!why.empty())
                    RC_FAIL(why);
            },
            road); // each road with buildings of its own
        EXPECT_TRUE(held) << kRoadNames[road];
    }
}

// The figures of a stored design that a press decides, by circuit label.
std::map<std::string, std::vector<std::string>> StoredDesign(const std::vector<XlrdSheet::Row>& stored)
{
    std::map<std::string, std::vector<std::string>> design;
    for (const XlrdSheet::Row& row : stored)
        if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
            for (const char* column : {"Rozteč Trubek", "Přívodní teplota", "Vratná teplota", "deltaHGj",
                                       "HustotaTepToku", "Q_PODL_DIFF", "Délka Topení"})
                design[XlrdSheet::Cell(row, kRoomNumberColumn)].push_back(std::string(column) + " "
                                                                          + XlrdSheet::Cell(row, column));
    return design;
}

// Where a second stored design differs from the first, circuit by circuit; empty when alike.
std::string WhyDesignsDiffer(const std::map<std::string, std::vector<std::string>>& first,
                             const std::map<std::string, std::vector<std::string>>& again)
{
    std::ostringstream why;
    for (const auto& [label, figures] : first)
        if (!again.count(label) || again.at(label) != figures)
        {
            why << label << " first:";
            for (const std::string& f : figures)
                why << " | " << f;
            why << "\n" << label << " again:";
            if (again.count(label))
                for (const std::string& f : again.at(label))
                    why << " | " << f;
            why << "\n";
        }
    for (const auto& [label, figures] : again)
        if (!first.count(label))
            why << label << " is new\n";
    return why.str();
}

TEST_F(FloorDesignRoads, APressOnTheSameDataAndSettingsGivesTheSameCircuits)
{
    // The second press in the dialog of the first, saved again; or on the design saved, closed
    // and opened again.
    for (const bool reopened : {false, true})
    {
        const bool held = CheckSome(
            12,
            reopened ? "a press on a design saved, closed and opened again gives the same circuits"
                     : "a second press in the same dialog on unchanged data and settings gives the same circuits",
            [this, reopened]
            {
                Building b = *Buildings();
                b.road = reopened ? Road::PressAfterReopen : Road::FirstPress;
                RC_LOG() << (reopened ? "pressed, saved, closed, opened and pressed again\n"
                                      : "pressed, saved and pressed again in the same dialog\n");
                WriteProject(b);
                AppSettings::Get().MinDifVratOdTi = b.ReturnMargin();
                std::map<std::string, std::vector<std::string>> first, again;
                if (reopened)
                {
                    PressAndSave();
                    first = StoredDesign(Stored());
                    PressAndSave();
                    again = StoredDesign(Stored());
                }
                else
                    Floor(
                        [&](CNavrhPodlahovky& d)
                        {
                            FirstPress(d);
                            Press(d, IDC_NP_SAVE);
                            first = StoredDesign(Stored());
                            FirstPress(d);
                            Press(d, IDC_NP_SAVE);
                            again = StoredDesign(Stored());
                            return IDOK;
                        });
                ScriptedAnswers::Reset();
                const std::string why = WhyDesignsDiffer(first, again);
                if (!why.empty())
                    RC_FAIL(why);
            });
        EXPECT_TRUE(held) << (reopened ? "after a reopen" : "in the same dialog");
    }
}
} // namespace

namespace
{
// Buildings a designer met, each designed by the first press and stored: every circuit's figures
// are those of its own spacing and water (an edge-zone circuit designed at a spacing other than
// the largest, one split under the flow ceiling, one lowered to its limit curve, one left
// undesigned), a circuit the water covers misses nothing and is never named as needing warmer
// water.
TEST_F(FloorDesignRoads, NamedBuildingsStoreWhatTheirSpacingAndWaterGive)
{
    // 20 °C, 9 m² and 2 m² of edge zone under R 0.1, 800 W.
    const GeneratedRoom living{200, 9, 0, 3, 20, 0, 800};
    // Rooms that need the warmest water of their building, so that the others are designed for
    // the common flow: a shower room and an office under R 0.15.
    const GeneratedRoom shower{240, 6, 100, 1, 0, 0, 0};
    const GeneratedRoom office{200, 10, 120, 4, 0, 0, 0};
    struct Case
    {
        const char* what;
        Building building;
        std::vector<const char*> covered; // circuits that miss nothing and need no warmer water
    };
    const auto building = [](int gradient, int marginTenths, std::vector<GeneratedRoom> rooms,
                             int storedPair = -1, Road road = Road::FirstPress, bool wallStore = false) {
        Building b;
        b.wallStore = wallStore;
        b.gradient = gradient;
        b.returnMarginTenths = marginTenths;
        b.rooms = std::move(rooms);
        b.storedPair = storedPair;
        b.road = road;
        return b;
    };
    const Case cases[] = {
        {"a living room with an edge zone on 45/40", building(2, 1, {living}), {"1.1/A"}},
        {"the living room beside a shower room on 45/40", building(2, 1, {shower, living}), {"1.2/A"}},
        {"the living room beside a shower room on 40/30", building(1, 1, {shower, living}), {"1.2/A"}},
        {"a shop with a glass front beside an office on 35/30",
         building(8, 1, {office, {200, 80, 0, 0, 80, 0, 6000}}), {}},
        {"a 33 °C room with a 5 K return margin on 35/28", building(0, 50, {office, {330, 10, 30, 0, 0, 0, 0}}), {}},
        {"a 32 °C room with a 5 K return margin on 55/45", building(4, 50, {office, {320, 10, 60, 0, 0, 0, 0}}), {}},
        // An earlier design laid at 0.45 m on 45/40, its figures derived anew: the 0.375 m
        // characteristic scaled by 0.375/0.45.
        {"a store an earlier design laid at 0.45 m, its construction confirmed untouched",
         building(2, 1, {{200, 10, 45, 3, 0, 7, 0}}, 2, Road::OlderDesignConstruction), {}},
        // Designed again at 60 °C from an earlier 70/55: 0.3 m would leave it 11 W short where
        // 0.225 m covers it.
        {"a 14 °C room under R 0.15 designed again at 60 °C from an earlier 70/55",
         building(0, 1, {{140, 25, 83, 4, 0, 1, 0}}, 5), {}},
        // A room beyond its floor under a 2.7 K return margin: at 0.075 m the limit takes its
        // return below the margin, at 0.15 m it keeps it.
        {"a 10 °C room beyond its floor beside two light rooms under a 2.7 K return margin",
         building(0, 27, {{100, 3, 95, 4, 5, 0, 0}, {100, 3, 5, 0, 0, 0, 0}, {100, 7, 120, 0, 0, 1, 0}}, 5), {}},
        // An earlier design at 70/55 in the circuit panel: its variants at 60 °C, within the limits.
        {"a room an earlier design laid at 70/55 taken into the circuit panel",
         building(0, 1, {{200, 10, 90, 3, 0, 3, 0}}, 5, Road::OlderDesignPanel), {}},
        // A 34.2 °C room split 95/5 between its floor and radiators on 35/28 under a 1.3 K return
        // margin, then the wall design's OK.
        {"a warm room split between its floor and radiators, then the wall design's OK",
         building(0, 13, {{342, 3, 5, 1, 5, 0, 0, false, 5}}, -1, Road::SplitBeforePress, true), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedAnswers::Reset();
        WriteProject(c.building);
        AppSettings::Get().MinDifVratOdTi = c.building.ReturnMargin();
        const RoadEnd end = TakeRoad(c.building);
        const std::vector<CString> boxes = Boxes();
        EXPECT_EQ(WhyStoredCircuitsDiffer(c.building, end), "");
        for (const char* label : c.covered)
        {
            EXPECT_LT(StoredNumber(StoredRow(label, "4"), "Q_PODL_DIFF"), 0.5) << label;
            for (const CString& box : boxes)
                EXPECT_EQ(box.Find(CString(label) + ": potřeboval by"), -1) << box.GetString();
        }
    }
}
} // namespace
