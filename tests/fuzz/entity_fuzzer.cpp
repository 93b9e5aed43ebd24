// Entity loading: the first byte picks the class, the rest is its stored form; an entity that
// loads is drawn into a small bitmap, so coordinates from a file are exercised too.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "entities/entity.h"
#include "entities/entity_factory.h"
#include "gdi/dc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Text (type 8) is left out: drawing it needs a font engine, not file data.
    static const int kTypes[] = {2, 3, 4, 5, 7, 9, 10, 11, 12, 13};
    auto entity = gs::CreateEntityByType(kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])]);
    if (!entity) return 0;
    gs::ByteReader in(std::span<const uint8_t>(data + 2, size - 2));
    if (!entity->Serialize(in)) return 0;
    auto bitmap = gs::Bitmap::create(24, 24, (data[1] & 1) ? 32 : 8);
    gs::DrawingContext dc;
    dc.selectBitmap(bitmap.get());
    gs::ContextTarget target(dc, bitmap->height());
    entity->Draw(target, data[1] % 6);
    (void)entity->GetPixelBounds(bitmap->height());
    (void)entity->CreateRegion(bitmap->height(), 1, 1, 0, 0);
    return 0;
}
