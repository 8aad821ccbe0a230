#pragma once
// The widgets on a running view manager over a game folder holding the demo folder's box packs
// (mainbox.nv7, infobox.nv7 and infobox2.nv7 in this edition's numbering), and on demand its
// portraits (FirstGrp.nv7) and figure sheets (CHARA00-CHARA41).

#include <filesystem>

#include "edition/edition.h"
#include "ui/effects_fixture.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
bool WriteMainBoxPack(const std::filesystem::path& folder);
bool WriteInfoBoxPack(const std::filesystem::path& folder);
bool WriteWidgetBoxes(const std::filesystem::path& folder);
bool WriteBaseWidgetBoxes(const std::filesystem::path& folder);
bool WriteFirstGroupPack(const std::filesystem::path& folder);
bool WriteFigureSheets(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7::test {

class WidgetTest : public EffectsTest {
protected:
    void SetUp() override {
        const auto game = folder.Game();
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteMainBoxPack, game));
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteInfoBoxPack, game));
        ASSERT_TRUE(edition::kIsBase ? test::WriteDemoPack(demodata::WriteBaseWidgetBoxes, game)
                                     : test::WriteDemoPack(demodata::WriteWidgetBoxes, game));
        EffectsTest::SetUp();
        SetGameState(GameState::Playing);
    }
    // Input `dt` ms from now, for modal widgets run one after another.
    static void TapSoon(platform::Key key, std::uint32_t dt = 200) { Tap(Now() + dt, key); }
    static void ClickSoon(SPoint at, std::uint32_t dt = 100) { Click(Now() + dt, at.x, at.y); }
};

}  // namespace nv7::test
