/*
 * Passes the views' outline requests to the two markers held by the screen effects. The view a
 * marker follows decides whether a hide or a move applies to it.
 */
#include "ui/sprites/indicate_frame.h"

#include "ui/sprites/screen_effect.h"
#include "ui/views/view.h"

namespace nv7 {

CIndicateMarker& FocusFrame() {
    return ScreenEffect().GetFocusFrame();
}

CIndicateMarker& HoverFrame() {
    return ScreenEffect().GetHoverFrame();
}

void ShowIndicateFrame(CIndicateMarker& frame, CRectView* view, int style) {
    if (view == nullptr) return;
    frame.ShowStyle(view->GetScreenRect(), style, view, kIndicateFrameLayer);
}

void HideIndicateFrame(CIndicateMarker& frame, const CRectView* view) {
    // If another view has since taken the frame, a late hide from the former one leaves it alone.
    if (view != nullptr && frame.GetFollowedView() != view) return;
    frame.Hide();
}

void FollowIndicateFrames(CRectView* view) {
    for (CIndicateMarker* frame : {&FocusFrame(), &HoverFrame()})
        if (view != nullptr && frame->GetFollowedView() == view)
            frame->MoveWithView(view->GetScreenPosition());
}

}  // namespace nv7
