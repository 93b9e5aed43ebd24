#pragma once
// The "Size & Color Depth" selectors, read each time an image command needs a format.
#include <optional>

#include "base/geometry.h"

namespace gs {

class SizeDepthSelector {
public:
    virtual ~SizeDepthSelector() = default;
    // The chosen width and height; none when nothing is chosen or "custom..." is, in which case
    // the edited image's own size is used.
    virtual std::optional<Size> GetSelectedSize() const = 0;
    // 1, 4, 8, 24 or 32.
    virtual int GetSelectedDepth() const = 0;
};

}  // namespace gs
