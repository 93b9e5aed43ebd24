// Editing on the real widgets: the editor view's pointer, the tool box, the Effect menu's dialogs
// and the crystal options, driven as a user drives them.
#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <filesystem>
#include <set>

#include "app/editor_view_widget.h"
#include "app/icon_list_panel.h"
#include "app/size_depth_bar.h"
#include "app/tool_box_widget.h"
#include "app/window_fixture.h"
#include "effects/crystal_options.h"

using namespace gs;
using namespace gs::app;
using namespace gs::app::test_window;

namespace {

std::vector<uint8_t> imageBits(AppCore& core) {
    auto b = core.view().image()->bitsSpan();
    return {b.begin(), b.end()};
}
std::vector<uint8_t> maskBits(AppCore& core) {
    auto b = core.view().mask()->bitsSpan();
    return {b.begin(), b.end()};
}

// The pointer on the editor view, at the centre of an image pixel.
struct Pointer {
    EditorViewWidget* view;
    QPoint at(Point pixel) const {
        const int s = view->mapping().scale;
        const Point w = view->mapping().pixelToWindow(pixel);
        return {w.x + s / 2, w.y + s / 2};
    }
    void send(QEvent::Type type, Point pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        const QPointF local = at(pixel);
        QMouseEvent e(type, local, view->viewport()->mapToGlobal(local), button, buttons, modifiers);
        QApplication::sendEvent(view->viewport(), &e);
    }
    void drag(std::initializer_list<Point> path, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        auto it = path.begin();
        send(QEvent::MouseButtonPress, *it, Qt::LeftButton, Qt::LeftButton, modifiers);
        Point last = *it;
        for (++it; it != path.end(); ++it) {
            send(QEvent::MouseMove, *it, Qt::NoButton, Qt::LeftButton, modifiers);
            last = *it;
        }
        send(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::processEvents();
    }
    void click(Point pixel) const { drag({pixel}); }
};

struct EditFixture : Fixture {
    Pointer pointer{window->editorView()};
    EditFixture() {
        window->editorView()->refresh();
        QApplication::processEvents();
    }
    void tool(uint32_t id) {
        window->toolBox()->toolAction(id)->trigger();
        QApplication::processEvents();
    }
    // The edited image converted to its size at this depth, through the size and depth bar.
    void convertTo(const char* depthText) {
        QComboBox* depth = window->sizeDepthBar()->depthBox();
        const int index = depth->findText(QString::fromLatin1(depthText));
        QVERIFY(index >= 0);
        depth->setCurrentIndex(index);
        emit depth->activated(index);
        prompts.answers.push_back(Answer::Ok);
        run(Command::Convert);
        window->editorView()->refresh();
    }
    // Opaque pixels in a pattern, kept as the image's saved state.
    void paint() {
        Bitmap& image = *core->view().image();
        std::span<uint8_t> bits = image.bitsSpan();
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint8_t((i * 37 + i / 97 * 53) & 0xFF);
        if (image.bitCount() == 32)
            for (size_t i = 3; i < bits.size(); i += 4) bits[i] = 255;
        std::fill(core->view().mask()->bitsSpan().begin(), core->view().mask()->bitsSpan().end(), uint8_t(0));
        core->view().Checkpoint(false);
    }
};

}  // namespace

class EditorViewTest : public QObject {
    Q_OBJECT
private slots:
    void pencilDragIsOneUndoStep();
    void shiftLineIsStraight();
    void strawGivesTheColourAndThePreviousTool();
    void zoomStopsAfterItsLastStep();
    void ctrlWheelZoomsAboutThePointer();
    void cancelledColorizeRestoresExactly();
    void crystalOptionsApplyWritesTheFileAndCancelRestores();
    void liftedSelectionStaysInItsImage();
};

void EditorViewTest::pencilDragIsOneUndoStep() {
    EditFixture f;
    f.paint();
    const auto before = imageBits(*f.core);
    const auto maskBefore = maskBits(*f.core);
    f.tool(tool_id::kPencil);
    f.pointer.drag({{2, 2}, {5, 3}, {9, 7}, {12, 12}, {20, 14}});
    QVERIFY(imageBits(*f.core) != before);
    f.window->updateActions();
    QVERIFY(f.window->action(Command::Undo)->isEnabled());
    f.run(Command::Undo);
    QCOMPARE(imageBits(*f.core), before);
    QCOMPARE(maskBits(*f.core), maskBefore);
    // The whole stroke was one step: the next undo has nothing of it left to take back.
    f.run(Command::Redo);
    QVERIFY(imageBits(*f.core) != before);
}

void EditorViewTest::shiftLineIsStraight() {
    EditFixture f;
    f.paint();
    const auto before = imageBits(*f.core);
    f.tool(tool_id::kLine);
    f.pointer.drag({{3, 10}, {12, 12}, {25, 13}}, Qt::ShiftModifier);
    // Every changed pixel lies on the row the line started on.
    const Bitmap& image = *f.core->view().image();
    const int stride = int(image.stride());
    std::set<int> rows;
    const auto after = imageBits(*f.core);
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) rows.insert(int(i) / stride);
    QCOMPARE(int(rows.size()), 1);
    // Rows are stored bottom row first.
    const int stored = image.height() - 1 - 10;
    QCOMPARE(*rows.begin(), stored);
}

void EditorViewTest::strawGivesTheColourAndThePreviousTool() {
    EditFixture f;
    f.convertTo("24bit");
    f.paint();
    f.tool(tool_id::kPencil);
    f.tool(tool_id::kStraw);
    const uint8_t* px = f.core->view().image()->scanLine(4) + 7 * 3;
    const ColorRef under = RGB(px[2], px[1], px[0]);
    f.pointer.click({7, 4});
    QCOMPARE(f.core->colours().GetForeColor(), under);
    QCOMPARE(f.core->colours().field(ColourBarState::kRed), std::to_string(under & 0xFF));
    QCOMPARE(f.core->colours().field(ColourBarState::kGreen), std::to_string(under >> 8 & 0xFF));
    QCOMPARE(f.core->colours().field(ColourBarState::kBlue), std::to_string(under >> 16 & 0xFF));
    QCOMPARE(f.core->view().tool()->GetType(), ToolType::Pencil);
    QVERIFY(f.window->toolBox()->toolAction(tool_id::kPencil)->isChecked());
    QVERIFY(!f.window->toolBox()->toolAction(tool_id::kStraw)->isChecked());
}

void EditorViewTest::zoomStopsAfterItsLastStep() {
    EditFixture f;
    const int fit = f.window->editorView()->mapping().scale;
    for (int step = 1; step <= 4; ++step) {
        f.window->updateActions();
        QVERIFY(f.window->action(Command::ZoomIn)->isEnabled());
        f.run(Command::ZoomIn);
        QCOMPARE(f.window->editorView()->mapping().scale, fit * (1 + step));
    }
    f.window->updateActions();
    QVERIFY(!f.window->action(Command::ZoomIn)->isEnabled());
    QVERIFY(f.window->action(Command::ZoomOut)->isEnabled());
    f.run(Command::FitZoom);
    QCOMPARE(f.window->editorView()->mapping().scale, fit);
}

void EditorViewTest::ctrlWheelZoomsAboutThePointer() {
    EditFixture f;
    EditorViewWidget* view = f.window->editorView();
    auto wheel = [&](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent e(at, view->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(view->viewport(), &e);
        QApplication::processEvents();
    };
    const int fit = view->mapping().scale;
    // Over pixel (5, 7) of the 32 x 32 image: two notches in, the same pixel stays under the pointer.
    const QPoint at = f.pointer.at({5, 7});
    wheel(at, 240, Qt::ControlModifier);
    QCOMPARE(view->mapping().scale, fit * 3);
    QCOMPARE(view->mapping().windowToPixel({at.x(), at.y()}), (Point{5, 7}));
    QVERIFY(view->mapping().scroll != (Point{0, 0}));
    f.window->updateActions();
    QVERIFY(f.window->action(Command::ZoomOut)->isEnabled());
    // Half notches add up; the wheel alone scrolls and leaves the zoom.
    wheel(at, -60, Qt::ControlModifier);
    QCOMPARE(view->mapping().scale, fit * 3);
    wheel(at, -60, Qt::ControlModifier);
    QCOMPARE(view->mapping().scale, fit * 2);
    QCOMPARE(view->mapping().windowToPixel({at.x(), at.y()}), (Point{5, 7}));
    wheel(at, -120, Qt::NoModifier);
    QCOMPARE(view->mapping().scale, fit * 2);
    // Zoom In from the menu keeps the pixel at the window's centre.
    const QSize port = view->viewport()->size();
    const Point centre{port.width() / 2, port.height() / 2};
    const Point middle = view->mapping().windowToPixel(centre);
    f.run(Command::ZoomIn);
    QCOMPARE(view->mapping().scale, fit * 3);
    QCOMPARE(view->mapping().windowToPixel(centre), middle);
}

void EditorViewTest::cancelledColorizeRestoresExactly() {
    EditFixture f;
    f.convertTo("24bit");
    f.paint();
    const auto before = imageBits(*f.core);
    bool moved = false;
    onNextDialog<QDialog>([&](QDialog* dialog) {
        QSlider* red = dialog->findChildren<QSlider*>().value(0);
        red->setSliderDown(true);
        red->setValue(red->maximum());
        red->setSliderDown(false);
        moved = imageBits(*f.core) != before;  // the live preview
        dialog->reject();
    });
    f.run(Command::Colorize);
    QVERIFY(moved);
    QCOMPARE(imageBits(*f.core), before);
}

void EditorViewTest::crystalOptionsApplyWritesTheFileAndCancelRestores() {
    EditFixture f;
    f.convertTo("32bit XP");
    f.paint();
    const auto before = imageBits(*f.core);
    const auto maskBefore = maskBits(*f.core);
    const std::string file = f.dir.file(kCrystalOptionFile);

    onNextDialog<QDialog>([](QDialog* dialog) {
        dialog->findChild<QListWidget*>(QStringLiteral("shape"))->setCurrentRow(1);
        dialog->reject();
    });
    f.run(Command::Crystal3);
    QCOMPARE(imageBits(*f.core), before);
    QCOMPARE(maskBits(*f.core), maskBefore);
    QVERIFY(!std::filesystem::exists(file));

    onNextDialog<QDialog>([](QDialog* dialog) {
        dialog->findChild<QListWidget*>(QStringLiteral("shape"))->setCurrentRow(1);
        auto* box = dialog->findChild<QDialogButtonBox*>();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
    });
    f.run(Command::Crystal3);
    QCOMPARE(std::filesystem::file_size(file), std::uintmax_t(28));
    QVERIFY(imageBits(*f.core) != before);
    f.run(Command::Undo);
    QCOMPARE(imageBits(*f.core), before);
}

void EditorViewTest::liftedSelectionStaysInItsImage() {
    EditFixture f;
    f.paint();
    f.run(Command::InsertImage);
    QCOMPARE(f.core->document().currentEntry()->imageCount(), 2);
    f.window->iconList()->list()->setCurrentRow(1);
    QApplication::processEvents();
    f.paint();
    const auto imageB = imageBits(*f.core);
    f.window->iconList()->list()->setCurrentRow(0);
    QApplication::processEvents();
    f.window->editorView()->refresh();

    // Frame a piece of A, lift it and move it; then the straw, image B and a click with the straw.
    f.tool(tool_id::kSelect);
    f.pointer.drag({{2, 2}, {6, 6}});
    QVERIFY(f.core->view().hasSelection());
    f.pointer.drag({{4, 4}, {14, 14}});
    f.tool(tool_id::kStraw);
    f.window->iconList()->list()->setCurrentRow(1);
    QApplication::processEvents();
    f.window->editorView()->refresh();
    QCOMPARE(imageBits(*f.core), imageB);
    f.pointer.click({20, 20});
    f.pointer.click({25, 25});
    QCOMPARE(imageBits(*f.core), imageB);
}

QTEST_MAIN(EditorViewTest)
#include "editor_view_test.moc"
