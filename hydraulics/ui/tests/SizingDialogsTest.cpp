// The distribution sizing dialogs driven off screen by control id: section data, pipe sizing
// and the sizing of a whole distribution on a new project, with pictures for a person to look at.
#include "../../tests/HydraulicsFixtures.h"

#include "common/AppSettings.h"
#include "controls/grid/CGridCellBase.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "hydraulics/CDimenzUsek.h"
#include "hydraulics/DistributionSheet.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/PipeLoss.h"
#include "hydraulics/ui/CDimenzRozvodu.h"
#include "hydraulics/ui/CDimenzTrubek.h"
#include "hydraulics/ui/CSegment.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/ui/DialogShot.h"
#include "platform/ui/KeyMap.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace
{
// Makes the picture folder first so that the rendered file can be written into it.
std::string PicturePath(const char* name)
{
    QDir().mkpath(QStringLiteral(KALVENROD_PICTURE_DIR));
    return std::string(KALVENROD_PICTURE_DIR) + "/" + name;
}

CString Text(CDialog& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// Sets the text alone, with no focus move, so the field's leaving handlers do not run until Leave
// or OK.
void Type(CDialog& dialog, int id, const char* text)
{
    dialog.SetDlgItemText(id, text);
}

// Leaves a field as the user does: the focus goes to the next one.
void Leave(CDialog& dialog, int id)
{
    // The focus goes into the field first so that moving it away sends the field its kill-focus.
    // When the field is the designation itself, the focus moves on to the flow field instead,
    // since moving it to the designation would not leave it.
    dialog.GetDlgItem(id)->SetFocus();
    dialog.GetDlgItem(IDC_SEGMENT_DESIGNATION) == dialog.GetDlgItem(id)
        ? dialog.GetDlgItem(IDC_SEGMENT_FLOW)->SetFocus()
        : dialog.GetDlgItem(IDC_SEGMENT_DESIGNATION)->SetFocus();
    // Lets the queued focus messages run their handlers before the caller reads the field.
    UiTest::ProcessEvents();
}

// Every test runs once per decimal separator and works on copies of a pipe catalogue workbook and
// a project workbook.
class SizingDialogsTest : public ::testing::TestWithParam<char>
{
protected:
    // Before the fixture's dialog exists.
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        AppSettings::Get().SetStartValues(0xC0C0C0);
        // The dialogs find the pipe catalogue through PathList and the sections' sheet through the
        // current project path, both pointed at the copies.
        AppSettings::Get().PathList = m_catalogue.Folder();
        AppSettings::Get().CurrentProjectPath() = m_project.Path();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ScriptedAnswers::UnansweredDialogs().empty());
        ScriptedAnswers::Reset();
    }

    // A section dialog answered with these values (or cancelled).
    // The texts are kept by the answer: it runs after the caller's temporaries are gone.
    static void AnswerSection(CString designation, CString flow, CString length, CString xi,
                              CString* proposed = nullptr)
    {
        // Captures by value so that the texts outlive the caller's temporaries. proposed is a
        // pointer, so the caller's string must live until the section dialog opens.
        ScriptedAnswers::OnDialog(IDD_SEGMENT, [=](CDialog& d) {
            if (proposed)
                *proposed = Text(d, IDC_SEGMENT_NUMBER);
            Type(d, IDC_SEGMENT_DESIGNATION, designation);
            Type(d, IDC_SEGMENT_FLOW, flow);
            Type(d, IDC_SEGMENT_LENGTH, length);
            Type(d, IDC_SEGMENT_RESISTANCES, xi);
            UiTest::Click(d.GetDlgItem(IDC_SEGMENT_OK));
            return IDCANCEL;
        });
    }

    // Sends the grid notification the dialog would get from a click on column 1 of the row.
    static void Notify(CDimenzRozvodu& dialog, int code, int row)
    {
        GridNotify notify;
        notify.hdr.hwndFrom = dialog.m_grid.GetSafeHwnd();
        notify.hdr.idFrom = IDC_SIZING_GRID;
        notify.hdr.code = UINT(code);
        notify.iRow = row;
        notify.iColumn = 1;
        dialog.SendMessage(WM_NOTIFY, IDC_SIZING_GRID, reinterpret_cast<LPARAM>(&notify));
    }

    // Declared first, so the separator is set before the workbook copies and every dialog of the
    // test.
    ScopedDecimalSeparator m_locale{GetParam()};
    WorkbookCopy m_catalogue{"ZVK-9001.XLS"};
    WorkbookCopy m_project{"MekrOrig.xls", "Projekt.XLS"};
};

TEST_P(SizingDialogsTest, SectionDataTidiesNumbersAndRefusesNegativeOnes)
{
    CSegment dialog;
    dialog.m_dPipeLength = 4.0;
    const char separator = GetParam();
    ScriptedAnswers::OnDialog(IDD_SEGMENT, [separator](CDialog& d) {
        // The starting length of 4.0 shows with three decimals in the test's separator.
        EXPECT_EQ(Text(d, IDC_SEGMENT_LENGTH), Typed("4.000", separator));
        // A comma is read as the decimal point in either locale, and the field is written back as
        // 2.500.
        Type(d, IDC_SEGMENT_LENGTH, "2,5");
        Leave(d, IDC_SEGMENT_LENGTH);
        EXPECT_EQ(Text(d, IDC_SEGMENT_LENGTH), Typed("2.500", separator));
        Type(d, IDC_SEGMENT_FLOW, "abc"); // no number: stays as typed for OK to refuse
        Leave(d, IDC_SEGMENT_FLOW);
        EXPECT_EQ(Text(d, IDC_SEGMENT_FLOW), "abc");
        // Blanks group digits, so "1 200" is read as 1200.
        Type(d, IDC_SEGMENT_FLOW, "1 200");
        Leave(d, IDC_SEGMENT_FLOW);
        EXPECT_EQ(Text(d, IDC_SEGMENT_FLOW), Typed("1200.000", separator));
        // IDOK sent alone, as Enter sends it, does not end the dialog.
        d.SendMessage(WM_COMMAND, IDOK, 0); // Enter moves on, the dialog stays
        EXPECT_TRUE(d.IsWindowVisible());
        // Typed without leaving the field, so the negative value is first checked at OK, which
        // shows the box and puts the focus back on the field.
        Type(d, IDC_SEGMENT_RESISTANCES, "-1");
        UiTest::Click(d.GetDlgItem(IDC_SEGMENT_OK));
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_SEGMENT_RESISTANCES));
        Type(d, IDC_SEGMENT_RESISTANCES, "0.25");
        UiTest::Click(d.GetDlgItem(IDC_SEGMENT_OK));
        return IDCANCEL;
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Only the values accepted at the final OK reach the members. "abc" was replaced before OK, so
    // the one box shown is the one about the negative value.
    EXPECT_EQ(dialog.m_dPipeLength, 2.5);
    EXPECT_EQ(dialog.m_dFlow, 1200.0);
    EXPECT_EQ(dialog.m_dInsertedResistances, 0.25);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Hodnota nesmí být záporná.");
}

// The section's number and its numbers are read whole: a text that is not wholly one number is
// refused at OK with a box that shows it, never read by its leading digits; a section number too
// large for the program is told so.
TEST_P(SizingDialogsTest, SectionDataRefusesTextsThatAreNoNumbers)
{
    // Each case types 12 as a valid section number, then one bad text into one field. OK must
    // refuse it with the given message, keep the focus on that field and leave the length at its
    // starting 4.0. Section numbers outside the int range, whose largest value is 2147483647, and
    // beyond the double range are reported as too large. Hexadecimal text and an underflowing
    // 1e-400 count as no number.
    const struct
    {
        int id;
        const char* typed;
        const char* message;
    } cases[] = {
        {IDC_SEGMENT_NUMBER, "1 2", "Hodnota „1 2“ není číslo."},
        {IDC_SEGMENT_NUMBER, "2,5", "Číslo úseku „2,5“ musí být celé číslo."},
        {IDC_SEGMENT_NUMBER, "5 000 000 000", "Číslo úseku „5 000 000 000“ je příliš velké: největší číslo úseku je 2147483647."},
        {IDC_SEGMENT_NUMBER, "-5000000000", "Číslo úseku „-5000000000“ je příliš velké: největší číslo úseku je 2147483647."},
        {IDC_SEGMENT_NUMBER, "1e999", "Číslo úseku „1e999“ je příliš velké: největší číslo úseku je 2147483647."},
        {IDC_SEGMENT_NUMBER, "0x10", "Hodnota „0x10“ není číslo."},
        {IDC_SEGMENT_LENGTH, "1e-400", "Hodnota „1e-400“ není číslo."},
        {IDC_SEGMENT_LENGTH, "1 2", "Hodnota „1 2“ není číslo."},
        {IDC_SEGMENT_RESISTANCES, "0,5 x", "Hodnota „0,5 x“ není číslo."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ScriptedAnswers::Reset();
        CSegment dialog;
        dialog.m_dPipeLength = 4.0;
        // Captures c by reference; the case lives through the iteration, and DoModal returns
        // within it.
        ScriptedAnswers::OnDialog(IDD_SEGMENT, [&c](CDialog& d) {
            Type(d, IDC_SEGMENT_NUMBER, "12");
            Type(d, c.id, c.typed);
            UiTest::Click(d.GetDlgItem(IDC_SEGMENT_OK));
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(c.id));
            return IDCANCEL;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, c.message);
        EXPECT_EQ(dialog.m_dPipeLength, 4.0);
    }
}

TEST_P(SizingDialogsTest, PipeSizingAsCalculatorAndForASection)
{
    // The catalogue copy holds nine distribution pipes; the calculator's grid shows them under one
    // header row.
    const std::vector<PipeChoice> pipes = LoadDistributionPipes(AppSettings::Get().PathList);
    ASSERT_EQ(pipes.size(), 9u);
    CDimenzTrubek calculator;
    calculator.m_pipes = pipes;
    ScriptedAnswers::OnDialog(IDD_DIMENZ_TRUBEK, [&pipes](CDialog& d) {
        auto& dialog = static_cast<CDimenzTrubek&>(d);
        EXPECT_EQ(dialog.m_grid.GetRowCount(), 10);
        // The calculator opens at a flow of 1, a length of 1 and no resistances, so column 7 shows
        // the first pipe's total loss for those values.
        const auto one = *ComputePipeLoss(pipes[0].code, 1.0, 1.0, 0.0);
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 7), WriteNumber("%.2f", one.total));
        // Leaving the flow field recomputes the rows: the per-metre loss in column 3 follows the
        // 150 typed.
        Type(d, IDC_PIPES_FLOW, "150");
        d.GetDlgItem(IDC_PIPES_FLOW)->SetFocus();
        d.GetDlgItem(IDC_PIPES_CHOOSE)->SetFocus();
        UiTest::ProcessEvents();
        const auto more = *ComputePipeLoss(pipes[0].code, 150.0, 1.0, 0.0);
        EXPECT_EQ(dialog.m_grid.GetItemText(1, 3), WriteNumber("%.2f", more.perMetre));
        d.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(DialogShot::Render(d, PicturePath("dialog-311.png")));
        UiTest::Click(d.GetDlgItem(IDC_PIPES_CHOOSE)); // nothing chosen: a calculator just closes
        return IDCANCEL;
    });
    // A calculator closes with IDOK even when no pipe was chosen.
    EXPECT_EQ(calculator.DoModal(), IDOK);

    CDimenzTrubek forSection;
    forSection.m_pipes = pipes;
    // For a section, the flow comes from m_strFlow and is read-only. With no row selected, Choose
    // returns the pipe of m_strCurrentCode, and its loss uses the section's length and
    // resistances.
    forSection.m_bForSection = TRUE;
    forSection.m_strFlow = Typed("80.5", GetParam());
    forSection.m_dPipeLength = 12.0;
    forSection.m_dInsertedResistances = 3.5;
    forSection.m_strCurrentCode = pipes[2].code;
    ScriptedAnswers::OnDialog(IDD_DIMENZ_TRUBEK, [](CDialog& d) {
        EXPECT_TRUE((d.GetDlgItem(IDC_PIPES_FLOW)->GetStyle() & ES_READONLY) != 0);
        UiTest::Click(d.GetDlgItem(IDC_PIPES_CHOOSE));
        return IDCANCEL;
    });
    ASSERT_EQ(forSection.DoModal(), IDOK);
    EXPECT_EQ(forSection.m_strResultCode, pipes[2].code);
    EXPECT_EQ(forSection.m_strResultItem, pipes[2].item);
    EXPECT_DOUBLE_EQ(forSection.m_dResultLoss, ComputePipeLoss(pipes[2].code, 80.5, 12.0, 3.5)->total);

    // With no current code and nothing selected, Choose for a section shows a box and keeps the
    // dialog open.
    CDimenzTrubek nothingChosen;
    nothingChosen.m_pipes = pipes;
    nothingChosen.m_bForSection = TRUE;
    ScriptedAnswers::OnDialog(IDD_DIMENZ_TRUBEK, [](CDialog& d) {
        UiTest::Click(d.GetDlgItem(IDC_PIPES_CHOOSE));
        EXPECT_TRUE(d.IsWindowVisible());
        return IDCANCEL;
    });
    EXPECT_EQ(nothingChosen.DoModal(), IDCANCEL);
    // Neither the calculator nor the section with a current code showed a box, so this box is the
    // only one.
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().back().text, "Nebyla vybrána varianta!");
}

TEST_P(SizingDialogsTest, UserSizesADistributionOnANewProject)
{
    const std::vector<PipeChoice> pipes = LoadDistributionPipes(AppSettings::Get().PathList);
    ASSERT_EQ(pipes.size(), 9u);
    const char separator = GetParam();
    CString proposed;
    // On a project with no sections, the sizing dialog first asks for the root section, answered
    // here. The proposed number is 1, and the root's flow is 0.
    AnswerSection("Kotelna", "0", Typed("10.0", separator), "2", &proposed);
    ScriptedAnswers::OnDialog(IDD_DIMENZ_ROZVODU, [&](CDialog& d) {
        auto& dialog = static_cast<CDimenzRozvodu&>(d);
        CGridCtrl& grid = dialog.m_grid;
        EXPECT_EQ(proposed, "1");
        EXPECT_EQ(grid.GetRowCount(), 2);
        EXPECT_EQ(grid.GetItemText(1, 1), "Kotelna");

        // Two children with flows: each new one goes in directly below the clicked row.
        AnswerSection("Větev A", Typed("100.5", separator), "5", Typed("1.5", separator));
        // A right click on row 1 adds a child under the root through a section dialog.
        Notify(dialog, GVN_RCLICK, 1);
        AnswerSection("Větev B", "60", "8", "0,25");
        Notify(dialog, GVN_RCLICK, 1);
        // Each new child goes directly below its parent, so B, added last, stands above A.
        EXPECT_EQ(grid.GetRowCount(), 4);
        EXPECT_EQ(grid.GetItemText(2, 1), "Větev B");
        EXPECT_EQ(grid.GetItemText(3, 1), "Větev A");
        EXPECT_EQ(grid.GetItemText(1, 5), WriteNumber("%.3f", 160.5)); // the root carries the sum

        // Ctrl + right click on a child: the pipe sizing with the flow read-only; a pipe chosen.
        for (int row : {3, 2})
        {
            ScriptedAnswers::OnDialog(IDD_DIMENZ_TRUBEK, [row](CDialog& p) {
                auto& pipesDialog = static_cast<CDimenzTrubek&>(p);
                EXPECT_TRUE((p.GetDlgItem(IDC_PIPES_FLOW)->GetStyle() & ES_READONLY) != 0);
                // Row 4 of the pipe grid is pipes[3] and row 7 is pipes[6], each counted below the
                // header; they become the codes of A and B.
                pipesDialog.m_grid.SetSelectedRange(row == 3 ? 4 : 7, 0, row == 3 ? 4 : 7, 8);
                UiTest::Click(p.GetDlgItem(IDC_PIPES_CHOOSE));
                return IDCANCEL;
            });
            // Ctrl held during the right click opens the pipe sizing instead of a new section. The
            // modifier is reset straight after so that later clicks add sections again.
            KeyMap::SetModifiers(Qt::ControlModifier);
            Notify(dialog, GVN_RCLICK, row);
            KeyMap::SetModifiers(Qt::NoModifier);
        }
        EXPECT_EQ(grid.GetItemText(3, 2), pipes[3].code);
        EXPECT_EQ(grid.GetItemText(2, 2), pipes[6].code);
        // Column 9 shows A's own loss for its flow, length and ξ, to whole numbers.
        const double lossA = ComputePipeLoss(pipes[3].code, 100.5, 5.0, 1.5)->total;
        EXPECT_EQ(grid.GetItemText(3, 9), WriteNumber("%.0f", lossA));

        // The flows button recomputes the flows and the accumulated losses of the tree.
        UiTest::Click(d.GetDlgItem(IDC_SIZING_FLOWS));
        EXPECT_EQ(grid.GetItemText(3, 10), WriteNumber("%.0f", lossA)); // no pipe on the root yet
        EXPECT_TRUE(DialogShot::Render(d, PicturePath("dialog-310.png")));

        // A leaf deleted after the question.
        grid.SetSelectedRange(2, 0, 2, 10);
        // Answers the delete question that the Delete key raises for the selected row.
        ScriptedAnswers::AnswerBox(IDYES);
        MSG key{};
        key.hwnd = grid.GetSafeHwnd();
        key.message = WM_KEYDOWN;
        key.wParam = VK_DELETE;
        // PreTranslateMessage returns true when the dialog handled the key. B's row goes, and the
        // root's flow drops to A's 100.5.
        EXPECT_TRUE(dialog.PreTranslateMessage(&key));
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(grid.GetItemText(2, 1), "Větev A");
        EXPECT_EQ(grid.GetItemText(1, 5), WriteNumber("%.3f", 100.5));
        // OK saves the tree to the project's sheet.
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    CDimenzRozvodu dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The delete question is the only box of the run.
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_NE(ScriptedAnswers::ShownBoxes()[0].text.Find("Opravdu smazat položku"), -1);

    // Reopened: the tree numbered by rows, with its losses and ξ to three decimals.
    const auto rows = ReadSheet(m_project.Path(), "DimenzSegm$");
    // Two rows are saved, the root and A, and A now has 2 in Pořadí after B's removal.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(CellText(rows[1], "Pořadí"), "2");
    EXPECT_EQ(CellText(rows[1], "Vřazené odpory"), "1.500");
    EXPECT_EQ(CellText(rows[1], "Kód položky"), pipes[3].code);
    CDimenzRozvodu reader;
    EXPECT_EQ(reader.LoadSections(), 2);
    // Sections are looked up by their number, and A now has 2.
    const CDimenzUsek* leaf = reader.FirstRoot()->FindById(2);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->m_strDesignation, "Větev A");
    EXPECT_NEAR(leaf->m_dSectionLoss, ComputePipeLoss(pipes[3].code, 100.5, 5.0, 1.5)->total, 0.5);

    // "Zrušit" after changes leaves the sheet as it was.
    ScriptedAnswers::OnDialog(IDD_DIMENZ_ROZVODU, [](CDialog& d) {
        auto& dialog = static_cast<CDimenzRozvodu&>(d);
        // A section added and then cancelled must not reach the sheet.
        AnswerSection("Větev C", "10", "1", "0");
        Notify(dialog, GVN_RCLICK, 1);
        EXPECT_EQ(dialog.m_grid.GetRowCount(), 4);
        return IDCANCEL;
    });
    CDimenzRozvodu cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // Cancel leaves the saved rows exactly as they were.
    EXPECT_EQ(ReadSheet(m_project.Path(), "DimenzSegm$"), rows);
}

TEST_P(SizingDialogsTest, RowsThatCannotBePlacedAreNamed)
{
    // Level 4 follows level 2 with no level 3 between, so X has no parent to hang on. C at level 2
    // after it still joins the root.
    AppendRows(m_project.Path(), "DimenzSegm$",
               {{{"Hladina", "1"}, {"Označení", "A"}}, {{"Hladina", "2"}, {"Označení", "B"}},
                {{"Hladina", "4"}, {"Označení", "X"}}, {{"Hladina", "2"}, {"Označení", "C"}}});
    ScriptedAnswers::OnDialog(IDD_DIMENZ_ROZVODU, [](CDialog& d) {
        auto& dialog = static_cast<CDimenzRozvodu&>(d);
        // A, B and C are shown, and the one box names where the unplaced rows start.
        EXPECT_EQ(dialog.m_grid.GetRowCount(), 4);
        EXPECT_EQ(dialog.m_grid.GetItemText(3, 1), "C");
        return IDCANCEL;
    });
    CDimenzRozvodu dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_NE(ScriptedAnswers::ShownBoxes()[0].text.Find("od řádku 4"), -1);

    // A second root is not shown and would not be saved: its rows count as not read.
    ASSERT_EQ(EmptySheet(m_project.Path(), "DimenzSegm$"), 0);
    // A second level 1 row after the first root starts a tree that is not read.
    AppendRows(m_project.Path(), "DimenzSegm$",
               {{{"Hladina", "1"}, {"Označení", "A"}}, {{"Hladina", "2"}, {"Označení", "B"}},
                {{"Hladina", "1"}, {"Označení", "D"}}});
    CDimenzRozvodu reader;
    // Two sections are read, and firstUnreadRow 2 is D's place among the appended rows counted
    // from zero.
    EXPECT_EQ(reader.LoadSections(), 2);
    EXPECT_EQ(reader.m_loadResult.firstUnreadRow, 2);
}

TEST_P(SizingDialogsTest, SectionDataPicture)
{
    // Filled with sample values so that the picture shows a populated dialog.
    CSegment dialog;
    dialog.m_strSection = "3";
    dialog.m_strDesignation = "Stoupačka 1";
    dialog.m_dFlow = 245.5;
    dialog.m_dPipeLength = 12.0;
    dialog.m_dInsertedResistances = 4.5;
    ScriptedAnswers::OnDialog(IDD_SEGMENT, [](CDialog& d) {
        EXPECT_TRUE(DialogShot::Render(d, PicturePath("dialog-309.png")));
        return IDCANCEL;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_P(SizingDialogsTest, SectionsAreFoundByRowWhateverTheirNumbers)
{
    // Two sections with the number 2; the ends of the tree in their own colour.
    AppendRows(m_project.Path(), "DimenzSegm$",
               {{{"Pořadí", "1"}, {"Hladina", "1"}, {"Označení", "A"}},
                {{"Pořadí", "2"}, {"Hladina", "2"}, {"Označení", "B"}, {"Hmot_Průtok", "50"}},
                {{"Pořadí", "2"}, {"Hladina", "2"}, {"Označení", "C"}, {"Hmot_Průtok", "70"}}});
    const std::vector<PipeChoice> pipes = LoadDistributionPipes(AppSettings::Get().PathList);
    ScriptedAnswers::OnDialog(IDD_DIMENZ_ROZVODU, [&pipes](CDialog& d) {
        auto& dialog = static_cast<CDimenzRozvodu&>(d);
        CGridCtrl& grid = dialog.m_grid;
        // Row 1, the root with children, takes the inner section colour in column 10; row 3, a
        // section without children, takes the end section colour.
        EXPECT_EQ(grid.GetCell(1, 10)->GetBackClr(), COLORREF(0xF9FFFF));
        EXPECT_EQ(grid.GetCell(3, 10)->GetBackClr(), COLORREF(0x50FFC0));

        // Editing the second "2" changes C, not B.
        ScriptedAnswers::OnDialog(IDD_SEGMENT, [](CDialog& s) {
            EXPECT_EQ(Text(s, IDC_SEGMENT_DESIGNATION), "C");
            Type(s, IDC_SEGMENT_DESIGNATION, "C2");
            UiTest::Click(s.GetDlgItem(IDC_SEGMENT_OK));
            return IDCANCEL;
        });
        // A double click on row 3 opens the section dialog on C, the section of that row, although
        // B has the same number.
        Notify(dialog, GVN_DBLCLK, 3);
        EXPECT_EQ(grid.GetItemText(2, 1), "B");
        EXPECT_EQ(grid.GetItemText(3, 1), "C2");

        // A pipe for the second "2" goes to C.
        ScriptedAnswers::OnDialog(IDD_DIMENZ_TRUBEK, [](CDialog& p) {
            // Row 1 of the pipe grid is pipes[0], and it goes to row 3's section only.
            static_cast<CDimenzTrubek&>(p).m_grid.SetSelectedRange(1, 0, 1, 8);
            UiTest::Click(p.GetDlgItem(IDC_PIPES_CHOOSE));
            return IDCANCEL;
        });
        KeyMap::SetModifiers(Qt::ControlModifier);
        Notify(dialog, GVN_RCLICK, 3);
        KeyMap::SetModifiers(Qt::NoModifier);
        EXPECT_EQ(grid.GetItemText(2, 2), "");
        EXPECT_EQ(grid.GetItemText(3, 2), pipes[0].code);

        // Deleting the second "2" deletes C.
        grid.SetSelectedRange(3, 0, 3, 10);
        ScriptedAnswers::AnswerBox(IDYES);
        MSG key{};
        key.message = WM_KEYDOWN;
        key.wParam = VK_DELETE;
        // The Delete key removes the selected row's section, C, leaving the root and B.
        EXPECT_TRUE(dialog.PreTranslateMessage(&key));
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(grid.GetItemText(2, 1), "B");
        EXPECT_EQ(dialog.FirstRoot()->CountSections(), 2);
        return IDCANCEL;
    });
    CDimenzRozvodu dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Runs every test with '.' and with ','.
INSTANTIATE_TEST_SUITE_P(Locales, SizingDialogsTest, ::testing::Values('.', ','));
} // namespace
