/*
 * Lets the player pick towns on a route map, to give a fleet its orders or to see what viewing a
 * town's market costs. The order menu opens one picker and keeps it up while the player moves
 * between choosing an order and choosing a town; ApplyFleetOrder checks each pair and stores it on
 * the fleet only if it is allowed. The market map narrows which towns and fleets are shown, adds
 * the fee to the tip and puts a pulsing sprite on towns that want goods.
 */
#include "sea/maps/select_town_route_map.h"

#include <array>

#include "core/format.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/play_menus.h"
#include "sea/maps/sea_area_map_objects.h"
#include "sea/maps/sea_area_map_view.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/views/menu.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/object.h"
#include "world/presenter.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kFashionPicture = 12;
constexpr int kFashionFrames = 5;
constexpr int kFashionHold = 5;
constexpr int kFashionInset = 6;
constexpr int kFeeOwnTown = 0;
constexpr int kFeeOutsider = 200;
constexpr int kFeeShareholder = 50;

struct SOrderMessages {
    int areaDelegation, enterPort, patrol, attackCity;
    int noShare, ownShare, peaceful, unheld;
};
// The values follow the field order of SOrderMessages, where enterPort comes before patrol, unlike
// the order menu. In the base edition, enterPort is 19 and patrol is 18.
constexpr SOrderMessages kMessages = edition::kIsBase
                                         ? SOrderMessages{14, 19, 18, 20, 15, 21, 22, 23}
                                         : SOrderMessages{133, 136, 135, 137, 134, 138, 139, 140};

// The order menu has no cancel entry in the menu's sense: the cancel key and clicks beside it
// do not end it.
class CFleetOrderMenuData final : public CElementalMenuData {
public:
    using CElementalMenuData::CElementalMenuData;
    int GetCancelIndex() override { return -1; }
};

// Indexed by the menu choice, so the order must match the first four entries in RunFleetOrderMenu.
// The cancel entry, index 4, lies past the end and is thereby told apart from an order.
constexpr std::array<int, 4> kMenuOrders{kFleetOrderAreaDelegation, kFleetOrderPatrol,
                                         kFleetOrderEnterPort, kFleetOrderAttackCity};

}  // namespace

// ---- the town picker ----

CSelectTownRouteMap::~CSelectTownRouteMap() {
    Close();
}

int CSelectTownRouteMap::Open(int area) {
    if (area == 9) area = GetFleetMapArea(edition::kFleetNone);
    const SSpriteScreenState state{};
    GetDisplay().PushSpriteScreen(&state);
    // Records that a sprite screen was pushed, not that the view was created, so Close pops the
    // screen even after a failed Create.
    open_ = true;
    if (Create(area, 1, 0)) ActivateView();
    return 1;
}

int CSelectTownRouteMap::PickTown() {
    const int id = RunModal(-1);
    // Town ids fill the range from kFirstTown up to, but not including, kFirstVillage: kFirstTown
    // + 12 gives town 12. Any other way of leaving the loop counts as no town.
    if (id >= route_command::kFirstTown && id < route_command::kFirstVillage)
        return id - route_command::kFirstTown;
    return edition::kTownNone;
}

void CSelectTownRouteMap::Close() {
    // Makes a second call harmless, which the destructor relies on when the caller has already
    // closed the map.
    if (!open_) return;
    open_ = false;
    DeactivateView();
    Teardown();
    GetDisplay().PopSpriteScreen();
}

int CSelectTownRouteMap::OnFleetClicked(int fleet) {
    GetManagementScreens().RunFleetInformationView(fleet, false, nullptr, GetBaseLayer() + 9);
    return StillPlaying();
}

// ---- fleet orders ----

void ShowFleetOrderPrompt(int order) {
    int id = -1;
    switch (order) {
        case kFleetOrderAreaDelegation:
            id = kMessages.areaDelegation;
            break;
        case kFleetOrderEnterPort:
            id = kMessages.enterPort;
            break;
        case kFleetOrderPatrol:
            id = kMessages.patrol;
            break;
        case kFleetOrderAttackCity:
            id = kMessages.attackCity;
            break;
        // An unknown order shows nothing, so the initial -1 never reaches the presenter.
        default:
            return;
    }
    GetPresenter().ShowMessageId(id, {});
}

int ApplyFleetOrder(int fleet, int order, int town) {
    CFleet* record = GetFleetTable().GetFleetRecord(fleet);
    const CTown* target = GetTownTable().GetTownRecord(town);
    // An unknown fleet or town fails without a message; the refusals below each show one.
    if (record == nullptr || target == nullptr) return 0;
    const int force = record->GetForceIndex();
    const bool ownShare = target->GetShare(force) > 0;
    auto refuse = [](int message) {
        GetPresenter().ShowMessageId(message, {});
        return 0;
    };
    // Attacking requires that the fleet's force holds no share in the town; every other order
    // requires that it holds one.
    if (order == kFleetOrderAttackCity) {
        if (ownShare) return refuse(kMessages.ownShare);
        const int hero = HeroForceIndex();
        bool occupied = false;
        bool peaceful = false;
        // One holder not at war with the hero's force is enough to refuse, so the loop stops
        // there. With one holder at war and another at peace, the attack is refused. A holder
        // without a force record counts as peaceful, and empty slots are skipped.
        for (int slot = 0; slot < kInfluenceSlots && !peaceful; ++slot) {
            const SInfluenceSlot* entry = target->GetInfluenceEntry(slot);
            if (entry == nullptr) continue;
            occupied = true;
            const CForce* holder = GetForceTable().GetForceRecord(entry->force);
            peaceful = holder == nullptr || holder->GetRelation(hero) != kRelationWar;
        }
        if (target->GetPlayerShare() > 0 || peaceful) return refuse(kMessages.peaceful);
        // Reached with no peaceful holder found, so an unoccupied town here means that every slot
        // was empty.
        if (!occupied) return refuse(kMessages.unheld);
    } else if (!ownShare) {
        return refuse(kMessages.noShare);
    }
    record->SetOrder(order, town);
    return 1;
}

void RunFleetOrderMenu(int fleet, bool showCancel) {
    const SElementalMenuEntry entries[] = {{"海域委任", 1, 1, 0},
                                           {"警戒", 1, 1, 0},
                                           {"進港", 1, 1, 0},
                                           {"攻擊城市", 1, 1, 0},
                                           {"取消", showCancel ? 1 : 0, showCancel ? 1 : 0, 0}};
    CSelectTownRouteMap picker;
    // Opened once for the whole exchange: the menus and prompts come and go over the same map
    // until Close.
    picker.Open(GetFleetMapArea(fleet));
    for (;;) {
        CFleetOrderMenuData menu(entries, 5);
        const int choice = RunMenu(menu);
        if (choice < 0 || choice >= static_cast<int>(kMenuOrders.size())) break;
        const int order = kMenuOrders[static_cast<std::size_t>(choice)];
        ShowFleetOrderPrompt(order);
        int town = picker.PickTown();
        bool done = false;
        // A refused town brings the prompt back for another pick with the same order. Picking no
        // town leaves this loop and returns to the order menu, while a stored order or the end of
        // play ends both loops.
        while (town != edition::kTownNone) {
            if (ApplyFleetOrder(fleet, order, town) || !CRouteMap::StillPlaying()) {
                done = true;
                break;
            }
            ShowFleetOrderPrompt(order);
            town = picker.PickTown();
        }
        if (done || !CRouteMap::StillPlaying()) break;
    }
    picker.Close();
}

// ---- the market price map ----

int MarketViewingFee(int town, int fleetTown) {
    // Tested first, so the town the fleet is in is free whatever the shares. For a fleet in town
    // 5, town 5 costs 0, town 7 costs 50 if the player holds a share there and 200 if not. An
    // unknown town also costs 200.
    if (town == fleetTown) return kFeeOwnTown;
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr && record->GetPlayerShare() > 0 ? kFeeShareholder : kFeeOutsider;
}

void CFashionSprite::Update() {
    // The rectangle changes on every sixth call: five are swallowed while the counter climbs to 5,
    // and the next one resets it.
    if (++ticks_ <= kFashionHold) return;
    ticks_ = 0;
    const SRect inner{home_.left + kFashionInset, home_.top + kFashionInset,
                      home_.right - kFashionInset, home_.bottom - kFashionInset};
    // Grows from the inset rectangle at frame 0 to the full home rectangle at frame 4, then starts
    // small again. Dividing by kFashionFrames - 1 makes the last frame reach home exactly. For a
    // home spanning 0 to 32, the inset spans 6 to 26 and frame 2 about 3 to 29.
    SetRect(LerpRect(inner, home_, frame_, kFashionFrames - 1));
    frame_ = (frame_ + 1) % kFashionFrames;
}

CMarketPriceRouteMap::CMarketPriceRouteMap() : fashion_(std::make_unique<CSurface>()) {
    if (fashion_->LoadIndexedImage(kRouteMarkerPack, kFashionPicture, 0, false)) {
        fashion_->SetColorKey(fashion_->MatchColor({0, 0}, -1));
    } else {
        // Without the picture the map still works; OnTownPlaced sees the null pointer and adds no
        // sprites.
        fashion_.reset();
    }
}

CMarketPriceRouteMap::~CMarketPriceRouteMap() {
    // The markers hold the fashion sprites that show the surface: they go first.
    Close();
    // Close returns early if the map is not open, so Teardown is also called directly. Leaving it
    // to a base class destructor would be too late, since fashion_ is destroyed before that runs.
    Teardown();
}

int CMarketPriceRouteMap::IsTownShown(int town, int area) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr && record->IsDiscovered() && CRouteMap::IsTownShown(town, area);
}

int CMarketPriceRouteMap::IsFleetShown(int fleet) {
    const CFleet* hero = GetHeroFleet();
    return hero != nullptr && hero->GetIndex() == fleet;
}

std::string CMarketPriceRouteMap::GetTipText(const CObject& object, const CLocator* locator,
                                             bool several) {
    // Piles and objects other than towns keep the usual tip; only a single town gets the fee line.
    if (several || object.GetClassCode() != ClassCode::Town)
        return CRouteMap::GetTipText(object, locator, several);
    const CFleet* hero = GetHeroFleet();
    const int fleetTown = hero != nullptr ? hero->GetTownIndex() : edition::kTownNone;
    std::array<char, 128> text{};
    FormatInto(text, "%s\n閱覽費 %s枚金幣", object.GetName().c_str(),
               FullWidthNumber(MarketViewingFee(object.GetObjectIndex(), fleetTown)));
    return text.data();
}

void CMarketPriceRouteMap::OnTownPlaced(CSeaAreaTownView& marker) {
    const CTown* town = GetTownTable().GetTownRecord(marker.GetTownIndex());
    if (fashion_ == nullptr || town == nullptr || town->CountWanted() <= 0) return;
    // The random starting frame keeps the sprites of different towns from pulsing in step.
    auto sprite = std::make_unique<CFashionSprite>(fashion_.get(), Random(kFashionFrames));
    const SSize size{fashion_->GetWidth(), fashion_->GetHeight()};
    const SRect at = marker.GetScreenRect();
    // Centres the picture on the marker: a marker 32 wide and a picture 20 wide give an offset of
    // 6. A picture larger than the marker gives a negative offset.
    const SPoint offset{((at.right - at.left) - size.cx) / 2, ((at.bottom - at.top) - size.cy) / 2};
    // Taken before ownership moves to the marker, because the home rectangle can be read only
    // after AttachSprite has placed the sprite.
    CFashionSprite* raw = sprite.get();
    marker.AttachSprite(offset, std::move(sprite), size);
    raw->SetHome(raw->GetScreenRect());
}

}  // namespace nv7
