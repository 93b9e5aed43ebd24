// The window's clipboard and screen: the desktop's clipboard and the screen grabber handed to the
// core, the Copy, Cut, Paste, Paste to fit and Erase actions, and the camera's and screen straw's
// pick on a still of the screen.
#include <QMenu>
#include <QStyle>

#include "app/editor_view_widget.h"
#include "app/main_window.h"
#include "app/picture_canvas_widget.h"
#include "app/qt_clipboard.h"
#include "app/screen_grabber.h"
#include "document/document_texts.h"

namespace gs::app {

// The usual keys come from makeAction.
void MainWindow::buildClipboardActions() {
    QAction* copy = makeAction(Command::Copy, tr("&Copy"), {}, tr("Copy"));
    copy->setStatusTip(tr("Copy the selection and put it on the Clipboard"));
    QAction* cut = makeAction(Command::Cut, tr("Cu&t"), {}, tr("Cut"));
    cut->setStatusTip(tr("Cut the selection and put it on the Clipboard"));
    QAction* paste = makeAction(Command::Paste, tr("&Paste"), {}, tr("Paste"));
    paste->setStatusTip(tr("Insert Clipboard contents"));
    QAction* fit = makeAction(Command::PasteToFit, tr("Paste to &Fit"), {}, tr("Paste image at fit the full area"));
    fit->setStatusTip(tr("Insert Clipboard contents"));
    QAction* erase = makeAction(Command::Erase, tr("&Erase"), {}, tr("Erase"));
    erase->setStatusTip(tr("Erase the selection"));
    QStyle* s = style();
    copy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    cut->setIcon(QIcon::fromTheme(QStringLiteral("edit-cut")));
    paste->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    erase->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete"), s->standardIcon(QStyle::SP_DialogDiscardButton)));
}

void MainWindow::addClipboardItems(QMenu* edit) {
    for (Command c : {Command::Cut, Command::Copy, Command::Paste, Command::PasteToFit, Command::Erase})
        edit->addAction(action(c));
    edit->addSeparator();
}

void MainWindow::setUpClipboardAndScreen() {
    m_clipboard = new QtClipboard(this);
    m_grabber = new QtScreenGrabber(this);
    m_core.setClipboard(m_clipboard);
    m_core.setScreenGrabber(m_grabber);
    // Paste follows the clipboard as it changes hands, not by asking it at every menu update.
    connect(m_clipboard, &QtClipboard::changed, this, &MainWindow::scheduleActionUpdate);
    auto refreshAll = [this] {
        m_canvas->refresh();
        m_editor->refresh();
        scheduleActionUpdate();
    };
    connect(m_grabber, &QtScreenGrabber::captureEnded, this, refreshAll);
    m_grabber->setPickHandlers(
        // A click on the still: the camera or the screen straw takes what is under it.
        [this, refreshAll] {
            m_core.view().toolButtonDown(mouse_flags::kLeftButton, {});
            refreshAll();
        },
        // Escape, or no still: back to the drawing tool.
        [this, refreshAll](const std::string& reason) {
            m_core.view().cancelPick();
            if (!reason.empty()) m_core.prompts().message(reason, doctext::kCaption);
            refreshAll();
        });
}

}  // namespace gs::app
