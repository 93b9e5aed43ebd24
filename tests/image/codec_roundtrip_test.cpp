// Write-then-read round trips through the container for every depth each codec keeps.
#include <gtest/gtest.h>

#include "image/codec_util.h"
#include "image/image_test_util.h"
#include "image/ximage.h"

namespace gs {

namespace {

struct Case {
    int type;
    int bpp;
    bool alpha;
    int tolerance;  // lossy codecs
    const char* name;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, KeepsPixelsDepthAndAlpha) {
    const Case c = GetParam();
    // Odd sizes exercise row padding and partial bytes.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{13, 7}, std::pair{33, 20}}) {
        CxImage out;
        if (c.type == CXIMAGE_FORMAT_JPG)
            out.data() = c.bpp == 8 ? test::greyImage(w, h) : test::gradientImage(w, h);
        else
            out.data() = test::patternImage(w, h, c.bpp, c.alpha);
        out.SetJpegQuality(95);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(out.Encode(bytes, c.type)) << out.GetLastError();
        CxImage in(bytes.data(), bytes.size(), c.type);
        ASSERT_TRUE(in.IsValid()) << in.GetLastError();
        EXPECT_EQ(in.GetWidth(), w);
        EXPECT_EQ(in.GetHeight(), h);
        EXPECT_EQ(in.GetBpp(), c.bpp);
        EXPECT_EQ(in.AlphaIsValid(), c.alpha);
        if (c.tolerance == 0) {
            EXPECT_EQ(in.data().bits, out.data().bits) << w << "x" << h;
            EXPECT_EQ(in.data().alpha, out.data().alpha);
            if (c.bpp <= 8) {
                EXPECT_EQ(in.data().palette, out.data().palette);
            }
        } else {
            EXPECT_LE(test::maxDifference(test::rgbaOf(in.data()), test::rgbaOf(out.data())), c.tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, RoundTrip,
    ::testing::Values(Case{CXIMAGE_FORMAT_BMP, 1, false, 0, "bmp1"}, Case{CXIMAGE_FORMAT_BMP, 4, false, 0, "bmp4"},
                      Case{CXIMAGE_FORMAT_BMP, 8, false, 0, "bmp8"}, Case{CXIMAGE_FORMAT_BMP, 24, false, 0, "bmp24"},
                      Case{CXIMAGE_FORMAT_ICO, 1, false, 0, "ico1"}, Case{CXIMAGE_FORMAT_ICO, 4, false, 0, "ico4"},
                      Case{CXIMAGE_FORMAT_ICO, 8, false, 0, "ico8"}, Case{CXIMAGE_FORMAT_ICO, 24, false, 0, "ico24"},
                      Case{CXIMAGE_FORMAT_ICO, 24, true, 0, "ico32"}, Case{CXIMAGE_FORMAT_PNG, 1, false, 0, "png1"},
                      Case{CXIMAGE_FORMAT_PNG, 4, false, 0, "png4"}, Case{CXIMAGE_FORMAT_PNG, 8, false, 0, "png8"},
                      Case{CXIMAGE_FORMAT_PNG, 24, false, 0, "png24"}, Case{CXIMAGE_FORMAT_PNG, 24, true, 0, "png32"},
                      Case{CXIMAGE_FORMAT_TIF, 1, false, 0, "tif1"}, Case{CXIMAGE_FORMAT_TIF, 4, false, 0, "tif4"},
                      Case{CXIMAGE_FORMAT_TIF, 8, false, 0, "tif8"}, Case{CXIMAGE_FORMAT_TIF, 24, false, 0, "tif24"},
                      Case{CXIMAGE_FORMAT_TIF, 24, true, 0, "tif32"},
                      Case{CXIMAGE_FORMAT_JPG, 8, false, 3, "jpegGrey"},
                      Case{CXIMAGE_FORMAT_JPG, 24, false, 24, "jpegColour"}),
    [](const auto& test) { return std::string(test.param.name); });

// WebP keeps a picture of few colours exactly (indexed, true colour, with alpha or a transparent
// index) and stores one of many colours lossy, close to the original and much smaller.
TEST(RoundTrip, WebpLosslessForFewColoursLossyForMany) {
    ImageData indexed = test::patternImage(33, 20, 8);
    indexed.transIndex = 5;
    for (const ImageData& picture : {test::patternImage(13, 7, 24), test::patternImage(13, 7, 24, true),
                                     test::patternImage(33, 20, 4), indexed}) {
        CxImage out;
        out.data() = picture;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(out.Encode(bytes, CXIMAGE_FORMAT_WEBP)) << out.GetLastError();
        CxImage in(bytes.data(), bytes.size(), CXIMAGE_FORMAT_WEBP);
        ASSERT_TRUE(in.IsValid()) << in.GetLastError();
        EXPECT_EQ(test::rgbaOf(in.data()), test::rgbaOf(picture)) << picture.bpp;
        EXPECT_EQ(in.AlphaIsValid(), !picture.alpha.empty() || picture.transIndex >= 0);
    }
    CxImage photo;
    photo.data() = test::gradientImage(64, 48);
    std::vector<uint8_t> lossy;
    ASSERT_TRUE(photo.Encode(lossy, CXIMAGE_FORMAT_WEBP));
    CxImage back(lossy.data(), lossy.size(), CXIMAGE_FORMAT_WEBP);
    ASSERT_TRUE(back.IsValid());
    EXPECT_FALSE(back.AlphaIsValid());
    EXPECT_LE(test::maxDifference(test::rgbaOf(back.data()), test::rgbaOf(photo.data())), 24);
    EXPECT_LT(lossy.size(), size_t(64 * 48 * 3 / 10));
}

// True-colour pictures of icon sizes are written with settings chosen by what they hold: few
// colours, photographic or drawn. Every kind, with and without alpha, comes back exact.
TEST(RoundTrip, PngKeepsEveryKindOfIconPicture) {
    auto fewColours = [](int size, bool alpha) {
        ImageData img = test::patternImage(size, size, 24, alpha);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                uint8_t* p = img.row(y) + 3 * x;
                p[0] = uint8_t((x / 4) % 2 * 200);
                p[1] = uint8_t((y / 3) % 3 * 90);
                p[2] = 40;
            }
        return img;
    };
    for (int size : {16, 48, 128, 256}) {
        for (bool alpha : {false, true}) {
            ImageData gradient = test::gradientImage(size, size);
            if (alpha) gradient.createAlpha(200);
            for (const ImageData& picture :
                 {test::patternImage(size, size, 24, alpha), gradient, fewColours(size, alpha)}) {
                CxImage out;
                out.data() = picture;
                std::vector<uint8_t> bytes;
                ASSERT_TRUE(out.Encode(bytes, CXIMAGE_FORMAT_PNG)) << out.GetLastError();
                CxImage in(bytes.data(), bytes.size(), CXIMAGE_FORMAT_PNG);
                ASSERT_TRUE(in.IsValid()) << in.GetLastError();
                EXPECT_EQ(test::rgbaOf(in.data()), test::rgbaOf(picture)) << size << (alpha ? " with alpha" : "");
            }
        }
    }
}

TEST(RoundTrip, ResolutionSurvivesBmpPngJpegTiff) {
    for (int type : {CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_TIF}) {
        CxImage out;
        out.data() = test::patternImage(8, 8, 24);
        out.data().xDpi = 300;
        out.data().yDpi = 150;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(out.Encode(bytes, type));
        CxImage in(bytes.data(), bytes.size(), type);
        EXPECT_EQ(in.GetXDPI(), 300) << type;
        EXPECT_EQ(in.GetYDPI(), 150) << type;
    }
}

}  // namespace

}  // namespace gs
