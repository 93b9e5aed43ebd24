#include "document/workspace_document.h"

#include <algorithm>
#include <cctype>

#include "document/document_texts.h"
#include "document/new_icon_text.h"
#include "icon/icon_convert.h"
#include "image/picture_loader.h"

namespace gs {

namespace {

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extensionOf(const std::string& fileName) {
    const size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

std::string lowered(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string saveQuestion(const std::string& title) {
    std::string text = userText(doctext::kSaveQuestion);
    text.replace(text.find("%s"), 2, title);
    return text;
}

}  // namespace

WorkspaceDocument::WorkspaceDocument(EditorCanvas& view, Prompts& prompts) : m_view(view), m_prompts(prompts) {
    m_view.setHost(this);
}

WorkspaceDocument::~WorkspaceDocument() {
    m_view.dropImage();
    m_view.setHost(nullptr);
}

// --- State ---------------------------------------------------------------------------------------

IconFileEntry* WorkspaceDocument::currentEntry() {
    return m_current >= 0 && m_current < entryCount() ? m_entries[size_t(m_current)].get() : nullptr;
}

const IconFileEntry* WorkspaceDocument::currentEntry() const {
    return m_current >= 0 && m_current < entryCount() ? m_entries[size_t(m_current)].get() : nullptr;
}

std::string WorkspaceDocument::title() const { return currentEntry() ? currentEntry()->title : std::string(); }
std::string WorkspaceDocument::path() const { return currentEntry() ? currentEntry()->path : std::string(); }
bool WorkspaceDocument::modified() const { return currentEntry() && currentEntry()->modified; }
int WorkspaceDocument::currentImage() const { return currentEntry() ? currentEntry()->currentImage : -1; }
const IconResource* WorkspaceDocument::icon() const { return currentEntry() ? currentEntry()->icon.get() : nullptr; }

void WorkspaceDocument::message(const std::string& text) { m_prompts.message(text, doctext::kCaption); }

void WorkspaceDocument::rebuildList(int select) {
    const IconFileEntry* e = currentEntry();
    m_listSelection = (e && select >= 0 && select < e->imageCount()) ? select : -1;
    if (m_listener) m_listener->onIconListRebuild(select);
}

void WorkspaceDocument::selectView(int image) { m_view.selectImage(image); }

void WorkspaceDocument::refreshPanels(int image) {
    rebuildList(image);
    selectView(image);
    m_view.Refresh();
}

void WorkspaceDocument::showTabText(int index) {
    if (m_listener && index >= 0 && index < entryCount())
        m_listener->onTabText(index, m_entries[size_t(index)]->tabText());
}

// --- Entries -------------------------------------------------------------------------------------

// The entries hold their own state while current, so there is nothing to copy back; the call
// stays so that every switch reads the same as before.
void WorkspaceDocument::StoreCurrentEntry() {}

void WorkspaceDocument::LoadEntry(int index) {
    if (index < 0 || index >= entryCount()) return;
    m_current = index;
    m_windowTitle = m_entries[size_t(index)]->title;
    if (m_listener) m_listener->onCurrentEntryChanged(index, m_windowTitle);
}

void WorkspaceDocument::SwitchToEntry(int index) {
    if (index < 0 || index >= entryCount() || index == m_current) return;
    StoreCurrentEntry();
    m_view.dropImage();
    LoadEntry(index);
    IconFileEntry* e = currentEntry();
    if (e->currentImage < 0 || e->currentImage >= e->imageCount()) e->currentImage = 0;
    rebuildList(e->currentImage);
    // The editor must leave the previous file's image, or edits would land in the wrong file.
    selectView(e->currentImage);
    m_view.Refresh();
}

void WorkspaceDocument::RemoveEntry(int index) {
    if (index < 0 || index >= entryCount()) return;
    m_entries.erase(m_entries.begin() + index);
    if (m_current > index) --m_current;
    if (m_current >= entryCount()) m_current = entryCount() - 1;
}

void WorkspaceDocument::SetModifiedFlag(bool flag) {
    IconFileEntry* e = currentEntry();
    if (!e) return;
    // A stroke marks the file modified at every step: the tab's text changes only once.
    const bool changed = e->modified != flag;
    e->modified = flag;
    if (changed) showTabText(m_current);
}

void WorkspaceDocument::RefreshImageBitmaps(int index) {
    IconFileEntry* e = currentEntry();
    if (!e) return;
    // The edited image's bitmaps are about to be replaced: the canvas lets go of them first.
    const bool edited = index == m_view.imageIndex();
    if (edited) m_view.dropImage();
    if (!e->rebuildImage(index)) {
        if (edited) selectView(index);
        return;
    }
    selectView(index);
    m_view.Refresh();
}

// --- New -----------------------------------------------------------------------------------------

bool WorkspaceDocument::OnNewDocument() {
    if (!m_entries.empty()) StoreCurrentEntry();
    auto e = std::make_unique<IconFileEntry>();
    e->title = userText(doctext::kNewTitle);
    e->currentImage = 0;
    std::string error;
    e->icon = CreateBlankICONRESOURCE(&error);
    if (!e->icon) {
        m_prompts.message(error, "");
        return false;
    }
    if (!e->rebuildImage(0)) return false;
    Bitmap& colour = *e->colourBitmaps[0];
    Bitmap& mask = *e->maskBitmaps[0];
    drawNewIconText(colour, mask);
    e->colourUndo[0] = makeHistory(colour);
    e->maskUndo[0] = makeHistory(mask);
    e->palettes[0].reset();
    if (!assembleImage(e->icon->images[0], colour, mask)) message(userText(doctext::kAssembleFailed));

    m_view.dropImage();
    m_entries.push_back(std::move(e));
    LoadEntry(entryCount() - 1);
    if (m_listener) m_listener->onTabAdded(m_current, currentEntry()->tabText());
    refreshPanels(0);
    return true;
}

// --- Pictures ------------------------------------------------------------------------------------

bool WorkspaceDocument::OpenPicture(const std::string& path, const std::string&, const std::string& extension) {
    std::string error;
    std::unique_ptr<SvgPicture> vector;
    BitmapPtr picture;
    if (isSvgExtension(extension)) {
        // Kept as a drawing for Make!; shown as it looks on white, as the frame copies it.
        vector = SvgPicture::open(path, &error);
        if (vector) picture = LoadPictureOver(path, lowered(extension), RGB(255, 255, 255), &error);
    } else {
        picture = LoadPictureBitmap(path, lowered(extension), &error);
    }
    if (!picture) {
        message(userText(doctext::kFileFormatError));
        return false;
    }
    m_vectorPicture = std::move(vector);
    if (m_listener) m_listener->onRecentFile(path);
    m_view.setPicture(std::move(picture));
    return true;
}

bool WorkspaceDocument::OnOpenDocument(const std::string& path) {
    const std::string name = fileNameOf(path);
    if (!OpenPicture(path, name, extensionOf(name))) return false;
    showFramedPicture();
    return true;
}

void WorkspaceDocument::showSourcePicture(BitmapPtr picture) {
    if (!picture) return;
    m_vectorPicture.reset();
    m_view.setPicture(std::move(picture));
    showFramedPicture();
}

void WorkspaceDocument::showFramedPicture() {
    refreshPanels(0);
    // A 32 × 32 frame at the picture's top-left corner.
    PictureCanvas& canvas = m_view.pictureCanvas();
    const Rect pic = canvas.GetPictureRect();
    canvas.tracker().setFrame({pic.left, pic.top, pic.left + 32, pic.top + 32});
}

bool WorkspaceDocument::openPictureCommand() {
    FileDialog dialog;
    dialog.filter = userText(doctext::kOpenFilter);
    std::optional<std::string> path = m_prompts.openFileName(dialog);
    if (!path) return false;
    return OnOpenDocument(*path);
}

bool WorkspaceDocument::dropFiles(const std::vector<std::string>& paths) {
    if (paths.size() != 1) return false;
    return OnOpenDocument(paths[0]);
}

// --- Open Icon -----------------------------------------------------------------------------------

bool WorkspaceDocument::openIconCommand() {
    FileDialog dialog;
    dialog.defaultExtension = doctext::kSaveExtension;
    dialog.filter = userText(doctext::kOpenIconFilter);
    std::optional<std::string> path = m_prompts.openFileName(dialog);
    if (!path) return false;
    return openIcon(*path);
}

bool WorkspaceDocument::openIcon(const std::string& path) {
    std::string error;
    IconResourcePtr icon = ReadIconFromICOFile(path, &error);
    if (!icon) {
        m_prompts.message(error, path);  // the reader's message, the file as caption
        return false;
    }
    return openIconResource(std::move(icon), path, fileNameOf(path));
}

bool WorkspaceDocument::openIconResource(IconResourcePtr icon, const std::string& path, const std::string& title) {
    if (!icon || icon->imageCount() == 0) {
        message(userText(doctext::kFileFormatError));
        return false;
    }
    auto e = std::make_unique<IconFileEntry>();
    e->icon = std::move(icon);
    e->title = title;
    e->path = path;
    e->currentImage = 0;
    for (int i = 0; i < e->imageCount(); ++i) {
        if (!e->rebuildImage(i)) {
            message(userText(doctext::kFileFormatError));
            return false;
        }
    }
    StoreCurrentEntry();
    m_view.dropImage();
    m_entries.push_back(std::move(e));
    LoadEntry(entryCount() - 1);
    if (m_listener) m_listener->onTabAdded(m_current, currentEntry()->tabText());
    refreshPanels(0);
    return true;
}

// --- Saving --------------------------------------------------------------------------------------

std::optional<std::string> WorkspaceDocument::askSavePath(const std::string&) {
    FileDialog dialog;
    dialog.defaultExtension = doctext::kSaveExtension;
    dialog.defaultName = userText(doctext::kNewTitle);
    dialog.filter = userText(doctext::kSaveFilter);
    dialog.overwritePrompt = true;
    return m_prompts.saveFileName(dialog);
}

bool WorkspaceDocument::writeEntry(IconFileEntry& e, const std::string& path) {
    if (!e.icon) return false;
    for (int i = 0; i < e.imageCount() && e.hasImage(i); ++i) {
        if (!e.touched[size_t(i)]) continue;
        if (assembleImage(e.icon->images[size_t(i)], *e.colourBitmaps[size_t(i)], *e.maskBitmaps[size_t(i)])) {
            e.touched[size_t(i)] = false;
        } else {
            message(userText(doctext::kAssembleFailed));
        }
    }
    std::string error;
    if (!WriteIconToICOFile(*e.icon, path, &error)) {
        if (!error.empty()) m_prompts.message(error, path);  // the writer's message, the file as caption
        message(userText(doctext::kWriteFailed));
        return false;
    }
    return true;
}

bool WorkspaceDocument::SaveEntry(const std::string& path) {
    IconFileEntry* e = currentEntry();
    return e && writeEntry(*e, path);
}

// Saves the current file, asking for a path when it has none (or always for Save As).
// A cancelled dialog or a failed write leaves the file marked as unsaved.
bool WorkspaceDocument::saveCurrent(bool forceDialog, int listSelect) {
    IconFileEntry* e = currentEntry();
    if (!e) return false;
    if (forceDialog || e->path.empty()) {
        std::optional<std::string> chosen = askSavePath(e->title);
        if (!chosen) return false;
        e->path = *chosen;
        e->title = fileNameOf(*chosen);
        m_windowTitle = e->title;
        if (m_listener) m_listener->onCurrentEntryChanged(m_current, m_windowTitle);
        StoreCurrentEntry();
    }
    const bool ok = writeEntry(*e, e->path);
    rebuildList(listSelect < 0 ? e->currentImage : listSelect);
    if (ok)
        SetModifiedFlag(false);
    else
        showTabText(m_current);
    return ok;
}

bool WorkspaceDocument::save() { return saveCurrent(false, -1); }

bool WorkspaceDocument::saveAs() { return saveCurrent(true, 0); }

// Saves a file other than the current one; `cancelled` tells a cancelled dialog from a failure.
bool WorkspaceDocument::saveOther(IconFileEntry& e, bool& cancelled) {
    cancelled = false;
    if (e.path.empty()) {
        std::optional<std::string> chosen = askSavePath(e.title);
        if (!chosen) {
            cancelled = true;
            return false;
        }
        e.path = *chosen;
        e.title = fileNameOf(*chosen);
    }
    const bool ok = writeEntry(e, e.path);
    if (ok) e.modified = false;
    for (int i = 0; i < entryCount(); ++i)
        if (m_entries[size_t(i)].get() == &e) showTabText(i);
    return ok;
}

bool WorkspaceDocument::saveAll() {
    for (int i = 0; i < entryCount(); ++i) {
        if (i == m_current || !m_entries[size_t(i)]->modified) continue;
        bool cancelled = false;
        saveOther(*m_entries[size_t(i)], cancelled);
        if (cancelled) return false;
    }
    if (modified()) return save();
    return true;
}

bool WorkspaceDocument::close() {
    if (entryCount() < 2) return false;
    IconFileEntry* e = currentEntry();
    if (e->modified) {
        const Answer answer = m_prompts.ask(saveQuestion(e->title), Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return false;
        // A file that could not be saved is not closed: its changes would be lost.
        if (answer == Answer::Yes && !save()) return false;
    }
    const int index = m_current;
    m_view.dropImage();
    resetNudge();
    RemoveEntry(index);
    if (m_listener) m_listener->onTabRemoved(index);
    LoadEntry(std::min(index, entryCount() - 1));
    refreshPanels(0);
    return true;
}

bool WorkspaceDocument::CanCloseFrame() {
    for (int i = 0; i < entryCount(); ++i) {
        IconFileEntry& e = *m_entries[size_t(i)];
        if (i == m_current || !e.modified) continue;
        const Answer answer = m_prompts.ask(saveQuestion(e.title), Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return false;
        if (answer != Answer::Yes) continue;
        bool cancelled = false;
        if (!saveOther(e, cancelled) && !cancelled) return false;  // keep it open rather than lose it
    }
    IconFileEntry* e = currentEntry();
    if (e && e->modified) {
        const Answer answer = m_prompts.ask(saveQuestion(e->title), Buttons::YesNoCancel);
        if (answer == Answer::Cancel) return false;
        if (answer == Answer::Yes) {
            if (e->path.empty()) {
                std::optional<std::string> chosen = askSavePath(e->title);
                if (!chosen) return true;  // a cancelled dialog skips the file
                e->path = *chosen;
                e->title = fileNameOf(*chosen);
            }
            if (!saveCurrent(false, -1)) return false;
        }
    }
    return true;
}

// --- Make! ---------------------------------------------------------------------------------------

bool WorkspaceDocument::makeIconFromPicture(const Bitmap& colour, const Bitmap& mask,
                                            std::span<const IconFormat> formats, Resample resample) {
    IconFileEntry* e = currentEntry();
    if (!e || formats.empty()) return false;
    std::vector<MakeFormat> made;
    for (const IconFormat& f : formats) made.push_back({f.width, f.height, f.bits, ""});
    PieceConverter converter(colour, mask, made, resample, RGB(255, 255, 255));
    return makeIconWith(converter, formats);
}

bool WorkspaceDocument::makeIconFromPictureSource(const Rect& frame, std::span<const IconFormat> formats) {
    if (!m_vectorPicture || !currentEntry() || formats.empty() || frame.isEmpty()) return false;
    std::vector<MakeFormat> made;
    for (const IconFormat& f : formats) made.push_back({f.width, f.height, f.bits, ""});
    const SvgArea area{double(frame.left), double(frame.top), double(frame.width()), double(frame.height())};
    const SvgPicture& svg = *m_vectorPicture;
    PieceConverter converter([&](int w, int h) { return svg.renderFrame(area, w, h, false, RGB(255, 255, 255)); },
                             made, RGB(255, 255, 255));
    return makeIconWith(converter, formats);
}

bool WorkspaceDocument::makeIconWith(PieceConverter& converter, std::span<const IconFormat> formats) {
    IconFileEntry* e = currentEntry();
    if (!e || formats.empty()) return false;
    SetModifiedFlag(true);
    m_view.dropImage();
    resetNudge();
    for (int i = e->imageCount() - 1; i >= 0; --i) {
        RemoveIconImage(*e->icon, uint32_t(i));
        e->eraseImage(i);
    }
    for (const IconFormat& f : formats) {
        if (std::string error; !AddIconImage(*e->icon, uint32_t(f.width), uint32_t(f.height), uint32_t(f.bits), &error)) {
            m_prompts.message(error, "");
            continue;
        }
        const int index = e->imageCount() - 1;
        IconImage& image = e->icon->images[size_t(index)];
        BitmapPtr targetColour = CreateBlankDIBSection(f.width, f.height, f.bits);
        BitmapPtr targetMask = CreateMaskDIBSection(f.width, f.height);
        if (!targetColour || !targetMask ||
            !converter.convert({f.width, f.height, f.bits, ""}, *targetColour, *targetMask)) {
            RemoveIconImage(*e->icon, uint32_t(index));
            continue;
        }
        // The icon holds the made image at once, so Restore returns to it rather than to a blank.
        const bool assembled = replaceImageBlock(image, *targetColour, *targetMask);
        e->palettes.push_back(CreatePaletteFromDIB(image.data));
        e->colourUndo.push_back(makeHistory(*targetColour));
        e->maskUndo.push_back(makeHistory(*targetMask));
        e->colourBitmaps.push_back(std::move(targetColour));
        e->maskBitmaps.push_back(std::move(targetMask));
        e->touched.push_back(!assembled);
    }
    e->currentImage = 0;
    selectView(0);
    m_view.Refresh();
    rebuildList(0);
    if (m_listener) m_listener->onColourBarFollowImage(0);
    return true;
}

// --- Commands ------------------------------------------------------------------------------------

bool WorkspaceDocument::commandEnabled(Command command) const {
    const IconFileEntry* e = currentEntry();
    switch (command) {
    case Command::Save: return e && e->modified;
    case Command::SaveAll:
        return std::any_of(m_entries.begin(), m_entries.end(), [](const auto& x) { return x->modified; });
    case Command::Close: return entryCount() >= 2;
    case Command::DeleteImage: return e && e->imageCount() >= 2;
    case Command::Convert: {
        if (!e || m_listSelection < 0 || m_listSelection >= e->imageCount()) return true;
        const IconImage& image = e->icon->images[size_t(m_listSelection)];
        const Size s = selectedSize();
        return uint32_t(s.cx) != image.width || uint32_t(s.cy) != image.height ||
               uint32_t(selectedDepth()) != image.bitsPerPixel;
    }
    case Command::Copy:
    case Command::Cut:
    case Command::Erase: return m_view.hasSelection();
    case Command::Crystal1:
    case Command::Crystal2:
    case Command::Crystal3: return m_view.Is32BitImage();
    case Command::GaussianSmooth:
    case Command::Soften:
    case Command::Sharpen: return m_view.bitCount() > 8;
    case Command::MoveFrameLeft:
    case Command::MoveFrameRight:
    case Command::MoveFrameUp:
    case Command::MoveFrameDown: return m_view.pictureCanvas().HasFrame();
    default: return m_view.commandEnabled(command).value_or(true);
    }
}

bool WorkspaceDocument::runCommand(Command command) {
    if (!commandEnabled(command)) return false;
    PictureCanvas& canvas = m_view.pictureCanvas();
    switch (command) {
    case Command::New: return OnNewDocument();
    case Command::Open: return openPictureCommand();
    case Command::OpenIcon: return openIconCommand();
    case Command::Save: return save();
    case Command::SaveAs: return saveAs();
    case Command::SaveAll: return saveAll();
    case Command::Close: return close();
    case Command::MoveFrameLeft: canvas.MoveFrame(-1, 0); return true;
    case Command::MoveFrameRight: canvas.MoveFrame(1, 0); return true;
    case Command::MoveFrameUp: canvas.MoveFrame(0, -1); return true;
    case Command::MoveFrameDown: canvas.MoveFrame(0, 1); return true;
    case Command::InsertImage: return insertImage();
    case Command::InsertImageCopy: return insertImageCopy();
    case Command::DeleteImage: return deleteImage();
    case Command::Convert: return convertImage();
    case Command::Restore: return restoreImage();
    case Command::NudgeLeft: return nudge(-1, 0);
    case Command::NudgeRight: return nudge(1, 0);
    case Command::NudgeUp: return nudge(0, 1);
    case Command::NudgeDown: return nudge(0, -1);
    case Command::Mirror: return mirror();
    case Command::Flip: return flip();
    case Command::Rotate90Ccw: return rotate(90.0);
    case Command::Rotate90Cw: return rotate(-90.0);
    default: return m_view.runCommand(command);
    }
}

bool WorkspaceDocument::setPaletteEntry(int index, ColorRef colour) {
    IconFileEntry* e = currentEntry();
    Bitmap* image = m_view.image();
    const int current = m_view.imageIndex();
    if (!e || !image || !e->hasImage(current) || index < 0 || index >= image->colorTableSize()) return false;
    image->colorTable()[size_t(index)] = quadFromColorRef(colour);
    if (std::optional<LogPalette>& palette = e->palettes[size_t(current)]; palette && index < int(palette->size()))
        (*palette)[size_t(index)] = PaletteEntry{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    // The table is part of the image: it is saved with it.
    imageBitsChanged(true);
    return true;
}

// --- CanvasHost ----------------------------------------------------------------------------------

std::optional<ImageSlot> WorkspaceDocument::imageSlot(int index) {
    IconFileEntry* e = currentEntry();
    if (!e || !e->hasImage(index) || index >= e->imageCount()) return std::nullopt;
    const size_t i = size_t(index);
    ImageSlot slot;
    slot.colour = e->colourBitmaps[i].get();
    slot.mask = e->maskBitmaps[i].get();
    slot.colourUndo = e->colourUndo[i].get();
    slot.maskUndo = e->maskUndo[i].get();
    slot.palette = e->palettes[i] ? &*e->palettes[i] : nullptr;
    // The bitmap itself says what the editor works on (for a bitmap image it matches the icon's
    // record; a PNG image is edited at 32 bits whatever depth its file declares).
    slot.width = slot.colour->width();
    slot.height = slot.colour->height();
    slot.bitCount = slot.colour->bitCount();
    return slot;
}

void WorkspaceDocument::currentImageChanged(int index) {
    if (IconFileEntry* e = currentEntry()) e->currentImage = index;
    resetNudge();
    if (m_listener) m_listener->onImageSelected(index);
}

void WorkspaceDocument::imageBitsChanged(bool markModified) {
    IconFileEntry* e = currentEntry();
    if (!e) return;
    const int index = m_view.imageIndex();
    if (e->hasImage(index)) e->touched[size_t(index)] = true;
    if (markModified) SetModifiedFlag(true);
}

}  // namespace gs
