#include "app/screen_grabber.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "base/user_text.h"

namespace gs::app {

namespace {

constexpr int kWaitMs = 500;
constexpr int kPortalTimeoutMs = 60000;

const char* const kNoScreen = GS_TEXT("gs", "The screen could not be captured.");
const char* const kNoPortal = GS_TEXT(
    "gs", "This desktop does not let programs read the screen, and its screenshot service did not answer.");
const char* const kPortalRefused = GS_TEXT("gs", "The desktop refused or cancelled the screenshot.");
const char* const kPortalUnreadable = GS_TEXT("gs", "The screenshot the desktop made could not be read.");

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

}  // namespace

// The still of the screen, full-screen, until a click or Escape.
class ScreenPickOverlay : public QWidget {
public:
    ScreenPickOverlay(QImage still, std::function<void(QPoint)> pressed, std::function<void()> cancelled)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint),
          m_still(std::move(still)),
          m_pressed(std::move(pressed)),
          m_cancelled(std::move(cancelled)) {
        setObjectName(QStringLiteral("screenPickOverlay"));
        setCursor(Qt::CrossCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_still);
    }
    void mousePressEvent(QMouseEvent* event) override { m_pressed(event->globalPosition().toPoint()); }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            m_cancelled();
        else
            QWidget::keyPressEvent(event);
    }

private:
    QImage m_still;
    std::function<void(QPoint)> m_pressed;
    std::function<void()> m_cancelled;
};

BitmapPtr screenBitmap(const QImage& source) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0) return nullptr;
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    BitmapPtr bitmap = Bitmap::create(image.width(), image.height(), 24);
    if (!bitmap) return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) bitmap->setRawPixel(x, y, row[x] & 0xFFFFFFu);
    }
    return bitmap;
}

QtScreenGrabber::QtScreenGrabber(QWidget* window) : m_window(window) {
    m_wait.setSingleShot(true);
    m_wait.setInterval(kWaitMs);
    connect(&m_wait, &QTimer::timeout, this, [this] { waylandSession() ? askPortal() : grabWithScreen(); });
    m_portalTimeout.setSingleShot(true);
    m_portalTimeout.setInterval(kPortalTimeoutMs);
    connect(&m_portalTimeout, &QTimer::timeout, this, [this] { finishStill({}, {}, kNoPortal); });
}

QtScreenGrabber::~QtScreenGrabber() = default;

bool QtScreenGrabber::waylandSession() {
    if (QGuiApplication::platformName() == QStringLiteral("wayland")) return true;
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return false;
    // Under XWayland the X screen shows only the X programs: the portal sees the whole desktop.
    const bool waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return waylandDisplay && (qEnvironmentVariableIsEmpty("DISPLAY") ||
                              qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland"));
}

void QtScreenGrabber::setPickHandlers(std::function<void()> pressed, std::function<void(const std::string&)> cancelled) {
    m_pickPressed = std::move(pressed);
    m_pickCancelled = std::move(cancelled);
}

QWidget* QtScreenGrabber::pickOverlay() const { return m_overlay && m_overlay->isVisible() ? m_overlay.get() : nullptr; }

// --- Taking a still ------------------------------------------------------------------------------

void QtScreenGrabber::takeStill(std::function<void(QImage, QRect, std::string)> done) {
    if (m_busy) return;
    m_busy = true;
    m_stillDone = std::move(done);
    if (m_window) m_window->hide();
    m_wait.start();
}

void QtScreenGrabber::grabWithScreen() {
    QScreen* screen = m_window && m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        finishStill({}, {}, kNoScreen);
        return;
    }
    const QPixmap shot = screen->grabWindow(0);
    finishStill(shot.toImage(), screen->geometry(), shot.isNull() ? kNoScreen : "");
}

void QtScreenGrabber::askPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        finishStill({}, {}, kNoPortal);
        return;
    }
    // The answer comes as a signal on a request object whose path follows from our bus name and
    // a token of ours: listen there before asking, so the answer cannot come first.
    static int serial = 0;
    const QString token = QStringLiteral("glyphsmith%1").arg(++serial);
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_portalRequest = kPortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(kPortalService, m_portalRequest, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), false}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, bus](QDBusPendingCallWatcher* w) mutable {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            finishStill({}, {}, kNoPortal);
            return;
        }
        // An older portal may answer on another path.
        const QString path = reply.value().path();
        if (path != m_portalRequest) {
            bus.disconnect(kPortalService, m_portalRequest, QStringLiteral("org.freedesktop.portal.Request"),
                           QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
            m_portalRequest = path;
            bus.connect(kPortalService, path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                        this, SLOT(portalResponse(uint, QVariantMap)));
        }
    });
    m_portalTimeout.start();
}

void QtScreenGrabber::portalResponse(uint response, const QVariantMap& results) {
    if (!m_busy || m_portalRequest.isEmpty()) return;
    QDBusConnection::sessionBus().disconnect(kPortalService, m_portalRequest,
                                             QStringLiteral("org.freedesktop.portal.Request"),
                                             QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    m_portalRequest.clear();
    if (response != 0) {
        finishStill({}, {}, kPortalRefused);
        return;
    }
    const QImage shot(QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile());
    QScreen* screen = QGuiApplication::primaryScreen();
    finishStill(shot, screen ? screen->geometry() : QRect(QPoint(0, 0), shot.size()),
                shot.isNull() ? kPortalUnreadable : "");
}

void QtScreenGrabber::finishStill(QImage still, QRect geometry, const std::string& reason) {
    if (!m_busy) return;
    m_busy = false;
    m_portalTimeout.stop();
    auto done = std::move(m_stillDone);
    m_stillDone = nullptr;
    // The reasons are the texts above: the user reads them in their language.
    std::string why = still.isNull() && reason.empty() ? std::string(kNoScreen) : reason;
    if (!why.empty()) why = userText(why);
    done(std::move(still), geometry, why);
}

// --- Copy Current Screen -------------------------------------------------------------------------

void QtScreenGrabber::captureScreen(CaptureDone done) {
    if (m_busy) return;
    takeStill([this, done](QImage still, QRect, const std::string& reason) {
        // The window comes back in every case.
        if (m_window) m_window->show();
        BitmapPtr picture = reason.empty() ? screenBitmap(still) : nullptr;
        const std::string why = picture || !reason.empty() ? reason : userText(kNoScreen);
        done(std::move(picture), why);
        emit captureEnded();
    });
}

// --- The camera and the screen straw --------------------------------------------------------------

void QtScreenGrabber::beginScreenPick(uint32_t) {
    if (m_picking || m_busy) return;
    m_picking = true;
    takeStill([this](QImage still, QRect geometry, const std::string& reason) {
        if (!m_picking) {  // the tool went while the still was taken
            if (m_window) m_window->show();
            return;
        }
        if (!reason.empty()) {
            m_picking = false;
            if (m_window) m_window->show();
            if (m_pickCancelled) m_pickCancelled(reason);
            return;
        }
        m_still = std::move(still);
        m_stillGeometry = geometry;
        m_overlay = std::make_unique<ScreenPickOverlay>(
            m_still,
            [this](QPoint at) {
                m_pickPoint = at;
                if (m_pickPressed) m_pickPressed();
            },
            [this] {
                if (m_pickCancelled) m_pickCancelled({});
            });
        m_overlay->setGeometry(m_stillGeometry);
        m_overlay->show();
        m_overlay->activateWindow();
        m_overlay->setFocus();
    });
}

void QtScreenGrabber::endScreenPick() {
    if (!m_picking) return;
    m_picking = false;
    if (m_overlay) {
        m_overlay->hide();
        // The overlay may be inside its own press handler: it goes once that has returned.
        m_overlay.release()->deleteLater();
    }
    m_still = QImage();
    if (m_window && !m_busy) {
        m_window->show();
        m_window->activateWindow();
    }
}

Point QtScreenGrabber::cursorPosition() {
    const QPoint p = m_picking && m_overlay ? m_pickPoint : QCursor::pos();
    return {p.x(), p.y()};
}

QImage QtScreenGrabber::stillAt(const QRect& logical) const {
    if (!m_picking || m_still.isNull() || m_stillGeometry.isEmpty()) return {};
    const QRect visible = logical.intersected(m_stillGeometry);
    if (visible.isEmpty()) return {};
    // The still is in device pixels.
    const double sx = double(m_still.width()) / m_stillGeometry.width();
    const double sy = double(m_still.height()) / m_stillGeometry.height();
    const QRect source(int((visible.x() - m_stillGeometry.x()) * sx), int((visible.y() - m_stillGeometry.y()) * sy),
                       std::max(1, int(visible.width() * sx)), std::max(1, int(visible.height() * sy)));
    QImage piece = m_still.copy(source);
    return sx == 1.0 && sy == 1.0 ? piece : piece.scaled(visible.size());
}

BitmapPtr QtScreenGrabber::grab(const Rect& screenRect) {
    const QRect logical(screenRect.left, screenRect.top, screenRect.width(), screenRect.height());
    if (m_picking) return screenBitmap(stillAt(logical));
    QScreen* screen = QGuiApplication::screenAt(logical.topLeft());
    if (!screen) return nullptr;
    const QRect visible = logical.intersected(screen->geometry());
    if (visible.isEmpty()) return nullptr;
    const QRect local = visible.translated(-screen->geometry().topLeft());
    return screenBitmap(screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage());
}

std::optional<ColorRef> QtScreenGrabber::pixel(Point screenPoint) {
    BitmapPtr one = grab({screenPoint.x, screenPoint.y, screenPoint.x + 1, screenPoint.y + 1});
    if (!one) return std::nullopt;
    const uint32_t v = one->rawPixel(0, 0);
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

}  // namespace gs::app
