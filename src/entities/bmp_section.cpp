/*
 * Draws a bitmap section: a colour image and a 1-bit mask stretched between two corners. Only the
 * base fields and the corners are serialised. Depths other than 32 stamp through a mask AND and a
 * colour XOR. On a 32-bit canvas a later pass sets full alpha on the covered pixels. Depth 32
 * alpha-blends the image, through a 24-bit scratch block when the canvas has fewer bits. Both
 * paths AND the mask into the canvas mask first, and a final-mode draw records a checkpoint.
 */
#include "entities/bmp_section.h"

#include <algorithm>
#include <cstdlib>

#include "gdi/composite.h"
#include "gdi/blit.h"
#include "gdi/dib.h"

namespace gs {

CBmpSection::CBmpSection() { m_nType = kEntityBmpSection; }

CBmpSection::CBmpSection(const Point2D& c1, const Point2D& c2, BitmapPtr image, BitmapPtr mask, int depth)
    : CBmpSection() {
    m_corner1 = c1;
    m_corner2 = c2;
    m_image = std::move(image);
    m_mask = std::move(mask);
    m_nDepth = depth;
    // Without an image, width and height stay 0 and Draw stamps nothing.
    if (m_image) {
        m_nWidth = m_image->width();
        m_nHeight = m_image->height();
    }
}

// No bitmaps are written, so a loaded section has none and draws nothing until they are supplied.
void CBmpSection::Serialize(ByteWriter& out) const {
    CEntity::Serialize(out);
    m_corner1.Serialize(out);
    m_corner2.Serialize(out);
}

bool CBmpSection::Serialize(ByteReader& in) {
    // The reads short-circuit, so a failure leaves the fields read before it already changed.
    return CEntity::Serialize(in) && m_corner1.Serialize(in) && m_corner2.Serialize(in);
}

std::unique_ptr<CEntity> CBmpSection::Clone() const {
    // The bitmaps are copied, not shared; a missing bitmap stays missing.
    return std::make_unique<CBmpSection>(m_corner1, m_corner2, m_image ? CopyDIBSection(*m_image) : nullptr,
                                         m_mask ? CopyDIBSection(*m_mask) : nullptr, m_nDepth);
}

void CBmpSection::Reset() {
    ResetBase();
    m_nType = kEntityBmpSection;
    m_corner1 = m_corner2 = {};
    // Depth returns to 8, the mask-and-XOR path.
    m_nDepth = 8;
    m_image.reset();
    m_mask.reset();
    m_nWidth = m_nHeight = 0;
}

void CBmpSection::DrawOnCanvas(DrawTarget& target, int mode) { Draw(target, mode); }

void CBmpSection::GetBounds(RectD& b) const {
    b = {std::min(m_corner1.x, m_corner2.x), std::min(m_corner1.y, m_corner2.y), std::max(m_corner1.x, m_corner2.x),
         std::max(m_corner1.y, m_corner2.y)};
}

void CBmpSection::Draw(DrawTarget& target, int mode) {
    Bitmap* canvas = target.canvasImage();
    Bitmap* canvasMask = target.canvasMask();
    if (!m_image || !m_mask || !canvas || !canvasMask || m_nWidth <= 0 || m_nHeight <= 0) return;
    const int H = target.imageHeight();
    // The corners are flipped through the image height to pixel rows.
    const Point p1 = EntityToPixel(m_corner1, H), p2 = EntityToPixel(m_corner2, H);
    const int x = std::min(p1.x, p2.x), y = std::min(p1.y, p2.y);
    // The span includes both corner pixels, so x corners at 10 and 19 give w = 10.
    const int64_t w64 = int64_t(std::abs(int64_t(p2.x) - p1.x)) + 1, h64 = int64_t(std::abs(int64_t(p2.y) - p1.y)) + 1;
    // A section stretched far beyond any picture is a corrupt placement; nothing to stamp.
    if (w64 > (1 << 16) || h64 > (1 << 16)) return;
    const int w = int(w64), h = int(h64);

    if (m_nDepth != 32) {
        // AND the mask into both, XOR the colours in: old pixels stay where the section is
        // transparent (its colour bitmap is black there), the section's pixels replace the rest.
        StretchBlt(*canvasMask, x, y, w, h, *m_mask, 0, 0, m_nWidth, m_nHeight, Rop::SrcAnd, StretchMode::ColorOnColor);
        // The mask goes into the colour image as well as the canvas mask, clearing the opaque area
        // before the XOR.
        StretchBlt(*canvas, x, y, w, h, *m_mask, 0, 0, m_nWidth, m_nHeight, Rop::SrcAnd, StretchMode::ColorOnColor);
        StretchBlt(*canvas, x, y, w, h, *m_image, 0, 0, m_nWidth, m_nHeight, Rop::SrcInvert, StretchMode::ColorOnColor);
        // The raster operations decide only the colour; here every pixel the mask marks opaque
        // (bit 0) is set to full alpha.
        if (canvas->bitCount() == 32) {
            BitmapPtr scaled;
            const Bitmap* mask = m_mask.get();
            // GetMaskBit is read per target pixel, so the mask must first be stretched to the w by
            // h size on screen.
            if (mask->width() != w || mask->height() != h) {
                scaled = CreateMaskDIBSection(w, h);
                if (scaled) {
                    StretchBlt(*scaled, 0, 0, w, h, *m_mask, 0, 0, m_nWidth, m_nHeight, Rop::SrcCopy,
                               StretchMode::ColorOnColor);
                }
                // If the scaled mask cannot be made, mask is null and the alpha pass is skipped.
                mask = scaled.get();
            }
            if (mask) {
                // The walk is clipped to the canvas, so tx - x and ty - y stay within 0..w-1 and
                // 0..h-1.
                const Rect area = Rect{x, y, x + w, y + h}.intersected({0, 0, canvas->width(), canvas->height()});
                for (int ty = area.top; ty < area.bottom; ++ty)
                    for (int tx = area.left; tx < area.right; ++tx)
                        if (GetMaskBit(*mask, tx - x, ty - y) == 0)
                            canvas->setRawPixel(tx, ty, canvas->rawPixel(tx, ty) | 0xFF000000u);
            }
        }
    } else {
        StretchBlt(*canvasMask, x, y, w, h, *m_mask, 0, 0, m_nWidth, m_nHeight, Rop::SrcAnd, StretchMode::ColorOnColor);
        if (canvas->bitCount() >= 24) {
            AlphaBlend(*canvas, x, y, w, h, *m_image, 0, 0, m_nWidth, m_nHeight, 255);
        } else {
            // Blending needs true colour: blend onto a true-colour copy of the covered block and
            // put it back through the canvas's colour table.
            BitmapPtr block = Bitmap::create(w, h, 24);
            if (block) {
                // The covered canvas block is copied in, blended, and copied back to the same
                // place.
                BitBlt(*block, 0, 0, w, h, *canvas, x, y);
                AlphaBlend(*block, 0, 0, w, h, *m_image, 0, 0, m_nWidth, m_nHeight, 255);
                BitBlt(*canvas, x, y, w, h, *block, 0, 0);
            }
        }
    }
    // Only the final mode records a checkpoint, marked as a change.
    if (mode == kDrawFinal) target.checkpoint(true);
}

}  // namespace gs
