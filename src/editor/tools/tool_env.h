#pragma once
// What the painting tools work with: the canvas, its drawing pipeline, the colour bar, the
// selection, and the two windows a tool may need from the shell (the text prompt and the screen).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/canvas_pipeline.h"
#include "editor/colour_bar_state.h"
#include "editor/editor_canvas.h"

namespace gs {

// The text dialog's answer: the text (lines broken at '\n'), its font and the size of the box
// the text needs in that font.
struct TextPromptResult {
    std::string text;
    std::optional<FontSpec> font;
    Size box;
};

class TextPrompt {
public:
    virtual ~TextPrompt() = default;
    // Asks for a text, starting from the font last used; none when the user cancels.
    virtual std::optional<TextPromptResult> askText(const std::optional<FontSpec>& currentFont) = 0;
};

// The screen, for the camera and the screen straw.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // Where the pointer is, in screen coordinates.
    virtual Point cursorPosition() = 0;
    // A new 24-bit bitmap of the screen rectangle, clipped to the screen; none when nothing of
    // it lies on the screen.
    virtual BitmapPtr grab(const Rect& screenRect) = 0;
    // The colour of one screen pixel; none off the screen.
    virtual std::optional<ColorRef> pixel(Point screenPoint) = 0;
    // The shell gets out of the way while a screen tool is active (moves its window aside,
    // captures the pointer, shows the tool's cursor) and comes back afterwards.
    virtual void beginScreenPick(uint32_t /*toolId*/) {}
    virtual void endScreenPick() {}
    // The whole screen without our own window: the shell hides it, lets the desktop draw what it
    // covered, grabs, shows itself again and then calls `done` once, with a 24-bit picture, or
    // with none and a reason the user can read when no capture could be made (never a blank
    // picture in its place). `done` may run before this returns or later, from the event loop.
    using CaptureDone = std::function<void(BitmapPtr picture, const std::string& reason)>;
    virtual void captureScreen(CaptureDone done) { done(nullptr, {}); }
};

class ToolEnv {
public:
    ToolEnv(EditorCanvas& canvas, ColourBarState& colours)
        : m_canvas(canvas), m_colours(colours), m_pipeline(canvas, &colours, &m_selection) {}
    // The tools refer to this environment: they go first.
    ~ToolEnv() {
        m_canvas.dropTools();
        m_canvas.setToolFactory({});
    }
    ToolEnv(const ToolEnv&) = delete;
    ToolEnv& operator=(const ToolEnv&) = delete;

    EditorCanvas& canvas() { return m_canvas; }
    ColourBarState& colours() { return m_colours; }
    CanvasPipeline& pipeline() { return m_pipeline; }
    CanvasSelection& selection() { return m_selection; }
    const CanvasSelection& selection() const { return m_selection; }

    void setTextPrompt(TextPrompt* prompt) { m_textPrompt = prompt; }
    TextPrompt* textPrompt() { return m_textPrompt; }
    void setScreenGrabber(ScreenGrabber* grabber) { m_screen = grabber; }
    ScreenGrabber* screen() { return m_screen; }

    // Draws an entity through the pipeline in a mode (0 commit, 3 preview, 4 take away).
    void draw(CEntity& entity, int mode) { m_pipeline.draw(entity, mode); }
    int imageHeight() const { return m_canvas.height(); }

private:
    EditorCanvas& m_canvas;
    ColourBarState& m_colours;
    CanvasSelection m_selection;
    CanvasPipeline m_pipeline;
    TextPrompt* m_textPrompt = nullptr;
    ScreenGrabber* m_screen = nullptr;
};

}  // namespace gs
