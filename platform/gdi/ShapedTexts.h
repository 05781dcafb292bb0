#pragma once
// The texts a printing context measured and drew, each shaped once for its font: its advance,
// which places it by the text alignment, and its laid-out glyphs, which draw it. A report draws
// the same few texts (numbers, units, headings) thousands of times; each is measured and shaped
// the first time only. A text is drawn exactly as QPainter::drawText draws it at the same
// baseline.

#include "platform/gdi/PageTexts.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace Gdi
{
class ShapedTexts
{
public:
    class Text
    {
    public:
        Text(const QFont& font, const QString& text);
        // The advance as QFontMetricsF measures the text in its font (measured when first asked).
        double Advance();
        // Draws the text in the painter's pen with its baseline starting at origin.
        void Draw(QPainter& painter, const QPointF& origin);
        // Adds the text's glyphs, with its baseline starting at origin, to the texts of the
        // painter's page in this colour (drawing the texts kept before where it cannot join
        // them); false, adding nothing, for a text that only Draw draws as it should.
        bool AddTo(PageTexts& texts, QPainter& painter, const QPointF& origin, const QColor& colour);
        // The rectangle that holds the text's glyphs drawn with their baseline starting at
        // origin; invalid for a text that only Draw draws (its glyphs are not known here).
        QRectF Marks(QPainter& painter, const QPointF& origin);
        bool Is(const QFont& font, const QString& text) const { return m_text == text && m_font == font; }

    private:
        void LayOut(QPainter& painter);

        QFont m_font;
        QString m_text;
        double m_advance = -1;
        // Laid out when first drawn, for the resolution it was drawn at; none for a text that
        // only QPainter::drawText draws as it should (control characters, decorated fonts).
        std::unique_ptr<QTextLayout> m_layout;
        int m_dpi = 0;
        // The glyphs of the laid-out line, from the line's top left corner; none where a run
        // goes right to left.
        std::vector<PageTexts::Glyphs> m_glyphs;
        double m_ascent = 0;
        QRectF m_marks; // of the glyphs, from the line's top left corner
    };

    // The text in this font, kept from its first use.
    Text& Of(const QFont& font, const QString& text);

    // How many texts of one font are kept before they are let go.
    static constexpr std::size_t kTextsPerFont = 4096;
    // How many fonts are kept.
    static constexpr std::size_t kFonts = 8;

private:
    struct FontTexts
    {
        QFont font;
        std::unordered_map<QString, std::unique_ptr<Text>> texts;
    };
    FontTexts& TextsOf(const QFont& font);

    std::vector<std::unique_ptr<FontTexts>> m_fonts; // the last used first
    // The text given last: a text is measured and then drawn, asked for twice in a row.
    Text* m_last = nullptr;
};
} // namespace Gdi
