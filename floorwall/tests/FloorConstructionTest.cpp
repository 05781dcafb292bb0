// Floor construction rules and the build-ups of the catalogue workbook, without windows.
#include "../../hydraulics/tests/HydraulicsFixtures.h"

#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/FloorBuildUps.h"
#include "floorwall/FloorConstruction.h"
#include "hydraulics/CTopnyOkruh.h"
#include "platform/dao/tests/DebianPython.h"
#include "testing/FileSizeLimit.h"
#include "testing/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace
{
// Reads the whole file as raw bytes, or returns an empty array when it cannot be opened. The save
// test uses it to compare the catalogue before and after a failed write.
QByteArray FileBytes(const CString& path)
{
    QFile file(QString::fromUtf8(path.GetString()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects the header keys in their listed order, so two header lists can be compared as sequences
// with one EXPECT_EQ.
std::vector<CString> Keys(const std::vector<BuildUpHeader>& headers)
{
    std::vector<CString> keys;
    for (const BuildUpHeader& header : headers)
        keys.push_back(header.key);
    return keys;
}
} // namespace

// Each case leaves one field for DeriveTypeAValues to recompute from the others on default values.
// The expected numbers show the defaults: insulation 32 mm at 0.04 with resistance 0.55, and
// screed 45 mm at 1.2 with resistance 0.033.
TEST(FloorConstruction, TypeAValuesDerivedWhenAFieldIsLeft)
{
    struct Case
    {
        TypeAField left;
        // Pointer to the member that the case expects to change, so one loop can check a different
        // output field per case.
        double TypeAValues::*changed;
        double expected;
    };
    const Case cases[] = {
        {TypeAField::InsulationConductivity, &TypeAValues::insulationResistance, 0.8},  // 32 mm / 0.04
        {TypeAField::InsulationThickness, &TypeAValues::insulationResistance, 0.8},
        {TypeAField::ScreedConductivity, &TypeAValues::screedResistance, 0.0375},       // 45 mm / 1.2
        {TypeAField::ScreedThickness, &TypeAValues::screedResistance, 0.0375},
        {TypeAField::InsulationResistance, &TypeAValues::insulationThickness, 22.0},    // 0.04 × 0.55
        {TypeAField::ScreedResistance, &TypeAValues::screedThickness, 39.6},            // 1.2 × 0.033
        {TypeAField::CoveringThickness, &TypeAValues::coveringResistance, 0.01},        // 10 mm / 1.0
        {TypeAField::Factor, &TypeAValues::insulationResistance, 0.55},
    };
    // Every case starts from fresh default values, so one derivation never feeds the next.
    for (const Case& c : cases)
    {
        TypeAValues values;
        // A covering of 10 mm at conductivity 1.0 gives the CoveringThickness case 0.010 m / 1.0 =
        // 0.01, which shows millimetres are turned into metres.
        values.coveringThickness = 10.0;
        values.coveringConductivity = 1.0;
        DeriveTypeAValues(values, c.left);
        EXPECT_NEAR(values.*c.changed, c.expected, 1e-12) << int(c.left);
    }
    // A zero divisor keeps the derived value.
    TypeAValues zero;
    zero.insulationConductivity = 0.0;
    DeriveTypeAValues(zero, TypeAField::InsulationThickness);
    EXPECT_EQ(zero.insulationResistance, 0.55);
}

// Layers are given as {group, thickness in mm, resistance}. The assertions take group 2 as screed,
// 3 as insulation and 4 as the ceiling below, and leave group 1 unused. Conductivities come back
// as metres over resistance, e.g. 0.045 / 0.0388 = 1.1598.
TEST(FloorConstruction, BuildUpLayersByGroupAndAScreedlessBuildUpKeepsTheScreed)
{
    TypeAValues values;
    TakeBuildUpLayers(values, {{1, 10.0, 0.0077}, {2, 45.0, 0.0388}, {3, 30.0, 0.8571}, {4, 200.0, 0.1274}});
    EXPECT_DOUBLE_EQ(values.screedThickness, 45.0);
    EXPECT_DOUBLE_EQ(values.screedResistance, 0.0388);
    EXPECT_NEAR(values.screedConductivity, 0.045 / 0.0388, 1e-12);
    EXPECT_DOUBLE_EQ(values.insulationThickness, 30.0);
    EXPECT_NEAR(values.insulationConductivity, 0.03 / 0.8571, 1e-12);
    EXPECT_DOUBLE_EQ(values.ceilingResistance, 0.1274);
    EXPECT_DOUBLE_EQ(values.coveringResistance, 0.011); // the covering comes from its own list

    // With no group 2 layer, the screed thickness of 50 and the default conductivity of 1.2 stay.
    // A missing group 4 leaves the ceiling resistance at 0.
    TypeAValues screedless;
    screedless.screedThickness = 50.0;
    TakeBuildUpLayers(screedless, {{3, 40.0, 1.0}});
    EXPECT_EQ(screedless.screedThickness, 50.0);
    EXPECT_EQ(screedless.screedConductivity, 1.2);
    EXPECT_EQ(screedless.ceilingResistance, 0.0);
    EXPECT_DOUBLE_EQ(screedless.insulationThickness, 40.0);
    // An empty layer list changes nothing, so the default insulation resistance of 0.55 remains.
    TypeAValues untouched;
    TakeBuildUpLayers(untouched, {});
    EXPECT_EQ(untouched.insulationResistance, 0.55);
}

TEST(FloorConstruction, OutputSharedByZoneWeightsWithFluxAndFloorTemperature)
{
    // Each share is {occupied area, edge area, output}. The expected split of 1000 W is 8/23
    // against 15/23, which means 10 m² of occupied zone weighs 10 while 10 + 5 m² weighs 18.75.
    std::vector<CircuitShare> circuits = {{10.0, 0.0, 0.0}, {10.0, 5.0, 0.0}};
    DistributeByZoneWeights(circuits, 1000.0);
    EXPECT_NEAR(circuits[0].output, 347.826, 1e-3);
    EXPECT_NEAR(circuits[1].output, 652.174, 1e-3);
    // Output over the same weighted area gives both circuits the same flux: 347.8 / 10 and 652.2 /
    // 18.75 both come to 34.78 W/m². A circuit with no area gives no flux.
    EXPECT_NEAR(*CircuitHeatFlux({10.0, 0.0, 347.8}), 34.78, 0.005); // both shown as "34.78"
    EXPECT_NEAR(*CircuitHeatFlux({10.0, 5.0, 652.2}), 34.78, 0.005);
    EXPECT_FALSE(CircuitHeatFlux({0.0, 0.0, 100.0}));
    // A missing flux and a zero flux both give no temperature. A flux of 8.92 gives 20 + (8.92 /
    // 8.92)^(1/1.1) = 21 °C.
    EXPECT_FALSE(MeanFloorTemperature(std::nullopt, 20.0));
    EXPECT_FALSE(MeanFloorTemperature(0.0, 20.0));
    EXPECT_NEAR(*MeanFloorTemperature(8.92, 20.0), 21.0, 1e-9);

    // By area share only the first field counts: 10 and 20 of 30 m² take 200 and 600 of 800 W.
    std::vector<CircuitShare> byArea = {{10.0, 0.0, 0.0}, {20.0, 10.0, 0.0}};
    DistributeByAreaShare(byArea, 800.0);
    EXPECT_DOUBLE_EQ(byArea[0].output, 200.0);
    EXPECT_DOUBLE_EQ(byArea[1].output, 600.0);
    // A lone circuit takes the whole 700 W even with zero area. Zone weights over all-zero areas
    // give 0.
    std::vector<CircuitShare> one = {{0.0, 0.0, 5.0}};
    DistributeByAreaShare(one, 700.0);
    EXPECT_EQ(one[0].output, 700.0);
    std::vector<CircuitShare> none = {{0.0, 0.0, 5.0}, {0.0, 0.0, 6.0}};
    DistributeByZoneWeights(none, 700.0);
    EXPECT_EQ(none[1].output, 0.0);
}

TEST(FloorConstruction, SetsLoadedFromAndStoredIntoTheRoom)
{
    CMistPodlahVytap room;
    room.m_nSystemType = 0;
    room.m_dRoomTemperature = 22.0;
    room.m_strBuildUpName = "20240115090000";
    FloorSystemParameters empty;
    // With no circuits, loading fills nothing and storing leaves the room's system type and the
    // construction index (7) as they were.
    LoadSystemParameters(room, empty, 3); // no circuits: nothing taken
    EXPECT_EQ(empty.buildUpReference, "");
    int proKonstrukci = 7;
    empty.chosenType = 2;
    StoreSystemParameters(room, empty, proKonstrukci);
    EXPECT_EQ(room.m_nSystemType, 0);
    EXPECT_EQ(proKonstrukci, 7);

    for (int i = 0; i < 2; ++i)
    {
        auto* circuit = new CTopnyOkruh;
        circuit->m_dFloorTemperatureValue = 5.0;
        circuit->m_dSpacing = 0.15;
        room.m_floorCircuits.push_back(circuit);
    }
    FloorSystemParameters p;
    LoadSystemParameters(room, p, 3);
    // The room's type code 0 is loaded as chosen type 1. The pipe diameter of 0.015 is not set on
    // the room here.
    EXPECT_EQ(p.chosenType, 1); // code 0 opens type A
    EXPECT_EQ(p.buildUpIndex, 3);
    EXPECT_EQ(p.buildUpReference, "20240115090000");
    EXPECT_EQ(p.a.roomTemperature, 22.0);
    EXPECT_EQ(p.a.belowTemperature, 5.0);
    EXPECT_EQ(p.b.pipeSpacing, 0.15);
    EXPECT_EQ(p.b.pipeDiameter, 0.015);
    EXPECT_EQ(p.c.reinforced, 0);
    p.a.screedThickness = 60.0;
    p.a.screedConductivity = 1.4;
    p.a.belowTemperature = 12.0;
    p.buildUpIndex = 1;
    // Storing writes the type, the screed values and the build-up index (1 into proKonstrukci),
    // and hands the temperature below (12) to every circuit.
    StoreSystemParameters(room, p, proKonstrukci);
    EXPECT_EQ(room.m_nSystemType, 1);
    EXPECT_EQ(room.m_dScreedThickness, 60.0);
    EXPECT_EQ(room.m_dScreedConductivityCopy, 1.4);
    EXPECT_EQ(proKonstrukci, 1);
    for (CTopnyOkruh* circuit : room.m_floorCircuits)
        EXPECT_EQ(circuit->m_dFloorTemperatureValue, 12.0);

    // Type 3 takes the reinforcement share only while the reinforced flag is set. Otherwise the
    // share is stored as 0.
    p.chosenType = 3;
    p.c.reinforcementShare = 4.0;
    StoreSystemParameters(room, p, proKonstrukci);
    EXPECT_EQ(room.m_dReinforcementShare, 0.0); // not marked as reinforced
    EXPECT_FALSE(room.m_bReinforced);
    p.c.reinforced = 1;
    StoreSystemParameters(room, p, proKonstrukci);
    EXPECT_EQ(room.m_dReinforcementShare, 4.0);
    EXPECT_TRUE(room.m_bReinforced);
    // Type 5 sets the system type but leaves the screed thickness as the room had it.
    p.chosenType = 5;
    room.m_dScreedThickness = 1.0;
    StoreSystemParameters(room, p, proKonstrukci);
    EXPECT_EQ(room.m_nSystemType, 5);
    EXPECT_EQ(room.m_dScreedThickness, 1.0);
}

TEST(FloorBuildUps, LayerTexts)
{
    // The resistance text is recomputed as thickness in metres over conductivity: 0.200 / 1.6 =
    // 0.125. Without a conductivity the resistance text already there ("x") stays.
    BuildUpLayer layer{"0000-0101", "Železobeton", "2400", "200", "1.6", "", "4"};
    RecomputeLayer(layer);
    EXPECT_EQ(layer.tepelOdpor, "0.125");
    EXPECT_EQ(layer.vrstva, "200");
    EXPECT_EQ(layer.vodivost, "1.6");
    BuildUpLayer noConductivity{"", "", "", "50", "", "x", "2"};
    RecomputeLayer(noConductivity);
    EXPECT_EQ(noConductivity.tepelOdpor, "x");
    // Trailing zeros are dropped, and so is a decimal point left with nothing after it. An integer
    // text stays as it is.
    EXPECT_EQ(TrimNumberText("0.0400"), "0.04");
    EXPECT_EQ(TrimNumberText("50.000"), "50");
    EXPECT_EQ(TrimNumberText("100"), "100");
}

TEST(FloorBuildUps, SavedReplacedRemovedAndAFailedRewriteLeavesTheCatalogue)
{
    ScriptedAnswers::Reset();
    // The test works on a copy of the workbook, so the writes below never reach the shared
    // catalogue.
    WorkbookCopy catalogue("MekrData.xls");
    const CString folder = catalogue.Folder();
    std::vector<BuildUpHeader> before;
    ASSERT_TRUE(ReadBuildUpHeaders(folder, before));
    ASSERT_GE(before.size(), 2u);
    std::vector<BuildUpLayer> firstLayers;
    ASSERT_TRUE(ReadBuildUpLayers(folder, before[0].key, firstLayers));
    std::vector<SheetTexts> allRows;
    ASSERT_TRUE(ReadSheetRows(catalogue.Path(), kBuildUpSheet, "", allRows));

    const CString key = "20261211120000";
    // The names include apostrophes and accented letters, and they must come back unchanged after
    // a write and a read.
    const std::vector<BuildUpLayer> layers = {
        {"0001-0001", "Dlažba", "dlažba", "10", "1.3", "0.0077", "1"},
        {"0000-0107", "Potěr O'Hara", "2000", "45", "1.16", "0.0388", "2"},
        {"9001-0072", "Tacker deska 30", "deska", "30", "0.035", "0.8571", "3"}};
    BuildUpWrite saved = SaveBuildUp(folder, key, "Skladba d'Artagnan", layers);
    EXPECT_TRUE(saved.removed && saved.written);
    std::vector<BuildUpHeader> after;
    ASSERT_TRUE(ReadBuildUpHeaders(folder, after));
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().key, key); // listed last
    EXPECT_EQ(after.back().name, "Skladba d'Artagnan");
    EXPECT_EQ(BuildUpKeyOfName(folder, "Skladba d'Artagnan"), key);
    std::vector<BuildUpLayer> read;
    ASSERT_TRUE(ReadBuildUpLayers(folder, key, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].typ, "Potěr O'Hara");
    EXPECT_EQ(read[2].tepelOdpor, "0.8571");
    std::vector<BuildUpHeader> tacker;
    // The new build-up must also be listed under the floor system code of its layer 9001-0072, and
    // listed last.
    ASSERT_TRUE(ReadFloorSystemBuildUps(folder, "9001-0072", tacker));
    EXPECT_EQ(Keys(tacker).back(), key);
    EXPECT_EQ(LayerValues(read)[2].group, 3);

    // Saved again in a new order: replaced, never doubled; the positions follow the order.
    std::vector<BuildUpLayer> swapped = {layers[1], layers[0]};
    ASSERT_TRUE(SaveBuildUp(folder, key, "Skladba d'Artagnan", swapped).written);
    ASSERT_TRUE(ReadBuildUpLayers(folder, key, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].code, "0000-0107");
    ASSERT_TRUE(ReadBuildUpHeaders(folder, after));
    EXPECT_EQ(after.size(), before.size() + 1);

    // A header alone, then the build-up removed; the other build-ups as they were.
    ASSERT_TRUE(SaveBuildUp(folder, key, "Skladba d'Artagnan", swapped, true).written);
    ASSERT_TRUE(ReadBuildUpLayers(folder, key, read));
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(RemoveBuildUp(folder, key).removed);
    ASSERT_TRUE(ReadBuildUpHeaders(folder, after));
    EXPECT_EQ(Keys(after), Keys(before));
    std::vector<BuildUpLayer> firstAfter;
    ASSERT_TRUE(ReadBuildUpLayers(folder, before[0].key, firstAfter));
    ASSERT_EQ(firstAfter.size(), firstLayers.size());
    for (std::size_t i = 0; i < firstLayers.size(); ++i)
        EXPECT_EQ(firstAfter[i].tepelOdpor, firstLayers[i].tepelOdpor);
    // Opening the sheet with an independent reader (xlrd) checks the file itself: one more row
    // than ReadSheetRows returned before the save, and the first data row back on the first
    // original key.
    const std::string rows = RunPython(
        "import sys, xlrd\nsheet = xlrd.open_workbook(sys.argv[1]).sheet_by_name('Mekr_USkP')\n"
        "print(sheet.nrows, sheet.row_values(1)[0])\n",
        {QString::fromUtf8(catalogue.Path().GetString())});
    EXPECT_EQ(rows, std::to_string(allRows.size() + 1) + " " + before[0].key.GetString() + "\n");

    // The new catalogue cannot be written (a full disk): nothing appended, the catalogue byte for byte.
    EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
    // The bytes are taken before the failing save so the catalogue can be compared byte for byte
    // afterwards.
    const QByteArray bytes = FileBytes(catalogue.Path());
    {
        // The file size cap holds only within this block. A 4096-byte limit makes writing the new
        // catalogue fail, so the save must report a message and change nothing.
        FileSizeLimit full(4096);
        saved = SaveBuildUp(folder, key, "Skladba d'Artagnan", layers);
    }
    EXPECT_FALSE(saved.removed);
    EXPECT_FALSE(saved.written);
    EXPECT_FALSE(saved.message.IsEmpty());
    EXPECT_EQ(FileBytes(catalogue.Path()), bytes);
}
