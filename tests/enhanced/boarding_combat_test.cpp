// The close-combat screens as a boarding of the hero's flagship reaches them: a headless voyage
// on the widgets' display with the program's screens bound as the close combat, the boarding's
// chances forced, and the screen captured at the first sound it makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "combat/screen_close_combat.h"
#include "core/message_store.h"
#include "core/random.h"
#include "game/new_game_screen_fixture.h"
#include "sea/battle/battle_rules.h"
#include "sea/ocean/headless_voyage.h"
#include "support/golden_frame.h"
#include "ui/display/nv7_mouse.h"
#include "ui/widget_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
bool WriteCombatScreenPack(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7 {
namespace {

constexpr SRect kCombatArea{16, 32, 480, 464};
constexpr SWorldPoint kSea{20000, 8000};
constexpr int kEnemyFleet = 30;
constexpr int kEnemyCommander = 39;

// The presenter that also tells of every sound effect played.
class EffectWatchingPresenter : public HeadlessPresenter {
public:
    std::function<void(int)> onEffect;
    void PlayEffect(int effect, int mode, int channel) override {
        HeadlessPresenter::PlayEffect(effect, mode, channel);
        if (onEffect) onEffect(effect);
    }
};

class BoardingCombatTest : public test::WidgetTest {
protected:
    BoardingCombatTest()
        : voyage_(upCalls_, context_),
          bound_({&presenter_, &voyage_, &context_, nullptr, &screens_}) {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        context_.hero = 0;
        context_.place = SSceneDesc::ForTown(0, 13);
        SetRandomState(4242);
        GetWorld().NewGame(SGameSeed(0));
    }
    void SetUp() override {
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteCombatScreenPack, folder.Game()));
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFigureSheets, folder.Game()));
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFirstGroupPack, folder.Game()));
        const pack::Bytes& messages = test::CommittedMessagePack();
        folder.WriteGameFile("MesFile.NV7",
                             {reinterpret_cast<const char*>(messages.data()), messages.size()});
        ResetMessageStore();
        test::WidgetTest::SetUp();
        GetDisplay().GetMouse()->visible = 0;

        const std::vector<std::uint16_t> cells(2500 * 1250, 0);
        ASSERT_TRUE(voyage_.LoadCells(cells));
        ASSERT_TRUE(voyage_.SetSail(0));
        CFleet& hero = *GetHeroFleet();
        hero.SetPosition(kSea);
        SeatOfficers();
        BuildEnemy();
        ASSERT_TRUE(voyage_.Scene().Battle().StartBattle(kEnemyFleet, hero.GetIndex(), nullptr) !=
                    0);
        GetWorld().SetTickCount(20 * 1000);  // the hero's flagship looks for a contact
    }
    void TearDown() override {
        test::WidgetTest::TearDown();
        ResetMessageStore();
    }

    // Eight ordinary officers on posts 4 onwards, nobody in the lookout's cabin (no marksman).
    static void SeatOfficers() {
        CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
        data.ResetPosts();
        data.ClearPost(kPlayerPostSlot);
        int slot = 4;
        for (int p = 1, seated = 0; seated < 8; ++p) {
            CPerson& person = *GetPersonTable().GetPersonRecord(p);
            if (!person.IsOrdinaryCrew()) continue;
            for (int a = 0; a < 6; ++a)
                person.SetAttribute(a, 100);
            person.SetLife(person.GetMaxLife());
            ASSERT_TRUE(data.SetPostPerson(slot++, p));
            ++seated;
        }
        const int lookout = ShipPostToCabinKind(7);
        for (int s = 0; s < kPostSlotCount; ++s) {
            int person = 0;
            int kind = 0;
            if (data.GetSlotEntry(s, person, kind) != 0 && kind == lookout) data.ClearPost(s);
        }
    }
    // A fleet of two under a commander of equal skill, in ocean slot 1 as the enemy.
    static void BuildEnemy() {
        CFleet& enemy = GetFleetTable().GetFleet(kEnemyFleet);
        enemy = CFleet{};
        enemy.SetIndex(kEnemyFleet);
        enemy.SetInUse(true);
        enemy.SetCommander(kEnemyCommander);
        CPerson& commander = *GetPersonTable().GetPersonRecord(kEnemyCommander);
        for (int a = 0; a < 6; ++a)
            commander.SetAttribute(a, 100);
        commander.SetLife(commander.GetMaxLife());
        for (int place = 0; place < 2; ++place) {
            const int ship = GetShipTable().FindFreeShip();
            GetShipTable().GetShip(ship).BuildFromType(3, edition::kTownNone);
            enemy.GetFleetShip(place).SetShip(ship);
        }
        enemy.SetPosition(kSea);
        ASSERT_EQ(GetFleetTable().SetOceanSlot(1, kEnemyFleet, kSideEnemy), 1);
    }

    // The hero's flagship touches the enemy's ship in the place; every other unit keeps away.
    static void Touch(int place) {
        CMobileShipElement& units = GetMobileShipTable();
        for (int i = 0; i < kMobileShipCount; ++i) {
            CMobileShip& unit = *units.GetMobileShip(i);
            if (unit.IsShipPresent())
                unit.finePosition = {(kSea.x + 150) * kFineScale, (kSea.y + 20 * i) * kFineScale};
        }
        CFleet& hero = *GetHeroFleet();
        CMobileShip& flagship = *hero.GetFleetShip(0).GetMobileShip();
        CMobileShip& target =
            *GetFleetTable().GetFleet(kEnemyFleet).GetFleetShip(place).GetMobileShip();
        flagship.finePosition = {kSea.x * kFineScale, kSea.y * kFineScale};
        target.finePosition = flagship.finePosition;
        flagship.sailors = 200;
        target.sailors = 200;
    }

    // Runs the boarding from a random state whose draws `draws` accepts, and keeps the close
    // combat's screen as it stands when it plays its first sound.
    std::optional<test::Picture565> BoardAndCapture(const std::function<bool()>& draws) {
        std::uint32_t state = 1;
        for (; state < 100000; ++state) {
            SetRandomState(state);
            if (draws()) break;
        }
        std::optional<test::Picture565> picture;
        const int framesBefore = sink.FrameCount();
        presenter_.onEffect = [&](int) {
            if (!picture && sink.FrameCount() > framesBefore)
                picture = test::CaptureFrame(sink, &kCombatArea);
        };
        // A challenge and the end of a screen wait for clicks.
        for (std::uint32_t t = 2000; t < 60000; t += 1000)
            Click(Now() + t, 320, 240);
        SetRandomState(state);
        voyage_.Scene().Battle().StepBoarding();
        presenter_.onEffect = nullptr;
        return picture;
    }
    static int Bound() {
        const CPerson& e = *GetPersonTable().GetPersonRecord(ChooseBoardingDuelist());
        const CPerson& c = *GetPersonTable().GetPersonRecord(kEnemyCommander);
        const int d = std::abs(e.GetSkill(5) - c.GetSkill(5)) / 100;
        return std::max(1, 10 - d);
    }
    EffectWatchingPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    CHeadlessVoyage voyage_;
    ScreenCloseCombat screens_;
    ScopedWorldServices bound_;
};

int Sailors(int fleet, int place) {
    return GetFleetTable().GetFleet(fleet).GetFleetShip(place).GetMobileShip()->sailors;
}

// Against the enemy's flagship the melee is the line-up of officers.
TEST_F(BoardingCombatTest, TheEnemyFlagshipIsFoughtInTheLineUp) {
    SKIP_WITHOUT_TYPEFACE();
    Touch(0);
    const int bound = Bound();
    const auto picture = BoardAndCapture([&] { return Random(bound) != 0 && Random(10) == 0; });
    ASSERT_TRUE(picture.has_value()) << "no close combat was shown";
    EXPECT_TRUE(test::MatchesGolden("boarding_line_up", *picture));
    EXPECT_LT(Sailors(0, 0) + Sailors(kEnemyFleet, 0), 400) << "the bouts cost sailors";
}

// Against another ship the melee is fought across the decks.
TEST_F(BoardingCombatTest, AnEscortIsFoughtOnTheDeckGrid) {
    SKIP_WITHOUT_TYPEFACE();
    Touch(1);
    const int bound = Bound();
    const auto picture = BoardAndCapture([&] { return Random(bound) != 0 && Random(10) == 0; });
    ASSERT_TRUE(picture.has_value()) << "no close combat was shown";
    EXPECT_TRUE(test::MatchesGolden("boarding_deck_grid", *picture));
}

// The duel's draw comes first: the best swordsman meets the enemy commander.
TEST_F(BoardingCombatTest, TheDuelOfTheBestSwordsmanAndTheCommander) {
    SKIP_WITHOUT_TYPEFACE();
    Touch(1);
    const int bound = Bound();
    const CPerson& duelist = *GetPersonTable().GetPersonRecord(ChooseBoardingDuelist());
    const auto picture = BoardAndCapture([&] { return Random(bound) == 0; });
    ASSERT_TRUE(picture.has_value()) << "no close combat was shown";
    EXPECT_TRUE(test::MatchesGolden("boarding_duel", *picture));
    const CPerson& commander = *GetPersonTable().GetPersonRecord(kEnemyCommander);
    EXPECT_TRUE(commander.GetLife() == 0 || duelist.GetLife() == 0) << "fought to the end";
}

}  // namespace
}  // namespace nv7
