#include "document/app_core.h"

#include <algorithm>

#include "document/document_texts.h"
#include "icon/pe_icons.h"
#include "editor/tools/tool_factory.h"

namespace gs {

namespace {

struct BarCommand {
    Command command;
    Bar bar;
};

constexpr std::array<BarCommand, 7> kBarCommands{{
    {Command::ShowToolbar, Bar::Toolbar},
    {Command::ShowSizeDepthBar, Bar::SizeDepth},
    {Command::ShowFileTabs, Bar::FileTabs},
    {Command::ShowToolBox, Bar::ToolBox},
    {Command::ShowIconList, Bar::IconList},
    {Command::ShowColourBar, Bar::ColourBar},
    {Command::ShowCrystalBar, Bar::Crystal},
}};

constexpr std::array<Command, 9> kFrameSizes{{
    Command::FrameSize16, Command::FrameSize20, Command::FrameSize24, Command::FrameSize32, Command::FrameSize48,
    Command::FrameSize64, Command::FrameSize72, Command::FrameSize96, Command::FrameSize128,
}};

constexpr std::array<Command, 10> kPreviewCommands{{
    Command::PreviewFlip, Command::PreviewMirror, Command::PreviewRotateCcw, Command::PreviewRotateCw,
    Command::PreviewTransparent, Command::PreviewColorize, Command::PreviewBrightness,
    Command::PreviewGaussianSmooth, Command::PreviewSoften, Command::PreviewSharpen,
}};

// The Effect menu and the "Crystal Effect" bar: they work on the edited image.
constexpr std::array<Command, 9> kEffectCommands{{
    Command::Colorize, Command::BrightnessContrast, Command::Noise, Command::GaussianSmooth, Command::Soften,
    Command::Sharpen, Command::Crystal1, Command::Crystal2, Command::Crystal3,
}};

// The tool box's range of ids; those that only set a tool option leave the nudge state alone, as
// do the ids outside the range (the screen straw).
constexpr uint32_t kToolBoxFirst = 32864, kToolBoxLast = 32898;
constexpr std::array<uint32_t, 4> kToolOptionIds{{32878, 32880, 32881, 32882}};

template <typename Table>
bool contains(const Table& table, Command command) {
    return std::find(table.begin(), table.end(), command) != table.end();
}

// The commands the workspace document and the editing canvas answer themselves.
constexpr std::array<Command, 31> kDocumentCommands{{
    Command::New,           Command::Open,          Command::OpenIcon,       Command::Save,
    Command::SaveAs,        Command::SaveAll,       Command::Close,          Command::MoveFrameLeft,
    Command::MoveFrameRight, Command::MoveFrameUp,  Command::MoveFrameDown,  Command::InsertImage,
    Command::InsertImageCopy, Command::DeleteImage, Command::Convert,        Command::Restore,
    Command::NudgeLeft,     Command::NudgeRight,    Command::NudgeUp,        Command::NudgeDown,
    Command::Mirror,        Command::Flip,          Command::Rotate90Ccw,    Command::Rotate90Cw,
    Command::ZoomOut,       Command::FitZoom,       Command::ZoomIn,         Command::Grid,
    Command::Undo,          Command::Redo,          Command::DiscardTool,
}};

template <typename Table>
auto findIn(const Table& table, Command command) -> const typename Table::value_type* {
    auto it = std::find_if(table.begin(), table.end(), [command](const auto& e) { return e.command == command; });
    return it == table.end() ? nullptr : &*it;
}

bool hasIcoExtension(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ico";
}

}  // namespace

AppCore::AppCore(Prompts& prompts, std::string optionsDir)
    : m_prompts(prompts),
      m_optionsDir(std::move(optionsDir)),
      m_document(m_view, prompts),
      m_sizes(prompts),
      m_makePanel(m_optionsDir),
      m_tools(std::make_unique<ToolEnv>(m_view, m_colours)),
      m_clipboard(*m_tools, prompts),
      m_effects(m_tools->pipeline()) {
    installToolFactory(*m_tools);
    m_document.setColourBar(&m_colours);
    m_sizes.attach(&m_document, &m_view);
    m_document.setSizeDepthSelector(&m_sizes);
    // The boxes as they were left; a missing or short file leaves them unchecked.
    m_makePanel.load();
    // The framed piece goes to the Make! panel's preview.
    pictureCanvas().SetNotifyWindow(&m_makePanel.preview());
    m_barVisible[size_t(Bar::Toolbar)] = true;
    m_barVisible[size_t(Bar::SizeDepth)] = true;
    m_barVisible[size_t(Bar::FileTabs)] = true;
    m_barVisible[size_t(Bar::IconList)] = true;
    m_barVisible[size_t(Bar::MakePanel)] = true;
}

AppCore::~AppCore() {
    // The tools refer to the canvas and the colour bar: they go first.
    m_tools.reset();
    m_view.setListener(nullptr);
    m_document.setListener(nullptr);
}

void AppCore::setListeners(DocumentListener* document, EditorListener* editor) {
    m_document.setListener(document);
    m_follower = std::make_unique<ColourBarFollower>(m_colours, editor);
    m_view.setListener(m_follower.get());
}

void AppCore::start() { m_document.OnNewDocument(); }

// --- Commands ------------------------------------------------------------------------------------

const std::vector<Command>& AppCore::knownCommands() {
    static const std::vector<Command> commands = [] {
        std::vector<Command> all(kDocumentCommands.begin(), kDocumentCommands.end());
        all.push_back(Command::RotateAngle);
        for (const auto& b : kBarCommands) all.push_back(b.command);
        all.insert(all.end(), kFrameSizes.begin(), kFrameSizes.end());
        all.insert(all.end(), kPreviewCommands.begin(), kPreviewCommands.end());
        all.insert(all.end(), kEffectCommands.begin(), kEffectCommands.end());
        all.push_back(Command::MakeIcon);
        all.insert(all.end(), {Command::CheckIcon, Command::ShellPreview, Command::Wizard});
        all.insert(all.end(), {Command::Copy, Command::Cut, Command::Erase, Command::Paste, Command::PasteToFit,
                               Command::Export, Command::CopyScreen});
        all.insert(all.end(), {Command::SelectAll, Command::About, Command::Exit});
        return all;
    }();
    return commands;
}

CommandState AppCore::commandState(Command command) const {
    if (auto bar = barOfCommand(command)) {
        CommandState s{true, true, barVisible(*bar)};
        if (command == Command::ShowCrystalBar) s.enabled = m_view.Is32BitImage();
        return s;
    }
    if (contains(kFrameSizes, command)) return {m_view.picture() != nullptr, false, false};
    if (contains(kPreviewCommands, command)) return {m_makePanel.commandEnabled(command), false, false};
    if (ClipboardCommands::handles(command)) return {m_clipboard.enabled(command), false, false};
    if (contains(kEffectCommands, command)) return {effectEnabled(command), false, false};
    if (contains(kDocumentCommands, command))
        return {m_document.commandEnabled(command), command == Command::Grid, command == Command::Grid && m_view.grid()};
    switch (command) {
    case Command::RotateAngle: return {m_view.hasImage(), false, false};
    case Command::SelectAll: return {m_view.hasImage(), false, false};
    case Command::MakeIcon: return {m_makePanel.preview().hasImage() && m_makePanel.flags().anyFormat(), false, false};
    case Command::CheckIcon:
    case Command::ShellPreview: return {iconDoctorEnabled(), false, false};
    case Command::Wizard:
    case Command::Export:
    case Command::CopyScreen:
    case Command::About:
    case Command::Exit: return {true, false, false};
    default: return {};
    }
}

bool AppCore::runCommand(Command command) {
    if (!commandEnabled(command)) return false;
    if (auto bar = barOfCommand(command)) {
        setBarVisible(*bar, !barVisible(*bar));
        return true;
    }
    if (std::optional<int> side = MakePanelState::frameSize(command)) {
        pictureCanvas().CenterFrame(*side, *side);
        m_view.Refresh();
        return true;
    }
    if (command == Command::PreviewColorize || command == Command::PreviewBrightness) {
        if (!m_shell) return false;
        if (command == Command::PreviewColorize)
            m_shell->previewColorizeDialog();
        else
            m_shell->previewBrightnessDialog();
        return true;
    }
    if (contains(kPreviewCommands, command)) return m_makePanel.runCommand(command);
    if (contains(kEffectCommands, command)) {
        const bool changed = runEffect(command);
        // Whatever the effect did to the colour table or the depth, the colour bar shows it.
        followCurrentImage();
        return changed;
    }
    if (ClipboardCommands::handles(command)) return m_clipboard.run(command);
    switch (command) {
    case Command::RotateAngle: {
        if (!m_shell) return false;
        const std::optional<double> angle = m_shell->askRotateAngle();
        return angle && m_document.rotate(*angle);
    }
    case Command::OpenIcon: return openIconCommand();
    case Command::Export: return exportCommand();
    case Command::CopyScreen: return copyScreenCommand();
    case Command::SelectAll: selectAll(*m_tools); return true;
    case Command::MakeIcon: return m_makePanel.make(m_document);
    case Command::CheckIcon:
    case Command::ShellPreview: return runIconDoctor(command);
    case Command::Wizard: return m_shell && m_shell->runWizard();
    case Command::About:
        if (m_shell) m_shell->showAbout();
        return true;
    case Command::Exit:
        if (m_shell) m_shell->quit();
        return true;
    default: return m_document.runCommand(command);
    }
}

bool AppCore::effectEnabled(Command command) const {
    if (!m_view.hasImage()) return false;
    switch (command) {
    case Command::Crystal1:
    case Command::Crystal2:
    case Command::Crystal3:
    case Command::GaussianSmooth:
    case Command::Soften:
    case Command::Sharpen: return m_document.commandEnabled(command);  // the document's rule: depth
    default: return true;
    }
}

bool AppCore::runEffect(Command command) {
    switch (command) {
    case Command::Colorize: {
        ColorizeDialogState state(m_effects);
        if (m_shell && m_shell->colorizeDialog(state)) {
            state.apply();
            return state.red() != state.kStart || state.green() != state.kStart || state.blue() != state.kStart;
        }
        state.cancel();
        return false;
    }
    case Command::BrightnessContrast: {
        BrightnessContrastDialogState state(m_effects);
        if (m_shell && m_shell->brightnessDialog(state)) {
            state.apply();
            return state.brightness() != state.kStart || state.contrast() != state.kStart;
        }
        state.cancel();
        return false;
    }
    case Command::Noise: runNoiseCommand(m_effects); return true;
    case Command::GaussianSmooth: runConvolutionCommand(m_effects, Convolution::Gaussian); return true;
    case Command::Soften: runConvolutionCommand(m_effects, Convolution::Soften); return true;
    case Command::Sharpen: runConvolutionCommand(m_effects, Convolution::Sharpen); return true;
    case Command::Crystal1: return runCrystalQuickCommand(m_effects, m_optionsDir, CrystalShape::Ellipse);
    case Command::Crystal2: return runCrystalQuickCommand(m_effects, m_optionsDir, CrystalShape::RectRound);
    case Command::Crystal3:
        return runCrystalDialogCommand(
            m_effects, m_optionsDir,
            [this](CrystalOptionsDialog& dialog) { return m_shell && m_shell->crystalOptionsDialog(dialog); },
            [this](const std::string& text) { m_prompts.message(text, "Glyphsmith"); });
    default: return false;
    }
}

// --- Tools and the colour bar --------------------------------------------------------------------

void AppCore::selectTool(uint32_t toolId) {
    m_view.selectTool(toolId);
    if (toolId >= kToolBoxFirst && toolId <= kToolBoxLast &&
        std::find(kToolOptionIds.begin(), kToolOptionIds.end(), toolId) == kToolOptionIds.end())
        m_document.resetNudge();
}

void AppCore::setProgramBackground(ColorRef colour) {
    m_colours.setProgramBackground(colour);
    m_view.Refresh();
}

bool AppCore::setPaletteEntry(int index, ColorRef colour) {
    if (!m_document.setPaletteEntry(index, colour)) return false;
    followCurrentImage();
    m_view.Refresh();
    return true;
}

void AppCore::followCurrentImage() { followImage(m_view.imageIndex()); }

// --- Bars ----------------------------------------------------------------------------------------

std::optional<Bar> AppCore::barOfCommand(Command command) {
    if (const BarCommand* b = findIn(kBarCommands, command)) return b->bar;
    return std::nullopt;
}

void AppCore::setBarVisible(Bar bar, bool visible) {
    m_barVisible[size_t(bar)] = visible;
    if (m_shell) m_shell->barShown(bar, visible);
}

// --- The icon list -------------------------------------------------------------------------------

void AppCore::listRowChosen(int index) {
    const IconFileEntry* e = m_document.currentEntry();
    if (!e || index < 0 || index >= e->imageCount()) return;
    m_document.setListSelection(index);
    m_view.selectImage(index);
    m_view.Refresh();
    followImage(index);
}

void AppCore::listRebuilt(int select) {
    m_document.setListSelection(select);
    followImage(select);
}

void AppCore::followImage(int index) {
    const IconFileEntry* e = m_document.currentEntry();
    if (!e || index < 0 || index >= e->imageCount()) return;
    const Bitmap* colour = e->colourBitmaps[size_t(index)].get();
    if (colour) m_colours.followImage(colour->colorTable().empty() ? nullptr : &colour->colorTable(), colour->bitCount());
    m_sizes.SelectFromImage(index);
}

bool AppCore::queryClose() {
    if (!m_document.CanCloseFrame()) return false;
    m_makePanel.save();
    return true;
}

// --- Files from outside --------------------------------------------------------------------------

bool AppCore::openIconCommand() {
    FileDialog dialog;
    dialog.defaultExtension = doctext::kSaveExtension;
    dialog.filter = userText(doctext::kOpenIconOrProgramFilter);
    const std::optional<std::string> path = m_prompts.openFileName(dialog);
    return path && openIconFile(*path);
}

bool AppCore::openIconFile(const std::string& path) {
    if (!isProgramPath(path)) return m_document.openIcon(path);
    std::vector<IconGroupChoice> groups;
    std::string error;
    if (!readProgramIconGroups(path, groups, &error)) {
        m_prompts.message(error, path);  // the reader's message, the file as caption
        return false;
    }
    std::vector<size_t> picked(groups.size());
    for (size_t i = 0; i < picked.size(); ++i) picked[i] = i;
    if (groups.size() > 1 && m_shell) picked = m_shell->chooseIconGroups(path, groups);
    bool opened = false;
    for (size_t i : picked) {
        if (i >= groups.size() || !groups[i].icon) continue;
        // No path: saving must never write an icon over the program it came from.
        opened = m_document.openIconResource(std::move(groups[i].icon), std::string(), groups[i].title) || opened;
    }
    return opened;
}

bool AppCore::openFiles(const std::vector<std::string>& paths) {
    bool all = true;
    for (const std::string& path : paths) {
        const bool ok = hasIcoExtension(path) || isProgramPath(path) ? openIconFile(path)
                                                                     : m_document.OnOpenDocument(path);
        all = all && ok;
    }
    return all;
}

}  // namespace gs
