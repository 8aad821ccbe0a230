// One frame of the plaza over the town screen on the demo folder's pictures: ten townspeople
// walking between five stalls and a passer-by crossing, each moved by the crowd's frame step,
// then the frame composed and presented. The frame step it must keep within is 34 ms. Skipped
// without the demo folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/random.h"
#include "tests/bench/town_screen_display.h"
#include "town/plaza/plaza_view.h"
#include "town/town_scene.h"
#include "ui/display/display_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

struct PlazaWorld {
    PlazaWorld() : bound({&presenter, &upCalls, &context, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
        SetRandomState(7);
        GetTownRoute().Reset();
        GetWorld().NewGame(SGameSeed(0));
        context.place = SSceneDesc::ForTown(GetHeroFleet()->GetTownByte(), 0);
        CTown& town = GetTownTable().GetTown(GetHeroFleet()->GetTownByte());
        town.SetDegree(0, 7000);
        town.SetWantedEntry(0, 5, 50);
    }
    HeadlessPresenter presenter;
    HeadlessUpCalls upCalls;
    HeadlessGameContext context;
    ScopedWorldServices bound;
};

void BM_PlazaFrame(benchmark::State& state) {
    const std::filesystem::path demo = NV7_DEMO_DATA_DIR;
    if (!std::filesystem::exists(demo / "PLAZA.NV7")) {
        state.SkipWithError("no demo folder");
        return;
    }
    PlazaWorld world;
    const bench::TownScreenDisplay screen(demo);
    CDisplayManager& display = GetDisplay();
    {
        CTownScene scene;
        scene.BuildScreen();
        scene.HideMapControls();
        CPlazaView view(&scene);
        view.Create(2);
        view.ActivateView();
        CPlazaSylphid& crowd = *view.GetCrowd();
        crowd.AllowPassersBy(true);
        for (auto _ : state) {
            // A passer-by is always on his way across.
            if (view.GetPasserBy() == nullptr) crowd.BringPasserBy();
            display.DisplayFrame();
        }
        state.counters["walkers"] = crowd.GetCrowdSize();
        view.DeactivateView();
        view.Detach();
        scene.TearDownScreen();
    }
}
BENCHMARK(BM_PlazaFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nv7
