/*
 * Implements the select tool's state machine over the CanvasSelection shared through ToolEnv. A
 * press raises m_nState, moves feed either the live frame or applyZone, and a release settles the
 * state. m_c1 and m_c2 mirror the selection rectangle, while the floating CBmpSection holds the
 * lifted pixels. After every change the section is restamped as a preview over a restored working
 * copy, and in final mode when it is dropped. The constructor opens an undo group that a press
 * outside the selection and the destructor close, recording only when m_dirty is set.
 */
#include "editor/tools/select_tool.h"

#include <algorithm>
#include <cmath>

#include "editor/tools/shape_tools.h"
#include "gdi/blit.h"
#include "gdi/dib.h"

namespace gs {

// Both corners go through PixelToWindow, so the marks are sized in window pixels: a box 40 wide
// and 7 high gets marks of length 7, and one 40 by 40 gets marks of length 10.
SelectionFrameGeometry selectionFrameGeometry(const Rect& pixels, const EditorCanvas& canvas) {
    const Rect box = pixels.normalized();
    const Point tl = canvas.PixelToWindow({box.left, box.top}, true);
    const Point br = canvas.PixelToWindow({box.right, box.bottom}, true);
    SelectionFrameGeometry g;
    g.outline = {tl.x, tl.y, br.x, br.y};
    const int w = br.x - tl.x, h = br.y - tl.y;
    const int length = std::min(w, h) < 11 ? std::min(w, h) : 10;
    g.marks = {Rect{tl.x, tl.y, tl.x + length, tl.y + 1}, Rect{tl.x, tl.y, tl.x + 1, tl.y + length},
               Rect{br.x - length, br.y - 1, br.x, br.y}, Rect{br.x - 1, br.y - length, br.x, br.y}};
    return g;
}

std::optional<SelectionFrameGeometry> currentSelectionFrame(EditorCanvas& canvas) {
    // Only a select tool yields a frame; any other current tool gives none.
    auto* select = dynamic_cast<SelectTool*>(canvas.tool());
    if (!select) return std::nullopt;
    const std::optional<Rect> frame = select->frameRect();
    if (!frame) return std::nullopt;
    return selectionFrameGeometry(*frame, canvas);
}

// m_image remembers which image this tool started on, so the destructor can tell whether the image
// changed since.
SelectTool::SelectTool(ToolEnv& env) : m_env(env), m_image(env.canvas().image()) {
    CanvasSelection& sel = m_env.selection();
    // A section left floating by an earlier select tool (set aside by a straw) goes into the
    // image rather than being lost.
    if (sel.floating) {
        m_env.canvas().RestoreWorkingCopy();
        sel.floating->DrawOnCanvas(m_env.pipeline(), kDrawFinal);
    }
    // The selection starts empty and is claimed by this tool; owns() compares against this owner.
    sel.clear();
    sel.owner = this;
    // The group stays open while the tool works; OnButtonDown and the destructor close it.
    m_env.canvas().BeginUndoGroup();
}

SelectTool::~SelectTool() {
    // A tool that no longer owns the selection leaves both the selection and the undo group
    // untouched.
    if (!owns()) return;
    CanvasSelection& sel = m_env.selection();
    sel.clear();
    sel.owner = nullptr;
    // What was dropped into this image is recorded; another image's history is left alone.
    m_env.canvas().EndUndoGroup(m_dirty && m_env.canvas().image() == m_image);
}

bool SelectTool::owns() const { return m_env.selection().owner == this; }

bool SelectTool::hasSelection() const { return owns() && m_env.selection().exists(); }

CanvasCursor SelectTool::cursorAt(EntityPoint point) const {
    if (!hasSelection()) return CanvasCursor::Normal;
    const int zone = hitTest(Point2D{point.x, point.y});
    return zone == kCorner1 || zone == kCorner2 ? CanvasCursor::Corner : CanvasCursor::Normal;
}

Point SelectTool::pixel(const Point2D& p) const { return EntityToPixel(p, m_env.imageHeight()); }

bool SelectTool::inside(const Point2D& p) const {
    const std::optional<Rect> r = m_env.selection().pixelRect(m_env.imageHeight());
    const Point px = pixel(p);
    return r && r->contains(px.x, px.y);
}

// A corner zone needs the pointer on that corner's exact pixel; every other point, inside the
// selection or not, is a move.
int SelectTool::hitTest(const Point2D& p) const {
    const Point px = pixel(p);
    if (px == pixel(m_c1)) return kCorner1;
    if (px == pixel(m_c2)) return kCorner2;
    return kMove;
}

std::optional<Rect> SelectTool::frameRect() const {
    // While dragging, m_c1 and m_c2 are the live, unnormalised frame, so it shows before any
    // selection exists.
    if (m_nState == kDragging || m_env.selection().exists()) return pixelBox(m_c1, m_c2, m_env.imageHeight());
    return std::nullopt;
}

void SelectTool::setSelection(const Point2D& c1, const Point2D& c2) {
    m_c1 = c1;
    m_c2 = c2;
    // m_c1 and m_c2 mirror the shared rectangle, which is replaced here.
    m_env.selection().rect = std::make_unique<CRectangle>(c1, c2);
}

void SelectTool::setNormalizedSelection(const Point2D& a, const Point2D& b) {
    // For example, a = (5, 2) and b = (1, 8) give corner 1 = (1, 8) and corner 2 = (5, 2).
    setSelection({std::min(a.x, b.x), std::max(a.y, b.y)}, {std::max(a.x, b.x), std::min(a.y, b.y)});
}

void SelectTool::stampFloating(int mode) {
    CBmpSection* section = m_env.selection().floating.get();
    if (!section) return;
    // Every stamp starts from the working copy, so a moved section leaves no trail.
    m_env.canvas().RestoreWorkingCopy();
    section->DrawOnCanvas(m_env.pipeline(), mode);
    // Only a final stamp marks the image as changed for undo; a preview is wiped by the next
    // restore.
    if (mode == kDrawFinal) m_dirty = true;
}

void SelectTool::lift(uint32_t flags) {
    EditorCanvas& canvas = m_env.canvas();
    Bitmap* image = canvas.image();
    Bitmap* mask = canvas.mask();
    const std::optional<Rect> sel = m_env.selection().pixelRect(m_env.imageHeight());
    if (!image || !mask || !sel) return;
    // Only the part of the selection on the image is lifted; an empty overlap lifts nothing and
    // leaves the selection as it was.
    const Rect r = sel->intersected({0, 0, image->width(), image->height()});
    if (r.isEmpty()) return;
    BitmapPtr piece = Bitmap::create(r.width(), r.height(), image->bitCount());
    BitmapPtr pieceMask = CreateMaskDIBSection(r.width(), r.height());
    if (!piece || !pieceMask) return;
    // The piece takes the image's palette so its raw pixel values keep their colours below 32
    // bits.
    piece->colorTable() = image->colorTable();
    BitBlt(*piece, 0, 0, r.width(), r.height(), *image, r.left, r.top);
    BitBlt(*pieceMask, 0, 0, r.width(), r.height(), *mask, r.left, r.top);
    const bool is32 = image->bitCount() == 32;
    // An opaque section is stamped by AND with its mask and XOR with its colours: its colour
    // bitmap must hold 0 wherever it is transparent.
    if (!is32) {
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (GetMaskBit(*pieceMask, x, y)) piece->setRawPixel(x, y, 0);
    }
    // The section covers the part of the selection inside the image.
    const Point2D c1 = PixelToEntity({r.left, r.top}, m_env.imageHeight());
    // Right and bottom are exclusive, hence the minus one: r = {10, 20, 14, 25} gives the corner
    // pixels (10, 20) and (13, 24).
    const Point2D c2 = PixelToEntity({r.right - 1, r.bottom - 1}, m_env.imageHeight());
    setSelection(c1, c2);
    // The floating section takes ownership of both bitmaps; the selection has already shrunk to
    // the clipped area.
    m_env.selection().floating =
        std::make_unique<CBmpSection>(c1, c2, std::move(piece), std::move(pieceMask), is32 ? 32 : 8);
    // With Ctrl held, the original pixels stay, so the lift copies rather than cuts.
    if (!(flags & mouse_flags::kControl)) clearArea(c1, c2);
    stampFloating(kDrawPreview);
}

void SelectTool::clearArea(const Point2D& c1, const Point2D& c2) {
    ColourBarState& colours = m_env.colours();
    // The colour bar's brush style is forced to solid for this draw and put back afterwards, so
    // the user's setting survives.
    const int oldStyle = colours.brushStyle();
    colours.setBrushStyle(BS_SOLID);
    CRectangle clear(c1, c2);
    clear.m_crColor = kTransparentColor;
    clear.m_nBrushStyle = BS_SOLID;
    clear.m_nPenStyle = PS_SOLID;
    clear.m_nPenWidth = 1;
    m_env.draw(clear, kDrawFinal);
    colours.setBrushStyle(oldStyle);
    m_dirty = true;
}

bool SelectTool::copySelection(BitmapPtr& colour, BitmapPtr& mask) const {
    const EditorCanvas& canvas = m_env.canvas();
    const Bitmap* image = canvas.image();
    const Bitmap* imageMask = canvas.mask();
    // Only the owning tool's selection is copied, read from the shared rectangle, which applyZone
    // keeps at a floating section's current place.
    const std::optional<Rect> sel = hasSelection() ? m_env.selection().pixelRect(m_env.imageHeight()) : std::nullopt;
    if (!image || !imageMask || !sel) return false;
    const Rect r = sel->intersected({0, 0, image->width(), image->height()});
    if (r.isEmpty()) return false;
    colour = Bitmap::create(r.width(), r.height(), image->bitCount());
    mask = CreateMaskDIBSection(r.width(), r.height());
    if (!colour || !mask) return false;
    colour->colorTable() = image->colorTable();
    BitBlt(*colour, 0, 0, r.width(), r.height(), *image, r.left, r.top);
    BitBlt(*mask, 0, 0, r.width(), r.height(), *imageMask, r.left, r.top);
    // The same zeroing as in lift, so a copy matches what a stamped section shows.
    if (image->bitCount() != 32) {
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (GetMaskBit(*mask, x, y)) colour->setRawPixel(x, y, 0);
    }
    return true;
}

bool SelectTool::eraseSelection() {
    if (!hasSelection()) return false;
    CanvasSelection& sel = m_env.selection();
    if (sel.floating) {
        // The floating piece is what is selected: it goes, and the area under it is cleared.
        m_env.canvas().RestoreWorkingCopy();
        sel.floating.reset();
        // Back to Selected, so the next press inside lifts whatever now lies under the frame.
        m_nState = kSelected;
    }
    // m_c1 and m_c2 hold where a floating section stands now, so that is the area cleared.
    clearArea(m_c1, m_c2);
    m_env.canvas().Refresh();
    return true;
}

void SelectTool::grab(const Point2D& p) {
    // The corners at the press are the base for every move, so each move applies the whole offset
    // from the anchor instead of adding up steps.
    m_anchor = p;
    m_press1 = m_c1;
    m_press2 = m_c2;
    // The zone is fixed at the press and kept until the release.
    m_zone = hitTest(p);
}

bool SelectTool::applyZone(const Point2D& p) {
    Point2D c1 = m_c1, c2 = m_c2;
    switch (m_zone) {
    // Each corner stays at least one unit beyond the other: with c2 = (20, 5), dragging corner 1
    // to (25, 3) gives c1 = (19, 6).
    case kCorner1: c1 = {std::min(p.x, c2.x - 1), std::max(p.y, c2.y + 1)}; break;
    case kCorner2: c2 = {std::max(p.x, c1.x + 1), std::min(p.y, c1.y - 1)}; break;
    default: {
        // The offset is truncated toward zero to whole units: anchor (10, 10) and pointer (13.7,
        // 8.2) move both corners by (3, -1).
        const Point2D d{std::trunc(p.x - m_anchor.x), std::trunc(p.y - m_anchor.y)};
        c1 = m_press1 + d;
        c2 = m_press2 + d;
        break;
    }
    }
    // Compared with the corners before this move, not with those at the press.
    const bool changed = !(c1 == m_c1 && c2 == m_c2);
    setSelection(c1, c2);
    // A floating section follows the frame and is restamped as a preview at its new place.
    if (CBmpSection* section = m_env.selection().floating.get()) {
        section->SetCorner1(c1);
        section->SetCorner2(c2);
        stampFloating(kDrawPreview);
    }
    m_env.canvas().Refresh();
    return changed;
}

bool SelectTool::OnButtonDown(uint32_t flags, EntityPoint point) {
    const Point2D p{point.x, point.y};
    CanvasSelection& sel = m_env.selection();
    // A press moves to the next state (see State); Dragging and Lifted are only left this way
    // when a press comes without a release.
    ++m_nState;
    if (sel.exists()) {
        // A press outside commits any floating section, records the undo group if something was
        // committed, opens a fresh group and starts a new frame here.
        if (!inside(p)) {
            if (sel.floating) {
                stampFloating(kDrawFinal);
                sel.floating.reset();
            }
            if (m_dirty) {
                m_env.canvas().EndUndoGroup(true);
                m_env.canvas().BeginUndoGroup();
                m_dirty = false;
            }
            sel.rect.reset();
            m_env.canvas().Refresh();
            m_nState = kDragging;
        } else if (m_nState < kSelected) {
            // A press inside a selection while Idle, as after a Cancel that left the frame, counts
            // as lifting it.
            m_nState = kLifted;
        }
    }
    if (m_nState == kDragging) {
        // A new frame starts at the press with zero size.
        m_c1 = m_c2 = p;
    } else if (m_nState == kLifted) {
        // A section already floating (a capture) is moved as it is.
        if (!sel.floating) lift(flags);
        // grab runs after lift, so the corners it saves are the clipped ones that lift set.
        grab(p);
    } else if (m_nState == kRegrabbed) {
        grab(p);
    }
    return false;
}

bool SelectTool::OnMouseMove(uint32_t flags, EntityPoint point) {
    const Point2D p{point.x, point.y};
    if (m_nState == kDragging) {
        // The frame is constrained as a rectangle, so Shift makes it square.
        const Point2D c2 = ShapeTool::constrain(ShapeKind::Rectangle, m_c1, p, flags);
        // Refreshes only when the corner reaches a new pixel, so sub-pixel moves cause no redraw.
        const bool moved = pixel(c2) != pixel(m_c2);
        m_c2 = c2;
        if (moved) m_env.canvas().Refresh();
        return false;
    }
    if ((m_nState == kLifted || m_nState == kRegrabbed) && m_env.selection().exists()) return applyZone(p);
    return false;
}

bool SelectTool::OnButtonUp(uint32_t flags, EntityPoint point) {
    const Point2D p{point.x, point.y};
    if (m_nState == kDragging) {
        m_c2 = ShapeTool::constrain(ShapeKind::Rectangle, m_c1, p, flags);
        // A click that ends on its start pixel selects nothing and returns to Idle.
        if (pixel(m_c1) == pixel(m_c2)) {
            m_nState = kIdle;
            m_env.canvas().Refresh();
            return false;
        }
        // The frame is normalised only now; while dragging, m_c1 stays the press point.
        setNormalizedSelection(m_c1, m_c2);
        m_nState = kSelected;
        m_env.canvas().Refresh();
        return false;
    }
    // Lifted through Regrabbed, Floating included, all settle to Floating here.
    if (m_nState >= kLifted && m_nState <= kRegrabbed && m_env.selection().exists()) {
        // Both this last move and the distance from the press corners count, so a drag that comes
        // back to its exact start reports no change.
        const bool changed = applyZone(p) || !(m_c1 == m_press1 && m_c2 == m_press2);
        m_nState = kFloating;
        // Zone 0 is none of the Zone values, so no zone is held between presses.
        m_zone = 0;
        // m_bResult flags a completed edit, as the shape tools set it when they commit.
        if (changed) m_bResult = 1;
        return changed;
    }
    return false;
}

bool SelectTool::OnDoubleClick(uint32_t, EntityPoint) {
    // True only when a floating section was dropped into the image.
    const bool had = m_env.selection().floating != nullptr;
    DropSelection();
    return had;
}

void SelectTool::Cancel() {
    // Only the owner drops a floating section; a plain frame survives Cancel, and a later press
    // inside it lifts it.
    if (owns() && m_env.selection().floating) DropSelection();
    m_nState = kIdle;
}

void SelectTool::DropSelection() {
    CanvasSelection& sel = m_env.selection();
    if (sel.floating) {
        // The final stamp commits the section and sets m_dirty, so the undo record includes it.
        stampFloating(kDrawFinal);
        sel.floating.reset();
    }
    sel.rect.reset();
    m_nState = kIdle;
    m_env.canvas().Refresh();
}

void SelectTool::DiscardSelection() {
    CanvasSelection& sel = m_env.selection();
    // Restoring the working copy wipes the section's preview, so nothing is committed.
    if (sel.floating) m_env.canvas().RestoreWorkingCopy();
    sel.clear();
    // After clearing, this tool claims the selection again.
    sel.owner = this;
    m_nState = kIdle;
    m_env.canvas().Refresh();
}

void SelectTool::SelectRect(const Point2D& c1, const Point2D& c2) {
    // Any floating section is discarded, not dropped; the Selected state means the next press
    // inside lifts the area.
    DiscardSelection();
    setNormalizedSelection(c1, c2);
    m_nState = kSelected;
    m_env.canvas().Refresh();
}

void SelectTool::FloatSection(std::unique_ptr<CBmpSection> section) {
    if (!section) return;
    DiscardSelection();
    // The section's corners are replaced by the normalised ones, so the section and the selection
    // agree for applyZone and the corner zones.
    setNormalizedSelection(section->GetCorner1(), section->GetCorner2());
    section->SetCorner1(m_c1);
    section->SetCorner2(m_c2);
    m_env.selection().floating = std::move(section);
    stampFloating(kDrawPreview);
    // Selected with a section already floating: the next press inside moves it as it is instead of
    // lifting.
    m_nState = kSelected;
    m_env.canvas().Refresh();
}

void SelectTool::floatBitmap(BitmapPtr colour, BitmapPtr mask, int depth) {
    if (!colour || !mask) return;
    const double w = colour->width(), h = colour->height();
    // A bitmap w by h spans corners (0, 0) and (w - 1, h - 1), for example (31, 31) for 32 by 32;
    // FloatSection then normalises them.
    FloatSection(std::make_unique<CBmpSection>(Point2D{0, 0}, Point2D{w - 1, h - 1}, std::move(colour),
                                               std::move(mask), depth));
}

}  // namespace gs
