#pragma once
// Plain scenes for tests that need a place without its screen: each names its place on a dark
// screen, runs the place's events on arrival, lets the world's clock run while it is shown, and
// opens the system menu (cancel or a right click) and the information menu (confirm or a left
// click).

#include <memory>

#include "game/scene_factory.h"

namespace nv7 {

class CStandInSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override;
};

// The name the stand-in shows for a place.
std::string StandInPlaceName(const SSceneDesc& place);

}  // namespace nv7
