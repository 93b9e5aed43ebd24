// PNG through libpng 1.6. Palette and grey images of up to 8 bits stay indexed (2-bit data is
// widened to 4 bits), 16-bit samples are cut to 8, colour images become 24-bit blue-green-red
// with an alpha plane when the file has alpha or a tRNS colour.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "base/checked.h"
#include "base/user_text.h"
#include "gdi/png_io.h"
#include "image/codec_util.h"
#include "image/library_codecs.h"

namespace gs {

namespace {

struct PngIo {
    CxFile* file = nullptr;
};

[[noreturn]] void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarning(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep data, size_t length) {
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (io->file->Read(data, 1, length) != length) png_error(png, "Read Error");
}

struct ReadGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadGuard() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Everything the decoder allocates lives outside the setjmp frame, so a longjmp leaks nothing.
struct DecodeState {
    ImageData out;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

// The picture as libpng will hand it over once the transformations are set.
struct RowLayout {
    png_uint_32 width = 0, height = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    bool indexed = false;  // palette or grey of up to 8 bits: one index per byte
    bool hasTrns = false;
    int channels = 0;      // bytes per pixel handed over
    int bpp() const { return !indexed ? 24 : depth == 1 ? 1 : depth <= 4 ? 4 : 8; }
};

// Reads the header and asks libpng for indices, or for blue-green-red with alpha when the file
// has any; false for a size we refuse.
bool setUpTransformations(png_structp png, png_infop info, RowLayout& l) {
    png_read_info(png, info);
    png_get_IHDR(png, info, &l.width, &l.height, &l.depth, &l.colourType, &l.interlace, nullptr, nullptr);
    if (!pictureSizeAllowed(l.width, l.height)) return false;
    png_set_strip_16(png);
    l.hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    l.indexed = l.colourType == PNG_COLOR_TYPE_PALETTE || l.colourType == PNG_COLOR_TYPE_GRAY;
    if (l.indexed) {
        if (l.depth < 8) png_set_packing(png);  // one index per byte
        l.channels = 1;
    } else {
        if (l.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        if (l.hasTrns) png_set_tRNS_to_alpha(png);
        png_set_bgr(png);
        l.channels = (l.colourType & PNG_COLOR_MASK_ALPHA) || l.hasTrns ? 4 : 3;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t(l.width) * size_t(l.channels);
}

// Every row, every interlace pass, into st.rows (top row first).
bool readRows(png_structp png, const RowLayout& l, DecodeState& st, const bool* escape, int64_t streamBytes,
              std::string& error) {
    // Deflate packs at most about 1032 bytes of pixels into one byte of file.
    const uint64_t total = uint64_t(l.width) * uint64_t(l.height) * uint64_t(l.channels);
    if (!decodeSizePlausible(total, streamBytes, 1100)) {
        error = translate("gs", "Read Error");
        return false;
    }
    st.pixels.resize(size_t(total));
    st.rows.resize(l.height);
    for (png_uint_32 y = 0; y < l.height; ++y)
        st.rows[y] = st.pixels.data() + size_t(y) * size_t(l.width) * size_t(l.channels);
    const int passes = l.interlace != PNG_INTERLACE_NONE ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < l.height; ++y) {
            if (escape && *escape) {
                error = translate("gs", "Cancelled");
                return false;
            }
            png_read_row(png, st.rows[y], nullptr);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// The file's palette, or grey levels spread over 0..255.
void fillPalette(png_structp png, png_infop info, const RowLayout& l, ImageData& out) {
    if (l.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp pal = nullptr;
        int n = 0;
        if (png_get_PLTE(png, info, &pal, &n) && pal) {
            n = std::min<int>(n, int(out.palette.size()));
            for (int i = 0; i < n; ++i) out.palette[i] = RGBQuad{pal[i].blue, pal[i].green, pal[i].red, 0};
        }
    } else if (l.colourType == PNG_COLOR_TYPE_GRAY) {
        const int levels = 1 << std::min(l.depth, 8);
        for (int i = 0; i < levels && i < int(out.palette.size()); ++i) {
            const uint8_t v = uint8_t(i * 255 / (levels - 1));
            out.palette[i] = RGBQuad{v, v, v, 0};
        }
    }
}

// The rows into the container: bottom-up, packed to its depth, alpha into its own plane.
void storeRows(const RowLayout& l, const DecodeState& st, ImageData& out) {
    const png_uint_32 w = l.width, h = l.height;
    const int bpp = l.bpp();
    for (png_uint_32 y = 0; y < h; ++y) {
        const uint8_t* src = st.rows[y];
        uint8_t* dst = out.row(int(h - 1 - y));
        if (bpp == 24) {
            if (l.channels == 3) {
                std::memcpy(dst, src, size_t(w) * 3);
            } else {
                if (out.alpha.empty()) out.createAlpha(255);
                uint8_t* a = out.alpha.data() + size_t(h - 1 - y) * w;
                for (png_uint_32 x = 0; x < w; ++x) {
                    dst[3 * x] = src[4 * x];
                    dst[3 * x + 1] = src[4 * x + 1];
                    dst[3 * x + 2] = src[4 * x + 2];
                    a[x] = src[4 * x + 3];
                }
            }
        } else if (bpp == 8) {
            std::memcpy(dst, src, w);
        } else if (bpp == 4) {
            for (png_uint_32 x = 0; x < w; ++x)
                dst[x >> 1] = uint8_t(dst[x >> 1] | ((src[x] & 15) << ((x & 1) ? 0 : 4)));
        } else {
            for (png_uint_32 x = 0; x < w; ++x)
                if (src[x] & 1) dst[x >> 3] = uint8_t(dst[x >> 3] | (0x80 >> (x & 7)));
        }
    }
}

// tRNS of an indexed picture: one fully transparent entry (or a grey value) becomes the
// transparent colour index; anything finer becomes an alpha plane.
void applyIndexedTransparency(png_structp png, png_infop info, const RowLayout& l, const DecodeState& st,
                              ImageData& out) {
    if (!l.indexed || !l.hasTrns) return;
    png_bytep trans = nullptr;
    int numTrans = 0;
    png_color_16p transColour = nullptr;
    png_get_tRNS(png, info, &trans, &numTrans, &transColour);
    if (l.colourType == PNG_COLOR_TYPE_GRAY && transColour) {
        const int index = transColour->gray >> (l.depth > 8 ? 8 : 0);
        if (index < int(out.palette.size())) {
            out.transIndex = index;
            out.transColor = out.palette[index];
        }
        return;
    }
    if (!trans || numTrans <= 0) return;
    numTrans = std::min<int>(numTrans, int(out.palette.size()));
    int zeroIndex = -1, zeros = 0;
    bool partial = false;
    for (int i = 0; i < numTrans; ++i) {
        if (trans[i] == 0) {
            ++zeros;
            if (zeroIndex < 0) zeroIndex = i;
        } else if (trans[i] != 255) {
            partial = true;
        }
    }
    if (zeros == 1 && !partial) {
        out.transIndex = zeroIndex;
        out.transColor = out.palette[zeroIndex];
    } else if (zeros > 0 || partial) {
        out.createAlpha(255);
        const png_uint_32 w = l.width, h = l.height;
        for (int y = 0; y < int(h); ++y) {
            const uint8_t* src = st.rows[h - 1 - png_uint_32(y)];
            uint8_t* a = out.alpha.data() + size_t(y) * w;
            for (png_uint_32 x = 0; x < w; ++x)
                if (src[x] < numTrans) a[x] = trans[src[x]];
        }
    }
}

bool decodeInto(png_structp png, png_infop info, DecodeState& st, int frame, const bool* escape, int64_t streamBytes,
                std::string& error) {
    RowLayout layout;
    if (!setUpTransformations(png, info, layout)) {
        error = translate("gs", "Read Error");
        return false;
    }
    if (!readRows(png, layout, st, escape, streamBytes, error)) return false;
    ImageData& out = st.out;
    if (!out.create(int(layout.width), int(layout.height), layout.bpp())) {
        error = translate("gs", "Read Error");
        return false;
    }
    out.frame = frame;
    out.numFrames = 1;
    fillPalette(png, info, layout, out);
    storeRows(layout, st, out);
    applyIndexedTransparency(png, info, layout, st, out);
    png_uint_32 xr = 0, yr = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &xr, &yr, &unit) && unit == PNG_RESOLUTION_METER) {
        out.xDpi = dpiFromPpm(int32_t(std::min<png_uint_32>(xr, 0x7FFFFFFF)));
        out.yDpi = dpiFromPpm(int32_t(std::min<png_uint_32>(yr, 0x7FFFFFFF)));
    }
    return true;
}

// Every chunk length must fit in what the stream holds: libpng allocates what some chunks' length
// fields claim before it finds the data missing. Reads the stream ahead and puts it back.
bool chunkLengthsFit(CxFile& in, int64_t streamBytes) {
    if (streamBytes < 8) return true;  // too short to be a PNG; libpng says so itself
    const int32_t start = in.Tell();
    std::vector<uint8_t> bytes(static_cast<size_t>(streamBytes));
    const size_t got = in.Read(bytes.data(), 1, bytes.size());
    in.Seek(start, 0);
    bytes.resize(got);
    return scanPngChunks(bytes).fits;
}

}  // namespace

bool DecodePng(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    if (!chunkLengthsFit(in, streamRemaining(in))) {
        error = translate("gs", "Read Error");
        return false;
    }
    PngIo io{&in};
    ReadGuard g;
    g.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!g.png) {
        error = translate("gs", "Failed to create PNG structure");
        return false;
    }
    g.info = png_create_info_struct(g.png);
    if (!g.info) {
        error = translate("gs", "Failed to initialize PNG info structure");
        return false;
    }
    const int64_t streamBytes = streamRemaining(in);
    png_set_user_limits(g.png, 32768, 32768);
    // A chunk's length comes from the file: never let one (or a decompressed text or profile
    // chunk) ask for more than the file could justify.
    png_set_chunk_malloc_max(g.png, png_alloc_size_t(pngChunkAllocationLimit(streamBytes)));
    png_set_chunk_cache_max(g.png, 1000);
    png_set_read_fn(g.png, &io, readData);
    DecodeState st;
    if (setjmp(png_jmpbuf(g.png))) {
        error = translate("gs", "Read Error");
        return false;
    }
    if (!decodeInto(g.png, g.info, st, image.frame, escape, streamBytes, error)) return false;
    st.out.quality = image.quality;
    image = std::move(st.out);
    return true;
}

namespace {

// Whether true-colour rows look photographic: few bytes repeat the one to their left or above.
// Deflate's matching pays on drawn pictures (flat areas, repeated edges and shapes); on
// photographic ones it finds little and costs most of the time: after the Paeth filter, Huffman
// coding alone gives smaller files (6 % on icon images of 128 to 256 pixels) than run-length or
// level-5 matching, in a third of the time of the latter. Measured on icon images of 16 to 256
// pixels: drawn ones repeat 50 to 95 % of their bytes, photographic ones 10 to 40 %.
constexpr size_t kLargeIconPixels = 128 * 128;
constexpr size_t kIconMaxPixels = 256 * 256;
bool photographic(const std::vector<uint8_t>& pixels, size_t stride, size_t channels) {
    const size_t rows = stride ? pixels.size() / stride : 0;
    if (rows < 2 || stride <= channels) return false;
    size_t left = 0, above = 0;
    for (size_t y = 1; y < rows; ++y) {
        const uint8_t* row = pixels.data() + y * stride;
        const uint8_t* up = row - stride;
        for (size_t i = channels; i < stride; ++i) {
            left += row[i] == row[i - channels];
            above += row[i] == up[i];
        }
    }
    const size_t total = (rows - 1) * (stride - channels);
    return left * 100 < total * 42 && above * 100 < total * 42;
}

// Whether a true-colour picture holds at most 256 colours, each used twice on average: a
// picture that came from a palette (an old icon's 16- or 256-colour image, a flat drawing). The
// row filters turn its repeated colours into differences that repeat far less, so it deflates
// best unfiltered: measured on such icon images of 16 to 48 pixels, 35 % smaller files than
// with the adaptive filters, in less time.
bool fewColours(const std::vector<uint8_t>& pixels, size_t channels) {
    const size_t count = pixels.size() / channels;
    if (count < 4) return false;
    const size_t colours = countColours(pixels, channels, 256);
    return colours <= 256 && colours * 2 <= count;
}

// The rows and the palette as they go to the writer.
struct EncodeState {
    PngWriteSpec spec;
    std::vector<uint8_t> pixels;
    std::vector<const uint8_t*> rows;
};

EncodeState prepare(const ImageData& image) {
    EncodeState st;
    const int w = image.width, h = image.height;
    st.spec.width = uint32_t(w);
    st.spec.height = uint32_t(h);
    if (image.xDpi > 0 && image.yDpi > 0) {
        st.spec.xPixelsPerMetre = uint32_t(ppmFromDpi(image.xDpi));
        st.spec.yPixelsPerMetre = uint32_t(ppmFromDpi(image.yDpi));
    }
    const bool indexed = image.bpp <= 8 && image.alpha.empty();
    if (indexed) {
        st.spec.colourType = PNG_COLOR_TYPE_PALETTE;
        st.spec.bitDepth = image.bpp;
        std::vector<uint8_t> remap(image.palette.size());
        for (size_t i = 0; i < remap.size(); ++i) remap[i] = uint8_t(i);
        std::vector<RGBQuad> pal = image.palette;
        if (image.transIndex > 0 && size_t(image.transIndex) < pal.size()) {
            // The transparent entry goes first so one tRNS byte describes it.
            std::swap(pal[0], pal[size_t(image.transIndex)]);
            std::swap(remap[0], remap[size_t(image.transIndex)]);
        }
        for (const RGBQuad& q : pal) st.spec.palette.push_back(PngPaletteEntry{q.red, q.green, q.blue});
        if (image.alphaPalette) {
            for (const RGBQuad& q : pal) st.spec.transparency.push_back(q.reserved);
        } else if (image.transIndex >= 0 && size_t(image.transIndex) < pal.size()) {
            st.spec.transparency.push_back(0);
        }
        const size_t stride = image.stride();
        st.pixels.resize(stride * size_t(h));
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = image.row(h - 1 - y);
            uint8_t* dst = st.pixels.data() + size_t(y) * stride;
            if (image.transIndex > 0 && size_t(image.transIndex) < pal.size()) {
                std::memset(dst, 0, stride);
                for (int x = 0; x < w; ++x) {
                    int v;
                    if (image.bpp == 8) v = src[x];
                    else if (image.bpp == 4) v = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
                    else v = (src[x >> 3] >> (7 - (x & 7))) & 1;
                    v = remap[size_t(v)];
                    if (image.bpp == 8) dst[x] = uint8_t(v);
                    else if (image.bpp == 4) dst[x >> 1] = uint8_t(dst[x >> 1] | (v << ((x & 1) ? 0 : 4)));
                    else if (v) dst[x >> 3] = uint8_t(dst[x >> 3] | (0x80 >> (x & 7)));
                }
            } else {
                std::memcpy(dst, src, stride);
            }
        }
        for (int y = 0; y < h; ++y) st.rows.push_back(st.pixels.data() + size_t(y) * stride);
        return st;
    }
    // A transparent colour on a true-colour image becomes alpha 0 for that colour only.
    const bool transColour = image.alpha.empty() && image.bpp == 24 && image.transIndex >= 0;
    const bool withAlpha = !image.alpha.empty() || transColour;
    st.spec.colourType = withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const int channels = withAlpha ? 4 : 3;
    const size_t stride = size_t(w) * size_t(channels);
    st.pixels.resize(stride * size_t(h));
    for (int y = 0; y < h; ++y) {
        const int memRow = h - 1 - y;
        uint8_t* dst = st.pixels.data() + size_t(y) * stride;
        const uint8_t* a = image.alpha.empty() ? nullptr : image.alpha.data() + size_t(memRow) * size_t(w);
        const uint8_t* bgr = image.bpp == 24 ? image.row(memRow) : nullptr;
        for (int x = 0; x < w; ++x) {
            const RGBQuad c = bgr ? RGBQuad{bgr[3 * x], bgr[3 * x + 1], bgr[3 * x + 2], 0} : pixelColour(image, x, memRow);
            uint8_t* p = dst + size_t(x) * size_t(channels);
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
            if (!withAlpha) continue;
            if (a) {
                p[3] = uint8_t(unsigned(a[x]) * image.alphaMax / 255);
            } else {
                p[3] = (c.red == image.transColor.red && c.green == image.transColor.green &&
                        c.blue == image.transColor.blue) ? 0 : 255;
            }
        }
    }
    for (int y = 0; y < h; ++y) st.rows.push_back(st.pixels.data() + size_t(y) * stride);
    // Only at icon sizes, where it was measured: larger pictures keep libpng's defaults (on large
    // photographs long matches pay again, 5 % smaller files).
    // - One filter for the whole picture, not libpng's row-by-row choice, which takes a third of
    //   the time of writing a drawn icon image and gives no smaller files here.
    // - Drawn pictures are deflated at level 2, zlib's fast matching: half the time of level 5,
    //   for files 5 to 10 % larger.
    // On a set of 233 icon images (old 16- and 256-colour ones, drawn and photographic ones of 16
    // to 256 pixels), these give files 5 % smaller than libpng's defaults in a sixth of the time.
    const size_t pixelCount = size_t(w) * size_t(h);
    if (pixelCount <= kIconMaxPixels) {
        st.spec.strategy = Z_DEFAULT_STRATEGY;
        st.spec.compressionLevel = 2;
        if (fewColours(st.pixels, size_t(channels))) {
            st.spec.filters = PNG_FILTER_NONE;
        } else if (photographic(st.pixels, stride, size_t(channels))) {
            st.spec.strategy = Z_HUFFMAN_ONLY;
            st.spec.filters = PNG_FILTER_PAETH;
        } else {
            // Drawn pictures: small ones repeat best after the Paeth filter; the smooth edges and
            // gradients of large ones repeat best from the row above.
            st.spec.filters = pixelCount >= kLargeIconPixels ? PNG_FILTER_UP : PNG_FILTER_PAETH;
        }
    }
    return st;
}

}  // namespace

bool EncodePng(CxFile& out, const ImageData& image, std::string& error) {
    if (!image.valid()) {
        error = translate("gs", "Error saving PNG file");
        return false;
    }
    const EncodeState st = prepare(image);
    const PngWriteResult written = writePng(
        st.spec, st.rows,
        [&out](std::span<const uint8_t> bytes) { return out.Write(bytes.data(), 1, bytes.size()) == bytes.size(); },
        [&out] { return out.Flush(); });
    if (!written.ok) {
        // A failed write or flush names itself; anything else is a failed save.
        error = written.sinkFailed ? written.message : "Error saving PNG file";
        return false;
    }
    return true;
}

}  // namespace gs
