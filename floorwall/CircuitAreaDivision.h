#pragma once
// How a floor circuit that breaks the length or pressure-loss limit divides its areas into n
// circuits. Each circuit heats at least kMinimumPartArea; an edge zone beside an occupied zone
// goes whole-part by part to as many circuits as keep at least kMinimumPartArea of it each (all
// n where it is large enough: then the circuits are equal), the others heat occupied zone alone,
// and the occupied zone is spread so that every circuit's loop is about as long as the others'.

struct CircuitAreaDivision
{
    static constexpr double kMinimumPartArea = 0.5; // m², the smallest heating area of a circuit

    int parts = 1;
    int edgeParts = 0;                // circuits like the first: with a share of the edge zone where
                                      // there is one laid apart, else all of them
    double edgeOfEdgePart = 0.0;      // m²
    double occupiedOfEdgePart = 0.0;  // m²
    double occupiedOfPlainPart = 0.0; // m², a circuit without edge zone
    bool possible = false;            // every circuit keeps kMinimumPartArea of each zone it heats

    int PlainParts() const { return parts - edgeParts; }

    // The division of an occupied zone and an edge zone (m²; separateEdge: both are laid, the edge
    // zone at edgeSpacing, the occupied zone at spacing) into n circuits.
    static CircuitAreaDivision Divide(double occupied, double edge, bool separateEdge, int n, double spacing,
                                      double edgeSpacing);
};
