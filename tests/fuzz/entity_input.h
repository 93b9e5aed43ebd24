#pragma once
// One stored-entity input as the fuzz target and the kept-crash test both run it: the first byte
// picks the class, the second the bitmap depth and draw mode, the rest is the entity's stored form.
// An entity that loads is drawn into a small bitmap, so coordinates from a file are exercised too.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "entities/entity.h"
#include "entities/entity_factory.h"
#include "entities/marks.h"
#include "gdi/dc.h"

namespace gs::fuzz {

// Returns whether the entity loaded (and was drawn).
inline bool RunStoredEntity(const uint8_t* data, size_t size) {
    if (size < 2) return false;
    // Text (type 8) is left out: drawing it needs a font engine, not file data.
    static const int kTypes[] = {2, 3, 4, 5, 7, 9, 10, 11, 12, 13};
    auto entity = createEntityByType(kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])]);
    if (!entity) return false;
    CSpray::seedPattern(1);
    ByteReader in(std::span<const uint8_t>(data + 2, size - 2));
    if (!entity->Serialize(in)) return false;
    auto bitmap = Bitmap::create(24, 24, (data[1] & 1) ? 32 : 8);
    DrawingContext dc;
    dc.selectBitmap(bitmap.get());
    ContextTarget target(dc, bitmap->height());
    entity->Draw(target, data[1] % 6);
    (void)entity->GetPixelBounds(bitmap->height());
    (void)entity->CreateRegion(bitmap->height(), 1, 1, 0, 0);
    return true;
}

}  // namespace gs::fuzz
