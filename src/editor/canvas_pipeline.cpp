#include "editor/canvas_pipeline.h"

#include <cstring>

#include "effects/draw_effect.h"
#include "effects/edge_smoother.h"
#include "entities/marks.h"
#include "gdi/blend.h"

namespace gs {

std::optional<Rect> CanvasSelection::pixelRect(int imageHeight) const {
    if (!rect) return std::nullopt;
    return rect->GetPixelBounds(imageHeight);
}

CanvasPipeline::CanvasPipeline(EditorCanvas& canvas, const ColourBarState* colours, const CanvasSelection* selection)
    : m_canvas(canvas), m_colours(colours), m_selection(selection) {}

std::optional<Rect> CanvasPipeline::selectionRect() const {
    return m_selection ? m_selection->pixelRect(m_canvas.height()) : std::nullopt;
}

void CanvasPipeline::drawOnCanvas(CEntity& entity, int mode) {
    // A pixel mark carrying a brush shape is drawn as that shape, once.
    if (auto* pix = dynamic_cast<CPix*>(&entity); pix && pix->GetBrushShape()) {
        drawOnCanvas(*pix->GetBrushShape(), mode);
        return;
    }
    Bitmap* image = m_canvas.image();
    Bitmap* mask = m_canvas.mask();
    if (!image || !mask) return;
    const ColorRef colour = entity.m_crColor;
    const bool transparent = colour == kTransparentColor;
    const int height = imageHeight();

    m_canvas.RestoreWorkingCopy();
    const std::optional<Rect> selection = selectionRect();
    if (selection) m_dc.setClipRegion(Region::fromRect(*selection));

    const int type = entity.GetType();
    const bool fillShape = type == kEntityRectangle || type == kEntityPolygon || type == kEntityCircle ||
                           type == kEntityEllipse;
    bool filled = false;
    // Palette images take no effect fill: they get the plain shape rather than only its mask.
    const bool trueColour = image->bitCount() == 24 || image->bitCount() == 32;
    if (m_colours && m_colours->GetDrawEffect() != kDrawEffectNone && entity.m_nBrushStyle == BS_SOLID &&
        !transparent && fillShape && trueColour) {
        m_dc.selectBitmap(nullptr);
        const bool fore = m_canvas.useForeground();
        const ColorRef first = fore ? m_colours->GetForeColor() : m_colours->GetBackColor();
        const ColorRef second = fore ? m_colours->GetBackColor() : m_colours->GetForeColor();
        filled = fillEntityWithDrawEffect(entity, height, image, mask, selection, m_colours->GetDrawEffect(), first,
                                          second, m_colours->IsSmoothOn());
    }
    if (!filled) drawPasses(entity, mode, m_canvas.Is32BitImage(), colour);

    if (mode == kDrawFinal) {
        if (antiAliasWanted(entity)) {
            m_dc.selectBitmap(nullptr);
            CEdgeSmoother smoother;
            smoother.flag = 0;
            AntiAliasEntityEdge(smoother, image, mask, entity, height);
        }
        m_canvas.Checkpoint(true);
    }
    m_dc.setClipRegion(std::nullopt);
    // The bitmaps belong to the document and may be replaced before the next drawing.
    m_dc.selectBitmap(nullptr);
}

void CanvasPipeline::drawPasses(CEntity& entity, int mode, bool is32, ColorRef colour) {
    const bool transparent = colour == kTransparentColor;
    // Mask: a real colour makes the covered pixels opaque, the transparent colour transparent.
    entity.m_crColor = transparent ? 0xFFFFFF : 0x000000;
    m_dc.selectBitmap(m_canvas.mask());
    entity.Draw(*this, mode);
    entity.m_crColor = colour;

    // Colour: transparent pixels are black in the colour bitmap.
    if (!is32 || transparent) {
        m_dc.selectBitmap(m_canvas.image());
        entity.m_crColor = transparent ? 0x000000 : colour;
        entity.Draw(*this, mode);
        entity.m_crColor = colour;
    }
    if (is32) coveragePass(entity, mode, colour, transparent);
}

void CanvasPipeline::coveragePass(CEntity& entity, int mode, ColorRef colour, bool transparent) {
    Bitmap* coverage = m_canvas.coverage();
    Bitmap* image = m_canvas.image();
    if (!coverage || !image || coverage->width() != image->width() || coverage->height() != image->height() ||
        image->bitCount() != 32)
        return;
    std::memset(coverage->bits(), 0xFF, coverage->bitsSize());
    m_dc.selectBitmap(coverage);
    entity.m_crColor = 0x000000;
    entity.Draw(*this, mode);
    entity.m_crColor = colour;
    m_dc.selectBitmap(image);

    // The drawing context leaves alpha alone on 32-bit bitmaps, so the covered pixels are
    // composited here: the colour over them with the draw opacity, or, for the transparent
    // colour, black with alpha 0.
    const uint8_t opacity = m_colours ? m_colours->GetDrawOpacity() : 255;
    if (!transparent && opacity == 0) return;
    for (int y = 0; y < image->height(); ++y) {
        const uint8_t* cov = coverage->scanLine(y);
        for (int x = 0; x < image->width(); ++x) {
            if (cov[size_t(x) * 4] != 0) continue;
            image->setRawPixel(x, y, transparent ? 0u : BlendPixel(image->rawPixel(x, y), colour, opacity));
        }
    }
}

bool CanvasPipeline::antiAliasWanted(const CEntity& entity) const {
    if (!m_colours || !m_colours->IsAntiAliasOn()) return false;
    // Smoothing an erased outline would make its pixels opaque again.
    if (entity.m_crColor == kTransparentColor) return false;
    switch (entity.GetType()) {
    case kEntityEllipse:
    case kEntityPolygon:
    case kEntityText:
    case kEntityLine:
    case kEntityArc:
    case kEntityPolybezier: return true;
    case kEntityRectangle: {
        // Not the rectangles of the rubber's square stamps nor of the select tool's clearing of a
        // lifted area.
        CPaintTool* tool = m_canvas.tool();
        return !tool || (tool->GetType() != ToolType::Rubber && tool->GetType() != ToolType::Select);
    }
    default: return false;
    }
}

void CanvasEffectAdapter::commitImageToDocument() {
    EditorCanvas& canvas = m_pipeline.canvas();
    const bool recording = canvas.undoRecording();
    canvas.BeginUndoGroup();
    canvas.Checkpoint(true);
    if (recording) canvas.EndUndoGroup(false);
}

}  // namespace gs
