/*
 * Runs a stay at the shipyard: the facility object hands the town scene to the one shared
 * shipyard, which offers to repair the whole fleet once and then shows its menu until the player
 * leaves or play stops. Buying, selling and repairing each gather ships or types, let the player
 * choose, and get his consent to the price before any money moves. The scene pointer is held for
 * the stay, so that the header and the passing days reach the town. Prices and supply cuts come
 * from the shipyard rules, and ships are changed directly in their saved records.
 */
#include "base_edition/refit/shipyard_visit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "base_edition/refit/refit_lists.h"
#include "base_edition/refit/remodel_menu.h"
#include "base_edition/refit/remodel_rules.h"
#include "base_edition/refit/shipyard_rules.h"
#include "base_edition/screens/person_list.h"
#include "base_edition/screens/ship_list_box.h"
#include "base_edition/town/harbour_screens.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "town/dock.h"
#include "town/facility_dialogue.h"
#include "town/fleet_dock_lists.h"
#include "town/shipyard.h"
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

namespace nv7::base {
namespace {

constexpr int kFacility = 2;
constexpr int kCarpenterExperience = 50;
constexpr int kCaptainMinimum = 80;
// Compared with a strict greater-than, so four ships still leave room and the fifth makes the
// fleet full.
constexpr int kFullFleet = 4;
constexpr int kStoresKind = 9;

enum : int {
    kMessageNoFreeRecord = 126,
    kMessageNothingBuildable = 127,
    kMessageTooDear = 128,
    kMessageAskBuy = 129,
    kMessageEmptyName = 130,
    kMessageAskName = 131,
    kMessageChooseCaptain = 132,
    kMessageNoCaptainChosen = 133,
    kMessageNothingToSell = 134,
    kMessageAskCutSupplies = 139,
    kMessageAskCaptain = 140,
    kMessageFleetFull = 762,
    kMessageShipFacts = 765,
    kMessageStaysInDock = 766,
    kMessageChooseSale = 771,
    kMessageAskSell = 772,
    kMessageNothingDamaged = 773,
    kMessageDiscount = 781,
    kMessageRepairTooDear = 782,
    kMessageAskRepair = 783,
    kMessageRepaired = 784,
    kMessageAskRepairFleet = 786,
};

// The first mate's word on a new ship, and the carpenter's on a repair, by personality.
const std::array<int, 9> kNewShipLines = PersonalityLines(767, 4);
// Personalities 0-5 get messages 775 to 780 and slots 6-8 hold -1.
const std::array<int, 9> kCarpenterLines = PersonalityLines(775, 6);

// The order must match the cases in Run; the last entry is the one that leaves.
constexpr std::array<std::string_view, 6> kMenuTexts{"購買", "賣出", "修理",
                                                     "改造", "船塢", "離開造船廠"};
// ChooseNewCaptain tests for entry 0, so the order of these two decides whether the ship joins the
// fleet.
constexpr std::array<std::string_view, 2> kNoCaptainTexts{"交給屬下", "存放在船塢"};

// Say and Ask speak through the keeper of this facility, while Show and AskBox put up the
// presenter's plain messages and questions.
void Say(int id, MessageArgs args = {}) {
    KeeperSays(kFacility, id, args);
}
bool Ask(int id, MessageArgs args = {}) {
    return KeeperAsks(kFacility, id, args);
}
void Show(int id, MessageArgs args = {}) {
    GetPresenter().ShowMessageId(id, args);
}
bool AskBox(int id, MessageArgs args = {}) {
    return GetPresenter().AskYesNoId(id, args);
}

// A sum in full-width digits, clamped to what a 32-bit number shows.
MessageArg Digits(std::int64_t n) {
    return FullWidthNumber(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max())));
}

// Gives null both for a number outside the saved records and for a record that holds no ship, so
// callers can pass fleet places and list entries unchecked and simply skip the nulls.
CShip* SavedShip(int number) {
    if (number < 0 || number >= kSavedShipCount) return nullptr;
    CShip& ship = GetShipTable().GetShip(number);
    return ship.IsShipPresent() ? &ship : nullptr;
}

// The fleet's ships in place order.
std::vector<CShip*> FleetShips(const CFleet& fleet) {
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int n = fleet.GetShipRecords(ships);
    return {ships.begin(), ships.begin() + n};
}

// The carpenter's number when he sits in his room and is skilled enough; none otherwise.
int CarpenterNumber() {
    const CPerson* carpenter = SkilledCarpenter();
    return carpenter != nullptr ? GetPersonTable().GetRecordNumber(*carpenter)
                                : edition::kPersonNone;
}

// The person leaves whatever ship of the saved records he captains and his post on the
// flagship, so that he captains the new ship only.
void FreeCaptain(int person) {
    // All saved records are searched, not just the fleet, because he may captain a docked ship.
    // This has to run before the new ship gets its captain: that ship is already in a saved
    // record, and a later call would strip him from it again.
    for (int n = 0; n < kSavedShipCount; ++n) {
        CShip& ship = GetShipTable().GetShip(n);
        if (ship.IsShipPresent() && ship.GetStoredCaptain() == person)
            ship.SetCaptain(edition::kPersonNone);
    }
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int slot = data.FindPersonSlot(person);
    // A slot outside the post range is left alone, so only a real post is cleared.
    if (slot >= 0 && slot < kPostSlotCount) data.ClearPost(slot);
}

// A thin adapter: each facility object runs the same shared shipyard and reports 0 however the
// visit ended.
class CShipyardFacility final : public CTownFacility {
public:
    int Run(CTownScene& scene) override {
        TheShipyard().Run(scene);
        return 0;
    }
};

}  // namespace

// ---- the screens ----

int CShipyard::ChooseCaptainRow(std::span<int> persons) {
    return ChoosePersonRow(persons, kShipyardLayer);
}

int CShipyard::EditShipName(std::string& name) {
    // One character longer than the longest name and zero-filled, so a name cut to the full length
    // still ends in a terminator.
    std::array<char, kShipNameLength + 1> text{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), kShipNameLength), text.begin());
    const int confirmed = RunTextPad(text.data(), kShipNameLength, kShipyardLayer);
    // The caller's name changes only on confirmation; a cancelled edit leaves it as it was.
    if (confirmed != 0) name = text.data();
    return confirmed;
}

int CShipyard::ChooseShipsToRepair(std::span<const int> ships, std::span<int, 5> marks) {
    // Declared before the window, which is given this array to mark, so that it outlives the
    // window.
    std::array<int, 5> rowMarks{};
    CFleetShipRepairView view;
    int decided = 0;
    // When the window cannot be created, decided stays 0 and the caller sees the same result as a
    // cancel.
    if (view.Create(ships, rowMarks, kShipyardLayer) != 0)
        decided = view.Run() == CFleetShipRepairView::kDecideId ? 1 : 0;
    // The window marks rows; the rows stand for their entries.
    std::fill(marks.begin(), marks.end(), 0);
    // If row 0 shows entry 2, a mark on row 0 becomes marks[2]. The marks are translated even
    // after a cancel, so callers must look at the return value first.
    for (int row = 0; row < 5; ++row) {
        const int entry = view.GetRowEntry(row);
        if (rowMarks[static_cast<std::size_t>(row)] != 0 && entry >= 0 && entry < 5)
            marks[static_cast<std::size_t>(entry)] = 1;
    }
    view.Release();
    return decided;
}

void CShipyard::DistributeCargo() {
    // The namespace is spelled out because the plain name would find this method and call itself
    // without end.
    base::DistributeCargo();
}

void CShipyard::RunRemodel(CTownScene& scene) {
    CRemodel::Run(scene);
}

void CShipyard::RunDock(CTownScene& scene) {
    CMpDock dock;
    dock.Run(scene);
}

// ---- the visit ----

void CShipyard::Run(CTownScene& scene) {
    // The scene lives for the stay only: the object forgets it on every way out.
    struct SForgetScene {
        CTownScene*& held;
        ~SForgetScene() { held = nullptr; }
    };
    scene_ = &scene;
    const SForgetScene forget{scene_};
    // A refused visit ends before the repair offer and the menu.
    if (TownRefusesVisit() != 0) return;
    RepairFleet();
    // Checked again after each errand, since play may have stopped during it; the menu is then not
    // shown again.
    while (FacilityPlaying()) {
        switch (ShipyardMenu()) {
            case 0:
                BuyShip();
                break;
            case 1:
                SellShips();
                break;
            case 2:
                RepairShips();
                break;
            case 3:
                RunRemodel(scene);
                break;
            case 4:
                RunDock(scene);
                break;
            default:
                return;
        }
    }
}

int CShipyard::ShipyardMenu() {
    constexpr std::array<bool, 6> kShown{true, true, true, true, true, true};
    const int chosen = RunShownMenu(kMenuTexts, kShown);
    // A negative or unexpected choice becomes kLeave, which Run handles in its default case.
    return chosen >= 0 && chosen < kLeave ? chosen : kLeave;
}

void CShipyard::PassDays(int days) {
    // Outside a visit no scene is held and the call does nothing; RefreshHeader follows the same
    // rule.
    if (scene_ != nullptr) scene_->PassDays(days);
}

void CShipyard::RefreshHeader() {
    if (scene_ != nullptr) scene_->RefreshTownHeader();
}

// The offer made on arrival covers all damaged ships at the full price, without the carpenter's
// discount that RepairShips works out. Nothing is said when no repair is due or the hero cannot
// pay for all of it.
void CShipyard::RepairFleet() {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    std::vector<int> damaged;
    // The qualified name is needed because a plain CShipyard here means the class of this
    // namespace.
    nv7::CShipyard::ListDamagedShips(*fleet, damaged);
    const std::int64_t cost = RepairCost(damaged);
    if (cost == 0 || HeroMoney() < cost) return;
    const MessageArg costArg[] = {Digits(cost)};
    if (!Ask(kMessageAskRepairFleet, costArg)) return;
    for (const int number : damaged)
        if (CShip* ship = SavedShip(number)) ship->SetDurability(ship->GetMaxDurability());
    Say(kMessageRepaired);
    ChangeHeroMoney(-cost);
    RefreshHeader();
    // The carpenter gains experience here too, although he did not lower the price.
    if (CPerson* carpenter = SkilledCarpenter())
        carpenter->GainFirstExperience(kCarpenterExperience, true);
    PassDays(1);
}

// ---- buying ----

void CShipyard::BuyShip() {
    // The record is looked up first but stays free until BuildFromType fills it, so every way out
    // before that leaves nothing to undo.
    const int record = GetShipTable().FindFreeShip();
    if (record < kFirstFreeShip || record >= kSavedShipCount) {
        Show(kMessageNoFreeRecord);
        return;
    }
    const int town = GetCurrentTownIndex();
    std::vector<int> types;
    if (ListBuildableShipTypes(types, town) == 0) {
        Show(kMessageNothingBuildable);
        return;
    }
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    std::array<int, kFleetShipPlaces> places{};
    // A full fleet does not prevent the purchase; it only means that the ship stays in dock and no
    // captain is asked for.
    const bool fleetFull = fleet->ListShipIndices(places, false) > kFullFleet;
    if (fleetFull) Say(kMessageFleetFull);
    std::vector<int> candidates;
    ListAvailableCommanders(candidates, false, kCaptainMinimum);

    int type = edition::kShipTypeNone;
    std::int64_t price = 0;
    // Each round offers the whole list again after a price out of reach or a refusal. Only an
    // agreed purchase breaks out; choosing no type ends the visit to the list.
    while (FacilityPlaying()) {
        type = ChooseShipTypeFromKeeper(types, FacilityKeeper(kFacility));
        if (type == edition::kShipTypeNone) return;
        price = NewShipPrice(type, GetCurrentTown());
        const CShipType& shipType = GetShipTypeTable().GetShipType(type);
        const MessageArg facts[] = {Digits(CountMastPositions(type)),
                                    Digits(shipType.GetBaseDurability())};
        Say(kMessageShipFacts, facts);
        if (HeroMoney() < price) {
            Show(kMessageTooDear);
            continue;
        }
        if (AskBox(kMessageAskBuy)) break;
    }
    // The loop also ends when play stops, and type may then still hold the last ship looked at, so
    // play is tested again before anything is bought.
    if (!FacilityPlaying() || type == edition::kShipTypeNone) return;

    CShip& ship = GetShipTable().GetShip(record);
    // The ship is built before the money is taken, so a failed build costs nothing.
    if (ship.BuildFromType(type, town) == 0 || !ship.IsShipPresent()) return;
    ChangeHeroMoney(-price);
    RefreshHeader();

    // The ship is already paid for, so the naming has no way to back out: a cancelled edit, an
    // empty name or a refusal asks again, starting from the ship's present name.
    while (FacilityPlaying()) {
        std::string name = ship.GetShipName();
        if (EditShipName(name) == 0 || name.empty()) {
            Show(kMessageEmptyName);
            continue;
        }
        const MessageArg nameArg[] = {name};
        if (!AskBox(kMessageAskName, nameArg)) continue;
        ship.SetName(name);
        break;
    }
    if (fleetFull) {
        Say(kMessageStaysInDock);
        return;
    }
    int captain = edition::kPersonNone;
    // With no candidates the question is skipped and the ship joins without a captain. A false
    // answer leaves it docked, already paid for and named.
    if (!candidates.empty() && !ChooseNewCaptain(candidates, captain)) return;
    if (!FacilityPlaying()) return;
    if (captain != edition::kPersonNone) {
        // His old ship and post are given up first, so that the captaincy set on the next line is
        // his only one.
        FreeCaptain(captain);
        ship.SetCaptain(captain);
    }
    // When the fleet does not take the ship, the first mate's comment is skipped.
    if (fleet->AddShip(record, kNoShipPlace) == 0) return;
    if (PostHolder(kPostFirstMateSpeaker) != nullptr)
        CrewSays(kPostFirstMateSpeaker, kNewShipLines);
}

// There are three outcomes: true with a person, true with captain left at none (the ship joins
// without one), and false, which keeps the ship out of the fleet.
bool CShipyard::ChooseNewCaptain(std::span<int> candidates, int& captain) {
    captain = edition::kPersonNone;
    while (FacilityPlaying()) {
        Show(kMessageChooseCaptain);
        const int row = ChooseCaptainRow(candidates);
        if (row < 0 || row >= static_cast<int>(candidates.size())) {
            Show(kMessageNoCaptainChosen);
            constexpr std::array<bool, 2> kShown{true, true};
            // "交給屬下" joins the fleet without a captain; "存放在船塢", the menu's cancel
            // entry, leaves it docked.
            return RunShownMenu(kNoCaptainTexts, kShown) == 0;
        }
        const int person = candidates[static_cast<std::size_t>(row)];
        if (person < 0 || person >= edition::kPersonNone) continue;
        // The player is not allowed here and is turned down silently, while a fixed companion says
        // his line; either way the list opens again.
        if (CanReassignPerson(person, false, false) == 0) continue;
        const CPerson* record = GetPersonTable().GetPersonRecord(person);
        if (record == nullptr) continue;
        const MessageArg nameArg[] = {record->GetName()};
        if (!AskBox(kMessageAskCaptain, nameArg)) continue;
        captain = person;
        return true;
    }
    return false;
}

// ---- selling ----

void CShipyard::SellShips() {
    const int town = GetCurrentTownIndex();
    std::vector<int> list;
    // A single ship is not enough to open the sale; the list must hold at least two.
    if (ListFleetAndDockShips(list, town, true) <= 1) {
        Show(kMessageNothingToSell);
        return;
    }
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    // The -1 fill marks unused entries, which the range test on each row below skips.
    std::vector<int> marks(kMarkedRowsSize, -1);
    while (FacilityPlaying()) {
        Say(kMessageChooseSale);
        if (ChooseShipsAtTown(list, marks, kMarkedRowsSize, town, true) <= 0) return;
        std::vector<int> chosen;
        for (const int row : marks) {
            if (row < 0 || row >= static_cast<int>(list.size())) continue;
            const int number = list[static_cast<std::size_t>(row)];
            const CShip* ship = SavedShip(number);
            // The player's own ship is never sold from under him.
            if (ship == nullptr || ship->GetStoredCaptain() == PlayerNumber()) continue;
            // Each ship may be listed once only, because the value and the sailors are summed over
            // this list and a repeat would be paid twice.
            if (std::find(chosen.begin(), chosen.end(), number) == chosen.end())
                chosen.push_back(number);
        }
        if (chosen.empty()) continue;
        const auto isChosen = [&](int number) {
            return std::find(chosen.begin(), chosen.end(), number) != chosen.end();
        };

        std::int64_t water = 0;
        std::int64_t food = 0;
        std::int64_t capacity = 0;
        std::array<bool, kFleetShipPlaces> removed{};
        bool cargo = false;
        // Water and food are summed over the whole fleet, sold ships included, but capacity only
        // over those that stay, because the supplies of the sold ships pass to the rest. Chosen
        // ships lying in dock add to the value but not to these sums.
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const CShip* ship = SavedShip(fleet->GetShipIndex(place));
            if (ship == nullptr) continue;
            water += ship->GetWater();
            food += ship->GetFood();
            if (isChosen(ship->GetIndex())) {
                removed[static_cast<std::size_t>(place)] = true;
                cargo = cargo || ship->CountLoads() > 0;
            } else {
                capacity += std::int64_t{CountShipCabins(*ship, kStoresKind)} * kSupplyPerStoreRoom;
            }
        }
        std::int64_t value = 0;
        for (const int number : chosen)
            value += GetShipTable().GetShip(number).GetShipValue();
        // The question comes up only when supplies would be lost: two remaining store rooms hold
        // 200, so water 150 and food 80 trigger it. Up to the price question nothing has been
        // changed, so each continue simply returns to the list.
        if (capacity < water + food && !AskBox(kMessageAskCutSupplies)) continue;
        const CTown* here = GetCurrentTown();
        const std::int64_t proceeds =
            SaleProceeds(value, here != nullptr ? here->GetCondition() : kConditionNormal);
        const MessageArg proceedsArg[] = {Digits(proceeds)};
        if (!Ask(kMessageAskSell, proceedsArg)) continue;

        ChangeHeroMoney(proceeds);
        // Cargo is dealt with while the sold ships are still in their places; after the removal
        // and release below it could no longer be reached through the fleet.
        if (cargo) DistributeCargo();
        // The removed flags go by place number, so the gaps are closed only after this loop. The
        // ship is looked up before its place is emptied, to take its captain off.
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            if (!removed[static_cast<std::size_t>(place)]) continue;
            if (CShip* ship = SavedShip(fleet->GetShipIndex(place)))
                ship->SetCaptain(edition::kPersonNone);
            fleet->RemoveShipToTown(place, town);
        }
        fleet->CompactShips();
        std::int64_t sailors = 0;
        for (const int number : chosen) {
            CShip& ship = GetShipTable().GetShip(number);
            // Read before Release, because the sailors have to be counted while the record still
            // holds the ship.
            sailors += ship.GetSailors();
            // The figurehead goes to the player's store as the record is released.
            ship.Release();
        }
        int keptWater = static_cast<int>(water);
        int keptFood = static_cast<int>(food);
        CutSuppliesToCapacity(keptWater, keptFood, static_cast<int>(capacity));
        const std::vector<CShip*> staying = FleetShips(*fleet);
        // Runs even when nothing had to be cut, as it also hands over what the sold ships carried.
        // With water 250, food 200 and capacity 300 both become 150, and ships with 1 and 2 store
        // rooms get 50 and 100 of each.
        ShareSuppliesByStores(staying, keptWater, keptFood);
        // The sailors of the sold ships are not lost with them: their number goes to the crew
        // screen, and a sale without sailors skips it.
        if (sailors > 0)
            GetManagementScreens().RunCrewView(
                static_cast<int>(std::min<std::int64_t>(sailors, std::numeric_limits<int>::max())),
                kShipyardLayer);
        RefreshHeader();
        return;
    }
}

// ---- repairing ----

void CShipyard::RepairShips() {
    CFleet* fleet = GetHeroFleet();
    std::vector<int> damaged;
    if (fleet == nullptr || nv7::CShipyard::ListDamagedShips(*fleet, damaged) == 0) {
        Say(kMessageNothingDamaged);
        return;
    }
    // The repair window and its marks have room for five entries, so a longer list is cut to fit.
    if (damaged.size() > 5) damaged.resize(5);
    std::array<int, 5> marks{};
    if (ChooseShipsToRepair(damaged, marks) == 0) return;
    std::vector<int> marked;
    // marks runs parallel to damaged, as ChooseShipsToRepair has already turned rows into entries.
    for (std::size_t i = 0; i < damaged.size(); ++i)
        if (marks[i] != 0) marked.push_back(damaged[i]);
    if (marked.empty()) return;
    std::int64_t cost = RepairCost(marked);

    CPerson* carpenter = SkilledCarpenter();
    if (carpenter != nullptr) {
        const int level = carpenter->GetLevel();
        const int id = PickMessageForSpeaker(carpenter, kCarpenterLines);
        if (id != -1) PersonSays(CarpenterNumber(), id);
        const MessageArg percent[] = {Digits(level / 5)};
        Say(kMessageDiscount, percent);
        // The price used from here on is the reduced one, so the hero needs money only for that:
        // 500 at level 40 is 8 percent off, 1000 - 540 = 460.
        cost = CarpenterRepairCost(cost, level);
    }
    const MessageArg costArg[] = {Digits(cost)};
    if (HeroMoney() < cost) {
        Say(kMessageRepairTooDear, costArg);
        return;
    }
    if (!Ask(kMessageAskRepair, costArg)) return;
    ChangeHeroMoney(-cost);
    RefreshHeader();
    for (const int number : marked)
        if (CShip* ship = SavedShip(number)) ship->SetDurability(ship->GetMaxDurability());
    if (carpenter != nullptr) carpenter->GainFirstExperience(kCarpenterExperience, true);
    // The day passes last, after the payment and the repair are complete; a refusal or lack of
    // money returns earlier and costs no time.
    Say(kMessageRepaired);
    PassDays(1);
}

// ---- the program's object ----

CShipyard& TheShipyard() {
    // Created on the first call and kept until the program ends, so all facility objects work on
    // the same shipyard.
    static CShipyard shipyard;
    return shipyard;
}

// The number is ignored; the caller owns the new object, which holds no state of its own.
std::unique_ptr<CTownFacility> MakeShipyardFacility(int /*facility*/) {
    return std::make_unique<CShipyardFacility>();
}

}  // namespace nv7::base
