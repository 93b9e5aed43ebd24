#include "document/make_preview.h"

#include "document/image_transforms.h"
#include "document/panel_pictures.h"
#include "effects/kernel_filter.h"
#include "gdi/dib.h"

namespace gs {

void CMakePreview::changed() {
    if (m_changed) m_changed();
}

void CMakePreview::fitMask() {
    if (!m_colour) return;
    if (m_mask && m_mask->width() == m_colour->width() && m_mask->height() == m_colour->height()) return;
    m_mask = CreateMaskDIBSection(m_colour->width(), m_colour->height());
}

void CMakePreview::receiveFrame(BitmapPtr colour, bool withMask) {
    if (!colour) return;
    m_colour = std::move(colour);
    if (withMask) m_mask.reset();
    fitMask();  // a piece of another size cannot keep the old mask
    m_edited = false;
    changed();
}

void CMakePreview::replacePreviewColour(BitmapPtr bitmap) {
    if (!bitmap) return;
    m_colour = std::move(bitmap);
    fitMask();
    changed();
}

void CMakePreview::setImage(BitmapPtr colour, BitmapPtr mask) {
    if (!colour) return;
    m_colour = std::move(colour);
    m_mask = mask && mask->bitCount() == 1 ? std::move(mask) : nullptr;
    fitMask();
    m_edited = false;
    changed();
}

void CMakePreview::flip() {
    if (!hasImage()) return;
    BitmapPtr colour = m_colour->clone(), mask = m_mask->clone();
    flipPixels(*m_colour, *colour);
    flipPixels(*m_mask, *mask);
    m_colour = std::move(colour);
    m_mask = std::move(mask);
    m_edited = true;
    changed();
}

void CMakePreview::mirror() {
    if (!hasImage()) return;
    BitmapPtr colour = m_colour->clone(), mask = m_mask->clone();
    mirrorPixels(*m_colour, *colour);
    mirrorPixels(*m_mask, *mask);
    m_colour = std::move(colour);
    m_mask = std::move(mask);
    m_edited = true;
    changed();
}

void CMakePreview::rotate(int degrees) {
    if (!hasImage() || (degrees != 90 && degrees != -90)) return;
    BitmapPtr colour = RotateQuarterPixels(*m_colour, degrees > 0);
    BitmapPtr mask = RotateQuarterPixels(*m_mask, degrees > 0);
    if (!colour || !mask) return;
    m_colour = std::move(colour);
    m_mask = std::move(mask);
    m_edited = true;
    changed();
}

void CMakePreview::armTransparentPick() {
    if (!hasImage()) return;
    m_pickArmed = true;
    m_edited = true;
}

bool CMakePreview::applyFilter(Convolution kind) {
    if (!hasImage()) return false;
    CKernelFilter filter = convolutionFilter(kind);
    filter.includeTransparent = is32Bit() ? 1 : 0;
    if (!ApplyKernelFilter(filter, m_colour.get(), m_mask.get(), nullptr)) return false;
    m_edited = true;
    changed();
    return true;
}

std::unique_ptr<ColorizeDialogState> CMakePreview::colorizeDialog() {
    if (!hasImage()) return nullptr;
    BitmapPtr copy = CopyDIBSection(*m_colour);
    if (!copy) return nullptr;
    m_edited = true;
    return std::make_unique<ColorizeDialogState>(std::move(copy), *this);
}

std::unique_ptr<BrightnessContrastDialogState> CMakePreview::brightnessContrastDialog() {
    if (!hasImage()) return nullptr;
    BitmapPtr copy = CopyDIBSection(*m_colour);
    if (!copy) return nullptr;
    m_edited = true;
    return std::make_unique<BrightnessContrastDialogState>(std::move(copy), *this);
}

Rect CMakePreview::imageRect(Size control) const { return centredRect({width(), height()}, control); }

std::optional<Point> CMakePreview::pixelAt(Point p, Size control) const {
    if (!hasImage()) return std::nullopt;
    const Rect r = imageRect(control);
    if (!r.contains(p.x, p.y) || p.x < 0 || p.y < 0 || p.x >= control.cx || p.y >= control.cy) return std::nullopt;
    return Point{p.x - r.left, p.y - r.top};
}

bool CMakePreview::click(Point p, Size control) {
    if (!m_pickArmed) return false;
    const std::optional<Point> pixel = pixelAt(p, control);
    if (!pixel) return false;
    m_pickArmed = false;
    return pickTransparent(pixel->x, pixel->y);
}

bool CMakePreview::pickTransparent(int x, int y) {
    if (!hasImage() || x < 0 || y < 0 || x >= width() || y >= height()) return false;
    const int w = width(), h = height();
    Bitmap& colour = *m_colour;
    // Every depth compares raw pixel values: on 32 bits that is colour and alpha together, on 24
    // bits the colour; the joined pixels become 0 (black, and alpha 0 on 32 bits). An explicit
    // work list instead of recursion, so a picture of one colour cannot exhaust the stack.
    const uint32_t start = colour.rawPixel(x, y);
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    std::vector<Point> work{{x, y}};
    seen[size_t(y) * size_t(w) + size_t(x)] = 1;
    m_picked.clear();
    while (!work.empty()) {
        const Point q = work.back();
        work.pop_back();
        colour.setRawPixel(q.x, q.y, 0);
        m_picked.push_back(q);
        const Point next[4] = {{q.x - 1, q.y}, {q.x + 1, q.y}, {q.x, q.y - 1}, {q.x, q.y + 1}};
        for (const Point& n : next) {
            if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h) continue;
            uint8_t& s = seen[size_t(n.y) * size_t(w) + size_t(n.x)];
            if (s || colour.rawPixel(n.x, n.y) != start) continue;
            s = 1;
            work.push_back(n);
        }
    }
    for (const Point& q : m_picked) SetMaskBit(*m_mask, q.x, q.y, true);
    changed();
    return true;
}

BitmapPtr CMakePreview::render(Size control) const {
    if (!hasImage()) return nullptr;
    return composeCentred(*m_colour, m_mask.get(), control, kPanelColour);
}

}  // namespace gs
