#pragma once
// The first screen the program shows: the title picture centred on white with the game's
// cursor following the mouse, until the window is closed.

#include <cstdint>
#include <vector>

#include "engine/main_window.h"

namespace nv7 {

// Entry 0 of Title.nv7 as 5-6-5 pixels; false when the pack or the picture is missing or bad.
bool LoadTitlePicture(SPicture565& picture);

// The game's mouse cursor: a 32 x 32 picture whose colour key marks what is see-through.
struct SCursorPicture {
    SPicture565 picture;
    std::uint16_t colorKey = 0;
};
// The cursor of the game folder, else a plain arrow.
SCursorPicture LoadCursorPicture();

// Whether the title screen's display is started and neither paused nor application-paused.
bool TitleScreenPresenting();

class CTitleScreen {
public:
    ~CTitleScreen();
    // Starts the display and loads the pictures; false when the display cannot start.
    bool Start();
    // Shows frames at the frame pace until the main window is closed.
    void Run();
    void Stop();
    // Composes one frame (the title, then the cursor at the mouse) and presents it.
    void PresentFrame();

private:
    bool started_ = false;
    SPicture565 title_;
    bool hasTitle_ = false;
    SCursorPicture cursor_;
    std::vector<std::uint16_t> frame_;
};

// Draws the cursor with its top left at (x, y), cut at the frame's edges.
void DrawCursor(std::vector<std::uint16_t>& frame, const SCursorPicture& cursor, int x, int y);

}  // namespace nv7
