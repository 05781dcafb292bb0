// A printing context shapes each text once and draws it again from that shaping; a screen's
// context measures and draws afresh. Either way the pixels must be those of QPainter::drawText
// at the point the alignment gives, whatever the text, font, alignment and background, the first
// time and every later time. A printed text without a background box is placed on the page
// directly, one over its box with the painter moved to the point, as on a screen.
#include "platform/gdi/CDC.h"

#include "platform/gdi/FontMapping.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

namespace
{
LOGFONT Font(int height, const char* face, int weight)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, face);
    return lf;
}

struct Placed
{
    std::string text; // UTF-8
    int height = -20;
    bool bold = false;
    bool serif = false;
    UINT align = TA_LEFT | TA_TOP;
    bool opaque = false;
    bool printing = false;
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "\"" << p.text << "\" height " << p.height << (p.bold ? " bold" : "") << (p.serif ? " serif" : "")
               << " align " << p.align << (p.opaque ? " opaque" : " transparent") << (p.printing ? " printing" : "");
}

constexpr int kWidth = 420, kHeight = 90;
constexpr int kX = 210, kY = 45;

LOGFONT LogFontOf(const Placed& p)
{
    return Font(p.height, p.serif ? "Times New Roman" : "Arial", p.bold ? FW_BOLD : FW_NORMAL);
}

// The text measured as a device context measures it.
struct Measured
{
    explicit Measured(const Placed& p)
        : font(Gdi::FontFromLogFont(LogFontOf(p), 1.0, p.printing)), text(QString::fromStdString(p.text))
    {
        const QFontMetricsF fm(font);
        width = fm.horizontalAdvance(text);
        ascent = std::ceil(fm.ascent());
        descent = std::ceil(fm.descent());
    }
    QFont font;
    QString text;
    double width = 0, ascent = 0, descent = 0;
};

QImage WhitePicture()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The background box (for an opaque text), then the text by QPainter::drawText from the start
// of its baseline.
void PaintStraight(QPainter& painter, const Placed& p, const Measured& m, const QRectF& box, const QPointF& baseline)
{
    if (p.opaque)
        painter.fillRect(box, QColor(255, 255, 0));
    painter.setFont(m.font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(baseline, m.text);
}

// The text drawn as a device context has always drawn it: measured with the font's metrics,
// its background box filled and the text drawn at the aligned point.
QImage Expected(const Placed& p)
{
    QImage image = WhitePicture();
    QPainter painter(&image);
    const Measured m(p);
    double dx = 0, baseline = m.ascent;
    if ((p.align & TA_CENTER) == TA_CENTER)
        dx = -m.width / 2;
    else if (p.align & TA_RIGHT)
        dx = -m.width;
    if ((p.align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (p.align & TA_BOTTOM)
        baseline = -m.descent;
    const bool onPage = p.printing && !p.opaque;
    const QPointF origin = onPage ? QPointF(kX, kY) : QPointF();
    if (!onPage)
        painter.translate(kX, kY);
    PaintStraight(painter, p, m, QRectF(dx, baseline - m.ascent, m.width, m.ascent + m.descent).translated(origin),
                  origin + QPointF(dx, baseline));
    return image;
}

// A white picture with a device context drawing into it, printing or not.
struct Surface
{
    explicit Surface(bool printing) { dc.CreateForDevice(&image, printing); }
    QImage Picture() const { return image.convertToFormat(QImage::Format_RGB32); }
    void Clear() { dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255)); }

    QImage image = WhitePicture();
    CDC dc;
};

// The text drawn by TextOut in the device context.
QImage Drawn(const Placed& p, CFont& font, Surface& surface)
{
    surface.dc.SelectObject(&font);
    surface.dc.SetTextAlign(p.align);
    surface.dc.SetBkMode(p.opaque ? OPAQUE : TRANSPARENT);
    surface.dc.SetBkColor(RGB(255, 255, 0));
    surface.dc.SetTextColor(RGB(0, 0, 128));
    surface.dc.TextOut(kX, kY, CString(p.text.c_str()));
    return surface.Picture();
}

QImage DrawnOnce(const Placed& p)
{
    CFont font;
    const LOGFONT lf = LogFontOf(p);
    font.CreateFontIndirect(&lf);
    Surface surface(p.printing);
    return Drawn(p, font, surface);
}

const std::vector<UINT> kAlignments = {TA_LEFT | TA_TOP,      TA_CENTER | TA_TOP,     TA_RIGHT | TA_TOP,
                            TA_LEFT | TA_BASELINE, TA_CENTER | TA_BASELINE, TA_RIGHT | TA_BOTTOM};

rc::Gen<std::string> ReportLikeText()
{
    // Letters with and without diacritics, digits, blanks, punctuation; a tab or a line end
    // now and then, which drawText draws its own way.
    static const std::vector<std::string> pieces = {"a", "W", "č", "Ř", "ž", "ů", "1", "0", ".", ",", " ", "[", "°",
                                                    "m2", "x", "Ω", "-", "fi", "\t", "\n", "…"};
    return rc::gen::map(rc::gen::container<std::vector<std::size_t>>(rc::gen::inRange<std::size_t>(0, pieces.size())),
                        [](const std::vector<std::size_t>& chosen) {
                            std::string text;
                            for (std::size_t i : chosen)
                                text += pieces[i];
                            return text;
                        });
}
} // namespace

RC_GTEST_PROP(ShapedText, TextOutDrawsAsDrawTextAtTheAlignedPoint, ())
{
    Placed p;
    p.text = *ReportLikeText();
    p.height = *rc::gen::element(-12, -20, -31, 40);
    p.bold = *rc::gen::arbitrary<bool>();
    p.serif = *rc::gen::arbitrary<bool>();
    p.align = *rc::gen::elementOf(kAlignments);
    p.opaque = *rc::gen::arbitrary<bool>();
    p.printing = *rc::gen::arbitrary<bool>();
    RC_LOG() << p << "\n";
    RC_ASSERT(DrawnOnce(p) == Expected(p));
}

TEST(ShapedText, NamedCasesDrawAsDrawTextTheFirstAndEveryLaterTime)
{
    const Placed cases[] = {
        {"1234.5", -20, false, true, TA_CENTER | TA_TOP, false, true},
        {"Místnost / Ti", -20, true, true, TA_CENTER | TA_TOP, true, true},
        {"[W/m2.K]", -31, false, false, TA_RIGHT | TA_TOP, false, true},
        {"  mezery na krajích  ", -20, false, false, TA_CENTER | TA_BASELINE, true, true},
        {"  mezery na krajích  ", -20, false, false, TA_CENTER | TA_BASELINE, false, false},
        {"tab\tuvnitř", -20, false, false, TA_LEFT | TA_TOP, false, true},
        {"řádek\ndruhý", -20, false, false, TA_LEFT | TA_TOP, false, true},
        {"", -20, false, false, TA_LEFT | TA_TOP, true, true},
    };
    for (const Placed& p : cases)
    {
        CFont font;
        const LOGFONT lf = LogFontOf(p);
        font.CreateFontIndirect(&lf);
        Placed other = p;
        other.bold = !p.bold;
        CFont otherFont;
        const LOGFONT otherLf = LogFontOf(other);
        otherFont.CreateFontIndirect(&otherLf);
        Surface surface(p.printing);
        const QImage expected = Expected(p);
        EXPECT_EQ(Drawn(p, font, surface), expected) << p;
        // Again in the same context after a text of another font: from the kept shaping.
        for (int time = 0; time < 2; ++time)
        {
            surface.Clear();
            EXPECT_EQ(Drawn(other, otherFont, surface), Expected(other)) << other;
            surface.Clear();
            EXPECT_EQ(Drawn(p, font, surface), expected) << p << ", time " << time + 2;
        }
    }
}

TEST(ShapedText, TextsBeyondThoseKeptForAFontStillDrawAsDrawText)
{
    const Placed first{"0", -20, false, false, TA_CENTER | TA_TOP, false, true};
    CFont font;
    const LOGFONT lf = LogFontOf(first);
    font.CreateFontIndirect(&lf);
    Surface surface(true);
    EXPECT_EQ(Drawn(first, font, surface), Expected(first));
    for (int n = 1; n <= 5000; ++n)
    {
        Placed p = first;
        p.text = std::to_string(n);
        surface.Clear();
        const QImage drawn = Drawn(p, font, surface);
        if (n % 997 == 0)
            EXPECT_EQ(drawn, Expected(p)) << p;
    }
    surface.Clear();
    EXPECT_EQ(Drawn(first, font, surface), Expected(first));
}

// The same text measured and drawn in more fonts than are kept, one after another and then
// again from the first: each time in its own font.
TEST(ShapedText, TheSameTextInFontsBeyondThoseKeptDrawsInEachItsOwnFont)
{
    std::vector<Placed> sizes;
    for (int height = -14; sizes.size() < 10; height -= 3)
        sizes.push_back({"Stěna 1.250", height, false, true, TA_CENTER | TA_TOP, false, true});
    std::vector<std::unique_ptr<CFont>> fonts;
    for (const Placed& p : sizes)
    {
        const LOGFONT lf = LogFontOf(p);
        fonts.push_back(std::make_unique<CFont>());
        fonts.back()->CreateFontIndirect(&lf);
    }
    Surface surface(true);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < sizes.size(); ++i)
        {
            surface.Clear();
            EXPECT_EQ(Drawn(sizes[i], *fonts[i], surface), Expected(sizes[i]))
                << sizes[i] << ", round " << round;
        }
}

namespace
{
// A single line drawn into a rectangle as DrawText has always drawn it: placed by the format,
// clipped to the rectangle, its background box filled, then QPainter::drawText.
QImage ExpectedInRect(const Placed& p, UINT format, const QRect& rect)
{
    QImage image = WhitePicture();
    QPainter painter(&image);
    const Measured m(p);
    const double lineHeight = m.ascent + m.descent;
    double left = rect.left(), top = rect.top() + (rect.height() - lineHeight) / 2;
    if (format & DT_CENTER)
        left = rect.left() + (rect.width() - m.width) / 2;
    else if (format & DT_RIGHT)
        left = rect.right() + 1 - m.width;
    painter.setClipRect(rect);
    PaintStraight(painter, p, m, QRectF(left, top, m.width, lineHeight), QPointF(left, top + m.ascent));
    return image;
}
} // namespace

RC_GTEST_PROP(ShapedText, DrawTextDrawsALineAsDrawTextWhereTheFormatPlacesIt, ())
{
    Placed p;
    p.text = *rc::gen::suchThat(ReportLikeText(), [](const std::string& text) {
        return text.find_first_of("\t\n") == std::string::npos;
    });
    p.height = *rc::gen::element(-12, -20, 40);
    p.bold = *rc::gen::arbitrary<bool>();
    p.opaque = *rc::gen::arbitrary<bool>();
    p.printing = *rc::gen::arbitrary<bool>();
    const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | *rc::gen::element(UINT(DT_LEFT), UINT(DT_CENTER), UINT(DT_RIGHT));
    const int left = *rc::gen::inRange(0, 200), width = *rc::gen::inRange(1, kWidth - 200);
    RC_LOG() << p << " format " << format << " left " << left << " width " << width << "\n";
    CFont font;
    const LOGFONT lf = LogFontOf(p);
    font.CreateFontIndirect(&lf);
    Surface surface(p.printing);
    surface.dc.SelectObject(&font);
    surface.dc.SetBkMode(p.opaque ? OPAQUE : TRANSPARENT);
    surface.dc.SetTextColor(RGB(0, 0, 128));
    CRect rect(left, 10, left + width, 70);
    for (int time = 0; time < 2; ++time)
    {
        surface.Clear();
        surface.dc.SetBkColor(RGB(255, 255, 0));
        surface.dc.DrawText(CString(p.text.c_str()), &rect, format);
        RC_ASSERT(surface.Picture() == ExpectedInRect(p, format, QRect(left, 10, width, 60)));
    }
}
