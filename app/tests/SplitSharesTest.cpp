// The shares the heating-type split gives a room's loss (floor, wall and the rest left to
// radiators) stay as the designer set them through the floor design's store and the wall
// design's OK, also for rooms neither design heats: each row of the table is a room split in
// the program's split dialog, then taken through both stores, the project saved and opened again,
// and the split and its room dialog opened once more. The shares are read with python3-xlrd.

#include "DesignerRoad.h"
#include "DialogHand.h"
#include "FloorDesignChecks.h"
#include "FloorProjectFixture.h"
#include "XlrdSheet.h"

#include "app/MekrIds.h"
#include "common/AppSettings.h"
#include "controls/grid/GridDefs.h"
#include "floorwall/dialogs/CDruhyKonstrukci.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/CNavrhStenovky.h"
#include "floorwall/dialogs/FloorBuildUpIds.h"
#include "floorwall/dialogs/FloorWallDialogIds.h"
#include "floorwall/dialogs/WallDesignIds.h"
#include "hydraulics/HeatingTypeSplit.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ResultSheetColumns.h"
#include "hydraulics/dialogs/CTelesa.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/frame/FrameIds.h"
#include "testing/GridTexts.h"
#include "testing/ScriptedAnswers.h"

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace
{
using namespace DialogHand;

// A room as the project stored it, the split the designer gives it and the shares it must keep.
struct SplitRoom
{
    const char* number;
    const char* name;
    const char* temperature;
    double loss;          // W
    const char* heatedBy; // "floor" (with a circuit of 8 m²) or "wall" as stored
    DesignerRoad::RoomSplit split;
    double floor, wall, radiators; // W, the shares after the split
};

const SplitRoom kRooms[] = {
    // A bathroom of 1,000 W: 700 W on the floor, 300 W left to radiators.
    {"1.01", "Koupelna", "24", 1000.0, "floor", {"1.01", true, false, 0.0, 0.3}, 700.0, 0.0, 300.0},
    // A kitchen moved wholly from the floor to radiators.
    {"1.02", "Kuchyň", "20", 836.7, "floor", {"1.02", false, false, 0.0, 0.0}, 0.0, 0.0, 836.7},
    // A relaxation room on its wall, 30 % of it moved to radiators.
    {"1.03", "Relaxace", "30", 846.0, "wall", {"1.03", false, true, 0.0, 0.3}, 0.0, 592.2, 253.8},
    // A bedroom kept wholly on the floor.
    {"1.04", "Ložnice", "20", 900.0, "floor", {"1.04", true, false, 0.0, 0.0}, 900.0, 0.0, 0.0},
};

std::vector<RowCells> ProjectRows()
{
    std::vector<RowCells> rows;
    for (const SplitRoom& room : kRooms)
    {
        const CString loss = WriteNumber("%.1f", room.loss);
        if (std::string(room.heatedBy) == "floor")
        {
            rows.push_back(FloorRoomRow(room.number, room.name, loss.GetString(), room.temperature));
            rows.push_back(FloorCircuitRow((std::string(room.number) + "/A").c_str(), "8"));
        }
        else
            rows.push_back({{kRoomNumberColumn, room.number},
                            {"TYP_ZAZNAMU", "2"},
                            {"NázevM", room.name},
                            {"TeplotaM", room.temperature},
                            {"ZtrátaM", loss},
                            {"ZTRATA_STEN", loss},
                            {"Pl_Dispon", "12.0"}});
    }
    return rows;
}

class SplitShares : public FloorProjectFixture
{
protected:
    // The program started on the project, every room split in the heating-type split.
    void StartAndSplit()
    {
        StartOnProject(ProjectRows());
        std::vector<DesignerRoad::RoomSplit> splits;
        for (const SplitRoom& room : kRooms)
            splits.push_back(room.split);
        DesignerRoad::SplitWithGradient(*m_frame, splits, "40", "33");
    }

    // Every room's shares in the stored results as the split left them, and adding up to its loss.
    void ExpectSplitShares(const char* after) const
    {
        for (const SplitRoom& room : kRooms)
        {
            SCOPED_TRACE(std::string(room.number) + " after " + after);
            const XlrdSheet::Row row = StoredRow(room.number, "2");
            const double floor = StoredNumber(row, ResultSheet::FloorShare);
            const double wall = StoredNumber(row, ResultSheet::WallShare);
            const double radiators = StoredNumber(row, ResultSheet::UncoveredShare);
            EXPECT_NEAR(floor, room.floor, 0.051);
            EXPECT_NEAR(wall, room.wall, 0.051);
            EXPECT_NEAR(radiators, room.radiators, 0.051);
            EXPECT_NEAR(floor + wall + radiators, StoredNumber(row, ResultSheet::RoomLoss), 0.11)
                << "the shares make the room's loss";
        }
    }

    // The floor design pressed and stored ("Návrh", or "Dle uživatele" with its settings taken as
    // they are, "Uložení dat", OK).
    void DesignAndStoreFloor()
    {
        Floor(
            [](CNavrhPodlahovky& d)
            {
                if (d.m_design.m_bDesigned)
                    DesignAgain(d);
                else
                    Press(d, IDC_NP_DESIGN);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
    }

    struct ShownSplit
    {
        double floor = -1.0, wall = -1.0, radiators = -1.0;
    };

    // The split opened again: each room's shares in its grid and in its own split dialog, both
    // cancelled.
    std::vector<std::pair<ShownSplit, ShownSplit>> ShownSplits()
    {
        std::vector<std::pair<ShownSplit, ShownSplit>> shown;
        AtDialog(IDD_TELESA,
                 [&shown](CDialog& dialog)
                 {
                     auto& split = static_cast<CTelesa&>(dialog);
                     const std::vector<HeatingTypeSplit::Row>& rows = split.m_split.Rows();
                     for (const SplitRoom& room : kRooms)
                     {
                         std::pair<ShownSplit, ShownSplit> seen;
                         for (size_t row = 0; row < rows.size(); ++row)
                             if (rows[row].level == HeatingTypeSplit::Room &&
                                 split.m_split.Text(int(row), ResultSheet::Number) == CString(room.number))
                             {
                                 seen.first = {
                                     ReadNumber(split.m_split.Text(int(row), ResultSheet::FloorShare)),
                                     ReadNumber(split.m_split.Text(int(row), ResultSheet::WallShare)),
                                     ReadNumber(split.m_split.Text(int(row), ResultSheet::UncoveredShare))};
                                 split.m_Grid.SetFocusCell(int(row) + 1, 1);
                             }
                         AtDialog(IDD_DELENI_ZTRAT,
                                  [&seen](CDialog& d)
                                  {
                                      seen.second = {ReadNumber(Text(d, IDC_SPLIT_FLOOR_W)),
                                                     ReadNumber(Text(d, IDC_SPLIT_WALL_W)),
                                                     ReadNumber(Text(d, IDC_SPLIT_UNCOVERED_W))};
                                  });
                         Press(split, IDC_SPLIT);
                         shown.push_back(seen);
                     }
                 });
        Command(ID_SPLIT_LOSSES);
        return shown;
    }
};

TEST_F(SplitShares, TheSplitsSharesOutliveTheFloorAndWallStoresAndReopening)
{
    StartAndSplit();
    ExpectSplitShares("the split's OK");

    DesignAndStoreFloor();
    ExpectSplitShares("the floor design's store");
    ConfirmWallDesign();
    ExpectSplitShares("the wall design's OK");
    DesignAndStoreFloor();
    ExpectSplitShares("the floor design's second store");

    SaveAndOpenAgain("Pavilon");
    ExpectSplitShares("reopening");

    const std::vector<std::pair<ShownSplit, ShownSplit>> shown = ShownSplits();
    ASSERT_EQ(shown.size(), std::size(kRooms));
    for (size_t r = 0; r < shown.size(); ++r)
    {
        const SplitRoom& room = kRooms[r];
        SCOPED_TRACE(room.number);
        for (const ShownSplit& seen : {shown[r].first, shown[r].second})
        {
            EXPECT_NEAR(seen.floor, room.floor, 0.051);
            EXPECT_NEAR(seen.wall, room.wall, 0.051);
            EXPECT_NEAR(seen.radiators, room.radiators, 0.051);
        }
    }
    for (const UINT dialog : ScriptedAnswers::UnansweredDialogs())
        ADD_FAILURE() << "dialog " << dialog << " was left unanswered";
}

// A wall load the designer changes in the wall design's room dialog leaves the rest of the room's
// loss to the radiators: the shares still make the loss after the wall design's OK.
TEST_F(SplitShares, AWallLoadChangedInTheWallDesignLeavesTheRestToRadiators)
{
    StartAndSplit();
    bool edited = false;
    AtDialog(IDD_NAVRH_STENOVKY,
             [&edited](CDialog& dialog)
             {
                 auto& wall = static_cast<CNavrhStenovky&>(dialog);
                 AtDialog(IDD_STENA,
                          [&edited](CDialog& room)
                          {
                              Type(room, IDC_STENA_HEAT_DEMAND, CString("500"));
                              Press(room, IDC_STENA_OK);
                              edited = true;
                          });
                 AtDialog(IDD_DELENI_PLOCH, [](CDialog& split) { Press(split, IDC_SPLIT_OK); });
                 const int row = RowWithText(wall.m_roomGrid, 1, "1.03");
                 NotifyGrid(wall, wall.m_roomGrid, IDC_WALL_ROOM_GRID, UINT(GVN_DBLCLK), row, 1);
                 Press(wall, IDC_WALL_DESIGN_OK);
             });
    Command(ID_WALL_DESIGN);
    ASSERT_TRUE(edited);
    const XlrdSheet::Row row = StoredRow("1.03", "2");
    EXPECT_NEAR(StoredNumber(row, ResultSheet::WallShare), 500.0, 0.051);
    EXPECT_NEAR(StoredNumber(row, ResultSheet::UncoveredShare), 846.0 - 500.0, 0.051);
    EXPECT_NEAR(StoredNumber(row, ResultSheet::FloorShare), 0.0, 0.051);
}

// The floor load the designer types in the floor design's construction dialog after the split
// leaves the rest of the bathroom's 1,000 W to radiators, and none when the floor takes it all:
// no earlier radiator share is counted beside a floor that carries the whole loss.
TEST_F(SplitShares, TheFloorLoadTypedInTheConstructionDialogLeavesTheRestToRadiators)
{
    struct Case
    {
        const char* floorTyped; // W, none: the dialog confirmed untouched
        double floor, radiators;
    };
    // One after the other on the same project, as the designer changes his mind.
    const Case cases[] = {{nullptr, 700.0, 300.0}, {"800", 800.0, 200.0}, {"1000", 1000.0, 0.0}};
    StartAndSplit();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.floorTyped ? c.floorTyped : "untouched");
        bool confirmed = false;
        Floor(
            [&c, &confirmed](CNavrhPodlahovky& d)
            {
                Press(d, IDC_NP_DESIGN);
                ScriptedAnswers::OnDialog(IDD_DRUHY_KONSTRUKCI,
                                          [&c, &confirmed](CDialog& dialog)
                                          {
                                              auto& construction = static_cast<CDruhyKonstrukci&>(dialog);
                                              const int column = CDruhyKonstrukci::RoomFloor;
                                              if (c.floorTyped)
                                              {
                                                  construction.m_roomGrid.SetItemText(1, column, c.floorTyped);
                                                  NotifyGrid(construction, construction.m_roomGrid, IDC_DK_ROOM_GRID,
                                                             UINT(GVN_ENDLABELEDIT), 1, column);
                                              }
                                              Press(construction, IDC_DK_OK);
                                              confirmed = !construction.IsWindowVisible();
                                              return IDCANCEL;
                                          });
                NotifyGrid(d, d.m_grid, IDC_NP_GRID, UINT(GVN_DBLCLK), RowWithText(d.m_grid, 0, "1.01/A"), 1);
                Press(d, IDC_NP_SAVE);
                return IDOK;
            });
        ASSERT_TRUE(confirmed);
        const XlrdSheet::Row row = StoredRow("1.01", "2");
        EXPECT_NEAR(StoredNumber(row, ResultSheet::FloorShare), c.floor, 0.051);
        EXPECT_NEAR(StoredNumber(row, ResultSheet::UncoveredShare), c.radiators, 0.051);
        EXPECT_NEAR(StoredNumber(row, ResultSheet::FloorShare) + StoredNumber(row, ResultSheet::UncoveredShare),
                    StoredNumber(row, ResultSheet::RoomLoss), 0.11)
            << "the shares make the room's loss";
    }
}
} // namespace
