#pragma once
// The main window: menus and tool bars over the core's command table, the file tabs, the picture
// canvas in the middle, the icon list on the right and the Make! panel below. Every QAction asks
// the core whether it is enabled or checked; the window has no enabling rules of its own.
#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMap>
#include <QTimer>
#include <QToolBar>

#include "app/listener_bridge.h"
#include "document/app_core.h"

namespace gs::app {

class ColourBarWidget;
class FileTabBar;
class IconListPanel;
class MakePanel;
class EditorViewWidget;
class PictureCanvasWidget;
class QtClipboard;
class QtScreenGrabber;
class SizeDepthBar;
class ToolBoxWidget;

class MainWindow : public QMainWindow, public ShellActions {
    Q_OBJECT
public:
    explicit MainWindow(AppCore& core, QWidget* parent = nullptr);
    ~MainWindow() override;

    QAction* action(Command command) const { return m_actions.value(uint32_t(command)); }
    PictureCanvasWidget* canvas() const { return m_canvas; }
    EditorViewWidget* editorView() const { return m_editor; }
    ToolBoxWidget* toolBox() const { return m_toolButtons; }
    IconListPanel* iconList() const { return m_iconList; }
    MakePanel* makePanel() const { return m_makePanel; }
    FileTabBar* fileTabs() const { return m_tabs; }
    SizeDepthBar* sizeDepthBar() const { return m_sizeBar; }
    ColourBarWidget* colourBar() const { return m_colourBar; }
    QWidget* barWidget(Bar bar) const;
    QtScreenGrabber* screenGrabber() const { return m_grabber; }

    // Asks the core again which actions are enabled and checked (coalesced into one pass).
    void scheduleActionUpdate();
    void updateActions();

    // The tool bars' context menu shows the View menu's bar items, so the core keeps knowing which
    // bars are shown.
    QMenu* createPopupMenu() override;

    // ShellActions
    void showAbout() override;
    void quit() override { close(); }
    void barShown(Bar bar, bool shown) override;
    std::optional<double> askRotateAngle() override;
    void previewColorizeDialog() override;
    void previewBrightnessDialog() override;
    bool colorizeDialog(ColorizeDialogState& state) override;
    bool brightnessDialog(BrightnessContrastDialogState& state) override;
    bool crystalOptionsDialog(CrystalOptionsDialog& dialog) override;
    bool iconCheckDialog(const IconDoctorReport& report) override;  // in main_window_doctor.cpp
    void shellPreview(const IconDoctorReport& report) override;
    bool runWizard() override;  // in main_window_wizard.cpp
    std::vector<size_t> chooseIconGroups(const std::string& programPath,
                                         const std::vector<IconGroupChoice>& groups) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* makeAction(Command command, const QString& text, const QKeySequence& shortcut = {},
                        const QString& tip = {});
    void buildActions();
    // The clipboard and the screen (main_window_clipboard.cpp).
    void setUpClipboardAndScreen();
    void buildClipboardActions();
    void addClipboardItems(QMenu* edit);
    QList<QAction*> actionsFor(std::initializer_list<Command> commands) const;
    void buildMenus();
    void buildBars();
    void connectCore();
    void run(Command command);
    void rebuildRecentMenu();
    void addRecentFile(const QString& path);

    AppCore& m_core;
    ListenerBridge m_bridge;
    QMap<uint32_t, QAction*> m_actions;
    QTimer m_actionTimer;
    QToolBar* m_mainBar = nullptr;
    SizeDepthBar* m_sizeBar = nullptr;
    QToolBar* m_tabBarHolder = nullptr;
    FileTabBar* m_tabs = nullptr;
    QToolBar* m_toolBox = nullptr;
    QToolBar* m_crystalBar = nullptr;
    QDockWidget* m_iconDock = nullptr;
    QDockWidget* m_makeDock = nullptr;
    QToolBar* m_colourDock = nullptr;
    ColourBarWidget* m_colourBar = nullptr;
    IconListPanel* m_iconList = nullptr;
    MakePanel* m_makePanel = nullptr;
    PictureCanvasWidget* m_canvas = nullptr;
    EditorViewWidget* m_editor = nullptr;
    ToolBoxWidget* m_toolButtons = nullptr;
    QMenu* m_recentMenu = nullptr;
    QtClipboard* m_clipboard = nullptr;
    QtScreenGrabber* m_grabber = nullptr;
    bool m_closing = false;
};

}  // namespace gs::app
