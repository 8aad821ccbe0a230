#include "ui/text/surface_text_area.h"

#include <utility>

#include "ui/display/surface.h"
#include "ui/text/text_clip_watch.h"

namespace nv7 {
namespace {

TextClipWatch& Watch() {
    static TextClipWatch watch;
    return watch;
}

}  // namespace

TextClipWatch SetTextClipWatch(TextClipWatch watch) {
    return std::exchange(Watch(), std::move(watch));
}

CSurfaceTextArea::CSurfaceTextArea(CSurfaceBase* surface) : surface_(surface) {
    FitToSurface();
}

CSurfaceTextArea::~CSurfaceTextArea() {
    // A caller that left a BeginDraw open still gives the context back.
    if (depth_ > 0) {
        depth_ = 1;
        EndDraw();
    }
}

void CSurfaceTextArea::FitToSurface() {
    SetRect(surface_ ? surface_->GetBounds() : SRect{});
}

void CSurfaceTextArea::BeginDraw() {
    if (depth_++ > 0 || !surface_) return;
    dc_ = surface_->GetDC();
    if (!dc_) return;
    savedFont_ = dc_->SelectFont(font_ ? font_.get() : &ProgramFont());
    savedColor_ = dc_->SetTextColor(color_);
    savedMode_ = dc_->SetBkMode(BackgroundMode::Transparent);
}

void CSurfaceTextArea::EndDraw() {
    if (depth_ <= 0 || --depth_ > 0 || !dc_) return;
    dc_->SelectFont(savedFont_);
    dc_->SetTextColor(savedColor_);
    dc_->SetBkMode(savedMode_);
    surface_->ReleaseDC(std::move(dc_));
}

void CSurfaceTextArea::DrawString(SPoint pen, std::string_view text) {
    if (!dc_) return;
    dc_->SetTextColor(color_ == 0 ? kShadowOfBlack : 0);
    dc_->TextOut({pen.x + 1, pen.y + 1}, text);
    dc_->SetTextColor(color_);
    dc_->TextOut(pen, text);
}

void CSurfaceTextArea::OnLineBroken(SPoint lineStart, SPoint pen, std::string_view rest) {
    if (!Watch() || !surface_) return;
    // The surface's own edge broke the line when the box reaches it; a line begun at the box's
    // near side is a paragraph the box wraps by design, one begun further in a text placed at
    // a point, whose rest the break carries away from it.
    const SRect& box = GetRect();
    const SRect bounds = surface_->GetBounds();
    const bool vertical = IsVertical() != 0;
    const bool surfaceEdge = vertical ? box.bottom >= bounds.bottom : box.right >= bounds.right;
    const bool placed = vertical ? lineStart.y > box.top : lineStart.x > box.left;
    if (surfaceEdge && placed) Watch()(*surface_, pen, rest);
}

SSize CSurfaceTextArea::GetCharSize() {
    return font_ ? font_->GetSize() : ProgramFont().GetSize();
}

void CSurfaceTextArea::SetTextColor(ColorRef color) {
    color_ = color;
    if (dc_) dc_->SetTextColor(color);
}

int CSurfaceTextArea::SetFontSize(SSize size) {
    if (GetCharSize() == size) return 1;
    font_ = std::make_unique<CFont>();
    return font_->Create(size);
}

}  // namespace nv7
