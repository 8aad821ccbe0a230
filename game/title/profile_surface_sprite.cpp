/*
 * Lays out the profile's texts on two surfaces, the name's and this object's own, which Create
 * must make before anything can be drawn. DrawProfile is the full pass: it draws the name, the
 * force name and the birthday through their own methods, then writes the description itself. Those
 * methods can also be called singly, since they clear the area they write to before drawing.
 * Without a surface they return without drawing.
 */
#include "game/title/profile_surface_sprite.h"

#include <array>
#include <cstring>
#include <string>

#include "core/format.h"
#include "core/message_store.h"
#include "core/ring_string.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "world/game_seed.h"
#include "world/person/person.h"
#include "world/zodiac.h"

namespace nv7 {

namespace {

constexpr SSize kProfileSize{304, 144};
constexpr SSize kNameSize{304, 32};
constexpr std::uint32_t kProfileLayer = 1;
constexpr SRect kForceNameRect{32, 0, 304, 16};
constexpr SRect kBirthdayRect{32, 24, 304, 40};
constexpr SRect kDescriptionBox{0, 56, 304, 144};
constexpr int kFirstDescription = 111;

// Writes one text in the profile's cell; with a box it wraps there.
void Write(CSurface& surface, SPoint pen, const char* text, const SRect* box = nullptr,
           SPoint spacing = {}) {
    CSurfaceTextArea area(&surface);
    area.SetFontSize(CProfileSurfaceSprite::kCell);
    if (box != nullptr) area.SetRect(*box);
    area.SetSpacing(spacing);
    area.BeginDraw();
    area.SetPen(pen);
    area.LayoutText(text);
    area.EndDraw();
}

// A transparent surface shown over the rectangle; 0 when it cannot be made.
int MakeShown(CSurfaceSprite& sprite, SSize size, const SRect& rect) {
    // The surface is cleared before Show, so what appears is transparent until a text is written.
    if (!sprite.CSurface::Create(size)) return 0;
    ClearTransparent(sprite);
    sprite.Show(rect, kProfileLayer);
    return 1;
}

}  // namespace

CProfileSurfaceSprite::~CProfileSurfaceSprite() {
    CProfileSurfaceSprite::Release();
}

int CProfileSurfaceSprite::Create() {
    // The name's sprite comes first, and its failure ends the call before the main surface is
    // tried. If the main surface fails instead, the name's sprite stays until Release.
    name_ = std::make_unique<CSurfaceSprite>();
    if (!MakeShown(*name_, kNameSize, kNameRect)) {
        name_.reset();
        return 0;
    }
    return MakeShown(*this, kProfileSize, kProfileRect);
}

void CProfileSurfaceSprite::Release() {
    if (name_) {
        name_->Release();
        name_->Hide();
        name_.reset();
    }
    Hide();
    CSurface::Release();
}

void CProfileSurfaceSprite::ClearRect(const SRect* rect) {
    if (!IsCreated()) return;
    FillRect(rect, ColorToPixel(kTransparentColor));
    Invalidate();
}

void CProfileSurfaceSprite::DrawName(const SGameSeed& seed) {
    if (!name_ || !name_->IsCreated()) return;
    ClearTransparent(*name_);
    const std::string full =
        JoinNameParts(seed.firstName.data(), seed.middleName.data(), seed.lastName.data());
    // At 8 pixels a byte, 34 bytes take 272 pixels and end at 288 of the 304 available, counting
    // from pen position 16. A longer name puts first and middle name on the upper line and the
    // last name below; a shorter one uses the lower line alone.
    if (full.size() > kOneLineName) {
        const std::string front = JoinNameParts(seed.firstName.data(), seed.middleName.data(), {});
        Write(*name_, {16, 0}, front.c_str());
        Write(*name_, {16, 16}, seed.lastName.data());
    } else {
        Write(*name_, {16, 16}, full.c_str());
    }
    name_->Invalidate();
}

void CProfileSurfaceSprite::DrawForceName(const char* name) {
    if (!IsCreated()) return;
    ClearRect(&kForceNameRect);
    Write(*this, {kForceNameRect.left, kForceNameRect.top}, name);
}

void CProfileSurfaceSprite::DrawBirthday(int month, int day) {
    if (!IsCreated()) return;
    ClearRect(&kBirthdayRect);
    const int sign = GetZodiacSignOfDate(month, day);
    const SZodiacRecord* record = GetZodiacRecord(sign);
    std::array<char, 64> text{};
    // Two numbers from the ring: both stay valid while the text is formatted.
    const char* monthText = FullWidthNumber(month + 1);
    const char* dayText = FullWidthNumber(day + 1);
    // The copy gives the %s below a terminated string, and an empty one when the sign has no
    // record.
    const std::string signName(record != nullptr ? record->name : std::string_view{});
    FormatInto(text, "%s月%s日出生  %s", monthText, dayText, signName.c_str());
    Write(*this, {kBirthdayRect.left, kBirthdayRect.top}, text.data());
    if (const auto icon = CreateZodiacIcon(sign)) {
        // A wide character takes two cells; the sign stands one character after the text.
        const int left = static_cast<int>(std::strlen(text.data()) / 2) * 2 * kCell.cx + 48;
        const SRect square{left, kBirthdayRect.top, left + 16, kBirthdayRect.bottom};
        CopySurface(icon.get(), &square, nullptr);
    }
    Invalidate();
}

void CProfileSurfaceSprite::DrawProfile(const SGameSeed& seed) {
    DrawName(seed);
    DrawForceName(seed.forceName.data());
    DrawBirthday(seed.birthMonth, seed.birthDay);
    // The three calls above check their own surfaces; this check covers the description, which is
    // written directly.
    if (!IsCreated()) return;
    // The heroes' descriptions are consecutive messages: hero 3 reads message 114.
    Write(*this, {kDescriptionBox.left, kDescriptionBox.top},
          GetMessageText(kFirstDescription + seed.hero), &kDescriptionBox, {0, 4});
    Invalidate();
}

}  // namespace nv7
