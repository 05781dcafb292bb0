/*
 * Works out the hydraulics of one floor circuit: the circuit recomputes its pipe length, the
 * calculation gives its mass flow, the pipe's per-metre pressure drop at that flow gives the loss,
 * and length and loss are then tested against the application settings. The first overload only
 * finds the room's current circuit and hands it to the second.
 */
#include "floorwall/CircuitHydraulics.h"

#include "common/AppSettings.h"
#include "floorwall/CCSN_EN_1264.h"
#include "floorwall/CMistPodlahVytap.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/PressureDrop.h"

namespace
{
constexpr double kFittingsFactor = 1.07;
constexpr double kSecondsPerHour = 3600.0;
} // namespace

CircuitHydraulicsResult ComputeCircuitHydraulics(CMistPodlahVytap& room, const CCSN_EN_1264& calculation)
{
    CTopnyOkruh* circuit = room.CurrentCircuit();
    // With no current circuit the result stays default: zero length and flow, no loss, not within
    // limits.
    return circuit ? ComputeCircuitHydraulics(room, *circuit, calculation) : CircuitHydraulicsResult();
}

CircuitHydraulicsResult ComputeCircuitHydraulics(const CMistPodlahVytap& room, CTopnyOkruh& circuit,
                                                 const CCSN_EN_1264& calculation)
{
    CircuitHydraulicsResult result;
    circuit.ComputePipeLength();
    result.massFlow = calculation.MassFlowOf(room, circuit);
    result.totalLength = circuit.m_dLoopLength + circuit.m_dOwnSupplyLength;
    const int pipe = PipeIndexFromCode(circuit.m_pPipe->m_strCode);
    // The characteristic takes flow per hour, so kg/s is scaled by 3600: 0.02 kg/s becomes 72
    // kg/h.
    if (const std::optional<double> perMetre = PressureDropCharacteristic(result.massFlow * kSecondsPerHour, pipe))
    {
        circuit.m_dPressureLoss = result.totalLength * *perMetre * kFittingsFactor;
        result.pressureLoss = circuit.m_dPressureLoss;
    }
    const AppSettings& settings = AppSettings::Get();
    result.withinLimits = result.totalLength <= settings.MaxDelkaOkruhu
                          && (!result.pressureLoss || *result.pressureLoss <= settings.EffectiveMaxTlakZtrata());
    return result;
}
