#pragma once
// The lower layer of the display: the front and back buffers, off-screen surfaces and their
// memory policy, the display's pixel format, presenting, pausing and surviving the loss of
// video memory. It runs on the platform's in-memory video service.

#include <cstdint>
#include <memory>

#include "core/rect.h"
#include "platform/video_surface.h"
#include "ui/display/pixel_information.h"
#include "ui/display/surface.h"

namespace nv7 {

// The level of display services the platform offers (0x700 for the full set; the base edition's
// probe stops at 0x600) and the system family (0 other, 1 the 9x family, 2 the NT family).
void ProbeDirectXVersion(std::uint32_t* version, int* platform);

class CDDrawManager : public CSurfaceBaseManager {
public:
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 480;

    CDDrawManager();
    CDDrawManager(const CDDrawManager&) = delete;
    CDDrawManager& operator=(const CDDrawManager&) = delete;
    ~CDDrawManager() override;

    // Starts the display presenting into the window (none: 0). A second Initialize releases
    // first.
    virtual int Initialize(platform::FrameSink* window, bool fullScreen);
    virtual void Release();
    // Before video memory may be lost: the surfaces in video memory save their pictures.
    virtual void OnSuspend();
    // Afterwards: lost surfaces get their memory and pictures back.
    virtual void OnResume();
    virtual int IsInitialized() const { return started_; }
    // Pausing nests: each SetPaused(1) needs its SetPaused(0) before the display draws again.
    virtual void SetPaused(int on);
    virtual void SetAppPaused(int on);

    // Makes the back buffer visible: full screen flips, windowed copies it into the window.
    int Present();
    // The visible picture copied into the back buffer.
    int CopyFrontToBack();
    // An off-screen surface; *inVideo tells where it went. None on failure. Video memory is
    // tried first when the "SurfaceOnVideo" setting allows it.
    std::unique_ptr<platform::VideoSurface> CreateOffscreenSurface(SSize size, int* inVideo,
                                                                   bool forceSystem);

    const CPixelInformation& GetPixelInformation() const { return pixelInfo_; }
    std::uint32_t ColorToPixel(ColorRef color) const { return pixelInfo_.ColorToPixel(color); }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetBitsPerPixel() const { return bitsPerPixel_; }
    int IsFullScreen() const { return fullScreen_; }
    int IsPaused() const { return paused_; }
    int IsAppPaused() const { return appPaused_; }

    platform::VideoSurface* GetFrontSurface() const { return front_.get(); }
    platform::VideoSurface* GetBackSurface() const { return back_.get(); }
    // The display hardware; tests use it to take video memory away.
    platform::VideoDevice* GetVideoDevice() const { return device_.get(); }
    platform::FrameSink* GetWindow() const { return window_; }

protected:
    bool CanDrawNow() const;

    int started_ = 0;
    int paused_ = 0;
    int pauseCount_ = 0;  // the pauses not yet undone; paused_ while any is
    int appPaused_ = 0;
    int fullScreen_ = 0;
    int width_ = kScreenWidth;
    int height_ = kScreenHeight;
    int bitsPerPixel_ = 16;
    bool resuming_ = false;
    platform::FrameSink* window_ = nullptr;
    std::unique_ptr<platform::VideoDevice> device_;
    std::unique_ptr<platform::VideoSurface> front_;
    std::unique_ptr<platform::VideoSurface> back_;
    CPixelInformation pixelInfo_;
};

// The one display object, as its lower layer.
CDDrawManager& GetDDrawManager();

}  // namespace nv7
