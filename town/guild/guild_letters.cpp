// The guild's diplomatic letters: the forces a letter may go to, the letter menu by the first
// mate's negotiation, and the schemes the letters set up, each costing 1000 and a day.

#include <array>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "edition/edition.h"
#include "town/facility_lists.h"
#include "town/guild/guild.h"
#include "town/town_info.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/scheme/scheme_element.h"
#include "world/ship/cabin_kind.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Letters use scheme records 4-13.
constexpr int kFirstLetterScheme = 4;
// One past the last record, so ten letters can be under way at once.
constexpr int kLetterSchemeEnd = 14;
constexpr std::int64_t kLetterFee = 1000;
constexpr int kNegotiationSkill = 7;

enum : int {
    kMessageNoScheme = 1323,
    kMessageLetters = 1286,
    kMessageSent = 1315,
};
constexpr std::array<int, 9> kNoForceLines = {1316, -1, 1317, -1, 1318, 1319, 1320, 1321, 1322};
constexpr std::array<int, 9> kLettersLines = {1308, -1, 1309, -1, 1310, 1311, 1312, 1313, 1314};
constexpr std::array<int, 9> kChooseTargetLines = {1287, -1, 1288, -1, -1, 1289, 1290, 1291, 1292};
constexpr std::array<int, 9> kAgreementLines = {1299, -1, 1300, -1, -1, 1301, 1302, 1303, -1};
constexpr std::array<int, 9> kLetterLines = {1304, -1, 1305, -1, -1, 1306, 1307, -1, -1};
constexpr std::array<int, 9> kIntimidationWarnings = {1332, 1333, 1334, 1335, 1336,
                                                      1337, 1338, 1339, 1340};

// Falls back to kAnyArea when there is no current town, so callers need no null check.
int CurrentArea() {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetSeaAreaIndex() : kAnyArea;
}

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

CPerson* FirstMate() {
    return GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(kPostFirstMate);
}

int FreeLetterScheme() {
    return GetSchemeTable().FindFreeScheme(kFirstLetterScheme, kLetterSchemeEnd);
}

// Only the count matters; the array is scratch space for the listing call.
bool AnyKnownForce() {
    std::array<int, edition::kForceCount> known{};
    return ListKnownForcesInArea(known) > 0;
}

std::string ForceName(int force) {
    const CForce* record = GetForceTable().GetForceRecord(force);
    return record != nullptr ? record->GetName() : std::string();
}

// The common last step of the enhanced letters. It reports false for a missing record or a refused
// setup, and callers then charge nothing. Letters without a second force pass kForceNone.
bool SetUpLetter(int scheme, int action, int target, int firstMate, int secondForce) {
    CScheme* record = GetSchemeTable().GetSchemeRecord(scheme);
    return record != nullptr && record->Setup(action, HeroForceIndex(), firstMate, target,
                                              8 + Random(5), edition::kTownNone, secondForce);
}

// The hero's special item of the sea area is in the store.
#if NV7_EDITION == NV7_ENHANCED
bool HoldsAreaSetPiece(int area) {
    return IsItemSetPieceHeld(area);
}
#else
bool HoldsAreaSetPiece(int area) {
    return base::PlayerHoldsItemFromSet(area);
}
#endif

}  // namespace

// Fills out with the forces of the current area that suit the action, in the order the area
// listing gives them, and returns how many were written. It stops when out is full. The menu uses
// the count to decide which rows to show and the senders use the list itself, so both follow the
// same rules.
int ListDiplomacyTargets(int action, std::span<int> out) {
    std::array<int, edition::kForceCount> inArea{};
    const int found = ListForcesInArea(inArea, CurrentArea());
    const int hero = HeroForceIndex();
    const CForce* heroForce = GetForceTable().GetForceRecord(hero);
    int count = 0;
    for (int i = 0; i < found && count < static_cast<int>(out.size()); ++i) {
        const int n = inArea[static_cast<std::size_t>(i)];
        const CForce* force = GetForceTable().GetForceRecord(n);
        // These conditions hold for every action: the hero's own force, unused records and forces
        // whose leader has no familiarity yet are left out.
        if (force == nullptr || n == hero || !force->IsInUse() ||
            force->GetLeaderFamiliarity() <= 0)
            continue;
        bool listed = true;
        switch (action) {
            case kSchemeBreakAlliance:
                listed = force->GetRelation(hero) == kRelationAllied;
                break;
            case kSchemeCeasefire:
                listed = force->GetRelation(hero) == kRelationWar;
                break;
            case kSchemeIntimidate:
                // Only a force that has no head force over it can be intimidated.
                listed = force->GetHeadForceIndex() == edition::kForceNone;
                break;
            case kSchemeAlliance:
            case kSchemeDeclareWar:
                // Alliance and war share one test: not already at war with the hero, and not the
                // hero's own head force. A missing hero record skips the second half.
                listed = force->GetRelation(hero) != kRelationWar &&
                         (heroForce == nullptr || heroForce->GetHeadForceIndex() != n);
                break;
            // Other actions, such as the goodwill letter at menu position 0, take each force that
            // passed the common conditions.
            default:
                break;
        }
        if (listed) out[static_cast<std::size_t>(count++)] = n;
    }
    return count;
}

// Asks for a force with power in the current area that is not yet at war with the hero. It ignores
// familiarity and the head force, so the menu also needs a non-empty target list before it offers
// war.
int CanDeclareWar() {
    const int area = CurrentArea();
    const int hero = HeroForceIndex();
    for (int n = 0; n < edition::kForceCount; ++n) {
        const CForce& force = GetForceTable().GetForce(n);
        if (n != hero && force.IsInUse() && force.GetAreaPower(area) > 0 &&
            force.GetRelation(hero) != kRelationWar)
            return 1;
    }
    return 0;
}

// Returns 0 when no second force is chosen, when the player declines or when the setup fails; the
// caller treats these alike and charges nothing.
int LetterOfAgreement(int scheme, int force, int firstMate) {
    const int second = ChooseOtherForce(force, kChooseForGuild, false);
    if (second == edition::kForceNone) return 0;
    const MessageArg args[] = {ForceName(force), ForceName(second)};
    if (!CrewAskYesNoForSpeaker(kPostFirstMate, kAgreementLines, args)) return 0;
    return SetUpLetter(scheme, kSchemeAlliance, force, firstMate, second) ? 1 : 0;
}

// Warns when the hero's standing is weak, but lets the player go on. A target without a record or
// a home town ends the letter at once, before any question.
int CGuild::LetterOfIntimidation(int scheme, int force, int firstMate) {
    const CForce* target = GetForceTable().GetForceRecord(force);
    if (target == nullptr || target->GetHomeTownIndex() == edition::kTownNone) return 0;
    const CForce& hero = HeroForce();
    const std::int64_t p = hero.GetAreaPower(target->GetHomeArea());
    const std::int64_t t = hero.GetTotalPower();
    const int targetPower = target->GetTotalPower();
    // A target power of 0 or less becomes 1, as this is the divisor below.
    const std::int64_t d = targetPower < 2 ? 1 : targetPower;
    const std::int64_t g = hero.GetGoodwill(force);
    const CPerson* mate = GetPersonTable().GetPersonRecord(firstMate);
    const std::int64_t f = mate != nullptr ? mate->GetSkill(kNegotiationSkill) : 0;
    // With goodwill 20, area power 3000, total power 8000, target power 500 and skill 100: (60000
    // + 40000) / 500 = 200, and 20 + 200 + 20 = 240, so the warning is asked. Goodwill of 30 would
    // reach 250 and skip it. Above the bound no question is asked at all.
    if (g + (p * 20 + t * 5) / d + f / 5 < 250) {
        const MessageArg args[] = {ForceName(force)};
        if (!CrewAskYesNoForSpeaker(kPostFirstMate, kIntimidationWarnings, args)) return 0;
    }
    return SetUpLetter(scheme, kSchemeIntimidate, force, firstMate, edition::kForceNone) ? 1 : 0;
}

// Builds the menu from the rows that apply now and translates the chosen row back to its action
// number. Hidden rows shift the ones after them, so the menu's own row number cannot be used as
// the action.
int CGuild::ChooseLetter() {
    std::array<int, edition::kForceCount> targets{};
    // Each call overwrites the same array; here only the counts are used.
    auto has = [&](int action) { return ListDiplomacyTargets(action, targets) > 0; };
    const CPerson* mate = FirstMate();
    const int f = mate != nullptr ? mate->GetSkill(kNegotiationSkill) : 0;
    const CTown* town = GetCurrentTown();
    const bool setPiece = town != nullptr && HoldsAreaSetPiece(town->GetSeaAreaIndex());
    // Indexed by action number, in step with the texts below. The first and last rows stay
    // available without a first mate; the others need one, and most also need a minimum skill. The
    // alliance row asks for two targets because that letter names two forces.
    const std::array<bool, 7> shown{
        true,
        mate != nullptr && f >= 80 && ListDiplomacyTargets(kSchemeAlliance, targets) >= 2,
        mate != nullptr && f >= 100 && has(kSchemeBreakAlliance),
        mate != nullptr && f >= 120 && has(kSchemeCeasefire),
        mate != nullptr && CanDeclareWar() != 0 && has(kSchemeDeclareWar),
        mate != nullptr && f >= 200 && setPiece && has(kSchemeIntimidate),
        true,
    };
    // A text's position is the action number returned, so reordering these would send a different
    // letter. The last one must stay at kLetterCancel.
    static constexpr std::array<std::string_view, 7> kTexts{
        "親善交歡", "締結協議", "撕毀協議", "停戰", "宣戰布告", "威壓", "取消"};
    std::vector<std::string_view> texts;
    std::vector<int> actions;
    // Keeps texts and actions the same length. If only positions 0, 3 and 6 are shown, actions
    // holds 0, 3, 6 and menu row 1 means action 3.
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        if (!shown[i]) continue;
        texts.push_back(kTexts[i]);
        actions.push_back(static_cast<int>(i));
    }
    // A result outside the rows becomes -1, which is distinct from the cancel row.
    const int chosen = GetPresenter().RunStringMenu(texts);
    return chosen >= 0 && chosen < static_cast<int>(actions.size())
               ? actions[static_cast<std::size_t>(chosen)]
               : -1;
}

// Carries one letter from the choice of target to payment. The base edition takes its own path and
// returns; the rest serves the enhanced edition.
void CGuild::SendLetter(int scheme, int action) {
    if constexpr (edition::kIsBase) {
        SendDiplomaticLetter(scheme, action);
        return;
    }
    std::array<int, edition::kForceCount> targets{};
    // Listed afresh, because the menu hands over only the action and not the forces it counted.
    const int count = ListDiplomacyTargets(action, targets);
    if (count == 0) return;
    const MessageArg named[] = {GetSchemeKindName(action)};
    CrewTalkMessageForSpeaker(kPostFirstMate, kChooseTargetLines, named);
    const int target =
        PickForce(std::span<const int>(targets.data(), static_cast<std::size_t>(count)));
    if (target == edition::kForceNone) return;
    CPerson* mate = FirstMate();
    // Without a mate the scheme is given kPersonNone, and the experience step below is skipped.
    const int mateNumber = mate != nullptr ? mate->GetNumber() : edition::kPersonNone;
    int setUp = 0;
    if (action == kSchemeAlliance) {
        setUp = LetterOfAgreement(scheme, target, mateNumber);
    } else if (action == kSchemeIntimidate) {
        setUp = LetterOfIntimidation(scheme, target, mateNumber);
    } else {
        const MessageArg args[] = {ForceName(target), GetSchemeKindName(action)};
        if (CrewAskYesNoForSpeaker(kPostFirstMate, kLetterLines, args))
            setUp = SetUpLetter(scheme, action, target, mateNumber, edition::kForceNone) ? 1 : 0;
    }
    // Nothing has been paid up to here, so a declined or failed letter costs neither money nor a
    // day.
    if (setUp == 0) return;
    Say(kMessageSent);
    if (mate != nullptr) mate->GainSecondExperience(30, true);
    HeroForce().AddMoney(-kLetterFee);
    RedrawMoney();
    ++lettersSent_;
    // The base edition lets the letters' days pass as the player leaves.
    if constexpr (edition::kIsEnhanced) PassDays(1);
}

// Checks for a free record and a known force before showing the menu, then sends letters until the
// player cancels or another one is impossible.
void CGuild::SendLetters() {
    if (FreeLetterScheme() < 0) {
        Say(kMessageNoScheme);
        return;
    }
    Say(kMessageLetters);
    if (!AnyKnownForce()) {
        CrewTalkMessageForSpeaker(kPostFirstMate, kNoForceLines, {});
        return;
    }
    CrewTalkMessageForSpeaker(kPostFirstMate, kLettersLines, {});
    while (GetGameContext().GetGameState() == GameState::Playing) {
        const int action = ChooseLetter();
        if (action == kLetterCancel) break;
        // Looked up on each round, since the letter just sent may have taken the record found
        // before.
        const int scheme = FreeLetterScheme();
        // An action of -1 sends nothing; the menu then comes back unless one of the limits below
        // is reached.
        if (action >= 0 && action < kLetterCancel && scheme >= 0) SendLetter(scheme, action);
        // Decides whether another round is possible. Exactly 1000 still allows one more letter.
        if (FreeLetterScheme() < 0 || !AnyKnownForce() || HeroForce().GetMoney() < kLetterFee)
            break;
    }
}

}  // namespace nv7
