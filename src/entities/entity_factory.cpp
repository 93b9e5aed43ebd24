/*
 * Makes a default-constructed entity from a stored class name or from a type code. Any unknown
 * name or code gives null. Both lookups cover the same twelve classes.
 */
#include "entities/entity_factory.h"

#include "entities/bmp_section.h"
#include "entities/marks.h"
#include "entities/shapes.h"

namespace gs {

// Names must match exactly, case included.
std::unique_ptr<CEntity> createEntityByName(std::string_view n) {
    if (n == "CEntity") return std::make_unique<CEntity>();
    if (n == "CLine") return std::make_unique<CLine>();
    if (n == "CRectangle") return std::make_unique<CRectangle>();
    if (n == "CCircle") return std::make_unique<CCircle>();
    if (n == "CArc") return std::make_unique<CArc>();
    if (n == "CEllipse") return std::make_unique<CEllipse>();
    if (n == "CText") return std::make_unique<CText>();
    if (n == "CPix") return std::make_unique<CPix>();
    if (n == "CPolygon") return std::make_unique<CPolygon>();
    if (n == "CPolybezier") return std::make_unique<CPolybezier>();
    if (n == "CSpray") return std::make_unique<CSpray>();
    if (n == "CBmpSection") return std::make_unique<CBmpSection>();
    return nullptr;
}

// Codes 1 and 6 have no entity and give null, as any other unlisted code does.
std::unique_ptr<CEntity> createEntityByType(int type) {
    switch (type) {
    case kEntityBase: return std::make_unique<CEntity>();
    case kEntityLine: return std::make_unique<CLine>();
    case kEntityRectangle: return std::make_unique<CRectangle>();
    case kEntityCircle: return std::make_unique<CCircle>();
    case kEntityArc: return std::make_unique<CArc>();
    case kEntityEllipse: return std::make_unique<CEllipse>();
    case kEntityText: return std::make_unique<CText>();
    case kEntityPix: return std::make_unique<CPix>();
    case kEntityPolygon: return std::make_unique<CPolygon>();
    case kEntityPolybezier: return std::make_unique<CPolybezier>();
    case kEntitySpray: return std::make_unique<CSpray>();
    case kEntityBmpSection: return std::make_unique<CBmpSection>();
    default: return nullptr;
    }
}

}  // namespace gs
