#include "wizard/image_to_icon.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "base/file_io.h"
#include "base/prompts.h"
#include "gdi/blit.h"
#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "icon/icon_resource.h"
#include "image/codec_util.h"
#include "image/picture_loader.h"
#include "image/svg_picture.h"
#include "image/ximage.h"
#include "wizard/ordered_runner.h"

namespace gs {

namespace {

constexpr int kMaxIconSide = 128;

std::string formatPath(const std::string& text, const std::string& path) {
    const size_t at = text.find("%s");
    if (at == std::string::npos) return text;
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
    BitmapPtr bitmap;                  // unstretched: the picture at its own depth
    std::unique_ptr<CxImage> decoded;  // stretched: the decoded picture, perhaps at a reduced scale
    ColorRef transparentColour = 0xFFFFFFFF;
    int width = 0;                     // the picture's own size
    int height = 0;
};

// A picture that will be stretched to a known size is decoded as the loader would, but JPEG may
// come at 1/2, 1/4 or 1/8 scale as long as both sides stay at least the target's, and it is never
// turned into a full-size bitmap: only the pixels the stretch picks are read (see sampleStretched).
std::optional<LoadedForIcon> loadForIcon(const std::string& path, const std::string& extension,
                                         const WizardIconOptions& options) {
    LoadedForIcon out;
    if (options.stretch) {
        out.decoded = std::make_unique<CxImage>(CXIMAGE_FORMAT_BMP);
        CxImage& image = *out.decoded;
        image.SetMinDecodeSize(options.targetWidth > 0 ? options.targetWidth : kMaxIconSide,
                               options.targetHeight > 0 ? options.targetHeight : kMaxIconSide);
        image.SetFrame(0);
        if (!image.Load(path, ImageTypeFromExtension(extension)) || !image.IsValid()) return std::nullopt;
        out.transparentColour =
            image.GetTransIndex() < 0 ? 0xFFFFFFFFu : colorRefFromQuad(image.GetTransColor());
        out.width = image.GetOriginalWidth();
        out.height = image.GetOriginalHeight();
        return out;
    }
    out.bitmap = LoadPicture(path, extension, out.transparentColour);
    if (!out.bitmap) return std::nullopt;
    out.width = out.bitmap->width();
    out.height = out.bitmap->height();
    return out;
}

// For each of `target` pixels, the source pixel a colour-on-colour stretch of `source` pixels
// takes: found by stretching a line of numbered pixels, so it is the blitter's own choice.
std::vector<int> stretchPicks(int source, int target, bool vertical) {
    auto from = Bitmap::create(vertical ? 1 : source, vertical ? source : 1, 32);
    auto to = Bitmap::create(vertical ? 1 : target, vertical ? target : 1, 32);
    std::vector<int> picks(size_t(target), 0);
    if (!from || !to) return picks;
    for (int i = 0; i < source; ++i) from->setRawPixel(vertical ? 0 : i, vertical ? i : 0, uint32_t(i));
    StretchBlt(*to, 0, 0, to->width(), to->height(), *from, 0, 0, from->width(), from->height(), Rop::SrcCopy,
               StretchMode::ColorOnColor);
    for (int i = 0; i < target; ++i)
        picks[size_t(i)] = std::clamp(int(to->rawPixel(vertical ? 0 : i, vertical ? i : 0)), 0, source - 1);
    return picks;
}

// The decoded picture stretched colour on colour into the 24-bit bitmap: the same pixels as
// converting it to a 24-bit bitmap and stretching that, without the full-size copy.
void sampleStretched(const ImageData& picture, Bitmap& colour) {
    const auto columns = stretchPicks(picture.width, colour.width(), false);
    const auto rows = stretchPicks(picture.height, colour.height(), true);
    for (int y = 0; y < colour.height(); ++y) {
        uint8_t* out = colour.scanLine(y);
        const int memoryRow = picture.height - 1 - rows[size_t(y)];
        for (int x = 0; x < colour.width(); ++x, out += 3) {
            const RGBQuad c = pixelColour(picture, columns[size_t(x)], memoryRow);
            out[0] = c.blue;
            out[1] = c.green;
            out[2] = c.red;
        }
    }
}

// Places a fully opaque 24-bit picture into the W x H pair the way the general pair conversion
// does without stretching (centred when smaller, cut at the right and bottom when larger, with a
// transparent border), without first copying the whole picture.
void placeOpaquePicture(const Bitmap& picture, Bitmap& colour, Bitmap& mask) {
    const int w = picture.width(), h = picture.height();
    const int W = colour.width(), H = colour.height();
    if (w == W && h == H) {
        BitBlt(colour, 0, 0, W, H, picture, 0, 0);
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

// An SVG picture drawn afresh at the icon's size: stretched over it, or as large as fits and
// centred (never cut). With keepTransparency the drawing keeps its alpha (transparent where it
// draws nothing); otherwise it lies on white. Bands beside a centred drawing are transparent, as
// the border around a smaller picture is.
bool drawSvgPair(const SvgPicture& svg, const WizardIconOptions& options, Bitmap& colour, Bitmap& mask) {
    std::optional<ColorRef> background;
    if (!options.keepTransparency) background = RGB(255, 255, 255);
    BitmapPtr drawn = svg.renderFrame({}, colour.width(), colour.height(), options.stretch == 0, background);
    if (!drawn) return false;
    for (int y = 0; y < colour.height(); ++y) {
        const uint8_t* src = drawn->scanLine(y);
        uint8_t* dst = colour.scanLine(y);
        for (int x = 0; x < colour.width(); ++x) {
            if (src[4 * x + 3] == 0) {
                makePixelTransparent(colour, mask, x, y);
                continue;
            }
            std::memcpy(dst + 4 * x, src + 4 * x, 4);
        }
    }
    return true;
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

namespace {

// The transparency steps of the options on the picture at the icon's size, then the image at
// the icon's depth into the icon's one entry and the icon's bytes into the result.
void finishIcon(IconResource& icon, BitmapPtr C, BitmapPtr M, ColorRef declared, const WizardIconOptions& options,
                PictureToIconResult& result) {
    const int W = C->width(), H = C->height(), bits = options.targetBits;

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
    if (!colourDib || !maskDib || !dibtoiconimage(icon.images[0], *colourDib, *maskDib, true))
        result.messages.push_back(userText(kDibToIconImageFailedMessage));
    result.iconFile = serializeIcon(icon);
}

PictureToIconResult convertSvgToIcon(const std::string& path, const WizardIconOptions& options,
                                     PictureToIconResult result) {
    auto svg = SvgPicture::open(path);
    if (!svg) {
        result.messages.push_back(formatPath(userText(kFileFormatErrorMessage), path));
        return result;
    }
    const int W = options.targetWidth > 0 ? options.targetWidth : std::min(svg->width(), kMaxIconSide);
    const int H = options.targetHeight > 0 ? options.targetHeight : std::min(svg->height(), kMaxIconSide);
    auto icon = CreateBlankICONRESOURCE();
    if (!icon || !RemoveIconImage(*icon, 0) ||
        !AddIconImage(*icon, uint32_t(W), uint32_t(H), uint32_t(options.targetBits)))
        return result;
    auto C = CreateBlankDIBSection(W, H, 32);
    auto M = CreateMaskDIBSection(W, H);
    if (!C || !M || !drawSvgPair(*svg, options, *C, *M)) return result;
    finishIcon(*icon, std::move(C), std::move(M), 0xFFFFFFFF, options, result);
    return result;
}

}  // namespace

PictureToIconResult convertPictureToIcon(const std::string& path, const WizardIconOptions& options,
                                         const std::string& destination) {
    PictureToIconResult result;
    auto [base, extension] = splitBaseName(path);
    result.outputPath = joinOutputPath(destination, base + ".ico");

    if (isSvgExtension(extension)) return convertSvgToIcon(path, options, std::move(result));
    auto picture = loadForIcon(path, extension, options);
    if (!picture) {
        result.messages.push_back(formatPath(userText(kFileFormatErrorMessage), path));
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
    if (picture->decoded) {
        sampleStretched(picture->decoded->data(), *C);
    } else if (const Bitmap& source = *picture->bitmap; source.bitCount() == 24) {
        placeOpaquePicture(source, *C, *M);
    } else {
        auto blankMask = CreateMaskDIBSection(source.width(), source.height());
        if (!blankMask || !CopyImageWithMask(source, *blankMask, *C, *M, options.stretch != 0, RGB(255, 255, 255)))
            return result;
    }
    const ColorRef declared = picture->transparentColour;
    picture.reset();
    finishIcon(*icon, std::move(C), std::move(M), declared, options, result);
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
    std::map<std::string, std::string> written;  // icon saved in this run -> the picture it came from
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
            if (!r.iconFile->empty() && writeFileAtomic(r.outputPath, *r.iconFile)) {
                ++counters.saved;
                counters.processed = counters.saved;
                // Two pictures with the same base name make the same icon: the later one wins,
                // and the user is told which replaced which.
                auto [earlier, first] = written.try_emplace(canonicalPath(r.outputPath), paths[i]);
                if (!first) {
                    if (hooks.notice && earlier->second != paths[i])
                        hooks.notice(fillText(translate("gs", "%1: the icon of %2 replaced the icon of %3"),
                                              {r.outputPath, paths[i], earlier->second}));
                    earlier->second = paths[i];
                }
            } else {
                if (hooks.prompts) hooks.prompts->message(userText(kSaveIconFailedMessage), kBatchCaption);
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
