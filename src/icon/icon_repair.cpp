#include "icon/icon_repair.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <tuple>

#include "base/bytes.h"
#include "base/user_text.h"
#include "gdi/bitmap.h"
#include "icon/png_block.h"

namespace gs {

bool parseDropList(const std::string& text, std::vector<DropRule>& rules, std::string* error) {
    rules.clear();
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        DropRule rule;
        const char* p = item.data();
        const char* end = item.data() + item.size();
        auto [next, ec] = std::from_chars(p, end, rule.size);
        bool ok = ec == std::errc() && rule.size > 0 && rule.size <= 32768;
        if (ok && next != end) {
            ok = *next == '-';
            if (ok) {
                auto [last, ec2] = std::from_chars(next + 1, end, rule.bits);
                ok = ec2 == std::errc() && last == end && rule.bits > 0 && rule.bits <= 32;
            }
        }
        if (!ok) {
            if (error)
                *error = fillText(translate("gs", "--drop takes SIZE or SIZE-DEPTH names such as 48,16-4, not %1"), {text});
            return false;
        }
        rules.push_back(rule);
        at = comma + 1;
    }
    return true;
}

namespace {

// One image of the mended file.
struct Kept {
    uint32_t number = 0;  // the image's number in the original directory
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bits = 0;  // a bitmap's depth, or a PNG's depth × channels
    bool png = false;
    uint16_t directoryBits = 32;  // what the directory says of a PNG image's depth
    std::vector<uint8_t> block;
    ShownImage shown;
};

std::string label(const Kept& k) {
    return fillText(k.png ? translate("gs", "image %1 (%2 x %3 at %4 bits, PNG)")
                          : translate("gs", "image %1 (%2 x %3 at %4 bits)"),
                    {std::to_string(k.number), std::to_string(k.width), std::to_string(k.height), std::to_string(k.bits)});
}

std::string number(uint64_t n) { return std::to_string(n); }

BitmapPtr bitmapOf(const ShownImage& shown) {
    auto bitmap = Bitmap::create(int(shown.width), int(shown.height), 32);
    if (!bitmap) return nullptr;
    for (uint32_t y = 0; y < shown.height; ++y)
        for (uint32_t x = 0; x < shown.width; ++x)
            bitmap->setRawPixel(int(x), int(y), shown.pixels[size_t(y) * shown.width + x]);
    return bitmap;
}

// A 32-bit bitmap block of the pixels, with the mask set where alpha is 0.
std::vector<uint8_t> bitmapBlock32(const ShownImage& shown) {
    const uint32_t w = shown.width, h = shown.height;
    const size_t xorStride = size_t(w) * 4, andStride = ((size_t(w) + 31) / 32) * 4;
    std::vector<uint8_t> block(40 + xorStride * h + andStride * h, 0);
    BitmapInfoHeader header;
    header.biWidth = int32_t(w);
    header.biHeight = int32_t(2 * h);
    header.biBitCount = 32;
    header.store(block.data());
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t row = h - 1 - y;
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t v = shown.pixels[size_t(y) * w + x];
            storeU32(block.data() + 40 + xorStride * row + 4 * x, v);
            if ((v >> 24) == 0) block[40 + xorStride * h + andStride * row + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    return block;
}

// A size budget is worth the time of zlib's best compression.
constexpr int kBestCompression = 9;

class Mender {
public:
    Mender(const ScannedIcon& icon, const RepairOptions& options) : m_icon(icon), m_options(options) {}

    std::optional<IconRepair> run(std::string* error) {
        if (m_icon.pngPicture) change(translate("gs", "the PNG picture made the image of an icon"));
        collect();
        if (m_kept.empty()) {
            if (error) *error = translate("gs", "no image of the file can be read");
            return std::nullopt;
        }
        order();
        if (m_options.budget != 0) {
            fitBudget();
            // Images the budget compressed join the PNG images at the front.
            std::stable_partition(m_kept.begin(), m_kept.end(), [](const Kept& k) { return k.png; });
        }
        if (fileSize() > 0xFFFFFFFFu) {
            if (error) *error = translate("gs", "the mended icon would be larger than 4 GiB");
            return std::nullopt;
        }
        m_result.bytes = serialize();
        noteDirectory();
        if (m_result.overBudget)
            change(GS_TEXT("gs", "the file is still %1 bytes over the budget of %2"),
                   {number(fileSize() - m_options.budget), number(m_options.budget)});
        return std::move(m_result);
    }

private:
    void change(std::string text) { m_result.changes.push_back(std::move(text)); }
    // The change told in the user's language.
    void change(const char* text, std::initializer_list<std::string_view> values) {
        change(fillText(translate("gs", text), values));
    }

    void collect() {
        std::map<std::tuple<uint32_t, uint32_t, uint32_t>, uint32_t> seen;
        const uint64_t allowance = std::max<uint64_t>(uint64_t(1) << 26, 64 * m_icon.fileSize());
        uint64_t pixels = 0;
        for (uint32_t i = 0; i < m_icon.images.size(); ++i) {
            const ScannedImage& image = m_icon.images[i];
            const std::string name = number(i + 1);
            std::string reason;  // in the user's language
            pixels += uint64_t(image.width) * image.height;
            std::optional<ShownImage> shown;
            if (pixels > allowance)
                reason = translate("gs", "the file asks for too many pixels");
            else
                shown = decodeScannedImage(m_icon, image, nullptr, &reason);
            if (!shown) {
                change(GS_TEXT("gs", "dropped image %1: %2"), {name, reason});
                continue;
            }
            auto [it, added] = seen.try_emplace({image.width, image.height, image.bits}, i + 1);
            if (!added) {
                change(GS_TEXT("gs", "dropped image %1 (%2): it repeats image %3"),
                       {name, describeScannedImage(image, true), number(it->second)});
                continue;
            }
            Kept k;
            k.number = i + 1;
            k.width = image.width;
            k.height = image.height;
            k.bits = image.bits;
            k.shown = std::move(*shown);
            if (image.png()) {
                if (image.width < 256 && image.height < 256) {
                    k.block = bitmapBlock32(k.shown);
                    k.bits = 32;
                    change(GS_TEXT("gs", "%1: stored as a 32-bit bitmap instead of PNG, which older loaders cannot read"),
                           {label(k)});
                } else {
                    k.png = true;
                    if (image.entry.bitCount != 0) k.directoryBits = image.entry.bitCount;
                    const auto block = scannedBlock(m_icon, image).first(size_t(image.needed));
                    k.block.assign(block.begin(), block.end());
                }
            } else {
                mendBitmap(image, k);
            }
            m_kept.push_back(std::move(k));
        }
    }

    // The block rebuilt from the original: a plain 40-byte header, the colour table, the colour
    // rows with transparent pixels black, and the mask as the image shows it.
    void mendBitmap(const ScannedImage& image, Kept& k) {
        const auto source = scannedBlock(m_icon, image);
        const uint32_t w = image.width, h = image.height, bits = image.bits;
        const uint32_t entries = bits <= 8 ? image.tableEntries : 0;
        const size_t xorStride = ((size_t(w) * bits + 31) / 32) * 4, andStride = ((size_t(w) + 31) / 32) * 4;
        const size_t xorAt = 40 + 4 * size_t(entries), andAt = xorAt + xorStride * h;
        k.block.assign(andAt + andStride * h, 0);
        BitmapInfoHeader header = BitmapInfoHeader::load(source.data());
        header.biSize = 40;
        header.biHeight = int32_t(2 * h);
        header.biPlanes = 1;
        header.biSizeImage = 0;
        header.biClrUsed = bits <= 8 && entries < (1u << bits) ? entries : 0;
        header.store(k.block.data());
        if (!image.heightDoubled) change(GS_TEXT("gs", "%1: header height doubled to count the mask rows"), {label(k)});
        if (image.headerPlanes != 1) change(GS_TEXT("gs", "%1: header planes set to 1"), {label(k)});
        if (bits > 8 && image.tableEntries != 0) change(GS_TEXT("gs", "%1: unused colour table removed"), {label(k)});
        std::memcpy(k.block.data() + 40, source.data() + image.headerSize, 4 * size_t(entries));
        std::memcpy(k.block.data() + xorAt, source.data() + image.xorOffset, xorStride * h);
        const bool alphaRules = bits == 32 && k.shown.alphaUsed;
        if (image.maskPresent && !alphaRules)
            std::memcpy(k.block.data() + andAt, source.data() + image.andOffset, andStride * h);
        if (!image.maskPresent) change(GS_TEXT("gs", "%1: missing mask rows added"), {label(k)});
        // Every pixel the image shows as transparent gets its mask bit, and (below 32 bits) a black
        // colour, so loaders that XOR the colour over the mask draw nothing there.
        const uint32_t blackIndex = bits <= 8 && k.shown.maskedNotBlack != 0 ? findBlack(k, xorAt, entries) : 0;
        uint64_t blackened = 0;
        for (uint32_t y = 0; y < h; ++y) {
            const size_t row = h - 1 - y;
            uint8_t* colour = k.block.data() + xorAt + xorStride * row;
            uint8_t* mask = k.block.data() + andAt + andStride * row;
            for (uint32_t x = 0; x < w; ++x) {
                const bool clear = k.shown.pixels[size_t(y) * w + x] == 0;
                const uint8_t bit = uint8_t(0x80 >> (x % 8));
                if (bits == 32) {
                    if (!k.shown.alphaUsed) storeU32(colour + 4 * x, k.shown.pixels[size_t(y) * w + x]);
                    if (clear) mask[x / 8] |= bit;
                    continue;
                }
                if (!clear || k.shown.maskedNotBlack == 0) continue;
                if (blackenPixel(colour, x, bits, blackIndex)) ++blackened;
            }
        }
        if (bits == 32 && !k.shown.alphaUsed) change(GS_TEXT("gs", "%1: alpha made from the mask"), {label(k)});
        if (alphaRules && image.maskPresent && k.shown.maskAlphaDisagree != 0)
            change(GS_TEXT("gs", "%1: mask made from the alpha (%2 pixels)"), {label(k), number(k.shown.maskAlphaDisagree)});
        if (blackened != 0) change(GS_TEXT("gs", "%1: %2 transparent pixels made black"), {label(k), number(blackened)});
        if (m_blackUnavailable) {
            // No entry can be black: at 32 bits the image shows the same pixels with alpha.
            m_blackUnavailable = false;
            const std::string before = label(k);
            k.block = bitmapBlock32(k.shown);
            k.bits = 32;
            change(GS_TEXT("gs", "%1: stored at 32 bits, since every colour of its table is in use and none is black"),
                   {before});
        }
    }

    // A colour-table index that is black: an existing black entry, or else an entry no visible
    // pixel uses, turned black. kNoIndex when every entry is in use and none is black.
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
    uint32_t findBlack(Kept& k, size_t xorAt, uint32_t entries) {
        uint8_t* table = k.block.data() + 40;
        for (uint32_t i = 0; i < entries; ++i)
            if (table[4 * i] == 0 && table[4 * i + 1] == 0 && table[4 * i + 2] == 0) return i;
        std::vector<bool> used(entries, false);
        const size_t xorStride = ((size_t(k.width) * k.bits + 31) / 32) * 4;
        for (uint32_t y = 0; y < k.height; ++y) {
            const uint8_t* row = k.block.data() + xorAt + xorStride * (k.height - 1 - y);
            for (uint32_t x = 0; x < k.width; ++x) {
                if (k.shown.pixels[size_t(y) * k.width + x] == 0) continue;
                const uint32_t index = k.bits == 1   ? (row[x / 8] >> (7 - x % 8)) & 1u
                                       : k.bits == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 15u
                                                     : row[x];
                if (index < entries) used[index] = true;
            }
        }
        for (uint32_t i = 0; i < entries; ++i)
            if (!used[i]) {
                std::memset(table + 4 * i, 0, 4);
                return i;
            }
        m_blackUnavailable = true;
        return kNoIndex;
    }

    // Sets a transparent pixel's colour to black; true when it was not black before.
    bool blackenPixel(uint8_t* row, uint32_t x, uint32_t bits, uint32_t blackIndex) {
        switch (bits) {
        case 1:
        case 4:
        case 8: {
            if (blackIndex == kNoIndex) return false;
            const uint32_t shift = bits == 8 ? 0 : bits == 4 ? (x % 2 ? 0 : 4) : 7 - x % 8;
            const uint32_t perByte = 8 / bits;
            uint8_t& byte = row[x / perByte];
            const uint32_t maskBits = ((1u << bits) - 1) << shift;
            const uint32_t before = (byte & maskBits) >> shift;
            if (before == blackIndex) return false;
            byte = uint8_t((byte & ~maskBits) | (blackIndex << shift));
            return true;
        }
        case 16: {
            const bool black = loadU16(row + 2 * x) == 0;
            storeU16(row + 2 * x, 0);
            return !black;
        }
        default: {
            const bool black = row[3 * x] == 0 && row[3 * x + 1] == 0 && row[3 * x + 2] == 0;
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = 0;
            return !black;
        }
        }
    }

    // PNG images first: GNOME's loader misdraws a PNG image listed after bitmap ones; Windows
    // chooses by size and depth, not by position.
    void order() {
        std::vector<uint32_t> before;
        for (const Kept& k : m_kept) before.push_back(k.number);
        std::stable_partition(m_kept.begin(), m_kept.end(), [](const Kept& k) { return k.png; });
        for (size_t i = 0; i < m_kept.size(); ++i)
            if (m_kept[i].number != before[i]) {
                change(GS_TEXT("gs", "PNG-compressed images listed first"), {});
                return;
            }
    }

    uint64_t fileSize() const {
        uint64_t size = 6 + 16 * uint64_t(m_kept.size());
        for (const Kept& k : m_kept) size += k.block.size();
        return size;
    }

    void fitBudget() {
        const uint64_t budget = m_options.budget;
        // The best compression for PNG images, then PNG for the largest true-colour bitmaps first.
        for (Kept& k : m_kept) {
            if (fileSize() <= budget) return;
            if (!k.png) continue;
            auto bitmap = bitmapOf(k.shown);
            auto png = bitmap ? encodePngBlock(*bitmap, nullptr, kBestCompression) : std::nullopt;
            if (png && png->size() < k.block.size()) {
                change(GS_TEXT("gs", "%1: PNG recompressed at the best compression, saves %2 bytes"),
                       {label(k), number(k.block.size() - png->size())});
                k.block = std::move(*png);
                k.bits = 32;
                k.directoryBits = 32;
            }
        }
        std::vector<size_t> bySize(m_kept.size());
        for (size_t i = 0; i < bySize.size(); ++i) bySize[i] = i;
        std::stable_sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) {
            return uint64_t(m_kept[a].width) * m_kept[a].height > uint64_t(m_kept[b].width) * m_kept[b].height;
        });
        for (size_t i : bySize) {
            if (fileSize() <= budget) return;
            Kept& k = m_kept[i];
            if (k.png || k.bits < 24 || takenAt32(k)) continue;
            auto bitmap = bitmapOf(k.shown);
            auto png = bitmap ? encodePngBlock(*bitmap, nullptr, kBestCompression) : std::nullopt;
            if (png && png->size() < k.block.size()) {
                const std::string before = label(k);
                const uint64_t saved = k.block.size() - png->size();
                k.block = std::move(*png);
                k.png = true;
                k.bits = 32;
                change(GS_TEXT("gs", "%1: stored as PNG, saves %2 bytes"), {before, number(saved)});
            }
        }
        // Then what the user allows to go, largest first, while more than one image is left.
        for (size_t pass = 0; pass < 2 && fileSize() > budget; ++pass) {
            bySize.resize(m_kept.size());
            for (size_t i = 0; i < bySize.size(); ++i) bySize[i] = i;
            std::stable_sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) {
                return uint64_t(m_kept[a].width) * m_kept[a].height > uint64_t(m_kept[b].width) * m_kept[b].height;
            });
            std::vector<bool> gone(m_kept.size(), false);
            size_t left = m_kept.size();
            for (size_t i : bySize) {
                if (fileSize() - droppedBytes(gone) <= budget || left <= 1) break;
                if (!dropAllowed(m_kept[i])) continue;
                gone[i] = true;
                --left;
                change(GS_TEXT("gs", "dropped %1, saves %2 bytes"), {label(m_kept[i]), number(m_kept[i].block.size() + 16)});
            }
            std::vector<Kept> rest;
            for (size_t i = 0; i < m_kept.size(); ++i)
                if (!gone[i]) rest.push_back(std::move(m_kept[i]));
            m_kept = std::move(rest);
        }
        m_result.overBudget = fileSize() > budget;
    }

    uint64_t droppedBytes(const std::vector<bool>& gone) const {
        uint64_t bytes = 0;
        for (size_t i = 0; i < gone.size(); ++i)
            if (gone[i]) bytes += m_kept[i].block.size() + 16;
        return bytes;
    }

    // Another image of the same size already stands at 32 bits (a PNG image would repeat it).
    bool takenAt32(const Kept& k) const {
        return std::any_of(m_kept.begin(), m_kept.end(), [&](const Kept& o) {
            return &o != &k && o.width == k.width && o.height == k.height && o.bits == 32;
        });
    }

    bool dropAllowed(const Kept& k) const {
        return std::any_of(m_options.drop.begin(), m_options.drop.end(), [&](const DropRule& r) {
            return r.size == k.width && r.size == k.height && (r.bits == 0 || r.bits == k.bits);
        });
    }

    std::vector<uint8_t> serialize() const {
        ByteWriter out;
        out.u16(0);
        out.u16(1);
        out.u16(uint16_t(m_kept.size()));
        uint64_t offset = 6 + 16 * uint64_t(m_kept.size());
        for (const Kept& k : m_kept) {
            const IcoDirEntry e = entryOf(k, offset);
            out.u8(e.width);
            out.u8(e.height);
            out.u8(e.colourCount);
            out.u8(0);
            out.u16(e.planes);
            out.u16(e.bitCount);
            out.u32(e.bytes);
            out.u32(e.offset);
            offset += k.block.size();
        }
        for (const Kept& k : m_kept) out.bytes(k.block.data(), k.block.size());
        return std::move(out.data());
    }

    static IcoDirEntry entryOf(const Kept& k, uint64_t offset) {
        IcoDirEntry e;
        e.width = uint8_t(k.width >= 256 ? 0 : k.width);
        e.height = uint8_t(k.height >= 256 ? 0 : k.height);
        e.colourCount = !k.png && k.bits < 8 ? uint8_t(1u << k.bits) : 0;
        e.planes = 1;
        e.bitCount = k.png ? k.directoryBits : uint16_t(k.bits);
        e.bytes = uint32_t(k.block.size());
        e.offset = uint32_t(offset);
        return e;
    }

    // The directory fields rewritten, per image (offsets move with every other change and are
    // not reported).
    void noteDirectory() {
        if (m_icon.pngPicture) return;  // a PNG picture had no directory to mend
        for (const Kept& k : m_kept) {
            const IcoDirEntry& was = m_icon.images[k.number - 1].entry;
            const IcoDirEntry now = entryOf(k, 0);
            std::string fields;
            auto differs = [&](const char* field, uint64_t a, uint64_t b) {
                if (a != b)
                    fields += std::string(fields.empty() ? "" : ", ") +
                              fillText(translate("gs", field), {number(a), number(b)});
            };
            differs(GS_TEXT("gs", "width %1 -> %2"), was.width, now.width);
            differs(GS_TEXT("gs", "height %1 -> %2"), was.height, now.height);
            differs(GS_TEXT("gs", "colours %1 -> %2"), was.colourCount, now.colourCount);
            differs(GS_TEXT("gs", "reserved %1 -> %2"), was.reserved, now.reserved);
            differs(GS_TEXT("gs", "planes %1 -> %2"), was.planes, now.planes);
            differs(GS_TEXT("gs", "bits %1 -> %2"), was.bitCount, now.bitCount);
            differs(GS_TEXT("gs", "bytes %1 -> %2"), was.bytes, now.bytes);
            if (!fields.empty()) change(GS_TEXT("gs", "%1: directory entry set from the image (%2)"), {label(k), fields});
        }
        if (m_icon.reserved != 0 || m_icon.type != 1) change(GS_TEXT("gs", "file header set to an icon's (reserved 0, type 1)"), {});
        if (m_icon.images.size() < m_icon.count)
            change(GS_TEXT("gs", "image count set to the %1 images the file holds"), {number(m_kept.size())});
    }

    const ScannedIcon& m_icon;
    const RepairOptions& m_options;
    IconRepair m_result;
    std::vector<Kept> m_kept;
    bool m_blackUnavailable = false;
};

}  // namespace

std::optional<IconRepair> repairIcon(const ScannedIcon& icon, const RepairOptions& options, std::string* error) {
    return Mender(icon, options).run(error);
}

}  // namespace gs
