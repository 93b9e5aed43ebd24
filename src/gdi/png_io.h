#pragma once
// The one place that talks to libpng for writing and that checks a PNG stream's chunks before
// libpng reads it. The icon layer's PNG-compressed images and the picture codec both use it.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gs {

bool isPngSignature(std::span<const uint8_t> bytes);

// A walk over the chunks after the signature: `fits` when every chunk whose length field is
// present lies inside the bytes (libpng would otherwise allocate what a chunk's length claims
// before finding the data missing), `ended` when the walk reached IEND.
struct PngChunkScan {
    bool fits = true;
    bool ended = false;
};
PngChunkScan scanPngChunks(std::span<const uint8_t> bytes);

// The most a single chunk (or a decompressed text or profile chunk) may ask libpng to allocate
// for a stream of this many bytes: four times the stream, at least 1 MiB, at most 64 MiB.
size_t pngChunkAllocationLimit(int64_t streamBytes);

struct PngPaletteEntry {
    uint8_t red = 0, green = 0, blue = 0;
};

// What goes into the file besides the rows.
struct PngWriteSpec {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 8;
    int colourType = 2;  // PNG colour types: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    std::vector<PngPaletteEntry> palette;
    std::vector<uint8_t> transparency;  // tRNS entries of a palette image
    uint32_t xPixelsPerMetre = 0;       // pHYs, written when both are set
    uint32_t yPixelsPerMetre = 0;
    int compressionLevel = -1;  // zlib's 0..9; -1 leaves libpng's default
    int filters = -1;           // PNG_FILTER_* bits; -1 leaves libpng's choice
    int strategy = -1;          // zlib strategy; -1 leaves libpng's default
};

// Receives the encoded bytes; false stops the encoding as a write error.
using PngSink = std::function<bool(std::span<const uint8_t>)>;

struct PngWriteResult {
    bool ok = false;
    bool sinkFailed = false;  // the sink refused bytes (or the flush failed)
    std::string message;      // libpng's reason when it failed
};

// Encodes the rows (top row first, each laid out as the PngWriteSpec says) through the sink; flush
// is called when libpng flushes, when given.
PngWriteResult writePng(const PngWriteSpec& spec, std::span<const uint8_t* const> rows, const PngSink& sink,
                        const std::function<bool()>& flush = {});

// The number of distinct colours among the pixels (`channels` bytes each: grey, grey and alpha,
// RGB or RGBA), counted no further than limit + 1. Pictures of few colours deflate best with no
// row filter; the encoders choose by it.
size_t countColours(std::span<const uint8_t> pixels, size_t channels, size_t limit);

}  // namespace gs
