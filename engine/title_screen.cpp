/*
 * Shows the title picture and a cursor in a loop paced by the clock, composing each frame in a
 * 16-bit buffer that is handed to the platform whole. Start loads the pictures, ties the
 * activation hooks to one shared display state and hides the system cursor; Run then pumps
 * messages and presents frames until the pump reports the end. Stop undoes the hooks, the state
 * and the cursor, and the destructor calls it too.
 */
#include "engine/title_screen.h"

#include <algorithm>

#include "engine/app_activation.h"
#include "engine/bitmap.h"
#include "engine/lw2.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace nv7 {
namespace {

constexpr int kW = platform::kClientWidth;
constexpr int kH = platform::kClientHeight;
constexpr std::uint32_t kFrameMilliseconds = 33;
constexpr int kCursorSize = 32;

struct DisplayState {
    bool started = false;
    bool paused = false;
    bool appPaused = false;
};

// One state for the whole process, because the hooks set in Start capture no object and must still
// reach it.
DisplayState& Display() {
    static DisplayState state;
    return state;
}

// A black arrow with a white edge, for a game folder without its cursor picture.
SCursorPicture PlainArrow() {
    constexpr std::uint16_t kKey = 0xF81F;  // magenta
    SCursorPicture cursor;
    cursor.colorKey = kKey;
    cursor.picture.width = kCursorSize;
    cursor.picture.height = kCursorSize;
    cursor.picture.pixels.assign(kCursorSize * kCursorSize, kKey);
    for (int y = 0; y < 18; ++y) {
        // Rows 0 to 11 widen from 1 to 12 pixels; rows 12 to 17 narrow by two each, 12, 10, 8, 6,
        // 4, 2.
        const int width = y < 12 ? y + 1 : 12 - (y - 12) * 2;
        for (int x = 0; x < width && x < kCursorSize; ++x) {
            const bool edge = x == 0 || x == width - 1 || y == 17 || (y >= 12 && x == 0);
            cursor.picture.pixels[static_cast<std::size_t>(y) * kCursorSize + x] =
                edge ? 0xFFFF : 0x0000;
        }
    }
    return cursor;
}

}  // namespace

bool LoadTitlePicture(SPicture565& picture) {
    // Emptied first, so that a failure below leaves no earlier picture behind.
    picture = SPicture565{};
    LW2 pack("Title.nv7");
    if (!pack.IsOpen()) return false;
    const std::vector<std::uint8_t> entry = pack.ReadEntry(0);
    if (entry.empty()) return false;
    CBitmap bitmap;
    if (!bitmap.LoadBmpBytes(entry) || bitmap.IsEmpty()) return false;
    picture.width = bitmap.Width();
    picture.height = bitmap.Height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const SRgbColor c = bitmap.PixelRgb(x, y);
            // Drops the low bits of each channel: red 255, green 128, blue 0 becomes 31, 32, 0 and
            // packs to 0xFC00.
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
        }
    }
    return true;
}

SCursorPicture LoadCursorPicture() {
    return PlainArrow();
}

bool TitleScreenPresenting() {
    const DisplayState& d = Display();
    return d.started && !d.paused && !d.appPaused;
}

CTitleScreen::~CTitleScreen() {
    Stop();
}

bool CTitleScreen::Start() {
    frame_.assign(static_cast<std::size_t>(kW) * kH, 0);
    hasTitle_ = LoadTitlePicture(title_);
    cursor_ = LoadCursorPicture();
    SActivationHooks hooks;
    hooks.setDisplayPaused = [](bool on) { Display().paused = on; };
    hooks.setDisplayAppPaused = [](bool on) { Display().appPaused = on; };
    hooks.displayPresenting = TitleScreenPresenting;
    AppActivation().SetHooks(hooks);
    Display() = DisplayState{true, false, false};
    started_ = true;
    platform::ShowSystemCursor(false);
    return true;
}

void CTitleScreen::Stop() {
    // Makes a second call do nothing, such as the destructor's after an explicit Stop.
    if (!started_) return;
    started_ = false;
    Display() = DisplayState{};
    AppActivation().SetHooks({});
    platform::ShowSystemCursor(true);
}

void CTitleScreen::PresentFrame() {
    PaintTitleFrame(frame_, hasTitle_ ? &title_ : nullptr);
    const platform::MouseState mouse = platform::Mouse();
    if (mouse.inside) DrawCursor(frame_, cursor_, mouse.x, mouse.y);
    platform::PresentFrame(frame_.data(), kW, kH, kW * 2);
}

void CTitleScreen::Run() {
    std::uint32_t next = platform::TickCount();
    while (PumpWindowMessages()) {
        if (CanStepFrame()) PresentFrame();
        next += kFrameMilliseconds;
        const std::uint32_t now = platform::TickCount();
        // The signed difference stays right when the tick count wraps round. With next at 1033 and
        // now at 1010 the loop sleeps 23 ms; when late by up to one frame it goes straight on, so
        // the following frames win the time back.
        const auto wait = static_cast<std::int32_t>(next - now);
        if (wait > 0) {
            platform::Sleep(static_cast<std::uint32_t>(wait));
        } else if (wait < -static_cast<std::int32_t>(kFrameMilliseconds)) {
            next = now;  // fell behind (a modal wait, a stop): no catching up
        }
    }
}

void DrawCursor(std::vector<std::uint16_t>& frame, const SCursorPicture& cursor, int x, int y) {
    const SPicture565& p = cursor.picture;
    if (frame.size() < static_cast<std::size_t>(kW) * kH || p.width <= 0 || p.height <= 0 ||
        p.pixels.size() < static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
        return;
    // Clips to the frame: a 32-pixel-wide cursor at x = -5 covers columns 0 to 26 and reads its
    // own columns from 5 on.
    const int x0 = std::max(0, x), x1 = std::min(kW, x + p.width);
    const int y0 = std::max(0, y), y1 = std::min(kH, y + p.height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const std::uint16_t pixel =
                p.pixels[static_cast<std::size_t>(py - y) * p.width + (px - x)];
            if (pixel != cursor.colorKey) frame[static_cast<std::size_t>(py) * kW + px] = pixel;
        }
    }
}

}  // namespace nv7
