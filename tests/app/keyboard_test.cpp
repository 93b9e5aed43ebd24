// The window from the keyboard: every menu and item has a mnemonic of its own within its menu,
// and the usual keys reach their commands.
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTest>

#include <map>

#include "app/main_window.h"
#include "app/window_fixture.h"

using namespace gs;
using namespace gs::app;
using namespace gs::app::test_window;

namespace {

// Takes the shortcut events of the actions it watches, so no command runs, and says which
// action each key reached.
class ShortcutCatcher : public QObject {
public:
    std::map<const QObject*, int> reached;
    bool ambiguous = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        ++reached[watched];
        ambiguous = ambiguous || static_cast<QShortcutEvent*>(event)->isAmbiguous();
        return true;
    }
};

// "Menu > Item" names of the items whose mnemonics are missing or repeated within their menu.
QStringList mnemonicFaults(const QString& where, const QList<QAction*>& actions) {
    QStringList faults;
    std::map<QKeySequence, QString> taken;
    for (const QAction* a : actions) {
        if (a->isSeparator()) continue;
        const QString name = where + " > " + a->text();
        const QKeySequence key = QKeySequence::mnemonic(a->text());
        if (key.isEmpty())
            faults << name + " has no mnemonic";
        else if (!taken.emplace(key, name).second)
            faults << name + " repeats the mnemonic of " + taken[key];
    }
    return faults;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuAndItemHasItsOwnMnemonic();
    void theUsualKeysReachTheirCommands();
};

void KeyboardTest::everyMenuAndItemHasItsOwnMnemonic() {
    Fixture f;
    QStringList faults = mnemonicFaults("menu bar", f.window->menuBar()->actions());
    // The menu bar's menus, their submenus and the Make! panel's button menus.
    const QList<QMenu*> menus = f.window->findChildren<QMenu*>();
    QVERIFY(menus.size() >= 7);
    for (const QMenu* menu : menus) faults << mnemonicFaults(menu->title().isEmpty() ? menu->objectName() : menu->title(), menu->actions());
    if (!faults.isEmpty()) QFAIL(qPrintable(faults.join('\n')));
}

void KeyboardTest::theUsualKeysReachTheirCommands() {
    Fixture f;
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    ShortcutCatcher catcher;
    const QList<QAction*> actions = f.window->findChildren<QAction*>();
    for (QAction* a : actions) a->installEventFilter(&catcher);

    const std::pair<QKeyCombination, Command> keys[] = {
        {Qt::CTRL | Qt::Key_N, Command::New},           {Qt::CTRL | Qt::Key_O, Command::Open},
        {Qt::CTRL | Qt::Key_S, Command::Save},          {Qt::CTRL | Qt::SHIFT | Qt::Key_S, Command::SaveAs},
        {Qt::CTRL | Qt::Key_W, Command::Close},         {Qt::CTRL | Qt::Key_Q, Command::Exit},
        {Qt::CTRL | Qt::Key_Z, Command::Undo},          {Qt::CTRL | Qt::Key_Y, Command::Redo},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Command::Redo}, {Qt::CTRL | Qt::Key_A, Command::SelectAll},
        {Qt::CTRL | Qt::Key_Plus, Command::ZoomIn},     {Qt::CTRL | Qt::Key_Equal, Command::ZoomIn},
        {Qt::CTRL | Qt::Key_Minus, Command::ZoomOut},   {Qt::CTRL | Qt::Key_C, Command::Copy},
        {Qt::CTRL | Qt::Key_X, Command::Cut},           {Qt::CTRL | Qt::Key_V, Command::Paste},
        {QKeyCombination(Qt::Key_Delete), Command::Erase},
    };
    for (const auto& [key, command] : keys) {
        QAction* target = f.window->action(command);
        // The clipboard commands join the Edit menu with their own work; until then there is
        // nothing for their keys to reach.
        if (!target && (command == Command::Copy || command == Command::Cut || command == Command::Paste ||
                        command == Command::Erase))
            continue;
        const QString name = QKeySequence(key).toString();
        QVERIFY2(target, qPrintable(name));
        QVERIFY2(target->shortcuts().contains(QKeySequence(key)), qPrintable(name));
        // The key must reach its action whether or not the command is open to it at the moment.
        target->setEnabled(true);
        catcher.reached.clear();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        QVERIFY2(!catcher.ambiguous, qPrintable(name + " is ambiguous"));
        QVERIFY2(catcher.reached.size() == 1 && catcher.reached.begin()->first == target,
                 qPrintable(name + " does not reach " + target->text()));
    }
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
