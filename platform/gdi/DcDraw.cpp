// Lines, rectangles, fills and bitmap copies of CDC.

#include "platform/gdi/CDC.h"
#include "platform/gdi/DcState.h"

#include <QImage>
#include <QPolygon>

#include <cmath>

using namespace Gdi;

namespace
{
// Raster operations such as XOR are used only by contexts that do not print; printers and PDF
// pages skip the inversions that need them.
bool IsRaster(const DcState& s) { return !s.printing; }

// Builds the painter's pen from the selected logical pen. The width is turned into device pixels,
// and PS_SOLID or any style not listed stays a solid line.
QPen PenOf(const DcState& s)
{
    const LOGPEN& lp = s.a.pen->pen;
    if (lp.lopnStyle == UINT(PS_NULL))
        return QPen(Qt::NoPen);
    const double width = s.UnitsToPixelsX(lp.lopnWidth.x);
    QPen pen(ToQColor(lp.lopnColor));
    // Widths of 1.5 pixels or less become Qt's cosmetic zero width, so the line is one pixel wide
    // at any transform. For example, width 5 in MM_LOMETRIC at 96 dpi gives 1.89 and is kept,
    // while width 3 gives 1.13 and becomes 0.
    pen.setWidthF(width > 1.5 ? width : 0.0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (lp.lopnStyle)
    {
    case PS_DASH:
        pen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        pen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        pen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    return pen;
}

bool HasBrush(const DcState& s) { return s.a.brush->brush.lbStyle != BS_NULL; }

QColor BrushColour(const DcState& s) { return ToQColor(s.a.brush->brush.lbColor); }

// Gives an invalid colour for a null brush, a brush whose GetLogBrush fails or a hollow brush, and
// callers then draw nothing. Only lbColor is read, so any brush paints as one solid colour.
QColor BrushColourOf(CBrush* brush)
{
    LOGBRUSH lb;
    if (!brush || !brush->GetLogBrush(&lb) || lb.lbStyle == BS_NULL)
        return QColor();
    return ToQColor(lb.lbColor);
}

// Only a memory context's selected bitmap, or a device that is a QImage, can be read from; windows
// and printers give null.
const QImage* SourceImage(CDC* source)
{
    if (!source || !source->m_hDC)
        return nullptr;
    DcState* s = StateOf(source->m_hDC);
    if (s->kind == DcKind::Memory)
        return &s->a.bitmap->image;
    return dynamic_cast<const QImage*>(s->device);
}

void XorFill(QPainter* p, const QRect& r, const QColor& colour)
{
    // The painter's state is saved and restored so that the XOR composition mode does not carry
    // over to later drawing.
    p->save();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->fillRect(r, colour);
    p->restore();
}
} // namespace

// Rebuilds the pen only when another pen object is selected or the absolute X scale changes, for
// example after SetMapMode.
const QPen& DcState::CurrentPen()
{
    const double scale = std::abs(ScaleX());
    if (cachedPenObject != a.pen || cachedPenScale != scale)
    {
        cachedPen = PenOf(*this);
        cachedPenObject = a.pen;
        cachedPenScale = scale;
    }
    return cachedPen;
}

// Paints with the brush passed in, not the selected one, and ignores the selected pen.
void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    DcState* s = UsableState(m_hDC);
    const QColor colour = BrushColourOf(brush);
    if (!s || !rect || !colour.isValid())
        return;
    const QRect r = s->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (QPainter* p = s->Begin(r))
        p->fillRect(r, colour);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    DcState* s = UsableState(m_hDC);
    if (!s || !rect)
        return;
    // The background colour stays set to the fill colour after the call.
    SetBkColor(colour);
    const QRect r = s->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (QPainter* p = s->Begin(r))
        p->fillRect(r, ToQColor(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    // cx and cy are a width and a height, and the right and bottom edges are excluded: (10, 20, 5,
    // 3) covers x 10 to 14 and y 20 to 22.
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    DcState* s = UsableState(m_hDC);
    const QColor colour = BrushColourOf(brush);
    if (!s || !rect || !colour.isValid())
        return;
    const QRect r = s->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    // One logical unit wide, at least one pixel.
    const int w = std::max(1, int(std::lround(s->UnitsToPixelsX(1))));
    const int h = std::max(1, int(std::lround(s->UnitsToPixelsY(1))));
    if (QPainter* p = s->Begin(r))
    {
        // QRect::bottom() and right() are inclusive, hence the +1. A 10-pixel-high rectangle at
        // top 0 with h 1 gets its bottom band at y 9.
        p->fillRect(QRect(r.left(), r.top(), r.width(), h), colour);
        p->fillRect(QRect(r.left(), r.bottom() + 1 - h, r.width(), h), colour);
        p->fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
        p->fillRect(QRect(r.right() + 1 - w, r.top(), w, r.height()), colour);
    }
}

// The fill is drawn first and the frame over it. An empty rectangle, or one with no painter, still
// returns TRUE. On printed pages the fill and the frame note their own marks.
BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    DcState* s = UsableState(m_hDC);
    if (!s)
        return FALSE;
    const QRect r = s->ToDeviceRect(left, top, right, bottom);
    if (r.isEmpty())
        return TRUE;
    QPainter* p = s->Begin(r, false, DcState::Marks::AddedByDrawing);
    if (!p)
        return TRUE;
    if (HasBrush(*s))
    {
        p->fillRect(r, BrushColour(*s));
        s->AddMarks(r);
    }
    const QPen& pen = s->CurrentPen();
    if (pen.style() != Qt::NoPen)
    {
        // A frame marks its four sides, not what lies within them.
        s->AddFrameMarks(QRectF(r), s->PenWidth());
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // An aliased cosmetic rectangle covers one pixel beyond its width and height, so shrinking
        // by one keeps the outline inside the excluded right and bottom edges.
        if (pen.widthF() == 0.0)
            p->drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
        else
        {
            // A wide pen is inset by half its width so the stroke stays within r. With width 4 and
            // r from 0 to 100, the path runs from 2 to 98 and the ink from 0 to 100.
            const double half = pen.widthF() / 2;
            p->drawRect(QRectF(r).adjusted(half, half, -half, -half));
        }
    }
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    DcState* s = UsableState(m_hDC);
    if (!s)
        return FALSE;
    const QRect r = s->ToDeviceRect(left, top, right, bottom);
    if (QPainter* p = s->Begin(r))
    {
        // Pen, brush and antialiasing are restored afterwards. The -1 keeps the ellipse inside the
        // excluded edges.
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(s->CurrentPen());
        p->setBrush(HasBrush(*s) ? QBrush(BrushColour(*s)) : QBrush(Qt::NoBrush));
        p->drawEllipse(QRectF(r).adjusted(0, 0, -1, -1));
        p->restore();
    }
    return TRUE;
}

static QPolygon DevicePolygon(const DcState& s, const POINT* points, int count)
{
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << s.ToDeviceInt(points[i].x, points[i].y);
    return poly;
}

// Needs at least two points. drawPolygon closes the outline and fills it with the selected brush.
BOOL CDC::Polygon(const POINT* points, int count)
{
    DcState* s = UsableState(m_hDC);
    if (!s || !points || count < 2)
        return FALSE;
    const QPolygon poly = DevicePolygon(*s, points, count);
    if (QPainter* p = s->Begin(poly.boundingRect()))
    {
        p->setPen(s->CurrentPen());
        p->setBrush(HasBrush(*s) ? QBrush(BrushColour(*s)) : QBrush(Qt::NoBrush));
        p->drawPolygon(poly);
    }
    return TRUE;
}

// Each segment goes through LineTo, so it uses the current pen and leaves out its last pixel. The
// current position is put back afterwards.
BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!points || count < 2)
        return FALSE;
    const CPoint saved = GetCurrentPosition();
    MoveTo(points[0]);
    for (int i = 1; i < count; ++i)
        LineTo(points[i]);
    MoveTo(saved);
    return TRUE;
}

// Only stores the logical point and returns the previous one; nothing is drawn.
CPoint CDC::MoveTo(int x, int y)
{
    DcState* s = UsableState(m_hDC);
    const QPoint old = std::exchange(s->a.position, QPoint(x, y));
    return {old.x(), old.y()};
}

CPoint CDC::GetCurrentPosition() const
{
    const QPoint p = UsableState(m_hDC)->a.position;
    return {p.x(), p.y()};
}

// The start is converted from the stored logical position at this call, so origins changed since
// MoveTo move the start as well. The position is updated even when nothing is drawn, so the next
// LineTo continues from here.
BOOL CDC::LineTo(int x, int y)
{
    DcState* s = UsableState(m_hDC);
    if (!s)
        return FALSE;
    const QPoint from = s->ToDeviceInt(s->a.position.x(), s->a.position.y());
    const QPoint to = s->ToDeviceInt(x, y);
    s->a.position = QPoint(x, y);
    const QPen& pen = s->CurrentPen();
    if (pen.style() == Qt::NoPen)
        return TRUE;
    QPainter* p = s->Begin(QRect(from, to).normalized());
    if (!p)
        return TRUE;
    p->setPen(pen);
    // An aliased one-pixel line leaves out its last pixel, as a line to a point must.
    if (to != from)
        p->drawLine(from, to);
    return TRUE;
}

// Inverts only on raster contexts; a printing context draws nothing.
void CDC::InvertRect(LPCRECT rect)
{
    DcState* s = UsableState(m_hDC);
    if (!s || !rect)
        return;
    const QRect r = s->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    if (QPainter* p = s->Begin(r); p && IsRaster(*s))
        XorFill(p, r, Qt::white);
}

// Handles pattern and constant operations only. PATCOPY with a hollow brush draws nothing but
// returns TRUE. BLACKNESS and WHITENESS ignore the brush. Any other code returns FALSE.
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    DcState* s = UsableState(m_hDC);
    if (!s)
        return FALSE;
    const QRect r = s->ToDeviceRect(x, y, x + width, y + height);
    QPainter* p = s->Begin(r);
    if (!p)
        return TRUE;
    switch (rop)
    {
    case PATCOPY:
        if (HasBrush(*s))
            p->fillRect(r, BrushColour(*s));
        break;
    case PATINVERT:
        if (HasBrush(*s) && IsRaster(*s))
            XorFill(p, r, BrushColour(*s));
        break;
    case DSTINVERT:
        if (IsRaster(*s))
            XorFill(p, r, Qt::white);
        break;
    case BLACKNESS:
        p->fillRect(r, Qt::black);
        break;
    case WHITENESS:
        p->fillRect(r, Qt::white);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    DcState* s = UsableState(m_hDC);
    if (!s || !rect)
        return;
    const QRect r = s->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    QPainter* p = s->Begin(r);
    if (!p || !IsRaster(*s) || r.isEmpty())
        return;
    // Every other pixel of the outline, inverted: drawing it twice removes it.
    p->save();
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(Qt::NoPen);
    // Top and bottom rows take every second column from the left. The sides start two rows down
    // and stop before the bottom row. A 5 x 5 rectangle gets x 0, 2, 4 on rows 0 and 4, and y 2 on
    // columns 0 and 4. The single-row and single-column checks stop the same pixel being XORed
    // twice, which would cancel it.
    for (int x = r.left(); x <= r.right(); x += 2)
    {
        p->fillRect(QRect(x, r.top(), 1, 1), Qt::white);
        if (r.bottom() != r.top())
            p->fillRect(QRect(x, r.bottom(), 1, 1), Qt::white);
    }
    for (int y = r.top() + 2; y < r.bottom(); y += 2)
    {
        p->fillRect(QRect(r.left(), y, 1, 1), Qt::white);
        if (r.right() != r.left())
            p->fillRect(QRect(r.right(), y, 1, 1), Qt::white);
    }
    p->restore();
}

// Reads only from a memory context's bitmap or a QImage device. Other contexts, and points outside
// the image, give CLR_NONE.
COLORREF CDC::GetPixel(int x, int y) const
{
    const DcState* s = UsableState(m_hDC);
    const QImage* image = nullptr;
    if (s && s->kind == DcKind::Memory)
        image = &s->a.bitmap->image;
    else if (s)
        image = dynamic_cast<const QImage*>(s->device);
    if (!image)
        return CLR_NONE;
    const QPoint d = s->ToDeviceInt(x, y);
    if (!image->rect().contains(d))
        return CLR_NONE;
    return FromQColor(image->pixelColor(d));
}

// Returns the colour asked for, not a colour read back from the device.
COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    DcState* s = UsableState(m_hDC);
    const QPoint d = s->ToDeviceInt(x, y);
    if (QPainter* p = s->Begin(QRect(d, QSize(1, 1))))
        p->fillRect(QRect(d, QSize(1, 1)), ToQColor(colour));
    return colour;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // With no source context, pattern operations go to PatBlt. A source-based operation without a
    // source fails.
    if (!source && rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND && rop != SRCINVERT)
        return PatBlt(x, y, width, height, rop);
    const DcState* src = source && source->m_hDC ? StateOf(source->m_hDC) : nullptr;
    if (!src)
        return FALSE;
    // The source rectangle has the same size in device pixels of the source as the destination.
    DcState* s = UsableState(m_hDC);
    const QRect d = s->ToDeviceRect(x, y, x + width, y + height);
    const QPoint origin = src->ToDeviceInt(xSrc, ySrc);
    // The destination's device size is divided by its scale to get logical units, then multiplied
    // by the source's scale. At 96 dpi, a destination in MM_LOMETRIC with width 254 gives 96
    // device pixels, 254 logical units, and 254 source pixels if the source is MM_TEXT.
    const int widthSrc = int(std::lround(d.width() / std::abs(s->ScaleX()) * std::abs(src->ScaleX())));
    const int heightSrc = int(std::lround(d.height() / std::abs(s->ScaleY()) * std::abs(src->ScaleY())));
    // StretchBlt takes logical sizes, so the source corner is turned back into the source's
    // logical units.
    const QPointF corner = src->ToLogical(origin.x() + widthSrc, origin.y() + heightSrc);
    return StretchBlt(x, y, width, height, source, xSrc, ySrc, int(std::lround(corner.x())) - xSrc,
                      int(std::lround(corner.y())) - ySrc, rop);
}

// AND, OR and XOR apply only to raster contexts. When printing, every operation draws with plain
// SourceOver, and smoothing is always on.
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int widthSrc,
                     int heightSrc, DWORD rop)
{
    DcState* s = UsableState(m_hDC);
    const QImage* image = SourceImage(source);
    if (!s || !image)
        return FALSE;
    const DcState* src = StateOf(source->m_hDC);
    const QRect d = s->ToDeviceRect(x, y, x + width, y + height);
    const QRect from = src->ToDeviceRect(xSrc, ySrc, xSrc + widthSrc, ySrc + heightSrc);
    QPainter* p = s->Begin(d);
    if (!p || d.isEmpty() || from.isEmpty())
        return TRUE;
    p->save();
    switch (rop)
    {
    case SRCCOPY:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        break;
    case SRCAND:
        if (IsRaster(*s))
            p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SRCPAINT:
        if (IsRaster(*s))
            p->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case SRCINVERT:
        if (IsRaster(*s))
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    default:
        break;
    }
    if (s->printing)
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::SmoothPixmapTransform, s->a.stretchMode == HALFTONE || s->printing);
    // When source and destination are the same bitmap, the pixels are copied first so drawing does
    // not read what it is overwriting.
    if (s->kind == DcKind::Memory && s->a.bitmap && image == &s->a.bitmap->image)
    {
        const QImage copy = image->copy(from);
        p->drawImage(d, copy);
    }
    else if (s->joinsPageTexts)
    {
        // Pictures on joined PDF pages go through PrintedPicture so that repeated pixels share one
        // image. The image is copied only when just part of it is drawn.
        const QImage& picture = s->PrintedPicture(from == image->rect() ? *image : image->copy(from));
        p->drawImage(QRectF(d), picture, QRectF(picture.rect()));
    }
    else
        p->drawImage(d, *image, from);
    p->restore();
    return TRUE;
}
