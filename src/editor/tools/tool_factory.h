#pragma once
// The tools the tool box's commands (tool_id in editor/commands.h) make.
#include <cstdint>
#include <memory>

#include "editor/commands.h"
#include "editor/paint_tool.h"
#include "editor/tools/tool_env.h"

namespace gs {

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
