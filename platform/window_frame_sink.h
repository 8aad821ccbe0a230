#pragma once
// The program's window as the place finished frames go.

#include "platform/video_surface.h"

namespace nv7::platform {

// Presents through the window (real or headless); alive while the window exists.
FrameSink& MainWindowFrameSink();

}  // namespace nv7::platform
