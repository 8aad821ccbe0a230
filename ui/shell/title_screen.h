#pragma once
// The display of the program's passes and what the main window needs of it: the title picture
// it paints itself before the display runs, and whether the display presents.

#include "ui/shell/main_window.h"

namespace nv7 {

// Entry 0 of Title.nv7 as 5-6-5 pixels, for the window's own painting; false when the pack or
// the picture is missing or bad.
bool LoadTitlePicture(SPicture565& picture);

// Whether the display is started and neither paused nor application-paused.
bool DisplayPresenting();

// Binds the activation state and the main window to the display.
void ConnectDisplayToWindow();

// Starts the display of a pass in the mode of the settings, black and without a picture, with
// the game's cursor; false when the display cannot start.
bool StartProgramDisplay();
// Releases the display of a pass.
void StopProgramDisplay();

}  // namespace nv7
