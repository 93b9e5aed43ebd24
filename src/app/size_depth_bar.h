#pragma once
// The "Size & Color Depth" tool bar: the image commands that use the chosen format, then the size
// and depth drop-down lists. The lists show the core's items and forward the user's choice.
#include <QComboBox>
#include <QToolBar>

#include "document/app_core.h"

namespace gs::app {

class SizeDepthBar : public QToolBar {
    Q_OBJECT
public:
    explicit SizeDepthBar(AppCore& core, QWidget* parent = nullptr);
    QComboBox* sizeBox() const { return m_size; }
    QComboBox* depthBox() const { return m_depth; }
    // The action before which the image commands are inserted.
    QAction* firstControl() const { return m_first; }
    // Shows the core's items and selections again.
    void showList();

signals:
    void formatChanged();

private:
    void sizeActivated(int index);

    AppCore& m_core;
    QComboBox* m_size;
    QComboBox* m_depth;
    QAction* m_first = nullptr;
};

}  // namespace gs::app
