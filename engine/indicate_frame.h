#pragma once
// The focus frame and the hover frame: two frames shared by every button, each drawn around at
// most one view at a time and following it when it moves. This is their state; the marker
// sprites that draw them read it.

#include "engine/rect.h"

namespace nv7 {

class CRectView;

inline constexpr int kIndicateFrameLayer = 601;

enum IndicateFrameStyle : int { kFrameRed = 0, kFrameYellow = 1, kFrameOrange = 2 };

struct SIndicateFrame {
    int shown = 0;
    SRect rect;  // screen rectangle of the view it surrounds
    int style = kFrameRed;
    CRectView* follows = nullptr;
};

SIndicateFrame& FocusFrame();
SIndicateFrame& HoverFrame();

void ShowIndicateFrame(SIndicateFrame& frame, CRectView* view, int style);
// Hides the frame when it surrounds `view` (any view when none is given).
void HideIndicateFrame(SIndicateFrame& frame, const CRectView* view = nullptr);
// The view moved: frames around it move along.
void FollowIndicateFrames(CRectView* view);

}  // namespace nv7
