#include "wizard/icon_to_image.h"

#include "effects/crystal_effect.h"

#include <map>
#include <set>

#include "base/bytes.h"
#include "base/file_io.h"
#include "base/user_text.h"
#include "gdi/blit.h"
#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "icon/pe_icons.h"
#include "image/image_data.h"
#include "image/picture_loader.h"
#include "wizard/ordered_runner.h"

namespace gs {

namespace {

// A 32-bit picture laid over a 24-bit one by its own alpha: (s × a + t × (255 − a)) / 255.

void fillWith(Bitmap& bitmap, ColorRef colour) {
    for (int y = 0; y < bitmap.height(); ++y) {
        uint8_t* p = bitmap.memoryRow(y);
        for (int x = 0; x < bitmap.width(); ++x, p += 3) {
            p[0] = GetBValue(colour);
            p[1] = GetGValue(colour);
            p[2] = GetRValue(colour);
        }
    }
}

std::string pictureName(const ExportSettings& s, const std::string& base, int index, const char* extension) {
    std::string name = index < 0 ? base : base + "-" + std::to_string(index);
    return joinOutputPath(s.destination, name + "." + extension);
}

}  // namespace

std::vector<uint8_t> DIBSectionToPackedDIB(const Bitmap& bitmap, uint32_t* size) {
    const auto& own = bitmap.header();
    const int bits = bitmap.bitCount();
    uint32_t entries = 0;
    if (bits <= 8) {
        entries = own.biClrUsed != 0 ? own.biClrUsed : (1u << bits);
        entries = std::min<uint32_t>(entries, uint32_t(bitmap.colorTableSize()));
    }
    BitmapInfoHeader header;
    header.biWidth = bitmap.width();
    header.biHeight = bitmap.height();
    header.biPlanes = 1;
    header.biBitCount = uint16_t(bits);
    // A short table has to be announced, or a reader would take rows for colours.
    if (bits <= 8 && entries != (1u << bits)) header.biClrUsed = entries;
    std::vector<uint8_t> block(BitmapInfoHeader::kSize + size_t(entries) * 4 + bitmap.bitsSize());
    header.store(block.data());
    uint8_t* p = block.data() + BitmapInfoHeader::kSize;
    for (uint32_t i = 0; i < entries; ++i, p += 4) {
        const RGBQuad& q = bitmap.colorTable()[i];
        p[0] = q.blue;
        p[1] = q.green;
        p[2] = q.red;
        p[3] = q.reserved;
    }
    std::copy(bitmap.bits(), bitmap.bits() + bitmap.bitsSize(), p);
    if (size) *size = uint32_t(block.size());
    return block;
}

std::vector<ExportFormat> checkedFormats(const WizardImageOptions& o) {
    std::vector<ExportFormat> formats;
    if (o.bmp) formats.push_back({"bmp", CXIMAGE_FORMAT_BMP});
    if (o.gif) formats.push_back({"gif", CXIMAGE_FORMAT_GIF});
    if (o.jpg) formats.push_back({"jpg", CXIMAGE_FORMAT_JPG});
    if (o.pcx) formats.push_back({"pcx", CXIMAGE_FORMAT_PCX});
    if (o.png) formats.push_back({"png", CXIMAGE_FORMAT_PNG});
    if (o.tga) formats.push_back({"tga", CXIMAGE_FORMAT_TGA});
    if (o.tif) formats.push_back({"tif", CXIMAGE_FORMAT_TIF});
    return formats;
}

ExportSettings exportSettingsFrom(const WizardImageOptions& options, const std::string& destination) {
    ExportSettings s;
    s.destination = destination;
    s.formats = checkedFormats(options);
    s.background = options.effectiveBackground();
    s.keepAlpha = options.keepAlpha != 0;
    return s;
}

BitmapPtr flattenIconImage(const IconImage& image, ColorRef background) {
    auto colour = IconImageToColourBitmap(image);
    if (!colour) return nullptr;
    const int W = int(image.width), H = int(image.height);
    auto P = CreateBlankDIBSection(W, H, 24);
    if (!P) return nullptr;
    fillWith(*P, background);
    if (image.bitsPerPixel == 32 && colour->bitCount() == 32) {
        CompositeBitmapInRegion(colour.get(), P.get(), nullptr);
    } else {
        // The usual way of drawing an icon: the mask keeps the background where it is set and
        // clears it elsewhere, then the colours are laid in.
        auto mask = IconImageToMaskBitmap(image);
        if (!mask) return nullptr;
        BitBlt(*P, 0, 0, W, H, *mask, 0, 0, Rop::SrcAnd);
        BitBlt(*P, 0, 0, W, H, *colour, 0, 0, Rop::SrcInvert);
    }
    return P;
}

BitmapPtr iconImageWithAlpha(const IconImage& image) {
    auto colour = IconImageToColourBitmap(image);
    if (!colour || image.png) return colour;
    const int W = colour->width(), H = colour->height();
    if (colour->bitCount() == 32) {
        // A 32-bit image carries its own alpha, which readers take over the mask; one whose
        // alpha is 0 throughout is an older image that relies on its mask alone.
        for (int y = 0; y < H; ++y) {
            const uint8_t* row = colour->memoryRow(y);
            for (int x = 0; x < W; ++x)
                if (row[4 * x + 3] != 0) return colour;
        }
    }
    auto mask = IconImageToMaskBitmap(image);
    auto out = Bitmap::create(W, H, 32);
    if (!mask || !out) return nullptr;
    BitBlt(*out, 0, 0, W, H, *colour, 0, 0);
    SetAlphaChannel(out->bitsSpan(), W, H, 255);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (GetMaskBit(*mask, x, y)) out->setRawPixel(x, y, out->rawPixel(x, y) & 0x00FFFFFFu);
    return out;
}

std::vector<PictureToSave> prepareIconImageExport(const IconImage& image, const std::string& baseName, int index,
                                                  const ExportSettings& settings) {
    std::vector<PictureToSave> out;
    // Each form of the image is made once, when a format first asks for it.
    std::shared_ptr<const Bitmap> flat, withAlpha;
    bool flatMade = false, alphaMade = false;
    for (const auto& f : settings.formats) {
        PictureToSave item{pictureName(settings, baseName, index, f.extension), f.type, nullptr, nullptr, {}};
        const bool alphaFormat =
            f.type == CXIMAGE_FORMAT_PNG || f.type == CXIMAGE_FORMAT_TIF || f.type == CXIMAGE_FORMAT_TGA;
        if (settings.keepAlpha && alphaFormat) {
            if (f.type == CXIMAGE_FORMAT_PNG && image.png) {
                // A PNG image is already the picture wanted: its bytes as they stand.
                item.bytes = std::make_shared<const std::vector<uint8_t>>(image.data);
            } else {
                if (!alphaMade) withAlpha = iconImageWithAlpha(image);
                alphaMade = true;
                if (!withAlpha) continue;
                item.bitmap = withAlpha;
            }
            out.push_back(std::move(item));
            continue;
        }
        if (!flatMade) flat = flattenIconImage(image, settings.background);
        flatMade = true;
        if (!flat) continue;
        item.bitmap = flat;
        if (f.type == CXIMAGE_FORMAT_GIF) {
            // GIF holds at most 256 colours: reduce to an octree palette, fully opaque.
            const Bitmap& P = *flat;
            const int W = P.width(), H = P.height();
            auto opaque = CreateMaskDIBSection(W, H);
            auto indexed = CreateBlankDIBSection(W, H, 8);
            auto indexedMask = CreateMaskDIBSection(W, H);
            if (!opaque || !indexed || !indexedMask) continue;
            FillBitmapBytes(*opaque, 0);
            if (!CopyImageWithMask(P, *opaque, *indexed, *indexedMask, true, settings.programBackground)) {
                item.bitmap = nullptr;
            } else {
                item.bitmap = std::move(indexed);
            }
        }
        out.push_back(std::move(item));
    }
    return out;
}

bool savePicture(const PictureToSave& picture, std::string* error) {
    if (picture.bytes) return writeFileAtomic(picture.path, *picture.bytes, error);
    if (picture.bitmap) return SavePictureBitmap(*picture.bitmap, picture.path, picture.type, error);
    if (error) *error = picture.error;
    return false;
}

int ExportIconImage(std::span<const PictureToSave> pictures, const std::function<void(const std::string&)>& notice,
                    const std::function<void(const PictureToSave&)>& saved) {
    int written = 0;
    for (const auto& p : pictures) {
        std::string error;
        if (savePicture(p, &error)) {
            ++written;
            if (saved) saved(p);
        } else if (notice) {
            notice(error.empty() ? fillText(translate("gs", "Cannot save %1"), {p.path})
                                 : fillText(translate("gs", "Cannot save %1: %2"), {p.path, error}));
        }
    }
    return written;
}

int ExportIconImage(const IconImage& image, const std::string& baseName, int index, const ExportSettings& settings) {
    return ExportIconImage(prepareIconImageExport(image, baseName, index, settings));
}

namespace {

struct IconExportWork {
    bool deferred = false;  // read when its turn comes
    bool read = false;
    std::string error;
    size_t expected = 0;    // pictures that should have been written
    std::vector<PictureToSave> pictures;
    std::vector<std::string> notes;  // what could not be prepared (a program's damaged groups)
};

// The pictures of one icon, named after `base`, appended to the work.
void prepareIconPictures(const IconResource& icon, const std::string& base, const WizardImageOptions& options,
                         const ExportSettings& settings, IconExportWork& work) {
    const size_t count = options.everyImage ? icon.images.size() : 1;
    for (size_t i = 0; i < count; ++i) {
        auto pictures = prepareIconImageExport(icon.images[i], base, options.everyImage ? int(i) : -1, settings);
        work.expected += settings.formats.size();
        for (auto& p : pictures) {
            // Encoding is most of the work: done here, on the worker threads, so that the thread
            // that writes the files in order only writes bytes.
            if (p.bitmap && !p.bytes) {
                auto bytes = std::make_shared<std::vector<uint8_t>>();
                if (EncodePictureBitmap(*p.bitmap, p.type, *bytes, &p.error)) p.bytes = std::move(bytes);
                p.bitmap.reset();
            }
            work.pictures.push_back(std::move(p));
        }
    }
}

// A program gives the pictures of each of its icon groups, named after the program and the group.
IconExportWork prepareProgramExport(const std::string& path, const WizardImageOptions& options,
                                    const ExportSettings& settings) {
    IconExportWork work;
    auto program = readPeIconFile(path, &work.error);
    if (!program) return work;
    work.read = true;
    for (const PeIconGroup& group : program->groups) {
        std::string error;
        const std::vector<uint8_t> bytes = assemblePeIconGroup(group, &error);
        auto icon = bytes.empty() ? nullptr : readIconFromIcoData(bytes, path, &error);
        if (icon && icon->images.empty()) error = translate("gs", "the icon holds no image");
        if (!icon || icon->images.empty()) {
            work.notes.push_back(fillText(translate("gs", "Cannot read icon group %1 of %2: %3"),
                                          {peIconGroupLabel(group), path, error}));
            ++work.expected;  // counts as a picture not written
            continue;
        }
        prepareIconPictures(*icon, peIconGroupFileStem(path, group), options, settings, work);
    }
    return work;
}

IconExportWork prepareIconExport(const std::string& path, const WizardImageOptions& options,
                                 const ExportSettings& settings) {
    if (isProgramPath(path)) return prepareProgramExport(path, options, settings);
    IconExportWork work;
    auto icon = ReadIconFromICOFile(path, &work.error);
    if (!icon || icon->images.empty()) {
        if (icon) work.error = translate("gs", "the icon holds no image");
        return work;
    }
    work.read = true;
    prepareIconPictures(*icon, splitBaseName(path).first, options, settings, work);
    return work;
}

}  // namespace

BatchCounters ConvertIconsToImages(const std::vector<std::string>& paths, const WizardImageOptions& options,
                                   const std::string& destination, const BatchHooks& hooks,
                                   ColorRef programBackground) {
    BatchCounters counters;
    counters.sourceFiles = int(paths.size());
    if (paths.empty()) return counters;
    ExportSettings settings = exportSettingsFrom(options, destination);
    settings.programBackground = programBackground;

    // An input that is one of an earlier input's pictures (named base.ext or base-N.ext in the
    // destination) must be read after that picture is written, as one after the other would.
    std::vector<bool> inOrderOnly(paths.size(), false);
    if (!settings.formats.empty()) {
        const std::string destinationDir = canonicalPath(destination.empty() ? "." : destination);
        std::set<std::string> extensions;
        for (const auto& f : settings.formats) extensions.insert(f.extension);
        std::set<std::string> earlierBases;
        for (size_t i = 0; i < paths.size(); ++i) {
            const std::string full = canonicalPath(paths[i]);
            const size_t slash = full.find_last_of('/');
            auto [stem, ext] = splitBaseName(full);
            if (full.substr(0, slash == 0 ? 1 : slash) == destinationDir && extensions.count(ext)) {
                std::string base = stem;
                if (earlierBases.count(base)) inOrderOnly[i] = true;
                size_t dash = stem.find_last_of('-');
                if (dash != std::string::npos && dash + 1 < stem.size() &&
                    stem.find_first_not_of("0123456789", dash + 1) == std::string::npos &&
                    earlierBases.count(stem.substr(0, dash)))
                    inOrderOnly[i] = true;
            }
            earlierBases.insert(splitBaseName(paths[i]).first);
        }
    }

    auto cancelled = [&] { return hooks.cancel && hooks.cancel->load(); };
    auto produce = [&](size_t i) -> IconExportWork {
        if (inOrderOnly[i] || cancelled()) {
            IconExportWork later;
            later.deferred = true;
            return later;
        }
        return prepareIconExport(paths[i], options, settings);
    };
    std::map<std::string, std::string> savedFrom;  // picture saved in this run -> the icon it came from
    auto consume = [&](size_t i, IconExportWork& work) -> bool {
        if (cancelled()) {
            counters.cancelled = true;
            return false;
        }
        if (work.deferred) work = prepareIconExport(paths[i], options, settings);
        bool ok = work.read;
        if (!work.read) {
            if (hooks.notice)
                hooks.notice(fillText(translate("gs", "Cannot read icon %1: %2"), {paths[i], work.error}));
        } else {
            if (hooks.notice)
                for (const std::string& note : work.notes) hooks.notice(note);
            const size_t written = size_t(ExportIconImage(work.pictures, hooks.notice, [&](const PictureToSave& p) {
                // Icons with the same base name make the same pictures: the later one wins, and
                // the user is told which replaced which.
                auto [earlier, first] = savedFrom.try_emplace(canonicalPath(p.path), paths[i]);
                if (!first) {
                    if (hooks.notice && earlier->second != paths[i])
                        hooks.notice(p.path + ": the picture of " + paths[i] + " replaced the picture of " +
                                     earlier->second);
                    earlier->second = paths[i];
                }
            }));
            counters.saved += int(written);
            if (written != work.expected) {
                ok = false;
                if (work.pictures.size() < work.expected && hooks.notice)
                    hooks.notice(fillText(translate("gs", "Cannot convert the images of %1"), {paths[i]}));
            }
            ++counters.processed;
        }
        if (!ok) ++counters.failed;
        ++counters.filesDone;
        if (hooks.progress) hooks.progress(counters);
        return true;
    };
    runOrdered<IconExportWork>(paths.size(), hooks.jobs, produce, consume);
    return counters;
}

}  // namespace gs
