#pragma once
// Helpers for the codec suites: pictures made from a pattern, encoding into and decoding from
// memory, and a top-down RGBA view for comparing pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "image/image_data.h"

namespace gs::test {

enum class Codec { Gif, Tga, Pcx, Wbmp, Wmf };
const char* codecName(Codec codec);

// A w x h picture of the given depth: a palette of 2^bpp distinct colours (black and white at
// 1 bit) and indices in a pattern; 24 bits get a gradient whose colour count stays below 256
// unless `manyColours`.
ImageData patternImage(int w, int h, int bpp, bool manyColours = false);

bool encodeTo(Codec codec, const ImageData& image, std::vector<uint8_t>& bytes, std::string& error);
bool decodeFrom(Codec codec, const std::vector<uint8_t>& bytes, ImageData& image, std::string& error,
                const bool* escape = nullptr);

// Rows from the top, four bytes per pixel (red, green, blue, alpha). Alpha comes from the alpha
// plane or the transparent index; transparent pixels read as 0,0,0,0 so that pictures compare
// equal whatever colour hides under them.
std::vector<uint8_t> toRgba(const ImageData& image);
// Clears the colour of fully transparent pixels of an RGBA buffer the same way.
void normaliseRgba(std::vector<uint8_t>& rgba);

// Where two RGBA buffers first differ, as "x,y: ours r g b a, theirs r g b a", or "" when equal.
std::string firstDifference(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& theirs, int width);

}  // namespace gs::test
