#include "PrintedReport.h"

#include "platform/gdi/CDC.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Gray
{
    int width = 0, height = 0;
    QByteArray pixels;
    int At(int x, int y) const { return uchar(pixels[y * width + x]); }
};

// Reads a binary PGM file (P5, maxval 255).
Gray ReadPgm(const QString& path)
{
    QFile f(path);
    Gray g;
    if (!f.open(QIODevice::ReadOnly))
        return g;
    const QByteArray data = f.readAll();
    QList<QByteArray> fields;
    int pos = 0;
    while (fields.size() < 4 && pos < data.size())
    {
        while (pos < data.size() && QChar(data[pos]).isSpace())
            ++pos;
        const int start = pos;
        while (pos < data.size() && !QChar(data[pos]).isSpace())
            ++pos;
        fields << data.mid(start, pos - start);
    }
    g.width = fields.value(1).toInt();
    g.height = fields.value(2).toInt();
    g.pixels = data.mid(pos + 1, g.width * g.height);
    return g;
}

// The page of a PDF rendered in gray at this resolution.
Gray Rendered(const QString& pdf, int page, int dpi)
{
    const QString prefix = pdf + "-" + QString::number(page);
    RunTool("pdftoppm", {"-r", QString::number(dpi), "-gray", "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", pdf, prefix});
    return ReadPgm(prefix + ".pgm");
}

// What the compressed streams of a PDF hold (its pages' contents among them), one after another.
QByteArray InflatedStreams(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QByteArray inflated;
    for (qsizetype at = data.indexOf("/FlateDecode"); at >= 0; at = data.indexOf("/FlateDecode", at + 1))
    {
        const qsizetype start = data.indexOf("stream\n", at);
        const qsizetype end = data.indexOf("endstream", start);
        if (start < 0 || end < 0)
            break;
        // qUncompress reads the size it expects first; it grows its buffer past a short guess.
        QByteArray packed("\x00\x01\x00\x00", 4);
        packed += data.mid(start + 7, end - start - 7);
        inflated += qUncompress(packed);
    }
    return inflated;
}

// A PDF of whole sheets at 1200 dots per inch, drawn through a printing context in tenths of
// a millimetre.
struct LometricPdf
{
    QPdfWriter writer;
    CDC dc;

    explicit LometricPdf(const QString& path) : writer(path)
    {
        writer.setResolution(1200);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        dc.CreateForDevice(&writer, true);
        dc.SetMapMode(MM_LOMETRIC);
    }
};

LOGFONT ReportFont()
{
    LOGFONT lf;
    lf.lfHeight = 40; // tenths of a millimetre
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    return lf;
}

// A printed page's column of pixels at x, from top to bottom: whether any is dark.
bool DarkBetween(const Gray& g, int x, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        if (g.At(x, y) < 128)
            return true;
    return false;
}

// Lometric units to pixels at 150 dots per inch.
int At150(int lometric) { return int(std::lround(lometric * 150 / 254.0)); }

std::vector<std::string> Expected(UINT pages)
{
    std::vector<std::string> calls = {"prepare", "begin"};
    for (UINT p = 1; p <= pages; ++p)
    {
        calls.push_back("dc " + std::to_string(p));
        calls.push_back("print " + std::to_string(p));
    }
    calls.push_back("end");
    return calls;
}
} // namespace

TEST(PrintJob, ThreeLometricPagesPrintToPdfWithTheirTextsInOrder)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    PrintedReport report;
    Gdi::SetNextPrintFile(pdf);
    ASSERT_TRUE(Gdi::RunPrint(report));
    EXPECT_EQ(report.calls, Expected(3));
    ASSERT_TRUE(QFile::exists(pdf));

    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3"))) << info.toStdString();
    for (UINT page = 1; page <= 3; ++page)
    {
        const QString text = RunTool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                                               pdf, "-"});
        int at = -1;
        for (const std::string& expected : PrintedReport::TextsOfPage(page, 3))
        {
            const int found = int(text.indexOf(QString::fromStdString(expected)));
            EXPECT_GT(found, at) << "page " << page << ": " << expected << "\n" << text.toStdString();
            at = std::max(at, found);
        }
    }

    // At 254 dots per inch one pixel is 0.1 mm: the rectangle (100, -100, 1000, -500) lies
    // 10 mm to 100 mm right and 10 mm to 50 mm down from the sheet's corner.
    const QString prefix = dir.filePath("page");
    RunTool("pdftoppm", {"-r", "254", "-gray", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
    const Gray g = ReadPgm(prefix + ".pgm");
    ASSERT_GT(g.width, 1000);
    QRect ink;
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.At(x, y) < 160)
                ink = ink.united(QRect(x, y, 1, 1));
    EXPECT_NEAR(ink.left(), 100, 5);
    EXPECT_NEAR(ink.top(), 100, 5);
    EXPECT_NEAR(ink.right() + 1, 1000, 5);
    EXPECT_NEAR(ink.bottom() + 1, 500, 5);

    // A picture of the page for a person to look at.
    QDir().mkpath("pictures");
    RunTool("pdftoppm", {"-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, "pictures/printed-page"});
}

TEST(PrintJob, PreviewRunsTheWholeCycleForTheSamePages)
{
    PrintedReport report;
    int previewPages = -1;
    Gdi::SetPreviewHook([&](QPrintPreviewDialog* dialog) {
        if (auto* widget = dialog->findChild<QPrintPreviewWidget*>())
            previewPages = widget->pageCount();
        dialog->reject();
    });
    ASSERT_TRUE(Gdi::RunPrintPreview(report));
    EXPECT_EQ(previewPages, 3);
    ASSERT_GE(report.calls.size(), Expected(3).size());
    // The preview may paint more than once; each run covers pages 1 to 3 and ends.
    std::vector<std::string> firstRun(report.calls.begin(), report.calls.begin() + long(Expected(3).size()));
    EXPECT_EQ(firstRun, Expected(3));
    EXPECT_EQ(report.calls.back(), "end");
}

TEST(PrintJob, MaximumPageBoundsThePages)
{
    QTemporaryDir dir;
    PrintedReport report;
    report.pages = 1;
    ASSERT_TRUE(Gdi::RunPrintToFile(report, dir.filePath("one.pdf")));
    EXPECT_EQ(report.calls, Expected(1));
}

// A text drawn over its background box (as every report text is by default) hides what lies
// beneath the box; where nothing lies beneath, the white box on the white paper shows nothing,
// and the page is written without it.
TEST(PrintJob, ATextsWhiteBoxIsPrintedOnlyWhereItHidesSomething)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("boxes.pdf");
    int gapMiddle = 0;
    {
        LometricPdf page(pdf);
        CDC& dc = page.dc;
        CFont font;
        LOGFONT lf = ReportFont();
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
        ASSERT_EQ(dc.GetBkMode(), OPAQUE);
        dc.MoveTo(100, -300);
        dc.LineTo(1500, -300);
        const CString over("A          B");
        dc.TextOut(200, -280, over);
        gapMiddle = 200 + dc.GetTextExtent(CString("A     ")).cx;
        dc.TextOut(200, -800, CString("C"));
        dc.TextOut(200, -900, CString("D"));
        dc.DeleteDC();
    }
    const QByteArray streams = InflatedStreams(pdf);
    EXPECT_EQ(streams.count("re\nf\n"), 1) << "the one box that hides a line";
    EXPECT_EQ(streams.count("BT\n"), 2) << "the texts left without their boxes are placed as one piece";
    const QString text = RunTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("A") && text.contains("B") && text.contains("C")) << text.toStdString();
    const Gray g = Rendered(pdf, 1, 150);
    ASSERT_GT(g.height, At150(900));
    const int lineTop = At150(300) - 3, lineBottom = At150(300) + 3;
    EXPECT_FALSE(DarkBetween(g, At150(gapMiddle), lineTop, lineBottom)) << "the line beneath the box is hidden";
    EXPECT_TRUE(DarkBetween(g, At150(1400), lineTop, lineBottom)) << "the line beside the box is drawn";
}

// The application's printer prints one document after another: a document ending with a text
// drawn over its box leaves the next one drawing its first shape where it belongs.
TEST(PrintJob, APrinterUsedAgainDrawsTheNextDocumentInItsPlace)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setFullPage(true);
    CFont font;
    LOGFONT lf = ReportFont();
    font.CreateFontIndirect(&lf);
    for (const char* name : {"first.pdf", "second.pdf"})
    {
        printer.setOutputFileName(dir.filePath(name));
        CDC dc;
        ASSERT_TRUE(dc.CreateForDevice(&printer, true));
        dc.SetMapMode(MM_LOMETRIC);
        dc.SelectObject(&font);
        dc.FillSolidRect(CRect(100, -100, 300, -300), RGB(0, 0, 0));
        dc.TextOut(1000, -1000, CString("Strana 1 z 1"));
        dc.DeleteDC();
    }
    for (const char* name : {"first.pdf", "second.pdf"})
    {
        SCOPED_TRACE(name);
        const Gray g = Rendered(dir.filePath(name), 1, 150);
        ASSERT_GT(g.height, At150(1200));
        EXPECT_LT(g.At(At150(200), At150(200)), 128) << "the square at its place";
        EXPECT_GT(g.At(At150(1100), At150(1100)), 200) << "nothing where the text moved the painter";
    }
}

// A report draws its logo on every page from a bitmap loaded anew: the document holds the
// picture once, and every page shows it.
TEST(PrintJob, APictureDrawnOnEveryPageIsHeldOnce)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("logo.pdf");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(200, 0, 0));
    {
        LometricPdf document(pdf);
        CDC& dc = document.dc;
        for (int page = 1; page <= 3; ++page)
        {
            if (page > 1)
            {
                dc.EndPage();
                document.writer.newPage();
            }
            CBitmap bitmap;
            bitmap.CreateFromImage(logo.copy());
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            memory.SelectObject(&bitmap);
            dc.StretchBlt(100, -100, 400, -200, &memory, 0, 0, 40, 20, SRCCOPY);
            memory.DeleteDC();
        }
        dc.DeleteDC();
    }
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("/Subtype /Image"), 1);
    for (int page = 1; page <= 3; ++page)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        const Gray g = Rendered(pdf, page, 150);
        ASSERT_GT(g.height, At150(400));
        EXPECT_LT(g.At(At150(300), At150(200)), 128) << "the picture";
        EXPECT_GT(g.At(At150(300), At150(400)), 200) << "the paper below it";
    }
}
