#include "editor/frame_tracker.h"

#include <algorithm>
#include <cstdio>

namespace gs {

namespace {
Rect fromPoints(Point a, Point b) { return Rect{a.x, a.y, b.x, b.y}.normalized(); }
// Corners count as inside up to and including the right and bottom edges: a frame clipped to the
// picture may end exactly there and must still be movable.
bool cornerInside(const Rect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
}  // namespace

std::string FrameTracker::labelText(Point p, int frameWidth, int frameHeight) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d\n %d x %d", p.x, p.y, frameWidth, frameHeight);
    return text;
}

Rect FrameTracker::clipped(const Rect& r) const {
    Rect c = r;
    c.left = std::clamp(c.left, m_picture.left, std::max(m_picture.left, m_picture.right));
    c.right = std::clamp(c.right, m_picture.left, std::max(m_picture.left, m_picture.right));
    c.top = std::clamp(c.top, m_picture.top, std::max(m_picture.top, m_picture.bottom));
    c.bottom = std::clamp(c.bottom, m_picture.top, std::max(m_picture.top, m_picture.bottom));
    return c;
}

FrameTracker::FrameColours FrameTracker::nextFrameColours() {
    m_blink = !m_blink;
    return m_blink ? FrameColours{RGB(255, 0, 0), RGB(255, 255, 255)} : FrameColours{RGB(255, 255, 255), RGB(255, 0, 0)};
}

void FrameTracker::send(bool withMask) {
    if (m_sendFrame) m_sendFrame(withMask);
}

void FrameTracker::updateLabel(Point p) {
    if (!m_label) return;
    Rect f = GetFrame();
    m_label->setText(labelText(p, f.width(), f.height()));
}

void FrameTracker::buttonDown(Point p) {
    m_buttonDown = true;
    if (m_state > 5) {
        m_frame.reset();
        m_state = kNoFrame;
    }
    if (m_frame && !m_frame->contains(p.x, p.y)) {
        m_frame.reset();
        m_state = kNoFrame;
    }
    ++m_state;
    if (m_state == kDrawing) {
        m_drag1 = m_drag2 = p;
    } else if (m_state == kMoving) {
        m_lastAnchor = m_currentAnchor = p;
    }
}

void FrameTracker::mouseMove(Point p) {
    if (m_state == kDrawing) {
        m_drag2 = p;
        m_frame = clipped(fromPoints(m_drag1, m_drag2));
    } else if (m_state == kMoving && !(p == m_lastAnchor)) {
        m_currentAnchor = p;
        moveByAnchors();
        m_lastAnchor = p;
        send(false);
    }
    updateLabel(p);
}

void FrameTracker::buttonUp(Point p) {
    if (!m_buttonDown) return;
    m_buttonDown = false;
    ++m_state;
    if (m_state == kPresent) {
        m_drag2 = p;
        if (m_drag2 == m_drag1) {
            m_frame.reset();
            m_state = kNoFrame;
            return;
        }
        Rect r = clipped(fromPoints(m_drag1, m_drag2));
        m_frame = r;
        m_drag1 = {r.left, r.top};
        m_drag2 = {r.right, r.bottom};
        send(true);
    } else if (m_state == 4) {
        m_lastAnchor = m_currentAnchor = p;
        m_state = kPresent;
    }
}

void FrameTracker::doubleClick(Point p) {
    if (m_frame && m_frame->contains(p.x, p.y)) {
        m_lastAnchor = m_currentAnchor = p;
        m_state = kPresent;
        send(false);
    }
}

void FrameTracker::moveByAnchors() {
    if (!m_frame) return;
    const Rect old = *m_frame;
    const int dx = m_currentAnchor.x - m_lastAnchor.x;
    const int dy = m_currentAnchor.y - m_lastAnchor.y;
    Rect moved = Rect{old.left + dx, old.top + dy, old.right + dx, old.bottom + dy}.normalized();
    if (moved.left < m_picture.left || moved.right > m_picture.right) {
        moved.left = old.left;
        moved.right = old.right;
    }
    if (moved.top < m_picture.top || moved.bottom > m_picture.bottom) {
        moved.top = old.top;
        moved.bottom = old.bottom;
    }
    if (cornerInside(m_picture, moved.left, moved.top) && cornerInside(m_picture, moved.right, moved.bottom))
        m_frame = moved;
}

void FrameTracker::CenterFrame(int w, int h) {
    const int left = m_picture.left + std::max(0, (m_picture.width() - w) / 2);
    const int top = m_picture.top + std::max(0, (m_picture.height() - h) / 2);
    m_frame = Rect{left, top, left + w, top + h};
    m_state = kPresent;
    send(true);
}

void FrameTracker::MoveFrame(int dx, int dy) {
    if (!HasFrame()) return;
    const Rect f = *m_frame;
    m_lastAnchor = {(f.left + f.right) / 2, (f.top + f.bottom) / 2};
    m_currentAnchor = {m_lastAnchor.x + dx, m_lastAnchor.y + dy};
    moveByAnchors();
    m_lastAnchor = m_currentAnchor;
    send(false);
}

void FrameTracker::setFrame(const Rect& rect) {
    m_frame = clipped(rect.normalized());
    m_state = m_frame->isEmpty() ? kNoFrame : kPresent;
    if (m_state == kNoFrame) {
        m_frame.reset();
        return;
    }
    send(true);
}

void FrameTracker::clearFrame() {
    m_frame.reset();
    m_state = kNoFrame;
    m_buttonDown = false;
}

}  // namespace gs
