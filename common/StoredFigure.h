#pragma once
// The one rule by which the program stores a figure it computed: a spreadsheet shows it as the
// figure (never a text of every digit of a binary float, such as "854.8999999999999"), and the
// program reads back what it computes with.

#include "platform/core/CString.h"

class CData;

// A figure as a spreadsheet shows it in the general format and reads it back: the value to 15
// significant digits (854.8999999999999 gives 854.9). A value that is no finite number stays.
double ShownFigure(double value);

// A figure as a text: what the printf format of one double ("%.1f") writes, when that text reads
// back as the shown figure, else the shown figure's own digits (at most 15 significant, the
// decimal separator the format writes). 47.0004 under "%.3f" stays "47.0004", 50 under "%.1f"
// is "50.0", 163.45600000000002 is "163.456". Not finite: as the format writes 0.
CString FigureText(const char* format, double value);

// Into the column's cell of the row (-1: the current row) of the table open in data: the text the
// format writes when that text reads back as the value itself; otherwise the number it is. The
// format is a printf format of one double ("%.1f"). 0 when the table refused it.
int StoreFigure(CData& data, int col, const char* format, double value, int row);
