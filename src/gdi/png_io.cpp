/*
 * Checks PNG input bytes before they are decoded and encodes rows through libpng into a
 * caller-supplied sink. writePng routes libpng's write, flush and error callbacks through one
 * WriteState: the callbacks record failures in its result, and onError longjmps back to the setjmp
 * in writePng, which then returns that result. WriteGuard frees libpng's structures on every
 * return. countColours is a separate, bounded count of distinct pixel values.
 */
#include "gdi/png_io.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "base/user_text.h"

namespace gs {

bool isPngSignature(std::span<const uint8_t> bytes) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), sig, 8) == 0;
}

PngChunkScan scanPngChunks(std::span<const uint8_t> bytes) {
    PngChunkScan scan;
    // Starts after the 8-byte signature, which this walk does not itself check.
    size_t at = 8;
    // Fewer than 8 bytes left ends the walk with fits still true and ended false.
    while (at + 8 <= bytes.size()) {
        const uint8_t* p = bytes.data() + at;
        // The big-endian length is held in 64 bits so that length + 12 cannot overflow.
        const uint64_t length = (uint64_t(p[0]) << 24) | (uint64_t(p[1]) << 16) | (uint64_t(p[2]) << 8) | p[3];
        // 12 covers the length, type and CRC fields; comparing against the bytes remaining avoids
        // adding to `at`.
        if (length + 12 > bytes.size() - at) {
            scan.fits = false;
            return scan;
        }
        if (std::memcmp(p + 4, "IEND", 4) == 0) {
            scan.ended = true;
            return scan;
        }
        at += size_t(length) + 12;
    }
    return scan;
}

size_t pngChunkAllocationLimit(int64_t streamBytes) {
    // Streams above 2^40 bytes skip the multiply so it cannot overflow. For example, 100 KB gives
    // 400 KB, raised to 1 MiB; 10 MiB gives 40 MiB; 20 MiB gives 80 MiB, capped at 64 MiB. A
    // negative size ends up at 1 MiB.
    const int64_t fourTimes = streamBytes > (int64_t(1) << 40) ? int64_t(1) << 42 : streamBytes * 4;
    return size_t(std::clamp<int64_t>(fourTimes, int64_t(1) << 20, int64_t(64) << 20));
}

namespace {

struct WriteState {
    const PngSink* sink = nullptr;
    const std::function<bool()>* flush = nullptr;
    PngWriteResult result;
};

void onWrite(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    // A refused write marks sinkFailed, and png_error reaches onError, which does not return.
    if (!(*state->sink)(std::span<const uint8_t>(data, length))) {
        state->result.sinkFailed = true;
        png_error(png, "Write Error");
    }
}

void onFlush(png_structp png) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    // An empty flush function is skipped.
    if (*state->flush && !(*state->flush)()) {
        state->result.sinkFailed = true;
        png_error(png, "Flush Error");
    }
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    // The error pointer is the same WriteState that writePng registered at creation.
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    state->result.message = message ? message : "PNG error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

struct WriteGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteGuard() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

PngWriteResult writePng(const PngWriteSpec& spec, std::span<const uint8_t* const> rows, const PngSink& sink,
                        const std::function<bool()>& flush) {
    WriteState state;
    state.sink = &sink;
    state.flush = &flush;
    // Checked before any libpng structure exists, so this return needs no cleanup.
    if (rows.size() != spec.height) {
        state.result.message = translate("gs", "row count differs from the height");
        return state.result;
    }
    // Everything with a destructor is made before the jump point.
    std::vector<png_color> palette;
    for (const PngPaletteEntry& e : spec.palette) palette.push_back(png_color{e.red, e.green, e.blue});
    std::vector<png_bytep> rowPointers;
    // libpng's row array takes non-const pointers.
    for (const uint8_t* row : rows) rowPointers.push_back(const_cast<png_bytep>(row));
    WriteGuard g;
    g.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!g.png) {
        state.result.message = translate("gs", "Failed to create PNG structure");
        return state.result;
    }
    g.info = png_create_info_struct(g.png);
    if (!g.info) {
        state.result.message = translate("gs", "Failed to initialize PNG info structure");
        return state.result;
    }
    // A nonzero return means onError jumped back; ok is still false and message (and maybe
    // sinkFailed) is set.
    if (setjmp(png_jmpbuf(g.png))) return state.result;
    png_set_write_fn(g.png, &state, onWrite, onFlush);
    if (spec.compressionLevel >= 0) png_set_compression_level(g.png, spec.compressionLevel);
    if (spec.filters >= 0) png_set_filter(g.png, PNG_FILTER_TYPE_BASE, spec.filters);
    if (spec.strategy >= 0) png_set_compression_strategy(g.png, spec.strategy);
    png_set_IHDR(g.png, g.info, spec.width, spec.height, spec.bitDepth, spec.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(g.png, g.info, palette.data(), int(palette.size()));
    if (!spec.transparency.empty())
        png_set_tRNS(g.png, g.info, const_cast<png_bytep>(spec.transparency.data()), int(spec.transparency.size()),
                     nullptr);
    if (spec.xPixelsPerMetre > 0 && spec.yPixelsPerMetre > 0)
        png_set_pHYs(g.png, g.info, spec.xPixelsPerMetre, spec.yPixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(g.png, g.info);
    png_write_image(g.png, rowPointers.data());
    png_write_end(g.png, g.info);
    // ok is set only after png_write_end returns without an error jump.
    state.result.ok = true;
    return state.result;
}

size_t countColours(std::span<const uint8_t> pixels, size_t channels, size_t limit) {
    // Keys hold at most four bytes, so other channel counts give 0.
    if (channels == 0 || channels > 4) return 0;
    // Open addressing in a table at most a quarter full, so a probe ends quickly.
    size_t bits = 4;
    while ((size_t(1) << bits) < (limit + 1) * 4) ++bits;
    // The slot count is the smallest power of two of at least 16 and at least 4 × (limit + 1); for
    // example, limit 255 gives 1024 slots.
    const size_t slots = size_t(1) << bits;
    std::vector<uint32_t> keys(slots);
    std::vector<uint8_t> used(slots);
    // A trailing partial pixel is ignored.
    const size_t count = pixels.size() / channels;
    size_t colours = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels.data() + i * channels;
        uint32_t key = 0;
        for (size_t c = 0; c < channels; ++c) key |= uint32_t(p[c]) << (8 * c);
        // Multiplicative hash: the top `bits` bits of the product pick the starting slot.
        size_t slot = size_t((key * 2654435761u) >> (32 - bits));
        while (used[slot] && keys[slot] != key) slot = (slot + 1) & (slots - 1);
        if (used[slot]) continue;
        // Stops at limit + 1 before inserting, so the table never holds more than limit keys and
        // stays at most a quarter full.
        if (++colours > limit) return colours;
        used[slot] = true;
        keys[slot] = key;
    }
    return colours;
}

}  // namespace gs
