/*
 * Writes Big5 text straight into the 16-bit pixels of a locked surface, cell by cell. A surface
 * hands out a context, the setters exchange its font, colours and background mode, and TextOut
 * reads them on each call. TextOut then tells the one shared watch, if set, which rectangle the
 * non-blank characters took. The context holds only a reference, so the surface must outlive it.
 */
#include "ui/display/device_context.h"

#include <algorithm>
#include <utility>

#include "core/big5.h"
#include "platform/text_face.h"
#include "ui/display/surface.h"
#include "ui/display/text_out_watch.h"
#include "ui/text/font.h"

namespace nv7 {
namespace {

TextOutWatch& Watch() {
    static TextOutWatch watch;
    return watch;
}

bool IsBlank(std::uint16_t code) {
    constexpr std::uint16_t kWideSpace = 0xA140;
    return code == ' ' || code == kWideSpace;
}

}  // namespace

// Hands back the watch it replaces, so a caller can restore the earlier one; an empty watch turns
// the reports off.
TextOutWatch SetTextOutWatch(TextOutWatch watch) {
    return std::exchange(Watch(), std::move(watch));
}

std::unique_ptr<CDeviceContext> CSurfaceBase::GetDC() {
    if (!surface_ || surface_->IsLost()) return nullptr;
    return std::make_unique<CDeviceContext>(*this);
}

// The context is destroyed even when the answer is 0, because the parameter owns it.
int CSurfaceBase::ReleaseDC(std::unique_ptr<CDeviceContext> dc) {
    return dc && &dc->GetSurface() == this ? 1 : 0;
}

const CFont* CDeviceContext::SelectFont(const CFont* font) {
    return std::exchange(font_, font);
}

ColorRef CDeviceContext::SetTextColor(ColorRef color) {
    return std::exchange(textColor_, color);
}

ColorRef CDeviceContext::SetBkColor(ColorRef color) {
    return std::exchange(bkColor_, color);
}

BackgroundMode CDeviceContext::SetBkMode(BackgroundMode mode) {
    return std::exchange(bkMode_, mode);
}

int CDeviceContext::TextOut(SPoint at, std::string_view text) {
    platform::LockedPixels view;
    if (!surface_.Lock(view)) return 0;
    platform::TextFace* face = font_ && font_->IsCreated() ? font_->GetFace() : nullptr;
    if (!face) face = ProgramFont().GetFace();
    if (!face) return 0;
    const auto ink = static_cast<std::uint16_t>(surface_.ColorToPixel(textColor_));
    const auto paper = static_cast<std::uint16_t>(surface_.ColorToPixel(bkColor_));
    const SRect bounds{0, 0, view.width, view.height};
    const int cellWidth = face->CellWidth();
    const int cellHeight = face->CellHeight();

    SPoint pen = at;
    SRect written{};
    for (std::size_t i = 0; i < text.size() && text[i] != '\0';) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const bool wide = IsDBCSLeadByte(lead);
        // A lead byte without its second byte ends the text.
        if (wide && (i + 1 >= text.size() || text[i + 1] == '\0')) break;
        // A two-byte code has its lead byte on top: 0xA4 then 0x40 gives 0xA440.
        const auto code = static_cast<std::uint16_t>(
            wide ? (lead << 8) | static_cast<unsigned char>(text[i + 1]) : lead);
        const int width = wide ? 2 * cellWidth : cellWidth;
        const SRect cell{pen.x, pen.y, pen.x + width, pen.y + cellHeight};
        // A blank never stretches the rectangle itself, though one between two characters falls
        // inside the union. The cell goes in uncut, so the rectangle can reach past the surface.
        if (!IsBlank(code)) written = IsRectNotEmpty(written) ? UnionRects(written, cell) : cell;
        SRect visible;
        if (IntersectRects(cell, bounds, &visible)) {
            if (bkMode_ == BackgroundMode::Opaque) {
                for (int y = visible.top; y < visible.bottom; ++y)
                    std::fill(view.Row(y) + visible.left, view.Row(y) + visible.right, paper);
            }
            if (const platform::Glyph* glyph = face->GetGlyph(code)) {
                for (int y = visible.top; y < visible.bottom; ++y) {
                    std::uint16_t* row = view.Row(y);
                    // Glyph coordinates count from the pen, not from the cut cell: with the pen at
                    // x -3, surface column 0 reads glyph column 3.
                    for (int x = visible.left; x < visible.right; ++x)
                        if (glyph->IsSet(x - pen.x, y - pen.y)) row[x] = ink;
                }
            }
        }
        pen.x += width;
        i += wide ? 2 : 1;
    }
    if (Watch() && IsRectNotEmpty(written)) Watch()(surface_, written, text);
    return 1;
}

}  // namespace nv7
