// What every floor design stored in a project must hold, and the settings' steps of the tests.
#include "FloorDesignChecks.h"

#include "ReportPdf.h"

#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/NumberReading.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

// The column name is looked up in each stored row, so every character, the inner spaces included,
// is part of the key.
const char* const kRoomNumberColumn = "Číslo                Místnosti";

double StoredNumber(const XlrdSheet::Row& row, const char* column)
{
    const std::string text = XlrdSheet::Cell(row, column);
    // An empty cell reads as 0.0. Other text goes to std::stod, which throws on text that does not
    // start with a number and ignores anything after a leading number.
    return text.empty() ? 0.0 : std::stod(text);
}

std::vector<std::string> UnbuildableReasons(const CircuitFacts& c, double returnMargin)
{
    std::vector<std::string> reasons;
    // Each reason carries the value and its bound at 10 significant digits, so two close values
    // still print differently.
    const auto fail = [&reasons](const std::string& what, double value, double bound) {
        std::ostringstream text;
        text.precision(10);
        text << what << ": " << value << " against " << bound;
        reasons.push_back(text.str());
    };
    const double ti = c.roomTemperature;
    // Each check is written as the negation of the passing condition, so a NaN value also fails.
    // The 1e-9 allowance absorbs rounding at the bound.
    if (!(c.back >= ti + returnMargin - 1e-9))
        fail("the return keeps above the room", c.back, ti + returnMargin);
    // This is the logarithmic mean difference. For example, flow 45, return 35 and room 20 give 10
    // / ln(25/15) ≈ 19.58. If the return is at or below the room temperature, the log is undefined
    // and the 3 % check below fails.
    const double logMean = (c.flow - c.back) / std::log((c.flow - ti) / (c.back - ti));
    if (!(std::fabs(logMean - c.designedDifference) <= 0.03 * c.designedDifference))
        fail("its flow and return give its heat-medium difference", logMean, c.designedDifference);
    // With an occupied zone, the limit is room + 9 K. Otherwise it is room + 15 K when an edge
    // area exists, else + 9 K, and never above 35. For example, room 22 with an edge area only
    // gives min(37, 35) = 35.
    const double limit = c.occupiedArea > 0.0 ? ti + 9.0 : std::min(ti + (c.edgeArea != 0.0 ? 15.0 : 9.0), 35.0);
    if (!(c.surfaceTemperature <= limit + 1e-9))
        fail("within its surface limit", c.surfaceTemperature, limit);
    // This inverts q = 8.92 · (θF − θi)^1.1. For example, q = 100 W/m² gives (100 / 8.92)^(1/1.1)
    // ≈ 9.0 K above the room.
    if (!(ti + std::pow(c.heatFlux / 8.92, 1.0 / 1.1) <= limit + 1e-9))
        fail("what the flux gives within its surface limit", ti + std::pow(c.heatFlux / 8.92, 1.0 / 1.1), limit);
    // Without both zones, the whole area gives heat at the one flux. "Chybí" must then match the
    // load less that output within 0.01 W.
    if (!(c.edgeArea > 0.0 && c.occupiedArea > 0.0))
    {
        const double output = (c.edgeArea + c.occupiedArea) * c.heatFlux;
        if (!(std::fabs(c.missing - (c.load - output)) <= 0.01))
            fail("Chybí is the load less the output", c.missing, c.load - output);
        return reasons;
    }
    // An edge zone beside the occupied one gives by its own flux, within its own surface limit.
    const double edgeLimit = std::min(ti + 15.0, 35.0);
    const bool known = c.edgeFlux >= 0.0;
    // A stored row holds its flux and "Chybí" to 0.1: what is left to the edge zone is that close.
    const double edgeFlux = known ? c.edgeFlux : (c.load - c.missing - c.occupiedArea * c.heatFlux) / c.edgeArea;
    // The 0.1 rounding of "Chybí" and of the flux (times the occupied area) spreads over the edge
    // area. For example, occupied 10 and edge 4 give 0.1 · 11 / 4 = 0.275 W/m².
    const double slack = known ? 1e-9 : 0.1 * (1.0 + c.occupiedArea) / c.edgeArea;
    if (!(edgeFlux >= -slack))
        fail("the edge zone gives heat", edgeFlux, 0.0);
    // The slack is taken off before the surface check, so rounding alone cannot fail it. The max
    // keeps pow away from a negative base.
    const double edgeSurface = ti + std::pow(std::max(edgeFlux - slack, 0.0) / 8.92, 1.0 / 1.1);
    if (!(edgeSurface <= edgeLimit + 1e-9))
        fail("the edge zone within its surface limit", edgeSurface, edgeLimit);
    const double output = c.occupiedArea * c.heatFlux + c.edgeArea * edgeFlux;
    // A derived edge flux matches "Chybí" by construction, so only a given flux is checked against
    // it.
    if (known && !(std::fabs(c.missing - (c.load - output)) <= 0.01))
        fail("Chybí is the load less what both zones give", c.missing, c.load - output);
    return reasons;
}

std::vector<std::string> ExpectBuildableCircuits(const std::vector<XlrdSheet::Row>& stored)
{
    std::vector<std::string> checked;
    // The room temperature comes from the last type "2" row before a circuit. Rows must keep each
    // room ahead of its circuits; a circuit with no room row before it is checked at 0 °C.
    double ti = 0.0;
    const double margin = AppSettings::Get().MinDifVratOdTi;
    for (const XlrdSheet::Row& row : stored)
    {
        const std::string kind = XlrdSheet::Cell(row, "TYP_ZAZNAMU");
        if (kind == "2")
            ti = StoredNumber(row, "TeplotaM");
        if (kind != "4")
            continue;
        const CircuitFacts c = {XlrdSheet::Cell(row, kRoomNumberColumn),
                                ti,
                                StoredNumber(row, "Přívodní teplota"),
                                StoredNumber(row, "Vratná teplota"),
                                StoredNumber(row, "deltaHGj"),
                                StoredNumber(row, "Pl_Okrajová"),
                                StoredNumber(row, "Pl_Využitá"),
                                StoredNumber(row, "HustotaTepToku"),
                                StoredNumber(row, "TEPL_PODL"),
                                StoredNumber(row, "Q_PODL_DIFF"),
                                StoredNumber(row, "ZTRATA_PODL")};
        // Each failure below prints the circuit's facts. The edge flux stays −1 here, so the edge
        // zone is always derived from "Chybí".
        SCOPED_TRACE(testing::Message() << c);
        EXPECT_GT(c.designedDifference, 0.0) << "designed";
        // Without a designed difference, the 3 % comparison has no meaning, so the circuit counts
        // as failed once and is skipped.
        if (!(c.designedDifference > 0.0))
            continue;
        for (const std::string& reason : UnbuildableReasons(c, margin))
            ADD_FAILURE() << reason;
        // A label is returned even when its circuit failed, so callers can compare the set of
        // circuits checked.
        checked.push_back(c.label);
    }
    return checked;
}

std::ostream& operator<<(std::ostream& os, const CircuitFacts& c)
{
    return os << c.label << " at " << c.roomTemperature << " °C: " << c.flow << " / " << c.back << ", ΔθH "
              << c.designedDifference << ", q " << c.heatFlux << ", TFm " << c.surfaceTemperature << ", AR "
              << c.edgeArea << ", AA " << c.occupiedArea << ", load " << c.load << ", Chybí " << c.missing
              << ", edge q " << c.edgeFlux;
}

std::map<std::string, ShownCircuit> GridCircuits(CNavrhPodlahovky& d)
{
    // These are the grid's column indices for the label, θF,m, "Chybí", q and the spacing.
    constexpr int kLabel = 0, kSurface = 4, kMissing = 10, kFlux = 17, kSpacing = 18;
    std::map<std::string, ShownCircuit> shown;
    for (int row = d.m_grid.GetFixedRowCount(); row < d.m_grid.GetRowCount(); ++row)
    {
        const CString label = d.m_grid.GetItemText(row, kLabel);
        // Only labels with '/' past their first character count as circuits; other rows are passed
        // over.
        if (label.Find(char32_t('/')) > 0)
            shown[label.str()] = {d.m_grid.GetItemText(row, kFlux), d.m_grid.GetItemText(row, kSurface),
                                  d.m_grid.GetItemText(row, kSpacing), d.m_grid.GetItemText(row, kMissing)};
    }
    return shown;
}

// Report 3's circuit lines: number, label, q, θF,m, σ, spacing, the three lengths, the mass
// flow, the pressure loss, the manifold and "Chybí".
std::map<std::string, ShownCircuit> ReportCircuits(const std::string& pdf)
{
    std::map<std::string, ShownCircuit> shown;
    std::istringstream lines(ReportPdf::Squeezed(ReportPdf::Text(pdf)));
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // A circuit line splits into exactly 13 words, laid out as the comment above. A line that
        // splits into another count, such as one whose label holds a space, is left out.
        if (w.size() == 13 && w[1].find('/') != std::string::npos)
            shown[w[1]] = {w[2].c_str(), w[3].c_str(), w[5].c_str(), w[12].c_str()};
    }
    return shown;
}

XlrdSheet::Row StoredHeader(const CString& project)
{
    const std::vector<XlrdSheet::Row> rows = XlrdSheet::Rows(project.str(), "DataAkce");
    // A workbook with no header row gives an empty row rather than failing.
    return rows.empty() ? XlrdSheet::Row() : rows.front();
}

std::pair<double, double> StoredDesignPair(const CString& project)
{
    const std::string pair = XlrdSheet::Cell(StoredHeader(project), "SIGMA_PODLAHY");
    // The pair is stored as flow and return around the first '#'. For example, "45#35" gives 45
    // and 35; with no '#', both are 0.
    const size_t hash = pair.find('#');
    if (hash == std::string::npos)
        return {0.0, 0.0};
    return {ReadNumber(CString(pair.substr(0, hash))), ReadNumber(CString(pair.substr(hash + 1)))};
}

void SetHeaderValue(const CString& project, const char* column, const char* value)
{
    CData data;
    // ASSERT_TRUE returns from this function on failure, leaving the data unflushed and open.
    // Flush writes the value so a later read of the workbook sees it.
    ASSERT_TRUE(data.Open(project, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0));
    ASSERT_TRUE(data.SetStringValue(column, value, 0, 0));
    ASSERT_TRUE(data.Flush());
    data.Close();
}

void SetSystemGradient(const CString& project, const char* gradient)
{
    SetHeaderValue(project, "Teplotní spád", gradient);
}

void VisitSettings(SettingsVisit& visit, const char* picture)
{
    // The handler takes the visit by reference, so the visit must outlive the dialog it answers.
    ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL,
                              [&visit, picture](CDialog& settings)
                              {
                                  if (picture)
                                      DialogShot::Render(settings, ReportPdf::PictureFolder() + "/" + picture + ".png");
                                  settings.GetDlgItemText(IDC_NVP_FLOW, visit.flow);
                                  settings.GetDlgItemText(IDC_NVP_RETURN, visit.back);
                                  // A disabled edit counts as locked.
                                  visit.flowLocked = !settings.GetDlgItem(IDC_NVP_FLOW)->IsWindowEnabled();
                                  visit.returnLocked = !settings.GetDlgItem(IDC_NVP_RETURN)->IsWindowEnabled();
                                  // The message-box count is taken before OK, so only the boxes
                                  // this OK raised are collected.
                                  const size_t before = ScriptedAnswers::ShownBoxes().size();
                                  UiTest::Click(settings.GetDlgItem(IDOK));
                                  // A dialog still visible after OK means the OK was refused.
                                  visit.refused = settings.IsWindowVisible() != FALSE;
                                  const std::vector<MessageBoxRequest>& shown = ScriptedAnswers::ShownBoxes();
                                  for (size_t i = before; i < shown.size(); ++i)
                                      visit.boxes.push_back(shown[i].text);
                                  if (!visit.refused)
                                      return IDOK;
                                  // After a refusal, focus should rest on an enabled flow, return
                                  // or spread edit.
                                  CWnd* focus = CWnd::GetFocus();
                                  visit.focusOnEnabledEdit = focus && focus->IsWindowEnabled()
                                                             && (focus == settings.GetDlgItem(IDC_NVP_FLOW)
                                                                 || focus == settings.GetDlgItem(IDC_NVP_RETURN)
                                                                 || focus == settings.GetDlgItem(IDC_NVP_SPREAD));
                                  // These read the fields as the refusal left them, before OK is
                                  // pressed a second time.
                                  settings.GetDlgItemText(IDC_NVP_FLOW, visit.flowAfter);
                                  settings.GetDlgItemText(IDC_NVP_RETURN, visit.backAfter);
                                  UiTest::Click(settings.GetDlgItem(IDOK));
                                  return IDCANCEL;
                              });
}


