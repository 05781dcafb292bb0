#pragma once
// The floor tests' own reading of EN 1264 for a type A floor: the characteristic tables of
// annex A of EN 1264-2 typed out here, read by four-point Lagrange polynomials, the system
// factors, the pipe correction of B, KH, the limit curve (BG, nG, ΔθH,G, qG) and the surface
// temperature of a heat flux. It shares no code with the floor calculation, so that a test
// checks the design against the standard rather than against itself.

namespace FloorPhysics
{
// The floor above the pipes.
struct Floor
{
    double coveringResistance = 0.0;   // Rλ,B, m²K/W
    double screedThicknessMm = 45.0;   // su, mm
    double screedConductivity = 1.2;   // λE, W/(m·K)
    double characteristicFactor = 1.0; // a multiplier of the characteristic
};

// The pipe laid in it.
struct Pipe
{
    double outerDiameter = 0.017;       // da, m
    double wallThickness = 0.002;       // sR, m
    double conductivity = 0.35;         // λR, W/(m·K)
    double coatingDiameter = 0.0;       // dM, m; a coating thinner than 0.6 mm counts as none
    double coatingConductivity = 0.0;   // λM, W/(m·K)
};

// The floor's curve at one spacing.
struct Curve
{
    double kh = 0.0;              // KH, W/m²K
    double limitDifference = 0.0; // ΔθH,G, K
    double limitFlux = 0.0;       // qG, W/m², within the 100 or 175 W/m² of the zone
};

// The curve of a zone whose surface may be surfaceExcess above the room (9 K for an occupied
// zone, 15 K for an edge zone, either never above 35 °C); past 0.375 m the standard's 0.375 m
// curve scaled by 0.375/T.
Curve TypeA(const Floor& floor, const Pipe& pipe, double spacing, double surfaceExcess);

// A floor circuit in its room: the occupied zone laid at the circuit's spacing, an edge zone
// beside it at its own (the settings' least) spacing; a circuit of an edge zone alone is laid at
// its spacing.
struct Zones
{
    double room = 20.0;        // θi, °C
    double occupied = 0.0;     // m²
    double edge = 0.0;         // m²
    double edgeSpacing = 0.075; // m
};

// The most ΔθH the floor takes at a spacing: within the limit curve of the zone the circuit's
// flux stands for, its mean surface limit (the room + 9 K for an occupied zone) and an edge
// zone's own limits beside it. 0 where the room leaves the floor no surface excess.
double MostDifference(const Floor& floor, const Pipe& pipe, const Zones& zones, double spacing);
// What both zones give at a spacing with ΔθH (W).
double Output(const Floor& floor, const Pipe& pipe, const Zones& zones, double spacing, double difference);

// The heat flux of a mean surface excess ΔθF: 8.92 ΔθF^1.1 (W/m²), and its inverse.
double FluxOfSurfaceExcess(double excess);
double SurfaceExcessOfFlux(double flux);

// The logarithmic mean excess of water entering at flow and leaving at back over the room (K);
// 0 when the return is not above the room.
double LogMean(double flow, double back, double room);

// θF,max of a zone: the room + 9 K (occupied) or + 15 K (edge), never above 35 °C.
double SurfaceLimit(double room, bool edgeZone);

// The water of a floor circuit: the heat its floor gives up and down (the output of both zones
// and 0.135 m² of floor per metre of its own supply pipe, the downward loss by the resistances
// above and below the pipes and the temperature below the floor) over c·σ, c = 4186.8 J/kgK.
struct WaterOfCircuit
{
    double flux = 0.0;            // the circuit's q, W/m²
    double output = 0.0;          // both zones, W
    double supplyLength = 0.0;    // its own supply pipe, m
    double upward = 0.0;          // Ro: screed, covering and surface, m²K/W
    double downward = 0.0;        // Ru: insulation, ceiling, plaster and its surface, m²K/W
    double belowDifference = 0.0; // θi − θu, K
    double spread = 0.0;          // σ, K

    // kg/s; 0 without a spread, a resistance below or a flux.
    double MassFlow() const;
};
} // namespace FloorPhysics
