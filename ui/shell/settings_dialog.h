#pragma once
// The settings dialog, where the player changes the environment settings (they take effect when
// the display and input start again), and the about box with the program's version and the
// title picture. Both are modal dialogs drawn over the main window's display; while one is open
// the game's frame input is suspended.

#include "core/settings.h"
#include "ui/views/dialog_box.h"

namespace nv7 {

// The settings dialog's controls.
inline constexpr int kSettingsOk = 1;
inline constexpr int kSettingsCancel = 2;
inline constexpr int kSettingsClear = 3;   // hidden; clears the stored settings
inline constexpr int kSettingsRevert = 4;  // back to the values at opening
inline constexpr int kSettingsWheel = 1000;
inline constexpr int kSettingsEightBit = 1005;
inline constexpr int kSettingsEmulation = 1006;
inline constexpr int kSettingsFullScreen = 1007;
inline constexpr int kSettingsAllUpdate = 1008;
inline constexpr int kSettingsDevices = 1010;
inline constexpr int kSettingsTypeV = 1012;
inline constexpr int kSettingsTypeS = 1013;
inline constexpr int kSettings3d = 1014;
inline constexpr int kSettingsPseudo3d = 1015;

// What the dialog ends with.
inline constexpr int kSettingsDialogCancelled = 0;  // cancelled, or it could not be shown
inline constexpr int kSettingsDialogSaved = 1;      // OK: the record took the values, saved
// OK: the record took the values, but the settings file could not be written (WriteSettings has
// named it and the reason on standard error).
inline constexpr int kSettingsDialogNotSaved = 2;
// RunSettingsDialogOnOwnDisplay only: no window or display could be started to show the dialog
// on (standard error says why).
inline constexpr int kSettingsDialogNoDisplay = 3;

// The dialog itself, for whoever runs it on a display already started.
class CSettingsDialog final : public CDialogBox {
public:
    CSettingsDialog();
    // Sets the values at opening aside and fills the controls; false when the panel cannot be
    // made.
    bool Open();
    // Fills the controls from the record; the clear button only once the settings were saved.
    void FillControls();

protected:
    int OnCommand(int id) override;

private:
    void ReadControls();

    SSettings atOpening_;
};

// Runs the settings dialog over the game's display; one of the results above.
int RunSettingsDialog();

// The same dialog where the game's display is not running: after the display could not start,
// and in the settings program. Makes the main window (windowed) when there is none, starts a
// windowed display and the input over it, runs the dialog, and lets go of what it started.
// kSettingsDialogNoDisplay when the window or its display cannot start.
int RunSettingsDialogOnOwnDisplay();

// The about box with "Version " and the program's version, and the title picture.
void ShowAboutBox();

// The text the about box shows for the program's version.
const char* AboutVersionText();

}  // namespace nv7
