// Decode and encode speed of the GIF, TGA and PCX codecs on a 1024 x 768 picture.
#include <benchmark/benchmark.h>

#include "codec_test_util.h"

namespace gs::test {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

// Encoding happens once, before the timed loop, so each iteration times only the decode. An encode
// failure skips the benchmark before any iteration runs. Items count pixels, which is 1024 x 768 =
// 786432 per iteration. The file_bytes counter reports the encoded size.
void decodeBench(benchmark::State& state, Codec codec, int bpp, bool manyColours) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!encodeTo(codec, patternImage(kWidth, kHeight, bpp, manyColours), bytes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        ImageData image;
        if (!decodeFrom(codec, bytes, image, error)) state.SkipWithError(error.c_str());
        // Taking the decoded bits keeps the compiler from dropping a decode whose result is
        // otherwise unused.
        benchmark::DoNotOptimize(image.bits.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.counters["file_bytes"] = double(bytes.size());
}

void encodeBench(benchmark::State& state, Codec codec, int bpp, bool manyColours) {
    // The source picture is built once, so each iteration times only the encoder and the growth of
    // a fresh byte vector.
    const ImageData image = patternImage(kWidth, kHeight, bpp, manyColours);
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (!encodeTo(codec, image, bytes, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

BENCHMARK_CAPTURE(decodeBench, gif_8bit, Codec::Gif, 8, false);
// A 24-bit picture with many colours must come back as 8 bits from GIF, so this also times that
// colour reduction.
BENCHMARK_CAPTURE(decodeBench, gif_quantized_photo, Codec::Gif, 24, true);
BENCHMARK_CAPTURE(decodeBench, tga_24bit, Codec::Tga, 24, false);
BENCHMARK_CAPTURE(decodeBench, pcx_8bit, Codec::Pcx, 8, false);
BENCHMARK_CAPTURE(decodeBench, pcx_24bit, Codec::Pcx, 24, true);
BENCHMARK_CAPTURE(encodeBench, gif_8bit, Codec::Gif, 8, false);
BENCHMARK_CAPTURE(encodeBench, gif_quantize_photo, Codec::Gif, 24, true);
BENCHMARK_CAPTURE(encodeBench, pcx_24bit, Codec::Pcx, 24, true);

}  // namespace
}  // namespace gs::test
