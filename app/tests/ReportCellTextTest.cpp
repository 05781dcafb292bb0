// A report's table text is drawn without a background box where it keeps clear of its cell's
// frame, and over its box where it reaches the frame, whose lines the box then hides beneath the
// text. Drawn on a grey sheet, a box shows as white.
#include "app/ReportDrawing.h"
#include "platform/gdi/CDC.h"
#include "testing/UiTest.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr int kDotsPerMetre = 23622; // 600 dpi: a tenth of a millimetre is 2.36 pixels
const QColor kSheet(200, 200, 200);

struct Sheet
{
    QImage page{1600, 400, QImage::Format_RGB32};
    CDC dc;
    CFont font;

    Sheet()
    {
        page.setDotsPerMeterX(kDotsPerMetre);
        page.setDotsPerMeterY(kDotsPerMetre);
        page.fill(kSheet);
        dc.CreateForDevice(&page, true);
        dc.SetMapMode(MM_LOMETRIC);
        LOGFONT lf;
        lf.lfHeight = 40;
        std::strcpy(lf.lfFaceName, "Times New Roman");
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
    }
    // Pixels of the page in this colour.
    int Count(QColor colour) const
    {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                count += page.pixelColor(x, y) == colour;
        return count;
    }
    // The frame's left line between the row's top and bottom: pixels that are not black.
    int GapsInLine(int x, int top, int bottom)
    {
        const CPoint from = Device(x, top), to = Device(x, bottom);
        int gaps = 0;
        for (int y = from.y + 2; y < to.y - 2; ++y)
            gaps += page.pixelColor(from.x, y) != QColor(Qt::black);
        return gaps;
    }
    CPoint Device(int x, int y)
    {
        CPoint point(x, y);
        dc.LPtoDP(&point);
        return point;
    }
};
} // namespace

TEST(ReportCellText, ABoxOnlyWhereTheTextReachesItsCellsFrame)
{
    UiTest::EnsureApplication();
    const struct
    {
        const char* name;
        const char* text;
        int cellWidth;   // tenths of a millimetre
        bool box;        // drawn over a box, which hides the frame beneath it
    } cases[] = {
        {"a number well inside its cell", "5000", 240, false},
        {"a name with its temperature", "Obývací pokoj / 20", 360, false},
        {"a number wider than its cell", "123456789012", 120, true},
        {"a text as wide as its cell", "5000", 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sheet sheet;
        const int width = c.cellWidth > 0 ? c.cellWidth : sheet.dc.GetTextExtent(CString(c.text)).cx;
        const ReportCell cell{100, -20, 100 + width, -80};
        // The frame drawn as the reports draw it, then the text centred in the cell.
        sheet.dc.SelectStockObject(NULL_BRUSH);
        sheet.dc.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
        sheet.dc.SetBkMode(OPAQUE);
        DrawCellText(&sheet.dc, cell, (cell.left + cell.right) / 2, cell.top - 5, CString(c.text), TA_CENTER);
        EXPECT_EQ(sheet.Count(Qt::white) > 0, c.box);
        EXPECT_EQ(sheet.GapsInLine(cell.left, cell.top, cell.bottom) > 0, c.box);
        EXPECT_EQ(sheet.dc.GetBkMode(), OPAQUE) << "the context's mode is given back";
    }
}
