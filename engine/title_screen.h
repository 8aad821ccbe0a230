#pragma once
// The first screen the program shows: the title picture centred on white, composed by the
// display with the game's cursor following the mouse, until the window is closed.

#include <memory>

#include "engine/main_window.h"

namespace nv7 {

class CSurfaceSprite;

// Entry 0 of Title.nv7 as 5-6-5 pixels, for the window's own painting; false when the pack or
// the picture is missing or bad.
bool LoadTitlePicture(SPicture565& picture);

// Whether the display is started and neither paused nor application-paused.
bool DisplayPresenting();

// Binds the activation state and the main window to the display.
void ConnectDisplayToWindow();

class CTitleScreen {
public:
    CTitleScreen();
    ~CTitleScreen();
    CTitleScreen(const CTitleScreen&) = delete;
    CTitleScreen& operator=(const CTitleScreen&) = delete;

    // Starts the display in the mode of the settings and shows the title; false when the
    // display cannot start.
    bool Start();
    // Steps frames through the frame step until the program quits (game state 5).
    void Run();
    // Takes the title away and releases the display.
    void Stop();

private:
    bool started_ = false;
    std::unique_ptr<CSurfaceSprite> title_;
};

}  // namespace nv7
