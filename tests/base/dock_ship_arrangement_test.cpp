// The dock's ship exchange: the list scrolled to its end takes a ship by pulling the one before
// in from the top; the arrows show only where the list goes on; the flagship never has a button;
// a full fleet refuses a dock ship with message 156 and can still send an escort to the dock;
// "決定" keeps the new fleet and takes the captain off a ship that left; "取消" after "分配水手"
// puts back ships and sailors; a quit inside a slide and a screen that cannot be made leave the
// view tree, the sprites and the surfaces as they were and the fleet unchanged.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "base_edition/dock/dock_arrange_views.h"
#include "base_edition/dock/dock_ship_arrangement.h"
#include "core/game_state.h"
#include "game/management_screens.h"
#include "platform/input.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"
#include "support/written_label.h"
#include "ui/display/sprite_screen.h"
#include "ui/display/surface.h"
#include "ui/effects_fixture.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace dock_ship_arrangement_test {

using base::CDockShipArrangeView;
using View = CDockShipArrangeView;
constexpr int kNone = edition::kShipNone;
constexpr std::uint32_t kLayer = 401;

// The sailor screen as a player who puts 99 sailors on every ship of the fleet.
class DockArrangeCrewScreens final : public ManagementScreens {
public:
    int RunCrewView(int, std::uint32_t) override {
        ++runs;
        if (const CFleet* fleet = GetHeroFleet())
            for (int k = 0; k < kFleetShipPlaces; ++k)
                if (CShip* ship = GetShipTable().FindShip(fleet->GetShipIndex(k)))
                    ship->SetSailors(99);
        return 1;
    }
    int runs = 0;
};

class DockShipArrangeTest : public test::PanelFixture {
protected:
    static constexpr std::uint32_t kStart = 100000;

    void SetUp() override {
        test::PanelFixture::SetUp();
        if (IsSkipped()) return;
        GetShipTable().GetShip(0).SetDockTown(kNoTown);
        GetShipTable().GetShip(0).SetSailors(50);
        previous_ = BindManagementScreens(&crew_);
    }
    void TearDown() override {
        if (scripted_) {
            ViewManager().Reset();
            InputManager().Release();
            platform::ResetHeadlessInput();
        }
        SetGameState(GameState::Title);
        BindManagementScreens(previous_);
        test::PanelFixture::TearDown();
    }

    // Ships first..first + n - 1 lying in the home town's dock, each with its number as sailors.
    static void Dock(int first, int n) {
        for (int s = first; s < first + n; ++s) {
            GetShipTable().GetShip(s).BuildFromType(8, kHomeTown);
            GetShipTable().GetShip(s).SetSailors(s);
        }
    }
    // Ship s built into the hero's fleet at the place, with its number as sailors.
    static void Join(int place, int s) {
        GetShipTable().GetShip(s).BuildFromType(8, kHomeTown);
        GetShipTable().GetShip(s).SetSailors(s);
        ASSERT_EQ(Fleet().AddShip(s, place), 1);
    }
    static std::array<int, 5> FleetSlots() {
        std::array<int, 5> ships{};
        for (int k = 0; k < kFleetShipPlaces; ++k)
            ships[static_cast<std::size_t>(k)] = Fleet().GetShipIndex(k);
        return ships;
    }
    // The ships of the list, in order.
    static std::vector<int> DockList(const View& view) {
        std::vector<int> ships;
        for (int p = 0; p < view.GetDockCount(); ++p)
            ships.push_back(view.GetDockButton(p)->GetShip());
        return ships;
    }
    // Every ship in use lies in the fleet or in the home dock, never both.
    static void ExpectBooks() {
        for (int s = 0; s < kSavedShipCount; ++s) {
            const CShip& ship = GetShipTable().GetShip(s);
            if (!ship.IsShipPresent()) continue;
            bool inFleet = false;
            for (int k = 0; k < kFleetShipPlaces; ++k)
                inFleet = inFleet || Fleet().GetShipIndex(k) == s;
            EXPECT_NE(inFleet, ship.GetDockTown() == kHomeTown) << "ship " << s;
        }
    }
    static void Command(View& view, int id) { view.OnChildCommand(nullptr, id, STriggerState{}); }
    static void Press(View& view, base::CArrangeShipView* button) {
        ASSERT_NE(button, nullptr);
        Command(view, button->GetId());
    }
    static bool Shown(View& view, int id) {
        CView* child = view.FindChild(id);
        return child != nullptr && child->IsShown();
    }
    // Where a button of the view stands on the screen.
    static SPoint OnScreen(SPoint inView) {
        return {View::kRect.left + inView.x, View::kRect.top + inView.y};
    }

    // Scripted input on a running view manager; clicks at screen points from 300 ms on, 700 ms
    // apart (a slide takes 8 frames of 34 ms).
    void ScriptClicks(const std::vector<SPoint>& points) {
        using K = platform::ScriptedInputKind;
        platform::UseFakeClock(kStart);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        ASSERT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Reset();
        ViewManager().Start();
        scripted_ = true;
        std::uint32_t t = 300;
        for (const SPoint at : points) {
            platform::ScriptInput({kStart + t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
            platform::ScriptInput({kStart + t + 50, K::MouseDown, platform::Key::Space, 0, 0, 0});
            platform::ScriptInput({kStart + t + 100, K::MouseUp, platform::Key::Space, 0, 0, 0});
            t += 700;
        }
    }
    static SPoint EscortClick(int place) {
        const SPoint at = OnScreen(View::EscortPlace(place));
        return {at.x + 128, at.y + 32};
    }
    static SPoint RowClick(int row) {
        const SPoint at = OnScreen(View::DockRow(row));
        return {at.x + 128, at.y + 32};
    }
    static constexpr SPoint kDownClick{16 + 516, 8 + 384};
    static constexpr SPoint kSailorsClick{16 + 444, 8 + 416};
    static constexpr SPoint kDecideClick{16 + 540, 8 + 416};
    static constexpr SPoint kCancelClick{16 + 540, 8 + 440};

    DockArrangeCrewScreens crew_;
    ManagementScreens* previous_ = nullptr;
    bool scripted_ = false;
};

// --- The columns ---------------------------------------------------------------------------

TEST_F(DockShipArrangeTest, SixDockShipsScrolledToTheEndPullTheShipBeforeInFromTheTop) {
    Dock(10, 6);
    View view;
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    ASSERT_EQ(view.GetDockCount(), 6);
    // The sixth waits off the right edge.
    EXPECT_EQ(view.GetDockButton(5)->GetPosition().x, View::kWaitingX);
    Command(view, View::kDownId);
    EXPECT_EQ(view.GetDockTop(), 1);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(view.GetDockButton(1 + r)->GetPosition(), View::DockRow(r)) << r;
    EXPECT_EQ(view.GetDockButton(0)->GetPosition().x, View::kWaitingX);
    // Taking the third shown ship at the end: ship 10 comes back in at the top row.
    Press(view, view.GetDockButton(3));
    EXPECT_EQ(view.GetDockTop(), 0);
    EXPECT_EQ(DockList(view), (std::vector<int>{10, 11, 12, 14, 15}));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(view.GetDockButton(r)->GetPosition(), View::DockRow(r)) << r;
    EXPECT_EQ(view.GetFleetButton(0)->GetShip(), 13);
    EXPECT_EQ(view.GetFleetButton(0)->GetPosition(), View::EscortPlace(0));
    // Elsewhere the rows below move up and the next ship comes in at the bottom.
    Dock(20, 2);
    view.Release();
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    Press(view, view.GetDockButton(0));
    EXPECT_EQ(view.GetDockTop(), 0);
    EXPECT_EQ(DockList(view), (std::vector<int>{11, 12, 13, 14, 15, 20, 21}));
    EXPECT_EQ(view.GetDockButton(4)->GetPosition(), View::DockRow(4));
    EXPECT_EQ(view.GetDockButton(5)->GetPosition().x, View::kWaitingX);
    view.Release();
    EXPECT_EQ(FleetSlots(), (std::array<int, 5>{0, kNone, kNone, kNone, kNone}))
        << "nothing is written before the screen ends";
}

TEST_F(DockShipArrangeTest, ArrowsShowOnlyWhereTheListGoesOnAndHandTheFocusOver) {
    Dock(10, 7);
    View view;
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    const struct {
        int command;  // -1: as made
        int top;
        bool up;
        bool down;
    } steps[] = {{-1, 0, false, true},
                 {View::kDownId, 1, true, true},
                 {View::kDownId, 2, true, false},
                 {View::kDownId, 2, true, false},  // at the end nothing moves
                 {View::kUpId, 1, true, true},
                 {View::kUpId, 0, false, true}};
    for (const auto& s : steps) {
        if (s.command >= 0) Command(view, s.command);
        EXPECT_EQ(view.GetDockTop(), s.top) << s.command;
        EXPECT_EQ(Shown(view, View::kUpId), s.up) << s.top;
        EXPECT_EQ(Shown(view, View::kDownId), s.down) << s.top;
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(view.GetDockButton(s.top + r)->GetPosition(), View::DockRow(r)) << s.top;
    }
    // The down arrow hidden while it holds the focus hands it to the up arrow.
    Command(view, View::kDownId);
    view.SetFocus(view.FindChild(View::kDownId));
    Command(view, View::kDownId);
    EXPECT_FALSE(Shown(view, View::kDownId));
    EXPECT_EQ(view.GetFocusChild(), view.FindChild(View::kUpId));
    // Taking a ship at the end shortens the list: both arrows go.
    Press(view, view.GetDockButton(view.GetDockTop()));
    Press(view, view.GetDockButton(view.GetDockTop()));
    EXPECT_EQ(view.GetDockCount(), 5);
    EXPECT_FALSE(Shown(view, View::kUpId));
    EXPECT_FALSE(Shown(view, View::kDownId));
    view.Release();
}

TEST_F(DockShipArrangeTest, TheFlagshipNeverMovesAndAFullFleetSendsToTheDock) {
    for (int s = 1; s < 5; ++s)
        Join(s, s);
    Dock(10, 1);
    View view;
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    for (CView* child = view.HeadChild(); child != nullptr; child = child->NextSibling())
        if (auto* button = dynamic_cast<base::CArrangeShipView*>(child)) {
            EXPECT_NE(button->GetShip(), 0) << "the flagship has no button";
        }
    EXPECT_EQ(view.EscortShips(), (std::array<int, 4>{1, 2, 3, 4}));
    // A full fleet refuses the dock ship, which stays.
    Press(view, view.GetDockButton(0));
    ASSERT_FALSE(presenter_.calls.empty());
    EXPECT_EQ(presenter_.calls.back().id, 156);
    EXPECT_EQ(DockList(view), (std::vector<int>{10}));
    // It still sends an escort to the dock; the dock ship then fills the empty place.
    Press(view, view.GetFleetButton(1));
    EXPECT_EQ(view.EscortShips(), (std::array<int, 4>{1, kNone, 3, 4}));
    EXPECT_EQ(DockList(view), (std::vector<int>{2, 10}));
    EXPECT_EQ(view.GetDockButton(0)->GetPosition(), View::DockRow(0));
    Press(view, view.GetDockButton(1));
    EXPECT_EQ(view.EscortShips(), (std::array<int, 4>{1, 10, 3, 4}));
    EXPECT_EQ(view.GetFleetButton(1)->GetPosition(), View::EscortPlace(1));
    view.Release();
}

// --- The runs: decided, cancelled, quit, not made ----------------------------------------------

TEST_F(DockShipArrangeTest, AScrollTakesFourFramesAndATakenShipEightWithoutInput) {
    Dock(10, 6);
    ScriptClicks({kDownClick, RowClick(0), kCancelClick});
    std::vector<int> runs;
    bool inRun = false;
    test::FrameScript count([&] {
        const bool suspended = ViewManager().IsSuspended() != 0;
        if (suspended && !inRun) runs.push_back(0);
        if (suspended) ++runs.back();
        inRun = suspended;
    });
    EXPECT_EQ(base::RunDockShipArrangement(static_cast<int>(kLayer)), 0);
    EXPECT_EQ(runs, (std::vector<int>{4, 8}));
    EXPECT_EQ(FleetSlots(), (std::array<int, 5>{0, kNone, kNone, kNone, kNone}));
    ExpectBooks();
}

TEST_F(DockShipArrangeTest, DecidingKeepsTheNewFleetAndTheLeaverLosesItsCaptain) {
    Join(1, 1);
    Join(2, 2);
    GetShipTable().GetShip(1).SetCaptain(7);
    GetShipTable().GetShip(2).SetCaptain(8);
    Dock(10, 1);
    // Escort 1 to the dock, ship 10 (now the second row) into its place, decided.
    ScriptClicks({EscortClick(0), RowClick(1), kDecideClick});
    EXPECT_EQ(base::RunDockShipArrangement(static_cast<int>(kLayer)), 1);
    EXPECT_EQ(FleetSlots(), (std::array<int, 5>{0, 10, 2, kNone, kNone}));
    EXPECT_EQ(GetShipTable().GetShip(1).GetStoredCaptain(), edition::kPersonNone) << "it left";
    EXPECT_EQ(GetShipTable().GetShip(2).GetStoredCaptain(), 8) << "it stayed";
    EXPECT_EQ(GetShipTable().GetShip(1).GetDockTown(), kHomeTown);
    ASSERT_FALSE(presenter_.calls.empty());
    EXPECT_EQ(presenter_.calls.back().id, 150);
    ExpectBooks();
}

TEST_F(DockShipArrangeTest, CancelAfterTheSailorScreenRestoresShipsAndSailors) {
    Join(1, 1);
    Dock(10, 2);
    // Escort 1 out, ship 10 in, the sailors shared out on that fleet, then cancelled.
    ScriptClicks({EscortClick(0), RowClick(1), kSailorsClick, kCancelClick});
    bool sawNewFleet = false;
    crew_.runs = 0;
    test::FrameScript look([&] {
        if (crew_.runs == 1 && !sawNewFleet) {
            sawNewFleet = FleetSlots() == std::array<int, 5>{0, 10, kNone, kNone, kNone};
            EXPECT_EQ(GetShipTable().GetShip(10).GetSailors(), 99);
        }
    });
    EXPECT_EQ(base::RunDockShipArrangement(static_cast<int>(kLayer)), 0);
    EXPECT_EQ(crew_.runs, 1);
    EXPECT_TRUE(sawNewFleet) << "the sailor screen saw the fleet as it stood";
    EXPECT_EQ(FleetSlots(), (std::array<int, 5>{0, 1, kNone, kNone, kNone}));
    EXPECT_EQ(GetShipTable().GetShip(0).GetSailors(), 50);
    EXPECT_EQ(GetShipTable().GetShip(1).GetSailors(), 1);
    EXPECT_EQ(GetShipTable().GetShip(10).GetSailors(), 10);
    EXPECT_EQ(GetShipTable().GetShip(11).GetSailors(), 11);
    ExpectBooks();
}

TEST_F(DockShipArrangeTest, AQuitInsideASlideOrAScreenNotMadeLeavesEverythingAsItWas) {
    Join(2, 2);  // a gap at slot 1: only a made screen closes it
    Dock(10, 6);
    const auto sprites = [] {
        CSpriteScreen* top = GetDisplay().GetTopScreen();
        return top != nullptr ? top->Count() : 0;
    };
    const auto views = [] {
        std::size_t n = 0;
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling())
            ++n;
        return n;
    };
    const CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t spriteCount = sprites();
    const std::size_t viewCount = views();

    ScriptClicks({RowClick(2)});
    bool quitInSlide = false;
    test::FrameScript quitter([&] {
        if (ViewManager().IsSuspended() && !IsQuitting()) {
            quitInSlide = true;
            SetGameState(GameState::Quit);
        }
    });
    base::RunDockShipArrangement(static_cast<int>(kLayer));
    quitter.Stop();
    EXPECT_TRUE(quitInSlide);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(sprites(), spriteCount);
    EXPECT_EQ(views(), viewCount);
    // Quit is neither decided nor cancelled: the escorts stay as the screen found them.
    EXPECT_EQ(FleetSlots(), (std::array<int, 5>{0, 2, kNone, kNone, kNone}));
    ExpectBooks();

    // Without a display no surface can be made: the screen is not made, nothing changes.
    SetGameState(GameState::Playing);
    Fleet().RemoveShipToTown(1, kHomeTown);
    ASSERT_EQ(Fleet().AddShip(2, 3), 1);
    GetDisplay().Release();
    const std::size_t bare = SurfaceList().Count();
    EXPECT_EQ(base::RunDockShipArrangement(static_cast<int>(kLayer)), 0);
    EXPECT_EQ(FleetSlots(), (std::array<int, 5>{0, kNone, kNone, 2, kNone}));
    EXPECT_EQ(SurfaceList().Count(), bare);
    EXPECT_EQ(views(), viewCount);
}

// --- The picture ---------------------------------------------------------------------------

TEST_F(DockShipArrangeTest, CaptureOfTheFleetColumnTheDockRowsAndTheStrip) {
    SKIP_WITHOUT_TYPEFACE();
    Join(1, 1);
    Join(2, 2);
    Dock(10, 3);
    const std::array<std::pair<int, const char*>, 5> names{
        {{1, "海燕"}, {2, "白鷗"}, {10, "信天翁"}, {11, "鵜鶘"}, {12, "鸕鶿"}}};
    for (const auto& [ship, name] : names)
        GetShipTable().GetShip(ship).SetName(name);
    GetShipTable().GetShip(1).SetWater(120);
    GetShipTable().GetShip(1).SetFood(340);
    GetShipTable().GetShip(1).SetLoad(0, 1, 1, 10);
    View view;
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    const SRect strip{
        View::kRect.left + View::kStripRect.left, View::kRect.top + View::kStripRect.top,
        View::kRect.left + View::kStripRect.right, View::kRect.top + View::kStripRect.bottom};
    EXPECT_EQ(Count(Frame(), strip, kWhite), 0) << "nothing pointed at: an empty strip";
    // The pointer on the first escort shows it in the strip; leaving it clears the strip.
    view.GetFleetButton(0)->OnHover(1);
    const test::Picture565 shot = Frame();
    EXPECT_GT(Count(shot, strip, kWhite), 100) << "the first escort's numbers";
    EXPECT_TRUE(test::MatchesGolden("base_dock_exchange", shot));
    view.GetFleetButton(0)->OnHover(0);
    EXPECT_EQ(Count(Frame(), strip, kWhite), 0);
    // The focus shows a dock ship the same way.
    view.SetFocus(view.GetDockButton(2));
    EXPECT_GT(Count(Frame(), strip, kWhite), 100);
    view.Release();
}

// The window's name at the foot of its picture shows whole: the ship strip and the buttons lie
// beside it, not over it.
TEST_F(DockShipArrangeTest, TheWindowsNameShowsWholeBesideTheStripAndTheButtons) {
    SKIP_WITHOUT_TYPEFACE();
    Join(1, 1);
    Dock(10, 2);
    View view;
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    view.GetFleetButton(0)->OnHover(1);
    const test::Picture565 shot = Frame();
    // The demo windows' ink, (20, 20, 40), in the frame's 5-6-5.
    constexpr std::uint16_t kNameInk = (20 >> 3) << 11 | (20 >> 2) << 5 | (40 >> 3);
    const auto ink = [&shot](int x, int y) {
        return x >= 0 && y >= 0 && x < shot.width && y < shot.height && shot.At(x, y) == kNameInk;
    };
    EXPECT_TRUE(test::WritesLabel(ink, shot.width, shot.height, "選擇船隻"));
    view.Release();
}

}  // namespace dock_ship_arrangement_test
}  // namespace nv7
