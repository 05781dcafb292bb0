/*
 * Keeps one process-wide static vector of heap-allocated CRoztece series. It is filled lazily with
 * two defaults, freed by deleting each pointer, and reset by freeing and then refilling.
 */
#include "floorwall/SpacingSeriesList.h"

#include "floorwall/CRoztece.h"

std::vector<CRoztece*>& SpacingSeriesList()
{
    static std::vector<CRoztece*> list;
    return list;
}

void FillDefaultSpacingSeries()
{
    std::vector<CRoztece*>& list = SpacingSeriesList();
    // A list that already holds series is left as it is, so a second call adds no duplicates.
    if (!list.empty())
        return;
    list.push_back(new CRoztece);
    list.push_back(CRoztece::CreateFineSeries());
}

void FreeSpacingSeriesList()
{
    std::vector<CRoztece*>& list = SpacingSeriesList();
    for (CRoztece* series : list)
        delete series;
    list.clear();
}

void RestoreDefaultSpacingSeries()
{
    FreeSpacingSeriesList();
    FillDefaultSpacingSeries();
}
