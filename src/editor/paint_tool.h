#pragma once
// The painting tool interface and the slot the editing canvas keeps for it. The tools themselves
// live elsewhere and are made by a factory the shell installs; the canvas owns, cancels, replaces
// them and hands them the pointer events in entity coordinates.
#include <cstdint>
#include <functional>
#include <memory>

#include "gdi/bitmap.h"

namespace gs {

class EditorCanvas;

// Entity coordinates: x is the pixel column, y counts upwards from the bottom row.
struct EntityPoint {
    double x = 0;
    double y = 0;
};

// Mouse key flags passed with every pointer event.
namespace mouse_flags {
inline constexpr uint32_t kLeftButton = 1;
inline constexpr uint32_t kRightButton = 2;
inline constexpr uint32_t kShift = 4;
inline constexpr uint32_t kControl = 8;
}  // namespace mouse_flags

// What a tool reports as its type. The shape tools share the code of the entity they draw
// (CEntity::GetType); the others have codes of their own.
enum class ToolType : int {
    Line = 1,
    Rectangle = 2,  // also the round rectangle
    Circle = 3,
    Arc = 4,
    Ellipse = 5,
    Pencil = 6,  // also the spray
    Polygon = 7,
    Curve = 8,
    Text = 9,
    Idle = 11,  // the tool left by the legacy "end tool" command; it does nothing
    Select = 20,
    Fill = 21,
    Rubber = 24,
    Straw = 25,  // also the screen straw
    Camera = 26,
};

// The cursors the canvas shows: its normal one, the straw's, the camera's and the select tool's
// over a corner of the selection (where a drag stretches it).
enum class CanvasCursor { Normal, Straw, Camera, Corner };

class CPaintTool {
public:
    virtual ~CPaintTool() = default;
    virtual ToolType GetType() const = 0;
    // Each returns true when it changed or committed something.
    virtual bool OnButtonDown(uint32_t /*flags*/, EntityPoint /*point*/) { return false; }
    virtual bool OnMouseMove(uint32_t /*flags*/, EntityPoint /*point*/) { return false; }
    virtual bool OnRightButtonDown(uint32_t /*flags*/, EntityPoint /*point*/) { return false; }
    // Ends whatever the tool was in the middle of (a preview, a floating selection); the canvas
    // calls it before deleting a tool it ends.
    virtual void Cancel() {}
    virtual bool OnDoubleClick(uint32_t /*flags*/, EntityPoint /*point*/) { return false; }
    virtual bool OnButtonUp(uint32_t /*flags*/, EntityPoint /*point*/) { return false; }

    // Whether the tool holds a selection (copy, cut and erase need one).
    virtual bool hasSelection() const { return false; }
    // The select tool takes a captured piece as a floating section; other tools ignore it.
    virtual void floatBitmap(BitmapPtr /*colour*/, BitmapPtr /*mask*/, int /*depth*/) {}
    // The cursor over a point of the image.
    virtual CanvasCursor cursorAt(EntityPoint /*point*/) const { return CanvasCursor::Normal; }
    // A question a press raised that is asked only after the press has returned (a dialog run
    // inside the press would swallow the release): whether one waits, and asking it; true when
    // the answer changed what the tool shows.
    virtual bool hasPendingPrompt() const { return false; }
    virtual bool runPendingPrompt() { return false; }

    int m_nState = 0;   // click counter, 0 = idle
    int m_bResult = 0;  // 1 after an operation that changed or committed something
};

// Makes the tool for a command id; none when the id names no tool.
using ToolFactory = std::function<std::unique_ptr<CPaintTool>(uint32_t commandId, EditorCanvas& canvas)>;

// The tool that does nothing (what the legacy "end tool" command 32778 leaves behind).
class NullTool : public CPaintTool {
public:
    ToolType GetType() const override { return ToolType::Idle; }
};

}  // namespace gs
