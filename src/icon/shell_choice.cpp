#include "icon/shell_choice.h"

#include <algorithm>

#include "base/user_text.h"

namespace gs {

namespace {

uint32_t longerSide(const ShellCandidate& c) { return std::max(c.width, c.height); }

}  // namespace

ShellPick pickShellImage(std::span<const ShellCandidate> images, uint32_t requested, uint32_t displayBits) {
    ShellPick pick;
    pick.requested = requested;
    if (images.empty()) return pick;
    // The size: the largest that does not exceed the request, else the smallest above it.
    bool fits = false;
    uint32_t side = 0;
    for (const auto& c : images) {
        const uint32_t s = longerSide(c);
        if (s <= requested && (!fits || s > side)) {
            fits = true;
            side = s;
        }
    }
    if (!fits) {
        side = longerSide(images.front());
        for (const auto& c : images) side = std::min(side, longerSide(c));
    }
    // The depth among the images of that size: the display's, else the deepest below it, else the
    // shallowest. Strict comparisons keep the first image of a tie.
    const ShellCandidate* best = nullptr;
    auto rank = [&](const ShellCandidate& c) -> int64_t {
        if (c.bits == displayBits) return int64_t(1) << 40;
        if (c.bits < displayBits) return int64_t(c.bits) << 20;
        return -int64_t(c.bits);
    };
    for (const auto& c : images)
        if (longerSide(c) == side && (!best || rank(c) > rank(*best))) best = &c;
    pick.image = best->image;
    pick.width = best->width;
    pick.height = best->height;
    pick.bits = best->bits;
    pick.scaling = side == requested ? Scaling::Exact : side < requested ? Scaling::Up : Scaling::Down;
    return pick;
}

const std::array<ShellPlace, 8>& shellPlaces() {
    static const std::array<ShellPlace, 8> places = {{
        {GS_TEXT("gs", "Explorer small icons"), 16},
        {GS_TEXT("gs", "Explorer medium icons"), 48},
        {GS_TEXT("gs", "Explorer large icons"), 96},
        {GS_TEXT("gs", "Explorer extra large icons"), 256},
        {GS_TEXT("gs", "taskbar"), 24},
        {GS_TEXT("gs", "title bar"), 16},
        {GS_TEXT("gs", "Alt+Tab"), 32},
        {GS_TEXT("gs", "browser tab"), 16},
    }};
    return places;
}

uint32_t scaledSize(uint32_t size, uint32_t percent) { return (size * percent + 50) / 100; }

std::vector<ShellCandidate> shellCandidates(const ScannedIcon& icon) {
    std::vector<ShellCandidate> out;
    for (uint32_t i = 0; i < icon.images.size(); ++i) {
        const ScannedImage& image = icon.images[i];
        if (image.readable() && image.width != 0 && image.height != 0)
            out.push_back({i + 1, image.width, image.height, image.bits});
    }
    return out;
}

std::vector<ShellRow> shellTable(std::span<const ShellCandidate> images) {
    std::vector<ShellRow> rows;
    for (const ShellPlace& place : shellPlaces()) {
        ShellRow row{place, {}};
        for (size_t s = 0; s < kShellScales.size(); ++s)
            row.picks[s] = pickShellImage(images, scaledSize(place.size, kShellScales[s]));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace gs
