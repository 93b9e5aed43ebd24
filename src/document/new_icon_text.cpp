#include "document/new_icon_text.h"

#include <string>

#include "gdi/dc.h"

namespace gs {

namespace {

// Each line centred across the image, the lines stacked from the top, in the default font.
bool drawCentredLines(Bitmap& target) {
    DrawingContext dc(&target);
    dc.setTextColor(kNewIconTextColour);
    dc.setBkMode(TRANSPARENT);
    const std::string text = userText(kNewIconText);
    const FontSpec font{};
    int top = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::optional<Size> size = measureText(font, line);
        if (!size) return false;
        const int left = (target.width() - size->cx) / 2;
        if (!dc.drawText(line, {left, top, left + size->cx, top + size->cy})) return false;
        top += size->cy;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool drawNewIconText(Bitmap& colour, Bitmap& mask) {
    // The mask holds only black and white: the text colour lands on black, so the text is opaque.
    return drawCentredLines(colour) && drawCentredLines(mask);
}

}  // namespace gs
