#pragma once
// The sea-area scene: the route map of one sea area as a full-screen scene of its own, where
// the player decides what the fleet does next without sailing. He looks at the neighbouring
// areas and the world, inspects towns, fleets and forces, opens the posts, information, crew
// and system screens, goes back into the port he has just left, sets sail on the ocean, or
// picks a town and starts an auto-move there, which hands over to the ocean scene.
//
// No world time passes while it runs: it advances no tick and moves no fleet.

#include <memory>

#include "game/scene.h"
#include "sea/maps/route_map.h"

namespace nv7 {

// Why an auto-move cannot start.
enum AutoMoveRefusal : int {
    kAutoMoveAllowed = 0,
    kAutoMoveNoRoute = 1,
    kAutoMoveNoCaptain = 2,
    kAutoMoveNoSurveyor = 3,
};

class CSeaAreaScene : public CRouteMap, public CScene {
public:
    static constexpr int kAutoMoveButton = 1;

    SceneKind GetKind() const override { return SceneKind::SeaArea; }
    void Run(int samePlace, int firstRun) override;
    // 1: the force's name changed, the force strip reads its names again.
    void Refresh(int what) override;

    int OnShortcut(int n) override;
    void BuildCommandButtons(CGeneralCommandView& bar) override;
    int IsDialog() override { return 0; }
    int OnSail() override;
    int OnEnterPort() override;
    int OnTownClicked(int town) override;

    static AutoMoveRefusal CheckAutoMove(int from, int to);
    // The crew member's line for a refusal.
    static void SayAutoMoveRefusal(AutoMoveRefusal refusal);
};

}  // namespace nv7
