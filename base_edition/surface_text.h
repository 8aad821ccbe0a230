#pragma once
// Writing a line of text in white onto a picture of the base edition's windows.

#include "core/rect.h"
#include "ui/display/pixel_information.h"
#include "ui/display/surface.h"
#include "ui/text/surface_text_area.h"

namespace nv7::base {

// Writes the formatted text in white at the pen of the surface.
template <class... Args>
void WriteWhite(CSurface& surface, SPoint pen, const char* format, const Args&... args) {
    CSurfaceTextArea text(&surface);
    text.BeginDraw();
    text.SetTextColor(MakeColorRef(255, 255, 255));
    text.SetPen(pen);
    text.Format(format, args...);
    text.EndDraw();
}

}  // namespace nv7::base
