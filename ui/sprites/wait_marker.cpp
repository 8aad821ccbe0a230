/*
 * Animates a marker beside a text or picture area while the program waits for the player's click.
 * WaitClickWithMarker places a local sprite, blocks in WaitForClick and hides the sprite
 * afterwards; Update steps the frame back and forth between 0 and 3.
 */
#include "ui/sprites/wait_marker.h"

#include "core/random.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/view.h"

namespace nv7 {

namespace {

constexpr SSize kMarkerSize{32, 32};
// The marker pauses up to this many frames less one at either end.
constexpr int kPauseRange = 7;

SPoint MarkerPosition(const SRect& rect, int position, SSize size) {
    const int centredX = rect.left + (rect.Width() - size.cx) / 2;
    switch (position) {
        case 0:
            return {centredX, rect.top};
        case 1:
            return {centredX, rect.top + (rect.Height() - size.cy) / 2};
        case 2:
            return {centredX, rect.bottom - size.cy};
        default:
            // The rectangle plays no part here; only the marker's height does.
            return {32, size.cy};
    }
}

}  // namespace

void CWaitAnimeSprite::Update() {
    // The delay drawn at an end applies to every step until the other end: 0 moves the marker on
    // each update, 3 on every fourth.
    if (++counter_ <= delay_) return;
    counter_ = 0;
    frame_ += direction_;
    if (frame_ <= 0) {
        direction_ = 1;
        delay_ = Random(kPauseRange);
    } else if (frame_ > 2) {
        direction_ = -1;
        delay_ = Random(kPauseRange);
    }
    SetFrame(frame_, kWaitMarkerFrames);
}

void WaitClickWithMarker(const SRect& rect, int position, const SSize* size) {
    const SSize marker = size != nullptr ? *size : kMarkerSize;
    const SPoint at = MarkerPosition(rect, position, marker);
    CWaitAnimeSprite sprite(ScreenEffect().GetWaitMarkerStrip());
    sprite.Show({at.x, at.y, at.x + marker.cx, at.y + marker.cy}, kWaitMarkerLayer);
    sprite.SetFrame(0, kWaitMarkerFrames);
    WaitForClick();
    sprite.Hide();
}

}  // namespace nv7
