// The window's actions and menus: one QAction per command of the core's table, with its text,
// shortcut and tool tip, and the menus that list them. Every menu and item has a mnemonic of its
// own within its menu; the common commands have the usual keys.
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include <tuple>

#include "app/main_window.h"
#include "app/picture_canvas_widget.h"
#include "app/tool_icons.h"
#include "app/usual_shortcuts.h"

namespace gs::app {

QAction* MainWindow::makeAction(Command command, const QString& text, const QKeySequence& shortcut, const QString& tip) {
    auto* a = new QAction(text, this);
    if (shortcut.isEmpty())
        a->setShortcuts(usualShortcuts(command));
    else
        a->setShortcut(shortcut);
    if (!tip.isEmpty()) a->setToolTip(tip);
    a->setCheckable(m_core.commandState(command).checkable);
    connect(a, &QAction::triggered, this, [this, command] { run(command); });
    m_actions.insert(uint32_t(command), a);
    return a;
}

void MainWindow::buildActions() {
    QStyle* s = style();
    makeAction(Command::New, tr("&New"), {}, tr("New"))->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    makeAction(Command::Open, tr("&Open..."), {}, tr("Open"))->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    makeAction(Command::OpenIcon, tr("Open &Icon..."));
    makeAction(Command::Save, tr("&Save"), {}, tr("Save"))->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    makeAction(Command::SaveAs, tr("Save &As..."));
    makeAction(Command::SaveAll, tr("Save A&ll"), {}, tr("Save All"))->setIcon(s->standardIcon(QStyle::SP_DriveHDIcon));
    makeAction(Command::Close, tr("&Close"), {}, tr("Close the active document"));
    makeAction(Command::Export, tr("&Export..."), {}, tr("Export"))->setIcon(s->standardIcon(QStyle::SP_FileDialogToParent));
    makeAction(Command::Wizard, tr("&Wizard..."), {}, tr("Wizard"))->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    makeAction(Command::Exit, tr("E&xit"));
    makeAction(Command::CheckIcon, tr("C&heck icon..."));
    makeAction(Command::ShellPreview, tr("Shell &preview"));
    makeAction(Command::Undo, tr("&Undo"), {}, tr("Undo"))->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    makeAction(Command::Redo, tr("&Redo"), {}, tr("Redo"))->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
    makeAction(Command::SelectAll, tr("Select &All"));
    makeAction(Command::Restore, tr("Rest&ore"));
    makeAction(Command::CopyScreen, tr("Copy Current &Screen"), {}, tr("Copy Current Screen"))->setIcon(s->standardIcon(QStyle::SP_ComputerIcon));
    // The arrow keys move the frame while the picture canvas has the focus.
    const std::pair<Command, std::pair<QString, Qt::Key>> moves[] = {
        {Command::MoveFrameLeft, {tr("Move &Left"), Qt::Key_Left}},
        {Command::MoveFrameRight, {tr("Move R&ight"), Qt::Key_Right}},
        {Command::MoveFrameUp, {tr("Mo&ve Up"), Qt::Key_Up}},
        {Command::MoveFrameDown, {tr("Move Do&wn"), Qt::Key_Down}},
    };
    for (const auto& [command, t] : moves) {
        QAction* a = makeAction(command, t.first, QKeySequence(t.second));
        a->setShortcutContext(Qt::WidgetShortcut);
        m_canvas->addAction(a);
    }
    makeAction(Command::InsertImage, tr("&Insert New Image"), {}, tr("Insert new image"))->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    makeAction(Command::InsertImageCopy, tr("Insert New Image &Copy"), {}, tr("Insert new image copy from cur image"))->setIcon(s->standardIcon(QStyle::SP_FileLinkIcon));
    makeAction(Command::DeleteImage, tr("&Delete Image"), {}, tr("Delete image"))->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
    makeAction(Command::Convert, tr("Co&nvert"), {}, tr("Convert"))->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    makeAction(Command::Mirror, tr("&Mirror"), {}, tr("Flip horizontal"));
    makeAction(Command::Flip, tr("&Flip"), {}, tr("Flip vertical"));
    makeAction(Command::Rotate90Ccw, tr("&Rotate 90 ccw"));
    makeAction(Command::Rotate90Cw, tr("Rotate 90 c&w"));
    makeAction(Command::RotateAngle, tr("Rot&ate..."));
    makeAction(Command::NudgeLeft, tr("Move &left"));
    makeAction(Command::NudgeRight, tr("Move ri&ght"));
    makeAction(Command::NudgeUp, tr("Move &up"));
    makeAction(Command::NudgeDown, tr("Move d&own"));
    makeAction(Command::ShowToolbar, tr("&Toolbar"));
    makeAction(Command::ShowSizeDepthBar, tr("&Size && Color Depth"));
    makeAction(Command::ShowFileTabs, tr("&File Tabs"));
    makeAction(Command::ShowToolBox, tr("Tool &Box"));
    makeAction(Command::ShowIconList, tr("&Icon List"));
    makeAction(Command::ShowColourBar, tr("&Color Bar"));
    makeAction(Command::ShowCrystalBar, tr("C&rystal Effect"));
    makeAction(Command::ZoomIn, tr("&Zoom In"));
    makeAction(Command::ZoomOut, tr("Zoom &Out"));
    makeAction(Command::FitZoom, tr("Fit to &Window"), QKeySequence(Qt::CTRL | Qt::Key_0));
    makeAction(Command::Grid, tr("&Grid"), QKeySequence(Qt::CTRL | Qt::Key_G));
    makeAction(Command::About, tr("&About Glyphsmith..."));
    // The Effect menu and the "Crystal Effect" bar.
    makeAction(Command::Colorize, tr("&Colorize..."));
    makeAction(Command::BrightnessContrast, tr("&Bightness constract ..."));
    makeAction(Command::Noise, tr("&Noise"));
    makeAction(Command::GaussianSmooth, tr("&Gaussians Mooth"));
    makeAction(Command::Soften, tr("&Soften"));
    makeAction(Command::Sharpen, tr("S&harpen"));
    for (const auto& [command, text, tip] :
         {std::tuple{Command::Crystal1, QT_TR_NOOP("Apply crystal effecting(&ellipse)"),
                     QT_TR_NOOP("Apply crystal effecting(ellipse)")},
          std::tuple{Command::Crystal2, QT_TR_NOOP("Apply crystal effecting(&round)"),
                     QT_TR_NOOP("Apply crystal effecting(round)")},
          std::tuple{Command::Crystal3, QT_TR_NOOP("&Apply crystal effecting..."),
                     QT_TR_NOOP("Apply crystal effecting...")}})
        makeAction(command, tr(text), {}, tr(tip))->setIcon(toolBoxIcon(uint32_t(command)));
    // The Make! panel's Size and Edit menus.
    const std::pair<Command, const char*> sizes[] = {
        {Command::FrameSize16, QT_TR_NOOP("1&6 x 16")},    {Command::FrameSize20, QT_TR_NOOP("2&0 x 20")},
        {Command::FrameSize24, QT_TR_NOOP("&24 x 24")},    {Command::FrameSize32, QT_TR_NOOP("&32 x 32")},
        {Command::FrameSize48, QT_TR_NOOP("4&8 x 48")},    {Command::FrameSize64, QT_TR_NOOP("6&4 x 64")},
        {Command::FrameSize72, QT_TR_NOOP("&72 x 72")},    {Command::FrameSize96, QT_TR_NOOP("&96 x 96")},
        {Command::FrameSize128, QT_TR_NOOP("&128 x 128")},
    };
    for (const auto& [command, text] : sizes) makeAction(command, tr(text));
    makeAction(Command::PreviewFlip, tr("&Flip"));
    makeAction(Command::PreviewMirror, tr("&Mirror"));
    makeAction(Command::PreviewRotateCw, tr("Rotate 90 c&w"));
    makeAction(Command::PreviewRotateCcw, tr("&Rotate 90 ccw"));
    makeAction(Command::PreviewTransparent, tr("&Transparent"));
    makeAction(Command::PreviewColorize, tr("&Colorize..."));
    makeAction(Command::PreviewBrightness, tr("&Brightness constract..."));
    makeAction(Command::PreviewGaussianSmooth, tr("&Gaussians Mooth"));
    makeAction(Command::PreviewSoften, tr("&Soften"));
    makeAction(Command::PreviewSharpen, tr("S&harpen"));
    makeAction(Command::MakeIcon, tr("&Make!"));
}

QList<QAction*> MainWindow::actionsFor(std::initializer_list<Command> commands) const {
    QList<QAction*> list;
    for (Command c : commands) list.append(action(c));
    return list;
}

void MainWindow::buildMenus() {
    auto add = [this](QMenu* menu, std::initializer_list<Command> commands) {
        for (Command c : commands) {
            if (c == Command::New && menu->actions().size()) menu->addSeparator();
            menu->addAction(action(c));
        }
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    add(file, {Command::New, Command::Open, Command::OpenIcon, Command::Save, Command::SaveAs, Command::SaveAll,
               Command::Close});
    file->addSeparator();
    add(file, {Command::Export, Command::Wizard});
    file->addSeparator();
    add(file, {Command::CheckIcon, Command::ShellPreview});
    file->addSeparator();
    m_recentMenu = file->addMenu(tr("Recent &Files"));
    file->addSeparator();
    add(file, {Command::Exit});
    rebuildRecentMenu();

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    add(edit, {Command::Undo, Command::Redo});
    edit->addSeparator();
    addClipboardItems(edit);
    add(edit, {Command::SelectAll, Command::Restore});
    edit->addSeparator();
    add(edit, {Command::MoveFrameLeft, Command::MoveFrameRight, Command::MoveFrameUp, Command::MoveFrameDown});
    edit->addSeparator();
    add(edit, {Command::CopyScreen});

    QMenu* image = menuBar()->addMenu(tr("&Image"));
    add(image, {Command::InsertImage, Command::InsertImageCopy, Command::DeleteImage, Command::Convert});
    image->addSeparator();
    add(image, {Command::Mirror, Command::Flip, Command::Rotate90Ccw, Command::Rotate90Cw, Command::RotateAngle});
    image->addSeparator();
    add(image, {Command::NudgeLeft, Command::NudgeRight, Command::NudgeUp, Command::NudgeDown});

    QMenu* effect = menuBar()->addMenu(tr("Effe&ct"));
    add(effect, {Command::Colorize, Command::BrightnessContrast, Command::Noise});
    effect->addSeparator();
    add(effect, {Command::GaussianSmooth, Command::Soften, Command::Sharpen});
    effect->addSeparator();
    add(effect, {Command::Crystal1, Command::Crystal2, Command::Crystal3});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    add(view, {Command::ShowToolbar, Command::ShowSizeDepthBar, Command::ShowFileTabs, Command::ShowToolBox,
               Command::ShowIconList, Command::ShowColourBar, Command::ShowCrystalBar});
    view->addSeparator();
    add(view, {Command::ZoomIn, Command::ZoomOut, Command::FitZoom, Command::Grid});

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    add(help, {Command::About});

    for (QMenu* menu : {file, edit, image, effect, view, help}) connect(menu, &QMenu::aboutToShow, this, &MainWindow::updateActions);
}

}  // namespace gs::app
