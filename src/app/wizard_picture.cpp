/*
 * Paints the side picture: a vertical blue gradient fills the widget, then a centred column of
 * rounded tiles with sides of 96, 64, 48, 32, 24 and 16 units is drawn down it. Each tile gets a
 * pale gradient, a sun and hills clipped to its rounded outline, and a border. One unit is a pixel
 * when the widget is at least 116 pixels wide, and less when it is narrower. Tiles stop as soon as
 * the next one would end within 8 pixels of the bottom, so a short widget shows only the largest
 * tiles.
 */
#include "app/wizard_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace gs::app {

namespace {

// One icon frame: a rounded tile with a light glass top, holding a small sun over hills.
void drawIconTile(QPainter& p, const QRectF& box) {
    // The corner radius is 18% of the side: 17.28 for a 96-unit tile.
    const qreal r = box.width() * 0.18;
    QPainterPath tile;
    tile.addRoundedRect(box, r, r);
    QLinearGradient ground(box.topLeft(), box.bottomLeft());
    ground.setColorAt(0, QColor(255, 255, 255, 235));
    ground.setColorAt(1, QColor(214, 230, 246, 235));
    p.fillPath(tile, ground);
    // Clipping to the tile keeps the sun and hills inside the rounded corners; restore lifts the
    // clip before the border so the outline is drawn whole.
    p.save();
    p.setClipPath(tile);
    const qreal w = box.width(), h = box.height();
    QRadialGradient sun(box.left() + w * 0.68, box.top() + h * 0.32, w * 0.16);
    sun.setColorAt(0, QColor(255, 214, 90));
    sun.setColorAt(1, QColor(244, 160, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(box.left() + w * 0.68, box.top() + h * 0.32), w * 0.14, w * 0.14);
    QPainterPath hills;
    hills.moveTo(box.left(), box.top() + h * 0.78);
    hills.quadTo(box.left() + w * 0.3, box.top() + h * 0.48, box.left() + w * 0.56, box.top() + h * 0.72);
    hills.quadTo(box.left() + w * 0.78, box.top() + h * 0.58, box.right(), box.top() + h * 0.7);
    hills.lineTo(box.bottomRight());
    hills.lineTo(box.bottomLeft());
    hills.closeSubpath();
    p.fillPath(hills, QColor(46, 139, 87));
    p.restore();
    // The border width is a fortieth of the side, but at least 1: 2.4 for a 96 tile, 1 for a 32
    // tile.
    p.setPen(QPen(QColor(20, 50, 90, 160), std::max<qreal>(1.0, w / 40)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
}

}  // namespace

WizardPicture::WizardPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wizardPicture"));
    setFixedWidth(kWidth);
    // The width is fixed at kWidth, while the height grows with the dialog.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void WizardPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QLinearGradient band(area.topLeft(), area.bottomLeft());
    band.setColorAt(0, QColor(28, 78, 140));
    band.setColorAt(1, QColor(62, 150, 190));
    p.fillRect(area, band);
    // The sizes of an icon, largest first, in a column down the band as far as it reaches.
    const qreal unit = std::min<qreal>(area.width() - 20, 96) / 96;
    qreal y = 16 * unit;
    for (const int side : {96, 64, 48, 32, 24, 16}) {
        const qreal s = side * unit;
        // At height 240 and unit 1: the 96 tile ends at 112 and the 64 tile at 190, but the 48
        // tile would end at 252, past 232, so only two tiles are drawn.
        if (y + s > area.height() - 8) break;
        drawIconTile(p, QRectF((area.width() - s) / 2, y, s, s));
        y += s + 14 * unit;
    }
}

}  // namespace gs::app
