// glyphsmith crystal ICON -o OUT [options]: the crystal look on every 32-bit image of an icon.
#include <cctype>
#include <optional>
#include <string>

#include "base/user_text.h"
#include "cli/verbs.h"
#include "effects/crystal_effect.h"
#include "effects/crystal_options.h"
#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "icon/icon_resource.h"
#include "icon/png_block.h"

namespace gs::cli {

namespace {

// Written to err together with each argument error before runCrystal returns 2.
constexpr const char* kUsage =
    GS_TEXT("gs",
            "Usage: glyphsmith crystal ICON -o OUT [--shape ellipse|round] [--size 14..20] [--camber 1..10]\n"
            "                          [--background none|shadow|projection|inverted]\n"
            "                          [--light RRGGBB] [--dark RRGGBB] [--lamplight RRGGBB]\n");

// Accepts only plain decimal digits, at most six of them, so v stays below a million and cannot
// overflow an int. Signs, spaces and empty text are refused before the range check. For example,
// "016" with the range 14..20 gives 16.
std::optional<int> parseInt(const std::string& s, int lo, int hi) {
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

// RRGGBB (an optional leading '#') as a colour reference.
std::optional<ColorRef> parseColour(std::string s) {
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6) return std::nullopt;
    // Builds the six hex digits into one number, case-insensitively: "#1A2b3C" gives 0x1A2B3C,
    // which splits into red 0x1A, green 0x2B and blue 0x3C.
    uint32_t v = 0;
    for (char c : s) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                               : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + uint32_t(d);
    }
    return RGB(int(v >> 16) & 0xFF, int(v >> 8) & 0xFF, int(v) & 0xFF);
}

// The command line's choices over the saved options (or the effect's own initial values).
bool applyOptions(const Arguments& args, CrystalParams& p, std::string& error) {
    // The shape is set to ellipse whatever the saved options hold, so only --shape can change it;
    // the other fields keep their loaded values unless an option is given.
    p.shape = int32_t(CrystalShape::Ellipse);
    if (auto v = args.value("--shape")) {
        if (*v == "ellipse")
            p.shape = int32_t(CrystalShape::Ellipse);
        else if (*v == "round")
            p.shape = int32_t(CrystalShape::RectRound);
        else
            return error = translate("gs", "--shape must be ellipse or round"), false;
    }
    if (auto v = args.value("--size")) {
        auto n = parseInt(*v, 14, 20);
        if (!n) return error = translate("gs", "--size must be 14 to 20"), false;
        p.size = *n;
    }
    if (auto v = args.value("--camber")) {
        auto n = parseInt(*v, 1, 10);
        if (!n) return error = translate("gs", "--camber must be 1 to 10"), false;
        p.camber = *n;
    }
    if (auto v = args.value("--background")) {
        // The position of a name in this list is the value stored in p.background: none 0, shadow
        // 1, projection 2, inverted 3.
        const char* names[] = {"none", "shadow", "projection", "inverted"};
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (*v == names[i]) found = i;
        if (found < 0)
            return error = translate("gs", "--background must be none, shadow, projection or inverted"), false;
        p.background = found;
    }
    // Maps each colour option to the field it sets, so all three share one parse and one error
    // path.
    struct {
        const char* name;
        ColorRef* field;
    } colours[] = {{"--light", &p.lightColor}, {"--dark", &p.darkColor}, {"--lamplight", &p.lamplightColor}};
    for (auto& c : colours) {
        if (auto v = args.value(c.name)) {
            auto colour = parseColour(*v);
            if (!colour) return error = std::string(c.name) + " must be a colour as RRGGBB", false;
            *c.field = *colour;
        }
    }
    return true;
}

// The colour bitmap and mask of an image; a PNG image's mask follows its alpha.
bool imageBitmaps(const IconImage& image, BitmapPtr& colour, BitmapPtr& mask) {
    // A PNG image is decoded into a colour bitmap, and its mask bit is set wherever a pixel's
    // alpha (the top byte of the raw pixel) is 0. Any other image is converted by the two
    // IconImageTo functions, and a failure of either one fails the whole image.
    if (image.png) {
        colour = decodePngBlock(image.data);
        if (!colour) return false;
        mask = CreateMaskDIBSection(colour->width(), colour->height());
        if (!mask) return false;
        for (int y = 0; y < colour->height(); ++y)
            for (int x = 0; x < colour->width(); ++x)
                if ((colour->rawPixel(x, y) >> 24) == 0) SetMaskBit(*mask, x, y, true);
        return true;
    }
    colour = IconImageToColourBitmap(image);
    mask = IconImageToMaskBitmap(image);
    return colour && mask;
}

}  // namespace

// Every crystal option takes a value; there are no switches.
OptionSpec crystalOptions() {
    return {{}, {"-o", "--shape", "--size", "--camber", "--background", "--light", "--dark", "--lamplight"}};
}

int runCrystal(const Arguments& args, std::ostream&, std::ostream& err) {
    // Exactly one icon and an -o value are needed; anything else is a usage error with exit 2.
    if (args.operands.size() != 1 || !args.value("-o")) {
        err << "glyphsmith crystal: " << translate("gs", "give one icon and -o OUT") << "\n" << userText(kUsage);
        return 2;
    }
    // Parameters are layered: the effect's initial values first, then the options saved in the
    // options folder, then what the command line gives.
    CrystalParams params;  // the effect's own initial values
    LoadCrystalOptions(optionsDirOf(args), params);
    std::string error;
    if (!applyOptions(args, params, error)) {
        err << "glyphsmith crystal: " << error << "\n" << userText(kUsage);
        return 2;
    }
    const std::string& input = args.operands[0];
    const std::string output = *args.value("-o");
    auto icon = ReadIconFromICOFile(input, &error);
    if (!icon) {
        err << input << ": " << error << "\n";
        return 1;
    }
    bool allDone = true;
    // Images that are not 32-bit are reported and skipped without affecting the exit status; only
    // an image whose effect fails sets allDone to false.
    for (uint32_t i = 0; i < icon->imageCount(); ++i) {
        IconImage& image = icon->images[i];
        const std::string which = input + ": image " + std::to_string(i) + " (" + std::to_string(image.width) + "x" +
                                  std::to_string(image.height) + ", " + std::to_string(image.bitsPerPixel) + " bpp)";
        if (image.bitsPerPixel != 32) {
            err << fillText(translate("gs", "%1 is not 32-bit; left as it is"), {which}) << "\n";
            continue;
        }
        BitmapPtr colour, mask;
        // A fresh effect is made for each image, set to the same parameters.
        CCrystalEffect effect;
        effect.SetParams(params);
        // The effect's result is built in a copy, so an image that fails at any step stays in the
        // icon exactly as it was read.
        IconImage changed = image;
        if (!imageBitmaps(image, colour, mask) || !effect.Apply(colour.get(), mask.get()) ||
            !IconImageFromBitmaps(changed, *colour, *mask)) {
            err << which << ": " << userText(kEffectFailedMessage) << "\n";
            allDone = false;
            continue;
        }
        // The rebuilt image is stored as a non-PNG image that is no longer marked as read,
        // whatever the source image was.
        changed.png = false;
        changed.asRead = false;
        image = std::move(changed);
    }
    // The icon is written even when some images failed, since those keep their original content;
    // the exit status is still 1 in that case.
    if (!WriteIconToICOFile(*icon, output, &error)) {
        err << output << ": " << error << "\n";
        return 1;
    }
    return allDone ? 0 : 1;
}

}  // namespace gs::cli
