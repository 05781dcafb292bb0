// The construction parameters dialog with its type-A page and the floor build-up editor, driven
// off screen on copies of the catalogue workbooks.
#include "../../../hydraulics/tests/HydraulicsFixtures.h"

#include "common/AppSettings.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CSkladbaPodlahy.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "platform/dao/tests/DebianPython.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogShot.h"
#include "testing/FileSizeLimit.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace
{

// Builds the WM_NOTIFY a grid control would send for a cell and sends it synchronously, returning
// the dialog's result. For GVN_BEGINLABELEDIT the tests read -1 as a refused edit and 0 as an
// allowed one. hwndFrom is null when the dialog has no control with that id.
int Notify(CWnd& dialog, UINT control, int code, int row, int column)
{
    GridNotify notify;
    notify.hdr.hwndFrom = dialog.GetDlgItem(int(control)) ? dialog.GetDlgItem(int(control))->GetSafeHwnd() : nullptr;
    notify.hdr.idFrom = control;
    notify.hdr.code = UINT(code);
    notify.iRow = row;
    notify.iColumn = column;
    return int(dialog.SendMessage(WM_NOTIFY, control, reinterpret_cast<LPARAM>(&notify)));
}

std::string Picture(const char* name)
{
    // mkpath creates the picture folder when it is missing, so DialogShot::Render has a folder to
    // write into.
    QDir().mkpath(QStringLiteral(KALVENROD_PICTURE_DIR));
    return std::string(KALVENROD_PICTURE_DIR) + "/" + name;
}

QByteArray FileBytes(const CString& path)
{
    QFile file(QString::fromUtf8(path.GetString()));
    // A file that cannot be opened yields an empty array. The failed-rewrite test compares the
    // whole catalogue's bytes before and after.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Enabled(CDialog& d, int id)
{
    // The id must name an existing child control of d.
    return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// Builds a room of system type 0 with 30 m², 1200 W of heat loss and 1000 W of floor load, leaving
// 200 W that the tests expect OK to store as radiator load. Each circuit occupies 10 m².
std::unique_ptr<CMistPodlahVytap> Room(const char* number, int circuits)
{
    auto room = std::make_unique<CMistPodlahVytap>();
    room->m_strNumber = number;
    room->m_strName = "Obývací pokoj";
    room->m_dRoomTemperature = 20.0;
    room->m_dFloorArea = 30.0;
    room->m_dHeatLoss = 1200.0;
    room->m_dFloorLoad = 1000.0;
    room->m_nSystemType = 0;
    for (int i = 0; i < circuits; ++i)
    {
        auto* circuit = new CTopnyOkruh;
        // For "1.01" with three circuits the labels are 1.01/A, 1.01/B and 1.01/C. The grid test
        // expects renumbering the room to keep each letter.
        circuit->m_strLabel.Format("%s/%c", number, char('A' + i));
        circuit->m_dOccupiedArea = 10.0;
        circuit->m_dFloorTemperatureValue = 5.0;
        circuit->m_dSpacing = 0.15;
        room->m_floorCircuits.push_back(circuit);
    }
    return room;
}

// Runs the construction dialog and the build-up editor modally. ScriptedAnswers supplies the
// actions inside each dialog and the answers to message boxes.
class FloorConstructionDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UiTest::EnsureApplication(); }
    void SetUp() override
    {
        ScriptedAnswers::Reset();
        AppSettings& settings = AppSettings::Get();
        settings = AppSettings();
        settings.SetStartValues(0xC0C0C0);
        // The build-up test later expects its saved first layer to carry exactly this code.
        settings.KodSysPodl = "9001-0014";
        // The data and product paths point at this fixture's workbook copies, so edits, rewrites
        // and emptied sheets reach only those.
        settings.PathData = m_data.Folder();
        settings.PathList = m_products.Folder();
    }
    void TearDown() override
    {
        // Fails the test when ScriptedAnswers reports unanswered dialogs, then clears the script
        // for the next test.
        EXPECT_TRUE(ScriptedAnswers::UnansweredDialogs().empty());
        ScriptedAnswers::Reset();
    }
    // The dialog over the room, the action run once it is open.
    int RunConstruction(CMistPodlahVytap& room, std::vector<CMistPodlahVytap*>* rooms,
                        const std::function<int(CDruhyKonstrukci&)>& action)
    {
        // The handler is registered before DoModal, which blocks until the dialog closes. The room
        // is written back only on IDOK, which is why cancelled runs leave it unchanged.
        CDruhyKonstrukci dialog;
        dialog.m_pRooms = rooms;
        dialog.m_nRoomIndex = 0;
        dialog.LoadSystemParameters(&room);
        ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                  [&action](CDialog& d) { return action(static_cast<CDruhyKonstrukci&>(d)); });
        const int result = int(dialog.DoModal());
        if (result == IDOK)
            dialog.StoreSystemParameters(&room);
        return result;
    }

    // The fixture is constructed anew for each test, so every test has its own WorkbookCopy
    // objects.
    WorkbookCopy m_data{"MekrData.xls"};
    WorkbookCopy m_products{"ZVK-9001.XLS"};
};

} // namespace

TEST_F(FloorConstructionDialogTest, TypeAOpensForCodeZeroAndOkStoresTheRoom)
{
    auto room = Room("1.01", 1);
    // The room has its own screed thickness of 55, and the test expects this value rather than the
    // build-up's.
    room->m_strBuildUpName = "20240115090000";
    room->m_dScreedThickness = 55.0; // the room's own values stay before the build-up's
    const int result = RunConstruction(*room, nullptr, [](CDruhyKonstrukci& d) {
        // A room of system type 0 opens on type 1, and after OK the room's m_nSystemType is
        // expected to be 1.
        EXPECT_EQ(d.m_sheet.m_nChosenType, 1);
        CString text;
        d.m_pageA.GetDlgItemText(IDC_TA_SCREED_THICKNESS, text);
        EXPECT_EQ(text, "55.0");
        EXPECT_FALSE(d.m_pageA.GetDlgItem(IDC_TA_SCREED_THICKNESS)->IsWindowEnabled());
        EXPECT_FALSE(d.m_pageA.GetDlgItem(IDC_TA_SET)->IsWindowVisible());
        EXPECT_EQ(d.m_roomGrid.GetItemText(0, 4), "C.pož.výkon [W]");
        EXPECT_EQ(d.m_roomGrid.GetItemText(1, 8), "15*1.5");
        EXPECT_EQ(d.m_circuitGrid.GetItemText(1, 0), "1.01/A");
        EXPECT_TRUE(DialogShot::Render(d, Picture("dialog-197.png")));
        EXPECT_TRUE(DialogShot::Render(d.m_pageA, Picture("dialog-196.png")));
        // IDC_DK_CHANGE unlocks the screed thickness but leaves the covering thickness locked.
        UiTest::Click(d.GetDlgItem(IDC_DK_CHANGE));
        EXPECT_TRUE(d.m_pageA.GetDlgItem(IDC_TA_SCREED_THICKNESS)->IsWindowEnabled());
        EXPECT_FALSE(d.m_pageA.GetDlgItem(IDC_TA_COVERING_THICKNESS)->IsWindowEnabled());
        // A thickness typed and left gives its resistance (64 mm at 0.04: 1.6).
        UiTest::TypeInto(d.m_pageA.GetDlgItem(IDC_TA_INSULATION_THICKNESS), "64");
        // Moving focus to another field makes the page convert the typed thickness. After that the
        // resistance reads 1.600 and the thickness is reformatted as 64.0.
        d.m_pageA.GetDlgItem(IDC_TA_CEILING_RESISTANCE)->SetFocus();
        CString resistance;
        d.m_pageA.GetDlgItemText(IDC_TA_INSULATION_RESISTANCE, resistance);
        EXPECT_EQ(resistance, "1.600");
        d.m_pageA.GetDlgItemText(IDC_TA_INSULATION_THICKNESS, resistance);
        EXPECT_EQ(resistance, "64.0");
        UiTest::Click(d.GetDlgItem(IDC_DK_OK));
        // The action returns IDCANCEL, yet the result is expected to be IDOK, so the OK click
        // decides the outcome.
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(room->m_nSystemType, 1);
    EXPECT_EQ(room->m_dScreedThickness, 55.0);
    EXPECT_DOUBLE_EQ(room->m_dInsulationResistance, 1.6);
    EXPECT_EQ(room->m_dRadiatorLoad, 200.0); // 1200 − 1000 by other sources
}

TEST_F(FloorConstructionDialogTest, CoveringWithoutMatchSelectsNothingAndKeepsTheRoomsValues)
{
    // The same check runs with five and with six covering rows.
    for (int count : {5, 6})
    {
        SCOPED_TRACE(count);
        ASSERT_EQ(EmptySheet(m_data.Path(), "Mekr_PoUp$"), 0);
        std::vector<RowCells> rows;
        static const char* const names[] = {"K1", "K2", "K3", "K4", "K5", "K6"};
        for (int i = 0; i < count; ++i)
            rows.push_back({{"typ krytiny", names[i]}, {"vrstva", "10"}, {"vodivost", "1"}, {"tepelOdpor", "0.01"}});
        AppendRows(m_data.Path(), "Mekr_PoUp$", rows);
        auto room = Room("1.01", 1);
        room->m_dCoveringResistance = 0.123;
        RunConstruction(*room, nullptr, [](CDruhyKonstrukci& d) {
            EXPECT_EQ(d.m_pageA.m_coverings.GetCurSel(), -1);
            EXPECT_EQ(d.m_pageA.m_values.coveringResistance, 0.123);
            // The user's choice takes the covering.
            d.m_pageA.m_coverings.SetCurSel(1);
            d.m_pageA.OnSelchangeCovering();
            EXPECT_EQ(d.m_pageA.m_values.coveringResistance, 0.01);
            return IDCANCEL;
        });
        // Cancelling skips StoreSystemParameters, so the room keeps 0.123.
        EXPECT_EQ(room->m_dCoveringResistance, 0.123); // cancelled
    }
}

TEST_F(FloorConstructionDialogTest, ChosenBuildUpFillsTheLayerValues)
{
    auto room = Room("1.01", 1);
    RunConstruction(*room, nullptr, [](CDruhyKonstrukci& d) {
        CParamSoustTypA& page = d.m_pageA;
        EXPECT_GE(page.m_buildUps.GetCount(), 1);
        // Picks the first listed build-up; the handler must be called by hand because SetCurSel
        // sends no notification.
        page.m_buildUps.SetCurSel(0);
        page.OnSelchangeBuildUp();
        EXPECT_EQ(page.m_strBuildUpReference, "20240115090000");
        EXPECT_DOUBLE_EQ(page.m_values.screedThickness, 45.0);
        EXPECT_DOUBLE_EQ(page.m_values.screedResistance, 0.0388);
        // Conductivity is derived as thickness in metres over resistance: 0.045 / 0.0388 ≈ 1.16.
        EXPECT_NEAR(page.m_values.screedConductivity, 0.045 / 0.0388, 1e-12);
        EXPECT_DOUBLE_EQ(page.m_values.insulationThickness, 30.0);
        EXPECT_DOUBLE_EQ(page.m_values.ceilingResistance, 0.1274);
        CString text;
        page.GetDlgItemText(IDC_TA_SCREED_RESISTANCE, text);
        // Shown with three decimals, 0.0388 becomes 0.039.
        EXPECT_EQ(text, "0.039");
        UiTest::Click(d.GetDlgItem(IDC_DK_OK));
        return IDCANCEL;
    });
    // OK copies the build-up reference and its layer values into the room.
    EXPECT_EQ(room->m_strBuildUpName, "20240115090000");
    EXPECT_DOUBLE_EQ(room->m_dInsulationThickness, 30.0);
    EXPECT_DOUBLE_EQ(room->m_dCeilingResistance, 0.1274);
}

TEST_F(FloorConstructionDialogTest, GridEditsShareTheOutputAndRenameTheCircuits)
{
    auto room = Room("1.01", 3);
    RunConstruction(*room, nullptr, [](CDruhyKonstrukci& d) {
        CGridCtrl& circuits = d.m_circuitGrid;
        // Each pair gives the texts for columns 1 and 2 of circuit rows 1 to 3.
        const int values[][2] = {{10, 0}, {10, 5}, {0, 0}};
        for (int row = 1; row <= 3; ++row)
        {
            circuits.SetItemText(row, 1, std::to_string(values[row - 1][0]).c_str());
            circuits.SetItemText(row, 2, std::to_string(values[row - 1][1]).c_str());
        }
        // The room's floor load of 1000 W is the output shared among the circuits.
        d.m_roomGrid.SetItemText(1, CDruhyKonstrukci::RoomFloor, "1000");
        // Column 3 of the circuit grid is refused for editing, while column 2 is accepted.
        EXPECT_EQ(Notify(d, IDC_DK_CIRCUIT_GRID, GVN_BEGINLABELEDIT, 1, 3), -1);
        EXPECT_EQ(Notify(d, IDC_DK_CIRCUIT_GRID, GVN_BEGINLABELEDIT, 2, 2), 0);
        Notify(d, IDC_DK_CIRCUIT_GRID, GVN_ENDLABELEDIT, 2, 2);
        // Both heated circuits end at the same 34.78 W per m². Row 1 gets 347.8 W over 10 m², and
        // rows 1 and 2 together take all 1000 W.
        EXPECT_EQ(circuits.GetItemText(1, 3), "347.8");
        EXPECT_EQ(circuits.GetItemText(2, 3), "652.2");
        EXPECT_EQ(circuits.GetItemText(1, 4), "34.78");
        EXPECT_EQ(circuits.GetItemText(2, 4), "34.78");
        // A circuit with no area gets a single space instead of numbers.
        EXPECT_EQ(circuits.GetItemText(3, 4), " ");
        EXPECT_EQ(circuits.GetItemText(3, 6), " ");
        EXPECT_EQ(circuits.GetItemText(1, 6), "23.4"); // 20 + (34.78 / 8.92)^(1/1.1)

        // Room column 2 is refused, while the room number in column 0 can be edited.
        EXPECT_EQ(Notify(d, IDC_DK_ROOM_GRID, GVN_BEGINLABELEDIT, 1, 2), -1);
        EXPECT_EQ(Notify(d, IDC_DK_ROOM_GRID, GVN_BEGINLABELEDIT, 1, 0), 0);
        d.m_roomGrid.SetItemText(1, 0, "12");
        Notify(d, IDC_DK_ROOM_GRID, GVN_ENDLABELEDIT, 1, 0);
        // Renumbering the room relabels every circuit and keeps its letter.
        EXPECT_EQ(circuits.GetItemText(1, 0), "12/A");
        EXPECT_EQ(circuits.GetItemText(3, 0), "12/C");

        // With the floor load at 0, ending the edit of the required output copies 1500 into the
        // floor column. That cell is padded, hence the Trim.
        d.m_roomGrid.SetItemText(1, CDruhyKonstrukci::RoomFloor, "0");
        d.m_roomGrid.SetItemText(1, CDruhyKonstrukci::RoomRequired, "1500");
        Notify(d, IDC_DK_ROOM_GRID, GVN_ENDLABELEDIT, 1, CDruhyKonstrukci::RoomRequired);
        CString floor = d.m_roomGrid.GetItemText(1, CDruhyKonstrukci::RoomFloor);
        EXPECT_EQ(floor.Trim(), "1500.0");
        return IDCANCEL;
    });
    EXPECT_EQ(room->m_floorCircuits[0]->m_strLabel, "1.01/A"); // cancelled: nothing written
}

TEST_F(FloorConstructionDialogTest, RefusedOkLeavesTheRoomAndAMoveOnlyShows)
{
    auto room = Room("1.01", 2);
    auto other = Room("1.02", 1);
    std::vector<CMistPodlahVytap*> rooms = {room.get(), other.get()};
    // There is one scripted answer for the one box expected, the area warning. The number clash
    // refuses OK without a box, as the later size check shows.
    ScriptedAnswers::AnswerBox(IDOK);
    RunConstruction(*room, &rooms, [](CDruhyKonstrukci& d) {
        // 25 + 10 = 35 m² of circuits against the room's 30 m².
        d.m_circuitGrid.SetItemText(1, 1, "25");
        d.m_circuitGrid.SetItemText(2, 2, "10");
        d.m_roomGrid.SetItemText(1, 1, "Jiný název");
        UiTest::Click(d.GetDlgItem(IDC_DK_OK));
        EXPECT_TRUE(d.IsWindowVisible()); // 35 m² of circuits in 30 m²
        // The areas now total 10 + 10 = 20 m², so only the clash with the other room's number is
        // left.
        d.m_roomGrid.SetItemText(1, 0, "1.02");
        d.m_circuitGrid.SetItemText(1, 1, "10");
        UiTest::Click(d.GetDlgItem(IDC_DK_OK));
        EXPECT_TRUE(d.IsWindowVisible()); // the number of another room
        d.m_roomGrid.SetItemText(1, 0, "1.01");
        // Starts an edit in row 1 and presses Down. The test then expects the grid to show the
        // next room, 1.02, with OK disabled.
        d.m_roomGrid.OnEditCell(1, 1, CPoint(0, 0), VK_LBUTTON);
        UiTest::PressKey(VK_DOWN);
        EXPECT_EQ(d.m_roomGrid.GetItemText(1, 0), "1.02");
        EXPECT_FALSE(Enabled(d, IDC_DK_OK));
        return IDCANCEL;
    });
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, "Zadané plochy topení převyšují plochu místnosti!!!");
    // The run was cancelled, so the name and the first circuit's area keep their old values.
    EXPECT_EQ(room->m_strName, "Obývací pokoj");
    EXPECT_EQ(room->m_floorCircuits[0]->m_dOccupiedArea, 10.0);
}

namespace
{
// A build-up editor run: the action after the dialog opened.
int RunEditor(CString& key, const std::function<int(CSkladbaPodlahy&)>& action)
{
    // The key goes in as the current build-up and is copied back whatever the result, so the
    // caller sees the editor's last key.
    CSkladbaPodlahy editor;
    editor.m_strKey = key;
    ScriptedAnswers::OnDialog(IDD_SKLADBA_PODLAHY, [&action](CDialog& d) { return action(static_cast<CSkladbaPodlahy&>(d)); });
    const int result = int(editor.DoModal());
    key = editor.m_strKey;
    return result;
}

// The handler must be registered before the click that opens the name dialog.
void Name(const char* name)
{
    ScriptedAnswers::OnDialog(IDD_NAZEV_SKLADBY, [name](CDialog& d) {
        d.SetDlgItemText(IDC_NAZEV_SKLADBY, name);
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
}

// Selects the first entry whose text begins with start. When none does, the test fails and the
// selection is left as it was.
void Choose(CComboBox& list, const char* start)
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CString text;
        list.GetLBText(i, text);
        if (text.Find(start) == 0)
        {
            list.SetCurSel(i);
            return;
        }
    }
    ADD_FAILURE() << start;
}
} // namespace

TEST_F(FloorConstructionDialogTest, EditorOnAnEmptyCatalogueAndItsLists)
{
    // With the build-up sheet emptied, both grids hold only their header row.
    ASSERT_EQ(EmptySheet(m_data.Path(), "Mekr_USkP$"), 0);
    // The product workbook is rewritten as a single Data sheet with a header and two product rows.
    RunPython("import sys, xlwt\nbook = xlwt.Workbook()\nsheet = book.add_sheet('Data')\n"
              "for c, v in enumerate(['Věta', 'Typ', 'Název']): sheet.write(0, c, v)\n"
              "for c, v in enumerate([14, 'Deska 30', 'deska']): sheet.write(1, c, v)\n"
              "for c, v in enumerate([16, 'Pás', 'pás']): sheet.write(2, c, v)\nbook.save(sys.argv[1])\n",
              {QString::fromUtf8(m_products.Path().GetString())});
    // Two coverings share one name. The test expects adding that name to add no layer.
    AppendRows(m_data.Path(), "Mekr_PoUp$", {{{"typ krytiny", "Dlažba dvakrát"}, {"vodivost", "1"}},
                                            {{"typ krytiny", "Dlažba dvakrát"}, {"vodivost", "1"}}});
    CString key = "20200101000000";
    RunEditor(key, [](CSkladbaPodlahy& d) {
        EXPECT_EQ(d.m_buildUpGrid.GetRowCount(), 1);
        EXPECT_EQ(d.m_layerGrid.GetRowCount(), 1);
        for (int id : {IDC_SP_COVERING_ADD, IDC_SP_SCREED_ADD, IDC_SP_INSULATION_ADD, IDC_SP_STRUCTURE_ADD,
                       IDC_SP_DELETE, IDC_SP_UP, IDC_SP_DOWN, IDC_SP_SAVE})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // One insulation entry is listed, and none is selected before a build-up exists.
        EXPECT_EQ(d.m_insulations.GetCount(), 1);
        EXPECT_EQ(d.m_insulations.GetCurSel(), -1);
        Name("Nová");
        // Creating a new build-up enables the four add buttons that were disabled on the empty
        // catalogue.
        UiTest::Click(d.GetDlgItem(IDC_SP_NEW));
        for (int id : {IDC_SP_COVERING_ADD, IDC_SP_SCREED_ADD, IDC_SP_INSULATION_ADD, IDC_SP_STRUCTURE_ADD})
            EXPECT_TRUE(Enabled(d, id)) << id;
        Choose(d.m_coverings, "Dlažba dvakrát");
        UiTest::Click(d.GetDlgItem(IDC_SP_COVERING_ADD));
        EXPECT_EQ(d.LayerCount(), 0); // two rows of that name: nothing added
        return IDCANCEL;
    });
}

TEST_F(FloorConstructionDialogTest, EditorBuildsSavesMovesAndDeletes)
{
    // Adds material 999, so the structure list gets an entry starting "999 # ".
    AppendRows(m_data.Path(), "Mekr_MaPa$",
               {{{"Položka", "999"}, {"Materiál", "Zkušební beton"}, {"Objemová hmotnost", "2100"},
                 {"Výpočtová Tepelná vodivost", "1.6"}, {"Věta", "999"}}});
    std::vector<BuildUpHeader> before;
    ASSERT_TRUE(ReadBuildUpHeaders(m_data.Folder(), before));
    CString key = before[0].key;
    CString newKey;
    RunEditor(key, [&](CSkladbaPodlahy& d) {
        EXPECT_EQ(d.m_strKey, before[0].key);
        // For the first build-up, the insulation list is expected at index 1.
        EXPECT_EQ(d.m_insulations.GetCurSel(), 1);
        EXPECT_TRUE(DialogShot::Render(d, Picture("dialog-292.png")));
        // Renaming alone does not ask for a save.
        EXPECT_EQ(Notify(d, IDC_SP_BUILD_UPS, GVN_BEGINLABELEDIT, 1, 1), 0);
        EXPECT_EQ(Notify(d, IDC_SP_BUILD_UPS, GVN_BEGINLABELEDIT, 2, 1), -1);
        Notify(d, IDC_SP_BUILD_UPS, GVN_ENDLABELEDIT, 1, 1);
        EXPECT_FALSE(Enabled(d, IDC_SP_SAVE));

        // Two new build-ups at once have two keys.
        Name("Skladba O'Brien");
        UiTest::Click(d.GetDlgItem(IDC_SP_NEW));
        const CString first = d.m_strKey;
        Name("Druhá");
        // New is enabled by hand to create a second build-up before the first is saved. The two
        // keys are expected to differ.
        d.GetDlgItem(IDC_SP_NEW)->EnableWindow(TRUE);
        UiTest::Click(d.GetDlgItem(IDC_SP_NEW));
        EXPECT_NE(d.m_strKey, first);
        // Dropping the second row and clicking the last remaining one brings back the first
        // build-up's key.
        d.m_buildUpGrid.DeleteRow(d.m_buildUpGrid.GetRowCount() - 1);
        Notify(d, IDC_SP_BUILD_UPS, NM_CLICK, d.m_buildUpGrid.GetRowCount() - 1, 1);
        EXPECT_EQ(d.m_strKey, first);
        newKey = first;

        Choose(d.m_structures, "999 # ");
        UiTest::Click(d.GetDlgItem(IDC_SP_STRUCTURE_ADD));
        EXPECT_EQ(d.LayerCount(), 1);
        // A new structure layer starts at 0 thickness and 0 resistance. Its conductivity column
        // refuses edits.
        EXPECT_EQ(d.m_layerGrid.GetItemText(1, CSkladbaPodlahy::LayerVrstva), "0");
        EXPECT_EQ(d.m_layerGrid.GetItemText(1, CSkladbaPodlahy::LayerOdpor), "0");
        EXPECT_EQ(Notify(d, IDC_SP_LAYERS, GVN_BEGINLABELEDIT, 1, CSkladbaPodlahy::LayerVodivost), -1);
        EXPECT_EQ(Notify(d, IDC_SP_LAYERS, GVN_BEGINLABELEDIT, 1, CSkladbaPodlahy::LayerVrstva), 0);
        d.m_layerGrid.SetItemText(1, CSkladbaPodlahy::LayerVrstva, "200");
        Notify(d, IDC_SP_LAYERS, GVN_ENDLABELEDIT, 1, CSkladbaPodlahy::LayerVrstva);
        // 200 mm at conductivity 1.6 gives 0.2 / 1.6 = 0.125.
        EXPECT_EQ(d.m_layerGrid.GetItemText(1, CSkladbaPodlahy::LayerOdpor), "0.125");
        Choose(d.m_insulations, "Systémová deska s nopy 30");
        UiTest::Click(d.GetDlgItem(IDC_SP_INSULATION_ADD));
        EXPECT_EQ(d.LayerCount(), 2);
        // The first layer down: saved as position 2.
        Notify(d, IDC_SP_LAYERS, NM_CLICK, 1, 1);
        // The first layer cannot move up, and Down swaps it with the insulation below.
        EXPECT_FALSE(Enabled(d, IDC_SP_UP));
        UiTest::Click(d.GetDlgItem(IDC_SP_DOWN));
        EXPECT_EQ(d.m_layerGrid.GetItemText(2, CSkladbaPodlahy::LayerCode), "0000-0999");
        UiTest::Click(d.GetDlgItem(IDC_SP_SAVE));
        EXPECT_FALSE(Enabled(d, IDC_SP_SAVE));
        EXPECT_EQ(d.m_bModified, 0);
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    EXPECT_EQ(key, newKey);
    std::vector<BuildUpLayer> layers;
    ASSERT_TRUE(ReadBuildUpLayers(m_data.Folder(), newKey, layers));
    ASSERT_EQ(layers.size(), 2u);
    // The insulation layer saved first carries the KodSysPodl set in SetUp.
    EXPECT_EQ(layers[0].code, "9001-0014");
    EXPECT_EQ(layers[1].code, "0000-0999");
    EXPECT_EQ(layers[1].tepelOdpor, "0.125");
    std::vector<BuildUpHeader> after;
    ASSERT_TRUE(ReadBuildUpHeaders(m_data.Folder(), after));
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().name, "Skladba O'Brien");

    // Reopened: listed last; its only layer deleted asks about the header.
    for (const int answer : {IDNO, IDYES})
    {
        SCOPED_TRACE(answer);
        ScriptedAnswers::Reset();
        // The build-up is rewritten with one layer before each pass, so both answers start from
        // the same catalogue.
        ASSERT_TRUE(SaveBuildUp(m_data.Folder(), newKey, "Skladba O'Brien", {{"0000-0999", "Zkušební beton", "2100", "200", "1.6", "0.125", "4"}}).written);
        ScriptedAnswers::AnswerBox(answer);
        RunEditor(key, [&](CSkladbaPodlahy& d) {
            const int last = d.m_buildUpGrid.GetRowCount() - 1;
            EXPECT_EQ(d.m_buildUpGrid.GetItemText(last, 1), "Skladba O'Brien");
            Notify(d, IDC_SP_BUILD_UPS, NM_CLICK, last, 1);
            while (d.LayerCount() > 0)
                UiTest::Click(d.GetDlgItem(IDC_SP_DELETE));
            UiTest::Click(d.GetDlgItem(IDC_SP_SAVE));
            // Yes removes the grid row and the header. No keeps both and leaves Save enabled, so
            // closing prompts again, and the extra IDNO answers that prompt.
            EXPECT_EQ(d.m_buildUpGrid.GetRowCount() - 1, answer == IDYES ? last - 1 : last);
            EXPECT_EQ(Enabled(d, IDC_SP_SAVE), answer == IDNO);
            if (answer == IDNO)
                ScriptedAnswers::AnswerBox(IDNO); // closing with the kept header unsaved: not saved
            UiTest::Click(d.GetDlgItem(IDOK));
            return IDCANCEL;
        });
        ASSERT_GE(ScriptedAnswers::ShownBoxes().size(), 1u);
        // The first box is expected to ask about deleting the build-up header.
        EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text.Find("Smazat hlavičku skladby"), 0);
        ASSERT_TRUE(ReadBuildUpHeaders(m_data.Folder(), after));
        EXPECT_EQ(after.size(), answer == IDYES ? before.size() : before.size() + 1);
        ASSERT_TRUE(ReadBuildUpLayers(m_data.Folder(), newKey, layers));
        EXPECT_TRUE(layers.empty());
    }
    // After the IDYES pass the current key is the last header from before the test.
    EXPECT_EQ(key, before.back().key); // the build-up current after the removal
}

TEST_F(FloorConstructionDialogTest, FailedRewriteLeavesTheCatalogueAndTheChangesToSave)
{
    const QByteArray bytes = FileBytes(m_data.Path());
    CString key = "20240115090100";
    // Answers are consumed in the order the boxes appear.
    ScriptedAnswers::AnswerBox(IDOK);     // the rewrite's message
    ScriptedAnswers::AnswerBox(IDCANCEL); // "Uložit provedené změny?" at "K&onec": stay
    ScriptedAnswers::AnswerBox(IDNO);     // and again: drop them
    const int result = RunEditor(key, [](CSkladbaPodlahy& d) {
        Name("Neuložená");
        UiTest::Click(d.GetDlgItem(IDC_SP_NEW));
        Choose(d.m_coverings, "Keramická dlažba 10 mm");
        UiTest::Click(d.GetDlgItem(IDC_SP_COVERING_ADD));
        {
            // The size limit lasts only for this block, so only the Save click runs under it.
            FileSizeLimit full(4096); // the new catalogue cannot be written
            UiTest::Click(d.GetDlgItem(IDC_SP_SAVE));
        }
        // After the failed save, Save is still enabled and m_bModified still 1.
        EXPECT_TRUE(Enabled(d, IDC_SP_SAVE));
        EXPECT_EQ(d.m_bModified, 1);
        UiTest::Click(d.GetDlgItem(IDOK));
        // Cancel on the first prompt keeps the editor open, and the second OK meets IDNO and
        // closes.
        EXPECT_TRUE(d.IsWindowVisible());
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(key, "20240115090100"); // the new build-up is not in the catalogue: the caller's stays
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 3u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[1].text, "Uložit provedené změny?");
    // The catalogue file is expected to be byte for byte unchanged.
    EXPECT_EQ(FileBytes(m_data.Path()), bytes);
}

TEST_F(FloorConstructionDialogTest, WallHeatingCoveringTheRestLeavesNoRadiatorLoad)
{
    struct Case
    {
        int wall;
        double wallLoad;
        double radiator;
    };
    // The radiator load is what remains of 1200 − 1000 = 200 after the wall load, never below 0.
    // With wall heating off it stays 200. With 50 W of wall load it is 200 − 50 = 150. 300 W
    // covers all 200, giving 0.
    for (const Case& c : {Case{0, 0.0, 200.0}, Case{1, 50.0, 150.0}, Case{1, 300.0, 0.0}})
    {
        auto room = Room("1.01", 1);
        room->m_nWallHeating = c.wall;
        room->m_dWallLoad = c.wallLoad;
        // The value is seeded with 999 to show that OK recomputes it.
        room->m_dRadiatorLoad = 999.0;
        EXPECT_EQ(RunConstruction(*room, nullptr, [](CDruhyKonstrukci& d) {
                      UiTest::Click(d.GetDlgItem(IDC_DK_OK));
                      return IDCANCEL;
                  }),
                  IDOK);
        EXPECT_EQ(room->m_dRadiatorLoad, c.radiator) << c.wallLoad;
        // The wall load itself is expected to come back unchanged.
        EXPECT_EQ(room->m_dWallLoad, c.wallLoad);
    }
}

TEST_F(FloorConstructionDialogTest, BuildUpRoadFromTheTypeAPageIntoTheRoom)
{
    auto room = Room("1.01", 1);
    // The editor handler is registered first, because the page A button opens the editor while the
    // construction dialog is running.
    ScriptedAnswers::OnDialog(IDD_SKLADBA_PODLAHY, [](CDialog& dialog) {
        auto& d = static_cast<CSkladbaPodlahy&>(dialog);
        Name("Vlastní skladba");
        UiTest::Click(d.GetDlgItem(IDC_SP_NEW));
        Choose(d.m_coverings, "Keramická dlažba 10 mm");
        UiTest::Click(d.GetDlgItem(IDC_SP_COVERING_ADD));
        Choose(d.m_screeds, "107 # ");
        UiTest::Click(d.GetDlgItem(IDC_SP_SCREED_ADD));
        // The covering is row 1, so the screed is row 2, set here to 58 mm.
        d.m_layerGrid.SetItemText(2, CSkladbaPodlahy::LayerVrstva, "58");
        Notify(d, IDC_SP_LAYERS, GVN_ENDLABELEDIT, 2, CSkladbaPodlahy::LayerVrstva);
        Choose(d.m_insulations, "Systémová deska s nopy 30");
        UiTest::Click(d.GetDlgItem(IDC_SP_INSULATION_ADD));
        Choose(d.m_structures, "101 # ");
        UiTest::Click(d.GetDlgItem(IDC_SP_STRUCTURE_ADD));
        // The structure is row 4, at 157 mm.
        d.m_layerGrid.SetItemText(4, CSkladbaPodlahy::LayerVrstva, "157");
        Notify(d, IDC_SP_LAYERS, GVN_ENDLABELEDIT, 4, CSkladbaPodlahy::LayerVrstva);
        EXPECT_EQ(d.LayerCount(), 4);
        UiTest::Click(d.GetDlgItem(IDC_SP_SAVE));
        UiTest::Click(d.GetDlgItem(IDOK));
        return IDCANCEL;
    });
    const int result = RunConstruction(*room, nullptr, [](CDruhyKonstrukci& d) {
        UiTest::Click(d.m_pageA.GetDlgItem(IDC_TA_BUILD_UP_EDITOR));
        CString chosen;
        // Back from the editor, the page is expected to select the new build-up and load its layer
        // values.
        d.m_pageA.m_buildUps.GetLBText(d.m_pageA.m_buildUps.GetCurSel(), chosen);
        EXPECT_EQ(chosen, "Vlastní skladba");
        EXPECT_DOUBLE_EQ(d.m_pageA.m_values.screedThickness, 58.0);
        EXPECT_DOUBLE_EQ(d.m_pageA.m_values.insulationThickness, 30.0);
        EXPECT_NEAR(d.m_pageA.m_values.ceilingResistance, 0.1, 1e-12); // 157 mm at 1.57
        UiTest::Click(d.GetDlgItem(IDC_DK_OK));
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_DOUBLE_EQ(room->m_dScreedThickness, 58.0);
    EXPECT_DOUBLE_EQ(room->m_dInsulationThickness, 30.0);
    // The room stores the build-up's 14-character key, not its name "Vlastní skladba".
    EXPECT_EQ(room->m_strBuildUpName.GetLength(), 14);
}
