/*
 * Keeps the box and pen of a text writer, where every new box sends the pen back to its top-left
 * corner. Both centred calls go through LayoutText, which returns its argument unchanged. A null
 * surface gives a default box.
 */
#include "engine/surface_text_area.h"

#include "engine/surface.h"

namespace nv7 {

CSurfaceTextArea::CSurfaceTextArea(CSurfaceBase* surface) : surface_(surface) {
    FitToSurface();
}

void CSurfaceTextArea::FitToSurface() {
    SetRect(surface_ ? surface_->GetBounds() : SRect{});
}

void CSurfaceTextArea::SetRect(const SRect& box) {
    box_ = box;
    HomePen();
}

int CSurfaceTextArea::SetFontSize(SSize size) {
    cell_ = size;
    return 1;
}

const char* CSurfaceTextArea::LayoutText(const char* text) {
    return text;
}

const char* CSurfaceTextArea::DrawCentered(const char* text) {
    return LayoutText(text);
}

const char* CSurfaceTextArea::DrawCenteredLine(const char* text) {
    return LayoutText(text);
}

}  // namespace nv7
