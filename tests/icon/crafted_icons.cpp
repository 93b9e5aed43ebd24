#include "icon/crafted_icons.h"

#include <algorithm>
#include <cmath>

#include "base/bytes.h"
#include "gdi/bitmap.h"
#include "icon/icon_maker.h"
#include "icon/png_block.h"

namespace gs::test {

void CraftedIcon::layOut() {
    uint32_t offset = uint32_t(6 + 16 * entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].offset = offset;
        entries[i].bytes = uint32_t(blocks[i].size());
        offset += entries[i].bytes;
    }
}

std::vector<uint8_t> CraftedIcon::bytes() const {
    ByteWriter out;
    out.u16(0);
    out.u16(type);
    out.u16(uint16_t(count < 0 ? int(entries.size()) : count));
    for (const IcoDirEntry& e : entries) {
        out.u8(e.width);
        out.u8(e.height);
        out.u8(e.colourCount);
        out.u8(e.reserved);
        out.u16(e.planes);
        out.u16(e.bitCount);
        out.u32(e.bytes);
        out.u32(e.offset);
    }
    for (const auto& block : blocks) out.bytes(block);
    out.bytes(trailing);
    return std::move(out.data());
}

namespace {

BitmapPtr logo(int side) {
    auto b = Bitmap::create(side, side, 32);
    const double c = (side - 1) / 2.0, r = side * 0.42;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x - c, y - c);
            const uint32_t alpha = uint32_t(std::lround(std::clamp(r - d + 0.5, 0.0, 1.0) * 255));
            const uint32_t colour = d < r * 0.5 ? 0xF0C020u : 0x2050C0u + uint32_t(x);
            b->setRawPixel(x, y, alpha ? (alpha << 24) | colour : 0u);
        }
    return b;
}

const MakeFormat& formatOf(int side, int bits) {
    for (const MakeFormat& f : allMakeFormats())
        if (f.width == side && f.bits == bits) return f;
    return allMakeFormats()[0];
}

// Offsets inside a bitmap block of the sound icon.
uint32_t xorAt(uint32_t bits) { return 40 + (bits <= 8 ? 4u << bits : 0u); }
uint32_t andAt(uint32_t side, uint32_t bits) { return xorAt(bits) + ((side * bits + 31) / 32) * 4 * side; }
bool maskBit(const std::vector<uint8_t>& block, uint32_t side, uint32_t bits, uint32_t x, uint32_t row) {
    const uint32_t stride = ((side + 31) / 32) * 4;
    return (block[andAt(side, bits) + stride * row + x / 8] >> (7 - x % 8)) & 1u;
}

using Mutation = std::function<void(CraftedIcon&)>;

std::function<std::vector<uint8_t>()> crafted(Mutation mutate) {
    return [mutate] {
        CraftedIcon icon = soundIcon();
        mutate(icon);
        return icon.bytes();
    };
}

}  // namespace

CraftedIcon soundIcon() {
    static const std::vector<uint8_t> file = [] {
        auto picture = logo(300);
        auto piece = framePicture(std::move(picture), {}, true);
        const std::vector<MakeFormat> formats = {formatOf(256, 32), formatOf(48, 32), formatOf(32, 32), formatOf(24, 32),
                                                 formatOf(16, 32),  formatOf(32, 8),  formatOf(16, 4)};
        auto icon = makeIconFromPiece(*piece->colour, *piece->mask, formats, Resample::Smooth);
        return serializeIcon(*icon);
    }();
    const ScannedIcon scanned = scanIcoData(file);
    CraftedIcon icon;
    for (const ScannedImage& image : scanned.images) {
        icon.entries.push_back(image.entry);
        const auto block = scannedBlock(scanned, image);
        icon.blocks.emplace_back(block.begin(), block.end());
    }
    return icon;
}

std::vector<CraftCase> craftedCases() {
    const Severity E = Severity::Error, W = Severity::Warning, N = Severity::Note;
    std::vector<CraftCase> cases = {
        {"header", E, "the file is a cursor (type 2), not an icon", crafted([](CraftedIcon& i) { i.type = 2; })},
        {"no-images", E, "the directory lists no image", crafted([](CraftedIcon& i) { i.count = 0; })},
        // A PNG picture named as an icon, as websites serve favicon.ico: the sound icon's 256 image.
        {"png-picture", E, "the file is a PNG picture, not an icon",
         [] { return soundIcon().blocks[kPng256]; }},
        {"directory-cut", E, "the directory lists 65535 images, but the file holds only",
         crafted([](CraftedIcon& i) { i.count = 0xFFFF; })},
        {"offset-beyond-end", E, "image 2 (unreadable): the image's offset lies beyond the end of the file",
         crafted([](CraftedIcon& i) { i.entries[k48].offset = 0x7FFFFFF0; })},
        {"offset-in-directory", E, "image 2 (unreadable): its data starts at 6, inside the header and directory",
         crafted([](CraftedIcon& i) { i.entries[k48].offset = 6; })},
        {"unreadable", E, "image 3 (unreadable): the bitmap is compressed (compression 1)",
         crafted([](CraftedIcon& i) { storeU32(i.blocks[k32].data() + 16, 1); })},
        {"unreadable", E, "image 1 (256 x 256 at 32 bits, PNG): the PNG image cannot be decoded",
         crafted([](CraftedIcon& i) { i.blocks[kPng256][i.blocks[kPng256].size() / 2] ^= 0x55; })},
        {"size-beyond-end", E, "image 4 (24 x 24 at 32 bits): the directory gives 2147483647 bytes",
         crafted([](CraftedIcon& i) { i.entries[k24].bytes = 0x7FFFFFFF; })},
        {"size-short", E, "image 5 (16 x 16 at 32 bits): the directory gives 1064 bytes, the image takes 1128",
         crafted([](CraftedIcon& i) { i.entries[k16].bytes -= 64; })},
        {"size-long", N, "image 4 (24 x 24 at 32 bits): 100 bytes after the image are not used",
         crafted([](CraftedIcon& i) {
             i.blocks[k24].resize(i.blocks[k24].size() + 100, 0);
             i.layOut();
         })},
        {"overlap", W, "image 3 (32 x 32 at 32 bits): its data shares bytes",
         crafted([](CraftedIcon& i) { i.entries[k48].bytes += 200; })},
        {"entry-width", W, "image 5 (16 x 16 at 32 bits): the directory gives the width as 17",
         crafted([](CraftedIcon& i) { i.entries[k16].width = 17; })},
        {"entry-height", W, "image 6 (32 x 32 at 8 bits): the directory gives the height as 256",
         crafted([](CraftedIcon& i) { i.entries[k32at8].height = 0; })},
        {"entry-256", W, "image 1 (256 x 256 at 32 bits, PNG): the directory gives the width as 255",
         crafted([](CraftedIcon& i) { i.entries[kPng256].width = 255; })},
        {"entry-colours", W, "image 7 (16 x 16 at 4 bits): the directory gives 0 colours, the image has 16",
         crafted([](CraftedIcon& i) { i.entries[k16at4].colourCount = 0; })},
        {"entry-planes", W, "image 2 (48 x 48 at 32 bits): the directory gives 0 planes, not 1",
         crafted([](CraftedIcon& i) { i.entries[k48].planes = 0; })},
        {"entry-bits", W, "image 3 (32 x 32 at 32 bits): the directory gives 24 bits per pixel",
         crafted([](CraftedIcon& i) { i.entries[k32].bitCount = 24; })},
        {"height-not-doubled", E, "image 6 (32 x 32 at 8 bits): the bitmap header gives the height 32, not twice it",
         crafted([](CraftedIcon& i) { storeU32(i.blocks[k32at8].data() + 8, 32); })},
        {"header-planes", W, "image 4 (24 x 24 at 32 bits): the bitmap header gives 2 planes, not 1",
         crafted([](CraftedIcon& i) { storeU16(i.blocks[k24].data() + 12, 2); })},
        {"mask-missing", E, "image 7 (16 x 16 at 4 bits): the mask rows are missing from the file",
         crafted([](CraftedIcon& i) {
             i.blocks[k16at4].resize(andAt(16, 4));
             i.layOut();
         })},
        {"mask-missing", W, "image 7 (16 x 16 at 32 bits): the mask rows are missing from the file",
         crafted([](CraftedIcon& i) {
             // Last in the file, as some writers leave a 32-bit image.
             std::swap(i.blocks[k16], i.blocks[k16at4]);
             std::swap(i.entries[k16], i.entries[k16at4]);
             i.blocks[k16at4].resize(andAt(16, 32));
             i.layOut();
         })},
        {"alpha-empty", W, "image 5 (16 x 16 at 32 bits): every alpha value is 0",
         crafted([](CraftedIcon& i) {
             for (uint32_t p = 0; p < 256; ++p) i.blocks[k16][40 + 4 * p + 3] = 0;
         })},
        {"mask-alpha", W, "image 3 (32 x 32 at 32 bits): the mask disagrees with the alpha at",
         crafted([](CraftedIcon& i) {
             auto& b = i.blocks[k32];
             std::fill(b.begin() + andAt(32, 32), b.end(), 0xFF);
         })},
        {"masked-not-black", E, "image 6 (32 x 32 at 8 bits):",
         crafted([](CraftedIcon& i) {
             auto& b = i.blocks[k32at8];
             uint32_t white = 0;
             while (white < 256 && b[40 + 4 * white] + b[41 + 4 * white] + b[42 + 4 * white] == 0) ++white;
             for (uint32_t row = 0; row < 32; ++row)
                 for (uint32_t x = 0; x < 32; ++x)
                     if (maskBit(b, 32, 8, x, row)) b[xorAt(8) + 32 * row + x] = uint8_t(white);
         })},
        {"masked-not-black", E, "image 6 (16 x 16 at 4 bits): 92 transparent pixels are not black",
         crafted([](CraftedIcon& i) {
             // Every entry of the table in use and none black: the repair has to leave 4 bits.
             i.blocks.erase(i.blocks.begin() + k16);
             i.entries.erase(i.entries.begin() + k16);
             auto& b = i.blocks.back();
             for (uint32_t e = 0; e < 16; ++e) {
                 b[40 + 4 * e] = uint8_t(15 + 16 * e);
                 b[41 + 4 * e] = 200;
                 b[42 + 4 * e] = 100;
             }
             uint32_t next = 0;
             for (uint32_t row = 0; row < 16; ++row)
                 for (uint32_t x = 0; x < 16; ++x) {
                     const uint32_t index = maskBit(b, 16, 4, x, row) ? 0 : next++ % 16;
                     uint8_t& byte = b[xorAt(4) + 8 * row + x / 2];
                     byte = uint8_t(x % 2 ? (byte & 0xF0) | index : (byte & 0x0F) | (index << 4));
                 }
             i.layOut();
         })},
        {"png-small", W, "image 3 (32 x 32 at 32 bits, PNG): stored as PNG below 256 x 256",
         crafted([](CraftedIcon& i) {
             const ScannedIcon scanned = scanIcoData(soundIcon().bytes());
             auto shown = decodeScannedImage(scanned, scanned.images[k32]);
             auto bitmap = Bitmap::create(32, 32, 32);
             for (uint32_t y = 0; y < 32; ++y)
                 for (uint32_t x = 0; x < 32; ++x) bitmap->setRawPixel(int(x), int(y), shown->pixels[y * 32 + x]);
             i.blocks[k32] = *encodePngBlock(*bitmap);
             i.entries[k32].colourCount = 0;
             i.layOut();
         })},
        {"png-order", E, "image 7 (256 x 256 at 32 bits, PNG): the largest image is PNG-compressed and listed after",
         crafted([](CraftedIcon& i) {
             std::rotate(i.blocks.begin(), i.blocks.begin() + 1, i.blocks.end());
             std::rotate(i.entries.begin(), i.entries.begin() + 1, i.entries.end());
             i.layOut();
         })},
        {"duplicate", W, "image 8 (16 x 16 at 32 bits): repeats the size and depth of image 5",
         crafted([](CraftedIcon& i) {
             i.blocks.push_back(i.blocks[k16]);
             i.entries.push_back(i.entries[k16]);
             i.layOut();
         })},
        {"missing-sizes", N, "no image of 24 pixels",
         crafted([](CraftedIcon& i) {
             i.blocks.erase(i.blocks.begin() + k24);
             i.entries.erase(i.entries.begin() + k24);
             i.layOut();
         })},
        {"unused-bytes", N, "100 bytes of the file belong to no image",
         crafted([](CraftedIcon& i) { i.trailing.assign(100, 0xAB); })},
    };
    return cases;
}

std::vector<ShownPixels> shownPixels(const std::vector<uint8_t>& bytes) {
    std::vector<ShownPixels> out;
    const ScannedIcon icon = scanIcoData(bytes);
    for (const ScannedImage& image : icon.images)
        if (auto shown = decodeScannedImage(icon, image)) out.push_back({shown->width, shown->height, shown->pixels});
    return out;
}

}  // namespace gs::test
