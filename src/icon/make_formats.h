#pragma once
// The sixteen icon formats the Make! panel offers, the fixed order in which it makes them, and the
// "IconOption.data" file that remembers which of them are checked.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gs {

struct MakeFormat {
    int width;
    int height;
    int bits;
    const char* text;  // the check box's text, e.g. "16 X 16 - XP" (userText() of it in the user's language)
    friend bool operator==(const MakeFormat& a, const MakeFormat& b) {
        return a.width == b.width && a.height == b.height && a.bits == b.bits;
    }
};

// The sixteen classic formats in the order Make! adds them to the icon (32 × 32 at 8 bits first).
const std::array<MakeFormat, 16>& makeFormatOrder();
// Every format: the sixteen, then 256 × 256 at 32 bits (stored PNG-compressed in the file).
const std::array<MakeFormat, 17>& allMakeFormats();

// The name of the option file and its size: eighteen little-endian 32-bit flags. Files of the
// older 68-byte form (seventeen flags, without 256 × 256) read as they always meant.
inline constexpr const char* kIconOptionFile = "IconOption.data";
inline constexpr size_t kIconOptionFileSize = 72;
inline constexpr size_t kIconOptionFileSizeClassic = 68;

// The check boxes' states, the formats indexed as allMakeFormats().
struct IconOptionFlags {
    std::array<bool, 17> formats{};
    bool applyAll = false;
    bool anyFormat() const;
};

// Reads the flags in file order; a short block keeps the flags read so far (the rest unchecked).
IconOptionFlags parseIconOptionData(std::span<const uint8_t> bytes);
std::vector<uint8_t> serializeIconOptionData(const IconOptionFlags& flags);
// The file's flags; none when the file cannot be read.
std::optional<IconOptionFlags> readIconOptionFile(const std::string& path);

// The checked formats in Make! order.
std::vector<MakeFormat> checkedFormats(const IconOptionFlags& flags);

// Parses a comma-separated list of SIZE-DEPTH names ("16-4,48-32,256-32") or "all" (the sixteen
// classic formats) into formats in Make! order (each once); none, with the reason, for a name that
// is not one of them.
std::optional<std::vector<MakeFormat>> parseFormatList(const std::string& list, std::string* error = nullptr);

}  // namespace gs
