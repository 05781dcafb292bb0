#include "controls/grid/GridColumnMeasure.h"

#include "controls/grid/CGridCell.h"
#include "controls/grid/CGridCellRecord.h"
#include "controls/grid/CGridAttributeSets.h"
#include "controls/grid/CGridCtrl.h"
#include "controls/grid/GridTextMeasures.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/TextAdvances.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace
{
// Up to this many texts a group measures them all.
constexpr std::size_t kMeasureAll = 64;
// Device units the sums of advances may differ by from the layout's own sums, in rounding.
constexpr double kSummingSlack = 1.0 / 256;

constexpr DWORD kFixedStates = GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL;

UINT NotNegative(long value)
{
    return UINT(std::max(0L, value));
}

void Raise(std::vector<UINT>* heights, int index, UINT height)
{
    if (heights)
        (*heights)[std::size_t(index)] = std::max((*heights)[std::size_t(index)], height);
}
} // namespace

struct GridColumnMeasure::Group
{
    // A cell like those of the group, to measure a text of it exactly.
    CGridCell sample;
    // Cells whose width follows their text's advance and whose height does not depend on it.
    bool byAdvances = false;
    // Texts that may break into lines: only those of one word go by their advance.
    bool wordBreak = false;
    CTextAdvances* advances = nullptr;
    // The grid's kept measures of the font, when it keeps them.
    GridTextMeasures::Font* kept = nullptr;
    // The grid's kept measures and the look of the group's cells, when their extents can be kept.
    GridTextMeasures* keptExtents = nullptr;
    std::string look;
    bool heightKnown = false;
    UINT height = 0;
    struct Text
    {
        double estimate;
        int characters;
        std::string_view text;
    };
    std::vector<Text> texts;
    // Exact extents of the texts that do not go by their advance.
    std::unordered_map<std::string, CSize> extents;

    CSize Extent(CDC& dc, std::string_view text)
    {
        const auto measure = [&] {
            sample.SetText(std::string(text).c_str());
            return sample.GetCellExtent(&dc);
        };
        return keptExtents ? keptExtents->Extent(look, text, measure) : measure();
    }
    double Exact(std::string_view text) { return kept ? kept->Exact(text) : advances->Exact(text); }
    // The most advance the text may take, pairGain the font's WidestPairGain.
    static double MostAdvance(const Text& entry, double pairGain)
    {
        return entry.estimate + pairGain * std::max(0, entry.characters - 1) + kSummingSlack;
    }
    // True for a text of words that breaking into lines leaves on one line, as wide as it is: the
    // cell breaks its text at its own width, and at its widest line, which this text surely fits in
    // (on a device of at least one device unit a logical unit, where rounding loses no room).
    bool StaysOnOneLine(std::string_view text, const Text& entry) const
    {
        if (!CTextAdvances::IsOneLine(text))
            return false;
        const int widestLine = sample.GetMaxTextWidth();
        return widestLine <= 0 ||
               (advances->NextWidthAdvance(0) >= 0.5 &&
                advances->LogicalWidth(MostAdvance(entry, advances->WidestPairGain())) + 1 <=
                    widestLine - 4 * int(sample.GetMargin()));
    }
};

// A column's groups, found by the cell's attribute set and fixed state, and for a set met the first
// time by its look (the set without its item data) and fixed state.
struct GridColumnMeasure::Groups
{
    struct Look
    {
        CGridAttributeSets::Attributes attributes;
        DWORD fixed = 0;
        bool operator==(const Look& other) const { return fixed == other.fixed && attributes == other.attributes; }
    };
    struct LookHash
    {
        std::size_t operator()(const Look& look) const
        {
            return CGridAttributeSets::Hash()(look.attributes) ^ (std::size_t(look.fixed) << 1);
        }
    };

    std::vector<std::unique_ptr<Group>> all;
    std::unordered_map<std::uint64_t, Group*> byKey;
    std::unordered_map<Look, Group*, LookHash> byLook;
};

GridColumnMeasure::GridColumnMeasure(const CGridCtrl& grid, CDC& dc, GridTextMeasures* kept)
    : m_grid(grid), m_dc(dc), m_kept(kept)
{
}

GridColumnMeasure::~GridColumnMeasure() = default;

void GridColumnMeasure::TakeAdvancesFor(CFont* font, Group& group)
{
    if (m_kept && font)
        if (GridTextMeasures::Font* kept = m_kept->For(m_dc, *font))
        {
            group.kept = kept;
            group.advances = &kept->Advances();
            return;
        }
    std::unique_ptr<CTextAdvances>& advances = m_advances[font];
    if (!advances)
    {
        CFont* previous = font ? m_dc.SelectObject(font) : nullptr;
        advances = std::make_unique<CTextAdvances>(m_dc);
        if (previous)
            m_dc.SelectObject(previous);
    }
    group.advances = advances.get();
}

GridColumnMeasure::Group& GridColumnMeasure::GroupOf(int row, int col, const CGridCellRecord& record, Groups& groups)
{
    const DWORD fixed = record.GetState() & kFixedStates;
    const std::uint64_t key = (std::uint64_t(record.GetAttributes()) << 32) | fixed;
    if (const auto found = groups.byKey.find(key); found != groups.byKey.end())
        return *found->second;
    Groups::Look look{m_grid.m_attributeSets.Get(record.GetAttributes()), fixed};
    look.attributes.lParam = 0;
    if (const auto found = groups.byLook.find(look); found != groups.byLook.end())
        return *groups.byKey.emplace(key, found->second).first->second;
    auto group = std::make_unique<Group>();
    m_grid.FillFromRecord(group->sample, record, row, col);
    if (m_kept && group->sample.GetImage() < 0)
    {
        group->look = GridTextMeasures::Look(group->sample.GetFontObject(), group->sample.GetFormat(),
                                             group->sample.GetMargin(), group->sample.GetMaxTextWidth());
        if (!group->look.empty())
            group->keptExtents = m_kept;
    }
    const LOGFONT* font = group->sample.GetFont();
    const bool upright = !(font && (font->lfEscapement == 900 || font->lfEscapement == -900));
    const DWORD format = group->sample.GetFormat();
    group->wordBreak = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    const bool shortened = group->wordBreak && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS));
    group->byAdvances = upright && !shortened;
    if (group->byAdvances)
        TakeAdvancesFor(group->sample.GetFontObject(), *group);
    Group& made = *groups.all.emplace_back(std::move(group));
    groups.byKey.emplace(key, &made);
    groups.byLook.emplace(std::move(look), &made);
    return made;
}

UINT GridColumnMeasure::Width(int col, int first, int last, std::vector<UINT>* heights)
{
    Groups groups;
    UINT width = 0;
    for (int row = first; row <= last; ++row)
    {
        const int index = row - first;
        if (heights && (*heights)[std::size_t(index)] == 0)
            continue;
        const CGridCellRecord* record = m_grid.CellRecord(row, col);
        if (!record)
            continue;
        CSize extent;
        if (CGridCellBase* object = record->GetObject())
            extent = object->GetCellExtent(&m_dc);
        else
        {
            Group& group = GroupOf(row, col, *record, groups);
            const std::string_view text = record->GetText() ? record->GetText() : "";
            Group::Text entry{0, 0, text};
            bool singleWord = false;
            if (group.byAdvances && group.advances->Estimate(text, entry.estimate, entry.characters, singleWord) &&
                (!group.wordBreak || singleWord || group.StaysOnOneLine(text, entry)))
            {
                if (!group.heightKnown)
                {
                    group.height = NotNegative(group.Extent(m_dc, text).cy);
                    group.heightKnown = true;
                }
                group.texts.push_back(entry);
                Raise(heights, index, group.height);
                continue;
            }
            const auto known = group.extents.find(std::string(text));
            extent = known != group.extents.end() ? known->second
                                                   : group.extents.emplace(text, group.Extent(m_dc, text)).first->second;
        }
        width = std::max(width, NotNegative(extent.cx));
        Raise(heights, index, NotNegative(extent.cy));
    }
    for (const std::unique_ptr<Group>& group : groups.all)
        if (!group->texts.empty())
            width = std::max(width, WidestOfGroup(*group));
    return width;
}

UINT GridColumnMeasure::WidestOfGroup(Group& group)
{
    std::unordered_set<std::string_view> measured;
    double widest = -std::numeric_limits<double>::infinity();
    std::string_view widestText;
    const auto measure = [&](std::string_view text) {
        if (!measured.insert(text).second)
            return;
        const double advance = group.Exact(text);
        if (advance > widest)
        {
            widest = advance;
            widestText = text;
        }
    };
    const std::vector<Group::Text>& texts = group.texts;
    if (texts.size() <= kMeasureAll)
    {
        for (const Group::Text& entry : texts)
            measure(entry.text);
        return NotNegative(group.Extent(m_dc, widestText).cx);
    }
    // No text is wider than its characters' advances with every pair of them widened the most
    // that shaping widens any pair (in a font without kerning, mostly not at all).
    const double pairGain = group.advances->WidestPairGain();
    const auto mostAdvance = [pairGain](const Group::Text& entry) { return Group::MostAdvance(entry, pairGain); };
    const Group::Text* widestPossible = &texts.front();
    double largestMost = mostAdvance(*widestPossible);
    for (const Group::Text& entry : texts)
        if (const double most = mostAdvance(entry); most > largestMost)
        {
            largestMost = most;
            widestPossible = &entry;
        }
    measure(widestPossible->text);
    // Only a text that may come out wider than the widest measured (in whole logical units: one as
    // wide changes nothing) is measured, the widest possible first, until none is left.
    double wider = group.advances->NextWidthAdvance(widest);
    std::vector<std::pair<double, std::string_view>> mayBeWider;
    for (const Group::Text& entry : texts)
        if (const double most = mostAdvance(entry); most >= wider)
            mayBeWider.emplace_back(most, entry.text);
    std::sort(mayBeWider.begin(), mayBeWider.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [most, text] : mayBeWider)
    {
        if (most < wider)
            break;
        measure(text);
        wider = group.advances->NextWidthAdvance(widest);
    }
    return NotNegative(group.Extent(m_dc, widestText).cx);
}
