// Distribution sections: the section loss, flows and losses along the tree, and the sheet
// "DimenzSegm$".
#include "HydraulicsFixtures.h"

#include "datalib/CData.h"
#include "hydraulics/CDimenzUsek.h"
#include "common/StoredNumbers.h"
#include "hydraulics/DistributionSheet.h"
#include "hydraulics/PipeLoss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
TEST(DistributionSection, SectionLossWorkedByHand)
{
    // Pipe 9001-0102 (index 32, d = 6 mm), 50 kg/h, 10 m, ξ = 2.5, water at 82 °C
    // (ρ = 970.57 kg/m³, handbook table). Friction: R = 65 (50 / 8.3)^(ln(3150/65) / ln(100/8.3))
    // = 1068.902 Pa/m, the pipe's characteristic, so R·L = 10689.02 Pa. Local loss
    // Δp = ξ ρ w² / 2 with w = 4 ṁ / (ρ π d² 3600) = 0.506114 m/s: 310.766 Pa. In Darcy-Weisbach
    // terms R = λ/d · ρ w²/2 gives λ = 0.0516 at Re ≈ 8700, a plausible value for a small pipe
    // with fittings.
    EXPECT_NEAR(DistributionWaterDensity(), 970.57, 0.01);
    CDimenzUsek section;
    section.m_strItemCode = "9001-0102";
    section.m_dFlowKgPerH = 50.0;
    section.m_dPipeLength = 10.0;
    section.m_dInsertedResistances = 2.5;
    // The section loss is friction R·L plus the local loss ξρw²/2.
    ASSERT_TRUE(section.ComputeLoss());
    EXPECT_NEAR(section.m_dSectionLoss, 10999.788, 0.01);

    // With no length the friction term is zero. What remains is compared at 1e-9 against the same
    // formula and the same density, so this checks the local-loss formula itself and not only its
    // rounded result.
    section.m_dPipeLength = 0.0; // the local loss alone, with the table density itself
    ASSERT_TRUE(section.ComputeLoss());
    const double rho = DistributionWaterDensity();
    const double w = 4.0 * 50.0 / (rho * std::numbers::pi * 0.006 * 0.006 * 3600.0);
    EXPECT_NEAR(section.m_dSectionLoss, 2.5 * rho * w * w / 2.0, 1e-9);
}

// With no pipe chosen, ComputeLoss still succeeds and gives a loss of 0. In the tree, 9001-0010
// has no pipe index, so the child's loss is unknown. The grandchild's own loss is known, but its
// accumulated loss is not, because it passes through the child.
TEST(DistributionSection, UnknownOrMissingPipe)
{
    CDimenzUsek root;
    root.m_dFlowKgPerH = 100.0;
    root.m_dPipeLength = 5.0;
    ASSERT_TRUE(root.ComputeLoss()); // no pipe chosen
    EXPECT_EQ(root.m_dSectionLoss, 0.0);

    CDimenzUsek* child = root.AddChild();
    child->m_strItemCode = "9001-0010";
    child->m_dFlowKgPerH = 100.0;
    CDimenzUsek* grandchild = child->AddChild();
    grandchild->m_strItemCode = "9001-0004";
    grandchild->m_dFlowKgPerH = 100.0;
    grandchild->m_dPipeLength = 1.0;
    // The root takes a pipe only after the check of the pipe-less case.
    root.m_strItemCode = "9001-0004";
    root.Recompute(1);
    EXPECT_TRUE(root.m_bAccumulatedKnown);
    EXPECT_FALSE(child->m_bLossKnown);
    EXPECT_FALSE(child->m_bAccumulatedKnown);
    EXPECT_TRUE(grandchild->m_bLossKnown);
    EXPECT_FALSE(grandchild->m_bAccumulatedKnown);
    std::vector<const CDimenzUsek*> unknown;
    // Only sections whose own loss is unknown are collected. The grandchild is not among them,
    // although its accumulated loss is unknown.
    root.CollectUnknownLosses(unknown);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0], child);
}

// SumFlows overwrites the stated flows of 999 and 1 with sums taken from the leaves: c gives 80 to
// b, and 80 + 40 gives 120 at the root. Recompute(1) gives the root level 1, and each child one
// level more.
TEST(DistributionSection, FlowsAndLossesAlongTheTree)
{
    CDimenzUsek root;
    root.m_dFlowKgPerH = 999.0;
    root.m_strItemCode = "9001-0212";
    root.m_dPipeLength = 12.0;
    CDimenzUsek* b = root.AddChild();
    b->m_dFlowKgPerH = 1.0;
    CDimenzUsek* c = b->AddChild();
    c->m_dFlowKgPerH = 80.0;
    c->m_strItemCode = "9001-0004";
    c->m_dPipeLength = 4.0;
    CDimenzUsek* d = root.AddChild();
    d->m_dFlowKgPerH = 40.0;
    EXPECT_EQ(root.SumFlows(), 120.0);
    EXPECT_EQ(b->m_dFlowKgPerH, 80.0);
    root.Recompute(1);
    EXPECT_EQ(c->m_nLevel, 3);
    EXPECT_EQ(b->m_dSectionLoss, 0.0); // no pipe chosen
    // B has no pipe, so what arrives at b passes on unchanged. C's accumulated loss is therefore
    // the root's section loss plus its own.
    EXPECT_EQ(b->m_dAccumulatedLoss, b->m_dUpstreamLoss);
    EXPECT_EQ(b->m_dUpstreamLoss, root.m_dAccumulatedLoss);
    EXPECT_DOUBLE_EQ(c->m_dAccumulatedLoss, root.m_dSectionLoss + c->m_dSectionLoss);
    EXPECT_GT(c->m_dSectionLoss, 0.0);
}

// FindById searches depth-first and parent-first, so c, under b, is found before d, which has the
// same number. Internal ids stay distinct even where numbers repeat.
TEST(DistributionSection, FindByIdTakesTheFirstInPreOrder)
{
    CDimenzUsek root;
    root.m_nNumber = 1;
    CDimenzUsek* b = root.AddChild();
    b->m_nNumber = 2;
    CDimenzUsek* c = b->AddChild();
    c->m_nNumber = 3;
    CDimenzUsek* d = root.AddChild();
    d->m_nNumber = 3;
    EXPECT_EQ(root.FindById(3), c);
    EXPECT_EQ(root.FindById(4), nullptr);
    EXPECT_EQ(root.FindByInternalId(d->m_nInternalId), d);
    EXPECT_NE(c->m_nInternalId, d->m_nInternalId);
    // Removing b also removes c, leaving 2 sections. RemoveChild then refuses c, which was never
    // one of root's direct children.
    EXPECT_TRUE(root.RemoveChild(b));
    EXPECT_EQ(root.CountSections(), 2);
    EXPECT_FALSE(root.RemoveChild(c));
}

// Each test works on its own copy of the template workbook, with the separator given by the
// parameter.
class DistributionSheetTest : public ::testing::TestWithParam<char>
{
protected:
    // The sheet is emptied first, so only this tree's rows are present. The table is closed before
    // the file.
    void Write(const DistributionSheet::Roots& roots)
    {
        ASSERT_EQ(EmptySheet(m_project.Path(), DistributionSheet::Sheet), 0);
        CData data;
        ASSERT_TRUE(data.Open(m_project.Path(), "Excel 8.0", 0, 0));
        ASSERT_TRUE(data.OpenTable(DistributionSheet::Sheet, "", 0));
        DistributionSheet::SaveTree(&data, roots);
        data.CloseTable();
        data.Close();
    }
    // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return void.
    DistributionSheet::LoadResult Load(DistributionSheet::Roots& roots)
    {
        CData data;
        EXPECT_TRUE(data.Open(m_project.Path(), "Excel 8.0", 0, 0));
        EXPECT_TRUE(data.OpenTable(DistributionSheet::Sheet, "", 0));
        const auto result = DistributionSheet::LoadTree(&data, roots);
        data.CloseTable();
        data.Close();
        return result;
    }
    // Each row also carries its level as its designation, so rows can be told apart.
    void AppendLevels(std::initializer_list<const char*> levels)
    {
        ASSERT_EQ(EmptySheet(m_project.Path(), DistributionSheet::Sheet), 0);
        std::vector<RowCells> rows;
        for (const char* level : levels)
            rows.push_back({{"Hladina", level}, {"Označení", level}});
        AppendRows(m_project.Path(), DistributionSheet::Sheet, rows);
    }

    ScopedDecimalSeparator m_locale{GetParam()};
    WorkbookCopy m_project{"MekrOrig.xls", "Projekt.XLS"};
};

TEST_P(DistributionSheetTest, TreeSavedInPreOrderAndReadBack)
{
    DistributionSheet::Roots roots;
    // A root has no parent.
    roots.push_back(std::make_unique<CDimenzUsek>(nullptr));
    CDimenzUsek& a = *roots.back();
    a.m_strDesignation = "A";
    a.m_strItemCode = "9001-0213";
    a.m_dPipeLength = 20.0;
    CDimenzUsek* b = a.AddChild();
    b->m_strDesignation = "B";
    b->m_dInsertedResistances = 0.25;
    CDimenzUsek* c = b->AddChild();
    c->m_strDesignation = "C";
    c->m_dFlowKgPerH = 123.456;
    c->m_strItemCode = "9001-0010"; // no pipe index: loss unknown
    CDimenzUsek* d = a.AddChild();
    d->m_strDesignation = "D";
    d->m_dFlowKgPerH = 40.0;
    d->m_nNumber = 77;
    // Flows are summed before Recompute, so the losses use the summed flows.
    a.SumFlows();
    a.Recompute(1);
    Write(roots);

    const auto rows = ReadSheet(m_project.Path(), DistributionSheet::Sheet);
    ASSERT_EQ(rows.size(), 4u);
    // The columns are number, level and designation. Numbers are reassigned 1–4 in save order, so
    // D's 77 is written as 4.
    const char* expected[][3] = {{"1", "1", "A"}, {"2", "2", "B"}, {"3", "3", "C"}, {"4", "2", "D"}};
    for (std::size_t r = 0; r < 4; ++r)
    {
        ASSERT_GE(rows[r].size(), 3u);
        EXPECT_EQ(rows[r][0].second, expected[r][0]);
        EXPECT_EQ(rows[r][1].second, expected[r][1]);
        EXPECT_EQ(rows[r][2].second, expected[r][2]);
    }
    auto cell = [&rows](std::size_t r, const char* column) { return CellText(rows[r], column); };
    // A's flow is 123.456 + 40, written with three decimals.
    EXPECT_EQ(cell(0, "Hmot_Průtok"), "163.456");
    EXPECT_EQ(cell(1, "Vřazené odpory"), "0.250");
    // C's own loss and its accumulated loss are unknown and are left blank, while the loss
    // arriving at it is known.
    EXPECT_EQ(cell(2, "TlakZtráta"), "");
    EXPECT_EQ(cell(2, "KumulTlZtr"), "");
    EXPECT_NE(cell(2, "TlZtrPred"), "");
    EXPECT_NE(cell(3, "KumulTlZtr"), "");

    DistributionSheet::Roots back;
    const auto result = Load(back);
    EXPECT_EQ(result.sectionCount, 4);
    // -1 means no row was skipped.
    EXPECT_EQ(result.firstUnreadRow, -1);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(DistributionSheet::TreeLevels(back), (std::vector<unsigned char>{1, 2, 3, 2}));
    CDimenzUsek* readD = back[0]->FindById(4);
    ASSERT_NE(readD, nullptr);
    EXPECT_EQ(readD->m_strDesignation, "D");
    EXPECT_EQ(back[0]->m_children[0]->m_dInsertedResistances, 0.25);
    EXPECT_EQ(back[0]->m_children[0]->m_children[0]->m_dFlowKgPerH, 123.456);
}

// After level 2, level 4 skips depth 3. Row 4, counted from 0, is left out and reported as the
// first unread row.
TEST_P(DistributionSheetTest, LevelThatSkipsADepthIsLeftOut)
{
    AppendLevels({"1", "2", "3", "2", "4"});
    DistributionSheet::Roots roots;
    const auto result = Load(roots);
    EXPECT_EQ(result.sectionCount, 4);
    EXPECT_EQ(result.firstUnreadRow, 4);
    EXPECT_EQ(DistributionSheet::TreeLevels(roots), (std::vector<unsigned char>{1, 2, 3, 2}));
}

// A level far too deep, or between two depths, is left out, never taken by its first digits; a
// whole level with a spreadsheet's noise is that level.
TEST_P(DistributionSheetTest, LevelFarTooDeepOrBetweenDepthsIsLeftOut)
{
    // 1e300, 3.5, 2.9 and 4e9 are left out, and reading goes on past them. 1.9999999999999998 is
    // taken as 2 under the first row. The first row left out, row 1, is reported.
    AppendLevels({"1", "1e300", "3.5", "2.9", "1.9999999999999998", "4e9"});
    DistributionSheet::Roots roots;
    const auto result = Load(roots);
    EXPECT_EQ(result.sectionCount, 2);
    EXPECT_EQ(result.firstUnreadRow, 1);
    EXPECT_EQ(DistributionSheet::TreeLevels(roots), (std::vector<unsigned char>{1, 2}));
}

// An empty level stops the reading, so the last "2" is never reached.
TEST_P(DistributionSheetTest, EmptyLevelEndsTheReading)
{
    AppendLevels({"1", "2", "", "2"});
    DistributionSheet::Roots roots;
    const auto result = Load(roots);
    EXPECT_EQ(result.sectionCount, 2);
    EXPECT_EQ(result.firstUnreadRow, 2);

    // A single row read directly takes level 1 for an empty "Hladina".
    CData data;
    ASSERT_TRUE(data.Open(m_project.Path(), "Excel 8.0", 0, 0));
    ASSERT_TRUE(data.OpenTable(DistributionSheet::Sheet, "", 0));
    CDimenzUsek row;
    // Read alone, row 2 takes level 1 and its own number 3, which is its position counted from 1.
    row.LoadRow(2, &data);
    EXPECT_EQ(row.m_nLevel, 1);
    EXPECT_EQ(row.m_nNumber, 3);
    data.CloseTable();
    data.Close();
}

// A section's number as a spreadsheet may leave it: a whole number with a spreadsheet's noise or
// grouped by a blank is that number; a fraction or a number with more text is named and gives
// the row's own number, never its first digits.
TEST_P(DistributionSheetTest, ASectionNumberIsReadWhole)
{
    // 5000000000 does not fit an int. Each rejected number gives row 0's own number 1 and records
    // one fault.
    const struct
    {
        const char* number;
        int read;
        bool named;
    } cases[] = {
        {"7", 7, false},       {"6.999999999999999", 7, false}, {"1 200", 1200, false},
        {"7.5", 1, true},      {"7 kg", 1, true},               {"5000000000", 1, true},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(EmptySheet(m_project.Path(), DistributionSheet::Sheet), 0);
        AppendRows(m_project.Path(), DistributionSheet::Sheet, {{{"Hladina", "1"}, {"Pořadí", c.number}}});
        CData data;
        ASSERT_TRUE(data.Open(m_project.Path(), "Excel 8.0", 0, 0));
        ASSERT_TRUE(data.OpenTable(DistributionSheet::Sheet, "", 0));
        // Faults left by earlier work are taken first, so the count afterwards belongs to this row
        // alone.
        TakeStoredNumberFaults();
        CDimenzUsek row;
        row.LoadRow(0, &data);
        data.CloseTable();
        data.Close();
        EXPECT_EQ(row.m_nNumber, c.read) << c.number;
        const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
        EXPECT_EQ(faults.size(), c.named ? 1u : 0u) << c.number;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DistributionSheetTest, ::testing::Values('.', ','));
} // namespace
