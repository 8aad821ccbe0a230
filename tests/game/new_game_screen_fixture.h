#pragma once
// The new-game screens on the widgets' fixture, with the edition's FirstGrp.nv7 of the demo
// folder and the committed message texts (the heroes' lines and descriptions, the strength
// questions).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/message_store.h"
#include "platform/file.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/message_writer.h"
#include "ui/display/nv7_mouse.h"
#include "ui/display_fixture.h"
#include "ui/widget_fixture.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
bool WriteBaseFirstGroupPack(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7::test {

// The message pack of the committed texts, laid out once for all tests.
inline const pack::Bytes& CommittedMessagePack() {
    static const pack::Bytes bytes = [] {
        pack::MessageFile file;
        std::string error;
        const auto geometry =
            edition::kIsBase ? pack::BaseMessageGeometry() : pack::EnhancedMessageGeometry();
        if (!pack::BuildMessageFile(nv7::test::WorldDataDir(), geometry, file, error))
            ADD_FAILURE() << error;
        return pack::WriteMessagePack(file);
    }();
    return bytes;
}

class NewGameScreenTest : public WidgetTest {
protected:
    void SetUp() override {
        const auto game = folder.Game();
        ASSERT_TRUE(edition::kIsBase ? test::WriteDemoPack(demodata::WriteBaseFirstGroupPack, game)
                                     : test::WriteDemoPack(demodata::WriteFirstGroupPack, game));
        const pack::Bytes& messages = CommittedMessagePack();
        folder.WriteGameFile("MesFile.NV7",
                             {reinterpret_cast<const char*>(messages.data()), messages.size()});
        ResetMessageStore();
        WidgetTest::SetUp();
        GetDisplay().GetMouse()->visible = 0;
        // Screens taken down leave a plain background.
        background = std::make_unique<ColourSprite>(640, 480, 0x4208);
        background->Show({}, 0);
    }
    void TearDown() override {
        background.reset();
        WidgetTest::TearDown();
        ResetMessageStore();
    }
    static void MoveTo(std::uint32_t t, SPoint at) {
        At(t, platform::ScriptedInputKind::MouseMove, platform::Key::Space, at.x, at.y);
    }
    // Schedules the name pad at `pad`: `letters` times the first letter of the first group,
    // then OK or cancel; the time after it.
    static std::uint32_t Pad(std::uint32_t t, SPoint pad, int letters, bool confirm) {
        for (int i = 0; i < letters; ++i) {
            Click(t, pad.x + 30, pad.y + 86);
            Click(t + 400, pad.x - 8 + 24, pad.y + 256 + 26);
            t += 800;
        }
        Click(t, pad.x + (confirm ? 96 : 176), pad.y + 216);
        return t + 600;
    }
    // "一" added to the first name, the middle one kept, "一一" added to the last; the time
    // after it.
    static std::uint32_t TypeNames(std::uint32_t t) {
        constexpr SPoint kPlayerPad{256, 16};
        t = Pad(t, kPlayerPad, 1, true);
        t = Pad(t, kPlayerPad, 0, true);
        return Pad(t, kPlayerPad, 2, true);
    }
    // Day 12 on the date pad at (192, 16), then its OK; the time after it.
    static std::uint32_t PickTwelfth(std::uint32_t t) {
        Click(t, 192 + 152, 16 + 58);
        Click(t + 400, 192 + 224, 16 + 128);
        return t + 1000;
    }

    std::unique_ptr<ColourSprite> background;
};

}  // namespace nv7::test
