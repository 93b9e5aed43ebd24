#pragma once
// The source picture in a scrolling view with the blinking dotted frame. The core's picture canvas
// lays the picture out, computes the scroll ranges and tracks the frame; this widget paints that
// state and forwards the pointer, the keys and its two scroll bars. The canvas's coordinates are
// device pixels: one picture pixel is one screen pixel on a high-DPI screen too.
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "document/app_core.h"

namespace gs::app {

class PictureCanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit PictureCanvasWidget(AppCore& core, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {640, 400}; }
    // The picture or the frame changed: lay out again when the picture is new, and repaint.
    void refresh();

signals:
    // Something the command table depends on changed (a frame appeared, moved or went).
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutCanvas();
    void syncScrollBars();
    void scrolled(QScrollBar* bar, int action);
    const QImage& pictureImage();

    AppCore& m_core;
    QScrollBar* m_hBar;
    QScrollBar* m_vBar;
    QTimer m_blink;
    QImage m_image;
    uint64_t m_imageGeneration = ~uint64_t(0);
    uint64_t m_laidOutGeneration = ~uint64_t(0);
    ColorRef m_framePen = RGB(255, 0, 0);
    ColorRef m_frameBackground = RGB(255, 255, 255);
};

}  // namespace gs::app
