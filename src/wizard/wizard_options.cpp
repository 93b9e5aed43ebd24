/*
 * Keeps each wizard page's choices as a small headerless binary file. WizardOptionFile<Page>::load
 * reads the whole file and hands the bytes to the page's deserialize; save takes the page's
 * serialize output and writes it atomically into the options folder, making the folder first. Both
 * call derive() when the page has one, so the icon page's target size and depth follow its indices
 * after each successful load and each save. Fields are read in the exact order they are written,
 * and reading stops where a short file ends. loadAll and saveAll go through the pages for one run
 * mode.
 */
#include "wizard/wizard_options.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/file_io.h"
#include "base/options_dir.h"
#include "wizard/counted_string.h"

namespace gs {

namespace {

// Option files are a few bytes; anything larger than this is not one of ours.
constexpr uint64_t kMaxOptionFileBytes = uint64_t(64) << 20;

// Reads 32-bit fields in order until the data ends; the fields not reached keep their values.
class FieldReader {
public:
    explicit FieldReader(std::span<const uint8_t> bytes) : m_in(bytes) {}
    FieldReader& operator()(int32_t& field) {
        // Reading into a temporary means a failed read never alters the field; once a read fails
        // m_stopped stays set, so every later field keeps its value.
        int32_t v = 0;
        if (!m_stopped && m_in.i32(v)) field = v;
        else m_stopped = true;
        return *this;
    }
    FieldReader& operator()(uint32_t& field) {
        uint32_t v = 0;
        if (!m_stopped && m_in.u32(v)) field = v;
        else m_stopped = true;
        return *this;
    }
    bool stopped() const { return m_stopped; }
    ByteReader& reader() { return m_in; }

private:
    ByteReader m_in;
    bool m_stopped = false;
};

}  // namespace

template <class Page>
bool WizardOptionFile<Page>::load(const std::string& optionsDir) {
    // The cap bounds what readWholeFile may take in for a damaged or foreign file.
    auto bytes = readWholeFile(optionFilePath(optionsDir, Page::kFileName), kMaxOptionFileBytes);
    if (!bytes) return false;
    auto& page = static_cast<Page&>(*this);
    page.deserialize(*bytes);
    // The requires-expression makes derive() optional: only a page that declares it, such as the
    // icon page, has it called.
    if constexpr (requires { page.derive(); }) page.derive();
    return true;
}

template <class Page>
bool WizardOptionFile<Page>::save(const std::string& optionsDir) {
    auto& page = static_cast<Page&>(*this);
    if constexpr (requires { page.derive(); }) page.derive();
    if (!ensureDirectory(optionsDir)) return false;
    return writeFileAtomic(optionFilePath(optionsDir, Page::kFileName), page.serialize());
}

// The member templates are defined only here, so each page type is instantiated for callers in
// other files.
template class WizardOptionFile<WizardModeOptions>;
template class WizardOptionFile<WizardInputOptions>;
template class WizardOptionFile<WizardIconOptions>;
template class WizardOptionFile<WizardImageOptions>;
template class WizardOptionFile<WizardOutputPath>;

// ---- mode page

std::vector<uint8_t> WizardModeOptions::serialize() const {
    ByteWriter out;
    out.i32(mode);
    return out.data();
}

void WizardModeOptions::deserialize(std::span<const uint8_t> bytes) {
    FieldReader fields(bytes);
    fields(mode);
}

// ---- input files page

std::vector<uint8_t> WizardInputOptions::serialize() const {
    ByteWriter out;
    out.i32(mode);
    out.u32(uint32_t(paths.size()));
    for (const auto& p : paths) writeCountedString(out, p);
    return out.data();
}

void WizardInputOptions::deserialize(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    int32_t storedMode = 0;
    uint32_t count = 0;
    // A file shorter than four bytes changes nothing, and the list in memory stays.
    if (!in.i32(storedMode)) return;
    if (storedMode != mode) {
        // A list saved for the other kind of run means nothing here.
        paths.clear();
        return;
    }
    // With the same mode but no count, the list stays as it was; it is cleared only once a count
    // has been read.
    if (!in.u32(count)) return;
    paths.clear();
    // The count is not trusted: each string takes at least one byte, and reading stops at the end.
    for (uint32_t i = 0; i < count; ++i) {
        std::string p;
        // A truncated file keeps the strings read in full before the break, fewer than the count.
        if (!readCountedString(in, p)) break;
        paths.push_back(std::move(p));
    }
}

// ---- icon options page

namespace {
constexpr int kFixedSizes[] = {16, 24, 32, 48, 64, 72, 96, 128};
constexpr int kColourBits[] = {32, 8, 4, 24, 1};
}  // namespace

int wizardSizeIndexOf(int side) {
    for (int i = 0; i < 8; ++i)
        if (kFixedSizes[i] == side) return i;
    return -1;
}

int wizardColourIndexOf(int bits) {
    for (int i = 0; i < 5; ++i)
        if (kColourBits[i] == bits) return i;
    return -1;
}

void WizardIconOptions::derive() {
    // Any colour index outside 0..4 falls back to 8 bits.
    targetBits = colourIndex >= 0 && colourIndex < 5 ? kColourBits[colourIndex] : 8;
    if (sizeIndex >= 0 && sizeIndex < 8) {
        targetWidth = targetHeight = kFixedSizes[sizeIndex];
    } else if (sizeIndex == kCustomSizeIndex) {
        // The page accepts 1..128, and 256 × 256 (stored PNG-compressed) is the one larger size
        // Windows uses; any other stored value is kept in range rather than asking for an empty
        // or enormous icon.
        if (customWidth == 256 && customHeight == 256) {
            targetWidth = targetHeight = 256;
        } else {
            // Example: a stored 300 by 20 becomes 128 by 20, and 256 by 128 becomes 128 by 128;
            // only the exact 256 pair escapes the clamp.
            targetWidth = std::clamp<int32_t>(customWidth, 1, 128);
            targetHeight = std::clamp<int32_t>(customHeight, 1, 128);
        }
    } else {
        // Index 9 and any other unknown index mean "As is", with -1 for both sides.
        targetWidth = targetHeight = -1;
    }
}

std::vector<uint8_t> WizardIconOptions::serialize() const {
    ByteWriter out;
    // Twelve 32-bit fields make 48 bytes; with no tags in the file, this order (height before
    // width) must match deserialize exactly.
    for (int32_t v : {changeColour, leftBottom, leftTop, rightBottom, rightTop, customHeight, customWidth,
                      colourIndex, sizeIndex})
        out.i32(v);
    out.u32(transparentColour);
    out.i32(keepTransparency);
    out.i32(stretch);
    return out.data();
}

void WizardIconOptions::deserialize(std::span<const uint8_t> bytes) {
    FieldReader fields(bytes);
    fields(changeColour)(leftBottom)(leftTop)(rightBottom)(rightTop)(customHeight)(customWidth)(
        colourIndex)(sizeIndex)(transparentColour)(keepTransparency)(stretch);
}

// ---- image options page

std::vector<uint8_t> WizardImageOptions::serialize() const {
    ByteWriter out;
    for (int32_t v : {useBackground, bmp, everyImage, gif, jpg, pcx, png, tga, tif}) out.i32(v);
    out.u32(background);
    // Written only when non-zero, so the file is 40 bytes without it and 44 with it.
    if (keepAlpha) out.i32(keepAlpha);
    return out.data();
}

void WizardImageOptions::deserialize(std::span<const uint8_t> bytes) {
    FieldReader fields(bytes);
    // A 40-byte file stops before keepAlpha, which then keeps its value in memory rather than
    // dropping to zero.
    fields(useBackground)(bmp)(everyImage)(gif)(jpg)(pcx)(png)(tga)(tif)(background)(keepAlpha);
}

// ---- output path page

std::vector<uint8_t> WizardOutputPath::serialize() const {
    ByteWriter out;
    writeCountedString(out, path);
    return out.data();
}

void WizardOutputPath::deserialize(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    readCountedString(in, path);
}

// ---- all pages

void WizardOptions::loadAll(const std::string& optionsDir, int32_t runMode) {
    mode.load(optionsDir);
    // The mode read from the file is replaced by runMode, and input.mode is set before input.load
    // so the stored list is taken only when it was saved for runMode.
    mode.mode = runMode;
    input.mode = runMode;
    input.load(optionsDir);
    icon.load(optionsDir);
    // load derives only when the icon file was read, so this call also sets the targets when the
    // file is missing.
    icon.derive();
    image.load(optionsDir);
    output.load(optionsDir);
}

bool WizardOptions::saveAll(const std::string& optionsDir, int32_t runMode) {
    mode.mode = runMode;
    input.mode = runMode;
    bool ok = mode.save(optionsDir);
    // Each save comes before `&& ok`, so one failed write does not skip the later pages; ok ends
    // false if any failed.
    ok = input.save(optionsDir) && ok;
    // Only the options page of runMode is written; the other page's file stays as it was.
    ok = (runMode == kIconToImage ? image.save(optionsDir) : icon.save(optionsDir)) && ok;
    ok = output.save(optionsDir) && ok;
    return ok;
}

}  // namespace gs
