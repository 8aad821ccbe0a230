// The underhand schemes: luring a force's fleet into a town, forged documents that set a force
// against another, slander that costs a force its share in a town, and bribery of a town's
// official. Each is a contest of the agent's intrigue against the target leader's.

#include <algorithm>
#include <array>
#include <string>

#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/scheme/scheme_kinds.h"
#include "world/scheme/scheme_talk.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7::schemes {
namespace {

// The leaders' lines, by personality from the first (schemes::SchemeLine). The base edition's
// 2722-3069 are its items' descriptions and stories: one line each in free places of its file.
constexpr int kFleetToTownAsked = edition::kIsBase ? 903 : 2807;
// Outside the base edition each of these starts a run of several messages, so the number must
// match an entry of kLineLengths in scheme_talk.cpp. Without one, SchemeLine would offer the first
// message alone.
constexpr int kFleetToTownTempted = edition::kIsBase ? 904 : 2811;
constexpr int kFleetToTownGoes = edition::kIsBase ? 923 : 2814;
constexpr int kFleetToTownRefused = edition::kIsBase ? 945 : 2818;
constexpr int kBetrayalTold = edition::kIsBase ? 948 : 2821;
constexpr int kBetrayalBelieved = edition::kIsBase ? 993 : 2824;
constexpr int kSchemeSeenThrough = edition::kIsBase ? 902 : 2828;

// These ids are the same in both editions. They go out through Message, except kMsgBribeAsk, which
// Ask puts to the player as a yes or no question.
constexpr int kMsgLureSent = 390;
constexpr int kMsgLured = 391;
constexpr int kMsgForgerySent = 392;
constexpr int kMsgForgeryWorked = 393;
constexpr int kMsgForgeryAgainstHero = 395;
constexpr int kMsgForgeryWar = 396;
constexpr int kMsgForgeryFailed = 397;
constexpr int kMsgWarOnHero = 387;
constexpr int kMsgSlanderHeard = 398;
constexpr int kMsgSlanderWorked = 399;
constexpr int kMsgSlanderFailed = 400;
constexpr int kMsgBribeSent = 401;
constexpr int kMsgBribeAsk = 402;
constexpr int kMsgBribeSeat = 403;
constexpr int kMsgBribeNoSeat = 404;
constexpr int kMsgBribedAgainstHero = 405;
constexpr int kMsgBribeFailed = 406;

// Keeper lines of slander and bribery.
constexpr int kKeeperSlanderMerchant = edition::kIsBase ? 1023 : 2833;
constexpr int kKeeperSlanderOther = edition::kIsBase ? 1047 : 2834;
// Like the keepers' and official's ids around it, this is one fixed message said through
// PersonSays, with no choice by personality.
constexpr int kRulerSlander = edition::kIsBase ? 1048 : 2835;
constexpr int kKeeperNoSlanderMerchant = edition::kIsBase ? 1049 : 2836;
constexpr int kKeeperNoSlanderOther = edition::kIsBase ? 1067 : 2837;
constexpr int kOfficialPriceNoSeat = edition::kIsBase ? 1071 : 2838;
constexpr int kOfficialPriceSeat = edition::kIsBase ? 1072 : 2839;
constexpr int kOfficialNoDeal = edition::kIsBase ? 1073 : 2840;
constexpr int kOfficialDeal = edition::kIsBase ? 1102 : 2841;
constexpr int kOfficialRefuses = edition::kIsBase ? 1107 : 2842;

constexpr int kSkillPersuasion = 7;
constexpr int kSkillIntrigue = 8;
constexpr int kOrderStay = 3;
constexpr int kDefaultKeeper = 12;
// The post and the cabin are separate numbers: the post finds the officer, the cabin goes to
// GetSkillInCabin when his intrigue is drawn.
constexpr int kStaffOfficerPost = 2;
constexpr int kStaffOfficerCabin = 19;
// The keeper of the exchange is the official a bribe goes to.
constexpr int kOfficialFacility = 1;
constexpr int kMerchantType = 0;

bool IsHero(const CForce& force) {
    return force.IsHeroForce();
}

std::string TownName(const CTown* town) {
    return town ? town->GetName() : std::string{};
}

// The agent's intrigue against the target leader's.
int IntrigueMargin(const SSchemeParties& s) {
    // The leader's skill counts for half, rounded down: 90 against 71 gives 90 - 35 = 55. A
    // missing agent or leader counts as skill 0, so the margin can be negative. Each scheme then
    // compares it with a roll of its own.
    return SkillOf(s.agent, kSkillIntrigue) - SkillOf(s.target.GetLeader(), kSkillIntrigue) / 2;
}

int StaffOfficer() {
    return GetFleetTable().GetPlayerFleetData().GetShipPostHolder(kStaffOfficerPost);
}

CPerson* StaffOfficerRecord() {
    return GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(kStaffOfficerPost);
}

// The agent and the target's leader learn from the contest; the hero's staff officer too when
// his force was the target.
void ContestExperience(const SSchemeParties& s, int amount, bool staffOfficerToo) {
    // Either person may be missing, since GainExperience skips a null record.
    GainExperience(s.agent, amount);
    GainExperience(s.target.GetLeader(), amount);
    if (staffOfficerToo && IsHero(s.target)) GainExperience(StaffOfficerRecord(), amount);
}

// The hero's staff officer sees through a slander that worked when his intrigue, drawn against
// the agent's, comes out higher. The base edition has no staff officer who can.
bool StaffOfficerFoils(const SSchemeParties& s, const CTown& town) {
    if constexpr (edition::kIsBase) return false;
    const CPerson* staff = StaffOfficerRecord();
    if (staff == nullptr) return false;
    // Each side draws below his own skill, so the better schemer usually wins but is not certain
    // to.
    const int agentDraw = Random(SkillOf(s.agent, kSkillIntrigue));
    const int staffDraw = Random(staff->GetSkillInCabin(kSkillIntrigue, kStaffOfficerCabin));
    // Equal draws go to the agent, and the slander stands.
    if (agentDraw >= staffDraw) return false;
    PersonSpeaks(StaffOfficer(), 2843, {s.actor.GetName(), town.GetName()});
    return true;
}

}  // namespace

// Runs for the hero's force alone; for another actor it ends before any message or experience.
// Success needs a roll from 20 to 69 below the margin, a fleet to lure and an existing town. A
// margin of 55 wins on 35 of the 50 draws, and one of 20 or less cannot win.
void RunLureFleet(const SSchemeParties& s) {
    if (!IsHero(s.actor)) return;
    const CTown* town = GetTownTable().GetTownRecord(s.town);
    const std::string townName = TownName(town);
    Message(kMsgLureSent, {s.target.GetName()});
    const int type = s.target.GetType();
    if (type == 0 || type == 3)
        LeaderSpeaks(s.target, kFleetToTownAsked, {townName});
    else if (type == 1 || type == 2)
        LeaderSpeaks(s.target, kFleetToTownTempted, {townName});
    // Only the first count entries are filled; the rest stay 0 and must not be taken for fleets.
    std::array<int, edition::kFleetCount> fleets{};
    const int count = GetFleetTable().ListFleetsOfForce(s.target.GetIndex(), fleets);
    // A fleet can only be drawn to a town that exists.
    const bool success = Random(50) + 20 < IntrigueMargin(s) && count > 0 && town != nullptr;
    if (success) {
        LeaderSpeaks(s.target, kFleetToTownGoes);
        Sound(kSoundGood);
        Message(kMsgLured, {townName});
        // Each listed fleet is equally likely. This is reached only with count above 0, so the
        // index stays within the filled entries.
        const int fleet = fleets[static_cast<std::size_t>(Random(count))];
        GetFleetTable().GetFleet(fleet).SetOrder(kOrderStay, s.town);
    } else {
        Sound(kSoundBad);
        LeaderSpeaks(s.target, kFleetToTownRefused);
    }
    // The agent learns the same whether the lure worked or not, and the target's leader gains
    // nothing here, unlike in the other three schemes.
    GainExperience(s.agent, 50);
}

void RunForgeDocuments(const SSchemeParties& s) {
    // The roll runs from 30 to 99, so a margin of 55 wins on 25 of the 70 draws. It is made before
    // any talk, because the lines below depend on the outcome.
    const bool success = Random(70) + 30 < IntrigueMargin(s);
    const CForce* third = GetForceTable().GetForceRecord(s.third);
    const std::string thirdName = third ? third->GetName() : std::string{};
    const bool actorIsHero = IsHero(s.actor);
    const bool thirdIsHero = third != nullptr && third->IsHeroForce();
    if (actorIsHero) {
        Message(kMsgForgerySent, {s.target.GetName()});
        LeaderSpeaks(s.target, kBetrayalTold, {thirdName});
        if (success) {
            LeaderSpeaks(s.target, kBetrayalBelieved);
            Sound(kSoundGood);
            Message(kMsgForgeryWorked, {s.target.GetName(), thirdName});
        } else {
            LeaderSpeaks(s.target, kSchemeSeenThrough);
            Sound(kSoundBad);
            Message(kMsgForgeryFailed);
        }
    } else if (thirdIsHero && success) {
        // A hero who is the third force hears of the forgery only when it worked; a failed one
        // passes without a word to him.
        Message(kMsgForgeryAgainstHero, {s.target.GetName()});
    }
    if (!success) {
        ContestExperience(s, 50, false);
        return;
    }
    // Persuasion sets the size of the loss, not the chance. Skill 80 with a draw of 120 gives 200
    // / 50 + 10 = 14, but if the target's goodwill towards the third force is only 9, the loss is
    // 9. The cap keeps the forgery from taking more than there is.
    const int loss = std::min((SkillOf(s.agent, kSkillPersuasion) + Random(200)) / 50 + 10,
                              s.target.GetGoodwill(s.third));
    s.target.AddGoodwill(s.third, -loss);
    // Goodwill is read again after the loss, so a stronger forgery makes war likelier: 12 left
    // gives 18 chances in 30, 0 left makes the draw certain to pass, and 30 or more rules war out.
    // SetRelation stands last because it makes the change, and its result decides whether war is
    // announced.
    if (!s.target.IsAtWarWith(s.third) && Random(30) < 30 - s.target.GetGoodwill(s.third) &&
        s.target.SetRelation(s.third, kRelationWar, edition::kForceNone)) {
        if (actorIsHero) {
            Sound(kSoundGood);
            Message(kMsgForgeryWar, {s.target.GetName(), thirdName});
        } else if (thirdIsHero) {
            Sound(kSoundBad);
            Message(kMsgWarOnHero, {s.target.GetName()});
        }
    }
    // Experience follows the damage: a loss of 14 brings 210, and a loss of 0 brings none.
    ContestExperience(s, 15 * loss, false);
}

void RunSlander(const SSchemeParties& s) {
    CTown* town = GetTownTable().GetTownRecord(s.town);
    const int t = s.target.GetIndex();
    // Without a town or a share to attack the scheme ends at once, with no message and no
    // experience.
    if (town == nullptr || town->GetShare(t) <= 0) return;
    const bool actorIsHero = IsHero(s.actor);
    const bool targetIsHero = IsHero(s.target);
    // The roll runs from 40 to 139, so a margin of 55 wins on 15 of the 100 draws.
    bool success = Random(100) + 40 < IntrigueMargin(s);
    // The staff officer is consulted only after a success against the hero, so he never speaks up
    // about a slander that had already failed.
    if (success && targetIsHero && StaffOfficerFoils(s, *town)) success = false;
    const bool merchant = s.target.GetType() == kMerchantType;
    // Success is shown to the hero on either side, failure only to a hero who ordered it. Between
    // other forces the slander runs silently.
    if (success && (actorIsHero || targetIsHero)) {
        Message(kMsgSlanderHeard, {town->GetName(), s.target.GetName()});
        PersonSays(town->GetKeeperNumber(kDefaultKeeper),
                   merchant ? kKeeperSlanderMerchant : kKeeperSlanderOther, {s.target.GetName()});
        PersonSays(town->GetRulerKeeperNumber(), kRulerSlander, {s.target.GetName()});
        Sound(actorIsHero ? kSoundGood : kSoundBad);
        Message(kMsgSlanderWorked);
    } else if (!success && actorIsHero) {
        Message(kMsgSlanderHeard, {town->GetName(), s.target.GetName()});
        PersonSays(town->GetKeeperNumber(kDefaultKeeper),
                   merchant ? kKeeperNoSlanderMerchant : kKeeperNoSlanderOther,
                   {s.target.GetName()});
        Sound(kSoundBad);
        Message(kMsgSlanderFailed);
    }
    // The target loses 2 to 6 points of share.
    if (success) town->ChangeShare(t, -(2 + Random(5)), false, true);
    ContestExperience(s, 70, true);
}

void RunBribe(const SSchemeParties& s) {
    CTown* town = GetTownTable().GetTownRecord(s.town);
    const int a = s.actor.GetIndex();
    const int t = s.target.GetIndex();
    const bool actorIsHero = IsHero(s.actor);
    // A town restricted to the hero can be bribed by his force alone, and the target must hold a
    // share there. Otherwise nothing happens, not even experience.
    if (town == nullptr || (town->IsHeroRestricted() && !actorIsHero) || town->GetShare(t) <= 0)
        return;
    const int official = town->GetFacilityKeeperNumber(kOfficialFacility);
    if (actorIsHero) Message(kMsgBribeSent, {town->GetName(), s.target.GetName()});
    // The hardest of the four contests: the roll runs from 50 to 169, so a margin of 55 wins on
    // only 5 of the 120 draws.
    if (Random(120) + 50 < IntrigueMargin(s)) {
        long long price = std::max(town->GetDegree(kArmament) + town->GetDegree(kDevelopment), 1);
        const int points = Random(5) + 1;
        // Without a seat for the actor the official asks only half.
        const bool seat = town->GetShare(t) <= points || town->HasSlotFor(a);
        // Armament 300 and development 501 make 801, halved to 400. The floor of 1 is applied
        // again because halving a price of 1 would give 0.
        if (!seat) price = std::max(price / 2, 1LL);
        const char* priceText = FullWidthNumber(static_cast<std::int32_t>(price));
        if (actorIsHero) {
            if (seat)
                PersonSays(official, kOfficialPriceSeat, {priceText});
            else
                PersonSays(official, kOfficialPriceNoSeat, {priceText, s.target.GetName()});
        }
        // Money is checked first, so the player is never asked about a price he cannot pay. Other
        // forces take the deal whenever they can afford it.
        const bool deal = static_cast<long long>(s.actor.GetMoney()) >= price &&
                          (!actorIsHero || Ask(kMsgBribeAsk));
        if (deal) {
            if (actorIsHero) PersonSays(official, kOfficialDeal);
            s.actor.AddMoney(-price);
            // The target's share is cut before the actor's is raised, so that a place it gives up
            // can go to the actor. The price is paid and the target loses its points even if the
            // actor ends up with no gain.
            town->ChangeShare(t, -points, false, true);
            s.target.AddGoodwill(a, -points);
            // The message below goes by what ChangeShare really did to the actor's share, not by
            // the seat forecast that set the price.
            const int before = town->GetShare(a);
            town->ChangeShare(a, points, false, false);
            if (actorIsHero) {
                if (town->GetShare(a) > before) {
                    Sound(kSoundGood);
                    Message(kMsgBribeSeat, {s.target.GetName()});
                } else {
                    Message(kMsgBribeNoSeat, {s.target.GetName()});
                }
            }
            if (IsHero(s.target)) {
                Sound(kSoundBad);
                Message(kMsgBribedAgainstHero, {town->GetName(), s.actor.GetName()});
            }
        } else if (actorIsHero) {
            PersonSays(official, kOfficialNoDeal);
        }
    } else if (actorIsHero) {
        PersonSays(official, kOfficialRefuses);
        Sound(kSoundBad);
        Message(kMsgBribeFailed);
    }
    // Experience is given for the contest itself, even when the official refused or no deal was
    // struck.
    ContestExperience(s, 70, true);
}

}  // namespace nv7::schemes
