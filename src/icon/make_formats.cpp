#include "icon/make_formats.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "base/bytes.h"
#include "base/user_text.h"

namespace gs {

const std::array<MakeFormat, 16>& makeFormatOrder() {
    static const std::array<MakeFormat, 16> order = {{
        {32, 32, 8, GS_TEXT("gs", "32 X 32 - 256")},
        {48, 48, 32, GS_TEXT("gs", "48 X 48 - XP")},
        {16, 16, 4, GS_TEXT("gs", "16 X 16 - 16")},
        {32, 32, 32, GS_TEXT("gs", "32 X 32 - XP")},
        {48, 48, 8, GS_TEXT("gs", "48 X 48 - 256")},
        {16, 16, 32, GS_TEXT("gs", "16 X 16 - XP")},
        {16, 16, 8, GS_TEXT("gs", "16 X 16 - 256")},
        {24, 24, 4, GS_TEXT("gs", "24 X 24 - 16")},
        {24, 24, 8, GS_TEXT("gs", "24 X 24 - 256")},
        {24, 24, 32, GS_TEXT("gs", "24 X 24 - XP")},
        {32, 32, 4, GS_TEXT("gs", "32 X 32 - 16")},
        {48, 48, 4, GS_TEXT("gs", "48 X 48 - 16")},
        {64, 64, 32, GS_TEXT("gs", "64 X 64 - XP")},
        {72, 72, 32, GS_TEXT("gs", "72 X 72 - XP")},
        {96, 96, 32, GS_TEXT("gs", "96 X 96 - XP")},
        {128, 128, 32, GS_TEXT("gs", "128 X 128 - XP")},
    }};
    return order;
}

const std::array<MakeFormat, 17>& allMakeFormats() {
    static const std::array<MakeFormat, 17> all = [] {
        std::array<MakeFormat, 17> a{};
        std::copy(makeFormatOrder().begin(), makeFormatOrder().end(), a.begin());
        a[16] = {256, 256, 32, GS_TEXT("gs", "256 X 256 - PNG")};
        return a;
    }();
    return all;
}

namespace {

// The flags in the order the file stores them, as indices into allMakeFormats(); -1 is "Apply All".
// The 256 × 256 flag was appended after the original seventeen.
constexpr std::array<int, 18> kFileOrder = {9, -1, 14, 13, 12, 1, 4, 11, 3, 0, 10, 8, 7, 5, 6, 2, 15, 16};

}  // namespace

bool IconOptionFlags::anyFormat() const {
    return std::any_of(formats.begin(), formats.end(), [](bool b) { return b; });
}

IconOptionFlags parseIconOptionData(std::span<const uint8_t> bytes) {
    IconOptionFlags flags;
    for (size_t i = 0; i < kFileOrder.size() && 4 * i + 4 <= bytes.size(); ++i) {
        const bool checked = loadI32(bytes.data() + 4 * i) != 0;
        if (kFileOrder[i] < 0)
            flags.applyAll = checked;
        else
            flags.formats[size_t(kFileOrder[i])] = checked;
    }
    return flags;
}

std::vector<uint8_t> serializeIconOptionData(const IconOptionFlags& flags) {
    std::vector<uint8_t> out(kIconOptionFileSize, 0);
    for (size_t i = 0; i < kFileOrder.size(); ++i) {
        const bool checked = kFileOrder[i] < 0 ? flags.applyAll : flags.formats[size_t(kFileOrder[i])];
        storeU32(out.data() + 4 * i, checked ? 1u : 0u);
    }
    return out;
}

std::optional<IconOptionFlags> readIconOptionFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(kIconOptionFileSize);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (in.bad()) return std::nullopt;
    bytes.resize(size_t(in.gcount()));
    return parseIconOptionData(bytes);
}

std::vector<MakeFormat> checkedFormats(const IconOptionFlags& flags) {
    std::vector<MakeFormat> out;
    for (size_t i = 0; i < flags.formats.size(); ++i)
        if (flags.formats[i]) out.push_back(allMakeFormats()[i]);
    return out;
}

std::optional<std::vector<MakeFormat>> parseFormatList(const std::string& list, std::string* error) {
    IconOptionFlags chosen;
    size_t start = 0;
    bool any = false;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }),
                   name.end());
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (name == "all") {
            std::fill(chosen.formats.begin(), chosen.formats.begin() + 16, true);
            any = true;
        } else {
            bool found = false;
            for (size_t i = 0; i < allMakeFormats().size(); ++i) {
                const MakeFormat& f = allMakeFormats()[i];
                if (name == std::to_string(f.width) + "-" + std::to_string(f.bits)) {
                    chosen.formats[i] = true;
                    found = any = true;
                }
            }
            if (!found) {
                if (error)
                    *error = name.empty() ? translate("gs", "empty format name in the list")
                                          : fillText(translate("gs", "unknown format %1 (use SIZE-DEPTH such as 16-4, "
                                                                     "32-8, 48-32, 256-32, or all)"),
                                                     {name});
                return std::nullopt;
            }
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (!any) {
        if (error) *error = translate("gs", "no format given");
        return std::nullopt;
    }
    return checkedFormats(chosen);
}

}  // namespace gs
