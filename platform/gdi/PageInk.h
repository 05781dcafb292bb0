#pragma once
// Where a printed page has been drawn on so far, as device rectangles that hold every mark made:
// a box in the colour of the paper laid over none of them hides nothing and leaves the page as
// it was, so it need not be drawn. A frame's marks are its sides alone, what it encloses stays
// blank. The marks are kept in bands of the page's height, each in the bands it spans: a
// question looks at the few bands of its box, whatever the number of marks on the page.

#include <QRectF>

#include <vector>

namespace Gdi
{
class PageInk
{
public:
    // A new, blank page.
    void Clear();
    // Something was drawn within these device pixels.
    void Add(const QRectF& marks);
    // The four sides of a frame were drawn, each within reach of its line (device pixels).
    void AddFrame(const QRectF& frame, double reach);
    // Something was drawn where the context cannot tell: nothing on the page counts as blank.
    void AddEverywhere() { m_everywhere = true; }
    // Whether anything drawn on the page so far may lie within the area (device pixels).
    bool Touches(const QRectF& area) const;

    // The height of a band in device pixels.
    static constexpr int kBand = 512;

private:
    struct Mark
    {
        QRectF outside; // holds the marks
        QRectF hole;    // within the outside, left blank; none for a mark that covers it all
    };
    void Add(const Mark& mark);
    // The band of a height on the page: above the page in the first, far below in the last.
    static int BandOf(double y);

    std::vector<std::vector<Mark>> m_bands; // from the top of the page
    bool m_everywhere = false;
};
} // namespace Gdi
