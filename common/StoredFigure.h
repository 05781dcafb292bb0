#pragma once
// The one rule by which the program stores a figure it computed: as the text the record's format
// writes when that text reads back as the figure; otherwise as the number it is, which a
// spreadsheet shows as the figure (never a text of every digit of a binary float, such as
// "854.8999999999999") and the program reads back as it computed it.

class CData;

// Into the column's cell of the row (-1: the current row) of the table open in data; the format
// is a printf format of one double ("%.1f"). 0 when the table refused it.
int StoreFigure(CData& data, int col, const char* format, double value, int row);
