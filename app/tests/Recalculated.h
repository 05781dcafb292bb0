#pragma once
// Workbooks that python3-xlwt wrote with formulas (without their values) opened, recalculated and
// saved as Excel workbooks by a spreadsheet program, as a designer's spreadsheet leaves them:
// gnumeric's ssconvert or LibreOffice Calc without its window.

#include "platform/core/CString.h"

#include <vector>

namespace Recalculated
{
enum class Program
{
    Gnumeric,
    LibreOffice
};

const char* NameOf(Program program);
bool Installed(Program program);

// Each workbook recalculated and saved by the program beside it, as "<name>-<program>.xls", in
// the order given (one start of the program for them all); empty when it is not installed.
std::vector<CString> By(Program program, const std::vector<CString>& paths);
} // namespace Recalculated
