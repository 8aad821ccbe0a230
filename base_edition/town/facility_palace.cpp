// The base program's palace: its menu, the contract and the letters.

#include "base_edition/town/facility_palace.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "edition/edition.h"
#include "town/facility_lists.h"
#include "town/facility_talk.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {

namespace {

constexpr int kGateFacility = 11;
constexpr int kFullShare = 100;
constexpr int kInfluenceSlots = 3;
constexpr int kTreasureItems = 174;
// Matches neither letter 0 nor letter 1, so storing it hides both letter entries of the menu.
constexpr int kNoLetter = 2;

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

std::int64_t Money() {
    return HeroForce().GetMoney();
}

// Speaks for facility 11 whichever house is visited, while CPalace::Keeper speaks for the house
// the object was made for.
void GateKeeper(int id, TalkArgs args = {}) {
    PersonSays(FacilityKeeper(kGateFacility), id, args);
}

// Items 0-173: one in the store that is neither a map nor a treasure map can be lent; one out of
// the store that is lent can be taken back.
void TreasureState(bool& lendable, bool& lent) {
    lendable = lent = false;
    // The smaller bound keeps the walk inside the item table in an edition with fewer than 174
    // items.
    const int end = std::min(kTreasureItems, edition::kItemCount);
    for (int i = 0; i < end; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (item.GetOwner().kind == SItemOwner::Store) {
            if (item.GetKind() != 8 && item.GetKind() != 9) lendable = true;
        } else if (item.IsLent()) {
            lent = true;
        }
    }
}

}  // namespace

void CPalace::Keeper(int id, TalkArgs args) const {
    PersonSays(FacilityKeeper(facility_), id, args);
}

void CPalace::PassDay() {
    if (scene_ != nullptr) scene_->PassDays(1);
}

// Loops until the player leaves or the game stops being played. A menu closed without a choice
// gives -1, which falls to the default case and asks again.
int CPalace::Run(CTownScene& scene) {
    SetScene(&scene);
    while (GetGameState() == GameState::Playing) {
        switch (ChoosePalaceCommand()) {
            case 0:
                SignContract();
                break;
            case 1:
                MilitaryInvestment();
                break;
            case 2:
                UseLetter(1);
                break;
            case 3:
                UseLetter(0);
                break;
            case 4:
                LendTreasureAtPalace(facility_);
                break;
            case 5:
                RetrieveTreasureAtPalace(facility_);
                break;
            case 6:
                return 0;
            default:
                break;
        }
    }
    return 0;
}

int CPalace::ChoosePalaceCommand() {
    const CTown* town = GetCurrentTown();
    // Answers with the leave entry, so Run ends instead of asking for ever.
    if (town == nullptr) return 6;
    const int letter = GetPersonTable().GetPlayerPerson().GetLetterHeld();
    const bool home = HeroForce().GetHomeTownIndex() == town->GetIndex();
    bool lendable = false, lent = false;
    TreasureState(lendable, lent);
    const std::array<std::string_view, 7> texts{
        "合約",
        "軍事投資",
        "使用推薦信",
        "使用介紹信",
        "借出寶物",
        "收回寶物",
        facility_ == kGovernorsHouse ? "離開總督府" : "離開王宮"};
    // Same order as the texts, and Run's switch reads the result as a position in this full list,
    // so all three must change together. The contract shows just while the hero's force holds no
    // share here.
    const std::array<bool, 7> shown{town->GetShare(HeroForceIndex()) <= 0,
                                    true,
                                    letter == 1,
                                    letter == 0,
                                    home && lendable,
                                    home && lent,
                                    true};
    return RunShownMenu(texts, shown);
}

void CPalace::SignContract() {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    // The first occupied slot's force is remembered because the refusal for a town wholly in one
    // force's hands names that force's leader.
    int used = 0, total = 0, firstForce = edition::kForceNone;
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot* slot = town->GetInfluenceEntry(i);
        if (slot == nullptr || slot->IsEmpty()) continue;
        if (used == 0) firstForce = slot->force;
        ++used;
        total += slot->share;
    }
    // The refusals go from the number of holders to their total: three holders refuse whatever
    // their shares add up to, while one or two refuse only at a full 100.
    if (used >= kInfluenceSlots) return GateKeeper(1103);
    if (used == 1 && total >= kFullShare) {
        const CForce* force = GetForceTable().GetForceRecord(firstForce);
        const CPerson* leader = force != nullptr ? force->GetLeader() : nullptr;
        return GateKeeper(1104, {leader != nullptr ? leader->GetLastName() : std::string()});
    }
    if (used == 2 && total >= kFullShare) return GateKeeper(1105);
    // A town of development and armament below 4 still asks a step of 1.
    const int step = ContractStep(town->GetDegree(kArmament), town->GetDegree(kDevelopment));
    if (Money() < step) {
        Keeper(1106, {DigitsText(step)});
        GateKeeper(1119);
        return;
    }
    Keeper(1113, {DigitsText(step)});
    Keeper(1114);
    // The pad works in int, so the money offered is capped to fit. The result is then held between
    // 0 and the money at hand, which turns a negative answer into 0.
    const std::int64_t amount = std::clamp<std::int64_t>(
        RunPad(step, static_cast<int>(std::min<std::int64_t>(Money(), 0x7fffffff))), 0, Money());
    // A cancelled pad: the shared palace's investment says the same line.
    // shared-line: 1115
    if (amount / step <= 0) return Keeper(1115);
    Keeper(town->WasAttacked() ? 1120 : 1116);
    HeroForce().AddMoney(-amount);
    if (scene_ != nullptr) scene_->DrawTownHeader();
    // Each half is rounded down: a payment of 1001 puts 500 into development and 500 into
    // armament.
    const int half = static_cast<int>(amount >> 1);
    town->AddInvestment(kDevelopment, HeroForceIndex(), half);
    town->AddInvestment(kArmament, HeroForceIndex(), half);
    // The share bought is the number of whole steps paid: with a step of 300, a payment of 1000
    // buys 3.
    town->ChangeShare(HeroForceIndex(), static_cast<int>(amount / step), false, true);
    PassDay();
}

void CPalace::UseLetter(int letter) {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int hero = HeroForceIndex();
    // The hero's own slot is left out of the count, so a force already present can raise its share
    // even when all three slots are taken.
    int others = 0;
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot* slot = town->GetInfluenceEntry(i);
        if (slot != nullptr && !slot->IsEmpty() && slot->force != hero) ++others;
    }
    if (others >= kInfluenceSlots) return GateKeeper(1103);
    const int share = town->GetShare(hero);
    if (share >= kFullShare) return GateKeeper(1109);
    Keeper(letter == 1 ? 1110 : 1112);
    // A letter of introduction opens no city's door; the player keeps it.
    if (letter == 0 && town->IsCity()) return Keeper(1131);
    // A first share is 1 with either letter. A force that already holds a share gains 10 from a
    // recommendation and 5 from an introduction.
    int gain = 1;
    if (share == 0) {
        Keeper(1133);
    } else {
        Keeper(1132);
        gain = letter == 1 ? 10 : 5;
    }
    town->ChangeShare(hero, gain, true, true);
    // The letter is used up only here, after the share has changed; each refusal above returns
    // earlier and leaves it with the player.
    GetPersonTable().GetPlayerPerson().SetLetterHeld(kNoLetter);
    PassDay();
}

// The number passed in is kept by the object and decides which keeper speaks and how the leave
// entry reads.
std::unique_ptr<CTownFacility> MakePalaceFacility(int facility) {
    return std::make_unique<CPalace>(facility);
}

}  // namespace nv7::base
