#pragma once
// The click-wait marker: a small animated picture shown while a window waits for the player's
// click, swinging through its four frames back and forth and pausing a random time at each end.
// Its picture is the screen effects' strip of four 32 x 32 frames stacked top to bottom.

#include <cstdint>

#include "ui/sprites/flat_sprite.h"

namespace nv7 {

inline constexpr std::uint32_t kWaitMarkerLayer = 801;
inline constexpr int kWaitMarkerFrames = 4;

class CWaitAnimeSprite : public CSimpleFlatSprite {
public:
    using CSimpleFlatSprite::CSimpleFlatSprite;

    // One frame: after the delay the marker moves one frame on; at either end it turns and
    // draws a new delay of 0 to 6 frames.
    void Update() override;

    int GetFrame() const { return frame_; }

private:
    int counter_ = 0;
    int direction_ = 1;
    int frame_ = 0;
    int delay_ = 0;
};

// Shows the marker (size none: 32 x 32) against the rectangle and waits for a click, the
// confirm key or the cancel key. Position 0: centred at the top, 1: centred, 2: centred with its
// bottom on the bottom edge, any other: at (32, marker height). Without the marker picture the
// call still waits.
void WaitClickWithMarker(const SRect& rect, int position, const SSize* size = nullptr);

}  // namespace nv7
