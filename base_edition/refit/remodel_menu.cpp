/*
 * Runs the shipyard's command loop and makes the two sales that need no deck screen, equipment
 * parts and guns. Run keeps the town scene in a static pointer while the loop lasts, so that
 * PassDays and RefreshHeader can reach it from the free purchase functions; with no scene set,
 * both do nothing. A CMenuData model goes through RunMenuData, the chosen number goes to OfferPart
 * or OfferGuns, and these price, ask, charge and let a day pass. Masts, holds, rooms and cabin
 * copies are handed to their own functions.
 */
#include "base_edition/refit/remodel_menu.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "base_edition/deck/cabin_copy.h"
#include "base_edition/refit/refit_rules.h"
#include "base_edition/refit/remodel_rules.h"
#include "base_edition/refit/remodel_screens.h"
#include "base_edition/screens/present_ship.h"
#include "base_edition/screens/ship_list_box.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/facility_dialogue.h"
#include "town/fleet_dock_lists.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/text/name_entry.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

// The position of a text is the command number Run switches on, so the order has to match its
// cases; the last one is kLeaveRefit.
constexpr std::array<std::string_view, kRefitCommands> kCommandTexts{
    "桅杆", "追加裝備", "改造船艙", "改造擔任室", "複製船室", "購買大砲", "變更船名", "返回"};
// Indexed by part number. Entry 7 is the way out and no part, so it has no row in kPartAsks.
constexpr std::array<const char*, 8> kPartTexts{"船首帆", "船尾帆", "裝甲", "船艙",
                                                "船首砲", "船尾砲", "撞角", "停止追加"};
constexpr std::uint32_t kRenameLayer = 401;
constexpr int kCarpenterExperience = 50;

enum : int {
    kMessageShortOfSailors = 207,
    kMessageAskGoAhead = 213,
    kMessageMastChoice = 1206,
    kMessageTooDear = 1213,
    kMessageEquipChoice = 1221,
    kMessageHoldChoice = 1232,
    kMessageCannonChoice = 1235,
    kMessageGunChoice = 1243,
    kMessageSameGrade = 1244,
    kMessageGunPowers = 1245,
    kMessageAskGuns = 1246,
    kMessageThankYou = 1250,
    kMessageSpecialGuns = 1253,
};

// Message numbers of the question the keeper asks before a part is fitted.
struct SPartOffer {
    int ask;
    int askSecond;  // when the ship has the first step already; -1: the same
};
// Indexed by part number. Only part 2, the armour, has a second question: a ship with fitting 2 is
// asked 1227 instead of 1226.
constexpr std::array<SPartOffer, kEquipmentParts> kPartAsks{
    {{1224, -1}, {1225, -1}, {1226, 1227}, {1228, -1}, {1229, -1}, {1230, -1}, {1231, -1}}};

// The money is short: the keeper names the price.
bool RefuseWhenShort(int keeper, std::int64_t price) {
    // Exactly the price is enough: 5000 in hand buys a part for 5000, while 4999 is refused.
    if (HeroMoney() >= price) return false;
    const MessageArg args[] = {RefitDigits(price)};
    KeeperTalk(keeper, kMessageTooDear, args);
    return true;
}

// Checks nothing, so callers must have got past RefuseWhenShort with the same price.
void Pay(std::int64_t price) {
    ChangeHeroMoney(-price);
    CRemodel::RefreshHeader();
}

// The part's fitting goes on; armour mends the hull to its raised maximum and an extra cabin
// becomes a stores room.
void FitPart(CShip& ship, int part) {
    switch (part) {
        case kArmourPart:
            // Armour comes in two steps, fitting 2 and then fitting 3. The fitting goes on first
            // because the next line needs the maximum it raises.
            ship.SetFitting(ship.HasFitting(2) ? 3 : 2, true);
            ship.SetDurability(ship.GetMaxDurability());
            break;
        case kCabinPart:
            // The first extra cabin sets fitting 4 and fills place 24; the second sets fitting 5
            // and fills place 30.
            if (ship.HasFitting(4)) {
                ship.SetFitting(5, true);
                ship.SetCabinKind(30, kCabinStores);
            } else {
                ship.SetFitting(4, true);
                ship.SetCabinKind(24, kCabinStores);
            }
            break;
        default:
            ship.SetFitting(PartToFittingBit(part), true);
            break;
    }
}

// One part for the ship, as far as the player goes: 1 when bought.
bool OfferPart(CShip& ship, int part, int keeper) {
    // Sails and the bow and stern guns (parts 0, 1, 4 and 5) are checked against the crew they
    // require. Too few sailors only brings a question, and a ship with none aboard is not asked.
    if ((part == 0 || part == 1 || part == 4 || part == 5) && ship.GetSailors() > 0 &&
        GetRequiredSailorsWithPart(&ship, part) > ship.GetSailors()) {
        GetPresenter().ShowMessageId(kMessageShortOfSailors, {});
        if (!GetPresenter().AskYesNoId(kMessageAskGoAhead, {})) return false;
    }
    // Worked out before FitPart, which mends the hull and would hide the damage. With a maximum of
    // 60 and 45 left, armour costs 15 times kArmourPointPrice on top. The max with 0 keeps a hull
    // above its maximum from lowering the price.
    std::int64_t price = GetPartPrice(part, GetCurrentTown());
    if (part == kArmourPart)
        price += std::int64_t{std::max(ship.GetMaxDurability() - ship.GetDurability(), 0)} *
                 kArmourPointPrice;
    if (RefuseWhenShort(keeper, price)) return false;
    const SPartOffer& offer = kPartAsks[static_cast<std::size_t>(part)];
    const int ask = part == kArmourPart && ship.HasFitting(2) ? offer.askSecond : offer.ask;
    const MessageArg args[] = {RefitDigits(price)};
    if (!KeeperAsksYesNo(keeper, ask, args)) return false;
    // Every refusal lies above this line; from here on the ship changes, the money goes and a day
    // passes.
    FitPart(ship, part);
    KeeperTalk(keeper, kMessageThankYou);
    Pay(price);
    // Null also covers a carpenter below the minimum level, who earns nothing from the work.
    if (CPerson* carpenter = SkilledCarpenter())
        carpenter->GainFirstExperience(kCarpenterExperience, true);
    CRemodel::PassDays(1);
    return true;
}

// One gun type for the ship: 1 when bought.
bool OfferGuns(CShip& ship, int type, int keeper) {
    if (type == 5 || type == 1) KeeperTalk(keeper, kMessageSpecialGuns);
    const int present = ship.GetGunType();
    // Guns no better than the present ones bring a remark, not a refusal; the sale goes on.
    if (present != kNoGunType && GetGunGrade(present) >= GetGunGrade(type))
        KeeperTalk(keeper, kMessageSameGrade);
    // One purchase arms the whole ship: price and power both follow from the number of battery
    // cabins, and there is a single gun type per ship.
    const int batteries = CountShipCabins(ship, kCabinBattery);
    const std::int64_t price = GetGunPrice(type, batteries, false);
    if (RefuseWhenShort(keeper, price)) return false;
    const MessageArg powers[] = {RefitDigits(ship.GetBroadsidePower()),
                                 RefitDigits(GetGunBatteryPower(type, batteries))};
    KeeperTalk(keeper, kMessageGunPowers, powers);
    const MessageArg args[] = {RefitDigits(price)};
    if (!KeeperAsksYesNo(keeper, kMessageAskGuns, args)) return false;
    Pay(price);
    ship.SetGunType(type);
    KeeperTalk(keeper, kMessageThankYou);
    CRemodel::PassDays(1);
    return true;
}

}  // namespace

CTownScene* CRemodel::scene_ = nullptr;

// ---- menus ----

const char* CGunMenuData::GetText(int i) {
    if (i == 6) return "取消";
    // Kept in the member because the caller gets a bare pointer. The next call overwrites the
    // text, so it must be copied before then, as RunMenuData does.
    text_ = GetGunTypeName(i);
    return text_.c_str();
}

int CGunMenuData::IsVisible(int i) {
    if (i == 6) return 1;
    const CTown* town = GetTownTable().GetTownRecord(town_);
    return TownSellsGunType(town, i) ? 1 : 0;
}

const char* CAddPartsMenuData::GetText(int i) {
    return i >= 0 && i < 8 ? kPartTexts[static_cast<std::size_t>(i)] : nullptr;
}

int CAddPartsMenuData::IsVisible(int i) {
    // The way out stays visible even when the ship is gone or can take no further part.
    if (i == 7) return 1;
    const CShip* ship = FindPresentShip(ship_);
    return ship != nullptr && IsPartOffered(*ship, i) ? 1 : 0;
}

// Hidden entries are flagged and not removed, so the answer counts in the model's own numbering:
// in the parts menu 7 is the way out however many parts are hidden.
int RunMenuData(CMenuData& data) {
    const auto count = static_cast<std::size_t>(std::max(data.GetCount(), 0));
    std::vector<std::string> texts;
    texts.reserve(count);
    // A plain array, because std::vector<bool> packs its bits and cannot back a span of bool.
    auto shown = std::make_unique<bool[]>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int n = static_cast<int>(i);
        const char* text = data.GetText(n);
        texts.emplace_back(text != nullptr ? text : "");
        shown[i] = data.IsVisible(n) && data.IsEnabled(n);
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return RunShownMenu(views, std::span<const bool>(shown.get(), count));
}

int ChooseRemodelCommand() {
    constexpr std::array<bool, kRefitCommands> kShown{true, true, true, true,
                                                      true, true, true, true};
    return RunShownMenu(kCommandTexts, kShown);
}

int ChooseGunType(int town) {
    CGunMenuData data(town);
    const int chosen = RunMenuData(data);
    // No answer becomes 7 and leaves BuyCannons by the same test as the cancel entry 6; a -1 would
    // slip under that test and reach OfferGuns as a gun type.
    return chosen < 0 ? 7 : chosen;
}

int ChooseAddPart(int ship) {
    CAddPartsMenuData data(ship);
    return RunMenuData(data);
}

std::vector<int> ListRefitShips() {
    std::vector<int> ships;
    ListFleetAndDockShips(ships, GetCurrentTownIndex(), true);
    return ships;
}

// ---- CRemodel ----

void CRemodel::PassDays(int days) {
    if (scene_ != nullptr) scene_->PassDays(days);
}

void CRemodel::RefreshHeader() {
    if (scene_ != nullptr) scene_->RefreshTownHeader();
}

void CRemodel::Run(CTownScene& scene) {
    // Cleared again on both ways out of the loop, since the scene belongs to the caller.
    scene_ = &scene;
    while (FacilityPlaying()) {
        const int command = ChooseRemodelCommand();
        switch (command) {
            case 0:
                ChangeMasts();
                break;
            case 1:
                AddEquipment();
                break;
            case 2:
                RemodelHolds();
                break;
            case 3:
                // Takes no ship from a list: the rooms are those of the ship in the fleet's first
                // place.
                RunPostRemodelScreen();
                break;
            case 4:
                CopyCabinLayout();
                break;
            case 5:
                BuyCannons();
                break;
            case 6:
                RenameFleetShip(GetPersonTable().GetPersonRecord(RefitKeeper()), kRenameLayer);
                break;
            case kLeaveRefit:
                scene_ = nullptr;
                return;
            // No answer (-1) ends here, and the menu is shown again.
            default:
                break;
        }
        RefreshHeader();
    }
    scene_ = nullptr;
}

void CRemodel::AddEquipment() {
    const std::vector<int> ships = ListRefitShips();
    while (FacilityPlaying()) {
        const int keeper = RefitKeeper();
        KeeperTalk(keeper, kMessageEquipChoice);
        CShip* ship = FindPresentShip(ChooseRefitShip(kAddEquipWindow, ships));
        if (ship == nullptr) return;
        // The player stays with this ship for several parts. No answer asks again, the way out
        // goes back to the ship list, and choosing no ship there ends the command.
        while (FacilityPlaying()) {
            const int part = ChooseAddPart(ship->GetIndex());
            if (part >= kEquipmentParts) break;
            if (part < 0) continue;
            OfferPart(*ship, part, keeper);
        }
    }
}

void CRemodel::BuyCannons() {
    const std::vector<int> ships = ListRefitShips();
    while (FacilityPlaying()) {
        const int keeper = RefitKeeper();
        KeeperTalk(keeper, kMessageCannonChoice);
        CShip* ship = FindPresentShip(ChooseRefitShip(kBuyCannonWindow, ships));
        if (ship == nullptr) return;
        // A refused offer asks for another gun type. A sale or a cancel goes back to the ship
        // list.
        while (FacilityPlaying()) {
            KeeperTalk(keeper, kMessageGunChoice);
            const int type = ChooseGunType(GetCurrentTownIndex());
            if (type >= kGunTypeCount) break;
            if (OfferGuns(*ship, type, keeper)) break;
        }
    }
}

void CRemodel::ChangeMasts() {
    const std::vector<int> ships = ListRefitShips();
    while (FacilityPlaying()) {
        KeeperTalk(RefitKeeper(), kMessageMastChoice);
        const int ship = ChooseRefitShip(kMastWindow, ships);
        if (ship == edition::kShipNone) return;
        RunMastRemodelScreen(ship);
        RefreshHeader();
    }
}

void CRemodel::RemodelHolds() {
    while (FacilityPlaying()) {
        KeeperTalk(RefitKeeper(), kMessageHoldChoice);
        const std::vector<int> ships = ListRefitShips();
        const int row = ChooseShip(ships, true);
        // ChooseShip answers with a row of the list, not a ship number, so the row is bounded
        // first and then looked up.
        if (row < 0 || row >= static_cast<int>(ships.size())) return;
        const int ship = ships[static_cast<std::size_t>(row)];
        if (ship == edition::kShipNone) return;
        RunHoldRemodelScreen(ship);
        RefreshHeader();
    }
}

}  // namespace nv7::base
