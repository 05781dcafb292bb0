/*
 * Keeps a pipe distribution as a tree of sections, each owning its children through unique
 * pointers, and moves it to and from rows of the distribution sheet. LoadRow fills one section
 * from one row, and SaveTree writes a subtree in pre-order, one WriteRow per section, numbering
 * rows by position. Flows go bottom-up through SumFlows. Losses go top-down through Recompute,
 * which hands each parent's accumulated loss and its known flag to the children. SumFlows should
 * run before Recompute with losses, because ComputeLoss uses the section's flow.
 */
#include "hydraulics/CDimenzUsek.h"

#include "common/StoredFigure.h"
#include "common/StoredNumbers.h"
#include "datalib/CData.h"
#include "hydraulics/DistributionSheet.h"
#include "hydraulics/NumberReading.h"
#include "hydraulics/PipeLoss.h"

#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_DYNCREATE(CDimenzUsek, CObject)

namespace
{
// Counter shared by every section of the process, starting at 1, so ids stay distinct while
// sections are renumbered or moved.
int NextInternalId()
{
    static int next = 0;
    return ++next;
}

// A number in "." notation whatever the user's locale.
CString PointText(CString text)
{
    text.Replace(char32_t(','), char32_t('.'));
    return text;
}

CString PointNumber(const char* format, double value)
{
    return PointText(WriteNumber(format, value));
}

} // namespace

CDimenzUsek::CDimenzUsek() : m_nInternalId(NextInternalId()) {}

// Level and upstream loss are copied from the parent as they are when the child is made, and
// Recompute refreshes them later; without a parent the section is level 1 with no upstream loss.
CDimenzUsek::CDimenzUsek(CDimenzUsek* parent) : m_nInternalId(NextInternalId())
{
    m_pParent = parent;
    m_nLevel = parent ? parent->m_nLevel + 1 : 1;
    m_dUpstreamLoss = parent ? parent->m_dAccumulatedLoss : 0.0;
    m_bAccumulatedKnown = parent ? parent->m_bAccumulatedKnown : true;
}

CDimenzUsek::~CDimenzUsek() = default;

// Numbers can repeat, so the pre-order search returns the first match, this section before its
// children.
CDimenzUsek* CDimenzUsek::FindById(int number)
{
    if (m_nNumber == number)
        return this;
    for (const auto& child : m_children)
        if (CDimenzUsek* found = child->FindById(number))
            return found;
    return nullptr;
}

CDimenzUsek* CDimenzUsek::FindByInternalId(int id)
{
    if (m_nInternalId == id)
        return this;
    for (const auto& child : m_children)
        if (CDimenzUsek* found = child->FindByInternalId(id))
            return found;
    return nullptr;
}

// A leaf keeps its own flow, and an inner section's stored flow is overwritten by the sum: leaves
// of 120 and 80 kg/h give their parent 200, and that 200 then enters the grandparent's sum.
double CDimenzUsek::SumFlows()
{
    if (m_children.empty())
        return m_dFlowKgPerH;
    m_dFlowKgPerH = 0.0;
    for (const auto& child : m_children)
        m_dFlowKgPerH += child->SumFlows();
    return m_dFlowKgPerH;
}

bool CDimenzUsek::ComputeLoss()
{
    m_bLossKnown = true;
    m_dSectionLoss = 0.0;
    // A section with no pipe chosen counts as a known loss of zero, so it does not mark its
    // subtree unknown.
    if (m_strItemCode.IsEmpty())
        return true;
    const std::optional<PipeLossParts> loss =
        ComputePipeLoss(m_strItemCode, m_dFlowKgPerH, m_dPipeLength, m_dInsertedResistances);
    if (!loss)
    {
        m_bLossKnown = false;
        return false;
    }
    m_dSectionLoss = loss->total;
    return true;
}

void CDimenzUsek::Recompute(int withLoss)
{
    // Level and upstream loss are refreshed first, so a section moved under another parent picks
    // up its new place.
    m_nLevel = m_pParent ? m_pParent->m_nLevel + 1 : 1;
    m_dUpstreamLoss = m_pParent ? m_pParent->m_dAccumulatedLoss : 0.0;
    const bool upstreamKnown = m_pParent ? m_pParent->m_bAccumulatedKnown : true;
    // With withLoss 0 the section loss and its known flag stay as last computed or loaded.
    if (withLoss)
        ComputeLoss();
    // Example: a parent accumulated loss of 1200 Pa and a section loss of 300 Pa give 1500 Pa; one
    // unknown loss upstream makes every section below it unknown too.
    m_dAccumulatedLoss = m_dSectionLoss + m_dUpstreamLoss;
    m_bAccumulatedKnown = upstreamKnown && m_bLossKnown;
    // Children run only after this section's accumulated values are set, because each child reads
    // them from its parent.
    for (const auto& child : m_children)
        child->Recompute(withLoss);
}

CString CDimenzUsek::ReadText(const char* column, StoredColumnCells* held)
{
    CString text;
    m_pData->GetCell(column, CData::CellField::Text, text, m_nRow, 0);
    m_taken.TakeText(column, m_nRow, text, held);
    return text;
}

double CDimenzUsek::ReadNumber(const char* column, double fallback, StoredColumnCells* held)
{
    // A value not above 0 gives the fallback, and the value used is the one remembered beside its
    // cell.
    const double stored =
        StoredNumber(ReadNumberCell(*m_pData, column, m_nRow), fallback, {DistributionSheet::Sheet, m_nRow, column});
    const double value = stored > 0.0 ? stored : fallback;
    m_taken.Take(column, m_nRow, value, held);
    return value;
}

int CDimenzUsek::ReadWhole(const char* column, int fallback, StoredColumnCells* held)
{
    const int stored =
        StoredInteger(ReadNumberCell(*m_pData, column, m_nRow), fallback, {DistributionSheet::Sheet, m_nRow, column});
    const int value = stored > 0 ? stored : fallback;
    m_taken.Take(column, m_nRow, value, held);
    return value;
}

void CDimenzUsek::LoadRow(int row, CData* data, StoredColumnCells* held)
{
    using namespace DistributionSheet;
    // The data pointer is set only for the reads below and is cleared at the end; the taken values
    // are cleared first, so cells of a row read earlier are not kept.
    m_pData = data;
    m_nRow = row;
    m_taken.Clear();
    // A missing or non-positive number falls back to the row's position counted from 1; the level
    // read here is overwritten by Recompute once the section hangs in the tree.
    m_nNumber = ReadWhole(Number, row + 1, held);
    m_nLevel = ReadWhole(Level, 1, held);
    m_strDesignation = ReadText(Designation, held);
    m_strItemCode = ReadText(ItemCode, held);
    m_strItem = ReadText(Item, held);
    m_strItemDescription = ReadText(ItemDescription, held);
    m_dFlowKgPerH = ReadNumber(Flow, 0.0, held);
    m_dPipeLength = ReadNumber(PipeLength, 0.0, held);
    m_dInsertedResistances = ReadNumber(InsertedResistances, 0.0, held);
    // Stored losses are taken as they are until Recompute or ComputeLoss replaces them.
    m_dUpstreamLoss = ReadNumber(UpstreamLoss, 0.0, held);
    m_dSectionLoss = ReadNumber(SectionLoss, 0.0, held);
    m_dAccumulatedLoss = ReadNumber(AccumulatedLoss, 0.0, held);
    m_pData = nullptr;
}

void CDimenzUsek::WriteRow(int row, CData* data)
{
    using namespace DistributionSheet;
    // The row is appended before any cell is set, so the stores below go to it.
    data->AddRow();
    const auto whole = [&](const char* column, int value)
    { m_taken.Store(*data, column, double(value), WriteInteger(value)); };
    // A value the user gives, in "." notation: by the format where that keeps the figure a
    // spreadsheet shows (47.0004 stays 47.0004 under "%.3f"), else that figure's digits.
    const auto given = [&](const char* column, const char* format, double value)
    { m_taken.Store(*data, column, value, PointText(FigureText(format, value))); };
    // A loss unknown leaves its cell empty.
    const auto loss = [&](const char* column, bool known, double value)
    {
        if (known)
            m_taken.Store(*data, column, value, PointNumber("%.0f", value));
        else
            data->SetStringValue(column, CString(), -1, 0);
    };
    // The number comes from the row position, not from m_nNumber, so a saved tree is numbered 1,
    // 2, 3 in pre-order.
    whole(Number, row + 1);
    whole(Level, m_nLevel);
    m_taken.StoreText(*data, Designation, m_strDesignation);
    m_taken.StoreText(*data, ItemCode, m_strItemCode);
    m_taken.StoreText(*data, Item, m_strItem);
    m_taken.StoreText(*data, ItemDescription, m_strItemDescription);
    given(Flow, "%.3f", m_dFlowKgPerH);
    given(PipeLength, "%.1f", m_dPipeLength);
    given(InsertedResistances, "%.3f", m_dInsertedResistances);
    // The upstream loss counts as known for a root or when the parent's accumulated loss is known;
    // a known loss is written in whole pascals by "%.0f".
    loss(UpstreamLoss, !m_pParent || m_pParent->m_bAccumulatedKnown, m_dUpstreamLoss);
    loss(SectionLoss, m_bLossKnown, m_dSectionLoss);
    loss(AccumulatedLoss, m_bAccumulatedKnown, m_dAccumulatedLoss);
}

// Example: a root with two leaf children saved from row 0 takes rows 0, 1 and 2 and returns 3.
int CDimenzUsek::SaveTree(int row, CData* data)
{
    WriteRow(row, data);
    int next = row + 1;
    for (const auto& child : m_children)
        next = child->SaveTree(next, data);
    return next;
}

CDimenzUsek* CDimenzUsek::AddChild()
{
    // The child takes its level and upstream loss from this section as it is now.
    m_children.push_back(std::make_unique<CDimenzUsek>(this));
    return m_children.back().get();
}

// Erasing the unique pointer destroys the child with its whole subtree, so any pointer into it
// held elsewhere stops referring to a section.
bool CDimenzUsek::RemoveChild(const CDimenzUsek* child)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const auto& owned) { return owned.get() == child; });
    if (it == m_children.end())
        return false;
    m_children.erase(it);
    return true;
}

void CDimenzUsek::CollectUnknownLosses(std::vector<const CDimenzUsek*>& sections) const
{
    if (!m_bLossKnown)
        sections.push_back(this);
    for (const auto& child : m_children)
        child->CollectUnknownLosses(sections);
}

int CDimenzUsek::CountSections() const
{
    // The section itself is counted, so a leaf gives 1.
    int count = 1;
    for (const auto& child : m_children)
        count += child->CountSections();
    return count;
}
