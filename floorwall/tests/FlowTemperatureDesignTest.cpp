#include "FloorWallFixtures.h"

#include "floorwall/CircuitVariants.h"

#include <algorithm>
#include <cmath>

// The fixture room (see CircuitDesignTest.cpp for its limit curves) designed for a common
// flow temperature θV,des: Δθ_H = Δθ_H,G × q / qG, and each circuit takes its own excess
// ΔθV = θV,des − θi and the spread σ whose flow and return give Δθ_H as their logarithmic
// mean, whatever its system type.
class FlowTemperatureDesign : public FloorCalculationTest
{
protected:
    double Design(CMistPodlahVytap& room, int mode)
    {
        return m_calc.DesignCircuitForFlowTemperature(room, m_fluxes, m_differences, m_spacings,
                                                      m_spreads, mode);
    }
    // A circuit at the project's design flow temperature with the given flux, its return
    // the entry spread below.
    std::unique_ptr<CMistPodlahVytap> MakeFlowRoom(double designFlow, double flux, int systemType = 1,
                                                   double entrySpread = 5.0)
    {
        AppSettings::Get().DesignFlowTemperature = designFlow;
        auto room = MakeRoom(systemType);
        CTopnyOkruh& circuit = Circuit(*room);
        circuit.m_dFlowTemperature = designFlow;
        circuit.m_dReturnTemperature = designFlow - entrySpread;
        circuit.m_dHeatFlux = flux;
        return room;
    }

    std::vector<double> m_fluxes;
    std::vector<double> m_differences;
    std::vector<double> m_spacings;
    std::vector<double> m_spreads;
};

double LogarithmicMean(double flowExcess, double returnExcess)
{
    return (flowExcess - returnExcess) / std::log(flowExcess / returnExcess);
}

// The logarithmic mean of the circuit's flow and return over its room.
double ShownMean(const CMistPodlahVytap& room)
{
    const CTopnyOkruh& c = *room.m_floorCircuits[0];
    return LogarithmicMean(c.m_dFlowTemperature - room.m_dRoomTemperature,
                           c.m_dReturnTemperature - room.m_dRoomTemperature);
}

// q 50, flow 45 °C at 20 °C, so ΔθV = 25 K (the ΔθV,des handed in, 23, is not this circuit's):
//   T      Δθ_H = Δθ_H,G × 50 / qG   σ/Δθ_H
//   0.075  12.6793355                above 0.5
//   0.15   14.8448562
//   0.225  17.3107469
//   0.3    20.1268952                below 0.5   all within 3 ≤ σ < 25
TEST_F(FlowTemperatureDesign, ModeZeroEndsAtTheLargestValidSpacing)
{
    auto room = MakeFlowRoom(45.0, 50.0);
    CTopnyOkruh& circuit = Circuit(*room);
    EXPECT_EQ(Design(*room, 0), 0.3);
    const double meanDifferences[4] = {12.679335489443764, 14.844856170024702, 17.310746913882806,
                                       20.12689524419678};
    ASSERT_EQ(m_spreads.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(m_differences[i] * 50.0 / m_fluxes[i], meanDifferences[i], 1e-9) << i;
        EXPECT_NEAR(LogarithmicMean(25.0, 25.0 - m_spreads[i]), meanDifferences[i], 1e-9) << i;
    }
    EXPECT_GT(m_spreads[0] / meanDifferences[0], 0.5);
    EXPECT_LT(m_spreads[3] / meanDifferences[3], 0.5);
    EXPECT_EQ(circuit.m_dSpacing, 0.3);
    EXPECT_NEAR(circuit.m_dMeanTemperatureDifference, meanDifferences[3], 1e-9);
    EXPECT_EQ(circuit.m_dSpread, m_spreads[3]);
    EXPECT_EQ(circuit.m_dFlowTemperature, 45.0);
    EXPECT_EQ(circuit.m_dReturnTemperature, 45.0 - m_spreads[3]);
    EXPECT_NEAR(ShownMean(*room), meanDifferences[3], 1e-9);
    EXPECT_NEAR(circuit.m_dOutputDifference, -10.0 * 50.0, 1e-9); // nothing required, 50 W/m² given
}

TEST_F(FlowTemperatureDesign, PhaseOneRefusesASpreadEqualToTheSmallest)
{
    auto room = MakeFlowRoom(45.0, 50.0);
    Design(*room, 0);
    const double spreadAtSecondLargest = m_spreads[2];
    AppSettings::Get().MinDifSigma = m_spreads[3];
    EXPECT_EQ(Design(*room, 1), 0.15 + 0.075);
    EXPECT_EQ(Circuit(*room).m_dSpread, spreadAtSecondLargest);
    EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::None);
}

// Type B and code 4 with an edge zone keep only candidates whose zones can carry Q: the
// occupied 4 m² at most 100 W/m² and the edge 1 m² at most 175 W/m² give less than 600 W at
// every spacing; type A keeps them. Asked 450 W, which it can carry, type A holds its largest
// valid spacing with the occupied flux such that both zones, the edge zone by its own spacing
// with the same water, give Q.
TEST_F(FlowTemperatureDesign, ZoneLimitsDropTypeBAndCodeFourCandidates)
{
    for (int code : {2, 4, 1})
    {
        auto room = MakeFlowRoom(45.0, 50.0, code);
        CTopnyOkruh& circuit = Circuit(*room);
        circuit.m_dEdgeArea = 1.0;
        circuit.m_dOccupiedArea = 4.0;
        circuit.m_nSeparateEdgeZone = 1;
        circuit.m_dRequiredOutput = 600.0;
        Design(*room, 0);
        if (code == 1)
        {
            EXPECT_EQ(m_spacings.size(), 4u);
            circuit.m_dRequiredOutput = 450.0;
            circuit.DistributeHeatFlux();
            ASSERT_GT(Design(*room, 0), 0.0);
            ASSERT_TRUE(circuit.HasReckonedEdgeZone());
            // The circuit holds the largest valid spacing with its own figures.
            const size_t held = size_t(std::find(m_spacings.begin(), m_spacings.end(), circuit.m_dSpacing)
                                       - m_spacings.begin());
            ASSERT_LT(held, m_spacings.size());
            const double kelvinPerFlux = m_differences[held] / m_fluxes[held];
            EXPECT_NEAR(circuit.OutputAtOccupiedFlux(circuit.m_dHeatFlux, kelvinPerFlux), 450.0, 1e-9);
            EXPECT_NEAR(circuit.m_dOutputDifference, 0.0, 1e-9);
            EXPECT_GT(std::fabs(circuit.m_dHeatFlux - 100.0 * 450.0 / 575.0), 0.1) << "not the 1.75 weighting";
        }
        else
        {
            EXPECT_TRUE(m_spacings.empty()) << code;
            EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::NoCandidate) << code;
        }
    }
}

// One common flow temperature, 41.02 °C as a critical bathroom at 24 °C left it with a 10 K
// spread, for rooms at 15, 20 and 24 °C with small and large loads over 10 m², as the run
// designs them (the largest spacing when the pass finds none). Whatever the system type, the
// flow and return shown give the circuit's Δθ_H as their logarithmic mean; a room the flow
// cannot warm enough shows its shortfall in the remainder, and no circuit gives more than
// its flux says.
TEST_F(FlowTemperatureDesign, FlowAndReturnGiveTheDesignedMeanOrTheShortfallShows)
{
    const double designFlow = 41.02389332990978;
    struct Case
    {
        double roomTemperature;
        double load; // W over 10 m²
        int systemType;
        bool shortfall;
    } cases[] = {
        {15.0, 150.0, 1, false}, {15.0, 900.0, 1, false}, {20.0, 150.0, 1, false}, {20.0, 600.0, 3, false},
        {20.0, 900.0, 1, true},  {24.0, 150.0, 1, false}, {24.0, 500.0, 1, false}, {24.0, 900.0, 1, true},
        {24.0, 900.0, 2, true},  {15.0, 400.0, 2, false}, {24.0, 300.0, 4, false},
    };
    bool ratioAbove = false, ratioBelow = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.roomTemperature << " °C, " << c.load << " W, type " << c.systemType);
        auto room = MakeFlowRoom(designFlow, c.load / 10.0, c.systemType, 10.0);
        room->m_dRoomTemperature = c.roomTemperature;
        CTopnyOkruh& circuit = Circuit(*room);
        circuit.m_dRequiredOutput = c.load;
        if (Design(*room, 1) <= 0.0)
        {
            circuit.ComputeUncoveredLoad(room->m_dFloorLoad);
            m_calc.DesignCircuitAtLargestSpacing(*room);
        }
        ASSERT_GT(circuit.m_dSpacing, 0.0);
        ASSERT_GT(circuit.m_dMeanTemperatureDifference, 0.0);
        EXPECT_EQ(circuit.m_dFlowTemperature, designFlow);
        EXPECT_GT(circuit.m_dReturnTemperature, c.roomTemperature);
        EXPECT_NEAR(ShownMean(*room), circuit.m_dMeanTemperatureDifference,
                    1e-9 * circuit.m_dMeanTemperatureDifference);
        EXPECT_NEAR(circuit.m_dOutputDifference, c.load - 10.0 * circuit.m_dHeatFlux, 1e-9);
        if (c.shortfall)
            EXPECT_GT(circuit.m_dOutputDifference, 0.05 * c.load);
        else
            EXPECT_LE(circuit.m_dOutputDifference, 0.5);
        const double ratio = circuit.m_dSpread / circuit.m_dMeanTemperatureDifference;
        (ratio > 0.5 ? ratioAbove : ratioBelow) = true;
    }
    EXPECT_TRUE(ratioAbove);
    EXPECT_TRUE(ratioBelow);
}

// A flow 1 K above the room cannot carry the entry spread of 5 K: the return would fall
// below the room. The lowering covers the small load, then the circuit is marked.
TEST_F(FlowTemperatureDesign, FlowExcessBelowTheEntrySpreadMarksTheCircuit)
{
    auto room = MakeFlowRoom(21.0, 50.0);
    CTopnyOkruh& circuit = Circuit(*room);
    circuit.m_dRequiredOutput = 300.0;
    EXPECT_EQ(Design(*room, 1), 0.0);
    EXPECT_EQ(circuit.m_dSpacing, 0.0);
    EXPECT_EQ(circuit.m_dHeatFlux, 0.0);
    EXPECT_EQ(circuit.m_dMeanTemperatureDifference, -1.0);
    EXPECT_EQ(circuit.m_dSpread, -1.0);
    EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::FlowExcessTooSmall);
}

// At the largest spacing 0.3 (qG 86.9846147, Δθ_H,G 35.0146045), flow 70 °C at 20 °C (ΔθV 50),
// Q over 10 m². Step k gives q = 8.92 (9 - 0.1 k)^1.1 within qG: the first steps (100.0, 98.8,
// ... W/m²) stop at qG, 869.85 W. Q 955 W is short there at once: the circuit stays at qG,
// 85.15 W missing. Q 850 W: qG gives too much, so the steps go on below it; k 13 gives
// 8.92 × 7.7^1.1 = 84.34 W/m², 843.4 W, covered. Δθ_H = q × Δθ_H,G / qG, the logarithmic mean of
// the flow and the return.
TEST_F(FlowTemperatureDesign, LargestSpacingLowersTheSurfaceInStepsOfOneTenthKelvin)
{
    constexpr double kLimitFlux = 86.9846147, kLimitDifference = 35.0146045;
    const struct
    {
        double load, flux;
    } cases[] = {{955.0, kLimitFlux}, {850.0, 8.92 * std::pow(9.0 - 0.1 * 13, 1.1)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.load);
        auto room = MakeFlowRoom(70.0, 60.0);
        CTopnyOkruh& circuit = Circuit(*room);
        circuit.m_dRequiredOutput = c.load;
        EXPECT_EQ(m_calc.DesignCircuitAtLargestSpacing(*room), 0.3);
        EXPECT_NEAR(circuit.m_dHeatFlux, c.flux, 1e-6);
        EXPECT_NEAR(circuit.m_dMeanTemperatureDifference, c.flux * kLimitDifference / kLimitFlux, 1e-6);
        EXPECT_NEAR(ShownMean(*room), circuit.m_dMeanTemperatureDifference, 1e-9);
        EXPECT_EQ(circuit.m_dReturnTemperature, 70.0 - circuit.m_dSpread);
        EXPECT_NEAR(circuit.m_dOutputDifference, c.load - 10.0 * c.flux, 1e-5);
        EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::None);
    }
}

// The largest spacing's design takes the limit curve of the room's own floor system: the flux it
// leaves gives, over the circuit's flow and return, what the circuit panel shows for that
// spacing, for each system type (a type B or code 4 floor laid out by type A's curve would show
// another flux in the panel than the design gave it).
TEST_F(FlowTemperatureDesign, LargestSpacingDesignsByTheRoomsOwnSystem)
{
    for (int systemType : {1, 2, 3, 4})
    {
        SCOPED_TRACE(testing::Message() << "type " << systemType);
        auto room = MakeFlowRoom(45.0, 60.0, systemType);
        CTopnyOkruh& circuit = Circuit(*room);
        circuit.m_dRequiredOutput = 450.0;
        const double spacing = m_calc.DesignCircuitAtLargestSpacing(*room);
        ASSERT_GT(spacing, 0.0);
        ASSERT_GT(circuit.m_dHeatFlux, 0.0);
        EXPECT_NEAR(ShownMean(*room), circuit.m_dMeanTemperatureDifference, 1e-9);
        CTopnyOkruh work = circuit;
        const std::vector<CircuitVariant> variants = ComputeCircuitVariants(*room, work, m_calc);
        const auto shown = std::find_if(variants.begin(), variants.end(),
                                        [spacing](const CircuitVariant& v) { return v.spacing == spacing; });
        ASSERT_NE(shown, variants.end());
        ASSERT_TRUE(shown->computed);
        EXPECT_NEAR(shown->heatFlux, circuit.m_dHeatFlux, 1e-6 * circuit.m_dHeatFlux);
    }
}

// A flow 0.15 K above the room is below every step's Δθ_H (the least, 8.92 × 0.1^1.1 W/m²,
// still needs 0.178 K): no step has a spread, so each spacing of phase 2 lowers until the
// surface excess is used up (90 steps of 0.1 K) and records nothing. The end takes the
// minimum spacing with the logarithmic mean of the flow and the entry spread of 0.05 K:
// q = 0.05 / ln(0.15 / 0.1) × qG(0.075) / Δθ_H,G(0.075).
TEST_F(FlowTemperatureDesign, PhaseTwoThatNeverCoversEndsInBound)
{
    auto room = MakeFlowRoom(20.15, 90.0, 1, 0.05);
    CTopnyOkruh& circuit = Circuit(*room);
    EXPECT_EQ(Design(*room, 1), 0.075);
    EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::NotConverged);
    const double mean = 0.05 / std::log(0.15 / 0.1);
    EXPECT_NEAR(circuit.m_dHeatFlux, mean * 99.78410202640403 / 25.303922122113242, 1e-9);
    EXPECT_NEAR(circuit.m_dMeanTemperatureDifference, mean, 1e-12);
    EXPECT_NEAR(circuit.m_dSpread, 0.05, 1e-12);
    EXPECT_NEAR(ShownMean(*room), mean, 1e-9);
}

// A 14.5 °C room on 57.8 °C asking 118 W/m² of a bare floor (R 0), beyond the 100 W/m² of its
// surface at every spacing, with the return kept 3.5 K above the room. The steps end at the
// smallest spacing, whose limit (Δθ_H ≈ 15.6 K there) takes the return below 18 °C; 0.15 m keeps
// it (Δθ_H up to its limit, the return at least 18 °C), so the circuit is designed there or wider
// and gives what its floor allows; the rest shows as missing. With a margin no water keeps, it is
// left undesigned.
TEST_F(FlowTemperatureDesign, ACircuitBeyondItsFloorIsDesignedWhereItsReturnKeepsItsMargin)
{
    struct Case
    {
        double margin;   // MinDifVratOdTi, K
        bool designed;
    };
    for (const Case c : {Case{3.5, true}, Case{30.0, false}})
    {
        SCOPED_TRACE(c.margin);
        AppSettings::Get().MinDifVratOdTi = c.margin;
        auto room = MakeFlowRoom(57.8, 118.0);
        room->m_dRoomTemperature = 14.5;
        room->m_dCoveringResistance = 0.0;
        CTopnyOkruh& circuit = Circuit(*room);
        circuit.m_dRequiredOutput = 1180.0;
        const double spacing = Design(*room, 1);
        if (!c.designed)
        {
            EXPECT_EQ(spacing, 0.0);
            EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::ReturnBelowMargin);
            EXPECT_EQ(circuit.m_dOutputDifference, 1180.0);
            continue;
        }
        EXPECT_GE(spacing, 0.15);
        EXPECT_EQ(circuit.m_dSpacing, spacing);
        EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::None);
        EXPECT_GE(circuit.m_dReturnTemperature, 14.5 + 3.5 - 1e-9);
        EXPECT_NEAR(ShownMean(*room), circuit.m_dMeanTemperatureDifference, 1e-9);
        // Within the surface's 100 W/m² (θF,m at most 23.5 °C); what it does not give, missing.
        EXPECT_LE(circuit.m_dHeatFlux, 8.92 * std::pow(9.0, 1.1));
        EXPECT_GT(circuit.m_dHeatFlux, 80.0);
        EXPECT_NEAR(circuit.m_dOutputDifference, 1180.0 - 10.0 * circuit.m_dHeatFlux, 1e-6);
    }
}

// A flow 2 K above the room: every step's spread is below the smallest 3 K, out of range.
TEST_F(FlowTemperatureDesign, LargestSpacingWithNoStepInRangeMarksTheCircuit)
{
    auto room = MakeFlowRoom(22.0, 60.0);
    EXPECT_EQ(m_calc.DesignCircuitAtLargestSpacing(*room), 0.0);
    EXPECT_EQ(Circuit(*room).m_dSpread, -1.0);
    EXPECT_EQ(m_calc.m_lastFault, CCSN_EN_1264::DesignFault::NotConverged);
}

TEST_F(FlowTemperatureDesign, UndefinedInputsLeaveTheCircuitUndesignedWithItsReason)
{
    using Fault = CCSN_EN_1264::DesignFault;
    struct Case
    {
        const char* what;
        void (*spoil)(CMistPodlahVytap&);
        Fault bySpacing;
        Fault forFlow;
    };
    const Case cases[] = {
        {"return at the room temperature",
         [](CMistPodlahVytap& r) { r.m_floorCircuits[0]->m_dReturnTemperature = 20.0; },
         Fault::TemperaturesNotAboveRoom, Fault::None},
        {"screed conductivity 0", [](CMistPodlahVytap& r) { r.m_dScreedConductivity = 0.0; },
         Fault::ScreedConductivity, Fault::ScreedConductivity},
        {"no resistance below",
         [](CMistPodlahVytap& r) {
             r.m_dInsulationResistance = r.m_dCeilingResistance = r.m_dPlasterResistance = r.m_dPlasterTransfer = 0.0;
         },
         Fault::DownwardResistance, Fault::DownwardResistance},
        {"room at 36 °C", [](CMistPodlahVytap& r) { r.m_dRoomTemperature = 36.0; }, Fault::MaxSurfaceTemperature,
         Fault::MaxSurfaceTemperature},
    };
    for (const Case& c : cases)
    {
        std::vector<double> a, b, t;
        double out = 0.0;
        auto room = MakeFlowRoom(45.0, 50.0);
        c.spoil(*room);
        EXPECT_EQ(m_calc.DesignCircuitBySpacing(*room, 1, a, b, t, out, 1, 1, 1), 0.0) << c.what;
        EXPECT_EQ(m_calc.m_lastFault, c.bySpacing) << c.what;
        CTopnyOkruh& circuit = Circuit(*room);
        EXPECT_EQ(circuit.m_dSpacing, 0.0) << c.what;
        EXPECT_EQ(circuit.m_dHeatFlux, 0.0) << c.what;
        EXPECT_EQ(circuit.m_dSpread, -1.0) << c.what;
        EXPECT_EQ(circuit.m_dMeanTemperatureDifference, -1.0) << c.what;
        for (double value : {circuit.m_dMeanSurfaceTemperature, circuit.m_dOutputDifference,
                             circuit.m_dMassFlowKgPerS, circuit.m_dLoopLength})
            EXPECT_TRUE(std::isfinite(value)) << c.what;

        if (c.forFlow == Fault::None)
            continue;
        circuit.m_dHeatFlux = 50.0;
        EXPECT_EQ(Design(*room, 1), 0.0) << c.what;
        EXPECT_EQ(m_calc.m_lastFault, c.forFlow) << c.what;
        circuit.m_dHeatFlux = 50.0;
        EXPECT_EQ(m_calc.DesignCircuitAtLargestSpacing(*room), 0.0) << c.what;
        EXPECT_EQ(m_calc.m_lastFault, c.forFlow) << c.what;
        EXPECT_EQ(circuit.m_dSpread, -1.0) << c.what;
    }
}

// The circuit panel at the circuit's own water: an edge zone at 0.075 m beside it gives by that
// water too, and where that passes the edge zone's own limit the floor is marked too hot even
// where the occupied zone keeps within room + 9 K (a bathroom at 24 °C on 65/55: Δθ_H 35.8 K).
// The panel designs as a press does: 65 °C comes down to 60 °C with its spread of 4 K, and
// where that water would take the edge zone past its own limit the variant holds it there, the
// return falling under the same flow.
TEST_F(FlowTemperatureDesign, ThePanelHoldsAnEdgeZoneAtItsOwnLimit)
{
    auto room = MakeFlowRoom(65.0, 60.0, 1, 10.0);
    room->m_dRoomTemperature = 24.0;
    CTopnyOkruh& circuit = Circuit(*room);
    circuit.m_nSeparateEdgeZone = 1;
    circuit.m_dEdgeArea = 1.5;
    circuit.m_dTotalArea = 11.5;
    circuit.m_dRequiredOutput = 600.0;
    CTopnyOkruh work = circuit;
    work.m_dSpread = 4.0;
    const std::vector<CircuitVariant> variants = ComputeCircuitVariants(*room, work, m_calc);
    ASSERT_TRUE(work.HasReckonedEdgeZone());
    EXPECT_EQ(work.m_dFlowTemperature, 60.0);
    EXPECT_EQ(work.m_dSpread, 4.0);
    const double water = LogarithmicMean(36.0, 32.0);
    ASSERT_GT(work.m_dEdgeCoefficient * water, work.m_dEdgeFluxLimit) << "the edge zone past its limit at 60/56";
    int heldByTheEdge = 0;
    for (const CircuitVariant& v : variants)
    {
        ASSERT_TRUE(v.computed) << v.spacing;
        EXPECT_EQ(v.flowTemperature, 60.0);
        EXPECT_FALSE(v.surfaceTooHot) << v.spacing;
        EXPECT_LE(v.meanSurfaceTemperature, 24.0 + 9.0 + 1e-9) << v.spacing;
        EXPECT_LE(work.m_dEdgeCoefficient * v.meanTemperatureDifference, work.m_dEdgeFluxLimit * (1.0 + 1e-9))
            << v.spacing;
        EXPECT_NEAR(LogarithmicMean(60.0 - 24.0, v.returnTemperature - 24.0), v.meanTemperatureDifference, 1e-9)
            << v.spacing;
        heldByTheEdge += v.meanTemperatureDifference < water && v.returnTemperature < 56.0 ? 1 : 0;
    }
    EXPECT_GT(heldByTheEdge, 0) << "a spacing whose water the edge zone's limit holds back";
}
