#pragma once

#include <optional>

namespace jet
{

// Excel date serials and OLE dates (days since 1899-12-30).
// The 1900 date system counts the non-existent 29 February 1900, so serials below 61 are one
// day off (serial 0 is 1899-12-31); the 1904 system starts 1462 days later. A serial is never
// negative: an earlier date has none (nullopt). A time of day alone (an OLE date below 1, whose
// zero day stands for no day) is the fraction of a day in either system, and a serial below 1
// reads back as that time alone in either system, as spreadsheets' readers take it: the first
// day of the system (31.12.1899, 1.1.1904) at a time reads back as that time alone.
double SerialToOleDate(double serial, bool uses1904);
// Whether a date has the serial: none below 0, and in the 1900 system none from 60 (the
// non-existent 29 February 1900) to just below 61.
bool SerialHasDate(double serial, bool uses1904);
std::optional<double> OleDateToSerial(double oleDate, bool uses1904);

} // namespace jet
