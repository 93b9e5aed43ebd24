#include <gtest/gtest.h>

#include "gdi/png_io.h"

namespace gs {
namespace {

std::vector<uint8_t> chunk(uint32_t length, const char* type, size_t dataBytes) {
    std::vector<uint8_t> c(8 + dataBytes + 4, 0);  // length, type, data, CRC
    for (int i = 0; i < 4; ++i) {
        c[size_t(i)] = uint8_t(length >> (24 - 8 * i));
        c[size_t(4 + i)] = uint8_t(type[i]);
    }
    return c;
}

std::vector<uint8_t> stream(std::initializer_list<std::vector<uint8_t>> chunks) {
    std::vector<uint8_t> s{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const auto& c : chunks) s.insert(s.end(), c.begin(), c.end());
    return s;
}

TEST(PngChunks, LengthsAreCheckedAgainstWhatRemains) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool fits, ended;
    };
    const Case cases[] = {
        {"whole", stream({chunk(13, "IHDR", 13), chunk(0, "IEND", 0)}), true, true},
        {"no IEND", stream({chunk(13, "IHDR", 13)}), true, false},
        {"length past the end", stream({chunk(13, "IHDR", 13), chunk(0x7FFFFFFF, "IDAT", 4)}), false, false},
        {"cut inside a chunk", stream({chunk(13, "IHDR", 5)}), false, false},
    };
    for (const Case& c : cases) {
        const PngChunkScan scan = scanPngChunks(c.bytes);
        EXPECT_EQ(scan.fits, c.fits) << c.name;
        EXPECT_EQ(scan.ended, c.ended) << c.name;
    }
    EXPECT_TRUE(isPngSignature(stream({})));
    EXPECT_FALSE(isPngSignature(std::vector<uint8_t>{0x89, 'P', 'N'}));
}

TEST(PngWrite, ASinkThatRefusesIsAWriteError) {
    const uint8_t row[3] = {1, 2, 3};
    const uint8_t* rows[1] = {row};
    PngWriteSpec spec;
    spec.width = 1;
    spec.height = 1;
    std::vector<uint8_t> out;
    PngWriteResult ok = writePng(spec, rows, [&](std::span<const uint8_t> b) {
        out.insert(out.end(), b.begin(), b.end());
        return true;
    });
    ASSERT_TRUE(ok.ok);
    EXPECT_TRUE(isPngSignature(out));
    EXPECT_TRUE(scanPngChunks(out).ended);

    PngWriteResult refused = writePng(spec, rows, [](std::span<const uint8_t>) { return false; });
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.sinkFailed);
    EXPECT_EQ(refused.message, "Write Error");
}

TEST(PngColours, CountsDistinctPixelsOfEveryLayoutUpToOneOverTheLimit) {
    struct Case {
        std::vector<uint8_t> pixels;
        size_t channels, limit, expected;
    };
    std::vector<uint8_t> ramp;
    for (int i = 0; i < 3000; ++i) {
        ramp.push_back(uint8_t(i));
        ramp.push_back(uint8_t(i >> 8));
    }
    const std::vector<Case> cases = {
        {{}, 4, 256, 0},
        {{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 5}, 4, 256, 2},  // alpha alone tells colours apart
        {{1, 2, 3, 1, 2, 3}, 3, 256, 1},
        {{9, 9, 9, 8}, 1, 256, 2},
        {ramp, 2, 4096, 3000},  // grey and alpha, every pixel different
        {ramp, 2, 256, 257},    // stops one past the limit
        {ramp, 1, 8, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(countColours(c.pixels, c.channels, c.limit), c.expected) << c.channels;
}

}  // namespace
}  // namespace gs
