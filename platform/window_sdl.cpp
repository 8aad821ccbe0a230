// The real window: one SDL window with a renderer that scales the 5-6-5 frame by whole
// multiples, nearest filtering.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/window_backend.h"

namespace nv7::platform::detail {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;

struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The frame the window manager draws round the client area; none where it does not say.
Borders BordersOf(SDL_Window* window) {
    Borders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

class SdlBackend final : public WindowBackend {
public:
    ~SdlBackend() override { Destroy(); }

    bool Create(const std::string& titleUtf8, bool fullScreen) override {
        if (!InitVideo()) return false;
        Uint32 flags = SDL_WINDOW_SHOWN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // A full-screen window starts at the desktop's size: without a window manager nobody
        // else would resize it, and the frame would be scaled for a window it does not fill.
        int width = kClientWidth;
        int height = kClientHeight;
        if (fullScreen) {
            const WindowSize desktop = Desktop();
            if (desktop.width > 0 && desktop.height > 0) {
                width = desktop.width;
                height = desktop.height;
            }
        }
        window_ = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window_ == nullptr) {
            std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
            Destroy();
            return false;
        }
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        SDL_RenderSetLogicalSize(renderer_, kClientWidth, kClientHeight);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        g_window = window_;
        g_renderer = renderer_;
        return true;
    }

    void Destroy() override {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        g_window = nullptr;
        g_renderer = nullptr;
        textureWidth_ = textureHeight_ = 0;
        shown_.clear();
    }

    void SetFullScreen(bool fullScreen) override {
        if (window_ == nullptr) return;
        shown_.clear();
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!fullScreen) {
            SDL_SetWindowSize(window_, kClientWidth, kClientHeight);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }

    bool NextEvent(ScriptedEvent& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (Translate(e, out)) return true;
        }
        return false;
    }

    void WaitEvent(std::uint32_t milliseconds) override {
        // Waits on the display's connection; SDL falls back to short naps while a game
        // controller must be polled.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
    }

    void Present(const std::uint16_t* pixels, int width, int height, int pitch) override {
        if (renderer_ == nullptr) return;
        // A frame the window already shows costs no upload: most frames of a waiting screen
        // are the same picture again.
        if (texture_ != nullptr && width == textureWidth_ && height == textureHeight_ &&
            SameAsShown(pixels, width, height, pitch))
            return;
        if (texture_ == nullptr || width != textureWidth_ || height != textureHeight_) {
            if (texture_ != nullptr) SDL_DestroyTexture(texture_);
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
            if (texture_ == nullptr) return;
            textureWidth_ = width;
            textureHeight_ = height;
            SDL_RenderSetLogicalSize(renderer_, width, height);
        }
        if (SDL_UpdateTexture(texture_, nullptr, pixels, pitch) != 0) {
            shown_.clear();
            return;
        }
        KeepShown(pixels, width, height, pitch);
        Repaint();
    }

    MouseState Mouse() override {
        MouseState m;
        if (window_ == nullptr || renderer_ == nullptr) return m;
        int wx = 0, wy = 0;
        Uint32 b = SDL_GetMouseState(&wx, &wy);
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
        int w = textureWidth_ > 0 ? textureWidth_ : kClientWidth;
        int h = textureHeight_ > 0 ? textureHeight_ : kClientHeight;
        m.inside = SDL_GetMouseFocus() == window_ && lx >= 0 && ly >= 0 && lx < w && ly < h;
        m.x = static_cast<int>(lx < 0 ? 0 : (lx >= w ? w - 1 : lx));
        m.y = static_cast<int>(ly < 0 ? 0 : (ly >= h ? h - 1 : ly));
        if (b & SDL_BUTTON_LMASK) m.buttons |= 1;
        if (b & SDL_BUTTON_RMASK) m.buttons |= 2;
        if (b & SDL_BUTTON_MMASK) m.buttons |= 4;
        return m;
    }

    WindowSize Desktop() override {
        if (!InitVideo()) return {};
        int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return {};
        return {mode.w, mode.h};
    }

    WindowRect Frame() override {
        if (window_ == nullptr) return {};
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &w, &h);
        const Borders b = BordersOf(window_);
        return {x - b.left, y - b.top, w + b.left + b.right, h + b.top + b.bottom};
    }

    WindowRect Usable() override {
        if (!InitVideo()) return {};
        const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0) return {};
        return {r.x, r.y, r.w, r.h};
    }

    void SetClientSize(int width, int height) override {
        if (window_ != nullptr) SDL_SetWindowSize(window_, width, height);
    }

    void MoveFrameTo(int x, int y) override {
        if (window_ == nullptr) return;
        const Borders b = BordersOf(window_);
        SDL_SetWindowPosition(window_, x + b.left, y + b.top);
    }

    void SetOnTop(bool onTop) override {
        if (window_ != nullptr) SDL_SetWindowAlwaysOnTop(window_, onTop ? SDL_TRUE : SDL_FALSE);
    }

    void Raise() override {
        if (window_ == nullptr) return;
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }

    void ShowCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

private:
    bool SameAsShown(const std::uint16_t* pixels, int width, int height, int pitch) const {
        const std::size_t row = static_cast<std::size_t>(width) * sizeof(std::uint16_t);
        if (shown_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            return false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
        for (int y = 0; y < height; ++y) {
            if (std::memcmp(shown_.data() + static_cast<std::size_t>(y) * width,
                            bytes + static_cast<std::ptrdiff_t>(y) * pitch, row) != 0)
                return false;
        }
        return true;
    }

    void KeepShown(const std::uint16_t* pixels, int width, int height, int pitch) {
        const std::size_t row = static_cast<std::size_t>(width) * sizeof(std::uint16_t);
        shown_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
        for (int y = 0; y < height; ++y)
            std::memcpy(shown_.data() + static_cast<std::size_t>(y) * width,
                        bytes + static_cast<std::ptrdiff_t>(y) * pitch, row);
    }

    void Repaint() {
        if (renderer_ == nullptr || texture_ == nullptr) return;
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    bool InitVideo() {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
        // The close box is the window's own business (the game may ask first); SDL_QUIT then
        // stands only for the system ending the program.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }

    bool Translate(const SDL_Event& e, ScriptedEvent& out) {
        switch (e.type) {
            case SDL_QUIT:
                out = {ScriptedEventKind::Quit};
                return true;
            case SDL_WINDOWEVENT:
                if (window_ == nullptr || e.window.windowID != SDL_GetWindowID(window_))
                    return false;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out = {ScriptedEventKind::FocusGained};
                        return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out = {ScriptedEventKind::FocusLost};
                        return true;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        out = {ScriptedEventKind::Minimized};
                        return true;
                    case SDL_WINDOWEVENT_RESTORED:
                        out = {ScriptedEventKind::Restored};
                        return true;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The last frame goes up again at once; the window's handler may then
                        // paint something newer.
                        Repaint();
                        out = {ScriptedEventKind::Exposed};
                        return true;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The picture is scaled afresh for the new size at once; a frame the
                        // same as the last one would not be uploaded again.
                        Repaint();
                        return false;
                    case SDL_WINDOWEVENT_MOVED:
                        out = {ScriptedEventKind::Moved};
                        return true;
                    case SDL_WINDOWEVENT_CLOSE:
                        out = {ScriptedEventKind::CloseRequested};
                        return true;
                    default:
                        return false;
                }
            case SDL_DISPLAYEVENT:
                out = {ScriptedEventKind::DisplayChanged};
                return true;
            case SDL_KEYDOWN: {
                if ((e.key.keysym.mod & KMOD_ALT) == 0 || e.key.repeat != 0) return false;
                SDL_Keycode k = e.key.keysym.sym;
                if (k >= SDLK_a && k <= SDLK_z) {
                    out = {ScriptedEventKind::MenuKey, static_cast<char>('a' + (k - SDLK_a))};
                    return true;
                }
                return false;
            }
            case SDL_KEYUP: {
                if ((e.key.keysym.mod & KMOD_ALT) == 0) return false;
                if (e.key.keysym.sym == SDLK_TAB || e.key.keysym.sym == SDLK_ESCAPE) {
                    out = {ScriptedEventKind::SwitchKey};
                    return true;
                }
                return false;
            }
            default:
                return false;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    // The picture in the texture, to recognise a frame shown again.
    std::vector<std::uint16_t> shown_;
};

}  // namespace

std::unique_ptr<WindowBackend> MakeSdlWindowBackend() {
    return std::make_unique<SdlBackend>();
}

void* SdlMainWindowOrNull() {
    return g_window;
}

}  // namespace nv7::platform::detail

namespace nv7::platform {

void UseDummyVideoDriver() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

}  // namespace nv7::platform

namespace nv7::platform::detail {

bool SdlWindowToClient(int windowX, int windowY, int& x, int& y) {
    if (g_renderer == nullptr) return false;
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(g_renderer, windowX, windowY, &lx, &ly);
    // Towards minus infinity, so that a point just left of the picture stays outside it.
    x = static_cast<int>(lx < 0 ? lx - 1 : lx);
    y = static_cast<int>(ly < 0 ? ly - 1 : ly);
    return true;
}

}  // namespace nv7::platform::detail
