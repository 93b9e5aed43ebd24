#include "entities/marks.h"

#include <cstdlib>
#include <ctime>
#include <random>

namespace gs {

// ---- CPix

CPix::CPix() { m_nType = kEntityPix; }
CPix::CPix(const Point2D& point) : CPix() { m_point = point; }

void CPix::Serialize(ByteWriter& out) const {
    CEntity::Serialize(out);
    m_point.Serialize(out);
}

bool CPix::Serialize(ByteReader& in) { return CEntity::Serialize(in) && m_point.Serialize(in); }

std::unique_ptr<CEntity> CPix::Clone() const { return std::make_unique<CPix>(*this); }

void CPix::Reset() {
    ResetBase();
    m_nType = kEntityPix;
    m_point = {};
}

void CPix::DrawOnCanvas(DrawTarget& target, int mode) {
    if (m_pBrushShape)
        m_pBrushShape->DrawOnCanvas(target, mode);
    else
        target.drawOnCanvas(*this, mode);
}

void CPix::Draw(DrawTarget& target, int mode) {
    if (m_pBrushShape) {
        m_pBrushShape->DrawOnCanvas(target, mode);
        return;
    }
    Point p = EntityToPixel(m_point, target.imageHeight());
    target.context().setPixel(p.x, p.y, m_crColor);
}

void CPix::DrawDevice(DrawTarget& target, int /*mode*/) {
    Point p = entityToDevice(m_point);
    target.context().setPixel(p.x, p.y, m_crColor);
}

void CPix::Move(const Point2D& from, const Point2D& to) { m_point += to - from; }

// ---- CSpray

CSpray::CSpray() { m_nType = kEntitySpray; }
CSpray::CSpray(const Point2D& c1, const Point2D& c2) : CSpray() {
    m_pts[0] = c1;
    m_pts[1] = c2;
}
std::unique_ptr<CEntity> CSpray::Clone() const { return std::make_unique<CSpray>(*this); }
void CSpray::Reset() {
    ResetBase();
    m_nType = kEntitySpray;
    m_pts[0] = m_pts[1] = {};
}

namespace {
// Sprays draw from a generator of their own, so the process-wide std::rand that other code may
// use is left alone. Seeded once from the clock; each spray continues the sequence, so each
// gets a new pattern.
std::minstd_rand& sprayEngine() {
    thread_local std::minstd_rand engine(unsigned(std::time(nullptr)));
    return engine;
}
uint32_t sprayRandom15() { return uint32_t(sprayEngine()()) & 0x7FFF; }
}  // namespace

void CSpray::seedPattern(uint32_t seed) { sprayEngine().seed(seed); }

void CSpray::render(DrawTarget& target, int /*mode*/, const PixelMap& map) {
    const Rect box = map.box(m_pts[0], m_pts[1]);
    // Spray areas are brush sized; a box beyond any picture is a corrupt shape.
    if (box.width() > (1 << 16) || box.height() > (1 << 16)) return;
    DrawingContext& dc = target.context();
    if (!dc.bitmap()) return;
    // Only the part of the box on the bitmap is sprayed, at the same density: a box far larger
    // than the picture (from a stored file) costs no more than one that covers it.
    const Rect area = box.intersected({0, 0, dc.bitmap()->width(), dc.bitmap()->height()});
    if (area.isEmpty()) return;
    const Region inside = Region::ellipse(box);
    const int w = area.width(), h = area.height();
    // The pattern was designed for a generator that yields 0..32767.
    const float r = 1.0f / 32767.0f;
    const int64_t n = int64_t(double(w) * double(h) * 0.5);
    for (int64_t i = 0; i < n; ++i) {
        int x = area.left + int(float(sprayRandom15()) * r * float(w));
        int y = area.top + int(float(sprayRandom15()) * r * float(h));
        if (inside.contains(x, y)) dc.setPixel(x, y, m_crColor);
    }
}

// ---- CText

CText::CText() { m_nType = kEntityText; }
CText::CText(const Point2D& position, std::string text, Size boxSize, std::optional<FontSpec> font) : CText() {
    m_position = position;
    m_text = std::move(text);
    m_size = boxSize;
    m_font = std::move(font);
}

void CText::Serialize(ByteWriter& out) const {
    CEntity::Serialize(out);
    m_position.Serialize(out);
}

bool CText::Serialize(ByteReader& in) { return CEntity::Serialize(in) && m_position.Serialize(in); }

std::unique_ptr<CEntity> CText::Clone() const { return std::make_unique<CText>(*this); }

void CText::Reset() {
    ResetBase();
    m_nType = kEntityText;
    m_position = {};
}

Rect CText::boxAt(const Point& c) const {
    const int left = c.x - m_size.cx / 2, top = c.y - m_size.cy / 2;
    return {left, top, left + m_size.cx, top + m_size.cy};
}

Rect CText::GetPixelBounds(int h) const { return boxAt(EntityToPixel(m_position, h)); }

void CText::GetBounds(RectD& b) const { b = {m_position.x, m_position.y, m_position.x, m_position.y}; }

void CText::Move(const Point2D& from, const Point2D& to) { m_position += to - from; }

void CText::drawIn(DrawTarget& target, int mode, const Rect& box, int scale) {
    DrawingContext& dc = target.context();
    EntityPenScope scope(dc, *this, mode);
    const auto oldFont = dc.font();
    const ColorRef oldText = dc.setTextColor(m_crColor);
    if (m_font) {
        FontSpec f = *m_font;
        f.pixelHeight *= scale;
        dc.setFont(f);
    } else if (scale != 1) {
        FontSpec f;
        f.pixelHeight *= scale;
        dc.setFont(f);
    }
    dc.drawText(m_text, box, 0);
    dc.setFont(oldFont);
    dc.setTextColor(oldText);
}

void CText::Draw(DrawTarget& target, int mode) {
    drawIn(target, mode, boxAt(EntityToPixel(m_position, target.imageHeight())), 1);
}

void CText::DrawDevice(DrawTarget& target, int mode) { drawIn(target, mode, boxAt(entityToDevice(m_position)), 1); }

void CText::DrawOffset(DrawTarget& target, int mode, int sx, int sy, int dx, int dy) {
    Rect box = scaleBox(GetPixelBounds(target.imageHeight()), sx, sy, dx, dy);
    drawIn(target, mode, box, std::max(1, sy));
}

}  // namespace gs
