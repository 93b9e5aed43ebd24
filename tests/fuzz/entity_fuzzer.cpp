// Entity loading and drawing from arbitrary stored bytes.
#include "entity_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gs::fuzz::RunStoredEntity(data, size);
    return 0;
}
