#include "icon/png_block.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"

namespace gs {

bool isPngBlock(std::span<const uint8_t> block) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return block.size() >= 8 && std::memcmp(block.data(), sig, 8) == 0;
}

std::optional<PngHeader> readPngHeader(std::span<const uint8_t> block) {
    if (!isPngBlock(block) || block.size() < 8 + 8 + 13) return std::nullopt;
    const uint8_t* ihdr = block.data() + 8;
    if (loadU32BE(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return std::nullopt;
    PngHeader h;
    h.width = loadU32BE(ihdr + 8);
    h.height = loadU32BE(ihdr + 12);
    const uint32_t depth = ihdr[16];
    const uint32_t colourType = ihdr[17];
    uint32_t channels = 0;
    switch (colourType) {
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette
    case 4: channels = 2; break;  // grey + alpha
    case 6: channels = 4; break;  // RGBA
    default: return std::nullopt;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return std::nullopt;
    if (h.width == 0 || h.height == 0 || h.width > uint32_t(kMaxPictureSide) || h.height > uint32_t(kMaxPictureSide))
        return std::nullopt;
    h.bitsPerPixel = depth * channels;
    return h;
}

namespace {

// Every chunk must lie inside the block: libpng would otherwise allocate what a chunk's length
// field claims before finding the data missing.
bool chunksInsideBlock(std::span<const uint8_t> block) {
    size_t at = 8;
    while (at + 12 <= block.size()) {
        const uint64_t length = loadU32BE(block.data() + at);
        if (length > block.size() - at - 12) return false;
        if (std::memcmp(block.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return false;
}

}  // namespace

BitmapPtr decodePngBlock(std::span<const uint8_t> block, std::string* error) {
    auto header = readPngHeader(block);
    if (!header || !pictureSizeAllowed(header->width, header->height) || !chunksInsideBlock(block) ||
        uint64_t(header->width) * header->height * 4 > uint64_t(block.size()) * 1100 + 65536) {
        if (error) *error = "not a PNG image";
        return nullptr;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, block.data(), block.size())) {
        if (error) *error = image.message;
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;
    auto bitmap = Bitmap::create(int(image.width), int(image.height), 32);
    if (!bitmap) {
        png_image_free(&image);
        if (error) *error = "PNG image too large";
        return nullptr;
    }
    // A negative row stride makes libpng write the top row last in memory: bottom-up rows.
    const png_int_32 stride = -png_int_32(bitmap->stride());
    if (!png_image_finish_read(&image, nullptr, bitmap->bits(), stride, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    return bitmap;
}

namespace {

struct WriteState {
    std::vector<uint8_t>* out;
    std::string message;
    std::jmp_buf jump;
};

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}
void onFlush(png_structp) {}
void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    state->message = message ? message : "PNG error";
    std::longjmp(state->jump, 1);
}
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::optional<std::vector<uint8_t>> encodePngBlock(const Bitmap& bitmap, std::string* error) {
    if (bitmap.bitCount() != 32) {
        if (error) *error = "only 32-bit images are stored as PNG";
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    WriteState state{&out, {}, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!png) {
        if (error) *error = "Failed to create PNG structure";
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        if (error) *error = "Failed to initialize PNG info structure";
        return std::nullopt;
    }
    // Rows converted before the jump point so no object with a destructor lives across it.
    std::vector<uint8_t> rgba(size_t(bitmap.width()) * 4 * size_t(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y) {
        const uint8_t* src = bitmap.scanLine(y);
        uint8_t* dst = rgba.data() + size_t(y) * size_t(bitmap.width()) * 4;
        for (int x = 0; x < bitmap.width(); ++x) {
            dst[4 * x] = src[4 * x + 2];
            dst[4 * x + 1] = src[4 * x + 1];
            dst[4 * x + 2] = src[4 * x];
            dst[4 * x + 3] = src[4 * x + 3];
        }
    }
    std::vector<png_bytep> rows(size_t(bitmap.height()));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = rgba.data() + y * size_t(bitmap.width()) * 4;
    if (setjmp(state.jump)) {
        png_destroy_write_struct(&png, &info);
        if (error) *error = state.message;
        return std::nullopt;
    }
    png_set_write_fn(png, &state, onWrite, onFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace gs
