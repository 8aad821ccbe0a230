/*
 * Keeps the sky picture that fits the weather, blends it into the next one and draws it with its
 * lower edge on the horizon. Update chooses the picture, advances a running dissolve and moves the
 * bottom of the sprite; Scroll, called as the fleet moves, shifts the column at which Draw starts
 * reading. The dissolve writes into the shown surface itself, so Draw needs only that one picture
 * at any moment.
 */
#include "sea/view/sky_sprite.h"

#include <algorithm>

#include "edition/edition.h"
#include "sea/view/sea_projection.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/save/system_data.h"
#include "world/sea_event/sea_event.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kSkyPack = "Sky.nv7";

}  // namespace

int SkyHazeMode(int picture) {
    switch (picture) {
        case 2:
        case 3:
        case 9:
        case 10:
        case kAuroraSky:
            return 1;
        case 7:
        case 8:
            return 2;
        default:
            return 0;
    }
}

// The sea event is read once here; later changes reach the sprite through SetAuroraMode.
CSkySprite::CSkySprite()
    : aurora_(GetFleetTable().GetPlayerFleetData().GetSeaEvent() == kSeaEventAurora) {}

CSkySprite::~CSkySprite() {
    CSkySprite::Release();
}

// No picture is loaded yet. The first Update does that, because the starting number stands for
// none, and Draw returns 0 until then.
int CSkySprite::Create(const SRect& rect) {
    rect_ = rect;
    // The sky lies behind the 3-D sea.
    if constexpr (edition::kIsBase) SetFront(false);
    if (!ShowSprite(kSkyLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CSkySprite::Release() {
    HideSprite();
    shown_.reset();
    incoming_.reset();
}

// The number selects both the entry and its palette. The result is never null, so a failed load
// still counts as a shown picture.
std::unique_ptr<CSurface> CSkySprite::LoadPicture(int number) const {
    auto picture = std::make_unique<CSurface>();
    // A picture that cannot be loaded stays empty; the sky then draws nothing.
    picture->LoadIndexedImage(kSkyPack, number, number, false);
    return picture;
}

void CSkySprite::Update(C3DMapData& projection) {
    const int wanted = aurora_ ? kAuroraSky : GetWorld().GetWeather();
    if (wanted != picture_) {
        const int previous = picture_;
        // Each new picture starts half a pixel in (64 of 128 parts), at column 0.
        scrollPosition_ = 64;
        scrollColumn_ = 0;
        picture_ = wanted;
        projection.SetHaze(SkyHazeMode(picture_));
        // Dropping both pictures sends the code below into its direct load, so the new sky appears
        // without a dissolve.
        if (GetSystemData().GetDisplayMode() == 2 || previous == kAuroraSky || aurora_) {
            shown_.reset();
            incoming_.reset();
        }
        // A change during a dissolve restarts at step 0 with the new target; the shown surface
        // keeps the pixels already mixed into it.
        if (shown_) {
            dissolveStep_ = 0;
            incoming_ = LoadPicture(picture_);
        } else {
            shown_ = LoadPicture(picture_);
        }
    }
    if (incoming_) DissolveStep();
    if (picture_ == kAuroraSky && shown_) {
        // The aurora slides slowly left until the picture's right end meets the view's.
        const int travel = (rect_.left + shown_->GetWidth() - rect_.right) * kFineScale;
        // A step is an eighth of a pixel and is taken only if it fits whole, so the view never
        // reads past the picture's right end. A picture no wider than the view does not slide.
        if (travel >= scrollPosition_ + 16) scrollPosition_ += 16;
        scrollColumn_ = scrollPosition_ / kFineScale;
    }
    rect_.bottom = projection.GetHorizonY();
    Invalidate();
}

// Sixteen calls each copy one pixel of every 4 x 4 block, and the seventeenth makes the incoming
// surface the shown one. With a pattern point of (1, 2), columns 1, 5, 9... of rows 2, 6, 10...
// are copied.
void CSkySprite::DissolveStep() {
    if (dissolveStep_ >= 0 && dissolveStep_ < 16) {
        platform::LockedPixels to, from;
        if (shown_ && shown_->Lock(to) && incoming_->Lock(from)) {
            // Each picture is read with its own pitch, and only where both have pixels.
            const SPoint at = kDissolvePattern[static_cast<std::size_t>(dissolveStep_)];
            const int width = std::min(to.width, from.width);
            const int height = std::min(to.height, from.height);
            for (int y = at.y; y < height; y += 4)
                for (int x = at.x; x < width; x += 4)
                    to.Row(y)[x] = from.Row(y)[x];
            ++dissolveStep_;
            return;
        }
    }
    // The last step done, or a picture that cannot be read: the new picture shows.
    shown_ = std::move(incoming_);
}

// An amount of -4096, which is 32 map units east, adds 128 and so moves one column. The aurora
// ignores the fleet because Update slides it.
void CSkySprite::Scroll(int amount) {
    if (picture_ == kAuroraSky) return;
    scrollPosition_ += amount / -32;
    if (shown_ && shown_->GetWidth() > 0) {
        const int span = shown_->GetWidth() * kFineScale;
        scrollPosition_ %= span;
        // The remainder of a negative position is negative in C++, so one span is added to keep
        // the column inside the picture.
        if (scrollPosition_ < 0) scrollPosition_ += span;
    }
    scrollColumn_ = scrollPosition_ / kFineScale;
}

int CSkySprite::Draw(CRenderTarget& target) {
    SRect clip;
    if (!shown_ || !target.GetUpdateRect(rect_, &clip)) return 0;
    const int width = shown_->GetWidth();
    // Aligns the picture's last row with rect_.bottom. With a height of 200, a sprite bottom of
    // 150 and a clip of rows 0..100, rows 50..150 are read.
    const int bottom = shown_->GetHeight() + clip.bottom - rect_.bottom;
    const int left = scrollColumn_ + clip.left - rect_.left;
    const SRect source{left, bottom - clip.Height(), left + clip.Width(), bottom};
    if (source.right <= width) return target.Blit(shown_.get(), &clip, &source, 0);
    // The picture repeats sideways.
    if (source.left < width) {
        // The screen column where the picture ends. For a width of 640, a source of 600..700 and a
        // clip starting at 0, it is 40: 600..640 goes to 0..40 and 0..60 to 40..100.
        const int split = clip.left + width - source.left;
        const SRect first{source.left, source.top, width, source.bottom};
        const SRect firstAt{clip.left, clip.top, split, clip.bottom};
        const SRect second{0, source.top, source.right - width, source.bottom};
        const SRect secondAt{split, clip.top, clip.right, clip.bottom};
        const int a = target.Blit(shown_.get(), &firstAt, &first, 0);
        const int b = target.Blit(shown_.get(), &secondAt, &second, 0);
        return a && b ? 1 : 0;
    }
    // The clip lies wholly in the repeat. Going back one width is enough as long as the picture is
    // at least as wide as the view.
    const SRect moved{source.left - width, source.top, source.right - width, source.bottom};
    return target.Blit(shown_.get(), &clip, &moved, 0);
}

}  // namespace nv7
