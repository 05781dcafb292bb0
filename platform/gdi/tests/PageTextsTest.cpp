// The upright texts of a printed PDF page are drawn together between the page's other drawings:
// every word must come out where QPainter::drawText puts it, in its colour's run, and on its own
// page, whether its neighbours are near, far, in another colour or parted from it by a line.
#include "platform/gdi/CDC.h"

#include "platform/gdi/FontMapping.h"
#include "platform/gdi/PageTexts.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Word
{
    std::string text;
    double xMin = 0, yMin = 0, page = 0;
};

// The words of a PDF with their pages and top left corners, as pdftotext reads them.
std::vector<Word> WordsOf(const QString& pdf)
{
    QProcess tool;
    tool.start("pdftotext", {"-bbox", pdf, "-"});
    if (!tool.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression item(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (auto match = item.globalMatch(html); match.hasNext();)
    {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(0).startsWith("<page"))
            ++page;
        else
            words.push_back({m.captured(3).toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(), double(page)});
    }
    return words;
}

struct Placed
{
    QString text;
    QPoint baseline; // device pixels
    QColor colour;
    bool lineAfter = false;
};

// Two pages of table rows: texts near each other, one far to the right, one a row lower, one
// in another colour, a line after some.
std::vector<std::vector<Placed>> Pages()
{
    std::vector<std::vector<Placed>> pages(2);
    for (int page = 0; page < 2; ++page)
        for (int row = 0; row < 6; ++row)
        {
            const int y = 1200 + row * 300 + page * 17;
            const QString n = QString::number(page * 100 + row);
            pages[size_t(page)].push_back({"Pokoj" + n, {400, y}, Qt::black, false});
            pages[size_t(page)].push_back({"1," + n, {1150 + row * 3, y}, Qt::black, false});
            pages[size_t(page)].push_back({"Dále" + n, {7600, y}, Qt::black, row % 2 == 0});
            pages[size_t(page)].push_back({"Modrá" + n, {8300, y}, QColor(0, 0, 160), false});
            pages[size_t(page)].push_back({"níže" + n, {8900, y + 140}, QColor(0, 0, 160), row == 3});
        }
    return pages;
}

LOGFONT Arial(int height = -170)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

void PrintThroughContext(const QString& pdf, const std::vector<std::vector<Placed>>& pages = Pages(),
                         const LOGFONT& lf = Arial())
{
    QPdfWriter writer(pdf);
    writer.setResolution(1200);
    CDC dc;
    ASSERT_TRUE(dc.CreateForDevice(&writer, true));
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    bool first = true;
    for (const std::vector<Placed>& page : pages)
    {
        if (!first)
        {
            dc.EndPage();
            writer.newPage();
        }
        first = false;
        for (const Placed& placed : page)
        {
            dc.SetTextColor(RGB(placed.colour.red(), placed.colour.green(), placed.colour.blue()));
            const QByteArray text = placed.text.toUtf8();
            dc.TextOut(placed.baseline.x(), placed.baseline.y(), text.constData(), int(text.size()));
            if (placed.lineAfter)
            {
                dc.MoveTo(300, placed.baseline.y() + 40);
                dc.LineTo(9500, placed.baseline.y() + 40);
            }
        }
    }
    dc.DeleteDC();
}

void PrintStraight(const QString& pdf, const std::vector<std::vector<Placed>>& pages = Pages(),
                   const LOGFONT& lf = Arial())
{
    QPdfWriter writer(pdf);
    writer.setResolution(1200);
    QPainter painter(&writer);
    painter.setFont(Gdi::FontFromLogFont(lf, 1.0, true));
    bool first = true;
    for (const std::vector<Placed>& page : pages)
    {
        if (!first)
            writer.newPage();
        first = false;
        for (const Placed& placed : page)
        {
            painter.setPen(placed.colour);
            painter.drawText(placed.baseline, placed.text);
        }
    }
}
} // namespace

TEST(PageTexts, EveryWordStandsWhereQPainterDrawsItOnItsOwnPage)
{
    QTemporaryDir dir;
    PrintThroughContext(dir.filePath("context.pdf"));
    PrintStraight(dir.filePath("straight.pdf"));
    const std::vector<Word> drawn = WordsOf(dir.filePath("context.pdf"));
    const std::vector<Word> expected = WordsOf(dir.filePath("straight.pdf"));
    ASSERT_EQ(expected.size(), 60u) << "the straight drawing's words";
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const Word& want = expected[i];
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const Word& w) { return w.text == want.text; });
        ASSERT_NE(found, drawn.end()) << want.text;
        EXPECT_EQ(found->page, want.page) << want.text;
        // A ten-thousandth of a device pixel at 1200 dpi is 6e-6 pt; pdftotext gives 1e-6 pt.
        EXPECT_NEAR(found->xMin, want.xMin, 2e-5) << want.text;
        EXPECT_NEAR(found->yMin, want.yMin, 2e-5) << want.text;
    }
}

// Glyphs of a text a thousand device pixels or more apart (spaced letters some centimetres
// high), whose steps lose digits as written: each glyph, and the texts after it in its piece,
// stand where QPainter::drawText puts them.
TEST(PageTexts, EveryGlyphOfATextOfWideStepsStandsWhereQPainterDrawsIt)
{
    // Each glyph a word of its own to pdftotext, which places words.
    const std::vector<std::vector<Placed>> pages = {{{"W M W", {150, 3001}, Qt::black, false},
                                                     {"M W", {517, 6203}, Qt::black, false},
                                                     {"W", {6500, 9405}, Qt::black, false}}};
    QTemporaryDir dir;
    PrintThroughContext(dir.filePath("context.pdf"), pages, Arial(-2900));
    PrintStraight(dir.filePath("straight.pdf"), pages, Arial(-2900));
    const std::vector<Word> drawn = WordsOf(dir.filePath("context.pdf"));
    const std::vector<Word> expected = WordsOf(dir.filePath("straight.pdf"));
    ASSERT_EQ(expected.size(), 6u) << "the straight drawing's words";
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(drawn[i].text, expected[i].text);
        EXPECT_NEAR(drawn[i].xMin, expected[i].xMin, 2e-5) << expected[i].text;
        EXPECT_NEAR(drawn[i].yMin, expected[i].yMin, 2e-5) << expected[i].text;
    }
}

// Steps as a PDF page of the writer holds them (read from its pages' contents): nine digits,
// the fraction cut after the whole part's digits.
TEST(PageTexts, AStepReadsBackAsTheWriterWroteIt)
{
    const struct
    {
        double step;
        double written;
    } cases[] = {
        {85.5, 85.5},
        {118.453125, 118.453125},
        {2393.640625, 2393.64062},
        {-1781.109375, -1781.10937},
        {-4428.578125, -4428.57812},
        {12345.671875, 12345.6718},
        {0.015625, 0.015625},
        {0, 0},
        {-123456789.75, -123456789},
        {1234567890.5, 1234567890},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Gdi::PageTexts::Written(c.step), c.written) << c.step;
}
