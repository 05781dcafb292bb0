/*
 * Gathers the distinct pipe spacings of every series in use into the ascending m_spacings, which
 * the constructor fills first. It also provides the table helpers: SelectWindow picks four
 * neighbouring table points, InterpolateCubic passes a Lagrange polynomial through them, and
 * ClampToTable pulls an argument back to the table's ends and hands a message to m_rangeReporter.
 * The factor formulas correct the characteristic for covering, screed and pipe. MassFlowOf turns a
 * circuit's heat flux and spread into kg/s and stores it in the circuit.
 */
#include "floorwall/CCSN_EN_1264.h"

#include "common/AppSettings.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/CRoztece.h"
#include "floorwall/FloorWallIds.h"
#include "floorwall/SpacingSeriesList.h"
#include "hydraulics/CTopnaTrubka.h"
#include "hydraulics/CTopnyOkruh.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CCSN_EN_1264, CObject, 1)

namespace
{
constexpr double kSurfaceResistance = 0.09259259259259259; // 1/α, m²K/W
constexpr double kReferencePipeConductivity = 0.35;       // W/(m·K)
constexpr double kReferencePipeWalls = 0.004;             // m
constexpr double kPipeFactor = 0.35014087480216977;       // 1.1/π
constexpr double kMinimumSheath = 0.0006;                 // m
constexpr double kPerSpecificHeat = 0.00023884589662749592; // 1/4186.8 kg·K/J
constexpr double kSupplyPipeArea = 0.135;                 // m² per metre of supply pipe
} // namespace

CCSN_EN_1264::CCSN_EN_1264()
{
    CollectPipeSpacings();
}

void CCSN_EN_1264::CollectPipeSpacings()
{
    const std::vector<CRoztece*>& list = SpacingSeriesList();
    // With no series at all, m_spacings keeps whatever it held before.
    if (list.empty())
        return;
    m_spacings.clear();
    for (const CRoztece* series : list)
    {
        // Null series and series not in use are skipped; the find keeps each spacing once.
        if (!series || !series->m_nUse)
            continue;
        for (double spacing : series->m_spacings)
            if (std::find(m_spacings.begin(), m_spacings.end(), spacing) == m_spacings.end())
                m_spacings.push_back(spacing);
    }
    std::sort(m_spacings.begin(), m_spacings.end());
}

// The four xs must be pairwise distinct, or a term divides by zero.
double CCSN_EN_1264::InterpolateCubic(double x, const double* xs, const double* ys)
{
    double sum = 0.0;
    for (int j = 0; j < 4; ++j)
    {
        double term = ys[j];
        for (int k = 0; k < 4; ++k)
            if (k != j)
                term *= (x - xs[k]) / (xs[j] - xs[k]);
        sum += term;
    }
    return sum;
}

// Returns where the four-point window starts. With count 6 and x first not above axis[3], it
// returns 1, so points 1 to 4 surround the interval axis[2]..axis[3]. At the last point it returns
// 2, and above the table it returns count − 4.
int CCSN_EN_1264::SelectWindow(double x, const double* axis, unsigned count)
{
    if (count <= 4)
        return 0;
    const int last = int(count) - 1;
    for (int i = 0; i <= last; ++i)
        if (x <= axis[i])
            return std::max(0, i < last ? i - 2 : i - 3);
    return int(count) - 4;
}

// The axis must ascend. An x outside it comes back as the nearer end whether or not a message is
// made.
double CCSN_EN_1264::ClampToTable(double x, const double* axis, unsigned count, const char* axisName) const
{
    if (axis[0] <= x && x <= axis[count - 1])
        return x;
    const double end = x < axis[0] ? axis[0] : axis[count - 1];
    if (AppSettings::Get().RangeMessages && m_rangeReporter)
    {
        CString format;
        if (!format.LoadString(IDS_OUT_OF_TABLE))
            format = "%s = %.3f je mimo tabelované hodnoty <%.3f;%.3f> !";
        CString text;
        text.Format(format, axisName, x, axis[0], axis[count - 1]);
        m_rangeReporter(text);
    }
    return end;
}

double CCSN_EN_1264::ClampToTable(double x, const double* axis, unsigned count, UINT axisNameId) const
{
    if (axis[0] <= x && x <= axis[count - 1])
        return x;
    CString name;
    if (AppSettings::Get().RangeMessages && m_rangeReporter)
        name.LoadString(axisNameId);
    return ClampToTable(x, axis, count, name.GetString());
}

double CCSN_EN_1264::CoveringFactor(double coveringResistance, double screedConductivity)
{
    // Clamped to r ∈ [0, 0.15] and λ ∈ [0.6, 2.0]. Against the reference screed of 0.045 m at λ
    // 1.0, λ 1.0 with r 0 gives exactly 1.
    const double r = std::clamp(coveringResistance, 0.0, 0.15);
    const double lambda = std::clamp(screedConductivity, 0.6, 2.0);
    return (kSurfaceResistance + 0.045 / 1.0) / (kSurfaceResistance + 0.045 / lambda + r);
}

double CCSN_EN_1264::ScreedFactor(double screedConductivity)
{
    return (kSurfaceResistance + 0.045 / 1.0) / (kSurfaceResistance + 0.045 / screedConductivity);
}

double CCSN_EN_1264::LimitHeatFlux(double roomTemperature, double maxSurfaceTemperature)
{
    // θi 20 with θF,max 29 gives 100; with θF,max 35 it gives 175.
    return maxSurfaceTemperature - roomTemperature <= 9.0 ? 100.0 : 175.0;
}

double CCSN_EN_1264::CylinderResistance(double conductivity, double outerDiameter, double innerDiameter)
{
    return std::log(outerDiameter / innerDiameter) / (2.0 * conductivity);
}

double CCSN_EN_1264::PipeCorrectedCoefficient(double b0, double product, const CTopnaTrubka& pipe)
{
    const double da = pipe.m_dOuterDiameter;
    // A coating counts only if its diameter exceeds the pipe's by at least 0.6 mm.
    const double d = pipe.m_dCoatingDiameter - da >= kMinimumSheath ? pipe.m_dCoatingDiameter : da;
    const double pipeWall = CylinderResistance(pipe.m_dPipeConductivity, da, da - 2.0 * pipe.m_dWallThickness);
    const double sheath = d == da ? 0.0 : CylinderResistance(pipe.m_dCoatingConductivity, d, da);
    const double reference = CylinderResistance(kReferencePipeConductivity, d, d - kReferencePipeWalls);
    // A pipe matching the reference, without sheath, adds nothing, so the result is b0.
    return 1.0 / ((pipeWall + sheath - reference) * product * kPipeFactor + 1.0 / b0);
}

double CCSN_EN_1264::CircuitMassFlow(CMistPodlahVytap& room) const
{
    CTopnyOkruh* circuit = room.CurrentCircuit();
    return circuit ? MassFlowOf(room, *circuit) : 0.0;
}

double CCSN_EN_1264::MassFlowOf(const CMistPodlahVytap& room, CTopnyOkruh& circuit) const
{
    // Resistance above the pipes: screed mm→m over λE, plus covering and surface.
    const double ro = room.m_dScreedThickness / 1000.0 / room.m_dScreedConductivity
                      + room.m_dCoveringResistance + kSurfaceResistance;
    const double ru = room.DownwardResistance();
    double massFlow = 0.0;
    // Without a spread, a resistance below or a finite resistance above there is no flow.
    if (circuit.m_dSpread > 0.0 && ru > 0.0 && std::isfinite(ro))
    {
        const double q = circuit.m_dHeatFlux;
        const double d = room.m_dRoomTemperature - circuit.m_dFloorTemperatureValue;
        // Zero when ru·q is zero, avoiding a division by zero.
        const double term = ru * q == 0.0 ? 0.0 : d / (ru * q);
        // Supply pipe counts as area; downward loss adds ro/ru plus the room-to-floor-below term.
        const double heat = q * (circuit.OutputArea() + kSupplyPipeArea * circuit.m_dOwnSupplyLength)
                            * (1.0 + ro / ru + term);
        // Heat over spread times 1/cp gives kg/s.
        massFlow = heat / circuit.m_dSpread * kPerSpecificHeat;
    }
    circuit.m_dMassFlowKgPerS = massFlow;
    return massFlow;
}

BOOL CCSN_EN_1264::IsSpreadOutOfRange(double spread, double flowTemperature, double roomTemperature)
{
    // TRUE for a negative spread, one under MinDifSigma, or one reaching the flow's excess over
    // the room.
    return (spread < 0.0 || spread < AppSettings::Get().MinDifSigma || spread >= flowTemperature - roomTemperature)
               ? TRUE
               : FALSE;
}
