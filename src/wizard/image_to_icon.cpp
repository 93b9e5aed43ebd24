#include "wizard/image_to_icon.h"

#include <algorithm>
#include <map>

#include "base/file_io.h"
#include "base/prompts.h"
#include "gdi/blit.h"
#include "icon/dib.h"
#include "icon/icon_convert.h"
#include "icon/icon_resource.h"
#include "image/picture_loader.h"
#include "wizard/ordered_runner.h"

namespace gs {

namespace {

constexpr int kMaxIconSide = 128;

std::string formatPath(const char* pattern, const std::string& path) {
    const std::string text = pattern;
    const size_t at = text.find("%s");
    return text.substr(0, at) + path + text.substr(at + 2);
}

// 24-bit pixel value (blue in the low byte) of a colour reference.
uint32_t pixelOf(ColorRef c) { return uint32_t(GetBValue(c)) | (uint32_t(GetGValue(c)) << 8) | (uint32_t(GetRValue(c)) << 16); }

uint32_t colourBits(const Bitmap& b, int x, int y) {
    uint32_t v = b.rawPixel(x, y);
    return b.bitCount() == 32 ? (v & 0x00FFFFFFu) : v;
}

void makePixelTransparent(Bitmap& colour, Bitmap& mask, int x, int y) {
    colour.setRawPixel(x, y, 0);
    SetMaskBit(mask, x, y, true);
}

struct LoadedForIcon {
    BitmapPtr bitmap;
    ColorRef transparentColour = 0xFFFFFFFF;
    int width = 0;   // the picture's own size
    int height = 0;
};

// When the picture will be stretched to a known size the loader may decode it smaller (JPEG at
// 1/2, 1/4 or 1/8 scale) as long as both sides stay at least the target's; other formats come
// back exactly as at full size.
std::optional<LoadedForIcon> loadForIcon(const std::string& path, const std::string& extension,
                                         const WizardIconOptions& options) {
    LoadedForIcon out;
    if (options.stretch) {
        LoadOptions hint;
        hint.minWidth = options.targetWidth > 0 ? options.targetWidth : kMaxIconSide;
        hint.minHeight = options.targetHeight > 0 ? options.targetHeight : kMaxIconSide;
        auto loaded = gs::LoadPicture(path, extension, hint);
        if (!loaded || !loaded->bitmap) return std::nullopt;
        out.bitmap = std::move(loaded->bitmap);
        out.transparentColour = loaded->transparentColour;
        out.width = loaded->originalWidth > 0 ? loaded->originalWidth : out.bitmap->width();
        out.height = loaded->originalHeight > 0 ? loaded->originalHeight : out.bitmap->height();
        return out;
    }
    out.bitmap = LoadPicture(path, extension, out.transparentColour);
    if (!out.bitmap) return std::nullopt;
    out.width = out.bitmap->width();
    out.height = out.bitmap->height();
    return out;
}

// Places a fully opaque 24-bit picture into the W x H pair the way the general pair conversion
// does (scaled colour on colour, or centred when smaller and cut at the right and bottom when
// larger, with a transparent border), without first copying the whole picture.
void placeOpaquePicture(const Bitmap& picture, Bitmap& colour, Bitmap& mask, bool stretch) {
    const int w = picture.width(), h = picture.height();
    const int W = colour.width(), H = colour.height();
    if (w == W && h == H) {
        BitBlt(colour, 0, 0, W, H, picture, 0, 0);
        return;
    }
    if (stretch) {
        StretchBlt(colour, 0, 0, W, H, picture, 0, 0, w, h, Rop::SrcCopy, StretchMode::ColorOnColor);
        return;
    }
    FillBitmapBytes(mask, 0xFF);
    int ox = 0, oy = 0;
    if (w < W || h < H) {
        ox = std::max(0, (W - w) / 2);
        oy = std::max(0, (H - h) / 2);
    }
    const int cw = std::min(w, W - ox), ch = std::min(h, H - oy);
    BitBlt(colour, ox, oy, cw, ch, picture, 0, 0);
    for (int y = oy; y < oy + ch; ++y)
        for (int x = ox; x < ox + cw; ++x) SetMaskBit(mask, x, y, false);
}

}  // namespace

BitmapPtr LoadPicture(const std::string& path, const std::string& extension, ColorRef& transparentColour) {
    transparentColour = 0xFFFFFFFF;
    return LoadPictureBitmapWithTransparency(path, extension, transparentColour);
}

int MakeColorTransparent(Bitmap& colour, Bitmap& mask, ColorRef transparent) {
    if (colour.bitCount() < 24) return 0;
    const uint32_t target = pixelOf(transparent);
    const int w = std::min(colour.width(), mask.width()), h = std::min(colour.height(), mask.height());
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (colourBits(colour, x, y) == target) {
                makePixelTransparent(colour, mask, x, y);
                ++changed;
            }
    return changed;
}

int FillCornerTransparent(Bitmap& colour, Bitmap& mask, int x, int y) {
    const int w = std::min(colour.width(), mask.width()), h = std::min(colour.height(), mask.height());
    if (colour.bitCount() < 24 || x < 0 || y < 0 || x >= w || y >= h) return 0;
    const uint32_t seed = colourBits(colour, x, y);
    // Find the whole region first, then paint it, so painting black cannot join regions that were
    // separate. An explicit work list keeps the stack flat on pictures of any size.
    std::vector<uint8_t> inRegion(size_t(w) * size_t(h), 0);
    std::vector<std::pair<int, int>> work{{x, y}};
    inRegion[size_t(y) * w + x] = 1;
    int count = 0;
    while (!work.empty()) {
        auto [px, py] = work.back();
        work.pop_back();
        ++count;
        const std::pair<int, int> next[4] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (auto [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            uint8_t& seen = inRegion[size_t(ny) * w + nx];
            if (seen || colourBits(colour, nx, ny) != seed) continue;
            seen = 1;
            work.push_back({nx, ny});
        }
    }
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            if (inRegion[size_t(py) * w + px]) makePixelTransparent(colour, mask, px, py);
    return count;
}

PictureToIconResult convertPictureToIcon(const std::string& path, const WizardIconOptions& options,
                                         const std::string& destination) {
    PictureToIconResult result;
    auto [base, extension] = splitBaseName(path);
    result.outputPath = joinOutputPath(destination, base + ".ico");

    auto picture = loadForIcon(path, extension, options);
    if (!picture) {
        result.messages.push_back(formatPath(kFileFormatErrorMessage, path));
        return result;
    }
    const int W = options.targetWidth > 0 ? options.targetWidth : std::min(picture->width, kMaxIconSide);
    const int H = options.targetHeight > 0 ? options.targetHeight : std::min(picture->height, kMaxIconSide);
    const int bits = options.targetBits;

    auto icon = CreateBlankICONRESOURCE();
    if (!icon || !RemoveIconImage(*icon, 0) || !AddIconImage(*icon, uint32_t(W), uint32_t(H), uint32_t(bits)))
        return result;

    auto C = CreateBlankDIBSection(W, H, 24);
    auto M = CreateMaskDIBSection(W, H);
    if (!C || !M) return result;
    const Bitmap& source = *picture->bitmap;
    if (source.bitCount() == 24) {
        placeOpaquePicture(source, *C, *M, options.stretch != 0);
    } else {
        auto blankMask = CreateMaskDIBSection(source.width(), source.height());
        if (!blankMask || !CopyImageWithMask(source, *blankMask, *C, *M, options.stretch != 0, RGB(255, 255, 255)))
            return result;
    }
    const ColorRef declared = picture->transparentColour;
    picture.reset();

    if (options.changeColour) MakeColorTransparent(*C, *M, options.transparentColour);
    if (options.keepTransparency && declared != 0xFFFFFFFF) MakeColorTransparent(*C, *M, declared);
    if (options.leftTop) FillCornerTransparent(*C, *M, 0, 0);
    if (options.leftBottom) FillCornerTransparent(*C, *M, 0, H - 1);
    if (options.rightTop) FillCornerTransparent(*C, *M, W - 1, 0);
    if (options.rightBottom) FillCornerTransparent(*C, *M, W - 1, H - 1);

    auto F = CreateBlankDIBSection(W, H, bits);
    auto FM = CreateMaskDIBSection(W, H);
    bool converted = F && FM && CopyImageWithMask(*C, *M, *F, *FM, false, RGB(255, 255, 255));
    C.reset();
    M.reset();
    std::optional<PackedDIB> colourDib, maskDib;
    if (converted) {
        colourDib = BitmapToPackedDIB(*F, 0, bits);
        maskDib = BitmapToPackedDIB(*FM, 0, 1);
    }
    if (!colourDib || !maskDib || !dibtoiconimage(icon->images[0], *colourDib, *maskDib, true))
        result.messages.push_back(kDibToIconImageFailedMessage);
    result.iconFile = SerializeIcon(*icon);
    return result;
}

BatchCounters ConvertImagesToIcons(const std::vector<std::string>& paths, const WizardIconOptions& optionsIn,
                                   const std::string& destination, const BatchHooks& hooks) {
    BatchCounters counters;
    counters.sourceFiles = int(paths.size());
    if (paths.empty()) return counters;
    WizardIconOptions options = optionsIn;
    options.derive();

    // An input that an earlier input's icon overwrites must be read after that icon is written,
    // as one after the other would; such inputs are converted when their turn comes.
    std::vector<bool> inOrderOnly(paths.size(), false);
    {
        std::map<std::string, size_t> outputs;
        for (size_t i = 0; i < paths.size(); ++i) {
            if (outputs.count(canonicalPath(paths[i]))) inOrderOnly[i] = true;
            outputs.emplace(canonicalPath(joinOutputPath(destination, splitBaseName(paths[i]).first + ".ico")), i);
        }
    }
    auto cancelled = [&] { return hooks.cancel && hooks.cancel->load(); };
    struct Pending {
        std::optional<PictureToIconResult> result;  // none: convert when consumed
    };
    auto produce = [&](size_t i) -> Pending {
        if (inOrderOnly[i] || cancelled()) return {};
        return {convertPictureToIcon(paths[i], options, destination)};
    };
    auto consume = [&](size_t i, Pending& pending) -> bool {
        if (cancelled()) {
            counters.cancelled = true;
            return false;
        }
        PictureToIconResult r =
            pending.result ? std::move(*pending.result) : convertPictureToIcon(paths[i], options, destination);
        for (const auto& text : r.messages)
            if (hooks.prompts) hooks.prompts->message(text, kBatchCaption);
        bool ok = r.iconFile.has_value() && r.messages.empty();
        if (r.iconFile) {
            // An empty layout means the writer refused the icon; it counts as a failed save.
            if (!r.iconFile->empty() && writeFileAtomic(r.outputPath, *r.iconFile).ok()) {
                ++counters.saved;
                counters.processed = counters.saved;
            } else {
                if (hooks.prompts) hooks.prompts->message(kSaveIconFailedMessage, kBatchCaption);
                ok = false;
            }
        }
        if (!ok) ++counters.failed;
        ++counters.filesDone;
        if (hooks.progress) hooks.progress(counters);
        return true;
    };
    runOrdered<Pending>(paths.size(), hooks.jobs, produce, consume);
    return counters;
}

}  // namespace gs
