// A game saved after a stay at the plaza: the travelling missionary has joined the fleet, a
// hand-out has left the hold, the client of the held commission has been met, and passers-by
// have had their say (a brawl won or lost, a rock-paper-scissors round, a greeting). The save is
// read back over a world put back as it was before the stay, restores what the stay changed, and
// saves again to the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../town/facility_fixture.h"
#include "town/guild/commissions.h"
#include "town/plaza/plaza_passers_by.h"
#include "town/plaza/plaza_rules.h"
#include "world/person/person_element.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/town/request_element.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The hand-out's cargo screen takes the chosen loads from the flagship, as the real one does.
class PlazaStaySaveScreens final : public ManagementScreens {
public:
    std::vector<SShipLoad> ChooseCargoToHandOut() override {
        std::vector<SShipLoad> taken;
        CShip& ship = GetShipTable().GetShip(0);
        for (const int slot : slots) {
            taken.push_back(ship.GetLoad(slot));
            ship.SetLoadEntry(slot, SShipLoad{});
        }
        return taken;
    }
    int RunCrewView(int, std::uint32_t) override { return 0; }
    std::vector<int> slots;
};

class PlazaStaySaveTest : public test::FacilityTest {
protected:
    static constexpr int kMissionary = 7;
    static constexpr int kMissionaryGood = 33;

    PlazaStaySaveTest() : stage(&scene) {
        previous_ = BindManagementScreens(&handOut);
        Town().SetDegree(0, 0);
        // The missionary serves on his post aboard the flagship.
        Officer(kMissionary).GainExperience(100000, 100000, false);
        const int kind = ShipPostToCabinKind(kPostMissionary);
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            if (kLayout[static_cast<std::size_t>(slot)] == kind) {
                Seat(slot, kMissionary);
                break;
            }
    }
    ~PlazaStaySaveTest() override { BindManagementScreens(previous_); }

    static CPlayerPerson& Player() { return GetPersonTable().GetPlayerPerson(); }
    static int CargoEntries() {
        std::array<SShipLoad, 25> out{};
        return Fleet().GetCargo(out);
    }
    static std::vector<std::uint8_t> Save() { return SaveWorldToBytes(SSaveSummary{}, false); }
    static bool Load(const std::vector<std::uint8_t>& bytes) {
        CSaveDataFile file;
        if (!file.OpenReadBytes(bytes, false)) return false;
        const bool loaded = LoadWorldBody(file, false);
        file.CloseRead();
        return loaded;
    }

    PlazaStaySaveScreens handOut;
    CPlazaStage stage;

private:
    ManagementScreens* previous_ = nullptr;
};

TEST_F(PlazaStaySaveTest, AGameSavedAfterAPlazaStayLoadsAndSavesByteIdentically) {
    // Before the stay: a find-person commission for this town, the missionary waiting here with
    // his good wanted, cargo in the hold.
    GetRequestTable().GetAcceptedRequest().SetFindPerson(kTown);
    ASSERT_TRUE(HoldsCommission());
    CAdman& adman = GetTownTable().GetAdman();
    adman.SetTown(kTown);
    adman.SetGood(kMissionaryGood);
    Town().SetWantedEntry(1, kMissionaryGood, 10);
    for (int slot = 0; slot < 3; ++slot)
        GetShipTable().GetShip(0).SetLoadEntry(
            slot, SShipLoad{static_cast<std::uint8_t>(10 + slot), 1, 10});
    const std::vector<std::uint8_t> before = Save();

    // The stay.
    ASSERT_TRUE(MissionaryIsHere());
    Answer({1});
    MissionaryScene(stage);
    ASSERT_NE(Player().GetPlayerFlags() & kMissionaryAboardFlag, 0u);
    handOut.slots = {0, 2};
    Answer({1});
    HandOutGoods(stage);
    ASSERT_EQ(CargoEntries(), 1);
    NextDraw(2, 1);
    Answer({});
    CommissionClientScene(stage);
    ASSERT_NE(Player().GetPlayerFlags() & kClientMetFlag, 0u);
    Answer({0});
    JankenTalk(kJankenPartner);
    Answer({});
    GreetingTalk(214);
    Answer({});
    SetRandomState(11);
    Brawl(stage);
    const std::int64_t money = Money();
    const std::uint32_t flags = Player().GetPlayerFlags();
    const int life = Player().GetLife();
    const std::vector<std::uint8_t> after = Save();
    ASSERT_NE(after, before);

    // Back to the world before the stay, then the save after it read over it.
    ASSERT_TRUE(Load(before));
    EXPECT_EQ(CargoEntries(), 3);
    EXPECT_EQ(Player().GetPlayerFlags() & (kMissionaryAboardFlag | kClientMetFlag), 0u);
    ASSERT_TRUE(Load(after));
    EXPECT_EQ(Save(), after);
    EXPECT_EQ(CargoEntries(), 1);
    EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(1).good, 11);
    EXPECT_EQ(Player().GetPlayerFlags(), flags);
    EXPECT_TRUE(IsCommissionDone());
    EXPECT_EQ(GetRequestTable().GetAcceptedRequest().GetKind(), RequestKind::FindPerson);
    EXPECT_FALSE(MissionaryIsHere());
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Player().GetLife(), life);
}

}  // namespace
}  // namespace nv7
