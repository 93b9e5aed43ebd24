#include "image/cx_file.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace gs {

bool CxIOFile::Open(const std::string& path, const char* mode) {
    if (m_fp) return false;
    m_fp = std::fopen(path.c_str(), mode);
    if (!m_fp) return false;
    m_ownsFile = true;
    return true;
}

bool CxIOFile::Close() {
    if (!m_fp || !m_ownsFile) {
        m_fp = m_ownsFile ? nullptr : m_fp;
        return true;
    }
    bool ok = std::fclose(m_fp) == 0;
    m_fp = nullptr;
    return ok;
}

size_t CxIOFile::Read(void* buffer, size_t size, size_t count) {
    if (!m_fp || !buffer || size == 0) return 0;
    return std::fread(buffer, size, count, m_fp);
}

size_t CxIOFile::Write(const void* buffer, size_t size, size_t count) {
    if (!m_fp || !buffer || size == 0) return 0;
    return std::fwrite(buffer, size, count, m_fp);
}

bool CxIOFile::Seek(int32_t offset, int origin) {
    if (!m_fp) return false;
    return std::fseek(m_fp, offset, origin) == 0;
}

int32_t CxIOFile::Tell() {
    if (!m_fp) return 0;
    long p = std::ftell(m_fp);
    return p > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(p);
}

int32_t CxIOFile::Size() {
    if (!m_fp) return -1;
    long pos = std::ftell(m_fp);
    std::fseek(m_fp, 0, SEEK_END);
    long size = std::ftell(m_fp);
    std::fseek(m_fp, pos, SEEK_SET);
    return size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(size);
}

bool CxIOFile::Flush() { return m_fp && std::fflush(m_fp) == 0; }
bool CxIOFile::Eof() { return !m_fp || std::feof(m_fp) != 0; }
int32_t CxIOFile::Error() { return m_fp ? std::ferror(m_fp) : -1; }
bool CxIOFile::PutC(uint8_t c) { return m_fp && std::fputc(c, m_fp) == c; }
int32_t CxIOFile::GetC() { return m_fp ? std::getc(m_fp) : -1; }

CxMemFile::CxMemFile(uint8_t* buffer, int32_t size)
    : m_buffer(buffer), m_size(buffer ? size : 0), m_ownsBuffer(buffer == nullptr), m_capacity(buffer ? size : 0),
      m_attached(buffer != nullptr) {}

CxMemFile::CxMemFile(const uint8_t* data, int32_t size, bool readOnly)
    : m_buffer(const_cast<uint8_t*>(data)), m_size(size), m_ownsBuffer(false), m_capacity(size),
      m_readOnly(readOnly), m_attached(data != nullptr) {}

CxMemFile::~CxMemFile() { Close(); }

bool CxMemFile::Open() {
    if (m_attached) return false;
    m_size = m_position = m_capacity = 0;
    m_ownsBuffer = true;
    m_readOnly = false;
    m_attached = true;
    return true;
}

bool CxMemFile::Close() {
    if (m_buffer && m_ownsBuffer) {
        std::free(m_buffer);
        m_buffer = nullptr;
        m_size = 0;
        m_capacity = 0;
    }
    m_attached = false;
    return true;
}

uint8_t* CxMemFile::GetBuffer() {
    m_ownsBuffer = false;
    return m_buffer;
}

size_t CxMemFile::Read(void* buffer, size_t size, size_t count) {
    if (!m_attached || !m_buffer || !buffer || size == 0 || count == 0) return 0;
    if (m_position >= m_size) return 0;
    const size_t wanted = size * count;
    if (count != 0 && wanted / count != size) return 0;
    const size_t available = size_t(m_size - m_position);
    const size_t n = wanted < available ? wanted : available;
    std::memcpy(buffer, m_buffer + m_position, n);
    m_position += int32_t(n);
    return n / size;
}

bool CxMemFile::Alloc(int64_t needed) {
    if (needed > std::numeric_limits<int32_t>::max()) return false;
    if (needed <= m_capacity) return true;
    int64_t grow = ((needed - m_capacity + 4095) / 4096) * 4096;
    int64_t newCapacity = int64_t(m_capacity) + grow;
    if (newCapacity > std::numeric_limits<int32_t>::max()) return false;
    uint8_t* p;
    if (m_buffer && m_ownsBuffer) {
        p = static_cast<uint8_t*>(std::realloc(m_buffer, size_t(newCapacity)));
    } else {
        p = static_cast<uint8_t*>(std::malloc(size_t(newCapacity)));
        if (p && m_buffer && m_size > 0) std::memcpy(p, m_buffer, size_t(m_size));
    }
    if (!p) return false;
    m_buffer = p;
    m_capacity = int32_t(newCapacity);
    m_ownsBuffer = true;
    return true;
}

size_t CxMemFile::Write(const void* buffer, size_t size, size_t count) {
    if (m_readOnly || !buffer || size == 0 || count == 0) return 0;
    if (!m_attached) return 0;
    const size_t n = size * count;
    if (n / count != size) return 0;
    if (!Alloc(int64_t(m_position) + int64_t(n))) return 0;
    std::memcpy(m_buffer + m_position, buffer, n);
    m_position += int32_t(n);
    if (m_position > m_size) m_size = m_position;
    return count;
}

bool CxMemFile::Seek(int32_t offset, int origin) {
    if (!m_attached) return false;
    int64_t p;
    switch (origin) {
    case 0: p = offset; break;
    case 1: p = int64_t(m_position) + offset; break;
    case 2: p = int64_t(m_size) + offset; break;
    default: return false;
    }
    if (p < 0 || p > std::numeric_limits<int32_t>::max()) return false;
    m_position = int32_t(p);
    return true;
}

int32_t CxMemFile::Tell() { return m_attached ? m_position : -1; }
int32_t CxMemFile::Size() { return m_attached ? m_size : -1; }
bool CxMemFile::Flush() { return m_attached; }
bool CxMemFile::Eof() { return !m_attached || m_position >= m_size; }
int32_t CxMemFile::Error() {
    if (!m_attached) return -1;
    return m_position > m_size ? 1 : 0;
}

bool CxMemFile::PutC(uint8_t c) {
    if (m_readOnly || !m_attached) return false;
    if (!Alloc(int64_t(m_position) + 1)) return false;
    m_buffer[m_position++] = c;
    if (m_position > m_size) m_size = m_position;
    return true;
}

int32_t CxMemFile::GetC() {
    if (Eof()) return -1;
    return m_buffer[m_position++];
}

}  // namespace gs
