/*
 * Builds each frame in the back buffer and presents it. DisplayFrame runs the frame hooks;
 * ComposeFrame then updates the top screen's sprites, redraws the whole screen or just its dirty
 * part, and draws the cursor last over a saved copy of what it covers. fullRedraw_ holds a request
 * for a whole redraw until the next composed frame. The remaining code keeps the stack of screens
 * and passes textures, primitives, fills and blits on to the device or the back buffer.
 */
#include "ui/display/display_manager.h"

#include <array>
#include <vector>

#include "core/format.h"
#include "core/random.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/window.h"
#include "ui/display/texture.h"
#include "ui/sprites/screen_effect.h"

namespace nv7 {

// One object serves as all the display layers: the two functions below return this same instance
// as its base classes. It is built on first use.
CDisplayManager& GetDisplay() {
    static CDisplayManager display;
    return display;
}

CDDrawManager& GetDDrawManager() {
    return GetDisplay();
}

CD3DManager& GetD3DManager() {
    return GetDisplay();
}

bool DisplayIsPresenting() {
    const CDisplayManager& display = GetDisplay();
    return display.IsInitialized() && !display.IsPaused() && !display.IsAppPaused();
}

void DisplaySuspend() {
    GetDisplay().OnSuspend();
}

void DisplayResume() {
    GetDisplay().OnResume();
    GetDisplay().RequestFullRedraw();
}

CSurfaceBaseManager& SurfaceList() {
    return GetDisplay();
}

int AddDirtyRect(const SRect& rect) {
    return GetDisplay().CUpdateRectList::AddDirtyRect(rect);
}

CSpriteManager* CurrentSpriteList(SpriteListKind kind) {
    CSpriteScreen* top = GetDisplay().GetTopScreen();
    return top ? top->GetList(kind) : nullptr;
}

// Leaves the chain, so DisplayFrame never follows a link to a destroyed hook.
CSylphid::~CSylphid() {
    Stop();
}

// Puts the hook at the head, so the latest one started runs first. A running hook is unlinked
// beforehand; linking it twice would close the chain into a loop.
void CSylphid::Start() {
    if (running_) Stop();
    CDisplayManager& display = GetDisplay();
    next_ = display.sylphids_;
    display.sylphids_ = this;
    running_ = 1;
}

void CSylphid::Stop() {
    if (!running_) return;
    CDisplayManager& display = GetDisplay();
    for (CSylphid** p = &display.sylphids_; *p; p = &(*p)->next_) {
        if (*p == this) {
            *p = next_;
            break;
        }
    }
    next_ = nullptr;
    running_ = 0;
}

CDisplayManager::CDisplayManager() = default;

CDisplayManager::~CDisplayManager() {
    CDisplayManager::Release();
}

int CDisplayManager::Initialize(platform::FrameSink* window, bool fullScreen,
                                const SSpriteScreenState* state) {
    if (!CD3DManager::Initialize(window, fullScreen)) return 0;
    colorKeyEnabled_ = 1;
    SetForceAllUpdate(Settings().forceAllUpdate != 0);
    SetScreenRect({0, 0, width_, height_});
    CUpdateRectList::Clear();
    mouse_ = std::make_unique<CNv7Mouse>();
    mouse_->CreateCursor();
    while (sylphids_)
        sylphids_->Stop();
    PushSpriteScreen(state);
    measureStart_ = platform::TickCount();
    framesCounted_ = 0;
    return 1;
}

// The texture is unbound and the screens are deleted while the device still exists; the base
// release, which ends the lower layers, has to come last.
void CDisplayManager::Release() {
    ClearTexture();
    mouse_.reset();
    while (sylphids_)
        sylphids_->Stop();
    while (screens_.Top())
        PopSpriteScreen();
    CUpdateRectList::Clear();
    fullRedraw_ = false;
    restWhenUnchanged_ = false;
    CD3DManager::Release();
}

void CDisplayManager::SetPaused(int on) {
    CDDrawManager::SetPaused(on);
    if (!on) fullRedraw_ = true;
}

void CDisplayManager::SetAppPaused(int on) {
    // Compared with the flag afterwards, so the window is repainted only when this call really
    // began the pause; a display not started ignores the call and appPaused_ stays 0.
    const int was = appPaused_;
    CDDrawManager::SetAppPaused(on);
    if (!on) fullRedraw_ = true;
    // While the display stands still the window paints itself.
    if (on && !was && appPaused_) platform::InvalidateWindow();
}

int CDisplayManager::IsWholeScreenMode() {
    if (forceAllUpdate_) return 1;
    CSpriteScreen* top = screens_.Top();
    return top ? top->GetState().fullRedraw : 1;
}

int CDisplayManager::PushSpriteScreen(const SSpriteScreenState* state) {
    const SSpriteScreenState settings = state ? *state : SSpriteScreenState{};
    auto* screen = new CSpriteScreen(settings, ColorToPixel(settings.backgroundColor));
    screens_.AddHead(screen);
    fullRedraw_ = true;
    return 1;
}

// The screen is off the stack before ReinsertAll runs, so the one below is already on top by then;
// the delete must follow, as ReinsertAll works on the popped screen.
void CDisplayManager::PopSpriteScreen() {
    CSpriteScreen* top = screens_.Top();
    if (!top) return;
    screens_.Remove(top);
    top->ReinsertAll();
    delete top;
    fullRedraw_ = true;
}

void CDisplayManager::SetForceAllUpdate(bool on) {
    if (forceAllUpdate_ != on) fullRedraw_ = true;
    forceAllUpdate_ = on;
}

void CDisplayManager::DisplayFrame() {
    // Every frame counts, also one not drawn (a movie playing): a recorded session's input
    // arrives frame by frame, and a movie is skipped by a key.
    if (frameHook_ != nullptr) frameHook_();
    if (!started_ || paused_ || appPaused_) return;
    if (mouse_) mouse_->MoveTo(pointerSource_ ? pointerSource_() : mouse_->GetPosition());
    // A hook may stop or destroy itself or others while the chain runs: each one still in the
    // chain when its turn comes runs; hooks started meanwhile wait for the next frame.
    std::vector<CSylphid*> hooks;
    for (CSylphid* hook = sylphids_; hook; hook = hook->next_)
        hooks.push_back(hook);
    for (CSylphid* hook : hooks) {
        // Only addresses are compared here, so a hook destroyed earlier in this loop is skipped
        // without being touched. The search starts afresh for each hook because an OnFrame may
        // have changed the chain.
        bool linked = false;
        for (CSylphid* h = sylphids_; h && !linked; h = h->next_)
            linked = h == hook;
        if (linked) hook->OnFrame();
    }
    ComposeFrame();
    Present();
}

void CDisplayManager::ComposeFrame() {
    if (!started_ || !device_->IsDisplayAvailable()) return;
    if (fullRedraw_) {
        MarkWholeScreenDirty();
        fullRedraw_ = false;
    }
    CSpriteScreen* top = screens_.Top();
    bool updated = false;
    // Resting concerns a screen that would otherwise be redrawn whole each frame. The sprites are
    // updated before HasChanges is asked, and `updated` keeps UpdateAll from running twice when
    // the frame is drawn after all.
    if (restWhenUnchanged_ && IsWholeScreenMode() && !IsWholeScreenDirty()) {
        if (top) top->UpdateAll();
        updated = true;
        if (!HasChanges()) {
            RestFrame();
            return;
        }
    }
    const bool whole = IsWholeScreenMode() || IsWholeScreenDirty();
    if (fullScreen_) {
        // Flipping exchanged the buffers: a partial redraw starts from the visible picture.
        if (!whole)
            CopyFrontToBack();
        else if (front_->IsLost())
            OnResume();
    }
    // A partial redraw keeps the pixels outside the dirty area, so the old cursor must go first,
    // or DrawCursor could save it as background. In full screen this follows the copy, which
    // brings the cursor along.
    if (!whole) EraseCursor();

    if (top) {
        if (!updated) top->UpdateAll();
        const SSpriteScreenState& state = top->GetState();
        // Asked again instead of reusing `whole`, so that a change made during UpdateAll counts.
        if (!IsWholeScreenMode() && !IsWholeScreenDirty()) {
            top->InvalidateShownTopDown(*this);
            if (state.clearBackground) {
                SRect part;
                if (GetUpdateRect(GetScreenRect(), &part)) {
                    // The fill wipes all of `part`, so `part` itself is marked dirty before
                    // InvalidateShown goes over the sprites.
                    Fill(&part, top->GetBackgroundPixel());
                    InvalidateRect(part);
                }
            }
            top->InvalidateShown(*this);
        } else if (state.clearBackground) {
            Fill(nullptr, top->GetBackgroundPixel());
        }
        top->DrawAll(*this);
    }
    // Emptied before the last steps, so anything they mark dirty is kept for the next frame. The
    // cursor comes last to lie on top, with the finished frame as its saved background.
    CUpdateRectList::Clear();
    QueueFrameRateLine();
    CountFrame();
    DrawCursor();
}

// Draws no sprites: the picture is still valid, so the cursor is just lifted off and set down at
// its present place.
void CDisplayManager::RestFrame() {
    // Flipping exchanged the buffers: the back buffer gets the visible picture first.
    if (fullScreen_) CopyFrontToBack();
    EraseCursor();
    CUpdateRectList::Clear();
    QueueFrameRateLine();
    CountFrame();
    DrawCursor();
}

void CDisplayManager::QueueFrameRateLine() {
    // The line starts low on the screen at a random place along it and rises for 256 steps.
    constexpr int kRandomLeft = 500;
    constexpr int kTop = 456;
    constexpr int kSteps = 256;
    constexpr std::uint32_t kLayer = 301;
    // Only the press counts: holding the keys shows one line.
    if (!platform::ReadKey(platform::Key::F12).pressed) return;
    if (!platform::ReadKey(platform::Key::Control).down ||
        !platform::ReadKey(platform::Key::Shift).down)
        return;
    // Sixteen characters hold the longest result: four for the label and its space, eleven for the
    // lowest int, one for the end mark. A rate of 5 reads FPS 05.
    std::array<char, 16> text;
    FormatInto(text, "FPS %02d", frameRate_);
    ScreenEffect().GetSmokeManager().QueueLine(text.data(), {Random(kRandomLeft), kTop}, kSteps,
                                               kLayer);
}

void CDisplayManager::CountFrame() {
    ++framesCounted_;
    const std::uint32_t now = platform::TickCount();
    const std::uint32_t elapsed = now - measureStart_;
    if (elapsed > 1000) {
        // Multiplied in 64 bits and before the division, against overflow and lost precision: 61
        // frames in 1016 ms give 61000 / 1016 = 60.
        frameRate_ = static_cast<int>(static_cast<std::uint64_t>(framesCounted_) * 1000 / elapsed);
        framesCounted_ = 0;
        measureStart_ = now;
    }
}

// Copies the saved background to where DrawCursor last put the cursor, not to where the pointer is
// now. With `drawn` cleared, a second call does nothing.
void CDisplayManager::EraseCursor() {
    if (!mouse_ || !mouse_->drawn) return;
    mouse_->drawn = 0;
    platform::VideoSurface* saved = mouse_->SaveUnder().GetVideoSurface();
    if (saved) platform::BlitSurface(*back_, &mouse_->drawnRect, *saved, &mouse_->drawnSource);
}

void CDisplayManager::DrawCursor() {
    if (!mouse_) return;
    mouse_->drawn = 0;
    platform::VideoSurface* picture = mouse_->GetVideoSurface();
    platform::VideoSurface* saved = mouse_->SaveUnder().GetVideoSurface();
    if (!mouse_->visible || !picture || !saved) return;
    const SPoint at = mouse_->GetPosition();
    const SRect full{at.x, at.y, at.x + CNv7Mouse::kSize, at.y + CNv7Mouse::kSize};
    SRect onScreen;
    if (!IntersectRects(full, GetScreenRect(), &onScreen)) return;
    // The visible part in the cursor's own coordinates, also used in the save surface: with the
    // pointer at x -5, onScreen.left is 0 and part.left is 5.
    const SRect part{onScreen.left - at.x, onScreen.top - at.y, onScreen.right - at.x,
                     onScreen.bottom - at.y};
    // The background is saved before the picture goes over it; if that fails nothing is drawn, as
    // EraseCursor could not undo it.
    if (!platform::BlitSurface(*saved, &part, *back_, &onScreen)) return;
    if (!platform::BlitSurface(*back_, &onScreen, *picture, &part, platform::kBlitKeySource))
        return;
    mouse_->drawnRect = onScreen;
    mouse_->drawnSource = part;
    mouse_->drawn = 1;
}

int CDisplayManager::CaptureScreen(CSurfaceBase* surface, bool fromFront, const SRect* rect) {
    if (!started_ || !surface || !surface->GetVideoSurface()) return 0;
    platform::VideoSurface& target = *surface->GetVideoSurface();
    platform::VideoSurface& from = fromFront ? *front_ : *back_;
    const SRect source = rect ? *rect : GetScreenRect();
    if (!platform::BlitSurface(target, nullptr, from, &source)) return 0;
    // The cursor is in the picture; put back what lies under it.
    SRect covered, into;
    if (mouse_ && mouse_->drawn && IntersectRects(mouse_->drawnRect, source, &covered) &&
        MapRectBetweenRects(source, covered, surface->GetBounds(), &into)) {
        const SRect& drawn = mouse_->drawnRect;
        const SRect& part = mouse_->drawnSource;
        // Turns the screen position into a place in the save surface: with drawn.left 0, part.left
        // 5 and covered.left 3, the copy starts at 3 - 0 + 5 = 8.
        const SRect saved{covered.left - drawn.left + part.left, covered.top - drawn.top + part.top,
                          covered.right - drawn.left + part.left,
                          covered.bottom - drawn.top + part.top};
        if (auto* under = mouse_->SaveUnder().GetVideoSurface())
            platform::BlitSurface(target, &into, *under, &saved);
    }
    return 1;
}

int CDisplayManager::SetTexture(CTexture* texture, int colorKey) {
    platform::Device3D* device = GetDevice3D();
    if (!device) return 0;
    // Unbinding comes first, so a texture that cannot be restored does not leave the previous one
    // in use. A null texture also returns 0, although the unbinding was done.
    ClearTexture();
    if (!texture) return 0;
    if (texture->IsDeviceSurfaceLost() && !texture->Restore()) return 0;
    bool bound = false;
    if (const platform::VideoSurface* pixels = texture->GetDeviceSurface())
        bound = device->SetTexture(0, pixels);
    else if (const platform::IndexedSurface* indices = texture->GetDeviceIndexedSurface())
        bound = device->SetTexture(0, indices);
    if (!bound) return 0;
    if ((colorKey != 0) != (colorKeyEnabled_ != 0)) SetColorKeyEnable(colorKey);
    return 1;
}

// The cast picks one of the SetTexture overloads, since a bare null pointer would fit either kind
// of surface.
void CDisplayManager::ClearTexture() {
    if (platform::Device3D* device = GetDevice3D())
        device->SetTexture(0, static_cast<const platform::VideoSurface*>(nullptr));
}

int CDisplayManager::DrawPrimitive(platform::PrimitiveType type, std::uint32_t vertexFormat,
                                   const platform::TLVertex* vertices, int count,
                                   std::uint32_t flags) {
    platform::Device3D* device = GetDevice3D();
    // The software device never reports that it is still drawing, so one call is all.
    return device && device->DrawPrimitive(type, vertexFormat, vertices, count, flags) ? 1 : 0;
}

int CDisplayManager::DrawIndexedPrimitive(platform::PrimitiveType type, std::uint32_t vertexFormat,
                                          const platform::TLVertex* vertices, int count,
                                          const std::uint16_t* indices, int indexCount,
                                          std::uint32_t flags) {
    platform::Device3D* device = GetDevice3D();
    return device && device->DrawIndexedPrimitive(type, vertexFormat, vertices, count, indices,
                                                  indexCount, flags)
               ? 1
               : 0;
}

void CDisplayManager::SetColorKeyEnable(int on) {
    colorKeyEnabled_ = on ? 1 : 0;
    if (platform::Device3D* device = GetDevice3D())
        device->SetRenderState(platform::RenderState::ColorKeyEnable, colorKeyEnabled_);
}

int CDisplayManager::BeginScene() {
    platform::Device3D* device = GetDevice3D();
    return device && device->BeginScene() ? 1 : 0;
}

int CDisplayManager::EndScene() {
    platform::Device3D* device = GetDevice3D();
    return device && device->EndScene() ? 1 : 0;
}

int CDisplayManager::Fill(const SRect* rect, std::uint32_t pixel) {
    if (!back_) return 0;
    return platform::FillSurface(*back_, rect, static_cast<std::uint16_t>(pixel)) ? 1 : 0;
}

int CDisplayManager::Blit(CSurfaceBase* surface, const SRect* dest, const SRect* source,
                          std::uint32_t flags) {
    if (!back_ || !surface || !surface->GetVideoSurface()) return 0;
    return platform::BlitSurface(*back_, dest, *surface->GetVideoSurface(), source,
                                 flags & (kBlitKeySource | kBlitMirrorLeftRight))
               ? 1
               : 0;
}

// Marks just the part of the rectangle that GetUpdateRect reports as already due for redraw; with
// no such part nothing is added and the answer is 0.
int CDisplayManager::InvalidateRect(const SRect& rect) {
    SRect part;
    if (!CUpdateRectList::GetUpdateRect(rect, &part)) return 0;
    return CUpdateRectList::AddDirtyRect(part);
}

}  // namespace nv7
