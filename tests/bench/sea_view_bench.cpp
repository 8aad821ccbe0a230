// One frame of the ocean screen's sea view in a battle: 20 ships, 100 shells in flight or
// splashing, clouds and rain, on a sea with land and the 3-D sea at the best quality (Gouraud
// shading, specular haze, perspective-correct texturing). Measured: the view's own update (sky,
// sea picture, ship records, weather), the sea picture's composition alone, and the update with
// the whole frame composed and presented. The software sea and the fastest quality stand beside
// it. The goal is a frame under 4 ms on one core. Skipped without the demo folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/settings.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "sea/view/map_view.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_sprites.h"
#include "tools/nv7pack/lib/world_map_writer.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr SWorldPoint kFleetAt{20008, 10008};

class SeaBattleScene {
public:
    SeaBattleScene(bool threeD, int quality)
        : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        ready = std::filesystem::exists(std::filesystem::path(NV7_DEMO_DATA_DIR) / "Chip.nv7");
        if (!ready) return;
        platform::SetGameFolder(NV7_DEMO_DATA_DIR);
        LoadDefaultSettings();
        Settings().rendering3d = threeD ? 1 : 0;
        GetSystemData().SetDisplayMode(quality);
        GetDisplay().Initialize(&sink_, false, nullptr);
        GetDisplay().SetPointerSource([] { return SPoint{-100, -100}; });
        ScreenEffect().Setup();
        GetWorld().NewGame(SGameSeed(0));
        MakeGrid();
        MakeFleets();
        MakeShells();
        GetFleetTable().GetPlayerFleetData().StartSeaEvent(4);  // rain
        view = std::make_unique<CMapView>();
        ready = view->Create(kSeaViewRect, 1, nullptr, &map_, nullptr) != 0;
    }
    ~SeaBattleScene() {
        view.reset();
        ScreenEffect().Teardown();
        GetDisplay().Release();
        GetSystemData().SetDisplayMode(0);
        LoadDefaultSettings();
    }

    bool ready = false;
    std::unique_ptr<CMapView> view;

private:
    void MakeGrid() {
        std::vector<std::uint8_t> land(ocean_map::kCellCount, 0);
        const int cx = kFleetAt.x / 16, cy = kFleetAt.y / 16;
        for (int y = -12; y <= 8; ++y)
            for (int x = -30; x <= -5 - (y & 1); ++x)
                land[static_cast<std::size_t>(cy + y) * ocean_map::kWidth + cx + x] = 1;
        map_.LoadCells(pack::ClassifyWorldCells(land));
    }

    // Four fleets of five ships, the hero's among them, spread round the hero's flagship.
    void MakeFleets() {
        const int fleets[4] = {0, 20, 21, 22};
        int ship = 0;
        for (int slot = 0; slot < 4; ++slot) {
            CFleet& fleet = GetFleetTable().GetFleet(fleets[slot]);
            fleet.SetInUse(true);
            fleet.SetPosition({kFleetAt.x + 40 * slot - 60, kFleetAt.y - 30 * slot});
            for (int place = 0; place < 5; ++place, ++ship) {
                GetShipTable().GetShip(ship).BuildFromType(place * 6 % 34, edition::kTownNone);
                fleet.GetFleetShip(place).SetShip(ship);
            }
            GetFleetTable().SetOceanSlot(slot, fleets[slot], slot == 0 ? kSideOwn : kSideEnemy);
        }
        // The units spread out, each with a heading of its own.
        for (int unit = 0; unit < kMobileShipCount; ++unit) {
            CMobileShip& m = *GetMobileShipTable().GetMobileShip(unit);
            m.finePosition.x += (unit % 5) * 12 * kFineScale;
            m.finePosition.y += (unit / 5) * 9 * kFineScale;
            m.heading = static_cast<std::uint8_t>(unit * 37);
        }
        GetFleetTable().GetFleet(0).SetPosition(
            GetMobileShipTable().GetMobileShip(0)->GetPosition());
        GetMobileShipTable().SetLeadFleet(20);
    }

    void MakeShells() {
        const SWorldPoint at = GetMobileShipTable().GetMobileShip(0)->finePosition;
        for (int i = 0; i < kShellCount; ++i) {
            CShell& shell = GetMobileShipTable().GetShell(i);
            shell.flightSteps = 8;
            shell.stepsFlown = static_cast<std::uint16_t>(i % 10);
            shell.position = {at.x + (i % 20 - 10) * 800, at.y - (i / 20) * 2000};
            shell.landing = {shell.position.x + 500, shell.position.y - 900};
        }
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
    platform::CapturedFrameSink sink_;
    COceanMapData map_;
};

void Frames(benchmark::State& state, bool threeD, int quality) {
    SeaBattleScene scene(threeD, quality);
    if (!scene.ready) {
        state.SkipWithError("no demo folder");
        return;
    }
    for (auto _ : state) {
        scene.view->UpdateFrame();
        GetDisplay().DisplayFrame();
    }
}

void BM_SeaViewFrame3DBestQuality(benchmark::State& state) {
    Frames(state, true, 0);
}
void BM_SeaViewFrame3DFastest(benchmark::State& state) {
    Frames(state, true, 2);
}
void BM_SeaViewFrameSoftwareBestQuality(benchmark::State& state) {
    Frames(state, false, 0);
}

void BM_SeaViewUpdate3D(benchmark::State& state) {
    SeaBattleScene scene(true, 0);
    if (!scene.ready) {
        state.SkipWithError("no demo folder");
        return;
    }
    for (auto _ : state)
        scene.view->UpdateFrame();
}

void BM_SeaPictureComposition3D(benchmark::State& state) {
    SeaBattleScene scene(true, 0);
    if (!scene.ready) {
        state.SkipWithError("no demo folder");
        return;
    }
    for (auto _ : state)
        scene.view->GetSolidSea()->UpdatePicture();
}

BENCHMARK(BM_SeaViewFrame3DBestQuality)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaViewFrame3DFastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaViewFrameSoftwareBestQuality)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaViewUpdate3D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeaPictureComposition3D)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nv7
