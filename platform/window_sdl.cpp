// The real window: one SDL window that shows the 5-6-5 frame scaled by whole multiples, nearest
// filtering, centred on black. The frame is written into the window's own surface (shared memory
// with the display server where it offers it): no 3D renderer is loaded, which would cost far more
// memory and time than a picture of 640 x 480 needs. Only where the system gives no such surface
// does an SDL renderer show the frame instead.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_backend.h"

namespace nv7::platform::detail {
namespace {

SDL_Window* g_window = nullptr;

// Where the frame lies in the window: its scale and the top-left corner of the scaled picture.
struct Layout {
    int scale = 1;
    int left = 0;
    int top = 0;
    int width = kClientWidth;  // the frame's own size
    int height = kClientHeight;
};
Layout g_layout;

class SdlBackend;
// The backend whose window is open, for the input's mapping of window points.
SdlBackend* g_backend = nullptr;

// A window point in the frame's coordinates, not clamped; towards minus infinity, so that a point
// just left of the picture stays outside it.
void WindowToFrame(const Layout& layout, int wx, int wy, int& x, int& y) {
    const int dx = wx - layout.left;
    const int dy = wy - layout.top;
    x = dx >= 0 ? dx / layout.scale : -((-dx + layout.scale - 1) / layout.scale);
    y = dy >= 0 ? dy / layout.scale : -((-dy + layout.scale - 1) / layout.scale);
}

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
        if (!InitVideo(Tell::Failure)) return false;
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
        g_window = window_;
        g_backend = this;
        g_layout = Layout{};
        WatchDisplayWindow(window_);
        if (SDL_GetWindowSurface(window_) != nullptr) {
            PaintSurface(true);
            return true;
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
        return true;
    }

    void Destroy() override {
        if (window_ != nullptr) StopWatchingDisplayWindow(window_);
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        g_window = nullptr;
        if (g_backend == this) g_backend = nullptr;
        textureWidth_ = textureHeight_ = 0;
        shown_.clear();
        shownWidth_ = shownHeight_ = 0;
        lutFormat_ = 0;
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
        if (window_ == nullptr) return;
        // A frame the window already shows costs nothing: most frames of a waiting screen are
        // the same picture again. Otherwise only the band of rows that changed is written.
        int first = 0, last = height - 1;
        const bool sameSize = width == shownWidth_ && height == shownHeight_ && !shown_.empty();
        if (sameSize && !ChangedRows(pixels, width, height, pitch, first, last)) return;
        KeepShown(pixels, width, height, pitch);
        if (renderer_ == nullptr) {
            PaintSurface(!sameSize, first, last);
            return;
        }
        if (texture_ == nullptr || width != textureWidth_ || height != textureHeight_) {
            if (texture_ != nullptr) SDL_DestroyTexture(texture_);
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
            if (texture_ == nullptr) {
                shown_.clear();
                return;
            }
            textureWidth_ = width;
            textureHeight_ = height;
            SDL_RenderSetLogicalSize(renderer_, width, height);
        }
        if (SDL_UpdateTexture(texture_, nullptr, pixels, pitch) != 0) {
            shown_.clear();
            return;
        }
        Repaint();
    }

    MouseState Mouse() override {
        MouseState m;
        if (window_ == nullptr) return m;
        int wx = 0, wy = 0;
        Uint32 b = SDL_GetMouseState(&wx, &wy);
        int lx = 0, ly = 0;
        if (!ToFrame(wx, wy, lx, ly)) return m;
        const int w = shownWidth_ > 0 ? shownWidth_ : kClientWidth;
        const int h = shownHeight_ > 0 ? shownHeight_ : kClientHeight;
        m.inside = SDL_GetMouseFocus() == window_ && lx >= 0 && ly >= 0 && lx < w && ly < h;
        m.x = std::clamp(lx, 0, w - 1);
        m.y = std::clamp(ly, 0, h - 1);
        if (b & SDL_BUTTON_LMASK) m.buttons |= 1;
        if (b & SDL_BUTTON_RMASK) m.buttons |= 2;
        if (b & SDL_BUTTON_MMASK) m.buttons |= 4;
        return m;
    }

    // A window point in the frame's coordinates, not clamped.
    bool ToFrame(int wx, int wy, int& x, int& y) const {
        if (window_ == nullptr) return false;
        if (renderer_ != nullptr) {
            float lx = 0, ly = 0;
            SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
            x = static_cast<int>(lx < 0 ? lx - 1 : lx);
            y = static_cast<int>(ly < 0 ? ly - 1 : ly);
            return true;
        }
        WindowToFrame(g_layout, wx, wy, x, y);
        return true;
    }

    WindowSize Desktop() override {
        if (!InitVideo(Tell::Nothing)) return {};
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
        if (!InitVideo(Tell::Nothing)) return {};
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

    // Puts the last frame up again (the window was uncovered while nothing pumps its events).
    void ShowLastFrame() { Repaint(); }

private:
    // The first and last rows in which the frame differs from the one shown; false when none.
    bool ChangedRows(const std::uint16_t* pixels, int width, int height, int pitch, int& first,
                     int& last) const {
        const std::size_t row = static_cast<std::size_t>(width) * sizeof(std::uint16_t);
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
        auto differs = [&](int y) {
            return std::memcmp(shown_.data() + static_cast<std::size_t>(y) * width,
                               bytes + static_cast<std::ptrdiff_t>(y) * pitch, row) != 0;
        };
        first = 0;
        while (first < height && !differs(first))
            ++first;
        if (first == height) return false;
        last = height - 1;
        while (last > first && !differs(last))
            --last;
        return true;
    }

    void KeepShown(const std::uint16_t* pixels, int width, int height, int pitch) {
        const std::size_t row = static_cast<std::size_t>(width) * sizeof(std::uint16_t);
        shown_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        shownWidth_ = width;
        shownHeight_ = height;
        const auto* bytes = reinterpret_cast<const unsigned char*>(pixels);
        for (int y = 0; y < height; ++y)
            std::memcpy(shown_.data() + static_cast<std::size_t>(y) * width,
                        bytes + static_cast<std::ptrdiff_t>(y) * pitch, row);
    }

    // The 5-6-5 colours as pixels of a 32-bit window surface.
    void BuildColourTable(const SDL_PixelFormat* format) {
        if (lutFormat_ == format->format && lut_) return;
        if (!lut_) lut_ = std::make_unique<std::array<Uint32, 65536>>();
        for (std::uint32_t c = 0; c < 65536; ++c) {
            const Uint8 r = static_cast<Uint8>(((c >> 11) & 0x1F) * 255 / 31);
            const Uint8 g = static_cast<Uint8>(((c >> 5) & 0x3F) * 255 / 63);
            const Uint8 b = static_cast<Uint8>((c & 0x1F) * 255 / 31);
            (*lut_)[c] = SDL_MapRGB(format, r, g, b);
        }
        lutFormat_ = format->format;
    }

    // Writes rows first..last of the frame shown into the window's surface, scaled, and shows
    // them; `whole` (or a window whose size changed) repaints everything, borders included.
    void PaintSurface(bool whole, int first = 0, int last = -1) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        const int w = shownWidth_ > 0 ? shownWidth_ : kClientWidth;
        const int h = shownHeight_ > 0 ? shownHeight_ : kClientHeight;
        Layout layout;
        layout.width = w;
        layout.height = h;
        layout.scale = std::max(1, std::min(surface->w / w, surface->h / h));
        layout.left = (surface->w - w * layout.scale) / 2;
        layout.top = (surface->h - h * layout.scale) / 2;
        if (layout.scale != g_layout.scale || layout.left != g_layout.left ||
            layout.top != g_layout.top || layout.width != g_layout.width ||
            layout.height != g_layout.height || surface != lastSurface_)
            whole = true;
        g_layout = layout;
        lastSurface_ = surface;
        if (whole) {
            first = 0;
            last = h - 1;
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        if (shown_.empty() || last < first) {
            if (whole) SDL_UpdateWindowSurface(window_);
            return;
        }
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        WriteRows(*surface, layout, first, last);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (whole) {
            SDL_UpdateWindowSurface(window_);
            return;
        }
        SDL_Rect band{layout.left, layout.top + first * layout.scale, w * layout.scale,
                      (last - first + 1) * layout.scale};
        SDL_Rect visible{};
        const SDL_Rect all{0, 0, surface->w, surface->h};
        if (SDL_IntersectRect(&band, &all, &visible))
            SDL_UpdateWindowSurfaceRects(window_, &visible, 1);
    }

    void WriteRows(SDL_Surface& surface, const Layout& layout, int first, int last) {
        const int w = layout.width;
        const int s = layout.scale;
        const int bytesPerPixel = surface.format->BytesPerPixel;
        // Columns and rows that fall outside a window smaller than the frame are left out.
        const int columns = std::min(w, (surface.w - layout.left + s - 1) / s);
        if (columns <= 0) return;
        if (bytesPerPixel == 4) {
            BuildColourTable(surface.format);
            for (int y = first; y <= last; ++y) {
                const int top = layout.top + y * s;
                if (top >= surface.h) break;
                auto* out =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                              static_cast<std::ptrdiff_t>(top) * surface.pitch) +
                    layout.left;
                const std::uint16_t* in = shown_.data() + static_cast<std::size_t>(y) * w;
                const int width = std::min(columns * s, surface.w - layout.left);
                for (int x = 0, o = 0; x < columns; ++x) {
                    const Uint32 pixel = (*lut_)[in[x]];
                    for (int k = 0; k < s && o < width; ++k)
                        out[o++] = pixel;
                }
                for (int k = 1; k < s && top + k < surface.h; ++k)
                    std::memcpy(reinterpret_cast<Uint8*>(out) +
                                    static_cast<std::ptrdiff_t>(k) * surface.pitch,
                                out, static_cast<std::size_t>(width) * 4);
            }
            return;
        }
        // Any other surface: SDL converts and scales the rows.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
            shown_.data() + static_cast<std::size_t>(first) * w, w, last - first + 1, 16,
            w * static_cast<int>(sizeof(std::uint16_t)), SDL_PIXELFORMAT_RGB565);
        if (frame == nullptr) return;
        SDL_Rect to{layout.left, layout.top + first * s, w * s, (last - first + 1) * s};
        SDL_BlitScaled(frame, nullptr, &surface, &to);
        SDL_FreeSurface(frame);
    }

    void Repaint() {
        if (window_ == nullptr) return;
        if (renderer_ == nullptr) {
            PaintSurface(true);
            return;
        }
        if (texture_ == nullptr) return;
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    // Whether a video that cannot start is told of on standard error. Only the window's creation
    // tells: the desktop's size is asked for before it (and answers none then), and the start
    // that cannot go on says why once.
    enum class Tell { Nothing, Failure };

    bool InitVideo(Tell tell) {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
        // The close box is the window's own business (the game may ask first); SDL_QUIT then
        // stands only for the system ending the program.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // The window's surface is the system's own memory, not a texture of a 3D renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!StartSdlVideo()) {
            if (tell == Tell::Nothing) return false;
            const char* display = std::getenv("DISPLAY");
            std::fprintf(stderr, "SDL_Init: %s (DISPLAY=%s)\n", SDL_GetError(),
                         display != nullptr ? display : "");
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
    // The frame the window shows, to recognise a frame shown again and to paint it anew.
    std::vector<std::uint16_t> shown_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    SDL_Surface* lastSurface_ = nullptr;
    std::unique_ptr<std::array<Uint32, 65536>> lut_;
    Uint32 lutFormat_ = 0;
};

}  // namespace

bool StartSdlVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    // Left to choose by itself, SDL falls back on a driver that shows nothing (offscreen) when
    // no display can be opened, and the program would run on for ever with a window no one sees
    // and no input: only the drivers of a screen are tried. A driver asked for by name
    // (SDL_VIDEODRIVER, a replay's dummy) is taken as asked.
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
        std::string drivers;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string_view driver = SDL_GetVideoDriver(i);
            if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
            if (!drivers.empty()) drivers += ',';
            drivers += driver;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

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
    if (g_backend == nullptr) return false;
    return g_backend->ToFrame(windowX, windowY, x, y);
}

void RepaintSdlMainWindow() {
    if (g_backend != nullptr) g_backend->ShowLastFrame();
}

}  // namespace nv7::platform::detail
