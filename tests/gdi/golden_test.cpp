// Every shape at pen widths 1 and 3, compared pixel for pixel with pictures kept as text under
// tests/data/golden. Set GS_UPDATE_GOLDEN=1 to rewrite them after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "draw_support.h"

namespace gs {

namespace {

struct ShapeCase {
    const char* name;
    std::function<void(DrawingContext&)> draw;
};

const ShapeCase kShapes[] = {
    {"line", [](DrawingContext& dc) { dc.moveTo(2, 3); dc.lineTo(17, 12); dc.moveTo(3, 14); dc.lineTo(9, 14); }},
    {"rectangle", [](DrawingContext& dc) { dc.rectangle(3, 3, 17, 13); }},
    {"round_rect", [](DrawingContext& dc) { dc.roundRect(2, 2, 18, 14, 8, 6); }},
    {"ellipse", [](DrawingContext& dc) { dc.ellipse(2, 2, 18, 14); }},
    {"arc", [](DrawingContext& dc) { dc.arc(2, 2, 18, 14, 17, 2, 2, 13); }},
    {"polygon", [](DrawingContext& dc) {
         Point p[] = {{10, 1}, {17, 14}, {2, 6}, {18, 6}, {3, 14}};
         dc.setPolyFillMode(FillMode::Winding);
         dc.polygon(p);
     }},
    {"bezier", [](DrawingContext& dc) {
         Point p[] = {{2, 14}, {4, 0}, {15, 0}, {17, 14}};
         dc.polyBezier(p);
     }},
};

std::string goldenPath(const std::string& name) { return test::dataDir() + "/golden/" + name + ".txt"; }

}  // namespace

TEST(Golden, ShapesAtPenWidthsOneAndThree) {
    const bool update = std::getenv("GS_UPDATE_GOLDEN") != nullptr;
    for (const ShapeCase& s : kShapes) {
        for (int width : {1, 3}) {
            auto b = test::whiteCanvas(20, 16, 24);
            DrawingContext dc(b.get());
            dc.setPen({PS_SOLID, width, 0});
            dc.setBrush({BS_SOLID, RGB(255, 0, 0)});
            s.draw(dc);
            const std::string got = test::picture(*b);
            const std::string name = std::string(s.name) + "_w" + std::to_string(width);
            if (update) {
                test::writeFile(goldenPath(name), std::vector<uint8_t>(got.begin(), got.end()));
                continue;
            }
            auto want = test::readFile(goldenPath(name));
            EXPECT_EQ(got, std::string(want.begin(), want.end())) << name;
        }
    }
}

}  // namespace gs
