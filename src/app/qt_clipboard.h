#pragma once
// The desktop's clipboard for the copy and paste commands. A copy offers our own format (colours,
// mask and section depth) and a PNG with alpha for every other program; whether a paste is our
// own is decided by our format being there. Whether the clipboard holds a picture is kept up to
// date from the clipboard's change signal, so the menus never wait on another program.
#include <QObject>

#include "document/clipboard.h"

class QMimeData;

namespace gs::app {

inline constexpr const char* kSectionMimeType = "application/x-glyphsmith-section";

class QtClipboard : public QObject, public Clipboard {
    Q_OBJECT
public:
    explicit QtClipboard(QObject* parent = nullptr);

    bool setPicture(const Bitmap& colour, const Bitmap& mask, int depth) override;
    bool hasPicture() const override { return m_hasPicture; }
    std::optional<ClipboardPicture> picture(bool* unreadable = nullptr) override;

signals:
    // The clipboard changed hands or contents; hasPicture() already says what it holds now.
    void changed();

private:
    void clipboardChanged();

    bool m_hasPicture = false;
};

// The picture as other programs see it: straight alpha from a 32-bit colour bitmap, and alpha 0
// wherever the mask is set.
QImage pictureWithAlpha(const Bitmap& colour, const Bitmap& mask);
// A picture from another program: 32 bits with its alpha when it has an alpha channel, else 24.
BitmapPtr bitmapFromQImage(const QImage& image);

}  // namespace gs::app
