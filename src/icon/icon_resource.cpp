#include "icon/icon_resource.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"
#include "base/file_io.h"
#include "gdi/blit.h"
#include "gdi/dib.h"
#include "icon/png_block.h"

namespace gs {

bool MakeBlankIconImage(IconImage& image) {
    const uint32_t bits = image.bitsPerPixel;
    if (image.width == 0 || image.height == 0 || image.width > uint32_t(kMaxPictureSide) ||
        image.height > uint32_t(kMaxPictureSide))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const uint32_t tableEntries = bits <= 8 ? (1u << bits) : 0;
    const uint64_t size = 40 + uint64_t(tableEntries) * 4 + uint64_t(image.xorStride()) * image.height +
                          uint64_t(image.andStride()) * image.height;
    image.data.assign(size_t(size), 0);
    image.png = false;
    image.asRead = false;
    BitmapInfoHeader h;
    h.biWidth = int32_t(image.width);
    h.biHeight = int32_t(image.height * 2);
    h.biBitCount = uint16_t(bits);
    h.store(image.data.data());
    image.xorOffset = 40 + tableEntries * 4;
    image.andOffset = image.xorOffset + image.xorStride() * image.height;
    auto table = DefaultColorTable(int(bits));
    for (size_t i = 0; i < table.size(); ++i) {
        image.data[40 + 4 * i] = table[i].blue;
        image.data[41 + 4 * i] = table[i].green;
        image.data[42 + 4 * i] = table[i].red;
        image.data[43 + 4 * i] = table[i].reserved;
    }
    std::memset(image.data.data() + image.andOffset, 0xFF, size_t(image.andStride()) * image.height);
    return true;
}

IconResourcePtr CreateBlankICONRESOURCE(std::string* error) {
    auto icon = std::make_unique<IconResource>();
    if (!AddIconImage(*icon, 48, 48, 24)) {
        if (error) *error = userText(icomsg::kCreateBlankError);
        return nullptr;
    }
    return icon;
}

bool AddIconImage(IconResource& icon, uint32_t width, uint32_t height, uint32_t bitsPerPixel, std::string* error) {
    IconImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bitsPerPixel;
    if (!MakeBlankIconImage(image)) {
        if (error) *error = userText(icomsg::kReallocError);
        return false;
    }
    icon.images.push_back(std::move(image));
    return true;
}

bool RemoveIconImage(IconResource& icon, uint32_t index) {
    if (index >= icon.images.size()) return false;
    icon.images.erase(icon.images.begin() + index);
    return true;
}

bool AttachIconImageData(IconImage& image) {
    if (isPngBlock(image.data)) {
        auto png = readPngHeader(image.data);
        if (!png) return false;
        image.width = png->width;
        image.height = png->height;
        image.bitsPerPixel = png->bitsPerPixel;
        image.xorOffset = image.andOffset = 0;
        image.png = true;
        return true;
    }
    image.png = false;
    auto h = readDibHeader(image.data);
    if (!h || h->size < 40 || h->size > image.data.size()) return false;
    if (h->width <= 0 || h->height <= 0 || h->height / 2 <= 0) return false;
    const uint32_t bits = uint32_t(h->planes) * h->bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (h->width > kMaxPictureSide || h->height / 2 > kMaxPictureSide) return false;
    const uint32_t width = uint32_t(h->width);
    const uint32_t height = uint32_t(h->height / 2);
    uint64_t colours = DIBNumColors(*h);
    if (colours > 256 && bits <= 8) return false;
    const uint64_t xorStride = ((uint64_t(width) * bits + 31) / 32) * 4;
    const uint64_t andStride = ((uint64_t(width) + 31) / 32) * 4;
    const uint64_t xorOffset = uint64_t(h->size) + colours * 4;
    const uint64_t andOffset = xorOffset + xorStride * height;
    const uint64_t end = andOffset + andStride * height;
    // Some writers (Pillow's bitmap icons) leave out the mask of a 32-bit image, whose alpha says
    // the same: the mask is made from the alpha (set where it is 0). Anything else short is refused.
    const bool maskMissing = end > image.data.size() && bits == 32 && andOffset <= image.data.size();
    if (end > image.data.size() && !maskMissing) return false;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bits;
    image.xorOffset = uint32_t(xorOffset);
    image.andOffset = uint32_t(andOffset);
    if (maskMissing) {
        image.data.resize(size_t(end), 0);
        std::span<uint8_t> mask(image.andBits(), size_t(andStride * height));
        for (uint32_t y = 0; y < height; ++y) {
            const uint8_t* row = image.xorBits() + size_t(y) * size_t(xorStride);
            for (uint32_t x = 0; x < width; ++x)
                if (row[4 * x + 3] == 0) mask[size_t(y) * size_t(andStride) + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    return true;
}

uint32_t ImageOffsetInFile(const IconResource& icon, uint32_t index) {
    uint64_t offset = 6 + 16 * uint64_t(icon.images.size());
    for (uint32_t i = 0; i < index && i < icon.images.size(); ++i) offset += icon.images[i].data.size();
    return uint32_t(offset);
}

namespace {

IconResourcePtr fail(std::string* error, const char* text) {
    if (error) *error = userText(text);
    return nullptr;
}

}  // namespace

IconResourcePtr readIconFromIcoData(std::span<const uint8_t> bytes, const std::string& path, std::string* error) {
    if (isPngBlock(bytes)) {
        // A PNG picture named as an icon (as many websites serve favicon.ico): an icon of that one
        // image, which a save writes as a real icon.
        IconImage image;
        image.data.assign(bytes.begin(), bytes.end());
        if (!AttachIconImageData(image)) return fail(error, icomsg::kReadImage);
        image.asRead = true;
        auto icon = std::make_unique<IconResource>();
        icon->fileName = path;
        icon->pngPicture = true;
        icon->images.push_back(std::move(image));
        return icon;
    }
    ByteReader in(bytes);
    uint16_t reserved = 0, type = 0, count = 0;
    if (!in.u16(reserved) || !in.u16(type) || !in.u16(count) || reserved != 0 || type != 1)
        return fail(error, icomsg::kReadHeader);
    auto icon = std::make_unique<IconResource>();
    icon->fileName = path;
    auto directory = in.take(size_t(16) * count);
    if (directory.size() != size_t(16) * count) return fail(error, icomsg::kReadDirectory);
    icon->images.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = directory.data() + 16 * i;
        const uint32_t bytesInImage = loadU32(e + 8);
        const uint32_t offset = loadU32(e + 12);
        // The block must lie inside the file: never allocate more than the file holds.
        if (offset > bytes.size()) return fail(error, icomsg::kSeekImage);
        if (bytesInImage > bytes.size() - offset) return fail(error, icomsg::kReadImage);
        auto block = bytes.subspan(offset, bytesInImage);
        IconImage image;
        image.data.assign(block.begin(), block.end());
        if (!AttachIconImageData(image)) return fail(error, icomsg::kReadImage);
        image.asRead = image.data.size() == block.size();  // not when a missing mask was made
        icon->images.push_back(std::move(image));
    }
    return icon;
}

IconResourcePtr ReadIconFromICOFile(const std::string& path, std::string* error) {
    std::string message;
    IconResourcePtr icon;
    auto bytes = readWholeFile(path);
    if (!bytes)
        message = userText(icomsg::kOpenFile);
    else
        icon = readIconFromIcoData(*bytes, path, &message);
    if (!icon && error) *error = message;
    return icon;
}

namespace {

// A bitmap image block as a 32-bit bitmap whose alpha is 0 wherever the mask is set.
BitmapPtr blockToBitmap32(const IconImage& image) {
    std::vector<uint8_t> dib(image.data.begin(), image.data.begin() + image.andOffset);
    storeU32(dib.data() + 8, image.height);
    auto colour = PackedDIBToDIBSection(dib);
    if (!colour) return nullptr;
    auto out = Create32BitDIBSection(int(image.width), int(image.height));
    if (!out) return nullptr;
    if (colour->bitCount() == 32)
        std::memcpy(out->bits(), colour->bits(), out->bitsSize());
    else {
        BitBlt(*out, 0, 0, out->width(), out->height(), *colour, 0, 0);
        SetAlphaChannel(out->bitsSpan(), out->width(), out->height(), 255);
    }
    std::span<const uint8_t> mask(image.andBits(), size_t(image.andStride()) * image.height);
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x)
            if (GetMaskBit(mask, out->width(), out->height(), x, y)) out->setRawPixel(x, y, 0);
    return out;
}

// Bitmap blocks larger than this on a side go to the file PNG-compressed: Windows reads bitmap
// images only up to 128 pixels and 256 as PNG, and every reader takes PNG images at any size.
constexpr uint32_t kLargestBitmapSide = 128;

bool storedAsPng(const IconImage& image) {
    return !image.png && (image.width > kLargestBitmapSide || image.height > kLargestBitmapSide);
}

}  // namespace

std::vector<size_t> iconFileOrder(const IconResource& icon) {
    std::vector<size_t> order(icon.images.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const bool unchanged =
        std::all_of(icon.images.begin(), icon.images.end(), [](const IconImage& i) { return i.asRead; });
    if (unchanged) return order;
    // GNOME's loader (gdk-pixbuf) draws the largest image, and garbles a PNG image listed after
    // bitmap ones; Windows and the other readers choose by size, so PNG images go first.
    std::stable_partition(order.begin(), order.end(), [&](size_t i) {
        return icon.images[i].png || storedAsPng(icon.images[i]);
    });
    return order;
}

std::vector<uint8_t> serializeIcon(const IconResource& icon, std::string* error) {
    if (icon.images.size() > 0xFFFF) {
        if (error) *error = translate("gs", "Cannot save an icon of more than 65535 images");
        return {};
    }
    // The blocks as they go to the file: large bitmap images become PNG files.
    std::vector<std::vector<uint8_t>> converted(icon.images.size());
    std::vector<std::span<const uint8_t>> blocks(icon.images.size());
    uint64_t total = 6 + 16 * uint64_t(icon.images.size());
    for (size_t i = 0; i < icon.images.size(); ++i) {
        const IconImage& image = icon.images[i];
        blocks[i] = image.data;
        if (storedAsPng(image)) {
            auto bitmap = blockToBitmap32(image);
            auto png = bitmap ? encodePngBlock(*bitmap, error) : std::nullopt;
            if (!png) {
                if (error && error->empty())
                    *error = fillText(translate("gs", "Cannot compress the %1 x %2 image"),
                                      {std::to_string(image.width), std::to_string(image.height)});
                return {};
            }
            converted[i] = std::move(*png);
            blocks[i] = converted[i];
        }
        total += blocks[i].size();
    }
    if (total > 0xFFFFFFFFu) {
        if (error) *error = translate("gs", "Cannot save an icon file larger than 4 GiB");
        return {};
    }
    const std::vector<size_t> order = iconFileOrder(icon);
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(uint16_t(icon.images.size()));
    uint64_t offset = 6 + 16 * uint64_t(icon.images.size());
    for (size_t i : order) {
        const IconImage& image = icon.images[i];
        const bool png = image.png || !converted[i].empty();
        uint16_t planes = 1, bitCount = uint16_t(image.bitsPerPixel);
        if (!png && image.data.size() >= 16) {
            planes = loadU16(image.data.data() + 12);
            bitCount = loadU16(image.data.data() + 14);
        }
        if (png && !image.png) bitCount = 32;
        const uint32_t product = uint32_t(planes) * bitCount;
        // Sizes of 256 and more are stored modulo 256, as readers expect (0 stands for 256).
        out.u8(uint8_t(image.width % 256));
        out.u8(uint8_t(image.height % 256));
        out.u8(!png && product < 8 ? uint8_t(1u << product) : 0);
        out.u8(0);
        out.u16(planes);
        out.u16(bitCount);
        out.u32(uint32_t(blocks[i].size()));
        out.u32(uint32_t(offset));
        offset += blocks[i].size();
    }
    for (size_t i : order) {
        const size_t at = out.data().size();
        out.bytes(blocks[i].data(), blocks[i].size());
        // A block the program made goes to the file with biSizeImage 0 (the block in memory keeps its
        // value); one still exactly as read from a file goes back byte for byte.
        if (!icon.images[i].png && !icon.images[i].asRead && converted[i].empty() && blocks[i].size() >= 24)
            storeU32(out.data().data() + at + 20, 0);
    }
    return std::move(out.data());
}

bool WriteIconToICOFile(const IconResource& icon, const std::string& path, std::string* error) {
    auto report = [&](const char* text) {
        if (error) *error = userText(text);
        return false;
    };
    if (icon.images.size() > 0xFFFF) return report(icomsg::kWriteHeader);
    std::string reason;
    const std::vector<uint8_t> bytes = serializeIcon(icon, &reason);
    if (bytes.empty()) {
        if (error) *error = reason;
        return false;
    }
    AtomicFile file(path);
    if (!file.open()) return report(icomsg::kCreateFile);
    if (std::fwrite(bytes.data(), 1, 6, file.stream()) != 6) {
        file.abandon();
        return report(icomsg::kWriteHeader);
    }
    const size_t rest = bytes.size() - 6;
    if (std::fwrite(bytes.data() + 6, 1, rest, file.stream()) != rest || !file.commit()) {
        file.abandon();
        return report("");
    }
    return true;
}

}  // namespace gs
