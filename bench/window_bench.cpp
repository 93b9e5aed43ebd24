// The window's responsiveness over a large photo: one step of a frame drag (the framed piece copied
// to the preview, the canvas and the preview repainted) and Make! of every format from the frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>

#include "app/main_window.h"
#include "app/make_panel.h"
#include "app/picture_canvas_widget.h"
#include "app/qt_prompts.h"
#include "icon/make_formats.h"

using namespace gs;
using namespace gs::app;

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

BitmapPtr photo() {
    BitmapPtr b = Bitmap::create(kPhotoWidth, kPhotoHeight, 24);
    for (int y = 0; y < kPhotoHeight; ++y) {
        uint8_t* row = b->scanLine(y);
        for (int x = 0; x < kPhotoWidth; ++x, row += 3) {
            row[0] = uint8_t(x * 7 + y);
            row[1] = uint8_t(y * 3);
            row[2] = uint8_t((x ^ y) & 0xFF);
        }
    }
    return b;
}

struct Window {
    SilentPrompts prompts;
    std::string options = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/gs-window-bench";
    AppCore core{prompts, options};
    MainWindow window{core};
    Window() {
        core.start();
        window.resize(1280, 800);
        window.show();
        QApplication::processEvents();
        core.view().setPicture(photo());
        window.canvas()->refresh();
        QApplication::processEvents();
    }
};

void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void BM_FrameDragStep(benchmark::State& state) {
    Window w;
    const int side = int(state.range(0));
    PictureCanvas& canvas = w.core.pictureCanvas();
    const Rect pic = canvas.GetPictureRect();
    canvas.tracker().setFrame({pic.left + 10, pic.top + 10, pic.left + 10 + side, pic.top + 10 + side});
    PictureCanvasWidget* view = w.window.canvas();
    QWidget* preview = w.window.makePanel()->previewWidget();
    QPoint at(pic.left + 10 + side / 2, pic.top + 10 + side / 2);
    mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    int dx = 1;
    for (auto _ : state) {
        if (at.x() > pic.right - side || at.x() < pic.left + side) dx = -dx;
        at += QPoint(dx, 0);
        mouse(view, QEvent::MouseMove, at, Qt::LeftButton);
        view->repaint();
        preview->repaint();
    }
    mouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
BENCHMARK(BM_FrameDragStep)->Arg(32)->Arg(128)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_MakeEveryFormat(benchmark::State& state) {
    Window w;
    for (int i = 0; i < int(allMakeFormats().size()); ++i) w.core.makePanel().setFormatChecked(i, true);
    // The frame over all of the picture the canvas shows.
    PictureCanvas& canvas = w.core.pictureCanvas();
    canvas.tracker().setFrame(canvas.GetPictureRect());
    for (auto _ : state) {
        w.core.runCommand(Command::MakeIcon);
        QApplication::processEvents();
    }
    state.counters["frame_px"] = double(canvas.GetFrame().width()) * canvas.GetFrame().height();
}
BENCHMARK(BM_MakeEveryFormat)->Unit(benchmark::kMillisecond);

// Opening a 6000 x 4000 JPEG until the window shows it: decoding, the canvas's layout, the frame
// sent to the preview, the conversion for display and the first repaint.
void BM_OpenPhoto(benchmark::State& state) {
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/gs-bench-photo.jpg";
    if (std::system(("test -s " + path + " || /usr/bin/convert -size 6000x4000 gradient:'#f0a020-#6020a0' -quality 90 " +
                     path + " 2>/dev/null").c_str()) != 0) {
        state.SkipWithError("needs ImageMagick to make the photo");
        return;
    }
    Window w;
    for (auto _ : state) {
        w.core.document().OnOpenDocument(path);
        w.window.canvas()->refresh();
        w.window.canvas()->repaint();
    }
}
BENCHMARK(BM_OpenPhoto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
