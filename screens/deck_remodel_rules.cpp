/*
 * Carries a ship's remodelling from the first choice to the written record. Open copies the ship
 * into working_, and the toggles and cycles change only that copy, so the table record stays as
 * the measure for ComputeCost and ComputeDays. ConfirmRemodel relies on the cost and days computed
 * before it, takes the payment and lets the days pass; Commit then writes the copy back and
 * settles sailors, supplies, figurehead and holds. RestorePosts reseats the officers from the
 * posts that Open saved for the hero's flagship.
 */
#include "screens/deck_remodel_rules.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/ring_string.h"
#include "game/events/event.h"
#include "town/town_info.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/gun_type.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kFittingArmour1 = 2;
constexpr int kFittingArmour2 = 3;
constexpr int kFittingExtraCabin1 = 4;
constexpr int kFittingExtraCabin2 = 5;
// The fittings for armour and for the two extra cabins lie in this range, so both are priced and
// timed like any other fitting.
constexpr int kPricedFittings = 9;  // fittings 0-8
// Positions 24 and 30 are the extra cabins. Each has its own kind while not built, 21 or 22, and
// its own fitting, 4 or 5; CycleGroupA keeps the three in step.
constexpr int kExtraCabin1 = 24;
constexpr int kExtraCabin2 = 30;
constexpr int kUnbuiltCabin1 = 21;
constexpr int kUnbuiltCabin2 = 22;
constexpr int kCabinSingleRoom = 12;
constexpr int kCabinChapel = 18;
// The hero with this number is never offered the chapel by CycleGroupB.
constexpr int kChapelRefusingHero = 5;
constexpr int kArmour2Flag = 30;
constexpr int kFigureheadKind = 5;
constexpr int kPostCarpenter = 13;
constexpr int kFacilityNone = 13;
constexpr int kDiscountLevel = 25;
constexpr int kRemodelTicksPerDay = 48;
constexpr int kRemodelEffect = 39;
constexpr int kPlayerSlot = 14;

constexpr int kFigureheadQuestion = 1513;
constexpr int kShortOfMoney = 1466;
constexpr int kPayQuestion = 1467;
constexpr int kDiscountLine = 1485;
constexpr int kDaysLine = 1490;
// ConfirmRemodel speaks a picked line only when it is not negative, so the entry -1 stays silent.
constexpr std::array<int, 9> kCarpenterLines{1477, -1, 1478, 1479, 1480, 1481, 1482, 1483, 1484};
constexpr const char* kRefundText = "歸還%s枚金幣。";

// The ship type follows its rig: (lateen form, square form).
constexpr std::array<std::array<int, 2>, 6> kRigTypes{
    {{18, 19}, {17, 18}, {16, 17}, {11, 12}, {10, 11}, {1, 2}}};

// The range is tested before the ship is asked, so callers may pass mast + 1 or mast - 1 without a
// test of their own.
bool IsMastPresent(const CShip& ship, int mast) {
    return mast >= 0 && mast < kMastCount && ship.HasMast(mast);
}

// Kind 11 belongs to neither group, so CycleCabin leaves such a room alone.
bool InGroupA(int kind) {
    return (kind >= 7 && kind <= 10) || kind == kUnbuiltCabin1 || kind == kUnbuiltCabin2;
}

bool InGroupB(int kind) {
    return kind >= 12 && kind <= 20;
}

// Amounts are computed in 64 bits and cut to the int range here: 3000000000 becomes 2147483647
// instead of wrapping to a negative number.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::string Digits(std::int64_t n) {
    return FullWidthNumber(ClampToInt(n));
}

// The keeper of the shipyard the screen was opened from; without a town or facility his lines
// go to plain message boxes.
int Keeper() {
    const CTown* town = GetCurrentTown();
    const int facility = GetGameContext().CurrentSceneDesc().p2;
    // A facility number outside 0 to 12 counts as no keeper, just like a missing town.
    if (town == nullptr || facility < 0 || facility >= kFacilityNone) return edition::kPersonNone;
    const CPerson* keeper = town->GetFacilityKeeper(facility);
    return keeper != nullptr ? keeper->GetIndex() : edition::kPersonNone;
}

void KeeperSays(int keeper, int id, MessageArgs args = {}) {
    if (keeper == edition::kPersonNone)
        GetPresenter().ShowMessageId(id, args);
    else
        GetPresenter().TalkMessage(keeper, id, args);
}

bool KeeperAsks(int keeper, int id, MessageArgs args = {}) {
    if (keeper == edition::kPersonNone) return GetPresenter().AskYesNoId(id, args);
    return GetPresenter().TalkYesNoMessage(keeper, id, args);
}

// The durability that one layer of armour is worth by size class: 6, 8 or 10. A class outside 0 to
// 2 takes the nearest value.
int SizeStep(const CShip& ship) {
    static constexpr int kSteps[3] = {6, 8, 10};
    return kSteps[std::clamp(ship.GetSizeClass(), 0, 2)];
}

}  // namespace

// A more developed town is cheaper, and each limit belongs to the lower price: 3999 gives 1200,
// 4000 gives 1000, 7000 gives 800.
int GetFittingPrice(int developmentDegree) {
    if (developmentDegree < 4000) return 1200;
    if (developmentDegree < 7000) return 1000;
    return 800;
}

// Counts the thresholds reached. The first two are equal, so degree 0 offers nothing, 1 offers two
// types, 3500 four and 7000 all six.
int CountGunTypesOffered(int armamentDegree) {
    static constexpr int kThresholds[6] = {1, 1, 2000, 3500, 5000, 7000};
    int n = 0;
    for (const int t : kThresholds)
        n += armamentDegree >= t ? 1 : 0;
    return n;
}

std::vector<int> ListFigureheads() {
    std::vector<int> items;
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (item.GetKind() != kFigureheadKind) continue;
        const SItemOwner owner = item.GetOwner();
        // Figureheads in the store are listed, and so are those mounted on ships, except the one
        // item that ConfirmRemodel asks about; that one is listed only while it is in the store.
        if (owner.kind == SItemOwner::Store ||
            (owner.kind == SItemOwner::Ship && i != CShipRemodel::kFigureheadAskItem))
            items.push_back(i);
    }
    const int count = ExcludeRequestedItem(items, static_cast<int>(items.size()));
    // The count is held between 0 and the present size, so the resize can shorten the list but
    // never pad it with item 0.
    items.resize(static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(items.size()))));
    return items;
}

// --- Opening -----------------------------------------------------------------------------------

bool CShipRemodel::Open(int ship) {
    // A refused number leaves all members as they were, including a ship opened earlier.
    if (ship < 0 || ship >= kSavedShipCount || !GetShipTable().GetShip(ship).IsInUse())
        return false;
    ship_ = ship;
    // From here on the table record is left alone until Commit, so giving up a remodelling needs
    // no undo on the ship.
    working_ = GetShipTable().GetShip(ship);
    figurehead_ = working_.GetFigureheadItem();
    newName_ = working_.GetShipName();
    cost_ = 0;
    days_ = 0;
    savedPostsValid_ = IsHeroFlagship();
    if (savedPostsValid_) {
        const CPlayerFleetData& posts = GetFleetTable().GetPlayerFleetData();
        // Each officer is saved with the kind of his room, read before any change, because the
        // room at that position may have another kind afterwards. RestorePosts searches by this
        // kind.
        for (int slot = 0; slot < kCabinPositionCount; ++slot)
            savedPosts_[static_cast<std::size_t>(slot)] = {posts.GetPostPerson(slot),
                                                           working_.GetCabinKind(slot)};
    }
    return true;
}

// With no ship opened this falls back on record 0, so that there is always a record to refer to.
const CShip& CShipRemodel::Record() const {
    return GetShipTable().GetShip(ship_ == edition::kShipNone ? 0 : ship_);
}

bool CShipRemodel::IsHeroFlagship() const {
    return ship_ != edition::kShipNone && GetHeroFlagshipNumber() == ship_;
}

// --- Rig ---------------------------------------------------------------------------------------

bool CShipRemodel::ToggleRig(int mast) {
    // Square masts must come before lateen ones. A mast turns square only when all present masts
    // before it are square, and lateen only when none behind it is. With masts 0 and 1 square and
    // 2 lateen, masts 1 and 2 can be changed but mast 0 is refused.
    if (!IsMastPresent(working_, mast)) return false;
    const bool square = working_.IsSquareRigged(mast) != 0;
    if (square) {
        for (int m = mast + 1; m < kMastCount; ++m)
            if (IsMastPresent(working_, m) && working_.IsSquareRigged(m)) return false;
        // An extra lateen sail needs a square mast, as ToggleExtraLateenSail demands, so it goes
        // when the mast turns lateen.
        working_.SetExtraLateenSail(mast, false);
    } else {
        for (int m = 0; m < mast; ++m)
            if (IsMastPresent(working_, m) && !working_.IsSquareRigged(m)) return false;
    }
    working_.SetSquareRig(mast, !square);
    const int type = working_.GetTypeNumber();
    // Type 2 stands as long as mast 0 is square. Without this exit, turning a later mast lateen
    // would make it type 1 while mast 0 is still square.
    if (type == 2 && working_.IsSquareRigged(0)) return true;
    // The type moves one step along its chain: 17 becomes 18 when a mast turns square and 16 when
    // one turns lateen. A type without a matching pair keeps its number.
    for (const auto& [lateen, squareForm] : kRigTypes) {
        if (!square && lateen == type) {
            working_.SetTypeNumber(squareForm);
            break;
        }
        if (square && squareForm == type) {
            working_.SetTypeNumber(lateen);
            break;
        }
    }
    return true;
}

// Asks only the neighbouring mast, where ToggleRig asks all masts on that side. The answers agree
// while the masts have no gap and the square ones come first.
bool CShipRemodel::CanToggleRig(int mast) const {
    if (!IsMastPresent(working_, mast)) return false;
    if (working_.IsSquareRigged(mast))
        return mast == kMastCount - 1 || !IsMastPresent(working_, mast + 1) ||
               !working_.IsSquareRigged(mast + 1);
    return mast == 0 || !IsMastPresent(working_, mast - 1) || working_.IsSquareRigged(mast - 1);
}

bool CShipRemodel::ToggleExtraSquareSail(int mast) {
    if (!IsMastPresent(working_, mast)) return false;
    working_.SetExtraSquareSail(mast, !working_.HasExtraSquareSail(mast));
    return true;
}

// A lateen mast is refused here, unlike in ToggleExtraSquareSail, which takes either rig.
bool CShipRemodel::ToggleExtraLateenSail(int mast) {
    if (!IsMastPresent(working_, mast) || !working_.IsSquareRigged(mast)) return false;
    working_.SetExtraLateenSail(mast, !working_.HasExtraLateenSail(mast));
    return true;
}

// --- Rooms -------------------------------------------------------------------------------------

bool CShipRemodel::CanRemoveKind(int kind) const {
    // The last stores must stay. A cargo hold may go only while one is without a load: 2 loads in
    // 3 holds allow it, 3 loads in 3 holds do not.
    if (kind == kCabinStores) return working_.CountCabins(kCabinStores) > 1;
    if (kind == kCabinCargoHold) return working_.CountLoads() < working_.CountCabins(kind);
    return true;
}

bool CShipRemodel::CanPlaceKind(int position, int kind) const {
    // The cycles ask about a kind other than the room's present one, so this count covers the
    // other rooms only. The limits are therefore the numbers before the new room is added: a
    // fourth sailors' room is allowed, a fifth is not.
    const int c = working_.CountCabins(kind);
    switch (kind) {
        case kCabinSailorsRoom:
            return c < 4;
        case kCabinGunBattery: {
            if (c >= 4) return false;
            // The places barred to guns depend on the hull: position 16 on the smallest size, 18
            // and above on the middle one, 25 and above on the largest.
            switch (working_.GetSizeClass()) {
                case 0:
                    return position != 16;
                case 1:
                    return position < 18;
                default:
                    return position < 25;
            }
        }
        case kCabinStores:
        case kUnbuiltCabin1:
        case kUnbuiltCabin2:
            return true;
        case kCabinCargoHold:
            return c < 5;
        default:
            return false;
    }
}

bool CShipRemodel::CycleCabin(int position) {
    if (position < 0 || position >= kCabinPositionCount) return false;
    const int kind = working_.GetCabinKind(position);
    // The two helpers take position and kind in opposite order, and both are ints, so a swapped
    // call would compile without complaint.
    if (InGroupA(kind)) return CycleGroupA(position, kind);
    if (InGroupB(kind)) return CycleGroupB(kind, position);
    return false;
}

bool CShipRemodel::CycleGroupA(int position, int kind) {
    if (!CanRemoveKind(kind)) return false;
    const bool extra = position == kExtraCabin1 || position == kExtraCabin2;
    int next = kind;
    if (!extra) {
        // An unbuilt kind at an ordinary position is not cycled.
        if (kind < 7 || kind > 10) return false;
        // Three steps reach the three other kinds around the ring: from 9 they are 10, 7 and 8.
        // When none can be placed, next stays the old kind and the result is false.
        for (int step = 1; step <= 3; ++step) {
            const int candidate = 7 + (kind - 7 + step) % 4;
            if (CanPlaceKind(position, candidate)) {
                next = candidate;
                break;
            }
        }
    } else {
        // The extra cabin: not built, then the four rooms, then not built again.
        const int unbuilt = position == kExtraCabin1 ? kUnbuiltCabin1 : kUnbuiltCabin2;
        next = unbuilt;
        // A built room goes on from the kind after its own and does not wrap. From 10 the search
        // starts at 11, finds nothing and leaves the cabin unbuilt, so each round passes through
        // that state once.
        const int from = kind >= 7 && kind <= 10 ? kind + 1 : 7;
        for (int candidate = from; candidate <= 10; ++candidate)
            if (CanPlaceKind(position, candidate)) {
                next = candidate;
                break;
            }
        // The fitting follows the cabin, and through it ComputeCost charges for the building and
        // ComputeDays adds its day.
        working_.SetFitting(position == kExtraCabin1 ? kFittingExtraCabin1 : kFittingExtraCabin2,
                            next != unbuilt);
    }
    working_.SetCabinKind(position, next);
    return next != kind;
}

bool CShipRemodel::CycleGroupB(int kind, int position) {
    const bool chapelRefused = GetGameContext().CurrentHero() == kChapelRefusingHero;
    int next = kind;
    // Eight steps visit every other kind from 12 to 20; after 20 comes 12 again.
    for (int step = 1; step <= 8; ++step) {
        const int candidate = 12 + (kind - 12 + step) % 9;
        // Single rooms may be repeated, while each other kind is allowed once in the ship. A room
        // of another kind therefore always finds a successor; a single room stays as it is when
        // all the others are taken or refused.
        if (candidate == kCabinSingleRoom || (working_.CountCabins(candidate) == 0 &&
                                              !(candidate == kCabinChapel && chapelRefused))) {
            next = candidate;
            break;
        }
    }
    working_.SetCabinKind(position, next);
    return next != kind;
}

int CShipRemodel::GetLastStoresPosition() const {
    // Gives a position only while exactly one stores room is left, the one that CanRemoveKind
    // protects; with none or several it is -1.
    if (working_.CountCabins(kCabinStores) != 1) return -1;
    for (int p = 0; p < kCabinPositionCount; ++p)
        if (working_.GetCabinKind(p) == kCabinStores) return p;
    return -1;
}

// --- Fittings and guns -------------------------------------------------------------------------

void CShipRemodel::CycleBowFitting() {
    const int present = working_.GetBowFitting();
    // The old fitting comes off before the new one goes on, so the bow carries one at a time. The
    // round is none, bow sail, bow gun, ram and none again; the smallest size skips the sail.
    if (present != kNoFitting) working_.SetFitting(present, false);
    int next = kNoFitting;
    switch (present) {
        case kFittingBow:
            next = kFittingBowGun;
            break;
        case kFittingBowGun:
            next = kFittingRam;
            break;
        case kFittingRam:
            next = kNoFitting;
            break;
        default:
            // Small ships carry no bow sail.
            next = working_.GetSizeClass() == 0 ? kFittingBowGun : kFittingBow;
            break;
    }
    if (next != kNoFitting) working_.SetFitting(next, true);
}

// Works like the bow with a shorter round: none, stern sail on the largest size only, stern gun,
// none.
void CShipRemodel::CycleSternFitting() {
    const int present = working_.GetSternFitting();
    if (present != kNoFitting) working_.SetFitting(present, false);
    int next = kNoFitting;
    if (present == kFittingStern)
        next = kFittingSternGun;
    else if (present == kNoFitting)
        // Only large ships carry a stern sail.
        next = working_.GetSizeClass() == 2 ? kFittingStern : kFittingSternGun;
    if (next != kNoFitting) working_.SetFitting(next, true);
}

bool CShipRemodel::ToggleArmour1() {
    if (working_.HasFitting(kFittingArmour1)) {
        // The second layer rests on the first, so the first cannot come off while the second is
        // on.
        if (working_.HasFitting(kFittingArmour2)) return false;
        working_.SetFitting(kFittingArmour1, false);
    } else {
        working_.SetFitting(kFittingArmour1, true);
    }
    return true;
}

bool CShipRemodel::ToggleArmour2() {
    if (working_.HasFitting(kFittingArmour2)) {
        working_.SetFitting(kFittingArmour2, false);
        return true;
    }
    // The second layer needs the first. The story flag is not asked here; OffersArmour2 answers
    // for that.
    if (!working_.HasFitting(kFittingArmour1)) return false;
    working_.SetFitting(kFittingArmour2, true);
    return true;
}

bool CShipRemodel::OffersArmour2() const {
    return working_.HasFitting(kFittingArmour1) && TheEvent().GetFlags().Test(kArmour2Flag);
}

void CShipRemodel::SetGunType(int type) {
    // A number outside the gun types is ignored and the present type stays.
    if (type >= 0 && type < kNoGunChoice) working_.SetGunType(type);
}

// --- Cost and days -----------------------------------------------------------------------------

void CShipRemodel::ComputeCost() {
    const CTown* town = GetCurrentTown();
    // Without a town there are no prices, and the last computed cost is kept.
    if (town == nullptr) return;
    const CShip& record = Record();
    std::int64_t cost = 0;
    for (int m = 0; m < kMastCount; ++m) {
        if (!IsMastPresent(working_, m)) continue;
        // Changing the rig costs 2000 in either direction, while an extra sail costs 1000 only
        // when added; taking one off is free.
        if ((working_.IsSquareRigged(m) != 0) != (record.IsSquareRigged(m) != 0)) cost += 2000;
        if (working_.HasExtraSquareSail(m) && !record.HasExtraSquareSail(m)) cost += 1000;
        if (working_.HasExtraLateenSail(m) && !record.HasExtraLateenSail(m)) cost += 1000;
    }
    const int fittingPrice = GetFittingPrice(town->GetDegree(0));
    // Only fittings the record lacks are charged, and removed ones bring nothing back.
    for (int f = 0; f < kPricedFittings; ++f)
        if (working_.HasFitting(f) && !record.HasFitting(f)) cost += fittingPrice;
    const int b = working_.CountCabins(kCabinGunBattery);
    const int g = working_.GetGunType();
    const int p = record.CountCabins(kCabinGunBattery);
    const int q = record.GetGunType();
    // With the same gun type, added batteries cost the full difference and removed ones return
    // half of it: from a worth of 4000 down to 1000 gives -1500. With another type the new guns
    // are paid in full and half the old worth is taken off, so 4000 replacing 1000 costs 3500.
    if (g != q || b != p) {
        const std::int64_t now = GetGunPrice(g, b, false);
        const std::int64_t old = GetGunPrice(q, p, false);
        if (g == q)
            cost += b <= p ? (now - old) / 2 : now - old;
        else
            cost += now - old / 2;
    }
    // The town's condition changes only what the player pays; a refund stays as computed. The
    // price is unsigned there, so a negative cost would turn into a huge one.
    if (cost > 0) {
        auto price = static_cast<std::uint32_t>(std::min<std::int64_t>(cost, INT32_MAX));
        town->ApplyConditionToPrice(price);
        cost = std::min<std::int64_t>(price, INT32_MAX);
    }
    cost_ = ClampToInt(cost);
}

void CShipRemodel::ComputeDays() {
    const CShip& record = Record();
    int days = 0;
    for (int m = 0; m < kMastCount; ++m) {
        if (!IsMastPresent(working_, m)) continue;
        // Work on the rig takes two days however many masts are changed, and here taking a sail
        // off counts as well, although ComputeCost does not charge for it.
        if ((working_.IsSquareRigged(m) != 0) != (record.IsSquareRigged(m) != 0) ||
            working_.HasExtraSquareSail(m) != record.HasExtraSquareSail(m) ||
            working_.HasExtraLateenSail(m) != record.HasExtraLateenSail(m)) {
            days = 2;
            break;
        }
    }
    for (int f = 0; f < kPricedFittings; ++f)
        if (working_.HasFitting(f) && !record.HasFitting(f)) ++days;
    bool rooms = false;
    bool quarters = false;
    for (int p = 0; p < kCabinPositionCount; ++p) {
        const int kind = working_.GetCabinKind(p);
        if (kind == record.GetCabinKind(p)) continue;
        // The new kind decides. Any number of rooms turned into kinds 7 to 11 takes two days
        // together, and so does any number turned into 12 to 20; an extra cabin returned to its
        // unbuilt kind adds none.
        rooms = rooms || (kind >= 7 && kind <= 11);
        quarters = quarters || InGroupB(kind);
    }
    days += (rooms ? 2 : 0) + (quarters ? 2 : 0);
    // A new gun type adds one day. A rig change, one added fitting, two rooms turned into 7 to 11
    // and new guns make 2 + 1 + 2 + 1 = 6 days.
    if (working_.GetGunType() != record.GetGunType()) ++days;
    days_ = days;
}

// --- Confirmation and payment ------------------------------------------------------------------

bool CShipRemodel::ConfirmRemodel() {
    const int keeper = Keeper();
    if (figurehead_ == kFigureheadAskItem && !KeeperAsks(keeper, kFigureheadQuestion)) return false;
    // Removals alone may take no days. The talk, the payment and the waiting are then skipped, but
    // armour taken off must still lower the durability.
    if (days_ == 0) {
        AdjustDurability();
        return true;
    }
    // The full price is kept so that a refused payment can put it back; otherwise the next attempt
    // would take the discount from an already reduced cost.
    const int before = cost_;
    CPerson* carpenter = nullptr;
    if (cost_ >= 1) {
        CPerson* holder =
            GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(kPostCarpenter);
        if (holder != nullptr && holder->GetLevel() >= kDiscountLevel) {
            carpenter = holder;
            // One percent for every five levels: level 25 gives 5 and level 40 gives 8, so 10000
            // becomes 9200. The product is formed in 64 bits, since a large cost times the
            // percentage may not fit an int.
            const int percent = holder->GetLevel() / 5;
            cost_ = ClampToInt(cost_ - std::int64_t{cost_} * percent / 100);
            const int line = PickMessageForSpeaker(holder, kCarpenterLines);
            if (line >= 0) GetPresenter().TalkMessage(holder->GetIndex(), line, {});
            const MessageArg args[] = {Digits(percent)};
            KeeperSays(keeper, kDiscountLine, args);
        }
    }
    if (!PayRemodel(GetPersonTable().GetPersonRecord(keeper))) {
        cost_ = before;
        return false;
    }
    AdjustDurability();
    // The carpenter gains experience only when his discount was used and the payment went through.
    if (carpenter != nullptr) {
        carpenter->GainFirstExperience(50, true);
        carpenter->GainSecondExperience(20, true);
    }
    const MessageArg args[] = {Digits(days_)};
    KeeperSays(keeper, kDaysLine, args);
    GetPresenter().PlayEffect(kRemodelEffect, 2, 1);
    // Three days run 144 ticks. A tick that reports false ends the waiting early, but the
    // remodelling still counts as confirmed because it is already paid.
    for (int tick = 0; tick < kRemodelTicksPerDay * days_; ++tick)
        if (!TickWorld()) break;
    return true;
}

// False means that no money moved, either for want of it or because the player declined. A cost of
// 0 passes without a word.
bool CShipRemodel::PayRemodel(const CPerson* keeperRecord) {
    const int keeper = keeperRecord != nullptr ? keeperRecord->GetIndex() : edition::kPersonNone;
    CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    if (cost_ > 0) {
        const MessageArg args[] = {Digits(cost_)};
        // The cast to unsigned holds because the cost is above 0 in this branch.
        if (force == nullptr || force->GetMoney() < static_cast<std::uint32_t>(cost_)) {
            KeeperSays(keeper, kShortOfMoney, args);
            return false;
        }
        if (!KeeperAsks(keeper, kPayQuestion, args)) return false;
        force->AddMoney(-std::int64_t{cost_});
        return true;
    }
    if (cost_ < 0) {
        const MessageArg args[] = {Digits(-std::int64_t{cost_})};
        if (keeper == edition::kPersonNone)
            GetPresenter().ShowMessage(kRefundText, args);
        else
            GetPresenter().TalkAt(keeper, 0, kRefundText, args);
        // The cost is negative here, so its negation adds to the hero's money.
        if (force != nullptr) force->AddMoney(-std::int64_t{cost_});
    }
    return true;
}

// Adds or takes one size step for each layer that differs from the record: both layers added on
// size class 1 give 16. The record stays unchanged until Commit, so a second call before that
// would apply the difference again.
void CShipRemodel::AdjustDurability() {
    const CShip& record = Record();
    int armour = 0;
    for (const int f : {kFittingArmour1, kFittingArmour2})
        armour += (working_.HasFitting(f) ? 1 : 0) - (record.HasFitting(f) ? 1 : 0);
    const std::int64_t d = std::int64_t{working_.GetDurability()} + armour * SizeStep(working_);
    // The result stays between 1 and the maximum. The inner max keeps the upper bound from falling
    // below 1, which std::clamp does not allow.
    working_.SetDurability(
        static_cast<int>(std::clamp<std::int64_t>(d, 1, std::max(working_.GetMaxDurability(), 1))));
}

// --- Commit ------------------------------------------------------------------------------------

void CShipRemodel::Commit() {
    if (ship_ == edition::kShipNone) return;
    CShip& record = GetShipTable().GetShip(ship_);
    // Read before the copy overwrites the record, as ExchangeFigurehead needs the item that was
    // mounted until now.
    const int mounted = record.GetFigureheadItem();
    // The copy keeps its table index, so assigning it writes the whole record back.
    record = working_;
    // The name follows the assignment, which would otherwise bring back the name held in the copy.
    record.SetName(newName_);
    MoveExcessSailors(record);
    RedistributeSupplies();
    if (figurehead_ != mounted) ExchangeFigurehead(mounted);
    HoldsPastFifthToStores(record);
    NoteShipDesignChange();
}

void CShipRemodel::MoveExcessSailors(CShip& record) {
    // Measured on the record already written back, so the limit is that of the remodelled ship.
    int excess = record.GetSailors() - record.GetMaxSailors();
    if (excess <= 0) return;
    record.SetSailors(record.GetMaxSailors());
    // Takes off only what the ship really accepted, by comparing its sailors before and after: of
    // 30 spare sailors, a ship whose number rises by 12 leaves 18 for the next.
    const auto give = [&excess](CShipBase& ship) {
        const int before = ship.GetSailors();
        ship.AddSailors(excess);
        excess -= ship.GetSailors() - before;
    };
    if (CFleet* fleet = GetHeroFleet())
        for (int place = 0; place < kFleetShipPlaces && excess > 0; ++place)
            if (CShip* ship = fleet->GetFleetShip(place).GetShip();
                ship != nullptr && ship != &record)
                give(*ship);
    // Ships of the hero's fleet are served first, then those docked in this town. Sailors still
    // left after both are gone, and without a town the second round does not take place.
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    for (int i = 0; i < kSavedShipCount && excess > 0; ++i) {
        CShip& ship = GetShipTable().GetShip(i);
        if (&ship != &record && ship.IsShipPresent() && ship.GetDockTown() == town->GetIndex())
            give(ship);
    }
}

// Pools the water and food of the whole fleet and deals them out anew, because the remodelled ship
// may now have a different number of stores. Each ship is emptied as it is counted, so nothing is
// there twice when the sums are handed out.
void CShipRemodel::RedistributeSupplies() {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    int water = 0;
    int food = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (CShip* ship = fleet->GetFleetShip(place).GetShip()) {
            water += ship->GetWater();
            food += ship->GetFood();
            ship->SetWater(0);
            ship->SetFood(0);
        }
    fleet->DistributeSupplies(water, food, true);
}

// The old figurehead goes to the store and the new one to this ship. A number outside the item
// table means none on that side, so mounting the first one or removing the last moves a single
// item.
void CShipRemodel::ExchangeFigurehead(int mounted) {
    if (mounted >= 0 && mounted < edition::kItemCount)
        GetItemTable().GetItem(mounted).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    if (figurehead_ >= 0 && figurehead_ < edition::kItemCount)
        GetItemTable().GetItem(figurehead_).MoveToOwner(SItemOwner(SItemOwner::Ship, ship_));
}

void CShipRemodel::HoldsPastFifthToStores(CShip& record) {
    // Loads are compacted before any hold is turned into stores.
    record.CompactLoads();
    int holds = 0;
    // The count rises only on cargo holds, since the && stops before it on other rooms. The first
    // kShipLoadCount holds by position stay, and each later one becomes stores.
    for (int p = 0; p < kCabinPositionCount; ++p)
        if (record.GetCabinKind(p) == kCabinCargoHold && ++holds > kShipLoadCount)
            record.SetCabinKind(p, kCabinStores);
}

void CShipRemodel::RestorePosts() {
    // Posts were saved only if the ship was the hero's flagship when opened; for other ships the
    // present posts are left alone.
    if (!savedPostsValid_) return;
    CPlayerFleetData& posts = GetFleetTable().GetPlayerFleetData();
    posts.ResetPosts();
    posts.ClearPost(kPlayerSlot);
    // Each officer returns to a free room of his old kind, perhaps at another position. If two
    // shared a kind and one such room is left, the one from the lower slot gets it and the other
    // stays without a post.
    for (const auto& [person, kind] : savedPosts_) {
        if (person == edition::kPersonNone) continue;
        const int slot = posts.FindFreeSlotOfCabinKind(kind);
        if (slot >= 0 && slot < kCabinPositionCount) posts.SetPostPerson(slot, person);
    }
}

}  // namespace nv7

#endif
