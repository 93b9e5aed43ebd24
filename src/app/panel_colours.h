#pragma once
// Colours of the core as Qt colours. The panel colour stays where it is the ground that thumbnails
// and previews are composed on.
#include <QColor>

#include "base/color.h"
#include "document/panel_pictures.h"

namespace gs::app {

inline QColor qColour(ColorRef c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

}  // namespace gs::app
