// EN 1264-2 annex A for a type A floor, as the floor tests read it.
#include "FloorPhysicsModel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace FloorPhysics
{
namespace
{
// Rλ,B of the columns of tables A.1 to A.3.
const double kResistances[] = {0.0, 0.05, 0.1, 0.15};
// T of the rows of tables A.2, A.3 and of BG.
const double kSpacings[] = {0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.3, 0.375};
// T of the rows of nG.
const double kExponentSpacings[] = {0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.2625, 0.3, 0.3375, 0.375};
// su of the columns of BG and nG, m.
const double kLayers[] = {0.025, 0.035, 0.045, 0.055, 0.065};

// Table A.1: aT by Rλ,B.
const double kAT[] = {1.23, 1.188, 1.156, 1.134};
// Table A.2: au, rows by T, columns by Rλ,B.
const double kAU[8][4] = {{1.069, 1.056, 1.043, 1.037},  {1.066, 1.053, 1.041, 1.035},  {1.063, 1.05, 1.039, 1.0335},
                          {1.057, 1.046, 1.035, 1.0305}, {1.051, 1.041, 1.0315, 1.0275}, {1.048, 1.038, 1.0295, 1.026},
                          {1.0395, 1.031, 1.024, 1.021}, {1.03, 1.024, 1.018, 1.016}};
// Table A.3: aD, rows by T, columns by Rλ,B.
const double kAD[8][4] = {{1.013, 1.013, 1.012, 1.011}, {1.021, 1.019, 1.016, 1.014}, {1.029, 1.025, 1.022, 1.018},
                          {1.04, 1.034, 1.029, 1.024},  {1.046, 1.04, 1.035, 1.03},   {1.049, 1.043, 1.038, 1.033},
                          {1.053, 1.049, 1.044, 1.039}, {1.056, 1.051, 1.046, 1.042}};
// The limit curves: BG, rows by T, columns by su.
const double kBG[8][5] = {{91.5, 96.8, 100, 100, 100},   {83.5, 89.9, 96.3, 99.5, 100}, {75.4, 82.9, 89.3, 95.5, 98.8},
                          {61.3, 69.2, 76.3, 82.8, 87.8}, {48.2, 56.2, 63.1, 69.1, 74.5}, {42.5, 49.5, 56.5, 62, 67.1},
                          {26.8, 31.6, 36.4, 41.5, 46},   {13.4, 15.5, 18.2, 21.1, 24.1}};
// nG, rows by T, columns by su.
const double kNG[10][5] = {{0.005, 0.002, 0, 0, 0},           {0.021, 0.018, 0.011, 0.002, 0},
                           {0.043, 0.041, 0.033, 0.014, 0.005}, {0.085, 0.082, 0.076, 0.055, 0.038},
                           {0.13, 0.129, 0.123, 0.105, 0.083},  {0.154, 0.153, 0.146, 0.13, 0.11},
                           {0.196, 0.196, 0.19, 0.173, 0.15},   {0.253, 0.253, 0.245, 0.225, 0.2},
                           {0.321, 0.321, 0.31, 0.293, 0.265},  {0.421, 0.421, 0.405, 0.385, 0.354}};

constexpr double kSurfaceResistance = 1.0 / 10.8; // 1/α, m²K/W
constexpr double kB0 = 6.7;                        // W/m²K, type A
constexpr double kReferenceConductivity = 0.35;    // λR,0, W/(m·K)
constexpr double kReferenceWall = 0.002;           // sR,0, m

// The first of the four axis points around x, x kept within the axis.
template <std::size_t N> std::size_t Window(double& x, const double (&axis)[N])
{
    x = std::clamp(x, axis[0], axis[N - 1]);
    std::size_t above = 0;
    while (above < N - 1 && axis[above] < x)
        ++above;
    return std::min(above >= 2 ? above - 2 : 0, N - 4);
}

// The Lagrange polynomial through four points at x.
double Lagrange(double x, const double* xs, const double* ys)
{
    double sum = 0.0;
    for (int j = 0; j < 4; ++j)
    {
        double weight = 1.0;
        for (int k = 0; k < 4; ++k)
            if (k != j)
                weight *= (x - xs[k]) / (xs[j] - xs[k]);
        sum += weight * ys[j];
    }
    return sum;
}

template <std::size_t N> double Along(double x, const double (&axis)[N], const double (&values)[N])
{
    const std::size_t first = Window(x, axis);
    return Lagrange(x, axis + first, values + first);
}

// A table of rows by the outer axis, columns by the inner one.
template <std::size_t Rows, std::size_t Columns>
double Table(double outer, const double (&outerAxis)[Rows], double inner, const double (&innerAxis)[Columns],
             const double (&table)[Rows][Columns])
{
    const std::size_t row = Window(outer, outerAxis);
    const std::size_t column = Window(inner, innerAxis);
    double atRows[4];
    for (std::size_t r = 0; r < 4; ++r)
        atRows[r] = Lagrange(inner, innerAxis + column, table[row + r] + column);
    return Lagrange(outer, outerAxis + row, atRows);
}

double Cylinder(double conductivity, double outer, double inner)
{
    return std::log(outer / inner) / (2.0 * conductivity);
}
} // namespace

namespace
{
// The curve of a spacing within the tables (0.05 to 0.375 m), qG not yet within its zone's limit.
Curve Tabled(const Floor& floor, const Pipe& pipe, double t, double surfaceExcess)
{
    const double r = std::clamp(floor.coveringResistance, 0.0, 0.15);
    const double su = floor.screedThicknessMm / 1000.0;
    const double lambdaE = std::clamp(floor.screedConductivity, 0.6, 2.0);
    const double aB = (kSurfaceResistance + 0.045 / 1.0) / (kSurfaceResistance + 0.045 / lambdaE + r);
    const double aT = Along(r, kResistances, kAT);
    const double aU = Table(t, kSpacings, r, kResistances, kAU);
    const double aD = Table(t, kSpacings, r, kResistances, kAD);
    const double factors = aB * std::pow(aT, 1.0 - t / 0.075) * std::pow(aU, 100.0 * (0.045 - su))
                           * std::pow(aD, 250.0 * (pipe.outerDiameter - 0.02)) * floor.characteristicFactor;

    const double da = pipe.outerDiameter;
    const bool coated = pipe.coatingDiameter - da >= 0.0006;
    const double dM = coated ? pipe.coatingDiameter : da;
    double pipeResistance = Cylinder(pipe.conductivity, da, da - 2.0 * pipe.wallThickness);
    if (coated)
        pipeResistance += Cylinder(pipe.coatingConductivity, dM, da);
    const double referenceResistance = Cylinder(kReferenceConductivity, dM, dM - 2.0 * kReferenceWall);
    const double b = 1.0 / (1.0 / kB0 + 1.1 / std::numbers::pi * factors * t * (pipeResistance - referenceResistance));

    Curve curve;
    curve.kh = b * factors;
    const double bg = Table(t, kSpacings, su, kLayers, kBG);
    const double ng = Table(t, kExponentSpacings, su, kLayers, kNG);
    const double phi = std::pow(surfaceExcess / 9.0, 1.1);
    curve.limitDifference = phi * std::pow(bg / curve.kh, 1.0 / (1.0 - ng));
    curve.limitFlux = phi * bg * std::pow(curve.limitDifference / phi, ng);
    return curve;
}
} // namespace

Curve TypeA(const Floor& floor, const Pipe& pipe, double spacing, double surfaceExcess)
{
    // EN 1264-2: a spacing wider than 0.375 m gives the heat flux of 0.375 m times 0.375/T, and
    // its limit curve qG,0.375·0.375/T at the limit temperature difference of 0.375 m.
    Curve curve = Tabled(floor, pipe, std::min(spacing, 0.375), surfaceExcess);
    if (spacing > 0.375)
    {
        curve.kh *= 0.375 / spacing;
        curve.limitFlux *= 0.375 / spacing;
    }
    // The zone's limit heat flux cuts the curve where q = KH·ΔθH reaches it.
    curve.limitFlux = std::min(curve.limitFlux, surfaceExcess <= 9.0 ? 100.0 : 175.0);
    curve.limitDifference = std::min(curve.limitDifference, curve.limitFlux / curve.kh);
    return curve;
}

double FluxOfSurfaceExcess(double excess)
{
    return excess > 0.0 ? 8.92 * std::pow(excess, 1.1) : 0.0;
}

double SurfaceExcessOfFlux(double flux)
{
    return flux > 0.0 ? std::pow(flux / 8.92, 1.0 / 1.1) : 0.0;
}

double LogMean(double flow, double back, double room)
{
    if (!(back > room) || !(flow > back))
        return flow > room && back > room ? flow - room : 0.0;
    return (flow - back) / std::log((flow - room) / (back - room));
}

double SurfaceLimit(double room, bool edgeZone)
{
    return std::min(room + (edgeZone ? 15.0 : 9.0), 35.0);
}
namespace
{
// The surface excess of the zone whose curve the circuit's flux follows.
double ZoneExcess(const Zones& zones)
{
    return SurfaceLimit(zones.room, !(zones.occupied > 0.0)) - zones.room;
}

// The edge zone beside an occupied one, by its own spacing.
Curve EdgeCurve(const Floor& floor, const Pipe& pipe, const Zones& zones)
{
    return TypeA(floor, pipe, zones.edgeSpacing, SurfaceLimit(zones.room, true) - zones.room);
}

bool EdgeBeside(const Zones& zones)
{
    return zones.occupied > 0.0 && zones.edge > 0.0;
}
} // namespace

double MostDifference(const Floor& floor, const Pipe& pipe, const Zones& zones, double spacing)
{
    const double excess = ZoneExcess(zones);
    if (!(excess > 0.0))
        return 0.0;
    const Curve curve = TypeA(floor, pipe, spacing, excess);
    // The mean surface limit: 9 K over the room for an occupied zone, else the zone's θF,max.
    const double surfaceFlux = FluxOfSurfaceExcess(zones.occupied > 0.0 ? 9.0 : excess);
    double most = std::min(curve.limitDifference, surfaceFlux / curve.kh);
    if (EdgeBeside(zones))
    {
        const double edgeExcess = SurfaceLimit(zones.room, true) - zones.room;
        const Curve edge = EdgeCurve(floor, pipe, zones);
        most = std::min(most, std::min(edge.limitFlux, FluxOfSurfaceExcess(edgeExcess)) / edge.kh);
    }
    return most;
}

double Output(const Floor& floor, const Pipe& pipe, const Zones& zones, double spacing, double difference)
{
    const double excess = ZoneExcess(zones);
    if (!(excess > 0.0) || !(difference > 0.0))
        return 0.0;
    const double q = TypeA(floor, pipe, spacing, excess).kh * difference;
    if (!(zones.occupied > 0.0))
        return q * zones.edge;
    const double edge = EdgeBeside(zones) ? EdgeCurve(floor, pipe, zones).kh * difference * zones.edge : 0.0;
    return q * zones.occupied + edge;
}

double WaterOfCircuit::MassFlow() const
{
    if (!(spread > 0.0 && downward > 0.0 && flux > 0.0))
        return 0.0;
    const double supplyArea = 0.135 * supplyLength;
    const double heat = (output + flux * supplyArea) * (1.0 + upward / downward)
                        + (output / flux + supplyArea) * belowDifference / downward;
    return heat / (4186.8 * spread);
}
} // namespace FloorPhysics
