/*
 * Makes an ocean scene for callers that know just CScene.
 */
#include "sea/ocean/ocean_scenes.h"

#include "sea/ocean/ocean_scene.h"

namespace nv7 {

std::unique_ptr<CScene> MakeOceanScene() {
    return std::make_unique<COceanScene>();
}

}  // namespace nv7
