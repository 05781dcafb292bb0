#pragma once
// Drawing helpers of the printed reports (MM_LOMETRIC: 0.1 mm, y growing upward).

#include "platform/core/CString.h"

#include <initializer_list>

class CDC;

// The text as it is when no wider than maxWidth; else cut at the right, character by character,
// and ended with "…" to be no wider (empty when not even "…" fits).
CString CutToWidth(CDC* dc, CString text, int maxWidth);
// Draws a text with this alignment (TA_LEFT, TA_RIGHT or TA_CENTER, with TA_TOP).
void DrawTextAt(CDC* dc, int x, int y, const CString& text, unsigned align);
// The frame of a table cell: its left and right lines and the top and bottom lines of its row.
struct ReportCell
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// Draws a text of a table cell with this alignment (TA_LEFT, TA_RIGHT or TA_CENTER, with
// TA_TOP). A text that keeps clear of its cell's frame is drawn without a background box, as
// nothing but the white of the page lies beneath it; a text that reaches the frame is drawn over
// its box, which hides the frame's lines beneath the text as every report text once did.
void DrawCellText(CDC* dc, const ReportCell& cell, int x, int y, const CString& text, unsigned align);
// A string of the string table.
CString ReportText(unsigned id);
// A number as printf formats it, without the blanks of its width.
CString ReportNumber(const char* format, double value);
CString ReportNumber(long value);
// What a heating leaves missing of its load, in whole watts as the design grids show it: a
// surplus negative, and none where it rounds to no watt.
CString MissingOutputText(double missing, const CString& none);
// Head lines of a table column centred at x, the first at top - firstOffset, each next one
// 4 mm lower (an empty line leaves its place empty).
void DrawHeadLines(CDC* dc, int x, int top, std::initializer_list<CString> lines, int firstOffset = 10);
// The text before its first blank (all of it without one), and the text after that blank
// (empty without one).
CString BeforeFirstBlank(const CString& text);
CString AfterFirstBlank(const CString& text);
// Cell frames of one row from top to top - height between neighbouring edges (x positions).
void DrawCells(CDC* dc, int top, int height, std::initializer_list<int> edges);
// The inside of a cell's frame in the warning background colour of the design grids.
void FillWarningCell(CDC* dc, int left, int top, int right, int bottom);
// A rectangle frame that leaves what lies under it visible.
void DrawFrame(CDC* dc, int left, int top, int right, int bottom);
