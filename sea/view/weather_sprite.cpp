/*
 * Moves and draws the clouds and the effect of the current sea event, and draws the translucent
 * search disc. LoadEffect prepares surfaces for the event, UpdateEffect advances clouds, offsets
 * and lightning once per frame, and Draw lays the effect over the clouds. Both read the event
 * afresh, so ReloadEffect has to follow each change of event to keep the surfaces in step with it.
 * The disc is separate: its corners are computed once, in the constructor, and only drawn
 * afterwards.
 */
#include "sea/view/weather_sprite.h"

#include <algorithm>

#include "core/random.h"
#include "edition/edition.h"
#include "sea/view/sea_projection.h"
#include "sea/view/sea_sprites.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kWeatherPack = "Weather.nv7";
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr int kTile = 32;
// Both sides are multiples of the tile, so the pattern has no broken tiles. Draw reads up to 31
// pixels further right and down, so the view may be at most 481 x 449.
constexpr SSize kTiledSize{512, 480};
constexpr int kBoltWidth = 144;
constexpr int kBoltHeight = 320;
constexpr int kThunderSound = 35;

int SeaEvent() {
    return GetFleetTable().GetPlayerFleetData().GetSeaEvent();
}

// During these events the clouds are neither moved nor drawn.
bool CloudsStill(int event) {
    return event == kSeaEventFog || event == kSeaEventCalm;
}

// Random(n) for a span that may be empty.
int RandomIn(int n) {
    return n > 0 ? Random(n) : 0;
}

// Never null; callers test IsCreated to learn whether the picture was loaded.
std::unique_ptr<CSurface> LoadWeatherPicture(int entry) {
    auto picture = std::make_unique<CSurface>();
    picture->LoadIndexedImage(kWeatherPack, entry, 0, false);
    return picture;
}

}  // namespace

// --- clouds --------------------------------------------------------------------------------

void CCloudData::Create(const SRect& rect, int k) {
    // The four clouds use entries 5 to 12: cloud 3 takes 11 and 12.
    light = LoadWeatherPicture(5 + 2 * k);
    dark = LoadWeatherPicture(6 + 2 * k);
    for (CSurface* picture : {light.get(), dark.get()})
        if (picture->IsCreated()) picture->SetColorKey(picture->MatchColor({0, 0}, -1));
    // This must follow the loading, since the size comes from the light picture. Without one the
    // size is 0 and the cloud may start anywhere in the rectangle.
    x = rect.left + RandomIn(rect.Width() - Width());
    y = rect.top + RandomIn(rect.Height() - Height());
}

void CCloudData::Release() {
    light.reset();
    dark.reset();
}

// A cloud comes back with a single row or column inside the rectangle, so it drifts in instead of
// popping up. With a rectangle 0..400 and a width of 100, x = -101 becomes 399 and x = 400 becomes
// -99. If it leaves on both axes at once, only the sideways return happens, because that already
// picks a new y inside.
void CCloudData::Move(const SRect& rect, SWorldPoint offset) {
    const int w = Width(), h = Height();
    x += offset.x;
    y += offset.y;
    if (x < rect.left - w) {
        x = rect.right - 1;
        y = rect.top + RandomIn(rect.Height() - h);
    } else if (x >= rect.right) {
        x = rect.left - w + 1;
        y = rect.top + RandomIn(rect.Height() - h);
    }
    if (y < rect.top - h) {
        y = rect.bottom - 1;
        x = rect.left + RandomIn(rect.Width() - w);
    } else if (y >= rect.bottom) {
        y = rect.top - h + 1;
        x = rect.left + RandomIn(rect.Width() - w);
    }
}

void CCloudData::Draw(CRenderTarget& target, const SRect& clip, bool darkVariant) {
    CSurface* picture = darkVariant ? dark.get() : light.get();
    if (!picture || !picture->IsCreated()) return;
    // Only the part inside the clip is drawn, and that part is mapped back to the matching piece
    // of the picture.
    const SRect at{x, y, x + picture->GetWidth(), y + picture->GetHeight()};
    SRect part, source;
    if (!RectOverlap(at, clip, &part) ||
        !MapRectBetweenRects(at, part, picture->GetBounds(), &source))
        return;
    target.Blit(picture, &part, &source, kBlitKeySource);
}

// --- the weather effect --------------------------------------------------------------------

CEffectSprite::~CEffectSprite() {
    CEffectSprite::Release();
}

int CEffectSprite::Create(const SRect& viewRect) {
    // The rectangle must be set first: the thunder canvas takes its size from it and the clouds
    // their places.
    rect_ = viewRect;
    LoadEffect();
    if constexpr (!edition::kIsBase) {
        for (int k = 0; k < 4; ++k)
            clouds_[static_cast<std::size_t>(k)].Create(rect_, k);
    }
    // In the base edition the weather lies over the 3-D sea.
    if constexpr (edition::kIsBase) SetFront(true);
    if (!ShowSprite(kWeatherLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CEffectSprite::Release() {
    HideSprite();
    UnloadEffect();
    for (CCloudData& cloud : clouds_)
        cloud.Release();
}

// Fills the surface with 16 x 15 copies of one tile. Null if the tile or the surface cannot be
// made, and Draw then shows no effect.
std::unique_ptr<CSurface> CEffectSprite::TiledSurface(int entry) const {
    auto tile = LoadWeatherPicture(entry);
    auto surface = std::make_unique<CSurface>();
    if (!tile->IsCreated() || !surface->Create(kTiledSize)) return nullptr;
    const SRect source{0, 0, kTile, kTile};
    for (int y = 0; y < kTiledSize.cy; y += kTile)
        for (int x = 0; x < kTiledSize.cx; x += kTile) {
            const SRect at{x, y, x + kTile, y + kTile};
            surface->CopySurface(tile.get(), &at, &source);
        }
    surface->SetColorKey(surface->ColorToPixel(kMagenta));
    return surface;
}

// Events 3 and 5 share a tile and differ only in how UpdateEffect moves it. An event not listed
// leaves effect_ as it was, so UnloadEffect has to run first, as in ReloadEffect.
void CEffectSprite::LoadEffect() {
    switch (SeaEvent()) {
        case 2:
            effect_ = TiledSurface(2);
            break;
        case 3:
        case 5:
            effect_ = TiledSurface(3);
            break;
        case 4:
            effect_ = TiledSurface(1);
            break;
        case kSeaEventThunder:
            // Frame 0 makes the first bolt strike on the next update instead of after a random
            // wait.
            lightningFrame_ = 0;
            lightning_ = LoadWeatherPicture(4);
            effect_ = std::make_unique<CSurface>();
            if (effect_->Create({rect_.Width(), rect_.Height()}))
                effect_->FillRect(nullptr, 0);
            else
                effect_.reset();
            break;
        case 7:
            effect_ = LoadWeatherPicture(0);
            if (effect_->IsCreated()) effect_->SetColorKey(effect_->ColorToPixel(kMagenta));
            break;
        default:
            break;
    }
}

void CEffectSprite::UnloadEffect() {
    effect_.reset();
    lightning_.reset();
    xOffset_ = yOffset_ = 0;
}

void CEffectSprite::ReloadEffect() {
    UnloadEffect();
    // Needed even if the new event has no effect, so that the old one is wiped from the screen.
    Invalidate();
    LoadEffect();
}

void CEffectSprite::UpdateEffect() {
    const int event = SeaEvent();
    if (!edition::kIsBase && !CloudsStill(event)) {
        SDirection direction;
        int strength = 0;
        GetWorld().GetWind(&direction, &strength);
        const SWorldPoint drift = MapVectorFromDirection(direction, strength);
        for (CCloudData& cloud : clouds_)
            cloud.Move(rect_, drift);
    }
    switch (event) {
        case 2:
        case 3:
            // The offsets say where Draw starts reading, so the picture moves the opposite way: a
            // growing x shifts it left and a shrinking y makes it fall.
            xOffset_ += 3 + Random(3);
            yOffset_ -= 3 + Random(3);
            break;
        case 4:
            xOffset_ += 1 - Random(3);
            yOffset_ -= 3 + Random(3);
            break;
        case 5:
            // Falls more slowly than event 4, and in some frames not at all, with the same slight
            // sway.
            xOffset_ += 1 - Random(3);
            yOffset_ -= Random(3);
            break;
        case kSeaEventThunder:
            // The frame is -1 while waiting, with a chance of one in 30 per update to begin.
            // Frames 0 to 2 each copy their strip of the bolt picture to the same place, replacing
            // the last one; at 3 the thunder sounds, after the flash, and the wait starts again.
            if (lightningFrame_ == -1) {
                if (Random(30) == 0) lightningFrame_ = 0;
            } else if (lightningFrame_ >= 0 && lightningFrame_ <= 2) {
                const SRect piece{kBoltWidth * lightningFrame_, 0,
                                  kBoltWidth * lightningFrame_ + kBoltWidth, kBoltHeight};
                const SRect at{168, 0, 168 + kBoltWidth, kBoltHeight};
                if (effect_ && lightning_) effect_->CopySurface(lightning_.get(), &at, &piece);
                ++lightningFrame_;
                Invalidate();
            } else {
                lightningFrame_ = -1;
                SoundManager().PlayEffect(kThunderSound, 2, 1);
                Invalidate();
            }
            break;
        default:
            break;
    }
    // The pattern repeats every 32 pixels, so the low five bits are enough and no jump shows. This
    // holds for negative offsets too: -3 becomes 29.
    xOffset_ &= 31;
    yOffset_ &= 31;
}

int CEffectSprite::Draw(CRenderTarget& target) {
    SRect clip;
    if (!target.GetUpdateRect(rect_, &clip)) return 0;
    const int event = SeaEvent();
    if (!edition::kIsBase && !CloudsStill(event)) {
        // These are the skies to which SkyHazeMode gives a haze, and 12.
        static constexpr int kDarkSkies[] = {2, 3, 7, 8, 9, 10, 12, 13};
        const int weather = GetWorld().GetWeather();
        const bool dark = std::find(std::begin(kDarkSkies), std::end(kDarkSkies), weather) !=
                          std::end(kDarkSkies);
        for (CCloudData& cloud : clouds_)
            cloud.Draw(target, clip, dark);
    }
    if (!effect_ || !effect_->IsCreated()) return 0;
    const bool thunder = event == kSeaEventThunder;
    // The canvas still holds the last bolt during the wait, so it must not be drawn then.
    if (thunder && lightningFrame_ == -1) return 0;
    const SRect source{clip.left - rect_.left + xOffset_, clip.top - rect_.top + yOffset_,
                       clip.right - rect_.left + xOffset_, clip.bottom - rect_.top + yOffset_};
    // The lightning canvas has no colour key and is copied whole, so for the length of a flash it
    // hides everything beneath it, clouds included.
    target.Blit(effect_.get(), &clip, &source, thunder ? 0 : kBlitKeySource);
    return 0;
}

// --- the search circle ---------------------------------------------------------------------

CSearchCircleSolidSprite::CSearchCircleSolidSprite(const C3DMapData& projection, int radius) {
    // The points are projected here only, so the disc fits the projection passed in; a changed
    // projection needs a new sprite.
    radius = std::clamp(radius, 0, kMaxRadius);
    for (int i = 0; i < kVertexCount; ++i) {
        // A full turn has 256 directions, so 64 corners lie 4 apart and the last, 252, still fits
        // the byte. Corner 16 has direction 64, a quarter turn.
        const SDirection a{static_cast<std::uint8_t>(4 * i)};
        SFloatPoint p{static_cast<float>(kFleetPictureX + radius * a.Sin() / 256),
                      static_cast<float>(kFleetPictureY - radius * a.Cos() / 256)};
        float depth = 1;
        // Replaces the map point in p by its screen position and gives the depth that becomes the
        // vertex's rhw.
        projection.MapToScreen(p, &depth, nullptr);
        platform::TLVertex& v = vertices_[static_cast<std::size_t>(i)];
        v.sx = p.x;
        v.sy = p.y;
        v.sz = 1.0f;
        v.rhw = depth;
        // White at about half opacity: the top byte is alpha, 127 of 255. It takes effect only
        // with the blending that DrawSolid turns on.
        v.diffuse = 0x7FFFFFFF;
        v.specular = 0;
    }
}

CSearchCircleSolidSprite::~CSearchCircleSolidSprite() {
    Hide();
}

int CSearchCircleSolidSprite::Show(const SRect& rect) {
    SetRect(rect);
    if (!ShowSprite(kSeaLayer)) {
        Hide();
        return 0;
    }
    return 1;
}

void CSearchCircleSolidSprite::Hide() {
    HideSprite();
}

// The rim needs no centre point: a fan from corner 0 covers the disc with 62 triangles. The
// viewport confines them to the area being redrawn, and viewport and blending are put back
// afterwards so that later drawing on the same device is not affected.
int CSearchCircleSolidSprite::DrawSolid(CRenderTarget& target) {
    SRect clip;
    platform::Device3D* device = target.GetDevice();
    if (!device || !target.GetUpdateRect(GetRect(), &clip)) return 0;
    device->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    target.SetViewport(&clip);
    const int drew =
        target.DrawPrimitive(platform::PrimitiveType::TriangleFan, platform::kVertexFormatTL,
                             vertices_.data(), kVertexCount, 0);
    target.SetViewport(nullptr);
    device->SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
    return drew;
}

}  // namespace nv7
