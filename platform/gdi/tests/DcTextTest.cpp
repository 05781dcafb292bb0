/*
 * Checks CDC text output on a small Canvas by where ink lands, within a few pixels: alignment to
 * the reference point, background fill, DrawText formats, measuring with DT_CALCRECT, ellipsis and
 * prefixes, LOGFONT height signs, widths in a metric mapping mode at two printer resolutions,
 * escapement, and a new font made after another was deleted. Font builds a LOGFONT and Create
 * turns it into a CFont.
 */
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
LOGFONT Font(int height, const char* face = "Arial", int weight = FW_NORMAL)
{
    LOGFONT lf;
    // A negative height asks for the character height and a positive one for the cell height, as
    // the metrics test checks.
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, face);
    return lf;
}

void Create(CFont& font, const LOGFONT& lf) { font.CreateFontIndirect(&lf); }
} // namespace

TEST(DcText, TextOutAlignsLeftCentreAndRightToThePoint)
{
    CFont font;
    Create(font, Font(-20));
    struct Case
    {
        UINT align;
        // With TA_LEFT the ink starts at x. With TA_RIGHT it ends at x.
        int expectLeft;  // -1: not checked
        int expectRight; // -1: not checked
    };
    for (const Case& k : {Case{TA_LEFT | TA_TOP, 100, -1}, Case{TA_RIGHT | TA_TOP, -1, 100}})
    {
        Canvas c(200, 60);
        c.dc.SelectObject(&font);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextAlign(k.align);
        c.dc.TextOut(100, 10, CString("HH"));
        const QRect ink = c.Ink();
        if (k.expectLeft >= 0)
        {
            EXPECT_NEAR(ink.left(), k.expectLeft, 2);
        }
        if (k.expectRight >= 0)
        {
            // QRect::right() is the last inked column, inclusive, so one is added to compare it
            // with the reference point.
            EXPECT_NEAR(ink.right() + 1, k.expectRight, 2);
        }
    }
    Canvas c(200, 60);
    c.dc.SelectObject(&font);
    c.dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(100, 40, CString("HHHH"));
    const QRect ink = c.Ink();
    EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, 100, 2);
    // "H" has no descender, so the ink's bottom sits on the TA_BASELINE point at y = 40.
    EXPECT_NEAR(ink.bottom() + 1, 40, 1);
}

TEST(DcText, OpaqueBackgroundFillsTheTextCell)
{
    Canvas c(100, 40);
    c.dc.SetBkColor(RGB(255, 255, 0));
    c.dc.TextOut(0, 0, CString("x"));
    // The default background mode is opaque, so the cell around the glyph takes the background
    // colour. Row 1 is checked as a point of the cell that the glyph itself is not drawn on.
    EXPECT_EQ(c.At(0, 1), RGB(255, 255, 0));
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(50, 0, CString("x"));
    // In transparent mode the same point stays white.
    EXPECT_TRUE(c.IsWhite(50, 1));
}

TEST(DcText, DrawTextPlacesSingleLinesByTheFormat)
{
    struct Case
    {
        UINT format;
        bool right;
        bool vcentre;
    };
    for (const Case& k : {Case{DT_LEFT | DT_SINGLELINE, false, false},
                          Case{DT_RIGHT | DT_VCENTER | DT_SINGLELINE, true, true}})
    {
        Canvas c(200, 100);
        c.dc.SetBkMode(TRANSPARENT);
        CRect r(10, 10, 190, 90);
        c.dc.DrawText(CString("II"), &r, k.format);
        const QRect ink = c.Ink();
        ASSERT_FALSE(ink.isEmpty());
        if (k.right)
        {
            EXPECT_NEAR(ink.right() + 1, 190, 3);
        }
        else
        {
            EXPECT_NEAR(ink.left(), 10, 3);
        }
        if (k.vcentre)
        {
            // With DT_VCENTER, the ink's middle lies near the rectangle's middle, (10 + 90) / 2 =
            // 50.
            EXPECT_NEAR((ink.top() + ink.bottom()) / 2.0, 50, 4);
        }
        else
        {
            // Without DT_VCENTER the text sits at the rectangle's top, so its ink starts well
            // above the middle.
            EXPECT_LT(ink.top(), 25);
        }
    }
}

TEST(DcText, CalcRectMeasuresWrappedLinesWithoutDrawing)
{
    Canvas c(200, 200);
    CRect one(0, 0, 1000, 0);
    const int h1 = c.dc.DrawText(CString("alpha beta"), &one, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(one.Width(), c.dc.GetTextExtent(CString("alpha beta")).cx);
    EXPECT_EQ(one.Height(), h1);
    // Two units wider than "alpha beta" holds those two words but not "gamma", so the word break
    // gives exactly two lines.
    CRect wrapped(0, 0, c.dc.GetTextExtent(CString("alpha beta")).cx + 2, 0);
    const int h2 = c.dc.DrawText(CString("alpha beta gamma"), &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h2, 2 * h1);
    EXPECT_EQ(wrapped.Height(), h2);
    // DT_CALCRECT only measures: nothing is drawn.
    EXPECT_TRUE(c.Ink().isEmpty());
    CRect lines(0, 0, 100, 0);
    // Each newline starts a line, so three one-letter lines are three line heights high.
    EXPECT_EQ(c.dc.DrawText(CString("a\nb\nc"), &lines, DT_CALCRECT), 3 * h1);
}

TEST(DcText, EndEllipsisAndPrefixes)
{
    Canvas c(300, 40);
    c.dc.SetBkMode(TRANSPARENT);
    const int full = c.dc.GetTextExtent(CString("a very long text that does not fit")).cx;
    CRect r(0, 0, full / 3, 20);
    c.dc.DrawText(CString("a very long text that does not fit"), &r, DT_END_ELLIPSIS | DT_SINGLELINE);
    // With the rectangle a third of the text's width, the ellipsis keeps the ink inside it.
    EXPECT_LE(c.Ink().right(), full / 3);

    CRect measure(0, 0, 300, 0);
    c.dc.DrawText(CString("&Save"), &measure, DT_CALCRECT | DT_SINGLELINE);
    // A '&' marks a prefix and is not measured, so "&Save" measures as "Save". With DT_NOPREFIX it
    // is measured as an ordinary character.
    EXPECT_EQ(measure.Width(), c.dc.GetTextExtent(CString("Save")).cx);
    CRect literal(0, 0, 300, 0);
    c.dc.DrawText(CString("&Save"), &literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(literal.Width(), c.dc.GetTextExtent(CString("&Save")).cx);
}

TEST(DcText, MetricsFollowTheLogFontHeightConvention)
{
    Canvas c(10, 10);
    CFont cell, character;
    Create(cell, Font(40, "Times New Roman"));
    Create(character, Font(-40, "Times New Roman"));
    TEXTMETRIC tm;
    c.dc.SelectObject(&cell);
    c.dc.GetTextMetrics(&tm);
    // A positive height is the cell height, tmHeight.
    EXPECT_NEAR(tm.tmHeight, 40, 1);
    c.dc.SelectObject(&character);
    c.dc.GetTextMetrics(&tm);
    // A negative height is the character height, the cell less internal leading.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 40, 1);
    // The cell is taller than the character height, so this font's internal leading is not zero.
    EXPECT_GT(tm.tmHeight, 42);
}

TEST(DcText, PrinterWidthsScaleWithTheLogicalUnit)
{
    // The same MM_LOMETRIC text measures the same in tenths of a millimetre at 300 and 1200 dpi.
    auto measure = [](int dotsPerMetre) {
        QImage page(100, 100, QImage::Format_RGB32);
        page.setDotsPerMeterX(dotsPerMetre);
        page.setDotsPerMeterY(dotsPerMetre);
        CDC dc;
        dc.CreateForDevice(&page, true);
        // In MM_LOMETRIC one logical unit is a tenth of a millimetre, whatever the device's
        // resolution.
        dc.SetMapMode(MM_LOMETRIC);
        CFont font;
        Create(font, Font(50, "Times New Roman", FW_BOLD));
        dc.SelectObject(&font);
        return dc.GetTextExtent(CString("Výsledky výpočtu tepelných ztrát"));
    };
    const CSize low = measure(11811);
    const CSize high = measure(47244);
    // Rounding at the two resolutions may differ by up to 1% plus two units.
    EXPECT_NEAR(low.cx, high.cx, high.cx / 100 + 2);
    // A cell height of 50 tenths is 5 mm, so the extent's height stays near 50.
    EXPECT_NEAR(high.cy, 50, 2);
}

TEST(DcText, EscapementTurnsTheText)
{
    LOGFONT lf = Font(-16);
    // Escapement is in tenths of a degree, so 900 turns the text a quarter turn.
    lf.lfEscapement = 900;
    CFont vertical;
    vertical.CreateFontIndirect(&lf);
    Canvas c(60, 200);
    c.dc.SelectObject(&vertical);
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.TextOut(10, 150, CString("HHHHHH"));
    const QRect ink = c.Ink();
    // The turned text runs upward from its start point, so the ink is taller than wide and ends at
    // or above y = 150.
    EXPECT_GT(ink.height(), ink.width());
    EXPECT_LE(ink.bottom(), 150);
}

// A context that drew with a font, then with another while the first was deleted and a new one
// made (often at the very address of the deleted one), measures and draws with the new font.
TEST(DcText, AFontMadeAfterAnotherWasDeletedIsItsOwnFont)
{
    Canvas c(400, 120);
    // Repeating the round makes it more likely that a freed font's address is used again.
    for (int round = 0; round < 20; ++round)
    {
        {
            // The small font is measured and then deleted when this scope ends.
            CFont small;
            Create(small, Font(-10));
            CFont* old = c.dc.SelectObject(&small);
            c.dc.GetTextExtent(CString("HHHH"));
            c.dc.SelectObject(old);
        }
        CFont large;
        Create(large, Font(-40));
        CFont* old = c.dc.SelectObject(&large);
        const CSize extent = c.dc.GetTextExtent(CString("HHHH"));
        c.dc.SelectObject(old);
        // A fresh context that has never seen the deleted font gives the expected extent of the
        // large font.
        Canvas fresh(400, 120);
        fresh.dc.SelectObject(&large);
        EXPECT_EQ(extent.cy, fresh.dc.GetTextExtent(CString("HHHH")).cy) << "round " << round;
        EXPECT_EQ(extent.cx, fresh.dc.GetTextExtent(CString("HHHH")).cx) << "round " << round;
    }
}
