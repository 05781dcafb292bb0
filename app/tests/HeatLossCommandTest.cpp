// The command "Výpočet tepelných ztrát" (32773) on the program's project model, off screen.
#include "DialogHand.h"
#include "MekrFixture.h"
#include "XlrdSheet.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "heatloss/InputSheet.h"
#include "heatloss/ProjectModel.h"
#include "heatloss/dialogs/CDataGridDialog.h"
#include "heatloss/dialogs/CWall_K.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "heatloss/InputSheetLoader.h"
#include "platform/ui/CComboBox.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "datalib/CData.h"
#include "platform/ui/CDialog.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/Workbook.h"
#include "platform/dao/WorkbookFile.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QFile>

#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include <utility>

namespace
{

using Cells = std::vector<std::pair<InputSheet::Column, const char*>>;

// Fixture shared by every test here: it starts the application, resets the singleton project model
// with a fixed header and switches the room check on. Each test then writes a project workbook
// with WriteProject, scripts the dialogs and boxes it expects through ScriptedAnswers, and runs
// menu commands through Command.
class HeatLossCommandTest : public MekrFixture
{
protected:
    void SetUp() override
    {
        MekrFixture::SetUp();
        // If the application does not start, the fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(Start());
        ProjectModel& model = ProjectModel::Instance();
        model.Reset("");
        // With the rooms' Ti of 20 °C, Te = -15 gives 20 − (−15) = 35 K, the temperature
        // difference that OuterWall stores. It also makes a room at Ti = -20 colder than outside.
        model.Header.Te = -15;
        model.Header.B = 6;
        model.Header.buildingType = 1;
        // On by default. Tests that need it off set it themselves, and TearDown puts it back to 0.
        AppSettings::Get().CheckRooms = 1;
    }

    void TearDown() override
    {
        AppSettings::Get().CheckRooms = 0;
        // The results mark the project changed; the test's project is not saved.
        AppSettings::Get().Modified.fill(0);
        // The model is a singleton, so rooms and results would otherwise carry over into the next
        // test. It is cleared before the base fixture tears the application down.
        ProjectModel::Instance().Reset("");
        MekrFixture::TearDown();
    }

    // The project's working copy with the sheet "SeznamV" holding the building row and these
    // rows; the project path names it.
    void WriteProject(const std::vector<Cells>& rows, const char* sheetName = "SeznamV", bool fromTemplate = false,
                      int leftOut = -1)
    {
        // Without a template the workbook gets a "DataAkce" sheet holding only "PROG_VER" in its
        // first cell, ahead of the input sheet.
        workbook::Workbook book;
        if (fromTemplate)
        {
            book = workbook::ReadWorkbook(std::string(KALVENROD_BIN_DIR) + "/MekrOrig.xls");
            // The loop runs backwards so that removing a sheet does not shift the indices still to
            // be visited. Any template sheet with the requested name is dropped, and the fresh one
            // below replaces it.
            for (int i = book.SheetCount() - 1; i >= 0; --i)
                if (book.Sheet(i).Name() == sheetName)
                    book.RemoveSheet(i);
        }
        else
            book.AddSheet("DataAkce").SetText(0, 0, "PROG_VER");
        // The new sheet is added after every other sheet of the book.
        workbook::Worksheet& sheet = book.AddSheet(sheetName);
        // The sheet's columns, one of them left out when a test says so.
        auto at = [leftOut](int column) { return leftOut >= 0 && column > leftOut ? column - 1 : column; };
        // Row 0 holds the column headings that the loader matches by name.
        for (int column = 0; column < InputSheet::ColumnCount; ++column)
            if (column != leftOut)
                sheet.SetText(0, at(column), InputSheet::ColumnName(InputSheet::Column(column)).str());
        // Row 1 is the building row, which carries only its name.
        sheet.SetText(1, InputSheet::Name, "objekt");
        // Data rows start below the building row, in the order given, so a wall or opening belongs
        // to the room row above it.
        int row = 2;
        for (const Cells& cells : rows)
        {
            for (const auto& [column, text] : cells)
                if (column != leftOut)
                    sheet.SetText(row, at(column), text);
            ++row;
        }
        // Every call writes the same file, so each call replaces the previous working copy.
        const std::string path = FolderPath("data") + "/Projekt.XLS";
        workbook::WriteWorkbook(book, path);
        // The commands find the project through this path, so it must be set before Command runs.
        AppSettings::Get().CurrentProjectPath() = path.c_str();
    }

    // Entries sit at fixed positions that the tests index directly: 0 number, 1 name, 2 Ti, 3
    // length, 4 width, 5 height. 5000 × 4000 × 2500 mm gives the 50 m³ volume checked later.
    static Cells Room()
    {
        return {{InputSheet::Number, "1.01"}, {InputSheet::Name, "Pokoj"},   {InputSheet::Ti, "20"},
                {InputSheet::Length, "5000"}, {InputSheet::Width, "4000"},   {InputSheet::Height, "2500"},
                {InputSheet::Count, "1"},     {InputSheet::AirExchange, "10"}, {InputSheet::Orientation, "S"}};
    }
    // Position 3 is the temperature difference, which Wall() and other tests overwrite. The wall
    // is 5000 × 2500 mm = 12.5 m². U uses a decimal comma.
    static Cells OuterWall()
    {
        return {{InputSheet::Name, "SO "},
                {InputSheet::Width, "5000"},
                {InputSheet::Height, "2500"},
                {InputSheet::TemperatureDifference, "35"},
                {InputSheet::U, "0,3"},
                {InputSheet::JointLength, "1"}};
    }
    static Cells Window()
    {
        return {{InputSheet::Name, "OJ "}, {InputSheet::Width, "1500"}, {InputSheet::Height, "1500"},
                {InputSheet::Count, "2"},  {InputSheet::U, "1.2"},      {InputSheet::I, "1,4"},
                {InputSheet::JointLength, "6000"}};
    }

    // Message boxes recorded since the last ForgetShown. Tests call ForgetShown just before a
    // command, so the boxes counted belong to that command only.
    const std::vector<MessageBoxRequest>& Boxes() const { return ScriptedAnswers::ShownBoxes(); }

    // Double-clicks a room row of the input table; edit acts in the room dialog that opens.
    static void EditRoomRow(CDataGridDialog& d, int row, const std::function<void(CDialog&)>& edit)
    {
        // The handler is registered before the click so that it is waiting when the row opens the
        // room dialog.
        ScriptedAnswers::OnDialog(IDD_ROOM, [&](CDialog& r) {
            edit(r);
            return IDCANCEL;
        });
        // false makes it a double click on an existing row. true, used elsewhere, is the right
        // click that adds a row below.
        DialogHand::ClickRow(d, row, false);
    }
};

// Command 32771: the input table with its hint in the status bar; a confirmed table marks the
// project as changed, a cancelled one does not.
TEST_F(HeatLossCommandTest, InputDataRunsTheInputTableWithItsHint)
{
    WriteProject({Room(), OuterWall()});
    // Cancel runs first and OK second, so the changed flag set by OK cannot mask the cancelled
    // run.
    for (int button : {IDCANCEL, IDOK})
    {
        // Cleared on each pass so that each button's effect on the flag is seen alone.
        AppSettings::Get().Modified[AppSettings::InputData] = 0;
        CString hint;
        int rows = 0;
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& d) {
            // The hint is read while the table is still open; once it closes, the pane shows its
            // idle text again.
            hint = m_frame->m_wndStatusBar.GetPaneText(0);
            rows = static_cast<CDataGridDialog&>(d).m_Grid.GetRowCount();
            UiTest::Click(d.GetDlgItem(button));
            return IDCANCEL;
        });
        Command(ID_INPUT_DATA);
        EXPECT_EQ(hint.Left(12), "Ldvojklik=AK");
        EXPECT_EQ(rows, 4) << "heading, building, room, wall";
        EXPECT_EQ(AppSettings::Get().Modified[AppSettings::InputData], button == IDOK ? 1 : 0);
        EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), "Připraven");
    }
    // The count includes the building, so one building row plus one room gives 2.
    EXPECT_EQ(ProjectModel::Instance().Rooms.count, 2);
}

TEST_F(HeatLossCommandTest, AnInputSheetThatDoesNotOpenEndsTheCommandWithItsMessage)
{
    ProjectModel& model = ProjectModel::Instance();
    model.Totals.total = 1234.0; // a calculation would set the totals anew
    // No file was ever written at this path, so opening it fails.
    AppSettings::Get().CurrentProjectPath() = (FolderPath("data") + "/Chybi.XLS").c_str();
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    ASSERT_EQ(1u, Boxes().size());
    // The message ends with the full project path.
    EXPECT_EQ("Problémy při práci se souborem " + AppSettings::Get().CurrentProjectPath(), Boxes()[0].text);
    EXPECT_EQ("kalvenrod - chyba", Boxes()[0].caption);
    EXPECT_EQ(UINT(MB_ICONSTOP), Boxes()[0].Icon());
    EXPECT_EQ(1234.0, model.Totals.total);

    // The input is written under another sheet name, so the lookup of "SeznamV" fails even though
    // the file opens.
    WriteProject({Room(), OuterWall()}, "Jiny");
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("Problémy při práci v tabulce SeznamV$", Boxes()[0].text);
    EXPECT_EQ(1234.0, model.Totals.total);

    // More rooms than the model holds: refused, the model as it was.
    std::vector<Cells> rooms(99, Room());
    // 99 room rows exceed the model's capacity.
    WriteProject(rooms);
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    ASSERT_EQ(1u, Boxes().size());
    // Find returning 0 means the message starts with this text.
    EXPECT_EQ(0, Boxes()[0].text.Find("Vstupní data obsahují více místností"));
    // Still the one row left by the reset in SetUp.
    EXPECT_EQ(1, model.Rooms.count);
    EXPECT_EQ(1234.0, model.Totals.total);
}

TEST_F(HeatLossCommandTest, NoRoomsWithTheRoomCheckOn)
{
    ProjectModel& model = ProjectModel::Instance();
    model.AddRoom(); // an earlier project's room, which the loading drops
    // Only the heading and the building row are written.
    WriteProject({});
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("Není zadána žádná místnost", Boxes()[0].text);
    EXPECT_EQ("kalvenrod - chyba", Boxes()[0].caption);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), Boxes()[0].Icon());
    // Only the building remains.
    EXPECT_EQ(1, model.Rooms.count);
}

TEST_F(HeatLossCommandTest, TwoRunsGiveTheSameResults)
{
    WriteProject({Room(), OuterWall(), Window()});
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(Boxes().empty());
    ProjectModel& model = ProjectModel::Instance();
    ASSERT_EQ(2, model.Rooms.count);
    // Index 0 is the building, so room 1 of the sheet is Results[1]. The copy keeps the first
    // run's values after the second run overwrites them.
    const HeatLossResults::Room first = model.Results[1];
    const double firstTotal = model.Totals.total;
    // Room 1 of the hand-worked project without its inner wall: Q_trans = 273 W,
    // Qp = (0 + 0.1 + 273 / (85 × 35) × 0.15 + 1) × 273, Qv = 229.32 W.
    EXPECT_NEAR((0.1 + 273.0 / (85.0 * 35.0) * 0.15 + 1.0) * 273.0, first.transmission, 1e-9);
    EXPECT_NEAR(229.32, first.ventilation, 1e-9);

    // Setting the length to 1 mm would change the volume and the losses if the second run reused
    // the model instead of reloading it.
    model.Rooms[1].length = 1; // changed in memory only: the next run reloads the sheet
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(Boxes().empty());
    // Exact equality, not EXPECT_NEAR: any state left over from the first run would show up here.
    EXPECT_EQ(first.total, model.Results[1].total);
    EXPECT_EQ(first.transmission, model.Results[1].transmission);
    EXPECT_EQ(firstTotal, model.Totals.total);
}

TEST_F(HeatLossCommandTest, CheckSwitchesAndRoundingComeFromTheSettings)
{
    // An opening of width 0 with no joint length, which is caught only while the opening check is
    // on.
    WriteProject({Room(), OuterWall(), {{InputSheet::Name, "OJ "}, {InputSheet::Width, "0"}, {InputSheet::Height, "1500"},
                                        {InputSheet::Count, "1"}, {InputSheet::U, "1.2"}, {InputSheet::I, "1,4"}}});
    AppSettings::Get().CheckOpenings = 1;
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    // The setting is switched off before the assertions, so a failing ASSERT cannot leave it on
    // for later tests.
    AppSettings::Get().CheckOpenings = 0;
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("Není zadána délka otvoru <1> ve stěně <1> v místnosti <1> !!", Boxes()[0].text);
    // Icon 0: this message is shown without an icon, unlike the stop and exclamation boxes
    // elsewhere.
    EXPECT_EQ(0u, Boxes()[0].Icon());

    AppSettings::Get().RoundRoomLoss = 1;
    ScriptedAnswers::ForgetShown();
    // Called directly instead of through the command. With the opening check off, the zero-width
    // opening passes and the call returns 1.
    EXPECT_EQ(1, m_frame->CalculateHeatLosses());
    AppSettings::Get().RoundRoomLoss = 0;
    EXPECT_TRUE(Boxes().empty());
    // With rounding on, the room's total is a whole multiple of 10 W.
    EXPECT_EQ(0.0, std::fmod(ProjectModel::Instance().Results[1].total, 10.0));
}

// The whole road: the command computes, the results list the room, "Uložit" writes them.
TEST_F(HeatLossCommandTest, ResultsFollowTheCalculationAndSaveTheRooms)
{
    // The workbook is built from the template, which supplies the sheets that the results save
    // writes into; only its "SeznamV" is replaced.
    WriteProject({Room(), OuterWall(), Window()}, "SeznamV", true);
    ScriptedAnswers::ForgetShown();
    CString shownLoss;
    // The handler reads the shown loss, then presses "Uložit" through a WM_COMMAND instead of a
    // click.
    ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [&](CDialog& d) {
        d.GetDlgItemText(IDC_RESULTS_LOSS, shownLoss);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULTS_SAVE, BN_CLICKED), 0);
        return 99;
    });
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(Boxes().empty());
    // Exactly one dialog opened during the command, and it was the results.
    EXPECT_EQ(ScriptedAnswers::ShownDialogs(), std::vector<UINT>{IDD_VYSLEDKY});
    CString expected;
    // "%8.1f" pads to eight characters with one decimal, so a total of 533.04 is shown as "
    // 533.0".
    expected.Format("%8.1f", ProjectModel::Instance().Totals.total);
    EXPECT_EQ(shownLoss, expected);

    CData data;
    // Opens the working copy as an Excel 8.0 source to read back what the save wrote.
    ASSERT_TRUE(data.Open(AppSettings::Get().CurrentProjectPath(), "Excel 8.0", 0, 0));
    ASSERT_TRUE(data.OpenTable("SeznamM$", "", 0));
    // Two records: the building first, then the one room.
    ASSERT_EQ(data.m_nRecordCount, 2);
    CString text;
    data.GetStringValue("NázevM", text, 0, -1, 0);
    EXPECT_EQ(text, "objekt");
    data.GetStringValue("NázevM", text, 1, -1, 0);
    EXPECT_EQ(text, "Pokoj");
    data.GetStringValue("TYP_ZAZNAMU", text, 1, -1, 0);
    EXPECT_EQ(text, "2");
    expected.Format("%8.1f", ProjectModel::Instance().Results[1].total);
    data.GetStringValue("ZtrátaM", text, 1, -1, 0);
    EXPECT_EQ(text, expected);
    // Band (2200 − 100) × (5000 − 2 × 100) less two windows (1500 + 2 × 200) × (2200 − 900 + 200).
    data.GetStringValue("Pl_Dispon", text, 1, -1, 0);
    // 2100 × 4800 mm = 10.08 m² for the band. Each window is 1900 × 1500 mm = 2.85 m², so two make
    // 5.7 m². That leaves 4.38 m², printed with two decimals.
    expected.Format("%.2f", 10.08 - 5.7);
    EXPECT_EQ(text, expected);
}

// Values that no building has, stored in the input sheet, and texts that are not wholly a number
// of their field (never read as their leading digits): the command refuses the sheet with the
// message of the room, wall or opening, whatever the checks, and computes nothing. Digit
// grouping is read as the dialogs read it: a "Délka" of "5 000" is 5 m.
TEST_F(HeatLossCommandTest, ValuesNoBuildingHasAreRefusedWhateverTheChecks)
{
    // With the room check off, any refusal here comes from the value checks themselves.
    AppSettings::Get().CheckRooms = 0;
    // Takes the cells by value and replaces the text of the given column. If the column is absent,
    // the copy comes back unchanged.
    auto with = [](Cells cells, InputSheet::Column column, const char* text)
    {
        for (auto& [at, value] : cells)
            if (at == column)
                value = text;
        return cells;
    };
    const struct
    {
        std::vector<Cells> rows;
        // A null message means the row is accepted and the results must open.
        const char* message; // its start
    } cases[] = {
        {{with(Room(), InputSheet::Length, "-4000"), OuterWall()},
         "Místnost <1>: Délka místnosti [mm] = -4000 je mimo rozsah 1 až 500000 !!"},
        {{with(Room(), InputSheet::Ti, "-300"), OuterWall()},
         "Místnost <1>: Teplota Ti [°C] = -300 je mimo rozsah -50 až 100 !!"},
        {{with(Room(), InputSheet::AirExchange, "1000000000"), OuterWall()},
         "Místnost <1>: Výměna vzduchu [m3/h] = 1000000000 je mimo rozsah 0 až 10000000 !!"},
        {{Room(), with(OuterWall(), InputSheet::U, "1e999")},
         "Stěna <1> v místnosti <1>: U stěny [W.m-2.K-1] = 1e999 je mimo rozsah "},
        {{Room(), with(OuterWall(), InputSheet::U, "1.#INF")},
         "Stěna <1> v místnosti <1>: U stěny [W.m-2.K-1] = 1.#INF není číslo"},
        {{Room(), OuterWall(), Window(), with(Window(), InputSheet::Count, "-2")},
         "Otvor <2> ve stěně <1> v místnosti <1>: Počet otvorů [-] = -2 je mimo rozsah 1 až 1000 !!"},
        {{with(Room(), InputSheet::Length, "5 000x"), OuterWall()},
         "Místnost <1>: Délka místnosti [mm] = 5 000x není číslo !!"},
        {{with(Room(), InputSheet::Ti, "4 5"), OuterWall()},
         "Místnost <1>: Teplota Ti [°C] = 4 5 není číslo !!"},
        {{with(Room(), InputSheet::Ti, "20,7"), OuterWall()}, "Místnost <1>: Teplota Ti [°C] = 20,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {{with(Room(), InputSheet::Length, "4567.50"), OuterWall()},
         "Místnost <1>: Délka místnosti [mm] = 4567.50 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {{Room(), with(OuterWall(), InputSheet::TemperatureDifference, "3 5")},
         "Stěna <1> v místnosti <1>: Rozdíl teplot [K] = 3 5 není číslo !!"},
        {{with(Room(), InputSheet::Length, "5 000"), OuterWall()}, nullptr},
        {{with(with(Room(), InputSheet::Length, "5\u00A0000"), InputSheet::AirExchange, "1 0"), OuterWall()},
         "Místnost <1>: Výměna vzduchu [m3/h] = 1 0 není číslo !!"},
    };
    ProjectModel& model = ProjectModel::Instance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message ? c.message : "taken");
        WriteProject(c.rows);
        model.Totals.total = 1234.0;
        ScriptedAnswers::ForgetShown();
        // The results dialog is answered with IDOK so that an accepted case does not wait on it.
        ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [](CDialog&) { return IDOK; });
        Command(ID_HEAT_LOSS);
        if (!c.message)
        {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(ScriptedAnswers::ShownDialogs(), std::vector<UINT>{IDD_VYSLEDKY});
            // The "5 000" length is read as 5000 mm, giving 5 × 4 × 2.5 = 50 m³.
            EXPECT_DOUBLE_EQ(50.0, model.Results[1].volume) << "5 m × 4 m × 2,5 m";
            continue;
        }
        ASSERT_EQ(1u, Boxes().size());
        // On failure the whole message is printed, since only its start is compared.
        EXPECT_EQ(0, Boxes()[0].text.Find(c.message)) << Boxes()[0].text.str();
        EXPECT_EQ("kalvenrod - chyba", Boxes()[0].caption);
        EXPECT_TRUE(ScriptedAnswers::ShownDialogs().empty()) << "no results";
        // A refusal leaves the totals of the previous calculation untouched.
        EXPECT_EQ(1234.0, model.Totals.total);
    }
}

// A sheet without a column that the calculation reads is refused naming the column: without U,
// i or the joint length it would be computed with 0 (229 W instead of 533 W).
TEST_F(HeatLossCommandTest, ASheetWithoutAColumnTheCalculationReadsIsRefused)
{
    ProjectModel& model = ProjectModel::Instance();
    // Ti is included alongside the three wall and opening columns: a sheet without it is refused
    // the same way.
    for (InputSheet::Column column : {InputSheet::U, InputSheet::I, InputSheet::JointLength, InputSheet::Ti})
    {
        SCOPED_TRACE(InputSheet::ColumnName(column).str());
        // The column is left out of the sheet entirely, heading included, so the remaining columns
        // close up.
        WriteProject({Room(), OuterWall(), Window()}, "SeznamV", false, column);
        model.Totals.total = 1234.0;
        ScriptedAnswers::ForgetShown();
        Command(ID_HEAT_LOSS);
        ASSERT_EQ(1u, Boxes().size());
        EXPECT_EQ("V tabulce SeznamV$ chybí sloupec " + InputSheet::ColumnName(column) +
                      ", bez něhož nelze tepelné ztráty spočítat !!",
                  Boxes()[0].text);
        EXPECT_TRUE(ScriptedAnswers::ShownDialogs().empty());
        EXPECT_EQ(1234.0, model.Totals.total);
        // A refused sheet is not loaded into the model.
        EXPECT_EQ(1, model.Rooms.count);
    }
    // The same rows with every column present, to show the rows themselves compute.
    WriteProject({Room(), OuterWall(), Window()});
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NEAR(533.0, model.Results[1].total, 1.0);
}

// Rooms colder than outside and openings larger than their wall: told once each, the results
// shown all the same.
TEST_F(HeatLossCommandTest, LikelyMistakesAreToldOnceAndTheResultsShown)
{
    Cells cold = Room();
    // Ti of -20 °C is below Te of -15 °C set in SetUp.
    cold[2].second = "-20";
    // The second room needs its own number and name, because rooms are told apart by their
    // numbers.
    Cells second = cold;
    second[0].second = "1.02";
    second[1].second = "Sklep";
    Cells crowded = Window();
    // 6 × 2.25 m² = 13.5 m², more than the wall's 12.5 m².
    crowded[3].second = "6"; // 6 × 2.25 m² in 12.5 m²
    WriteProject({cold, OuterWall(), crowded, second, OuterWall(), crowded});
    ScriptedAnswers::ForgetShown();
    ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [](CDialog&) { return IDOK; });
    Command(ID_HEAT_LOSS);
    // One box per kind of mistake, each listing both rooms, instead of one box per room.
    ASSERT_EQ(2u, Boxes().size());
    EXPECT_EQ("Vnitřní teplota Ti je nižší než venkovní teplota Te v místnostech <1>, <2>: jejich ztráta vychází "
              "záporná !!",
              Boxes()[0].text);
    EXPECT_EQ("Plocha otvorů je větší než plocha stěny: stěna <1> v místnosti <1>, stěna <1> v místnosti <2> !!",
              Boxes()[1].text);
    for (const MessageBoxRequest& box : Boxes())
    {
        EXPECT_EQ("kalvenrod - upozornění", box.caption);
        EXPECT_EQ(UINT(MB_ICONEXCLAMATION), box.Icon());
    }
    // The warnings do not stop the results from opening.
    EXPECT_EQ(ScriptedAnswers::ShownDialogs(), std::vector<UINT>{IDD_VYSLEDKY});
}

// A value out of range stored in the sheet is shown when the input table opens, put right in the
// room dialog and stored; the calculation then runs on the stored sheet.
TEST_F(HeatLossCommandTest, AValueOutOfRangeIsPutRightInTheInputTable)
{
    Cells room = Room();
    // Position 3 is the room's length.
    room[3].second = "-4000";
    WriteProject({room, OuterWall(), Window()});
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    // The calculation refuses the sheet with the out-of-range message.
    ASSERT_EQ(1u, Boxes().size());

    int rows = 0;
    CString shownLength;
    ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
        auto& d = static_cast<CDataGridDialog&>(dialog);
        // Five rows: heading, building, room, wall and window.
        rows = d.m_Grid.GetRowCount();
        EditRoomRow(d, 2, [&](CDialog& r) {
            r.GetDlgItemText(IDC_ROOM_LENGTH, shownLength);
            UiTest::Click(r.GetDlgItem(IDC_ROOM_OK)); // refused: the length is out of range
            r.SetDlgItemText(IDC_ROOM_LENGTH, "4000");
            UiTest::Click(r.GetDlgItem(IDC_ROOM_OK));
        });
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    ScriptedAnswers::ForgetShown();
    Command(ID_INPUT_DATA);
    // The first box comes when the table opens and carries the room prefix. The second comes from
    // the room dialog's refused OK and has no prefix.
    ASSERT_EQ(2u, Boxes().size());
    EXPECT_EQ("Místnost <1>: Délka místnosti [mm] = -4000 je mimo rozsah 1 až 500000 !!", Boxes()[0].text);
    EXPECT_EQ("Délka místnosti [mm] = -4000 je mimo rozsah 1 až 500000 !!", Boxes()[1].text);
    EXPECT_EQ(5, rows);
    EXPECT_EQ("-4000", shownLength);

    // A fresh model loaded straight from the file, so the check sees what was stored, not the
    // singleton.
    ProjectModel stored;
    // An empty error text means the sheet loaded.
    ASSERT_TRUE(LoadInputSheet(AppSettings::Get().CurrentProjectPath(), stored).IsEmpty());
    EXPECT_EQ(4000, stored.Rooms[1].length);
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(Boxes().empty());
    // The stored length of 4000 mm gives 4 × 4 × 2.5 = 40 m³.
    EXPECT_DOUBLE_EQ(40.0, ProjectModel::Instance().Results[1].volume);
}

// A room row without its length ("Délka") or its temperature ("TeplotaM") stays a room of the
// input table: the calculation stops with one message naming each such room by its number,
// whatever its checks, and opens no results (nothing computed at Ti = 0 °C or with no volume);
// the input table names them in a warning, and the room is put right in its room dialog.
TEST_F(HeatLossCommandTest, ARoomWithoutItsLengthOrTemperatureIsToldAndPutRightInTheInputTable)
{
    Cells noLength = Room();
    // Removes position 3, the length, so the row has no length cell at all.
    noLength.erase(noLength.begin() + 3);
    Cells noTemperature = Room();
    noTemperature[0].second = "1.02";
    noTemperature[1].second = "Kuchyň";
    // Removes position 2, Ti, after the number and name have been changed.
    noTemperature.erase(noTemperature.begin() + 2);
    const CString names = "místnost 1.01 nemá délku\nmístnost 1.02 nemá teplotu\nDoplňte je v tabulce vstupních dat.";
    const CString warning = "Vstupní data nejsou úplná:\n" + names;
    const struct
    {
        std::vector<Cells> rows;
        int checkRooms;
        const char* named; // the lines naming the rooms
    } cases[] = {
        {{noLength, OuterWall(), Window(), noTemperature, OuterWall()}, 1,
         "místnost 1.01 nemá délku\nmístnost 1.02 nemá teplotu\n"},
        {{noLength, OuterWall(), Window(), noTemperature, OuterWall()}, 0,
         "místnost 1.01 nemá délku\nmístnost 1.02 nemá teplotu\n"},
        {{Room(), OuterWall(), noTemperature, OuterWall()}, 0, "místnost 1.02 nemá teplotu\n"},
        {{noLength, OuterWall(), Window()}, 0, "místnost 1.01 nemá délku\n"},
    };
    ProjectModel& model = ProjectModel::Instance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.named);
        // Each case sets the room check itself: the message must come whether the check is on or
        // off.
        AppSettings::Get().CheckRooms = c.checkRooms;
        WriteProject(c.rows);
        model.Totals.total = 1234.0;
        ScriptedAnswers::ForgetShown();
        ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [](CDialog&) { return IDOK; });
        Command(ID_HEAT_LOSS);
        ASSERT_EQ(1u, Boxes().size());
        EXPECT_EQ(CString("Tepelné ztráty nelze spočítat, vstupní data nejsou úplná:\n") + c.named +
                      "Doplňte je v tabulce vstupních dat.",
                  Boxes()[0].text);
        EXPECT_EQ("kalvenrod - chyba", Boxes()[0].caption);
        EXPECT_TRUE(ScriptedAnswers::ShownDialogs().empty()) << "no results";
        EXPECT_EQ(1234.0, model.Totals.total);
    }
    // Switched back on for the part that puts the rooms right.
    AppSettings::Get().CheckRooms = 1;
    WriteProject({noLength, OuterWall(), Window(), noTemperature, OuterWall()});

    int rows = 0, level = 0;
    CString shownLength, shownTi;
    ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
        auto& d = static_cast<CDataGridDialog&>(dialog);
        rows = d.m_Grid.GetRowCount();
        // The room row sits one level below the building row.
        level = d.m_Grid.GetRowLevel(2);
        const struct
        {
            int row;
            int field;
            CString* shown;
            const char* typed;
        } edits[] = {{2, IDC_ROOM_LENGTH, &shownLength, "5 000"}, {5, IDC_ROOM_TI, &shownTi, "20"}};
        for (const auto& edit : edits)
            EditRoomRow(d, edit.row, [&](CDialog& r) {
                r.GetDlgItemText(edit.field, *edit.shown);
                r.SetDlgItemText(edit.field, edit.typed);
                UiTest::Click(r.GetDlgItem(IDC_ROOM_OK));
            });
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    ScriptedAnswers::ForgetShown();
    Command(ID_INPUT_DATA);
    // One warning when the table opens, naming both rooms.
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(warning, Boxes()[0].text);
    EXPECT_EQ(7, rows);
    EXPECT_EQ(2, level);
    // A missing cell is shown in the dialog as 0.
    EXPECT_EQ("0", shownLength);
    EXPECT_EQ("0", shownTi);

    ScriptedAnswers::ForgetShown();
    ScriptedAnswers::OnDialog(IDD_VYSLEDKY, [](CDialog&) { return IDOK; });
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(Boxes().empty());
    // With the length put right, room 1.01 is again 5 × 4 × 2.5 = 50 m³, and room 1.02 has its Ti.
    EXPECT_DOUBLE_EQ(50.0, ProjectModel::Instance().Results[1].volume);
    EXPECT_EQ(20, ProjectModel::Instance().Rooms[2].Ti);
}

// A calculation that fails opens no results.
TEST_F(HeatLossCommandTest, NoResultsAfterAFailedCalculation)
{
    // With no room the calculation fails, as in NoRoomsWithTheRoomCheckOn.
    WriteProject({});
    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(ScriptedAnswers::ShownDialogs().empty());
}


// The whole road through command 32771 on a new project: rooms, walls and openings entered in
// their dialogs with their pickers, a room added and deleted, a wall edited, a bulk change of
// the height, "&OK"; the stored sheet reopens as the same tree and the calculation runs on it.
TEST_F(HeatLossCommandTest, InputRoadFromANewProjectToTheCalculation)
{
    WriteProject({});
    // MekrData.xls is copied into the data folder beside the project before any dialog opens.
    QFile::copy(KALVENROD_BIN_DIR "/MekrData.xls", QString::fromStdString(FolderPath("data") + "/MekrData.xls"));
    // Selects an item by index, then sends the notification the combo box would send, so the
    // dialog reacts as to a user's choice.
    const auto choose = [](CDialog& d, int id, int index, UINT notification) {
        static_cast<CComboBox*>(d.GetDlgItem(id))->SetCurSel(index);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, notification), 0);
    };
    // If the text is absent, FindStringExact returns CB_ERR and SetCurSel(-1) clears the selection
    // instead of choosing an item.
    const auto chooseText = [](CDialog& d, int id, const char* text) {
        auto* list = static_cast<CComboBox*>(d.GetDlgItem(id));
        list->SetCurSel(list->FindStringExact(-1, text));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    };
    const auto room = [&](const char* number, const char* name) {
        // Only registers the room dialog's handler. The room is created by the next right click
        // that opens the dialog.
        ScriptedAnswers::OnDialog(IDD_ROOM, [=](CDialog& d) {
            d.SetDlgItemText(IDC_ROOM_NUMBER, number);
            d.SetDlgItemText(IDC_ROOM_NAME, name);
            d.SetDlgItemText(IDC_ROOM_LENGTH, "5000");
            d.SetDlgItemText(IDC_ROOM_WIDTH, "4000");
            d.SetDlgItemText(IDC_ROOM_HEIGHT, "2600");
            // The nested handler must be registered before the pick button opens the Te picker.
            ScriptedAnswers::OnDialog(IDD_ROOM_TE, [](CDialog& picker) {
                static_cast<CComboBox*>(picker.GetDlgItem(IDC_ROOMTE_TYPE))->SetCurSel(0);
                picker.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOMTE_TYPE, CBN_CLOSEUP), 0);
                UiTest::Click(picker.GetDlgItem(IDOK));
                return IDCANCEL;
            });
            UiTest::Click(d.GetDlgItem(IDC_ROOM_PICK_TI));
            d.SetDlgItemText(IDC_ROOM_DOORS, "1");
            d.SetDlgItemText(IDC_ROOM_MULTIPLE, "0,5");
            // EN_KILLFOCUS makes the dialog handle the multiple field as though the user left it.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOM_MULTIPLE, EN_KILLFOCUS), 0);
            static_cast<CComboBox*>(d.GetDlgItem(IDC_ROOM_ORIENTATION))->SetCurSel(0);
            UiTest::Click(d.GetDlgItem(IDC_ROOM_OK));
            return IDCANCEL;
        });
    };
    int rowsBeforeOk = 0;
    ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
        auto& d = static_cast<CDataGridDialog&>(dialog);
        room("1.01", "Obývák");
        // Right click on the building adds a room, which becomes row 2. Each handler below is
        // registered just before the click that opens its dialog.
        DialogHand::ClickRow(d, 1, true); // row 2
        ScriptedAnswers::OnDialog(IDD_WALL, [&](CDialog& w) {
            choose(w, IDC_WALL_KIND, 0, CBN_SELCHANGE); // SO -stěna venkovní
            // U of the first outer wall construction of the catalogue.
            ScriptedAnswers::OnDialog(IDD_WALL_K, [](CDialog& constructions) {
                CGridCtrl& list = static_cast<CWall_K&>(constructions).m_GridK;
                CRect cell;
                list.GetCellRect(1, 1, &cell);
                UiTest::MouseDown(&list, cell.CenterPoint());
                UiTest::MouseUp(&list, cell.CenterPoint());
                UiTest::Click(constructions.GetDlgItem(IDOK));
                return IDCANCEL;
            });
            UiTest::Click(w.GetDlgItem(IDC_WALL_PICK_U));
            UiTest::Click(w.GetDlgItem(IDC_WALL_OK));
            return IDCANCEL;
        });
        // Right click on the room adds the outer wall below it.
        DialogHand::ClickRow(d, 2, true); // row 3
        ScriptedAnswers::OnDialog(IDD_WALL, [&](CDialog& w) {
            choose(w, IDC_WALL_KIND, 1, CBN_SELCHANGE); // SN -stěna vnitřní
            ScriptedAnswers::OnDialog(IDD_WALL_TI_VEDL, [](CDialog& picker) {
                picker.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADJ_FIRST_CHOICE + 4, BN_CLICKED), 0); // 15 °C
                UiTest::Click(picker.GetDlgItem(IDOK));
                return IDCANCEL;
            });
            UiTest::Click(w.GetDlgItem(IDC_WALL_PICK_TEMPERATURE));
            w.SetDlgItemText(IDC_WALL_U, "1,5");
            UiTest::Click(w.GetDlgItem(IDC_WALL_OK));
            return IDCANCEL;
        });
        // A second wall under the same room, the inner one.
        DialogHand::ClickRow(d, 2, true); // row 4
        ScriptedAnswers::OnDialog(IDD_WINDOW, [&](CDialog& o) {
            choose(o, IDC_WIN_KIND, 0, CBN_SELCHANGE);
            ScriptedAnswers::OnDialog(IDD_WINDOW_OT, [](CDialog& picker) {
                UiTest::Click(picker.GetDlgItem(IDOK));
                return IDCANCEL;
            });
            UiTest::Click(o.GetDlgItem(IDC_WIN_PICK_OPENING));
            o.SetDlgItemText(IDC_WIN_COUNT, "2");
            UiTest::Click(o.GetDlgItem(IDC_WIN_OK));
            return IDCANCEL;
        });
        // Right click on the outer wall puts the opening directly under it, which moves the inner
        // wall down to row 5.
        DialogHand::ClickRow(d, 3, true); // the opening at row 4, before wall SN
        room("1.02", "Kuchyň");
        // The second room lands after the first room's rows, at row 6 of the seven rows counted
        // next.
        DialogHand::ClickRow(d, 1, true); // row 6
        EXPECT_EQ(7, d.m_Grid.GetRowCount());
        // Selects the whole of row 6, columns 0 to 14, so that Delete acts on the row.
        d.m_Grid.SetSelectedRange(6, 0, 6, 14);
        // Answers the delete question with Yes ahead of the key press that asks it.
        ScriptedAnswers::AnswerBox(IDYES);
        d.m_Grid.SetFocus();
        UiTest::PressKey(VK_DELETE);
        // Lets the key press be handled before the next handler is registered.
        UiTest::ProcessEvents();
        ScriptedAnswers::OnDialog(IDD_WALL, [&](CDialog& w) {
            chooseText(w, IDC_WALL_WIDTH, "5000");
            UiTest::Click(w.GetDlgItem(IDC_WALL_OK));
            return IDCANCEL;
        });
        // Double click on the outer wall at row 3 to edit its width.
        DialogHand::ClickRow(d, 3, false);
        ScriptedAnswers::OnDialog(IDD_DATA_MENENI, [&](CDialog& bulk) {
            chooseText(bulk, IDC_BULK_COLUMN, "Výška");
            chooseText(bulk, IDC_BULK_OLD_VALUE, "2600");
            bulk.SetDlgItemText(IDC_BULK_NEW_VALUE, "2700");
            UiTest::Click(bulk.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        UiTest::Click(d.GetDlgItem(IDC_BULK_CHANGE));
        // Six rows: the deleted room is gone.
        rowsBeforeOk = d.m_Grid.GetRowCount();
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    ScriptedAnswers::ForgetShown();
    Command(ID_INPUT_DATA);
    ASSERT_EQ(1u, Boxes().size()) << "the Delete question only";
    EXPECT_EQ("Smazat řádek:>6<\ns pojmenovaním >Kuchyň<", Boxes()[0].text);
    EXPECT_EQ(6, rowsBeforeOk);
    EXPECT_EQ(AppSettings::Get().Modified[AppSettings::InputData], 1);

    InputSheet sheet;
    ASSERT_TRUE(sheet.ReadWorkbook(AppSettings::Get().CurrentProjectPath()).IsEmpty());
    // Five rows, the heading not counted: building, room, outer wall, opening, inner wall.
    ASSERT_EQ(5u, sheet.rows.size());
    const int levels[] = {1, 2, 3, 4, 3};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(levels[row], sheet.LevelOf(row)) << row;
    EXPECT_EQ("Obývák", sheet.rows[1][InputSheet::Name].str());
    EXPECT_EQ("2700", sheet.rows[1][InputSheet::Height].str());
    EXPECT_EQ("5000", sheet.rows[2][InputSheet::Width].str());
    EXPECT_EQ("SO ", sheet.rows[2][InputSheet::Name].str());
    // Read from the model, since the sheet's text is compared elsewhere. Exact equality, so the
    // catalogue value must arrive unchanged.
    EXPECT_EQ(1.382, ProjectModel::Instance().Walls.At(1, 1).U) << "from the constructions";
    EXPECT_EQ("2", sheet.rows[3][InputSheet::Count].str());
    EXPECT_EQ("5", sheet.rows[4][InputSheet::TemperatureDifference].str());

    const ProjectModel& entered = ProjectModel::Instance();
    ProjectModel reopened;
    // A second model is loaded from the stored sheet and compared with the singleton that the
    // dialogs filled.
    ASSERT_TRUE(LoadInputSheet(AppSettings::Get().CurrentProjectPath(), reopened).IsEmpty());
    ASSERT_EQ(entered.Rooms.count, reopened.Rooms.count);
    EXPECT_EQ(entered.Rooms[1].Ti, reopened.Rooms[1].Ti);
    EXPECT_EQ(2700, reopened.Rooms[1].height);
    EXPECT_EQ(entered.Walls.At(1, 1).length, reopened.Walls.At(1, 1).length);
    EXPECT_EQ(entered.Openings.At(1, 1, 1).jointLength, reopened.Openings.At(1, 1, 1).jointLength);

    ScriptedAnswers::ForgetShown();
    Command(ID_HEAT_LOSS);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_GT(ProjectModel::Instance().Totals.total, 0.0);
}

// Rooms of an ordinary house share names ("Pokoj", "Koupelna"); they are told apart by their
// numbers. Each row: an edit in the input table as a designer makes it, the input table confirmed,
// and the input sheet as python3-xlrd reads it from the working copy.
class RoomsInTheInputTableTest : public HeatLossCommandTest
{
protected:
    // The same positions as Room(), so tests can overwrite width and height at positions 4 and 5.
    static Cells NamedRoom(const char* number, const char* name, const char* length, const char* Ti = "20",
                           const char* air = "10")
    {
        return {{InputSheet::Number, number}, {InputSheet::Name, name},     {InputSheet::Ti, Ti},
                {InputSheet::Length, length}, {InputSheet::Width, "4000"}, {InputSheet::Height, "2500"},
                {InputSheet::Count, "1"},     {InputSheet::AirExchange, air}, {InputSheet::Orientation, "S"}};
    }
    // Position 3 of OuterWall is its temperature difference.
    static Cells Wall(const char* difference)
    {
        Cells wall = OuterWall();
        wall[3].second = difference;
        return wall;
    }
    // The rooms of the input sheet as xlrd reads them: number, then the row's cells.
    std::vector<XlrdSheet::Row> StoredRooms() const
    {
        std::vector<XlrdSheet::Row> rooms;
        for (const XlrdSheet::Row& row : XlrdSheet::Rows(AppSettings::Get().CurrentProjectPath().str(), "SeznamV"))
            if (!XlrdSheet::Cell(row, InputSheet::ColumnName(InputSheet::Number).str()).empty())
                rooms.push_back(row);
        return rooms;
    }
    static std::string Field(const XlrdSheet::Row& row, InputSheet::Column column)
    {
        return XlrdSheet::Cell(row, InputSheet::ColumnName(column).str());
    }
    // The input table with actions on it, then confirmed.
    void InInputTable(const std::function<void(CDataGridDialog&)>& actions)
    {
        // The actions may register further handlers for dialogs that they open from the table.
        ScriptedAnswers::OnDialog(IDD_DATA_GRID, [&](CDialog& dialog) {
            actions(static_cast<CDataGridDialog&>(dialog));
            UiTest::Click(dialog.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        Command(ID_INPUT_DATA);
    }
    // An empty cell becomes -1, so a missing value fails the comparison instead of making
    // std::stod throw.
    static double Number(const std::string& text) { return text.empty() ? -1.0 : std::stod(text); }
};

TEST_F(RoomsInTheInputTableTest, ANameAnotherRoomHasIsTakenARoomNumberIsNot)
{
    const struct
    {
        const char* what;
        int row;          // 2: room 201 (double click); 1: the building (right click, a new room)
        const char* number;
        const char* name;
        const char* length;
        const char* message; // empty: taken
    } cases[] = {
        {"room 201 lengthened", 2, "201", "Pokoj", "4800", ""},
        {"a new room 214 named as two others", 1, "214", "Pokoj", "3000", ""},
        {"room 201 renamed as rooms 203 and 204", 2, "201", "Koupelna", "4500", ""},
        {"a new room numbered as room 202", 1, "202", "Pracovna", "3000",
         "Číslo místnosti „202“ už má místnost „Pokoj“: místnosti se rozlišují podle čísel, každá má své !!"},
        {"room 201 renumbered as room 203", 2, "203", "Pokoj", "4500",
         "Číslo místnosti „203“ už má místnost „Koupelna“: místnosti se rozlišují podle čísel, každá má své !!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Two rooms named "Pokoj" and two named "Koupelna", each with its own number.
        WriteProject({NamedRoom("201", "Pokoj", "4500"), OuterWall(), NamedRoom("202", "Pokoj", "4500"), OuterWall(),
                      NamedRoom("203", "Koupelna", "2500"), OuterWall(), NamedRoom("204", "Koupelna", "2500"),
                      OuterWall()});
        ScriptedAnswers::ForgetShown();
        bool closed = false;
        InInputTable([&](CDataGridDialog& d) {
            ScriptedAnswers::OnDialog(IDD_ROOM, [&](CDialog& r) {
                r.SetDlgItemText(IDC_ROOM_NUMBER, c.number);
                r.SetDlgItemText(IDC_ROOM_NAME, c.name);
                r.SetDlgItemText(IDC_ROOM_LENGTH, c.length);
                r.SetDlgItemText(IDC_ROOM_WIDTH, "4000");
                r.SetDlgItemText(IDC_ROOM_HEIGHT, "2500");
                r.SetDlgItemText(IDC_ROOM_TI, "20");
                UiTest::Click(r.GetDlgItem(IDC_ROOM_OK));
                // A refused OK keeps the room dialog visible, so a hidden dialog means the entry
                // was taken.
                closed = !r.IsWindowVisible();
                return IDCANCEL;
            });
            // true (right click on the building) for a new room, false (double click) for an edit.
            DialogHand::ClickRow(d, c.row, c.row == 1);
        });
        const std::vector<XlrdSheet::Row> rooms = StoredRooms();
        std::vector<std::string> numbers;
        for (const XlrdSheet::Row& room : rooms)
            numbers.push_back(Field(room, InputSheet::Number));
        if (*c.message)
        {
            EXPECT_FALSE(closed);
            ASSERT_EQ(1u, Boxes().size());
            EXPECT_EQ(c.message, Boxes()[0].text.str());
            // A refused entry leaves every stored number as it was, and room 201 keeps its length
            // of 4500 below.
            EXPECT_EQ((std::vector<std::string>{"201", "202", "203", "204"}), numbers);
            EXPECT_EQ(4500.0, Number(Field(rooms[0], InputSheet::Length)));
            continue;
        }
        EXPECT_TRUE(closed);
        // The streamed text is built only when the expectation fails, that is, when a box exists.
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text.str();
        const bool added = c.row == 1;
        ASSERT_EQ(added ? 5u : 4u, rooms.size());
        // The new room is appended after the others.
        const XlrdSheet::Row& edited = added ? rooms[4] : rooms[0];
        EXPECT_EQ(c.number, Field(edited, InputSheet::Number));
        EXPECT_EQ(c.name, Field(edited, InputSheet::Name));
        EXPECT_EQ(std::stod(c.length), Number(Field(edited, InputSheet::Length)));
        // The calculation takes both rooms of each name (a new room has no wall yet).
        ScriptedAnswers::ForgetShown();
        Command(ID_HEAT_LOSS);
        // The building plus four rooms, or five with the new one.
        EXPECT_EQ(added ? 6 : 5, ProjectModel::Instance().Rooms.count);
        // A new room without a wall may draw a box, so boxes are checked only for edits.
        if (!added)
            EXPECT_TRUE(Boxes().empty()) << Boxes()[0].text.str();
    }
}

// With the CAD link chosen and no CAD program answering, the length pick fails and leaves the
// length and the air exchange as they were; the air exchange follows a new volume by the rate
// the stored air exchange gives, with every digit, as the sheet stores it.
TEST_F(RoomsInTheInputTableTest, ACadPickThatFailsAndTheAirChangeRateKeepTheRoom)
{
    const int savedCad = AppSettings::Get().ProCAD;
    // The CAD link is switched on for this test only.
    AppSettings::Get().ProCAD = 121;
    const struct
    {
        const char* what;
        const char *length, *width, *height, *air;
        const char* typed; // the length typed after the pick
        double stored;     // air exchange in the sheet
    } cases[] = {
        // 29 m³/h in 37.5 m³: the rate shows 0,8, which would give 30.
        {"the length typed again", "3750", "4000", "2500", "29", "3750", 29.0},
        // 44 m³/h in 40.8 m³: the rate shows 1,1; 4800 mm scales 44 to 42.24 (1,1 × 39.168 = 43.08).
        {"a shorter room", "5000", "3200", "2550", "44", "4800", 42.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cells room = NamedRoom("101", "Obývací pokoj", c.length, "20", c.air);
        // Positions 4 and 5 are width and height.
        room[4].second = c.width;
        room[5].second = c.height;
        WriteProject({room, OuterWall()});
        ScriptedAnswers::ForgetShown();
        CString afterPick, airAfterPick;
        InInputTable([&](CDataGridDialog& d) {
            ScriptedAnswers::OnDialog(IDD_ROOM, [&](CDialog& r) {
                UiTest::Click(r.GetDlgItem(IDC_ROOM_CAD_LENGTH));
                r.GetDlgItemText(IDC_ROOM_LENGTH, afterPick);
                r.GetDlgItemText(IDC_ROOM_AIR, airAfterPick);
                // Clearing first makes the field change even when the typed length equals the
                // stored one, as in the first case.
                r.SetDlgItemText(IDC_ROOM_LENGTH, "");
                r.SetDlgItemText(IDC_ROOM_LENGTH, c.typed);
                UiTest::Click(r.GetDlgItem(IDC_ROOM_OK));
                return IDCANCEL;
            });
            DialogHand::ClickRow(d, 2, false);
        });
        // Restored before the assertions, so a failing ASSERT does not leave the CAD link on. It
        // is set again at the end of each case.
        AppSettings::Get().ProCAD = savedCad;
        EXPECT_EQ(c.length, afterPick.str());
        EXPECT_EQ(c.air, airAfterPick.str());
        const std::vector<XlrdSheet::Row> rooms = StoredRooms();
        ASSERT_EQ(1u, rooms.size());
        EXPECT_EQ(std::stod(c.typed), Number(Field(rooms[0], InputSheet::Length)));
        // 42.24 m³/h is stored as 42 in the second case, which is what the comparison expects.
        EXPECT_EQ(c.stored, Number(Field(rooms[0], InputSheet::AirExchange)));
        AppSettings::Get().ProCAD = 121;
    }
    AppSettings::Get().ProCAD = savedCad;
}

// A room temperature changed in bulk (24 → 22 °C in room 205) moves its walls' temperature
// differences by the step, as the room dialog does: both roads store the room as if it had been
// entered at 22 °C with its walls at 37 K, and the calculation gives all three the same loss.
TEST_F(RoomsInTheInputTableTest, BothRoadsOfATemperatureChangeGiveTheSameRoom)
{
    const auto choose = [](CDialog& d, int id, const char* text) {
        auto* list = static_cast<CComboBox*>(d.GetDlgItem(id));
        CString item;
        // The comma operator reads each item and then compares it. The last matching item is
        // selected, and the notification is sent even when none matched.
        for (int k = 0; k < list->GetCount(); ++k)
            if (list->GetLBText(k, item), item == text)
                list->SetCurSel(k);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    };
    const struct
    {
        const char* road;
        const char* Ti;          // of room 205 as stored
        const char* differences; // of its walls as stored
        std::function<void(CDataGridDialog&)> change;
    } roads[] = {
        {"the bulk change", "24", "39",
         [&](CDataGridDialog& d) {
             ScriptedAnswers::OnDialog(IDD_DATA_MENENI, [&](CDialog& b) {
                 choose(b, IDC_BULK_COLUMN, "TeplotaM");
                 choose(b, IDC_BULK_OLD_VALUE, "24");
                 b.SetDlgItemText(IDC_BULK_NEW_VALUE, "22");
                 UiTest::Click(b.GetDlgItem(IDOK));
                 return IDCANCEL;
             });
             UiTest::Click(d.GetDlgItem(IDC_BULK_CHANGE));
         }},
        {"the room dialog", "24", "39",
         [&](CDataGridDialog& d) {
             ScriptedAnswers::OnDialog(IDD_ROOM, [&](CDialog& r) {
                 r.SetDlgItemText(IDC_ROOM_TI, "22");
                 UiTest::Click(r.GetDlgItem(IDC_ROOM_OK));
                 return IDCANCEL;
             });
             // Row 4 is room 205, after the heading, the building, room 201 and its wall.
             DialogHand::ClickRow(d, 4, false);
         }},
        {"entered so", "22", "37", [](CDataGridDialog&) {}},
    };
    std::vector<double> losses;
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.road);
        WriteProject({NamedRoom("201", "Pokoj", "4500"), OuterWall(), NamedRoom("205", "Koupelna", "2500", road.Ti),
                      Wall(road.differences), Wall(road.differences)});
        ScriptedAnswers::ForgetShown();
        CString shownDifference;
        InInputTable([&](CDataGridDialog& d) {
            road.change(d);
            // The grid has one more leading column than the sheet, so sheet column k shows in grid
            // column k + 1. Row 5 is room 205's first wall.
            shownDifference = d.m_Grid.GetItemText(5, InputSheet::TemperatureDifference + 1);
        });
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ("37", shownDifference.str());
        std::vector<std::string> stored;
        // Each row becomes "Ti/difference". Wall rows have no Ti, so their text starts with "/".
        for (const XlrdSheet::Row& row : XlrdSheet::Rows(AppSettings::Get().CurrentProjectPath().str(), "SeznamV"))
            stored.push_back(Field(row, InputSheet::Ti) + "/" + Field(row, InputSheet::TemperatureDifference));
        // Building, room 201, its wall, room 205 and its two walls.
        ASSERT_EQ(6u, stored.size());
        for (size_t k : {size_t(4), size_t(5)})
            EXPECT_EQ(37.0, Number(stored[k].substr(1))) << stored[k];
        EXPECT_EQ(22.0, Number(stored[3].substr(0, stored[3].find('/'))));
        // Row 2 is room 201's wall, which the change must not move.
        EXPECT_EQ(35.0, Number(stored[2].substr(1))) << "room 201 keeps its wall";
        Command(ID_HEAT_LOSS);
        // Results[2] is room 205; index 0 is the building.
        losses.push_back(ProjectModel::Instance().Results[2].total);
    }
    // Exact equality: all three roads must give bit-identical losses.
    EXPECT_EQ(losses[2], losses[0]);
    EXPECT_EQ(losses[2], losses[1]);
}
} // namespace
