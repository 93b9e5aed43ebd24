/*
 * Keeps the program-wide defaults source, which ResetBase reads to give new and reset entities
 * their pen, colour and brush. Also writes and reads the base fields of the archive format. Maps a
 * draw mode to a pen and raster operation, which EntityPenScope applies to a context for its
 * lifetime and then undoes. The default canvas pipeline is a plain Draw.
 */
#include "entities/entity.h"

namespace gs {

namespace {
const EntityDefaultsSource* g_defaultsSource = nullptr;
}

void setEntityDefaultsSource(const EntityDefaultsSource* source) { g_defaultsSource = source; }
const EntityDefaultsSource* entityDefaultsSource() { return g_defaultsSource; }

void DrawTarget::drawOnCanvas(CEntity& entity, int mode) { entity.Draw(*this, mode); }

// Entities made before a source registers keep their member initialisers.
CEntity::CEntity() { ResetBase(); }

void CEntity::ResetBase() {
    if (g_defaultsSource) ResetBase(g_defaultsSource->entityDefaults());
}

void CEntity::ResetBase(const EntityDefaults& d) {
    m_nPenStyle = d.penStyle;
    m_nPenWidth = d.penWidth;
    m_crColor = d.color;
    m_nBrushStyle = d.brushStyle;
}

void CEntity::Reset() {
    ResetBase();
    m_nType = kEntityBase;
}

// The brush style and the type code are not stored.
void CEntity::Serialize(ByteWriter& out) const {
    out.u32(m_crColor);
    out.i32(m_nPenStyle);
    out.i32(m_nPenWidth);
}

bool CEntity::Serialize(ByteReader& in) {
    uint32_t colour = 0;
    int32_t style = 0, width = 0;
    // Values are read into locals first, so a short input leaves the entity unchanged.
    if (!in.u32(colour) || !in.i32(style) || !in.i32(width)) return false;
    m_crColor = colour;
    m_nPenStyle = style;
    m_nPenWidth = width;
    return true;
}

void CEntity::DrawOnCanvas(DrawTarget& target, int mode) { target.drawOnCanvas(*this, mode); }

ModePen penForMode(const CEntity& e, int mode) {
    switch (mode) {
    case kDrawFinal: return {-1, {e.m_nPenStyle, e.m_nPenWidth, e.m_crColor}};
    case kDrawPreviewBlue: return {R2_COPYPEN, {e.m_nPenStyle, e.m_nPenWidth, 0xFF0000}};
    // The red preview is always solid, whatever the entity's style.
    case kDrawPreviewRed: return {R2_COPYPEN, {PS_SOLID, e.m_nPenWidth, 0x0000FF}};
    case kDrawPreview:
    // Both XOR modes use the same pen, so drawing the same shape again restores the picture.
    case kDrawUnpreview: return {R2_XORPEN, {e.m_nPenStyle, e.m_nPenWidth, kXorPreviewColour}};
    case kDrawMerge: return {R2_MERGEPEN, {e.m_nPenStyle, e.m_nPenWidth, e.m_crColor}};
    default: return {R2_COPYPEN, {e.m_nPenStyle, e.m_nPenWidth, e.m_crColor}};
    }
}

// Saves the pen, brush, raster operation and background mode before changing them; the destructor
// puts back all four.
EntityPenScope::EntityPenScope(DrawingContext& dc, const CEntity& e, int mode)
    : m_dc(dc), m_pen(dc.pen()), m_brush(dc.brush()), m_rop(dc.rop2()), m_bkMode(dc.bkMode()) {
    ModePen mp = penForMode(e, mode);
    // A pen narrower than one pixel still draws one pixel.
    if (mp.pen.width < 1) mp.pen.width = 1;
    dc.setPen(mp.pen);
    // Any brush style other than hollow becomes a solid brush in the entity's colour.
    dc.setBrush({e.m_nBrushStyle == BS_HOLLOW ? BS_HOLLOW : BS_SOLID, e.m_crColor});
    // A raster operation of -1 (the final mode) leaves the context's current one in place.
    if (mp.rop >= 0) dc.setRop2(mp.rop);
    dc.setBkMode(TRANSPARENT);
}

EntityPenScope::~EntityPenScope() {
    m_dc.setPen(m_pen);
    m_dc.setBrush(m_brush);
    m_dc.setRop2(m_rop);
    m_dc.setBkMode(m_bkMode);
}

}  // namespace gs
