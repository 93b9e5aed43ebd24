#pragma once
// The edited image, magnified: the core maps window points to pixels for the zoom and the scroll
// position, composes the image over the program background and finds what a tool changed, and
// hands the painting tools their pointer events; this widget keeps the magnified picture of what
// the window shows, redraws only the cells that changed, adds the grid and the selection frame,
// and forwards the pointer. Window points, the mapping and the kept picture are in device pixels,
// so a magnified pixel is a whole number of screen pixels at any scale factor.
#include <QAbstractScrollArea>
#include <QImage>

#include <optional>

#include "document/app_core.h"
#include "document/edited_image_display.h"
#include "editor/view_mapping.h"

namespace gs::app {

class EditorViewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit EditorViewWidget(AppCore& core, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {420, 400}; }
    // The image, its size, the zoom or a tool's drawing changed: lay out again and repaint.
    void refresh();
    const ViewMapping& mapping() const { return m_mapping; }
    // Paints the whole viewport now; `remake` first drops what is kept (the benchmarks call it).
    void paintNow(bool remake = false);

signals:
    // A press, release or answered prompt may have changed the image or the tools (the command
    // table, the tool box and the colour bar follow).
    void imageEdited();
    // A tool drew while the pointer moved (the icon list's preview follows).
    void imageDrawn();
    // Ctrl and the wheel changed the zoom (the zoom commands' states follow).
    void zoomed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // With Ctrl: zoom in or out about the pointer; else scroll.
    void wheelEvent(QWheelEvent* event) override;

private:
    void layoutView();
    // Brings the magnified picture up to date; returns the window area that changed.
    QRect syncPicture();
    void drawCells(const QRect& pixels);
    // After a tool event: repaint, tell the window, and ask a question the press raised.
    void toolEvent(bool changed);
    void toolMoved(bool changed);
    // `at` in device pixels.
    void updateCursor(QPoint at);
    qreal ratio() const;
    QSize devicePortSize() const;

    AppCore& m_core;
    ViewMapping m_mapping;
    EditedImageDisplay m_display;
    QImage m_port;    // what the viewport shows, in device pixels: the magnified part, the grid, the ground around
    // What m_port was drawn for.
    Rect m_portImageRect;
    int m_portScale = 0;
    bool m_portGrid = false;
    bool m_laying = false;
    // The zoom and image size the mapping was laid out for: when only the zoom changes, the
    // image point under the anchor (the pointer for the wheel, else the window's centre) stays.
    double m_laidZoom = 0;
    Size m_laidImage;
    std::optional<Point> m_zoomAnchor;
    int m_wheelTurn = 0;  // wheel eighths of a degree not yet turned into a zoom step
};

}  // namespace gs::app
