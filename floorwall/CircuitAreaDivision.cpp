#include "floorwall/CircuitAreaDivision.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kAreaTolerance = 1e-9; // m², an area on the minimum to the last digits keeps it
} // namespace

CircuitAreaDivision CircuitAreaDivision::Divide(double occupied, double edge, bool separateEdge, int n,
                                                double spacing, double edgeSpacing)
{
    CircuitAreaDivision d;
    d.parts = std::max(n, 1);
    const double least = kMinimumPartArea - kAreaTolerance;
    if (!separateEdge)
    {
        // One zone (or the zones laid alike): equal circuits.
        d.edgeParts = d.parts;
        d.edgeOfEdgePart = edge / d.parts;
        d.occupiedOfEdgePart = d.occupiedOfPlainPart = occupied / d.parts;
        d.possible = (occupied + edge) / d.parts >= least;
        return d;
    }
    d.edgeParts = std::min(d.parts, int(std::floor(edge / kMinimumPartArea + kAreaTolerance)));
    if (d.edgeParts < 1)
        return d;
    d.edgeOfEdgePart = edge / d.edgeParts;
    if (d.edgeParts == d.parts || !(spacing > 0.0) || !(edgeSpacing > 0.0))
    {
        d.edgeParts = d.parts;
        d.edgeOfEdgePart = edge / d.parts;
        d.occupiedOfEdgePart = d.occupiedOfPlainPart = occupied / d.parts;
        d.possible = d.edgeOfEdgePart >= least && d.occupiedOfEdgePart >= least;
        return d;
    }
    // Loops of one length: the pipe of the whole circuit, a circuit's share of it, and what of
    // that share an edge part's edge zone already takes.
    const double loop = occupied / spacing + edge / edgeSpacing;
    const double share = loop / d.parts;
    d.occupiedOfPlainPart = spacing * share;
    d.occupiedOfEdgePart = spacing * (share - d.edgeOfEdgePart / edgeSpacing);
    d.possible = d.occupiedOfEdgePart >= least && d.occupiedOfPlainPart >= least;
    return d;
}
