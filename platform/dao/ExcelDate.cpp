#include "platform/dao/ExcelDate.h"

#include <cmath>

namespace jet
{

namespace
{
constexpr double k1904Offset = 1462.0;
// The first serial after the non-existent 29 February 1900.
constexpr double kFirstTrueSerial = 61.0;

// A time of day without a day: the fraction of a day, the same in serials and OLE dates.
bool IsTimeAlone(double value)
{
    return value >= 0.0 && value < 1.0;
}
}

double SerialToOleDate(double serial, bool uses1904)
{
    // A serial below 1 is a time of day without a day in either system, as spreadsheets and
    // their readers take it (the 1900 system's "0.1.1900" names no day at all).
    if (IsTimeAlone(serial))
        return serial;
    if (uses1904)
        return serial + k1904Offset;
    if (serial >= 0.0 && serial < kFirstTrueSerial)
        return serial + 1.0;
    return serial;
}

bool SerialHasDate(double serial, bool uses1904)
{
    if (!(serial >= 0.0))
        return false;
    return uses1904 || serial < kFirstTrueSerial - 1.0 || serial >= kFirstTrueSerial;
}

std::optional<double> OleDateToSerial(double oleDate, bool uses1904)
{
    if (!std::isfinite(oleDate))
        return std::nullopt;
    if (IsTimeAlone(oleDate))
        return oleDate;
    const double serial = uses1904 ? oleDate - k1904Offset : oleDate >= kFirstTrueSerial ? oleDate : oleDate - 1.0;
    if (serial < 0.0)
        return std::nullopt;
    return serial;
}

} // namespace jet
