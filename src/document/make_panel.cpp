#include "document/make_panel.h"

#include <algorithm>

#include "base/file_io.h"
#include "base/options_dir.h"
#include "base/user_text.h"
#include "document/workspace_document.h"

namespace gs {

const std::vector<ResampleItem>& resampleItems() {
    static const std::vector<ResampleItem> items = {{GS_TEXT("gs", "Smooth"), Resample::Smooth},
                                                    {GS_TEXT("gs", "Nearest"), Resample::Nearest}};
    return items;
}

MakePanelState::MakePanelState(std::string optionsDir) : m_optionsDir(std::move(optionsDir)) {}

bool MakePanelState::formatChecked(int index) const {
    return index >= 0 && index < int(m_flags.formats.size()) && m_flags.formats[size_t(index)];
}

void MakePanelState::setFormatChecked(int index, bool checked) {
    if (index >= 0 && index < int(m_flags.formats.size())) m_flags.formats[size_t(index)] = checked;
}

bool MakePanelState::load() {
    std::optional<IconOptionFlags> read = readIconOptionFile(optionFilePath(m_optionsDir, kIconOptionFile));
    if (!read) return false;
    m_flags = *read;
    return true;
}

bool MakePanelState::save() const {
    if (!ensureDirectory(m_optionsDir)) return false;
    return writeFileAtomic(optionFilePath(m_optionsDir, kIconOptionFile), serializeIconOptionData(m_flags));
}

std::optional<int> MakePanelState::frameSize(Command command) {
    switch (command) {
    case Command::FrameSize16: return 16;
    case Command::FrameSize20: return 20;
    case Command::FrameSize24: return 24;
    case Command::FrameSize32: return 32;
    case Command::FrameSize48: return 48;
    case Command::FrameSize64: return 64;
    case Command::FrameSize72: return 72;
    case Command::FrameSize96: return 96;
    case Command::FrameSize128: return 128;
    default: return std::nullopt;
    }
}

Rect MakePanelState::centredFrame(const Rect& picture, int n) {
    const int left = picture.left + std::max(0, (picture.width() - n) / 2);
    const int top = picture.top + std::max(0, (picture.height() - n) / 2);
    return {left, top, left + n, top + n};
}

std::optional<Rect> MakePanelState::frameForSizeCommand(Command command, const Rect& picture) {
    const std::optional<int> n = frameSize(command);
    if (!n) return std::nullopt;
    return centredFrame(picture, *n);
}

bool MakePanelState::isPanelCommand(Command command) {
    const auto id = uint32_t(command);
    return id >= uint32_t(Command::FrameSize16) && id <= uint32_t(Command::PreviewSharpen);
}

bool MakePanelState::commandEnabled(Command command) const {
    if (frameSize(command)) return true;
    return isPanelCommand(command) && m_preview.hasImage();
}

bool MakePanelState::runCommand(Command command) {
    if (!m_preview.hasImage()) return false;
    switch (command) {
    case Command::PreviewFlip: m_preview.flip(); return true;
    case Command::PreviewMirror: m_preview.mirror(); return true;
    case Command::PreviewRotateCw: m_preview.rotate(-90); return true;
    case Command::PreviewRotateCcw: m_preview.rotate(90); return true;
    case Command::PreviewTransparent: m_preview.armTransparentPick(); return true;
    case Command::PreviewGaussianSmooth: return m_preview.applyFilter(Convolution::Gaussian);
    case Command::PreviewSoften: return m_preview.applyFilter(Convolution::Soften);
    case Command::PreviewSharpen: return m_preview.applyFilter(Convolution::Sharpen);
    default: return false;
    }
}

std::vector<IconFormat> MakePanelState::checkedFormats() const {
    std::vector<IconFormat> out;
    for (const MakeFormat& f : gs::checkedFormats(m_flags)) out.push_back({f.width, f.height, f.bits});
    return out;
}

bool MakePanelState::make(WorkspaceDocument& document) {
    if (!m_preview.hasImage()) return false;
    const std::vector<IconFormat> formats = checkedFormats();
    if (formats.empty()) return false;
    // A piece of a vector picture, as it was taken, is drawn afresh at every size.
    if (const auto source = m_preview.pictureSource(); source && document.vectorPicture())
        return document.makeIconFromPictureSource(*source, formats);
    return document.makeIconFromPicture(*m_preview.colour(), *m_preview.mask(), formats, m_resample);
}

}  // namespace gs
