// What a designer did in the floor and wall heating designs is kept: each row of the table is a
// project whose results sheet holds rooms and circuits, taken through the program's commands off
// screen (the design dialogs driven by control id, boxes answered), and then checked in what the
// user sees and in the workbook as python3-xlrd reads it.

#include "DesignerRoad.h"
#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "ReportPdf.h"
#include "XlrdSheet.h"

#include "platform/core/MessageBox.h"
#include "app/MekrIds.h"
#include "app/ReportAvailability.h"
#include "common/AppSettings.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "floorwall/CMistPodlahVytap.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CIndexyRozdelovace.h"
#include "floorwall/dialogs/CKalkulackaPodlah.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CircuitPanelIds.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "datalib/CData.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "hydraulics/CTopnyOkruh.h"
#include "hydraulics/NumberReading.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/DialogShot.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"
#include "testing/UiTest.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Drives the floor and wall heating design dialogs through the program's own commands, one gtest
// case per row of kCases. SetUp opens a project built from the case's sheet rows and sets the
// design pair to 45/40 °C, and the single TEST_P then calls the case's run function with the
// fixture. A run opens the floor design through Floor with a callback that presses buttons by
// control id and reads grid cells; the callback's return value ends the dialog. Handlers for
// nested dialogs (circuit panel, construction types, wall design) are registered with
// ScriptedAnswers::OnDialog before the press or notification that opens them. Results are then
// checked in the shown message boxes and in the stored workbook rows read through XlrdSheet.
const char* const kNumber = kRoomNumberColumn;
// Column indexes into the floor design grid that the cases read. kLabel is the column RowOf
// searches for a circuit label, kMissing holds the shortfall that is compared with the stored
// Q_PODL_DIFF, kForeign shows a circuit's length from a route entry, and kManifold its manifold
// index.
constexpr int kLabel = 0, kTemperatureBelow = 5, kCoveredHeat = 9, kMissing = 10, kSpacing = 18, kLoop = 19, kForeign = 21,
              kMassFlow = 26, kPressureLoss = 27, kManifold = 30;

using Grid = std::vector<std::vector<CString>>;
// Declared ahead so that Case's run function can take the fixture before the class is defined.
class DesignKeepsWorkTest;

// One row of the table. name becomes the test name and is what PrintTo shows, rows go to
// StartOnProject in SetUp, and run is the whole body of the test.
struct Case
{
    const char* name;
    std::vector<RowCells> rows; // of "SeznamM$", below the building row
    // Called once by the TEST_P with the set-up fixture; everything the case checks happens inside
    // it.
    std::function<void(DesignKeepsWorkTest&)> run;
};

// Lets gtest print a failing parameter by its name instead of dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The cells where two grids differ, for the failure message.
std::string Differences(const Grid& a, const Grid& b)
{
    std::string text;
    // Compares only the rows and columns both grids have. Rows are printed one-based and columns
    // zero-based, so a mismatch at row index 2, column 9 reads "(3,9) a / b".
    for (size_t row = 0; row < std::min(a.size(), b.size()); ++row)
        for (size_t column = 0; column < std::min(a[row].size(), b[row].size()); ++column)
            if (a[row][column] != b[row][column])
                text += "(" + std::to_string(row + 1) + "," + std::to_string(column) + ") " +
                        a[row][column].str() + " / " + b[row][column].str() + "\n";
    // A difference in row count is added once, after the cell differences; extra columns within a
    // row are not reported.
    if (a.size() != b.size())
        text += "rows " + std::to_string(a.size()) + " / " + std::to_string(b.size());
    return text;
}


// A bare circuit record (TYP_ZAZNAMU 4) that holds only its occupied area and an optional supply
// route such as "[1.01/A{L=1.0}]". With no spacing or flux, it stands for a circuit that is not
// yet designed.
RowCells Circuit(const char* label, const char* occupiedArea, const char* route = "")
{
    return {{kNumber, label},
            {"TYP_ZAZNAMU", "4"},
            {"Format", "000000|f9f0b0||1"},
            {"Pl_Využitá", occupiedArea},
            {"RETEZ_PRIVODU", route}};
}

// A circuit as an earlier design stored it.
RowCells DesignedCircuit(const char* label, const char* edgeArea, const char* occupiedArea)
{
    // Spacing 0.15, length 80, flux 90, mass flow 0.03 and pressure loss 9000 give the circuit
    // stored design values. The edge area is passed in, so a case can watch it being merged, as in
    // 0.45 + 0.45 → 0.9.
    return {{kNumber, label},          {"TYP_ZAZNAMU", "4"},         {"Format", "000000|f9f0b0||1"},
            {"Pl_Okrajová", edgeArea}, {"Pl_Využitá", occupiedArea}, {"Rozteč Trubek", "0.15"},
            {"Délka Topení", "80.0"},  {"HustotaTepToku", "90.0"},   {"Hmot_Průtok", "0.03"},
            {"TlakZtráta", "9000.0"}};
}

// Re-exports protected members of FloorProjectFixture as public, because the free helper functions
// and the case lambdas only get a DesignKeepsWorkTest& and must drive the dialogs through it.
class DesignKeepsWorkTest : public FloorProjectFixture, public ::testing::WithParamInterface<Case>
{
public:
    using FloorProjectFixture::Floor;
    using FloorProjectFixture::Press;
    using FloorProjectFixture::DesignAgain;
    using FloorProjectFixture::Boxes;
    using FloorProjectFixture::ShownBoxWith;
    using FloorProjectFixture::Stored;
    using FloorProjectFixture::StoredRow;
    using FloorProjectFixture::StoredLabels;
    // Sends a menu command, such as ID_WALL_DESIGN, through the fixture's Command.
    void Run(UINT command) { Command(command); }
    // Copies the text of every grid cell, so that a later dialog or a design run cannot change
    // what was captured.
    static Grid Cells(CNavrhPodlahovky& d) { return CellTexts(d.m_grid); }
    static std::vector<CString> Column(CNavrhPodlahovky& d, int column)
    {
        return ColumnTexts(d.m_grid, column);
    }
    // Returns -1 and records a non-fatal failure when no row has the label, so the case goes on
    // and reports every missing row.
    static int RowOf(CNavrhPodlahovky& d, const char* label)
    {
        const int row = RowWithText(d.m_grid, kLabel, label);
        if (row < 0)
            ADD_FAILURE() << "no row " << label;
        return row;
    }
    // Gives an empty CString for a missing row rather than reading row -1 from the grid.
    static CString Cell(CNavrhPodlahovky& d, const char* label, int column)
    {
        const int row = RowOf(d, label);
        return row < 0 ? CString() : d.m_grid.GetItemText(row, column);
    }
    // Sends the grid notification as though it came from control IDC_NP_GRID at the given row,
    // column 1, which is how the cases simulate right and double clicks.
    static void Notify(CNavrhPodlahovky& d, UINT code, int row)
    {
        NotifyGrid(d, d.m_grid, IDC_NP_GRID, code, row, 1);
    }
protected:
    // The base setup runs first, then a project is opened from the case's rows. Only after that
    // are the design flow and return set to 45 and 40 °C, with TemperaturePair written as
    // "flow#return".
    void SetUp() override
    {
        MekrFixture::SetUp();
        StartOnProject(GetParam().rows);
        AppSettings& settings = AppSettings::Get();
        settings.DesignFlowTemperature = 45.0;
        settings.DesignReturnTemperature = 40.0;
        settings.TemperaturePair = "45#40";
    }

public:
    using FloorProjectFixture::m_project;
    using FloorProjectFixture::FolderPath;
    // The main frame window, which report printing needs as its parent.
    CWnd& Frame() { return *m_frame; }
    // The floor design command: a first design pressed and stored.
    void DesignAndSave()
    {
        // Returning IDOK after the save press accepts the dialog. Cases that return IDCANCEL drop
        // whatever was not saved.
        Floor(
            [](CNavrhPodlahovky& d)
            {
                Press(d, IDC_NP_DESIGN);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
    }
};

// The one test body: each instantiation differs only in the Case it runs.
TEST_P(DesignKeepsWorkTest, ThroughTheProgramsCommands)
{
    GetParam().run(*this);
}

// A design run whose circuits are refused before designing, then stored: the rooms stay whole.
// The press leaves the hall alone, undesigned and named with this reason; the kitchen beside it
// is designed and the commands stay offered. The grid shows the circuits that are stored.
void HallLeftAloneByThePress(DesignKeepsWorkTest& t, const char* message, const std::vector<std::string>& stored)
{
    // The grid's label column, captured after the press and before the save.
    std::vector<CString> after;
    bool recalculateOffered = false;
    t.Floor(
        [&](CNavrhPodlahovky& d)
        {
            // Designs the project again and leaves the refusal box to be found after the dialog
            // closes.
            DesignKeepsWorkTest::DesignAgain(d);
            after = DesignKeepsWorkTest::Column(d, kLabel);
            // The recalculate button counts as offered only if it exists, is visible and is
            // enabled. It is read before the save changes anything.
            const CWnd* recalculate = d.GetDlgItem(IDC_NP_RECALCULATE);
            recalculateOffered = recalculate && recalculate->IsWindowVisible() && recalculate->IsWindowEnabled();
            DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
            return IDOK;
        });
    // ShownBoxWith is checked after the dialog has closed, so any box shown during the press or
    // the save counts.
    EXPECT_TRUE(DesignKeepsWorkTest::ShownBoxWith(message)) << message;
    EXPECT_EQ(t.StoredLabels(), stored);
    std::vector<CString> storedCircuits;
    // Stored labels have the form "type:label". Only circuit entries starting with "4:" are kept,
    // with the prefix cut off, to match the grid's label column: "4:1.02/A" becomes "1.02/A", and
    // "2:1.01" is skipped.
    for (const std::string& label : stored)
        if (label.rfind("4:", 0) == 0)
            storedCircuits.emplace_back(label.substr(2).c_str());
    EXPECT_EQ(after, storedCircuits);
    EXPECT_TRUE(recalculateOffered);
    // Every stored circuit of the hall (prefix "4:1.01/") must have no positive spacing. Written
    // as EXPECT_FALSE of "> 0", it passes for an empty or unreadable number too.
    for (const std::string& label : t.StoredLabels())
        if (label.rfind("4:1.01/", 0) == 0)
            EXPECT_FALSE(StoredNumber(t.StoredRow(label.substr(2).c_str(), "4"), "Rozteč Trubek") > 0.0)
                << label << " left undesigned";
    // The kitchen beside the refused hall must still be designed, so the refusal stays within one
    // room.
    EXPECT_GT(StoredNumber(t.StoredRow("1.02/A", "4"), "Rozteč Trubek"), 0.0) << "the kitchen designed";
}

// A hall whose one circuit has this area, and a kitchen.
std::vector<RowCells> TwoRooms(const char* areaText)
{
    // The hall asks for 400000 W of floor load from a single circuit of the given area. The
    // kitchen asks for 600 W from 12 m², which a normal design covers.
    return {FloorRoomRow("1.01", "Sál", "400000"), Circuit("1.01/A", areaText), FloorRoomRow("1.02", "Kuchyň", "600"),
            Circuit("1.02/A", "12")};
}

// A room already holding a circuit for every letter "A" to "Z".
std::vector<RowCells> RoomOfTwentySixCircuits()
{
    // The 26 labels "1.01/A" to "1.01/Z" are built once, into a function-local static.
    static const std::vector<std::string> labels = []
    {
        std::vector<std::string> all;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            all.push_back(std::string("1.01/") + letter);
        return all;
    }();
    // One room row with a load of 2600 plus 26 circuits of 10 m² each, 27 rows in all. That is the
    // 27 stored labels the right-click case expects to be left unchanged.
    std::vector<RowCells> rows = {FloorRoomRow("1.01", "Sál", "2600")};
    for (const std::string& label : labels)
        rows.push_back(Circuit(label.c_str(), "10"));
    return rows;
}

// What the circuit panel shows for a circuit's own variant, the row it stands selected on.
struct OwnVariant
{
    // Stays false when the panel has no selected row below the header, or when the selected row's
    // flux cell (column 3) is empty; the numbers are then left at 0.
    bool shown = false;
    // Read from panel columns 2, 3, 5 and 6: the shortfall, the heat flux q, the flow temperature
    // and the return temperature.
    double missing = 0.0, heatFlux = 0.0, flow = 0.0, back = 0.0;
};

// Opens the circuit panel on the circuit and reads its own variant; the panel is cancelled.
OwnVariant ReadOwnVariant(CNavrhPodlahovky& d, const char* label)
{
    OwnVariant v;
    // The handler must be registered before the edit press, because that press opens the panel
    // modally and the handler runs while it is open.
    ScriptedAnswers::OnDialog(IDD_KALKULACKA_PODLAH,
                              [&v](CDialog& dialog)
                              {
                                  const CGridCtrl& grid = static_cast<CKalkulackaPodlah&>(dialog).m_grid;
                                  const CCellRange range = grid.GetSelectedCellRange();
                                  // The first selected row is the circuit's own variant. Row 0 is
                                  // the header, so a valid own row is at least 1.
                                  const int row = range.IsValid() ? range.GetMinRow() : -1;
                                  v.shown = row > 0 && !grid.GetItemText(row, 3).IsEmpty();
                                  if (v.shown)
                                  {
                                      v.missing = ReadNumber(grid.GetItemText(row, 2));
                                      v.heatFlux = ReadNumber(grid.GetItemText(row, 3));
                                      v.flow = ReadNumber(grid.GetItemText(row, 5));
                                      v.back = ReadNumber(grid.GetItemText(row, 6));
                                  }
                                  // Cancelling means nothing the panel shows is written back to
                                  // the design.
                                  return IDCANCEL;
                              });
    const int row = DesignKeepsWorkTest::RowOf(d, label);
    // Selects the circuit's whole row, columns 0 to 29, before the edit press that opens the panel
    // on it.
    d.m_grid.SetSelectedRange(row, 0, row, 29);
    DesignKeepsWorkTest::Press(d, IDC_NP_EDIT);
    return v;
}


// A circuit row with an edge zone and an occupied zone.
RowCells EdgeCircuit(const char* label, const char* edgeArea, const char* occupiedArea)
{
    // Like Circuit, but with a separate edge zone and no route or design values.
    return {{kNumber, label},
            {"TYP_ZAZNAMU", "4"},
            {"Format", "000000|f9f0b0||1"},
            {"Pl_Okrajová", edgeArea},
            {"Pl_Využitá", occupiedArea}};
}

// The circuit panel on a circuit: every variant, its own one, and what its OK writes back.
struct PanelVisit
{
    std::vector<double> fluxes;   // q of every variant shown
    OwnVariant own;
    // The designed* values are taken from the circuit before the panel opens. The taken* values
    // are read from the same label after it closes, and a case compares the two.
    double designedFlux = 0.0, designedReturn = 0.0, designedDifference = 0.0;
    double takenFlux = 0.0, takenReturn = 0.0, takenDifference = 0.0;
};

// Opens the panel on the circuit, reads its variants and takes its own one with "&OK".
PanelVisit TakeOwnVariant(CNavrhPodlahovky& d, const char* label, const char* picture = nullptr)
{
    PanelVisit visit;
    int roomIndex = -1;
    // FindCircuitByLabel also fills roomIndex, which is not used here.
    const CTopnyOkruh* circuit = d.m_design.FindCircuitByLabel(label, roomIndex);
    if (!circuit)
    {
        ADD_FAILURE() << "no circuit " << label;
        return visit;
    }
    visit.designedFlux = circuit->m_dHeatFlux;
    visit.designedReturn = circuit->m_dReturnTemperature;
    visit.designedDifference = circuit->m_dMeanTemperatureDifference;
    // When a picture name is given, the open panel is rendered to PictureFolder()/name.png before
    // anything is read.
    ScriptedAnswers::OnDialog(IDD_KALKULACKA_PODLAH,
                              [&visit, picture](CDialog& dialog)
                              {
                                  if (picture)
                                      DialogShot::Render(dialog, ReportPdf::PictureFolder() + "/" + picture + ".png");
                                  const CGridCtrl& grid = static_cast<CKalkulackaPodlah&>(dialog).m_grid;
                                  // Collects q from every row below the header, so that a case can
                                  // check that no variant offers 0 W.
                                  for (int row = 1; row < grid.GetRowCount(); ++row)
                                      visit.fluxes.push_back(ReadNumber(grid.GetItemText(row, 3)));
                                  const CCellRange range = grid.GetSelectedCellRange();
                                  const int row = range.IsValid() ? range.GetMinRow() : -1;
                                  visit.own.shown = row > 0 && !grid.GetItemText(row, 3).IsEmpty();
                                  if (visit.own.shown)
                                  {
                                      visit.own.missing = ReadNumber(grid.GetItemText(row, 2));
                                      visit.own.heatFlux = ReadNumber(grid.GetItemText(row, 3));
                                      visit.own.flow = ReadNumber(grid.GetItemText(row, 5));
                                      visit.own.back = ReadNumber(grid.GetItemText(row, 6));
                                  }
                                  // The take button is pressed while the panel is open. What it
                                  // wrote back is read from the design after the dialog returns.
                                  DesignKeepsWorkTest::Press(dialog, IDC_KP_TAKE);
                                  return IDCANCEL;
                              });
    const int row = DesignKeepsWorkTest::RowOf(d, label);
    d.m_grid.SetSelectedRange(row, 0, row, 29);
    DesignKeepsWorkTest::Press(d, IDC_NP_EDIT);
    // The circuit is looked up again after the panel closes, and its flux, return and mean
    // difference are read from this second lookup. If it is no longer found, the taken values stay
    // at 0.
    circuit = d.m_design.FindCircuitByLabel(label, roomIndex);
    if (circuit)
    {
        visit.takenFlux = circuit->m_dHeatFlux;
        visit.takenReturn = circuit->m_dReturnTemperature;
        visit.takenDifference = circuit->m_dMeanTemperatureDifference;
    }
    return visit;
}

// A circuit as a design before the surface limits stored it: 120 W/m² over its room.
RowCells OlderHotCircuit(const char* label, const char* occupiedArea)
{
    // The design values include a heat flux of 120 W/m² at spacing 0.1 and length 100, which the
    // report case expects to exceed the surface temperature limit of its cold room.
    return {{kNumber, label},          {"TYP_ZAZNAMU", "4"},         {"Format", "000000|f9f0b0||1"},
            {"Pl_Využitá", occupiedArea}, {"Rozteč Trubek", "0.1"},  {"Délka Topení", "100.0"},
            {"HustotaTepToku", "120.0"}, {"Hmot_Průtok", "0.03"},    {"TlakZtráta", "9000.0"}};
}

// The pixels of the first page of a PDF in the warning background of the design grids.
int WarningPixels(const std::string& pdf)
{
    // Base path for the rendered page. With -singlefile, pdftoppm writes png + ".png" rather than
    // numbered pages.
    const std::string png = pdf + "-strana";
    // Renders only page 1 (-f 1 -l 1) at 60 dpi. QProcess::execute waits for the tool to finish
    // before the image is loaded.
    QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile",
                                   QString::fromStdString(pdf), QString::fromStdString(png)});
    const QImage page(QString::fromStdString(png + ".png"));
    // If rendering fails, the image is null: the expectation fails, the loops below do not run,
    // and the count is 0.
    EXPECT_FALSE(page.isNull()) << pdf;
    // The warning colour is Colours[0] of the settings, the background the design grids use to
    // mark a value.
    const COLORREF warning = AppSettings::Get().Colours[0];
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
        {
            const QRgb pixel = page.pixel(x, y);
            // A pixel counts when each of its red, green and blue channels differs from the
            // warning colour by less than 24. Against (255,200,200), a pixel (240,210,190) counts
            // and (220,200,200) does not.
            if (std::abs(qRed(pixel) - int(GetRValue(warning))) < 24 && std::abs(qGreen(pixel) - int(GetGValue(warning))) < 24
                && std::abs(qBlue(pixel) - int(GetBValue(warning))) < 24)
                ++count;
        }
    return count;
}

// Built during static initialisation, so every rows helper has already run before any test starts.
// Each entry is name, sheet rows and run.
const Case kCases[] = {
    {"ARightClickPastTheLetterZIsRefused", RoomOfTwentySixCircuits(),
     [](DesignKeepsWorkTest& t)
     {
         // Set only if the construction-type dialog opens, which would mean a 27th circuit was
         // started.
         bool asked = false;
         std::vector<CString> before, after;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 before = DesignKeepsWorkTest::Column(d, kLabel);
                 // If the dialog were asked for, it would be confirmed with OK, so a refusal
                 // cannot come from cancelling it.
                 ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                           [&](CDialog& c)
                                           {
                                               asked = true;
                                               DesignKeepsWorkTest::Press(c, IDC_DK_OK);
                                               return IDCANCEL;
                                           });
                 // A right click on the last circuit asks for a new circuit. The room already uses
                 // A to Z, so the program must refuse with a box instead.
                 DesignKeepsWorkTest::Notify(d, UINT(GVN_RCLICK), DesignKeepsWorkTest::RowOf(d, "1.01/Z"));
                 after = DesignKeepsWorkTest::Column(d, kLabel);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         EXPECT_TRUE(DesignKeepsWorkTest::ShownBoxWith("Místnost '1.01' pojme nejvýše 26 okruhů (A až Z)!"));
         EXPECT_FALSE(asked) << "no circuit to describe";
         ScriptedAnswers::Reset(); // the description that was not asked for
         // The label column is unchanged: no row was added or renamed.
         EXPECT_EQ(after, before);
         const std::vector<std::string> stored = t.StoredLabels();
         // 27 = one room row plus 26 circuits, and the last stored entry is still "1.01/Z".
         EXPECT_EQ(stored.size(), 27u);
         EXPECT_EQ(stored.back(), "4:1.01/Z");
     }},
    {"AnAreaBeyondWhatARoomHoldsLeavesThatRoomAlone", TwoRooms("20000"),
     [](DesignKeepsWorkTest& t)
     {
         // 20000 m² is above the 10000 m² the message names, so the hall is refused before
         // designing.
         HallLeftAloneByThePress(t, "1.01: plocha jejích okruhů je záporná, není platným číslem nebo přesahuje 10000 m2",
                                {"2:1.01", "4:1.01/A", "2:1.02", "4:1.02/A"});
         // The stored text stays "20000", as the project held it, rather than being rewritten or
         // cleared.
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "Pl_Využitá"), "20000") << "as the project stored it";
     }},
    {"AnAreaNoDesignCanEndLeavesThatRoomAlone", TwoRooms("1e308"),
     [](DesignKeepsWorkTest& t)
     {
         // "1e308" reads as a number but is far above the limit, and it gets the same refusal as
         // an area that is too large.
         HallLeftAloneByThePress(t, "1.01: plocha jejích okruhů je záporná, není platným číslem nebo přesahuje 10000 m2",
                                {"2:1.01", "4:1.01/A", "2:1.02", "4:1.02/A"});
     }},
    // The hall would need more circuits than letters: it alone is left whole and undesigned, named
    // with the limit, and the kitchen is designed.
    {"ASplitIntoMoreCircuitsThanLettersLeavesThatRoomAlone", TwoRooms("9000"),
     [](DesignKeepsWorkTest& t)
     {
         // A plain design press and save, with no DesignAgain first, unlike
         // HallLeftAloneByThePress.
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         EXPECT_TRUE(DesignKeepsWorkTest::ShownBoxWith("1.01: okruh překračuje nejvyšší délku nebo tlakovou ztrátu "
                                                       "a jeho rozdělení by dalo více než 26 okruhů"));
         // No extra circuits are stored for the hall, even though its 9000 m² loop would need
         // splitting.
         EXPECT_EQ(t.StoredLabels(), (std::vector<std::string>{"2:1.01", "4:1.01/A", "2:1.02", "4:1.02/A"}));
         const XlrdSheet::Row hall = t.StoredRow("1.01/A", "4");
         EXPECT_EQ(XlrdSheet::Cell(hall, "Pl_Využitá"), "9000") << "as the project stored it";
         EXPECT_FALSE(StoredNumber(hall, "Rozteč Trubek") > 0.0) << "the hall left undesigned";
         // The whole 400000 W load of the hall shows as missing, within 0.5 W.
         EXPECT_NEAR(StoredNumber(hall, "Q_PODL_DIFF"), 400000.0, 0.5) << "its whole load missing";
         EXPECT_GT(StoredNumber(t.StoredRow("1.02/A", "4"), "Rozteč Trubek"), 0.0) << "the kitchen designed";
     }},
    // The kitchen's supply pipe runs 3 km through the hall's first circuit: more pipe area than
    // the circuit heats. The hall is left alone, whole as the press merged it (its two circuits'
    // areas in one), and the kitchen is designed.
    {"SupplyPipesOverACircuitsAreaLeaveThatRoomAlone",
     {FloorRoomRow("1.01", "Sál", "20000"), DesignedCircuit("1.01/A", "0.45", "100"),
      DesignedCircuit("1.01/B", "0.45", "100"), FloorRoomRow("1.02", "Kuchyň", "600"),
      Circuit("1.02/A", "12", "[1.01/A{L=3000}]")},
     [](DesignKeepsWorkTest& t)
     {
         // The kitchen's route passes 3000 m of pipe through 1.01/A, and the resulting pipe area
         // exceeds what that circuit heats.
         HallLeftAloneByThePress(t, "1.01: plocha přípojek přes okruh '1.01/A' je větší než jeho plocha pro vytápění",
                                 {"2:1.01", "4:1.01/A", "2:1.02", "4:1.02/A"});
         // 0.9 = 0.45 + 0.45: the edge areas of 1.01/A and 1.01/B are merged into the one circuit
         // that is stored.
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "Pl_Okrajová"), "0.9");
     }},
    {"ADesignSavedAndOpenedAgainIsTheSame",
     {{{kNumber, "1.01"},
       {"TYP_ZAZNAMU", "2"},
       {"NázevM", "Obývák"},
       {"TeplotaM", "20"},
       {"ZTRATA_PODL", "1234.56"},
       {"Plocha", "14.61"},
       {"Pl_Dispon", "13.57"}},
      {{kNumber, "1.01/A"},
       {"TYP_ZAZNAMU", "4"},
       {"Format", "000000|f9f0b0||1"},
       {"Pl_Okrajová", "1.27"},
       {"Pl_Využitá", "12.34"}},
      FloorRoomRow("1.02", "Koupelna", "456.78", "24"),
      Circuit("1.02/A", "5.27"),
      FloorRoomRow("1.03", "Chodba", "300.5", "18"),
      Circuit("1.03/A", "7.13")},
     [](DesignKeepsWorkTest& t)
     {
         // designed and designedAgain come from the first opening of the dialog; opened and
         // openedDesignedAgain come from reopening the saved project.
         Grid designed, designedAgain, opened, openedDesignedAgain;
         std::vector<double> massFlows;
         double reference = 0.0;
         // First visit: design, record the grid, mass flows and reference value, save, then design
         // again and cancel.
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 designed = DesignKeepsWorkTest::Cells(d);
                 // Mass flows are collected room by room, then circuit by circuit. The comparison
                 // below relies on the stored circuit rows being in the same order.
                 for (const CMistPodlahVytap* room : d.m_design.m_rooms)
                     for (const CTopnyOkruh* c : room->m_floorCircuits)
                         massFlows.push_back(c->m_dMassFlowKgPerS);
                 reference = d.m_design.m_dReferenceValue;
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 DesignKeepsWorkTest::DesignAgain(d);
                 designedAgain = DesignKeepsWorkTest::Cells(d);
                 return IDCANCEL; // the second design is dropped
             });
         // Second visit: the dialog now opens from the saved workbook only.
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 opened = DesignKeepsWorkTest::Cells(d);
                 DesignKeepsWorkTest::DesignAgain(d);
                 openedDesignedAgain = DesignKeepsWorkTest::Cells(d);
                 return IDCANCEL;
             });
         ASSERT_FALSE(designed.empty());
         // Every cell must match the saved grid, and Differences lists any that do not.
         EXPECT_TRUE(opened == designed) << "every grid cell as it was saved:\n"
                                         << Differences(opened, designed);
         EXPECT_TRUE(openedDesignedAgain == designedAgain) << "designing again changes nothing:\n"
                                                           << Differences(openedDesignedAgain, designedAgain);
         const XlrdSheet::Row room = t.StoredRow("1.01", "2");
         EXPECT_EQ(XlrdSheet::Cell(room, "Plocha"), "14.61");
         EXPECT_EQ(XlrdSheet::Cell(room, "Pl_Dispon"), "13.57");
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.02/A", "4"), "Pl_Využitá"), "5.27");
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "Pl_Okrajová"), "0.635") << "half of 1.27 m²";
         std::vector<double> storedFlows;
         // Collects Hmot_Průtok from every type-4 row in sheet order. EXPECT_EQ on doubles needs
         // exact equality, so the stored text must carry every digit of the computed flow.
         for (const XlrdSheet::Row& row : t.Stored())
             if (XlrdSheet::Cell(row, "TYP_ZAZNAMU") == "4")
                 storedFlows.push_back(std::stod(XlrdSheet::Cell(row, "Hmot_Průtok")));
         EXPECT_EQ(storedFlows, massFlows) << "mass flows with every digit";
         // The design's reference value is stored in the DataAkce sheet. The first header row's
         // dThetaVDes must equal it exactly.
         const std::vector<XlrdSheet::Row> header = XlrdSheet::Rows(t.m_project.str(), "DataAkce");
         ASSERT_FALSE(header.empty());
         EXPECT_EQ(std::stod(XlrdSheet::Cell(header[0], "dThetaVDes")), reference);
     }},
    {"ADesignReadOnlyInPartSaysSoOnceAsItOpens",
     {Circuit("1.01/A", "12"), FloorRoomRow("1.01", "Obývák", "900"), Circuit("1.01/A", "12")},
     [](DesignKeepsWorkTest& t)
     {
         std::vector<CString> shown;
         t.Floor(
             [&](CNavrhPodlahovky&)
             {
                 // The boxes shown while the dialog opens, read inside the callback before it
                 // closes.
                 shown = DesignKeepsWorkTest::Boxes();
                 return IDCANCEL;
             });
         // The sheet's row 3 is the circuit placed before any room. That row cannot be read, and
         // the design refuses to save until it is.
         EXPECT_EQ(shown, std::vector<CString>{"Řádek 3 listu \"SeznamM$\" nelze načíst: okruh podlahového vytápění "
                                               "\"1.01/A\" stojí před první místností listu.\nNávrh se neuloží, dokud "
                                               "řádek nebude patřit pod místnost."});
         // Boxes() returns every box shown so far. An unchanged list after the dialog closes means
         // the warning came only once.
         EXPECT_EQ(DesignKeepsWorkTest::Boxes(), shown) << "once";
     }},
    {"ABathroomThatNeedsAWarmerFlowThanTheStoreSetsIt",
     {FloorRoomRow("1.01", "Sklad", "1800", "15"), Circuit("1.01/A", "20"), FloorRoomRow("1.02", "Koupelna", "640", "24"),
      Circuit("1.02/A", "8")},
     [](DesignKeepsWorkTest& t)
     {
         Grid shown;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 // Designs the two rooms together, so both are designed under one shared flow.
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 shown = DesignKeepsWorkTest::Cells(d);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         // The store at 15 °C has the higher heat flux, but the bathroom at 24 °C needs the warmer
         // flow: it is the critical room, and the flow made for it warms the store as well.
         const auto rowOf = [&shown](const char* label)
         {
             for (size_t row = 0; row < shown.size(); ++row)
                 if (!shown[row].empty() && shown[row][kLabel] == label)
                     return int(row);
             return -1;
         };
         const int bathroom = rowOf("1.02/A");
         const int store = rowOf("1.01/A");
         ASSERT_GE(bathroom, 0);
         ASSERT_GE(store, 0);
         // Under 0.5 W in the shortfall column counts as covered.
         EXPECT_LT(ReadNumber(shown[size_t(bathroom)][kMissing]), 0.5) << "the bathroom is covered";
         EXPECT_LT(ReadNumber(shown[size_t(store)][kMissing]), 0.5) << "the store is covered";
         const XlrdSheet::Row stored = t.StoredRow("1.02/A", "4");
         // The stored shortfall, formatted to one decimal, must equal the grid's text in the same
         // column.
         EXPECT_EQ(WriteNumber("%.1f", std::stod(XlrdSheet::Cell(stored, "Q_PODL_DIFF"))),
                   shown[size_t(bathroom)][kMissing]);
         // The store must have the same flow temperature as the bathroom, because one flow serves
         // both.
         const double flow = std::stod(XlrdSheet::Cell(stored, "Přívodní teplota"));
         const double back = std::stod(XlrdSheet::Cell(stored, "Vratná teplota"));
         EXPECT_EQ(flow, std::stod(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "Přívodní teplota")));
         // The log mean difference over the 24 °C bathroom must equal the stored deltaHGj. For
         // flow 35 and return 30: 5 / ln(11/6) ≈ 8.25 K.
         EXPECT_NEAR((flow - back) / std::log((flow - 24.0) / (back - 24.0)),
                     std::stod(XlrdSheet::Cell(stored, "deltaHGj")), 1e-3)
             << "what the bathroom's flow and return give";
     }},
    {"TheSystemTypeTabCarriesTheActiveMark",
     {FloorRoomRow("1.01", "Pokoj", "900"), Circuit("1.01/A", "12")},
     [](DesignKeepsWorkTest& t)
     {
         int tabs = 0, images = 0, activeImage = -1;
         QImage active, other;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 // Reads the construction dialog's tab control as it opens; the double click below
                 // opens it.
                 ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                           [&](CDialog& c)
                                           {
                                               CTabCtrl* tab = static_cast<CDruhyKonstrukci&>(c).m_sheet.GetTabControl();
                                               // Without a tab control or image list, the handler
                                               // returns early and tabs stays 0, so the checks
                                               // below fail.
                                               if (!tab || !tab->GetImageList())
                                                   return IDCANCEL;
                                               tabs = tab->GetItemCount();
                                               images = tab->GetImageList()->GetImageCount();
                                               TCITEM item;
                                               item.mask = TCIF_IMAGE;
                                               // The TCIF_IMAGE mask asks only for tab 0's image
                                               // index.
                                               tab->GetItem(0, &item);
                                               activeImage = item.iImage;
                                               active = tab->GetImageList()->Image(0);
                                               other = tab->GetImageList()->Image(1);
                                               return IDCANCEL;
                                           });
                 DesignKeepsWorkTest::Notify(d, UINT(GVN_DBLCLK), DesignKeepsWorkTest::RowOf(d, "1.01/A"));
                 return IDCANCEL;
             });
         EXPECT_EQ(tabs, 1) << "the page of type A";
         EXPECT_EQ(images, 2);
         EXPECT_EQ(activeImage, 0) << "the filled mark on the active tab";
         // The sizes are asserted before pixel reads, so (5,5) and (1,5) lie inside both marks.
         ASSERT_EQ(active.size(), QSize(12, 12));
         ASSERT_EQ(other.size(), QSize(12, 12));
         // Both marks are circles on a transparent ground: the filled one is inked at its
         // centre, the empty one only on its ring.
         for (const QImage* mark : {&active, &other})
         {
             // The corner must be transparent, and (1,5) must lie on the ring and be fully opaque.
             EXPECT_EQ(qAlpha(mark->pixel(0, 0)), 0);
             EXPECT_EQ(qAlpha(mark->pixel(1, 5)), 255);
         }
         // Only the filled mark is opaque at its centre.
         EXPECT_EQ(qAlpha(active.pixel(5, 5)), 255);
         EXPECT_EQ(qAlpha(other.pixel(5, 5)), 0);
     }},
    {"TheWallDesignReadOnlyInPartRefusesItsOK",
     {{{"TYP_ZAZNAMU", "5"}, {kNumber, "0/A"}},
      {{kNumber, "1.01"}, {"TYP_ZAZNAMU", "2"}, {"NázevM", "Pokoj"}, {"TeplotaM", "20"}, {"ZTRATA_STEN", "950"}}},
     [](DesignKeepsWorkTest& t)
     {
         const std::vector<std::string> before = t.StoredLabels();
         std::vector<CString> atOpening;
         bool open = false;
         // Runs while the wall design is open: it records the boxes shown at opening, presses OK,
         // and checks whether the dialog is still shown.
         ScriptedAnswers::OnDialog(IDD_NAVRH_STENOVKY,
                                   [&](CDialog& wall)
                                   {
                                       atOpening = DesignKeepsWorkTest::Boxes();
                                       DesignKeepsWorkTest::Press(wall, IDC_WALL_DESIGN_OK);
                                       open = wall.IsWindowVisible() != FALSE;
                                       return IDCANCEL;
                                   });
         // Opens the wall design through its menu command, the way a user would.
         t.Run(ID_WALL_DESIGN);
         const CString message = "Řádek 3 listu \"SeznamM$\" nelze načíst: okruh stěnového vytápění \"0/A\" stojí "
                                 "před první místností listu.\nNávrh se neuloží, dokud řádek nebude patřit pod "
                                 "místnost.";
         EXPECT_EQ(atOpening, std::vector<CString>{message});
         // The same message appears twice: once on opening and once more when OK is refused.
         EXPECT_EQ(DesignKeepsWorkTest::Boxes(), (std::vector<CString>{message, message})) << "OK refused";
         EXPECT_TRUE(open) << "the design stays open";
         // The wall area is not marked as modified in the settings.
         EXPECT_EQ(AppSettings::Get().Modified[AppSettings::WallArea], 0);
         // Nothing stored changes when OK is refused.
         EXPECT_EQ(t.StoredLabels(), before);
     }},
    {"TheWallDesignMakesAFloorCircuitAsTheFloorDesignDoes",
     {{{kNumber, "1.01"},
       {"TYP_ZAZNAMU", "2"},
       {"NázevM", "Pokoj"},
       {"TeplotaM", "20"},
       {"ZTRATA_PODL", "600"},
       {"ZTRATA_STEN", "300"},
       {"Pl_Využitá", "12"}}},
     [](DesignKeepsWorkTest& t)
     {
         // The wall design's OK stores its design. The room row carries both a floor and a wall
         // load but has no circuit row yet.
         ScriptedAnswers::OnDialog(IDD_NAVRH_STENOVKY,
                                   [](CDialog& wall)
                                   {
                                       DesignKeepsWorkTest::Press(wall, IDC_WALL_DESIGN_OK);
                                       return IDCANCEL;
                                   });
         t.Run(ID_WALL_DESIGN);
         // The floor circuit 1.01/A created by the wall design stores a temperature below the
         // floor of "5.0".
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "Tepl_Podlahy"), "5.0");
         CString below;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 // The floor design shows that same value in its temperature-below column.
                 below = DesignKeepsWorkTest::Cell(d, "1.01/A", kTemperatureBelow);
                 return IDCANCEL;
             });
         EXPECT_EQ(below, "5.0");
     }},
    {"APressKeepsTheRoutesThroughRoomsWithSlash",
     {FloorRoomRow("1.01", "Pokoj", "900"), Circuit("1.01/A", "12"), FloorRoomRow("2", "Hala", "1200"),
      Circuit("2/A", "20", "[1.01/A{L=1.0}][2/06/A{L=3.0}]"), FloorRoomRow("2/06", "Šatna", "700"),
      Circuit("2/06/A", "15")},
     [](DesignKeepsWorkTest& t)
     {
         CString foreign, gain;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 // For 2/06/A, the kForeign column shows 3.0, the L from 2/A's route entry
                 // "[2/06/A{L=3.0}]", so a room number with a slash is matched in full.
                 foreign = DesignKeepsWorkTest::Cell(d, "2/06/A", kForeign);
                 gain = DesignKeepsWorkTest::Cell(d, "2/06/A", kCoveredHeat);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         EXPECT_EQ(foreign, "3.0");
         EXPECT_GT(ReadNumber(gain), 0.0) << gain.GetString();
         // The route text is stored unchanged after the design and save.
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("2/A", "4"), "RETEZ_PRIVODU"),
                   "[1.01/A{L=1.0}][2/06/A{L=3.0}]");
     }},
    {"ClicksFindTheRoomOfTheWholeRoomNumber",
     {FloorRoomRow("2/05", "Šatna", "700"), Circuit("2/05/A", "15"), FloorRoomRow("2", "Hala", "1200"), Circuit("2/A", "20")},
     [](DesignKeepsWorkTest& t)
     {
         int edited = -1;
         std::vector<CString> labels;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                           [&](CDialog& c)
                                           {
                                               // Room indexes follow sheet order: "2/05" is 0 and
                                               // "2" is 1. An index of 1 means the click on 2/A
                                               // found room "2".
                                               edited = static_cast<CDruhyKonstrukci&>(c).m_nRoomIndex;
                                               DesignKeepsWorkTest::Press(c, IDC_DK_OK);
                                               return IDCANCEL;
                                           });
                 // A double click on 2/A opens the construction dialog for its room.
                 DesignKeepsWorkTest::Notify(d, UINT(GVN_DBLCLK), DesignKeepsWorkTest::RowOf(d, "2/A"));
                 // A second handler confirms the dialog for the right click, which adds a circuit
                 // to the same room.
                 ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                           [](CDialog& c)
                                           {
                                               DesignKeepsWorkTest::Press(c, IDC_DK_OK);
                                               return IDCANCEL;
                                           });
                 DesignKeepsWorkTest::Notify(d, UINT(GVN_RCLICK), DesignKeepsWorkTest::RowOf(d, "2/A"));
                 labels = DesignKeepsWorkTest::Column(d, kLabel);
                 return IDCANCEL;
             });
         EXPECT_EQ(edited, 1) << "room \"2\", not \"2/05\"";
         // The new circuit is "2/B", in room "2", and not a circuit of "2/05".
         EXPECT_EQ(labels, (std::vector<CString>{"2/05/A", "2/A", "2/B"}));
     }},
    {"TheCircuitPanelNamesItsCircuit",
     {FloorRoomRow("2", "Hala", "1200"), DesignedCircuit("2/A", "0", "20"), FloorRoomRow("2/05", "Šatna", "700"),
      DesignedCircuit("2/05/A", "0", "15")},
     [](DesignKeepsWorkTest& t)
     {
         CString caption;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 ScriptedAnswers::OnDialog(IDD_KALKULACKA_PODLAH,
                                           [&](CDialog& panel)
                                           {
                                               panel.GetWindowText(caption);
                                               return IDCANCEL;
                                           });
                 const int row = DesignKeepsWorkTest::RowOf(d, "2/05/A");
                 d.m_grid.SetSelectedRange(row, 0, row, 29);
                 DesignKeepsWorkTest::Press(d, IDC_NP_EDIT);
                 return IDCANCEL;
             });
         EXPECT_EQ(caption.Right(9), " : 2/05/A") << caption.GetString();
     }},
    {"DeletingARoomKeepsTheRoutesThroughOtherRooms",
     {FloorRoomRow("1.01", "Pokoj", "900"), Circuit("1.01/A", "12", "[2/A{L=1.0}][2/05/A{L=2.0}]"),
      FloorRoomRow("2", "Hala", "1200"), Circuit("2/A", "20"), FloorRoomRow("2/05", "Šatna", "700"), Circuit("2/05/A", "15")},
     [](DesignKeepsWorkTest& t)
     {
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 // Answers the delete confirmation box with Yes ahead of time.
                 ScriptedAnswers::AnswerBox(IDYES);
                 d.m_grid.SetFocus();
                 // The focus cell on 2/A selects room "2", which the Delete key then removes with
                 // its circuit.
                 d.m_grid.SetFocusCell(DesignKeepsWorkTest::RowOf(d, "2/A"), 1);
                 UiTest::PressKey(VK_DELETE);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         // The box names room 1.01, whose supply route ran through the deleted room.
         EXPECT_TRUE(DesignKeepsWorkTest::ShownBoxWith("upravit přívody okruhů v místnostech\nčíslo: 1.01"));
         EXPECT_EQ(t.StoredLabels(), (std::vector<std::string>{"2:1.01", "4:1.01/A", "2:2/05", "4:2/05/A"}));
         // Only the "2/A" entry is dropped. "2/05/A" stays, so the deletion matches room "2" whole
         // and not as a prefix.
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "RETEZ_PRIVODU"), "[2/05/A{L=2.0}]");
     }},
    {"DesigningAgainKeepsTheManifoldsOfSplitCircuits",
     {FloorRoomRow("1.01", "Obývák", "7500"), Circuit("1.01/A", "50"), Circuit("1.01/B", "50"),
      Circuit("1.01/C", "50"), FloorRoomRow("1.03", "Chodba", "300", "18"), Circuit("1.03/A", "7")},
     [](DesignKeepsWorkTest& t)
     {
         std::vector<CString> labels, manifolds, labelsAgain, manifoldsAgain;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 // The manifold dialog's answers are scripted before the press that opens it.
                 DesignerRoad::AnswerManifolds();
                 DesignKeepsWorkTest::Press(d, IDC_NP_MANIFOLDS);
                 labels = DesignKeepsWorkTest::Column(d, kLabel);
                 manifolds = DesignKeepsWorkTest::Column(d, kManifold);
                 DesignKeepsWorkTest::DesignAgain(d);
                 labelsAgain = DesignKeepsWorkTest::Column(d, kLabel);
                 manifoldsAgain = DesignKeepsWorkTest::Column(d, kManifold);
                 return IDCANCEL;
             });
         // More than the two starting rooms' circuits, so the living room was split.
         ASSERT_GT(labels.size(), 2u) << "the living room is split";
         // Every row, split ones included, is on manifold "1".
         EXPECT_EQ(manifolds, std::vector<CString>(labels.size(), "1"));
         // Designing again keeps the labels and their manifolds as they were.
         EXPECT_EQ(labelsAgain, labels);
         EXPECT_EQ(manifoldsAgain, manifolds);
     }},
    {"RouteLengthsAreStoredWithAPointOnEveryDesktop",
     {FloorRoomRow("1.01", "Pokoj", "900"), Circuit("1.01/A", "12", "[1.03/A{L=0.5}][1.02/A{L=2,5}]"),
      FloorRoomRow("1.02", "Kuchyň", "800"), Circuit("1.02/A", "14"), FloorRoomRow("1.03", "Spíž", "200"),
      Circuit("1.03/A", "6")},
     [](DesignKeepsWorkTest& t)
     {
         // A comma decimal separator is set for the rest of this case; the route holds "{L=2,5}"
         // written with a comma.
         ScopedDecimalSeparator czech(',');
         CString foreign;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 foreign = DesignKeepsWorkTest::Cell(d, "1.02/A", kForeign);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         // The grid shows the length with the user's comma.
         EXPECT_EQ(foreign, "2,5") << "shown in the user's notation";
         // Stored with points: "2,5" becomes "2.5", and "0.5" stays as it was.
         EXPECT_EQ(XlrdSheet::Cell(t.StoredRow("1.01/A", "4"), "RETEZ_PRIVODU"),
                   "[1.03/A{L=0.5}][1.02/A{L=2.5}]");
     }},
    // A warm room with a small load: its circuit cannot keep to the first run's spread and falls
    // back to the largest spacing, where the lowering runs to its end; the later runs design it.
    {"TheLargestSpacingFallbackShowsADesignThatMatchesItsSpacing",
     {FloorRoomRow("1.01", "Pokoj", "1500"), Circuit("1.01/A", "14"), FloorRoomRow("1.02", "Sušárna", "100", "30.31"),
      Circuit("1.02/A", "20")},
     [](DesignKeepsWorkTest& t)
     {
         // Each pair holds the loop length the design shows and the one recomputed from the shown
         // spacing.
         std::vector<std::pair<double, double>> loops; // shown, and computed from the shown spacing
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 for (const CMistPodlahVytap* room : d.m_design.m_rooms)
                     for (const CTopnyOkruh* c : room->m_floorCircuits)
                     {
                         // A fresh circuit gets only the spacing, flux, areas and edge-zone flag,
                         // so ComputePipeLength works from what is shown alone.
                         CTopnyOkruh again;
                         again.m_dSpacing = c->m_dSpacing;
                         again.m_dHeatFlux = c->m_dHeatFlux;
                         again.m_dOccupiedArea = c->m_dOccupiedArea;
                         again.m_dEdgeArea = c->m_dEdgeArea;
                         again.m_nSeparateEdgeZone = c->m_nSeparateEdgeZone;
                         again.ComputePipeLength();
                         loops.emplace_back(c->m_dLoopLength, again.m_dLoopLength);
                     }
                 return IDCANCEL;
             });
         // No box names 1.02/A, so the drying room counts as designed.
         EXPECT_FALSE(DesignKeepsWorkTest::ShownBoxWith("1.02/A:")) << "designed, so not named undesigned";
         ASSERT_FALSE(loops.empty());
         // Exact equality: the shown loop length must be exactly what its own spacing gives.
         for (const auto& [shown, computed] : loops)
             EXPECT_EQ(shown, computed);
     }},
    {"TheCircuitPanelShowsWhatItsFlowAndReturnGive",
     {FloorRoomRow("1.01", "Sklad", "1800", "15"), Circuit("1.01/A", "20"), FloorRoomRow("1.02", "Chodba", "150", "15"),
      Circuit("1.02/A", "10"), FloorRoomRow("1.03", "Pokoj", "1400", "20"), Circuit("1.03/A", "16"),
      FloorRoomRow("1.04", "Pracovna", "250", "20"), Circuit("1.04/A", "14"), FloorRoomRow("1.05", "Koupelna", "640", "24"),
      Circuit("1.05/A", "8"), FloorRoomRow("1.06", "WC", "120", "24"), Circuit("1.06/A", "4"),
      FloorRoomRow("1.07", "Sušárna", "1500", "20"), Circuit("1.07/A", "10")},
     [](DesignKeepsWorkTest& t)
     {
         // The load is kept beside each label; the checks below use the label and the room
         // temperature.
         struct Row
         {
             const char* label;
             double roomTemperature, load;
         };
         const Row rows[] = {{"1.01/A", 15.0, 1800.0}, {"1.02/A", 15.0, 150.0}, {"1.03/A", 20.0, 1400.0},
                             {"1.04/A", 20.0, 250.0},  {"1.05/A", 24.0, 640.0}, {"1.06/A", 24.0, 120.0},
                             {"1.07/A", 20.0, 1500.0}};
         std::vector<OwnVariant> variants;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 // Each panel is read after the save, in table order, so variants[i] belongs to
                 // rows[i].
                 for (const Row& r : rows)
                     variants.push_back(ReadOwnVariant(d, r.label));
                 return IDOK;
             });
         // The circuit's own variant: its shown flow and return have the variant's heat-medium
         // difference as their logarithmic mean over the room, and that is the designed one, or
         // the variant shows what it lacks; a circuit the design left short shows it here too.
         bool shortfallShown = false;
         for (size_t i = 0; i < std::size(rows); ++i)
         {
             const Row& r = rows[i];
             const OwnVariant& v = variants[i];
             SCOPED_TRACE(testing::Message() << r.label << " at " << r.roomTemperature << " °C: " << v.flow << " / "
                                             << v.back << ", q " << v.heatFlux << ", lacking " << v.missing);
             ASSERT_TRUE(v.shown);
             const XlrdSheet::Row stored = t.StoredRow(r.label, "4");
             // deltaHGj is the designed heat-medium difference, and HustotaTepToku the designed
             // flux.
             const double designed = std::stod(XlrdSheet::Cell(stored, "deltaHGj"));
             const double designedFlux = std::stod(XlrdSheet::Cell(stored, "HustotaTepToku"));
             const double designedMissing = std::stod(XlrdSheet::Cell(stored, "Q_PODL_DIFF"));
             const double ti = r.roomTemperature;
             ASSERT_GT(designed, 0.0);
             // The panel shows the circuit's flow and return to 0.1 K; a return a tenth of a
             // kelvin above the room is worked from as it is.
             const double flow = std::stod(XlrdSheet::Cell(stored, "Přívodní teplota"));
             const double back = std::stod(XlrdSheet::Cell(stored, "Vratná teplota"));
             // The return must be above the room, or the logarithm below would have a non-positive
             // argument.
             ASSERT_GT(back, ti);
             // Flow and return are compared as text at one decimal, as the panel shows them.
             EXPECT_EQ(WriteNumber("%.1f", v.flow), WriteNumber("%.1f", flow));
             EXPECT_EQ(WriteNumber("%.1f", v.back), WriteNumber("%.1f", back));
             // The variant's own difference: its flux on the limit curve of the designed spacing.
             const double variantDifference = v.heatFlux * designed / designedFlux;
             // Log mean difference: (flow − return) / ln((flow − room) / (return − room)).
             const double logMean = (flow - back) / std::log((flow - ti) / (back - ti));
             const bool lacking = v.missing > 0.0;
             // Within 3% of the variant's difference, unless the variant shows a shortfall.
             EXPECT_TRUE(std::fabs(logMean - variantDifference) <= 0.03 * variantDifference || lacking)
                 << "the variant's difference " << variantDifference << ", its flow and return give " << logMean;
             EXPECT_TRUE(std::fabs(variantDifference - designed) <= 0.03 * designed || lacking)
                 << "designed " << designed;
             // A stored shortfall over 1 W must also appear in the panel, at no less than 97% of
             // it.
             if (designedMissing > 1.0)
             {
                 EXPECT_GT(v.missing, 0.97 * designedMissing) << "the shortfall shows";
                 shortfallShown = true;
             }
         }
         // At least one room in the table must be left short, or the shortfall check never ran.
         EXPECT_TRUE(shortfallShown) << "a drying room that asks more than its floor may give";
     }},

    // Rooms at 10, 15, 20 and 24 °C with light and heavy loads under one flow: a light load is
    // designed with its return MinDifVratOdTi above its room at the least (a little more than it
    // needs, shown as a surplus), and the circuit panel shows and takes its design as it is.
    {"LightLoadsKeepTheirReturnAboveTheRoom",
     {FloorRoomRow("1.01", "Obývák", "1600"), Circuit("1.01/A", "20"), FloorRoomRow("1.02", "Sklep", "100", "10"),
      Circuit("1.02/A", "10"), FloorRoomRow("1.03", "Spíž", "100", "15"), Circuit("1.03/A", "10"),
      FloorRoomRow("1.04", "Pokoj", "50"), Circuit("1.04/A", "10"), FloorRoomRow("1.05", "WC", "200", "24"),
      Circuit("1.05/A", "10"), FloorRoomRow("1.06", "Koupelna", "700", "24"), Circuit("1.06/A", "8"),
      FloorRoomRow("1.07", "Dílna", "800", "10"), Circuit("1.07/A", "10"), FloorRoomRow("1.08", "Komora", "900", "15"),
      Circuit("1.08/A", "10")},
     [](DesignKeepsWorkTest& t)
     {
         // The four rooms with light loads, at 10, 15, 20 and 24 °C.
         const char* const light[] = {"1.02/A", "1.03/A", "1.04/A", "1.05/A"};
         std::vector<PanelVisit> visits;
         std::vector<XlrdSheet::Row> designed;
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 // A snapshot of the stored rows from the design alone, before any panel OK.
                 designed = t.Stored();
                 for (const char* label : light)
                     visits.push_back(TakeOwnVariant(d, label, visits.empty() ? "circuit-panel-light-load" : nullptr));
                 // A second save stores whatever the panels' take buttons wrote back.
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         // Within the system's 45 °C the living room's loop is split in two.
         EXPECT_EQ(ExpectBuildableCircuits(designed).size(), 9u);
         // The take leaves the circuit count at 9.
         EXPECT_EQ(ExpectBuildableCircuits(t.Stored()).size(), 9u) << "after the panel's OK";
         for (size_t i = 0; i < std::size(light); ++i)
         {
             SCOPED_TRACE(light[i]);
             const XlrdSheet::Row row = t.StoredRow(light[i], "4");
             // At most 0.05 W short; a negative value is the surplus.
             EXPECT_LE(StoredNumber(row, "Q_PODL_DIFF"), 0.05) << "covered, a surplus shows";
             const PanelVisit& v = visits[i];
             ASSERT_TRUE(v.own.shown);
             // Every variant the panel offers must have a positive flux.
             for (double q : v.fluxes)
                 EXPECT_GT(q, 0.0) << "no variant of 0 W";
             EXPECT_NEAR(v.own.heatFlux, v.designedFlux, 0.05) << "the design's q";
             EXPECT_LE(v.own.missing, 0.0) << "no shortfall";
             // The take writes back the designed flux, to a relative 1e-9, the return to 1e-12 K,
             // and the mean difference to a relative 1e-9.
             EXPECT_NEAR(v.takenFlux, v.designedFlux, 1e-9 * v.designedFlux) << "its OK writes back the design";
             EXPECT_NEAR(v.takenReturn, v.designedReturn, 1e-12);
             EXPECT_NEAR(v.takenDifference, v.designedDifference, 1e-9 * v.designedDifference);
         }
     }},
    // A cold store with the highest heat flux among warmer rooms: the living room, which needs
    // the warmest flow, sets it, and no room is left short.
    {"TheRoomThatNeedsTheWarmestFlowSetsIt",
     {FloorRoomRow("1.01", "Sklep", "900", "10"), Circuit("1.01/A", "10"), FloorRoomRow("1.02", "Obývák", "1600"),
      Circuit("1.02/A", "20"), FloorRoomRow("1.03", "Pokoj", "600", "22"), Circuit("1.03/A", "10"),
      FloorRoomRow("1.04", "Koupelna", "500", "24"), Circuit("1.04/A", "8")},
     [](DesignKeepsWorkTest& t)
     {
         // Design and save in one call, with no visit to the panel.
         t.DesignAndSave();
         const std::vector<XlrdSheet::Row> stored = t.Stored();
         // Four rooms, four circuits: no room is split.
         EXPECT_EQ(ExpectBuildableCircuits(stored).size(), 4u);
         for (const char* label : {"1.01/A", "1.02/A", "1.03/A", "1.04/A"})
             EXPECT_LT(StoredNumber(t.StoredRow(label, "4"), "Q_PODL_DIFF"), 0.5) << label << " is not short";
     }},
    // A project whose system gradient is the radiators' 70/55: the floor settings open with the
    // floor's start, 60 °C and 5 K below it, and take it at once; the design asks nothing, keeps
    // the floor's spread and stores its own pair, with which the settings open again. A flow
    // typed above the floor's limit is corrected with a word, the focus on a field to change.
    {"ASystemGradientOfTheRadiatorsIsNotTheFloors",
     {FloorRoomRow("1.01", "Obývák", "1600"), Circuit("1.01/A", "20"), FloorRoomRow("1.02", "Koupelna", "500", "24"),
      Circuit("1.02/A", "8"), FloorRoomRow("1.03", "Chodba", "300", "15"), Circuit("1.03/A", "10")},
     [](DesignKeepsWorkTest& t)
     {
         // Sets the project's system gradient to the radiators' "70#55" before the floor design
         // opens.
         SetSystemGradient(t.m_project, "70#55");
         // Makes the floor design open its settings first.
         AppSettings::Get().StartFloorWithSettings = 1;
         SettingsVisit opening, again, typed;
         std::vector<CString> designBoxes;
         // Registers a capture for the next settings dialog, and a picture of it; the dialog opens
         // at the start of the Floor call below.
         VisitSettings(opening, "floor-settings-radiator-gradient");
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 // Clears the shown boxes, so designBoxes holds only what the design press shows.
                 ScriptedAnswers::ForgetShown();
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 designBoxes = DesignKeepsWorkTest::Boxes();
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 // Designing again with a flow above the floor's limit in the settings.
                 AppSettings::Get().DesignFlowTemperature = 70.0;
                 // Registers a capture for the settings dialog that the next design press opens.
                 VisitSettings(typed);
                 DesignKeepsWorkTest::Press(d, IDC_NP_DESIGN);
                 return IDCANCEL;
             });
         // The settings opened at 60.0 and 55.0, the floor's start, and not at 70/55.
         EXPECT_EQ(opening.flow, "60.0");
         EXPECT_EQ(opening.back, "55.0");
         EXPECT_TRUE(opening.flowLocked);
         EXPECT_FALSE(opening.refused) << "taken at the first OK";
         EXPECT_TRUE(opening.boxes.empty());
         EXPECT_TRUE(designBoxes.empty()) << "no sigma question: " << (designBoxes.empty() ? "" : designBoxes[0].str());
         // SIGMA_PODLAHY holds the floor's own pair as "flow#return", split at the '#'.
         const std::string pair = XlrdSheet::Cell(StoredHeader(t.m_project), "SIGMA_PODLAHY");
         ASSERT_NE(pair.find('#'), std::string::npos) << pair;
         const double flow = std::stod(pair.substr(0, pair.find('#')));
         const double back = std::stod(pair.substr(pair.find('#') + 1));
         EXPECT_LE(flow, 60.0);
         // The floor's spread flow − return equals ZakladSigma.
         EXPECT_NEAR(flow - back, AppSettings::Get().ZakladSigma, 1e-9) << "the floor's spread";
         // The designer's system gradient is kept as "70#55".
         EXPECT_EQ(XlrdSheet::Cell(StoredHeader(t.m_project), "Teplotní spád"), "70#55") << "the designer's";
         EXPECT_EQ(ExpectBuildableCircuits(t.Stored()).size(), 3u);

         EXPECT_TRUE(typed.refused);
         ASSERT_EQ(typed.boxes.size(), 1u);
         // The refusal box names the 60.0 limit.
         EXPECT_NE(typed.boxes[0].Find("60.0"), -1) << typed.boxes[0].str();
         EXPECT_TRUE(typed.focusOnEnabledEdit);
         // The flow field was corrected to 60.0.
         EXPECT_EQ(typed.flowAfter, "60.0");

         // Captures the settings opened by the third Floor call, a plain open and cancel.
         VisitSettings(again);
         t.Floor([](CNavrhPodlahovky&) { return IDCANCEL; });
         // Compared at one decimal: a stored 57.26 must show as 57.3.
         EXPECT_EQ(ReadNumber(again.flow), std::round(flow * 10.0) / 10.0) << "the design's own pair";
         EXPECT_EQ(ReadNumber(again.back), std::round(back * 10.0) / 10.0);
         EXPECT_FALSE(again.refused);
     }},
    // Loads that ask more than the floor may give: a 24 °C bathroom, a 20 °C living room and
    // 15 °C rooms, one with an edge zone. Each flux stops at its limit, the rest shows in "Chybí".
    {"LoadsAboveTheLimitStopAtItAndShowTheRest",
     {FloorRoomRow("1.01", "Koupelna", "1000", "24"), Circuit("1.01/A", "10"), FloorRoomRow("1.02", "Obývák", "1300"),
      Circuit("1.02/A", "10"), FloorRoomRow("1.03", "Spíž", "1200", "15"), Circuit("1.03/A", "10"),
      FloorRoomRow("1.04", "Chodba", "1500", "15"), EdgeCircuit("1.04/A", "2", "8"), FloorRoomRow("1.05", "Pokoj", "400"),
      Circuit("1.05/A", "10")},
     [](DesignKeepsWorkTest& t)
     {
         // Design and save, then check the stored result.
         t.DesignAndSave();
         // At least 5: some of the five circuits were split by their length.
         EXPECT_GE(ExpectBuildableCircuits(t.Stored()).size(), 5u) << "some split by their length";
         // These three rooms each show more than 50 W still missing.
         for (const char* label : {"1.02/A", "1.03/A", "1.04/A"})
             EXPECT_GT(StoredNumber(t.StoredRow(label, "4"), "Q_PODL_DIFF"), 50.0) << label << " shows the rest";
         // The 400 W room is covered, to within 0.5 W.
         EXPECT_LT(StoredNumber(t.StoredRow("1.05/A", "4"), "Q_PODL_DIFF"), 0.5);
     }},

    // A design stored before the surface limits were kept: report 3 marks the mean surface
    // temperature above its limit as the design grid does; designed again, nothing is marked.
    {"AnOlderDesignAboveItsSurfaceLimitIsMarkedInTheFloorReport",
     {FloorRoomRow("1.01", "Spíž", "1200", "15"), OlderHotCircuit("1.01/A", "10"), FloorRoomRow("1.02", "Pokoj", "600"),
      DesignedCircuit("1.02/A", "0", "10")},
     [](DesignKeepsWorkTest& t)
     {
         // Both PDFs go to the project's data folder: one before the design and one after it.
         const std::string before = t.FolderPath("data") + "/podlaha-pred.pdf";
         const std::string after = t.FolderPath("data") + "/podlaha-po.pdf";
         // Report availability is refreshed before each print.
         ReportAvailability::Instance().Refresh();
         // Prints report 3 from the older stored design, before designing again.
         ASSERT_TRUE(DesignerRoad::PrintReport(t.Frame(), 3, before));
         t.Floor(
             [&](CNavrhPodlahovky& d)
             {
                 DesignKeepsWorkTest::DesignAgain(d);
                 DesignKeepsWorkTest::Press(d, IDC_NP_SAVE);
                 return IDOK;
             });
         // Two circuits, one for each room, after designing again.
         EXPECT_EQ(ExpectBuildableCircuits(t.Stored()).size(), 2u);
         ReportAvailability::Instance().Refresh();
         ASSERT_TRUE(DesignerRoad::PrintReport(t.Frame(), 3, after));
         // More than 20 warning-coloured pixels on the first page before the design, and none
         // after it.
         EXPECT_GT(WarningPixels(before), 20) << "the store's 25.6 °C above its 24.0 °C";
         EXPECT_EQ(WarningPixels(after), 0);
         // Saves page 1 of the earlier report as a picture.
         ReportPdf::Picture(before, 1, "report-3-surface-above-limit");
     }},
};

// Instantiates the suite as Faults, naming each test by its case name. Those names must be unique
// and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, DesignKeepsWorkTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info)
                         { return std::string(info.param.name); });
} // namespace
