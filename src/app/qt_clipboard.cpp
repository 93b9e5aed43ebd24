#include "app/qt_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "app/bitmap_image.h"
#include "gdi/dib.h"

namespace gs::app {

namespace {

const QString kPngType = QStringLiteral("image/png");

bool holdsPicture(const QMimeData* data) {
    return data && (data->hasFormat(QString::fromLatin1(kSectionMimeType)) || data->hasImage());
}

}  // namespace

QImage pictureWithAlpha(const Bitmap& colour, const Bitmap& mask) {
    const int w = colour.width(), h = colour.height();
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uint32_t v = colour.pixelBGRA(x, y);
            const uint32_t alpha = colour.bitCount() == 32 ? v >> 24 : 0xFF;
            const bool clear = x < mask.width() && y < mask.height() && GetMaskBit(mask, x, y);
            row[x] = (clear ? 0u : alpha << 24) | (v & 0xFFFFFFu);
        }
    }
    return image;
}

BitmapPtr bitmapFromQImage(const QImage& source) {
    if (source.isNull()) return nullptr;
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    BitmapPtr bitmap = Bitmap::create(image.width(), image.height(), alpha ? 32 : 24);
    if (!bitmap) return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) bitmap->setRawPixel(x, y, alpha ? row[x] : row[x] & 0xFFFFFFu);
    }
    return bitmap;
}

QtClipboard::QtClipboard(QObject* parent) : QObject(parent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::dataChanged, this, &QtClipboard::clipboardChanged);
    m_hasPicture = holdsPicture(clipboard->mimeData());
}

void QtClipboard::clipboardChanged() {
    m_hasPicture = holdsPicture(QGuiApplication::clipboard()->mimeData());
    emit changed();
}

bool QtClipboard::setPicture(const Bitmap& colour, const Bitmap& mask, int depth) {
    const std::vector<uint8_t> ours = encodeClipboardPicture(colour, mask, depth);
    const QImage image = pictureWithAlpha(colour, mask);
    QByteArray png;
    QBuffer buffer(&png);
    if (ours.empty() || image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kSectionMimeType),
                  QByteArray(reinterpret_cast<const char*>(ours.data()), qsizetype(ours.size())));
    // Programs that ask for an image in other formats get it converted from this one; PNG is
    // offered as written here, with its alpha.
    data->setImageData(image);
    data->setData(kPngType, png);
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

std::optional<ClipboardPicture> QtClipboard::picture(bool* unreadable) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return std::nullopt;
    const QString ours = QString::fromLatin1(kSectionMimeType);
    if (data->hasFormat(ours)) {
        const QByteArray bytes = data->data(ours);
        if (std::optional<ClipboardPicture> p = decodeClipboardPicture(
                std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()))))
            return p;
    }
    if (data->hasImage()) {
        if (BitmapPtr colour = bitmapFromQImage(qvariant_cast<QImage>(data->imageData()))) {
            const int depth = colour->bitCount();
            return ClipboardPicture{std::move(colour), nullptr, depth};
        }
    }
    if (unreadable && holdsPicture(data)) *unreadable = true;
    return std::nullopt;
}

}  // namespace gs::app
