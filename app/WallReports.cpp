// The wall heating reports of the view: the design input per room (report 8) and the results
// per wall circuit (report 7), over the rooms with wall heating; report 7 names what the wall
// leaves missing of each room's load.
#include "app/CMekrView.h"

#include "app/PrintIds.h"
#include "app/PrintSnapshot.h"
#include "app/ReportDrawing.h"
#include "common/AppSettings.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/WallDesign.h"
#include "hydraulics/CTopnyOkruh.h"
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int FirstPageGap = 100;
} // namespace

// Heated rooms add one line per present wall circuit and at least one line, so a room with 3
// circuits takes 3, a heated room with none takes 1, and a room without wall heating takes 0. Each
// heated room overwrites both temperatures, so the last heated room in the list sets the ones
// shown above the table.
void CMekrView::SetUpWallResults()
{
    // Page layout: 8 table lines on the first page, where the temperature row takes room, and 2
    // heading rows on each page.
    m_nFirstPageRows = 8;
    m_nHeadingRows = 2;
    m_groupSizes.clear();
    for (const CMistPodlahVytap* room : m_snapshot->Rooms())
    {
        const bool heated = HasWallHeating(room);
        // A room without circuits takes a line too: what its wall leaves missing is its load.
        m_groupSizes.push_back(heated ? std::max(1, int(PresentCircuits(room->m_wallCircuits).size())) : 0);
        if (heated)
        {
            m_dSupplyTemperature = room->m_dFlowTemperature;
            m_dSecondTemperature = room->m_dReturnTemperature;
        }
    }
}

// One line per heated room. The supply temperature is the flow temperature of the last heated
// room, or the program's design flow temperature when that is not above zero. The return keeps the
// stored design's spread: with a supply of 50 and a stored 45/35, it is 40.
void CMekrView::SetUpWallInput()
{
    m_nFirstPageRows = 6;
    m_nHeadingRows = 2;
    m_groupSizes.clear();
    for (const CMistPodlahVytap* room : m_snapshot->Rooms())
    {
        const bool heated = HasWallHeating(room);
        m_groupSizes.push_back(heated ? 1 : 0);
        if (heated)
            m_dSupplyTemperature = room->m_dFlowTemperature;
    }
    if (m_dSupplyTemperature <= 0.0)
        m_dSupplyTemperature = AppSettings::Get().DesignFlowTemperature;
    // The stored spread (wallSupply - wallReturn) is applied to whichever supply was chosen above,
    // so the shown pair never differs from the design's spread.
    m_dSecondTemperature = m_dSupplyTemperature - (m_snapshot->wallSupply - m_snapshot->wallReturn);
    // The rooms' flux and needed area at these temperatures, once for all pages.
    if (m_snapshot->design)
        WallDesign::CalculateRooms(m_snapshot->Rooms(), m_dSupplyTemperature, m_dSecondTemperature,
                                   AppSettings::Get().MinimSigmaSten);
}

// Both wall reports call this on their first page only. The frame covers the sixth bold row below
// top, and the text is set (m_nBoldRow - 50) / 2 below that row's top, which centres a
// 50-unit-high line. The caller's font is selected back afterwards.
void CMekrView::DrawWallTemperatures(CDC* pDC, const CRect& area, int top)
{
    CFont* previous = pDC->SelectObject(&m_boldFont);
    DrawFrame(pDC, area.left, top - 5 * m_nBoldRow, area.right, top - 6 * m_nBoldRow);
    DrawBoldRow(pDC, area, top - 5 * m_nBoldRow - (m_nBoldRow - 50) / 2, ReportText(IDS_SUPPLY_TEMPERATURE),
                ReportNumber("%8.1f", m_dSupplyTemperature), ReportText(IDS_RETURN_TEMPERATURE),
                ReportNumber("%8.1f", m_dSecondTemperature));
    pDC->SelectObject(previous);
}

void CMekrView::PrintWallInput(CDC* pDC, const CRect& area, int top)
{
    const int width = area.right - area.left;
    // Column edges are multiples of width / 32, and the last edge is the full width, so the
    // remainder of the division widens the last column. For example, a width of 1900 gives u = 59,
    // and the last column gets 12 extra units.
    const int u = width / 32;
    const int L = area.left;
    if (m_nCurrentPage == 1)
    {
        DrawWallTemperatures(pDC, area, top);
        // Moves the table below the temperature row plus FirstPageGap, which matches the frame
        // drawn by DrawWallTemperatures.
        top -= 5 * m_nBoldRow + FirstPageGap;
    }
    CFont* previous = pDC->SelectObject(&m_normalFont);
    const int x[] = {L,          L + 2 * u,  L + 5 * u,  L + 14 * u, L + 16 * u,
                     L + 20 * u, L + 24 * u, L + 28 * u, L + width};
    auto centre = [&](int column) { return (x[column - 1] + x[column]) / 2; };
    const int headHeight = TableHeadHeight();
    DrawFrame(pDC, L, top, area.right, top - headHeight);
    for (int column = 1; column <= 8; ++column)
    {
        // The head cells of columns 6 and 7 start one normal row lower. The strip left above them
        // holds one shared heading, centred on their common edge at L + 24u by the DrawTextAt call
        // below.
        const int cellTop = column == 6 || column == 7 ? top - m_nNormalRow : top;
        DrawFrame(pDC, x[column - 1], cellTop, x[column], top - headHeight);
    }
    CString needed = BeforeFirstBlank(ReportText(IDS_NEEDED_AREA));
    // Only the first word of the needed-area string is kept, and only the part after its first
    // dot, so a word "a.b" is shown as "b".
    if (const int dot = needed.Find('.'); dot >= 0)
        needed = needed.Mid(dot + 1);
    const CString m2("[m2]");
    DrawHeadLines(pDC, centre(1), top,
                  {ReportText(IDS_HEAD_ORDER), ReportText(IDS_HEAD_NUMBER), ReportText(IDS_HEAD_ROOM_SHORT)});
    DrawHeadLines(pDC, centre(2), top, {ReportText(IDS_HEAD_NUMBER_CAP), ReportText(IDS_HEAD_ROOM)});
    DrawHeadLines(pDC, centre(3), top, {ReportText(IDS_NAME), ReportText(IDS_HEAD_ROOM)});
    DrawHeadLines(pDC, centre(4), top, {ReportText(IDS_TI), CString(), CString("[°C]")});
    DrawHeadLines(pDC, centre(5), top,
                  {ReportText(IDS_HEAD_THERMAL), ReportText(IDS_HEAD_LOSS_SMALL), CString("[W]")});
    DrawTextAt(pDC, L + 24 * u, top - 7, BeforeFirstBlank(ReportText(IDS_FLOOR_AREA)), TA_CENTER);
    DrawTextAt(pDC, centre(6), top - 53, ReportText(IDS_HEAD_AVAILABLE), TA_CENTER);
    DrawTextAt(pDC, centre(7), top - 53, needed, TA_CENTER);
    DrawTextAt(pDC, centre(6), top - 90, m2, TA_CENTER);
    DrawTextAt(pDC, centre(7), top - 90, m2, TA_CENTER);
    DrawHeadLines(pDC, centre(8), top,
                  {ReportText(IDS_HEAD_DENSITY), ReportText(IDS_HEAD_FLUX), CString("[W/m2]")});
    top -= headHeight;

    // The page's rooms with wall heating; the serial numbers run on from the earlier pages.
    const PagePart& page = m_pages[size_t(m_nCurrentPage - 1)];
    const std::vector<CMistPodlahVytap*>& rooms = m_snapshot->Rooms();
    // p, the width of "o", is the padding from each cell's edge. Texts cut to width get the
    // column's width less 1.5 p.
    const int p = pDC->GetTextExtent(CString("o")).cx;
    // Centres 40-unit-high text in a normal row.
    const int textOffset = (m_nNormalRow - 40) / 2;
    // Serial numbers continue from the lines of earlier pages, and the pre-increment makes the
    // first one FirstLineOfPage() + 1.
    int serial = FirstLineOfPage();
    int printed = 0;
    // Here page.rowCount counts printed rooms: rooms without wall heating are skipped without
    // using up a place, so the scan can go past firstGroup + rowCount.
    for (int r = page.firstGroup; r < int(rooms.size()) && printed < page.rowCount; ++r)
    {
        const CMistPodlahVytap* room = rooms[size_t(r)];
        if (!HasWallHeating(room))
            continue;
        ++printed;
        DrawCells(pDC, top, m_nNormalRow, {x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]});
        const int y = top - textOffset;
        const double flux = room->m_dHeatFluxDensity;
        // A flux of zero or below gives a needed area of 0 instead of dividing by it. For example,
        // a load of 800 W at 80 W/m2 needs 10.0 m2.
        const double neededArea = flux > 0.0 ? room->m_dWallLoad / flux : 0.0;
        DrawTextAt(pDC, L + u, y, ReportNumber(long(++serial)), TA_CENTER);
        DrawTextAt(pDC, x[1] + p, y, CutToWidth(pDC, room->m_strNumber, x[2] - x[1] - p / 2 - p), TA_LEFT);
        DrawTextAt(pDC, x[2] + p, y, CutToWidth(pDC, room->m_strName, x[3] - x[2] - p / 2 - p), TA_LEFT);
        DrawTextAt(pDC, x[4] - p, y, ReportNumber("%.1f", room->m_dRoomTemperature), TA_RIGHT);
        DrawTextAt(pDC, x[5] - p, y, ReportNumber("%8.0f", room->m_dWallLoad), TA_RIGHT);
        DrawTextAt(pDC, x[6] - p, y, ReportNumber("%6.1f", room->m_dAvailableArea), TA_RIGHT);
        DrawTextAt(pDC, x[7] - p, y, ReportNumber("%6.1f", neededArea), TA_RIGHT);
        DrawTextAt(pDC, x[8] - p, y, ReportNumber("%6.1f", flux), TA_RIGHT);
        top -= m_nNormalRow;
    }
    pDC->SelectObject(previous);
}

void CMekrView::PrintWallResults(CDC* pDC, const CRect& area, int top)
{
    const int width = area.right - area.left;
    // Uses 33 units and 14 edges for 13 columns. As in the input report, the last edge is the full
    // width.
    const int v = width / 33;
    const int L = area.left;
    if (m_nCurrentPage == 1)
    {
        // On the first page, a full-width line is drawn 4 bold rows below top, above the
        // temperature frame.
        pDC->MoveTo(L, top - 4 * m_nBoldRow);
        pDC->LineTo(area.right, top - 4 * m_nBoldRow);
        DrawWallTemperatures(pDC, area, top);
        top -= 5 * m_nBoldRow + FirstPageGap;
    }
    CFont* previous = pDC->SelectObject(&m_normalFont);
    const int x[] = {L,          L + 2 * v,  L + 5 * v,  L + 7 * v,  L + 10 * v, L + 13 * v, L + 16 * v,
                     L + 18 * v, L + 20 * v, L + 23 * v, L + 26 * v, L + 29 * v, L + 31 * v, L + width};
    auto centre = [&](int column) { return (x[column - 1] + x[column]) / 2; };
    const int headHeight = TableHeadHeight();
    DrawFrame(pDC, L, top, area.right, top - headHeight);
    for (int column = 1; column <= 13; ++column)
        DrawFrame(pDC, x[column - 1], top, x[column], top - headHeight);
    const CString segments = ReportText(IDS_HEAD_SEGMENTS);
    DrawHeadLines(pDC, centre(1), top,
                  {ReportText(IDS_HEAD_ORDER), ReportText(IDS_HEAD_NUMBER), CString("okr.")});
    DrawHeadLines(pDC, centre(2), top, {ReportText(IDS_HEAD_CODE), ReportText(IDS_HEAD_CIRCUIT)});
    DrawHeadLines(pDC, centre(3), top, {ReportText(IDS_TI), CString(), CString("[°C]")});
    DrawHeadLines(pDC, centre(4), top,
                  {ReportText(IDS_HEAD_DENSITY), ReportText(IDS_HEAD_FLUX), CString("[W/m2]")});
    DrawHeadLines(pDC, centre(5), top, {BeforeFirstBlank(ReportText(IDS_OUTPUT)), CString(), CString("[W]")});
    DrawHeadLines(pDC, centre(6), top,
                  {BeforeFirstBlank(ReportText(IDS_AREA_M2)), ReportText(IDS_HEAD_CIRCUIT), CString("[m2]")});
    DrawHeadLines(pDC, centre(7), top, {ReportText(IDS_HEAD_COUNT), segments, CString("[-]")});
    DrawHeadLines(pDC, centre(8), top,
                  {BeforeFirstBlank(ReportText(IDS_SEGMENT_AREA)), segments, CString("[m2]")});
    DrawHeadLines(pDC, centre(9), top, {ReportText(IDS_LENGTH), ReportText(IDS_HEAD_SUPPLY), CString("[m]")});
    DrawHeadLines(pDC, centre(10), top,
                  {ReportText(IDS_HEAD_MASS), ReportText(IDS_HEAD_FLOW), CString("[kg/hod.]")});
    DrawHeadLines(pDC, centre(11), top,
                  {ReportText(IDS_HEAD_PRESSURE), ReportText(IDS_HEAD_LOSS_SMALL), CString("[Pa]")});
    DrawHeadLines(pDC, centre(12), top,
                  {ReportText(IDS_HEAD_MANIFOLD1), ReportText(IDS_HEAD_MANIFOLD2), CString("[-]")});
    DrawHeadLines(pDC, centre(13), top, {ReportText(IDS_HEAD_MISSING), CString(), CString("[W]")});
    top -= headHeight;

    const int p = pDC->GetTextExtent(CString("o")).cx;
    const int textOffset = (m_nNormalRow - 40) / 2;
    int serial = 0;
    // One line: its code and the values of columns 3 to 13.
    auto line = [&](const CString& code, const std::vector<CString>& values)
    {
        DrawCells(pDC, top, m_nNormalRow,
                  {x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11], x[12], x[13]});
        const int y = top - textOffset;
        DrawTextAt(pDC, L + v, y, ReportNumber(long(++serial)), TA_CENTER);
        DrawTextAt(pDC, x[1] + p, y, CutToWidth(pDC, code, x[2] - x[1] - p / 2 - p), TA_LEFT);
        // Every value column is right-aligned p inside its right edge. An empty text draws
        // nothing, since DrawTextAt returns early.
        for (int column = 3; column <= 13; ++column)
            DrawTextAt(pDC, x[column] - p, y, values[size_t(column - 3)], TA_RIGHT);
        top -= m_nNormalRow;
    };

    // The page's rooms; a room longer than a page goes on where the page before ended. The
    // serial numbers start at 1 on every page. What the wall leaves missing of a room's load
    // stands on the line of its first circuit; a room without circuits has a line of its own
    // under its number, missing its whole load.
    const PagePart& page = m_pages[size_t(m_nCurrentPage - 1)];
    const std::vector<CMistPodlahVytap*>& rooms = m_snapshot->Rooms();
    const CString none("---");
    // Limits the page by how many lines fit, not by how many rooms the page part names, so a
    // room's circuits can stop partway and carry over to the next page.
    int linesLeft = m_nCurrentPage == 1 ? m_capacity.firstPage : m_capacity.followingPage;
    // Unlike the input report, page.rowCount counts rooms here, starting from firstGroup, whether
    // or not they have wall heating.
    for (int r = page.firstGroup;
         r < page.firstGroup + page.rowCount && r < int(rooms.size()) && linesLeft > 0; ++r)
    {
        const CMistPodlahVytap* room = rooms[size_t(r)];
        if (!HasWallHeating(room))
            continue;
        const CString ti = ReportNumber("%.1f", room->m_dRoomTemperature);
        // MissingOutputText shows "---" when the missing output rounds to no watt. For example,
        // -0.3 W gives "---" and -12.4 W gives "-12".
        const CString missing = MissingOutputText(room->MissingWallOutput(), none);
        const std::vector<const CTopnyOkruh*> circuits = PresentCircuits(room->m_wallCircuits);
        // A heated room without present circuits gets one line showing its own flux and wall
        // output. The seven circuit columns show "---" on that line, and it still uses up a line
        // of the page.
        if (circuits.empty())
        {
            line(room->m_strNumber, {ti, ReportNumber("%.1f", room->m_dHeatFluxDensity),
                                     ReportNumber("%.1f", room->m_dWallOutput), none, none, none, none, none,
                                     none, none, missing});
            --linesLeft;
            continue;
        }
        // Only the first room of a page can start partway. carryOver is the index of its first
        // circuit not yet printed. Every later room starts at circuit 0.
        const size_t first = r == page.firstGroup ? size_t(page.carryOver) : 0;
        // linesLeft drops with each circuit printed, so a long room stops at the page's capacity.
        // The next page's carryOver is expected to resume at that point.
        for (size_t index = first; index < circuits.size() && linesLeft > 0; ++index, --linesLeft)
        {
            const CTopnyOkruh& c = *circuits[index];
            line(c.m_strLabel, {ti, ReportNumber("%.1f", c.m_dHeatFlux), ReportNumber("%.1f", c.m_dDeliveredOutput),
                                ReportNumber("%.1f", c.m_dEdgeArea), ReportNumber(long(c.m_nElementCount)),
                                ReportNumber("%.1f", c.m_dOccupiedArea), ReportNumber("%.1f", c.m_dOwnSupplyLength),
                                ReportNumber("%.1f", c.m_dMassFlowKgPerS * 3600.0),
                                ReportNumber("%.0f", c.m_dPressureLoss), ReportNumber(long(c.m_nManifold)),
                                index == 0 ? missing : CString()});
        }
    }
    pDC->SelectObject(previous);
}
