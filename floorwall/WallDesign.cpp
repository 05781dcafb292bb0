/*
 * Collects the wall heating calculations as free functions. The Set helpers keep supply, return
 * and drop consistent after rounding each to the one decimal shown, and CheckTemperatures corrects
 * the first limit broken. CalculateRooms writes temperatures, excess temperature, flux and
 * required area into each wall-heated room, and RecalculateCircuits then copies those room values
 * into the room's wall circuits and sums their outputs, so it must run after CalculateRooms.
 * SumRoomValues totals one manifold, and MeasureAvailableArea reads the input sheet for one room.
 */
#include "floorwall/WallDesign.h"

#include "floorwall/CMistPodlahVytap.h"
#include "heatloss/InputSheet.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/WallHeatingArea.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/PressureDrop.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace WallDesign
{
namespace
{
// The linear characteristic of wall registers: heat flux by the excess temperature.
constexpr int kWallRegisterCharacteristic = 17;

bool WallHeated(const CMistPodlahVytap* room)
{
    return room && room->m_nWallHeating;
}
} // namespace

double Shown(double temperature)
{
    // Formatting and reading back makes the stored value equal the text the edit shows: 42.26
    // becomes "42.3" and then 42.3.
    return NumberText::ToDoubleC(NumberText::FormatReal("%.1f", temperature));
}

void SetSupply(Temperatures& t, double supply)
{
    t.supply = Shown(supply);
    // The drop is rounded before the return is derived from it. For example, supply 55.04 with
    // drop 8 gives supply 55.0 and return 47.0.
    t.drop = Shown(t.drop);
    t.ret = Shown(t.supply - t.drop);
}

void SetReturn(Temperatures& t, double ret)
{
    t.ret = Shown(ret);
    // The supply stays as it is, and the drop follows from the difference.
    t.drop = Shown(t.supply - t.ret);
}

bool SetDrop(Temperatures& t, double drop, double leastDrop)
{
    // A refused drop leaves every field unchanged.
    if (drop < leastDrop)
        return false;
    t.drop = Shown(drop);
    t.ret = Shown(t.supply - t.drop);
    return true;
}

CheckResult CheckTemperatures(Temperatures& t, double highestRoomTemperature, double leastDrop,
                              double leastReturnDifference)
{
    CheckResult result;
    // With a least difference of 3 and a warmest room of 20 °C, the lowest return is 23 °C. With
    // no wall-heated room the highest is -273, so the result falls to the 1 °C floor.
    result.lowestReturn = std::max(leastReturnDifference + highestRoomTemperature, kLeastReturn);
    // Only one correction is made per call, in this order; later limits are checked only on a
    // following call.
    if (t.supply > kHighestSupply)
    {
        SetSupply(t, kHighestSupply);
        result.corrected = Field::Supply;
    }
    else if (t.supply <= result.lowestReturn)
    {
        // The supply is rebuilt from the other two: supply 20, return 42 and drop 8 give supply 50
        // with return 42.
        SetSupply(t, t.drop + t.ret);
        result.corrected = Field::Supply;
    }
    else if (t.ret >= t.supply)
    {
        // A return at or above the supply is set to the supply minus the drop.
        SetReturn(t, t.supply - t.drop);
        result.corrected = Field::Return;
    }
    else if (t.ret < result.lowestReturn)
    {
        SetReturn(t, result.lowestReturn);
        result.corrected = Field::Return;
    }
    else if (t.drop < leastDrop)
    {
        // Passing leastDrop as both arguments means SetDrop cannot refuse here.
        SetDrop(t, leastDrop, leastDrop);
        result.corrected = Field::Drop;
    }
    else if (t.drop > kLargestDrop)
    {
        SetDrop(t, kLargestDrop, leastDrop);
        result.corrected = Field::Drop;
    }
    return result;
}

double SystemSupplyLimit(const CString& systemPair)
{
    const int hash = systemPair.Find(char32_t('#'));
    // Only the part before "#" is read. A supply that cannot be read, or is not above 0, gives 60
    // °C.
    const std::optional<double> supply = ReadTypedNumber(hash < 0 ? systemPair : systemPair.Left(hash));
    if (!supply || !(*supply > 0.0))
        return kHighestSupply;
    return std::min(*supply, kHighestSupply);
}

bool LimitSupply(Temperatures& t, double limit)
{
    // The comparison is negated so that a NaN supply counts as not above the limit and is left
    // alone.
    if (!(t.supply > limit))
        return false;
    SetSupply(t, limit);
    return true;
}

double HighestRoomTemperature(const std::vector<CMistPodlahVytap*>& rooms)
{
    // Starting at -273 means a list with no wall-heated room returns -273.
    double highest = kNoRoomTemperature;
    for (const CMistPodlahVytap* room : rooms)
        if (WallHeated(room))
            highest = std::max(highest, room->m_dRoomTemperature);
    return highest;
}

bool CalculateRooms(const std::vector<CMistPodlahVytap*>& rooms, double supply, double ret, double leastDrop)
{
    // A drop below the least drop leaves every room untouched.
    if (supply - ret < leastDrop)
        return false;
    for (CMistPodlahVytap* room : rooms)
    {
        if (!WallHeated(room))
            continue;
        room->m_dFlowTemperature = supply;
        room->m_dReturnTemperature = ret;
        // To a millionth of a kelvin: the binary rest of temperatures in tenths must not give a
        // flux at the characteristic's threshold (a huge area for a tiny flux).
        room->m_dWallExcessTemperature =
            std::round(((supply + ret) * 0.5 - room->m_dRoomTemperature) * 1e6) / 1e6;
        room->m_dHeatFluxDensity =
            LinearCharacteristic(room->m_dWallExcessTemperature, kWallRegisterCharacteristic).value_or(0.0);
        // For a load of 500 W and a flux of 100 W/m², the area is 5 m². A zero flux gives area 0
        // instead of dividing by zero.
        room->m_dRequiredWallArea = room->m_dHeatFluxDensity > 0.0 ? room->m_dWallLoad / room->m_dHeatFluxDensity : 0.0;
    }
    return true;
}

void RecalculateCircuits(const std::vector<CMistPodlahVytap*>& rooms)
{
    for (CMistPodlahVytap* room : rooms)
    {
        if (!WallHeated(room))
            continue;
        // The output is reset before summing so that repeated calls do not accumulate.
        room->m_dWallOutput = 0.0;
        for (CTopnyOkruh* circuit : room->m_wallCircuits)
        {
            if (!circuit)
                continue;
            circuit->m_dHeatFlux = room->m_dHeatFluxDensity;
            circuit->m_dFlowTemperature = room->m_dFlowTemperature;
            circuit->m_dReturnTemperature = room->m_dReturnTemperature;
            // The circuit computes from the values just copied into it, and its delivered output
            // is read only afterwards.
            circuit->ComputeFlowAndPressureDrop();
            room->m_dWallOutput += circuit->m_dDeliveredOutput;
        }
    }
}

ManifoldSums SumRoomValues(const std::vector<CMistPodlahVytap*>& rooms, int manifold)
{
    ManifoldSums sums;
    // Manifolds are numbered from 1.
    if (manifold < 1)
        return sums;
    for (const CMistPodlahVytap* room : rooms)
    {
        if (!WallHeated(room))
            continue;
        for (const CTopnyOkruh* circuit : room->m_wallCircuits)
        {
            if (!circuit || circuit->m_nManifold != manifold)
                continue;
            sums.area += circuit->m_dEdgeArea;
            sums.massFlow += circuit->m_dMassFlowKgPerS;
            // The loss is the largest of the manifold's circuits, not a sum.
            sums.pressureLoss = std::max(sums.pressureLoss, circuit->m_dPressureLoss);
            sums.output += circuit->m_dDeliveredOutput;
        }
    }
    return sums;
}

HeatLossMessage MeasureAvailableArea(const CString& path, const CString& roomName,
                                     const WallHeatingSettings& margins, double& area)
{
    // The area is zeroed first so that every early return reports 0.
    area = 0.0;
    InputSheet sheet;
    HeatLossMessage message = sheet.ReadWorkbook(path);
    if (message.IsEmpty())
        message = FirstRefusedValue(sheet); // a value the loader refuses is no 0 mm here
    if (!message.IsEmpty())
        return message;
    // One pass over the sheet: the areas of every room by name (the first room of a name).
    const std::map<std::string, double> areas = AvailableWallHeatingAreas(sheet, margins);
    const auto found = areas.find(roomName.str());
    // An unknown room name gives area 0 with an empty message.
    area = found == areas.end() ? 0.0 : found->second;
    return message;
}
} // namespace WallDesign
