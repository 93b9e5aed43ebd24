#pragma once
// Pictures made for the codec suites, and their pixels as top-down RGBA bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "image/image_data.h"

namespace gs::test {

// A w × h image at the depth with a deterministic pattern; indexed depths get a palette of
// distinct colours. With alpha, a 24-bit image also gets an alpha plane of varied values.
ImageData patternImage(int width, int height, int bpp, bool alpha = false, uint32_t seed = 1);
// A 256-grey 8-bit image with a varied pattern.
ImageData greyImage(int width, int height);

// A smooth 24-bit gradient (what lossy codecs keep well).
ImageData gradientImage(int width, int height);

// Top-down RGBA bytes: alpha from the alpha plane, or 0 for the transparent index or colour.
std::vector<uint8_t> rgbaOf(const ImageData& image);

// How Pillow and ImageMagick decode a file, as top-down RGBA bytes with the size; empty when
// the tool failed. `frame` picks an image of multi-image files.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
Decoded pillowDecode(const std::string& path, int frame = 0);
Decoded magickDecode(const std::string& path, int frame = 0);

// Runs a Pillow snippet with `src` and `dst` bound to the paths; true on success.
bool runPillow(const std::string& code, const std::string& src, const std::string& dst);
bool runConvert(const std::string& args);

// Largest per-channel difference; alpha compared only where compareAlpha.
int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool compareAlpha = true);

}  // namespace gs::test
