// Running positions of rows and columns: after any mix of changes they agree with plain sums.
#include "controls/grid/GridSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace
{
// Sums the first index sizes, which is where item index starts; an index equal to the size gives
// the total. The 0L start makes the sum a long instead of a UINT.
long PlainStart(const std::vector<UINT>& sizes, int index)
{
    return std::accumulate(sizes.begin(), sizes.begin() + index, 0L);
}

// Checks every query against brute-force sums. Each ASSERT stops only this helper, so the caller
// checks HasFatalFailure afterwards.
void ExpectSameAs(const GridSizes& sizes, const std::vector<UINT>& plain)
{
    ASSERT_EQ(sizes.Count(), int(plain.size()));
    EXPECT_EQ(sizes.Total(), PlainStart(plain, int(plain.size())));
    // The loop runs to Count() inclusive, so Start(Count()) must also equal the total.
    for (int i = 0; i <= sizes.Count(); i++)
        ASSERT_EQ(sizes.Start(i), PlainStart(plain, i)) << "start of " << i;
    const long total = sizes.Total();
    // Offsets from -1 to total + 1 cover one step past each end.
    for (long offset = -1; offset <= total + 1; offset++)
    {
        // under counts every item that ends at or before the offset, empty ones included. With
        // sizes {3, 0, 2} and offset 3, starts 3 and 3 are both <= 3, so under is 2: the size-2
        // item, not the empty one.
        int under = 0; // the item under the offset, skipping empty ones
        while (under < int(plain.size()) && PlainStart(plain, under + 1) <= offset)
            under++;
        // A negative offset expects 0, and an offset at or past the total expects Count().
        ASSERT_EQ(sizes.CountUpTo(offset), offset < 0 ? 0 : under) << "item under " << offset;
        // With {3, 0, 2} and offset 3 this stops at 1, the empty item whose start equals the
        // offset. For offset total + 1 it runs to Count() + 1, so that is the expected answer
        // there.
        int first = 0; // the first item starting at or after the offset
        while (first <= int(plain.size()) && PlainStart(plain, first) < offset)
            first++;
        ASSERT_EQ(sizes.FirstStartingAt(offset), first) << "first starting at " << offset;
    }
}
} // namespace

TEST(GridSizes, AgreeWithPlainSumsAfterEveryChange)
{
    // A fixed seed makes the 300 steps the same on every run.
    std::mt19937 random(14);
    GridSizes sizes;
    std::vector<UINT> plain;
    // Two draws per call: a quarter of calls give 0 outright, and the rest give 0 to 6, so empty
    // items come up often.
    auto anySize = [&] { return UINT(random() % 4 == 0 ? 0 : random() % 7); };
    for (int step = 0; step < 300; step++)
    {
        const int count = int(plain.size());
        // index lies in [0, count), or is 0 on an empty list; only some cases also insert at
        // count.
        const int index = count ? int(random() % UINT(count)) : 0;
        // Ten outcomes: values 0 to 6, 8 and 9 have cases, and 7 falls to the resize in default.
        switch (random() % 10)
        {
        case 8: // several at once, before an item or after the last
        {
            // One time in three the block goes after the last item.
            const int at = random() % 3 == 0 ? count : index;
            const int many = int(random() % 5) + 1;
            const UINT size = anySize();
            sizes.Insert(at, many, size);
            plain.insert(plain.begin() + at, std::size_t(many), size);
            break;
        }
        case 9:
            if (count)
            {
                // many is clamped so the erased span never runs past the end.
                const int many = std::min(int(random() % 5) + 1, count - index);
                sizes.Erase(index, many);
                plain.erase(plain.begin() + index, plain.begin() + index + many);
            }
            break;
        case 0: // append
        case 1:
            sizes.Insert(count, 3);
            plain.push_back(3);
            break;
        case 2:
            sizes.Insert(index, anySize());
            // The generated size was not kept, so plain takes it back from Size(index).
            plain.insert(plain.begin() + index, sizes.Size(index));
            break;
        case 3:
            if (count)
            {
                sizes.Erase(index);
                plain.erase(plain.begin() + index);
            }
            break;
        case 4:
            if (count)
            {
                sizes.Set(index, anySize());
                plain[std::size_t(index)] = sizes.Size(index);
                // index may be count - 1, so the item can be swapped with itself.
                sizes.Swap(index, count - 1);
                std::swap(plain[std::size_t(index)], plain.back());
            }
            break;
        case 5:
            if (count)
            {
                sizes.Erase(count - 1);
                plain.pop_back();
            }
            break;
        case 6: // a span from index on put in a shuffled order
        {
            // order holds offsets from index, and Reorder puts the old item at index + order[k]
            // into slot index + k. On an empty list index is 0, so the span is empty.
            std::vector<int> order(std::size_t(count - index));
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), random);
            sizes.Reorder(index, order);
            std::vector<UINT> moved;
            for (int i : order)
                moved.push_back(plain[std::size_t(index + i)]);
            std::copy(moved.begin(), moved.end(), plain.begin() + index);
            break;
        }
        default:
        {
            // Sizes up to 29: growing pads with size 2, and shrinking drops the tail.
            const int newCount = int(random() % 30);
            sizes.Resize(newCount, 2);
            plain.resize(std::size_t(newCount), 2);
        }
        }
        ExpectSameAs(sizes, plain);
        // Ends the test at the first mismatch, so one wrong state does not fail every later step.
        if (HasFatalFailure())
            return;
    }
    sizes.Assign(5, 4);
    ExpectSameAs(sizes, std::vector<UINT>(5, 4));
    // For an empty list the helper expects Total 0, CountUpTo(0) 0, FirstStartingAt(0) 0 and
    // FirstStartingAt(1) 1.
    sizes.Clear();
    ExpectSameAs(sizes, {});
}
