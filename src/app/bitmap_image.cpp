#include "app/bitmap_image.h"

#include <cstring>

namespace gs::app {

QImage toQImage(const Bitmap& bitmap) {
    const int w = bitmap.width();
    const int h = bitmap.height();
    if (w <= 0 || h <= 0) return {};
    if (bitmap.bitCount() == 32) {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) std::memcpy(image.scanLine(y), bitmap.scanLine(y), size_t(w) * 4);
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage image(w, h, QImage::Format_RGB32);
    if (bitmap.bitCount() == 24) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = bitmap.scanLine(y);
            auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < w; ++x, src += 3) dst[x] = 0xFF000000u | uint32_t(src[2]) << 16 | uint32_t(src[1]) << 8 | src[0];
        }
        return image;
    }
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) dst[x] = 0xFF000000u | (bitmap.pixelBGRA(x, y) & 0xFFFFFFu);
    }
    return image;
}

void drawAtDevicePixels(QPainter& painter, QPointF at, const QImage& image) {
    const qreal ratio = painter.device()->devicePixelRatio();
    const QPointF device = painter.worldTransform().map(at) * ratio;
    painter.save();
    // World pixels become device pixels: an unscaled copy, never a resampling.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPoint(qRound(device.x()), qRound(device.y())), image);
    painter.restore();
}

QSizeF logicalSizeOf(const QImage& image, qreal devicePixelRatio) { return QSizeF(image.size()) / devicePixelRatio; }

}  // namespace gs::app
