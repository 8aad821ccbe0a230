#pragma once
// The base edition has no settings dialog at start-up: its settings are made by a settings
// program of their own (the settings dialog in a process of its own), which the game starts in
// its place until the settings have once been saved.

#include <string_view>

namespace nv7 {

// The settings program, built beside the programs.
inline constexpr std::string_view kSettingsProgramName = "nv7setup";

// With the edition's settings key present and "Environment" missing or 0, starts the settings
// program through `start` and answers true when it started: the game then ends at once. Without
// the key, with the settings saved, or when the program cannot be started, false: the game goes
// on with the settings as stored.
bool StartSettingsProgramInstead(bool (*start)(std::string_view fileName));

}  // namespace nv7
