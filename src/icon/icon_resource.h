#pragma once
// The in-memory icon: an ordered list of images, each a complete device-independent bitmap
// laid out exactly as it stands in a .ico file (header with doubled height, colour table,
// colour rows, mask rows).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/user_text.h"

namespace gs {


struct IconImage {
    uint32_t width = 0;
    uint32_t height = 0;        // the real height, not the doubled height of the header
    uint32_t bitsPerPixel = 0;
    std::vector<uint8_t> data;  // the image data block
    uint32_t xorOffset = 0;     // first byte of the colour rows within data
    uint32_t andOffset = 0;     // first byte of the mask rows within data
    bool png = false;           // the block is a complete PNG file (no header, rows or mask of its own)
    bool asRead = false;        // the block is exactly as read from a file: written back byte for byte

    uint32_t dataSize() const { return uint32_t(data.size()); }
    uint8_t* header() { return data.data(); }
    const uint8_t* header() const { return data.data(); }
    uint8_t* xorBits() { return data.data() + xorOffset; }
    const uint8_t* xorBits() const { return data.data() + xorOffset; }
    uint8_t* andBits() { return data.data() + andOffset; }
    const uint8_t* andBits() const { return data.data() + andOffset; }
    uint32_t xorStride() const { return uint32_t(((uint64_t(width) * bitsPerPixel + 31) / 32) * 4); }
    uint32_t andStride() const { return ((width + 31) / 32) * 4; }
};

struct IconResource {
    std::string fileName;  // the path the icon was read from; empty for a new icon
    std::vector<IconImage> images;
    bool pngPicture = false;  // read from a PNG picture named as an icon, not from an icon file
    uint32_t imageCount() const { return uint32_t(images.size()); }
};

using IconResourcePtr = std::unique_ptr<IconResource>;

// Message texts of the reader and writer (shown with the file's path as caption); they reach
// the caller in the user's language.
namespace icomsg {
inline constexpr const char* kCreateBlankError = GS_TEXT("gs", "CreateBlankICONRESOURCE error!");
inline constexpr const char* kReallocError = GS_TEXT("gs", "realloc memory error! maybi is not enough.");
inline constexpr const char* kCreateFile = GS_TEXT("gs", "文件建立时出错!");
inline constexpr const char* kWriteHeader = GS_TEXT("gs", "写图标文件头时出错!");
inline constexpr const char* kOpenFile = GS_TEXT("gs", "图标文件打开时出错!");
inline constexpr const char* kAllocIcon = GS_TEXT("gs", "图标分配内存时出错!");
inline constexpr const char* kReadHeader = GS_TEXT("gs", "读图标文件头时出错!");
inline constexpr const char* kReallocIcon = GS_TEXT("gs", "图标内存重新分配出错!");
inline constexpr const char* kReallocDirectory = GS_TEXT("gs", "图标文件内存重新分配出错!");
inline constexpr const char* kReadDirectory = GS_TEXT("gs", "读图标文件时出错!");
inline constexpr const char* kSeekImage = GS_TEXT("gs", "图标内容定位时出错!");
inline constexpr const char* kReadImage = GS_TEXT("gs", "读图标内容出错!");
}  // namespace icomsg

// Allocates a zeroed block of the right size for the image's width, height and depth, writes the
// header, fills the colour table with the default table of the depth and sets every mask bit
// (the whole image transparent). False when the size or depth cannot be laid out.
bool MakeBlankIconImage(IconImage& image);

// The icon layer shows nothing itself: a failure returns false or none with the message text the
// user should see in *error, and the caller (the document, the command line) shows it. The
// reader's and writer's messages take the file's path as caption.

// A new icon with one blank 48 × 48 image at 24 bits.
IconResourcePtr CreateBlankICONRESOURCE(std::string* error = nullptr);

// Appends a blank image; false (icon unchanged) when it cannot be made.
bool AddIconImage(IconResource& icon, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                  std::string* error = nullptr);
// Removes image `index`, keeping the order of the rest; false for an index out of range.
bool RemoveIconImage(IconResource& icon, uint32_t index);

// Sets width, height, depth and the row offsets from the header at the start of `data`.
// False when the header is not a bitmap header or needs more bytes than the block holds.
bool AttachIconImageData(IconImage& image);

uint32_t ImageOffsetInFile(const IconResource& icon, uint32_t index);

// Reads a .ico file; none on failure, with the message in *error.
IconResourcePtr ReadIconFromICOFile(const std::string& path, std::string* error = nullptr);
// The same reader over bytes in memory (path only names the file in the result).
IconResourcePtr readIconFromIcoData(std::span<const uint8_t> bytes, const std::string& path,
                                    std::string* error = nullptr);

// The file's bytes as the writer lays them out: bitmap images up to 128 pixels as they stand,
// PNG images as they stand, larger bitmap images compressed to PNG (any size: readers take the
// size from the PNG, the directory holds it modulo 256). Empty, with the reason in *error, only
// for what no reader could read (more than 65535 images, more than 4 GiB) or a failed compression.
std::vector<uint8_t> serializeIcon(const IconResource& icon, std::string* error = nullptr);
// The order of the images in the file: PNG-stored images first, the others after them, each
// group in the icon's order; an icon whose every image is exactly as read keeps its order.
std::vector<size_t> iconFileOrder(const IconResource& icon);
// Writes the icon to a temporary file beside the target and renames it over the target once
// every byte is written, so a failed write leaves any existing file untouched.
// False on failure, with the message in *error (empty for a failure with no message of its own).
bool WriteIconToICOFile(const IconResource& icon, const std::string& path, std::string* error = nullptr);

}  // namespace gs
