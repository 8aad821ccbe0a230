// The guild's visit: the entry check of the player's commission, the greeting and the menu;
// buying treasures from the town and selling them to it, the purser bargaining.

#include "town/guild/guild.h"

#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "town/facility_lists.h"
#include "town/guild/commissions.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kPostPurser = 3;
constexpr std::uint32_t kItemLayer = 401;
constexpr std::int64_t kLetterFee = 1000;

enum : int {
    kMessageGreeting = edition::kIsBase ? 1041 : 67,
    kMessageNothingToBuy = edition::kIsBase ? 1042 : 1257,
    kMessageChooseToBuy = edition::kIsBase ? 1043 : 1258,
    kMessageBuyTooDear = edition::kIsBase ? 1044 : 1259,
    kMessageAskBuy = edition::kIsBase ? 1045 : 1260,
    kMessageBoughtPlain = edition::kIsBase ? 1046 : 1261,
    kMessageBoughtBargained = 1271,
    kMessageNothingToSell = 1272,
    kMessageChooseToSell = 1273,
    kMessageAskSell = 1274,
    kMessageSoldBargained = 1284,
    kMessageSoldPlain = 1285,
};
constexpr std::array<int, 9> kPurserBuyLines = {1262, 1263, 1264, 1265, 1266,
                                                1267, 1268, 1269, 1270};
constexpr std::array<int, 9> kPurserSellLines = {1275, 1276, 1277, 1278, 1279,
                                                 1280, 1281, 1282, 1283};

// Tested before each turn of the menu loops, so a command that moves the game out of this state
// ends the loop instead of opening another menu.
bool Playing() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

// Null while the post is empty; buying and selling then go through at the price first asked,
// without bargaining.
CPerson* Purser() {
    return GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(kPostPurser);
}

// The purser's bargaining: his accounting in fiftieths of a per cent.
std::int64_t PurserAccounting(const CPerson& purser) {
    // The division drops the remainder: a skill of 740 gives 14, which buys at 86 per cent of the
    // value and sells at 94.
    return purser.GetSkill(4) / 50;
}

bool FirstMateExists() {
    return GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(kPostFirstMate) != nullptr;
}

bool ValidItem(int item) {
    return item >= 0 && item < edition::kItemCount;
}

}  // namespace

int CGuild::Keeper() const {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetFacilityKeeperNumber(kFacility) : edition::kPersonNone;
}

void CGuild::Say(int id, MessageArgs args) const {
    GetPresenter().TalkMessage(Keeper(), id, args);
}

bool CGuild::Ask(int id, MessageArgs args) const {
    return GetPresenter().TalkYesNoMessage(Keeper(), id, args);
}

void CGuild::PassDays(int days) {
    if (scene_ != nullptr) scene_->PassDays(days);
}

void CGuild::RedrawMoney() {
    if (scene_ != nullptr) scene_->DrawTownHeader();
}

void CGuild::RedrawHeader() {
    if (scene_ != nullptr) scene_->RefreshTownHeader();
}

// The order matters: a refused visit ends before the commission is touched, and CheckCommission
// runs before the first menu because it makes the offers that ChooseCommand merely lists. Only
// command 5 leaves; a cancelled menu gives -1, falls to the default case and is shown again.
void CGuild::Run(CTownScene* scene) {
    scene_ = scene;
    lettersSent_ = 0;
    if (TownRefusesVisit() != 0) return;
    CheckCommission();
    Say(kMessageGreeting);
    while (Playing()) {
        const int command = ChooseCommand();
        if (command == 5) break;
        switch (command) {
            case 0:
                BuyTreasure();
                break;
            case 1:
                SellTreasure();
                break;
            case 2:
                SendLetters();
                break;
            case 3:
                AcceptCommission();
                break;
            case 4:
                AbandonCommission();
                break;
            default:
                break;
        }
    }
    // The base edition lets the days of its letters pass as the player leaves.
    if (edition::kIsBase && lettersSent_ > 0) PassDays(lettersSent_);
}

// Hidden entries shift the rows, so the row chosen must be mapped back to the fixed entry index
// that Run switches on. With no letters, no commission held and some offers, the rows stand for 0,
// 1, 3 and 5, and row 2 gives command 3.
int CGuild::ChooseCommand() {
    struct SEntry {
        std::string_view text;
        bool shown;
    };
    // Both conditions are read afresh for each menu, so the letters entry disappears once
    // purchases leave less than the fee.
    const bool lettersOffered = HeroForce().GetMoney() >= kLetterFee && FirstMateExists();
    bool acceptOffered = false;
    // ListOffers also refreshes offers_, which ExcludeOfferedItems reads when the player goes on
    // to buy.
    if (edition::kHasRequestTable && !HoldsCommission()) {
        ListOffers();
        acceptOffered = offerCount_ > 0;
    }
    const std::array<SEntry, 6> entries{{
        {"購買寶物", true},
        {"賣出寶物", true},
        {"發送交涉文書", lettersOffered},
        {"接受委託", acceptOffered},
        {"中斷委託", HoldsCommission()},
        {edition::kIsBase ? "離開同業工會" : "離開同業公會", true},
    }};
    // The two lists grow together, so a row of one always belongs to the same row of the other.
    std::vector<std::string_view> texts;
    std::vector<int> commands;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].shown) continue;
        texts.push_back(entries[i].text);
        commands.push_back(static_cast<int>(i));
    }
    const int chosen = GetPresenter().RunStringMenu(texts);
    return chosen >= 0 && chosen < static_cast<int>(commands.size())
               ? commands[static_cast<std::size_t>(chosen)]
               : -1;
}

// Sells the town's items one at a time until the player cancels, the list runs out or the game
// leaves play. The message for an empty list is given only on entry; buying the last item ends the
// loop without it.
void CGuild::BuyTreasure() {
    std::array<int, edition::kItemCount> items{};
    const int town = GetCurrentTownIndex();
    // Refills the same array after each purchase and returns the new count; entries beyond that
    // count are stale. The treasure of a transport offer is taken out, as it is the cargo the
    // guild wants carried.
    auto makeList = [&] {
        const int listed = ListItemsByOwner(items, SItemOwner::Town, town);
        return ExcludeOfferedItems(items, listed);
    };
    int count = makeList();
    if (count == 0) {
        Say(kMessageNothingToBuy);
        return;
    }
    while (Playing() && count > 0) {
        Say(kMessageChooseToBuy);
        const int chosen = GetManagementScreens().ChooseItem(
            std::span<const int>(items.data(), static_cast<std::size_t>(count)), buyTab_, 1,
            kItemLayer);
        if (!ValidItem(chosen)) break;
        GetManagementScreens().ShowItemInformation(chosen, kItemLayer);
        CItem& item = GetItemTable().GetItem(chosen);
        std::int64_t price = item.GetValue();
        // The full value must be in hand, since the purser bargains only after the player has
        // agreed.
        if (HeroForce().GetMoney() < price) {
            const MessageArg args[] = {DigitsText(price)};
            Say(kMessageBuyTooDear, args);
            continue;
        }
        const MessageArg asked[] = {DigitsText(price)};
        if (!Ask(kMessageAskBuy, asked)) continue;
        if (CPerson* purser = Purser(); purser == nullptr) {
            Say(kMessageBoughtPlain);
        } else {
            CrewTalkMessageForSpeaker(kPostPurser, kPurserBuyLines, {});
            // Multiplying before dividing keeps the precision: a value of 1250 with accounting 15
            // gives 85 * 1250 / 100 = 1062.
            price = (100 - PurserAccounting(*purser)) * price / 100;
            const MessageArg args[] = {DigitsText(price)};
            Say(kMessageBoughtBargained, args);
            purser->GainSecondExperience(10, true);
        }
        // The owner must change before the list is made again, or the item just bought would still
        // be listed as the town's.
        item.MoveToOwner(SItemOwner(SItemOwner::Store, 0));
        HeroForce().AddMoney(-price);
        RedrawMoney();
        count = makeList();
    }
}

// Mirrors BuyTreasure with the store's items. Each filter takes the count left by the step before
// it and returns the new one.
void CGuild::SellTreasure() {
    std::array<int, edition::kItemCount> items{};
    const int town = GetCurrentTownIndex();
    auto makeList = [&] {
        int listed = ListItemsByOwner(items, SItemOwner::Store, town);
        listed = ExcludeRequestedItem(items, listed);
        return FilterSaleableItems(items, listed);
    };
    int count = makeList();
    if (count == 0) {
        Say(kMessageNothingToSell);
        return;
    }
    while (Playing() && count > 0) {
        Say(kMessageChooseToSell);
        const int chosen = GetManagementScreens().ChooseItem(
            std::span<const int>(items.data(), static_cast<std::size_t>(count)), sellTab_, 2,
            kItemLayer);
        // Without a current town there is no owner to hand the item to, so the sale stops here.
        if (!ValidItem(chosen) || town == edition::kTownNone) break;
        CItem& item = GetItemTable().GetItem(chosen);
        const std::int64_t value = item.GetValue();
        // Dividing first rounds the value down to tens: 1259 gives 125 * 8 = 1000. This is the
        // price asked, and the one paid when there is no purser.
        std::int64_t price = value / 10 * 8;
        const MessageArg asked[] = {DigitsText(price)};
        if (!Ask(kMessageAskSell, asked)) continue;
        if (CPerson* purser = Purser(); purser == nullptr) {
            Say(kMessageSoldPlain);
        } else {
            CrewTalkMessageForSpeaker(kPostPurser, kPurserSellLines, {});
            // Starts from the unrounded value, so even accounting 0 yields no less than the price
            // asked: 1259 gives 1007, and with accounting 14 it gives 1183.
            price = value * (PurserAccounting(*purser) + 80) / 100;
            const MessageArg args[] = {DigitsText(price)};
            Say(kMessageSoldBargained, args);
            purser->GainSecondExperience(15, true);
        }
        // The item now belongs to this town, the owner whose items BuyTreasure lists, so it leaves
        // the store's list before that is made again.
        item.MoveToOwner(SItemOwner(SItemOwner::Town, town));
        HeroForce().AddMoney(price);
        RedrawMoney();
        count = makeList();
    }
}

namespace {

// Adapts the guild to the town's facility interface. A new CGuild is built for each visit, so the
// offer list, the item tabs and the letter count do not outlast it.
class CGuildFacility final : public CTownFacility {
public:
    int Run(CTownScene& scene) override {
        CGuild guild;
        guild.Run(&scene);
        return 0;
    }
};

}  // namespace

std::unique_ptr<CTownFacility> MakeGuildFacility(int /*facility*/) {
    return std::make_unique<CGuildFacility>();
}

}  // namespace nv7
