#pragma once
// The keys a desktop user expects for the common commands: the platform's standard keys, plus the
// usual ones where the platform's list lacks them (Ctrl+Shift+S, Ctrl+W, Ctrl+Y and Ctrl+Shift+Z
// both for Redo, Ctrl+= beside Ctrl++).
#include <QKeySequence>
#include <QList>

#include "editor/commands.h"

namespace gs::app {

// The first key is the one the menu shows; none for a command without a usual key.
QList<QKeySequence> usualShortcuts(Command command);

}  // namespace gs::app
