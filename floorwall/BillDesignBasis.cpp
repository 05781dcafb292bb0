/*
 * Builds one text from the circuits of every room that has heating of the given kind, in the
 * rooms' order, and hashes it into 16 hexadecimal digits. The header keeps that hash for the
 * design a bill was made from, and BillIsOfAnotherDesign compares the kept hash with one computed
 * from the current rooms.
 */
#include "floorwall/BillDesignBasis.h"

#include "datalib/CData.h"
#include "floorwall/BillOfMaterials.h"
#include "floorwall/CMistPodlahVytap.h"
#include "hydraulics/CTopnaTrubka.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"

#include <cmath>
#include <cstdint>

namespace
{
// A circuit's part of the basis; the lengths and areas as the design stores them.
CString CircuitBasis(const CTopnyOkruh& circuit, bool wall)
{
    // Areas and lengths go in at one decimal, so 12.34 and 12.31 both give "12.3" and a change
    // below a tenth leaves the basis as it was. The occupied area's sign is dropped.
    CString text = circuit.m_strLabel + "|" + WriteNumber("%.1f", circuit.m_dEdgeArea) + "|" +
                   WriteNumber("%.1f", std::fabs(circuit.m_dOccupiedArea)) + "|" +
                   WriteNumber("%.1f", circuit.m_dLoopLength) + "|" +
                   WriteNumber("%.1f", circuit.m_dOwnSupplyLength);
    CString whole;
    // The floor writes 0 for the element count, so only a wall basis changes with it.
    whole.Format("|%d|%d|", circuit.m_nManifold, wall ? circuit.m_nElementCount : 0);
    text += whole;
    if (circuit.m_pPipe)
        text += circuit.m_pPipe->m_strCode;
    // The ";" ends each circuit, so the fields of neighbouring circuits cannot run into each
    // other.
    return text + ";";
}

// FNV-1a, 64 bits: a short text for the header however many circuits the design has.
CString Condensed(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    CString condensed;
    // Zero-padded, so the text is always 16 characters long.
    condensed.Format("%016llx", static_cast<unsigned long long>(hash));
    return condensed;
}
} // namespace

CString BillDesignBasis(const std::vector<CMistPodlahVytap*>& rooms, int designKind)
{
    const bool wall = designKind == kBillWall;
    CString text;
    for (const CMistPodlahVytap* room : rooms)
    {
        if (!room || !(wall ? room->m_nWallHeating : room->m_nFloorHeating))
            continue;
        // Only the floor basis holds the build-up's name, so changing a build-up changes the floor
        // basis.
        text += room->m_strNumber + (wall ? CString("{") : "{" + room->m_strBuildUpName + "|");
        for (const CTopnyOkruh* circuit : wall ? room->m_wallCircuits : room->m_floorCircuits)
            if (circuit)
                text += CircuitBasis(*circuit, wall);
        text += "}";
    }
    return Condensed(text.str());
}

const char* BillBasisColumn(int designKind)
{
    return designKind == kBillWall ? "BILANCE_STEN" : "BILANCE_PODL";
}

CString KeptBillBasis(CData& header, int designKind)
{
    CString kept;
    header.GetCell(BillBasisColumn(designKind), CData::CellField::Text, kept, 0, 0);
    return kept.Trim();
}

bool BillIsOfAnotherDesign(CData& header, const std::vector<CMistPodlahVytap*>& rooms, int designKind)
{
    const CString kept = KeptBillBasis(header, designKind);
    // An empty kept basis gives false, so a bill with no basis kept is never reported as made from
    // another design.
    return !kept.IsEmpty() && kept != BillDesignBasis(rooms, designKind);
}
