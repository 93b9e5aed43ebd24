#include <gtest/gtest.h>

#include <random>

#include "base/bytes.h"
#include "codec_test_util.h"

namespace gs::test {
namespace {

std::vector<uint8_t> tgaHeader(uint8_t type, uint16_t w, uint16_t h, uint8_t depth, uint8_t descriptor = 0) {
    std::vector<uint8_t> b(18, 0);
    b[2] = type;
    storeU16(&b[12], w);
    storeU16(&b[14], h);
    b[16] = depth;
    b[17] = descriptor;
    return b;
}

std::vector<uint8_t> pcxHeader(uint8_t bits, uint8_t planes, uint16_t w, uint16_t h, uint16_t bytesPerLine) {
    std::vector<uint8_t> b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = bits;
    storeU16(&b[8], uint16_t(w - 1));
    storeU16(&b[10], uint16_t(h - 1));
    b[65] = planes;
    storeU16(&b[66], bytesPerLine);
    return b;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct BadFile {
    const char* name;
    Codec codec;
    std::vector<uint8_t> bytes;
    const char* error;
};

std::vector<BadFile> badFiles() {
    std::vector<uint8_t> badPalette = pcxHeader(8, 1, 2, 1, 2) + std::vector<uint8_t>{1, 2} + std::vector<uint8_t>(769, 0);
    std::vector<uint8_t> planes5 = pcxHeader(1, 5, 8, 1, 2), unknownEncoding = pcxHeader(8, 3, 1, 1, 2),
                         notPcx = unknownEncoding;
    unknownEncoding[2] = 0;
    notPcx[0] = 9;
    return {
        {"WbmpType1", Codec::Wbmp, {1, 0, 8, 1, 0xFF}, "Unsupported WBMP type"},
        {"WbmpShortHeader", Codec::Wbmp, {0, 0, 8}, "Not a WBMP"},
        {"WbmpZeroWidth", Codec::Wbmp, {0, 0, 0, 1, 0}, "WBMP Create failed"},
        {"WbmpMissingRows", Codec::Wbmp, {0, 0, 8, 3, 0xFF, 0xFF}, "Corrupted WBMP"},
        {"TgaShortHeader", Codec::Tga, std::vector<uint8_t>(17, 0), "Not a TGA"},
        {"TgaNoImage", Codec::Tga, tgaHeader(0, 1, 1, 24), "Unknown TGA image type"},
        {"TgaType32", Codec::Tga, tgaHeader(32, 1, 1, 24), "Unknown TGA image type"},
        {"TgaZeroWidth", Codec::Tga, tgaHeader(2, 0, 1, 24), "TGA Create failed"},
        {"TgaOddDepth", Codec::Tga, tgaHeader(2, 1, 1, 12), "TGA Create failed"},
        {"TgaShortPixels", Codec::Tga, tgaHeader(2, 2, 2, 24) + std::vector<uint8_t>(11, 0), "corrupted TGA"},
        {"TgaShortRuns", Codec::Tga, tgaHeader(10, 3, 2, 24) + std::vector<uint8_t>{0x82, 1, 2, 3}, "corrupted TGA"},
        {"TgaHugeClaim", Codec::Tga, tgaHeader(10, 32768, 8192, 32) + std::vector<uint8_t>{0xFF, 1, 2, 3, 4},
         "corrupted TGA"},
        {"TgaIdPastEnd", Codec::Tga, [] { auto b = tgaHeader(2, 1, 1, 24); b[0] = 200; return b; }(), "corrupted TGA"},
        {"PcxShortHeader", Codec::Pcx, std::vector<uint8_t>(127, 10), "Can't read PCX image"},
        {"PcxNotPcx", Codec::Pcx, notPcx, "Error: Not a PCX file"},
        {"PcxEncoding", Codec::Pcx, unknownEncoding, "PCX file has unknown encoding scheme"},
        {"PcxFivePlanes", Codec::Pcx, planes5, "Can't handle image with more than 4 planes"},
        {"PcxTwoBytePlanes", Codec::Pcx, pcxHeader(8, 2, 1, 1, 2) + std::vector<uint8_t>(4, 0),
         "Can't handle more than 1 bit per pixel"},
        {"PcxPackedPlanes", Codec::Pcx, pcxHeader(4, 2, 1, 1, 2) + std::vector<uint8_t>(4, 0),
         "Can't handle packed pixels with more than 1 plane."},
        {"PcxBadColourMap", Codec::Pcx, badPalette, "bad color map signature"},
        {"PcxRunPastEnd", Codec::Pcx, pcxHeader(1, 1, 8, 1, 2) + std::vector<uint8_t>{0xC3, 0xFF}, "repeat count spans end of image"},
        {"PcxShortData", Codec::Pcx, pcxHeader(8, 3, 2, 2, 2) + std::vector<uint8_t>{0xC5, 7, 1}, "corrupted PCX"},
        {"PcxHugeClaim", Codec::Pcx, pcxHeader(8, 3, 30000, 8000, 30000) + std::vector<uint8_t>{0xFF, 1}, "corrupted PCX"},
        {"GifSignature", Codec::Gif, {'G', 'I', 'F', '7', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, "Not a GIF"},
        {"GifNoImages", Codec::Gif, {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, "corrupted GIF"},
        {"GifCutInData", Codec::Gif,
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 5, 1, 2},
         "corrupted GIF"},
        {"GifBadCodeSize", Codec::Gif,
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 12, 1, 0, 0, 0x3B},
         "corrupted GIF"},
        {"WmfEmpty", Codec::Wmf, {}, "empty WMF"},
        {"WmfPlaceable", Codec::Wmf, {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 0x60, 0, 0, 0, 0, 0, 0, 0},
         "corrupted WMF"},
    };
}

TEST(BadInput, EachFailureHasItsMessage) {
    for (const BadFile& f : badFiles()) {
        ImageData image;
        std::string error;
        EXPECT_FALSE(decodeFrom(f.codec, f.bytes, image, error)) << f.name;
        EXPECT_EQ(error, f.error) << f.name;
        EXPECT_FALSE(image.valid()) << f.name;
    }
}

TEST(BadInput, EncodersRefuseWhatTheFormatCannotHold) {
    struct Case {
        Codec codec;
        ImageData image;
        const char* error;
    };
    const Case cases[] = {
        {Codec::Tga, patternImage(4, 4, 4), "Bit depth must be 8 or 24"},
        {Codec::Tga, patternImage(4, 4, 1), "Bit depth must be 8 or 24"},
        {Codec::Tga, ImageData{}, "Bit depth must be 8 or 24"},
        {Codec::Wbmp, patternImage(4, 4, 8), "Can't save this image as WBMP"},
        {Codec::Wbmp, patternImage(256, 4, 1), "Can't save this image as WBMP"},
        {Codec::Wbmp, patternImage(4, 256, 1), "Can't save this image as WBMP"},
        {Codec::Wmf, patternImage(4, 4, 24), "Save WMF not supported"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(encodeTo(c.codec, c.image, bytes, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

std::vector<std::pair<Codec, std::vector<uint8_t>>> goodFiles() {
    std::vector<std::pair<Codec, std::vector<uint8_t>>> files;
    const std::pair<Codec, int> kinds[] = {{Codec::Gif, 8}, {Codec::Gif, 24}, {Codec::Tga, 8}, {Codec::Tga, 24},
                                           {Codec::Pcx, 1}, {Codec::Pcx, 4},  {Codec::Pcx, 8}, {Codec::Pcx, 24},
                                           {Codec::Wbmp, 1}};
    for (auto [codec, bpp] : kinds) {
        std::vector<uint8_t> bytes;
        std::string error;
        encodeTo(codec, patternImage(19, 13, bpp), bytes, error);
        files.emplace_back(codec, bytes);
    }
    return files;
}

TEST(BadInput, TruncatedFilesFail) {
    for (const auto& [codec, bytes] : goodFiles()) {
        // GIF may lose its trailer byte and still hold a whole picture.
        const size_t keep = codec == Codec::Gif ? bytes.size() - 1 : bytes.size();
        for (size_t cut = 0; cut < keep; ++cut) {
            const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
            ImageData image;
            std::string error;
            EXPECT_FALSE(decodeFrom(codec, part, image, error)) << codecName(codec) << " cut at " << cut;
        }
    }
}

TEST(BadInput, CancelledDecodeStops) {
    const bool stop = true;
    for (const auto& [codec, bytes] : goodFiles()) {
        ImageData image;
        std::string error;
        EXPECT_FALSE(decodeFrom(codec, bytes, image, error, &stop)) << codecName(codec);
        EXPECT_EQ(error, "Cancelled") << codecName(codec);
    }
    std::string error;
    ImageData image;
    EXPECT_FALSE(decodeFrom(Codec::Wmf, {1, 2, 3}, image, error, &stop));
    EXPECT_EQ(error, "Cancelled");
}

// Random damage must never crash, hang or yield a picture beyond the limits.
TEST(BadInput, DamagedFilesNeverCrash) {
    std::mt19937 rng(1234);
    for (const auto& [codec, bytes] : goodFiles()) {
        for (int round = 0; round < 400; ++round) {
            std::vector<uint8_t> damaged = bytes;
            const int hits = 1 + int(rng() % 6);
            for (int i = 0; i < hits; ++i) damaged[rng() % damaged.size()] = uint8_t(rng());
            if (round % 4 == 0) damaged.resize(rng() % damaged.size());
            ImageData image;
            std::string error;
            if (decodeFrom(codec, damaged, image, error)) {
                EXPECT_TRUE(image.valid());
                EXPECT_EQ(image.bits.size(), size_t(image.stride()) * size_t(image.height));
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

TEST(BadInput, GifScreenLargerThanTheDataCanFillShrinksToTheFrames) {
    // A 60000 x 60000 screen holding one 2 x 1 frame at (10, 5).
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x60, 0xEA, 0x60, 0xEA, 0x80, 0, 0,
                                      0, 0, 0, 255, 255, 255,  // black, white
                                      0x2C, 10, 0, 5, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x0A, 0, 0x3B};
    ImageData image;
    std::string error;
    ASSERT_TRUE(decodeFrom(Codec::Gif, gif, image, error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
}

TEST(BadInput, TgaOrientationBits) {
    // 2 x 2 grey pixels 1 2 / 3 4 in file order.
    struct Case {
        uint8_t descriptor;
        uint8_t top[2], bottom[2];
    };
    const Case cases[] = {{0x00, {3, 4}, {1, 2}}, {0x20, {1, 2}, {3, 4}}, {0x10, {4, 3}, {2, 1}}, {0x30, {2, 1}, {4, 3}}};
    for (const Case& c : cases) {
        const auto plain = tgaHeader(3, 2, 2, 8, c.descriptor) + std::vector<uint8_t>{1, 2, 3, 4};
        const auto runs = tgaHeader(11, 2, 2, 8, c.descriptor) + std::vector<uint8_t>{0x00, 1, 0x02, 2, 3, 4};
        for (const auto* bytes : {&plain, &runs}) {
            ImageData image;
            std::string error;
            ASSERT_TRUE(decodeFrom(Codec::Tga, *bytes, image, error)) << error;
            EXPECT_EQ(image.row(1)[0], c.top[0]) << int(c.descriptor);
            EXPECT_EQ(image.row(1)[1], c.top[1]) << int(c.descriptor);
            EXPECT_EQ(image.row(0)[0], c.bottom[0]) << int(c.descriptor);
            EXPECT_EQ(image.row(0)[1], c.bottom[1]) << int(c.descriptor);
            EXPECT_EQ(image.palette[4], (RGBQuad{4, 4, 4, 0}));
        }
    }
}

TEST(BadInput, Tga16BitColourWithAndWithoutAlphaBit) {
    // One pixel: pure red (0x7C00) with the attribute bit set.
    for (uint8_t descriptor : {0, 1}) {
        const auto bytes = tgaHeader(2, 1, 1, 16, descriptor) + std::vector<uint8_t>{0x00, 0xFC};
        ImageData image;
        std::string error;
        ASSERT_TRUE(decodeFrom(Codec::Tga, bytes, image, error)) << error;
        EXPECT_EQ(image.row(0)[2], 255);
        EXPECT_EQ(image.row(0)[0], 0);
        EXPECT_EQ(image.alpha.empty(), descriptor == 0);
    }
}

}  // namespace
}  // namespace gs::test
