/*
 * Runs a harbour visit as two phases: a supply offer that may repeat, then a command menu that
 * loops until the fleet departs, the player leaves or play stops. CPort::Run drives both and hands
 * its result back to the town scene. The offer compares the fleet's load with targets cut from its
 * capacity by the player's water share, charges the hero and rewrites the ships' loads through
 * StowSupplies. Departure is checked separately by PrepareDeparture, whose answer 2 drops back to
 * the menu. Three replaceable runners, held in file-wide pointers, can take over the arrival,
 * supply and cargo steps.
 */
#include "town/harbour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "town/dock.h"
#include "town/facility_dialogue.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kSupplyShareLayer = 401;
// A hull at or near this percentage of its greatest durability draws the first mate's warning; it
// never stops the departure.
constexpr int kWornPercent = 70;
constexpr int kFatigueWarning = 30;
constexpr int kStrongWarningDays = 5;
constexpr int kWarningDays = 15;
// The base edition gives the second warning from 7 days on.
constexpr int kFirstMildWarningDay = edition::kIsBase ? 7 : 6;

enum : int {
    kMessageNoSailors = edition::kIsBase ? 787 : 29,
    kMessageTooFewSailors = edition::kIsBase ? 788 : 30,
    kMessageDays = edition::kIsBase ? 141 : 92,
    kMessageSupplyCost = 54,
    kMessageFoodGivenUp = 951,
    kMessageWaterGivenUp = 957,
    kMessageFreeSupplies = 958,
    kMessageFatigue = edition::kIsBase ? 819 : 959,
    kMessageNoCargo = 960,
    kMessagePartialSupplies = 961,
    kMessageChangeShare = 962,
};

constexpr std::array<int, 9> kWornLines{31, 32, 33, -1, 34, 35, 36, 37, 38};
constexpr std::array<int, 9> kFewDaysLines{39, -1, 40, -1, 41, 42, 43, 44, 45};
constexpr std::array<int, 9> kSomeDaysLines{46, -1, 47, 48, 49, 50, 51, 52, 53};

// Commands behind the harbour menu's entries, in the order each edition shows them.
enum class HarbourCommand { SetSail, Supplies, Dock, Cargo, Leave };
// The menu's answer indexes this table, so its order and length must match the texts in
// ChooseHarbourCommand. Entry 1 is Supplies in the base edition and Dock in the other, which is
// why Run switches on the command and not on the number.
constexpr std::array<HarbourCommand, edition::kIsBase ? 5 : 4> kHarbourCommands = [] {
    if constexpr (edition::kIsBase)
        return std::array{HarbourCommand::SetSail, HarbourCommand::Supplies, HarbourCommand::Dock,
                          HarbourCommand::Cargo, HarbourCommand::Leave};
    else
        return std::array{HarbourCommand::SetSail, HarbourCommand::Dock, HarbourCommand::Cargo,
                          HarbourCommand::Leave};
}();

void Say(int id, MessageArgs args = {}) {
    KeeperSays(kFacilityHarbour, id, args);
}
bool Ask(int id, MessageArgs args = {}) {
    return KeeperAsks(kFacilityHarbour, id, args);
}

// The clamp keeps both parts of the split, share and 100 - share, from going negative, so the two
// targets never add up to more than the capacity.
int WaterShare() {
    return std::clamp(GetPersonTable().GetPlayerPerson().GetWaterShare(), 0, 100);
}

// Null means that no runner is set; Run tests each pointer before it calls through it.
HarbourStepRunner g_arrivalRunner = nullptr;
HarbourStepRunner g_supplyRunner = nullptr;
HarbourStepRunner g_cargoRunner = nullptr;

void ShowCargoScreen() {
    const CFleet* fleet = GetHeroFleet();
    std::array<SShipLoad, kFleetShipPlaces * kShipLoadCount> cargo{};
    if (fleet != nullptr && fleet->GetCargo(cargo) > 0)
        GetManagementScreens().RunOrganizeLoadView({}, true);
    else
        Say(kMessageNoCargo);
}

}  // namespace

// Water costs money only in cultures 9 to 12: 1 a unit in a city, 2 elsewhere. The 0 answered
// otherwise is what OfferSupplies takes as free water.
int PortWaterPrice() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    const int culture = town->GetCultureIndex();
    if (culture < 9 || culture > 12) return 0;
    return town->IsCity() ? 1 : 2;
}

int PortFoodPrice() {
    const CTown* town = GetCurrentTown();
    return town != nullptr && town->GetCondition() == kConditionFamine ? 5 : 2;
}

// The totals replace what the ships hold; they are not added to it. Each ship gets an even amount
// per stores room, and the remainders go to the first ships with space. With 100 water and 50 food
// over ships of 2 and 1 rooms, a room gets 33 and 16; given space, the first ship takes the odd 1
// and 2 for 67 and 34, and the second gets 33 and 16.
void StowSupplies(int water, int food) {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    const int rooms = fleet->CountCabins(kCabinStores);
    if (rooms <= 0) return;
    const int waterPerRoom = water / rooms;
    const int foodPerRoom = food / rooms;
    int waterLeft = water % rooms;
    int foodLeft = food % rooms;
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = fleet->GetShipRecords(ships);
    for (int i = 0; i < count; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        const int r = ship.CountCabins(kCabinStores);
        int shipWater = r * waterPerRoom;
        int shipFood = r * foodPerRoom;
        if (waterLeft > 0 || foodLeft > 0) {
            // Water is placed first and uses up free space before food is tried. The max with 0
            // matters because std::clamp needs an upper bound no lower than its lower one.
            int free = r * kSupplyPerStores - shipWater - shipFood;
            const int addWater = std::clamp(waterLeft, 0, std::max(free, 0));
            shipWater += addWater;
            waterLeft -= addWater;
            free -= addWater;
            const int addFood = std::clamp(foodLeft, 0, std::max(free, 0));
            shipFood += addFood;
            foodLeft -= addFood;
        }
        ship.SetWater(shipWater);
        ship.SetFood(shipFood);
    }
}

HarbourStepRunner SetHarbourArrivalRunner(HarbourStepRunner runner) {
    return std::exchange(g_arrivalRunner, runner);
}

HarbourStepRunner SetHarbourSupplyRunner(HarbourStepRunner runner) {
    return std::exchange(g_supplyRunner, runner);
}

HarbourStepRunner SetHarbourCargoRunner(HarbourStepRunner runner) {
    return std::exchange(g_cargoRunner, runner);
}

int CPort::Run(CTownScene& scene) {
    // Stored before the offer runs, since OfferSupplies redraws the header through it after a
    // purchase.
    scene_ = &scene;
    if (g_arrivalRunner != nullptr) {
        g_arrivalRunner(scene);
    } else {
        // An answer of 0 means the share screen ran, so the targets are worked out again from the
        // new share. Any other answer moves on to the menu.
        while (FacilityPlaying() && OfferSupplies() == 0) {
        }
    }
    scene.RefreshTownHeader();
    while (FacilityPlaying()) {
        const int choice = ChooseHarbourCommand();
        // A menu closed without a choice answers below 0 and is simply shown again; leaving takes
        // the menu's own entry.
        if (choice < 0 || choice >= static_cast<int>(kHarbourCommands.size())) continue;
        switch (kHarbourCommands[static_cast<std::size_t>(choice)]) {
            case HarbourCommand::SetSail: {
                const int result = PrepareDeparture();
                if (result == 0 || result == 1) {
                    scene.RefreshTownHeader();
                    return result;
                }
                break;
            }
            case HarbourCommand::Supplies:
                if (g_supplyRunner != nullptr) g_supplyRunner(scene);
                scene.RefreshTownHeader();
                break;
            case HarbourCommand::Dock: {
                CMpDock dock;
                dock.Run(scene);
                break;
            }
            case HarbourCommand::Cargo:
                if (g_cargoRunner != nullptr)
                    g_cargoRunner(scene);
                else
                    ShowCargoScreen();
                break;
            case HarbourCommand::Leave:
                scene.RefreshTownHeader();
                return 2;
        }
    }
    scene.RefreshTownHeader();
    return 2;
}

// Both targets come from the capacity: with 200 and a water share of 60 they are 120 and 80.
// Holding 100 water and 50 food at prices 1 and 2 then costs 20 + 60 = 80. The sums use 64 bits so
// that the products cannot overflow.
int CPort::OfferSupplies() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return 1;
    const std::int64_t cap = fleet->GetSupplyCapacity();
    int heldWater = 0;
    int heldFood = 0;
    fleet->GetSupplies(heldWater, heldFood);
    const std::int64_t water = heldWater;
    const std::int64_t food = heldFood;
    const std::int64_t share = WaterShare();
    const std::int64_t waterTarget = cap * share / 100;
    const std::int64_t foodTarget = cap * (100 - share) / 100;
    // A fleet with no capacity has targets of 0 and leaves here, before any price or division.
    if (water >= waterTarget && food >= foodTarget) return 1;

    const std::int64_t waterPrice = PortWaterPrice();
    const std::int64_t foodPrice = PortFoodPrice();
    const bool waterFree = waterPrice == 0;
    std::int64_t cost = 0;
    if (water < waterTarget) cost += (waterTarget - water) * waterPrice;
    if (food < foodTarget) cost += (foodTarget - food) * foodPrice;
    const std::int64_t money = HeroMoney();

    if (money >= cost) {
        const MessageArg costArg[] = {FullWidthNumber(static_cast<std::int32_t>(cost))};
        const bool yes = cost == 0 ? Ask(kMessageFreeSupplies) : Ask(kMessageSupplyCost, costArg);
        // Refusing the price leads to the share question, and its answer decides whether Run makes
        // the offer again.
        if (!yes) return AskSupplyShare();
        // An excess above a target is given up only when the player agrees.
        if (food > foodTarget) {
            // Both questions come before any change, so a refusal here costs nothing and keeps the
            // load as it was.
            if (!Ask(kMessageFoodGivenUp)) return 1;
        } else if (water > waterTarget) {
            if (!Ask(kMessageWaterGivenUp)) return 1;
        }
        StowSupplies(static_cast<int>(waterTarget), static_cast<int>(foodTarget));
        ChangeHeroMoney(-cost);
        if (scene_ != nullptr) scene_->DrawTownHeader();
        return 1;
    }

    // What the money buys: the same share of each target.
    const std::int64_t pct = money * 100 / cost;
    // A purse of 40 against a cost of 80 gives 50 percent; with capacity 200 and share 60 the
    // parts are 60 water and 40 food. These are totals to hold, not amounts to add, so a fleet
    // already at 100 and 50 gets no offer.
    const std::int64_t partWater = pct * share * cap / 10000;
    const std::int64_t partFood = pct * (100 - share) * cap / 10000;
    // Where water is free the offer still stands while the hold has space, even if the money would
    // improve neither amount.
    if ((water >= partWater || food >= partFood) && (!waterFree || water + food >= cap)) return 1;
    if (!Ask(kMessagePartialSupplies)) return AskSupplyShare();
    std::int64_t newWater = water;
    std::int64_t newFood = food;
    if (water < waterTarget) {
        if (waterFree) {
            newWater = waterTarget;
        } else if (water < pct * waterTarget / 100) {
            newWater = partWater;
            // Only the difference up to the part is paid for, and water and food are charged
            // separately, as one may need no purchase.
            ChangeHeroMoney(-(partWater - water) * waterPrice);
        }
    }
    if (food < foodTarget && food < pct * foodTarget / 100) {
        newFood = partFood;
        ChangeHeroMoney(-(partFood - food) * foodPrice);
    }
    // A supply already at its target is kept whole only as far as the newly bought one leaves
    // space; the excess is given up to stay within capacity.
    if (water >= waterTarget && water + newFood > cap) newWater = cap - newFood;
    if (food >= foodTarget && food + newWater > cap) newFood = cap - newWater;
    // Free water fills whatever the food leaves, overriding the amounts worked out above, so this
    // must come after newFood is final.
    if (waterFree) newWater = cap - newFood;
    StowSupplies(static_cast<int>(std::max<std::int64_t>(newWater, 0)),
                 static_cast<int>(std::max<std::int64_t>(newFood, 0)));
    return 1;
}

int CPort::AskSupplyShare() {
    if (!Ask(kMessageChangeShare)) return 1;
    GetManagementScreens().RunSupplyRateView(kSupplyShareLayer);
    return 0;
}

int ChooseHarbourCommand() {
    static constexpr std::array<std::string_view, kHarbourCommands.size()> kTexts = [] {
        if constexpr (edition::kIsBase)
            return std::array<std::string_view, 5>{"出港", "補給", "船塢", "分配貨物", "離開碼頭"};
        else
            return std::array<std::string_view, 4>{"出港", "船塢", "分配貨物", "離開碼頭"};
    }();
    return GetPresenter().RunStringMenu(kTexts);
}

int ChooseDepartureMode() {
    static constexpr std::array<std::string_view, 3> kTexts{"出海", "自動移動", "取消"};
    return GetPresenter().RunStringMenu(kTexts);
}

// A ship without sailors ends the check at once with 2. Too few sailors, worn hulls, fatigue and
// short supplies only bring warnings, spoken after the whole fleet has been looked at, and the
// player may still sail.
int PrepareDeparture() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return 2;
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = fleet->GetShipRecords(ships);
    bool tooFew = false;
    bool worn = false;
    std::int64_t water = 0;
    std::int64_t food = 0;
    std::int64_t sailors = 0;
    for (int i = 0; i < count; ++i) {
        const CShip& ship = *ships[static_cast<std::size_t>(i)];
        const int crew = ship.GetSailors();
        if (crew == 0) {
            Say(kMessageNoSailors);
            return 2;
        }
        tooFew = tooFew || ship.GetRequiredSailors() > crew;
        // The limit is truncated: 70 percent of 55 is 38, so a hull at 38 is worn in one edition
        // and sound in the base one.
        const std::int64_t limit = std::int64_t{ship.GetMaxDurability()} * kWornPercent / 100;
        // The base edition counts a hull exactly at the limit as sound.
        worn = worn ||
               (edition::kIsBase ? ship.GetDurability() < limit : ship.GetDurability() <= limit);
        water += ship.GetWater();
        food += ship.GetFood();
        sailors += crew;
    }
    if (tooFew) Say(kMessageTooFewSailors);
    if (worn) CrewTalkMessageForSpeaker(kPostFirstMate, kWornLines, {});
    if (fleet->GetFatigue() >= kFatigueWarning) Say(kMessageFatigue);
    if (sailors > 0) {
        // The scarcer supply sets the estimate, with ten sailors using one unit a day: 60 water,
        // 40 food and 50 sailors give 400 / 50 = 8 days, which brings the milder warning.
        const std::int64_t days = std::min(water, food) * 10 / sailors;
        const MessageArg daysArg[] = {FullWidthNumber(static_cast<std::int32_t>(days))};
        GetPresenter().ShowMessageId(kMessageDays, daysArg);
        if (days <= kStrongWarningDays)
            CrewTalkMessageForSpeaker(kPostFirstMate, kFewDaysLines, {});
        else if (days >= kFirstMildWarningDay && days <= kWarningDays)
            CrewTalkMessageForSpeaker(kPostFirstMate, kSomeDaysLines, {});
    }
    // A closed menu is shown again; cancelling or the end of play answers 2, which keeps the fleet
    // in town.
    while (FacilityPlaying()) {
        switch (ChooseDepartureMode()) {
            case 0:
                return 0;
            case 1:
                return 1;
            case 2:
                return 2;
            default:
                break;
        }
    }
    return 2;
}

std::unique_ptr<CTownFacility> MakeHarbourFacility(int /*facility*/) {
    return std::make_unique<CPort>();
}

}  // namespace nv7
