#pragma once
// The town's screens on the demo folder's pictures: a started display presenting into a captured
// frame, the screen effects and the program font, the hero's fleet lying in its home town.
// Skipped where the demo folder has not been built (the sanitizer build). ScreenFixture puts the
// display over any world fixture; TownScreenFixture is the one over the fleet world.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "support/golden_frame.h"
#include "support/test_paths.h"
#include "town/town_scene.h"
#include "ui/display/display_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "world/fleet/fleet_test_fixture.h"

namespace nv7::test {

template <class World>
class ScreenFixture : public World {
protected:
    void SetUp() override {
        const std::filesystem::path demo =
            edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
        if (!std::filesystem::exists(demo / "TownGrp.NV7")) GTEST_SKIP() << "no demo folder";
        platform::SetGameFolder(demo);
        LoadDefaultSettings();
        CDisplayManager& display = GetDisplay();
        display.Release();
        display.SetForceAllUpdate(false);
        ASSERT_TRUE(display.Initialize(&sink, false, nullptr));
        display.SetPointerSource([] { return SPoint{-100, -100}; });
        ScreenEffect().Setup();
        ProgramFont().Create(kProgramFontCell);
        World::Fleet().SetTownByte(World::kHomeTown);
        this->context_.place = SSceneDesc::ForTown(World::kHomeTown, CTownScene::kMapMode);
    }
    void TearDown() override {
        scene.reset();
        ScreenEffect().Teardown();
        GetDisplay().Release();
        LoadDefaultSettings();
    }
    Picture565 Frame() {
        GetDisplay().RequestFullRedraw();
        GetDisplay().DisplayFrame();
        return CaptureFrame(sink);
    }

    platform::CapturedFrameSink sink;
    std::optional<CTownScene> scene;
};

using TownScreenFixture = ScreenFixture<FleetTest>;

}  // namespace nv7::test
