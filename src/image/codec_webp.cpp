// WebP through libwebp: lossy, lossless and alpha stills, and animations (a frame is the canvas
// as it stands once that frame has been drawn). Pictures come out 24-bit, with an alpha plane
// when the file has alpha. Writing is lossless for pictures of few colours (icons, drawings,
// screenshots) and lossy at the container's quality for the rest (photos).
#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "base/checked.h"
#include "base/file_io.h"
#include "base/user_text.h"
#include "image/codec_util.h"
#include "image/library_codecs.h"

namespace gs {

namespace {

constexpr const char* kReadError = GS_TEXT("gs", "Error reading WebP file");
constexpr const char* kSaveError = GS_TEXT("gs", "Error saving WebP file");
// Lossless and lossy coding both pack a flat picture into a tiny file; a file must still be
// large enough for its picture at this ratio once the picture passes the free allowance.
constexpr uint64_t kBestRatio = 4096;
// Pictures of at most this many colours are written losslessly.
constexpr size_t kLosslessColours = 256;
constexpr size_t kFeedChunk = size_t(1) << 16;

bool fail(std::string& error, const char* text) {
    error = userText(text);
    return false;
}

bool cancelled(const bool* escape) { return escape && *escape; }

// Top-down blue-green-red-alpha rows into the container: bottom-up 24-bit rows, and an alpha
// plane when the picture has alpha.
bool fromBgra(const uint8_t* bgra, int width, int height, bool withAlpha, ImageData& out) {
    if (!out.create(width, height, 24)) return false;
    if (withAlpha) out.createAlpha(255);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = bgra + size_t(y) * size_t(width) * 4;
        const int memoryRow = height - 1 - y;
        uint8_t* dst = out.row(memoryRow);
        uint8_t* a = withAlpha ? out.alpha.data() + size_t(memoryRow) * size_t(width) : nullptr;
        for (int x = 0; x < width; ++x, src += 4) {
            dst[3 * x] = src[0];
            dst[3 * x + 1] = src[1];
            dst[3 * x + 2] = src[2];
            if (a) a[x] = src[3];
        }
    }
    return true;
}

bool sizeAcceptable(int width, int height, size_t fileBytes) {
    return pictureSizeAllowed(width, height) &&
           decodeSizePlausible(uint64_t(width) * uint64_t(height) * 4, int64_t(fileBytes), kBestRatio);
}

// A still picture, fed to the incremental decoder a piece at a time so a long decode can be
// cancelled.
bool decodeStill(const std::vector<uint8_t>& file, const WebPBitstreamFeatures& features, ImageData& image,
                 std::string& error, const bool* escape) {
    const int w = features.width, h = features.height;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    std::unique_ptr<WebPIDecoder, void (*)(WebPIDecoder*)> decoder(
        WebPINewRGB(MODE_BGRA, pixels.data(), pixels.size(), w * 4), WebPIDelete);
    if (!decoder) return fail(error, GS_TEXT("gs", "Can't allocate memory"));
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    for (size_t at = 0; at < file.size() && status == VP8_STATUS_SUSPENDED; at += kFeedChunk) {
        if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
        status = WebPIAppend(decoder.get(), file.data() + at, std::min(kFeedChunk, file.size() - at));
    }
    if (status != VP8_STATUS_OK) return fail(error, kReadError);
    image.numFrames = 1;
    if (!fromBgra(pixels.data(), w, h, features.has_alpha != 0, image))
        return fail(error, GS_TEXT("gs", "Can't allocate memory"));
    return true;
}

// Frame `image.frame` of an animation, drawn over the frames before it.
bool decodeAnimationFrame(const std::vector<uint8_t>& file, ImageData& image, std::string& error,
                          const bool* escape) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return fail(error, kReadError);
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    const WebPData data{file.data(), file.size()};
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                         WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return fail(error, kReadError);
    const int w = int(std::min<uint32_t>(info.canvas_width, uint32_t(kMaxPictureSide) + 1));
    const int h = int(std::min<uint32_t>(info.canvas_height, uint32_t(kMaxPictureSide) + 1));
    if (!sizeAcceptable(w, h, file.size())) return fail(error, kReadError);
    image.numFrames = int(std::min<uint32_t>(info.frame_count, 1u << 30));
    if (image.frame < 0 || image.frame >= image.numFrames) return fail(error, kReadError);
    uint8_t* canvas = nullptr;
    for (int i = 0; i <= image.frame; ++i) {
        if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp) || !canvas) return fail(error, kReadError);
    }
    if (!fromBgra(canvas, w, h, true, image)) return fail(error, GS_TEXT("gs", "Can't allocate memory"));
    return true;
}

}  // namespace

bool DecodeWebp(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    const std::vector<uint8_t> file = readRest(in, int64_t(kMaxFileBytes));
    WebPBitstreamFeatures features;
    if (file.empty() || WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK)
        return fail(error, kReadError);
    // An animation's size is its canvas, which its decoder allocates at once: checked first.
    if (!sizeAcceptable(features.width, features.height, file.size())) return fail(error, kReadError);
    if (features.has_animation) return decodeAnimationFrame(file, image, error, escape);
    if (image.frame != 0) {
        image.numFrames = 1;
        return fail(error, kReadError);
    }
    return decodeStill(file, features, image, error, escape);
}

bool EncodeWebp(CxFile& out, const ImageData& image, std::string& error) {
    if (!image.valid()) return fail(error, kSaveError);
    const int w = image.width, h = image.height;
    // libwebp takes pictures up to 16383 pixels on a side.
    if (w > WEBP_MAX_DIMENSION || h > WEBP_MAX_DIMENSION)
        return fail(error, GS_TEXT("gs", "Picture too large for WebP"));
    const bool transColour = image.alpha.empty() && image.transIndex >= 0;
    const bool withAlpha = !image.alpha.empty() || transColour;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    const RGBQuad trans = image.bpp <= 8 && transColour && size_t(image.transIndex) < image.palette.size()
                              ? image.palette[size_t(image.transIndex)]
                              : image.transColor;
    std::unordered_set<uint32_t> colours;
    for (int y = 0; y < h; ++y) {
        const int memoryRow = h - 1 - y;
        const uint8_t* a = image.alpha.empty() ? nullptr : image.alpha.data() + size_t(memoryRow) * size_t(w);
        uint8_t* p = pixels.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x, p += 4) {
            const RGBQuad c = pixelColour(image, x, memoryRow);
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
            p[3] = a ? uint8_t(unsigned(a[x]) * image.alphaMax / 255)
                   : transColour && c.blue == trans.blue && c.green == trans.green && c.red == trans.red ? 0
                                                                                                        : 255;
            if (colours.size() <= kLosslessColours) {
                uint32_t v;
                std::memcpy(&v, p, 4);
                colours.insert(v);
            }
        }
    }
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) return fail(error, kSaveError);
    config.lossless = colours.size() <= kLosslessColours ? 1 : 0;
    config.quality = config.lossless ? 75.0f : float(std::clamp(int(image.quality), 0, 100));
    // Colours under transparent pixels are kept: a mask that is edited later shows them again.
    config.exact = 1;
    picture.use_argb = config.lossless;
    picture.width = w;
    picture.height = h;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    struct Release {
        WebPPicture* picture;
        WebPMemoryWriter* writer;
        ~Release() {
            WebPPictureFree(picture);
            WebPMemoryWriterClear(writer);
        }
    } release{&picture, &writer};
    const bool imported = withAlpha ? WebPPictureImportBGRA(&picture, pixels.data(), w * 4)
                                    : WebPPictureImportBGRX(&picture, pixels.data(), w * 4);
    if (!imported || !WebPEncode(&config, &picture) || writer.size == 0) return fail(error, kSaveError);
    if (out.Write(writer.mem, 1, writer.size) != writer.size) return fail(error, kSaveError);
    return true;
}

}  // namespace gs
