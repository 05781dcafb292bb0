// The circuit design passes: by pipe spacing, and for the common flow temperature.
#include "floorwall/CCSN_EN_1264.h"

#include "common/AppSettings.h"
#include "floorwall/CircuitHydraulics.h"
#include "floorwall/CMistPodlahVytap.h"
#include "hydraulics/CTopnaTrubka.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace
{
constexpr int kLoweringStepLimit = 1000;
constexpr double kRemainderTolerance = 10.0; // W
constexpr double kCoveredRemainder = 1e-6;    // W a design may lack and still cover its load
constexpr double kReturnTolerance = 1e-9;     // K
constexpr double kWidestTabledSpacing = 0.375; // m, the widest spacing of the type A and C tables

bool FiniteAndPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// A load on a circuit with no area to give it from: no spacing can carry it.
bool LoadWithoutArea(const CTopnyOkruh& circuit)
{
    return circuit.m_dRequiredOutput > 0.0 && !(circuit.WeightedArea() > 0.0);
}

double MinimumSpacing()
{
    return AppSettings::Get().MinimumSpacing();
}


// A circuit's own flow excess: the project's design flow temperature over its room's.
double FlowExcess(const CMistPodlahVytap& room)
{
    return AppSettings::Get().DesignFlowTemperature - room.m_dRoomTemperature;
}

// The spread with which water entering flowExcess above the room gives meanDifference as the
// logarithmic mean of its flow and return excess, ΔθH = σ / ln(ΔθV / (ΔθV − σ)) of EN 1264-3.
// The standard's two forms, σ = 2(ΔθV − ΔθH) up to σ/ΔθH = 0.5 and
// σ = 3ΔθH(√(1 + 4(ΔθV − ΔθH)/(3ΔθH)) − 1) above it, are its approximations; they drift more
// than 3 % from it beyond σ/ΔθH ≈ 2, where a room well below the warmest one lies, so the
// equation is solved. A mean difference the flow cannot give (not below its excess) has the
// spread 2(ΔθV − ΔθH) ≤ 0, which no check of the pass accepts.
double SpreadForMeanDifference(double flowExcess, double meanDifference)
{
    if (meanDifference == 0.0)
        return 0.0;
    if (!(meanDifference > 0.0 && meanDifference < flowExcess))
        return 2.0 * (flowExcess - meanDifference);
    // The return excess as a share x = e^y of the flow excess: (1 − x) / ln(1 / x) = h, that
    // is g(y) = 1 − e^y + h y = 0. g rises and bends down left of its root, so Newton's steps
    // from y = −1/h, where g < 0, climb to the root without passing it.
    const double h = meanDifference / flowExcess;
    double y = -1.0 / h;
    for (int i = 0; i < 100; ++i)
    {
        const double g = h * y - std::expm1(y);
        const double slope = h - std::exp(y);
        if (!(g < 0.0) || !(slope > 0.0))
            break;
        const double step = -g / slope;
        y += step;
        if (!(step > 1e-15 * std::fabs(y)))
            break;
    }
    return -flowExcess * std::expm1(y);
}

// The flow temperature at which water of this spread gives meanDifference as the logarithmic
// mean of its flow and return excess over the room; without a spread, the room and meanDifference.
double FlowTemperatureFor(double roomTemperature, double meanDifference, double spread)
{
    return roomTemperature + (spread > 0.0 ? -spread / std::expm1(-spread / meanDifference) : meanDifference);
}

// Whether a return with this spread under the project's flow stays MinDifVratOdTi above the room.
bool ReturnAboveRoom(const CMistPodlahVytap& room, double spread)
{
    return CCSN_EN_1264::KeepsReturnMargin(room.m_dRoomTemperature, AppSettings::Get().DesignFlowTemperature - spread);
}

// The surface excess from which the lowering steps down: the mean surface limit of the circuit.
double LoweringSurfaceExcess(const CTopnyOkruh& circuit, double roomTemperature)
{
    return std::min(circuit.m_dMaxSurfaceTemperature, circuit.MeanSurfaceLimit(roomTemperature)) - roomTemperature;
}

// The heat flux of lowering step k, 8.92·(ΔθF − 0.1 k)^1.1 of the surface excess ΔθF the steps
// start from, held at the bound (the floor's limits) where the step lies beyond it. Empty once the
// excess is used up.
std::optional<double> LoweringFlux(double surfaceExcess, double bound, int k)
{
    if (!(0.1 * k < surfaceExcess))
        return std::nullopt;
    return std::min(8.92 * std::pow(surfaceExcess - 0.1 * k, 1.1), bound);
}
} // namespace

void CCSN_EN_1264::ApplyStep(const CMistPodlahVytap& room, CTopnyOkruh& circuit, double meanDifference,
                             double spacing, double spread) const
{
    circuit.m_dMeanTemperatureDifference = meanDifference;
    circuit.m_dSpacing = spacing;
    circuit.SetTemperatureSpread(spread);
    SettleCircuit(room, circuit, Limits::Bound);
}

void CCSN_EN_1264::SettleCircuit(const CMistPodlahVytap& room, CTopnyOkruh& circuit, Limits limits) const
{
    const double ti = room.m_dRoomTemperature;
    circuit.SetMaxSurfaceTemperature(ti);
    ReckonEdgeZone(room, circuit);
    Characteristic c;
    if (circuit.m_dSpacing > 0.0 && circuit.m_dMeanTemperatureDifference > 0.0 && circuit.m_pPipe)
        c = CircuitCharacteristic(room, circuit, circuit.m_dSpacing, ZonePhi(circuit, ti), ZoneLimitFlux(circuit, ti),
                                  true);
    if (!c.valid)
    {
        // No water through it: it gives nothing.
        const bool noLoad = circuit.m_dSpacing > 0.0 && circuit.m_dMeanTemperatureDifference == 0.0
                            && !(circuit.m_dRequiredOutput > 0.0);
        circuit.m_dHeatFlux = 0.0;
        circuit.m_dEdgeFlux = 0.0;
        circuit.m_dDeliveredOutput = 0.0;
        circuit.m_dMassFlowKgPerS = 0.0;
        circuit.SetMeanSurfaceTemperature(ti);
        if (noLoad)
            circuit.ComputeUncoveredLoad(room.m_dFloorLoad);
        else
            circuit.m_dOutputDifference = circuit.m_dRequiredOutput;
        return;
    }
    const double kh = c.heatTransferCoefficient;
    if (limits == Limits::Bound)
    {
        // The most Δθ_H the floor takes at this spacing: where q meets the lower of qG (brought
        // down to the edge zone's own limit) and the mean surface limit.
        const double most = std::min(c.limitHeatFlux, circuit.MeanSurfaceFluxLimit(ti)) / kh;
        if (circuit.m_dMeanTemperatureDifference > most * (1.0 + 1e-9))
        {
            circuit.m_dMeanTemperatureDifference = most;
            circuit.m_dSpread = SpreadForMeanDifference(circuit.m_dFlowTemperature - ti, most);
            circuit.m_dReturnTemperature = circuit.m_dFlowTemperature - circuit.m_dSpread;
        }
    }
    circuit.m_dHeatFlux = kh * circuit.m_dMeanTemperatureDifference;
    circuit.SetMeanSurfaceTemperature(ti);
    circuit.ComputeUncoveredLoad(room.m_dFloorLoad);
    circuit.m_dDeliveredOutput = circuit.OutputArea() * circuit.m_dHeatFlux;
    MassFlowOf(room, circuit);
}

double CCSN_EN_1264::Phi(double surfaceExcess)
{
    return std::pow(surfaceExcess / 9.0, 1.1);
}

double CCSN_EN_1264::ZonePhi(const CTopnyOkruh& circuit, double roomTemperature)
{
    return Phi(circuit.ZoneMaxSurfaceTemperatureAt(roomTemperature) - roomTemperature);
}

double CCSN_EN_1264::ZoneLimitFlux(const CTopnyOkruh& circuit, double roomTemperature)
{
    return LimitHeatFlux(roomTemperature, circuit.ZoneMaxSurfaceTemperatureAt(roomTemperature));
}

double CCSN_EN_1264::LogarithmicMean(double flowExcess, double returnExcess)
{
    if (!(returnExcess > 0.0 && flowExcess > 0.0))
        return 0.0;
    if (flowExcess == returnExcess)
        return flowExcess;
    return (flowExcess - returnExcess) / std::log(flowExcess / returnExcess);
}

double CCSN_EN_1264::TypeACharacteristicProduct(const CMistPodlahVytap& room, const CTopnaTrubka& pipe,
                                                double tableSpacing) const
{
    const double r = room.m_dCoveringResistance;
    const double su = room.m_dScreedThickness / 1000.0;
    const double aB = CoveringFactor(r, room.m_dScreedConductivity);
    const double aT = SpacingFactor(r);
    const double au = CoverFactor(r, tableSpacing);
    const double aD = DiameterFactor(r, tableSpacing);
    const double mT = 1.0 - tableSpacing / 0.075;
    const double mu = 100.0 * (0.045 - su);
    const double mD = 250.0 * (pipe.m_dOuterDiameter - 0.02);
    return aB * std::pow(aT, mT) * std::pow(au, mu) * std::pow(aD, mD) * room.m_dCharacteristicFactor;
}

CCSN_EN_1264::Characteristic CCSN_EN_1264::CandidateCharacteristic(const CMistPodlahVytap& room,
                                                                    const CTopnaTrubka& pipe, int systemCode,
                                                                    double spacing, double phi, double limitFlux,
                                                                    bool capCode4) const
{
    Characteristic result;
    const double su = room.m_dScreedThickness / 1000.0;
    const double lambdaE = room.m_dScreedConductivity;
    const double r = room.m_dCoveringResistance;
    double kh = 0.0;
    double bg = 0.0;
    double ng = 0.0;
    if (systemCode == 4)
    {
        const double a = 1.06 * ScreedFactor(lambdaE);
        const double p = room.m_dCharacteristicFactor * a / (1.0 + 6.5 * a * r);
        kh = PipeCorrectedCoefficient(6.5, spacing * p, pipe) * p;
        result.limitTemperatureDiff = phi * 100.0 / kh;
        result.limitHeatFlux = 100.0 * phi;
        if (capCode4)
            result.limitHeatFlux = std::min(result.limitHeatFlux, limitFlux);
    }
    else
    {
        if (systemCode == 2)
        {
            const double bu = TypeBSpacingFactor(spacing);
            const double kwl = 8.0 * 0.001 * (bu * room.m_dScreedThickness * lambdaE
                                              + room.m_dLamellaThickness * room.m_dLamellaConductivity);
            const double kwl0 = 8.0 * 0.001 * bu * room.m_dScreedThickness * lambdaE;
            bg = TypeBLimitCurveCoefficient(spacing, kwl);
            ng = TypeBLimitCurveExponent(spacing, kwl);
            const double aWL = ConductingDeviceFactor(spacing, kwl, pipe.m_dOuterDiameter);
            const double aWL0 = ConductingDeviceFactor(spacing, kwl0, pipe.m_dOuterDiameter);
            const double c = std::pow(TypeBCoverFactor(su / lambdaE), 1.0 - spacing / 0.075);
            const double w = room.m_dLamellaRatio;
            const double pw = 1.0 - 3.2 * w + 3.4 * w * w - 1.2 * w * w * w;
            const double p1 = c * (aWL - (aWL - aWL0) * pw);
            const double p2 = ContactFactor(spacing) * ScreedFactor(lambdaE) * p1;
            const double p = room.m_dCharacteristicFactor * p2 / (1.0 + 6.5 * r * (1.0 + 0.44 * std::sqrt(spacing)) * p2);
            kh = PipeCorrectedCoefficient(6.5, spacing * p, pipe) * p;
        }
        else
        {
            // Past the tables' widest spacing the floor is that spacing's, scaled below.
            const double te = std::min(spacing, kWidestTabledSpacing);
            bg = LimitCurveCoefficient(su, te);
            ng = LimitCurveExponent(su, te);
            const double p = TypeACharacteristicProduct(room, pipe, te);
            kh = PipeCorrectedCoefficient(6.7, te * p, pipe) * p;
        }
        result.limitTemperatureDiff = phi * std::pow(bg / kh, 1.0 / (1.0 - ng));
        result.limitHeatFlux = phi * bg * std::pow(result.limitTemperatureDiff / phi, ng);
        if (systemCode != 2 && spacing > kWidestTabledSpacing)
        {
            // EN 1264-2: a wider spacing gives the 0.375 m characteristic times 0.375/T, its limit
            // curve with it; the limit temperature difference stays that of 0.375 m.
            const double scale = kWidestTabledSpacing / spacing;
            kh *= scale;
            result.limitHeatFlux *= scale;
        }
        result.limitHeatFlux = std::min(result.limitHeatFlux, limitFlux);
    }
    result.heatTransferCoefficient = kh;
    result.valid = FiniteAndPositive(kh) && FiniteAndPositive(result.limitTemperatureDiff)
                   && FiniteAndPositive(result.limitHeatFlux);
    return result;
}

CCSN_EN_1264::Characteristic CCSN_EN_1264::CircuitCharacteristic(const CMistPodlahVytap& room,
                                                                  const CTopnyOkruh& circuit, double spacing,
                                                                  double phi, double limitFlux, bool capCode4) const
{
    Characteristic c =
        CandidateCharacteristic(room, *circuit.m_pPipe, room.m_nSystemType, spacing, phi, limitFlux, capCode4);
    // q = KH·Δθ_H up to the limit: where qG is cut (to the limit heat flux, or past 0.375 m) the
    // limit is met at the Δθ_H that gives the cut qG.
    if (c.valid)
        c.limitTemperatureDiff = std::min(c.limitTemperatureDiff, c.limitHeatFlux / c.heatTransferCoefficient);
    const double edgeLimit = circuit.EdgeZoneDifferenceLimit();
    if (c.valid && c.limitTemperatureDiff > edgeLimit)
    {
        c.limitHeatFlux *= edgeLimit / c.limitTemperatureDiff;
        c.limitTemperatureDiff = edgeLimit;
        c.valid = FiniteAndPositive(c.limitHeatFlux) && FiniteAndPositive(c.limitTemperatureDiff);
    }
    return c;
}

void CCSN_EN_1264::ReckonEdgeZone(const CMistPodlahVytap& room, CTopnyOkruh& circuit) const
{
    if (!circuit.m_nSeparateEdgeZone || !circuit.m_pPipe)
        return;
    const double ti = room.m_dRoomTemperature;
    const double surfaceExcess = circuit.MaxSurfaceTemperatureAt(ti) - ti;
    if (!(surfaceExcess > 0.0))
    {
        circuit.SetEdgeZone(0.0, 0.0);
        return;
    }
    const double phi = Phi(surfaceExcess);
    const double limitFlux = LimitHeatFlux(ti, ti + surfaceExcess);
    const Characteristic c = CandidateCharacteristic(room, *circuit.m_pPipe, room.m_nSystemType, MinimumSpacing(),
                                                     phi, limitFlux, true);
    if (!c.valid)
    {
        circuit.SetEdgeZone(0.0, 0.0);
        return;
    }
    circuit.SetEdgeZone(c.heatTransferCoefficient, std::min(c.limitHeatFlux, CTopnyOkruh::FluxWithinSurfaceExcess(surfaceExcess)));
}

void CCSN_EN_1264::ApplyNoLoad(CTopnyOkruh& circuit) const
{
    circuit.m_dLoopLength = 0.0;
    circuit.m_dMassFlowKgPerS = 0.0;
    circuit.m_dMeanTemperatureDifference = 0.0;
    circuit.m_dSpread = 0.0;
    circuit.m_dPressureLoss = 0.0;
    circuit.m_dSpacing = MinimumSpacing();
}

void CCSN_EN_1264::MarkUndesigned(CMistPodlahVytap& room, CTopnyOkruh& circuit, DesignFault fault)
{
    circuit.m_dSpacing = 0.0;
    circuit.m_dHeatFlux = 0.0;
    // Nothing of an earlier design stays with it: no loop, flow or pressure loss to lay or bill.
    circuit.m_dLoopLength = 0.0;
    circuit.m_dMassFlowKgPerS = 0.0;
    circuit.m_dPressureLoss = 0.0;
    circuit.m_dMeanTemperatureDifference = -1.0;
    circuit.m_dSpread = -1.0;
    SettleCircuit(room, circuit, Limits::Keep);
    m_lastFault = fault;
}

CCSN_EN_1264::DesignFault CCSN_EN_1264::UndefinedInputFault(const CMistPodlahVytap& room,
                                                            const CTopnyOkruh& circuit) const
{
    if (!(room.m_dScreedConductivity > 0.0))
        return DesignFault::ScreedConductivity;
    if (!(room.DownwardResistance() > 0.0))
        return DesignFault::DownwardResistance;
    if (!(circuit.m_dMaxSurfaceTemperature > room.m_dRoomTemperature))
        return DesignFault::MaxSurfaceTemperature;
    return DesignFault::None;
}

std::optional<std::pair<double, double>> CCSN_EN_1264::LoweringStep(const CMistPodlahVytap& room,
                                                                    CTopnyOkruh& circuit, int step,
                                                                    double limitFlux, double limitDifference) const
{
    const double ti = room.m_dRoomTemperature;
    // Never past the Δθ_H at which an edge zone beside it reaches its own limit.
    const double edgeFlux = circuit.EdgeZoneDifferenceLimit() * limitFlux / limitDifference;
    const std::optional<double> flux = LoweringFlux(
        LoweringSurfaceExcess(circuit, ti), std::min({circuit.MeanSurfaceFluxLimit(ti), edgeFlux, limitFlux}), step);
    if (!flux)
        return std::nullopt;
    circuit.m_dHeatFlux = *flux;
    const double meanDifference = circuit.m_dHeatFlux * limitDifference / limitFlux;
    circuit.SetMeanSurfaceTemperature(ti);
    const double spread = SpreadForMeanDifference(FlowExcess(room), meanDifference);
    return std::pair{meanDifference, spread};
}

std::optional<double> CCSN_EN_1264::BeginSecondPass(CMistPodlahVytap& room, CTopnyOkruh& circuit)
{
    circuit.m_dMeanTemperatureDifference = 0.0;
    circuit.m_dSpacing = 0.0;
    circuit.m_dSpread = 0.0;
    circuit.SetMaxSurfaceTemperature(room.m_dRoomTemperature);
    ReckonEdgeZone(room, circuit);
    if (LoadWithoutArea(circuit))
    {
        MarkUndesigned(room, circuit, DesignFault::NoHeatingArea);
        return 0.0;
    }
    if (circuit.m_dHeatFlux <= 0.0)
    {
        ApplyNoLoad(circuit);
        return circuit.m_dSpacing;
    }
    if (const DesignFault fault = UndefinedInputFault(room, circuit); fault != DesignFault::None)
    {
        MarkUndesigned(room, circuit, fault);
        return 0.0;
    }
    m_loadFlux = circuit.m_dHeatFlux;
    return std::nullopt;
}

std::optional<double> CCSN_EN_1264::RequiredFlowTemperature(const CMistPodlahVytap& room,
                                                            const CTopnyOkruh& circuit) const
{
    return FlowTemperatureNeeded(room, circuit, circuit.m_dHeatFlux,
                                 circuit.m_dFlowTemperature - circuit.m_dReturnTemperature);
}

std::optional<double> CCSN_EN_1264::FlowTemperatureForLoad(const CMistPodlahVytap& room, const CTopnyOkruh& circuit,
                                                           double spread) const
{
    const double area = circuit.WeightedArea();
    if (!(area > 0.0))
        return std::nullopt;
    return FlowTemperatureNeeded(room, circuit, circuit.m_dRequiredOutput / area, spread);
}

std::optional<double> CCSN_EN_1264::MostOutput(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const
{
    const double ti = room.m_dRoomTemperature;
    if (!(circuit.ZoneMaxSurfaceTemperatureAt(ti) > ti) || !circuit.m_pPipe || !(circuit.WeightedArea() > 0.0))
        return std::nullopt;
    const double phi = ZonePhi(circuit, ti);
    const double limitFlux = ZoneLimitFlux(circuit, ti);
    const double fluxLimit = circuit.MeanSurfaceFluxLimit(ti);
    std::optional<double> most;
    for (double spacing : m_spacings)
    {
        const Characteristic c = CircuitCharacteristic(room, circuit, spacing, phi, limitFlux, false);
        if (!c.valid)
            continue;
        const double carried = std::min(c.limitHeatFlux, fluxLimit);
        const double output = circuit.HasReckonedEdgeZone()
                                  ? circuit.OutputAtOccupiedFlux(carried, c.limitTemperatureDiff / c.limitHeatFlux)
                                  : carried * circuit.WeightedArea();
        most = std::max(most.value_or(0.0), output);
    }
    return most;
}

bool CCSN_EN_1264::FloorGivesOutputAtAnyWater(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const
{
    const AppSettings& settings = AppSettings::Get();
    const double ti = room.m_dRoomTemperature;
    if (!(circuit.ZoneMaxSurfaceTemperatureAt(ti) > ti))
        return false;
    if (!circuit.m_pPipe)
        return true;
    const double margin = std::max(settings.MinDifVratOdTi, 0.0);
    const double coolest = LogarithmicMean(margin + std::max(settings.MinimSigmaPodl, 0.0), margin);
    const double phi = ZonePhi(circuit, ti);
    const double limitFlux = ZoneLimitFlux(circuit, ti);
    const double fluxLimit = circuit.MeanSurfaceFluxLimit(ti);
    bool known = false;
    for (double spacing : m_spacings)
    {
        const Characteristic c = CircuitCharacteristic(room, circuit, spacing, phi, limitFlux, true);
        if (!c.valid)
            continue;
        known = true;
        const double most = std::min(c.limitTemperatureDiff, fluxLimit / c.heatTransferCoefficient);
        if (most >= coolest * (1.0 - 1e-9))
            return true;
    }
    return !known;
}

std::optional<double> CCSN_EN_1264::CoveringSpacing(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const
{
    const double ti = room.m_dRoomTemperature;
    if (!circuit.m_pPipe || !(circuit.m_dMeanTemperatureDifference > 0.0))
        return std::nullopt;
    const double phi = ZonePhi(circuit, ti);
    const double limitFlux = ZoneLimitFlux(circuit, ti);
    const double fluxLimit = circuit.MeanSurfaceFluxLimit(ti);
    const double meanDifference = circuit.m_dMeanTemperatureDifference;
    CTopnyOkruh at = circuit;
    std::optional<double> covering;
    double coveringRemainder = 0.0;
    for (double spacing : m_spacings)
    {
        const Characteristic c = CircuitCharacteristic(room, circuit, spacing, phi, limitFlux, true);
        if (!c.valid || meanDifference > c.limitTemperatureDiff * (1.0 + 1e-9)
            || c.heatTransferCoefficient * meanDifference > fluxLimit * (1.0 + 1e-9))
            continue;
        at.m_dSpacing = spacing;
        at.m_dMeanTemperatureDifference = meanDifference;
        SettleCircuit(room, at, Limits::Keep);
        const double remainder = at.m_dOutputDifference;
        if (remainder <= kCoveredRemainder && (!covering || remainder > coveringRemainder))
        {
            covering = spacing;
            coveringRemainder = remainder;
        }
    }
    return covering;
}

std::optional<double> CCSN_EN_1264::FlowTemperatureNeeded(const CMistPodlahVytap& room, const CTopnyOkruh& circuit,
                                                          double heatFlux, double spread) const
{
    const double ti = room.m_dRoomTemperature;
    if (!(heatFlux > 0.0) || !(circuit.ZoneMaxSurfaceTemperatureAt(ti) > ti) || !circuit.m_pPipe)
        return std::nullopt;
    const double phi = ZonePhi(circuit, ti);
    const double limitFlux = ZoneLimitFlux(circuit, ti);
    const double fluxLimit = circuit.MeanSurfaceFluxLimit(ti);
    // The output the flux stands for, as the load is spread; each spacing needs its own
    // occupied-zone flux for it where an edge zone gives by its own spacing.
    const double output = heatFlux * circuit.WeightedArea();
    struct Candidate
    {
        double limit;          // the most it carries, W/m²
        double kelvinPerFlux;  // Δθ_H,G / qG
        double needed;         // the occupied-zone flux that gives the output, W/m²
    };
    std::vector<Candidate> candidates;
    double largestLimit = 0.0;
    for (double spacing : m_spacings)
    {
        const Characteristic c = CircuitCharacteristic(room, circuit, spacing, phi, limitFlux, false);
        if (!c.valid)
            continue;
        const double kelvinPerFlux = c.limitTemperatureDiff / c.limitHeatFlux;
        const double needed = circuit.HasReckonedEdgeZone() ? circuit.OccupiedFluxForOutput(output, kelvinPerFlux)
                                                            : heatFlux;
        candidates.push_back({std::min(c.limitHeatFlux, fluxLimit), kelvinPerFlux, needed});
        largestLimit = std::max(largestLimit, candidates.back().limit);
    }
    double meanDifference = std::numeric_limits<double>::infinity();
    for (const Candidate& c : candidates)
        if (c.limit >= c.needed)
            meanDifference = std::min(meanDifference, c.needed * c.kelvinPerFlux);
    // A load beyond every limit: the most the floor can carry.
    if (!std::isfinite(meanDifference))
        for (const Candidate& c : candidates)
            if (c.limit >= largestLimit)
                meanDifference = std::min(meanDifference, largestLimit * c.kelvinPerFlux);
    if (!FiniteAndPositive(meanDifference))
        return std::nullopt;
    return FlowTemperatureFor(ti, meanDifference, spread);
}

double CCSN_EN_1264::DesignCircuitBySpacing(CMistPodlahVytap& room, int choose, std::vector<double>& limitFluxes,
                                            std::vector<double>& limitDifferences, std::vector<double>& spacings,
                                            double& flowExcess, int mode, int update, int hydraulicCheck)
{
    m_lastFault = DesignFault::None;
    m_atFlowCeiling = false;
    limitFluxes.clear();
    limitDifferences.clear();
    spacings.clear();
    CTopnyOkruh* circuit = room.CurrentCircuit();
    if (!circuit)
        return 0.0;
    const double ti = room.m_dRoomTemperature;
    const double flow = circuit->m_dFlowTemperature;
    const double back = circuit->m_dReturnTemperature;
    const double sigma = flow - back;
    // Equal flow and return temperatures give the limit of the logarithmic mean.
    const double meanDifference = sigma == 0.0 ? flow - ti : sigma / std::log((flow - ti) / (back - ti));
    circuit->SetMaxSurfaceTemperature(ti);
    ReckonEdgeZone(room, *circuit);
    if (LoadWithoutArea(*circuit))
    {
        MarkUndesigned(room, *circuit, DesignFault::NoHeatingArea);
        return 0.0;
    }
    if (circuit->m_dHeatFlux <= 0.0)
    {
        ApplyNoLoad(*circuit);
        return circuit->m_dSpacing;
    }
    DesignFault fault = UndefinedInputFault(room, *circuit);
    if (fault == DesignFault::None && !(flow > ti && back > ti))
        fault = DesignFault::TemperaturesNotAboveRoom;
    if (fault != DesignFault::None)
    {
        MarkUndesigned(room, *circuit, fault);
        return 0.0;
    }
    const double phi = ZonePhi(*circuit, ti);
    const double limitFlux = ZoneLimitFlux(*circuit, ti);
    for (double spacing : m_spacings)
    {
        const Characteristic c = CircuitCharacteristic(room, *circuit, spacing, phi, limitFlux, false);
        if (!c.valid)
            continue;
        limitFluxes.push_back(c.limitHeatFlux);
        limitDifferences.push_back(c.limitTemperatureDiff);
        spacings.push_back(spacing);
    }
    if (spacings.empty())
    {
        m_lastFault = DesignFault::NoCandidate;
        return 0.0;
    }
    if (mode)
        return ChooseByHeatBalance(room, *circuit, choose, limitFluxes, limitDifferences, spacings, meanDifference,
                                   sigma, flowExcess, update, hydraulicCheck);
    return ChooseByHeatFlux(room, *circuit, choose, limitFluxes, limitDifferences, spacings, sigma, flowExcess,
                            update, hydraulicCheck);
}

double CCSN_EN_1264::ChooseByHeatBalance(CMistPodlahVytap& room, CTopnyOkruh& circuit, int choose,
                                         const std::vector<double>& limitFluxes,
                                         const std::vector<double>& limitDifferences,
                                         const std::vector<double>& spacings, double meanDifference, double sigma,
                                         double& flowExcess, int update, int hydraulicCheck)
{
    if (!choose)
        return 0.0;
    const double ti = room.m_dRoomTemperature;
    const double fluxLimit = circuit.MeanSurfaceFluxLimit(ti);
    // What the flow and return give at a spacing, stopped at the circuit's limits.
    auto givenFlux = [&](size_t i) {
        return limitDifferences[i] <= 0.0 ? 0.0 : limitFluxes[i] * meanDifference / limitDifferences[i];
    };
    auto fluxAt = [&](size_t i) { return std::min({givenFlux(i), limitFluxes[i], fluxLimit}); };
    const double surfaceLimit = std::min(ti + (circuit.m_dOccupiedArea > 0.0 ? 9.0 : 15.0), 35.0);
    const double flowOverRoom = circuit.m_dFlowTemperature - ti;
    // The return at a spacing: stopped at a limit, it falls until the flow and return give what
    // is delivered.
    auto returnExcessAt = [&](size_t i) {
        const double flux = fluxAt(i);
        if (!(flux < givenFlux(i)))
            return flowOverRoom - sigma;
        return flowOverRoom - SpreadForMeanDifference(flowOverRoom, flux * limitDifferences[i] / limitFluxes[i]);
    };
    const double leastReturnExcess = AppSettings::Get().MinDifVratOdTi;
    int nearest = -1;
    double nearestRemainder = 0.0;
    int kept = -1;
    double keptRemainder = 0.0;
    // Beyond the tolerance, the spacing that covers the load with the least to spare.
    int covering = -1;
    double coveringRemainder = 0.0;
    // Δθ_H at a spacing: the flow and return's, or lower where a limit stops the flux.
    auto differenceAt = [&](size_t i) {
        const double flux = fluxAt(i);
        return flux < givenFlux(i) ? flux * limitDifferences[i] / limitFluxes[i] : meanDifference;
    };
    for (size_t i = 0; i < spacings.size(); ++i)
    {
        circuit.m_dHeatFlux = fluxAt(i);
        circuit.m_dMeanTemperatureDifference = differenceAt(i);
        circuit.ComputeUncoveredLoad(room.m_dFloorLoad);
        const double remainder = circuit.m_dOutputDifference;
        const bool returnKept = returnExcessAt(i) >= leastReturnExcess - kReturnTolerance;
        if (returnKept && (nearest < 0 || std::fabs(remainder) < std::fabs(nearestRemainder)))
        {
            nearest = int(i);
            nearestRemainder = remainder;
        }
        bool accepted = returnKept;
        if (hydraulicCheck)
        {
            const double storedSpacing = circuit.m_dSpacing;
            circuit.m_dSpacing = spacings[i];
            accepted = accepted && ComputeCircuitHydraulics(room, *this).withinLimits;
            circuit.m_dSpacing = storedSpacing;
        }
        circuit.SetMeanSurfaceTemperature(ti);
        if (circuit.m_dMeanSurfaceTemperature > surfaceLimit)
            accepted = false;
        if (accepted && remainder <= 0.0 && (covering < 0 || remainder > coveringRemainder))
        {
            covering = int(i);
            coveringRemainder = remainder;
        }
        if (std::fabs(remainder) >= kRemainderTolerance)
            accepted = false;
        if (accepted && (kept < 0 || remainder > keptRemainder))
        {
            kept = int(i);
            keptRemainder = remainder;
        }
    }
    // The spacing kept by the heat balance; else the one that covers the load within the limits
    // with the least to spare, before one that leaves the room short; else the nearest to the
    // balance whose return keeps its bound. Water so warm that the floor's limits take the return
    // below it at every spacing leaves the circuit undesigned.
    if (kept < 0 && nearest < 0)
    {
        MarkUndesigned(room, circuit, DesignFault::ReturnBelowMargin);
        return 0.0;
    }
    const size_t c = size_t(kept >= 0 ? kept : covering >= 0 ? covering : nearest);
    if (update)
        flowExcess = meanDifference + sigma / 2.0;
    circuit.m_dSpacing = spacings[c];
    circuit.m_dMeanTemperatureDifference = meanDifference;
    circuit.m_dSpread = sigma;
    const double flux = fluxAt(c);
    if (flux < givenFlux(c))
    {
        const double limitedDifference = flux * limitDifferences[c] / limitFluxes[c];
        circuit.m_dMeanTemperatureDifference = limitedDifference;
        circuit.m_dSpread = SpreadForMeanDifference(flowOverRoom, limitedDifference);
        circuit.m_dReturnTemperature = circuit.m_dFlowTemperature - circuit.m_dSpread;
    }
    SettleCircuit(room, circuit, Limits::Bound);
    return spacings[c];
}

double CCSN_EN_1264::ChooseByHeatFlux(CMistPodlahVytap& room, CTopnyOkruh& circuit, int choose,
                                      const std::vector<double>& limitFluxes,
                                      const std::vector<double>& limitDifferences,
                                      const std::vector<double>& spacings, double sigma, double& flowExcess,
                                      int update, int hydraulicCheck)
{
    if (!choose)
        return -limitFluxes[0];
    const double ti = room.m_dRoomTemperature;
    const double fluxLimit = circuit.MeanSurfaceFluxLimit(ti);
    double b = AppSettings::Get().MinDifVratOdTi;
    // The pair this design sets keeps its return where the settings would have it for every room.
    if (update && m_lowestPairReturn)
        b = std::max(b, *m_lowestPairReturn - ti);
    // A load so light that its return would come closer to the room than MinDifVratOdTi is
    // designed with the return there: the circuit gives a little more than it must.
    const double leastDifference = sigma > 0.0 && b > 0.0 ? LogarithmicMean(sigma + b, b) : 0.0;
    const bool bounded = update && m_flowCeiling.has_value();
    bool beyondCeiling = false;
    // The output the flux stands for, as the load is spread: where an edge zone gives by its own
    // spacing, each spacing needs its own occupied-zone flux for it.
    const double output = circuit.m_dHeatFlux * circuit.WeightedArea();
    auto neededAt = [&](size_t i) {
        return circuit.HasReckonedEdgeZone()
                   ? circuit.OccupiedFluxForOutput(output, limitDifferences[i] / limitFluxes[i])
                   : circuit.m_dHeatFlux;
    };
    for (size_t i = spacings.size(); i-- > 0;)
    {
        const double needed = neededAt(i);
        if (!(std::min(limitFluxes[i], fluxLimit) >= needed))
            continue;
        const double meanDifference = std::max(limitDifferences[i] * needed / limitFluxes[i], leastDifference);
        if (bounded && FlowTemperatureFor(ti, meanDifference, sigma) > *m_flowCeiling)
        {
            beyondCeiling = true;
            continue;
        }
        if (update)
            flowExcess = meanDifference + sigma / 2.0;
        circuit.m_dSpacing = spacings[i];
        circuit.m_dMeanTemperatureDifference = meanDifference;
        circuit.m_dSpread = sigma;
        if (update)
            circuit.ComputeSupplyTemperatures(ti, 1);
        SettleCircuit(room, circuit, Limits::Bound);
        return spacings[i];
    }
    if (beyondCeiling)
        return DesignAtFlowCeiling(room, circuit, limitFluxes, limitDifferences, spacings, sigma, flowExcess, update,
                                   hydraulicCheck);
    // The most the first spacing carries, as the flux of the spread load that output stands for.
    const double carried = std::min(limitFluxes[0], fluxLimit);
    if (circuit.HasReckonedEdgeZone() && circuit.WeightedArea() > 0.0)
        return -circuit.OutputAtOccupiedFlux(carried, limitDifferences[0] / limitFluxes[0]) / circuit.WeightedArea();
    return -carried;
}

double CCSN_EN_1264::DesignAtFlowCeiling(CMistPodlahVytap& room, CTopnyOkruh& circuit,
                                         const std::vector<double>& limitFluxes,
                                         const std::vector<double>& limitDifferences,
                                         const std::vector<double>& spacings, double sigma, double& flowExcess,
                                         int update, int hydraulicCheck)
{
    AppSettings& settings = AppSettings::Get();
    const double ti = room.m_dRoomTemperature;
    const double ceiling = *m_flowCeiling;
    double lowestReturn = ti + settings.MinDifVratOdTi;
    if (update && m_lowestPairReturn)
        lowestReturn = std::max(lowestReturn, *m_lowestPairReturn);
    const double spread = ceiling - std::max(ceiling - sigma, lowestReturn);
    // A pair the settings would refuse is never set: the circuit is left undesigned and the pair
    // stays as it was for the others.
    if (!(spread > 0.0) || spread < settings.MinimSigmaPodl - kReturnTolerance)
    {
        MarkUndesigned(room, circuit, DesignFault::FlowExcessTooSmall);
        return 0.0;
    }
    m_atFlowCeiling = true;
    if (update)
    {
        settings.DesignFlowTemperature = ceiling;
        settings.DesignReturnTemperature = ceiling - spread;
    }
    circuit.m_dFlowTemperature = ceiling;
    circuit.m_dReturnTemperature = ceiling - spread;
    const double meanDifference = LogarithmicMean(ceiling - ti, ceiling - spread - ti);
    return ChooseByHeatBalance(room, circuit, 1, limitFluxes, limitDifferences, spacings, meanDifference, spread,
                               flowExcess, update, hydraulicCheck);
}

double CCSN_EN_1264::DesignCircuitForFlowTemperature(CMistPodlahVytap& room, std::vector<double>& limitFluxes,
                                                     std::vector<double>& limitDifferences,
                                                     std::vector<double>& spacings, std::vector<double>& spreads,
                                                     int mode)
{
    m_lastFault = DesignFault::None;
    limitFluxes.clear();
    limitDifferences.clear();
    spacings.clear();
    spreads.clear();
    CTopnyOkruh* circuit = room.CurrentCircuit();
    if (!circuit)
        return 0.0;
    const double ti = room.m_dRoomTemperature;
    const double entrySpread = circuit->m_dFlowTemperature - circuit->m_dReturnTemperature;
    if (const std::optional<double> early = BeginSecondPass(room, *circuit))
        return *early;
    const double phi = ZonePhi(*circuit, ti);
    const double limitFlux = ZoneLimitFlux(*circuit, ti);
    const int code = room.m_nSystemType;
    const bool typeAOrC = code != 2 && code != 4;
    const double flowExcess = FlowExcess(room);
    const double fluxLimit = circuit->MeanSurfaceFluxLimit(ti);
    std::vector<double> meanDifferences;
    // A candidate the circuit may be designed at: its flux within the limit curve and the mean
    // surface limit, its return at least MinDifVratOdTi above the room.
    std::vector<bool> withinLimits;
    double provisional = 0.0;
    // The flux the circuit's load asks of it; each step below writes the figures of its own.
    const double loadFlux = circuit->m_dHeatFlux;
    for (double spacing : m_spacings)
    {
        const Characteristic c = CircuitCharacteristic(room, *circuit, spacing, phi, limitFlux, true);
        if (!c.valid)
            continue;
        double flux = loadFlux;
        if (circuit->HasReckonedEdgeZone())
        {
            // Both zones by their own spacing with the same water give the circuit's load.
            const double kelvinPerFlux = c.limitTemperatureDiff / c.limitHeatFlux;
            const double most = circuit->OutputAtOccupiedFlux(std::min(c.limitHeatFlux, fluxLimit), kelvinPerFlux);
            if (!typeAOrC && !(most >= circuit->m_dRequiredOutput))
                continue;
            flux = circuit->OccupiedFluxForOutput(circuit->m_dRequiredOutput, kelvinPerFlux);
        }
        const double meanDifference = c.limitTemperatureDiff * flux / c.limitHeatFlux;
        const double spread = SpreadForMeanDifference(flowExcess, meanDifference);
        if (spacings.empty())
            provisional = -c.limitHeatFlux;
        limitFluxes.push_back(c.limitHeatFlux);
        limitDifferences.push_back(c.limitTemperatureDiff);
        spacings.push_back(spacing);
        spreads.push_back(spread);
        meanDifferences.push_back(meanDifference);
        withinLimits.push_back(flux <= std::min(c.limitHeatFlux, fluxLimit) && ReturnAboveRoom(room, spread));
        if (withinLimits.back() && !IsSpreadOutOfRange(spread, circuit->m_dFlowTemperature, ti))
        {
            ApplyStep(room, *circuit, meanDifference, spacing, spread);
            provisional = spacing;
        }
    }
    if (!mode)
    {
        if (spacings.empty())
            m_lastFault = DesignFault::NoCandidate;
        return provisional;
    }
    if (spacings.empty())
    {
        MarkUndesigned(room, *circuit, DesignFault::NoCandidate);
        return 0.0;
    }

    for (size_t c = spacings.size(); c-- > 0;)
    {
        if (spreads[c] > AppSettings::Get().MinDifSigma && withinLimits[c])
        {
            ApplyStep(room, *circuit, meanDifferences[c], spacings[c], spreads[c]);
            return spacings[c];
        }
    }

    int recorded = -1;
    for (size_t c = spacings.size(); c-- > 0;)
    {
        const LoweringOutcome outcome =
            LowerAtSpacing(room, *circuit, limitFluxes[c], limitDifferences[c], spacings[c]);
        if (outcome == LoweringOutcome::Returned)
            return KeepingReturnMargin(room, *circuit, spacings[c]);
        if (outcome == LoweringOutcome::Covered)
            recorded = int(c);
    }

    // The circuit gives what its flow and the entry spread give: their logarithmic mean. A
    // return that would not stay above the room leaves it undesigned.
    const double returnExcess = flowExcess - std::max(entrySpread, 0.0);
    if (!(returnExcess > 0.0))
        return DesignWithinLimitsOrLeave(room, *circuit, DesignFault::FlowExcessTooSmall);
    double excess = LogarithmicMean(flowExcess, returnExcess);
    double spread = entrySpread;
    const size_t r = recorded >= 0 ? size_t(recorded) : 0;
    const double fluxPerKelvin = limitFluxes[r] / limitDifferences[r];
    // What the flow gives, but never past the circuit's limits: the rest shows as uncovered.
    const double limit = std::min(limitFluxes[r], fluxLimit);
    if (excess * fluxPerKelvin > limit)
    {
        excess = limit / fluxPerKelvin;
        spread = SpreadForMeanDifference(flowExcess, excess);
    }
    ApplyStep(room, *circuit, excess, recorded >= 0 ? spacings[r] : MinimumSpacing(), spread);
    return KeepingReturnMargin(room, *circuit, circuit->m_dSpacing);
}

CCSN_EN_1264::LoweringOutcome CCSN_EN_1264::LowerAtSpacing(CMistPodlahVytap& room, CTopnyOkruh& circuit,
                                                           double limitFlux, double limitDifference,
                                                           double spacing)
{
    const double ti = room.m_dRoomTemperature;
    bool backStep = false;
    int k = -1;
    for (int iteration = 0; iteration < kLoweringStepLimit; ++iteration)
    {
        ++k;
        const auto step = LoweringStep(room, circuit, k, limitFlux, limitDifference);
        if (!step)
            break;
        const auto [meanDifference, spread] = *step;
        // A Δθ_H the flow cannot give (its return at or above the flow) is no step to take: the
        // lowering goes on to the next.
        if (!(spread > 0.0))
            continue;
        ApplyStep(room, circuit, meanDifference, spacing, spread);
        if (backStep && k > 0)
            return LoweringOutcome::Returned;
        if (circuit.m_dOutputDifference >= 0.0)
            return LoweringOutcome::Covered;
        if (AppSettings::Get().DesignFlowTemperature - spread - ti >= AppSettings::Get().MinDifVratOdTi)
            continue;
        if (k <= 1)
            return LoweringOutcome::NotCovered;
        k -= 2;
        backStep = true;
    }
    m_lastFault = DesignFault::NotConverged;
    return LoweringOutcome::NotCovered;
}

double CCSN_EN_1264::DesignCircuitAtLargestSpacing(CMistPodlahVytap& room)
{
    m_lastFault = DesignFault::None;
    CTopnyOkruh* circuit = room.CurrentCircuit();
    if (!circuit)
        return 0.0;
    const double ti = room.m_dRoomTemperature;
    if (const std::optional<double> early = BeginSecondPass(room, *circuit))
        return *early;
    const double phi = ZonePhi(*circuit, ti);
    const double limitFlux = ZoneLimitFlux(*circuit, ti);
    if (m_spacings.empty())
        return 0.0;
    const double spacing = m_spacings.back();
    // The limit curve of the room's own floor system at that spacing, as the circuit panel takes it.
    const Characteristic c = CircuitCharacteristic(room, *circuit, spacing, phi, limitFlux, false);
    if (!c.valid)
        return DesignWithinLimitsOrLeave(room, *circuit, DesignFault::NoCandidate);
    bool backStep = false;
    bool applied = false;
    double appliedMeanDifference = 0.0;
    double appliedSpread = 0.0;
    bool appliedReturnKept = false;
    int k = -1;
    int m = -1;
    for (int iteration = 0; iteration < kLoweringStepLimit; ++iteration)
    {
        ++k;
        const auto step = LoweringStep(room, *circuit, k, c.limitHeatFlux, c.limitTemperatureDiff);
        if (!step)
            break;
        const auto [meanDifference, spread] = *step;
        if (IsSpreadOutOfRange(spread, circuit->m_dFlowTemperature, ti))
        {
            if (m > 0)
            {
                k = m - 1;
                backStep = true;
            }
            continue;
        }
        const bool returnKept = ReturnAboveRoom(room, spread);
        if (applied && appliedReturnKept && !returnKept)
        {
            // The return of this step comes too close to the room: the step before keeps it.
            ApplyStep(room, *circuit, appliedMeanDifference, spacing, appliedSpread);
            return spacing;
        }
        ApplyStep(room, *circuit, meanDifference, spacing, spread);
        applied = true;
        appliedMeanDifference = meanDifference;
        appliedSpread = spread;
        appliedReturnKept = returnKept;
        if ((backStep && k > 0) || circuit->m_dOutputDifference >= 0.0)
            return KeepingReturnMargin(room, *circuit, spacing);
        m = k;
        if (returnKept)
            continue;
        if (k <= 1)
            return KeepingReturnMargin(room, *circuit, spacing);
        k -= 2;
        backStep = true;
    }
    m_lastFault = DesignFault::NotConverged;
    if (!applied)
        return DesignWithinLimitsOrLeave(room, *circuit, DesignFault::NotConverged);
    // The circuit keeps the last step that was applied.
    ApplyStep(room, *circuit, appliedMeanDifference, spacing, appliedSpread);
    return KeepingReturnMargin(room, *circuit, spacing);
}

void CCSN_EN_1264::NarrowSpreadWhereShort(CMistPodlahVytap& room, CTopnyOkruh& circuit)
{
    if (!(circuit.m_dOutputDifference > kCoveredRemainder) || !(circuit.m_dSpacing > 0.0)
        || !(circuit.m_dMeanTemperatureDifference > 0.0) || !(circuit.WeightedArea() > 0.0)
        || std::fabs(circuit.m_dFlowTemperature - AppSettings::Get().DesignFlowTemperature) > kReturnTolerance)
        return;
    CTopnyOkruh trial = circuit;
    const double keptLoadFlux = m_loadFlux;
    const DesignFault keptFault = m_lastFault;
    m_loadFlux = circuit.m_dRequiredOutput / circuit.WeightedArea();
    const double spacing = DesignWithinLimitsOrLeave(room, trial, DesignFault::None);
    m_loadFlux = keptLoadFlux;
    m_lastFault = keptFault;
    if (spacing > 0.0 && trial.m_dOutputDifference < circuit.m_dOutputDifference - kCoveredRemainder)
        circuit = trial;
}

bool CCSN_EN_1264::KeepsReturnMargin(double roomTemperature, double returnTemperature)
{
    return returnTemperature - roomTemperature >= AppSettings::Get().MinDifVratOdTi - kReturnTolerance;
}

double CCSN_EN_1264::KeepingReturnMargin(CMistPodlahVytap& room, CTopnyOkruh& circuit, double spacing)
{
    if (KeepsReturnMargin(room.m_dRoomTemperature, circuit.m_dReturnTemperature))
        return spacing;
    return DesignWithinLimitsOrLeave(room, circuit, DesignFault::ReturnBelowMargin);
}

double CCSN_EN_1264::DesignWithinLimitsOrLeave(CMistPodlahVytap& room, CTopnyOkruh& circuit, DesignFault fault)
{
    const AppSettings& settings = AppSettings::Get();
    const double ti = room.m_dRoomTemperature;
    const double flowExcess = FlowExcess(room);
    // The Δθ_H the water may have: its return at least MinDifVratOdTi above the room, its spread
    // at least MinDifSigma; a hair inside, so that the spread worked back from it passes as well.
    const double leastSpread = std::max(settings.MinDifSigma, 0.0);
    const double lowest = LogarithmicMean(flowExcess, std::max(settings.MinDifVratOdTi, 0.0)) * (1.0 + 1e-12);
    const double highest = LogarithmicMean(flowExcess, flowExcess - leastSpread) * (1.0 - 1e-12);
    if (!circuit.m_pPipe || !(flowExcess > leastSpread) || !(highest > 0.0))
    {
        MarkUndesigned(room, circuit, fault);
        return 0.0;
    }
    const double phi = ZonePhi(circuit, ti);
    const double limitFlux = ZoneLimitFlux(circuit, ti);
    const double fluxLimit = circuit.MeanSurfaceFluxLimit(ti);
    struct Choice
    {
        double spacing = 0.0, meanDifference = 0.0, remainder = 0.0;
    };
    std::optional<Choice> best;
    for (size_t i = m_spacings.size(); i-- > 0;)
    {
        const double spacing = m_spacings[i];
        const Characteristic c = CircuitCharacteristic(room, circuit, spacing, phi, limitFlux, true);
        if (!c.valid)
            continue;
        const double kh = c.heatTransferCoefficient;
        const double top = std::min({highest, c.limitTemperatureDiff, fluxLimit / kh});
        if (!(lowest <= top))
            continue;
        // Within what the water may have, the Δθ_H that gives the load, else the nearest to it.
        const double loadFlux = circuit.HasReckonedEdgeZone()
                                    ? circuit.OccupiedFluxForOutput(circuit.m_dRequiredOutput, 1.0 / kh)
                                    : m_loadFlux;
        const double meanDifference = std::clamp(loadFlux / kh, lowest, top);
        ApplyStep(room, circuit, meanDifference, spacing, SpreadForMeanDifference(flowExcess, meanDifference));
        const double remainder = circuit.m_dOutputDifference;
        // One that covers the load with the least to spare, before one that leaves it short; of
        // those short, the least short; of equals, the wider spacing.
        const bool covers = remainder <= kCoveredRemainder;
        const bool better = !best || (covers && (best->remainder > kCoveredRemainder || remainder > best->remainder))
                            || (!covers && best->remainder > kCoveredRemainder && remainder < best->remainder);
        if (better)
            best = Choice{spacing, meanDifference, remainder};
    }
    if (!best)
    {
        MarkUndesigned(room, circuit, fault);
        return 0.0;
    }
    ApplyStep(room, circuit, best->meanDifference, best->spacing,
              SpreadForMeanDifference(flowExcess, best->meanDifference));
    m_lastFault = DesignFault::None;
    return best->spacing;
}
