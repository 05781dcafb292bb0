// A floor circuit with an edge zone beside its occupied zone: one water feeds both, so the edge
// zone's flux follows the circuit's Δθ_H by its own coefficient, past its own limit too (which
// the circuit then tells), and the occupied-zone flux found for an output gives that output with
// both zones.

#include "hydraulics/CTopnyOkruh.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <ostream>

namespace
{
struct EdgeZoneCircuit
{
    double occupiedArea = 10.0; // m²
    double edgeArea = 2.0;      // m²
    double coefficient = 4.0;   // KH of the edge zone, W/m²K
    double edgeLimit = 175.0;   // W/m²
    double kelvinPerFlux = 0.3; // Δθ_H per W/m² of occupied flux at the spacing
    double output = 1000.0;     // W
};

std::ostream& operator<<(std::ostream& os, const EdgeZoneCircuit& c)
{
    return os << "AA " << c.occupiedArea << ", AR " << c.edgeArea << ", KH " << c.coefficient << ", limit "
              << c.edgeLimit << ", K per W/m² " << c.kelvinPerFlux << ", output " << c.output;
}

CTopnyOkruh Circuit(const EdgeZoneCircuit& c)
{
    CTopnyOkruh circuit;
    circuit.m_dOccupiedArea = c.occupiedArea;
    circuit.m_dEdgeArea = c.edgeArea;
    circuit.m_nSeparateEdgeZone = 1;
    circuit.SetEdgeZone(c.coefficient, c.edgeLimit);
    return circuit;
}

// The circuit designed at the occupied flux found for its output: its flux, Δθ_H and load.
CTopnyOkruh Designed(const EdgeZoneCircuit& c)
{
    CTopnyOkruh circuit = Circuit(c);
    circuit.m_dRequiredOutput = c.output;
    circuit.m_dHeatFlux = circuit.OccupiedFluxForOutput(c.output, c.kelvinPerFlux);
    circuit.m_dMeanTemperatureDifference = circuit.m_dHeatFlux * c.kelvinPerFlux;
    circuit.ComputeUncoveredLoad(std::nullopt);
    return circuit;
}

struct NamedCase
{
    const char* name;
    EdgeZoneCircuit circuit;
    double occupiedFlux; // W/m²
    double edgeFlux;     // W/m²
    bool overItsLimit;   // the edge zone gives more than its limit
};

// 1000 W over 10 m² and 2 m²: at 0.3 K per W/m² the edge zone gives 1.2 times the occupied
// flux, q = 1000 / 12.4, within a limit of 175 W/m² but past one of 60 W/m²; without an edge
// coefficient the edge zone gives nothing.
const NamedCase kCases[] = {
    {"BothZonesFollowTheWater", {}, 1000.0 / 12.4, 1.2 * 1000.0 / 12.4, false},
    {"AnEdgeZonePastItsLimitStillFollowsTheWater", {10.0, 2.0, 4.0, 60.0, 0.3, 1000.0}, 1000.0 / 12.4,
     1.2 * 1000.0 / 12.4, true},
    {"AnEdgeZoneWithoutCharacteristicGivesNothing", {10.0, 2.0, 0.0, 0.0, 0.3, 1000.0}, 100.0, 0.0, false},
};

class EdgeZoneOutput : public ::testing::TestWithParam<NamedCase>
{
};

TEST_P(EdgeZoneOutput, BothZonesGiveTheOutput)
{
    const NamedCase& c = GetParam();
    const CTopnyOkruh circuit = Designed(c.circuit);
    EXPECT_NEAR(circuit.m_dHeatFlux, c.occupiedFlux, 1e-9);
    EXPECT_NEAR(circuit.EdgeZoneFlux(), c.edgeFlux, 1e-9);
    EXPECT_NEAR(circuit.m_dEdgeFlux, c.edgeFlux, 1e-9);
    EXPECT_NEAR(circuit.m_dOutputDifference, 0.0, 1e-9);
    EXPECT_EQ(circuit.EdgeZoneOverItsLimit(), c.overItsLimit);
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeZoneOutput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NamedCase>& info) { return std::string(info.param.name); });

// Without a reckoned edge zone the load stays spread as before: the edge zone at 1.75 times
// the occupied flux.
TEST(EdgeZoneOutputUnreckoned, KeepsTheSpreadOfTheLoad)
{
    CTopnyOkruh circuit;
    circuit.m_dOccupiedArea = 8.0;
    circuit.m_dEdgeArea = 2.0;
    circuit.m_nSeparateEdgeZone = 1;
    circuit.m_dHeatFlux = 80.0;
    EXPECT_DOUBLE_EQ(circuit.EdgeZoneFlux(), 140.0);
    EXPECT_DOUBLE_EQ(circuit.OutputArea(), 11.5);
}

rc::Gen<EdgeZoneCircuit> EdgeZoneCircuits()
{
    return rc::gen::exec(
        []
        {
            EdgeZoneCircuit c;
            c.occupiedArea = *rc::gen::inRange(5, 400) / 10.0;
            c.edgeArea = *rc::gen::inRange(1, 80) / 10.0;
            c.coefficient = *rc::gen::inRange(100, 800) / 100.0;
            c.edgeLimit = *rc::gen::inRange(20, 176) * 1.0;
            c.kelvinPerFlux = *rc::gen::inRange(50, 1000) / 1000.0;
            c.output = *rc::gen::inRange(10, 6000) * 1.0;
            return c;
        });
}

RC_GTEST_PROP(EdgeZoneOutputProperty, BothZonesGiveTheOutputByTheSameWater, ())
{
    const EdgeZoneCircuit c = *EdgeZoneCircuits();
    RC_LOG() << c << "\n";
    const CTopnyOkruh circuit = Designed(c);
    RC_ASSERT(circuit.m_dHeatFlux > 0.0);
    const double edgeFlux = circuit.EdgeZoneFlux();
    RC_ASSERT(std::abs(edgeFlux - c.coefficient * circuit.m_dMeanTemperatureDifference) <= 1e-12 * edgeFlux);
    RC_ASSERT(circuit.EdgeZoneOverItsLimit() == (edgeFlux > c.edgeLimit * (1.0 + 1e-9)));
    RC_ASSERT(circuit.m_dMeanTemperatureDifference <= circuit.EdgeZoneDifferenceLimit() * (1.0 + 1e-9) ||
              circuit.EdgeZoneOverItsLimit());
    const double given = c.occupiedArea * circuit.m_dHeatFlux + c.edgeArea * edgeFlux;
    RC_ASSERT(std::abs(given - c.output) <= 1e-9 * c.output);
    RC_ASSERT(std::abs(circuit.m_dOutputDifference) <= 1e-9 * c.output);
    RC_ASSERT(std::abs(circuit.OutputAtOccupiedFlux(circuit.m_dHeatFlux, c.kelvinPerFlux) - c.output)
              <= 1e-9 * c.output);
}
} // namespace
