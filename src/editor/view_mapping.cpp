#include "editor/view_mapping.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace gs {

namespace {

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One axis: where the image starts, the scroll in effect and its limit.
void placeAxis(int image, int window, int scroll, int& start, int& used, int& limit) {
    limit = std::max(0, image - window);
    used = std::clamp(scroll, 0, limit);
    start = image <= window ? (window - image) / 2 : -used;
}

}  // namespace

Point ViewMapping::windowToPixel(Point window) const {
    return {floorDiv(window.x - imageRect.left, scale), floorDiv(window.y - imageRect.top, scale)};
}

Point ViewMapping::pixelToWindow(Point pixel) const {
    return {imageRect.left + pixel.x * scale, imageRect.top + pixel.y * scale};
}

int fitScale(Size image, Size window) {
    if (image.cx <= 0 || image.cy <= 0) return 1;
    return std::max(1, std::min(window.cx / image.cx, window.cy / image.cy));
}

int zoomScale(Size image, Size window, double zoom) {
    // The steps below 1.0 carry binary rounding (0.6000000000000001): count them by rounding.
    const int steps = std::clamp(int(std::lround((1.0 - zoom) / 0.2)), 0, 4);
    return fitScale(image, window) * (1 + steps);
}

ViewMapping mapView(Size image, Size window, double zoom, Point scroll, Size fitArea) {
    ViewMapping m;
    m.scale = zoomScale(image, fitArea.cx > 0 && fitArea.cy > 0 ? fitArea : window, zoom);
    // Held so that huge images at a high zoom cannot overflow window coordinates.
    const long long w = std::min<long long>(INT_MAX / 2, (long long)std::max(0, image.cx) * m.scale);
    const long long h = std::min<long long>(INT_MAX / 2, (long long)std::max(0, image.cy) * m.scale);
    int left = 0, top = 0;
    placeAxis(int(w), std::max(0, window.cx), scroll.x, left, m.scroll.x, m.maxScroll.x);
    placeAxis(int(h), std::max(0, window.cy), scroll.y, top, m.scroll.y, m.maxScroll.y);
    m.imageRect = {left, top, left + int(w), top + int(h)};
    return m;
}

Point scrollKeeping(const ViewMapping& before, int scale, Point anchor) {
    const int64_t from = std::max(1, before.scale), to = std::max(1, scale);
    auto axis = [&](int start, int at) {
        // Where the anchor lies in the image at the old scale, carried to the new one.
        const int64_t inImage = int64_t(at) - start;
        const int64_t scaled = inImage >= 0 ? inImage * to / from : -((-inImage * to + from - 1) / from);
        return int(std::clamp<int64_t>(scaled - at, INT_MIN / 2, INT_MAX / 2));
    };
    return {axis(before.imageRect.left, anchor.x), axis(before.imageRect.top, anchor.y)};
}

}  // namespace gs
