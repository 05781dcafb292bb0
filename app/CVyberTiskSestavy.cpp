/*
 * Runs the choice of which of the eleven reports to print, and whether to include values.
 * OnInitDialog enables each report's radio button from the availability flags, marks outdated
 * bills in their captions, and preselects the remembered choice or else the first enabled one.
 * Choosing report 0 or 1 reloads the project's input sheet into the shared model; for report 0 it
 * also has the main frame compute heat losses. If either step fails, the choice is cleared to -1.
 * OnChosen repeats this preparation when the choice shown is not the one last prepared, then
 * closes the dialog with OK.
 */
#include "app/CVyberTiskSestavy.h"

#include "app/CMainFrame.h"
#include "app/MekrIds.h"
#include "app/PrintIds.h"
#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/ProjectModel.h"
#include "platform/core/Resources.h"
#include "platform/frame/CWinApp.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/WinApi.h"

namespace
{
// Maps each report index 0 to 10 to its radio button id; the order must match the report numbers
// held in m_nSestava.
constexpr int RadioOf[CVyberTiskSestavy::ReportCount] = {IDC_REPORT_0, IDC_REPORT_1, IDC_REPORT_2, IDC_REPORT_3,
                                                          IDC_REPORT_4, IDC_REPORT_5, IDC_REPORT_6, IDC_REPORT_7,
                                                          IDC_REPORT_8, IDC_REPORT_9, IDC_REPORT_10};
constexpr int ResultsReport = 0;
constexpr int InputReport = 1;
} // namespace

BEGIN_MESSAGE_MAP(CVyberTiskSestavy, CDialog)
    ON_BN_CLICKED(IDC_REPORT_0, OnReport0)
    ON_BN_CLICKED(IDC_REPORT_1, OnReport1)
    ON_BN_CLICKED(IDC_REPORT_2, OnReport2)
    ON_BN_CLICKED(IDC_REPORT_3, OnReport3)
    ON_BN_CLICKED(IDC_REPORT_4, OnReport4)
    ON_BN_CLICKED(IDC_REPORT_5, OnReport5)
    ON_BN_CLICKED(IDC_REPORT_6, OnReport6)
    ON_BN_CLICKED(IDC_REPORT_7, OnReport7)
    ON_BN_CLICKED(IDC_REPORT_8, OnReport8)
    ON_BN_CLICKED(IDC_REPORT_9, OnReport9)
    ON_BN_CLICKED(IDC_REPORT_10, OnReport10)
    ON_BN_CLICKED(IDC_REPORT_OK, OnChosen)
END_MESSAGE_MAP()

CVyberTiskSestavy::CVyberTiskSestavy(CWnd* pParent) : CDialog(IDD_REPORT_CHOICE, pParent) {}

void CVyberTiskSestavy::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INCLUDE_VALUES, m_checkValues);
    DDX_Check(pDX, IDC_INCLUDE_VALUES, m_bVcetneHodnoty);
}

int CVyberTiskSestavy::CheckReportData()
{
    // Copies each report's printability into m_aEnabled and returns 1 when at least one report is
    // printable, 0 when none is; OnInitDialog uses the result to enable OK.
    const ReportAvailability::Flags printable = ReportAvailability::Instance().Printable();
    int any = 0;
    for (int report = 0; report < ReportCount; ++report)
    {
        m_aEnabled[report] = printable[size_t(report)] ? 1 : 0;
        any |= m_aEnabled[report];
    }
    return any;
}

bool CVyberTiskSestavy::ReloadInputData()
{
    // An empty message means the load succeeded. Otherwise the message is shown, and its warning
    // flag decides the result: a warning still counts as loaded, and anything else is a failure.
    const HeatLossMessage message = LoadInputSheet(AppSettings::Get().CurrentProjectPath(), ProjectModel::Instance());
    if (message.IsEmpty())
        return true;
    message.Show(GetSafeHwnd());
    return message.warning;
}

BOOL CVyberTiskSestavy::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME)), FALSE);
    const int any = CheckReportData();
    for (int report = 0; report < ReportCount; ++report)
        if (CWnd* radio = GetDlgItem(RadioOf[report]))
        {
            radio->EnableWindow(m_aEnabled[report]);
            // A bill made from another design than the one stored is offered as such.
            if (m_aEnabled[report] && ReportAvailability::Instance().Outdated(report))
            {
                CString caption, mark;
                radio->GetWindowText(caption);
                mark.LoadString(IDS_BILL_OUTDATED_CHOICE);
                radio->SetWindowText(caption + mark);
            }
        }
    // The choice shown is the last one when it is still enabled, else the first enabled report.
    if (m_nSestava < 0 || m_nSestava >= ReportCount || !m_aEnabled[m_nSestava])
    {
        // Example: a remembered 3 that is now disabled, with reports 0 and 1 disabled and 2
        // enabled, becomes 2. When no report is enabled it stays -1 and no radio button is
        // checked.
        m_nSestava = -1;
        for (int report = 0; report < ReportCount && m_nSestava < 0; ++report)
            if (m_aEnabled[report])
                m_nSestava = report;
    }
    ShowChoice();
    if (CWnd* ok = GetDlgItem(IDC_REPORT_OK))
        ok->EnableWindow(any);
    return TRUE;
}

void CVyberTiskSestavy::ShowChoice()
{
    for (int report = 0; report < ReportCount; ++report)
        CheckDlgButton(RadioOf[report], report == m_nSestava ? BST_CHECKED : BST_UNCHECKED);
    // The include-values box is only usable for reports 4 and 9.
    m_checkValues.EnableWindow(m_nSestava == 4 || m_nSestava == 9);
}

void CVyberTiskSestavy::Choose(int report)
{
    m_nSestava = report;
    ShowChoice();
}

void CVyberTiskSestavy::PrepareHeatLossData()
{
    // Recorded before any early return, so OnChosen does not prepare the same choice again. After
    // a failure m_nSestava becomes -1, which differs from this value; OnChosen then calls again
    // and only records -1.
    m_nPrepared = m_nSestava;
    if (m_nSestava != ResultsReport && m_nSestava != InputReport)
        return;
    // A model the load refused is never printed, neither as input nor as results (stale ones):
    // without a loaded, and for the results computed, project the choice is not taken.
    if (!ReloadInputData())
    {
        Choose(-1);
        return;
    }
    if (m_nSestava == InputReport)
        return;
    // Heat losses are computed by the main frame. If there is no main frame, or the computation
    // reports failure, the results report is unchecked.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!frame || !frame->CalculateHeatLosses())
        Choose(-1);
}

void CVyberTiskSestavy::OnReport0()
{
    // Choose runs first so that m_nSestava holds the report PrepareHeatLossData checks.
    Choose(ResultsReport);
    PrepareHeatLossData();
}

void CVyberTiskSestavy::OnReport1()
{
    Choose(InputReport);
    PrepareHeatLossData();
}

void CVyberTiskSestavy::OnReport2() { Choose(2); }
void CVyberTiskSestavy::OnReport3() { Choose(3); }
void CVyberTiskSestavy::OnReport4() { Choose(4); }
void CVyberTiskSestavy::OnReport5() { Choose(5); }
void CVyberTiskSestavy::OnReport6() { Choose(6); }
void CVyberTiskSestavy::OnReport7() { Choose(7); }
void CVyberTiskSestavy::OnReport8() { Choose(8); }
void CVyberTiskSestavy::OnReport9() { Choose(9); }
void CVyberTiskSestavy::OnReport10() { Choose(10); }

void CVyberTiskSestavy::OnChosen()
{
    // The heat-loss reports read the project as it stands now: OK on the choice shown loads
    // (and for the results computes) it, as a click on the report does.
    if (m_nPrepared != m_nSestava)
        PrepareHeatLossData();
    // The dialog closes even when preparation cleared the choice; m_nSestava is then -1.
    CDialog::OnOK();
}
