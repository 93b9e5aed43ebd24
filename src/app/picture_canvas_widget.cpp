#include "app/picture_canvas_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

#include "app/bitmap_image.h"
#include "app/panel_colours.h"

namespace gs::app {

namespace {

// The canvas keeps two pixels at its right and bottom edges free, as its frame does.
constexpr int kEdge = 2;


// The canvas works in device pixels, so the picture is shown 1:1 on the screen's pixels at any
// scale factor; `ratio` turns a logical point into one.
Point pointOf(const QMouseEvent* e, qreal ratio) {
    const QPointF p = e->position() * ratio;
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

}  // namespace

PictureCanvasWidget::PictureCanvasWidget(AppCore& core, QWidget* parent)
    : QWidget(parent), m_core(core), m_hBar(new QScrollBar(Qt::Horizontal, this)), m_vBar(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("pictureCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hBar->hide();
    m_vBar->hide();
    connect(m_hBar, &QScrollBar::actionTriggered, this, [this](int a) { scrolled(m_hBar, a); });
    connect(m_vBar, &QScrollBar::actionTriggered, this, [this](int a) { scrolled(m_vBar, a); });
    // The frame blinks every 400 ms: red on white, then white on red.
    m_blink.setInterval(400);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        if (!m_core.pictureCanvas().HasFrame()) return;
        const FrameTracker::FrameColours c = m_core.pictureCanvas().tracker().nextFrameColours();
        m_framePen = c.pen;
        m_frameBackground = c.background;
        update();
    });
    m_blink.start();
}

void PictureCanvasWidget::refresh() {
    if (m_core.view().pictureGeneration() != m_laidOutGeneration) layoutCanvas();
    update();
}

const QImage& PictureCanvasWidget::pictureImage() {
    const Bitmap* picture = m_core.view().picture();
    if (m_core.view().pictureGeneration() != m_imageGeneration) {
        m_image = picture ? toQImage(*picture) : QImage();
        m_imageGeneration = m_core.view().pictureGeneration();
    }
    return m_image;
}

void PictureCanvasWidget::layoutCanvas() {
    m_laidOutGeneration = m_core.view().pictureGeneration();
    const qreal r = devicePixelRatio();
    const int extent = int(std::lround(style()->pixelMetric(QStyle::PM_ScrollBarExtent) * r));
    m_core.pictureCanvas().setScrollBarSizes(extent, extent);
    m_core.pictureCanvas().resize(int(std::max(0, width() - kEdge) * r), int(std::max(0, height() - kEdge) * r));
    syncScrollBars();
}

void PictureCanvasWidget::syncScrollBars() {
    const PictureCanvas& canvas = m_core.pictureCanvas();
    const bool shown = canvas.scrollBarsShown();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = std::max(0, width() - kEdge);
    const int h = std::max(0, height() - kEdge);
    m_vBar->setGeometry(w - extent, 0, extent, h - extent);
    m_hBar->setGeometry(0, h - extent, w - extent, extent);
    const std::pair<QScrollBar*, const ScrollBarState*> bars[] = {{m_hBar, &canvas.horizontalBar()},
                                                                   {m_vBar, &canvas.verticalBar()}};
    for (auto [bar, state] : bars) {
        QSignalBlocker block(bar);
        bar->setRange(state->minimum, state->maximum);
        bar->setSingleStep(std::max(1, (state->maximum - state->minimum) / 100));
        bar->setPageStep(std::max(1, (state->maximum - state->minimum) / 50));
        bar->setValue(state->position);
        bar->setVisible(shown);
    }
}

void PictureCanvasWidget::scrolled(QScrollBar* bar, int action) {
    ScrollRequest request = ScrollRequest::Other;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: request = ScrollRequest::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: request = ScrollRequest::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: request = ScrollRequest::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: request = ScrollRequest::PageDown; break;
    case QAbstractSlider::SliderMove: request = ScrollRequest::ThumbTrack; break;
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum: request = ScrollRequest::ThumbPosition; break;
    default: break;
    }
    PictureCanvas& canvas = m_core.pictureCanvas();
    const int thumb = bar->sliderPosition();
    if (bar == m_hBar) {
        canvas.scrollHorizontal(request, thumb);
        bar->setSliderPosition(canvas.horizontalBar().position);
    } else {
        canvas.scrollVertical(request, thumb);
        bar->setSliderPosition(canvas.verticalBar().position);
    }
    update();
}

void PictureCanvasWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Device pixels from here on: the picture is copied 1:1, the frame drawn on its pixels.
    const qreal r = devicePixelRatio();
    p.setWorldTransform(QTransform::fromScale(1 / r, 1 / r));
    const PictureCanvas& canvas = m_core.pictureCanvas();
    const QImage& image = pictureImage();
    if (image.isNull()) return;
    const Rect pic = canvas.GetPictureRect();
    if (!canvas.isScrolled()) {
        p.drawImage(QPoint(pic.left, pic.top), image);
    } else {
        const Point origin = canvas.pictureOrigin();
        p.drawImage(QPoint(0, 0), image, QRect(origin.x, origin.y, pic.width(), pic.height()));
    }
    if (!canvas.HasFrame()) return;
    // A dotted pen of three on, three off, its gaps in the background colour.
    const Rect f = canvas.GetFrame();
    p.setClipRect(QRect(pic.left, pic.top, pic.width(), pic.height()));
    QPen pen(qColour(m_framePen));
    pen.setDashPattern({3, 3});
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(qColour(m_frameBackground));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(f.left, f.top, f.width() - 1, f.height() - 1));
}

void PictureCanvasWidget::resizeEvent(QResizeEvent*) { layoutCanvas(); }

void PictureCanvasWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    m_core.pictureCanvas().buttonDown(pointOf(event, devicePixelRatio()));
    update();
    emit stateChanged();
}

void PictureCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    m_core.pictureCanvas().mouseMove(pointOf(event, devicePixelRatio()));
    if (event->buttons() & Qt::LeftButton) update();
}

void PictureCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_core.pictureCanvas().buttonUp(pointOf(event, devicePixelRatio()));
    update();
    emit stateChanged();
}

void PictureCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_core.pictureCanvas().doubleClick(pointOf(event, devicePixelRatio()));
    update();
}

void PictureCanvasWidget::keyPressEvent(QKeyEvent* event) {
    Command command;
    switch (event->key()) {
    case Qt::Key_Left: command = Command::MoveFrameLeft; break;
    case Qt::Key_Right: command = Command::MoveFrameRight; break;
    case Qt::Key_Up: command = Command::MoveFrameUp; break;
    case Qt::Key_Down: command = Command::MoveFrameDown; break;
    default: QWidget::keyPressEvent(event); return;
    }
    m_core.runCommand(command);
    update();
    emit stateChanged();
}

}  // namespace gs::app
