/*
 * Links the display to the window and to the activation state, and starts and stops it for a pass.
 * The two hook tables filled here hold plain functions and lambdas without captures that look up
 * the display, input, view and sound managers when called, so binding them does not need a running
 * display. StartProgramDisplay and StopProgramDisplay form a pair around a pass and also hide and
 * show the system cursor.
 */
#include "ui/shell/title_screen.h"

#include "core/bitmap.h"
#include "core/game_state.h"
#include "core/lw2.h"
#include "core/settings.h"
#include "platform/window.h"
#include "platform/window_frame_sink.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/settings_dialog.h"
#include "ui/sound/movie_player.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"

namespace nv7 {

bool LoadTitlePicture(SPicture565& picture) {
    // Cleared first, so every failing return leaves an empty picture rather than the caller's
    // former one.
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
            // Packs 8-bit channels into 5-6-5 by dropping low bits: r 200, g 100, b 50 become 25,
            // 25 and 6, packed as 0xCB26.
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
        }
    }
    return true;
}

bool DisplayPresenting() {
    CDisplayManager& display = GetDisplay();
    return display.IsInitialized() && !display.IsPaused() && !display.IsAppPaused();
}

void ConnectDisplayToWindow() {
    SActivationHooks activation;
    activation.setDisplayPaused = [](bool on) { GetDisplay().SetPaused(on); };
    activation.setDisplayAppPaused = [](bool on) { GetDisplay().SetAppPaused(on); };
    activation.displayPresenting = DisplayPresenting;
    activation.setInputActive = [](bool on) { InputManager().SetActive(on); };
    activation.resetPointer = [] { ViewManager().RequestPointerReset(); };
    activation.pauseMusic = [](bool on) {
        if (on)
            SoundManager().PauseMusic();
        else
            SoundManager().ResumeMusic();
    };
    AppActivation().SetHooks(activation);

    SMainWindowHooks window;
    window.loadTitlePicture = LoadTitlePicture;
    window.displayPresenting = DisplayPresenting;
    window.displayResume = [] { GetDisplay().OnResume(); };
    window.displaySuspend = [] { GetDisplay().OnSuspend(); };
    window.showAbout = ShowAboutBox;
    BindMovieHooks(window);
    MainWindow().SetHooks(window);
}

bool StartProgramDisplay() {
    CDisplayManager& display = GetDisplay();
    // A failed start returns before the cursor is hidden, so the system's cursor stays visible for
    // whatever is shown next.
    if (!display.Initialize(&platform::MainWindowFrameSink(), Settings().fullScreen != 0, nullptr))
        return false;
    // The cursor is drawn where the input manager's pointer is: in full screen that pointer is
    // built from relative movement and can stand elsewhere than the system's.
    display.SetPointerSource([] { return SPoint{InputManager().x, InputManager().y}; });
    // The game draws its own cursor.
    platform::ShowSystemCursor(false);
    display.RequestFullRedraw();
    return true;
}

void StopProgramDisplay() {
    // Without a started display this does nothing, so the cursor is shown again only to answer the
    // hiding done by a successful start.
    if (!GetDisplay().IsInitialized()) return;
    GetDisplay().Release();
    platform::ShowSystemCursor(true);
}

}  // namespace nv7
