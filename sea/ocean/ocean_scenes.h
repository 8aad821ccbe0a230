#pragma once
// The sea's scenes for the game's scene factory: the ocean (sailing and battle) and the sea
// area's route map.

#include <memory>

#include "game/scene.h"

namespace nv7 {

std::unique_ptr<CScene> MakeOceanScene();
std::unique_ptr<CScene> MakeSeaAreaScene();

}  // namespace nv7
