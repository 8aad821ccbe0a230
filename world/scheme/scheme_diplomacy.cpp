// The diplomatic schemes: goodwill missions, alliances against a third force, breaking an
// alliance, ceasefires, declarations of war and intimidation. The player is told of those that
// concern the hero's force, and of others between leaders he knows.

#include <algorithm>

#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/scheme/scheme_kinds.h"
#include "world/scheme/scheme_talk.h"
#include "world/world.h"

namespace nv7::schemes {
namespace {

// The leaders' lines, by personality from the first (schemes::SchemeLine). The base edition's
// 2722-3069 are its items' descriptions and stories: one line each in free places of its file.
constexpr int kEnvoyReceived = edition::kIsBase ? 342 : 2748;
constexpr int kAtWarNoTalk = edition::kIsBase ? 345 : 2752;
constexpr int kGiftTaken = edition::kIsBase ? 349 : 2756;
constexpr int kAllianceHeard = edition::kIsBase ? 350 : 2760;
constexpr int kAllianceAgainst = edition::kIsBase ? 351 : 2764;
constexpr int kNoAllianceAgainst = edition::kIsBase ? 1861 : 2769;
constexpr int kAllyBetrayed = edition::kIsBase ? 2660 : 2773;
constexpr int kTruceHeard = edition::kIsBase ? 12 : 2778;
constexpr int kTruceMade = edition::kIsBase ? 13 : 2782;
constexpr int kTruceRefused = edition::kIsBase ? 16 : 2786;
constexpr int kWarDeclared = edition::kIsBase ? 17 : 2790;
constexpr int kSurrenderAsked = edition::kIsBase ? 258 : 2794;
constexpr int kSurrenders = edition::kIsBase ? 259 : 2798;
constexpr int kNoSurrender = edition::kIsBase ? 889 : 2803;
constexpr int kNotDeceived = edition::kIsBase ? 902 : 2828;

// Message ids of the diplomatic schemes.
constexpr int kMsgEnvoyArrives = 373;   // the hero's envoy reaches T
constexpr int kMsgEnvoyReceived = 375;  // an envoy of A reaches the hero
constexpr int kMsgGoodwillRefused = 372;
constexpr int kMsgGoodwillGain = 374;
constexpr int kMsgGoodwillReceived = 394;
constexpr int kMsgAllianceOffer = 376;
constexpr int kMsgAllianceMade = 377;
constexpr int kMsgAllianceMadeUnnamed = 408;
constexpr int kMsgRefusedByOthers = 378;
constexpr int kMsgAllianceRefused = 379;
constexpr int kMsgAllianceBroken = 380;
constexpr int kMsgAllianceBrokenWithHero = 381;
constexpr int kMsgCeasefireOffer = 382;
constexpr int kMsgPeaceMade = 383;
constexpr int kMsgCeasefireAccepted = 384;
constexpr int kMsgCeasefireRefused = 385;
constexpr int kMsgWarDeclared = 386;
constexpr int kMsgWarOnHero = 387;
constexpr int kMsgIntimidated = 388;
constexpr int kMsgIntimidationFailed = 389;
constexpr int kMsgIntimidationLaughedOff = 407;

// Skills of the agents.
constexpr int kSkillPersuasion = 7;

// The great powers are readier to deal.
int MainForceBonus(const CForce& force) {
    return force.IsMainForce() ? 50 : 0;
}

bool IsHero(const CForce& force) {
    return force.IsHeroForce();
}

// The player is told of a scheme between other forces when he knows both leaders.
bool KnowsBothLeaders(const SSchemeParties& s) {
    return KnowsLeader(s.actor) && KnowsLeader(s.target);
}

// Goodwill is read from the target's record, as what the target feels towards the actor.
// ChangeGoodwill writes the same entry, so a scheme's effect feeds the score of the next scheme in
// the same direction.
int Goodwill(const SSchemeParties& s) {
    return s.target.GetGoodwill(s.actor.GetIndex());
}

void ChangeGoodwill(const SSchemeParties& s, int d) {
    s.target.AddGoodwill(s.actor.GetIndex(), d);
}

// Only the runs that can put a proposal to the player, alliance and ceasefire, call this, and they
// do so whether he accepts or refuses.
void PlayerGainsExperience(int amount) {
    GetPersonTable().GetPlayerPerson().GainSecondExperience(amount, true);
}

// The goodwill an accepted treaty brings, or a declaration of war or a threat costs.
int LargeGoodwillSwing() {
    // The result is a positive amount, a roll of 4 giving 20. Callers negate it for a declaration
    // of war or a failed threat.
    return 16 + Random(10);
}

// The goodwill a refused proposal costs.
int SmallGoodwillSwing() {
    return 1 + Random(3);
}

}  // namespace

// The envoy can be turned away only when the two forces are at war; otherwise the gift is taken
// and the gain depends on the agent's persuasion and a roll.
void RunGoodwill(const SSchemeParties& s) {
    const int g = Goodwill(s);
    const bool actorIsHero = IsHero(s.actor);
    if (actorIsHero) {
        Sound(kSoundNews);
        Message(kMsgEnvoyArrives, {s.target.GetName()});
        LeaderSpeaks(s.target, kEnvoyReceived, {s.actor.GetName()});
    }
    // All three conditions must hold for a refusal: war, goodwill below 20 and a roll of 0. It
    // costs one point and returns early, so the agent earns no experience.
    if (s.target.IsAtWarWith(s.actor.GetIndex()) && g < 20 && Random(2) == 0) {
        if (actorIsHero) {
            LeaderSpeaks(s.target, kAtWarNoTalk);
            Sound(kSoundBad);
            Message(kMsgGoodwillRefused, {s.target.GetName()});
        }
        ChangeGoodwill(s, -1);
        return;
    }
    // With skill 80 and a roll of 150 the gain is 230 / 100 + 1 = 3. The second bound keeps
    // goodwill from passing 100: at 98 the same roll yields only 2, and at 100 the gain is 0.
    const int gain =
        std::min((SkillOf(s.agent, kSkillPersuasion) + Random(200)) / 100 + 1, 100 - g);
    if (actorIsHero) {
        LeaderSpeaks(s.target, kGiftTaken);
        // A force already at 100 still takes the gift, but there is no gain to announce.
        if (gain > 0) {
            Sound(kSoundGood);
            Message(kMsgGoodwillGain, {FullWidthNumber(gain)});
        }
    } else if (IsHero(s.target)) {
        Sound(kSoundNews);
        Message(kMsgEnvoyReceived, {s.actor.GetName()});
        Message(kMsgGoodwillReceived);
    }
    ChangeGoodwill(s, gain);
    // Experience follows the gain after the cap, so a gain of 3 earns 40 and a gain of 0 still
    // earns 10.
    GainExperience(s.agent, (gain + 1) * 10);
}

// The answer is settled first, by the player when his force is asked and by a score otherwise.
// Messages, goodwill and the relation then follow from it in one shared part.
void RunAlliance(const SSchemeParties& s) {
    const int a = s.actor.GetIndex();
    const bool actorIsHero = IsHero(s.actor);
    const bool targetIsHero = IsHero(s.target);
    const bool heroInvolved = actorIsHero || targetIsHero;
    if (s.target.GetRelation(a) == kRelationAllied) {
        // Allied already: only an alliance of the hero's aimed elsewhere is worth renewing.
        const bool retarget = (actorIsHero && s.target.GetAllianceTarget() != s.third) ||
                              (targetIsHero && s.actor.GetAllianceTarget() != s.third);
        // Allied forces without the hero among them always end here, before any message, goodwill
        // change or experience.
        if (!retarget) return;
    }
    // The third force may be absent; its name is then empty and the code below tests the pointer
    // before using its leader.
    const CForce* third = GetForceTable().GetForceRecord(s.third);
    const std::string thirdName = third ? third->GetName() : std::string{};
    bool accepted;
    if (targetIsHero) {
        // The leader's familiarity is set before the question is asked, so it stays even when the
        // player refuses the alliance.
        if (third != nullptr) {
            if (CPerson* leader = third->GetLeader()) leader->SetFamiliarity(1, true);
        }
        Sound(kSoundNews);
        Message(kMsgEnvoyReceived, {s.actor.GetName()});
        accepted = Ask(kMsgAllianceOffer, {s.actor.GetName(), thirdName});
    } else {
        // Goodwill towards the third force counts double against the offer. A great power with 30
        // for the third force, 60 for the actor and an agent of skill 80 scores 50 - 60 + 60 + 80
        // = 130, and accepts on a roll below 130.
        const int score = MainForceBonus(s.target) - 2 * s.target.GetGoodwill(s.third) +
                          Goodwill(s) + SkillOf(s.agent, kSkillPersuasion);
        accepted = score > Random(200);
        if (actorIsHero) {
            Message(kMsgEnvoyArrives, {s.target.GetName()});
            LeaderSpeaks(s.target, kAllianceHeard);
            LeaderSpeaks(s.target, accepted ? kAllianceAgainst : kNoAllianceAgainst, {thirdName});
        }
    }
    if (accepted) {
        // Two outside forces make their alliance unseen unless the player knows both leaders; the
        // goodwill and relation below change either way.
        if (heroInvolved || KnowsBothLeaders(s)) {
            Sound(kSoundGood);
            // When only outsiders are involved, the third force is named only if the player knows
            // its leader too. Otherwise the message without that name is used.
            if (heroInvolved || (third != nullptr && KnowsLeader(*third)))
                Message(kMsgAllianceMade, {s.actor.GetName(), s.target.GetName(), thirdName});
            else
                Message(kMsgAllianceMadeUnnamed, {s.actor.GetName(), s.target.GetName()});
        }
        ChangeGoodwill(s, LargeGoodwillSwing());
        // The third force is stored with the relation as the alliance's target, which is what the
        // renewal test at the top compares against.
        s.target.SetRelation(a, kRelationAllied, s.third);
    } else {
        if (heroInvolved) {
            Sound(kSoundBad);
            if (actorIsHero)
                Message(kMsgAllianceRefused, {s.target.GetName()});
            else
                Message(kMsgRefusedByOthers);
        }
        ChangeGoodwill(s, -SmallGoodwillSwing());
    }
    GainExperience(s.agent, 100);
    if (targetIsHero) PlayerGainsExperience(150);
}

// Breaking an alliance needs no consent, so there is no score; the branches below only choose what
// the player is told. Without an alliance nothing happens and the agent earns nothing.
void RunBreakAlliance(const SSchemeParties& s) {
    const int a = s.actor.GetIndex();
    if (s.target.GetRelation(a) != kRelationAllied) return;
    if (IsHero(s.actor)) {
        Message(kMsgEnvoyArrives, {s.target.GetName()});
        LeaderSpeaks(s.target, kAllyBetrayed, {GetPersonTable().GetPlayerPerson().GetLastName()});
    } else if (IsHero(s.target)) {
        Sound(kSoundNews);
        Message(kMsgEnvoyReceived, {s.actor.GetName()});
        Sound(kSoundBad);
        Message(kMsgAllianceBrokenWithHero, {s.actor.GetName()});
    } else if (KnowsBothLeaders(s)) {
        Sound(kSoundBad);
        Message(kMsgAllianceBroken, {s.actor.GetName(), s.target.GetName()});
    }
    // The change can go either way: a roll of 2 gives -4, a roll of 8 gives +2.
    ChangeGoodwill(s, Random(10) - 6);
    // Passing the none value as the third force leaves no alliance target behind.
    s.target.SetRelation(a, kRelationNormal, edition::kForceNone);
    GainExperience(s.agent, 50);
}

// Works only between forces at war. The player decides for his own force; any other target weighs
// relative strength, goodwill and the agent's skill against a roll.
void RunCeasefire(const SSchemeParties& s) {
    const int a = s.actor.GetIndex();
    if (!s.target.IsAtWarWith(a)) return;
    const bool actorIsHero = IsHero(s.actor);
    const bool targetIsHero = IsHero(s.target);
    bool accepted;
    if (targetIsHero) {
        Sound(kSoundNews);
        Message(kMsgEnvoyReceived, {s.actor.GetName()});
        accepted = Ask(kMsgCeasefireOffer, {s.actor.GetName()});
        if (accepted) {
            Sound(kSoundGood);
            Message(kMsgPeaceMade, {s.actor.GetName(), s.target.GetName()});
        } else {
            Sound(kSoundBad);
            Message(kMsgRefusedByOthers);
        }
    } else {
        // The floor of 1 keeps the division below valid for a force with no power left. The sum is
        // done in 64 bits because the actor's power is multiplied by 4.
        const long long power = std::max(s.target.GetTotalPower(), 1);
        // With powers 3000 against 1000, a great power as target, goodwill 40 and skill 80, the
        // score is 12 + 50 + 40 + 16 = 118.
        const long long score = 4LL * s.actor.GetTotalPower() / power + MainForceBonus(s.target) +
                                Goodwill(s) + SkillOf(s.agent, kSkillPersuasion) / 5;
        // Forces whose campaigns are not aimed alike are slower to agree.
        const int reluctance =
            s.target.GetStrategyTarget() != s.actor.GetStrategyTarget() ? 100 : 0;
        // For a score of 118 a roll of 60 is accepted when both campaigns share a target, but
        // refused when they differ, since 160 is not below 118.
        accepted = Random(200) + reluctance < score;
        if (actorIsHero) {
            Message(kMsgEnvoyArrives, {s.target.GetName()});
            LeaderSpeaks(s.target, kTruceHeard);
            if (accepted) {
                LeaderSpeaks(s.target, kTruceMade);
                Sound(kSoundGood);
                Message(kMsgCeasefireAccepted, {s.target.GetName()});
            } else {
                LeaderSpeaks(s.target, kTruceRefused);
                Sound(kSoundBad);
                Message(kMsgCeasefireRefused, {s.target.GetName()});
            }
        } else if (accepted && KnowsBothLeaders(s)) {
            Sound(kSoundGood);
            Message(kMsgPeaceMade, {s.actor.GetName(), s.target.GetName()});
        }
    }
    if (accepted) {
        ChangeGoodwill(s, LargeGoodwillSwing());
        s.target.SetRelation(a, kRelationNormal, edition::kForceNone);
        // Peace with the hero's force calls back the fleets of the force that asked for it. A
        // truce the hero asks for, or one between others, recalls none here.
        if (targetIsHero) s.actor.RecallFleets();
    } else {
        ChangeGoodwill(s, -SmallGoodwillSwing());
    }
    if (targetIsHero) PlayerGainsExperience(150);
    GainExperience(s.agent, 100);
}

// A declaration takes effect without an answer from the target, whatever the relation was before,
// an alliance included. If the two are already at war it ends at once, with no goodwill lost and
// no experience gained.
void RunDeclareWar(const SSchemeParties& s) {
    const int a = s.actor.GetIndex();
    if (s.target.IsAtWarWith(a)) return;
    if (IsHero(s.actor)) {
        Message(kMsgEnvoyArrives, {s.target.GetName()});
        LeaderSpeaks(s.target, kWarDeclared, {s.actor.GetName()});
    } else if (IsHero(s.target)) {
        Sound(kSoundNews);
        Message(kMsgEnvoyReceived, {s.actor.GetName()});
        Sound(kSoundBad);
        Message(kMsgWarOnHero, {s.actor.GetName()});
    } else if (KnowsBothLeaders(s)) {
        Sound(kSoundNews);
        Message(kMsgWarDeclared, {s.actor.GetName(), s.target.GetName()});
    }
    ChangeGoodwill(s, -LargeGoodwillSwing());
    s.target.SetRelation(a, kRelationWar, edition::kForceNone);
    GainExperience(s.agent, 50);
}

// On success the target takes the actor as its head force. The score must beat at least 250, so
// strength alone, capped at 200, is not enough without goodwill or skill.
void RunIntimidate(const SSchemeParties& s) {
    const int a = s.actor.GetIndex();
    // The hero's force cannot be intimidated, and a force already under this actor is left alone.
    if (IsHero(s.target) || s.target.GetHeadForceIndex() == a) return;
    const long long targetPower = std::max(s.target.GetTotalPower(), 1);
    // The actor's power in the target's home area counts four times on top of its total, so forces
    // gathered near the target weigh far more than distant ones.
    const long long pressure =
        s.actor.GetTotalPower() + 4LL * s.actor.GetAreaPower(s.target.GetHomeArea());
    // With pressure 15000 against power 60 the ratio is 250, cut to 200. Goodwill 70 and skill 75
    // bring the score to 285, so the threat works on a roll below 35.
    const long long power = std::min(pressure / targetPower, 200LL);
    const long long score = power + Goodwill(s) + SkillOf(s.agent, kSkillPersuasion) / 5;
    const bool success = Random(200) + 250 < score;
    bool laughedOff = false;
    if (IsHero(s.actor)) {
        Message(kMsgEnvoyArrives, {s.target.GetName()});
        LeaderSpeaks(s.target, kSurrenderAsked, {s.actor.GetName()});
        if (success) {
            LeaderSpeaks(s.target, kSurrenders);
            Sound(kSoundGood);
            Message(kMsgIntimidated, {s.target.GetName()});
        } else if (Random(2) == 0) {
            LeaderSpeaks(s.target, kNoSurrender);
            Sound(kSoundBad);
            Message(kMsgIntimidationFailed, {s.target.GetName()});
        } else {
            laughedOff = true;
            LeaderSpeaks(s.target, kNotDeceived);
            Sound(kSoundBad);
            Message(kMsgIntimidationLaughedOff, {s.target.GetName()});
        }
    }
    if (success) {
        ChangeGoodwill(s, LargeGoodwillSwing());
        s.target.SetHeadForce(a);
        // Only a war is ended here; any other relation between the two stays as it was when the
        // target submits.
        if (s.target.IsAtWarWith(a)) s.target.SetRelation(a, kRelationNormal, edition::kForceNone);
        s.target.RecallFleets();
    } else if (!laughedOff) {
        ChangeGoodwill(s, -LargeGoodwillSwing());
    }
    GainExperience(s.agent, 70);
}

}  // namespace nv7::schemes
