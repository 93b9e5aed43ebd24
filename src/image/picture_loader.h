#pragma once
// How the program loads and saves whole pictures through the image container.
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "gdi/bitmap.h"

namespace gs {

// Type code from a file extension without its dot, compared without case; -1 when unknown.
int ImageTypeFromExtension(const std::string& extension);
// The lower-cased extension of a path without its dot ("" when none).
std::string lowercaseExtension(const std::string& path);

// Loads the picture with the codec of the extension's type and returns it as a bitmap at its own
// depth (1, 4, 8 or 24 bits); none when it cannot be loaded.
BitmapPtr LoadPictureBitmap(const std::string& path, const std::string& extension, std::string* error = nullptr);
// The same, also giving the picture's transparent colour (0xFFFFFFFF when it declares none).
BitmapPtr LoadPictureBitmapWithTransparency(const std::string& path, const std::string& extension,
                                            ColorRef& transparentColour, std::string* error = nullptr);

// Loads the picture with its transparency laid over `background`, as a picture is flattened for
// formats and uses that have no transparency: a transparent palette index takes the background
// colour (the picture keeps its depth), an alpha plane is blended over it into 24 bits, each
// channel (c × a + background × (255 − a)) / 255. Pictures without transparency come back as
// LoadPictureBitmap gives them.
BitmapPtr LoadPictureOver(const std::string& path, const std::string& extension, ColorRef background,
                          std::string* error = nullptr);

struct LoadOptions {
    // Keep transparency: a picture with an alpha plane or a transparent colour comes back as a
    // 32-bit bitmap with alpha (other pictures as 24-bit).
    bool keepAlpha = false;
    // Decoders that can decode at a reduced scale (JPEG) may do so while both sides stay at least
    // this large. 0 = full size.
    int minWidth = 0;
    int minHeight = 0;
};

struct LoadedPicture {
    BitmapPtr bitmap;                       // 24-bit, or 32-bit when keepAlpha and the picture has alpha
    ColorRef transparentColour = 0xFFFFFFFF;
    int type = -1;
    int originalWidth = 0;                  // the picture's own size before any reduced-scale decode
    int originalHeight = 0;
};
std::optional<LoadedPicture> LoadPicture(const std::string& path, const std::string& extension,
                                         const LoadOptions& options, std::string* error = nullptr);

// Saves a bitmap (any depth; 32-bit keeps its alpha where the format can) with the encoder of
// the type code; false with the codec's error text.
bool SavePictureBitmap(const Bitmap& bitmap, const std::string& path, int type, std::string* error = nullptr);
// The same encoding into memory: the file's bytes in `out`.
bool EncodePictureBitmap(const Bitmap& bitmap, int type, std::vector<uint8_t>& out, std::string* error = nullptr);

}  // namespace gs
