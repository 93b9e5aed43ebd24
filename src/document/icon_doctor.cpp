#include "document/icon_doctor.h"

#include <algorithm>
#include <cmath>

#include "base/file_io.h"
#include "base/user_text.h"

namespace gs {

std::optional<IconDoctorReport> examineIconFile(const std::string& path, std::string* error) {
    std::string reason;
    auto bytes = readWholeFile(path, kMaxFileBytes, &reason);
    if (!bytes) {
        if (error) *error = fillText(translate("gs", "cannot read %1: %2"), {path, reason});
        return std::nullopt;
    }
    IconDoctorReport report;
    report.path = path;
    report.icon = scanIcoData(std::move(*bytes));
    report.check = checkIcon(report.icon);
    report.shell = shellTable(shellCandidates(report.icon));
    return report;
}

std::optional<std::vector<std::string>> repairIconFile(const IconDoctorReport& report, const std::string& target,
                                                       std::string* error) {
    auto repaired = repairIcon(report.icon, {}, error);
    if (!repaired) return std::nullopt;
    if (!writeFileAtomic(target, repaired->bytes, error)) return std::nullopt;
    return std::move(repaired->changes);
}

std::string repairedFileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot)
                                                                                                      : path;
    return stem + "-repaired.ico";
}

namespace {

struct Rgba {
    double b = 0, g = 0, r = 0, a = 0;  // colour premultiplied by alpha, all 0..1
};

Rgba premultiplied(uint32_t v) {
    const double a = double(v >> 24) / 255.0;
    return {a * double(v & 255) / 255.0, a * double((v >> 8) & 255) / 255.0, a * double((v >> 16) & 255) / 255.0, a};
}

// The image at size × size: each target pixel averages the source area it covers when shrinking,
// and interpolates between the four nearest source pixels when enlarging.
std::vector<Rgba> scaled(const ShownImage& image, uint32_t width, uint32_t height) {
    std::vector<Rgba> out(size_t(width) * height);
    const double fx = double(image.width) / width, fy = double(image.height) / height;
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, int(image.width) - 1);
        y = std::clamp(y, 0, int(image.height) - 1);
        return premultiplied(image.pixels[size_t(y) * image.width + size_t(x)]);
    };
    for (uint32_t ty = 0; ty < height; ++ty)
        for (uint32_t tx = 0; tx < width; ++tx) {
            Rgba sum;
            if (fx >= 1 && fy >= 1) {
                const int x0 = int(tx * fx), x1 = std::max(x0 + 1, int((tx + 1) * fx));
                const int y0 = int(ty * fy), y1 = std::max(y0 + 1, int((ty + 1) * fy));
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        const Rgba p = at(x, y);
                        sum.b += p.b, sum.g += p.g, sum.r += p.r, sum.a += p.a;
                    }
                const double n = double((x1 - x0) * (y1 - y0));
                sum = {sum.b / n, sum.g / n, sum.r / n, sum.a / n};
            } else {
                const double sx = (tx + 0.5) * fx - 0.5, sy = (ty + 0.5) * fy - 0.5;
                const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
                const double wx = sx - x0, wy = sy - y0;
                const Rgba p[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
                const double w[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
                for (int k = 0; k < 4; ++k) {
                    sum.b += p[k].b * w[k], sum.g += p[k].g * w[k], sum.r += p[k].r * w[k], sum.a += p[k].a * w[k];
                }
            }
            out[size_t(ty) * width + tx] = sum;
        }
    return out;
}

uint32_t channel(double premultipliedValue, double alpha, uint32_t background) {
    return uint32_t(std::lround(std::clamp(premultipliedValue * 255.0 + (1 - alpha) * background, 0.0, 255.0)));
}

}  // namespace

BitmapPtr shellPreviewPicture(const IconDoctorReport& report, const ShellPick& pick, ColorRef background) {
    if (pick.image == 0 || pick.image > report.icon.images.size()) return nullptr;
    auto shown = decodeScannedImage(report.icon, report.icon.images[pick.image - 1]);
    if (!shown) return nullptr;
    // The place's square; an image that is not square keeps its shape inside it.
    const uint32_t side = pick.requested;
    const double scale = double(side) / std::max(shown->width, shown->height);
    const uint32_t w = std::max(1u, uint32_t(std::lround(shown->width * scale)));
    const uint32_t h = std::max(1u, uint32_t(std::lround(shown->height * scale)));
    const std::vector<Rgba> pixels = scaled(*shown, w, h);
    auto picture = Bitmap::create(int(side), int(side), 24);
    if (!picture) return nullptr;
    const uint32_t bgR = background & 255, bgG = (background >> 8) & 255, bgB = (background >> 16) & 255;
    const uint32_t ox = (side - w) / 2, oy = (side - h) / 2;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            Rgba p;
            if (x >= ox && x < ox + w && y >= oy && y < oy + h) p = pixels[size_t(y - oy) * w + (x - ox)];
            const uint32_t v = channel(p.b, p.a, bgB) | (channel(p.g, p.a, bgG) << 8) | (channel(p.r, p.a, bgR) << 16);
            picture->setRawPixel(int(x), int(y), v);
        }
    return picture;
}

}  // namespace gs
