#pragma once
// Whole-file reads with a size limit, and saves that never destroy the old file on failure.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>


namespace gs {

// The largest file any reader takes into memory (1 GiB).
constexpr uint64_t kMaxFileBytes = uint64_t(1) << 30;

// The file's bytes; none (with the reason in *error) when it cannot be read, is not a regular
// file or is larger than maxBytes.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, uint64_t maxBytes = kMaxFileBytes,
                                                  std::string* error = nullptr);

// Writes the bytes to a temporary file in the target's folder and renames it over the target
// once every byte is written (and on disk, when an old file is replaced). On failure (false, the
// reason in *error) the target is untouched and the temporary removed.
bool writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error = nullptr);

// The same for writers that produce their output through a callback writing into a FILE*.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();                 // creates the temporary file
    std::FILE* stream() { return m_file; }
    bool commit();               // flushes, syncs (when replacing a file), closes and renames over the target
    void abandon();              // closes and removes the temporary file

private:
    std::string m_path;
    std::string m_tempPath;
    std::FILE* m_file = nullptr;
    bool m_direct = false;     // writing straight into a device or pipe
    bool m_replacing = false;  // a regular file stands at the path
};

}  // namespace gs
