/*
 * Prints and previews the program's reports, numbered 0 to 10, and keeps the page margins; it
 * draws nothing on screen. A print or preview command first asks for the report in a dialog.
 * OnBeginPrinting then gathers that report's data, measures the rows with the report fonts and
 * splits the rows into pages. OnPrint draws the logo, the titles, the project box on page 1, the
 * report body and the page line, and OnEndPrinting releases the fonts, the model pointer and the
 * snapshot. Problems noted along the way are kept without duplicates and shown in one message
 * after the command. Drawing uses MM_LOMETRIC units of 0.1 mm, with y going negative downward,
 * while margins are kept in whole millimetres.
 */
#include "app/CMekrView.h"

#include "app/CPageSetupDlg.h"
#include "app/CSplashWnd.h"
#include "app/CVyberTiskSestavy.h"
#include "app/PrintIds.h"
#include "app/PrintSnapshot.h"
#include "app/ReportAvailability.h"
#include "app/ReportDrawing.h"
#include "common/AppSettings.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/MessageBox.h"
#include "platform/frame/CWinApp.h"
#include "platform/frame/FrameIds.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/PrintJob.h"
#include "platform/ui/CCmdUI.h"

#include <algorithm>

namespace
{
// Heights in 0.1 mm: the logo's 90 plus two title steps of 70 give LogoAndTitles = 230, the band
// each page starts with.
constexpr int LogoHeight = 90;
constexpr int TitleStep = 70;
constexpr int BoldTextHeight = 50;
constexpr int LogoAndTitles = LogoHeight + 2 * TitleStep;
constexpr int FirstPageGap = 100;
// Report numbers as ChooseReport takes them from the dialog; the other numbers are tested by the
// helpers below.
constexpr int HeatLossResultsReport = 0;
constexpr int HeatLossInputReport = 1;
constexpr int SizingReport = 6;

// Reports 4 and 9 share the bill setup and printing and are paginated as counted items.
bool IsBill(int report)
{
    return report == 4 || report == 9;
}

bool IsFloorReport(int report)
{
    return report == 2 || report == 3;
}

bool IsManifoldBill(int report)
{
    return report == 5 || report == 10;
}

// Picks the title by number range: 0 and 1 heat loss, 2 to 5 floor, 6 sizing, anything from 7 up
// wall.
UINT TitleOf(int report)
{
    if (report <= 1)
        return IDS_TITLE_HEAT_LOSS;
    if (report <= 5)
        return IDS_TITLE_FLOOR;
    return report == 6 ? IDS_TITLE_SIZING : IDS_TITLE_WALL;
}

// Numbers not listed, namely 1, 2 and 8, fall to the input subtitle.
UINT SubtitleOf(int report)
{
    switch (report)
    {
    case 0:
    case 3:
    case 7:
        return IDS_SUBTITLE_RESULTS;
    case 4:
    case 9:
        return IDS_SUBTITLE_MATERIAL;
    case 5:
    case 10:
        return IDS_SUBTITLE_MANIFOLDS;
    case 6:
        return IDS_SUBTITLE_TOTAL;
    default:
        return IDS_SUBTITLE_INPUT;
    }
}

// Height of "Á" in this font.
int LetterHeight(CDC* pDC, CFont& font)
{
    // The previous font is selected back, so the caller's DC is left as it was.
    CFont* previous = pDC->SelectObject(&font);
    const int height = pDC->GetTextExtent(CString("Á")).cy;
    pDC->SelectObject(previous);
    return height;
}

// Deleting first lets the same CFont member be created again at each print run; the height is in
// logical units, so 50 is 5 mm under MM_LOMETRIC.
void CreateReportFont(CFont& font, int height, int weight)
{
    font.DeleteObject();
    font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Times New Roman");
}
} // namespace

IMPLEMENT_DYNCREATE(CMekrView, CView)

BEGIN_MESSAGE_MAP(CMekrView, CView)
    ON_COMMAND(ID_FILE_PAGE_SETUP, OnFilePageSetup)
    ON_COMMAND(ID_FILE_PRINT, OnPrintCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrintCommands)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPreviewCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePrintCommands)
END_MESSAGE_MAP()

CMekrView::CMekrView() = default;
CMekrView::~CMekrView() = default;

BOOL CMekrView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CView::PreCreateWindow(cs);
}

// The view shows nothing of its own; it serves printing and preview.
void CMekrView::OnDraw(CDC* /*pDC*/) {}

// Refreshes which reports can be printed, the state OnUpdatePrintCommands reads to enable Print
// and Print Preview.
void CMekrView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    ReportAvailability::Instance().Refresh();
}

// Each page is drawn in tenths of a millimetre with y negative downward, and the coordinates in
// this file assume that.
void CMekrView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(MM_LOMETRIC);
    CView::OnPrepareDC(pDC, pInfo);
}

// The dialog is bounded by LargestMargins, the most margin in millimetres that still leaves each
// report room on the printer's page; Cancel keeps the old margins.
void CMekrView::OnFilePageSetup()
{
    CPageSetupDlg dialog(this);
    const CSize largest = LargestMargins();
    dialog.m_nLargestHorizontal = largest.cx;
    dialog.m_nLargestVertical = largest.cy;
    dialog.m_nLeft = m_nLeftMargin;
    dialog.m_nTop = m_nTopMargin;
    dialog.m_nRight = m_nRightMargin;
    dialog.m_nBottom = m_nBottomMargin;
    if (dialog.DoModal() != IDOK)
        return;
    m_nLeftMargin = dialog.m_nLeft;
    m_nTopMargin = dialog.m_nTop;
    m_nRightMargin = dialog.m_nRight;
    m_nBottomMargin = dialog.m_nBottom;
}

// The dialog starts from the last report and option; a negative report number from it counts as no
// choice, just like Cancel.
bool CMekrView::ChooseReport()
{
    CVyberTiskSestavy dialog(this);
    dialog.m_nSestava = m_nSestava;
    dialog.m_bVcetneHodnoty = m_bVcetneHodnoty;
    if (dialog.DoModal() != IDOK)
        return false;
    m_nSestava = dialog.m_nSestava;
    m_bVcetneHodnoty = dialog.m_bVcetneHodnoty;
    return m_nSestava >= 0;
}

// Problems noted while printing are shown only after the print run has returned.
void CMekrView::OnPrintCommand()
{
    if (!ChooseReport())
        return;
    CView::OnFilePrint();
    ShowPrintProblems();
}

void CMekrView::OnPreviewCommand()
{
    // The preview dialog opens with report 4 preselected.
    m_nSestava = 4;
    if (!ChooseReport())
        return;
    // The preview draws its pages whenever it needs them: the start picture stays away until
    // the preview closes.
    HideStartPicture();
    // While this flag is set, the HideStartPicture and RestoreStartPicture calls in
    // OnBeginPrinting and OnEndPrinting do nothing, so the preview's own passes leave the picture
    // as this command set it.
    m_bPreviewOpen = true;
    CView::OnFilePrintPreview();
    m_bPreviewOpen = false;
    RestoreStartPicture();
    ShowPrintProblems();
}

void CMekrView::OnUpdatePrintCommands(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ReportAvailability::Instance().AnyPrintable());
}

// The list is emptied before the message is shown, so the next command reports only its own
// problems.
void CMekrView::ShowPrintProblems()
{
    if (m_problems.empty())
        return;
    CString lines;
    for (const CString& problem : m_problems)
        lines += problem + "\n";
    m_problems.clear();
    CString text;
    text.Format(ReportText(IDS_PRINT_PROBLEMS), lines.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CMekrView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

// Gathers what ComputePageCapacity needs: the printable height in 0.1 mm, the margins in mm, the
// measured row heights and the fixed heights the chosen report draws above its body on the first
// page and on later pages.
PageGeometry CMekrView::GeometryOf(CDC* pDC) const
{
    // The device page is converted to logical units; under MM_LOMETRIC its height comes out
    // negative, hence abs.
    CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    pDC->DPtoLP(&page);
    PageGeometry geometry;
    geometry.pageHeight = std::abs(page.Height());
    geometry.topMargin = m_nTopMargin;
    // The page line sits under the body: a lower bottom margin leaves the line its room.
    geometry.bottomMargin = std::max(m_nBottomMargin, (PageLineHeight() + 9) / 10);
    geometry.boldRowHeight = m_nBoldRow;
    geometry.normalRowHeight = m_nNormalRow;
    geometry.headingRows = m_nHeadingRows;
    geometry.firstPageRows = m_nFirstPageRows;
    geometry.firstPageDrawn = FirstPageDrawnHeight(m_nSestava, m_bVcetneHodnoty);
    geometry.followingPageDrawn = FollowingPageDrawnHeight(m_nSestava);
    return geometry;
}

// Sets the fonts and row heights that measuring and drawing use: a row is the height of a capital
// letter plus 20 tenths of a millimetre (bold) or 10 (normal).
void CMekrView::MeasureRows(CDC* pDC)
{
    CreateReportFont(m_boldFont, BoldTextHeight, FW_BOLD);
    CreateReportFont(m_normalFont, 40, FW_NORMAL);
    m_nBoldRow = LetterHeight(pDC, m_boldFont) + 20;
    m_nNormalRow = LetterHeight(pDC, m_normalFont) + 10;
}

// The normal row less its 10 of spacing, which is the letter height of the normal font.
int CMekrView::PageLineHeight() const
{
    return m_nNormalRow - 10;
}

// The spare width and height in mm on the printer's sheet once the narrowest report and the
// tallest fixed heading are placed, never below zero. Example: a sheet 2100 wide with 1800 needed
// leaves 30. MeasureRows sets the row heights as a side effect, and its fonts are deleted again
// because printing creates its own.
CSize CMekrView::LargestMargins()
{
    CSize largest(0, 0);
    Gdi::MeasureOnPrinterPage([&](CDC* dc) {
        dc->SetMapMode(MM_LOMETRIC);
        MeasureRows(dc);
        CRect sheet(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        dc->DPtoLP(&sheet);
        largest.cx = std::max(0, (std::abs(sheet.Width()) - NarrowestReportWidth(dc)) / 10);
        largest.cy = std::max(0, (std::abs(sheet.Height()) - LowestReportHeight()) / 10);
    });
    m_boldFont.DeleteObject();
    m_normalFont.DeleteObject();
    return largest;
}

// The narrowest column of the heat-loss reports, the order column, takes a sixteenth of the
// width; each of its head words needs its own width and a letter's room on either side.
int CMekrView::NarrowestReportWidth(CDC* dc)
{
    constexpr int NarrowColumnsInWidth = 16;
    CFont* previous = dc->SelectObject(&m_normalFont);
    // One letter's room on each side of a head word.
    const int gaps = 2 * dc->GetTextExtent(CString("l")).cx;
    int widest = 0;
    for (const UINT head : {IDS_HEAD_ORDER, IDS_HEAD_NUMBER, IDS_HEAD_ROOM_SHORT})
        widest = std::max(widest, int(dc->GetTextExtent(ReportText(head)).cx) + gaps);
    dc->SelectObject(previous);
    // Example: a widest head word of 120 plus gaps of 20 gives 140, so the report needs 2240, that
    // is 22.4 cm.
    return NarrowColumnsInWidth * widest;
}

// The tallest fixed heading of reports 0 to 10, with either value option, plus one normal body row
// and the page line: the least page height on which each report still fits a row.
int CMekrView::LowestReportHeight() const
{
    int need = 0;
    for (int report = 0; report <= 10; ++report)
        need = std::max({need, FirstPageDrawnHeight(report, 0), FirstPageDrawnHeight(report, 1),
                         FollowingPageDrawnHeight(report)});
    return need + m_nNormalRow + PageLineHeight();
}

// Records whether a start picture was up before hiding and disabling it, so RestoreStartPicture
// brings it back only in that case.
void CMekrView::HideStartPicture()
{
    if (m_bPreviewOpen)
        return;
    m_bPictureWasShown = CSplashWnd::Current() != nullptr;
    CSplashWnd::HideSplashScreen();
    CSplashWnd::EnableSplashScreen(FALSE);
}

void CMekrView::RestoreStartPicture()
{
    if (m_bPreviewOpen)
        return;
    CSplashWnd::EnableSplashScreen(TRUE);
    if (m_bPictureWasShown)
        CSplashWnd::ShowSplashScreen(AfxGetMainWnd());
}

// Picks the data and the distribution mode for the chosen report, then sizes the pages. The SetUp
// call fills m_groupSizes and the mode decides how DistributePages cuts them into pages; the two
// heat-loss reports pass firstGroup 1, the others 0.
void CMekrView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    HideStartPicture();
    m_model = &ProjectModel::Instance();
    m_snapshot = std::make_unique<PrintSnapshot>();
    m_groupSizes.clear();
    m_nFirstPageRows = m_nHeadingRows = 0;
    PageDistributionMode mode = PageDistributionMode::FixedRows;
    int firstGroup = 0;
    if (m_nSestava == HeatLossResultsReport)
    {
        SetUpHeatLossResults();
        firstGroup = 1;
    }
    else if (m_nSestava == HeatLossInputReport)
    {
        SetUpHeatLossInput();
        mode = PageDistributionMode::WholeGroups;
        firstGroup = 1;
    }
    else if (m_nSestava == SizingReport)
        SetUpSizing();
    else if (IsBill(m_nSestava))
    {
        SetUpBill();
        mode = PageDistributionMode::CountedItems;
    }
    else if (m_nSestava >= 2 && m_nSestava <= 10)
    {
        // The floor and wall heating design, read once for the run.
        m_dSupplyTemperature = m_dSecondTemperature = 0.0;
        // Reached only for 2, 3, 5, 7, 8 and 10, since bills and sizing were taken above; the
        // temperatures are zeroed first so that no earlier run's values remain unless the load
        // sets them.
        LoadDesign(AppSettings::Get().CurrentProjectPath(), *m_snapshot);
        if (IsFloorReport(m_nSestava))
        {
            SetUpFloorReport();
            mode = PageDistributionMode::SplitGroups;
        }
        else if (IsManifoldBill(m_nSestava))
            SetUpManifolds();
        else if (m_nSestava == 7)
        {
            SetUpWallResults();
            mode = PageDistributionMode::CountedItems;
        }
        else if (m_nSestava == 8)
        {
            SetUpWallInput();
            mode = PageDistributionMode::WholeGroups;
        }
    }
    // Problems found while gathering data join those found while drawing and are shown after the
    // command.
    for (const CString& problem : m_snapshot->problems)
        NoteProblem(problem);
    // The rows are measured in the units the pages are drawn in.
    pDC->SetMapMode(MM_LOMETRIC);
    MeasureRows(pDC);
    m_capacity = ComputePageCapacity(GeometryOf(pDC));
    // The page count comes from the distribution, and the print dialog and preview are limited to
    // pages 1 through that count.
    m_pages = DistributePages(mode, m_groupSizes, firstGroup, m_capacity);
    m_nPageCount = int(m_pages.size());
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(UINT(m_nPageCount));
}

// Shrinks the printable rectangle by the margins (mm times 10). Because y falls downward, the top
// moves down by subtracting and the bottom moves up by adding: a top margin of 15 turns a top of 0
// into -150.
void CMekrView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CRect area = pInfo->m_rectDraw;
    area.left += 10 * m_nLeftMargin;
    area.top -= 10 * m_nTopMargin;
    area.right -= 10 * m_nRightMargin;
    area.bottom += 10 * m_nBottomMargin;
    m_nCurrentPage = int(pInfo->m_nCurPage);
    m_nPageCount = int(pInfo->GetMaxPage());
    int top = area.top;
    DrawPageFrame(pDC, area, top);
    // The body is drawn only for a page the distribution made and while the model is set; all
    // reports but the two heat-loss ones also need the snapshot.
    if (m_nCurrentPage >= 1 && m_nCurrentPage <= int(m_pages.size()) && m_model)
    {
        if (m_nSestava == HeatLossResultsReport)
            PrintHeatLossResults(pDC, area, top);
        else if (m_nSestava == HeatLossInputReport)
            PrintHeatLossInput(pDC, area, top);
        else if (m_nSestava == SizingReport && m_snapshot)
            PrintSizing(pDC, area, top);
        else if (IsBill(m_nSestava) && m_snapshot)
            PrintBill(pDC, area, top);
        else if (m_nSestava == 2 && m_snapshot)
            PrintFloorInput(pDC, area, top);
        else if (m_nSestava == 3 && m_snapshot)
            PrintFloorResults(pDC, area, top);
        else if (IsManifoldBill(m_nSestava) && m_snapshot)
            PrintManifolds(pDC, area, top);
        else if (m_nSestava == 7 && m_snapshot)
            PrintWallResults(pDC, area, top);
        else if (m_nSestava == 8 && m_snapshot)
            PrintWallInput(pDC, area, top);
    }
    // The page line is limited by the sheet's own bottom, not by the shrunk area.
    DrawPageLine(pDC, area, pInfo->m_rectDraw.bottom);
}

// Undoes OnBeginPrinting: the fonts, model pointer and snapshot go, and the start picture returns
// unless a preview is still open.
void CMekrView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    m_boldFont.DeleteObject();
    m_normalFont.DeleteObject();
    m_model = nullptr;
    m_snapshot.reset();
    RestoreStartPicture();
}

// Keeps each problem text once, so a failure repeated on every page is reported a single time.
void CMekrView::NoteProblem(const CString& problem)
{
    if (std::find(m_problems.begin(), m_problems.end(), problem) == m_problems.end())
        m_problems.push_back(problem);
}

// The table head takes two bold rows or three normal rows, whichever is taller; rows of 65 and 50
// give 150.
int CMekrView::TableHeadHeight() const
{
    return std::max(2 * m_nBoldRow, 3 * m_nNormalRow);
}

// The fixed height a report draws on its first page above the body: logo and titles, bold rows for
// the project box and report lines, the gap and the table head. includeValues adds a row only for
// bills. GeometryOf hands this to ComputePageCapacity, so it must agree with what the page draws.
int CMekrView::FirstPageDrawnHeight(int report, int includeValues) const
{
    switch (report)
    {
    case HeatLossResultsReport:
        return LogoAndTitles + 11 * m_nBoldRow + FirstPageGap + TableHeadHeight();
    case HeatLossInputReport:
        return LogoAndTitles + 7 * m_nBoldRow + FirstPageGap + 6 * m_nBoldRow;
    case SizingReport:
        return LogoAndTitles + 4 * m_nBoldRow + FirstPageGap + TableHeadHeight();
    case 4:
    case 9:
        return LogoAndTitles + (includeValues ? 5 : 4) * m_nBoldRow + FirstPageGap + 2 * m_nBoldRow;
    case 2:
        return LogoAndTitles + 4 * m_nBoldRow + FirstPageGap + 2 * m_nBoldRow;
    case 3:
    case 7:
    case 8:
        return LogoAndTitles + 5 * m_nBoldRow + FirstPageGap + TableHeadHeight();
    case 5:
    case 10:
        return LogoAndTitles + 7 * m_nBoldRow + FirstPageGap + TableHeadHeight();
    default:
        return 0;
    }
}

// The heading on pages after the first has no project box, only the logo and titles plus the
// report's table head or bold rows.
int CMekrView::FollowingPageDrawnHeight(int report) const
{
    switch (report)
    {
    case HeatLossResultsReport:
    case SizingReport:
        return LogoAndTitles + TableHeadHeight();
    case HeatLossInputReport:
        return LogoAndTitles + 6 * m_nBoldRow;
    case 4:
    case 9:
    case 2:
        return LogoAndTitles + 2 * m_nBoldRow;
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
        return LogoAndTitles + TableHeadHeight();
    default:
        return 0;
    }
}

// u is a thirty-second of the drawing width, the grid for titles and the project box; top moves
// down past the logo and both title lines, while the page 1 project box does not move it.
void CMekrView::DrawPageFrame(CDC* pDC, const CRect& area, int& top)
{
    const int width = area.right - area.left;
    const int u = width / 32;
    CBitmap logo;
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    // If the large logo cannot be loaded or selected into the memory DC, the small one is tried
    // instead.
    if (!logo.LoadBitmap(IDB_PRINT_LOGO) || !memory.SelectObject(&logo))
    {
        logo.DeleteObject();
        if (logo.LoadBitmap(IDB_PRINT_LOGO_SMALL))
            memory.SelectObject(&logo);
    }
    BITMAP picture{};
    // The logo is stretched to LogoHeight and keeps its aspect, so a 400 by 100 bitmap is drawn
    // 360 wide; the height is negative because y falls downward.
    if (logo.GetSafeHandle() && logo.GetBitmap(&picture) && picture.bmHeight > 0)
        pDC->StretchBlt(area.left, top, LogoHeight * picture.bmWidth / picture.bmHeight, -LogoHeight, &memory, 0, 0,
                        picture.bmWidth, picture.bmHeight, SRCCOPY);
    else
        NoteProblem(ReportText(IDS_LOGO_NOT_DRAWN));
    memory.DeleteDC();
    top -= LogoHeight;

    const AppSettings& settings = AppSettings::Get();
    CFont* previous = pDC->SelectObject(&m_boldFont);
    // The firm and base on the right are cut to 16u less two letters, about half the width, so
    // they stay clear of the titles on the left.
    const int limit = 2 * (8 * u - pDC->GetTextExtent(CString("l")).cx);
    DrawTextAt(pDC, area.left, top, ReportText(TitleOf(m_nSestava)), TA_LEFT);
    DrawTextAt(pDC, area.right, top, CutToWidth(pDC, settings.UserFirm, limit), TA_RIGHT);
    top -= TitleStep;
    DrawTextAt(pDC, area.left, top, ReportText(SubtitleOf(m_nSestava)), TA_LEFT);
    DrawTextAt(pDC, area.right, top, CutToWidth(pDC, settings.UserBase, limit), TA_RIGHT);
    pDC->SelectObject(&m_normalFont);
    top -= TitleStep;
    if (m_nCurrentPage == 1)
    {
        // Reports 0, 1, 5 and 10 get a frame seven rows tall, the rest four; the header text fills
        // four rows in either case.
        const bool sevenRows = m_nSestava <= 1 || m_nSestava == 5 || m_nSestava == 10;
        DrawProjectBox(pDC, area, top, sevenRows ? 7 : 4);
    }
    pDC->SelectObject(previous);
}

// top is taken by value, so the caller's position stays at the box's upper edge; the header comes
// from the model held for the run, or from the project model directly outside a run.
void CMekrView::DrawProjectBox(CDC* pDC, const CRect& area, int top, int boxRows)
{
    const ProjectHeader& header = m_model ? m_model->Header : ProjectModel::Instance().Header;
    const int width = area.right - area.left;
    const int u = width / 32;
    // Centres the 50-high bold text in its row: a row of 65 gives an offset of 7.
    const int offset = (m_nBoldRow - BoldTextHeight) / 2;
    DrawFrame(pDC, area.left, top, area.right, top - boxRows * m_nBoldRow);
    CFont* previous = pDC->SelectObject(&m_boldFont);
    const int l = pDC->GetTextExtent(CString("l")).cx;
    const int valueLimit = 11 * u - l;
    const CString colon(":");
    struct BoxRow
    {
        UINT leftLabel;
        // The values are references into the header, which outlives the loop.
        const CString& leftValue;
        CString rightLabel;
        const CString& rightValue;
    };
    const BoxRow rows[] = {
        {IDS_INVESTOR, header.investor1, ReportText(IDS_AUTHOR) + colon, header.author},
        {0, header.investor2, ReportText(IDS_DATE) + colon, header.date},
        {IDS_BUILDING, header.building1, ReportText(IDS_ORDER_NUMBER), header.orderNumber},
        {0, header.building2, ReportText(IDS_ARCHIVE_NUMBER), header.archiveNumber},
    };
    for (int k = 0; k < 4; ++k)
    {
        const BoxRow& row = rows[k];
        const int y = top - k * m_nBoldRow - offset;
        // A zero label leaves the second line of the investor or the building without a label.
        if (row.leftLabel)
            DrawTextAt(pDC, area.left + u, y, ReportText(row.leftLabel), TA_LEFT);
        DrawTextAt(pDC, area.left + 5 * u, y, CutToWidth(pDC, row.leftValue, valueLimit), TA_LEFT);
        DrawTextAt(pDC, area.left + width / 2 + u, y, row.rightLabel, TA_LEFT);
        // The author value in the first row gets one u less room than the other values.
        const int rightLimit = k == 0 ? 10 * u - l : valueLimit;
        DrawTextAt(pDC, area.left + width / 2 + 6 * u, y, CutToWidth(pDC, row.rightValue, rightLimit), TA_LEFT);
    }
    pDC->SelectObject(previous);
}

// Draws the page number line right-aligned just below the body, raised to stay on the sheet.
// Example: an area bottom of -2720, text 40 high and a sheet bottom of -2870 put its bottom at
// -2760.
void CMekrView::DrawPageLine(CDC* pDC, const CRect& area, int sheetBottom)
{
    CString line;
    line.Format(ReportText(IDS_PAGE_LINE), m_nCurrentPage, m_nPageCount);
    CFont* previous = pDC->SelectObject(&m_normalFont);
    pDC->SetTextAlign(TA_RIGHT | TA_BOTTOM);
    pDC->TextOut(area.right, std::max(area.bottom - pDC->GetTextExtent(line).cy, sheetBottom), line);
    pDC->SelectObject(previous);
}
