#pragma once
// The running game as a save slot holds it: the whole file image written into memory, and read
// back as the load command reads a slot (a new game for the header's hero, then the body).

#include <cstdint>
#include <vector>

#include "world/save/save_data_file.h"
#include "world/save/save_game.h"

namespace nv7::test {

inline std::vector<std::uint8_t> SaveGameImage() {
    return SaveWorldToBytes(SSaveSummary{}, false);
}

// True when the image loaded whole and sound.
inline bool LoadGameImage(const std::vector<std::uint8_t>& image) {
    CSaveDataFile file;
    if (!file.OpenReadBytes(image, false)) return false;
    const bool loaded = LoadWorldBody(file, false);
    const bool sound = file.CheckIntegrity() && !file.IsDamaged();
    file.CloseRead();
    return loaded && sound;
}

}  // namespace nv7::test
