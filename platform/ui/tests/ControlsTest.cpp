/*
 * Tests the control wrappers over their Qt widgets. Each test creates controls as children of a
 * CHostWnd, drives the underlying widget directly through GetWidget, and checks both the wrapper's
 * state and what the host logged. CHostWnd's message map turns scroll messages, the spin's
 * UDN_DELTAPOS notification and two menu commands into strings in log, so each expected sequence
 * compares as a plain vector. Common dialogs, folder browsing and popup menus run off screen
 * through ScriptedAnswers and MenuScript, which hand back prepared answers and record what was
 * shown; an unanswered one returns its cancel value.
 */
#include "TestResource.h"

#include "platform/ui/CBitmapButton.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CScrollBar.h"
#include "platform/core/UserLocale.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WinApi.h"
#include "testing/UiTest.h"
#include "testing/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QImage>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include <string>
#include <vector>

namespace
{
// The ids the host's message map routes on; IDC_SPIN must match the ON_NOTIFY entry for the spin's
// steps to be logged.
constexpr UINT IDC_EDIT = 2001;
constexpr UINT IDC_SPIN = 2002;
constexpr UINT IDC_SLIDER = 2003;

// A parent that writes down the scroll messages and spin steps its controls send, and the
// commands it gets.
class CHostWnd : public CWnd
{
public:
    std::vector<std::string> log;
    int clampAt = 0; // a nonzero limit the spin handler keeps the position under
    // The state OnUpdateOpen gives ID_TEST_OPEN. FALSE leaves it disabled, which keeps it out of
    // the popup menu's shown items.
    BOOL openEnabled = FALSE;

protected:
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar*)
    {
        // pos is cast to short, reading the 16-bit position as signed; the spin case expects 255
        // here.
        log.push_back("vscroll " + std::to_string(code) + " " + std::to_string(short(pos)));
    }
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar*)
    {
        log.push_back("hscroll " + std::to_string(code) + " " + std::to_string(short(pos)));
    }
    // Logs the position and step before the move, then may shrink iDelta so the new position stops
    // at clampAt. From 250 with a step of 10 and clampAt 255, iDelta becomes 5 and the spin lands
    // on 255. A result of 0 lets the change go ahead.
    afx_msg void OnSpinDelta(NMHDR* hdr, LRESULT* result)
    {
        auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
        log.push_back("delta " + std::to_string(nm->iPos) + " " + std::to_string(nm->iDelta));
        if (clampAt && nm->iPos + nm->iDelta > clampAt)
            nm->iDelta = clampAt - nm->iPos;
        *result = 0;
    }
    afx_msg void OnNew() { log.push_back("new"); }
    afx_msg void OnUpdateOpen(CCmdUI* ui) { ui->Enable(openEnabled); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, OnSpinDelta)
ON_COMMAND(ID_TEST_NEW, OnNew)
ON_UPDATE_COMMAND_UI(ID_TEST_OPEN, OnUpdateOpen)
END_MESSAGE_MAP()

class ControlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    // Every test gets a fresh top-level host of 300 by 200, shown, as the parent of its controls.
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, "KalvenrodHost", "Ovládací prvky", WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 300, 200), nullptr, 0));
        host.ShowWindow(SW_SHOW);
    }

    CHostWnd host;
};
} // namespace

TEST_F(ControlsTest, SpinWithIntegerBuddyStepsAndReports)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 90, 32), &host, IDC_EDIT));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT,
                            CRect(0, 0, 16, 22), &host, IDC_SPIN));
    // UDS_AUTOBUDDY takes the sibling created just before the spin, here the edit, and
    // UDS_ALIGNRIGHT places the arrows against it.
    EXPECT_EQ(spin.GetBuddy(), &edit);
    CRect editRect, spinRect;
    edit.GetWindowRect(&editRect);
    spin.GetWindowRect(&spinRect);
    EXPECT_EQ(editRect.right, spinRect.left); // the arrows sit at the buddy's right edge
    spin.SetRange32(0, 255);
    spin.SetPos(250);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "250");

    // One acceleration entry: from 0 seconds on, each click steps by 10.
    UDACCEL accel{0, 10};
    spin.SetAccel(1, &accel);
    host.clampAt = 255;
    host.log.clear();
    // Clicks the first tool button inside the spin widget, which this case takes to be the up
    // arrow.
    static_cast<QToolButton*>(spin.GetWidget()->findChildren<QToolButton*>().front())->click(); // up
    EXPECT_EQ(LOWORD(spin.GetPos()), 255);
    edit.GetWindowText(text);
    EXPECT_EQ(text, "255");
    // First the delta notification with the unclamped step 10. Then WM_VSCROLL with
    // SB_THUMBPOSITION (4) and with SB_ENDSCROLL (8), both at the clamped 255.
    const std::vector<std::string> expected = {"delta 250 10", "vscroll 4 255", "vscroll 8 255"};
    EXPECT_EQ(host.log, expected);

    edit.SetWindowText("17"); // typed into the buddy: the position follows
    EXPECT_EQ(spin.GetPos32(), 17);
    // With UDS_SETBUDDYINT the position is read back from the buddy's text, so a text that is no
    // number sets the error flag.
    edit.SetWindowText("x");
    BOOL error = FALSE;
    spin.GetPos32(&error);
    EXPECT_TRUE(error);
}

TEST_F(ControlsTest, SliderMovesReachTheParentWithTheNewPosition)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 80), &host, IDC_SLIDER));
    slider.SetRange(0, 255);
    // A page of 51 from 85 gives 136, the position the page step below must reach.
    slider.SetPageSize(51);
    slider.SetLineSize(10);
    slider.SetPos(85);
    EXPECT_EQ(slider.GetPos(), 85);
    EXPECT_TRUE(host.log.empty()); // the program's own changes are not reported
    // triggerAction acts as a user would, so unlike SetPos it reaches the host.
    static_cast<QSlider*>(slider.GetWidget())->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(slider.GetPos(), 136);
    // SB_PAGEDOWN (3) and then SB_ENDSCROLL (8); a horizontal slider reports through WM_HSCROLL.
    const std::vector<std::string> expected = {"hscroll 3 136", "hscroll 8 136"};
    EXPECT_EQ(host.log, expected);
}

TEST_F(ControlsTest, ProgressBarStepsAndTooltips)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 90, 210, 100), &host, 2004));
    progress.SetRange32(0, 30);
    // Range 0 to 30 with a step of 10: two StepIt calls reach 20, and OffsetPos(5) returns the old
    // 20 and leaves 25.
    progress.SetStep(10);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 20);
    EXPECT_EQ(progress.OffsetPos(5), 20);
    EXPECT_EQ(progress.GetPos(), 25);

    CToolTipCtrl tips;
    tips.Create(&host);
    tips.AddTool(&progress, "hlavní údaje o místnosti");
    EXPECT_EQ(progress.GetWidget()->toolTip().toStdString(), "hlavní údaje o místnosti");
    // Deactivating the tips takes the text off the widget again.
    tips.Activate(FALSE);
    EXPECT_TRUE(progress.GetWidget()->toolTip().isEmpty());
}

TEST_F(ControlsTest, PopupMenuFromTheResourcesIsScriptedAndUpdated)
{
    CMenu menu;
    // The test menu resource holds one popup of four entries, the third of them a separator.
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 4);
    EXPECT_EQ(file->GetMenuItemID(0), UINT(ID_TEST_NEW));
    EXPECT_EQ(file->GetMenuItemID(2), 0u); // separator
    CString text;
    file->GetMenuString(ID_TEST_HELP, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Obsah\tF1");
    EXPECT_TRUE(file->GetMenuState(ID_TEST_HELP, MF_BYCOMMAND) & MF_CHECKED);

    MenuScript::Clear();
    // The next TrackPopupMenu answers with ID_TEST_NEW instead of waiting for a user.
    MenuScript::ChooseNext(ID_TEST_NEW);
    host.log.clear();
    EXPECT_TRUE(file->TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &host));
    // The chosen command comes through the event queue, so events must run before the log shows
    // it.
    UiTest::ProcessEvents();
    EXPECT_EQ(host.log, std::vector<std::string>{"new"});
    // The update handler of the owner decided that "Otevřít" is unavailable.
    ASSERT_EQ(MenuScript::Shown().size(), 1u);
    EXPECT_EQ(MenuScript::Shown()[0], std::vector<UINT>{ID_TEST_NEW});
    EXPECT_EQ(file->TrackPopupMenu(TPM_RETURNCMD, 10, 10, &host), 0); // unscripted off screen
}

TEST_F(ControlsTest, FileDialogsAreScriptedWithTheWindowsFilter)
{
    // A Windows filter pairs a description and a pattern with '|' and ends with '||'. The Qt form
    // joins filters with ';;', adds the patterns in parentheses to the description and turns ';'
    // between patterns into spaces.
    EXPECT_EQ(CFileDialog::QtFilter("Projekty (*.kzn)|*.kzn|Sešity|*.xls;*.XLS||"),
              "Projekty (*.kzn) (*.kzn);;Sešity (*.xls *.XLS)");
    ScriptedAnswers::Reset();
    // The answer to the next common dialog: its button and a chosen path that has no extension.
    ScriptedAnswers::AnswerCommonDialog(IDOK, "/tmp/projekty/Nový dům");
    CFileDialog save(FALSE, "kzn", "dům.kzn", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Projekty (*.kzn)|*.kzn||");
    save.m_ofn.lpstrTitle = "Uložit jako";
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/projekty/Nový dům.kzn"); // the default extension added
    EXPECT_EQ(save.GetFileName(), "Nový dům.kzn");
    EXPECT_EQ(save.GetFileExt(), "kzn");
    EXPECT_EQ(save.GetFileTitle(), "Nový dům");
    ASSERT_EQ(ScriptedAnswers::ShownCommonDialogs().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[0].title, "Uložit jako");
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[0].initial, "dům.kzn");

    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL); // no one to answer off screen
}

namespace
{
// Folder browse callback: on BFFM_INITIALIZED it selects the folder whose path came as the data
// argument, TRUE marking it as a path string.
int CALLBACK_Initial(HWND hwnd, UINT message, LPARAM, LPARAM data)
{
    if (message == BFFM_INITIALIZED)
        SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
    return 0;
}
} // namespace

TEST_F(ControlsTest, ColourAndFolderDialogs)
{
    ScriptedAnswers::Reset();
    // A colour dialog is answered as "red,green,blue" and records its initial colour in the same
    // form, here "1,2,3".
    ScriptedAnswers::AnswerCommonDialog(IDOK, "210,180,140");
    CColorDialog colour(RGB(1, 2, 3), CC_FULLOPEN | CC_ANYCOLOR, &host);
    ASSERT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(210, 180, 140));
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[0].initial, "1,2,3");

    ScriptedAnswers::AnswerCommonDialog(IDOK, "/data/katalog");
    static const char initial[] = "/data";
    BROWSEINFO info;
    info.hwndOwner = host.m_hWnd;
    info.lpszTitle = "Složka s daty";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = &CALLBACK_Initial;
    // The callback gets this pointer back as its data, so the browser starts at "/data", as the
    // recorded initial value confirms.
    info.lParam = reinterpret_cast<LPARAM>(initial);
    LPITEMIDLIST chosen = SHBrowseForFolder(&info);
    ASSERT_NE(chosen, nullptr);
    char path[260];
    EXPECT_TRUE(SHGetPathFromIDList(chosen, path));
    EXPECT_STREQ(path, "/data/katalog");
    // The returned item list belongs to the caller, who frees it.
    CoTaskMemFree(chosen);
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[1].initial, "/data");
    // No answer is left for a second call, so it returns null.
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr); // cancelled off screen
}

TEST_F(ControlsTest, ListControlInReportView)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 280, 150), &host, 2005));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ(list.InsertColumn(0, "Název", LVCFMT_LEFT, 100), 0);
    EXPECT_EQ(list.InsertColumn(1, "Hodnota", LVCFMT_RIGHT, 80), 1);
    // Three rows: "Místnost 1" to "Místnost 3" in column 0, the values 20 to 22 in column 1 and
    // item data 100 to 102.
    for (int i = 0; i < 3; ++i)
    {
        const int item = list.InsertItem(i, ("Místnost " + std::to_string(i + 1)).c_str());
        list.SetItemText(item, 1, std::to_string(20 + i).c_str());
        list.SetItemData(item, DWORD_PTR(100 + i));
    }
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), "Místnost 2");
    EXPECT_EQ(list.GetItemText(2, 1), "22");
    EXPECT_EQ(list.GetItemData(2), DWORD_PTR(102));
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    POSITION pos = list.GetFirstSelectedItemPosition();
    EXPECT_EQ(list.GetNextSelectedItem(pos), 1);
    // Stepping past the only selected item sets pos to null, which ends the walk.
    EXPECT_EQ(pos, nullptr);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), "Místnost 2");
    EXPECT_TRUE(list.DeleteColumn(0));
    // Deleting column 0 moves the value column to index 0, so the first remaining row now reads
    // "21".
    EXPECT_EQ(list.GetItemText(0, 0), "21");
}

TEST_F(ControlsTest, TreeControlItemsAndSelection)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 150),
                            &host, 2006));
    HTREEITEM options = tree.InsertItem("Volby");
    HTREEITEM b = tree.InsertItem("Tisk", options);
    // TVI_SORT places "Barvy" before "Tisk" even though it is inserted later.
    HTREEITEM a = tree.InsertItem("Barvy", options, TVI_SORT);
    tree.SetItemData(b, 7);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetRootItem(), options);
    EXPECT_EQ(tree.GetChildItem(options), a); // sorted before "Tisk"
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetParentItem(b), options);
    EXPECT_EQ(tree.GetItemText(b), "Tisk");
    EXPECT_EQ(tree.GetItemData(b), DWORD_PTR(7));
    EXPECT_TRUE(tree.ItemHasChildren(options));
    tree.Expand(options, TVE_EXPAND);
    EXPECT_TRUE(tree.GetItemState(options, TVIS_EXPANDED));
    tree.SelectItem(b);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    // Deleting the root takes its two children with it, so none of the 3 items are left.
    tree.DeleteItem(options);
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(ControlsTest, DatePickerInTheUsersDateForm)
{
    // The Czech short date reads day.month.year, which the widget text check relies on; the locale
    // goes back to the system's at the end.
    UserLocale::SetCurrent(UserLocale::Czech());
    CDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(0, 0, 120, 22), &host, 2007));
    ASSERT_TRUE(date.SetTime(COleDateTime(2026, 12, 10, 0, 0, 0)));
    COleDateTime back;
    ASSERT_TRUE(date.GetTime(back));
    EXPECT_EQ(back.GetYear(), 2026);
    EXPECT_EQ(back.GetMonth(), 12);
    EXPECT_EQ(back.GetDay(), 10);
    EXPECT_EQ(static_cast<QDateTimeEdit*>(date.GetWidget())->text().toStdString(), "10.12.2026");
    UserLocale::ResetToSystem();
}

TEST_F(ControlsTest, BitmapButtonAndScrollBar)
{
    CBitmapButton button;
    ASSERT_TRUE(
        button.Create("IDB_TEST", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 10, 10), &host, 2008));
    // The toolbar picture also serves as the button's bitmap, and SizeToContent takes its 32 by
    // 15; an unknown id such as 4711 fails.
    ASSERT_TRUE(button.LoadBitmaps(IDB_TEST_TOOLBAR));
    button.SizeToContent();
    CRect r;
    button.GetClientRect(&r);
    EXPECT_EQ(r.Size(), CSize(32, 15)); // the bitmap's size
    EXPECT_FALSE(button.LoadBitmaps(4711));

    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(280, 0, 296, 150), &host, 2009));
    bar.SetScrollRange(0, 100);
    bar.SetScrollPos(40);
    EXPECT_EQ(bar.GetScrollPos(), 40);
    host.log.clear();
    static_cast<QScrollBar*>(bar.GetWidget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A scroll bar only reports the request and moving it is left to the parent. The host's
    // OnVScroll only logs, so the bar stays at 40. SB_LINEDOWN (1) comes with position 0, as only
    // thumb codes carry one.
    EXPECT_EQ(bar.GetScrollPos(), 40); // the parent moves it, not the bar
    EXPECT_EQ(host.log, std::vector<std::string>{"vscroll 1 0"});
}

// A picture of the resources is decoded once: every later load (a dialog opened again, the start
// picture shown again) shares the pixels of the first.
TEST_F(ControlsTest, APictureOfTheResourcesIsDecodedOnceAndKept)
{
    const QImage first = Gdi::LoadBitmapResource(IDB_TEST_TOOLBAR);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(32, 15));
    for (int load = 0; load < 3; ++load)
        EXPECT_EQ(Gdi::LoadBitmapResource(IDB_TEST_TOOLBAR).cacheKey(), first.cacheKey()) << "load " << load;
    EXPECT_TRUE(Gdi::LoadBitmapResource(4711).isNull());
}

TEST_F(ControlsTest, FontDialogIsScripted)
{
    ScriptedAnswers::Reset();
    // The font answer reads "face,size,weight,italic": the size in tenths of a point (120 is 12
    // points), weight 700 for bold and 1 for italic.
    ScriptedAnswers::AnswerCommonDialog(IDOK, "Times New Roman,120,700,1");
    CFontDialog dialog(nullptr, CF_EFFECTS | CF_SCREENFONTS, nullptr, &host);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFaceName(), "Times New Roman");
    EXPECT_EQ(dialog.GetSize(), 120);
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_TRUE(dialog.IsItalic());
    LOGFONT lf;
    dialog.GetCurrentFont(&lf);
    EXPECT_EQ(lf.lfHeight, -16); // 12 points on the 96 dpi screen
    EXPECT_EQ(ScriptedAnswers::ShownCommonDialogs()[0].kind, "font");
}
