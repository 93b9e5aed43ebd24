#include "editor/tools/pick_tools.h"

#include <cmath>

#include "editor/commands.h"

namespace gs {

// --- Camera ------------------------------------------------------------------------------------

CameraTool::CameraTool(ToolEnv& env) : m_env(env) {
    if (ScreenGrabber* screen = m_env.screen()) {
        screen->beginScreenPick(tool_id::kCamera);
        m_picking = true;
    }
}

CameraTool::~CameraTool() { Cancel(); }

void CameraTool::Cancel() {
    if (m_picking && m_env.screen()) m_env.screen()->endScreenPick();
    m_picking = false;
}

bool CameraTool::OnButtonDown(uint32_t, EntityPoint) {
    ScreenGrabber* screen = m_env.screen();
    if (!screen) return false;
    const Point at = screen->cursorPosition();
    BitmapPtr piece = screen->grab({at.x, at.y, at.x + kPieceSize, at.y + kPieceSize});
    Cancel();
    if (!piece) return false;
    m_bResult = 1;
    m_env.canvas().cameraResult(std::move(piece));
    return true;
}

// --- Straw -------------------------------------------------------------------------------------

uint32_t StrawTool::packPoint(EntityPoint point) {
    const uint32_t x = uint32_t(int32_t(std::trunc(point.x))) & 0xFFFFu;
    const uint32_t y = uint32_t(int32_t(std::trunc(point.y))) & 0xFFFFu;
    return (y << 16) | x;
}

bool StrawTool::OnButtonDown(uint32_t, EntityPoint point) {
    EditorCanvas& canvas = m_env.canvas();
    const Bitmap* image = canvas.image();
    const Point px = canvas.EntityToPixel(point);
    if (!image || px.x < 0 || px.y < 0 || px.x >= image->width() || px.y >= image->height()) return false;
    m_bResult = 1;
    canvas.strawResult(packPoint(point));
    return true;
}

// --- Screen straw ------------------------------------------------------------------------------

ScreenStrawTool::ScreenStrawTool(ToolEnv& env) : m_env(env) {
    if (ScreenGrabber* screen = m_env.screen()) {
        screen->beginScreenPick(tool_id::kScreenStraw);
        m_picking = true;
    }
}

ScreenStrawTool::~ScreenStrawTool() { Cancel(); }

void ScreenStrawTool::Cancel() {
    if (m_picking && m_env.screen()) m_env.screen()->endScreenPick();
    m_picking = false;
}

bool ScreenStrawTool::OnButtonDown(uint32_t, EntityPoint) {
    ScreenGrabber* screen = m_env.screen();
    if (!screen) return false;
    if (std::optional<ColorRef> colour = screen->pixel(screen->cursorPosition())) {
        m_env.colours().SetForeColor(*colour);
        m_env.colours().showColour(*colour);
    }
    Cancel();
    m_bResult = 1;
    m_env.canvas().screenStrawResult();
    return true;
}

// --- Text --------------------------------------------------------------------------------------

bool TextTool::OnButtonDown(uint32_t, EntityPoint point) {
    const Point2D p{point.x, point.y};
    if (m_nState == 0) {
        // Asked for after the press has returned.
        if (m_env.textPrompt()) m_pending = p;
        return false;
    }
    if (!m_text) {
        m_nState = 0;
        return false;
    }
    m_text->m_crColor = m_env.colours().GetDrawColor();
    m_text->m_position = p;
    m_env.draw(*m_text, kDrawFinal);
    m_text.reset();
    m_bResult = 1;
    m_nState = 0;
    return true;
}

bool TextTool::runPendingPrompt() {
    if (!m_pending) return false;
    const Point2D at = *m_pending;
    m_pending.reset();
    TextPrompt* prompt = m_env.textPrompt();
    if (!prompt || m_nState != 0) return false;
    std::optional<TextPromptResult> answer = prompt->askText(m_font);
    if (!answer) return false;
    m_font = answer->font;
    m_text = std::make_unique<CText>(at, answer->text, answer->box, answer->font);
    m_text->m_crColor = m_env.colours().GetDrawColor();
    m_env.draw(*m_text, kDrawPreview);
    m_nState = 1;
    return true;
}

bool TextTool::OnMouseMove(uint32_t, EntityPoint point) {
    if (m_nState != 1 || !m_text) return false;
    m_text->m_crColor = m_env.colours().GetDrawColor();
    m_text->m_position = {point.x, point.y};
    m_env.draw(*m_text, kDrawPreview);
    return false;
}

void TextTool::Cancel() {
    if (m_text) m_env.canvas().RestoreWorkingCopy();
    m_text.reset();
    m_pending.reset();
    m_nState = 0;
}

}  // namespace gs
