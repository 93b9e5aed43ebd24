#pragma once
// A drawing context: a selected bitmap (not owned), a pen, a brush, a raster operation, a clip
// region, text settings and a current position, with the shape operations the editor draws with.
//
// Conventions:
// - Coordinates are pixels, rows counted from the top.
// - A box (l, t, r, b) covers columns l..r-1 and rows t..b-1; boxes are normalised first.
// - LineTo excludes its end pixel. Rectangle, RoundRect, Ellipse and Polygon draw their outline
//   with the pen and fill the inside with the brush. Width-1 pens of the dash, dot, dash-dot and
//   dash-dot-dot styles draw short patterns (18/6, 3/3, 9/3/3/3 and 9/3/3/3/3/3 pixels on/off);
//   wider pens are always solid, with round caps and joins, centred on the path.
// - Every depth is drawn on: 1, 2, 4 and 8-bit targets take the nearest entry of their colour
//   table (the raster operation then works on indices), 16-bit targets 5-5-5 colours.
// - 32-bit targets: pens, brushes, text, SetPixel, fills and flood fill write blue, green and red
//   and leave the alpha byte as it was (callers composite coverage themselves); GradientFill is
//   the exception and writes the vertices' alpha.
// - Each operation paints every pixel at most once, so R2_XORPEN shapes undo themselves.
// - Shapes with a coordinate beyond ±65536 are not drawn; pen widths are held to 1..4096.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "gdi/bitmap.h"
#include "gdi/region.h"

namespace gs {

// Pen styles (PS_ values).
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
// Brush styles (BS_ values).
constexpr int BS_SOLID = 0;
constexpr int BS_HOLLOW = 1;
// Raster operations for pens and brushes (R2_ values).
constexpr int R2_XORPEN = 7;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPEN = 15;
// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// Flood fill kinds.
constexpr int FLOODFILLBORDER = 0;
constexpr int FLOODFILLSURFACE = 1;
// GetPixel's answer outside the bitmap.
constexpr ColorRef CLR_INVALID = 0xFFFFFFFFu;

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    ColorRef color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    int style = BS_SOLID;
    ColorRef color = 0xFFFFFF;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A font as the editor describes it; rendered by the platform's font engine.
struct FontSpec {
    std::string family = "DejaVu Sans";
    int pixelHeight = 13;  // character height in pixels
    int weight = 400;      // 100 (thin) .. 900 (black); 400 normal, 700 bold
    bool italic = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Gradient vertices: position and 16-bit channels (an 8-bit value v is v << 8).
struct TriVertex {
    int x = 0;
    int y = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t alpha = 0;
};
struct GradientRect {
    uint32_t upperLeft = 0;
    uint32_t lowerRight = 0;
};
struct GradientTriangle {
    uint32_t vertex1 = 0;
    uint32_t vertex2 = 0;
    uint32_t vertex3 = 0;
};
constexpr int GRADIENT_FILL_RECT_H = 0;
constexpr int GRADIENT_FILL_RECT_V = 1;

class ColourMapper;

// Width of the widest line and the sum of the line heights of a text (lines broken at '\n') in
// this font; none when no font engine is available.
std::optional<Size> measureText(const FontSpec& font, const std::string& utf8);

class DrawingContext {
public:
    DrawingContext();
    explicit DrawingContext(Bitmap* bitmap);
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    // Selection: the previous bitmap is returned. The context never owns its bitmap.
    Bitmap* selectBitmap(Bitmap* bitmap);
    Bitmap* bitmap() const { return m_bitmap; }

    // State setters return the previous value.
    Pen setPen(const Pen& pen);
    const Pen& pen() const { return m_pen; }
    Brush setBrush(const Brush& brush);
    const Brush& brush() const { return m_brush; }
    int setRop2(int rop);
    int rop2() const { return m_rop2; }
    ColorRef setTextColor(ColorRef c);
    ColorRef textColor() const { return m_textColor; }
    ColorRef setBkColor(ColorRef c);
    ColorRef bkColor() const { return m_bkColor; }
    int setBkMode(int mode);
    int bkMode() const { return m_bkMode; }
    FillMode setPolyFillMode(FillMode mode);
    FillMode polyFillMode() const { return m_fillMode; }
    // The font DrawText uses; none selects the default font.
    void setFont(const std::optional<FontSpec>& font) { m_font = font; }
    const std::optional<FontSpec>& font() const { return m_font; }

    // Clip region in bitmap coordinates; none draws everywhere.
    void setClipRegion(std::optional<Region> clip) { m_clip = std::move(clip); }
    const std::optional<Region>& clipRegion() const { return m_clip; }

    Point moveTo(int x, int y);
    Point currentPosition() const { return m_pos; }
    void lineTo(int x, int y);

    // SetPixel ignores the raster operation; it answers the colour actually set, or CLR_INVALID.
    ColorRef setPixel(int x, int y, ColorRef colour);
    ColorRef getPixel(int x, int y) const;

    void rectangle(int l, int t, int r, int b);
    void roundRect(int l, int t, int r, int b, int ew, int eh);
    void ellipse(int l, int t, int r, int b);
    // The part of the box's ellipse from the radial through (xs, ys) counter-clockwise to the
    // radial through (xe, ye); equal radials give the whole ellipse.
    void arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    void polygon(std::span<const Point> points);
    // Cubic Bézier segments through 1 + 3n points; the last point is not drawn.
    void polyBezier(std::span<const Point> points);

    // Fills that ignore the pen and the raster operation.
    void fillRect(const Rect& box, const Brush& brush);
    void fillSolidRect(const Rect& box, ColorRef colour);
    void fillRegion(const Region& region, const Brush& brush);

    // Text in the text colour, lines broken at '\n', left and top aligned in the box and clipped
    // to it (the only layout; format is reserved and must be 0); the background of each line is
    // filled with the background colour in OPAQUE mode. Glyphs are not anti-aliased. False when
    // the text cannot be rendered (no platform font engine).
    bool drawText(const std::string& utf8, const Rect& box, uint32_t format = 0);

    // Rectangle gradients (horizontal or vertical; the right column and bottom row of each
    // rectangle are not filled) and triangle gradients. Raster operation ignored.
    bool gradientFill(std::span<const TriVertex> vertices, std::span<const GradientRect> rects, int mode);
    bool gradientFill(std::span<const TriVertex> vertices, std::span<const GradientTriangle> triangles);

    // FLOODFILLSURFACE: fills with the brush the 4-connected area of pixels of the given colour
    // around (x, y); FLOODFILLBORDER: the area bounded by pixels of that colour.
    bool extFloodFill(int x, int y, ColorRef colour, int type);

    // Paints a set of pixels with a colour through the current raster operation (or copy), inside
    // the bitmap and the clip region. The primitive every shape ends in.
    void paintRegion(const Region& pixels, ColorRef colour, int rop);

private:
    // The pixels a pen draws along a path: "on" pixels in the pen colour, "off" pixels (the gaps
    // of a pattern) in the background colour when the background mode is OPAQUE.
    struct PenPixels {
        Region on;
        Region off;
    };
    uint32_t rawColour(ColorRef colour);
    PenPixels penPath(std::span<const Point> points, bool closed, bool skipLast);
    PenPixels penPixels(std::vector<Point> ordered);
    PenPixels penCurve(const Region& area, const Rect& box, double a0, double a1, bool full);
    void paintShape(const Region* area, const PenPixels& pen);

    Bitmap* m_bitmap = nullptr;
    Pen m_pen;
    Brush m_brush;
    int m_rop2 = R2_COPYPEN;
    ColorRef m_textColor = 0;
    ColorRef m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    FillMode m_fillMode = FillMode::Alternate;
    std::optional<FontSpec> m_font;
    std::optional<Region> m_clip;
    Point m_pos;
    int m_styleCursor = 0;
    // Nearest-colour mapping for the current bitmap's table.
    std::vector<RGBQuad> m_mapperTable;
    std::unique_ptr<ColourMapper> m_mapper;
};

}  // namespace gs
