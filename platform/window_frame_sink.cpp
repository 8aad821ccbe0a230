/*
 * Locks each finished frame for reading and presents it in the main window, refusing it when there
 * is no window or the lock fails.
 */
#include "platform/window_frame_sink.h"

#include "platform/window.h"

namespace nv7::platform {
namespace {

class WindowSink final : public FrameSink {
public:
    bool PresentFrame(const VideoSurface& frame) override {
        LockedPixels view;
        if (!MainWindowExists() || !frame.LockRead(view)) return false;
        // The view's pitch counts 16-bit pixels but the window wants bytes, so 640 becomes 1280.
        platform::PresentFrame(view.bits, view.width, view.height,
                               view.pitch * static_cast<int>(sizeof(std::uint16_t)));
        return true;
    }
    bool IsAlive() const override { return MainWindowExists(); }
};

}  // namespace

FrameSink& MainWindowFrameSink() {
    // Built on the first call and shared by later ones; it holds no state.
    static WindowSink sink;
    return sink;
}

}  // namespace nv7::platform
