// SVG documents as pictures: drawn at the picture's own size into 24-bit rows with an alpha
// plane. Fully transparent pixels are white, the colour an opaque use of the picture shows.
#include "base/user_text.h"
#include "image/codec_util.h"
#include "image/library_codecs.h"
#include "image/svg_picture.h"

namespace gs {

namespace {

bool fail(std::string& error, const std::string& text) {
    error = userText(text);
    return false;
}

bool drawInto(const SvgPicture& picture, ImageData& image, std::string& error) {
    if (image.frame != 0) {
        image.numFrames = 1;
        return fail(error, GS_TEXT("gs", "Error reading SVG file: it holds one picture"));
    }
    BitmapPtr drawn = picture.render(picture.width(), picture.height());
    if (!drawn || !image.create(picture.width(), picture.height(), 24))
        return fail(error, GS_TEXT("gs", "Can't allocate memory"));
    image.numFrames = 1;
    image.createAlpha(255);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src = drawn->memoryRow(y);
        uint8_t* dst = image.row(y);
        uint8_t* a = image.alpha.data() + size_t(y) * size_t(image.width);
        for (int x = 0; x < image.width; ++x, src += 4, dst += 3) {
            a[x] = src[3];
            for (int k = 0; k < 3; ++k) dst[k] = src[3] ? src[k] : 255;
        }
    }
    return true;
}

}  // namespace

bool DecodeSvg(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    const std::vector<uint8_t> bytes = readRest(in, int64_t(kMaxSvgBytes) + 1);
    if (escape && *escape) return fail(error, GS_TEXT("gs", "Cancelled"));
    std::string reason;
    auto picture = SvgPicture::fromBytes(bytes, &reason);
    if (!picture) {
        error = reason;  // already in the user's language
        return false;
    }
    return drawInto(*picture, image, error);
}

bool LoadSvgFile(const std::string& path, ImageData& image, std::string& error) {
    std::string reason;
    auto picture = SvgPicture::open(path, &reason);
    if (!picture) {
        error = reason;  // already in the user's language
        return false;
    }
    return drawInto(*picture, image, error);
}

}  // namespace gs
