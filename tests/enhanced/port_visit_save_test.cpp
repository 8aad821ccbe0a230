// A game saved after a scripted visit through the facilities' own commands: a standard hull
// bought at the shipyard, a proxy fleet formed at the dock, a treasure lent at the palace and a
// commission accepted at the guild. The save is read back over the world as it was before the
// visit, restores each of them, and saves again to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "../town/port_fixture.h"
#include "core/game_state.h"
#include "town/dock.h"
#include "town/guild/commissions.h"
#include "town/guild/guild.h"
#include "town/palace.h"
#include "town/shipyard.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/town/request_element.h"

namespace nv7::test {
namespace {

// The port's screens, with the palace's item list answering from a queue.
class PortVisitSaveScreens final : public ScriptedPortScreens {
public:
    int ChooseItem(std::span<const int> items, int&, int, std::uint32_t) override {
        if (itemChoices.empty()) return edition::kItemNone;
        const int item = itemChoices.front();
        itemChoices.pop_front();
        return std::find(items.begin(), items.end(), item) != items.end() ? item
                                                                          : edition::kItemNone;
    }
    std::deque<int> itemChoices;
};
class PortVisitSaveYard final : public CShipyard {
protected:
    int EditShipName(std::string&) override { return 1; }
};
class PortVisitSaveDock final : public CMpDock {
protected:
    void RunFleetOrderMenu(int fleet, bool) override {
        GetFleetTable().GetFleet(fleet).SetOrder(kOrderTrade, PortTest::kTown);
    }
};
// The request card is accepted as shown.
class PortVisitSaveGuild final : public CGuild {
protected:
    void PassDays(int) override {}
    void RedrawMoney() override {}
    void RedrawHeader() override {}
    int ShowOffer(const CRequest&) override { return 1; }
};

class PortVisitSaveTest : public PortTest {
protected:
    static constexpr int kTreasure = 30;
    static constexpr int kDockedShip = 30;
    static constexpr int kCaptain = 30;
    static constexpr int kTarget = 21;

    PortVisitSaveTest() {
        previous_ = BindManagementScreens(&itemScreens);
        SetGameState(GameState::Playing);
    }
    ~PortVisitSaveTest() override {
        SetGameState(GameState::Title);
        BindManagementScreens(previous_);
    }

    static std::vector<std::uint8_t> Save() { return SaveWorldToBytes(SSaveSummary{}, false); }
    static bool Load(const std::vector<std::uint8_t>& bytes) {
        CSaveDataFile file;
        if (!file.OpenReadBytes(bytes, false)) return false;
        const bool loaded = LoadWorldBody(file, false);
        file.CloseRead();
        return loaded;
    }

    PortVisitSaveScreens itemScreens;

private:
    ManagementScreens* previous_ = nullptr;
};

TEST_F(PortVisitSaveTest, AGameSavedAfterAVisitLoadsAndSavesByteIdentically) {
    Town().SetDegree(kDevelopment, kDegreeMax);
    Town().SetDegree(kArmament, kDegreeMax);
    HeroForce().SetHomeTown(kTown);
    SFixedItemRecord treasure;
    treasure.name = "寶物";
    treasure.kind = 1;
    treasure.value = 3000;
    GetItemTable().GetItem(kTreasure).SetFromFixed(treasure);
    ASSERT_TRUE(GetItemTable().GetItem(kTreasure).MoveToOwner(SItemOwner(SItemOwner::Store, 0)));
    DockShip(kDockedShip);
    Officer(kCaptain).GainExperience(1000000, 1000000, false);
    GetRequestTable().GetRequest(0).SetDeliverDocuments(kTarget);
    ASSERT_EQ(GetRequestTable().GetRequest(0).GetOwnTown(), kTown);
    const std::vector<std::uint8_t> before = Save();

    // The shipyard: a standard hull joins the fleet.
    PortVisitSaveYard yard;
    itemScreens.shipRows = {0};
    Script({1, 1});
    yard.BuyStandardHull();
    ASSERT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
    // The dock: the docked ship sails as a proxy fleet and earns.
    PortVisitSaveDock dock;
    itemScreens.chosenPersons = {kCaptain};
    itemScreens.proxyShips = {{kDockedShip, edition::kShipNone, edition::kShipNone,
                               edition::kShipNone, edition::kShipNone}};
    Script({1});
    dock.FormProxyFleet();
    CFleet& proxy = GetFleetTable().GetFleet(kFirstProxyFleet);
    ASSERT_TRUE(proxy.IsInUse());
    proxy.GetProxyFleetReport()->Add(CProxyFleetReport::kIncome, 7000);
    // The palace: the treasure is lent.
    itemScreens.itemChoices = {kTreasure};
    Script({1});
    LendTreasureAtPalace(CPalace::kPalace);
    ASSERT_EQ(GetItemTable().GetItem(kTreasure).GetOwner().kind, SItemOwner::Lent);
    // The guild: the documents' delivery is accepted.
    PortVisitSaveGuild guild;
    Script({0, 1});
    guild.AcceptCommission();
    ASSERT_TRUE(HoldsCommission());
    const std::int64_t money = Money();
    const std::vector<std::uint8_t> after = Save();
    ASSERT_NE(after, before);

    // The world before the visit, then the save after it read over it.
    ASSERT_TRUE(Load(before));
    EXPECT_FALSE(HoldsCommission());
    EXPECT_FALSE(GetFleetTable().GetFleet(kFirstProxyFleet).IsInUse());
    EXPECT_EQ(GetItemTable().GetItem(kTreasure).GetOwner().kind, SItemOwner::Store);
    ASSERT_TRUE(Load(after));
    EXPECT_EQ(Save(), after);
    EXPECT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
    EXPECT_EQ(GetFleetTable().GetFleet(kFirstProxyFleet).GetShipIndex(0), kDockedShip);
    EXPECT_EQ(GetItemTable().GetItem(kTreasure).GetOwner().kind, SItemOwner::Lent);
    const CRequest& held = GetRequestTable().GetAcceptedRequest();
    EXPECT_EQ(held.GetKind(), RequestKind::DeliverDocuments);
    EXPECT_EQ(held.GetTargetTown(), kTarget);
    EXPECT_EQ(Money(), money);
}

}  // namespace
}  // namespace nv7::test
