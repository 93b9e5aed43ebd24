// The commands on the images of the current icon file: insert, insert copy, delete, convert,
// restore, nudge, mirror, flip and rotate.
#include <cstring>

#include "document/document_texts.h"
#include "document/image_transforms.h"
#include "document/workspace_document.h"
#include "icon/icon_convert.h"

namespace gs {

Size WorkspaceDocument::selectedSize() const {
    const Size own{m_view.width(), m_view.height()};
    if (!m_selector) return own;
    return m_selector->GetSelectedSize().value_or(own);
}

int WorkspaceDocument::selectedDepth() const { return m_selector ? m_selector->GetSelectedDepth() : m_view.bitCount(); }

void WorkspaceDocument::resetNudge() { m_nudge = Nudge{}; }

bool WorkspaceDocument::appendImage(IconFileEntry& e, int width, int height, int bits) {
    if (width <= 0 || height <= 0) return false;
    if (std::string error; !AddIconImage(*e.icon, uint32_t(width), uint32_t(height), uint32_t(bits), &error)) {
        m_prompts.message(error, "");
        return false;
    }
    if (!e.rebuildImage(e.imageCount() - 1)) {
        RemoveIconImage(*e.icon, uint32_t(e.imageCount() - 1));
        return false;
    }
    return true;
}

void WorkspaceDocument::imageListChanged(int select) {
    rebuildList(select);
    if (m_listener) m_listener->onColourBarFollowImage(select);
    SetModifiedFlag(true);
}

bool WorkspaceDocument::insertImage() {
    resetNudge();
    IconFileEntry* e = currentEntry();
    if (!e) return false;
    const Size size = selectedSize();
    if (!appendImage(*e, size.cx, size.cy, selectedDepth())) {
        message(userText(doctext::kInsertFailed));
        return false;
    }
    const int index = e->imageCount() - 1;
    selectView(index);
    imageListChanged(index);
    return true;
}

bool WorkspaceDocument::insertImageCopy() {
    resetNudge();
    IconFileEntry* e = currentEntry();
    if (!e || !m_view.hasImage()) return false;
    const Size size = selectedSize();
    const int depth = selectedDepth();
    BitmapPtr targetColour = CreateBlankDIBSection(size.cx, size.cy, depth);
    BitmapPtr targetMask = CreateMaskDIBSection(size.cx, size.cy);
    if (!targetColour || !targetMask ||
        !CopyImageWithMask(*m_view.image(), *m_view.mask(), *targetColour, *targetMask, true, backgroundColour()) ||
        !appendImage(*e, size.cx, size.cy, depth)) {
        message(userText(doctext::kInsertFailed));
        return false;
    }
    const int index = e->imageCount() - 1;
    selectView(index);
    if (replaceImageBlock(e->icon->images[size_t(index)], *targetColour, *targetMask)) RefreshImageBitmaps(index);
    imageListChanged(index);
    return true;
}

bool WorkspaceDocument::deleteImage() {
    resetNudge();
    IconFileEntry* e = currentEntry();
    if (!e) return false;
    const int count = e->imageCount();
    if (count < 2) {
        message(userText(doctext::kDeleteLast));
        return false;
    }
    const int selected = m_listSelection;
    if (selected < 0 || selected >= count) {
        message(userText(doctext::kSelectFirst));
        return false;
    }
    if (m_prompts.ask(userText(doctext::kDeleteQuestion), Buttons::OkCancel) != Answer::Ok) return false;
    // The editor may be showing the image that goes.
    m_view.dropImage();
    if (!RemoveIconImage(*e->icon, uint32_t(selected))) {
        message(userText(doctext::kDeleteFailed));
        selectView(e->currentImage);
        return false;
    }
    e->eraseImage(selected);
    const int next = selected < e->imageCount() ? selected : selected - 1;
    selectView(next);
    imageListChanged(next);
    return true;
}

bool WorkspaceDocument::convertImage() {
    resetNudge();
    IconFileEntry* e = currentEntry();
    if (!e) return false;
    if (!m_selector) {
        message(userText(doctext::kConvertFailed));
        return false;
    }
    const int selected = m_listSelection;
    if (selected < 0 || selected >= e->imageCount() || !e->hasImage(selected)) {
        message(userText(doctext::kSelectFirst));
        return false;
    }
    const Size size = selectedSize();
    const int depth = selectedDepth();
    IconImage& image = e->icon->images[size_t(selected)];
    if (uint32_t(size.cx) == image.width && uint32_t(size.cy) == image.height && uint32_t(depth) == image.bitsPerPixel) {
        message(userText(doctext::kSameFormat));
        return false;
    }
    if (m_prompts.ask(userText(doctext::kConvertQuestion), Buttons::OkCancel) != Answer::Ok) return false;
    BitmapPtr targetColour = CreateBlankDIBSection(size.cx, size.cy, depth);
    BitmapPtr targetMask = CreateMaskDIBSection(size.cx, size.cy);
    if (!targetColour || !targetMask ||
        !CopyImageWithMask(*e->colourBitmaps[size_t(selected)], *e->maskBitmaps[size_t(selected)], *targetColour,
                           *targetMask, true, backgroundColour()) ||
        !replaceImageBlock(image, *targetColour, *targetMask)) {
        message(userText(doctext::kConvertFailed));
        return false;
    }
    RefreshImageBitmaps(selected);
    if (m_listener) {
        m_listener->onIconListRefreshRow(selected);
        m_listener->onColourBarFollowImage(selected);
    }
    rebuildList(selected);
    SetModifiedFlag(true);
    return true;
}

bool WorkspaceDocument::restoreImage() {
    resetNudge();
    IconFileEntry* e = currentEntry();
    if (!e || !e->hasImage(m_listSelection)) return false;
    if (m_prompts.ask(userText(doctext::kRestoreQuestion), Buttons::OkCancel) != Answer::Ok) return false;
    RefreshImageBitmaps(m_listSelection);
    return true;
}

bool WorkspaceDocument::nudge(int dx, int dy) {
    Bitmap* colour = m_view.image();
    Bitmap* mask = m_view.mask();
    if (!colour || !mask) return false;
    // The snapshot taken at the first nudge is what every later nudge redraws, so pixels pushed
    // out of the image come back when the content moves back.
    if (!m_nudge.colour || !m_nudge.mask) {
        m_nudge.colour = colour->clone();
        m_nudge.mask = mask->clone();
        m_nudge.dx = 0;
        m_nudge.dy = 0;
    }
    m_nudge.dx += dx;
    m_nudge.dy += dy;
    m_view.ClearImage(false);
    const Bitmap& sc = *m_nudge.colour;
    const Bitmap& sm = *m_nudge.mask;
    const int w = std::min(sc.width(), colour->width());
    const int h = std::min(sc.height(), colour->height());
    for (int y = 0; y < h; ++y) {
        const int ty = y - m_nudge.dy;  // y counts from the top; up is a positive offset
        if (ty < 0 || ty >= colour->height()) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = x + m_nudge.dx;
            if (tx < 0 || tx >= colour->width()) continue;
            colour->setRawPixel(tx, ty, sc.rawPixel(x, y));
            SetMaskBit(*mask, tx, ty, GetMaskBit(sm, x, y) != 0);
        }
    }
    m_view.Checkpoint(true);
    m_view.Refresh();
    return true;
}

bool WorkspaceDocument::transformCurrent(void (*transform)(const Bitmap&, Bitmap&)) {
    resetNudge();
    Bitmap* colour = m_view.image();
    Bitmap* mask = m_view.mask();
    if (!colour || !mask) return false;
    m_view.Checkpoint(false);
    const Bitmap colourCopy = *colour;
    const Bitmap maskCopy = *mask;
    transform(colourCopy, *colour);
    transform(maskCopy, *mask);
    m_view.Checkpoint(true);
    m_view.Refresh();
    return true;
}

bool WorkspaceDocument::mirror() { return transformCurrent(mirrorPixels); }

bool WorkspaceDocument::flip() { return transformCurrent(flipPixels); }

bool WorkspaceDocument::rotate(double angle) {
    resetNudge();
    if (rotationDoesNothing(angle)) return false;
    Bitmap* colour = m_view.image();
    Bitmap* mask = m_view.mask();
    if (!colour || !mask) return false;
    m_view.Checkpoint(false);
    const Bitmap colourCopy = *colour;
    const Bitmap maskCopy = *mask;
    m_view.ClearImage(false);
    rotatePixels(colourCopy, *colour, angle);
    rotatePixels(maskCopy, *mask, angle);
    m_view.Checkpoint(true);
    m_view.Refresh();
    return true;
}

}  // namespace gs
