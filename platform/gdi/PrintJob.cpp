/*
 * Prints a client's pages through Qt, either to a printer or PDF file or into a preview dialog,
 * with one process-wide printer that holds the chosen page setup. PreparePrinting picks the output
 * before a print job, and SetNextPrintFile or SetPreviewHook set up the next job without a dialog.
 * Each Run function asks the client's OnPreparePrinting first. PrintPages then drives the client's
 * begin, prepare, print and end calls in order on a CDC made for the target device.
 */
#include "platform/gdi/PrintJob.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

namespace
{
// Used by the next PreparePrinting that reaches the printer choice, then cleared, so it sends one
// job to this PDF file.
QString g_nextPrintFile;
// Run once by the next preview, then dropped.
std::function<void(QPrintPreviewDialog*)> g_previewHook;

// A page is drawn on the whole sheet; margins are the report's own.
void UseWholeSheet(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Runs OnBeginPrinting, the pages and OnEndPrinting on an open printer.
BOOL PrintPages(Gdi::PrintClient& client, QPrinter& printer, CPrintInfo& info)
{
    CDC dc;
    if (!dc.CreateForDevice(&printer, true))
        return FALSE;
    client.OnBeginPrinting(&dc, &info);
    const UINT from = info.GetFromPage();
    const UINT to = info.GetToPage();
    bool first = true;
    // The 0xFFFF bound ends the loop even when `to` is the largest UINT, where `page <= to` alone
    // would never fail.
    for (UINT page = from; page <= to && page < 0xFFFF; ++page)
    {
        // m_bContinuePrinting is reset for each page so that OnPrepareDC can stop the job at this
        // page by clearing it.
        info.m_nCurPage = page;
        info.m_bContinuePrinting = TRUE;
        client.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        // A page is closed and a new sheet started only between pages, so no blank sheet comes
        // before the first page.
        if (!first)
        {
            dc.EndPage();
            printer.newPage();
        }
        first = false;
        // The draw rectangle is the whole device area converted to logical units, so it follows
        // whatever mapping mode OnPrepareDC set.
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&info.m_rectDraw);
        client.OnPrint(&dc, &info);
    }
    dc.EndPage();
    client.OnEndPrinting(&dc, &info);
    // TRUE only when at least one page reached OnPrint.
    return !first;
}

BOOL PrintTo(Gdi::PrintClient& client, QPrinter& printer, CPrintInfo& info)
{
    UseWholeSheet(printer);
    return PrintPages(client, printer, info);
}
} // namespace

QPrinter& Gdi::ApplicationPrinter()
{
    // Made once on first use and never deleted, so the page setup chosen in any dialog lasts for
    // the whole process.
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        p->setPageSize(QPageSize(QPageSize::A4));
        UseWholeSheet(*p);
        return p;
    }();
    return *printer;
}

void Gdi::MeasureOnPrinterPage(const std::function<void(CDC*)>& measure)
{
    const QPrinter& printer = ApplicationPrinter();
    // The PDF is written to memory and thrown away: this only lends a device with the printer's
    // resolution and page layout to measure on, without opening the printer.
    QBuffer discarded;
    discarded.open(QIODevice::WriteOnly);
    QPdfWriter writer(&discarded);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    CDC dc;
    if (!dc.CreateForDevice(&writer, true))
        return;
    measure(&dc);
    dc.DeleteDC();
}

void Gdi::SetNextPrintFile(const QString& pdfPath) { g_nextPrintFile = pdfPath; }

void Gdi::SetPreviewHook(std::function<void(QPrintPreviewDialog*)> hook) { g_previewHook = std::move(hook); }

BOOL Gdi::PreparePrinting(CPrintInfo* info, QWidget* parent)
{
    // Preview and direct jobs skip the choice of printer.
    if (!info || info->m_bPreview || info->m_bDirect)
        return TRUE;
    QPrinter& printer = ApplicationPrinter();
    if (!g_nextPrintFile.isEmpty())
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_nextPrintFile);
        g_nextPrintFile.clear();
        return TRUE;
    }
    QPrintDialog dialog(&printer, parent);
    // The dialog's page range is capped at 9999 whatever the client's maximum page is.
    dialog.setMinMax(int(info->GetMinPage()), int(std::min<UINT>(info->GetMaxPage(), 9999)));
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    // The client's chosen pages change only for an explicit range with a start above zero.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        info->SetChosenPages(UINT(printer.fromPage()), UINT(printer.toPage()));
    return TRUE;
}

BOOL Gdi::RunPrint(PrintClient& client, QWidget* parent)
{
    CPrintInfo info;
    (void)parent;
    if (!client.OnPreparePrinting(&info))
        return FALSE;
    return PrintTo(client, ApplicationPrinter(), info);
}

BOOL Gdi::RunPrintToFile(PrintClient& client, const QString& pdfPath)
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    if (!client.OnPreparePrinting(&info))
        return FALSE;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ApplicationPrinter().pageLayout());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return PrintTo(client, printer, info);
}

BOOL Gdi::RunPrintPreview(PrintClient& client, QWidget* parent)
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!client.OnPreparePrinting(&info))
        return FALSE;
    QPrinter& printer = ApplicationPrinter();
    UseWholeSheet(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        // Each repaint of the preview starts from a fresh copy of the prepared info, so page
        // numbers and flags left by an earlier paint do not carry over.
        CPrintInfo run = info;
        PrintPages(client, *target, run);
    });
    if (g_previewHook)
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto hook = std::move(g_previewHook);
            g_previewHook = nullptr;
            hook(&dialog);
        });
    dialog.exec();
    return TRUE;
}

BOOL Gdi::RunPageSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&ApplicationPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}
