#pragma once
// "Icon to Image": the first image (or every image) of each icon of a list is flattened onto a
// background colour and written as pictures in the chosen formats.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/color.h"
#include "gdi/bitmap.h"
#include "icon/icon_resource.h"
#include "wizard/batch_run.h"
#include "wizard/wizard_options.h"

namespace gs {

// A packed DIB of a bitmap as it stands: 40-byte header, its colour table, its rows.
std::vector<uint8_t> DIBSectionToPackedDIB(const Bitmap& bitmap, uint32_t* size = nullptr);

// The formats of the image options page, in the order they are written.
struct ExportFormat {
    const char* extension;  // also the file name's extension
    int type;               // image container type code
};
std::vector<ExportFormat> checkedFormats(const WizardImageOptions& options);

struct ExportSettings {
    std::string destination;
    std::vector<ExportFormat> formats;
    ColorRef background = 0x00FFFFFF;         // what transparent parts become
    ColorRef programBackground = 0x00FFFFFF;  // the colour bar's background, for the GIF reduction
    bool keepAlpha = false;                   // PNG, TIFF and TGA keep the images' transparency
};
ExportSettings exportSettingsFrom(const WizardImageOptions& options, const std::string& destination);

// One picture file to write.
struct PictureToSave {
    std::string path;
    int type = 0;
    std::shared_ptr<const Bitmap> bitmap;              // saved with the encoder of `type`
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // or, when set, written as they stand
    std::string error;                                  // why neither could be made
};
// Writes one picture; false with the reason.
bool savePicture(const PictureToSave& picture, std::string* error);
// The pictures one icon image becomes (index -1: names without an index).
std::vector<PictureToSave> prepareIconImageExport(const IconImage& image, const std::string& baseName, int index,
                                                  const ExportSettings& settings);
// The image flattened onto the background: a 24-bit bitmap, none when the image is unusable.
BitmapPtr flattenIconImage(const IconImage& image, ColorRef background);
// The image with its transparency as readers show it: a 32-bit bitmap with straight alpha. PNG
// images decoded, 32-bit images with their own alpha (their mask when every alpha is 0), the
// others opaque except where the mask is set (their colours kept under alpha 0).
BitmapPtr iconImageWithAlpha(const IconImage& image);

// Writes the pictures of one icon image, as prepared above (the batch prepares them on its
// workers and writes them in list order); returns how many files were written. A picture that
// cannot be written is reported through notice; saved hears of each one written.
int ExportIconImage(std::span<const PictureToSave> pictures,
                    const std::function<void(const std::string&)>& notice = {},
                    const std::function<void(const PictureToSave&)>& saved = {});
// Prepares and writes the pictures of one icon image.
int ExportIconImage(const IconImage& image, const std::string& baseName, int index, const ExportSettings& settings);

BatchCounters ConvertIconsToImages(const std::vector<std::string>& paths, const WizardImageOptions& options,
                                   const std::string& destination, const BatchHooks& hooks = {},
                                   ColorRef programBackground = 0x00FFFFFF);

}  // namespace gs
