/*
 * Lets the player rebuild holds, officers' rooms and masts on a deck view, then confirms, charges
 * and finishes the work. The views write each change straight to the ship, so a cancel has to undo
 * it: cabins through RestoreCabins, rigs through RestoreMastRigs. A screen ends with the decide or
 * the cancel id, which the Run functions read. For holds and masts they reopen the screen when the
 * confirmation is refused, and otherwise settle money, crew and supplies; the room screen asks for
 * itself and charges nothing.
 */
#include "base_edition/refit/remodel_screens.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "base_edition/refit/refit_rules.h"
#include "core/game_state.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/facility_dialogue.h"
#include "town/facility_talk.h"
#include "town/town_info.h"
#include "ui/views/scroll_bar.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

// The panel's first kind button.
constexpr int kFirstKindButtonId = 1;

constexpr std::uint32_t kScreenLayer = 401;
constexpr int kHoldPanel = 5;
constexpr int kRoomPanel = 6;
constexpr int kSailPanel = 4;
constexpr int kRefitSound = 39;
constexpr int kCarpenterPost = 13;
constexpr int kCrewEveryone = 15;
constexpr int kCarpenterFirstExperience = 50;
constexpr int kCarpenterSecondExperience = 20;
constexpr std::array<int, 9> kHoldKinds{7, 8, 9, 10, 24, 24, 24, 24, 24};
constexpr std::array<int, 9> kRoomKinds{12, 13, 14, 15, 16, 17, 18, 19, 20};
// The keeper's word on each officer's room, kinds 12-20.
constexpr std::array<int, 9> kRoomLines{1215, 1219, 1252, 1218, 1216, 1220, 1222, 1223, 1217};
constexpr std::array<int, 9> kCarpenterLines{1236, -1, 1237, 1238, 1239, 1240, 1241, -1, 1256};

enum : int {
    kMessageShortOfSailors = 207,
    kMessageTooManySailors = 208,
    kMessageStoresTooSmall = 209,
    kMessageGunCharge = 210,
    kMessageGunsTooDear = 211,
    kMessageGunRefund = 212,
    kMessageAskGoAhead = 213,
    kMessageRoomExists = 214,
    kMessageNobodyQualified = 220,
    kMessageMastOpening = 1207,
    kMessageSquareFromBow = 1208,
    kMessageAskSquare = 1209,
    kMessageLateenFromStern = 1210,
    kMessageAskLateen = 1211,
    kMessageAskDropStaySail = 1212,
    kMessageTooDear = 1213,
    kMessageAskMastPrice = 1214,
    kMessageHoldOpening = 1233,
    kMessageRoomOpening = 1234,
    kMessageCarpenterDiscount = 1242,
    kMessageRemodelled = 1249,
    kMessageAskTopSail = 1254,
    kMessageAskStaySail = 1255,
};

// For words given as literal text; KeeperTalk takes a message number.
void KeeperSaysText(int keeper, std::string_view text) {
    GetPresenter().TalkAt(keeper, 0, text, {});
}

// Two days of the world pass without a redraw.
void TickTwoDays() {
    // Stops early once the game leaves play, so the world is not driven on after that.
    for (int i = 0; i < kRefitTicks && FacilityPlaying(); ++i)
        TickWorld();
}

// Closes hold and room work. Mast work passes its two days in PayMastRemodel, without this line or
// sound.
void CelebrateRemodel(int keeper) {
    KeeperTalk(keeper, kMessageRemodelled);
    GetPresenter().PlayEffect(kRefitSound, 2, 1);
    TickTwoDays();
}

bool ShortOfSailors(const CShip& ship) {
    // A ship with no sailors at all does not count as short, so no warning is given for it.
    return ship.GetSailors() > 0 && ship.GetSailors() < ship.GetRequiredSailors();
}

void CutSailorsToMaximum(CShip& ship) {
    if (ship.GetSailors() > ship.GetMaxSailors()) ship.SetSailors(ship.GetMaxSailors());
}

int FleetTownCondition() {
    const CTown* town = GetCurrentTown();
    // Without a current town the condition is normal, which leaves the price as it is.
    return town != nullptr ? town->GetCondition() : kConditionNormal;
}

}  // namespace

// ---- the dialogues ----

int ConfirmHoldRemodel(const CShip& ship, int batteriesBefore, int keeper, std::int64_t& change) {
    Presenter& p = GetPresenter();
    // Set before any return: a refusal for want of money leaves it at 0, and a new attempt starts
    // from 0 again.
    change = 0;
    // The messages on sailors and stores only warn. ApplyHoldRemodel later cuts sailors and
    // supplies that are too many; a crew that is too small stays as it is.
    if (ShortOfSailors(ship))
        p.ShowMessageId(kMessageShortOfSailors, {});
    else if (ship.GetSailors() > ship.GetMaxSailors())
        p.ShowMessageId(kMessageTooManySailors, {});
    if (std::int64_t{ship.CountCabins(kCabinStores)} * kSupplyPerStoresRoom <
        std::int64_t{ship.GetWater()} + ship.GetFood())
        p.ShowMessageId(kMessageStoresTooSmall, {});
    const int now = ship.CountCabins(kCabinBattery);
    if (now != batteriesBefore) {
        const std::int64_t charge = GunBatteryCharge(ship.GetGunType(), now, batteriesBefore);
        // charge is what the player owes, while change is what happens to his money, so the sign
        // turns: a charge of 500 gives a change of -500. A refund is negated for display, and a
        // charge of 0 is told as a refund of 0.
        if (charge <= 0) {
            const MessageArg args[] = {RefitDigits(-charge)};
            p.ShowMessageId(kMessageGunRefund, args);
        } else {
            const MessageArg args[] = {RefitDigits(charge)};
            p.ShowMessageId(kMessageGunCharge, args);
            if (HeroMoney() < charge) {
                p.ShowMessageId(kMessageGunsTooDear, {});
                return 0;
            }
        }
        change = -charge;
    }
    // No money has moved yet, so the player has heard the charge and can still say no. The keeper
    // then repeats his opening line, because the screen comes up again.
    if (p.AskYesNoId(kMessageAskGoAhead, {})) return 1;
    KeeperTalk(keeper, kMessageHoldOpening);
    return 0;
}

// Needs a ConfirmHoldRemodel that returned 1, and the change it gave: negative for added
// batteries, positive for a refund. The new cabins are already on the ship, so the sailor maximum
// and the stores rooms read here are those of the new layout.
void ApplyHoldRemodel(CShip& ship, std::int64_t change) {
    CutSailorsToMaximum(ship);
    ChangeHeroMoney(change);
    CapSuppliesToStores(ship, ship.CountCabins(kCabinStores));
    ship.CompactLoads();
}

// Returns 1 only when the work is paid for. A 0 leaves money and crew untouched and the rig as the
// player set it, so that RunMastRemodelScreen can open the screen on it again.
int PayMastRemodel(CShip& ship, const SMastRigs& saved, int keeper) {
    Presenter& p = GetPresenter();
    if (ShortOfSailors(ship)) {
        p.ShowMessageId(kMessageShortOfSailors, {});
        if (!p.AskYesNoId(kMessageAskGoAhead, {})) return 0;
    }
    std::int64_t price = MastRemodelPrice(saved, ship, FleetTownCondition());
    CPerson* carpenter = SkilledCarpenter();
    if (carpenter != nullptr) {
        // One percent for every five levels, rounded down: level 25 gives 5 and level 43 gives 8.
        // SkilledCarpenter wants level 25, so the discount is at least 5 percent. It comes off
        // after the town's condition has been applied.
        const int percent = carpenter->GetLevel() / 5;
        CrewTalkMessageForSpeaker(kCarpenterPost, kCarpenterLines, {});
        const MessageArg args[] = {RefitDigits(percent)};
        KeeperTalk(keeper, kMessageCarpenterDiscount, args);
        price = Discounted(price, percent);
    }
    const MessageArg args[] = {RefitDigits(price)};
    if (HeroMoney() < price) {
        KeeperTalk(keeper, kMessageTooDear, args);
        return 0;
    }
    if (!KeeperAsksYesNo(keeper, kMessageAskMastPrice, args)) return 0;
    ChangeHeroMoney(-price);
    // The crew a lighter rig cannot carry leaves only once the work is paid for.
    CutSailorsToMaximum(ship);
    if (carpenter != nullptr) {
        carpenter->GainFirstExperience(kCarpenterFirstExperience, true);
        carpenter->GainSecondExperience(kCarpenterSecondExperience, true);
    }
    TickTwoDays();
    return 1;
}

int ChooseMastMenuEntry(const CShip& ship, int mast) {
    const bool square = ship.IsSquareRigged(mast) != 0;
    constexpr std::array<std::string_view, 4> kTexts{"變更帆種", "上帆", "斜帆", "取消"};
    // A sail that is already set is hidden, and the extra lateen sail is offered only on a
    // square-rigged mast.
    const std::array<bool, 4> shown{true, !ship.HasExtraSquareSail(mast),
                                    square && !ship.HasExtraLateenSail(mast), true};
    const int chosen = RunShownMenu(kTexts, shown);
    // The cancel entry becomes -1, so the caller leaves with one test on both cancel and no
    // answer.
    return chosen == 3 ? -1 : chosen;
}

// Changes the ship at once; payment comes only after the screen has been decided. The order it
// enforces keeps the square masts in an unbroken row from the bow, which is what
// CountSquareMastsFromBow counts.
void ApplyMastMenuEntry(CShip& ship, int mast, int entry, int keeper) {
    if (mast < 0 || mast >= kMastCount) return;
    const bool square = ship.IsSquareRigged(mast) != 0;
    switch (entry) {
        case 0:
            if (!square) {
                // Every mast nearer the bow must be square already: mast 2 has to wait for masts 0
                // and 1.
                for (int m = 0; m < mast; ++m)
                    if (!ship.IsSquareRigged(m)) {
                        KeeperTalk(keeper, kMessageSquareFromBow);
                        return;
                    }
                if (!KeeperAsksYesNo(keeper, kMessageAskSquare)) return;
                ship.SetSquareRig(mast, true);
                // The type moves one step for this one mast, for example from 16 to 17; a type
                // without a pair stays.
                ConvertShipType(ship, 0);
                return;
            }
            // The way back runs from the stern: mast 0 cannot return to lateen while mast 1 is
            // square. Places without a mast are passed over.
            for (int m = mast + 1; m < kMastCount; ++m)
                if (ship.HasMast(m) && ship.IsSquareRigged(m)) {
                    KeeperTalk(keeper, kMessageLateenFromStern);
                    return;
                }
            if (!KeeperAsksYesNo(keeper, kMessageAskLateen)) return;
            // This sail is offered on square masts only, so it has to come off before the rig
            // changes. A no here leaves both the sail and the rig as they were.
            if (ship.HasExtraLateenSail(mast)) {
                if (!KeeperAsksYesNo(keeper, kMessageAskDropStaySail)) return;
                ship.SetExtraLateenSail(mast, false);
            }
            ship.SetSquareRig(mast, false);
            // Must follow SetSquareRig, because it counts the masts as they now stand.
            FollowRigWithType(ship);
            return;
        case 1:
            if (KeeperAsksYesNo(keeper, kMessageAskTopSail)) ship.SetExtraSquareSail(mast, true);
            return;
        case 2:
            if (square && KeeperAsksYesNo(keeper, kMessageAskStaySail))
                ship.SetExtraLateenSail(mast, true);
            return;
        default:
            return;
    }
}

// ---- the hold and room screens ----

bool CDeckRemodalHoldView::CanChange(int kind) const {
    // ChangePlace asks this about the kind a place has now, so the hold screen cannot touch
    // officers' rooms and the room screen cannot touch holds or stores.
    return rooms_ ? kind >= kFirstOfficerRoom && kind <= 21
                  : kind >= kCabinSailors && kind <= kCabinHold;
}

bool CDeckRemodalHoldView::IsOffered(int kind) const {
    return rooms_ ? kind >= kFirstOfficerRoom && kind <= kLastOfficerRoom
                  : kind >= kCabinSailors && kind <= kCabinHold;
}

int CDeckRemodalHoldView::Build() {
    CShip* ship = GetShip();
    if (ship == nullptr) return 0;
    panel_ = std::make_unique<CDeckRemodalCabinView>();
    if (panel_->Create(rooms_ ? kRoomKinds : kHoldKinds, GetLayer() + 7, kRemodelPanelRect, 0,
                       this)) {
        panel_->ActivateView();
        panel_->SetFocusById(kFirstKindButtonId, true);
    }
    kind_ = rooms_ ? kFirstOfficerRoom : kCabinSailors;
    panel_->SelectKind(kind_);
    // Counted at the first opening only. After a refused confirmation the same view is built again
    // with the new batteries already on the ship, and a fresh count would make them free of
    // charge.
    if (!built_) batteries_ = ship->CountCabins(kCabinBattery);
    built_ = true;
    // The places of the kinds the panel offers are framed, the first of them focused in the
    // ship view; a single room (kind 21) may be changed but is not offered, so not framed.
    if (CDeckRemodalShipView* view = GetShipView()) {
        bool focused = false;
        for (int p = 0; p < kDeckCabinCount; ++p) {
            if (!IsOffered(ship->GetCabinKind(p))) continue;
            view->SetCabinFrame(p, 1);
            // focused stays false until a place accepts the focus, so a place that fails leaves
            // the try to the next one.
            if (!focused) focused = view->SetFocusById(kFirstPlaceCommand + p, true) != 0;
        }
    }
    return 1;
}

void CDeckRemodalHoldView::OnKindChosen(int kind) {
    // The choice stands whatever follows: on the room screen, having nobody qualified for the kind
    // brings a message and no refusal.
    kind_ = kind;
    if (!rooms_) return;
    const int line = kind - kFirstOfficerRoom;
    if (line >= 0 && line < 9) KeeperTalk(GetKeeper(), kRoomLines[static_cast<std::size_t>(line)]);
    std::vector<int> crew;
    GetFleetTable().GetPlayerFleetData().ListCrewNumbers(kCrewEveryone, crew);
    const bool anyone = std::any_of(crew.begin(), crew.end(), [kind](int person) {
        const CPerson* record = GetPersonTable().GetPersonRecord(person);
        return record != nullptr && record->IsQualifiedForCabin(kind);
    });
    if (!anyone) GetPresenter().ShowMessageId(kMessageNobodyQualified, {});
}

int CDeckRemodalHoldView::ChangePlace(int position) {
    CShip* ship = GetShip();
    if (ship == nullptr || position < 0 || position >= kDeckCabinCount) return 0;
    const int from = ship->GetCabinKind(position);
    // Nothing happens when the place already has the chosen kind or has one this screen may not
    // change.
    if (from == kind_ || !CanChange(from)) return 0;
    // Comes before ClearPostAt, so a second room of the same kind is refused while the post at
    // this place is still untouched. Kind 12 may repeat.
    if (rooms_ && kind_ != kFirstOfficerRoom && ship->CountCabins(kind_) > 0) {
        GetPresenter().ShowMessageId(kMessageRoomExists, {});
        return 0;
    }
    if (!ClearPostAt(position)) return 0;
    if (!rooms_) {
        const int refusal = CheckHoldChange(*ship, position, kind_);
        if (refusal != 0) {
            GetPresenter().ShowMessageId(refusal, {});
            return 0;
        }
        // The goods are moved before the place stops being a hold. CheckHoldChange has already
        // made sure that the ship has more holds than loads.
        if (from == kCabinHold && GetShipView() != nullptr) GetShipView()->MoveHoldGoods(position);
    }
    ship->SetCabinKind(position, kind_);
    if (GetShipView() != nullptr) GetShipView()->DrawCabins();
    return 1;
}

int CDeckRemodalHoldView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    if (id == kRemodelDecideId) {
        // The hold screen closes without a question, because ConfirmHoldRemodel asks afterwards.
        // The room screen asks here, and a no keeps it open with its changes in place.
        if (HasCabinsChanged()) {
            if (!rooms_ || GetPresenter().AskYesNoId(kMessageAskGoAhead, {}))
                EndModal(kRemodelDecideId);
            return 1;
        }
        KeeperSaysText(GetKeeper(), "想要改造就來吧。");
        // Deciding without a change counts as a cancel: the id is rewritten and the next block
        // ends the screen.
        id = kRemodelCancelId;
    }
    if (id == kRemodelCancelId) {
        RestoreCabins();
        EndModal(kRemodelCancelId);
        return 1;
    }
    // Place ids run from kFirstPlaceCommand, the same numbering Build uses to set the focus, so
    // kFirstPlaceCommand + 12 is place 12.
    const int position = id - kFirstPlaceCommand;
    if (position >= 0 && position < kDeckCabinCount) {
        ChangePlace(position);
        // Compared by address, since NoTrigger hands out a reference that stands for a command
        // without a trigger; the hover mark is then left alone.
        if (&trigger != &NoTrigger() && GetShipView() != nullptr)
            GetShipView()->ClearCabinHover(position);
    }
    return 1;
}

int CDeckRemodalHoldView::Detach() {
    // The panel holds a pointer to this view, so it is taken down before the base view detaches.
    if (panel_ != nullptr) panel_->Detach();
    panel_.reset();
    return CDeckRemodalView::Detach();
}

void RunHoldRemodelScreen(int ship) {
    if (ship < 0 || ship >= edition::kShipNone) return;
    // One view serves all passes, because it carries the battery count from the first opening
    // across a refused confirmation.
    CDeckRemodalHoldView view(false);
    const int keeper = GetRemodelSpeaker();
    view.SetKeeper(keeper);
    KeeperTalk(keeper, kMessageHoldOpening);
    std::int64_t change = 0;
    int result = 0;
    for (int guard = 0; guard < 1000 && FacilityPlaying(); ++guard) {
        result = view.RunScreen(ship, kHoldPanel, kScreenLayer, [&] { return view.Build(); });
        if (result != kRemodelDecideId) break;
        if (ConfirmHoldRemodel(GetShipTable().GetShip(ship), view.GetBatteriesBefore(), keeper,
                               change))
            break;
        // A refusal leaves the result at decide. It is cleared so that a loop ending right now,
        // through the pass limit or the game leaving play, does not go on to apply work the player
        // turned down.
        result = 0;
    }
    if (result != kRemodelDecideId) return;
    ApplyHoldRemodel(GetShipTable().GetShip(ship), change);
    CelebrateRemodel(keeper);
}

void RunPostRemodelScreen() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    const int ship = fleet->GetShipIndex(0);
    // kShipNone is the upper bound, so this also stops on a fleet whose first place is empty.
    if (ship < 0 || ship >= edition::kShipNone) return;
    CDeckRemodalTalentView view(true);
    const int keeper = GetRemodelSpeaker();
    view.SetKeeper(keeper);
    KeeperTalk(keeper, kMessageRoomOpening);
    KeeperTalk(keeper, kMessageHoldOpening);
    // No loop and no price: the view has already asked for the go-ahead, so a decide is final and
    // only the closing word, the sound and the two days remain.
    if (view.RunScreen(ship, kRoomPanel, kScreenLayer, [&] { return view.Build(); }) ==
        kRemodelDecideId)
        CelebrateRemodel(keeper);
}

// ---- the mast screen ----

int CDeckRemodalSailView::Build() {
    CShip* ship = GetShip();
    if (ship == nullptr) return 0;
    WriteShipName({512, 354});
    buttons_ = std::make_unique<CDeckRemodalButtonView>();
    if (buttons_->Create(this, GetLayer() + 7)) buttons_->ActivateView();
    // A mast is chosen through its post slot on the deck, so those slots are framed; a slot with
    // kNoCabinKind gets no frame.
    if (CDeckRemodalShipView* view = GetShipView())
        for (int m = 0; m < kMastCount; ++m)
            if (ship->GetCabinKind(GetMastPostSlot(m)) != kNoCabinKind)
                view->SetCabinFrame(GetMastPostSlot(m), 1);
    saved_ = SaveMastRigs(*ship);
    return 1;
}

int CDeckRemodalSailView::OnChildCommand(CView* /*child*/, int id, const STriggerState&) {
    if (id == kRemodelDecideId || id == kRemodelCancelId) {
        // Rigs are neither paid for nor put back here; RunMastRemodelScreen does that according to
        // the id.
        EndModal(id);
        return 1;
    }
    const int position = id - kFirstPlaceCommand;
    // An id that is no deck place gets 4, which the range test on the next line rejects.
    const int mast = position >= 0 && position < kDeckCabinCount ? GetMastOfPosition(position) : 4;
    if (mast < 0 || mast >= kMastCount || GetShip() == nullptr) return 1;
    const int entry = ChooseMastMenuEntry(*GetShip(), mast);
    if (entry < 0) return 1;
    ApplyMastMenuEntry(*GetShip(), mast, entry, GetKeeper());
    if (GetShipView() != nullptr) GetShipView()->DrawCabins();
    return 1;
}

int CDeckRemodalSailView::Detach() {
    // The button view was created with a pointer to this view, so it goes before the base view
    // detaches.
    if (buttons_ != nullptr) buttons_->Detach();
    buttons_.reset();
    return CDeckRemodalView::Detach();
}

void RunMastRemodelScreen(int ship) {
    if (ship < 0 || ship >= edition::kShipNone) return;
    CShip& record = GetShipTable().GetShip(ship);
    if (!record.IsShipPresent()) return;
    const int keeper = GetRemodelSpeaker();
    KeeperTalk(keeper, kMessageMastOpening);
    // Taken once, before the loop. Price and cancel both go by the rigs at entry, however often
    // the screen is reopened.
    const SMastRigs opened = SaveMastRigs(record);
    for (int guard = 0; guard < 1000 && FacilityPlaying(); ++guard) {
        CDeckRemodalSailView view;
        view.SetKeeper(keeper);
        const int result =
            view.RunScreen(ship, kSailPanel, kScreenLayer, [&] { return view.Build(); });
        if (result == kRemodelDecideId) {
            const SMastRigs now = SaveMastRigs(record);
            // Compares the end states only, so a mast changed and then changed back costs nothing.
            if (now.rig == opened.rig) {
                KeeperSaysText(keeper, "想改造就來吧。");
                return;
            }
            // When payment falls through, the new rigs stay on the ship and the screen opens again
            // with them; cancelling there brings back the rigs saved at entry.
            if (PayMastRemodel(record, opened, keeper)) return;
            continue;
        }
        RestoreMastRigs(record, opened);
        return;
    }
}

}  // namespace nv7::base
