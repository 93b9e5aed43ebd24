#pragma once
// The select tool: drags a selection frame, lifts the pixels under it into a floating bitmap
// section (clearing the area unless Ctrl is held), moves it or stretches it by its corners, and
// drops it into the image on a double click. While it is current, undo recording is off; a
// press outside the selection and leaving the tool record what was dropped.
#include <array>

#include "editor/tools/entity_tool.h"

namespace gs {

// How the display draws a selection on the view's window: the outline box (a 1-pixel dotted
// black pen in preview) and four red corner marks, a horizontal and a vertical strip of length L
// and thickness 1 starting at the top-left corner and ending at the bottom-right corner, with
// L = 10, or the smaller of the box's width and height when that is below 11.
struct SelectionFrameGeometry {
    Rect outline;
    std::array<Rect, 4> marks;
};
// pixels: the selection's pixels (right and bottom exclusive), mapped through PixelToWindow.
SelectionFrameGeometry selectionFrameGeometry(const Rect& pixels, const EditorCanvas& canvas);
class SelectTool;
// The frame the display draws for the canvas's current tool: the select tool's frame being
// dragged or its selection; none for another tool or without either.
std::optional<SelectionFrameGeometry> currentSelectionFrame(EditorCanvas& canvas);

class SelectTool : public CPaintTool {
public:
    explicit SelectTool(ToolEnv& env);
    ~SelectTool() override;
    ToolType GetType() const override { return ToolType::Select; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnMouseMove(uint32_t flags, EntityPoint point) override;
    bool OnButtonUp(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t, EntityPoint) override { return false; }
    bool OnDoubleClick(uint32_t flags, EntityPoint point) override;
    // Leaving the tool drops a floating section into the image rather than losing it.
    void Cancel() override;
    bool hasSelection() const override;
    CanvasCursor cursorAt(EntityPoint point) const override;
    void floatBitmap(BitmapPtr colour, BitmapPtr mask, int depth) override;

    void SelectRect(const Point2D& c1, const Point2D& c2);
    void FloatSection(std::unique_ptr<CBmpSection> section);
    void DropSelection();
    void DiscardSelection();
    // The selection as it shows (a floating section where it now stands): copies of the image's
    // colours and mask under it, clipped to the image, the colours black where the mask is set
    // below 32 bits (as a section stamps them); false without a selection on the image.
    bool copySelection(BitmapPtr& colour, BitmapPtr& mask) const;
    // Clears the selection's area to transparent; a floating section goes with it, the selection
    // frame stays. False without a selection.
    bool eraseSelection();

    // The states the tool's m_nState walks through. A press moves to the next one (Idle →
    // Dragging, Selected → Lifted, Floating → Regrabbed), a release settles it (Dragging →
    // Selected, or back to Idle for an empty frame; Lifted and Regrabbed → Floating), and a press
    // outside an existing selection drops it and starts Dragging a new frame. Selecting all and a
    // captured section start at Selected; dropping or discarding the selection returns to Idle.
    enum State : int {
        kIdle = 0,
        kDragging = 1,   // the button is down and a new frame follows the pointer
        kSelected = 2,   // a frame is selected; its pixels are still in the image
        kLifted = 3,     // pressed inside the selection: its pixels were lifted and follow the pointer
        kFloating = 4,   // released: the lifted section floats over the image
        kRegrabbed = 5,  // pressed on the floating section again: it moves or stretches
    };

    // The frame being dragged or the selection, in pixels; none without either.
    std::optional<Rect> frameRect() const;
    Point2D corner1() const { return m_c1; }
    Point2D corner2() const { return m_c2; }

private:
    enum Zone { kMove = 1, kCorner1 = 2, kCorner2 = 3 };
    bool owns() const;
    bool inside(const Point2D& p) const;
    int hitTest(const Point2D& p) const;
    void lift(uint32_t flags);
    // Commits a solid rectangle in the transparent colour over the corners.
    void clearArea(const Point2D& c1, const Point2D& c2);
    void grab(const Point2D& p);
    // Applies the grabbed zone for the pointer; true when the selection moved or changed size.
    bool applyZone(const Point2D& p);
    void setSelection(const Point2D& c1, const Point2D& c2);
    // The selection spanned by two corners, kept as the top-left (smaller x, larger y) and the
    // bottom-right corner so the corner zones work.
    void setNormalizedSelection(const Point2D& a, const Point2D& b);
    // Restores the working copy and stamps the floating section in a mode.
    void stampFloating(int mode);
    Point pixel(const Point2D& p) const;

    ToolEnv& m_env;
    const Bitmap* m_image;
    bool m_dirty = false;  // something was committed since undo last recorded
    Point2D m_c1, m_c2;
    Point2D m_anchor, m_press1, m_press2;
    int m_zone = 0;
};

}  // namespace gs
