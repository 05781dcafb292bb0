/*
 * Loads input sheets into a ProjectModel and checks what lands there: row levels, the tree of
 * rooms, walls and openings, bounded texts, capacities, missing columns, refused numbers, row
 * texts read back, unopenable files, cells left by a spreadsheet program and incomplete rooms.
 * Most cases write SheetRows to a workbook in a temporary folder and load it by path, so each cell
 * passes through the workbook read. The fixture sets the user's locale in SetUp, so every
 * parameterized case runs twice, under a decimal point and under a decimal comma. Many cases load
 * into TwoRoomProject rather than an empty model, so that a refused sheet can be seen to leave the
 * rooms, walls and U values it already held. Room, wall and opening counts run one above the
 * number of elements, as indices start at 1.
 */
#include "TestProjects.h"

#include "datalib/CData.h"
#include "heatloss/ElementRowTexts.h"
#include "heatloss/HeatLossIds.h"
#include "heatloss/InputSheetLoader.h"
#include "heatloss/TypedNumber.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserLocale.h"
#include "platform/dao/Workbook.h"
#include "platform/dao/WorkbookFile.h"
#include "platform/dao/tests/DebianPython.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{

// The sheet written to a workbook and read back through the data access library, under a
// decimal point and a decimal comma.
class InputSheetLoader : public ::testing::TestWithParam<char>
{
protected:
    // The parameter ',' selects the Czech locale and any other the English one; the separator
    // expected in texts such as "0,35" or "2," follows from it. TearDown restores the system
    // locale, so that the tests outside the fixture do not run under whichever locale the last
    // case set.
    void SetUp() override { UserLocale::SetCurrent(GetParam() == ',' ? UserLocale::Czech() : UserLocale::English()); }
    void TearDown() override { UserLocale::ResetToSystem(); }

    // Each call writes to the same projekt.xls and so overwrites the last one; the load then reads
    // only these rows. It goes through the file path, not the in-memory sheet.
    HeatLossMessage Load(const SheetRows& rows, ProjectModel& into)
    {
        const std::string path = folder.Path("projekt.xls");
        rows.WriteWorkbook(path);
        return LoadInputSheet(CString(path), into);
    }

    // A new folder and an empty model come with each test, because gtest constructs the fixture
    // afresh for every case and parameter.
    TempFolder folder;
    ProjectModel model;
};

// SheetRows() holds only the building row, so loading it leaves no rooms: a count of 1 where
// TwoRoomProject held 3.
TEST_P(InputSheetLoader, BuildingRowOnlyEmptiesTheRooms)
{
    auto held = TwoRoomProject();
    EXPECT_TRUE(Load(SheetRows(), *held).IsEmpty());
    EXPECT_EQ(1, held->Rooms.count);
}

TEST_P(InputSheetLoader, RowKinds)
{
    SheetRows rows;
    rows.Room("1.01", "Pokoj")
        .Wall("SO")
        .Opening("OJ")
        .Row({{InputSheet::Name, "bez délky"}, {InputSheet::Width, "3000"}}) // a room without "Délka"
        .Row({{InputSheet::Name, "OZ"}, {InputSheet::TemperatureDifference, "35"}, {InputSheet::I, "0,5"}})
        .Row({{InputSheet::Name, "SN"}, {InputSheet::TemperatureDifference, "0"}})
        .Row({{InputSheet::Length, "   "}, {InputSheet::Name, "mezery"}});
    const InputSheet& sheet = rows.Sheet();
    const int levels[] = {1, 2, 3, 4, 1, 4, 3, 1};
    for (int row = 0; row < int(sheet.rows.size()); ++row)
        EXPECT_EQ(levels[row], sheet.LevelOf(row)) << row;

    // The building row between the first opening and "OZ" does not close the room or wall. "OZ"
    // still becomes opening 2 of wall 1, and "SN" wall 2, giving wallCount 3 and openingCount 3.
    ASSERT_TRUE(Load(rows, model).IsEmpty());
    EXPECT_EQ(2, model.Rooms.count);
    EXPECT_EQ(3, model.Rooms[1].wallCount);
    EXPECT_EQ(3, model.Walls.At(1, 1).openingCount);
    EXPECT_EQ("OZ", model.Openings.At(1, 1, 2).code);
    // "0,5" reads as 0.5 under both locales, so a comma is taken whatever the user's separator is.
    EXPECT_EQ(0.5, model.Openings.At(1, 1, 2).i);
}

// Room A holds walls SO and SN and room B wall Pdl. SO holds OJ and DO and SN none, hence
// openingCount 3 and 1; each count is one more than its elements.
TEST_P(InputSheetLoader, TreeOfRoomsWallsAndOpenings)
{
    SheetRows rows;
    rows.Room("1", "A").Wall("SO").Opening("OJ").Opening("DO").Wall("SN").Room("2", "B").Wall("Pdl");
    ASSERT_TRUE(Load(rows, model).IsEmpty());
    EXPECT_EQ(3, model.Rooms.count);
    EXPECT_EQ(3, model.Rooms[1].wallCount);
    EXPECT_EQ(2, model.Rooms[2].wallCount);
    EXPECT_EQ(3, model.Walls.At(1, 1).openingCount);
    EXPECT_EQ(1, model.Walls.At(1, 2).openingCount);
    EXPECT_EQ(1, model.Walls.At(2, 1).openingCount);
    EXPECT_EQ("DO", model.Openings.At(1, 1, 2).code);
    EXPECT_EQ("Pdl", model.Walls.At(2, 1).code);
    EXPECT_EQ("B", model.Rooms[2].name);
}

TEST_P(InputSheetLoader, TextsAreBounded)
{
    const std::string longName(60, 'x');
    const std::string longOrientation = "Severovýchodovýchodní";
    SheetRows rows;
    rows.Room(longName.c_str(), "Pokoj č. 1", 5000, longOrientation.c_str())
        .Wall("SO  ")
        .Opening("OKNO")
        .Wall("SSJD");
    auto held = TwoRoomProject(); // wall 2 of room 1 held "SN "
    ASSERT_TRUE(Load(rows, *held).IsEmpty());
    // The 60-character number is kept as its first 49 characters.
    EXPECT_EQ(std::string(49, 'x'), held->Rooms[1].number.str());
    EXPECT_EQ("Severovýchodovýcho", held->Rooms[1].orientation);
    EXPECT_EQ("SO ", held->Walls.At(1, 1).code);
    EXPECT_EQ("???", held->Openings.At(1, 1, 1).code);
    EXPECT_EQ("???", held->Walls.At(1, 2).code);
}

// The boundary on each side of each capacity: up to 98 rooms, 19 walls per room and 19 openings
// per wall load, and one more is refused. Every room has the same number "1", and the sheets that
// fit still load, so a repeated number does not refuse a sheet.
TEST_P(InputSheetLoader, CapacitiesAreKeptAndAFullerSheetIsRefused)
{
    struct Case
    {
        const char* name;
        int rooms, walls, openings;
        bool fits;
    };
    const Case cases[] = {
        {"98 rooms", 98, 1, 0, true},   {"99 rooms", 99, 1, 0, false}, {"19 walls", 1, 19, 0, true},
        {"20 walls", 1, 20, 0, false},  {"19 openings", 1, 1, 19, true}, {"20 openings", 1, 1, 20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SheetRows rows;
        for (int r = 0; r < c.rooms; ++r)
        {
            rows.Room("1", "Pokoj");
            for (int w = 0; w < c.walls; ++w)
            {
                rows.Wall("SO");
                for (int o = 0; o < c.openings; ++o)
                    rows.Opening("OJ");
            }
        }
        auto held = TwoRoomProject();
        const HeatLossMessage message = Load(rows, *held);
        // The last room and its last wall are checked, as that is where a cut-off would show;
        // counts are one above the elements.
        if (c.fits)
        {
            EXPECT_TRUE(message.IsEmpty());
            EXPECT_EQ(c.rooms + 1, held->Rooms.count);
            EXPECT_EQ(c.walls + 1, held->Rooms[c.rooms].wallCount);
            EXPECT_EQ(c.openings + 1, held->Walls.At(c.rooms, c.walls).openingCount);
        }
        else
        {
            // A refused sheet leaves TwoRoomProject whole: its count of 3, room 1's name and wall
            // (2,2)'s two openings.
            EXPECT_EQ(UINT(IDS_HL_INPUT_TOO_LARGE), message.id);
            EXPECT_EQ("kalvenrod - chyba", message.Caption());
            EXPECT_EQ(3, held->Rooms.count);
            EXPECT_EQ("Obývací pokoj", held->Rooms[1].name);
            EXPECT_EQ(2, held->Walls.At(2, 2).openingCount);
        }
    }
}

// Every numeric field of a room, wall and opening, with "0,35", "0.35", "1.2" and "1,4" mixed.
// Under either locale parameter each decimal reads the same, so the separator of the cell, not the
// user's, decides.
TEST_P(InputSheetLoader, ReadsEveryFieldWithEitherDecimalSeparator)
{
    SheetRows rows;
    rows.Room("1.01", "Obývací pokoj", 5200, "JZ")
        .Wall("SO", 5200, 2600, "35", "0,35")
        .Opening("OJ", 1500, 1250, 2, "1.2", "1,4", 5500)
        .Wall("SN", 4000, 2600, "5", "0.35");
    const std::string path = folder.Path("projekt.xls");
    rows.WriteWorkbook(path);
    ASSERT_TRUE(LoadInputSheet(CString(path), model).IsEmpty());

    const RoomTable::Entry& room = model.Rooms[1];
    EXPECT_EQ("1.01", room.number);
    EXPECT_EQ("Obývací pokoj", room.name);
    EXPECT_EQ("JZ", room.orientation);
    // The room fields not passed to Room (Ti 20, width 4000, height 2500, one door, air exchange
    // 10) come from what Room writes by default, as these expectations show.
    EXPECT_EQ(20, room.Ti);
    EXPECT_EQ(5200, room.length);
    EXPECT_EQ(4000, room.width);
    EXPECT_EQ(2500, room.height);
    EXPECT_EQ(1, room.doors);
    EXPECT_EQ(10, room.airExchange);
    const WallTable::Entry& wall = model.Walls.At(1, 1);
    EXPECT_EQ(5200, wall.length);
    EXPECT_EQ(2600, wall.height);
    EXPECT_EQ(35, wall.temperatureDifference);
    EXPECT_DOUBLE_EQ(0.35, wall.U);
    EXPECT_DOUBLE_EQ(0.35, model.Walls.At(1, 2).U);
    const OpeningTable::Entry& opening = model.Openings.At(1, 1, 1);
    EXPECT_EQ(1500, opening.length);
    EXPECT_EQ(1250, opening.height);
    EXPECT_EQ(2, opening.count);
    EXPECT_EQ(5500, opening.jointLength);
    EXPECT_DOUBLE_EQ(1.2, opening.U);
    EXPECT_DOUBLE_EQ(1.4, opening.i);
}

// Written with the second argument true, as the test's name has it, the cells are stored as
// numbers rather than texts, and U must still read as 0.35.
TEST_P(InputSheetLoader, NumberCells)
{
    SheetRows rows;
    rows.Room("1", "A").Wall("SO", 4000, 2500, "35", "0.35");
    const std::string path = folder.Path("cisla.xls");
    rows.WriteWorkbook(path, true);
    ASSERT_TRUE(LoadInputSheet(CString(path), model).IsEmpty());
    EXPECT_DOUBLE_EQ(0.35, model.Walls.At(1, 1).U);
}

// A sheet without one of the columns that the calculation reads is refused, naming the
// column, and the model stays as it was; the room's number and name and the row format may
// be missing (they read as empty).
TEST_P(InputSheetLoader, ASheetWithoutAColumnTheCalculationReadsIsRefused)
{
    // Each pass writes the sheet with one column left out. Every other column moves up by one
    // place through `to`, so no empty column stands where the missing one was.
    SheetRows rows;
    rows.Room("1", "A").Wall("SO", 4000, 2500, "35", "0.35").Opening("OJ");
    for (int left = 0; left < InputSheet::ColumnCount; ++left)
    {
        const CString name = InputSheet::ColumnName(InputSheet::Column(left));
        SCOPED_TRACE(name.str());
        // The first workbook row holds the column names. Sheet row r goes to workbook row r + 1,
        // and empty cells are not written at all.
        workbook::Workbook book;
        workbook::Worksheet& sheet = book.AddSheet("SeznamV");
        int to = 0;
        for (int column = 0; column < InputSheet::ColumnCount; ++column)
        {
            if (column == left)
                continue;
            sheet.SetText(0, to, InputSheet::ColumnName(InputSheet::Column(column)).str());
            for (int row = 0; row < int(rows.Sheet().rows.size()); ++row)
                if (!rows.Sheet().rows[row][column].IsEmpty())
                    sheet.SetText(row + 1, to, rows.Sheet().rows[row][column].str());
            ++to;
        }
        const std::string path = folder.Path("sloupce.xls");
        workbook::WriteWorkbook(book, path);
        auto held = TwoRoomProject();
        const HeatLossMessage message = LoadInputSheet(CString(path), *held);
        // The columns from Ti up to, but not including, Format are the ones the calculation reads.
        // Number and Name before them and Format may be missing.
        const bool needed = left >= InputSheet::Ti && left < InputSheet::Format;
        if (needed)
        {
            // The message names the sheet as "SeznamV$", although the sheet is added as "SeznamV".
            // TwoRoomProject's 3 rooms and its U of 0.3 show that the model was not touched.
            EXPECT_EQ(UINT(IDS_HL_MISSING_COLUMN), message.id);
            EXPECT_EQ("V tabulce SeznamV$ chybí sloupec " + name + ", bez něhož nelze tepelné ztráty spočítat !!",
                      message.Text());
            EXPECT_EQ(3, held->Rooms.count);
            EXPECT_DOUBLE_EQ(0.3, held->Walls.At(1, 1).U);
        }
        else
        {
            EXPECT_TRUE(message.IsEmpty()) << message.Text().str();
            // A sheet missing only an optional column loads its one room, and the wall's U of 0.35
            // replaces the held 0.3.
            EXPECT_EQ(2, held->Rooms.count);
            EXPECT_DOUBLE_EQ(0.35, held->Walls.At(1, 1).U);
        }
    }
}

// Stored numbers outside their range, number texts that are not finite included, refuse the
// sheet with the element's slots, the field and the text as stored; the model stays as it
// was. Loaded as stored, the same sheet fills the model.
TEST_P(InputSheetLoader, NumbersOutOfRangeAreRefused)
{
    const char sep = GetParam();
    // The lower end of U and i is written with the user's separator, "0.001" or "0,001". It is
    // filled into the "%s" of those messages, while the other texts have no "%s" and take nothing
    // from it.
    const std::string low = std::string("0") + sep + "001";
    const struct
    {
        const char* name;
        std::function<void(SheetRows&)> rows;
        UINT id;          // 0: the sheet loads
        const char* text; // of the message, with the user's separator in the range
    } cases[] = {
        {"a negative room length", [](SheetRows& r) { r.Room("1", "A", -4000).Wall("SO"); },
         IDS_HL_ROOM_VALUE_OUT_OF_RANGE, "Místnost <1>: Délka místnosti [mm] = -4000 je mimo rozsah 1 až 500000 !!"},
        {"a room length of 1e999",
         [](SheetRows& r) { r.Row({{InputSheet::Name, "A"}, {InputSheet::Length, "1e999"}}); },
         IDS_HL_ROOM_VALUE_OUT_OF_RANGE, "Místnost <1>: Délka místnosti [mm] = 1e999 je mimo rozsah 1 až 500000 !!"},
        {"Ti of -300",
         [](SheetRows& r) { r.Room("1", "A").Room("2", "B").Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "-300"}}); },
         IDS_HL_ROOM_VALUE_OUT_OF_RANGE, "Místnost <3>: Teplota Ti [°C] = -300 je mimo rozsah -50 až 100 !!"},
        {"an air exchange of 1e9",
         [](SheetRows& r)
         { r.Row({{InputSheet::Length, "5000"}, {InputSheet::AirExchange, "1000000000"}}); },
         IDS_HL_ROOM_VALUE_OUT_OF_RANGE,
         "Místnost <1>: Výměna vzduchu [m3/h] = 1000000000 je mimo rozsah 0 až 10000000 !!"},
        {"a wall U of 1e999", [](SheetRows& r) { r.Room("1", "A").Wall("SO").Wall("SN", 4000, 2500, "5", "1e999"); },
         IDS_HL_WALL_VALUE_OUT_OF_RANGE, "Stěna <2> v místnosti <1>: U stěny [W.m-2.K-1] = 1e999 je mimo rozsah %s až 20 !!"},
        {"a wall U written as infinity", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "35", "1,#INF"); },
         IDS_HL_WALL_VALUE_NOT_A_NUMBER, "Stěna <1> v místnosti <1>: U stěny [W.m-2.K-1] = 1,#INF není číslo !!"},
        {"a wall U written as NaN", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "35", "1.#QNAN0"); },
         IDS_HL_WALL_VALUE_NOT_A_NUMBER, "Stěna <1> v místnosti <1>: U stěny [W.m-2.K-1] = 1.#QNAN0 není číslo !!"},
        {"a wall U nan", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "35", "nan"); },
         IDS_HL_WALL_VALUE_NOT_A_NUMBER, "Stěna <1> v místnosti <1>: U stěny [W.m-2.K-1] = nan není číslo !!"},
        {"a negative wall difference of 200 K", [](SheetRows& r) { r.Room("1", "A").Wall("SN", 4000, 2500, "-200"); },
         IDS_HL_WALL_VALUE_OUT_OF_RANGE, "Stěna <1> v místnosti <1>: Rozdíl teplot [K] = -200 je mimo rozsah -160 až 160 !!"},
        {"a negative opening count",
         [](SheetRows& r) { r.Room("1", "A").Wall("SO").Opening("OJ").Opening("OJ", 1500, 1500, -2); },
         IDS_HL_OPENING_VALUE_OUT_OF_RANGE,
         "Otvor <2> ve stěně <1> v místnosti <1>: Počet otvorů [-] = -2 je mimo rozsah 1 až 1000 !!"},
        {"an opening i of 1e999", [](SheetRows& r) { r.Room("1", "A").Wall("SO").Opening("OJ", 1500, 1500, 1, "1.2", "1e999"); },
         IDS_HL_OPENING_VALUE_OUT_OF_RANGE,
         "Otvor <1> ve stěně <1> v místnosti <1>: i otvoru [m2.s-1.Pa0.67] = 1e999 je mimo rozsah %s až 100 !!"},
        {"a joint length beyond the integers",
         [](SheetRows& r)
         {
             r.Room("1", "A").Wall("SO").Row({{InputSheet::Width, "1500"}, {InputSheet::Height, "1500"},
                                              {InputSheet::I, "1,4"}, {InputSheet::JointLength, "99999999999"}});
         },
         IDS_HL_OPENING_VALUE_OUT_OF_RANGE,
         "Otvor <1> ve stěně <1> v místnosti <1>: Délka spáry otvoru [mm] = 99999999999 je mimo rozsah 1 až 1000000 !!"},
        // A text that is not wholly a number of its field is none, never its leading digits: a
        // blank groups only three digits, a whole number has no fraction.
        {"a wall U of abc", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "35", "abc"); },
         IDS_HL_WALL_VALUE_NOT_A_NUMBER, "Stěna <1> v místnosti <1>: U stěny [W.m-2.K-1] = abc není číslo !!"},
        {"a room length of 5000x", [](SheetRows& r) { r.Room("1", "A").Row({{InputSheet::Length, "5000x"}}); },
         IDS_HL_ROOM_VALUE_NOT_A_NUMBER, "Místnost <2>: Délka místnosti [mm] = 5000x není číslo !!"},
        {"a room length of 5 000 mm", [](SheetRows& r) { r.Row({{InputSheet::Number, "1"}, {InputSheet::Length, "5 000 mm"}}); },
         IDS_HL_ROOM_VALUE_NOT_A_NUMBER, "Místnost <1>: Délka místnosti [mm] = 5 000 mm není číslo !!"},
        {"a Ti of 4 5", [](SheetRows& r) { r.Room("1", "A").Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "4 5"}}); },
         IDS_HL_ROOM_VALUE_NOT_A_NUMBER, "Místnost <2>: Teplota Ti [°C] = 4 5 není číslo !!"},
        {"a Ti of -1 5", [](SheetRows& r) { r.Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "-1 5"}}); },
         IDS_HL_ROOM_VALUE_NOT_A_NUMBER, "Místnost <1>: Teplota Ti [°C] = -1 5 není číslo !!"},
        // A fraction within the range of a field of whole numbers is told as such, as written.
        {"a Ti of 20,7", [](SheetRows& r) { r.Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "20,7"}}); },
         IDS_HL_ROOM_VALUE_NOT_WHOLE, "Místnost <1>: Teplota Ti [°C] = 20,7 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"a Ti of 20.50", [](SheetRows& r) { r.Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "20.50"}}); },
         IDS_HL_ROOM_VALUE_NOT_WHOLE, "Místnost <1>: Teplota Ti [°C] = 20.50 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"a room length of 4567.50", [](SheetRows& r) { r.Row({{InputSheet::Length, "4567.50"}}); },
         IDS_HL_ROOM_VALUE_NOT_WHOLE, "Místnost <1>: Délka místnosti [mm] = 4567.50 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"12,5 doors", [](SheetRows& r) { r.Row({{InputSheet::Length, "5000"}, {InputSheet::Count, "12.5"}}); },
         IDS_HL_ROOM_VALUE_NOT_WHOLE, "Místnost <1>: Počet dveří [-] = 12.5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"a wall difference of 3,5", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "3,5"); },
         IDS_HL_WALL_VALUE_NOT_WHOLE, "Stěna <1> v místnosti <1>: Rozdíl teplot [K] = 3,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"a joint length of 6000,5",
         [](SheetRows& r)
         {
             // "6000,5" lies within the joint length's range of 1 to 1000000, so it is told as not
             // whole, not as out of range.
             r.Room("1", "A").Wall("SO").Row({{InputSheet::Width, "1500"}, {InputSheet::Height, "1500"},
                                              {InputSheet::I, "1,4"}, {InputSheet::JointLength, "6000,5"}});
         },
         IDS_HL_OPENING_VALUE_NOT_WHOLE,
         "Otvor <1> ve stěně <1> v místnosti <1>: Délka spáry otvoru [mm] = 6000,5 není celé číslo: údaj se zadává jen v celých číslech !!"},
        // A fraction outside the range is out of range.
        {"a room length of 0,5", [](SheetRows& r) { r.Row({{InputSheet::Length, "0,5"}}); },
         IDS_HL_ROOM_VALUE_OUT_OF_RANGE, "Místnost <1>: Délka místnosti [mm] = 0,5 je mimo rozsah 1 až 500000 !!"},
        {"a wall difference of 3 5", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "3 5"); },
         IDS_HL_WALL_VALUE_NOT_A_NUMBER, "Stěna <1> v místnosti <1>: Rozdíl teplot [K] = 3 5 není číslo !!"},
        // Texts that are no number are told so, never called out of range; a number too small for
        // a double is refused as the one too large is, never taken as 0.
        {"a room length of 0x10", [](SheetRows& r) { r.Row({{InputSheet::Length, "0x10"}}); },
         IDS_HL_ROOM_VALUE_NOT_A_NUMBER, "Místnost <1>: Délka místnosti [mm] = 0x10 není číslo !!"},
        {"a room length of 1.200,5", [](SheetRows& r) { r.Row({{InputSheet::Length, "1.200,5"}}); },
         IDS_HL_ROOM_VALUE_NOT_A_NUMBER, "Místnost <1>: Délka místnosti [mm] = 1.200,5 není číslo !!"},
        {"a Ti of 1e-400", [](SheetRows& r) { r.Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "1e-400"}}); },
         IDS_HL_ROOM_VALUE_NOT_WHOLE, "Místnost <1>: Teplota Ti [°C] = 1e-400 není celé číslo: údaj se zadává jen v celých číslech !!"},
        {"a wall U of 1e-400", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "35", "1e-400"); },
         IDS_HL_WALL_VALUE_OUT_OF_RANGE, "Stěna <1> v místnosti <1>: U stěny [W.m-2.K-1] = 1e-400 je mimo rozsah %s až 20 !!"},
        // The minus of office documents is a minus; a whole number a spreadsheet's arithmetic left
        // a unit in the last place off is that number.
        {"a Ti of −5", [](SheetRows& r) { r.Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "\u22125"}}); }, 0, ""},
        {"a Ti of –5", [](SheetRows& r) { r.Row({{InputSheet::Length, "5000"}, {InputSheet::Ti, "\u20135"}}); }, 0, ""},
        {"a room length of 4030.0000000000005",
         [](SheetRows& r)
         {
             // Each text is a unit in the last place or two from a whole number (4030, 20 and 1),
             // and the case expects no message, so each reads as that number.
             r.Row({{InputSheet::Length, "4030.0000000000005"}, {InputSheet::Ti, "20.000000000000004"},
                    {InputSheet::Count, "1.0000000000000002"}});
         },
         0, ""},
        // What stays: zeros are values not given; the wall's slot in "délka spáry" is read by
        // nothing; an inner wall to a warmer room has a negative difference.
        {"zeros", [](SheetRows& r) { r.Room("1", "A").Wall("SO", 4000, 2500, "35", "0").Opening("OJ", 0, 0, 0, "0", "0", 0); },
         0, ""},
        {"a wall slot of 1e999",
         [](SheetRows& r) { r.Room("1", "A").Row({{InputSheet::TemperatureDifference, "-4"}, {InputSheet::JointLength, "1e999"}}); },
         0, ""},
    };
    // Every case loads into a fresh TwoRoomProject. An id of 0 means the sheet must load with no
    // message at all, warnings included.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SheetRows rows;
        c.rows(rows);
        auto held = TwoRoomProject();
        const HeatLossMessage message = Load(rows, *held);
        EXPECT_EQ(c.id, message.id);
        if (c.id == 0)
        {
            EXPECT_TRUE(message.IsEmpty()) << message.Text().str();
            continue;
        }
        // CString::Format puts the locale's lower end into "%s", so the same case text fits both
        // parameters.
        CString expected;
        expected.Format(c.text, low.c_str());
        EXPECT_EQ(expected, message.Text());
        EXPECT_EQ(3, held->Rooms.count);
        EXPECT_EQ("Obývací pokoj", held->Rooms[1].name);
        // The in-memory sheet gives the same message as the file, so writing and reading the
        // workbook left the refused cell's text as it was.
        EXPECT_EQ(expected, FirstStoredValueOutOfRange(rows.Sheet()).Text());

        // As stored: the input dialog loads it to be put right.
        ProjectModel asStored;
        // The same sheet loaded as stored is taken whole. A count above 1 shows at least one room
        // was filled despite the refused value.
        EXPECT_TRUE(LoadInputSheet(rows.Sheet(), asStored, StoredValues::AsStored).IsEmpty());
        EXPECT_LT(1, asStored.Rooms.count);
    }
}

// Row texts made from a project keep its values in the user's separator, and a sheet built from
// them loads back to the same project.
TEST_P(InputSheetLoader, RowTextsOfElementsReadBackAsTheyWere)
{
    auto project = TwoRoomProject();
    project->Walls.At(1, 1).U = 0.35;
    project->Openings.At(1, 1, 1).i = 2.0;
    const char sep = GetParam();
    const InputSheet::Row wall = WallRowTexts(*project, 1, 1);
    // U 0.35 shows as "0,35" or "0.35", and an i of 2.0 as "2" followed by the separator, with no
    // digits after it.
    EXPECT_EQ(std::string("0") + sep + "35", wall[InputSheet::U].str());
    // A wall row has "1" in the joint-length slot, which loading does not read.
    EXPECT_EQ("1", wall[InputSheet::JointLength]);
    EXPECT_EQ("35", wall[InputSheet::TemperatureDifference]);
    EXPECT_EQ("000000|ffffe0||1", wall[InputSheet::Format]);
    const InputSheet::Row opening = OpeningRowTexts(*project, 1, 1, 1);
    EXPECT_EQ(std::string("2") + sep, opening[InputSheet::I].str());
    EXPECT_EQ(std::string("1") + sep + "2", opening[InputSheet::U].str());
    EXPECT_EQ("6000", opening[InputSheet::JointLength]);
    const InputSheet::Row room = RoomRowTexts(*project, 2);
    EXPECT_EQ("1.02", room[InputSheet::Number]);
    EXPECT_EQ("S", room[InputSheet::Orientation]);
    // A room row leaves the wall's temperature-difference column empty.
    EXPECT_TRUE(room[InputSheet::TemperatureDifference].IsEmpty());

    // The whole project through its rows and back.
    InputSheet sheet = SheetRows().Sheet();
    for (int r = 1; r < project->Rooms.count; ++r)
    {
        sheet.rows.push_back(RoomRowTexts(*project, r));
        for (int w = 1; w < project->Rooms[r].wallCount; ++w)
        {
            sheet.rows.push_back(WallRowTexts(*project, r, w));
            for (int o = 1; o < project->Walls.At(r, w).openingCount; ++o)
                sheet.rows.push_back(OpeningRowTexts(*project, r, w, o));
        }
    }
    ASSERT_TRUE(LoadInputSheet(sheet, model).IsEmpty());
    EXPECT_EQ(project->Rooms.count, model.Rooms.count);
    EXPECT_DOUBLE_EQ(0.35, model.Walls.At(1, 1).U);
    EXPECT_DOUBLE_EQ(2.0, model.Openings.At(1, 1, 1).i);
    EXPECT_EQ(2, model.Walls.At(2, 2).openingCount);
    // Room 2's second wall holds one opening, the three-character code "DN ", which survives the
    // round trip with its trailing blank.
    EXPECT_EQ("DN ", model.Openings.At(2, 2, 1).code);
}

// A missing file is told with its path, and a workbook without the SeznamV sheet as a table
// problem. After both, TwoRoomProject still holds its two rooms.
TEST_P(InputSheetLoader, AWorkbookOrSheetThatDoesNotOpen)
{
    auto held = TwoRoomProject();
    const CString missing(folder.Path("chybi.xls"));
    HeatLossMessage message = LoadInputSheet(missing, *held);
    EXPECT_EQ(UINT(IDS_HL_FILE_PROBLEM), message.id);
    EXPECT_EQ("Problémy při práci se souborem " + missing, message.Text());

    workbook::Workbook book;
    book.AddSheet("Jiný").SetText(0, 0, "A");
    const std::string path = folder.Path("jiny.xls");
    workbook::WriteWorkbook(book, path);
    message = LoadInputSheet(CString(path), *held);
    EXPECT_EQ(UINT(IDS_HL_TABLE_PROBLEM), message.id);
    EXPECT_EQ("Problémy při práci v tabulce SeznamV$", message.Text());
    EXPECT_EQ(3, held->Rooms.count);
}

// Numbers as a spreadsheet program may leave them in the input sheet: texts grouped with a blank
// or a no-break space, numbers, numbers shown as dates. argv[2] "whole" writes them as whole
// numbers; "fraction" gives the room's Ti a fraction, as a number shown as a date.
const char* kWriteCellKinds = R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
rows = book.add_sheet("SeznamV")
dated = xlwt.easyxf(num_format_str="D.M.YYYY")
for c, name in enumerate(sys.argv[3:]):
    rows.write(0, c, name)
rows.write(1, 1, "Budova")
ti = 20 if sys.argv[2] == "whole" else 20.7
room = ["1.01", "Pokoj", (ti, dated), "5 000", 4000.0, (2500, dated), "1", "1\u00a0200", "S"]
wall = [None, "SO ", None, None, "5\u00a0000", 2500, None, None, None, (35, dated), "0,3", None, "1"]
opening = [None, "OJ ", None, None, "1 500", (1500, dated), 2, None, None, None, "1.2", 1.4, " 6 000 "]
for r, cells in [(2, room), (3, wall), (4, opening)]:
    for c, cell in enumerate(cells):
        if isinstance(cell, tuple):
            rows.write(r, c, cell[0], cell[1])
        elif cell is not None:
            rows.write(r, c, cell)
book.save(sys.argv[1])
)";

// The Python script writes every kind of cell listed above it into druhy.xls; the loader must read
// each as its number. Under "fraction" the room's Ti is 20.7, which must be refused as not whole
// rather than cut to 20.
TEST_P(InputSheetLoader, GroupedTextsNumbersAndDatesAreReadAsTheirNumbers)
{
    const std::string path = folder.Path("druhy.xls");
    for (const char* kind : {"whole", "fraction"})
    {
        SCOPED_TRACE(kind);
        // The file path and the kind become sys.argv[1] and sys.argv[2], and the column names, in
        // column order, follow as the header the script writes.
        QStringList args{QString::fromStdString(path), kind};
        for (int column = 0; column < InputSheet::ColumnCount; ++column)
            args << QString::fromStdString(InputSheet::ColumnName(InputSheet::Column(column)).str());
        RunPython(kWriteCellKinds, args);
        auto held = TwoRoomProject();
        const HeatLossMessage message = LoadInputSheet(CString(path), *held);
        if (std::strcmp(kind, "fraction") == 0)
        {
            // A whole number's fraction is never cut off.
            EXPECT_EQ(0, message.Text().Find("Místnost <1>: Teplota Ti [°C] = 20")) << message.Text().str();
            EXPECT_NE(-1, message.Text().Find("7 není celé číslo: údaj se zadává jen v celých číslech !!")) << message.Text().str();
            EXPECT_EQ(3, held->Rooms.count);
            continue;
        }
        ASSERT_TRUE(message.IsEmpty()) << message.Text().str();
        const RoomTable::Entry& room = held->Rooms[1];
        EXPECT_EQ(20, room.Ti);
        EXPECT_EQ(5000, room.length);
        EXPECT_EQ(4000, room.width);
        EXPECT_EQ(2500, room.height);
        // The air exchange was the text "1", a no-break space and "200", and must read as 1200, as
        // "5 000" reads as 5000.
        EXPECT_EQ(1200, room.airExchange);
        const WallTable::Entry& wall = held->Walls.At(1, 1);
        EXPECT_EQ(5000, wall.length);
        EXPECT_EQ(35, wall.temperatureDifference);
        EXPECT_DOUBLE_EQ(0.3, wall.U);
        const OpeningTable::Entry& opening = held->Openings.At(1, 1, 1);
        EXPECT_EQ(1500, opening.length);
        EXPECT_EQ(1500, opening.height);
        // " 6 000 " has blanks around it as well as inside it, and still reads as 6000.
        EXPECT_EQ(6000, opening.jointLength);
        EXPECT_DOUBLE_EQ(1.4, opening.i);
    }
}

// A room row as a spreadsheet program may leave it: "Délka" empty, an error (#DIV/0!) or a
// formula without a value, "TeplotaM" empty. Loaded as stored (the input table), each stays a
// room of the model (with 0 there), and one warning names the rooms; for the calculation one
// error names them and the model stays as it was, whatever the checks.
const char* kWriteIncompleteRooms = R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
rows = book.add_sheet("SeznamV")
for c, name in enumerate(sys.argv[2:]):
    rows.write(0, c, name)
rows.write(1, 1, "Budova")
def room(r, number, length, ti):
    for c, text in enumerate([number, "Pokoj " + number, ti, length, "4000", "2600", "1", "30", "S"]):
        if text is not None:
            rows.write(r, c, text)
room(2, "1.01", 5000, 20)
room(3, "1.02", None, 20)
room(4, "1.03", None, 20)
rows.row(4).set_cell_error(3, "#DIV/0!")
room(5, "1.04", xlwt.Formula("1/0"), 20)
room(6, "1.05", 4000, None)
room(7, "1.06", "", "")
rows.write(8, 1, "Chodba")  # no number, no length: a building row
book.save(sys.argv[1])
)";

// Rooms 1.02 to 1.06 have no length (empty, an error, a formula without a value, an empty text) or
// no Ti, and still read as level-2 rows. "Chodba", with neither number nor length, is a building
// row.
TEST_P(InputSheetLoader, RoomsWithoutLengthOrTemperatureStayRoomsAndAreNamedOnce)
{
    const std::string path = folder.Path("neuplne.xls");
    QStringList args{QString::fromStdString(path)};
    for (int column = 0; column < InputSheet::ColumnCount; ++column)
        args << QString::fromStdString(InputSheet::ColumnName(InputSheet::Column(column)).str());
    RunPython(kWriteIncompleteRooms, args);

    InputSheet sheet;
    ASSERT_TRUE(sheet.ReadWorkbook(CString(path)).IsEmpty());
    const int levels[] = {1, 2, 2, 2, 2, 2, 2, 1};
    ASSERT_EQ(std::size(levels), sheet.rows.size());
    for (int row = 0; row < int(sheet.rows.size()); ++row)
        EXPECT_EQ(levels[row], sheet.LevelOf(row)) << row;

    // The checked load refuses the sheet with an error, not a warning. It names every missing
    // value, room 1.06 twice, and the fixture's empty model keeps a count of 1.
    const HeatLossMessage refused = LoadInputSheet(sheet, model);
    EXPECT_EQ(1, model.Rooms.count);
    EXPECT_FALSE(refused.warning);
    EXPECT_EQ("kalvenrod - chyba", refused.Caption());
    EXPECT_EQ("Tepelné ztráty nelze spočítat, vstupní data nejsou úplná:\n"
              "místnost 1.02 nemá délku\n"
              "místnost 1.03 nemá délku\n"
              "místnost 1.04 nemá délku\n"
              "místnost 1.05 nemá teplotu\n"
              "místnost 1.06 nemá délku\n"
              "místnost 1.06 nemá teplotu\n"
              "Doplňte je v tabulce vstupních dat.",
              refused.Text());

    // As stored, the six rooms load with 0 where a length or Ti is missing. IncompleteRooms gives
    // the same list as a warning, with its own caption and first line.
    ASSERT_TRUE(LoadInputSheet(sheet, model, StoredValues::AsStored).IsEmpty());
    const HeatLossMessage incomplete = IncompleteRooms(sheet);
    ASSERT_EQ(7, model.Rooms.count);
    const int lengths[] = {5000, 0, 0, 0, 4000, 0};
    const int temperatures[] = {20, 20, 20, 20, 0, 0};
    for (int r = 1; r <= 6; ++r)
    {
        EXPECT_EQ(lengths[r - 1], model.Rooms[r].length) << r;
        EXPECT_EQ(temperatures[r - 1], model.Rooms[r].Ti) << r;
        EXPECT_EQ(4000, model.Rooms[r].width) << r;
    }
    EXPECT_TRUE(incomplete.warning);
    EXPECT_EQ("kalvenrod - upozornění", incomplete.Caption());
    EXPECT_EQ("Vstupní data nejsou úplná:\n"
              "místnost 1.02 nemá délku\n"
              "místnost 1.03 nemá délku\n"
              "místnost 1.04 nemá délku\n"
              "místnost 1.05 nemá teplotu\n"
              "místnost 1.06 nemá délku\n"
              "místnost 1.06 nemá teplotu\n"
              "Doplňte je v tabulce vstupních dat.",
              incomplete.Text());

    // A sheet whose rooms are whole has nothing to tell; of many rooms 20 are named.
    SheetRows whole;
    // A room with a length and Ti under it has nothing to tell.
    whole.Room("1", "A").Wall("SO");
    EXPECT_TRUE(IncompleteRooms(whole.Sheet()).IsEmpty());
    SheetRows many;
    // Each of these 25 rows has a number and a Ti but no length, so each is a room without a
    // length. The list names only rooms 1 to 20 and then "…", and room 21 never appears.
    for (int r = 1; r <= 25; ++r)
        many.Row({{InputSheet::Number, std::to_string(r).c_str()}, {InputSheet::Ti, "20"}});
    const CString text = IncompleteRooms(many.Sheet()).Text();
    EXPECT_NE(-1, text.Find("místnost 20 nemá délku\n…\n"));
    EXPECT_EQ(-1, text.Find("místnost 21 "));
}

// A cell that is a plain whole number reads as the general parse reads it, and every other
// cell is left to that parse: the loader and its range check take the same numbers from both.
TEST(InputSheetNumbers, PlainWholeNumbersReadAsTheGeneralParse)
{
    // Whatever IsPlainWholeNumber takes must read as NumberText::ToInt reads it and must be
    // finite. Cells it does not take are not checked here, as the general parse handles them.
    const char* const cells[] = {"0", "-0", "4500", "-15", "007", "123456789", "-123456789", "1234567890",
                                 "99999999999", "", "-", "+5", " 5", "5 ", "5.0", "5,5", "1e3", "45#40",
                                 "1.#INF00", "inf", "12a", "--5", "\xC2\xA0" "5"};
    for (const char* cell : cells)
    {
        const CString text(cell);
        int plain = 0;
        if (InputSheet::IsPlainWholeNumber(text, plain))
        {
            EXPECT_EQ(NumberText::ToInt(cell), plain) << cell;
            EXPECT_FALSE(NumberText::IsNonFinite(cell)) << cell;
        }
    }
    int plain = 0;
    // These must not be plain: empty, a lone sign, a plus, blanks on either side, a fraction, an
    // exponent, trailing letters, and a ten-digit number, whereas nine-digit "123456789" is in the
    // list above.
    for (const char* cell : {"", "-", "+5", " 5", "5 ", "5.0", "1234567890", "1e3", "12a"})
        EXPECT_FALSE(InputSheet::IsPlainWholeNumber(CString(cell), plain)) << cell;
}

// The same for decimals: a plain decimal reads bit for bit as the general parse reads it (the
// sign of a negative zero too), and what is not one is left to that parse.
TEST(InputSheetNumbers, PlainDecimalsReadAsTheGeneralParse)
{
    // memcmp compares the doubles bit for bit, so "-0.0" and "-0" must keep the sign of zero.
    // EXPECT_EQ would call -0.0 and 0.0 equal.
    const char* const plainCells[] = {"0.35", "0,35", "-1,5", "-0.0", "-0", "0.1", "0.3", "1.35", "2.675",
                                      "0.001", "99.999", "123456789012.345", "999999999999999",
                                      "0.00000000000001", "4500", "1.0000000000001"};
    for (const char* cell : plainCells)
    {
        double plain = 0.0;
        ASSERT_TRUE(InputSheet::IsPlainNumber(CString(cell), plain)) << cell;
        const double parsed = NumberText::ToDouble(cell);
        EXPECT_EQ(0, std::memcmp(&parsed, &plain, sizeof plain)) << cell;
    }
    // Not plain, and left to the general parse: a number without digits on one side of its point,
    // more than one separator, sixteen significant digits, an exponent, blanks, a plus sign, or a
    // trailing letter.
    const char* const otherCells[] = {"", "-", ".5", "5.", "5..5", "1.2.3", "1,234.5", "1234567890123456",
                                      "0.1234567890123456", "1e3", "1.#INF00", " 0.5", "0.5 ", "+0.5", "0.5x"};
    for (const char* cell : otherCells)
    {
        double plain = 0.0;
        EXPECT_FALSE(InputSheet::IsPlainNumber(CString(cell), plain)) << cell;
    }
}

// Each fixture test runs once with '.' and once with ','.
INSTANTIATE_TEST_SUITE_P(Notations, InputSheetLoader, ::testing::Values('.', ','));

} // namespace

// The input table shows a whole-number field's number as the program takes it: a spreadsheet's
// noise as the whole number; a decimal field's number cell as a spreadsheet shows it, to 15
// significant digits; every other text as it stands (a fraction, a grouped number, a decimal
// written as a text, a text that is no number).
TEST(ShownStoredCell, AWholeNumberFieldShowsTheWholeNumberTaken)
{
    // 5999.999999999999 lies a few doubles below 6000 and shows as 6000, while 4030.0010000000007
    // is a thousandth from 4030 and shows as written. U's 0.30000000000000004 to 15 significant
    // digits is 0.3.
    const struct
    {
        InputField field;
        const char* cell;
        const char* shown;
    } cases[] = {
        {InputField::RoomLength, "4030.0000000000005", "4030"},
        {InputField::WallLength, "5999.999999999999", "6000"},
        {InputField::RoomTi, "-14.999999999999998", "-15"},
        {InputField::RoomLength, "4030", "4030"},
        {InputField::RoomLength, "5 000", "5 000"},
        {InputField::RoomLength, "20,0", "20,0"},
        {InputField::RoomLength, "4030.5", "4030.5"},
        {InputField::RoomLength, "4030.0010000000007", "4030.0010000000007"},
        {InputField::RoomLength, "12 kW", "12 kW"},
        {InputField::RoomLength, "", ""},
        {InputField::WallU, "0.30000000000000004", "0.3"},
        {InputField::OpeningI, "1.2100000000000002", "1.21"},
        {InputField::WallU, "0.3", "0.3"},
        {InputField::WallU, "0,30", "0,30"},
        {InputField::WallU, "1e-20", "1e-20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownStoredCell(c.field, c.cell), c.shown) << c.cell;
}
