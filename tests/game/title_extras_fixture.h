#pragma once
// The title menu's extras on the new-game screens' fixture: the box packs, the heroes' portraits,
// the committed message texts and a plain background, with the extra hall's and the salon's packs
// of the demo folder.

#include <gtest/gtest.h>

#include "game/new_game_screen_fixture.h"
#include "support/golden_frame.h"
#include "world/headless_services.h"
#include "world/save/system_data.h"
#include "world/world_services.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
bool WriteExtraPack(const std::filesystem::path& folder);
bool WritePortraitPack(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7::test {

// The new-game screens' fixture (the event gallery's hero menu is one of them) with the extras'
// own packs, the headless presenter and the system data at its defaults.
class TitleExtrasTest : public NewGameScreenTest {
protected:
    TitleExtrasTest() : bound_({&presenter, nullptr, nullptr, nullptr}) {}

    void SetUp() override {
        const auto game = folder.Game();
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteExtraPack, game));
        ASSERT_TRUE(test::WriteDemoPack(demodata::WritePortraitPack, game));
        NewGameScreenTest::SetUp();
        GetSystemData().SetDefaults();
    }
    void TearDown() override {
        NewGameScreenTest::TearDown();
        GetSystemData().SetDefaults();
    }
    // The screen after a few frames, or a part of it.
    Picture565 Capture(const SRect* part = nullptr) {
        RunUntil(Now() + 100);
        return CaptureFrame(sink, part);
    }

    HeadlessPresenter presenter;

private:
    ScopedWorldServices bound_;
};

}  // namespace nv7::test
