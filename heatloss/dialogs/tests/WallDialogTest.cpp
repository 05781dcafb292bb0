/*
 * Exercises the wall-editing dialog through scripted user actions on a fixed project model. The
 * fixture fills one room and its wall. Edit registers a handler for the wall dialog that runs a
 * test's actions on the live dialog, clicks OK and returns IDCANCEL, then opens the dialog with
 * the room's three dimensions. The tests read IDOK as OK accepted and the wall written back, and
 * IDCANCEL as OK refused; after a refusal they check the boxes shown and that the wall kept its
 * values. Nested pickers are scripted the same way before Edit, and settings a test changes are
 * put back at its end.
 */
#include "heatloss/dialogs/CWall.h"

#include "InputDialogFixture.h"

#include "common/AppSettings.h"
#include "heatloss/AdjacentSpaceTemperature.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/WallEntry.h"
#include "heatloss/dialogs/CWall_K.h"
#include "heatloss/dialogs/CWall_Ti_Vedl.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/core/UserLocale.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <string>

namespace
{
// Room 1 (Ti 20 °C, 4000 × 5000 × 2600 mm) of a project with Te −15 °C; its wall 1 is edited.
class WallDialogTest : public InputDialogFixture
{
protected:
    void SetUp() override
    {
        InputDialogFixture::SetUp();
        // A fresh model per test, so every TEST_F starts from the same wall whatever earlier tests
        // stored.
        m_model = std::make_unique<ProjectModel>();
        // With Ti 20 this gives Ti − Te = 20 − (−15) = 35 K, the difference the cases below treat
        // as the outer one.
        m_model->Header.Te = -15;
        m_model->Rooms[1].Ti = 20;
        // Room index 1 is the one used, so the count must reach 2.
        m_model->Rooms.count = 2;
        m_model->Rooms[1].wallCount = 2;
        // The cursor picks the room and wall the dialog edits; Wall() reads the same entry.
        m_model->Cursor.room = 1;
        m_model->Cursor.wall = 1;
        // 4000 equals one of the room's plan dimensions, so by default the stored width is already
        // among those offered.
        Wall().length = 4000;
        Wall().height = 2600;
        Wall().U = 0.3;
    }
    // Returns a reference, so a test can set the wall before Edit and read what the dialog stored
    // after it.
    WallTable::Entry& Wall() { return m_model->Walls.At(1, 1); }
    int Edit(const std::function<void(CDialog&)>& actions)
    {
        // The actions are captured by reference, which holds because EditWall runs and returns
        // within this call.
        ScriptedAnswers::OnDialog(IDD_WALL, [&](CDialog& d) {
            actions(d);
            UiTest::Click(d.GetDlgItem(IDC_WALL_OK));
            // The tests see this value only when the OK click was refused and the dialog stayed
            // open.
            return IDCANCEL;
        });
        // The room's width, length and height; the dialog builds its width list from them.
        return EditWall(*m_model, 4000, 5000, 2600);
    }
    // Reads a control's text as displayed, before any parsing by the dialog.
    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }
    // Collects the width combo's entries in list order, because the tests compare against ordered
    // lists.
    static std::vector<std::string> Widths(CDialog& d)
    {
        auto* list = static_cast<CComboBox*>(d.GetDlgItem(IDC_WALL_WIDTH));
        std::vector<std::string> widths;
        CString text;
        for (int k = 0; k < list->GetCount(); ++k)
        {
            list->GetLBText(k, text);
            widths.push_back(text.str());
        }
        return widths;
    }
    // SetCurSel alone sends no notification, so CBN_SELCHANGE is sent by hand to make the dialog
    // react as to a user's choice.
    static void ChooseKind(CDialog& d, int kind)
    {
        static_cast<CComboBox*>(d.GetDlgItem(IDC_WALL_KIND))->SetCurSel(kind);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WALL_KIND, CBN_SELCHANGE), 0);
    }

    std::unique_ptr<ProjectModel> m_model;
};

TEST_F(WallDialogTest, ModeAndDifferenceAtOpening)
{
    // The neighbour shown is Ti minus the stored difference: 15 gives 20 − 15 = 5, 35 gives −15, 5
    // gives 15. An inner wall's outer field offers Ti − Te = 35.
    const struct
    {
        const char* code;
        int stored;
        bool outer;           // the mode shown
        const char* outerField; // the outer difference field
        const char* inner;    // the inner difference field
        const char* neighbour;
        int confirmed;        // the difference stored on OK
    } cases[] = {
        {"SO ", 15, true, "15", "15", "5", 15}, // an outer wall keeps the difference it has
        {"SO ", 35, true, "35", "35", "-15", 35},
        {"SN ", 35, false, "35", "35", "-15", 35}, // an inner wall at Ti − Te keeps it
        {"SN ", 5, false, "35", "5", "15", 5},  // Ti − Te offered to the outer mode
    };
    // Every case reuses the same wall, overwriting only its code and difference.
    for (const auto& c : cases)
    {
        Wall().code = c.code;
        Wall().temperatureDifference = c.stored;
        bool outer = false;
        CString outerField, inner, neighbour;
        ASSERT_EQ(IDOK, Edit([&](CDialog& d) {
            outer = d.IsDlgButtonChecked(IDC_WALL_OUTER) != 0;
            outerField = Text(d, IDC_WALL_OUTER_DIFF);
            inner = Text(d, IDC_WALL_INNER_DIFF);
            neighbour = Text(d, IDC_WALL_NEIGHBOUR);
        })) << c.code << c.stored;
        EXPECT_EQ(c.outer, outer) << c.code << c.stored;
        EXPECT_EQ(c.outerField, outerField.str()) << c.code << c.stored;
        EXPECT_EQ(c.inner, inner.str()) << c.code << c.stored;
        EXPECT_EQ(c.neighbour, neighbour.str()) << c.code << c.stored;
        // Confirming unchanged stores the difference the dialog opened with, in either mode.
        EXPECT_EQ(c.confirmed, Wall().temperatureDifference) << c.code << c.stored;
        // The code keeps its trailing blank through a round trip.
        EXPECT_EQ(c.code, Wall().code.str());
    }
}

// The stored width stays chosen among the room's dimensions offered, the stored second dimension
// stays in its field; confirmed as it came, the wall keeps both.
TEST_F(WallDialogTest, OpensWithTheStoredDimensions)
{
    // A stored width not among the room's dimensions is appended after them, e.g. 3000 after 4000
    // and 5000. A floor offers 5000 plus its stored 3500. The second field's label differs between
    // the wall kinds and the others.
    const struct
    {
        const char* code;
        int length, height;
        std::vector<std::string> widths; // the list offered
        const char* label;
    } cases[] = {
        {"SO ", 3000, 2400, {"4000", "5000", "3000"}, "Výška"},
        {"SO ", 5000, 2600, {"4000", "5000"}, "Výška"},
        {"Pdl", 3500, 4200, {"5000", "3500"}, "Délka"},
        {"Str", 5000, 4000, {"5000"}, "Délka"},
    };
    for (const auto& c : cases)
    {
        Wall().code = c.code;
        Wall().length = c.length;
        Wall().height = c.height;
        // 35 equals Ti − Te, so the outer wall opens in outer mode.
        Wall().temperatureDifference = 35;
        std::vector<std::string> widths;
        CString width, second, label;
        ASSERT_EQ(IDOK, Edit([&](CDialog& d) {
            widths = Widths(d);
            width = Text(d, IDC_WALL_WIDTH);
            second = Text(d, IDC_WALL_SECOND);
            label = Text(d, IDC_WALL_SECOND_LABEL);
        })) << c.code << c.length;
        EXPECT_EQ(c.widths, widths) << c.code << c.length;
        EXPECT_EQ(std::to_string(c.length), width.str()) << c.code << c.length;
        EXPECT_EQ(std::to_string(c.height), second.str()) << c.code << c.length;
        EXPECT_EQ(c.label, label.str()) << c.code << c.length;
        EXPECT_EQ(c.length, Wall().length) << c.code << c.length;
        EXPECT_EQ(c.height, Wall().height) << c.code << c.length;
    }
}

TEST_F(WallDialogTest, KindsOfferTheRoomsDimensions)
{
    Wall().code = "SO ";
    Wall().temperatureDifference = 35;
    std::vector<std::string> floorWidths, wallWidths;
    CString floorLabel, floorLength, wallHeight, chosenWidth;
    Edit([&](CDialog& d) {
        // Under the floor kind only 5000 is offered and the second field switches from the height
        // 2600 to the room's other plan dimension, 4000.
        ChooseKind(d, 4); // Pdl-podlaha
        floorWidths = Widths(d);
        floorLabel = Text(d, IDC_WALL_SECOND_LABEL);
        floorLength = Text(d, IDC_WALL_SECOND);
        // Back on an outer wall both plan dimensions return and the height reappears, but the 5000
        // chosen under the floor kind stays selected.
        ChooseKind(d, 0); // SO -stěna venkovní
        wallWidths = Widths(d);
        wallHeight = Text(d, IDC_WALL_SECOND);
        chosenWidth = Text(d, IDC_WALL_WIDTH);
        // The difference becomes 20 − 12 = 8.
        ChooseKind(d, 1); // SN: a neighbour of 12 °C at Ti 20 is 8 K
        d.SetDlgItemText(IDC_WALL_NEIGHBOUR, "12");
    });
    EXPECT_EQ(std::vector<std::string>{"5000"}, floorWidths);
    EXPECT_EQ("Délka", floorLabel.str());
    EXPECT_EQ("4000", floorLength.str());
    EXPECT_EQ((std::vector<std::string>{"4000", "5000"}), wallWidths);
    EXPECT_EQ("2600", wallHeight.str());
    EXPECT_EQ("5000", chosenWidth.str());
    EXPECT_EQ(8, Wall().temperatureDifference);
    // OK stores the width left selected, 5000, not the 4000 the wall opened with.
    EXPECT_EQ(5000, Wall().length);
    EXPECT_EQ("SN ", Wall().code.str());
}

TEST_F(WallDialogTest, RefusalsKeepTheDialogOpen)
{
    // A code that names no kind: the run ends refused with exactly one box, and no construction
    // dialog opens.
    Wall().code = "???";
    EXPECT_EQ(IDCANCEL, Edit([&](CDialog& d) { UiTest::Click(d.GetDlgItem(IDC_WALL_PICK_U)); }));
    ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
    EXPECT_EQ("Není správně vyplněno !", ScriptedAnswers::ShownBoxes()[0].text);
    EXPECT_EQ("kalvenrod - upozornění", ScriptedAnswers::ShownBoxes()[0].caption);
    EXPECT_EQ(ScriptedAnswers::ShownDialogs(), std::vector<UINT>{IDD_WALL}) << "no constructions without a kind";

    Wall().code = "SO ";
    // A zero and a non-numeric U are both refused, and the stored 0.3 stays.
    for (const char* U : {"0", "abc"})
    {
        EXPECT_EQ(IDCANCEL, Edit([&](CDialog& d) { d.SetDlgItemText(IDC_WALL_U, U); })) << U;
        EXPECT_DOUBLE_EQ(0.3, Wall().U);
    }
    EXPECT_EQ(IDOK, Edit([&](CDialog& d) { d.SetDlgItemText(IDC_WALL_U, "0.45"); }));
    EXPECT_DOUBLE_EQ(0.45, Wall().U);
}

// A number no wall has keeps the dialog open with a box that names the field and its range.
TEST_F(WallDialogTest, NumbersOutOfRangeAreRefusedWithAMessage)
{
    Wall().code = "SN ";
    // Ti 20 − 5 puts the neighbour at 15 °C.
    Wall().temperatureDifference = 5; // inner mode, neighbour at 15 °C
    const struct
    {
        const char* name;
        std::function<void(CDialog&)> type;
        const char* message; // empty: taken
    } cases[] = {
        {"width", [](CDialog& d) { d.SetDlgItemText(IDC_WALL_WIDTH, "-4000"); },
         "Šířka stěny [mm] = -4000 je mimo rozsah 1 až 500000 !!"},
        {"height", [](CDialog& d) { d.SetDlgItemText(IDC_WALL_SECOND, "600000"); },
         "Výška (délka) stěny [mm] = 600000 je mimo rozsah 1 až 500000 !!"},
        {"U", [](CDialog& d) { d.SetDlgItemText(IDC_WALL_U, "25"); },
         "U stěny [W.m-2.K-1] = 25 je mimo rozsah 0,001 až 20 !!"},
        {"U not finite", [](CDialog& d) { d.SetDlgItemText(IDC_WALL_U, "1e999"); },
         "U stěny [W.m-2.K-1] = 1e999 je mimo rozsah 0,001 až 20 !!"},
        {"a neighbour at 500 °C", [](CDialog& d) { d.SetDlgItemText(IDC_WALL_NEIGHBOUR, "500"); },
         "Teplota v sousední místnosti [°C] = 500 je mimo rozsah -60 až 100 !!"},
        {"a neighbour at 5 000 °C", [](CDialog& d) { d.SetDlgItemText(IDC_WALL_NEIGHBOUR, "5 000"); },
         "Teplota v sousední místnosti [°C] = 5 000 je mimo rozsah -60 až 100 !!"},
        {"a warmer neighbour", [](CDialog& d) { d.SetDlgItemText(IDC_WALL_NEIGHBOUR, "24"); }, ""},
    };
    // Every case opens afresh from the same stored wall, since a refusal writes nothing back.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears earlier boxes so the count below covers this case only.
        ScriptedAnswers::ForgetShown();
        const int result = Edit(c.type);
        // The accepted case: a neighbour at 24 °C gives 20 − 24 = −4, and a negative difference is
        // stored.
        if (!*c.message)
        {
            EXPECT_EQ(IDOK, result);
            EXPECT_EQ(-4, Wall().temperatureDifference);
            continue;
        }
        EXPECT_EQ(IDCANCEL, result);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        EXPECT_EQ(c.message, ScriptedAnswers::ShownBoxes()[0].text);
        // A refusal leaves the length and the difference as they were.
        EXPECT_EQ(4000, Wall().length);
        EXPECT_EQ(5, Wall().temperatureDifference);
    }
}

// Blanks and no-break spaces between groups of three digits group them; a text that is not
// wholly a number is refused with the field's range message, a fraction within the range of a
// field of whole numbers with the message that it takes whole numbers only. A neighbour
// temperature that is no whole number leaves the difference as it was and is refused too.
TEST_F(WallDialogTest, TypedNumbersReadDigitGroupingAndRefuseWhatIsNoNumber)
{
    Wall().code = "SN ";
    Wall().temperatureDifference = 5; // inner mode
    const struct
    {
        int id;
        const char* text;
        const char* message; // empty: taken
    } cases[] = {
        {IDC_WALL_WIDTH, "5 000", ""},
        {IDC_WALL_SECOND, "2\u00A0700", ""},
        {IDC_WALL_INNER_DIFF, " 1 0 ", "Rozdíl teplot [K] =  1 0  není číslo !!"},
        {IDC_WALL_INNER_DIFF, "12,5", "Rozdíl teplot [K] = 12,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_WALL_INNER_DIFF, "10,0", ""},
        {IDC_WALL_WIDTH, "5 000,5", "Šířka stěny [mm] = 5 000,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_WALL_SECOND, "2 7", "Výška (délka) stěny [mm] = 2 7 není číslo !!"},
        {IDC_WALL_NEIGHBOUR, "1 5", "Teplota v sousední místnosti [°C] = 1 5 není číslo !!"},
        {IDC_WALL_NEIGHBOUR, "12,5",
         "Teplota v sousední místnosti [°C] = 12,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_WALL_NEIGHBOUR, "1 0", "Teplota v sousední místnosti [°C] = 1 0 není číslo !!"},
        {IDC_WALL_WIDTH, "5 000 mm", "Šířka stěny [mm] = 5 000 mm není číslo !!"},
        {IDC_WALL_SECOND, "", "Výška (délka) stěny [mm] =  není číslo !!"},
        {IDC_WALL_SECOND, "0x10", "Výška (délka) stěny [mm] = 0x10 není číslo !!"},
        {IDC_WALL_U, "", "U stěny [W.m-2.K-1] =  není číslo !!"},
        {IDC_WALL_INNER_DIFF, "NaN", "Rozdíl teplot [K] = NaN není číslo !!"},
        {IDC_WALL_INNER_DIFF, "", ""}, // as an inner wall opens when its difference is Ti − Te: 0
        {IDC_WALL_OUTER_DIFF, "", "Rozdíl teplot [K] =  není číslo !!"},
    };
    // Length, height and difference are reset each time because accepted cases overwrite them.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ScriptedAnswers::ForgetShown();
        Wall().length = 4000;
        Wall().height = 2600;
        Wall().temperatureDifference = 5;
        CString difference;
        const int result = Edit([&](CDialog& d) {
            // The outer-difference case switches to outer mode before typing into that field.
            if (c.id == IDC_WALL_OUTER_DIFF)
                UiTest::Click(d.GetDlgItem(IDC_WALL_OUTER));
            d.SetDlgItemText(c.id, c.text);
            // The inner difference is read after the typing to see what a neighbour entry did to
            // it.
            d.GetDlgItemText(IDC_WALL_INNER_DIFF, difference);
        });
        // A refused neighbour such as "1 5" must leave the inner field at 5, not one computed from
        // its first digit.
        if (c.id == IDC_WALL_NEIGHBOUR)
            EXPECT_EQ("5", difference.str()) << "never the leading digits";
        if (!*c.message)
        {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            EXPECT_EQ(c.id == IDC_WALL_WIDTH ? 5000 : 4000, Wall().length);
            EXPECT_EQ(c.id == IDC_WALL_SECOND ? 2700 : 2600, Wall().height);
            // "10,0" in the inner field stores 10, an empty inner field stores 0, and every other
            // field keeps 5.
            const int stored = c.id != IDC_WALL_INNER_DIFF ? 5 : *c.text ? 10 : 0;
            EXPECT_EQ(stored, Wall().temperatureDifference);
            continue;
        }
        EXPECT_EQ(IDCANCEL, result);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        EXPECT_EQ(c.message, ScriptedAnswers::ShownBoxes()[0].text);
        EXPECT_EQ(4000, Wall().length);
    }
}

// "Vyber U": the constructions of the wall's kind; OK on one puts its U into the U field, Cancel
// leaves the field as it was.
// With a CAD program chosen and none answering, a pick fails: the width and the second distance
// stay as they were, and the wall keeps its length.
TEST_F(WallDialogTest, ACadPickThatFailsLeavesTheFields)
{
    // The setting is saved and put back at the end so later tests see its usual value.
    const int saved = AppSettings::Get().ProCAD;
    AppSettings::Get().ProCAD = 121;
    std::vector<std::string> before, after;
    CString width;
    Edit([&](CDialog& d) {
        // A typed second dimension shows that a failed pick does not overwrite what the user
        // entered.
        d.SetDlgItemText(IDC_WALL_SECOND, "1500");
        before = Widths(d);
        width = Text(d, IDC_WALL_WIDTH);
        for (int button : {IDC_WALL_CAD_WIDTH, IDC_WALL_CAD_SECOND})
            UiTest::Click(d.GetDlgItem(button)); // no CAD program runs
        after = Widths(d);
        EXPECT_EQ(width, Text(d, IDC_WALL_WIDTH));
        EXPECT_EQ("1500", Text(d, IDC_WALL_SECOND).str());
    });
    AppSettings::Get().ProCAD = saved;
    // A failed pick neither adds to nor removes from the offered widths.
    EXPECT_EQ(before, after);
    EXPECT_EQ("4000", width.str());
    // The selected width, still 4000, is what OK stores.
    EXPECT_EQ(4000, Wall().length);
}

TEST_F(WallDialogTest, UFromTheConstructionsOfTheKind)
{
    // Construction data is read from the folder in PathData, pointed at the build's binary
    // directory for this test and restored at its end.
    const CString savedData = AppSettings::Get().PathData;
    AppSettings::Get().PathData = KALVENROD_BIN_DIR;
    Wall().code = "SO ";
    Wall().temperatureDifference = 35;
    // Cancel runs first, so its check sees the untouched 0.3 before OK stores a new U.
    for (int answer : {IDCANCEL, IDOK})
    {
        CString kindShown, field;
        ScriptedAnswers::OnDialog(IDD_WALL_K, [&](CDialog& dialog) {
            auto& constructions = static_cast<CWall_K&>(dialog);
            kindShown = constructions.m_strKind;
            CFmtGridCtrl& grid = constructions.m_GridK;
            CRect cell;
            // A mouse down and up at the cell's centre selects that construction row before the
            // answer button is clicked.
            grid.GetCellRect(2, 1, &cell);
            UiTest::MouseDown(&grid, cell.CenterPoint());
            UiTest::MouseUp(&grid, cell.CenterPoint());
            UiTest::Click(dialog.GetDlgItem(answer));
            return IDCANCEL;
        });
        Edit([&](CDialog& d) {
            UiTest::Click(d.GetDlgItem(IDC_WALL_PICK_U));
            field = Text(d, IDC_WALL_U);
        });
        // The kind shown is the wall code without its trailing blank.
        EXPECT_EQ("SO", kindShown.str());
        // The field shows the U with a decimal comma, while the wall stores 0.342 as a number.
        EXPECT_EQ(answer == IDOK ? "0,342" : "0,300", field.str());
        EXPECT_DOUBLE_EQ(answer == IDOK ? 0.342 : 0.3, Wall().U);
    }
    AppSettings::Get().PathData = savedData;
}

TEST_F(WallDialogTest, AdjacentSpaceTemperatures)
{
    int temperature = 0;
    // Choice 0 at Te −15 gives −9, choice 2 at Te −21 gives −6; Te −17 and choice 13 both return
    // false.
    ASSERT_TRUE(AdjacentSpaceTemperature(0, -15, temperature));
    EXPECT_EQ(-9, temperature);
    ASSERT_TRUE(AdjacentSpaceTemperature(2, -21, temperature));
    EXPECT_EQ(-6, temperature);
    EXPECT_FALSE(AdjacentSpaceTemperature(0, -17, temperature));
    EXPECT_FALSE(AdjacentSpaceTemperature(13, -15, temperature));

    const struct
    {
        int Te;
        int choice;
        int answer;
        const char* neighbour; // in the wall dialog afterwards
        bool choicesEnabled;
    } cases[] = {{-15, 0, IDOK, "-9", true},
                 {-21, 2, IDOK, "-6", true},
                 {-15, 0, IDCANCEL, "15", true}, // Cancel hands nothing over
                 {-17, 0, IDOK, "15", false}};
    for (const auto& c : cases)
    {
        m_model->Header.Te = c.Te;
        Wall().code = "SN ";
        Wall().temperatureDifference = 5;
        // okEnabled starts true so the check below proves the picker really opened with OK
        // disabled.
        bool enabled = false, okEnabled = true;
        CString chosen;
        ScriptedAnswers::OnDialog(IDD_WALL_TI_VEDL, [&](CDialog& picker) {
            // The choice buttons have consecutive ids counted from IDC_ADJ_FIRST_CHOICE.
            enabled = picker.GetDlgItem(IDC_ADJ_FIRST_CHOICE + c.choice)->IsWindowEnabled();
            okEnabled = picker.GetDlgItem(IDOK)->IsWindowEnabled();
            // Sends the click directly, so the choice is made even when its button is disabled, as
            // at Te −17.
            picker.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADJ_FIRST_CHOICE + c.choice, BN_CLICKED), 0);
            chosen = Text(picker, IDC_ADJ_CHOSEN);
            UiTest::Click(picker.GetDlgItem(c.answer));
            return IDCANCEL;
        });
        CString neighbour;
        Edit([&](CDialog& d) {
            UiTest::Click(d.GetDlgItem(IDC_WALL_PICK_TEMPERATURE));
            neighbour = Text(d, IDC_WALL_NEIGHBOUR);
        });
        // Cancel, or a Te with no values, leaves the neighbour at 20 − 5 = 15.
        EXPECT_EQ(c.neighbour, neighbour.str()) << c.Te << " " << c.answer;
        EXPECT_EQ(c.choicesEnabled, enabled) << c.Te;
        EXPECT_FALSE(okEnabled);
        if (!c.choicesEnabled)
            EXPECT_EQ("pro tuto Te nejsou", chosen.str());
    }
}

// Pictures for a person to look at: build/tests/heatloss-input-dialogs/dialog-<id>.png.
TEST_F(WallDialogTest, Pictures)
{
    // An inner wall, so the neighbour field shows a temperature in the picture.
    Wall().code = "SN ";
    Wall().temperatureDifference = 5;
    const std::string folder = std::string(KALVENROD_BIN_DIR) + "/../tests/heatloss-input-dialogs";
    QDir().mkpath(QString::fromStdString(folder));
    // Built directly with the room's dimensions so it can be rendered without running the edit.
    CWall dialog(*m_model, 4000, 5000, 2600);
    EXPECT_TRUE(DialogShot::Render(dialog, folder + "/dialog-133.png"));
    CWall_Ti_Vedl picker(-15);
    EXPECT_TRUE(DialogShot::Render(picker, folder + "/dialog-142.png"));
}
} // namespace
