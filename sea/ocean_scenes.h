#pragma once
// The sea's scenes for the game's scene factory: the ocean (sailing and battle).

#include <memory>

#include "game/scene.h"

namespace nv7 {

std::unique_ptr<CScene> MakeOceanScene();

}  // namespace nv7
