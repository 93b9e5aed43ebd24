#pragma once
// The Make! panel: the format check boxes, the preview of the framed piece with its Size and Edit
// menus, the frame's position, the resampling choice and the Make! button. The core's panel state
// holds all of it; this widget shows it and forwards clicks.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "document/app_core.h"
#include "editor/frame_tracker.h"

namespace gs::app {

// The framed piece, drawn 1:1 on the panel colour; a click makes a colour transparent once armed.
class MakePreviewWidget : public QWidget {
public:
    MakePreviewWidget(CMakePreview& preview, QWidget* parent);
    QSize sizeHint() const override { return {200, 140}; }
    QSize minimumSizeHint() const override { return {136, 136}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CMakePreview& m_preview;
};

class MakePanel : public QWidget, public PositionLabel {
    Q_OBJECT
public:
    MakePanel(AppCore& core, const QList<QAction*>& sizeMenu, const QList<QAction*>& editMenu, QWidget* parent);

    QCheckBox* formatBox(int index) const { return m_boxes.value(index); }
    QPushButton* makeButton() const { return m_make; }
    QPushButton* sizeButton() const { return m_size; }
    QPushButton* editButton() const { return m_edit; }
    QComboBox* resampleBox() const { return m_resample; }
    QLabel* positionLabel() const { return m_position; }
    QWidget* previewWidget() const { return m_previewWidget; }
    // The preview's picture as the core holds it, and where the widget draws it.
    const Bitmap* previewColour() const;
    QSize previewSize() const;
    // Where the preview's image lies in its widget, in logical pixels.
    QRect previewImageRect() const;
    // Puts a picture into the preview with a blank mask, as the canvas does.
    void setPreviewPicture(BitmapPtr colour);

    // PositionLabel
    void setText(const std::string& text) override;

signals:
    void made();

private:
    AppCore& m_core;
    QList<QCheckBox*> m_boxes;
    QPushButton* m_make;
    QPushButton* m_size;
    QPushButton* m_edit;
    QComboBox* m_resample;
    QLabel* m_position;
    MakePreviewWidget* m_previewWidget;
};

}  // namespace gs::app
