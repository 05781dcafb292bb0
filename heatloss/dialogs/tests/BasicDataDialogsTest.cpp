// The basic data dialog and its pickers, driven by control id off screen.
#include "common/AppSettings.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/CBase.h"
#include "heatloss/dialogs/CBase_Typ.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace
{

CString Text(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// A control that is visible but disabled counts as not shown.
bool Shown(CWnd& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    return control->IsWindowVisible() && control->IsWindowEnabled();
}

// A click near the left edge, where a radio button's circle and text are.
void Click(CWnd& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    CRect r;
    control->GetClientRect(&r);
    // At most 6 pixels in from the left and centred vertically; a control narrower than 12 pixels
    // is clicked at half its width.
    const CPoint point(std::min(6, r.Width() / 2), r.Height() / 2);
    UiTest::MouseDown(control, point);
    UiTest::MouseUp(control, point);
}

// Types into a field and moves the focus on, as the user leaving the field.
void Leave(CWnd& dialog, int field, const char* text, int next)
{
    // Focus first, then text, then focus elsewhere, so the field's leave check sees the new text
    // as it would when a user leaves the field.
    dialog.GetDlgItem(field)->SetFocus();
    dialog.SetDlgItemText(field, text);
    dialog.GetDlgItem(next)->SetFocus();
}

class BasicDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override
    {
        // Handlers and shown boxes from an earlier test are cleared, so only this test's answers
        // run.
        ScriptedAnswers::Reset();
        AppSettings& settings = AppSettings::Get();
        settings.SetStartValues(0);
        // The dialogs read their catalogues from the build's binary folder.
        settings.PathData = KALVENROD_BIN_DIR;
        settings.UserName = "Novák";
        // With no project info path, no info file fills the header unless a test sets one.
        settings.ProjectInfoPath.Empty();
        ProjectModel::Instance().Reset("");
    }
    void TearDown() override
    {
        ScriptedAnswers::Reset();
        AppSettings::Get().ProjectInfoPath.Empty();
        ProjectModel::Instance().Reset("");
    }
    ProjectHeader& Header() { return ProjectModel::Instance().Header; }

    // Runs the basic data dialog with the actions; its result.
    int RunBase(const std::function<int(CBase&)>& actions, int* choice = nullptr)
    {
        CBase dialog;
        // The handler runs while the dialog is up. Its return value becomes the result only when
        // the actions left the dialog open: the tests get IDOK after a taken OK and 99 after a
        // refused one.
        ScriptedAnswers::OnDialog(IDD_BASE, [&](CDialog& d) { return actions(static_cast<CBase&>(d)); });
        const int result = int(dialog.DoModal());
        // The choice is read from the dialog after it has ended.
        if (choice)
            *choice = dialog.m_nChoice;
        return result;
    }

    // A header ready for the heat-loss choice but for the fields a case empties.
    void FullHeader()
    {
        ProjectHeader& header = Header();
        header.orderNumber = "Z-1";
        // -15 is one of the four design temperatures that the Te field accepts.
        header.Te = -15;
        header.altitude = "327";
        header.temperatureRegion = "Benešov";
        header.windyLandscape = "neuvedeno";
        header.B = 6;
        header.p2 = 0.1;
        header.buildingType = 1;
        header.buildingTypeText = "Obytná budova";
    }
};

TEST_F(BasicDataTest, OkFollowsTheChoiceAndTheRequiredFields)
{
    struct Case
    {
        const char* what;
        int choice; // the button clicked, 0 none
        int emptied; // a field emptied, 0 none
        const char* B;
        bool ok;
    };
    // Each required field is emptied in turn and must keep OK hidden. A non-null B marks the case
    // in which the header's B is set to 0 before the dialog opens.
    const Case cases[] = {
        {"no choice", 0, 0, nullptr, false},
        {"heat losses", IDC_BASE_HEAT_LOSS, 0, nullptr, true},
        {"heat losses without order number", IDC_BASE_HEAT_LOSS, IDC_BASE_ORDER, nullptr, false},
        {"heat losses without author", IDC_BASE_HEAT_LOSS, IDC_BASE_AUTHOR, nullptr, false},
        {"heat losses with B 0", IDC_BASE_HEAT_LOSS, 0, "0", false},
        {"floor heating", IDC_BASE_FLOOR, 0, nullptr, true},
        {"floor heating without order number", IDC_BASE_FLOOR, IDC_BASE_ORDER, nullptr, false},
        {"wall heating", IDC_BASE_WALL, 0, nullptr, true},
        {"pipes", IDC_BASE_PIPES, 0, nullptr, true},
        {"continue", IDC_BASE_CONTINUE, 0, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FullHeader();
        if (c.B)
            Header().B = 0;
        RunBase([&](CBase& d) {
            // Before any choice, OK and the climate group are hidden.
            EXPECT_FALSE(Shown(d, IDC_BASE_OK));
            EXPECT_FALSE(d.GetDlgItem(IDC_BASE_TE)->IsWindowVisible());
            if (c.emptied)
                d.SetDlgItemText(c.emptied, "");
            if (c.choice)
                Click(d, c.choice);
            EXPECT_EQ(Shown(d, IDC_BASE_OK), c.ok);
            // The climate group only for the heat losses.
            EXPECT_EQ(d.GetDlgItem(IDC_BASE_TE)->IsWindowVisible(), c.choice == IDC_BASE_HEAT_LOSS);
            EXPECT_EQ(d.GetDlgItem(IDC_BASE_CHOOSE_TYPE)->IsWindowVisible(), c.choice == IDC_BASE_HEAT_LOSS);
            // Cancel ends each run, so the cases do not store into one another.
            return IDCANCEL;
        });
    }
    // Without a place, the B picker is not offered.
    FullHeader();
    // With no temperature region the B picker stays hidden, but the Te picker is offered.
    Header().temperatureRegion.Empty();
    RunBase([&](CBase& d) {
        Click(d, IDC_BASE_HEAT_LOSS);
        EXPECT_FALSE(Shown(d, IDC_BASE_CHOOSE_B));
        EXPECT_TRUE(Shown(d, IDC_BASE_CHOOSE_TE));
        return IDCANCEL;
    });
}

TEST_F(BasicDataTest, TeIsOneOfTheFourDesignTemperatures)
{
    for (const char* te : {"-12", "-15", "-18", "-21", " -18 "})
    {
        SCOPED_TRACE(te);
        FullHeader();
        const int result = RunBase([&](CBase& d) {
            Click(d, IDC_BASE_HEAT_LOSS);
            Leave(d, IDC_BASE_TE, te, IDC_BASE_NOTE);
            // The field is rewritten as the whole number, so " -18 " shows as "-18".
            EXPECT_EQ(Text(d, IDC_BASE_TE), std::to_string(atoi(te)));
            Click(d, IDC_BASE_OK);
            // 99 would become the result only if OK had left the dialog open; IDOK shows that it
            // closed it.
            return 99;
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(Header().Te, atoi(te));
    }
    // A text that is not wholly a number is no temperature, whatever it begins with.
    for (const char* te : {"-20", "0", "abc", "", "-15abc", "-12 000", "-21e1"})
    {
        SCOPED_TRACE(te);
        FullHeader();
        const int result = RunBase([&](CBase& d) {
            Click(d, IDC_BASE_HEAT_LOSS);
            Leave(d, IDC_BASE_TE, te, IDC_BASE_NOTE);
            // A refused text is replaced by the stored -15, and the focus stays in the field.
            EXPECT_EQ(Text(d, IDC_BASE_TE), "-15");
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BASE_TE));
            EXPECT_EQ(d.m_bTeValid, 0);
            // Refused again: the picker is the way out.
            Leave(d, IDC_BASE_TE, te, IDC_BASE_NOTE);
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BASE_CHOOSE_TE));
            d.SetDlgItemText(IDC_BASE_TE, te);
            // OK sent as a command message, not clicked, refuses the text the same way.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BASE_OK, BN_CLICKED), 0);
            EXPECT_EQ(Text(d, IDC_BASE_TE), "-15");
            return 99;
        });
        // The heat losses need a valid Te.
        EXPECT_EQ(result, 99);
        // The other steps hide Te and keep the stored one.
        EXPECT_EQ(RunBase([&](CBase& d) {
                      Click(d, IDC_BASE_FLOOR);
                      d.SetDlgItemText(IDC_BASE_TE, te);
                      Click(d, IDC_BASE_OK);
                      return 99;
                  }),
                  IDOK);
        EXPECT_EQ(Header().Te, -15);
    }
}

TEST_F(BasicDataTest, LeavingTeForCancelIsNotHeldUp)
{
    FullHeader();
    const int result = RunBase([&](CBase& d) {
        Click(d, IDC_BASE_HEAT_LOSS);
        d.GetDlgItem(IDC_BASE_TE)->SetFocus();
        d.SetDlgItemText(IDC_BASE_TE, "-20");
        // Moving the focus to Cancel from an invalid Te is not pulled back to the field.
        d.GetDlgItem(IDCANCEL)->SetFocus();
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDCANCEL));
        Click(d, IDCANCEL);
        return 99;
    });
    EXPECT_EQ(result, IDCANCEL);
}

// B and p2 are read as every number field reads: the whole text one number of the field's
// range (B a whole one), digits grouped by three; any other text is refused at "OK" with the
// range message, the field selected, and the header keeps its values.
TEST_F(BasicDataTest, BAndP2AreReadAsEveryNumberField)
{
    // "5 000" reads as 5000 with grouping and is refused as out of range. "6,5" is a number but no
    // whole one. "4 5" is not grouped by three and is no number.
    const struct
    {
        int field;
        const char* typed;
        const char* message; // nullptr: taken
        long B;
        double p2;
    } cases[] = {
        {IDC_BASE_B, "12", nullptr, 12, 0.1},
        {IDC_BASE_B, " 100 ", nullptr, 100, 0.1},
        {IDC_BASE_B, "5x", "Charakteristické číslo budovy B [Pa^0.67] = 5x není číslo !!", 6, 0.1},
        {IDC_BASE_B, "4 5", "Charakteristické číslo budovy B [Pa^0.67] = 4 5 není číslo !!", 6, 0.1},
        {IDC_BASE_B, "6,5", "Charakteristické číslo budovy B [Pa^0.67] = 6,5 není celé číslo: údaj se zadává jen v celých číslech !!", 6, 0.1},
        {IDC_BASE_B, "5 000", "Charakteristické číslo budovy B [Pa^0.67] = 5 000 je mimo rozsah 1 až 100 !!", 6, 0.1},
        {IDC_BASE_P2, "0,25", nullptr, 6, 0.25},
        {IDC_BASE_P2, "0.3", nullptr, 6, 0.3},
        {IDC_BASE_P2, "0,2x", "Přirážka na zátop p2 [-] = 0,2x není číslo !!", 6, 0.1},
        {IDC_BASE_P2, "0 2", "Přirážka na zátop p2 [-] = 0 2 není číslo !!", 6, 0.1},
        {IDC_BASE_P2, "", "Přirážka na zátop p2 [-] =  není číslo !!", 6, 0.1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        FullHeader();
        // Boxes from the previous case are forgotten so that each case counts only its own.
        ScriptedAnswers::ForgetShown();
        int focus = 0;
        const int result = RunBase([&](CBase& d) {
            Click(d, IDC_BASE_HEAT_LOSS);
            d.SetDlgItemText(c.field, c.typed);
            Click(d, IDC_BASE_OK);
            // The focus is captured inside the handler, while the dialog is still alive.
            focus = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            return 99;
        });
        EXPECT_EQ(Header().B, c.B);
        EXPECT_DOUBLE_EQ(Header().p2, c.p2);
        // A taken text closes the dialog with IDOK and shows no box.
        if (!c.message)
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            continue;
        }
        // A refused text leaves the dialog open, the focus in the field and exactly one box with
        // the message.
        EXPECT_EQ(result, 99);
        EXPECT_EQ(focus, c.field);
        ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, c.message);
    }
}

TEST_F(BasicDataTest, EnterMovesOnAndOkStoresTheHeader)
{
    FullHeader();
    Header().author.Empty();
    const int result = RunBase([&](CBase& d) {
        // An empty author is filled from the settings' user name.
        EXPECT_EQ(Text(d, IDC_BASE_AUTHOR), "Novák");
        d.GetDlgItem(IDC_BASE_ORDER)->SetFocus();
        // IDOK sent while the focus is in a field acts as Enter: the dialog stays open and the
        // focus moves on.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(d.IsModalRunning());
        EXPECT_NE(CWnd::GetFocus(), d.GetDlgItem(IDC_BASE_ORDER));
        d.SetDlgItemText(IDC_BASE_INVESTOR1, "Obec Benešov");
        d.SetDlgItemText(IDC_BASE_ORDER, "Z-2");
        // A 60-character note is stored cut to 49 characters.
        d.SetDlgItemText(IDC_BASE_NOTE, CString('x', 60));
        Click(d, IDC_BASE_HEAT_LOSS);
        Click(d, IDC_BASE_OK);
        return 99;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Header().investor1, "Obec Benešov");
    EXPECT_EQ(Header().orderNumber, "Z-2");
    EXPECT_EQ(Header().author, "Novák");
    EXPECT_EQ(Header().note.GetLength(), 49);
    EXPECT_EQ(Header().B, 6);
    EXPECT_DOUBLE_EQ(Header().p2, 0.1);
    EXPECT_EQ(Header().altitude, "327");
    // The date is filled in as ten characters.
    EXPECT_EQ(Header().date.GetLength(), 10);
}

TEST_F(BasicDataTest, BPickerNeedsTheSiteAndFollowsTheLandscape)
{
    FullHeader();
    Header().windyLandscape.Empty();
    RunBase([&](CBase& d) {
        Click(d, IDC_BASE_HEAT_LOSS);
        Click(d, IDC_BASE_CHOOSE_B);
        return IDCANCEL;
    });
    // With no landscape stored, the B picker is not opened at all: one box and no dialog besides
    // the basic data.
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Není zadáno umístění stavby");
    EXPECT_TRUE(ScriptedAnswers::ShownDialogs() == std::vector<UINT>{IDD_BASE});

    const int normal[] = {IDC_B_NORMAL_PROTECTED, IDC_B_NORMAL_UNPROTECTED, IDC_B_NORMAL_UNFAVOURABLE};
    const int windy[] = {IDC_B_WINDY_PROTECTED, IDC_B_WINDY_UNPROTECTED, IDC_B_WINDY_UNFAVOURABLE};
    // Indexed as [windy][position][terraced]: a windy, unprotected, terraced building gives
    // expected[1][1][1] = 9, and a normal, protected, detached one gives 4.
    const int expected[2][3][2] = {{{4, 3}, {8, 6}, {12, 9}}, {{8, 6}, {12, 9}, {16, 12}}};
    // A landscape the catalogue does not give ("neuvedeno") offers both rows; the row chosen is
    // stored as the header's windy landscape and shown in the basic data. A place that the
    // catalogue gives no landscape (Benešov) keeps both rows after that; so does one that is
    // not in the catalogue until a choice is stored.
    const char* const windyRegion = "Oblast -15 °C, krajina s intenzivními větry";
    const char* const normalRegion = "Oblast -15 °C, krajina normální";
    const struct
    {
        const char* place;
        const char* landscape;
        bool normalOffered, windyOffered;
        bool chooseWindy;
        const char* stored;
    } landscapes[] = {
        {windyRegion, "ano", false, true, true, "ano"},   {windyRegion, "ANO", false, true, true, "ANO"},
        {normalRegion, "ne", true, false, false, "ne"},   {"Benešov", "neuvedeno", true, true, true, "ano"},
        {"Benešov", "neuvedeno", true, true, false, "ne"}, {"Benešov", "ano", true, true, false, "ne"},
        {"Benešov", "ne", true, true, true, "ano"},        {"Atlantida", "ano", false, true, true, "ano"},
        {"Atlantida", "neuvedeno", true, true, false, "ne"},
    };
    for (const auto& c : landscapes)
        for (int kind : {IDC_B_DETACHED, IDC_B_TERRACED})
            for (int position = 0; position < 3; ++position)
            {
                SCOPED_TRACE(std::string(c.place) + " " + c.landscape + (c.chooseWindy ? " windy" : " normal"));
                FullHeader();
                Header().temperatureRegion = c.place;
                Header().windyLandscape = c.landscape;
                ScriptedAnswers::OnDialog(IDD_BASE_B, [&](CDialog& b) {
                    EXPECT_EQ(Text(b, IDC_B_VALUE), "Vyberte druh budovy");
                    // Before a kind is chosen, the normal row is disabled and OK is hidden.
                    for (int id : normal)
                        EXPECT_FALSE(b.GetDlgItem(id)->IsWindowEnabled());
                    EXPECT_FALSE(Shown(b, IDOK));
                    Click(b, kind);
                    EXPECT_EQ(Text(b, IDC_B_VALUE), "Vyberte rychlost větrů");
                    for (int i = 0; i < 3; ++i)
                    {
                        EXPECT_EQ(b.GetDlgItem(normal[i])->IsWindowEnabled(), c.normalOffered);
                        EXPECT_EQ(b.GetDlgItem(windy[i])->IsWindowEnabled(), c.windyOffered);
                    }
                    // The row chosen follows chooseWindy, and the position runs over all three
                    // buttons of that row.
                    Click(b, (c.chooseWindy ? windy : normal)[position]);
                    EXPECT_TRUE(Shown(b, IDOK));
                    Click(b, IDOK);
                    return IDCANCEL;
                });
                // The bool chooseWindy and the terraced test each select 0 or 1 in the table.
                const int value = expected[c.chooseWindy][position][kind == IDC_B_TERRACED];
                RunBase([&](CBase& d) {
                    Click(d, IDC_BASE_HEAT_LOSS);
                    Click(d, IDC_BASE_CHOOSE_B);
                    EXPECT_EQ(Text(d, IDC_BASE_B), CString(std::to_string(value).c_str()));
                    EXPECT_EQ(Text(d, IDC_BASE_WINDY), CString(c.stored));
                    Click(d, IDC_BASE_OK);
                    return IDCANCEL;
                });
                EXPECT_EQ(Header().B, value);
                EXPECT_EQ(Header().windyLandscape, c.stored);
            }
}

// For a place whose landscape the catalogue does not give, the picker offers both rows each time
// it opens, with the stored choice checked: a landscape chosen wrongly can be put right.
TEST_F(BasicDataTest, BPickerForAPlaceWithoutALandscapeChecksTheStoredChoice)
{
    const int normal[] = {IDC_B_NORMAL_PROTECTED, IDC_B_NORMAL_UNPROTECTED, IDC_B_NORMAL_UNFAVOURABLE};
    const int windy[] = {IDC_B_WINDY_PROTECTED, IDC_B_WINDY_UNPROTECTED, IDC_B_WINDY_UNFAVOURABLE};
    const struct
    {
        int kind;
        int checked; // the button checked once the kind is chosen; 0 none
        int chosen;
        int B;
        const char* stored;
    } runs[] = {
        {IDC_B_DETACHED, 0, normal[1], 8, "ne"},
        {IDC_B_DETACHED, normal[1], windy[2], 16, "ano"},
        {IDC_B_DETACHED, windy[2], normal[2], 12, "ne"},
        {IDC_B_TERRACED, 0, windy[1], 9, "ano"}, // no normal row of a terraced building has B 12
        {IDC_B_TERRACED, windy[1], windy[1], 9, "ano"},
    };
    // FullHeader is called once, outside the loop, so B and the landscape carry from run to run.
    FullHeader();
    for (const auto& run : runs)
    {
        SCOPED_TRACE(run.stored);
        ScriptedAnswers::OnDialog(IDD_BASE_B, [&](CDialog& b) {
            Click(b, run.kind);
            for (const int* row : {normal, windy})
                for (int i = 0; i < 3; ++i)
                {
                    auto* button = static_cast<CButton*>(b.GetDlgItem(row[i]));
                    EXPECT_TRUE(button->IsWindowEnabled()) << row[i];
                    EXPECT_EQ(button->GetCheck() == BST_CHECKED, row[i] == run.checked) << row[i];
                }
            Click(b, run.chosen);
            Click(b, IDOK);
            return IDCANCEL;
        });
        RunBase([&](CBase& d) {
            Click(d, IDC_BASE_HEAT_LOSS);
            Click(d, IDC_BASE_CHOOSE_B);
            return IDCANCEL;
        });
        EXPECT_EQ(Header().B, run.B);
        EXPECT_EQ(Header().windyLandscape, run.stored);
    }
}

TEST_F(BasicDataTest, P2AndTypePickersWriteTheHeaderAtTheClick)
{
    const struct
    {
        int button;
        double p2;
        const char* text;
    } modes[] = {{IDC_P2_CONTINUOUS, 0.0, "0,0"}, {IDC_P2_LONG, 0.1, "0,1"}, {IDC_P2_SHORT, 0.2, "0,2"}};
    for (const auto& mode : modes)
    {
        FullHeader();
        ScriptedAnswers::OnDialog(IDD_BASE_P2, [&](CDialog& p) {
            EXPECT_EQ(Text(p, IDC_P2_VALUE), "");
            EXPECT_FALSE(Shown(p, IDOK));
            Click(p, mode.button);
            EXPECT_TRUE(Shown(p, IDOK));
            return IDCANCEL; // "Zrušit" does not undo the click
        });
        RunBase([&](CBase& d) {
            Click(d, IDC_BASE_HEAT_LOSS);
            Click(d, IDC_BASE_CHOOSE_P2);
            return IDCANCEL;
        });
        // The header's p2 follows the click even though both the picker and the basic data were
        // cancelled.
        EXPECT_DOUBLE_EQ(Header().p2, mode.p2);
    }
    const char* texts[] = {"Obytná budova",     "Administrativní budova", "Školní budova",
                           "Zdravotnické zařízení", "Obchodní budova",   "Hotely a restaurace",
                           "Koleje a ubytovny", "Divadla, kina, ...",     "Sportovní budovy",
                           "Nádraží, letiště",  "Zemědělské stavby",      "Průmyslové stavby"};
    // Type 1 to 12 maps to kTypeButtons[type - 1] and texts[type - 1].
    for (int type = 1; type <= 12; ++type)
    {
        SCOPED_TRACE(type);
        FullHeader();
        ScriptedAnswers::OnDialog(IDD_BASE_TYP, [&](CDialog& t) {
            EXPECT_FALSE(Shown(t, IDOK));
            Click(t, CBase_Typ::kTypeButtons[type - 1]);
            Click(t, IDOK);
            return IDCANCEL;
        });
        RunBase([&](CBase& d) {
            Click(d, IDC_BASE_HEAT_LOSS);
            Click(d, IDC_BASE_CHOOSE_TYPE);
            EXPECT_EQ(Text(d, IDC_BASE_TYPE), texts[type - 1]);
            return IDCANCEL;
        });
        EXPECT_EQ(Header().buildingType, type);
    }
}

TEST_F(BasicDataTest, TePickerListsThePlacesAndPreselectsTheStoredOne)
{
    FullHeader();
    // A lowercase start matches a place ignoring case; 79 places are listed.
    Header().temperatureRegion = "česká";
    // Te 0 in the header shows that the -15 displayed comes from the place, not from the header.
    Header().Te = 0;
    ScriptedAnswers::OnDialog(IDD_BASE_TE, [&](CDialog& t) {
        auto* places = static_cast<CComboBox*>(t.GetDlgItem(IDC_TE_PLACES));
        EXPECT_EQ(places->GetCount(), 79);
        EXPECT_EQ(places->GetCurSel(), 6); // "Česká Lípa", the first that begins so
        EXPECT_EQ(Text(t, IDC_TE_ALTITUDE), "276");
        EXPECT_EQ(Text(t, IDC_TE_VALUE), "-15");
        EXPECT_TRUE(Shown(t, IDOK));
        places->SetCurSel(3);
        // CBN_CLOSEUP is sent so that the new selection is taken as when the user closes the list.
        t.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TE_PLACES, CBN_CLOSEUP), 0);
        EXPECT_EQ(Text(t, IDC_TE_VALUE), "-12");
        Click(t, IDOK);
        return IDCANCEL;
    });
    RunBase([&](CBase& d) {
        Click(d, IDC_BASE_HEAT_LOSS);
        Click(d, IDC_BASE_CHOOSE_TE);
        EXPECT_EQ(Text(d, IDC_BASE_PLACE), "Brno");
        EXPECT_EQ(Text(d, IDC_BASE_TE), "-12");
        EXPECT_EQ(Text(d, IDC_BASE_ALTITUDE), "227");
        EXPECT_TRUE(Shown(d, IDC_BASE_CHOOSE_B));
        return IDCANCEL;
    });
    EXPECT_EQ(Header().temperatureRegion, "Brno");
    EXPECT_EQ(Header().Te, -12);
    // The chosen place stores "neuvedeno" as its windy landscape.
    EXPECT_EQ(Header().windyLandscape, "neuvedeno");

    // Before a place is chosen the fields show the columns' captions.
    Header().temperatureRegion.Empty();
    ScriptedAnswers::OnDialog(IDD_BASE_TE, [&](CDialog& t) {
        EXPECT_EQ(Text(t, IDC_TE_ALTITUDE), "Nadmořská výška");
        EXPECT_EQ(Text(t, IDC_TE_VALUE), "Te");
        EXPECT_FALSE(Shown(t, IDOK));
        return IDCANCEL;
    });
    RunBase([&](CBase& d) {
        Click(d, IDC_BASE_HEAT_LOSS);
        Click(d, IDC_BASE_CHOOSE_TE);
        return IDCANCEL;
    });
}

// The places' Te cells of a catalogue that a spreadsheet program wrote: a whole number with the
// spreadsheet's noise and a text that is wholly one whole number are taken as that number; a
// fraction or a text that is no number gives no Te: the box names the cell, OK stays hidden and
// the header keeps its Te, never the cell's first digits.
TEST_F(BasicDataTest, TePickerTakesAPlacesTeByTheStoredRule)
{
    // A Python helper with xlwt writes a catalogue whose first row is the captions, so combo index
    // row is cases[row] and the fraction sits on sheet row 4.
    QTemporaryDir folder;
    QProcess python;
    python.start(DebianPython(),
                 {"-c",
                  "import sys, xlwt\n"
                  "book = xlwt.Workbook(encoding='utf-8')\n"
                  "s = book.add_sheet('Mekr_Te')\n"
                  "rows = [['Místo', 'Nadmořská výška', 'Te', 'Větry'], ['Šum', 200, -14.999999999999998, 'ne'],\n"
                  "        ['Minus', 300, '\u221218', 'ne'], ['Zlomek', 250, -15.5, 'ne'],\n"
                  "        ['Jednotka', 100, '-12 °C', 'ne'], ['Nula', 100, '-12\\x00', 'ne']]\n"
                  "for r, row in enumerate(rows):\n"
                  "    for c, value in enumerate(row):\n"
                  "        s.write(r, c, value)\n"
                  "book.save(sys.argv[1] + '/MekrData.xls')\n",
                  folder.path()});
    // The helper gets up to 60 seconds; a failure reports its error output.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // PathData points to the temporary folder so that the Te picker reads this catalogue.
    AppSettings::Get().PathData = CString(folder.path().toStdString());
    const struct
    {
        const char* place;
        std::optional<long> te; // none: the place gives no Te
        const char* named;      // what the box says of the cell
    } cases[] = {
        {"Šum", -15, nullptr},
        {"Minus", -18, nullptr},
        {"Zlomek", std::nullopt, "list „Mekr_Te“, řádek 4, sloupec „Te“: „-15.5“ není celé číslo"},
        {"Jednotka", std::nullopt, "„-12 °C“ není číslo"},
        {"Nula", std::nullopt, "„-12\u2400“ není číslo"},
    };
    for (int row = 0; row < int(std::size(cases)); ++row)
    {
        const auto& c = cases[row];
        FullHeader();
        // Te -21 differs from every value in the catalogue, so a kept Te can be told from a taken
        // one.
        Header().Te = -21;
        ScriptedAnswers::ForgetShown();
        bool okShown = false;
        ScriptedAnswers::OnDialog(IDD_BASE_TE, [&](CDialog& t) {
            auto* places = static_cast<CComboBox*>(t.GetDlgItem(IDC_TE_PLACES));
            places->SetCurSel(row);
            t.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TE_PLACES, CBN_CLOSEUP), 0);
            okShown = Shown(t, IDOK);
            t.SendMessage(WM_COMMAND, IDOK, 0); // Enter
            return IDCANCEL;
        });
        RunBase([&](CBase& d) {
            Click(d, IDC_BASE_HEAT_LOSS);
            Click(d, IDC_BASE_CHOOSE_TE);
            return IDCANCEL;
        });
        // OK is shown only when the place gives a Te.
        EXPECT_EQ(okShown, c.te.has_value()) << c.place;
        EXPECT_EQ(Header().Te, c.te.value_or(-21)) << c.place;
        std::string boxes;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            boxes += box.text.str() + "\n";
        // The box texts are joined and searched for the cell's description, so other boxes may
        // surround it.
        if (c.named)
            EXPECT_NE(boxes.find(c.named), std::string::npos) << c.place << ": " << boxes;
        else
            EXPECT_EQ(boxes, "") << c.place;
    }
}

TEST_F(BasicDataTest, ProjectInfoFileFillsAnEmptyHeaderOnce)
{
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/info.ini";
    // The info file gives the investor and the order number under ZAKAZKA and the author under
    // PROJEKT.
    std::ofstream(path) << "[ZAKAZKA]\nNazev1=Obec Lhota\nZC=123\n[PROJEKT]\nProjektant=Dvořák\n";
    AppSettings::Get().ProjectInfoPath = path.c_str();
    RunBase([&](CBase& d) {
        EXPECT_EQ(Text(d, IDC_BASE_INVESTOR1), "Obec Lhota");
        EXPECT_EQ(Text(d, IDC_BASE_ORDER), "123");
        EXPECT_EQ(Text(d, IDC_BASE_AUTHOR), "Dvořák");
        return IDCANCEL;
    });
    // With an order number in the header the file is not read again.
    Header().orderNumber = "Z-9";
    Header().investor1 = "Jiný";
    RunBase([&](CBase& d) {
        EXPECT_EQ(Text(d, IDC_BASE_INVESTOR1), "Jiný");
        EXPECT_EQ(Text(d, IDC_BASE_ORDER), "Z-9");
        return IDCANCEL;
    });
}

} // namespace
