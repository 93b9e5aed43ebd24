/*
 * Checks the LZW pair used for GIF. Data from lzwEncode must come back unchanged through
 * LzwDecoder for minimum code sizes 2 to 8, for several lengths, and for both patterned and random
 * values. Reading in small pieces must give the same result as reading at once. Random input must
 * stop within a bound on output, and out-of-range code sizes must mark the decoder invalid.
 */
#include <gtest/gtest.h>

#include <random>

#include "image/lzw.h"

namespace gs {
namespace {

std::vector<uint8_t> decodeAll(const std::vector<uint8_t>& codes, int minCodeSize, size_t expected) {
    auto decoder = std::make_unique<LzwDecoder>(codes, minCodeSize);
    // The buffer holds 16 bytes more than expected, so a decoder that yields extra values shows as
    // a longer result instead of being cut off at the expected length.
    std::vector<uint8_t> out(expected + 16);
    const size_t got = decoder->read(out.data(), out.size());
    out.resize(got);
    return out;
}

// Low-entropy data fills the table and forces clear codes; noisy data widens codes fast.
TEST(Lzw, RoundTripsAcrossCodeSizesAndTableResets) {
    std::mt19937 rng(7);
    for (int minCodeSize = 2; minCodeSize <= 8; ++minCodeSize) {
        // Pixel values must stay below 2^minCodeSize, for example below 4 at code size 2.
        const unsigned alphabet = 1u << minCodeSize;
        // Lengths 0, 1 and 2 cover empty and tiny streams, and the long lengths run through many
        // table growths.
        for (size_t length : {size_t(0), size_t(1), size_t(2), size_t(4095), size_t(70000)}) {
            for (int noisy = 0; noisy < 2; ++noisy) {
                std::vector<uint8_t> pixels(length);
                for (size_t i = 0; i < length; ++i)
                    pixels[i] = uint8_t(noisy ? rng() % alphabet : ((i / 7) + (i % 3)) % alphabet);
                const std::vector<uint8_t> codes = lzwEncode(pixels, minCodeSize);
                EXPECT_EQ(decodeAll(codes, minCodeSize, length), pixels)
                    << "code size " << minCodeSize << ", length " << length << ", noisy " << noisy;
            }
        }
    }
}

TEST(Lzw, ReadsInPiecesTheSameAsAtOnce) {
    std::vector<uint8_t> pixels(20000);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i * i) % 13);
    const std::vector<uint8_t> codes = lzwEncode(pixels, 4);
    LzwDecoder decoder(codes, 4);
    std::vector<uint8_t> out;
    // Pieces of 37 bytes do not divide 20000 (540 * 37 + 20), so the last read is partial.
    uint8_t piece[37];
    for (size_t got; (got = decoder.read(piece, sizeof piece)) > 0;) out.insert(out.end(), piece, piece + got);
    EXPECT_EQ(out, pixels);
    EXPECT_TRUE(decoder.finished());
}

TEST(Lzw, StopsOnGarbageWithoutRunningAway) {
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> junk(size_t(rng() % 600));
        for (auto& b : junk) b = uint8_t(rng());
        const int minCodeSize = 2 + int(rng() % 7);
        // A code stream can never yield more than a few thousand values per byte.
        const auto out = decodeAll(junk, minCodeSize, junk.size() * 4096);
        EXPECT_LE(out.size(), junk.size() * 4096);
    }
    // Minimum code sizes 0 and 12 are both rejected as invalid.
    EXPECT_FALSE(LzwDecoder({}, 0).valid());
    EXPECT_FALSE(LzwDecoder({}, 12).valid());
}

}  // namespace
}  // namespace gs
