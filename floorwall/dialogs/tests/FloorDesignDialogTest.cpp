// The floor heating design dialog driven off screen on a small project: the design press,
// saving and opening again, the questions on closing, deleting circuits, the manifold check
// before the bill, and the picture of a designed project.

#include "../../../hydraulics/tests/HydraulicsFixtures.h"
#include "common/AppSettings.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/SpacingSeriesList.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ProjectVersion.h"
#include "platform/ui/DialogShot.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/WinApi.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Key of the number column in the project sheets, used both when appending rows and when reading
// results with at(); the runs of spaces belong to the key, so any other spelling misses the
// column.
const char* const kNumber = "Číslo                Místnosti";

// Each test gets its own copy of the workbook in m_project and starts from reset settings,
// scripted answers and spacing series; TearDown puts the global tools and settings back so a
// test's changes, such as the replaced bill tool, do not reach the next test.
class FloorDesignDialog : public ::testing::Test
{
protected:
    // Settings are replaced by a fresh object before the start values and captions are loaded, so
    // nothing set by an earlier test survives; PathBase points at this test's copied workbook.
    void SetUp() override
    {
        UiTest::EnsureApplication();
        ScriptedAnswers::Reset();
        AppSettings& settings = AppSettings::Get();
        settings = AppSettings();
        settings.SetStartValues(0);
        settings.LoadCaptions();
        settings.PathBase = m_project.Path();
        settings.PathList = KALVENROD_BIN_DIR;
        settings.MinimRoztec = "0.075";
        settings.KodTopTrub = "9001-0004";
        settings.MaxTlakZtrata = 30000.0;
        ProjectProgramVersion() = "1.1";
        // The spacing series list is freed before it is filled, so the list holds only the default
        // series and not those left by an earlier test.
        FreeSpacingSeriesList();
        FillDefaultSpacingSeries();
        // Each test starts with Tools(); the tests that need the full bill or the construction
        // dialog switch to DefaultTools() themselves.
        CNavrhPodlahovky::DesignTools() = CNavrhPodlahovky::Tools();
        // Living room with three circuit rows, bathroom with a radiator and no circuit row,
        // hall with one circuit row.
        AppendRows(m_project.Path(), "SeznamM$",
                   {{{kNumber, "1.01"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Obývák"}, {"TeplotaM", "20"},
                     {"ZTRATA_PODL", "1500"}, {"Plocha", "30"}},
                    {{kNumber, "1.01/A"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "10"}},
                    {{kNumber, "1.01/B"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "9"}},
                    {{kNumber, "1.01/C"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "8"}},
                    {{kNumber, "1.02"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Koupelna"}, {"TeplotaM", "24"},
                     {"ZTRATA_PODL", "400"}, {"Pl_Využitá", "5"}},
                    {{kNumber, "1.02"}, {"TYP_ZAZNAMU", "3"}, {"Vytápění", "250"}},
                    {{kNumber, "1.03"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Chodba"}, {"TeplotaM", "18"},
                     {"ZTRATA_PODL", "300"}},
                    {{kNumber, "1.03/A"}, {"TYP_ZAZNAMU", "4"}, {"Pl_Využitá", "7"}}});
    }
    // DefaultTools() is restored here and not Tools(), which is the state the application code
    // expects outside these tests.
    void TearDown() override
    {
        CNavrhPodlahovky::DesignTools() = CNavrhPodlahovky::DefaultTools();
        FreeSpacingSeriesList();
        ScriptedAnswers::Reset();
        AppSettings::Get() = AppSettings();
    }

    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    static bool Visible(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible(); }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // Texts of one grid column, from the header row down.
    static std::vector<CString> Column(CNavrhPodlahovky& d, int column) { return ColumnTexts(d.m_grid, column); }
    // Row whose column 0 holds the label, or -1 when no row has it; the deletion test relies on
    // -1.
    static int RowOf(CNavrhPodlahovky& d, const char* label) { return RowWithText(d.m_grid, 0, label); }
    // The grid takes focus first so the Delete key goes to it, with the focus cell on the given
    // row.
    static void PressDelete(CNavrhPodlahovky& d, int row)
    {
        d.m_grid.SetFocus();
        d.m_grid.SetFocusCell(row, 1);
        UiTest::PressKey(VK_DELETE);
    }
    // Texts of the message boxes recorded since the last Reset or ForgetShown, in the order they
    // were shown.
    std::vector<CString> ShownTexts() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            texts.push_back(box.text);
        return texts;
    }

    // Copies MekrOrig.xls to Projekt.XLS for each test, so the tests that save never change the
    // shared workbook.
    WorkbookCopy m_project{"MekrOrig.xls", "Projekt.XLS"};
};

// The first dialog lives in its own scope, so it is destroyed before the workbook is read and a
// second dialog opens on what was saved.
TEST_F(FloorDesignDialog, DesignSaveAndOpenAgain)
{
    std::vector<CString> designed;
    {
        CNavrhPodlahovky dialog;
        dialog.LoadProjectData();
        // The handler runs once the modal dialog is shown and drives it through clicks.
        ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
            auto& d = static_cast<CNavrhPodlahovky&>(dlg);
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, "kalvenrod - Podlahové vytápění - návrh");
            EXPECT_EQ(Text(d, IDC_NP_MATERIALS), "&Materiál");
            EXPECT_EQ(Text(d, IDC_NP_DESIGN), "&EN 1264");
            EXPECT_FALSE(Visible(d, IDC_NP_RECALCULATE));
            EXPECT_FALSE(Visible(d, IDC_NP_EDIT));
            EXPECT_FALSE(Visible(d, IDC_NP_HELP));
            // The bathroom has no circuit row in the workbook, yet the grid shows 1.02/A for it,
            // so the room itself is listed as a circuit row.
            EXPECT_EQ(Column(d, 0), (std::vector<CString>{"1.01/A", "1.01/B", "1.01/C", "1.02/A", "1.03/A"}));
            EXPECT_EQ(d.m_grid.GetItemText(0, 26), "mH [kg/hod.]");
            EXPECT_EQ(d.m_grid.GetItemText(1, 1), "Obývák");
            EXPECT_EQ(d.m_grid.GetItemText(1, 3), "29.0"); // 20 °C + 9 K with an occupied zone
            EXPECT_EQ(d.m_grid.GetItemText(1, 7), "   1500.0");
            // Column 8 is loaded but hidden with zero width.
            EXPECT_EQ(d.m_grid.GetColumnWidth(8), 0);

            UiTest::Click(d.GetDlgItem(IDC_NP_DESIGN)); // a spread of 5 K asks nothing
            // On failure the message names the first box shown.
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty()) << (ShownTexts().empty() ? "" : ShownTexts()[0].GetString());
            EXPECT_EQ(Text(d, IDC_NP_DESIGN), "Dle uži&vatele");
            EXPECT_TRUE(Visible(d, IDC_NP_RECALCULATE));
            EXPECT_TRUE(Visible(d, IDC_NP_EDIT));
            // Earlier splits are merged before the design: one circuit a room unless it is split again.
            EXPECT_EQ(d.m_grid.GetItemText(1, 0), "1.01/A");
            // Column 18 must be above zero on every circuit row after the design.
            for (int row = 1; row < d.m_grid.GetRowCount(); ++row)
                EXPECT_GT(ReadNumber(d.m_grid.GetItemText(row, 18)), 0.0) << row;
            // Kept so the reopened dialog can be checked against the same values.
            designed = Column(d, 18);
            // Held Ctrl over a cell of the designed grid shows the sizing cursor; released, the old one.
            const HCURSOR before = GetCursor();
            CRect cell;
            d.m_grid.GetCellRect(1, 1, cell);
            UiTest::MouseMove(&d.m_grid, cell.CenterPoint());
            MSG key;
            key.hwnd = d.m_grid.GetSafeHwnd();
            key.message = WM_KEYDOWN;
            key.wParam = 'A';
            KeyMap::SetModifiers(Qt::ControlModifier);
            static_cast<CWnd&>(d).PreTranslateMessage(&key);
            EXPECT_TRUE(d.m_bCtrlCursor);
            const HCURSOR sizing = GetCursor();
            EXPECT_NE(sizing, before);
            // Releasing Ctrl comes as a key-up of VK_CONTROL with the modifiers already cleared,
            // and that restores the earlier cursor.
            KeyMap::SetModifiers(Qt::NoModifier);
            key.message = WM_KEYUP;
            key.wParam = VK_CONTROL;
            static_cast<CWnd&>(d).PreTranslateMessage(&key);
            EXPECT_FALSE(d.m_bCtrlCursor);
            EXPECT_NE(GetCursor(), sizing);
            const QDir pictures(KALVENROD_PICTURE_DIR);
            // mkpath creates the picture directory when it does not exist, so rendering has a
            // place to write.
            pictures.mkpath(".");
            EXPECT_TRUE(DialogShot::Render(d, pictures.filePath("dialog-229-designed.png").toStdString()));

            UiTest::Click(d.GetDlgItem(IDC_NP_SAVE));
            // Boxes shown by the save are forgotten, so the check below counts only what closing
            // asks.
            ScriptedAnswers::ForgetShown();
            UiTest::Click(d.GetDlgItem(IDCANCEL)); // saved: no question
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            return IDCANCEL;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // Saving from the dialog sets the General modified flag to 1.
    EXPECT_EQ(AppSettings::Get().Modified[AppSettings::General], 1);

    // The saved sheet has at least six rows and starts with a row of record type 1.
    const auto rows = ResultRows(m_project.Path());
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0].at("TYP_ZAZNAMU"), "1");

    // The second dialog reads the saved design: the design button already shows its designed label
    // and column 18 matches the earlier values.
    CNavrhPodlahovky again;
    again.LoadProjectData();
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
        auto& d = static_cast<CNavrhPodlahovky&>(dlg);
        EXPECT_EQ(Text(d, IDC_NP_DESIGN), "Dle uži&vatele");
        EXPECT_TRUE(Visible(d, IDC_NP_RECALCULATE));
        EXPECT_EQ(Column(d, 18), designed);
        return IDOK;
    });
    EXPECT_EQ(again.DoModal(), IDOK);
}

// Pressing design leaves unsaved changes, so both OK and Cancel ask whether to save.
TEST_F(FloorDesignDialog, ClosingWithChangesAsks)
{
    CNavrhPodlahovky dialog;
    dialog.LoadProjectData();
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
        auto& d = static_cast<CNavrhPodlahovky&>(dlg);
        UiTest::Click(d.GetDlgItem(IDC_NP_DESIGN));
        // Boxes from the design press are forgotten, so only the two save questions are compared.
        ScriptedAnswers::ForgetShown();
        // Answering Cancel to the save question keeps the dialog open, for the OK press and again
        // for the Cancel press.
        ScriptedAnswers::AnswerBox(IDCANCEL);
        UiTest::Click(d.GetDlgItem(IDOK));
        ScriptedAnswers::AnswerBox(IDCANCEL);
        UiTest::Click(d.GetDlgItem(IDCANCEL));
        EXPECT_EQ(ShownTexts(), (std::vector<CString>{"Uložit provedené změny?", "Uložit provedené změny?"}));
        EXPECT_TRUE(d.IsWindowVisible()); // both answers keep the dialog
        // No closes the dialog without writing.
        ScriptedAnswers::AnswerBox(IDNO);
        UiTest::Click(d.GetDlgItem(IDOK));
        // DoModal returns IDOK from the OK press, not the 77 returned here.
        return 77;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // No: nothing written.
    EXPECT_EQ(ResultRows(m_project.Path())[2].at(kNumber), "1.01/A");
}

TEST_F(FloorDesignDialog, DeletingCircuits)
{
    CNavrhPodlahovky dialog;
    dialog.LoadProjectData();
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
        auto& d = static_cast<CNavrhPodlahovky&>(dlg);
        ScriptedAnswers::AnswerBox(IDYES);
        // Worked case: the living room's circuits have areas A 10, B 9 and C 8; deleting B gives
        // half of its 9 to each neighbour, and the old C takes the label B.
        PressDelete(d, RowOf(d, "1.01/B"));
        EXPECT_EQ(ShownTexts(), std::vector<CString>{"Opravdu smazat položku :\n'1.01/B' ?"});
        EXPECT_EQ(Column(d, 0), (std::vector<CString>{"1.01/A", "1.01/B", "1.02/A", "1.03/A"}));
        const CMistPodlahVytap& living = *d.m_design.m_rooms[0];
        // Guards the indexing below when the circuit count is not two.
        if (living.m_floorCircuits.size() != 2u)
        {
            ADD_FAILURE() << living.m_floorCircuits.size() << " circuits";
            return IDCANCEL;
        }
        EXPECT_EQ(living.m_floorCircuits[1]->m_strLabel, "1.01/B");
        // 8 + 4.5 = 12.5 for the relabelled circuit, and 10 + 4.5 = 14.5 for A on the next line.
        EXPECT_DOUBLE_EQ(living.m_floorCircuits[1]->m_dOccupiedArea, 8.0 + 4.5); // the old C and half of B
        EXPECT_DOUBLE_EQ(living.m_floorCircuits[0]->m_dOccupiedArea, 10.0 + 4.5);

        // The bathroom's only circuit: the room has a radiator.
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::AnswerBox(IDYES);
        // Even with Yes queued, the bathroom's only circuit is refused, because the room has a
        // radiator row; the row stays in the grid.
        PressDelete(d, RowOf(d, "1.02/A"));
        EXPECT_EQ(ShownTexts().back(), "Nelze smazat, je to položka místnosti!!");
        EXPECT_NE(RowOf(d, "1.02/A"), -1);

        // The hall's only circuit takes the hall with it.
        ScriptedAnswers::AnswerBox(IDYES);
        // The hall has no radiator, so deleting its only circuit also removes the hall, leaving
        // two rooms and marking the design unsaved.
        PressDelete(d, RowOf(d, "1.03/A"));
        EXPECT_EQ(RowOf(d, "1.03/A"), -1);
        EXPECT_EQ(d.m_design.m_rooms.size(), 2u);
        EXPECT_EQ(d.m_design.m_bUnsaved, 1);
        // Queued so that a save question raised while the dialog closes is answered No and nothing
        // is written.
        ScriptedAnswers::AnswerBox(IDNO);
        return IDCANCEL;
    });
    dialog.DoModal();
}

TEST_F(FloorDesignDialog, MaterialsNeedTheManifoldOfEveryCircuit)
{
    // Records the arguments of the last bill call and how many calls were made.
    struct BillCall
    {
        int kind = 0, pipe = 0, calls = 0;
    } call;
    // The bill tool is replaced by a lambda that reports 13 circuits on manifold 2, so the check
    // after the bill can be seen without building a real bill.
    CNavrhPodlahovky::DesignTools().bill =
        [&](CFmtGridCtrl&, int kind, int pipe, const CString&, int& manifold, int& count)
    {
        call = {kind, pipe, call.calls + 1};
        manifold = 2;
        count = 13;
        return 13;
    };
    CNavrhPodlahovky dialog;
    dialog.LoadProjectData();
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
        auto& d = static_cast<CNavrhPodlahovky&>(dlg);
        auto& grid = d.m_grid;
        // Every circuit row gets the same column 18 value with a decimal comma and empty columns
        // 19 and 20; column 30 is the manifold index, 2 on rows 2 and 4 and 1 elsewhere.
        for (int row = 1; row < grid.GetRowCount(); ++row)
        {
            grid.SetItemText(row, 18, "0,15");
            grid.SetItemText(row, 19, "");
            grid.SetItemText(row, 20, "");
            grid.SetItemText(row, 30, row == 2 || row == 4 ? "2" : "1");
        }
        // Row 3 (1.01/C) gets a value in column 19 but manifold 0, so the materials press stops at
        // that row before any bill call.
        grid.SetItemText(3, 19, "85.0");
        grid.SetItemText(3, 30, "0");
        UiTest::Click(d.GetDlgItem(IDC_NP_MATERIALS));
        EXPECT_EQ(ShownTexts(), std::vector<CString>{"Pro okruh '1.01/C' není uveden index rozdělovače!"});
        EXPECT_EQ(grid.GetFocusCell().row, 3);
        EXPECT_EQ(grid.GetFocusCell().col, 30);
        EXPECT_EQ(call.calls, 0);

        ScriptedAnswers::ForgetShown();
        // With every manifold set, the bill is called once with kind 11 and pipe 4.
        grid.SetItemText(3, 30, "1");
        UiTest::Click(d.GetDlgItem(IDC_NP_MATERIALS));
        EXPECT_EQ(call.calls, 1);
        EXPECT_EQ(call.kind, 11);
        EXPECT_EQ(call.pipe, 4);
        EXPECT_EQ(ShownTexts(), std::vector<CString>{"Na rozdělovač '2' je navrženo připojit 13 okruhů!!"});
        // The focus moves to row 2, the first row whose manifold is 2.
        EXPECT_EQ(grid.GetFocusCell().row, 2);
        return IDCANCEL;
    });
    dialog.DoModal();
}
// Worked case: flow 46 minus return 40 gives a spread of 6 K, above 5 K, so the first design press
// asks about sigma and the question shows 6.0.
TEST_F(FloorDesignDialog, SigmaQuestionBeforeTheFirstDesign)
{
    CNavrhPodlahovky dialog;
    dialog.LoadProjectData();
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
        auto& d = static_cast<CNavrhPodlahovky&>(dlg);
        AppSettings::Get().DesignFlowTemperature = 46.0;
        AppSettings::Get().DesignReturnTemperature = 40.0;
        AppSettings::Get().TemperaturePair = "45#40";
        ScriptedAnswers::AnswerBox(IDNO);
        UiTest::Click(d.GetDlgItem(IDC_NP_DESIGN));
        const auto& boxes = ScriptedAnswers::ShownBoxes();
        if (boxes.empty())
        {
            ADD_FAILURE() << "no question";
            return IDCANCEL;
        }
        EXPECT_EQ(boxes[0].text, "Rozdíl teplot 'sigma' by neměl převyšovat 5 °K\n (nyní je nastaven na 6.0 °K)!\n"
                                 "Použít nastavenou hodnotu ?");
        EXPECT_EQ(boxes[0].caption, "kalvenrod - upozornění");
        // The design ran after the answer; a second press asks nothing.
        EXPECT_EQ(Text(d, IDC_NP_DESIGN), "Dle uži&vatele");
        // The question is cleared after the answer, so a second press asks nothing.
        EXPECT_TRUE(d.m_design.SigmaQuestion().IsEmpty());
        ScriptedAnswers::AnswerBox(IDNO);
        return IDCANCEL;
    });
    dialog.DoModal();
}

TEST_F(FloorDesignDialog, MaterialsStoreTheBillOfTheDesign)
{
    // The default tools build the real bill, and PathData points at KALVENROD_BIN_DIR.
    CNavrhPodlahovky::DesignTools() = CNavrhPodlahovky::DefaultTools();
    AppSettings::Get().PathData = KALVENROD_BIN_DIR;
    CNavrhPodlahovky dialog;
    dialog.LoadProjectData();
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
        auto& d = static_cast<CNavrhPodlahovky&>(dlg);
        UiTest::Click(d.GetDlgItem(IDC_NP_DESIGN));
        // Every circuit on manifold 1, as the manifold dialog leaves them.
        for (CMistPodlahVytap* room : d.m_design.m_rooms)
            for (CTopnyOkruh* c : room->m_floorCircuits)
                c->m_nManifold = 1;
        d.FillGrid();
        ScriptedAnswers::ForgetShown();
        // The nested equipment question and bill dialogs are answered by their own handlers before
        // the materials press opens them.
        ScriptedAnswers::OnDialog(IDD_DOTAZ_VYBAVENI, [](CDialog& question) {
            UiTest::Click(question.GetDlgItem(IDC_DV_OK));
            return IDCANCEL;
        });
        ScriptedAnswers::AnswerBox(IDOK); // the editing hint of the bill
        ScriptedAnswers::OnDialog(IDD_BILANCE_MAT, [](CDialog& bill) {
            UiTest::Click(bill.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        UiTest::Click(d.GetDlgItem(IDC_NP_MATERIALS));
        const auto& dialogs = ScriptedAnswers::ShownDialogs();
        EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), UINT(IDD_BILANCE_MAT)), dialogs.end());
        ScriptedAnswers::AnswerBox(IDNO);
        return IDCANCEL;
    });
    dialog.DoModal();
    // The stored bill's first row carries the pipe code set as KodTopTrub in SetUp.
    const auto rows = ReadSheet(m_project.Path(), "MateriPodlah$");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(CellText(rows[0], "Kód položky"), "9001-0004");
}
TEST_F(FloorDesignDialog, DoubleClickOpensTheRoomsConstruction)
{
    CNavrhPodlahovky::DesignTools() = CNavrhPodlahovky::DefaultTools();
    AppSettings::Get().PathData = KALVENROD_BIN_DIR;
    CNavrhPodlahovky dialog;
    dialog.LoadProjectData();
    ScriptedAnswers::OnDialog(IDD_NAVRH_PODLAHOVKY, [&](CDialog& dlg) {
        auto& d = static_cast<CNavrhPodlahovky&>(dlg);
        ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI, [](CDialog&) { return IDCANCEL; });
        // The double-click is sent as the grid's WM_NOTIFY with GVN_DBLCLK on the hall's circuit
        // row, column 1, just as the grid would send it.
        GridNotify notify;
        notify.hdr.hwndFrom = d.m_grid.GetSafeHwnd();
        notify.hdr.idFrom = IDC_NP_GRID;
        notify.hdr.code = UINT(GVN_DBLCLK);
        notify.iRow = RowOf(d, "1.03/A");
        notify.iColumn = 1;
        d.SendMessage(WM_NOTIFY, IDC_NP_GRID, reinterpret_cast<LPARAM>(&notify));
        const auto& shown = ScriptedAnswers::ShownDialogs();
        EXPECT_NE(std::find(shown.begin(), shown.end(), UINT(IDD_DRUHY_KONSTRUKCI)), shown.end());
        // Cancelling the construction dialog leaves the design marked as saved.
        EXPECT_EQ(d.m_design.m_bUnsaved, 0); // cancelled: nothing changed
        return IDCANCEL;
    });
    dialog.DoModal();
}
} // namespace
