// Text output and measurement of CDC.

#include "platform/gdi/CDC.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/ShapedTexts.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Gdi;

namespace
{
QString Decode(LPCTSTR text, int byteCount)
{
    if (!text)
        return {};
    const int n = byteCount < 0 ? int(std::strlen(text)) : byteCount;
    return QString::fromUtf8(text, n);
}

struct TextLine
{
    QString text;
    int underline = -1; // index of the character that a '&' prefix marks
};

// Removes the '&' prefixes: "&&" stands for '&', "&x" underlines x.
TextLine StripPrefixes(const QString& text)
{
    TextLine line;
    for (int i = 0; i < text.size(); ++i)
    {
        if (text[i] == u'&' && i + 1 < text.size())
        {
            ++i;
            if (text[i] != u'&' && line.underline < 0)
                line.underline = int(line.text.size());
        }
        else if (text[i] == u'&')
            continue;
        line.text += text[i];
    }
    return line;
}

QString ExpandTabs(const QString& text)
{
    QString out;
    for (QChar c : text)
    {
        if (c == u'\t')
            out += QString(8 - out.size() % 8, u' ');
        else
            out += c;
    }
    return out;
}

// Greedy breaking at blanks; a word wider than the width keeps a line of its own.
std::vector<QString> WrapLine(const QString& text, double width, const QFontMetricsF& fm)
{
    std::vector<QString> lines;
    QString current;
    const QStringList words = text.split(u' ');
    for (int i = 0; i < words.size(); ++i)
    {
        const QString candidate = current.isEmpty() && i == 0 ? words[i] : current + u' ' + words[i];
        if (!current.isEmpty() && fm.horizontalAdvance(candidate) > width)
        {
            lines.push_back(current);
            current = words[i];
        }
        else
            current = candidate;
    }
    lines.push_back(current);
    return lines;
}

QString WithEndEllipsis(const QString& text, double width, const QFontMetricsF& fm)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // The longest beginning that fits with the dots, found by halving: a long text is measured
    // a few times instead of once for every character cut.
    qsizetype fits = 0, tooLong = text.size();
    while (tooLong - fits > 1)
    {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (fm.horizontalAdvance(text.left(middle) + dots) > width)
            tooLong = middle;
        else
            fits = middle;
    }
    return text.left(fits) + dots;
}

std::vector<TextLine> LayoutLines(const QString& text, UINT format, double width, const QFontMetricsF& fm)
{
    QString source = text;
    if (format & DT_EXPANDTABS)
        source = ExpandTabs(source);
    QStringList paragraphs;
    if (format & DT_SINGLELINE)
    {
        source.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        source.replace(u'\n', u' ').replace(u'\r', u' ');
        paragraphs << source;
    }
    else
    {
        source.remove(u'\r');
        paragraphs = source.split(u'\n');
    }
    std::vector<TextLine> lines;
    for (const QString& paragraph : paragraphs)
    {
        const TextLine stripped = (format & DT_NOPREFIX) ? TextLine{paragraph, -1} : StripPrefixes(paragraph);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
        {
            int offset = 0;
            for (const QString& piece : WrapLine(stripped.text, width, fm))
            {
                TextLine line{piece.trimmed(), -1};
                const int start = int(stripped.text.indexOf(line.text, offset));
                if (stripped.underline >= start && stripped.underline < start + line.text.size())
                    line.underline = stripped.underline - start;
                offset = start + int(line.text.size());
                lines.push_back(line);
            }
        }
        else
            lines.push_back(stripped);
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (TextLine& line : lines)
        {
            const QString shortened = WithEndEllipsis(line.text, width, fm);
            if (shortened != line.text)
            {
                line.text = shortened;
                if (line.underline >= shortened.size() - 3)
                    line.underline = -1;
            }
        }
    return lines;
}

double EscapementDegrees(const DcState& s) { return s.a.font->font.lfEscapement / 10.0; }

// The text as the context keeps it shaped: a printing context draws the same texts page after
// page. A screen's or bitmap's texts are measured and drawn afresh (none: a paint draws each
// text once, and keeping it would cost more than it saves).
ShapedTexts::Text* KeptShaping(DcState& s, const QFont& font, const QString& text)
{
    return s.printing ? &s.Shaped().Of(font, text) : nullptr;
}

// Draws a line of text from the start of its baseline: from its kept shaping where it has one,
// else in the painter's font.
void DrawLine(QPainter& p, ShapedTexts::Text* kept, const QString& text, const QPointF& baseline)
{
    if (kept)
        kept->Draw(p, baseline);
    else
        p.drawText(baseline, text);
}
} // namespace

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.ByteLength()); }

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int byteCount)
{
    DcState* s = UsableState(m_hDC);
    if (!s)
        return FALSE;
    const QFont& font = s->CurrentFont();
    const QString str = Decode(text, byteCount);
    ShapedTexts::Text* kept = KeptShaping(*s, font, str);
    const double width = kept ? kept->Advance() : QFontMetricsF(font).horizontalAdvance(str);
    const double ascent = s->CurrentAscent();
    const double descent = s->CurrentDescent();
    const QPointF at = s->ToDevice(x, y);

    const UINT align = s->a.textAlign;
    double dx = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (align & TA_RIGHT)
        dx = -width;
    double baseline = ascent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -descent;

    const QRectF box(dx, baseline - ascent, width, ascent + descent);
    const QRect touched = box.translated(at).toAlignedRect().adjusted(-int(width), -int(width), int(width), int(width));
    const double angle = EscapementDegrees(*s);
    // An upright text's background box in the paper's white over a part of a printed page that
    // nothing has been drawn on yet would leave the page as it is: the text is drawn without it,
    // placed on the page as a text without a box is.
    const bool boxed = s->a.bkMode == OPAQUE && !(angle == 0 && s->HidesNothing(box.translated(at), ToQColor(s->a.bkColour)));
    const QColor colour = ToQColor(s->a.textColour);
    const bool onPage = s->printing && angle == 0 && !boxed;
    // A text placed on the page joins the page's texts not drawn yet, drawn with them in one
    // piece before anything else is drawn.
    const bool joining = onPage && kept && s->joinsPageTexts;
    QPainter* p = s->Begin(touched, joining, DcState::Marks::AddedByDrawing);
    if (!p)
        return TRUE;
    // The page is marked by the glyphs (where they are not known, by all the text may touch) and
    // by a box of another colour than the paper's; a white box leaves only white where it lies.
    if (boxed && ToQColor(s->a.bkColour) != QColor(Qt::white))
        s->AddMarks(box.translated(at));
    const QRectF glyphs = angle == 0 && kept ? kept->Marks(*p, at + QPointF(dx, baseline)) : QRectF();
    s->AddMarks(glyphs.isValid() ? glyphs : QRectF(touched));
    if (joining && kept->AddTo(s->pageTexts, *p, at + QPointF(dx, baseline), colour))
        return TRUE;
    s->DrawPageTexts();
    // A printed upright text without a background box (the bulk of a report's texts and
    // headings) is placed on the page directly: a translation of the painter for each would be
    // written into the page with it. Its glyphs then stand within a hundredth of a device pixel
    // of where the translation put them, which a renderer may round to its neighbouring
    // fraction of a pixel. Everywhere else the painter is moved to the point as ever: on a
    // screen or bitmap, whose pixels depend on it, and for a text over its box, whose glyphs keep
    // their places in the box exactly.
    // An upright text moves the painter there and back, and changes its pen and font only where
    // they would not draw the text: the page's state is then written once for texts that follow
    // each other, not twice for each as a saved and restored painter would write it.
    const QTransform previousTransform = p->worldTransform();
    const bool transformed = p->worldMatrixEnabled();
    if (angle != 0)
    {
        p->save();
        p->translate(at);
        p->rotate(-angle);
    }
    else if (!onPage)
        p->translate(at);
    const QPointF origin = onPage ? at : QPointF();
    if (boxed)
        p->fillRect(box.translated(origin), ToQColor(s->a.bkColour));
    const QPen previousPen = p->pen();
    const bool penChanged = previousPen.style() != Qt::SolidLine || previousPen.brush().style() != Qt::SolidPattern ||
                            previousPen.color() != colour;
    if (penChanged)
        p->setPen(colour);
    const QFont previousFont = kept ? QFont() : p->font();
    if (!kept)
        p->setFont(font);
    DrawLine(*p, kept, str, origin + QPointF(dx, baseline));
    if (angle != 0)
    {
        p->restore();
        return TRUE;
    }
    if (penChanged)
        p->setPen(previousPen);
    if (!kept)
        p->setFont(previousFont);
    if (!onPage)
    {
        p->setWorldTransform(previousTransform);
        p->setWorldMatrixEnabled(transformed);
    }
    return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text.GetString(), text.ByteLength(), rect, format);
}

int CDC::DrawText(LPCTSTR text, int byteCount, LPRECT rect, UINT format)
{
    DcState* s = UsableState(m_hDC);
    if (!s || !rect)
        return 0;
    const QFont& font = s->CurrentFont();
    const QFontMetricsF fm(font);
    const QRect box = s->ToDeviceRect(rect->left, rect->top, rect->right, rect->bottom);
    const std::vector<TextLine> lines = LayoutLines(Decode(text, byteCount), format, box.width(), fm);

    const double lineHeight = s->CurrentAscent() + s->CurrentDescent();
    const double totalHeight = lineHeight * double(lines.size());
    const int heightLogical = int(std::lround(totalHeight / std::abs(s->ScaleY())));

    if (format & DT_CALCRECT)
    {
        double widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line.text));
        const int widthLogical = int(std::lround(widest / std::abs(s->ScaleX())));
        rect->right = rect->left + widthLogical;
        rect->bottom = rect->top + (s->ScaleY() < 0 ? -heightLogical : heightLogical);
        return heightLogical;
    }

    double top = box.top();
    if (format & DT_SINGLELINE)
    {
        if (format & DT_VCENTER)
            top = box.top() + (box.height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = box.bottom() + 1 - lineHeight;
    }
    QPainter* p = s->Begin(box);
    if (!p)
        return heightLogical;
    p->save();
    if (!(format & DT_NOCLIP))
    {
        p->setClipRect(box, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    p->setFont(font);
    const QColor textColour = ToQColor(s->a.textColour);
    // A line's advance is measured only where it places or backs the line.
    const bool measured = (format & (DT_CENTER | DT_RIGHT)) || s->a.bkMode == OPAQUE;
    for (const TextLine& line : lines)
    {
        ShapedTexts::Text* kept = KeptShaping(*s, font, line.text);
        const double width = !measured ? 0.0 : kept ? kept->Advance() : fm.horizontalAdvance(line.text);
        double left = box.left();
        if (format & DT_CENTER)
            left = box.left() + (box.width() - width) / 2;
        else if (format & DT_RIGHT)
            left = box.right() + 1 - width;
        if (s->a.bkMode == OPAQUE)
            p->fillRect(QRectF(left, top, width, lineHeight), ToQColor(s->a.bkColour));
        p->setPen(textColour);
        const double baseline = top + s->CurrentAscent();
        DrawLine(*p, kept, line.text, QPointF(left, baseline));
        if (line.underline >= 0)
        {
            const double x0 = left + fm.horizontalAdvance(line.text.left(line.underline));
            const double x1 = x0 + fm.horizontalAdvance(line.text.mid(line.underline, 1));
            const double y = baseline + std::max(1.0, fm.underlinePos());
            p->fillRect(QRectF(x0, y, x1 - x0, std::max(1.0, fm.lineWidth())), textColour);
        }
        top += lineHeight;
    }
    p->restore();
    return heightLogical;
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.ByteLength()); }

CSize CDC::GetTextExtent(LPCTSTR text, int byteCount) const
{
    DcState* s = UsableState(m_hDC);
    if (!s)
        return {};
    const QFont& font = s->CurrentFont();
    const QString str = Decode(text, byteCount);
    // A printed page draws the texts it measures: the advance is kept with the text, which is
    // then placed without measuring it anew.
    ShapedTexts::Text* kept = KeptShaping(*s, font, str);
    const double width = kept ? kept->Advance() : QFontMetricsF(font).horizontalAdvance(str);
    const double height = s->CurrentAscent() + s->CurrentDescent();
    return {int(std::lround(width / std::abs(s->ScaleX()))), int(std::lround(height / std::abs(s->ScaleY())))};
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    DcState* s = UsableState(m_hDC);
    if (!s || !metrics)
        return FALSE;
    const QFont& font = s->CurrentFont();
    const QFontMetricsF fm(font);
    const double sy = std::abs(s->ScaleY());
    const double sx = std::abs(s->ScaleX());
    auto toY = [sy](double v) { return LONG(std::lround(v / sy)); };
    auto toX = [sx](double v) { return LONG(std::lround(v / sx)); };
    TEXTMETRIC tm;
    tm.tmAscent = toY(s->CurrentAscent());
    tm.tmDescent = toY(s->CurrentDescent());
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - toY(font.pixelSize()));
    tm.tmExternalLeading = std::max<LONG>(0, toY(fm.leading()));
    tm.tmAveCharWidth = toX(fm.averageCharWidth());
    tm.tmMaxCharWidth = toX(fm.maxWidth());
    tm.tmWeight = font.weight();
    tm.tmItalic = font.italic();
    tm.tmUnderlined = font.underline();
    tm.tmStruckOut = font.strikeOut();
    tm.tmDigitizedAspectX = s->dpiX;
    tm.tmDigitizedAspectY = s->dpiY;
    tm.tmCharSet = DEFAULT_CHARSET;
    tm.tmPitchAndFamily = s->a.font->font.lfPitchAndFamily;
    *metrics = tm;
    return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int byteCount, LPSIZE size)
{
    CDC* w = CDC::FromHandle(dc);
    if (!w || !size)
        return FALSE;
    *size = w->GetTextExtent(text, byteCount);
    return TRUE;
}
