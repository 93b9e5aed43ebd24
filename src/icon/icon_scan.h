#pragma once
// The tolerant reading of a .ico file, for the checker and the repair: every directory entry and
// every image block is examined as far as the file's bytes allow, and what is wrong is recorded
// instead of refusing the file. Nothing here trusts a size or offset from the file: each is
// checked against the bytes that are there.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gs {

// One 16-byte directory entry, field for field.
struct IcoDirEntry {
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t colourCount = 0;
    uint8_t reserved = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t bytes = 0;
    uint32_t offset = 0;
};

enum class BlockKind {
    Missing,  // the offset lies at or beyond the end of the file
    Bitmap,   // a bitmap information header
    Png,      // a PNG signature and header
    Unknown,  // neither
};

struct ScannedImage {
    IcoDirEntry entry;
    BlockKind kind = BlockKind::Missing;
    uint64_t available = 0;  // bytes from the offset to the end of the file

    // From the image's own header (a bitmap's header or a PNG's IHDR).
    uint32_t width = 0;
    uint32_t height = 0;     // the real height (half of a bitmap's doubled header height)
    uint32_t bits = 0;       // bits per pixel (a PNG's bit depth × channels)
    uint64_t needed = 0;     // bytes the image takes: a bitmap through its mask, a PNG through IEND

    // Bitmaps only.
    uint32_t headerSize = 0;
    int32_t headerHeight = 0;  // biHeight as stored
    uint16_t headerPlanes = 0;
    uint32_t tableEntries = 0;
    bool heightDoubled = true;  // biHeight is twice the height (colour rows and mask rows)
    uint64_t xorOffset = 0;     // within the block
    uint64_t andOffset = 0;
    bool maskPresent = true;    // the mask rows are in the file

    // Why the image cannot be shown at all; empty when it can.
    std::string fault;       // as written (check --json reports it)
    std::string faultShown;  // the same in the user's language
    bool readable() const { return fault.empty(); }
    bool png() const { return kind == BlockKind::Png; }
    // The block's bytes as the directory gives them, cut at the end of the file.
    uint64_t declaredInFile() const { return entry.bytes < available ? entry.bytes : available; }
};

struct ScannedIcon {
    std::vector<uint8_t> bytes;  // the whole file
    uint16_t reserved = 0;
    uint16_t type = 0;
    uint16_t count = 0;
    bool headerComplete = false;       // the six header bytes are there
    bool pngPicture = false;           // a PNG picture, not an icon: read as one image, the whole file
    std::vector<ScannedImage> images;  // one per directory entry that lies inside the file

    uint64_t directoryEnd() const { return 6 + 16 * uint64_t(count); }
    uint64_t fileSize() const { return bytes.size(); }
};

// Examines the bytes of a .ico file; never fails (a file too short for a header has no images).
ScannedIcon scanIcoData(std::vector<uint8_t> bytes);

// The image's bytes from its offset, as far as the image needs them and the file holds them
// (more than the directory says, when the directory understates the size).
std::span<const uint8_t> scannedBlock(const ScannedIcon& icon, const ScannedImage& image);

// What an image shows, with what the checker needs to know of its mask.
struct ShownImage {
    uint32_t width = 0;
    uint32_t height = 0;
    // Top row first, blue, green, red, alpha in each value's bytes from low to high; every fully
    // transparent pixel is 0, so two images that show the same compare equal.
    std::vector<uint32_t> pixels;
    uint64_t maskedNotBlack = 0;     // masked pixels whose colour is not black (up to 24 bits)
    uint64_t maskAlphaDisagree = 0;  // 32 bits: mask set where alpha > 0 or clear where alpha is 0
    bool alphaUsed = false;          // 32 bits: some alpha is not 0 (else the mask decides)
};

// Decodes a readable image; none, with the reason (as written, and in the user's language), when it
// cannot be shown.
std::optional<ShownImage> decodeScannedImage(const ScannedIcon& icon, const ScannedImage& image,
                                             std::string* error = nullptr, std::string* shownError = nullptr);

// "32 x 32 at 8 bits" (or "... PNG") for messages: as written (check --json reports it), or in the
// user's language.
std::string describeScannedImage(const ScannedImage& image, bool inUserLanguage = false);

}  // namespace gs
