// The base edition's diplomatic letters: the target chosen from the force list, the treaty's
// second force, the weighing of an intimidation, and the scheme each letter sets up for 1000.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/random.h"
#include "edition/edition.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/ocean/voyage_talk.h"
#include "town/facility_lists.h"
#include "town/facility_talk.h"
#include "town/guild/guild.h"
#include "town/town_pickers.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/scheme/scheme_element.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The most a letter costs: a force holding less pays only what it has.
constexpr std::int64_t kLetterFee = 1000;
constexpr int kLetterExperience = 30;
// An intimidation scoring below this gets the warning question instead of the plain one; exactly
// 250 is enough to avoid it.
constexpr int kIntimidationBound = 250;
constexpr std::uint32_t kForceListLayer = 401;
// The negotiator's skill as the letters weigh it: persuasion measured in the first mate's cabin.
constexpr int kNegotiationSkill = 7;
constexpr int kFirstMateCabin = 6;
// These must equal the action numbers the letter menu returns, which are its text positions: 1 for
// the treaty, 5 for the intimidation.
enum : int { kActionTreaty = 1, kActionIntimidation = 5 };

constexpr VoyageLine kChooseTarget = LineOf(1068, 1070);
constexpr VoyageLine kAskTreaty = LineOf(1074, 1076);
constexpr VoyageLine kAskLetter = LineOf(1077, 1079);
constexpr VoyageLine kWarnIntimidation = LineOf(1095, 1101);
constexpr int kKeeperSent = 1085;

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

}  // namespace

// Adds the hero force's goodwill, a power ratio and a fifth of the mate's skill. With total power
// 2000, power 500 in the target's home area, target power 1000, goodwill 60 and skill 100: 2000 +
// 4 * 500 = 4000, then 4000 * 5 / 1000 = 20, and 60 + 20 + 20 = 100. A missing force record gives
// 0.
int IntimidationScore(int target, int negotiator) {
    const CForce* force = GetForceTable().GetForceRecord(target);
    const CForce* hero = GetForceTable().GetForceRecord(HeroForceIndex());
    if (force == nullptr || hero == nullptr) return 0;
    const std::int64_t power = static_cast<std::int64_t>(hero->GetTotalPower()) +
                               4LL * hero->GetAreaPower(force->GetHomeArea());
    // Kept at 1 or more because it is the divisor below.
    const std::int64_t theirs = std::max(1, force->GetTotalPower());
    const CPerson* mate = GetPersonTable().GetPersonRecord(negotiator);
    const std::int64_t skill =
        mate != nullptr ? mate->GetSkillInCabin(kNegotiationSkill, kFirstMateCabin) : 0;
    // The product comes before the division so that small ratios survive: 300 * 5 / 1000 gives 1,
    // where 300 / 1000 * 5 would give 0. The sum stays in 64 bits until it is clamped to the int
    // range.
    const std::int64_t score = hero->GetGoodwill(target) + power * 5 / theirs + skill / 5;
    return static_cast<int>(std::clamp<std::int64_t>(score, -0x7fffffff, 0x7fffffff));
}

// Returns a row of the given list, not a force number, so the caller must look the force up. While
// the flag comes back true the sea area map is run and the list is shown again; leaving the
// Playing state ends this with -1.
int CGuild::ChooseLetterTarget(std::span<const int> forces) {
    while (GetGameContext().GetGameState() == GameState::Playing) {
        bool extra = true;
        const int row = ChooseForceFromList(extra, forces, nullptr, kForceListLayer);
        if (!extra) return row;
        if (COceanScreens* screens = GetOceanScreens()) screens->RunSeaAreaMap();
    }
    return -1;
}

// Each early return leaves money, experience and the letter count untouched, since they change
// only once the scheme record has been set up.
void CGuild::SendDiplomaticLetter(int scheme, int action) {
    CScheme* record = GetSchemeTable().GetSchemeRecord(scheme);
    if (record == nullptr || action < 0 || action >= kLetterCancel) return;
    std::array<int, edition::kForceCount> targets{};
    const int count = ListDiplomacyTargets(action, targets);
    if (count <= 0) return;
    const std::string actionName(GetSchemeKindName(action));
    CrewSays(kPostFirstMateSpeaker, kChooseTarget, {actionName});
    const int row =
        ChooseLetterTarget(std::span<const int>(targets.data(), static_cast<std::size_t>(count)));
    // Covers both the -1 of an interrupted choice and a row beyond the filled part of the array.
    if (row < 0 || row >= count) return;
    const int target = targets[static_cast<std::size_t>(row)];
    const int negotiator = GetFleetTable().GetPlayerFleetData().GetShipPostHolder(kPostFirstMate);
    CPerson* mate = GetPersonTable().GetPersonRecord(negotiator);
    // Drawn before the questions, so a random number is used up even when the player then
    // declines.
    const int delay = 8 + Random(5);
    const std::string targetName = ForceName(target);
    bool sent = false;
    if (action == kActionTreaty) {
        const int second = ChooseOtherForce(target, kChooseForGuild, false);
        // A treaty needs two forces; without a valid second one nothing is asked or charged.
        if (GetForceTable().GetForceRecord(second) == nullptr) return;
        if (!CrewAsks(kPostFirstMateSpeaker, kAskTreaty, {targetName, ForceName(second)})) return;
        sent = record->Setup(action, HeroForceIndex(), negotiator, target, delay,
                             edition::kTownNone, second);
    } else {
        const CForce* force = GetForceTable().GetForceRecord(target);
        // The warning needs a target with a home town. A target without one still gets the plain
        // question here, and the letter can go ahead.
        const bool warned = action == kActionIntimidation && force != nullptr &&
                            force->GetHomeTownIndex() != edition::kTownNone &&
                            IntimidationScore(target, negotiator) < kIntimidationBound;
        const bool agreed =
            warned ? CrewAsks(kPostFirstMateSpeaker, kWarnIntimidation, {targetName})
                   : CrewAsks(kPostFirstMateSpeaker, kAskLetter, {targetName, actionName});
        if (!agreed) return;
        sent = record->Setup(action, HeroForceIndex(), negotiator, target, delay,
                             edition::kTownNone, edition::kForceNone);
    }
    if (!sent) return;
    Say(kKeeperSent);
    if (mate != nullptr) mate->GainSecondExperience(kLetterExperience, true);
    // Capped at the money in hand, so the fee cannot push it below zero: with 600 left, 600 is
    // taken, not 1000.
    HeroForce().AddMoney(-std::min<std::int64_t>(kLetterFee, HeroForce().GetMoney()));
    RedrawMoney();
    ++lettersSent_;
}

}  // namespace nv7
