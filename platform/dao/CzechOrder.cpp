/*
 * Sorts names by Czech collation keys that are cached in keys_ across calls. When two keys compare
 * equal, CompareCzech decides their order. KeyOf builds a missing key and stores it.
 */
#include "platform/dao/CzechOrder.h"

#include "platform/dao/JetSqlFunctions.h"

#include <algorithm>

namespace jet
{

void CzechOrder::Sort(std::vector<std::string>& names)
{
    // Keys of names long gone do not pile up.
    if (keys_.size() > 2 * names.size() + 64)
        keys_.clear();
    // Pointers to the map's values stay valid while KeyOf adds later names, because rehashing an
    // unordered_map never moves its elements.
    std::vector<const QCollatorSortKey*> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
        keys.push_back(&KeyOf(name));
    // Indices are sorted instead of strings, so each name is moved only once, into sorted.
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b)
                     {
                         const int byKey = keys[a]->compare(*keys[b]);
                         // Names the collation holds equal are told apart as CompareCzech tells them.
                         return byKey != 0 ? byKey < 0 : CompareCzech(names[a], names[b]) < 0;
                     });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

const QCollatorSortKey& CzechOrder::KeyOf(const std::string& name)
{
    auto found = keys_.find(name);
    if (found == keys_.end())
        found = keys_.emplace(name, CzechSortKey(name)).first;
    return found->second;
}

} // namespace jet
