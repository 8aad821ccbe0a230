/*
 * Keeps the state of the one window and answers the platform's events: activation goes to the
 * activation state, exposure is painted here, and most other events go to hooks. Ending takes
 * several steps. Destroy removes the platform window, OnDestroy releases the movie and posts the
 * quit, and IsAlive turns false once PumpWindowMessages sees the pump end. Loops therefore have to
 * keep pumping and test its result.
 */
#include "ui/shell/main_window.h"

#include <algorithm>

#include "edition/edition.h"
#include "ui/shell/app_activation.h"

namespace nv7 {
namespace {

constexpr std::uint16_t kWhite = 0xFFFF;

constexpr platform::WindowMenuItem kMenuKeys[] = {
    {'x', kCommandExit},   // File > Exit
    {'a', kCommandAbout},  // Help > Version
    {'h', kCommandHelp},   // Help > supplementary information
};

}  // namespace

CMainWindow::~CMainWindow() {
    alive_ = false;
}

int CMainWindow::Create(bool fullScreen) {
    if (!platform::CreateMainWindow(edition::kWindowTitle, fullScreen, this)) return 0;
    SetScreenMode(fullScreen);
    UpdateClientRect();
    // Set only after creation succeeded, so a failed Create does not mark the window alive.
    alive_ = true;
    return 1;
}

void CMainWindow::SetScreenMode(bool fullScreen) {
    fullScreen_ = fullScreen;
    // The platform is asked for the real mode, since fullScreen_ has just been overwritten; a
    // window already in that mode is not switched again.
    if (platform::IsWindowFullScreen() != fullScreen) platform::SetWindowFullScreen(fullScreen);
    if (fullScreen) {
        platform::SetWindowMenu({});
    } else {
        platform::SetWindowMenu(MainMenuKeys());
    }
    UpdateClientRect();
}

void CMainWindow::FitClientArea(int width, int height) {
    if (!platform::MainWindowExists()) return;
    platform::SetWindowClientSize(width, height);
    platform::SetWindowAlwaysOnTop(false);
    // The title bar must stay where the user can take hold of it: the window is moved so that
    // its left and top edges are not left of or above the desktop's usable area.
    const platform::WindowRect work = platform::UsableDesktopArea();
    // Measured after the resize, so that the check below sees the final frame.
    const platform::WindowRect frame = platform::MainWindowFrame();
    // Each edge is corrected by itself: with a usable area starting at (0, 25), a frame at (100,
    // -30) moves to (100, 25) and keeps its x.
    if (work.width > 0 && work.height > 0 && (frame.x < work.x || frame.y < work.y))
        platform::MoveMainWindow(std::max(frame.x, work.x), std::max(frame.y, work.y));
    UpdateClientRect();
}

void CMainWindow::UpdateClientRect() {
    // Frames go to the window through the present call, which places and scales them itself;
    // the display sees the client area at the origin in both modes.
    clientRect_ = {0, 0, platform::kClientWidth, platform::kClientHeight};
}

void CMainWindow::Destroy() {
    platform::DestroyMainWindow();
}

void CMainWindow::OnActivate(bool active, bool minimized) {
    // A minimised window counts as suspended even when it is reported active.
    nv7::SetSuspended(!(active && !minimized));
}

void CMainWindow::OnAppActivate(bool active) {
    nv7::SetAppInactive(!active);
}

void CMainWindow::OnExpose() {
    bool presenting = hooks_.displayPresenting != nullptr && hooks_.displayPresenting();
    bool movie = hooks_.moviePlaying != nullptr && hooks_.moviePlaying();
    // The display or the movie owns the window's picture now, and a title frame would cover it.
    if (presenting || movie) return;
    std::vector<std::uint16_t> frame(static_cast<std::size_t>(platform::kClientWidth) *
                                     platform::kClientHeight);
    SPicture565 picture;
    // The picture is loaded anew for each exposure and freed on return; when loading fails, the
    // frame is plain white.
    bool loaded = hooks_.loadTitlePicture != nullptr && hooks_.loadTitlePicture(picture);
    PaintTitleFrame(frame, loaded ? &picture : nullptr);
    // The last argument is the row length in bytes: 640 pixels of 2 bytes make 1280.
    platform::PresentFrame(frame.data(), platform::kClientWidth, platform::kClientHeight,
                           platform::kClientWidth * 2);
}

void CMainWindow::OnClose() {
    // The base edition ignores the close box; it ends through the game's own menus.
    if constexpr (edition::kIsBase) return;
    if (hooks_.confirmQuit == nullptr || hooks_.confirmQuit()) Destroy();
}

void CMainWindow::OnDestroy() {
    if (hooks_.releaseMovie != nullptr) hooks_.releaseMovie();
    platform::PostQuit();
}

bool CMainWindow::DropsSystemKeys() const {
    if constexpr (edition::kIsBase) return false;
    return hooks_.moviePlaying != nullptr && hooks_.moviePlaying();
}

void CMainWindow::OnCommand(int command) {
    if (DropsSystemKeys()) return;
    switch (command) {
        case kCommandExit:
            Destroy();
            break;
        case kCommandAbout:
            // The pair holds input, music and the display paused while the hook runs. If the
            // window's own activation events suspend or resume in the meantime, the repeated call
            // here changes nothing.
            nv7::SetSuspended(true);
            if (hooks_.showAbout != nullptr) hooks_.showAbout();
            nv7::SetSuspended(false);
            break;
        case kCommandHelp:
            nv7::SetAppInactive(true);
            nv7::SetAppInactive(false);
            break;
        default:
            break;
    }
}

void CMainWindow::OnMove() {
    UpdateClientRect();
}

void CMainWindow::OnSwitchKey() {
    if (DropsSystemKeys()) return;
    if (hooks_.displaySuspend != nullptr) hooks_.displaySuspend();
}

void CMainWindow::OnDisplayChange() {
    // A mode change matters only in full screen, and the display is brought back only if it was
    // presenting.
    if (fullScreen_ && hooks_.displayResume != nullptr && hooks_.displayPresenting != nullptr &&
        hooks_.displayPresenting()) {
        hooks_.displayResume();
    }
}

void CMainWindow::OnMovieEvent() {
    if (hooks_.movieEvents != nullptr) hooks_.movieEvents();
}

CMainWindow& MainWindow() {
    static CMainWindow window;
    return window;
}

bool PumpWindowMessages() {
    // This is where the end of the program becomes visible to the loops: once the flag is cleared,
    // later calls answer false too.
    if (!platform::PumpEvents()) MainWindow().MarkClosed();
    return MainWindow().IsAlive();
}

std::span<const platform::WindowMenuItem> MainMenuKeys() {
    return kMenuKeys;
}

void PaintTitleFrame(std::span<std::uint16_t> frame, const SPicture565* picture) {
    constexpr int kW = platform::kClientWidth;
    constexpr int kH = platform::kClientHeight;
    // A buffer too small for the window is left untouched, as the row copies below would run past
    // its end.
    if (frame.size() < static_cast<std::size_t>(kW) * kH) return;
    std::fill(frame.begin(), frame.end(), kWhite);
    // An unusable picture leaves the white frame. The pixel count is compared with width x height
    // because the copy trusts those two numbers.
    if (picture == nullptr || picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() <
            static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
        return;
    // A picture larger than the window gets negative offsets: 800 x 600 gives left -80 and top
    // -60, and the bounds below clip it to the full 640 x 480. A 320 x 200 picture gives 160 and
    // 140 and fills columns 160 to 479 and rows 140 to 339.
    const int left = (kW - picture->width) / 2;
    const int top = (kH - picture->height) / 2;
    const int x0 = std::max(0, left), x1 = std::min(kW, left + picture->width);
    const int y0 = std::max(0, top), y1 = std::min(kH, top + picture->height);
    for (int y = y0; y < y1; ++y) {
        // Skips the part cut off at the top and left: for the 800 x 600 picture, the first row
        // copied is row 60, from column 80.
        const std::uint16_t* src = picture->pixels.data() +
                                   static_cast<std::size_t>(y - top) * picture->width + (x0 - left);
        std::copy(src, src + (x1 - x0), frame.data() + static_cast<std::size_t>(y) * kW + x0);
    }
}

}  // namespace nv7
