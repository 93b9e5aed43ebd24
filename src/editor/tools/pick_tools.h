#pragma once
// The tools that pick something up rather than draw: the camera (a 32 × 32 piece of the screen
// becomes a floating selection), the straw (a colour of the edited image) and the screen straw
// (a colour of the screen), and the text tool, which asks for its text first.
#include <optional>

#include "editor/tools/entity_tool.h"
#include "entities/marks.h"

namespace gs {

class CameraTool : public CPaintTool {
public:
    static constexpr int kPieceSize = 32;
    explicit CameraTool(ToolEnv& env);
    ~CameraTool() override;
    ToolType GetType() const override { return ToolType::Camera; }
    // Captures the piece at the pointer's screen position and hands it to the canvas.
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t flags, EntityPoint point) override { return OnButtonDown(flags, point); }
    void Cancel() override;

private:
    ToolEnv& m_env;
    bool m_picking = false;
};

class StrawTool : public CPaintTool {
public:
    explicit StrawTool(ToolEnv& env) : m_env(env) {}
    ToolType GetType() const override { return ToolType::Straw; }
    // Reports the point (on the image) to the canvas, which reads the colour and returns to the
    // previous drawing tool.
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;

    // The packed form of an entity point: x in the low 16 bits, y in the high 16 bits.
    static uint32_t packPoint(EntityPoint point);

private:
    ToolEnv& m_env;
};

class ScreenStrawTool : public CPaintTool {
public:
    explicit ScreenStrawTool(ToolEnv& env);
    ~ScreenStrawTool() override;
    ToolType GetType() const override { return ToolType::Straw; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    void Cancel() override;

private:
    ToolEnv& m_env;
    bool m_picking = false;
};

// First press: the text is asked for once the press has returned (runPendingPrompt) and then
// previewed where the press was; it follows the pointer in the current drawing colour; the second
// press commits it.
class TextTool : public EntityTool {
public:
    using EntityTool::EntityTool;
    ToolType GetType() const override { return ToolType::Text; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnMouseMove(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t, EntityPoint) override { return false; }
    void Cancel() override;
    bool hasPendingPrompt() const override { return m_pending.has_value(); }
    bool runPendingPrompt() override;

private:
    std::optional<Point2D> m_pending;  // where the press that asks for a text was
    std::unique_ptr<CText> m_text;
    std::optional<FontSpec> m_font;
};

}  // namespace gs
