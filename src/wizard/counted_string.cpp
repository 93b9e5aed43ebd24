#include "wizard/counted_string.h"

namespace gs {

void writeCountedString(ByteWriter& out, const std::string& text) {
    const size_t n = text.size();
    if (n < 0xFF) {
        out.u8(uint8_t(n));
    } else if (n < 0xFFFF) {
        out.u8(0xFF);
        out.u16(uint16_t(n));
    } else {
        out.u8(0xFF);
        out.u16(0xFFFF);
        out.u32(uint32_t(n));
    }
    out.bytes(text.data(), n);
}

bool readCountedString(ByteReader& in, std::string& text) {
    uint8_t shortLength = 0;
    if (!in.u8(shortLength)) return false;
    uint32_t length = shortLength;
    if (shortLength == 0xFF) {
        uint16_t mediumLength = 0;
        if (!in.u16(mediumLength)) return false;
        length = mediumLength;
        if (mediumLength == 0xFFFF && !in.u32(length)) return false;
    }
    // take() checks the length against what is left, so a lying prefix cannot allocate.
    auto chars = in.take(length);
    if (in.failed()) return false;
    text.assign(reinterpret_cast<const char*>(chars.data()), chars.size());
    return true;
}

}  // namespace gs
