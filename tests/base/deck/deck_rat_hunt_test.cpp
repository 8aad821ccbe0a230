// The rat hunt on the deck, on the fake clock: the number of rats, a hunt without rats, a catch,
// a catch by a click on the rat, and a fleet without a flagship.
#include <gtest/gtest.h>

#include "base_edition/deck/deck_rat_hunt.h"
#include "deck_fixture.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "ui/views/input_manager.h"
#include "world/ship/ship_element.h"

namespace nv7::base {
namespace {

// Plays the deck's rat hunt to its end on the fake clock and checks the rat count, the answer and
// what is left behind. Cases lay out ship 0's cabins first, because the number of rats comes from
// them. A full hunt creates the view, calls PlaceRats and then Hunt on its schedule, and reads the
// answer from Finish before Detach. Hunt drives a host: the players here pass each showing and
// hiding on to the view and make their catches inside StepFrame, one by sending the cabin command
// directly, the other by scripted mouse input.
class RatHuntTest : public test::DeckTest {
protected:
    // Writes all 31 cabins, so nothing of the fixture's own layout is left to count: the first
    // ones get the kind under test, the rest kind 24, which holds no rats.
    static void CabinsOfKind(int count, int kind) {
        CShip& ship = GetShipTable().GetShip(0);
        for (int n = 0; n < 31; ++n)
            ship.SetCabinKind(n, n < count ? kind : 24);
    }
};

TEST_F(RatHuntTest, AQuarterOfTheCabinsHoldRats) {
    struct Case {
        int cabins;
        int kind;
        int rats;
    };
    // The quarter is rounded down: 7 cabins give 1 rat and 31 give 7. The last row shows that the
    // kind matters too, as 31 cabins of kind 21 give none.
    const Case cases[] = {{7, 2, 1}, {31, 2, 7}, {3, 9, 0}, {31, 21, 0}};
    for (const Case& c : cases) {
        CabinsOfKind(c.cabins, c.kind);
        CRatDeckView view;
        ASSERT_TRUE(view.Create(401));
        EXPECT_EQ(view.GetTotal(), c.rats) << c.cabins << " of kind " << c.kind;
        view.Detach();
    }
}

TEST_F(RatHuntTest, AHuntWithoutRatsIsWonAtOnce) {
    CabinsOfKind(3, 2);
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    // Three cabins give 3 / 4 = 0 rats, and the answer is the same 1 that a hunt with every rat
    // caught gives.
    EXPECT_EQ(RunRatHunt(401), 1);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfacesMade(), 0u);
}

// A player who clicks every rat the moment it shows, 50 ms a frame; a catch takes 700 ms.
class CQuickPlayer final : public CRatHuntHost {
public:
    explicit CQuickPlayer(CRatDeckView& view) : view_(view) {}
    std::uint32_t Now() override { return view_.Now(); }
    bool IsStopped() override { return false; }
    void ShowSeconds(int seconds) override { view_.ShowSeconds(seconds); }
    void ShowRat(int rat, int cell) override {
        view_.ShowRat(rat, cell);
        shownCell_ = cell;
    }
    void HideRat(int rat) override { view_.HideRat(rat); }
    // Advances the clock 50 ms, then clicks at most once for each showing. The return value is the
    // time the hunt's clock must leave out: 0 for a plain frame, 700 after a catch.
    std::uint32_t StepFrame() override {
        platform::AdvanceFakeClock(50);
        if (shownCell_ < 0) return 0;
        const int before = view_.GetRemaining();
        // The ship view's command for a cabin is 24 plus its number, so cell 3 is sent as 27.
        view_.OnChildCommand(view_.GetShipView(), 24 + shownCell_, ShortcutTrigger());
        shownCell_ = -1;
        // The view does not say whether the click hit, so a catch is recognised by the remaining
        // count having changed.
        if (view_.GetRemaining() == before) return 0;
        ++catches;
        platform::AdvanceFakeClock(700);
        return 700;
    }
    int catches = 0;

private:
    CRatDeckView& view_;
    int shownCell_ = -1;
};

TEST_F(RatHuntTest, EveryCatchCountsDownAndTheLastEndsTheHunt) {
    CabinsOfKind(8, 2);
    CRatDeckView view;
    ASSERT_TRUE(view.Create(401));
    ASSERT_EQ(view.GetTotal(), 2);
    // A click where no rat shows catches nothing.
    view.OnChildCommand(view.GetShipView(), 24 + 3, ShortcutTrigger());
    EXPECT_EQ(view.GetRemaining(), 2);
    CRatHuntSchedule* schedule = view.GetSchedule();
    schedule->PlaceRats(view.Now());
    CQuickPlayer player(view);
    EXPECT_TRUE(schedule->Hunt(player));
    EXPECT_EQ(player.catches, 2);
    EXPECT_EQ(view.GetRemaining(), 0);
    // The two catches move the fake clock by 1400 ms, which StepFrame hands back to the schedule
    // as time not to be counted.
    EXPECT_GT(schedule->SecondsLeft(), 20) << "the catches' time is not counted";
    for (int rat = 0; rat < 2; ++rat)
        EXPECT_FALSE(view.GetRats()->IsRatShown(rat));
    EXPECT_EQ(view.Finish(), 1);
    view.Detach();
    EXPECT_EQ(SurfacesMade(), 0u);
}

// A player who clicks with the mouse, through the view manager, on the middle of every rat the
// moment it is drawn.
class CClickingPlayer final : public CRatHuntHost {
public:
    explicit CClickingPlayer(CRatDeckView& view) : view_(view) {}
    std::uint32_t Now() override { return view_.Now(); }
    bool IsStopped() override { return false; }
    void ShowSeconds(int seconds) override { view_.ShowSeconds(seconds); }
    void ShowRat(int rat, int cell) override {
        view_.ShowRat(rat, cell);
        shown_ = rat;
    }
    void HideRat(int rat) override { view_.HideRat(rat); }
    std::uint32_t StepFrame() override {
        using K = platform::ScriptedInputKind;
        // The rat may have been hidden again since ShowRat, so its rectangle is read only while it
        // is still shown.
        if (shown_ >= 0 && view_.GetRats()->IsRatShown(shown_)) {
            const SRect drawn = view_.GetRats()->GetMouse(shown_)->GetRect();
            const SPoint at{(drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2};
            const std::uint32_t now = Now();
            // Only the move carries a position; the press and release act where the pointer
            // already is. The release is stamped 1 ms later to keep it behind the press.
            platform::ScriptInput({now, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
            platform::ScriptInput({now, K::MouseDown, platform::Key::Space, 0, 0, 0});
            platform::ScriptInput({now + 1, K::MouseUp, platform::Key::Space, 0, 0, 0});
            ++clicks;
        }
        // Cleared even when no click was made, so that a rat is tried once for each showing and
        // the click count can be compared with the number of rats.
        shown_ = -1;
        // The press and the release each take a frame.
        return view_.StepFrame() + view_.StepFrame();
    }
    int clicks = 0;

private:
    CRatDeckView& view_;
    int shown_ = -1;
};

TEST_F(RatHuntTest, AClickOnARatCatchesItAndTheFirstMateSaysSo) {
    CabinsOfKind(8, 2);
    // Scripted clicks reach the view only through the input and view managers, so both are started
    // on clean headless input before the view is made and activated. The direct-command test above
    // needs none of this.
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ViewManager().Start();
    CRatDeckView view;
    ASSERT_TRUE(view.Create(401));
    view.ActivateView();
    CRatHuntSchedule* schedule = view.GetSchedule();
    schedule->PlaceRats(view.Now());
    CClickingPlayer player(view);
    EXPECT_TRUE(schedule->Hunt(player));
    EXPECT_EQ(player.clicks, 2);
    EXPECT_EQ(view.GetRemaining(), 0);
    int catches = 0;
    for (const auto& call : presenter_.CallsOf(PresenterCall::Kind::Talk))
        catches += call.id >= 2393 && call.id <= 2400 ? 1 : 0;
    EXPECT_EQ(catches, 2);
    EXPECT_EQ(view.Finish(), 1);
    view.DeactivateView();
    view.Detach();
    InputManager().Release();
    platform::ResetHeadlessInput();
}

TEST_F(RatHuntTest, WithoutAFlagshipTheHuntAnswersNothingCaught) {
    // With fleet place 0 empty the answer is 0, unlike the 1 of a ship that merely has no rats.
    Fleet().GetFleetShip(0).Clear();
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    EXPECT_EQ(RunRatHunt(401), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfacesMade(), 0u);
}

}  // namespace
}  // namespace nv7::base
