#include "editor/editor_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gs {

EditorCanvas::EditorCanvas() = default;

EditorCanvas::~EditorCanvas() {
    if (m_pTool) m_pTool->Cancel();
}

// --- The edited image --------------------------------------------------------------------------

void EditorCanvas::selectImage(int index) {
    const bool hadTool = m_pTool != nullptr;
    leaveImage();
    m_nImage = index;
    std::optional<ImageSlot> slot = m_host ? m_host->imageSlot(index) : std::nullopt;
    if (slot) {
        m_hImage = slot->colour;
        m_hMask = slot->mask;
        m_pImageUndo = slot->colourUndo;
        m_pMaskUndo = slot->maskUndo;
        m_hPalette = slot->palette;
        m_nWidth = slot->width;
        m_nHeight = slot->height;
        m_nBitCount = slot->bitCount;
    } else {
        m_hImage = nullptr;
        m_hMask = nullptr;
        m_pImageUndo = nullptr;
        m_pMaskUndo = nullptr;
        m_hPalette = nullptr;
    }
    m_hCoverage = (m_nWidth > 0 && m_nHeight > 0) ? Bitmap::create(m_nWidth, m_nHeight, 32) : nullptr;
    readWorkingCopies();
    if (m_listener) m_listener->onIconPanelInvalidate();
    // A fresh tool of the same kind for the new image.
    if (hadTool) selectTool(m_nRequestedTool);
    if (m_host) m_host->currentImageChanged(index);
}

void EditorCanvas::leaveImage() {
    // What the tools hold belongs to the image being left: a floating section is dropped into
    // that image now, whether its select tool is current or set aside while a straw picks, so it
    // can never be stamped into the next image. An image already dropped (its file changed under
    // it) takes nothing: the tools only go.
    if (m_hImage) {
        if (m_pTool) m_pTool->Cancel();
        if (m_pSuspendedTool) m_pSuspendedTool->Cancel();
    }
    m_pTool.reset();
    m_pSuspendedTool.reset();
}

void EditorCanvas::dropImage() {
    m_hImage = nullptr;
    m_hMask = nullptr;
    m_pImageUndo = nullptr;
    m_pMaskUndo = nullptr;
    m_hPalette = nullptr;
    m_pImageCopy.clear();
    m_pMaskCopy.clear();
    m_nImage = -1;
}

void EditorCanvas::readWorkingCopies() {
    m_pImageCopy.clear();
    m_pMaskCopy.clear();
    if (m_hImage) m_pImageCopy.assign(m_hImage->bits(), m_hImage->bits() + m_hImage->bitsSize());
    if (m_hMask) m_pMaskCopy.assign(m_hMask->bits(), m_hMask->bits() + m_hMask->bitsSize());
}

void EditorCanvas::RestoreWorkingCopy() {
    if (m_hImage && !m_pImageCopy.empty())
        std::memcpy(m_hImage->bits(), m_pImageCopy.data(), std::min(m_pImageCopy.size(), m_hImage->bitsSize()));
    if (m_hMask && !m_pMaskCopy.empty())
        std::memcpy(m_hMask->bits(), m_pMaskCopy.data(), std::min(m_pMaskCopy.size(), m_hMask->bitsSize()));
}

void EditorCanvas::Checkpoint(bool markModified) {
    readWorkingCopies();
    if (m_undoRecording) {
        if (m_pImageUndo && m_hImage) m_pImageUndo->Push(std::span<const uint8_t>(m_pImageCopy));
        if (m_pMaskUndo && m_hMask) m_pMaskUndo->Push(std::span<const uint8_t>(m_pMaskCopy));
    }
    if (markModified && m_host && m_hImage) m_host->imageBitsChanged(true);
}

void EditorCanvas::ClearImage(bool checkpoint) {
    if (m_hImage) std::memset(m_hImage->bits(), 0, m_hImage->bitsSize());
    if (m_hMask) std::memset(m_hMask->bits(), 0xFF, m_hMask->bitsSize());
    if (checkpoint) Checkpoint(true);
}

void EditorCanvas::EndUndoGroup(bool checkpoint) {
    m_undoRecording = true;
    if (checkpoint) Checkpoint(true);
}

void EditorCanvas::ReadColorTable() {
    m_nColors = 0;
    if (!m_hImage) return;
    const auto& table = m_hImage->colorTable();
    m_nColors = uint32_t(std::min<size_t>(table.size(), m_colorTable.size()));
    std::copy_n(table.begin(), m_nColors, m_colorTable.begin());
}

void EditorCanvas::WriteColorTable() {
    if (!m_hImage) return;
    auto& table = m_hImage->colorTable();
    const size_t n = std::min<size_t>(m_nColors, table.size());
    if (n == 0) return;
    if (!std::equal(m_colorTable.begin(), m_colorTable.begin() + n, table.begin())) {
        std::copy_n(m_colorTable.begin(), n, table.begin());
        if (m_host) m_host->imageBitsChanged(false);
    }
}

// --- Undo and redo -----------------------------------------------------------------------------

bool EditorCanvas::canUndo() const { return m_pImageUndo && m_pImageUndo->CanUndo(); }

bool EditorCanvas::canRedo() const { return m_pImageUndo && m_pImageUndo->CanRedo(); }

void EditorCanvas::undo() { stepHistories(true); }

void EditorCanvas::redo() { stepHistories(false); }

void EditorCanvas::stepHistories(bool back) {
    if (!m_pImageUndo || !m_pMaskUndo) return;
    if (back) {
        m_pImageUndo->Undo();
        m_pMaskUndo->Undo();
    } else {
        m_pImageUndo->Redo();
        m_pMaskUndo->Redo();
    }
    // A state is copied only up to the working copy's size: a state never holds more than the
    // bitmap it came from, and a short one must not be read past its end.
    bool changed = false;
    auto take = [&changed](const CHBitmapUndoList::State* state, std::vector<uint8_t>& copy) {
        if (!state) return;
        const size_t n = std::min(state->size(), copy.size());
        if (!std::equal(state->begin(), state->begin() + n, copy.begin())) changed = true;
        std::copy_n(state->begin(), n, copy.begin());
    };
    // The bitmap may hold an unfinished preview; compare against what it shows now.
    auto differsFromBitmap = [](const std::vector<uint8_t>& copy, const Bitmap* bitmap) {
        return bitmap && (copy.size() != bitmap->bitsSize() || std::memcmp(copy.data(), bitmap->bits(), copy.size()) != 0);
    };
    take(m_pImageUndo->GetCurrent(), m_pImageCopy);
    take(m_pMaskUndo->GetCurrent(), m_pMaskCopy);
    changed = changed || differsFromBitmap(m_pImageCopy, m_hImage) || differsFromBitmap(m_pMaskCopy, m_hMask);
    RestoreWorkingCopy();
    // Stepping through the history changes the image: the file must be saved again.
    if (changed && m_host && m_hImage) m_host->imageBitsChanged(true);
    Refresh();
}

// --- View state --------------------------------------------------------------------------------

void EditorCanvas::zoomIn() {
    if (!canZoomIn()) return;
    m_dZoom -= 0.2;
    Refresh();
}

void EditorCanvas::zoomOut() {
    if (!canZoomOut()) return;
    m_dZoom += 0.2;
    Refresh();
}

void EditorCanvas::fitZoom() {
    if (!canFitZoom()) return;
    m_dZoom = 1.0;
    Refresh();
}

void EditorCanvas::toggleGrid() {
    m_bGrid = !m_bGrid;
    if (m_listener) m_listener->onIconPanelInvalidate();
}

void EditorCanvas::setEditRect(const Rect& rect, int scale) {
    m_rcEdit = rect;
    m_nScale = std::max(1, scale);
}

void EditorCanvas::Refresh() {
    if (m_listener) m_listener->onViewRefresh();
}

Point EditorCanvas::EntityToPixel(EntityPoint p) const {
    return {int(std::trunc(p.x)), int(std::trunc(double(m_nHeight) - 1.0 - p.y))};
}

EntityPoint EditorCanvas::PixelToEntity(Point pixel) const {
    return {double(pixel.x), double(m_nHeight - pixel.y - 1)};
}

Point EditorCanvas::PixelToWindow(Point pixel, bool withOrigin) const {
    Point w{pixel.x * m_nScale, pixel.y * m_nScale};
    if (withOrigin) {
        w.x += m_rcEdit.left;
        w.y += m_rcEdit.top;
    }
    return w;
}

// --- Tools -------------------------------------------------------------------------------------

void EditorCanvas::selectTool(uint32_t c) {
    m_nRequestedTool = c;
    const bool straw = c == tool_id::kStraw || c == tool_id::kScreenStraw;
    if (straw) {
        // The drawing tool waits while the straw picks a colour.
        m_pSuspendedTool = std::move(m_pTool);
    } else {
        if (m_pTool) {
            m_pTool->Cancel();
            m_pTool.reset();
        }
        m_nLastDrawTool = c;
    }
    if (m_listener) m_listener->onHideToolOptions();
    std::unique_ptr<CPaintTool> made = m_toolFactory ? m_toolFactory(c, *this) : nullptr;
    if (straw || c == tool_id::kCamera)
        m_pPickTool = std::move(made);
    else
        m_pTool = std::move(made);
}

void EditorCanvas::dropTools() {
    if (m_pTool) m_pTool->Cancel();
    m_pTool.reset();
    m_pPickTool.reset();
    m_pSuspendedTool.reset();
}

void EditorCanvas::legacyToolCommand(uint32_t id) {
    if (id >= tool_id::kLegacyFirst && id <= tool_id::kLegacyLast) {
        selectTool(id);
    } else if (id >= tool_id::kLegacyEndFirst && id <= tool_id::kLegacyEndLast) {
        if (m_pTool) {
            m_pTool->Cancel();
            m_pTool.reset();
        }
        if (id == tool_id::kLegacyEndFirst) m_pTool = std::make_unique<NullTool>();
    }
}

bool EditorCanvas::legacyToolChecked(uint32_t id) const {
    static constexpr ToolType kTypes[] = {ToolType::Line, ToolType::Rectangle, ToolType::Circle, ToolType::Ellipse,
                                          ToolType::Arc};
    if (!m_pTool || id < tool_id::kLegacyFirst || id > tool_id::kLegacyLast) return false;
    return m_pTool->GetType() == kTypes[id - tool_id::kLegacyFirst];
}

Point EditorCanvas::WindowToPixel(Point window) const {
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    return {floorDiv(window.x - m_rcEdit.left, m_nScale), floorDiv(window.y - m_rcEdit.top, m_nScale)};
}

CanvasCursor EditorCanvas::cursorAt(Point window) const {
    const uint32_t r = m_nRequestedTool;
    if (r == tool_id::kCamera && m_pPickTool) return CanvasCursor::Camera;
    if (!m_rcEdit.contains(window.x, window.y)) return CanvasCursor::Normal;
    if ((r == tool_id::kStraw || r == tool_id::kScreenStraw) && m_pPickTool) return CanvasCursor::Straw;
    return m_pTool ? m_pTool->cursorAt(WindowToEntity(window)) : CanvasCursor::Normal;
}

bool EditorCanvas::hasPendingPrompt() const {
    const CPaintTool* t = const_cast<EditorCanvas*>(this)->activeTool();
    return t && t->hasPendingPrompt();
}

bool EditorCanvas::runPendingPrompt() {
    CPaintTool* t = activeTool();
    return t && t->runPendingPrompt();
}

CPaintTool* EditorCanvas::activeTool() {
    const uint32_t r = m_nRequestedTool;
    if (r == tool_id::kStraw || r == tool_id::kScreenStraw || r == tool_id::kCamera) return m_pPickTool.get();
    return m_pTool.get();
}

bool EditorCanvas::toolButtonDown(uint32_t flags, EntityPoint p) {
    CPaintTool* t = activeTool();
    return t && t->OnButtonDown(flags, p);
}

bool EditorCanvas::toolMouseMove(uint32_t flags, EntityPoint p) {
    CPaintTool* t = activeTool();
    return t && t->OnMouseMove(flags, p);
}

bool EditorCanvas::toolButtonUp(uint32_t flags, EntityPoint p) {
    CPaintTool* t = activeTool();
    return t && t->OnButtonUp(flags, p);
}

bool EditorCanvas::toolRightButtonDown(uint32_t flags, EntityPoint p) {
    CPaintTool* t = activeTool();
    return t && t->OnRightButtonDown(flags, p);
}

bool EditorCanvas::toolDoubleClick(uint32_t flags, EntityPoint p) {
    CPaintTool* t = activeTool();
    return t && t->OnDoubleClick(flags, p);
}

void EditorCanvas::showSelectTool() {
    if (m_pTool && m_pTool->GetType() == ToolType::Select) return;
    if (m_listener) {
        m_listener->onToolButton(m_nLastDrawTool, false);
        m_listener->onToolButton(tool_id::kSelect, true);
    }
    selectTool(tool_id::kSelect);
}

void EditorCanvas::cancelPick() {
    const uint32_t r = m_nRequestedTool;
    if (r != tool_id::kStraw && r != tool_id::kScreenStraw && r != tool_id::kCamera) return;
    if (m_pPickTool) {
        m_pPickTool->Cancel();
        m_pPickTool.reset();
    }
    if (r == tool_id::kCamera) {
        showSelectTool();
        return;
    }
    if (m_pSuspendedTool) m_pTool = std::move(m_pSuspendedTool);
    m_nRequestedTool = m_nLastDrawTool;
}

void EditorCanvas::cameraResult(BitmapPtr captured) {
    if (!captured) return;
    showSelectTool();
    // The captured piece floats fully opaque, at its own depth.
    BitmapPtr mask = Bitmap::create(captured->width(), captured->height(), 1);
    if (!mask) return;
    mask->colorTable() = {RGBQuad{0, 0, 0, 0}, RGBQuad{255, 255, 255, 0}};
    const int depth = captured->bitCount();
    if (m_pTool) m_pTool->floatBitmap(std::move(captured), std::move(mask), depth);
}

void EditorCanvas::strawResult(uint32_t packedPoint) {
    const EntityPoint p{double(int16_t(packedPoint & 0xFFFF)), double(int16_t(packedPoint >> 16))};
    const Point px = EntityToPixel(p);
    if (m_hImage && px.x >= 0 && px.y >= 0 && px.x < m_hImage->width() && px.y < m_hImage->height()) {
        const uint32_t v = m_hImage->pixelBGRA(px.x, px.y);
        const ColorRef colour = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        if (m_listener) {
            if (Is32BitImage())
                m_listener->onForeColourAndOpacityPicked(colour, uint8_t(v >> 24));
            else
                m_listener->onForeColourPicked(colour);
        }
    }
    selectTool(m_nLastDrawTool);
    if (m_listener) {
        m_listener->onToolButton(tool_id::kStraw, false);
        m_listener->onToolButton(m_nLastDrawTool, true);
    }
}

void EditorCanvas::screenStrawResult() { selectTool(m_nLastDrawTool); }

std::optional<bool> EditorCanvas::commandEnabled(Command command) const {
    switch (command) {
    case Command::ZoomIn: return canZoomIn();
    case Command::ZoomOut: return canZoomOut();
    case Command::FitZoom: return canFitZoom();
    case Command::Grid: return true;
    case Command::Undo: return canUndo();
    case Command::Redo: return canRedo();
    case Command::DiscardTool: return m_pTool == nullptr;
    default: return std::nullopt;
    }
}

bool EditorCanvas::runCommand(Command command) {
    const std::optional<bool> enabled = commandEnabled(command);
    if (!enabled || !*enabled) return false;
    switch (command) {
    case Command::ZoomIn: zoomIn(); break;
    case Command::ZoomOut: zoomOut(); break;
    case Command::FitZoom: fitZoom(); break;
    case Command::Grid: toggleGrid(); break;
    case Command::Undo: undo(); break;
    case Command::Redo: redo(); break;
    case Command::DiscardTool: discardTool(); break;
    default: return false;
    }
    return true;
}

// --- Source picture ----------------------------------------------------------------------------

void EditorCanvas::setPicture(BitmapPtr picture) {
    m_hPicture = std::move(picture);
    ++m_pictureGeneration;
    m_wndCanvas.SetPicture(m_hPicture.get());
}

}  // namespace gs
