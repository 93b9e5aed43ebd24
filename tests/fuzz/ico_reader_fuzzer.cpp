// The .ico reader over bytes in memory; an icon that reads is serialised again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "icon/icon_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto icon = gs::readIconFromIcoData(std::span<const uint8_t>(data, size), "fuzz.ico", &error);
    if (icon) (void)gs::serializeIcon(*icon);
    return 0;
}
