#pragma once
// The mouse cursor: a 32 x 32 keyed picture drawn last on the back buffer, with the picture
// under it saved so that the next frame can take it off again.

#include <memory>

#include "ui/display/surface.h"

namespace nv7 {

class CNv7Mouse : public CSurface {
public:
    static constexpr int kSize = 32;

    CNv7Mouse();
    ~CNv7Mouse() override;

    // Makes the picture and the save-under; 1 on success.
    int CreateCursor();
    int Restore() override;
    void Release() override;

    void MoveTo(SPoint point) {
        previous_ = current_;
        current_ = point;
    }
    SPoint GetPosition() const { return current_; }
    SPoint GetPreviousPosition() const { return previous_; }

    // Other screens hide the cursor by clearing the visible flag; clearing the drawn flag too
    // skips taking the old cursor off in the next frame.
    int visible = 1;
    int drawn = 0;

    CSurface& SaveUnder() { return *saveUnder_; }
    // Where the cursor was drawn on the screen, and the matching part of the picture.
    SRect drawnRect;
    SRect drawnSource;

private:
    int DrawPicture();

    SPoint previous_;
    SPoint current_;
    std::unique_ptr<CSurface> saveUnder_;
};

}  // namespace nv7
