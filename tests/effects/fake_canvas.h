/*
 * Stands in for the editor canvas behind the effect dialogs and commands. It owns the image and
 * the mask and keeps byte copies of both, taken at construction and at every Checkpoint.
 * RestoreWorkingCopy copies those bytes back, so a test can see what a preview undoes. The colour
 * table has its own saved copy, moved by ReadColorTable and WriteColorTable. Each overridden call
 * appends a fixed string to log, and tests compare that log in order.
 */
#pragma once
// A canvas for the effect commands: an image, its mask and their saved working copies, with a
// log of every call the commands make.
#include <optional>
#include <string>
#include <vector>

#include "effects/effect_canvas.h"
#include "gdi/dib.h"

namespace gs::test {

class FakeCanvas : public EffectCanvas {
public:
    FakeCanvas(BitmapPtr image, BitmapPtr mask) : m_image(std::move(image)), m_mask(std::move(mask)) { save(); }

    Bitmap* canvasImage() override { return m_image.get(); }
    Bitmap* canvasMask() override { return m_mask.get(); }
    std::optional<Rect> selectionRect() const override { return selection; }

    void RestoreWorkingCopy() override {
        log.push_back("restore");
        if (m_image) std::copy(m_imageCopy.begin(), m_imageCopy.end(), m_image->bitsSpan().begin());
        if (m_mask) std::copy(m_maskCopy.begin(), m_maskCopy.end(), m_mask->bitsSpan().begin());
    }
    // Re-saving makes the current pixels the state that the next restore goes back to.
    void Checkpoint(bool markModified) override {
        log.push_back(markModified ? "checkpoint(true)" : "checkpoint(false)");
        save();
        if (markModified) modified = true;
    }
    void ReadColorTable() override {
        log.push_back("readTable");
        if (m_image) m_table = m_image->colorTable();
    }
    void WriteColorTable() override {
        log.push_back("writeTable");
        if (m_image) m_image->colorTable() = m_table;
    }
    void commitImageToDocument() override {
        log.push_back("commit");
        // The document receives a clone, so later previews on the image leave the committed pixels
        // alone.
        if (m_image) document = m_image->clone();
    }
    void refresh() override { log.push_back("refresh"); }

    std::optional<Rect> selection;
    std::vector<std::string> log;
    bool modified = false;
    BitmapPtr document;

private:
    void save() {
        if (m_image) m_imageCopy = CopyBitmapBits(*m_image);
        if (m_mask) m_maskCopy = CopyBitmapBits(*m_mask);
    }
    BitmapPtr m_image;
    BitmapPtr m_mask;
    std::vector<uint8_t> m_imageCopy;
    std::vector<uint8_t> m_maskCopy;
    std::vector<RGBQuad> m_table;
};

}  // namespace gs::test
