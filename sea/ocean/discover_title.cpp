/*
 * Plays the discovery card of a sea area as one blocking call that handles its own sprite screen,
 * sounds and view. RunDiscoverTitleView creates the view, whose Create paints the world map and
 * lays the area's card over it. During the modal run Update moves the card through SetRect, first
 * for the spin and then for the zoom, and the two Draw methods paint map and card. Both classes
 * hide their sprite before they drop the pictures it draws from.
 */
#include "sea/ocean/discover_title.h"

#include <algorithm>

#include "sea/ocean/ocean_screen.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/player_fleet_data.h"
#include "world/sea_area.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kAreaCount = 7;
constexpr int kFanfareEffect = 51;
constexpr std::uint32_t kViewLayer = 399;
constexpr std::uint32_t kCardLayer = 400;
constexpr int kZoomFrames = 20;
// Counted in zoom frames: the first four still use the card-sized picture, and from the fifth on
// Draw takes full_.
constexpr int kFullSizeAfter = 4;
constexpr SRect kScreen{0, 0, 640, 480};
constexpr int kWorldWidth = 40000;
constexpr int kWorldHeight = 20000;

// Multiplies in 64 bits before dividing, which keeps the precision: world x 10000 of 40000 on a
// width of 640 gives 160.
int Scaled(int value, int size, int whole) {
    return static_cast<int>(static_cast<std::int64_t>(value) * size / whole);
}

}  // namespace

void RunDiscoverTitleView(int area) {
    if (area < 0 || area >= kAreaCount) return;
    const SSpriteScreenState state{};
    GetDisplay().PushSpriteScreen(&state);
    CSoundManager& sound = SoundManager();
    sound.PauseMusic();
    sound.SuspendLoopingEffects();
    sound.PlayEffect(kFanfareEffect, 2, 1);
    {
        // The inner block ends the view's life before PopSpriteScreen removes its screen. A failed
        // Create skips the card and the item information, but sounds and screen are still restored
        // below.
        CDiscoverTitleView view;
        if (view.Create(area)) {
            view.RunModal(0);
            // The information opens before Detach, while the enlarged area map is still up.
            if (COceanScreens* screens = GetOceanScreens())
                screens->ShowItemInformation(area + HeroItemSetBase());
            view.Detach();
        }
    }
    sound.StopEffect(kFanfareEffect, 0);
    sound.ResumeMusic();
    sound.ResumeSuspendedEffects();
    GetDisplay().PopSpriteScreen();
}

// ---- the card ----

CDiscoverTitleMiniMap::~CDiscoverTitleMiniMap() {
    CDiscoverTitleMiniMap::Release();
}

int CDiscoverTitleMiniMap::Create(int area, const SRect& rect) {
    rect_ = rect;
    const SSize size{rect.right - rect.left, rect.bottom - rect.top};
    scaled_ = std::make_unique<CSurface>();
    scaledMirror_ = std::make_unique<CSurface>();
    full_ = std::make_unique<CSurface>();
    CSurface mirror;
    // The area number is also the pack entry, 0 to 6 lying before the world map's 7. The full-size
    // mirror is dropped on return, since the back is shown only during the spin.
    if (!scaled_->Create(size) || !scaledMirror_->Create(size) ||
        !full_->LoadLinkImage(kRouteMapPack, area, false) ||
        !mirror.LoadLinkImage(kRouteMapPack, area, true) ||
        !scaled_->CopySurface(full_.get(), nullptr, nullptr) ||
        !scaledMirror_->CopySurface(&mirror, nullptr, nullptr) || !ShowSprite(kCardLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CDiscoverTitleMiniMap::Release() {
    HideSprite();
    scaled_.reset();
    scaledMirror_.reset();
    full_.reset();
}

// Invalidates before and after the change, so that both the place left and the place taken are
// redrawn. Reversed edges are swapped to keep rect_ ordered for Draw, and back_ remembers the
// swap.
void CDiscoverTitleMiniMap::SetRect(const SRect& rect, bool flipMode) {
    Invalidate();
    rect_ = rect;
    flipMode_ = flipMode;
    back_ = false;
    if (flipMode && rect_.right < rect_.left) {
        back_ = true;
        std::swap(rect_.left, rect_.right);
    }
    if (!flipMode) ++zoomFrames_;
    Invalidate();
}

int CDiscoverTitleMiniMap::Draw(CRenderTarget& target) {
    SRect clip;
    if (flipMode_ && rect_.left == rect_.right) return 0;
    if (!target.GetUpdateRect(rect_, &clip)) return 0;
    CSurface* picture = back_ ? scaledMirror_.get() : scaled_.get();
    if (!flipMode_ && zoomFrames_ > kFullSizeAfter) picture = full_.get();
    if (picture == nullptr) return 0;
    SRect source;
    if (!MapRectBetweenRects(rect_, clip, picture->GetBounds(), &source)) return 0;
    return target.Blit(picture, &clip, &source, 0);
}

// ---- the view ----

CDiscoverTitleView::~CDiscoverTitleView() {
    CDiscoverTitleView::Detach();
}

int CDiscoverTitleView::Create(int area) {
    const SSeaArea* record = area >= 0 && area < kAreaCount ? GetSeaAreaRecord(area) : nullptr;
    if (record == nullptr || !CView::Create(0, nullptr)) return 0;
    rect_ = kScreen;
    surface_ = std::make_unique<CSurface>();
    CSurface world;
    if (!surface_->Create({kScreen.right, kScreen.bottom}) ||
        !world.LoadLinkImage(kRouteMapPack, kWorldMapEntry, false)) {
        Detach();
        return 0;
    }
    // The villages the player has not found yet are blacked out of the map.
    const int w = world.GetWidth();
    const int h = world.GetHeight();
    for (const SMapCover& c : UnknownVillageCovers()) {
        // Covers are in the picture's own pixels, since they are painted before the copy to the
        // screen-sized surface.
        const SRect cover{Scaled(c.at.x, w, kWorldWidth), Scaled(c.at.y, h, kWorldHeight),
                          Scaled(c.at.x + c.size.x, w, kWorldWidth),
                          Scaled(c.at.y + c.size.y, h, kWorldHeight)};
        world.FillRect(&cover, world.ColorToPixel(0));
    }
    surface_->CopySurface(&world, nullptr, nullptr);
    area_ = {Scaled(record->left, kScreen.right, kWorldWidth),
             Scaled(record->top, kScreen.bottom, kWorldHeight),
             Scaled(record->right, kScreen.right, kWorldWidth),
             Scaled(record->bottom, kScreen.bottom, kWorldHeight)};
    miniMap_ = std::make_unique<CDiscoverTitleMiniMap>();
    if (!miniMap_->Create(area, area_) || !ShowSprite(kViewLayer)) {
        Detach();
        return 0;
    }
    ActivateView();
    Invalidate();
    return 1;
}

// Also cleans up after a failed Create, and the destructor calls it again after an explicit
// Detach, so it has to stay repeatable.
int CDiscoverTitleView::Detach() {
    HideSprite();
    const int r = CView::Detach();
    surface_.reset();
    miniMap_.reset();
    return r;
}

int CDiscoverTitleView::Draw(CRenderTarget& target) {
    SRect clip;
    if (!surface_ || !target.GetUpdateRect(rect_, &clip)) return 0;
    return target.Blit(surface_.get(), &clip, &clip, 0);
}

void CDiscoverTitleView::Update() {
    if (!miniMap_) return;
    const int middle = (area_.left + area_.right) / 2;
    const int half = (area_.right - area_.left) / 2;
    if (speed_ >= 8) {
        const int width = half * angle_.Cos() / 256;
        miniMap_->SetRect({middle - width, area_.top, middle + width, area_.bottom}, true);
        const int before = angle_.value;
        angle_.value = static_cast<std::uint8_t>(angle_.value + speed_);
        // The speed halves as a turn completes: from angle 0 the turns take 4, 8, 16 and 32
        // frames, and speed 4 then lets the zoom begin. The test is for equality, so the angle
        // must stay a multiple of the speed.
        if (before == 256 - speed_) speed_ /= 2;
        return;
    }
    if (zoom_ <= kZoomFrames) {
        // Blends from the area's place to the whole screen. With area_.right at 160, frame 1 gives
        // (640 + 19 * 160) / 20 = 184 and frame 20 gives 640.
        const int n = zoom_;
        const int rest = kZoomFrames - n;
        miniMap_->SetRect({rest * area_.left / kZoomFrames, rest * area_.top / kZoomFrames,
                           (n * kScreen.right + rest * area_.right) / kZoomFrames,
                           (n * kScreen.bottom + rest * area_.bottom) / kZoomFrames},
                          false);
        ++zoom_;
        return;
    }
    EndModal(1);
}

}  // namespace nv7
