#include "app/editor_view_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

#include "app/canvas_cursors.h"
#include "app/panel_colours.h"
#include "editor/tools/select_tool.h"

namespace gs::app {

namespace {

uint32_t flagsOf(const QMouseEvent* e) {
    uint32_t flags = 0;
    if (e->buttons() & Qt::LeftButton) flags |= mouse_flags::kLeftButton;
    if (e->buttons() & Qt::RightButton) flags |= mouse_flags::kRightButton;
    if (e->modifiers() & Qt::ShiftModifier) flags |= mouse_flags::kShift;
    if (e->modifiers() & Qt::ControlModifier) flags |= mouse_flags::kControl;
    return flags;
}

// The view works in device pixels, so that every image pixel is a whole number of screen pixels
// and the grid one screen pixel wide at any scale factor.
Point pointOf(const QMouseEvent* e, qreal ratio) {
    const QPointF p = e->position() * ratio;
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

QRect qRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRect toLogical(const QRect& device, qreal ratio) {
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio).toAlignedRect();
}

}  // namespace

EditorViewWidget::EditorViewWidget(AppCore& core, QWidget* parent) : QAbstractScrollArea(parent), m_core(core) {
    setObjectName(QStringLiteral("editorView"));
    viewport()->setObjectName(QStringLiteral("editorViewport"));
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
}

void EditorViewWidget::refresh() {
    layoutView();
    const QRect changed = syncPicture();
    // The selection frame is drawn over the picture and may have moved anywhere.
    if (currentSelectionFrame(m_core.view()))
        viewport()->update();
    else if (!changed.isEmpty())
        viewport()->update(toLogical(changed, ratio()));
}

void EditorViewWidget::layoutView() {
    const EditorCanvas& view = m_core.view();
    const QSize port = devicePortSize();
    const Size window{port.width(), port.height()};
    const Size image = view.hasImage() ? Size{view.width(), view.height()} : Size{0, 0};
    const QSize whole = (QSizeF(maximumViewportSize()) * ratio()).toSize();
    const Size fitArea{whole.width(), whole.height()};
    Point scroll{horizontalScrollBar()->value(), verticalScrollBar()->value()};
    if (view.zoom() != m_laidZoom && image == m_laidImage) {
        const Point anchor = m_zoomAnchor.value_or(Point{window.cx / 2, window.cy / 2});
        scroll = scrollKeeping(m_mapping, mapView(image, window, view.zoom(), scroll, fitArea).scale, anchor);
    }
    m_laidZoom = view.zoom();
    m_laidImage = image;
    m_zoomAnchor.reset();
    m_mapping = mapView(image, window, view.zoom(), scroll, fitArea);
    m_laying = true;
    const std::pair<QScrollBar*, std::pair<int, int>> bars[] = {
        {horizontalScrollBar(), {m_mapping.maxScroll.x, window.cx}},
        {verticalScrollBar(), {m_mapping.maxScroll.y, window.cy}},
    };
    for (const auto& [bar, range] : bars) {
        bar->setRange(0, range.first);
        bar->setPageStep(std::max(1, range.second));
        bar->setSingleStep(std::max(1, m_mapping.scale));
    }
    horizontalScrollBar()->setValue(m_mapping.scroll.x);
    verticalScrollBar()->setValue(m_mapping.scroll.y);
    m_laying = false;
    m_core.view().setEditRect(m_mapping.imageRect, m_mapping.scale);
}

void EditorViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void EditorViewWidget::scrollContentsBy(int, int) {
    if (!m_laying) refresh();
}

void EditorViewWidget::paintNow(bool remake) {
    if (remake) {
        m_display.invalidate();
        m_portScale = 0;
    }
    viewport()->repaint();
}

QRect EditorViewWidget::syncPicture() {
    const QSize size = devicePortSize();
    if (m_port.size() != size) {
        m_port = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        m_portScale = 0;
    }
    EditorCanvas& view = m_core.view();
    if (!view.hasImage()) {
        m_port.fill(qColour(kPanelColour));
        m_portScale = 0;
        return m_port.rect();
    }
    const Rect dirty = m_display.update(*view.image(), view.mask(), m_core.programBackground());
    const Bitmap* picture = m_display.picture();
    if (!picture) return {};
    const bool remake = m_portScale != m_mapping.scale || !(m_portImageRect == m_mapping.imageRect) ||
                        m_portGrid != view.grid();
    if (remake) {
        m_portScale = m_mapping.scale;
        m_portImageRect = m_mapping.imageRect;
        m_portGrid = view.grid();
        m_port.fill(qColour(kPanelColour));
        drawCells(QRect(0, 0, picture->width(), picture->height()));
        return m_port.rect();
    }
    if (dirty.isEmpty()) return {};
    drawCells(qRect(dirty));
    const int s = m_mapping.scale;
    return QRect(m_mapping.imageRect.left + dirty.left * s, m_mapping.imageRect.top + dirty.top * s, dirty.width() * s,
                 dirty.height() * s);
}

void EditorViewWidget::drawCells(const QRect& pixels) {
    const Bitmap* picture = m_display.picture();
    if (!picture) return;
    magnifyCells(*picture, {pixels.left(), pixels.top(), pixels.right() + 1, pixels.bottom() + 1}, m_mapping.scale,
                 m_portGrid, {m_mapping.imageRect.left, m_mapping.imageRect.top},
                 {reinterpret_cast<uint32_t*>(m_port.bits()), m_port.width(), m_port.height(),
                  size_t(m_port.bytesPerLine() / 4)});
}

void EditorViewWidget::paintEvent(QPaintEvent* event) {
    syncPicture();
    QPainter p(viewport());
    // Device pixels throughout: the kept picture is copied 1:1, the frame is drawn on its pixels.
    const qreal r = ratio();
    p.setWorldTransform(QTransform::fromScale(1 / r, 1 / r));
    const QRect area = QRectF(QPointF(event->rect().topLeft()) * r, QSizeF(event->rect().size()) * r).toAlignedRect();
    p.drawImage(area, m_port, area);
    if (const auto frame = currentSelectionFrame(m_core.view())) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(qRect(frame->outline).adjusted(0, 0, -1, -1));
        for (const Rect& mark : frame->marks) p.fillRect(qRect(mark), Qt::red);
    }
}

void EditorViewWidget::toolEvent(bool changed) {
    if (changed) {
        refresh();
        emit imageEdited();
    }
    if (m_core.view().hasPendingPrompt()) {
        // Asked once the press has returned, from the window's own event loop.
        QTimer::singleShot(0, this, [this] {
            if (m_core.view().hasPendingPrompt() && m_core.view().runPendingPrompt()) {
                refresh();
                emit imageEdited();
            }
        });
    }
}

void EditorViewWidget::toolMoved(bool changed) {
    if (!changed) return;
    refresh();
    emit imageDrawn();
}

qreal EditorViewWidget::ratio() const { return viewport()->devicePixelRatio(); }

QSize EditorViewWidget::devicePortSize() const { return (QSizeF(viewport()->size()) * ratio()).toSize(); }

void EditorViewWidget::updateCursor(QPoint at) {
    viewport()->setCursor(canvasCursor(m_core.view().cursorAt({at.x(), at.y()}),
                                       qRect(m_mapping.imageRect).contains(at)));
}

void EditorViewWidget::mousePressEvent(QMouseEvent* event) {
    EditorCanvas& view = m_core.view();
    const EntityPoint p = view.WindowToEntity(pointOf(event, ratio()));
    if (event->button() == Qt::LeftButton)
        view.toolButtonDown(flagsOf(event), p);
    else if (event->button() == Qt::RightButton)
        view.toolRightButtonDown(flagsOf(event), p);
    // Even a press that draws nothing may change the tools (a straw picks and gives the previous
    // tool back): the tool box and the colour bar follow.
    toolEvent(true);
}

void EditorViewWidget::mouseMoveEvent(QMouseEvent* event) {
    EditorCanvas& view = m_core.view();
    toolMoved(view.toolMouseMove(flagsOf(event), view.WindowToEntity(pointOf(event, ratio()))));
    const Point at = pointOf(event, ratio());
    updateCursor({at.x, at.y});
}

void EditorViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    EditorCanvas& view = m_core.view();
    toolEvent(view.toolButtonUp(flagsOf(event), view.WindowToEntity(pointOf(event, ratio()))));
    refresh();
}

void EditorViewWidget::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    // A notch is 120 eighths of a degree; touchpads send smaller steps that add up.
    m_wheelTurn += event->angleDelta().y();
    bool changed = false;
    while (std::abs(m_wheelTurn) >= 120) {
        const bool in = m_wheelTurn > 0;
        m_wheelTurn -= in ? 120 : -120;
        EditorCanvas& view = m_core.view();
        if (in ? !view.canZoomIn() : !view.canZoomOut()) continue;
        const QPointF at = event->position() * ratio();
        m_zoomAnchor = Point{int(std::floor(at.x())), int(std::floor(at.y()))};
        m_core.runCommand(in ? Command::ZoomIn : Command::ZoomOut);
        refresh();
        changed = true;
    }
    if (changed) emit zoomed();
}

void EditorViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    EditorCanvas& view = m_core.view();
    toolEvent(view.toolDoubleClick(flagsOf(event), view.WindowToEntity(pointOf(event, ratio()))));
}

}  // namespace gs::app
