#pragma once
// Drawing entities into the edited image: the canvas's memory context and the pipeline every
// entity goes through (mask pass, colour pass, opacity on 32-bit images, fill effects,
// anti-aliasing, and the checkpoint of a final drawing). Also the canvas seen by the effect
// commands.
#include <memory>
#include <optional>

#include "editor/colour_bar_state.h"
#include "editor/editor_canvas.h"
#include "effects/effect_canvas.h"
#include "entities/bmp_section.h"
#include "entities/shapes.h"
#include "gdi/dc.h"

namespace gs {

// The selection the select tool keeps: a rectangle, and the piece of picture floating in it
// once it has been lifted, pasted or captured. One per canvas.
struct CanvasSelection {
    std::unique_ptr<CRectangle> rect;
    std::unique_ptr<CBmpSection> floating;
    // The select tool that holds them (a suspended tool must not clear a newer tool's selection).
    const void* owner = nullptr;

    bool exists() const { return rect != nullptr; }
    // The selection's pixels (right and bottom exclusive) in an image of this height.
    std::optional<Rect> pixelRect(int imageHeight) const;
    void clear() {
        floating.reset();
        rect.reset();
    }
};

class CanvasPipeline : public DrawTarget {
public:
    // The colour bar may be none: then colours are drawn fully opaque and without effects.
    CanvasPipeline(EditorCanvas& canvas, const ColourBarState* colours, const CanvasSelection* selection);

    DrawingContext& context() override { return m_dc; }
    int imageHeight() const override { return m_canvas.height(); }
    Bitmap* canvasImage() override { return m_canvas.image(); }
    Bitmap* canvasMask() override { return m_canvas.mask(); }
    void checkpoint(bool markModified) override { m_canvas.Checkpoint(markModified); }
    // Draws the entity into the edited image and mask, starting from the working copy; mode 0
    // commits it (checkpoint), other modes preview it.
    void drawOnCanvas(CEntity& entity, int mode) override;

    // Convenience: the entity's own DrawOnCanvas against this target.
    void draw(CEntity& entity, int mode) { entity.DrawOnCanvas(*this, mode); }

    EditorCanvas& canvas() { return m_canvas; }
    const ColourBarState* colours() const { return m_colours; }
    std::optional<Rect> selectionRect() const;

private:
    void drawPasses(CEntity& entity, int mode, bool is32, ColorRef colour);
    void coveragePass(CEntity& entity, int mode, ColorRef colour, bool transparent);
    bool antiAliasWanted(const CEntity& entity) const;

    EditorCanvas& m_canvas;
    const ColourBarState* m_colours;
    const CanvasSelection* m_selection;
    DrawingContext m_dc;
};

// The edited image as the filters and the crystal effect see it.
class CanvasEffectAdapter : public EffectCanvas {
public:
    explicit CanvasEffectAdapter(CanvasPipeline& pipeline) : m_pipeline(pipeline) {}
    Bitmap* canvasImage() override { return m_pipeline.canvas().image(); }
    Bitmap* canvasMask() override { return m_pipeline.canvas().mask(); }
    std::optional<Rect> selectionRect() const override { return m_pipeline.selectionRect(); }
    void RestoreWorkingCopy() override { m_pipeline.canvas().RestoreWorkingCopy(); }
    void Checkpoint(bool markModified) override { m_pipeline.canvas().Checkpoint(markModified); }
    void ReadColorTable() override { m_pipeline.canvas().ReadColorTable(); }
    void WriteColorTable() override { m_pipeline.canvas().WriteColorTable(); }
    // The canvas edits the document's own bitmaps: committing is taking a fresh working copy (so
    // the next drawing keeps the change) and marking the file modified, without an undo step of
    // its own.
    void commitImageToDocument() override;
    void refresh() override { m_pipeline.canvas().Refresh(); }

private:
    CanvasPipeline& m_pipeline;
};

}  // namespace gs
