// Where a printed page has been drawn on: a box may be left out only where no mark drawn before
// lies, whatever the bands the marks were kept in (marks above the page, far below it, spanning
// many bands) and with a frame's inside left blank.
#include "platform/gdi/PageInk.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <vector>

using Gdi::PageInk;

TEST(PageInk, NamedCases)
{
    struct Mark
    {
        QRectF rect;
        double frameReach = -1; // a frame's sides within this reach; a solid mark below zero
    };
    const struct
    {
        const char* name;
        std::vector<Mark> marks;
        QRectF area;
        bool touched;
    } cases[] = {
        {"a blank page", {}, QRectF(10, 10, 50, 50), false},
        {"a box over a mark", {{QRectF(20, 20, 5, 5)}}, QRectF(10, 10, 50, 50), true},
        {"a box beside a mark", {{QRectF(100, 20, 5, 5)}}, QRectF(10, 10, 50, 50), false},
        {"a line of no width under the box", {{QRectF(0, 30, 200, 0)}}, QRectF(10, 10, 50, 50), true},
        {"a box meeting a mark at its edge", {{QRectF(60, 10, 5, 5)}}, QRectF(10, 10, 50, 50), true},
        {"a box within a frame, clear of its sides", {{QRectF(0, 0, 300, 200), 10}}, QRectF(20, 20, 100, 100), false},
        {"a box over a frame's side", {{QRectF(0, 0, 300, 200), 10}}, QRectF(250, 20, 100, 100), true},
        {"a box within a frame's reach of its side", {{QRectF(0, 0, 300, 200), 10}}, QRectF(20, 20, 100, 175), true},
        {"a box around a whole frame", {{QRectF(100, 100, 20, 20), 2}}, QRectF(0, 0, 300, 300), true},
        {"a frame thinner than its reach", {{QRectF(100, 100, 10, 10), 8}}, QRectF(104, 104, 2, 2), true},
        {"a mark above the page", {{QRectF(10, -900, 20, 20)}}, QRectF(0, -890, 50, 5), true},
        {"a box above the page, the mark on it", {{QRectF(10, 100, 20, 20)}}, QRectF(0, -890, 50, 5), false},
        {"a mark far below the page", {{QRectF(10, 5e6, 20, 20)}}, QRectF(0, 5e6 + 5, 50, 5), true},
        {"a box far below, the mark on the page", {{QRectF(10, 100, 20, 20)}}, QRectF(0, 5e6, 50, 5), false},
        {"a mark down many bands", {{QRectF(500, 0, 3, 6000)}}, QRectF(400, 3000, 200, 10), true},
        {"a mark of no finite size", {{QRectF(0, 0, qInf(), 10)}}, QRectF(5000, 5000, 1, 1), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PageInk ink;
        for (const Mark& mark : c.marks)
            mark.frameReach < 0 ? ink.Add(mark.rect) : ink.AddFrame(mark.rect, mark.frameReach);
        EXPECT_EQ(ink.Touches(c.area), c.touched);
        ink.Clear();
        EXPECT_FALSE(ink.Touches(c.area)) << "a new page";
        ink.AddEverywhere();
        EXPECT_TRUE(ink.Touches(c.area)) << "drawn where not known";
    }
}

namespace
{
struct DrawnMark
{
    QRectF rect;
    double frameReach; // below zero: a solid mark
};

// Whether the area and the mark's marked points meet: a solid mark marks all its rectangle, a
// frame all but the points strictly inside its sides' reach.
bool Meets(const DrawnMark& mark, const QRectF& area)
{
    const double reach = std::max(0.0, mark.frameReach);
    const QRectF outside = mark.rect.adjusted(-reach, -reach, reach, reach);
    const double left = std::max(outside.left(), area.left()), right = std::min(outside.right(), area.right());
    const double top = std::max(outside.top(), area.top()), bottom = std::min(outside.bottom(), area.bottom());
    if (left > right || top > bottom)
        return false;
    if (mark.frameReach < 0)
        return true;
    const QRectF hole = mark.rect.adjusted(reach, reach, -reach, -reach);
    if (hole.width() <= 0 || hole.height() <= 0)
        return true;
    // The common part is marked unless every corner of it lies strictly inside the hole.
    const auto inside = [&](double x, double y) {
        return x > hole.left() && x < hole.right() && y > hole.top() && y < hole.bottom();
    };
    return !(inside(left, top) && inside(right, bottom));
}

rc::Gen<QRectF> PageRect()
{
    return rc::gen::apply(
        [](int x, int y, int w, int h) { return QRectF(x, y, w, h); }, rc::gen::inRange(-200, 3000),
        rc::gen::inRange(-800, 4000), rc::gen::inRange(0, 700), rc::gen::inRange(0, 1500));
}
} // namespace

// The marks kept in bands answer as every mark looked at one by one.
RC_GTEST_PROP(PageInk, AnswersAsEveryMarkLookedAtInTurn, ())
{
    const auto marks = *rc::gen::container<std::vector<DrawnMark>>(rc::gen::apply(
        [](QRectF rect, bool frame, int reach) { return DrawnMark{rect, frame ? double(reach) : -1.0}; },
        PageRect(), rc::gen::arbitrary<bool>(), rc::gen::inRange(0, 40)));
    const auto areas = *rc::gen::container<std::vector<QRectF>>(PageRect());
    PageInk ink;
    for (const DrawnMark& mark : marks)
        mark.frameReach < 0 ? ink.Add(mark.rect) : ink.AddFrame(mark.rect, mark.frameReach);
    for (const QRectF& area : areas)
    {
        const bool expected =
            std::any_of(marks.begin(), marks.end(), [&](const DrawnMark& mark) { return Meets(mark, area); });
        RC_LOG() << "area " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height() << "\n";
        RC_ASSERT(ink.Touches(area) == expected);
    }
}
