#pragma once
// One tab per open icon file, "*" after a modified file's name; choosing a tab switches files.
#include <QTabBar>

#include "document/app_core.h"

namespace gs::app {

class FileTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FileTabBar(AppCore& core, QWidget* parent = nullptr);

    // What the document says; none of these switch files.
    void addFileTab(int index, const QString& text);
    void removeFileTab(int index);
    void showCurrent(int index);

private:
    AppCore& m_core;
};

}  // namespace gs::app
