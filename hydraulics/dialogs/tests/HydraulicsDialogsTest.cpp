// The radiator and split dialogs driven as a user drives them, off screen, and their pictures.
#include "hydraulics/tests/HydraulicsFixtures.h"

#include "common/AppSettings.h"
#include "controls/grid/CCellID.h"
#include "controls/grid/CGridBtnCell.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/dialogs/CDeleniZtratKeKryti.h"
#include "hydraulics/dialogs/CPripojeniTelesa.h"
#include "hydraulics/dialogs/CTelesa.h"
#include "hydraulics/dialogs/CTopneMedium.h"
#include "hydraulics/dialogs/CUmisteniTelesa.h"
#include "hydraulics/dialogs/CZakrytiTelesa.h"
#include "hydraulics/dialogs/CZmenenePodminky.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>

namespace
{

// Gives the field focus, types the text, then moves focus to the next field. Whatever the dialog
// does when a field loses focus therefore runs on the new text, as when a user tabs out. The split
// and gradient checks below only see their recalculated values because of this last step.
void Leave(CDialog& dialog, int field, const char* text, int next)
{
    dialog.GetDlgItem(field)->SetFocus();
    dialog.SetDlgItemText(field, text);
    dialog.GetDlgItem(next)->SetFocus();
}

// Each test starts from scripted answers with no handlers or recorded boxes, start settings, a
// project path pointing at this test's own workbook copy, and a default-constructed working
// radiator. The project rows are also appended to "SeznamM$" of that copy.
class HydraulicsDialogsTest : public ::testing::Test
{
protected:
    // The application object is needed before any dialog can be created, and one per suite is
    // enough.
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override
    {
        // Clears handlers and recorded boxes, so a box shown or an answer queued in an earlier
        // test cannot be counted or used here.
        ScriptedAnswers::Reset();
        AppSettings& settings = AppSettings::Get();
        settings.SetStartValues(0);
        // Every dialog below reads and writes the copy, so the source workbook "MekrOrig.xls" is
        // left as it was.
        settings.CurrentProjectPath() = m_project.Path();
        // Clears temperatures a previous test left in the shared working radiator; the cancel test
        // checks exactly those fields.
        WorkingRadiator() = COtopneTeleso();
        AppendRows(m_project.Path(), "SeznamM$", ProjectRows());
    }
    void TearDown() override { ScriptedAnswers::Reset(); }

    // The dialog's actions on the rows, then its OK.
    int RunSplitDialog(const std::function<void(CTelesa&)>& actions)
    {
        // The dialog is declared before the handler is registered, so the handler can capture it
        // by reference and give the actions the CTelesa with its grid rather than the bare
        // CDialog. The handler's IDCANCEL is the result only when nothing closed the dialog. Here
        // the OK click closes it, so DoModal reports what OK produced.
        CTelesa dialog;
        ScriptedAnswers::OnDialog(IDD_TELESA, [&](CDialog& d) {
            actions(dialog);
            UiTest::Click(d.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        return int(dialog.DoModal());
    }

    // A member, so every test works on a fresh copy named "Projekt.XLS" that SetUp points the
    // settings at.
    WorkbookCopy m_project{"MekrOrig.xls", "Projekt.XLS"};
};

TEST_F(HydraulicsDialogsTest, UserSplitsARoomSetsTheGradientAndDeletesARadiator)
{
    // Snapshot taken before the dialog opens; the expected rows are built further down by editing
    // this copy.
    const std::vector<SheetRow> before = ResultRows(m_project.Path());
    bool okDisabledForEqualTemperatures = false;
    CString gradientCaption;
    const int result = RunSplitDialog([&](CTelesa& dialog) {
        // With all five level boxes clicked, the grid holds the 12 rows checked next, header
        // included.
        for (int id : {IDC_LEVEL_BUILDING, IDC_LEVEL_ROOM, IDC_LEVEL_RADIATOR, IDC_LEVEL_FLOOR, IDC_LEVEL_WALL})
            UiTest::Click(dialog.GetDlgItem(id));
        // Row 2 is room A ("Obývací pokoj"). Its wall column reads "Ne" while row 7 already
        // carries the wall code, its floor box (one column left of the wall column) is checked,
        // and its wall box is not.
        EXPECT_EQ(dialog.m_Grid.GetRowCount(), 12);
        EXPECT_EQ(dialog.m_Grid.GetItemText(2, 2), "Obývací pokoj");
        EXPECT_EQ(dialog.m_Grid.GetItemText(2, dialog.WallGridColumn()), "Ne");
        EXPECT_EQ(dialog.m_Grid.GetItemText(7, dialog.WallGridColumn()), wallCode);
        auto* floorBox = dynamic_cast<CGridBtnCell*>(dialog.m_Grid.GetCell(2, dialog.WallGridColumn() - 1));
        ASSERT_NE(floorBox, nullptr);
        EXPECT_TRUE(floorBox->GetBtnDrawState(0) & DFCS_CHECKED);
        auto* wallBox = dynamic_cast<CGridBtnCell*>(dialog.m_Grid.GetCell(2, dialog.WallGridColumn()));
        ASSERT_NE(wallBox, nullptr);
        EXPECT_FALSE(wallBox->GetBtnDrawState(0) & DFCS_CHECKED);

        // Room A: wall heating ticked, floor 600 of 1000.
        dialog.m_Grid.SetFocusCell(2, 1);
        // Registered before the split button is clicked, so it is in place when the loss split
        // dialog opens for the focused room A. Leaving the floor field at 600 recomputes the wall
        // share from the total of 1000: 1000 − 600 = 400.0.
        ScriptedAnswers::OnDialog(IDD_DELENI_ZTRAT, [](CDialog& d) {
            UiTest::Click(d.GetDlgItem(IDC_SPLIT_WALL_ON));
            Leave(d, IDC_SPLIT_FLOOR_W, "600", IDC_SPLIT_WALL_W);
            EXPECT_EQ(CString(static_cast<CDeleniZtratKeKryti&>(d).Text(LossSplit::WallW)), "400.0");
            UiTest::Click(d.GetDlgItem(IDC_LOSS_SPLIT_OK));
            return IDCANCEL;
        });
        // After the split dialog closes, room A's wall box is ticked and its wall column shows the
        // wall code.
        UiTest::Click(dialog.GetDlgItem(IDC_SPLIT));
        EXPECT_TRUE(wallBox->GetBtnDrawState(0) & DFCS_CHECKED);
        EXPECT_EQ(dialog.m_Grid.GetItemText(2, dialog.WallGridColumn()), wallCode);

        // The gradient: an outlet equal to the inlet is refused, then 60/48.
        ScriptedAnswers::OnDialog(IDD_TOPNE_MEDIUM, [&](CDialog& d) {
            // An outlet of 90 equal to the inlet disables OK. The flag is taken before the inlet
            // is lowered to 60, after which outlet 48 makes the pair valid again.
            Leave(d, IDC_OUTLET, "90", IDC_INLET);
            okDisabledForEqualTemperatures = !d.GetDlgItem(IDOK)->IsWindowEnabled();
            Leave(d, IDC_INLET, "60", IDC_OUTLET);
            Leave(d, IDC_OUTLET, "48", IDC_INLET);
            EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled());
            UiTest::Click(d.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        // The gradient button's caption is read right after the medium dialog closes; it must read
        // "60/48".
        UiTest::Click(dialog.GetDlgItem(IDC_GRADIENT));
        dialog.GetDlgItemText(IDC_GRADIENT, gradientCaption);

        // The first radiator of room A, after the question.
        dialog.m_Grid.SetFocusCell(3, 1);
        // The grid needs keyboard focus for the Delete key press to reach it, and the focus cell
        // row 3 is room A's first radiator.
        dialog.m_Grid.SetFocus();
        // The answer is queued before the key press, so the confirmation box is answered yes and
        // the row count drops from 12 to 11.
        ScriptedAnswers::AnswerBox(IDYES);
        UiTest::PressKey(VK_DELETE);
        EXPECT_EQ(dialog.m_Grid.GetRowCount(), 11);
    });
    // After OK, the gradient 60/48 is stored as the text "60.0#48.0" in the settings and in the
    // header sheet, and as the two design temperatures. The deletion question is the only box
    // shown, naming the radiator's code.
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(okDisabledForEqualTemperatures);
    EXPECT_EQ(gradientCaption, "60/48");
    EXPECT_EQ(AppSettings::Get().TemperaturePair, "60.0#48.0");
    // The project header holds the gradient for every later step.
    EXPECT_EQ(HeaderCell(m_project.Path(), "Teplotní spád"), "60.0#48.0");
    EXPECT_EQ(AppSettings::Get().DesignFlowTemperature, 60.0);
    EXPECT_EQ(AppSettings::Get().DesignReturnTemperature, 48.0);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Opravdu smazat položku :\n'1.019005-0012' ?");

    // Room A sits at index 1. The deleted radiator row at index 2 is erased, which shifts the
    // later rows down by one before rooms B and C are edited at indices 6 and 8.
    std::vector<SheetRow> expected = before;
    SheetRow& roomA = expected[1];
    roomA["PočetT"] = "1";
    roomA["ZTRATA_PODL"] = "600.0";
    roomA["ZTRATA_STEN"] = "400.0";
    roomA["ZTRATA_TELE"] = "0.0";
    roomA["Soustava"] = "11";
    roomA["Stěnové Vytápění"] = wallCode;
    expected.erase(expected.begin() + 2);
    expected[6]["Stěnové Vytápění"] = "Ne"; // rooms B and C carry their wall marks
    expected[8]["Stěnové Vytápění"] = wallCode;
    expected[8]["Soustava"] = "1";
    EXPECT_EQ(ResultRows(m_project.Path()), expected);
}

TEST_F(HydraulicsDialogsTest, CancelKeepsTheNewGradientInTheWorkingRadiatorOnly)
{
    const std::vector<SheetRow> before = ResultRows(m_project.Path());
    // Kept so the pair can be shown unchanged after the cancel.
    const CString pair = AppSettings::Get().TemperaturePair;
    CTelesa dialog;
    ScriptedAnswers::OnDialog(IDD_TELESA, [](CDialog& d) {
        // Registered inside the split dialog's handler, so it exists before the gradient button is
        // clicked and is used only for that nested dialog.
        ScriptedAnswers::OnDialog(IDD_TOPNE_MEDIUM, [](CDialog& medium) {
            EXPECT_FALSE(medium.GetDlgItem(IDC_MODE_MEAN)->IsWindowEnabled()); // the room temperature is locked
            Leave(medium, IDC_INLET, "70", IDC_OUTLET);
            Leave(medium, IDC_OUTLET, "55", IDC_INLET);
            UiTest::Click(medium.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        UiTest::Click(d.GetDlgItem(IDC_GRADIENT));
        UiTest::Click(d.GetDlgItem(IDCANCEL));
        return IDCANCEL;
    });
    // Cancel leaves the settings pair and the sheet as they were. The 70/55 typed in the medium
    // dialog still reaches the working radiator.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(WorkingRadiator().m_dSupply, 70.0);
    EXPECT_DOUBLE_EQ(WorkingRadiator().m_dReturn, 55.0);
    EXPECT_EQ(AppSettings::Get().TemperaturePair, pair);
    EXPECT_EQ(ResultRows(m_project.Path()), before);
}

// After a load that failed only the gradient is stored.
TEST_F(HydraulicsDialogsTest, OkAfterAFailedLoadLeavesTheSheet)
{
    // The folder and the workbook inside it are removed when the test ends.
    QTemporaryDir folder;
    const CString other = CString(folder.path().toStdString()) + "/Bez.XLS";
    {
        // Builds a workbook whose "SeznamM" sheet has only three columns and no "ZtrátaM" column,
        // plus a "DataAkce" header with one column. Columns must be added before each CreateTable.
        CData created;
        ASSERT_TRUE(created.Create(other, "Excel 8.0"));
        for (const char* column : {"Číslo                Místnosti", "NázevM", "TYP_ZAZNAMU"})
            created.AddColBeforeCreateTable(column, 10, 255, -2);
        ASSERT_TRUE(created.CreateTable("SeznamM"));
        created.CloseTable();
        created.AddColBeforeCreateTable("Teplotní spád", 10, 255, -2);
        ASSERT_TRUE(created.CreateTable("DataAkce"));
        created.CloseTable();
        // The workbook is closed at the end of this scope, before AppendRows opens it again.
        created.Close();
    }
    AppendRows(other, "SeznamM$", {{{"NázevM", "objekt"}, {"TYP_ZAZNAMU", "1"}}});
    // The stored gradient 45#40 is different from the working radiator's 55/45. The final check
    // shows which of the two is written back.
    AppendRows(other, "DataAkce$", {{{"Teplotní spád", "45#40"}}});
    AppSettings::Get().CurrentProjectPath() = other;
    WorkingRadiator().m_dSupply = 55.0;
    WorkingRadiator().m_dReturn = 45.0;
    CTelesa dialog;
    ScriptedAnswers::OnDialog(IDD_TELESA, [](CDialog& d) {
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    // Loading fails with a box that names "ZtrátaM", yet OK still returns IDOK. The sheet keeps
    // its single row, and the header takes the working radiator's "55.0#45.0" rather than the
    // 45#40 it held.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_GE(ScriptedAnswers::ShownBoxes()[0].text.Find("\"ZtrátaM\""), 0);
    EXPECT_EQ(ResultRows(other).size(), 1u);
    EXPECT_EQ(HeaderCell(other, "Teplotní spád"), "55.0#45.0");
}

TEST_F(HydraulicsDialogsTest, DeletionRefusals)
{
    RunSplitDialog([](CTelesa& dialog) {
        UiTest::Click(dialog.GetDlgItem(IDC_LEVEL_WALL));
        // Focus is given to the grid once; the focus cell then changes per row without leaving the
        // grid.
        dialog.m_Grid.SetFocus();
        // No answer is queued for rows 1 and 2: they are refused with a box instead of a question.
        for (int row : {1, 2})
        {
            dialog.m_Grid.SetFocusCell(row, 1);
            UiTest::PressKey(VK_DELETE);
        }
        dialog.m_Grid.SetFocusCell(4, 1);
        // The question for row 4 is answered no, so the grid stays at 12 rows and three boxes are
        // recorded in all.
        ScriptedAnswers::AnswerBox(IDNO);
        UiTest::PressKey(VK_DELETE);
        EXPECT_EQ(dialog.m_Grid.GetRowCount(), 12);
    });
    const auto& boxes = ScriptedAnswers::ShownBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Položku\n'objekt'\nnelze smazat !!!");
    EXPECT_EQ(boxes[1].text, "Nelze smazat, je to položka s rozpisem!!");
    EXPECT_EQ(boxes[2].caption, "kalvenrod - dotaz");
}

TEST_F(HydraulicsDialogsTest, ChangedConditionsTakeTheKindAndTheCover)
{
    CZmenenePodminky dialog;
    // After the sectional kind is clicked, the exponent on OK is 1.25, not this preset.
    dialog.m_dPresetExponent = 1.33; // a stored exponent gives way to the kind clicked
    ScriptedAnswers::OnDialog(IDD_ZMENENE_PODMINKY, [](CDialog& d) {
        UiTest::Click(d.GetDlgItem(IDC_KIND_SECTIONAL));
        // Registered inside the conditions handler, before the cover change button is clicked.
        // Choice 8 comes back into the cover field as "0.870" and is stored as factor 0.87 with
        // choice 8.
        ScriptedAnswers::OnDialog(IDD_ZAKRYTI_TELESA, [](CDialog& cover) {
            UiTest::Click(cover.GetDlgItem(IDC_CHOICE_8));
            UiTest::Click(cover.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        UiTest::Click(d.GetDlgItem(IDC_COVER_CHANGE));
        CString cover;
        d.GetDlgItemText(IDC_COVER, cover);
        EXPECT_EQ(cover, "0.870");
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.m_dExponent, 1.25);
    EXPECT_DOUBLE_EQ(dialog.m_dCoverFactor, 0.87);
    EXPECT_EQ(dialog.m_nCoverChoice, 8);
    EXPECT_EQ(dialog.m_nKind, 1);
}

TEST_F(HydraulicsDialogsTest, ChangedConditionsRefuseAFactorNotAboveZero)
{
    CZmenenePodminky dialog;
    dialog.m_dPlacementFactor = 0.95;
    ScriptedAnswers::OnDialog(IDD_ZMENENE_PODMINKY, [](CDialog& d) {
        // The text is set without moving focus, so it is only read when OK is clicked.
        d.SetDlgItemText(IDC_PLACEMENT, "0");
        // A factor of 0 keeps the dialog open and puts focus on the placement field. The handler's
        // IDCANCEL then becomes the result, and the stored 0.95 is not overwritten.
        UiTest::Click(d.GetDlgItem(IDOK));
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_PLACEMENT));
        return IDCANCEL;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(dialog.m_dPlacementFactor, 0.95);
}

TEST_F(HydraulicsDialogsTest, ChangedConditionsSayWhenTheTemperaturesAreOutOfOrder)
{
    CZmenenePodminky dialog;
    // With inlet equal to outlet the mean and difference are set from the limits. The temperature
    // factor is set after that call, so the dialog must still show "0.800" rather than a
    // recomputed figure.
    dialog.m_dInlet = dialog.m_dOutlet = 50; // no drop: the stored factors stay
    dialog.SetMeanAndDifferenceFromLimits();
    dialog.m_dTemperatureFactor = 0.8;
    ScriptedAnswers::OnDialog(IDD_ZMENENE_PODMINKY, [](CDialog& d) {
        CString factor;
        d.GetDlgItemText(IDC_MEAN_FACTOR, factor);
        EXPECT_EQ(factor, "0.800");
        return IDCANCEL;
    });
    dialog.DoModal();
    // The only box recorded during the run is the warning with caption "kalvenrod - upozornění".
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].caption, "kalvenrod - upozornění");
}

TEST_F(HydraulicsDialogsTest, FactorDialogOpenedWithoutChoiceKeepsTheFactor)
{
    CZakrytiTelesa dialog;
    // Choice 0 leaves every radio button unchecked.
    dialog.m_nChoice = 0;
    dialog.m_dFactor = 0.93;
    ScriptedAnswers::OnDialog(IDD_ZAKRYTI_TELESA, [](CDialog& d) {
        // The loop relies on IDC_CHOICE_1 to IDC_CHOICE_8 being consecutive ids.
        for (int id = IDC_CHOICE_1; id <= IDC_CHOICE_8; ++id)
            EXPECT_FALSE(d.IsDlgButtonChecked(id)) << id;
        // Returned without a click, so it becomes DoModal's result, and the factor 0.93 passes
        // through untouched.
        return IDOK;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.m_dFactor, 0.93);
}

// Tabbing through the read-only mean and difference changes none of the temperatures typed.
TEST_F(HydraulicsDialogsTest, HeatingMediumReadOnlyFieldsNeverFeedBack)
{
    // Starts from a consistent 90/70 pair with mean 80 and difference 20, then types 80.36 and 65.
    CTopneMedium medium;
    medium.m_dInlet = 90, medium.m_dOutlet = 70, medium.m_dMean = 80, medium.m_dDeltaT = 20;
    CString mean, difference;
    ScriptedAnswers::OnDialog(IDD_TOPNE_MEDIUM, [&](CDialog& d) {
        Leave(d, IDC_INLET, "80.36", IDC_OUTLET);
        Leave(d, IDC_OUTLET, "65", IDC_MEAN);
        // Focus visits the read-only mean and difference fields and leaves them again. If their
        // rounded texts fed back, the typed inlet and outlet would change.
        for (int field : {IDC_DIFFERENCE, IDC_MEAN, IDC_INLET, IDC_OUTLET, IDC_ROOM_TEMPERATURE, IDC_DIFFERENCE})
            d.GetDlgItem(field)->SetFocus();
        d.GetDlgItemText(IDC_MEAN, mean);
        d.GetDlgItemText(IDC_DIFFERENCE, difference);
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    ASSERT_EQ(IDOK, medium.DoModal());
    // (80.36 + 65) / 2 = 72.68 shows as "72.7", and 80.36 − 65 = 15.36 shows as "15.4". The
    // members below keep the unrounded figures to within 1e-12.
    EXPECT_EQ("72.7", mean);
    EXPECT_EQ("15.4", difference);
    EXPECT_NEAR(80.36, medium.m_dInlet, 1e-12);
    EXPECT_NEAR(65.0, medium.m_dOutlet, 1e-12);
    EXPECT_NEAR(15.36, medium.m_dDeltaT, 1e-12);
    EXPECT_NEAR(72.68, medium.m_dMean, 1e-12);
}

// The loss split: the total as handed in; an uncovered per cent of 120 refused before anything
// changes, its field selected with the text typed; OK then closes with the parts as they were.
TEST_F(HydraulicsDialogsTest, LossSplitRefusesAnUncoveredPerCentBeforeStoringIt)
{
    // With the whole total of 1000 given as floor, the floor percent starts at 100.
    CDeleniZtratKeKryti split;
    split.m_strRoomName = "Obývací pokoj";
    split.m_strTotal = "1000";
    split.m_dInitialFloor = 1000;
    CString total, floorPercent, uncoveredPercent;
    int focus = 0;
    ScriptedAnswers::OnDialog(IDD_DELENI_ZTRAT, [&](CDialog& d) {
        d.GetDlgItemText(IDC_SPLIT_TOTAL, total);
        // Leaving the uncovered percent at 120 is refused. Focus returns to that field, its text
        // stays "120", and the floor percent is not recomputed.
        Leave(d, IDC_SPLIT_UNCOVERED_PERCENT, "120", IDC_SPLIT_FLOOR_W);
        focus = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
        d.GetDlgItemText(IDC_SPLIT_FLOOR_PERCENT, floorPercent);
        d.GetDlgItemText(IDC_SPLIT_UNCOVERED_PERCENT, uncoveredPercent);
        UiTest::Click(d.GetDlgItem(IDC_LOSS_SPLIT_OK));
        return IDCANCEL;
    });
    // OK then closes with the parts as they stood: floor 1000, uncovered 0.
    ASSERT_EQ(IDOK, split.DoModal());
    EXPECT_EQ("1000", total); // not rewritten as "1000.0"
    EXPECT_EQ(IDC_SPLIT_UNCOVERED_PERCENT, focus);
    EXPECT_EQ("100.000", floorPercent);
    EXPECT_EQ("120", uncoveredPercent);
    EXPECT_EQ(1000.0, split.m_dFloor);
    EXPECT_EQ(0.0, split.m_dUncovered);
}

// The split's fields read a typed number whole, digits grouped by blanks: "1 200" is 1200 W, never
// 1 W; a text that is not wholly one number changes nothing and stays for the user to put right.
TEST_F(HydraulicsDialogsTest, LossSplitFieldsReadTheWholeTypedNumber)
{
    // Each case types one text into one field of a fresh dialog and checks both parts after OK.
    // When a text is not taken, the case also checks that the text stays shown and focus returns
    // to that field.
    const struct
    {
        int id;
        const char* typed;
        double floor; // after OK
        double uncovered;
        bool taken;
    } cases[] = {
        {IDC_SPLIT_FLOOR_W, "1 200", 1200.0, 1350.0, true},
        {IDC_SPLIT_FLOOR_W, "1\u00A0200,5", 1200.5, 1349.5, true},
        {IDC_SPLIT_FLOOR_W, "1 2", 1000.0, 1550.0, false},
        {IDC_SPLIT_FLOOR_W, "1200 W", 1000.0, 1550.0, false},
        {IDC_SPLIT_FLOOR_PERCENT, "5 0", 1000.0, 1550.0, false},
        {IDC_SPLIT_FLOOR_PERCENT, "50", 1275.0, 1275.0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        CDeleniZtratKeKryti split;
        split.m_strRoomName = "Obývací pokoj";
        split.m_strTotal = "2550";
        split.m_dInitialFloor = 1000;
        split.m_dInitialUncovered = 1550;
        CString shown;
        int focus = 0;
        ScriptedAnswers::OnDialog(IDD_DELENI_ZTRAT, [&](CDialog& d) {
            // Focus is moved to the total field, so each edited field is left exactly once.
            Leave(d, c.id, c.typed, IDC_SPLIT_TOTAL);
            focus = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            d.GetDlgItemText(c.id, shown);
            UiTest::Click(d.GetDlgItem(IDC_LOSS_SPLIT_OK));
            return IDCANCEL;
        });
        ASSERT_EQ(IDOK, split.DoModal());
        EXPECT_DOUBLE_EQ(c.floor, split.m_dFloor);
        EXPECT_DOUBLE_EQ(c.uncovered, split.m_dUncovered);
        if (!c.taken)
        {
            EXPECT_EQ(c.typed, shown.str());
            EXPECT_EQ(c.id, focus);
        }
    }
}

// A factor is one whole number text above 0: "0,9x" and "1 0" are refused, never 0.9 and 1.
TEST_F(HydraulicsDialogsTest, ChangedConditionsReadTheWholeTypedFactor)
{
    // A factor of 0.0 marks a case that must be refused. " 1.05 " shows that surrounding blanks
    // are accepted and "0,9" that a decimal comma is.
    const struct
    {
        const char* typed;
        double factor; // 0: refused
    } cases[] = {{"0,9x", 0.0}, {"1 0", 0.0}, {"0,9", 0.9}, {" 1.05 ", 1.05}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Recorded boxes are cleared per case, so the refusal count is exactly one each time.
        ScriptedAnswers::ForgetShown();
        CZmenenePodminky dialog;
        dialog.m_dPlacementFactor = 0.95;
        ScriptedAnswers::OnDialog(IDD_ZMENENE_PODMINKY, [&](CDialog& d) {
            d.SetDlgItemText(IDC_PLACEMENT, c.typed);
            UiTest::Click(d.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        const INT_PTR result = dialog.DoModal();
        // A refused text keeps the dialog open: the handler's IDCANCEL becomes the result, one box
        // carries the message, and the factor stays 0.95.
        if (c.factor == 0.0)
        {
            EXPECT_EQ(IDCANCEL, result);
            ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
            EXPECT_EQ("Součinitel musí být číslo větší než 0.", ScriptedAnswers::ShownBoxes()[0].text.str());
            EXPECT_DOUBLE_EQ(0.95, dialog.m_dPlacementFactor);
            continue;
        }
        EXPECT_EQ(IDOK, result);
        EXPECT_DOUBLE_EQ(c.factor, dialog.m_dPlacementFactor);
    }
}

// Pictures for a person to look at: build/tests/hydraulics-dialogs/dialog-<id>.png.
TEST_F(HydraulicsDialogsTest, Pictures)
{
    // The folder sits next to the binary directory. mkpath creates every missing level and
    // succeeds if the folder exists.
    const std::string folder = std::string(KALVENROD_BIN_DIR) + "/../tests/hydraulics-dialogs";
    QDir().mkpath(QString::fromStdString(folder));
    // Each dialog is drawn straight to a file without DoModal; a failed render reports the dialog
    // id.
    auto render = [&](CDialog& dialog, int id) {
        EXPECT_TRUE(DialogShot::Render(dialog, folder + "/dialog-" + std::to_string(id) + ".png")) << id;
    };
    CTopneMedium medium;
    render(medium, IDD_TOPNE_MEDIUM);
    CZmenenePodminky conditions;
    render(conditions, IDD_ZMENENE_PODMINKY);
    CPripojeniTelesa connection;
    render(connection, IDD_PRIPOJENI_TELESA);
    CUmisteniTelesa placement;
    render(placement, IDD_UMISTENI_TELESA);
    CZakrytiTelesa cover;
    render(cover, IDD_ZAKRYTI_TELESA);
    CTelesa split;
    render(split, IDD_TELESA);
    CDeleniZtratKeKryti loss;
    // The loss split is given a room name, a total and both parts, so its picture shows filled
    // fields.
    loss.m_strRoomName = "Obývací pokoj";
    loss.m_strTotal = "1000.0";
    loss.m_dInitialFloor = 600;
    loss.m_dInitialUncovered = 400;
    render(loss, IDD_DELENI_ZTRAT);
}
} // namespace
