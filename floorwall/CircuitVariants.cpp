#include "floorwall/CircuitVariants.h"

#include "common/AppSettings.h"
#include "floorwall/CCSN_EN_1264.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/CircuitHydraulics.h"
#include "floorwall/FloorCalculationSettings.h"
#include "hydraulics/CTopnyOkruh.h"

#include <cmath>
#include <utility>

namespace
{
// Puts the work circuit in the place of the room's current circuit for as long as it lives.
class CircuitStandIn
{
public:
    CircuitStandIn(CMistPodlahVytap& room, CTopnyOkruh& work) : m_room(room)
    {
        const int index = room.m_nCurrentCircuit;
        if (index >= 0 && index < int(room.m_floorCircuits.size()))
        {
            m_slot = &room.m_floorCircuits[std::size_t(index)];
            m_original = std::exchange(*m_slot, &work);
        }
    }
    ~CircuitStandIn()
    {
        if (m_slot)
            *m_slot = m_original;
    }
    CircuitStandIn(const CircuitStandIn&) = delete;
    CircuitStandIn& operator=(const CircuitStandIn&) = delete;
    bool Active() const { return m_slot != nullptr; }

private:
    CMistPodlahVytap& m_room;
    CTopnyOkruh** m_slot = nullptr;
    CTopnyOkruh* m_original = nullptr;
};
} // namespace

std::vector<CircuitVariant> ComputeCircuitVariants(CMistPodlahVytap& room, CTopnyOkruh& work,
                                                   const CCSN_EN_1264& calculation)
{
    std::vector<CircuitVariant> variants;
    CircuitStandIn standIn(room, work);
    if (!standIn.Active())
        return variants;
    const AppSettings& settings = AppSettings::Get();
    const double ti = room.m_dRoomTemperature;
    work.m_dReturnTemperature = work.m_dFlowTemperature - work.m_dSpread;
    KeepFloorWaterWithinCeiling(work.m_dFlowTemperature, work.m_dReturnTemperature);
    const double flow = work.m_dFlowTemperature;
    const double ret = work.m_dReturnTemperature;
    const double spread = work.m_dSpread;
    // What the circuit's own flow and return over its room give, as the design reckons it.
    const double meanDifference = CCSN_EN_1264::LogarithmicMean(flow - ti, ret - ti);
    work.SetMaxSurfaceTemperature(ti);
    calculation.ReckonEdgeZone(room, work);
    work.m_dMeanTemperatureDifference = meanDifference;
    const double phi = CCSN_EN_1264::ZonePhi(work, ti);
    const double limitFlux = CCSN_EN_1264::ZoneLimitFlux(work, ti);
    const double surfaceLimit = work.MeanSurfaceLimit(ti);
    for (double spacing : calculation.m_spacings)
    {
        CircuitVariant v;
        v.spacing = spacing;
        v.requiredOutput = work.m_dRequiredOutput;
        v.flowTemperature = flow;
        v.returnTemperature = ret;
        v.meanTemperatureDifference = meanDifference;
        const CCSN_EN_1264::Characteristic c = calculation.CandidateCharacteristic(
            room, *work.m_pPipe, room.m_nSystemType, spacing, phi, limitFlux, false);
        if (!c.valid || !std::isfinite(meanDifference * c.heatTransferCoefficient))
        {
            variants.push_back(v);
            continue;
        }
        // The figures of this spacing with the circuit's water as a design gives them: within
        // the floor's limits, what the water would give beyond them stays uncovered.
        work.m_dSpacing = spacing;
        work.m_dMeanTemperatureDifference = meanDifference;
        work.m_dReturnTemperature = ret;
        work.m_dSpread = spread;
        calculation.SettleCircuit(room, work, CCSN_EN_1264::Limits::Bound);
        v.computed = true;
        v.returnTemperature = work.m_dReturnTemperature;
        v.meanTemperatureDifference = work.m_dMeanTemperatureDifference;
        v.heatFlux = work.m_dHeatFlux;
        const CircuitHydraulicsResult hydraulics = ComputeCircuitHydraulics(room, calculation);
        v.loopLength = work.m_dLoopLength;
        v.massFlow = hydraulics.massFlow;
        v.pressureLoss = hydraulics.pressureLoss;
        v.meanSurfaceTemperature = work.m_dMeanSurfaceTemperature;
        v.uncovered = work.m_dOutputDifference;
        v.lossTooHigh = v.pressureLoss && *v.pressureLoss > settings.EffectiveMaxTlakZtrata();
        // The edge zone beside it gives by the same water: past its own limit its floor is too hot.
        v.surfaceTooHot = v.meanSurfaceTemperature > surfaceLimit || work.EdgeZoneOverItsLimit();
        // A shortfall is one the panel shows: a watt or more.
        v.notCovered = v.uncovered >= 0.5;
        v.tooLong = work.m_dOwnSupplyLength + v.loopLength > settings.MaxDelkaOkruhu;
        v.returnTooClose = v.heatFlux > 0.0 && !CCSN_EN_1264::KeepsReturnMargin(ti, v.returnTemperature);
        variants.push_back(v);
    }
    // The work circuit keeps the water the user set.
    work.m_dReturnTemperature = ret;
    work.m_dSpread = spread;
    return variants;
}
