/*
 * Changes colours one at a time in place: colour shift, brightness and contrast, and noise are
 * small functors, and forEachColour feeds each one either a palette image's table entries or the
 * blue, green and red bytes of a 24- or 32-bit image's pixels inside the area. The Bitmap* entry
 * points accept only colour-table-free 24- or 32-bit bitmaps and report 1 or 0; the image entry
 * points also take palette images and report false for other depths.
 */
#include "effects/color_adjust.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace gs {

namespace {

inline uint8_t clampByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// Calls fn(blue, green, red) on every colour the image shows: its table entries, or the pixels
// in the area.
template <class Fn>
bool forEachColour(Bitmap& image, const std::optional<Rect>& selection, Fn fn) {
    // Palette images change through their table, so the selection has no effect on them.
    if (image.bitCount() <= 8) {
        for (RGBQuad& q : image.colorTable()) fn(q.blue, q.green, q.red);
        return true;
    }
    if (image.bitCount() != 24 && image.bitCount() != 32) return false;
    Rect area{0, 0, image.width(), image.height()};
    // A rectangle with swapped corners or reaching past the image covers only the pixels inside
    // it.
    if (selection) area = area.intersected(selection->normalized());
    const int bytes = image.bitCount() / 8;
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* row = image.scanLine(y);
        for (int x = area.left; x < area.right; ++x) {
            // Bytes are blue, green, red; on 32-bit pixels the fourth byte is never passed on.
            uint8_t* p = row + x * bytes;
            fn(p[0], p[1], p[2]);
        }
    }
    return true;
}

struct Colorize {
    int dr, dg, db;
    void operator()(uint8_t& b, uint8_t& g, uint8_t& r) const {
        r = clampByte(r + dr);
        g = clampByte(g + dg);
        b = clampByte(b + db);
    }
};

struct BrightnessContrast {
    int brightness;
    // (contrast + 100) / 100: contrast 50 gives 1.5, so with brightness 10 a channel of 200
    // becomes (72 × 1.5) + 10 + 128 = 246.
    float factor;
    uint8_t apply(uint8_t c) const {
        // Truncation towards zero of the single-precision result.
        return clampByte(int(float(int(c) - 128) * factor + float(brightness) + 128.0f));
    }
    void operator()(uint8_t& b, uint8_t& g, uint8_t& r) const {
        r = apply(r);
        g = apply(g);
        b = apply(b);
    }
};

struct Noise {
    int amount;
    uint8_t apply(uint8_t c) const {
        // The generator's values on the 0..32767 scale whatever RAND_MAX this library has.
        const int v = int(int64_t(std::rand()) * 32768 / (int64_t(RAND_MAX) + 1));
        // v of 0 shifts by −amount / 2 and v of 32767 by +amount / 2: amount 40 spans −20 to +20.
        return clampByte(int(c) + int((double(v) * (1.0 / 32767.0) - 0.5) * double(amount)));
    }
    void operator()(uint8_t& b, uint8_t& g, uint8_t& r) const {
        r = apply(r);
        g = apply(g);
        b = apply(b);
    }
};

// Rejects null and any bitmap carrying a colour table, whatever its depth.
bool pixelBitmap(const Bitmap* bitmap) {
    return bitmap && bitmap->colorTableSize() == 0 && (bitmap->bitCount() == 24 || bitmap->bitCount() == 32);
}

}  // namespace

int ColorizeBitmap(Bitmap* bitmap, int dRed, int dGreen, int dBlue) {
    if (!pixelBitmap(bitmap)) return 0;
    // With pixelBitmap passed, forEachColour always succeeds, so 0 here comes only from the check
    // above.
    return forEachColour(*bitmap, std::nullopt, Colorize{dRed, dGreen, dBlue}) ? 1 : 0;
}

int BrightnessContrastBitmap(Bitmap* bitmap, int brightness, int contrast) {
    if (!pixelBitmap(bitmap)) return 0;
    const float f = float(contrast + 100) * 0.01f;
    return forEachColour(*bitmap, std::nullopt, BrightnessContrast{brightness, f}) ? 1 : 0;
}

bool colorizeImage(Bitmap& image, const std::optional<Rect>& selection, int dRed, int dGreen, int dBlue) {
    return forEachColour(image, selection, Colorize{dRed, dGreen, dBlue});
}

bool brightnessContrastImage(Bitmap& image, const std::optional<Rect>& selection, int brightness, int contrast) {
    const float f = float(contrast + 100) * 0.01f;
    return forEachColour(image, selection, BrightnessContrast{brightness, f});
}

// The rand calls go red, green, blue for each colour, so a given seed repeats the same noise over
// the same image.
bool noiseImage(Bitmap& image, const std::optional<Rect>& selection, int amount) {
    return forEachColour(image, selection, Noise{amount});
}

}  // namespace gs
