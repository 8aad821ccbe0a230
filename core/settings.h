#pragma once
// The seven environment settings that decide how the display, the sea view and the input start,
// and their place in the settings store (the edition's key, one number value per setting).

#include <cstdint>

namespace nv7 {

struct SSettings {
    std::uint32_t surfaceOnVideo = 0;     // "SurfaceOnVideo": off-screen surfaces in video memory
    std::uint32_t rendering3d = 1;        // "3dRendering": the sea in 3D (1) or pseudo-3D (0)
    std::uint32_t expect8BitTexture = 1;  // "Expect8BitTexture": prefer palettised textures
    std::uint32_t onlyEmulation3d = 0;    // "3dOnlyEmulation": software 3D devices only
    std::uint32_t fullScreen = 1;         // "FullScreen": full screen (1) or windowed (0)
    std::uint32_t useWheel = 0;           // "UseWheel": use the mouse wheel
    std::uint32_t forceAllUpdate = 0;     // "ForceAllUpdate": redraw the whole screen every frame

    bool operator==(const SSettings&) const = default;
};

// The program's one record.
SSettings& Settings();

// Copies the built-in defaults into the record.
void LoadDefaultSettings();
// 1 when the edition's key exists in the store.
int SettingsKeyExists();
// Each of the seven values stored as a number replaces its field; 1 only when all seven were
// there. A missing key, a missing value or a value of another type keeps the field.
int ReadSettings();
// Writes "Environment" = 1 and the seven fields; 1 when all eight writes succeeded. A failure is
// named on standard error with the settings file and the system's reason.
int WriteSettings();
// The system's error number of the last WriteSettings, so that the player can be told why it
// failed (ENOSPC: the disk is full; EACCES: the file is read-only); 0 when it succeeded.
int SettingsWriteError();
// Removes "Environment" and the seven values.
void DeleteSettings();
// The "Environment" value (1 once the settings were saved from the dialog); 0 when missing.
std::uint32_t ReadEnvironmentFlag();
// Creates the key and writes the settings; 1 on success.
int CreateSettingsKey();

}  // namespace nv7
