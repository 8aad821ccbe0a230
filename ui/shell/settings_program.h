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
// game is to be started again. When OK could not write the settings file the box says that
// nothing was saved, in the game's words for a full disk when there was no room, else in those
// for a read-only file (standard error names the file and the reason), and the game would go on
// finding its settings unsaved. Answers the program's exit status: 0 when the
// settings were saved or the dialog cancelled, kSettingsNotSavedStatus when they could not be
// written, kSettingsNotShownStatus when no display could be opened to show the dialog on.
int RunSettingsProgram();
inline constexpr int kSettingsNotSavedStatus = 1;
inline constexpr int kSettingsNotShownStatus = 1;

// What that message box says, in Big5.
std::string SettingsSavedText();

}  // namespace nv7
