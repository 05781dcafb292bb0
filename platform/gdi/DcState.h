#pragma once
// The state behind an HDC: the device, its painter and the attributes that SaveDC keeps.

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/PageInk.h"
#include "platform/gdi/PageTexts.h"
#include "platform/gdi/ShapedTexts.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <vector>

namespace Gdi
{
struct DcAttributes
{
    int mapMode = MM_TEXT;
    QPoint windowOrg;
    QPoint viewportOrg;
    std::shared_ptr<PenObject> pen;
    CPen* penWrapper = nullptr;
    std::shared_ptr<BrushObject> brush;
    CBrush* brushWrapper = nullptr;
    std::shared_ptr<FontObject> font;
    CFont* fontWrapper = nullptr;
    std::shared_ptr<BitmapObject> bitmap;
    CBitmap* bitmapWrapper = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    bool clipped = false;
    QRegion clip; // device pixels
    QPoint position; // logical
};

enum class DcKind
{
    Device,  // a paint device with a painter of its own
    Painter, // a painter opened by the caller
    Memory,  // draws into the selected bitmap
    Window,  // measures; drawing makes the window repaint
    Screen   // measures only
};

struct DcState
{
    DcKind kind = DcKind::Screen;
    QPaintDevice* device = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    QPainter* painter = nullptr;
    QWidget* widget = nullptr;
    bool printing = false;
    int dpiX = 96;
    int dpiY = 96;
    QSize size;               // device pixels of the drawing area
    QSize physicalSize;       // printers: the whole sheet
    QPoint physicalOffset;    // printers: the drawing area's corner on the sheet
    bool hasSystemClip = false;
    QRegion systemClip;       // a paint event's region
    std::unique_ptr<CBitmap> defaultBitmap; // a memory context's own 1 x 1 bitmap
    DcAttributes a;
    std::vector<DcAttributes> saved;

    // Font cache of the current font at the current scale (kept alive with it, so that no other
    // font made later at its address is taken for it).
    std::shared_ptr<FontObject> cachedFontObject;
    double cachedScale = 0;
    QFont cachedFont;
    double cachedAscent = 0;  // of the cached font, whole pixels
    double cachedDescent = 0; // of the cached font, whole pixels
    // The current pen as the painter draws it, at the current scale (kept alive with it).
    std::shared_ptr<PenObject> cachedPenObject;
    double cachedPenScale = 0;
    QPen cachedPen;
    std::unique_ptr<ShapedTexts> shapedTexts;
    // The upright texts of a printed PDF page not drawn yet: drawn before anything else is.
    bool joinsPageTexts = false;
    PageTexts pageTexts;
    // Where such a page has been drawn on so far (kept for the same pages: blank when begun,
    // drawn on by the context alone).
    PageInk pageInk;
    // The pictures such pages drew, the last drawn first.
    std::vector<QImage> printedPictures;

    double ScaleX() const
    {
        switch (a.mapMode)
        {
        case MM_LOMETRIC:
            return dpiX / 254.0;
        case MM_HIMETRIC:
            return dpiX / 2540.0;
        default:
            return 1.0;
        }
    }
    double ScaleY() const
    {
        switch (a.mapMode)
        {
        case MM_LOMETRIC:
            return -dpiY / 254.0;
        case MM_HIMETRIC:
            return -dpiY / 2540.0;
        default:
            return 1.0;
        }
    }
    QPointF ToDevice(double x, double y) const
    {
        return {(x - a.windowOrg.x()) * ScaleX() + a.viewportOrg.x(),
                (y - a.windowOrg.y()) * ScaleY() + a.viewportOrg.y()};
    }
    QPoint ToDeviceInt(int x, int y) const;
    QPointF ToLogical(double x, double y) const;
    QRect ToDeviceRect(int l, int t, int r, int b) const;
    double UnitsToPixelsX(double units) const { return units * std::abs(ScaleX()); }
    double UnitsToPixelsY(double units) const { return units * std::abs(ScaleY()); }
    const QFont& CurrentFont();
    // The current font's ascent and descent, rounded up to whole device pixels.
    double CurrentAscent();
    double CurrentDescent();
    // The texts a printing context measured and drew so far, each shaped once for its font.
    ShapedTexts& Shaped();
    void ApplyClip();
    // What a drawing leaves on a printed page: marks within the rectangle it touched, or marks
    // that the drawing adds itself (where the rectangle would take in much that stays blank).
    enum class Marks
    {
        WithinTouched,
        AddedByDrawing
    };
    // The painter to draw on, or null; a window context asks its window to repaint the rectangle.
    // The page's texts not drawn yet are drawn first, unless a text is to join them.
    QPainter* Begin(const QRect& touched, bool joiningPageTexts = false, Marks marks = Marks::WithinTouched);
    // Notes marks drawn on a printed page within these device pixels, widened by what a pen of
    // this width (device pixels) and the coarsest view of the page spread them to.
    void AddMarks(const QRectF& marks, double penWidth = 0);
    // Notes the four sides of a frame drawn with a pen of this width (device pixels).
    void AddFrameMarks(const QRectF& frame, double penWidth);
    // Whether a box in this colour over this area (device pixels) would leave the page as it is:
    // the paper's white laid on a printed page where nothing has been drawn yet.
    bool HidesNothing(const QRectF& box, const QColor& colour) const;
    // The current pen's width in device pixels (none for a line of the thinnest kind).
    double PenWidth() const;
    // The current pen as the painter draws it: made once for the pen selected and the scale.
    const QPen& CurrentPen();
    // The image to print a picture from: a picture with the pixels of one printed before is
    // printed from the same image, which the document then holds once (a report's pages draw
    // the same logo from a bitmap loaded anew for each).
    const QImage& PrintedPicture(const QImage& picture);
    // Draws the page's texts not drawn yet.
    void DrawPageTexts();
    QRegion VisibleRegion() const;
};

DcState* StateOf(HDC dc);
// The state of a device context; for none, a context that draws nothing (as a failed DC would).
DcState* UsableState(HDC dc);
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);
} // namespace Gdi
