#pragma once
// Our bitmaps shown by Qt: one conversion to a QImage, made where the picture changes, not on
// every paint.
#include <QImage>
#include <QPainter>

#include "gdi/bitmap.h"

namespace gs::app {

// 32-bit bitmaps keep their alpha (premultiplied for painting); every other depth is opaque.
QImage toQImage(const Bitmap& bitmap);

// Draws `image` one of its pixels to one pixel of the device, whatever the screen's scale factor,
// its top-left corner at the logical point `at` (rounded to the nearest device pixel): on a
// high-DPI screen an icon shown "at 1:1" stays sharp instead of being enlarged from logical pixels.
void drawAtDevicePixels(QPainter& painter, QPointF at, const QImage& image);
// The logical size `image` covers when drawn so on a device of that pixel ratio.
QSizeF logicalSizeOf(const QImage& image, qreal devicePixelRatio);

}  // namespace gs::app
