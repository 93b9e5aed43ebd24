#pragma once
// "Image to Icon": every picture of a list becomes a one-image icon file in the destination
// folder, at the chosen size and depth, with the chosen transparency.
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/user_text.h"
#include "gdi/bitmap.h"
#include "wizard/batch_run.h"
#include "wizard/wizard_options.h"

namespace gs {

// Message texts of the run.
inline constexpr const char* kFileFormatErrorMessage = GS_TEXT("gs", "File format error %s!");
inline constexpr const char* kDibToIconImageFailedMessage = GS_TEXT("gs", "Dib to Iconimage failed");
inline constexpr const char* kSaveIconFailedMessage = GS_TEXT("gs", "Save icon failed");

// Loads a picture with the codec of its extension. `transparentColour` receives the picture's own
// transparent colour (0x00BBGGRR) or 0xFFFFFFFF when it declares none.
BitmapPtr LoadPicture(const std::string& path, const std::string& extension, ColorRef& transparentColour);

// Sets every pixel of the colour bitmap that has exactly this colour to black and marks it
// transparent in the mask; returns how many pixels changed.
int MakeColorTransparent(Bitmap& colour, Bitmap& mask, ColorRef transparent);
// Makes transparent (black in the colour bitmap, set in the mask) the 4-connected region of
// pixels that have exactly the colour of (x, y), y counted from the top; returns its size.
int FillCornerTransparent(Bitmap& colour, Bitmap& mask, int x, int y);

// One picture converted in memory: what the run then writes and reports.
struct PictureToIconResult {
    std::string outputPath;
    std::optional<std::vector<uint8_t>> iconFile;  // the .ico bytes, none when nothing is written
    std::vector<std::string> messages;             // message boxes, in order
};
PictureToIconResult convertPictureToIcon(const std::string& path, const WizardIconOptions& options,
                                         const std::string& destination);

// The whole run. Reads `options`' derived target size and depth.
BatchCounters ConvertImagesToIcons(const std::vector<std::string>& paths, const WizardIconOptions& options,
                                   const std::string& destination, const BatchHooks& hooks = {});

}  // namespace gs
