// The rat hunt on the enhanced flagship's deck, on the demo folder and the fake clock: how many
// rats the deck holds, a hunt without a usable cell won at once, no flagship answering 0 with
// the music and effect 66 as before, a quit midway leaving everything as it was, whole hunts
// won by clicking every rat and lost by clicking none, and the deck with a rat, the count-down
// and the counter on the screen.
#include "minigames/rat_game.h"

#include <gtest/gtest.h>

#include "core/random.h"
#include "minigames/mini_games.h"
#include "platform/input.h"
#include "screens/deck_ship_view.h"
#include "screens/panel_fixture.h"
#include "ui/display/surface.h"
#include "ui/shell/program_upcalls.h"
#include "ui/sound/sound_manager.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "world/ship/ship_element.h"

namespace nv7::test {
namespace {

class RatGameTest : public PanelFixture {
protected:
    static constexpr std::uint32_t kStart = 100000;
    // A cell without a cabin: clicks there only take talk windows away.
    static constexpr int kEmptyCell = 27;

    void SetUp() override {
        PanelFixture::SetUp();
        if (IsSkipped()) return;
        platform::UseFakeClock(kStart);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        ASSERT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Reset();
        ViewManager().Start();
        SetGameState(GameState::Playing);
        SetRandomState(7);
    }
    void TearDown() override {
        ViewManager().Reset();
        InputManager().Release();
        platform::ResetHeadlessInput();
        SetGameState(GameState::Playing);
        PanelFixture::TearDown();
    }
    static CShip& Flagship() { return GetShipTable().GetShip(0); }
    static void CabinsOfKind(int count, int kind) {
        for (int n = 0; n < kDeckCellCount; ++n)
            Flagship().SetCabinKind(n, n < count ? kind : 24);
    }
    static void ClickAt(SPoint at, std::uint32_t dt) {
        using K = platform::ScriptedInputKind;
        const std::uint32_t t = platform::TickCount() + dt;
        platform::ScriptInput({t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
        platform::ScriptInput({t + 20, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({t + 40, K::MouseUp, platform::Key::Space, 0, 0, 0});
    }
    static CRatGameView* RunningHunt() {
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling())
            if (auto* hunt = dynamic_cast<CRatGameView*>(v)) return hunt;
        return nullptr;
    }

    // Runs the hunt with a player who clicks every rat he sees (or none), taking the talk
    // windows away with clicks on an empty cell. `quitAfter` ends play that many ms in.
    int Hunt(bool catchRats, std::uint32_t quitAfter = 0) {
        std::uint32_t nextClick = 0;
        const std::uint32_t begun = platform::TickCount();
        FrameScript player([&] {
            const std::uint32_t now = platform::TickCount();
            if (quitAfter != 0 && now - begun >= quitAfter) {
                SetGameState(GameState::Quit);
                return;
            }
            if (now < nextClick) return;
            CRatGameView* hunt = RunningHunt();
            if (hunt != nullptr && shot.width == 0 && hunt->GetSchedule() != nullptr &&
                hunt->GetRemaining() > 0) {
                for (int r = 0; r < hunt->GetRatCount(); ++r) {
                    CCharacter* rat = hunt->GetRat(r);
                    if (rat != nullptr && rat->IsVisible() && wantShot) shot = CaptureFrame(sink);
                }
            }
            SPoint at = DeckCellPoint(kEmptyCell);
            if (catchRats && hunt != nullptr && hunt->GetSchedule() != nullptr) {
                const CRatHuntSchedule& s = *hunt->GetSchedule();
                for (int r = 0; r < s.RatCount(); ++r) {
                    const CRatHuntSchedule::SRat& rat = s.Rat(r);
                    if (rat.active && rat.shown) at = DeckCellPoint(rat.cell);
                }
            }
            ClickAt({at.x + 28, at.y + 28}, 10);
            nextClick = now + 150;
        });
        return RunRatGame();
    }

    bool wantShot = false;
    Picture565 shot;
};

TEST_F(RatGameTest, AQuarterOfTheUsableCellsAndAtLeastOneRat) {
    struct Case {
        int cells;
        int kind;
        int rats;
    };
    // Kinds 21 and up are no place for a rat; fewer than eight usable cells still get one.
    for (const Case& c :
         {Case{31, 2, 7}, Case{7, 5, 1}, Case{16, 20, 4}, Case{31, 21, 1}, Case{0, 2, 1}}) {
        CabinsOfKind(c.cells, c.kind);
        CRatGameView view;
        ASSERT_EQ(view.Create(), 1);
        EXPECT_EQ(view.GetRatCount(), c.rats) << c.cells << " of kind " << c.kind;
        EXPECT_EQ(static_cast<int>(ListRatCells(&Flagship()).size()), c.kind <= 20 ? c.cells : 0);
        view.Detach();
    }
}

TEST_F(RatGameTest, WithoutAUsableCellNoRatComesAboardAndTheHuntIsWon) {
    CabinsOfKind(31, 22);
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    EXPECT_EQ(Hunt(false), 1);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
}

TEST_F(RatGameTest, WithoutAFlagshipNothingShowsAndTheRatsStay) {
    Fleet().GetFleetShip(0).Clear();
    CSoundManager& sound = SoundManager();
    const int pauses = sound.GetPauseCount();
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    const std::uint32_t begun = platform::TickCount();
    EXPECT_EQ(RunRatGame(), 0);
    EXPECT_EQ(platform::TickCount(), begun) << "no count-down ran";
    EXPECT_EQ(sound.GetPauseCount(), pauses);
    EXPECT_EQ(sound.IsEffectPlaying(66), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfaceList().Count(), surfaces);
    EXPECT_EQ(ViewManager().Count(), views);
}

TEST_F(RatGameTest, TheRatsSeaEventRunsTheHunt) {
    SUpCallSlots saved = ProgramUpCalls().Slots();
    BindMiniGames();
    Fleet().GetFleetShip(0).Clear();
    ASSERT_TRUE(static_cast<bool>(ProgramUpCalls().Slots().runRatGame));
    // The flagship is gone: the up-call answers as the hunt does, the rats staying.
    EXPECT_EQ(ProgramUpCalls().RunRatGame(), 0);
    ProgramUpCalls().Slots() = saved;
}

TEST_F(RatGameTest, AQuitMidwayLeavesEverythingAsBefore) {
    CSoundManager& sound = SoundManager();
    const int pauses = sound.GetPauseCount();
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    const std::size_t surfaces = SurfaceList().Count();
    const std::size_t views = ViewManager().Count();
    for (const std::uint32_t quit : {1500u, 9000u}) {
        SetGameState(GameState::Playing);
        EXPECT_EQ(Hunt(false, quit), 0) << quit;
        EXPECT_EQ(sound.GetPauseCount(), pauses);
        EXPECT_EQ(sound.IsEffectPlaying(66), 0);
        EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
        EXPECT_EQ(SurfaceList().Count(), surfaces);
        EXPECT_EQ(ViewManager().Count(), views);
    }
}

TEST_F(RatGameTest, EveryRatClickedWinsNoneClickedLoses) {
    CabinsOfKind(12, 2);
    const std::uint32_t begun = platform::TickCount();
    EXPECT_EQ(Hunt(true), 1);
    // The count-down's four seconds, then well before the thirty seconds were out.
    EXPECT_LT(platform::TickCount() - begun, 4000u + 30000u + 20000u);

    EXPECT_EQ(Hunt(false), 0);
    EXPECT_GE(platform::TickCount() - begun, 4000u + 30000u);
}

TEST_F(RatGameTest, AHuntBegunJustBeforeTheClockWrapsLastsItsThirtySeconds) {
    CabinsOfKind(8, 2);
    platform::UseFakeClock(0xFFFFFFFFu - 5000u);
    const std::uint32_t begun = platform::TickCount();
    EXPECT_EQ(Hunt(false), 0);
    const std::uint32_t spent = platform::TickCount() - begun;
    EXPECT_GE(spent, 4000u + 30000u);
    EXPECT_LT(spent, 4000u + 30000u + 5000u);
}

TEST_F(RatGameTest, TheDeckWithARatTheCountDownAndTheCounter) {
    CabinsOfKind(8, 2);
    wantShot = true;
    Hunt(false, 12000);
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(MatchesGolden("rat_game_deck", shot));
}

}  // namespace
}  // namespace nv7::test
