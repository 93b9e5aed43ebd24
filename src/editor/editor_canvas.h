#pragma once
// The pixel editor's state: the image being edited (colour bitmap and mask, owned by the document),
// saved working copies of their bits, their undo histories, zoom and grid, the painting tool slot,
// the source picture and the picture canvas that frames it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "editor/canvas_host.h"
#include "editor/commands.h"
#include "editor/editor_listener.h"
#include "editor/paint_tool.h"
#include "editor/picture_canvas.h"

namespace gs {

class EditorCanvas {
public:
    EditorCanvas();
    ~EditorCanvas();
    EditorCanvas(const EditorCanvas&) = delete;
    EditorCanvas& operator=(const EditorCanvas&) = delete;

    void setHost(CanvasHost* host) { m_host = host; }
    void setListener(EditorListener* listener) { m_listener = listener; }
    void setToolFactory(ToolFactory factory) { m_toolFactory = std::move(factory); }

    // --- The edited image -------------------------------------------------------------------
    // Makes image `index` of the current icon file the edited image.
    void selectImage(int index);
    // Forgets the edited image (its file is closing or being remade); every image operation then
    // does nothing until the next selection.
    void dropImage();
    bool hasImage() const { return m_hImage != nullptr; }
    int imageIndex() const { return m_nImage; }
    Bitmap* image() { return m_hImage; }
    Bitmap* mask() { return m_hMask; }
    const Bitmap* image() const { return m_hImage; }
    const Bitmap* mask() const { return m_hMask; }
    Bitmap* coverage() { return m_hCoverage.get(); }
    const LogPalette* palette() const { return m_hPalette; }
    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    int bitCount() const { return m_nBitCount; }
    bool Is32BitImage() const { return m_hImage && m_nBitCount == 32; }

    const std::vector<uint8_t>& imageCopy() const { return m_pImageCopy; }
    const std::vector<uint8_t>& maskCopy() const { return m_pMaskCopy; }
    // Writes the working copies back into the bitmaps (drops an unfinished preview).
    void RestoreWorkingCopy();
    // Takes fresh working copies of the bitmaps; while undo recording is on also pushes them onto
    // the histories; markModified marks the icon file modified.
    void Checkpoint(bool markModified);
    // All black and all transparent; checkpoint runs Checkpoint(true).
    void ClearImage(bool checkpoint);
    // Turns undo recording off; EndUndoGroup turns it on again (one stroke = one undo step).
    void BeginUndoGroup() { m_undoRecording = false; }
    void EndUndoGroup(bool checkpoint);
    bool undoRecording() const { return m_undoRecording; }

    void ReadColorTable();
    void WriteColorTable();
    const std::array<RGBQuad, 256>& colorTable() const { return m_colorTable; }
    std::array<RGBQuad, 256>& colorTable() { return m_colorTable; }
    uint32_t colorCount() const { return m_nColors; }

    // --- Undo and redo ----------------------------------------------------------------------
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    // --- View state -------------------------------------------------------------------------
    double zoom() const { return m_dZoom; }
    bool canZoomIn() const { return m_dZoom > 0.4; }
    bool canZoomOut() const { return m_dZoom < 1.0; }
    bool canFitZoom() const { return m_dZoom != 1.0; }
    void zoomIn();
    void zoomOut();
    void fitZoom();
    bool grid() const { return m_bGrid; }
    void toggleGrid();
    // Where the edited image is shown and at what scale (set by the shell's display).
    void setEditRect(const Rect& rect, int scale);
    const Rect& editRect() const { return m_rcEdit; }
    int scale() const { return m_nScale; }
    void Refresh();
    // Asks for the icon panel's preview of the edited image to be painted again.
    void repaintIconPanel() {
        if (m_listener) m_listener->onIconPanelInvalidate();
    }

    Point EntityToPixel(EntityPoint p) const;
    EntityPoint PixelToEntity(Point pixel) const;
    Point PixelToWindow(Point pixel, bool withOrigin) const;
    // The image pixel under a window point (it may lie outside the image), and its entity point:
    // the inverse of PixelToWindow with the origin.
    Point WindowToPixel(Point window) const;
    EntityPoint WindowToEntity(Point window) const { return PixelToEntity(WindowToPixel(window)); }
    // The cursor the canvas shows at a window point: the camera's while the camera is out, the
    // normal one outside the edited image, else the straw's while a straw picks, else the current
    // tool's (the select tool's over the corners of its selection).
    CanvasCursor cursorAt(Point window) const;

    // --- Tools ------------------------------------------------------------------------------
    void selectTool(uint32_t commandId);
    CPaintTool* tool() { return m_pTool.get(); }
    CPaintTool* pickTool() { return m_pPickTool.get(); }
    CPaintTool* suspendedTool() { return m_pSuspendedTool.get(); }
    uint32_t requestedTool() const { return m_nRequestedTool; }
    uint32_t lastDrawTool() const { return m_nLastDrawTool; }
    bool hasSelection() const { return m_pTool && m_pTool->hasSelection(); }
    // New entities take the foreground colour and opacity (always, in this program).
    bool useForeground() const { return m_bUseForeground; }
    void discardTool() { m_pTool.reset(); }
    // Ends and deletes every tool (the current, the pick and the set-aside one), as before the
    // objects the tools were made with go away.
    void dropTools();
    // 32771..32775 choose a tool, 32778..32782 end the current one.
    void legacyToolCommand(uint32_t commandId);
    bool legacyToolChecked(uint32_t commandId) const;
    // Pointer events for the active tool (the straw, screen straw or camera while one is
    // requested, else the current drawing tool); false when no tool took them.
    bool toolButtonDown(uint32_t flags, EntityPoint p);
    bool toolMouseMove(uint32_t flags, EntityPoint p);
    bool toolButtonUp(uint32_t flags, EntityPoint p);
    bool toolRightButtonDown(uint32_t flags, EntityPoint p);
    bool toolDoubleClick(uint32_t flags, EntityPoint p);
    // A question the last press raised (the text tool's text): the shell asks it once the press
    // has returned, from its own event loop; true when the canvas then shows something new.
    bool hasPendingPrompt() const;
    bool runPendingPrompt();
    // Results of the camera (a captured bitmap), the straw (an entity point packed x low, y high)
    // and the screen straw.
    void cameraResult(BitmapPtr captured);
    // Makes the select tool current unless it is (the tool box shows it pressed), as a capture or
    // a paste does before it floats its picture.
    void showSelectTool();
    // Ends a camera or screen straw pick without a result (the user pressed Escape, or no picture
    // of the screen could be had): the straw's set-aside drawing tool comes back; after the camera
    // the select tool is current.
    void cancelPick();
    void strawResult(uint32_t packedPoint);
    void screenStrawResult();

    // The view's own commands: enabled state, or none for a command the view does not decide.
    std::optional<bool> commandEnabled(Command command) const;
    // Runs one of the view's commands; false when it is not one or is disabled.
    bool runCommand(Command command);

    // --- Source picture ---------------------------------------------------------------------
    void setPicture(BitmapPtr picture);
    const Bitmap* picture() const { return m_hPicture.get(); }
    // Counts the pictures set, so a display can tell a new picture from the one it has drawn.
    uint64_t pictureGeneration() const { return m_pictureGeneration; }
    PictureCanvas& pictureCanvas() { return m_wndCanvas; }
    const PictureCanvas& pictureCanvas() const { return m_wndCanvas; }

private:
    void readWorkingCopies();
    void leaveImage();
    CPaintTool* activeTool();
    void stepHistories(bool back);

    CanvasHost* m_host = nullptr;
    EditorListener* m_listener = nullptr;
    ToolFactory m_toolFactory;

    int m_nImage = -1;
    PictureCanvas m_wndCanvas;
    BitmapPtr m_hPicture;
    uint64_t m_pictureGeneration = 0;
    Bitmap* m_hImage = nullptr;
    std::vector<uint8_t> m_pImageCopy;
    Bitmap* m_hMask = nullptr;
    std::vector<uint8_t> m_pMaskCopy;
    BitmapPtr m_hCoverage;
    CHBitmapUndoList* m_pImageUndo = nullptr;
    CHBitmapUndoList* m_pMaskUndo = nullptr;
    const LogPalette* m_hPalette = nullptr;
    int m_nWidth = 32;
    int m_nHeight = 32;
    int m_nBitCount = 24;
    double m_dZoom = 1.0;
    Rect m_rcEdit;
    int m_nScale = 1;
    bool m_bUseForeground = true;
    std::unique_ptr<CPaintTool> m_pTool;
    std::unique_ptr<CPaintTool> m_pPickTool;
    std::unique_ptr<CPaintTool> m_pSuspendedTool;
    uint32_t m_nLastDrawTool = 0;
    uint32_t m_nRequestedTool = 0;
    uint32_t m_nColors = 0;
    std::array<RGBQuad, 256> m_colorTable{};
    bool m_bGrid = true;
    bool m_undoRecording = true;
};

}  // namespace gs
