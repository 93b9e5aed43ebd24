#pragma once
// Making a whole icon from one picture, the way the Make! button does: the framed piece of the
// picture becomes one image per chosen format, each converted from the same piece.
#include <optional>
#include <span>

#include "gdi/bitmap.h"
#include "icon/icon_resource.h"
#include "icon/make_formats.h"

namespace gs {

enum class Resample {
    Nearest,  // the piece goes straight into each format, stretched colour on colour
    Smooth,   // the piece is first scaled to each size at 32 bits by area averaging (bilinear when
              // enlarging), then converted to the format's depth without further scaling
};

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The framed piece as an editable pair: a 24-bit colour bitmap with its mask, or a 32-bit one
// with alpha whose mask is set where alpha is 0.
struct FramedPiece {
    BitmapPtr colour;
    BitmapPtr mask;
};

// Cuts the frame out of a 24- or 32-bit picture (a frame of width 0 means the whole picture).
// With squareUp a piece that is not square is centred on a transparent square of its longer side.
// The picture itself becomes the piece when nothing has to be cut or added. None when the frame
// does not lie inside the picture or the picture's depth is neither 24 nor 32 bits.
std::optional<FramedPiece> framePicture(BitmapPtr picture, const FrameRect& frame, bool squareUp);

// A new icon with one image per format, in the order given, each made from the piece with
// CopyImageWithMask (stretch, white background) and the saving path of the icon images. None
// when a format cannot be made.
IconResourcePtr makeIconFromPiece(const Bitmap& colour, const Bitmap& mask, std::span<const MakeFormat> formats,
                                  Resample resample);

}  // namespace gs
