#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "game/scene_manager.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/text_face.h"
#include "sea/ocean/discover_title.h"
#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/ocean_scenes.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/ocean/ship_steering.h"
#include "sea/sea_view_fixture.h"
#include "support/headless_platform.h"
#include "support/running_frames.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/calendar.h"
#include "world/headless_services.h"
#include "world/person/person.h"
#include "world/save/save_game.h"
#include "world/sea_area.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_data.h"

namespace nv7 {
namespace {

// The screens other parts of the game own, recorded.
struct RecordingScreens : COceanScreens {
    std::vector<std::string> calls;
    void RunSeaAreaMap() override { calls.push_back("map"); }
    void RunDeckPersonnelView() override { calls.push_back("deck"); }
    void RunInformationMenu() override { calls.push_back("info"); }
    void RunSystemMenu(int n) override { calls.push_back("system " + std::to_string(n)); }
    void CommandAttack(COceanBattle&) override { calls.push_back("attack"); }
    void RunFleetInformationView(int fleet) override {
        calls.push_back("fleet " + std::to_string(fleet));
    }
    void ShowItemInformation(int item) override { calls.push_back("item " + std::to_string(item)); }
};

class OceanSceneTest : public test::SeaViewTest {
protected:
    void SetUp() override {
        SeaViewTest::SetUp();
        if (IsSkipped()) return;
        context.place = SSceneDesc::ForSea(0);
        bound.emplace(WorldServices{&presenter, nullptr, &context, nullptr});
        previousScreens = BindOceanScreens(&screens);
        platform::UseHeadlessMessageBoxes();
        ProgramFont().Create(kProgramFontCell);
        Unit(0).heading = 0;
        Data().SetFlag(CPlayerFleetData::kStopped, false);
        Data().SetFlag(CPlayerFleetData::kHalfSail, false);
    }
    void TearDown() override {
        scene.reset();
        BindOceanScreens(previousScreens);
        bound.reset();
        SeaViewTest::TearDown();
    }

    SOceanScreen& Screen() { return *scene->Panel().GetScreen(); }
    static constexpr std::uint32_t kFramesStart = test::RunningFrames::kStart;
    CSurfaceSpriteButton& Button(int command) { return *Screen().Button(command); }

    HeadlessPresenter presenter;
    HeadlessGameContext context;
    std::optional<ScopedWorldServices> bound;
    RecordingScreens screens;
    COceanScreens* previousScreens = nullptr;
    std::unique_ptr<COceanScene> scene = std::make_unique<COceanScene>();
};

TEST_F(OceanSceneTest, SetupBuildsTheScreenAndDetachLeavesNothing) {
    // Out on the open sea of the demo folder's World.dat.
    COceanMapData demoMap;
    ASSERT_TRUE(demoMap.Load());
    SWorldPoint sea{-1, -1};
    for (int y = 6000; y < 12000 && sea.x < 0; y += 250)
        for (int x = 14000; x < 20000 && sea.x < 0; x += 250)
            if (demoMap.IsClearOfLand(x, y)) sea = {x, y};
    ASSERT_GE(sea.x, 0);
    Fleet().SetPosition(sea);
    Unit(0).finePosition = {sea.x * kFineScale, sea.y * kFineScale};
    SetRandomState(20240611);
    Data().SetSailAngle(30);
    ASSERT_EQ(scene->Setup(), 1);
    SOceanScreen& s = Screen();
    EXPECT_TRUE(s.mapView && s.wheel && s.wheelView && s.shipState && s.frameInfo && s.rightFrame &&
                s.speedBar && s.pause);
    for (int command = 0; command <= COceanPanel::kCommandHalfSail; ++command)
        EXPECT_TRUE(s.Button(command)) << command;
    EXPECT_FALSE(scene->Panel().HasModeButtons());
    EXPECT_TRUE(scene->IsLoaded());
    EXPECT_EQ(scene->GetDefaultChild(), s.Button(COceanPanel::kCommandSystem));
    EXPECT_EQ(scene->GetShortcutView(2), s.Button(2));
    EXPECT_EQ(scene->GetShortcutView(5), nullptr);
    // The sea view tells the panel: the wheel follows the course, the bar the speed.
    scene->SetCourse(40);
    EXPECT_EQ(s.wheel->GetCourse(), 40);
    s.mapView->SetSpeed(400);
    EXPECT_EQ(s.speedBar->GetBarWidth(), 50);
    EXPECT_EQ(s.mapView->GetMaxSpeed(), 144 * 8);
    // The whole screen: frames, panel, compass, wheel, command bar round the sea view.
    scene->SetCourse(0);
    s.mapView->UpdateFrame();
    s.shipState->UpdateWind();
    GetDisplay().DisplayFrame();
    GetDisplay().DisplayFrame();
    if (platform::TextFaceAvailable()) {
        EXPECT_TRUE(test::MatchesGolden(GoldenName("ocean_screen"), test::CaptureFrame(sink)));
    }
    scene->Detach();
    EXPECT_FALSE(scene->Panel().GetScreen());
    EXPECT_FALSE(scene->IsLoaded());
    EXPECT_TRUE(GetDisplay().GetTopScreen()->IsEmpty());
}

// A picture or World.dat missing: one message names the file and the folder, the run ends
// without a step, and play returns to the title instead of running the scene again.
// The compass of the wind and the sails and the wheel stand beside the sea with either sea
// display, the 3-D sea's and the pseudo-3-D one's.
TEST_F(OceanSceneTest, TheCompassAndTheWheelAreDrawnWithEitherSea) {
    Data().SetSailAngle(30);
    for (const int threeD : {1, 0}) {
        Settings().rendering3d = threeD;
        scene = std::make_unique<COceanScene>();
        ASSERT_EQ(scene->Setup(), 1);
        SOceanScreen& s = Screen();
        s.mapView->UpdateFrame();
        const auto shot = [&] {
            GetDisplay().RequestFullRedraw();
            GetDisplay().DisplayFrame();
            return test::CaptureFrame(sink);
        };
        const test::Picture565 shown = shot();
        s.shipState->HideSprite();
        s.wheel->HideSprite();
        const test::Picture565 bare = shot();
        for (const SRect& r : {s.shipState->GetRect(), s.wheel->GetRect()}) {
            int drawn = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    drawn += shown.At(x, y) != bare.At(x, y) ? 1 : 0;
            EXPECT_GT(drawn, 200) << "3-D " << threeD << ", at " << r.left << "," << r.top;
        }
        scene->Detach();
    }
}

TEST_F(OceanSceneTest, AFailedSetupNamesTheFileAndEndsPlay) {
    const test::TempFolder folder;
    const std::filesystem::path demo = nv7::test::DemoDataDir();
    for (const char* missing : {"OcFrm.nv7", "World.dat", "combtn.nv7"}) {
        for (const char* file : {"OcFrm.nv7", "World.dat", "combtn.nv7", "Chip.nv7", "Sky.nv7",
                                 "Weather.nv7", "ship.nv7"}) {
            std::filesystem::remove(folder.Path() / file);
            if (std::string(file) != missing)
                std::filesystem::copy_file(demo / file, folder.Path() / file);
        }
        platform::SetGameFolder(folder.Path());
        platform::ResetHeadlessMessageBoxes();
        context.state = GameState::Playing;
        const std::uint32_t ticks = GetWorld().GetTickCount();
        scene->Run(0, 1);
        ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u) << missing;
        EXPECT_NE(platform::ShownMessageBoxes()[0].text.find(missing), std::string::npos);
        EXPECT_EQ(context.state, GameState::Title);
        EXPECT_EQ(GetWorld().GetTickCount(), ticks);
        EXPECT_FALSE(scene->Panel().GetScreen());
        EXPECT_TRUE(GetDisplay().GetTopScreen()->IsEmpty());
        // The tips' screen nesting is as the failed set-up found it.
        CBalloon& tip = ScreenEffect().GetTipBalloon();
        EXPECT_EQ(tip.EnterScreen(), 0) << missing;
        tip.LeaveScreen();
    }
    platform::SetGameFolder(demo);
}

// The program told to quit while the failure's message is up (the window closed, a replay that
// stopped there) quits: play does not go back to the title, where nothing would end it.
TEST_F(OceanSceneTest, AQuitWhileTheFailureIsToldStands) {
    const test::TempFolder folder;
    struct QuitOnAnswer final : platform::MessageBoxTap {
        HeadlessGameContext* context = nullptr;
        std::optional<platform::MessageBoxAnswer> Answer(
            const platform::ShownMessageBox&) override {
            context->state = GameState::Quit;
            return platform::MessageBoxAnswer::Ok;
        }
        void Answered(const platform::ShownMessageBox&, platform::MessageBoxAnswer) override {}
    } tap;
    tap.context = &context;
    platform::SetGameFolder(folder.Path());
    platform::SetMessageBoxTap(&tap);
    context.state = GameState::Playing;
    scene->Run(0, 1);
    platform::SetMessageBoxTap(nullptr);
    platform::SetGameFolder(nv7::test::DemoDataDir());
    EXPECT_EQ(context.state, GameState::Quit);
    EXPECT_FALSE(scene->Panel().GetScreen());
}

// Only a world continued from a damaged save leaves the hero's fleet with no flagship afloat.
// There is nothing to sail: the player is told as at a load refused, play goes back to the title,
// and no screen is built, no music started, no time passes. (The voyage used to give up at once,
// and play ran the scene again and again, without a frame.) A quit while the words are up stands.
TEST_F(OceanSceneTest, AFleetWithNoFlagshipAfloatEndsPlayWithTheDamagedSaveWords) {
    struct QuitOnMessage final : HeadlessPresenter {
        HeadlessGameContext* context = nullptr;
        void ShowMessage(std::string_view format, MessageArgs args) override {
            HeadlessPresenter::ShowMessage(format, args);
            if (context != nullptr) context->state = GameState::Quit;
        }
    };
    Unit(0).shipNumber = static_cast<std::uint8_t>(CMobileShip::NoShip());
    for (const bool quitMeanwhile : {false, true}) {
        QuitOnMessage told;
        if (quitMeanwhile) told.context = &context;
        const ScopedWorldServices services({&told, nullptr, &context, nullptr});
        context.state = GameState::Playing;
        const std::uint32_t ticks = GetWorld().GetTickCount();
        scene->Run(0, 0);
        const auto shown = told.CallsOf(PresenterCall::Kind::Message);
        ASSERT_EQ(shown.size(), 1u) << quitMeanwhile;
        EXPECT_EQ(shown[0].text, kDamagedSaveText);
        EXPECT_EQ(context.state, quitMeanwhile ? GameState::Quit : GameState::Title);
        EXPECT_EQ(GetWorld().GetTickCount(), ticks);
        EXPECT_FALSE(scene->Panel().GetScreen());
        EXPECT_TRUE(GetDisplay().GetTopScreen()->IsEmpty());
    }
}

// While the scene runs, the world reaches the scene's up-calls and everything else as the
// program bound it: a boarding in battle must open the bound duel and melee screens (left out,
// the quiet defaults answered every duel as lost without a screen).
TEST(OceanSceneServices, KeepTheBoundServicesAndTakeTheScenesUpCalls) {
    HeadlessPresenter presenter;
    HeadlessUpCalls programUpCalls;
    HeadlessUpCalls sceneUpCalls;
    HeadlessGameContext context;
    HeadlessCloseCombat combat;
    const ScopedWorldServices program({&presenter, &programUpCalls, &context, nullptr, &combat});
    const WorldServices scene = OceanSceneServices(sceneUpCalls);
    EXPECT_EQ(scene.presenter, &presenter);
    EXPECT_EQ(scene.upCalls, &sceneUpCalls);
    EXPECT_EQ(scene.context, &context);
    EXPECT_EQ(scene.savedAfterWorld, nullptr);
    EXPECT_EQ(scene.closeCombat, &combat);
    {
        const ScopedWorldServices during(scene);
        combat.duelResults = {1};
        EXPECT_EQ(GetCloseCombat().RunDuel(1, 2), 1);
        EXPECT_EQ(combat.calls, std::vector<std::string>{"duel 1 2"});
        EXPECT_EQ(&GetUpCalls(), &sceneUpCalls);
    }
    EXPECT_EQ(&GetUpCalls(), &programUpCalls) << "the program's binding comes back";
}

TEST(OceanSteering, KeysAskForTheEightCompassPoints) {
    const struct {
        std::uint32_t keys;
        int target;
    } cases[] = {{0x10, 0},   {0x30, 32},  {0x20, 64}, {0x60, 96}, {0x40, 128}, {0xC0, 160},
                 {0x80, 192}, {0x90, 224}, {0x50, 77}, {0xF0, 77}, {0xA0, 77},  {0x70, 77}};
    for (const auto& c : cases)
        EXPECT_EQ(SteeringTarget(c.keys | 0x101, 77), c.target) << std::hex << c.keys;
}

TEST_F(OceanSceneTest, HeldKeysTurnTheWheelFasterUpToThirtyTwoTheShorterWay) {
    ASSERT_EQ(scene->Setup(), 1);
    std::vector<int> courses;
    for (int frame = 0; frame < 8; ++frame) {
        scene->ProcessInput(InputButtons::kRight);
        courses.push_back(scene->Voyage().GetCourseHeading());
    }
    EXPECT_EQ(courses, (std::vector<int>{1, 3, 7, 15, 31, 63, 64, 64}));
    EXPECT_EQ(Screen().wheel->GetCourse(), 64);
    EXPECT_EQ(scene->Panel().GetTurnStep(), 32);
    scene->ProcessInput(0);
    EXPECT_EQ(scene->Panel().GetTurnStep(), 1);
    // West lies half a turn from east: the wheel turns forward, through south.
    scene->ProcessInput(InputButtons::kLeft);
    EXPECT_EQ(scene->Voyage().GetCourseHeading(), 65);
    // North and south together steer back to the flagship's own heading.
    Unit(0).heading = 60;
    scene->ProcessInput(0);
    std::vector<int> back;
    for (int frame = 0; frame < 3; ++frame) {
        scene->ProcessInput(InputButtons::kUp | InputButtons::kDown);
        back.push_back(scene->Voyage().GetCourseHeading());
    }
    EXPECT_EQ(back, (std::vector<int>{64, 62, 60}));
    // At anchor the keys leave the wheel.
    Data().SetFlag(CPlayerFleetData::kStopped, true);
    scene->ProcessInput(InputButtons::kDown);
    EXPECT_EQ(scene->Voyage().GetCourseHeading(), 60);
}

TEST_F(OceanSceneTest, PauseStopsSailsAndCourseButNotTheWheel) {
    ASSERT_EQ(scene->Setup(), 1);
    Data().SetSailAngle(10);
    scene->OnCancel();
    EXPECT_TRUE(scene->Voyage().IsPaused());
    EXPECT_TRUE(Screen().pause->IsPaused());
    scene->ProcessInput(InputButtons::kLeftKey);
    scene->OnWheel(8);
    EXPECT_EQ(Data().GetSailAngle(), 10);
    scene->SetCourse(100);
    EXPECT_EQ(scene->Voyage().GetCourseHeading(), 0);
    scene->ProcessInput(InputButtons::kRight);
    EXPECT_EQ(scene->Voyage().GetCourseHeading(), 1);
    EXPECT_FALSE(scene->FrameSteps());
    // A command below 7 keeps the pause; from 7 on it is taken off first.
    scene->OnChildCommand(nullptr, COceanPanel::kCommandInformation, STriggerState{});
    EXPECT_TRUE(scene->Voyage().IsPaused());
    scene->OnChildCommand(nullptr, COceanPanel::kCommandAnchor, STriggerState{});
    EXPECT_FALSE(scene->Voyage().IsPaused());
    EXPECT_FALSE(Screen().pause->IsPaused());
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"info"}));
    scene->ProcessInput(InputButtons::kRightKey);
    EXPECT_EQ(Data().GetSailAngle(), 14);
    scene->OnCancel();
    scene->OnCancel();
    EXPECT_FALSE(scene->Voyage().IsPaused());
}

// Sailing, every frame draws the whole screen again; paused, a frame in which nothing changed
// draws nothing: a mark put on the drawn picture is still there after it.
TEST_F(OceanSceneTest, APausedFrameInWhichNothingChangedDrawsNothing) {
    ASSERT_EQ(scene->Setup(), 1);
    GetDisplay().SetForceAllUpdate(true);
    const SRect mark{200, 240, 216, 256};
    constexpr std::uint16_t kMarkPixel = 0xF81F;
    struct Case {
        bool paused;
        bool markKept;
    };
    for (const Case c : {Case{false, false}, Case{true, true}, Case{false, false}}) {
        if (scene->Voyage().IsPaused() != c.paused) scene->OnCancel();
        // The frame after the pause is put on or taken off draws the whole screen.
        for (int frame = 0; frame < 2; ++frame) {
            scene->PreparePictures();
            GetDisplay().DisplayFrame();
        }
        GetDisplay().Fill(&mark, kMarkPixel);
        scene->PreparePictures();
        GetDisplay().DisplayFrame();
        const test::Picture565 drawn = test::CaptureFrame(sink, &mark);
        const bool kept = std::all_of(drawn.pixels.begin(), drawn.pixels.end(),
                                      [](std::uint16_t pixel) { return pixel == kMarkPixel; });
        EXPECT_EQ(kept, c.markKept) << "paused " << c.paused;
    }
}

// Paused, a change on a part of the screen (a tip or a menu gone) draws the screen again as a
// whole frame draws it: the sea is the same to the pixel.
TEST_F(OceanSceneTest, APartOfThePausedScreenDrawnAgainMatchesTheWhole) {
    ASSERT_EQ(scene->Setup(), 1);
    GetDisplay().SetForceAllUpdate(true);
    scene->PreparePictures();
    GetDisplay().DisplayFrame();
    scene->OnCancel();
    for (int frame = 0; frame < 2; ++frame) {
        scene->PreparePictures();
        GetDisplay().DisplayFrame();
    }
    const test::Picture565 whole = test::CaptureFrame(sink);
    const SRect parts[] = {{101, 203, 317, 297},
                           {17, 33, 479, 463},
                           {250, 140, 251, 460},
                           {0, 300, 640, 301},
                           {333, 77, 420, 150}};
    for (const SRect& part : parts) {
        GetDisplay().Fill(&part, 0xF81F);
        AddDirtyRect(part);
        scene->PreparePictures();
        GetDisplay().DisplayFrame();
        const test::Picture565 again = test::CaptureFrame(sink);
        EXPECT_EQ(again.pixels, whole.pixels)
            << part.left << "," << part.top << "," << part.right << "," << part.bottom;
    }
}

TEST_F(OceanSceneTest, AnchorAndHalfSailToggleTheirFlagsWheelAndSound) {
    ASSERT_EQ(scene->Setup(), 1);
    scene->OnChildCommand(nullptr, COceanPanel::kCommandAnchor, STriggerState{});
    EXPECT_TRUE(Data().TestFlag(CPlayerFleetData::kStopped));
    EXPECT_TRUE(Screen().wheel->IsAnchored());
    scene->OnChildCommand(nullptr, COceanPanel::kCommandAnchor, STriggerState{});
    EXPECT_FALSE(Data().TestFlag(CPlayerFleetData::kStopped));
    EXPECT_FALSE(Screen().wheel->IsAnchored());
    scene->OnChildCommand(nullptr, COceanPanel::kCommandHalfSail, STriggerState{});
    EXPECT_TRUE(Data().TestFlag(CPlayerFleetData::kHalfSail));
    EXPECT_TRUE(presenter.CallsOf(PresenterCall::Kind::Effect).empty());
    scene->OnChildCommand(nullptr, COceanPanel::kCommandHalfSail, STriggerState{});
    EXPECT_FALSE(Data().TestFlag(CPlayerFleetData::kHalfSail));
    ASSERT_EQ(presenter.CallsOf(PresenterCall::Kind::Effect).size(), 1u);
    EXPECT_EQ(presenter.CallsOf(PresenterCall::Kind::Effect)[0].id, 17);
    // A scene set up at anchor and at half sail shows both at once.
    scene->OnChildCommand(nullptr, COceanPanel::kCommandAnchor, STriggerState{});
    scene->OnChildCommand(nullptr, COceanPanel::kCommandHalfSail, STriggerState{});
    scene->Detach();
    ASSERT_EQ(scene->Setup(), 1);
    EXPECT_TRUE(Screen().wheel->IsAnchored());
}

TEST_F(OceanSceneTest, SailButtonsHideInAutoMoveAndAtHalfSailWithoutFreeSailHandlers) {
    ASSERT_EQ(scene->Setup(), 1);
    auto shown = [&] {
        return Button(COceanPanel::kCommandSailsLeft).IsShown() &&
               Button(COceanPanel::kCommandSailsRight).IsShown();
    };
    EXPECT_TRUE(shown());
    // Free sail handlers' seats (the fixture's masts) keep them at half sail.
    Data().SetFlag(CPlayerFleetData::kHalfSail, true);
    scene->Panel().UpdateSailButtons();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(scene->Voyage().GetFlags() & COceanVoyage::kFlagAutoTrim);
    for (int p = 0; p < 3; ++p)
        GetShipTable().GetShip(0).SetCabinKind(p, 24);
    scene->Panel().UpdateSailButtons();
    EXPECT_FALSE(Button(COceanPanel::kCommandSailsLeft).IsShown());
    EXPECT_FALSE(Button(COceanPanel::kCommandSailsRight).IsShown());
    EXPECT_TRUE(scene->Voyage().GetFlags() & COceanVoyage::kFlagAutoTrim);
    Data().SetFlag(CPlayerFleetData::kHalfSail, false);
    scene->Panel().UpdateSailButtons();
    EXPECT_TRUE(shown());
    context.place = SSceneDesc::ForSea(1);
    scene->Panel().UpdateSailButtons();
    EXPECT_FALSE(shown());
}

TEST_F(OceanSceneTest, ModeButtonsReplaceTheCommandsAndLeavingResetsTheRoute) {
    context.place = SSceneDesc::ForSea(1);
    GetShipTable().GetShip(0).SetFigurehead(0);
    ASSERT_EQ(scene->Setup(), 1);
    ASSERT_TRUE(scene->Panel().HasModeButtons());
    EXPECT_TRUE(Screen().modeButtons[1] && Screen().modeButtons[2]);
    for (int command = COceanPanel::kCommandAttack; command <= COceanPanel::kCommandHalfSail;
         ++command)
        EXPECT_FALSE(Button(command).IsShown()) << command;
    EXPECT_FALSE(Button(COceanPanel::kCommandSailsLeft).IsEnabled());
    // Steering keys and the wheel do nothing while the fleet moves by itself.
    scene->ProcessInput(InputButtons::kRight | InputButtons::kLeftKey);
    EXPECT_EQ(scene->Voyage().GetCourseHeading(), 0);
    scene->OnChildCommand(nullptr, COceanPanel::kCommandDoubleSpeed, STriggerState{});
    EXPECT_TRUE(scene->Voyage().GetFlags() & COceanVoyage::kFlagDoubleSpeed);
    EXPECT_TRUE(Screen().modeButtons[2]->IsShown());
    EXPECT_FALSE(Screen().modeButtons[1]->IsShown());
    scene->Detach();
    EXPECT_FALSE(scene->Voyage().GetFlags() & COceanVoyage::kFlagDoubleSpeed);
    if (const CTownNavigator* navigator = Data().GetHeroNavigator()) {
        EXPECT_EQ(navigator->GetSegment(), kNoRouteSegment);
    }
    // Without the swift figurehead there is one long stop button.
    GetShipTable().GetShip(0).SetFigurehead(5);
    context.place = SSceneDesc::ForSea(1);
    ASSERT_EQ(scene->Setup(), 1);
    EXPECT_TRUE(scene->Panel().HasModeButtons());
    EXPECT_FALSE(Screen().modeButtons[1]);
    scene->Panel().SetAutoMoveButtons(1);
    EXPECT_FALSE(scene->Panel().HasModeButtons());
    EXPECT_TRUE(Button(COceanPanel::kCommandSearch).IsShown());
}

// The battle reaches the screen only through the panel: opening one stops the auto-move and
// takes the crew, attack and search commands away; closing it gives them back.
TEST_F(OceanSceneTest, TheBattleTakesThePanelsCommandsAwayAndGivesThemBack) {
    context.place = SSceneDesc::ForSea(1);
    ASSERT_EQ(scene->Setup(), 1);
    ASSERT_TRUE(scene->Panel().HasModeButtons());
    CFleet& enemy = FleetOf(20, 62, 1);
    ShipIn(enemy, 0, 11, 3);
    enemy.SetPosition({fleetAt.x + 10, fleetAt.y - 20});
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    const int taken[] = {COceanPanel::kCommandCrew, COceanPanel::kCommandAttack,
                         COceanPanel::kCommandSearch};
    // The scene manager has made the place the battle.
    context.place = SSceneDesc::ForBattle(20);
    ASSERT_EQ(scene->Battle().StartBattle(20, Fleet().GetIndex(), nullptr), 1);
    EXPECT_FALSE(scene->Panel().HasModeButtons());
    for (const int command : taken)
        EXPECT_FALSE(Button(command).IsShown()) << command;
    EXPECT_TRUE(Button(COceanPanel::kCommandAnchor).IsShown());
    context.place = SSceneDesc::ForSea(0);
    scene->Battle().EndBattle(COceanBattle::kBattleBrokeOff);
    for (const int command : taken)
        EXPECT_TRUE(Button(command).IsShown()) << command;
}

// The player cancels while the lines of a battle's end are spoken inside a step (as he may in the
// frames of a ship's sinking): the step plays out and no pause sign is put up over the lines, nor
// over the fading picture of a game that a lost battle ends. Between steps a cancel pauses.
TEST_F(OceanSceneTest, ACancelWhileAStepPlaysOutPutsUpNoPause) {
    class CCancellingPresenter final : public HeadlessPresenter {
    public:
        void TalkMessage(int speaker, int id, MessageArgs args) override {
            if (target != nullptr) target->OnCancel();
            HeadlessPresenter::TalkMessage(speaker, id, args);
        }
        COceanScene* target = nullptr;
    } cancelling;
    cancelling.target = scene.get();
    bound.emplace(WorldServices{&cancelling, nullptr, &context, nullptr});
    ASSERT_EQ(scene->Setup(), 1);
    CFleet& enemy = FleetOf(20, 62, 1);
    ShipIn(enemy, 0, 11, 3);
    enemy.SetPosition({fleetAt.x + 10, fleetAt.y - 20});
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    context.place = SSceneDesc::ForBattle(20);
    ASSERT_EQ(scene->Battle().StartBattle(20, Fleet().GetIndex(), nullptr), 1);
    // The enemy flagship far off without fleeing: the battle is lost (broken off) in the step.
    Unit(5).finePosition.x += 4000 * kFineScale;
    for (int step = 0; step < 6 && cancelling.CallsOf(PresenterCall::Kind::Talk).empty(); ++step)
        scene->FrameSteps();
    ASSERT_FALSE(cancelling.CallsOf(PresenterCall::Kind::Talk).empty()) << "the battle's end";
    EXPECT_FALSE(scene->Voyage().IsPaused());
    EXPECT_FALSE(Screen().pause->IsPaused());
    scene->OnCancel();
    EXPECT_TRUE(scene->Voyage().IsPaused());
    EXPECT_TRUE(Screen().pause->IsPaused());
    cancelling.target = nullptr;
    bound.emplace(WorldServices{&presenter, nullptr, &context, nullptr});
}

// A ship afloat with her full crew.
void Crew(CMobileShip& unit) {
    unit.SetSailors(unit.GetMaxSailors());
    unit.SetDurability(unit.GetMaxDurability());
}

// The crew's talk as the program shows it: a window over the scene until a click, which the
// player gives a moment later away from every button.
class CTalkWindowPresenter final : public HeadlessPresenter {
public:
    void TalkMessage(int speaker, int id, MessageArgs args) override {
        HeadlessPresenter::TalkMessage(speaker, id, args);
        using K = platform::ScriptedInputKind;
        const std::uint32_t now = platform::TickCount();
        platform::ScriptInput({now + 50, K::MouseMove, platform::Key::Space, 600, 100});
        platform::ScriptInput({now + 50, K::MouseDown});
        platform::ScriptInput({now + 90, K::MouseUp});
        WaitForClick();
    }
};

// Through the view manager and the scene's own loop, a click shorter than a frame on a command
// runs the command once, at sea and in battle: in a frame in which the scene also takes a turn of
// the wheel for the sails, and in the frame before a step whose new day has the crew say that
// the water ran out.
TEST_F(OceanSceneTest, AClickInsideOneFrameRunsItsCommandAtSeaAndInBattle) {
    const test::HeadlessPlatform headless;
    Settings().useWheel = 1;
    CFleet& enemy = FleetOf(20, 62, 1);
    ShipIn(enemy, 0, 11, 3);
    CTalkWindowPresenter talking;
    enum class Frame { WheelTurned, BeforeANewDay };
    const struct {
        bool battle;
        Frame frame;
        int command;
        const char* call;
    } cases[] = {
        {false, Frame::WheelTurned, COceanPanel::kCommandRouteMap, "map"},
        {false, Frame::WheelTurned, COceanPanel::kCommandAttack, "attack"},
        {true, Frame::WheelTurned, COceanPanel::kCommandSystem, "system 1"},
        {false, Frame::BeforeANewDay, COceanPanel::kCommandRouteMap, "map"},
    };
    for (const auto& c : cases) {
        const bool newDay = c.frame == Frame::BeforeANewDay;
        const char* what = c.battle ? "in battle" : newDay ? "at sea, a new day" : "at sea";
        const test::RunningFrames running;
        screens.calls.clear();
        context.state = GameState::Playing;
        context.place = SSceneDesc::ForSea(0);
        if (newDay) bound.emplace(WorldServices{&talking, nullptr, &context, nullptr});
        scene = std::make_unique<COceanScene>();
        Crew(Unit(0));
        GetShipTable().GetShip(0).SetSailors(Unit(0).GetSailors());
        GetShipTable().GetShip(0).SetFood(1000);
        GetShipTable().GetShip(0).SetWater(newDay ? 1 : 1000);
        if (c.battle) {
            ASSERT_EQ(scene->Setup(), 1);
            enemy.SetPosition({fleetAt.x + 10, fleetAt.y - 200});
            ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
            Crew(Unit(5));
            context.place = SSceneDesc::ForBattle(20);
            ASSERT_EQ(scene->Battle().StartBattle(20, Fleet().GetIndex(), nullptr), 1);
            scene->Detach();
        }
        // Where the scene puts the command's button.
        SPoint at;
        {
            COceanScene probe;
            ASSERT_EQ(probe.Setup(), 1);
            const SRect r = probe.Panel().GetScreen()->Button(c.command)->GetScreenRect();
            at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            probe.Detach();
        }
        // The click comes as a frame begins, before its input is read: with a turn of the wheel
        // a little into the voyage, or in the frame whose step starts the next day.
        struct CClicker final : CSylphid {
            SPoint at;
            bool wheel = false;
            bool newDay = false;
            bool clicked = false;
            HeadlessGameContext* context = nullptr;
            void OnFrame() override {
                const std::uint32_t now = platform::TickCount();
                const bool due = newDay
                                     ? GetWorld().GetTickCount() % kTicksPerDay == kTicksPerDay - 1
                                     : now >= kFramesStart + 300;
                if (due && !clicked) {
                    clicked = true;
                    using K = platform::ScriptedInputKind;
                    platform::ScriptInput({now, K::MouseMove, platform::Key::Space, at.x, at.y});
                    platform::ScriptInput({now, K::MouseDown});
                    if (wheel)
                        platform::ScriptInput({now, K::Wheel, platform::Key::Space, 0, 0, 1});
                    platform::ScriptInput({now, K::MouseUp});
                }
                // Play goes on for a while after the click.
                if ((clicked && now > kFramesStart + 3000) || now > kFramesStart + 10000)
                    context->state = GameState::Title;
            }
        } clicker;
        clicker.at = at;
        clicker.wheel = c.frame == Frame::WheelTurned;
        clicker.newDay = newDay;
        clicker.context = &context;
        clicker.Start();
        const std::size_t talksBefore = talking.CallsOf(PresenterCall::Kind::Talk).size();
        scene->Run(1, 1);
        EXPECT_TRUE(clicker.clicked) << what;
        EXPECT_EQ(screens.calls, std::vector<std::string>{c.call}) << what;
        EXPECT_EQ(context.place.IsBattle(), c.battle) << what;
        if (newDay) {
            EXPECT_GT(talking.CallsOf(PresenterCall::Kind::Talk).size(), talksBefore) << what;
            bound.emplace(WorldServices{&presenter, nullptr, &context, nullptr});
        }
    }
    context.state = GameState::Playing;
}

// The sail buttons turn the sails a step for each frame that sees one held, and a click shorter
// than a frame, over before any frame saw it held, a step as well.
TEST_F(OceanSceneTest, ASailButtonTurnsTheSailsAStepAFrameHeldAndAStepForAClick) {
    const test::HeadlessPlatform headless;
    const test::RunningFrames running;
    Crew(Unit(0));
    Data().SetFlag(CPlayerFleetData::kStopped, true);  // the ship keeps her heading
    SPoint left;
    SPoint right;
    {
        COceanScene probe;
        ASSERT_EQ(probe.Setup(), 1);
        for (auto [command, at] : {std::pair{COceanPanel::kCommandSailsLeft, &left},
                                   std::pair{COceanPanel::kCommandSailsRight, &right}}) {
            const SRect r = probe.Panel().GetScreen()->Button(command)->GetScreenRect();
            *at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        probe.Detach();
    }
    using K = platform::ScriptedInputKind;
    const auto press = [](std::uint32_t t, K kind, SPoint at) {
        platform::ScriptInput({kFramesStart + t, K::MouseMove, platform::Key::Space, at.x, at.y});
        platform::ScriptInput({kFramesStart + t, kind});
    };
    press(300, K::MouseDown, left);  // a click inside one frame: a step
    press(300, K::MouseUp, left);
    press(600, K::MouseDown, right);  // held across five frames: five steps
    press(770, K::MouseUp, right);
    std::vector<int> angles;
    struct CWatch final : CSylphid {
        std::vector<int>* angles = nullptr;
        HeadlessGameContext* context = nullptr;
        void OnFrame() override {
            const int angle = Data().GetSailAngle();
            if (angles->empty() || angles->back() != angle) angles->push_back(angle);
            if (platform::TickCount() > kFramesStart + 1000) context->state = GameState::Title;
        }
    } watch;
    watch.angles = &angles;
    watch.context = &context;
    watch.Start();
    scene->Run(1, 1);
    ASSERT_FALSE(angles.empty());
    std::vector<int> steps;
    for (const int angle : angles)
        steps.push_back(static_cast<std::int8_t>(angle - angles.front()) / 4);
    EXPECT_EQ(steps, (std::vector<int>{0, -1, 0, 1, 2, 3, 4}));
    context.state = GameState::Playing;
}

TEST_F(OceanSceneTest, CommandsReachTheirScreens) {
    ASSERT_EQ(scene->Setup(), 1);
    for (int command : {0, 1, 2, 4, 7})
        scene->OnChildCommand(nullptr, command, STriggerState{});
    EXPECT_EQ(screens.calls,
              (std::vector<std::string>{"map", "deck", "info", "system 1", "attack"}));
    // A clicked ship of a force whose leader the player knows shows its fleet.
    screens.calls.clear();
    CFleet& other = FleetOf(20, 62, 1);
    ShipIn(other, 0, 11, 3);
    other.SetPosition({fleetAt.x + 10, fleetAt.y - 20});
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    GetForceTable().GetForce(1).SetLeader(62);
    Person(62).SetFamiliarity(0, false);
    scene->OnMapObjectClicked(5);
    EXPECT_TRUE(screens.calls.empty());
    Person(62).SetFamiliarity(1, false);
    scene->OnMapObjectClicked(5);
    scene->OnMapObjectClicked(9);  // an empty unit
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"fleet 20"}));
}

}  // namespace
}  // namespace nv7
