// The wall heating design kept in a copy of the project template: every room of "SeznamM$"
// with its radiators, floor and wall circuits loaded and stored back, the wall temperatures in
// "SIGMA_STENOVKY" of "DataAkce$", and loads that fail or stop.

#include "FloorWallFixtures.h"

#include "../../hydraulics/tests/HydraulicsFixtures.h"
#include "datalib/CData.h"
#include "floorwall/FloorWallIds.h"
#include "floorwall/WallDesignStore.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/ProjectVersion.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"

namespace
{
using WallDesign::Temperatures;

// Each test works on its own copy of the project template, with settings reset before and after.
// The rooms are raw owning pointers, deleted both in TearDown and before every reload.
class WallDesignStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        AppSettings::Get() = AppSettings();
        // Start values come before PathBase, so the path assigned next is the copy's whatever the
        // start values set.
        AppSettings::Get().SetStartValues(0);
        AppSettings::Get().PathBase = m_project.Path();
        ProjectProgramVersion() = "1.1";
    }
    // Restoring the settings and the empty program version keeps one test's project path and
    // version from reaching the next.
    void TearDown() override
    {
        for (CMistPodlahVytap* room : m_rooms)
            delete room;
        AppSettings::Get() = AppSettings();
        ProjectProgramVersion() = "";
        ScriptedAnswers::Reset();
    }
    // Rooms from an earlier load are deleted before the vector is cleared, so a test that loads
    // twice does not leak them; the tests expect 0 on success and 1 on failure.
    int Load()
    {
        for (CMistPodlahVytap* room : m_rooms)
            delete room;
        m_rooms.clear();
        const int result = WallDesignStore::LoadRooms(m_table, m_rooms, m_loadMessage);
        return result;
    }
    // The default is a supply of 45, a return of 40 and a drop of 5.
    int Store(const Temperatures& t = {45.0, 40.0, 5.0}) { return WallDesignStore::Store(m_rooms, t); }
    // Kinds and labels of "SeznamM$" as xlrd reads them, after its heading row.
    std::string SheetAsXlrdReadsIt() const
    {
        // The file is read with xlrd, outside CData: first each row's kind and label joined by
        // ";", then the wall temperature text from the first data row of "DataAkce".
        return RunPython(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_name("SeznamM")
names = [c.value for c in sheet.row(0)]
kind, label = names.index("TYP_ZAZNAMU"), names.index("Číslo                Místnosti")
print(";".join(sheet.cell_value(r, kind) + ":" + sheet.cell_value(r, label) for r in range(1, sheet.nrows)))
header = book.sheet_by_name("DataAkce")
print(header.cell_value(1, [c.value for c in header.row(0)].index("SIGMA_STENOVKY")))
)",
                         QStringList{QString::fromStdString(m_project.Path().str())});
    }

    // Numbers are written with a dot, so the stored temperatures read "48.0#40.5" under any
    // locale.
    ScopedDecimalSeparator m_locale{'.'};
    WorkbookCopy m_project{"MekrOrig.xls", "Projekt.XLS"};
    CData m_table;
    std::vector<CMistPodlahVytap*> m_rooms;
    UINT m_message = 0;
    CString m_loadMessage;
};

// Empty, zero or negative text gives 50/42/8, and a single value gives equal supply and return
// with no drop. A comma is taken as the decimal sign.
TEST(WallDesignTemperatureText, SupplyAndReturnOfTheStoredText)
{
    struct Case
    {
        const char* text;
        Temperatures expected;
    };
    // The return given beforehand is 41.0 °C.
    const Case cases[] = {
        {"", {50.0, 42.0, 8.0}},
        {"0#0", {50.0, 42.0, 8.0}},
        {"55.0", {55.0, 55.0, 0.0}},
        {"48,5#40.0", {48.5, 40.0, 8.5}},
        {"45#", {45.0, 41.0, 4.0}},
        {"-5#-3", {50.0, 42.0, 8.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The return starts at 41, so "45#" shows that an empty return keeps the earlier value: 45
        // − 41 = 4.
        Temperatures t{0.0, 41.0, 0.0};
        WallDesignStore::ParseTemperatures(c.text, t);
        EXPECT_EQ(c.expected.supply, t.supply);
        EXPECT_EQ(c.expected.ret, t.ret);
        EXPECT_NEAR(c.expected.drop, t.drop, 1e-12);
    }
}

// This is a round trip: load, store, reload and store again with other temperatures, and the rows
// must come out identical.
TEST_F(WallDesignStoreTest, EveryRoomWithItsElementsComesBackAsItWas)
{
    AppendRows(m_project.Path(), "SeznamM$", ProjectRows());
    ASSERT_EQ(Load(), 0);
    // The row without a kind is passed over.
    ASSERT_EQ(m_rooms.size(), 3u);
    CMistPodlahVytap& a = *m_rooms[0];
    EXPECT_EQ(a.m_radiators.size(), 2u);
    EXPECT_EQ(a.m_floorCircuits.size(), 2u);
    ASSERT_EQ(a.m_wallCircuits.size(), 1u);
    EXPECT_EQ(a.m_nWallHeating, 1); // set by its wall circuit
    EXPECT_EQ(a.m_nFloorHeating, 1);
    EXPECT_EQ(m_rooms[1]->m_floorCircuits.size(), 1u);
    EXPECT_EQ(m_rooms[2]->m_nFloorHeating, 0);
    EXPECT_EQ(m_rooms[2]->m_nWallHeating, 0);

    ASSERT_EQ(Store(), 0);
    const std::vector<SheetRow> first = ResultRows(m_project.Path());
    ASSERT_EQ(Load(), 0);
    ASSERT_EQ(Store({48.0, 40.5, 7.5}), 0);
    // Unchanged rows after a different temperature store show that the temperatures go only to
    // "DataAkce".
    EXPECT_EQ(ResultRows(m_project.Path()), first);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0].at("NázevM"), "objekt");
    EXPECT_EQ(first[6].at("Délka Topení"), "40"); // the wall circuit's length, as the project stored it
    EXPECT_EQ(first[9].at("NázevM"), "Chodba"); // the bare room survives

    // The kinds are 1 for the building, 2 for a room, 3 for a radiator, 4 for a floor circuit and
    // 5 for a wall circuit, in their original order. The second line holds the last stored
    // temperatures.
    EXPECT_EQ(SheetAsXlrdReadsIt(),
              "1:;2:1.01;3:1.01;3:1.01;4:1.01;4:1.01;5:1.01;2:1.02;4:1.02;2:1.03\n48.0#40.5\n");
    Temperatures t;
    // The drop comes back as 48.0 − 40.5 = 7.5.
    ASSERT_EQ(WallDesignStore::LoadTemperatures(m_table, t), 0);
    EXPECT_EQ(48.0, t.supply);
    EXPECT_EQ(40.5, t.ret);
    EXPECT_EQ(7.5, t.drop);
}

// Room 2.01 has a floor loss but no circuit row, so it gets circuit "2.01/A" with own supply
// length 0 despite its "Délka vlastní" of 7. Room 2.02, with only a wall loss, gets wall heating
// and no floor circuit.
TEST_F(WallDesignStoreTest, FloorRoomWithoutCircuitRowsGetsOneFromItsOwnRow)
{
    AppendRows(m_project.Path(), "SeznamM$",
               {{{"Číslo                Místnosti", "2.01"}, {"TYP_ZAZNAMU", "2"}, {"ZTRATA_PODL", "300"},
                 {"TeplotaM", "24"}, {"Délka vlastní", "7"}},
                {{"Číslo                Místnosti", "2.02"}, {"TYP_ZAZNAMU", "2"}, {"ZTRATA_STEN", "450"}}});
    ASSERT_EQ(Load(), 0);
    ASSERT_EQ(m_rooms.size(), 2u);
    ASSERT_EQ(m_rooms[0]->m_floorCircuits.size(), 1u);
    const CTopnyOkruh& circuit = *m_rooms[0]->m_floorCircuits[0];
    EXPECT_EQ(circuit.m_strLabel, "2.01/A");
    EXPECT_EQ(circuit.m_dOwnSupplyLength, 0.0);
    EXPECT_EQ(circuit.m_strFormat, AppSettings::Get().RowFormats[6]);
    EXPECT_EQ(m_rooms[0]->m_nCircuitCount, 1);
    EXPECT_TRUE(m_rooms[1]->m_floorCircuits.empty());
    EXPECT_EQ(m_rooms[1]->m_nWallHeating, 1);
}

// The load stops at a radiator or circuit above the first room, and the message names that
// row as a spreadsheet numbers it (the template's building row is row 2).
TEST_F(WallDesignStoreTest, ElementRowsBeforeAnyRoomStopTheLoadAndAreNamed)
{
    const struct
    {
        const char* kind;
        const char* label;
        const char* message;
    } cases[] = {
        {"5", "1.01/A", "Řádek 3 listu \"SeznamM$\" nelze načíst: okruh stěnového vytápění \"1.01/A\" stojí"},
        {"4", "1.01/B", "Řádek 3 listu \"SeznamM$\" nelze načíst: okruh podlahového vytápění \"1.01/B\" stojí"},
        {"3", "", "Řádek 3 listu \"SeznamM$\" nelze načíst: otopné těleso stojí před první místností"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // A fresh copy for each case keeps rows appended earlier from piling up above the room.
        WorkbookCopy project{"MekrOrig.xls", "Projekt.XLS"};
        AppSettings::Get().PathBase = project.Path();
        AppendRows(project.Path(), "SeznamM$",
                   {{{"Číslo                Místnosti", c.label}, {"TYP_ZAZNAMU", c.kind}},
                    {{"Číslo                Místnosti", "1.01"}, {"TYP_ZAZNAMU", "2"}, {"ZTRATA_STEN", "300"}}});
        EXPECT_EQ(Load(), 1);
        // Position 0 means the message begins with the expected text, and no out-of-memory message
        // may follow.
        EXPECT_EQ(m_loadMessage.Find(c.message), 0) << m_loadMessage;
        EXPECT_EQ(m_loadMessage.Find("Málo paměti"), -1);
        EXPECT_TRUE(m_rooms.empty());
    }
}

TEST_F(WallDesignStoreTest, SheetsThatDoNotOpenLoadAndStoreNothing)
{
    // A workbook without the two sheets: the opener tells of each once.
    const CString other = m_project.Folder() + "/Jiny.XLS";
    {
        CData data;
        ASSERT_TRUE(data.Create(other, "Excel 8.0"));
        data.AddColBeforeCreateTable("A", 10, 255, 0);
        ASSERT_TRUE(data.CreateTable("List1"));
        data.Close();
    }
    AppSettings::Get().PathBase = other;
    // Earlier boxes are forgotten so that only this test's three are counted, one for each failed
    // open.
    ScriptedAnswers::ForgetShown();
    EXPECT_EQ(Load(), 1);
    EXPECT_TRUE(m_loadMessage.IsEmpty());
    Temperatures t{45.0, 40.0, 5.0};
    // A failed temperature load returns 1 and leaves 45/40/5 untouched.
    EXPECT_EQ(WallDesignStore::LoadTemperatures(m_table, t), 1);
    EXPECT_EQ(45.0, t.supply);
    EXPECT_EQ(Store(t), 1);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 3u);
}
} // namespace
