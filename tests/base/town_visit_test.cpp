// The base program's stay on its town screen, on the demo folder: the five command buttons and
// F1-F5 reach the route map, the deck, the information menu, the crew and the system menu
// through the visit loop; the screen in hero 0's Lisbon (eleven points) and a facility's tip
// captured; every way out leaves views and surfaces as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base_edition/town/town_visit.h"
#include "base_edition/town/town_windows.h"
#include "game/nv7_game.h"
#include "game/scene_test_fixture.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/text_face.h"
#include "platform/window.h"
#include "sea/ocean/ocean_screen.h"
#include "town/town_facility.h"
#include "town/town_screen_fixture.h"
#include "ui/shell/app_activation.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/input_manager.h"
#include "ui/views/menu.h"
#include "world/headless_services.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kLisbon = 11;

// What the stay's commands reached, in order.
std::vector<std::string>& BaseTownReached() {
    // Shared by two recorder objects and a free menu function, which has no object to keep a log
    // in; one list is what makes their order comparable.
    static std::vector<std::string> reached;
    return reached;
}

struct BaseTownRecordingScreens final : COceanScreens {
    void RunSeaAreaMap() override { BaseTownReached().push_back("route map"); }
    void RunDeckPersonnelView() override { BaseTownReached().push_back("deck"); }
    // In town these two menus must come through the menu runner, so a call here adds a text that
    // no expected list holds.
    void RunInformationMenu() override { BaseTownReached().push_back("wrong information menu"); }
    void RunSystemMenu(int) override { BaseTownReached().push_back("wrong system menu"); }
    void CommandAttack(COceanBattle&) override {}
    void RunFleetInformationView(int) override {}
    void ShowItemInformation(int) override {}
};

// The crew view, an up-call of the world, recorded in the same order.
struct BaseTownRecordingUpCalls final : HeadlessUpCalls {
    // Logs both arguments, so "crew 0 401" means 0 sailors and layer 401, then passes the call on
    // so that the scene still gets the headless answer.
    int RunCrewView(int sailors, int layer) override {
        BaseTownReached().push_back("crew " + std::to_string(sailors) + " " +
                                    std::to_string(layer));
        return HeadlessUpCalls::RunCrewView(sailors, layer);
    }
};

// The game's menus, told apart by their first entry; the second system menu ends play.
int BaseTownRecordingMenu(CMenuData& menu) {
    // An empty menu has no entry 0 to read; it is logged as an empty text by the last branch.
    const std::string first = menu.GetCount() > 0 ? menu.GetText(0) : "";
    if (first == "海員") {
        BaseTownReached().push_back("information menu");
    } else if (first == "儲存進度") {
        BaseTownReached().push_back("system menu");
        // Counted after the push, so the current menu is included: the fifth button gives 1 and
        // play goes on, F5 gives 2 and play ends.
        const auto systems = std::count(BaseTownReached().begin(), BaseTownReached().end(),
                                        std::string("system menu"));
        if (systems == 2) SetGameState(GameState::Title);
    } else {
        BaseTownReached().push_back(first);
    }
    // Entries count from 0, so -1 picks none of them, whichever menu was shown.
    return -1;
}

// Walks the links from the head, giving 0 for an empty list. The tests compare a count from before
// the scene with one from after it, so a view or surface left behind shows as a higher number.
int CountBaseVisitLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

class BaseTownVisitTest : public test::TownScreenFixture {
protected:
    // Origin of both the fake clock and the scripted times, so an offset of 300 falls due when the
    // clock reads 100300.
    static constexpr std::uint32_t kStart = 100000;

    void SetUp() override {
        test::TownScreenFixture::SetUp();
        // A skip in the parent's SetUp returns only from that function. Stopping here keeps
        // scripted_ false, and TearDown then does not undo bindings that were never made.
        if (IsSkipped()) return;
        BaseTownReached().clear();
        // Binding hands back the previous screens, which TearDown needs in order to restore them;
        // the menu runner works the same way.
        previousScreens_ = BindOceanScreens(&screens_);
        previousMenus_ = BindMenuRunner(BaseTownRecordingMenu);
        // Hero 0's fleet lies in Lisbon.
        Fleet().SetTownByte(kLisbon);
        context_.place = SSceneDesc::ForTown(kLisbon, CTownScene::kMapMode);
        platform::UseFakeClock(kStart);
        platform::UseHeadlessWindow();
        platform::ResetHeadlessWindow();
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        ASSERT_EQ(InputManager().Initialize(false), 1);
        // The pointer follows the scripted mouse.
        GetDisplay().SetPointerSource([] { return SPoint{InputManager().x, InputManager().y}; });
        ViewManager().Reset();
        ViewManager().Start();
        scripted_ = true;
    }
    void TearDown() override {
        // The scene goes first, while the view manager and display that hold its windows are still
        // up.
        baseScene.reset();
        if (scripted_) {
            ViewManager().Reset();
            InputManager().Release();
            AppActivation().SetTracking(false);
            platform::ResetHeadlessInput();
            platform::ResetHeadlessWindow();
            BindMenuRunner(previousMenus_);
            BindOceanScreens(previousScreens_);
        }
        // Outside the condition because the sailing test sets Playing and does not set it back
        // itself.
        SetGameState(GameState::Title);
        test::TownScreenFixture::TearDown();
    }

    static void At(std::uint32_t t, platform::ScriptedInputKind kind,
                   platform::Key key = platform::Key::Space, int x = 0, int y = 0) {
        platform::ScriptInput({kStart + t, kind, key, x, y, 0});
    }
    static void Tap(std::uint32_t t, platform::Key key) {
        At(t, platform::ScriptedInputKind::KeyDown, key);
        At(t + 60, platform::ScriptedInputKind::KeyUp, key);
    }
    // The pointer moves 50 before the button goes down, since the press and release carry no
    // position of their own.
    static void Click(std::uint32_t t, SPoint at) {
        using K = platform::ScriptedInputKind;
        At(t, K::MouseMove, platform::Key::Space, at.x, at.y);
        At(t + 50, K::MouseDown);
        At(t + 100, K::MouseUp);
    }

    // Optional, so that a test builds the scene only after its bindings are in place and TearDown
    // can destroy it ahead of the managers.
    std::optional<base::CTownScene> baseScene;

private:
    BaseTownRecordingScreens screens_;
    COceanScreens* previousScreens_ = nullptr;
    MenuRunner previousMenus_ = nullptr;
    bool scripted_ = false;
};

TEST_F(BaseTownVisitTest, TheFiveButtonsAndF1ToF5ReachTheirScreens) {
    const int views = CountBaseVisitLinks(ViewManager());
    const int surfaces = CountBaseVisitLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    // F1-F4, then each button from the left by the pointer, then F5: the second system menu
    // ends play and with it the stay.
    const platform::Key keys[] = {platform::Key::F1, platform::Key::F2, platform::Key::F3,
                                  platform::Key::F4};
    // Steps of 400 put F1 to F4 at 300 to 1500, the buttons at 1900 to 3500 and F5 at 3900; each
    // press is released well before the next begins.
    std::uint32_t t = 300;
    for (const platform::Key key : keys) {
        Tap(t, key);
        t += 400;
    }
    for (int k = 0; k < 5; ++k) {
        // Left + 40 and top + 8 is the middle of an 80 x 16 button: the last one, from (400, 456),
        // is clicked at (440, 464).
        const SRect r = base::BaseCommandRect(k);
        Click(t, {r.left + 40, r.top + 8});
        t += 400;
    }
    Tap(t, platform::Key::F5);
    BaseTownRecordingUpCalls crewCalls;
    // Declared after crewCalls, so the services are unbound before the object they point to is
    // destroyed.
    const ScopedWorldServices bound({&presenter_, &crewCalls, &context_, nullptr});
    SetGameState(GameState::Playing);
    baseScene.emplace();
    // Returns only once the second system menu has changed the game state; if a system menu
    // command were lost, nothing in the script would end the stay.
    baseScene->Run(1, 0);

    const std::vector<std::string> expected = {
        "route map",  "deck", "information menu", "crew 0 401",                 // F1-F4
        "route map",  "deck", "information menu", "crew 0 401", "system menu",  // the buttons
        "system menu"};                                                         // F5
    // Compares the whole sequence, so a command that is missing, doubled or out of order fails.
    EXPECT_EQ(BaseTownReached(), expected);
    // Leaving play tore the screen down.
    EXPECT_EQ(baseScene->GetBaseView(), nullptr);
    EXPECT_EQ(baseScene->GetMoneyWindow(), nullptr);
    EXPECT_EQ(CountBaseVisitLinks(ViewManager()), views);
    EXPECT_EQ(CountBaseVisitLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
}

TEST_F(BaseTownVisitTest, LisbonShowsNinePointsAndTheTipNamesTheFacility) {
    const CTown& lisbon = GetTownTable().GetTown(kLisbon);
    int facilities = 0;
    for (int f = 0; f < kFacilityCount; ++f)
        facilities += lisbon.HasFacility(f) ? 1 : 0;
    ASSERT_EQ(facilities, 9);  // one of palace and governor's house, of ruins, church and gate
    baseScene.emplace();
    ASSERT_EQ(baseScene->CreateWindows(), 1);
    base::CTownSceneView* view = baseScene->GetBaseView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountPoints(), 9);
    // Checks both directions: a facility the town has must have a point, and one it lacks must
    // have none.
    for (int f = 0; f < kFacilityCount; ++f)
        EXPECT_EQ(view->FindPoint(f) != nullptr, lisbon.HasFacility(f)) << f;
    // The checks above need no typeface and have already run; only the picture comparisons are
    // skipped.
    if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
    // Hides the pointer so that it does not appear in the captured frames.
    GetDisplay().GetMouse()->visible = 0;
    // Frame, town picture, header with the town's data and the date, money, buttons, points.
    EXPECT_TRUE(test::MatchesGolden("base_town_screen", Frame()));
    // Resting on the guild names it below the point.
    base::CMapPointView* guild = view->FindPoint(kFacilityGuild);
    ASSERT_NE(guild, nullptr);
    guild->OnHover(1);
    ASSERT_TRUE(ScreenEffect().GetTipBalloon().IsShown());
    const SRect r = guild->GetScreenRect();
    // Widens the point's rectangle by 120 to the right and 60 below to take in the tip, cut at the
    // 640 x 480 screen: a right edge of 560 would give 680 and becomes 640.
    const SRect around{r.left, r.top, std::min(r.right + 120, 640), std::min(r.bottom + 60, 480)};
    EXPECT_TRUE(test::MatchesGolden("base_town_facility_tip", test::CropPicture(Frame(), around)));
    // The tip balloon belongs to the screen effect, not to the scene, so it is put away before the
    // windows go.
    guild->OnHover(0);
    baseScene->DestroyWindows();
}

// Each run of a bound facility is logged; the harbour sets sail.
std::vector<int>& BaseTownFacilityRuns() {
    static std::vector<int> runs;
    return runs;
}

class BaseTownLoggedFacility final : public CTownFacility {
public:
    explicit BaseTownLoggedFacility(int facility) : facility_(facility) {}
    int Run(CTownScene& scene) override {
        BaseTownFacilityRuns().push_back(facility_);
        // The screen's view of points is gone while a facility runs.
        EXPECT_EQ(static_cast<base::CTownScene&>(scene).GetBaseView(), nullptr);
        // 0 from the harbour ends the stay by sailing; 2 keeps the player in town, so the visit
        // loop goes on to the next click.
        return facility_ == kFacilityHarbour ? 0 : 2;
    }

private:
    int facility_;
};

// Only the town is a real scene; the other kinds are test scenes, enough for the manager to create
// its full set.
class BaseTownSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        if (kind == SceneKind::Town) return base::MakeTownScene();
        return std::make_unique<test::TestScene>(kind, runs_, bgm_);
    }

private:
    std::vector<test::SceneRun> runs_;
    int bgm_ = 0;
};

class BaseTownSceneManager final : public CSceneManager {
public:
    using CSceneManager::SetCurrentSceneDesc;
};

TEST_F(BaseTownVisitTest, APointRunsItsFacilityAndSailingEndsTheStayTornDown) {
    BaseTownFacilityRuns().clear();
    std::array<TownFacilityMaker, kFacilityCount> previous{};
    // One maker serves every facility, since the number arrives as its argument. The replaced
    // makers are kept for putting back at the end.
    for (int f = 0; f < kFacilityCount; ++f)
        previous[static_cast<std::size_t>(f)] =
            BindTownFacility(f, [](int facility) -> std::unique_ptr<CTownFacility> {
                return std::make_unique<BaseTownLoggedFacility>(facility);
            });
    BaseTownSceneFactory factory;
    CSceneFactory* previousFactory = BindSceneFactory(&factory);
    test::TestEventEngine events;
    const int views = CountBaseVisitLinks(ViewManager());
    const int surfaces = CountBaseVisitLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    {
        // The inner block destroys the manager before the factory is unbound and before the
        // factory and event engine, declared outside it, go away.
        BaseTownSceneManager manager;
        manager.SetEventEngine(&events);
        ASSERT_EQ(manager.CreateScenes(), 1);
        manager.SetCurrentSceneDesc(SSceneDesc::ForTown(kLisbon, CTownScene::kMapMode));
        // The tavern's point, then the harbour's, whose "出港" sets sail.
        const auto centre = [](int f) {
            // Lisbon is town 11, outside 58 to 60, so its points lie at the places of the first
            // set.
            const SRect r = base::BaseMapPointRect(f, false);
            return SPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        };
        // The tavern comes first because its answer keeps the stay going. The view is torn down
        // for each facility run, so the second click also proves that it was built again.
        Click(300, centre(kFacilityTavern));
        Click(900, centre(kFacilityHarbour));
        SetGameState(GameState::Playing);
        auto* town = dynamic_cast<base::CTownScene*>(manager.GetScene(SceneKind::Town));
        ASSERT_NE(town, nullptr);
        town->Run(1, 0);
        EXPECT_EQ(BaseTownFacilityRuns(), (std::vector<int>{kFacilityTavern, kFacilityHarbour}));
        // Sailing only leaves a request with the manager; the ocean scene is not run here, so the
        // test reads the pending description.
        EXPECT_TRUE(manager.HasPendingScene());
        EXPECT_EQ(manager.OtherSceneDesc().kind, SceneKind::Ocean);
        EXPECT_EQ(town->GetBaseView(), nullptr);
        EXPECT_EQ(town->GetMoneyWindow(), nullptr);
        EXPECT_EQ(CountBaseVisitLinks(ViewManager()), views);
        EXPECT_EQ(CountBaseVisitLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
        manager.DeleteScenes();
    }
    // The fixture's TearDown knows nothing of the factory or the facility makers, so the test
    // restores them itself.
    BindSceneFactory(previousFactory);
    for (int f = 0; f < kFacilityCount; ++f)
        BindTownFacility(f, previous[static_cast<std::size_t>(f)]);
}

}  // namespace
}  // namespace nv7
