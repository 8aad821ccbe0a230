#pragma once
// How the scene manager gets its scenes: the ocean and the sea-area map of the sea, the town of
// the towns. The programs bind a factory that makes theirs, so that the game flow builds and is
// tested without them.

#include <memory>

#include "game/scene.h"

namespace nv7 {

class CSceneFactory {
public:
    virtual ~CSceneFactory() = default;
    // A new scene of the kind (ocean, sea area or town); none when there is none of that kind.
    virtual std::unique_ptr<CScene> MakeScene(SceneKind kind) = 0;
};

}  // namespace nv7
