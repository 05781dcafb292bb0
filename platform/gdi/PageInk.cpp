#include "platform/gdi/PageInk.h"

#include <algorithm>
#include <cmath>

using namespace Gdi;

namespace
{
// Bands kept at most: a page of 1200 dpi is some 28 bands high; what lies lower shares the last.
constexpr int kLastBand = 4095;

bool IsFinite(const QRectF& r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

// Overlap with the edges included: a mark of no width (a line) still counts.
bool Meet(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Whether the area lies within the hole, clear of its edges.
bool Within(const QRectF& area, const QRectF& hole)
{
    return area.left() > hole.left() && area.right() < hole.right() && area.top() > hole.top() &&
           area.bottom() < hole.bottom();
}
} // namespace

int PageInk::BandOf(double y)
{
    if (!(y > 0))
        return 0;
    return int(std::min(std::floor(y / kBand), double(kLastBand)));
}

void PageInk::Clear()
{
    for (std::vector<Mark>& band : m_bands)
        band.clear();
    m_everywhere = false;
}

void PageInk::Add(const QRectF& marks) { Add(Mark{marks.normalized(), QRectF()}); }

void PageInk::AddFrame(const QRectF& frame, double reach)
{
    const QRectF sides = frame.normalized();
    const QRectF hole = sides.adjusted(reach, reach, -reach, -reach);
    Add(Mark{sides.adjusted(-reach, -reach, reach, reach), hole.isValid() ? hole : QRectF()});
}

void PageInk::Add(const Mark& mark)
{
    if (!IsFinite(mark.outside) || !IsFinite(mark.hole))
    {
        m_everywhere = true;
        return;
    }
    const int last = BandOf(mark.outside.bottom());
    if (int(m_bands.size()) <= last)
        m_bands.resize(size_t(last) + 1);
    for (int band = BandOf(mark.outside.top()); band <= last; ++band)
        m_bands[size_t(band)].push_back(mark);
}

bool PageInk::Touches(const QRectF& area) const
{
    const QRectF r = area.normalized();
    if (m_everywhere || !IsFinite(r))
        return true;
    const int last = std::min(BandOf(r.bottom()), int(m_bands.size()) - 1);
    for (int band = BandOf(r.top()); band <= last; ++band)
        for (const Mark& mark : m_bands[size_t(band)])
            if (Meet(mark.outside, r) && !(mark.hole.isValid() && Within(r, mark.hole)))
                return true;
    return false;
}
