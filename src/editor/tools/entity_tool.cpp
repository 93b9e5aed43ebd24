#include "editor/tools/entity_tool.h"

namespace gs {

void EntityGroup::Draw(DrawTarget& target, int mode) {
    for (auto& e : m_items) {
        e->m_crColor = m_crColor;
        e->Draw(target, mode);
    }
}

void EntityTool::preview(std::unique_ptr<CEntity> entity) {
    if (m_preview) m_env.draw(*m_preview, kDrawUnpreview);
    m_preview = std::move(entity);
    if (m_preview) m_env.draw(*m_preview, kDrawPreview);
}

void EntityTool::takeAway() {
    if (!m_preview) return;
    m_env.draw(*m_preview, kDrawUnpreview);
    m_preview.reset();
    // The XOR drawing of the take-away would otherwise stay in the bitmap, where a fill or an
    // effect could commit it.
    m_env.canvas().RestoreWorkingCopy();
}

void EntityTool::commit(CEntity& entity) {
    if (m_preview) {
        m_env.draw(*m_preview, kDrawUnpreview);
        m_preview.reset();
    }
    m_env.draw(entity, kDrawFinal);
}

}  // namespace gs
