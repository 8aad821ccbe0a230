// The sea's command bars as the player sees them, in each edition on its own demo folder: every
// button of the ocean scene's bar and of the route map's shows the picture that names what it
// does. And the attack button's tip leaves the screen when the target picker opens over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "sea/battle/into_battle_view.h"
#include "sea/battle/ocean_battle.h"
#include "sea/maps/route_map.h"
#include "sea/maps/sea_area_scene.h"
#include "sea/ocean/ocean_panel.h"
#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/sea_view_fixture.h"
#include "support/golden_frame.h"
#include "support/test_paths.h"
#include "tools/demodata/panels.h"
#include "ui/shell/app_activation.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/headless_services.h"
#include "world/sea_area.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The words the demo folders' command pictures say.
constexpr const char* kRouteMapWord = "航路圖";
constexpr const char* kDeckWord = "甲板";
constexpr const char* kInformationWord = "情報";
constexpr const char* kSailorsWord = "水手";
constexpr const char* kSystemWord = "系統";

constexpr std::uint16_t kWhite565 = 0xFFFF;
constexpr SSize kButtonSize{80, 16};

// Where the drawn frame is white inside the button at `at`: the label of a demo button face.
std::vector<bool> DrawnLabel(const test::Picture565& frame, SPoint at) {
    std::vector<bool> mask;
    for (int y = 0; y < kButtonSize.cy; ++y)
        for (int x = 0; x < kButtonSize.cx; ++x)
            mask.push_back(frame.At(at.x + x, at.y + y) == kWhite565);
    return mask;
}

// The word as the demo data letters a button face, centred on it.
std::vector<bool> WordLabel(const char* word) {
    demodata::Canvas c(kButtonSize.cx, kButtonSize.cy, {{0, 0, 0}, {255, 255, 255}}, 0);
    c.Label(word, kButtonSize.cx / 2, kButtonSize.cy / 2, demodata::kSmallLabel, 1);
    std::vector<bool> mask;
    for (const std::uint8_t p : c.Image().pixels)
        mask.push_back(p == 1);
    return mask;
}

struct AttackScreens : COceanScreens {
    void RunSeaAreaMap() override {}
    void RunDeckPersonnelView() override {}
    void RunInformationMenu() override {}
    void RunSystemMenu(int) override {}
    // The real picker opens over the sea view; what the screen shows then is noted.
    void CommandAttack(COceanBattle& battle) override {
        ++attacks;
        battle.CommandAttack([this](CSeaViewSink* sink) {
            auto* view = dynamic_cast<CMapView*>(sink);
            EXPECT_NE(view, nullptr);
            if (view == nullptr) return COceanBattle::SBattleChoice{};
            CIntoBattleView picker;
            EXPECT_EQ(picker.Create(*view->GetMapData(), view), 1);
            tipOverPicker = ScreenEffect().GetTipBalloon().GetList() != nullptr;
            picker.Detach();
            return COceanBattle::SBattleChoice{};
        });
    }
    void RunFleetInformationView(int) override {}
    void ShowItemInformation(int) override {}

    int attacks = 0;
    bool tipOverPicker = true;
};

class CommandBarTest : public test::SeaViewTest {
protected:
    void SetUp() override {
        SeaViewTest::SetUp();
        if (IsSkipped()) return;
        const std::filesystem::path folder =
            edition::kIsBase ? test::BaseDemoDataDir() : test::DemoDataDir();
        if (!std::filesystem::exists(folder / "combtn.nv7")) GTEST_SKIP() << "no demo folder";
        // Each edition's own pictures.
        platform::SetGameFolder(folder);
        context.place = SSceneDesc::ForSea(0);
        bound.emplace(WorldServices{&presenter, nullptr, &context, nullptr});
        previousScreens = BindOceanScreens(&screens);
        platform::UseHeadlessMessageBoxes();
        ProgramFont().Create(kProgramFontCell);
        SetGameState(GameState::Playing);
    }
    void TearDown() override {
        if (scene) scene->Detach();
        scene.reset();
        BindOceanScreens(previousScreens);
        bound.reset();
        SetGameState(GameState::Title);
        SeaViewTest::TearDown();
    }

    HeadlessPresenter presenter;
    HeadlessGameContext context;
    std::optional<ScopedWorldServices> bound;
    AttackScreens screens;
    COceanScreens* previousScreens = nullptr;
    std::unique_ptr<COceanScene> scene = std::make_unique<COceanScene>();
};

TEST_F(CommandBarTest, EachButtonOfBothBarsShowsTheNameOfItsCommand) {
    if (!demodata::LabelFaceAvailable()) GTEST_SKIP() << "no typeface";
    // The ocean scene's bar, left to right.
    ASSERT_EQ(scene->Setup(), 1);
    GetDisplay().DisplayFrame();
    GetDisplay().DisplayFrame();
    const char* const ocean[] = {kRouteMapWord, kDeckWord, kInformationWord, kSailorsWord,
                                 kSystemWord};
    test::Picture565 frame = test::CaptureFrame(sink);
    for (int n = 0; n < 5; ++n) {
        const std::vector<bool> word = WordLabel(ocean[n]);
        ASSERT_GT(std::count(word.begin(), word.end(), true), 20) << ocean[n];
        EXPECT_EQ(DrawnLabel(frame, {16 + 96 * n, 8}), word) << "the ocean's button " << n;
    }
    scene->Detach();
    scene.reset();

    // The sea-area scene's route map: posts, information, crew and system from the second place.
    CSeaAreaScene area;
    ASSERT_EQ(area.Create(kSeaAreaEastAsia, 1, 0), 1);
    area.ActivateView();
    GetDisplay().DisplayFrame();
    GetDisplay().DisplayFrame();
    const char* const routeMap[] = {kDeckWord, kInformationWord, kSailorsWord, kSystemWord};
    frame = test::CaptureFrame(sink);
    for (int c = route_command::kPosts; c <= route_command::kSystem; ++c)
        EXPECT_EQ(DrawnLabel(frame, {96 * (c + 1) + 16, 4}), WordLabel(routeMap[c]))
            << "the route map's button " << c;
    area.Teardown();
}

TEST_F(CommandBarTest, TheAttackTipLeavesWhenThePickerOpensOverIt) {
    constexpr std::uint32_t kStart = 200000;
    platform::UseFakeClock(kStart);
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    AppActivation().Reset();
    AppActivation().SetTracking(true);
    ViewManager().Reset();
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ViewManager().Start();
    ASSERT_EQ(scene->Setup(), 1);
    scene->ActivateView();
    CSurfaceSpriteButton& attack = *scene->Panel().GetScreen()->Button(COceanPanel::kCommandAttack);
    const SRect r = attack.GetScreenRect();
    const SPoint at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    using K = platform::ScriptedInputKind;
    platform::ScriptInput({kStart + 50, K::MouseMove, platform::Key::Space, at.x, at.y});
    while (platform::TickCount() < kStart + 200)
        ViewManager().StepFrame();
    ASSERT_TRUE(attack.IsHovered());
    // The scene's frame names the button under the pointer.
    scene->Panel().ShowButtonTip();
    ASSERT_NE(ScreenEffect().GetTipBalloon().GetList(), nullptr);
    platform::ScriptInput({kStart + 250, K::MouseDown, platform::Key::Space, at.x, at.y});
    platform::ScriptInput({kStart + 300, K::MouseUp, platform::Key::Space, at.x, at.y});
    while (platform::TickCount() < kStart + 500 && screens.attacks == 0)
        ViewManager().StepFrame();
    ASSERT_EQ(screens.attacks, 1);
    EXPECT_FALSE(screens.tipOverPicker);
    scene->Detach();
    scene.reset();
    ViewManager().Reset();
    InputManager().Release();
    AppActivation().SetTracking(false);
    platform::ResetHeadlessInput();
}

}  // namespace
}  // namespace nv7
