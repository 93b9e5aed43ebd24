#include "document/size_depth_list.h"

#include "document/document_texts.h"
#include "document/workspace_document.h"
#include "editor/editor_canvas.h"
#include "icon/icon_resource.h"

namespace gs {

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

SizeDepthList::SizeDepthList(Prompts& prompts) : m_prompts(prompts) {
    for (int side : {16, 20, 24, 32, 48, 64, 72}) m_sizes.push_back({sizeText(side, side), Size{side, side}});
    m_sizes.push_back({userText(kCustomSizeText), std::nullopt});
    m_depths = {{"monochrom", 1}, {"16 color", 4}, {"256 color", 8}, {"24bit", 24}, {"32bit XP", 32}};
}

void SizeDepthList::attach(const WorkspaceDocument* document, const EditorCanvas* view) {
    m_document = document;
    m_view = view;
}

void SizeDepthList::changed() {
    if (m_changed) m_changed();
}

SizeChoice SizeDepthList::chooseSize(int index) {
    if (index < 0 || index >= int(m_sizes.size())) return SizeChoice::Size;
    m_sizeSelection = index;
    changed();
    return isCustomItem(index) ? SizeChoice::Custom : SizeChoice::Size;
}

void SizeDepthList::customSizeChosen(std::optional<Size> size) {
    // Without a matching item the size selector stays on "custom..."; the edited image's size
    // then stands behind it in GetSelectedSize.
    const auto backToImage = [&] {
        if (m_document)
            SelectFromImage(m_document->listSelection());
        else
            changed();
    };
    if (!size) {
        backToImage();
        return;
    }
    const std::string text = sizeText(size->cx, size->cy);
    for (const SizeItem& item : m_sizes) {
        if (item.text != text) continue;
        backToImage();
        m_prompts.message(userText(kSizeExistsText), doctext::kCaption);
        return;
    }
    const int at = int(m_sizes.size()) - 1;  // just before "custom..."
    m_sizes.insert(m_sizes.begin() + at, SizeItem{text, *size});
    m_sizeSelection = at;
    changed();
}

void SizeDepthList::chooseDepth(int index) {
    if (index < 0 || index >= int(m_depths.size())) return;
    m_depthSelection = index;
    changed();
}

std::optional<Size> SizeDepthList::GetSelectedSize() const {
    if (m_sizeSelection >= 0 && m_sizeSelection < int(m_sizes.size()) && m_sizes[size_t(m_sizeSelection)].size)
        return m_sizes[size_t(m_sizeSelection)].size;
    if (m_view && m_view->hasImage()) return Size{m_view->width(), m_view->height()};
    return std::nullopt;
}

int SizeDepthList::GetSelectedDepth() const {
    if (m_depthSelection < 0 || m_depthSelection >= int(m_depths.size())) return 8;
    return m_depths[size_t(m_depthSelection)].bits;
}

void SizeDepthList::SelectFromImage(int index) {
    const IconResource* icon = m_document ? m_document->icon() : nullptr;
    if (!icon || index < 0 || index >= int(icon->imageCount())) {
        changed();
        return;
    }
    const IconImage& image = icon->images[size_t(index)];
    SelectFromImage(int(image.width), int(image.height), int(image.bitsPerPixel));
}

void SizeDepthList::SelectFromImage(int width, int height, int bits) {
    for (size_t i = 0; i < m_depths.size(); ++i) {
        if (m_depths[i].bits != bits) continue;
        m_depthSelection = int(i);
        break;
    }
    for (size_t i = 0; i + 1 < m_sizes.size(); ++i) {
        if (m_sizes[i].size != Size{width, height}) continue;
        m_sizeSelection = int(i);
        break;
    }
    changed();
}

}  // namespace gs
