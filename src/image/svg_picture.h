#pragma once
// An SVG document kept as a drawing, so every size is drawn from the vector rather than scaled
// from one raster. Its picture is what it shows at its own size: its width and height in
// pixels, or 256 pixels on the long side of its view box when it gives no size.
//
// Safety: a document opened from a file may use other files only from its own folder (and the
// folders below it); one from memory uses none; nothing is ever fetched from the network.
// Documents of more than kMaxSvgBytes (after decompression of .svgz), kMaxSvgElements elements
// or kMaxSvgDepth levels of nesting are refused with a plain reason, and no picture is drawn
// larger than kMaxSvgSide pixels on a side.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/color.h"
#include "gdi/bitmap.h"

namespace gs {

inline constexpr size_t kMaxSvgBytes = size_t(32) << 20;
inline constexpr int kMaxSvgSide = 8192;
// The long side of a picture whose document gives no size.
inline constexpr int kSvgDefaultSide = 256;

// A rectangle in the picture's pixels (fractions allowed).
struct SvgArea {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class SvgPicture {
public:
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // Opens an .svg or .svgz file; none, with the reason in the user's language, when it cannot be drawn.
    static std::unique_ptr<SvgPicture> open(const std::string& path, std::string* error = nullptr);
    // A document (plain or gzip-compressed) from memory.
    static std::unique_ptr<SvgPicture> fromBytes(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // The picture's size in pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Whether the document gives its own size (otherwise the size comes from the view box).
    bool hasIntrinsicSize() const { return m_intrinsic; }
    // The view box, when the document has one.
    const std::optional<SvgArea>& viewBox() const { return m_viewBox; }

    // Draws the part `source` of the picture into the rectangle `place` of a new width × height
    // 32-bit bitmap (straight alpha, transparent outside `place`), scaled on each axis to fill
    // it. With a background colour `place` is filled with it first, so it comes out opaque.
    // None when the bitmap cannot be made or the sizes are not positive.
    BitmapPtr render(const SvgArea& source, const SvgArea& place, int width, int height,
                     std::optional<ColorRef> background = std::nullopt) const;
    // A frame of the picture (in its pixels; an empty frame is the whole picture) drawn at
    // width × height: stretched over it, or with keepAspect as large as fits, centred, with
    // transparent bands beside it (the frame becomes the middle of a square of its longer side
    // when the target is square).
    BitmapPtr renderFrame(const SvgArea& frame, int width, int height, bool keepAspect,
                          std::optional<ColorRef> background = std::nullopt) const;
    // The whole picture stretched over a width × height bitmap.
    BitmapPtr render(int width, int height) const;

private:
    struct Handle;
    explicit SvgPicture(std::unique_ptr<Handle> handle);
    static std::unique_ptr<SvgPicture> load(std::span<const uint8_t> bytes, const std::string* path,
                                            std::string* error);

    std::unique_ptr<Handle> m_handle;
    int m_width = 0;
    int m_height = 0;
    bool m_intrinsic = false;
    std::optional<SvgArea> m_viewBox;
};

// Whether the extension (without its dot, any case) names an SVG document.
bool isSvgExtension(const std::string& extension);

}  // namespace gs
