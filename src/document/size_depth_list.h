#pragma once
// The items of the "Size & Color Depth" selectors and what choosing one does. The window shows
// sizeItems() and depthItems() in two drop-down lists and forwards the user's choice here; it keeps
// no list of its own.
//
// Choosing "custom..." is a two-step affair: chooseSize() answers SizeChoice::Custom, the window
// runs the Icon Size dialog (IconSizeDialogState) and hands its outcome to customSizeChosen().
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/prompts.h"
#include "base/user_text.h"
#include "document/size_depth_selector.h"

namespace gs {

class EditorCanvas;
class WorkspaceDocument;

inline constexpr const char* kCustomSizeText = GS_TEXT("gs", "custom...");
inline constexpr const char* kSizeExistsText = GS_TEXT("gs", "The size is exist in the combobox!");

struct SizeItem {
    std::string text;          // "16x16", ..., "custom..."
    std::optional<Size> size;  // none for "custom..."
};

struct DepthItem {
    std::string text;  // "monochrom", "16 color", ...
    int bits = 0;
};

enum class SizeChoice { Size, Custom };

class SizeDepthList : public SizeDepthSelector {
public:
    // The eight size items (the seven sizes, then "custom...") with "16x16" selected and the five
    // depth items with "256 color" selected.
    explicit SizeDepthList(Prompts& prompts);

    // Where the list looks for the current icon's images (SelectFromImage, the reset after a
    // cancelled or refused custom size) and for the edited image's size (GetSelectedSize with
    // "custom..." chosen). Either may be left out; the list then does without.
    void attach(const WorkspaceDocument* document, const EditorCanvas* view);
    // Called after every change of the items or of either selection, so the window can show them.
    void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

    const std::vector<SizeItem>& sizeItems() const { return m_sizes; }
    const std::vector<DepthItem>& depthItems() const { return m_depths; }
    // The selected rows, -1 for none.
    int sizeSelection() const { return m_sizeSelection; }
    int depthSelection() const { return m_depthSelection; }
    bool isCustomItem(int index) const { return index == int(m_sizes.size()) - 1; }

    // The user picked a size row. A size row is selected; "custom..." is selected too and the
    // answer asks the window for the Icon Size dialog. An index out of range changes nothing.
    SizeChoice chooseSize(int index);
    // The Icon Size dialog ended: none for "Cancel". A new size "%dx%d" is inserted just before
    // "custom..." and selected; a size already listed (or a cancel) puts both selectors back to
    // the image selected in the icon list, and a listed size also shows kSizeExistsText.
    void customSizeChosen(std::optional<Size> size);
    void chooseDepth(int index);

    // SizeDepthSelector: the selected size, or none when "custom..." or nothing is selected and
    // no image is being edited; with an edited image that image's size stands in.
    std::optional<Size> GetSelectedSize() const override;
    int GetSelectedDepth() const override;

    // Both selectors show image `index` of the current icon: the first depth item with its bit
    // count and the first size item (never "custom...") with its width and height. A selector
    // without a matching item keeps its selection.
    void SelectFromImage(int index);
    void SelectFromImage(int width, int height, int bits);

private:
    void changed();

    Prompts& m_prompts;
    const WorkspaceDocument* m_document = nullptr;
    const EditorCanvas* m_view = nullptr;
    std::function<void()> m_changed;
    std::vector<SizeItem> m_sizes;
    std::vector<DepthItem> m_depths;
    int m_sizeSelection = 0;
    int m_depthSelection = 2;
};

}  // namespace gs
