#pragma once
// The sea view as the ocean scene builds it, on a fixture world: the hero's fleet (ocean slot
// 0) at sea west of an island, with the pictures of the demo folder, a started display
// presenting into a captured frame, and an ocean grid made from a land mask in memory.
// Skipped where the demo folder has not been built (the sanitizer build).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/display_manager.h"
#include "engine/settings.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "sea/map_view.h"
#include "sea/ocean_map_data.h"
#include "support/golden_frame.h"
#include "tools/nv7pack/lib/world_map_writer.h"
#include "world/fleet_test_fixture.h"
#include "world/system_data.h"

namespace nv7::test {

class SeaViewTest : public FleetTest {
protected:
    // The hero's fleet stands at sea; an island of 4 x 3 cells lies 2 to 5 cells east and 3 to
    // 5 cells north of it, and a coast runs north to south from 6 cells west.
    static constexpr SWorldPoint kFleetAt{20008, 10008};

    void SetUp() override {
        const std::filesystem::path demo = NV7_DEMO_DATA_DIR;
        if (!std::filesystem::exists(demo / "Chip.nv7")) GTEST_SKIP() << "no demo folder";
        platform::SetGameFolder(demo);
        LoadDefaultSettings();
        GetSystemData().SetDisplayMode(0);
        StartDisplay();
        MakeGrid();
        Fleet().SetPosition(kFleetAt);
        ASSERT_EQ(Fleets().SetOceanSlot(0, 0, kSideOwn), 1);
    }

    void TearDown() override {
        view.reset();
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

    // Land cells relative to the fleet's cell, classified into sea, coast and land tiles.
    void MakeGrid() {
        std::vector<std::uint8_t> land(ocean_map::kCellCount, 0);
        const int cx = kFleetAt.x / 16, cy = kFleetAt.y / 16;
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

    platform::CapturedFrameSink sink;
    COceanMapData map;
    std::unique_ptr<CMapView> view;
};

}  // namespace nv7::test
