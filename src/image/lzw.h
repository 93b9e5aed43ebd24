#pragma once
// The variable-length LZW code of GIF image data: codes of min+1 to 12 bits, packed from the least
// significant bit, with a clear and an end code after the literal values.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gs {

class LzwDecoder {
public:
    // `data` is the image's code stream (its sub-blocks joined); `minCodeSize` 1 to 8.
    LzwDecoder(std::span<const uint8_t> data, int minCodeSize);
    bool valid() const { return m_valid; }
    // Writes up to `count` pixel values; fewer once the code stream ends (end code, end of data or
    // a code that cannot be there).
    size_t read(uint8_t* out, size_t count);
    bool finished() const { return m_done && m_stackSize == 0; }

private:
    void reset();
    int readCode();

    static constexpr int kMaxCodes = 4096;
    std::span<const uint8_t> m_data;
    size_t m_bitPos = 0;
    int m_minCodeSize = 0;
    int m_clear = 0;
    int m_end = 0;
    int m_next = 0;
    int m_width = 0;
    int m_prev = -1;
    uint8_t m_prevFirst = 0;
    bool m_valid = false;
    bool m_done = false;
    uint16_t m_prefix[kMaxCodes] = {};
    uint8_t m_suffix[kMaxCodes] = {};
    uint8_t m_stack[kMaxCodes + 1] = {};
    size_t m_stackSize = 0;
};

// Encodes pixel values (each below 2^minCodeSize; minCodeSize 2 to 8) into a code stream,
// clear code first and end code last, not yet cut into sub-blocks.
std::vector<uint8_t> lzwEncode(std::span<const uint8_t> pixels, int minCodeSize);

}  // namespace gs
