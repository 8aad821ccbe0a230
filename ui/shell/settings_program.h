#pragma once
// The base edition has no settings dialog at start-up: its settings are made by a settings
// program of their own (the settings dialog in a process of its own), which the game starts in
// its place until the settings have once been saved.

#include <string>
#include <string_view>

namespace nv7 {

// The settings program, built beside the programs.
inline constexpr std::string_view kSettingsProgramName = "nv7setup";

// With the edition's settings key present and "Environment" missing or 0, starts the settings
// program through `start` and answers true when it started: the game then ends at once. Without
// the key, with the settings saved, or when the program cannot be started, false: the game goes
// on with the settings as stored.
bool StartSettingsProgramInstead(bool (*start)(std::string_view fileName));

// The settings program's own run: the settings dialog on a display of its own. The game ended
// when it started this program, so once OK has saved the settings a message box says that the
// game is to be started again. 1 when the settings were saved, 0 when the dialog was cancelled
// (or could not be shown).
int RunSettingsProgram();

// What that message box says, in Big5.
std::string SettingsSavedText();

}  // namespace nv7
