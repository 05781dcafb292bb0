/*
 * Builds a lookup from each route label named in the supply chains of floor circuits to the
 * circuits whose supply passes through that label. Each entry keeps the segment of chain text that
 * belongs to the label and the length read from it. The constructor scans every floor-heated room
 * once, and Through only reads the resulting map.
 */
#include "floorwall/SupplyRouteIndex.h"

#include "floorwall/CMistPodlahVytap.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"

#include <algorithm>

SupplyRouteIndex::SupplyRouteIndex(const std::vector<CMistPodlahVytap*>& rooms)
{
    for (const CMistPodlahVytap* room : rooms)
    {
        if (!room || !room->m_nFloorHeating)
            continue;
        for (const CTopnyOkruh* supplier : room->m_floorCircuits)
        {
            if (!supplier || supplier->m_strSupplyChain.IsEmpty())
                continue;
            // Entries "[label{...L=length...]", read as the circuit's own search reads them.
            const std::string& chain = supplier->m_strSupplyChain.str();
            // Each "[" opens an entry whose label runs up to the next "{". Once no "{" follows
            // some "[", no later "[" can have one either, so the scan of this chain stops there.
            for (size_t open = chain.find('['); open != std::string::npos; open = chain.find('[', open + 1))
            {
                const size_t brace = chain.find('{', open);
                if (brace == std::string::npos)
                    break;
                const std::string label = chain.substr(open + 1, brace - open - 1);
                // A circuit is listed once per label; a repeated entry of the same label in its
                // chain keeps only the first passage.
                std::vector<Passage>& passages = m_passages[label];
                if (std::any_of(passages.begin(), passages.end(),
                                [supplier](const Passage& p) { return p.supplier == supplier; }))
                    continue;
                const size_t close = chain.find(']', brace);
                Passage passage;
                passage.supplier = supplier;
                // The segment runs from "{" through "]", or to the chain's end when no "]"
                // follows.
                passage.segment = chain.substr(brace, close == std::string::npos ? std::string::npos : close - brace + 1);
                const int mark = passage.segment.Find("L=");
                // Mark must be above 0 because the segment starts with "{", so "L=" cannot sit at
                // position 0. A segment without "L=" gets length 0.
                passage.length = mark > 0 ? ReadRouteLength(passage.segment.Mid(mark + 2)) : 0.0;
                passages.push_back(passage);
            }
        }
    }
}

const std::vector<SupplyRouteIndex::Passage>& SupplyRouteIndex::Through(const CString& label) const
{
    // The function-local static gives an unknown label a reference that stays valid after return.
    static const std::vector<Passage> none;
    const auto found = m_passages.find(label.str());
    return found == m_passages.end() ? none : found->second;
}
