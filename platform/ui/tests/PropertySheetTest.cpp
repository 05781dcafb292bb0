/*
 * Tests a two-page property sheet, and a wizard built from the same page types, by driving each
 * modal sheet from inside with a script queued for template 0 before DoModal. The script gets the
 * running sheet as a CDialog and acts on it through tabs, buttons and keys. It then either returns
 * the result itself or returns -1 so that its own click or keypress ends the modal loop. Both page
 * types append to the shared g_log on every activation and deactivation, so the order of handler
 * calls can be checked afterwards. After DoModal returns, the pages' members show what data
 * exchange collected.
 */
#include "TestResource.h"

#include "platform/gdi/CImageList.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/CPropertySheetEx.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/DialogScript.h"
#include "testing/UiTest.h"
#include "testing/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTabBar>

#include <string>
#include <vector>

namespace
{
// Shared by both page types and by every test; the fixture clears it in SetUp, so a test sees only
// the calls its own sheet made.
std::vector<std::string> g_log;

class CTemperaturePage : public CPropertyPage
{
public:
    CTemperaturePage() : CPropertyPage(IDD_PAGE_ONE) {}
    int m_temperature = 20;

protected:
    // DDX_Text moves the value between m_temperature and the edit field in both directions, so on
    // OK the field's text comes back here as a number.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PAGE_VALUE, m_temperature); }
    BOOL OnSetActive() override
    {
        g_log.push_back("set 1");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        g_log.push_back("kill 1");
        // Leaving is allowed only with a temperature the program can use, without a message.
        CString text;
        GetDlgItemText(IDC_PAGE_VALUE, text);
        // The && stops at an empty field, so the base handler is not reached and the sheet keeps
        // this page, as KillActiveVetoKeepsThePage checks.
        return !text.IsEmpty() && CPropertyPage::OnKillActive();
    }
};

class COptionsPage : public CPropertyPage
{
public:
    COptionsPage() : CPropertyPage(IDD_PAGE_TWO) {}
    int m_losses = 0;

protected:
    // DDX_Check maps the check box state to m_losses: checked gives 1, as OkCollectsBothPages
    // expects.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_PAGE_FLAG, m_losses); }
    BOOL OnSetActive() override
    {
        g_log.push_back("set 2");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        g_log.push_back("kill 2");
        return CPropertyPage::OnKillActive();
    }
};

class PropertySheetTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        g_log.clear();
        sheet.AddPage(&one);
        sheet.AddPage(&two);
        // Without the Apply button, StartPageTitleAndButtons expects GetDlgItem(ID_APPLY_NOW) to
        // return null.
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    }

    CPropertySheet sheet{"kalvenrod - nastavování parametrů"};
    CTemperaturePage one;
    COptionsPage two;
};

void ClickTab(CPropertySheet& sheet, int index)
{
    // Sets the tab bar's index directly, the way a user's click reaches it, so the sheet's own
    // page switch, with its kill-active veto, runs; SetActivePage is the programmatic path and is
    // checked separately.
    static_cast<QTabBar*>(sheet.GetTabControl()->GetWidget())->setCurrentIndex(index);
}
} // namespace

TEST_F(PropertySheetTest, SwitchingPagesCallsTheActivationHandlers)
{
    // The script for template 0 runs once the sheet's modal loop has started; returning IDCANCEL
    // makes that DoModal's result.
    ScriptedAnswers::OnDialog(0,
                              [](CDialog& d)
                              {
                                  auto& s = static_cast<CPropertySheet&>(d);
                                  EXPECT_EQ(s.GetActiveIndex(), 0);
                                  EXPECT_EQ(s.GetTabControl()->GetItemCount(), 2);
                                  ClickTab(s, 1);
                                  EXPECT_EQ(s.GetActiveIndex(), 1);
                                  EXPECT_TRUE(s.GetPage(1)->IsWindowVisible());
                                  EXPECT_FALSE(s.GetPage(0)->IsWindowVisible());
                                  EXPECT_TRUE(s.SetActivePage(0));
                                  return IDCANCEL;
                              });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Trace: opening on page 0 logs "set 1"; the tab click logs "kill 1" then "set 2";
    // SetActivePage(0) logs "kill 2" then "set 1"; cancelling adds nothing.
    const std::vector<std::string> expected = {"set 1", "kill 1", "set 2", "kill 2", "set 1"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(PropertySheetTest, KillActiveVetoKeepsThePage)
{
    ScriptedAnswers::OnDialog(0,
                              [](CDialog& d)
                              {
                                  auto& s = static_cast<CPropertySheet&>(d);
                                  // An empty field makes page one's OnKillActive return FALSE, so
                                  // every way off the page below fails.
                                  s.GetPage(0)->SetDlgItemText(IDC_PAGE_VALUE, "");
                                  ClickTab(s, 1);
                                  EXPECT_EQ(s.GetActiveIndex(), 0);
                                  // The tab bar is put back to tab 0 as well, so the tabs never
                                  // show a page other than the active one.
                                  EXPECT_EQ(s.GetTabControl()->GetCurSel(), 0);
                                  EXPECT_FALSE(s.SetActivePage(1));
                                  EXPECT_TRUE(s.GetPage(0)->IsWindowVisible());
                                  // OK is refused too while the page will not be left.
                                  s.PressButton(PSBTN_OK);
                                  // IsModalRunning staying true shows that OK did not close the
                                  // sheet.
                                  EXPECT_TRUE(s.IsModalRunning());
                                  return IDCANCEL;
                              });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, OkCollectsBothPages)
{
    ScriptedAnswers::OnDialog(0,
                              [](CDialog& d)
                              {
                                  auto& s = static_cast<CPropertySheet&>(d);
                                  // The text must be non-empty for the tab click below to leave
                                  // page one; it is also the value read back into m_temperature on
                                  // OK.
                                  s.GetPage(0)->SetDlgItemText(IDC_PAGE_VALUE, "24");
                                  ClickTab(s, 1);
                                  s.GetPage(1)->CheckDlgButton(IDC_PAGE_FLAG, 1);
                                  UiTest::Click(s.GetDlgItem(IDOK));
                                  // Returning -1 leaves DoModal's result to the OK click above,
                                  // which gives IDOK.
                                  return -1;
                              });
    // OK exchanges data on both pages, including page one, which is no longer shown: 24 from the
    // field, 1 from the check box.
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(one.m_temperature, 24);
    EXPECT_EQ(two.m_losses, 1);
}

TEST_F(PropertySheetTest, StartPageTitleAndButtons)
{
    // Called before DoModal, this only picks the page the sheet opens on, checked as index 1
    // inside the script.
    sheet.SetActivePage(1);
    ScriptedAnswers::OnDialog(0,
                              [](CDialog& d)
                              {
                                  auto& s = static_cast<CPropertySheet&>(d);
                                  EXPECT_EQ(s.GetActiveIndex(), 1);
                                  CString title;
                                  s.GetWindowText(title);
                                  EXPECT_EQ(title, "kalvenrod - nastavování parametrů");
                                  EXPECT_NE(s.GetDlgItem(IDOK), nullptr);
                                  EXPECT_NE(s.GetDlgItem(IDCANCEL), nullptr);
                                  // PSH_NOAPPLYNOW from SetUp leaves only OK and Cancel.
                                  EXPECT_EQ(s.GetDlgItem(ID_APPLY_NOW), nullptr);
                                  // Escape cancels the sheet, so DoModal returns IDCANCEL even
                                  // though the script returns -1.
                                  UiTest::PressKey(VK_ESCAPE);
                                  return -1;
                              });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Page one has no window handle once the sheet has closed.
    EXPECT_EQ(one.m_hWnd, nullptr);
}

// A tab shows the picture of its image index before its text; -1 shows none.
TEST_F(PropertySheetTest, TabsShowThePicturesOfTheirImageList)
{
    CImageList marks;
    // Room for two 12 by 12 32-bit images with a growth of 0, so the two Add calls below fill the
    // list exactly.
    ASSERT_TRUE(marks.Create(12, 12, ILC_COLOR32, 2, 0));
    QImage filled(12, 12, QImage::Format_ARGB32_Premultiplied);
    filled.fill(Qt::darkBlue);
    marks.Add(filled);
    marks.Add(QImage(12, 12, QImage::Format_ARGB32_Premultiplied));
    ScriptedAnswers::OnDialog(0,
                              [&marks](CDialog& d)
                              {
                                  CTabCtrl* tabs = static_cast<CPropertySheet&>(d).GetTabControl();
                                  auto* bar = static_cast<QTabBar*>(tabs->GetWidget());
                                  // SetImageList returns the list it replaces; none was set
                                  // before, so it is null.
                                  EXPECT_EQ(tabs->SetImageList(&marks), nullptr);
                                  EXPECT_EQ(tabs->GetImageList(), &marks);
                                  const int images[] = {0, 1};
                                  for (int tab : {0, 1})
                                  {
                                      TCITEM item;
                                      item.mask = TCIF_IMAGE;
                                      item.iImage = images[tab];
                                      EXPECT_TRUE(tabs->SetItem(tab, &item));
                                  }
                                  // The bar's icon size follows the image list's 12 by 12.
                                  EXPECT_EQ(bar->iconSize(), QSize(12, 12));
                                  // Sampling the centre pixel (6, 6) of tab 0's icon checks that
                                  // image 0, filled dark blue, is the one shown.
                                  EXPECT_EQ(bar->tabIcon(0).pixmap(12, 12).toImage().pixelColor(6, 6),
                                            QColor(Qt::darkBlue));
                                  EXPECT_FALSE(bar->tabIcon(1).isNull());
                                  TCITEM read;
                                  read.mask = TCIF_IMAGE | TCIF_TEXT;
                                  char text[32] = {};
                                  read.pszText = text;
                                  read.cchTextMax = 32;
                                  // Asking for the text too checks that the image index reads back
                                  // unchanged alongside it.
                                  EXPECT_TRUE(tabs->GetItem(1, &read));
                                  EXPECT_EQ(read.iImage, 1);
                                  TCITEM none;
                                  none.mask = TCIF_IMAGE;
                                  // An index of -1 takes the tab's icon away, which shows as a
                                  // null icon.
                                  none.iImage = -1;
                                  tabs->SetItem(1, &none);
                                  EXPECT_TRUE(bar->tabIcon(1).isNull());
                                  UiTest::PressKey(VK_ESCAPE);
                                  return -1;
                              });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST(PropertySheetWizardTest, AWizardWalksItsPagesAndFinishesOnTheLast)
{
    // Without the fixture, this test sets up the application and clears queued scripts itself;
    // g_log is not cleared, since nothing here reads it.
    UiTest::EnsureApplication();
    ScriptedAnswers::Reset();
    CPropertySheetEx wizard("kalvenrod - nový projekt");
    // PSH_WIZARD97 makes the sheet a wizard: the script expects hidden tabs, no OK button, Next
    // and Finish buttons, and a header line.
    wizard.m_psh.dwFlags |= PSH_WIZARD97;
    CTemperaturePage first;
    COptionsPage last;
    // The last page asks for no header, which the script checks by its position above the header
    // line and by that line being hidden.
    last.m_psp.dwFlags |= PSP_HIDEHEADER;
    wizard.AddPage(&first);
    wizard.AddPage(&last);
    ScriptedAnswers::OnDialog(0,
                              [](CDialog& d)
                              {
                                  auto& s = static_cast<CPropertySheet&>(d);
                                  EXPECT_FALSE(s.GetTabControl()->IsWindowVisible());
                                  EXPECT_EQ(s.GetDlgItem(IDOK), nullptr);
                                  EXPECT_NE(s.GetDlgItem(ID_WIZHEADERLINE), nullptr);
                                  // Finish is hidden on the first of the two pages, so Next is the
                                  // only way forward.
                                  EXPECT_FALSE(s.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
                                  // A non-empty value lets page one's OnKillActive allow Next; 21
                                  // is then collected into first.m_temperature.
                                  s.GetPage(0)->SetDlgItemText(IDC_PAGE_VALUE, "21");
                                  UiTest::Click(s.GetDlgItem(ID_WIZNEXT));
                                  EXPECT_EQ(s.GetActiveIndex(), 1);
                                  // The last page hides the header: it starts above the header line.
                                  CRect page, line;
                                  s.GetPage(1)->GetWindowRect(&page);
                                  s.GetDlgItem(ID_WIZHEADERLINE)->GetWindowRect(&line);
                                  EXPECT_LT(page.top, line.top);
                                  EXPECT_FALSE(s.GetDlgItem(ID_WIZHEADERLINE)->IsWindowVisible());
                                  s.GetPage(1)->CheckDlgButton(IDC_PAGE_FLAG, 1);
                                  UiTest::Click(s.GetDlgItem(ID_WIZFINISH));
                                  return -1;
                              });
    // Finish ends the wizard with ID_WIZFINISH as DoModal's result, and by then both pages' values
    // have been exchanged.
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(first.m_temperature, 21);
    EXPECT_EQ(last.m_losses, 1);
}
