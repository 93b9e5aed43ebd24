#pragma once
// The rectangular frame the user lays on the picture canvas, as a state machine over mouse
// events in canvas client coordinates (y downwards). Drawing the blinking frame is the shell's;
// the tracker decides where the frame is and when the framed piece must be sent.
#include <functional>
#include <optional>
#include <string>

#include "base/color.h"
#include "base/geometry.h"

namespace gs {

// Receives the frame's position and size as text ("%d,%d\n %d x %d").
class PositionLabel {
public:
    virtual ~PositionLabel() = default;
    virtual void setText(const std::string& text) = 0;
};

class FrameTracker {
public:
    enum ClickState { kNoFrame = 0, kDrawing = 1, kPresent = 2, kMoving = 3 };

    // Called whenever the framed piece must be sent; the flag asks for a new blank mask too.
    void setSendFrame(std::function<void(bool withMask)> send) { m_sendFrame = std::move(send); }
    void setPositionLabel(PositionLabel* label) { m_label = label; }
    void setPictureRect(const Rect& rect) { m_picture = rect; }
    const Rect& pictureRect() const { return m_picture; }

    void buttonDown(Point p);
    void buttonUp(Point p);
    void mouseMove(Point p);
    void doubleClick(Point p);

    // The frame becomes w × h, centred in the picture rectangle (never left of or above it).
    void CenterFrame(int w, int h);
    // Moves the frame as a drag by (dx, dy) would.
    void MoveFrame(int dx, int dy);
    // Lays the frame directly (clipped to the picture rectangle); sends it with a new mask.
    void setFrame(const Rect& rect);
    void clearFrame();

    // True while a frame of at least 1 × 1 exists.
    bool HasFrame() const { return m_frame && !m_frame->isEmpty(); }
    // The frame, all zero without one.
    Rect GetFrame() const { return m_frame ? *m_frame : Rect{}; }
    bool frameExists() const { return m_frame.has_value(); }
    int state() const { return m_state; }
    bool buttonIsDown() const { return m_buttonDown; }

    static std::string labelText(Point p, int frameWidth, int frameHeight);

    // The frame is drawn as a dotted rectangle every 400 ms and after every change, the colours
    // alternating at each drawing: a red pen on white, then a white pen on red.
    struct FrameColours {
        ColorRef pen;
        ColorRef background;
    };
    FrameColours nextFrameColours();

private:
    Rect clipped(const Rect& r) const;
    void moveByAnchors();
    void send(bool withMask);
    void updateLabel(Point p);

    std::optional<Rect> m_frame;
    PositionLabel* m_label = nullptr;
    std::function<void(bool)> m_sendFrame;
    Rect m_picture;
    int m_state = kNoFrame;
    Point m_drag1, m_drag2;
    bool m_buttonDown = false;
    Point m_lastAnchor, m_currentAnchor;
    bool m_blink = false;
};

}  // namespace gs
