#include "app/ReportDrawing.h"

#include "common/AppSettings.h"
#include "platform/gdi/CDC.h"

#include <cmath>

CString CutToWidth(CDC* dc, CString text, int maxWidth)
{
    if (dc->GetTextExtent(text).cx <= maxWidth)
        return text;
    // A cut text ends with an ellipsis, so that it never reads as another, shorter name.
    const CString ellipsis("\u2026");
    while (!text.IsEmpty() && dc->GetTextExtent(text + ellipsis).cx > maxWidth)
        text = text.Left(text.GetLength() - 1);
    text.TrimRight();
    return dc->GetTextExtent(text + ellipsis).cx <= maxWidth ? text + ellipsis : CString();
}

void DrawTextAt(CDC* dc, int x, int y, const CString& text, unsigned align)
{
    if (text.IsEmpty())
        return;
    dc->SetTextAlign(align | TA_TOP);
    dc->TextOut(x, y, text);
}

namespace
{
// How near the frame's lines a text's box may come and still leave them alone: a line is
// drawn a device pixel wide about its place, and the box's size is rounded to logical units.
constexpr int kFrameClearance = 2;

bool KeepsClearOfFrame(CDC* dc, const ReportCell& cell, int x, int y, const CString& text, unsigned align)
{
    const CSize extent = dc->GetTextExtent(text);
    int left = x;
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - (extent.cx + 1) / 2;
    else if (align & TA_RIGHT)
        left = x - extent.cx;
    const int right = left + extent.cx + 1;
    // Logical y grows upward: the box hangs from y.
    return left - kFrameClearance > cell.left && right + kFrameClearance < cell.right &&
           y + kFrameClearance < cell.top && y - extent.cy - 1 - kFrameClearance > cell.bottom;
}
} // namespace

void DrawCellText(CDC* dc, const ReportCell& cell, int x, int y, const CString& text, unsigned align)
{
    if (text.IsEmpty())
        return;
    const int mode = dc->SetBkMode(KeepsClearOfFrame(dc, cell, x, y, text, align) ? TRANSPARENT : OPAQUE);
    DrawTextAt(dc, x, y, text, align);
    dc->SetBkMode(mode);
}

CString ReportText(unsigned id)
{
    CString text;
    text.LoadString(id);
    return text;
}

CString ReportNumber(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    text.TrimLeft();
    return text;
}

CString ReportNumber(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

CString MissingOutputText(double missing, const CString& none)
{
    return std::fabs(missing) >= 0.5 ? ReportNumber("%.0f", missing) : none;
}

void DrawFrame(CDC* dc, int left, int top, int right, int bottom)
{
    CGdiObject* previous = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(left, top, right, bottom);
    if (previous)
        dc->SelectObject(static_cast<CBrush*>(previous));
}

void FillWarningCell(CDC* dc, int left, int top, int right, int bottom)
{
    constexpr int kInside = 3; // 0.3 mm inside the frame, which stays drawn
    const CRect inside(left + kInside, top - kInside, right - kInside, bottom + kInside);
    const COLORREF background = dc->GetBkColor();
    dc->FillSolidRect(&inside, AppSettings::Get().Colours[0]);
    dc->SetBkColor(background);
}

void DrawCells(CDC* dc, int top, int height, std::initializer_list<int> edges)
{
    // The frames of a row are drawn with the hollow brush selected once for all of them.
    CGdiObject* previous = dc->SelectStockObject(NULL_BRUSH);
    const int* edge = edges.begin();
    for (size_t i = 0; i + 1 < edges.size(); ++i)
        dc->Rectangle(edge[i], top, edge[i + 1], top - height);
    if (previous)
        dc->SelectObject(static_cast<CBrush*>(previous));
}

void DrawHeadLines(CDC* dc, int x, int top, std::initializer_list<CString> lines, int firstOffset)
{
    int y = top - firstOffset;
    for (const CString& line : lines)
    {
        DrawTextAt(dc, x, y, line, TA_CENTER);
        y -= 40;
    }
}

CString BeforeFirstBlank(const CString& text)
{
    const int blank = text.Find(' ');
    return blank < 0 ? text : text.Left(blank);
}

CString AfterFirstBlank(const CString& text)
{
    const int blank = text.Find(' ');
    return blank < 0 ? CString() : text.Mid(blank + 1);
}
