/*
 * Encodes pattern pictures with each codec and decodes them back, comparing pixels through toRgba
 * so that palette order or depth changes count only if colours differ. A parameterised suite
 * covers each codec's depths and odd, 1 x 1 and larger sizes. Separate tests cover GIF colour
 * reduction, transparency and multi-frame files, TGA alpha written as 32 bits, PCX resolution,
 * WBMP palette order and header forms, and decoding that keeps fields the caller set.
 */
#include <gtest/gtest.h>

#include "codec_test_util.h"
#include "image/codec_gif.h"
#include "image/cx_file.h"
#include "image/own_codecs.h"

namespace gs::test {
namespace {

struct RoundTrip {
    Codec codec;
    int bpp;
    int width, height;
};

// This builds a readable test name, for example "gif_8bit_37x23".
std::string caseName(const testing::TestParamInfo<RoundTrip>& info) {
    const RoundTrip& c = info.param;
    return std::string(codecName(c.codec)) + "_" + std::to_string(c.bpp) + "bit_" + std::to_string(c.width) + "x" +
           std::to_string(c.height);
}

class CodecRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(CodecRoundTrip, WritesAndReadsTheSamePixels) {
    const RoundTrip& c = GetParam();
    const ImageData original = patternImage(c.width, c.height, c.bpp);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodeTo(c.codec, original, bytes, error)) << error;
    ImageData decoded;
    ASSERT_TRUE(decodeFrom(c.codec, bytes, decoded, error)) << error;
    // Besides pixels, every case must report the source size and exactly one frame.
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.numFrames, 1);
    EXPECT_EQ(firstDifference(toRgba(decoded), toRgba(original), c.width), "");
}

INSTANTIATE_TEST_SUITE_P(
    AllDepths, CodecRoundTrip,
    testing::Values(RoundTrip{Codec::Gif, 1, 37, 23}, RoundTrip{Codec::Gif, 4, 37, 23}, RoundTrip{Codec::Gif, 8, 37, 23},
                    RoundTrip{Codec::Gif, 24, 37, 23}, RoundTrip{Codec::Gif, 8, 1, 1},
                    RoundTrip{Codec::Gif, 8, 300, 200}, RoundTrip{Codec::Tga, 8, 37, 23},
                    RoundTrip{Codec::Tga, 24, 37, 23}, RoundTrip{Codec::Tga, 24, 1, 1}, RoundTrip{Codec::Pcx, 1, 37, 23},
                    RoundTrip{Codec::Pcx, 4, 37, 23}, RoundTrip{Codec::Pcx, 8, 37, 23},
                    RoundTrip{Codec::Pcx, 24, 37, 23}, RoundTrip{Codec::Pcx, 24, 1, 1},
                    RoundTrip{Codec::Wbmp, 1, 37, 23}, RoundTrip{Codec::Wbmp, 1, 200, 255},
                    RoundTrip{Codec::Wbmp, 1, 1, 1}),
    caseName);

// Sums the absolute differences of all four channels; alpha is 255 on both sides, so only colour
// adds error.
TEST(GifRoundTrip, ManyColoursComeBackClose) {
    const ImageData original = patternImage(64, 48, 24, true);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodeTo(Codec::Gif, original, bytes, error)) << error;
    ImageData decoded;
    ASSERT_TRUE(decodeFrom(Codec::Gif, bytes, decoded, error)) << error;
    ASSERT_EQ(decoded.bpp, 8);
    const auto a = toRgba(original), b = toRgba(decoded);
    ASSERT_EQ(a.size(), b.size());
    double total = 0;
    for (size_t i = 0; i < a.size(); ++i) total += std::abs(int(a[i]) - int(b[i]));
    EXPECT_LT(total / double(a.size()), 6.0);  // mean error per channel
}

TEST(GifRoundTrip, TransparentIndexAndAlphaPlaneBecomeTransparentPixels) {
    ImageData indexed = patternImage(20, 10, 4);
    // Index 3 of the 16-entry palette becomes the transparent index.
    indexed.transIndex = 3;
    ImageData withAlpha = patternImage(20, 10, 24);
    withAlpha.createAlpha(255);
    // Every third alpha byte is cleared, and the rest stay opaque at 255.
    for (size_t i = 0; i < withAlpha.alpha.size(); i += 3) withAlpha.alpha[i] = 0;
    for (const ImageData* original : {&indexed, &withAlpha}) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(encodeTo(Codec::Gif, *original, bytes, error)) << error;
        ImageData decoded;
        ASSERT_TRUE(decodeFrom(Codec::Gif, bytes, decoded, error)) << error;
        EXPECT_EQ(decoded.bpp, 8);
        // Both kinds of transparency come back as an 8-bit picture with a transparent index and a
        // full 256-entry palette.
        ASSERT_GE(decoded.transIndex, 0);
        ASSERT_EQ(decoded.palette.size(), 256u);
        EXPECT_EQ(firstDifference(toRgba(decoded), toRgba(*original), 20), "");
    }
    // A 16-entry table is padded with white up to 256 entries.
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodeTo(Codec::Gif, indexed, bytes, error)) << error;
    ImageData decoded;
    ASSERT_TRUE(decodeFrom(Codec::Gif, bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.transIndex, 3);
    EXPECT_EQ(decoded.transColor, indexed.palette[3]);
    EXPECT_EQ(decoded.palette[15], indexed.palette[15]);
    // Entries 16 to 255 must read as white after the padding.
    for (size_t i = 16; i < 256; ++i) EXPECT_EQ(decoded.palette[i], (RGBQuad{255, 255, 255, 0})) << i;
}

TEST(GifRoundTrip, SeveralFramesLoadOneByOne) {
    const ImageData a = patternImage(30, 20, 8), b = patternImage(30, 20, 24), c = patternImage(30, 20, 1);
    CxMemFile out;
    out.Open();
    std::string error;
    ASSERT_TRUE(EncodeGifFrames(&out, {&a, &b, &c}, error)) << error;
    const int32_t size = out.Size();
    uint8_t* buffer = out.GetBuffer();
    // The size is taken as non-negative here, since a fresh in-memory write produced it.
    const std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    const ImageData* originals[] = {&a, &b, &c};
    for (int frame = 0; frame < 3; ++frame) {
        ImageData decoded;
        decoded.frame = frame;
        ASSERT_TRUE(decodeFrom(Codec::Gif, bytes, decoded, error)) << error;
        EXPECT_EQ(decoded.numFrames, 3);
        EXPECT_EQ(decoded.frame, frame);
        EXPECT_EQ(firstDifference(toRgba(decoded), toRgba(*originals[frame]), 30), "") << "frame " << frame;
    }
    ImageData missing;
    // Asking for a fourth frame of a three-frame file fails, but it still reports numFrames as 3.
    missing.frame = 3;
    EXPECT_FALSE(decodeFrom(Codec::Gif, bytes, missing, error));
    EXPECT_EQ(missing.numFrames, 3);

    // Each bad input fails with its own exact message: a null file, an empty frame list, or a null
    // frame.
    EXPECT_FALSE(EncodeGifFrames(nullptr, {&a}, error));
    EXPECT_EQ(error, "invalid file pointer");
    EXPECT_FALSE(EncodeGifFrames(&out, {}, error));
    EXPECT_EQ(error, "multipage GIF, no images!");
    EXPECT_FALSE(EncodeGifFrames(&out, {&a, nullptr}, error));
    EXPECT_EQ(error, "Bad image pointer");
}

TEST(TgaRoundTrip, AlphaPlaneIsWrittenAs32BitTrueColour) {
    for (int bpp : {8, 24}) {
        ImageData original = patternImage(9, 7, bpp);
        original.createAlpha(255);
        for (size_t i = 0; i < original.alpha.size(); ++i) original.alpha[i] = uint8_t(i * 29);
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(encodeTo(Codec::Tga, original, bytes, error)) << error;
        // Byte 16 of a TGA header is the pixel depth. Even the 8-bit palette source comes out as
        // 32 bits once it has alpha.
        EXPECT_EQ(bytes[16], 32);
        ImageData decoded;
        ASSERT_TRUE(decodeFrom(Codec::Tga, bytes, decoded, error)) << error;
        // The decoder returns 24-bit colour with alpha held in the separate plane, which must
        // match byte for byte.
        EXPECT_EQ(decoded.bpp, 24);
        EXPECT_EQ(decoded.alpha, original.alpha);
        EXPECT_EQ(firstDifference(toRgba(decoded), toRgba(original), 9), "");
    }
}

TEST(PcxRoundTrip, KeepsResolution) {
    ImageData original = patternImage(5, 5, 24);
    original.xDpi = 300;
    original.yDpi = 150;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodeTo(Codec::Pcx, original, bytes, error)) << error;
    ImageData decoded;
    ASSERT_TRUE(decodeFrom(Codec::Pcx, bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.xDpi, 300);
    EXPECT_EQ(decoded.yDpi, 150);
}

TEST(WbmpRoundTrip, LightFirstPaletteIsWrittenWithWhiteAsSetBits) {
    ImageData original = patternImage(10, 4, 1);
    // At 1 bit patternImage puts black at 0 and white at 1, so the swap makes the palette
    // light-first.
    std::swap(original.palette[0], original.palette[1]);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodeTo(Codec::Wbmp, original, bytes, error)) << error;
    ImageData decoded;
    ASSERT_TRUE(decodeFrom(Codec::Wbmp, bytes, decoded, error)) << error;
    // The decoded palette is black-first again, yet the pixels still match because the comparison
    // is by colour.
    EXPECT_EQ(decoded.palette[0], (RGBQuad{0, 0, 0, 0}));
    EXPECT_EQ(firstDifference(toRgba(decoded), toRgba(original), 10), "");
}

// Sides of 128 and more take two bytes in the standard header; one-byte sides from older files
// are still read when only that reading fits the data.
TEST(WbmpRoundTrip, ReadsMultiByteAndOldOneByteSides) {
    // In the multi-byte form, 0x81 0x48 reads as (1 << 7) | 0x48 = 200. Two rows of 200 / 8 = 25
    // bytes follow.
    std::vector<uint8_t> standard = {0, 0, 0x81, 0x48, 2};  // 200 x 2
    // In the standard reading, 200 has its high bit set and would start a multi-byte width of
    // (0x48 << 7) | 2 = 9218, which the 50 data bytes cannot fill. So the one-byte reading is
    // chosen.
    std::vector<uint8_t> oneByte = {0, 0, 200, 2};
    for (int i = 0; i < 2 * 25; ++i) {
        standard.push_back(uint8_t(i));
        oneByte.push_back(uint8_t(i));
    }
    for (const auto* bytes : {&standard, &oneByte}) {
        ImageData decoded;
        std::string error;
        ASSERT_TRUE(decodeFrom(Codec::Wbmp, *bytes, decoded, error)) << error;
        EXPECT_EQ(decoded.width, 200);
        EXPECT_EQ(decoded.height, 2);
        // Rows are stored bottom-up, so row(1) of a 2-row picture is the top row, and its second
        // byte was pushed as 1.
        EXPECT_EQ(decoded.row(1)[1], 1);  // second byte of the top row
    }
}

TEST(DecodeRecord, KeepsTheCallersSettings) {
    const ImageData original = patternImage(4, 4, 8);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encodeTo(Codec::Tga, original, bytes, error)) << error;
    ImageData target;
    // The decode must leave quality and alphaMax as the caller set them, while xDpi is replaced
    // with the format's default.
    target.quality = 90;
    target.alphaMax = 128;
    target.xDpi = 600;
    ASSERT_TRUE(decodeFrom(Codec::Tga, bytes, target, error)) << error;
    EXPECT_EQ(target.quality, 90);
    EXPECT_EQ(target.alphaMax, 128);
    EXPECT_EQ(target.xDpi, 72);  // TGA has no resolution of its own
}

}  // namespace
}  // namespace gs::test
