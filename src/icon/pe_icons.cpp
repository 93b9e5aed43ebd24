#include "icon/pe_icons.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "base/bytes.h"
#include "base/file_io.h"
#include "base/user_text.h"

namespace gs {

namespace {

constexpr const char* kNotPe = GS_TEXT("gs", "not a Windows program or library");
constexpr const char* kSixteenBit = GS_TEXT("gs", "a 16-bit Windows program, whose icons cannot be read");
constexpr const char* kHeadersDamaged = GS_TEXT("gs", "the program's headers are damaged");
constexpr const char* kNoIcons = GS_TEXT("gs", "the program holds no icons");
constexpr const char* kDirectoryDamaged = GS_TEXT("gs", "the program's resource directory is damaged");
constexpr const char* kDirectoryLoops = GS_TEXT("gs", "the program's resource directory loops");
constexpr const char* kDirectoryTooDeep = GS_TEXT("gs", "the program's resource directory nests too deep");

constexpr uint32_t kIconType = 3;
constexpr uint32_t kGroupIconType = 14;

bool fail(std::string* error, const char* text) {
    if (error) *error = userText(text);
    return false;
}

struct Section {
    uint32_t virtualAddress = 0;
    uint32_t rawOffset = 0;
    uint32_t rawSize = 0;  // clamped to what the file holds
};

// Where the program's relative addresses lie in the file: the raw data of its sections.
// Sections follow each other in ascending addresses; in a file where they overlap, an address
// belongs to the last section starting at or before it. Lookups are a binary search, so a file
// with thousands of sections and entries cannot make them slow.
class AddressMap {
public:
    AddressMap(std::span<const uint8_t> file, std::vector<Section> sections)
        : m_file(file), m_sections(std::move(sections)) {
        std::stable_sort(m_sections.begin(), m_sections.end(),
                         [](const Section& a, const Section& b) { return a.virtualAddress < b.virtualAddress; });
    }

    // The bytes from the address to the end of its section's data; empty when no section holds it.
    std::span<const uint8_t> from(uint32_t rva) const {
        auto after = std::upper_bound(m_sections.begin(), m_sections.end(), rva,
                                      [](uint32_t a, const Section& s) { return a < s.virtualAddress; });
        if (after == m_sections.begin()) return {};
        const Section& s = *(after - 1);
        const uint32_t into = rva - s.virtualAddress;
        if (into >= s.rawSize) return {};
        return m_file.subspan(size_t(s.rawOffset) + into, s.rawSize - into);
    }

    // Exactly `size` bytes at the address, or false when they are not all in one section's data.
    bool block(uint32_t rva, uint32_t size, std::span<const uint8_t>& out) const {
        auto rest = from(rva);
        if (rest.empty() && size != 0) return false;
        if (size > rest.size()) return false;
        out = rest.first(size);
        return true;
    }

private:
    std::span<const uint8_t> m_file;
    std::vector<Section> m_sections;
};

// Finds the sections and the resource directory's address. False with the reason when the bytes
// are no PE file; true with rva 0 when the program has no resources.
bool readHeaders(std::span<const uint8_t> file, std::vector<Section>& sections, uint32_t& resourceRva,
                 std::string* error) {
    if (!looksLikePeFile(file) || file.size() < 64) return fail(error, kNotPe);
    const uint32_t peOffset = loadU32(file.data() + 0x3C);
    if (peOffset > file.size() || file.size() - peOffset < 4) return fail(error, kNotPe);
    const uint8_t* sig = file.data() + peOffset;
    if (sig[0] == 'N' && sig[1] == 'E') return fail(error, kSixteenBit);
    if (sig[0] != 'P' || sig[1] != 'E' || sig[2] != 0 || sig[3] != 0) return fail(error, kNotPe);
    ByteReader in(file);
    uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!in.seek(size_t(peOffset) + 6) || !in.u16(sectionCount) || !in.skip(12) || !in.u16(optionalSize) ||
        !in.skip(2))
        return fail(error, kHeadersDamaged);
    const size_t optional = in.pos();
    if (!in.u16(magic)) return fail(error, kHeadersDamaged);
    size_t countAt = 0;
    if (magic == 0x10B)
        countAt = 92;  // 32-bit programs
    else if (magic == 0x20B)
        countAt = 108;  // 64-bit programs
    else
        return fail(error, kHeadersDamaged);
    if (optional + optionalSize > file.size()) return fail(error, kHeadersDamaged);
    resourceRva = 0;
    // The resource directory is the third entry of the data directories, when the header has it.
    uint32_t directories = 0;
    if (optionalSize >= countAt + 4 && in.seek(optional + countAt) && in.u32(directories) && directories > 2 &&
        optionalSize >= countAt + 4 + 3 * 8) {
        resourceRva = loadU32(file.data() + optional + countAt + 4 + 2 * 8);
    }
    const size_t table = optional + optionalSize;
    if (table > file.size() || (file.size() - table) / 40 < sectionCount) return fail(error, kHeadersDamaged);
    sections.clear();
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint8_t* s = file.data() + table + 40 * size_t(i);
        Section section;
        section.virtualAddress = loadU32(s + 12);
        section.rawSize = loadU32(s + 16);
        section.rawOffset = loadU32(s + 20);
        if (section.rawOffset >= file.size()) continue;  // no data in this file (uninitialised data)
        section.rawSize = uint32_t(std::min<uint64_t>(section.rawSize, file.size() - section.rawOffset));
        sections.push_back(section);
    }
    return true;
}

struct DirectoryEntry {
    bool named = false;
    uint32_t id = 0;
    std::string name;
    bool subdirectory = false;
    uint32_t offset = 0;  // from the start of the resource directory
};

void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A resource name: a 16-bit length and that many UTF-16 code units.
bool readName(std::span<const uint8_t> view, uint32_t offset, std::string& name) {
    ByteReader in(view);
    uint16_t length = 0;
    if (!in.seek(offset) || !in.u16(length)) return false;
    auto units = in.take(size_t(length) * 2);
    if (units.size() != size_t(length) * 2) return false;
    name.clear();
    for (size_t i = 0; i < length; ++i) {
        uint32_t c = loadU16(units.data() + 2 * i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
            const uint32_t low = loadU16(units.data() + 2 * (i + 1));
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;  // an unpaired half
        appendUtf8(name, c);
    }
    return true;
}

// The resource tree has three levels (type, name, language) above the data entries. Each
// directory is read once: one reached a second time is a loop, one below the third level too deep.
class ResourceWalker {
public:
    explicit ResourceWalker(std::span<const uint8_t> view) : m_view(view) {}

    bool entries(uint32_t offset, std::vector<DirectoryEntry>& out, std::string* error) {
        if (!m_visited.insert(offset).second) return fail(error, kDirectoryLoops);
        ByteReader in(m_view);
        uint16_t named = 0, numbered = 0;
        if (!in.seek(offset) || !in.skip(12) || !in.u16(named) || !in.u16(numbered))
            return fail(error, kDirectoryDamaged);
        const uint32_t count = uint32_t(named) + numbered;
        auto table = in.take(size_t(count) * 8);
        if (table.size() != size_t(count) * 8) return fail(error, kDirectoryDamaged);
        out.clear();
        out.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t nameField = loadU32(table.data() + 8 * i);
            const uint32_t target = loadU32(table.data() + 8 * i + 4);
            DirectoryEntry e;
            e.named = (nameField & 0x80000000u) != 0;
            e.id = nameField & 0x7FFFFFFFu;
            if (e.named && !readName(m_view, e.id, e.name)) return fail(error, kDirectoryDamaged);
            e.subdirectory = (target & 0x80000000u) != 0;
            e.offset = target & 0x7FFFFFFFu;
            out.push_back(std::move(e));
        }
        return true;
    }

    // The address and size a data entry gives.
    bool dataEntry(uint32_t offset, uint32_t& rva, uint32_t& size) const {
        ByteReader in(m_view);
        return in.seek(offset) && in.u32(rva) && in.u32(size);
    }

private:
    std::span<const uint8_t> m_view;
    std::set<uint32_t> m_visited;
};

struct ResourceData {
    bool named = false;
    uint32_t id = 0;
    std::string name;
    uint16_t language = 0;
    bool found = false;  // its bytes lie inside the file
    std::span<const uint8_t> bytes;
};

// Every resource of one type, name by name and language by language.
bool collectType(ResourceWalker& walker, const AddressMap& map, uint32_t typeOffset, std::vector<ResourceData>& out,
                 std::string* error) {
    std::vector<DirectoryEntry> names, languages;
    if (!walker.entries(typeOffset, names, error)) return false;
    for (const DirectoryEntry& n : names) {
        if (!n.subdirectory) continue;  // a name must lead to its languages
        if (!walker.entries(n.offset, languages, error)) return false;
        for (const DirectoryEntry& l : languages) {
            if (l.subdirectory) return fail(error, kDirectoryTooDeep);
            ResourceData data;
            data.named = n.named;
            data.id = n.id;
            data.name = n.named ? n.name : std::to_string(n.id);
            data.language = uint16_t(l.id);
            uint32_t rva = 0, size = 0;
            if (!walker.dataEntry(l.offset, rva, size)) return fail(error, kDirectoryDamaged);
            data.found = map.block(rva, size, data.bytes);
            out.push_back(std::move(data));
        }
    }
    return true;
}

// The image blocks of a group: the icon resource of each entry's number, in the group's language
// when the program has it in several.
struct IconIndex {
    std::map<std::pair<uint32_t, uint16_t>, const ResourceData*> byLanguage;  // (number, language)
    std::map<uint32_t, const ResourceData*> first;                           // number: first language listed

    const ResourceData* find(uint32_t id, uint16_t language) const {
        if (auto it = byLanguage.find({id, language}); it != byLanguage.end()) return it->second;
        auto it = first.find(id);
        return it == first.end() ? nullptr : it->second;
    }
};

void resolveGroup(const ResourceData& data, const IconIndex& icons, PeIconGroup& group) {
    if (!data.found) {
        group.error = translate("gs", "the group lies outside the file");
        return;
    }
    ByteReader in(data.bytes);
    uint16_t reserved = 0, type = 0, count = 0;
    if (!in.u16(reserved) || !in.u16(type) || !in.u16(count) || reserved != 0 || type != 1) {
        group.error = translate("gs", "the group is not an icon directory");
        return;
    }
    auto entries = in.take(size_t(count) * 14);
    if (entries.size() != size_t(count) * 14) {
        group.error = translate("gs", "the group's directory is cut short");
        return;
    }
    group.images.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = entries.data() + 14 * i;
        PeIconImage image;
        image.width = e[0];
        image.height = e[1];
        image.colourCount = e[2];
        image.reserved = e[3];
        image.planes = loadU16(e + 4);
        image.bitCount = loadU16(e + 6);
        image.id = loadU16(e + 12);
        const ResourceData* chosen = icons.find(image.id, data.language);
        if (!chosen || !chosen->found) {
            group.error = fillText(chosen ? translate("gs", "image %1 (icon resource %2) is outside the file")
                                          : translate("gs", "image %1 (icon resource %2) is missing"),
                                   {std::to_string(i), std::to_string(image.id)});
            group.images.clear();
            return;
        }
        image.data = chosen->bytes;
        group.images.push_back(image);
    }
}

}  // namespace

bool looksLikePeFile(std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z';
}

bool looksLikePeFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t start[2] = {0, 0};
    const size_t got = std::fread(start, 1, 2, f);
    std::fclose(f);
    return looksLikePeFile(std::span<const uint8_t>(start, got));
}

bool isProgramPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string extension = path.substr(dot + 1);
        for (char& c : extension) c = char(std::tolower(uint8_t(c)));
        for (const char* known : {"exe", "dll", "ocx", "cpl", "scr"})
            if (extension == known) return true;
    }
    return looksLikePeFile(path);
}

bool readPeIconGroups(std::span<const uint8_t> bytes, std::vector<PeIconGroup>& groups, std::string* error) {
    groups.clear();
    std::vector<Section> sections;
    uint32_t resourceRva = 0;
    if (!readHeaders(bytes, sections, resourceRva, error)) return false;
    if (resourceRva == 0) return fail(error, kNoIcons);
    AddressMap map(bytes, std::move(sections));
    const std::span<const uint8_t> view = map.from(resourceRva);
    if (view.empty()) return fail(error, kDirectoryDamaged);
    ResourceWalker walker(view);
    std::vector<DirectoryEntry> types;
    if (!walker.entries(0, types, error)) return false;
    std::vector<ResourceData> icons, groupData;
    for (const DirectoryEntry& t : types) {
        if (t.named || !t.subdirectory) continue;
        if (t.id == kIconType && !collectType(walker, map, t.offset, icons, error)) return false;
        if (t.id == kGroupIconType && !collectType(walker, map, t.offset, groupData, error)) return false;
    }
    if (groupData.empty()) return fail(error, kNoIcons);
    IconIndex iconsById;
    for (const ResourceData& icon : icons) {
        if (icon.named) continue;
        iconsById.byLanguage.emplace(std::pair{icon.id, icon.language}, &icon);
        iconsById.first.emplace(icon.id, &icon);
    }
    std::map<std::pair<bool, std::string>, int> languagesOfName;
    for (const ResourceData& data : groupData) ++languagesOfName[{data.named, data.name}];
    groups.reserve(groupData.size());
    uint64_t total = 0;
    for (const ResourceData& data : groupData) {
        PeIconGroup group;
        group.name = data.name;
        group.named = data.named;
        group.language = data.language;
        group.onlyLanguage = languagesOfName[{data.named, data.name}] == 1;
        resolveGroup(data, iconsById, group);
        // Groups may list the same large image many times over: what all the icons together would
        // take is bounded like one file, and the groups past that bound are not made.
        uint64_t size = 6 + 16 * uint64_t(group.images.size());
        for (const PeIconImage& image : group.images) size += image.data.size();
        if (group.error.empty() && size > kMaxFileBytes - total) {
            group.error = translate("gs", "the program's icons would take more than 1 GiB");
            group.images.clear();
        } else if (group.error.empty()) {
            total += size;
        }
        groups.push_back(std::move(group));
    }
    return true;
}

PeIconFilePtr readPeIconFile(const std::string& path, std::string* error) {
    auto file = std::make_unique<PeIconFile>();
    file->fileName = path;
    std::string reason;
    auto bytes = readWholeFile(path, kMaxFileBytes, &reason);
    if (!bytes) {
        if (error) *error = reason.empty() ? translate("gs", "cannot read the file") : reason;
        return nullptr;
    }
    file->bytes = std::move(*bytes);
    if (!readPeIconGroups(file->bytes, file->groups, error)) return nullptr;
    return file;
}

std::vector<uint8_t> assemblePeIconGroup(const PeIconGroup& group, std::string* error) {
    if (!group.error.empty()) {
        if (error) *error = group.error;
        return {};
    }
    // Every group may point at the same large image many times: the size is known before
    // anything is allocated, and nothing larger than a readable .ico file is made.
    uint64_t total = 6 + 16 * uint64_t(group.images.size());
    for (const PeIconImage& image : group.images) total += image.data.size();
    if (total > kMaxFileBytes) {
        if (error) *error = translate("gs", "the icon would be larger than 1 GiB");
        return {};
    }
    ByteWriter out;
    out.data().reserve(size_t(total));
    out.u16(0);
    out.u16(1);
    out.u16(uint16_t(group.images.size()));
    uint64_t offset = 6 + 16 * uint64_t(group.images.size());
    for (const PeIconImage& image : group.images) {
        out.u8(image.width);
        out.u8(image.height);
        out.u8(image.colourCount);
        out.u8(image.reserved);
        out.u16(image.planes);
        out.u16(image.bitCount);
        out.u32(uint32_t(image.data.size()));
        out.u32(uint32_t(offset));
        offset += image.data.size();
    }
    for (const PeIconImage& image : group.images) out.bytes(image.data);
    return std::move(out.data());
}

std::string peIconGroupLabel(const PeIconGroup& group) {
    return group.named ? "\"" + group.name + "\"" : group.name;
}

std::string peIconGroupFileStem(const std::string& programPath, const PeIconGroup& group) {
    std::string base = programPath.substr(programPath.find_last_of('/') + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    // Long names are cut (at a character's start) so the file name stays within what file systems take.
    std::string name = group.name;
    if (name.size() > 64) {
        size_t cut = 64;
        while (cut > 0 && (uint8_t(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    std::string stem = base + "_" + name;
    if (!group.onlyLanguage) stem += "_" + std::to_string(group.language);
    for (char& c : stem) {
        const auto u = uint8_t(c);
        if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            c = '_';
    }
    return stem;
}

}  // namespace gs
