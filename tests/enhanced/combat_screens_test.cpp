// The close-combat screens on the headless display: the sprites' timing, the line-up melee, the
// deck grid and the duel run on a fixture world, with golden captures of each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/combat_crew.h"
#include "combat/combat_single.h"
#include "combat/screen_close_combat.h"
#include "core/random.h"
#include "game/new_game_screen_fixture.h"
#include "support/golden_frame.h"
#include "tools/demodata/panels.h"
#include "ui/display/nv7_mouse.h"
#include "ui/widget_fixture.h"
#include "world/fleet/player_fleet_data.h"
#include "world/world_test_fixture.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
// Declared here by hand for SetUp, so the parameters must agree with the definition; a difference
// would surface only when linking.
bool WriteCombatScreenPack(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7 {
namespace combat_screens_test {

// Gives each test a new game bound to headless services, demo packs in a game folder and a fixed
// random state. Tests that depend on particular draws set their own state afterwards.
class CombatScreenTest : public test::WidgetTest {
protected:
    // The services are bound before the body runs, so the new game is already made with them in
    // place. The start data is cleared after NewGame, not before, since it is the new game's data
    // that has to go.
    CombatScreenTest() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        GetWorld().NewGame(SGameSeed(0));
        test::ClearStartData();
    }
    void SetUp() override {
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteCombatScreenPack, folder.Game()));
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFigureSheets, folder.Game()));
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFirstGroupPack, folder.Game()));
        // The committed lines, among them the duel's and the challenge's formats.
        const pack::Bytes& messages = test::CommittedMessagePack();
        folder.WriteGameFile("MesFile.NV7",
                             {reinterpret_cast<const char*>(messages.data()), messages.size()});
        // The message store is reset once the new file is written and before the base class sets
        // up, so lines held from an earlier test are not used here. TearDown resets it again for
        // the tests that follow.
        ResetMessageStore();
        test::WidgetTest::SetUp();
        // Keeps the pointer out of the captured pictures.
        GetDisplay().GetMouse()->visible = 0;
        SetRandomState(12345);
    }
    // Officers 1 to n (skipping those who never fight) on posts 4 onwards, all of one strength.
    static void SeatOfficers(int n, int skillAttribute = 100) {
        CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
        data.ResetPosts();
        // After ResetPosts the hero still holds his own post and would be gathered as one more
        // officer. Clearing it makes the crew exactly n.
        data.ClearPost(kPlayerPostSlot);
        int slot = 4;
        for (int p = 1, seated = 0; seated < n; ++p) {
            CPerson& person = *GetPersonTable().GetPersonRecord(p);
            // A skipped person uses up a number but no post, so the posts stay filled without gaps
            // from 4 on.
            if (!person.IsOrdinaryCrew()) continue;
            for (int a = 0; a < 6; ++a)
                person.SetAttribute(a, skillAttribute);
            // Life is filled after the attributes are set, so the maximum read here goes with the
            // new values.
            person.SetLife(person.GetMaxLife());
            ASSERT_TRUE(data.SetPostPerson(slot++, p));
            ++seated;
        }
    }
    void TearDown() override {
        test::WidgetTest::TearDown();
        ResetMessageStore();
    }
    // Counts over all calls recorded since the test began, so a test that plays two fights would
    // see the sum of both.
    int EffectsPlayed(int effect) const {
        return static_cast<int>(std::count_if(
            presenter_.calls.begin(), presenter_.calls.end(), [&](const PresenterCall& c) {
                return c.kind == PresenterCall::Kind::Effect && c.id == effect;
            }));
    }
    ::testing::AssertionResult Matches(const char* name, const SRect& part) {
        // Lets the screen run on a little before the capture, so what was just changed is drawn.
        RunUntil(Now() + 100);
        return test::MatchesGolden(name, test::CaptureFrame(sink, &part));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            ViewManager().StepFrame();
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    // Must stay the last member: it holds the addresses of the three above, so it has to be built
    // after them and destroyed before them.
    ScopedWorldServices bound_;
};

constexpr SRect kCombatArea{16, 32, 480, 464};
constexpr int kCommander = 39;

// The marker rests for 20 updates and then moves evenly for 30. At update 35 it is 15 / 30 of the
// way, at (190, 140). From update 50 on it stays on its target, which the last ten rounds check.
// The other sprite has equal start and end and must not move at all.
TEST_F(CombatScreenTest, WinMarkerWaitsThenFliesToItsTallyInThirtyFrames) {
    CWinMarkerSprite still;
    still.Create(true, {100, 100}, {100, 100});
    CWinMarkerSprite marker;
    marker.Create(false, {40, 200}, {340, 80});
    for (int f = 1; f <= 60; ++f) {
        still.Update();
        marker.Update();
        SPoint expected = LerpPoint({40, 200}, {340, 80}, std::clamp(f - 20, 0, 30), 30);
        EXPECT_EQ(marker.GetPosition(), expected) << f;
        EXPECT_EQ(still.GetPosition(), (SPoint{100, 100}));
    }
}

TEST_F(CombatScreenTest, DamageNumberRisesThirtyPixelsAndIsGoneAfterFifteenFrames) {
    for (const bool firstStruck : {true, false}) {
        CDamageAnimeSprite damage;
        damage.Create();
        damage.Show(firstStruck, 27);
        const SPoint start = damage.GetPosition();
        EXPECT_EQ(start, firstStruck ? (SPoint{216, 216}) : (SPoint{248, 216}));
        for (int f = 1; f <= 15; ++f) {
            // Looked at before the update, so the number is still visible ahead of the fifteenth
            // update and gone right after it. Two pixels a frame make the rise of 30, and the
            // sideways drift is held to the same two a frame.
            EXPECT_TRUE(damage.IsNumberShown()) << f;
            damage.Update();
            EXPECT_EQ(damage.GetPosition().y, start.y - 2 * f);
            EXPECT_LE(std::abs(damage.GetPosition().x - start.x), 2 * f);
        }
        EXPECT_FALSE(damage.IsNumberShown());
    }
}

TEST_F(CombatScreenTest, MessageStripShowsForItsFramesAndALaterShowRestartsTheCount) {
    CCombatMesSprite strip;
    strip.Create({32, 336}, true);
    EXPECT_FALSE(strip.IsTextShown());
    strip.Show("一", 30);
    for (int f = 0; f < 29; ++f)
        strip.Update();
    EXPECT_TRUE(strip.IsTextShown());
    // One update of the first text is left here. If the second Show did not restart the count, the
    // strip would vanish on the next update instead of lasting 29 more.
    strip.Show("二", 30);
    for (int f = 0; f < 29; ++f)
        strip.Update();
    EXPECT_TRUE(strip.IsTextShown());
    strip.Update();
    EXPECT_FALSE(strip.IsTextShown());
}

TEST_F(CombatScreenTest, StripOffsetStaysWithinItsRange) {
    CCombatSingleScreen screen;
    CPerson* a = GetPersonTable().GetPersonRecord(1);
    CPerson* b = GetPersonTable().GetPersonRecord(kCommander);
    screen.Create(a, b);
    EXPECT_EQ(screen.GetStripOffset(), 128);
    int steps = 0;
    // The return value tells whether scrolling can go on. From 128 in steps of 4, 31 calls succeed
    // and leave 4; the next reaches 0 and returns 0. The limit of 100 ends the loop should the
    // offset never arrive.
    while (screen.SetStripOffset(screen.GetStripOffset() - 4) && steps < 100)
        ++steps;
    EXPECT_EQ(steps, 31);  // the 32nd step reaches 0 and stops the scrolling
    EXPECT_EQ(screen.GetStripOffset(), 0);
    EXPECT_EQ(screen.SetStripOffset(-4), 0);
    EXPECT_EQ(screen.GetStripOffset(), 0);
    // 300 is cut to 256, and reaching this end returns 0 as well.
    EXPECT_EQ(screen.SetStripOffset(300), 0);
    EXPECT_EQ(screen.GetStripOffset(), 256);
}

TEST_F(CombatScreenTest, EffectSheetPlaysAtMostTwentyThreeFramesAndNothingWithoutAWholeOne) {
    // A pack whose male sheet holds 30 frames and whose female sheet is shorter than one.
    std::vector<pack::Bytes> entries;
    for (int entry = 0; entry < 10; ++entry) {
        // A frame is 88 high. Entry 8 has room for 30 of them and is cut to 23; entry 9 with 80
        // rows has not even one. The others are small fillers that give these two their positions
        // in the pack.
        const int height = entry == 8 ? 30 * 88 : entry == 9 ? 80 : 8;
        demodata::Canvas c(128, height, {{255, 0, 255}, {10, 200, 10}}, 1);
        entries.push_back(pack::WriteRawImage(c.Image()));
    }
    // Replaces the pack written by SetUp, so it must happen before the effect is started and reads
    // its sheet.
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "CmScreen.nv7", entries));
    int frames = 0;
    test::FrameScript count([&] { ++frames; });
    CEffectAnimeSprite effect;
    effect.Start(0, {100, 100}, kCombatScreenLayer);
    EXPECT_EQ(effect.GetFrameCount(), CEffectAnimeSprite::kMaxFrames);
    effect.Play();
    // Each picture of the effect stays for two display frames, so 23 pictures take 46.
    EXPECT_EQ(frames, 2 * CEffectAnimeSprite::kMaxFrames);
    effect.Release();
    effect.Start(1, {100, 100}, kCombatScreenLayer);
    EXPECT_EQ(effect.GetFrameCount(), 0);
    frames = 0;
    effect.Play();
    EXPECT_EQ(frames, 0);
}

TEST_F(CombatScreenTest, LineUpMeleeOfTwentyOfficers) {
    SKIP_WITHOUT_TYPEFACE();
    SeatOfficers(20);
    // Set before Setup, because the line-up is shuffled there and the captured picture depends on
    // the draw.
    SetRandomState(777);
    CCombatCrewBox melee;
    ASSERT_EQ(melee.Setup(kCommander), 1);
    melee.ActivateView();
    EXPECT_EQ(melee.GetCrewCount(), 20);
    EXPECT_TRUE(Matches("combat_line_up", kCombatArea));
    melee.Fight();
    const SCrewMeleeResult r = melee.Result();
    // A decided bout leaves one marker and a draw none, so the wins may add up to less than the 20
    // pairs.
    EXPECT_EQ(r.ownWins + r.enemyWins, melee.GetMarkerCount());
    EXPECT_LE(r.ownWins + r.enemyWins, 20);
    for (const int side : {kPlayerSide, kEnemySide}) {
        EXPECT_GE(melee.GetMorale(side), kMoraleMin);
        EXPECT_LE(melee.GetMorale(side), kMoraleMax);
    }
    // Every marker has come to rest on its side's tally.
    Frames(60);
    int own = 0;
    int enemy = 0;
    for (int i = 0; i < melee.GetMarkerCount(); ++i) {
        const SPoint at = melee.GetMarker(i)->GetPosition();
        // The player's tally begins at x 304 and the enemy's lies to the left of it, so the
        // resting place tells whose marker it is. Markers are kept in the order they were won,
        // hence the nth of a side sits on its nth place.
        const bool ours = at.x >= 304;
        EXPECT_EQ(at, GetWinTallyPosition(ours ? kPlayerSide : kEnemySide, ours ? own : enemy));
        ++(ours ? own : enemy);
    }
    EXPECT_EQ(own, r.ownWins);
    if (r.challenger != NoPerson()) {
        EXPECT_EQ(r.challenger, melee.GetPerson(melee.GetCommanderSlot()));
    }
    // Each of the 20 bouts plays one of these two effects; which one it is may vary, so only the
    // sum is fixed.
    EXPECT_EQ(EffectsPlayed(3) + EffectsPlayed(25), 20);
    melee.DeactivateView();
}

TEST_F(CombatScreenTest, StreaksMoveMoraleAndALosingSideMayRally) {
    SeatOfficers(4);
    // Three enemy wins: 85 / 115, a streak of three.
    int rallies = 0;
    int quiet = 0;
    // Whether the losing side rallies is a matter of chance, so twelve seeds are tried and both
    // outcomes must occur.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        CCombatCrewBox melee;
        ASSERT_EQ(melee.Setup(kCommander), 1);
        for (int i = 0; i < 3; ++i)
            melee.RecordBoutResult(kBoutEnemyWin);
        ASSERT_EQ(melee.GetStreak(), 3);
        // Each win moves morale by 5 on both sides: 100 - 3 * 5 = 85 and 100 + 3 * 5 = 115.
        ASSERT_EQ(melee.GetMorale(kPlayerSide), 85);
        ASSERT_EQ(melee.GetMorale(kEnemySide), 115);
        SetRandomState(seed * 977);
        melee.TalkBeforeBout(3);
        // A rally is recognised by the streak going back to 0. It lifts the player's morale by 50,
        // from 85 to 135, and lowers the enemy's by 20, from 115 to 95.
        if (melee.GetStreak() == 0) {
            ++rallies;
            EXPECT_EQ(melee.GetMorale(kPlayerSide), 135);
            EXPECT_EQ(melee.GetMorale(kEnemySide), 95);
        } else {
            ++quiet;
            EXPECT_EQ(melee.GetStreak(), 3);
        }
    }
    EXPECT_GT(rallies, 0);
    EXPECT_GT(quiet, 0);
    // However long the streaks, morale stays within its bounds; a draw ends a streak.
    CCombatCrewBox melee;
    ASSERT_EQ(melee.Setup(kCommander), 1);
    for (int i = 0; i < 60; ++i) {
        melee.RecordBoutResult(i < 40 ? kBoutOwnWin : kBoutEnemyWin);
        EXPECT_GE(melee.GetMorale(kEnemySide), kMoraleMin);
        EXPECT_LE(melee.GetMorale(kPlayerSide), kMoraleMax);
    }
    // Forty own wins would lead to 300 but stop at 200, and twenty losses of 5 then bring it down
    // to 100. Without the limit it would stand at 200.
    EXPECT_EQ(melee.GetMorale(kPlayerSide), kMoraleMin + 50);
    // Counts only the latest run of wins by one side; the forty before it ended with the first
    // enemy win.
    EXPECT_EQ(melee.GetStreak(), 20);
    melee.RecordBoutResult(kBoutDraw);
    EXPECT_EQ(melee.GetStreak(), 0);
}

TEST_F(CombatScreenTest, LineUpSweptByStrongOfficersDropsTheBannerAndChallenges) {
    SeatOfficers(4, 100);
    // Relies on SeatOfficers having seated exactly persons 1 to 4.
    for (int p = 1; p <= 4; ++p)
        GetPersonTable().GetPersonRecord(p)->GainExperience(100000, 100000, false);
    CPerson& commander = *GetPersonTable().GetPersonRecord(kCommander);
    for (int a = 0; a < 6; ++a)
        commander.SetAttribute(a, 30);
    commander.SetLife(commander.GetMaxLife());
    const int enemy = commander.GetSkill(5) + GetCommanderBonus(kCommander);
    for (int p = 1; p <= 4; ++p) {
        CPerson& officer = *GetPersonTable().GetPersonRecord(p);
        // The experience gained after seating may have raised the maximum, so life is filled
        // again.
        officer.SetLife(officer.GetMaxLife());
        // A lead of 70 makes each bout a certain win at equal morale, and every win only widens
        // the gap, so the clean sweep does not depend on the random state.
        ASSERT_GE(officer.GetSkill(5), enemy + 70) << p;
        ASSERT_GT(officer.GetLife(), 30);
    }
    ASSERT_GT(commander.GetLife(), 30);
    // The challenge waits for a click once its line is shown.
    for (std::uint32_t t = 2000; t < 40000; t += 1000)
        Click(Now() + t, 320, 240);
    const SCrewMeleeResult r = RunCrewMeleeBox(kCommander);
    EXPECT_EQ(r.ownWins, 4);
    EXPECT_EQ(r.enemyWins, 0);
    EXPECT_NE(r.challenger, NoPerson());
    EXPECT_EQ(EffectsPlayed(7), 1);  // the clean sweep
}

TEST_F(CombatScreenTest, FewerThanFourOfficersShowNothing) {
    SeatOfficers(3);
    const std::uint32_t before = Now();
    // Both kinds of melee are run while the list is built, before the first check. The unchanged
    // clock afterwards shows that neither drew a frame.
    for (const auto& r : {RunCrewMeleeBox(kCommander), RunCrewMeleeDeck(kCommander)}) {
        EXPECT_EQ(r.ownWins, 0);
        EXPECT_EQ(r.enemyWins, 0);
        EXPECT_EQ(r.challenger, NoPerson());
    }
    EXPECT_EQ(Now(), before);
}

TEST_F(CombatScreenTest, DeckGridMeleeWalksFightsEveryCellOutAndNeverChallenges) {
    SKIP_WITHOUT_TYPEFACE();
    SeatOfficers(12);
    SetRandomState(4242);
    CCombatCrewDeck melee;
    // The steps have to follow this order: seat the pairs, show the view, walk them to their
    // places, then start and fight. The picture is taken between walk and fight, while everybody
    // is in place.
    ASSERT_EQ(melee.Setup(kCommander), 1);
    melee.ActivateView();
    melee.Approach();
    EXPECT_TRUE(Matches("combat_deck_grid", kCombatArea));
    melee.StartFights();
    melee.Fight();
    // Every pair is decided, or drew eight times and counts for nobody.
    int occupied = 0;
    int decided = 0;
    for (int c = 0; c < kMeleeSlotCount; ++c) {
        if (melee.GetPerson(c) == NoPerson()) {
            // An empty cell is marked as having had all its bouts, so it counts as finished and
            // cannot hold up the end of the melee.
            EXPECT_EQ(melee.GetCell(c).bouts, CCombatCrewDeck::kBoutsPerCell) << c;
            continue;
        }
        ++occupied;
        const SMeleeCell& cell = melee.GetCell(c);
        // A drawn pair fights again, so a draw can stand only once the limit of bouts is used up.
        if (cell.result == kBoutDraw) {
            EXPECT_EQ(cell.bouts, CCombatCrewDeck::kBoutsPerCell) << c;
        } else {
            ++decided;
        }
    }
    EXPECT_EQ(occupied, 12);
    const SCrewMeleeResult r = melee.Result();
    EXPECT_EQ(r.ownWins + r.enemyWins, decided);
    EXPECT_EQ(melee.GetMarkerCount(), decided);
    // Unlike in the line-up, wins on the deck leave morale where it started.
    EXPECT_EQ(melee.GetMorale(kPlayerSide), 100);
    EXPECT_EQ(melee.GetMorale(kEnemySide), 100);
    melee.DeactivateView();
    melee.Detach();
    // Seats the crew afresh with full life, so the second melee does not begin with what the first
    // one left.
    SeatOfficers(12);
    EXPECT_EQ(RunCrewMeleeDeck(kCommander).challenger, NoPerson());
}

TEST_F(CombatScreenTest, DuelScreenAndAFightToTheEnd) {
    SKIP_WITHOUT_TYPEFACE();
    CPerson& first = *GetPersonTable().GetPersonRecord(1);
    CPerson& second = *GetPersonTable().GetPersonRecord(kCommander);
    for (CPerson* p : {&first, &second})
        for (int a = 0; a < 6; ++a)
            p->SetAttribute(a, 100);
    SetRandomState(31337);
    {
        // The block ends the first duel's screen before RunDuel puts up another.
        CCombatSingle duel;
        ASSERT_EQ(duel.Setup(1, kCommander), 1);
        duel.ActivateView();
        // Both opening lines still stand in their strips, the first named after the opponent.
        duel.Intro();
        EXPECT_TRUE(Matches("combat_duel", kCombatArea));
        duel.DeactivateView();
    }
    ScreenCloseCombat combat;
    const int won = combat.RunDuel(1, kCommander);
    // The result is read from the first person's point of view: 1 when he is left standing, 0 when
    // he has fallen.
    EXPECT_EQ(won, first.GetLife() > 0 ? 1 : 0);
    // The loser ends at exactly 0: no blow passes the defender's life.
    EXPECT_EQ(won ? second.GetLife() : first.GetLife(), 0);
    EXPECT_GT(won ? first.GetLife() : second.GetLife(), 0);
}

TEST_F(CombatScreenTest, DesperateBlowsAtMostFourAndNoneWhenBothAreInDanger) {
    CPerson& first = *GetPersonTable().GetPersonRecord(1);
    CPerson& second = *GetPersonTable().GetPersonRecord(kCommander);
    for (CPerson* p : {&first, &second})
        for (int a = 0; a < 6; ++a)
            p->SetAttribute(a, 100);
    CCombatSingle duel;
    ASSERT_EQ(duel.Setup(1, kCommander), 1);
    ASSERT_GE(second.GetSkill(5), 8);
    // Lives are changed after Setup, so the duel must read them from the persons at each try and
    // not keep a copy.
    first.SetLife(1);
    second.SetLife(second.GetMaxLife());
    int made = 0;
    // With chances of 75, 40, 10 and 5 percent the four blows need about 34 tries on average; 200
    // leave ample room, and the remaining tries show that no fifth one comes.
    for (int i = 0; i < 200; ++i) {
        int striker = -1;
        if (duel.TryDesperateBlow(striker)) {
            EXPECT_EQ(striker, 1);
            ++made;
        }
    }
    EXPECT_EQ(made, 4);
    EXPECT_EQ(duel.GetDesperate(1), 4);
    EXPECT_EQ(duel.GetDesperate(0), 0);
    second.SetLife(1);
    // A fresh duel has made no desperate blows yet, so a refusal here comes from both being in
    // danger and not from the limit of four.
    CCombatSingle both;
    ASSERT_EQ(both.Setup(1, kCommander), 1);
    for (int i = 0; i < 50; ++i) {
        int striker = -1;
        EXPECT_EQ(both.TryDesperateBlow(striker), 0);
    }
}

TEST_F(CombatScreenTest, DuelWithAMissingPersonShowsNothing) {
    const std::uint32_t before = Now();
    // A number without a person, too high or negative, ends the call with 0 before the clock
    // moves.
    EXPECT_EQ(RunDuel(1, 100000), 0);
    EXPECT_EQ(RunDuel(-1, 1), 0);
    EXPECT_EQ(Now(), before);
}

TEST_F(CombatScreenTest, QuittingEndsTheDuelAtTheNextExchange) {
    CPerson& first = *GetPersonTable().GetPersonRecord(1);
    first.SetLife(first.GetMaxLife());
    // The state is set before the duel begins, so it ends without a blow. The first person keeps
    // his full life and, still standing, gets the result 1.
    SetGameState(GameState::LoadRequested);
    EXPECT_EQ(RunDuel(1, kCommander), 1);
    EXPECT_EQ(first.GetLife(), first.GetMaxLife());
    // The game state outlives the test, so it is put back for those that run after it.
    SetGameState(GameState::Playing);
}

}  // namespace combat_screens_test
}  // namespace nv7
