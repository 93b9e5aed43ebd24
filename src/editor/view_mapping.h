#pragma once
// Where the edited image appears in the editor window for a zoom factor and a scroll position,
// and the way between window points and image pixels. Pure arithmetic: the window computes it on
// every resize, zoom or scroll and hands scale and rectangle to the canvas (setEditRect).
#include "base/geometry.h"

namespace gs {

struct ViewMapping {
    int scale = 1;       // window pixels per image pixel
    Rect imageRect;      // the whole image in window coordinates; may reach past the window
    Point scroll;        // the scroll position in effect (held to 0..maxScroll)
    Point maxScroll;     // how far each scroll bar goes; 0 where the image fits the window

    // The pixel under a window point (outside the image when the point is).
    Point windowToPixel(Point window) const;
    // The window point of a pixel's top-left corner.
    Point pixelToWindow(Point pixel) const;
};

// The largest whole scale at which the image fits the window; at least 1.
int fitScale(Size image, Size window);

// The zoom factor steps down from 1.0 by 0.2 to 0.2; each step enlarges the image by the fitting
// scale once more: 1.0 shows it at the fitting scale, 0.8 at twice that, 0.2 at five times.
int zoomScale(Size image, Size window, double zoom);

// The mapping for a zoom and a scroll position. An image smaller than the window is centred on
// that axis (its scroll is 0); a larger one starts at minus the scroll position. The scale fits
// the image to fitArea when one is given (the window without its scroll bars, so that the scale
// does not change when they appear), else to the window.
ViewMapping mapView(Size image, Size window, double zoom, Point scroll, Size fitArea = {});

// The scroll position at which the image point under `anchor` (a window point) stays under it
// when the image goes from `before`'s scale to `scale`: zooming about the pointer or the window's
// centre. mapView then holds it to the image, and ignores it on an axis where the image fits.
Point scrollKeeping(const ViewMapping& before, int scale, Point anchor);

}  // namespace gs
