#include "icon/icon_scan.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"
#include "base/user_text.h"
#include "icon/png_block.h"

namespace gs {

namespace {

// Why an image cannot be shown, as written (check --json reports it) and in the user's language.
void setFault(ScannedImage& image, const char* text, std::initializer_list<std::string_view> values = {}) {
    image.fault = fillText(text, values);
    image.faultShown = fillText(translate("gs", text), values);
}

// Where a PNG stream ends (just past IEND's checksum), walking its chunks inside the bytes;
// 0 when it does not end there.
uint64_t pngStreamEnd(std::span<const uint8_t> bytes) {
    uint64_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = loadU32BE(bytes.data() + at);
        const uint64_t end = at + 12 + length;
        if (end > bytes.size()) return 0;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return end;
        at = end;
    }
    return 0;
}

bool entryHeightIs(const IcoDirEntry& entry, int64_t height) { return height > 0 && height % 256 == entry.height; }

void scanPng(ScannedImage& image, std::span<const uint8_t> rest) {
    image.kind = BlockKind::Png;
    auto header = readPngHeader(rest);
    if (!header) {
        setFault(image, GS_TEXT("gs", "the PNG image's header is damaged"));
        return;
    }
    image.width = header->width;
    image.height = header->height;
    image.bits = header->bitsPerPixel;
    image.needed = pngStreamEnd(rest);
    if (image.needed == 0) setFault(image, GS_TEXT("gs", "the PNG image is cut short (no end before the end of the file)"));
}

void scanBitmap(ScannedImage& image, std::span<const uint8_t> rest) {
    image.kind = BlockKind::Bitmap;
    image.headerSize = loadU32(rest.data());
    if (image.headerSize == 12) {
        setFault(image, GS_TEXT("gs", "the bitmap has an old 12-byte header, which icons do not use"));
        return;
    }
    if (rest.size() < 40 || image.headerSize > rest.size()) {
        setFault(image, GS_TEXT("gs", "the bitmap header runs past the end of the file"));
        return;
    }
    const int32_t width = loadI32(rest.data() + 4);
    image.headerHeight = loadI32(rest.data() + 8);
    image.headerPlanes = loadU16(rest.data() + 12);
    const uint16_t bitCount = loadU16(rest.data() + 14);
    const uint32_t compression = loadU32(rest.data() + 16);
    const uint32_t clrUsed = loadU32(rest.data() + 32);
    image.bits = bitCount;
    if (width > 0 && width <= kMaxPictureSide) image.width = uint32_t(width);
    if (compression != 0) {
        setFault(image, GS_TEXT("gs", "the bitmap is compressed (compression %1)"), {std::to_string(compression)});
        return;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
        setFault(image, GS_TEXT("gs", "the bitmap has %1 bits per pixel"), {std::to_string(bitCount)});
        return;
    }
    if (width <= 0 || width > kMaxPictureSide) {
        setFault(image, GS_TEXT("gs", "the bitmap is %1 pixels wide"), {std::to_string(width)});
        return;
    }
    if (image.headerHeight <= 0) {
        setFault(image, GS_TEXT("gs", "the bitmap's height is %1 (rows top-down or none)"), {std::to_string(image.headerHeight)});
        return;
    }
    // The header's height counts the colour rows and the mask rows. Some writers give the image's
    // own height instead: taken so when the directory agrees with it and not with its half.
    const int64_t stored = image.headerHeight;
    image.heightDoubled = stored % 2 == 0 && !(entryHeightIs(image.entry, stored) &&
                                                !entryHeightIs(image.entry, stored / 2));
    const int64_t height = image.heightDoubled ? stored / 2 : stored;
    if (!pictureSizeAllowed(width, height)) {
        setFault(image, GS_TEXT("gs", "the bitmap is %1 x %2 pixels"), {std::to_string(width), std::to_string(height)});
        return;
    }
    image.height = uint32_t(height);
    if (bitCount <= 8 && clrUsed > (1u << bitCount)) {
        setFault(image, GS_TEXT("gs", "the colour table claims %1 entries"), {std::to_string(clrUsed)});
        return;
    }
    image.tableEntries = clrUsed != 0 ? clrUsed : bitCount <= 8 ? (1u << bitCount) : 0;
    const uint64_t xorStride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    const uint64_t andStride = ((uint64_t(width) + 31) / 32) * 4;
    image.xorOffset = uint64_t(image.headerSize) + 4 * uint64_t(image.tableEntries);
    image.andOffset = image.xorOffset + xorStride * uint64_t(height);
    image.needed = image.andOffset + andStride * uint64_t(height);
    if (image.andOffset > rest.size()) {
        setFault(image, GS_TEXT("gs", "the image's colour rows run past the end of the file"));
        return;
    }
    image.maskPresent = image.needed <= rest.size();
}

}  // namespace

ScannedIcon scanIcoData(std::vector<uint8_t> bytes) {
    ScannedIcon icon;
    icon.bytes = std::move(bytes);
    const std::span<const uint8_t> file(icon.bytes);
    if (isPngBlock(file)) {
        // A PNG picture named as an icon (as many websites serve favicon.ico): one PNG image
        // that is the whole file.
        icon.pngPicture = true;
        icon.headerComplete = true;
        icon.type = 1;
        icon.count = 1;
        ScannedImage image;
        image.entry.bytes = uint32_t(std::min<uint64_t>(file.size(), 0xFFFFFFFFu));
        image.available = file.size();
        scanPng(image, file);
        icon.images.push_back(std::move(image));
        return icon;
    }
    if (file.size() < 6) return icon;
    icon.headerComplete = true;
    icon.reserved = loadU16(file.data());
    icon.type = loadU16(file.data() + 2);
    icon.count = loadU16(file.data() + 4);
    const uint64_t entriesInFile = (file.size() - 6) / 16;
    const uint64_t entries = entriesInFile < icon.count ? entriesInFile : icon.count;
    icon.images.reserve(size_t(entries));
    for (uint64_t i = 0; i < entries; ++i) {
        const uint8_t* e = file.data() + 6 + 16 * i;
        ScannedImage image;
        image.entry.width = e[0];
        image.entry.height = e[1];
        image.entry.colourCount = e[2];
        image.entry.reserved = e[3];
        image.entry.planes = loadU16(e + 4);
        image.entry.bitCount = loadU16(e + 6);
        image.entry.bytes = loadU32(e + 8);
        image.entry.offset = loadU32(e + 12);
        if (image.entry.offset >= file.size()) {
            setFault(image, GS_TEXT("gs", "the image's offset lies beyond the end of the file"));
        } else {
            const auto rest = file.subspan(image.entry.offset);
            image.available = rest.size();
            if (isPngBlock(rest))
                scanPng(image, rest);
            else if (rest.size() >= 4 && (loadU32(rest.data()) >= 40 || loadU32(rest.data()) == 12))
                scanBitmap(image, rest);
            else {
                image.kind = BlockKind::Unknown;
                setFault(image, GS_TEXT("gs", "the image's data is neither a bitmap nor a PNG image"));
            }
        }
        icon.images.push_back(std::move(image));
    }
    return icon;
}

std::span<const uint8_t> scannedBlock(const ScannedIcon& icon, const ScannedImage& image) {
    if (image.available == 0) return {};
    const uint64_t want = image.needed > image.entry.bytes ? image.needed : image.entry.bytes;
    const uint64_t length = want < image.available ? want : image.available;
    return std::span<const uint8_t>(icon.bytes).subspan(image.entry.offset, size_t(length));
}

namespace {

uint32_t tableColour(std::span<const uint8_t> block, const ScannedImage& image, uint32_t index) {
    if (index >= image.tableEntries) return 0;  // an index past the table reads as black
    const uint8_t* q = block.data() + image.headerSize + 4 * uint64_t(index);
    return uint32_t(q[0]) | (uint32_t(q[1]) << 8) | (uint32_t(q[2]) << 16);
}

uint32_t expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// The pixel's colour (blue, green, red; alpha in the top byte for 32 bits) on a colour row.
uint32_t rowColour(std::span<const uint8_t> block, const ScannedImage& image, const uint8_t* row, uint32_t x) {
    switch (image.bits) {
    case 1: return tableColour(block, image, (row[x / 8] >> (7 - x % 8)) & 1u);
    case 4: return tableColour(block, image, (row[x / 2] >> (x % 2 ? 0 : 4)) & 15u);
    case 8: return tableColour(block, image, row[x]);
    case 16: {
        const uint32_t v = loadU16(row + 2 * x);
        return expand5(v & 31u) | (expand5((v >> 5) & 31u) << 8) | (expand5((v >> 10) & 31u) << 16);
    }
    case 24: return uint32_t(row[3 * x]) | (uint32_t(row[3 * x + 1]) << 8) | (uint32_t(row[3 * x + 2]) << 16);
    default: return loadU32(row + 4 * x);
    }
}

std::optional<ShownImage> decodeBitmap(std::span<const uint8_t> block, const ScannedImage& image) {
    ShownImage shown;
    shown.width = image.width;
    shown.height = image.height;
    shown.pixels.assign(size_t(image.width) * image.height, 0);
    const uint64_t xorStride = ((uint64_t(image.width) * image.bits + 31) / 32) * 4;
    const uint64_t andStride = ((uint64_t(image.width) + 31) / 32) * 4;
    auto colourRow = [&](uint32_t y) { return block.data() + image.xorOffset + xorStride * (image.height - 1 - y); };
    auto masked = [&](uint32_t x, uint32_t y) {
        if (!image.maskPresent) return false;
        const uint8_t* row = block.data() + image.andOffset + andStride * (image.height - 1 - y);
        return ((row[x / 8] >> (7 - x % 8)) & 1u) != 0;
    };
    if (image.bits == 32) {
        for (uint32_t y = 0; y < image.height && !shown.alphaUsed; ++y)
            for (uint32_t x = 0; x < image.width; ++x)
                if (colourRow(y)[4 * x + 3] != 0) {
                    shown.alphaUsed = true;
                    break;
                }
    }
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* row = colourRow(y);
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint32_t colour = rowColour(block, image, row, x);
            const bool hidden = masked(x, y);
            uint32_t& out = shown.pixels[size_t(y) * image.width + x];
            if (image.bits == 32 && shown.alphaUsed) {
                // With alpha, Windows draws by the alpha and the mask matters only to loaders that
                // ignore alpha; they should agree.
                const bool clear = (colour >> 24) == 0;
                if (image.maskPresent && hidden != clear) ++shown.maskAlphaDisagree;
                out = clear ? 0 : colour;
            } else {
                if (hidden && (colour & 0xFFFFFFu) != 0 && image.bits != 32) ++shown.maskedNotBlack;
                out = hidden ? 0 : (colour & 0xFFFFFFu) | 0xFF000000u;
            }
        }
    }
    return shown;
}

}  // namespace

std::optional<ShownImage> decodeScannedImage(const ScannedIcon& icon, const ScannedImage& image, std::string* error,
                                             std::string* shownError) {
    if (!image.readable()) {
        if (error) *error = image.fault;
        if (shownError) *shownError = image.faultShown;
        return std::nullopt;
    }
    const auto block = scannedBlock(icon, image);
    if (image.kind == BlockKind::Bitmap) return decodeBitmap(block, image);
    std::string reason;
    auto bitmap = decodePngBlock(block.first(size_t(image.needed)), &reason);
    if (!bitmap) {
        const char* text = GS_TEXT("gs", "the PNG image cannot be decoded (%1)");
        if (error) *error = fillText(text, {reason});
        if (shownError) *shownError = fillText(translate("gs", text), {reason});
        return std::nullopt;
    }
    ShownImage shown;
    shown.width = uint32_t(bitmap->width());
    shown.height = uint32_t(bitmap->height());
    shown.pixels.resize(size_t(shown.width) * shown.height);
    shown.alphaUsed = true;
    for (uint32_t y = 0; y < shown.height; ++y) {
        const uint8_t* row = bitmap->scanLine(int(y));
        for (uint32_t x = 0; x < shown.width; ++x) {
            const uint32_t v = loadU32(row + 4 * x);
            shown.pixels[size_t(y) * shown.width + x] = (v >> 24) == 0 ? 0 : v;
        }
    }
    return shown;
}

std::string describeScannedImage(const ScannedImage& image, bool inUserLanguage) {
    const char* text = image.width == 0 || image.height == 0 ? GS_TEXT("gs", "unreadable")
                       : image.bits == 0                     ? (image.png() ? GS_TEXT("gs", "%1 x %2, PNG")
                                                                            : GS_TEXT("gs", "%1 x %2"))
                       : image.png()                         ? GS_TEXT("gs", "%1 x %2 at %3 bits, PNG")
                                                             : GS_TEXT("gs", "%1 x %2 at %3 bits");
    return fillText(inUserLanguage ? translate("gs", text) : std::string(text),
                    {std::to_string(image.width), std::to_string(image.height), std::to_string(image.bits)});
}

}  // namespace gs
