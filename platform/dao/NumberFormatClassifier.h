#pragma once

#include "platform/dao/Cell.h"

#include <string_view>

namespace workbook
{

// Tells date and currency formats from plain number formats, knows the codes of the formats
// built into Excel, and gives a number the format a workbook shows it in when it has none of
// its own.
class NumberFormatClassifier
{
public:
    // The code written for a currency amount of no format of its own.
    static constexpr std::string_view kCurrencyCode = "#,##0.00\\ \"Kč\"";
    // The code of a format built into Excel, by its index ("0.00%" for 10); "" for General and
    // for an index whose code depends on the reader's language.
    static std::string_view BuiltinCode(int formatIndex);
    // The index of the built-in format of exactly this code; -1 for none.
    static int BuiltinIndex(std::string_view code);
    // The code a number of the kind is shown in when it has no format of its own: "" (General)
    // for a plain number, the currency code for an amount, and for a date serial what it holds:
    // a day ("d.m.yyyy"), a moment ("d.m.yyyy h:mm", with ":ss" where its seconds count) or a
    // time of day alone ("h:mm", "h:mm:ss").
    static std::string_view DefaultCode(NumberFormatKind kind, double number);
    // A format built into Excel (no FORMAT record), by its index.
    static NumberFormatKind Builtin(int formatIndex);
    // A format code such as "d.m.yyyy" or "#,##0.00 \"Kč\"".
    static NumberFormatKind FromCode(std::string_view code);
};

} // namespace workbook
