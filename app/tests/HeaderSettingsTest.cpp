// The calculation settings a project's header carries ("MaxDelOkruhu", "MaxDifTlaku",
// "MinimálRoz", "ZakladSigma"): a project without its own value takes the settings file's, the
// same whatever project was opened before in the run. The shipped sample holds no circuit limits:
// opened after a project that limits circuits to 50 m and 5000 Pa, its floor is designed, its
// reports printed and its header saved as when it is opened first.

#include "DesignerRoad.h"
#include "MekrFixture.h"
#include "ReportPdf.h"
#include "XlrdSheet.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "datalib/CData.h"
#include "floorwall/CRoztece.h"
#include "floorwall/dialogs/CNastavVypocetPodl.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace DesignerRoad;

class HeaderSettingsTest : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        PrepareJob();
        ASSERT_TRUE(Start());
    }

    // A copy of the shipped sample in the job folder, its header given these values.
    CString Sample(const char* name, const std::vector<std::pair<const char*, const char*>>& header = {})
    {
        const CString path = CString(FolderPath("akce") + "/" + name);
        QFile::remove(QString::fromStdString(path.str()));
        EXPECT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrUkazka.xls", QString::fromStdString(path.str())));
        if (header.empty())
            return path;
        CData data;
        EXPECT_TRUE(data.Open(path, "Excel 8.0", 0, 0) && data.OpenTable("DataAkce$", "", 0));
        for (const auto& [column, value] : header)
            EXPECT_TRUE(data.SetStringValue(column, value, 0, 0)) << column;
        data.Close();
        return path;
    }
    void Open(const CString& path)
    {
        ScriptedAnswers::AnswerCommonDialog(IDOK, path);
        Command(ID_FILE_OPEN);
    }

    // What the sample gives: its floor design as shown, its reports as printed and its header as
    // saved and read by xlrd.
    struct Outcome
    {
        Grid floor;
        std::vector<std::string> reports;
        XlrdSheet::Row header;
    };
    Outcome DesignPrintAndSave(const CString& project, const char* folder)
    {
        Outcome outcome;
        CalculateAndStoreLosses(*m_frame);
        SplitWithGradient(*m_frame, {{"201", false, true, 0.0, 0.0}}, "45", "40");
        outcome.floor = DesignFloor(*m_frame);
        QDir(m_folder.path()).mkpath(folder);
        for (int report = 2; report <= 4; ++report)
        {
            const std::string pdf = FolderPath(folder) + "/sestava-" + std::to_string(report) + ".pdf";
            EXPECT_TRUE(PrintReport(*m_frame, report, pdf)) << report;
            outcome.reports.push_back(ReportPdf::Squeezed(ReportPdf::Text(pdf)));
        }
        Command(ID_FILE_SAVE);
        const std::vector<XlrdSheet::Row> rows = XlrdSheet::Rows(project.str(), "DataAkce");
        if (!rows.empty())
            outcome.header = rows.front();
        return outcome;
    }
};

TEST_F(HeaderSettingsTest, TheSampleGivesTheSameWhateverWasOpenedBefore)
{
    const CString first = Sample("Ukazka.kzn");
    Open(first);
    const Outcome alone = DesignPrintAndSave(first, "sama");

    const CString limited =
        Sample("Omezena.kzn", {{"MaxDelOkruhu", "50"}, {"MaxDifTlaku", "5000"}, {"Název zakázky", "Omezená"}});
    Open(limited);
    EXPECT_EQ(AppSettings::Get().MaxDelkaOkruhu, 50.0) << "the project's own limit";
    EXPECT_EQ(AppSettings::Get().MaxTlakZtrata, 5000.0);
    const CString after = Sample("Ukazka2.kzn");
    Open(after);
    const Outcome afterOther = DesignPrintAndSave(after, "po-jine");

    ASSERT_GT(alone.floor.size(), 1u);
    EXPECT_EQ(alone.floor, afterOther.floor);
    EXPECT_EQ(alone.reports, afterOther.reports);
    // Room 101's floor is one circuit: 90 m of loop within the settings file's 160 m.
    const int label = ColumnOf(afterOther.floor, "Okruh");
    const int loop = ColumnOf(afterOther.floor, "L okruh [m]");
    ASSERT_GE(label, 0);
    ASSERT_GE(loop, 0);
    std::vector<std::string> room101;
    for (const auto& row : afterOther.floor)
        if (row[size_t(label)].Find("101/") == 0)
            room101.push_back(row[size_t(label)].str() + " " + row[size_t(loop)].str());
    EXPECT_EQ((std::vector<std::string>{"101/A 90.0"}), room101);
    EXPECT_EQ(alone.header, afterOther.header);
    // The settings file's limits: 160 m (its default), 30 000 Pa.
    EXPECT_EQ(160.0, std::stod(XlrdSheet::Cell(afterOther.header, "MaxDelOkruhu")));
    EXPECT_EQ(30000.0, std::stod(XlrdSheet::Cell(afterOther.header, "MaxDifTlaku")));

    // The program's end keeps the settings file's limits, not those of a project.
    Open(limited);
    Stop();
    for (const char* name : {"MaxDelkaOkruhu", "MaxTlakZtrata"})
    {
        std::string stored = Stored(name).str();
        std::replace(stored.begin(), stored.end(), ',', '.');
        EXPECT_EQ(std::string(name) == "MaxDelkaOkruhu" ? 160.0 : 30000.0, std::stod(stored)) << name;
    }
}

// The pipe spacing series a project's design used are not carried into the next project: the
// sample opened after a project whose least spacing is 0.05 m (its design confirmed with the fine
// series in use) and designed without the settings panel is designed, stored and saved (its
// circuits and its header as xlrd reads them) as when it is opened first, with the settings
// file's 0.075 m.
TEST_F(HeaderSettingsTest, TheSpacingSeriesOfTheProjectBeforeAreNotCarried)
{
    AppSettings& settings = AppSettings::Get();
    const auto designAndSave = [this, &settings](const CString& project) {
        settings.StartFloorWithSettings = 0; // the designer's option: the design without its settings
        CalculateAndStoreLosses(*m_frame);
        SplitWithGradient(*m_frame, {{"201", false, true, 0.0, 0.0}}, "45", "40");
        ScriptedAnswers::ForgetShown();
        Grid shown;
        ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&shown](CDialog& dialog) {
            auto& d = static_cast<CNavrhPodlahovky&>(dialog);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NP_DESIGN, BN_CLICKED), 0);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NP_SAVE, BN_CLICKED), 0);
            shown = CellTexts(d.m_grid);
            return IDCANCEL;
        });
        Command(ID_FLOOR_DESIGN);
        std::vector<CString> boxes;
        for (const auto& box : ScriptedAnswers::ShownBoxes())
            boxes.push_back(box.text);
        Command(ID_FILE_SAVE);
        const std::vector<XlrdSheet::Row> header = XlrdSheet::Rows(project.str(), "DataAkce");
        return std::make_tuple(shown, boxes, XlrdSheet::Rows(project.str(), "SeznamM"),
                               header.empty() ? XlrdSheet::Row() : header.front());
    };
    const CString first = Sample("Ukazka.kzn", {{"MinimálRoz", ""}});
    Open(first);
    const auto alone = designAndSave(first);

    const CString fine = Sample("Jemna.kzn", {{"MinimálRoz", "0.05"}, {"Název zakázky", "Jemná"}});
    Open(fine);
    EXPECT_EQ(AppSettings::Get().MinimumSpacing(), 0.05) << "the project's own spacing";
    settings.StartFloorWithSettings = 1;
    bool fineInUse = false;
    ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL, [&fineInUse](CDialog& dialog) {
        auto& d = static_cast<CNastavVypocetPodl&>(dialog);
        fineInUse = d.m_series.size() == 2 && d.m_series[1]->m_nUse == 1 && d.m_series[0]->m_nUse == 0;
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return IDCANCEL;
    });
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [](CDialog&) { return IDCANCEL; });
    Command(ID_FLOOR_DESIGN);
    EXPECT_TRUE(fineInUse) << "the project's 0.05 m takes the fine series";

    const CString after = Sample("Ukazka2.kzn", {{"MinimálRoz", ""}});
    Open(after);
    const auto afterOther = designAndSave(after);
    ASSERT_GT(std::get<0>(alone).size(), 1u);
    EXPECT_EQ(std::get<0>(alone), std::get<0>(afterOther));
    EXPECT_EQ(std::get<1>(alone), std::get<1>(afterOther));
    EXPECT_EQ(std::get<2>(alone), std::get<2>(afterOther));
    EXPECT_EQ(std::get<3>(alone), std::get<3>(afterOther));
    EXPECT_EQ(0.075, std::stod(XlrdSheet::Cell(std::get<3>(afterOther), "MinimálRoz")));
}
} // namespace
