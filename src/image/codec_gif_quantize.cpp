/*
 * Builds a palette of at most maxColours entries for the pixels whose use flag is set, and fills
 * indices with each such pixel's entry. When the used pixels have no more distinct colours than
 * that, the palette is exactly those colours in first-seen order. Otherwise it cuts the colours by
 * median cut: pixels are counted into five-bit-per-channel bins, and boxes of bins are split until
 * there are enough boxes. Each box's average colour becomes an entry, and ColourMapper then
 * assigns every used pixel an entry.
 */
#include "image/codec_gif_quantize.h"

#include <algorithm>
#include <unordered_map>

#include "gdi/color_mapper.h"

namespace gs {

namespace {

constexpr int kBins = 32 * 32 * 32;  // five bits per channel

// Holds full 8-bit channel sums besides the count, so an entry is the true average of its pixels
// rather than a bin's centre.
struct Bin {
    uint64_t count = 0, r = 0, g = 0, b = 0;
};

struct Box {
    int lo[3], hi[3];  // inclusive ranges in five-bit space: red, green, blue
    uint64_t count = 0;
};

// Red takes the highest five bits; for example (1,2,3) gives 1024 + 64 + 3 = 1091.
int binIndex(int r, int g, int b) { return (r << 10) | (g << 5) | b; }

// Tightens the box to its occupied bins and recounts its pixels; a box with no pixels keeps its
// old bounds and gets count 0.
void shrink(Box& box, const std::vector<Bin>& bins) {
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    uint64_t count = 0;
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const uint64_t c = bins[size_t(binIndex(r, g, b))].count;
                if (c == 0) continue;
                count += c;
                const int v[3] = {r, g, b};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v[k]);
                    hi[k] = std::max(hi[k], v[k]);
                }
            }
    box.count = count;
    if (count == 0) return;
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = lo[k];
        box.hi[k] = hi[k];
    }
}

// Splits along the longest side where half of the box's pixels lie on either side.
bool split(Box& box, Box& other, const std::vector<Bin>& bins) {
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (box.hi[k] - box.lo[k] > box.hi[axis] - box.lo[axis]) axis = k;
    if (box.hi[axis] == box.lo[axis]) return false;
    std::vector<uint64_t> slice(32, 0);
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const int v[3] = {r, g, b};
                slice[size_t(v[axis])] += bins[size_t(binIndex(r, g, b))].count;
            }
    uint64_t acc = 0;
    int cut = box.lo[axis];
    // The loop stops before hi, so cut is at most hi - 1 and neither half is empty; with counts
    // 1,1,1,1 over 0..3 it stops at 1, giving 0..1 and 2..3.
    for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
        acc += slice[size_t(v)];
        cut = v;
        if (acc * 2 >= box.count) break;
    }
    other = box;
    box.hi[axis] = cut;
    other.lo[axis] = cut + 1;
    shrink(box, bins);
    shrink(other, bins);
    return true;
}

}  // namespace

std::vector<RGBQuad> quantizeColours(std::span<const uint32_t> pixels, std::span<const uint8_t> use,
                                     int maxColours, std::vector<uint8_t>& indices) {
    // Pixels that are not in use keep index 0.
    indices.assign(pixels.size(), 0);
    std::vector<RGBQuad> palette;
    // Exact palette when the picture has few colours.
    std::unordered_map<uint32_t, uint8_t> exact;
    bool fits = true;
    for (size_t i = 0; i < pixels.size() && fits; ++i) {
        if (!use[i]) continue;
        // A new colour gets the next free index. When a colour would exceed maxColours, the loop
        // breaks with indices only partly set; the mapper below rewrites every used pixel.
        auto [it, added] = exact.try_emplace(pixels[i], uint8_t(palette.size()));
        if (added) {
            if (int(palette.size()) >= maxColours) {
                fits = false;
                break;
            }
            const uint32_t c = pixels[i];
            // Bits 0–7 go to the first field and bits 16–23 to the third, the same order the
            // median-cut entries use.
            palette.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
        }
        indices[i] = it->second;
    }
    // With no used pixels this returns an empty palette.
    if (fits) return palette;

    std::vector<Bin> bins(kBins);
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (!use[i]) continue;
        const uint32_t c = pixels[i];
        const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        Bin& bin = bins[size_t(binIndex(r >> 3, g >> 3, b >> 3))];
        ++bin.count;
        bin.r += uint64_t(r);
        bin.g += uint64_t(g);
        bin.b += uint64_t(b);
    }
    std::vector<Box> boxes(1);
    boxes[0] = {{0, 0, 0}, {31, 31, 31}, 0};
    shrink(boxes[0], bins);
    // Stops at maxColours boxes, or sooner once every box is a single bin.
    while (int(boxes.size()) < maxColours) {
        // Split the most populous box that still can be split.
        size_t best = boxes.size();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            const bool splittable = b.hi[0] > b.lo[0] || b.hi[1] > b.lo[1] || b.hi[2] > b.lo[2];
            if (splittable && (best == boxes.size() || b.count > boxes[best].count)) best = i;
        }
        if (best == boxes.size()) break;
        Box other;
        if (!split(boxes[best], other, bins)) break;
        boxes.push_back(other);
    }
    palette.clear();
    for (const Box& box : boxes) {
        Bin sum;
        for (int r = box.lo[0]; r <= box.hi[0]; ++r)
            for (int g = box.lo[1]; g <= box.hi[1]; ++g)
                for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                    const Bin& bin = bins[size_t(binIndex(r, g, b))];
                    sum.count += bin.count;
                    sum.r += bin.r;
                    sum.g += bin.g;
                    sum.b += bin.b;
                }
        // A box with no pixels adds no entry, so the palette can have fewer entries than there are
        // boxes.
        if (sum.count == 0) continue;
        palette.push_back({uint8_t(sum.b / sum.count), uint8_t(sum.g / sum.count), uint8_t(sum.r / sum.count), 0});
    }
    ColourMapper mapper(palette);
    for (size_t i = 0; i < pixels.size(); ++i)
        if (use[i]) indices[i] = uint8_t(mapper.nearestBGR(pixels[i] & 0xFFFFFF));
    return palette;
}

}  // namespace gs
