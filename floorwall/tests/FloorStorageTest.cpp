// The design room record's row, its per-room steps, and the floor design stored into and
// loaded from "SeznamM$" and "DataAkce$" of a copy of the project template.

#include "FloorWallFixtures.h"

#include "../../hydraulics/tests/HydraulicsFixtures.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "floorwall/FloorDesign.h"
#include "hydraulics/COtopneTeleso.h"
#include "hydraulics/ProjectVersion.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/ScriptedAnswers.h"

#include <QStringList>

#include <algorithm>

namespace
{
// Each test works on a fresh copy of the project template and on freshly reset global settings,
// and SetUp and TearDown restore both around it. This matters because the loads and saves read and
// write AppSettings.
class FloorStorage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        AppSettings::Get() = AppSettings();
        // PathBase is set to the copy after the reset, so that FloorDesign loads from and saves to
        // this project.
        AppSettings::Get().SetStartValues(0);
        AppSettings::Get().PathBase = m_project.Path();
        // Version "1.1" makes the stored floor and radiator differences count.
        // RoomRowReadsItsDefaults shows that under "1.0" they are read as zero.
        ProjectProgramVersion() = "1.1";
    }
    // The settings and the version are global, so they are put back here to keep one test's values
    // out of the next.
    void TearDown() override
    {
        AppSettings::Get() = AppSettings();
        ProjectProgramVersion() = "";
        ScriptedAnswers::Reset();
    }
    void SetHeader(const char* column, const char* value) { WriteHeaderCell(m_project.Path(), column, value); }
    CString Header(const char* column) { return HeaderCell(m_project.Path(), column); }

    // Members are built in the order they are declared, so the '.' separator is in force before
    // the workbook copy exists. Stored texts such as "0.0" and "750.5" depend on it.
    ScopedDecimalSeparator m_locale{'.'};
    WorkbookCopy m_project{"MekrOrig.xls", "Projekt.XLS"};
};

// Returns a new circuit whose total area is its occupied area plus its edge area. For example,
// Circuit("1/01/B", 8.0, 2.0) has a total area of 10.
CTopnyOkruh* Circuit(const char* label, double occupied, double edge = 0.0)
{
    auto* c = new CTopnyOkruh;
    c->m_strLabel = label;
    c->m_dOccupiedArea = occupied;
    c->m_dEdgeArea = edge;
    c->m_dTotalArea = occupied + edge;
    return c;
}

TEST_F(FloorStorage, RoomRowReadsItsDefaults)
{
    AppendRows(m_project.Path(), "SeznamM$",
               {{{"Číslo                Místnosti", "1.01"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Kuchyň"},
                 {"TeplotaM", "0"}, {"R izolace", "0"}, {"Délka vlastní", "0"}, {"TLOUST_IZO", "40"},
                 {"Q_PODL_DIFF", "-12.5"}, {"Q_TELE_DIFF", "-3"}, {"ZTRATA_PODL", "600"}, {"Soustava", "2"},
                 {"Podlahové     Vytápění", "9001-0072"}, {"Tepl_Podlahy", "12"}},
                {{"Číslo                Místnosti", "1.02"}, {"TYP_ZAZNAMU", "2"}, {"ZTRATA_PODL", "0"},
                 {"Podlahové     Vytápění", "Ne"}}});
    // The same rows are read as written by each version. Only the two stored differences change
    // between the passes.
    for (const char* version : {"1.1", "1.0"})
    {
        SCOPED_TRACE(version);
        ProjectProgramVersion() = version;
        // This is set again on each pass because the load replaces it with the room row's system
        // code.
        AppSettings::Get().KodSysPodl = "9001-0014";
        FloorDesign design;
        design.LoadProjectData();
        ASSERT_EQ(design.m_rooms.size(), 2u);
        const CMistPodlahVytap& room = *design.m_rooms[0];
        EXPECT_EQ(room.m_strName, "Kuchyň");
        // Zeros in TeplotaM, "R izolace" and "Délka vlastní" are read as the defaults 20, 0.55 and
        // 5. The screed has no column and gets 45.
        EXPECT_EQ(room.m_dRoomTemperature, 20.0);
        EXPECT_EQ(room.m_dInsulationResistance, 0.55);
        EXPECT_EQ(room.m_dOwnLength, 5.0);
        EXPECT_EQ(room.m_dInsulationThickness, 40.0);
        // The one stored insulation thickness of 40 also becomes the room's largest and smallest
        // thickness.
        EXPECT_EQ(room.m_dMaxInsulationThickness, 40.0);
        EXPECT_EQ(room.m_dMinInsulationThickness, 40.0);
        EXPECT_EQ(room.m_dScreedThickness, 45.0);
        EXPECT_EQ(room.m_nSystemType, 2);
        EXPECT_EQ(room.m_nFloorHeating, 1);
        EXPECT_EQ(AppSettings::Get().KodSysPodl, "9001-0072");
        const bool first = std::string(version) == "1.0";
        EXPECT_EQ(room.m_dFloorDifference, first ? 0.0 : -12.5);
        EXPECT_EQ(room.m_dRadiatorDifference, first ? 0.0 : -3.0);
        // A floor heating room without circuit rows gets its first circuit from its own row.
        ASSERT_EQ(room.m_floorCircuits.size(), 1u);
        // The label is the room number plus "/A", and the floor temperature comes from the row's
        // Tepl_Podlahy.
        EXPECT_EQ(room.m_floorCircuits[0]->m_strLabel, "1.01/A");
        EXPECT_EQ(room.m_floorCircuits[0]->m_dFloorTemperatureValue, 12.0);
        EXPECT_EQ(room.m_floorCircuits[0]->m_dOwnSupplyLength, 0.0);
        // A row marked "Ne" has no floor heating and no circuit. Its largest insulation thickness
        // is 32, not the 40 of the first room.
        EXPECT_EQ(design.m_rooms[1]->m_nFloorHeating, 0);
        EXPECT_TRUE(design.m_rooms[1]->m_floorCircuits.empty());
        EXPECT_EQ(design.m_rooms[1]->m_dMaxInsulationThickness, 32.0);
    }
}

// The design temperatures come from the design's own pair, else from the system gradient within
// the floor's limits: its flow, at most 60 °C, and the floor's spread below it (a project never
// designed, or one of an older program); the gradient itself is only read.
TEST_F(FloorStorage, TemperaturePairAndReferenceValueOfTheHeader)
{
    struct Case
    {
        const char* gradient;
        const char* designPair;
        // These are the flow and return expected in AppSettings after the load.
        double flow, ret;
    } cases[] = {{"0#0", "", 50.0, 45.0},
                 {"45#40", "", 45.0, 40.0},
                 {"38.5#33", "", 38.5, 33.5},
                 {"55", "", 55.0, 50.0},
                 {"70#55", "", 60.0, 55.0},
                 {"50.0#40.0", "41.02389332990978#31.023893329909782", 41.02389332990978, 31.023893329909782},
                 {"50.0#40.0", "0#0", 50.0, 45.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.gradient << " " << c.designPair);
        SetHeader("Teplotní spád", c.gradient);
        SetHeader("SIGMA_PODLAHY", c.designPair);
        // The reference value is read from its own column, whatever the pair is.
        SetHeader("dThetaVDes", "12.5");
        FloorDesign design;
        design.LoadProjectData();
        EXPECT_EQ(AppSettings::Get().DesignFlowTemperature, c.flow);
        EXPECT_EQ(AppSettings::Get().DesignReturnTemperature, c.ret);
        EXPECT_EQ(AppSettings::Get().TemperaturePair, c.gradient);
        EXPECT_EQ(design.m_dReferenceValue, 12.5);
    }
}

// The header's mark of a design made by a press: "1" opens the project as designed; "0" or
// nothing leaves it to the circuits' spacings; any other value is named as the project opens.
TEST_F(FloorStorage, DesignMadeMarkOfTheHeader)
{
    {
        FloorDesign first; // its store gives the header the column
        first.LoadProjectData();
        ASSERT_EQ(first.SaveProjectData(), 0);
    }
    // Padding around "1" is ignored. "ano" and "2" are read as 0.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"0", 0}, {"1", 1}, {" 1 ", 1}, {"ano", 0}, {"2", 0}};
    for (const auto& [mark, stored] : cases)
    {
        SCOPED_TRACE(std::string("'") + mark + "'");
        SetHeader("NAVRH_PODLAHY", mark);
        // Faults left from earlier loads are drained first, so that only this load's faults are
        // checked.
        TakeStoredNumberFaults();
        FloorDesign design;
        design.LoadProjectData();
        EXPECT_EQ(design.m_bDesignStored, stored);
        const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
        const bool named = std::any_of(faults.begin(), faults.end(),
                                       [](const StoredNumberFault& f) { return f.place.column == "NAVRH_PODLAHY"; });
        // Only the values that are neither empty, "0" nor "1" are reported under the column's
        // name.
        EXPECT_EQ(named, std::string(mark) == "ano" || std::string(mark) == "2");
    }
}

// A designed pair of many digits is stored beside the system gradient as a spreadsheet shows it,
// at most 15 significant digits a half, and the pair the design holds is the one stored; the
// gradient keeps the designer's text.
TEST_F(FloorStorage, DesignPairIsStoredAsShownAndTheGradientIsLeft)
{
    SetHeader("Teplotní spád", "50.0#40.0");
    {
        FloorDesign design;
        design.LoadProjectData();
        AppSettings::Get().DesignFlowTemperature = 41.02389332990978;
        AppSettings::Get().DesignReturnTemperature = 31.023893329909782;
        design.m_dReferenceValue = 17.02389332990978;
        ASSERT_EQ(design.SaveProjectData(), 0);
    }
    EXPECT_EQ(Header("Teplotní spád"), "50.0#40.0");
    EXPECT_EQ(AppSettings::Get().TemperaturePair, "50.0#40.0");
    // 41.02389332990978 has 16 significant digits, so it is stored rounded to 15 as
    // 41.0238933299098. The return is cut the same way.
    EXPECT_EQ(Header("SIGMA_PODLAHY"), "41.0238933299098#31.0238933299098");
    EXPECT_EQ(AppSettings::Get().DesignFlowTemperature, 41.0238933299098) << "the pair held is the one stored";
    EXPECT_EQ(AppSettings::Get().DesignReturnTemperature, 31.0238933299098);
    // The pair held in the settings is cleared, so the values checked below can only have come
    // from the header.
    AppSettings::Get().DesignFlowTemperature = AppSettings::Get().DesignReturnTemperature = 0.0;
    FloorDesign back;
    back.LoadProjectData();
    EXPECT_EQ(AppSettings::Get().DesignFlowTemperature, 41.0238933299098);
    EXPECT_EQ(AppSettings::Get().DesignReturnTemperature, 31.0238933299098);
    // The reference value keeps all 16 digits, unlike the pair.
    EXPECT_EQ(back.m_dReferenceValue, 17.02389332990978);
}

// The room never sets m_nFloorHeating, so it is saved as a room without floor heating, even though
// it has a circuit and floor figures.
TEST_F(FloorStorage, RoomWithoutFloorHeatingIsWrittenWithNeAndZeros)
{
    FloorDesign design;
    auto* room = new CMistPodlahVytap;
    room->m_strNumber = "2.01";
    room->m_dFloorLoad = 500.0;
    room->m_dFloorOutput = 480.0;
    room->m_dFloorDifference = 20.0;
    room->m_dRadiatorLoad = 500.0;
    room->m_floorCircuits.push_back(Circuit("2.01/A", 10.0));
    room->m_radiators.push_back(new COtopneTeleso);
    room->m_radiators.push_back(new COtopneTeleso);
    room->m_radiators[0]->m_dOutput = 300.0;
    room->m_radiators[1]->m_dOutput = 450.5;
    design.m_rooms.push_back(room);
    ASSERT_EQ(design.SaveProjectData(), 0);

    const auto rows = ReadSheet(m_project.Path(), "SeznamM$");
    ASSERT_EQ(rows.size(), 4u); // building, room, two radiators; the circuit is not written
    EXPECT_EQ(CellText(rows[1], "TYP_ZAZNAMU"), "2");
    EXPECT_EQ(CellText(rows[1], "Podlahové     Vytápění"), "Ne");
    EXPECT_EQ(CellText(rows[1], "Stěnové Vytápění"), "Ne");
    // The stored floor and wall figures are written as zero, and the given 500 and 480 are
    // discarded.
    for (const char* column : {"ZTRATA_PODL", "Q_PODL_SKUT", "Q_PODL_DIFF", "ZTRATA_STEN"})
        EXPECT_EQ(CellText(rows[1], column), "0.0") << column;
    EXPECT_EQ(CellText(rows[1], "PočetČl"), "1");
    // The room's radiator output is the sum of its radiators' outputs; its radiator share stays
    // the one the split gave it.
    EXPECT_EQ(CellText(rows[1], "Q_TELE_SKUT"), "750.5");
    EXPECT_EQ(CellText(rows[1], "ZTRATA_TELE"), "500.0");
    // An insulation resistance that was never set is written as the default 0.55, with four
    // decimals.
    EXPECT_EQ(CellText(rows[1], "R izolace"), "0.5500");
    // The rows after the room are its radiators, of kind 3.
    EXPECT_EQ(CellText(rows[2], "TYP_ZAZNAMU"), "3");
}

TEST_F(FloorStorage, SaveAndLoadKeepRoomsRadiatorsAndBothCircuitKinds)
{
    {
        FloorDesign design;
        auto* a = new CMistPodlahVytap;
        // The slash in the room number also appears in its circuit labels, such as "1/01/B". The
        // load still gives those circuits back to this room.
        a->m_strNumber = "1/01"; // a room number with a slash of its own
        a->m_strName = "Obývák";
        a->m_nFloorHeating = a->m_nWallHeating = 1;
        a->m_dFloorLoad = 900.0;
        a->m_dWallLoad = 300.0;
        a->m_dRoomTemperature = 22.0;
        a->m_radiators = {new COtopneTeleso, new COtopneTeleso};
        a->m_radiators[0]->m_dOutput = 200.0;
        a->m_radiators[1]->m_dOutput = 100.0;
        a->m_floorCircuits = {Circuit("1/01/A", 12.0), Circuit("1/01/B", 8.0, 2.0)};
        a->m_floorCircuits[1]->m_nManifold = 2;
        // The supply chain text is stored as it is and read back unchanged.
        a->m_floorCircuits[1]->m_strSupplyChain = "[2.01/A{L=3.5}]";
        a->m_wallCircuits = {Circuit("1/01/A", 6.0)};
        auto* b = new CMistPodlahVytap;
        b->m_strNumber = "2.01";
        b->m_nFloorHeating = 1;
        b->m_dFloorLoad = 400.0;
        b->m_floorCircuits = {Circuit("2.01/A", 9.0)};
        auto* c = new CMistPodlahVytap;
        c->m_strNumber = "3.01";
        design.m_rooms = {a, b, c};
        design.m_dReferenceValue = 11.25;
        AppSettings::Get().DesignFlowTemperature = 42.0;
        AppSettings::Get().DesignReturnTemperature = 36.5;
        ASSERT_EQ(design.SaveProjectData(), 0);
        // Saving writes the designed pair to its own column and leaves the template's gradient
        // text in place.
        EXPECT_EQ(AppSettings::Get().TemperaturePair, "45#40") << "the system gradient stays the designer's";
    }
    EXPECT_EQ(Header("Teplotní spád"), "45#40");
    EXPECT_EQ(Header("SIGMA_PODLAHY"), "42.0#36.5");
    EXPECT_EQ(Header("dThetaVDes"), "11.25") << "every digit kept";

    FloorDesign back;
    back.LoadProjectData();
    ASSERT_EQ(back.m_rooms.size(), 3u);
    const CMistPodlahVytap& a = *back.m_rooms[0];
    EXPECT_EQ(a.m_strNumber, "1/01");
    EXPECT_EQ(a.m_strName, "Obývák");
    ASSERT_EQ(a.m_radiators.size(), 2u);
    EXPECT_EQ(a.m_radiators[1]->m_dOutput, 100.0);
    ASSERT_EQ(a.m_floorCircuits.size(), 2u);
    EXPECT_EQ(a.m_floorCircuits[1]->m_strLabel, "1/01/B");
    EXPECT_EQ(a.m_floorCircuits[1]->m_nManifold, 2);
    EXPECT_EQ(a.m_floorCircuits[1]->m_strSupplyChain, "[2.01/A{L=3.5}]");
    // This circuit never set a surface temperature, yet it reads back as 35.
    EXPECT_EQ(a.m_floorCircuits[1]->m_dMaxSurfaceTemperature, 35.0);
    ASSERT_EQ(a.m_wallCircuits.size(), 1u);
    EXPECT_EQ(a.m_nWallHeating, 1);
    // The room's radiator output read back is the sum of its two radiators, 200 + 100.
    EXPECT_EQ(a.m_dRadiatorOutput, 300.0);
    EXPECT_EQ(back.m_rooms[1]->m_strNumber, "2.01");
    EXPECT_EQ(back.m_rooms[1]->m_floorCircuits.size(), 1u);
    EXPECT_EQ(back.m_rooms[2]->m_strNumber, "3.01");
    EXPECT_TRUE(back.m_rooms[2]->m_floorCircuits.empty());
    EXPECT_EQ(back.m_dReferenceValue, 11.25);
    EXPECT_EQ(AppSettings::Get().DesignFlowTemperature, 42.0);

    // An independent reader sees the same rows: kinds and labels in order.
    const std::string seen = RunPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name("SeznamM")
names = [c.value for c in sheet.row(0)]
kind, label = names.index("TYP_ZAZNAMU"), names.index("Číslo                Místnosti")
print(";".join(sheet.cell_value(r, kind) + ":" + sheet.cell_value(r, label) for r in range(1, sheet.nrows)))
)",
                                       QStringList{QString::fromStdString(m_project.Path().str())});
    // The kinds are 1 for the building, 2 for a room, 3 for a radiator, 4 for a floor circuit and
    // 5 for a wall circuit. A room's rows follow it in that order. Only rooms and circuits carry a
    // label here.
    EXPECT_EQ(seen, "1:;2:1/01;3:;3:;4:1/01/A;4:1/01/B;5:1/01/A;2:2.01;4:2.01/A;2:3.01\n");
}

TEST_F(FloorStorage, BuildingRowStaysFirstWithoutRooms)
{
    // The room row added here is dropped by a save of a design that has no rooms.
    AppendRows(m_project.Path(), "SeznamM$", {{{"Číslo                Místnosti", "9"}, {"TYP_ZAZNAMU", "2"}}});
    FloorDesign design;
    ASSERT_EQ(design.SaveProjectData(), 0);
    const auto rows = ReadSheet(m_project.Path(), "SeznamM$");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(CellText(rows[0], "TYP_ZAZNAMU"), "1");
    EXPECT_EQ(CellText(rows[0], "NázevM"), "objekt");
    // The building row is written again with its fixed name and format, even when the design has
    // no rooms.
    EXPECT_EQ(CellText(rows[0], "Format"), "000000|d2b48c|T|1");
}

TEST_F(FloorStorage, RowsBeforeTheFirstRoomStopTheLoadAndBlockTheSave)
{
    // The radiator row comes before any room, so it cannot be attached to one. Row 3 counts the
    // header and the building row.
    AppendRows(m_project.Path(), "SeznamM$",
               {{{"Číslo                Místnosti", "1.01"}, {"TYP_ZAZNAMU", "3"}},
                {{"Číslo                Místnosti", "1.01"}, {"TYP_ZAZNAMU", "2"}, {"ZTRATA_PODL", "300"}}});
    FloorDesign design;
    design.LoadProjectData();
    EXPECT_EQ(design.m_bLoadStopped, 1);
    EXPECT_EQ(design.m_strLoadError.Find("Řádek 3 listu \"SeznamM$\" nelze načíst: otopné těleso \"1.01\" stojí "
                                         "před první místností listu."),
              0)
        << design.m_strLoadError;
    EXPECT_TRUE(design.m_rooms.empty());
    // A stopped load makes the save return 1 without writing, so the sheet keeps its three rows.
    EXPECT_EQ(design.SaveProjectData(), 1);
    EXPECT_EQ(ReadSheet(m_project.Path(), "SeznamM$").size(), 3u); // the rows never read are kept
}

TEST(RoomSteps, LoadSpreadByZoneWeights)
{
    AppSettings::Get() = AppSettings();
    CMistPodlahVytap room;
    room.m_nFloorHeating = 1;
    room.m_dFloorLoad = 4000.0;
    room.m_floorCircuits = {Circuit("1/A", 10.0), Circuit("1/B", 10.0), Circuit("1/C", 20.0)};
    // The 4000 W are shared out in proportion to occupied area: 10, 10 and 20 m² give 1000, 1000
    // and 2000.
    room.DistributeLoad(1);
    EXPECT_DOUBLE_EQ(room.m_floorCircuits[0]->m_dRequiredOutput, 1000.0);
    EXPECT_DOUBLE_EQ(room.m_floorCircuits[1]->m_dRequiredOutput, 1000.0);
    EXPECT_DOUBLE_EQ(room.m_floorCircuits[2]->m_dRequiredOutput, 2000.0);
    // This is the sum over the circuits after the first: 1000 + 2000.
    EXPECT_DOUBLE_EQ(room.m_dLaterCircuitsOutput, 3000.0);
    // The heat flux is 2000 W over 20 m², which gives 100 W/m².
    EXPECT_DOUBLE_EQ(room.m_floorCircuits[2]->m_dHeatFlux, 100.0);
    EXPECT_DOUBLE_EQ(room.m_dOccupiedArea, 40.0);
    EXPECT_EQ(room.m_nCircuitCount, 3);

    // A gain equal to or above the 4000 W load leaves no circuit anything to cover.
    for (double gain : {4000.0, 4500.0})
    {
        room.m_dForeignPipeGain = gain;
        room.DistributeLoad(1);
        for (const CTopnyOkruh* c : room.m_floorCircuits)
            EXPECT_EQ(c->m_dRequiredOutput, 0.0);
    }
}

TEST(RoomSteps, ForeignPipeGainsAndIterationMark)
{
    AppSettings::Get() = AppSettings();
    CMistPodlahVytap a, b;
    a.m_strNumber = "1";
    b.m_strNumber = "2";
    a.m_nFloorHeating = b.m_nFloorHeating = 1;
    a.m_floorCircuits = {Circuit("1/A", 10.0)};
    b.m_floorCircuits = {Circuit("2/A", 10.0)};
    CTopnyOkruh& supplier = *b.m_floorCircuits[0];
    // Room a is reached through the chain entry "1/A" with L = 4.0. Room b gets nothing, although
    // the chain also names "2/B".
    supplier.m_strSupplyChain = "[1/A{L=4.0}][2/B{L=1.0}]";
    supplier.m_dHeatFlux = 50.0;
    supplier.m_dLoopLength = 60.0;
    const std::vector<CMistPodlahVytap*> rooms{&a, &b};
    a.CollectForeignPipeGains(rooms);
    b.CollectForeignPipeGains(rooms);
    // 4.0 × 50 × 0.135 = 27 W, and the same amount is booked as covered heat on a's circuit.
    EXPECT_DOUBLE_EQ(a.m_dForeignPipeGain, 4.0 * 50.0 * 0.135);
    EXPECT_DOUBLE_EQ(a.m_floorCircuits[0]->m_dCoveredHeat, 27.0);
    EXPECT_EQ(b.m_dForeignPipeGain, 0.0);
    // A supplier without a loop gives nothing.
    supplier.m_dLoopLength = 0.0;
    a.CollectForeignPipeGains(rooms);
    EXPECT_EQ(a.m_dForeignPipeGain, 0.0);

    // Only b, whose circuit carries the supply chain, is marked.
    a.MarkForIteration();
    b.MarkForIteration();
    EXPECT_EQ(a.m_nIterationMark, 0);
    EXPECT_EQ(b.m_nIterationMark, 1);
    // An output difference of -30 counts as 30 W of load that is not covered, and it is counted
    // only in the room that owns the circuit.
    supplier.m_dOutputDifference = -30.0;
    EXPECT_EQ(b.UncoveredLoadSum(), 30.0);
    EXPECT_EQ(a.UncoveredLoadSum(), 0.0);
}
} // namespace
