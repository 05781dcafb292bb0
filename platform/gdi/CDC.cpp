/*
 * Emulates GDI device contexts over Qt. An HDC is a pointer to a heap DcState, and CDC wraps one
 * handle, creating it for a memory bitmap, a paint device, a borrowed QPainter, a widget or the
 * screen. Drawing state lives in DcState's attribute block `a`, which SaveDC/RestoreDC copy onto
 * and back off a stack; selecting objects, setting origins and clipping all edit that block and
 * push clip changes into the active painter. Shared state covers the lazily built stock wrappers,
 * the map of wrappers made by FromHandle, and one fallback state used for null handles. Queued
 * page texts are drawn before any clip change, foreign painting, page end or deletion, so they
 * keep their order and clip.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/FontMapping.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/TemporaryObjects.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using namespace Gdi;

namespace
{
// One wrapper per stock index, built on first use and shared by every context for the rest of the
// program. The index must be below 18, or at() throws std::out_of_range.
template <class T>
T* StockWrapper(int index)
{
    static std::array<std::unique_ptr<T>, 18> wrappers;
    auto& w = wrappers.at(std::size_t(index));
    if (!w)
    {
        w = std::make_unique<T>();
        w->CreateStockObject(index);
    }
    return w.get();
}

// Every new context starts with a black pen, a white brush and the default GUI font. Both the
// shared object and its wrapper are set so that GetCurrentPen and the like return a wrapper from
// the start.
void SetDefaultObjects(DcAttributes& a)
{
    a.pen = std::static_pointer_cast<PenObject>(StockObject(BLACK_PEN));
    a.penWrapper = StockWrapper<CPen>(BLACK_PEN);
    a.brush = std::static_pointer_cast<BrushObject>(StockObject(WHITE_BRUSH));
    a.brushWrapper = StockWrapper<CBrush>(WHITE_BRUSH);
    a.font = std::static_pointer_cast<FontObject>(StockObject(DEFAULT_GUI_FONT));
    a.fontWrapper = StockWrapper<CFont>(DEFAULT_GUI_FONT);
}

// Holds the wrappers handed out by FromHandle, keyed by handle. They are detached before removal
// so that their destructors leave the state alive.
std::map<HDC, std::unique_ptr<CDC>>& TemporaryDCs()
{
    static std::map<HDC, std::unique_ptr<CDC>> map;
    return map;
}

int RegionType(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Without a QGuiApplication (for example a plain core application) or without a primary screen,
// the size falls back to 1280×1024.
QSize ScreenSize()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* s = QGuiApplication::primaryScreen())
            return s->size();
    return {1280, 1024};
}

// For a printer, `size` is the printable area, while physicalSize and physicalOffset give the
// paper and the printable area's offset on it. For example, paper at (0,0) and page at (50,50)
// give an offset of (50,50). Other devices keep physicalSize equal to size.
void DescribePrinter(DcState& s, QPaintDevice* device)
{
    s.dpiX = device->logicalDpiX();
    s.dpiY = device->logicalDpiY();
    s.size = QSize(device->width(), device->height());
    s.physicalSize = s.size;
    if (auto* printer = dynamic_cast<QPrinter*>(device))
    {
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        s.physicalSize = paper.size().toSize();
        s.physicalOffset = (page.topLeft() - paper.topLeft()).toPoint();
    }
    else if (auto* pdf = dynamic_cast<QPdfWriter*>(device))
    {
        const QPageLayout layout = pdf->pageLayout();
        s.physicalSize = layout.fullRectPixels(pdf->resolution()).size();
        s.physicalOffset = layout.paintRectPixels(pdf->resolution()).topLeft();
    }
}
} // namespace

static void BindBitmap(Gdi::DcState& s);
// Ends painting on the selected bitmap before it may be released.
static void ReleaseBitmap(Gdi::DcState& s)
{
    // Only a memory context paints on its bitmap with its own painter, so other kinds are left
    // alone.
    if (s.kind == Gdi::DcKind::Memory && s.ownPainter && s.ownPainter->isActive())
        s.ownPainter->end();
}
static void StartPainter(Gdi::DcState& s);

// ---------------------------------------------------------------------------------------------
// State

DcState* Gdi::StateOf(HDC dc) { return reinterpret_cast<DcState*>(dc); }

static HDC NewState(DcKind kind);

// A null handle maps to one Screen state made on the first such call and kept in a static. Getters
// and setters on an empty CDC therefore read and write that shared state instead of dereferencing
// null.
DcState* Gdi::UsableState(HDC dc)
{
    static DcState* const nothing = StateOf(NewState(DcKind::Screen));
    return dc ? StateOf(dc) : nothing;
}

// Only the low three bytes are read, so any flag byte in the COLORREF is dropped.
QColor Gdi::ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF Gdi::FromQColor(const QColor& c) { return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())); }

// std::lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
QPoint DcState::ToDeviceInt(int x, int y) const
{
    const QPointF p = ToDevice(x, y);
    return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

// Subtracts the viewport origin, divides by the scale, then adds the window origin. With
// viewportOrg x=10, ScaleX 2 and windowOrg x=100, device x 30 gives (30-10)/2+100 = 110.
QPointF DcState::ToLogical(double x, double y) const
{
    return {(x - a.viewportOrg.x()) / ScaleX() + a.windowOrg.x(),
            (y - a.viewportOrg.y()) / ScaleY() + a.windowOrg.y()};
}

// A negative scale swaps the corners, so min and max restore a positive width and height. For
// example, device y values of 50 and -50 give top -50 and height 100. Right and bottom stay
// exclusive.
QRect DcState::ToDeviceRect(int l, int t, int r, int b) const
{
    const QPoint p1 = ToDeviceInt(l, t);
    const QPoint p2 = ToDeviceInt(r, b);
    const int left = std::min(p1.x(), p2.x());
    const int right = std::max(p1.x(), p2.x());
    const int top = std::min(p1.y(), p2.y());
    const int bottom = std::max(p1.y(), p2.y());
    return QRect(left, top, right - left, bottom - top);
}

// The QFont is rebuilt only when the selected font object or the size of the vertical scale
// changes; a sign flip alone reuses it. Ascent and descent are rounded up to whole pixels.
const QFont& DcState::CurrentFont()
{
    const double scale = std::abs(ScaleY());
    if (cachedFontObject != a.font || cachedScale != scale)
    {
        cachedFont = FontFromLogFont(a.font->font, scale, printing);
        cachedFontObject = a.font;
        cachedScale = scale;
        const QFontMetricsF metrics(cachedFont);
        cachedAscent = std::ceil(metrics.ascent());
        cachedDescent = std::ceil(metrics.descent());
    }
    return cachedFont;
}

// Calls CurrentFont first so that the cached metrics match the current font and scale.
double DcState::CurrentAscent()
{
    CurrentFont();
    return cachedAscent;
}

double DcState::CurrentDescent()
{
    CurrentFont();
    return cachedDescent;
}

ShapedTexts& DcState::Shaped()
{
    if (!shapedTexts)
        shapedTexts = std::make_unique<ShapedTexts>();
    return *shapedTexts;
}

// Queued page texts are drawn before the clip changes, so they appear under the clip that was in
// force when they were queued. With no active painter, only the attributes change, and
// StartPainter applies them later.
void DcState::ApplyClip()
{
    if (!painter || !painter->isActive())
        return;
    DrawPageTexts();
    if (a.clipped)
        painter->setClipRegion(a.clip);
    else
        painter->setClipping(false);
}

// A window is asked to repaint the touched area plus a pixel of margin. A null return means there
// is no active painter, and the caller must not draw. Unless the caller is joining page texts,
// pending texts are drawn first so they stay underneath this drawing.
QPainter* DcState::Begin(const QRect& touched, bool joiningPageTexts, Marks marks)
{
    if (kind == DcKind::Window && widget)
        widget->update(touched.adjusted(-1, -1, 1, 1));
    if (!painter || !painter->isActive())
        return nullptr;
    if (!joiningPageTexts)
        DrawPageTexts();
    if (marks == Marks::WithinTouched)
        AddMarks(touched, PenWidth());
    return painter;
}

namespace
{
// How far a mark reaches past its place in device pixels: half its pen's width, and the whole
// dot it falls in for a view of the page as coarse as 72 dots an inch (a box within that reach
// would change the dot's colour).
double ReachOf(const DcState& s, double penWidth) { return penWidth / 2 + std::max(s.dpiX, s.dpiY) / 72.0; }
} // namespace

// For a pen 2 wide at 600 dpi, the reach is 1 + 600/72 ≈ 9.33 pixels on each side of the box.
void DcState::AddMarks(const QRectF& marks, double penWidth)
{
    if (!joinsPageTexts)
        return;
    const double reach = ReachOf(*this, penWidth);
    pageInk.Add(marks.normalized().adjusted(-reach, -reach, reach, reach));
}

void DcState::AddFrameMarks(const QRectF& frame, double penWidth)
{
    if (joinsPageTexts)
        pageInk.AddFrame(frame, ReachOf(*this, penWidth));
}

// A white box drawn where no ink has been recorded changes nothing on the page, so the caller can
// skip it.
bool DcState::HidesNothing(const QRectF& box, const QColor& colour) const
{
    return joinsPageTexts && colour == QColor(Qt::white) && !pageInk.Touches(box);
}

// The list is most recently used first, and QImage equality compares pixels. For example,
// [A,B,C,D] plus a new E drops D, appends E, then rotates to [E,A,B,C]; reusing B gives [B,A,C,D].
const QImage& DcState::PrintedPicture(const QImage& picture)
{
    // A few pictures are kept: a page draws a logo or two, not a gallery.
    constexpr std::size_t kPictures = 4;
    auto kept = std::find(printedPictures.begin(), printedPictures.end(), picture);
    if (kept == printedPictures.end())
    {
        if (printedPictures.size() == kPictures)
            printedPictures.pop_back();
        kept = printedPictures.insert(printedPictures.end(), picture);
    }
    std::rotate(printedPictures.begin(), kept, kept + 1);
    return printedPictures.front();
}

// A null pen has no width. Otherwise the logical width is converted to device pixels horizontally.
double DcState::PenWidth() const
{
    const LOGPEN& pen = a.pen->pen;
    return pen.lopnStyle == UINT(PS_NULL) ? 0.0 : UnitsToPixelsX(pen.lopnWidth.x);
}

void DcState::DrawPageTexts()
{
    if (!pageTexts.IsEmpty() && painter && painter->isActive())
        pageTexts.DrawOn(*painter);
}

// The device area, cut by the clip the borrowed painter had at creation and by the context's own
// clip.
QRegion DcState::VisibleRegion() const
{
    QRegion r(QRect(QPoint(0, 0), size));
    if (hasSystemClip)
        r = r.intersected(systemClip);
    if (a.clipped)
        r = r.intersected(a.clip);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Creation

CDC::~CDC()
{
    // Only a handle still attached is deleted, so Detach before destruction keeps the state alive.
    if (m_hDC)
        DeleteDC();
}

// Refuses a null handle and refuses to replace one already attached.
BOOL CDC::Attach(HDC dc)
{
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    ::DeleteDC(Detach());
    return TRUE;
}

// The same wrapper is returned for a handle on every call. It stays in TemporaryDCs until
// DeleteTemporaryDCs or DeleteDC on that handle, and it is separate from any CDC that created the
// handle.
CDC* CDC::FromHandle(HDC dc)
{
    if (!dc)
        return nullptr;
    auto& map = TemporaryDCs();
    auto it = map.find(dc);
    if (it != map.end())
        return it->second.get();
    auto wrapper = std::make_unique<CDC>();
    wrapper->Attach(dc);
    CDC* result = wrapper.get();
    map[dc] = std::move(wrapper);
    return result;
}

namespace Gdi
{
// Detaching first stops the map's destructors from deleting the states behind the handles.
void DeleteTemporaryDCs()
{
    for (auto& [dc, wrapper] : TemporaryDCs())
        wrapper->Detach();
    TemporaryDCs().clear();
}
} // namespace Gdi

// StateOf is only a cast, so the check catches a null handle alone. A temporary wrapper is
// detached and dropped so it cannot outlive the state. For a borrowed painter, restore undoes the
// save from CreateForPainter, handing it back as it was given. All of this precedes `delete s`.
BOOL DeleteDC(HDC dc)
{
    DcState* s = StateOf(dc);
    if (!s)
        return FALSE;
    auto it = TemporaryDCs().find(dc);
    if (it != TemporaryDCs().end())
    {
        it->second->Detach();
        TemporaryDCs().erase(it);
    }
    s->DrawPageTexts();
    if (s->ownPainter && s->ownPainter->isActive())
    {
        // A printer's paint engine outlives the painter and begins its next document with the
        // state it was last given: it gets the painter's state as it stands (a text moved the
        // painter and put it back without drawing since) before the painter ends.
        s->ownPainter->save();
        s->ownPainter->restore();
        s->ownPainter->end();
    }
    else if (s->kind == DcKind::Painter && s->painter)
        s->painter->restore();
    delete s;
    return TRUE;
}

// The state is owned through the returned handle until DeleteDC frees it.
static HDC NewState(DcKind kind)
{
    auto* s = new DcState;
    s->kind = kind;
    SetDefaultObjects(s->a);
    return reinterpret_cast<HDC>(s);
}

// Shapes are drawn without antialiasing, and text with it. The clip is applied now that the
// painter is active.
static void StartPainter(DcState& s)
{
    s.painter->setRenderHint(QPainter::Antialiasing, false);
    s.painter->setRenderHint(QPainter::TextAntialiasing, true);
    s.ApplyClip();
}

// The DPI is copied from the given context when there is one; otherwise DcState's own defaults
// stand.
BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC)
        return FALSE;
    m_hDC = NewState(DcKind::Memory);
    DcState* s = UsableState(m_hDC);
    if (dc && dc->m_hDC)
    {
        s->dpiX = StateOf(dc->m_hDC)->dpiX;
        s->dpiY = StateOf(dc->m_hDC)->dpiY;
    }
    // Selected until the caller selects a bitmap of its own, and back when it selects this one again.
    QImage placeholder(1, 1, QImage::Format_RGB32);
    placeholder.fill(Qt::white);
    s->defaultBitmap = std::make_unique<CBitmap>();
    s->defaultBitmap->CreateFromImage(placeholder);
    s->a.bitmap = SharedFromHandle<BitmapObject>(s->defaultBitmap->m_hObject, HandleKind::Bitmap);
    s->a.bitmapWrapper = s->defaultBitmap.get();
    BindBitmap(*s);
    return TRUE;
}

// If the painter cannot begin, DeleteDC frees the new state and clears m_hDC before FALSE is
// returned.
BOOL CDC::CreateForDevice(QPaintDevice* device, bool printing)
{
    if (m_hDC || !device)
        return FALSE;
    m_hDC = NewState(DcKind::Device);
    DcState* s = UsableState(m_hDC);
    s->device = device;
    s->printing = printing;
    if (printing)
        DescribePrinter(*s, device);
    else
        s->size = QSize(device->width(), device->height());
    s->ownPainter = std::make_unique<QPainter>();
    s->painter = s->ownPainter.get();
    if (!s->painter->begin(device))
    {
        DeleteDC();
        return FALSE;
    }
    StartPainter(*s);
    // Only a page that the context's own painter writes as PDF keeps its texts to draw them
    // together: its pages are ended through the context, and nothing else draws on it.
    const QPaintEngine* engine = s->painter->paintEngine();
    s->joinsPageTexts = printing && engine && engine->type() == QPaintEngine::Pdf;
    return TRUE;
}

// The borrowed painter must already be active. Its current clip becomes the system clip, so
// VisibleRegion never reaches past it, and save() here is paired with restore() in DeleteDC.
BOOL CDC::CreateForPainter(QPainter* painter, bool printing)
{
    if (m_hDC || !painter || !painter->isActive())
        return FALSE;
    m_hDC = NewState(DcKind::Painter);
    DcState* s = UsableState(m_hDC);
    s->painter = painter;
    s->device = painter->device();
    s->printing = printing;
    if (printing)
        DescribePrinter(*s, s->device);
    else
        s->size = QSize(s->device->width(), s->device->height());
    if (painter->hasClipping())
    {
        s->hasSystemClip = true;
        s->systemClip = painter->clipRegion();
    }
    painter->save();
    StartPainter(*s);
    return TRUE;
}

// A null widget gives a Screen context sized to the primary screen. Neither kind gets a painter,
// so Begin returns null for both, after a Window context has scheduled a repaint.
BOOL CDC::CreateForWindow(QWidget* widget)
{
    if (m_hDC)
        return FALSE;
    m_hDC = NewState(widget ? DcKind::Window : DcKind::Screen);
    DcState* s = UsableState(m_hDC);
    s->widget = widget;
    s->size = widget ? widget->size() : ScreenSize();
    return TRUE;
}

// Detaching hands the handle to the caller, so the local CDC's destructor leaves the state alive.
HDC Gdi::CreateScreenDC()
{
    CDC dc;
    dc.CreateForWindow(nullptr);
    return dc.Detach();
}

BOOL CDC::IsPrinting() const { return m_hDC && UsableState(m_hDC)->printing; }

// Page texts are drawn first so the caller's painting lands on top of them. Marking the whole page
// as inked stops later white boxes from being skipped.
QPainter* CDC::Painter() const
{
    if (!m_hDC)
        return nullptr;
    DcState* s = UsableState(m_hDC);
    s->DrawPageTexts();
    // What the caller draws with the painter is not known here.
    s->pageInk.AddEverywhere();
    return s->painter;
}

// Draws the page's queued texts and forgets its ink, so the next page starts with no recorded
// marks.
int CDC::EndPage()
{
    DcState* s = UsableState(m_hDC);
    if (!s)
        return -1;
    s->DrawPageTexts();
    s->pageInk.Clear();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Mapping

int CDC::SetMapMode(int mode)
{
    // Only MM_TEXT, MM_LOMETRIC and MM_HIMETRIC are accepted. Any other mode returns 0 and leaves
    // the mode unchanged.
    DcState* s = UsableState(m_hDC);
    if (!s || (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_HIMETRIC))
        return 0;
    const int old = s->a.mapMode;
    s->a.mapMode = mode;
    return old;
}

int CDC::GetMapMode() const { return m_hDC ? UsableState(m_hDC)->a.mapMode : 0; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    DcState* s = UsableState(m_hDC);
    const QPoint old = s->a.windowOrg;
    s->a.windowOrg = QPoint(x, y);
    return {old.x(), old.y()};
}

CPoint CDC::GetWindowOrg() const
{
    const QPoint p = UsableState(m_hDC)->a.windowOrg;
    return {p.x(), p.y()};
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    // From origin (10,20), an offset of (5,-5) sets (15,15) and returns (10,20).
    const CPoint old = GetWindowOrg();
    SetWindowOrg(old.x + dx, old.y + dy);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    DcState* s = UsableState(m_hDC);
    const QPoint old = s->a.viewportOrg;
    s->a.viewportOrg = QPoint(x, y);
    return {old.x(), old.y()};
}

CPoint CDC::GetViewportOrg() const
{
    const QPoint p = UsableState(m_hDC)->a.viewportOrg;
    return {p.x(), p.y()};
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const CPoint old = GetViewportOrg();
    SetViewportOrg(old.x + dx, old.y + dy);
    return old;
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    // Converts in place, rounding each point separately.
    const DcState* s = UsableState(m_hDC);
    for (int i = 0; i < count; ++i)
    {
        const QPoint p = s->ToDeviceInt(points[i].x, points[i].y);
        points[i].x = p.x();
        points[i].y = p.y();
    }
}

// The RECT is treated as two POINTs, (left,top) and (right,bottom). No normalizing is done, so a
// flipped scale can leave top below bottom.
void CDC::LPtoDP(LPRECT rect) const { LPtoDP(reinterpret_cast<LPPOINT>(rect), 2); }

// Sizes take the magnitude of the scale and ignore origins. At scale -2, cx 10 becomes 20.
void CDC::LPtoDP(LPSIZE size) const
{
    const DcState* s = UsableState(m_hDC);
    size->cx = LONG(std::lround(size->cx * std::abs(s->ScaleX())));
    size->cy = LONG(std::lround(size->cy * std::abs(s->ScaleY())));
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    const DcState* s = UsableState(m_hDC);
    for (int i = 0; i < count; ++i)
    {
        const QPointF p = s->ToLogical(points[i].x, points[i].y);
        points[i].x = LONG(std::lround(p.x()));
        points[i].y = LONG(std::lround(p.y()));
    }
}

void CDC::DPtoLP(LPRECT rect) const { DPtoLP(reinterpret_cast<LPPOINT>(rect), 2); }

void CDC::DPtoLP(LPSIZE size) const
{
    const DcState* s = UsableState(m_hDC);
    size->cx = LONG(std::lround(size->cx / std::abs(s->ScaleX())));
    size->cy = LONG(std::lround(size->cy / std::abs(s->ScaleY())));
}

void CDC::HIMETRICtoDP(LPSIZE size) const
{
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch. At 96 dpi, 2540 becomes 96
    // pixels.
    const DcState* s = UsableState(m_hDC);
    size->cx = LONG(std::lround(size->cx * s->dpiX / 2540.0));
    size->cy = LONG(std::lround(size->cy * s->dpiY / 2540.0));
}

void CDC::DPtoHIMETRIC(LPSIZE size) const
{
    const DcState* s = UsableState(m_hDC);
    size->cx = LONG(std::lround(size->cx * 2540.0 / s->dpiX));
    size->cy = LONG(std::lround(size->cy * 2540.0 / s->dpiY));
}

void CDC::HIMETRICtoLP(LPSIZE size) const
{
    // Going through device pixels means the result is rounded twice.
    HIMETRICtoDP(size);
    DPtoLP(size);
}

void CDC::LPtoHIMETRIC(LPSIZE size) const
{
    LPtoDP(size);
    DPtoHIMETRIC(size);
}

// ---------------------------------------------------------------------------------------------
// SaveDC / RestoreDC

static void BindBitmap(DcState& s)
{
    // Only memory contexts paint on a bitmap. The painter is reused and begun on the selected
    // image, which must not already have an active painter, so ReleaseBitmap runs first. If begin
    // fails, the painter stays inactive and Begin returns null.
    if (s.kind != DcKind::Memory)
        return;
    if (!s.ownPainter)
        s.ownPainter = std::make_unique<QPainter>();
    s.painter = s.ownPainter.get();
    s.size = s.a.bitmap->image.size();
    s.device = &s.a.bitmap->image;
    if (s.painter->begin(&s.a.bitmap->image))
        StartPainter(s);
}

int CDC::SaveDC()
{
    // Pushes a copy of the attributes and returns the new depth, counting from 1.
    DcState* s = UsableState(m_hDC);
    if (!s)
        return 0;
    s->saved.push_back(s->a);
    return int(s->saved.size());
}

BOOL CDC::RestoreDC(int savedDC)
{
    // A positive n returns to the state the nth SaveDC pushed, and a negative n counts back from
    // the top. With 3 saved, -1 gives index 2 and 2 gives index 1, leaving 1 saved. Zero gives -1
    // and fails. The painter is ended before a bitmap change and begun again after it.
    DcState* s = UsableState(m_hDC);
    if (!s || s->saved.empty())
        return FALSE;
    const int count = int(s->saved.size());
    const int index = savedDC < 0 ? count + savedDC : savedDC - 1;
    if (index < 0 || index >= count)
        return FALSE;
    const auto oldBitmap = s->a.bitmap;
    if (s->saved[std::size_t(index)].bitmap != oldBitmap)
        ReleaseBitmap(*s);
    s->a = s->saved[std::size_t(index)];
    s->saved.resize(std::size_t(index));
    if (s->a.bitmap != oldBitmap)
        BindBitmap(*s);
    s->ApplyClip();
    return TRUE;
}

int SaveDC(HDC dc)
{
    // Goes through a temporary wrapper, which FromHandle creates if needed.
    CDC* w = CDC::FromHandle(dc);
    return w ? w->SaveDC() : 0;
}

BOOL RestoreDC(HDC dc, int savedDC)
{
    CDC* w = CDC::FromHandle(dc);
    return w ? w->RestoreDC(savedDC) : FALSE;
}

// ---------------------------------------------------------------------------------------------
// Objects

CPen* CDC::SelectObject(CPen* pen)
{
    // A null pen or a handle that is not a pen leaves the selection as it is and returns null.
    // Otherwise the previous wrapper, possibly a stock one, is returned.
    DcState* s = UsableState(m_hDC);
    auto object = pen ? SharedFromHandle<PenObject>(pen->m_hObject, HandleKind::Pen) : nullptr;
    if (!s || !object)
        return nullptr;
    CPen* old = s->a.penWrapper;
    s->a.pen = object;
    s->a.penWrapper = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    DcState* s = UsableState(m_hDC);
    auto object = brush ? SharedFromHandle<BrushObject>(brush->m_hObject, HandleKind::Brush) : nullptr;
    if (!s || !object)
        return nullptr;
    CBrush* old = s->a.brushWrapper;
    s->a.brush = object;
    s->a.brushWrapper = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    DcState* s = UsableState(m_hDC);
    auto object = font ? SharedFromHandle<FontObject>(font->m_hObject, HandleKind::Font) : nullptr;
    if (!s || !object)
        return nullptr;
    CFont* old = s->a.fontWrapper;
    s->a.font = object;
    s->a.fontWrapper = font;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    DcState* s = UsableState(m_hDC);
    auto object = bitmap ? SharedFromHandle<BitmapObject>(bitmap->m_hObject, HandleKind::Bitmap) : nullptr;
    // A bitmap can be selected only into a memory context. The old painter is ended before the
    // swap and begun on the new image after it.
    if (!s || !object || s->kind != DcKind::Memory)
        return nullptr;
    CBitmap* old = s->a.bitmapWrapper;
    ReleaseBitmap(*s);
    s->a.bitmap = object;
    s->a.bitmapWrapper = bitmap;
    BindBitmap(*s);
    return old;
}

// Returns the region type from SelectClipRgn, not a previous object.
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectStockObject(int index)
{
    // Indexes are grouped by object kind; any other index returns null without changing anything.
    switch (index)
    {
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN:
        return SelectObject(StockWrapper<CPen>(index));
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH:
        return SelectObject(StockWrapper<CBrush>(index));
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT:
        return SelectObject(StockWrapper<CFont>(index));
    default:
        return nullptr;
    }
}

CPen* CDC::GetCurrentPen() const { return m_hDC ? UsableState(m_hDC)->a.penWrapper : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return m_hDC ? UsableState(m_hDC)->a.brushWrapper : nullptr; }
CFont* CDC::GetCurrentFont() const { return m_hDC ? UsableState(m_hDC)->a.fontWrapper : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return m_hDC ? UsableState(m_hDC)->a.bitmapWrapper : nullptr; }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    // Dispatches on the handle's recorded kind and returns the previous object's handle. A region
    // is selected as the clip and always returns null.
    CDC* w = CDC::FromHandle(dc);
    HandleObject* o = FromHandle(object);
    if (!w || !o)
        return nullptr;
    CGdiObject* old = nullptr;
    switch (o->kind)
    {
    case HandleKind::Pen:
        old = w->SelectObject(CPen::FromHandle(static_cast<HPEN>(object)));
        break;
    case HandleKind::Brush:
        old = w->SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(object)));
        break;
    case HandleKind::Font:
        old = w->SelectObject(CFont::FromHandle(static_cast<HFONT>(object)));
        break;
    case HandleKind::Bitmap:
        old = w->SelectObject(CBitmap::FromHandle(static_cast<HBITMAP>(object)));
        break;
    case HandleKind::Region:
        w->SelectClipRgn(CRgn::FromHandle(static_cast<HRGN>(object)));
        return nullptr;
    }
    return old ? old->m_hObject : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Colours and modes

COLORREF CDC::SetTextColor(COLORREF colour)
{
    DcState* s = UsableState(m_hDC);
    // Keeps the low 24 bits of the colour and returns the previous colour.
    return std::exchange(s->a.textColour, colour & 0xFFFFFF);
}

COLORREF CDC::GetTextColor() const { return UsableState(m_hDC)->a.textColour; }

COLORREF CDC::SetBkColor(COLORREF colour)
{
    DcState* s = UsableState(m_hDC);
    return std::exchange(s->a.bkColour, colour & 0xFFFFFF);
}

COLORREF CDC::GetBkColor() const { return UsableState(m_hDC)->a.bkColour; }

int CDC::SetBkMode(int mode)
{
    DcState* s = UsableState(m_hDC);
    // Only TRANSPARENT and OPAQUE are accepted; anything else returns 0 and keeps the current
    // mode.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(s->a.bkMode, mode);
}

int CDC::GetBkMode() const { return UsableState(m_hDC)->a.bkMode; }

UINT CDC::SetTextAlign(UINT flags) { return std::exchange(UsableState(m_hDC)->a.textAlign, flags); }

UINT CDC::GetTextAlign() const { return UsableState(m_hDC)->a.textAlign; }

int CDC::SetStretchBltMode(int mode) { return std::exchange(UsableState(m_hDC)->a.stretchMode, mode); }

// ---------------------------------------------------------------------------------------------
// Clipping

int CDC::GetClipBox(LPRECT rect) const
{
    // Takes the bounding box of the visible region in device pixels and converts it to logical
    // units. An empty region gives an empty rectangle. The return value is the region type.
    const DcState* s = UsableState(m_hDC);
    if (!s || !rect)
        return ERROR;
    const QRegion visible = s->VisibleRegion();
    const QRect b = visible.boundingRect();
    CRect r(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    if (visible.isEmpty())
        r.SetRectEmpty();
    DPtoLP(&r);
    *rect = r;
    return RegionType(visible);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    // The first clip is the rectangle itself. A borrowed painter's clip still applies through
    // VisibleRegion.
    DcState* s = UsableState(m_hDC);
    const QRect r = s->ToDeviceRect(left, top, right, bottom);
    s->a.clip = s->a.clipped ? s->a.clip.intersected(r) : QRegion(r);
    s->a.clipped = true;
    s->ApplyClip();
    return RegionType(s->VisibleRegion());
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    // An unclipped context starts from the whole device area, so the result is that area minus the
    // rectangle.
    DcState* s = UsableState(m_hDC);
    const QRect r = s->ToDeviceRect(left, top, right, bottom);
    const QRegion base = s->a.clipped ? s->a.clip : QRegion(QRect(QPoint(0, 0), s->size));
    s->a.clip = base.subtracted(r);
    s->a.clipped = true;
    s->ApplyClip();
    return RegionType(s->VisibleRegion());
}

int CDC::SelectClipRgn(CRgn* region)
{
    // A null region, or one without a handle, removes the context's own clip.
    DcState* s = UsableState(m_hDC);
    if (!s)
        return ERROR;
    if (region && region->m_hObject)
    {
        s->a.clip = region->Region();
        s->a.clipped = true;
    }
    else
    {
        s->a.clip = QRegion();
        s->a.clipped = false;
    }
    s->ApplyClip();
    return RegionType(s->VisibleRegion());
}

int CDC::ExtSelectClipRgn(CRgn* region, int mode)
{
    // RGN_COPY behaves like SelectClipRgn, including clearing on a null region. The other modes
    // need a region and combine it with the current clip, or with the whole device area when
    // unclipped. An unknown mode returns ERROR and changes nothing.
    DcState* s = UsableState(m_hDC);
    if (!s)
        return ERROR;
    if (mode == RGN_COPY)
        return SelectClipRgn(region);
    if (!region || !region->m_hObject)
        return ERROR;
    const QRegion base = s->a.clipped ? s->a.clip : QRegion(QRect(QPoint(0, 0), s->size));
    const QRegion r = region->Region();
    switch (mode)
    {
    case RGN_AND:
        s->a.clip = base.intersected(r);
        break;
    case RGN_OR:
        s->a.clip = base.united(r);
        break;
    case RGN_XOR:
        s->a.clip = base.xored(r);
        break;
    case RGN_DIFF:
        s->a.clip = base.subtracted(r);
        break;
    default:
        return ERROR;
    }
    s->a.clipped = true;
    s->ApplyClip();
    return RegionType(s->VisibleRegion());
}

BOOL CDC::RectVisible(LPCRECT rect) const
{
    const DcState* s = UsableState(m_hDC);
    // Compares in device pixels against the visible region.
    return s->VisibleRegion().intersects(s->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL CDC::PtVisible(int x, int y) const
{
    const DcState* s = UsableState(m_hDC);
    return s->VisibleRegion().contains(s->ToDeviceInt(x, y));
}

// ---------------------------------------------------------------------------------------------
// Device capabilities

int CDC::GetDeviceCaps(int index) const
{
    // HORZSIZE and VERTSIZE are in millimetres: 2480 pixels at 300 dpi gives 2480×25.4/300 ≈
    // 209.97, which rounds to 210. Physical values are reported only while printing and are 0
    // otherwise. Unknown indexes return 0.
    const DcState* s = UsableState(m_hDC);
    if (!s)
        return 0;
    switch (index)
    {
    case TECHNOLOGY:
        return s->printing ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES:
        return s->size.width();
    case VERTRES:
        return s->size.height();
    case HORZSIZE:
        return int(std::lround(s->size.width() * 25.4 / s->dpiX));
    case VERTSIZE:
        return int(std::lround(s->size.height() * 25.4 / s->dpiY));
    case LOGPIXELSX:
        return s->dpiX;
    case LOGPIXELSY:
        return s->dpiY;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT;
    case PHYSICALWIDTH:
        return s->printing ? s->physicalSize.width() : 0;
    case PHYSICALHEIGHT:
        return s->printing ? s->physicalSize.height() : 0;
    case PHYSICALOFFSETX:
        return s->printing ? s->physicalOffset.x() : 0;
    case PHYSICALOFFSETY:
        return s->printing ? s->physicalOffset.y() : 0;
    default:
        return 0;
    }
}

int GetDeviceCaps(HDC dc, int index)
{
    CDC* w = CDC::FromHandle(dc);
    return w ? w->GetDeviceCaps(index) : 0;
}
