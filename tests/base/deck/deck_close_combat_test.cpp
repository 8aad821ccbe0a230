// The boarding's fights and the booty window as the screen shows them, on the deck fixture's
// small pictures: the melee's deck, figures and result strip, the duel's panels and damage
// number, the eight choreographies, the booty window's rows; and the fights without a deck,
// which still answer their real results.
#include <gtest/gtest.h>

#include <functional>

#include "base_edition/deck/booty_view.h"
#include "base_edition/deck/deck_close_combat.h"
#include "base_edition/deck/deck_duel.h"
#include "core/random.h"
#include "base/deck/struck_enemy.h"
#include "deck_fixture.h"
#include "support/golden_frame.h"
#include "ui/effects_fixture.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"

namespace nv7::base {
namespace {

using test::DeckTest;

// Looks at every frame the display presents while a fight runs.
class CFrameWatch final : public CSylphid {
public:
    explicit CFrameWatch(std::function<void()> look) : look_(std::move(look)) { Start(); }
    void OnFrame() override { look_(); }

private:
    std::function<void()> look_;
};

class DeckCloseCombatTest : public DeckTest {
protected:
    void SetUp() override {
        DeckTest::SetUp();
        // Officers whose figures are the fixture's tiny dark pictures, so that white on the
        // screen is text.
        ASSERT_TRUE(Data().SetPostPerson(kPlayerPostSlot, edition::kPersonNone));
        Officer(5);
        Seat(0, 5);
        Officer(6);
        Seat(1, 6);
        Officer(62);
    }
    int WhiteIn(const SRect& r) {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(480, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(640, r.right); ++x)
                n += Shown(x, y) == test::kWhite565;
        return n;
    }
};

TEST_F(DeckCloseCombatTest, TheMeleeShowsTheDeckItsFiguresAndTheResultStrip) {
    SetRandomState(11);
    const SCloseCombatTally rules = FightCloseCombat(LineUpCloseCombat(62, true), 62);
    SetRandomState(11);
    int frames = 0;
    int deckFrames = 0;
    int stripFrames = 0;
    int whiteElsewhere = 0;
    CFrameWatch watch([&] {
        ++frames;
        deckFrames += Shown(320, 300) == test::kRed565;
        const int strip = WhiteIn({224, 0, 416, 480});
        stripFrames += strip > 0;
        whiteElsewhere += WhiteIn({0, 0, 224, 480}) + WhiteIn({416, 0, 640, 480});
    });
    int wins = -1;
    int losses = -1;
    RunDeckCloseCombat(62, true, wins, losses);
    watch.Stop();
    // The screen answers what the rules decide.
    EXPECT_EQ(wins, rules.wins);
    EXPECT_EQ(losses, rules.losses);
    EXPECT_GT(deckFrames, 60);
    // The strip stands 15 frames and slides 32: its text shows on most of them, and only there.
    EXPECT_GE(stripFrames, 20);
    EXPECT_LE(stripFrames, 48);
    EXPECT_EQ(whiteElsewhere, 0);
    EXPECT_EQ(CloseCombatResultText(2, 1), "２勝１敗");
    EXPECT_EQ(SurfacesMade(), 0u);
}

TEST_F(DeckCloseCombatTest, TheMeleeFiguresStandPairedAtTheirCabins) {
    CDeckCloseCombatView view;
    ASSERT_TRUE(view.Create(CDeckCloseCombatView::kLayer));
    CCloseCombatCharacterManager& manager = *view.GetManager();
    ASSERT_EQ(manager.GetLineUp().ownCount, 4);
    manager.PlaceFigures(*view.GetShipView());
    const int n = manager.GetCount();
    ASSERT_EQ(n, 8);
    for (int i = 0; i < 4; ++i) {
        const SPoint cabin = view.GetShipView()->GetCabinPoint(manager.GetPosition(i));
        const int enemy = FindEnemyAtPost(manager.GetLineUp(), manager.GetPosition(i));
        const SRect& own = manager.GetFigureAt(i)->GetScreenRect();
        const SRect& them = manager.GetFigureAt(enemy)->GetScreenRect();
        EXPECT_EQ(own.left, cabin.x + 12);
        EXPECT_EQ(them.left, cabin.x - 12);
        EXPECT_EQ(own.top, cabin.y + 8);
        EXPECT_TRUE(manager.GetFigureAt(i)->IsVisible());
        EXPECT_EQ(manager.GetFigureAt(i)->GetPose(), 18);
    }
    view.Detach();
    EXPECT_EQ(SurfacesMade(), 0u);
}

TEST_F(DeckCloseCombatTest, WithoutADeckTheFightsStillAnswerTheirRealResults) {
    Fleet().GetFleetShip(0).Clear();
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    SetRandomState(5);
    const SCloseCombatTally rules = FightCloseCombat(LineUpCloseCombat(62, false), 62);
    SetRandomState(5);
    int wins = 99;
    int losses = 99;
    RunDeckCloseCombat(62, false, wins, losses);
    EXPECT_EQ(wins, rules.wins);
    EXPECT_EQ(losses, rules.losses);
    EXPECT_EQ(wins + losses + rules.draws, 2);
    // The duel is fought unseen: life is lost and the fallen one is the loser.
    const int result = RunDeckDuel(5, 62);
    const int fallen = result == 1 ? 62 : 5;
    EXPECT_EQ(Person(fallen).GetLife(), 0);
    EXPECT_GT(Person(result == 1 ? 5 : 62).GetLife(), 0);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
    EXPECT_EQ(SurfacesMade(), 0u);
}

TEST_F(DeckCloseCombatTest, TheDuelShowsBothPanelsAndARisingDamageNumber) {
    CDeckSingleCombatView view;
    ASSERT_TRUE(view.Create(5, 62, CDeckSingleCombatView::kLayer));
    view.ActivateView();
    view.Introduce();
    Present();
    for (int i = 0; i < 2; ++i) {
        CPersonParamSurfaceSprite* panel = view.GetPanel(i);
        ASSERT_TRUE(panel->IsVisible());
        EXPECT_EQ(panel->GetScreenRect().top, 80);
        EXPECT_EQ(panel->GetScreenRect().Width(), 120);
        EXPECT_GT(WhiteIn(panel->GetScreenRect()), 0) << i;
    }
    const int x = view.GetManager()->GetFigure(0)->GetScreenRect().left;
    EXPECT_EQ(view.GetPanel(0)->GetScreenRect().left, x + 20);
    EXPECT_EQ(view.GetPanel(1)->GetScreenRect().left, x - 120);
    CDeckDamageSurfaceSprite* damage = view.GetManager()->GetDamage();
    int shownFrames = 0;
    int rose = 0;
    int lastTop = 0;
    CFrameWatch watch([&] {
        if (!damage->IsVisible()) {
            lastTop = 10000;
            return;
        }
        ++shownFrames;
        if (damage->GetScreenRect().top < lastTop) ++rose;
        lastTop = damage->GetScreenRect().top;
    });
    const int result = view.Fight();
    watch.Stop();
    EXPECT_EQ(Person(result == 1 ? 62 : 5).GetLife(), 0);
    EXPECT_GT(shownFrames, 0);
    EXPECT_GT(rose, 0);
    view.Conclude(result);
    EXPECT_FALSE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());
    view.DeactivateView();
    view.Detach();
    EXPECT_EQ(SurfacesMade(), 0u);
}

// A panel names its fighter on its first line, a person known by one name alone (the pirate
// captain 62) by that name, and writes his life and swordsmanship whole, three digits when they
// have three; the challenge names the pirate the same way.
TEST_F(DeckCloseCombatTest, EachPanelNamesItsFighterAndWritesHisNumbersWhole) {
    SKIP_WITHOUT_TYPEFACE();
    constexpr int kPirate = 62;
    const auto whiteIn = [](const test::Picture565& p, const SRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += p.At(x, y) == test::kWhite565;
        return n;
    };
    for (const int person : {5, 30, kPirate}) {
        CPerson& fighter = Person(person);
        Strengthen(fighter);  // every skill 133
        fighter.SetLife(fighter.GetMaxLife());
        ASSERT_GE(fighter.GetSkill(5), 100) << person;
        ASSERT_GE(fighter.GetLife(), 100) << person;
        CPersonParamSurfaceSprite panel;
        ASSERT_EQ(panel.Create(person, {0, 0}, {120, 56}, CDeckSingleCombatView::kLayer), 1);
        const test::Picture565 shown = test::CaptureSurface(*panel.GetVideoSurface());
        EXPECT_GT(whiteIn(shown, {8, 8, 120, 20}), 10) << person << ": the name line";
        // The third full-width digit of each number: life from x 32, swordsmanship from x 68.
        EXPECT_GT(whiteIn(shown, {32, 24, 44, 36}), 0) << person << ": the life's last digit";
        EXPECT_GT(whiteIn(shown, {68, 40, 80, 52}), 0) << person << ": the skill's last digit";
        panel.Release();
    }
    CDeckSingleCombatView view;
    ASSERT_TRUE(view.Create(5, kPirate, CDeckSingleCombatView::kLayer));
    view.ActivateView();
    view.Introduce();
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_FALSE(talks.empty());
    ASSERT_EQ(talks.front().args.size(), 1u);
    EXPECT_EQ(talks.front().args.front().text, Person(kPirate).GetFirstName());
    view.DeactivateView();
    view.Detach();
}

TEST_F(DeckCloseCombatTest, EveryChoreographyHitsOnceAndLeavesAStandingDefenderInPlace) {
    struct Case {
        int move;
        bool clash;
        int frames;
    };
    const Case cases[] = {{0, false, 22}, {0, true, 43},  {1, false, 90},
                          {2, false, 35}, {3, false, 35}, {4, false, 45},
                          {5, false, 46}, {6, false, 55}, {7, false, 187}};
    for (const Case& c : cases) {
        const auto course = GetDuelCourse(c.move, c.clash);
        EXPECT_EQ(CountCourseFrames(course), c.frames) << c.move;
        int hits = 0;
        for (const SDuelStep& step : course)
            hits += step.op == DuelOp::Damage;
        EXPECT_EQ(hits, 1) << c.move;
    }
    CDeckSingleCombatView view;
    ASSERT_TRUE(view.Create(14, 62, CDeckSingleCombatView::kLayer));
    CSingleCombatAnimeManager& manager = *view.GetManager();
    manager.GetFigure(0)->MoveTo({300, 168});
    manager.GetFigure(1)->MoveTo({200, 168});
    manager.TakeStance();
    for (int move = 0; move < kDuelMoveCount; ++move) {
        manager.ShowDamage(12, move != 0);
        manager.PlayAttack(move, 0, 1, true, true);
        EXPECT_EQ(manager.GetFigure(0)->GetScreenRect().left, 300) << move;
        EXPECT_EQ(manager.GetFigure(1)->GetScreenRect().left, 200) << move;
        EXPECT_TRUE(manager.GetFigure(0)->IsVisible()) << move;
        EXPECT_FALSE(manager.GetDamage()->IsVisible()) << move;
    }
    // Moves 1 and 4-7 open with the striker's shout: person 14's line.
    int shouts = 0;
    for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::Talk))
        shouts += call.id == 2058;
    EXPECT_EQ(shouts, 7);
    view.Detach();
    EXPECT_EQ(SurfacesMade(), 0u);
}

// --- The booty window ---

class BootyWindowTest : public DeckTest {
protected:
    void SetUp() override {
        DeckTest::SetUp();
        std::vector<pack::Bytes> pictures{test::DeckPicture(608, 296, test::kDeckBlue),
                                          test::DeckPicture(54, 55, test::kDeckGreen),
                                          test::DeckPicture(54, 55, test::kDeckRed),
                                          test::DeckPicture(54, 19, test::kDeckWhite)};
        ASSERT_TRUE(pack::WriteLW2File(platform::GameFolder() / "Booty.nv7", pictures));
        GetShipTable().GetShip(0).SetCabinKind(22, kCabinCargoHold);
        GetShipTable().GetShip(0).SetLoad(0, 3, 2, 0);
        test::PutStruckEnemyAlongside(kEnemy, 40);
    }
    void TearDown() override {
        std::filesystem::remove(platform::GameFolder() / "Booty.nv7");
        DeckTest::TearDown();
    }
    // A pixel of the window, in window coordinates.
    std::uint16_t At(int x, int y) { return Shown(16 + x, 92 + y); }
    static constexpr int kEnemy = 30;
};

TEST_F(BootyWindowTest, TheWindowShowsTheShipsTheirHoldsAndTheEnemysGoods) {
    auto owned = std::make_unique<CBootyView>();
    CBootyView& view = *owned;
    ASSERT_TRUE(view.SetUp());
    view.ActivateView();
    Present();
    EXPECT_EQ(At(300, 180), test::kBlue565);
    // Ship grounds (green) under the hero's ship and the taken enemy ship only.
    EXPECT_EQ(At(14, 14), test::kGreen565);
    EXPECT_EQ(At(318, 14), test::kGreen565);
    EXPECT_EQ(At(374, 14), test::kBlue565);
    // Two usable holds: goods grounds (red) and grade strips (white) in slots 0 and 1 only.
    EXPECT_EQ(At(14, 94), test::kRed565);
    EXPECT_EQ(At(70, 94), test::kRed565);
    EXPECT_EQ(At(126, 94), test::kBlue565);
    EXPECT_EQ(At(70, 150), test::kWhite565);
    EXPECT_EQ(At(14, 206), test::kRed565);
    // The enemy ship's three goods.
    EXPECT_EQ(At(430, 94), test::kRed565);
    EXPECT_EQ(At(486, 94), test::kBlue565);
    // A good taken and decided goes into the ship.
    view.OnChildCommand(nullptr, kBootyTake + 0, STriggerState{});
    view.OnChildCommand(nullptr, kBootyDecide, STriggerState{});
    EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(1).good, 7);
    EXPECT_EQ(GetFleetTable().GetFleet(kEnemy).GetCargoCount(), 2);
    view.DeactivateView();
    owned.reset();
    EXPECT_EQ(SurfacesMade(), 0u);
}

TEST_F(BootyWindowTest, NothingToLootShowsNoWindow) {
    GetFleetTable().GetFleet(kEnemy).GetFleetShip(0).GetMobileShip()->state =
        CMobileShip::kStatePlaced;
    {
        CBootyView view;
        EXPECT_FALSE(view.SetUp());
    }
    RunBootyView();
    EXPECT_EQ(SurfacesMade(), 0u);
}

}  // namespace
}  // namespace nv7::base
