// The window on a high-DPI screen (run with QT_SCALE_FACTOR set): the source picture and the icon
// list's thumbnails show their pixels 1:1 on the screen's pixels, and the editor view magnifies
// each pixel into a whole number of screen pixels, so none is blurred or unevenly enlarged; moved to
// a screen of another scale, it follows.
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/bitmap_image.h"
#include "app/editor_view_widget.h"
#include "app/icon_list_panel.h"
#include "app/make_panel.h"
#include "app/picture_canvas_widget.h"
#include "app/window_fixture.h"

using namespace gs;
using namespace gs::app;
using namespace gs::app::test_window;

namespace {

// Where `part` lies pixel for pixel inside `whole`, if it does.
std::optional<QPoint> findExactly(const QImage& whole, const QImage& part) {
    for (int y = 0; y + part.height() <= whole.height(); ++y)
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < part.height(); ++py)
                for (int px = 0; same && px < part.width(); ++px)
                    same = whole.pixel(x + px, y + py) == part.pixel(px, py);
            if (same) return QPoint(x, y);
        }
    return std::nullopt;
}

// A 32 x 32 icon image made from a gradient, so that every pixel differs from its neighbours.
void makeIcon(Fixture& f) {
    const std::string picture = f.dir.file("gradient.bmp");
    writeGradientBmp(picture, 32, 32);
    f.openPicture(picture);
    f.onlyFormats({"32 X 32 - XP"});
    QTest::mouseClick(f.window->makePanel()->makeButton(), Qt::LeftButton);
    QApplication::processEvents();
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void thePictureIsShownOneToOne();
    void thumbnailsShowTheImagesPixelsOneToOne();
    void theEditorViewMagnifiesIntoWholeScreenPixels();
    void rowsFollowTheScreensScale();
};

void HighDpiTest::thePictureIsShownOneToOne() {
    Fixture f;
    const qreal ratio = f.window->devicePixelRatio();
    QVERIFY2(ratio > 1, "run with QT_SCALE_FACTOR above 1");
    const std::string picture = f.dir.file("gradient.bmp");
    writeGradientBmp(picture, 64, 48);
    f.openPicture(picture);
    PictureCanvasWidget* canvas = f.window->findChild<PictureCanvasWidget*>();
    QVERIFY(canvas);
    const QImage screen = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Rect pic = f.core->pictureCanvas().GetPictureRect();
    QCOMPARE(pic.width(), 64);
    // Past the frame an opened picture gets at its top-left corner, every pixel in its place.
    for (int y = 34; y < 48; ++y)
        for (int x = 34; x < 64; ++x)
            QCOMPARE(screen.pixel(pic.left + x, pic.top + y), qRgb(128, y * 255 / 47, x * 255 / 63));

    // The Make! panel's preview of that frame, 1:1 as well.
    QWidget* preview = f.window->makePanel()->previewWidget();
    QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    const QImage piece = toQImage(*f.window->makePanel()->previewColour()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(piece.size(), QSize(32, 32));
    const Rect at = f.core->makePanel().preview().imageRect({shown.width(), shown.height()});
    QCOMPARE(shown.copy(at.left, at.top, 32, 32), piece);
}

void HighDpiTest::thumbnailsShowTheImagesPixelsOneToOne() {
    Fixture f;
    const qreal ratio = f.window->devicePixelRatio();
    QVERIFY2(ratio > 1, "run with QT_SCALE_FACTOR above 1");
    makeIcon(f);
    QListWidget* list = f.window->iconList()->list();
    QCOMPARE(list->count(), 1);
    const QImage thumbnail = toQImage(*f.core->view().image()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(thumbnail.size(), QSize(32, 32));

    const QPixmap shot = list->viewport()->grab();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    const QImage screen = shot.toImage().convertToFormat(QImage::Format_RGB32);
    const QRect row = list->visualItemRect(list->item(0));
    const QRect rowPixels = QRectF(QPointF(row.topLeft()) * ratio, QSizeF(row.size()) * ratio).toAlignedRect();
    const auto at = findExactly(screen.copy(rowPixels), thumbnail);
    QVERIFY2(at, "the thumbnail is not on the screen 1:1");
    // The row fits the thumbnail's logical size.
    QVERIFY(row.height() < 32 + 16);
}

void HighDpiTest::theEditorViewMagnifiesIntoWholeScreenPixels() {
    Fixture f;
    const qreal ratio = f.window->devicePixelRatio();
    makeIcon(f);
    EditorViewWidget* view = f.window->editorView();
    QVERIFY(f.core->view().hasImage());
    const ViewMapping& m = view->mapping();
    QVERIFY(m.scale >= 2);
    const QImage screen = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), (QSizeF(view->viewport()->size()) * ratio).toSize());
    // Each image pixel is a square of `scale` screen pixels of one colour (past the grid line, if
    // any), and its neighbour to the right starts exactly one square further.
    const QImage image = toQImage(*f.core->view().image());
    int checked = 0;
    for (int y = 0; y < 32; y += 7)
        for (int x = 0; x + 1 < 32; x += 5) {
            const Point corner = m.pixelToWindow({x, y});
            if (!screen.rect().contains(QRect(corner.x, corner.y, 2 * m.scale, m.scale))) continue;
            const QRgb inside = screen.pixel(corner.x + m.scale - 1, corner.y + m.scale - 1);
            QCOMPARE(inside, image.pixel(x, y) | 0xFF000000u);
            for (int dy = 1; dy < m.scale; ++dy)
                for (int dx = 1; dx < m.scale; ++dx) QCOMPARE(screen.pixel(corner.x + dx, corner.y + dy), inside);
            QCOMPARE(screen.pixel(corner.x + 2 * m.scale - 1, corner.y + m.scale - 1), image.pixel(x + 1, y) | 0xFF000000u);
            ++checked;
        }
    QVERIFY(checked > 10);
}

// Moved from a plain screen to one of twice the scale (run on the two screens of two_screens.json),
// the icon list's rows fit the thumbnail's new logical size.
void HighDpiTest::rowsFollowTheScreensScale() {
    QScreen* plain = nullptr;
    QScreen* doubled = nullptr;
    for (QScreen* s : QGuiApplication::screens()) (s->devicePixelRatio() == 1 ? plain : doubled) = s;
    if (!plain || !doubled || doubled->devicePixelRatio() != 2) QSKIP("needs a plain screen and one of twice the scale");
    Fixture f;
    auto moveTo = [&](QScreen* screen) {
        f.window->windowHandle()->setScreen(screen);
        f.window->move(screen->geometry().topLeft() + QPoint(10, 10));
        QApplication::processEvents();
        QCOMPARE(f.window->screen(), screen);
    };
    moveTo(plain);
    makeIcon(f);
    QListWidget* list = f.window->iconList()->list();
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 32 + 16);
    moveTo(doubled);
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 16 + 16);
    moveTo(plain);
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 32 + 16);
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
