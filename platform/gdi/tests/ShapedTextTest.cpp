// Texts drawn by TextOut are shaped once and drawn again from that shaping: the pixels must be
// those of QPainter::drawText at the point the alignment gives, whatever the text, font,
// alignment and background, the first time and every later time.
#include "Canvas.h"

#include "platform/gdi/FontMapping.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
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
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "\"" << p.text << "\" height " << p.height << (p.bold ? " bold" : "") << (p.serif ? " serif" : "")
               << " align " << p.align << (p.opaque ? " opaque" : " transparent");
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
        : font(Gdi::FontFromLogFont(LogFontOf(p))), text(QString::fromStdString(p.text))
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
    painter.translate(kX, kY);
    PaintStraight(painter, p, m, QRectF(dx, baseline - m.ascent, m.width, m.ascent + m.descent), QPointF(dx, baseline));
    return image;
}

// The text drawn by TextOut in the device context, drawn times times at the same place.
QImage Drawn(const Placed& p, CFont& font, Canvas& canvas)
{
    canvas.dc.SelectObject(&font);
    canvas.dc.SetTextAlign(p.align);
    canvas.dc.SetBkMode(p.opaque ? OPAQUE : TRANSPARENT);
    canvas.dc.SetBkColor(RGB(255, 255, 0));
    canvas.dc.SetTextColor(RGB(0, 0, 128));
    canvas.dc.TextOut(kX, kY, CString(p.text.c_str()));
    return canvas.bitmap.Image().convertToFormat(QImage::Format_RGB32);
}

QImage DrawnOnce(const Placed& p)
{
    CFont font;
    const LOGFONT lf = LogFontOf(p);
    font.CreateFontIndirect(&lf);
    Canvas canvas(kWidth, kHeight);
    return Drawn(p, font, canvas);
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
    RC_LOG() << p << "\n";
    RC_ASSERT(DrawnOnce(p) == Expected(p));
}

TEST(ShapedText, NamedCasesDrawAsDrawTextTheFirstAndEveryLaterTime)
{
    const Placed cases[] = {
        {"1234.5", -20, false, true, TA_CENTER | TA_TOP, false},
        {"Místnost / Ti", -20, true, true, TA_CENTER | TA_TOP, true},
        {"[W/m2.K]", -31, false, false, TA_RIGHT | TA_TOP, false},
        {"  mezery na krajích  ", -20, false, false, TA_CENTER | TA_BASELINE, true},
        {"tab\tuvnitř", -20, false, false, TA_LEFT | TA_TOP, false},
        {"řádek\ndruhý", -20, false, false, TA_LEFT | TA_TOP, false},
        {"", -20, false, false, TA_LEFT | TA_TOP, true},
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
        Canvas canvas(kWidth, kHeight);
        const QImage expected = Expected(p);
        EXPECT_EQ(Drawn(p, font, canvas), expected) << p;
        // Again in the same context after a text of another font: from the kept shaping.
        for (int time = 0; time < 2; ++time)
        {
            canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
            EXPECT_EQ(Drawn(other, otherFont, canvas), Expected(other)) << other;
            canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
            EXPECT_EQ(Drawn(p, font, canvas), expected) << p << ", time " << time + 2;
        }
    }
}

TEST(ShapedText, TextsBeyondThoseKeptForAFontStillDrawAsDrawText)
{
    const Placed first{"0", -20, false, false, TA_CENTER | TA_TOP, false};
    CFont font;
    const LOGFONT lf = LogFontOf(first);
    font.CreateFontIndirect(&lf);
    Canvas canvas(kWidth, kHeight);
    EXPECT_EQ(Drawn(first, font, canvas), Expected(first));
    for (int n = 1; n <= 5000; ++n)
    {
        Placed p = first;
        p.text = std::to_string(n);
        canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        const QImage drawn = Drawn(p, font, canvas);
        if (n % 997 == 0)
            EXPECT_EQ(drawn, Expected(p)) << p;
    }
    canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    EXPECT_EQ(Drawn(first, font, canvas), Expected(first));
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
    const UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | *rc::gen::element(UINT(DT_LEFT), UINT(DT_CENTER), UINT(DT_RIGHT));
    const int left = *rc::gen::inRange(0, 200), width = *rc::gen::inRange(1, kWidth - 200);
    RC_LOG() << p << " format " << format << " left " << left << " width " << width << "\n";
    CFont font;
    const LOGFONT lf = LogFontOf(p);
    font.CreateFontIndirect(&lf);
    Canvas canvas(kWidth, kHeight);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(p.opaque ? OPAQUE : TRANSPARENT);
    canvas.dc.SetTextColor(RGB(0, 0, 128));
    CRect rect(left, 10, left + width, 70);
    for (int time = 0; time < 2; ++time)
    {
        canvas.dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        canvas.dc.SetBkColor(RGB(255, 255, 0));
        canvas.dc.DrawText(CString(p.text.c_str()), &rect, format);
        RC_ASSERT(canvas.bitmap.Image().convertToFormat(QImage::Format_RGB32) ==
                  ExpectedInRect(p, format, QRect(left, 10, width, 60)));
    }
}
