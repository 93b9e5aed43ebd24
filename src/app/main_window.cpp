#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>

#include "app/adjustment_dialogs.h"
#include "app/colour_bar_widget.h"
#include "app/crystal_options_dialog.h"
#include "app/editor_view_widget.h"
#include "app/file_tab_bar.h"
#include "app/icon_group_chooser.h"
#include "app/icon_list_panel.h"
#include "app/make_panel.h"
#include "app/picture_canvas_widget.h"
#include "app/size_depth_bar.h"
#include "app/tool_box_widget.h"

namespace gs::app {

namespace {

constexpr int kRecentFiles = 4;

const QString kSettingsOrganisation = QStringLiteral("Local AppWizard-Generated Applications");
const QString kSettingsApplication = QStringLiteral("Glyphsmith");
const QString kRecentKey = QStringLiteral("Recent File List");

}  // namespace

MainWindow::MainWindow(AppCore& core, QWidget* parent) : QMainWindow(parent), m_core(core) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Glyphsmith"));
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    m_actionTimer.setSingleShot(true);
    m_actionTimer.setInterval(0);
    connect(&m_actionTimer, &QTimer::timeout, this, &MainWindow::updateActions);

    // The source picture at the left, the edited image magnified at the right.
    m_canvas = new PictureCanvasWidget(m_core, this);
    m_editor = new EditorViewWidget(m_core, this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("centralSplit"));
    split->addWidget(m_canvas);
    split->addWidget(m_editor);
    split->setChildrenCollapsible(false);
    setCentralWidget(split);
    buildActions();
    buildClipboardActions();
    buildBars();
    buildMenus();
    connectCore();
    setUpClipboardAndScreen();
    m_core.setShell(this);
    resize(1100, 760);
}

MainWindow::~MainWindow() {
    m_core.setShell(nullptr);
    m_core.setClipboard(nullptr);
    m_core.setScreenGrabber(nullptr);
    m_core.setListeners(nullptr, nullptr);
}

void MainWindow::buildBars() {
    m_mainBar = addToolBar(tr("Toolbar"));
    m_mainBar->setObjectName(QStringLiteral("mainToolbar"));
    for (Command c : {Command::Wizard, Command::New, Command::Open, Command::Save, Command::SaveAll, Command::Export,
                      Command::Undo, Command::Redo, Command::CopyScreen})
        m_mainBar->addAction(action(c));

    m_sizeBar = new SizeDepthBar(m_core, this);
    for (Command c : {Command::InsertImageCopy, Command::DeleteImage, Command::Convert}) m_sizeBar->insertAction(m_sizeBar->firstControl(), action(c));
    addToolBar(m_sizeBar);

    addToolBarBreak();
    m_tabBarHolder = addToolBar(tr("File Tabs"));
    m_tabBarHolder->setObjectName(QStringLiteral("fileTabsBar"));
    m_tabs = new FileTabBar(m_core, m_tabBarHolder);
    m_tabBarHolder->addWidget(m_tabs);

    // Both start hidden; the View menu shows them.
    m_toolBox = new QToolBar(tr("Tool Box"), this);
    m_toolBox->setObjectName(QStringLiteral("toolBox"));
    m_toolBox->setAllowedAreas(Qt::LeftToolBarArea | Qt::RightToolBarArea);
    m_toolButtons = new ToolBoxWidget(m_core, [this](Command c) { return action(c); }, m_toolBox);
    m_toolBox->addWidget(m_toolButtons);
    addToolBar(Qt::LeftToolBarArea, m_toolBox);
    m_toolBox->hide();
    m_crystalBar = new QToolBar(tr("Crystal Effect"), this);
    m_crystalBar->setObjectName(QStringLiteral("crystalBar"));
    for (Command c : {Command::Crystal1, Command::Crystal2, Command::Crystal3}) m_crystalBar->addAction(action(c));
    addToolBar(Qt::TopToolBarArea, m_crystalBar);
    m_crystalBar->hide();

    m_iconList = new IconListPanel(m_core, this);
    m_iconDock = new QDockWidget(tr("Icon List"), this);
    m_iconDock->setObjectName(QStringLiteral("iconListDock"));
    m_iconDock->setWidget(m_iconList);
    m_iconDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::RightDockWidgetArea, m_iconDock);
    m_iconDock->setMinimumWidth(180);

    m_makePanel = new MakePanel(
        m_core,
        actionsFor({Command::FrameSize16, Command::FrameSize20, Command::FrameSize24, Command::FrameSize32,
                    Command::FrameSize48, Command::FrameSize64, Command::FrameSize72, Command::FrameSize96,
                    Command::FrameSize128}),
        actionsFor({Command::PreviewFlip, Command::PreviewMirror, Command::PreviewRotateCw, Command::PreviewRotateCcw,
                    Command::PreviewTransparent, Command::PreviewColorize, Command::PreviewBrightness,
                    Command::PreviewGaussianSmooth, Command::PreviewSoften, Command::PreviewSharpen}),
        this);
    m_makeDock = new QDockWidget(tr("Make!"), this);
    m_makeDock->setObjectName(QStringLiteral("makePanelDock"));
    m_makeDock->setWidget(m_makePanel);
    m_makeDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    addDockWidget(Qt::BottomDockWidgetArea, m_makeDock);

    // The colour bar runs along the whole bottom edge, under the icon list too.
    m_colourDock = new QToolBar(tr("Color"), this);
    m_colourDock->setObjectName(QStringLiteral("colourBarDock"));
    m_colourDock->setAllowedAreas(Qt::BottomToolBarArea | Qt::TopToolBarArea);
    m_colourBar = new ColourBarWidget(m_core, m_colourDock);
    m_colourDock->addWidget(m_colourBar);
    addToolBar(Qt::BottomToolBarArea, m_colourDock);
    m_colourDock->hide();
    // The bottom corners belong to the panels below, the right edge to the icon list.
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
}

QWidget* MainWindow::barWidget(Bar bar) const {
    switch (bar) {
    case Bar::Toolbar: return m_mainBar;
    case Bar::SizeDepth: return m_sizeBar;
    case Bar::FileTabs: return m_tabBarHolder;
    case Bar::ToolBox: return m_toolBox;
    case Bar::IconList: return m_iconDock;
    case Bar::ColourBar: return m_colourDock;
    case Bar::Crystal: return m_crystalBar;
    case Bar::MakePanel: return m_makeDock;
    }
    return nullptr;
}

void MainWindow::barShown(Bar bar, bool shown) {
    if (QWidget* w = barWidget(bar)) w->setVisible(shown);
}

void MainWindow::connectCore() {
    m_core.setListeners(&m_bridge, &m_bridge);
    connect(&m_bridge, &ListenerBridge::iconListRebuild, this, [this](int select) {
        m_iconList->rebuild(select);
        m_core.listRebuilt(select);
        scheduleActionUpdate();
    });
    connect(&m_bridge, &ListenerBridge::iconListRefreshRow, m_iconList, &IconListPanel::refreshRow);
    connect(&m_bridge, &ListenerBridge::tabAdded, m_tabs, &FileTabBar::addFileTab);
    connect(&m_bridge, &ListenerBridge::tabRemoved, m_tabs, &FileTabBar::removeFileTab);
    connect(&m_bridge, &ListenerBridge::tabText, m_tabs, &QTabBar::setTabText);
    connect(&m_bridge, &ListenerBridge::currentEntryChanged, this, [this](int index, const QString& title) {
        m_tabs->showCurrent(index);
        setWindowTitle(title + QStringLiteral(" - Glyphsmith"));
        scheduleActionUpdate();
    });
    connect(&m_bridge, &ListenerBridge::recentFile, this, &MainWindow::addRecentFile);
    connect(&m_bridge, &ListenerBridge::colourBarChanged, m_colourBar, &ColourBarWidget::stateChanged);
    connect(&m_bridge, &ListenerBridge::colourBarFollowImage, m_colourBar, &ColourBarWidget::followImage);
    connect(&m_bridge, &ListenerBridge::viewRefresh, m_colourBar, &ColourBarWidget::refresh);
    connect(&m_bridge, &ListenerBridge::viewRefresh, this, [this] {
        m_canvas->refresh();
        m_editor->refresh();
        m_iconList->preview()->update();
        scheduleActionUpdate();
    });
    connect(&m_bridge, &ListenerBridge::iconPanelInvalidate, m_iconList->preview(), qOverload<>(&QWidget::update));
    connect(&m_bridge, &ListenerBridge::imageSelected, this, [this] {
        m_editor->refresh();
        scheduleActionUpdate();
    });
    connect(&m_bridge, &ListenerBridge::toolButton, m_toolButtons, &ToolBoxWidget::showPressed);
    connect(m_toolButtons, &ToolBoxWidget::toolChosen, this, [this] {
        m_editor->refresh();
        scheduleActionUpdate();
    });
    connect(m_editor, &EditorViewWidget::imageEdited, this, [this] {
        m_iconList->preview()->update();
        scheduleActionUpdate();
    });
    connect(m_editor, &EditorViewWidget::imageDrawn, m_iconList->preview(), qOverload<>(&QWidget::update));
    connect(m_editor, &EditorViewWidget::zoomed, this, &MainWindow::scheduleActionUpdate);
    connect(m_iconList, &IconListPanel::rowChosen, this, [this](int row) {
        m_core.listRowChosen(row);
        scheduleActionUpdate();
    });
    // After the core has followed the chosen image.
    connect(m_iconList, &IconListPanel::rowChosen, m_colourBar, &ColourBarWidget::refresh);
    connect(m_canvas, &PictureCanvasWidget::stateChanged, this, &MainWindow::scheduleActionUpdate);
    connect(m_makePanel, &MakePanel::made, this, &MainWindow::scheduleActionUpdate);
    connect(m_sizeBar, &SizeDepthBar::formatChanged, this, &MainWindow::scheduleActionUpdate);
    connect(action(Command::PreviewTransparent), &QAction::triggered, this,
            [this] { m_makePanel->previewWidget()->setCursor(Qt::CrossCursor); });
}

void MainWindow::run(Command command) {
    m_core.runCommand(command);
    m_canvas->refresh();
    m_editor->refresh();
    scheduleActionUpdate();
}

void MainWindow::scheduleActionUpdate() { m_actionTimer.start(); }

void MainWindow::updateActions() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const CommandState s = m_core.commandState(Command(it.key()));
        it.value()->setEnabled(s.enabled);
        if (s.checkable) it.value()->setChecked(s.checked);
    }
}

void MainWindow::showAbout() {
    QMessageBox::about(this, tr("About Glyphsmith"),
                       tr("<b>Glyphsmith %1</b><p>Makes Windows icons from pictures, on Linux.</p>")
                           .arg(QStringLiteral(GS_VERSION)));
}

std::optional<double> MainWindow::askRotateAngle() {
    bool ok = false;
    const double angle = QInputDialog::getDouble(this, tr("Rotate"), tr("Angle (degrees, counter-clockwise):"), 45.0,
                                                 -360.0, 360.0, 1, &ok);
    if (!ok) return std::nullopt;
    return angle;
}

void MainWindow::previewColorizeDialog() {
    if (auto state = m_core.makePanel().colorizeDialog()) runColorizeDialog(*state, this);
}

void MainWindow::previewBrightnessDialog() {
    if (auto state = m_core.makePanel().brightnessContrastDialog()) runBrightnessContrastDialog(*state, this);
}

bool MainWindow::colorizeDialog(ColorizeDialogState& state) { return execColorizeDialog(state, this); }

bool MainWindow::brightnessDialog(BrightnessContrastDialogState& state) {
    return execBrightnessContrastDialog(state, this);
}

bool MainWindow::crystalOptionsDialog(CrystalOptionsDialog& dialog) { return execCrystalOptionsDialog(dialog, this); }

std::vector<size_t> MainWindow::chooseIconGroups(const std::string& programPath,
                                                 const std::vector<IconGroupChoice>& groups) {
    return app::chooseIconGroups(programPath, groups, this);
}

QMenu* MainWindow::createPopupMenu() {
    updateActions();
    auto* menu = new QMenu(this);
    for (Command c : {Command::ShowToolbar, Command::ShowSizeDepthBar, Command::ShowFileTabs, Command::ShowToolBox,
                      Command::ShowIconList, Command::ShowColourBar, Command::ShowCrystalBar})
        menu->addAction(action(c));
    return menu;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_core.queryClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    m_core.dropFiles(paths);
    m_canvas->refresh();
    scheduleActionUpdate();
}

void MainWindow::addRecentFile(const QString& path) {
    QSettings settings(kSettingsOrganisation, kSettingsApplication);
    QStringList files = settings.value(kRecentKey).toStringList();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles) files.removeLast();
    settings.setValue(kRecentKey, files);
    rebuildRecentMenu();
}

void MainWindow::rebuildRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = QSettings(kSettingsOrganisation, kSettingsApplication).value(kRecentKey).toStringList();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setToolTip(path);
        connect(a, &QAction::triggered, this, [this, path] {
            m_core.document().OnOpenDocument(path.toStdString());
            m_canvas->refresh();
            scheduleActionUpdate();
        });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

}  // namespace gs::app
