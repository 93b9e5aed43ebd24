/*
 * Turns a tool box command id into a newly built paint tool and prepares the colour bar for it.
 * makeTool first lets toolBoxBrushStyleHook set the brush style, then shows the option list the
 * tool uses (brushes, spray, or line lists through the two helpers) and constructs the tool.
 * installToolFactory hands makeTool to the canvas, so the canvas builds tools through it.
 * selectAll makes the select tool current when needed and selects the whole image with it.
 */
#include "editor/tools/tool_factory.h"

#include "editor/tools/paint_tools.h"
#include "editor/tools/pick_tools.h"
#include "editor/tools/select_tool.h"
#include "editor/tools/shape_tools.h"

namespace gs {

namespace {
// Every shape kind shares one ShapeTool class, told apart by kind, and each shows the line lists.
std::unique_ptr<CPaintTool> shape(ToolEnv& env, ShapeKind kind) {
    env.colours().ShowLineLists(true);
    return std::make_unique<ShapeTool>(env, kind);
}
template <class T>
std::unique_ptr<CPaintTool> withLines(ToolEnv& env) {
    env.colours().ShowLineLists(true);
    return std::make_unique<T>(env);
}
}  // namespace

std::unique_ptr<CPaintTool> makeTool(uint32_t id, ToolEnv& env) {
    using namespace tool_id;
    ColourBarState& colours = env.colours();
    // Runs for every id, including ids that build no tool; ids outside its cases leave the brush
    // style unchanged.
    toolBoxBrushStyleHook(id, colours);
    switch (id) {
    case kSelect: return std::make_unique<SelectTool>(env);
    case kPencil:
        colours.ShowBrushList(true);
        return std::make_unique<PencilTool>(env, false);
    case kSpray:
        colours.ShowSprayList(true);
        return std::make_unique<PencilTool>(env, false);
    case kRubber:
        colours.ShowBrushList(true);
        // Pencil, spray and rubber all build PencilTool and differ only in the list shown and this
        // flag, which only the rubber sets.
        return std::make_unique<PencilTool>(env, true);
    case kLine:
    // Each legacy id builds the same shape as its current counterpart.
    case kLegacyLine: return shape(env, ShapeKind::Line);
    case kRectHollow:
    case kRectSolid:
    case kLegacyRect: return shape(env, ShapeKind::Rectangle);
    case kRoundRectHollow:
    case kRoundRectSolid: return shape(env, ShapeKind::RoundRectangle);
    case kEllipseHollow:
    case kEllipseSolid:
    case kLegacyEllipse: return shape(env, ShapeKind::Ellipse);
    case kLegacyCircle: return shape(env, ShapeKind::Circle);
    case kPolygonHollow:
    case kPolygonSolid: return withLines<PolygonTool>(env);
    case kArc:
    case kLegacyArc: return withLines<ArcTool>(env);
    case kCurve: return withLines<CurveTool>(env);
    case kText: return std::make_unique<TextTool>(env);
    case kFill: return std::make_unique<FillTool>(env);
    case kCamera: return std::make_unique<CameraTool>(env);
    case kStraw: return std::make_unique<StrawTool>(env);
    case kScreenStraw: return std::make_unique<ScreenStrawTool>(env);
    default: return nullptr;
    }
}

void toolBoxBrushStyleHook(uint32_t id, ColourBarState& colours) {
    using namespace tool_id;
    switch (id) {
    case kSelect:
    case kRectHollow:
    case kRoundRectHollow:
    case kEllipseHollow:
    case kPolygonHollow: colours.setBrushStyle(BS_HOLLOW); break;
    case kRectSolid:
    case kRoundRectSolid:
    case kEllipseSolid:
    case kPolygonSolid: colours.setBrushStyle(BS_SOLID); break;
    default: break;
    }
}

void installToolFactory(ToolEnv& env) {
    // The lambda holds env by reference, so env must outlive every tool the canvas builds through
    // it; the canvas argument is not used.
    env.canvas().setToolFactory([&env](uint32_t id, EditorCanvas&) { return makeTool(id, env); });
}

void selectAll(ToolEnv& env) {
    EditorCanvas& canvas = env.canvas();
    // selectTool is called only when no tool or a non-select tool is current, so an existing
    // selection tool is reused.
    if (!canvas.tool() || canvas.tool()->GetType() != ToolType::Select) canvas.selectTool(tool_id::kSelect);
    auto* select = dynamic_cast<SelectTool*>(canvas.tool());
    if (!select) return;
    // The far corner is the last pixel, not one past it: a 100 × 50 image selects (0, 0) to (99,
    // 49).
    select->SelectRect({0, 0}, {double(canvas.width() - 1), double(canvas.height() - 1)});
}

}  // namespace gs
