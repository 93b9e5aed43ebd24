#pragma once
// The slot the editing canvas keeps for a painting tool. The tools themselves live elsewhere and
// are made by a factory the shell installs; the canvas only needs to own, cancel and replace them.
#include <cstdint>
#include <functional>
#include <memory>

#include "gdi/bitmap.h"

namespace gs {

class EditorCanvas;

class PaintTool {
public:
    virtual ~PaintTool() = default;
    // The tool's type code (the select tool is 20, the do-nothing tool 11).
    virtual int type() const = 0;
    // Ends whatever the tool was in the middle of (a preview, a floating selection).
    virtual void cancel() {}
    // Whether the tool holds a selection (copy, cut and erase need one).
    virtual bool hasSelection() const { return false; }
    // The select tool takes a captured piece as a floating section; other tools ignore it.
    virtual void floatBitmap(BitmapPtr /*colour*/, BitmapPtr /*mask*/, int /*depth*/) {}
};

// Makes the tool for a command id; none when the id names no tool.
using ToolFactory = std::function<std::unique_ptr<PaintTool>(uint32_t commandId, EditorCanvas& canvas)>;

// The tool that does nothing (what the legacy "end tool" command 32778 leaves behind).
class NullTool : public PaintTool {
public:
    int type() const override { return 11; }
};

}  // namespace gs
