// A stay of the base program through every facility of a town, each run by the facility object
// the program binds: money moves only by the sums each facility names, and every ship, unit of
// goods, water, food, item and sailor stays in the fleet, the town's dock or the store unless a
// facility names where it went. A game saved after the stay loads and saves byte-identically.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "base/base_hooks.h"
#include "base_edition/dock/dock_bindings.h"
#include "base_edition/refit/refit_bindings.h"
#include "base_edition/town/harbour_supply.h"
#include "base_edition/town/plaza_visit.h"
#include "base_edition/town/town_bindings.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/video_surface.h"
#include "platform/window.h"
#include "town/exchange/exchange_facility.h"
#include "town/facility_fixture.h"
#include "town/guild/guild.h"
#include "town/harbour.h"
#include "town/inn.h"
#include "town/remains_facility.h"
#include "town/town_facility.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/town/remains_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// What the books follow: the money, where every ship of the stay lies, the fleet's goods, water,
// food and sailors, and who holds each item.
struct SBaseTownBooks {
    std::int64_t money = 0;
    std::vector<int> fleetShips;
    std::vector<int> dockedShips;
    std::map<int, int> goods;  // good x 8 + grade -> units aboard
    int water = 0;
    int food = 0;
    int sailors = 0;
    std::vector<int> itemOwners;  // owner kind x 1000 + index, per item

    friend bool operator==(const SBaseTownBooks&, const SBaseTownBooks&) = default;
};

class BaseTownBooksTest : public test::FacilityTest {
    // Every hook the base binders set is put back after the stay.
    test::ScopedBaseHooks hooks_;

protected:
    static constexpr int kRuins = 5;
    static constexpr std::uint32_t kStart = 100000;
    static constexpr int kStoreRoomCabin = 9;

    BaseTownBooksTest() {
        for (int f = 0; f < kFacilityCount; ++f)
            previous_[static_cast<std::size_t>(f)] = GetTownFacilityMaker(f);
        // As the base program binds them at start-up.
        BindTownFacility(kFacilityExchange, MakeExchangeFacility);
        BindTownFacility(kFacilityGuild, MakeGuildFacility);
        BindTownFacility(kFacilityInn, MakeInnFacility);
        for (const int ruins : {kFacilityRuins, kFacilityChurch, kFacilityGate})
            BindTownFacility(ruins, MakeRemainsFacility);
        BindTownFacility(kFacilityHarbour, MakeHarbourFacility);
        base::BindTownFacilities();
        base::BindRefitScreens();
        base::BindDockScreens();

        // The town has every facility and its ruins are still to be found.
        STownFixedRecord r = Town().GetFixedRecord();
        r.ruins = kRuins;
        Town().SetupFromFixed(r);
        for (int f = 0; f < kFacilityCount; ++f)
            Town().SetFacility(f, true);
        // The fleet: the flagship with cargo and a second ship; one more lies in the dock.
        CShip& flagship = SetHolds(0, 3);
        flagship.SetLoad(0, 7, 2, 0);
        flagship.SetLoad(1, 9, 3, 0);
        flagship.SetSailors(40);
        CShip& second = SetHolds(1, 2);
        second.SetLoad(0, 7, 2, 0);
        second.SetSailors(20);
        GetShipTable().GetShip(30).BuildFromType(8, kTown);
        // The plaza's signboard is a screen: it runs on the fake clock.
        EXPECT_TRUE(GetDisplay().Initialize(&sink_, false));
        platform::UseFakeClock(kStart);
        platform::UseHeadlessWindow();
        platform::ResetHeadlessWindow();
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        EXPECT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Reset();
        ViewManager().Start();
    }
    ~BaseTownBooksTest() override {
        ViewManager().Reset();
        InputManager().Release();
        GetDisplay().Release();
        AppActivation().SetTracking(false);
        platform::ResetHeadlessInput();
        platform::ResetHeadlessWindow();
        for (int f = 0; f < kFacilityCount; ++f)
            BindTownFacility(f, previous_[static_cast<std::size_t>(f)]);
    }
    // The player leaves whatever screen runs modal, as by its leave button (the plaza's
    // signboard is the one screen of these visits).
    static void LeaveModalScreens() {
        for (CSimpleLink* link = ViewManager().Head(); link != nullptr; link = link->Next()) {
            auto* view = dynamic_cast<CView*>(link);
            if (view != nullptr && view->IsRunningModal())
                view->OnChildCommand(nullptr, base::kPlazaLeaveId, STriggerState{});
        }
    }

    static SBaseTownBooks Books() {
        SBaseTownBooks books;
        books.money = Money();
        for (int k = 0; k < kTradeShips; ++k) {
            const CShip* ship = CTrade::GetDealShip(k);
            if (ship == nullptr) continue;
            books.fleetShips.push_back(ship->GetIndex());
            for (int j = 0; j < kShipLoadCount; ++j) {
                const SShipLoad& load = ship->GetLoad(j);
                if (!load.IsEmpty()) ++books.goods[load.good * 8 + load.grade];
            }
            books.water += ship->GetWater();
            books.food += ship->GetFood();
            books.sailors += ship->GetSailors();
        }
        for (int s = 0; s < edition::kShipCount; ++s) {
            const CShip& ship = GetShipTable().GetShip(s);
            if (ship.IsShipPresent() && ship.GetDockTown() == kTown) books.dockedShips.push_back(s);
        }
        for (int i = 0; i < edition::kItemCount; ++i) {
            const SItemOwner owner = GetItemTable().GetItem(i).GetOwner();
            books.itemOwners.push_back(owner.kind * 1000 + owner.index);
        }
        return books;
    }
    // Runs the facility as the stay does, with the answers given (then the unscripted ones:
    // yes to questions, the last entry of menus, which leaves).
    int Visit(int facility, std::initializer_list<int> answers) {
        Answer(answers);
        const TownFacilityMaker maker = GetTownFacilityMaker(facility);
        EXPECT_NE(maker, nullptr) << facility;
        if (maker == nullptr) return -1;
        std::unique_ptr<CTownFacility> made = maker(facility);
        return made->Run(scene);
    }
    // Each ship's stores fit its store rooms.
    static void ExpectStoresFit() {
        for (int k = 0; k < kTradeShips; ++k) {
            const CShip* ship = CTrade::GetDealShip(k);
            if (ship == nullptr) continue;
            EXPECT_LE(ship->GetWater() + ship->GetFood(), 100 * ship->CountCabins(kStoreRoomCabin))
                << k;
        }
    }

private:
    platform::CapturedFrameSink sink_;
    std::array<TownFacilityMaker, kFacilityCount> previous_{};
};

TEST_F(BaseTownBooksTest, AStayThroughEveryFacilityKeepsTheBooksAndSavesByteIdentically) {
    CShip& flagship = *CTrade::GetDealShip(0);
    flagship.SetDurability(flagship.GetMaxDurability() - 7);
    for (int k : {0, 1}) {
        CTrade::GetDealShip(k)->SetWater(0);
        CTrade::GetDealShip(k)->SetFood(0);
    }
    const std::uint32_t ticks = GetWorld().GetTickCount();
    SBaseTownBooks expected = Books();
    const test::FrameScript leave([] { LeaveModalScreens(); });

    // The plaza, the exchange and the guild: looked in on and left.
    for (const int f : {kFacilityPlaza, kFacilityExchange, kFacilityGuild}) {
        Visit(f, {});
        EXPECT_EQ(Books(), expected) << f;
    }

    // The shipyard's repair offer taken: 10 a point, one day; then left.
    Visit(kFacilityShipyard, {1});
    EXPECT_TRUE(Heard(786));
    expected.money -= 7 * 10;
    EXPECT_EQ(Books(), expected);
    EXPECT_EQ(flagship.GetDurability(), flagship.GetMaxDurability());

    // The harbour's offer of half stores taken, at the town's prices; staying in town.
    const base::SFleetSupplies supplies = base::SumFleetSupplies();
    const int half = supplies.Capacity() / 2;
    ASSERT_GT(half, 0);
    EXPECT_EQ(Visit(kFacilityHarbour, {1}), 2);
    EXPECT_TRUE(Heard(817) || Heard(818));
    expected.money -= std::int64_t{half} * (PortWaterPrice() + PortFoodPrice());
    expected.water = 0;
    expected.food = 0;
    for (int k : {0, 1}) {
        const CShip& ship = *CTrade::GetDealShip(k);
        expected.water += ship.CountCabins(kStoreRoomCabin) * 100 / 2;
        expected.food += ship.CountCabins(kStoreRoomCabin) * 100 / 2;
    }
    EXPECT_EQ(Books(), expected);
    ExpectStoresFit();

    // The tavern: a drink of 5; then left.
    Visit(kFacilityTavern, {0, 4});
    expected.money -= 5;
    EXPECT_EQ(Books(), expected);

    // The palace and the governor's house: left at once.
    for (const int f : {kFacilityPalace, kFacilityGovernor}) {
        Visit(f, {99});
        EXPECT_EQ(Books(), expected) << f;
    }

    // The inn: one night for 1, then left.
    Visit(kFacilityInn, {0, 2});
    expected.money -= 1;
    EXPECT_EQ(Books(), expected);

    // The ruins found: the reward goes to the area's power, not to the books; the church and
    // the gate then run the guide's talk.
    Visit(kFacilityRuins, {});
    EXPECT_TRUE(Heard(191));
    EXPECT_TRUE(GetRemainsTable().IsDiscovered(kRuins));
    for (const int f : {kFacilityChurch, kFacilityGate}) {
        Visit(f, {});
        EXPECT_FALSE(Heard(191)) << f;
    }
    EXPECT_EQ(Books(), expected);
    ExpectStoresFit();
    // Days passed: the repair's and the inn's night at least.
    EXPECT_GE(GetWorld().GetTickCount() - ticks, 2u * 48);

    // The game saved after the stay loads and saves the same bytes.
    const SSaveSummary summary;
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(summary, false);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(saved, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    file.CloseRead();
    EXPECT_EQ(SaveWorldToBytes(summary, false), saved);
    EXPECT_EQ(Books(), expected);
}

}  // namespace
}  // namespace nv7
