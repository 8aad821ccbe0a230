// Sea hazards: the markers a sea event puts round the hero's fleet (foam, a tornado, a
// whirlpool, drift ice, a reef) drift with the tornado and the ice, and a ship of the hero's
// fleet that touches one suffers its effect once; the marker is then gone.

#include "sea/ocean/ocean_sea_events.h"

#include "core/random.h"
#include "edition/edition.h"
#include "sea/battle/battle_rules.h"
#include "sea/ocean/voyage_crew.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "sea/view/ship_sprite.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kFoam = 2;
constexpr int kTornado = 3;
constexpr int kWhirlpool = 4;
constexpr int kDriftIce = 5;
// The hazard kinds run without a gap from kFoam to this one, and StepSeaHazards relies on that for
// its range test.
constexpr int kReef = 6;
constexpr int kArmourFitting = 2;
constexpr int kRamFitting = 8;
constexpr int kHelmCabin = 4;
constexpr int kSailCabin = 0;
constexpr int kCrashEffect = 27;
constexpr int kConfused = 5;
constexpr VoyageLine kFoamLine{2358, -1, 2359, 2360, 2361, 2362, 2363, -1, 2364};
// The base edition's numbers of the hazards' lines hold its deck rat hunt's: it speaks them
// from free places of its message file.
constexpr VoyageLine kTornadoLine =
    edition::kIsBase ? VoyageLine{824, -1, 825, 862, -1, 863, 864, -1, 865}
                     : VoyageLine{2375, -1, 2376, 2377, -1, 2378, 2379, -1, 2380};
constexpr VoyageLine kWhirlpoolLine =
    edition::kIsBase ? VoyageLine{866, -1, 867, -1, -1, 868, 869, -1, 870}
                     : VoyageLine{2381, -1, 2382, -1, -1, 2383, 2384, -1, 2385};
constexpr VoyageLine kIceHeldLine{2504, 2505, 2506, 2507, 2508, 2509, 2510, 2511, -1};
constexpr VoyageLine kIceLine = edition::kIsBase
                                    ? VoyageLine{2069, -1, 2070, 2330, 2331, 2332, 517, -1, 518}
                                    : VoyageLine{2393, -1, 2394, 2395, 2396, 2397, 2398, -1, 2399};
constexpr VoyageLine kReefHeldLine{2496, 2497, 2498, 2499, 2500, 2501, 2502, 2503, -1};
constexpr VoyageLine kReefLine = edition::kIsBase
                                     ? VoyageLine{871, 1875, 1876, 1877, -1, 1878, 1879, -1, 1880}
                                     : VoyageLine{2386, 2387, 2388, 2389, -1, 2390, 2391, -1, 2392};

}  // namespace

// Changes only what is still ordinary: a condition other than 0 is kept, and a mood outside 0 to 4
// stays. Mood 3 becomes 5, while mood 6 is left alone.
void UpsetCrewMember(CPerson& person) {
    if (person.GetCondition() == 0) person.SetCondition(1);
    if (person.GetMood() >= 0 && person.GetMood() <= 4) person.SetMood(kConfused);
}

void InjureCrewMember(CPerson& person) {
    // The extra 1 makes even a draw of 0 cost a point of life.
    person.SetLife(person.GetLife() - Random(2) - 1);
}

void COceanSeaEvents::StepSeaHazards() {
    const int kind = GetHazardKind(GetFleetTable().GetPlayerFleetData().GetSeaEvent(), 0);
    // Other sea events put out no markers to touch, so the step ends here for them.
    if (kind < kFoam || kind > kReef) return;
    CMobileShipElement& units = GetMobileShipTable();
    // Markers drift before the ships are tested, so contact is judged by their new places. The
    // tornado's step is twice that of the ice; foam, whirlpools and reefs stay put.
    if (kind == kTornado) units.DriftMarkers(20);
    if (kind == kDriftIce) {
        // The ice never drifts onto land.
        units.DriftMarkers(10, [this](SWorldPoint p) { return m_map.IsBlocked(p.x, p.y) != 0; });
    }
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CMobileShip* unit = hero->GetFleetShip(place).GetMobileShip();
        if (unit == nullptr || !unit->IsShipPresent()) continue;
        // Distances are compared squared, and the 100 is added to the square, not to the radius. A
        // squared radius of 400 would give 500, a reach of about 22 and not 30.
        const std::int64_t reach = GetHitRadiusSq(unit->GetSizeClass()) + 100;
        for (int i = 0; i < kMarkerCount; ++i) {
            // Bit i stands for marker i. The mask is read afresh for every test, so a marker
            // cleared by one ship cannot hit the next; where two ships touch it, the one in the
            // lower place suffers. One ship may touch several markers in a step.
            if ((units.GetMarkerMask() & (1u << i)) == 0) continue;
            if (FineDistanceSq(unit->finePosition, units.GetMarker(i)) > reach) continue;
            TouchMarker(*unit, place, kind);
            units.ClearMarker(i);
        }
    }
}

void COceanSeaEvents::TouchMarker(CMobileShip& unit, int place, int kind) {
    if (View() != nullptr) View()->UpdateFrame();
    // Looked up before the effects are applied; for an escort, this person later takes the effect
    // and the experience.
    const int speaker = unit.GetSpeaker(kPostFirstMate);
    const auto say = [&](const VoyageLine& line) { UnitSays(View(), unit, kPostFirstMate, line); };
    // Stays null for foam and the tornado, which harm the ship but not the health or mood of its
    // officers.
    void (*effect)(CPerson&) = nullptr;
    switch (kind) {
        case kFoam:
            say(kFoamLine);
            unit.AddDurability(-(Random(3) + 5));
            break;
        case kTornado:
            say(kTornadoLine);
            unit.AddDurability(-(Random(3) + 10));
            unit.AddSailors(-(Random(3) + 5));
            break;
        case kWhirlpool:
            say(kWhirlpoolLine);
            effect = UpsetCrewMember;
            break;
        // Drift ice and reefs, the two kinds left after the range test in StepSeaHazards.
        default: {
            GetPresenter().PlayEffect(kCrashEffect, 0, 1);
            const bool ice = kind == kDriftIce;
            // A ram protects against ice and armour against a reef. The early return skips damage,
            // injuries and experience, but the caller still removes the marker.
            if (unit.HasFitting(ice ? kRamFitting : kArmourFitting)) {
                say(ice ? kIceHeldLine : kReefHeldLine);
                return;
            }
            say(ice ? kIceLine : kReefLine);
            // A quarter of the maximum, not of what is left, rounded down: a maximum of 90 costs
            // 22.
            unit.AddDurability(-(unit.GetMaxDurability() / 4));
            effect = InjureCrewMember;
            break;
        }
    }
    // The flagship's mishap reaches the whole crew, and experience goes through the helm and sail
    // cabins. On an escort it touches the speaker alone.
    if (place == 0) {
        if (effect != nullptr) ForEachCrewMember([effect](CPerson& p) { effect(p); });
        GiveCabinExperience(kHelmCabin, 100, 0);
        GiveCabinExperience(kSailCabin, 100, 0);
        return;
    }
    CPerson* person = GetPersonTable().GetPersonRecord(speaker);
    // Nobody is affected when the speaker has no record or belongs to another force.
    if (person == nullptr || person->GetForce() != HeroForceIndex()) return;
    if (effect != nullptr) effect(*person);
    person->GainFirstExperience(100, true);
}

}  // namespace nv7
