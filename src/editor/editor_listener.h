#pragma once
// What the editing canvas tells the panels around it. Every call has an empty default so a shell
// implements only what it shows.
#include <cstdint>

#include "base/color.h"

namespace gs {

class EditorListener {
public:
    virtual ~EditorListener() = default;
    // Redraw the picture canvas and the edited image's preview (the canvas's Refresh).
    virtual void onViewRefresh() {}
    // The edited image's preview in the icon panel must be repainted (new image, grid toggled).
    virtual void onIconPanelInvalidate() {}
    // Show a tool box button pressed or released.
    virtual void onToolButton(uint32_t /*toolId*/, bool /*pressed*/) {}
    // Hide the colour bar's option lists (line width and style, brush, spray pattern) before a
    // new tool shows the ones it uses.
    virtual void onHideToolOptions() {}
    // A straw picked a colour: set the colour bar's foreground (and its number fields).
    virtual void onForeColourPicked(ColorRef /*colour*/) {}
    virtual void onForeColourAndOpacityPicked(ColorRef /*colour*/, uint8_t /*opacity*/) {}
};

}  // namespace gs
