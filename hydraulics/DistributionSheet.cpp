/*
 * Reads the sheet's rows into a forest of CDimenzUsek trees, writes the trees back in pre-order
 * and flattens them to their levels. LoadTree keeps a path of the last section read at each depth,
 * so a row of level d becomes a child of the section at depth d − 1. SaveTree passes the next free
 * row from one root's SaveTree to the next. TreeLevels visits the sections in the same pre-order
 * as the sheet.
 */
#include "hydraulics/DistributionSheet.h"

#include "common/StoredNumbers.h"
#include "platform/core/NumberText.h"
#include "datalib/CData.h"
#include "hydraulics/CDimenzUsek.h"
#include "hydraulics/NumberReading.h"

#include <algorithm>

namespace DistributionSheet
{
namespace
{
void AppendLevels(const CDimenzUsek& section, std::vector<unsigned char>& levels)
{
    // The level is clamped to 0..255 to fit an unsigned char, and a parent is pushed before its
    // children, which gives pre-order.
    levels.push_back(static_cast<unsigned char>(std::clamp(section.m_nLevel, 0, 255)));
    for (const auto& child : section.m_children)
        AppendLevels(*child, levels);
}
} // namespace

LoadResult LoadTree(CData* data, Roots& roots, StoredColumnCells* held)
{
    roots.clear();
    LoadResult result;
    std::vector<CDimenzUsek*> path; // the last section read at each depth
    for (int row = 0; row < data->m_nRecordCount; ++row)
    {
        const NumberCell levelCell = ReadNumberCell(*data, Level, row);
        // A level is a whole number (1.9999999999999998 of a spreadsheet's arithmetic is 2); a
        // fraction is named and its row left out; a level that is no number ends the reading.
        const StoredText read = ReadStoredText(levelCell.text);
        const std::optional<double> whole =
            read.kind == StoredText::Number ? NumberText::WholeNumberOf(read.value) : std::nullopt;
        // Any non-blank cell that is not a whole number goes to StoredInteger with its sheet, row
        // and column, so that it is named; a blank cell is not named.
        if (read.kind != StoredText::Blank && !whole)
            StoredInteger(levelCell, 0, {Sheet, row, Level});
        if (read.kind == StoredText::Number && !whole)
        {
            if (result.firstUnreadRow < 0)
                result.firstUnreadRow = row;
            continue;
        }
        // A blank cell, or text that is no number, gives 0 here, so the test below ends the
        // reading.
        const double level = whole.value_or(0.0);
        if (!(level >= 1.0))
        {
            if (result.firstUnreadRow < 0)
                result.firstUnreadRow = row;
            break;
        }
        // A level may be at most one deeper than the deepest section on the path. With levels 1
        // and 2 on the path, level 3 is read and level 4 is skipped.
        if (level >= double(path.size() + 2))
        {
            if (result.firstUnreadRow < 0)
                result.firstUnreadRow = row;
            continue;
        }
        const std::size_t depth = std::size_t(level);
        CDimenzUsek* section = nullptr;
        if (depth == 1)
        {
            roots.push_back(std::make_unique<CDimenzUsek>(nullptr));
            section = roots.back().get();
            result.rootRows.push_back(row);
        }
        else
        {
            // path[depth − 2] is the last section read at depth − 1, which is this row's parent.
            section = path[depth - 2]->AddChild();
        }
        section->LoadRow(row, data, held);
        section->m_nLevel = int(depth);
        // Cutting the path to depth − 1 drops the deeper sections of the previous branch, so later
        // rows cannot attach to them.
        path.resize(depth - 1);
        path.push_back(section);
        ++result.sectionCount;
    }
    return result;
}

int SaveTree(CData* data, const Roots& roots)
{
    int row = 0;
    for (const auto& root : roots)
        row = root->SaveTree(row, data);
    return row;
}

std::vector<unsigned char> TreeLevels(const Roots& roots)
{
    std::vector<unsigned char> levels;
    for (const auto& root : roots)
        AppendLevels(*root, levels);
    return levels;
}
} // namespace DistributionSheet
