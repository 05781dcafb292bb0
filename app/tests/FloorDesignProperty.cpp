// Generated buildings through the floor design command: rooms of 10 to 35 °C with their loads,
// coverings, edge zones and the spacings of an earlier design, on system gradients from 35/28 to
// 90/70. Every circuit the first press designs is one a designer can build, an edge zone by its
// own flux, and none of its water is warmer than the flow the settings held at the press.

#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"

#include "common/AppSettings.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorCalculationSettings.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "testing/ScriptedAnswers.h"

#include <rapidcheck.h>

#include <QFile>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace
{
const char* const kGradients[] = {"35#28", "40#30", "45#40", "50#40", "55#45", "70#55", "75#65", "90#70"};
const char* const kCoverings[] = {"0", "0.02", "0.05", "0.1", "0.15"};
const char* const kSpacings[] = {"", "0.075", "0.1", "0.15", "0.2", "0.3"};
const double kReturnMargins[] = {0.1, 0.5, 2.0};

struct GeneratedRoom
{
    int temperatureTenths = 200; // θi in tenths of a kelvin
    int area = 10;               // m² of the occupied zone
    int fluxAsked = 60;          // W/m² of its load
    int covering = 0;            // of kCoverings
    int edgeTenths = 0;          // m² of the edge zone in tenths, 0 for none
    int storedSpacing = 0;       // of kSpacings
};

struct Building
{
    int gradient = 0;     // of kGradients
    int returnMargin = 0; // of kReturnMargins, MinDifVratOdTi
    std::vector<GeneratedRoom> rooms;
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
    os << "system " << kGradients[b.gradient] << ", MinDifVratOdTi " << kReturnMargins[b.returnMargin] << "\n";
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
            b.returnMargin = *rc::gen::inRange(0, int(std::size(kReturnMargins)));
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
        const char* load = kept(std::to_string(r.fluxAsked * r.area));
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
            AppSettings::Get().MinDifVratOdTi = kReturnMargins[b.returnMargin];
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
                std::vector<std::string> reasons = UnbuildableReasons(c, kReturnMargins[b.returnMargin]);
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
    b.returnMargin = 0;
    b.rooms.push_back({226, 5, 5, 0, 5, 1});
    WriteProject(b);
    AppSettings::Get().MinDifVratOdTi = kReturnMargins[b.returnMargin];
    const Design design = DesignOnce();
    ASSERT_EQ(design.circuits.size(), 1u) << "designed";
    const CircuitFacts& c = design.circuits.front();
    for (const std::string& reason : UnbuildableReasons(c, kReturnMargins[b.returnMargin]))
        ADD_FAILURE() << c << ": " << reason;
    // Its limit is the lower of its limit curve and what 35 °C allows, the two within 1 % here.
    const double surfaceLimit = CTopnyOkruh::FluxWithinSurfaceExcess(35.0 - c.roomTemperature);
    EXPECT_LE(c.edgeFlux, surfaceLimit * (1.0 + 1e-9)) << c;
    EXPECT_GT(c.edgeFlux, 0.99 * surfaceLimit) << "the edge zone's limit holds the water: " << c;
}
} // namespace
