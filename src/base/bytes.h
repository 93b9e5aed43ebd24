/*
 * Holds the byte-order helpers and the reader and writer built on them. The load and store
 * functions assemble values byte by byte with shifts, so results do not depend on the host's byte
 * order; loadU32BE is the one big-endian variant. ByteReader holds a view, a position and a
 * failure flag. ByteWriter owns a growing vector, which data() exposes for the caller to inspect
 * or take.
 */
#pragma once
// Little-endian readers and writers. The reader never reads past its span: a failed read
// returns false (or 0) and latches the failure.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace gs {

// The bytes {0x34, 0x12} load as 0x1234.
inline uint16_t loadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t loadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t loadI32(const uint8_t* p) { return int32_t(loadU32(p)); }
inline uint32_t loadU32BE(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void storeU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void storeU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : m_data(data) {}

    size_t pos() const { return m_pos; }
    size_t size() const { return m_data.size(); }
    // Returns 0 rather than wrapping around when the position lies past the end.
    size_t remaining() const { return m_pos <= m_data.size() ? m_data.size() - m_pos : 0; }
    bool failed() const { return m_failed; }
    bool seek(size_t pos);
    bool skip(size_t n);

    bool u8(uint8_t& v);
    bool u16(uint16_t& v);
    bool u32(uint32_t& v);
    bool i32(int32_t& v);
    bool f64(double& v);
    bool bytes(void* dst, size_t n);
    // A view of the next n bytes, advancing past them; empty and failed when fewer remain.
    std::span<const uint8_t> take(size_t n);

private:
    bool need(size_t n);
    // The span does not own the bytes; they must outlive the reader and every span that take
    // returns.
    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    bool m_failed = false;
};

class ByteWriter {
public:
    std::vector<uint8_t>& data() { return m_data; }
    const std::vector<uint8_t>& data() const { return m_data; }
    void u8(uint8_t v) { m_data.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    // Stores the two's-complement bit pattern, matching ByteReader::i32.
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f64(double v);
    void bytes(const void* src, size_t n);
    void bytes(std::span<const uint8_t> s) { bytes(s.data(), s.size()); }

private:
    std::vector<uint8_t> m_data;
};

}  // namespace gs
