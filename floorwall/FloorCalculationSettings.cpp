/*
 * Implements the floor settings rules with no window. ValidateFloorTemperatures mends only the
 * first limit the flow, spread or return breaks and returns, so HoldFloorTemperaturesWithinLimits
 * calls it repeatedly until nothing is left to mend. The maker functions filter the price-list
 * folder's maker list by IsFloorSystemMaker and build catalogue paths and product codes through
 * ProductCatalogue.
 */
#include "floorwall/FloorCalculationSettings.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "common/StoredNumbers.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ProductCatalogue.h"
#include "common/OpenWorkbookTable.h"
#include "datalib/CData.h"
#include "platform/core/FileOps.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr double kLowestFlow = 1.0;    // °C
constexpr double kLargestSpread = 25.0; // K
constexpr double kSameTemperature = 1e-9; // K

// The maker number comes from a string resource; "9001" is used when the resource does not load.
CString MakerNumberText()
{
    CString maker;
    if (!maker.LoadString(IDS_MAKER_NUMBER))
        maker = "9001";
    return maker;
}

// The flow stays fixed and the return follows it.
void SetSpread(FloorTemperatures& t, double spread)
{
    t.spread = spread;
    t.ret = t.flow - spread;
}
} // namespace

bool KeepFloorWaterWithinCeiling(double& flow, double& ret)
{
    // Written as a negated test, so a NaN flow counts as not above the ceiling and is left alone.
    // Example: flow 70, return 60 keeps the spread of 10 and becomes 60/50.
    if (!(flow > kHighestFloorFlowTemperature))
        return false;
    const double spread = flow - ret;
    flow = kHighestFloorFlowTemperature;
    ret = flow - spread;
    return true;
}

TemperatureCorrection ValidateFloorTemperatures(FloorTemperatures& t, double highestRoomTemperature)
{
    const AppSettings& settings = AppSettings::Get();
    // Example: flow 65 with spread 5 becomes flow 60 and return 55. Corrections are checked in
    // this order.
    if (t.flow > kHighestFloorFlowTemperature)
    {
        t.flow = kHighestFloorFlowTemperature;
        t.ret = t.flow - t.spread;
        return TemperatureCorrection::Flow;
    }
    // Example: flow 0.5 with spread 5 becomes return 1 and flow 6.
    if (t.flow <= kLowestFlow)
    {
        t.ret = kLowestFlow;
        t.flow = t.spread + t.ret;
        return TemperatureCorrection::Flow;
    }
    if (t.spread < settings.MinimSigmaPodl)
    {
        SetSpread(t, settings.MinimSigmaPodl);
        return TemperatureCorrection::Spread;
    }
    if (t.spread > kLargestSpread)
    {
        SetSpread(t, kLargestSpread);
        return TemperatureCorrection::Spread;
    }
    // Example with a margin of 5 K, a least spread of 4 K and a warmest room of 24 °C: the bound
    // is 29. Flow 32 and return 27 give return 29 and spread 3. That spread is too small, so the
    // flow rises to min(33, 60) = 33.
    const double lowestReturn = settings.MinDifVratOdTi + highestRoomTemperature;
    // A return the design set at this bound, reckoned by another sum, passes: the bound within
    // a nano-kelvin is the bound.
    if (t.ret < lowestReturn - kSameTemperature)
    {
        t.ret = lowestReturn;
        t.spread = t.flow - t.ret;
        if (t.spread >= settings.MinimSigmaPodl)
            return TemperatureCorrection::Spread;
        // The return the warmest room needs leaves the flow no room for the least spread: the
        // flow rises to it (within 60 °C), else the next OK would set the spread back, the one
        // after it the return again, and the pair never held.
        t.flow = std::min(lowestReturn + settings.MinimSigmaPodl, kHighestFloorFlowTemperature);
        t.spread = t.flow - t.ret;
        return TemperatureCorrection::Flow;
    }
    return TemperatureCorrection::None;
}

bool FloorWaterCanServeRoom(double roomTemperature)
{
    const AppSettings& settings = AppSettings::Get();
    // The nano-kelvin tolerance lets a sum that lands just above 60 only through rounding still
    // count as servable.
    return roomTemperature + settings.MinDifVratOdTi + settings.MinimSigmaPodl
           <= kHighestFloorFlowTemperature + kSameTemperature;
}

bool HoldFloorTemperaturesWithinLimits(FloorTemperatures& t, double highestRoomTemperature)
{
    // Each correction mends one limit; the flow's, the spread's and the return's come one after
    // another at most twice over.
    constexpr int kCorrections = 8;
    // Returns true on the first call that finds nothing to mend. It returns false after eight
    // calls that each still corrected something.
    for (int i = 0; i < kCorrections; ++i)
        if (ValidateFloorTemperatures(t, highestRoomTemperature) == TemperatureCorrection::None)
            return true;
    return false;
}

int IsFloorSystemMaker(int maker)
{
    return maker == 9001 || maker == 9005 ? 1 : 0;
}

CString FindMakerCatalogue(const CString& makerName)
{
    const CString folder = AppSettings::Get().PathList;
    // A name that matches more than one row gives an empty path. number keeps the last match.
    int found = 0;
    int number = 0;
    for (const ProductCatalogue::PipeMaker& maker : ProductCatalogue::PipeMakers(folder))
    {
        if (maker.name == makerName)
        {
            ++found;
            number = maker.number;
        }
    }
    if (found != 1 || !IsFloorSystemMaker(number))
        return CString();
    return ProductCatalogue::CataloguePath(folder, number);
}

CString ProductCodeFromItem(const CString& itemText, const CString& cataloguePath)
{
    // The last '[' is used, and atoi reads the digits after it: "[14]  Typ" gives item 14.
    const int bracket = itemText.ReverseFind(char32_t('['));
    if (bracket < 0)
        return CString();
    const int item = std::atoi(itemText.Mid(bracket + 1).GetString());
    const int length = cataloguePath.GetLength();
    // The last eight characters of a path ending "0123.XLS" give maker 123. A path shorter than
    // eight characters gives maker 0.
    const int maker = length >= 8 ? std::atoi(cataloguePath.Mid(length - 8).GetString()) : 0;
    return ProductCatalogue::ProductCode(maker, item);
}

double MinimumSpacingForSystem(const CString& systemCode)
{
    // The code matches when it occurs anywhere inside "[<maker>-0072]". An empty code is excluded
    // because Find would match it anywhere.
    const CString system0072 = "[" + MakerNumberText() + "-0072]";
    return !systemCode.IsEmpty() && system0072.Find(systemCode) >= 0 ? 0.05 : 0.075;
}

CString MinimumSpacingText(double spacing)
{
    CString text = WriteNumber("%.4f", spacing);
    // Example: "0.0750" becomes "0.075". The length test always leaves at least one character.
    while (text.GetLength() > 1 && text.Right(1) == "0")
        text = text.Left(text.GetLength() - 1);
    return text;
}

std::vector<CatalogueChoice> CatalogueItems(const CString& cataloguePath, const char* itemNumbers)
{
    std::vector<CatalogueChoice> items;
    // When the path is empty or no file exists there, the catalogue is never opened.
    if (cataloguePath.IsEmpty() || !FileOps::Exists(cataloguePath.GetString()))
        return items;
    // A row whose item cannot be read is named and offered as no item.
    for (const ProductCatalogue::Product& row : ProductCatalogue::ProductsOfItems(cataloguePath, itemNumbers))
    {
        CatalogueChoice item;
        // The item number is read from the record column's text.
        item.item = int(ReadStoredText(ProductCatalogue::Cell(row, ProductCatalogue::RecordColumn)).value);
        item.text.Format("[%d]  %s", item.item, ProductCatalogue::Cell(row, "Typ").GetString());
        items.push_back(item);
    }
    return items;
}

FloorSystemMakers ListFloorSystemMakers(int currentMaker)
{
    FloorSystemMakers makers;
    for (const ProductCatalogue::PipeMaker& maker : ProductCatalogue::PipeMakers(AppSettings::Get().PathList))
    {
        if (!IsFloorSystemMaker(maker.number))
            continue;
        // current is taken before the name is pushed, so it is the position among floor system
        // makers only.
        if (maker.number == currentMaker)
            makers.current = int(makers.names.size());
        makers.names.push_back(maker.name);
    }
    return makers;
}
