// A game saved in Lisbon with a crew to manage, on the demo folder's world and stories: officers
// of the hero's force (one strong enough to lead a proxy fleet) posted on the flagship and one
// unposted, two ships lying in the dock, treasures and equipment in the store and one for sale
// in the town (all taken from other towns' offers), the flagship short of water. The slot loads
// back with all of it and saves again to the same bytes. The slot is also kept in the build's
// test folder (crewed-port/) for a run of the program that continues it at the deck posting,
// the dock and the guild.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/demo_slot_fixture.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/save/save_game.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"

namespace nv7::test {
namespace {

constexpr int kCrewedSlot = 0;
constexpr int kLisbon = 11;

class CrewedPortSaveTest : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
    }
    static CPlayerFleetData& Data() { return GetFleetTable().GetPlayerFleetData(); }
    static bool CommandsAFleet(int person) {
        for (int f = 0; f < edition::kFleetCount; ++f) {
            const CFleet& fleet = GetFleetTable().GetFleet(f);
            if (fleet.IsInUse() && fleet.GetCommanderIndex() == person) return true;
        }
        return false;
    }
    // Persons free to join the hero's force: in use, of no force, commanding no fleet.
    static std::vector<int> FreePersons(std::size_t wanted) {
        std::vector<int> persons;
        for (int n = 0; n < edition::kPersonCount && persons.size() < wanted; ++n) {
            const CPerson* p = GetPersonTable().GetPersonRecord(n);
            if (p == nullptr || !p->IsInUse() || p->GetForce() != edition::kForceNone ||
                CommandsAFleet(n))
                continue;
            persons.push_back(n);
        }
        return persons;
    }
    // The first item of a kind that a town other than Lisbon offers, moved to the owner.
    static int PlaceItemOfKind(int kind, const SItemOwner& owner) {
        for (int i = 0; i < edition::kItemCount; ++i) {
            CItem& item = GetItemTable().GetItem(i);
            const SItemOwner held = item.GetOwner();
            if (item.GetKind() != kind || held.kind != SItemOwner::Town || held.index == kLisbon)
                continue;
            if (item.MoveToOwner(owner) != 0) return i;
        }
        return edition::kItemNone;
    }
    SSaveSummary Summary() {
        return HeroSummary(GetTownTable().GetTown(kLisbon).GetSeaAreaIndex(), kLisbon);
    }
    std::string SlotBytes(int slot) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(folder_.UserData() / SaveSlotFileName(slot), bytes));
        return bytes;
    }
};

TEST_F(CrewedPortSaveTest, ACrewedGameInPortLoadsBackAndSavesTheSameBytes) {
    NewGame(0);
    ASSERT_TRUE(event_.IsLoaded());
    CFleet& hero = *GetHeroFleet();
    ASSERT_EQ(hero.GetTownIndex(), kLisbon);
    CForce& force = GetForceTable().GetForce(HeroForceIndex());
    force.AddMoney(200000);

    const std::vector<int> officers = FreePersons(4);
    ASSERT_EQ(officers.size(), 4u);
    for (const int n : officers) {
        CPerson& p = *GetPersonTable().GetPersonRecord(n);
        ASSERT_TRUE(p.SetForce(HeroForceIndex()));
        p.SetCondition(0);
    }
    // The first leads well enough to command a proxy fleet.
    GetPersonTable().GetPersonRecord(officers[0])->GainExperience(1000000, 1000000, false);
    // Three posted wherever the seating rule takes them, the last one left unposted.
    std::vector<int> posted;
    for (std::size_t i = 0; i + 1 < officers.size(); ++i)
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            if (Data().GetPostPerson(slot) == edition::kPersonNone &&
                Data().CanSeat(slot, officers[i]) && Data().SetPostPerson(slot, officers[i])) {
                posted.push_back(officers[i]);
                break;
            }
    ASSERT_GE(posted.size(), 2u) << "two officers to swap on the deck";

    std::vector<int> docked;
    for (int k = 0; k < 2; ++k) {
        const int ship = GetShipTable().FindFreeShip();
        ASSERT_NE(ship, edition::kShipNone);
        GetShipTable().GetShip(ship).BuildFromType(3, kLisbon);
        docked.push_back(ship);
    }
    std::vector<int> stored;
    for (const int kind : {1, 2, 3, 4}) {
        const int item = PlaceItemOfKind(kind, SItemOwner(SItemOwner::Store, 0));
        if (item != edition::kItemNone) stored.push_back(item);
    }
    ASSERT_FALSE(stored.empty());
    const int forSale = PlaceItemOfKind(2, SItemOwner(SItemOwner::Town, kLisbon));
    GetShipTable().GetShip(hero.GetShipIndex(0)).SetWater(0);

    ASSERT_TRUE(SaveGameToSlot(kCrewedSlot, Summary(), false).saved);
    const std::string first = SlotBytes(kCrewedSlot);
    const std::filesystem::path kept = std::filesystem::path(nv7::test::TestUserDir()) /
                                       "crewed-port" / SaveSlotFileName(kCrewedSlot);
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(folder_.UserData() / SaveSlotFileName(kCrewedSlot), kept,
                               std::filesystem::copy_options::overwrite_existing);

    // Another game runs; the slot brings the crew, the dock and the store back.
    NewGame(1);
    const SLoadResult loaded = LoadGameFromSlot(kCrewedSlot);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    context_.hero = loaded.hero;
    EXPECT_EQ(GetHeroFleet()->GetTownIndex(), kLisbon);
    for (const int n : officers)
        EXPECT_EQ(GetPersonTable().GetPersonRecord(n)->GetForce(), HeroForceIndex()) << n;
    for (const int n : posted)
        EXPECT_NE(Data().FindPersonSlot(n), kNoPostSlot) << n;
    EXPECT_EQ(Data().FindPersonSlot(officers.back()), kNoPostSlot);
    for (const int ship : docked)
        EXPECT_EQ(GetShipTable().GetShip(ship).GetDockTown(), kLisbon) << ship;
    for (const int item : stored)
        EXPECT_EQ(GetItemTable().GetItem(item).GetOwner().kind, SItemOwner::Store) << item;
    if (forSale != edition::kItemNone) {
        EXPECT_EQ(GetItemTable().GetItem(forSale).GetOwner(),
                  SItemOwner(SItemOwner::Town, kLisbon));
    }

    ASSERT_TRUE(SaveGameToSlot(kCrewedSlot + 1, Summary(), false).saved);
    EXPECT_EQ(SlotBytes(kCrewedSlot + 1), first);
}

}  // namespace
}  // namespace nv7::test
