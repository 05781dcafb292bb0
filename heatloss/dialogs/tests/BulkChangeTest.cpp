/*
 * Drives the bulk-change dialog CDataMeneni through scripted answers against a small input grid
 * and a project model loaded from the same sheet, then checks grid cells, model values and the
 * message boxes shown. SetUp fills the grid and model; Run opens the dialog modally, lets a test's
 * actions fill its controls, then clicks OK. The helpers pick combo entries by text and send the
 * selection-change notification, so the dialog reacts as it would to a user. Tests that loop over
 * cases call SetUp again for each case so each starts from fresh data. The RowLocator,
 * BulkCondition and BulkValueFits checks need no dialog.
 */
#include "heatloss/dialogs/CDataMeneni.h"

#include "InputDialogFixture.h"

#include "../../tests/TestProjects.h"
#include "common/AppSettings.h"
#include "heatloss/BulkChange.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/CDataGridCtrl.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "heatloss/dialogs/InputTreeWalk.h"
#include "platform/core/UserLocale.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogShot.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Reads every entry of the combo box with this id, in list order, so a test can compare the whole
// list or search it.
std::vector<std::string> Items(CDialog& d, int id)
{
    auto* list = static_cast<CComboBox*>(d.GetDlgItem(id));
    std::vector<std::string> items;
    CString text;
    for (int k = 0; k < list->GetCount(); ++k)
    {
        list->GetLBText(k, text);
        items.push_back(text.str());
    }
    return items;
}

// Selects the entry whose text equals text. With no match the selection stays as it was; with
// several matches the last one stays selected. SetCurSel raises no CBN_SELCHANGE, so the
// notification is sent by hand to run the dialog's handler, which fills or shows the dependent
// controls.
void Choose(CDialog& d, int id, const char* text)
{
    auto* list = static_cast<CComboBox*>(d.GetDlgItem(id));
    CString item;
    for (int k = 0; k < list->GetCount(); ++k)
    {
        list->GetLBText(k, item);
        if (item == text)
            list->SetCurSel(k);
    }
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
}

// The grid of the input table: the building; room "1" Pokoj (Ti 22, height 2600) with a wall
// (height 2600, U 0.3) and a window (height 2600); room "2" pokoj (Ti 18, height 2600) with a
// wall (U 0,3 with a decimal comma).
class BulkChangeTest : public InputDialogFixture
{
protected:
    // Mirrors the sheet into a grid with one fixed header row and one fixed '#' column, so sheet
    // row r is grid row r + 1 and sheet column c is grid column c + 1. Each call builds the grid
    // content and a new model again.
    void SetUp() override
    {
        InputDialogFixture::SetUp();
        UserLocale::SetCurrent(UserLocale::English());
        m_owner.CreateEx(0, nullptr, "input grid", WS_POPUP, CRect(0, 0, 440, 340), nullptr, 0);
        m_grid.Create(CRect(0, 0, 400, 300), &m_owner, 1358);
        SheetRows rows;
        // Room 2's wall has height 2500. It is therefore the one row that a change of old value
        // 2600 must leave alone.
        rows.Row({{InputSheet::Number, "1"}, {InputSheet::Name, "Pokoj"}, {InputSheet::Ti, "22"},
                  {InputSheet::Length, "5000"}, {InputSheet::Height, "2600"}})
            .Wall("SO", 4000, 2600, "35", "0.3")
            .Opening("OJ", 1500, 2600)
            .Row({{InputSheet::Number, "2"}, {InputSheet::Name, "pokoj"}, {InputSheet::Ti, "18"},
                  {InputSheet::Length, "5000"}, {InputSheet::Height, "2600"}})
            .Wall("SN", 4000, 2500, "5", "0,3");
        const auto& sheet = rows.Sheet();
        const int count = int(sheet.rows.size());
        m_grid.SetRowCount(count + 1);
        m_grid.SetColumnCount(InputSheet::ColumnCount + 1);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        m_grid.SetItemText(0, 0, "#");
        // One level per sheet row, stored as a BYTE, for the tree column set up below.
        std::vector<BYTE> levels;
        for (int c = 0; c < InputSheet::ColumnCount; ++c)
            m_grid.SetItemText(0, c + 1, InputSheet::ColumnName(InputSheet::Column(c)));
        for (int r = 0; r < count; ++r)
        {
            levels.push_back(BYTE(sheet.LevelOf(r)));
            for (int c = 0; c < InputSheet::ColumnCount; ++c)
                m_grid.SetItemText(r + 1, c + 1, sheet.rows[r][c]);
        }
        m_grid.m_TreeColumn.TreeSetup(&m_grid, 1, count, 1, levels.data(), TRUE, FALSE);
        m_model = std::make_unique<ProjectModel>();
        // The model comes from the same sheet, so grid cells and model values start equal. An
        // empty return means the load reported nothing.
        ASSERT_TRUE(LoadInputSheet(sheet, *m_model).IsEmpty());
    }
    // Returns DoModal's result. IDOK means the change was applied. When OK refuses the input and
    // shows a box, the dialog stays open and the scripted IDCANCEL comes back, as the refusing
    // cases expect.
    int Run(const std::function<void(CDialog&)>& actions)
    {
        CDataMeneni dialog;
        dialog.m_pGrid = &m_grid;
        dialog.m_pModel = m_model.get();
        ScriptedAnswers::OnDialog(IDD_DATA_MENENI, [&](CDialog& d) {
            actions(d);
            UiTest::Click(d.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        return int(dialog.DoModal());
    }
    // Adds 1 for the fixed '#' column. Rows count from the header, so grid row 2 is room 1 and row
    // 5 is room 2.
    std::string Cell(int row, InputSheet::Column column) const { return m_grid.GetItemText(row, column + 1).str(); }
    // Chooses the column first, so the dialog fills the old-value list before it is searched, then
    // the old value, then types the new value.
    static void Target(CDialog& d, InputSheet::Column column, const char* oldValue, const char* newValue)
    {
        Choose(d, IDC_BULK_COLUMN, InputSheet::ColumnName(column).GetString());
        Choose(d, IDC_BULK_OLD_VALUE, oldValue);
        d.SetDlgItemText(IDC_BULK_NEW_VALUE, newValue);
    }
    // k is the condition row, counted from 0. The operator is picked by index rather than by text,
    // and its change is sent by hand before the value list is searched.
    static void Condition(CDialog& d, int k, InputSheet::Column column, int op, const char* value)
    {
        Choose(d, IDC_BULK_COND_COLUMN1 + k, InputSheet::ColumnName(column).GetString());
        static_cast<CComboBox*>(d.GetDlgItem(1430 + k))->SetCurSel(op);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1430 + k, CBN_SELCHANGE), 0);
        Choose(d, IDC_BULK_COND_VALUE1 + k, value);
    }

    // Popup window that parents the grid control.
    CWnd m_owner;
    CDataGridCtrl m_grid;
    // The dialog gets only a raw pointer to this model, so the model must outlive Run.
    std::unique_ptr<ProjectModel> m_model;
};

// Blanks and no-break spaces between groups of three digits group them: the cells get the number
// without them.
TEST_F(BulkChangeTest, HeightInEveryRowKind)
{
    // Each spelling starts from a fresh grid and model through SetUp, so an earlier case's change
    // cannot leak into the next one.
    for (const char* typed : {"2700", "2 700", "2\u00A0700", " 2\u202F700 "})
    {
        SCOPED_TRACE(typed);
        SetUp();
        ASSERT_EQ(IDOK, Run([&](CDialog& d) { Target(d, InputSheet::Height, "2600", typed); }));
        // Old value 2600 matches room 1, its wall, its opening and room 2 (grid rows 2 to 5). Room
        // 2's wall holds 2500, so grid row 6 keeps it.
        for (int row : {2, 3, 4, 5})
            EXPECT_EQ("2700", Cell(row, InputSheet::Height)) << row;
        EXPECT_EQ("2500", Cell(6, InputSheet::Height));
        // The model changes too. Its indexes start at 1: rooms, then walls by room, then openings
        // by room and wall.
        EXPECT_EQ(2700, m_model->Rooms[1].height);
        EXPECT_EQ(2700, m_model->Walls.At(1, 1).height);
        EXPECT_EQ(2700, m_model->Openings.At(1, 1, 1).height);
        EXPECT_EQ(2700, m_model->Rooms[2].height);
        EXPECT_EQ(2500, m_model->Walls.At(2, 1).height);
    }
}

// The slots of rows asked one after another, down the table and back up: each as counted from
// the top (the building; room 1 with wall 1 of two openings and wall 2; room 2 with wall 1).
TEST(RowLocatorTest, GivesEachRowsSlotsWhateverWasAskedBefore)
{
    // Levels 0 and 1 lie above any room and give {0, 0, 0}; 2 is a room, 3 a wall and 4 an
    // opening. Rows 4 and 5 are the two openings of room 1's wall 1.
    const int levels[] = {0, 1, 2, 3, 4, 4, 3, 2, 3};
    const struct
    {
        int row;
        InputCursor expected;
    } asked[] = {{3, {1, 1, 0}}, {5, {1, 1, 2}}, {8, {2, 1, 0}}, {8, {2, 1, 0}}, {2, {1, 0, 0}},
                 {6, {1, 2, 0}}, {4, {1, 1, 1}}, {7, {2, 0, 0}}, {0, {0, 0, 0}}, {1, {0, 0, 0}}};
    // Rows are asked out of order, and row 8 twice, so no answer may depend on earlier queries.
    // For example, row 5 counts room 1, its wall 1 and that wall's second opening, giving {1, 1,
    // 2}.
    RowLocator locator([&levels](int row) { return levels[row]; });
    for (const auto& a : asked)
    {
        const InputCursor at = locator.At(a.row);
        EXPECT_EQ(at.room, a.expected.room) << a.row;
        EXPECT_EQ(at.wall, a.expected.wall) << a.row;
        EXPECT_EQ(at.opening, a.expected.opening) << a.row;
    }
}

// Each case changes height 2600 to 2700 under one condition and checks which room row changed. Ti
// >= 22 picks room 1 (Ti 22); Ti < 22 picks room 2 (Ti 18).
TEST_F(BulkChangeTest, Conditions)
{
    const struct
    {
        InputSheet::Column column;
        int op;
        const char* value;
        std::vector<int> changedRooms; // of room rows 2 and 5
    } cases[] = {
        {InputSheet::Ti, 3, "22", {2}},       // numeric ">="
        {InputSheet::Ti, 0, "22", {5}},       // numeric "<"
        {InputSheet::Name, 0, "Pokoj", {2}},  // a text: equal exactly ("pokoj" is not), the operator unused
    };
    for (const auto& c : cases)
    {
        SetUp();
        ASSERT_EQ(IDOK, Run([&](CDialog& d) {
            Target(d, InputSheet::Height, "2600", "2700");
            Condition(d, 0, c.column, c.op, c.value);
        }));
        for (int row : {2, 5})
        {
            const bool changed = std::find(c.changedRooms.begin(), c.changedRooms.end(), row) != c.changedRooms.end();
            EXPECT_EQ(changed ? "2700" : "2600", Cell(row, InputSheet::Height)) << c.value << " row " << row;
        }
    }
    // A decimal comma matches a decimal point, in any locale.
    BulkCondition comma{InputSheet::U + 1, 2, "0,3"};
    // The condition's column is given in grid numbering, hence the + 1. A value written with a
    // comma still counts as numeric.
    EXPECT_TRUE(comma.IsNumeric());
    EXPECT_TRUE(comma.Holds("0.3"));
    EXPECT_TRUE(comma.Holds("0,3"));
    EXPECT_FALSE(comma.Holds("0.35"));
    // A cell's digit grouping is read; a cell that is not wholly a number is never its leading digits.
    BulkCondition longer{InputSheet::Length + 1, 3, "4000"};
    EXPECT_TRUE(longer.Holds("5 000"));
    EXPECT_FALSE(longer.Holds("5000x"));
    EXPECT_FALSE(longer.Holds("4 5000"));
    // With operator 0, "<", the text 5000x must still fail: were it read as 0, then 0 < 4000 would
    // hold.
    EXPECT_FALSE(BulkCondition({InputSheet::Length + 1, 0, "4000"}).Holds("5000x"));
}

TEST_F(BulkChangeTest, ListsAndTheThirdConditionRow)
{
    // The result is not checked. Only the lists and the visibility of controls are asserted, and
    // the last step leaves OK with no column and no new value.
    Run([](CDialog& d) {
        const auto columns = Items(d, IDC_BULK_COLUMN);
        EXPECT_EQ(std::find(columns.begin(), columns.end(), "Format"), columns.end());
        EXPECT_EQ(std::find(columns.begin(), columns.end(), InputSheet::ColumnName(InputSheet::Number).str()),
                  columns.end());
        EXPECT_FALSE(d.GetDlgItem(IDC_BULK_COND_COLUMN1)->IsWindowVisible());
        Choose(d, IDC_BULK_COLUMN, "Výška");
        EXPECT_TRUE(d.GetDlgItem(IDC_BULK_COND_COLUMN1)->IsWindowVisible());
        const auto conditionColumns = Items(d, IDC_BULK_COND_COLUMN1);
        EXPECT_NE(std::find(conditionColumns.begin(), conditionColumns.end(),
                            InputSheet::ColumnName(InputSheet::Number).str()),
                  conditionColumns.end());
        Choose(d, IDC_BULK_COND_COLUMN1, "NázevM");
        // The expected order ignores case: objekt comes before OJ, and OJ before Pokoj.
        EXPECT_EQ((std::vector<std::string>{"objekt", "OJ", "Pokoj", "SN", "SO"}), Items(d, IDC_BULK_COND_VALUE1))
            << "names differing in case once, empty cells never";
        // Each further condition row shows only once the row before it is filled. The third row
        // stays hidden after the first condition and appears after the second.
        EXPECT_FALSE(d.GetDlgItem(IDC_BULK_COND_COLUMN3)->IsWindowVisible());
        Condition(d, 0, InputSheet::Name, 2, "Pokoj");
        EXPECT_TRUE(d.GetDlgItem(1428)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_BULK_COND_COLUMN3)->IsWindowVisible());
        Condition(d, 1, InputSheet::Ti, 3, "22");
        EXPECT_TRUE(d.GetDlgItem(IDC_BULK_COND_COLUMN3)->IsWindowVisible());
        d.SetDlgItemText(IDC_BULK_NEW_VALUE, "");
        static_cast<CComboBox*>(d.GetDlgItem(IDC_BULK_COLUMN))->SetCurSel(-1); // OK does nothing
    });
}

TEST_F(BulkChangeTest, ValuesThatDoNotFitChangeNothing)
{
    const struct
    {
        InputSheet::Column column;
        const char* oldValue;
        const char* newValue;
        bool fits;
    } cases[] = {
        {InputSheet::Height, "2600", "27a", false},
        {InputSheet::Name, "SO", "SOXX", false},      {InputSheet::Name, "Pokoj", "Obývací pokoj", true},
        {InputSheet::U, "0.3", "0,45", true},         {InputSheet::U, "0.3", "x", false},
        {InputSheet::Orientation, "", "", true},
        {InputSheet::Ti, "22", "", false},            {InputSheet::Ti, "22", "0x10", false},
        {InputSheet::Ti, "22", "2 0 °C", false},      {InputSheet::Name, "Pokoj", "Pokoj 2", true},
        // Blanks that do not group three digits.
        {InputSheet::Ti, "22", "4 5", false},         {InputSheet::Ti, "22", "-1 5", false},
        {InputSheet::Height, "2600", "2 7000", false},
    };
    for (const auto& c : cases)
    {
        // The orientation case has no old value to choose in the grid, so it is checked with
        // BulkValueFits after the loop.
        if (!*c.oldValue)
            continue;
        SetUp();
        const int result = Run([&](CDialog& d) { Target(d, c.column, c.oldValue, c.newValue); });
        EXPECT_EQ(c.fits ? IDOK : IDCANCEL, result) << c.newValue;
        if (!c.fits)
        {
            // A refused value shows exactly one box, which quotes the typed text and names the
            // column.
            ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size()) << c.newValue;
            EXPECT_EQ(CString("Hodnota „") + c.newValue + "“ se do sloupce " + InputSheet::ColumnName(c.column) +
                          " nehodí !!",
                      ScriptedAnswers::ShownBoxes()[0].text);
        }
    }
    // Fit is judged for the level passed, here 2: a short orientation such as SV fits, while a
    // long phrase does not.
    EXPECT_TRUE(BulkValueFits(InputSheet::ColumnName(InputSheet::Orientation), 2, "SV"));
    EXPECT_FALSE(BulkValueFits(InputSheet::ColumnName(InputSheet::Orientation), 2, "severovýchodní strana"));
}

// A number that no building has is refused before any row changes, with a box that names the
// field of the first row it would go into and the field's range; a fraction within the range of
// a field of whole numbers with a box that says the field takes whole numbers only.
TEST_F(BulkChangeTest, NumbersOutOfRangeOrNotWholeChangeNothing)
{
    const struct
    {
        InputSheet::Column column;
        const char* oldValue;
        const char* newValue;
        const char* message; // empty: taken
    } cases[] = {
        {InputSheet::Height, "2600", "-2600", "Výška místnosti [mm] = -2600 je mimo rozsah 1 až 100000 !!"},
        {InputSheet::Height, "2600", "200000", "Výška místnosti [mm] = 200000 je mimo rozsah 1 až 100000 !!"},
        {InputSheet::Ti, "22", "-300", "Teplota Ti [°C] = -300 je mimo rozsah -50 až 100 !!"},
        {InputSheet::U, "0.3", "-0.3", "U stěny [W.m-2.K-1] = -0.3 je mimo rozsah 0.001 až 20 !!"},
        {InputSheet::U, "0.3", "0", "U stěny [W.m-2.K-1] = 0 je mimo rozsah 0.001 až 20 !!"},
        {InputSheet::TemperatureDifference, "35", "200", "Rozdíl teplot [K] = 200 je mimo rozsah -160 až 160 !!"},
        {InputSheet::TemperatureDifference, "35", "-4", ""}, // toward a warmer room
        {InputSheet::Ti, "22", "-50", ""},
        {InputSheet::Ti, "22", "5 000", "Teplota Ti [°C] = 5000 je mimo rozsah -50 až 100 !!"},
        {InputSheet::Ti, "22", "-1 500", "Teplota Ti [°C] = -1500 je mimo rozsah -50 až 100 !!"},
        {InputSheet::Ti, "22", "20,7", "Teplota Ti [°C] = 20,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {InputSheet::Height, "2600", "2,7", "Výška místnosti [mm] = 2,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {InputSheet::Height, "2600", "2 600,5", "Výška místnosti [mm] = 2 600,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
    };
    for (const auto& c : cases)
    {
        SetUp();
        // Room 1's cell in this column before the change, compared again after a refusal.
        const std::string before = Cell(2, c.column);
        const int result = Run([&](CDialog& d) { Target(d, c.column, c.oldValue, c.newValue); });
        SCOPED_TRACE(c.newValue);
        // A taken value shows no box and returns IDOK; nothing more is checked for it.
        if (!*c.message)
        {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
            continue;
        }
        // A refusal must leave row 2's cell unchanged. It must also keep the loaded model values:
        // room 1's height 2600 and Ti 22, and its wall's U 0.3 and difference 35.
        EXPECT_EQ(IDCANCEL, result);
        ASSERT_EQ(1u, ScriptedAnswers::ShownBoxes().size());
        // Out-of-range boxes show a grouped number without its blanks ("5 000" as 5000). A
        // not-whole box repeats the typed text as it stands ("2 600,5").
        EXPECT_EQ(c.message, ScriptedAnswers::ShownBoxes()[0].text);
        EXPECT_EQ("kalvenrod - upozornění", ScriptedAnswers::ShownBoxes()[0].caption);
        EXPECT_EQ(before, Cell(2, c.column));
        EXPECT_EQ(2600, m_model->Rooms[1].height);
        EXPECT_EQ(22, m_model->Rooms[1].Ti);
        EXPECT_DOUBLE_EQ(0.3, m_model->Walls.At(1, 1).U);
        EXPECT_EQ(35, m_model->Walls.At(1, 1).temperatureDifference);
    }
}

// A picture for a person to look at: build/tests/heatloss-input-dialogs/dialog-286.png.
TEST_F(BulkChangeTest, Picture)
{
    // The image goes to a tests folder beside the build's binary directory, created first if it is
    // missing. The dialog gets only the grid, no model.
    const std::string folder = std::string(KALVENROD_BIN_DIR) + "/../tests/heatloss-input-dialogs";
    QDir().mkpath(QString::fromStdString(folder));
    CDataMeneni dialog;
    dialog.m_pGrid = &m_grid;
    EXPECT_TRUE(DialogShot::Render(dialog, folder + "/dialog-286.png"));
}
} // namespace
