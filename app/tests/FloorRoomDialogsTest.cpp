// The room dialogs of the floor heating design keep what the room holds: the build-up editor
// closed untouched leaves the room's own floor, and the construction parameters confirmed after
// a design never pass the dialog's estimate off as a design, in the grid, the stored results or
// the printed floor results; nor does a circuit the design left undesigned show any heat.

#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"

#include "app/CMekrView.h"
#include "app/PrintIds.h"
#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/FloorBuildUps.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CSkladbaPodlahy.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/NumberReading.h"
#include "platform/frame/FrameIds.h"
#include "platform/gdi/PrintJob.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QFile>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
class FloorRoomDialogsTest : public FloorProjectFixture
{
protected:
    // A living room of 10 m² at 20 °C on its own floor: screed 65 mm of λE 1.6, insulation
    // R 1.2, ceiling R 0.3, with this build-up reference; its load per m² as given.
    // The program is started on the first project; a later one replaces the working copy.
    void StartOnLivingRoom(const char* reference, const char* load)
    {
        const std::vector<RowCells> rows = {{{kRoomNumberColumn, "1.01"},
                         {"TYP_ZAZNAMU", "2"},
                         {"NázevM", "Obývák"},
                         {"TeplotaM", "20"},
                         {"ZtrátaM", load},
                         {"ZTRATA_PODL", load},
                         {"R krytiny", "0.1"},
                         {"TLOUST_ROZ", "65"},
                         {"VODIV_ROZN", "1.6"},
                         {"R izolace", "1.2"},
                         {"R stropu", "0.3"},
                         {"Skladba", reference}},
                        {{kRoomNumberColumn, "1.01/A"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "10"}}};
        if (m_project.IsEmpty())
            StartOnProject(rows);
        else
        {
            QFile::remove(QString(m_project.GetString()));
            ASSERT_TRUE(QFile::copy(KALVENROD_BIN_DIR "/MekrOrig.xls", QString(m_project.GetString())));
            AppendRows(m_project, "SeznamM$", rows);
            ScriptedAnswers::Reset();
        }
        SetSystemGradient(m_project, "45#40");
    }

    // A 33 °C sauna of 300 W with a 5 K return margin on 35/28, beside a carpeted office of
    // 1,200 W that needs the warmest water: the press cannot design the sauna.
    void StartOnOfficeAndSauna()
    {
    StartOnProject({{{kRoomNumberColumn, "1.01"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Kancelář"}, {"TeplotaM", "20"},
                     {"ZtrátaM", "1200"}, {"ZTRATA_PODL", "1200"}, {"R krytiny", "0.15"}},
                    {{kRoomNumberColumn, "1.01/A"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "10"}},
                    {{kRoomNumberColumn, "1.02"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Sauna"}, {"TeplotaM", "33"},
                     {"ZtrátaM", "300"}, {"ZTRATA_PODL", "300"}},
                    {{kRoomNumberColumn, "1.02/A"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "10"}}});
    SetSystemGradient(m_project, "35#28");
    AppSettings::Get().MinDifVratOdTi = 5.0;
    }

    // The construction parameters of the grid's first row, confirmed after the actions.
    static void ConfirmConstruction(CNavrhPodlahovky& d, const std::function<void(CDruhyKonstrukci&)>& actions)
    {
        ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                  [actions](CDialog& c)
                                  {
                                      auto& construction = static_cast<CDruhyKonstrukci&>(c);
                                      actions(construction);
                                      Press(construction, IDC_DK_OK);
                                      return IDCANCEL;
                                  });
        NotifyGrid(d, d.m_grid, IDC_NP_GRID, UINT(GVN_DBLCLK), 1, 1);
    }

    // Report 3, the floor heating results, printed from the stored project: the line of the
    // circuit; empty when the report choice does not offer the report.
    std::string PrintedResultLine(const char* label, const char* name)
    {
        bool offered = false;
        ReportAvailability::Instance().Refresh();
        auto* view = dynamic_cast<CMekrView*>(m_frame->GetActiveView());
        EXPECT_NE(view, nullptr);
        const std::string pdf = FolderPath(name);
        ScriptedAnswers::OnDialog(IDD_REPORT_CHOICE,
                                  [&offered](CDialog& dialog)
                                  {
                                      offered = dialog.GetDlgItem(IDC_REPORT_3)->IsWindowEnabled();
                                      if (!offered)
                                          return IDCANCEL;
                                      UiTest::Click(dialog.GetDlgItem(IDC_REPORT_3));
                                      dialog.CheckDlgButton(IDC_INCLUDE_VALUES, BST_UNCHECKED);
                                      UiTest::Click(dialog.GetDlgItem(IDC_REPORT_OK));
                                      return IDCANCEL;
                                  });
        Gdi::SetNextPrintFile(QString::fromStdString(pdf));
        Command(ID_FILE_PRINT);
        if (!offered)
            return {};
        const std::string text = ReportPdf::Squeezed(ReportPdf::Text(pdf));
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.find(std::string(" ") + label + " ") != std::string::npos)
                return line;
        return {};
    }

    // The design press on the project, Save, and the design opened again: the circuit's grid row
    // at these columns after the press, then after the opening.
    std::vector<std::vector<CString>> PressSaveAndReopen(const char* label, const std::vector<int>& columns)
    {
        std::vector<std::vector<CString>> shown;
        const auto texts = [&](CNavrhPodlahovky& d) {
            std::vector<CString> row;
            for (int column : columns)
                row.push_back(d.m_grid.GetItemText(RowWithText(d.m_grid, 0, label), column));
            shown.push_back(row);
        };
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                DesignAgain(d);
                texts(d);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                texts(d);
                return IDCANCEL;
            });
        return shown;
    }

    // The words of report 3's line of the circuit after its label, where the report is offered.
    std::vector<std::string> PrintedResultWords(const char* label, const char* name)
    {
        const std::string line = PrintedResultLine(label, name);
        std::vector<std::string> words;
        if (line.empty())
            return words;
        std::istringstream rest(line.substr(line.find(label) + std::string(label).size()));
        for (std::string word; rest >> word;)
            words.push_back(word);
        return words;
    }

    std::string StoredCell(const char* label, const char* kind, const char* column) const
    {
        return XlrdSheet::Cell(StoredRow(label, kind), column);
    }
};

// Closed with "K&onec" untouched, the build-up editor gives the room no build-up of its own
// choosing: the room keeps its screed, insulation and ceiling, with its reference to a
// catalogue build-up other than the first or with none. The editor opens on the room's build-up.
TEST_F(FloorRoomDialogsTest, BuildUpEditorClosedUntouchedKeepsTheRoomsFloor)
{
    std::vector<BuildUpHeader> catalogue;
    ASSERT_TRUE(ReadBuildUpHeaders(KALVENROD_BIN_DIR, catalogue));
    ASSERT_GE(catalogue.size(), 2u) << "the catalogue has build-ups to choose from";
    struct Case
    {
        const char* what;
        CString reference;
    };
    for (const Case& c : {Case{"a reference to the catalogue's second build-up", catalogue[1].key},
                          Case{"no reference", CString()}})
    {
        SCOPED_TRACE(c.what);
        StartOnLivingRoom(c.reference.GetString(), "800");
        CString openedOn;
        Floor(
            [&](CNavrhPodlahovky& d)
            {
                ScriptedAnswers::OnDialog(IDD_SKLADBA_PODLAHY,
                                          [&openedOn](CDialog& e)
                                          {
                                              auto& editor = static_cast<CSkladbaPodlahy&>(e);
                                              openedOn = editor.m_buildUpGrid.GetItemText(
                                                  editor.m_nBuildUpRow, CSkladbaPodlahy::BuildUpKey);
                                              Press(editor, IDOK);
                                              return IDCANCEL;
                                          });
                ConfirmConstruction(d,
                                    [](CDruhyKonstrukci& construction) {
                                        UiTest::Click(construction.m_pageA.GetDlgItem(IDC_TA_BUILD_UP_EDITOR));
                                    });
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        if (!c.reference.IsEmpty())
            EXPECT_EQ(openedOn, c.reference);
        const XlrdSheet::Row room = StoredRow("1.01", "2");
        EXPECT_DOUBLE_EQ(StoredNumber(room, "TLOUST_ROZ"), 65.0);
        EXPECT_DOUBLE_EQ(StoredNumber(room, "VODIV_ROZN"), 1.6);
        EXPECT_DOUBLE_EQ(StoredNumber(room, "R izolace"), 1.2);
        EXPECT_DOUBLE_EQ(StoredNumber(room, "R stropu"), 0.3);
        EXPECT_DOUBLE_EQ(StoredNumber(room, "R krytiny"), 0.1);
        EXPECT_EQ(XlrdSheet::Cell(room, "Skladba"), c.reference.str());
    }
}

// A designed room whose floor cannot carry its load (1200 W on 10 m²): the construction
// parameters confirmed untouched keep the design in the stored results and report 3; confirmed
// with a changed floor load, the room's circuits are no design until the next press: no spacing,
// no flux, each its whole load missing, report 3 not offered, and the box says so.
TEST_F(FloorRoomDialogsTest, ConstructionConfirmedAfterADesignNeverPassesItsEstimateOffAsADesign)
{
    struct Case
    {
        const char* what;
        const char* floorOutput; // typed into the room grid, or none
    };
    for (const Case& c : {Case{"untouched", nullptr}, Case{"a smaller floor load typed", "1000"}})
    {
        SCOPED_TRACE(c.what);
        StartOnLivingRoom("", "1200");
        Floor(
            [](CNavrhPodlahovky& d)
            {
                DesignAgain(d);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        const XlrdSheet::Row designed = StoredRow("1.01/A", "4");
        ASSERT_GT(StoredNumber(designed, "deltaHGj"), 0.0) << "designed";
        ASSERT_GT(StoredNumber(designed, "Q_PODL_DIFF"), 50.0) << "the floor cannot carry the load";
        const std::string designedLine = PrintedResultLine("1.01/A", "designed.pdf");
        ASSERT_FALSE(designedLine.empty());
        ScriptedAnswers::ForgetShown();

        Floor(
            [&c](CNavrhPodlahovky& d)
            {
                ConfirmConstruction(d,
                                    [&c](CDruhyKonstrukci& construction)
                                    {
                                        if (!c.floorOutput)
                                            return;
                                        construction.m_roomGrid.SetItemText(1, CDruhyKonstrukci::RoomFloor,
                                                                            c.floorOutput);
                                        NotifyGrid(construction, construction.m_roomGrid, IDC_DK_ROOM_GRID,
                                                   UINT(GVN_ENDLABELEDIT), 1, CDruhyKonstrukci::RoomFloor);
                                    });
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        const XlrdSheet::Row after = StoredRow("1.01/A", "4");
        ASSERT_EQ(StoredLabels(), (std::vector<std::string>{"2:1.01", "4:1.01/A", "4:1.01/B"})) << "split by length";
        const std::string afterLine = PrintedResultLine("1.01/A", "after.pdf");
        if (!c.floorOutput)
        {
            for (const char* column : {"HustotaTepToku", "TEPL_PODL", "Rozteč Trubek", "deltaHGj", "Q_PODL_DIFF",
                                       "Přívodní teplota", "Vratná teplota"})
                EXPECT_EQ(XlrdSheet::Cell(after, column), XlrdSheet::Cell(designed, column)) << column;
            EXPECT_EQ(afterLine, designedLine);
            EXPECT_TRUE(Boxes().empty());
            continue;
        }
        EXPECT_FALSE(StoredNumber(after, "Rozteč Trubek") > 0.0);
        EXPECT_FALSE(StoredNumber(after, "HustotaTepToku") > 0.0);
        EXPECT_FALSE(StoredNumber(after, "deltaHGj") > 0.0);
        EXPECT_NEAR(StoredNumber(after, "Q_PODL_DIFF"), StoredNumber(after, "ZTRATA_PODL"), 0.051);
        EXPECT_EQ(afterLine, "") << "report 3 is not offered without a design";
        EXPECT_TRUE(ShownBoxWith("Údaje místnosti '1.01' se změnily")) << Boxes().size();
    }
}

// A circuit the press cannot design (a 33 °C room with a 5 K return margin on 35/28, beside a
// carpeted office that needs the warmest water) gives no heat: the grid after the press, the
// stored results, the grid opened again and report 3 show no heat flux and its whole load of
// 300 W missing.
TEST_F(FloorRoomDialogsTest, ACircuitLeftUndesignedGivesNothing)
{
    constexpr int kMissingColumn = 10, kFluxColumn = 17;
    StartOnOfficeAndSauna();
    const std::vector<std::vector<CString>> shown = PressSaveAndReopen("1.02/A", {kFluxColumn, kMissingColumn});
    ASSERT_GT(StoredNumber(StoredRow("1.01/A", "4"), "deltaHGj"), 0.0) << "the office is designed";
    const XlrdSheet::Row sauna = StoredRow("1.02/A", "4");
    EXPECT_FALSE(StoredNumber(sauna, "deltaHGj") > 0.0) << "left undesigned";
    EXPECT_EQ(StoredNumber(sauna, "HustotaTepToku"), 0.0);
    EXPECT_NEAR(StoredNumber(sauna, "Q_PODL_DIFF"), 300.0, 0.05);
    for (const std::vector<CString>& row : shown)
    {
        EXPECT_DOUBLE_EQ(ReadNumber(row[0]), 0.0) << row[0].GetString();
        EXPECT_NEAR(ReadNumber(row[1]), 300.0, 0.05) << row[1].GetString();
    }
    // Report 3: no flux, 300 W missing.
    const std::vector<std::string> printed = PrintedResultWords("1.02/A", "undesigned.pdf");
    ASSERT_FALSE(printed.empty()) << "report 3 prints the circuit";
    EXPECT_DOUBLE_EQ(ReadNumber(CString(printed.front().c_str())), 0.0) << printed.front();
    EXPECT_EQ(printed.back(), "300");
}

// The same sauna left undesigned by the press keeps its stored figures through every later store
// that writes the floor circuits back: no estimate of its load is passed off as its heat flux.
TEST_F(FloorRoomDialogsTest, ACircuitLeftUndesignedStaysSoThroughLaterStores)
{
    StartOnOfficeAndSauna();
    Floor(
        [](CNavrhPodlahovky& d)
        {
            DesignAgain(d);
            Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    const std::vector<const char*> columns = {"HustotaTepToku", "Q_PODL_DIFF", "deltaHGj", "Rozteč Trubek",
                                              "TEPL_PODL", "Q_PODL_SKUT"};
    const auto cells = [&] {
        const XlrdSheet::Row sauna = StoredRow("1.02/A", "4");
        std::vector<std::string> texts;
        for (const char* column : columns)
            texts.push_back(XlrdSheet::Cell(sauna, column));
        return texts;
    };
    const std::vector<std::string> pressed = cells();
    ASSERT_EQ(StoredNumber(StoredRow("1.02/A", "4"), "HustotaTepToku"), 0.0) << "left undesigned by the press";
    ASSERT_NEAR(StoredNumber(StoredRow("1.02/A", "4"), "Q_PODL_DIFF"), 300.0, 0.05);

    struct Store
    {
        const char* what;
        std::function<void()> run;
    };
    const Store stores[] = {
        {"the wall design's OK",
         [this]
         {
             ConfirmWallDesign();
         }},
        {"the floor design opened and stored without a press",
         [this]
         {
             Floor(
                 [](CNavrhPodlahovky& d)
                 {
                     Press(d, IDC_NP_SAVE);
                     return IDOK;
                 });
         }},
        {"the project saved and opened again, then the wall design's OK",
         [this]
         {
             SaveAndOpenAgain("Sauna");
             ConfirmWallDesign();
         }},
    };
    for (const Store& store : stores)
    {
        SCOPED_TRACE(store.what);
        store.run();
        const std::vector<std::string> after = cells();
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(after[i], pressed[i]) << columns[i];
    }
}

// A living room (20 °C, 9 m² and 2 m² of edge zone under R 0.1, 800 W) beside a shower room that
// needs the warmest water, on 45/40: its heat flux, mean surface temperature and "Chybí" in the
// grid after the press are what is stored, what the grid shows when the design is opened again
// and what report 3 prints.
TEST_F(FloorRoomDialogsTest, AfterAPressTheGridShowsWhatIsStoredAndPrinted)
{
    constexpr int kSurfaceColumn = 4, kMissingColumn = 10, kFluxColumn = 17;
    StartOnProject({{{kRoomNumberColumn, "1.01"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Sprchy"}, {"TeplotaM", "24"},
                     {"ZtrátaM", "600"}, {"ZTRATA_PODL", "600"}, {"R krytiny", "0.02"}},
                    {{kRoomNumberColumn, "1.01/A"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "6"}},
                    {{kRoomNumberColumn, "1.02"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Obývák"}, {"TeplotaM", "20"},
                     {"ZtrátaM", "800"}, {"ZTRATA_PODL", "800"}, {"R krytiny", "0.1"}},
                    {{kRoomNumberColumn, "1.02/A"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "9"}, {"Pl_Okrajová", "2"}}});
    SetSystemGradient(m_project, "45#40");
    const std::vector<std::vector<CString>> shown =
        PressSaveAndReopen("1.02/A", {kFluxColumn, kSurfaceColumn, kMissingColumn});
    const XlrdSheet::Row living = StoredRow("1.02/A", "4");
    ASSERT_GT(StoredNumber(living, "deltaHGj"), 0.0) << "designed";
    const std::vector<CString> stored = {WriteNumber("%.1f", StoredNumber(living, "HustotaTepToku")),
                                         WriteNumber("%.1f", StoredNumber(living, "TEPL_PODL")),
                                         WriteNumber("%.1f", StoredNumber(living, "Q_PODL_DIFF"))};
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], stored) << "after the press";
    EXPECT_EQ(shown[1], stored) << "opened again";
    const std::vector<std::string> printed = PrintedResultWords("1.02/A", "living.pdf");
    ASSERT_GE(printed.size(), 2u) << "report 3 prints the circuit";
    EXPECT_EQ(printed[0], stored[0].str());
    EXPECT_EQ(printed[1], stored[1].str());
}
} // namespace
