#pragma once
// Size arithmetic that refuses to overflow. Every size computed from file data goes through here.
#include <cstdint>
#include <limits>
#include <optional>

namespace gs {

inline std::optional<uint64_t> checkedMul(uint64_t a, uint64_t b) {
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) return std::nullopt;
    return a * b;
}

inline std::optional<uint64_t> checkedAdd(uint64_t a, uint64_t b) {
    if (b > std::numeric_limits<uint64_t>::max() - a) return std::nullopt;
    return a + b;
}

// The largest picture the program accepts: no side above 32768 pixels and at most 2^28 pixels.
constexpr int64_t kMaxPictureSide = 32768;
constexpr uint64_t kMaxPicturePixels = uint64_t(1) << 28;

inline bool pictureSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           uint64_t(width) * uint64_t(height) <= kMaxPicturePixels;
}

}  // namespace gs
