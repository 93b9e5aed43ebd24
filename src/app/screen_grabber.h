#pragma once
// The screen for Copy Current Screen, the camera and the screen straw. Our window hides, the
// desktop gets 500 ms (on a timer) to draw what it covered, then the screen is grabbed and the
// window comes back. On X11 the screen is read through QScreen; on a Wayland session, where a
// program cannot read the screen, the desktop's screenshot portal is asked over D-Bus. A capture
// that fails says why; it never hands on a blank picture.
// The camera and the screen straw pick from a still of the screen taken the same way, shown
// full-screen until the user clicks (or presses Escape).
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "editor/tools/tool_env.h"

class QWidget;

namespace gs::app {

class ScreenPickOverlay;

class QtScreenGrabber : public QObject, public ScreenGrabber {
    Q_OBJECT
public:
    // `window` is the window that steps aside while the screen is captured.
    explicit QtScreenGrabber(QWidget* window);
    ~QtScreenGrabber() override;

    Point cursorPosition() override;
    BitmapPtr grab(const Rect& screenRect) override;
    std::optional<ColorRef> pixel(Point screenPoint) override;
    void beginScreenPick(uint32_t toolId) override;
    void endScreenPick() override;
    void captureScreen(CaptureDone done) override;

    // What a pick reports: the user clicked on the still (the window hands the press to the
    // canvas's pick tool), or the pick ended without one (Escape, or no still could be taken:
    // `reason` then says why).
    void setPickHandlers(std::function<void()> pressed, std::function<void(const std::string& reason)> cancelled);

    // Whether the session is Wayland: the Qt platform is wayland, or the session says so.
    static bool waylandSession();
    // The still shown for a pick (none while no pick is shown); for tests.
    QWidget* pickOverlay() const;
    bool busy() const { return m_busy; }

signals:
    // A capture ended (the window is shown again), whatever came of it.
    void captureEnded();

private slots:
    void portalResponse(uint response, const QVariantMap& results);

private:
    // Hides the window, waits, takes the still and shows the window again; then `done`.
    void takeStill(std::function<void(QImage still, QRect geometry, std::string reason)> done);
    void grabWithScreen();
    void askPortal();
    void finishStill(QImage still, QRect geometry, const std::string& reason);
    QImage stillAt(const QRect& logical) const;

    QPointer<QWidget> m_window;
    QTimer m_wait;
    QTimer m_portalTimeout;
    bool m_busy = false;
    std::function<void(QImage, QRect, std::string)> m_stillDone;
    QString m_portalRequest;

    // The pick.
    std::unique_ptr<ScreenPickOverlay> m_overlay;
    QImage m_still;
    QRect m_stillGeometry;  // the screen area the still shows, in logical coordinates
    QPoint m_pickPoint;
    bool m_picking = false;
    std::function<void()> m_pickPressed;
    std::function<void(const std::string&)> m_pickCancelled;
};

// A 24-bit bitmap of a picture (its alpha dropped).
BitmapPtr screenBitmap(const QImage& image);

}  // namespace gs::app
