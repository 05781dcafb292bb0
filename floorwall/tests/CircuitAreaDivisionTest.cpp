// The division of a floor circuit's areas into n circuits: each keeps at least 0.5 m² of each
// zone it heats, the edge zone on as many circuits as keep that much of it, the loops alike.
#include "floorwall/CircuitAreaDivision.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Row
{
    const char* name;
    double occupied, edge;
    bool separateEdge;
    int n;
    bool possible;
    int edgeParts; // circuits with edge zone (all n where the zones are not laid apart)
};

const Row kRows[] = {
    {"OneZoneIntoEqualCircuits", 40.0, 0.0, false, 3, true, 3},
    {"AnEdgeZoneLargeEnoughForEveryCircuit", 40.0, 4.0, true, 4, true, 4},
    {"ALivingRoomsEdgeZoneOnFiveOfSevenCircuits", 52.0, 2.5, true, 7, true, 5},
    {"TwoSquareMetresOnFourOfSix", 38.0, 2.0, true, 6, true, 4},
    {"OneSquareMetreOnTwoOfFive", 30.0, 1.0, true, 5, true, 2},
    {"AnEdgeZoneBelowTheSmallestAreaCannotBeDivided", 52.0, 0.4, true, 3, false, 0},
    {"ASmallRoomIntoPartsBelowTheSmallestArea", 1.2, 0.0, false, 3, false, 3},
    {"SoManyPartsThatTheEdgeCircuitsLoseTheirOccupiedZone", 4.0, 0.9, true, 20, false, 1},
};

class CircuitAreaDivisionTest : public ::testing::TestWithParam<Row>
{
};

TEST_P(CircuitAreaDivisionTest, KeepsTheSmallestAreaAndLoopsAlike)
{
    const Row& r = GetParam();
    constexpr double spacing = 0.15, edgeSpacing = 0.075;
    const CircuitAreaDivision d = CircuitAreaDivision::Divide(r.occupied, r.edge, r.separateEdge, r.n, spacing, edgeSpacing);
    EXPECT_EQ(d.possible, r.possible);
    EXPECT_EQ(d.parts, r.n);
    EXPECT_EQ(d.edgeParts, r.edgeParts);
    if (!r.possible)
        return;
    // The parts hold the circuit's areas.
    EXPECT_NEAR(d.edgeParts * d.edgeOfEdgePart, r.edge, 1e-9);
    EXPECT_NEAR(d.edgeParts * d.occupiedOfEdgePart + (r.n - d.edgeParts) * d.occupiedOfPlainPart, r.occupied, 1e-9);
    // Each zone a part heats keeps 0.5 m².
    if (r.edge > 0.0)
        EXPECT_GE(d.edgeOfEdgePart, 0.5 - 1e-9);
    EXPECT_GE(d.occupiedOfEdgePart + (r.separateEdge ? 0.0 : d.edgeOfEdgePart), 0.5 - 1e-9);
    EXPECT_GE(d.occupiedOfPlainPart, 0.5 - 1e-9);
    // A part with edge zone lays as much pipe as one without.
    if (d.edgeParts < r.n)
        EXPECT_NEAR(d.edgeOfEdgePart / edgeSpacing + d.occupiedOfEdgePart / spacing, d.occupiedOfPlainPart / spacing,
                    1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rows, CircuitAreaDivisionTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
} // namespace
