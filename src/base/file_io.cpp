#include "base/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/user_text.h"

namespace gs {

namespace {
bool failWith(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, uint64_t maxBytes, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        const int code = errno;  // before the catalogue's lookup may change it
        failWith(error, fillText(translate("gs", "cannot open %1: %2"), {path, std::strerror(code)}));
        return std::nullopt;
    }
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        failWith(error, fillText(translate("gs", "not a regular file: %1"), {path}));
        return std::nullopt;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        std::fclose(f);
        failWith(error, fillText(translate("gs", "file too large: %1"), {path}));
        return std::nullopt;
    }
    std::vector<uint8_t> data(size_t(st.st_size));
    size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad || got != data.size()) {
        failWith(error, fillText(translate("gs", "cannot read %1"), {path}));
        return std::nullopt;
    }
    return data;
}

AtomicFile::AtomicFile(std::string path) : m_path(std::move(path)) {}

AtomicFile::~AtomicFile() { abandon(); }

bool AtomicFile::open() {
    if (m_file) return true;
    struct stat st {};
    if (lstat(m_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link points to, not the link.
        char* resolved = realpath(m_path.c_str(), nullptr);
        if (resolved) {
            m_path = resolved;
            std::free(resolved);
        }
    }
    if (stat(m_path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            // A device or a pipe is written in place: renaming over it would replace the node.
            m_file = std::fopen(m_path.c_str(), "wb");
            m_direct = m_file != nullptr;
            return m_file != nullptr;
        }
    }
    m_tempPath = m_path + ".XXXXXX";
    std::vector<char> name(m_tempPath.begin(), m_tempPath.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        m_tempPath.clear();
        return false;
    }
    m_tempPath = name.data();
    // Keep the permissions of the file being replaced, or those an ordinary new file would get
    // (mkstemp makes it private).
    mode_t mask = umask(0);
    umask(mask);
    m_replacing = stat(m_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (m_replacing)
        fchmod(fd, st.st_mode & 07777);
    else
        fchmod(fd, 0666 & ~mask);
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (!m_file) return false;
    if (m_direct) {
        bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file);
        ok = (std::fclose(m_file) == 0) && ok;
        m_file = nullptr;
        m_direct = false;
        return ok;
    }
    // The bytes reach the disk before the rename only where an old file stands to be lost: a new
    // file has nothing to protect, and a sync per file is most of the time of a batch of small ones.
    bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file) && (!m_replacing || fsync(fileno(m_file)) == 0);
    ok = (std::fclose(m_file) == 0) && ok;
    m_file = nullptr;
    struct stat st {};
    // Never replace a directory (rename would fail for a non-empty one, succeed for an empty one).
    if (ok && stat(m_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ok = false;
    if (ok) ok = std::rename(m_tempPath.c_str(), m_path.c_str()) == 0;
    if (!ok) unlink(m_tempPath.c_str());
    m_tempPath.clear();
    return ok;
}

void AtomicFile::abandon() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_direct = false;
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error) {
    AtomicFile file(path);
    if (!file.open()) {
        const int code = errno;  // before the catalogue's lookup may change it
        return failWith(error, fillText(translate("gs", "cannot create %1: %2"), {path, std::strerror(code)}));
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        file.abandon();
        return failWith(error, fillText(translate("gs", "cannot write %1"), {path}));
    }
    if (!file.commit()) return failWith(error, fillText(translate("gs", "cannot write %1"), {path}));
    return true;
}

}  // namespace gs
