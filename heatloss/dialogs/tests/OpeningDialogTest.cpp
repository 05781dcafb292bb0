/*
 * Tests the opening dialog (IDD_WINDOW) as EditOpening runs it on a model whose cursor selects
 * opening 1 of wall 1 of room 1. Each test scripts the dialog through Edit. Edit registers a
 * ScriptedAnswers handler that runs the test's actions, clicks OK and records the focused control,
 * then hands back to EditOpening. After that the tests compare the fields read inside the dialog,
 * the message boxes ScriptedAnswers recorded, and the stored opening. AppSettings is a shared
 * singleton, so every setting a test changes (PathData, ProCAD) is saved first and put back
 * afterwards.
 */
#include "heatloss/dialogs/CWindow.h"

#include "InputDialogFixture.h"

#include "heatloss/OpeningEntry.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/COpeningPicker.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogShot.h"

#include <QDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Opening 1 of wall 1 of room 1: "OJ ", 1500 × 1500 mm, U 1.2, i 1.4, joint 6000 mm, one.
class OpeningDialogTest : public InputDialogFixture
{
protected:
    void SetUp() override
    {
        InputDialogFixture::SetUp();
        // The global data path is saved before it is pointed at the binary directory, so TearDown
        // can restore it and later tests never see KALVENROD_BIN_DIR.
        m_savedData = AppSettings::Get().PathData;
        AppSettings::Get().PathData = KALVENROD_BIN_DIR;
        m_model = std::make_unique<ProjectModel>();
        // The cursor picks the opening that EditOpening edits, and it must match the indices
        // Opening() reads.
        m_model->Cursor = {1, 1, 1};
        auto& o = Opening();
        o.code = "OJ ";
        // With 1500 × 1500 mm the circumference 2 × (1500 + 1500) = 6000 equals the joint length
        // set below, so the opening starts consistent.
        o.length = o.height = 1500;
        o.U = 1.2;
        o.i = 1.4;
        o.jointLength = 6000;
        o.count = 1;
    }
    void TearDown() override
    {
        AppSettings::Get().PathData = m_savedData;
        InputDialogFixture::TearDown();
    }
    OpeningTable::Entry& Opening() { return m_model->Openings.At(1, 1, 1); }
    // The result is EditOpening's own: IDOK when the scripted OK was accepted, IDCANCEL when a
    // refusal kept the dialog open and the handler closed it.
    int Edit(const std::function<void(CDialog&)>& actions)
    {
        ScriptedAnswers::OnDialog(IDD_WINDOW, [&](CDialog& d) {
            actions(d);
            UiTest::Click(d.GetDlgItem(IDC_WIN_OK));
            // Read right after the OK click, so a refused OK shows which field took the focus; 0
            // when no window has it.
            m_focus = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            // Closes a dialog still open after a refused OK; when OK was accepted the dialog has
            // already ended with IDOK.
            return IDCANCEL;
        });
        return EditOpening(*m_model);
    }
    static CString Text(CDialog& d, int id)
    {
        CString text;
        d.GetDlgItemText(id, text);
        // Trimmed, so the comparisons do not depend on blanks around the shown text.
        return text.Trim();
    }
    // Sends the same notification the edit sends when the focus leaves it, which makes the dialog
    // recompute the fields that follow this one.
    static void Leave(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0); }

    std::unique_ptr<ProjectModel> m_model;
    CString m_savedData;
    int m_focus = 0;
};

TEST_F(OpeningDialogTest, JointFollowsTheSize)
{
    CString circumference, joint;
    ASSERT_EQ(IDOK, Edit([&](CDialog& d) {
        d.SetDlgItemText(IDC_WIN_WIDTH, "1200");
        Leave(d, IDC_WIN_WIDTH);
        // Width 1200 and the stored height 1500 give 2 × (1200 + 1500) = 5400 for both the
        // circumference and the joint.
        circumference = Text(d, IDC_WIN_CIRCUMFERENCE);
        joint = Text(d, IDC_WIN_JOINT);
    }));
    EXPECT_EQ("5400", circumference.str());
    EXPECT_EQ("5400", joint.str());
    EXPECT_EQ(1200, Opening().length);
    EXPECT_EQ(5400, Opening().jointLength);

    // The stored width is 1200 by now, so the empty joint is taken as 2 × (1200 + 1500) = 5400.
    ASSERT_EQ(IDOK, Edit([&](CDialog& d) { d.SetDlgItemText(IDC_WIN_JOINT, ""); }));
    EXPECT_EQ(5400, Opening().jointLength) << "an empty joint is the circumference";
}

TEST_F(OpeningDialogTest, OkRefusals)
{
    // A number outside its range keeps the dialog open with a box that names the field and its
    // range (the count is looked at before the kind); a missing kind has its own box.
    const struct
    {
        int field;
        const char* text;
        // Clears the kind combo's selection, so that the count check and the missing-kind check
        // both apply.
        bool noKind;
        // 0 skips the focus check: the missing-kind box is not tied to one field.
        int focus;
        const char* message;
    } cases[] = {
        {IDC_WIN_I, "0", false, IDC_WIN_I, "i otvoru [m2.s-1.Pa0.67] = 0 je mimo rozsah 0,001 až 100 !!"},
        {IDC_WIN_COUNT, "0", true, IDC_WIN_COUNT, "Počet otvorů [-] = 0 je mimo rozsah 1 až 1000 !!"},
        {IDC_WIN_U, "0,0", false, IDC_WIN_U, "U otvoru [W.m-2.K-1] = 0,0 je mimo rozsah 0,001 až 20 !!"},
        {IDC_WIN_WIDTH, "", false, IDC_WIN_WIDTH, "Šířka otvoru [mm] =  není číslo !!"},
        {IDC_WIN_WIDTH, "-1500", false, IDC_WIN_WIDTH, "Šířka otvoru [mm] = -1500 je mimo rozsah 1 až 100000 !!"},
        {IDC_WIN_HEIGHT, "150000", false, IDC_WIN_HEIGHT,
         "Výška otvoru [mm] = 150000 je mimo rozsah 1 až 100000 !!"},
        {IDC_WIN_U, "-1,2", false, IDC_WIN_U, "U otvoru [W.m-2.K-1] = -1,2 je mimo rozsah 0,001 až 20 !!"},
        {IDC_WIN_I, "1e999", false, IDC_WIN_I, "i otvoru [m2.s-1.Pa0.67] = 1e999 je mimo rozsah 0,001 až 100 !!"},
        {IDC_WIN_JOINT, "5000000", false, IDC_WIN_JOINT,
         "Délka spáry otvoru [mm] = 5000000 je mimo rozsah 1 až 1000000 !!"},
        {IDC_WIN_COUNT, "1001", false, IDC_WIN_COUNT, "Počet otvorů [-] = 1001 je mimo rozsah 1 až 1000 !!"},
        {IDC_WIN_COUNT, "2", true, 0, "Není správně vyplněno !"},
        // A text that is not wholly a number, an empty one included.
        {IDC_WIN_COUNT, "", false, IDC_WIN_COUNT, "Počet otvorů [-] =  není číslo !!"},
        {IDC_WIN_COUNT, "2 ks", false, IDC_WIN_COUNT, "Počet otvorů [-] = 2 ks není číslo !!"},
        {IDC_WIN_U, "1,2x", false, IDC_WIN_U, "U otvoru [W.m-2.K-1] = 1,2x není číslo !!"},
        {IDC_WIN_JOINT, "0x10", false, IDC_WIN_JOINT,
         "Délka spáry otvoru [mm] = 0x10 není číslo !!"},
        {IDC_WIN_HEIGHT, "1 500 000", false, IDC_WIN_HEIGHT,
         "Výška otvoru [mm] = 1 500 000 je mimo rozsah 1 až 100000 !!"},
        // Blanks that do not group three digits; a fraction of a whole number.
        {IDC_WIN_WIDTH, "1 5", false, IDC_WIN_WIDTH, "Šířka otvoru [mm] = 1 5 není číslo !!"},
        {IDC_WIN_COUNT, "2,5", false, IDC_WIN_COUNT, "Počet otvorů [-] = 2,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_WIN_HEIGHT, "1500,5", false, IDC_WIN_HEIGHT,
         "Výška otvoru [mm] = 1500,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {IDC_WIN_JOINT, "6 000,5", false, IDC_WIN_JOINT,
         "Délka spáry otvoru [mm] = 6 000,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
    };
    for (const auto& c : cases)
    {
        // Clears the recorded boxes, so each case must show exactly one box of its own.
        ScriptedAnswers::ForgetShown();
        EXPECT_EQ(IDCANCEL, Edit([&](CDialog& d) {
            d.SetDlgItemText(c.field, c.text);
            if (c.noKind)
                static_cast<CComboBox*>(d.GetDlgItem(IDC_WIN_KIND))->SetCurSel(-1);
        })) << c.text;
        if (c.focus)
            EXPECT_EQ(c.focus, m_focus) << c.text;
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size()) << c.text;
        EXPECT_EQ(c.message, ScriptedAnswers::ShownBoxes()[0].text);
        EXPECT_EQ("kalvenrod - upozornění", ScriptedAnswers::ShownBoxes()[0].caption);
        // After every refusal the stored count and width keep their SetUp values.
        EXPECT_EQ(1, Opening().count);
        EXPECT_EQ(1500, Opening().length);
    }

    // The ends of the ranges are taken.
    ScriptedAnswers::ForgetShown();
    // Each value lies exactly on a range end: count 1000, i 0.001, width 100000.
    EXPECT_EQ(IDOK, Edit([&](CDialog& d) {
        d.SetDlgItemText(IDC_WIN_COUNT, "1000");
        d.SetDlgItemText(IDC_WIN_I, "0,001");
        d.SetDlgItemText(IDC_WIN_WIDTH, "100000");
    }));
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_EQ(1000, Opening().count);
    EXPECT_DOUBLE_EQ(0.001, Opening().i);
    EXPECT_EQ(100000, Opening().length);
}

// Blanks and no-break spaces between digits group them, in every number field.
TEST_F(OpeningDialogTest, DigitGroupingIsRead)
{
    ScriptedAnswers::ForgetShown();
    ASSERT_EQ(IDOK, Edit([&](CDialog& d) {
        d.SetDlgItemText(IDC_WIN_WIDTH, "1 200");
        d.SetDlgItemText(IDC_WIN_HEIGHT, "2\u00A0100");
        // Blanks around a number are dropped too, and a no-break space before it counts as such a
        // blank.
        d.SetDlgItemText(IDC_WIN_U, " 1,1 ");
        d.SetDlgItemText(IDC_WIN_I, "\u00A01,5");
        d.SetDlgItemText(IDC_WIN_JOINT, "12 345");
        d.SetDlgItemText(IDC_WIN_COUNT, "1 000");
    }));
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_EQ(1200, Opening().length);
    EXPECT_EQ(2100, Opening().height);
    EXPECT_DOUBLE_EQ(1.1, Opening().U);
    EXPECT_DOUBLE_EQ(1.5, Opening().i);
    EXPECT_EQ(12345, Opening().jointLength);
    EXPECT_EQ(1000, Opening().count);

    // The circumference shown when a size is left reads the grouping too.
    CString circumference;
    // The height stored by the edit above is 2100, so leaving the width gives 2 × (1200 + 2100) =
    // 6600. That value also overwrites the stored 12345 joint.
    ASSERT_EQ(IDOK, Edit([&](CDialog& d) {
        d.SetDlgItemText(IDC_WIN_WIDTH, "1 200");
        Leave(d, IDC_WIN_WIDTH);
        circumference = Text(d, IDC_WIN_CIRCUMFERENCE);
    }));
    EXPECT_EQ("6600", circumference.str());
    EXPECT_EQ(6600, Opening().jointLength);
}

// The picker's count is read as every number field reads: the whole text one whole number of
// the count's range, digits grouped by three; any other text is refused at "OK" with the range,
// whole-number or no-number message, the field selected, and the opening's count stays.
TEST_F(OpeningDialogTest, PickerCountIsReadAsEveryNumberField)
{
    const struct
    {
        const char* typed;
        const char* count; // the opening dialog's count after the picker; nullptr: refused
        // The default is the range message, used here for "0" and for "5 000", which reads as 5000
        // > 1000.
        const char* why = " je mimo rozsah 1 až 1000 !!";
    } cases[] = {
        {"12", "12"},
        {"1 000", "1000"},
        {" 7 ", "7"},
        {"5000x", nullptr, " není číslo !!"},
        {"4 5", nullptr, " není číslo !!"},
        {"2,5", nullptr, " není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"0", nullptr},
        {"5 000", nullptr},
        {"", nullptr, " není číslo !!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ScriptedAnswers::ForgetShown();
        // Reset each round, because an accepted case stores the picked count when the opening
        // dialog's OK is accepted.
        Opening().count = 1;
        bool pickerOpen = false;
        int pickerFocus = 0;
        // Types the count, leaves the field and clicks OK. It records whether the picker is still
        // modal and where the focus is, then returns IDCANCEL to close a picker that stayed open.
        ScriptedAnswers::OnDialog(IDD_WINDOW_OT, [&](CDialog& picker) {
            picker.SetDlgItemText(IDC_OPENING_COUNT, c.typed);
            picker.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OPENING_COUNT, EN_KILLFOCUS), 0);
            UiTest::Click(picker.GetDlgItem(IDOK));
            pickerOpen = picker.IsModalRunning();
            pickerFocus = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            return IDCANCEL;
        });
        CString count;
        Edit([&](CDialog& d) {
            UiTest::Click(d.GetDlgItem(IDC_WIN_PICK_OPENING));
            count = Text(d, IDC_WIN_COUNT);
        });
        if (c.count)
        {
            // Accepted: the picker closed without a box, and its count went into the opening
            // dialog's count field as read back.
            EXPECT_FALSE(pickerOpen);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            EXPECT_EQ(c.count, count.str());
            continue;
        }
        // Refused: the picker stays open with the count focused, and the opening dialog keeps
        // count 1.
        EXPECT_TRUE(pickerOpen);
        EXPECT_EQ(IDC_OPENING_COUNT, pickerFocus);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        EXPECT_EQ(std::string("Počet otvorů [-] = ") + c.typed + c.why,
                  ScriptedAnswers::ShownBoxes()[0].text.str());
        EXPECT_EQ("1", count.str());
    }
}

TEST_F(OpeningDialogTest, PickersChangeTheFieldsOnlyOnOk)
{
    // Resets the shared picker entry, so its values at the end of the loop come from these cases
    // alone.
    OpeningEntry::Instance() = OpeningEntry();
    const struct
    {
        UINT picker;
        int button;
        int answer;
        const char* width;
        const char* U;
        const char* i;
        const char* count;
    } cases[] = {
        {IDD_WINDOW_OT, IDC_WIN_PICK_OPENING, IDCANCEL, "777", "1,200", "1,400", "1"},
        {IDD_WINDOW_OT, IDC_WIN_PICK_OPENING, IDOK, "900", "1,400", "0,400", "1"}, // the first row, one
        {IDD_WINDOW_K, IDC_WIN_PICK_U, IDOK, "777", "0,000", "1,400", "1"},        // no choice: 0
        {IDD_WINDOW_I, IDC_WIN_PICK_I, IDCANCEL, "777", "1,200", "1,400", "1"},
    };
    for (const auto& c : cases)
    {
        // The width typed into the opening picker checks that the picker's own fields are not
        // copied, only its chosen row.
        ScriptedAnswers::OnDialog(c.picker, [&](CDialog& picker) {
            if (c.picker == IDD_WINDOW_OT)
                picker.SetDlgItemText(IDC_OPENING_WIDTH, "555"); // typed, not taken
            UiTest::Click(picker.GetDlgItem(c.answer));
            return IDCANCEL;
        });
        CString width, U, i, count;
        Edit([&](CDialog& d) {
            d.SetDlgItemText(IDC_WIN_WIDTH, "777");
            UiTest::Click(d.GetDlgItem(c.button));
            width = Text(d, IDC_WIN_WIDTH);
            U = Text(d, IDC_WIN_U);
            i = Text(d, IDC_WIN_I);
            count = Text(d, IDC_WIN_COUNT);
            // A count of 0 makes the opening dialog's OK refuse, so the model keeps U 1.2 and i
            // 1.4 for the next case.
            d.SetDlgItemText(IDC_WIN_COUNT, "0");
        });
        EXPECT_EQ(c.width, width.str()) << c.picker << " " << c.answer;
        EXPECT_EQ(c.U, U.str()) << c.picker << " " << c.answer;
        EXPECT_EQ(c.i, i.str()) << c.picker << " " << c.answer;
        EXPECT_EQ(c.count, count.str()) << c.picker << " " << c.answer;
    }
    // The entry keeps the row taken by the accepted opening pick: its height 1200 and its joint
    // 4200, which matches 2 × (900 + 1200).
    EXPECT_EQ(4200, OpeningEntry::Instance().jointLength);
    EXPECT_EQ(1200, OpeningEntry::Instance().height);
}

// A pick that fails (no CAD program answering) leaves width, height and count as they were.
TEST_F(OpeningDialogTest, CadButtonsByTheChosenProgram)
{
    // Saved here and restored after the loop, because ProCAD is a global setting.
    const int saved = AppSettings::Get().ProCAD;
    for (int cad : {120, 123})
    {
        AppSettings::Get().ProCAD = cad;
        int shown = 0;
        std::vector<std::string> before, after;
        Edit([&](CDialog& d) {
            for (int id : {IDC_WIN_CAD_WIDTH, IDC_WIN_CAD_HEIGHT, IDC_WIN_CAD_COUNT})
                shown += d.GetDlgItem(id)->IsWindowVisible() ? 1 : 0;
            for (int id : {IDC_WIN_WIDTH, IDC_WIN_HEIGHT, IDC_WIN_COUNT})
                before.push_back(Text(d, id).str());
            // With 120 the CAD buttons are hidden, so they are clicked only for the other setting.
            if (cad != 120)
                for (int id : {IDC_WIN_CAD_WIDTH, IDC_WIN_CAD_HEIGHT, IDC_WIN_CAD_COUNT})
                    UiTest::Click(d.GetDlgItem(id)); // no CAD program runs
            for (int id : {IDC_WIN_WIDTH, IDC_WIN_HEIGHT, IDC_WIN_COUNT})
                after.push_back(Text(d, id).str());
        });
        // 120 hides all three CAD buttons; 123 shows all three.
        EXPECT_EQ(cad == 120 ? 0 : 3, shown);
        // The count field keeps the "1" from SetUp after the failed picks.
        EXPECT_EQ("1", after[2]);
        EXPECT_EQ(before, after);
    }
    AppSettings::Get().ProCAD = saved;
}

// Pictures for a person to look at: build/tests/heatloss-input-dialogs/dialog-<id>.png.
TEST_F(OpeningDialogTest, Pictures)
{
    // The folder is placed relative to the binary directory and is created if missing; Render
    // reports a failed write as false.
    const std::string folder = std::string(KALVENROD_BIN_DIR) + "/../tests/heatloss-input-dialogs";
    QDir().mkpath(QString::fromStdString(folder));
    auto render = [&](CDialog& dialog, int id) {
        EXPECT_TRUE(DialogShot::Render(dialog, folder + "/dialog-" + std::to_string(id) + ".png")) << id;
    };
    // The opening dialog is built over the model, so the picture shows the SetUp opening; the
    // pickers are rendered in their default state.
    CWindow opening(*m_model);
    render(opening, IDD_WINDOW);
    CWindow_K k;
    render(k, IDD_WINDOW_K);
    CWindow_OT ot;
    render(ot, IDD_WINDOW_OT);
    CWindow_I i;
    render(i, IDD_WINDOW_I);
}
} // namespace
