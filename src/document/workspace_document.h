#pragma once
// The workspace: every open icon file, the current one among them, the file commands, the image
// list commands and the rules that enable commands. It owns the images; the editing canvas edits
// the current file's images through the CanvasHost interface.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/prompts.h"
#include "document/document_listener.h"
#include "document/icon_file_entry.h"
#include "document/size_depth_selector.h"
#include "editor/canvas_host.h"
#include "editor/colour_bar_state.h"
#include "editor/commands.h"
#include "editor/editor_canvas.h"
#include "icon/icon_maker.h"
#include "image/svg_picture.h"

namespace gs {

// One target format of the Make! operation.
struct IconFormat {
    int width = 0;
    int height = 0;
    int bits = 0;
};

class WorkspaceDocument : public CanvasHost {
public:
    WorkspaceDocument(EditorCanvas& view, Prompts& prompts);
    ~WorkspaceDocument() override;
    WorkspaceDocument(const WorkspaceDocument&) = delete;
    WorkspaceDocument& operator=(const WorkspaceDocument&) = delete;

    void setListener(DocumentListener* listener) { m_listener = listener; }
    void setSizeDepthSelector(const SizeDepthSelector* selector) { m_selector = selector; }
    // The colour bar holds the program-wide background colour (translucent pixels are flattened
    // onto it); without one it is white.
    void setColourBar(const ColourBarState* colours) { m_colours = colours; }
    ColorRef backgroundColour() const { return m_colours ? m_colours->programBackground() : ColorRef(0xFFFFFF); }

    // --- Files ------------------------------------------------------------------------------
    // A new icon file "New Icon" with one 48 × 48, 24-bit image; false when it cannot be made.
    bool OnNewDocument();
    // The Open command: asks for a picture and makes it the source picture.
    bool openPictureCommand();
    // Opens a picture by path (recent files, a dropped file) as Open does.
    bool OnOpenDocument(const std::string& path);
    // A picture that did not come from a file (a screen capture) becomes the source picture,
    // with a 32 x 32 frame at its top-left corner, as an opened picture does.
    void showSourcePicture(BitmapPtr picture);
    bool OpenPicture(const std::string& path, const std::string& fileName, const std::string& extension);
    // Files dropped on the window: exactly one is opened, more open nothing.
    bool dropFiles(const std::vector<std::string>& paths);
    // "Open Icon...": an existing .ico becomes a new icon file with every image editable.
    bool openIconCommand();
    bool openIcon(const std::string& path);
    // Opens an icon read elsewhere (a program's icon group) as a new icon file titled `title`;
    // with an empty path the first save asks where to write it.
    bool openIconResource(IconResourcePtr icon, const std::string& path, const std::string& title);

    bool save();
    bool saveAs();
    bool saveAll();
    bool close();
    // Asks about every unsaved file; false keeps the program open.
    bool CanCloseFrame();
    // Assembles the current icon file's changed images and writes it; false on failure (with
    // the message shown).
    bool SaveEntry(const std::string& path);

    void StoreCurrentEntry();
    void LoadEntry(int index);
    void SwitchToEntry(int index);
    void RemoveEntry(int index);
    void SetModifiedFlag(bool flag);
    void RefreshImageBitmaps(int index);

    // Make!: the current icon file gets one image per format, all drawn from the picture, scaled
    // smoothly (as `glyphsmith make` does) or colour on colour (Nearest, the classic look).
    bool makeIconFromPicture(const Bitmap& colour, const Bitmap& mask, std::span<const IconFormat> formats,
                             Resample resample = Resample::Smooth);
    // The same for an SVG picture: each format drawn from the vector over `frame` (the picture's
    // pixels), stretched over the format's size and laid on white as the picture is shown.
    // False when the picture is not an SVG.
    bool makeIconFromPictureSource(const Rect& frame, std::span<const IconFormat> formats);
    // The open picture as a vector drawing, when it is an SVG.
    const SvgPicture* vectorPicture() const { return m_vectorPicture.get(); }

    // --- Image list commands ----------------------------------------------------------------
    // The row selected in the icon list (the shell reports user clicks; rebuilding selects).
    void setListSelection(int index) { m_listSelection = index; }
    int listSelection() const { return m_listSelection; }
    bool insertImage();
    bool insertImageCopy();
    bool deleteImage();
    bool convertImage();
    bool restoreImage();
    // dx: −1 left, +1 right; dy: +1 up, −1 down.
    bool nudge(int dx, int dy);
    bool mirror();
    bool flip();
    bool rotate(double angle);
    // Forgets the nudge snapshot and offsets: the next nudge starts from the image as it is.
    void resetNudge();
    // How far the current nudges have moved the image (0, 0 when none is under way).
    Point nudgeOffset() const { return {m_nudge.dx, m_nudge.dy}; }
    // Entry `index` of the edited image's colour table and display palette becomes `colour`;
    // the image counts as changed. False when the image has no such entry.
    bool setPaletteEntry(int index, ColorRef colour);

    // --- Commands ---------------------------------------------------------------------------
    bool commandEnabled(Command command) const;
    // Runs a command that needs no further input; false when it is disabled or unknown here.
    bool runCommand(Command command);

    // --- State ------------------------------------------------------------------------------
    int entryCount() const { return int(m_entries.size()); }
    int currentEntryIndex() const { return m_current; }
    IconFileEntry* currentEntry();
    const IconFileEntry* currentEntry() const;
    const IconFileEntry& entry(int index) const { return *m_entries[size_t(index)]; }
    std::string title() const;
    std::string path() const;
    bool modified() const;
    int currentImage() const;
    const IconResource* icon() const;
    std::string windowTitle() const { return m_windowTitle; }

    // CanvasHost
    std::optional<ImageSlot> imageSlot(int index) override;
    void currentImageChanged(int index) override;
    void imageBitsChanged(bool markModified) override;

private:
    struct Nudge {
        int dx = 0;
        int dy = 0;
        BitmapPtr colour;
        BitmapPtr mask;
    };

    std::optional<std::string> askSavePath(const std::string& defaultName);
    bool writeEntry(IconFileEntry& entry, const std::string& path);
    bool saveCurrent(bool forceDialog, int listSelect);
    bool saveOther(IconFileEntry& entry, bool& cancelled);
    void markSaved(int index, bool saved);
    void showTabText(int index);
    void refreshPanels(int image);
    // The panels follow a new source picture, which gets its first frame.
    void showFramedPicture();
    void rebuildList(int select);
    // After an image was added or removed: the list shows `select`, the colour bar follows it and
    // the file is modified.
    void imageListChanged(int select);
    void message(const std::string& text);
    void selectView(int image);
    Size selectedSize() const;
    int selectedDepth() const;
    bool appendImage(IconFileEntry& entry, int width, int height, int bits);
    bool transformCurrent(void (*transform)(const Bitmap&, Bitmap&));
    bool makeIconWith(PieceConverter& converter, std::span<const IconFormat> formats);

    EditorCanvas& m_view;
    std::unique_ptr<SvgPicture> m_vectorPicture;  // the open picture, when it is an SVG
    Prompts& m_prompts;
    DocumentListener* m_listener = nullptr;
    const SizeDepthSelector* m_selector = nullptr;
    std::vector<std::unique_ptr<IconFileEntry>> m_entries;
    int m_current = -1;
    int m_listSelection = -1;
    std::string m_windowTitle;
    const ColourBarState* m_colours = nullptr;
    Nudge m_nudge;
};

}  // namespace gs
