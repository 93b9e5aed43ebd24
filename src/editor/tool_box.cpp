#include "editor/tool_box.h"

#include "base/user_text.h"

namespace gs {

namespace {

constexpr uint32_t cmd(Command c) { return uint32_t(c); }

constexpr std::array<ToolBoxButton, 30> kButtons{{
    {tool_id::kSelect, GS_TEXT("gs", "Select"), true},
    {tool_id::kPencil, GS_TEXT("gs", "Pencil"), true},
    {tool_id::kLine, GS_TEXT("gs", "Line"), true},
    {tool_id::kCurve, GS_TEXT("gs", "Curve"), true},
    {tool_id::kRectHollow, GS_TEXT("gs", "Rectangle"), true},
    {tool_id::kRectSolid, GS_TEXT("gs", "Filled rectangle"), true},
    {tool_id::kRoundRectHollow, GS_TEXT("gs", "Rounded rectangle"), true},
    {tool_id::kRoundRectSolid, GS_TEXT("gs", "Filled rounded rectangle"), true},
    {tool_id::kEllipseHollow, GS_TEXT("gs", "Ellipse"), true},
    {tool_id::kEllipseSolid, GS_TEXT("gs", "Filled ellipse"), true},
    {tool_id::kPolygonHollow, GS_TEXT("gs", "Polygon"), true},
    {tool_id::kPolygonSolid, GS_TEXT("gs", "Filled polygon"), true},
    {tool_id::kArc, GS_TEXT("gs", "Arc"), true},
    {tool_id::kText, GS_TEXT("gs", "Text"), true},
    {tool_id::kRubber, GS_TEXT("gs", "Rubber"), true},
    {tool_id::kFill, GS_TEXT("gs", "Fill"), true},
    {tool_id::kSpray, GS_TEXT("gs", "Spray"), true},
    {tool_id::kStraw, GS_TEXT("gs", "Straw"), true},
    {tool_id::kCamera, GS_TEXT("gs", "Camera"), true},
    {cmd(Command::SelectAll), "Select all", false},
    {cmd(Command::NudgeLeft), "Move left", false},
    {cmd(Command::NudgeRight), "Move right", false},
    {cmd(Command::NudgeUp), "Move up", false},
    {cmd(Command::NudgeDown), "Move down", false},
    {cmd(Command::Mirror), "Flip horizontal", false},
    {cmd(Command::Flip), "Flip vertical", false},
    {cmd(Command::Rotate90Ccw), "Rotate 90 ccw", false},
    {cmd(Command::Rotate90Cw), "Rotate 90 cw", false},
    {cmd(Command::RotateAngle), "Rotate...", false},
    {cmd(Command::Restore), "Restore", false},
}};

}  // namespace

const std::array<ToolBoxButton, 30>& toolBoxButtons() { return kButtons; }

const ToolBoxButton* findToolBoxButton(uint32_t id) {
    for (const ToolBoxButton& b : kButtons)
        if (b.id == id) return &b;
    return nullptr;
}

}  // namespace gs
