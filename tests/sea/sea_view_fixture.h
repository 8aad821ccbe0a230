#pragma once
// The sea view as the ocean scene builds it, on a fixture world: the hero's fleet (ocean slot
// 0) at sea west of an island, with the pictures of the demo folder, a started display
// presenting into a captured frame, and an ocean grid made from a land mask in memory.
// Skipped where the demo folder has not been built (the sanitizer build).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "sea/view/map_view.h"
#include "sea/view/ocean_map_data.h"
#include "support/golden_frame.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/world_map_writer.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "world/fleet/fleet_test_fixture.h"
#include "world/save/system_data.h"

namespace nv7::test {

class SeaViewTest : public FleetTest {
protected:
    // Every pixel of a surface, row by row; empty when it cannot be locked.
    static std::vector<std::uint16_t> Pixels(CSurface& surface) {
        platform::LockedPixels locked;
        std::vector<std::uint16_t> out;
        if (!surface.Lock(locked)) return out;
        for (int y = 0; y < locked.height; ++y)
            out.insert(out.end(), locked.Row(y), locked.Row(y) + locked.width);
        return out;
    }

    // The town whose mark the view shows north-east of the fleet.
    static constexpr int kNearTown = 10;

    void SetUp() override {
        const std::filesystem::path demo = nv7::test::DemoDataDir();
        if (!std::filesystem::exists(demo / "Chip.nv7")) GTEST_SKIP() << "no demo folder";
        platform::SetGameFolder(demo);
        LoadDefaultSettings();
        GetSystemData().SetDisplayMode(0);
        StartDisplay();
        ScreenEffect().Setup();
        const SWorldPoint town = GetTownTable().GetTown(kNearTown).GetPosition();
        fleetAt = {town.x - 42, town.y + 62};
        MakeGrid();
        Fleet().SetPosition(fleetAt);
        ASSERT_EQ(Fleets().SetOceanSlot(0, 0, kSideOwn), 1);
    }

    void TearDown() override {
        view.reset();
        ScreenEffect().Teardown();
        GetDisplay().Release();
        LoadDefaultSettings();
        GetSystemData().SetDisplayMode(0);
    }

    void StartDisplay() {
        CDisplayManager& display = GetDisplay();
        display.Release();
        display.SetForceAllUpdate(false);
        ASSERT_TRUE(display.Initialize(&sink, false, nullptr));
        display.SetPointerSource([] { return SPoint{-100, -100}; });
    }

    // The hero's fleet stands at sea; an island of 4 x 3 cells lies 2 to 5 cells east and 3 to
    // 5 cells north of it, and a coast runs north to south from 6 cells west. Cells relative to
    // the fleet's, classified into sea, coast and land tiles.
    void MakeGrid() {
        std::vector<std::uint8_t> land(ocean_map::kCellCount, 0);
        const int cx = fleetAt.x / 16, cy = fleetAt.y / 16;
        auto set = [&](int x, int y) {
            land[static_cast<std::size_t>(cy + y) * ocean_map::kWidth + (cx + x)] = 1;
        };
        for (int y = -5; y <= -3; ++y)
            for (int x = 2; x <= 5; ++x)
                set(x, y);
        for (int y = -20; y <= 10; ++y)
            for (int x = -30; x <= -6 - (y & 1); ++x)
                set(x, y);
        ASSERT_TRUE(map.LoadCells(pack::ClassifyWorldCells(land)));
    }

    // The view made as the ocean scene makes it, with the sea of the given mode.
    void MakeView(bool threeD) {
        Settings().rendering3d = threeD ? 1 : 0;
        view = std::make_unique<CMapView>();
        ASSERT_TRUE(view->Create(kSeaViewRect, 1, nullptr, &map, nullptr));
    }

    // Frames of the view: its update, then the display's whole frame.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            view->UpdateFrame();
            GetDisplay().DisplayFrame();
        }
    }

    Picture565 SeaPicture() const { return CaptureFrame(sink, &kSeaViewRect); }
    // Golden pictures of the base edition are its own.
    static std::string GoldenName(const std::string& name) {
        return edition::kIsBase ? "base_" + name : name;
    }

    // A battle in full: an enemy fleet of three ships ahead with one hit, shells in flight and
    // splashing, the town's mark, rain, the search circle.
    void MakeBattleScene() {
        for (int i = 0; i < edition::kTownCount; ++i)
            GetTownTable().GetTown(i).SetDiscovered(false);
        GetTownTable().GetTown(kNearTown).SetInUse(true);
        GetTownTable().GetTown(kNearTown).SetDiscovered(true);
        CFleet& enemy = FleetOf(20, 62);
        for (int place = 0; place < 3; ++place)
            ShipIn(enemy, place, 11 + place, 3 + 5 * place);
        enemy.SetPosition({fleetAt.x + 20, fleetAt.y - 50});
        ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
        for (int unit = 5; unit < 8; ++unit) {
            Unit(unit).finePosition.x += (unit - 6) * 30 * kFineScale;
            Unit(unit).heading = static_cast<std::uint8_t>(unit * 50);
        }
        for (int unit : {0, 5, 6, 7}) {
            Unit(unit).SetSailors(Unit(unit).GetMaxSailors());
            Unit(unit).SetDurability(Unit(unit).GetMaxDurability() * 3 / 4);
        }
        GetMobileShipTable().SetLeadFleet(20);
        const SWorldPoint from = Unit(0).finePosition;
        for (int i = 0; i < 6; ++i) {
            CShell& shell = GetMobileShipTable().GetShell(i);
            shell.flightSteps = 6;
            shell.stepsFlown = static_cast<std::uint16_t>(2 + i);
            shell.position = {from.x + (i - 3) * 1500, from.y - 2500 - 600 * i};
            shell.landing = {shell.position.x + 700, shell.position.y - 1200};
        }
        Data().StartSeaEvent(4);
    }
    // After the view exists: the loss of a hit and the search circle.
    void ShowBattleDetails() {
        view->ShowDamage(6, 25, 7);
        view->ShowSearchCircle(52);
    }

    SWorldPoint fleetAt;
    platform::CapturedFrameSink sink;
    COceanMapData map;
    std::unique_ptr<CMapView> view;
};

}  // namespace nv7::test
