#include "platform/gdi/PageTexts.h"

#include <QPainter>

#include <cmath>

using namespace Gdi;

namespace
{
// A place as the page draws it: in sixty-fourths of a device pixel.
QPointF OnGrid(const QPointF& place)
{
    return {std::round(place.x() * 64) / 64, std::round(place.y() * 64) / 64};
}

// Whether two places read back as one: within the digits the writer cuts from a place on the
// page (a ten-thousandth of a device pixel, two millionths of a millimetre at 1200 dpi).
bool SamePlace(const QPointF& a, const QPointF& b)
{
    constexpr double kCutDigits = 1e-4;
    return std::abs(a.x() - b.x()) <= kCutDigits && std::abs(a.y() - b.y()) <= kCutDigits;
}
} // namespace

double PageTexts::WrittenCut(double step)
{
    // The nine digits are the whole part's and the fraction's together: a whole part of n digits
    // leaves 9 - n to the fraction, none from nine on.
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    double whole = 0;
    const double fraction = std::modf(std::abs(step), &whole);
    if (!(whole < 1e9))
        return std::copysign(whole, step);
    int wholeDigits = 0;
    while (wholeDigits < 9 && whole >= kPowers[wholeDigits])
        ++wholeDigits;
    const long long digits = static_cast<long long>(fraction * 1e9) / static_cast<long long>(kPowers[wholeDigits]);
    return std::copysign(whole + double(digits) / kPowers[9 - wholeDigits], step);
}

QPointF PageTexts::ReadAlone(const QPointF& place) { return {Written(place.x()), Written(-place.y())}; }

bool PageTexts::Takes(const QColor& colour, const QRawFont& font, const QPointF& firstGlyph) const
{
    if (m_runs.empty())
        return true;
    if (colour != m_colour)
        return false;
    const Run& run = m_runs.back();
    if (!(run.font == font))
        return true; // a run of another font is a text item of its own
    const QPointF place = OnGrid(firstGlyph);
    return SamePlace(ReadAfter(run, place), ReadAlone(place));
}

PageTexts::Glyphs::Glyphs(const QGlyphRun& run)
    : font(run.rawFont()), indexes(run.glyphIndexes()), positions(run.positions())
{
    // A step under this between laid-out glyphs stays under a thousand on the page, where
    // each place is rounded to its sixty-fourth.
    constexpr double kShortStep = 999;
    for (qsizetype i = 1; i < positions.size(); ++i)
    {
        const QPointF step = positions[i] - positions[i - 1];
        if (!(std::abs(step.x()) < kShortStep && std::abs(step.y()) < kShortStep))
            shortSteps = false;
    }
}

void PageTexts::Add(const Glyphs& glyphs, const QPointF& offset, const QColor& colour)
{
    m_colour = colour;
    if (m_runs.empty() || !(m_runs.back().font == glyphs.font))
    {
        m_runs.push_back(Run{glyphs.font, {}, {}, {}, {}});
        m_runs.back().glyphs.reserve(kGlyphsOfARow);
        m_runs.back().positions.reserve(kGlyphsOfARow);
    }
    Run& kept = m_runs.back();
    if (glyphs.positions.isEmpty())
        return;
    kept.glyphs += glyphs.indexes;
    const QPointF first = OnGrid(glyphs.positions.front() + offset);
    kept.readBack = kept.positions.isEmpty() ? ReadAlone(first) : ReadAfter(kept, first);
    kept.last = first;
    if (glyphs.shortSteps)
    {
        // Each step of the text is written as it is: the steps add up to the one from its first
        // glyph to its last.
        const QPointF last = OnGrid(glyphs.positions.back() + offset);
        kept.readBack += QPointF(last.x() - first.x(), first.y() - last.y());
        kept.last = last;
    }
    else
        for (qsizetype i = 1; i < glyphs.positions.size(); ++i)
        {
            const QPointF place = OnGrid(glyphs.positions[i] + offset);
            kept.readBack = ReadAfter(kept, place);
            kept.last = place;
        }
    for (const QPointF& position : glyphs.positions)
        kept.positions.push_back(position + offset);
}

void PageTexts::DrawOn(QPainter& painter)
{
    if (m_runs.empty())
        return;
    // The pen is changed only where it would not draw the texts in their colour, so that texts
    // drawn between lines of the same colour leave the lines' pen alone.
    const QPen previous = painter.pen();
    const bool penChanged = previous.style() != Qt::SolidLine || previous.brush().style() != Qt::SolidPattern ||
                            previous.color() != m_colour;
    if (penChanged)
        painter.setPen(m_colour);
    for (const Run& kept : m_runs)
    {
        QGlyphRun run;
        run.setRawFont(kept.font);
        run.setGlyphIndexes(kept.glyphs);
        run.setPositions(kept.positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    if (penChanged)
        painter.setPen(previous);
    m_runs.clear();
}
