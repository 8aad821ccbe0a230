// A tab switch of the ship list with five rows shown: every row redrawn in the other tab, with
// the pictures already loaded (warm) and with a fresh drawer that loads them (cold), against
// the 34 ms of a frame. Skipped without the demo folder.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>

#include "core/settings.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "screens/select_ship_view.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

class ShipListScene {
public:
    ShipListScene() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        ready = std::filesystem::exists(std::filesystem::path(NV7_DEMO_DATA_DIR) / "infobox2.nv7");
        if (!ready) return;
        platform::SetGameFolder(NV7_DEMO_DATA_DIR);
        LoadDefaultSettings();
        GetDisplay().Initialize(&sink_, false, nullptr);
        ProgramFont().Create(kProgramFontCell);
        ScreenEffect().Setup();
        GetWorld().NewGame(SGameSeed(0));
        for (int s = 0; s < 5; ++s) {
            GetShipTable().GetShip(s).BuildFromType(s * 5, 10);
            GetShipTable().GetShip(s).SetLoad(0, s, 1, 10);
        }
        request_.ships = ships_;
    }
    ~ShipListScene() {
        if (!ready) return;
        ScreenEffect().Teardown();
        GetDisplay().Release();
    }
    // A list made anew: its drawer has loaded nothing yet.
    std::unique_ptr<CSelectShipView> MakeView() {
        auto view = std::make_unique<CSelectShipView>(false);
        if (!view->Create(request_, 401)) return nullptr;
        view->ActivateView();
        return view;
    }

    bool ready = false;

private:
    platform::CapturedFrameSink sink_;
    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
    const std::array<int, 5> ships_{0, 1, 2, 3, 4};
    ShipListRequest request_;
};

void BM_ShipListTabSwitchWarm(benchmark::State& state) {
    ShipListScene scene;
    if (!scene.ready) {
        state.SkipWithError("no demo folder");
        return;
    }
    auto view = scene.MakeView();
    if (!view) {
        state.SkipWithError("no view");
        return;
    }
    view->SelectTab(1);
    view->SelectTab(0);
    int tab = 0;
    for (auto _ : state) {
        tab = 1 - tab;
        view->SelectTab(tab);
    }
    view->Release();
}
BENCHMARK(BM_ShipListTabSwitchWarm)->Unit(benchmark::kMillisecond);

void BM_ShipListTabSwitchCold(benchmark::State& state) {
    ShipListScene scene;
    if (!scene.ready) {
        state.SkipWithError("no demo folder");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto view = scene.MakeView();
        state.ResumeTiming();
        if (!view) {
            state.SkipWithError("no view");
            return;
        }
        // Opened on the interior tab: the exterior's pictures are all loaded by this switch.
        view->SelectTab(1);
        state.PauseTiming();
        view->Release();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShipListTabSwitchCold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nv7
