#include <gtest/gtest.h>

#include "draw_support.h"
#include "gdi/region.h"

namespace gs {

std::string regionPicture(const Region& r, int w, int h) {
    std::string s;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s += r.contains(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(Region, EllipseMembershipOnItsEdges) {
    Region e = Region::ellipse({0, 0, 10, 8});
    EXPECT_EQ(regionPicture(e, 10, 8),
              "...####...\n"
              ".########.\n"
              ".########.\n"
              "##########\n"
              "##########\n"
              ".########.\n"
              ".########.\n"
              "...####...\n");
    EXPECT_EQ(e.bounds(), (Rect{0, 0, 10, 8}));
    // Outside the box and just past the edge pixels.
    EXPECT_FALSE(e.contains(10, 4));
    EXPECT_FALSE(e.contains(-1, 4));
    EXPECT_FALSE(e.contains(4, 8));
    EXPECT_TRUE(e.contains(9, 4));
    EXPECT_TRUE(e.contains(0, 3));
    EXPECT_FALSE(e.contains(0, 2));
    EXPECT_FALSE(e.contains(0, 0));
    // Tiny boxes: a 1-wide box is a column, 2 × 2 is full, 3 × 3 a plus.
    EXPECT_EQ(Region::ellipse({0, 0, 1, 4}).area(), 4);
    EXPECT_EQ(Region::ellipse({0, 0, 2, 2}).area(), 4);
    EXPECT_EQ(Region::ellipse({0, 0, 2, 5}).area(), 10);
    EXPECT_EQ(regionPicture(Region::ellipse({0, 0, 3, 3}), 3, 3), ".#.\n###\n.#.\n");
    EXPECT_TRUE(Region::ellipse({5, 5, 5, 9}).isEmpty());
}

TEST(Region, FilledEllipseCoversTheSamePixelsAsTheRegion) {
    auto b = test::whiteCanvas(20, 15, 24);
    DrawingContext dc(b.get());
    dc.setBrush({BS_SOLID, 0});
    dc.setPen({PS_SOLID, 1, 0});
    dc.ellipse(2, 1, 19, 14);
    Region e = Region::ellipse({2, 1, 19, 14});
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(b->rawPixel(x, y) == 0, e.contains(x, y)) << x << "," << y;
}

TEST(Region, RoundRectAndPolygonFillModes) {
    EXPECT_EQ(regionPicture(Region::roundRect({0, 0, 8, 6}, 4, 4), 8, 6),
              ".######.\n"
              "########\n"
              "########\n"
              "########\n"
              "########\n"
              ".######.\n");
    EXPECT_EQ(Region::roundRect({0, 0, 8, 6}, 0, 0), Region::fromRect({0, 0, 8, 6}));
    // A polygon over pixel corners covers the pixels whose centres are inside.
    Point square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    EXPECT_EQ(Region::polygon(square, FillMode::Alternate), Region::fromRect({1, 1, 5, 4}));
    // Two overlapping loops in the same direction: the overlap is a hole only with alternate.
    Point loops[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 0}, {6, 0}, {6, 4}, {2, 4}, {2, 0}};
    Region alt = Region::polygon(loops, FillMode::Alternate), wind = Region::polygon(loops, FillMode::Winding);
    EXPECT_FALSE(alt.contains(3, 2));
    EXPECT_TRUE(wind.contains(3, 2));
    EXPECT_TRUE(alt.contains(1, 2));
    EXPECT_TRUE(alt.contains(5, 2));
}

TEST(Region, SetOperationsOffsetAndRectTests) {
    Region a = Region::fromRect({0, 0, 4, 4});
    Region b = Region::fromRect({2, 2, 6, 6});
    EXPECT_EQ(a.intersected(b), Region::fromRect({2, 2, 4, 4}));
    EXPECT_EQ(a.united(b).area(), 16 + 16 - 4);
    EXPECT_EQ(a.subtracted(b).area(), 12);
    EXPECT_FALSE(a.subtracted(b).contains(3, 3));
    EXPECT_TRUE(a.united(b).contains(5, 5));
    EXPECT_TRUE(a.intersects({3, 3, 10, 10}));
    EXPECT_FALSE(a.intersects({4, 0, 10, 10}));
    EXPECT_TRUE(a.intersected(Region{}).isEmpty());
    Region c = Region::ellipse({0, 0, 6, 6});
    Region moved = c;
    moved.offset(10, -3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(c.contains(x, y), moved.contains(x + 10, y - 3));
    EXPECT_EQ(moved.bounds(), (Rect{10, -3, 16, 3}));
}

}  // namespace gs
