#pragma once
// The range of each calculation setting, one for every road a value comes by: the settings
// file, a project's header and the dialogs where the user types it. A value outside its range
// is named with the range and not taken.

#include "common/StoredNumbers.h"

namespace SettingRanges
{
inline constexpr StoredRange CadCodes{120, 129};
inline constexpr StoredRange WallMargin{0, 100000, "mm"}; // a room's height goes up to 100 m
inline constexpr StoredRange Ratio{0, 1};
inline constexpr StoredRange CircuitFlow{0, 100000, "kg/h"};
inline constexpr StoredRange LeastSpread{1, 25, "K"}; // no floor or wall spread exceeds 25 K
inline constexpr StoredRange TemperatureMargin{0, 25, "K"};
inline constexpr StoredRange PressureLoss{0, 1000000, "Pa"}; // 0: not set
inline constexpr StoredRange CircuitLength{1, 1000, "m"};
inline constexpr StoredRange OutputDifference{0, 1000000, "W"};
// The least pipe spacing ("MinimRoztec"): the floor systems lay their pipes 0.05 m apart and
// more; no spacing series goes beyond half a metre.
inline constexpr StoredRange LeastSpacing{0.01, 0.5, "m"};

// The settings by their name in the settings file.
inline constexpr const StoredRange& MaxTlakZtrata = PressureLoss;
inline constexpr const StoredRange& MaxDelkaOkruhu = CircuitLength;
inline constexpr const StoredRange& ZakladSigma = LeastSpread;
inline constexpr const StoredRange& MinDifSigma = TemperatureMargin;
inline constexpr const StoredRange& MinimRoztec = LeastSpacing;
} // namespace SettingRanges
