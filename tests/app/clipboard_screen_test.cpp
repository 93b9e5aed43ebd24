// The clipboard shared with other programs and the screen, on a real (virtual) X server: a PNG
// another program put on the clipboard pastes with its alpha, our copy reads back in another
// program as a PNG of our pixels, and a capture of the screen leaves our own window out.
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "app/qt_clipboard.h"
#include "app/screen_grabber.h"
#include "app/window_fixture.h"
#include "editor/tools/select_tool.h"
#include "gdi/dib.h"

using namespace gs;
using namespace gs::app;
using namespace gs::app::test_window;

namespace {

// A picture every pixel of which can be told from its neighbours.
QImage patternImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, (x / 256) * 40 + (y / 256) * 20));
    return image;
}

// A window without frame over the whole screen, showing a picture.
class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage image)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint), m_image(std::move(image)) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_image); }

private:
    QImage m_image;
};

QString xclip() { return QStandardPaths::findExecutable(QStringLiteral("xclip")); }

// Runs another program while our event loop goes on (it may ask us for the clipboard).
QByteArray runAlongside(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) return {};
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 10000) QTest::qWait(20);
    return process.readAllStandardOutput();
}

SelectTool* selectPixels(Fixture& f, int left, int top, int right, int bottom) {
    EditorCanvas& view = f.core->view();
    f.core->selectTool(tool_id::kSelect);
    auto* select = dynamic_cast<SelectTool*>(view.tool());
    if (!select) return nullptr;
    const EntityPoint a = view.PixelToEntity({left, top}), b = view.PixelToEntity({right, bottom});
    select->SelectRect({a.x, a.y}, {b.x, b.y});
    return select;
}

}  // namespace

class ClipboardScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void anotherProgramsPngPastesWithItsAlpha();
    void ourCopyReadsBackInAnotherProgram();
    void captureShowsTheScreenWithoutOurWindow();
    void cameraAndScreenStrawPickFromTheScreen();

private:
    QImage m_pattern;
};

void ClipboardScreenTest::initTestCase() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs an X server");
    m_pattern = patternImage(QGuiApplication::primaryScreen()->geometry().size());
}

void ClipboardScreenTest::anotherProgramsPngPastesWithItsAlpha() {
    if (xclip().isEmpty()) QSKIP("xclip is not installed");
    Fixture f;
    f.window->updateActions();
    QVERIFY(!f.window->action(Command::Paste)->isEnabled());
    // Transparent, half-transparent red, opaque green.
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
    picture.setPixel(1, 0, qRgba(255, 0, 0, 128));
    picture.setPixel(2, 0, qRgba(0, 255, 0, 255));
    const QString file = QString::fromStdString(f.dir.file("outside.png"));
    QVERIFY(picture.save(file, "PNG"));
    QCOMPARE(QProcess::execute(xclip(), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                         QStringLiteral("image/png"), QStringLiteral("-i"), file}),
             0);
    // Paste is enabled by the clipboard's change signal.
    QTRY_VERIFY_WITH_TIMEOUT(f.window->action(Command::Paste)->isEnabled(), 5000);
    f.run(Command::Paste);
    const CBmpSection* s = f.core->tools().selection().floating.get();
    QVERIFY(s);
    QCOMPARE(s->m_nDepth, 32);
    QCOMPARE(s->image()->width(), 3);
    QCOMPARE(GetMaskBit(*s->mask(), 0, 0), 1);
    QCOMPARE(GetMaskBit(*s->mask(), 1, 0), 0);
    QCOMPARE(s->image()->rawPixel(1, 0), 0x80FF0000u);
    QCOMPARE(s->image()->rawPixel(2, 0), 0xFF00FF00u);
}

void ClipboardScreenTest::ourCopyReadsBackInAnotherProgram() {
    if (xclip().isEmpty()) QSKIP("xclip is not installed");
    Fixture f;
    Bitmap& image = *f.core->view().image();
    Bitmap& mask = *f.core->view().mask();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            image.setRawPixel(x, y, uint32_t(x * 5) << 16 | uint32_t(y * 5) << 8 | 0x33);
            SetMaskBit(mask, x, y, x == y);  // a transparent diagonal
        }
    f.core->view().Checkpoint(false);
    QVERIFY(selectPixels(f, 2, 3, 9, 7));
    f.run(Command::Copy);
    const QByteArray targets = runAlongside(
        xclip(), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"), QStringLiteral("-t"),
                  QStringLiteral("TARGETS")});
    QVERIFY2(targets.contains("image/png"), targets.constData());
    QVERIFY2(targets.contains(kSectionMimeType), targets.constData());
    const QByteArray png = runAlongside(xclip(), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                  QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/png")});
    const QImage back = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(back.size(), QSize(8, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const int ix = 2 + x, iy = 3 + y;
            const QRgb expected = ix == iy ? qRgba(0, 0, 0, 0) : qRgba(ix * 5, iy * 5, 0x33, 255);
            QCOMPARE(back.pixel(x, y), expected);
        }
}

void ClipboardScreenTest::captureShowsTheScreenWithoutOurWindow() {
    Fixture f;
    f.window->hide();
    PictureWindow screen(m_pattern);
    screen.setGeometry(QGuiApplication::primaryScreen()->geometry());
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    f.window->setGeometry(200, 150, 900, 560);
    f.window->show();
    f.window->raise();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::qWait(300);
    // Our window is on the screen before the capture.
    const QImage before = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(before.pixel(600, 400) != m_pattern.pixel(600, 400));

    f.run(Command::CopyScreen);
    QVERIFY(!f.window->isVisible());  // out of the way while the desktop draws what it covered
    QTRY_VERIFY_WITH_TIMEOUT(f.core->view().picture() != nullptr, 5000);
    QTRY_VERIFY(f.window->isVisible());
    const Bitmap& picture = *f.core->view().picture();
    QCOMPARE(picture.width(), m_pattern.width());
    QCOMPARE(picture.height(), m_pattern.height());
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.rawPixel(x, y) & 0xFFFFFF) != (m_pattern.pixel(x, y) & 0xFFFFFF)) ++wrong;
    QCOMPARE(wrong, 0);
    QVERIFY(f.prompts.messages().empty());
    // The capture is the source picture with its first frame: the preview is its 32 x 32 corner.
    QCOMPARE(f.window->makePanel()->previewSize(), QSize(32, 32));
    if (!qEnvironmentVariableIsEmpty("GS_CAPTURE_SHOT")) {
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("GS_CAPTURE_SHOT"));
    }
}

void ClipboardScreenTest::cameraAndScreenStrawPickFromTheScreen() {
    Fixture f;
    PictureWindow screen(m_pattern);
    screen.setGeometry(QGuiApplication::primaryScreen()->geometry());
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    f.window->raise();
    QtScreenGrabber* grabber = f.window->screenGrabber();

    f.core->selectTool(tool_id::kCamera);
    QTRY_VERIFY_WITH_TIMEOUT(grabber->pickOverlay() != nullptr, 5000);
    QVERIFY(!f.window->isVisible());
    QTest::mouseClick(grabber->pickOverlay(), Qt::LeftButton, {}, QPoint(200, 150));
    QTRY_VERIFY(f.window->isVisible());
    const CBmpSection* piece = f.core->tools().selection().floating.get();
    QVERIFY(piece);
    QCOMPARE(piece->image()->width(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(piece->image()->rawPixel(x, y) & 0xFFFFFF, m_pattern.pixel(200 + x, 150 + y) & 0xFFFFFF);

    f.core->selectTool(tool_id::kScreenStraw);
    QTRY_VERIFY_WITH_TIMEOUT(grabber->pickOverlay() != nullptr, 5000);
    QTest::mouseClick(grabber->pickOverlay(), Qt::LeftButton, {}, QPoint(300, 420));
    QTRY_VERIFY(f.window->isVisible());
    const QRgb c = m_pattern.pixel(300, 420);
    QCOMPARE(f.core->colours().GetForeColor(), RGB(qRed(c), qGreen(c), qBlue(c)));

    // Escape leaves the pick without taking anything.
    f.core->selectTool(tool_id::kScreenStraw);
    QTRY_VERIFY_WITH_TIMEOUT(grabber->pickOverlay() != nullptr, 5000);
    QTest::keyClick(grabber->pickOverlay(), Qt::Key_Escape);
    QTRY_VERIFY(f.window->isVisible());
    QCOMPARE(f.core->colours().GetForeColor(), RGB(qRed(c), qGreen(c), qBlue(c)));
}

QTEST_MAIN(ClipboardScreenTest)
#include "clipboard_screen_test.moc"
