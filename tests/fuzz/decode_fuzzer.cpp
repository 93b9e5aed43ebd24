// Decodes the input with the decoder of one type code (GS_FUZZ_TYPE), through the container from
// memory, as every caller does; a picture that decodes is also encoded again in its own format.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/ximage.h"

#ifndef GS_FUZZ_TYPE
#error "GS_FUZZ_TYPE must name the image type code"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gs::CxImage image;
    if (!image.Decode(data, size, GS_FUZZ_TYPE)) return 0;
    (void)image.GetDIB();
    std::vector<uint8_t> out;
    image.Encode(out, GS_FUZZ_TYPE);
    if (image.GetNumFrames() > 1) {
        gs::CxImage second;
        second.SetFrame(image.GetNumFrames() - 1);
        second.Decode(data, size, GS_FUZZ_TYPE);
    }
    if (GS_FUZZ_TYPE == gs::CXIMAGE_FORMAT_JPG) {
        gs::CxImage reduced;
        reduced.SetMinDecodeSize(1, 1);
        reduced.Decode(data, size, GS_FUZZ_TYPE);
    }
    return 0;
}
