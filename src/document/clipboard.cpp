#include "document/clipboard.h"

#include <cstring>

#include "base/bytes.h"
#include "gdi/dib.h"

namespace gs {

namespace {

constexpr char kTag[8] = {'G', 'S', 'S', 'E', 'C', 'T', '1', '\0'};
// Far beyond any icon image, small enough that a hostile block cannot ask for much.
constexpr int kMaxSide = 16384;

BitmapPtr readBlock(ByteReader& in) {
    uint32_t size = 0;
    if (!in.u32(size) || size > in.remaining()) return nullptr;
    const std::span<const uint8_t> block = in.take(size);
    // The size is checked before anything is allocated for it.
    const std::optional<DibHeaderView> h = readDibHeader(block);
    if (!h || h->width <= 0 || h->height <= 0 || h->width > kMaxSide || h->height > kMaxSide ||
        uint64_t(BytesPerLine(*h)) * uint64_t(h->height) > block.size())
        return nullptr;
    return PackedDIBToDIBSection(block);
}

}  // namespace

std::vector<uint8_t> encodeClipboardPicture(const Bitmap& colour, const Bitmap& mask, int depth) {
    ByteWriter out;
    out.bytes(kTag, sizeof kTag);
    out.u32(uint32_t(depth));
    for (const Bitmap* b : {&colour, &mask}) {
        const std::optional<PackedDIB> dib = BitmapToPackedDIB(*b, 0, 0);
        if (!dib) return {};
        out.u32(uint32_t(dib->size()));
        out.bytes(*dib);
    }
    return out.data();
}

std::optional<ClipboardPicture> decodeClipboardPicture(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof kTag || std::memcmp(bytes.data(), kTag, sizeof kTag) != 0) return std::nullopt;
    ByteReader in(bytes.subspan(sizeof kTag));
    uint32_t depth = 0;
    if (!in.u32(depth) || (depth != 8 && depth != 32)) return std::nullopt;
    ClipboardPicture p;
    p.depth = int(depth);
    p.colour = readBlock(in);
    p.mask = readBlock(in);
    if (!p.colour || !p.mask || p.mask->bitCount() != 1 || p.colour->width() != p.mask->width() ||
        p.colour->height() != p.mask->height())
        return std::nullopt;
    return p;
}

BitmapPtr maskFromAlpha(const Bitmap& colour) {
    BitmapPtr mask = CreateMaskDIBSection(colour.width(), colour.height());
    if (!mask || colour.bitCount() != 32) return mask;
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            if ((colour.rawPixel(x, y) >> 24) == 0) SetMaskBit(*mask, x, y, true);
    return mask;
}

}  // namespace gs
