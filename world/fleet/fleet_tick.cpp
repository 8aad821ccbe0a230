// The fleet table's tick: every fleet moves, fleets that meet at sea fight or identify each
// other, storms and shoals hurt the hero's ships, every fleet runs its day, the hero's crew
// learns from the voyage, and twice a year free fleets come back, flagships are chosen and
// wiped-out fleets rebuilt. The event fleet (a sea creature the ocean scene sets up) takes no
// part in any of it.

#include <algorithm>
#include <array>
#include <vector>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Revival of free fleets: only commanders of the first persons, who have their own stories.
constexpr int kRevivableCommanderEnd = 74;
constexpr int kVoyageExperienceTicks = 144;
constexpr int kGroundingTicks = 4;
constexpr int kCrewOfTheVoyage = 15;  // the player, the seated persons and the free members

// The flagship comes free / another ship comes free after running aground.
constexpr std::array<int, 9> kFlagshipFreedLine =
    edition::kIsBase ? std::array<int, 9>{2466, 2467, 2468, 2469, 2470, 2471, 2472, 2473, -1}
                     : std::array<int, 9>{643, 644, 645, 646, 647, 648, 649, 650, -1};
constexpr std::array<int, 9> kShipFreedLine =
    edition::kIsBase ? std::array<int, 9>{2474, 2475, 2476, 2477, 2478, 2479, 2480, 2481, -1}
                     : std::array<int, 9>{651, 652, 653, 654, 655, 656, 657, 658, -1};

// Voyage experience by ship post: first = u a / b - c (0 when a is 0), second = u d / e - f
// (0 when d is 0), u the days at sea.
struct SVoyageRate {
    int a, b, c, d, e, f;
};
// The row number is the ship post from CabinKindToShipPost. After 5 days the row {3, 2, 0, 3, 2,
// 1} gives 15 / 2 = 7 and 15 / 2 - 1 = 6: the division rounds down before the subtraction. b and e
// are divisors and must not be 0 where a or d is used.
constexpr std::array<SVoyageRate, 16> kVoyageRates{{
    {1, 1, 0, 4, 1, 1},
    {1, 1, 1, 3, 1, 2},
    {0, 1, 0, 7, 2, 0},
    {0, 1, 0, 3, 1, 1},
    {0, 1, 0, 5, 1, 4},
    {4, 1, 3, 1, 1, 1},
    {3, 1, 2, 2, 1, 1},
    {2, 1, 0, 2, 1, 0},
    {2, 1, 1, 1, 1, 0},
    {3, 2, 0, 3, 2, 1},
    {1, 1, 1, 3, 1, 1},
    {1, 1, 1, 3, 1, 1},
    {3, 1, 2, 2, 1, 2},
    {2, 1, 2, 1, 1, 1},
    {4, 1, 3, 1, 1, 1},
    {7, 1, 3, 0, 1, 0},
}};

bool TakesPart(const CFleet& fleet) {
    return fleet.CFleet::IsInUse() && fleet.GetIndex() != kEventFleet;
}

// Storm damage asks for sailingOnly, which also needs p1 to be 0; freeing grounded ships goes on
// in any ocean scene.
bool OceanPlace(bool sailingOnly) {
    const SSceneDesc& place = GetGameContext().CurrentSceneDesc();
    return place.kind == SceneKind::Ocean && (!sailingOnly || place.p1 == 0);
}

// The months tested are six apart, and only their first tick counts, so the half-yearly work is
// not repeated within the month.
bool HalfYearStart(const SCalendar& calendar) {
    return calendar.IsFirstTickOfMonth() && (calendar.month == 0 || calendar.month == 6);
}

CPlayerFleetData& HeroData() {
    return GetFleetTable().GetPlayerFleetData();
}

}  // namespace

// Fleets move before RunMeetings, so meetings are judged on the new positions. The daily loop asks
// TakesPart again, so a fleet that went out of use earlier in the tick gets no day. Note that
// calendar.tick and calendar.ticks are separate counters.
void CFleetElement::Update(const SCalendar& calendar) {
    for (int n = 0; n < edition::kFleetCount; ++n)
        if (TakesPart(m_fleets[n])) m_fleets[n].Step();
    RunMeetings();
    if (calendar.IsFirstTickOfDay() && OceanPlace(true)) ApplyStormDamage();
    if (calendar.tick % kGroundingTicks == 0 && OceanPlace(false)) FreeGroundedShips();
    if (calendar.IsFirstTickOfDay()) {
        for (int n = 0; n < edition::kFleetCount; ++n)
            if (TakesPart(m_fleets[n])) m_fleets[n].DailyStep();
    }
    if (calendar.ticks % kVoyageExperienceTicks == 0) GiveVoyageExperience();
    if (HalfYearStart(calendar)) ReviveFreeFleets();
    if (calendar.IsLastTickOfMonth()) SettleProxyAccounts(calendar);
    if constexpr (!edition::kIsBase) {
        if (HalfYearStart(calendar)) {
            ChooseFlagships();
            RebuildWipedOutFleets();
        }
    }
}

// Only the hero's own fleet takes the first path. Other fleets of his force run ComputerDailyStep,
// which refits them in port and books the cost in their report.
void CFleet::DailyStep() {
    if (IsHeroFleet())
        HeroDailyStep();
    else
        ComputerDailyStep();
}

void CFleetElement::ApplyStormDamage() {
    const CPlayerFleetData& data = HeroData();
    const int event = data.GetSeaEvent();
    if (event != kSeaEventStorm && event != kSeaEventBlizzard) return;
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    // Each ship draws its own loss, Random(most) / divisor: 0 to 3 normally, 0 or 1 at half sail.
    // When stopped, only a draw of 4 out of 0 to 4 costs a point. kStopped is tested first and
    // wins over kHalfSail.
    int most = 4;
    int divisor = 1;
    if (data.TestFlag(CPlayerFleetData::kStopped)) {
        most = 5;
        divisor = 4;
    } else if (data.TestFlag(CPlayerFleetData::kHalfSail)) {
        most = 2;
    }
    std::array<CShipBase*, kFleetShipPlaces> ships{};
    const int count = hero->GetLiveShips(ships);
    for (int i = 0; i < count; ++i)
        ships[static_cast<std::size_t>(i)]->AddDurability(-(Random(most) / divisor));
}

void CFleetElement::FreeGroundedShips() {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    CPlayerFleetData& data = HeroData();
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CFleetShip& slot = hero->GetFleetShip(place);
        CMobileShip* unit = slot.GetMobileShip();
        // A unit in action with the state kStateGunDeckHit is what this step treats as aground.
        // Setting kStatePlaced at the end takes it out of later checks.
        if (unit == nullptr || !unit->IsInAction() || unit->state != CMobileShip::kStateGunDeckHit)
            continue;
        // Lying aground costs 0 to 2 durability at each check, including the one that frees the
        // ship.
        unit->AddDurability(-Random(3));
        const CShip* ship = slot.GetShip();
        // One draw in five frees the ship by itself. Otherwise the person in charge needs a draw
        // out of 500 below his skill: skill 100 succeeds one time in five, which makes 20 + 80 / 5
        // = 36 in 100 overall. With nobody in charge it stays at 20.
        const bool struggles = Random(100) >= 20;
        bool freed = !struggles;
        if (struggles) {
            // The captain works the ship free; the captain's post takes charge of the flagship.
            int charge = ship != nullptr ? ship->GetStoredCaptain() : edition::kPersonNone;
            // If the captain's post is vacant, the flagship's stored captain stays in charge.
            if (place == 0) {
                const int holder = data.GetShipPostHolder(kPostCaptain);
                if (holder != edition::kPersonNone) charge = holder;
            }
            const CPerson* person = GetPersonTable().GetPersonRecord(charge);
            freed = person != nullptr && Random(500) < person->GetSkill(1);
        }
        if (!freed) continue;
        if (place == 0) {
            CrewTalkMessageForSpeaker(kPostDeckCrew, kFlagshipFreedLine, {});
            data.GiveSlotExperience(20, 0);
            GetPersonTable().GetPlayerPerson().GainFirstExperience(20, true);
        } else if (ship != nullptr) {
            const int captain = ship->GetStoredCaptain();
            if (CPerson* record = GetPersonTable().GetPersonRecord(captain)) {
                const int id = PickMessageForSpeaker(record, kShipFreedLine);
                const MessageArg args[] = {ship->GetShipName()};
                if (id != -1) GetPresenter().TalkMessage(captain, id, args);
                // The experience does not depend on the message: a captain without a line to say
                // still learns, but one outside the player's force does not.
                if (record->IsInPlayerForce()) record->GainFirstExperience(20, true);
            }
        }
        unit->state = CMobileShip::kStatePlaced;
    }
}

void CFleetElement::GiveVoyageExperience() {
    const CFleet* hero = GetHeroFleet();
    const CPlayerFleetData& data = HeroData();
    if (hero == nullptr || !hero->IsAtSea() || data.TestFlag(CPlayerFleetData::kStopped)) return;
    // The cap keeps the results within int for the casts below; the largest rate gives 7 * 100000
    // - 3.
    const std::int64_t u = std::min<std::uint32_t>(data.GetDaysSinceDeparture(), 100000);
    if (u <= 0) return;
    std::vector<SCrewEntry> crew;
    data.ListCrewEntries(kCrewOfTheVoyage, crew);
    for (const SCrewEntry& entry : crew) {
        CPerson* person = GetPersonTable().GetPersonRecord(entry.person);
        if (person == nullptr) continue;
        const int post = CabinKindToShipPost(entry.kind);
        std::int64_t first = 0;
        std::int64_t second = 0;
        if (post < 0 || post >= static_cast<int>(kVoyageRates.size())) {
            // Someone whose post has no row learns by chance: 10 days give 0 to 4 in each kind,
            // and a single day gives nothing, as Random(1) is 0.
            first = Random(static_cast<int>(u)) / 2;
            second = Random(static_cast<int>(u)) / 2;
        } else {
            const SVoyageRate& r = kVoyageRates[static_cast<std::size_t>(post)];
            if (r.a != 0) first = u * r.a / r.b - r.c;
            if (r.d != 0) second = u * r.d / r.e - r.f;
        }
        // Nothing is given when both are 0, as with the row {2, 1, 2, 1, 1, 1} after one day. The
        // bounds of 0 keep a rate with a large deduction from taking experience away.
        if (first > 0 || second > 0)
            person->GainExperience(static_cast<int>(std::max<std::int64_t>(first, 0)),
                                   static_cast<int>(std::max<std::int64_t>(second, 0)), true);
    }
    // Captains of the ships behind the flagship learn at one fixed rate, whatever the table says:
    // 10 days give 19 and 38.
    for (int place = 1; place < kFleetShipPlaces; ++place) {
        const CShip* ship = hero->GetFleetShip(place).GetShip();
        CPerson* captain =
            ship ? GetPersonTable().GetPersonRecord(ship->GetStoredCaptain()) : nullptr;
        if (captain != nullptr && captain->IsInPlayerForce())
            captain->GainExperience(static_cast<int>(2 * u - 1), static_cast<int>(4 * u - 2), true);
    }
}

void CFleetElement::ReviveFreeFleets() {
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = m_fleets[n];
        // A fleet marked kWipedOut is passed over here; RebuildWipedOutFleets is the step for
        // those.
        if (n == kEventFleet || fleet.IsInUse() || fleet.TestFlag(CFleet::kWipedOut)) continue;
        const CPerson* commander = fleet.GetCommander();
        if (commander == nullptr || commander->GetFixedValue() != 0 ||
            fleet.GetCommanderIndex() >= kRevivableCommanderEnd ||
            commander->GetForce() != edition::kForceNone)
            continue;
        // A fleet that meets the conditions has one chance in three each half year, so its return
        // may take several tries.
        if (Random(3) == 0) fleet.Revive();
    }
}

}  // namespace nv7
