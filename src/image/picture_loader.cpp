/*
 * Loads picture files into bitmaps and saves bitmaps through the CxImage container. Every load
 * goes through loadInto, which tries the codec of the extension first and then the codec named by
 * the file's signature bytes. The three bitmap loaders share one thread-local container, so each
 * takes its bitmap out before the same thread loads again. LoadPicture uses a container of its own
 * so that it can set a minimum decode size. Saving copies the bitmap into a fresh container,
 * converted by depth in containerFromBitmap, and passes it to the container's file or memory
 * encoder.
 */
#include "image/picture_loader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "gdi/blend.h"
#include "gdi/dib.h"
#include "image/codec_util.h"
#include "image/ximage.h"

namespace gs {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// The loader keeps one container and reuses it for every picture.
CxImage& loaderImage() {
    // thread_local gives each thread its own container, so loads on different threads never share
    // one. loadInto resets the frame before each use.
    static thread_local CxImage image(CXIMAGE_FORMAT_BMP);
    return image;
}

BitmapPtr bitmapFromImage(const CxImage& image) {
    const auto dib = image.GetDIB();
    // An empty DIB yields no bitmap, which every caller reports as out of memory.
    if (dib.empty()) return nullptr;
    auto palette = CreatePaletteFromDIB(dib);
    // The palette, when the DIB has one, goes to the section so that indexed pictures keep their
    // colours.
    return PackedDIBToDIBSection(dib, palette ? &*palette : nullptr);
}

// The type a file's first bytes declare, for the formats whose signature says so; -1 for others.
int imageTypeFromContent(const std::string& path) {
    // Twelve bytes cover the longest test, WEBP at offset 8 plus its 4 bytes.
    uint8_t head[12] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // An unreadable file reports unknown, so loadInto gives up with the first load's error.
    if (!f) return CXIMAGE_FORMAT_UNKNOWN;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // starts first checks that enough bytes were read, so a file shorter than a signature never
    // matches against the zero padding of head.
    auto starts = [&](const char* signature, size_t at = 0) {
        const size_t n = std::strlen(signature);
        return got >= at + n && std::memcmp(head + at, signature, n) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n")) return CXIMAGE_FORMAT_PNG;
    if (starts("GIF87a") || starts("GIF89a")) return CXIMAGE_FORMAT_GIF;
    if (starts("\xff\xd8\xff")) return CXIMAGE_FORMAT_JPG;
    if (starts("BM")) return CXIMAGE_FORMAT_BMP;
    // TIFF: the byte-order mark II or MM, followed by 42 as a 16-bit number in that order.
    if (got >= 4 && ((starts("II") && head[2] == 42 && head[3] == 0) || (starts("MM") && head[2] == 0 && head[3] == 42)))
        return CXIMAGE_FORMAT_TIF;
    if (starts("RIFF") && starts("WEBP", 8)) return CXIMAGE_FORMAT_WEBP;
    return CXIMAGE_FORMAT_UNKNOWN;
}

// Loads with the codec of the extension; a picture whose content is of another type (a PNG named
// favicon.ico, a JPEG named .png) is loaded by its content instead. An extension of no type we
// read stays refused.
bool loadInto(CxImage& image, const std::string& path, const std::string& extension, std::string* error) {
    // Frame 0 is requested each time, so a multi-frame file yields its first frame.
    image.SetFrame(0);
    const int type = ImageTypeFromExtension(extension);
    if (image.Load(path, type)) return true;
    // The first error is saved because a failed retry would replace the container's last error.
    // The reported message is then the one for the type the caller asked for.
    const std::string reason = image.GetLastError();
    const int actual = imageTypeFromContent(path);
    // A retry happens only when the extension names a known type and the content names a different
    // known one. Example: for a JPEG named .png, the PNG load fails, the content says JPG, and JPG
    // is tried. An unknown extension is never retried.
    if (type != CXIMAGE_FORMAT_UNKNOWN && actual != CXIMAGE_FORMAT_UNKNOWN && actual != type && image.Load(path, actual))
        return true;
    setError(error, reason);
    return false;
}

ColorRef transparentColourOf(const CxImage& image) {
    // 0xFFFFFFFF means no transparent colour, the same value that
    // LoadPictureBitmapWithTransparency presets.
    return image.GetTransIndex() < 0 ? 0xFFFFFFFFu : colorRefFromQuad(image.GetTransColor());
}

}  // namespace

int ImageTypeFromExtension(const std::string& extension) {
    const std::string e = lower(extension);
    if (e == "bmp") return CXIMAGE_FORMAT_BMP;
    if (e == "gif") return CXIMAGE_FORMAT_GIF;
    if (e == "jpg" || e == "jpeg") return CXIMAGE_FORMAT_JPG;
    if (e == "png") return CXIMAGE_FORMAT_PNG;
    if (e == "ico") return CXIMAGE_FORMAT_ICO;
    if (e == "tif" || e == "tiff") return CXIMAGE_FORMAT_TIF;
    if (e == "tga") return CXIMAGE_FORMAT_TGA;
    if (e == "pcx") return CXIMAGE_FORMAT_PCX;
    if (e == "webp") return CXIMAGE_FORMAT_WEBP;
    if (e == "svg" || e == "svgz") return CXIMAGE_FORMAT_SVG;
    return CXIMAGE_FORMAT_UNKNOWN;
}

std::string lowercaseExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last '/' belongs to a folder name, so "a.b/c" has no extension. Only '/'
    // counts as a separator.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return lower(path.substr(dot + 1));
}

BitmapPtr LoadPictureBitmap(const std::string& path, const std::string& extension, std::string* error) {
    CxImage& image = loaderImage();
    if (!loadInto(image, path, extension, error)) return nullptr;
    auto bitmap = bitmapFromImage(image);
    if (!bitmap) setError(error, "Can't allocate memory");
    return bitmap;
}

BitmapPtr LoadPictureBitmapWithTransparency(const std::string& path, const std::string& extension,
                                            ColorRef& transparentColour, std::string* error) {
    CxImage& image = loaderImage();
    // Preset so that a failed load leaves the caller with "no transparent colour".
    transparentColour = 0xFFFFFFFFu;
    if (!loadInto(image, path, extension, error)) return nullptr;
    transparentColour = transparentColourOf(image);
    auto bitmap = bitmapFromImage(image);
    if (!bitmap) setError(error, "Can't allocate memory");
    return bitmap;
}

BitmapPtr LoadPictureOver(const std::string& path, const std::string& extension, ColorRef background,
                          std::string* error) {
    CxImage& image = loaderImage();
    if (!loadInto(image, path, extension, error)) return nullptr;
    ImageData& data = image.data();
    // Packs the background with blue in the low byte and red in bits 16–23. The blended result p
    // is unpacked with the same layout below.
    const uint32_t under = uint32_t(GetBValue(background)) | uint32_t(GetGValue(background)) << 8 |
                           uint32_t(GetRValue(background)) << 16;
    // Case one: an indexed picture with a transparent index and no alpha is flattened by
    // recolouring that palette entry, so its depth is unchanged. An index beyond the palette is
    // left alone.
    if (data.alpha.empty() && data.transIndex >= 0 && data.bpp <= 8) {
        if (size_t(data.transIndex) < data.palette.size())
            data.palette[size_t(data.transIndex)] =
                RGBQuad{GetBValue(background), GetGValue(background), GetRValue(background), 0};
    } else if (!data.alpha.empty() || (data.transIndex >= 0 && data.bpp == 24)) {
        const RGBQuad trans = image.GetTransColor();
        auto flat = Bitmap::create(data.width, data.height, 24);
        if (!flat) {
            setError(error, "Can't allocate memory");
            return nullptr;
        }
        for (int y = 0; y < data.height; ++y) {
            uint8_t* dst = flat->memoryRow(y);
            const uint8_t* a = data.alpha.empty() ? nullptr : data.alpha.data() + size_t(y) * size_t(data.width);
            for (int x = 0; x < data.width; ++x) {
                const RGBQuad c = pixelColour(data, x, y);
                uint8_t alpha = 255;
                // Without alpha, only a pixel that exactly matches the transparent colour takes
                // the background in full. Every other pixel stays opaque.
                if (a)
                    alpha = a[x];
                else if (c.blue == trans.blue && c.green == trans.green && c.red == trans.red)
                    alpha = 0;
                const uint32_t p = blendOpaque(under, RGB(c.red, c.green, c.blue), alpha);
                dst[3 * x] = uint8_t(p);
                dst[3 * x + 1] = uint8_t(p >> 8);
                dst[3 * x + 2] = uint8_t(p >> 16);
            }
        }
        return flat;
    }
    // Every other picture, including an indexed one whose palette entry was just replaced, is
    // returned at its own depth.
    auto bitmap = bitmapFromImage(image);
    if (!bitmap) setError(error, "Can't allocate memory");
    return bitmap;
}

std::optional<LoadedPicture> LoadPicture(const std::string& path, const std::string& extension,
                                         const LoadOptions& options, std::string* error) {
    // A container of its own, so the minimum decode size set here stays out of the shared
    // container that the other loaders reuse.
    CxImage image(CXIMAGE_FORMAT_BMP);
    image.SetMinDecodeSize(options.minWidth, options.minHeight);
    if (!loadInto(image, path, extension, error)) return std::nullopt;
    const ImageData& data = image.data();
    LoadedPicture result;
    result.type = image.GetType();  // the type the content was read as
    result.transparentColour = transparentColourOf(image);
    result.originalWidth = image.GetOriginalWidth();
    result.originalHeight = image.GetOriginalHeight();
    // A transparent index counts as transparency even above 8 bits, where it is matched by colour
    // below.
    const bool hasAlpha = !data.alpha.empty() || data.transIndex >= 0;
    const bool withAlpha = options.keepAlpha && hasAlpha;
    // Without transparency, or without keepAlpha, each pixel takes 3 bytes (B, G, R); with both it
    // takes 4 bytes, B, G, R and alpha.
    result.bitmap = Bitmap::create(data.width, data.height, withAlpha ? 32 : 24);
    if (!result.bitmap) {
        setError(error, "Can't allocate memory");
        return std::nullopt;
    }
    Bitmap& b = *result.bitmap;
    const RGBQuad trans = image.GetTransColor();
    for (int y = 0; y < data.height; ++y) {
        uint8_t* dst = b.memoryRow(y);
        const uint8_t* a = data.alpha.empty() ? nullptr : data.alpha.data() + size_t(y) * size_t(data.width);
        const uint8_t* src = data.row(y);
        for (int x = 0; x < data.width; ++x) {
            const RGBQuad c = pixelColour(data, x, y);
            if (!withAlpha) {
                dst[3 * x] = c.blue;
                dst[3 * x + 1] = c.green;
                dst[3 * x + 2] = c.red;
                continue;
            }
            uint8_t alpha = 255;
            if (a) {
                alpha = a[x];
            } else if (data.bpp <= 8) {
                // Reads the raw palette index instead of comparing colours, so another entry with
                // the same colour as the transparent one stays opaque. Example at 4 bits: x 3 is
                // the low nibble of byte 1, and x 2 is the high nibble.
                const int index = data.bpp == 8 ? src[x]
                                  : data.bpp == 4 ? (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15
                                                  : (src[x >> 3] >> (7 - (x & 7))) & 1;
                if (index == data.transIndex) alpha = 0;
            } else if (c.blue == trans.blue && c.green == trans.green && c.red == trans.red) {
                alpha = 0;
            }
            uint8_t* p = dst + 4 * x;
            p[0] = c.blue;
            p[1] = c.green;
            p[2] = c.red;
            p[3] = alpha;
        }
    }
    return result;
}

namespace {

// The bitmap in the container's form, ready for any encoder.
bool containerFromBitmap(const Bitmap& bitmap, CxImage& image, std::string* error) {
    ImageData& data = image.data();
    const int bits = bitmap.bitCount();
    // 1-, 4- and 8-bit bitmaps keep their depth and palette. Every other depth becomes 24-bit, and
    // 32-bit alpha moves to a separate plane.
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!data.create(bitmap.width(), bitmap.height(), indexed ? bits : 24)) {
        setError(error, "Can't allocate memory");
        return false;
    }
    // Pixels per metre in the header become dpi. A zero or negative value falls back to 72.
    data.xDpi = bitmap.header().biXPelsPerMeter > 0 ? dpiFromPpm(bitmap.header().biXPelsPerMeter) : 72;
    data.yDpi = bitmap.header().biYPelsPerMeter > 0 ? dpiFromPpm(bitmap.header().biYPelsPerMeter) : 72;
    if (indexed) {
        // Copies only as many entries as both palettes hold, and clears reserved in each.
        for (size_t i = 0; i < data.palette.size() && i < bitmap.colorTable().size(); ++i) {
            data.palette[i] = bitmap.colorTable()[i];
            data.palette[i].reserved = 0;
        }
        // Copies data.stride() bytes per row, which relies on memoryRow(y) matching the
        // container's row y in order and layout.
        for (int y = 0; y < data.height; ++y) std::memcpy(data.row(y), bitmap.memoryRow(y), data.stride());
    } else if (bits == 24) {
        for (int y = 0; y < data.height; ++y) std::memcpy(data.row(y), bitmap.memoryRow(y), data.stride());
    } else if (bits == 32) {
        data.createAlpha(255);
        for (int y = 0; y < data.height; ++y) {
            const uint8_t* src = bitmap.memoryRow(y);
            uint8_t* dst = data.row(y);
            uint8_t* a = data.alpha.data() + size_t(y) * size_t(data.width);
            for (int x = 0; x < data.width; ++x) {
                // The first three bytes of each 4-byte pixel are the colour; the fourth goes to
                // the alpha plane.
                std::memcpy(dst + 3 * x, src + 4 * x, 3);
                a[x] = src[4 * x + 3];
            }
        }
    } else {
        for (int y = 0; y < data.height; ++y) {
            uint8_t* dst = data.row(y);
            for (int x = 0; x < data.width; ++x) {
                // Other depths, such as 16-bit, are converted pixel by pixel through pixelBGRA. It
                // is addressed with the row flipped, height - 1 - y, relative to the memoryRow
                // order used above.
                const uint32_t px = bitmap.pixelBGRA(x, data.height - 1 - y);
                dst[3 * x] = uint8_t(px);
                dst[3 * x + 1] = uint8_t(px >> 8);
                dst[3 * x + 2] = uint8_t(px >> 16);
            }
        }
    }
    return true;
}

}  // namespace

bool SavePictureBitmap(const Bitmap& bitmap, const std::string& path, int type, std::string* error) {
    CxImage image(CXIMAGE_FORMAT_BMP);
    if (!containerFromBitmap(bitmap, image, error)) return false;
    if (!image.Save(path, type)) {
        // When encoding fails, the codec's own message is passed on.
        setError(error, image.GetLastError());
        return false;
    }
    return true;
}

bool EncodePictureBitmap(const Bitmap& bitmap, int type, std::vector<uint8_t>& out, std::string* error) {
    CxImage image(CXIMAGE_FORMAT_BMP);
    if (!containerFromBitmap(bitmap, image, error)) return false;
    if (!image.Encode(out, type)) {
        setError(error, image.GetLastError());
        return false;
    }
    return true;
}

}  // namespace gs
