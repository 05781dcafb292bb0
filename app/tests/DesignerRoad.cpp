/*
 * Drives the heat-loss input off screen. Each answer to a dialog is set with AtDialog, for that
 * dialog's id, before the press or command that opens it. EnterBasicData sets the basic data's
 * answer and the input table's answer, and only then sends the command. Inside the basic data,
 * each picker's answer is set before the mouse press that opens it. CalculateAndStoreLosses works
 * the same way through Steps, so its presses are timed as steps by the watch set with WatchSteps.
 */
#include "DesignerRoad.h"
#include "DesignerSteps.h"
#include "DialogHand.h"

#include "app/MekrIds.h"
#include "heatloss/dialogs/CDataGridDialog.h"
#include "heatloss/dialogs/HeatLossDialogIds.h"
#include "heatloss/dialogs/InputDialogIds.h"

// The steps of the heat-loss input: the basic data, the rooms, walls and openings, the losses.
namespace DesignerRoad
{
using namespace DialogHand;

namespace
{
// Fills the room dialog from the room and presses its OK. The doors are always typed as 1 and the
// first orientation is chosen, whatever the room holds.
void AnswerRoom(const Room& room)
{
    AtDialog(IDD_ROOM, [&room](CDialog& d) {
        Type(d, IDC_ROOM_NUMBER, CString(room.number));
        Type(d, IDC_ROOM_NAME, CString(room.name));
        Type(d, IDC_ROOM_LENGTH, room.length);
        Type(d, IDC_ROOM_WIDTH, room.width);
        Type(d, IDC_ROOM_HEIGHT, room.height);
        Type(d, IDC_ROOM_TI, room.Ti);
        Type(d, IDC_ROOM_DOORS, 1);
        Type(d, IDC_ROOM_AIR, room.airExchange);
        static_cast<CComboBox*>(d.GetDlgItem(IDC_ROOM_ORIENTATION))->SetCurSel(0);
        Press(d, IDC_ROOM_OK);
    });
}

// For an inner wall (kind 1), the neighbour's temperature and the difference from the room are
// typed too: a 20 °C room beyond a 15 °C neighbour gets 5. Other kinds leave both fields as the
// dialog shows them.
void AnswerWall(const Room& room, const Wall& wall)
{
    AtDialog(IDD_WALL, [&room, &wall](CDialog& d) {
        // The kind is chosen with CBN_SELCHANGE so that the dialog is told of the change, as it
        // would be by a user's pick, before the sizes are typed.
        Choose(d, IDC_WALL_KIND, wall.kind, CBN_SELCHANGE);
        Type(d, IDC_WALL_WIDTH, wall.width);
        Type(d, IDC_WALL_SECOND, wall.height);
        Type(d, IDC_WALL_U, CString(wall.U));
        if (wall.kind == 1)
        {
            Type(d, IDC_WALL_NEIGHBOUR, wall.neighbourTemperature);
            Type(d, IDC_WALL_INNER_DIFF, room.Ti - wall.neighbourTemperature);
        }
        Press(d, IDC_WALL_OK);
    });
}

void AnswerOpening(const Opening& opening)
{
    AtDialog(IDD_WINDOW, [&opening](CDialog& d) {
        Choose(d, IDC_WIN_KIND, opening.kind, CBN_SELCHANGE);
        Type(d, IDC_WIN_WIDTH, opening.width);
        Type(d, IDC_WIN_HEIGHT, opening.height);
        Type(d, IDC_WIN_U, CString(opening.U));
        Type(d, IDC_WIN_I, CString(opening.i));
        // The U and i values go in as the texts the opening holds, while the joint is always typed
        // as 0.
        Type(d, IDC_WIN_JOINT, 0); // the circumference
        Type(d, IDC_WIN_COUNT, opening.count);
        Press(d, IDC_WIN_OK);
    });
}

// A right click on a row of the input table adds an element below it: a room below the
// building, a wall below a room, an opening below a wall. The new row is the table's last.
int AddBelow(CDataGridDialog& table, int row)
{
    // The true argument makes this a right click, which adds the row. The added row's index is
    // then taken as the table's last.
    DialogHand::ClickRow(table, row, true);
    return table.m_Grid.GetRowCount() - 1;
}
} // namespace

void Command(CWnd& frame, unsigned id)
{
    // The message is sent, not posted, so the command has run, with the dialogs it opens, before
    // this returns.
    frame.SendMessage(WM_COMMAND, id);
}

void AnswerInputTable(const House& house)
{
    // Each room goes in below row 1, each wall below its room's row and each opening below its
    // wall's row. An element's dialog answer is set before the click that opens it, and the row
    // that click added becomes the parent for the next level.
    AtDialog(IDD_DATA_GRID, [&house](CDialog& dialog) {
        auto& table = static_cast<CDataGridDialog&>(dialog);
        for (const Room& room : house)
        {
            AnswerRoom(room);
            const int roomRow = AddBelow(table, 1);
            for (const Wall& wall : room.walls)
            {
                AnswerWall(room, wall);
                const int wallRow = AddBelow(table, roomRow);
                for (const Opening& opening : wall.openings)
                {
                    AnswerOpening(opening);
                    AddBelow(table, wallRow);
                }
            }
        }
        Press(table, IDOK);
    });
}

void EnterBasicData(CWnd& frame, const House& house)
{
    // Both answers are set before the command, because the input table is opened from within the
    // basic data.
    AnswerBasicData();
    AnswerInputTable(house);
    Command(frame, ID_BASIC_DATA);
}

void AnswerBasicData()
{
    // Each picker's answer is set before the mouse press that opens it. The outdoor place is
    // chosen by its exact text, and CBN_CLOSEUP is sent so that the dialog takes the selection as
    // it would when a drop-down closes.
    AtDialog(IDD_BASE, [](CDialog& d) {
        PressWithMouse(d, IDC_BASE_HEAT_LOSS);
        AtDialog(IDD_BASE_TE, [](CDialog& t) {
            auto* places = static_cast<CComboBox*>(t.GetDlgItem(IDC_TE_PLACES));
            places->SetCurSel(places->FindStringExact(-1, "Brno"));
            t.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TE_PLACES, CBN_CLOSEUP), 0);
            PressWithMouse(t, IDOK);
        });
        PressWithMouse(d, IDC_BASE_CHOOSE_TE);
        AtDialog(IDD_BASE_B, [](CDialog& b) {
            PressWithMouse(b, IDC_B_TERRACED);
            PressWithMouse(b, IDC_B_NORMAL_UNPROTECTED);
            PressWithMouse(b, IDOK);
        });
        PressWithMouse(d, IDC_BASE_CHOOSE_B);
        AtDialog(IDD_BASE_P2, [](CDialog& p) {
            PressWithMouse(p, IDC_P2_SHORT);
            PressWithMouse(p, IDOK);
        });
        PressWithMouse(d, IDC_BASE_CHOOSE_P2);
        AtDialog(IDD_BASE_TYP, [](CDialog& t) {
            PressWithMouse(t, IDC_TYPE_3);
            PressWithMouse(t, IDOK);
        });
        PressWithMouse(d, IDC_BASE_CHOOSE_TYPE);
        Type(d, IDC_BASE_INVESTOR1, "Rodinný dům Novák");
        Type(d, IDC_BASE_BUILDING1, "Novostavba RD Lhota");
        Type(d, IDC_BASE_ORDER, "Z-2026-12");
        Type(d, IDC_BASE_AUTHOR, "Ing. Dvořák");
        PressWithMouse(d, IDC_BASE_OK);
    });
}

// The results are answered as they are shown. The total is read before Uložit, and the OK that
// closes them is timed as a step that starts at that press.
CString CalculateAndStoreLosses(CWnd& frame)
{
    CString total;
    Steps::AtShownDialog(IDD_VYSLEDKY, [&total](CDialog& d) {
        total = Text(d, IDC_RESULTS_LOSS);
        Steps::Step("results: Uložit",
                    [&d] { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESULTS_SAVE, BN_CLICKED), 0); });
        Steps::Starts("results: OK");
        Press(d, IDOK);
    });
    // The command is a step of its own, lasting until the results dialog is shown.
    Steps::Step("heat loss: command", [&frame] { Command(frame, ID_HEAT_LOSS); });
    return total;
}
} // namespace DesignerRoad
