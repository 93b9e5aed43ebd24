/*
 * Checks a scanned icon file and collects findings. Each finding carries a severity, a code, the
 * 1-based image it concerns (0 for the whole file), the loaders it breaks, and its text both as
 * written and in the user's language. checkIcon runs a one-shot Checker: the header checks decide
 * whether images are looked at at all, then each image is checked and decoded, and file-wide
 * checks follow. Some of those later checks read m_shown, which only the per-image pass fills.
 * Decoding is cached per data block and capped by a pixel allowance tied to the file size. The
 * free functions at the end classify and format findings for display.
 */
#include "icon/icon_check.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/user_text.h"

namespace gs {

namespace {

// The loaders a finding names. Windows draws the mask and then XORs the colour rows; XP and
// ReactOS read bitmap images only; GNOME's gdk-pixbuf (2.42, as in Debian 12) takes the largest
// image and misreads a PNG listed after bitmap images.
// They stay as written in a finding (check --json reports them); formatFinding() shows them in
// the user's language.
constexpr const char* kEvery = GS_TEXT("gs", "every loader");
constexpr const char* kWindows = GS_TEXT("gs", "Windows");
constexpr const char* kXp = GS_TEXT("gs", "Windows XP");
constexpr const char* kReactOs = GS_TEXT("gs", "ReactOS");
constexpr const char* kGnome = GS_TEXT("gs", "GNOME (gdk-pixbuf 2.42)");
constexpr const char* kOldTools = GS_TEXT("gs", "older tools and installers");
constexpr const char* kPillow = GS_TEXT("gs", "Pillow");
constexpr const char* kNoAlpha = GS_TEXT("gs", "loaders that ignore alpha");
constexpr const char* kPlanesTimesBits = GS_TEXT("gs", "loaders that multiply planes and bits");

std::string number(uint64_t n) { return std::to_string(n); }

// run() moves its result out, so each Checker serves one run; checkIcon builds a new one per call.
class Checker {
public:
    // The size is recorded first, so a result cut short by the header checks still reports it.
    Checker(const ScannedIcon& icon, const CheckOptions& options) : m_icon(icon), m_options(options) {
        m_result.fileSize = icon.fileSize();
    }

    // m_shown must be sized before checkImage marks decoded images. checkPngOrder, checkDuplicates
    // and noteMissingSizes read m_shown, so they must follow the loop.
    IconCheck run() {
        if (!checkHeader()) return std::move(m_result);
        m_shown.resize(m_icon.images.size());
        for (size_t i = 0; i < m_icon.images.size(); ++i) checkImage(uint32_t(i));
        checkOverlaps();
        checkPngOrder();
        checkDuplicates();
        noteMissingSizes();
        noteCosts();
        return std::move(m_result);
    }

private:
    // A finding's text is kept as written (check --json reports it) and in the user's language.
    void add(Severity severity, const char* code, uint32_t image, const char* text,
             std::initializer_list<std::string_view> values, std::vector<std::string> breaks = {}) {
        // The same values fill both the template and its translation, so the two texts differ only
        // in wording; the values themselves are not translated.
        push(severity, code, image, fillText(text, values), fillText(translate("gs", text), values), std::move(breaks));
    }
    // A text made elsewhere (a decoder's reason), as written and in the user's language.
    void addMade(Severity severity, const char* code, uint32_t image, const std::string& text,
                 const std::string& shown, std::vector<std::string> breaks) {
        push(severity, code, image, text, shown, std::move(breaks));
    }
    void push(Severity severity, const char* code, uint32_t image, std::string text, std::string shown,
              std::vector<std::string> breaks) {
        // Image numbers are 1-based, with 0 for the file as a whole, so a nonzero number indexes
        // images[image - 1]. Both texts are wrapped as "image n (description): text"; the shown
        // one gets the description made with describeScannedImage's second argument set.
        if (image != 0) {
            const char* prefix = GS_TEXT("gs", "image %1 (%2): %3");
            const ScannedImage& scanned = m_icon.images[image - 1];
            const std::string place = std::to_string(image);
            text = fillText(prefix, {place, describeScannedImage(scanned), text});
            shown = fillText(translate("gs", prefix), {place, describeScannedImage(scanned, true), shown});
        }
        m_result.findings.push_back({severity, code, image, std::move(text), std::move(breaks), std::move(shown)});
    }

    // Only a PNG picture, a truncated header and an empty directory stop the check here. A wrong
    // reserved or type field, or a directory cut short, is reported, and the entries present are
    // still examined.
    bool checkHeader() {
        if (m_icon.pngPicture) {
            // Browsers, Pillow and GNOME take it by its content; Windows and icon tools do not.
            add(Severity::Error, "png-picture", 0,
                GS_TEXT("gs", "the file is a PNG picture, not an icon: Windows shows no icon from it"), {},
                {kWindows, kOldTools});
            return false;
        }
        if (!m_icon.headerComplete) {
            add(Severity::Error, "header", 0, GS_TEXT("gs", "the file is too short for an icon (%1 bytes)"),
                {number(m_icon.fileSize())}, {kEvery});
            return false;
        }
        if (m_icon.reserved != 0 || m_icon.type != 1) {
            if (m_icon.type == 2)
                add(Severity::Error, "header", 0, GS_TEXT("gs", "the file is a cursor (type 2), not an icon"), {},
                    {kEvery});
            else
                add(Severity::Error, "header", 0,
                    GS_TEXT("gs", "the file does not start as an icon (reserved %1, type %2)"),
                    {number(m_icon.reserved), number(m_icon.type)}, {kEvery});
        }
        if (m_icon.count == 0) {
            add(Severity::Error, "no-images", 0, GS_TEXT("gs", "the directory lists no image"), {}, {kEvery});
            return false;
        }
        if (m_icon.images.size() < m_icon.count)
            add(Severity::Error, "directory-cut", 0,
                GS_TEXT("gs", "the directory lists %1 images, but the file holds only %2 entries"),
                {number(m_icon.count), number(m_icon.images.size())}, {kEvery});
        return true;
    }

    // What the checks need of a decoded image; its pixels are not kept.
    struct Decoded {
        bool ok = false;
        std::string reason;
        std::string shownReason;  // in the user's language
        uint64_t maskedNotBlack = 0;
        uint64_t maskAlphaDisagree = 0;
        bool alphaUsed = false;
    };

    // Decoding is bounded: identical blocks are decoded once, and all of them together may not
    // make far more pixels than the file could describe.
    Decoded decoded(uint32_t index) {
        // Entries with the same offset and needed length share one cached decode. Pixels are
        // charged before decoding, so a failed decode still uses allowance, while a refused image
        // is not cached. Example: a 10,000-byte file gets max(2^26, 640,000) = 67,108,864 pixels,
        // room for 1,024 decodes of 256 × 256.
        const ScannedImage& image = m_icon.images[index];
        const auto key = std::make_pair(uint64_t(image.entry.offset), image.needed);
        if (auto it = m_decoded.find(key); it != m_decoded.end()) return it->second;
        Decoded result;
        const uint64_t pixels = uint64_t(image.width) * image.height;
        const uint64_t allowance = std::max<uint64_t>(uint64_t(1) << 26, 64 * m_icon.fileSize());
        if (m_pixelsDecoded + pixels > allowance) {
            result.reason = GS_TEXT("gs", "not examined: the file asks for too many pixels");
            result.shownReason = userText(result.reason);
            return result;
        }
        m_pixelsDecoded += pixels;
        // The outcome is stored whether or not decoding succeeds, so a second entry for a failing
        // block repeats the same reason.
        if (auto shown = decodeScannedImage(m_icon, image, &result.reason, &result.shownReason)) {
            result.ok = true;
            result.maskedNotBlack = shown->maskedNotBlack;
            result.maskAlphaDisagree = shown->maskAlphaDisagree;
            result.alphaUsed = shown->alphaUsed;
        }
        m_decoded[key] = result;
        return result;
    }

    // An offset inside the directory is reported but does not stop the image. Directory, size and
    // bitmap-header checks run before decoding, so they are reported even for images that then
    // fail to decode. Unreadable or undecodable images return before m_shown is set, so the later
    // cross-image checks skip them.
    void checkImage(uint32_t index) {
        const ScannedImage& image = m_icon.images[index];
        const uint32_t n = index + 1;
        const IcoDirEntry& e = image.entry;
        if (e.offset < m_icon.directoryEnd() && image.kind != BlockKind::Missing)
            add(Severity::Error, "offset-in-directory", n,
                GS_TEXT("gs", "its data starts at %1, inside the header and directory (which end at %2)"),
                {number(e.offset), number(m_icon.directoryEnd())}, {kEvery});
        if (!image.readable()) {
            if (image.kind == BlockKind::Missing) {
                const char* text = GS_TEXT("gs", "%1 (offset %2, file %3 bytes)");
                const std::string offset = number(e.offset), size = number(m_icon.fileSize());
                addMade(Severity::Error, "offset-beyond-end", n, fillText(text, {image.fault, offset, size}),
                        fillText(translate("gs", text), {image.faultShown, offset, size}), {kEvery});
            } else {
                addMade(Severity::Error, "unreadable", n, image.fault, image.faultShown, {kEvery});
            }
            return;
        }
        checkDirectoryFields(image, n);
        checkSize(image, n);
        if (image.kind == BlockKind::Bitmap) checkBitmapHeader(image, n);
        const Decoded d = decoded(index);
        const Decoded* shown = &d;
        if (!d.ok) {
            addMade(Severity::Error, "unreadable", n, d.reason, d.shownReason, {kEvery});
            return;
        }
        m_shown[index] = true;
        if (image.kind == BlockKind::Png) {
            // Both sides must be below 256, so a 256 × 32 PNG is not flagged.
            if (image.width < 256 && image.height < 256)
                add(Severity::Warning, "png-small", n,
                    GS_TEXT("gs", "stored as PNG below 256 x 256, which only Vista and later read"), {},
                    {kXp, kReactOs, kOldTools});
            return;
        }
        if (!image.maskPresent)
            add(image.bits == 32 ? Severity::Warning : Severity::Error, "mask-missing", n,
                GS_TEXT("gs", "the mask rows are missing from the file"), {},
                image.bits == 32 ? std::vector<std::string>{kXp, kReactOs} : std::vector<std::string>{kEvery});
        if (image.bits == 32 && !shown->alphaUsed)
            add(Severity::Warning, "alpha-empty", n,
                GS_TEXT("gs", "every alpha value is 0: Windows draws it by the mask, loaders that take the alpha "
                              "show nothing"),
                {}, {kPillow});
        if (shown->maskAlphaDisagree != 0)
            add(Severity::Warning, "mask-alpha", n,
                GS_TEXT("gs", "the mask disagrees with the alpha at %1 pixels (transparency comes out black, or "
                              "holes appear, where the mask is used)"),
                {number(shown->maskAlphaDisagree)}, {kXp, kReactOs, kNoAlpha});
        if (shown->maskedNotBlack != 0)
            add(Severity::Error, "masked-not-black", n,
                GS_TEXT("gs", "%1 transparent pixels are not black: loaders that XOR the colour over the mask show "
                              "them as inverted garbage"),
                {number(shown->maskedNotBlack)}, {kWindows, kReactOs});
    }

    void checkDirectoryFields(const ScannedImage& image, uint32_t n) {
        const IcoDirEntry& e = image.entry;
        // Example: a real width of 48 stored as 48 passes. Stored as 0, it is reported as 256, the
        // size a 0 byte stands for. A real width of 300 stored as 44 gets entry-256 naming 44.
        auto side = [&](bool width, uint8_t stored, uint32_t real) {
            // Sides of 256 and above are written as 0: a larger side does not fit the byte, and
            // loaders that take the size from the directory would read it modulo 256.
            if (stored == (real >= 256 ? 0 : real)) return;
            if (real >= 256)
                add(Severity::Warning, "entry-256", n,
                    width ? GS_TEXT("gs", "the directory gives the width as %1 (256 and above are written as 0)")
                          : GS_TEXT("gs", "the directory gives the height as %1 (256 and above are written as 0)"),
                    {number(stored)}, {kWindows});
            else
                add(Severity::Warning, width ? "entry-width" : "entry-height", n,
                    width ? GS_TEXT("gs", "the directory gives the width as %1")
                          : GS_TEXT("gs", "the directory gives the height as %1"),
                    {number(stored == 0 ? 256 : stored)}, {kWindows});
        };
        side(true, e.width, image.width);
        side(false, e.height, image.height);
        if (image.kind != BlockKind::Bitmap) return;  // a PNG image's depth is its own business
        // Only depths below 8 have a nonzero expected count: 4 bits expect 16, while 8 bits and
        // above expect 0.
        const uint32_t colours = image.bits < 8 ? (1u << image.bits) : 0;
        if (e.colourCount != colours)
            add(Severity::Warning, "entry-colours", n,
                colours ? GS_TEXT("gs", "the directory gives %1 colours, the image has %2")
                        : GS_TEXT("gs", "the directory gives %1 colours, the image has 0 (8 bits or more)"),
                {number(e.colourCount), number(colours)}, {kWindows});
        if (e.planes != 1)
            add(Severity::Warning, "entry-planes", n, GS_TEXT("gs", "the directory gives %1 planes, not 1"),
                {number(e.planes)}, {kWindows});
        if (e.bitCount != image.bits)
            add(Severity::Warning, "entry-bits", n, GS_TEXT("gs", "the directory gives %1 bits per pixel"),
                {number(e.bitCount)}, {kWindows});
    }

    void checkSize(const ScannedImage& image, uint32_t n) {
        const IcoDirEntry& e = image.entry;
        // The 64-bit sum keeps a large offset plus size from wrapping. A block past the end
        // excludes the other two checks, and short or long sizes are judged only when the mask
        // rows are present.
        if (uint64_t(e.offset) + e.bytes > m_icon.fileSize())
            add(Severity::Error, "size-beyond-end", n,
                GS_TEXT("gs", "the directory gives %1 bytes from offset %2, past the end of the file (%3 bytes)"),
                {number(e.bytes), number(e.offset), number(m_icon.fileSize())}, {kEvery});
        else if (e.bytes < image.needed && image.maskPresent)
            add(Severity::Error, "size-short", n,
                GS_TEXT("gs", "the directory gives %1 bytes, the image takes %2"),
                {number(e.bytes), number(image.needed)}, {kWindows, kGnome});
        else if (e.bytes > image.needed && image.maskPresent)
            add(Severity::Note, "size-long", n,
                GS_TEXT("gs", "%1 bytes after the image are not used"), {number(e.bytes - image.needed)});
    }

    void checkBitmapHeader(const ScannedImage& image, uint32_t n) {
        if (!image.heightDoubled)
            add(Severity::Error, "height-not-doubled", n,
                GS_TEXT("gs", "the bitmap header gives the height %1, not twice it with the mask rows"),
                {number(image.headerHeight)}, {kEvery});
        if (image.headerPlanes != 1)
            add(Severity::Warning, "header-planes", n,
                GS_TEXT("gs", "the bitmap header gives %1 planes, not 1"), {number(image.headerPlanes)},
                {kPlanesTimesBits});
    }

    void checkOverlaps() {
        // Each block's bytes as loaders read them; sorted by offset, a block overlaps one that
        // started before it when it starts before that one's end.
        struct Span {
            uint64_t begin, end;
            uint32_t image;
        };
        std::vector<Span> spans;
        for (uint32_t i = 0; i < m_icon.images.size(); ++i) {
            const ScannedImage& image = m_icon.images[i];
            if (image.kind == BlockKind::Missing) continue;
            // A block's length is the larger of what the directory declares within the file and
            // what the image needs, limited to what is available; zero-length blocks are left out.
            const uint64_t length = std::max<uint64_t>(image.declaredInFile(), std::min(image.needed, image.available));
            if (length != 0) spans.push_back({image.entry.offset, image.entry.offset + length, i + 1});
        }
        std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
        // covered starts at the directory's end, capped at the file size, so the header never
        // counts as unused. Example: a directory ending at 54 with blocks [54,200) and [250,400)
        // in a 420-byte file leaves 50 + 20 = 70 unused bytes. The stable sort keeps directory
        // order among equal offsets, so the later-listed entry is the one reported.
        uint64_t covered = std::min<uint64_t>(m_icon.directoryEnd(), m_icon.fileSize());
        uint64_t reach = 0;
        uint32_t reacher = 0;
        uint64_t unused = 0;
        for (const Span& s : spans) {
            // Each block is compared with reacher, the block reaching furthest so far, not just
            // the previous one. Example: [100,300) of image 1 then [200,250) of image 2 reports
            // bytes 200 to 249 shared with image 1.
            if (reacher != 0 && s.begin < reach)
                add(Severity::Warning, "overlap", s.image,
                    GS_TEXT("gs", "its data shares bytes %1 to %2 with image %3 (a change to one garbles the other)"),
                    {number(s.begin), number(std::min(reach, s.end) - 1), number(reacher)}, {kOldTools});
            if (s.begin > covered) unused += s.begin - covered;
            covered = std::max(covered, s.end);
            if (s.end > reach) {
                reach = s.end;
                reacher = s.image;
            }
        }
        if (m_icon.fileSize() > covered) unused += m_icon.fileSize() - covered;
        if (unused != 0)
            add(Severity::Note, "unused-bytes", 0, GS_TEXT("gs", "%1 bytes of the file belong to no image"),
                {number(unused)});
    }

    // Only decoded images count. The first decoded PNG whose area equals the largest and that
    // follows a decoded bitmap gets the one finding, and the search stops there.
    void checkPngOrder() {
        uint64_t largest = 0;
        for (uint32_t i = 0; i < m_icon.images.size(); ++i)
            if (m_shown[i]) largest = std::max(largest, uint64_t(m_icon.images[i].width) * m_icon.images[i].height);
        bool bitmapBefore = false;
        for (uint32_t i = 0; i < m_icon.images.size(); ++i) {
            const ScannedImage& image = m_icon.images[i];
            if (!m_shown[i]) continue;
            if (image.kind == BlockKind::Bitmap) bitmapBefore = true;
            if (image.png() && bitmapBefore && uint64_t(image.width) * image.height == largest) {
                add(Severity::Error, "png-order", i + 1,
                    GS_TEXT("gs", "the largest image is PNG-compressed and listed after bitmap images: GNOME then draws "
                                  "noise"),
                    {}, {kGnome});
                return;
            }
        }
    }

    void checkDuplicates() {
        // Keyed by width, height and bits. The map keeps the first image number, and each later
        // decoded image with the same key is reported against it.
        std::map<std::tuple<uint32_t, uint32_t, uint32_t>, uint32_t> first;
        for (uint32_t i = 0; i < m_icon.images.size(); ++i) {
            if (!m_shown[i]) continue;
            const ScannedImage& image = m_icon.images[i];
            auto [it, added] = first.try_emplace({image.width, image.height, image.bits}, i + 1);
            if (!added)
                add(Severity::Warning, "duplicate", i + 1,
                    GS_TEXT("gs", "repeats the size and depth of image %1: Windows only ever shows the first"),
                    {number(it->second)}, {kWindows});
        }
    }

    void noteMissingSizes() {
        std::string missing;
        // A size counts as present only for a decoded square image of exactly that size; missing
        // sizes are joined with ", " into one note.
        for (uint32_t size : kShellSizes) {
            bool present = false;
            for (uint32_t i = 0; i < m_icon.images.size() && !present; ++i)
                present = m_shown[i] && m_icon.images[i].width == size && m_icon.images[i].height == size;
            if (!present) missing += (missing.empty() ? "" : ", ") + std::to_string(size);
        }
        if (!missing.empty())
            add(Severity::Note, "missing-sizes", 0,
                GS_TEXT("gs", "no image of %1 pixels: Windows scales another image where it shows those sizes"),
                {missing});
    }

    void noteCosts() {
        const uint64_t size = m_icon.fileSize();
        // Always added, so every result that gets past the header checks holds at least this note.
        add(Severity::Note, "file-size", 0,
            GS_TEXT("gs", "the file is %1 bytes: %2 of header and directory"),
            {number(size), number(std::min(m_icon.directoryEnd(), size))});
        for (uint32_t i = 0; i < m_icon.images.size(); ++i) {
            const ScannedImage& image = m_icon.images[i];
            if (image.kind == BlockKind::Missing) continue;
            const uint64_t bytes = image.declaredInFile();
            add(Severity::Note, "image-cost", i + 1,
                GS_TEXT("gs", "%1 bytes (%2 % of the file)"), {number(bytes), number(size ? bytes * 100 / size : 0)});
        }
        // A budget of 0 means none is set.
        if (m_options.budget != 0 && size > m_options.budget)
            add(Severity::Note, "budget", 0,
                GS_TEXT("gs", "the file is %1 bytes over the budget of %2"),
                {number(size - m_options.budget), number(m_options.budget)});
    }

    const ScannedIcon& m_icon;
    const CheckOptions& m_options;
    IconCheck m_result;
    std::vector<bool> m_shown;  // the image decodes
    // Decode outcomes keyed by data offset and needed bytes.
    std::map<std::pair<uint64_t, uint64_t>, Decoded> m_decoded;
    // Pixels charged so far against the allowance in decoded().
    uint64_t m_pixelsDecoded = 0;
};

}  // namespace

// Returns the untranslated name, and any value other than Error and Warning is named note; callers
// translate it with userText.
const char* severityName(Severity severity) {
    switch (severity) {
    case Severity::Error: return GS_TEXT("gs", "error");
    case Severity::Warning: return GS_TEXT("gs", "warning");
    default: return GS_TEXT("gs", "note");
    }
}

// Notes do not count, so a result holding only notes, such as the file-size and cost notes, is
// clean, and so is an empty one.
bool IconCheck::clean() const {
    return std::none_of(findings.begin(), findings.end(),
                        [](const IconFinding& f) { return f.severity != Severity::Note; });
}

// Matches by code alone, so it is true when any image or the file as a whole has that code.
bool IconCheck::has(const std::string& code) const {
    return std::any_of(findings.begin(), findings.end(), [&](const IconFinding& f) { return f.code == code; });
}

IconCheck checkIcon(const ScannedIcon& icon, const CheckOptions& options) { return Checker(icon, options).run(); }

// Falls back to the as-written text when no shown text was stored.
const std::string& shownText(const IconFinding& finding) { return finding.shown.empty() ? finding.text : finding.shown; }

// Loader names are stored as written and translated only here, at display time.
std::string shownBreaks(const IconFinding& finding) {
    std::string list;
    for (size_t i = 0; i < finding.breaks.size(); ++i) list += (i ? ", " : "") + userText(finding.breaks[i]);
    return list;
}

// Without breaks, the finding prints as "severity: text"; otherwise the translated loader list
// follows in "(breaks: …)".
std::string formatFinding(const IconFinding& finding) {
    const std::string severity = userText(severityName(finding.severity));
    if (finding.breaks.empty()) return fillText(translate("gs", "%1: %2"), {severity, shownText(finding)});
    return fillText(translate("gs", "%1: %2 (breaks: %3)"), {severity, shownText(finding), shownBreaks(finding)});
}

}  // namespace gs
