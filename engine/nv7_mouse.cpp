#include "engine/nv7_mouse.h"

#include <iterator>

namespace nv7 {
namespace {

// The arrow: 'X' outline, 'o' fill, anything else transparent. It starts one pixel in, so that
// the top-left pixel, which gives the key, stays background.
constexpr const char* kArrow[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",       "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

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
    const ColorRef outline = MakeColorRef(0, 0, 0), fill = MakeColorRef(255, 255, 255);
    for (int y = 0; y < static_cast<int>(std::size(kArrow)); ++y) {
        const char* row = kArrow[y];
        for (int x = 0; row[x]; ++x) {
            if (row[x] == 'X') SetPixel({x + 1, y + 1}, outline);
            if (row[x] == 'o') SetPixel({x + 1, y + 1}, fill);
        }
    }
    // The key is whatever the background became, read back from the picture.
    return SetColorKey(MatchColor({0, 0}, -1));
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
