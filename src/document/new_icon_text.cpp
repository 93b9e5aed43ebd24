#include "document/new_icon_text.h"

namespace gs {

// Text drawing arrives with the graphics layer's DrawText; until then a new icon stays blank.
bool NewIconTextAvailable() { return false; }

void DrawNewIconText(Bitmap&, Bitmap&) {}

}  // namespace gs
