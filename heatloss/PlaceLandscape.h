#pragma once
// The landscape that the climate catalogue gives a place of the basic data.

#include "heatloss/BasicDataTables.h"
#include "platform/core/CString.h"

#include <optional>

// The landscape of the place in the climate sheet "Mekr_Te$" of the catalogue workbook in
// dataFolder: the first row whose "Místo" begins with the place, in any case, as the place
// picker finds it; Landscape::Unknown for a place that the catalogue gives no landscape
// ("neuvedeno"). None when the place is empty or not there, or the catalogue does not open.
std::optional<Landscape> PlaceLandscape(const CString& dataFolder, const CString& place);
