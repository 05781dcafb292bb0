// What a floor design gives against EN 1264 and the floor's limits: each row of the table is a
// project of a kind a designer meets, taken through the program's commands off screen (the floor
// design command, its press, the settings and the circuit panel answered as a designer answers
// them, the construction dialog, "Přepočítat"), stored and read back with python3-xlrd, report 3
// printed and read back; the figures are checked against the test's own reading of the standard.

#include "DesignerRoad.h"
#include "FloorDesignChecks.h"
#include "FloorPhysicsModel.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"
#include "XlrdSheet.h"

#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CKalkulackaPodlah.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CircuitPanelIds.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/NumberReading.h"
#include "controls/grid/GridNotify.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QFile>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace
{
const char* const kNumber = kRoomNumberColumn;
constexpr int kLabelColumn = 0;

// A text that lives as long as the test's rows.
const char* Kept(const std::string& text)
{
    static std::deque<std::string> texts;
    return texts.emplace_back(text).c_str();
}

std::string Figure(double value, const char* format = "%.4f")
{
    return WriteExactNumber(format, value).str();
}

// The significant digits of a number's text: from its first digit other than 0, without the
// zeros that end its decimals ("057.80" has 3).
int SignificantDigits(std::string text)
{
    const bool point = text.find('.') != std::string::npos;
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (point)
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    return int(digits.size());
}

// A circuit an older design stored: its load, its spacing and its water over a room of this
// temperature.
RowCells OlderCircuit(const char* label, const char* occupiedArea, const char* load, double spacing, double flow,
                      double back, double roomTemperature)
{
    RowCells row = FloorCircuitRow(label, occupiedArea);
    const double difference = FloorPhysics::LogMean(flow, back, roomTemperature);
    row.insert(row.end(), {{"ZTRATA_PODL", load},
                           {"Rozteč Trubek", Kept(Figure(spacing))},
                           {"Přívodní teplota", Kept(Figure(flow, "%.1f"))},
                           {"Vratná teplota", Kept(Figure(back, "%.1f"))},
                           {"SIGMA_OKR", Kept(Figure(flow - back, "%.1f"))},
                           {"deltaHGj", Kept(Figure(difference))},
                           {"Délka Topení", "70.0"}});
    return row;
}

class FloorLimitsTest : public FloorProjectFixture
{
public:
    using FloorProjectFixture::Boxes;
    using FloorProjectFixture::Floor;
    using FloorProjectFixture::Press;
    using FloorProjectFixture::StartOnProject;
    using FloorProjectFixture::Stored;
    using FloorProjectFixture::StoredRow;
    const CString& Project() const { return m_project; }
    CMainFrame& Frame() { return *m_frame; }
    std::string Folder() const { return FolderPath("data"); }

    // Report 3 of the stored project, its circuits by label.
    std::map<std::string, ShownCircuit> Report3()
    {
        const std::string pdf = Folder() + "/podlaha.pdf";
        QFile::remove(QString::fromStdString(pdf));
        ReportAvailability::Instance().Refresh();
        EXPECT_TRUE(DesignerRoad::PrintReport(Frame(), 3, pdf)) << "report 3 offered";
        return ReportCircuits(pdf);
    }

    // The settings' OK; where it moved the water into the floor's limits, OK again.
    static void ConfirmSettingsAsTheyAre()
    {
        ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                  [](CDialog& settings)
                                  {
                                      Press(settings, IDOK);
                                      if (settings.IsWindowVisible())
                                          Press(settings, IDOK);
                                      return IDCANCEL;
                                  });
    }

    // A press with the pair typed into the settings, the flow first, and confirmed by Enter.
    static void PressWithPair(CNavrhPodlahovky& d, const char* flow, const char* back)
    {
        const std::string f = flow, b = back;
        ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                                  [f, b](CDialog& settings)
                                  {
                                      UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_FLOW), f.c_str());
                                      UiTest::TypeInto(settings.GetDlgItem(IDC_NVP_RETURN), b.c_str());
                                      UiTest::PressKey(VK_RETURN);
                                      if (settings.IsWindowVisible())
                                          Press(settings, IDOK);
                                      return IDCANCEL;
                                  });
        Press(d, IDC_NP_DESIGN);
    }

    // The project's stored pair set, in a project that holds no design: its first press takes
    // the pair without asking the settings (the spread's question answered "Ano"), saved.
    void FirstPressOnStoredPair(const char* pair)
    {
        SetHeaderValue(Project(), "SIGMA_PODLAHY", pair);
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                ScriptedAnswers::AnswerBox(IDYES);
                Press(d, IDC_NP_DESIGN);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
    }

    // The first press, then a press with the pair typed, the design saved: the boxes of that press.
    std::vector<CString> DesignAtPair(const char* flow, const char* back)
    {
        std::vector<CString> boxes;
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                Press(d, IDC_NP_DESIGN);
                ScriptedAnswers::ForgetShown();
                PressWithPair(d, flow, back);
                boxes = Boxes();
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        return boxes;
    }

    // The construction dialog of the grid's first room confirmed untouched, its build-up editor
    // closed with "K&onec".
    static void ConfirmConstructionUntouched(CNavrhPodlahovky& d)
    {
        ScriptedAnswers::OnDialog(IDD_SKLADBA_PODLAHY,
                                  [](CDialog& editor)
                                  {
                                      Press(editor, IDOK);
                                      return IDCANCEL;
                                  });
        ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                  [](CDialog& c)
                                  {
                                      auto& construction = static_cast<CDruhyKonstrukci&>(c);
                                      UiTest::Click(construction.m_pageA.GetDlgItem(IDC_TA_BUILD_UP_EDITOR));
                                      Press(construction, IDC_DK_OK);
                                      return IDCANCEL;
                                  });
        NotifyGrid(d, d.m_grid, IDC_NP_GRID, UINT(GVN_DBLCLK), 1, 1);
    }

    // What the circuit panel of a circuit showed and took.
    struct PanelVisit
    {
        CString flow;                      // its flow edit
        std::vector<std::vector<CString>> rows; // its variants as shown
        int taken = -1;                    // the row taken
    };

    // "Upravit" on the circuit's row; in the panel the row of its own spacing is taken with "&OK".
    static PanelVisit EditInPanel(CNavrhPodlahovky& d, const char* label)
    {
        PanelVisit visit;
        ScriptedAnswers::OnDialog(IDD_KALKULACKA_PODLAH,
                                  [&visit](CDialog& dialog)
                                  {
                                      auto& panel = static_cast<CKalkulackaPodlah&>(dialog);
                                      panel.GetDlgItemText(IDC_KP_FLOW, visit.flow);
                                      visit.rows = CellTexts(panel.m_grid);
                                      const CCellRange selected = panel.m_grid.GetSelectedCellRange();
                                      visit.taken = selected.IsValid() ? selected.GetMinRow() : -1;
                                      Press(panel, IDC_KP_TAKE);
                                      return IDCANCEL;
                                  });
        const int row = RowWithText(d.m_grid, kLabelColumn, label);
        EXPECT_GT(row, 0) << label;
        d.m_grid.SetSelectedRange(row, 0, row, 29);
        Press(d, IDC_NP_EDIT);
        return visit;
    }
};

struct Row
{
    const char* name;
    const char* gradient; // the system's, "flow#return"
    std::vector<RowCells> rows;
    std::function<void(FloorLimitsTest&)> run;
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.name;
}

class FloorLimits : public FloorLimitsTest, public ::testing::WithParamInterface<Row>
{
};

// The stored circuit's q, θF,m and "Chybí" are what the test's reading of EN 1264 gives its
// spacing and water, in the workbook, the grid and report 3.
void ExpectTheStandardsFigures(FloorLimitsTest& t, const char* label, double roomTemperature, double covering,
                               const std::map<std::string, ShownCircuit>& grid)
{
    const XlrdSheet::Row row = t.StoredRow(label, "4");
    const double spacing = StoredNumber(row, "Rozteč Trubek");
    const double difference = StoredNumber(row, "deltaHGj");
    const double area = StoredNumber(row, "Pl_Využitá");
    const FloorPhysics::Curve curve =
        FloorPhysics::TypeA(TestRoomFloor(covering), TestPipe(), spacing, FloorPhysics::SurfaceLimit(roomTemperature, false) - roomTemperature);
    const double q = curve.kh * difference;
    const double missing = StoredNumber(row, "ZTRATA_PODL") - q * area;
    EXPECT_NEAR(StoredNumber(row, "HustotaTepToku"), q, 0.06) << label;
    EXPECT_NEAR(StoredNumber(row, "Q_PODL_DIFF"), missing, 0.06 + 1e-3 * q * area) << label;
    EXPECT_NEAR(StoredNumber(row, "TEPL_PODL"), roomTemperature + FloorPhysics::SurfaceExcessOfFlux(q), 0.06) << label;
    ASSERT_TRUE(grid.count(label)) << label << " in the grid";
    EXPECT_NEAR(ReadNumber(grid.at(label).flux), q, 0.06) << label << " in the grid";
    EXPECT_NEAR(ReadNumber(grid.at(label).missing), missing, 0.06 + 1e-3 * q * area) << label << " in the grid";
    const std::map<std::string, ShownCircuit> printed = t.Report3();
    ASSERT_TRUE(printed.count(label)) << label << " in report 3";
    EXPECT_NEAR(ReadNumber(printed.at(label).flux), q, 0.06) << label << " in report 3";
    EXPECT_NEAR(ReadNumber(printed.at(label).missing), missing, 0.51 + 1e-3 * q * area) << label << " in report 3";
}

// The labels of the stored floor circuits of a room.
std::vector<std::string> CircuitsOf(const std::vector<XlrdSheet::Row>& stored, const std::string& room)
{
    std::vector<std::string> labels;
    for (const XlrdSheet::Row& row : stored)
        if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4" && XlrdSheet::Cell(row, kNumber).rfind(room + "/", 0) == 0)
            labels.push_back(XlrdSheet::Cell(row, kNumber));
    return labels;
}

// The kindergarten's playroom: 60 m² at 22 °C under parquet (R 0.083), a glass front's edge zone
// of 10 m² laid at 0.075 m, 4,658.8 W on the floor.
std::vector<RowCells> Playroom()
{
    return {FloorRoomRow("1.01", "Herna", "4658.8", "22", "0.083"), FloorCircuitRow("1.01/A", "50", "10")};
}

// What 10 m² at 0.375 m give on 45/40 °C in a 20 °C room under R 0.1, to the watt below.
const char* const kStoreLoad = Kept(Figure(
    std::floor(FloorPhysics::TypeA(TestRoomFloor(0.1), TestPipe(), 0.375, 9.0).kh * FloorPhysics::LogMean(45.0, 40.0, 20.0)
               * 10.0),
    "%.0f"));

// An older design stored at 70/55 °C: a 20 °C room of 10 m² under R 0.1 laid at 0.15 m.
std::vector<RowCells> OlderDesignAt70()
{
    return {FloorRoomRow("1.01", "Pokoj", "900", "20", "0.1"), OlderCircuit("1.01/A", "10", "900", 0.15, 70.0, 55.0, 20.0)};
}

// The design's own pair in the header, as an older program stored it beside its design.
void StoreDesignPair(const CString& project, const char* pair)
{
    SetHeaderValue(project, "SIGMA_PODLAHY", pair);
}

// The circuits of the stored design within the ceiling and the floor's limits.
void ExpectWithinTheCeiling(FloorLimitsTest& t)
{
    EXPECT_FALSE(ExpectBuildableCircuits(t.Stored()).empty());
    for (const XlrdSheet::Row& row : t.Stored())
        if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
            EXPECT_LE(StoredNumber(row, "Přívodní teplota"), 60.0) << XlrdSheet::Cell(row, kNumber);
    const std::string pair = XlrdSheet::Cell(StoredHeader(t.Project()), "SIGMA_PODLAHY");
    EXPECT_LE(ReadNumber(CString(pair.substr(0, pair.find('#')))), 60.0) << pair;
}

const Row kRows[] = {
    // A room an older design laid at 0.45 m on 45/40: past 0.375 m the floor gives the 0.375 m
    // characteristic times 0.375/T, a sixth less than at 0.375 m, and "Chybí" shows what it
    // leaves. The construction dialog confirmed untouched derives every circuit's figures anew.
    {"ACircuitLaidPastTheTablesGivesTheStandardsScaledCurve", "45#40",
     {FloorRoomRow("1.01", "Sklad", kStoreLoad, "20", "0.1"),
      OlderCircuit("1.01/A", "10", kStoreLoad, 0.45, 45.0, 40.0, 20.0)},
     [](FloorLimitsTest& t)
     {
         StoreDesignPair(t.Project(), "45.0#40.0");
         std::map<std::string, ShownCircuit> grid;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 FloorLimitsTest::ConfirmConstructionUntouched(d);
                 grid = GridCircuits(d);
                 FloorLimitsTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         ExpectTheStandardsFigures(t, "1.01/A", 20.0, 0.1, grid);
         // The floor gives a sixth less than the 0.375 m characteristic, which covers the load.
         EXPECT_NEAR(StoredNumber(t.StoredRow("1.01/A", "4"), "Q_PODL_DIFF"), ReadNumber(kStoreLoad) / 6.0, 1.0);
     }},
    // The playroom on a heat pump's 50/40: no spacing comes within 10 W of its circuits' loads,
    // and one that covers them within the surface limits comes before one that leaves them short.
    {"APlayroomTakesTheSpacingThatCoversItBeforeOneThatLeavesItShort", "50#40", Playroom(),
     [](FloorLimitsTest& t)
     {
         const std::vector<CString> boxes = t.DesignAtPair("50", "40");
         const std::vector<XlrdSheet::Row> stored = t.Stored();
         EXPECT_EQ(XlrdSheet::Cell(StoredHeader(t.Project()), "SIGMA_PODLAHY"), "50.0#40.0");
         ExpectBuildableCircuits(stored);
         const std::vector<std::string> circuits = CircuitsOf(stored, "1.01");
         ASSERT_FALSE(circuits.empty());
         const std::map<std::string, ShownCircuit> printed = t.Report3();
         for (const std::string& label : circuits)
         {
             const XlrdSheet::Row row = t.StoredRow(label.c_str(), "4");
             EXPECT_LE(StoredNumber(row, "Q_PODL_DIFF"), 0.0) << label << " covered";
             EXPECT_LE(StoredNumber(row, "TEPL_PODL"), 22.0 + 9.0) << label;
             ASSERT_TRUE(printed.count(label)) << label;
             const CString missing = printed.at(label).missing;
             EXPECT_TRUE(missing == "---" || ReadNumber(missing) <= 0.0) << label << " in report 3: " << missing.str();
         }
         for (const CString& box : boxes)
             EXPECT_LT(box.Find("1.01/"), 0) << box.GetString();
     }},
    // A 14.5 °C room of 37 m² asking 4,377 W of its floor under a 3.5 K return margin, designed on
    // 57.8/52.8 for a shower room's sake: beyond what its floor carries, it is designed at the
    // floor's limit with its return kept, gives what that allows (the floor's most is 3,672 W at
    // 0.075 m, whose return would fall below the margin), and the box says the floor reaches its
    // limit.
    {"ARoomBeyondItsFloorIsDesignedAtItsLimitWithinTheReturnMargin", "90#70",
     {FloorRoomRow("1.01", "Dílna", "4377", "14.5"), FloorCircuitRow("1.01/A", "37"),
      FloorRoomRow("1.02", "Sprcha", "600", "24"), FloorCircuitRow("1.02/A", "6")},
     [](FloorLimitsTest& t)
     {
         AppSettings::Get().MinDifVratOdTi = 3.5;
         const std::vector<CString> boxes = t.DesignAtPair("57.8", "52.8");
         EXPECT_EQ(XlrdSheet::Cell(StoredHeader(t.Project()), "SIGMA_PODLAHY"), "57.8#52.8");
         const std::vector<XlrdSheet::Row> stored = t.Stored();
         EXPECT_EQ(ExpectBuildableCircuits(stored).size(), CircuitsOf(stored, "1.01").size() + 1);
         double given = 0.0;
         for (const std::string& label : CircuitsOf(stored, "1.01"))
         {
             const XlrdSheet::Row row = t.StoredRow(label.c_str(), "4");
             EXPECT_GT(StoredNumber(row, "Rozteč Trubek"), 0.0) << label << " designed";
             EXPECT_GE(StoredNumber(row, "Vratná teplota"), 14.5 + 3.5 - 0.05) << label;
             given += StoredNumber(row, "ZTRATA_PODL") - StoredNumber(row, "Q_PODL_DIFF");
         }
         // The floor's most: 100 W/m² at 9 K over 37 m².
         EXPECT_GT(given, 3000.0);
         EXPECT_LE(given, 37.0 * 100.0 + 1.0);
         bool named = false;
         for (const CString& box : boxes)
             named = named || box.Find("mezní povrchové teplot") >= 0;
         EXPECT_TRUE(named) << "the floor's limit named";
     }},
    // An older design stored at 70/55 °C, opened and its circuit taken into the panel: the panel
    // offers its variants at 60 °C with the spread kept, each within the floor's limits, and the
    // variant taken is what a press would allow.
    {"ThePanelOffersAnOlderDesignsVariantsWithinTheCeilingAndTheLimits", "70#55", OlderDesignAt70(),
     [](FloorLimitsTest& t)
     {
         StoreDesignPair(t.Project(), "70.0#55.0");
         FloorLimitsTest::PanelVisit visit;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 visit = FloorLimitsTest::EditInPanel(d, "1.01/A");
                 FloorLimitsTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         EXPECT_EQ(visit.flow, "60.0");
         ASSERT_EQ(visit.rows.size(), 4u);
         for (const std::vector<CString>& v : visit.rows)
         {
             EXPECT_EQ(v[5], "60.0") << v[0].GetString();
             EXPECT_LE(ReadNumber(v[3]), 100.0) << v[0].GetString();
             EXPECT_LE(ReadNumber(v[9]), 29.0) << v[0].GetString();
         }
         ASSERT_GT(visit.taken, 0);
         EXPECT_EQ(visit.rows.at(size_t(visit.taken - 1))[0], "0.150");
         const XlrdSheet::Row row = t.StoredRow("1.01/A", "4");
         EXPECT_EQ(XlrdSheet::Cell(row, "Přívodní teplota"), "60.0");
         EXPECT_EQ(XlrdSheet::Cell(row, "Rozteč Trubek"), "0.1500");
         ExpectBuildableCircuits(t.Stored());
     }},
    // The same older design recalculated: the settings bring 70 °C down to 60 °C with their box,
    // and the design is made within it.
    {"AnOlderDesignAt70IsRecalculatedWithinTheCeiling", "70#55", OlderDesignAt70(),
     [](FloorLimitsTest& t)
     {
         StoreDesignPair(t.Project(), "70.0#55.0");
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 FloorLimitsTest::ConfirmSettingsAsTheyAre();
                 FloorLimitsTest::Press(d, IDC_NP_RECALCULATE);
                 FloorLimitsTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         ExpectWithinTheCeiling(t);
     }},
    // A shower room at 20.1 °C under a 3.1 K return margin in a project whose stored pair is
    // 25/20 and which holds no design: its first press takes the pair, raises the return to the
    // room's margin and the flow by the least spread above it, sums a binary float reckons as
    // 23.200000000000003 and 26.200000000000003. The design's pair is stored as a spreadsheet shows
    // it, at most 15 significant digits a half, reads back as the pair the design holds, and holds
    // again when the project is opened anew.
    {"ARaisedPairIsStoredAsASpreadsheetShowsIt", "50#40",
     {FloorRoomRow("1.01", "Sprcha", "600", "20.1"), FloorCircuitRow("1.01/A", "6")},
     [](FloorLimitsTest& t)
     {
         AppSettings::Get().MinDifVratOdTi = 3.1;
         t.FirstPressOnStoredPair("25.0#20.0");
         const std::string pair = XlrdSheet::Cell(StoredHeader(t.Project()), "SIGMA_PODLAHY");
         const size_t hash = pair.find('#');
         ASSERT_NE(hash, std::string::npos) << pair;
         const std::string flow = pair.substr(0, hash), back = pair.substr(hash + 1);
         for (const std::string& half : {flow, back})
             EXPECT_LE(SignificantDigits(half), 15) << pair;
         EXPECT_NEAR(std::stod(back), 20.1 + 3.1, 1e-9) << pair;
         EXPECT_NEAR(std::stod(flow), 20.1 + 3.1 + AppSettings::Get().MinimSigmaPodl, 1e-9) << pair;
         EXPECT_EQ(std::stod(flow), AppSettings::Get().DesignFlowTemperature) << pair;
         EXPECT_EQ(std::stod(back), AppSettings::Get().DesignReturnTemperature) << pair;
         AppSettings::Get().DesignFlowTemperature = AppSettings::Get().DesignReturnTemperature = 0.0;
         t.Floor([](CNavrhPodlahovky&) { return IDOK; });
         EXPECT_EQ(std::stod(flow), AppSettings::Get().DesignFlowTemperature) << "read back, " << pair;
         EXPECT_EQ(std::stod(back), AppSettings::Get().DesignReturnTemperature) << "read back, " << pair;
     }},
    // A project whose stored pair is 70/55 °C but which holds no design: its first press asks no
    // settings and takes the pair (the spread's question answered "Ano"), and designs within 60 °C.
    {"AStoredPairAbove60IsDesignedWithinTheCeilingAtTheFirstPress", "70#55",
     {FloorRoomRow("1.01", "Pokoj", "900", "20", "0.1"), FloorCircuitRow("1.01/A", "10")},
     [](FloorLimitsTest& t)
     {
         t.FirstPressOnStoredPair("70.0#55.0");
         ExpectWithinTheCeiling(t);
     }},
};

TEST_P(FloorLimits, Holds)
{
    StartOnProject(GetParam().rows);
    SetSystemGradient(Project(), GetParam().gradient);
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Rows, FloorLimits, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
} // namespace
