#pragma once
// Where a text's layout was cut by its surface, for checks of screen layouts: when a text area
// on a surface breaks a line at the surface's own edge, a line that began at a point inside the
// surface rather than at its box's near side, so that the rest of the text goes on at the start
// of the next line, away from where it was placed (or, the box full, is left out), the watch
// hears the surface, the pen where the edge was met and the text carried over. A paragraph the
// box wraps by design, and a box the screen set inside the surface, are not heard. None watches
// by default.

#include <functional>
#include <string_view>

#include "core/rect.h"

namespace nv7 {

class CSurfaceBase;

using TextClipWatch =
    std::function<void(const CSurfaceBase& surface, SPoint pen, std::string_view rest)>;
// Answers the watch it replaces.
TextClipWatch SetTextClipWatch(TextClipWatch watch);

}  // namespace nv7
