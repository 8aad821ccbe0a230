// The game object's save and load commands: the save menu and its questions, the summary a slot
// header keeps, and the load of a chosen slot.
#include "core/format.h"
#include "core/ring_string.h"
#include "game/events/event_engine.h"
#include "game/nv7_game.h"
#include "game/save_menu.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/save/save_game.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::string_view kQuestionFormat = "%s%s";
// The leading newline puts the summary below the question, because kQuestionFormat joins the two
// with nothing between them.
constexpr std::string_view kSummaryFormat = "\n主人公：%s‧%s\n勢力值：%8s　%22s";
constexpr std::string_view kLoadFairText = "載入公正資料，可以嗎？";
constexpr std::string_view kLoadText = "載入，可以嗎？";
constexpr std::string_view kSaveFairText = "儲存為公正資料，可以嗎？";
constexpr std::string_view kSaveText = "儲存，可以嗎？";
constexpr std::string_view kLoseFairText = "如果載入，將會失去現在的公正資料。";

// The question about an existing slot, with its summary.
bool ConfirmSlot(const SSaveHeaderInfo& header, int load) {
    const bool fair = header.fair != 0;
    const std::string_view question =
        load ? (fair ? kLoadFairText : kLoadText) : (fair ? kSaveFairText : kSaveText);
    std::array<char, 256> summary{};
    const std::string power = FullWidthNumber(static_cast<std::int32_t>(header.forcePower));
    const std::string place = SavePlaceText(header);
    FormatInto(summary, kSummaryFormat.data(), header.firstName, header.lastName, power, place);
    const MessageArg args[] = {question, std::string_view(summary.data())};
    return GetPresenter().AskYesNo(kQuestionFormat, args);
}

}  // namespace

// Only gathers the values and writes no file. SaveSlot raises saveCounter_ before calling it, so
// the summary carries the number of the save being made.
SSaveSummary CNv7Game::WriteSave() const {
    SSaveSummary summary;
    summary.hero = hero_;
    summary.eventRevision = GetEventEngine().GetLoadedRevision();
    // A negative total is raised to 0 before the cast, which would otherwise turn -1 into
    // 4294967295.
    if (const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex()))
        summary.forcePower = static_cast<std::uint32_t>(std::max(force->GetTotalPower(), 0));
    // Both stay at none without a hero fleet. A fleet at sea gets the area found at its position;
    // for a fleet in a town, the town's own area replaces that one.
    summary.seaArea = kSeaAreaNone;
    summary.town = edition::kTownNone;
    if (const CFleet* fleet = GetHeroFleet()) {
        const SWorldPoint at = fleet->GetPosition();
        summary.seaArea = FindSeaAreaAt(at.x, at.y);
        summary.town = fleet->GetTownIndex();
        if (const CTown* town = GetTownTable().GetTownRecord(summary.town))
            summary.seaArea = town->GetSeaAreaIndex();
    }
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    summaryNames_ = {player.GetFirstName(), player.GetMiddleName(), player.GetLastName()};
    summary.firstName = summaryNames_[0];
    summary.middleName = summaryNames_[1];
    summary.lastName = summaryNames_[2];
    summary.saveCounter = saveCounter_;
    summary.level = static_cast<std::uint32_t>(std::max(player.GetLevel(), 0));
    return summary;
}

// Returns the slot the player settled on, or kNoSlot when the menu is cancelled or the game quits.
// A refused question leads back to the same menu, not out of it.
int CNv7Game::ChooseSaveSlot(int load) {
    CSaveDataMenu menu(load);
    while (!IsQuitting()) {
        const int slot = RunGameMenu(menu);
        if (slot < 0 || slot >= CSaveDataMenu::kSlots || !menu.IsVisible(slot)) return kNoSlot;
        // A damaged slot cannot be loaded (its entry is disabled then); a save over it loses
        // what its file holds, so the player is asked first.
        if (menu.SlotDamaged(slot)) {
            if (load) continue;
            if (GetPresenter().AskYesNoId(kOverwriteDamagedSlotMessage, {})) return slot;
            continue;
        }
        const SSaveHeaderInfo* header = menu.Header(slot);
        // Nothing to lose in saving over an empty slot.
        if (header == nullptr) return slot;
        // This is a notice, not a question, shown only when a fair game is in play; the player can
        // still decline in ConfirmSlot below.
        if (load && GetGameState() == GameState::Playing && fair_)
            GetPresenter().ShowMessage(kLoseFairText, {});
        if (ConfirmSlot(*header, load)) return slot;
    }
    return kNoSlot;
}

// Only notes the choice in chosenSlot_ and slotChosen_. The load itself happens in LoadSlot, which
// reads chosenSlot_.
int CNv7Game::ChooseLoadSlot() {
    const int slot = ChooseSaveSlot(1);
    if (slot == kNoSlot) return 0;
    chosenSlot_ = slot;
    slotChosen_ = 1;
    return 1;
}

// Returns 1 only when the save was made. endsPlay is cleared first, so a cancelled or failed save
// leaves it 0; a save made as a fair one sets it to 1.
int CNv7Game::SaveSlot(int& endsPlay) {
    endsPlay = 0;
    const int slot = ChooseSaveSlot(0);
    if (slot == kNoSlot) return 0;
    // Raised before WriteSave copies it: a counter of 4 is stored as 5, and a failed save brings
    // it back to 4.
    ++saveCounter_;
    const SSaveResult result = SaveGameToSlot(slot, WriteSave(), fair_ != 0);
    // A save that was not made is not counted.
    if (!result.saved) {
        --saveCounter_;
        return 0;
    }
    endsPlay = result.fair ? 1 : 0;
    return 1;
}

int CNv7Game::LoadSlot() {
    const SLoadResult result = LoadGameFromSlot(chosenSlot_);
    // Any other outcome returns before the assignments below, so fair_, hero_ and saveCounter_
    // keep the values of the game in progress.
    if (result.outcome != LoadOutcome::Loaded) return 0;
    fair_ = result.fair ? 1 : 0;
    hero_ = result.hero;
    saveCounter_ = result.saveCounter;
    return 1;
}

}  // namespace nv7
