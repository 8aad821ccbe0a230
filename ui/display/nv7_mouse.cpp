#include "ui/display/nv7_mouse.h"

#include "core/bitmap.h"

namespace nv7 {
namespace {

constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);

}  // namespace

CNv7Mouse::CNv7Mouse() : saveUnder_(std::make_unique<CSurface>()) {}

CNv7Mouse::~CNv7Mouse() {
    CNv7Mouse::Release();
}

int CNv7Mouse::CreateCursor() {
    if (!Create({kSize, kSize})) return 0;
    if (!surface_->IsLost()) DrawPicture();
    if (!saveUnder_->Create({kSize, kSize})) return 0;
    saveUnder_->FillRect(nullptr, ColorToPixel(0));
    drawn = 0;
    return 1;
}

int CNv7Mouse::DrawPicture() {
    FillRect(nullptr, ColorToPixel(kMagenta));
    // The key is the background as this surface stores it, read back before the arrow covers
    // the top-left pixel (the program's arrow starts there).
    const std::uint32_t key = MatchColor({0, 0}, -1);
    CCursor cursor;
    if (cursor.Load(CCursor::kProgramCursor)) DrawCursor(&cursor, 0);
    return SetColorKey(key);
}

int CNv7Mouse::Restore() {
    if (!surface_) return 1;
    if (!surface_->Restore()) return 0;
    return DrawPicture();
}

void CNv7Mouse::Release() {
    if (saveUnder_) saveUnder_->Release();
    drawn = 0;
    CSurface::Release();
}

}  // namespace nv7
