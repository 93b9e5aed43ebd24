#pragma once
// The images of the current icon file, one row each with its thumbnail at 1:1 and
// "%dx%d %dBits", and below them the image being edited.
#include <QListWidget>
#include <QWidget>

#include "document/app_core.h"

namespace gs::app {

class EditedImagePreview : public QWidget {
public:
    EditedImagePreview(AppCore& core, QWidget* parent);
    QSize sizeHint() const override { return {150, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppCore& m_core;
};

class IconListPanel : public QWidget {
    Q_OBJECT
public:
    explicit IconListPanel(AppCore& core, QWidget* parent = nullptr);
    QListWidget* list() const { return m_list; }
    EditedImagePreview* preview() const { return m_preview; }

    // The document asks: the whole list again with a row selected, or one row's text.
    void rebuild(int select);
    void refreshRow(int index);

signals:
    void rowChosen(int index);

protected:
    bool event(QEvent* event) override;

private:
    AppCore& m_core;
    QListWidget* m_list;
    EditedImagePreview* m_preview;
    bool m_rebuilding = false;
    qreal m_rowsRatio = 0;  // the device pixel ratio the rows were sized for
};

}  // namespace gs::app
