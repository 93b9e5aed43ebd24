// JPEG through libjpeg (6b interface of libjpeg-turbo). Errors leave through longjmp after the
// library's message is copied; warnings are ignored, so a truncated file yields what was read.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "base/checked.h"
#include "base/user_text.h"
#include "image/codec_util.h"
#include "image/library_codecs.h"

namespace gs {

namespace {

// Size of the read buffer in Source and the write buffer in Destination.
constexpr size_t kBufferSize = 4096;

// pub must stay the first member: the callbacks turn cinfo->err back into an ErrorManager by a
// plain cast.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the library's message into the buffer, then jumps back to the setjmp in DecodeJpeg or
// EncodeJpeg. There the struct is destroyed and the message is returned.
[[noreturn]] void errorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Empty, so warnings and trace messages are dropped rather than printed.
void outputMessage(j_common_ptr) {}

// Progressive files with thousands of scans take ages to decode and are never legitimate.
void progressMonitor(j_common_ptr cinfo) {
    // Applies only to decompression. Passing 500 scans aborts with jump value 2, which the setjmp
    // handler treats like any other error, returning the message written here.
    if (cinfo->is_decompressor) {
        auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
        if (d->input_scan_number > 500) {
            cinfo->err->msg_code = JERR_NOTIMPL;
            std::snprintf(reinterpret_cast<ErrorManager*>(cinfo->err)->message, JMSG_LENGTH_MAX,
                          "Too many scans in JPEG file");
            std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 2);
        }
    }
}

// pub comes first so cinfo->src can be cast back to Source. nothingRead stays true until the first
// successful refill.
struct Source {
    jpeg_source_mgr pub;
    CxFile* file;
    JOCTET buffer[kBufferSize];
    bool nothingRead;
};

void initSource(j_decompress_ptr cinfo) { reinterpret_cast<Source*>(cinfo->src)->nothingRead = true; }

// An empty stream on the first refill is an error. A later end of file only warns and feeds a
// two-byte end-of-image marker, so the decode ends with the rows already read.
boolean fillInputBuffer(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<Source*>(cinfo->src);
    size_t n = src->file->Read(src->buffer, 1, kBufferSize);
    if (n == 0) {
        if (src->nothingRead) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // A fake end-of-image marker lets the library finish with what it has.
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = n;
    src->nothingRead = false;
    return TRUE;
}

// Refills until the skip fits in the buffer. At end of file each refill yields the 2 marker bytes,
// so a skip of 10 past the end takes several refills and then lands inside the last pair.
void skipInputData(j_decompress_ptr cinfo, long count) {
    auto* src = reinterpret_cast<Source*>(cinfo->src);
    if (count <= 0) return;
    while (count > long(src->pub.bytes_in_buffer)) {
        count -= long(src->pub.bytes_in_buffer);
        fillInputBuffer(cinfo);
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

// Output counterpart of Source: pub first for the cast, then the file and a fixed buffer.
struct Destination {
    jpeg_destination_mgr pub;
    CxFile* file;
    JOCTET buffer[kBufferSize];
};

void initDestination(j_compress_ptr cinfo) {
    auto* dst = reinterpret_cast<Destination*>(cinfo->dest);
    dst->pub.next_output_byte = dst->buffer;
    dst->pub.free_in_buffer = kBufferSize;
}

// Called only when the buffer is full, so exactly kBufferSize bytes are written. A short write
// raises the library error and longjmps out.
boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    auto* dst = reinterpret_cast<Destination*>(cinfo->dest);
    if (dst->file->Write(dst->buffer, 1, kBufferSize) != kBufferSize) ERREXIT(cinfo, JERR_FILE_WRITE);
    dst->pub.next_output_byte = dst->buffer;
    dst->pub.free_in_buffer = kBufferSize;
    return TRUE;
}

// Writes whatever part of the buffer is filled, then flushes. Either failure aborts through
// errorExit.
void termDestination(j_compress_ptr cinfo) {
    auto* dst = reinterpret_cast<Destination*>(cinfo->dest);
    const size_t n = kBufferSize - dst->pub.free_in_buffer;
    if (n > 0 && dst->file->Write(dst->buffer, 1, n) != n) ERREXIT(cinfo, JERR_FILE_WRITE);
    if (!dst->file->Flush()) ERREXIT(cinfo, JERR_FILE_WRITE);
}

// The largest 1/8-step reduction that keeps both sides at least the minimum.
unsigned chooseDenominator(unsigned w, unsigned h, int minW, int minH) {
    // Without a minimum, or when even halving would drop below it, the full size is used.
    // Otherwise it tries 8, 4 and 2 with sizes rounded up. For example, 1000x800 with minimum
    // 200x150 gives 125x100 at 8, which is too small, then 250x200 at 4, which fits, so 4 is
    // chosen.
    if (minW <= 0 && minH <= 0) return 1;
    for (unsigned d : {8u, 4u, 2u}) {
        const unsigned sw = (w + d - 1) / d, sh = (h + d - 1) / d;
        if (int64_t(sw) >= minW && int64_t(sh) >= minH) return d;
    }
    return 1;
}

}  // namespace

// Every object the error path touches is created before setjmp. After a longjmp, control returns
// to the setjmp with a nonzero value.
bool DecodeJpeg(CxFile& in, ImageData& image, std::string& error, const bool* escape, DecodeHints* hints) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress{};
    Source src{};
    ImageData out;
    std::vector<uint8_t> line;
    // Measured before the library reads anything, so it is the whole compressed size used by the
    // plausibility check.
    const int64_t streamBytes = streamRemaining(in);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = outputMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        error = err.message;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = progressMonitor;
    cinfo.progress = &progress;
    // Caps the library's working memory at 512 MiB.
    cinfo.mem->max_memory_to_use = 512L << 20;
    src.file = &in;
    src.pub.init_source = initSource;
    src.pub.fill_input_buffer = fillInputBuffer;
    src.pub.skip_input_data = skipInputData;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = termSource;
    cinfo.src = &src.pub;
    // With TRUE, a stream holding only tables and no image raises an error through errorExit.
    jpeg_read_header(&cinfo, TRUE);

    const unsigned fullW = cinfo.image_width, fullH = cinfo.image_height;
    if (hints) {
        // The full size is reported before scaling, clamped to fit an int.
        hints->originalWidth = int(std::min<unsigned>(fullW, 0x7FFFFFFF));
        hints->originalHeight = int(std::min<unsigned>(fullH, 0x7FFFFFFF));
    }
    cinfo.scale_num = 1;
    cinfo.scale_denom = hints ? chooseDenominator(fullW, fullH, hints->minWidth, hints->minHeight) : 1;
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Greyscale stays one channel. CMYK and YCCK come out as four CMYK channels, converted by hand
    // below. Everything else is asked for as blue-green-red, the 24-bit memory order.
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // Applies scale_denom, so w and h below are the reduced sizes that get allocated.
    jpeg_calc_output_dimensions(&cinfo);
    const unsigned w = cinfo.output_width, h = cinfo.output_height;
    // A tiny file cannot describe a vast picture: refuse before allocating it.
    if (!pictureSizeAllowed(w, h) || !decodeSizePlausible(uint64_t(w) * h * (grey ? 1 : 3), streamBytes, 4096) ||
        !out.create(int(w), int(h), grey ? 8 : 24)) {
        jpeg_destroy_decompress(&cinfo);
        error = translate("gs", "Can't allocate memory");
        return false;
    }
    if (grey) fillGreyPalette(out);
    // Unit 1 is dots per inch and unit 2 is dots per centimetre, converted by 2.54 and rounded.
    // For example, 118 per cm gives 300 dpi. Any other unit leaves the defaults.
    if (cinfo.density_unit == 1) {
        out.xDpi = cinfo.X_density;
        out.yDpi = cinfo.Y_density;
    } else if (cinfo.density_unit == 2) {
        out.xDpi = int(cinfo.X_density * 2.54 + 0.5);
        out.yDpi = int(cinfo.Y_density * 2.54 + 0.5);
    }
    jpeg_start_decompress(&cinfo);
    line.resize(size_t(w) * size_t(cinfo.output_components));
    while (cinfo.output_scanline < h) {
        if (escape && *escape) {
            jpeg_destroy_decompress(&cinfo);
            error = translate("gs", "Cancelled");
            return false;
        }
        // The library delivers rows from the top while memory keeps the bottom row first, so
        // scanline 0 goes to row h-1.
        const int y = int(h - 1 - cinfo.output_scanline);
        JSAMPROW row = cmyk ? line.data() : out.row(y);
        // If no line arrives, the loop stops. Rows not yet reached keep whatever create left in
        // them.
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
        if (cmyk) {
            // Adobe writes CMYK inverted: each stored value is 255 minus the ink.
            uint8_t* dst = out.row(y);
            for (unsigned x = 0; x < w; ++x) {
                // Each channel is the stored value times k over 255. For example, c=255 and k=255
                // give red 255, while k=0 gives black.
                const unsigned c = line[4 * x], m = line[4 * x + 1], yy = line[4 * x + 2], k = line[4 * x + 3];
                dst[3 * x] = uint8_t(yy * k / 255);
                dst[3 * x + 1] = uint8_t(m * k / 255);
                dst[3 * x + 2] = uint8_t(c * k / 255);
            }
        }
    }
    // Abort rather than finish, since the loop may have stopped early. The caller's frame and
    // quality settings are carried into the new image.
    jpeg_abort_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.frame = image.frame;
    out.numFrames = 1;
    out.quality = image.quality;
    image = std::move(out);
    return true;
}

bool EncodeJpeg(CxFile& outFile, const ImageData& image, std::string& error) {
    // Only 24-bit images or images with a grey palette, as isGreyPalette judges, are accepted.
    const bool grey = isGreyPalette(image);
    if (!image.valid() || (image.bpp != 24 && !grey)) {
        error = translate("gs", "JPEG can save only RGB or GreyScale images");
        return false;
    }
    jpeg_compress_struct cinfo;
    ErrorManager err;
    Destination dst{};
    std::vector<uint8_t> line(grey ? size_t(image.width) : 0);
    uint8_t lut[256];
    if (grey)
        for (int i = 0; i < 256; ++i) lut[i] = image.palette[size_t(i)].red;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = outputMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        error = err.message;
        return false;
    }
    jpeg_create_compress(&cinfo);
    dst.file = &outFile;
    dst.pub.init_destination = initDestination;
    dst.pub.empty_output_buffer = emptyOutputBuffer;
    dst.pub.term_destination = termDestination;
    cinfo.dest = &dst.pub;
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    // TRUE makes the library keep the quantisation tables within baseline range.
    jpeg_set_quality(&cinfo, image.quality, TRUE);
    cinfo.density_unit = 1;
    // Density is always written in dots per inch, clamped to 1..65535.
    cinfo.X_density = UINT16(std::clamp(image.xDpi, 1, 65535));
    cinfo.Y_density = UINT16(std::clamp(image.yDpi, 1, 65535));
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // JPEG wants the top row first, so scanline 0 is memory row height-1.
        const int y = image.height - 1 - int(cinfo.next_scanline);
        JSAMPROW row;
        if (grey) {
            const uint8_t* src = image.row(y);
            for (int x = 0; x < image.width; ++x) line[size_t(x)] = lut[src[x]];
            row = line.data();
        } else {
            row = const_cast<JSAMPROW>(image.row(y));
        }
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace gs
