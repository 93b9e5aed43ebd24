// Timings of the crystal effect and the convolution filter.
#include <benchmark/benchmark.h>

#include "effects/crystal_effect.h"
#include "effects/kernel_filter.h"
#include "gdi/dib.h"

namespace {

gs::BitmapPtr picture(int size) {
    auto b = gs::Create32BitDIBSection(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            b->setRawPixel(x, y, 0xFF000000u | uint32_t(x * 255 / size) << 16 | uint32_t(y * 255 / size) << 8 | 0x40u);
    return b;
}

void BM_Crystal128(benchmark::State& state) {
    const auto source = picture(128);
    for (auto _ : state) {
        auto image = source->clone();
        auto mask = gs::CreateMaskDIBSection(128, 128);
        gs::CCrystalEffect effect;
        benchmark::DoNotOptimize(effect.Apply(image.get(), mask.get()));
    }
}
BENCHMARK(BM_Crystal128)->Unit(benchmark::kMillisecond);

// The eight 32-bit sizes of one icon, 16 to 128, one pass each.
void BM_CrystalIconSizes(benchmark::State& state) {
    const int sizes[] = {16, 24, 32, 40, 48, 64, 96, 128};
    std::vector<gs::BitmapPtr> sources;
    for (int s : sizes) sources.push_back(picture(s));
    for (auto _ : state) {
        for (const auto& source : sources) {
            auto image = source->clone();
            auto mask = gs::CreateMaskDIBSection(image->width(), image->height());
            gs::CCrystalEffect effect;
            benchmark::DoNotOptimize(effect.Apply(image.get(), mask.get()));
        }
    }
}
BENCHMARK(BM_CrystalIconSizes)->Unit(benchmark::kMillisecond);

void BM_Gaussian128(benchmark::State& state) {
    auto image = picture(128);
    const gs::CKernelFilter filter;
    for (auto _ : state) benchmark::DoNotOptimize(gs::ApplyKernelFilter(filter, image.get(), nullptr, nullptr));
}
BENCHMARK(BM_Gaussian128)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
