/*
 * Finds the place in the catalogue workbook's climate sheet and passes the wind text of the first
 * matching row to LandscapeOf. Workbook errors are not shown, and a failure at any step gives
 * none.
 */
#include "heatloss/PlaceLandscape.h"

#include "datalib/CData.h"
#include "heatloss/CatalogueRows.h"

std::optional<Landscape> PlaceLandscape(const CString& dataFolder, const CString& place)
{
    if (place.IsEmpty())
        return std::nullopt;
    CData data;
    data.m_bShowErrors = 0;
    if (!data.Open(CatalogueWorkbookPath(dataFolder), "Excel 8.0", 0, 0))
        return std::nullopt;
    std::optional<Landscape> landscape;
    if (data.OpenTable("Mekr_Te$", "", 0))
    {
        const int length = place.GetLength();
        CString name, windy;
        // The loop stops at the first row that sets a landscape.
        for (int row = 0; row < data.m_nRecordCount && !landscape; ++row)
        {
            data.GetStringValue("Místo", name, row, -1, 0);
            // This is a prefix match without case: a place "Brno" matches "brno-venkov", while a
            // name shorter than the place never matches.
            if (name.Left(length).CompareNoCase(place) != 0)
                continue;
            data.GetStringValue("Větry", windy, row, -1, 0);
            landscape = LandscapeOf(windy);
        }
        data.CloseTable();
    }
    data.Close();
    return landscape;
}
