#include "app/file_tab_bar.h"

namespace gs::app {

FileTabBar::FileTabBar(AppCore& core, QWidget* parent) : QTabBar(parent), m_core(core) {
    setObjectName(QStringLiteral("fileTabs"));
    setExpanding(false);
    setDocumentMode(true);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != m_core.document().currentEntryIndex())
            m_core.document().SwitchToEntry(index);
    });
}

void FileTabBar::addFileTab(int index, const QString& text) {
    const QSignalBlocker quiet(this);
    insertTab(index, text);
    setCurrentIndex(index);
}

void FileTabBar::removeFileTab(int index) {
    const QSignalBlocker quiet(this);
    if (index >= 0 && index < count() && count() > 1) removeTab(index);
}

void FileTabBar::showCurrent(int index) {
    const QSignalBlocker quiet(this);
    if (index >= 0 && index < count()) setCurrentIndex(index);
}

}  // namespace gs::app
