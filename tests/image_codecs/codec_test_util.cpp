/*
 * Builds test pictures from a fixed arithmetic pattern and runs them through the codec functions
 * that each Codec value selects, using in-memory CxMemFile objects for both encoding and decoding.
 * It also turns an ImageData into a top-down RGBA buffer so that pictures from any source can be
 * compared byte by byte with firstDifference. encodeTo and decodeFrom are the only helpers that
 * call the codecs. toRgba and normaliseRgba both zero the colour of alpha-0 pixels, so our buffers
 * and the tools' buffers agree wherever a transparent pixel hides a colour.
 */
#include "codec_test_util.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "image/cx_file.h"
#include "image/own_codecs.h"
#include "image/own_codecs_io.h"

namespace gs::test {

const char* codecName(Codec codec) {
    switch (codec) {
        case Codec::Gif: return "gif";
        case Codec::Tga: return "tga";
        case Codec::Pcx: return "pcx";
        case Codec::Wbmp: return "wbmp";
        case Codec::Wmf: return "wmf";
    }
    // Reached only when codec holds a value outside the enumerators, since every case returns.
    return "?";
}

ImageData patternImage(int w, int h, int bpp, bool manyColours) {
    ImageData image;
    image.create(w, h, bpp);
    // Only depths up to 8 get a palette of 2^bpp entries, for example 16 at 4 bits. At 24 bits
    // colours is 0 and the palette loop does nothing.
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    for (int i = 0; i < colours; ++i) {
        if (bpp == 1) {
            const uint8_t v = i ? 255 : 0;
            image.palette[size_t(i)] = {v, v, v, 0};
        } else {
            // The arithmetic wraps through uint8_t; for example, i = 2 gives {79, 233, 165}.
            image.palette[size_t(i)] = {uint8_t(i * 37 + 5), uint8_t(255 - i * 11), uint8_t(i * 73 + 19), 0};
        }
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* row = image.row(y);
        for (int x = 0; x < w; ++x) {
            if (bpp <= 8) {
                // Taking the remainder by colours keeps every index inside the palette. For
                // example, at 4 bits the pixel x = 2, y = 1 gives 6 + 7 + 2/5 = 13, which is index
                // 13.
                setPixelIndex(row, x, bpp, unsigned(x * 3 + y * 7 + (x * y) / 5) % unsigned(colours));
            } else if (manyColours) {
                // The values wrap mod 256 in each channel, so the many-colour picture has far more
                // than 256 distinct colours.
                row[3 * x] = uint8_t(x * 5 + y);
                row[3 * x + 1] = uint8_t(y * 9);
                row[3 * x + 2] = uint8_t((x ^ y) * 3);
            } else {
                // There are 8 red levels, 6 green and 5 blue, so at most 8*6*5 = 240 colours,
                // which is below 256.
                row[3 * x] = uint8_t((x % 8) * 32);
                row[3 * x + 1] = uint8_t((y % 6) * 40);
                row[3 * x + 2] = uint8_t(((x + y) % 5) * 60);
            }
        }
    }
    return image;
}

bool encodeTo(Codec codec, const ImageData& image, std::vector<uint8_t>& bytes, std::string& error) {
    CxMemFile out;
    out.Open();
    bool ok = false;
    switch (codec) {
        case Codec::Gif: ok = EncodeGif(out, image, error); break;
        case Codec::Tga: ok = EncodeTga(out, image, error); break;
        case Codec::Pcx: ok = EncodePcx(out, image, error); break;
        case Codec::Wbmp: ok = EncodeWbmp(out, image, error); break;
        // There is no WMF encoder, so ok stays false and error carries the message. The empty
        // buffer is still copied out below.
        case Codec::Wmf: error = "Save WMF not supported"; break;
    }
    // The bytes are copied out whether or not the encoder succeeded, and a non-positive size
    // yields an empty vector. The buffer from GetBuffer is then released with std::free after
    // assign has copied it.
    const int32_t size = out.Size();
    uint8_t* buffer = out.GetBuffer();
    bytes.assign(buffer, buffer + (size > 0 ? size : 0));
    std::free(buffer);
    return ok;
}

bool decodeFrom(Codec codec, const std::vector<uint8_t>& bytes, ImageData& image, std::string& error,
                const bool* escape) {
    // The memory file reads straight from bytes, which stays alive for the whole call.
    CxMemFile in(bytes.data(), int32_t(bytes.size()), true);
    switch (codec) {
        case Codec::Gif: return DecodeGif(in, image, error, escape);
        case Codec::Tga: return DecodeTga(in, image, error, escape);
        case Codec::Pcx: return DecodePcx(in, image, error, escape);
        case Codec::Wbmp: return DecodeWbmp(in, image, error, escape);
        case Codec::Wmf: return DecodeWmf(in, image, error, escape);
    }
    return false;
}

std::vector<uint8_t> toRgba(const ImageData& image) {
    std::vector<uint8_t> out;
    out.reserve(size_t(image.width) * size_t(image.height) * 4);
    // The alpha plane is used only when it holds exactly one byte per pixel. Otherwise alpha comes
    // from transIndex, or stays 255.
    const bool withAlpha = image.alpha.size() == size_t(image.width) * size_t(image.height);
    for (int y = 0; y < image.height; ++y) {
        // ImageData keeps its rows bottom-up, so output row y reads memory row height-1-y. With
        // height 23, the first output row reads row 22.
        const int memRow = image.height - 1 - y;
        const uint8_t* row = image.row(memRow);
        for (int x = 0; x < image.width; ++x) {
            RGBQuad c;
            uint8_t a = 255;
            if (image.bpp <= 8) {
                const unsigned index = pixelIndex(row, x, image.bpp);
                c = paletteColor(image, index);
                if (int(index) == image.transIndex) a = 0;
            } else {
                c = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
            }
            // When the alpha plane exists it overrides the transparent-index result, and it is
            // indexed by memory row like the pixels.
            if (withAlpha) a = image.alpha[size_t(memRow) * size_t(image.width) + size_t(x)];
            out.insert(out.end(), {c.red, c.green, c.blue, a});
        }
    }
    normaliseRgba(out);
    return out;
}

void normaliseRgba(std::vector<uint8_t>& rgba) {
    // The condition i + 3 < size skips a trailing partial pixel, and an empty buffer does nothing.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 3] == 0) rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
}

std::string firstDifference(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& theirs, int width) {
    // Sizes are checked first so the per-pixel loop below can index theirs at every offset of
    // ours.
    if (ours.size() != theirs.size()) {
        std::ostringstream s;
        s << "sizes differ: ours " << ours.size() << " bytes, theirs " << theirs.size();
        return s.str();
    }
    for (size_t i = 0; i < ours.size(); i += 4) {
        if (std::equal(ours.begin() + std::ptrdiff_t(i), ours.begin() + std::ptrdiff_t(i + 4),
                       theirs.begin() + std::ptrdiff_t(i)))
            continue;
        std::ostringstream s;
        const size_t pixel = i / 4;
        // The byte offset becomes x,y through width. For example, width 37 and offset 160 give
        // pixel 40, which prints as "3,1".
        s << pixel % size_t(width) << "," << pixel / size_t(width) << ": ours";
        for (int k = 0; k < 4; ++k) s << " " << int(ours[i + size_t(k)]);
        s << ", theirs";
        for (int k = 0; k < 4; ++k) s << " " << int(theirs[i + size_t(k)]);
        return s.str();
    }
    return "";
}

}  // namespace gs::test
