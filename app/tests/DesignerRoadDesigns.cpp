/*
 * Drives the later commands of the road off screen the same way. Every answer to a dialog is set,
 * through AtDialog, AtShownDialog or ScriptedAnswers::OnDialog, before the press or command that
 * opens it, and nested answers are set inside the answer of the dialog that opens them. Steps
 * named with Step and Starts are told to the watch that Steps::Watch holds and WatchSteps sets;
 * AnswerManifolds calls Waits when its dialog appears. Grids are read as shown, heading row first,
 * before the dialog's OK, so callers get what the user saw at the end.
 */
#include "DesignerRoad.h"
#include "DesignerSteps.h"
#include "DialogHand.h"

#include "app/MekrIds.h"
#include "app/PrintIds.h"
#include "controls/grid/GridDefs.h"
#include "floorwall/dialogs/CIndexyRozdelovace.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CNavrhStenovky.h"
#include "floorwall/dialogs/CircuitPanelIds.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorSettingsIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ResultSheetColumns.h"
#include "hydraulics/dialogs/CTelesa.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "hydraulics/ui/CDimenzRozvodu.h"
#include "hydraulics/ui/CDimenzTrubek.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/frame/FrameIds.h"
#include "platform/gdi/PrintJob.h"
#include "platform/ui/KeyMap.h"
#include "testing/GridTexts.h"

#include <algorithm>
#include <functional>
#include <utility>

// The steps after the heat losses: the split, the floor and wall designs, the distribution and
// the printed reports.
namespace DesignerRoad
{
using namespace DialogHand;
using namespace Steps;

namespace
{
// Radio ids in report order, so that a report index from 0 to 10 picks its button directly.
constexpr int kReportRadios[] = {IDC_REPORT_0, IDC_REPORT_1, IDC_REPORT_2, IDC_REPORT_3, IDC_REPORT_4, IDC_REPORT_5,
                                 IDC_REPORT_6, IDC_REPORT_7, IDC_REPORT_8, IDC_REPORT_9, IDC_REPORT_10};

void SplitRoom(CTelesa& split, const RoomSplit& room)
{
    // The room's row is searched for among room-level rows by its number. The grid row is one
    // more, because the grid's row 0 is its heading, so the focus lands on the room before the
    // split is pressed. With no match, the focus stays where it was.
    const std::vector<HeatingTypeSplit::Row>& rows = split.m_split.Rows();
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].level == HeatingTypeSplit::Room &&
            split.m_split.Text(int(row), ResultSheet::Number) == CString(room.number))
        {
            split.m_Grid.SetFocusCell(int(row) + 1, 1);
            break;
        }
    AtShownDialog(IDD_DELENI_ZTRAT, [room](CDialog& d) {
        // The total shown is the base of both shares: a 1500 W room with a wall share of 0.4 gets
        // 600.0 typed.
        const double total = ReadNumber(Text(d, IDC_SPLIT_TOTAL));
        SetCheck(d, IDC_SPLIT_FLOOR_ON, room.floor);
        SetCheck(d, IDC_SPLIT_WALL_ON, room.wall);
        if (room.wall)
        {
            // Wall watts are typed only when the floor stays on too. A room heated by its walls
            // alone leaves the wall field as the dialog fills it.
            if (room.floor)
                TypeAndLeave(d, IDC_SPLIT_WALL_W, WriteNumber("%.1f", total * room.wallShare),
                             IDC_SPLIT_UNCOVERED_W);
        }
        // An uncovered share of zero types nothing.
        if (room.uncoveredShare > 0.0)
            TypeAndLeave(d, IDC_SPLIT_UNCOVERED_W, WriteNumber("%.1f", total * room.uncoveredShare),
                         IDC_SPLIT_TOTAL);
        Starts("room split: OK");
        Press(d, IDC_LOSS_SPLIT_OK);
    });
    // The room dialog's answer is set above, so this press finds it waiting.
    Step("split: a room's split", [&split] { Press(split, IDC_SPLIT); });
}

// The bill's OK, a step of this name.
void AnswerBill(const char* step)
{
    AtShownDialog(IDD_BILANCE_MAT, [step](CDialog& bill) {
        Starts(step);
        Press(bill, IDOK);
    });
}

Grid Shown(CGridCtrl& grid)
{
    std::vector<CString> heading;
    for (int column = 0; column < grid.GetColumnCount(); ++column)
        heading.push_back(grid.GetItemText(0, column));
    // The rows from CellTexts follow a heading row read from grid row 0, giving the layout that
    // ColumnOf expects.
    Grid shown = CellTexts(grid);
    shown.insert(shown.begin(), heading);
    return shown;
}

WallGrids WallGridsOf(CNavrhStenovky& d)
{
    return {Shown(d.m_roomGrid), Shown(d.m_circuitGrid)};
}

void AnswerSection(const Section& section)
{
    AtDialog(IDD_SEGMENT, [section](CDialog& d) {
        Type(d, IDC_SEGMENT_DESIGNATION, CString(section.designation));
        Type(d, IDC_SEGMENT_FLOW, WriteNumber("%.3f", section.flow));
        Type(d, IDC_SEGMENT_LENGTH, WriteNumber("%.3f", section.length));
        Type(d, IDC_SEGMENT_RESISTANCES, WriteNumber("%.3f", section.resistances));
        Press(d, IDC_SEGMENT_OK);
    });
}

void NotifySizing(CDimenzRozvodu& dialog, UINT code, int row)
{
    NotifyGrid(dialog, dialog.m_grid, IDC_SIZING_GRID, code, row, 1);
}
} // namespace

int ColumnOf(const Grid& grid, const char* heading)
{
    // Only the heading row is searched, for an exact match. An empty grid has no heading row and
    // gives -1, as does a heading that is not found.
    if (grid.empty())
        return -1;
    const auto at = std::find(grid[0].begin(), grid[0].end(), CString(heading));
    return at == grid[0].end() ? -1 : int(at - grid[0].begin());
}

void SplitWithGradient(CWnd& frame, const std::vector<RoomSplit>& splits, const char* inlet, const char* outlet)
{
    // Every named room's split is answered first, each through its own press inside the split
    // dialog. Then the gradient is set and the split is closed with OK.
    AtShownDialog(IDD_TELESA, [&](CDialog& dialog) {
        auto& split = static_cast<CTelesa&>(dialog);
        for (const RoomSplit& room : splits)
            SplitRoom(split, room);
        AtShownDialog(IDD_TOPNE_MEDIUM, [&](CDialog& medium) {
            // The inlet is left for the outlet and the outlet for the inlet, so that each typed
            // value is taken on leaving its field.
            TypeAndLeave(medium, IDC_INLET, inlet, IDC_OUTLET);
            TypeAndLeave(medium, IDC_OUTLET, outlet, IDC_INLET);
            Starts("gradient: OK");
            Press(medium, IDOK);
        });
        Step("split: gradient", [&split] { Press(split, IDC_GRADIENT); });
        Starts("split: OK");
        Press(split, IDOK);
    });
    Step("split: command", [&frame] { Command(frame, ID_SPLIT_LOSSES); });
}

CString ShownGradient(CWnd& frame)
{
    CString caption;
    // Reads the gradient button's caption and then cancels, so nothing in the split changes.
    AtDialog(IDD_TELESA, [&caption](CDialog& split) {
        split.GetDlgItemText(IDC_GRADIENT, caption);
        Press(split, IDCANCEL);
    });
    Command(frame, ID_SPLIT_LOSSES);
    return caption;
}

Grid DesignFloor(CWnd& frame)
{
    Grid shown;
    // The design starts with its calculation settings, taken as they are.
    AtShownDialog(IDD_NASTAV_VYPOCET_PODL, [](CDialog& settings) {
        Starts("floor: settings OK");
        Press(settings, IDOK);
    });
    AtShownDialog(IDD_NAVRH_PODLAHOVKY, [&shown](CDialog& dialog) {
        auto& d = static_cast<CNavrhPodlahovky&>(dialog);
        Step("floor: Návrh", [&d] { Press(d, IDC_NP_DESIGN); });
        AnswerManifolds();
        Step("floor: manifolds", [&d] { Press(d, IDC_NP_MANIFOLDS); });
        // The equipment question, the hint box and the bill are all answered before the press of
        // the bill that shows them.
        AtShownDialog(IDD_DOTAZ_VYBAVENI, [](CDialog& equipment) {
            Starts("equipment: OK");
            Press(equipment, IDC_DV_OK);
        });
        ScriptedAnswers::AnswerBox(IDOK); // the hint on editing the bill
        AnswerBill("floor bill: OK");
        Step("floor: bill", [&d] { Press(d, IDC_NP_MATERIALS); });
        Step("floor: store", [&d] { Press(d, IDC_NP_SAVE); });
        // Read after the store and before OK, so the grid is what was saved.
        shown = Shown(d.m_grid);
        Starts("floor: OK");
        Press(d, IDOK);
    });
    Step("floor: command", [&frame] { Command(frame, ID_FLOOR_DESIGN); });
    return shown;
}

Grid ShownFloorDesign(CWnd& frame)
{
    Grid shown;
    // The settings are confirmed untouched, and the design's grid is read as the dialog opens,
    // without any press.
    AtDialog(IDD_NASTAV_VYPOCET_PODL, [](CDialog& settings) { Press(settings, IDOK); });
    AtDialog(IDD_NAVRH_PODLAHOVKY,
             [&shown](CDialog& dialog) { shown = Shown(static_cast<CNavrhPodlahovky&>(dialog).m_grid); });
    Command(frame, ID_FLOOR_DESIGN);
    return shown;
}

WallGrids DesignWall(CWnd& frame)
{
    WallGrids shown;
    AtShownDialog(IDD_NAVRH_STENOVKY, [&shown](CDialog& dialog) {
        auto& d = static_cast<CNavrhStenovky&>(dialog);
        // Room numbers are taken from column 1 once, before any room is designed. Each room's row
        // is then found again by its number before its double-click.
        std::vector<CString> numbers = ColumnTexts(d.m_roomGrid, 1);
        for (const CString& number : numbers)
        {
            AtShownDialog(IDD_STENA, [](CDialog& room) {
                Starts("wall room: OK");
                Press(room, IDC_STENA_OK);
            });
            AtShownDialog(IDD_DELENI_PLOCH, [](CDialog& split) {
                const double required = ReadNumber(Text(split, IDC_SPLIT_REQUIRED));
                const double available = ReadNumber(Text(split, IDC_SPLIT_AVAILABLE));
                // The realised area is the smaller of required and available: 12.0 required
                // against 8.0 available types 8.0.
                split.SetDlgItemText(IDC_SPLIT_REALISED, WriteNumber("%.1f", std::min(required, available)));
                // EN_KILLFOCUS tells the dialog that the field was left, as it would be when a
                // user tabs away, because the text was set without typing.
                Step("wall split: area left", [&split] {
                    split.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SPLIT_REALISED, EN_KILLFOCUS), 0);
                });
                Starts("wall split: OK");
                Press(split, IDC_SPLIT_OK);
            });
            const int row = RowWithText(d.m_roomGrid, 1, number);
            Step("wall: room double-click",
                 [&d, row] { NotifyGrid(d, d.m_roomGrid, IDC_WALL_ROOM_GRID, UINT(GVN_DBLCLK), row, 1); });
        }
        // Once every room is done come the manifolds, a recalculation, then the bill with its hint
        // box, each answer set before its press.
        AnswerManifolds();
        Step("wall: manifolds", [&d] { Press(d, IDC_WALL_MANIFOLDS); });
        Step("wall: recalculate", [&d] { Press(d, IDC_WALL_RECALCULATE); });
        ScriptedAnswers::AnswerBox(IDOK); // the hint on editing the bill
        AnswerBill("wall bill: OK");
        Step("wall: bill", [&d] { Press(d, IDC_WALL_MATERIAL); });
        shown = WallGridsOf(d);
        Starts("wall: OK");
        Press(d, IDC_WALL_DESIGN_OK);
    });
    Step("wall: command", [&frame] { Command(frame, ID_WALL_DESIGN); });
    return shown;
}

WallGrids ShownWallDesign(CWnd& frame)
{
    WallGrids shown;
    AtDialog(IDD_NAVRH_STENOVKY, [&shown](CDialog& dialog) { shown = WallGridsOf(static_cast<CNavrhStenovky&>(dialog)); });
    Command(frame, ID_WALL_DESIGN);
    return shown;
}

void SizeDistribution(CWnd& frame, const std::vector<Section>& sections, int pipeRow)
{
    // The boiler room's answer comes first, for the section a project without sections asks for;
    // its flow is 0 and its length and resistances are 2.
    AnswerSection({"Kotelna", 0.0, 2.0, 2.0});
    AtDialog(IDD_DIMENZ_ROZVODU, [&sections, pipeRow](CDialog& dialog) {
        auto& d = static_cast<CDimenzRozvodu&>(dialog);
        // Each new section goes in directly below the boiler room.
        for (auto section = sections.rbegin(); section != sections.rend(); ++section)
        {
            AnswerSection(*section);
            NotifySizing(d, UINT(GVN_RCLICK), 1);
        }
        // Row 1 is the boiler room, so sizing starts at row 2. Each row's pipe dialog answer
        // selects pipeRow across columns 0 to 8 and chooses it.
        for (int row = 2; row < d.m_grid.GetRowCount(); ++row)
        {
            AtDialog(IDD_DIMENZ_TRUBEK, [pipeRow](CDialog& p) {
                static_cast<CDimenzTrubek&>(p).m_grid.SetSelectedRange(pipeRow, 0, pipeRow, 8);
                Press(p, IDC_PIPES_CHOOSE);
            });
            // Ctrl is held for this right click, which the pipe dialog's answer serves, rather
            // than a plain right click, which adds a section. The modifier is cleared at once, so
            // later clicks are plain again.
            KeyMap::SetModifiers(Qt::ControlModifier);
            NotifySizing(d, UINT(GVN_RCLICK), row);
            KeyMap::SetModifiers(Qt::NoModifier);
        }
        // The flows are summed only after every row has its pipe.
        Press(d, IDC_SIZING_FLOWS);
        Press(d, IDOK);
    });
    Command(frame, ID_DISTRIBUTION_SIZING);
}

bool PrintReport(CWnd& frame, int report, const std::string& pdf, const std::function<void()>& chosen)
{
    bool offered = false;
    AtDialog(IDD_REPORT_CHOICE, [&offered, &chosen, report](CDialog& choice) {
        // Whether the report is offered is read before its radio is pressed. The values are left
        // out, and chosen runs only after the OK.
        offered = choice.GetDlgItem(kReportRadios[report])->IsWindowEnabled();
        Press(choice, kReportRadios[report]);
        choice.CheckDlgButton(IDC_INCLUDE_VALUES, BST_UNCHECKED);
        Press(choice, IDC_REPORT_OK);
        if (chosen)
            chosen();
    });
    // The PDF file is set before the print command is sent, so the print goes into it.
    Gdi::SetNextPrintFile(QString::fromStdString(pdf));
    Command(frame, ID_FILE_PRINT);
    return offered;
}

StepWatch*& Steps::Watch()
{
    // One pointer serves the whole road: it is null until WatchSteps sets it, and setting it to
    // null stops the telling.
    static StepWatch* watch = nullptr;
    return watch;
}

void WatchSteps(StepWatch* watch)
{
    Steps::Watch() = watch;
}

void AnswerManifolds(std::vector<CString>* offered)
{
    ScriptedAnswers::OnDialog(IDD_INDEXY_ROZDELOVACE, [offered](CDialog& dialog) {
        // Waits is called first, because the manifold dialog appearing is where the step that
        // opened it ends.
        Waits();
        auto& manifold = static_cast<CIndexyRozdelovace&>(dialog);
        std::vector<CString> labels;
        // The offered labels are copied before any of them is placed.
        for (INT_PTR i = 0; i < manifold.m_availableLabels.GetSize(); ++i)
            labels.push_back(manifold.m_availableLabels[i]);
        int column = 1, row = 1;
        for (const CString& label : labels)
        {
            // Past the last outlet, the next label goes to the first row of the next column, and
            // when that column is beyond the grid's columns, Next is pressed first. With kOutlets
            // outlets, label kOutlets + 1 lands on row 1 of column 2.
            if (row > CIndexyRozdelovace::kOutlets)
            {
                row = 1;
                if (++column >= manifold.m_grid.GetColumnCount())
                    Step("manifolds: next", [&manifold] { Press(manifold, IDC_IR_NEXT); });
            }
            Step("manifolds: circuit placed", [&manifold, &label, row, column] {
                // The label is set between a begin and an end of a label edit, so the dialog
                // handles it through its own edit notifications, as if it had been typed into the
                // cell.
                NotifyGrid(manifold, manifold.m_grid, IDC_IR_GRID, UINT(GVN_BEGINLABELEDIT), row, column);
                manifold.m_grid.SetItemText(row, column, label);
                NotifyGrid(manifold, manifold.m_grid, IDC_IR_GRID, UINT(GVN_ENDLABELEDIT), row, column);
            });
            ++row;
        }
        // When offered is given, it receives every label the dialog offered, in the dialog's
        // order.
        if (offered)
            *offered = labels;
        Starts("manifolds: OK");
        Press(manifold, IDOK);
        return IDCANCEL;
    });
}
} // namespace DesignerRoad
