#include "heatloss/dialogs/CRoom.h"

#include "InputDialogFixture.h"
#include "heatloss/dialogs/CRoom_Te.h"

#include "common/AppSettings.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/RoomEntry.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/core/UserLocale.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Room 1 "1.01" Obývák, room 2 as the test sets it; the dialog runs on room 2.
class RoomDialogTest : public InputDialogFixture
{
protected:
    void SetUp() override
    {
        InputDialogFixture::SetUp();
        m_model = std::make_unique<ProjectModel>();
        auto& first = m_model->Rooms[1];
        first.number = "1.01";
        first.name = "Obývák";
        m_model->Rooms.count = 3;
        m_model->Cursor.room = 2;
        m_savedCad = AppSettings::Get().ProCAD;
        CRoom::DefaultHeight() = 0;
    }
    void TearDown() override
    {
        AppSettings::Get().ProCAD = m_savedCad;
        InputDialogFixture::TearDown();
    }
    auto& Room() { return m_model->Rooms[2]; }
    // Runs EditRoom with the actions; "&OK" is clicked after them unless told not to, and a
    // dialog still open then is cancelled.
    int Edit(const std::function<void(CDialog&)>& actions, bool confirm = true)
    {
        ScriptedAnswers::OnDialog(IDD_ROOM, [&, confirm](CDialog& d) {
            actions(d);
            if (confirm)
                UiTest::Click(d.GetDlgItem(IDC_ROOM_OK));
            m_focus = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            m_selection = {-1, -1};
            if (auto* edit = dynamic_cast<CEdit*>(CWnd::GetFocus()))
                edit->GetSel(m_selection.first, m_selection.second);
            return IDCANCEL;
        });
        return EditRoom(*m_model);
    }
    // The Ti field of the room dialog after its "Ti" button has run the picker as scripted; the
    // room dialog is then cancelled.
    CString TiAfterThePicker()
    {
        CString ti;
        Edit(
            [&](CDialog& d) {
                UiTest::Click(d.GetDlgItem(IDC_ROOM_PICK_TI));
                ti = Text(d, IDC_ROOM_TI);
            },
            false);
        return ti;
    }
    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }
    static void Fill(CDialog& d, const char* number, const char* name)
    {
        d.SetDlgItemText(IDC_ROOM_NUMBER, number);
        d.SetDlgItemText(IDC_ROOM_NAME, name);
        d.SetDlgItemText(IDC_ROOM_LENGTH, "5000");
        d.SetDlgItemText(IDC_ROOM_WIDTH, "4000");
        d.SetDlgItemText(IDC_ROOM_HEIGHT, "2600");
    }

    std::unique_ptr<ProjectModel> m_model;
    int m_savedCad = 120;
    int m_focus = 0;
    std::pair<int, int> m_selection; // of the focused field after "&OK"
};

TEST_F(RoomDialogTest, DefaultsGoIntoTheFieldsOnly)
{
    CRoom::DefaultHeight() = 2700;
    CString height, doors;
    EXPECT_EQ(IDCANCEL, Edit([&](CDialog& d) {
        height = Text(d, IDC_ROOM_HEIGHT);
        doors = Text(d, IDC_ROOM_DOORS);
        d.SetDlgItemText(IDC_ROOM_NUMBER, ""); // keeps the dialog open
    }));
    EXPECT_EQ("2700", height.str());
    EXPECT_EQ("1", doors.str());
    EXPECT_EQ(0, Room().height);
    EXPECT_EQ(0, Room().doors);
}

TEST_F(RoomDialogTest, OrientationIsChosenWithoutRegardToCase)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {{"sv", "SV"}, {"J", "J"}, {"XX", "JZ"}, {"", "JZ"}};
    for (const auto& c : cases)
    {
        Room().orientation = c.stored;
        CString shown;
        Edit([&](CDialog& d) {
            auto* list = static_cast<CComboBox*>(d.GetDlgItem(IDC_ROOM_ORIENTATION));
            list->GetLBText(list->GetCurSel(), shown);
            d.SetDlgItemText(IDC_ROOM_NUMBER, "");
        });
        EXPECT_EQ(c.shown, shown.str()) << c.stored;
    }
}

// Rooms are told apart by their numbers: a name another room has is taken. Each refusal keeps
// the dialog open with a box that says which field and why, the field focused.
TEST_F(RoomDialogTest, OkChecksTheFieldsInOrder)
{
    const struct
    {
        const char* number;
        const char* name;
        const char* length;
        int focus; // 0: accepted
        const char* message;
    } cases[] = {
        {"  ", "Kuchyň", "5000", IDC_ROOM_NUMBER, "Číslo místnosti není vyplněno: místnosti se rozlišují podle čísel !!"},
        {"1.02", "", "5000", IDC_ROOM_NAME, "Název místnosti není vyplněn !!"},
        {"1.01", "Kuchyň", "5000", IDC_ROOM_NUMBER,
         "Číslo místnosti „1.01“ už má místnost „Obývák“: místnosti se rozlišují podle čísel, každá má své !!"},
        {"1.02", "Kuchyň", "0", IDC_ROOM_LENGTH, "Délka místnosti [mm] = 0 je mimo rozsah 1 až 500000 !!"},
        {"1.02", "Obývák", "5000", 0, ""}, // the name of room 1.01 too
        {"1.01 ", "obývák", "5000", 0, ""}, // a trailing blank or another case is another text
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.number) + " " + c.name);
        ScriptedAnswers::ForgetShown();
        const int result = Edit([&](CDialog& d) {
            Fill(d, c.number, c.name);
            d.SetDlgItemText(IDC_ROOM_LENGTH, c.length);
        });
        EXPECT_EQ(c.focus ? IDCANCEL : IDOK, result);
        if (!c.focus)
        {
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            continue;
        }
        EXPECT_EQ(c.focus, m_focus);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        EXPECT_EQ(c.message, ScriptedAnswers::ShownBoxes()[0].text.str());
        EXPECT_EQ("kalvenrod - upozornění", ScriptedAnswers::ShownBoxes()[0].caption.str());
    }
    EXPECT_EQ("1.01 ", Room().number.str());
    EXPECT_EQ(2600, CRoom::DefaultHeight());
}

// A number no room has keeps the dialog open with a box that names the field, the text typed
// and the range; the field gets the focus and the model keeps its values.
TEST_F(RoomDialogTest, NumbersOutOfRangeAreRefusedWithAMessage)
{
    Room().length = 3000;
    const struct
    {
        int field;
        const char* text;
        const char* message; // empty: taken
    } cases[] = {
        {IDC_ROOM_LENGTH, "-4000", "Délka místnosti [mm] = -4000 je mimo rozsah 1 až 500000 !!"},
        {IDC_ROOM_LENGTH, "0", "Délka místnosti [mm] = 0 je mimo rozsah 1 až 500000 !!"},
        {IDC_ROOM_WIDTH, "600000", "Šířka místnosti [mm] = 600000 je mimo rozsah 1 až 500000 !!"},
        {IDC_ROOM_HEIGHT, "1e999", "Výška místnosti [mm] = 1e999 je mimo rozsah 1 až 100000 !!"},
        {IDC_ROOM_TI, "-300", "Teplota Ti [°C] = -300 je mimo rozsah -50 až 100 !!"},
        {IDC_ROOM_TI, "1e999", "Teplota Ti [°C] = 1e999 je mimo rozsah -50 až 100 !!"},
        {IDC_ROOM_DOORS, "-1", "Počet dveří [-] = -1 je mimo rozsah 0 až 1000 !!"},
        {IDC_ROOM_AIR, "1000000000", "Výměna vzduchu [m3/h] = 1000000000 je mimo rozsah 0 až 10000000 !!"},
        {IDC_ROOM_TI, "0", ""},
        {IDC_ROOM_DOORS, "0", ""},
        {IDC_ROOM_AIR, "10000000", ""},
        {IDC_ROOM_LENGTH, "500000", ""},
    };
    for (const auto& c : cases)
    {
        ScriptedAnswers::ForgetShown();
        Room().length = 3000;
        Room().airExchange = 0; // no multiple that a larger room would follow
        const int result = Edit([&](CDialog& d) {
            Fill(d, "1.02", "Kuchyň");
            d.SetDlgItemText(c.field, c.text);
        });
        SCOPED_TRACE(c.text);
        if (!*c.message)
        {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            continue;
        }
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(c.field, m_focus);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        EXPECT_EQ(c.message, ScriptedAnswers::ShownBoxes()[0].text);
        EXPECT_EQ("kalvenrod - upozornění", ScriptedAnswers::ShownBoxes()[0].caption);
        EXPECT_EQ(3000, Room().length);
    }
}

// Blanks and no-break spaces between groups of three digits group them ("5 000" is 5000, also
// for the floor area shown while typing); a text that is not wholly a number ("4 5", an empty
// one included) is refused with the field's range message, a fraction within the range of a
// field of whole numbers with the message that it takes whole numbers only, the field focused
// with its text selected.
TEST_F(RoomDialogTest, TypedNumbersReadDigitGroupingAndRefuseWhatIsNoNumber)
{
    using Field = int RoomTable::Entry::*;
    const std::string longText(30000, '7'); // as long as the field takes
    const struct
    {
        int id;
        std::string text;
        Field field;
        int stored;           // when taken
        const char* message;  // empty: taken
    } cases[] = {
        {IDC_ROOM_LENGTH, "5 000", &RoomTable::Entry::length, 5000, ""},
        {IDC_ROOM_WIDTH, "4\u00A0000", &RoomTable::Entry::width, 4000, ""},
        {IDC_ROOM_HEIGHT, "2\u202F600", &RoomTable::Entry::height, 2600, ""},
        {IDC_ROOM_AIR, "1 200", &RoomTable::Entry::airExchange, 1200, ""},
        {IDC_ROOM_DOORS, " 2 ", &RoomTable::Entry::doors, 2, ""},
        {IDC_ROOM_TI, "-1 5", nullptr, 0, "Teplota Ti [°C] = -1 5 není číslo !!"},
        {IDC_ROOM_TI, "4 5", nullptr, 0, "Teplota Ti [°C] = 4 5 není číslo !!"},
        {IDC_ROOM_TI, "-1 500", nullptr, 0, "Teplota Ti [°C] = -1 500 je mimo rozsah -50 až 100 !!"},
        {IDC_ROOM_TI, "20,7", nullptr, 0, "Teplota Ti [°C] = 20,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_ROOM_TI, "20,0", &RoomTable::Entry::Ti, 20, ""},
        {IDC_ROOM_DOORS, "12,5", nullptr, 0, "Počet dveří [-] = 12,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_ROOM_LENGTH, "12 500,5", nullptr, 0,
         "Délka místnosti [mm] = 12 500,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_ROOM_LENGTH, "1 2345", nullptr, 0, "Délka místnosti [mm] = 1 2345 není číslo !!"},
        {IDC_ROOM_AIR, "12 500", &RoomTable::Entry::airExchange, 12500, ""},
        {IDC_ROOM_TI, "5 000", nullptr, 0, "Teplota Ti [°C] = 5 000 je mimo rozsah -50 až 100 !!"},
        {IDC_ROOM_LENGTH, "5 000 mm", nullptr, 0, "Délka místnosti [mm] = 5 000 mm není číslo !!"},
        {IDC_ROOM_TI, "", nullptr, 0, "Teplota Ti [°C] =  není číslo !!"},
        {IDC_ROOM_TI, "NaN", nullptr, 0, "Teplota Ti [°C] = NaN není číslo !!"},
        {IDC_ROOM_TI, "inf", nullptr, 0, "Teplota Ti [°C] = inf není číslo !!"},
        {IDC_ROOM_DOORS, "", nullptr, 0, "Počet dveří [-] =  není číslo !!"},
        {IDC_ROOM_DOORS, "0x10", nullptr, 0, "Počet dveří [-] = 0x10 není číslo !!"},
        {IDC_ROOM_AIR, "", nullptr, 0, "Výměna vzduchu [m3/h] =  není číslo !!"},
        {IDC_ROOM_AIR, "١٢", nullptr, 0, "Výměna vzduchu [m3/h] = ١٢ není číslo !!"},
        {IDC_ROOM_AIR, "1e999", nullptr, 0, "Výměna vzduchu [m3/h] = 1e999 je mimo rozsah 0 až 10000000 !!"},
        {IDC_ROOM_AIR, longText, nullptr, 0, ""}, // refused; the message built below
        // The minus of office documents and the en dash are minus signs; a whole number with a
        // spreadsheet's noise is that number; a text that is no number is told so; a number too
        // small for a double is no 0.
        {IDC_ROOM_TI, "\u22125", &RoomTable::Entry::Ti, -5, ""},
        {IDC_ROOM_TI, "\u20135", &RoomTable::Entry::Ti, -5, ""},
        {IDC_ROOM_WIDTH, "4000.0000000000005", &RoomTable::Entry::width, 4000, ""},
        {IDC_ROOM_TI, "20.000000000000004", &RoomTable::Entry::Ti, 20, ""},
        {IDC_ROOM_TI, "1.200,5", nullptr, 0, "Teplota Ti [°C] = 1.200,5 není číslo !!"},
        {IDC_ROOM_TI, "0x10", nullptr, 0, "Teplota Ti [°C] = 0x10 není číslo !!"},
        {IDC_ROOM_TI, "1e-400", nullptr, 0,
         "Teplota Ti [°C] = 1e-400 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_ROOM_LENGTH, "1e-400", nullptr, 0, "Délka místnosti [mm] = 1e-400 je mimo rozsah 1 až 500000 !!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 20));
        ScriptedAnswers::ForgetShown();
        Room() = RoomTable::Entry();
        Room().Ti = 20;
        Room().doors = 1;
        Room().airExchange = 30;
        CString area;
        const int result = Edit([&](CDialog& d) {
            Fill(d, "1.02", "Kuchyň");
            d.SetDlgItemText(IDC_ROOM_MULTIPLE, "0"); // the air exchange as typed
            d.SetDlgItemText(c.id, c.text.c_str());
            area = Text(d, IDC_ROOM_AREA);
        });
        if (c.field)
        {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            EXPECT_EQ(c.stored, Room().*c.field);
            if (c.id == IDC_ROOM_LENGTH)
                EXPECT_EQ("20,0", area.str());
            continue;
        }
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(c.id, m_focus);
        EXPECT_EQ(std::make_pair(0, int(CString(c.text.c_str()).GetLength())), m_selection);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        const std::string expected = *c.message ? std::string(c.message)
                                                : "Výměna vzduchu [m3/h] = " + c.text +
                                                      " je mimo rozsah 0 až 10000000 !!";
        EXPECT_TRUE(expected == ScriptedAnswers::ShownBoxes()[0].text.str()) << ScriptedAnswers::ShownBoxes()[0].text.Left(80);
        EXPECT_EQ(0, Room().length) << "the model keeps its values";
    }
}

TEST_F(RoomDialogTest, ATiChangeShiftsTheWallDifferences)
{
    Room().Ti = 20;
    Room().wallCount = 4;
    const int before[] = {32, 5, 0};
    for (int w = 1; w <= 3; ++w)
        m_model->Walls.At(2, w).temperatureDifference = before[w - 1];
    ASSERT_EQ(IDOK, Edit([&](CDialog& d) {
        Fill(d, "1.02", "Kuchyň");
        d.SetDlgItemText(IDC_ROOM_TI, "24");
    }));
    EXPECT_EQ(24, Room().Ti);
    EXPECT_EQ(36, m_model->Walls.At(2, 1).temperatureDifference);
    EXPECT_EQ(9, m_model->Walls.At(2, 2).temperatureDifference);
    EXPECT_EQ(4, m_model->Walls.At(2, 3).temperatureDifference);
    EXPECT_EQ(5000, Room().length);
    EXPECT_EQ(4000, Room().width);
}

TEST_F(RoomDialogTest, AirExchangeFollowsTheVolume)
{
    Room().length = 5000;
    Room().width = 4000;
    Room().height = 2000; // 40 m³
    Room().airExchange = 20;
    const struct
    {
        const char* multiple;
        const char* air;
    } cases[] = {{"0,5", "25"}, {"0", "20"}};
    for (const auto& c : cases)
    {
        CString area, volume, air, multipleShown;
        Edit([&](CDialog& d) {
            multipleShown = Text(d, IDC_ROOM_MULTIPLE);
            d.SetDlgItemText(IDC_ROOM_MULTIPLE, c.multiple);
            d.SetDlgItemText(IDC_ROOM_HEIGHT, "2500"); // 50 m³
            area = Text(d, IDC_ROOM_AREA);
            volume = Text(d, IDC_ROOM_VOLUME);
            air = Text(d, IDC_ROOM_AIR);
            d.SetDlgItemText(IDC_ROOM_NUMBER, "");
        });
        EXPECT_EQ("0,5", multipleShown.str());
        EXPECT_EQ("20,0", area.str());
        EXPECT_EQ("50,0", volume.str());
        EXPECT_EQ(c.air, air.str()) << c.multiple;
    }
}

// Leaving the air change rate or the air exchange rewrites a text that is wholly one number in the
// field's form and the other field from it; any other text stays as typed and changes nothing,
// and "&OK" then refuses it with the field's range message, the field focused.
TEST_F(RoomDialogTest, LeavingAnAirFieldNeverTurnsATextThatIsNoNumberIntoOne)
{
    const std::string longText(40000, '7');
    const struct
    {
        int id;
        std::string typed;
        const char* multiple; // both fields after leaving; null: the typed text and "20"
        const char* air;
        const char* message;  // of "&OK"; empty: taken
    } cases[] = {
        {IDC_ROOM_MULTIPLE, "0,5", "0,5", "25", ""},
        {IDC_ROOM_AIR, "1 200", "24,0", "1200", ""},
        {IDC_ROOM_MULTIPLE, "5000x", nullptr, nullptr, "Násobek objemu [-] = 5000x není číslo !!"},
        {IDC_ROOM_MULTIPLE, "NaN", nullptr, nullptr, "Násobek objemu [-] = NaN není číslo !!"},
        {IDC_ROOM_MULTIPLE, "", nullptr, nullptr, "Násobek objemu [-] =  není číslo !!"},
        {IDC_ROOM_MULTIPLE, "1 5", nullptr, nullptr, "Násobek objemu [-] = 1 5 není číslo !!"},
        {IDC_ROOM_MULTIPLE, "5000", "5000,0", "250000",
         "Násobek objemu [-] = 5000,0 je mimo rozsah 0 až 1000 !!"},
        {IDC_ROOM_AIR, "5000x", nullptr, nullptr, "Výměna vzduchu [m3/h] = 5000x není číslo !!"},
        {IDC_ROOM_AIR, "", nullptr, nullptr, "Výměna vzduchu [m3/h] =  není číslo !!"},
        {IDC_ROOM_AIR, "inf", nullptr, nullptr, "Výměna vzduchu [m3/h] = inf není číslo !!"},
        {IDC_ROOM_AIR, "1e999", nullptr, nullptr, "Výměna vzduchu [m3/h] = 1e999 je mimo rozsah 0 až 10000000 !!"},
        {IDC_ROOM_AIR, "0x10", nullptr, nullptr, "Výměna vzduchu [m3/h] = 0x10 není číslo !!"},
        {IDC_ROOM_AIR, "١٢", nullptr, nullptr, "Výměna vzduchu [m3/h] = ١٢ není číslo !!"},
        {IDC_ROOM_AIR, "4 5", nullptr, nullptr, "Výměna vzduchu [m3/h] = 4 5 není číslo !!"},
        // A fraction stays as typed on leaving, as "&OK" refuses it.
        {IDC_ROOM_AIR, "20,7", nullptr, nullptr,
         "Výměna vzduchu [m3/h] = 20,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_ROOM_AIR, "12 500,5", nullptr, nullptr,
         "Výměna vzduchu [m3/h] = 12 500,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_ROOM_AIR, "20000000", nullptr, nullptr,
         "Výměna vzduchu [m3/h] = 20000000 je mimo rozsah 0 až 10000000 !!"},
        {IDC_ROOM_AIR, longText, nullptr, nullptr, ""}, // refused; the message built below
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed.substr(0, 20));
        ScriptedAnswers::ForgetShown();
        Room() = RoomTable::Entry();
        Room().Ti = 20;
        Room().doors = 1;
        Room().airExchange = 20;
        Room().length = 5000;
        Room().width = 4000;
        Room().height = 2500; // 50 m³: the rate opens as 0,4
        CString typed, multiple, air;
        const int result = Edit([&](CDialog& d) {
            d.SetDlgItemText(IDC_ROOM_NUMBER, "1.02");
            d.SetDlgItemText(IDC_ROOM_NAME, "Kuchyň");
            d.SetDlgItemText(c.id, c.typed.c_str());
            typed = Text(d, c.id);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, EN_KILLFOCUS), 0);
            multiple = Text(d, IDC_ROOM_MULTIPLE);
            air = Text(d, IDC_ROOM_AIR);
        });
        const bool number = c.multiple != nullptr;
        EXPECT_EQ(number ? CString(c.multiple) : c.id == IDC_ROOM_MULTIPLE ? typed : CString("0,4"), multiple);
        EXPECT_EQ(number ? CString(c.air) : c.id == IDC_ROOM_AIR ? typed : CString("20"), air);
        if (number && !*c.message)
        {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            EXPECT_EQ(std::stoi(c.air), Room().airExchange);
            continue;
        }
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_EQ(c.id, m_focus);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        const CString expected = *c.message ? CString(c.message)
                                            : "Výměna vzduchu [m3/h] = " + typed + " je mimo rozsah 0 až 10000000 !!";
        EXPECT_TRUE(expected == ScriptedAnswers::ShownBoxes()[0].text) << ScriptedAnswers::ShownBoxes()[0].text.Left(80);
        EXPECT_EQ(20, Room().airExchange) << "the model keeps its values";
    }
}

// With a CAD program chosen and none answering, a pick fails: the length, width and door count
// stay as they were, and so does the air exchange that follows the volume.
TEST_F(RoomDialogTest, CadButtonsByTheChosenProgram)
{
    const struct
    {
        int cad;
        int shown;
    } cases[] = {{120, 0}, {121, 3}};
    for (const auto& c : cases)
    {
        AppSettings::Get().ProCAD = c.cad;
        Room().airExchange = 29;
        int shown = 0;
        std::vector<std::string> after;
        Edit([&](CDialog& d) {
            for (int id = IDC_ROOM_CAD_NUMBER; id <= IDC_ROOM_CAD_DOORS; ++id)
                shown += d.GetDlgItem(id)->IsWindowVisible() ? 1 : 0;
            if (c.cad != 120)
            {
                Fill(d, "1.02", "Kuchyň");
                d.SetDlgItemText(IDC_ROOM_DOORS, "2");
                d.SetDlgItemText(IDC_ROOM_AIR, "29");
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOM_AIR, EN_KILLFOCUS), 0);
                for (int button : {IDC_ROOM_CAD_LENGTH, IDC_ROOM_CAD_WIDTH, IDC_ROOM_CAD_DOORS})
                    UiTest::Click(d.GetDlgItem(button)); // no CAD program runs
                for (int id : {IDC_ROOM_LENGTH, IDC_ROOM_WIDTH, IDC_ROOM_DOORS, IDC_ROOM_AIR})
                    after.push_back(Text(d, id).str());
            }
            d.SetDlgItemText(IDC_ROOM_NUMBER, "");
        });
        EXPECT_EQ(c.shown, shown) << c.cad;
        if (c.cad != 120)
            EXPECT_EQ((std::vector<std::string>{"5000", "4000", "2", "29"}), after);
    }
}

// The air exchange follows the volume by the air change rate as the stored air exchange gives it,
// with every digit, until the designer types a rate: the rate shown to one decimal is only shown.
TEST_F(RoomDialogTest, TheAirChangeRateKeepsItsDigitsUntilOneIsTyped)
{
    const struct
    {
        const char* what;
        int length, width, height, air;
        const char* typedRate; // typed and left before the length; null: none typed
        bool leaveRate;        // the rate field left without typing
        const char* newLength;
        const char* shownRate; // as the dialog opened
        int stored;            // air exchange after OK
    } cases[] = {
        // 29 m³/h in 37.5 m³ shows 0,8; the same length typed again keeps 29 (0,8 × 37.5 = 30).
        {"the same length again", 3750, 4000, 2500, 29, nullptr, false, "3750", "0,8", 29},
        // 44 m³/h in 40.8 m³ shows 1,1; 4800 mm scales 44 to 42.24 (1,1 × 39.168 = 43.08).
        {"a shorter room", 5000, 3200, 2550, 44, nullptr, false, "4800", "1,1", 42},
        {"the rate field passed through", 5000, 3200, 2550, 44, nullptr, true, "4800", "1,1", 42},
        {"a rate typed", 5000, 3200, 2550, 44, "1,1", true, "4800", "1,1", 43},
        {"a rate typed and not left", 5000, 3200, 2550, 44, "1,1", false, "4800", "1,1", 43},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedAnswers::ForgetShown();
        Room() = RoomTable::Entry();
        Room().number = "1.02";
        Room().name = "Kuchyň";
        Room().length = c.length;
        Room().width = c.width;
        Room().height = c.height;
        Room().Ti = 20;
        Room().doors = 1;
        Room().airExchange = c.air;
        CString shownRate;
        const int result = Edit([&](CDialog& d) {
            shownRate = Text(d, IDC_ROOM_MULTIPLE);
            if (c.typedRate) // typed over the rate shown, as keys change the text
            {
                d.SetDlgItemText(IDC_ROOM_MULTIPLE, "");
                d.SetDlgItemText(IDC_ROOM_MULTIPLE, c.typedRate);
            }
            if (c.leaveRate)
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOM_MULTIPLE, EN_KILLFOCUS), 0);
            d.SetDlgItemText(IDC_ROOM_LENGTH, "");
            d.SetDlgItemText(IDC_ROOM_LENGTH, c.newLength);
        });
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(c.shownRate, shownRate.str());
        EXPECT_EQ(c.stored, Room().airExchange);
    }
}

TEST_F(RoomDialogTest, TiFromTheRoomTemperaturePicker)
{
    const CString savedData = AppSettings::Get().PathData;
    AppSettings::Get().PathData = KALVENROD_BIN_DIR;
    const struct
    {
        int buildingType;
        int answer; // of the picker
        const char* ti; // in the room dialog afterwards
        bool okShownAtFirst;
    } cases[] = {{1, IDOK, "20", false}, {1, IDCANCEL, "18", false}, {0, IDOK, "18", false}};
    for (const auto& c : cases)
    {
        m_model->Header.buildingType = c.buildingType;
        Room().Ti = 18;
        bool okShown = true, okShownAfterChoice = false;
        ScriptedAnswers::OnDialog(IDD_ROOM_TE, [&](CDialog& picker) {
            okShown = picker.GetDlgItem(IDOK)->IsWindowVisible();
            auto* types = static_cast<CComboBox*>(picker.GetDlgItem(IDC_ROOMTE_TYPE));
            if (types->GetCount() > 0)
            {
                types->SetCurSel(0);
                picker.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOMTE_TYPE, CBN_CLOSEUP), 0);
                okShownAfterChoice = picker.GetDlgItem(IDOK)->IsWindowVisible();
            }
            if (c.answer == IDOK)
                UiTest::Click(picker.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        const CString ti = TiAfterThePicker();
        EXPECT_EQ(c.ti, ti.str()) << c.buildingType << " " << c.answer;
        EXPECT_EQ(c.okShownAtFirst, okShown);
        EXPECT_EQ(c.buildingType == 1, okShownAfterChoice);
    }
    AppSettings::Get().PathData = savedData;
}

// A Ti typed into the picker is read as the room dialog reads its own Ti: what is no number, a
// fraction, or out of range, is refused with the range message and the picker stays open.
TEST_F(RoomDialogTest, ATiTypedIntoThePickerIsCheckedAsTheRoomDialogChecksIt)
{
    const CString savedData = AppSettings::Get().PathData;
    AppSettings::Get().PathData = KALVENROD_BIN_DIR;
    m_model->Header.buildingType = 1;
    const struct
    {
        const char* typed;
        const char* ti;      // in the room dialog afterwards
        const char* message; // empty: taken
    } cases[] = {
        {"22", "22", ""},
        {" 20,0 ", "20", ""},
        {"20,7", "18", "Teplota Ti [°C] = 20,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"4 5", "18", "Teplota Ti [°C] = 4 5 není číslo !!"},
        {"", "18", "Teplota Ti [°C] =  není číslo !!"},
        {"abc", "18", "Teplota Ti [°C] = abc není číslo !!"},
        {"1e999", "18", "Teplota Ti [°C] = 1e999 je mimo rozsah -50 až 100 !!"},
        {"5 000", "18", "Teplota Ti [°C] = 5 000 je mimo rozsah -50 až 100 !!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ScriptedAnswers::ForgetShown();
        Room().Ti = 18;
        bool stayedOpen = false;
        ScriptedAnswers::OnDialog(IDD_ROOM_TE, [&](CDialog& picker) {
            auto* types = static_cast<CComboBox*>(picker.GetDlgItem(IDC_ROOMTE_TYPE));
            types->SetCurSel(0);
            picker.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOMTE_TYPE, CBN_CLOSEUP), 0);
            picker.SetDlgItemText(IDC_ROOMTE_TI, c.typed);
            UiTest::Click(picker.GetDlgItem(IDOK));
            stayedOpen = picker.IsWindowVisible();
            return IDCANCEL;
        });
        const CString ti = TiAfterThePicker();
        EXPECT_EQ(c.ti, ti.str());
        if (*c.message)
        {
            EXPECT_TRUE(stayedOpen);
            ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
            EXPECT_EQ(c.message, ScriptedAnswers::ShownBoxes()[0].text.str());
        }
        else
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    }
    AppSettings::Get().PathData = savedData;
}

// A picture for a person to look at: build/tests/heatloss-input-dialogs/dialog-131.png.
TEST_F(RoomDialogTest, Picture)
{
    auto& room = Room();
    room.number = "1.02";
    room.name = "Kuchyň";
    room.length = 5000;
    room.width = 4000;
    room.height = 2600;
    room.Ti = 20;
    room.doors = 1;
    room.airExchange = 26;
    room.orientation = "J";
    const std::string folder = std::string(KALVENROD_BIN_DIR) + "/../tests/heatloss-input-dialogs";
    QDir().mkpath(QString::fromStdString(folder));
    CRoom dialog(*m_model);
    EXPECT_TRUE(DialogShot::Render(dialog, folder + "/dialog-131.png"));
    const CString savedData = AppSettings::Get().PathData;
    AppSettings::Get().PathData = KALVENROD_BIN_DIR;
    CRoom_Te picker(1);
    EXPECT_TRUE(DialogShot::Render(picker, folder + "/dialog-151.png"));
    AppSettings::Get().PathData = savedData;
}
} // namespace
