#pragma once
// The upright texts a printing context placed on its PDF page since its last other drawing, kept
// as glyphs at their places on the page and drawn together: one text item for the glyphs of one
// font and colour instead of one for every text. A row of a report's table is a run of texts
// between the lines of its cells; the page gets each row's texts as one piece of text.
//
// A PDF page places each glyph of a text item by its step from the glyph before, and the first
// by its step from the corner; the writer writes each step with nine digits, so a step of a
// thousand device pixels or more loses the last digits of its fraction. A text joins the kept
// ones only where the steps that lead to its first glyph read back to the place its own text
// item would give it, within those cut digits (a ten-thousandth of a device pixel): the cuts
// of a row's steps never add up, and each glyph stands where it stood when every text was its
// own, to a few millionths of a millimetre.

#include <QColor>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QVector>

#include <cmath>
#include <vector>

class QPainter;

namespace Gdi
{
class PageTexts
{
public:
    // The glyphs of one font of a laid-out text, from the line's top left corner.
    struct Glyphs
    {
        explicit Glyphs(const QGlyphRun& run);

        QRawFont font;
        QVector<quint32> indexes;
        QVector<QPointF> positions;
        // Whether each glyph stands less than a thousand device pixels from the one before: the
        // steps between them are then written as they are.
        bool shortSteps = true;
    };

    // Whether a text in this colour and font whose first glyph stands at this place joins the
    // kept ones (none kept, or kept in this colour with the glyph read back at its own place).
    bool Takes(const QColor& colour, const QRawFont& font, const QPointF& firstGlyph) const;
    // Keeps the glyphs, moved by offset, to be drawn in this colour.
    void Add(const Glyphs& glyphs, const QPointF& offset, const QColor& colour);
    // Draws the kept glyphs in their colour, the painter's pen left as it was, and lets them go.
    void DrawOn(QPainter& painter);
    bool IsEmpty() const { return m_runs.empty(); }

    // The number a PDF page reads back for a step the writer wrote: nine digits, the fraction
    // cut after the whole part's digits. A step of whole sixty-fourths under a thousand (the
    // steps between glyphs of a text) has at most six digits in its fraction and is written as
    // it is.
    static double Written(double step)
    {
        const double sixtyFourths = step * 64;
        if (std::abs(step) < 1000 && sixtyFourths == double(static_cast<long long>(sixtyFourths)))
            return step;
        return WrittenCut(step);
    }

private:
    static double WrittenCut(double step);

    struct Run
    {
        QRawFont font;
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
        QPointF last;     // the last glyph's place, in the sixty-fourths the page is drawn in
        QPointF readBack; // where the page reads the last glyph, as the sum of written steps
    };
    // Where the page reads a glyph at place written as the first of its own text item.
    static QPointF ReadAlone(const QPointF& place);
    // Where the page reads a glyph at place written as the next of the run.
    static QPointF ReadAfter(const Run& run, const QPointF& place)
    {
        return run.readBack + QPointF(Written(place.x() - run.last.x()), Written(run.last.y() - place.y()));
    }
    // Room made for a run's glyphs at its start: a row of a report's table holds some dozens.
    static constexpr qsizetype kGlyphsOfARow = 64;

    std::vector<Run> m_runs; // in the order drawn; a run goes on while its font does
    QColor m_colour;
};
} // namespace Gdi
