#include "image/lzw.h"

namespace gs {

LzwDecoder::LzwDecoder(std::span<const uint8_t> data, int minCodeSize) : m_data(data), m_minCodeSize(minCodeSize) {
    m_valid = minCodeSize >= 1 && minCodeSize <= 8;
    m_done = !m_valid;
    if (!m_valid) return;
    m_clear = 1 << minCodeSize;
    m_end = m_clear + 1;
    for (int i = 0; i < m_clear; ++i) {
        m_prefix[i] = 0;
        m_suffix[i] = uint8_t(i);
    }
    reset();
}

void LzwDecoder::reset() {
    m_next = m_end + 1;
    m_width = m_minCodeSize + 1;
    m_prev = -1;
}

int LzwDecoder::readCode() {
    const size_t totalBits = m_data.size() * 8;
    if (m_bitPos + size_t(m_width) > totalBits) return -1;
    const size_t byte = m_bitPos >> 3;
    uint32_t v = m_data[byte];
    if (byte + 1 < m_data.size()) v |= uint32_t(m_data[byte + 1]) << 8;
    if (byte + 2 < m_data.size()) v |= uint32_t(m_data[byte + 2]) << 16;
    v >>= (m_bitPos & 7);
    m_bitPos += size_t(m_width);
    return int(v & ((1u << m_width) - 1));
}

size_t LzwDecoder::read(uint8_t* out, size_t count) {
    size_t n = 0;
    while (n < count) {
        if (m_stackSize > 0) {
            out[n++] = m_stack[--m_stackSize];
            continue;
        }
        if (m_done) break;
        const int code = readCode();
        if (code < 0 || code == m_end) {
            m_done = true;
            break;
        }
        if (code == m_clear) {
            reset();
            continue;
        }
        if (m_prev < 0) {
            // The first code after a clear must be a literal.
            if (code > m_clear) {
                m_done = true;
                break;
            }
            m_stack[m_stackSize++] = uint8_t(code);
            m_prev = code;
            m_prevFirst = uint8_t(code);
            continue;
        }
        if (code > m_next || (code == m_next && m_next >= kMaxCodes)) {
            m_done = true;  // a code that is not in the table yet
            break;
        }
        int cur = code;
        if (code == m_next) {
            // The string being defined right now: the previous one plus its own first value.
            m_stack[m_stackSize++] = m_prevFirst;
            cur = m_prev;
        }
        // Every entry's prefix is an older entry, so this walk ends within the table's size.
        while (cur > m_clear) {
            m_stack[m_stackSize++] = m_suffix[cur];
            cur = m_prefix[cur];
        }
        const uint8_t first = uint8_t(cur);
        m_stack[m_stackSize++] = first;
        if (m_next < kMaxCodes) {
            m_prefix[m_next] = uint16_t(m_prev);
            m_suffix[m_next] = first;
            ++m_next;
            if (m_next == (1 << m_width) && m_width < 12) ++m_width;
        }
        m_prev = code;
        m_prevFirst = first;
    }
    return n;
}

namespace {

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void put(unsigned code, int width) {
        m_acc |= uint32_t(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_out.push_back(uint8_t(m_acc));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    void flush() {
        if (m_count > 0) m_out.push_back(uint8_t(m_acc));
        m_acc = 0;
        m_count = 0;
    }

private:
    std::vector<uint8_t>& m_out;
    uint32_t m_acc = 0;
    int m_count = 0;
};

}  // namespace

std::vector<uint8_t> lzwEncode(std::span<const uint8_t> pixels, int minCodeSize) {
    std::vector<uint8_t> out;
    out.reserve(pixels.size() / 2 + 16);
    BitWriter bits(out);
    const unsigned clear = 1u << minCodeSize, end = clear + 1;
    const unsigned valueMask = clear - 1;
    // Open-addressed table of (prefix code, value) -> code; twice the codes keeps probes short.
    constexpr unsigned kSlots = 8192;
    std::vector<uint32_t> keys(kSlots);  // key + 1; 0 = empty
    std::vector<uint16_t> codes(kSlots);
    unsigned next = end + 1;
    int width = minCodeSize + 1;
    bits.put(clear, width);
    if (pixels.empty()) {
        bits.put(end, width);
        bits.flush();
        return out;
    }
    unsigned prefix = pixels[0] & valueMask;
    for (size_t i = 1; i < pixels.size(); ++i) {
        const unsigned value = pixels[i] & valueMask;
        const uint32_t key = ((uint32_t(prefix) << 8) | value) + 1;
        unsigned slot = (key * 2654435761u) >> 19;  // top 13 bits
        bool found = false;
        while (keys[slot] != 0) {
            if (keys[slot] == key) {
                found = true;
                break;
            }
            slot = (slot + 1) & (kSlots - 1);
        }
        if (found) {
            prefix = codes[slot];
            continue;
        }
        bits.put(prefix, width);
        if (next < 4096) {
            keys[slot] = key;
            codes[slot] = uint16_t(next);
            ++next;
            // The reader learns each entry one code later, so it widens one code later too.
            if (next > (1u << width) && width < 12) ++width;
        } else {
            bits.put(clear, width);
            std::fill(keys.begin(), keys.end(), 0u);
            next = end + 1;
            width = minCodeSize + 1;
        }
        prefix = value;
    }
    bits.put(prefix, width);
    bits.put(end, width);
    bits.flush();
    return out;
}

}  // namespace gs
