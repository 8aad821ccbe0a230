#pragma once
// The title menu's extras on the widgets' fixture: the box packs, the extra hall's and the
// salon's packs of the demo folder, the committed message texts, the headless presenter and a
// plain background, with the system data at its defaults.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edition/edition.h"
#include "engine/display_manager.h"
#include "game/new_game_screen_fixture.h"
#include "support/golden_frame.h"
#include "world/headless_services.h"
#include "world/system_data.h"
#include "world/world_services.h"

namespace nv7::demodata {
bool WriteExtraPack(const std::filesystem::path& folder);
bool WritePortraitPack(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7::test {

class TitleExtrasTest : public WidgetTest {
protected:
    TitleExtrasTest() : bound_({&presenter, nullptr, nullptr, nullptr}) {}

    void SetUp() override {
        const auto game = folder.Game();
        ASSERT_TRUE(demodata::WriteExtraPack(game));
        ASSERT_TRUE(demodata::WritePortraitPack(game));
        const pack::Bytes& messages = CommittedMessagePack();
        folder.WriteGameFile("MesFile.NV7",
                             {reinterpret_cast<const char*>(messages.data()), messages.size()});
        ResetMessageStore();
        WidgetTest::SetUp();
        GetDisplay().GetMouse()->visible = 0;
        GetSystemData().SetDefaults();
        background = std::make_unique<ColourSprite>(640, 480, 0x4208);
        background->Show({}, 0);
    }
    void TearDown() override {
        background.reset();
        WidgetTest::TearDown();
        GetSystemData().SetDefaults();
        ResetMessageStore();
    }
    // The screen after a few frames, or a part of it.
    Picture565 Capture(const SRect* part = nullptr) {
        RunUntil(Now() + 100);
        return CaptureFrame(sink, part);
    }

    HeadlessPresenter presenter;
    std::unique_ptr<ColourSprite> background;

private:
    ScopedWorldServices bound_;
};

}  // namespace nv7::test
