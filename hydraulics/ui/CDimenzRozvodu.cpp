/*
 * Shows a tree of pipe sections, loaded from the project's distribution sheet, in a grid with a
 * tree column. The user can add, edit, delete and pick pipes for sections, and OK stores the tree
 * back. OnInitDialog loads and recomputes the sections, then fills the grid. Every later action
 * finds its section with SectionAtRow, which maps a grid row to a position in the first root's
 * pre-order, so grid rows must stay in that order. After each change Recalculate sums flows,
 * recomputes, redraws and lists sections whose loss is still unknown.
 */
#include "hydraulics/ui/CDimenzRozvodu.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "common/ProjectSheetStore.h"
#include "common/StoredNumbers.h"
#include "controls/dialogs/DialogSupport.h"
#include "controls/grid/GridDefs.h"
#include "controls/grid/GridNotify.h"
#include "datalib/CData.h"
#include "datalib/StoredColumnCells.h"
#include "hydraulics/CDimenzUsek.h"
#include "hydraulics/DistributionSheet.h"
#include "hydraulics/dialogs/HydraulicsResource.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/ui/CDimenzTrubek.h"
#include "hydraulics/ui/CSegment.h"
#include "hydraulics/ui/SectionGridRows.h"
#include "hydraulics/ui/SizingDialogParts.h"
#include "hydraulics/ui/SizingIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/KeyMap.h"
#include "platform/ui/WinApi.h"

namespace
{
// Column count of the sizing grid; the headings array in SetupGrid has exactly this many entries.
constexpr int kColumns = 11;
// Grid column that holds the tree outline and the level images chosen by SetRowImage.
constexpr int kTreeColumn = 1;
constexpr COLORREF kCellColour = 0xF9FFFF;
constexpr COLORREF kTreeLineColour = 0xFF0000;
constexpr COLORREF kImageMask = 0x7D7DFF;

bool CtrlHeld()
{
    // GetKeyState sets the high bit of its result while the key is down.
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// "Délka trubky" → "Délka\ntrubky".
CString TwoLines(CString text)
{
    // Only the first blank is turned into a line break, and a text with no blank comes back
    // unchanged.
    const int blank = text.Find(char32_t(' '));
    if (blank >= 0)
        text.SetAt(blank, char32_t('\n'));
    return text;
}

// Lists a section and then each child's subtree in m_children order; SectionAtRow relies on the
// grid's data rows following this same order.
void CollectPreOrder(CDimenzUsek& section, std::vector<CDimenzUsek*>& sections)
{
    sections.push_back(&section);
    for (const auto& child : section.m_children)
        CollectPreOrder(*child, sections);
}
} // namespace

// The flows button recalculates the whole tree. A double click edits a row, and a right click adds
// a section or, with Ctrl held, chooses a pipe.
BEGIN_MESSAGE_MAP(CDimenzRozvodu, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_SIZING_FLOWS, Recalculate)
    ON_BN_CLICKED(IDC_SIZING_CALCULATOR, OnCalculator)
    ON_NOTIFY(GVN_DBLCLK, IDC_SIZING_GRID, OnGridDblClick)
    ON_NOTIFY(GVN_RCLICK, IDC_SIZING_GRID, OnGridRClick)
END_MESSAGE_MAP()

CDimenzRozvodu::CDimenzRozvodu(CWnd* parent) : CDialog(IDD_DIMENZ_ROZVODU, parent) {}

CDimenzRozvodu::~CDimenzRozvodu() = default;

void CDimenzRozvodu::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

// Null while no section has been loaded or added.
CDimenzUsek* CDimenzRozvodu::FirstRoot() const
{
    return m_roots.empty() ? nullptr : m_roots.front().get();
}

// Returns the section count of the first root, or 0 when the sheet cannot be opened or yields no
// root.
int CDimenzRozvodu::LoadSections()
{
    // Both are reset first, so a failed open leaves no sections and no unread-row mark.
    m_roots.clear();
    m_loadResult = {};
    CData data;
    // A nonzero result means the sheet could not be opened; the dialog then starts empty and
    // OnInitDialog offers a first section.
    if (OpenWorkbookTable(data, AppSettings::Get().CurrentProjectPath(), DistributionSheet::Sheet, "") != 0)
        return 0;
    {
        // Each section keeps its cells, so that OK stores a cell nobody changed as it was.
        StoredColumnCells held(data);
        m_loadResult = DistributionSheet::LoadTree(&data, m_roots, &held);
    }
    data.CloseTable();
    data.Close();
    // Only the first root is shown and saved: the sections of a further root count as not read.
    if (m_roots.size() > 1)
    {
        const int secondRoot = m_loadResult.rootRows[1];
        // Example: with the second root at sheet row 7, an earlier unread mark of 12 becomes 7,
        // and no mark (-1) also becomes 7, while a mark of 4 stays.
        if (m_loadResult.firstUnreadRow < 0 || secondRoot < m_loadResult.firstUnreadRow)
            m_loadResult.firstUnreadRow = secondRoot;
        // Dropping the further roots destroys their sections, so SaveSections never writes them.
        m_roots.resize(1);
    }
    return FirstRoot() ? FirstRoot()->CountSections() : 0;
}

BOOL CDimenzRozvodu::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    // The grid replaces a placeholder control, so it must exist before SetupGrid or any other grid
    // call.
    ReplacePlaceholderByGrid(*this, IDC_SIZING_GRID, m_grid);
    m_pipes = LoadDistributionPipes(AppSettings::Get().PathList);
    SetupGrid();
    const int sections = LoadSections();
    for (const auto& root : m_roots)
        root->Recompute(FALSE);
    FillGrid();
    // One level per section row; an empty list passes null to TreeSetup.
    const std::vector<unsigned char> levels = DistributionSheet::TreeLevels(m_roots);
    m_grid.m_TreeColumn.TreeSetup(&m_grid, kTreeColumn, sections, 1, levels.empty() ? nullptr : levels.data(), TRUE,
                                  TRUE);
    m_grid.m_TreeColumn.SetTreeLineColor(kTreeLineColour);
    // Mode 12 makes SetRowImage shift each level image by 12 and leaves the tree's own images off,
    // since only mode 1 turns them on.
    SetTreeImageMode(12);
    m_grid.m_TreeColumn.TreeDisplayOutline(255);
    CenterWindow();
    ShowWindow(SW_SHOW);
    // A negative mark means every row of the sheet was read.
    if (m_loadResult.firstUnreadRow >= 0)
        ShowSizingNumberMessage(*this, IDS_SIZING_NOT_READ, MB_OK | MB_ICONEXCLAMATION,
                                m_loadResult.firstUnreadRow + 2); // sheet rows count from 1, after the heading row
    NameStoredNumberFaultsToMend(GetSafeHwnd(), {DistributionSheet::Sheet});
    // With no data row, the user is asked for a first, root section at once; cancelling leaves the
    // grid empty.
    if (m_grid.GetRowCount() <= m_grid.GetFixedRowCount())
        AddSection(-1);
    return TRUE;
}

void CDimenzRozvodu::SetupGrid()
{
    // The image list must exist before SetImageList, and SetRowImage picks its images by index.
    m_imageList.Create(IDB_TELESA_STROM, 16, 1, kImageMask);
    m_grid.SetImageList(&m_imageList);
    m_grid.SetColumnCount(kColumns);
    // Row 0 holds the headings. Column 0 is fixed too, and ChoosePipe and EditSection read it back
    // as the section label.
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetRowCount(1);
    m_grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kCellColour);
    m_grid.SetRowSelectMode(TRUE);
    // Cells are never edited in place; every change goes through the section and pipe dialogs.
    m_grid.SetEditable(FALSE);
    const CString headings[kColumns] = {"#",
                                        "Označení",
                                        "Kód položky",
                                        "Položka",
                                        "trubka",
                                        CString("průtok") + "\n[kg/hod.]",
                                        TwoLines("Délka trubky") + " [m]",
                                        TwoLines("Vřazené odpory") + " [-]",
                                        CString("Tlak.ztráta") + "\npřed  [Pa]",
                                        CString("Tlak.ztráta") + "\n" + "úseku" + " [Pa]",
                                        CString("Tlak.ztráta") + "\n" + "kumulat." + " [Pa]"};
    for (int column = 0; column < kColumns; ++column)
    {
        m_grid.SetItemText(0, column, headings[column]);
        m_grid.SetItemFormat(0, column, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    }
    m_grid.SetRowHeight(0, 32);
    m_grid.SetColumnWidth(4, 160);
    SizeSectionColumns(m_grid);
}

void CDimenzRozvodu::FillGrid()
{
    // Leaves only the heading row, so with no root the grid stays empty.
    m_grid.DeleteNonFixedRows();
    if (CDimenzUsek* root = FirstRoot())
        ShowTree(*root, -1, m_grid, TRUE);
}

void CDimenzRozvodu::SetRowImage(int row)
{
    // Mode 2 uses the row's level plus the tree's image offset, mode 12 the same plus 12, and any
    // other mode clears the image with -1. Example: level 3 with offset 0 in mode 12 gives image
    // 15.
    const int level = m_grid.m_TreeColumn.GetTreeLevel(row);
    int image = -1;
    if (m_nTreeImageMode == 2)
        image = level + m_grid.m_TreeColumn.GetLevelImageOffset();
    else if (m_nTreeImageMode == 12)
        image = level + m_grid.m_TreeColumn.GetLevelImageOffset() + 12;
    m_grid.SetItemImage(row, kTreeColumn, image);
}

void CDimenzRozvodu::SetTreeImageMode(int mode)
{
    m_nTreeImageMode = mode;
    // Only mode 1 lets the tree column draw its own images; the loop below then resets every data
    // row's image for the new mode.
    m_grid.m_TreeColumn.SetTreeUsesImages(mode == 1);
    for (int row = m_grid.GetFixedRowCount(); row < m_grid.GetRowCount(); ++row)
        SetRowImage(row);
    Invalidate();
}

CDimenzUsek* CDimenzRozvodu::SectionAtRow(int row) const
{
    CDimenzUsek* root = FirstRoot();
    // The pre-order list is rebuilt on each call. Example: with one fixed row, grid row 3 is index
    // 2, the third section in pre-order; heading rows and rows past the last section give null.
    const int index = row - m_grid.GetFixedRowCount();
    if (!root || index < 0)
        return nullptr;
    std::vector<CDimenzUsek*> sections;
    CollectPreOrder(*root, sections);
    return index < int(sections.size()) ? sections[std::size_t(index)] : nullptr;
}

void CDimenzRozvodu::Recalculate()
{
    CDimenzUsek* root = FirstRoot();
    if (!root)
        return;
    // Flows are summed before recomputing, and the whole tree is redrawn from the first data row.
    root->SumFlows();
    root->Recompute(TRUE);
    ShowTree(*root, m_grid.GetFixedRowCount(), m_grid, FALSE);
    std::vector<const CDimenzUsek*> unknown;
    root->CollectUnknownLosses(unknown);
    if (unknown.empty())
        return;
    CString names;
    for (const CDimenzUsek* section : unknown)
    {
        CString line;
        // Each line gives the section number, its designation and its item code in parentheses.
        line.Format("%d %s (%s)\n", section->m_nNumber, section->m_strDesignation.GetString(),
                    section->m_strItemCode.GetString());
        names += line;
    }
    ShowSizingMessage(*this, IDS_SIZING_UNKNOWN_LOSS, MB_OK | MB_ICONEXCLAMATION, names);
}

void CDimenzRozvodu::OnGridRClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    // A right click adds a child below the clicked row, or a first root on the heading row. With
    // Ctrl held it chooses a pipe instead, but only on a data row.
    const int row = reinterpret_cast<GridNotify*>(pNotifyStruct)->iRow;
    if (CtrlHeld())
    {
        if (row >= m_grid.GetFixedRowCount())
            ChoosePipe(row);
        return;
    }
    AddSection(row);
}

void CDimenzRozvodu::ChoosePipe(int row)
{
    CDimenzUsek* section = SectionAtRow(row);
    if (!section)
        return;
    CDimenzTrubek dialog(this);
    dialog.m_strSection = m_grid.GetItemText(row, 0);
    dialog.m_strCurrentCode = section->m_strItemCode;
    // The flow is passed as text.
    dialog.m_strFlow = WriteExactNumber("%.3f", section->m_dFlowKgPerH); // the flow the grid shows, every digit
    dialog.m_dPipeLength = section->m_dPipeLength;
    dialog.m_dInsertedResistances = section->m_dInsertedResistances;
    dialog.m_bForSection = TRUE;
    dialog.m_pipes = m_pipes;
    // Cancel, or closing without a computed variant, leaves the section untouched.
    if (dialog.DoModal() != IDOK || !dialog.m_bResultKnown)
        return;
    section->m_strItemDescription = dialog.m_strResultDescription;
    section->m_strItemCode = dialog.m_strResultCode;
    section->m_strItem = dialog.m_strResultItem;
    section->m_dSectionLoss = dialog.m_dResultLoss;
    section->m_bLossKnown = true;
    section->Recompute(FALSE);
    // Only this section is recomputed, and the grid is redrawn from its row.
    ShowTree(*section, row, m_grid, FALSE);
}

void CDimenzRozvodu::AddSection(int row)
{
    const bool onRow = row >= m_grid.GetFixedRowCount();
    // Off the data rows a section is added only while there is no root, and it then becomes the
    // root.
    if (!onRow && FirstRoot())
        return;
    CDimenzUsek* parent = onRow ? SectionAtRow(row) : nullptr;
    if (onRow && !parent)
        return;
    CSegment dialog(this);
    // The proposed number is the current row count, which with one heading row is one more than
    // the number of sections.
    dialog.m_strSection.Format("%d", m_grid.GetRowCount());
    if (dialog.DoModal() != IDOK)
        return;
    CDimenzUsek* section = nullptr;
    int newRow = m_grid.GetFixedRowCount();
    if (parent)
    {
        auto child = std::make_unique<CDimenzUsek>(parent);
        section = child.get();
        // The new child is inserted first among its parent's children, so in pre-order it comes
        // right after the parent, matching newRow = row + 1.
        parent->m_children.insert(parent->m_children.begin(), std::move(child));
        newRow = row + 1;
    }
    else
    {
        m_roots.push_back(std::make_unique<CDimenzUsek>(nullptr));
        section = m_roots.back().get();
    }
    // An empty number becomes 0; CSegment::OnAccept has already refused a number that is not a
    // whole int.
    section->m_nNumber = ReadTypedInteger(dialog.m_strSection).value_or(0);
    section->m_strDesignation = dialog.m_strDesignation;
    section->m_dFlowKgPerH = dialog.m_dFlow;
    section->m_dPipeLength = dialog.m_dPipeLength;
    section->m_dInsertedResistances = dialog.m_dInsertedResistances;
    section->Recompute(TRUE);
    // The tree column takes one byte per row, so the level is clamped to 1..127.
    const BYTE level = BYTE(std::clamp(section->m_nLevel, 1, 127));
    const int inserted =
        m_grid.m_TreeColumn.InsertTreeBranch(&level, 1, newRow >= m_grid.GetRowCount() ? -1 : newRow, TRUE);
    if (inserted >= 0)
        newRow = inserted;
    ShowRow(*section, newRow, m_grid, FALSE);
    SetRowImage(newRow);
    // Recalculate then redraws the whole tree with the new section counted.
    Recalculate();
}

void CDimenzRozvodu::OnGridDblClick(NMHDR* pNotifyStruct, LRESULT* pResult)
{
    *pResult = 0;
    EditSection(reinterpret_cast<GridNotify*>(pNotifyStruct)->iRow);
}

void CDimenzRozvodu::EditSection(int row)
{
    CDimenzUsek* section = SectionAtRow(row);
    if (!section)
        return;
    CSegment dialog(this);
    dialog.m_strSection = m_grid.GetItemText(row, 0);
    dialog.m_strDesignation = section->m_strDesignation;
    dialog.m_dFlow = section->m_dFlowKgPerH;
    dialog.m_dPipeLength = section->m_dPipeLength;
    dialog.m_dInsertedResistances = section->m_dInsertedResistances;
    if (dialog.DoModal() != IDOK)
        return;
    section->m_strDesignation = dialog.m_strDesignation;
    section->m_dFlowKgPerH = dialog.m_dFlow;
    section->m_dPipeLength = dialog.m_dPipeLength;
    section->m_dInsertedResistances = dialog.m_dInsertedResistances;
    // Recalculate runs before ShowRow, so the row shows the section after the flows are summed
    // again.
    Recalculate();
    ShowRow(*section, row, m_grid, FALSE);
}

// Returns true only when a section was removed, which lets PreTranslateMessage swallow the Delete
// key; otherwise the key goes on to the dialog.
bool CDimenzRozvodu::DeleteSelectedSection()
{
    const CCellRange selection = m_grid.GetSelectedCellRange();
    if (selection.GetMinRow() < m_grid.GetFixedRowCount() || selection.GetMinCol() < 0 ||
        selection.GetMinRow() > selection.GetMaxRow() || selection.GetMinCol() > selection.GetMaxCol())
        return false;
    const int row = selection.GetMinRow();
    CDimenzUsek* section = SectionAtRow(row);
    if (!section)
        return false;
    if (ShowSizingMessage(*this, IDS_SIZING_DELETE, MB_YESNO | MB_ICONQUESTION, m_grid.GetItemText(row, 4),
                          section->m_nNumber) != IDYES)
        return false;
    // The grid branch and the section are removed together, so the grid rows keep matching the
    // pre-order that SectionAtRow walks.
    m_grid.m_TreeColumn.DeleteTreeBranch(row, TRUE);
    if (section->m_pParent)
        section->m_pParent->RemoveChild(section);
    else
        m_roots.clear();
    Recalculate();
    return true;
}

BOOL CDimenzRozvodu::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && DeleteSelectedSection())
        return TRUE;
    // While Ctrl is down the sizing cursor shows that a right click now chooses a pipe. The flag
    // stops the cursor being swapped twice, and the saved cursor comes back on a key up once Ctrl
    // is released.
    if (pMsg->message == WM_KEYDOWN && CtrlHeld() && !m_sizingCursorShown)
    {
        m_savedCursor = SetCursor(LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_SIZING_CURSOR)));
        m_sizingCursorShown = true;
    }
    else if (pMsg->message == WM_KEYUP && !CtrlHeld() && m_sizingCursorShown)
    {
        SetCursor(m_savedCursor);
        m_sizingCursorShown = false;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CDimenzRozvodu::OnCalculator()
{
    // The pipe dialog used as a free calculator starts with flow 1, length 1 and no inserted
    // resistances, and its result is ignored.
    CDimenzTrubek dialog(this);
    dialog.m_strFlow = "1";
    dialog.m_dPipeLength = 1.0;
    dialog.m_dInsertedResistances = 0.0;
    dialog.m_bForSection = FALSE;
    dialog.m_pipes = m_pipes;
    dialog.DoModal();
}

int CDimenzRozvodu::SaveSections()
{
    // Returns 0 when the store succeeds and 1 when it cannot begin or put. With no root, nothing
    // is written into the table before Put.
    ProjectSheetStore store(DistributionSheet::Sheet);
    if (!store.Begin())
        return 1;
    if (CDimenzUsek* root = FirstRoot())
        root->SaveTree(0, &store.Table());
    return store.Put() ? 0 : 1;
}

// A tree that could not be stored stays in the dialog (the failure was shown); a stored one
// changes the project.
void CDimenzRozvodu::OnOK()
{
    if (SaveSections() != 0)
        return;
    AppSettings& settings = AppSettings::Get();
    // Both change flags are set only after a successful store.
    settings.Modified[AppSettings::General] = 1;
    settings.Modified[AppSettings::SizingArea] = 1;
    CDialog::OnOK();
}

void CDimenzRozvodu::OnDestroy()
{
    CDialog::OnDestroy();
    // Sections and pipes go with the window, and OnInitDialog loads both again the next time the
    // dialog opens.
    m_roots.clear();
    m_pipes.clear();
}
