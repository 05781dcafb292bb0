#pragma once
// The underfloor heating calculation by EN 1264: the characteristic tables read by cubic
// interpolation with clamping, the factor formulas, the mass flow of a circuit and the two
// circuit design passes. No window: an out-of-range look-up hands its text to the reporter
// while the range-message switch of the settings is on; the passes write into the circuit.
//
// Where this calculation departs from the standard on purpose:
// - tables are read by four-point Lagrange polynomials, not linearly;
// - BG and nG of types A and C are indexed by su alone, not by su/λE;
// - the aWL table keeps its stored 0.855 (KWL 0.2, T 0.075, da 0.018);
// - θF,max is θi + 15 in an edge zone, θi + 9 in the occupied zone, never above 35 °C;
// - an edge zone is the circuit's own water at the least spacing of the settings: its flux is
//   KH·Δθ_H of that spacing within its own limit curve, the occupied zone's within its own;
// - qG is capped at the limit heat flux (100 or 175 W/m²); code 4 only in the second pass;
// - the design flow excess temperature of the first pass is ΔθV,des = ΔθH + σ/2;
// - the second pass solves ΔθH = σ / ln(ΔθV / (ΔθV − σ)) for each circuit's spread, ΔθV being
//   the excess of the common flow temperature over the circuit's own room, instead of taking
//   the standard's two approximations of it;
// - the fallback at the largest spacing uses the characteristic of the room's own floor system;
// - the first pass never designs the project for water warmer than the settings' flow: the
//   critical circuit takes the spacing that keeps within it, else it is designed at that flow
//   by the heat balance;
// - no design takes a circuit's return closer to its room than MinDifVratOdTi: a circuit the
//   floor's limits would take there is left undesigned and named;
// - where no spacing comes within 10 W of the load, the heat balance takes the spacing that
//   covers it with the least to spare before one that leaves it short;
// - a circuit the second pass's steps would leave undesigned is designed at whichever spacing and
//   Δθ_H its water allows within the floor's limits, the return margin and the least spread;
// - the mass flow counts the supply pipe as 0.135 m² per metre.

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CMistPodlahVytap;
class CTopnaTrubka;
class CTopnyOkruh;

class CCSN_EN_1264 : public CObject
{
    DECLARE_SERIAL(CCSN_EN_1264)

public:
    // Why a design pass left a circuit undesigned or unfinished.
    enum class DesignFault
    {
        None,
        TemperaturesNotAboveRoom,    // flow or return temperature not above the room's
        ScreedConductivity,          // λE not above 0
        DownwardResistance,          // the resistances below the pipes not above 0
        MaxSurfaceTemperature,       // θF,max not above the room temperature
        NoCandidate,                 // no spacing gives a usable characteristic
        FlowExcessTooSmall,          // the design flow cannot carry the circuit's spread
        NotConverged,                // a lowering loop reached its bound
        ReturnBelowMargin,           // at every spacing the floor's limits take the return below θi + MinDifVratOdTi
        NoHeatingArea                // a load on a circuit without any area to heat
    };

    // The limit curve of one candidate spacing.
    struct Characteristic
    {
        double limitHeatFlux = 0.0;        // qG, W/m²
        double limitTemperatureDiff = 0.0; // Δθ_H,G, K
        double heatTransferCoefficient = 0.0; // KH, W/m²K
        bool valid = false;                // finite and positive
    };

    CCSN_EN_1264();
    ~CCSN_EN_1264() override = default;

    void Serialize(CArchive&) override {}

    void CollectPipeSpacings();

    static double InterpolateCubic(double x, const double* xs, const double* ys);
    static int SelectWindow(double x, const double* axis, unsigned count);
    double ClampToTable(double x, const double* axis, unsigned count, const char* axisName) const;
    // The same with the axis name as a string id, loaded only when a message is made.
    double ClampToTable(double x, const double* axis, unsigned count, UINT axisNameId) const;

    static double CoveringFactor(double coveringResistance, double screedConductivity);
    static double ScreedFactor(double screedConductivity);
    static double LimitHeatFlux(double roomTemperature, double maxSurfaceTemperature);
    // φ = (Δθ / 9 K)^1.1 of a surface excess Δθ = θF,max − θi.
    static double Phi(double surfaceExcess);
    // φ and qlim of the zone the circuit's heat flux stands for (ZoneMaxSurfaceTemperatureAt).
    static double ZonePhi(const CTopnyOkruh& circuit, double roomTemperature);
    static double ZoneLimitFlux(const CTopnyOkruh& circuit, double roomTemperature);
    static double CylinderResistance(double conductivity, double outerDiameter, double innerDiameter);
    static double PipeCorrectedCoefficient(double b0, double product, const CTopnaTrubka& pipe);
    double CircuitMassFlow(CMistPodlahVytap& room) const;
    static BOOL IsSpreadOutOfRange(double spread, double flowTemperature, double roomTemperature);
    // Whether a return keeps at least MinDifVratOdTi above the room; one on that bound to the
    // last digits keeps it.
    static bool KeepsReturnMargin(double roomTemperature, double returnTemperature);
    // The heat-medium difference Δθ_H of water entering flowExcess above the room and leaving
    // returnExcess above it: their logarithmic mean, σ / ln(ΔθV / (ΔθV − σ)) of EN 1264-3.
    // 0 when the return does not stay above the room (the limit as it comes down to it).
    static double LogarithmicMean(double flowExcess, double returnExcess);

    double SpacingFactor(double coveringResistance) const;
    double CoverFactor(double coveringResistance, double spacing) const;
    double DiameterFactor(double coveringResistance, double spacing) const;
    double LimitCurveCoefficient(double layerThickness, double spacing) const;
    double LimitCurveExponent(double layerThickness, double spacing) const;
    double TypeBCoverFactor(double thicknessOverConductivity) const;
    double TypeBSpacingFactor(double spacing) const;
    double ConductingDeviceFactor(double spacing, double kwl, double outerDiameter) const;
    double ContactFactor(double spacing) const;
    double TypeBLimitCurveCoefficient(double spacing, double kwl) const;
    double TypeBLimitCurveExponent(double spacing, double kwl) const;

    // The limit curve of the room's floor at one spacing. systemCode 2 is type B, 4 the
    // code 4 floor, anything else types A and C; capCode4 caps code 4 at qlim.
    Characteristic CandidateCharacteristic(const CMistPodlahVytap& room, const CTopnaTrubka& pipe,
                                           int systemCode, double spacing, double phi,
                                           double limitFlux, bool capCode4) const;
    // The characteristic of the circuit's own floor at a spacing: CandidateCharacteristic, its
    // limit point brought down along it to the Δθ_H at which the circuit's edge zone reaches its
    // own limit, as one water feeds both zones.
    Characteristic CircuitCharacteristic(const CMistPodlahVytap& room, const CTopnyOkruh& circuit, double spacing,
                                         double phi, double limitFlux, bool capCode4) const;

    // Reckons the circuit's edge zone in this room: the same water through its own, tighter spacing
    // (the settings' least spacing), its flux KH·Δθ_H within its own limit curve and surface limit
    // (the room + 15 K, never above 35 °C). Nothing for a circuit without a separate edge zone.
    void ReckonEdgeZone(const CMistPodlahVytap& room, CTopnyOkruh& circuit) const;

    // The flow temperature the circuit needs: its room's temperature and the flow excess
    // ΔθV = σ / (1 − e^(−σ/Δθ_H)) with its spread σ, Δθ_H being the least with which any spacing
    // carries its heat flux within its limits (a flux beyond every limit: the most it can carry).
    // Empty for a circuit without load or whose floor gives no characteristic.
    std::optional<double> RequiredFlowTemperature(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const;
    // The same for the circuit's whole load (its required output over its weighted area) with
    // this spread, whatever flux a design gave it.
    std::optional<double> FlowTemperatureForLoad(const CMistPodlahVytap& room, const CTopnyOkruh& circuit,
                                                 double spread) const;
    // The most the circuit's floor gives within its limits (W): at the spacing that carries most,
    // up to its limit curve and the mean surface limit, the edge zone by its own spacing. Empty
    // where no spacing gives a characteristic.
    std::optional<double> MostOutput(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const;

    // Whether the circuit's floor gives anything with the coolest water a design may give it: its
    // return MinDifVratOdTi above the room and its spread MinimSigmaPodl, at the spacing that takes
    // most within the floor's limits. A floor whose surface limit leaves it less than that water's
    // Δθ_H at every spacing gives nothing at any water. Unknown (no characteristic): true.
    bool FloorGivesOutputAtAnyWater(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const;

    // The spacing at which the circuit's own water (its Δθ_H) covers its load within the floor's
    // limits, the one with the least to spare; empty where none does.
    std::optional<double> CoveringSpacing(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const;

    double DesignCircuitBySpacing(CMistPodlahVytap& room, int choose, std::vector<double>& limitFluxes,
                                  std::vector<double>& limitDifferences, std::vector<double>& spacings,
                                  double& flowExcess, int mode, int update, int hydraulicCheck);
    // The second pass for the project's design flow temperature θV,des: each circuit takes its
    // own excess θV,des − θi.
    // A circuit the flow cannot carry is given what the flow delivers; its remainder shows
    // the shortfall.
    double DesignCircuitForFlowTemperature(CMistPodlahVytap& room, std::vector<double>& limitFluxes,
                                           std::vector<double>& limitDifferences,
                                           std::vector<double>& spacings, std::vector<double>& spreads,
                                           int mode);
    // The fallback at the largest spacing, with the same excess and spread as the second pass.
    double DesignCircuitAtLargestSpacing(CMistPodlahVytap& room);

    // A circuit left short by its design at the project's flow, which no design may warm, takes
    // the smaller spread (down to MinDifSigma) and the spacing with which it covers its load or
    // its floor reaches its limit, where that gives more; its return keeps MinDifVratOdTi above
    // the room, its mass flow follows its own spread.
    void NarrowSpreadWhereShort(CMistPodlahVytap& room, CTopnyOkruh& circuit);

    // Leaves the circuit undesigned: no spacing, flux, loop, flow or pressure loss; what stays
    // uncovered follows.
    void MarkUndesigned(CMistPodlahVytap& room, CTopnyOkruh& circuit, DesignFault fault);

    // Whether a design beyond the circuit's limits is brought back within them.
    enum class Limits { Keep, Bound };
    // Every figure of a circuit from its spacing and water in its room: the occupied zone's flux
    // q = KH(T)·Δθ_H, the edge zone's by the KH of its own spacing, the mean surface temperature
    // of q, what both zones give, what stays uncovered and the mass flow. With Limits::Bound a
    // Δθ_H past the circuit's limits (its limit curve's qG, the mean surface limit, the edge
    // zone's own limit) is brought down to them, the return following under the same flow. A
    // circuit without a spacing or without water gives nothing: its whole load stays uncovered.
    // One without load (Δθ_H 0 at a spacing, nothing required of it) misses what its room's
    // floor share leaves after the heat of passing pipes.
    void SettleCircuit(const CMistPodlahVytap& room, CTopnyOkruh& circuit, Limits limits) const;
    // Gives the circuit a spacing and water under the project's flow (Δθ_H and its spread), and
    // every figure that follows, within its limits.
    void ApplyStep(const CMistPodlahVytap& room, CTopnyOkruh& circuit, double meanDifference, double spacing,
                   double spread) const;
    // The mass flow of the circuit in its room (kg/s), stored in the circuit.
    double MassFlowOf(const CMistPodlahVytap& room, CTopnyOkruh& circuit) const;

    // The warmest flow the first pass may design the project for (°C): a circuit whose flow would
    // be warmer takes the spacing that keeps it within, else it is designed at this flow by the
    // heat balance. Empty: no bound.
    std::optional<double> m_flowCeiling;
    bool m_atFlowCeiling = false; // the last first-pass design was made at m_flowCeiling
    // The coolest return the pair the first pass sets may have (°C): the settings' rule, the
    // warmest room's temperature and MinDifVratOdTi. Empty: only the circuit's own room bounds it.
    std::optional<double> m_lowestPairReturn;

    // Receives each out-of-range text while the range-message switch is on.
    std::function<void(const CString&)> m_rangeReporter;
    // What the last design pass could not do; None when it designed the circuit.
    DesignFault m_lastFault = DesignFault::None;

    double m_dReferenceConductivity = 1.0; // λu,0, W/(m·K)
    double m_dReferenceThickness = 0.045;  // su,0, m
    std::vector<double> m_spacings;        // m, ascending

private:
    std::optional<double> FlowTemperatureNeeded(const CMistPodlahVytap& room, const CTopnyOkruh& circuit,
                                                double heatFlux, double spread) const;
    double TypeACharacteristicProduct(const CMistPodlahVytap& room, const CTopnaTrubka& pipe,
                                      double tableSpacing) const;
    double ChooseByHeatBalance(CMistPodlahVytap& room, CTopnyOkruh& circuit, int choose,
                               const std::vector<double>& limitFluxes, const std::vector<double>& limitDifferences,
                               const std::vector<double>& spacings, double meanDifference, double sigma,
                               double& flowExcess, int update, int hydraulicCheck);
    double ChooseByHeatFlux(CMistPodlahVytap& room, CTopnyOkruh& circuit, int choose,
                            const std::vector<double>& limitFluxes, const std::vector<double>& limitDifferences,
                            const std::vector<double>& spacings, double sigma, double& flowExcess, int update,
                            int hydraulicCheck);
    // The critical circuit at the flow ceiling: the flow there, the return the spread below it
    // (never closer to the room than MinDifVratOdTi), the spacing by the heat balance.
    double DesignAtFlowCeiling(CMistPodlahVytap& room, CTopnyOkruh& circuit, const std::vector<double>& limitFluxes,
                               const std::vector<double>& limitDifferences, const std::vector<double>& spacings,
                               double sigma, double& flowExcess, int update, int hydraulicCheck);
    enum class LoweringOutcome { Returned, Covered, NotCovered };
    // Lowers the surface temperature in steps of 0.1 K at one spacing of the second pass.
    LoweringOutcome LowerAtSpacing(CMistPodlahVytap& room, CTopnyOkruh& circuit, double limitFlux,
                                   double limitDifference, double spacing);
    void ApplyNoLoad(CTopnyOkruh& circuit) const;
    // The spacing of a design whose return keeps MinDifVratOdTi above the room; else that of
    // DesignWithinLimitsOrLeave.
    double KeepingReturnMargin(CMistPodlahVytap& room, CTopnyOkruh& circuit, double spacing);
    // Where the second pass's steps leave no design: the circuit is designed for the project's
    // flow at whichever spacing and Δθ_H its water allows within the floor's limits (its return
    // at least MinDifVratOdTi above the room, its spread at least MinDifSigma): at each spacing
    // the Δθ_H nearest the load, and of the spacings the one that covers the load with the least
    // to spare, else the one that leaves it least short. Only where no spacing allows any is the
    // circuit left undesigned, with the fault; 0 then, else the spacing.
    double DesignWithinLimitsOrLeave(CMistPodlahVytap& room, CTopnyOkruh& circuit, DesignFault fault);
    DesignFault UndefinedInputFault(const CMistPodlahVytap& room, const CTopnyOkruh& circuit) const;
    // One step of 0.1 K lower surface temperature within the floor's limits: q into the circuit
    // and its θF,m; the step's Δθ_H and spread. Empty past the last step.
    std::optional<std::pair<double, double>> LoweringStep(const CMistPodlahVytap& room, CTopnyOkruh& circuit,
                                                          int step, double limitFlux,
                                                          double limitDifference) const;
    // The heat flux the circuit's load asked of it as the second pass began.
    double m_loadFlux = 0.0;
    // Clears the circuit's design; the result when the pass ends here (no load, bad input).
    std::optional<double> BeginSecondPass(CMistPodlahVytap& room, CTopnyOkruh& circuit);
};
