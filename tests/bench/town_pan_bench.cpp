// One frame of the town screen while the panorama pans: the picture window redrawn a pixel
// further toward the hovered facility's side (as the town map's pan hook does once the pointer
// has rested on a point), then the frame composed and presented over the frame, panel, money
// box, command bar, points and buttons. The panorama swings from the left edge to the right one
// and back, so every frame moves it. The frame step it must keep within is 34 ms. Skipped
// without the demo folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "core/random.h"
#include "tests/bench/town_screen_display.h"
#include "town/town_scene.h"
#include "ui/display/display_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

struct PanWorld {
    PanWorld() : bound({&presenter, &upCalls, &context, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
        SetRandomState(7);
        GetTownRoute().Reset();
        GetWorld().NewGame(SGameSeed(0));
        context.place = SSceneDesc::ForTown(GetHeroFleet()->GetTownByte(), CTownScene::kMapMode);
    }
    HeadlessPresenter presenter;
    HeadlessUpCalls upCalls;
    HeadlessGameContext context;
    ScopedWorldServices bound;
};

void BM_TownPanFrame(benchmark::State& state) {
    const std::filesystem::path demo = NV7_DEMO_DATA_DIR;
    if (!std::filesystem::exists(demo / "TownGrp.NV7")) {
        state.SkipWithError("no demo folder");
        return;
    }
    PanWorld world;
    const bench::TownScreenDisplay screen(demo);
    CDisplayManager& display = GetDisplay();
    {
        CTownScene scene;
        if (scene.BuildScreen() != 1) {
            state.SkipWithError("the town screen was not built");
        } else {
            // The plaza lies on the right, the tavern on the left: the pan turns at each edge.
            int target = kFacilityPlaza;
            std::int64_t moved = 0;
            for (auto _ : state) {
                if (scene.PanTowardFacility(target) == 0) {
                    target = target == kFacilityPlaza ? kFacilityTavern : kFacilityPlaza;
                    scene.PanTowardFacility(target);
                }
                display.DisplayFrame();
                ++moved;
            }
            state.counters["frames"] = static_cast<double>(moved);
            scene.TearDownScreen();
        }
    }
}
BENCHMARK(BM_TownPanFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nv7
