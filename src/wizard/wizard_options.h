#pragma once
// The wizard's remembered choices: one small file per page in the options folder, read when the
// page opens and written when the user leaves it with "&Next>". Integers are 32-bit little-endian
// with no header. A missing file keeps the defaults; a file that ends early keeps the fields read
// before the end and leaves the rest as they were. A file that cannot be written is simply not
// written (the old one stays).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/color.h"

namespace gs {

inline constexpr const char* kWizardModeFile = "DialogWizard.dat";
inline constexpr const char* kWizardInputFile = "WizardInput.dat";
inline constexpr const char* kWizardIconOptionFile = "WizardIconOption.dat";
inline constexpr const char* kWizardImageOptionFile = "WZD_IMAGEOPTION.dat";
inline constexpr const char* kWizardOutputPathFile = "WizardOutputPath.dat";

enum WizardMode : int32_t {
    kImageToIcon = 0,
    kIconToImage = 1,
};

// Shared by every page: file name, loading and saving through serialize/deserialize.
template <class Page>
class WizardOptionFile {
public:
    // False when the file is missing or unreadable (the fields are untouched then).
    bool load(const std::string& optionsDir);
    // False when the file could not be written; the old file is then left as it was.
    bool save(const std::string& optionsDir);
};

// Mode page, 4 bytes.
struct WizardModeOptions : WizardOptionFile<WizardModeOptions> {
    static constexpr const char* kFileName = kWizardModeFile;
    int32_t mode = kImageToIcon;

    std::vector<uint8_t> serialize() const;
    void deserialize(std::span<const uint8_t> bytes);
};

// Input files page: the mode the list was saved for, the count, then the paths.
struct WizardInputOptions : WizardOptionFile<WizardInputOptions> {
    static constexpr const char* kFileName = kWizardInputFile;
    // The mode of the wizard run; the stored list is taken only when it was saved for this mode.
    int32_t mode = kImageToIcon;
    std::vector<std::string> paths;

    std::vector<uint8_t> serialize() const;
    void deserialize(std::span<const uint8_t> bytes);
};

// Icon options page ("Image to Icon"), 48 bytes.
struct WizardIconOptions : WizardOptionFile<WizardIconOptions> {
    static constexpr const char* kFileName = kWizardIconOptionFile;
    static constexpr int kCustomSizeIndex = 8;
    static constexpr int kAsIsSizeIndex = 9;

    int32_t changeColour = 0;      // "Change specify color to Transparent"
    int32_t leftBottom = 0;
    int32_t leftTop = 0;
    int32_t rightBottom = 0;
    int32_t rightTop = 0;
    int32_t customHeight = 48;     // 1..128
    int32_t customWidth = 48;      // 1..128
    int32_t colourIndex = 1;       // 0 = 32 bits, 1 = 8, 2 = 4, 3 = 24, 4 = 1
    int32_t sizeIndex = 2;         // 0..7 fixed sizes, 8 custom, 9 (or anything else) "As is"
    ColorRef transparentColour = 0x00FFFFFF;
    int32_t keepTransparency = 0;  // transparency "As is"
    int32_t stretch = 0;           // "Stretch to fit"

    // Derived after every load and save (and by derive()): -1 for "As is".
    int targetWidth = 32;
    int targetHeight = 32;
    int targetBits = 8;
    void derive();

    std::vector<uint8_t> serialize() const;
    void deserialize(std::span<const uint8_t> bytes);
};

// The size index of a side length among the fixed sizes, or -1.
int wizardSizeIndexOf(int side);
// The colour choice index of a depth (1, 4, 8, 24 or 32), or -1.
int wizardColourIndexOf(int bits);

// Image options page ("Icon to Image"), 40 bytes (44 with the keep-alpha choice).
struct WizardImageOptions : WizardOptionFile<WizardImageOptions> {
    static constexpr const char* kFileName = kWizardImageOptionFile;
    int32_t useBackground = 0;     // "Backgroud color (default color : white)"
    int32_t bmp = 0;
    int32_t everyImage = 0;        // "Output every image in an icon."
    int32_t gif = 0;
    int32_t jpg = 0;
    int32_t pcx = 0;
    int32_t png = 0;
    int32_t tga = 0;
    int32_t tif = 0;
    ColorRef background = 0x00FFFFFF;
    // Our addition after the historical 40 bytes, written only when set, so that a file without
    // it keeps the old layout: PNG, TIFF and TGA keep the images' transparency.
    int32_t keepAlpha = 0;

    // The colour pictures are flattened onto: white unless the background box is checked.
    ColorRef effectiveBackground() const { return useBackground ? background : ColorRef(0x00FFFFFF); }

    std::vector<uint8_t> serialize() const;
    void deserialize(std::span<const uint8_t> bytes);
};

// Output path page: one counted string.
struct WizardOutputPath : WizardOptionFile<WizardOutputPath> {
    static constexpr const char* kFileName = kWizardOutputPathFile;
    std::string path;

    std::vector<uint8_t> serialize() const;
    void deserialize(std::span<const uint8_t> bytes);
};

// Every remembered page at once, as the wizard and the command line use them.
struct WizardOptions {
    WizardModeOptions mode;
    WizardInputOptions input;
    WizardIconOptions icon;
    WizardImageOptions image;
    WizardOutputPath output;

    // Loads every file; the input list is taken for `runMode`.
    void loadAll(const std::string& optionsDir, int32_t runMode);
    // Saves the pages of `runMode` (mode, input list, its options page, output path); false when
    // any file could not be written.
    bool saveAll(const std::string& optionsDir, int32_t runMode);
};

}  // namespace gs
