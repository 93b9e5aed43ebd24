#pragma once
// Common ground of the tools that build entities: the environment, and one previewed entity that
// the next preview or a cancel takes away again.
#include <memory>

#include "editor/paint_tool.h"
#include "editor/tools/tool_env.h"
#include "entities/shapes.h"

namespace gs {

// Several entities previewed together (the arc's radius lines and the arc), drawn in one pass
// of the pipeline in the group's colour.
class EntityGroup : public CEntity {
public:
    void add(std::unique_ptr<CEntity> e) { m_items.push_back(std::move(e)); }
    void Draw(DrawTarget& target, int mode) override;

private:
    std::vector<std::unique_ptr<CEntity>> m_items;
};

class EntityTool : public CPaintTool {
public:
    explicit EntityTool(ToolEnv& env) : m_env(env) {}

protected:
    // Takes the previous preview away (mode 4) and shows this one (mode 3).
    void preview(std::unique_ptr<CEntity> entity);
    // Takes the preview away; the image shows the committed state again.
    void takeAway();
    // Draws the entity for good (mode 0), after taking any preview away.
    void commit(CEntity& entity);
    bool previewing() const { return m_preview != nullptr; }

    static Point2D toPoint(EntityPoint p) { return {p.x, p.y}; }

    ToolEnv& m_env;
    std::unique_ptr<CEntity> m_preview;
};

}  // namespace gs
