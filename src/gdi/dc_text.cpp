// Text drawing. Glyphs come from Qt's font engine, rendered without anti-aliasing into a coverage
// image; the context then paints the covered pixels like any other shape, so text obeys the clip
// region and works on every depth.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "gdi/dc.h"

namespace gs {

namespace {

// Qt needs an application object for fonts. The desktop app and the command line create their
// own; a process without one (the tests, a library user) gets one on the offscreen platform.
bool ensureGuiApplication() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance()) return false;  // a non-GUI application object exists
    static int argc = 3;
    static char arg0[] = "glyphsmith";
    static char arg1[] = "-platform";
    static char arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    // Lives for the rest of the process; destroying it at exit would race other static objects.
    new QGuiApplication(argc, argv);
    return true;
}

QFont qtFont(const FontSpec& spec) {
    QFont f(QString::fromStdString(spec.family));
    f.setPixelSize(std::max(1, spec.pixelHeight));
    f.setWeight(QFont::Weight(std::clamp(spec.weight, 1, 1000)));
    f.setItalic(spec.italic);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QStringList linesOf(const std::string& utf8) {
    QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s.split(QLatin1Char('\n'));
}

}  // namespace

std::optional<Size> measureText(const FontSpec& font, const std::string& utf8) {
    if (!ensureGuiApplication()) return std::nullopt;
    QFontMetrics fm(qtFont(font));
    Size size;
    for (const QString& line : linesOf(utf8)) {
        size.cx = std::max(size.cx, fm.horizontalAdvance(line));
        size.cy += fm.height();
    }
    return size;
}

bool DrawingContext::drawText(const std::string& utf8, const Rect& box0, uint32_t /*format*/) {
    if (!ensureGuiApplication()) return false;
    Rect box = box0.normalized();
    if (!m_bitmap || box.isEmpty() || utf8.empty()) return true;
    const QFont font = qtFont(m_font.value_or(FontSpec{}));
    const QFontMetrics fm(font);
    const QStringList lines = linesOf(utf8);

    // Only the part of the box inside the bitmap is rendered.
    const Rect visible = box.intersected({0, 0, m_bitmap->width(), m_bitmap->height()});
    if (visible.isEmpty()) return true;
    QImage cover(visible.width(), visible.height(), QImage::Format_Grayscale8);
    if (cover.isNull()) return false;
    cover.fill(0);
    RegionBuilder background;
    {
        QPainter p(&cover);
        p.translate(box.left - visible.left, box.top - visible.top);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255));
        int top = 0;
        for (const QString& line : lines) {
            if (top >= box.height()) break;
            p.drawText(QPoint(0, top + fm.ascent()), line);
            background.addRect({box.left, box.top + top, box.left + fm.horizontalAdvance(line),
                                box.top + top + fm.height()});
            top += fm.height();
        }
    }
    RegionBuilder ink;
    for (int y = 0; y < cover.height(); ++y) {
        const uchar* row = cover.constScanLine(y);
        int x = 0;
        while (x < cover.width()) {
            if (row[x] < 128) {
                ++x;
                continue;
            }
            int start = x;
            while (x < cover.width() && row[x] >= 128) ++x;
            ink.add(visible.top + y, visible.left + start, visible.left + x);
        }
    }
    Region inked = ink.build();
    if (m_bkMode == OPAQUE) {
        Region back = background.build().intersected(visible).subtracted(inked);
        paintRegion(back, m_bkColor, R2_COPYPEN);
    }
    paintRegion(inked, m_textColor, R2_COPYPEN);
    return true;
}

}  // namespace gs
