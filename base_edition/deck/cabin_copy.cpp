/*
 * Runs the copy as two nested choices: CopyCabinLayout lets the player pick a source and look at
 * its deck, then CopyFromSource offers targets until the player backs out to the sources. Both
 * show decks through RunDeckCopyScreen, whose view turns a button press into the id that ends it
 * and whose result steers the loops. A target gets the new layout only after it has passed the
 * flagship and size tests, been looked at and been agreed to in ConfirmCabinCopy. That check must
 * run before the layout is applied, since it works out the money from the target's present battery
 * count.
 */
#include "base_edition/deck/cabin_copy.h"

#include <algorithm>
#include <vector>

#include "base_edition/refit/refit_rules.h"
#include "base_edition/refit/remodel_menu.h"
#include "base_edition/refit/remodel_rules.h"
#include "base_edition/screens/present_ship.h"
#include "base_edition/screens/ship_list_box.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/facility_dialogue.h"
#include "town/town_info.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr std::uint32_t kCopyLayer = 401;
constexpr int kSourcePanel = 4;
constexpr int kTargetPanel = 7;
constexpr int kResultDecide = 1;
constexpr int kResultCancel = 2;
constexpr int kResultSource = 0;
constexpr int kResultFailed = 4;

enum : int {
    kMessageStoresTooSmall = 209,
    kMessageGunCharge = 210,
    kMessageGunsTooDear = 211,
    kMessageGunRefund = 212,
    kMessageAskGoAhead = 213,
    kMessageChooseSource = 215,
    kMessageOtherSize = 216,
    kMessageAskAnother = 218,
    kMessageChooseTarget = 221,
    kMessageCargoLost = 222,
    kMessageFlagshipTarget = 223,
    kMessageTooManySailors = 208,
    kMessageRemodelled = 1249,
    kMessageSourceAgain = 1251,
};

// The flagship is the ship at place 0 of the hero's fleet; without a fleet no ship counts as one.
bool IsFlagship(int ship) {
    const CFleet* fleet = GetHeroFleet();
    return fleet != nullptr && fleet->GetShipIndex(0) == ship;
}

// Looks at the target until the player decides (1) or gives it up (0).
int LookAtTarget(int source, int target, int keeper) {
    // The third button shows the source deck and comes back for another round; what is pressed on
    // that source screen is ignored. Cancel and a screen that could not be made (4) both give the
    // target up, as do 1000 rounds without a decision.
    for (int guard = 0; guard < 1000 && FacilityPlaying(); ++guard) {
        const int result = RunDeckCopyScreen(target, true);
        if (result == kResultDecide) return 1;
        if (result != kResultSource) return 0;
        KeeperTalk(keeper, kMessageSourceAgain);
        RunDeckCopyScreen(source, false);
    }
    return 0;
}

// The targets of one source until the player goes back to the sources.
void CopyFromSource(CShip& source, int keeper) {
    std::vector<int> targets;
    if (ListCopyTargets(targets, GetCurrentTownIndex(), source.GetIndex()) == 0) {
        GetPresenter().ShowMessage("沒有可以複製的船！", {});
        return;
    }
    // A refused target, a look given up or a declined question starts another round with the same
    // list. An empty choice, a no to another copy or the end of the facility leads back to the
    // sources.
    while (FacilityPlaying()) {
        GetPresenter().ShowMessageId(kMessageChooseTarget, {});
        CShip* target = FindPresentShip(ChooseRefitShip(kCabinCopyWindow, targets));
        if (target == nullptr) return;
        if (IsFlagship(target->GetIndex())) {
            GetPresenter().ShowMessageId(kMessageFlagshipTarget, {});
            continue;
        }
        if (target->GetSizeClass() != source.GetSizeClass()) {
            GetPresenter().ShowMessageId(kMessageOtherSize, {});
            continue;
        }
        if (!LookAtTarget(source.GetIndex(), target->GetIndex(), keeper)) continue;
        std::int64_t change = 0;
        if (!ConfirmCabinCopy(source, *target, change)) continue;
        // `change` already carries its sign: a charge of 500 arrives as -500, a refund of 300 as
        // 300.
        ChangeHeroMoney(change);
        CRemodel::RefreshHeader();
        ApplyCabinCopy(source, *target);
        KeeperTalk(keeper, kMessageRemodelled);
        CRemodel::PassDays(2);
        if (!GetPresenter().AskYesNoId(kMessageAskAnother, {})) return;
    }
}

}  // namespace

// --- CDeckCopyButtonView ---

CDeckCopyButtonView::~CDeckCopyButtonView() = default;

int CDeckCopyButtonView::Create(bool targetStep, CView* parent, std::uint32_t layer) {
    if (!CRectView::Create({512, 352, 640, 480}, 0, parent)) return 0;
    const struct {
        int id;
        SRect rect;
        const char* caption;
    } pushes[] = {
        {kRemodelDecideId, targetStep ? SRect{32, 40, 96, 56} : SRect{32, 32, 96, 48}, "決定"},
        {kRemodelCancelId, {32, 64, 96, 80}, "取消"},
        {kRemodelThirdId, {32, 16, 96, 32}, "來源"}};
    // The source entry stands last in the table so that a count of 2 leaves it out. With it,
    // Decide starts at 40 instead of 32, clear of the extra button that ends at 32.
    const std::size_t count = targetStep ? 3 : 2;
    for (std::size_t i = 0; i < count; ++i) {
        buttons_[i] = std::make_unique<CSurfaceSpriteStringButton>();
        if (buttons_[i]->Create(layer, pushes[i].rect, pushes[i].id, this, pushes[i].caption, true))
            buttons_[i]->ActivateView();
    }
    return 1;
}

// The buttons have this panel as parent, so their commands arrive here and are handed on to the
// deck view, which ends the screen.
int CDeckCopyButtonView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(this, id, trigger) : 0;
}

// The buttons are children of this panel and go before it does. Empty slots, such as the third one
// for a source, are skipped.
int CDeckCopyButtonView::Detach() {
    for (auto& button : buttons_) {
        if (button != nullptr) button->Release();
        button.reset();
    }
    return CView::Detach();
}

// --- CDeckCopyView ---

int CDeckCopyView::Build(bool targetStep) {
    WriteShipName(targetStep ? SPoint{512, 322} : SPoint{512, 354});
    buttons_ = std::make_unique<CDeckCopyButtonView>();
    if (buttons_->Create(targetStep, this, GetLayer() + 7)) buttons_->ActivateView();
    return 1;
}

int CDeckCopyView::OnChildCommand(CView* /*child*/, int id, const STriggerState&) {
    // The id given to EndModal is the one RunDeckCopyScreen translates; other ids count as handled
    // and leave the screen open.
    if (id == kRemodelDecideId || id == kRemodelCancelId || id == kRemodelThirdId) EndModal(id);
    return 1;
}

int CDeckCopyView::Detach() {
    if (buttons_ != nullptr) buttons_->Detach();
    buttons_.reset();
    return CDeckRemodalView::Detach();
}

int RunDeckCopyScreen(int ship, bool targetStep) {
    CDeckCopyView view;
    const int command = view.RunScreen(ship, targetStep ? kTargetPanel : kSourcePanel, kCopyLayer,
                                       [&] { return view.Build(targetStep); });
    // A command that is none of the three buttons becomes 4, which the callers treat like a
    // cancel.
    const int result = command == kRemodelDecideId   ? kResultDecide
                       : command == kRemodelCancelId ? kResultCancel
                       : command == kRemodelThirdId  ? kResultSource
                                                     : kResultFailed;
    if (targetStep && result == kResultDecide)
        if (CShip* shown = FindPresentShip(ship)) shown->CompactLoads();
    return result;
}

// Only a battery charge the hero cannot pay refuses the copy outright. The cargo, stores and
// sailors messages are warnings, several may follow each other, and the last question decides.
int ConfirmCabinCopy(const CShip& source, const CShip& target, std::int64_t& change) {
    Presenter& p = GetPresenter();
    change = 0;
    const int g = source.CountCabins(kCabinBattery);
    const int h = target.CountCabins(kCabinBattery);
    if (g != h) {
        // Priced by the target's gun type, whatever the source carries. Zero or less takes the
        // refund branch, where the sign is turned for the message: -300 is shown as 300.
        const std::int64_t charge = GunBatteryCharge(target.GetGunType(), g, h);
        if (charge > 0) {
            const MessageArg args[] = {RefitDigits(charge)};
            p.ShowMessageId(kMessageGunCharge, args);
            // Money equal to the charge is enough. On a refusal `change` is still 0.
            if (HeroMoney() < charge) {
                p.ShowMessageId(kMessageGunsTooDear, {});
                return 0;
            }
        } else {
            const MessageArg args[] = {RefitDigits(-charge)};
            p.ShowMessageId(kMessageGunRefund, args);
        }
        change = -charge;
    }
    if (target.CountLoads() > source.CountCabins(kCabinHold))
        p.ShowMessageId(kMessageCargoLost, {});
    // Both sides are widened to 64 bits before the arithmetic, so neither the product nor the sum
    // can overflow an int. Water and food share the rooms, hence their sum.
    if (std::int64_t{source.CountCabins(kCabinStores)} * kSupplyPerStoresRoom <
        std::int64_t{target.GetWater()} + target.GetFood())
        p.ShowMessageId(kMessageStoresTooSmall, {});
    if (source.GetMaxSailors() < target.GetSailors()) p.ShowMessageId(kMessageTooManySailors, {});
    return p.AskYesNoId(kMessageAskGoAhead, {}) ? 1 : 0;
}

void CopyCabinLayout() {
    const std::vector<int> sources = ListRefitShips();
    // A copy needs one ship to read from and another to receive it.
    if (sources.size() < 2) {
        GetPresenter().ShowMessage("只有旗艦！", {});
        return;
    }
    while (FacilityPlaying()) {
        const int keeper = GetRemodelSpeaker();
        GetPresenter().ShowMessageId(kMessageChooseSource, {});
        CShip* source = FindPresentShip(ChooseRefitShip(kCabinCopyWindow, sources));
        if (source == nullptr) return;
        if (RunDeckCopyScreen(source->GetIndex(), false) != kResultDecide) continue;
        CopyFromSource(*source, keeper);
    }
}

}  // namespace nv7::base
