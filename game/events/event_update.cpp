/*
 * Applies one packed 32-bit update of an event script to the running game. The top four bits
 * choose the kind, and the other bits are cut into fields whose layout depends on it. Apply
 * handles the short kinds itself and passes the others to a method that checks its fields and then
 * changes the tables of persons, ships, fleets, forces, towns or schemes. Flags and counters are
 * instead kept in the CEventData given by the caller. JoinHero and LeaveHero are shared by two
 * kinds of update, so that posts and captaincies change together with a person's force. The result
 * is 1 or 0, where 0 stands for a field out of range or a refused change in most methods.
 */
#include "game/events/event_update.h"

#include <algorithm>

#include "edition/edition.h"
#include "game/events/event_condition.h"
#include "game/events/event_data.h"
#include "game/events/event_numbers.h"
#include "ui/views/view.h"
#include "world/calendar.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/scheme/scheme_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Sound effects of the updates: an item gained, a person joining.
constexpr int kItemEffect = 1;
constexpr int kJoinEffect = 48;
// The pause before a person's joining is told.
constexpr std::uint32_t kJoinPauseMs = 500;
// The ship update names ship 3 anew.
constexpr int kNamedShip = 3;
constexpr std::string_view kNamedShipName = "艾留西奧";
// The first ship records a script may build for a fleet of the hero's force.
constexpr int kFirstFreeShipRecord = 8;

// Reads a byte field as -128 to 127, so 200 becomes -56.
int SignedByte(int b) {
    return static_cast<std::int8_t>(b & 0xff);
}

void PlayEffect(int effect) {
    GetPresenter().PlayEffect(effect, 2, 1);
}

}  // namespace

// Unpacks a number from the low 16 bits: three bits of decimal exponent and, above them, 13 bits
// of signed value. 0xFFF2 has exponent 2 and value 0x1FFE, which is 8190 - 8192 = -2, so the
// result is -200. The largest, 4095 with seven zeros, does not fit in 32 bits.
long long DecodeSignedScaledNumber(std::uint32_t word) {
    long long n = static_cast<long long>((word >> 3) & 0x1fff);
    if (n & 0x1000) n -= 0x2000;
    for (int i = static_cast<int>(word & 7); i > 0; --i)
        n *= 10;
    return n;
}

bool JoinHero(int person, int cabinKind) {
    CPerson* p = GetPersonTable().GetPersonRecord(person);
    // The change of force comes first because it can be refused; nothing else has been touched by
    // then.
    if (p == nullptr || !p->SetForce(HeroForceIndex())) return false;
    p->SetFamiliarity(2, true);
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    if (cabinKind != kNoCabinKind) {
        // A missing free slot is no failure: the person joins without a post.
        const int slot = data.FindFreeSlotOfCabinKind(cabinKind);
        if (slot != kNoPostSlot) data.SetPostPerson(slot, person);
    }
    // Life is set to the person's base skill 0, whatever it was before joining.
    p->SetLife(p->GetBaseSkill(0, false));
    ViewManager().WaitMilliseconds(kJoinPauseMs);
    PlayEffect(kJoinEffect);
    const MessageArg args[] = {p->GetFullName()};
    GetPresenter().ShowMessageId(kJoinedMessage, args);
    return true;
}

// Takes a person out of the hero's force, looking first among the posts, then among the captains
// of the hero's fleet, then among fleet commanders. A hit in the first two ends the search. The
// force is cleared at the end even if the person held no position, so false means only that there
// is no such person.
bool LeaveHero(int person) {
    CPerson* p = GetPersonTable().GetPersonRecord(person);
    if (p == nullptr) return false;
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int slot = data.FindPersonSlot(person);
    bool done = false;
    if (slot != kNoPostSlot) {
        data.ClearPost(slot);
        done = true;
    }
    CFleet* hero = GetHeroFleet();
    // Starts at 1, so the captain of the ship in place 0 is not looked at.
    for (int place = 1; !done && hero != nullptr && place < kFleetShipPlaces; ++place) {
        CShip* ship = hero->GetFleetShip(place).GetShip();
        if (ship == nullptr || ship->GetCaptain() != person) continue;
        // The captain is cleared before the ship leaves the fleet, so it does not go to town still
        // naming this person.
        ship->SetCaptain(edition::kPersonNone);
        const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
        hero->RemoveShipToTown(place,
                               force != nullptr ? force->GetHomeTownIndex() : edition::kTownNone);
        done = true;
    }
    for (int n = 0; !done && n < edition::kFleetCount; ++n) {
        CFleet& fleet = GetFleetTable().GetFleet(n);
        // Someone who commands a fleet cannot leave it running, so the fleet is disbanded, with no
        // town named for it.
        if (fleet.IsInUse() && fleet.GetCommanderIndex() == person)
            fleet.Disband(edition::kTownNone);
    }
    p->SetForce(edition::kForceNone);
    return true;
}

int SEventUpdateData::Apply(CEventData& data) const {
    switch (static_cast<UpdateKind>(m_word >> 28)) {
        case kUpdateFlag: {
            const int flag = Bits(0, 8);
            // Eight bits can name more flags than the set may hold, so the number is checked
            // before Set.
            if (flag >= SEventFlags::kCount) return 0;
            data.GetFlagSet().Set(flag, Bits(16, 1) != 0);
            return 1;
        }
        case kUpdateItemInWorld:
            if (!IsEventItem(Bits(0, 8))) return 0;
            GetItemTable().GetItem(Bits(0, 8)).SetInWorld(Bits(16, 1) != 0);
            return 1;
        case kUpdateJoinOrLeave: {
            const int person = Bits(0, 8);
            if (!IsEventPerson(person)) return 0;
            if (!Bits(16, 1)) return LeaveHero(person) ? 1 : 0;
            // Bit 12 asks for joining without a cabin; otherwise the post number is turned into
            // the cabin kind that JoinHero looks for.
            const int post = Bits(8, 4);
            const bool seated = !Bits(12, 1) && post != 17;
            return JoinHero(person, seated ? ShipPostToCabinKind(post) : kNoCabinKind) ? 1 : 0;
        }
        case kUpdateItemGained:
            return ApplyItem();
        case kUpdateShip:
            return ApplyShip();
        case kUpdateTime:
            return ApplyTime();
        case kUpdatePerson:
            return ApplyPerson();
        case kUpdateHeroFleet:
            return ApplyHeroFleet();
        case kUpdateFleet:
            return ApplyFleet();
        case kUpdateForce:
            return ApplyForce();
        case kUpdateTown:
            // The base edition reads a town update by a shorter set of rules.
            if constexpr (edition::kIsBase) return ApplyTownUpdate();
            return ApplyTown();
        case kUpdateScheme:
            return ApplyScheme();
        case kUpdateCounter:
            return ApplyCounter(data);
    }
    // A kind without a case above changes nothing.
    return 0;
}

int SEventUpdateData::ApplyItem() const {
    const int item = Bits(16, 8);
    if (!IsEventItem(item)) return 0;
    CItem& record = GetItemTable().GetItem(item);
    // A low byte of 0 takes the item out of everyone's hands without a word. Any other value puts
    // it into the store, and the sound and message follow only if that move succeeded.
    if (Bits(0, 8) == 0) return record.MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0)) ? 1 : 0;
    if (!record.MoveToOwner(SItemOwner(SItemOwner::Store, 0))) return 0;
    PlayEffect(kItemEffect);
    const MessageArg args[] = {record.GetName()};
    GetPresenter().ShowMessageId(kItemGainedMessage, args);
    return 1;
}

int SEventUpdateData::ApplyShip() const {
    const int ship = Bits(16, 3);
    // The byte counts models from 0, while the ship table holds them from kFirstModelShip on; the
    // sum is checked against the table's size below.
    const int model = Bits(8, 8) + kFirstModelShip;
    const int town = Bits(0, 8);
    if (ship >= CShipElement::kModelCount || model >= edition::kShipCount || !IsEventTown(town))
        return 0;
    // The target ship is rebuilt in place from the model, so what refers to it by number keeps
    // working.
    CShip& record = GetShipTable().GetShip(ship);
    if (!record.BuildFromShip(model, town)) return 0;
    if (ship == kNamedShip) record.SetName(kNamedShipName);
    return 1;
}

// Lets the given number of days pass by running the world tick by tick, so that whatever is due on
// the way happens. The loop ends early when TickWorld returns false, and the result is still 1.
// Zero days give 0.
int SEventUpdateData::ApplyTime() const {
    const long long ticks = static_cast<long long>(Bits(0, 16)) * kTicksPerDay;
    for (long long t = 0; t < ticks; ++t) {
        if (!TickWorld()) break;
    }
    return ticks > 0 ? 1 : 0;
}

// The middle byte s chooses what to change and the low byte n is the value. Since n is read
// unsigned, the amounts added here run from 0 to 255 and cannot lower anything.
int SEventUpdateData::ApplyPerson() const {
    const int person = Bits(16, 8);
    const int s = Bits(8, 8);
    const int n = Bits(0, 8);
    CPerson* p = IsEventPerson(person) ? GetPersonTable().GetPersonRecord(person) : nullptr;
    if (p == nullptr) return 0;
    if (s <= 5) {
        p->AddAttribute(s, n);
        return 1;
    }
    switch (s) {
        case 6:
            p->AddLife(n);
            return 1;
        // The three numbers are treated alike: n names an item that passes to the person. The
        // sound and message come only for a person for whom IsPlayer holds.
        case 7:
        case 8:
        case 9: {
            if (!IsEventItem(n)) return 0;
            CItem& item = GetItemTable().GetItem(n);
            if (!item.MoveToOwner(SItemOwner(SItemOwner::Person, person))) return 0;
            if (p->IsPlayer()) {
                PlayEffect(kItemEffect);
                const MessageArg args[] = {p->GetFullName(), item.GetName()};
                GetPresenter().ShowMessageId(kPersonItemMessage, args);
            }
            return 1;
        }
        case 10:
            return p->SetCondition(n) ? 1 : 0;
        case 11:
            return p->SetMood(n) ? 1 : 0;
        case 12:
            p->SetFamiliarity(n, true);
            return 1;
        case 13:
            // Experience is given in hundreds, so one byte reaches up to 25,500.
            p->AddFirstExperienceSilent(n * 100);
            return 1;
        case 14:
            p->AddSecondExperienceSilent(n * 100);
            return 1;
        // Moves into and out of the hero's force go through JoinHero and LeaveHero, which also
        // deal with posts and ships. LeaveHero ends with the person in no force, so n is not
        // applied in that case. Moves between other forces need only SetForce.
        case 15: {
            if (!IsEventForce(n)) return 0;
            const int hero = HeroForceIndex();
            if (n == hero) return JoinHero(person, kNoCabinKind) ? 1 : 0;
            if (p->GetForce() == hero) return LeaveHero(person) ? 1 : 0;
            return p->SetForce(n) ? 1 : 0;
        }
        default:
            return 0;
    }
}

int SEventUpdateData::ApplyHeroFleet() const {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return 0;
    // The low 16 bits are signed, so 0xFFF6 means -10 and the same update can raise or lower.
    const int v = static_cast<std::int16_t>(Bits(0, 16));
    switch (Bits(24, 4)) {
        case 0:
            if (Bits(16, 8) >= edition::kTradeGoodCount) return 0;
            fleet->ChangeCargo(Bits(16, 8), 3, v);
            return 1;
        // Both numbers fill the supplies completely; the amount v plays no part.
        case 1:
        case 2:
            fleet->FillSupplies();
            return 1;
        case 3:
            fleet->ChangeSailorsPercent(v);
            return 1;
        case 4:
            fleet->ChangeDurabilityPercent(v);
            return 1;
        default:
            return 0;
    }
}

int SEventUpdateData::ApplyFleet() const {
    // Bit 24 tells whether the byte names a person or a force. A search that finds no fleet ends
    // at the null check below.
    const int n = FindFleetOfPersonOrForce(Bits(24, 1), Bits(16, 8));
    CFleet* fleet = GetFleetTable().GetFleetRecord(n);
    if (fleet == nullptr) return 0;
    switch (Bits(25, 3)) {
        case 0:
            fleet->Annihilate(false);
            return 1;
        case 1:
            fleet->AddFatigue(SignedByte(Bits(0, 8)));
            return 1;
        case 2: {
            const int order = Bits(8, 8);
            // A pursuit aims at the hero fleet's last port instead of the town in the word. For
            // the other orders the town may also be kTownNone.
            const int town = order == kOrderPursue ? HeroFleetLastPort() : Bits(0, 8);
            if (order > kOrderFormed || (!IsEventTown(town) && town != edition::kTownNone))
                return 0;
            fleet->SetOrder(order, town);
            return 1;
        }
        case 3: {
            const int bit = Bits(0, 8);
            // The flags are one byte, so only bits 0 to 7 exist: bit 3 gives the mask 0x08.
            if (bit > 7) return 0;
            const bool on = Bits(8, 1) != 0;
            fleet->SetFlag(static_cast<std::uint8_t>(1u << bit), on);
            // Clearing flag 0 also needs Revive; clearing or setting the others is just a change
            // of the flag.
            if (bit == 0 && !on) fleet->Revive();
            return 1;
        }
        case 4:
            return ApplyFleetShip(n);
        default:
            return 0;
    }
}

// Puts a ship of the given model into one place of a fleet. It is refused during an ocean scene
// and for the hero's own fleet.
int SEventUpdateData::ApplyFleetShip(int n) const {
    if (GetGameContext().CurrentSceneDesc().kind == SceneKind::Ocean) return 0;
    CFleet& fleet = GetFleetTable().GetFleet(n);
    const int place = Bits(8, 3);
    const int model = Bits(0, 8) + kFirstModelShip;
    if (place >= kFleetShipPlaces || model >= edition::kShipCount) return 0;
    if (fleet.IsHeroFleet()) return 0;
    // A fleet outside the hero's force takes the model's number itself as its ship. The hero's
    // force needs a ship record of its own, built from the model.
    if (!fleet.IsHeroForceFleet()) {
        fleet.LoseShip(place);
        fleet.AddShip(model, place);
    } else {
        const int record = GetShipTable().FindFreeShip();
        // The new record must lie in the range from kFirstFreeShipRecord up to the saved ships; a
        // free ship found elsewhere is not used.
        if (record < kFirstFreeShipRecord || record >= kSavedShipCount) return 0;
        const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
        const int home = force != nullptr ? force->GetHomeTownIndex() : edition::kTownNone;
        CShip& ship = GetShipTable().GetShip(record);
        if (!ship.BuildFromShip(model, home)) return 0;
        ship.SetSailors(ship.GetRequiredSailors());
        // The old ship is given up only after the new one has been built, so a failed build leaves
        // the fleet as it was.
        fleet.LoseShip(place);
        fleet.AddShip(record, place);
    }
    // The script may name a place beyond the fleet's last ship, so the places are compacted after
    // either way of adding.
    fleet.CompactShips();
    return 1;
}

int SEventUpdateData::ApplyForce() const {
    const int f = Bits(16, 8);
    // Bit 27 lies just above the three-bit selector used below; a word with it set is refused.
    if (!IsEventForce(f) || Bits(27, 1)) return 0;
    CForce& force = GetForceTable().GetForce(f);
    const int b = Bits(8, 8);
    switch (Bits(24, 3)) {
        case 0:
            force.Collapse();
            return 1;
        case 1:
            // The whole word can be passed, because the decoder reads only its low 16 bits.
            force.AddMoney(DecodeSignedScaledNumber(m_word));
            return 1;
        case 2:
            // A number that is not a force is no error here: it removes the head force.
            return force.SetHeadForce(IsEventForce(b) ? b : edition::kForceNone) ? 1 : 0;
        case 3: {
            if (!IsEventForce(b)) return 0;
            // The low byte is split: the top three bits are the relation and the lower five a
            // target force. The target counts only for kRelationAllied; otherwise it is none,
            // whatever the bits hold.
            const int relation = Bits(5, 3);
            const int target = relation == kRelationAllied ? Bits(0, 5) : edition::kForceNone;
            if (!IsEventForce(target) && target != edition::kForceNone) return 0;
            return force.SetRelation(b, relation, target) ? 1 : 0;
        }
        case 4:
            if (!IsEventForce(b)) return 0;
            force.AddGoodwill(b, SignedByte(Bits(0, 8)));
            return 1;
        case 5:
            if (b >= 3) return 0;
            // Strategy and target are stored by one call, so this case passes the present target
            // along, and case 6 does the same with the present strategy.
            force.SetStrategy(b, force.GetStrategyTarget());
            return 1;
        case 6:
            if (!IsEventForce(b)) return 0;
            force.SetStrategy(force.GetStrategy(), b);
            return 1;
        default: {
            const int area = Bits(13, 3);
            if (area >= kSeaAreaCount) return 0;
            // A signed 13-bit number in tens: 0x1FFF is 8191 - 8192 = -1 and changes the power by
            // -10. The range is -40,960 to 40,950.
            int change = Bits(0, 13);
            if (change & 0x1000) change -= 0x2000;
            force.AddAreaPower(area, change * 10);
            return 1;
        }
    }
}

int SEventUpdateData::ApplyTown() const {
    const int s = Bits(24, 4);
    // Handled before the town is looked up, because the byte that names a town in the other cases
    // may name a culture or a sea area in this one.
    if (s == 5) return ApplyTownCondition();
    CTown* town = GetTownTable().GetTownRecord(Bits(16, 8));
    if (town == nullptr) return 0;
    const int b = Bits(8, 8);
    const int low = Bits(0, 8);
    switch (s) {
        case 0:
            if (!IsEventForce(b)) return 0;
            return town->ChangeShare(b, SignedByte(low), true, true) ? 1 : 0;
        case 1:
            if (b >= edition::kTradeGoodCount) return 0;
            // Values from 200 up are a command to remove the wanted good; lower ones are stored
            // with the entry.
            if (low >= 200) {
                town->RemoveWanted(b);
                return 1;
            }
            return town->SetWantedEntry(town->ChooseWantedSlot(), b, low) ? 1 : 0;
        case 2: {
            const int facility = Bits(8, 4);
            if (facility >= kFacilityCount) return 0;
            town->SetFacility(facility, Bits(0, 1) != 0);
            return 1;
        }
        case 3:
            if (!IsEventItem(low)) return 0;
            return GetItemTable().GetItem(low).MoveToOwner(
                       SItemOwner(SItemOwner::Town, town->GetIndex()))
                       ? 1
                       : 0;
        case 4:
            town->SetInUse(Bits(0, 1) != 0);
            return 1;
        default:
            return 0;
    }
}

// Changes the condition of all towns in a scope that are now in the condition from. Scope 0 is one
// town, 1 a culture, 2 a sea area and 3 every town. The result is 1 as soon as one town accepted
// the change.
int SEventUpdateData::ApplyTownCondition() const {
    const int from = Bits(4, 4);
    const int to = Bits(0, 4);
    const int scope = Bits(14, 2);
    const int which = Bits(16, 8);
    if (to >= kTownConditionCount) return 0;
    int changed = 0;
    for (int t = 0; t < edition::kTownCount; ++t) {
        CTown& town = GetTownTable().GetTown(t);
        const bool inScope = scope == 3 || (scope == 0 && t == which) ||
                             (scope == 1 && town.GetCultureIndex() == which) ||
                             (scope == 2 && town.GetSeaAreaIndex() == which);
        // A from value of 14 matches any present condition, so such an update does not depend on
        // the town's state.
        if (!inScope || (from != 14 && town.GetCondition() != from)) continue;
        if (town.SetCondition(to, 0)) changed = 1;
    }
    return changed;
}

// Knows only shares and wanted goods, with the fields in the same places as in ApplyTown.
int SEventUpdateData::ApplyTownUpdate() const {
    CTown* town = GetTownTable().GetTownRecord(Bits(16, 8));
    if (town == nullptr) return 0;
    const int value = Bits(0, 8);
    const int b = Bits(8, 8);
    const int s = Bits(24, 4);
    if (s == 1 && b < edition::kTradeGoodCount) {
        if (value >= 200)
            town->RemoveWanted(b);
        else
            town->SetWantedEntry(town->ChooseWantedSlot(), b, value);
        return 0;
    }
    if (s == 0 && IsEventForce(b)) {
        town->ChangeShare(b, SignedByte(value), true, true);
        return 1;
    }
    return 0;
}

int SEventUpdateData::ApplyScheme() const {
    const int kind = Bits(24, 4);
    const int actor = Bits(19, 5);
    const int target = Bits(14, 5);
    if (kind >= 10 || !IsEventForce(actor) || !IsEventForce(target)) return 0;
    CSchemeElement& schemes = GetSchemeTable();
    // The first four slots are tried first, and the whole table only when they are taken. With no
    // free slot the update is dropped.
    int n = schemes.FindFreeScheme(0, 4);
    if (n < 0) n = schemes.FindFreeScheme(0, CSchemeElement::kCount);
    if (n < 0) return 0;
    int extra1 = edition::kTownNone;
    int extra2 = edition::kForceNone;
    // The low bits are read according to the kind: five bits as a force for 1 and 7, seven bits as
    // a town for 6, 8 and 9. The remaining kinds leave both extras at none.
    if (kind == 1 || kind == 7) extra2 = Bits(0, 5);
    if (kind == 6 || kind == 8 || kind == 9) extra1 = Bits(0, 7);
    // The acting force's leader carries out the scheme, since the word has no field for an agent.
    const int agent = GetForceTable().GetForce(actor).GetLeaderIndex();
    return schemes.GetScheme(n).Setup(kind, actor, agent, target, Bits(8, 6), extra1, extra2) ? 1
                                                                                              : 0;
}

// Sets a counter to the current day, sets it to a number, or adds to it. Bit 23 is tested first,
// so it wins when bit 22 is set too.
int SEventUpdateData::ApplyCounter(CEventData& data) const {
    const int counter = Bits(24, 2);
    if (m_word & (1u << 23)) {
        const std::uint32_t day = GetWorld().GetTickCount() / kTicksPerDay;
        // Without the cap, day 70,000 would wrap to 4,464 in 16 bits. Adding below stops at the
        // same top, 65,534.
        data.SetCounter(counter, static_cast<std::uint16_t>(std::min<std::uint32_t>(day, 0xfffe)));
        return 1;
    }
    if (m_word & (1u << 22)) {
        // Bit 16 is the sign of the 17-bit number that the adding case reads, so a negative number
        // sets the counter to 0.
        data.SetCounter(counter, Bits(16, 1) ? 0 : static_cast<std::uint16_t>(Bits(0, 16)));
        return 1;
    }
    const std::uint16_t value = data.GetCounter(counter);
    // An unset counter has no value to add to, so it stays unset.
    if (value == CEventData::kUnsetCounter) return 0;
    int add = Bits(0, 17);
    // Sign-extends 17 bits: 0x1FFFB becomes -5. Added to a counter of 3 this gives -2, which the
    // clamp turns into 0.
    if (add & 0x10000) add -= 0x20000;
    data.SetCounter(counter, static_cast<std::uint16_t>(std::clamp(value + add, 0, 0xfffe)));
    return 1;
}

}  // namespace nv7
