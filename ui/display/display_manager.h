#pragma once
// The display: sprite screens, dirty rectangles, per-frame hooks, the cursor, composing the
// frame into the back buffer and presenting it, and screen capture.

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/display/d3d_manager.h"
#include "ui/display/nv7_mouse.h"
#include "ui/display/render_target.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/update_rect_list.h"

namespace nv7 {

// A per-frame hook: while started, OnFrame runs once at the start of every frame.
class CSylphid {
public:
    CSylphid() = default;
    CSylphid(const CSylphid&) = delete;
    CSylphid& operator=(const CSylphid&) = delete;
    // A hook still running when it dies leaves the chain.
    virtual ~CSylphid();
    virtual void OnFrame() {}

    void Start();
    void Stop();
    int IsRunning() const { return running_; }

private:
    friend class CDisplayManager;
    CSylphid* next_ = nullptr;
    int running_ = 0;
};

class CDisplayManager : public CD3DManager, public CUpdateRectList, public CRenderTarget {
public:
    CDisplayManager();
    ~CDisplayManager() override;

    // Starts the display and pushes the first sprite screen with the state (none: no full
    // redraw, no background fill, black).
    int Initialize(platform::FrameSink* window, bool fullScreen, const SSpriteScreenState* state);
    int Initialize(platform::FrameSink* window, bool fullScreen) override {
        return Initialize(window, fullScreen, nullptr);
    }
    void Release() override;
    void SetPaused(int on) override;
    void SetAppPaused(int on) override;
    int IsWholeScreenMode() override;

    // Once per frame: moves the cursor, runs the hooks, composes and presents.
    void DisplayFrame();
    // Draws the top sprite screen and the cursor into the back buffer.
    void ComposeFrame();

    int PushSpriteScreen(const SSpriteScreenState* state);
    // The top screen leaves the stack; its sprites move to the screen below.
    void PopSpriteScreen();
    CSpriteScreen* GetTopScreen() const { return screens_.Top(); }

    void SetForceAllUpdate(bool on);
    bool GetForceAllUpdate() const { return forceAllUpdate_; }
    // The next frame redraws the whole screen.
    void RequestFullRedraw() { fullRedraw_ = true; }
    // While on, a frame of whole-screen mode in which nothing asked for a redraw draws nothing
    // (the cursor still moves): a still picture rests.
    void SetRestWhenUnchanged(bool on) { restWhenUnchanged_ = on; }

    // Copies the visible picture (from front) or the back buffer, or the rectangle of it, onto
    // the whole surface, stretched; the cursor never shows in it.
    int CaptureScreen(CSurfaceBase* surface, bool fromFront, const SRect* rect);

    CNv7Mouse* GetMouse() const { return mouse_.get(); }
    // Where the pointer is; the input layer supplies it.
    void SetPointerSource(std::function<SPoint()> source) { pointerSource_ = std::move(source); }
    // Frames per second of the last full second measured.
    int GetFrameRate() const { return frameRate_; }
    // Runs first in every frame, before anything is drawn: a recorded session hands the input
    // of the frame over there (ui/shell/session.h).
    using FrameHook = void (*)();
    void SetFrameHook(FrameHook hook) { frameHook_ = hook; }

    // The drawing interface over the back buffer and the 3-D device.
    int SetTexture(CTexture* texture, int colorKey) override;
    void ClearTexture() override;
    platform::Device3D* GetDevice() override { return GetDevice3D(); }
    platform::Viewport3D* GetViewport() override { return GetViewport3D(); }
    int DrawPrimitive(platform::PrimitiveType type, std::uint32_t vertexFormat,
                      const platform::TLVertex* vertices, int count, std::uint32_t flags) override;
    int DrawIndexedPrimitive(platform::PrimitiveType type, std::uint32_t vertexFormat,
                             const platform::TLVertex* vertices, int count,
                             const std::uint16_t* indices, int indexCount,
                             std::uint32_t flags) override;
    void SetColorKeyEnable(int on) override;
    int SetViewport(const SRect* rect) override { return CD3DManager::SetViewport(rect); }
    int BeginScene() override;
    int EndScene() override;
    int Fill(const SRect* rect, std::uint32_t pixel) override;
    int Blit(CSurfaceBase* surface, const SRect* dest, const SRect* source,
             std::uint32_t flags) override;
    int InvalidateRect(const SRect& rect) override;
    int GetUpdateRect(const SRect& rect, SRect* out) override {
        return CUpdateRectList::GetUpdateRect(rect, out);
    }

private:
    friend class CSylphid;
    void DrawCursor();
    void EraseCursor();
    // A frame that draws nothing but the cursor where it now is.
    void RestFrame();
    void CountFrame();
    // Ctrl+Shift+F12 shows the frame rate as a rising line.
    void QueueFrameRateLine();

    CSpriteScreenManager screens_;
    std::unique_ptr<CNv7Mouse> mouse_;
    CSylphid* sylphids_ = nullptr;
    bool fullRedraw_ = false;
    bool forceAllUpdate_ = false;
    bool restWhenUnchanged_ = false;
    std::function<SPoint()> pointerSource_;
    FrameHook frameHook_ = nullptr;
    int frameRate_ = 0;
    int colorKeyEnabled_ = 1;  // as the device's render state was last set
    int framesCounted_ = 0;
    std::uint32_t measureStart_ = 0;
};

// The one display object.
CDisplayManager& GetDisplay();

// For the main window's hooks: whether frames are being presented (started and neither paused
// nor application-paused), and the save and restore around a loss of video memory.
bool DisplayIsPresenting();
void DisplaySuspend();
void DisplayResume();

}  // namespace nv7
