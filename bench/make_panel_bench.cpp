// Timings of the Make! panel: Make! from a photo-sized piece, and one step of a frame drag over a
// large picture (the framed area copied into the preview, the preview composed for painting).
#include <benchmark/benchmark.h>

#include "base/prompts.h"
#include "document/make_panel.h"
#include "document/workspace_document.h"
#include "editor/editor_canvas.h"
#include "editor/picture_canvas.h"

namespace {

gs::BitmapPtr photo(int width, int height) {
    auto b = gs::Bitmap::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = b->scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = uint8_t(x * 7 + y);
            row[3 * x + 1] = uint8_t(y * 3);
            row[3 * x + 2] = uint8_t((x ^ y) & 0xFF);
        }
    }
    return b;
}

// Make! of all seventeen formats (sixteen up to 128 and 256 × 256) from a 6000 × 4000 piece.
void BM_MakeAllFormatsFromPhoto(benchmark::State& state) {
    gs::SilentPrompts prompts;
    gs::EditorCanvas view;
    gs::WorkspaceDocument document(view, prompts);
    document.OnNewDocument();
    gs::MakePanelState panel("/nonexistent");
    panel.setResample(state.range(0) ? gs::Resample::Smooth : gs::Resample::Nearest);
    for (int i = 0; i < int(gs::allMakeFormats().size()); ++i) panel.setFormatChecked(i, true);
    panel.preview().receiveFrame(photo(6000, 4000), true);
    for (auto _ : state) benchmark::DoNotOptimize(panel.make(document));
    state.SetLabel(state.range(0) ? "smooth" : "nearest");
}
BENCHMARK(BM_MakeAllFormatsFromPhoto)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step of dragging a frame of the given side over a 6000 × 4000 picture shown in a
// 1400 × 900 canvas: the canvas copies the framed area into the preview, which is then composed
// for a 600 × 160 control.
void BM_FrameDragStep(benchmark::State& state) {
    const int side = int(state.range(0));
    auto picture = photo(6000, 4000);
    gs::PictureCanvas canvas;
    canvas.SetPicture(picture.get());
    canvas.resize(1400, 900);
    gs::CMakePreview preview;
    canvas.SetNotifyWindow(&preview);
    canvas.tracker().setFrame({10, 10, 10 + side, 10 + side});
    int dx = 1;
    for (auto _ : state) {
        canvas.MoveFrame(dx, 0);
        dx = -dx;
        benchmark::DoNotOptimize(preview.render({600, 160}));
    }
}
BENCHMARK(BM_FrameDragStep)->Arg(128)->Arg(512)->Arg(880)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
