#pragma once
// The heat-loss input as one levelled table: the building, its rooms, each room's cooled
// walls and each wall's openings, one row an element in tree order. A double click edits the
// element of its row, a right click adds a room, wall or opening under the clicked row,
// Delete removes a branch, "Mě&nění" changes many cells at once. The table and the model are
// loaded from "SeznamV$" at every opening; "&OK" stores the table there, "&Zrušit" reloads the
// model from it.

#include "heatloss/dialogs/CDataGridCtrl.h"
#include "datalib/StoredCellValue.h"
#include "heatloss/InputSheet.h"
#include "heatloss/dialogs/InputTreeWalk.h"
#include "platform/gdi/CImageList.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CommonControls.h"

#include <functional>
#include <utility>
#include <vector>

class ProjectModel;
struct NMHDR;

class CDataGridDialog : public CDialog
{
public:
    explicit CDataGridDialog(CWnd* parent = nullptr);

    // 1: load the sheet into the model and end unseen (2 loaded, 3 IDABORT when it failed).
    BOOL m_bLoadOnly = FALSE;
    CDataGridCtrl m_Grid;

    // The element dialogs, each on the element at the model's cursor; 1 when confirmed.
    // A wall gets its room's length, width and height.
    std::function<int()> m_editRoom;
    std::function<int(double, double, double)> m_editWall;
    std::function<int()> m_editOpening;
    // The bulk change on the grid; 1 when it changed something.
    std::function<int(CDataGridCtrl&)> m_bulkChange;

    ProjectModel& Model() const { return m_model; }
    bool Loaded() const { return m_bLoaded; }

    // Stores the table's rows in "SeznamV$": 1 written, 0 not.
    int SaveInputSheet();

    RowLevel Levels() const;
    void LocateRoom(int row);
    void LocateWall(int row);
    void LocateOpening(int row);
    int FindInsertRow(int level, int row) const;
    // Writes the element at the cursor into a row, inserted before it or in place; with the
    // model's texts from before an edit, a value the edit did not change keeps what its cell shows.
    void SetElementRow(BOOL insert, int row, int level, const InputSheet::Row* before = nullptr);
    // The model's texts of the walls of the room whose rows follow row, in their order.
    std::vector<InputSheet::Row> WallTextsFrom(int row);
    void RefreshWallRows(int row, const std::vector<InputSheet::Row>& before);
    template <class Visit> void ForEachWallRow(int row, Visit&& visit);
    // Visits each room row with the model's cursor on its room.
    template <class Visit> void ForEachRoomRow(Visit&& visit);
    void CheckOpeningArea();
    // The model's rooms, walls and openings anew from the table's rows.
    void RebuildModelFromGrid();

    void OnGridDblClick(NMHDR* header, LRESULT* result);
    void OnGridRClick(NMHDR* header, LRESULT* result);
    void OnShowLevel(UINT id);
    void OnBulkChange();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void CreateGrid();
    bool LoadSheet();
    void FinishGrid();
    void CreateToolTips();
    void AddRoom(int row);
    void AddWall(int row);
    void AddOpening(int row);
    // Shows the capacity message of string id; true when the parent is full.
    bool Full(int count, int capacity, UINT id) const;
    int GridColumnOf(const CString& name) const;
    // The model's texts of the element of the level (2 room, 3 wall, 4 opening) at the cursor.
    InputSheet::Row ModelTexts(int level) const;
    void WriteRowTexts(int row, int level, const InputSheet::Row* before);
    // A cell shown otherwise than it is stored or taken (a decimal's noise left out, or a
    // formula's error in a column of texts, which the model takes as an empty text), or one the
    // sheet held as a cell to be stored back as it was (its kind, value and number format).
    struct KeptCell
    {
        CString stored; // as the sheet holds it
        CString shown;  // as the table shows it
        CString taken;  // as the model takes it
        StoredCellValue held; // none for a cell the program changed at loading
    };
    void KeepCell(int row, int column, KeptCell kept);
    // What the cell keeps while it shows what it showed; null once it was edited or when it
    // keeps nothing.
    const KeptCell* KeptWhileUnchanged(int row, int column) const;
    // The cell's text as stored, or as the model takes it, while unchanged; else as edited.
    CString TextAsStored(int row, int column) const;
    CString TextAsTaken(int row, int column) const;
    // The cell as the sheet held it, while it shows the text it was loaded with; else null.
    const StoredCellValue* HeldCell(int row, int column) const;

    ProjectModel& m_model;
    bool m_bLoaded = false;
    // The cells kept; the item data of a cell's record column (the row's number "#" for the tree
    // column, whose cells share one item data) is its place here plus one, so that what it keeps
    // moves with its row when rows are added or deleted above it.
    std::vector<KeptCell> m_keptCells;
    CImageList m_ImageList;
    CToolTipCtrl m_ToolTip;
};
