#include "document/image_transforms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/dib.h"

namespace gs {

namespace {
bool sameShape(const Bitmap& a, const Bitmap& b) {
    return a.width() == b.width() && a.height() == b.height() && a.bitCount() == b.bitCount();
}
}  // namespace

void mirrorPixels(const Bitmap& source, Bitmap& target) {
    if (!sameShape(source, target)) return;
    const int w = source.width();
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < w; ++x) SetPixelValue(w - 1 - x, y, uint32_t(GetPixelValue(x, y, source)), target);
}

void flipPixels(const Bitmap& source, Bitmap& target) {
    if (!sameShape(source, target)) return;
    const int h = source.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < source.width(); ++x)
            SetPixelValue(x, h - 1 - y, uint32_t(GetPixelValue(x, y, source)), target);
}

void rotatePixels(const Bitmap& source, Bitmap& target, double angle) {
    if (!sameShape(source, target)) return;
    const int W = source.width();
    const int H = source.height();
    const double theta = 3.14159265358979323846 * angle / 180.0;
    const float c = float(std::cos(theta));
    const float s = float(std::sin(theta));

    // The box the turned image needs.
    const float hw = float(W) / 2.0f;
    const float hh = float(H) / 2.0f;
    const float cx[4] = {-hw, hw, -hw, hw};
    const float cy[4] = {hh, hh, -hh, -hh};
    float rx[4], ry[4];
    for (int i = 0; i < 4; ++i) {
        rx[i] = cx[i] * c + cy[i] * s;
        ry[i] = cy[i] * c - cx[i] * s;
    }
    const int nw = int(std::max(std::fabs(rx[3] - rx[0]), std::fabs(rx[2] - rx[1])) + 0.5f);
    const int nh = int(std::max(std::fabs(ry[3] - ry[0]), std::fabs(ry[2] - ry[1])) + 0.5f);

    float k1 = hw - (c * float(nw) + s * float(nh)) / 2.0f;
    float k2 = hh + (s * float(nw) - c * float(nh)) / 2.0f;
    if (float(W) <= k1) k1 -= 1.0f;
    if (float(H) <= k2) k2 -= 1.0f;
    const int ox = nw > W ? (nw - W) / 2 : 0;
    const int oy = nh > H ? (nh - H) / 2 : 0;
    const bool halfTurn = angle == 180.0 || angle == -180.0;

    for (int tx = 0; tx < nw; ++tx) {
        for (int ty = 0; ty < nh; ++ty) {
            int sx, sy;
            if (halfTurn) {
                sx = W - 1 - tx;
                sy = H - 1 - ty;
            } else {
                const float fx = float(tx) * c + float(ty) * s + k1;
                const float fy = float(ty) * c - float(tx) * s + k2;
                sx = int(fx);
                sy = int(fy);
            }
            if (sx < 0 || sx >= W || sy < 0 || sy >= H) continue;
            const int dx = tx - ox;
            const int dy = ty - oy;
            if (dx < 0 || dx >= W || dy < 0 || dy >= H) continue;
            SetPixelValue(dx, dy, uint32_t(GetPixelValue(sx, sy, source)), target);
        }
    }
}

BitmapPtr RotateQuarterPixels(const Bitmap& source, bool counterClockwise) {
    const int w = source.width(), h = source.height();
    BitmapPtr target = Bitmap::create(h, w, source.bitCount());
    if (!target) return nullptr;
    target->colorTable() = source.colorTable();
    target->header().biXPelsPerMeter = source.header().biYPelsPerMeter;
    target->header().biYPelsPerMeter = source.header().biXPelsPerMeter;
    target->header().biClrUsed = source.header().biClrUsed;
    target->header().biClrImportant = source.header().biClrImportant;
    // Target pixel (tx, ty), rows from the top, comes from source (sx, sy):
    // counter-clockwise sx = w - 1 - ty, sy = tx; clockwise sx = ty, sy = h - 1 - tx.
    const int bytes = source.bitCount() / 8;
    for (int ty = 0; ty < w; ++ty) {
        uint8_t* row = target->scanLine(ty);
        const int sx = counterClockwise ? w - 1 - ty : ty;
        for (int tx = 0; tx < h; ++tx) {
            const int sy = counterClockwise ? tx : h - 1 - tx;
            if (bytes >= 1)
                std::memcpy(row + size_t(tx) * size_t(bytes), source.scanLine(sy) + size_t(sx) * size_t(bytes),
                            size_t(bytes));
            else
                target->setRawPixel(tx, ty, source.rawPixel(sx, sy));
        }
    }
    return target;
}

}  // namespace gs
