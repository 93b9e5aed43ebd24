/*
 * Runs the make verb, which builds one icon from one picture. It first collects the formats (from
 * --formats, else the checked formats of the option file, else all sixteen), the resampling mode
 * and an optional frame. An SVG picture is then rendered afresh for each format by
 * makeIconFromRenderer. Any other picture is loaded by LoadPicture, cut to the frame by
 * framePicture (centred unless --stretch is given) and scaled into each format by
 * makeIconFromPiece. Both paths end in writeIcon. Bad arguments and a frame outside the picture
 * return 2, and failures to read or write return 1.
 */
#include <algorithm>
#include <charconv>

#include "base/options_dir.h"
#include "base/user_text.h"
#include "cli/verbs.h"
#include "icon/icon_maker.h"
#include "icon/make_formats.h"
#include "image/picture_loader.h"
#include "image/svg_picture.h"

namespace gs::cli {

namespace {

constexpr const char* kUsage =
    GS_TEXT("gs",
            "Usage: glyphsmith make PICTURE -o ICON [--formats LIST] [--resample nearest|smooth]\n"
            "                       [--frame X,Y,W,H] [--opaque] [--stretch]\n"
            "  --formats LIST     SIZE-DEPTH names such as 16-4,32-8,48-32 (sizes 16, 24, 32, 48 at 4, 8\n"
            "                     and 32 bits; 64, 72, 96, 128 and 256 at 32 bits) or all (the sixteen\n"
            "                     up to 128); default: the formats checked in IconOption.data, or the\n"
            "                     sixteen. 256 x 256 is stored PNG-compressed.\n"
            "  --resample MODE    smooth (default): scale by area averaging, bilinear when enlarging;\n"
            "                     nearest: drop or repeat pixels as the Make! panel does\n"
            "  --frame X,Y,W,H    the part of the picture to use (default: all of it)\n"
            "  --opaque           ignore the picture's transparency\n"
            "  --stretch          stretch a picture that is not square instead of centring it\n"
            "An SVG picture is drawn afresh at each size (the frame in the pixels of its own size).\n");

// Prints the message followed by the full usage text, and returns the exit status 2.
int usageError(std::ostream& err, const std::string& message) {
    err << "glyphsmith make: " << message << "\n" << userText(kUsage);
    return 2;
}

// Accepts exactly four non-negative integers joined by single commas, with nothing before, between
// or after them, and a width and height above 0. "0,0,64,48" gives {0,0,64,48}. "0,0,64" fails for
// want of a comma, and "1, 2,3,4" or "+1,2,3,4" fail because from_chars takes neither spaces nor a
// plus sign.
std::optional<FrameRect> parseFrame(const std::string& text) {
    int values[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc() || values[i] < 0) return std::nullopt;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    if (p != end || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return FrameRect{values[0], values[1], values[2], values[3]};
}

// The formats of the option file: those checked, or all sixteen when the file is missing or
// checks none (a command that makes an empty icon would be of no use).
std::vector<MakeFormat> formatsFromOptionFile(const std::string& optionsDir, std::ostream& err) {
    auto flags = readIconOptionFile(optionFilePath(optionsDir, kIconOptionFile));
    if (flags && flags->anyFormat()) return checkedFormats(*flags);
    // The warning is given only when the option file was read but checks no format; a missing file
    // falls back to all sixteen without a word.
    if (flags)
        err << "glyphsmith make: "
            << fillText(translate("gs", "%1 checks no format; making all sixteen"), {kIconOptionFile}) << "\n";
    return {makeFormatOrder().begin(), makeFormatOrder().end()};
}

// A null icon means building it failed. Otherwise the icon takes the output path as its file name
// before it is written.
int writeIcon(IconResourcePtr icon, const std::string& input, const std::string& output, std::ostream& err) {
    if (!icon) {
        err << input << ": " << translate("gs", "dibtoiconimage failed") << "\n";
        return 1;
    }
    icon->fileName = output;
    if (!WriteIconToICOFile(*icon, output)) {
        err << output << ": " << translate("gs", "WriteIconToICOFile failed") << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

OptionSpec makeOptions() { return {{"--opaque", "--stretch"}, {"-o", "--formats", "--resample", "--frame"}}; }

int runMake(const Arguments& args, std::ostream&, std::ostream& err) {
    if (args.operands.size() != 1)
        return usageError(
            err, args.operands.empty() ? translate("gs", "no picture given") : translate("gs", "give one picture"));
    const std::string& input = args.operands[0];
    const auto output = args.value("-o");
    if (!output || output->empty()) return usageError(err, translate("gs", "no icon file given (-o ICON)"));

    std::vector<MakeFormat> formats;
    // An explicit --formats list replaces the option file entirely, and a list that does not parse
    // is a usage error.
    if (auto list = args.value("--formats")) {
        std::string error;
        auto parsed = parseFormatList(*list, &error);
        if (!parsed) return usageError(err, error);
        formats = std::move(*parsed);
    } else {
        formats = formatsFromOptionFile(optionsDirOf(args), err);
    }

    // Smooth is the default; any value other than nearest or smooth is refused.
    Resample resample = Resample::Smooth;
    if (auto mode = args.value("--resample")) {
        if (*mode == "nearest")
            resample = Resample::Nearest;
        else if (*mode != "smooth")
            return usageError(err, fillText(translate("gs", "--resample takes nearest or smooth, not %1"), {*mode}));
    }

    FrameRect frame;
    const auto frameText = args.value("--frame");
    if (frameText) {
        auto parsed = parseFrame(*frameText);
        if (!parsed)
            return usageError(
                err, fillText(translate("gs", "--frame takes X,Y,W,H with W and H above 0, not %1"), {*frameText}));
        frame = *parsed;
    }

    if (isSvgExtension(lowercaseExtension(input))) {
        // Every size is drawn from the vector over the frame, none scaled from another.
        std::string error;
        auto svg = SvgPicture::open(input, &error);
        if (!svg) {
            err << input << ": " << error << "\n";
            return 1;
        }
        // The sums are made in 64 bits, so a very large X or Y cannot overflow int. For example,
        // the frame 10,10,60,60 on a 64x64 SVG reaches 70 > 64 and is refused. The check runs only
        // when --frame was given.
        if (frameText && (int64_t(frame.x) + frame.width > svg->width() || int64_t(frame.y) + frame.height > svg->height()))
            return usageError(err, fillText(translate("gs", "the frame %1 does not lie inside the %2x%3 picture"),
                                            {*frameText, std::to_string(svg->width()), std::to_string(svg->height())}));
        const SvgArea area{double(frame.x), double(frame.y), double(frame.width), double(frame.height)};
        // squareUp is the opposite of --stretch. --opaque renders over white instead of keeping
        // transparency.
        const bool squareUp = !args.has("--stretch");
        std::optional<ColorRef> background;
        if (args.has("--opaque")) background = RGB(255, 255, 255);
        auto icon = makeIconFromRenderer(
            [&](int w, int h) { return svg->renderFrame(area, w, h, squareUp, background); }, formats);
        return writeIcon(std::move(icon), input, *output, err);
    }

    LoadOptions load;
    load.keepAlpha = !args.has("--opaque");
    if (!frameText) {
        // A picture that is larger than every icon may be decoded at a reduced scale (JPEG). A
        // frame is given in the picture's own pixels, so then the picture is decoded whole.
        int largest = 0;
        // The minimum decode size is the largest side of any format. For example, formats 16-4,
        // 48-32 and 256-32 give 256, so a reduced-scale decode never falls below 256 by 256.
        for (const auto& f : formats) largest = std::max({largest, f.width, f.height});
        load.minWidth = load.minHeight = largest;
    }
    auto picture = LoadPicture(input, lowercaseExtension(input), load);
    if (!picture || !picture->bitmap) {
        err << input << ": " << translate("gs", "File format error!") << "\n";
        return 1;
    }
    // The size is taken before the bitmap is moved into framePicture, so it is still at hand for
    // the error message.
    const int width = picture->bitmap->width(), height = picture->bitmap->height();
    auto piece = framePicture(std::move(picture->bitmap), frame, !args.has("--stretch"));
    if (!piece) {
        return usageError(err, fillText(translate("gs", "the frame %1 does not lie inside the %2x%3 picture"),
                                        {*frameText, std::to_string(width), std::to_string(height)}));
    }

    return writeIcon(makeIconFromPiece(*piece->colour, *piece->mask, formats, resample), input, *output, err);
}

}  // namespace gs::cli
