// The floor calculation settings, dialog 230, driven off screen through the program's run of it
// on a copy of the maker list and the catalogue of maker 9001.
#include "../../../hydraulics/tests/HydraulicsFixtures.h"

#include "common/AppSettings.h"
#include "common/CommonIds.h"
#include "controls/grid/CGridCellBase.h"
#include "floorwall/CRoztece.h"
#include "floorwall/SpacingSeriesList.h"
#include "floorwall/dialogs/CNastavVypocetPodl.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorSettingsRun.h"
#include "platform/core/NumberText.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Grid cell state bit the tests read as read-only; the use column's cells carry it while the
// chosen system greys the switches.
constexpr UINT kReadOnly = 8;

// Each test starts from fresh shared settings: pipe 9001-0007, system 9001-0014, smallest spacing
// 0.075 and a 15000 pressure loss limit. It also gets a private copy of the maker list with maker
// 9001's catalogue beside it and an empty spacing series list. TearDown empties the list again, so
// series one test fills never reach the next.
class FloorSettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTest::EnsureApplication();
        ScriptedAnswers::Reset();
        AppSettings& settings = AppSettings::Get();
        // Assigning a default-constructed object drops whatever an earlier test left in the shared
        // settings, before start values, captions and the values below are put in.
        settings = AppSettings();
        settings.SetStartValues(0xC0C0C0);
        settings.LoadCaptions();
        settings.MinimRoztec = "0.075";
        settings.KodTopTrub = "9001-0007";
        settings.KodSysPodl = "9001-0014";
        settings.SkipFloorSettings = 0;
        settings.MaxTlakZtrata = 15000.0;
        // The dialog reads the makers and their catalogues from this folder, so the catalogue
        // copied next to the list is the one it offers; removing that copy leaves the pipe and
        // system boxes empty.
        settings.PathList = m_makers.Folder();
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(KALVENROD_BIN_DIR) + "/ZVK-9001.XLS",
                                QString::fromUtf8((m_makers.Folder() + "/ZVK-9001.XLS").GetString())));
        // A third maker makes no floor systems.
        AppendRows(m_makers.Path(), "Trubky$", {{{"ČísloDatabáze", "9007"}, {"Výrobce otopných trubek", "Jiný"}}});
        // With an empty list the run has to build its series itself; the skip test shows it ends
        // with two.
        FreeSpacingSeriesList();
    }
    void TearDown() override
    {
        FreeSpacingSeriesList();
        ScriptedAnswers::Reset();
    }

    // Runs the settings as the program does; the action works on the open dialog.
    int Run(int lock, const std::function<int(CNastavVypocetPodl&)>& action)
    {
        // The handler stands in for the modal loop: the action's return value becomes the run's
        // result while the dialog is still open, but once OK has closed the dialog the run returns
        // IDOK whatever the action returns. A dialog of another class fails the expectation and is
        // cancelled.
        ScriptedAnswers::OnDialog(IDD_NASTAV_VYPOCET_PODL, [&](CDialog& d) {
            auto* dialog = dynamic_cast<CNastavVypocetPodl*>(&d);
            EXPECT_NE(dialog, nullptr);
            return dialog ? action(*dialog) : IDCANCEL;
        });
        // The lock is passed straight through; with 1 the three temperature edits open disabled
        // and what is typed into them is not written back.
        return RunFloorCalculationSettings(lock);
    }

    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }

    // Types into an edit as a user does and leaves it for the next one.
    static void Enter(CDialog& d, int id, const char* text, int next = IDC_NVP_MAX_LENGTH)
    {
        // The dialog checks and corrects a temperature as its edit loses focus, so the text is set
        // while the edit has focus and the focus is then moved on; setting the text alone would
        // leave it unchecked.
        d.GetDlgItem(id)->SetFocus();
        d.SetDlgItemText(id, text);
        d.GetDlgItem(next)->SetFocus();
        // Lets the focus messages be handled before the caller reads edits or asks where the focus
        // is.
        UiTest::ProcessEvents();
    }

    static void Choose(CDialog& d, CComboBox& combo, int id, const char* startOfText)
    {
        // FindString from -1 searches the whole list for an item starting with the prefix, such as
        // "[72]"; SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand to run the
        // dialog's handler.
        combo.SetCurSel(combo.FindString(-1, startOfText));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }

    static void ClickCell(CGridCtrl& grid, int row, int column)
    {
        // The cell rectangle is in grid client coordinates; a press and release at its centre is
        // what toggles a use switch.
        CRect cell;
        EXPECT_TRUE(grid.GetCellRect(row, column, cell));
        UiTest::MouseDown(&grid, cell.CenterPoint());
        UiTest::MouseUp(&grid, cell.CenterPoint());
        UiTest::ProcessEvents();
    }

    static void Click(CDialog& d, int id)
    {
        UiTest::Click(d.GetDlgItem(id));
        UiTest::ProcessEvents();
    }

    WorkbookCopy m_makers{"ZVK-VYROBCI.xls"};
};

TEST_F(FloorSettingsDialogTest, SkipFlagReturnsOkWithoutADialogAndFillsTheList)
{
    // With the flag set the run answers IDOK at once, shows nothing, and still fills the two
    // default series, the second starting at 0.05.
    AppSettings::Get().SkipFloorSettings = 1;
    EXPECT_EQ(RunFloorCalculationSettings(0), IDOK);
    EXPECT_TRUE(ScriptedAnswers::ShownDialogs().empty());
    ASSERT_EQ(SpacingSeriesList().size(), 2u);
    EXPECT_EQ(SpacingSeriesList()[1]->m_dFrom, 0.05);
}

TEST_F(FloorSettingsDialogTest, OpensWithTheSettingsAndTheMakersCatalogue)
{
    // A zero limit is shown as 20000 in its edit, not as 0.
    AppSettings::Get().MaxTlakZtrata = 0.0; // never set
    Run(1, [&](CNastavVypocetPodl& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "kalvenrod - Nastavení výpočtu podlahového vytápění");
        EXPECT_EQ(Text(d, IDC_NVP_FLOW), "50.0");
        EXPECT_EQ(Text(d, IDC_NVP_RETURN), "45.0");
        EXPECT_EQ(Text(d, IDC_NVP_SPREAD), "5.0");
        EXPECT_EQ(Text(d, IDC_NVP_MAX_LENGTH), "160.0");
        EXPECT_EQ(Text(d, IDC_NVP_TOLERANCE), "1.0300");
        EXPECT_EQ(Text(d, IDC_NVP_RETURN_TO_ROOM), "5.0"); // ZakladSigma
        EXPECT_EQ(Text(d, IDC_NVP_MIN_DIFFERENCE), "3.0");
        EXPECT_EQ(Text(d, IDC_NVP_MAX_PRESSURE_LOSS), "20000");
        EXPECT_FALSE(d.GetDlgItem(IDC_NVP_FLOW)->IsWindowEnabled()); // temperature lock
        EXPECT_FALSE(d.GetDlgItem(IDC_NVP_SPREAD)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_NVP_RETURN)->IsWindowEnabled()) << "it shows what the lock keeps";
        EXPECT_EQ(d.GetCheckedRadioButton(IDC_NVP_TYPE_A, IDC_NVP_TYPE_C), IDC_NVP_TYPE_A);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_NVP_AREA_CHECK), 1u);

        // Makers 9001 and 9005 make floor systems; 9007 is not offered.
        EXPECT_EQ(d.m_comboMaker.GetCount(), 2);
        EXPECT_EQ(d.m_comboMaker.GetCurSel(), 0);
        EXPECT_EQ(d.m_strMakerName, "Vlnotherm s.r.o.");
        // The pipe and system boxes come from maker 9001's catalogue, and their selection follows
        // the codes in the settings: "9001-0007" is shown as the item "[7]", "9001-0014" as
        // "[14]".
        EXPECT_EQ(d.m_comboPipe.GetCount(), 3);
        CString pipe;
        if (d.m_comboPipe.GetCurSel() >= 0)
            d.m_comboPipe.GetLBText(d.m_comboPipe.GetCurSel(), pipe);
        EXPECT_EQ(pipe, "[7]  PE-Xa 18×2,0");
        CString system;
        if (d.m_comboSystem.GetCurSel() >= 0)
            d.m_comboSystem.GetLBText(d.m_comboSystem.GetCurSel(), system);
        EXPECT_EQ(system, "[14]  Systémová deska s nopy 30");

        // Headings, then one row a series; a system other than 0072 greys the switches.
        const char* headings[] = {"Užít", "Krok [m]", "od rozměru [m]", "po rozměr [m]", "k použití"};
        for (int c = 0; c < 5; ++c)
            EXPECT_STREQ(d.m_grid.GetItemText(0, c), headings[c]);
        // A heading row plus one row for each of the two series.
        EXPECT_EQ(d.m_grid.GetRowCount(), 3);
        EXPECT_STREQ(d.m_grid.GetItemText(2, 4), "0.050, 0.100, 0.150, 0.200, 0.250, 0.300");
        // Images 2 and 3 in the use column mark series whose switches are greyed; under system
        // 0072 the same column shows 0 for used and 1 for unused.
        EXPECT_EQ(d.m_grid.GetItemImage(1, 0), 2);
        EXPECT_EQ(d.m_grid.GetItemImage(2, 0), 3);
        EXPECT_TRUE(d.m_grid.GetItemState(1, 0) & kReadOnly);

        // The rendered picture goes to the picture folder, created if absent; cancelling
        // afterwards writes nothing back.
        const QDir dir(KALVENROD_PICTURE_DIR);
        dir.mkpath(".");
        EXPECT_TRUE(DialogShot::Render(d, dir.filePath("dialog-230-settings.png").toStdString()));
        return IDCANCEL;
    });
}

// The spacings of a series are parted by "; " where the decimal separator is a comma, so that
// a Czech user reads four numbers, not eight.
TEST_F(FloorSettingsDialogTest, SpacingListsPartTheirItemsByTheDecimalSeparator)
{
    const struct
    {
        char decimal;
        const char* defaultSeries;
        const char* fineSeries;
    } cases[] = {{'.', "0.075, 0.150, 0.225, 0.300", "0.050, 0.100, 0.150, 0.200, 0.250, 0.300"},
                 {',', "0,075; 0,150; 0,225; 0,300", "0,050; 0,100; 0,150; 0,200; 0,250; 0,300"}};
    for (const auto& c : cases)
    {
        // The separator holds for one case only and is restored when the loop body ends.
        NumberText::ScopedSeparator separator(c.decimal);
        // Each case fills the series again, so that its texts are built under that case's
        // separator.
        FreeSpacingSeriesList();
        Run(0, [&](CNastavVypocetPodl& d) {
            EXPECT_STREQ(d.m_grid.GetItemText(1, 4), c.defaultSeries) << c.decimal;
            EXPECT_STREQ(d.m_grid.GetItemText(2, 4), c.fineSeries) << c.decimal;
            return IDCANCEL;
        });
    }
}

TEST_F(FloorSettingsDialogTest, TemperaturesAreCorrectedWhereTheyLeaveTheirLimits)
{
    struct Case
    {
        double startFlow; // the design flow, its return 5 K lower
        int edit;
        const char* typed;
        const char* flow;
        const char* ret;
        const char* spread;
        // The edit left focused: the one whose value was corrected, or the next edit when the
        // typed value stood.
        int focus;
    };
    // Traced with the room at 20: flow 70 is brought down to 60.0 and the return follows to keep
    // 5.0 K. A spread of 30 is cut to 25.0, return 50 − 25. A spread of 1 rises to the least 3.0,
    // return 47.0. Return "20,0" reads as 20 and rises to 20.1, a tenth above the room, spread
    // 19.9. 41.26 stands as 41.3 with no correction, so the focus moves on.
    const Case cases[] = {
        {50.0, IDC_NVP_FLOW, "70", "60.0", "55.0", "5.0", IDC_NVP_FLOW},
        {50.0, IDC_NVP_SPREAD, "30", "50.0", "25.0", "25.0", IDC_NVP_SPREAD},
        {50.0, IDC_NVP_SPREAD, "1", "50.0", "47.0", "3.0", IDC_NVP_SPREAD}, // MinimSigmaPodl
        {40.0, IDC_NVP_RETURN, "20,0", "40.0", "20.1", "19.9", IDC_NVP_SPREAD},
        {50.0, IDC_NVP_RETURN, "41.26", "50.0", "41.3", "8.7", IDC_NVP_MAX_LENGTH},
        // A text that is not wholly one number keeps the value, never read by its leading digits.
        {50.0, IDC_NVP_SPREAD, "1 0", "50.0", "45.0", "5.0", IDC_NVP_MAX_LENGTH},
        {50.0, IDC_NVP_RETURN, "4 1", "50.0", "45.0", "5.0", IDC_NVP_MAX_LENGTH},
    };
    AppSettings::Get().HighestRoomTemperature = 20.0; // the highest room temperature of the design
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        AppSettings::Get().DesignFlowTemperature = c.startFlow;
        AppSettings::Get().DesignReturnTemperature = c.startFlow - 5.0;
        Run(0, [&](CNastavVypocetPodl& d) {
            Enter(d, c.edit, c.typed);
            EXPECT_EQ(Text(d, IDC_NVP_FLOW), c.flow);
            EXPECT_EQ(Text(d, IDC_NVP_RETURN), c.ret);
            EXPECT_EQ(Text(d, IDC_NVP_SPREAD), c.spread);
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(c.focus));
            return IDCANCEL;
        });
    }
}

// An OK that corrects the temperatures says so and leaves the focus where the user can type;
// temperatures the lock keeps are shown only and refuse no OK.
TEST_F(FloorSettingsDialogTest, AnOkRefusedForTheTemperaturesSaysWhy)
{
    struct Case
    {
        int lock;
        double flow, ret;
        bool refused;
        const char* told; // a part of the box
    };
    // Unlocked 70/55 is refused and shown as 60/45, keeping the 15 K spread while the flow comes
    // down to 60. The locked pair is only shown, so the same values pass without a box. 50/45 is
    // within the limits.
    const Case cases[] = {
        {0, 70.0, 55.0, true, "přívodní 60.0 °C, vratná 45.0 °C, rozdíl 15.0 K"},
        {1, 70.0, 55.0, false, ""},
        {0, 50.0, 45.0, false, ""},
    };
    AppSettings::Get().HighestRoomTemperature = 20.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "lock " << c.lock << ", " << c.flow << "/" << c.ret);
        ScriptedAnswers::ForgetShown();
        AppSettings::Get().DesignFlowTemperature = c.flow;
        AppSettings::Get().DesignReturnTemperature = c.ret;
        bool open = false;
        CWnd* focus = nullptr;
        const int result = Run(c.lock, [&](CNastavVypocetPodl& d) {
            Click(d, IDOK);
            // A refused OK leaves the dialog visible; an accepted one has closed it before the
            // action goes on.
            open = d.IsWindowVisible() != FALSE;
            focus = CWnd::GetFocus();
            if (open)
            {
                EXPECT_TRUE(focus && focus->IsWindowEnabled() && focus == d.GetDlgItem(IDC_NVP_FLOW));
            }
            return IDCANCEL;
        });
        EXPECT_EQ(open, c.refused);
        // A refused OK leaves the result to the action's IDCANCEL; an accepted OK makes it IDOK.
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        const std::vector<MessageBoxRequest>& boxes = ScriptedAnswers::ShownBoxes();
        // Only cases with text to find expect a box, exactly one and containing that text; the
        // others expect none.
        if (*c.told)
        {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.Find(c.told), -1) << boxes[0].text.str();
        }
        else
        {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(AppSettings::Get().DesignFlowTemperature, c.flow) << "nothing taken that was not confirmed";
    }
}

// 35/28 °C under a 33 °C room: the return rises above the room and the flow with it, so that the
// corrected pair keeps the least spread and the second OK takes it.
TEST_F(FloorSettingsDialogTest, ACorrectedPairHoldsAtTheNextOk)
{
    AppSettings::Get().HighestRoomTemperature = 33.0; // MinDifVratOdTi 0.1, MinimSigmaPodl 3
    AppSettings::Get().DesignFlowTemperature = 35.0;
    AppSettings::Get().DesignReturnTemperature = 28.0;
    ScriptedAnswers::ForgetShown();
    bool refusedFirst = false;
    bool refusedAgain = false;
    // The first OK corrects 28 to 33.1, the room's 33 plus 0.1, and the flow to 33.1 + 3 = 36.1,
    // then refuses. The edits now hold a pair within the limits, so the second OK is taken.
    const int result = Run(0, [&](CNastavVypocetPodl& d) {
        Click(d, IDOK);
        refusedFirst = d.IsWindowVisible() != FALSE;
        if (refusedFirst)
        {
            Click(d, IDOK);
            refusedAgain = d.IsWindowVisible() != FALSE;
        }
        return IDCANCEL;
    });
    EXPECT_TRUE(refusedFirst);
    EXPECT_FALSE(refusedAgain);
    EXPECT_EQ(result, IDOK);
    const std::vector<MessageBoxRequest>& boxes = ScriptedAnswers::ShownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("přívodní 36.1 °C, vratná 33.1 °C, rozdíl 3.0 K"), -1) << boxes[0].text.str();
    // Near, not equal, because the corrected values are sums of tenths.
    EXPECT_NEAR(AppSettings::Get().DesignFlowTemperature, 36.1, 1e-9);
    EXPECT_NEAR(AppSettings::Get().DesignReturnTemperature, 33.1, 1e-9);
}

TEST_F(FloorSettingsDialogTest, System0072SetsTheFineSpacingAndItsSeriesInUse)
{
    Run(0, [&](CNastavVypocetPodl& d) {
        // Choosing system 72 sets the smallest spacing to 0.05 and opens the use switches. The
        // fine series starting at 0.05 is turned on and the default one from 0.075 off; the other
        // columns stay read-only.
        Choose(d, d.m_comboSystem, IDC_NVP_SYSTEM, "[72]");
        EXPECT_EQ(d.m_dMinimumSpacing, 0.05);
        EXPECT_EQ(d.m_grid.GetRowCount(), 3);
        EXPECT_EQ(d.m_grid.GetItemImage(1, 0), 1); // from 0.075: not used
        EXPECT_EQ(d.m_grid.GetItemImage(2, 0), 0); // from 0.05: used
        EXPECT_FALSE(d.m_grid.GetItemState(1, 0) & kReadOnly);
        EXPECT_TRUE(d.m_grid.GetItemState(1, 1) & kReadOnly);

        // Going back to another system restores 0.075 and greys the switches again.
        Choose(d, d.m_comboSystem, IDC_NVP_SYSTEM, "[15]");
        EXPECT_EQ(d.m_dMinimumSpacing, 0.075);
        EXPECT_EQ(d.m_grid.GetItemImage(1, 0), 2);
        EXPECT_EQ(d.m_grid.GetItemImage(2, 0), 3);
        EXPECT_TRUE(d.m_grid.GetItemState(2, 0) & kReadOnly);
        return IDCANCEL;
    });
}

TEST_F(FloorSettingsDialogTest, OkWithoutASeriesInUseIsRefusedAndChangesNoSeries)
{
    const int result = Run(0, [&](CNastavVypocetPodl& d) {
        Choose(d, d.m_comboSystem, IDC_NVP_SYSTEM, "[72]");
        ClickCell(d.m_grid, 2, 0); // the used series off: the other one was off already
        EXPECT_EQ(d.m_grid.GetItemImage(2, 0), 1);
        Click(d, IDOK);
        // Refused: no series is in use, so the dialog stays open with the error box.
        EXPECT_TRUE(d.IsWindowVisible());
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Není nastavena řada roztečí t.t.!");
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].caption, "kalvenrod - chyba");
    // The switch clicked off in the grid never reaches the list, and neither the system code nor
    // the smallest spacing is written.
    ASSERT_EQ(SpacingSeriesList().size(), 2u);
    EXPECT_EQ(SpacingSeriesList()[1]->m_nUse, 1); // as the 0072 system's flags set it
    EXPECT_EQ(AppSettings::Get().KodSysPodl, "9001-0014");
    EXPECT_EQ(AppSettings::Get().MinimRoztec, "0.075");
}

TEST_F(FloorSettingsDialogTest, OkWritesTheSettingsTheSmallestSpacingAndTheSeries)
{
    // The comma operator fills the default series first and then copies the pointers, so the test
    // can check that OK keeps the same series objects and only sets their use.
    const std::vector<CRoztece*> before = (FillDefaultSpacingSeries(), SpacingSeriesList());
    const int result = Run(0, [&](CNastavVypocetPodl& d) {
        Enter(d, IDC_NVP_FLOW, "45", IDC_NVP_RETURN);
        Enter(d, IDC_NVP_RETURN, "37,5");
        Enter(d, IDC_NVP_MAX_LENGTH, "120", IDC_NVP_TOLERANCE);
        Enter(d, IDC_NVP_MAX_PRESSURE_LOSS, "25000,5");
        // A comma typed into the pressure loss edit is accepted and shown back with a point once
        // the edit is left.
        EXPECT_EQ(Text(d, IDC_NVP_MAX_PRESSURE_LOSS), "25000.5");
        Enter(d, IDC_NVP_MIN_DIFFERENCE, "4");
        Click(d, IDC_NVP_TYPE_B);
        Click(d, IDC_NVP_SUPPLY_SAME_ROOM);
        Choose(d, d.m_comboPipe, IDC_NVP_PIPE, "[9]");
        Choose(d, d.m_comboSystem, IDC_NVP_SYSTEM, "[72]");
        Click(d, IDOK);
        return 99; // OK closed the dialog already
    });
    EXPECT_EQ(result, IDOK);
    const AppSettings& s = AppSettings::Get();
    EXPECT_EQ(s.DesignFlowTemperature, 45.0);
    EXPECT_EQ(s.DesignReturnTemperature, 37.5);
    EXPECT_EQ(s.MaxDelkaOkruhu, 120.0);
    EXPECT_EQ(s.MaxTlakZtrata, 25000.5);
    EXPECT_EQ(s.MinDifSigma, 4.0);
    // Type B is stored as 2.
    EXPECT_EQ(s.FloorOptionA, 2);
    EXPECT_EQ(s.PrivodVTezeMi, 1);
    // The area check was already on when the dialog opened, and OK keeps it.
    EXPECT_EQ(s.KontrolaPloch, 1);
    // The codes are the chosen items "[9]" and "[72]" under maker 9001; system 72 brings the
    // smallest spacing 0.05 with it.
    EXPECT_EQ(s.KodTopTrub, "9001-0009");
    EXPECT_EQ(s.KodSysPodl, "9001-0072");
    EXPECT_EQ(s.MinimRoztec, "0.05");
    EXPECT_EQ(SpacingSeriesList(), before); // the same series, now with their use
    EXPECT_EQ(before[0]->m_nUse, 0);
    EXPECT_EQ(before[1]->m_nUse, 1);
    // The limits the designer changed are his settings from now on; the one he left stays.
    EXPECT_EQ(s.InSettingsFile.MaxDelkaOkruhu, 120.0);
    EXPECT_EQ(s.InSettingsFile.MaxTlakZtrata, 25000.5);
    EXPECT_EQ(s.InSettingsFile.MinDifSigma, 4.0);
    EXPECT_EQ(s.InSettingsFile.ZakladSigma, 5.0);
}

// The limits a project's header carries, confirmed as shown, stay the project's: the settings
// file keeps its own for the projects without them.
TEST_F(FloorSettingsDialogTest, AProjectsLimitsConfirmedAsShownStayThatProjects)
{
    AppSettings& settings = AppSettings::Get();
    settings.InSettingsFile.MaxDelkaOkruhu = 160.0;
    settings.InSettingsFile.MaxTlakZtrata = 0.0;
    settings.MaxDelkaOkruhu = 50.0;
    settings.MaxTlakZtrata = 5000.0;
    FillDefaultSpacingSeries();
    // OK with nothing touched: the shown project limits are confirmed as they stand.
    EXPECT_EQ(IDOK, Run(0, [&](CNastavVypocetPodl& d) {
                  Click(d, IDOK);
                  return 99;
              }));
    EXPECT_EQ(settings.MaxDelkaOkruhu, 50.0);
    EXPECT_EQ(settings.MaxTlakZtrata, 5000.0);
    EXPECT_EQ(settings.InSettingsFile.MaxDelkaOkruhu, 160.0);
    EXPECT_EQ(settings.InSettingsFile.MaxTlakZtrata, 0.0);
}

TEST_F(FloorSettingsDialogTest, LockedTemperaturesAndCancelWriteNothingBack)
{
    // Locked: the return typed as 40 is ignored and the 45.0 it opened with stays, and the
    // pressure limit shown as 15000 also stays as it was.
    Run(1, [&](CNastavVypocetPodl& d) {
        Enter(d, IDC_NVP_RETURN, "40");
        Click(d, IDOK);
        return 99;
    });
    EXPECT_EQ(AppSettings::Get().DesignReturnTemperature, 45.0);
    EXPECT_EQ(AppSettings::Get().MaxTlakZtrata, 15000.0);

    // Cancel drops both the typed length and the system change, together with the spacing that
    // came with the system.
    const int result = Run(0, [&](CNastavVypocetPodl& d) {
        Enter(d, IDC_NVP_MAX_LENGTH, "90", IDC_NVP_TOLERANCE);
        Choose(d, d.m_comboSystem, IDC_NVP_SYSTEM, "[72]");
        Click(d, IDCANCEL);
        return 99;
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(AppSettings::Get().MaxDelkaOkruhu, 160.0);
    EXPECT_EQ(AppSettings::Get().KodSysPodl, "9001-0014");
    EXPECT_EQ(AppSettings::Get().MinimRoztec, "0.075");
}

TEST_F(FloorSettingsDialogTest, WithoutTheMakersCatalogueOkKeepsThePipeAndSystemCodes)
{
    // Without the catalogue both boxes stay empty, and OK leaves the pipe code, the system code
    // and the smallest spacing as they were.
    QFile::remove(QString::fromUtf8((m_makers.Folder() + "/ZVK-9001.XLS").GetString()));
    const int result = Run(0, [&](CNastavVypocetPodl& d) {
        EXPECT_EQ(d.m_comboPipe.GetCount(), 0);
        EXPECT_EQ(d.m_comboSystem.GetCount(), 0);
        Click(d, IDOK);
        return 99;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(AppSettings::Get().KodTopTrub, "9001-0007");
    EXPECT_EQ(AppSettings::Get().KodSysPodl, "9001-0014");
    EXPECT_EQ(AppSettings::Get().MinimRoztec, "0.075");
}

} // namespace
