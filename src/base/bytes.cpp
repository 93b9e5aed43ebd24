/*
 * Every ByteReader read first asks need for its byte count. need fails and latches the failure
 * flag when too few bytes remain or an earlier read already failed, so after one short read every
 * later read fails without moving the position. ByteWriter only appends to its vector and cannot
 * fail; f64 writes its bit pattern as two u32 values, low half first, in the same order the reader
 * rebuilds it.
 */
#include "base/bytes.h"

namespace gs {

bool ByteReader::need(size_t n) {
    if (m_failed || n > remaining()) {
        m_failed = true;
        return false;
    }
    return true;
}

// Seeking to exactly size() is allowed and leaves nothing to read. A successful seek does not
// clear an earlier failure.
bool ByteReader::seek(size_t pos) {
    if (pos > m_data.size()) {
        m_failed = true;
        return false;
    }
    m_pos = pos;
    return true;
}

bool ByteReader::skip(size_t n) {
    if (!need(n)) return false;
    m_pos += n;
    return true;
}

bool ByteReader::u8(uint8_t& v) {
    if (!need(1)) return false;
    v = m_data[m_pos++];
    return true;
}

bool ByteReader::u16(uint16_t& v) {
    if (!need(2)) return false;
    v = loadU16(m_data.data() + m_pos);
    m_pos += 2;
    return true;
}

bool ByteReader::u32(uint32_t& v) {
    if (!need(4)) return false;
    v = loadU32(m_data.data() + m_pos);
    m_pos += 4;
    return true;
}

bool ByteReader::i32(int32_t& v) {
    uint32_t u = 0;
    if (!u32(u)) return false;
    // The cast keeps the bit pattern, so 0xFFFFFFFF reads as -1.
    v = int32_t(u);
    return true;
}

bool ByteReader::f64(double& v) {
    if (!need(8)) return false;
    uint64_t bits = uint64_t(loadU32(m_data.data() + m_pos)) |
                    (uint64_t(loadU32(m_data.data() + m_pos + 4)) << 32);
    std::memcpy(&v, &bits, 8);
    m_pos += 8;
    return true;
}

bool ByteReader::bytes(void* dst, size_t n) {
    if (!need(n)) return false;
    // The copy is skipped for zero bytes, so dst may then be null.
    if (n) std::memcpy(dst, m_data.data() + m_pos, n);
    m_pos += n;
    return true;
}

std::span<const uint8_t> ByteReader::take(size_t n) {
    if (!need(n)) return {};
    auto s = m_data.subspan(m_pos, n);
    m_pos += n;
    return s;
}

void ByteWriter::u16(uint16_t v) {
    uint8_t b[2];
    storeU16(b, v);
    bytes(b, 2);
}

void ByteWriter::u32(uint32_t v) {
    uint8_t b[4];
    storeU32(b, v);
    bytes(b, 4);
}

void ByteWriter::f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    u32(uint32_t(bits));
    u32(uint32_t(bits >> 32));
}

void ByteWriter::bytes(const void* src, size_t n) {
    auto p = static_cast<const uint8_t*>(src);
    m_data.insert(m_data.end(), p, p + n);
}

}  // namespace gs
