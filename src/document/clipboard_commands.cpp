#include "document/clipboard_commands.h"

#include "document/document_texts.h"
#include "editor/tools/select_tool.h"
#include "gdi/dib.h"

namespace gs {

namespace {

SelectTool* selectTool(EditorCanvas& canvas) { return dynamic_cast<SelectTool*>(canvas.tool()); }

// A section over (0, 0) to (width - 1, height - 1).
std::unique_ptr<CBmpSection> sectionOf(BitmapPtr colour, BitmapPtr mask, int depth) {
    const double w = colour->width(), h = colour->height();
    return std::make_unique<CBmpSection>(Point2D{0, 0}, Point2D{w - 1, h - 1}, std::move(colour), std::move(mask),
                                         depth);
}

}  // namespace

bool ClipboardCommands::handles(Command command) {
    switch (command) {
    case Command::Copy:
    case Command::Cut:
    case Command::Erase:
    case Command::Paste:
    case Command::PasteToFit: return true;
    default: return false;
    }
}

bool ClipboardCommands::enabled(Command command) const {
    switch (command) {
    case Command::Copy:
    case Command::Cut:
    case Command::Erase: return m_tools.canvas().hasSelection();
    case Command::Paste:
    case Command::PasteToFit:
        return m_tools.canvas().hasImage() && (m_section || (m_clipboard && m_clipboard->hasPicture()));
    default: return false;
    }
}

bool ClipboardCommands::run(Command command) {
    if (!enabled(command)) return false;
    switch (command) {
    case Command::Copy: return copy();
    case Command::Cut: return cut();
    case Command::Erase: return erase();
    case Command::Paste: return paste(false);
    case Command::PasteToFit: return paste(true);
    default: return false;
    }
}

bool ClipboardCommands::copy() {
    EditorCanvas& canvas = m_tools.canvas();
    SelectTool* select = selectTool(canvas);
    BitmapPtr colour, mask;
    if (!select || !select->copySelection(colour, mask)) return false;
    const int depth = canvas.Is32BitImage() ? 32 : 8;
    if (m_clipboard && !m_clipboard->setPicture(*colour, *mask, depth))
        m_prompts.message(userText(kClipboardSetFailed), doctext::kCaption);
    m_section = sectionOf(std::move(colour), std::move(mask), depth);
    return true;
}

bool ClipboardCommands::erase() {
    SelectTool* select = selectTool(m_tools.canvas());
    return select && select->eraseSelection();
}

bool ClipboardCommands::cut() { return copy() && erase(); }

std::unique_ptr<CBmpSection> ClipboardCommands::sectionToPaste() {
    if (m_clipboard && m_clipboard->hasPicture()) {
        bool unreadable = false;
        std::optional<ClipboardPicture> p = m_clipboard->picture(&unreadable);
        if (p && p->colour) {
            if (p->ours()) return sectionOf(std::move(p->colour), std::move(p->mask), p->depth);
            // Another program's picture: opaque, but a 32-bit one keeps its alpha.
            BitmapPtr mask = maskFromAlpha(*p->colour);
            if (!mask) return nullptr;
            const int depth = p->colour->bitCount();
            return sectionOf(std::move(p->colour), std::move(mask), depth);
        }
        if (unreadable) {
            m_prompts.message(userText(kClipboardBadBitmap), doctext::kCaption);
            return nullptr;
        }
    }
    if (!m_section) return nullptr;
    auto copy = m_section->Clone();
    return std::unique_ptr<CBmpSection>(static_cast<CBmpSection*>(copy.release()));
}

bool ClipboardCommands::paste(bool fit) {
    EditorCanvas& canvas = m_tools.canvas();
    if (!canvas.hasImage()) return false;
    std::unique_ptr<CBmpSection> section = sectionToPaste();
    if (!section) return false;
    canvas.showSelectTool();
    SelectTool* select = selectTool(canvas);
    if (!select) return false;
    if (fit) {
        section->SetCorner1({0, 0});
        section->SetCorner2({double(canvas.width() - 1), double(canvas.height() - 1)});
    }
    select->FloatSection(std::move(section));
    return true;
}

}  // namespace gs
