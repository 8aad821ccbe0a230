/*
 * Runs a visit to the shipyard: an offer to repair the whole fleet, then a menu for buying,
 * selling, repairing and remodelling ships and for the dock. Ships are passed around as numbers in
 * the ship table, and the lists are built afresh from the fleet, the dock or the town's sale
 * templates. Both ways of buying end in DeliverNewShip, which fills a free record, and the caller
 * charges the hero only if that succeeded. A sale fixes its price first and then takes the ship
 * apart, handing cargo, supplies and sailors on to the ships that remain.
 */
#include "town/shipyard.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/held_items.h"
#include "game/management_screens.h"
#include "town/dock.h"
#include "town/facility_dialogue.h"
#include "town/fleet_dock_lists.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/views/text_pad.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kNamePadLayer = 401;
// A ship at 60 of 100 durability costs 400 to repair.
constexpr int kRepairCostPerPoint = 10;
constexpr int kCarpenterCabin = 13;
constexpr int kCarpenterPost = 13;
// As the discount is a fifth of the level, this threshold makes the smallest discount 5 percent.
constexpr int kCarpenterLevel = 25;
constexpr int kCarpenterExperience = 50;
// A figurehead that no shipwright will touch.
constexpr int kUntouchableFigurehead = 121;
// The sale template of ship type t is the ship with number 100 + t, so type 7 is sold as ship 107.
constexpr int kFirstTemplate = 100;

// Most numbers serve both editions; those that differ are chosen here, so the code below needs no
// edition test.
enum : int {
    kMessageNoFreeRecord = 254,
    kMessageNothingForSale = 255,
    kMessageHullTooDear = 256,
    kMessageAskBuyHull = 257,
    kMessageEmptyName = 258,
    kMessageNothingToSell = 259,
    kMessageAskName = 310,
    kMessageFleetFull = 929,
    kMessageSpecialOrder = 930,
    kMessageStaysInDock = 931,
    kMessageChooseSale = 932,
    kMessageAskSell = 933,
    kMessageNothingDamaged = 934,
    kMessageCarpenterDiscount = 943,
    kMessageRepairTooDear = 944,
    kMessageAskRepair = 945,
    kMessageRepaired = edition::kIsBase ? 784 : 946,
    kMessageAskRepairFleet = edition::kIsBase ? 786 : 947,
    kMessageAskOrderDays = 948,
    kMessageAskOrderAtOnce = 949,
    kMessageOrderTooDear = 1466,
    kMessageChooseRemodel = 1489,
    kMessageNoRemodel = 1514,
};

constexpr std::array<int, 9> kCarpenterLines{935, -1, 936, 937, 938, 939, 940, 941, 942};

void Say(int id, MessageArgs args = {}) {
    KeeperSays(kFacilityShipyard, id, args);
}
bool Ask(int id, MessageArgs args = {}) {
    return KeeperAsks(kFacilityShipyard, id, args);
}
void Show(int id, MessageArgs args = {}) {
    GetPresenter().ShowMessageId(id, args);
}

// Turns the chosen row back into a ship number; a row outside the list, as after a cancel, gives
// kShipNone. The callers pass mode 2 when buying, 1 when selling and 0 for repair and remodelling.
int ChooseShipFrom(const std::vector<int>& ships, int town, int mode) {
    ShipListRequest request;
    request.ships = ships;
    request.town = town;
    request.priceMode = mode;
    // The shipyard's lists open on the tab the player last looked at.
    static int tab = 0;
    request.tab = tab;
    const int row = GetManagementScreens().ChooseShip(request);
    // The tab is kept before the row is looked at, so it is remembered even when nothing was
    // chosen.
    tab = request.tab;
    return row >= 0 && row < static_cast<int>(ships.size()) ? ships[static_cast<std::size_t>(row)]
                                                            : edition::kShipNone;
}

// Five ships make a full fleet. That does not stop a purchase; the new ship then stays in the
// dock.
bool FleetIsFull() {
    return CountHeroFleetShips() > 4;
}

int FindFreeShip() {
    return GetShipTable().FindFreeShip();
}

bool IsFreeRecord(int ship) {
    // The range is tested first, so kShipNone or a template number outside it never reaches the
    // table lookup. A record inside it is free only while no ship is present.
    return ship >= kFirstFreeShip && ship < kSavedShipCount &&
           !GetShipTable().GetShip(ship).IsShipPresent();
}

// Twice the ship's value, priced by the town's condition (a war doubles it).
std::int64_t PurchasePrice(int ship) {
    // The doubling is done in 64 bits and capped before it is narrowed, because the town's
    // condition works on a 32-bit price and a wrapped value would make a dear ship cheap.
    const std::uint64_t doubled = std::uint64_t{GetShipTable().GetShip(ship).GetShipValue()} * 2;
    auto price = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(doubled, std::numeric_limits<std::uint32_t>::max()));
    if (const CTown* town = GetCurrentTown()) town->ApplyConditionToPrice(price);
    return price;
}

// What the yard pays: a boom and a recession move it, a war does not.
std::int64_t SalePrice(const CShip& ship) {
    // A value of 1003 gives 1203 in a boom and 802 in a recession, as the division drops the
    // fraction. Since buying starts from twice the value, selling a ship straight back loses money
    // in normal times.
    const std::int64_t value = ship.GetShipValue();
    const CTown* town = GetCurrentTown();
    const int condition = town != nullptr ? town->GetCondition() : kConditionNormal;
    if (condition == kConditionBoom) return value * 12 / 10;
    if (condition == kConditionRecession) return value * 8 / 10;
    return value;
}

// While this is null, the menu uses CShipyard::Remodel.
ShipyardRemodelRunner g_remodelRunner = nullptr;

// Amounts are 64-bit but the digits are made from 32, so a larger amount is shown as the limit
// instead of wrapping. Only the text is affected; the money changes by the full amount.
MessageArg Number(std::int64_t n) {
    return FullWidthNumber(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

// ---- lists ----

int CShipyard::ListDamagedShips(const CFleet& fleet, std::vector<int>& out) {
    out.clear();
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int n = fleet.GetShipRecords(ships);
    for (int i = 0; i < n; ++i) {
        const CShip& ship = *ships[static_cast<std::size_t>(i)];
        if (ship.GetDurability() < ship.GetMaxDurability()) out.push_back(ship.GetIndex());
    }
    return static_cast<int>(out.size());
}

// Special orders copy a ship the player already has, in the fleet or in this town's dock, provided
// the town sells its type. A ship of type 3 qualifies when template 103 is among those for sale.
int ListSpecialOrderShips(std::vector<int>& out) {
    out.clear();
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    std::array<int, edition::kShipTypeCount> templates{};
    const int sold = town->ListShipTypesForSale(templates, kAnySize);
    const auto* first = templates.begin();
    const auto* last = first + sold;
    std::vector<int> owned;
    ListFleetAndDockShips(owned, town->GetIndex(), true);
    for (const int ship : owned)
        if (std::find(first, last, kFirstTemplate + GetShipTable().GetShip(ship).GetTypeNumber()) !=
            last)
            out.push_back(ship);
    return static_cast<int>(out.size());
}

// Measures in days how far a ship departs from its type. With two masts re-rigged, one added
// fitting, one cabin of kind 8 and another gun, the sum is 2 + 1 + 2 + 1 = 6. A ship that matches
// its type, or has none, gives 0.
int CountCustomWork(const CShip& ship) {
    const CShipType* type = ship.GetShipType();
    if (type == nullptr) return 0;
    int days = 0;
    for (int mast = 0; mast < kMastCount; ++mast) {
        if (!ship.HasMast(mast)) continue;
        // The first mast that differs settles the two days; further masts add nothing, hence the
        // break.
        if (ship.GetRig(mast) != type->GetRig(mast)) {
            days += 2;
            break;
        }
    }
    // Only a fitting the ship has beyond its type costs a day; one that the type has and the ship
    // lacks is free.
    for (int fitting = 0; fitting <= kFittingRam; ++fitting)
        if (ship.HasFitting(fitting) && (type->GetFittings() & (1 << fitting)) == 0) ++days;
    bool roomsDiffer = false;
    bool cabinsDiffer = false;
    for (int p = 0; p < kCabinPositionCount; ++p) {
        const int kind = ship.GetCabinKind(p);
        if (kind == type->GetCabinKind(p)) continue;
        // The ship's own kind decides the group, not the type's. Each group costs its two days
        // once, however many positions differ, and a changed position of any other kind costs
        // nothing.
        roomsDiffer = roomsDiffer || (kind >= 7 && kind <= 11);
        cabinsDiffer = cabinsDiffer || (kind >= 12 && kind <= 20);
    }
    days += (roomsDiffer ? 2 : 0) + (cabinsDiffer ? 2 : 0);
    if (ship.GetGunType() != type->GetGunType()) ++days;
    return days;
}

// Lowers the cost in place and answers the carpenter, so that the caller can grant the experience
// once the repair is really done. Null means the cost is untouched. Calling it twice for one
// repair would take the discount twice.
CPerson* ApplyCarpenterDiscount(std::int64_t& cost) {
    const int person = GetFleetTable().GetPlayerFleetData().GetPersonInCabinKind(kCarpenterCabin);
    CPerson* carpenter = GetPersonTable().GetPersonRecord(person);
    if (carpenter == nullptr || carpenter->GetLevel() < kCarpenterLevel) return nullptr;
    // Level 43 gives 8 percent, so a cost of 400 drops by 32 to 368. Both divisions round down,
    // which keeps the discount on the small side.
    const int pct = carpenter->GetLevel() / 5;
    CrewTalkMessageForSpeaker(kCarpenterPost, kCarpenterLines, {});
    const MessageArg args[] = {FullWidthNumber(pct)};
    Say(kMessageCarpenterDiscount, args);
    cost -= pct * cost / 100;
    return carpenter;
}

// ---- a sale ----

void UnloadShipCargo(CShip& ship) {
    std::vector<SShipLoad> cells;
    for (int slot = 0; slot < kShipLoadCount; ++slot) {
        if (!ship.GetLoad(slot).IsEmpty()) cells.push_back(ship.GetLoad(slot));
        ship.SetLoadEntry(slot, SShipLoad{});
    }
    GetManagementScreens().RunOrganizeLoadView(cells, false);
}

// The fleet is served first and the dock gets the remainder. Without a fleet the whole amount goes
// to the dock, and whatever finds no room there is lost.
void SpreadSoldShipSupplies(const std::vector<int>& dock, int water, int food) {
    CFleet* fleet = GetHeroFleet();
    int leftWater = water;
    int leftFood = food;
    if (fleet != nullptr) {
        int heldWater = 0;
        int heldFood = 0;
        fleet->GetSupplies(heldWater, heldFood);
        std::array<CShip*, kFleetShipPlaces> ships{};
        const int n = fleet->GetShipRecords(ships);
        for (int i = 0; i < n; ++i) {
            ships[static_cast<std::size_t>(i)]->SetWater(0);
            ships[static_cast<std::size_t>(i)]->SetFood(0);
        }
        // What the fleet held is spread again with the sold ship's, so none of it is lost.
        fleet->DistributeSupplies(water + heldWater, food + heldFood, false);
        // Reading the supplies again shows what was really stowed: with 40 held, 30 from the sold
        // ship and 50 taken, 20 are left for the dock.
        int newWater = 0;
        int newFood = 0;
        fleet->GetSupplies(newWater, newFood);
        leftWater = water + heldWater - newWater;
        leftFood = food + heldFood - newFood;
    }
    for (const int number : dock) {
        if (leftWater <= 0 && leftFood <= 0) break;
        CShip& ship = GetShipTable().GetShip(number);
        // A docked ship is filled only to half of what its stores hold. One already above that
        // gives a negative room, which the clamp turns into 0, so nothing is taken from it. The
        // inner max keeps the clamp's upper bound from falling below its lower one.
        const int half = ship.CountCabins(kCabinStores) * kSupplyPerStores / 2;
        const int addWater = std::clamp(half - ship.GetWater(), 0, std::max(leftWater, 0));
        ship.SetWater(ship.GetWater() + addWater);
        leftWater -= addWater;
        const int addFood = std::clamp(half - ship.GetFood(), 0, std::max(leftFood, 0));
        ship.SetFood(ship.GetFood() + addFood);
        leftFood -= addFood;
    }
}

// Fleet ships come before docked ones in the takers, and each is filled to its maximum before the
// next. With 30 sailors and free places for 12 and 10, the last 8 are dropped.
void SpreadSoldShipSailors(const std::vector<int>& dock, int sailors) {
    std::vector<CShip*> takers;
    if (const CFleet* fleet = GetHeroFleet()) {
        std::array<CShip*, kFleetShipPlaces> ships{};
        const int n = fleet->GetShipRecords(ships);
        takers.assign(ships.begin(), ships.begin() + n);
    }
    for (const int number : dock)
        takers.push_back(&GetShipTable().GetShip(number));
    int left = sailors;
    for (CShip* ship : takers) {
        if (left <= 0) break;
        const int taken = std::clamp(ship->GetMaxSailors() - ship->GetSailors(), 0, left);
        ship->AddSailors(taken);
        left -= taken;
    }
}

// Accepts a ship in the fleet or in the dock; the search through the fleet's places simply finds
// nothing for a docked one. A number without a present ship changes nothing.
void TakeShipOffFleet(int number) {
    CShip* ship = GetShipTable().FindShip(number);
    if (ship == nullptr || !ship->IsShipPresent()) return;
    // These amounts must be read now, as the record is emptied below before they are handed out.
    const int water = ship->GetWater();
    const int food = ship->GetFood();
    const int sailors = ship->GetSailors();
    const int town = GetCurrentTownIndex();
    if (CFleet* fleet = GetHeroFleet()) {
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            if (fleet->GetShipIndex(place) != number) continue;
            // The captain is cleared before the ship leaves its place, and the fleet is compacted
            // afterwards to close the gap. All this comes before the cargo view, so the ship has
            // already left the fleet when its goods are sorted.
            ship->SetCaptain(edition::kPersonNone);
            fleet->RemoveShipToTown(place, town);
            fleet->CompactShips();
            break;
        }
    }
    if (ship->CountLoads() > 0) UnloadShipCargo(*ship);
    ship->SetWater(0);
    ship->SetFood(0);
    ship->SetSailors(0);
    ship->Release();
    // The dock is listed only after the release, so that the sold ship is not among the takers of
    // its own supplies and sailors.
    std::vector<int> dock;
    ListDockShips(dock, town);
    if (water > 0 || food > 0) SpreadSoldShipSupplies(dock, water, food);
    if (sailors > 0) SpreadSoldShipSailors(dock, sailors);
}

// ---- the visit ----

ShipyardRemodelRunner SetShipyardRemodelRunner(ShipyardRemodelRunner runner) {
    return std::exchange(g_remodelRunner, runner);
}

// The fleet repair is offered once, ahead of the menu. After that each action returns to the menu
// until the last entry is chosen or FacilityPlaying ends the loop; an answer outside the entries
// just shows the menu again.
int CShipyard::Run(CTownScene& scene) {
    scene_ = &scene;
    if (TownRefusesVisit() != 0) return 0;
    RepairFleet();
    static constexpr std::array<std::string_view, 6> kTexts{"購買", "賣出", "修理",
                                                            "改造", "船塢", "離開造船廠"};
    while (FacilityPlaying()) {
        switch (GetPresenter().RunStringMenu(kTexts)) {
            case 0:
                BuyShip();
                break;
            case 1:
                SellShip();
                break;
            case 2:
                RepairShip();
                break;
            case 3:
                // The menu entry is the same either way; the runner, when set, replaces the
                // built-in remodelling completely.
                if (g_remodelRunner != nullptr)
                    g_remodelRunner(scene);
                else
                    Remodel();
                break;
            case 4: {
                CMpDock dock;
                dock.Run(scene);
                break;
            }
            case 5:
                return 0;
            default:
                break;
        }
    }
    return 0;
}

void CShipyard::PassDays(int days) {
    if (scene_ != nullptr) scene_->PassDays(days);
}
void CShipyard::RefreshHeader() {
    if (scene_ != nullptr) scene_->RefreshTownHeader();
}
void CShipyard::DrawMoney() {
    if (scene_ != nullptr) scene_->DrawTownHeader();
}

// Offers to repair all damaged ships at one price: ships lacking 12 and 30 points cost 420
// together. With no fleet, no damage or too little money it says nothing at all.
void CShipyard::RepairFleet() {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    std::vector<int> damaged;
    ListDamagedShips(*fleet, damaged);
    std::int64_t cost = 0;
    for (const int number : damaged) {
        const CShip& ship = GetShipTable().GetShip(number);
        cost += std::int64_t{ship.GetMaxDurability() - ship.GetDurability()} * kRepairCostPerPoint;
    }
    // The hero must be able to pay the full cost, although the carpenter may lower it after the
    // agreement. The question names the full cost too.
    if (cost == 0 || HeroMoney() < cost) return;
    const MessageArg costArg[] = {Number(cost)};
    if (!Ask(kMessageAskRepairFleet, costArg)) return;
    for (const int number : damaged) {
        CShip& ship = GetShipTable().GetShip(number);
        ship.SetDurability(ship.GetMaxDurability());
    }
    CPerson* carpenter = ApplyCarpenterDiscount(cost);
    Say(kMessageRepaired);
    ChangeHeroMoney(-cost);
    RefreshHeader();
    if (carpenter != nullptr) carpenter->GainFirstExperience(kCarpenterExperience, true);
    // The day passes last, when ships, money and experience are already settled.
    PassDays(1);
}

void CShipyard::BuyShip() {
    static constexpr std::array<std::string_view, 3> kTexts{"標準船體", "特別訂造", "取消"};
    std::vector<int> special;
    // Whether the special order is shown is settled once, when this menu opens. The list is needed
    // only for that; OrderSpecialShip builds its own.
    const std::array<bool, 3> visible{true, ListSpecialOrderShips(special) > 0, true};
    while (FacilityPlaying()) {
        // The tests below take the answer as a place in kTexts, hidden entries included, so 1
        // always means the special order. Any answer but 0 and 1 goes back to the main menu.
        const int choice = RunShownMenu(kTexts, visible);
        if (choice == 0)
            BuyStandardHull();
        else if (choice == 1)
            OrderSpecialShip();
        else
            return;
    }
}

void CShipyard::BuyStandardHull() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    // One check is enough here, as a call delivers at most one hull and then returns.
    if (FindFreeShip() == edition::kShipNone) {
        Show(kMessageNoFreeRecord);
        return;
    }
    std::array<int, edition::kShipTypeCount> found{};
    const int count = town->ListShipTypesForSale(found, kAnySize);
    if (count == 0) {
        Show(kMessageNothingForSale);
        return;
    }
    const std::vector<int> templates(found.begin(), found.begin() + count);
    if (FleetIsFull()) Say(kMessageFleetFull);
    while (FacilityPlaying()) {
        const int chosen = ChooseShipFrom(templates, town->GetIndex(), 2);
        if (chosen == edition::kShipNone) return;
        const std::int64_t price = PurchasePrice(chosen);
        // Too little money or a refusal leads back to the list; only closing the list or going
        // through with a purchase ends the method.
        if (HeroMoney() < price) {
            Show(kMessageHullTooDear);
            continue;
        }
        if (!GetPresenter().AskYesNoId(kMessageAskBuyHull, {})) continue;
        // Paid for only once the hull lies in the fleet or the dock.
        if (DeliverNewShip(FindFreeShip(), chosen) != 0) ChangeHeroMoney(-price);
        // DeliverNewShip draws the header before the price is taken, so it has to be drawn again
        // here.
        DrawMoney();
        return;
    }
}

void CShipyard::OrderSpecialShip() {
    Say(kMessageSpecialOrder);
    while (FacilityPlaying()) {
        // Checked in every round, unlike for a standard hull, because the loop goes on after an
        // order and each order uses up a record.
        if (FindFreeShip() == edition::kShipNone) {
            Show(kMessageNoFreeRecord);
            return;
        }
        std::vector<int> ships;
        ListSpecialOrderShips(ships);
        const int chosen = ChooseShipFrom(ships, GetCurrentTownIndex(), 2);
        if (chosen == edition::kShipNone) return;
        // The price comes from the copied ship, not from its type's template.
        const std::int64_t price = PurchasePrice(chosen);
        const MessageArg priceArg[] = {Number(price)};
        if (HeroMoney() < price) {
            Say(kMessageOrderTooDear, priceArg);
            continue;
        }
        const CShip& source = GetShipTable().GetShip(chosen);
        const int days = CountCustomWork(source);
        const std::string name = source.GetShipName();
        const MessageArg args[] = {name, Number(days)};
        // Work that takes no time gets a question without the days, so only the name is passed to
        // it.
        const bool yes = days > 0 ? Ask(kMessageAskOrderDays, args)
                                  : Ask(kMessageAskOrderAtOnce, MessageArgs(args).first(1));
        if (!yes) continue;
        if (DeliverNewShip(FindFreeShip(), chosen) == 0) continue;
        ChangeHeroMoney(-price);
        DrawMoney();
        // Time passes only after a paid delivery, and not at all for a ship that matches its type.
        PassDays(days);
    }
}

// Answers 1 once the ship exists and 0 if the record is not free or the build failed; the callers
// take payment only on 1. Past the build there is no way to call the purchase off, since the
// naming loop decides only the name.
int CShipyard::DeliverNewShip(int newShip, int sourceShip) {
    if (!IsFreeRecord(newShip)) return 0;
    CShip& ship = GetShipTable().GetShip(newShip);
    if (ship.BuildFromShip(sourceShip, GetCurrentTownIndex()) == 0 || !ship.IsShipPresent())
        return 0;
    // The type's name is the starting name, so a ship left unnamed when the loop ends still has
    // one.
    if (const CShipType* type = ship.GetShipType()) ship.SetName(type->GetName());
    while (FacilityPlaying()) {
        std::string name = ship.GetShipName();
        // The pad's answer is not used: after a cancel the name is unchanged and the player is
        // asked to confirm that one.
        EditShipName(name);
        if (name.empty()) {
            Show(kMessageEmptyName);
            continue;
        }
        const MessageArg args[] = {name};
        if (!GetPresenter().AskYesNoId(kMessageAskName, args)) continue;
        ship.SetName(name);
        break;
    }
    CFleet* fleet = GetHeroFleet();
    // A missing fleet is handled like a full one. The null test must come first, as the other
    // branch uses the pointer.
    if (fleet == nullptr || FleetIsFull())
        Say(kMessageStaysInDock);
    else
        fleet->AddShip(newShip);
    DrawMoney();
    return 1;
}

int CShipyard::EditShipName(std::string& name) {
    // The buffer starts as zeros and has one char more than is copied, so the text is terminated
    // even at full length. The caller's string changes only when the pad is confirmed.
    std::array<char, kShipNameLength + 1> text{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), kShipNameLength), text.begin());
    const int confirmed = RunTextPad(text.data(), kShipNameLength, kNamePadLayer);
    if (confirmed != 0) name = text.data();
    return confirmed;
}

void CShipyard::SellShip() {
    while (FacilityPlaying()) {
        std::vector<int> ships;
        // Built again in every round, because each sale removes a ship.
        if (ListFleetAndDockShips(ships, GetCurrentTownIndex(), false) == 0) {
            Show(kMessageNothingToSell);
            return;
        }
        Say(kMessageChooseSale);
        const int chosen = ChooseShipFrom(ships, GetCurrentTownIndex(), 1);
        if (chosen == edition::kShipNone) return;
        // The price is taken while the ship is whole; TakeShipOffFleet releases the record.
        const std::int64_t value = SalePrice(GetShipTable().GetShip(chosen));
        if (!Ask(kMessageAskSell)) continue;
        ChangeHeroMoney(value);
        TakeShipOffFleet(chosen);
        DrawMoney();
    }
}

void CShipyard::RepairShip() {
    const CFleet* fleet = GetHeroFleet();
    std::vector<int> damaged;
    if (fleet == nullptr || ListDamagedShips(*fleet, damaged) == 0) {
        Say(kMessageNothingDamaged);
        return;
    }
    const int chosen = ChooseShipFrom(damaged, edition::kTownNone, 0);
    if (chosen == edition::kShipNone) return;
    CShip& ship = GetShipTable().GetShip(chosen);
    std::int64_t cost =
        std::int64_t{ship.GetMaxDurability() - ship.GetDurability()} * kRepairCostPerPoint;
    // Here the discount comes before the money test and the question, unlike in RepairFleet. A
    // repair of 400 with 5 percent off needs only 380, and the carpenter speaks up even if the
    // player then declines.
    CPerson* carpenter = ApplyCarpenterDiscount(cost);
    const MessageArg costArg[] = {Number(cost)};
    if (HeroMoney() < cost) {
        Say(kMessageRepairTooDear, costArg);
        return;
    }
    if (!Ask(kMessageAskRepair, costArg)) return;
    ship.SetDurability(ship.GetMaxDurability());
    if (carpenter != nullptr) carpenter->GainFirstExperience(kCarpenterExperience, true);
    Say(kMessageRepaired);
    ChangeHeroMoney(-cost);
    PassDays(1);
}

void CShipyard::Remodel() {
    std::vector<int> ships;
    // One list serves the whole loop, as remodelling neither adds nor removes a ship.
    ListFleetAndDockShips(ships, GetCurrentTownIndex(), true);
    while (FacilityPlaying()) {
        Say(kMessageChooseRemodel);
        const int chosen = ChooseShipFrom(ships, edition::kTownNone, 0);
        if (chosen == edition::kShipNone) return;
        if (GetShipTable().GetShip(chosen).GetFigureheadItem() == kUntouchableFigurehead) {
            Say(kMessageNoRemodel);
            continue;
        }
        GetManagementScreens().RunDeckRemodelView(chosen);
        RefreshHeader();
    }
}

// Each call makes a new object, so no scene is carried over from an earlier visit. The number is
// ignored because there is only one kind of shipyard.
std::unique_ptr<CTownFacility> MakeShipyardFacility(int /*facility*/) {
    return std::make_unique<CShipyard>();
}

}  // namespace nv7
