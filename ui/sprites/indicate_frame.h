#pragma once
// The focus frame and the hover frame: two frame markers of the screen effects shared by every
// button, each drawn around at most one view at a time at layer 601 and following it when it
// moves.

#include "ui/sprites/indicate_marker.h"

namespace nv7 {

inline constexpr std::uint32_t kIndicateFrameLayer = 601;

CIndicateMarker& FocusFrame();
CIndicateMarker& HoverFrame();

// Shows the frame around the view's screen rectangle, following it.
void ShowIndicateFrame(CIndicateMarker& frame, CRectView* view, int style);
// Hides the frame when it surrounds `view` (any view when none is given).
void HideIndicateFrame(CIndicateMarker& frame, const CRectView* view = nullptr);
// The view moved: frames around it move along.
void FollowIndicateFrames(CRectView* view);

}  // namespace nv7
