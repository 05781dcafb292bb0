// Generated buildings through the floor design command: rooms of 10 to 35 °C with their loads,
// coverings, edge zones and the spacings of an earlier design, on system gradients from 35/28 to
// 90/70, return margins of 0.1 to 5 K. Every circuit the first press designs is one a designer
// can build, an edge zone by its own flux, and none of its water is warmer than the flow the
// settings held at the press. Every road into the design (the first press, the user's pair typed
// and confirmed by Enter, the construction and build-up dialogs, a press after the design was
// stored and opened again) stores circuits whose figures are what EN 1264 gives for their own
// spacing and water, reckoned by the test's own reading of the standard.

#include "FloorDesignChecks.h"
#include "FloorPhysicsModel.h"
#include "FloorProjectFixture.h"

#include "common/AppSettings.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorCalculationSettings.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/CTopnaTrubka.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <rapidcheck.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const kGradients[] = {"35#28", "40#30", "45#40", "50#40", "55#45", "70#55", "75#65", "90#70", "35#30"};
const char* const kCoverings[] = {"0", "0.02", "0.05", "0.1", "0.15"};
const char* const kSpacings[] = {"", "0.075", "0.1", "0.15", "0.2", "0.3"};
// The roads into a stored design.
enum class Road
{
    FirstPress,         // the first press, then Save
    TypedPairAndEnter,  // a second press with the user's pair typed and confirmed by Enter
    ConstructionDialog, // the construction parameters and the build-up editor confirmed untouched
    PressAfterReopen,   // Save, close, open again, press with the settings as they are
};
const char* const kRoadNames[] = {"the first press", "the user's pair typed and Enter", "the construction dialogs",
                                  "a press after the design was opened again"};

struct GeneratedRoom
{
    int temperatureTenths = 200; // θi in tenths of a kelvin
    int area = 10;               // m² of the occupied zone
    int fluxAsked = 60;          // W/m² of its load
    int covering = 0;            // of kCoverings
    int edgeTenths = 0;          // m² of the edge zone in tenths, 0 for none
    int storedSpacing = 0;       // of kSpacings
    int load = 0;                // W; 0: fluxAsked over the area
};

struct Building
{
    int gradient = 0;            // of kGradients
    int returnMarginTenths = 1;  // MinDifVratOdTi in tenths of a kelvin
    Road road = Road::FirstPress;
    int typedPair = 0;           // of kGradients, the pair typed on that road
    std::vector<GeneratedRoom> rooms;

    double ReturnMargin() const { return returnMarginTenths / 10.0; }
};

std::string Text(double value)
{
    return WriteExactNumber("%.1f", value).str();
}

std::string RoomNumber(size_t i)
{
    return "1." + std::to_string(i + 1);
}

void showValue(const Building& b, std::ostream& os)
{
    os << "system " << kGradients[b.gradient] << ", MinDifVratOdTi " << b.ReturnMargin() << ", road: "
       << kRoadNames[int(b.road)];
    if (b.road == Road::TypedPairAndEnter)
        os << " " << kGradients[b.typedPair];
    os << "\n";
    for (size_t i = 0; i < b.rooms.size(); ++i)
    {
        const GeneratedRoom& r = b.rooms[i];
        os << "  " << RoomNumber(i) << ": " << r.temperatureTenths / 10.0 << " °C, " << r.area << " m² asking "
           << r.fluxAsked << " W/m², R " << kCoverings[r.covering] << ", edge " << r.edgeTenths / 10.0
           << " m², spacing '" << kSpacings[r.storedSpacing] << "'\n";
    }
}

rc::Gen<Building> Buildings()
{
    return rc::gen::exec(
        []
        {
            Building b;
            b.gradient = *rc::gen::inRange(0, int(std::size(kGradients)));
            b.returnMarginTenths = *rc::gen::inRange(1, 51);
            b.road = Road(*rc::gen::inRange(0, int(std::size(kRoadNames))));
            b.typedPair = *rc::gen::inRange(0, int(std::size(kGradients)));
            const int rooms = *rc::gen::inRange(1, 5);
            for (int i = 0; i < rooms; ++i)
            {
                GeneratedRoom r;
                r.temperatureTenths = *rc::gen::inRange(100, 351);
                r.area = *rc::gen::inRange(3, 31);
                r.fluxAsked = *rc::gen::inRange(5, 141);
                r.covering = *rc::gen::inRange(0, int(std::size(kCoverings)));
                r.edgeTenths = *rc::gen::oneOf(rc::gen::just(0), rc::gen::inRange(5, 41));
                r.storedSpacing = *rc::gen::inRange(0, int(std::size(kSpacings)));
                b.rooms.push_back(r);
            }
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
        const char* load = kept(std::to_string(r.load > 0 ? r.load : r.fluxAsked * r.area));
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
                            {"Rozteč Trubek", kSpacings[r.storedSpacing]}};
        if (r.edgeTenths > 0)
            circuit.emplace_back("Pl_Okrajová", kept(Text(r.edgeTenths / 10.0)));
        rows.push_back(circuit);
    }
    return rows;
}

// What an edge zone gives with the circuit's water: the heat transfer coefficient of its own
// spacing times the circuit's Δθ_H, whatever the design made of it.
double EdgeZoneGiven(const CTopnyOkruh& circuit)
{
    return circuit.m_dEdgeCoefficient * circuit.m_dMeanTemperatureDifference;
}

class FloorDesignProperty : public FloorProjectFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        StartOnProject({});
    }

    // The project of the building in place of the one before.
    void WriteProject(const Building& b)
    {
        QFile::remove(QString(m_project.GetString()));
        RC_ASSERT(QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", QString(m_project.GetString())));
        std::deque<std::string> texts;
        AppendRows(m_project, "SeznamM$", Rows(b, texts));
        SetSystemGradient(m_project, kGradients[b.gradient]);
    }

    struct Design
    {
        double settingsFlow = 0.0;
        std::vector<CircuitFacts> circuits; // those designed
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
                                              design.settingsFlow = AppSettings::Get().DesignFlowTemperature;
                                              Press(settings, IDOK);
                                              return IDCANCEL;
                                          });
                design.settingsFlow = AppSettings::Get().DesignFlowTemperature;
                Press(d, IDC_NP_DESIGN);
                for (const CMistPodlahVytap* room : d.m_design.m_rooms)
                    if (room && room->m_nFloorHeating)
                        for (const CTopnyOkruh* c : room->m_floorCircuits)
                            if (c && c->m_dMeanTemperatureDifference > 0.0 && c->m_dHeatFlux > 0.0)
                                design.circuits.push_back(
                                    {c->m_strLabel.str(), room->m_dRoomTemperature, c->m_dFlowTemperature,
                                     c->m_dReturnTemperature, c->m_dMeanTemperatureDifference, c->m_dEdgeArea,
                                     c->m_dOccupiedArea, c->m_dHeatFlux, c->m_dMeanSurfaceTemperature,
                                     c->m_dOutputDifference, c->m_dRequiredOutput,
                                     c->HasReckonedEdgeZone() ? EdgeZoneGiven(*c) : -1.0});
                d.m_design.m_bUnsaved = 0; // dropped without a question
                return IDCANCEL;
            });
        return design;
    }
};

TEST_F(FloorDesignProperty, EveryDesignedCircuitIsBuildableWithinTheSettingsFlow)
{
    const bool held = rc::check(
        "every designed circuit is buildable and its flow within the settings' flow",
        [this]
        {
            const Building b = *Buildings();
            WriteProject(b);
            AppSettings::Get().MinDifVratOdTi = b.ReturnMargin();
            const Design design = DesignOnce();
            const double ceiling = std::min(design.settingsFlow, kHighestFloorFlowTemperature);
            RC_CLASSIFY(design.circuits.empty(), "nothing designed");
            RC_CLASSIFY(design.circuits.size() < b.rooms.size(), "a circuit left undesigned");
            RC_CLASSIFY(std::any_of(design.circuits.begin(), design.circuits.end(),
                                    [](const CircuitFacts& c) { return c.edgeFlux >= 0.0; }),
                        "an edge zone designed beside an occupied one");
            ScriptedAnswers::Reset();
            for (const CircuitFacts& c : design.circuits)
            {
                std::vector<std::string> reasons = UnbuildableReasons(c, b.ReturnMargin());
                if (c.flow > ceiling + 1e-9)
                    reasons.push_back("a flow above the settings' " + std::to_string(ceiling));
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
    const double surfaceLimit = CTopnyOkruh::FluxWithinSurfaceExcess(35.0 - c.roomTemperature);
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

// What the circuit's spacing and water give by EN 1264, against what the stored row holds.
struct StoredCircuitCheck
{
    double roomTemperature = 0.0;
    FloorPhysics::Floor floor;
    FloorPhysics::Pipe pipe;
    double edgeSpacing = 0.075; // the settings' least spacing, where the edge zone is laid
    double flowCeiling = 60.0;  // the least of the settings' flow and 60 °C
    double returnMargin = 0.1;

    std::vector<std::string> Reasons(const XlrdSheet::Row& circuit) const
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
        const double spacing = StoredNumber(circuit, "Rozteč Trubek");
        const double difference = StoredNumber(circuit, "deltaHGj");
        const double occupied = StoredNumber(circuit, "Pl_Využitá");
        const double edge = StoredNumber(circuit, "Pl_Okrajová");
        const double load = StoredNumber(circuit, "ZTRATA_PODL");
        const double missing = StoredNumber(circuit, "Q_PODL_DIFF");
        if (!(difference > 0.0 && spacing > 0.0))
        {
            // No design: nothing is given, the whole load is missing.
            if (!(std::fabs(missing - load) <= 0.06 + 1e-3 * std::fabs(load)))
                fail("an undesigned circuit misses its whole load", missing, load);
            if (StoredNumber(circuit, "HustotaTepToku") != 0.0)
                fail("an undesigned circuit gives no heat flux", StoredNumber(circuit, "HustotaTepToku"), 0.0);
            return reasons;
        }
        const double flow = StoredNumber(circuit, "Přívodní teplota");
        const double back = StoredNumber(circuit, "Vratná teplota");
        if (!(flow <= flowCeiling + 0.05))
            fail("the flow within the settings' flow and 60 °C", flow, flowCeiling);
        if (!(back >= ti + returnMargin - 0.05))
            fail("the return at least its margin above the room", back, ti + returnMargin);
        const double logMean = LogMean(flow, back, ti);
        if (!(std::fabs(logMean - difference) <= std::max(0.03 * difference, 0.1)))
            fail("ΔθH the log mean of its flow and return", difference, logMean);

        // The zone the circuit's own flux stands for, and the edge zone beside it.
        const bool edgeBeside = occupied > 0.0 && edge > 0.0;
        const double zoneExcess = SurfaceLimit(ti, !(occupied > 0.0)) - ti;
        const Curve curve = TypeA(floor, pipe, spacing, zoneExcess);
        const double flux = curve.kh * difference;
        const double storedFlux = StoredNumber(circuit, "HustotaTepToku");
        if (!(std::fabs(storedFlux - flux) <= 0.06 + 1e-3 * flux))
            fail("q = KH(T)·ΔθH", storedFlux, flux);
        if (!(flux <= curve.limitFlux * (1.0 + 1e-3) + 0.05))
            fail("q within the limit curve's qG", flux, curve.limitFlux);
        const double surface = ti + SurfaceExcessOfFlux(flux);
        const double storedSurface = StoredNumber(circuit, "TEPL_PODL");
        if (!(std::fabs(storedSurface - surface) <= 0.08))
            fail("the mean surface temperature of q", storedSurface, surface);
        double output = flux * (occupied > 0.0 ? occupied : edge);
        if (edgeBeside)
        {
            const double edgeExcess = SurfaceLimit(ti, true) - ti;
            const Curve edgeCurve = TypeA(floor, pipe, edgeSpacing, edgeExcess);
            const double edgeFlux = edgeCurve.kh * difference;
            const double edgeLimit = std::min(edgeCurve.limitFlux, FluxOfSurfaceExcess(edgeExcess));
            if (!(edgeFlux <= edgeLimit * (1.0 + 1e-3) + 0.05))
                fail("the edge zone's KH·ΔθH within its limit", edgeFlux, edgeLimit);
            output += edge * edgeFlux;
        }
        if (!(std::fabs(missing - (load - output)) <= 0.1 + 2e-3 * output))
            fail("Chybí = load − both zones' output", missing, load - output);
        return reasons;
    }
};

// rc::check with the configured seed over at most this many cases.
template <typename Testable> bool CheckSome(int cases, const std::string& description, Testable&& testable)
{
    using namespace rc::detail;
    TestParams params = configuration().testParams;
    params.maxSuccess = std::min(params.maxSuccess, cases);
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
    // The first press, the settings taken as they are.
    static void FirstPress(CNavrhPodlahovky& d)
    {
        ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                  [](CDialog& settings)
                                  {
                                      Press(settings, IDOK);
                                      return IDCANCEL;
                                  });
        Press(d, IDC_NP_DESIGN);
    }

    // The user's pair typed into the settings (the return first, the flow last) and confirmed
    // by Enter from the flow field; a refused pair is left with "Zrušit".
    static void PressWithTypedPair(CNavrhPodlahovky& d, const char* pair)
    {
        const std::string text = pair;
        const std::string flow = text.substr(0, text.find('#'));
        const std::string back = text.substr(text.find('#') + 1);
        ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                  [flow, back](CDialog& settings)
                                  {
                                      UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_RETURN), back.c_str());
                                      UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_FLOW), flow.c_str());
                                      UiTest::PressKey(VK_RETURN);
                                      if (settings.IsWindowVisible())
                                          Press(settings, IDCANCEL);
                                      return IDCANCEL;
                                  });
        Press(d, IDC_NP_DESIGN);
    }

    // The construction parameters of the grid's first circuit, its build-up editor closed with
    // "K&onec" untouched, the dialog confirmed.
    static void ConfirmConstructionUntouched(CNavrhPodlahovky& d)
    {
        ScriptedAnswers::OnDialog(IDD_SKLADBA_PODLAHY,
                                  [](CDialog& editor)
                                  {
                                      Press(editor, IDOK);
                                      return IDCANCEL;
                                  });
        ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                  [](CDialog& c)
                                  {
                                      auto& construction = static_cast<CDruhyKonstrukci&>(c);
                                      UiTest::Click(construction.m_pageA.GetDlgItem(IDC_TA_BUILD_UP_EDITOR));
                                      Press(construction, IDC_DK_OK);
                                      return IDCANCEL;
                                  });
        NotifyGrid(d, d.m_grid, IDC_NP_GRID, UINT(GVN_DBLCLK), 1, 1);
    }

    static FloorPhysics::Pipe PipeOf(const CNavrhPodlahovky& d)
    {
        FloorPhysics::Pipe pipe;
        for (const CMistPodlahVytap* room : d.m_design.m_rooms)
            if (room)
                for (const CTopnyOkruh* c : room->m_floorCircuits)
                    if (c && c->m_pPipe)
                    {
                        pipe.outerDiameter = c->m_pPipe->m_dOuterDiameter;
                        pipe.wallThickness = c->m_pPipe->m_dWallThickness;
                        pipe.conductivity = c->m_pPipe->m_dPipeConductivity;
                        pipe.coatingDiameter = c->m_pPipe->m_dCoatingDiameter;
                        pipe.coatingConductivity = c->m_pPipe->m_dCoatingConductivity;
                        return pipe;
                    }
        return pipe;
    }

    // Takes the building along its road to a stored design; the pipe its circuits were given.
    FloorPhysics::Pipe TakeRoad(const Building& b)
    {
        FloorPhysics::Pipe pipe;
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                pipe = PipeOf(d);
                FirstPress(d);
                if (b.road == Road::TypedPairAndEnter)
                    PressWithTypedPair(d, kGradients[b.typedPair]);
                else if (b.road == Road::ConstructionDialog)
                    ConfirmConstructionUntouched(d);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        if (b.road == Road::PressAfterReopen)
            Floor(
                [](CNavrhPodlahovky& d)
                {
                    FirstPress(d);
                    Press(d, IDC_NP_SAVE);
                    return IDOK;
                });
        return pipe;
    }

    // Why the stored circuits of the building are not what EN 1264 gives for their own spacing
    // and water (each circuit and rule on a line); empty when they are.
    std::string WhyStoredCircuitsDiffer(const Building& b, const FloorPhysics::Pipe& pipe) const
    {
        StoredCircuitCheck check;
        check.pipe = pipe;
        check.returnMargin = b.ReturnMargin();
        check.edgeSpacing = ReadNumber(AppSettings::Get().MinimRoztec);
        check.flowCeiling = std::min(AppSettings::Get().DesignFlowTemperature, kHighestFloorFlowTemperature);
        std::ostringstream why;
        for (const XlrdSheet::Row& row : Stored())
        {
            const std::string kind = XlrdSheet::Cell(row, "TYP_ZAZNAMU");
            if (kind == "2")
            {
                check.roomTemperature = StoredNumber(row, "TeplotaM");
                check.floor = StoredFloor(row);
                // A room keeps its own floor whatever dialog was confirmed untouched.
                const std::string number = XlrdSheet::Cell(row, kRoomNumberColumn);
                const GeneratedRoom& generated = b.rooms.at(size_t(std::stoi(number.substr(2)) - 1));
                const double covering = ReadNumber(kCoverings[generated.covering]);
                if (std::fabs(check.floor.coveringResistance - (covering > 0.0 ? covering : 0.011)) > 1e-4
                    || check.floor.screedThicknessMm != 45.0 || check.floor.screedConductivity != 1.2)
                {
                    why << XlrdSheet::Cell(row, kRoomNumberColumn) << ": its floor became R "
                        << check.floor.coveringResistance << ", su " << check.floor.screedThicknessMm << ", λE "
                        << check.floor.screedConductivity << "\n";
                }
            }
            if (kind != "4")
                continue;
            for (const std::string& reason : check.Reasons(row))
                why << XlrdSheet::Cell(row, kRoomNumberColumn) << " at " << check.roomTemperature << " °C: " << reason
                    << "\n";
        }
        return why.str();
    }
};

TEST_F(FloorDesignRoads, EveryRoadStoresWhatItsSpacingAndWaterGive)
{
    // Each building drives the program along its road: a few dozen of them keep this to seconds.
    const bool held = CheckSome(
        24, "every stored circuit gives what EN 1264 gives for its spacing and water",
        [this]
        {
            const Building b = *Buildings();
            WriteProject(b);
            AppSettings::Get().MinDifVratOdTi = b.ReturnMargin();
            const FloorPhysics::Pipe pipe = TakeRoad(b);
            ScriptedAnswers::Reset();
            RC_TAG(kRoadNames[int(b.road)]);
            const std::string why = WhyStoredCircuitsDiffer(b, pipe);
            if (!why.empty())
                RC_FAIL(why);
        });
    EXPECT_TRUE(held);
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
    const auto building = [](int gradient, int marginTenths, std::vector<GeneratedRoom> rooms) {
        Building b;
        b.gradient = gradient;
        b.returnMarginTenths = marginTenths;
        b.rooms = std::move(rooms);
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedAnswers::Reset();
        WriteProject(c.building);
        AppSettings::Get().MinDifVratOdTi = c.building.ReturnMargin();
        const FloorPhysics::Pipe pipe = TakeRoad(c.building);
        const std::vector<CString> boxes = Boxes();
        EXPECT_EQ(WhyStoredCircuitsDiffer(c.building, pipe), "");
        for (const char* label : c.covered)
        {
            EXPECT_LT(StoredNumber(StoredRow(label, "4"), "Q_PODL_DIFF"), 0.5) << label;
            for (const CString& box : boxes)
                EXPECT_EQ(box.Find(CString(label) + ": potřeboval by"), -1) << box.GetString();
        }
    }
}
} // namespace
