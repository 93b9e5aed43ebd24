#pragma once
// The tools that paint pixels straight away: the pencil (also the spray, with the spray list's
// pattern as its brush), the rubber and the flood fill.
#include "editor/tools/entity_tool.h"

namespace gs {

// Stamps the colour bar's brush shape (or a single pixel) at the press and at every position
// reported while a button is held. A pencil stroke is one undo step; the rubber stamps the
// transparent colour and every stamp is an undo step of its own.
class PencilTool : public CPaintTool {
public:
    PencilTool(ToolEnv& env, bool rubber) : m_env(env), m_rubber(rubber) {}
    ~PencilTool() override;
    ToolType GetType() const override { return m_rubber ? ToolType::Rubber : ToolType::Pencil; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnMouseMove(uint32_t flags, EntityPoint point) override;
    bool OnButtonUp(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t flags, EntityPoint point) override;
    void Cancel() override;

private:
    void stamp(EntityPoint point, int mode);
    void endStroke();
    ToolEnv& m_env;
    bool m_rubber;
    bool m_grouping = false;
    EntityPoint m_last;
};

// Fills the 4-connected area of exactly the seed's colour (and its transparency in the saved
// mask) inside the selection or the image.
class FillTool : public CPaintTool {
public:
    explicit FillTool(ToolEnv& env) : m_env(env) {}
    ToolType GetType() const override { return ToolType::Fill; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t, EntityPoint) override { return false; }
    void Cancel() override { m_nState = 0; }

    // The pixels of the last fill, in the order they were filled.
    const std::vector<Point>& filled() const { return m_filled; }

private:
    ToolEnv& m_env;
    std::vector<Point> m_filled;
};

}  // namespace gs
