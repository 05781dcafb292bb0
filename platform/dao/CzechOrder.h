#pragma once

#include <QCollatorSortKey>

#include <string>
#include <unordered_map>
#include <vector>

namespace jet
{

// Sorts table names in the order of CompareCzech, as a stable sort by it would. Each name's
// collation key is made once and kept for the next sort, so that a list sorted again and again
// as tables come and go compares keys, not two texts in the collation, at each step.
class CzechOrder
{
public:
    void Sort(std::vector<std::string>& names);

private:
    const QCollatorSortKey& KeyOf(const std::string& name);

    std::unordered_map<std::string, QCollatorSortKey> keys_;
};

} // namespace jet
