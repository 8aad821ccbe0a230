#pragma once
// The program's one top-level window and its reactions to what the desktop tells it: activation
// feeds the activation state, painting shows the title picture while the display does not
// present, closing asks first during play, and the windowed menu's commands.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/window.h"

namespace nv7 {

// Commands of the windowed menu.
inline constexpr int kCommandExit = 40001;
inline constexpr int kCommandAbout = 40003;
inline constexpr int kCommandHelp = 40005;

// A picture of 5-6-5 pixels, rows packed.
struct SPicture565 {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;
};

// What the window reaches of other parts of the program; bound at start-up. An empty entry is
// skipped (a missing quit confirmation lets the window close).
struct SMainWindowHooks {
    bool (*confirmQuit)() = nullptr;
    bool (*displayPresenting)() = nullptr;  // started and neither paused nor application-paused
    bool (*moviePlaying)() = nullptr;
    void (*movieEvents)() = nullptr;  // the movie has something to report
    void (*releaseMovie)() = nullptr;
    void (*displayResume)() = nullptr;   // the display comes back after a mode change
    void (*displaySuspend)() = nullptr;  // the user switches away: keep what would be lost
    void (*showAbout)() = nullptr;
    bool (*loadTitlePicture)(SPicture565& picture) = nullptr;
};

struct SClientRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CMainWindow final : public platform::WindowEvents {
public:
    ~CMainWindow() override;

    // Makes the window in the given mode and shows it; 0 when the system cannot.
    int Create(bool fullScreen);
    // Full screen: the whole desktop, no menu. Windowed: the menu's keys work.
    void SetScreenMode(bool fullScreen);
    // Windowed: gives the window a client area of that size, takes it out of the top-most band
    // and keeps its left and top edges inside the desktop's usable area.
    void FitClientArea(int width, int height);
    void UpdateClientRect();
    const SClientRect& ClientRect() const { return clientRect_; }
    // The window is alive from its creation until the pump reports the end (quit).
    void MarkClosed() { alive_ = false; }
    bool IsAlive() const { return alive_; }
    bool IsFullScreen() const { return fullScreen_; }
    // Closes the window as the menu's exit does: the program's loops end.
    void Destroy();

    void SetHooks(const SMainWindowHooks& hooks) { hooks_ = hooks; }
    const SMainWindowHooks& GetHooks() const { return hooks_; }

    // The window procedure's reactions.
    void OnActivate(bool active, bool minimized) override;
    void OnAppActivate(bool active) override;
    void OnExpose() override;
    void OnClose() override;
    void OnDestroy() override;
    void OnCommand(int command) override;
    void OnMove() override;
    void OnSwitchKey() override;
    void OnDisplayChange() override;
    void OnMovieEvent() override;

private:
    // The enhanced edition drops the Alt keys (the menu's commands, switching away) while a
    // movie plays.
    bool DropsSystemKeys() const;

    bool alive_ = false;
    bool fullScreen_ = false;
    SClientRect clientRect_;
    SMainWindowHooks hooks_;
};

CMainWindow& MainWindow();

// Delivers the window's pending events; once the pump reports the end of the program the main
// window is marked closed. Returns whether the window is still alive.
bool PumpWindowMessages();

// The keys of the windowed menu: Alt+X exit, Alt+A about, Alt+H the supplementary help.
std::span<const platform::WindowMenuItem> MainMenuKeys();

// The frame the window paints while the display does not present: white, with the picture at
// its own size centred in 640 x 480 (cut where it is larger).
void PaintTitleFrame(std::span<std::uint16_t> frame, const SPicture565* picture);

}  // namespace nv7
