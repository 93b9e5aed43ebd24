#include "editor/tools/paint_tools.h"

#include "entities/marks.h"
#include "gdi/blend.h"
#include "gdi/dib.h"

namespace gs {

// --- Pencil, spray and rubber ------------------------------------------------------------------

PencilTool::~PencilTool() {
    if (m_grouping) m_env.canvas().EndUndoGroup(false);
}

void PencilTool::stamp(EntityPoint point, int mode) {
    const Point2D p{point.x, point.y};
    const ColorRef colour = m_rubber ? kTransparentColor : m_env.colours().GetDrawColor();
    std::unique_ptr<CEntity> brush = m_env.colours().currentBrushShape();
    CPix pix(p);
    pix.m_crColor = colour;
    if (brush) {
        brush->m_crColor = colour;
        brush->CenterOn(p);
        pix.SetBrushShape(brush.get());
    }
    m_env.draw(pix, mode);
}

bool PencilTool::OnButtonDown(uint32_t, EntityPoint point) {
    ++m_nState;
    if (!m_rubber && !m_grouping) {
        m_env.canvas().BeginUndoGroup();
        m_grouping = true;
    }
    if (m_nState != 1) return false;
    m_last = point;
    stamp(point, kDrawFinal);
    m_bResult = 1;
    return true;
}

bool PencilTool::OnMouseMove(uint32_t flags, EntityPoint point) {
    // Only within a stroke: a drag that entered with a button already down has no undo group.
    if (m_nState == 0) return false;
    if (!m_rubber && !(flags & (mouse_flags::kLeftButton | mouse_flags::kRightButton))) return false;
    m_last = point;
    stamp(point, kDrawFinal);
    m_bResult = 1;
    return true;
}

void PencilTool::endStroke() {
    m_nState = 0;
    if (m_grouping) {
        m_grouping = false;
        m_env.canvas().EndUndoGroup(true);
    }
}

bool PencilTool::OnButtonUp(uint32_t, EntityPoint) {
    const bool any = m_nState == 1;
    if (any) m_bResult = 1;
    endStroke();
    return any;
}

bool PencilTool::OnRightButtonDown(uint32_t, EntityPoint) {
    Cancel();
    return false;
}

void PencilTool::Cancel() {
    if (m_nState == 0) return;
    stamp(m_last, kDrawPreview);
    m_env.canvas().RestoreWorkingCopy();
    // The stamps made so far stay in the image: they are recorded as one step.
    endStroke();
}

// --- Fill --------------------------------------------------------------------------------------

bool FillTool::OnButtonDown(uint32_t, EntityPoint point) {
    EditorCanvas& canvas = m_env.canvas();
    Bitmap* image = canvas.image();
    Bitmap* mask = canvas.mask();
    m_filled.clear();
    if (!image || !mask) return false;
    const int width = image->width(), height = image->height();
    const Point seed = canvas.EntityToPixel(point);
    ColorRef colour = m_env.colours().GetDrawColor();
    uint8_t opacity = m_env.colours().GetDrawOpacity();

    Rect bounds{0, 0, width, height};
    if (auto sel = m_env.pipeline().selectionRect()) bounds = sel->intersected(bounds);
    if (!bounds.contains(seed.x, seed.y)) return false;

    // Transparency is read from the saved mask, not from a preview that may lie on the bitmap.
    const std::vector<uint8_t>& savedMask = canvas.maskCopy();
    auto maskBit = [&](int x, int y) {
        return savedMask.size() >= mask->bitsSize() ? GetMaskBit(savedMask, width, height, x, y) : GetMaskBit(*mask, x, y);
    };
    const int seedTransparency = maskBit(seed.x, seed.y);
    const bool transparent = colour == kTransparentColor;
    if (transparent) {
        colour = 0;
        opacity = 0;
    }
    const bool is32 = image->bitCount() == 32;
    const uint32_t target = image->rawPixel(seed.x, seed.y);
    // With no opacity the colour replaces the pixel, alpha 0.
    const uint32_t bgr = uint32_t(GetBValue(colour)) | (uint32_t(GetGValue(colour)) << 8) | (uint32_t(GetRValue(colour)) << 16);

    DrawingContext dc(image);  // maps the colour into a palette image's table
    std::vector<uint8_t> visited(size_t(width) * size_t(height), 0);
    std::vector<Point> work{seed};
    visited[size_t(seed.y) * size_t(width) + size_t(seed.x)] = 1;
    while (!work.empty()) {
        const Point p = work.back();
        work.pop_back();
        if (is32)
            image->setRawPixel(p.x, p.y, opacity == 0 ? bgr : BlendPixel(image->rawPixel(p.x, p.y), colour, opacity));
        else
            dc.setPixel(p.x, p.y, colour);
        m_filled.push_back(p);
        static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, up, down
        for (const auto& s : kSteps) {
            const int x = p.x + s[0], y = p.y + s[1];
            if (!bounds.contains(x, y)) continue;
            uint8_t& seen = visited[size_t(y) * size_t(width) + size_t(x)];
            if (seen) continue;
            // The neighbour must match the colour the area had before filling, alpha included.
            if (image->rawPixel(x, y) != target || maskBit(x, y) != seedTransparency) continue;
            seen = 1;
            work.push_back({x, y});
        }
    }
    for (const Point& p : m_filled) SetMaskBit(*mask, p.x, p.y, transparent);
    canvas.Checkpoint(true);
    m_bResult = 1;
    return true;
}

}  // namespace gs
