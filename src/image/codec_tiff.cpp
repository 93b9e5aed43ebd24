// TIFF through libtiff: any page of a file is read (bilevel, grey and palette pages of 1, 4 or 8
// bits keep their indices, everything else goes through libtiff's RGBA reader), and one or
// several pages are written, each named "Page %d".
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/checked.h"
#include "base/user_text.h"
#include "image/codec_util.h"
#include "image/library_codecs.h"

namespace gs {

namespace {

// Client handle given to libtiff. start is the CxFile position at open time; every offset libtiff
// sees is relative to it, so a TIFF that begins partway into a stream reads as if it began at
// zero.
struct TiffStream {
    CxFile* file;
    int64_t start;
};

// Returns the byte count the CxFile delivered; a non-positive request returns 0 without touching
// the file.
tmsize_t readProc(thandle_t h, void* buf, tmsize_t size) {
    auto* s = static_cast<TiffStream*>(h);
    return size <= 0 ? 0 : tmsize_t(s->file->Read(buf, 1, size_t(size)));
}

tmsize_t writeProc(thandle_t h, void* buf, tmsize_t size) {
    auto* s = static_cast<TiffStream*>(h);
    return size <= 0 ? 0 : tmsize_t(s->file->Write(buf, 1, size_t(size)));
}

// Turns libtiff's relative offsets into absolute CxFile positions and reports back the offset
// relative to start. For example, with start 100 a SEEK_SET to 8 seeks to 108 and returns 8.
// Targets must fit 0..0x7FFFFFFF because they pass through int32_t; otherwise, or on an unknown
// whence, it returns -1.
toff_t seekProc(thandle_t h, toff_t off, int whence) {
    auto* s = static_cast<TiffStream*>(h);
    int64_t target;
    switch (whence) {
    case SEEK_SET: target = s->start + int64_t(off); break;
    case SEEK_CUR: target = int64_t(s->file->Tell()) + int64_t(off); break;
    case SEEK_END: target = int64_t(s->file->Size()) + int64_t(off); break;
    default: return toff_t(-1);
    }
    if (off > toff_t(0x7FFFFFFF) || target < 0 || target > 0x7FFFFFFF || !s->file->Seek(int32_t(target), 0))
        return toff_t(-1);
    return toff_t(target - s->start);
}

// Closing the TIFF does nothing to the CxFile, which stays open for the caller.
int closeProc(thandle_t) { return 0; }

// Size as seen from start, or 0 when start is at or past the end.
toff_t sizeProc(thandle_t h) {
    auto* s = static_cast<TiffStream*>(h);
    const int64_t size = s->file->Size();
    return size > s->start ? toff_t(size - s->start) : 0;
}

// Mapping is refused, so libtiff reads everything through readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}

// Swallows libtiff's errors and warnings; failures surface only through return values and the fail
// texts.
int quietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Opens with silent handlers and a 256 MiB cap (256 << 20) on any single allocation libtiff makes.
TIFF* openTiff(TiffStream& s, const char* mode) {
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(opts, quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, quietHandler, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts, tmsize_t(256) << 20);
    TIFF* tif = TIFFClientOpenExt("stream", mode, &s, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc,
                                  unmapProc, opts);
    TIFFOpenOptionsFree(opts);
    return tif;
}

// Closes the TIFF at scope exit; set tif to nullptr to take over closing by hand.
struct TiffCloser {
    TIFF* tif;
    ~TiffCloser() {
        if (tif) TIFFClose(tif);
    }
};

// Stores the translated message and returns false, so callers can write return fail(...).
bool fail(std::string& error, const char* text) {
    error = userText(text);
    return false;
}

void readResolution(TIFF* tif, ImageData& out) {
    float xr = 0, yr = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    const double scale = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xr) && xr > 0 && xr < 1e6) out.xDpi = int(xr * scale + 0.5);
    if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yr) && yr > 0 && yr < 1e6) out.yDpi = int(yr * scale + 0.5);
}

// Precondition: out was created with bpp equal to bits per sample, and its palette size gives the
// number of colour entries used. MINISWHITE reverses the grey ramp so that index 0 is white.
bool readIndexed(TIFF* tif, ImageData& out, uint16_t photometric, const bool* escape, std::string& error) {
    const int bits = out.bpp;
    const size_t n = out.palette.size();
    if (photometric == PHOTOMETRIC_PALETTE) {
        uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b)
            return fail(error, GS_TEXT("gs", "Unable to allocate TIFF palette"));
        // Some writers store 8-bit values in the 16-bit map.
        bool eightBit = true;
        // The map is taken as 8-bit only if every entry is at most 255; otherwise each entry's
        // high byte is kept (0xFFFF >> 8 = 255).
        for (size_t i = 0; i < n; ++i)
            if (r[i] > 255 || g[i] > 255 || b[i] > 255) eightBit = false;
        const int shift = eightBit ? 0 : 8;
        for (size_t i = 0; i < n; ++i)
            out.palette[i] = RGBQuad{uint8_t(b[i] >> shift), uint8_t(g[i] >> shift), uint8_t(r[i] >> shift), 0};
    } else {
        fillGreyPalette(out);
        if (photometric == PHOTOMETRIC_MINISWHITE) std::reverse(out.palette.begin(), out.palette.end());
    }
    const tmsize_t lineSize = TIFFScanlineSize(tif);
    // A scanline must be exactly the packed row length; for example, width 10 at 4 bits needs (40
    // + 7) / 8 = 5 bytes.
    if (lineSize <= 0 || uint64_t(lineSize) != (uint64_t(out.width) * uint64_t(bits) + 7) / 8)
        return fail(error, GS_TEXT("gs", "Corrupted TIFF file!"));
    std::vector<uint8_t> line(static_cast<size_t>(lineSize));
    for (int y = 0; y < out.height; ++y) {
        if (escape && *escape) return fail(error, GS_TEXT("gs", "Cancelled"));
        if (TIFFReadScanline(tif, line.data(), uint32_t(y), 0) < 0)
            return fail(error, GS_TEXT("gs", "Corrupted TIFF file!"));
        // TIFF row 0 is the top and the image keeps rows bottom-up, so TIFF row y goes to memory
        // row height - 1 - y.
        std::memcpy(out.row(out.height - 1 - y), line.data(), line.size());
    }
    return true;
}

// 8-bit RGB or RGBA strips, read as they stand: libtiff's RGBA reader would premultiply
// unassociated alpha and lose the colour of transparent pixels.
bool readRgbDirect(TIFF* tif, ImageData& out, int spp, bool associated, const bool* escape, std::string& error) {
    // An 8-bit contiguous line must hold exactly spp bytes per pixel.
    const tmsize_t lineSize = TIFFScanlineSize(tif);
    const size_t w = size_t(out.width);
    if (lineSize <= 0 || uint64_t(lineSize) != uint64_t(w) * uint64_t(spp))
        return fail(error, GS_TEXT("gs", "Corrupted TIFF file!"));
    std::vector<uint8_t> line(static_cast<size_t>(lineSize));
    if (spp == 4) out.createAlpha(255);
    for (int y = 0; y < out.height; ++y) {
        if (escape && *escape) return fail(error, GS_TEXT("gs", "Cancelled"));
        if (TIFFReadScanline(tif, line.data(), uint32_t(y), 0) < 0)
            return fail(error, GS_TEXT("gs", "Corrupted TIFF file!"));
        const int memRow = out.height - 1 - y;
        uint8_t* dst = out.row(memRow);
        // The alpha plane has one byte per pixel, width bytes per row, in the same bottom-up order
        // as the pixels.
        uint8_t* a = spp == 4 ? out.alpha.data() + size_t(memRow) * w : nullptr;
        for (size_t x = 0; x < w; ++x) {
            const uint8_t* p = line.data() + x * size_t(spp);
            uint8_t r = p[0], g = p[1], b = p[2];
            if (a) {
                a[x] = p[3];
                // Divides associated alpha out, with rounding. For example, r = 64 and a = 128
                // gives (16320 + 64) / 128 = 128. Alpha 0 is skipped to avoid dividing by zero,
                // and min clamps colours that exceed their alpha.
                if (associated && p[3] != 0 && p[3] != 255) {
                    r = uint8_t(std::min(255u, (unsigned(r) * 255 + p[3] / 2) / p[3]));
                    g = uint8_t(std::min(255u, (unsigned(g) * 255 + p[3] / 2) / p[3]));
                    b = uint8_t(std::min(255u, (unsigned(b) * 255 + p[3] / 2) / p[3]));
                }
            }
            // Pixels are stored blue, green, red.
            dst[3 * x] = b;
            dst[3 * x + 1] = g;
            dst[3 * x + 2] = r;
        }
    }
    return true;
}

// Fallback for every layout libtiff's RGBA interface accepts: the whole page is decoded at once
// into a w × h raster of packed 32-bit pixels.
bool readRgba(TIFF* tif, ImageData& out, std::string& error) {
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tif, message)) return fail(error, GS_TEXT("gs", "Corrupted TIFF file!"));
    const size_t w = size_t(out.width), h = size_t(out.height);
    std::vector<uint32_t> raster;
    // An allocation failure of the raster is caught and reported rather than propagated.
    try {
        raster.resize(w * h);
    } catch (...) {
        return fail(error, GS_TEXT("gs", "No space for raster buffer"));
    }
    // ORIENTATION_BOTLEFT puts the bottom row first, which matches out.row(0), so no flip is
    // needed.
    if (!TIFFReadRGBAImageOriented(tif, uint32_t(w), uint32_t(h), raster.data(), ORIENTATION_BOTLEFT, 0))
        return fail(error, GS_TEXT("gs", "Corrupted TIFF file!"));
    // An alpha plane is created only when at least one pixel is not fully opaque.
    bool anyAlpha = false;
    for (uint32_t px : raster)
        if (TIFFGetA(px) != 255) {
            anyAlpha = true;
            break;
        }
    if (anyAlpha) out.createAlpha(255);
    // libtiff hands every picture with alpha over premultiplied (it multiplies unassociated alpha
    // in); the alpha plane holds straight colours, so divide it out again.
    auto straight = [](uint32_t c, uint32_t a) {
        // For example, c = 64 and a = 128 gives 128; a = 0 and a = 255 pass the colour through
        // unchanged.
        return a == 0 || a == 255 ? uint8_t(c) : uint8_t(std::min(255u, (c * 255 + a / 2) / a));
    };
    for (size_t y = 0; y < h; ++y) {
        uint8_t* dst = out.row(int(y));
        const uint32_t* src = raster.data() + y * w;
        for (size_t x = 0; x < w; ++x) {
            const uint32_t a = TIFFGetA(src[x]);
            dst[3 * x] = straight(TIFFGetB(src[x]), a);
            dst[3 * x + 1] = straight(TIFFGetG(src[x]), a);
            dst[3 * x + 2] = straight(TIFFGetR(src[x]), a);
            if (anyAlpha) out.alpha[y * w + x] = uint8_t(a);
        }
    }
    return true;
}

}  // namespace

// Decodes page image.frame (0-based). On success, image is replaced but keeps its frame, numFrames
// and quality. numFrames is set to the page count even when the call fails later.
bool DecodeTiff(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    // The position on entry becomes libtiff's offset 0.
    TiffStream s{&in, in.Tell()};
    // Measured before opening, because libtiff's reads move the position.
    const int64_t streamBytes = streamRemaining(in);
    // "m" stops libtiff from memory-mapping the file.
    TiffCloser tc{openTiff(s, "rm")};
    if (!tc.tif) return fail(error, GS_TEXT("gs", "Error encountered while opening TIFF file"));
    const tdir_t pages = TIFFNumberOfDirectories(tc.tif);
    image.numFrames = int(pages);
    // Negative frames and frames at or past the page count are rejected.
    if (image.frame < 0 || tdir_t(image.frame) >= pages || !TIFFSetDirectory(tc.tif, tdir_t(image.frame)))
        return fail(error, GS_TEXT("gs", "Error: page not present in TIFF file"));
    uint32_t w = 0, h = 0;
    uint16_t bps = 1, spp = 1, photometric = PHOTOMETRIC_MINISBLACK, orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(tc.tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tc.tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tc.tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(tc.tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tc.tif, TIFFTAG_ORIENTATION, &orientation);
    // A page without a photometric tag is read as MINISWHITE, so index 0 shows white.
    if (!TIFFGetField(tc.tif, TIFFTAG_PHOTOMETRIC, &photometric)) photometric = PHOTOMETRIC_MINISWHITE;
    // The index-keeping path takes one sample of 1, 4 or 8 bits, stored in strips, top-left
    // oriented and grey or palette; anything else becomes 24-bit.
    const bool indexed = spp == 1 && (bps == 1 || bps == 4 || bps == 8) && !TIFFIsTiled(tc.tif) &&
                         orientation == ORIENTATION_TOPLEFT &&
                         (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE ||
                          photometric == PHOTOMETRIC_PALETTE);
    uint16_t planar = PLANARCONFIG_CONTIG, extraCount = 0;
    uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tc.tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetField(tc.tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    // The direct path takes 8-bit contiguous RGB strips with top-left orientation: 3 samples, or 4
    // with exactly one extra sample.
    const bool rgbDirect = (spp == 3 || (spp == 4 && extraCount == 1 && extra)) && bps == 8 &&
                           photometric == PHOTOMETRIC_RGB && planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(tc.tif) &&
                           orientation == ORIENTATION_TOPLEFT;
    // extra[0] is read only when rgbDirect holds with spp 4, which guarantees extra is non-null.
    const bool associated = rgbDirect && spp == 4 && extra[0] == EXTRASAMPLE_ASSOCALPHA;
    const int bpp = indexed ? bps : 24;
    // Deflate and LZW pack at most about a thousand pixel bytes into one byte of file.
    const uint64_t rasterBytes = uint64_t(w) * uint64_t(h) * (indexed ? 1 : 4);
    if (!pictureSizeAllowed(w, h) || !decodeSizePlausible(rasterBytes, streamBytes, 1100))
        return fail(error, GS_TEXT("gs", "No space for raster buffer"));
    ImageData out;
    if (!out.create(int(w), int(h), bpp)) return fail(error, GS_TEXT("gs", "No space for raster buffer"));
    readResolution(tc.tif, out);
    if (escape && *escape) return fail(error, GS_TEXT("gs", "Cancelled"));
    // Exactly one reader runs, chosen in the order indexed, direct RGB, then the RGBA fallback.
    const bool read = indexed     ? readIndexed(tc.tif, out, photometric, escape, error)
                      : rgbDirect ? readRgbDirect(tc.tif, out, spp, associated, escape, error)
                                  : readRgba(tc.tif, out, error);
    if (!read) return false;
    // The caller's frame fields are copied before the move replaces image.
    out.frame = image.frame;
    out.numFrames = image.numFrames;
    out.quality = image.quality;
    image = std::move(out);
    return true;
}

namespace {

// Fills the current directory with one image and then closes it. page is 0-based; page tags are
// added only when pageCount > 1.
bool writePage(TIFF* tif, const ImageData& image, int page, int pageCount, std::string& error) {
    const int w = image.width, h = image.height;
    // Alpha is written only for 24-bit images.
    const bool alpha = !image.alpha.empty() && image.bpp == 24;
    const int spp = image.bpp <= 8 ? 1 : alpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(image.bpp <= 8 ? image.bpp : 8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(spp));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(image.xDpi));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(image.yDpi));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    char name[32];
    // Page 0 is named "Page 1".
    std::snprintf(name, sizeof name, "Page %d", page + 1);
    TIFFSetField(tif, TIFFTAG_PAGENAME, name);
    if (pageCount > 1) {
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // PAGENUMBER holds the 0-based page and the total count.
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(pageCount));
    }
    std::vector<uint16_t> r, g, b;
    if (image.bpp <= 8) {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        // The colour map always has 2^bpp entries; entries beyond the palette stay zero from
        // resize. Multiplying by 257 maps 255 onto 65535.
        const size_t n = size_t(1) << image.bpp;
        r.resize(n);
        g.resize(n);
        b.resize(n);
        for (size_t i = 0; i < n && i < image.palette.size(); ++i) {
            r[i] = uint16_t(image.palette[i].red * 257);
            g[i] = uint16_t(image.palette[i].green * 257);
            b[i] = uint16_t(image.palette[i].blue * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    } else {
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        if (alpha) {
            uint16_t extra = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
    }
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    std::vector<uint8_t> line(image.bpp <= 8 ? image.stride() : size_t(w) * size_t(spp));
    for (int y = 0; y < h; ++y) {
        // Memory rows are bottom-up, while TIFF row 0 is the top.
        const int memRow = h - 1 - y;
        const uint8_t* src = image.row(memRow);
        if (image.bpp <= 8) {
            std::memcpy(line.data(), src, line.size());
        } else {
            const uint8_t* a = alpha ? image.alpha.data() + size_t(memRow) * size_t(w) : nullptr;
            for (int x = 0; x < w; ++x) {
                uint8_t* p = line.data() + size_t(x) * size_t(spp);
                // Reorders stored blue, green, red into TIFF red, green, blue, then appends alpha
                // when present.
                p[0] = src[3 * x + 2];
                p[1] = src[3 * x + 1];
                p[2] = src[3 * x];
                if (a) p[3] = a[x];
            }
        }
        if (TIFFWriteScanline(tif, line.data(), uint32_t(y), 0) < 0)
            return fail(error, GS_TEXT("gs", "Error saving TIFF file"));
    }
    // Ends this page so the next writePage starts a new directory.
    if (!TIFFWriteDirectory(tif)) return fail(error, GS_TEXT("gs", "Error saving TIFF directory"));
    return true;
}

}  // namespace

// Every page is checked before anything is written; the error text depends on whether more than
// one page was given.
bool EncodeTiffPages(CxFile& out, std::span<const ImageData* const> pages, std::string& error) {
    if (pages.empty()) return fail(error, GS_TEXT("gs", "multipage TIFF, no images!"));
    for (const ImageData* p : pages)
        if (!p || !p->valid())
            return fail(
                error, pages.size() > 1 ? GS_TEXT("gs", "Bad image pointer") : GS_TEXT("gs", "Error saving TIFF file"));
    // libtiff may read back what it wrote, which a write-only file cannot do: build the file in
    // memory and copy it out.
    CxMemFile mem;
    mem.Open();
    {
        // The memory file starts at 0, so libtiff offsets equal buffer offsets.
        TiffStream s{&mem, 0};
        TiffCloser tc{openTiff(s, "w")};
        if (!tc.tif) return fail(error, GS_TEXT("gs", "initialization fail"));
        // Stops at the first failing page; TiffCloser closes the handle on that return.
        for (size_t i = 0; i < pages.size(); ++i)
            if (!writePage(tc.tif, *pages[i], int(i), int(pages.size()), error)) return false;
        // Closing before reading mem lets libtiff finish writing the file. Setting tif to nullptr
        // keeps the destructor from closing it a second time.
        TIFFClose(tc.tif);
        tc.tif = nullptr;
    }
    const size_t size = size_t(mem.Size());
    // The finished file is written in one call; a short write counts as failure. The buffer is
    // released with std::free whether or not the write succeeds.
    uint8_t* data = mem.GetBuffer();
    const bool ok = out.Write(data, 1, size) == size;
    std::free(data);
    if (!ok) return fail(error, GS_TEXT("gs", "Error saving TIFF file"));
    return true;
}

// A single image becomes a one-page file, without page tags.
bool EncodeTiff(CxFile& out, const ImageData& image, std::string& error) {
    const ImageData* one = &image;
    return EncodeTiffPages(out, std::span<const ImageData* const>(&one, 1), error);
}

}  // namespace gs
