// Decode and encode throughput per format on a 1024 × 768 picture held in memory. Bytes
// processed are the decoded picture's bytes (width × height × 3, plus the alpha plane).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image/ximage.h"

namespace {

using gs::CxImage;
using gs::ImageData;

ImageData picture(int bpp, bool alpha) {
    ImageData d;
    d.create(1024, 768, bpp);
    uint32_t s = 12345;
    for (size_t i = 0; i < d.palette.size(); ++i)
        d.palette[i] = gs::RGBQuad{uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    for (int y = 0; y < d.height; ++y) {
        uint8_t* row = d.row(y);
        for (uint32_t x = 0; x < d.stride(); ++x) {
            s = s * 1664525u + 1013904223u;
            // Smooth gradients with a little noise, as in a photograph.
            row[x] = uint8_t((x / 3 + y / 2) + ((s >> 24) & 7));
        }
    }
    if (alpha) {
        d.createAlpha(255);
        for (size_t i = 0; i < d.alpha.size(); ++i) d.alpha[i] = uint8_t(i % 1024 / 4);
    }
    return d;
}

struct Format {
    const char* name;
    int type;
    int bpp;
    bool alpha;
};

const Format kFormats[] = {
    {"bmp24", gs::CXIMAGE_FORMAT_BMP, 24, false}, {"bmp8", gs::CXIMAGE_FORMAT_BMP, 8, false},
    {"png24", gs::CXIMAGE_FORMAT_PNG, 24, false}, {"png32", gs::CXIMAGE_FORMAT_PNG, 24, true},
    {"png8", gs::CXIMAGE_FORMAT_PNG, 8, false},   {"jpeg", gs::CXIMAGE_FORMAT_JPG, 24, false},
    {"tiff24", gs::CXIMAGE_FORMAT_TIF, 24, false}, {"tiff8", gs::CXIMAGE_FORMAT_TIF, 8, false},
    {"ico32", gs::CXIMAGE_FORMAT_ICO, 24, true},   {"gif8", gs::CXIMAGE_FORMAT_GIF, 8, false},
    {"tga24", gs::CXIMAGE_FORMAT_TGA, 24, false}, {"pcx8", gs::CXIMAGE_FORMAT_PCX, 8, false},
    {"pcx24", gs::CXIMAGE_FORMAT_PCX, 24, false},
};

// Icons hold at most 255 × 255 pixels.
ImageData smallIcon() {
    ImageData d;
    d.create(128, 128, 24);
    for (size_t i = 0; i < d.bits.size(); ++i) d.bits[i] = uint8_t(i * 7);
    d.createAlpha(200);
    return d;
}

uint64_t pictureBytes(const ImageData& d) { return d.bits.size() + d.alpha.size(); }

void BM_Encode(benchmark::State& state, Format f) {
    CxImage image;
    image.data() = picture(f.bpp, f.alpha);
    if (f.type == gs::CXIMAGE_FORMAT_ICO) image.data() = smallIcon();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        out.clear();
        if (!image.Encode(out, f.type)) state.SkipWithError(image.GetLastError());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * pictureBytes(image.data())));
    state.counters["file_bytes"] = double(out.size());
}

void BM_Decode(benchmark::State& state, Format f) {
    CxImage image;
    image.data() = f.type == gs::CXIMAGE_FORMAT_ICO ? smallIcon() : picture(f.bpp, f.alpha);
    std::vector<uint8_t> file;
    if (!image.Encode(file, f.type)) {
        state.SkipWithError(image.GetLastError());
        return;
    }
    CxImage reader;
    for (auto _ : state) {
        if (!reader.Decode(file.data(), file.size(), f.type)) state.SkipWithError(reader.GetLastError());
        benchmark::DoNotOptimize(reader.data().bits.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * pictureBytes(image.data())));
}

struct Registration {
    Registration() {
        for (const Format& f : kFormats) {
            benchmark::RegisterBenchmark((std::string("encode/") + f.name).c_str(), BM_Encode, f)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string("decode/") + f.name).c_str(), BM_Decode, f)
                ->Unit(benchmark::kMillisecond);
        }
    }
} registration;

}  // namespace
