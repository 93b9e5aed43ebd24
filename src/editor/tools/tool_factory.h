#pragma once
// The tool box's commands and the tools they make.
#include <cstdint>
#include <memory>

#include "editor/paint_tool.h"
#include "editor/tools/tool_env.h"

namespace gs {

namespace tool_cmd {
inline constexpr uint32_t kSelect = 32891;
inline constexpr uint32_t kPencil = 32892;
inline constexpr uint32_t kLine = 32893;
inline constexpr uint32_t kRectHollow = 32894;
inline constexpr uint32_t kRectSolid = 32895;
inline constexpr uint32_t kRoundRectHollow = 32896;
inline constexpr uint32_t kRoundRectSolid = 32897;
inline constexpr uint32_t kEllipseHollow = 32898;
inline constexpr uint32_t kEllipseSolid = 32864;
inline constexpr uint32_t kPolygonHollow = 32865;
inline constexpr uint32_t kPolygonSolid = 32866;
inline constexpr uint32_t kArc = 32867;
inline constexpr uint32_t kCurve = 32869;
inline constexpr uint32_t kText = 32870;
inline constexpr uint32_t kRubber = 32871;
inline constexpr uint32_t kFill = 32872;
inline constexpr uint32_t kSpray = 32873;
inline constexpr uint32_t kCamera = 32874;
inline constexpr uint32_t kStraw = 32875;
inline constexpr uint32_t kScreenStraw = 32902;
// The older menu's ids for the same tools.
inline constexpr uint32_t kLegacyLine = 32771;
inline constexpr uint32_t kLegacyRect = 32772;
inline constexpr uint32_t kLegacyCircle = 32773;
inline constexpr uint32_t kLegacyEllipse = 32774;
inline constexpr uint32_t kLegacyArc = 32775;
inline constexpr uint32_t kSelectAll = 32919;
}  // namespace tool_cmd

// The tool for a command id, with the colour bar showing the option lists it uses; none for an
// id that names no tool.
std::unique_ptr<CPaintTool> makeTool(uint32_t commandId, ToolEnv& env);

// What the tool box's buttons tell the colour bar before they choose a tool: hollow shapes and
// the select tool 1, solid shapes 0; other ids leave the brush style as it is.
void toolBoxBrushStyleHook(uint32_t commandId, ColourBarState& colours);

// Installs makeTool as the canvas's tool factory.
void installToolFactory(ToolEnv& env);

// Select all: the select tool (chosen first when another tool is current) selects the whole
// image.
void selectAll(ToolEnv& env);

}  // namespace gs
