/*
 * Tests dialogs built from resource templates: data exchange between fields and members, keyboard
 * navigation, notifications, nested dialogs and failures. Each modal case registers a script with
 * ScriptedAnswers::OnDialog for a template id. The script runs while the dialog is open and drives
 * it through UiTest; its return value ends the dialog only if the dialog is still running, as the
 * Enter case returning 77 shows. Message boxes raised by validation are answered with AnswerBox
 * and recorded in ShownBoxes, and SetUp clears all of this before each test.
 */
#include "TestDialogs.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/DialogScript.h"
#include "testing/UiTest.h"
#include "testing/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class DialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override { ScriptedAnswers::Reset(); }
};

CString TextOf(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}
} // namespace

TEST_F(DialogTest, DataExchangeRoundTrip)
{
    CDataDialog dialog;
    // The script first sees the values the exchange put into the fields from the members'
    // defaults. It then writes new values and clicks OK, which exchanges them back into the
    // members.
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [](CDialog& d)
                              {
                                  EXPECT_EQ(TextOf(d, IDC_NAME), "Obývací pokoj");
                                  EXPECT_EQ(TextOf(d, IDC_COUNT), "3");
                                  EXPECT_EQ(TextOf(d, IDC_LENGTH), "4.25");
                                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_HEATED), 1u);
                                  EXPECT_EQ(d.GetCheckedRadioButton(IDC_KIND_A, IDC_KIND_C), IDC_KIND_B);
                                  d.SetDlgItemText(IDC_NAME, "Kuchyň");
                                  d.SetDlgItemText(IDC_COUNT, "12");
                                  d.SetDlgItemText(IDC_LENGTH, "3,5"); // either separator is accepted
                                  d.CheckDlgButton(IDC_HEATED, 0);
                                  d.CheckRadioButton(IDC_KIND_A, IDC_KIND_C, IDC_KIND_C);
                                  UiTest::Click(d.GetDlgItem(IDC_CLOSE_OK));
                                  // The OK click has already ended the dialog with IDOK, so this
                                  // -1 is not used.
                                  return -1;
                              });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, "Kuchyň");
    EXPECT_EQ(dialog.m_count, 12);
    EXPECT_DOUBLE_EQ(dialog.m_length, 3.5);
    EXPECT_EQ(dialog.m_heated, 0);
    // IDC_KIND_C is the third radio button, so the group's index becomes 2.
    EXPECT_EQ(dialog.m_kind, 2);
}

// Numbers are read as a whole text, blanks and no-break spaces between groups of three digits
// grouping them; anything else is refused, never read by its leading digits.
TEST_F(DialogTest, DataExchangeReadsGroupedDigitsAndRefusesTheRest)
{
    // taken says whether OK closes the dialog. countTaken and lengthTaken are the members
    // afterwards: a field exchanged before a refusal keeps its new value, and the fields after it
    // keep the defaults 3 and 4.25, as the "1 2" case shows.
    const struct
    {
        const char* count;
        const char* length;
        bool taken;
        int countTaken;
        double lengthTaken;
    } cases[] = {
        {"12", "12 500,5", true, 12, 12500.5},
        {" 12 ", "2\u00A0000", true, 12, 2000.0},
        {"1 200", "1", false, 1200, 4.25}, // read grouped, then refused beyond the count's 0 to 99
        {"4 5", "1", false, 3, 4.25},
        {"20,0", "1", true, 20, 1.0}, // a whole number as every whole-number field takes it
        {"2e1", "1", true, 20, 1.0},
        {"20,5", "1", false, 3, 4.25}, // a fraction is no whole number
        {"12.", "0,5e1", true, 12, 5.0},
        {"12", "1 2", false, 12, 4.25}, // the count before it is taken
        {"12", "1e999", false, 12, 4.25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.count) + " | " + c.length);
        ScriptedAnswers::Reset();
        CDataDialog dialog;
        ScriptedAnswers::OnDialog(IDD_DATA,
                                  [&c](CDialog& d)
                                  {
                                      d.SetDlgItemText(IDC_COUNT, c.count);
                                      d.SetDlgItemText(IDC_LENGTH, c.length);
                                      // Answers the error box a refused field raises; when nothing
                                      // is refused the box never shows and ShownBoxes stays empty.
                                      ScriptedAnswers::AnswerBox(IDOK);
                                      UiTest::Click(d.GetDlgItem(IDC_CLOSE_OK));
                                      // A refusal keeps the dialog open, so this IDCANCEL is what
                                      // ends it in the refused cases.
                                      return IDCANCEL;
                                  });
        EXPECT_EQ(dialog.DoModal(), c.taken ? IDOK : IDCANCEL);
        EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), c.taken ? 0u : 1u);
        EXPECT_EQ(dialog.m_count, c.countTaken);
        EXPECT_DOUBLE_EQ(dialog.m_length, c.lengthTaken);
    }
}

namespace
{
// The room dialog with its length exchanged as a float.
class CFloatLengthDialog : public CDataDialog
{
public:
    // Starts at 4.25, so a refused entry can be told apart from a taken one.
    float m_floatLength = 4.25f;

protected:
    // Only the length is exchanged, so no other field can refuse the OK here.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_LENGTH, m_floatLength); }
};
} // namespace

// A float field takes what a float holds; a number beyond it is refused, never converted.
TEST_F(DialogTest, AFloatFieldRefusesANumberBeyondAFloat)
{
    // 3e38 lies below the float maximum of about 3.4e38; 1e39 and -1e39 lie beyond it on either
    // side.
    const struct
    {
        const char* length;
        bool taken;
        float lengthTaken;
    } cases[] = {
        {"12 500,5", true, 12500.5f},
        {"3e38", true, 3e38f},
        {"1e39", false, 4.25f},
        {"-1e39", false, 4.25f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        ScriptedAnswers::Reset();
        CFloatLengthDialog dialog;
        ScriptedAnswers::OnDialog(IDD_DATA,
                                  [&c](CDialog& d)
                                  {
                                      d.SetDlgItemText(IDC_LENGTH, c.length);
                                      ScriptedAnswers::AnswerBox(IDOK);
                                      UiTest::Click(d.GetDlgItem(IDC_CLOSE_OK));
                                      return IDCANCEL;
                                  });
        EXPECT_EQ(dialog.DoModal(), c.taken ? IDOK : IDCANCEL);
        EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), c.taken ? 0u : 1u);
        EXPECT_EQ(dialog.m_floatLength, c.lengthTaken);
    }
}

TEST_F(DialogTest, InvalidNumberKeepsTheDialogOpenWithTheFocusOnTheField)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [](CDialog& d)
                              {
                                  d.SetDlgItemText(IDC_COUNT, "dvanáct");
                                  ScriptedAnswers::AnswerBox(IDOK);
                                  UiTest::Click(d.GetDlgItem(IDC_CLOSE_OK));
                                  // The click found the count to be no number, showed the box and
                                  // left the modal loop running with the focus back on that field.
                                  EXPECT_FALSE(d.GetModalResult() == IDOK);
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_COUNT));
                                  return IDCANCEL;
                              });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Zadejte celé číslo.");
}

TEST_F(DialogTest, EnterMovesToTheNextFieldAndDoesNotClose)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [](CDialog& d)
                              {
                                  d.GetDlgItem(IDC_NAME)->SetFocus();
                                  // Enter in an edit moves the focus on in tab order instead of
                                  // pressing the default button.
                                  UiTest::PressKey(VK_RETURN);
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_COUNT));
                                  UiTest::PressKey(VK_RETURN);
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_LENGTH));
                                  EXPECT_TRUE(d.IsModalRunning());
                                  return 77;
                              });
    // Enter never closed the dialog, so the script's 77 is the result.
    EXPECT_EQ(dialog.DoModal(), 77);
}

TEST_F(DialogTest, EscapeCancels)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [](CDialog& d)
                              {
                                  d.GetDlgItem(IDC_COUNT)->SetFocus();
                                  UiTest::TypeText("99");
                                  UiTest::PressKey(VK_ESCAPE);
                                  EXPECT_FALSE(d.IsModalRunning());
                                  return 5;
                              });
    // Escape ends the dialog before the script returns, so the 5 goes unused. No exchange runs, so
    // m_count keeps its default 3 despite the typed 99.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_count, 3); // nothing was exchanged
}

TEST_F(DialogTest, TabWalksTheTabStopsAndTypedTextArrives)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [](CDialog& d)
                              {
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_NAME)); // the first tab stop
                                  UiTest::PressKey(VK_TAB);
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_COUNT));
                                  UiTest::TypeText("42"); // the whole text was selected on the way in
                                  EXPECT_EQ(TextOf(d, IDC_COUNT), "42");
                                  UiTest::PressKey(VK_TAB, Qt::ShiftModifier);
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_NAME));
                                  return IDCANCEL;
                              });
    dialog.DoModal();
}

TEST_F(DialogTest, KillFocusValidationThatMovesTheFocusBackDoesNotLoop)
{
    CDataDialog dialog;
    // Makes the dialog check the count when its field loses the focus, and put the focus back when
    // the check fails.
    dialog.m_validateCount = true;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [&dialog](CDialog& d)
                              {
                                  d.GetDlgItem(IDC_COUNT)->SetFocus();
                                  d.SetDlgItemText(IDC_COUNT, "");
                                  dialog.log.clear();
                                  // Leaving the empty count fails the check, which pulls the focus
                                  // back. That move must not start another round of kill-focus
                                  // checks, so the log holds exactly one entry.
                                  d.GetDlgItem(IDC_LENGTH)->SetFocus();
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_COUNT));
                                  return IDCANCEL;
                              });
    dialog.DoModal();
    EXPECT_EQ(dialog.log, std::vector<std::string>{"killfocus count"});
}

TEST_F(DialogTest, NotificationsReachTheirHandlersAndAPostedCommandRunsAfterThem)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [&dialog](CDialog& d)
                              {
                                  dialog.log.clear();
                                  auto* place = static_cast<CComboBox*>(d.GetDlgItem(IDC_PLACE));
                                  place->SetFocus();
                                  // Down in the combo box changes its selection as a user would,
                                  // so it notifies the dialog.
                                  UiTest::PressKey(VK_DOWN); // the user picks the next place
                                  UiTest::Click(d.GetDlgItem(IDC_HEATED));
                                  EXPECT_EQ(place->GetCurSel(), 0);
                                  // The handlers post a command; it waits in the event queue and
                                  // only joins the log here, after both notifications.
                                  UiTest::ProcessEvents();
                                  return IDCANCEL;
                              });
    dialog.DoModal();
    const std::vector<std::string> expected = {"selchange 1008", "clicked 1004", "posted 1"};
    EXPECT_EQ(dialog.log, expected);
}

TEST_F(DialogTest, ProgramChangesSendNoSelectionNotifications)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [&dialog](CDialog& d)
                              {
                                  dialog.log.clear();
                                  // Setting the selection and the check from code raises neither
                                  // notification, unlike the user actions in the case before.
                                  static_cast<CComboBox*>(d.GetDlgItem(IDC_PLACE))->SetCurSel(2);
                                  d.CheckDlgButton(IDC_HEATED, 0);
                                  return IDCANCEL;
                              });
    dialog.DoModal();
    EXPECT_TRUE(dialog.log.empty());
}

TEST_F(DialogTest, NestedModalDialogIsScriptedAndReturnsItsCode)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [&dialog](CDialog& d)
                              {
                                  // The IDC_OPEN handler runs the nested dialog modally and keeps
                                  // its result in m_nestedResult; the IDD_NESTED script below
                                  // answers it.
                                  UiTest::Click(d.GetDlgItem(IDC_OPEN));
                                  EXPECT_EQ(dialog.m_nestedResult, IDOK);
                                  return IDCANCEL;
                              });
    ScriptedAnswers::OnDialog(IDD_NESTED,
                              [](CDialog& d)
                              {
                                  EXPECT_EQ(TextOf(d, IDC_NOTE), "první");
                                  // GotoDlgCtrl focuses the note and selects its whole text, so
                                  // the typed "druhá" replaces "první".
                                  static_cast<CDialog&>(d).GotoDlgCtrl(d.GetDlgItem(IDC_NOTE));
                                  UiTest::TypeText("druhá");
                                  UiTest::PressKey(VK_RETURN); // the default button
                                  return -1;
                              });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<UINT> shown = {IDD_DATA, IDD_NESTED};
    EXPECT_EQ(ScriptedAnswers::ShownDialogs(), shown);
    // The outer dialog's last log entry holds the nested result (IDOK, which is 1) and the note
    // text it read back.
    EXPECT_EQ(dialog.log.back(), "nested 1 druhá");
}

TEST_F(DialogTest, UnscriptedDialogOffScreenEndsAtOnce)
{
    CNestedDialog dialog;
    // With no script for IDD_NESTED off screen, the dialog ends at once with IDCANCEL and its id
    // is recorded as unanswered.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(ScriptedAnswers::UnansweredDialogs(), std::vector<UINT>{IDD_NESTED});
}

TEST_F(DialogTest, MissingTemplateFails)
{
    // 4242 names no template, so DoModal returns -1.
    CDialog dialog(4242);
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogTest, ModelessDialogAndControlIds)
{
    CDataDialog dialog;
    // Create builds the dialog modeless and returns at once, so its controls can be checked
    // directly.
    ASSERT_TRUE(dialog.Create(IDD_DATA));
    EXPECT_NE(dialog.GetDlgItem(IDC_NAME), nullptr);
    // Each control is made with the wrapper class its template entry calls for, as dynamic_cast
    // confirms.
    EXPECT_NE(dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_NAME)), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(dialog.GetDlgItem(IDC_HEATED)), nullptr);
    auto* icon = dynamic_cast<CStatic*>(dialog.GetDlgItem(IDC_ICON));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetIcon(), nullptr); // the icon file beside the script
    CRect r(0, 0, 4, 8);
    // Dialog units scale with the dialog's font, so 4 by 8 units come out larger in pixels.
    dialog.MapDialogRect(&r);
    EXPECT_GT(r.Width(), 4);
    EXPECT_GT(r.Height(), 8);
    dialog.DestroyWindow();
    // Once the window is destroyed, its controls can no longer be found by id.
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME), nullptr);
}

TEST_F(DialogTest, AltWithAMarkedLetterGoesToItsControl)
{
    CDataDialog dialog;
    ScriptedAnswers::OnDialog(IDD_DATA,
                              [](CDialog& d)
                              {
                                  d.GetDlgItem(IDC_LENGTH)->SetFocus();
                                  // Alt with a letter marked by & in a label moves the focus to
                                  // the control that follows the label. A check box with its own
                                  // mark is clicked instead, toggling it from 1 to 0.
                                  UiTest::PressKey('N',
                                                   Qt::AltModifier); // "&Název místnosti:" labels the name
                                  EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_NAME));
                                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_HEATED), 1u);
                                  UiTest::PressKey('V', Qt::AltModifier); // "&Vytápěná" is clicked
                                  EXPECT_EQ(d.IsDlgButtonChecked(IDC_HEATED), 0u);
                                  return IDCANCEL;
                              });
    dialog.DoModal();
}

namespace
{
// A dialog whose member takes its edit over, as DDX_Control does.
class CTakenOverEditDialog : public CDialog
{
public:
    // Uses the nested template, whose IDC_NOTE edit the member takes over.
    CTakenOverEditDialog() : CDialog(IDD_NESTED) {}
    CEdit m_note;
    int m_changes = 0;

protected:
    // DDX_Control attaches m_note to the existing IDC_NOTE control, so GetDlgItem then returns the
    // member itself.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_NOTE, m_note); }
    // Counts EN_CHANGE notifications, which the message map must still route once the member owns
    // the edit.
    afx_msg void OnNoteChanged() { ++m_changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTakenOverEditDialog, CDialog)
    ON_EN_CHANGE(IDC_NOTE, OnNoteChanged)
END_MESSAGE_MAP()
} // namespace

TEST_F(DialogTest, AnEditTakenOverByAMemberStillReportsItsChanges)
{
    CTakenOverEditDialog dialog;
    ScriptedAnswers::OnDialog(IDD_NESTED,
                              [](CDialog& d)
                              {
                                  auto& taken = static_cast<CTakenOverEditDialog&>(d);
                                  EXPECT_EQ(d.GetDlgItem(IDC_NOTE), &taken.m_note);
                                  UiTest::TypeInto(&taken.m_note, "ab");
                                  // Typing "ab" changes the text twice, one change per character,
                                  // giving 2.
                                  EXPECT_EQ(taken.m_changes, 2);
                                  return IDCANCEL;
                              });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
