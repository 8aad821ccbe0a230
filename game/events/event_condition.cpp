#include "game/events/event_condition.h"

#include <array>

#include "core/random.h"
#include "edition/edition.h"
#include "game/events/event_base_codes.h"
#include "game/events/event_data.h"
#include "game/events/event_numbers.h"
#include "world/calendar.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_data.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kYes = 1;
constexpr int kNo = 0;

int YesNo(bool yes) {
    return yes ? kYes : kNo;
}

int Bits(std::uint32_t w, int from, int count) {
    return static_cast<int>((w >> from) & ((1u << count) - 1));
}

CFleet* FleetRecord(int fleet) {
    return GetFleetTable().GetFleetRecord(fleet);
}

// Kind 3: a person and a ship post.
int AskPersonPost(std::uint32_t w) {
    const int person = Bits(w, 0, 8);
    const int q = Bits(w, 8, 8);
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    if (q <= 16) {
        const int post = q == 16 ? 17 : q;
        if (IsEventPerson(person)) return YesNo(data.GetShipPostOfPerson(person) == post);
        return YesNo(data.GetShipPostHolder(post) != edition::kPersonNone);
    }
    CPerson* record = IsEventPerson(person) ? GetPersonTable().GetPersonRecord(person) : nullptr;
    if (record == nullptr) return kNo;
    if (q == 254) return YesNo(record->IsFreeForPlayer());
    if (q == 255) return YesNo(record->IsInPlayerForce());
    return kNo;
}

// Kind 4: the item is the player's (his store, or a person free for him holds it).
int AskItemHeld(std::uint32_t w) {
    const int item = Bits(w, 16, 8);
    if (!IsEventItem(item)) return kYes;
    const CItem& record = GetItemTable().GetItem(item);
    if (record.IsInStore()) return kYes;
    const SItemOwner owner = record.GetOwner();
    if (owner.kind != SItemOwner::Person) return kNo;
    const CPerson* holder = GetPersonTable().GetPersonRecord(owner.index);
    return YesNo(holder != nullptr && holder->IsFreeForPlayer());
}

// Kind 6: the current date against a date with fields that may be "any".
int AskDate(std::uint32_t w) {
    const SDate now(GetWorld().GetTickCount());
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    int month = Bits(w, 11, 4);
    int day = Bits(w, 6, 5);
    if (month == 12) month = player.GetBirthMonth();
    if (day == 31) day = player.GetBirthDay();
    struct Field {
        int wanted;
        int current;
        bool any;
    };
    const std::array<Field, 4> fields = {{
        {Bits(w, 15, 7), now.year, Bits(w, 15, 7) >= 99},
        {month, now.month, month >= 12},
        {day, now.day, day >= 31},
        {Bits(w, 0, 6), now.tick, Bits(w, 0, 6) >= 48},
    }};
    for (const Field& f : fields) {
        if (f.any || f.wanted == f.current) continue;
        return f.current > f.wanted ? 2 : 0;
    }
    return 1;
}

// Kind 7: a value of a person.
int AskPerson(std::uint32_t w) {
    const int person = Bits(w, 16, 9);
    if (!IsEventPerson(person)) return kYes;
    const CPerson* p = GetPersonTable().GetPersonRecord(person);
    if (p == nullptr) return kYes;
    const int s = Bits(w, 8, 8);
    const int n = Bits(w, 0, 8);
    if (s <= 5) return CompareForCondition(p->GetAttribute(s), n);
    if (s >= 19 && s <= 28) return CompareForCondition(p->GetSkill(s - 19), n * 5);
    switch (s) {
        case 6:
            return CompareForCondition(p->GetLife(), n);
        case 7:
        case 8:
        case 9:
            return YesNo(!IsEventItem(n) || p->FindEquipment(n) != kSlotNone);
        case 10:
            return YesNo(p->GetCondition() == n);
        case 11:
            return YesNo(p->GetMood() == n);
        case 12:
            return YesNo(p->GetFamiliarity() == n);
        case 13:
            return CompareForCondition(p->GetLevel(), n);
        case 14:
            return CompareForCondition(p->GetFirstLevel(), n);
        case 15:
            return CompareForCondition(p->GetSecondLevel(), n);
        case 16:
            return CompareForCondition(p->GetTotalExperience(), n);
        case 17:
            return CompareForCondition(p->GetFirstExperience(), n);
        case 18:
            return CompareForCondition(p->GetSecondExperience(), n);
        case 29:
            return YesNo(p->GetForce() == n);
        default:
            return kYes;
    }
}

// Kind 8: the hero's fleet.
int AskHeroFleet(std::uint32_t w) {
    const CFleet* fleet = GetHeroFleet();
    const int s = Bits(w, 24, 4);
    const int goods = Bits(w, 16, 8);
    const int n = Bits(w, 0, 12);
    if (fleet == nullptr || s > 4) return kYes;
    int water = 0;
    int food = 0;
    switch (s) {
        case 0:
            if (goods >= edition::kTradeGoodCount) return kYes;
            return CompareForCondition(fleet->CountCargo(goods), n);
        case 1:
            fleet->GetSupplyTotals(water, food);
            return CompareForCondition(water, n);
        case 2:
            fleet->GetSupplyTotals(water, food);
            return CompareForCondition(food, n);
        case 3:
            return CompareForCondition(fleet->GetSailorCount(), n);
        default:
            return CompareForCondition(fleet->GetDurabilityPercent(), n);
    }
}

// A town fits bits 0-9 of a fleet condition; the base edition matches a town code.
bool TownMatches(int town, std::uint32_t w) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return false;
    if constexpr (edition::kIsBase) {
        return base::MatchTownCode(town, Bits(w, 0, 8));
    } else {
        const int v = Bits(w, 0, 8);
        switch (Bits(w, 8, 2)) {
            case 0:
                return town == v;
            case 1:
                return record->GetCultureIndex() == v;
            case 2:
                return record->GetSeaAreaIndex() == v;
            default:
                return true;
        }
    }
}

// Kind 9: a fleet of a person or of a force's leader.
int AskFleet(std::uint32_t w) {
    const int k = Bits(w, 24, 1);
    const int x = Bits(w, 16, 8);
    const CFleet* fleet = FleetRecord(FindFleetOfPersonOrForce(k, x));
    if (fleet == nullptr) return kNo;
    switch (Bits(w, 25, 3)) {
        case 0:
            return YesNo(fleet->IsInUse());
        case 1: {
            if (TownMatches(fleet->GetTownIndex(), w)) return kYes;
            if (k == 0) return kNo;
            std::array<int, edition::kFleetCount> fleets{};
            const int count = GetFleetTable().ListFleetsOfForce(x, fleets);
            for (int i = 0; i < count; ++i) {
                const CFleet* f = FleetRecord(fleets[static_cast<std::size_t>(i)]);
                if (f != nullptr && TownMatches(f->GetTownIndex(), w)) return kYes;
            }
            return kNo;
        }
        case 2:
            return CompareForCondition(fleet->GetFatigue(), Bits(w, 0, 7));
        case 3:
            return YesNo(fleet->GetOrder() == Bits(w, 8, 8));
        case 4:
            return YesNo(fleet->TestFlag(static_cast<std::uint8_t>(1u << Bits(w, 0, 3))));
        default:
            return kYes;
    }
}

// The sea area named by a culture in a force condition; 8 for none.
int CultureArea(int code) {
    if constexpr (edition::kIsBase) {
        return base::CultureCodeToGroup(code);
    } else {
        if (code >= 21) return 8;
        return GetCultureTable().GetCulture(code).GetSeaArea();
    }
}

// Kind 10, selector 3: the relation to another force.
int AskRelation(const CForce& force, std::uint32_t w) {
    const int other = Bits(w, 8, 5);
    const int r = Bits(w, 5, 3);
    if (!IsEventForce(other)) return kNo;
    if (r != kRelationAllied) return YesNo(force.GetRelation(other) == r);
    if (force.GetRelation(other) != kRelationAllied) return kNo;
    const int hero = HeroForceIndex();
    if (force.GetIndex() != hero && other != hero) return kYes;
    // The alliance target is kept by the force allied with the hero's.
    const CForce* partner =
        GetForceTable().GetForceRecord(force.GetIndex() == hero ? other : force.GetIndex());
    return YesNo(partner != nullptr && partner->GetAllianceTarget() == Bits(w, 0, 5));
}

// Kind 10, selector 5: power in the sea areas.
int AskPower(const CForce& force, std::uint32_t w) {
    const int area = Bits(w, 13, 3);
    switch (Bits(w, 22, 2)) {
        case 0: {
            const int a = CultureArea(Bits(w, 8, 5));
            if (a < 0 || a >= kSeaAreaCount) return kNo;
            return YesNo(GetForceTable().FindStrongestInArea(a) == force.GetIndex());
        }
        case 1:
            if (area >= kSeaAreaCount) return kNo;
            return YesNo(GetForceTable().FindStrongestInArea(area) == force.GetIndex());
        case 2:
            if (area >= kSeaAreaCount) return kNo;
            return CompareForCondition(force.GetAreaPower(area), Bits(w, 0, 13) * 10LL);
        default:
            return CompareForCondition(force.GetTotalPower(), Bits(w, 0, 13) * 10LL);
    }
}

// Kind 10: a force.
int AskForce(std::uint32_t w) {
    const int f = Bits(w, 16, 5);
    if (!IsEventForce(f) || (w & (1u << 27))) return kYes;
    const CForce& force = GetForceTable().GetForce(f);
    switch (Bits(w, 24, 3)) {
        case 0:
            return YesNo(force.IsInUse());
        case 1:
            return CompareForCondition(force.GetMoney(), DecodeScaledNumber(w));
        case 2: {
            const int head = Bits(w, 8, 5);
            if (!IsEventForce(head)) return kYes;
            return YesNo(force.GetHeadForceIndex() == head);
        }
        case 3:
            return AskRelation(force, w);
        case 4: {
            const int other = Bits(w, 8, 5);
            if (!IsEventForce(other)) return kNo;
            return CompareForCondition(force.GetGoodwill(other), Bits(w, 0, 7));
        }
        case 5:
            return AskPower(force, w);
        case 6:
            return YesNo(force.GetStrategy() == Bits(w, 8, 8));
        default:
            return YesNo(force.GetStrategyTarget() == Bits(w, 8, 5));
    }
}

// Kind 11: a town.
int AskTown(std::uint32_t w) {
    const CTown* town = GetTownTable().GetTownRecord(Bits(w, 16, 8));
    if (town == nullptr) return kYes;
    const int c = Bits(w, 8, 8);
    const int n = Bits(w, 0, 8);
    switch (Bits(w, 24, 4)) {
        case 0:
            if (!IsEventForce(c)) return kYes;
            return CompareForCondition(town->GetShare(c), n);
        case 1:
            if (c == 255) return YesNo(town->CountWanted() < 2);
            if (c == 254) return YesNo(town->CountWanted() > 0);
            if (c >= edition::kTradeGoodCount) return kYes;
            return CompareForCondition(town->GetWantedLevel(c), n);
        case 2: {
            const int condition = Bits(w, 8, 4);
            if (condition >= kTownConditionCount) return kYes;
            return YesNo(town->GetCondition() == condition);
        }
        default:
            return kYes;
    }
}

// Kind 12: a scheme in use, or a free scheme record.
int AskScheme(std::uint32_t w) {
    const int s = Bits(w, 24, 4);
    const int actor = Bits(w, 19, 5);
    const int target = Bits(w, 14, 5);
    if (!IsEventForce(actor) || !IsEventForce(target)) return kYes;
    const CSchemeElement& schemes = GetSchemeTable();
    int extra1 = edition::kTownNone;
    int extra2 = edition::kForceNone;
    switch (s) {
        case 1:
        case 7:
            extra2 = Bits(w, 0, 5);
            break;
        case 6:
        case 8:
        case 9:
            extra1 = Bits(w, 0, 7);
            break;
        case 10:
            return YesNo(schemes.FindFreeScheme(0, CSchemeElement::kCount) >= 0);
        default:
            if (s > 10) return kYes;
            break;
    }
    return YesNo(schemes.HasScheme(s, actor, target, extra2, extra1));
}

// Kind 13: an event counter, or the days since the day it holds.
int AskCounter(std::uint32_t w, const CEventData& data) {
    const std::uint16_t raw = data.GetCounter(Bits(w, 24, 2));
    long long v = raw == CEventData::kUnsetCounter ? 0 : raw;
    if (w & (1u << 16)) v = static_cast<long long>(GetWorld().GetTickCount() / kTicksPerDay) - v;
    return CompareForCondition(v, Bits(w, 0, 16));
}

}  // namespace

int CompareForCondition(long long value, long long number) {
    return value < number ? 0 : (value == number ? 1 : 2);
}

long long DecodeScaledNumber(std::uint32_t word) {
    long long n = (word >> 3) & 0x1fff;
    for (int i = static_cast<int>(word & 7); i > 0; --i)
        n *= 10;
    return n;
}

bool CheckConditionResult(int r, int expectation) {
    switch (expectation) {
        case 0:
            return r == 0;
        case 1:
            return r == 1;
        case 2:
            return r == 2;
        case 3:
            return r == 0 || r == 1;
        case 4:
            return r == 0 || r == 2;
        case 5:
            return r == 1 || r == 2;
        default:
            return true;
    }
}

int FindFleetOfPersonOrForce(int k, int x) {
    if (k == 0) {
        if (!IsEventPerson(x)) return edition::kFleetNone;
        return GetFleetTable().FindFleetOfCommander(x);
    }
    if (k != 1 || !IsEventForce(x)) return edition::kFleetNone;
    const int leader = GetForceTable().GetForce(x).GetLeaderIndex();
    if (!IsEventPerson(leader)) return edition::kFleetNone;
    return GetFleetTable().FindFleetOfCommander(leader);
}

int EvaluateEventCondition(std::uint32_t w, const CEventData& data) {
    switch (static_cast<ConditionKind>(w >> 28)) {
        case kConditionRandom:
            return CompareForCondition(Random(1000), Bits(w, 0, 10));
        case kConditionFlag:
            return YesNo(data.GetFlagSet().Test(Bits(w, 0, 8)));
        case kConditionItemInWorld: {
            const int item = Bits(w, 0, 8);
            if (!IsEventItem(item)) return kYes;
            return YesNo(GetItemTable().GetItem(item).GetOwner().kind == SItemOwner::World);
        }
        case kConditionPersonPost:
            return AskPersonPost(w);
        case kConditionItemHeld:
            return AskItemHeld(w);
        case kConditionShipModel: {
            const int ship = Bits(w, 16, 8);
            if (ship >= CShipElement::kModelCount) return kNo;
            return YesNo(GetShipTable().GetShipModel(ship) == Bits(w, 0, 8) + kFirstModelShip);
        }
        case kConditionDate:
            return AskDate(w);
        case kConditionPerson:
            return AskPerson(w);
        case kConditionHeroFleet:
            return AskHeroFleet(w);
        case kConditionFleet:
            return AskFleet(w);
        case kConditionForce:
            return AskForce(w);
        case kConditionTown:
            return AskTown(w);
        case kConditionScheme:
            return AskScheme(w);
        case kConditionCounter:
            return AskCounter(w, data);
        case kConditionRuin: {
            const int ruin = Bits(w, 0, 5);
            if (ruin >= CRemainsElement::kCount) return kYes;
            return YesNo(GetRemainsTable().IsDiscovered(ruin));
        }
        case kConditionTrue:
            return kYes;
    }
    return kYes;
}

bool CheckConditionRefs(const CEventData& data, std::uint32_t at, std::uint32_t limit) {
    SConditionRefs refs;
    const auto file = data.Image();
    if (!ParseConditionRefs(file, at, limit, refs)) return false;
    auto meets = [&](int condition, int expectation) {
        std::uint32_t word = 0;
        return data.GetConditionWord(condition, word) &&
               CheckConditionResult(EvaluateEventCondition(word, data), expectation);
    };
    std::uint32_t p = refs.lists;
    for (int kind = 0; kind < 6; ++kind) {
        for (int i = 0; i < refs.counts[static_cast<std::size_t>(kind)]; ++i, p += 2) {
            const int condition = ReadU16At(file, p);
            // A condition number past the table is passed over.
            if (condition >= data.Map().conditions) continue;
            if (!meets(condition, kind)) return false;
        }
    }
    for (int g = 0; g < refs.orGroups; ++g) {
        const std::uint16_t members = ReadU16At(file, p);
        p += 2;
        bool any = false;
        for (int m = 0; m < 4; ++m) {
            const int field = (members >> (12 - 4 * m)) & 0xf;
            if (field == 0) continue;
            // Once one member holds, the others are not asked (a random one draws nothing).
            if (!any && meets(ReadU16At(file, p), field - 1)) any = true;
            p += 2;
        }
        if (!any) return false;
    }
    return true;
}

}  // namespace nv7
