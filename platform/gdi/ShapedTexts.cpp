/*
 * Caches how texts are measured and shaped for each font so that a report can measure and draw
 * them many times. Of finds a Text through the last-used shortcut, then the font list, then the
 * font's map. Each Text measures its advance when first asked and lays itself out again whenever
 * the painter's device resolution changes. Draw falls back to QPainter::drawText for texts that a
 * one-line layout would not draw the same way. AddTo and Marks return false or an invalid
 * rectangle for those texts, and also for texts with a right-to-left run.
 */
#include "platform/gdi/ShapedTexts.h"

#include "platform/gdi/PageTexts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

using namespace Gdi;

namespace
{
// A text that a one-line layout draws glyph for glyph as QPainter::drawText does: no control
// character, tab or line separator, in a font without underline, overline or strike-out lines.
bool LaysOutAsDrawn(const QFont& font, const QString& text)
{
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}
} // namespace

ShapedTexts::Text::Text(const QFont& font, const QString& text) : m_font(font), m_text(text) {}

double ShapedTexts::Text::Advance()
{
    // A negative advance marks one not measured yet.
    if (m_advance < 0)
        m_advance = QFontMetricsF(m_font).horizontalAdvance(m_text);
    return m_advance;
}

void ShapedTexts::Text::LayOut(QPainter& painter)
{
    // The resolution is recorded before any early return, so a text that falls back to drawText is
    // not laid out again at the same resolution.
    m_dpi = painter.device()->logicalDpiY();
    m_layout.reset();
    m_glyphs.clear();
    m_marks = QRectF();
    if (!LaysOutAsDrawn(m_font, m_text))
        return;
    // The font as the painter resolves it for its device's resolution, as drawText draws.
    const QFont previous = painter.font();
    painter.setFont(m_font);
    m_layout = std::make_unique<QTextLayout>(m_text, painter.font());
    painter.setFont(previous);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    m_layout->endLayout();
    if (m_layout->lineCount() != 1)
        return;
    const QTextLine laidOut = m_layout->lineAt(0);
    m_ascent = laidOut.ascent();
    const QList<QGlyphRun> runs = laidOut.glyphRuns();
    // A right-to-left run leaves the glyph list empty, but the layout is kept, so Draw still draws
    // the line through it.
    if (std::any_of(runs.begin(), runs.end(),
                    [](const QGlyphRun& run) { return run.flags().testFlag(QGlyphRun::RightToLeft); }))
        return;
    for (const QGlyphRun& run : runs)
        m_glyphs.emplace_back(run);
    for (const PageTexts::Glyphs& run : m_glyphs)
        for (qsizetype i = 0; i < run.indexes.size() && i < run.positions.size(); ++i)
            m_marks = m_marks.united(run.font.boundingRect(run.indexes[i]).translated(run.positions[i]));
}

QRectF ShapedTexts::Text::Marks(QPainter& painter, const QPointF& origin)
{
    // An empty text marks nothing and gives a zero-size rectangle at origin.
    if (m_text.isEmpty())
        return QRectF(origin, QSizeF(0, 0));
    if (m_dpi != painter.device()->logicalDpiY())
        LayOut(painter);
    if (m_glyphs.empty())
        return QRectF();
    // Glyph positions count from the line's top, so the rectangle is moved up by the ascent. With
    // origin (100, 50) and ascent 12, it is shifted by (100, 38).
    return m_marks.translated(origin.x(), origin.y() - m_ascent);
}

bool ShapedTexts::Text::AddTo(PageTexts& texts, QPainter& painter, const QPointF& origin, const QColor& colour)
{
    if (m_text.isEmpty())
        return true;
    if (m_dpi != painter.device()->logicalDpiY())
        LayOut(painter);
    if (m_glyphs.empty() || m_glyphs.front().positions.isEmpty())
        return false;
    const QPointF lineTop(origin.x(), origin.y() - m_ascent);
    const PageTexts::Glyphs& first = m_glyphs.front();
    // When the kept texts cannot take this colour, font and first glyph position, the texts kept
    // so far are drawn first so that they are not joined with this one.
    if (!texts.Takes(colour, first.font, lineTop + first.positions.front()))
        texts.DrawOn(painter);
    for (const PageTexts::Glyphs& run : m_glyphs)
        texts.Add(run, lineTop, colour);
    return true;
}

void ShapedTexts::Text::Draw(QPainter& painter, const QPointF& origin)
{
    if (m_text.isEmpty())
        return;
    if (m_dpi != painter.device()->logicalDpiY())
        LayOut(painter);
    // No layout, or a layout that did not come out as one line, means drawText draws the text in
    // its own font, and the painter's font is then restored.
    if (!m_layout || m_layout->lineCount() != 1)
    {
        const QFont previous = painter.font();
        painter.setFont(m_font);
        painter.drawText(origin, m_text);
        painter.setFont(previous);
        return;
    }
    // With no pen, the layout path draws nothing.
    if (painter.pen().style() == Qt::NoPen)
        return;
    const QTextLine line = m_layout->lineAt(0);
    // QTextLine::draw takes the line's top-left corner, so the baseline origin is moved up by the
    // line's ascent.
    line.draw(&painter, QPointF(origin.x(), origin.y() - line.ascent()));
}

ShapedTexts::FontTexts& ShapedTexts::TextsOf(const QFont& font)
{
    const auto found = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f->font == font; });
    // The found font is rotated to the front, keeping the list in most-recently-used order. Only
    // the unique_ptrs move, so Text pointers such as m_last stay valid.
    if (found != m_fonts.end())
        std::rotate(m_fonts.begin(), found, found + 1);
    else
    {
        if (m_fonts.size() == kFonts)
        {
            // The least recently used font is dropped. m_last may point into it, so it is cleared.
            m_fonts.pop_back();
            m_last = nullptr;
        }
        m_fonts.insert(m_fonts.begin(), std::make_unique<FontTexts>(FontTexts{font, {}}));
    }
    return *m_fonts.front();
}

ShapedTexts::Text& ShapedTexts::Of(const QFont& font, const QString& text)
{
    // A text is usually measured and then drawn, so a repeat of the last request skips both
    // lookups.
    if (m_last && m_last->Is(font, text))
        return *m_last;
    FontTexts& texts = TextsOf(font);
    const auto found = texts.texts.find(text);
    if (found != texts.texts.end())
        return *(m_last = found->second.get());
    // At kTextsPerFont texts, all of the font's texts are dropped at once. m_last is set again
    // just below, so it does not keep pointing at a dropped text.
    if (texts.texts.size() >= kTextsPerFont)
        texts.texts.clear();
    m_last = texts.texts.emplace(text, std::make_unique<Text>(font, text)).first->second.get();
    return *m_last;
}
