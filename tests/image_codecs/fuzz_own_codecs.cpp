// libFuzzer entry for the GIF, TGA, PCX and WBMP decoders: the first byte picks the decoder, the
// second the frame to load, the rest is the file.
#include <cstdint>
#include <string>

#include "image/cx_file.h"
#include "image/own_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gs;
    if (size < 2) return 0;
    CxMemFile in(data + 2, int32_t(size - 2), true);
    ImageData image;
    image.frame = data[1] % 4;
    std::string error;
    bool ok = false;
    switch (data[0] % 4) {
        case 0: ok = DecodeGif(in, image, error); break;
        case 1: ok = DecodeTga(in, image, error); break;
        case 2: ok = DecodePcx(in, image, error); break;
        default: ok = DecodeWbmp(in, image, error); break;
    }
    if (ok && image.bits.size() != size_t(image.stride()) * size_t(image.height)) __builtin_trap();
    return 0;
}
