// Every room a floor can carry is designed by the floor design's press, whatever other room
// stands beside it, and every figure the press's box names is the design's own: each row of a
// table is a project taken through the program's commands off screen (the press, the user's
// pair typed and confirmed by Enter, "Přepočítat", the heating-type split, the construction
// dialog, the manifolds, save, close and open again, reports printed to PDF), then checked in
// what the user sees and in the workbook as python3-xlrd reads it.

#include "DesignerRoad.h"
#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"
#include "XlrdSheet.h"

#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/NumberReading.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const char* const kNumber = kRoomNumberColumn;

class FloorEveryRoomTest : public FloorProjectFixture
{
public:
    using FloorProjectFixture::Boxes;
    using FloorProjectFixture::Floor;
    using FloorProjectFixture::Press;
    using FloorProjectFixture::StartOnProject;
    using FloorProjectFixture::Stored;
    using FloorProjectFixture::StoredRow;
    const CString& Project() const { return m_project; }
    CWnd& Frame() { return *m_frame; }

    // The stored design pair of the floor, flow and return.
    std::pair<double, double> StoredPair() const { return StoredDesignPair(m_project); }

    // The stored floor circuits.
    std::vector<XlrdSheet::Row> StoredCircuits() const
    {
        std::vector<XlrdSheet::Row> circuits;
        for (const XlrdSheet::Row& row : Stored())
            if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
                circuits.push_back(row);
        return circuits;
    }

    // Where the report of this index is printed.
    std::string ReportPath(int report) const
    {
        return FolderPath("data") + "/report-" + std::to_string(report) + ".pdf";
    }

    // The report of this index printed from the stored project; empty when it is not offered.
    std::string PrintedReport(int report)
    {
        const std::string pdf = ReportPath(report);
        QFile::remove(QString::fromStdString(pdf));
        ReportAvailability::Instance().Refresh();
        if (!DesignerRoad::PrintReport(Frame(), report, pdf))
            return "";
        return ReportPdf::Squeezed(ReportPdf::Text(pdf));
    }
};

struct RoomsCase
{
    const char* name;
    const char* gradient; // the system's, "flow#return"
    double returnMargin;  // MinDifVratOdTi, K
    std::vector<RowCells> rows;
    std::function<void(FloorEveryRoomTest&)> run;
};

void PrintTo(const RoomsCase& c, std::ostream* os)
{
    *os << c.name;
}

class FloorEveryRoom : public FloorEveryRoomTest, public ::testing::WithParamInterface<RoomsCase>
{
};

// A room heated by its floor with one circuit of this occupied area.
std::vector<RowCells> FloorRoom(const char* number, const char* temperature, const char* load, const char* area,
                                const char* covering = "")
{
    return {FloorRoomRow(number, "Pokoj", load, temperature, covering),
            FloorCircuitRow((std::string(number) + "/A").c_str(), area)};
}

// A circuit's row whose supply pipes run this route.
RowCells SuppliedThrough(RowCells circuit, const char* route)
{
    circuit.emplace_back("RETEZ_PRIVODU", route);
    return circuit;
}

std::vector<RowCells> Joined(std::initializer_list<std::vector<RowCells>> parts)
{
    std::vector<RowCells> rows;
    for (const std::vector<RowCells>& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// The user's pair typed into the floor calculation settings (the return first, the flow last)
// and confirmed by Enter from the flow field; a refused pair is left with "Zrušit".
void PressWithTypedPair(CNavrhPodlahovky& d, const char* flow, const char* back, bool& refused)
{
    ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                              [flow, back, &refused](CDialog& settings)
                              {
                                  UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_RETURN), back);
                                  UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_FLOW), flow);
                                  UiTest::PressKey(VK_RETURN);
                                  refused = settings.IsWindowVisible() != FALSE;
                                  if (refused)
                                      FloorEveryRoomTest::Press(settings, IDCANCEL);
                                  return IDCANCEL;
                              });
    FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
}

// The settings as they are, OK; OK again while one corrects the water into the floor's limits.
void ConfirmSettingsThen(CNavrhPodlahovky& d, int button)
{
    ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                              [](CDialog& settings)
                              {
                                  for (int press = 0; press < 4 && (press == 0 || settings.IsWindowVisible()); ++press)
                                      FloorEveryRoomTest::Press(settings, IDOK);
                                  return IDCANCEL;
                              });
    FloorEveryRoomTest::Press(d, button);
}

// Why the stored circuits are not every one designed with water that flows: the labels and what
// is wrong with each; empty when all are.
std::string UndesignedOrDry(const std::vector<XlrdSheet::Row>& circuits)
{
    std::string why;
    for (const XlrdSheet::Row& row : circuits)
    {
        const std::string label = XlrdSheet::Cell(row, kNumber);
        if (!(StoredNumber(row, "Rozteč Trubek") > 0.0) || !(StoredNumber(row, "deltaHGj") > 0.0))
            why += label + " undesigned; ";
        if (StoredNumber(row, "ZTRATA_PODL") > 0.0
            && (!(StoredNumber(row, "SIGMA_OKR") > 0.0) || !(StoredNumber(row, "Hmot_Průtok") > 0.0)))
            why += label + " with σ " + XlrdSheet::Cell(row, "SIGMA_OKR") + " and mass flow "
                   + XlrdSheet::Cell(row, "Hmot_Průtok") + "; ";
    }
    return why;
}

// The line of a box that names this circuit; empty when none does.
CString NamingLine(const std::vector<CString>& boxes, const std::string& label)
{
    for (const CString& box : boxes)
    {
        const int at = box.Find(CString(label) + ":");
        if (at >= 0)
            return box.Mid(at).SpanExcluding("\n");
    }
    return CString();
}

// The number a line names after this word, as written; empty when it names none.
CString NumberAfter(const CString& line, const char* word)
{
    const int at = line.Find(word);
    if (at < 0)
        return CString();
    return line.Mid(at + CString(word).GetLength()).SpanExcluding(" ;");
}

// The row of the design grid that shows this circuit; -1 when none.
int GridRowOf(CNavrhPodlahovky& d, const char* label)
{
    for (int row = d.m_grid.GetFixedRowCount(); row < d.m_grid.GetRowCount(); ++row)
        if (d.m_grid.GetItemText(row, 0) == label)
            return row;
    return -1;
}

// A 30 °C room beside three others on 35/28 (the press takes 35/30): the press raises the return
// above it by the margin and designs all four, on every road.
void AWarmRoomDoesNotStopThePress(FloorEveryRoomTest& t)
{
    std::string firstPress, typed, recalculated, reopened;
    bool refused = false;
    std::vector<CString> boxes;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
            boxes = FloorEveryRoomTest::Boxes();
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            firstPress = UndesignedOrDry(t.StoredCircuits());
            PressWithTypedPair(d, "35", "30,1", refused);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            typed = UndesignedOrDry(t.StoredCircuits());
            ConfirmSettingsThen(d, IDC_NP_RECALCULATE);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            recalculated = UndesignedOrDry(t.StoredCircuits());
            return IDOK;
        });
    const auto [flow, back] = t.StoredPair();
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            FloorProjectFixture::DesignAgain(d);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            reopened = UndesignedOrDry(t.StoredCircuits());
            return IDOK;
        });
    ASSERT_GE(t.StoredCircuits().size(), 4u) << "the four rooms' circuits, split as their lengths ask";
    EXPECT_EQ(firstPress, "") << "the first press";
    // Designed: named at most for the warmer water it would need, never as left undesigned.
    EXPECT_EQ(NamingLine(boxes, "1.03/A").Find("není vyšší než teplota místnosti"), -1)
        << NamingLine(boxes, "1.03/A").str();
    EXPECT_NEAR(flow, 35.0, 0.05);
    EXPECT_GE(back, 30.1 - 1e-9) << "the return above the 30 °C room by its margin";
    EXPECT_FALSE(refused) << "the settings refused the pair typed";
    EXPECT_EQ(typed, "") << "the user's pair typed and Enter";
    EXPECT_EQ(recalculated, "") << "Přepočítat";
    EXPECT_EQ(reopened, "") << "a press after the design was opened again";
}

// One room whose circuits' areas no press can take beside rooms that are fine: the press leaves
// that room alone undesigned, named by its number with the reason, designs the others, and
// "Přepočítat" stays offered; the stored file holds the others' design and nothing for it.
void ARoomsFaultyAreasLeaveItAlone(FloorEveryRoomTest& t, const char* reason)
{
    std::vector<CString> boxes;
    bool recalculateOffered = false;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
            boxes = FloorEveryRoomTest::Boxes();
            const CWnd* recalculate = d.GetDlgItem(IDC_NP_RECALCULATE);
            recalculateOffered = recalculate && recalculate->IsWindowVisible() && recalculate->IsWindowEnabled();
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    std::vector<XlrdSheet::Row> others, faulty;
    for (const XlrdSheet::Row& row : t.StoredCircuits())
        (XlrdSheet::Cell(row, kNumber).rfind("1.02/", 0) == 0 ? faulty : others).push_back(row);
    for (const char* room : {"1.01/", "1.03/"})
        EXPECT_TRUE(std::any_of(others.begin(), others.end(),
                                [room](const XlrdSheet::Row& row) { return XlrdSheet::Cell(row, kNumber).rfind(room, 0) == 0; }))
            << room;
    EXPECT_EQ(UndesignedOrDry(others), "") << "the rooms beside it";
    ASSERT_FALSE(faulty.empty());
    for (const XlrdSheet::Row& row : faulty)
    {
        EXPECT_FALSE(StoredNumber(row, "Rozteč Trubek") > 0.0) << XlrdSheet::Cell(row, kNumber);
        EXPECT_FALSE(StoredNumber(row, "Hmot_Průtok") > 0.0) << XlrdSheet::Cell(row, kNumber);
    }
    const CString line = NamingLine(boxes, "1.02");
    EXPECT_NE(line.Find(reason), -1) << line.str();
    EXPECT_FALSE(FloorEveryRoomTest::ShownBoxWith("návrh se neprovede"));
    EXPECT_TRUE(recalculateOffered);
    const auto [flow, back] = t.StoredPair();
    EXPECT_TRUE(std::isfinite(flow) && std::isfinite(back) && flow > back) << flow << "/" << back;
}

// A room within 3 K of the flow: the press keeps the settings' least spread and the return above
// the room by its margin, raising the flow for them; the settings take the pair at the first OK.
void APairTheSettingsTake(FloorEveryRoomTest& t, double warmRoom)
{
    SettingsVisit visit;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            VisitSettings(visit);
            FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
            return IDCANCEL;
        });
    const AppSettings& settings = AppSettings::Get();
    const auto [flow, back] = t.StoredPair();
    EXPECT_GE(flow - back, settings.MinimSigmaPodl - 1e-9) << flow << "/" << back;
    EXPECT_GE(back, warmRoom + settings.MinDifVratOdTi - 1e-9) << flow << "/" << back;
    EXPECT_LE(flow, 60.0);
    EXPECT_EQ(UndesignedOrDry(t.StoredCircuits()), "");
    EXPECT_FALSE(visit.refused) << "the settings refused " << visit.flow.str() << "/" << visit.back.str();
}

// A living room beyond its floor at the design's water: the box names what the grid's "Chybí"
// shows for each circuit, and the flow that would bring the floor to its limit with what it gives
// there; reports 3 and 5 print the same shortfall.
void TheBoxNamesTheDesignsShortfall(FloorEveryRoomTest& t)
{
    std::map<std::string, ShownCircuit> grid;
    std::vector<CString> boxes;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
            boxes = FloorEveryRoomTest::Boxes();
            grid = GridCircuits(d);
            DesignerRoad::AnswerManifolds();
            FloorEveryRoomTest::Press(d, IDC_NP_MANIFOLDS);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    ASSERT_FALSE(grid.empty());
    EXPECT_FALSE(t.PrintedReport(3).empty()) << "report 3 offered";
    const std::string report5 = t.PrintedReport(5);
    EXPECT_FALSE(report5.empty()) << "report 5 offered";
    const std::map<std::string, ShownCircuit> printed = ReportCircuits(t.ReportPath(3));
    for (const auto& [label, shown] : grid)
    {
        const CString line = NamingLine(boxes, label);
        ASSERT_FALSE(line.IsEmpty()) << label << " is short by " << shown.missing.str() << " and not named";
        EXPECT_EQ(NumberAfter(line, "chybí "), CString(shown.missing).Trim()) << line.str();
        EXPECT_GT(ReadNumber(NumberAfter(line, "přívodní teplotě ")), 35.0) << line.str();
        const double missing = ReadNumber(shown.missing);
        EXPECT_NEAR(StoredNumber(t.StoredRow(label.c_str(), "4"), "Q_PODL_DIFF"), missing, 0.05) << label;
        ASSERT_TRUE(printed.count(label)) << label << " in report 3";
        EXPECT_NEAR(ReadNumber(printed.at(label).missing), missing, 0.5) << label << " in report 3";
        const CString rounded = WriteNumber("%.0f", missing);
        EXPECT_NE(report5.find(rounded.str()), std::string::npos) << label << ": " << rounded.str() << " in report 5";
    }
}

// A bathroom on radiators at the first floor design, put on floor heating in the split after it:
// its floor is the one the heat losses gave it, and the press designs it.
void ARoomPutOnTheFloorLaterHasItsFloor(FloorEveryRoomTest& t)
{
    t.Floor(
        [](CNavrhPodlahovky& d)
        {
            FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("105", "2"), "Pl_Využitá"), "5.00")
        << "the floor store kept its floor, as the project stored it";
    DesignerRoad::SplitWithGradient(t.Frame(), {{"105", true, false, 0.0, 0.0}}, "35", "28");
    std::string shownMissing;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            FloorProjectFixture::DesignAgain(d);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            const auto grid = GridCircuits(d);
            if (grid.count("105/A"))
                shownMissing = grid.at("105/A").missing.str();
            return IDOK;
        });
    const XlrdSheet::Row bathroom = t.StoredRow("105/A", "4");
    EXPECT_NEAR(StoredNumber(bathroom, "Pl_Využitá"), 5.0, 0.05);
    EXPECT_GT(StoredNumber(bathroom, "Rozteč Trubek"), 0.0) << "designed";
    EXPECT_GT(StoredNumber(bathroom, "ZTRATA_PODL"), 1000.0);
    EXPECT_NEAR(ReadNumber(CString(shownMissing)), StoredNumber(bathroom, "Q_PODL_DIFF"), 0.05);
    // What its floor gives at 33 °C: 100 W/m² at most on its 5 m².
    EXPECT_GE(StoredNumber(bathroom, "Q_PODL_DIFF"), StoredNumber(bathroom, "ZTRATA_PODL") - 5.0 * 100.0 - 1.0);
}

// A floor-heated room whose circuit has no area (as an earlier store left it): its whole load
// shows and stays missing, the box names it, the construction dialog keeps it so, and once the
// circuit is on a manifold report 5 is offered and prints it.
void ACircuitWithoutAreaMissesItsLoad(FloorEveryRoomTest& t)
{
    std::map<std::string, ShownCircuit> pressed, constructed;
    std::vector<CString> boxes;
    std::vector<CString> offered;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            FloorEveryRoomTest::Press(d, IDC_NP_DESIGN);
            boxes = FloorEveryRoomTest::Boxes();
            pressed = GridCircuits(d);
            ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                      [](CDialog& construction)
                                      {
                                          FloorEveryRoomTest::Press(construction, IDC_DK_OK);
                                          return IDCANCEL;
                                      });
            NotifyGrid(d, d.m_grid, IDC_NP_GRID, UINT(GVN_DBLCLK), GridRowOf(d, "105/A"), 1);
            constructed = GridCircuits(d);
            DesignerRoad::AnswerManifolds(&offered);
            FloorEveryRoomTest::Press(d, IDC_NP_MANIFOLDS);
            FloorEveryRoomTest::Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    ASSERT_TRUE(pressed.count("105/A"));
    EXPECT_NEAR(ReadNumber(pressed.at("105/A").missing), 1596.0, 0.05) << "after the press";
    ASSERT_TRUE(constructed.count("105/A"));
    EXPECT_NEAR(ReadNumber(constructed.at("105/A").missing), 1596.0, 0.05) << "after the construction dialog";
    EXPECT_NE(NamingLine(boxes, "105/A").Find("nemá plochu"), -1) << NamingLine(boxes, "105/A").str();
    EXPECT_NE(std::find(offered.begin(), offered.end(), CString("105/A")), offered.end()) << "offered a manifold";
    const XlrdSheet::Row bathroom = t.StoredRow("105/A", "4");
    EXPECT_NEAR(StoredNumber(bathroom, "ZTRATA_PODL"), 1596.0, 0.05);
    EXPECT_NEAR(StoredNumber(bathroom, "Q_PODL_DIFF"), 1596.0, 0.05);
    const std::string report5 = t.PrintedReport(5);
    EXPECT_FALSE(report5.empty()) << "report 5 offered";
    EXPECT_NE(report5.find("1596"), std::string::npos) << report5;
    EXPECT_FALSE(t.PrintedReport(3).empty()) << "report 3 offered";
    const std::map<std::string, ShownCircuit> printed = ReportCircuits(t.ReportPath(3));
    ASSERT_TRUE(printed.count("105/A"));
    EXPECT_NEAR(ReadNumber(printed.at("105/A").missing), 1596.0, 0.5);
}

const RoomsCase kCases[] = {
    {"AWarmRoomDoesNotStopThePress", "35#28", 0.1,
     Joined({FloorRoom("1.01", "23", "1500", "38"), FloorRoom("1.02", "24", "1167", "30"),
             FloorRoom("1.03", "30", "312", "8"), FloorRoom("1.04", "20", "431", "40")}),
     AWarmRoomDoesNotStopThePress},
    {"ARoomWithin3KOfTheFlowKeepsTheLeastSpread", "35#28", 0.1,
     Joined({FloorRoom("1.01", "20", "1000", "15"), FloorRoom("1.02", "33", "200", "8")}),
     [](FloorEveryRoomTest& t) { APairTheSettingsTake(t, 33.0); }},
    {"AWarmRoomUnderAWideMarginKeepsTheLeastSpread", "35#28", 4.6,
     Joined({FloorRoom("1.01", "20", "1000", "15"), FloorRoom("1.02", "31.5", "150", "8")}),
     [](FloorEveryRoomTest& t) { APairTheSettingsTake(t, 31.5); }},
    {"TheBoxNamesTheDesignsShortfall", "35#28", 0.1, FloorRoom("1.01", "20", "1300", "12", "0.1"),
     TheBoxNamesTheDesignsShortfall},
    {"ARoomPutOnTheFloorLaterHasItsFloor", "35#28", 0.1,
     Joined({FloorRoom("101", "20", "1000", "12"),
             {{{kNumber, "105"},
               {"TYP_ZAZNAMU", "2"},
               {"NázevM", "Koupelna"},
               {"TeplotaM", "24"},
               {"ZtrátaM", "1596"},
               {"ZTRATA_TELE", "1596"},
               {"Pl_Využitá", "5.00"}}}}),
     ARoomPutOnTheFloorLaterHasItsFloor},
    {"ARoomBeyondTheAreaARoomHoldsIsLeftAlone", "40#35", 0.1,
     Joined({FloorRoom("1.01", "20", "900", "14"), FloorRoom("1.02", "20", "800", "20000"),
             FloorRoom("1.03", "24", "800", "6")}),
     [](FloorEveryRoomTest& t) { ARoomsFaultyAreasLeaveItAlone(t, "přesahuje 10000 m2"); }},
    {"ARoomUnderMoreSupplyPipesThanItsAreaIsLeftAlone", "40#35", 0.1,
     Joined({{FloorRoomRow("1.01", "Pokoj", "900", "20"), SuppliedThrough(FloorCircuitRow("1.01/A", "14"), "[1.02/A{L=400.0}]")},
             FloorRoom("1.02", "20", "800", "10"), FloorRoom("1.03", "24", "800", "6")}),
     [](FloorEveryRoomTest& t) { ARoomsFaultyAreasLeaveItAlone(t, "plocha přípojek přes okruh '1.02/A'"); }},
    {"ACircuitWithoutAreaMissesItsLoad", "35#28", 0.1,
     Joined({FloorRoom("101", "20", "1000", "12"), FloorRoom("105", "24", "1596", "0")}),
     ACircuitWithoutAreaMissesItsLoad},
};

TEST_P(FloorEveryRoom, Holds)
{
    StartOnProject(GetParam().rows);
    SetSystemGradient(Project(), GetParam().gradient);
    AppSettings::Get().MinDifVratOdTi = GetParam().returnMargin;
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloorEveryRoom, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoomsCase>& info) { return info.param.name; });
} // namespace
