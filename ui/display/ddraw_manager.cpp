#include "ui/display/ddraw_manager.h"

#include "core/settings.h"
#include "edition/edition.h"
#include "ui/shell/main_window.h"

namespace nv7 {

void ProbeDirectXVersion(std::uint32_t* version, int* platform) {
    // Every service the display needs is the program's own, so the probe finds all of them.
    if (version) *version = edition::kDirectXProbeTop;
    if (platform) *platform = 0;
}

CDDrawManager::CDDrawManager() {
    pixelInfo_.Set(kPixelFormat565);
}

CDDrawManager::~CDDrawManager() {
    CDDrawManager::Release();
}

int CDDrawManager::Initialize(platform::FrameSink* window, bool fullScreen) {
    if (!window) return 0;
    if (started_) Release();
    started_ = 0;
    window_ = window;
    fullScreen_ = fullScreen ? 1 : 0;
    device_ = std::make_unique<platform::VideoDevice>();
    // A window holds the screen in a client area of exactly its size.
    if (!fullScreen_) MainWindow().FitClientArea(width_, height_);
    // The two buffers live in video memory: they are lost with it, like every picture there.
    front_ = device_->CreateSurface(width_, height_, platform::VideoMemoryKind::Video);
    back_ = device_->CreateSurface(width_, height_, platform::VideoMemoryKind::Video);
    if (!front_ || !back_) {
        Release();
        return 0;
    }
    platform::FillSurface(*front_, nullptr, 0);
    platform::FillSurface(*back_, nullptr, 0);
    bitsPerPixel_ = platform::kBitsPerPixel565;
    pixelInfo_.Set(kPixelFormat565);
    started_ = 1;
    return 1;
}

void CDDrawManager::Release() {
    back_.reset();
    front_.reset();
    device_.reset();
    window_ = nullptr;
    started_ = paused_ = appPaused_ = 0;
    pauseCount_ = 0;
    fullScreen_ = 0;
    width_ = kScreenWidth;
    height_ = kScreenHeight;
    bitsPerPixel_ = 16;
}

bool CDDrawManager::CanDrawNow() const {
    return started_ && !paused_ && !appPaused_ && device_ && device_->IsDisplayAvailable();
}

void CDDrawManager::OnSuspend() {
    if (window_ && window_->IsAlive() && Settings().surfaceOnVideo && started_) BackupAll();
}

void CDDrawManager::OnResume() {
    if (!window_ || !window_->IsAlive() || !CanDrawNow() || resuming_) return;
    resuming_ = true;
    if (front_->IsLost()) front_->Restore();
    if (back_->IsLost()) back_->Restore();
    RestoreAll();
    resuming_ = false;
}

void CDDrawManager::SetPaused(int on) {
    if (!started_) return;
    // Pauses nest: a movie holds one while it plays into the window, the window's activation
    // another while the program is away, and either may end first. The display draws again
    // only when the last is undone.
    if (on) {
        if (pauseCount_++ > 0) return;
        // Saved before the flag is set, while the pictures can still be read.
        if (!appPaused_) OnSuspend();
        paused_ = 1;
    } else {
        if (pauseCount_ == 0 || --pauseCount_ > 0) return;
        paused_ = 0;
        if (!appPaused_) OnResume();
    }
}

void CDDrawManager::SetAppPaused(int on) {
    on = on ? 1 : 0;
    if (!started_ || appPaused_ == on) return;
    if (on) {
        if (!paused_) OnSuspend();
        appPaused_ = 1;
    } else {
        appPaused_ = 0;
        if (!paused_) OnResume();
    }
}

int CDDrawManager::Present() {
    if (!started_ || !window_ || !device_->IsDisplayAvailable()) return 0;
    bool shown;
    if (fullScreen_) {
        shown = platform::FlipSurfaces(*front_, *back_);
    } else {
        // The window keeps what it was last given: the front buffer stands for it.
        shown = platform::BlitSurface(*front_, nullptr, *back_, nullptr);
    }
    if (!shown) {
        OnResume();
        return 0;
    }
    return window_->PresentFrame(*front_) ? 1 : 0;
}

int CDDrawManager::CopyFrontToBack() {
    if (!started_ || paused_ || appPaused_) return 0;
    if (front_->IsLost() || back_->IsLost()) OnResume();
    return platform::BlitSurface(*back_, nullptr, *front_, nullptr) ? 1 : 0;
}

std::unique_ptr<platform::VideoSurface> CDDrawManager::CreateOffscreenSurface(SSize size,
                                                                              int* inVideo,
                                                                              bool forceSystem) {
    if (inVideo) *inVideo = 0;
    if (!device_) return nullptr;
    if (Settings().surfaceOnVideo && !forceSystem) {
        if (auto surface =
                device_->CreateSurface(size.cx, size.cy, platform::VideoMemoryKind::Video)) {
            if (inVideo) *inVideo = 1;
            return surface;
        }
    }
    return device_->CreateSurface(size.cx, size.cy, platform::VideoMemoryKind::System);
}

}  // namespace nv7
