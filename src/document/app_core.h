#pragma once
// Everything the desktop program runs, assembled once: the workspace document, the editing canvas
// with its picture canvas, the colour bar, the painting tools and the effect adapter. It holds the
// one table of commands that menus and tool bars ask whether a command is enabled or checked and
// that runs it, and which bars are shown. The window only shows this state and forwards events.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "document/clipboard_commands.h"
#include "document/icon_doctor.h"
#include "document/make_panel.h"
#include "document/program_icons.h"
#include "document/size_depth_list.h"
#include "document/workspace_document.h"
#include "editor/canvas_pipeline.h"
#include "editor/colour_bar_state.h"
#include "editor/commands.h"
#include "editor/editor_canvas.h"
#include "editor/tools/tool_env.h"
#include "effects/crystal_options.h"
#include "effects/filter_commands.h"

namespace gs {

// The bars and panels around the canvas.
enum class Bar { Toolbar, SizeDepth, FileTabs, ToolBox, IconList, ColourBar, Crystal, MakePanel };
inline constexpr int kBarCount = 8;

// What a command does that only the shell can do: show a dialog of its own or leave the program.
class ShellActions {
public:
    virtual ~ShellActions() = default;
    virtual void showAbout() = 0;
    virtual void quit() = 0;
    // Shown and hidden bars: the shell follows the core's state.
    virtual void barShown(Bar /*bar*/, bool /*shown*/) {}
    // "Wizard...": the batch wizard, modal; false when there is no window to show it in.
    virtual bool runWizard() { return false; }
    // Asks for an angle for "Rotate..."; none when cancelled.
    virtual std::optional<double> askRotateAngle() { return std::nullopt; }
    // Live dialogs over the Make! panel's preview.
    virtual void previewColorizeDialog() {}
    virtual void previewBrightnessDialog() {}
    // The Effect menu's dialogs over the edited image. The shell shows the dialog and reports each
    // control change to the state (which previews on the canvas); it returns true for "Apply",
    // false for "Cancel". The core then keeps or undoes the preview. Without a shell window the
    // dialogs are cancelled.
    virtual bool colorizeDialog(ColorizeDialogState& /*state*/) { return false; }
    virtual bool brightnessDialog(BrightnessContrastDialogState& /*state*/) { return false; }
    virtual bool crystalOptionsDialog(CrystalOptionsDialog& /*dialog*/) { return false; }
    // "Check icon...": shows the findings of the current icon file; true when the user asks for
    // the repair. "Shell preview": shows which image each place of the Windows shell takes.
    virtual bool iconCheckDialog(const IconDoctorReport& /*report*/) { return false; }
    virtual void shellPreview(const IconDoctorReport& /*report*/) {}
    // "Open Icon..." over a program with several icon groups: the groups the user picks (indices
    // into `groups`, none when cancelled). Without a window every group opens.
    virtual std::vector<size_t> chooseIconGroups(const std::string& /*programPath*/,
                                                 const std::vector<IconGroupChoice>& groups) {
        std::vector<size_t> all(groups.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = i;
        return all;
    }
};

struct CommandState {
    bool enabled = false;
    bool checkable = false;
    bool checked = false;
};

class AppCore {
public:
    // The option files live in optionsDir.
    AppCore(Prompts& prompts, std::string optionsDir);
    ~AppCore();
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    void setShell(ShellActions* shell) { m_shell = shell; }
    // Who hears the document and the canvas; the colour bar follows the canvas before them.
    void setListeners(DocumentListener* document, EditorListener* editor);
    // The first icon file, "New Icon".
    void start();
    // The desktop's clipboard and screen; without them Paste has only the last copy and there is
    // no capture.
    void setClipboard(Clipboard* clipboard) { m_clipboard.setClipboard(clipboard); }
    void setScreenGrabber(ScreenGrabber* screen);

    WorkspaceDocument& document() { return m_document; }
    const WorkspaceDocument& document() const { return m_document; }
    EditorCanvas& view() { return m_view; }
    PictureCanvas& pictureCanvas() { return m_view.pictureCanvas(); }
    ColourBarState& colours() { return m_colours; }
    ToolEnv& tools() { return *m_tools; }
    CanvasEffectAdapter& effects() { return m_effects; }
    SizeDepthList& sizes() { return m_sizes; }
    MakePanelState& makePanel() { return m_makePanel; }
    Prompts& prompts() { return m_prompts; }
    const std::string& optionsDir() const { return m_optionsDir; }

    // --- Commands ---------------------------------------------------------------------------
    // Commands without an entry in the table are disabled.
    CommandState commandState(Command command) const;
    bool commandEnabled(Command command) const { return commandState(command).enabled; }
    // Runs an enabled command; false when it is disabled or did nothing.
    bool runCommand(Command command);
    // Every command the table knows, for building menus and checking them.
    static const std::vector<Command>& knownCommands();

    // --- Bars -------------------------------------------------------------------------------
    bool barVisible(Bar bar) const { return m_barVisible[size_t(bar)]; }
    void setBarVisible(Bar bar, bool visible);
    // The show/hide command of a bar, and the bar of a show/hide command.
    static std::optional<Bar> barOfCommand(Command command);

    // --- Tools and the colour bar ----------------------------------------------------------
    // A tool box button: the canvas takes the tool and, for the tool box's own ids (32864-32898)
    // other than those that only set a tool option, the document's nudge state is reset.
    void selectTool(uint32_t toolId);
    // The one program background colour (translucent pixels are flattened onto it when images
    // change depth); the canvas is repainted.
    ColorRef programBackground() const { return m_colours.programBackground(); }
    void setProgramBackground(ColorRef colour);
    // The palette view changed a colour of the edited image's colour table: the image, its
    // display palette and the colour bar take it; the file is modified. False when the image has
    // no such entry.
    bool setPaletteEntry(int index, ColorRef colour);
    // The colour bar follows the edited image's palette and depth.
    void followCurrentImage();

    // --- The icon list -----------------------------------------------------------------------
    // The user chose a row: that image is edited, the colour bar and the selectors follow it.
    void listRowChosen(int index);
    // The list was rebuilt with this row selected (the document has already selected the image).
    void listRebuilt(int select);

    // --- Files from outside -----------------------------------------------------------------
    // "Open Icon...": asks for an icon or a program and opens it.
    bool openIconCommand();
    // An .ico opens as a new icon file. A program's icon groups open each in a tab of its own
    // (titled after the program and the group, saved only where the user chooses); with several,
    // the shell's chooser picks which. False when nothing was opened (a failure has said why).
    bool openIconFile(const std::string& path);
    // Opens files given on the command line: an .ico or a program as "Open Icon...", anything
    // else as the source picture. False when any could not be opened (each has said why).
    bool openFiles(const std::vector<std::string>& paths);
    // Files dropped on the window: exactly one opens, as a picture; more open nothing.
    bool dropFiles(const std::vector<std::string>& paths) { return m_document.dropFiles(paths); }
    // --- Pictures in and out (app_core_pictures.cpp) ------------------------------------------
    // Export...: asks for a file and saves the Make! panel's picture there at the type's export
    // depth; does nothing without a picture. False when cancelled or failed (the user was told).
    bool exportCommand();
    // Copy Current Screen: the screen grabber captures the screen without our window; its picture
    // becomes the source picture. Where no capture can be made the user reads why and the source
    // picture stays.
    bool copyScreenCommand();
    void screenCaptured(BitmapPtr picture, const std::string& reason);
    ClipboardCommands& clipboardCommands() { return m_clipboard; }

    // The program is about to close: asks about unsaved files; false keeps it open. When it closes,
    // the Make! panel's boxes are written to "IconOption.data" as they are.
    bool queryClose();

private:
    void followImage(int index);
    bool effectEnabled(Command command) const;
    bool runEffect(Command command);
    bool iconDoctorEnabled() const;
    bool runIconDoctor(Command command);

    Prompts& m_prompts;
    std::string m_optionsDir;
    ShellActions* m_shell = nullptr;
    EditorCanvas m_view;
    WorkspaceDocument m_document;
    SizeDepthList m_sizes;
    MakePanelState m_makePanel;
    ColourBarState m_colours;
    std::unique_ptr<ToolEnv> m_tools;
    ClipboardCommands m_clipboard;
    ScreenGrabber* m_screen = nullptr;
    CanvasEffectAdapter m_effects;
    std::unique_ptr<ColourBarFollower> m_follower;
    std::array<bool, kBarCount> m_barVisible{};
};

}  // namespace gs
