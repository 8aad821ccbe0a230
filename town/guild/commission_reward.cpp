/*
 * Reckons what a commission pays from its record, and the sum owed in a debt collection.
 * GetRequestReward takes a base sum from RewardOfKind, which combines route length, sea-area
 * factor and the fields of the request's kind, then applies the hero's bonus and clamps the result
 * to 32 bits. A lookup that finds no town, item, pirate leader or village falls back to a neutral
 * factor or a zero value. No money moves here, so a menu can ask for the sum as freely as a
 * payment can.
 */
#include "town/guild/commission_reward.h"

#include <algorithm>
#include <array>

#include "edition/edition.h"
#include "sea/maps/route_travel.h"
#include "world/game_context.h"
#include "world/town/request_element.h"
#include "world/town/request_template.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kAreas = 7;
// The New World lies beyond the ocean: a route there counts three segments more.
constexpr int kNewWorldArea = 6;
constexpr int kNewWorldExtraHops = 3;

// The table is symmetric, so the order of the two areas does not matter. Among areas 0 to 5 the
// factor is the difference of the indices plus one, so 1 and 4 give 4; area 6 has values of its
// own.
constexpr std::array<std::array<int, kAreas>, kAreas> kDistanceFactors{{
    {1, 2, 3, 4, 5, 6, 2},
    {2, 1, 2, 3, 4, 5, 2},
    {3, 2, 1, 2, 3, 4, 2},
    {4, 3, 2, 1, 2, 3, 3},
    {5, 4, 3, 2, 1, 2, 4},
    {6, 5, 4, 3, 2, 1, 5},
    {2, 2, 2, 3, 4, 5, 1},
}};

// Area 8 lies outside the factor table, so a town without a record ends up with distance factor 1.
int SeaAreaOf(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record ? record->GetSeaAreaIndex() : 8;
}

std::int64_t SellingPrice(int town, int good) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record ? record->GetSellingPrice(good, 4) : 0;
}

std::int64_t RewardOfKind(const CRequest& request) {
    const int own = request.GetOwnTown();
    const int target = request.GetTargetTown();
    std::int64_t hops = 1;
    // Without a target the route counts as one segment, so the products below do not fall to zero.
    // A target in area 6 at 4 hops counts as 7.
    if (target != edition::kTownNone) {
        hops = CountRouteHops(own, target);
        if (SeaAreaOf(target) == kNewWorldArea) hops += kNewWorldExtraHops;
    }
    const std::int64_t f = SeaAreaDistanceFactor(SeaAreaOf(own), SeaAreaOf(target));
    const std::int64_t amount = request.GetAmount();
    auto itemValue = [&]() -> std::int64_t {
        const int item = request.GetItem();
        if (item < 0 || item >= edition::kItemCount) return 0;
        return GetItemTable().GetItem(item).GetValue();
    };
    switch (request.GetKind()) {
        case RequestKind::DeliverDocuments:
            return hops * f * 1000;
        case RequestKind::BuyGoods:
            return 2 * amount * SellingPrice(own, request.GetGood()) + 3000;
        case RequestKind::TransportGoods:
            // Multiplying by 5 before halving loses less to rounding. Ten goods at 50, two hops
            // and factor 2 give (1250 + 2000) * 2 = 6500.
            return (amount * SellingPrice(target, request.GetGood()) * 5 / 2 + hops * 1000) * f;
        case RequestKind::FindPerson:
            return hops * f * 800 + 20000;
        case RequestKind::Escort:
            return hops * f * 800 + 12000;
        case RequestKind::CollectDebt:
            return hops * f * 800 + 24000;
        case RequestKind::CatchCriminal:
            return hops * f * 800 + 27000;
        case RequestKind::TransportTreasure:
            return hops * f * 1200;
        case RequestKind::BuyTreasure:
            return itemValue() * 12 / 10 + f * 3000;
        case RequestKind::FindTreasure:
            return itemValue() * 12 / 10 + 5000;
        case RequestKind::HuntPirates: {
            const CPerson* leader = GetPersonTable().GetPersonRecord(request.GetPirateLeader());
            return leader ? leader->GetLevel() * 2000 : 0;
        }
        case RequestKind::ExploreVillage: {
            const int village = request.GetVillage();
            if (village < 0 || village >= CVillageElement::kCount) return 0;
            return GetVillageTable().GetVillage(village).GetGrade() * 40000;
        }
        case RequestKind::GetIntroductionLetter:
            return GetPersonTable().GetPlayerPerson().GetLetterHeld() != 0 ? 130000 : 100000;
        case RequestKind::GetRecommendationLetter:
            return 150000;
        default:
            return 0;
    }
}

}  // namespace

int SeaAreaDistanceFactor(int areaA, int areaB) {
    if (areaA < 0 || areaA >= kAreas || areaB < 0 || areaB >= kAreas) return 1;
    return kDistanceFactors[static_cast<std::size_t>(areaA)][static_cast<std::size_t>(areaB)];
}

std::uint32_t GetRequestReward(const CRequest& request) {
    std::int64_t reward = RewardOfKind(request);
    // The bonus comes before the clamp and in 64 bits, so the product cannot wrap at 32 bits; 4001
    // becomes 6001.
    if (GetGameContext().CurrentHero() == 0) reward = reward * 3 / 2;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(reward, 0, 0xffffffff));
}

std::uint32_t GetCommissionDebt(const CRequest& request) {
    if (request.GetKind() != RequestKind::CollectDebt) return 0;
    const SRequestTemplate* client = GetRequestTemplate(request.GetTemplate());
    return client ? client->GetMoneyAmount() : 0;
}

}  // namespace nv7
