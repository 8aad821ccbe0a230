// What is said at the tavern's tables: the keeper's rumours, the town's special person, the
// chain of topics he or the keeper runs through, and the barmaid's gossip.

#include <array>
#include <cstdlib>
#include <string>

#include "core/random.h"
#include "edition/edition.h"
#include "town/tavern.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/geometry.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/town/village_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Familiarity starts at 0 for a stranger: a rumour or an introduction sets 1, and handing over the
// wanted item sets 2, which HintNearbyItem requires before it gives coordinates.
constexpr int kFamiliarKnown = 1;
constexpr int kFamiliarTrusted = 2;
constexpr int kMapItemKind = 8;
constexpr std::int32_t kFarX = 40000;
constexpr std::int32_t kFarY = 20000;
constexpr int kWantedPressing = 150;
// A town's own person introducing himself, and his word that the item he seeks lies near: the
// base edition's 979 and 980 are its staff officer's lines.
constexpr int kIntroducesHimself = edition::kIsBase ? 2067 : 979;
constexpr int kItemNearby = edition::kIsBase ? 2068 : 980;

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

// An item of the sea area already lies in the world waiting to be found.
bool AreaHasLostItem(int area) {
    // The keeper's and the barmaid's treasure talk give up when this is true, so neither puts a
    // further item into an area while one is still waiting there.
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (item.GetSeaArea() == area && item.IsInWorld() && !item.IsFound()) return true;
    }
    return false;
}

// The lowest of the area's items that no one has placed yet, by the key; -1 when none.
template <class Accept, class Key>
int LowestUnplacedItem(int area, Accept accept, Key key) {
    // The strict comparison keeps the earlier item on a tie: with keys 300, 200 and 200 at items
    // 4, 7 and 9 the answer is 7.
    int best = -1;
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (item.GetSeaArea() != area || item.IsReserved() || item.IsFound() || item.IsInWorld() ||
            !accept(item))
            continue;
        if (best < 0 || key(item) < key(GetItemTable().GetItem(best))) best = i;
    }
    return best;
}

// The limits belong to the farther word: 499 gives the first word, 500 and 1999 the second, 2000
// the third.
const char* DistanceWord(std::int32_t d) {
    if (d < 500) return "稍遠";
    return d < 2000 ? "很遠" : "遙遠";
}

// Fleets of another force than the hero's that the player does not know yet.
template <class Accept>
std::vector<int> UnknownForeignFleets(Accept accept) {
    // The filter runs last, so it sees only unknown foreign fleets in use. The list may be empty,
    // which the callers notice by a negative PickRandom.
    std::vector<int> out;
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet& fleet = GetFleetTable().GetFleet(n);
        if (!fleet.IsInUse() || fleet.TestFlag(CFleet::kKnown) ||
            fleet.GetForceIndex() == HeroForceIndex() || !accept(fleet))
            continue;
        out.push_back(n);
    }
    return out;
}

bool HasForce(const CFleet& fleet) {
    return GetForceTable().GetForceRecord(fleet.GetForceIndex()) != nullptr;
}

// -1 stands for no area, so a fleet whose town number has no record does not match a real sea
// area.
int TownArea(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetSeaAreaIndex() : -1;
}

}  // namespace

// ---- the keeper's rumours ----

int CBar::TellForceRumour() {
    // Candidates are forces with power in this sea area whose leader is still a stranger to the
    // player. Without one the answer is 0 and nothing is said.
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    const int area = town->GetSeaAreaIndex();
    std::vector<int> forces;
    for (int n = 0; n < edition::kForceCount; ++n) {
        const CForce& force = GetForceTable().GetForce(n);
        const CPerson* leader = force.GetLeader();
        if (force.IsInUse() && force.GetAreaPower(area) > 0 && leader != nullptr &&
            leader->GetFamiliarity() == 0 && !leader->IsPlayer())
            forces.push_back(n);
    }
    const int n = PickRandom(forces);
    if (n < 0) return 0;
    const CForce& force = GetForceTable().GetForce(n);
    // Raising the familiarity takes this force out of later picks, so repeated calls work through
    // the strangers one by one.
    force.GetLeader()->SetFamiliarity(kFamiliarKnown, true);
    Keeper(972, 973,
           {force.GetLeader()->GetLastName(), TownName(force.GetHomeTownIndex()),
            force.GetTypeName()});
    if (town->GetShare(n) > 0 && scene_ != nullptr) scene_->RefreshTownHeader();
    return 1;
}

// Only undiscovered towns of the current town's culture are considered. The pick is not marked as
// discovered here, so a later call can name it again.
int CBar::TellUndiscoveredTown() {
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return 0;
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (town.IsInUse() && !town.IsDiscovered() &&
            town.GetCultureIndex() == here->GetCultureIndex())
            towns.push_back(t);
    }
    const int t = PickRandom(towns);
    if (t < 0) return 0;
    Keeper(974, 975, {TownName(t)});
    return 1;
}

int CBar::TellTreasureRumour() {
    const CTown* town = GetCurrentTown();
    if (!rich_ || town == nullptr) return 0;
    const int area = town->GetSeaAreaIndex();
    if (AreaHasLostItem(area)) return 0;
    const int best = LowestUnplacedItem(
        area, [](const CItem& item) { return item.GetEffectValue() == 0; },
        [](const CItem& item) { return item.GetValue(); });
    if (best < 0) return 0;
    CItem& item = GetItemTable().GetItem(best);
    // The hero's power in the area must exceed a twentieth of the value, rounded down: an item
    // worth 10000 gives 500 and needs 501. When the cheapest item fails, dearer ones would fail
    // too, so no other is tried.
    if (static_cast<std::int64_t>(item.GetValue()) / 20 >=
        HeroForce().GetAreaPower(item.GetSeaArea()))
        return 0;
    PersonSays(FacilityKeeper(kFacility), 1019, {SeaAreaName(item.GetSeaArea()), item.GetName()});
    if (HeroForce().GetTotalPower() > 19999) PersonSays(FacilityKeeper(kFacility), 1027);
    // From now on the item counts as waiting: AreaHasLostItem blocks further treasure talk for the
    // area until it is found, and HintNearbyItem can point to it unless it is of kMapItemKind.
    item.SetInWorld(true);
    return 1;
}

// ---- the special person ----

void IntroduceTownPerson(int town, int person) {
    CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return;
    // Message 1156 takes the person's name before the player's and 1157 the other way round, so
    // the argument order must follow the message number.
    if (town == 5 || town == 13 || town == 25)
        PersonSays(person, 1156, {record->GetFirstName(), PlayerFirstName()});
    else if (town == 34 || town == 38 || town == 47)
        PersonSays(person, 1157, {PlayerFirstName(), record->GetFirstName()});
    else
        PersonSays(person, kIntroducesHimself, {PlayerFirstName()});
    record->SetFamiliarity(kFamiliarKnown, true);
}

int CBar::TalkAboutWantedItem(int town, int person, int item) {
    // A number outside the item table becomes a null pointer and is treated as not in store, so
    // the talk goes on to the hint.
    CItem* wanted =
        item >= 0 && item < edition::kItemCount ? &GetItemTable().GetItem(item) : nullptr;
    if (wanted != nullptr && wanted->GetOwner().kind == SItemOwner::Store) {
        static constexpr std::array<int, 7> kHeroShows{982, 983, 984, 985, -1, -1, -1};
        static constexpr std::array<int, 7> kHeroOffers{987, 988, 989, 990, -1, -1, -1};
        PersonSays(person, 981);
        HeroSays(kHeroShows, {wanted->GetName()});
        PersonSays(person, 986);
        HeroSays(kHeroOffers);
        if (PersonAsks(person, 991))
            HandOverWantedItem(town, person, item);
        else
            PersonSays(person, 993);
        return 1;
    }
    // An answer of 0 means the hint has already spoken. Only on 1 does a topic follow, and its
    // result can be ignored because TellTopic says a fallback line when it finds nothing.
    if (TownPersonHint(town, person, item) == 0) return 1;
    TellTopic(person);
    return 1;
}

void HandOverWantedItem(int town, int person, int item) {
    int id = 992;
    switch (town) {
        case 11:
        case 13:
        case 57:
        case 61:
            id = 1166;
            break;
        case 15:
        case 50:
            id = 1168;
            break;
        case 22:
            id = 1169;
            break;
        case 34:
        case 58:
            id = 1167;
            break;
        default:
            break;
    }
    if (id == 1166)
        PersonSays(person, id, {PlayerFirstName()});
    else
        PersonSays(person, id);
    // An item number out of range skips the move, but a person with a record still becomes
    // trusted. That level unlocks the exact position in HintNearbyItem.
    if (item >= 0 && item < edition::kItemCount)
        GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
    if (CPerson* record = GetPersonTable().GetPersonRecord(person))
        record->SetFamiliarity(kFamiliarTrusted, true);
}

// Answers 0 when the person has said something and 1 when the caller must carry on; this is the
// reverse of the topics, where 1 means spoken.
int CBar::TownPersonHint(int town, int person, int item) {
    const int r = Random(3);
    if (r == 0) {
        int id = 1165;
        switch (town) {
            case 0:
            case 54:
                id = 1162;
                break;
            case 5:
            case 22:
            case 57:
                id = 1158;
                break;
            case 7:
            case 29:
                id = 1164;
                break;
            case 11:
                id = 1159;
                break;
            case 15:
            case 47:
                id = 1160;
                break;
            case 38:
                id = 1161;
                break;
            case 58:
                id = 1163;
                break;
            default:
                break;
        }
        PersonSays(person, id, {PlayerFirstName()});
        return 0;
    }
    // Once the wanted item is in the world this branch no longer applies, so the same roll falls
    // to the return of 1 and a topic is told instead.
    if (r == 1 && item >= 0 && item < edition::kItemCount &&
        !GetItemTable().GetItem(item).IsInWorld()) {
        CItem& wanted = GetItemTable().GetItem(item);
        PersonSays(person, kItemNearby, {wanted.GetName()});
        wanted.SetInWorld(true);
        return 0;
    }
    return 1;
}

int CBar::TalkAsTrusted(int town, int person) {
    if (Random(6) == 0)
        TalkTownPersonLine(town, person);
    else if (Random(5) < 4)
        TellTopic(person);
    else
        TownPersonOwnLine(person);
    return 1;
}

// Message numbers run parallel to person numbers, so person 3 says 1008; renumbering persons or
// messages breaks the pairing.
void TownPersonOwnLine(int person) {
    PersonSays(person, 1005 + person);
}

void TalkTownPersonLine(int town, int person) {
    static constexpr std::array<std::pair<int, int>, 21> kLines{{
        {0, 1170},  {2, 1172},  {5, 1173},  {7, 1171},  {11, 1174}, {13, 1175}, {58, 1175},
        {15, 1176}, {38, 1176}, {19, 1177}, {22, 1178}, {57, 1178}, {25, 1179}, {47, 1179},
        {29, 1180}, {34, 1181}, {42, 1182}, {50, 1183}, {54, 1184}, {61, 1186}, {65, 1185},
    }};
    // Towns missing from the table keep 1165, the same fallback TownPersonHint starts from.
    int id = 1165;
    for (const auto& [t, line] : kLines)
        if (t == town) id = line;
    PersonSays(person, id);
}

// ---- the topic chain ----

bool CBar::EnterTopic(int topic) {
    // The first topic entered is remembered in firstTopic_, and coming back to it answers false.
    // TellTopic does not clear the field, so it also limits later calls on the same object.
    if (firstTopic_ == topic) return false;
    if (firstTopic_ == kNoTopic) firstTopic_ = topic;
    return true;
}

int CBar::TellTopic(int speaker) {
    using Topic = int (CBar::*)(int);
    static constexpr std::array<Topic, 4> kTopics{&CBar::HintNearbyItem, &CBar::TellWantedGood,
                                                  &CBar::TellWantedGoodNearby,
                                                  &CBar::TellFleetWhereabouts};
    const int start = Random(4);
    // Each topic passes to the next of the cycle; the chain stops where it began.
    for (int k = 0; k < 4; ++k) {
        // With start 3 the order is 3, 0, 1, 2. If firstTopic_ already holds 1 from an earlier
        // call, only 3 and 0 are tried before the chain breaks off.
        const int topic = (start + k) % 4;
        if (!EnterTopic(topic)) break;
        if ((this->*kTopics[static_cast<std::size_t>(topic)])(speaker)) return 1;
    }
    // Reached when no topic tried had anything to say or the chain was cut short, so the speaker
    // still has a line.
    PersonSays(speaker, 976);
    return 0;
}

int CBar::HintNearbyItem(int speaker) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    const SWorldPoint here = town->GetPosition();
    int best = -1;
    std::int32_t bestX = kFarX, bestY = kFarY;
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (item.GetSeaArea() != town->GetSeaAreaIndex() || !item.IsInWorld() || item.IsFound() ||
            item.GetKind() == kMapItemKind)
            continue;
        const std::int32_t dx = std::abs(item.GetPosition().x - here.x);
        const std::int32_t dy = std::abs(item.GetPosition().y - here.y);
        // A later item wins only by being closer on both axes. From a best of 500 by 400, an item
        // at 300 by 200 replaces it, while one at 300 by 450 does not.
        if (dx < bestX && dy < bestY) {
            best = i;
            bestX = dx;
            bestY = dy;
        }
    }
    if (best < 0) return 0;
    CItem& item = GetItemTable().GetItem(best);
    const std::string name = item.GetName();
    // Smaller y is north and larger x is east. Equal y reads as south and equal x as east, though
    // an offset under 150 is left out of the sentence anyway.
    const char* ns = item.GetPosition().y < here.y ? "北" : "南";
    const char* ew = item.GetPosition().x >= here.x ? "東" : "西";
    // An axis is mentioned from 150 up. Offsets of 600 in x and 100 in y give message 996 with the
    // middle distance word and east or west only; 100 and 100 give 998 with the name alone.
    if (bestX > 149 && bestY > 149)
        PersonSays(speaker, 995, {name, DistanceWord(bestY), ns, DistanceWord(bestX), ew});
    else if (bestX > 149)
        PersonSays(speaker, 996, {name, DistanceWord(bestX), ew});
    else if (bestY < 150)
        PersonSays(speaker, 998, {name});
    else
        PersonSays(speaker, 997, {name, DistanceWord(bestY), ns});
    // A speaker at the trusted level adds the coordinates, and only then is the item's location
    // marked as told. Speakers without a person record are treated as not trusted.
    const CPerson* record = GetPersonTable().GetPersonRecord(speaker);
    if (record != nullptr && record->GetFamiliarity() == kFamiliarTrusted) {
        PersonSays(speaker, 994, {FormatLatLong(item.GetPosition())});
        item.SetLocationTold(true);
    }
    return 1;
}

namespace {

// The more pressing of a town's two wanted entries.
const SWantedEntry& PressingWanted(const CTown& town) {
    // The higher level wins and a tie keeps the first: levels 40 and 90 give the second, 60 and 60
    // the first. When both are empty the first comes back, so callers must still test IsEmpty.
    const SWantedEntry& first = *town.GetWantedEntry(0);
    const SWantedEntry& second = *town.GetWantedEntry(1);
    if (!second.IsEmpty() && (first.IsEmpty() || first.level < second.level)) return second;
    return first;
}

}  // namespace

int CBar::TellWantedGood(int speaker) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    const SWantedEntry& entry = PressingWanted(*town);
    if (entry.IsEmpty() || entry.level < 1 || entry.level >= kWantedPressing) return 0;
    PersonSays(speaker, entry.level < 50 ? 999 : 1000, {GoodName(entry.good)});
    return 1;
}

int CBar::TellWantedGoodNearby(int speaker) {
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return 0;
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (t == here->GetIndex() || !town.IsInUse() ||
            town.GetSeaAreaIndex() != here->GetSeaAreaIndex())
            continue;
        for (const SWantedEntry& e : town.GetWantedEntries())
            if (!e.IsEmpty() && e.level < kWantedPressing) {
                // One fitting entry is enough. Without the break a town with two would be listed
                // twice and gain a second chance in the pick.
                towns.push_back(t);
                break;
            }
    }
    const int t = PickRandom(towns);
    if (t < 0) return 0;
    const SWantedEntry& entry = PressingWanted(GetTownTable().GetTown(t));
    if (entry.IsEmpty() || entry.level <= 0) return 0;
    PersonSays(speaker, entry.level <= 49 ? 1001 : 1002, {TownName(t), GoodName(entry.good)});
    return 1;
}

int CBar::TellFleetWhereabouts(int speaker) {
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return 0;
    const int culture = here->GetCultureIndex();
    const int n = PickRandom(UnknownForeignFleets([culture](const CFleet& fleet) {
        // The match is on the culture of the town the fleet lies in, not on its force. A fleet
        // whose town number has no record is rejected.
        const CTown* town = GetTownTable().GetTownRecord(fleet.GetTownIndex());
        return town != nullptr && town->GetCultureIndex() == culture;
    }));
    if (n < 0) return 0;
    CFleet& fleet = GetFleetTable().GetFleet(n);
    // Marking the fleet known takes it out of UnknownForeignFleets, so neither this topic nor the
    // barmaid's gossip picks it while the mark stands.
    fleet.SetKnown(true);
    if (HasForce(fleet))
        PersonSays(speaker, 1003,
                   {ForceName(fleet.GetForceIndex()), TownName(fleet.GetTownIndex())});
    else
        PersonSays(speaker, 1198, {TownName(fleet.GetTownIndex())});
    return 1;
}

// ---- the barmaid's gossip ----

int BarmaidTellsTreasure(int town) {
    const int area = TownArea(town);
    if (area < 0 || AreaHasLostItem(area)) return 0;
    const int best = LowestUnplacedItem(
        area, [](const CItem& item) { return item.GetKind() >= 2 && item.GetKind() <= 4; },
        [](const CItem& item) { return item.GetEffectValue(); });
    if (best < 0) return 0;
    CItem& item = GetItemTable().GetItem(best);
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    // The player's two experience values together must reach 250 times the effect: an effect of 40
    // asks for 10000. The sum and the product are computed in 64 bits so that large values do not
    // overflow an int.
    if (static_cast<std::int64_t>(player.GetFirstExperience()) + player.GetSecondExperience() <
        static_cast<std::int64_t>(item.GetEffectValue()) * 250)
        return 0;
    const std::string_view address = FormOfAddress();
    const int barmaid = TownKeeperEntry(CBar::kBarmaidEntry);
    PersonSays(barmaid, 1029, {address, item.GetName(), SeaAreaName(area)});
    if (player.GetLevel() > 49) PersonSays(barmaid, 1032, {address});
    item.SetInWorld(true);
    return 1;
}

int CBar::BarmaidTellsHunters() {
    const int n =
        PickRandom(UnknownForeignFleets([](const CFleet& fleet) { return fleet.GetOrder() == 0; }));
    if (n < 0) return 0;
    CFleet& fleet = GetFleetTable().GetFleet(n);
    // A picked fleet without a force ends the talk before SetKnown, so it stays unknown, and no
    // second pick is made.
    if (!HasForce(fleet)) return 0;
    fleet.SetKnown(true);
    const std::string force = ForceName(fleet.GetForceIndex());
    const std::string_view address = FormOfAddress();
    const int barmaid = TownKeeperEntry(kBarmaidEntry);
    if (rich_) {
        PersonSays(barmaid, 1034, {PlayerLastName()});
        PersonSays(PlayerNumber(), 977);
        PersonSays(barmaid, 1035, {force});
    } else {
        PersonSays(barmaid, 1036, {address});
        PersonSays(PlayerNumber(), 977);
        PersonSays(barmaid, 1037, {force, address});
    }
    return 1;
}

int CBar::BarmaidTellsFleetCourses() {
    const int area = TownArea(GetCurrentTownIndex());
    const int n = PickRandom(UnknownForeignFleets([area](const CFleet& fleet) {
        // Order 6 is tested first, so the target of such a fleet is not looked up as a town.
        return fleet.GetOrder() != 6 && TownArea(fleet.GetOrderTarget()) == area;
    }));
    if (n < 0) return 0;
    CFleet& fleet = GetFleetTable().GetFleet(n);
    fleet.SetKnown(true);
    const std::string target = TownName(fleet.GetOrderTarget());
    if (HasForce(fleet))
        Barmaid(1038, 1039, {ForceName(fleet.GetForceIndex()), target});
    else
        Barmaid(1199, 1200, {target});
    return 1;
}

int CBar::BarmaidTellsFleetsInPort() {
    const int area = TownArea(GetCurrentTownIndex());
    const int n = PickRandom(UnknownForeignFleets(
        [area](const CFleet& fleet) { return TownArea(fleet.GetTownIndex()) == area; }));
    if (n < 0) return 0;
    CFleet& fleet = GetFleetTable().GetFleet(n);
    fleet.SetKnown(true);
    const std::string town = TownName(fleet.GetTownIndex());
    if (HasForce(fleet))
        Barmaid(1040, 1041, {ForceName(fleet.GetForceIndex()), town});
    else
        Barmaid(1201, 1202, {town});
    return 1;
}

int CBar::BarmaidTellsConditions() {
    const int here = GetCurrentTownIndex();
    const int area = TownArea(here);
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (t != here && town.IsInUse() && town.GetSeaAreaIndex() == area &&
            town.GetCondition() < kConditionNormal)
            towns.push_back(t);
    }
    const int t = PickRandom(towns);
    if (t < 0) return 0;
    const CTown& town = GetTownTable().GetTown(t);
    Barmaid(1067, 1068, {town.GetName(), town.GetConditionName()});
    // Conditions 5 to 11 inclusive draw a second remark after the news itself.
    if (town.GetCondition() >= 5 && town.GetCondition() <= 11)
        PersonSays(TownKeeperEntry(kBarmaidEntry), 1138);
    return 1;
}

int CBar::BarmaidTellsVillage() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr || town->GetShare(HeroForceIndex()) < 31) return 0;
    const SWorldPoint here = town->GetPosition();
    int best = -1;
    std::int32_t bestX = kFarX, bestY = kFarY;
    for (int v = 0; v < CVillageElement::kCount; ++v) {
        if (GetVillageTable().IsKnown(v)) continue;
        const SWorldPoint at = GetVillageTable().GetVillage(v).GetPosition();
        const std::int32_t dx = std::abs(at.x - here.x);
        const std::int32_t dy = std::abs(at.y - here.y);
        // Closer on both axes wins outright; closer on one and farther on the other wins by the
        // smaller sum. From a best of 300 by 100, a village at 350 by 20 replaces it, since 370 is
        // less than 400.
        const bool nearer =
            (dx < bestX && dy < bestY) ||
            (((dx < bestX && dy > bestY) || (dx > bestX && dy < bestY)) && dx + dy < bestX + bestY);
        if (!nearer) continue;
        best = v;
        bestX = dx;
        bestY = dy;
    }
    if (best < 0) return 0;
    // Only the position is told. The village is not marked as known here, so a later call can name
    // the same one again.
    Barmaid(1196, 1197, {FormatLatLong(GetVillageTable().GetVillage(best).GetPosition())});
    return 1;
}

}  // namespace nv7
