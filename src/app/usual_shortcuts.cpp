#include "app/usual_shortcuts.h"

namespace gs::app {

namespace {

// The platform's keys for a standard action, with `usual` added where they lack it.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey standard, std::initializer_list<QKeyCombination> usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (QKeyCombination key : usual)
        if (!keys.contains(QKeySequence(key))) keys.append(QKeySequence(key));
    return keys;
}

}  // namespace

QList<QKeySequence> usualShortcuts(Command command) {
    switch (command) {
        case Command::New: return standardKeys(QKeySequence::New, {Qt::CTRL | Qt::Key_N});
        case Command::Open: return standardKeys(QKeySequence::Open, {Qt::CTRL | Qt::Key_O});
        case Command::Save: return standardKeys(QKeySequence::Save, {Qt::CTRL | Qt::Key_S});
        case Command::SaveAs: return standardKeys(QKeySequence::SaveAs, {Qt::CTRL | Qt::SHIFT | Qt::Key_S});
        case Command::Close: return standardKeys(QKeySequence::Close, {Qt::CTRL | Qt::Key_W});
        case Command::Exit: return standardKeys(QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q});
        case Command::Undo: return standardKeys(QKeySequence::Undo, {Qt::CTRL | Qt::Key_Z});
        case Command::Redo: {
            // Ctrl+Y first, as the Windows icon editors our users come from show it.
            QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
            for (const QKeySequence& key : standardKeys(QKeySequence::Redo, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z}))
                if (!keys.contains(key)) keys.append(key);
            return keys;
        }
        case Command::Cut: return standardKeys(QKeySequence::Cut, {Qt::CTRL | Qt::Key_X});
        case Command::Copy: return standardKeys(QKeySequence::Copy, {Qt::CTRL | Qt::Key_C});
        case Command::Paste: return standardKeys(QKeySequence::Paste, {Qt::CTRL | Qt::Key_V});
        case Command::Erase: return standardKeys(QKeySequence::Delete, {Qt::Key_Delete});
        case Command::SelectAll: return standardKeys(QKeySequence::SelectAll, {Qt::CTRL | Qt::Key_A});
        // Ctrl+= is Ctrl++ without Shift on most layouts.
        case Command::ZoomIn: return standardKeys(QKeySequence::ZoomIn, {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal});
        case Command::ZoomOut: return standardKeys(QKeySequence::ZoomOut, {Qt::CTRL | Qt::Key_Minus});
        default: return {};
    }
}

}  // namespace gs::app
