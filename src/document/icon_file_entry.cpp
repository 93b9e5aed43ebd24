#include "document/icon_file_entry.h"

#include "icon/icon_convert.h"

namespace gs {

bool bitmapsFromIconImage(const IconImage& image, BitmapPtr& colour, BitmapPtr& mask) {
    colour = IconImageToColourBitmap(image);
    mask = IconImageToMaskBitmap(image);
    return colour && mask && colour->width() == mask->width() && colour->height() == mask->height();
}

bool replaceImageBlock(IconImage& image, const Bitmap& colour, const Bitmap& mask) {
    return IconImageFromBitmaps(image, colour, mask);
}

bool assembleImage(IconImage& image, const Bitmap& colour, const Bitmap& mask) {
    if (image.png) return replaceImageBlock(image, colour, mask);
    return assembleIconImage(image, colour, mask);
}

std::unique_ptr<CHBitmapUndoList> makeHistory(const Bitmap& bitmap) {
    auto history = std::make_unique<CHBitmapUndoList>();
    history->Push(std::vector<uint8_t>(bitmap.bits(), bitmap.bits() + bitmap.bitsSize()));
    return history;
}

bool IconFileEntry::rebuildImage(int index) {
    if (!icon || index < 0 || index >= int(icon->imageCount()) || index > int(colourBitmaps.size())) return false;
    const IconImage& image = icon->images[size_t(index)];
    BitmapPtr colour, mask;
    if (!bitmapsFromIconImage(image, colour, mask)) return false;
    std::optional<LogPalette> palette = image.png ? std::nullopt : CreatePaletteFromDIB(image.data);
    auto colourHistory = makeHistory(*colour);
    auto maskHistory = makeHistory(*mask);
    if (index == int(colourBitmaps.size())) {
        colourBitmaps.push_back(std::move(colour));
        maskBitmaps.push_back(std::move(mask));
        palettes.push_back(std::move(palette));
        colourUndo.push_back(std::move(colourHistory));
        maskUndo.push_back(std::move(maskHistory));
        touched.push_back(false);
    } else {
        const size_t i = size_t(index);
        colourBitmaps[i] = std::move(colour);
        maskBitmaps[i] = std::move(mask);
        palettes[i] = std::move(palette);
        colourUndo[i] = std::move(colourHistory);
        maskUndo[i] = std::move(maskHistory);
        touched[i] = false;
    }
    return true;
}

void IconFileEntry::eraseImage(int index) {
    if (!hasImage(index)) return;
    const size_t i = size_t(index);
    colourBitmaps.erase(colourBitmaps.begin() + long(i));
    maskBitmaps.erase(maskBitmaps.begin() + long(i));
    palettes.erase(palettes.begin() + long(i));
    colourUndo.erase(colourUndo.begin() + long(i));
    maskUndo.erase(maskUndo.begin() + long(i));
    touched.erase(touched.begin() + long(i));
}

}  // namespace gs
