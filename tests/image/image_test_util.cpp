#include "image/image_test_util.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "image/codec_util.h"
#include "support/test_support.h"

namespace gs::test {

namespace {
uint32_t next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}
}  // namespace

ImageData patternImage(int width, int height, int bpp, bool alpha, uint32_t seed) {
    ImageData img;
    img.create(width, height, bpp);
    uint32_t s = seed;
    for (size_t i = 0; i < img.palette.size(); ++i)
        img.palette[i] = RGBQuad{uint8_t(i * 37 + 11), uint8_t(255 - i * 13), uint8_t(i * 71 + 5), 0};
    for (int y = 0; y < height; ++y) {
        uint8_t* row = img.row(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = next(s);
            switch (bpp) {
            case 1: if (v & 1) row[x >> 3] |= uint8_t(0x80 >> (x & 7)); break;
            case 4: row[x >> 1] |= uint8_t((v & 15) << ((x & 1) ? 0 : 4)); break;
            case 8: row[x] = uint8_t(v); break;
            default:
                row[3 * x] = uint8_t(x * 255 / std::max(1, width - 1));
                row[3 * x + 1] = uint8_t(y * 255 / std::max(1, height - 1));
                row[3 * x + 2] = uint8_t(v);
            }
        }
    }
    if (alpha) {
        img.createAlpha(255);
        for (size_t i = 0; i < img.alpha.size(); ++i) img.alpha[i] = uint8_t(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : i * 7);
    }
    return img;
}

ImageData greyImage(int width, int height) {
    ImageData img;
    img.create(width, height, 8);
    fillGreyPalette(img);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.row(y)[x] = uint8_t((x * 4 + y * 2) & 255);
    return img;
}

ImageData gradientImage(int width, int height) {
    ImageData img;
    img.create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = img.row(y) + 3 * x;
            p[0] = uint8_t(x * 255 / std::max(1, width - 1));
            p[1] = uint8_t(y * 255 / std::max(1, height - 1));
            p[2] = uint8_t(128 + (x - y) * 2);
        }
    return img;
}

std::vector<uint8_t> rgbaOf(const ImageData& image) {
    std::vector<uint8_t> out;
    out.reserve(size_t(image.width) * size_t(image.height) * 4);
    for (int ty = 0; ty < image.height; ++ty) {
        const int y = image.height - 1 - ty;
        const uint8_t* row = image.row(y);
        for (int x = 0; x < image.width; ++x) {
            const RGBQuad c = pixelColour(image, x, y);
            uint8_t a = 255;
            if (!image.alpha.empty()) {
                a = image.alpha[size_t(y) * size_t(image.width) + size_t(x)];
            } else if (image.transIndex >= 0) {
                if (image.bpp <= 8) {
                    const int index = image.bpp == 8 ? row[x]
                                      : image.bpp == 4 ? (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15
                                                       : (row[x >> 3] >> (7 - (x & 7))) & 1;
                    if (index == image.transIndex) a = 0;
                } else if (c.red == image.transColor.red && c.green == image.transColor.green &&
                           c.blue == image.transColor.blue) {
                    a = 0;
                }
            }
            out.insert(out.end(), {c.red, c.green, c.blue, a});
        }
    }
    return out;
}

namespace {
Decoded readRaw(const std::string& raw) {
    Decoded d;
    auto bytes = readFile(raw);
    if (bytes.size() < 8) return d;
    d.width = int(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
    d.height = int(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24);
    d.rgba.assign(bytes.begin() + 8, bytes.end());
    return d;
}
}  // namespace

bool runPillow(const std::string& code, const std::string& src, const std::string& dst) {
    const std::string script = "import sys\nfrom PIL import Image\nsrc, dst = sys.argv[1], sys.argv[2]\n" + code;
    auto r = runCommand("/usr/bin/python3 -c " + shellQuote(script) + " " + shellQuote(src) + " " + shellQuote(dst));
    return r.status == 0;
}

bool runConvert(const std::string& args) { return runCommand("/usr/bin/convert " + args).status == 0; }

Decoded pillowDecode(const std::string& path, int frame) {
    TempDir dir;
    const std::string raw = dir.file("raw");
    const std::string code = "im = Image.open(src)\nim.seek(" + std::to_string(frame) +
                             ")\nim = im.convert('RGBA')\n"
                             "open(dst, 'wb').write(im.size[0].to_bytes(4, 'little') + "
                             "im.size[1].to_bytes(4, 'little') + im.tobytes())\n";
    if (!runPillow(code, path, raw)) return {};
    return readRaw(raw);
}

Decoded magickDecode(const std::string& path, int frame) {
    TempDir dir;
    const std::string raw = dir.file("out.rgba");
    auto size = runCommand("/usr/bin/identify -format '%w %h' " + shellQuote(path + "[" + std::to_string(frame) + "]"));
    if (size.status != 0) return {};
    Decoded d;
    if (std::sscanf(size.out.c_str(), "%d %d", &d.width, &d.height) != 2) return {};
    if (!runConvert(shellQuote(path + "[" + std::to_string(frame) + "]") + " -depth 8 rgba:" + shellQuote(raw)))
        return {};
    d.rgba = readFile(raw);
    return d;
}

int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool compareAlpha) {
    if (a.size() != b.size()) return 9999;
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!compareAlpha && i % 4 == 3) continue;
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    }
    return worst;
}

}  // namespace gs::test
