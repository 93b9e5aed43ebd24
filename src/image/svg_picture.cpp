// SVG through librsvg, drawn with cairo. librsvg resolves a reference only to a data: URL or to
// a file in the base file's folder or below it, and never to a network address; a document
// from memory gets no base file, so it can use no file at all. Its XML parser keeps its own
// limits on entity expansion; the markup scan before it refuses what would exhaust the
// renderer.
#include "image/svg_picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/checked.h"
#include "base/file_io.h"
#include "base/user_text.h"
#include "image/svg_scan.h"

namespace gs {

// Owns one RsvgHandle reference and releases it on destruction. A null handle, left when creation
// failed, is skipped.
struct SvgPicture::Handle {
    RsvgHandle* handle = nullptr;
    ~Handle() {
        if (handle) g_object_unref(handle);
    }
};

namespace {

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string tooLarge() {
    // The limit is shown in whole MiB: kMaxSvgBytes shifted right by 20, rounded down.
    return fillText(translate("gs", "SVG document too large: more than %1 MiB"), {std::to_string(kMaxSvgBytes >> 20)});
}

// The document of an .svgz file, inflated up to the size limit.
std::optional<std::vector<uint8_t>> inflateGzip(std::span<const uint8_t> bytes, std::string* error) {
    z_stream z{};
    // Window bits 15 + 16 tell zlib to accept only a gzip wrapper, with the largest window.
    if (inflateInit2(&z, 15 + 16) != Z_OK) {
        setError(error, translate("gs", "Can't allocate memory"));
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    z.next_in = const_cast<Bytef*>(bytes.data());
    // avail_in is 32 bits wide, so the input is capped at what it can hold.
    z.avail_in = uInt(std::min(bytes.size(), size_t(UINT32_MAX)));
    int status = Z_OK;
    while (status == Z_OK) {
        // Checked at the start of each round, so output that has reached the limit while inflate
        // still has more to give fails as too large.
        if (out.size() >= kMaxSvgBytes) {
            inflateEnd(&z);
            setError(error, tooLarge());
            return std::nullopt;
        }
        const size_t old = out.size();
        // Grows by at most 64 KiB, up to kMaxSvgBytes + 1. One byte past the limit is enough to
        // tell an oversized document from one exactly at it.
        out.resize(std::min(kMaxSvgBytes + 1, old + (size_t(1) << 16)));
        z.next_out = out.data() + old;
        z.avail_out = uInt(out.size() - old);
        status = inflate(&z, Z_NO_FLUSH);
        // Trims back to what inflate actually produced.
        out.resize(out.size() - z.avail_out);
        // Z_BUF_ERROR with no input left means the data ended before the gzip stream did. The loop
        // stops, and the status check below reports broken compression. Any other error also ends
        // the loop, since the status is then no longer Z_OK.
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) {
        setError(error, out.size() > kMaxSvgBytes ? tooLarge()
                                                  : translate("gs", "Error reading SVG file: broken compression"));
        return std::nullopt;
    }
    // A stream that ends exactly in the byte past the limit still fails.
    if (out.size() > kMaxSvgBytes) {
        setError(error, tooLarge());
        return std::nullopt;
    }
    return out;
}

// The picture's size for a document of this width and height (or aspect), within the limits.
std::pair<int, int> pictureSize(double w, double h) {
    const double side = std::max(w, h);
    // Both sides get the same factor, so only the longer side is fitted to kMaxSvgSide and the
    // aspect is kept. Example: a document twice the limit wide and half the limit tall comes out
    // at the limit by a quarter of it.
    const double scale = side > kMaxSvgSide ? kMaxSvgSide / side : 1.0;
    // Rounds to whole pixels and keeps each side between 1 and kMaxSvgSide, so a very thin
    // document still gets one pixel.
    const auto toPixels = [&](double v) { return int(std::clamp(std::lround(v * scale), 1L, long(kMaxSvgSide))); };
    return {toPixels(w), toPixels(h)};
}

bool finitePositive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

SvgPicture::SvgPicture(std::unique_ptr<Handle> handle) : m_handle(std::move(handle)) {}
SvgPicture::~SvgPicture() = default;

std::unique_ptr<SvgPicture> SvgPicture::open(const std::string& path, std::string* error) {
    std::string readError;
    auto bytes = readWholeFile(path, kMaxSvgBytes, &readError);
    if (!bytes) {
        // readWholeFile's own message is preferred; an empty one is replaced by a generic text.
        setError(error, readError.empty() ? translate("gs", "Can't open file for reading") : readError);
        return nullptr;
    }
    // Only this route gives load a path, which becomes the document's base file.
    return load(*bytes, &path, error);
}

std::unique_ptr<SvgPicture> SvgPicture::fromBytes(std::span<const uint8_t> bytes, std::string* error) {
    return load(bytes, nullptr, error);
}

std::unique_ptr<SvgPicture> SvgPicture::load(std::span<const uint8_t> bytes, const std::string* path,
                                             std::string* error) {
    // Checked before inflating as well, so a compressed file larger than the limit is refused
    // without being decompressed.
    if (bytes.size() > kMaxSvgBytes) {
        setError(error, tooLarge());
        return nullptr;
    }
    std::vector<uint8_t> inflated;
    // The two gzip magic bytes select inflation. bytes then refers to inflated, which lives until
    // load returns.
    if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) {
        auto document = inflateGzip(bytes, error);
        if (!document) return nullptr;
        inflated = std::move(*document);
        bytes = inflated;
    }
    if (bytes.empty()) {
        setError(error, translate("gs", "Error reading SVG file: empty document"));
        return nullptr;
    }
    // The markup scan runs on the inflated text before librsvg sees it. A non-empty message
    // refuses the document.
    if (const std::string problem = svgMarkupProblem(scanSvgMarkup(bytes)); !problem.empty()) {
        setError(error, problem);
        return nullptr;
    }

    auto handle = std::make_unique<Handle>();
    handle->handle = rsvg_handle_new_with_flags(RSVG_HANDLE_FLAGS_NONE);
    if (!handle->handle) {
        setError(error, translate("gs", "Can't allocate memory"));
        return nullptr;
    }
    if (path) {
        GFile* base = g_file_new_for_path(path->c_str());
        rsvg_handle_set_base_gfile(handle->handle, base);
        g_object_unref(base);
    }
    // 96 dpi fixes how absolute units such as inches and points become pixels.
    rsvg_handle_set_dpi(handle->handle, 96.0);
    // No free function is given, so the stream never releases bytes. The memory stays owned by the
    // caller or by inflated.
    GInputStream* stream = g_memory_input_stream_new_from_data(bytes.data(), gssize(bytes.size()), nullptr);
    GError* gerror = nullptr;
    const bool read = rsvg_handle_read_stream_sync(handle->handle, stream, nullptr, &gerror);
    g_object_unref(stream);
    if (!read) {
        // librsvg's own message, in the language GLib chose.
        const std::string why = gerror && gerror->message ? std::string(gerror->message)
                                                          : translate("gs", "not an SVG document");
        setError(error, fillText(translate("gs", "Error reading SVG file: %1"), {why}));
        if (gerror) g_error_free(gerror);
        return nullptr;
    }

    std::unique_ptr<SvgPicture> picture(new SvgPicture(std::move(handle)));
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength width{}, height{};
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(picture->m_handle->handle, &hasWidth, &width, &hasHeight, &height,
                                         &hasViewBox, &box);
    // The viewBox is kept only when both its sides are finite and positive; a degenerate one
    // counts as absent.
    if (hasViewBox && finitePositive(box.width) && finitePositive(box.height))
        picture->m_viewBox = SvgArea{box.x, box.y, box.width, box.height};
    double w = 0, h = 0;
    picture->m_intrinsic = rsvg_handle_get_intrinsic_size_in_pixels(picture->m_handle->handle, &w, &h) &&
                           finitePositive(w) && finitePositive(h);
    // Without a usable intrinsic size, the longer side becomes kSvgDefaultSide and the other side
    // follows the viewBox aspect, or is equal when there is no viewBox. Example: a viewBox twice
    // as wide as tall gives the default by half the default.
    if (!picture->m_intrinsic) {
        const double aspect = picture->m_viewBox ? picture->m_viewBox->width / picture->m_viewBox->height : 1.0;
        w = aspect >= 1 ? kSvgDefaultSide : kSvgDefaultSide * aspect;
        h = aspect >= 1 ? kSvgDefaultSide / aspect : kSvgDefaultSide;
    }
    std::tie(picture->m_width, picture->m_height) = pictureSize(w, h);
    return picture;
}

BitmapPtr SvgPicture::render(int width, int height) const {
    // Draws the whole document onto the whole bitmap, stretched when the aspects differ.
    return render({0, 0, double(m_width), double(m_height)}, {0, 0, double(width), double(height)}, width, height);
}

BitmapPtr SvgPicture::renderFrame(const SvgArea& frameIn, int width, int height, bool keepAspect,
                                  std::optional<ColorRef> background) const {
    // A frame with a zero or negative side means the whole picture.
    const SvgArea frame = frameIn.width > 0 && frameIn.height > 0 ? frameIn
                                                                   : SvgArea{0, 0, double(m_width), double(m_height)};
    SvgArea place{0, 0, double(width), double(height)};
    if (keepAspect) {
        // Fits the frame inside the bitmap and centres it. Example: a 200×100 frame into 100×100
        // gives scale 0.5, so the drawing is placed 100×50 at y 25.
        const double scale = std::min(width / frame.width, height / frame.height);
        place.width = frame.width * scale;
        place.height = frame.height * scale;
        place.x = (width - place.width) / 2;
        place.y = (height - place.height) / 2;
    }
    return render(frame, place, width, height, background);
}

BitmapPtr SvgPicture::render(const SvgArea& source, const SvgArea& place, int width, int height,
                             std::optional<ColorRef> background) const {
    // A size outside the limits, or a degenerate source or place, gives no bitmap and no error
    // text.
    if (!pictureSizeAllowed(width, height) || !finitePositive(source.width) || !finitePositive(source.height) ||
        !finitePositive(place.width) || !finitePositive(place.height))
        return nullptr;
    BitmapPtr out = Bitmap::create(width, height, 32);
    if (!out) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // The clip keeps both the background and the drawing inside the placement. Outside it, cairo's
    // surface stays fully transparent, and those pixels are skipped below.
    cairo_rectangle(cr, place.x, place.y, place.width, place.height);
    cairo_clip(cr);
    if (background) {
        cairo_set_source_rgb(cr, GetRValue(*background) / 255.0, GetGValue(*background) / 255.0,
                             GetBValue(*background) / 255.0);
        cairo_paint(cr);
    }
    // Maps source onto place: move to the placement, scale by place over source, then shift the
    // source corner to the origin. A point at source.x lands on place.x.
    cairo_translate(cr, place.x, place.y);
    cairo_scale(cr, place.width / source.width, place.height / source.height);
    cairo_translate(cr, -source.x, -source.y);
    // The document is laid out in a viewport of its own pixel size, so source areas are measured
    // in those pixels.
    const RsvgRectangle viewport{0, 0, double(m_width), double(m_height)};
    GError* gerror = nullptr;
    // A document that fails part way (a limit of the renderer) keeps what was drawn.
    if (!rsvg_handle_render_document(m_handle->handle, cr, &viewport, &gerror) && gerror) g_error_free(gerror);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height && data; ++y) {
        // Cairo's pixels are premultiplied 32-bit words, alpha in the top byte.
        const uint8_t* src = data + size_t(y) * size_t(stride);
        uint8_t* dst = out->scanLine(y);
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            uint32_t px;
            std::memcpy(&px, src, 4);
            const unsigned a = px >> 24;
            // Fully transparent pixels are skipped, which leaves the bitmap's value there and
            // avoids a division by zero.
            if (a == 0) continue;
            for (int k = 0; k < 3; ++k)
                dst[k] = uint8_t(std::min(255u, (((px >> (8 * k)) & 0xFFu) * 255 + a / 2) / a));
            dst[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

bool isSvgExtension(const std::string& extension) {
    // The comparison ignores case, so "SVGZ" also counts.
    std::string e = extension;
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return e == "svg" || e == "svgz";
}

}  // namespace gs
