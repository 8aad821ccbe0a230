#pragma once
// Where pictures go, for checks of screen layouts: after each drawing onto a surface the watch
// hears the surface, the part of it drawn on and what went there: a bitmap (which tells the data
// file it was read from, when it was), another surface, or one colour (a fill). A surface made
// or released is heard too: what it held is gone. None watches by default.

#include <functional>

#include "core/rect.h"

namespace nv7 {

class CBitmap;
class CSurfaceBase;

struct SSurfaceDrawing {
    const CSurfaceBase* target = nullptr;
    SRect to;  // on the target; right < left when drawn mirrored
    // What was drawn: a bitmap, another surface, or neither (one colour).
    const CBitmap* bitmap = nullptr;
    const CSurfaceBase* surface = nullptr;
    SRect from;         // the part of the bitmap or surface drawn
    bool anew = false;  // the target was made or released
};

using PictureWatch = std::function<void(const SSurfaceDrawing& drawing)>;
// Answers the watch it replaces.
PictureWatch SetPictureWatch(PictureWatch watch);
// Tells the watch, when there is one, of a drawing done.
void TellPictureWatch(const SSurfaceDrawing& drawing);

}  // namespace nv7
