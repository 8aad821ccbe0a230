#pragma once
// Where text is written, for checks of screen layouts: after each CDeviceContext::TextOut that
// wrote, the watch hears the surface, the rectangle of the written characters' cells (blanks at
// either end left out; before the cut to the surface, so a text that runs over the edge shows
// it) and the text. None watches by default.

#include <functional>
#include <string_view>

#include "core/rect.h"

namespace nv7 {

class CSurfaceBase;

using TextOutWatch =
    std::function<void(const CSurfaceBase& surface, const SRect& written, std::string_view text)>;
// Answers the watch it replaces.
TextOutWatch SetTextOutWatch(TextOutWatch watch);

}  // namespace nv7
