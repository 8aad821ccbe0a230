/*
 * Loads, shows and draws the panel pictures around the sea view, in two ways. Flat sprites blit
 * just the part of a surface that the target asks to redraw, while the ship-state compass draws
 * textured quads turned about a point. Create stores the rectangle, reads the pictures and only
 * then shows the sprite; any failure runs Release, which hides it and frees what was read. Later
 * calls such as SetSpeed, Update and UpdateWind change the stored state and invalidate the sprite,
 * and drawing works from that state. The rotated drawing can be handed to another function through
 * one pointer shared by every caller.
 */
#include "sea/ocean/ocean_panel_sprites.h"

#include <algorithm>
#include <cstdlib>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/geometry.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world.h"
#include "world/world_data.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kFrameLayer = 1;
constexpr std::uint32_t kPanelLayer = 101;

// The frames and the speed bar are the panel's ground: in the base edition they lie under the
// 3-D shapes drawn on them (the wheel, the compass, the ship's state).
void UnderTheSeaInBase(CFlatSprite& sprite) {
    if constexpr (edition::kIsBase) sprite.SetFront(false);
}
constexpr int kSpeedBarPicture = 3;
constexpr int kSailingFramePicture = 7;
constexpr int kBattleFramePicture = 8;
constexpr int kShipStatePicture = 0;
// Left, top, right and bottom in texture pixels, so the hull is 48 wide and 80 high.
constexpr SRect kHullPicture{80, 48, 128, 128};
constexpr SRect kWindPicture{88, 0, 128, 40};

// The part of the screen rectangle relative to the sprite's origin.
SRect Shifted(const SRect& part, const SRect& origin) {
    // For example, a part starting at x 110 in a sprite starting at x 100 gives a source starting
    // at x 10.
    return {part.left - origin.left, part.top - origin.top, part.right - origin.left,
            part.bottom - origin.top};
}

// The part of the sprite's rectangle the target redraws, blitted from the picture.
int BlitUpdatedPart(CRenderTarget& target, CSurface* picture, const SRect& rect) {
    SRect clip;
    if (picture == nullptr || !target.GetUpdateRect(rect, &clip)) return 0;
    const SRect source = Shifted(clip, rect);
    return target.Blit(picture, &clip, &source, 0);
}

}  // namespace

// ---- rotated pictures ----

void MakeRotatedQuad(SPoint centre, std::uint8_t angle, const SRect& source, int textureSize,
                     platform::TLVertex (&out)[4]) {
    // The size is taken without its sign because a source may be mirrored, with left greater than
    // right. The sails' {64, 32, 0, 64} still gives a half width of 32. Halving whole numbers
    // drops the odd pixel of an odd size.
    const int halfWidth = std::abs(source.right - source.left) / 2;
    const int halfHeight = std::abs(source.bottom - source.top) / 2;
    SWorldPoint corners[4] = {{centre.x - halfWidth, centre.y - halfHeight},
                              {centre.x + halfWidth, centre.y - halfHeight},
                              {centre.x - halfWidth, centre.y + halfHeight},
                              {centre.x + halfWidth, centre.y + halfHeight}};
    if (angle != 0) {
        for (SWorldPoint& corner : corners)
            corner = RotatePointAround(corner, {centre.x, centre.y}, SDirection{angle});
    }
    // One size divides both u and v, so the texture is taken to be square. The floor of 1 keeps a
    // zero size from dividing by zero.
    const float size = static_cast<float>(std::max(textureSize, 1));
    // Left and right keep their order here, which is what mirrors a picture: with left 64 and
    // right 0 the quad's left corners sample the right edge. In a texture 256 wide, the hull's
    // left edge of 80 becomes 0.3125.
    const float u[4] = {source.left / size, source.right / size, source.left / size,
                        source.right / size};
    const float v[4] = {source.top / size, source.top / size, source.bottom / size,
                        source.bottom / size};
    // A quad turned past a quarter would show its back and be culled: the strip runs the other
    // way round.
    const bool reversed = corners[1].y < corners[0].y;
    for (int i = 0; i < 4; ++i) {
        // Position and texture coordinates are both taken from corner c, so each corner keeps its
        // own piece of the picture in either order.
        const int c = reversed ? 3 - i : i;
        platform::TLVertex& vertex = out[i];
        vertex = {};
        vertex.sx = static_cast<float>(corners[c].x);
        vertex.sy = static_cast<float>(corners[c].y);
        // The vertices are already in screen coordinates; an rhw of 1 means no perspective is
        // applied to the texture.
        vertex.sz = 1.0f;
        vertex.rhw = 1.0f;
        vertex.diffuse = 0xFFFFFFFF;
        vertex.specular = 0;
        vertex.tu = u[c];
        vertex.tv = v[c];
    }
}

namespace {
RotatedPictureDrawer g_rotatedPictureDrawer = nullptr;
}  // namespace

// Keep the answer and pass it back later to restore the earlier drawer; passing null returns to
// the quad drawing below.
RotatedPictureDrawer SetRotatedPictureDrawer(RotatedPictureDrawer drawer) {
    const RotatedPictureDrawer old = g_rotatedPictureDrawer;
    g_rotatedPictureDrawer = drawer;
    return old;
}

int DrawRotatedPicture(CRenderTarget& target, SPoint centre, std::uint8_t angle,
                       const SRect& source, int textureSize) {
    // A bound drawer replaces the whole drawing and its result is passed on as it is. In both
    // cases the caller must have set the texture on the target first.
    if (g_rotatedPictureDrawer != nullptr)
        return g_rotatedPictureDrawer(target, centre, angle, source, textureSize);
    platform::TLVertex quad[4];
    MakeRotatedQuad(centre, angle, source, textureSize, quad);
    return target.DrawPrimitive(platform::PrimitiveType::TriangleStrip, platform::kVertexFormatTL,
                                quad, 4, 0);
}

std::unique_ptr<CTexture> LoadPanelTexture(int entry) {
    auto texture = std::make_unique<CTexture>();
    if (!texture->LoadIndexedImage(kPanelPack, entry, 0)) return nullptr;
    texture->SetColorKey(texture->ColorToPixel(kPanelKeyColor));
    texture->Load();
    return texture;
}

std::unique_ptr<CSurface> LoadPanelPicture(int entry, int paletteEntry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadIndexedImage(kPanelPack, entry, paletteEntry, false)) return nullptr;
    return picture;
}

// ---- frames ----

CFrameSprite::~CFrameSprite() {
    CFrameSprite::Release();
}

int CFrameSprite::Create(const SRect& rect, int entry, int paletteEntry) {
    rect_ = rect;
    picture_ = LoadPanelPicture(entry, paletteEntry);
    UnderTheSeaInBase(*this);
    // ShowSprite is tried only once the picture is there, so a sprite without a picture is not
    // shown.
    if (!picture_ || !ShowSprite(kFrameLayer)) {
        Release();
        return 0;
    }
    return 1;
}

// Runs after a failed Create and again from the destructor, so it must stand being repeated. The
// sprite is hidden before the picture it draws is freed.
void CFrameSprite::Release() {
    HideSprite();
    picture_.reset();
}

int CFrameSprite::Draw(CRenderTarget& target) {
    return BlitUpdatedPart(target, picture_.get(), rect_);
}

// ---- speed bar ----

CSpeedBarSprite::~CSpeedBarSprite() {
    CSpeedBarSprite::Release();
}

int CSpeedBarSprite::Create(const SRect& rect) {
    rect_ = rect;
    picture_ = LoadPanelPicture(kSpeedBarPicture);
    UnderTheSeaInBase(*this);
    if (!picture_ || !ShowSprite(kPanelLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CSpeedBarSprite::Release() {
    HideSprite();
    picture_.reset();
}

void CSpeedBarSprite::SetSpeed(int speed) {
    // A speed of 407 gives 50 pixels, the remainder being dropped, and a negative speed gives an
    // empty bar. The width is not limited here, so GetBarWidth may exceed the rectangle; Draw does
    // the limiting.
    barWidth_ = std::max(speed, 0) / 8;
    Invalidate();
}

int CSpeedBarSprite::Draw(CRenderTarget& target) {
    SRect clip;
    if (!picture_ || !target.GetUpdateRect(rect_, &clip)) return 0;
    const int width = std::min({barWidth_, rect_.right - rect_.left, picture_->GetWidth()});
    const SRect bar{rect_.left, rect_.top, rect_.left + width, rect_.bottom};
    SRect part;
    // The part to redraw may lie wholly to the right of the bar: with a bar 50 wide, an update
    // starting 60 pixels in draws nothing.
    if (width <= 0 || !IntersectRects(clip, bar, &part)) return 0;
    const SRect source = Shifted(part, rect_);
    return target.Blit(picture_.get(), &part, &source, 0);
}

// ---- right frame ----

CRightFrameSprite::~CRightFrameSprite() {
    CRightFrameSprite::Release();
}

int CRightFrameSprite::Create(const SRect& rect) {
    rect_ = rect;
    sailing_ = LoadPanelPicture(kSailingFramePicture);
    battle_ = LoadPanelPicture(kBattleFramePicture);
    // Read at creation so that the first Draw already picks the right picture, without waiting for
    // a change in Update.
    battleDrawn_ = GetMobileShipTable().InBattle();
    UnderTheSeaInBase(*this);
    if (!sailing_ || !battle_ || !ShowSprite(kFrameLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CRightFrameSprite::Release() {
    HideSprite();
    sailing_.reset();
    battle_.reset();
}

void CRightFrameSprite::Update() {
    const bool battle = GetMobileShipTable().InBattle();
    if (battle == battleDrawn_) return;
    // Draw chooses the picture by this flag and does not ask for the battle state again, so it has
    // to change along with the invalidation.
    battleDrawn_ = battle;
    Invalidate();
}

int CRightFrameSprite::Draw(CRenderTarget& target) {
    return BlitUpdatedPart(target, battleDrawn_ ? battle_.get() : sailing_.get(), rect_);
}

// ---- ship-state compass ----

SRect SailPictureRect(std::uint8_t sailAngle) {
    // Angles wrap at 256, so this range lies around 0: 42 and 214 belong to it, 43 and 213 do not.
    // An angle of 100 falls to the next case, whose left and right are swapped to mirror the
    // picture.
    if (sailAngle < 43 || sailAngle > 213) return {0, 0, 64, 32};
    if (sailAngle <= 128) return {64, 32, 0, 64};
    return {0, 32, 64, 64};
}

CShipStateSprite::~CShipStateSprite() {
    CShipStateSprite::Release();
}

int CShipStateSprite::Create(const SRect& rect) {
    SetRect(rect);
    // The mark starts in the middle, in the same coordinates as the rectangle; DrawSolid uses it
    // unscaled as the centre of the wind picture.
    windMark_ = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    texture_ = LoadPanelTexture(kShipStatePicture);
    if (!texture_ || !ShowSprite(kPanelLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CShipStateSprite::Release() {
    HideSprite();
    texture_.reset();
}

void CShipStateSprite::UpdateWind() {
    SDirection direction;
    int strength = 0;
    GetWorld().GetWind(&direction, &strength);
    // In a calm the mark stands where the wind left it.
    if (GetFleetTable().GetPlayerFleetData().GetSeaEvent() == kSeaEventCalm) {
        strength = 0;
    } else {
        windDirection_ = direction.value;
    }
    // A strength of 0 also keeps DrawSolid from drawing the mark, though its place and direction
    // are kept for when the wind returns.
    windStrength_ = strength;
    if (strength > 0) {
        const SRect rect = GetRect();
        const SDirection w{windDirection_};
        windMark_.x += w.Sin() * strength / 128;
        // Subtracted because y grows downwards on the screen.
        windMark_.y -= w.Cos() * strength / 128;
        // At least 1, so that Random is not handed an empty range.
        const int width = std::max(rect.right - rect.left, 1);
        const int height = std::max(rect.bottom - rect.top, 1);
        // Sideways exits are tested first and also replace y, so a mark leaving through a corner
        // is handled once. In a rectangle from 500 to 600, an x of 498 comes back at 599 on a
        // random row.
        if (windMark_.x < rect.left || windMark_.x >= rect.right) {
            windMark_.x = windMark_.x < rect.left ? rect.right - 1 : rect.left;
            windMark_.y = rect.top + Random(height);
        } else if (windMark_.y < rect.top || windMark_.y >= rect.bottom) {
            windMark_.y = windMark_.y < rect.top ? rect.bottom - 1 : rect.top;
            windMark_.x = rect.left + Random(width);
        }
    }
    // Done on every call, even with no wind, because DrawSolid reads the heading and the sail
    // angle afresh and they may have changed.
    Invalidate();
}

int CShipStateSprite::DrawSolid(CRenderTarget& target) {
    const CFleet* hero = GetHeroFleet();
    const CMobileShip* unit = hero != nullptr ? hero->GetFleetShip(0).GetMobileShip() : nullptr;
    // With no flagship present nothing is drawn, and the texture has not been set yet.
    if (!texture_ || unit == nullptr || !unit->IsShipPresent()) return 0;
    if (!target.SetTexture(texture_.get(), 1)) return 0;
    const SRect rect = GetRect();
    const SPoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const int size = texture_->GetWidth();
    const std::uint8_t sails = GetFleetTable().GetPlayerFleetData().GetSailAngle();
    DrawRotatedPicture(target, centre, unit->heading, kHullPicture, size);
    // The cast wraps the sum into one turn: heading 200 with sails at 100 gives 300, drawn at 44.
    // The picture itself is chosen by the sail angle alone. Drawn after the hull, so the sails lie
    // over it.
    DrawRotatedPicture(target, centre, static_cast<std::uint8_t>(unit->heading + sails),
                       SailPictureRect(sails), size);
    if (windStrength_ > 0)
        DrawRotatedPicture(target, windMark_, windDirection_, kWindPicture, size);
    // Undoes the SetTexture above, so that later drawing on this target does not pick up the
    // compass texture.
    target.ClearTexture();
    return 1;
}

}  // namespace nv7
