#pragma once
// Making entities by class name (when loading) or by type code.
#include <memory>
#include <string_view>

#include "entities/entity.h"

namespace gs {

// "CEntity", "CLine", "CRectangle", "CCircle", "CArc", "CEllipse", "CText", "CPix", "CPolygon",
// "CPolybezier", "CSpray", "CBmpSection"; none for any other name.
std::unique_ptr<CEntity> createEntityByName(std::string_view className);
std::unique_ptr<CEntity> createEntityByType(int type);

}  // namespace gs
